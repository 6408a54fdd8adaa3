// The birthplace lists, the birthplace kept with the birth date, and the clock
// a chart is cast on.
#include "fixture.h"

#include "core/calendar/birthplace.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// The basic tables plus a birthplace table whose rows hold province, city, county, longitude and
// latitude as text. One province has two cities and one of these has two counties, so the province
// and city lists must drop repeated names.
TableRows Tables()
{
    TableRows t = BasicTables();
    t[u"出生地"_s] = {
        {u"黑龙江省"_s, u"哈尔滨市"_s, u"道里区"_s, u"126.63"_s, u"45.76"_s},
        {u"黑龙江省"_s, u"哈尔滨市"_s, u"南岗区"_s, u"126.67"_s, u"45.76"_s},
        {u"黑龙江省"_s, u"齐齐哈尔市"_s, u"龙沙区"_s, u"123.96"_s, u"47.32"_s},
        {u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"天山区"_s, u"87.62"_s, u"43.79"_s},
    };
    return t;
}

} // namespace

class TestBirthplace : public QObject {
    Q_OBJECT
private slots:
    void listsFollowTheTable();
    void olderFileHasNoBirthplace();
    void chartClock_data();
    void chartClock();
};

void TestBirthplace::listsFollowTheTable()
{
    const FixtureFile file(Tables());
    auto store = file.open();
    const BirthplaceTable t = BirthplaceTable::FromStore(*store);
    QCOMPARE(t.provinces(), (QStringList{u"黑龙江省"_s, u"新疆维吾尔自治区"_s}));
    QCOMPARE(t.cities(u"黑龙江省"_s), (QStringList{u"哈尔滨市"_s, u"齐齐哈尔市"_s}));
    QCOMPARE(t.counties(u"黑龙江省"_s, u"哈尔滨市"_s), (QStringList{u"道里区"_s, u"南岗区"_s}));
    // A city counts only under its own province: 哈尔滨市 has two counties in the table, yet asking
    // for it under the other province gives an empty list.
    QVERIFY(t.counties(u"新疆维吾尔自治区"_s, u"哈尔滨市"_s).isEmpty());
    const auto urumqi = t.find(u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"天山区"_s);
    QVERIFY(urumqi);
    QCOMPARE(urumqi->longitude, 87.62);
    QCOMPARE(urumqi->latitude, 43.79);
    QVERIFY(!t.find(u"黑龙江省"_s, u"齐齐哈尔市"_s, u"道里区"_s));

    StoreBirthplace(*store, {u"黑龙江省"_s, u"哈尔滨市"_s, u"道里区"_s, true});
    QCOMPARE(ReadStoredBirthplace(*store), (StoredBirthplace{u"黑龙江省"_s, u"哈尔滨市"_s, u"道里区"_s, true}));
    // Other columns of the record stay as they were.
    QCOMPARE(FirstValue(store->RunQuery(u"SELECT 姓氏 FROM 初始信息"_s), u"姓氏"_s), u"李"_s);
}

// The store is opened on a complete file, then a second connection takes away the table and one
// column. Both readers must answer with something empty instead of failing.
void TestBirthplace::olderFileHasNoBirthplace()
{
    const FixtureFile file(Tables());
    auto store = file.open();
    {
        // The inner block ends the lives of db and q before removeDatabase below, since Qt wants
        // no handle or query left on a connection when its name is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"older"_s);
        db.setDatabaseName(file.path());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(u"DROP TABLE 出生地"_s), qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(u"ALTER TABLE 初始信息 DROP COLUMN 真太阳时"_s), qPrintable(q.lastError().text()));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(u"older"_s);
    QVERIFY(BirthplaceTable::FromStore(*store).isEmpty());
    QVERIFY(ReadStoredBirthplace(*store).isEmpty());
}

void TestBirthplace::chartClock_data()
{
    QTest::addColumn<bool>("withPlace");
    QTest::addColumn<bool>("trueSolarTime");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("chart"); // y, m, d, h, minute
    // Ürümqi, 87.62° E, at 1:00 on 8 January 2013 (equation of time -6.5 minutes).
    QTest::addRow("without a birthplace the switch does nothing")
        << false << true << u"北京时间 01:00"_s << QList<int>{2013, 1, 8, 1, 0};
    // Beijing time belongs to 120° E and the sun takes 4 minutes a degree: (87.62 - 120) * 4 =
    // -129.5 minutes, or -136 with the equation of time, so 01:00 becomes 22:44 of the day before.
    // With the switch off only the text shows this.
    QTest::addRow("a birthplace on Beijing time shows both clocks")
        << true << false << u"北京时间 01:00，真太阳时 22:44"_s << QList<int>{2013, 1, 8, 1, 0};
    QTest::addRow("a birthplace on true solar time moves the chart to the day before")
        << true << true << u"北京时间 01:00，真太阳时 22:44"_s << QList<int>{2013, 1, 7, 22, 44};
}

void TestBirthplace::chartClock()
{
    QFETCH(bool, withPlace);
    QFETCH(bool, trueSolarTime);
    QFETCH(QString, text);
    QFETCH(QList<int>, chart);
    std::optional<Birthplace> place;
    if (withPlace)
        place = Birthplace{u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"天山区"_s, 87.62, 43.79};
    const ChartClock c = ChooseChartClock({2013, 1, 8, 1, 0}, place, trueSolarTime);
    QCOMPARE(c.text, text);
    QCOMPARE(c.chart, (CivilMoment{chart[0], chart[1], chart[2], chart[3], chart[4]}));
    // The flag tells which clock the chart uses, not which was asked for: without a place it is
    // false even with the switch on.
    QCOMPARE(c.trueSolarTime, withPlace && trueSolarTime);
}

QTEST_GUILESS_MAIN(TestBirthplace)
#include "tst_birthplace.moc"
