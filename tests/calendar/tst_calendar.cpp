/*
 * Checks the calendar functions in three ways: against known dates, against each other, and with
 * input far outside any real calendar. Fixed rows pin day numbers, solar terms, cycle names, star
 * signs and lunar dates. Two long walks driven by NextDay then look for breaks between
 * neighbouring days, one over the civil calendar and one over the lunar calendar. Years before AD
 * 1 are written as negative numbers with no year 0, so -1 is 1 BC and is followed by 1. The tests
 * share no state, so they can run singly or in another order.
 */
#include "core/calendar/cncalendar.h"

#include <QTest>

#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace qelvora::CnCalendar;

namespace {

// The published leap months, 1899 to 2100 (year, the month it follows).
const QList<QPair<int, int>> &PublishedLeapMonths()
{
    // One pair for each year that has a leap month, 74 in all. This agrees with leapMonthCount
    // below, where the count grows from 1010 at 1899 to 1084 at 2100, so a pair added or dropped
    // here would contradict that test too.
    static const QList<QPair<int, int>> leaps{
        {1900, 8}, {1903, 5},  {1906, 4}, {1909, 2}, {1911, 6}, {1914, 5}, {1917, 2}, {1919, 7}, {1922, 5}, {1925, 4},
        {1928, 2}, {1930, 6},  {1933, 5}, {1936, 3}, {1938, 7}, {1941, 6}, {1944, 4}, {1947, 2}, {1949, 7}, {1952, 5},
        {1955, 3}, {1957, 8},  {1960, 6}, {1963, 4}, {1966, 3}, {1968, 7}, {1971, 5}, {1974, 4}, {1976, 8}, {1979, 6},
        {1982, 4}, {1984, 10}, {1987, 6}, {1990, 5}, {1993, 3}, {1995, 8}, {1998, 5}, {2001, 4}, {2004, 2}, {2006, 7},
        {2009, 5}, {2012, 4},  {2014, 9}, {2017, 6}, {2020, 4}, {2023, 2}, {2025, 6}, {2028, 5}, {2031, 3}, {2033, 11},
        {2036, 6}, {2039, 5},  {2042, 2}, {2044, 7}, {2047, 5}, {2050, 3}, {2052, 8}, {2055, 6}, {2058, 4}, {2061, 3},
        {2063, 7}, {2066, 5},  {2069, 4}, {2071, 8}, {2074, 6}, {2077, 4}, {2080, 3}, {2082, 7}, {2085, 5}, {2088, 4},
        {2090, 8}, {2093, 6},  {2096, 4}, {2099, 2},
    };
    return leaps;
}

// Gives 0 for a year that is not in the list, the same value LeapMonthOfYear uses for a year
// without a leap month, so the two can be compared directly.
int PublishedLeapMonth(int year)
{
    for (const auto &[y, m] : PublishedLeapMonths()) {
        if (y == year)
            return m;
    }
    return 0;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test of its own: it
// fills the table for its namesake, which then runs once per row. QFETCH looks a column up by
// variable name and type, so a column renamed or retyped in one of the two must change in the
// other.
class TestCalendar : public QObject {
    Q_OBJECT

private slots:
    void dayNumbers_data();
    void dayNumbers();
    void dayNumbersRunOnAcrossTheSwitch();
    void astroDayNumbers_data();
    void astroDayNumbers();
    void leapYears_data();
    void leapYears();
    void dates_data();
    void dates();
    void checkDateCarriesTheMessage();
    void checkDateKeepsToTheSupportedYears_data();
    void checkDateKeepsToTheSupportedYears();
    void dayCountsOutsideTheirRange_data();
    void dayCountsOutsideTheirRange();
    void nextDayAtTheEndOfInt();
    void solarTerms_data();
    void solarTerms();
    void yearCycle_data();
    void yearCycle();
    void pillars_data();
    void pillars();
    void ganZhiPairs();
    void starSigns_data();
    void starSigns();
    void lunarDates_data();
    void lunarDates();
    void lunarDateRange();
    void lunarCalendarRunsWithoutGaps();
    void leapMonthsFollowThePublishedList();
    void leapMonthCount();
    void lunarDayNames_data();
    void lunarDayNames();
};

void TestCalendar::dayNumbers_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    // The offset makes 1 January of AD 1 day 1: its Julian Day Number is 1721424, and 1721424 -
    // 1721423 = 1. Earlier days are 0 or negative.
    QTest::addColumn<int>("dayNumber"); // Julian Day Number - 1721423
    // Sunday is 0 and Saturday 6. The two columns check each other, as the weekday is (dayNumber +
    // 5) mod 7: for 2013-01-08, 734878 + 5 = 734883, which leaves 2, a Tuesday.
    QTest::addColumn<int>("weekday");
    QTest::addRow("last Julian day 1582-10-04, Thursday") << 1582 << 10 << 4 << 577737 << 4;
    // The number is just one more than in the row above, although the dates lie eleven apart: the
    // ten days between them never existed. The weekday also runs on, from Thursday to Friday.
    QTest::addRow("first Gregorian day 1582-10-15, Friday") << 1582 << 10 << 15 << 577738 << 5;
    QTest::addRow("2000-01-01, Saturday") << 2000 << 1 << 1 << 730122 << 6;
    QTest::addRow("2013-01-08, Tuesday") << 2013 << 1 << 8 << 734878 << 2;
    QTest::addRow("1900-01-01, Monday") << 1900 << 1 << 1 << 693598 << 1;
    QTest::addRow("MJD 0 1858-11-17, Wednesday") << 1858 << 11 << 17 << 678578 << 3;
    QTest::addRow("0001-01-01, Saturday") << 1 << 1 << 1 << 1 << 6;
    // Day 0 is a real day here, 31 December of 1 BC. As DayNumber also returns 0 for input it
    // cannot count, a caller cannot take 0 alone as a sign of a bad date.
    QTest::addRow("last day before year 1") << -1 << 12 << 31 << 0 << 5;
    QTest::addRow("JD 0: 4713 BC January 1, Monday") << -4713 << 1 << 1 << -1721423 << 1;
}

void TestCalendar::dayNumbers()
{
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(int, dayNumber);
    QFETCH(int, weekday);
    QCOMPARE(DayNumber(y, m, d), dayNumber);
    QCOMPARE(WeekdayOf(y, m, d), weekday);
}

void TestCalendar::dayNumbersRunOnAcrossTheSwitch()
{
    // Every existing day follows the one before, through the ten lost days
    // of 1582, the century years and the step from 1 BC to AD 1.
    int y = -10, m = 1, d = 1;
    int previous = DayNumber(y, m, d);
    // NextDay changes y, m and d in place. The loop condition is tested before the step, so the
    // last day checked is 2101-01-01.
    while (y < 2101) {
        NextDay(y, m, d);
        QVERIFY2(IsValidDate(y, m, d), qPrintable(u"%1-%2-%3"_s.arg(y).arg(m).arg(d)));
        const int n = DayNumber(y, m, d);
        QVERIFY2(n == previous + 1, qPrintable(u"%1-%2-%3"_s.arg(y).arg(m).arg(d)));
        // The two counts differ by 2 from AD 1 on: 734878 and 734876 for 2013-01-08. Earlier years
        // are left out because the distance is another one there: -849-01-21 has day number
        // -310077 but astro number -310443, which is 366 less.
        if (y >= 1)
            QCOMPARE(AstroDayNumber(y, m, d), n - 2);
        previous = n;
    }
}

void TestCalendar::astroDayNumbers_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("astro");
    QTest::addRow("2013-01-08") << 2013 << 1 << 8 << 734876;
    QTest::addRow("0001-01-01") << 1 << 1 << 1 << -1;
    QTest::addRow("start of the lunar range -849-01-21") << -849 << 1 << 21 << -310443;
    // A date that does not exist gives 0. By the offset of 2 this is also the count of 0001-01-02,
    // so the validity of a date has to be asked of IsValidDate.
    QTest::addRow("a lost day of 1582") << 1582 << 10 << 10 << 0;
}

