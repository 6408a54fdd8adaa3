// 历史上的今天 and 生日分析 as the data build makes and checks them.
#include "days.h"
#include "fixture.h"
#include "inputs.h"

#include <QDate>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

namespace {

const QString kHistoryHeader = u"日期\t年份\t来源\t事件\n"_s;
const QString kBirthdayHeader = u"日期\t内容\n"_s;

// Five good events of 1月1日, in no order of year.
const QString kFiveEvents = u"01-01\t1959\tcalendar.history\t古巴革命胜利。\n"
                            "01-01\t1912\t中国史\t中华民国成立。\n"
                            "01-01\t2002\t世界史\t欧元现钞流通。\n"
                            "01-01\t1959\tcalendar.history\t巴蒂斯塔出走。\n"
                            "01-01\t-45\t世界史\t儒略历开始施行。\n"_s;

// Parses and builds in one step, so an InputError from either stage reaches the caller. The file
// name given to the parser is the one the expected positions start with.
QList<QStringList> history(const QString &body)
{
    return BuildHistoryRows(ParseTableText(kHistoryHeader + body, u"历史上的今天.tsv"_s, HistorySourceSpec()));
}

QList<QStringList> birthday(const QString &body)
{
    return BuildBirthdayRows(ParseTableText(kBirthdayHeader + body, u"生日分析.tsv"_s, BirthdaySourceSpec()));
}

// A text of n Chinese characters, different for each seed.
QString text(int n, QChar seed = u'吉')
{
    // The seed is only the last character, so two texts of one length with different seeds differ
    // in a single place. n must be at least 1.
    return QString(n - 1, u'福') + seed;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the table its
// namesake is run over, once per row. The tests take three routes: small texts through the parser
// and builders, ready-made rows straight into CheckDayTable, and queries on the built data file.
class TestDays : public QObject {
    Q_OBJECT
private slots:
    void historyPageListsNewestFirst();
    void refusesHistoryInput_data();
    void refusesHistoryInput();
    void acceptsConvertedJulianDates();
    void birthdayKeyIsMonthTimesHundredPlusDay();
    void refusesBirthdayInput_data();
    void refusesBirthdayInput();
    void refusesTableRows_data();
    void refusesTableRows();
    void realHistoryPages_data();
    void realHistoryPages();
};

void TestDays::historyPageListsNewestFirst()
{
    // 29 February gets exactly five events here, since a day with four is refused.
    const QList<QStringList> rows =
        history(kFiveEvents + u"02-29\t1504\t世界史\t<哥伦布>借月食& 取得补给。\n"_s +
                u"02-29\t1960\t世界史\t阿加迪尔地震。\n02-29\t1792\tcalendar.music\t罗西尼出生。\n"
                "02-29\t1940\t世界史\t第一。\n02-29\t1940\t世界史\t第二。\n"_s);
    QCOMPARE(rows.size(), 2);
    // Month and day come out as plain numbers, "1" and not "01", in separate cells before the
    // page.
    QCOMPARE(rows[0].mid(0, 2), (QStringList{u"1"_s, u"1"_s}));
    QCOMPARE(rows[1].mid(0, 2), (QStringList{u"2"_s, u"29"_s}));
    const QString &page = rows[0][2];
    QVERIFY(page.startsWith(u"<html><head><meta charset=\"utf-8\">"_s));
    QVERIFY(page.contains(u"<h2>历史上的今天　1月1日</h2>"_s));
    // Newest first; the two events of 1959 under one heading, in file order.
    const QStringList order{u"<h3>2002年</h3>"_s, u"<h3>1959年</h3><p>古巴革命胜利。</p><p>巴蒂斯塔出走。</p>"_s,
                            u"<h3>1912年</h3>"_s, u"<h3>公元前45年</h3>"_s};
    // Starting at -1 lets a match at position 0 count. A part that is missing also gives -1, which
    // is never greater than at, so absent and misplaced parts fail alike.
    qsizetype at = -1;
    for (const QString &part : order) {
        const qsizetype next = page.indexOf(part);
        QVERIFY2(next > at, qPrintable(part));
        at = next;
    }
    // The loop above would not notice a second 1959 heading further down the page.
    QCOMPARE(page.count(u"<h3>1959年</h3>"_s), 1);
    QVERIFY(rows[1][2].contains(u"<p>&lt;哥伦布&gt;借月食&amp; 取得补给。</p>"_s));
}

void TestDays::refusesHistoryInput_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("where"); // file:line the message names
    QTest::addColumn<QString>("what");
    const QString f = u"历史上的今天.tsv"_s;
    QTest::addRow("no year") << kFiveEvents + u"01-01\t\tcalendar.history\t没有年份。\n"_s << f + u":7"_s
                             << u"没有年份"_s;
    // This row is alone on its day, as are several below. The message must still speak of the bad
    // value and not of the day having too few events.
    QTest::addRow("year with text") << u"01-01\t1959年\tcalendar.history\t古巴。\n"_s << f + u":2"_s << u"1959年"_s;
    // The calendar goes from 1 BC straight to AD 1. Negative years are good input: -45 is shown as
    // 公元前45年.
    QTest::addRow("year zero") << u"01-01\t0\t世界史\t无此年。\n"_s << f + u":2"_s << u"不是年份"_s;
    QTest::addRow("30 February") << u"02-30\t1959\t世界史\t无此日。\n"_s << f + u":2"_s << u"02-30"_s;
    QTest::addRow("month 13") << u"13-01\t1959\t世界史\t无此月。\n"_s << f + u":2"_s << u"13-01"_s;
    QTest::addRow("date without zero") << u"1-1\t1959\t世界史\t格式。\n"_s << f + u":2"_s << u"MM-DD"_s;
    QTest::addRow("unknown source") << u"01-01\t1959\t网上\t来源不明。\n"_s << f + u":2"_s << u"网上"_s;
    QTest::addRow("untranslated") << u"01-01\t1959\tcalendar.history\tCastro expels Batista\n"_s << f + u":2"_s
                                  << u"中文"_s;
    QTest::addRow("same event twice") << kFiveEvents + u"01-01\t1912\t中国史\t中华民国成立。\n"_s << f + u":7"_s
                                      << f + u":3"_s;
    QTest::addRow("four events") << u"03-01\t1\t世界史\t一。\n03-01\t2\t世界史\t二。\n03-01\t3\t世界史\t三。\n"
                                    "03-01\t4\t世界史\t四。\n"_s
                                 << f + u":2"_s << u"只有 4 个事件"_s;
    // A Julian date named in the text must convert to the row's date and year.
    QTest::addRow("Julian date kept as Gregorian")
        << u"01-30\t1649\t世界史\t英王查理一世被处死（儒略历1月30日）。\n"_s << f + u":2"_s << u"1649年1月30日"_s;
    // After February 1700 the calendars are 11 days apart, so 30 January 1725 is 10 February. The
    // row's 9 February would be right only with the 10 days of the century before.
    QTest::addRow("Julian date ten days off in the 18th century")
        << u"02-09\t1725\t世界史\t事（儒略历1月30日）。\n"_s << f + u":2"_s << u"儒略历1月30日"_s;
    // Julian 25 December 1643 is indeed 4 January 1644, but the text gives no year. Read in the
    // row's own year, 1644, it would convert to 4 January 1645.
    QTest::addRow("Julian year across New Year not named")
        << u"01-04\t1644\t世界史\t圣诞岛（儒略历12月25日）。\n"_s << f + u":2"_s << u"儒略历12月25日"_s;
    // 1700 was a Julian leap year, so 29 February existed in it but 30 February did not.
    QTest::addRow("Julian date that does not exist")
        << u"03-13\t1700\t世界史\t事（儒略历2月30日）。\n"_s << f + u":2"_s << u"儒略历2月30日"_s;
}

// Worked through: 31 December 1600 plus 10 days is 10 January 1601. In 1700 Julian 28 February is
// 10 March, so the 29th is 11 March. In 1704 the gap is 11 days and both calendars have a 29
// February, which again gives 11 March. The plain events bring each day up to five.
void TestDays::acceptsConvertedJulianDates()
{
    // 1600-12-31 and 1643-12-25 (Julian) fall in the next Gregorian year; 1700
    // was a leap year only in the Julian calendar.
    const QList<QStringList> rows =
        history(u"01-10\t1601\t世界史\t东印度公司获得特许状（儒略历1600年12月31日）。\n"
                "01-10\t1601\t世界史\t二。\n01-10\t1602\t世界史\t三。\n01-10\t1603\t世界史\t四。\n"
                "01-10\t1604\t世界史\t五。\n03-11\t1700\t世界史\t闰日（儒略历2月29日）。\n"
                "03-11\t1704\t世界史\t迪尔菲尔德（儒略历2月29日）。\n03-11\t1\t世界史\t三。\n"
                "03-11\t2\t世界史\t四。\n03-11\t3\t世界史\t五。\n"_s);
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[0][2].contains(u"<h3>1601年</h3><p>东印度公司获得特许状（儒略历1600年12月31日）。</p>"_s));
}

