// The look-ups of the reference windows on the real data file: each is one
// query by key, run on the user-interface thread when a button is pressed.
// Run with QELVORA_DATA_FILE naming the built data.dll (it is copied first).
#include "core/calendar/birthplace.h"
#include "core/lookups/lookups.h"
#include "core/store/datastore.h"
#include "core/store/password.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

void DictionaryPages(benchmark::State &state, const DataStore &store)
{
    const QString chars = u"明华博文雪婷思一李张龙凤春秋山水"_s;
    qsizetype i = 0;
    qsizetype length = 0;
    for (auto _ : state) {
        const QString page = DictionaryPage(store, chars.mid(i, 1));
        length += page.size();
        benchmark::DoNotOptimize(page);
        i = (i + 1) % chars.size();
    }
    state.counters["chars/page"] = benchmark::Counter(double(length), benchmark::Counter::kAvgIterations);
}

void ZodiacPages(benchmark::State &state, const DataStore &store)
{
    const QString animals = u"鼠牛虎兔龙蛇马羊猴鸡狗猪"_s;
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZodiacPage(store, animals.mid(i, 1)));
        i = (i + 1) % animals.size();
    }
}

// The birthplace lists of the chart: the table read from the file, then the
// provinces, the cities of one and the counties of one city, as the three
// lists fill when the page first shows.
void BirthplaceFill(benchmark::State &state, const DataStore &store)
{
    qsizetype counties = 0;
    for (auto _ : state) {
        const BirthplaceTable table = BirthplaceTable::FromStore(store);
        const QStringList provinces = table.provinces();
        const QString province = provinces.value(provinces.size() / 2);
        const QStringList cities = table.cities(province);
        counties = table.counties(province, cities.value(0)).size();
        benchmark::DoNotOptimize(counties);
    }
    state.counters["counties"] = double(counties);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString source = qEnvironmentVariable("QELVORA_DATA_FILE", u"data.dll"_s);
    const QTemporaryDir dir;
    const QString copy = dir.filePath(u"data.dll"_s);
    if (!QFile::copy(source, copy)) {
        std::fprintf(stderr, "no data file at %s (set QELVORA_DATA_FILE)\n", qPrintable(source));
        return 2;
    }
    DataStore store(StoreConfig{copy, DatabasePassword()});
    if (!store.OpenDataStore()) {
        std::fprintf(stderr, "%s\n", qPrintable(store.lastError()));
        return 2;
    }
    benchmark::RegisterBenchmark("BM_DictionaryPage", DictionaryPages, std::cref(store));
    benchmark::RegisterBenchmark("BM_ZodiacPage", ZodiacPages, std::cref(store));
    benchmark::RegisterBenchmark("BM_BirthplaceFill", BirthplaceFill, std::cref(store))->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    store.CloseDataStore();
    return 0;
}
