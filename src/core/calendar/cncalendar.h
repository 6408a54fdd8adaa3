#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// The Chinese calendar of the four-pillars chart: which civil dates exist
// (Julian until 4 October 1582, Gregorian from 15 October 1582), day counts,
// solar terms, the sexagenary pillars and the lunar date. Every function is a
// pure function of its arguments; the only shared data are constant tables
// built on first use.
//
// Arguments are civil year (no year 0; -1 is the year before 1), month 1..12,
// day 1..31 and hour 0..23. Every function takes any int without overflow,
// bad index or long loop; what it returns for arguments outside its range is
// noted at each. A chart needs its lunar date, and the lunar calendar derived
// here holds together from 1600 to 2100 only, so CheckDate accepts the
// existing dates of those years and nothing else.
namespace qelvora::CnCalendar {

constexpr int kFirstSupportedYear = 1600;
constexpr int kLastSupportedYear = 2100;

// A date that does not exist. what() holds the message as UTF-8, so the
// general error display shows it like any other error.
class DateError : public std::runtime_error {
public:
    explicit DateError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

enum class Calendar { Julian, Gap, Gregorian };

// Sexagenary index 0..59 (stem = g mod 10, branch = g mod 12), -1 for none.
using GanZhi = int;

Calendar CalendarKind(int y, int m, int d); // any arguments: by the year, then the month and day
bool IsCalendarLeapYear(int y);             // any year, the proleptic rule of its calendar
int DaysInMonth(int y, int m);              // 0 for a month outside 1..12
bool IsValidDate(int y, int m, int d);      // whether the date exists, in any year but 0
// Whether the date exists and lies in kFirstSupportedYear..kLastSupportedYear.
bool IsSupportedDate(int y, int m, int d);
// "您输入的时间不存在，请检查: 2013-2-30." for 2013, 2, 30.
QString DateErrorMessage(int y, int m, int d);
// "您输入的时间超出了1600年至2100年的范围，请检查: 1599-12-31." for 1599, 12, 31.
QString RangeErrorMessage(int y, int m, int d);
// Throws DateError with DateErrorMessage when the date does not exist, and
// with RangeErrorMessage when it exists outside the supported years.
void CheckDate(int y, int m, int d);

// The day counts hold for |y| and |d| up to 1 000 000 and m in 1..12 (a day
// outside its month counts on from the month's first day, so day 0 is the
// last day of the month before); for anything else they return 0.
int DayOfYear(int y, int m, int d); // 1 for 1 January
// Julian Day Number less 1721423 for every existing date.
int DayNumber(int y, int m, int d);
// The day count of the solar-term and new-moon series (DayNumber - 2 from
// year 1 on); 0 for a day of the 1582 gap.
int AstroDayNumber(int y, int m, int d);
int WeekdayOf(int y, int m, int d); // 0 Sunday .. 6 Saturday, for any arguments
// The civil date after y-m-d, across month and year ends and the 1582 gap.
// A date that does not exist, and 31 December of INT_MAX, stay unchanged.
void NextDay(int &y, int &m, int &d);

// Day of year plus the fraction of the day (Beijing time) of solar term n,
// counted from 冬至 of the preceding December (n = 0); odd n open the solar
// months (1 小寒, 3 立春 … 23 大雪, 25 小寒 of the next January). Finite for
// any arguments; meaningful for n in 0..25.
double SolarTermDay(int y, int n);

// The pillars and TermMonth take any ints and always give a pillar 0..59
// (a month 1..12); it means something only for a date CheckDate accepts.
GanZhi GanZhiOfYear(int y);
struct SolarMonth {
    int year = 0;  // the year whose 立春 opened the solar year
    int month = 0; // 1 寅 (from 立春) … 11 子 (大雪), 12 丑 (小寒)
};
SolarMonth TermMonth(int y, int m, int d, int h);
// The year and the month pillar both turn at the exact moment of 立春, so
// they always belong to the same solar year.
GanZhi YearGanZhi(int y, int m, int d, int h);
GanZhi MonthGanZhi(int y, int m, int d, int h);
// From 23:00 on, the day and hour pillars are those of the next day's 子 hour.
GanZhi DayGanZhi(int y, int m, int d, int h);
GanZhi HourGanZhi(int y, int m, int d, int h);
GanZhi CombineGanZhi(int stem, int branch);         // -1 when no pillar has both
bool SplitGanZhi(GanZhi g, int &stem, int &branch); // false and both -1 outside 0..59
QString GanZhiName(GanZhi g);                       // empty outside 0..59
QString StemName(int stem);                         // "甲".."癸", empty outside 0..9
QString BranchName(int branch);                     // "子".."亥", empty outside 0..11
int StemIndex(QChar c);                             // -1 for anything else
int BranchIndex(QChar c);                           // -1 for anything else

// Index into the star sign names for any ints, read as month * 100 + day:
// 9 (摩羯座) below 1-20 and from 12-22.
int StarSign(int m, int d);
QString StarSignName(int index); // empty outside 0..11

// Leap months: 0 none, 1..12 a leap month after that month, -1 for a year
// outside -849..2100.
int LeapMonthOfYear(int y);
// Running count of leap months, 1010 for 1899; 0 outside -849..2100.
int LeapMonthCount(int y);
// The leap month of lunar year y by the rule of the present calendar, from
// this module's own new moons and principal terms: in a 岁 of thirteen
// months, the first month without a principal term is the leap month. The
// table of LeapMonthOfYear holds these values for every year before 1899.
// -1 outside -849..2100.
int LeapMonthByRule(int y);

// The lunar date of a date IsSupportedDate accepts; 0 for any other.
int LunarDay(int y, int m, int d);   // 1..30
int LunarMonth(int y, int m, int d); // 1..12, negative for a leap month
struct LunarDateValue {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..30
    bool leap = false;
};
// None for a date IsSupportedDate refuses, except 2101-01-01: the chart of
// 23:00 on 2100-12-31 counts that day, so it has the lunar date that follows.
std::optional<LunarDateValue> LunarDate(int y, int m, int d);
QString LunarDayName(int n); // 初一 … 三十, empty outside 1..30

} // namespace qelvora::CnCalendar