void TestDays::refusesHistoryInput()
{
    QFETCH(QString, body);
    QFETCH(QString, where);
    QFETCH(QString, what);
    // Only an InputError passes. If history() returns, QFAIL records the failure and leaves the
    // function.
    try {
        history(body);
        QFAIL("no error");
    } catch (const InputError &e) {
        QVERIFY2(e.message().startsWith(where) && e.message().contains(what), qPrintable(e.message()));
    }
}

void TestDays::birthdayKeyIsMonthTimesHundredPlusDay()
{
    // 150 characters is the shortest text accepted. The last row has no line end and must still be
    // read.
    const QList<QStringList> rows = birthday(u"01-08\t"_s + text(150, u'一') + u"\n12-25\t"_s + text(151, u'二') +
                                             u"\n02-29\t"_s + text(150, u'三'));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0][0], u"108"_s);
    QCOMPARE(rows[1][0], u"1225"_s);
    // 29 February comes after 25 December, so rows keep the order of the source and are not sorted
    // by key.
    QCOMPARE(rows[2][0], u"229"_s);
    QCOMPARE(rows[1][1], text(151, u'二'));
}

void TestDays::refusesBirthdayInput_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("what");
    const QString f = u"生日分析.tsv"_s;
    QTest::addRow("30 February") << u"02-30\t"_s + text(160) << f + u":2"_s << u"02-30"_s;
    // The source wants MM-DD. The number form is what the builder makes, and is not accepted as
    // input.
    QTest::addRow("key as in the table") << u"230\t"_s + text(160) << f + u":2"_s << u"230"_s;
    // Punctuation and Latin letters do not count.
    QTest::addRow("149 characters") << u"03-01\t"_s + text(149) + u"，。ABCDEFGHIJ"_s << f + u":2"_s << u"149"_s;
    QTest::addRow("same text as another day")
        << u"03-01\t"_s + text(160) + u"\n03-02\t"_s + text(160) << f + u":3"_s << f + u":2"_s;
    // The different seeds make the long first sentences differ, leaving the short closing sentence
    // as the only thing the two days share.
    QTest::addRow("a sentence another day used")
        << u"03-01\t"_s + text(160) + u"。宜早睡早起。\n03-02\t"_s + text(160, u'祥') + u"。宜早睡早起。"_s
        << f + u":3"_s << u"宜早睡早起。"_s;
    // The texts differ, so the repeated day is the only thing to refuse.
    QTest::addRow("day twice") << u"03-01\t"_s + text(160) + u"\n03-01\t"_s + text(160, u'祥') << f + u":3"_s
                               << u"03-01"_s;
}

