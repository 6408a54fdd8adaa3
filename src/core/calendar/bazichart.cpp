#include "core/calendar/bazichart.h"

#include "core/calendar/cncalendar.h"
#include "core/numerology/chartable.h"
#include "core/store/datastore.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

const std::array<QString, 12> &MonthNumerals()
{
    static const std::array<QString, 12> numerals{u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s,   u"六"_s,
                                                  u"七"_s, u"八"_s, u"九"_s, u"十"_s, u"十一"_s, u"十二"_s};
    return numerals;
}

const std::array<QString, 7> &WeekdayNames()
{
    static const std::array<QString, 7> names{u"星期天"_s, u"星期一"_s, u"星期二"_s, u"星期三"_s,
                                              u"星期四"_s, u"星期五"_s, u"星期六"_s};
    return names;
}

} // namespace

QString BaziChart::missingLine(ChartPage page) const
{
    if (!missing.isEmpty())
        return u"五行缺 "_s + missing;
    return page == ChartPage::Main ? u"五行不缺"_s : QString();
}

int PillarCharElement(QChar c)
{
    // 金 木 水 火 土, each with its stems and branches.
    static const std::array<QString, 5> members{u"庚辛申酉"_s, u"甲乙寅卯"_s, u"壬癸子亥"_s, u"丙丁巳午"_s,
                                                u"戊己丑辰未戌"_s};
    for (int i = 0; i < 5; ++i) {
        if (members[i].contains(c))
            return i;
    }
    return -1;
}

QString ZodiacAnimal(QChar branch)
{
    static const std::array<QString, 12> animals{u"鼠"_s, u"牛"_s, u"虎"_s, u"兔"_s, u"龙"_s, u"蛇"_s,
                                                 u"马"_s, u"羊"_s, u"猴"_s, u"鸡"_s, u"狗"_s, u"猪"_s};
    const int i = CnCalendar::BranchIndex(branch);
    return i >= 0 ? animals[i] : QString();
}

BaziChart ComputeBaziChart(int y, int m, int d, int h)
{
    return ComputeBaziChart(y, m, d, h, 0, CnCalendar::TermRule::Formula);
}

BaziChart ComputeBaziChart(int y, int m, int d, int h, int minute, CnCalendar::TermRule rule)
{
    using namespace CnCalendar;
    CheckDate(y, m, d);

    const SolarMonth solarMonth = TermMonthAt(y, m, d, h, minute, rule);
    BaziChart chart;
    chart.pillars = {GanZhiName(GanZhiOfYear(solarMonth.year)), GanZhiName(MonthGanZhiOf(solarMonth)),
                     GanZhiName(DayGanZhi(y, m, d, h)), GanZhiName(HourGanZhi(y, m, d, h))};
    QString allElements;
    for (int i = 0; i < 4; ++i) {
        for (QChar c : chart.pillars[i])
            chart.elements[i] += ElementNames().value(PillarCharElement(c));
        allElements += chart.elements[i];
    }
    for (const QString &e : ElementNames()) {
        if (!allElements.contains(e))
            chart.missing += e + u"  "_s;
    }

    // From 23:00 the chart already counts the next day's 子 hour, so the
    // lunar birthday is that of the next day too.
    int ly = y, lm = m, ld = d;
    if (h == 23)
        NextDay(ly, lm, ld);
    if (const auto lunar = LunarDate(ly, lm, ld)) {
        // The lunar date names its own lunar year, which turns at 春节: the
        // days between 立春 and 春节 (or 春节 and 立春) have a year pillar of
        // one year and a lunar date of the other.
        chart.lunarBirthday = GanZhiName(GanZhiOfYear(lunar->year)) + (lunar->leap ? u"年 闰"_s : u"年"_s) +
                              MonthNumerals()[lunar->month - 1] + u"月"_s + LunarDayName(lunar->day) + u"日"_s +
                              chart.pillars[HourPillar].mid(1, 1) + u"时"_s;
    }

    chart.weekday = WeekdayNames()[WeekdayOf(y, m, d)];
    chart.zodiac = ZodiacAnimal(chart.pillars[YearPillar].at(1));
    chart.starSign = StarSignName(StarSign(m, d));
    return chart;
}

BaziChart ComputeBaziChart(const DataStore &store, int y, int m, int d, int h)
{
    BaziChart chart = ComputeBaziChart(y, m, d, h);
    LookUpNaYin(store, chart);
    return chart;
}

BaziChart ComputeBaziChart(const DataStore &store, int y, int m, int d, int h, int minute, CnCalendar::TermRule rule)
{
    BaziChart chart = ComputeBaziChart(y, m, d, h, minute, rule);
    LookUpNaYin(store, chart);
    return chart;
}

CnCalendar::TermRule ConfiguredTermRule()
{
    const QSettings settings(u"Qelvora"_s, u"Qelvora"_s);
    return settings.value(u"calendar/exactSolarTerms"_s, true).toBool() ? CnCalendar::TermRule::Exact
                                                                        : CnCalendar::TermRule::Formula;
}

QString NaYinOf(const DataStore &store, const QString &pillar)
{
    const Rows rows = store.RunQuery(u"SELECT nayin FROM \"纳音\" WHERE jiazi = ? ORDER BY rowid LIMIT 1"_s, {pillar});
    return FirstValue(rows, u"nayin"_s);
}

void LookUpNaYin(const DataStore &store, BaziChart &chart)
{
    for (int i = 0; i < 4; ++i)
        chart.nayin[i] = NaYinOf(store, chart.pillars[i]);
}

} // namespace qelvora
