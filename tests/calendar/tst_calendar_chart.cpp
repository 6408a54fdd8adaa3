/*
 * Checks the reckoning of a birth chart from end to end: pillars, lunar birthday, missing
 * elements, the weighing of the five elements, ten gods, luck pillars and true solar time.
 * Table-driven slots come in pairs: the _data slot lists inputs with expected texts, and its
 * partner computes one row and compares. Charts are built from plain numbers or with a store
 * opened on a fixture file, while the weighing takes four pillar texts plus weights from rows or a
 * store. One slot needs the real data file and is skipped without it. The slots share nothing but
 * the constant rows and texts at the top, so none depends on another having run.
 */
#include "core/calendar/bazichart.h"
#include "core/calendar/chartdetail.h"
#include "core/calendar/cncalendar.h"
#include "core/calendar/elementweighing.h"
#include "core/numerology/chartable.h"
#include "core/store/dataerror.h"
#include "fixture.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

using Pillars = std::array<QString, 4>;

// QStringList::value() gives an empty string past the end, so a short text leaves empty pillars
// instead of reading out of range, and parts after the fourth are dropped. The split keeps empty
// parts: a text of three spaces becomes four empty pillars.
Pillars PillarsOf(const QString &text)
{
    const QStringList p = text.split(u' ');
    return {p.value(0), p.value(1), p.value(2), p.value(3)};
}

// Weights for the chart 壬辰 癸丑 甲戌 戊辰 (born in the 丑 month), with a
// second 甲 row and rows of another month that must not count.
QList<QStringList> StemRows()
{
    // Columns are stem, month branch and weight. The first 甲 row for 丑 is the one that counts: 木
    // takes 3.5 from it in the expected text, and neither the later 9 nor the 7 of month 寅 may
    // show up in the sum.
    return {
        {u"壬"_s, u"丑"_s, u"1.2"_s}, {u"癸"_s, u"丑"_s, u"0.8"_s}, {u"甲"_s, u"丑"_s, u"3.5"_s},
        {u"戊"_s, u"丑"_s, u"2"_s},   {u"甲"_s, u"丑"_s, u"9"_s},   {u"甲"_s, u"寅"_s, u"7"_s},
    };
}

// Columns are branch, hidden stem, month branch and weight.
QList<QStringList> BranchRows()
{
    // A branch standing twice in the chart is weighed twice, so 辰 in the year and hour gives 土 0.5
    // + 0.5 from 戊. The "?" row does no harm because it belongs to month 寅 and the chart is of
    // month 丑; the same kind of row under 丑 makes the weighing fail.
    return {
        {u"辰"_s, u"戊"_s, u"丑"_s, u"0.5"_s},   {u"辰"_s, u"乙"_s, u"丑"_s, u"0.25"_s},
        {u"辰"_s, u"癸"_s, u"丑"_s, u"0.125"_s}, {u"丑"_s, u"己"_s, u"丑"_s, u"1"_s},
        {u"丑"_s, u"癸"_s, u"丑"_s, u"0.5"_s},   {u"丑"_s, u"辛"_s, u"丑"_s, u"0.5"_s},
        {u"戌"_s, u"戊"_s, u"丑"_s, u"1"_s},     {u"戌"_s, u"辛"_s, u"丑"_s, u"0.3"_s},
        {u"戌"_s, u"丁"_s, u"丑"_s, u"0.2"_s},   {u"辰"_s, u"戊"_s, u"寅"_s, u"5"_s},
        {u"辰"_s, u"?"_s, u"寅"_s, u"1"_s},
    };
}

// 木 3.5 + 0.25 × 2; 水 1.2 + 0.8 + 0.125 × 2 + 0.5; 金 0.5 + 0.3; 火 0.2;
// 土 2 + 0.5 × 2 + 1 + 1.
const QString kWeighedText = u"用神分析：〖同类得分〗：木4，水2.75，共计6.75分；\r\n"
                             u"〖异类得分〗：金0.8，火0.2，土5，共计6分；\r\n"
                             u"〖差〗：0.75分；〖综合旺衰得分〗：0.75分，[八字偏强]；\r\n"
                             u"〖八字喜用神〗:八字偏强，八字喜[火]"_s;

} // namespace

// Qt Test finds the private slots through the meta-object, and before a slot named x it runs
// x_data, if there is one, then calls x once for each row. The names must therefore match exactly,
// and a QFETCH must use the name and type given to addColumn.
class TestCalendarChart : public QObject {
    Q_OBJECT

private slots:
    void chart_data();
    void chart();
    void lunarYearAroundTheNewYear_data();
    void lunarYearAroundTheNewYear();
    void chartOfADateThatDoesNotExist();
    void chartAtTheEndsOfTheSupportedYears();
    void naYinFromTheStore();
    void weighingFromTheStore();
    void weighingOnTheTrueSolarTime();
    void weighing_data();
    void weighing();
    void weighingNeedsAChart_data();
    void weighingNeedsAChart();
    void weighingRefusesAValueThatIsNotANumber();
    void scoreText_data();
    void scoreText();
    void tenGods_data();
    void tenGods();
    void hiddenStemsOfTheChart();
    void luckStart_data();
    void luckStart();
    void trueSolarTime_data();
    void trueSolarTime();
    void shiftedMoment();
};

