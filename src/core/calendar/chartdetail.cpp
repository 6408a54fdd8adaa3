#include "core/calendar/chartdetail.h"

#include "core/calendar/bazichart.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

using namespace CnCalendar;

int Mod(int a, int n)
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

// Minutes of the clock from day count 0; the span of a luck start is their
// difference.
long long AbsoluteMinute(const CivilMoment &t)
{
    return static_cast<long long>(DayNumber(t.year, t.month, t.day)) * 1440 + t.hour * 60 + t.minute;
}

// Solar term n of year y (numbered as SolarTermDay numbers them) as a civil
// moment, its seconds dropped: the minute in which it falls.
CivilMoment TermMoment(int y, int n)
{
    const double dayOfYear = SolarTermMoment(y, n);
    const long long seconds = std::llround((dayOfYear - 1) * 86400);
    long long minute = seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
    CivilMoment t{y, 1, 1, 0, 0};
    while (minute < 0) {
        t.year = t.year == 1 ? -1 : t.year - 1;
        minute += (IsCalendarLeapYear(t.year) ? 366 : 365) * 1440LL;
    }
    while (minute >= DaysInMonth(t.year, t.month) * 1440LL) {
        minute -= DaysInMonth(t.year, t.month) * 1440LL;
        if (++t.month > 12) {
            t.month = 1;
            t.year = t.year == -1 ? 1 : t.year + 1;
        }
    }
    t.day = static_cast<int>(minute / 1440) + 1;
    t.hour = static_cast<int>(minute % 1440) / 60;
    t.minute = static_cast<int>(minute % 60);
    return t;
}

// The span added to a civil moment as a calendar does: years and months keep
// the day of the month where it exists (29 February and 31st fall back to the
// month's last day), then days and hours count on.
CivilMoment AddSpan(CivilMoment t, int years, int months, int days, int hours)
{
    t.year += years;
    t.day = std::min(t.day, DaysInMonth(t.year, t.month));
    const int total = t.month - 1 + months;
    t.year += total / 12;
    t.month = total % 12 + 1;
    t.day = std::min(t.day, DaysInMonth(t.year, t.month));
    for (int i = 0; i < days; ++i)
        NextDay(t.year, t.month, t.day);
    t.hour += hours;
    while (t.hour >= 24) {
        t.hour -= 24;
        NextDay(t.year, t.month, t.day);
    }
    return t;
}

} // namespace

CivilMoment ShiftedMoment(CivilMoment t, int minutes)
{
    int total = t.hour * 60 + t.minute + minutes;
    while (total >= 1440) {
        total -= 1440;
        NextDay(t.year, t.month, t.day);
    }
    while (total < 0) {
        total += 1440;
        if (--t.day < 1) {
            if (--t.month < 1) {
                t.month = 12;
                t.year = t.year == 1 ? -1 : t.year - 1;
            }
            t.day = DaysInMonth(t.year, t.month);
        }
    }
    t.hour = total / 60;
    t.minute = total % 60;
    return t;
}

CivilMoment TrueSolarTime(const CivilMoment &beijing, double longitude)
{
    const double offset =
        TrueSolarOffsetMinutes(beijing.year, beijing.month, beijing.day, beijing.hour, beijing.minute, longitude);
    // The clock of birth counts whole minutes, so the minute the true solar
    // moment falls in is its own.
    return ShiftedMoment(beijing, static_cast<int>(std::floor(offset)));
}

QString TrueSolarTimeText(const CivilMoment &beijing, const CivilMoment &solar)
{
    const auto clock = [](const CivilMoment &t) {
        return u"%1:%2"_s.arg(t.hour, 2, 10, QChar(u'0')).arg(t.minute, 2, 10, QChar(u'0'));
    };
    return u"北京时间 %1，真太阳时 %2"_s.arg(clock(beijing), clock(solar));
}

int TenGod(int dayStem, int stem)
{
    if (dayStem < 0 || dayStem > 9 || stem < 0 || stem > 9)
        return -1;
    // Stems pair off by element in the order of 相生: 甲乙 木, 丙丁 火, 戊己 土,
    // 庚辛 金, 壬癸 水. One step on is what the day stem produces, two what it
    // controls, three what controls it, four what produces it.
    const int relation = Mod(stem / 2 - dayStem / 2, 5);
    return relation * 2 + (stem % 2 == dayStem % 2 ? 0 : 1);
}

