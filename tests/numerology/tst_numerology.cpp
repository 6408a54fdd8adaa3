/*
 * Tests the numerology calculations from stroke counts to the final score, and the tables they
 * read. Stroke counts become five grid numbers; these select luck levels and an element triple,
 * whose verdicts are turned into one score. Small tables built in memory drive the scoring and
 * lookup tests, while two tests load theirs from a fixture store to cover the reading code. The
 * last test is separate and checks the ownership and contents of the large array.
 */
#include "fixture.h"

#include "core/numerology/chartable.h"
#include "core/numerology/fivegrids.h"
#include "core/numerology/largearray.h"
#include "core/store/dataerror.h"

#include <QTest>

#include <climits>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

// There are no data members: each test builds the tables it needs, so the tests do not depend on
// the order they run in.
class TestNumerology : public QObject {
    Q_OBJECT
private slots:
    void fiveGrids_data();
    void fiveGrids();
    void numberElement_data();
    void numberElement();
    void talentSteps_data();
    void talentSteps();
    void talentScore_data();
    void talentScore();
    void scoreName_data();
    void scoreName();
    void numbersAbove81TakeTheCycledLevel();
    void notANumberIsAnError();
    void characterLookups();
    void gatherNameInfo_data();
    void gatherNameInfo();
    void tablesFromStore();
    void largeArrayHoldsItsValues_data();
    void largeArrayHoldsItsValues();
};

void TestNumerology::fiveGrids_data()
{
    QTest::addColumn<QStringList>("strokes"); // s1, s2, g1, g2
    QTest::addColumn<QString>("grids");
    // The order is tian, ren, di, wai, zong. A missing second character counts as 1 in the sums
    // that need it: 7+1=8, 7+9=16, 9+1=10, 1+1=2. The total takes only real strokes, so it is
    // 7+9=16, not 18.
    QTest::addRow("single surname, single name") << QStringList{u"7"_s, u""_s, u"9"_s, u""_s} << u"8-16-10-2-16"_s;
    QTest::addRow("single surname, double name") << QStringList{u"7"_s, u""_s, u"9"_s, u"12"_s} << u"8-16-21-13-28"_s;
    QTest::addRow("double surname, single name") << QStringList{u"8"_s, u"12"_s, u"10"_s, u""_s} << u"20-22-11-9-30"_s;
    // With all four counts present nothing is filled in: 15+17=32, 17+8=25, 8+14=22, the outer
    // pair 15+14=29, and 54 in total.
    QTest::addRow("double surname, double name")
        << QStringList{u"15"_s, u"17"_s, u"8"_s, u"14"_s} << u"32-25-22-29-54"_s;
}

void TestNumerology::fiveGrids()
{
    QFETCH(QStringList, strokes);
    QFETCH(QString, grids);
    QCOMPARE(ComputeFiveGrids(strokes[0], strokes[1], strokes[2], strokes[3]).text(), grids);
}

void TestNumerology::numberElement_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("element");
    // The last digit decides, in pairs: 1-2 木, 3-4 火, 5-6 土, 7-8 金, 9-0 水. So 41 goes with 1 and
    // 40 with 10. Empty and negative input give an empty element, not an error.
    const QList<std::pair<QString, QString>> cases{
        {u"1"_s, u"木"_s},  {u"2"_s, u"木"_s},  {u"41"_s, u"木"_s}, {u"3"_s, u"火"_s},  {u"14"_s, u"火"_s},
        {u"5"_s, u"土"_s},  {u"26"_s, u"土"_s}, {u"7"_s, u"金"_s},  {u"18"_s, u"金"_s}, {u"9"_s, u"水"_s},
        {u"10"_s, u"水"_s}, {u"40"_s, u"水"_s}, {u""_s, u""_s},     {u"-3"_s, u""_s}};
    for (const auto &[n, e] : cases)
        QTest::addRow("%s", qPrintable(n.isEmpty() ? u"empty"_s : n)) << n << e;
}

void TestNumerology::numberElement()
{
    QFETCH(QString, number);
    QFETCH(QString, element);
    QCOMPARE(NumberElement(number), element);
}