void TestCalendar::astroDayNumbers()
{
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(int, astro);
    QCOMPARE(AstroDayNumber(y, m, d), astro);
}

void TestCalendar::leapYears_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("leap");
    QTest::addRow("1900 Gregorian century") << 1900 << false;
    QTest::addRow("2000 Gregorian 400") << 2000 << true;
    QTest::addRow("2100 Gregorian century") << 2100 << false;
    QTest::addRow("2024") << 2024 << true;
    QTest::addRow("2013") << 2013 << false;
    QTest::addRow("1500 Julian century") << 1500 << true;
    QTest::addRow("1582 switch year") << 1582 << false;
    // With no year 0, a year BC is moved up by one before the division by 4: -1 becomes 0 and -5
    // becomes -4, both leap years, while -4 becomes -3 and is not.
    QTest::addRow("1 BC") << -1 << true;
    QTest::addRow("5 BC") << -5 << true;
    QTest::addRow("4 BC") << -4 << false;
    // The same shift at the edge of int: INT_MIN + 1 is -2147483647, not a multiple of 4, while
    // INT_MIN + 3 becomes -2147483644, which is. Negating INT_MIN first would overflow.
    QTest::addRow("INT_MIN BC") << INT_MIN << false;
    QTest::addRow("INT_MIN + 3 BC, four years after a year 0") << INT_MIN + 3 << true;
    QTest::addRow("INT_MAX") << INT_MAX << false;
    QTest::addRow("INT_MAX - 3") << INT_MAX - 3 << true;
}

void TestCalendar::leapYears()
{
    QFETCH(int, y);
    QFETCH(bool, leap);
    QCOMPARE(IsCalendarLeapYear(y), leap);
    // The length of February must come from the same rule as the leap year test, also in 1582 and
    // at both ends of int.
    QCOMPARE(DaysInMonth(y, 2), leap ? 29 : 28);
}

void TestCalendar::dates_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<bool>("valid");
    // The kind depends only on which side of the switch the numbers fall, not on whether the date
    // exists: month 13 of 2013 is Gregorian and year 0 is Julian, though neither is valid. Gap is
    // kept for 5 to 14 October 1582.
    QTest::addColumn<Calendar>("kind");
    QTest::addRow("1582-10-04 last Julian day") << 1582 << 10 << 4 << true << Calendar::Julian;
    QTest::addRow("1582-10-05 lost") << 1582 << 10 << 5 << false << Calendar::Gap;
    QTest::addRow("1582-10-10 lost") << 1582 << 10 << 10 << false << Calendar::Gap;
    QTest::addRow("1582-10-14 lost") << 1582 << 10 << 14 << false << Calendar::Gap;
    QTest::addRow("1582-10-15 first Gregorian day") << 1582 << 10 << 15 << true << Calendar::Gregorian;
    QTest::addRow("1582-09-30 Julian") << 1582 << 9 << 30 << true << Calendar::Julian;
    QTest::addRow("year 0") << 0 << 6 << 1 << false << Calendar::Julian;
    QTest::addRow("2013-02-30") << 2013 << 2 << 30 << false << Calendar::Gregorian;
    QTest::addRow("2013-02-29") << 2013 << 2 << 29 << false << Calendar::Gregorian;
    QTest::addRow("2012-02-29") << 2012 << 2 << 29 << true << Calendar::Gregorian;
    QTest::addRow("1900-02-29") << 1900 << 2 << 29 << false << Calendar::Gregorian;
    QTest::addRow("1500-02-29 Julian") << 1500 << 2 << 29 << true << Calendar::Julian;
    QTest::addRow("2013-04-31") << 2013 << 4 << 31 << false << Calendar::Gregorian;
    QTest::addRow("month 13") << 2013 << 13 << 1 << false << Calendar::Gregorian;
    QTest::addRow("month 0") << 2013 << 0 << 1 << false << Calendar::Gregorian;
    QTest::addRow("day 0") << 2013 << 1 << 0 << false << Calendar::Gregorian;
}

