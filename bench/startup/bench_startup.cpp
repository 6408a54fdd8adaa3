// The data-file steps of a start, on the real data file: the first start's
// copy of the installed file into the user's folder, the password check, and
// the whole opening of the store (lock, header, connection, password). The
// program's own phase table comes from QELVORA_TRACE_STARTUP=1 (see
// startup-phases beside this file). Run with QELVORA_DATA_FILE naming the
// built data.dll.
#include "core/store/datastore.h"
#include "core/store/password.h"
#include "core/store/upgrade.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

QString g_dataFile; // set once in main, before the benchmarks run

void BM_PasswordCheck(benchmark::State &state)
{
    const QByteArray salt(16, 's');
    for (auto _ : state)
        benchmark::DoNotOptimize(Pbkdf2Sha256("vafrel", salt, kPasswordIterations, 32));
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);

void BM_OpenDataStore(benchmark::State &state)
{
    const QTemporaryDir dir;
    const QString copy = dir.filePath(u"data.dll"_s);
    QFile::copy(g_dataFile, copy);
    for (auto _ : state) {
        DataStore store(StoreConfig{copy, DatabasePassword()});
        if (!store.OpenDataStore())
            state.SkipWithError("the data file does not open");
        state.PauseTiming();
        store.CloseDataStore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDataStore)->Unit(benchmark::kMillisecond);

// The first start of a user: the installed file copied, synced and renamed.
void BM_FirstStartCopy(benchmark::State &state)
{
    const QTemporaryDir dir;
    const QString copy = dir.filePath(u"data.dll"_s);
    for (auto _ : state) {
        if (const QString why = CopyDataFilePrivately(g_dataFile, copy); !why.isEmpty())
            state.SkipWithError(qPrintable(why));
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFile(g_dataFile).size());
}
BENCHMARK(BM_FirstStartCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_dataFile = qEnvironmentVariable("QELVORA_DATA_FILE", u"data.dll"_s);
    if (!QFile::exists(g_dataFile)) {
        std::fprintf(stderr, "no data file at %s (set QELVORA_DATA_FILE)\n", qPrintable(g_dataFile));
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