void TestNumerology::talentSteps_data()
{
    QTest::addColumn<int>("factor"); // 95, 105, 110
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // Fractions are cut off, not rounded: 82 x 0.95 = 77.9 gives 77.
    const QList<std::pair<int, int>> x095{{72, 68}, {75, 71}, {76, 72}, {77, 73}, {78, 74}, {79, 75},
                                          {80, 76}, {82, 77}, {83, 78}, {84, 79}, {86, 81}, {87, 82},
                                          {88, 83}, {90, 85}, {92, 87}, {95, 90}, {100, 95}};
    // The first pair is the exception to plain truncation: 60 x 1.05 is exactly 63, but 62 is
    // expected. The talent row "凶, jx1 平 only" relies on the same step, so an exact integer
    // formula would break both.
    const QList<std::pair<int, int>> x105{{60, 62}, {62, 65}, {65, 68}, {66, 69}, {68, 71}, {69, 72}, {71, 74},
                                          {72, 75}, {74, 77}, {75, 78}, {76, 79}, {77, 80}, {78, 81}, {79, 82},
                                          {80, 84}, {82, 86}, {83, 87}, {84, 88}, {85, 89}, {88, 92}};
    const QList<std::pair<int, int>> x110{{60, 66}, {62, 68}, {65, 71}, {66, 72}, {68, 74},
                                          {69, 75}, {71, 78}, {72, 79}, {75, 82}, {78, 85}};
    for (const auto &[b, a] : x095)
        QTest::addRow("%d x 0.95", b) << 95 << b << a;
    for (const auto &[b, a] : x105)
        QTest::addRow("%d x 1.05", b) << 105 << b << a;
    for (const auto &[b, a] : x110)
        QTest::addRow("%d x 1.1", b) << 110 << b << a;
}

void TestNumerology::talentSteps()
{
    QFETCH(int, factor);
    QFETCH(int, before);
    QFETCH(int, after);
    // Any factor other than 95 or 105 falls through to the 1.1 step, so the rows must use just
    // these three values.
    const int got = factor == 95    ? TalentTimes095(before)
                    : factor == 105 ? TalentTimes105(before)
                                    : TalentTimes110(before);
    QCOMPARE(got, after);
}

void TestNumerology::talentScore_data()
{
    QTest::addColumn<QStringList>("row"); // jx, jx1, jx2, jx3
    QTest::addColumn<int>("r");
    QTest::addRow("吉, all 平") << QStringList{u"吉"_s, u"平"_s, u"中平"_s, u"平"_s} << 100;
    QTest::addRow("吉, one 凶") << QStringList{u"吉"_s, u"大吉"_s, u"凶"_s, u"吉"_s} << 95;
    // 吉 starts at 100 and each field containing 凶 takes one 0.95 step, truncated each time: 100,
    // 95, 90, 85. Fields with 吉 or 平 leave it unchanged.
    QTest::addRow("吉, all 凶") << QStringList{u"吉"_s, u"凶"_s, u"大凶"_s, u"凶"_s} << 85;
    QTest::addRow("凶, jx1 平 only") << QStringList{u"凶"_s, u"平"_s, u"凶"_s, u"大凶"_s} << 62;
    // One field can trigger two steps, and their order shows: 60 x 1.1 = 66, then 66 x 1.05 gives
    // 69. The other order would give 62 and then 68.
    QTest::addRow("凶, two verdicts in one field") << QStringList{u"凶"_s, u"吉平"_s, u""_s, u""_s} << 69;
    // 平 starts at 80, and 吉 is found inside longer verdicts such as 半吉: 80, 84, 88, 92.
    QTest::addRow("平, all 吉") << QStringList{u"平"_s, u"吉"_s, u"半吉"_s, u"大吉"_s} << 92;
    QTest::addRow("平, 吉 then 凶") << QStringList{u"平"_s, u"吉凶"_s, u""_s, u""_s} << 79;
    // The first field is matched whole, unlike the other three: 大吉 is not taken as 吉 here, and the
    // score is 0.
    QTest::addRow("unknown jx") << QStringList{u"大吉"_s, u"吉"_s, u"吉"_s, u"吉"_s} << 0;
}

void TestNumerology::talentScore()
{
    QFETCH(QStringList, row);
    QFETCH(int, r);
    QCOMPARE(TalentScore(row[0], row[1], row[2], row[3]), r);
}

