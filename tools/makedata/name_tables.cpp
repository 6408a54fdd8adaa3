// The readings of names and the data of the awkward-name checks: 姓氏读音,
// 名字读音, 虚字, 谐音词语 and 谐音人物 from data/curated, 常用词语, 名字字位 and 名字避用 from
// jieba's word list.
#include "name_tables.h"
#include "char_rules.h"
#include "inputs.h"
#include "tablefile.h"

#include "core/numerology/chartable.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

// Turns curated lists and jieba's dictionary into the name tables, checking each curated row
// against the Unihan readings or the form its column needs. AddNameTables runs the steps in order:
// surname readings, given-name readings, grammar characters, homophone words and people, then the
// three tables drawn from the dictionary. The characters of 男常用字 and 女常用字 must be in TableRows
// beforehand, because they decide which readings are required and which names are counted. The
// first failed check throws InputError and leaves the tables stored before it in place.
// ValidateNameTables then looks at the sizes of the finished tables.
LoadedTable loadCurated(const QString &dir, const QString &name, const QStringList &columns)
{
    const TableSpec spec{name, columns, {columns.front()}};
    LoadedTable t = LoadTableFile(QDir(dir).filePath(name + u".tsv"_s), spec);
    // The table outlives spec, which is local, so the pointer is cleared before the return.
    t.spec = nullptr;
    return t;
}

// Gives null both for a character Unihan lacks and for one without a Mandarin reading, so callers
// need a single test. The pointer leads into data and holds only while data is unchanged.
const UnihanChar *find(const UnihanData &data, QChar c)
{
    const auto it = data.constFind(c.unicode());
    return it == data.cend() || it->mandarin.isEmpty() ? nullptr : &*it;
}

QString where(const LoadedTable &t, int i)
{
    return u"%1:%2"_s.arg(t.file).arg(t.lines[i]);
}

} // namespace

// The returned map lets AddNameTables see which characters with several readings have been
// settled.
QHash<QChar, QString> CheckGivenNameReadings(const LoadedTable &t, const UnihanData &unihan)
{
    QHash<QChar, QString> out;
    for (int i = 0; i < t.rows.size(); ++i) {
        const QString &zi = t.rows[i][0];
        const QString &reading = t.rows[i][1];
        // The size is tested before zi[0] is read, so an empty cell ends in the error below and
        // not in a bad index.
        const UnihanChar *u = zi.size() == 1 ? find(unihan, zi[0]) : nullptr;
        if (!u)
            throw InputError(u"%1: “%2” 不是字库中的单个汉字"_s.arg(where(t, i), zi));
        // The reading is compared as written, tone mark included, so the right syllable with
        // another tone is refused.
        if (!u->readings.contains(reading))
            throw InputError(
                u"%1: “%2” 没有读音 “%3”（可读 %4）"_s.arg(where(t, i), zi, reading, u->readings.join(u' ')));
        out.insert(zi[0], reading);
    }
    return out;
}

void CheckSurnameReadings(const LoadedTable &t, const UnihanData &unihan)
{
    // The readings of surnames follow the books of surnames; some of them
    // (黑 hè) are not among Unihan's readings, so only their form is checked.
    for (int i = 0; i < t.rows.size(); ++i) {
        const QString &xing = t.rows[i][0];
        const QStringList syllables = t.rows[i][1].split(u' ', Qt::SkipEmptyParts);
        // One syllable per character is required, so a two-character surname needs two, as in “ōu
        // yáng”. The loop below relies on this when it indexes syllables with k.
        if (xing.isEmpty() || xing.size() > 2 || syllables.size() != xing.size())
            throw InputError(u"%1: 姓氏 “%2” 应有 %3 个音节，读音写作 “%4”"_s.arg(where(t, i), xing)
                                 .arg(xing.size())
                                 .arg(t.rows[i][1]));
        for (qsizetype k = 0; k < xing.size(); ++k) {
            if (!find(unihan, xing[k]))
                throw InputError(u"%1: “%2” 不在字库中"_s.arg(where(t, i), QString(xing[k])));
            const QString plain = TonelessPinyin(syllables[k]);
            const bool letters =
                std::all_of(plain.cbegin(), plain.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; });
            // all_of is true for an empty string, so emptiness needs its own test.
            if (plain.isEmpty() || !letters)
                throw InputError(u"%1: “%2” 不是带声调的拼音"_s.arg(where(t, i), syllables[k]));
        }
    }
}

