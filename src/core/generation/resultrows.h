#pragma once

#include "core/numerology/chartable.h"
#include "core/numerology/fivegrids.h"
#include "core/numerology/largearray.h"
#include "core/numerology/namecheck.h"
#include "core/numerology/nameresult.h"

#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qelvora {

class TextGridModel;

// The eight headers of a scored result grid: 序号, 名字, 拼音, 五行, 简体笔画,
// 康熙笔画, 五格, 评分.
const QStringList &ResultGridHeader();
void SetResultGridHeader(TextGridModel &grid);

// What scoring a name needs: the character and score tables and the sex the
// score is judged for (the sex of the personal settings).
struct NameScorer {
    const CharTable &chars;
    const ScoreTables &scores;
    Sex sex;
    NameResult score(const QString &fullName, bool singleName, bool singleSurname) const
    {
        return ScoreFullName(chars, scores, fullName, singleSurname, singleName, sex);
    }
};

// Writes the result row of a full name into a row (序号 = the row); the row
// count is the caller's.
void FillResultRow(TextGridModel &grid, int row, const QString &name, bool singleName, bool singleSurname,
                   const NameScorer &scorer);
// The cells of a result row as the grid keeps them.
QString ResultRowText(int row, const NameResult &r);

// The name-quality keys of the rows of a run, made as the rows are kept, by
// 序号: a sort with the same order reads a row's key here instead of making
// it again, as long as the row under that 序号 still holds the name the key
// was made for (after a sort or a filter, the rows that moved are keyed
// anew).
class NameKeyTable {
public:
    // Keys for names of the surname under the order from now on.
    void reset(const NameOrder &order, const QString &surname);
    // No keys and no order.
    void clear();
    bool active() const { return m_order.has_value(); }
    bool madeFor(const NameOrder &order) const { return m_order && *m_order == order; }
    // The key of the next kept name (序号 one more than the last), given by
    // its given name; a given name of other than one or two characters gets
    // no key.
    void append(QStringView given);
    // The key made for the name under the 序号, when the full name is that
    // name; null otherwise.
    const NameOrder::Key *find(int number, QStringView fullName) const
    {
        if (number < 1 || static_cast<size_t>(number) > m_entries.size())
            return nullptr;
        const Entry &e = m_entries[static_cast<size_t>(number - 1)];
        const qsizetype s = m_surname.size();
        if (e.given == 0 || fullName.size() != s + e.given || fullName[s].unicode() != e.key.first ||
            (e.given == 2 && fullName[s + 1].unicode() != e.key.second) || fullName.first(s) != m_surname)
            return nullptr;
        return &e.key;
    }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        NameOrder::Key key;
        std::uint8_t given = 0; // the given name's length; 0: no key
    };
    std::optional<NameOrder> m_order;
    QString m_surname;
    std::vector<Entry> m_entries;
};

// Reorders the data rows by descending score through the scratch table; then
// 序号 runs 1, 2, 3, … from the top. Names of equal score keep their order,
// or, with an order, follow its name-quality rules. A score that is not a
// whole number from 0 to 100 stops the sort before any row has moved
// (DataError).
// The keys of a run (made under the same order) spare the sort making them.
void SortGridByScore(TextGridModel &grid, TextGridModel &scratch, const std::optional<NameOrder> &order = {},
                     const NameKeyTable *keys = nullptr);

// The same sort in pieces, for a grid too large to sort within one timer
// tick: each run() works until its budget is used and tells whether the grid
// is sorted. The grid must not change between the pieces. When the 序号
// cells name every data row once, as in the grids of the runs, the grid holds
// every row once between pieces; only the order and the 序号 cells are on the
// way.
class GridSort {
public:
    GridSort(TextGridModel &grid, TextGridModel &scratch, std::optional<NameOrder> order = {},
             const NameKeyTable *keys = nullptr);
    ~GridSort();
    bool run(std::chrono::nanoseconds budget);
    bool done() const { return m_phase == Phase::Done; }

private:
    // Scan reads the rows (and stops at a bad score before anything moves);
    // Order finds the row that comes to each place. When the 序号 cells name
    // every data row once, as the grids of the runs always do, Invert and
    // Number give each row its new 序号 where it lies and Place brings the
    // rows to their places by exchanges; else Copy, WriteBack and Renumber
    // copy the rows aside, as the scratch table's steps do, and write them
    // back.
    enum class Phase { Scan, Order, Invert, Number, Place, Copy, WriteBack, Renumber, Done };

    TextGridModel &m_grid;
    TextGridModel &m_scratch;
    int m_last;
    Phase m_phase = Phase::Scan;
    int m_next = 1;
    std::optional<NameOrder> m_order;
    const NameKeyTable *m_keys = nullptr; // made under m_order, else null
    // Per scored row, in grid order: its 序号 (later, per row, its new
    // place; while Place exchanges rows, the row at each place) and its
    // score's group (100 - score).
    LargeArray<std::int32_t> m_index;
    LargeArray<std::int32_t> m_where; // while Place exchanges rows, the place of each
    LargeArray<std::uint8_t> m_group;
    std::array<std::uint32_t, 101> m_count{};
    std::array<std::uint32_t, 101> m_offset{};
    std::vector<bool> m_seen;     // 序号 values met so far
    std::vector<bool> m_nameless; // rows without a name
    bool m_permutation = true;
    std::unique_ptr<NameOrderSort> m_sorter; // with an order
    LargeArray<std::int32_t> m_sorted;       // the 序号 of the row that comes to each place
    int m_scored = 0;                        // rows with a score (counted by the scan)
    std::vector<QString> m_copies;           // Copy's rows
    int m_cutoff = 0;                        // the first place not renumbered
};

// Writes every cell of the grid followed by "|", each row ending in CR LF, in
// the system's narrow encoding. A file that cannot be created or written
// throws DataError naming the failure; rows already written stay.
void ExportGridToText(const TextGridModel &grid, const QString &path);

} // namespace qelvora
