#include "core/calendar/bazichart.h"
#include "core/calendar/chartdetail.h"
#include "core/calendar/cncalendar.h"
#include "core/calendar/elementweighing.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

// One chart as the 生辰八字 page computes it: pillars, lunar birthday,
// weekday, zodiac animal, star sign (the NaYin look-up is a query, left
// out). The dates walk through the program's years and hours.
void BM_Chart(benchmark::State &state)
{
    benchmark::DoNotOptimize(ComputeBaziChart(2013, 1, 8, 8)); // builds the constant tables
    int i = 0;
    for (auto _ : state) {
        const int y = 1900 + i % 176;
        const int m = 1 + i % 12;
        const int d = 1 + i % 28;
        const int h = i % 24;
        BaziChart chart = ComputeBaziChart(y, m, d, h);
        benchmark::DoNotOptimize(chart);
        ++i;
    }
}
BENCHMARK(BM_Chart);

// The same charts with the solar month taken from the Sun's apparent
// longitude at the minute of birth.
void BM_ChartExactTerms(benchmark::State &state)
{
    benchmark::DoNotOptimize(ComputeBaziChart(2013, 1, 8, 8, 8, CnCalendar::TermRule::Exact));
    int i = 0;
    for (auto _ : state) {
        const int y = 1900 + i % 176;
        const int m = 1 + i % 12;
        const int d = 1 + i % 28;
        const int h = i % 24;
        BaziChart chart = ComputeBaziChart(y, m, d, h, i % 60, CnCalendar::TermRule::Exact);
        benchmark::DoNotOptimize(chart);
        ++i;
    }
}
BENCHMARK(BM_ChartExactTerms);

// The full chart a reader looks at: the page's chart with exact terms, and
// the ten gods, hidden stems and ten luck pillars with their start.
void BM_FullChart(benchmark::State &state)
{
    benchmark::DoNotOptimize(ComputeBaziChart(2013, 1, 8, 8, 8, CnCalendar::TermRule::Exact));
    int i = 0;
    for (auto _ : state) {
        const int y = 1900 + i % 176;
        const int m = 1 + i % 12;
        const int d = 1 + i % 28;
        const int h = i % 24;
        BaziChart chart = ComputeBaziChart(y, m, d, h, i % 60, CnCalendar::TermRule::Exact);
        ChartDetail detail = ComputeChartDetail({y, m, d, h, i % 60}, i % 2 ? Sex::Girl : Sex::Boy);
        benchmark::DoNotOptimize(chart);
        benchmark::DoNotOptimize(detail);
        ++i;
    }
}
BENCHMARK(BM_FullChart);

// The same at the true solar time of Ürümqi.
void BM_FullChartTrueSolarTime(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const CivilMoment t = TrueSolarTime({1900 + i % 176, 1 + i % 12, 1 + i % 28, i % 24, i % 60}, 87.62);
        BaziChart chart = ComputeBaziChart(t.year, t.month, t.day, t.hour, t.minute, CnCalendar::TermRule::Exact);
        ChartDetail detail = ComputeChartDetail(t, i % 2 ? Sex::Girl : Sex::Boy);
        benchmark::DoNotOptimize(chart);
        benchmark::DoNotOptimize(detail);
        ++i;
    }
}
BENCHMARK(BM_FullChartTrueSolarTime);

// One solar term moment: Newton's method from the formula's estimate.
void BM_SolarTermMoment(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CnCalendar::SolarTermMoment(1900 + i % 201, i % 26));
        ++i;
    }
}
BENCHMARK(BM_SolarTermMoment);

// Full-size weight tables: every stem in every month, and each branch with
// its one to three hidden stems in every month.
ElementTables FullTables()
{
    static const QStringList stems{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s,
                                   u"己"_s, u"庚"_s, u"辛"_s, u"壬"_s, u"癸"_s};
    static const QStringList branches{u"子"_s, u"丑"_s, u"寅"_s, u"卯"_s, u"辰"_s, u"巳"_s,
                                      u"午"_s, u"未"_s, u"申"_s, u"酉"_s, u"戌"_s, u"亥"_s};
    static const QStringList hidden{u"癸"_s,   u"己癸辛"_s, u"甲丙戊"_s, u"乙"_s, u"戊乙癸"_s, u"丙庚戊"_s,
                                    u"丁己"_s, u"己丁乙"_s, u"庚壬戊"_s, u"辛"_s, u"戊辛丁"_s, u"壬甲"_s};
    ElementTables t;
    for (int s = 0; s < 10; ++s)
        for (int m = 0; m < 12; ++m)
            t.addStemRow(stems[s], branches[m], 0.5 + (s * 7 + m * 3) % 11 * 0.1);
    for (int b = 0; b < 12; ++b)
        for (int m = 0; m < 12; ++m)
            for (QChar h : hidden[b])
                t.addBranchRow(branches[b], QString(h), branches[m], 0.3 + (b * 5 + m) % 7 * 0.05);
    return t;
}

void BM_Weighing(benchmark::State &state)
{
    const ElementTables tables = FullTables();
    const std::array<QString, 4> charts[] = {
        {u"壬辰"_s, u"癸丑"_s, u"甲戌"_s, u"戊辰"_s},
        {u"己丑"_s, u"癸酉"_s, u"甲子"_s, u"壬申"_s},
        {u"戊子"_s, u"庚申"_s, u"庚辰"_s, u"丙戌"_s},
    };
    int i = 0;
    for (auto _ : state) {
        auto w = WeighElements(tables, charts[i++ % 3]);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_Weighing);

} // namespace

BENCHMARK_MAIN();
