// 字典, 五行 and the checks of the common-character lists.
#include "char_opencc.h"
#include "char_rules.h"
#include "char_tables.h"
#include "inputs.h"
#include "name_tables.h"
#include "tablefile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

const QString kElements = u"金木水火土"_s;

// The tables are keyed by QChar, a single UTF-16 unit. A character outside the BMP takes two units
// and is refused, as is an empty field.
bool isBmpCharacter(const QString &s)
{
    return s.size() == 1 && !s[0].isSurrogate();
}

// The caller gets rows, line numbers and the file name, but a null spec, so it must know the
// column order itself.
LoadedTable loadCurated(const QString &dir, const QString &name, const QStringList &columns)
{
    const TableSpec spec{name, columns, {columns.front()}};
    LoadedTable t = LoadTableFile(QDir(dir).filePath(name + u".tsv"_s), spec);
    t.spec = nullptr; // the spec is local to this reading
    return t;
}

// Takes the row index i to cite the file and line in the error, since rows and lines run in
// parallel.
QChar checkedCharacter(const QString &field, const LoadedTable &t, int i)
{
    if (!isBmpCharacter(field))
        throw InputError(u"%1:%2: “%3” 不是单个汉字"_s.arg(t.file).arg(t.lines[i]).arg(field));
    return field[0];
}

// Prefers the KangXi index and uses the Unicode one when the first is empty or cannot be parsed. A
// null pointer gives nullopt, so the result of find can be passed in unchecked.
std::optional<RadicalStroke> radicalStrokeOf(const UnihanChar *c)
{
    if (!c)
        return std::nullopt;
    if (auto rs = ParseRadicalStroke(c->rsKangXi))
        return rs;
    return ParseRadicalStroke(c->rsUnicode);
}

// The pointer leads into data itself, so it holds only while data lives and is not changed.
const UnihanChar *find(const UnihanData &data, QChar c)
{
    const auto it = data.constFind(c.unicode());
    return it == data.cend() ? nullptr : &*it;
}

void say(const QString &text)
{
    std::fputs((u"makedata: "_s + text + u'\n').toUtf8().constData(), stderr);
}

} // namespace

// Checks each row as it is read and throws at the first bad one. Whether the characters exist in
// Unihan is checked later, in AddCharacterTables, where that data is at hand.
CharacterOverrides ReadCharacterOverrides(const QString &curatedDir)
{
    CharacterOverrides o;
    const LoadedTable forms = loadCurated(curatedDir, u"字形"_s, {u"字"_s, u"计笔画字形"_s});
    for (int i = 0; i < forms.rows.size(); ++i)
        o.countedForm.insert(checkedCharacter(forms.rows[i][0], forms, i),
                             checkedCharacter(forms.rows[i][1], forms, i));

    const LoadedTable strokes = loadCurated(curatedDir, u"笔画"_s, {u"字"_s, u"康熙笔画"_s});
    for (int i = 0; i < strokes.rows.size(); ++i) {
        bool ok = false;
        const int n = strokes.rows[i][1].toInt(&ok);
        if (!ok || n < 1 || n > 64)
            throw InputError(u"%1:%2: 笔画 “%3” 不是 1 到 64 的整数"_s.arg(strokes.file)
                                 .arg(strokes.lines[i])
                                 .arg(strokes.rows[i][1]));
        o.strokes.insert(checkedCharacter(strokes.rows[i][0], strokes, i), n);
    }

    const LoadedTable elements = loadCurated(curatedDir, u"五行"_s, {u"字"_s, u"五行"_s});
    for (int i = 0; i < elements.rows.size(); ++i) {
        const QString &e = elements.rows[i][1];
        // The length test is needed because contains looks for a substring: "金木" or an empty field
        // would otherwise pass.
        if (e.size() != 1 || !kElements.contains(e))
            throw InputError(u"%1:%2: 五行 “%3” 不是金木水火土之一"_s.arg(elements.file).arg(elements.lines[i]).arg(e));
        o.element.insert(checkedCharacter(elements.rows[i][0], elements, i), e);
    }
    return o;
}

