#pragma once

#include <QString>
#include <QStringList>

namespace qelvora {

class DataStore;

// The poem choice, read from table 诗词 with bound values. A title follows
// the chosen dynasty and poet: titles that several poets share (无题, 春日 …)
// lead to the chosen poet's own poem.
QStringList PoemDynasties(DataStore &store);
QStringList PoemPoets(DataStore &store, const QString &dynasty);
QStringList PoemTitles(DataStore &store, const QString &dynasty, const QString &poet);
// The text of the first such poem; empty when there is none.
QString PoemText(DataStore &store, const QString &dynasty, const QString &poet, const QString &title);

} // namespace qelvora