QStringList EverydayWords(const QByteArray &dictText, int minFrequency)
{
    QStringList out;
    const QString text = QString::fromUtf8(dictText);
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const auto parts = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        // A line without word, frequency and tag is passed over, not reported; a dictionary cut
        // short shows up in ValidateNameTables instead.
        if (parts.size() < 3)
            continue;
        const QStringView word = parts[0];
        bool ok = false;
        const int freq = parts[1].toInt(&ok);
        // Person names (nr, nrfg, nrt) are what names should be like, not words.
        if (!ok || freq < minFrequency || parts[2].startsWith(u"nr") || word.size() < 2 || word.size() > 4)
            continue;
        // Words with Latin letters, digits or characters outside this block are dropped whole,
        // even if only one character is outside.
        bool han = true;
        for (QChar c : word)
            han = han && c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
        if (han)
            out << word.toString();
    }
    return out;
}

GivenNameUsage GivenNameUsageFrom(const QByteArray &dictText, const QSet<QString> &listed)
{
    const QString text = QString::fromUtf8(dictText);
    const auto allListed = [&](QStringView w) {
        return std::all_of(w.begin(), w.end(), [&](QChar c) { return listed.contains(QString(c)); });
    };
    // For each listed character, the number of person names with it as first and as last character
    // of the given name.
    QHash<QChar, std::pair<int, int>> positions;
    QMap<QString, QString> avoided; // sorted, one kind per entry
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const auto parts = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (parts.size() < 3)
            continue;
        const QStringView word = parts[0];
        const QStringView tag = parts[2];
        bool ok = false;
        const int freq = parts[1].toInt(&ok);
        if (!ok)
            continue;
        const bool person = tag.startsWith(u"nr");
        // Each entry adds one, whatever its frequency, and the two characters are judged apart.
        // 李建国 adds one to the first count of 建 and one to the last count of 国; if only 建 is
        // listed, 国 is simply not counted.
        if (tag == u"nr" && word.size() == 3) {
            if (listed.contains(QString(word[1])))
                ++positions[word[1]].first;
            if (listed.contains(QString(word[2])))
                ++positions[word[2]].second;
        }
        // A common word needs 50, a person-tagged one 6 × 50 = 300: at a frequency of 60, a noun
        // is avoided and an nr entry is not. The test of avoided keeps the first kind if the
        // dictionary repeats a word.
        if (word.size() == 2 && allListed(word) && freq >= (person ? 6 * kNameWordFrequency : kNameWordFrequency) &&
            !avoided.contains(word.toString()))
            avoided.insert(word.toString(), u"词语"_s);
        // The last two characters are taken as the given name, and only they must be listed, so an
        // unlisted surname does not matter. These keys have three or four characters and cannot
        // clash with the two-character ones above.
        if (tag == u"nr" && (word.size() == 3 || word.size() == 4) && freq >= kPersonNameFrequency &&
            allListed(word.right(2)))
            avoided.insert(word.toString(), u"人名"_s);
    }
    GivenNameUsage out;
    QList<QChar> chars = positions.keys();
    // QHash has no fixed order, so the keys are sorted to give the same table on each run.
    // Characters seen in no person name get no row.
    std::sort(chars.begin(), chars.end());
    for (QChar c : chars)
        out.positions << QStringList{QString(c), QString::number(positions[c].first),
                                     QString::number(positions[c].second)};
    for (auto it = avoided.cbegin(); it != avoided.cend(); ++it)
        out.avoided << QStringList{it.key(), it.value()};
    return out;
}

