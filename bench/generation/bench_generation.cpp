// The generation modes on the real data file: a full high-score run ticking
// as the main window ticks it, the classic batch and its scoring, a pool of
// 100 characters, and sorting and exporting 100 000 rows.
//
// bench_generation [--benchmark_…] DATA_FILE, or QELVORA_DATA_FILE set. The
// file is copied first so that a running program keeps its lock.
#include "core/generation/classic.h"
#include "core/generation/englishnames.h"
#include "core/generation/generationrun.h"
#include "core/generation/nicknames.h"
#include "core/generation/poolrun.h"
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/numerology/nameresult.h"
#include "core/store/datastore.h"
#include "core/store/password.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

QString g_dataFile;

struct Data {
    QTemporaryDir dir;
    std::unique_ptr<DataStore> store;
    std::unique_ptr<NameData> names;
    QStringList boys;
};

Data &data()
{
    static Data *d = [] {
        auto *out = new Data;
        const QString copy = out->dir.filePath(u"data.dll"_s);
        if (!QFile::copy(g_dataFile, copy)) {
            std::fprintf(stderr, "cannot copy the data file %s\n", qPrintable(g_dataFile));
            std::exit(2);
        }
        out->store = std::make_unique<DataStore>(StoreConfig{copy, DatabasePassword()});
        if (!out->store->OpenDataStore()) {
            std::fprintf(stderr, "cannot open the data file: %s\n", qPrintable(out->store->lastError()));
            std::exit(2);
        }
        out->names = std::make_unique<NameData>(*out->store);
        out->names->chars();
        out->names->scores();
        out->boys = CommonCharacters(*out->store, true);
        return out;
    }();
    return *d;
}

// CPU time of this thread: a tick's own work, without the time the machine
// gave to other programs meanwhile.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Page faults of the process so far: each fresh page of memory is one.
double pageFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_minflt + u.ru_majflt);
}

double peakMemoryMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A full run of boy, surname 李, two-character names, no fixed character,
// ticking on a 1 ms timer with batches of 55 candidates until 8 ms are used,
// and the closing sort; wall time from the start to the sorted grid. With an
// order, the run keys its rows and the closing sort orders equal scores by
// name quality, as the page does with "同分按名字质量排序" on.
void highScoreRun(benchmark::State &state, const std::optional<NameOrder> &order)
{
    Data &d = data();
    const NameScorer scorer{d.names->chars(), d.names->scores(), Sex::Boy};
    qint64 kept = 0;
    qint64 ticks = 0;
    double longestTick = 0;
    double longestTickCpu = 0;
    double cpu = 0;
    for (auto _ : state) {
        longestTick = longestTickCpu = 0;
        TextGridModel grid(8, 2, 1);
        TextGridModel scratch(8, 1, 0);
        SetResultGridHeader(grid);
        GenerationRun run;
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = threadCpuMs();
        run.start(scorer.chars, scorer.scores, d.boys, {u"李"_s, Sex::Boy, false, {}, {}, {}}, grid, {}, order);
        QTimer timer;
        timer.setInterval(1);
        QEventLoop loop;
        ticks = 0;
        std::optional<GridSort> closingSort;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QElapsedTimer tick;
            tick.start();
            const double tickCpuStart = threadCpuMs();
            if (closingSort) {
                // The sort after the last candidate, in ticks of its own.
                if (closingSort->run(std::chrono::milliseconds(8))) {
                    timer.stop();
                    loop.quit();
                }
            } else {
                const bool finished = run.done();
                {
                    TextGridModel::Batch batch(grid);
                    while (!run.done()) {
                        run.advance(55);
                        if (tick.elapsed() >= 8)
                            break;
                    }
                }
                if (finished)
                    closingSort.emplace(grid, scratch, order, &run.keys());
            }
            ++ticks;
            longestTick = std::max(longestTick, tick.nsecsElapsed() / 1e6);
            longestTickCpu = std::max(longestTickCpu, threadCpuMs() - tickCpuStart);
        });
        timer.start();
        loop.exec();
        state.SetIterationTime(wall.nsecsElapsed() / 1e9);
        cpu = threadCpuMs() - cpuStart;
        kept = run.kept();
    }
    const double n = static_cast<double>(d.boys.size());
    state.counters["N"] = n;
    state.counters["N2"] = n * n;
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["longest_tick_ms"] = longestTick;
    state.counters["longest_tick_cpu_ms"] = longestTickCpu;
    state.counters["cpu_ms"] = cpu;
    state.counters["pace_55_per_ms_ms"] = n * n / 55.0;
    state.counters["peak_MiB"] = peakMemoryMiB();
}