void TestCalendar::dates()
{
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(bool, valid);
    QFETCH(Calendar, kind);
    QCOMPARE(IsValidDate(y, m, d), valid);
    QCOMPARE(CalendarKind(y, m, d), kind);
    // Whether an existing date is in range is the next test's matter.
    if (!valid)
        QVERIFY_THROWS_EXCEPTION(DateError, CheckDate(y, m, d));
}

// A try block is used instead of the exception macro because the text has to be read. The message
// writes month and day without leading zeros, and what() must carry the same text in UTF-8.
void TestCalendar::checkDateCarriesTheMessage()
{
    try {
        CheckDate(2013, 2, 30);
        QFAIL("2013-2-30 passed");
    } catch (const DateError &e) {
        QCOMPARE(e.message(), u"您输入的时间不存在，请检查: 2013-2-30."_s);
        QCOMPARE(QString::fromUtf8(e.what()), e.message());
    }
    // The text can also be had without throwing. The date goes in as given, even when it is one of
    // the lost days.
    QCOMPARE(DateErrorMessage(1582, 10, 10), u"您输入的时间不存在，请检查: 1582-10-10."_s);
}

void TestCalendar::checkDateKeepsToTheSupportedYears_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("message"); // empty: accepted
    const QString range = u"您输入的时间超出了1600年至2100年的范围，请检查: "_s;
    QTest::addRow("first day 1600-01-01") << 1600 << 1 << 1 << QString();
    QTest::addRow("last day 2100-12-31") << 2100 << 12 << 31 << QString();
    QTest::addRow("1599-12-31") << 1599 << 12 << 31 << range + u"1599-12-31."_s;
    QTest::addRow("2101-01-01") << 2101 << 1 << 1 << range + u"2101-1-1."_s;
    // The lunar month came out as 0 here and the chart read before its table.
    QTest::addRow("-849-03-01") << -849 << 3 << 1 << range + u"-849-3-1."_s;
    // Read as a day of a leap month of 1402, a year without one.
    QTest::addRow("1403-01-23") << 1403 << 1 << 23 << range + u"1403-1-23."_s;
    QTest::addRow("1582-10-04 last Julian day") << 1582 << 10 << 4 << range + u"1582-10-4."_s;
    // At about 365.2425 days a year, 5880000 years make some 2147.6 million days, more than the
    // 2147.48 million an int can hold. The refusal must therefore come from the year and not from
    // a day count.
    QTest::addRow("day counts past int") << 5880000 << 1 << 1 << range + u"5880000-1-1."_s;
    QTest::addRow("INT_MAX") << INT_MAX << 1 << 1 << range + u"2147483647-1-1."_s;
    QTest::addRow("INT_MIN") << INT_MIN << 1 << 1 << range + u"-2147483648-1-1."_s;
    // A date that does not exist says so, in range or not.
    QTest::addRow("1599-02-29") << 1599 << 2 << 29 << u"您输入的时间不存在，请检查: 1599-2-29."_s;
    // Existence is tested before range. 2100 is inside the range but, as a century not divisible
    // by 400, has no 29 February; 1599-02-29 fails on both counts and still gets the message for a
    // missing day.
    QTest::addRow("2100-02-29") << 2100 << 2 << 29 << u"您输入的时间不存在，请检查: 2100-2-29."_s;
    QTest::addRow("month INT_MAX") << 2013 << INT_MAX << 1 << u"您输入的时间不存在，请检查: 2013-2147483647-1."_s;
    // The two dashes are right: one is the separator, the other the minus sign of the day.
    QTest::addRow("day INT_MIN") << 2013 << 1 << INT_MIN << u"您输入的时间不存在，请检查: 2013-1--2147483648."_s;
}

void TestCalendar::checkDateKeepsToTheSupportedYears()
{
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(QString, message);
    // Stays empty when nothing is thrown, which is how the message column marks an accepted date.
    // One comparison thus covers acceptance, refusal and the exact text.
    QString got;
    try {
        CheckDate(y, m, d);
    } catch (const DateError &e) {
        got = e.message();
    }
    QCOMPARE(got, message);
    QCOMPARE(IsSupportedDate(y, m, d), message.isEmpty());
    // Every accepted date has a lunar date, and no other date has one
    // (2101-01-01, read for 23:00 of the last day, is the chart's matter).
    const auto lunar = LunarDate(y, m, d);
    if (y != 2101)
        QCOMPARE(bool(lunar), message.isEmpty());
    // A lunar date that is present must have its month in 1 to 12, with a leap month shown by the
    // flag and not by the number. When there is none, LunarDay and LunarMonth answer 0, a value no
    // real lunar day or month has.
    if (lunar) {
        QVERIFY(lunar->month >= 1 && lunar->month <= 12);
        QVERIFY(lunar->day >= 1 && lunar->day <= 30);
    } else {
        QCOMPARE(LunarDay(y, m, d), 0);
        QCOMPARE(LunarMonth(y, m, d), 0);
    }
}