QString NumberedPinyin(const QString &pinyin)
{
    // The combining marks of the tones, first to fourth.
    static constexpr std::array<char16_t, 4> toneMarks{0x0304, 0x0301, 0x030C, 0x0300};
    // Decomposition splits each letter from its marks: ǜ becomes u, the diaeresis, then the grave
    // accent. The loop can then turn u into v before it meets the tone, which makes “lǜ” into
    // “lv4”.
    const QString d = pinyin.normalized(QString::NormalizationForm_D);
    QString out;
    // Stays 5, the neutral tone, when no tone mark is found.
    int tone = 5;
    for (QChar c : d) {
        const auto mark = std::find(toneMarks.cbegin(), toneMarks.cend(), c.unicode());
        if (mark != toneMarks.cend())
            tone = static_cast<int>(mark - toneMarks.cbegin()) + 1;
        else if (c.unicode() == 0x0308 && out.endsWith(u'u')) // ü
            out.back() = u'v';
        else if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    }
    return out + QString::number(tone);
}

namespace {

// Categories of the homophone words.
const QStringList &homophoneKinds()
{
    // A category must match one of these strings exactly. It is checked in CheckHomophoneWords but
    // not carried into the table.
    static const QStringList kinds{u"死亡"_s, u"疾病"_s, u"粗俗"_s, u"性"_s,   u"排泄"_s, u"骂人"_s,
                                   u"动物"_s, u"可笑"_s, u"不吉"_s, u"网络"_s, u"恶名"_s};
    return kinds;
}

// Checks that `reading` reads `text` syllable by syllable: one syllable a
// character, each a-z and a tone number 1-5, each a reading of its character
// (the neutral tone 5 goes with any tone of the same syllable). Returns an
// error message, empty when sound.
QString readingError(const QString &text, const QString &reading, const UnihanData &unihan)
{
    static const QRegularExpression syllableForm(u"^[a-z]+[1-5]$"_s);
    if (reading.isEmpty())
        return u"“%1” 没有读音"_s.arg(text);
    const QStringList syllables = reading.split(u' ');
    // Comparing with simplified() refuses leading, trailing and doubled spaces, so the stored
    // reading can be split on single spaces. The equal counts also make syllables[k] valid in the
    // loop.
    if (syllables.size() != text.size() || reading != reading.simplified())
        return u"“%1” 应有 %2 个音节，以一个空格分开，读音写作 “%3”"_s.arg(text).arg(text.size()).arg(reading);
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QString &s = syllables[k];
        if (!syllableForm.match(s).hasMatch())
            return u"“%1” 的 “%2” 不是小写拼音加声调数字（1–5）"_s.arg(text, s);
        const UnihanChar *u = find(unihan, text[k]);
        if (!u)
            return u"“%1” 不在字库中"_s.arg(QString(text[k]));
        const bool neutral = s.endsWith(u'5');
        // 一 and 不 change their tone before another syllable, as spoken
        // (一群 yì qún, 不要 bú yào).
        bool known = (text[k] == u'一' && (s == u"yi2" || s == u"yi4")) || (text[k] == u'不' && s == u"bu2");
        // Unihan's tone-marked readings are converted to the numbered form before comparing. For a
        // neutral syllable the last digit is cut from both sides, so “zi5” passes for a character
        // read zǐ, since both leave “zi”.
        for (const QString &r : u->readings) {
            const QString n = NumberedPinyin(r);
            known = known || n == s || (neutral && n.chopped(1) == s.chopped(1));
        }
        if (!known)
            return u"“%1” 没有读音 “%2”（可读 %3）"_s.arg(QString(text[k]), s, u->readings.join(u' '));
    }
    return {};
}

} // namespace

