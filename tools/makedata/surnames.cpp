/*
 * Builds the 百家姓 table, one HTML page per surname, from a list of special readings, the classic
 * text and a file of entries. AddSurnameTable parses the three, BuildSurnameRows checks each entry
 * against the others and the character data and renders it through page(), and
 * CheckSurnameCoverage tests the whole. The character data come from the 字典 and 五行 tables, so
 * these must be filled first. Faulty input throws InputError, for the parsed files with file and
 * line, and the table is assigned only after the checks have passed.
 */
#include "surnames.h"

#include "inputs.h"
#include "tablefile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <utility>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

// Opens the document; page() appends the closing body and html tags itself.
const QString kStyle = u"<html><head><meta charset=\"utf-8\"><style>body{font-size:15px;line-height:1.7;"
                       u"margin:12px 18px}h2{color:#8b1a1a}h3{color:#8b1a1a;margin-bottom:4px}</style></head><body>"_s;

// Wood feeds fire, fire makes earth, earth bears metal, metal gathers water,
// water feeds wood.
const QString kElementCycle = u"木火土金水"_s;

// 1 to 4 for the marked tones, 0 for a syllable without a mark.
int tone(const QString &syllable)
{
    // The position of the matching string gives the tone, and the first marked vowel decides:
    // “zhào” is found in the fourth string and gives 4, “zi” gives 0. Only lower-case vowels are
    // listed.
    static const QString marks[4] = {u"āēīōūǖ"_s, u"áéíóúǘ"_s, u"ǎěǐǒǔǚ"_s, u"àèìòùǜ"_s};
    for (const QChar c : syllable)
        for (int t = 0; t < 4; ++t)
            if (marks[t].contains(c))
                return t + 1;
    return 0;
}

QString toneName(const QString &syllable)
{
    // Indexed directly by tone(), so the five names must stay in the order 0 to 4.
    static const QString names[5] = {u"轻声"_s, u"第一声（平声）"_s, u"第二声（平声）"_s, u"第三声（仄声）"_s,
                                     u"第四声（仄声）"_s};
    return names[tone(syllable)];
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw InputError(u"%1: 无法读取"_s.arg(path));
    return QString::fromUtf8(f.readAll());
}

QString where(const QString &fileName, int line)
{
    return u"%1:%2"_s.arg(fileName).arg(line);
}

// Escapes its argument, so callers pass plain text; markup handed in would be shown literally.
QString para(const QString &text)
{
    return u"<p>"_s + text.toHtmlEscaped() + u"</p>"_s;
}

// Unlike para(), this escapes nothing: body must already be HTML, and title must contain no
// special characters.
QString section(const QString &title, const QString &body)
{
    return u"<h3>"_s + title + u"</h3>"_s + body;
}

// A sentence ends with a full stop unless it already ends with a mark.
QString sentence(const QString &text)
{
    // A closing quote or bracket counts as an end, so no full stop is put after it. Empty text
    // stays empty instead of becoming a lone mark.
    static const QString marks = u"。！？”）"_s;
    return text.isEmpty() || marks.contains(text.back()) ? text : text + u'。';
}

