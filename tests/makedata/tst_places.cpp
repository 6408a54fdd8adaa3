// 出生地 as the data build joins and checks it.
#include "inputs.h"
#include "places.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

namespace {

MapCity City(const QString &name, const QList<QPair<QString, GeoPoint>> &counties)
{
    return {name, counties};
}

// Maps drawn before some counties were renamed, moved or made.
CountyMaps Maps()
{
    CountyMaps maps;
    maps[u"安徽"_s] = {City(u"安庆"_s, {{u"迎江区"_s, {117.0, 30.5}}, {u"怀宁县"_s, {116.8, 30.7}}})};
    maps[u"河北"_s] = {City(u"邢台"_s, {{u"南和县"_s, {114.7, 37.0}}, {u"桥东区"_s, {114.5, 37.1}}})};
    maps[u"山东"_s] = {City(u"济南"_s, {{u"历下区"_s, {117.1, 36.7}}}),
                       City(u"莱芜"_s, {{u"钢城区"_s, {117.8, 36.1}}})};
    maps[u"新疆"_s] = {City(u"哈密"_s, {{u"伊州区"_s, {93.5, 42.8}}})};
    maps[u"香港"_s] = {City(u"香港"_s, {{u"中西区"_s, {114.15, 22.28}}})};
    // Divisions() has no entry for 台湾, so its row in the joined result can come from this map
    // alone.
    maps[u"台湾"_s] = {City(u"台北市"_s, {{u"大安区"_s, {121.54, 25.03}}})};
    return maps;
}

QList<Division> Divisions()
{
    return {
        {u"340802"_s, u"安徽省"_s, u"安庆市"_s, u"迎江区"_s},
        {u"340822"_s, u"安徽省"_s, u"安庆市"_s, u"怀宁县"_s},
        {u"340899"_s, u"安徽省"_s, u"安庆市"_s, u"新设区"_s},
        {u"130506"_s, u"河北省"_s, u"邢台市"_s, u"南和区"_s},
        {u"370117"_s, u"山东省"_s, u"济南市"_s, u"钢城区"_s},
        {u"659011"_s, u"新疆维吾尔自治区"_s, u"自治区直辖县级行政区划"_s, u"新星市"_s},
        {u"810001"_s, u"香港特别行政区"_s, u"香港特别行政区"_s, u"中西区"_s},
    };
}

// Reads as province and county of the division, then the map city and map county whose point it
// borrows: 新星市 gets the 93.5, 42.8 of 伊州区.
const QList<PlaceStandIn> kStandIns{{u"新疆维吾尔自治区"_s, u"新星市"_s, u"哈密"_s, u"伊州区"_s}};

} // namespace

class TestPlaces : public QObject {
    Q_OBJECT
private slots:
    void joinsDivisionsToMaps();
    void countyWithNowhereToStandFails();
    void checksRows_data();
    void checksRows();
    void refusesTheSameCountyTwice();
};

void TestPlaces::joinsDivisionsToMaps()
{
    PlaceMatch match;
    const QList<QStringList> rows = JoinPlaces(Divisions(), Maps(), kStandIns, match);
    QStringList lines;
    for (const QStringList &r : rows)
        lines << r.join(u' ');
    // 新设区 is on no map and gets the mean of its city's two counties: (117.0 + 116.8) / 2 = 116.9
    // and (30.5 + 30.7) / 2 = 30.6. Row order counts as well, since the lists are compared entry
    // by entry.
    QCOMPARE(lines, (QStringList{
                        u"安徽省 安庆市 迎江区 117.0000 30.5000"_s,
                        u"安徽省 安庆市 怀宁县 116.8000 30.7000"_s,
                        u"安徽省 安庆市 新设区 116.9000 30.6000"_s, // its city's centre
                        u"河北省 邢台市 南和区 114.7000 37.0000"_s, // 南和县 became 南和区
                        u"山东省 济南市 钢城区 117.8000 36.1000"_s, // moved from 莱芜
                        u"新疆维吾尔自治区 自治区直辖县级行政区划 新星市 93.5000 42.8000"_s,
                        u"台湾省 台北市 大安区 121.5400 25.0300"_s, // after the mainland
                        u"香港特别行政区 香港特别行政区 中西区 114.1500 22.2800"_s,
                    }));
    // The counts add up to 3 + 1 + 1 + 1 + 1 = 7, the number of divisions; the eighth row, 台湾, is
    // not counted. The three exact ones are 迎江区, 怀宁县 and 中西区.
    QCOMPARE(match.exact, 3);
    QCOMPARE(match.renamed, 1);
    QCOMPARE(match.province, 1);
    QCOMPARE(match.standIn, 1);
    QCOMPARE(match.cityCentre, 1);
    QCOMPARE(match.cityCentreNames, QStringList{u"安徽省 安庆市 新设区"_s});
}