// These rows go through the call without minute or term rule, which compares the solar terms by
// the hour alone. An expected element text pairs the element of the stem with that of the branch:
// 壬辰 is 水土.
void TestCalendarChart::chart_data()
{
    QTest::addColumn<QList<int>>("moment"); // y, m, d, h
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QString>("lunar");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("zodiac");
    QTest::addColumn<QString>("starSign");
    // The two pages word a lack alike and differ when nothing is lacking: the main page says 五行不缺,
    // the manual naming page gives an empty line.
    QTest::addColumn<QString>("missingMain");
    QTest::addColumn<QString>("missingManual");

    QTest::addRow("2013-01-08 8h") << QList<int>{2013, 1, 8, 8} << u"壬辰 癸丑 甲戌 戊辰"_s << u"水土 水土 木土 土土"_s
                                   << u"壬辰年十一月廿七日辰时"_s << u"星期二"_s << u"龙"_s << u"摩羯座"_s
                                   << u"五行缺 金  火  "_s << u"五行缺 金  火  "_s;
    // From 23:00 the day pillar moves from 甲戌 to 乙亥 and the lunar day from 廿七 to 廿八, and the hour
    // stem follows the new day. The weekday is that of the civil date, so it remains Tuesday.
    QTest::addRow("2013-01-08 23h takes the next day, weekday stays")
        << QList<int>{2013, 1, 8, 23} << u"壬辰 癸丑 乙亥 丙子"_s << u"水土 水土 木水 火水"_s
        << u"壬辰年十一月廿八日子时"_s << u"星期二"_s << u"龙"_s << u"摩羯座"_s << u"五行缺 金  "_s << u"五行缺 金  "_s;
    // Counting the next day here crosses the civil year as well, yet the year pillar remains 壬辰
    // because it waits for 立春. The elements are 水土 水水 火木 金水, which covers all five.
    QTest::addRow("2012-12-31 23h runs into the new year")
        << QList<int>{2012, 12, 31, 23} << u"壬辰 壬子 丁卯 庚子"_s << u"水土 水水 火木 金水"_s
        << u"壬辰年十一月二十日子时"_s << u"星期一"_s << u"龙"_s << u"摩羯座"_s << u"五行不缺"_s << QString();
    QTest::addRow("2013-02-04 0h, before 立春: still the 龙 year")
        << QList<int>{2013, 2, 4, 0} << u"壬辰 癸丑 辛丑 戊子"_s << u"水土 水土 金土 土水"_s
        << u"壬辰年十二月廿四日子时"_s << u"星期一"_s << u"龙"_s << u"水瓶座"_s << u"五行缺 木  火  "_s
        << u"五行缺 木  火  "_s;
    // One hour later than the row above, the year and month pillars and the zodiac have changed,
    // while the lunar date still names 壬辰, whose last month is not over.
    QTest::addRow("2013-02-04 1h, after 立春: the 蛇 year, lacking nothing")
        << QList<int>{2013, 2, 4, 1} << u"癸巳 甲寅 辛丑 己丑"_s << u"水火 木木 金土 土土"_s
        << u"壬辰年十二月廿四日丑时"_s << u"星期一"_s << u"蛇"_s << u"水瓶座"_s << u"五行不缺"_s << QString();
    // A leap month is written with a space between the year and 闰, which the expected text has to
    // keep.
    QTest::addRow("2012-05-21 10h in a leap month")
        << QList<int>{2012, 5, 21, 10} << u"壬辰 乙巳 壬午 乙巳"_s << u"水土 木火 水火 木火"_s
        << u"壬辰年 闰四月初一日巳时"_s << u"星期一"_s << u"龙"_s << u"双子座"_s << u"五行缺 金  "_s
        << u"五行缺 金  "_s;
    QTest::addRow("2000-01-01 12h") << QList<int>{2000, 1, 1, 12} << u"己卯 丙子 戊午 戊午"_s
                                    << u"土木 火水 土火 土火"_s << u"己卯年十一月廿五日午时"_s << u"星期六"_s << u"兔"_s
                                    << u"摩羯座"_s << u"五行缺 金  "_s << u"五行缺 金  "_s;
}

void TestCalendarChart::chart()
{
    QFETCH(QList<int>, moment);
    QFETCH(QString, pillars);
    QFETCH(QString, elements);
    QFETCH(QString, lunar);
    QFETCH(QString, weekday);
    QFETCH(QString, zodiac);
    QFETCH(QString, starSign);
    QFETCH(QString, missingMain);
    QFETCH(QString, missingManual);
    const BaziChart c = ComputeBaziChart(moment[0], moment[1], moment[2], moment[3]);
    QCOMPARE(QStringList(c.pillars.begin(), c.pillars.end()).join(u' '), pillars);
    QCOMPARE(QStringList(c.elements.begin(), c.elements.end()).join(u' '), elements);
    QCOMPARE(c.lunarBirthday, lunar);
    QCOMPARE(c.weekday, weekday);
    QCOMPARE(c.zodiac, zodiac);
    QCOMPARE(c.starSign, starSign);
    QCOMPARE(c.missingLine(ChartPage::Main), missingMain);
    QCOMPARE(c.missingLine(ChartPage::ManualNaming), missingManual);
    // This call is given no store to look the names up in, so the four entries must be empty
    // rather than hold a guess.
    for (const QString &n : c.nayin)
        QVERIFY(n.isEmpty());
}