// Relies on the checks in BuildSurnameRows: x has one or two characters and both are in the
// character data. Sections for optional fields are left out when the field is empty; those on
// reading, strokes and naming are always written.
QString page(const SurnameEntry &e, const QString &reading, const ClassicOrder &classic, const SurnameCharacters &chars)
{
    const QString &x = e.xing;
    const bool compound = x.size() == 2;
    QString html = kStyle + u"<h2>"_s + x.toHtmlEscaped() + u"姓</h2>"_s;

    // indexOf counts from 0 and gives -1 for a surname outside the classic, hence the test and the
    // place + 1 below. For 赵 in the line “赵 钱 孙 李” at the top of the classic, the page says place
    // 1 and lists 钱、孙、李 as the others.
    const qsizetype place = classic.surnames.indexOf(x);
    if (place >= 0) {
        QStringList others;
        for (const QString &n : classic.members.value(classic.phrase.value(x)))
            if (n != x)
                others << n;
        html += para(u"%1是《百家姓》所列的第%2个姓氏，见于“%3”一句，同句的还有%4。"_s.arg(compound ? u"复姓"_s + x : x)
                         .arg(place + 1)
                         .arg(classic.phrase.value(x), others.join(u'、')));
    } else
        html += para(u"%1姓不在《百家姓》之中。"_s.arg(x));

    // Reading, with each syllable's tone and the syllables that differ from
    // the character's first reading in the dictionary.
    const QStringList syllables = reading.split(u' ');
    QStringList tones;
    // Characters and syllables are paired by position; the double bound keeps the index valid when
    // their numbers differ.
    for (qsizetype i = 0; i < x.size() && i < syllables.size(); ++i)
        tones << u"“%1”是%2"_s.arg(x.at(i)).arg(toneName(syllables.at(i)));
    QString read = u"%1姓读作 %2，%3。"_s.arg(x, reading, tones.join(u'，'));
    QStringList marks;
    for (qsizetype i = 0; i < x.size() && i < syllables.size(); ++i) {
        // If the dictionary gives dān for 单 and the surname is read shàn, the page names both.
        // Equal readings add no remark.
        const QString usual = chars.reading.value(x.at(i));
        if (!usual.isEmpty() && usual != syllables.at(i))
            marks << u"“%1”字另有 %2 等读音，作姓氏时读 %3"_s.arg(x.at(i)).arg(usual, syllables.at(i));
    }
    // A remark on an unusual reading takes precedence; a compound surname gets the sentence about
    // reading it as one only when there is none.
    if (!marks.isEmpty())
        read += marks.join(u"；"_s) + u"，念姓名时要留意。"_s;
    else if (compound)
        read += u"两字合为一个姓，不可拆开来读。"_s;
    html += section(u"读音"_s, para(read));

    QString origin;
    // Each origin becomes a paragraph of its own, completed by sentence() before para() escapes
    // it.
    for (const QString &o : e.origins)
        origin += para(sentence(o));
    if (!origin.isEmpty())
        html += section(u"姓源"_s, origin);

    QString seat;
    if (!e.places.isEmpty())
        seat += u"郡望：%1。"_s.arg(e.places);
    if (!e.halls.isEmpty())
        seat += u"堂号：%1。"_s.arg(e.halls);
    if (!seat.isEmpty())
        html += section(u"郡望与堂号"_s, para(seat));

    QStringList strokes;
    // A single surname starts from 1 and a compound one from 0, then the Kangxi strokes are added:
    // one character of 4 strokes gives 5, two of 5 and 10 give 15. The tip further down prints
    // this sum.
    int tian = compound ? 0 : 1;
    for (const QChar c : x) {
        strokes << u"“%1”字简体%2画，康熙字典%3画，五行属%4"_s.arg(c)
                       .arg(chars.strokes.value(c))
                       .arg(chars.kangxi.value(c))
                       .arg(chars.element.value(c));
        tian += chars.kangxi.value(c);
    }
    QString form = strokes.join(u"；"_s) + u"。"_s;
    // The written note goes in front of the generated stroke data, closed by a full stop so that
    // the two do not run together.
    if (!e.form.isEmpty())
        form = sentence(e.form) + form;
    html += section(u"字形与笔画"_s, para(form));

    if (!e.people.isEmpty()) {
        QString list = u"<ul>"_s;
        // The list is assembled as HTML here, so each name is escaped on its own and the result
        // goes to section() without para().
        for (const QString &p : e.people)
            list += u"<li>"_s + sentence(p).toHtmlEscaped() + u"</li>"_s;
        html += section(u"历代名人"_s, list + u"</ul>"_s);
    }
    if (!e.spread.isEmpty())
        html += section(u"分布"_s, para(sentence(e.spread)));

    QString tip = compound ? u"按三才五格的算法，复姓的天格数是两字康熙笔画之和，即%1。"_s.arg(tian)
                           : u"按三才五格的算法，单姓的天格数是姓的康熙笔画加一，即%1。"_s.arg(tian);
    tip += u"天格只由姓决定，同姓的人都一样，评判名字时更要看人格、地格、总格的数理与三才的搭配。"_s;
    // The syllable read last decides the advice. split() returns at least one element, so
    // constLast() has something to return.
    const int lastTone = tone(syllables.constLast());
    // Tones 1 and 2 are level and suggest an oblique ending for the name, 3 and 4 the reverse. A
    // syllable without a tone mark gives 0 and adds no advice.
    if (lastTone >= 1 && lastTone <= 4)
        tip += lastTone <= 2
                   ? u"姓的末字是平声，按平仄相间的讲究，名字的末字可选仄声（第三、四声）的字，念起来抑扬有致。"_s
                   : u"姓的末字是仄声，按平仄相间的讲究，名字的末字可选平声（第一、二声）的字，念起来抑扬有致。"_s;
    const QString element = chars.element.value(x.back());
    const qsizetype at = kElementCycle.indexOf(element);
    if (at >= 0) {
        // Adding 4 steps back one place in the ring without a negative index. For 金 at 3 the
        // mother is (3 + 4) % 5 = 2, 土, and the child (3 + 1) % 5 = 4, 水; for 木 at 0 the mother
        // wraps round to 水.
        const QChar mother = kElementCycle.at((at + 4) % 5);
        const QChar child = kElementCycle.at((at + 1) % 5);
        tip += u"“%1”字五行属%2，照五行相生的说法，%3生%2、%2生%4，名字的首字可选五行属%3或属%4的字，与姓相生。"_s
                   .arg(x.back())
                   .arg(element)
                   .arg(mother)
                   .arg(child);
    }
    tip += u"在“名字评分”页输入姓和名，就能看到完整的五格数理。"_s;
    html += section(u"起名提示"_s, para(tip));
    return html + u"</body></html>"_s;
}