// Gathers the failures of a whole list before throwing, so one run shows all its gaps; the second
// list is not looked at until the first passes. A row without cells yields an empty string and
// counts as unchecked.
void RequireCheckedElements(const TableRows &tables, const CharacterOverrides &overrides)
{
    for (const QString &list : {u"男常用字"_s, u"女常用字"_s}) {
        QStringList unchecked;
        for (const QStringList &row : tables.value(list)) {
            const QString &zi = row.value(0);
            if (!isBmpCharacter(zi) || !overrides.element.contains(zi[0]))
                unchecked << zi;
        }
        if (!unchecked.isEmpty())
            throw InputError(u"%1: %2 个字在 五行.tsv 中没有核对过的五行：%3"_s.arg(list)
                                 .arg(unchecked.size())
                                 .arg(unchecked.join(u' ')));
    }
}

QChar CountedForm(QChar zi, const CharacterSources &sources)
{
    // An override wins even when it names the character itself, which is how 于 keeps its own
    // strokes although a traditional form is on record.
    if (const auto it = sources.overrides.countedForm.constFind(zi); it != sources.overrides.countedForm.cend())
        return *it;
    // front() needs a non-empty string, so an entry in this map must hold at least one form.
    if (const auto it = sources.traditional.constFind(zi); it != sources.traditional.cend())
        return it->front();
    if (const UnihanChar *c = find(sources.unihan, zi); c && !c->traditional.isEmpty())
        return c->traditional.front();
    return zi;
}

// Mixes two sources on purpose: the radical and residual come from the counted form, the reading
// from the character itself. An index of 85.3 gives 4 + 3 = 7 strokes and the element 水. The
// missing-index error comes before the overrides are consulted, so an override cannot stand in for
// a missing index.
NamingFacts NamingFor(QChar zi, const CharacterSources &sources)
{
    NamingFacts f;
    f.countedForm = CountedForm(zi, sources);
    const UnihanChar *own = find(sources.unihan, zi);
    auto rs = radicalStrokeOf(find(sources.unihan, f.countedForm));
    if (!rs) {
        // A form Unihan does not index (never seen in 15.0): count the character itself.
        f.countedForm = zi;
        rs = radicalStrokeOf(own);
    }
    if (!rs)
        throw InputError(u"Unihan: “%1” 没有部首笔画数据"_s.arg(zi));
    // Passes zi rather than the counted form, so that the numerals 一 to 十 are recognised whatever
    // form was chosen. The override replaces the computed count outright.
    f.strokes = sources.overrides.strokes.value(zi, NamingStrokes(zi, *rs));
    const QString reading = own && !own->mandarin.isEmpty() ? own->mandarin.front() : QString();
    f.element = sources.overrides.element.value(zi, NamingElement(rs->radical, reading));
    return f;
}

// Runs one node process for the whole list and blocks until it ends. The words must be distinct,
// because the answer is an object keyed by word.
QHash<QString, QStringList> PinyinProReadings(const QString &nodeModules, const QStringList &words)
{
    // Words in on stdin, one JSON array; out one JSON object word -> syllables.
    static const QString script = u"const {pinyin, addDict} = require('pinyin-pro');"
                                  "addDict(require('@pinyin-pro/data/complete'));"
                                  "let s = '';"
                                  "process.stdin.setEncoding('utf8');"
                                  "process.stdin.on('data', d => s += d).on('end', () => {"
                                  "  const out = {};"
                                  "  for (const w of JSON.parse(s))"
                                  "    out[w] = pinyin(w, {type: 'array', toneSandhi: false});"
                                  "  process.stdout.write(JSON.stringify(out));"
                                  "});"_s;
    QProcess node;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The script is given with -e and has no folder of its own to resolve modules from, so require
    // finds the packages through NODE_PATH.
    env.insert(u"NODE_PATH"_s, QDir(nodeModules).absolutePath());
    node.setProcessEnvironment(env);
    node.start(u"node"_s, {u"-e"_s, script});
    if (!node.waitForStarted())
        throw InputError(u"pinyin-pro: 无法运行 node（%1）"_s.arg(node.errorString()));
    node.write(QJsonDocument(QJsonArray::fromStringList(words)).toJson(QJsonDocument::Compact));
    // The script starts its work at the end of stdin. Without closing the channel it would wait
    // for more input until the timeout below.
    node.closeWriteChannel();
    // The limit is in milliseconds, so five minutes for all words together.
    if (!node.waitForFinished(300000) || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0)
        throw InputError(u"pinyin-pro: node 出错：%1"_s.arg(QString::fromUtf8(node.readAllStandardError())));
    const QJsonDocument doc = QJsonDocument::fromJson(node.readAllStandardOutput());
    // Also catches output that is not JSON, since a failed parse leaves a null document.
    if (!doc.isObject())
        throw InputError(u"pinyin-pro: 读不出词语的读音"_s);
    QHash<QString, QStringList> out;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QStringList syllables;
        for (const QJsonValue v : it.value().toArray())
            syllables << v.toString();
        out.insert(it.key(), syllables);
    }
    // A repeated word would trip this too: three words with one duplicate come back as two keys.
    if (out.size() != words.size())
        throw InputError(u"pinyin-pro: %1 个词只读出 %2 个"_s.arg(words.size()).arg(out.size()));
    return out;
}