void TestCalendarChart::lunarYearAroundTheNewYear_data()
{
    QTest::addColumn<QList<int>>("moment"); // y, m, d, h, minute
    QTest::addColumn<QString>("yearPillar");
    QTest::addColumn<QString>("lunar");
    // 立春 2019 fell on 4 February at 11:14, 春节 on the 5th; 立春 2023 on
    // 4 February at 10:42, after 春节 on 22 January. The year pillar turns at
    // 立春, the year of the lunar date at 春节.
    QTest::addRow("2019-02-04 11:20, after 立春, 腊月三十")
        << QList<int>{2019, 2, 4, 11, 20} << u"己亥"_s << u"戊戌年十二月三十日午时"_s;
    // This shares its hour with the row above, 14 minutes before the term instead of 6 minutes
    // after it. Only a rule that looks at the minute can tell the two apart.
    QTest::addRow("2019-02-04 11:00, before 立春, 腊月三十")
        << QList<int>{2019, 2, 4, 11, 0} << u"戊戌"_s << u"戊戌年十二月三十日午时"_s;
    // The evening of the 4th counts as the 5th for the lunar date, so month, day and lunar year
    // turn together at 23:00. The year pillar had already turned at 11:14.
    QTest::addRow("2019-02-04 23:00 is 春节's 子 hour")
        << QList<int>{2019, 2, 4, 23, 0} << u"己亥"_s << u"己亥年一月初一日子时"_s;
    QTest::addRow("2019-02-05 0:00, 春节") << QList<int>{2019, 2, 5, 0, 0} << u"己亥"_s << u"己亥年一月初一日子时"_s;
    QTest::addRow("2023-01-21 12:00, 除夕 before both")
        << QList<int>{2023, 1, 21, 12, 0} << u"壬寅"_s << u"壬寅年十二月三十日午时"_s;
    QTest::addRow("2023-01-22 12:00, 春节 before 立春")
        << QList<int>{2023, 1, 22, 12, 0} << u"壬寅"_s << u"癸卯年一月初一日午时"_s;
    QTest::addRow("2023-02-04 12:00, 立春 after 春节")
        << QList<int>{2023, 2, 4, 12, 0} << u"癸卯"_s << u"癸卯年一月十四日午时"_s;
    QTest::addRow("2023-03-22 8:00, leap month of the new year")
        << QList<int>{2023, 3, 22, 8, 0} << u"癸卯"_s << u"癸卯年 闰二月初一日辰时"_s;
}

void TestCalendarChart::lunarYearAroundTheNewYear()
{
    QFETCH(QList<int>, moment);
    QFETCH(QString, yearPillar);
    QFETCH(QString, lunar);
    // The rule has to be named here: the shorter call ignores the minute and would give 11:00 and
    // 11:20 the same year pillar.
    const BaziChart c =
        ComputeBaziChart(moment[0], moment[1], moment[2], moment[3], moment[4], CnCalendar::TermRule::Exact);
    QCOMPARE(c.pillars[YearPillar], yearPillar);
    QCOMPARE(c.lunarBirthday, lunar);
}

void TestCalendarChart::chartOfADateThatDoesNotExist()
{
    // The try block is written out because the message matters too, and QVERIFY_THROWS_EXCEPTION
    // checks the type alone. If nothing is thrown, QFAIL records the failure and leaves the
    // function, so the checks below do not run.
    try {
        ComputeBaziChart(2013, 2, 30, 8);
        QFAIL("a chart for 2013-2-30");
    } catch (const CnCalendar::DateError &e) {
        QCOMPARE(e.message(), u"您输入的时间不存在，请检查: 2013-2-30."_s);
    }
    // 10 October 1582 lies in the gap from the 5th to the 14th that was dropped when the Gregorian
    // calendar replaced the Julian one, so it is refused like 30 February.
    QVERIFY_THROWS_EXCEPTION(CnCalendar::DateError, ComputeBaziChart(1582, 10, 10, 8));
    // Outside the years with a sound lunar calendar there is no chart.
    try {
        ComputeBaziChart(-849, 3, 1, 8);
        QFAIL("a chart for -849-3-1");
    } catch (const CnCalendar::DateError &e) {
        QCOMPARE(e.message(), u"您输入的时间超出了1600年至2100年的范围，请检查: -849-3-1."_s);
    }
    // An ordinary date that did exist, refused because its year is before 1600.
    QVERIFY_THROWS_EXCEPTION(CnCalendar::DateError, ComputeBaziChart(1403, 1, 23, 8));
}

