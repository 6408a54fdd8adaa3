// A result grid with a million rows on screen (offscreen platform): filling
// it the way a run does, scrolling, moving the current cell and sorting, each
// followed by a repaint of the view.
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/store/datastore.h"
#include "gui/generation/resultgrid.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <random>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

constexpr int kRows = 1000000;

struct Screen {
    DataStore store{StoreConfig{}};
    QtDialogs dialogs;
    Context ctx{store, dialogs};
    ResultGrid view{ctx, ResultGrid::Kind::HighScore, u"StringGrid1"_s, nullptr};
    TextGridModel scratch{8, 1, 0};
    Screen()
    {
        view.resize(858, 407);
        view.setColumnWidths({53, 86, 108, 136, 149, 115, 84, 71});
        view.show();
    }
};

Screen &screen()
{
    static Screen *s = new Screen;
    return *s;
}

QString row(int i)
{
    return u"%1\x1f李明%2\x1flǐ-míng-huá\x1f火-火-水\x1f7-8-6\x1f7-8-14\x1f8-15-22-15-29\x1f%3"_s.arg(i)
        .arg(i % 97)
        .arg(60 + i % 41);
}

// A million rows arriving as a run writes them: 2 000 ticks of 500 rows,
// each tick told to the view once and painted.
void BM_FillMillionRows(benchmark::State &state)
{
    Screen &s = screen();
    TextGridModel &g = s.view.grid();
    for (auto _ : state) {
        g.clearGrid(2);
        SetResultGridHeader(g);
        int next = 1;
        while (next <= kRows) {
            {
                TextGridModel::Batch batch(g);
                for (int i = 0; i < 500 && next <= kRows; ++i, ++next) {
                    g.setGridRowCount(next + 1);
                    g.setRowText(next, row(next));
                }
            }
            if (next % 50000 == 1)
                benchmark::DoNotOptimize(s.view.viewport()->grab());
        }
        benchmark::DoNotOptimize(s.view.viewport()->grab());
    }
}
BENCHMARK(BM_FillMillionRows)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void ensureFull()
{
    TextGridModel &g = screen().view.grid();
    if (g.gridRowCount() > kRows)
        return;
    TextGridModel::Batch batch(g);
    g.clearGrid(kRows + 1);
    SetResultGridHeader(g);
    for (int i = 1; i <= kRows; ++i)
        g.setRowText(i, row(i));
}

// One scroll to a random place and the repaint that follows.
void BM_ScrollAndPaint(benchmark::State &state)
{
    ensureFull();
    Screen &s = screen();
    std::mt19937 random(7);
    QScrollBar *bar = s.view.verticalScrollBar();
    std::uniform_int_distribution<int> to(0, bar->maximum());
    for (auto _ : state) {
        bar->setValue(to(random));
        benchmark::DoNotOptimize(s.view.viewport()->grab());
    }
}
BENCHMARK(BM_ScrollAndPaint)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Moving the current cell far away: selection, scroll to it and repaint.
void BM_SelectAndPaint(benchmark::State &state)
{
    ensureFull();
    Screen &s = screen();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> to(0, kRows - 1);
    for (auto _ : state) {
        const QModelIndex i = s.view.model()->index(to(random), 1);
        s.view.setCurrentIndex(i);
        s.view.scrollTo(i);
        benchmark::DoNotOptimize(s.view.viewport()->grab());
    }
}
BENCHMARK(BM_SelectAndPaint)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// "按分数排序" on a million rows in view.
void BM_SortMillionInView(benchmark::State &state)
{
    Screen &s = screen();
    for (auto _ : state) {
        state.PauseTiming();
        s.view.grid().clearGrid(2);
        ensureFull();
        state.ResumeTiming();
        SortGridByScore(s.view.grid(), s.scratch);
        benchmark::DoNotOptimize(s.view.viewport()->grab());
    }
}
BENCHMARK(BM_SortMillionInView)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
