#include "core/calendar/cncalendar.h"

#include <array>
#include <climits>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace qelvora::CnCalendar {

namespace {

constexpr int kFirstYear = -849;
constexpr int kLastYear = 2100;
constexpr int kYearSlots = kLastYear - kFirstYear + 1;

// A remainder raised into 0..n-1 (C++ keeps the sign of the dividend).
int Mod(int a, int n)
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

// Year numbers skip 0: the year before 1 is -1. The ends of int stay put.
int PreviousYear(int y)
{
    if (y == INT_MIN)
        return y;
    return y == 1 ? -1 : y - 1;
}

int NextYear(int y)
{
    if (y == INT_MAX)
        return y;
    return y == -1 ? 1 : y + 1;
}

// The day counts stay far inside int for these arguments.
constexpr int kCountLimit = 1'000'000;

bool InCountDomain(int y, int m, int d)
{
    return y >= -kCountLimit && y <= kCountLimit && m >= 1 && m <= 12 && d >= -kCountLimit && d <= kCountLimit;
}

constexpr std::array<int, 12> kDaysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> kDaysBeforeMonthLeap{0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

const std::array<QString, 10> &Stems()
{
    static const std::array<QString, 10> stems{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s,
                                               u"己"_s, u"庚"_s, u"辛"_s, u"壬"_s, u"癸"_s};
    return stems;
}

const std::array<QString, 12> &Branches()
{
    static const std::array<QString, 12> branches{u"子"_s, u"丑"_s, u"寅"_s, u"卯"_s, u"辰"_s, u"巳"_s,
                                                  u"午"_s, u"未"_s, u"申"_s, u"酉"_s, u"戌"_s, u"亥"_s};
    return branches;
}

const std::array<QString, 60> &GanZhiNames()
{
    static const std::array<QString, 60> names = [] {
        std::array<QString, 60> n;
        for (int i = 0; i < 60; ++i)
            n[i] = Stems()[i % 10] + Branches()[i % 12];
        return n;
    }();
    return names;
}

// --- New moons ------------------------------------------------------------

double FracPart(double x)
{
    return x > 0 ? x - std::trunc(x) : x + std::trunc(x);
}

double MeanAngle(double a, double b, double c, double k1, double t, double k)
{
    return 2 * std::numbers::pi * FracPart(k1 * k) + c - b * t * t - a * t * t * t;
}

double FloatMod(double a, double x)
{
    return a * FracPart(x / a);
}

// The first lunation of the series used for dates of year y.
int FirstLunation(int y)
{
    return static_cast<int>(std::floor((y - 1900) * 12.3685));
}

// The new-moon series of the dates of one civil year: lunation FirstLunation(y)
// + w falls on day count newMoon(w), in Beijing time.
class MoonSeries {
public:
    explicit MoonSeries(int y)
    {
        constexpr double rho = 57.29577951308232;
        const double t = (y - 1899.5) / 100;
        m_k = FirstLunation(y);
        const double k = m_k;
        const double f = MeanAngle(1.55e-7, 0.0002172, 0.75933, 0, t, k);
        m_q = f + 0.53058868 * k - 0.000837 * t + 8.0 / 24 + 0.5;
        m_p = 0.1734 - 0.000393 * t;
        m_base = 29.0 * k + 693595;
        m_s = MeanAngle(3.47e-6 / rho, 3.33e-5 / rho, 359.2242 / rho, 0.08084821133, t, k);
        m_l = MeanAngle(-1.236e-5 / rho, -0.0107306 / rho, 306.0253 / rho, 0.07171366128, t, k);
        m_g = MeanAngle(2.39e-6 / rho, 0.0016528 / rho, 21.2964 / rho, 0.08519585128, t, k);
    }

    int firstLunation() const { return m_k; }

    int newMoon(int w) const
    {
        const double b = m_s + 0.507984293 * w;
        const double d = m_l + 6.73377553 * w;
        const double h = m_g + 6.818486628 * w;
        const double x = m_p * std::sin(b) + (1.53058868 * w + m_q) - 0.4068 * std::sin(d) + 0.0021 * std::sin(2 * b) +
                         0.0161 * std::sin(2 * d) + 0.0104 * std::sin(2 * h) - 0.0074 * std::sin(b - d) -
                         0.0051 * std::sin(b + d);
        return static_cast<int>(std::floor(m_base + 28.0 * w + x));
    }

private:
    int m_k = 0;
    double m_q = 0, m_p = 0, m_base = 0, m_s = 0, m_l = 0, m_g = 0;
};

// Where the series puts a new moon a few minutes from midnight on the wrong
// side of it, the published calendar starts the month a day earlier (+1) or
// later (-1). These are the spans of the month concerned, as month * 100 + day.
struct DayCorrection {
    int year, from, to, delta;
};
constexpr std::array<DayCorrection, 6> kDayCorrections{{
    {1914, 1117, 1216, +1},
    {1916, 203, 303, +1},
    {1920, 1110, 1209, +1},
    {1924, 305, 403, +1},
    {2018, 1107, 1206, -1},
    {2057, 928, 1027, -1},
}};

// --- Leap months ----------------------------------------------------------

// Leap months of the published calendar, 1899 to 2100: year and the month the
// leap month follows. 1899 itself has none.
constexpr std::array<std::array<int, 2>, 74> kPublishedLeapMonths{{
    {1900, 8}, {1903, 5},  {1906, 4}, {1909, 2}, {1911, 6}, {1914, 5}, {1917, 2}, {1919, 7}, {1922, 5}, {1925, 4},
    {1928, 2}, {1930, 6},  {1933, 5}, {1936, 3}, {1938, 7}, {1941, 6}, {1944, 4}, {1947, 2}, {1949, 7}, {1952, 5},
    {1955, 3}, {1957, 8},  {1960, 6}, {1963, 4}, {1966, 3}, {1968, 7}, {1971, 5}, {1974, 4}, {1976, 8}, {1979, 6},
    {1982, 4}, {1984, 10}, {1987, 6}, {1990, 5}, {1993, 3}, {1995, 8}, {1998, 5}, {2001, 4}, {2004, 2}, {2006, 7},
    {2009, 5}, {2012, 4},  {2014, 9}, {2017, 6}, {2020, 4}, {2023, 2}, {2025, 6}, {2028, 5}, {2031, 3}, {2033, 11},
    {2036, 6}, {2039, 5},  {2042, 2}, {2044, 7}, {2047, 5}, {2050, 3}, {2052, 8}, {2055, 6}, {2058, 4}, {2061, 3},
    {2063, 7}, {2066, 5},  {2069, 4}, {2071, 8}, {2074, 6}, {2077, 4}, {2080, 3}, {2082, 7}, {2085, 5}, {2088, 4},
    {2090, 8}, {2093, 6},  {2096, 4}, {2099, 2},
}};
constexpr int kPublishedFrom = 1899;
constexpr int kCountAnchor = 1010; // leap months counted up to and including 1899

// Day count of the new moon of lunation k, taken from the series of the year
// whose run of lunations holds k, as the lunar day of that year's dates sees it.
int NewMoonOfLunation(int k)
{
    int y = static_cast<int>(std::floor(1900 + k / 12.3685));
    if (y == 0)
        y = -1;
    while (FirstLunation(y) > k)
        y = PreviousYear(y);
    while (FirstLunation(NextYear(y)) <= k)
        y = NextYear(y);
    const MoonSeries series(y);
    return series.newMoon(k - series.firstLunation());
}

// The lunation whose new moon falls on or before day count day.
int LunationAtOrBefore(int day)
{
    int k = static_cast<int>(std::floor((day - 693595.5) / 29.530588853));
    while (NewMoonOfLunation(k) > day)
        --k;
    while (NewMoonOfLunation(k + 1) <= day)
        ++k;
    return k;
}

// Day count of the date of solar term n of civil year y.
int TermDate(int y, int n)
{
    return AstroDayNumber(y, 1, 0) + static_cast<int>(std::floor(SolarTermDay(y, n)));
}

struct SuiLeap {
    int year = 0;  // lunar year the leap month belongs to, 0 for none
    int month = 0; // the month it follows
};

// The 岁 from the 冬至 of December of year s to that of the next year: with
// thirteen months, its first month without a principal term is a leap month.
// The months of the 岁 are 11 and 12 of year s, then 1 to 10 of the next.
SuiLeap LeapOfSui(int s)
{
    const int t = NextYear(s);
    const int first = LunationAtOrBefore(TermDate(t, 0));
    const int last = LunationAtOrBefore(TermDate(t, 24));
    if (last - first != 13)
        return {};
    std::array<int, 13> principal{};
    for (int i = 0; i < 13; ++i)
        principal[i] = TermDate(t, 2 * i);
    int start = NewMoonOfLunation(first);
    for (int j = 0; j < 13; ++j) {
        const int end = NewMoonOfLunation(first + j + 1);
        bool hasPrincipal = false;
        for (int p : principal)
            hasPrincipal = hasPrincipal || (p >= start && p < end);
        if (!hasPrincipal) {
            if (j <= 2)
                return {s, 10 + j}; // after month 11 or 12 of year s
            return {t, j - 2};
        }
        start = end;
    }
    return {};
}

int YearSlot(int y)
{
    return y - kFirstYear;
}

struct LeapTables {
    std::array<qint8, kYearSlots> month{};
    std::array<int, kYearSlots> count{};
};

const LeapTables &Leaps()
{
    static const LeapTables tables = [] {
        LeapTables t;
        // Before 1899 the table follows the rule; should two 岁 running
        // into one lunar year both name a leap month, the earlier one stands.
        std::array<bool, kYearSlots> set{};
        for (int s = kFirstYear - 1; s < kPublishedFrom; s = NextYear(s)) {
            const SuiLeap leap = LeapOfSui(s);
            if (leap.year >= kFirstYear && leap.year < kPublishedFrom && !set[YearSlot(leap.year)]) {
                t.month[YearSlot(leap.year)] = static_cast<qint8>(leap.month);
                set[YearSlot(leap.year)] = true;
            }
        }
        for (const auto &[year, month] : kPublishedLeapMonths)
            t.month[YearSlot(year)] = static_cast<qint8>(month);

        t.count[YearSlot(kPublishedFrom)] = kCountAnchor;
        for (int y = NextYear(kPublishedFrom); y <= kLastYear; ++y)
            t.count[YearSlot(y)] = t.count[YearSlot(y - 1)] + (t.month[YearSlot(y)] > 0 ? 1 : 0);
        for (int y = kPublishedFrom; y > kFirstYear; y = PreviousYear(y))
            t.count[YearSlot(PreviousYear(y))] = t.count[YearSlot(y)] - (t.month[YearSlot(y)] > 0 ? 1 : 0);
        return t;
    }();
    return tables;
}

int LunarMonthOfDay(int y, int m, int d, int e)
{
    const int f = LeapMonthCount(y);
    int g =
        static_cast<int>(std::nearbyint((AstroDayNumber(y, m, d) - AstroDayNumber(-849, 1, 21) - e) / 29.530588)) - f;
    // Month numbering of the calendars in force in early times.
    if (y <= 240)
        g += 1;
    if (y <= 237)
        g -= 1;
    if (y < 24)
        g += 1;
    if (y < 9)
        g -= 1;
    if (y <= -255)
        g += 1;
    if (y <= -256)
        g += 2;
    if (y <= -722)
        g += 1;
    const int v = static_cast<int>(std::nearbyint(FloatMod(12, g - 3) + 1));
    if (LeapMonthOfYear(PreviousYear(y)) == v && m == 1 && d < e)
        return -v; // last year's leap month running into January
    const int leap = LeapMonthOfYear(y);
    // g counts this year's leap month already, so a January or February day
    // of last year's 11th or 12th month reads one month low; a first leap
    // month running into February is this year's, and stays leap.
    if (leap == v)
        return ((m == 1 || m == 2) && v >= 10 && leap != 12) ? v + 1 : -v;
    const int u = (leap > v || (m < v && leap > 0)) ? v + 1 : v;
    return static_cast<int>(std::nearbyint(FloatMod(12, u - 1) + 1));
}

} // namespace

// --- Calendar rules -------------------------------------------------------

Calendar CalendarKind(int y, int m, int d)
{
    if (y != 1582)
        return y > 1582 ? Calendar::Gregorian : Calendar::Julian;
    if (m < 10 || (m == 10 && d <= 4))
        return Calendar::Julian;
    if (m == 10 && d <= 14)
        return Calendar::Gap;
    return Calendar::Gregorian;
}

bool IsCalendarLeapYear(int y)
{
    if (CalendarKind(y, 1, 1) == Calendar::Gregorian)
        return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // 1 BC, 5 BC … are leap years (-1, -5 … here).
    return y >= 0 ? y % 4 == 0 : y % 4 == -1;
}

int DaysInMonth(int y, int m)
{
    switch (m) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return IsCalendarLeapYear(y) ? 29 : 28;
    default:
        return 0;
    }
}

