// The wedding-day list is worked out on the window's thread whenever the year
// box changes, so one year must take only a few milliseconds.
#include "core/funtools/weddingdays.h"
#include "funtexts.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// The almanac's rule, read from data/ as makedata reads it.
qelvora::WeddingDays::WeddingRule almanacRule()
{
    QFile f(QStringLiteral(QELVORA_SOURCE_DIR "/data/curated/funtools/嫁娶宜日.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read 嫁娶宜日.tsv");
    QStringList problems;
    return qelvora::WeddingDays::ReadWeddingRule(
        qelvora::makedata::WeddingRuleRows(QString::fromUtf8(f.readAll()), f.fileName()), problems);
}

void BM_WeddingDayList(benchmark::State &state)
{
    const qelvora::WeddingDays::WeddingRule rule = almanacRule();
    int year = 1901;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qelvora::WeddingDays::WeddingDayList(rule, year));
        year = year == 2099 ? 1901 : year + 1;
    }
    state.SetLabel("one year");
}
BENCHMARK(BM_WeddingDayList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
