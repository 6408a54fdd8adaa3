#pragma once

#include "core/calendar/solarterms.h"
#include "core/numerology/fivegrids.h"

#include <QString>
#include <QVarLengthArray>

#include <array>

// What a reader of a four-pillars chart looks at beyond the pillars: the ten
// gods (十神) of every stem, the stems hidden in every branch (藏干) with
// their ten gods, and the ten-year luck pillars (大运) with the age and year
// each begins. The rules are the common ones of the 子平 school:
//
// * 十神: a stem against the day stem (日主) by their elements (生 木→火→土→金
//   →水→木, 克 木→土→水→火→金→木) and polarity (甲丙戊庚壬 阳, 乙丁己辛癸 阴):
//   same element 比肩 (same polarity) / 劫财; the day stem produces it 食神 /
//   伤官; the day stem controls it 偏财 / 正财; it controls the day stem 七杀 /
//   正官; it produces the day stem 偏印 / 正印.
// * 藏干: 子 癸; 丑 己癸辛; 寅 甲丙戊; 卯 乙; 辰 戊乙癸; 巳 丙庚戊; 午 丁己;
//   未 己丁乙; 申 庚壬戊; 酉 辛; 戌 戊辛丁; 亥 壬甲 (本气 first, then 中气 and 余气).
// * 大运: a 阳 year stem and a boy, or a 阴 year stem and a girl, count forward
//   from the month pillar (甲寅, 乙卯 …); the other two backward (甲寅, 癸丑 …).
//   The luck starts after the time from birth to the next 节 (forward) or from
//   the last 节 to birth (backward), three days of it standing for a year: in
//   minutes, 4320 minutes (3 days) make a year, 360 (6 hours) a month, 12 a day,
//   and a minute left over 2 hours; 1 day = 4 months, 1 hour = 5 days. The 节
//   are the twelve terms that open the solar months (小寒, 立春, 惊蛰 … 大雪),
//   taken at their exact moment to the minute. The first luck pillar begins in
//   the calendar year of birth plus that span, each next one ten years later;
//   its age is the 虚岁 of that year (the year of birth counts as 1).
// * 流年: the pillar of a calendar year, that of its 立春 year.
namespace qelvora {

// A civil moment on the clock the chart uses (Beijing time or true solar time).
struct CivilMoment {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    friend bool operator==(const CivilMoment &, const CivilMoment &) = default;
};

// The moment `minutes` minutes later (earlier when negative), across day,
// month and year ends.
CivilMoment ShiftedMoment(CivilMoment t, int minutes);
// The true solar time of a place at the given longitude (degrees east) at
// the Beijing time t, to the minute: Beijing time + (longitude − 120°) × 4
// minutes + the equation of time.
CivilMoment TrueSolarTime(const CivilMoment &beijing, double longitude);
// "北京时间 12:00，真太阳时 09:53".
QString TrueSolarTimeText(const CivilMoment &beijing, const CivilMoment &solar);

// Ten gods, in this order: 比肩 劫财 食神 伤官 偏财 正财 七杀 正官 偏印 正印.
int TenGod(int dayStem, int stem); // stems 0..9; -1 for anything else
QString TenGodName(int god);       // empty outside 0..9
// The stems hidden in a branch 0..11, 本气 first; empty outside 0..11.
QVarLengthArray<int, 3> HiddenStems(int branch);

// The luck start: the span from birth to the 节 and what it stands for.
struct LuckStart {
    bool forward = true;
    CivilMoment term;      // the 节 counted to: the next one forward, the last one backward
    long long minutes = 0; // between birth and the 节, whole minutes of the clock
    int years = 0, months = 0, days = 0, hours = 0;
    CivilMoment moment; // birth plus years, months, days and hours
};

struct LuckPillar {
    CnCalendar::GanZhi pillar = -1;
    int age = 0;  // 虚岁 in the year it begins
    int year = 0; // calendar year it begins
};

struct ChartDetail {
    CivilMoment birth;
    std::array<CnCalendar::GanZhi, 4> pillars{}; // year, month, day, hour
    std::array<int, 4> stemGods{};               // -1 for the day stem itself (日主)
    std::array<QVarLengthArray<int, 3>, 4> hiddenStems;
    std::array<QVarLengthArray<int, 3>, 4> hiddenGods;
    LuckStart start;
    std::array<LuckPillar, 10> luck{};

    // Index of the luck pillar that runs in a calendar year, -1 before the first.
    int luckIndexInYear(int year) const;
};

// The chart of a birth moment on the given clock, for a boy or a girl (a
// chart without a sex counts as a boy's). The year and month pillars
// follow the rule; the 节 of the luck start are always the exact ones. The
// date must be one CnCalendar::CheckDate accepts.
ChartDetail ComputeChartDetail(const CivilMoment &birth, Sex sex,
                               CnCalendar::TermRule rule = CnCalendar::TermRule::Exact);

// The 节 that opened the solar month of a moment, and the one that opens the
// next month, each to the minute it falls in (its exact moment).
CivilMoment LastJie(const CivilMoment &t);
CivilMoment NextJie(const CivilMoment &t);

// The year pillar (流年) of calendar year y.
CnCalendar::GanZhi YearPillarOf(int y);

// "3年4个月5天" for a luck start.
QString LuckSpanText(const LuckStart &start);

} // namespace qelvora