void BM_HighScoreRun(benchmark::State &state)
{
    highScoreRun(state, std::nullopt);
}
BENCHMARK(BM_HighScoreRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_HighScoreRunQuality(benchmark::State &state)
{
    Data &d = data();
    highScoreRun(state, NameOrder{&d.names->checker(), &d.names->ranks(), 1, true});
}
BENCHMARK(BM_HighScoreRunQuality)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_ClassicGenerate(benchmark::State &state)
{
    Data &d = data();
    TextGridModel grid(5, 1, 0);
    for (auto _ : state)
        GenerateClassicNames(grid, d.boys, {u"李"_s, false, {}, {}}, RandomSource());
    state.counters["names"] = kClassicColumns * kClassicRows;
}
BENCHMARK(BM_ClassicGenerate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// "筛选": the 405 names scored into the hidden grid and sorted.
void BM_ClassicFilter(benchmark::State &state)
{
    Data &d = data();
    const NameScorer scorer{d.names->chars(), d.names->scores(), Sex::Boy};
    TextGridModel names(5, 1, 0);
    GenerateClassicNames(names, d.boys, {u"李"_s, false, {}, {}}, RandomSource());
    TextGridModel scored(8, 2, 1);
    TextGridModel scratch(8, 1, 0);
    for (auto _ : state) {
        {
            TextGridModel::Batch batch(scored);
            SetResultGridHeader(scored);
            scored.setGridRowCount(1);
            scored.setGridRowCount(names.gridRowCount() * 5 + 1);
            for (int r = 0; r < names.gridRowCount(); ++r)
                for (int c = 0; c < 5; ++c)
                    FillResultRow(scored, c + 5 * r + 1, names.cell(c, r), false, true, scorer);
        }
        SortGridByScore(scored, scratch);
    }
}
BENCHMARK(BM_ClassicFilter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// "生成小名": 300 nicknames drawn from 小名 and 五行, judged and ordered, all in
// one go on the UI thread; then "马上取英文名" for one letter.
void BM_Nicknames300(benchmark::State &state)
{
    Data &d = data();
    DataStore &store = *d.store;
    QStringList nicknames;
    for (const Row &r : store.RunQuery(u"SELECT 小名 FROM 小名"_s))
        nicknames << r.at(0);
    const int characters = store.RowCount(View::Wuxing);
    std::mt19937 &random = RandomSource();
    const auto drawNickname = [&] { return RandomCharacter(nicknames, random); };
    const auto drawCharacter = [&] {
        std::uniform_int_distribution<int> pick(1, characters);
        return store.RowAt(View::Wuxing, pick(random)).at(0);
    };
    TextGridModel grid(8, 1, 1);
    for (auto _ : state)
        GenerateNicknames(grid, d.names->chars(), N81Lookup(store), u"欧阳"_s, NicknamePattern::Little, drawNickname,
                          drawCharacter);
}
BENCHMARK(BM_Nicknames300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EnglishNames(benchmark::State &state)
{
    Data &d = data();
    qsizetype n = 0;
    for (auto _ : state)
        n = EnglishNamesFor(*d.store, u"j"_s, u"女"_s).size();
    state.counters["names"] = static_cast<double>(n);
}
BENCHMARK(BM_EnglishNames)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A custom pool of 100 characters: 10 000 two-character names, every step
// through FillResultRow.
void BM_PoolRun100(benchmark::State &state)
{
    Data &d = data();
    const NameScorer scorer{d.names->chars(), d.names->scores(), Sex::Boy};
    const QString text = d.boys.mid(0, 100).join(QString());
    for (auto _ : state) {
        TextGridModel grid(8, 2, 1);
        PoolRun run;
        run.start(CharacterPool(scorer.chars, text), false, grid);
        TextGridModel::Batch batch(grid);
        while (!run.step({u"李"_s, false}, scorer)) {
        }
        benchmark::DoNotOptimize(grid.gridRowCount());
    }
    state.counters["names"] = 10000;
}
BENCHMARK(BM_PoolRun100)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A copy of a grid whose rows have texts of their own, as a high-score run
// leaves them: the run makes each row's text with room for 128 characters,
// so a new 序号 fits in place.
std::unique_ptr<TextGridModel> runCopy(const TextGridModel &source)
{
    auto grid = std::make_unique<TextGridModel>(8, source.gridRowCount(), 1);
    for (int r = 0; r < source.gridRowCount(); ++r) {
        const QString &text = source.rowText(r);
        QString row;
        row.reserve(std::max<qsizetype>(128, text.size()));
        row += text;
        grid->setRowText(r, std::move(row));
    }
    return grid;
}

// The order among equal scores of a sort bench: in generation order (arg
// 0), by name quality with the keys a run makes as it keeps its rows (arg 1),
// or by name quality with every key made by the sort (arg 2).
std::optional<NameOrder> benchOrder(const benchmark::State &state)
{
    if (!state.range(0))
        return std::nullopt;
    Data &d = data();
    return NameOrder{&d.names->checker(), &d.names->ranks(), 1, true};
}

// 100 000 scored rows in generation order.
TextGridModel &hundredThousand()
{
    static TextGridModel *grid = [] {
        Data &d = data();
        const NameScorer scorer{d.names->chars(), d.names->scores(), Sex::Boy};
        auto *g = new TextGridModel(8, 100001, 1);
        SetResultGridHeader(*g);
        const qsizetype n = d.boys.size();
        for (int r = 1; r <= 100000; ++r)
            FillResultRow(*g, r, u"李"_s + d.boys[(r / n) % n] + d.boys[r % n], false, true, scorer);
        return g;
    }();
    return *grid;
}

void BM_Sort100k(benchmark::State &state)
{
    TextGridModel &source = hundredThousand();
    TextGridModel scratch(8, 1, 0);
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<TextGridModel> grid = runCopy(source);
        state.ResumeTiming();
        SortGridByScore(*grid, scratch);
    }
}
BENCHMARK(BM_Sort100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A million rows of a high-score run (李 and every pair of the boys' list in
// generation order) sorted by score, names of equal score as benchOrder
// says.
TextGridModel &million()
{
    static TextGridModel *grid = [] {
        Data &d = data();
        const NameScorer scorer{d.names->chars(), d.names->scores(), Sex::Boy};
        auto *g = new TextGridModel(8, 1000001, 1);
        SetResultGridHeader(*g);
        const qsizetype n = d.boys.size();
        for (int r = 1; r <= 1000000; ++r)
            FillResultRow(*g, r, u"李"_s + d.boys[((r - 1) / n) % n] + d.boys[(r - 1) % n], false, true, scorer);
        return g;
    }();
    return *grid;
}

// The keys of the million names as the run makes them, row by row.
const NameKeyTable &millionKeys()
{
    static NameKeyTable *keys = [] {
        Data &d = data();
        auto *k = new NameKeyTable;
        k->reset(NameOrder{&d.names->checker(), &d.names->ranks(), 1, true}, u"李"_s);
        const TextGridModel &g = million();
        for (int r = 1; r < g.gridRowCount(); ++r)
            k->append(QStringView(g.cell(1, r)).sliced(1));
        return k;
    }();
    return *keys;
}

const NameKeyTable *benchKeys(const benchmark::State &state)
{
    return state.range(0) == 1 ? &millionKeys() : nullptr;
}

void BM_SortMillion(benchmark::State &state)
{
    TextGridModel &source = million();
    TextGridModel scratch(8, 1, 0);
    const std::optional<NameOrder> order = benchOrder(state);
    const NameKeyTable *keys = benchKeys(state);
    // The grid is made and let go outside the timing: only the sort counts.
    std::unique_ptr<TextGridModel> grid;
    double faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.reset();
        grid = runCopy(source);
        const double faultsBefore = pageFaults();
        state.ResumeTiming();
        SortGridByScore(*grid, scratch, order, keys);
        state.PauseTiming();
        faults += pageFaults() - faultsBefore;
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SortMillion)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The name-quality keys of the million names alone (arg 1: with the
// awkward-name check, arg 0: without), the part of the sort above that the
// plain score order does not do.
void BM_NameKeysMillion(benchmark::State &state)
{
    Data &d = data();
    TextGridModel &source = million();
    const NameOrder order{state.range(0) ? &d.names->checker() : nullptr, &d.names->ranks(), 1, true};
    std::vector<QString> names;
    names.reserve(static_cast<size_t>(source.gridRowCount()));
    for (int r = 1; r < source.gridRowCount(); ++r)
        names.push_back(source.cell(1, r));
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const QString &n : names)
            sum += order.key(n).commonness;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_NameKeysMillion)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The same sort in the slices a page gives it (8 ms a timer tick): the
// longest slice is how long the window waits at worst, kept as counters in
// wall time and in this thread's CPU time (which other programs on the
// machine do not stretch).
void BM_SortMillionSliced(benchmark::State &state)
{
    TextGridModel &source = million();
    TextGridModel scratch(8, 1, 0);
    const std::optional<NameOrder> order = benchOrder(state);
    const NameKeyTable *keys = benchKeys(state);
    std::unique_ptr<TextGridModel> grid;
    double longest = 0;
    double longestCpu = 0;
    double slices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.reset();
        grid = runCopy(source);
        state.ResumeTiming();
        GridSort sort(*grid, scratch, order, keys);
        bool done = false;
        while (!done) {
            QElapsedTimer slice;
            slice.start();
            const double cpuStart = threadCpuMs();
            done = sort.run(std::chrono::milliseconds(8));
            longestCpu = std::max(longestCpu, threadCpuMs() - cpuStart);
            longest = std::max(longest, static_cast<double>(slice.nsecsElapsed()) / 1e6);
            ++slices;
        }
    }
    state.counters["longest_slice_ms"] = longest;
    state.counters["longest_slice_cpu_ms"] = longestCpu;
    state.counters["slices"] = benchmark::Counter(slices, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SortMillionSliced)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_Export100k(benchmark::State &state)
{
    TextGridModel &grid = hundredThousand();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"names.txt"_s);
    for (auto _ : state)
        ExportGridToText(grid, path);
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
}
BENCHMARK(BM_Export100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_dataFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("QELVORA_DATA_FILE");
    if (g_dataFile.isEmpty()) {
        std::fprintf(stderr, "usage: bench_generation [benchmark options] DATA_FILE (or QELVORA_DATA_FILE)\n");
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