namespace {

// Every number at one level, with exceptions; every sc key at one row.
ScoreTables tablesWith(const QString &level, const QMap<int, QString> &levels, const QStringList &sc)
{
    // sc must hold four entries, as they are read by index. Giving every element triple the same
    // row makes the talent score independent of the grids, so a test can vary one part at a time.
    ScoreTables t;
    for (int n = 1; n <= 81; ++n)
        t.setLevel(n, levels.value(n, level));
    for (const QString &a : ElementNames())
        for (const QString &b : ElementNames())
            for (const QString &c : ElementNames())
                t.setTalentRow(a + b + c, sc[0], sc[1], sc[2], sc[3]);
    return t;
}

} // namespace

void TestNumerology::scoreName_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("grids");
    QTest::addColumn<QString>("baseLevel");
    QTest::addColumn<QStringList>("sc");
    QTest::addColumn<QString>("score");
    const QStringList goodSc{u"吉"_s, u"吉"_s, u"吉"_s, u"吉"_s};
    // Worked example: 25 吉, 18 吉, 6 大吉, 30 半吉, R 95.
    QTest::addRow("worked example") << u"nan"_s << u"13-25-18-6-30"_s << u"吉"_s
                                    << QStringList{u"吉"_s, u"吉"_s, u"凶"_s, u"平"_s} << u"89"_s;
    QTest::addRow("all 大吉, boy, R 100") << u"nan"_s << u"13-21-23-5-33"_s << u"大吉"_s << goodSc << u"100"_s;
    // Only the sex differs from the row above, so the drop from 100 to 64 comes from the girl rule
    // alone. The next row shows that a code other than nv does not trigger it.
    QTest::addRow("same grids for a girl") << u"nv"_s << u"13-21-23-5-33"_s << u"大吉"_s << goodSc << u"64"_s;
    QTest::addRow("unknown sex code: no girl rule") << u"x"_s << u"13-21-23-5-33"_s << u"大吉"_s << goodSc << u"100"_s;
    QTest::addRow("lowest with an sc row")
        << u"nv"_s << u"13-21-23-26-33"_s << u"大凶"_s << QStringList{u"凶"_s, u""_s, u""_s, u""_s} << u"52"_s;
    // An unrecognised verdict is scored, not rejected, and ends below the 凶 row above: 38 against
    // 52.
    QTest::addRow("lowest, unrecognised jx")
        << u"nv"_s << u"13-21-23-26-33"_s << u"大凶"_s << QStringList{u"?"_s, u""_s, u""_s, u""_s} << u"38"_s;
}

void TestNumerology::scoreName()
{
    QFETCH(QString, sex);
    QFETCH(QString, grids);
    QFETCH(QString, baseLevel);
    QFETCH(QStringList, sc);
    QFETCH(QString, score);
    const QMap<int, QString> example{{25, u"吉"_s}, {18, u"吉"_s}, {6, u"大吉"_s}, {30, u"半吉"_s}};
    // The exceptions apply to the worked example only. Its first grid, 13, is not among them and
    // so takes the base level.
    const ScoreTables t = tablesWith(baseLevel, grids == u"13-25-18-6-30" ? example : QMap<int, QString>{}, sc);
    const FiveGrids g = FiveGrids::FromText(grids);
    QCOMPARE(ScoreName(t, sex, g.tian, g.ren, g.di, g.wai, g.zong), score);
}

void TestNumerology::numbersAbove81TakeTheCycledLevel()
{
    // Numbers above 81 go down in steps of 80 until they are at most 81: 82 and 162 reach 2, while
    // 161 reaches 81. A plain remainder by 80 would send 81 and 161 to 1 instead. Marking 2 and 81
    // with different levels shows which entry was read.
    const ScoreTables t = tablesWith(u"凶"_s, {{2, u"大吉"_s}, {81, u"半吉"_s}}, {u"吉"_s, u""_s, u""_s, u""_s});
    QCOMPARE(t.levelScore(82), 100);
    QCOMPARE(t.levelScore(162), 100);
    QCOMPARE(t.levelScore(81), 80);
    QCOMPARE(t.levelScore(161), 80);
    QCOMPARE(t.levelScore(0), 0);
    // The cycle is a formula, not a loop: the largest int takes no time.
    QCOMPARE(CycleNumber(INT_MAX), 47); // 2147483647 = 26843545 * 80 + 47
    // Numbers below the cycled range come back unchanged, even the smallest int.
    QCOMPARE(CycleNumber(INT_MIN), INT_MIN);
}

