/*
 * Turns a text into a pool of distinct characters and scores the names made from it, one per step.
 * CharacterPool supplies the list, start() stores it with the target grid, and each step() writes
 * one row and moves the positions on. LayoutPoem is independent of the run and only places a
 * poem's characters in a table.
 */
#include "core/generation/poolrun.h"

#include "core/generation/textgrid.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace qelvora {

QStringList CharacterPool(const CharTable &chars, const QString &text)
{
    QStringList reversed;
    QSet<QChar> seen;
    // Walking backwards makes the first meeting with a character its last occurrence; the result
    // is turned round again at the end.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (!chars.contains(c) || seen.contains(c))
            continue;
        seen.insert(c);
        reversed << QString(c);
    }
    return QStringList(reversed.rbegin(), reversed.rend());
}

void PoolRun::start(const QStringList &pool, bool singleName, TextGridModel &grid)
{
    grid.setGridRowCount(2);
    grid.setGridRow(1, {});
    m_pool = pool;
    // The empty strings keep this list as long as the pool, so step() can index it whichever name
    // length its settings ask for.
    m_second = singleName ? QStringList(pool.size(), QString()) : pool;
    m_first = m_secondPos = 1;
    // The run keeps only a pointer, so the grid must outlive its steps.
    m_grid = &grid;
    m_finished = false;
}

bool PoolRun::step(const Settings &settings, const NameScorer &scorer)
{
    // Only the step that ends the run returns true; later calls return false.
    if (m_finished || !m_grid)
        return false;
    const int k = size();
    const bool singleSurname = settings.surname.size() == 1;
    if (!settings.singleName) {
        if (m_first <= k && m_secondPos <= k) {
            // Rows follow the pairs: with k = 3, first 2 and second 1 give row 4, and the last
            // pair gives row 9.
            const int row = (m_first - 1) * k + m_secondPos;
            const QString name = settings.surname + m_pool[m_first - 1] + m_second[m_secondPos - 1];
            if (m_grid->gridRowCount() <= row)
                m_grid->setGridRowCount(row + 1);
            FillResultRow(*m_grid, row, name, false, singleSurname, scorer);
            m_grid->setGridRowCount(row + 1);
        }
        // The second position turns fastest: with k = 3, (1,3) is followed by (2,1), and after
        // (3,3) the first becomes 4, which ends the run. An empty pool ends at once without a row.
        if (m_secondPos <= k && ++m_secondPos == k + 1) {
            m_secondPos = 1;
            ++m_first;
        }
        m_finished = m_first > k || m_secondPos > k;
    } else {
        if (m_first <= k) {
            const QString name = settings.surname + m_pool[m_first - 1];
            if (m_grid->gridRowCount() <= m_first)
                m_grid->setGridRowCount(m_first + 1);
            FillResultRow(*m_grid, m_first, name, true, singleSurname, scorer);
            m_grid->setGridRowCount(m_first + 1);
        }
        if (m_first <= k)
            ++m_first;
        m_finished = m_first > k;
    }
    return m_finished;
}

std::vector<PoemCell> LayoutPoem(const QString &text)
{
    static const QString separators = u"，。、！？\r\n"_s;
    std::vector<PoemCell> cells;
    int line = 1;
    int column = 1;
    for (QChar c : text) {
        // Separators in a row each count, so a comma followed by CR and LF moves three lines on.
        if (separators.contains(c)) {
            ++line;
            column = 1;
            continue;
        }
        if (line <= kPoemTableSize && column <= kPoemTableSize)
            cells.push_back({column, line, c});
        ++column;
    }
    return cells;
}

} // namespace qelvora