bool IsValidDate(int y, int m, int d)
{
    return y != 0 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m) &&
           !(y == 1582 && m == 10 && d >= 5 && d <= 14);
}

QString DateErrorMessage(int y, int m, int d)
{
    return u"您输入的时间不存在，请检查: %1-%2-%3."_s.arg(y).arg(m).arg(d);
}

QString RangeErrorMessage(int y, int m, int d)
{
    return u"您输入的时间超出了%1年至%2年的范围，请检查: %3-%4-%5."_s.arg(kFirstSupportedYear)
        .arg(kLastSupportedYear)
        .arg(y)
        .arg(m)
        .arg(d);
}

bool IsSupportedDate(int y, int m, int d)
{
    return IsValidDate(y, m, d) && y >= kFirstSupportedYear && y <= kLastSupportedYear;
}

void CheckDate(int y, int m, int d)
{
    if (!IsValidDate(y, m, d))
        throw DateError(DateErrorMessage(y, m, d));
    if (!IsSupportedDate(y, m, d))
        throw DateError(RangeErrorMessage(y, m, d));
}

int DayOfYear(int y, int m, int d)
{
    if (!InCountDomain(y, m, d))
        return 0;
    return d + (IsCalendarLeapYear(y) ? kDaysBeforeMonthLeap : kDaysBeforeMonth)[m - 1];
}

