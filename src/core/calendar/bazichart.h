#pragma once

#include "core/calendar/solarterms.h"

#include <QString>

#include <array>

namespace qelvora {

class DataStore;

enum PillarIndex { YearPillar = 0, MonthPillar = 1, DayPillar = 2, HourPillar = 3 };

// Where a chart is shown: the main window's page says "五行不缺" for a chart
// that lacks no element, the manual naming window leaves the line empty.
enum class ChartPage { Main, ManualNaming };

// The four-pillars chart of one birth moment, every field as shown.
struct BaziChart {
    std::array<QString, 4> pillars;  // year, month, day, hour: "壬辰", "癸丑", "甲戌", "戊辰"
    std::array<QString, 4> elements; // element of each pillar's two characters: "水土"
    std::array<QString, 4> nayin;    // from table 纳音; empty until looked up or without a row
    QString lunarBirthday;           // "壬辰年十一月廿七日辰时", "壬辰年 闰四月初一日巳时"
    QString weekday;                 // "星期二"
    QString zodiac;                  // "龙"
    QString starSign;                // "摩羯座"
    QString missing;                 // each missing element followed by two spaces: "金  火  "

    // "五行缺 金  火  "; with nothing missing "五行不缺" on the main page and
    // empty text on the manual naming window.
    QString missingLine(ChartPage page) const;
};

// Element index 0..4 (金木水火土) of a stem or branch character, -1 for any
// other character.
int PillarCharElement(QChar c);
// "鼠" … "猪" for a branch character, empty text otherwise.
QString ZodiacAnimal(QChar branch);

// The chart of y-m-d at hour h (0..23; the minute does not count), without
// the NaYin. Throws CnCalendar::DateError for a date that does not exist.
BaziChart ComputeBaziChart(int y, int m, int d, int h);
// The same with the NaYin of the four pillars read from the store.
BaziChart ComputeBaziChart(const DataStore &store, int y, int m, int d, int h);
// The chart of y-m-d h:minute with the solar month found by the given rule;
// with TermRule::Formula the minute does not count.
BaziChart ComputeBaziChart(int y, int m, int d, int h, int minute, CnCalendar::TermRule rule);
BaziChart ComputeBaziChart(const DataStore &store, int y, int m, int d, int h, int minute, CnCalendar::TermRule rule);

// The rule the windows use: the switch "calendar/exactSolarTerms" of the
// program's settings (organisation and application "Qelvora"), on unless it
// is set to false.
CnCalendar::TermRule ConfiguredTermRule();

// Column nayin of the first 纳音 row of a pillar, empty text without one.
QString NaYinOf(const DataStore &store, const QString &pillar);
void LookUpNaYin(const DataStore &store, BaziChart &chart);

} // namespace qelvora