// Works in two passes: the first picks the words of each character and collects those whose
// readings are needed, the second builds the rows. This way the reading source is called at most
// once, with the full list. Rows are appended, so existing ones in the two tables stay.
void AddCharacterRows(const CharacterSources &sources, const QHash<QChar, QList<WordEntry>> &words, TableRows &tables,
                      const WordReadingSource &wordReadings)
{
    // Characters with index 0 are left out, so PickWords sees no entry for them rather than a
    // zero.
    QHash<QChar, int> commonness;
    for (auto it = sources.unihan.cbegin(); it != sources.unihan.cend(); ++it)
        if (it->standardIndex > 0)
            commonness.insert(QChar(it.key()), it->standardIndex);

    QList<char16_t> codes;
    for (auto it = sources.unihan.cbegin(); it != sources.unihan.cend(); ++it)
        if (!it->mandarin.isEmpty())
            codes << it.key();
    // Makes the row order follow the character codes instead of the iteration order of the
    // container.
    std::sort(codes.begin(), codes.end());

    // The words of each character; those of a character with several
    // readings get the reading the character has in each word.
    QHash<QChar, QList<WordEntry>> picked;
    QSet<QString> toRead;
    for (char16_t code : codes) {
        const QChar zi(code);
        const UnihanChar &c = sources.unihan[code];
        // Kept for the second pass, so that the words shown are the same ones whose readings were
        // asked for.
        picked.insert(zi, PickWords(words.value(zi), commonness));
        // The same fallback as for facts.readings below; the two must agree on what counts as
        // several readings.
        if ((c.readings.isEmpty() ? c.mandarin : c.readings).size() > 1)
            for (const WordEntry &w : picked.value(zi))
                toRead.insert(w.word);
    }
    QHash<QString, QStringList> wordReading;
    // Without a source, or with no word to look up, the map stays empty and the pages are built
    // without word readings.
    if (wordReadings && !toRead.isEmpty()) {
        QStringList list(toRead.cbegin(), toRead.cend());
        // Set order can differ between runs; sorting gives the source the same input each time.
        std::sort(list.begin(), list.end());
        wordReading = wordReadings(list);
    }

    QList<QStringList> &dict = tables[u"字典"_s];
    QList<QStringList> &wuxing = tables[u"五行"_s];
    for (char16_t code : codes) {
        const QChar zi(code);
        const UnihanChar &c = sources.unihan[code];
        // Throws for a character without an index, so a row is not written with a made-up count.
        const NamingFacts naming = NamingFor(zi, sources);
        // codes holds only characters with a Mandarin reading, so front() has something to return.
        const QString main = c.mandarin.front();

        SummaryFacts facts;
        facts.zi = zi;
        facts.readings = c.readings.isEmpty() ? c.mandarin : c.readings;
        // Keeps the apostrophe that ParseRadicalStroke drops: "120'.3" gives "120'", the key under
        // which the simplified radical is stored.
        const QString radicalKey = c.rsUnicode.section(u' ', 0, 0).section(u'.', 0, 0);
        facts.radical = sources.radicals.contains(radicalKey) ? QString(sources.radicals.value(radicalKey)) : QString();
        if (radicalKey.contains(u'\'')) {
            // Cutting the mark turns "120'" into "120", the key of the full radical. It is added
            // in brackets when found and different from the one already shown; an unknown key
            // gives a null QChar.
            const QChar full = sources.radicals.value(radicalKey.chopped(1));
            if (!full.isNull() && full != facts.radical.front())
                facts.radical += u"（%1）"_s.arg(full);
        }
        facts.simplifiedStrokes = c.totalStrokes;
        facts.kangxiStrokes = naming.strokes;
        facts.countedForm = naming.countedForm;
        QString forms = sources.traditional.value(zi, c.traditional);
        // The page lists other forms, so the character itself is taken out. The form whose strokes
        // were counted must appear, and goes first if the sources did not name it. For 于, counted
        // as itself, nothing is added, and 於 stays listed.
        forms.remove(zi);
        if (naming.countedForm != zi && !forms.contains(naming.countedForm))
            forms.prepend(naming.countedForm);
        facts.traditionalForms = forms;
        facts.element = naming.element;
        facts.definition = c.definition;

        QHash<QString, QString> readingIn;
        for (const WordEntry &w : picked.value(zi)) {
            const QStringList syllables = wordReading.value(w.word);
            const qsizetype at = w.word.indexOf(zi);
            // Position i in the word must match syllable i, which holds only when there is one
            // syllable per UTF-16 unit. Otherwise the word is left without a reading. If the
            // character occurs twice, its first place decides.
            if (syllables.size() == w.word.size() && at >= 0)
                readingIn.insert(w.word, syllables.at(at));
        }
        // ValidateCharacterTables reads these cells by position: index 5 is the words page here,
        // and in 五行 index 1 is the strokes and index 2 the element. The stroke count in this table
        // is Unihan's total, not the naming count.
        dict << QStringList{QString(zi),
                            QString::number(c.totalStrokes),
                            main,
                            PlainPinyin(main),
                            SummaryPage(facts),
                            WordsPage(zi, picked.value(zi), facts.readings, readingIn)};
        wuxing << QStringList{QString(zi), QString::number(naming.strokes), naming.element};
    }
}