void TestCalendarChart::chartAtTheEndsOfTheSupportedYears()
{
    // Both ends have a full chart with a lunar birthday, also at 23:00 of
    // the last day, which counts the next day, 2101-01-01.
    for (const QList<int> &at :
         {QList<int>{1600, 1, 1, 0}, QList<int>{2100, 12, 31, 22}, QList<int>{2100, 12, 31, 23}}) {
        const BaziChart c = ComputeBaziChart(at[0], at[1], at[2], at[3]);
        // The hour serves as the label because the last two moments share a date and differ in
        // nothing else.
        QVERIFY2(!c.lunarBirthday.isEmpty(), qPrintable(QString::number(at[3])));
    }
    // 1 January 2101 is past the last year a chart accepts, but LunarDate must still answer for
    // it, or a birth at 23:00 on the last day would have no lunar birthday. Adding 1 to the day is
    // a valid expectation because both dates lie in the same lunar month.
    const auto last = CnCalendar::LunarDate(2100, 12, 31);
    const auto next = CnCalendar::LunarDate(2101, 1, 1);
    QVERIFY(last && next);
    QCOMPARE(QList<int>({next->year, next->month, next->day}), QList<int>({last->year, last->month, last->day + 1}));
}

void TestCalendarChart::naYinFromTheStore()
{
    TableRows tables;
    tables[u"纳音"_s] = {
        {u"壬辰"_s, u"长流水"_s},
        {u"癸丑"_s, u"桑柘木"_s},
        {u"戊辰"_s, u"大林木"_s},
        {u"戊辰"_s, u"不该读到"_s}, // a second row of one pillar: the first counts
    };
    // The file is declared before the store opened from it, and locals are destroyed in reverse
    // order, so the store goes first.
    const test::FixtureFile file(tables);
    const auto store = file.open();
    const BaziChart c = ComputeBaziChart(*store, 2013, 1, 8, 8);
    QCOMPARE(c.nayin[YearPillar], u"长流水"_s);
    QCOMPARE(c.nayin[MonthPillar], u"桑柘木"_s);
    // A pillar without a row gives an empty name and no error, and the lookup of the hour pillar
    // after it still succeeds.
    QCOMPARE(c.nayin[DayPillar], QString()); // 甲戌 has no row
    QCOMPARE(c.nayin[HourPillar], u"大林木"_s);
    QCOMPARE(c.pillars[DayPillar], u"甲戌"_s);
    // A text that would break a spliced statement is just a key without a row.
    QCOMPARE(NaYinOf(*store, u"甲' OR '1'='1"_s), QString());
}

void TestCalendarChart::weighingFromTheStore()
{
    TableRows tables;
    tables[u"喜用神天干"_s] = StemRows();
    tables[u"喜用神地支"_s] = BranchRows();
    const test::FixtureFile file(tables);
    const auto store = file.open();
    const ElementTables weights = ElementTables::FromStore(*store);

    const Pillars chart = PillarsOf(u"壬辰 癸丑 甲戌 戊辰"_s);
    const auto first = WeighElements(weights, chart);
    QVERIFY(first);
    QCOMPARE(first->text, kWeighedText);
    // The scores stand in the order 金 木 水 火 土, the same order the favourable index counts in.
    QCOMPARE(first->scores, (std::array<double, 5>{0.8, 4, 2.75, 0.2, 5}));
    QCOMPARE(first->favourable, 3); // 火
    // Pressing the button again starts from zero and says the same.
    const auto second = WeighElements(weights, chart);
    // Both calls use one ElementTables object, so a sum left behind in it by the first call would
    // change the second text.
    QVERIFY(second);
    QCOMPARE(second->text, first->text);
}

void TestCalendarChart::weighingOnTheTrueSolarTime()
{
    // An unset variable ends here too, since an empty path does not exist. The test is then
    // reported as skipped, not failed.
    if (!QFile::exists(qEnvironmentVariable("QELVORA_DATA_FILE")))
        QSKIP("the data file has not been built");
    const test::RealDataCopy copy;
    const auto store = copy.open();
    const ElementTables weights = ElementTables::FromStore(*store);
    // 12:30 in Beijing is about 10:20 in Ürümqi by the sun: 巳时, not 午时.
    const auto rule = CnCalendar::TermRule::Exact;
    const std::array<QString, 5> moment{u"2020"_s, u"6"_s, u"15"_s, u"12"_s, u"30"_s};
    // The sun's clock differs by four minutes for each degree from 120° E: (87.6 − 120) × 4 is
    // about −130 minutes, which takes 12:30 to about 10:20. The 巳 hour runs from 9 to 11.
    const CivilMoment solar = TrueSolarTime({2020, 6, 15, 12, 30}, 87.6);
    const BaziChart solarChart = ComputeBaziChart(solar.year, solar.month, solar.day, solar.hour, solar.minute, rule);
    QCOMPARE(solarChart.pillars[HourPillar].right(1), u"巳"_s);

    const auto beijing = WeighBirthMoment(weights, moment, rule);
    const auto urumqi = WeighBirthMoment(weights, moment, rule, 87.6);
    QVERIFY(beijing && urumqi);
    // Passing a longitude must give the same result as correcting the moment by hand, computing
    // its chart and weighing those pillars. The check after it makes sure the longitude has an
    // effect at all, since two equal wrong texts would pass this one.
    QCOMPARE(urumqi->text, WeighElements(weights, solarChart.pillars)->text);
    QVERIFY(urumqi->text != beijing->text);
}

