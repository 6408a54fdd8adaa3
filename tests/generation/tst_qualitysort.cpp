// The score sort with the name-quality order among equal scores, the switch
// back to the order of generation, and the step-1 filter by the name check.
#include "core/generation/namefilter.h"
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/numerology/chartable.h"
#include "core/numerology/namecheck.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

// Rows of a scored grid from "name:score" pairs, 序号 1, 2, …
void fillScored(TextGridModel &grid, const QStringList &rows)
{
    grid.clearGrid(static_cast<int>(rows.size()) + 1);
    SetResultGridHeader(grid);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList parts = rows[i].split(u':');
        grid.setGridRow(i + 1, {QString::number(i + 1), parts[0], u"p"_s, u"e"_s, u"s"_s, u"k"_s, u"g"_s, parts[1]});
    }
}

QStringList names(const TextGridModel &grid)
{
    QStringList out;
    for (int r = 1; r < grid.gridRowCount(); ++r)
        out << grid.cell(1, r);
    return out;
}

struct Fixture {
    // 知道 is an everyday word; the rest are plain characters.
    Fixture()
        : chars(table()), checker(chars, {u"知道"_s}, {}, {}),
          ranks({u"俊"_s, u"浩"_s, u"子"_s, u"宇"_s, u"轩"_s, u"然"_s, u"知"_s, u"道"_s}, {})
    {
    }
    static CharTable table()
    {
        QList<CharacterRow> rows;
        for (QChar c : u"李俊浩子宇轩然知道"_s)
            rows.append({QString(c), u"5"_s, u"x"_s, QString(c), u"木"_s, u"5"_s});
        return CharTable(rows, {});
    }
    NameOrder order() const { return {&checker, &ranks, 1, true}; }

    CharTable chars;
    NameChecker checker;
    NameRanks ranks;
};

} // namespace

class TestQualitySort : public QObject {
    Q_OBJECT

private slots:
    void equalScoresFollowTheNameQuality();
    void withoutTheOrderEqualScoresKeepGenerationOrder();
    void filterLeavesOutFlaggedNames();
};

void TestQualitySort::equalScoresFollowTheNameQuality()
{
    const Fixture f;
    TextGridModel grid(8, 2, 1);
    TextGridModel scratch(8, 1, 1);
    // Generation order: every 俊 name first, as a high-score run lists them.
    fillScored(grid, {u"李俊轩:100"_s, u"李俊然:100"_s, u"李俊宇:97"_s, u"李知道:100"_s, u"李浩轩:100"_s,
                      u"李浩然:100"_s, u"李子轩:100"_s, u"李宇然:96"_s});
    SortGridByScore(grid, scratch, f.order());
    // Score first; among the 100s the best name of each first character,
    // then the second best of each, the everyday word 知道 last.
    QCOMPARE(names(grid), (QStringList{u"李俊轩"_s, u"李浩轩"_s, u"李子轩"_s, u"李俊然"_s, u"李浩然"_s, u"李知道"_s,
                                       u"李俊宇"_s, u"李宇然"_s}));
    QCOMPARE(grid.cell(0, 1), u"1"_s);
    QCOMPARE(grid.cell(0, 8), u"8"_s);
}

void TestQualitySort::withoutTheOrderEqualScoresKeepGenerationOrder()
{
    const Fixture f;
    TextGridModel grid(8, 2, 1);
    TextGridModel scratch(8, 1, 1);
    const QStringList rows{u"李俊轩:100"_s, u"李俊然:100"_s, u"李知道:100"_s, u"李浩轩:100"_s, u"李子轩:99"_s};
    fillScored(grid, rows);
    SortGridByScore(grid, scratch, f.order());
    QCOMPARE(names(grid), (QStringList{u"李俊轩"_s, u"李浩轩"_s, u"李俊然"_s, u"李知道"_s, u"李子轩"_s}));
    // The settings box off: the stable order of generation again.
    fillScored(grid, rows);
    SortGridByScore(grid, scratch, std::nullopt);
    QCOMPARE(names(grid), (QStringList{u"李俊轩"_s, u"李俊然"_s, u"李知道"_s, u"李浩轩"_s, u"李子轩"_s}));
}

void TestQualitySort::filterLeavesOutFlaggedNames()
{
    const Fixture f;
    TextGridModel source(8, 2, 1);
    TextGridModel target(8, 2, 1);
    fillScored(source, {u"李俊轩:100"_s, u"李知道:98"_s, u"李浩然:96"_s});
    QCOMPARE(FilterByNameCheck(source, target, f.checker, 1, true), 2);
    QCOMPARE(target.gridRow(0), ResultGridHeader());
    QCOMPARE(target.gridRowCount(), 3);
    // Rows are copied whole and keep the numbers of the source.
    QCOMPARE(target.gridRow(2), source.gridRow(3));

    fillScored(source, {u"李知道:98"_s});
    QCOMPARE(FilterByNameCheck(source, target, f.checker, 1, true), 0);
    QCOMPARE(target.gridRowCount(), 2);
    QVERIFY(target.cell(1, 1).isEmpty());
}

QTEST_GUILESS_MAIN(TestQualitySort)
#include "tst_qualitysort.moc"
