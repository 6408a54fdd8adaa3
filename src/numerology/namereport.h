#pragma once

#include "numerology/nameresult.h"

#include <QList>
#include <QString>
#include <utility>

namespace qelvora {

class DataStore;

// The overall verdict of a name by its score: 90 and above, 80 to 89, 70 to
// 79, below 70.
QString VerdictText(int score);

// The report page as stored with the program, every placeholder still in it.
QString NameReportTemplate();

// Placeholder words and their values, in the order in which they are put
// into the page. The N81 and sc texts are looked up in the store; a number
// or key without a row gives empty texts. Throws DataError when a grid
// number or the score is not a decimal number.
QList<std::pair<QString, QString>> NameReportValues(DataStore &store, const NameResult &row);

// The whole analysis page of a result row.
QString NameReportPage(DataStore &store, const NameResult &row);

} // namespace qelvora