void TestNumerology::notANumberIsAnError()
{
    QVERIFY_THROWS_EXCEPTION(DataError, ComputeFiveGrids(u"七"_s, u""_s, u"9"_s, u""_s));
    // The first surname count is required, though the second surname and second name counts may be
    // empty.
    QVERIFY_THROWS_EXCEPTION(DataError, ComputeFiveGrids(u""_s, u""_s, u"9"_s, u""_s));
    QVERIFY_THROWS_EXCEPTION(DataError, NumberElement(u"1a"_s));
    // The tables are empty on purpose: the bad third grid must raise the error without any table
    // data.
    QVERIFY_THROWS_EXCEPTION(DataError, ScoreName(ScoreTables(), u"nan"_s, u"8"_s, u"16"_s, u"x"_s, u"2"_s, u"16"_s));
}

void TestNumerology::characterLookups()
{
    const QList<CharacterRow> chars{
        {u"李"_s, u"7"_s, u"lǐ"_s, u"li"_s, u"火"_s, u"7"_s},
        {u"云"_s, u"4"_s, u"yún"_s, u"yun"_s, u"水"_s, u""_s},
        {u"风"_s, u"4"_s, u"fēng"_s, u"feng"_s, u"水"_s, u"\n"_s},
        {u"雨"_s, u"8"_s, u"yǔ"_s, u"yu"_s, u""_s, u""_s}, // no 五行 row
    };
    // These rows cover the ways a Kangxi count can be absent: an empty field, a lone line feed and
    // a lone carriage return. 雷 is left out of the dictionary rows, so it also tells the two
    // sources apart.
    const QList<WuxingRow> wuxing{{u"李"_s, u"7"_s, u"火"_s},
                                  {u"云"_s, u""_s, u"水"_s},
                                  {u"风"_s, u"\n"_s, u"水"_s},
                                  {u"雷"_s, u"\r"_s, u"水"_s}};
    const CharTable t(chars, wuxing);

    QVERIFY(IsKnownCharacter(t, u"李云"_s));
    QVERIFY(!IsKnownCharacter(t, u""_s));
    QVERIFY(!IsKnownCharacter(t, u"李x云"_s));
    QVERIFY(!IsKnownCharacter(t, u"雷"_s)); // in 五行 only, not in the dictionary

    QCOMPARE(LookupCharacter(t, u'云').kangxi, u"4"_s); // empty Kangxi: the simplified count stands in
    QCOMPARE(LookupCharacter(t, u'风').kangxi, u"4"_s); // so does a lone line feed
    QCOMPARE(LookupCharacter(t, u'雨').element, QString());
    QCOMPARE(LookupCharacter(t, u'雨').kangxi, u"8"_s);
    // A character in neither list gives an empty result, not an exception.
    QCOMPARE(LookupCharacter(t, u'无').pinyin, QString());

    QCOMPARE(KangxiStrokes(t, u"李"_s), u"7"_s);
    // KangxiStrokes does not fall back to the simplified count as LookupCharacter does: 云 gives 4
    // there but an empty string here.
    QCOMPARE(KangxiStrokes(t, u"云"_s), QString());
    QCOMPARE(KangxiStrokes(t, u"风"_s), QString());
    QCOMPARE(KangxiStrokes(t, u"雷"_s), QString());
    QCOMPARE(KangxiStrokes(t, u""_s), QString());
    QCOMPARE(t.kangxi(u'雷'), -1);
}

void TestNumerology::gatherNameInfo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("singleSurname");
    QTest::addColumn<bool>("singleName");
    QTest::addColumn<QString>("kangxi");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QStringList>("expected"); // zi of A, B, C, D
    QTest::addRow("two characters") << u"李明"_s << true << true << u"7-8"_s << u"lǐ-míng"_s
                                    << QStringList{u"李"_s, u""_s, u"明"_s, u""_s};
    // The four slots are two for the surname and two for the name. A single surname leaves the
    // second slot empty, so the name starts at the third. With three characters only the two flags
    // tell 李+思博 from 欧阳+明.
    QTest::addRow("single surname, double name") << u"李思博"_s << true << false << u"7-9-12"_s << u"lǐ-sī-bó"_s
                                                 << QStringList{u"李"_s, u""_s, u"思"_s, u"博"_s};
    QTest::addRow("double surname, single name") << u"欧阳明"_s << false << true << u"15-17-8"_s << u"ōu-yáng-míng"_s
                                                 << QStringList{u"欧"_s, u"阳"_s, u"明"_s, u""_s};
    QTest::addRow("four characters") << u"司马文华"_s << false << false << u"5-10-4-14"_s << u"sī-mǎ-wén-huá"_s
                                     << QStringList{u"司"_s, u"马"_s, u"文"_s, u"华"_s};
}

