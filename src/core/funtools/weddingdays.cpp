#include "core/funtools/weddingdays.h"

#include "core/calendar/cncalendar.h"
#include "core/calendar/solarterms.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qelvora::WeddingDays {

namespace CC = CnCalendar;

namespace {

constexpr std::array<const char16_t *, 12> kAnimals{u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇",
                                                    u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};
constexpr std::array<const char16_t *, 7> kWeekdays{u"星期日", u"星期一", u"星期二", u"星期三",
                                                    u"星期四", u"星期五", u"星期六"};

// The branch of the solar month that holds the end of the day: a day on which
// a 节 falls already belongs to the new month, as the almanacs print it.
int monthBranchOf(int y, int m, int d)
{
    int ny = y, nm = m, nd = d;
    CC::NextDay(ny, nm, nd);
    const CC::SolarMonth sm = CC::TermMonthAt(ny, nm, nd, 0, 0, CC::TermRule::Exact);
    return (sm.month + 1) % 12; // month 1 is 寅
}

// The day of year (1 for 1 January) on which each 节 of year y falls, 小寒
// first and 大雪 last: the first days of the months 丑 … 子 that open in y.
std::array<int, 12> monthOpenings(int y)
{
    std::array<int, 12> days{};
    for (size_t k = 0; k < days.size(); ++k)
        days[k] = static_cast<int>(std::floor(CC::SolarTermMoment(y, 2 * static_cast<int>(k) + 1)));
    return days;
}

int monthBranchOn(const std::array<int, 12> &openings, int dayOfYear)
{
    int branch = 0; // before 小寒 the 子 month of 大雪 last December
    for (size_t k = 0; k < openings.size(); ++k)
        if (dayOfYear >= openings[k])
            branch = static_cast<int>(k + 1) % 12;
    return branch;
}

Day factsOf(int y, int m, int d, int monthBranch)
{
    Day day;
    day.year = y;
    day.month = m;
    day.day = d;
    day.dayGanZhi = CC::DayGanZhi(y, m, d, 12);
    day.monthBranch = monthBranch;
    day.weekday = CC::WeekdayOf(y, m, d);
    if (const auto lunar = CC::LunarDate(y, m, d)) {
        day.lunarMonth = lunar->month;
        day.leapMonth = lunar->leap;
        day.lunarDay = lunar->day;
        // Day 30 of the month comes 30 - n days after day n, or never.
        const QDate later = QDate(y, m, d).addDays(30 - lunar->day);
        const auto end = CC::LunarDate(later.year(), later.month(), later.day());
        day.longMonth = end && end->day == 30;
    }
    return day;
}

} // namespace

bool WeddingRule::allows(int monthBranch, int dayGanZhi) const
{
    if (monthBranch < 0 || monthBranch > 11 || dayGanZhi < 0 || dayGanZhi > 59)
        return false;
    return m_days[static_cast<size_t>(monthBranch)].test(static_cast<size_t>(dayGanZhi));
}

void WeddingRule::allow(int monthBranch, int dayGanZhi)
{
    if (monthBranch >= 0 && monthBranch <= 11 && dayGanZhi >= 0 && dayGanZhi <= 59)
        m_days[static_cast<size_t>(monthBranch)].set(static_cast<size_t>(dayGanZhi));
}

int WeddingRule::count() const
{
    int n = 0;
    for (const auto &days : m_days)
        n += static_cast<int>(days.count());
    return n;
}

WeddingRule ReadWeddingRule(const QList<QStringList> &rows, QStringList &problems)
{
    WeddingRule rule;
    for (const QStringList &row : rows) {
        const QString month = row.value(0), pillar = row.value(1);
        const int branch = month.size() == 1 ? CC::BranchIndex(month[0]) : -1;
        const int day =
            pillar.size() == 2 ? CC::CombineGanZhi(CC::StemIndex(pillar[0]), CC::BranchIndex(pillar[1])) : -1;
        if (branch < 0 || day < 0 || row.size() != 2) {
            problems << u"嫁娶宜日: 月建“%1”或日干支“%2”不对"_s.arg(month, pillar);
            continue;
        }
        if (rule.allows(branch, day))
            problems << u"嫁娶宜日: %1月 %2 重复"_s.arg(month, pillar);
        if (day % 12 == (branch + 6) % 12)
            problems << u"嫁娶宜日: %1 是 %2 月的月破日"_s.arg(pillar, month);
        rule.allow(branch, day);
    }
    return rule;
}

