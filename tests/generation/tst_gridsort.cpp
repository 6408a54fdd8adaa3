// The score sort against a plain reference written from its rules: random
// grids with ties, damaged cells and 序号 that do not name every row once,
// sorted whole and in the smallest pieces, with and without the name-quality
// order among equal scores, and with the keys a run made for its rows.
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/numerology/chartable.h"
#include "core/numerology/namecheck.h"
#include "core/store/dataerror.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

const QString kPool = u"俊浩子宇轩然知道之其明华"_s;

struct Fixture {
    // 知道 is an everyday word, 之 and 其 are grammar characters (之其 is
    // flagged), and 子轩 and 李浩然 come after the others (a word and a
    // person's name).
    Fixture()
        : chars(table()), checker(chars, {u"知道"_s}, {}, u"之其"_s),
          ranks({u"俊"_s, u"浩"_s, u"子"_s, u"宇"_s, u"轩"_s, u"然"_s, u"明"_s}, {u"华"_s, u"然"_s, u"宇"_s}, usage())
    {
    }
    static NameUsage usage()
    {
        NameUsage u;
        u.words << u"子轩"_s;
        u.people << u"李浩然"_s;
        return u;
    }
    static CharTable table()
    {
        QList<CharacterRow> rows;
        for (QChar c : u"李"_s + kPool)
            rows.append({QString(c), u"5"_s, u"x"_s, QString(c), u"木"_s, u"5"_s});
        return CharTable(rows, {});
    }
    CharTable chars;
    NameChecker checker;
    NameRanks ranks;
};

QString joined(const QStringList &cells)
{
    return cells.join(TextGridModel::separator());
}

// The rows as the sort first sees them, one text per row.
std::vector<QString> texts(const TextGridModel &grid)
{
    std::vector<QString> out;
    for (int r = 0; r < grid.gridRowCount(); ++r)
        out.push_back(grid.rowText(r));
    return out;
}

