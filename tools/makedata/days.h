#pragma once

#include "tablefile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qelvora::makedata {

// The two tables of the calendar day: 历史上的今天 (an HTML page of events,
// newest first) and 生日分析 (a plain text for each birthday). Both are built
// from curated files under data/curated/ whose rows name the day as "MM-DD".

// Fewest events a day of 历史上的今天 shows, and fewest Chinese characters of
// a 生日分析 text.
inline constexpr int kMinEventsPerDay = 5;
inline constexpr int kMinBirthdayChars = 150;

// Month and day of "MM-DD" when it is a day of the calendar (29 February
// included); otherwise {0, 0}.
struct MonthDay {
    int month = 0;
    int day = 0;
};
MonthDay ParseMonthDay(const QString &text);

// Rows of 历史上的今天 (h_month, h_day, h_con) from the events file: columns
// 日期, 年份, 来源, 事件. Throws InputError naming file and line of a bad date,
// a missing or malformed year, an unknown source, an empty or repeated event,
// and of a day with fewer than kMinEventsPerDay events.
QList<QStringList> BuildHistoryRows(const LoadedTable &events);

// Rows of 生日分析 (day, content) from the texts file: columns 日期, 内容.
// Throws InputError naming file and line of a bad date, a text that is too
// short or that another day already has, and of a sentence that another
// day's text already uses.
QList<QStringList> BuildBirthdayRows(const LoadedTable &texts);

// Checks the finished rows of 历史上的今天 or 生日分析: every key a real
// day, written without leading zeros, and every day of the year there.
// Throws InputError.
void CheckDayTable(const QString &table, const QList<QStringList> &rows);

// The column lists of the two curated files.
TableSpec HistorySourceSpec();
TableSpec BirthdaySourceSpec();

} // namespace qelvora::makedata
