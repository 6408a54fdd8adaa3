#pragma once

#include "core/generation/resultrows.h"
#include "core/generation/superfilters.h"

#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qelvora {

struct Context;
class GenerationRun;
class ResultGrid;
class TextGridModel;

// Page 高分模式: the high-score run on Timer2, its counters and its grid.
class HighScorePage : public QWidget {
    Q_OBJECT
public:
    HighScorePage(Context &ctx, GenerationRun &run, QTimer &timer, TextGridModel &sortScratch,
                  QWidget *parent = nullptr);

    ResultGrid *resultGrid() const { return m_grid; }
    // Starts a run as "生成名字" does that lists only the names passing the
    // element conditions (按喜用神取名 of the manual naming window).
    void startWithElements(const ElementConditions &elements);
    // One tick of Timer2.
    void tick();
    // How long a tick may keep stepping; zero gives one batch a tick.
    void setTickBudget(std::chrono::milliseconds budget) { m_budget = budget; }

private:
    void start(const std::optional<ElementConditions> &elements = std::nullopt);
    void pauseOrResume();
    void sort();
    void runTick();
    void showCounters();
    // Completes a closing sort that a pause left in pieces.
    void settleSort();

    Context &m_ctx;
    GenerationRun &m_run;
    QTimer &m_timer;
    TextGridModel &m_scratch;
    std::chrono::milliseconds m_budget;
    // The sort after the last candidate, spread over ticks of its own so that
    // a large grid does not hold up the window.
    std::optional<GridSort> m_closingSort;
    // The order of equal scores for this page's rows (none when switched off).
    std::optional<NameOrder> runOrder();
    ResultGrid *m_grid = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_pause = nullptr;
    QLabel *m_kept = nullptr;
    QLabel *m_computed = nullptr;
    QLabel *m_total = nullptr;
};

} // namespace qelvora