void TestCalendarChart::weighing_data()
{
    QTest::addColumn<QList<QStringList>>("stemRows");
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("favourable");

    // Month 寅; only stems carry weight here.
    const auto rows = [](std::initializer_list<std::pair<const char16_t *, const char16_t *>> r) {
        // Turns pairs of stem and weight into full table rows by putting month 寅 in the middle,
        // which is the month branch of the charts below. With another month there the rows would
        // not count.
        QList<QStringList> out;
        for (const auto &[stem, value] : r)
            out.append({QString::fromUtf16(stem), u"寅"_s, QString::fromUtf16(value)});
        return out;
    };

    // In binary, 0.1 + 0.2 comes out slightly above 0.3, so comparing raw sums would call this
    // chart weak. The expected difference is exactly 0, and 0 counts as strong. 土 has no weight
    // and is thus the weakest opponent.
    QTest::addRow("sides equal in decimal though not in binary: strong")
        << rows({{u"甲", u"0.3"}, {u"庚", u"0.1"}, {u"丙", u"0.2"}}) << u"庚午 戊寅 甲午 丙午"_s
        << u"用神分析：〖同类得分〗：木0.3，水0，共计0.3分；\r\n"
           u"〖异类得分〗：金0.1，火0.2，土0，共计0.3分；\r\n"
           u"〖差〗：0分；〖综合旺衰得分〗：0分，[八字偏强]；\r\n"
           u"〖八字喜用神〗:八字偏强，八字喜[土]"_s
        << u"土"_s;
    // A stem without a row adds 0, as 戊 does here, and a row whose stem is not in the chart adds
    // nothing, as 丙 does. 火 and 土 therefore tie at 0, and the one earlier in 金木水火土 is taken.
    QTest::addRow("strong 木 day master: the weakest opponent, 火 before 土")
        << rows({{u"甲", u"3.5"}, {u"壬", u"1.2"}, {u"庚", u"4"}, {u"丙", u"1"}}) << u"庚午 戊寅 甲午 壬午"_s
        << u"用神分析：〖同类得分〗：木3.5，水1.2，共计4.7分；\r\n"
           u"〖异类得分〗：金4，火0，土0，共计4分；\r\n"
           u"〖差〗：0.7分；〖综合旺衰得分〗：0.7分，[八字偏强]；\r\n"
           u"〖八字喜用神〗:八字偏强，八字喜[火]"_s
        << u"火"_s;
    // A weak chart favours the weaker element of its own side instead of one from the other side:
    // 水 with 0.5 against 木 with 1.
    QTest::addRow("weak 木 day master, 水 weaker")
        << rows({{u"甲", u"1"}, {u"壬", u"0.5"}, {u"庚", u"2.25"}}) << u"庚午 戊寅 甲午 壬午"_s
        << u"用神分析：〖同类得分〗：木1，水0.5，共计1.5分；\r\n"
           u"〖异类得分〗：金2.25，火0，土0，共计2.25分；\r\n"
           u"〖差〗：-0.75分；〖综合旺衰得分〗：-0.75分，[八字偏弱]；\r\n"
           u"〖八字喜用神〗:八字偏弱，八字喜[水]"_s
        << u"水"_s;
    QTest::addRow("weak 庚 day master, tie of 金 and 土 goes to 金")
        << rows({{u"甲", u"1.5"}}) << u"甲子 戊寅 庚子 丙子"_s
        << u"用神分析：〖同类得分〗：金0，土0，共计0分；\r\n"
           u"〖异类得分〗：木1.5，水0，火0，共计1.5分；\r\n"
           u"〖差〗：-1.5分；〖综合旺衰得分〗：-1.5分，[八字偏弱]；\r\n"
           u"〖八字喜用神〗:八字偏弱，八字喜[金]"_s
        << u"金"_s;
    // 丙 stands in the year, day and hour, and its weight counts at each place: 3 × 2 = 6. The day
    // stem is thus weighed like the others.
    QTest::addRow("strong with tied opponents: the first of 金木水火土")
        << rows({{u"丙", u"2"}}) << u"丙午 戊寅 丙午 丙午"_s
        << u"用神分析：〖同类得分〗：火6，木0，共计6分；\r\n"
           u"〖异类得分〗：金0，水0，土0，共计0分；\r\n"
           u"〖差〗：6分；〖综合旺衰得分〗：6分，[八字偏强]；\r\n"
           u"〖八字喜用神〗:八字偏强，八字喜[金]"_s
        << u"金"_s;
}

void TestCalendarChart::weighing()
{
    QFETCH(QList<QStringList>, stemRows);
    QFETCH(QString, pillars);
    QFETCH(QString, text);
    QFETCH(QString, favourable);
    // Without branch rows the branches contribute nothing, and that alone does not prevent a
    // result.
    const auto w = WeighElements(ElementTables::FromRows(stemRows, {}), PillarsOf(pillars));
    QVERIFY(w);
    QCOMPARE(w->text, text);
    QCOMPARE(ElementNames().value(w->favourable), favourable);
    // The flag and the wording are two outputs of one decision, so the expected text serves to
    // check both.
    QCOMPARE(w->strong, text.contains(u"[八字偏强]"));
}

