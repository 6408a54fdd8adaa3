#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>

// The wedding days of a year and the zodiac-year table of the fun tools.
// Plain functions of their arguments, worked out with the calendar module.
namespace qelvora::WeddingDays {

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2099;

// The almanac's rule for weddings: for each month branch (the 月建 of the
// solar month), the day pillars it marks 宜嫁娶. The rule is content (table
// 嫁娶宜日, one row per month branch and day pillar); an empty rule allows no
// day.
class WeddingRule {
public:
    bool allows(int monthBranch, int dayGanZhi) const;
    void allow(int monthBranch, int dayGanZhi);
    int count() const; // allowed (month branch, day pillar) pairs
    bool isEmpty() const { return count() == 0; }

private:
    std::array<std::bitset<60>, 12> m_days{};
};

// Reads a rule from rows of two texts, the month branch ("寅") and the day
// pillar ("甲子"). Each row that is not sound adds a line to problems: an
// unknown branch or pillar, a pair given twice, a day on its month's 月破
// (the day branch opposite the month branch, on which the almanacs never
// marry).
WeddingRule ReadWeddingRule(const QList<QStringList> &rows, QStringList &problems);
// A line for each month branch the rule gives no day: the almanac's rule has
// days in every month.
QStringList MonthsWithoutDays(const WeddingRule &rule);

struct Day {
    int year = 0, month = 0, day = 0;
    int dayGanZhi = 0;   // sexagenary index of the day
    int monthBranch = 0; // branch of the solar month the day belongs to
    int lunarMonth = 0;  // 1..12
    bool leapMonth = false;
    bool longMonth = false; // the lunar month has 30 days (大)
    int lunarDay = 0;       // 1..30
    int weekday = 0;        // 0 Sunday .. 6 Saturday
};

// The calendar facts of one existing date between kFirstYear and kLastYear.
// A day on which a 节 falls already belongs to the month it opens, as the
// almanacs print it; the term is taken at its true moment.
Day DayFacts(int y, int m, int d);

// A wedding day is a day the rule marks 宜嫁娶 in its solar month.
bool IsWeddingDay(const WeddingRule &rule, const Day &day);

// The wedding days of year y (kFirstYear..kLastYear), in date order; empty
// for another year.
QList<Day> WeddingDaysOf(const WeddingRule &rule, int y);

// One line of the list: date, lunar date, weekday and clash, tab-separated:
// "2013年1月3日\t农历11月(大)22日 \t星期四\t冲猪(癸亥)煞东". A day of a leap
// month writes 闰 before the month number.
QString DayLine(const Day &day);
// The clash: the animal of the opposite branch with the pillar whose stem the
// day stem controls, and the direction of the 煞 of the day branch's triad:
// 甲子 "冲马(戊午)煞南", 己巳 "冲猪(癸亥)煞东".
QString ClashText(int dayGanZhi);
// The memo text: "<y>年结婚黄道吉日表", then one line per wedding day.
QString WeddingDayList(const WeddingRule &rule, int y);

// The zodiac-year table: the twelve animals, the twelve branches beneath
// them, then seventeen lines of twelve years from 1900 to 2103, year y in
// column (y - 1900) mod 12. Columns are separated by tabs.
QString ZodiacYearTable();

} // namespace qelvora::WeddingDays