// A page says what is known about its surname: a 字形 note of a single
// surname speaks of the surname (姓, 氏) or of its reading, not only of the
// character's origin or everyday senses; a 分布 line says more than that the
// surname is rare.
void checkNotes(const SurnameEntry &e, const QString &at)
{
    // A Latin letter, toned or not, is taken as a sign that the note gives a reading. Compound
    // surnames are exempt from this test.
    static const QRegularExpression aboutSurname(u"[姓氏]|[a-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü]"_s);
    if (e.xing.size() == 1 && !e.form.isEmpty() && !aboutSurname.match(e.form).hasMatch())
        throw InputError(
            u"%1: “%2”的字形说明与姓氏无关（应说到作姓氏时的读音、写法或由来，否则删去）"_s.arg(at, e.xing));
    static const QRegularExpression onlyRare(u"^姓今(天)?人口(极少|很少|稀少|不多)。?$"_s);
    // Works on a copy because remove() changes the string in place. The surname is taken out since
    // the pattern starts at 姓: “单姓今人口极少。” becomes “姓今人口极少。” and is refused, while a line that goes
    // on to name a region does not match the anchored pattern.
    QString spread = e.spread;
    if (onlyRare.match(spread.remove(e.xing)).hasMatch())
        throw InputError(u"%1: “%2”的分布只说人口很少（写出已知的分布，否则删去这一行）"_s.arg(at, e.xing));
}

} // namespace

QList<SurnameEntry> ParseSurnameFile(const QString &text, const QString &fileName)
{
    static const QRegularExpression head(u"^【(.+)】$"_s);
    QList<SurnameEntry> out;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch m = head.match(line);
        if (m.hasMatch()) {
            SurnameEntry e;
            e.xing = m.captured(1);
            e.line = lineNo;
            out << e;
            continue;
        }
        // A field belongs to the block opened last, so there must be one before out.last() is used
        // below.
        if (out.isEmpty())
            throw InputError(u"%1: 第一个姓氏块（【姓】）之前不能有内容"_s.arg(where(fileName, lineNo)));
        // Only the first full-width colon divides the line, so the value may contain more of them.
        // A line with an ASCII colon alone, or with nothing before the colon, leaves field empty
        // and is refused.
        const qsizetype colon = line.indexOf(u'：');
        const QString field = colon > 0 ? line.left(colon) : QString();
        const QString value = line.mid(colon + 1).trimmed();
        if (field.isEmpty() || value.isEmpty())
            throw InputError(u"%1: 应为“字段：内容”"_s.arg(where(fileName, lineNo)));
        // Fetched anew for each line, because appending an entry may move the list's elements and
        // leave an older reference dangling.
        SurnameEntry &e = out.last();
        // For fields that may appear once per block: a filled slot means a repetition. 来源 and 名人
        // bypass it, and their values accumulate over several lines.
        auto once = [&](QString &slot) {
            if (!slot.isEmpty())
                throw InputError(u"%1: “%2”字段重复"_s.arg(where(fileName, lineNo), field));
            slot = value;
        };
        if (field == u"读音"_s)
            once(e.reading);
        else if (field == u"来源"_s)
            e.origins << value;
        else if (field == u"郡望"_s)
            once(e.places);
        else if (field == u"堂号"_s)
            once(e.halls);
        else if (field == u"字形"_s)
            once(e.form);
        else if (field == u"分布"_s)
            once(e.spread);
        else if (field == u"名人"_s) {
            for (const QString &p : value.split(u'；', Qt::SkipEmptyParts))
                e.people << p.trimmed();
        } else
            throw InputError(u"%1: 没有“%2”这个字段"_s.arg(where(fileName, lineNo), field));
    }
    // Done after the loop because the reading may stand anywhere in its block. The other fields
    // are optional.
    for (const SurnameEntry &e : out)
        if (e.reading.isEmpty())
            throw InputError(u"%1: “%2”没有读音"_s.arg(where(fileName, e.line), e.xing));
    return out;
}

