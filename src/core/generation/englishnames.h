#pragma once

#include "core/numerology/chartable.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qelvora {

class DataStore;

// The character whose pinyin initial picks the English names: the first of
// the given name's first and second characters and the surname's first that
// the dictionary holds. None when neither is there.
std::optional<QChar> EnglishNameKey(const CharTable &chars, const QString &surname, const QString &given);

// The initial of the key character's toneless pinyin; empty when it has no
// pinyin.
QString PinyinInitial(const CharTable &chars, QChar key);

// The proposals of table 英文名 for an initial (any letter case) and a sex
// ("男" or "女"), most popular first.
QStringList EnglishNamesFor(DataStore &store, const QString &letter, const QString &sex);

} // namespace qelvora