// Loads the sources, checks the overrides and the two name lists, then adds the rows. The lists
// must already be in tables when this is called. A bad override or list entry stops the build
// before node is started.
void AddCharacterTables(const Inputs &inputs, TableRows &tables)
{
    CharacterSources sources;
    sources.unihan = ReadUnihan(inputs.unihanDir);
    sources.radicals = ReadRadicalCharacters(inputs.unihanDir);
    sources.traditional = ReadTraditionalForms(DefaultTraditionalDictionary());
    sources.overrides = ReadCharacterOverrides(QDir(inputs.dataDir).filePath(u"curated"_s));

    const QDir wordDir(QDir(inputs.nodeModules).filePath(u"cnchar-data/explanation"_s));
    // A missing file for a single character is passed over below, so without this test a missing
    // package would simply leave the characters without words.
    if (!wordDir.exists())
        throw InputError(u"%1: 没有 cnchar-data 的词语解释（在 data 目录运行 npm ci）"_s.arg(wordDir.path()));
    QHash<QChar, QList<WordEntry>> words;
    for (auto it = sources.unihan.cbegin(); it != sources.unihan.cend(); ++it) {
        if (it->mandarin.isEmpty() || it->standardIndex == 0)
            continue; // words are shown only for standard characters
        QFile f(wordDir.filePath(QString(QChar(it.key())) + u".json"_s));
        if (f.open(QIODevice::ReadOnly))
            words.insert(QChar(it.key()), ParseWordFile(f.readAll(), f.fileName()));
    }

    // An override for a character we do not have is a stale entry.
    const auto known = [&](QChar c) {
        // A reading is required as well, because characters without one get no row and an override
        // for them would have no effect.
        const UnihanChar *u = find(sources.unihan, c);
        return u && !u->mandarin.isEmpty();
    };
    int formChanges = 0;
    int strokeChanges = 0;
    int elementChanges = 0;
    CharacterSources plain = sources;
    // A copy without overrides shows what the rules alone would give; comparing against it counts
    // how many entries really change something.
    plain.overrides = {};
    for (auto it = sources.overrides.countedForm.cbegin(); it != sources.overrides.countedForm.cend(); ++it) {
        // The counted form needs no reading of its own, only an entry in Unihan, since it supplies
        // just the radical and strokes.
        if (!known(it.key()) || !find(sources.unihan, it.value()))
            throw InputError(u"字形.tsv: “%1”→“%2” 不在字库中"_s.arg(it.key()).arg(it.value()));
        // The comparison adds 1 when the rule's answer differs from the override and 0 when the
        // entry merely confirms it.
        formChanges += CountedForm(it.key(), plain) != it.value();
    }
    // From here the comparison includes the chosen forms. Otherwise a difference caused by the
    // form would also be counted as a stroke or element change.
    plain.overrides.countedForm = sources.overrides.countedForm;
    for (auto it = sources.overrides.strokes.cbegin(); it != sources.overrides.strokes.cend(); ++it) {
        if (!known(it.key()))
            throw InputError(u"笔画.tsv: “%1” 不在字库中"_s.arg(it.key()));
        strokeChanges += NamingFor(it.key(), plain).strokes != it.value();
    }
    for (auto it = sources.overrides.element.cbegin(); it != sources.overrides.element.cend(); ++it) {
        if (!known(it.key()))
            throw InputError(u"五行.tsv: “%1” 不在字库中"_s.arg(it.key()));
        elementChanges += NamingFor(it.key(), plain).element != it.value();
    }

    // Names are read aloud and written by everyone: no rare character in a list.
    for (const QString &list : {u"男常用字"_s, u"女常用字"_s}) {
        for (const QStringList &row : tables.value(list)) {
            const QString &zi = row.value(0);
            // An entry that is not a single BMP character becomes a null pointer and is rejected
            // with the same message. A list that is absent altogether passes here and fails the
            // size check in ValidateCharacterTables.
            const UnihanChar *u = isBmpCharacter(zi) ? find(sources.unihan, zi[0]) : nullptr;
            if (!u || u->standardIndex == 0)
                throw InputError(u"%1: “%2” 不在通用规范汉字表中"_s.arg(list, zi));
        }
    }
    RequireCheckedElements(tables, sources.overrides);
    AddNameTables(inputs, sources.unihan, tables);

    // The lambda borrows inputs by reference, which is fine because AddCharacterRows calls it
    // before returning and does not keep it.
    AddCharacterRows(sources, words, tables,
                     [&](const QStringList &list) { return PinyinProReadings(inputs.nodeModules, list); });
    say(u"字形 %1 条（改变 %2 字），笔画 %3 条（改变 %4 字），五行 %5 条（改变 %6 字）"_s
            .arg(sources.overrides.countedForm.size())
            .arg(formChanges)
            .arg(sources.overrides.strokes.size())
            .arg(strokeChanges)
            .arg(sources.overrides.element.size())
            .arg(elementChanges));
}

