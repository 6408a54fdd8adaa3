#pragma once

#include "core/funtools/weddingdays.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace qelvora {

class DataStore;

// The look-ups of the fun-tools window: one row of a table, chosen by the
// user's selections, always with bound values. When several rows match, the
// first in table order is used. Errors of the store propagate as DataError.
namespace FunLookups {

// Table 生肖运势: the text of each animal and relation, by
// ZodiacFortune::TextKey ("鼠·冲太岁"); the first row wins.
QHash<QString, QString> FortuneTexts(DataStore &store);

struct Fingerprint {
    QString code; // as stored
    QString reading;
};
// The row whose code equals the typed one without regard to letter case.
std::optional<Fingerprint> FindFingerprint(DataStore &store, const QString &code);

struct StarPair {
    QString title, line, text;
};
// Empty texts when there is no row.
StarPair FindStarPair(DataStore &store, const QString &own, const QString &partner);

// The value of the month's column (the month + 2nd column of the row) in the
// row of the woman's age; empty when there is none.
QString BoyOrGirl(DataStore &store, const QString &age, int lunarMonth);

struct BloodPair {
    QString verdict, text;
};
BloodPair FindBloodPair(DataStore &store, const QString &man, const QString &woman);

// A fixed text of the window (table 固定文本): "节日大全", "指纹说明",
// "生男生女说明"; empty when there is none.
QString FixedText(DataStore &store, const QString &title);

// The almanac's wedding rule, table 嫁娶宜日 (yuejian, rizhu). A row that
// is not sound raises DataError: the list would silently lose its days.
WeddingDays::WeddingRule WeddingRule(DataStore &store);

// The twelve star signs in the order of the pairing lists.
const QList<QString> &StarSigns();
// "A", "B", "O", "AB".
const QList<QString> &BloodTypes();

} // namespace FunLookups
} // namespace qelvora
