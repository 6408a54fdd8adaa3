#pragma once

#include <QString>

namespace qelvora {

class NameChecker;
class TextGridModel;

// Whether a row of a result grid passes the check: it has a name (column
// 名字) and the checker does not flag it.
bool PassesNameCheck(const NameChecker &checker, const QString &row, int surnameLength, bool male);

// The step-1 filter "排除谐音不雅或字义不当的名字": copies from source, whole and
// in order, the data rows whose name (column 名字) the checker does not flag;
// their 序号 stay those of the source. Target gets the result-grid header,
// the copied rows and, when none is copied, one empty row. The first
// surnameLength characters of each name are the surname; male: the baby is a
// boy. Rows without a name are left out. Returns the number of rows copied.
int FilterByNameCheck(const TextGridModel &source, TextGridModel &target, const NameChecker &checker, int surnameLength,
                      bool male);

} // namespace qelvora