QHash<QString, QString> ParseSurnameReadings(const QString &text, const QString &fileName)
{
    QHash<QString, QString> out;
    bool header = true;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The line was trimmed before, so a row with nothing after its tab has a single field and
        // is refused below.
        const QStringList f = line.split(u'\t');
        // The first line that is neither blank nor a comment must be the column header; data
        // before it is an error.
        if (header) {
            if (f != QStringList{u"xing"_s, u"pinyin"_s})
                throw InputError(u"%1: 列应为 xing、pinyin"_s.arg(where(fileName, int(i + 1))));
            header = false;
            continue;
        }
        if (f.size() != 2 || f.at(0).isEmpty() || f.at(1).isEmpty())
            throw InputError(u"%1: 应为“姓<tab>读音”"_s.arg(where(fileName, int(i + 1))));
        if (out.contains(f.at(0)))
            throw InputError(u"%1: “%2”重复"_s.arg(where(fileName, int(i + 1)), f.at(0)));
        out.insert(f.at(0), f.at(1));
    }
    return out;
}

// One line is one phrase, its surnames separated by spaces so that compound ones stay whole. The
// phrase without spaces is the key that leads page() from a surname to its neighbours.
ClassicOrder ParseClassicText(const QString &text, const QString &fileName)
{
    ClassicOrder out;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList names = line.split(u' ', Qt::SkipEmptyParts);
        for (const QString &n : names) {
            // Tested inside the loop, after earlier names of the same line were stored, so a
            // repetition within one phrase is caught like one across phrases.
            if (out.phrase.contains(n))
                throw InputError(u"%1: “%2”重复"_s.arg(where(fileName, int(i + 1)), n));
            out.surnames << n;
            out.phrase.insert(n, names.join(QString()));
            out.members.insert(names.join(QString()), names);
        }
    }
    return out;
}

SurnameCharacters SurnameCharactersOf(const TableRows &tables)
{
    SurnameCharacters out;
    for (const QStringList &row : tables.value(u"字典"_s)) {
        // Entries of several characters, and characters that need two UTF-16 units, are passed
        // over because the maps are keyed by a single QChar.
        if (row.value(0).size() != 1)
            continue;
        const QChar c = row.value(0).front();
        // toInt() gives 0 for text that is no number, and a repeated character takes the values of
        // its later row.
        out.strokes.insert(c, row.value(1).toInt());
        out.reading.insert(c, row.value(2));
    }
    for (const QStringList &row : tables.value(u"五行"_s)) {
        if (row.value(0).size() != 1)
            continue;
        const QChar c = row.value(0).front();
        out.kangxi.insert(c, row.value(1).toInt());
        out.element.insert(c, row.value(2));
    }
    return out;
}

