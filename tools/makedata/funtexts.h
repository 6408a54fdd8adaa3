#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace qelvora::makedata {

// Sectioned text, the form of the curated fun-tools files: a line "[key]"
// opens a section, the lines up to the next one are its text (lines starting
// with '#' are comments; blank lines at either end of a section are dropped,
// blank lines within it separate paragraphs). Throws InputError naming the
// file and line of text before the first section or of a key given twice.
QMap<QString, QString> ParseSections(const QString &text, const QString &fileName);

// The festival list: its first line must be exactly the program's first line,
// and the twelve lines hold January to December. Each festival is a name with
// its date in square brackets: "MM/DD" of that month, "农历<month>月<day>"
// written the lunar way, a weekday rule "<月>第N个星期X", or a solar term
// "<term>当天". Returns the problems found; empty when the list is sound.
// The festivals the list must hold (the traditional ones and those once
// missed), one problem for each that is missing.
QStringList MissingFestivals(const QString &text);
QStringList FestivalListProblems(const QString &text);

// The relation of a zodiac branch to the branch of the year's 太岁, as the
// almanacs name them, in the order they are told: "值太岁", "冲太岁",
// "刑太岁", "破太岁", "害太岁", "三合", "六合"; "平" when there is none.
QStringList TaiSuiRelations(int branch, int yearBranch);

} // namespace qelvora::makedata