void TestNumerology::gatherNameInfo()
{
    QFETCH(QString, name);
    QFETCH(bool, singleSurname);
    QFETCH(bool, singleName);
    QFETCH(QString, kangxi);
    QFETCH(QString, pinyin);
    QFETCH(QStringList, expected);
    // The fixture is declared before the store opened from it, so it is destroyed after it.
    FixtureFile fx(BasicTables());
    auto store = fx.open();
    const CharTable t = CharTable::FromStore(*store);
    const NameInfo info = GatherNameInfo(t, name, singleSurname, singleName);
    QCOMPARE(info.kangxi, kangxi);
    QCOMPARE(info.pinyin, pinyin);
    // Only the number of separators is compared: the element text must have as many parts as the
    // stroke text.
    QCOMPARE(info.elements.count(u'-'), kangxi.count(u'-'));
    for (int s = 0; s < 4; ++s) {
        QCOMPARE(info.parts[s].zi, expected[s]);
        if (expected[s].isEmpty())
            QVERIFY(info.parts[s].kangxi.isEmpty() && info.parts[s].element.isEmpty());
    }
}

void TestNumerology::tablesFromStore()
{
    TableRows rows = BasicTables();
    // Rows count from 0, so number 25 is at index 24. The changed level must come back as 80,
    // which shows the value was read from the store.
    rows[u"N81"_s][24][2] = u"半吉"_s; // number 25
    FixtureFile fx(rows);
    auto store = fx.open();
    const ScoreTables t = ScoreTables::FromStore(*store);
    QCOMPARE(t.levelScore(25), 80);
    QCOMPARE(t.talentScore(0, 1, 2), 100);
}

void TestNumerology::largeArrayHoldsItsValues_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("empty") << qsizetype{0};
    QTest::newRow("heap") << qsizetype{1000};
    // Sizes count 4-byte elements, so this is 1048572 bytes and the next row exactly 1048576. The
    // last row is 4 MiB plus 12 bytes, just past two pages of 2 MiB.
    QTest::newRow("just under a megabyte") << qsizetype{(1 << 18) - 1};
    QTest::newRow("one megabyte") << qsizetype{1 << 18};
    QTest::newRow("two large pages and a bit") << qsizetype{(1 << 20) + 3};
}

// Every value written stays readable, through moves and exchanges, and the
// blocks go back to the system without disturbing each other.
void TestNumerology::largeArrayHoldsItsValues()
{
    QFETCH(qsizetype, size);
    const auto n = static_cast<std::size_t>(size);
    LargeArray<std::uint32_t> a(n);
    // One element more than a, so a swap that exchanged the data but not the sizes would be
    // caught. It also leaves one element to read when n is 0.
    LargeArray<std::uint32_t> b(n + 1);
    QCOMPARE(a.size(), n);
    // The product is cut to 32 bits. The multiplier is odd, so no value repeats within these sizes
    // and a misplaced element shows up.
    for (std::size_t i = 0; i < n; ++i)
        a[i] = static_cast<std::uint32_t>(i * 2654435761u);
    for (std::size_t i = 0; i <= n; ++i)
        b[i] = static_cast<std::uint32_t>(i);
    // After the swap a holds the n + 1 counting values and b the n products, which then move on to
    // c. b is not read again.
    a.swap(b);
    LargeArray<std::uint32_t> c(std::move(b));
    QCOMPARE(a.size(), n + 1);
    QCOMPARE(c.size(), n);
    for (std::size_t i = 0; i < n; ++i)
        QCOMPARE(c[i], static_cast<std::uint32_t>(i * 2654435761u));
    for (std::size_t i = 0; i <= n; ++i)
        QCOMPARE(a[i], static_cast<std::uint32_t>(i));
    // Releasing c must leave a intact; the last check reads a's final element, at index n, to
    // prove it.
    c.reset();
    QCOMPARE(c.size(), std::size_t{0});
    QCOMPARE(a[n], static_cast<std::uint32_t>(n));
}

QTEST_GUILESS_MAIN(TestNumerology)
#include "tst_numerology.moc"
