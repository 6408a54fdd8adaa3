#pragma once

#include "core/generation/resultrows.h"
#include "core/generation/superfilters.h"
#include "core/numerology/chartable.h"
#include "core/numerology/fivegrids.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qelvora {

class TextGridModel;

// What a high-score run takes from the personal settings when it starts.
struct GenerationInputs {
    QString surname;
    Sex sex = Sex::None;
    bool singleName = false;
    // Empty when the run has no fixed character (switched off, or a character
    // the dictionary does not hold).
    QString fixedCharacter;
    QString fixedPosition; // "一" or "二"
    // The element conditions of the filter window applied to the run: a
    // name that reaches the threshold is listed only when it passes them
    // (按喜用神取名 asks for the favourable element this way).
    std::optional<ElementConditions> elements;
};

// The state of one high-score run: every candidate of the list (crossed with
// itself for two-character names) is scored, and those reaching the threshold
// are written to the grid in the order they were scored. The caller drives
// step() from its timer and finishes the run when done() turns true.
class GenerationRun {
public:
    // Resets the run and the grid (header kept, one empty data row). Throws
    // DataError before touching anything when the surname has no Kangxi count.
    // The tables must outlive the run.
    // For two-character names, pairs are whole given names scored after the
    // list crossed with itself (with a fixed character, those that hold it in
    // its place): the attested pairs with a grammar character (AttestedPairs).
    // With an order (its surname length and sex become the run's), each kept
    // row's name key is made as the row is written, for the sorts to read
    // (keys()).
    void start(const CharTable &chars, const ScoreTables &scores, const QStringList &list,
               const GenerationInputs &inputs, TextGridModel &grid, const QStringList &pairs = {},
               std::optional<NameOrder> order = {});
    // Scores the next candidate; does nothing once done.
    void step() { advance(1); }
    // Scores up to `count` candidates in one go and tells how many it scored
    // (fewer only at the end of the run).
    qint64 advance(qint64 count);
    bool done() const { return m_computed >= m_total; }

    qint64 total() const { return m_total; }
    qint64 computed() const { return m_computed; }
    int kept() const { return m_nextRow - 1; }
    // The run's own surname length and sex, which its rows were made for.
    int surnameLength() const { return static_cast<int>(m_surname.size()); }
    Sex sex() const { return m_sex; }
    int threshold() const { return m_threshold; }
    // The element conditions the run's names must pass, if any.
    const std::optional<ElementConditions> &elements() const { return m_elements; }
    bool completionShown() const { return m_completionShown; }
    void setCompletionShown() { m_completionShown = true; }
    bool started() const { return m_grid != nullptr; }
    // The name keys of the kept rows, by 序号; empty for a run without an
    // order.
    const NameKeyTable &keys() const { return m_keys; }

private:
    struct Entry {
        QChar zi;
        int kangxi = -1; // -1: the character has no usable count
        CharInfo info;
        int column = 0; // its count's place in the score table (0: no usable count)
    };
    Entry entry(QChar c) const;
    void makeScoreTable();
    int scoreOf(const Entry &g1, const Entry *g2) const;
    void keep(const Entry &g1, const Entry *g2);

    const CharTable *m_chars = nullptr;
    const ScoreTables *m_scores = nullptr;
    TextGridModel *m_grid = nullptr;

    std::vector<Entry> m_list;
    // The score of every two counts that the list's characters have, as the
    // surname and sex give it: scoring a candidate is a look-up in a row of
    // it. A row or column per count met (0: no usable count, where nothing
    // scores), and one more column for an absent second character. Scores
    // are 0 to 100; -1 where a count is missing.
    std::vector<std::int8_t> m_scoreTable;
    std::vector<int> m_countColumn; // by Kangxi count: its place, 0 for none met
    int m_columns = 0;
    std::vector<std::int32_t> m_listColumns; // each list entry's column, in list order
    std::vector<std::pair<Entry, Entry>> m_pairs;
    qint64 m_crossed = 0;         // the candidates before the pairs
    std::vector<Entry> m_surname; // one or two
    Entry m_fixed;
    bool m_hasFixed = false;
    bool m_fixedFirst = true;
    bool m_singleName = false;
    Sex m_sex = Sex::None;
    std::optional<ElementConditions> m_elements;

    qint64 m_total = 0;
    qint64 m_computed = 0;
    int m_outer = 1;
    int m_inner = 1;
    int m_nextRow = 1;
    int m_threshold = 95;
    bool m_completionShown = false;
    NameKeyTable m_keys;
    std::vector<char16_t> m_buffer; // the row being written
};

// The boys' or girls' common-character list, in row order: each row's zi from
// the join with 五行. Rows whose character 五行 does not hold (an empty zi)
// cannot be named and are left out.
class DataStore;
QStringList CommonCharacters(DataStore &store, bool boys);
// The good names of table 虚字名字 (以沫, 未央) whose characters other than
// the grammar ones are all in the list: a grammar character stays out of the
// lists and of free pairing, and its attested pairs come to the sex whose
// list holds their other character. None from a data file without the table.
QStringList AttestedPairs(DataStore &store, const QStringList &list);

} // namespace qelvora