// Mixes dates that exist but lie too far out to count, such as 1 June 5880000, with months and
// days that do not exist. Both kinds must come back at once with a harmless value, without
// overflow or a long loop.
void TestCalendar::dayCountsOutsideTheirRange_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addRow("year INT_MAX") << INT_MAX << 12 << 31;
    QTest::addRow("year INT_MIN") << INT_MIN << 1 << 1;
    QTest::addRow("year 5 880 000, where the counts pass int") << 5880000 << 6 << 1;
    QTest::addRow("year -5 880 000") << -5880000 << 6 << 1;
    QTest::addRow("month INT_MAX (looped for seconds)") << 2013 << INT_MAX << 1;
    QTest::addRow("month INT_MIN") << 2013 << INT_MIN << 1;
    QTest::addRow("month 13") << 2013 << 13 << 1;
    QTest::addRow("day INT_MAX") << 2013 << 12 << INT_MAX;
    QTest::addRow("day INT_MIN") << 2013 << 1 << INT_MIN;
}

void TestCalendar::dayCountsOutsideTheirRange()
{
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QCOMPARE(DayOfYear(y, m, d), 0);
    QCOMPARE(DayNumber(y, m, d), 0);
    QCOMPARE(AstroDayNumber(y, m, d), 0);
    // The weekday, cycle and term functions have no value for failure, so what they return for
    // such input means nothing. It must still lie in its normal range, 0 to 6, 0 to 59 or 1 to 12,
    // because callers may use it as an index.
    const int weekday = WeekdayOf(y, m, d);
    QVERIFY(weekday >= 0 && weekday <= 6);
    // The hour is varied as well, since it enters the cycle and term functions separately from the
    // date: -1 and 24 lie just outside the day, and the ends of int would overflow in careless
    // arithmetic.
    for (const int h : {INT_MIN, -1, 0, 23, 24, INT_MAX}) {
        for (const GanZhi g :
             {YearGanZhi(y, m, d, h), MonthGanZhi(y, m, d, h), DayGanZhi(y, m, d, h), HourGanZhi(y, m, d, h)})
            QVERIFY(g >= 0 && g < 60);
        const SolarMonth sm = TermMonth(y, m, d, h);
        QVERIFY(sm.month >= 1 && sm.month <= 12);
    }
    QCOMPARE(LunarDay(y, m, d), 0);
    QVERIFY(!LunarDate(y, m, d));
}

void TestCalendar::nextDayAtTheEndOfInt()
{
    // The last day an int year can express has no successor, so NextDay leaves it alone rather
    // than wrap to a negative year.
    int y = INT_MAX, m = 12, d = 31;
    NextDay(y, m, d);
    QCOMPARE(QList<int>({y, m, d}), QList<int>({INT_MAX, 12, 31}));
    // Only the year is set again: m and d are still 12 and 31, as the call above left them. One
    // year earlier the step is possible and gives 1 January of INT_MAX.
    y = INT_MAX - 1;
    NextDay(y, m, d);
    QCOMPARE(QList<int>({y, m, d}), QList<int>({INT_MAX, 1, 1}));
    // A date that does not exist has no next day.
    y = 2013, m = 2, d = 30;
    NextDay(y, m, d);
    QCOMPARE(QList<int>({y, m, d}), QList<int>({2013, 2, 30}));
}

void TestCalendar::solarTerms_data()
{
    QTest::addColumn<int>("y");
    // Terms are counted from the 冬至 before the year, which is 0. 小寒 is 1, 立春 3 and 大雪 23, and the
    // count runs on past the year's end, so the next 小寒 is 25.
    QTest::addColumn<int>("n");
    QTest::addColumn<QDateTime>("moment"); // published, Beijing time
    const auto at = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
    QTest::addRow("冬至 2012, before the year") << 2013 << 0 << at(2012, 12, 21, 19, 12);
    QTest::addRow("小寒 2013") << 2013 << 1 << at(2013, 1, 5, 12, 34);
    QTest::addRow("立春 2013") << 2013 << 3 << at(2013, 2, 4, 0, 13);
    QTest::addRow("立春 2000") << 2000 << 3 << at(2000, 2, 4, 20, 40);
    QTest::addRow("立春 2024") << 2024 << 3 << at(2024, 2, 4, 16, 27);
    QTest::addRow("大雪 2013") << 2013 << 23 << at(2013, 12, 7, 7, 8);
    QTest::addRow("小寒 2014 as term 25 of 2013") << 2013 << 25 << at(2014, 1, 5, 18, 24);
}

void TestCalendar::solarTerms()
{
    QFETCH(int, y);
    QFETCH(int, n);
    QFETCH(QDateTime, moment);
    const QDateTime yearStart(QDate(y, 1, 1), QTime(0, 0));
    // SolarTermDay counts in days with 1.0 at midnight opening 1 January. 立春 2013, 34 days and 13
    // minutes later, is 35.009; the 冬至 of 2012, 10 days 4 hours 48 minutes earlier, is 1 - 10.2 =
    // -9.2.
    const double published = 1 + yearStart.secsTo(moment) / 86400.0;
    // The series is a short one: a quarter of an hour is its accuracy.
    QVERIFY2(std::abs(SolarTermDay(y, n) - published) < 15.0 / 1440,
             qPrintable(u"%1 against %2"_s.arg(SolarTermDay(y, n), 0, 'f', 4).arg(published, 0, 'f', 4)));
}

// For years AD the place in the cycle is (year - 4) mod 60: 2013 gives 2009 mod 60 = 29, 癸巳. A
// year BC is first moved up by one: -1 becomes 0, then -4, which is 56 in the cycle, 庚申.
void TestCalendar::yearCycle_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("name");
    QTest::addRow("1984 甲子") << 1984 << u"甲子"_s;
    QTest::addRow("2013 癸巳") << 2013 << u"癸巳"_s;
    QTest::addRow("1949 己丑") << 1949 << u"己丑"_s;
    QTest::addRow("AD 4 甲子") << 4 << u"甲子"_s;
    QTest::addRow("AD 1 辛酉") << 1 << u"辛酉"_s;
    QTest::addRow("1 BC 庚申") << -1 << u"庚申"_s;
    QTest::addRow("60 BC 辛酉, a cycle before AD 1") << -60 << u"辛酉"_s;
    // The cycle runs on to the ends of int. INT_MAX lies 60 * 35791394 + 3
    // years after AD 4 (甲子); year INT_MIN BC lies 2^31 + 3 = 60 * 35791394 + 11
    // years before it, as there is no year 0.
    QTest::addRow("INT_MAX 丁卯") << INT_MAX << u"丁卯"_s;
    QTest::addRow("INT_MIN 癸丑") << INT_MIN << u"癸丑"_s;
}

