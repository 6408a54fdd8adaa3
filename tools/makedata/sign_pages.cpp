// 生肖分析 and 星座分析: the pages of the zodiac animals and the star signs,
// built from their readable source files under data/curated.
#include "sign_pages.h"

#include "inputs.h"
#include "tablefile.h"

#include "core/calendar/bazichart.h"
#include "core/calendar/cncalendar.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

// The least text of one page, in Chinese characters.
constexpr int kMinimumHan = 800;

// Opens the document that kPageTail closes; ParseSignPages puts the pair around each page.
const QString kPageHead =
    u"<html><head><meta charset=\"utf-8\"><style>body{font-size:15px;line-height:1.7;"
    "margin:12px 18px}h2{color:#8b1a1a}h3{color:#8b1a1a;margin-bottom:4px}</style></head><body>"_s;
const QString kPageTail = u"</body></html>"_s;

// heading is plain text, escaped when the row is built, while sections hold finished HTML. line is
// where the page starts in the source, kept for the error about a page without sections.
struct Page {
    QString key;
    QString heading;
    QStringList sections; // HTML of each section, heading included
    int line = 0;
};

QString readSource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw InputError(u"%1: 无法读取（%2）"_s.arg(path, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

// The keys exactly as the chart shows them.
QStringList zodiacKeys()
{
    QStringList keys;
    for (QChar branch : u"子丑寅卯辰巳午未申酉戌亥"_s)
        keys << ZodiacAnimal(branch);
    return keys;
}

QStringList starSignKeys()
{
    QStringList keys;
    for (int i = 0; i < 12; ++i)
        keys << CnCalendar::StarSignName(i);
    return keys;
}

// Each row needs a known key not seen before, enough text and all required sections; the last loop
// then finds keys without a row. An empty table passes the first loop and fails in the last. The
// first problem found throws.
void validatePages(const TableRows &tables, const QString &table, const QStringList &keys)
{
    const QList<QStringList> &rows = tables.value(table);
    QSet<QString> seen;
    for (const QStringList &row : rows) {
        const QString key = row.value(0);
        if (!keys.contains(key))
            throw InputError(u"%1: “%2” 不是图表显示的名称（应为 %3 之一）"_s.arg(table, key, keys.join(u'、')));
        if (seen.contains(key))
            throw InputError(u"%1: “%2” 出现了两次"_s.arg(table, key));
        seen.insert(key);
        const QString page = row.value(1);
        // Counted on the whole HTML, whose fixed markup is ASCII and adds no Chinese characters. A
        // count of 799 is refused and 800 passes.
        const int han = HanCount(page);
        if (han < kMinimumHan)
            throw InputError(
                u"%1: “%2” 的页面只有 %3 个汉字，至少应有 %4 个"_s.arg(table, key).arg(han).arg(kMinimumHan));
        // Looks for the heading exactly as ParseSignPages writes it, so a change to the h3 markup
        // there must be made here too. The order of sections is not compared, and additional ones
        // are accepted.
        for (const QString &section : SignPageSections())
            if (!page.contains(u"<h3>"_s + section + u"</h3>"_s))
                throw InputError(u"%1: “%2” 的页面缺少“%3”一节"_s.arg(table, key, section));
    }
    for (const QString &key : keys)
        if (!seen.contains(key))
            throw InputError(u"%1: 缺少“%2”"_s.arg(table, key));
}

} // namespace

const QStringList &SignPageSections()
{
    static const QStringList sections{u"性格"_s, u"长处"_s, u"需要留意"_s, u"起名宜用"_s, u"起名慎用"_s};
    return sections;
}

QList<QStringList> ParseSignPages(const QString &text, const QString &fileName)
{
    static const QRegularExpression pageLine(u"^【([^】]+)】(.*)$"_s);
    QList<Page> pages;
    QString section;
    QStringList paragraphs;
    int sectionLine = 0;
    // Moves the open section to the last page as HTML and resets the state for the next; with no
    // section open it does nothing. A section without paragraphs is reported at the line of its
    // title, not where the lack was noticed.
    const auto closeSection = [&] {
        if (section.isEmpty())
            return;
        if (paragraphs.isEmpty())
            throw InputError(u"%1:%2: “%3”一节没有正文"_s.arg(fileName).arg(sectionLine).arg(section));
        QString html = u"<h3>"_s + section.toHtmlEscaped() + u"</h3>"_s;
        for (const QString &p : std::as_const(paragraphs))
            html += u"<p>"_s + p.toHtmlEscaped() + u"</p>"_s;
        pages.last().sections << html;
        section.clear();
        paragraphs.clear();
    };

    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (const QRegularExpressionMatch m = pageLine.match(line); m.hasMatch()) {
            // Has to run before the append below: it writes to pages.last(), which would otherwise
            // already be the new page.
            closeSection();
            const QString key = m.captured(1).trimmed();
            const QString heading = m.captured(2).trimmed();
            // “【鼠】” alone gets the heading 鼠, while “【鼠】子鼠” keeps 鼠 as key and shows 子鼠.
            pages.append({key, heading.isEmpty() ? key : heading, {}, lineNo});
        } else if (line.startsWith(u"=="_s)) {
            if (pages.isEmpty())
                throw InputError(u"%1:%2: 小节出现在第一个【】之前"_s.arg(fileName).arg(lineNo));
            closeSection();
            section = line.mid(2).trimmed();
            sectionLine = lineNo;
            if (section.isEmpty())
                throw InputError(u"%1:%2: 小节没有标题"_s.arg(fileName).arg(lineNo));
        } else {
            // closeSection cleared the title at the page line, so text between a page line and its
            // first “==” is refused here as well.
            if (section.isEmpty())
                throw InputError(u"%1:%2: 正文不在任何小节之内"_s.arg(fileName).arg(lineNo));
            paragraphs << line;
        }
    }
    // No later line closes the last section; without this call its text would be missing from the
    // page.
    closeSection();

    QList<QStringList> rows;
    for (const Page &p : std::as_const(pages)) {
        if (p.sections.isEmpty())
            throw InputError(u"%1:%2: “%3”没有任何小节"_s.arg(fileName).arg(p.line).arg(p.key));
        // Sections are joined in source order, and the row is the key followed by the complete
        // document.
        rows.append({p.key, kPageHead + u"<h2>"_s + p.heading.toHtmlEscaped() + u"</h2>"_s +
                                p.sections.join(QString()) + kPageTail});
    }
    return rows;
}

void AddSignPages(const Inputs &inputs, TableRows &tables)
{
    const QDir curated(QDir(inputs.dataDir).filePath(u"curated"_s));
    // The table name doubles as the file name, and the assignment replaces whatever rows the table
    // held.
    for (const QString &table : {u"生肖分析"_s, u"星座分析"_s}) {
        const QString path = curated.filePath(table + u".txt"_s);
        tables[table] = ParseSignPages(readSource(path), path);
    }
}

void ValidateSignPages(const TableRows &tables)
{
    // Expects both tables to be filled already; the keys come from the calendar code, so a renamed
    // animal or sign there makes the old source key fail.
    validatePages(tables, u"生肖分析"_s, zodiacKeys());
    validatePages(tables, u"星座分析"_s, starSignKeys());
}

} // namespace qelvora::makedata
