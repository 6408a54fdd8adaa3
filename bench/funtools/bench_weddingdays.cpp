// The wedding-day list is worked out on the window's thread whenever the year
// box changes, so one year must take only a few milliseconds.
#include "core/funtools/weddingdays.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WeddingDayList(benchmark::State &state)
{
    int year = 1901;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qelvora::WeddingDays::WeddingDayList(year));
        year = year == 2099 ? 1901 : year + 1;
    }
    state.SetLabel("one year");
}
BENCHMARK(BM_WeddingDayList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