int DayNumber(int y, int m, int d)
{
    if (!InCountDomain(y, m, d))
        return 0;
    int base = (y > 0 ? (y - 1) : y) * 365;
    for (int i = 1; i < m; ++i)
        base += DaysInMonth(y, i);
    base += d;
    int leapDays = 0;
    if (y < 0) {
        leapDays = -((3 - y) / 4);
    } else {
        int c = 0;
        if (CalendarKind(y, m, d) == Calendar::Gregorian)
            c = y <= 1700 ? 10 : 11 + (y - 1701) / 100 - (y - 1601) / 400;
        leapDays = (y - 1) / 4 - c;
    }
    return base + leapDays;
}

int AstroDayNumber(int y, int m, int d)
{
    if (!InCountDomain(y, m, d))
        return 0;
    const int e = y - 1;
    switch (CalendarKind(y, m, d)) {
    case Calendar::Gregorian:
        return DayOfYear(y, m, d) + 365 * e + e / 4 - e / 100 + e / 400;
    case Calendar::Julian:
        return DayOfYear(y, m, d) + 365 * e + e / 4 - 2;
    case Calendar::Gap:
        break;
    }
    return 0;
}

int WeekdayOf(int y, int m, int d)
{
    return Mod(DayNumber(y, m, d) - 2, 7);
}

