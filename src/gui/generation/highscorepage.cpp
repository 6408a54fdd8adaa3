/*
 * Runs a long name generation in short slices on a timer, so that the window stays responsive.
 * start() prepares the run and starts the timer; each tick then advances the run within a time
 * budget and updates the counters. Once the candidates are used up, a closing sort is spread over
 * further ticks, and the last of them stops the timer and reports completion. Pausing just stops
 * the timer, so the run and a half-finished sort keep their state. Actions that read the grid
 * settle such a sort first.
 */
#include "gui/generation/highscorepage.h"

#include "core/generation/generationrun.h"
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "gui/generation/modehooks.h"
#include "gui/generation/resultgrid.h"
#include "gui/generation/sortorder.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/pagekit.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {
const QString kKept = u"已生成符合条件的名字数量为："_s;
const QString kComputed = u"已运算的名字数量为："_s;
const QString kTotal = u"总数量为："_s;
} // namespace

// The run, the timer and the scratch grid are held by reference and must outlive the page.
HighScorePage::HighScorePage(Context &ctx, GenerationRun &run, QTimer &timer, TextGridModel &sortScratch,
                             QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_run(run), m_timer(timer), m_scratch(sortScratch), m_budget(pagekit::kTickBudget)
{
    using namespace pagekit;
    auto *group = new QGroupBox(this);
    group->setObjectName(u"GroupBox1"_s);
    group->setGeometry(4, 0, 858, 74);

    m_progress = new QProgressBar(group);
    m_progress->setObjectName(u"ProgressBar1"_s);
    m_progress->setGeometry(8, 10, 190, 17);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    QPushButton *generate = button(u"Button5"_s, u"生成名字"_s, group, QRect(214, 6, 80, 25));
    m_pause = button(u"Button34"_s, u"暂停"_s, group, QRect(300, 6, 80, 25));
    QPushButton *sortButton = button(u"Button22"_s, u"按分数排序"_s, group, QRect(386, 6, 86, 25));
    QPushButton *filter = button(u"Button8"_s, u"筛选"_s, group, QRect(478, 6, 80, 25));
    QPushButton *exportButton = button(u"Button13"_s, u"导出名字"_s, group, QRect(564, 6, 80, 25));

    m_kept = label(u"Label43"_s, kKept + u' ', group, QRect(8, 36, 222, 16));
    m_computed = label(u"Label5"_s, kComputed, group, QRect(234, 36, 176, 16));
    m_total = label(u"Label7"_s, kTotal, group, QRect(414, 36, 124, 16));
    hint(u"Label30"_s, gridHint(), group, QRect(542, 36, 310, 16));
    hint(u"Label38"_s, u"高分模式显示95分及以上的名字，单字名的情况下，将显示全部分数的名字"_s, group,
         QRect(470, 54, 382, 16));

    m_grid = new ResultGrid(ctx, ResultGrid::Kind::HighScore, u"StringGrid1"_s, this);
    m_grid->setGeometry(4, 76, 858, 407);
    m_grid->setColumnWidths({53, 86, 108, 136, 149, 115, 84, 71});
    m_grid->setMenuNames({u"gaofenPopupMenu2", u"MenuItem1", u"N8", u"MenuItem2", u"N12"});

    const auto on = [this](QPushButton *b, void (HighScorePage::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { Guarded(m_ctx, this, [this, handler] { (this->*handler)(); }); });
    };
    connect(generate, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { start(); }); });
    on(m_pause, &HighScorePage::pauseOrResume);
    on(sortButton, &HighScorePage::sort);
    connect(filter, &QPushButton::clicked, this, [this] {
        Guarded(m_ctx, this, [this] {
            settleSort();
            OpenSuperAuspiciousFilter(m_ctx, m_grid->grid());
        });
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        Guarded(m_ctx, this, [this] {
            settleSort();
            pagekit::exportGrid(m_ctx, this, m_grid->grid());
        });
    });
    // The timer comes from outside and its interval is not set here; the page only starts and
    // stops it.
    connect(&m_timer, &QTimer::timeout, this, &HighScorePage::tick);
}

void HighScorePage::startWithElements(const ElementConditions &elements)
{
    start(elements);
}