void TestCalendar::yearCycle()
{
    QFETCH(int, y);
    QFETCH(QString, name);
    QCOMPARE(GanZhiName(GanZhiOfYear(y)), name);
}

// Year and month turn at solar terms, not on 1 January or at the lunar New Year. The day follows
// the day number, as (number + 12) mod 60: 730122 for 2000-01-01 leaves 42, and 42 + 12 = 54, 戊午.
void TestCalendar::pillars_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("pillars"); // year month day hour
    // The hour's branch is (h + 1) / 2, here 4 for 辰, and its stem counts on from the day's: a 甲
    // day opens with 甲子, and four places on is 戊辰.
    QTest::addRow("2013-01-08 8h") << 2013 << 1 << 8 << 8 << u"壬辰 癸丑 甲戌 戊辰"_s;
    QTest::addRow("2013-01-08 22h") << 2013 << 1 << 8 << 22 << u"壬辰 癸丑 甲戌 乙亥"_s;
    // From 23:00 the day pillar is already that of the morrow, 乙亥, and the hour's stem follows it:
    // a 乙 day opens with 丙子. The row below, hour 0 of the same date, has 甲子 and so must not be
    // moved on.
    QTest::addRow("2013-01-08 23h counts as the next day's 子 hour")
        << 2013 << 1 << 8 << 23 << u"壬辰 癸丑 乙亥 丙子"_s;
    QTest::addRow("2013-01-08 0h is the same day's 子 hour") << 2013 << 1 << 8 << 0 << u"壬辰 癸丑 甲戌 甲子"_s;
    QTest::addRow("2000-01-01 12h") << 2000 << 1 << 1 << 12 << u"己卯 丙子 戊午 戊午"_s;
    QTest::addRow("1949-10-01 15h") << 1949 << 10 << 1 << 15 << u"己丑 癸酉 甲子 壬申"_s;
    QTest::addRow("2008-08-08 20h") << 2008 << 8 << 8 << 20 << u"戊子 庚申 庚辰 丙戌"_s;
    QTest::addRow("1900-01-31 before 立春") << 1900 << 1 << 31 << 12 << u"己亥 丁丑 甲辰 庚午"_s;
    // 立春 2013 fell at 0:13 (0:21 by the series): year and month turn together.
    QTest::addRow("2013-02-04 0h, before 立春") << 2013 << 2 << 4 << 0 << u"壬辰 癸丑 辛丑 戊子"_s;
    // The hour is compared without minutes, so the turn shows at the first full hour after the
    // term: 0:00 lies before 0:21 and 1:00 after it. The eight minutes between the series and the
    // published time do not matter here.
    QTest::addRow("2013-02-04 1h, after 立春") << 2013 << 2 << 4 << 1 << u"癸巳 甲寅 辛丑 己丑"_s;
    QTest::addRow("2013-02-03 the day before 立春") << 2013 << 2 << 3 << 12 << u"壬辰 癸丑 庚子 壬午"_s;
    // 小寒 2013 at 12:34 (12:41 by the series) opens the 丑 month.
    QTest::addRow("2013-01-05 12h, before 小寒") << 2013 << 1 << 5 << 12 << u"壬辰 壬子 辛未 甲午"_s;
    QTest::addRow("2013-01-05 13h, after 小寒") << 2013 << 1 << 5 << 13 << u"壬辰 癸丑 辛未 乙未"_s;
    QTest::addRow("2013-01-06 7h") << 2013 << 1 << 6 << 7 << u"壬辰 癸丑 壬申 甲辰"_s;
    QTest::addRow("2013-12-31, 子 month after 大雪") << 2013 << 12 << 31 << 12 << u"癸巳 甲子 辛未 甲午"_s;
}

void TestCalendar::pillars()
{
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(int, h);
    QFETCH(QString, pillars);
    const QString got = QStringList{GanZhiName(YearGanZhi(y, m, d, h)), GanZhiName(MonthGanZhi(y, m, d, h)),
                                    GanZhiName(DayGanZhi(y, m, d, h)), GanZhiName(HourGanZhi(y, m, d, h))}
                            .join(u' ');
    QCOMPARE(got, pillars);
}

// A number from 0 to 59 holds a stem (number mod 10) and a branch (number mod 12): 29 gives stem 9
// and branch 5, 癸巳. Numbers outside have no name and yield an empty string rather than wrapping
// round.
void TestCalendar::ganZhiPairs()
{
    QCOMPARE(GanZhiName(0), u"甲子"_s);
    QCOMPARE(GanZhiName(1), u"乙丑"_s);
    QCOMPARE(GanZhiName(10), u"甲戌"_s);
    QCOMPARE(GanZhiName(29), u"癸巳"_s);
    QCOMPARE(GanZhiName(59), u"癸亥"_s);
    QCOMPARE(GanZhiName(-1), QString());
    QCOMPARE(GanZhiName(60), QString());

    // Splitting and combining must undo each other over the whole cycle, which also shows that no
    // two numbers share a pair.
    for (int g = 0; g < 60; ++g) {
        int stem = 0, branch = 0;
        QVERIFY(SplitGanZhi(g, stem, branch));
        QCOMPARE(CombineGanZhi(stem, branch), g);
    }
    // Starting from 0, a valid stem and branch, shows that a failed split really writes -1 to both
    // outputs and does not leave old values behind.
    int stem = 0, branch = 0;
    QVERIFY(!SplitGanZhi(60, stem, branch));
    QCOMPARE(stem, -1);
    QCOMPARE(branch, -1);
    QVERIFY(!SplitGanZhi(-1, stem, branch));
    // Stem and branch move on together, so both are even or both odd; 0 with 1 never occurs. The
    // next three calls step outside the ten stems or the twelve branches.
    QCOMPARE(CombineGanZhi(0, 1), -1); // 甲 never meets 丑
    QCOMPARE(CombineGanZhi(10, 0), -1);
    QCOMPARE(CombineGanZhi(0, 12), -1);
    QCOMPARE(CombineGanZhi(-1, 0), -1);
}

