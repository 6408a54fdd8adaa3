/*
 * Checks the wedding-day calculation and the zodiac year table directly, without a window.
 * Branches are passed as 0 (子) to 11 (亥) and day pillars as 0 (甲子) to 59 (癸亥). Most expected
 * values are fixed ones for single days, and a rule of three pairs keeps the 2013 list short
 * enough to follow by hand. The rule from the source data is then compared with an almanac's list
 * for every supported year, in both directions.
 */
#include "core/funtools/weddingdays.h"
#include "funtexts.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

// The rule of the data file, read from data/ as makedata reads it.
WeddingDays::WeddingRule almanacRule()
{
    // Without the environment variable the path starts at /data, the file is not found and the run
    // ends in qFatal.
    QFile f(qEnvironmentVariable("QELVORA_SOURCE_DIR") + u"/data/curated/funtools/嫁娶宜日.tsv"_s);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read 嫁娶宜日.tsv");
    QStringList problems;
    const auto rule =
        WeddingDays::ReadWeddingRule(makedata::WeddingRuleRows(QString::fromUtf8(f.readAll()), f.fileName()), problems);
    // Reading the rows does not report a month that has no day at all, so that is asked
    // separately. Any problem ends the run, since the tests using this rule would mean nothing
    // with a faulty one.
    problems << WeddingDays::MonthsWithoutDays(rule);
    if (!problems.isEmpty())
        qFatal("%s", qPrintable(problems.join(u'\n')));
    return rule;
}

// A small rule: 己巳 and 壬申 in the 子 month, 癸丑 in the 寅 month.
WeddingDays::WeddingRule smallRule()
{
    // The problems are dropped, and ten of the twelve months stay without days; only
    // MonthsWithoutDays() would object to that.
    QStringList problems;
    return WeddingDays::ReadWeddingRule({{u"子"_s, u"己巳"_s}, {u"子"_s, u"壬申"_s}, {u"寅"_s, u"癸丑"_s}}, problems);
}

} // namespace

class TestWeddingDays : public QObject {
    Q_OBJECT
private slots:
    void readRule_data();
    void readRule();
    void clash_data();
    void clash();
    void dayLine_data();
    void dayLine();
    void monthOfADay_data();
    void monthOfADay();
    void listOfAYear();
    void yearsOutsideTheCalendar();
    void everyYearIsTheAlmanacs();
    void zodiacYearColumns_data();
    void zodiacYearColumns();
};

void TestWeddingDays::readRule_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("problems");
    QList<QStringList> full;
    // One sound day in every month: the 甲子 day, moved off the 午 month's 月破.
    for (const QString &b : u"子丑寅卯辰巳午未申酉戌亥"_s.split(QString(), Qt::SkipEmptyParts))
        full.append({b, b == u"午" ? u"乙丑"_s : u"甲子"_s});
    QTest::addRow("sound") << full << QStringList();
    QTest::addRow("unknown branch") << (QList<QStringList>(full) << QStringList{u"甲"_s, u"甲子"_s})
                                    << QStringList{u"嫁娶宜日: 月建“甲”或日干支“甲子”不对"_s};
    // Stem and branch advance together through the cycle, so both indexes are even or both odd. 甲
    // is 0 and 丑 is 1, which can never meet.
    QTest::addRow("no such pillar") << (QList<QStringList>(full) << QStringList{u"寅"_s, u"甲丑"_s})
                                    << QStringList{u"嫁娶宜日: 月建“寅”或日干支“甲丑”不对"_s};
    QTest::addRow("a day twice") << (QList<QStringList>(full) << QStringList{u"寅"_s, u"甲子"_s})
                                 << QStringList{u"嫁娶宜日: 寅月 甲子 重复"_s};
    // 申 (8) is six branches from 寅 (2), the opposite one, and that makes it the 月破 day of this
    // month.
    QTest::addRow("月破 day") << (QList<QStringList>(full) << QStringList{u"寅"_s, u"壬申"_s})
                              << QStringList{u"嫁娶宜日: 壬申 是 寅 月的月破日"_s};
    QTest::addRow("a month without days") << full.mid(1) << QStringList{u"嫁娶宜日: 子 月没有宜嫁娶的日子"_s};
}

void TestWeddingDays::readRule()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, problems);
    QStringList found;
    const auto rule = WeddingDays::ReadWeddingRule(rows, found);
    found << WeddingDays::MonthsWithoutDays(rule);
    QCOMPARE(found, problems);
    // These hold for every row of the table: a bad extra line must not disturb the sound ones. A
    // month of 12 or a day of 60 lies just past the range and is answered with false.
    QVERIFY(rule.allows(2, 0));  // 寅 month, 甲子
    QVERIFY(!rule.allows(2, 1)); // 寅 month, 乙丑
    QVERIFY(!rule.allows(12, 0));
    QVERIFY(!rule.allows(2, 60));
}