void NextDay(int &y, int &m, int &d)
{
    if (!IsValidDate(y, m, d) || (y == INT_MAX && m == 12 && d == 31))
        return;
    if (y == 1582 && m == 10 && d == 4) {
        d = 15;
        return;
    }
    if (d < DaysInMonth(y, m)) {
        ++d;
        return;
    }
    d = 1;
    if (m < 12) {
        ++m;
        return;
    }
    m = 1;
    y = NextYear(y);
}

// --- Solar terms ----------------------------------------------------------

double SolarTermDay(int y, int n)
{
    const int year = y <= 0 ? y + 1 : y;
    const double yy = year;
    const double mm = yy - 100;
    const double a = yy * (365.2423112 - 6.4e-14 * mm * mm - 3.047e-8 * mm) + 15.218427 * n + 1721050.71301;
    const double b = 0.0003 * yy - 0.372781384 - 0.2617913325 * n;
    const double c = (1.945 * std::sin(b) - 0.01206 * std::sin(2 * b)) * (1.048994 - 2.583e-5 * yy);
    const double d = -0.0018 * std::sin(2.313908653 * yy - 0.439822951 - 3.0443 * n);
    return a + c + d - AstroDayNumber(year, 1, 0) - 1721425;
}

// --- Pillars --------------------------------------------------------------