void TestCalendar::starSigns_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("sign");
    // 摩羯座 spans the turn of the year, so it has to come out both before 1-20 and from 12-22 on.
    // The rows below mostly take the first or last day of a sign, where a limit wrong by one day
    // would show.
    QTest::addRow("1-1") << 1 << 1 << u"摩羯座"_s;
    QTest::addRow("1-19") << 1 << 19 << u"摩羯座"_s;
    QTest::addRow("1-20") << 1 << 20 << u"水瓶座"_s;
    QTest::addRow("2-18") << 2 << 18 << u"水瓶座"_s;
    QTest::addRow("2-19") << 2 << 19 << u"双鱼座"_s;
    QTest::addRow("3-20") << 3 << 20 << u"双鱼座"_s;
    QTest::addRow("3-21") << 3 << 21 << u"白羊座"_s;
    QTest::addRow("4-21") << 4 << 21 << u"金牛座"_s;
    QTest::addRow("5-21") << 5 << 21 << u"双子座"_s;
    QTest::addRow("6-21") << 6 << 21 << u"双子座"_s;
    QTest::addRow("6-22") << 6 << 22 << u"巨蟹座"_s;
    QTest::addRow("7-23") << 7 << 23 << u"狮子座"_s;
    QTest::addRow("8-23") << 8 << 23 << u"处女座"_s;
    QTest::addRow("9-23") << 9 << 23 << u"天秤座"_s;
    QTest::addRow("10-23") << 10 << 23 << u"天蝎座"_s;
    QTest::addRow("11-22") << 11 << 22 << u"天蝎座"_s;
    QTest::addRow("11-23") << 11 << 23 << u"射手座"_s;
    QTest::addRow("12-21") << 12 << 21 << u"射手座"_s;
    QTest::addRow("12-22") << 12 << 22 << u"摩羯座"_s;
    QTest::addRow("12-31") << 12 << 31 << u"摩羯座"_s;
    QTest::addRow("INT_MAX-INT_MAX, past 12-22") << INT_MAX << INT_MAX << u"摩羯座"_s;
    QTest::addRow("INT_MIN-INT_MIN, before 1-20") << INT_MIN << INT_MIN << u"摩羯座"_s;
    // A day is not held to its month: this one counts as past 12-22 and gives 摩羯座, not the 水瓶座
    // that begins on 1-20. StarSign does not check its input, so an impossible date still gets a
    // sign.
    QTest::addRow("1-INT_MAX") << 1 << INT_MAX << u"摩羯座"_s;
}

void TestCalendar::starSigns()
{
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(QString, sign);
    QCOMPARE(StarSignName(StarSign(m, d)), sign);
    QCOMPARE(StarSignName(12), QString());
    QCOMPARE(StarSignName(-1), QString());
}