void load(TextGridModel &grid, const std::vector<QString> &rows)
{
    grid.clearGrid(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        grid.setRowText(r, rows[static_cast<size_t>(r)]);
}

// The order among names of one score, straight from the rules: unflagged
// before flagged, words and people's names after the others, then the place,
// commonness + 60 × round (a name's round is its place among the names of its
// class sharing its first character, or a fifth of its place among those
// sharing its second, whichever is later; places rank by commonness, then
// generation), then commonness, then generation.
template <typename E> void orderEqualScores(std::vector<E> &bucket)
{
    const auto cls = [](const E &e) { return (e.key.flagged ? 2 : 0) + (e.key.attested ? 0 : 1); };
    const auto before = [](const E &a, const E &b) {
        return std::tie(a.key.commonness, a.gen) < std::tie(b.key.commonness, b.gen);
    };
    for (E &e : bucket) {
        int first = 0;
        int second = 0;
        for (const E &f : bucket) {
            if (cls(f) != cls(e) || !before(f, e))
                continue;
            first += f.key.first == e.key.first;
            second += f.key.second == e.key.second;
        }
        e.round = std::max(first, second / 5);
    }
    std::sort(bucket.begin(), bucket.end(), [&](const E &a, const E &b) {
        const auto place = [](const E &e) { return std::int64_t{e.key.commonness} + 60 * std::int64_t{e.round}; };
        return std::make_tuple(cls(a), place(a), a.key.commonness, a.gen) <
               std::make_tuple(cls(b), place(b), b.key.commonness, b.gen);
    });
}

// The sort by score as documented: buckets of 序号 by score, copies of the
// rows they name in bucket order, copies with a 序号 written back from row 1,
// then 序号 renumbered down to the first row without a name.
void referenceSort(TextGridModel &grid, const std::optional<NameOrder> &order)
{
    struct E {
        int index;
        int score;
        NameOrder::Key key;
        int gen;
        int round = 0;
    };
    std::vector<E> entries;
    for (int r = 1; r < grid.gridRowCount(); ++r) {
        const QStringList cells = grid.rowText(r).split(TextGridModel::separator());
        const QString score = cells.value(7);
        if (score.isEmpty())
            continue;
        const QString name = cells.value(1);
        entries.push_back({cells[0].toInt(), score.toInt(), order ? order->key(name) : NameOrder::Key{},
                           static_cast<int>(entries.size())});
    }
    std::vector<QString> copies;
    for (int s = 100; s >= 0; --s) {
        std::vector<E> bucket;
        for (const E &e : entries)
            if (e.score == s)
                bucket.push_back(e);
        if (order)
            orderEqualScores(bucket);
        for (const E &e : bucket)
            copies.push_back(grid.rowText(e.index));
    }
    for (int i = 1; i <= static_cast<int>(copies.size()); ++i)
        if (!copies[static_cast<size_t>(i - 1)].split(TextGridModel::separator())[0].isEmpty())
            grid.setRowText(i, copies[static_cast<size_t>(i - 1)]);
    for (int i = 1; i < grid.gridRowCount(); ++i) {
        QStringList cells = grid.rowText(i).split(TextGridModel::separator());
        if (cells.value(1).isEmpty())
            break;
        bool ok = false;
        if (cells[0].toInt(&ok) == i && ok)
            continue;
        cells[0] = QString::number(i);
        grid.setRowText(i, joined(cells));
    }
}

// A grid of a run, or one damaged in the ways a grid can be.
struct Damage {
    bool unscored = false;  // some rows without a score
    bool numbers = false;   // 序号 repeated, out of range, zero, padded
    bool cells = false;     // rows of seven or nine cells
    bool names = false;     // rows without a name, names of odd length
    bool emptyRows = false; // wholly empty rows
};

std::vector<QString> randomGrid(quint32 seed, int rows, int lowestScore, const Damage &damage)
{
    QRandomGenerator rng(seed);
    const auto chance = [&](int percent) { return rng.bounded(100) < percent; };
    std::vector<QString> out{joined(ResultGridHeader())};
    for (int r = 1; r <= rows; ++r) {
        if (damage.emptyRows && chance(3)) {
            out.emplace_back();
            continue;
        }
        QString number = QString::number(r);
        if (damage.numbers && chance(15)) {
            const QStringList odd{QString::number(rng.bounded(1, rows + 1)),
                                  QString::number(rows + 5),
                                  u"0"_s,
                                  u"-3"_s,
                                  u"007"_s,
                                  u"+2"_s};
            number = odd[rng.bounded(static_cast<int>(odd.size()))];
        }
        QString name = u"李"_s;
        const int given = damage.names && chance(10) ? rng.bounded(4) : 1 + rng.bounded(2);
        for (int g = 0; g < given; ++g)
            name += kPool[rng.bounded(static_cast<int>(kPool.size()))];
        if (damage.names && chance(5))
            name.clear();
        QString score = QString::number(rng.bounded(lowestScore, 101));
        if (damage.unscored && chance(10))
            score.clear();
        QStringList cells{number, name, u"li-x"_s, u"木-木"_s, u"7-5"_s, u"7-5"_s, u"8-12-6-2-12"_s, score};
        if (damage.cells && chance(5))
            cells.removeLast(); // seven cells: no score
        else if (damage.cells && chance(5))
            cells.append(u"extra"_s);
        out.push_back(joined(cells));
    }
    return out;
}

void sortInPieces(TextGridModel &grid, TextGridModel &scratch, const std::optional<NameOrder> &order,
                  const NameKeyTable *keys = nullptr)
{
    GridSort sort(grid, scratch, order, keys);
    while (!sort.run(std::chrono::nanoseconds(0)))
        ;
}

// The keys a run would have made for the rows of a grid, by 序号 1, 2, …
// (the names of another grid: keys that no longer fit their rows).
NameKeyTable runKeys(const NameOrder &order, const std::vector<QString> &rows)
{
    NameKeyTable keys;
    keys.reset(order, u"李"_s);
    for (size_t r = 1; r < rows.size(); ++r) {
        const QStringView name = TextGridModel::cellIn(rows[r], 1);
        keys.append(name.isEmpty() ? name : name.sliced(1));
    }
    return keys;
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class TestGridSort : public QObject {
    Q_OBJECT

private slots:
    void sameOrderAsTheRules_data();
    void sameOrderAsTheRules();
    void badCellStopsBeforeAnyRowMoves_data();
    void badCellStopsBeforeAnyRowMoves();
};

void TestGridSort::sameOrderAsTheRules_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lowestScore");
    QTest::addColumn<bool>("quality");
    QTest::addColumn<Damage>("damage");

    const Damage clean;
    Damage all;
    all.unscored = all.numbers = all.cells = all.names = all.emptyRows = true;
    Damage unscored;
    unscored.unscored = true;
    Damage numbers;
    numbers.numbers = true;
    Damage names;
    names.names = true;
    for (const bool quality : {false, true}) {
        const char *q = quality ? "by name quality" : "in generation order";
        QTest::addRow("a run's grid, many ties, %s", q) << 1u << 400 << 97 << quality << clean;
        QTest::addRow("a run's grid, every score, %s", q) << 2u << 400 << 0 << quality << clean;
        QTest::addRow("one score for all, %s", q) << 3u << 3000 << 100 << quality << clean;
        QTest::addRow("more rows than a piece moves, %s", q) << 9u << 20000 << 90 << quality << clean;
        QTest::addRow("one row, %s", q) << 4u << 1 << 95 << quality << clean;
        QTest::addRow("no rows, %s", q) << 5u << 0 << 95 << quality << clean;
        QTest::addRow("rows without a score, %s", q) << 6u << 300 << 95 << quality << unscored;
        QTest::addRow("序号 not naming every row once, %s", q) << 7u << 300 << 95 << quality << numbers;
        QTest::addRow("rows without a name, %s", q) << 8u << 300 << 95 << quality << names;
        for (quint32 seed = 10; seed < 16; ++seed)
            QTest::addRow("every kind of damage, seed %u, %s", seed, q) << seed << 500 << 90 << quality << all;
    }
}

void TestGridSort::sameOrderAsTheRules()
{
    QFETCH(quint32, seed);
    QFETCH(int, rows);
    QFETCH(int, lowestScore);
    QFETCH(bool, quality);
    QFETCH(Damage, damage);

    const Fixture f;
    std::optional<NameOrder> order;
    if (quality)
        order = NameOrder{&f.checker, &f.ranks, 1, true};
    const std::vector<QString> start = randomGrid(seed, rows, lowestScore, damage);

    TextGridModel expected(8, 1, 1);
    load(expected, start);
    referenceSort(expected, order);

    TextGridModel whole(8, 1, 1);
    TextGridModel pieces(8, 1, 1);
    TextGridModel scratch(8, 1, 0);
    load(whole, start);
    load(pieces, start);
    SortGridByScore(whole, scratch, order);
    QCOMPARE(texts(whole), texts(expected));
    QCOMPARE(scratch.gridRowCount(), 1);
    sortInPieces(pieces, scratch, order);
    QCOMPARE(texts(pieces), texts(expected));
    QCOMPARE(scratch.gridRowCount(), 1);

    // The keys of the run that kept the rows, and keys of rows since
    // replaced: the order is the same.
    if (order) {
        for (const NameKeyTable &keys :
             {runKeys(*order, start), runKeys(*order, randomGrid(seed + 100, rows, 0, {}))}) {
            load(whole, start);
            load(pieces, start);
            SortGridByScore(whole, scratch, order, &keys);
            QCOMPARE(texts(whole), texts(expected));
            sortInPieces(pieces, scratch, order, &keys);
            QCOMPARE(texts(pieces), texts(expected));
        }
    }
}

void TestGridSort::badCellStopsBeforeAnyRowMoves_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("score");

    QTest::addRow("score above 100") << u"2000"_s << u"101"_s;
    QTest::addRow("negative score") << u"2000"_s << u"-1"_s;
    QTest::addRow("score with a fraction") << u"2000"_s << u"99.5"_s;
    QTest::addRow("score that is no number") << u"2000"_s << u"九十"_s;
    QTest::addRow("序号 that is no number") << u"二千"_s << u"99"_s;
}

void TestGridSort::badCellStopsBeforeAnyRowMoves()
{
    QFETCH(QString, number);
    QFETCH(QString, score);

    // The bad cell is in the last row, after enough rows that a sort in
    // pieces has long begun.
    const Fixture f;
    std::vector<QString> start = randomGrid(20, 2000, 95, {});
    start.back() = joined({number, u"李俊"_s, u"p"_s, u"e"_s, u"s"_s, u"k"_s, u"g"_s, score});
    for (const bool quality : {false, true}) {
        std::optional<NameOrder> order;
        if (quality)
            order = NameOrder{&f.checker, &f.ranks, 1, true};
        TextGridModel grid(8, 1, 1);
        TextGridModel scratch(8, 1, 0);
        load(grid, start);
        QVERIFY_THROWS_EXCEPTION(DataError, SortGridByScore(grid, scratch, order));
        QCOMPARE(texts(grid), start);
        QVERIFY_THROWS_EXCEPTION(DataError, sortInPieces(grid, scratch, order));
        QCOMPARE(texts(grid), start);
    }
}

QTEST_GUILESS_MAIN(TestGridSort)
#include "tst_gridsort.moc"