void TestPlaces::countyWithNowhereToStandFails()
{
    PlaceMatch match;
    // Without its stand-in, 新星市 has no map city whose centre could serve.
    QVERIFY_THROWS_EXCEPTION(InputError, JoinPlaces(Divisions(), Maps(), {}, match));
    // A stand-in naming a county the maps do not have is an error too.
    const QList<PlaceStandIn> wrong{{u"新疆维吾尔自治区"_s, u"新星市"_s, u"哈密"_s, u"巴里坤县"_s}};
    QVERIFY_THROWS_EXCEPTION(InputError, JoinPlaces(Divisions(), Maps(), wrong, match));
}

void TestPlaces::checksRows_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("error"); // empty: accepted
    const QStringList a{u"安徽省"_s, u"安庆市"_s, u"迎江区"_s, u"117.0"_s, u"30.5"_s};
    const QStringList b{u"香港特别行政区"_s, u"香港特别行政区"_s, u"中西区"_s, u"114.15"_s, u"22.28"_s};
    // Takes the row by value, so a and b stay as they are for the later cases and calls can be
    // nested, as in the swapped pair.
    const auto with = [](QStringList row, int column, const QString &value) {
        row[column] = value;
        return row;
    };
    QTest::addRow("two good rows") << QList<QStringList>{a, b} << QString();
    QTest::addRow("a county without a longitude") << QList<QStringList>{a, with(b, 3, {})} << u"没有坐标"_s;
    QTest::addRow("a latitude that is no number") << QList<QStringList>{a, with(b, 4, u"北纬22"_s)} << u"没有坐标"_s;
    QTest::addRow("east of the Wusuli") << QList<QStringList>{a, with(b, 3, u"140.2"_s)} << u"不在中国境内"_s;
    QTest::addRow("south of the Zengmu shoal") << QList<QStringList>{a, with(b, 4, u"2.9"_s)} << u"不在中国境内"_s;
    QTest::addRow("latitude and longitude swapped")
        << QList<QStringList>{with(with(a, 3, u"30.5"_s), 4, u"117.0"_s), b} << u"不在中国境内"_s;
    QTest::addRow("a county without a name") << QList<QStringList>{a, with(b, 2, {})} << u"不能为空"_s;
    QTest::addRow("a row of four fields") << QList<QStringList>{a, b.mid(0, 4)} << u"应有 5 列"_s;
    QTest::addRow("one province short") << QList<QStringList>{a, with(b, 0, u"安徽省"_s)} << u"省级单位"_s;
    // The repeated rows would break the rule on unique keys too, but that belongs to
    // CheckUniqueKeys; here four rows exceed the maximum of three.
    QTest::addRow("too many counties") << QList<QStringList>{a, b, a, b} << u"应在 2 到 3 之间"_s;
}

void TestPlaces::checksRows()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, error);
    // At least 2 and at most 3 counties, from 2 provinces, which rows a and b just meet.
    const PlaceLimits limits{2, 3, 2};
    try {
        CheckPlaceRows(rows, limits);
        QVERIFY2(error.isEmpty(), "no error");
    } catch (const InputError &e) {
        // The isEmpty() test is needed because contains() is true for an empty string, so an
        // unexpected error on a good row would otherwise pass.
        QVERIFY2(!error.isEmpty() && e.message().contains(error), qPrintable(e.message()));
    }
    // The full table's own limits refuse a handful of counties.
    if (error.isEmpty())
        QVERIFY_THROWS_EXCEPTION(InputError, CheckPlaceRows(rows));
}

void TestPlaces::refusesTheSameCountyTwice()
{
    const QStringList a{u"安徽省"_s, u"安庆市"_s, u"迎江区"_s, u"117.0"_s, u"30.5"_s};
    QStringList moved = a;
    moved[3] = u"117.1"_s;
    const TableSpec &spec = *FindTableSpec(u"出生地"_s);
    // The two rows differ in longitude alone and are still refused, so coordinates are not part of
    // the key. The city is: the same county name under 铜陵市 is accepted below, where an exception
    // would fail the test.
    QVERIFY_THROWS_EXCEPTION(InputError, CheckUniqueKeys(spec, {a, moved}, {u"1"_s, u"2"_s}));
    QStringList otherCity = a;
    otherCity[1] = u"铜陵市"_s;
    CheckUniqueKeys(spec, {a, otherCity}, {u"1"_s, u"2"_s});
}

QTEST_GUILESS_MAIN(TestPlaces)
#include "tst_places.moc"
