// 常见名字 and 虚字名字 from data/curated, checked against jieba's dictionary
// and the poems.
#include "name_exceptions.h"
#include "inputs.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

// Builds the two tables of given names that are let through in spite of the awkward-name checks.
// AddNameExceptionTables drives the work: it gathers sets from tables already in TableRows, reads
// jieba's dictionary once, then loads, checks and stores one list after the other. It has to run
// after 男常用字, 女常用字, 虚字 and 诗词 are in TableRows, since an absent table reads as empty rather than
// as an error. A row that breaks a rule throws InputError, so rows are stored only once their
// whole list has passed.
LoadedTable loadCurated(const QString &dir, const QString &name, const QStringList &columns)
{
    const TableSpec spec{name, columns, {columns.front()}};
    LoadedTable t = LoadTableFile(QDir(dir).filePath(name + u".tsv"_s), spec);
    // spec dies with this function, so the returned table must not keep a pointer to it.
    t.spec = nullptr;
    return t;
}

QString where(const LoadedTable &t, int i)
{
    return u"%1:%2"_s.arg(t.file).arg(t.lines[i]);
}

// Each line of dict.txt: "word frequency tag".
template <typename F> void forEachDictWord(const QByteArray &dictText, F f)
{
    // The views handed to f point into this local string, so a callback that keeps a word has to
    // copy it with toString().
    const QString text = QString::fromUtf8(dictText);
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const auto parts = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (parts.size() >= 3)
            f(parts[0], parts[2]);
    }
}

} // namespace

QHash<QString, int> PersonGivenNames(const QByteArray &dictText)
{
    QHash<QString, int> out;
    forEachDictWord(dictText, [&](QStringView word, QStringView tag) {
        // The first character is taken as the surname and the other two as the given name. Each
        // entry counts once whatever its frequency: 王建国 and 李建国 together give 建国 a count of 2.
        if (tag == u"nr" && word.size() == 3)
            ++out[word.mid(1).toString()];
    });
    return out;
}

void CheckOrdinaryNames(const LoadedTable &t, const QSet<QString> &listed, const QHash<QString, int> &personGiven)
{
    for (int i = 0; i < t.rows.size(); ++i) {
        const QString &name = t.rows[i][0];
        // The length test comes first because it guards the indexing of name[0] and name[1].
        if (name.size() != 2 || !listed.contains(QString(name[0])) || !listed.contains(QString(name[1])))
            throw InputError(u"%1: “%2” 应是两个常用字组成的名字"_s.arg(where(t, i), name));
        // A name no person bears reads as 0 and fails like one borne once; 2 is the lowest count
        // that passes.
        const int seen = personGiven.value(name);
        if (seen < kOrdinaryNameAttestations)
            throw InputError(u"%1: jieba 词典的人名里以“%2”为名的只有 %3 个，至少应有 %4 个"_s.arg(where(t, i), name)
                                 .arg(seen)
                                 .arg(kOrdinaryNameAttestations));
    }
}

void CheckAttestedPairs(const LoadedTable &t, const QSet<QString> &listed, const QSet<QString> &grammar,
                        const QSet<QString> &dictWords, const QStringList &verses)
{
    for (int i = 0; i < t.rows.size(); ++i) {
        const QString &name = t.rows[i][0];
        const QString &source = t.rows[i][1];
        const auto known = [&](QChar c) { return grammar.contains(QString(c)) || listed.contains(QString(c)); };
        if (name.size() != 2 || !known(name[0]) || !known(name[1]))
            throw InputError(u"%1: “%2” 应是两个字，每个字是虚字或常用字"_s.arg(where(t, i), name));
        if (!grammar.contains(QString(name[0])) && !grammar.contains(QString(name[1])))
            throw InputError(u"%1: “%2” 没有虚字，不必收在这里"_s.arg(where(t, i), name));
        // This also stops an empty 出处, which would otherwise pass the verse test below, as every
        // string contains the empty one.
        if (!source.contains(name))
            throw InputError(u"%1: 出处“%2”里没有“%3”"_s.arg(where(t, i), source, name));
        const bool inVerse =
            std::any_of(verses.cbegin(), verses.cend(), [&](const QString &verse) { return verse.contains(source); });
        // A dictionary source must match a whole entry, as 相濡以沫 would for 以沫, while a verse need
        // only contain it.
        if (!dictWords.contains(source) && !inVerse)
            throw InputError(u"%1: 出处“%2”既不是 jieba 词典的词，也不在诗词里"_s.arg(where(t, i), source));
    }
}

void AddNameExceptionTables(const Inputs &inputs, TableRows &tables)
{
    const QString curated = QDir(inputs.dataDir).filePath(u"curated"_s);
    QSet<QString> listed;
    for (const QString &list : {u"男常用字"_s, u"女常用字"_s})
        for (const QStringList &row : tables.value(list))
            listed.insert(row.value(0));
    QSet<QString> grammar;
    for (const QStringList &row : tables.value(u"虚字"_s))
        grammar.insert(row.value(0));
    QStringList verses;
    for (const QStringList &row : tables.value(u"诗词"_s))
        verses << row.value(3);

    QFile dict(inputs.jiebaDict);
    if (!dict.open(QIODevice::ReadOnly))
        throw InputError(
            u"%1: 无法读取 jieba 词典（安装 Debian 的 python3-jieba）：%2"_s.arg(inputs.jiebaDict, dict.errorString()));
    // The text is kept because it is gone through twice: here for the words of any tag, and in
    // PersonGivenNames for the person names.
    const QByteArray dictText = dict.readAll();
    QSet<QString> dictWords;
    forEachDictWord(dictText, [&](QStringView word, QStringView) { dictWords.insert(word.toString()); });

    const LoadedTable names = loadCurated(curated, u"常见名字"_s, {u"名字"_s});
    CheckOrdinaryNames(names, listed, PersonGivenNames(dictText));
    tables[u"常见名字"_s] = names.rows;

    const LoadedTable pairs = loadCurated(curated, u"虚字名字"_s, {u"名字"_s, u"出处"_s});
    CheckAttestedPairs(pairs, listed, grammar, dictWords, verses);
    tables[u"虚字名字"_s] = pairs.rows;
}

void ValidateNameExceptionTables(const TableRows &tables)
{
    // A table that was never added counts as 0 rows, so this catches a skipped step as well as a
    // list cut short.
    if (tables.value(u"常见名字"_s).size() < 20)
        throw InputError(u"常见名字: 只有 %1 个名字"_s.arg(tables.value(u"常见名字"_s).size()));
    if (tables.value(u"虚字名字"_s).size() < 10)
        throw InputError(u"虚字名字: 只有 %1 个名字"_s.arg(tables.value(u"虚字名字"_s).size()));
}

} // namespace qelvora::makedata
