/*
 * Fills the classic grid with names built from characters drawn at random, without any scoring.
 * GenerateClassicNames draws through RandomCharacter from the generator it is handed, composes the
 * whole table in memory, then writes it to the grid row by row.
 */
#include "core/generation/classic.h"

#include "core/generation/textgrid.h"

using namespace Qt::StringLiterals;

namespace qelvora {

std::mt19937 &RandomSource()
{
    // Returned by reference so that each draw advances the one shared state; a copy would repeat
    // the same sequence.
    static std::mt19937 source{std::random_device{}()};
    return source;
}

QString RandomCharacter(const QStringList &list, std::mt19937 &random)
{
    // An empty list would give the distribution the range 0..-1, which breaks its precondition.
    if (list.isEmpty())
        return {};
    std::uniform_int_distribution<qsizetype> pick(0, list.size() - 1);
    return list[pick(random)];
}

void GenerateClassicNames(TextGridModel &grid, const QStringList &list, const ClassicInputs &inputs,
                          std::mt19937 &random)
{
    TextGridModel::Batch batch(grid);
    grid.clearGrid(1);
    std::vector<QStringList> rows(kClassicRows, QStringList(kClassicColumns, QString()));
    for (int c = 0; c < kClassicColumns; ++c) {
        for (int r = 0; r < kClassicRows; ++r) {
            // Both draws come before the fixed character replaces one, so a fixed character does
            // not change how many random numbers a name uses.
            QString first = RandomCharacter(list, random);
            QString second = inputs.singleName ? QString() : RandomCharacter(list, random);
            if (!inputs.fixedCharacter.isEmpty()) {
                if (inputs.fixedPosition == u"一")
                    first = inputs.fixedCharacter;
                else if (inputs.fixedPosition == u"二")
                    second = inputs.fixedCharacter;
            }
            rows[static_cast<size_t>(r)][c] = inputs.surname + first + second;
        }
    }
    grid.setGridRowCount(kClassicRows);
    for (int r = 0; r < kClassicRows; ++r)
        grid.setGridRow(r, rows[static_cast<size_t>(r)]);
}

} // namespace qelvora