void TestCalendarChart::weighingNeedsAChart_data()
{
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QList<QStringList>>("branchRows");
    QTest::addRow("nothing computed yet") << u"   "_s << BranchRows();
    QTest::addRow("a pillar cut short") << u"壬辰 癸丑 甲 戊辰"_s << BranchRows();
    // Both characters are valid but in the wrong places, so testing for known characters without
    // regard to position would let this pass.
    QTest::addRow("branch first") << u"辰壬 癸丑 甲戌 戊辰"_s << BranchRows();
    QList<QStringList> odd = BranchRows();
    // 戌 is in the chart and 丑 is its month, so the weighing does meet this row and must give no
    // result instead of leaving the weight out.
    odd.append({u"戌"_s, u"X"_s, u"丑"_s, u"1"_s});
    QTest::addRow("a hidden stem that is no stem") << u"壬辰 癸丑 甲戌 戊辰"_s << odd;
}

void TestCalendarChart::weighingNeedsAChart()
{
    QFETCH(QString, pillars);
    QFETCH(QList<QStringList>, branchRows);
    // Pillars or rows that cannot be weighed lead to an empty result, not an exception; the button
    // may be pressed before there is a chart.
    QVERIFY(!WeighElements(ElementTables::FromRows(StemRows(), branchRows), PillarsOf(pillars)));
}

// A bad weight is refused while the tables are being built, before there is a chart to weigh.
// Reading it as 0 would shift the scores without a sign. Both tables are tried, the second with a
// null weight.
void TestCalendarChart::weighingRefusesAValueThatIsNotANumber()
{
    QVERIFY_THROWS_EXCEPTION(DataError, ElementTables::FromRows({{u"甲"_s, u"丑"_s, u"三"_s}}, {}));
    QVERIFY_THROWS_EXCEPTION(DataError, ElementTables::FromRows({}, {{u"辰"_s, u"戊"_s, u"丑"_s, QString()}}));
}

void TestCalendarChart::scoreText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("whole") << 2.0 << u"2"_s;
    QTest::addRow("no trailing zero") << 1.50 << u"1.5"_s;
    QTest::addRow("negative") << -0.25 << u"-0.25"_s;
    QTest::addRow("zero") << 0.0 << u"0"_s;
    // Negative zero equals zero in comparisons but keeps its sign when printed, so it needs its
    // own row to rule out "-0".
    QTest::addRow("negative zero") << -0.0 << u"0"_s;
    // The sum is 0.30000000000000004 in binary; rounding to fifteen significant digits gives 0.3
    // again.
    QTest::addRow("binary remainder") << 0.1 + 0.2 << u"0.3"_s;
    QTest::addRow("fifteen digits") << 1.0 / 3 << u"0.333333333333333"_s;
    // Default number formatting would switch to 1e-07 here, which does not belong in a text for
    // readers.
    QTest::addRow("small, no exponent") << 1e-7 << u"0.0000001"_s;
    QTest::addRow("large") << 123456.789 << u"123456.789"_s;
}

void TestCalendarChart::scoreText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatScore(value), text);
}

void TestCalendarChart::tenGods_data()
{
    QTest::addColumn<QString>("dayStem");
    QTest::addColumn<QString>("stems"); // 甲 … 癸
    QTest::addColumn<QString>("gods");
    QTest::addRow("甲 day master") << u"甲"_s << u"甲乙丙丁戊己庚辛壬癸"_s
                                   << u"比肩 劫财 食神 伤官 偏财 正财 七杀 正官 偏印 正印"_s;
    // For a 阴 day stem the two names of a pair change places: 丁 is 比肩 to itself, and 丙, the 阳 stem
    // of the same element, is 劫财 although it comes before 丁.
    QTest::addRow("丁 day master, a 阴 stem")
        << u"丁"_s << u"甲乙丙丁戊己庚辛壬癸"_s << u"正印 偏印 劫财 比肩 伤官 食神 正财 偏财 正官 七杀"_s;
    // 癸 has index 9, so the distance to each other stem is negative and has to wrap round the
    // cycle of elements: 甲 is the 木 that 水 feeds, hence 伤官.
    QTest::addRow("癸 day master, across the end of the cycle")
        << u"癸"_s << u"甲乙丙丁戊己庚辛壬癸"_s << u"伤官 食神 正财 偏财 正官 七杀 正印 偏印 劫财 比肩"_s;
}

void TestCalendarChart::tenGods()
{
    QFETCH(QString, dayStem);
    QFETCH(QString, stems);
    QFETCH(QString, gods);
    QStringList names;
    for (QChar s : stems)
        names << TenGodName(TenGod(CnCalendar::StemIndex(dayStem.at(0)), CnCalendar::StemIndex(s)));
    QCOMPARE(names.join(u' '), gods);
    // Stems run from 0 to 9. An index of 10 gives -1, which TenGodName turns into an empty text,
    // so an invalid stem passes through both calls without a lookup out of range.
    QCOMPARE(TenGod(0, 10), -1);
    QCOMPARE(TenGodName(-1), QString());
}