void TestDays::refusesBirthdayInput()
{
    QFETCH(QString, body);
    QFETCH(QString, where);
    QFETCH(QString, what);
    try {
        birthday(body);
        QFAIL("no error");
    } catch (const InputError &e) {
        QVERIFY2(e.message().startsWith(where) && e.message().contains(what), qPrintable(e.message()));
    }
}

void TestDays::refusesTableRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("what");
    // A table of one row also lacks nearly every day of the year, so the bad key has to be
    // reported ahead of the missing days.
    const auto one = [](const QString &key) { return QList<QStringList>{{key, text(160)}}; };
    QTest::addRow("生日分析 230") << u"生日分析"_s << one(u"230"_s) << u"“230”"_s;
    // As a number this would be 108, a good key, so the check has to look at the written form. The
    // quotation marks in the expected text keep a shortened "108" from matching.
    QTest::addRow("生日分析 leading zero") << u"生日分析"_s << one(u"0108"_s) << u"“0108”"_s;
    QTest::addRow("生日分析 month 13") << u"生日分析"_s << one(u"1301"_s) << u"“1301”"_s;
    QTest::addRow("历史上的今天 31 April")
        << u"历史上的今天"_s << QList<QStringList>{{u"4"_s, u"31"_s, u"<html/>"_s}} << u"“4月31日”"_s;
    QTest::addRow("历史上的今天 leading zero")
        << u"历史上的今天"_s << QList<QStringList>{{u"01"_s, u"1"_s, u"<html/>"_s}} << u"“01月1日”"_s;
    // Every day of the year must be there, 29 February too.
    QList<QStringList> allButLeapDay;
    // 2000 is a leap year, so the loop meets 366 days and leaves 365 rows. All carry the same
    // text, which must not be reported in place of the missing day.
    for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1))
        if (d.month() != 2 || d.day() != 29)
            allButLeapDay << QStringList{QString::number(d.month() * 100 + d.day()), text(160)};
    QTest::addRow("生日分析 without 29 February") << u"生日分析"_s << allButLeapDay << u"生日分析: 缺少 2月29日"_s;
    // Of the many days missing, the message names the earliest in the year.
    QTest::addRow("生日分析 days missing") << u"生日分析"_s << one(u"1101"_s) << u"生日分析: 缺少 1月1日"_s;
}

