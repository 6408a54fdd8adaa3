// The integer scoring path of name generation: two Kangxi look-ups, the five
// grids and the score, on tables loaded beforehand.
#include "core/numerology/chartable.h"
#include "core/numerology/fivegrids.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QString>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

struct Setup {
    CharTable chars;
    ScoreTables scores;
    QString pool;
};

const Setup &setup()
{
    static const Setup s = [] {
        QList<CharacterRow> rows;
        QList<WuxingRow> wx;
        QString pool;
        // 1000 characters of the common CJK block with counts 1..30.
        for (int i = 0; i < 1000; ++i) {
            const QString zi(QChar(char16_t(0x4E00 + i * 7)));
            const QString count = QString::number(1 + i % 30);
            rows.append({zi, count, u"a"_s, u"a"_s, ElementNames()[i % 5], count});
            wx.append({zi, count, ElementNames()[i % 5]});
            pool += zi;
        }
        Setup out{CharTable(rows, wx), ScoreTables(), pool};
        const QStringList levels{u"大吉"_s, u"吉"_s, u"半吉"_s, u"凶"_s, u"大凶"_s};
        for (int n = 1; n <= 81; ++n)
            out.scores.setLevel(n, levels[(n * 7) % 5]);
        for (const QString &a : ElementNames())
            for (const QString &b : ElementNames())
                for (const QString &c : ElementNames())
                    out.scores.setTalentRow(a + b + c, u"平"_s, u"吉"_s, u"凶"_s, u"平"_s);
        return out;
    }();
    return s;
}

void BM_ScoreCandidates(benchmark::State &state)
{
    const Setup &s = setup();
    const int surname = s.chars.kangxi(s.pool[3]);
    const qsizetype n = s.pool.size();
    qsizetype i = 0;
    qsizetype j = 0;
    long kept = 0;
    for (auto _ : state) {
        const int g1 = s.chars.kangxi(s.pool[i]);
        const int g2 = s.chars.kangxi(s.pool[j]);
        const Grids g = ComputeGrids(surname, kAbsent, g1, g2);
        const int score = s.scores.score(g, Sex::Boy);
        kept += score >= 95;
        benchmark::DoNotOptimize(score);
        if (++j == n) {
            j = 0;
            if (++i == n)
                i = 0;
        }
    }
    benchmark::DoNotOptimize(kept);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreCandidates);

} // namespace

BENCHMARK_MAIN();