void TestCalendar::lunarDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("leap");
    // The name goes through "%s" because addRow takes a printf format; a percent sign in a name
    // would otherwise be read as one. leap defaults to false, so only leap months need to say so.
    const auto row = [](const char *name, QDate date, int y, int m, int d, bool leap = false) {
        QTest::addRow("%s", name) << date << y << m << d << leap;
    };
    // The year column is the lunar year, which begins at the lunar New Year: 8 January 2013 still
    // belongs to month 11 of 2012, and 2013 starts on 10 February.
    row("2013-01-08", {2013, 1, 8}, 2012, 11, 27);
    row("2013-02-09 New Year's Eve", {2013, 2, 9}, 2012, 12, 29);
    row("2013-02-10 New Year", {2013, 2, 10}, 2013, 1, 1);
    row("1900-01-01", {1900, 1, 1}, 1899, 12, 1);
    row("2012-05-21 leap 4", {2012, 5, 21}, 2012, 4, 1, true);
    row("2023-03-22 leap 2", {2023, 3, 22}, 2023, 2, 1, true);
    row("2020-05-23 leap 4", {2020, 5, 23}, 2020, 4, 1, true);
    row("2033-12-22 leap 11", {2033, 12, 22}, 2033, 11, 1, true);
    // Day 1 was 22 December, so 1 January is day 11. The leap month keeps both its number and the
    // lunar year 2033 across the civil New Year.
    row("2034-01-01 leap 11 of the year before", {2034, 1, 1}, 2033, 11, 11, true);
    row("2034-01-20 month 12 after leap 11", {2034, 1, 20}, 2033, 12, 1);
    // New moons minutes from midnight.
    row("2018-11-07", {2018, 11, 7}, 2018, 9, 30);
    row("2018-11-08", {2018, 11, 8}, 2018, 10, 1);
    // A new moon put on the wrong side of midnight moves a month's first day and changes its
    // length. This pair fixes both ends: 5 March is day 1, 31 March day 27 and 3 April day 30, so
    // the month has 30 days.
    row("1924-03-05", {1924, 3, 5}, 1924, 2, 1);
    row("1924-04-03", {1924, 4, 3}, 1924, 2, 30);
    row("1914-11-17", {1914, 11, 17}, 1914, 10, 1);
    row("1914-12-16", {1914, 12, 16}, 1914, 10, 30);
    row("1916-02-03 New Year", {1916, 2, 3}, 1916, 1, 1);
    row("1916-03-03", {1916, 3, 3}, 1916, 1, 30);
    row("1920-11-10", {1920, 11, 10}, 1920, 10, 1);
    row("1920-12-09", {1920, 12, 9}, 1920, 10, 30);
    row("2057-09-28", {2057, 9, 28}, 2057, 8, 30);
    row("2057-09-29", {2057, 9, 29}, 2057, 9, 1);
    row("2057-10-27", {2057, 10, 27}, 2057, 9, 29);
    row("1999-01-17", {1999, 1, 17}, 1998, 12, 1);
    row("2012-08-17", {2012, 8, 17}, 2012, 7, 1);
    row("2030-02-03 New Year", {2030, 2, 3}, 2030, 1, 1);
    // 2025 runs on the series itself.
    row("2025-04-06", {2025, 4, 6}, 2025, 3, 9);
    row("2025-04-07", {2025, 4, 7}, 2025, 3, 10);
    row("2025-04-27", {2025, 4, 27}, 2025, 3, 30);
    row("2025-04-28", {2025, 4, 28}, 2025, 4, 1);
    row("2025-05-27", {2025, 5, 27}, 2025, 5, 1);
    row("2025-07-25 leap 6", {2025, 7, 25}, 2025, 6, 1, true);
    // New Year's Day, one a decade.
    row("1910 New Year", {1910, 2, 10}, 1910, 1, 1);
    row("1920 New Year", {1920, 2, 20}, 1920, 1, 1);
    row("1930 New Year", {1930, 1, 30}, 1930, 1, 1);
    row("1940 New Year", {1940, 2, 8}, 1940, 1, 1);
    row("1950 New Year", {1950, 2, 17}, 1950, 1, 1);
    row("1954 New Year", {1954, 2, 3}, 1954, 1, 1);
    row("1960 New Year", {1960, 1, 28}, 1960, 1, 1);
    row("1970 New Year", {1970, 2, 6}, 1970, 1, 1);
    row("1980 New Year", {1980, 2, 16}, 1980, 1, 1);
    row("1990 New Year", {1990, 1, 27}, 1990, 1, 1);
    row("2000 New Year", {2000, 2, 5}, 2000, 1, 1);
    row("2010 New Year", {2010, 2, 14}, 2010, 1, 1);
    row("2020 New Year", {2020, 1, 25}, 2020, 1, 1);
    row("2027 New Year", {2027, 2, 6}, 2027, 1, 1);
    row("2040 New Year", {2040, 2, 12}, 2040, 1, 1);
    row("2050 New Year", {2050, 1, 23}, 2050, 1, 1);
    row("2060 New Year", {2060, 2, 2}, 2060, 1, 1);
    row("2070 New Year", {2070, 2, 11}, 2070, 1, 1);
    row("2080 New Year", {2080, 1, 22}, 2080, 1, 1);
    row("2090 New Year", {2090, 1, 30}, 2090, 1, 1);
    row("2100 New Year", {2100, 2, 9}, 2100, 1, 1);
    // A leap month a decade: its first day.
    row("1900 leap 8", {1900, 9, 24}, 1900, 8, 1, true);
    row("1911 leap 6", {1911, 7, 26}, 1911, 6, 1, true);
    row("1925 leap 4", {1925, 5, 22}, 1925, 4, 1, true);
    row("1930 leap 6", {1930, 7, 26}, 1930, 6, 1, true);
    row("1941 leap 6", {1941, 7, 24}, 1941, 6, 1, true);
    row("1957 leap 8", {1957, 9, 24}, 1957, 8, 1, true);
    row("1963 leap 4", {1963, 5, 23}, 1963, 4, 1, true);
    row("1976 leap 8", {1976, 9, 24}, 1976, 8, 1, true);
    row("1984 leap 10", {1984, 11, 23}, 1984, 10, 1, true);
    row("1990 leap 5", {1990, 6, 23}, 1990, 5, 1, true);
    row("1995 leap 8", {1995, 9, 25}, 1995, 8, 1, true);
    row("2001 leap 4", {2001, 5, 23}, 2001, 4, 1, true);
    row("2014 leap 9", {2014, 10, 24}, 2014, 9, 1, true);
    row("2017 leap 6", {2017, 7, 23}, 2017, 6, 1, true);
    row("2044 leap 7", {2044, 8, 23}, 2044, 7, 1, true);
    row("2052 leap 8", {2052, 9, 23}, 2052, 8, 1, true);
    row("2063 leap 7", {2063, 8, 24}, 2063, 7, 1, true);
    row("2074 leap 6", {2074, 7, 24}, 2074, 6, 1, true);
    row("2085 leap 5", {2085, 6, 22}, 2085, 5, 1, true);
    row("2099 leap 2", {2099, 3, 22}, 2099, 2, 1, true);
}

void TestCalendar::lunarDates()
{
    QFETCH(QDate, date);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, leap);
    const auto lunar = LunarDate(date.year(), date.month(), date.day());
    // Must come before the lines below, which read through the optional; a missing lunar date ends
    // the row here.
    QVERIFY(lunar);
    QCOMPARE(QList<int>({lunar->year, lunar->month, lunar->day}), QList<int>({year, month, day}));
    QCOMPARE(lunar->leap, leap);
    QCOMPARE(LunarDay(date.year(), date.month(), date.day()), day);
    // LunarMonth has no flag to return, so it marks a leap month by its sign: 21 May 2012 is month
    // 4 with leap set in LunarDate, but -4 here.
    QCOMPARE(LunarMonth(date.year(), date.month(), date.day()), leap ? -month : month);
}

