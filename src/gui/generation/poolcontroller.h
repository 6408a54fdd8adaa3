#pragma once

#include <QObject>

#include <chrono>

class QPushButton;
class QTimer;

namespace qelvora {

struct Context;
class PoolRun;
class TextGridModel;

// Drives the one pool run that the custom and poetry pages share on Timer1.
class PoolController : public QObject {
    Q_OBJECT
public:
    PoolController(Context &ctx, PoolRun &run, QTimer &timer, QObject *parent = nullptr);

    // Builds the pool of a text, resets the grid and the run, and starts
    // Timer1; a run in progress on the other page stops where it is.
    void BuildCharacterPool(const QString &text, TextGridModel &grid, bool singleName);
    // One tick of Timer1.
    void tick();
    void setTickBudget(std::chrono::milliseconds budget) { m_budget = budget; }

    QTimer &timer() const { return m_timer; }
    PoolRun &run() const { return m_run; }

private:
    void runTick();

    Context &m_ctx;
    PoolRun &m_run;
    QTimer &m_timer;
    std::chrono::milliseconds m_budget;
};

// Pause and resume of Timer1 by a page's button ("暂停"/"恢复").
void PauseOrResume(QPushButton *button, QTimer &timer);

} // namespace qelvora