QString TenGodName(int god)
{
    static const std::array<QString, 10> names{u"比肩"_s, u"劫财"_s, u"食神"_s, u"伤官"_s, u"偏财"_s,
                                               u"正财"_s, u"七杀"_s, u"正官"_s, u"偏印"_s, u"正印"_s};
    return god >= 0 && god < 10 ? names[god] : QString();
}

QVarLengthArray<int, 3> HiddenStems(int branch)
{
    // Stem indices 甲 0 … 癸 9, for 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥.
    static constexpr std::array<std::array<int, 3>, 12> kHidden{{
        {9, -1, -1},
        {5, 9, 7},
        {0, 2, 4},
        {1, -1, -1},
        {4, 1, 9},
        {2, 6, 4},
        {3, 5, -1},
        {5, 3, 1},
        {6, 8, 4},
        {7, -1, -1},
        {4, 7, 3},
        {8, 0, -1},
    }};
    QVarLengthArray<int, 3> stems;
    if (branch < 0 || branch > 11)
        return stems;
    for (int s : kHidden[branch]) {
        if (s >= 0)
            stems.append(s);
    }
    return stems;
}

// The 节 around a moment: the month's own (n = 2 × month + 1 in the numbering
// of SolarTermDay, 立春 of the solar year being 3) and the next month's, which
// for the 丑 month is the next year's 立春.
CivilMoment LastJie(const CivilMoment &t)
{
    const SolarMonth exact = TermMonthAt(t.year, t.month, t.day, t.hour, t.minute, TermRule::Exact);
    return TermMoment(exact.year, 2 * exact.month + 1);
}

CivilMoment NextJie(const CivilMoment &t)
{
    const SolarMonth exact = TermMonthAt(t.year, t.month, t.day, t.hour, t.minute, TermRule::Exact);
    if (exact.month == 12)
        return TermMoment(exact.year == -1 ? 1 : exact.year + 1, 3);
    return TermMoment(exact.year, 2 * exact.month + 3);
}

int ChartDetail::luckIndexInYear(int year) const
{
    int index = -1;
    for (int i = 0; i < int(luck.size()) && luck[i].year <= year; ++i)
        index = i;
    return index;
}

ChartDetail ComputeChartDetail(const CivilMoment &birth, Sex sex, TermRule rule)
{
    const auto [y, m, d, h, minute] = birth;
    ChartDetail c;
    c.birth = birth;

    const SolarMonth shown = TermMonthAt(y, m, d, h, minute, rule);
    c.pillars = {GanZhiOfYear(shown.year), MonthGanZhiOf(shown), DayGanZhi(y, m, d, h), HourGanZhi(y, m, d, h)};
    const int dayStem = c.pillars[DayPillar] % 10;
    for (int i = 0; i < 4; ++i) {
        c.stemGods[i] = i == DayPillar ? -1 : TenGod(dayStem, c.pillars[i] % 10);
        c.hiddenStems[i] = HiddenStems(c.pillars[i] % 12);
        for (int s : c.hiddenStems[i])
            c.hiddenGods[i].append(TenGod(dayStem, s));
    }

    // 阳男阴女 forward, 阴男阳女 backward; 甲丙戊庚壬 have even indices.
    const bool yangYear = c.pillars[YearPillar] % 2 == 0;
    LuckStart &s = c.start;
    s.forward = yangYear == (sex != Sex::Girl);
    // Only the 节 the span counts to is computed: each costs a few solutions
    // of the Sun's position.
    s.term = s.forward ? NextJie(birth) : LastJie(birth);
    s.minutes =
        s.forward ? AbsoluteMinute(s.term) - AbsoluteMinute(birth) : AbsoluteMinute(birth) - AbsoluteMinute(s.term);
    long long rest = std::max(0LL, s.minutes);
    s.years = static_cast<int>(rest / 4320);
    rest %= 4320;
    s.months = static_cast<int>(rest / 360);
    rest %= 360;
    s.days = static_cast<int>(rest / 12);
    s.hours = static_cast<int>(rest % 12) * 2;
    s.moment = AddSpan(birth, s.years, s.months, s.days, s.hours);

    for (int i = 0; i < 10; ++i) {
        LuckPillar &p = c.luck[i];
        p.pillar = Mod(c.pillars[MonthPillar] + (s.forward ? i + 1 : -(i + 1)), 60);
        p.year = s.moment.year + 10 * i;
        p.age = p.year - birth.year + 1;
    }
    return c;
}

GanZhi YearPillarOf(int y)
{
    return GanZhiOfYear(y);
}

QString LuckSpanText(const LuckStart &start)
{
    return u"%1年%2个月%3天"_s.arg(start.years).arg(start.months).arg(start.days);
}

} // namespace qelvora
