/*
 * Copies into a second grid the rows of a result grid whose name the checker does not flag; the
 * test of a single row can also be called alone.
 */
#include "core/generation/namefilter.h"

#include "core/generation/resultrows.h"
#include "core/generation/superfilters.h"
#include "core/generation/textgrid.h"
#include "core/numerology/namecheck.h"

namespace qelvora {

bool PassesNameCheck(const NameChecker &checker, const QString &row, int surnameLength, bool male)
{
    // A row with an empty name fails before the checker is asked.
    const QStringView name = TextGridModel::cellIn(row, 1);
    return !name.isEmpty() && !checker.flagged(name, surnameLength, male);
}

int FilterByNameCheck(const TextGridModel &source, TextGridModel &target, const NameChecker &checker, int surnameLength,
                      bool male)
{
    SetResultGridHeader(target);
    int copied = 0;
    FilterRows(source, target, Trailer::OnlyWhenEmpty, [&](const QString &row) {
        const bool pass = PassesNameCheck(checker, row, surnameLength, male);
        // The bool adds 1 for a row that passes and 0 otherwise.
        copied += pass;
        return pass;
    });
    return copied;
}

} // namespace qelvora