void TestDays::refusesTableRows()
{
    QFETCH(QString, table);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, what);
    try {
        CheckDayTable(table, rows);
        QFAIL("no error");
    } catch (const InputError &e) {
        QVERIFY2(e.message().contains(what), qPrintable(e.message()));
    }
}

void TestDays::realHistoryPages_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("event"); // part of the event's text
    QTest::addColumn<int>("year");      // its heading; 0: the page must not hold it
    // Dates the calendar files have wrong, set right.
    QTest::addRow("Jimmy Page") << 1 << 9 << u"吉米·佩奇"_s << 1944;
    QTest::addRow("Whisky a Go Go") << 1 << 11 << u"威士忌阿戈戈"_s << 1964;
    QTest::addRow("Paul Kantner") << 3 << 17 << u"保罗·坎特纳"_s << 1941;
    QTest::addRow("Bob Seger") << 5 << 6 << u"鲍勃·西格"_s << 1945;
    QTest::addRow("not Bob Seger on 5 May") << 5 << 3 << u"鲍勃·西格"_s << 0;
    // 20 April plus the 12 days of the 19th century is 2 May. The Julian note is part of the
    // searched text, so the page must show it too.
    QTest::addRow("the April Uprising, Gregorian") << 5 << 2 << u"四月起义”（儒略历4月20日）"_s << 1876;
    QTest::addRow("IBM PC") << 8 << 12 << u"IBM PC"_s << 1981;
    QTest::addRow("the Alamo") << 3 << 6 << u"得克萨斯革命中的阿拉莫之战"_s << 1836;
    QTest::addRow("the Long March") << 10 << 19 << u"中央红军到达陕北吴起镇"_s << 1935;
    // English dates of Old Style, given in the Gregorian calendar.
    QTest::addRow("Charles I") << 2 << 9 << u"查理一世被处死（儒略历1月30日）"_s << 1649;
    // Together with the row above, this shows that the event was moved and not listed on both
    // days.
    QTest::addRow("not Charles I on 30 January") << 1 << 30 << u"查理一世"_s << 0;
    QTest::addRow("Shakespeare") << 5 << 3 << u"莎士比亚去世（儒略历4月23日）"_s << 1616;
    QTest::addRow("the Mayflower") << 9 << 16 << u"五月花号"_s << 1620;
    QTest::addRow("Bach") << 3 << 31 << u"巴赫生于德国爱森纳赫（儒略历3月21日）"_s << 1685;
    // 23 February plus 10 days is 5 March, as February 1685 had 28 days.
    QTest::addRow("Handel") << 3 << 5 << u"亨德尔生于德国哈勒（儒略历2月23日）"_s << 1685;
    // Bands under their own names.
    QTest::addRow("Yes") << 10 << 25 << u"Yes乐队主唱乔恩·安德森"_s << 1944;
    QTest::addRow("The Band") << 11 << 25 << u"The Band乐队"_s << 1976;
}

void TestDays::realHistoryPages()
{
    // Without a built file, or with the variable unset, the rows are skipped and do not fail.
    if (!QFile::exists(qEnvironmentVariable("QELVORA_DATA_FILE")))
        QSKIP("the data file has not been built");
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, event);
    QFETCH(int, year);
    // Declared before store, so it is destroyed after it.
    const test::RealDataCopy copy;
    const auto store = copy.open();
    const Rows rows = store->RunQuery(u"SELECT h_con FROM 历史上的今天 WHERE h_month = ? AND h_day = ?"_s,
                                      {QString::number(month), QString::number(day)});
    QCOMPARE(rows.size(), 1);
    const QString page = rows.first().at(0);
    const qsizetype at = page.indexOf(event);
    if (year == 0) {
        QVERIFY2(at < 0, qPrintable(event));
        return;
    }
    // This must come before the search for the heading: lastIndexOf takes -1 as the end of the
    // page and would find the last heading there.
    QVERIFY2(at >= 0, qPrintable(event));
    // The nearest heading before the event is the one it stands under.
    const qsizetype heading = page.lastIndexOf(u"<h3>"_s, at);
    QVERIFY(heading >= 0);
    // The cut stops before the closing tag, so the expected text has none, for example
    // "<h3>1944年".
    QCOMPARE(page.mid(heading, page.indexOf(u"</h3>"_s, heading) - heading), u"<h3>%1年"_s.arg(year));
}

// The tests need no windows, so a QCoreApplication is enough. The moc file is included because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestDays)
#include "tst_days.moc"