void TestCalendarChart::hiddenStemsOfTheChart()
{
    // 2013-01-08 8:00, 壬辰 癸丑 甲戌 戊辰, day master 甲.
    const ChartDetail c = ComputeChartDetail({2013, 1, 8, 8, 0}, Sex::Boy);
    QStringList gods, hidden;
    for (int i = 0; i < 4; ++i) {
        // A negative entry marks the day pillar, whose stem is the day master itself and has no
        // god of its own.
        gods << (c.stemGods[i] < 0 ? u"日主"_s : TenGodName(c.stemGods[i]));
        QStringList h;
        // hiddenStems and hiddenGods run in parallel, so one k addresses a stem and its god, and
        // the number of stems differs from branch to branch.
        for (int k = 0; k < c.hiddenStems[i].size(); ++k)
            h << CnCalendar::StemName(c.hiddenStems[i][k]) + TenGodName(c.hiddenGods[i][k]);
        hidden << h.join(u',');
    }
    QCOMPARE(gods.join(u' '), u"偏印 正印 日主 偏财"_s);
    QCOMPARE(hidden.join(u' '),
             u"戊偏财,乙劫财,癸正印 己正财,癸正印,辛正官 戊偏财,辛正官,丁伤官 戊偏财,乙劫财,癸正印"_s);
    // Branches count from 0, so 11 is 亥 with its two hidden stems, and 12 is past the end and
    // gives an empty list.
    QCOMPARE(HiddenStems(11).size(), 2);
    QCOMPARE(HiddenStems(12).size(), 0);
}

// Three days to the term count as one year, so 4320 minutes make a year, 360 a month, 12 a day and
// one minute two hours. 38 413 minutes are 8 years, 10 months, 21 days and one minute over; added
// to 8 January 2013 8:00 they lead to 29 November 2021 10:00.
void TestCalendarChart::luckStart_data()
{
    QTest::addColumn<QList<int>>("birth"); // y, m, d, h, minute
    QTest::addColumn<bool>("girl");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("start");     // the moment the first luck pillar begins
    QTest::addColumn<QString>("firstLuck"); // pillar, 虚岁, year
    QTest::addColumn<QString>("lastLuck");
    // 立春 2013-02-04 0:13, 小寒 2013-01-05 12:33: 38 413 minutes ahead, 4 047 behind.
    QTest::addRow("壬 year, boy: forward to 立春")
        << QList<int>{2013, 1, 8, 8, 0} << false << true << u"8年10个月21天"_s << u"2021-11-29 10:00"_s
        << u"甲寅 9 2021"_s << u"癸亥 99 2111"_s;
    // The year stem and the sex together set the direction, so the same birth now counts back: 4
    // 047 minutes are 11 months, 7 days and 3 minutes, the last worth six hours. The pillars run
    // the same way, from 癸丑 back to 壬子.
    QTest::addRow("壬 year, girl: backward to 小寒")
        << QList<int>{2013, 1, 8, 8, 0} << true << false << u"0年11个月7天"_s << u"2013-12-15 14:00"_s
        << u"壬子 1 2013"_s << u"癸卯 91 2103"_s;
    // 白露 1993-09-07 23:07, 寒露 1993-10-08 14:40.
    QTest::addRow("癸 year, boy: backward to 白露")
        << QList<int>{1993, 9, 18, 5, 33} << false << false << u"3年5个月2天"_s << u"1997-02-20 09:33"_s
        << u"庚申 5 1997"_s << u"辛亥 95 2087"_s;
    // 大雪 2019-12-07 18:18.
    QTest::addRow("己 year, girl: forward to 大雪")
        << QList<int>{2019, 11, 26, 5, 33} << true << true << u"3年10个月3天"_s << u"2023-09-29 23:33"_s
        << u"丙子 5 2023"_s << u"乙酉 95 2113"_s;
    // Born on 29 February: a year on, the 28th. 惊蛰 1916-03-06 5:37.
    QTest::addRow("29 February plus whole years")
        << QList<int>{1916, 2, 29, 16, 25} << false << true << u"1年10个月6天"_s << u"1918-01-03 16:25"_s
        << u"辛卯 3 1918"_s << u"庚子 93 2008"_s;
}

void TestCalendarChart::luckStart()
{
    QFETCH(QList<int>, birth);
    QFETCH(bool, girl);
    QFETCH(bool, forward);
    QFETCH(QString, span);
    QFETCH(QString, start);
    QFETCH(QString, firstLuck);
    QFETCH(QString, lastLuck);
    const ChartDetail c =
        ComputeChartDetail({birth[0], birth[1], birth[2], birth[3], birth[4]}, girl ? Sex::Girl : Sex::Boy);
    QCOMPARE(c.start.forward, forward);
    QCOMPARE(LuckSpanText(c.start), span);
    const CivilMoment &t = c.start.moment;
    QCOMPARE(QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute)).toString(u"yyyy-MM-dd HH:mm"_s), start);
    // The age counts the year of birth as 1, so a start in 2021 after a birth in 2013 gives 9.
    const auto luck = [](const LuckPillar &p) {
        return u"%1 %2 %3"_s.arg(CnCalendar::GanZhiName(p.pillar)).arg(p.age).arg(p.year);
    };
    QCOMPARE(luck(c.luck.front()), firstLuck);
    QCOMPARE(luck(c.luck.back()), lastLuck);
    // Before the first luck pillar the index is -1, and since each pillar lasts ten years, the
    // tenth year after its start already belongs to index 1.
    QCOMPARE(c.luckIndexInYear(c.luck.front().year - 1), -1);
    QCOMPARE(c.luckIndexInYear(c.luck.front().year + 10), 1);
}

