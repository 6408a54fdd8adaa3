#pragma once

#include <QString>

#include <optional>

namespace qelvora {

class CharTable;
class DataStore;

// The reference texts of the look-up windows, each the first row of its table
// whose key equals the given text. Empty text when there is no row.

// 生肖分析 by the zodiac animal as the chart shows it ("龙").
QString ZodiacPage(const DataStore &store, const QString &animal);
// 星座分析 by the star sign as the chart shows it ("天蝎座").
QString StarSignPage(const DataStore &store, const QString &starSign);
// The key of 生日分析: month × 100 + day as decimal text ("108" for 1月8日).
// Throws DataError when month or day is not a number.
QString BirthdayKey(const QString &month, const QString &day);
// 生日分析 (plain text) of a month and day given as texts.
QString BirthdayText(const DataStore &store, const QString &month, const QString &day);
// 历史上的今天 of a month and day given as texts ("1", "8").
QString HistoryPage(const DataStore &store, const QString &month, const QString &day);
// 百家姓 by the surname; none when the surname has no row.
std::optional<QString> SurnamePage(const DataStore &store, const QString &surname);
// A character's dictionary page: its short explanation followed by its
// detailed one; empty for a character without a row.
QString DictionaryPage(const DataStore &store, const QString &character);

// The two characters that the name-meaning window explains: the first and
// second character of a given name, each empty when absent or not a known
// character.
struct NameMeaningChars {
    QString first;
    QString second;
};
NameMeaningChars NameMeaningCharacters(const CharTable &chars, const QString &givenName);

} // namespace qelvora
