#pragma once

#include "core/funtools/zodiacfortune.h"

#include <QList>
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

// The relations of a zodiac branch to the year's 太岁 (the program's own).
using ZodiacFortune::TaiSuiRelations;

// The rows of table 嫁娶宜日 from the text of 嫁娶宜日.tsv: each line a month
// branch, a tab and the day pillars it allows, separated by blanks (lines
// starting with '#' are comments). One row (branch, pillar) per day. Throws
// InputError naming the file and line of a line of another form.
QList<QStringList> WeddingRuleRows(const QString &text, const QString &fileName);

} // namespace qelvora::makedata
