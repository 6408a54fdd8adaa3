#pragma once

#include <QList>
#include <QStringList>

namespace qelvora::makedata {

// The 125 rows of table sc, one per element triple of 天格, 人格 and 地格,
// fields in the column order of the schema. The verdicts and texts follow from
// how the elements of each pair of grids act on each other (see the file).
QList<QStringList> ThreeTalentRows();

} // namespace qelvora::makedata