QStringList MonthsWithoutDays(const WeddingRule &rule)
{
    QStringList problems;
    for (int b = 0; b < 12; ++b) {
        bool any = false;
        for (int g = 0; g < 60 && !any; ++g)
            any = rule.allows(b, g);
        if (!any)
            problems << u"嫁娶宜日: %1 月没有宜嫁娶的日子"_s.arg(CC::BranchName(b));
    }
    return problems;
}

Day DayFacts(int y, int m, int d)
{
    return factsOf(y, m, d, monthBranchOf(y, m, d));
}

bool IsWeddingDay(const WeddingRule &rule, const Day &day)
{
    return rule.allows(day.monthBranch, day.dayGanZhi);
}

QList<Day> WeddingDaysOf(const WeddingRule &rule, int y)
{
    QList<Day> days;
    if (y < kFirstYear || y > kLastYear || rule.isEmpty())
        return days;
    const std::array<int, 12> openings = monthOpenings(y);
    int dayOfYear = 1;
    for (QDate date(y, 1, 1); date.year() == y; date = date.addDays(1), ++dayOfYear) {
        const int pillar = CC::DayGanZhi(y, date.month(), date.day(), 12);
        const int branch = monthBranchOn(openings, dayOfYear);
        // Only a day the rule allows needs its lunar date.
        if (rule.allows(branch, pillar))
            days.append(factsOf(y, date.month(), date.day(), branch));
    }
    return days;
}

QString ClashText(int dayGanZhi)
{
    if (dayGanZhi < 0 || dayGanZhi > 59)
        return {};
    const int stem = dayGanZhi % 10;
    const int branch = dayGanZhi % 12;
    const int opposite = (branch + 6) % 12;
    // The stem five places on is the one the day stem controls (甲 wood on
    // 戊 earth, 己 earth on 癸 water); with the opposite branch it makes the
    // pillar that 天克地冲 the day.
    const int pillar = CC::CombineGanZhi((stem + 4) % 10, opposite);
    // 申子辰 煞南, 寅午戌 煞北, 亥卯未 煞西, 巳酉丑 煞东.
    static constexpr std::array<const char16_t *, 4> kSha{u"南", u"东", u"北", u"西"};
    const QString sha = QString::fromUtf16(kSha[static_cast<size_t>(branch % 4)]);
    return u"冲"_s + QString::fromUtf16(kAnimals[static_cast<size_t>(opposite)]) + u'(' + CC::GanZhiName(pillar) +
           u")煞"_s + sha;
}

QString DayLine(const Day &day)
{
    const QString date = u"%1年%2月%3日"_s.arg(day.year).arg(day.month).arg(day.day);
    const QString lunar = u"农历%1%2月(%3)%4日 "_s.arg(day.leapMonth ? u"闰"_s : QString())
                              .arg(day.lunarMonth, 2, 10, QLatin1Char('0'))
                              .arg(day.longMonth ? u"大"_s : u"小"_s)
                              .arg(day.lunarDay, 2, 10, QLatin1Char('0'));
    return date + u'\t' + lunar + u'\t' + QString::fromUtf16(kWeekdays[static_cast<size_t>(day.weekday)]) + u'\t' +
           ClashText(day.dayGanZhi);
}

QString WeddingDayList(const WeddingRule &rule, int y)
{
    QStringList lines{u"%1年结婚黄道吉日表"_s.arg(y)};
    for (const Day &day : WeddingDaysOf(rule, y))
        lines << DayLine(day);
    return lines.join(u'\n');
}

QString ZodiacYearTable()
{
    QStringList animals, branches;
    for (int i = 0; i < 12; ++i) {
        animals << QString::fromUtf16(kAnimals[static_cast<size_t>(i)]);
        branches << CC::BranchName(i);
    }
    QStringList lines{animals.join(u"\t"_s), branches.join(u"\t"_s)};
    // 1900 is a 庚子 year, so each line starts with a year of the rat.
    for (int first = 1900; first <= 2092; first += 12) {
        QStringList years;
        for (int y = first; y < first + 12; ++y)
            years << QString::number(y);
        lines << years.join(u"\t"_s);
    }
    return lines.join(u'\n');
}

} // namespace qelvora::WeddingDays
