// The four filters of the super-auspicious windows on a million rows, each
// run filling a step grid that is on screen (offscreen platform) in one model
// reset and ending with a repaint of it.
#include "core/generation/resultrows.h"
#include "core/generation/superfilters.h"
#include "core/generation/textgrid.h"
#include "core/numerology/chartable.h"
#include "core/store/datastore.h"
#include "gui/generation/resultgrid.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

constexpr int kRows = 1000000;

// Members are built in declaration order, and that order matters: ctx refers to store and dialogs,
// and view is built on ctx.
struct Screen {
    DataStore store{StoreConfig{}};
    QtDialogs dialogs;
    Context ctx{store, dialogs};
    TextGridModel source{8, 1, 1};
    ResultGrid view{ctx, ResultGrid::Kind::Filter, u"StringGrid1"_s, nullptr};
    FortuneLevels levels;
    Screen()
    {
        view.resize(780, 276);
        view.setColumnWidths({51, 74, 121, 104, 121, 98, 137, 65});
        view.show();
        SetResultGridHeader(view.grid());

        // Rows of a single surname and two-character names with varied
        // elements, strokes and grids, as a poetry run makes them.
        const QStringList elements = ElementNames();
        SetResultGridHeader(source);
        // Row 0 holds the header, so the grid needs one row more than there are names; data rows
        // run from 1 to kRows.
        source.setGridRowCount(kRows + 1);
        // The digits of i pick the values: a and b walk through 25 element pairs, s1 runs from 2
        // to 21 and s2 from 1 to 25. Row 27 gets a = 2, b = 0, s1 = 9 and s2 = 2, hence the grids
        // 8-16-11-3-18.
        for (int i = 1; i <= kRows; ++i) {
            const int a = i % 5, b = (i / 5) % 5, s1 = 2 + i % 20, s2 = 1 + (i / 20) % 25;
            const int tian = 8, ren = 7 + s1, di = s1 + s2, wai = s2 + 1, zong = 7 + s1 + s2;
            // The two stroke columns differ but have the same total: row 27 reads 7-8-3 in the
            // first and 7-9-2 in the second.
            source.setRowText(i, TextGridModel::joinCells(
                                     {QString::number(i), u"李"_s + QChar(0x4E00 + i % 3000) + QChar(0x4E00 + i % 2999),
                                      u"lǐ-míng-huá"_s, u"火-"_s + elements[a] + u'-' + elements[b],
                                      u"7-%1-%2"_s.arg(s1 - 1).arg(s2 + 1), u"7-%1-%2"_s.arg(s1).arg(s2),
                                      u"%1-%2-%3-%4-%5"_s.arg(tian).arg(ren).arg(di).arg(wai).arg(zong),
                                      QString::number(60 + i % 41)}));
        }
        // Synthetic levels, spread so that a fair share of the rows passes.
        const QStringList level{u"大吉"_s, u"吉"_s, u"半吉"_s, u"凶"_s, u"大凶"_s};
        // The remainders 5 and 6 wrap round to the first two levels, so 12 gets 大吉 and 16 gets 半吉.
        // The grid numbers of the rows lie between 2 and 53, so each finds a level here.
        for (int n = 1; n <= 81; ++n)
            levels.setGridLevel(n, level[n % 7 % 5]);
        const QStringList talent{u"吉"_s, u"平"_s, u"凶"_s};
        int k = 0;
        for (const QString &x : elements)
            for (const QString &y : elements)
                for (const QString &z : elements)
                    levels.setTalentLevel(x + y + z, talent[k++ % 3]);
    }
};

// Built on first use, which must come after main has made the QApplication because it holds a
// widget. It is never deleted, so no widget is destroyed after the application has gone.
Screen &screen()
{
    static Screen *s = new Screen;
    return *s;
}

template <typename Run> void measure(benchmark::State &state, Run &&run)
{
    // Fetched before the loop so that building the million source rows is not timed.
    Screen &s = screen();
    for (auto _ : state) {
        run(s);
        benchmark::DoNotOptimize(s.view.viewport()->grab());
    }
    // Less the header row; this is the count left by the last pass.
    state.counters["kept"] = s.view.grid().gridRowCount() - 1;
}

const NameShape kShape{true, false};

void BM_FilterByElements(benchmark::State &state)
{
    ElementConditions c;
    c.firstOn = true;
    c.first = u"金木水"_s;
    c.requiredOn = true;
    c.required = u"水"_s;
    c.forbiddenOn = true;
    c.forbidden = u"土"_s;
    measure(state, [&](Screen &s) { FilterByElements(s.source, s.view.grid(), c, kShape); });
}
BENCHMARK(BM_FilterByElements)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FilterByStrokes(benchmark::State &state)
{
    StrokeConditions c;
    c.kangxi = true;
    c.first = {true, 1, 15};
    c.second = {true, 5, 20};
    c.total = {true, 10, 30};
    measure(state, [&](Screen &s) { FilterByStrokes(s.source, s.view.grid(), c, kShape); });
}
BENCHMARK(BM_FilterByStrokes)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FilterByCharacters(benchmark::State &state)
{
    CharacterConditions c;
    c.firstOn = true;
    // This is the first given character in the 334 rows where i % 3000 is 1: 1, 3001 and so on up
    // to 999001.
    c.first = QString(QChar(0x4E01));
    measure(state, [&](Screen &s) { FilterByCharacters(s.source, s.view.grid(), c, kShape); });
}
BENCHMARK(BM_FilterByCharacters)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Nothing checked: every row is copied, the largest step-1 grid there is.
void BM_FilterKeepingEveryRow(benchmark::State &state)
{
    measure(state, [&](Screen &s) { FilterByElements(s.source, s.view.grid(), {}, kShape); });
}
BENCHMARK(BM_FilterKeepingEveryRow)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FilterByFortune(benchmark::State &state)
{
    FortuneConditions c;
    c.lonely = true;
    c.grid = {true, true, true, true, false};
    measure(state, [&](Screen &s) { FilterByFortune(s.source, s.view.grid(), c, s.levels); });
}
BENCHMARK(BM_FilterByFortune)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which chooses its platform on construction. A value
    // already in the environment wins, so the bench can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
