#include "gui/generation/poolcontroller.h"

#include "core/generation/poolrun.h"
#include "core/generation/textgrid.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/pagekit.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace qelvora {

PoolController::PoolController(Context &ctx, PoolRun &run, QTimer &timer, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_run(run), m_timer(timer), m_budget(pagekit::kTickBudget)
{
    setObjectName(u"PoolController"_s);
    connect(&m_timer, &QTimer::timeout, this, &PoolController::tick);
}

void PoolController::BuildCharacterPool(const QString &text, TextGridModel &grid, bool singleName)
{
    m_timer.stop();
    // The grid is reset first; a refused surname then leaves it empty and the
    // run without characters.
    const QString surname = m_ctx.personalSettings().surname;
    const bool accepted = IsValidSurname(m_ctx.names.chars(), surname);
    m_run.start(accepted ? CharacterPool(m_ctx.names.chars(), text) : QStringList(), singleName, grid);
    if (!AcceptSurname(m_ctx, m_ctx.mainWindow, surname))
        return;
    m_timer.start();
}

void PoolController::tick()
{
    Guarded(m_ctx, m_ctx.mainWindow, [this] {
        try {
            runTick();
        } catch (...) {
            // One error message, not one a millisecond.
            m_timer.stop();
            throw;
        }
    });
}

void PoolController::runTick()
{
    TextGridModel *grid = m_run.grid();
    if (!grid || m_run.finished())
        return;
    // The surname and name length are read as they stand; nothing can change
    // them within one tick.
    const PersonalSettings s = m_ctx.personalSettings();
    // Each step reads the surname as it stands: an edit that the settings
    // window would refuse stops the run.
    if (!IsValidSurname(m_ctx.names.chars(), s.surname)) {
        m_timer.stop();
        AcceptSurname(m_ctx, m_ctx.mainWindow, s.surname);
        return;
    }
    const PoolRun::Settings settings{s.surname, s.singleName};
    const NameScorer scorer{m_ctx.names.chars(), m_ctx.names.scores(), s.sex};
    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    {
        TextGridModel::Batch batch(*grid);
        do {
            for (int i = 0; i < pagekit::kStepsPerBatch && m_timer.isActive() && !finished; ++i)
                finished = m_run.step(settings, scorer);
        } while (!finished && m_timer.isActive() && clock.elapsed() < m_budget.count());
    }
    if (!finished)
        return;
    m_timer.stop();
    const int last = grid->gridRowCount() - 1;
    if (!grid->cell(0, last).isEmpty())
        m_ctx.dialogs.notice(m_ctx.mainWindow, u"运算完毕！名字总数为"_s + QString::number(last));
}

void PauseOrResume(QPushButton *button, QTimer &timer)
{
    if (button->text() == u"暂停" && timer.isActive()) {
        timer.stop();
        button->setText(u"恢复"_s);
    } else if (button->text() == u"恢复" && !timer.isActive()) {
        timer.start();
        button->setText(u"暂停"_s);
    }
}

} // namespace qelvora