void TestCalendarChart::trueSolarTime_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QList<int>>("beijing"); // y, m, d, h, minute
    QTest::addColumn<QString>("clock");      // as the page shows it
    QTest::addColumn<QString>("beijingPillars");
    QTest::addColumn<QString>("solarPillars");
    // The equation of time is about -6.5 minutes on 8 January 2013, -14 on 4
    // February and +16.4 on 3 November; 立春 2013 fell at 0:13 on 4 February.
    QTest::addRow("Ürümqi 1:00 is 22:44 of the day before, a 亥 hour")
        << 87.62 << QList<int>{2013, 1, 8, 1, 0} << u"北京时间 01:00，真太阳时 22:44"_s << u"壬辰 癸丑 甲戌 乙丑"_s
        << u"壬辰 癸丑 癸酉 癸亥"_s;
    QTest::addRow("Harbin 22:45 is 23:04, the next day's 子 hour")
        << 126.63 << QList<int>{2013, 1, 8, 22, 45} << u"北京时间 22:45，真太阳时 23:04"_s << u"壬辰 癸丑 甲戌 乙亥"_s
        << u"壬辰 癸丑 乙亥 丙子"_s;
    QTest::addRow("Shanghai 22:40 in November is 23:02, the next day's 子 hour")
        << 121.47 << QList<int>{2013, 11, 3, 22, 40} << u"北京时间 22:40，真太阳时 23:02"_s << u"癸巳 壬戌 癸酉 癸亥"_s
        << u"癸巳 壬戌 甲戌 甲子"_s;
    // The correction goes back to 3 February, but 23:36 counts as the next day again, so the day
    // pillar is 辛丑 in both charts. Year and month change because the corrected moment is before
    // the term.
    QTest::addRow("Ürümqi 2:00 on the day of 立春 is still last year's 丑 month")
        << 87.62 << QList<int>{2013, 2, 4, 2, 0} << u"北京时间 02:00，真太阳时 23:36"_s << u"癸巳 甲寅 辛丑 己丑"_s
        << u"壬辰 癸丑 辛丑 戊子"_s;
    // The corrected moment is itself compared with the term at 0:13: 26.5 minutes for the
    // longitude less 14 give 0:17, which has passed it although 0:05 had not.
    QTest::addRow("Harbin 0:05 before 立春 is 0:17, after it")
        << 126.63 << QList<int>{2013, 2, 4, 0, 5} << u"北京时间 00:05，真太阳时 00:17"_s << u"壬辰 癸丑 辛丑 戊子"_s
        << u"癸巳 甲寅 辛丑 戊子"_s;
    QTest::addRow("Shanghai 0:18 after 立春 is 0:10, before it")
        << 121.47 << QList<int>{2013, 2, 4, 0, 18} << u"北京时间 00:18，真太阳时 00:10"_s << u"癸巳 甲寅 辛丑 戊子"_s
        << u"壬辰 癸丑 辛丑 戊子"_s;
}

void TestCalendarChart::trueSolarTime()
{
    QFETCH(double, longitude);
    QFETCH(QList<int>, beijing);
    QFETCH(QString, clock);
    QFETCH(QString, beijingPillars);
    QFETCH(QString, solarPillars);
    const CivilMoment b{beijing[0], beijing[1], beijing[2], beijing[3], beijing[4]};
    const CivilMoment solar = TrueSolarTime(b, longitude);
    QCOMPARE(TrueSolarTimeText(b, solar), clock);
    const auto pillars = [](const CivilMoment &t) {
        QStringList names;
        for (int g : ComputeChartDetail(t, Sex::Boy).pillars)
            names << CnCalendar::GanZhiName(g);
        return names.join(u' ');
    };
    QCOMPARE(pillars(b), beijingPillars);
    QCOMPARE(pillars(solar), solarPillars);
    // At 120° E only the equation of time is left.
    const CivilMoment at120 = TrueSolarTime(b, 120);
    // Only the time of day is compared, so a correction across midnight looks like nearly a whole
    // day: 0:05 less 14 minutes is 23:51, a distance of 1426. The second condition accepts that.
    QVERIFY(std::abs((at120.hour * 60 + at120.minute) - (b.hour * 60 + b.minute)) % 1440 <= 17 ||
            std::abs((at120.hour * 60 + at120.minute) - (b.hour * 60 + b.minute)) >= 1440 - 17);
}

void TestCalendarChart::shiftedMoment()
{
    const auto text = [](const CivilMoment &t) {
        return u"%1-%2-%3 %4:%5"_s.arg(t.year).arg(t.month).arg(t.day).arg(t.hour).arg(t.minute);
    };
    // Stepping back from 1 March has to find the length of February, which differs between these
    // two years.
    QCOMPARE(text(ShiftedMoment({2013, 3, 1, 0, 10}, -20)), u"2013-2-28 23:50"_s);
    QCOMPARE(text(ShiftedMoment({2012, 3, 1, 0, 10}, -20)), u"2012-2-29 23:50"_s);
    QCOMPARE(text(ShiftedMoment({2012, 12, 31, 23, 50}, 20)), u"2013-1-1 0:10"_s);
    // A shift of more than an hour that crosses day, month and year at once: 1:00 less 150 minutes
    // is 90 minutes before midnight.
    QCOMPARE(text(ShiftedMoment({2013, 1, 1, 1, 0}, -150)), u"2012-12-31 22:30"_s);
}

// Runs with a QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalendarChart)
#include "tst_calendar_chart.moc"
