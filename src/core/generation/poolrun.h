#pragma once

#include "core/generation/resultrows.h"
#include "core/numerology/chartable.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qelvora {

class TextGridModel;

// The characters of a text that the dictionary holds, each once, at the
// place of its last occurrence: 明华明 gives 华, 明.
QStringList CharacterPool(const CharTable &chars, const QString &text);

// The state of a custom or poetry run: every ordered pair of pool characters
// (or every character, for one-character names) is scored into the target
// grid in generation order.
class PoolRun {
public:
    // Resets the target grid (header and one empty row) and the run.
    void start(const QStringList &pool, bool singleName, TextGridModel &grid);
    // What a step reads from the personal settings as they stand.
    struct Settings {
        QString surname;
        bool singleName = false;
    };
    // One combination; returns true when the run finished at this step.
    bool step(const Settings &settings, const NameScorer &scorer);

    bool finished() const { return m_finished; }
    TextGridModel *grid() const { return m_grid; }
    int size() const { return static_cast<int>(m_pool.size()); }

private:
    QStringList m_pool;
    QStringList m_second;
    int m_first = 1;
    int m_secondPos = 1;
    TextGridModel *m_grid = nullptr;
    bool m_finished = true;
};

// The check boxes of a poem: each character that is no separator at its
// column (position within the line) and line, both from 1. Each of
// "，。、！？", CR and LF ends a line. Characters beyond column or line 100
// have no place in the table and are left out.
struct PoemCell {
    int column;
    int line;
    QChar character;
};
constexpr int kPoemTableSize = 100;
std::vector<PoemCell> LayoutPoem(const QString &text);

} // namespace qelvora
