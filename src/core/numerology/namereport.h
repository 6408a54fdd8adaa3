#pragma once

#include "core/numerology/nameresult.h"

#include <QList>
#include <QString>
#include <QStringList>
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
// number or the score is not a decimal number. hints: the reasons against the
// name (NameChecker), shown in a line "提示：" under the score; none, no line.
QList<std::pair<QString, QString>> NameReportValues(DataStore &store, const NameResult &row,
                                                    const QStringList &hints = {});

// The whole analysis page of a result row.
QString NameReportPage(DataStore &store, const NameResult &row, const QStringList &hints = {});

// The reasons against a name for its report: the surname as long as that of
// the settings when the name begins with it, otherwise one character.
QStringList NameHints(const NameChecker &checker, const QString &name, const QString &surname, bool male);

} // namespace qelvora