// In all these rows the clashing day stands six places earlier in the cycle of 60: 己巳 is 5, and 5
// - 6 wraps to 59, 癸亥. The direction follows the branch in steps of four, so 子 (0) and 申 (8) both
// give 南. All four directions occur.
void TestWeddingDays::clash_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("clash");
    QTest::addRow("甲子") << 0 << u"冲马(戊午)煞南"_s;
    QTest::addRow("己巳") << 5 << u"冲猪(癸亥)煞东"_s;
    QTest::addRow("庚午") << 6 << u"冲鼠(甲子)煞北"_s;
    QTest::addRow("癸亥") << 59 << u"冲蛇(丁巳)煞西"_s;
    QTest::addRow("壬申") << 8 << u"冲虎(丙寅)煞南"_s;
    QTest::addRow("丁丑") << 13 << u"冲羊(辛未)煞东"_s;
}

void TestWeddingDays::clash()
{
    QFETCH(int, day);
    QFETCH(QString, clash);
    QCOMPARE(WeddingDays::ClashText(day), clash);
}

// 3 January 2013 is 4751 days after 1 January 2000, and (54 + 4751) mod 60 = 5, 己巳. Counting 13
// December as day 1 makes it day 22, and 30 days to the next new moon make the month 大. The leap
// month has 29 days, hence 小.
void TestWeddingDays::dayLine_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("line");
    // Worked by hand: 1 January 2000 is a 戊午 day; new moons of 13 December
    // 2012 and 12 January 2013 (Beijing time); 2023 has a leap second month
    // from 22 March to 19 April.
    QTest::addRow("2013-01-03 己巳, long 11th month")
        << QDate(2013, 1, 3) << u"2013年1月3日\t农历11月(大)22日 \t星期四\t冲猪(癸亥)煞东"_s;
    QTest::addRow("2013-01-06 壬申") << QDate(2013, 1, 6)
                                     << u"2013年1月6日\t农历11月(大)25日 \t星期日\t冲虎(丙寅)煞南"_s;
    QTest::addRow("2023-03-22 己卯, first day of a short leap month")
        << QDate(2023, 3, 22) << u"2023年3月22日\t农历闰02月(小)01日 \t星期三\t冲鸡(癸酉)煞西"_s;
}

void TestWeddingDays::dayLine()
{
    QFETCH(QDate, date);
    QFETCH(QString, line);
    QCOMPARE(WeddingDays::DayLine(WeddingDays::DayFacts(date.year(), date.month(), date.day())), line);
}

void TestWeddingDays::monthOfADay_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("monthBranch");
    // 小寒 2013 fell on 5 January at 12:34, 立春 on 4 February at 0:13;
    // 立春 2019 on 4 February at 11:14; 大雪 2024 on 6 December at 23:17.
    QTest::addRow("2013-01-04, 子 month") << QDate(2013, 1, 4) << 0;
    QTest::addRow("2013-01-05, the day of 小寒") << QDate(2013, 1, 5) << 1;
    QTest::addRow("2013-02-03, 丑 month") << QDate(2013, 2, 3) << 1;
    QTest::addRow("2013-02-04, 立春 just after midnight") << QDate(2013, 2, 4) << 2;
    QTest::addRow("2019-02-04, 立春 before noon") << QDate(2019, 2, 4) << 2;
    QTest::addRow("2024-12-06, 大雪 late in the evening") << QDate(2024, 12, 6) << 0;
    QTest::addRow("2024-12-05, 亥 month") << QDate(2024, 12, 5) << 11;
}

// The month changes with the whole calendar day on which the solar term falls, whatever its hour.
// So 立春 at 0:13 and 大雪 at 23:17 both give their full day to the new month.
void TestWeddingDays::monthOfADay()
{
    QFETCH(QDate, date);
    QFETCH(int, monthBranch);
    QCOMPARE(WeddingDays::DayFacts(date.year(), date.month(), date.day()).monthBranch, monthBranch);
}

void TestWeddingDays::listOfAYear()
{
    // In 2013 the 子 month runs to 4 January and from 7 December: 己巳 falls
    // on 3 January and 29 December, 壬申 on 6 January (already 丑). 癸丑 in
    // the 寅 month is 16 February; the next, 17 April, is in the 辰 month.
    const QStringList lines = WeddingDays::WeddingDayList(smallRule(), 2013).split(u'\n');
    QCOMPARE(lines.first(), u"2013年结婚黄道吉日表"_s);
    QStringList dates;
    for (const QString &line : lines.mid(1))
        dates << line.section(u'\t', 0, 0);
    // 己巳 returns every 60 days, seven times in 2013, but only the first and the last fall in a 子
    // month. 壬申 is allowed in 子 only and does not appear at all.
    QCOMPARE(dates, (QStringList{u"2013年1月3日"_s, u"2013年2月16日"_s, u"2013年12月29日"_s}));
    QCOMPARE(lines[1], u"2013年1月3日\t农历11月(大)22日 \t星期四\t冲猪(癸亥)煞东"_s);
    // A default-made rule allows no day, which leaves the title alone, without a line break after
    // it.
    QCOMPARE(WeddingDays::WeddingDayList(WeddingDays::WeddingRule(), 2013), u"2013年结婚黄道吉日表"_s);
}