// 类别 and 来源 serve only the checks here; the rows returned keep the word, reading, reason and 强, in
// that order.
QList<QStringList> CheckHomophoneWords(const LoadedTable &t, const UnihanData &unihan)
{
    // Columns as loaded: 词 读音 类别 原因 来源 强.
    QList<QStringList> out;
    for (int i = 0; i < t.rows.size(); ++i) {
        const QStringList &row = t.rows[i];
        const QString &word = row[0];
        if (word.size() < 2 || word.size() > 4)
            throw InputError(u"%1: “%2” 应是两到四字的词"_s.arg(where(t, i), word));
        // readingError knows no file, so its message gets the file and line put in front here.
        if (const QString e = readingError(word, row[1], unihan); !e.isEmpty())
            throw InputError(u"%1: %2"_s.arg(where(t, i), e));
        if (!homophoneKinds().contains(row[2]))
            throw InputError(
                u"%1: “%2” 的类别 “%3” 不是 %4 之一"_s.arg(where(t, i), word, row[2], homophoneKinds().join(u'、')));
        // The trimmed text is both what is checked and what is stored, so a stop followed by
        // spaces is still caught.
        const QString reason = row[3].trimmed();
        if (reason.isEmpty() || reason.endsWith(u'。'))
            throw InputError(u"%1: “%2” 的原因应是不带句号的一句话"_s.arg(where(t, i), word));
        if (row[4].trimmed().isEmpty())
            throw InputError(u"%1: “%2” 没有来源"_s.arg(where(t, i), word));
        if (!row[5].isEmpty() && row[5] != u"1")
            throw InputError(u"%1: “%2” 的 强 只能是 1 或空"_s.arg(where(t, i), word));
        out << QStringList{word, row[1], reason, row[5]};
    }
    return out;
}

// Follows the rules of CheckHomophoneWords for length, reading and closing stop, but has no
// category or source to check and keeps all three columns.
QList<QStringList> CheckInfamousPeople(const LoadedTable &t, const UnihanData &unihan)
{
    // Columns as loaded: 姓名 读音 说明.
    QList<QStringList> out;
    for (int i = 0; i < t.rows.size(); ++i) {
        const QStringList &row = t.rows[i];
        const QString &name = row[0];
        if (name.size() < 2 || name.size() > 4)
            throw InputError(u"%1: “%2” 应是两到四字的姓名"_s.arg(where(t, i), name));
        if (const QString e = readingError(name, row[1], unihan); !e.isEmpty())
            throw InputError(u"%1: %2"_s.arg(where(t, i), e));
        const QString note = row[2].trimmed();
        if (note.isEmpty() || note.endsWith(u'。'))
            throw InputError(u"%1: “%2” 的说明应是不带句号的一句话"_s.arg(where(t, i), name));
        out << QStringList{name, row[1], note};
    }
    return out;
}