GanZhi GanZhiOfYear(int y)
{
    // 4 (甲子) and, with no year 0, -57 open a cycle. Reducing first keeps
    // the ends of int from overflowing.
    return Mod(Mod(y, 60) + (y > 0 ? 56 : 57), 60);
}

SolarMonth TermMonth(int y, int m, int d, int h)
{
    const double e = DayOfYear(y, m, d) + h / 24.0;
    if (e >= SolarTermDay(y, 3)) {
        SolarMonth r{y, 1};
        for (int i = 2; i <= 12 && e >= SolarTermDay(y, 2 * i + 1); ++i)
            r.month = i;
        return r;
    }
    // Before 立春 the date still belongs to last year's 子 or 丑 month; the
    // 丑 month opens at this January's 小寒.
    return {PreviousYear(y), e >= SolarTermDay(y, 1) ? 12 : 11};
}

GanZhi YearGanZhi(int y, int m, int d, int h)
{
    return GanZhiOfYear(TermMonth(y, m, d, h).year);
}

GanZhi MonthGanZhi(int y, int m, int d, int h)
{
    const SolarMonth sm = TermMonth(y, m, d, h);
    // The 寅 month's stem follows from the year's stem (五虎遁).
    static constexpr std::array<int, 5> kFirstMonthStem{2, 4, 6, 8, 0};
    const int base = kFirstMonthStem[GanZhiOfYear(sm.year) % 10 % 5];
    const int stem = ((sm.month - 1) % 10 + base) % 10;
    const int branch = (sm.month + 1) % 12;
    return CombineGanZhi(stem, branch);
}

GanZhi DayGanZhi(int y, int m, int d, int h)
{
    const int next = Mod(h, 24) >= 23 ? 1 : 0;
    return Mod(DayNumber(y, m, d) + next + 12, 60);
}

GanZhi HourGanZhi(int y, int m, int d, int h)
{
    const int hour = Mod(h, 24);
    const int day = Mod(DayNumber(y, m, d) + 12, 60);
    int s = day % 10;
    int branch = 0;
    if (hour == 23)
        s = (s + 1) % 10;
    else
        branch = (hour + 1) / 2;
    // The 子 hour's stem follows from the day's stem (五鼠遁).
    if (s >= 5)
        s -= 5;
    return CombineGanZhi((2 * s + branch) % 10, branch);
}

GanZhi CombineGanZhi(int stem, int branch)
{
    if (stem < 0 || stem > 9 || branch < 0 || branch > 11)
        return -1;
    for (int i = 0; i <= 6; ++i) {
        if ((stem + 10 * i) % 12 == branch)
            return stem + 10 * i;
    }
    return -1;
}

bool SplitGanZhi(GanZhi g, int &stem, int &branch)
{
    if (g < 0 || g > 59) {
        stem = branch = -1;
        return false;
    }
    stem = g % 10;
    branch = g % 12;
    return true;
}

QString GanZhiName(GanZhi g)
{
    return g >= 0 && g < 60 ? GanZhiNames()[g] : QString();
}

QString StemName(int stem)
{
    return stem >= 0 && stem < 10 ? Stems()[stem] : QString();
}

QString BranchName(int branch)
{
    return branch >= 0 && branch < 12 ? Branches()[branch] : QString();
}

int StemIndex(QChar c)
{
    for (int i = 0; i < 10; ++i) {
        if (Stems()[i].front() == c)
            return i;
    }
    return -1;
}

int BranchIndex(QChar c)
{
    for (int i = 0; i < 12; ++i) {
        if (Branches()[i].front() == c)
            return i;
    }
    return -1;
}