void HighScorePage::start(const std::optional<ElementConditions> &elements)
{
    // A run in progress is discarded; it must not tick into the new one while
    // a message of the start is open.
    m_timer.stop();
    // A closing sort left from the previous run works on the same grid and must not continue on
    // the new rows.
    m_closingSort.reset();
    const PersonalSettings s = m_ctx.personalSettings();
    if (!IsValidSurname(m_ctx.names.chars(), s.surname)) {
        // The grid is reset before the surname is read, so a refused start
        // leaves no list of an earlier run, nor its counters, on the page.
        m_pause->setText(u"暂停"_s);
        {
            // One blank row stays under the header, and its old cells are overwritten explicitly.
            TextGridModel::Batch batch(m_grid->grid());
            m_grid->grid().setGridRowCount(2);
            m_grid->grid().setGridRow(1, {});
        }
        m_kept->setText(kKept + u'0');
        m_computed->setText(kComputed);
        m_total->setText(kTotal);
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        AcceptSurname(m_ctx, this, s.surname);
        return;
    }
    GenerationInputs in;
    in.surname = s.surname;
    in.sex = s.sex;
    in.singleName = s.singleName;
    // A fixed character the table does not know is left out silently, and the run starts without
    // it.
    if (s.fixedEnabled && IsKnownCharacter(m_ctx.names.chars(), s.fixedCharacter)) {
        in.fixedCharacter = s.fixedCharacter.left(1);
        in.fixedPosition = s.fixedPosition;
    }
    in.elements = elements;
    m_pause->setText(u"暂停"_s);
    const QStringList list = CommonCharacters(m_ctx.store, s.sex == Sex::Boy);
    // With the quality order on, the run keys its rows as it keeps them, so
    // that its closing sort need not.
    m_run.start(m_ctx.names.chars(), m_ctx.names.scores(), list, in, m_grid->grid(), AttestedPairs(m_ctx.store, list),
                EqualScoreOrder(m_ctx));

    m_kept->setText(kKept + u'0');
    m_total->setText(kTotal + QString::number(m_run.total()));
    // A progress bar whose maximum is 0 would show itself busy for good.
    m_progress->setRange(0, static_cast<int>(std::max<qint64>(m_run.total(), 1)));
    m_progress->setValue(0);
    // This message comes before the timer starts, so no names are computed while it is open.
    if (in.singleName)
        m_ctx.dialogs.notice(this, u"单名模式可能比较少高分名字，将全部显示！"_s);
    m_timer.start();
}

// Caption and timer must agree before anything happens. After a finished run the caption still
// offers a pause but the timer is stopped, so neither branch applies and the click has no effect.
void HighScorePage::pauseOrResume()
{
    if (m_pause->text() == u"暂停" && m_timer.isActive()) {
        m_timer.stop();
        m_pause->setText(u"恢复"_s);
    } else if (m_pause->text() == u"恢复" && !m_timer.isActive()) {
        m_timer.start();
        m_pause->setText(u"暂停"_s);
    }
}

void HighScorePage::sort()
{
    if (m_timer.isActive()) {
        m_ctx.dialogs.warning(this, u"请等名字生成完毕，或者暂停之后，再进行排序！"_s);
        return;
    }
    // A closing sort interrupted by a pause is completed first, so the full sort starts from whole
    // rows.
    settleSort();
    SortGridByScore(m_grid->grid(), m_scratch, runOrder(), &m_run.keys());
    m_ctx.dialogs.notice(this, u"分数排序完毕！"_s);
}

// Gives the order among equal scores, or nothing when it is switched off. Before any run has
// started, the values from the settings stand.
std::optional<NameOrder> HighScorePage::runOrder()
{
    std::optional<NameOrder> order = EqualScoreOrder(m_ctx);
    // The rows are those of the run: its surname and sex, whatever the
    // settings say now.
    if (order && m_run.started()) {
        order->surnameLength = m_run.surnameLength();
        order->male = m_run.sex() == Sex::Boy;
    }
    return order;
}

void HighScorePage::tick()
{
    // The inner catch stops the timer before the exception reaches Guarded, which reports it.
    Guarded(m_ctx, this, [this] {
        try {
            runTick();
        } catch (...) {
            // One error message, not one a millisecond.
            m_timer.stop();
            throw;
        }
    });
}

// Runs a pending closing sort to its end in one go. If the timer ticks again afterwards, runTick
// finds the run done and no sort pending, so it creates the closing sort anew and still reaches
// the completion message.
void HighScorePage::settleSort()
{
    if (m_closingSort) {
        // With the largest duration as budget the sort is not cut short by time; the loop covers a
        // call that returns unfinished all the same.
        while (!m_closingSort->run(std::chrono::nanoseconds::max()))
            ;
        m_closingSort.reset();
    }
}

// Does one slice of either generating or sorting. If the last candidate falls in tick 40, tick 41
// finds the run done and creates the sort, and tick 42 is the first to work on it.
void HighScorePage::runTick()
{
    // A tick that was already queued when the run was paused does nothing.
    if (!m_run.started() || !m_timer.isActive())
        return;
    if (m_closingSort) {
        if (!m_closingSort->run(m_budget))
            return;
        m_closingSort.reset();
        // Stopped before the message opens, since a dialog's event loop would go on delivering
        // ticks.
        m_timer.stop();
        // The flag lives in the run, so the message appears once per run even if the closing sort
        // is repeated.
        if (!m_run.completionShown()) {
            m_run.setCompletionShown();
            m_ctx.dialogs.notice(this, u"全部名字计算完毕！"_s);
        }
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The closing sort gets ticks of its own.
    const bool finished = m_run.done();
    {
        TextGridModel::Batch batch(m_grid->grid());
        // The clock is read after a batch, not before, so each tick makes progress even with a
        // budget of zero.
        while (!m_run.done()) {
            m_run.advance(pagekit::kStepsPerBatch);
            if (clock.elapsed() >= m_budget.count())
                break;
        }
    }
    showCounters();
    if (finished)
        m_closingSort.emplace(m_grid->grid(), m_scratch, runOrder(), &m_run.keys());
}

// Zero counts are skipped, which leaves the texts and the bar as start() set them.
void HighScorePage::showCounters()
{
    if (m_run.kept() > 0)
        m_kept->setText(kKept + QString::number(m_run.kept()));
    if (m_run.computed() > 0) {
        m_computed->setText(kComputed + QString::number(m_run.computed()));
        m_progress->setValue(static_cast<int>(m_run.computed()));
    }
}

} // namespace qelvora
