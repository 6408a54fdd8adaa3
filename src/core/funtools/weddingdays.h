#pragma once

#include <QList>
#include <QString>

// The wedding days of a year and the zodiac-year table of the fun tools.
// Plain functions of their arguments, worked out with the calendar module.
namespace qelvora::WeddingDays {

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2099;

// The twelve day officers (黄道黑道十二神) in their turning order, 青龙 first.
QString OfficerName(int officer); // empty outside 0..11
// The officer of a day: 青龙 falls on 子 in the 寅 and 申 months, on 寅 in
// 卯 and 酉, on 辰 in 辰 and 戌, on 午 in 巳 and 亥, on 申 in 午 and 子, on
// 戌 in 未 and 丑; the others follow it branch by branch.
int DayOfficer(int monthBranch, int dayBranch);
// 青龙, 明堂, 金匮, 天德, 玉堂 and 司命 are the 黄道 officers.
bool IsYellowPath(int officer);

struct Day {
    int year = 0, month = 0, day = 0;
    int dayGanZhi = 0;   // sexagenary index of the day
    int monthBranch = 0; // branch of the solar month the day belongs to
    int officer = 0;     // DayOfficer of the day
    int lunarMonth = 0;  // 1..12
    bool leapMonth = false;
    bool longMonth = false; // the lunar month has 30 days (大)
    int lunarDay = 0;       // 1..30
    int weekday = 0;        // 0 Sunday .. 6 Saturday
};

// The calendar facts of one existing date between kFirstYear and kLastYear.
Day DayFacts(int y, int m, int d);

// A wedding day is a 黄道 day that is neither the month's 月破 (the day
// branch opposite the month branch) nor a 三娘煞 day (lunar 3rd, 7th, 13th,
// 18th, 22nd or 27th), two days the almanacs keep clear of weddings.
bool IsWeddingDay(const Day &day);

// The wedding days of year y (kFirstYear..kLastYear), in date order; empty
// for another year.
QList<Day> WeddingDaysOf(int y);

// One line of the list: date, lunar date, weekday and clash, tab-separated:
// "2013年1月3日\t农历11月(大)22日 \t星期四\t冲猪(癸亥)煞东". A day of a leap
// month writes 闰 before the month number.
QString DayLine(const Day &day);
// The clash: the animal of the opposite branch with the pillar whose stem the
// day stem controls, and the direction of the 煞 of the day branch's triad:
// 甲子 "冲马(戊午)煞南", 己巳 "冲猪(癸亥)煞东".
QString ClashText(int dayGanZhi);
// The memo text: "<y>年结婚黄道吉日表", then one line per wedding day.
QString WeddingDayList(int y);

// The zodiac-year table: the twelve animals, the twelve branches beneath
// them, then seventeen lines of twelve years from 1900 to 2103, year y in
// column (y - 1900) mod 12. Columns are separated by tabs.
QString ZodiacYearTable();

} // namespace qelvora::WeddingDays