QList<QStringList> BuildSurnameRows(const QList<SurnameEntry> &entries, const QHash<QString, QString> &readings,
                                    const ClassicOrder &classic, const SurnameCharacters &chars,
                                    const QString &fileName)
{
    QList<QStringList> rows;
    QHash<QString, int> seen;
    for (const SurnameEntry &e : entries) {
        const QString at = where(fileName, e.line);
        if (e.xing.isEmpty() || e.xing.size() > 2)
            throw InputError(u"%1: 姓氏应为一个或两个汉字：“%2”"_s.arg(at, e.xing));
        // Testing reading and kangxi covers both source tables; without it, page() would print 0
        // strokes for an unknown character.
        for (const QChar c : e.xing)
            if (!chars.reading.contains(c) || !chars.kangxi.contains(c))
                throw InputError(u"%1: “%2”不在字典中"_s.arg(at, QString(c)));
        // seen maps a surname to its line, so the error can point to the earlier block.
        if (seen.contains(e.xing))
            throw InputError(u"%1: “%2”重复，第%3行已有"_s.arg(at, e.xing).arg(seen.value(e.xing)));
        seen.insert(e.xing, e.line);

        // The list of special readings goes before the dictionary, which serves single surnames
        // alone. If the dictionary gives dān for 单, an entry with shàn is refused until the list
        // has it. A compound surname must be listed, as its reading is not put together from its
        // characters.
        QString expected = readings.value(e.xing);
        QString source = u"姓氏读音.tsv"_s;
        if (expected.isEmpty()) {
            if (e.xing.size() == 2)
                throw InputError(u"%1: 复姓“%2”的读音须先列入 姓氏读音.tsv"_s.arg(at, e.xing));
            expected = chars.reading.value(e.xing.front());
            source = u"字典"_s;
        }
        if (e.reading != expected)
            throw InputError(u"%1: “%2”读音为 %3，与%4的 %5 不同（姓的特殊读音请列入 姓氏读音.tsv）"_s.arg(
                at, e.xing, e.reading, source, expected));

        checkNotes(e, at);
        const QString html = page(e, expected, classic, chars);
        // The count covers the generated sentences as well as the entry's own text, so shortening
        // the fixed wording in page() can push a surname below the minimum.
        const int n = HanCount(html);
        if (n < kMinSurnameChars)
            throw InputError(
                u"%1: “%2”的页面只有 %3 个汉字，至少应有 %4 个"_s.arg(at, e.xing).arg(n).arg(kMinSurnameChars));
        rows << QStringList{e.xing, html};
    }
    return rows;
}

void CheckSurnameCoverage(const QList<QStringList> &rows, const ClassicOrder &classic)
{
    QSet<QString> have;
    for (const QStringList &row : rows)
        have.insert(row.value(0));
    // Stops at the first surname of the classic without a row. Rows for surnames outside the
    // classic are welcome and count towards the minimum below.
    for (const QString &x : classic.surnames)
        if (!have.contains(x))
            throw InputError(u"百家姓: 缺少《百家姓》中的“%1”"_s.arg(x));
    if (rows.size() < kMinSurnames)
        throw InputError(u"百家姓: 只有 %1 个姓氏，至少应有 %2 个"_s.arg(rows.size()).arg(kMinSurnames));
}

void AddSurnameTable(const Inputs &inputs, TableRows &tables)
{
    const QDir data(inputs.dataDir);
    const QString readingFile = data.filePath(u"curated/姓氏读音.tsv"_s);
    const QString classicFile = data.filePath(u"content/百家姓原文.txt"_s);
    const QString entryFile = data.filePath(u"content/百家姓.txt"_s);
    const QHash<QString, QString> readings = ParseSurnameReadings(readText(readingFile), readingFile);
    const ClassicOrder classic = ParseClassicText(readText(classicFile), classicFile);
    const QList<SurnameEntry> entries = ParseSurnameFile(readText(entryFile), entryFile);
    // Reads the character data from the tables as they stand now; entryFile is passed along for
    // the line references in errors.
    QList<QStringList> rows = BuildSurnameRows(entries, readings, classic, SurnameCharactersOf(tables), entryFile);
    // Comes before the assignment, so a failed check leaves the previous table as it was.
    CheckSurnameCoverage(rows, classic);
    tables[u"百家姓"_s] = std::move(rows);
}

// Repeats the count on the finished tables, without looking at the pages themselves.
void ValidateSurnameTable(const TableRows &tables)
{
    const qsizetype n = tables.value(u"百家姓"_s).size();
    if (n < kMinSurnames)
        throw InputError(u"百家姓: 只有 %1 个姓氏，至少应有 %2 个"_s.arg(n).arg(kMinSurnames));
}

} // namespace qelvora::makedata