// Looks at nothing but the finished tables, so it must run after both the lists and the character
// rows are in place. Throws at the first failed check, apart from word explanations, which are
// collected first.
void ValidateCharacterTables(const TableRows &tables)
{
    const QList<QStringList> &dict = tables.value(u"字典"_s);
    if (dict.size() < 20000)
        throw InputError(u"字典: 只有 %1 行，至少应有 20000 行"_s.arg(dict.size()));
    QSet<QString> inDict;
    QStringList explanations;
    for (const QStringList &row : dict) {
        inDict.insert(row.value(0));
        for (const QString &problem : WordExplanationProblems(row.value(5)))
            explanations << u"“%1”的相关词语：%2"_s.arg(row.value(0), problem);
    }
    // The message gives the full number of problems but quotes no more than five.
    if (!explanations.isEmpty())
        throw InputError(
            u"字典: %1 处词语解释有误，如\n%2"_s.arg(explanations.size()).arg(explanations.mid(0, 5).join(u'\n')));

    // Indexes the rows by character, so each list entry is found without scanning the table again.
    QHash<QString, QStringList> wuxing;
    for (const QStringList &row : tables.value(u"五行"_s))
        wuxing.insert(row.value(0), row);

    for (const QString &list : {u"男常用字"_s, u"女常用字"_s}) {
        const QList<QStringList> &rows = tables.value(list);
        // Both limits are allowed: 800 and 1500 pass, 799 and 1501 do not. An absent list counts
        // as 0 rows and fails.
        if (rows.size() < 800 || rows.size() > 1500)
            throw InputError(u"%1: 有 %2 个字，应为 800 到 1500 个"_s.arg(list).arg(rows.size()));
        for (const QStringList &row : rows) {
            const QString &zi = row.value(0);
            if (!inDict.contains(zi))
                throw InputError(u"%1: “%2” 不在字典中"_s.arg(list, zi));
            const auto it = wuxing.constFind(zi);
            if (it == wuxing.cend())
                throw InputError(u"%1: “%2” 不在五行表中"_s.arg(list, zi));
            bool ok = false;
            // A missing cell reads as an empty string, for which toInt reports failure, so short
            // rows are caught here too.
            const int strokes = it->value(1).toInt(&ok);
            if (!ok || strokes < 1)
                throw InputError(u"%1: “%2” 没有康熙笔画"_s.arg(list, zi));
            const QString element = it->value(2);
            if (element.size() != 1 || !kElements.contains(element))
                throw InputError(u"%1: “%2” 没有五行"_s.arg(list, zi));
        }
    }
}

} // namespace qelvora::makedata