void AddNameTables(const Inputs &inputs, const UnihanData &unihan, TableRows &tables)
{
    const QString curated = QDir(inputs.dataDir).filePath(u"curated"_s);
    // Both lists go into one set, so a character in both is looked at once and the sex plays no
    // part from here on.
    QSet<QString> listed;
    for (const QString &list : {u"男常用字"_s, u"女常用字"_s})
        for (const QStringList &row : tables.value(list))
            listed.insert(row.value(0));

    const LoadedTable surnames = loadCurated(curated, u"姓氏读音"_s, {u"xing"_s, u"pinyin"_s});
    CheckSurnameReadings(surnames, unihan);
    tables[u"姓氏读音"_s] = surnames.rows;

    const LoadedTable givenFile = loadCurated(curated, u"名字读音"_s, {u"字"_s, u"拼音"_s});
    const QHash<QChar, QString> given = CheckGivenNameReadings(givenFile, unihan);
    // Every list character with more than one reading says which one names use.
    QStringList open;
    for (const QString &zi : std::as_const(listed)) {
        const UnihanChar *u = zi.size() == 1 ? find(unihan, zi[0]) : nullptr;
        // A character with one reading needs no row, and one that find does not know is passed
        // over here.
        if (u && u->readings.size() > 1 && !given.contains(zi[0]))
            open << u"%1（%2）"_s.arg(zi, u->readings.join(u'/'));
    }
    if (!open.isEmpty()) {
        // The set has no fixed order; sorting keeps the message the same from run to run.
        open.sort();
        throw InputError(u"名字读音.tsv: %1 个多音字没有名字里的读音：%2"_s.arg(open.size()).arg(open.join(u' ')));
    }
    tables[u"名字读音"_s] = givenFile.rows;

    const LoadedTable grammar = loadCurated(curated, u"虚字"_s, {u"字"_s});
    QStringList inLists;
    for (int i = 0; i < grammar.rows.size(); ++i) {
        const QString &zi = grammar.rows[i][0];
        if (zi.size() != 1 || !find(unihan, zi[0]))
            throw InputError(u"%1: “%2” 不是字库中的单个汉字"_s.arg(where(grammar, i), zi));
        if (listed.contains(zi))
            inLists << zi;
    }
    // Once this passes, no character is both a grammar character and a common one. A pair in 虚字名字
    // thus has at least one character from outside the common lists.
    if (!inLists.isEmpty())
        throw InputError(u"男常用字/女常用字: 有虚字 %1（见 虚字.tsv）"_s.arg(inLists.join(u' ')));
    tables[u"虚字"_s] = grammar.rows;

    // The columns stand in the order in which CheckHomophoneWords indexes its rows, so a change
    // here needs the same change there.
    const LoadedTable homophones =
        loadCurated(curated, u"谐音词语"_s, {u"词"_s, u"读音"_s, u"类别"_s, u"原因"_s, u"来源"_s, u"强"_s});
    tables[u"谐音词语"_s] = CheckHomophoneWords(homophones, unihan);
    const LoadedTable people = loadCurated(curated, u"谐音人物"_s, {u"姓名"_s, u"读音"_s, u"说明"_s});
    tables[u"谐音人物"_s] = CheckInfamousPeople(people, unihan);

    QFile dict(inputs.jiebaDict);
    if (!dict.open(QIODevice::ReadOnly))
        throw InputError(
            u"%1: 无法读取 jieba 词典（安装 Debian 的 python3-jieba）：%2"_s.arg(inputs.jiebaDict, dict.errorString()));
    const QByteArray dictText = dict.readAll();
    QList<QStringList> wordRows;
    for (const QString &w : EverydayWords(dictText, kEverydayWordFrequency))
        wordRows << QStringList{w};
    tables[u"常用词语"_s] = wordRows;
    // Only listed characters count, so the common lists decide the size of 名字字位 and 名字避用 as much
    // as the dictionary does.
    const GivenNameUsage usage = GivenNameUsageFrom(dictText, listed);
    tables[u"名字字位"_s] = usage.positions;
    tables[u"名字避用"_s] = usage.avoided;
}

void ValidateNameTables(const TableRows &tables)
{
    // These are floors for data that is sound row by row but incomplete: 400 words pass and 399
    // throw. A table that was never added counts as 0.
    if (tables.value(u"谐音词语"_s).size() < 400)
        throw InputError(u"谐音词语: 只有 %1 个词，至少应有 400 个"_s.arg(tables.value(u"谐音词语"_s).size()));
    if (tables.value(u"谐音人物"_s).size() < 100)
        throw InputError(u"谐音人物: 只有 %1 人，至少应有 100 人"_s.arg(tables.value(u"谐音人物"_s).size()));
    if (tables.value(u"常用词语"_s).size() < 3000)
        throw InputError(u"常用词语: 只有 %1 个词，jieba 词典不完整"_s.arg(tables.value(u"常用词语"_s).size()));
    if (tables.value(u"名字字位"_s).size() < 500)
        throw InputError(u"名字字位: 只有 %1 个字，jieba 词典不完整"_s.arg(tables.value(u"名字字位"_s).size()));
    if (tables.value(u"名字避用"_s).size() < 3000)
        throw InputError(u"名字避用: 只有 %1 个，jieba 词典不完整"_s.arg(tables.value(u"名字避用"_s).size()));
    if (tables.value(u"虚字"_s).size() < 100)
        throw InputError(u"虚字: 只有 %1 个字"_s.arg(tables.value(u"虚字"_s).size()));
}

} // namespace qelvora::makedata