// --- Star sign ------------------------------------------------------------

int StarSign(int m, int d)
{
    // First days of 水瓶座 … 摩羯座.
    static constexpr std::array<int, 12> kFirstDays{120, 219, 321, 421, 521, 622, 723, 823, 923, 1023, 1123, 1222};
    const qint64 c = 100LL * m + d;
    for (int i = 0; i < 12; ++i) {
        if (c < kFirstDays[i])
            return (i + 9) % 12;
        if (i < 11 && c < kFirstDays[i + 1])
            return (i + 10) % 12;
    }
    return 9;
}

QString StarSignName(int index)
{
    static const std::array<QString, 12> names{u"白羊座"_s, u"金牛座"_s, u"双子座"_s, u"巨蟹座"_s,
                                               u"狮子座"_s, u"处女座"_s, u"天秤座"_s, u"天蝎座"_s,
                                               u"射手座"_s, u"摩羯座"_s, u"水瓶座"_s, u"双鱼座"_s};
    return index >= 0 && index < 12 ? names[index] : QString();
}

// --- Lunar date -----------------------------------------------------------

int LeapMonthOfYear(int y)
{
    if (y < kFirstYear || y > kLastYear)
        return -1;
    return Leaps().month[YearSlot(y)];
}

int LeapMonthCount(int y)
{
    if (y < kFirstYear || y > kLastYear || y == 0)
        return 0;
    return Leaps().count[YearSlot(y)];
}

int LeapMonthByRule(int y)
{
    if (y < kFirstYear || y > kLastYear)
        return -1;
    if (y == 0)
        return 0;
    const SuiLeap before = LeapOfSui(PreviousYear(y));
    if (before.year == y)
        return before.month;
    const SuiLeap own = LeapOfSui(y);
    return own.year == y ? own.month : 0;
}

int LunarDay(int y, int m, int d)
{
    if (!IsSupportedDate(y, m, d))
        return 0;
    const MoonSeries series(y);
    const int n = AstroDayNumber(y, m, d);
    int day = -1;
    for (int w = -1; w <= 13; ++w) {
        const int since = n - series.newMoon(w);
        if (since >= 0 && since <= 29)
            day = since + 1;
    }
    const int md = 100 * m + d;
    for (const DayCorrection &c : kDayCorrections) {
        if (c.year == y && md >= c.from && md <= c.to) {
            day += c.delta;
            if (day == 31)
                day = 1;
            else if (day == 0)
                day = 30;
        }
    }
    return day;
}

int LunarMonth(int y, int m, int d)
{
    if (!IsSupportedDate(y, m, d))
        return 0;
    return LunarMonthOfDay(y, m, d, LunarDay(y, m, d));
}

std::optional<LunarDateValue> LunarDate(int y, int m, int d)
{
    if (y == kLastSupportedYear + 1 && m == 1 && d == 1) {
        // A chart from 23:00 of the last supported day reads the next day's
        // lunar date: the day after the last one, unless a month ends there.
        auto r = LunarDate(kLastSupportedYear, 12, 31);
        if (!r || r->day >= 29)
            return std::nullopt;
        ++r->day;
        return r;
    }
    if (!IsSupportedDate(y, m, d))
        return std::nullopt;
    LunarDateValue r;
    r.day = LunarDay(y, m, d);
    const int month = LunarMonthOfDay(y, m, d, r.day);
    r.leap = month < 0;
    r.month = std::abs(month);
    r.year = (r.month > 6 && m < 6) ? PreviousYear(y) : y;
    return r;
}

QString LunarDayName(int n)
{
    if (n < 1 || n > 30)
        return {};
    static const std::array<QString, 10> digits{u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s,
                                                u"六"_s, u"七"_s, u"八"_s, u"九"_s, u"十"_s};
    QString prefix;
    if (n <= 10)
        prefix = u"初"_s;
    else if (n < 20)
        prefix = u"十"_s;
    else if (n == 20)
        prefix = u"二"_s;
    else if (n < 30)
        prefix = u"廿"_s;
    else
        prefix = u"三"_s;
    return prefix + digits[(n % 10 + 9) % 10];
}

} // namespace qelvora::CnCalendar