// The last valid day and the first invalid one are tried at each end. At the upper end the invalid
// one is 2 January, since 2101-01-01 is still answered for the late hour of the day before. A day
// that does not exist has no lunar date even inside the range.
void TestCalendar::lunarDateRange()
{
    QVERIFY(!LunarDate(2101, 1, 2));
    QVERIFY(!LunarDate(1599, 12, 31));
    QVERIFY(LunarDate(2100, 12, 31));
    QVERIFY(LunarDate(1600, 1, 1));
    QVERIFY(!LunarDate(2013, 2, 30));
}

void TestCalendar::lunarCalendarRunsWithoutGaps()
{
    // From 1600 to 2100 every day follows the one before: days count up
    // within a month, a month of 29 or 30 days gives way to the next month
    // (or to its leap month), and month 1 begins a new year.
    int y = 1600, m = 1, d = 1;
    // The value is taken without a check, here and in the loop, because every existing day from
    // 1600 to 2100 must have a lunar date.
    LunarDateValue prev = *LunarDate(y, m, d);
    int months = 0;
    while (true) {
        NextDay(y, m, d);
        if (y > 2100)
            break;
        const LunarDateValue cur = *LunarDate(y, m, d);
        // Built for every day so that a failure names the civil date and the lunar date read for
        // it.
        const QString where = u"%1-%2-%3: %4-%5%6-%7"_s.arg(y)
                                  .arg(m)
                                  .arg(d)
                                  .arg(cur.year)
                                  .arg(cur.leap ? u"闰"_s : QString())
                                  .arg(cur.month)
                                  .arg(cur.day);
        if (cur.day != 1) {
            QVERIFY2(cur.day == prev.day + 1 && cur.month == prev.month && cur.leap == prev.leap &&
                         cur.year == prev.year,
                     qPrintable(where));
            prev = cur;
            continue;
        }
        QVERIFY2(prev.day == 29 || prev.day == 30, qPrintable(where));
        // A leap month repeats the number and year of the month before it, which must itself be an
        // ordinary one, so two leap months cannot stand in a row. LeapMonthOfYear must name the
        // same month.
        if (cur.leap) {
            QVERIFY2(!prev.leap && cur.month == prev.month && cur.year == prev.year, qPrintable(where));
            QCOMPARE(LeapMonthOfYear(cur.year), cur.month);
        } else {
            // After month 12 comes 12 % 12 + 1 = 1, and only then does the year go up. After a
            // leap month prev.month is the repeated number, so leap 11 of 2033 leads on to 12.
            QVERIFY2(cur.month == prev.month % 12 + 1, qPrintable(where));
            QVERIFY2(cur.year == (cur.month == 1 ? prev.year + 1 : prev.year), qPrintable(where));
        }
        ++months;
        prev = cur;
    }
    // 501 * 12.37 is about 6197, so the limit leaves a little room. It guards against a walk that
    // ends early or skips months; the month already running on 1600-01-01 is not counted.
    QVERIFY(months > 6190); // 501 years of 12.37 months
}

void TestCalendar::leapMonthsFollowThePublishedList()
{
    // The rule of the present calendar, run on this module's own new moons
    // and principal terms, gives every published leap month and no other.
    for (int y = 1899; y <= 2100; ++y) {
        // Two separate functions are held against the same list, so an error in one cannot hide
        // behind the other. Years without a leap month are compared too, as 0.
        QCOMPARE(LeapMonthOfYear(y), PublishedLeapMonth(y));
        QCOMPARE(LeapMonthByRule(y), PublishedLeapMonth(y));
    }
    // -1 means the year lies outside the years covered, while 0 means there is no leap month. Year
    // 0, which does not exist, counts as the latter.
    QCOMPARE(LeapMonthOfYear(2101), -1);
    QCOMPARE(LeapMonthOfYear(-850), -1);
    QCOMPARE(LeapMonthOfYear(0), 0);
}

// The count includes the year asked for: 1900 has a leap month and raises it from 1010 to 1011. By
// 2012 the list above holds 42, giving 1052.
void TestCalendar::leapMonthCount()
{
    QCOMPARE(LeapMonthCount(1899), 1010);
    QCOMPARE(LeapMonthCount(1900), 1011);
    QCOMPARE(LeapMonthCount(2012), 1052);
    QCOMPARE(LeapMonthCount(2100), 1084);
    // Seven leap months in nineteen years, back to the start of the table.
    const double perYear = (LeapMonthCount(1899) - LeapMonthCount(-849)) / double(1899 + 849 - 1);
    QVERIFY2(std::abs(perYear - 7.0 / 19) < 0.005, qPrintable(QString::number(perYear)));
}

// Days 1 to 10 begin with 初, 11 to 19 with 十 and 21 to 29 with 廿. The full tens 20 and 30 are
// written 二十 and 三十 and break the pattern, so they have rows of their own. No lunar month has a
// day 0 or 31, and the name is then empty.
void TestCalendar::lunarDayNames_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    QTest::addRow("1") << 1 << u"初一"_s;
    QTest::addRow("9") << 9 << u"初九"_s;
    QTest::addRow("10") << 10 << u"初十"_s;
    QTest::addRow("11") << 11 << u"十一"_s;
    QTest::addRow("19") << 19 << u"十九"_s;
    QTest::addRow("20") << 20 << u"二十"_s;
    QTest::addRow("21") << 21 << u"廿一"_s;
    QTest::addRow("27") << 27 << u"廿七"_s;
    QTest::addRow("29") << 29 << u"廿九"_s;
    QTest::addRow("30") << 30 << u"三十"_s;
    QTest::addRow("31 none") << 31 << QString();
    QTest::addRow("0 none") << 0 << QString();
}

void TestCalendar::lunarDayNames()
{
    QFETCH(int, n);
    QFETCH(QString, name);
    QCOMPARE(LunarDayName(n), name);
}

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
