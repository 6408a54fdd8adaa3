/*
 * Builds the HTML page of a four-pillars chart and shows it in a frameless view. showChart passes
 * its arguments to FullChartHtml, a free function that touches no widget, and sets the string it
 * returns as the page. FullChartHtml appends to one string from top to bottom: pillar table, luck
 * start, luck table, current year. Coloured and Cell make the fragments it puts in.
 */
#include "gui/calendar/fullchartview.h"

#include "core/calendar/bazichart.h"
#include "core/calendar/cncalendar.h"

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// A stem or branch in the colour of its element: 金 金黄, 木 绿, 水 蓝, 火 红, 土 棕.
QString Coloured(const QString &character)
{
    static const std::array<const char16_t *, 5> colours{u"#b8860b", u"#228b22", u"#1e5fbf", u"#c8102e", u"#8b5a2b"};
    // An empty string has no first character to look up, so it takes the same -1 path as a
    // character without an element: plain text, no colour.
    const int e = character.isEmpty() ? -1 : PillarCharElement(character.at(0));
    if (e < 0)
        return character.toHtmlEscaped();
    return u"<span style=\"color:%1\">%2</span>"_s.arg(QString::fromUtf16(colours[e]), character.toHtmlEscaped());
}

QString Cell(const QString &content, const QString &style = {})
{
    // The content goes in as markup, so whoever calls this escapes plain text first, as the 纳音 row
    // does.
    return u"<td align=\"center\"%1>%2</td>"_s.arg(style.isEmpty() ? QString() : u" style=\"%1\""_s.arg(style),
                                                   content);
}

} // namespace

FullChartView::FullChartView(QWidget *parent) : HtmlView(parent)
{
    setObjectName(u"FullChart"_s);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void FullChartView::showChart(const ChartDetail &chart, const std::array<QString, 4> &nayin, Sex sex, int currentYear)
{
    setPage(FullChartHtml(chart, nayin, sex, currentYear));
}

QString FullChartHtml(const ChartDetail &chart, const std::array<QString, 4> &nayin, Sex sex, int currentYear)
{
    using namespace CnCalendar;
    const QString head = u"style=\"background:#f3ead8; color:#5a3a1a\""_s;
    QString html = u"<html><body style=\"font-size:12px\">"_s;
    html += u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" width=\"100%\" style=\"border-color:#c8b89a\">"_s;
    html += u"<tr><th %1>%2</th><th %1>年柱</th><th %1>月柱</th><th %1>日柱</th><th %1>时柱</th></tr>"_s.arg(
        head, sex == Sex::Girl ? u"坤造"_s : u"乾造"_s);

    // Appends one table row: the caption, then cell(0) to cell(3) for 年, 月, 日, 时. The lambda
    // writes straight into html, so rows appear in the order of the calls.
    const auto row = [&](const QString &caption, auto &&cell) {
        html += u"<tr><td align=\"center\" %1>%2</td>"_s.arg(head, caption);
        for (int i = 0; i < 4; ++i)
            html += cell(i);
        html += u"</tr>"_s;
    };
    // A pillar number carries both characters: the remainder by 10 picks the stem, the remainder
    // by 12 the branch. Pillar 25 gives stem 5 and branch 1.
    row(u"天干"_s, [&](int i) { return Cell(Coloured(StemName(chart.pillars[i] % 10)), u"font-size:17px"_s); });
    // A negative index stands for the day master itself, which has no ten-god name to look up.
    row(u"十神"_s, [&](int i) { return Cell(chart.stemGods[i] < 0 ? u"日主"_s : TenGodName(chart.stemGods[i])); });
    row(u"地支"_s, [&](int i) { return Cell(Coloured(BranchName(chart.pillars[i] % 12)), u"font-size:17px"_s); });
    row(u"藏干"_s, [&](int i) {
        QStringList lines;
        // hiddenGods is read at the same k as hiddenStems, so its list must be at least as long.
        for (int k = 0; k < chart.hiddenStems[i].size(); ++k)
            lines << Coloured(StemName(chart.hiddenStems[i][k])) + u" "_s + TenGodName(chart.hiddenGods[i][k]);
        return Cell(lines.join(u"<br>"_s));
    });
    row(u"纳音"_s, [&](int i) { return Cell(nayin[i].toHtmlEscaped()); });
    html += u"</table>"_s;

    const LuckStart &s = chart.start;
    const CivilMoment &t = s.moment;
    html += u"<p style=\"margin-top:3px; margin-bottom:3px\">起运：出生后%1起运，%2年%3月%4日交运（%5）</p>"_s
                .arg(LuckSpanText(s))
                .arg(t.year)
                .arg(t.month)
                .arg(t.day)
                .arg(s.forward ? u"顺排"_s : u"逆排"_s);

    const int current = chart.luckIndexInYear(currentYear);
    html += u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" width=\"100%\" style=\"border-color:#c8b89a\">"_s;
    // Two rows of five: half 0 shows luck pillars 0 to 4, half 1 shows 5 to 9.
    for (int half = 0; half < 2; ++half) {
        html += u"<tr><td align=\"center\" %1>大运</td>"_s.arg(head);
        for (int i = half * 5; i < half * 5 + 5; ++i) {
            const LuckPillar &p = chart.luck[i];
            const QString name = GanZhiName(p.pillar);
            const QString content =
                u"%1%2<br>%3岁<br>%4"_s.arg(Coloured(name.left(1)), Coloured(name.mid(1))).arg(p.age).arg(p.year);
            // Before the first luck pillar current is negative, matches no i, and no cell is
            // highlighted.
            html += Cell(content, i == current ? u"background:#fbe3c4"_s : QString());
        }
        html += u"</tr>"_s;
    }
    html += u"</table>"_s;

    QString luckNow = current >= 0 ? u"，行%1运"_s.arg(GanZhiName(chart.luck[current].pillar)) : u"，未起运"_s;
    // 虚岁 counts the birth year as one: born 1990, the year 2024 gives 35. A year before the birth
    // shows no age.
    const QString age =
        currentYear >= chart.birth.year ? u"（虚岁%1）"_s.arg(currentYear - chart.birth.year + 1) : QString();
    html += u"<p style=\"margin-top:3px\">流年：%1年 %2%3%4</p>"_s.arg(currentYear)
                .arg(GanZhiName(YearPillarOf(currentYear)), age, luckNow);
    html += u"</body></html>"_s;
    return html;
}

} // namespace qelvora
