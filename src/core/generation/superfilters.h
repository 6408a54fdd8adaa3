#pragma once

#include "core/generation/textgrid.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace qelvora {

class DataStore;

// The two-step filters of the super-auspicious windows. Step 1 copies from a
// page's result grid the rows that meet conditions on the elements, strokes
// or characters of the given name; step 2 keeps the rows of step 1 whose grid
// numbers and three talents have levels the user allows. Rows move whole,
// with the 序号 they had in the source.

// Where the given name starts in a row, as the personal settings say now
// (not as they said when the row was made).
struct NameShape {
    bool singleSurname = true;
    bool singleName = false;
};

// Condition boxes of the element page. Each text joins the element
// characters of the checked boxes of its condition, in the order 金木水火土.
struct ElementConditions {
    bool firstOn = false; // A: the first given character's element is one of `first`
    QString first;
    bool secondOn = false; // B: the same for the second given character, when there is one
    QString second;
    bool requiredOn = false; // C: each element of `required` occurs in the row
    QString required;
    bool forbiddenOn = false; // D: no element of `forbidden` occurs in the row
    QString forbidden;
    // E: a given-name character carries one of `supplied`. The surname does
    // not count: a name supplies an element only by what the parents choose.
    bool suppliedOn = false;
    QString supplied;
};

struct StrokeRange {
    bool on = false;
    int low = 0;
    int high = 0;
    bool holds(int n) const { return !on || (low <= n && n <= high); }
};

struct StrokeConditions {
    bool kangxi = false; // column 康熙笔画 rather than 简体笔画
    StrokeRange first;   // the first given character
    StrokeRange second;  // the second, tested only for two-character names
    StrokeRange total;   // all characters, surname included
};

struct CharacterConditions {
    bool firstOn = false;
    QString first;
    bool secondOn = false; // rows of a one-character name pass it
    QString second;
};

// The tests on one stored row of a result grid.
bool PassesElements(const ElementConditions &c, NameShape shape, const QString &row);
bool PassesStrokes(const StrokeConditions &c, NameShape shape, const QString &row);
bool PassesCharacters(const CharacterConditions &c, NameShape shape, const QString &row);

// The fortune levels in the order of the step-2 boxes.
enum class GridLevel { GreatLuck, Luck, HalfLuck, Bad, GreatBad };
enum class TalentLevel { Luck, Even, Bad };

// The levels of table N81 by number and of table sc by three-element key,
// loaded once so that a filter run touches no SQL.
class FortuneLevels {
public:
    FortuneLevels();
    // A jx that is not one of the known levels leaves the entry without one.
    void setGridLevel(int number, const QString &jx);
    void setTalentLevel(const QString &key, const QString &jx);
    static FortuneLevels FromStore(DataStore &store);

    // -1 when there is none. A number above 81 is judged as the score judges
    // it: less 80 until it is at most 81.
    int gridLevel(int number) const;
    int talentLevel(int tian, int ren, int di) const;

private:
    std::array<qint8, 82> m_grid{};
    std::array<qint8, 125> m_talent{};
};

struct FortuneConditions {
    std::array<bool, 5> grid{true, true, true, false, false}; // 大吉 吉 半吉 凶 大凶
    std::array<bool, 3> talent{true, true, false};            // 吉 平 凶
    bool lonely = false;                                      // drop the female lonely numbers
};

bool PassesFortune(const FortuneConditions &c, const FortuneLevels &levels, const QString &row);

// The common frame: the target keeps its header row and receives, in order,
// every data row of the source that passes the test. Step 1 leaves one empty
// row when nothing passes; step 2 always ends with one empty row. The target
// is filled in one model reset.
enum class Trailer { OnlyWhenEmpty, Always };
template <typename Test>
void FilterRows(const TextGridModel &source, TextGridModel &target, Trailer trailer, Test &&test)
{
    std::vector<QString> rows;
    rows.push_back(target.rowText(0));
    for (int r = 1; r < source.gridRowCount(); ++r) {
        const QString &row = source.rowText(r);
        if (test(row))
            rows.push_back(row);
    }
    if (rows.size() == 1 || trailer == Trailer::Always)
        rows.emplace_back();
    target.replaceRows(std::move(rows));
}

inline void FilterByElements(const TextGridModel &source, TextGridModel &target, const ElementConditions &c,
                             NameShape shape)
{
    FilterRows(source, target, Trailer::OnlyWhenEmpty,
               [&](const QString &row) { return PassesElements(c, shape, row); });
}

inline void FilterByStrokes(const TextGridModel &source, TextGridModel &target, const StrokeConditions &c,
                            NameShape shape)
{
    FilterRows(source, target, Trailer::OnlyWhenEmpty,
               [&](const QString &row) { return PassesStrokes(c, shape, row); });
}

inline void FilterByCharacters(const TextGridModel &source, TextGridModel &target, const CharacterConditions &c,
                               NameShape shape)
{
    FilterRows(source, target, Trailer::OnlyWhenEmpty,
               [&](const QString &row) { return PassesCharacters(c, shape, row); });
}

inline void FilterByFortune(const TextGridModel &stepOne, TextGridModel &target, const FortuneConditions &c,
                            const FortuneLevels &levels)
{
    FilterRows(stepOne, target, Trailer::Always, [&](const QString &row) { return PassesFortune(c, levels, row); });
}

} // namespace qelvora