void TestWeddingDays::yearsOutsideTheCalendar()
{
    // The full rule has days in every month, so an empty result can only come from the limit on
    // the years.
    const WeddingDays::WeddingRule rule = almanacRule();
    QVERIFY(WeddingDays::WeddingDaysOf(rule, 1900).isEmpty());
    QVERIFY(WeddingDays::WeddingDaysOf(rule, 2100).isEmpty());
    QVERIFY(!WeddingDays::WeddingDaysOf(rule, 1901).isEmpty());
    QVERIFY(!WeddingDays::WeddingDaysOf(rule, 2099).isEmpty());
}

void TestWeddingDays::everyYearIsTheAlmanacs()
{
    // The days lunar-javascript marks 宜嫁娶, listed at build time.
    QFile f(QStringLiteral(WEDDINGDAYS_ORACLE));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    QSet<QString> almanac;
    // The newline at the end of the file leaves an empty last piece, which must not count as a
    // day. The keys have no leading zeros, as in 2013-1-3, and the lookups below build them the
    // same way.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (!line.isEmpty())
            almanac.insert(QString::fromLatin1(line));
    // Makes sure the list was really filled before anything is compared with it.
    QVERIFY(almanac.size() > 20000);

    const WeddingDays::WeddingRule rule = almanacRule();
    QStringList differences;
    qsizetype ours = 0;
    for (int y = WeddingDays::kFirstYear; y <= WeddingDays::kLastYear; ++y) {
        QSet<QString> year;
        for (const WeddingDays::Day &d : WeddingDays::WeddingDaysOf(rule, y))
            year.insert(u"%1-%2-%3"_s.arg(d.year).arg(d.month).arg(d.day));
        ours += year.size();
        // First the days found here that the almanac lacks; the loop after it walks the whole
        // calendar year for days the almanac has and this list lacks.
        for (const QString &d : year)
            if (!almanac.contains(d))
                differences << u"only ours: "_s + d;
        for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1)) {
            const QString key = u"%1-%2-%3"_s.arg(y).arg(d.month()).arg(d.day());
            if (almanac.contains(key) && !year.contains(key))
                differences << u"only the almanac's: "_s + key;
        }
    }
    qInfo("%d years, %lld wedding days each side, %lld differences",
          WeddingDays::kLastYear - WeddingDays::kFirstYear + 1, static_cast<long long>(ours),
          static_cast<long long>(differences.size()));
    // Prints at most 20 differences, yet a single one is enough to fail.
    QCOMPARE(differences.mid(0, 20), QStringList());
    // Also catches almanac days outside the supported years, which neither loop visits.
    QCOMPARE(ours, almanac.size());
    QCOMPARE(WeddingDays::WeddingDayList(rule, 2013).section(u'\n', 1, 1),
             u"2013年1月3日\t农历11月(大)22日 \t星期四\t冲猪(癸亥)煞东"_s);
}

void TestWeddingDays::zodiacYearColumns_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("animal");
    QTest::addColumn<QString>("branch");
    QTest::addRow("1900 庚子") << 1900 << u"鼠"_s << u"子"_s;
    QTest::addRow("2013 癸巳") << 2013 << u"蛇"_s << u"巳"_s;
    QTest::addRow("2027 丁未") << 2027 << u"羊"_s << u"未"_s;
    QTest::addRow("2103 癸亥") << 2103 << u"猪"_s << u"亥"_s;
}

void TestWeddingDays::zodiacYearColumns()
{
    QFETCH(int, year);
    QFETCH(QString, animal);
    QFETCH(QString, branch);
    const QStringList lines = WeddingDays::ZodiacYearTable().split(u'\n');
    // Two heading lines and 17 lines of twelve years: the last line starts at 1900 + 16 * 12 =
    // 2092 and ends at 2103.
    QCOMPARE(lines.size(), 19);
    QCOMPARE(lines[2].split(u'\t').first(), u"1900"_s);
    QCOMPARE(lines.last().split(u'\t').last(), u"2103"_s);
    int column = -1;
    // Starts below the two heading lines and stops at the first line holding the year; indexOf()
    // gives -1 for the others. 2013 is 113 years after 1900, and 113 mod 12 = 5 is the column of 蛇
    // and 巳.
    for (int i = 2; i < lines.size() && column < 0; ++i)
        column = lines[i].split(u'\t').indexOf(QString::number(year));
    QVERIFY(column >= 0);
    QCOMPARE(lines[0].split(u'\t').value(column), animal);
    QCOMPARE(lines[1].split(u'\t').value(column), branch);
}

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestWeddingDays)
#include "tst_weddingdays.moc"
