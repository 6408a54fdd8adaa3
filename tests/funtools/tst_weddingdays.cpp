#include "core/funtools/weddingdays.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;

class TestWeddingDays : public QObject {
    Q_OBJECT
private slots:
    void officerOfTheDay_data();
    void officerOfTheDay();
    void clash_data();
    void clash();
    void dayLine_data();
    void dayLine();
    void weddingDayRules_data();
    void weddingDayRules();
    void listOfAYear();
    void yearsOutsideTheCalendar();
    void zodiacYearColumns_data();
    void zodiacYearColumns();
};

void TestWeddingDays::officerOfTheDay_data()
{
    QTest::addColumn<int>("monthBranch");
    QTest::addColumn<int>("dayBranch");
    QTest::addColumn<QString>("officer");
    // 寅申须加子，卯酉却在寅，辰戌龙位上，巳亥午中寻，子午临申地，丑未戌上行.
    QTest::addRow("寅 month, 子 day") << 2 << 0 << u"青龙"_s;
    QTest::addRow("申 month, 子 day") << 8 << 0 << u"青龙"_s;
    QTest::addRow("卯 month, 寅 day") << 3 << 2 << u"青龙"_s;
    QTest::addRow("戌 month, 辰 day") << 10 << 4 << u"青龙"_s;
    QTest::addRow("亥 month, 午 day") << 11 << 6 << u"青龙"_s;
    QTest::addRow("子 month, 申 day") << 0 << 8 << u"青龙"_s;
    QTest::addRow("丑 month, 戌 day") << 1 << 10 << u"青龙"_s;
    QTest::addRow("寅 month, 丑 day") << 2 << 1 << u"明堂"_s;
    QTest::addRow("寅 month, 亥 day") << 2 << 11 << u"勾陈"_s;
    QTest::addRow("子 month, 巳 day") << 0 << 5 << u"玄武"_s;
    QTest::addRow("丑 month, 申 day") << 1 << 8 << u"司命"_s;
}

void TestWeddingDays::officerOfTheDay()
{
    QFETCH(int, monthBranch);
    QFETCH(int, dayBranch);
    QFETCH(QString, officer);
    QCOMPARE(WeddingDays::OfficerName(WeddingDays::DayOfficer(monthBranch, dayBranch)), officer);
}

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

void TestWeddingDays::weddingDayRules_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("officer");
    QTest::addColumn<bool>("wedding");
    // 2013-01-05 is the day of 小寒: it already counts in the 丑 month.
    QTest::addRow("玄武 day is 黑道") << QDate(2013, 1, 3) << u"玄武"_s << false;
    QTest::addRow("司命 day on the month's 月破") << QDate(2013, 1, 4) << u"司命"_s << false;
    QTest::addRow("day of 小寒 counts in the new month") << QDate(2013, 1, 5) << u"玄武"_s << false;
    QTest::addRow("司命 day, lunar 25th") << QDate(2013, 1, 6) << u"司命"_s << true;
    // 2013-02-16 is 正月初七, a 癸丑 day in the 寅 month.
    QTest::addRow("明堂 day on a 三娘煞 day (lunar 7th)") << QDate(2013, 2, 16) << u"明堂"_s << false;
}

void TestWeddingDays::weddingDayRules()
{
    QFETCH(QDate, date);
    QFETCH(QString, officer);
    QFETCH(bool, wedding);
    const auto day = WeddingDays::DayFacts(date.year(), date.month(), date.day());
    QCOMPARE(WeddingDays::OfficerName(day.officer), officer);
    QCOMPARE(WeddingDays::IsWeddingDay(day), wedding);
}

void TestWeddingDays::listOfAYear()
{
    const QStringList lines = WeddingDays::WeddingDayList(2013).split(u'\n');
    QCOMPARE(lines.first(), u"2013年结婚黄道吉日表"_s);
    QVERIFY(lines.size() > 100);
    QVERIFY(lines.contains(u"2013年1月6日\t农历11月(大)25日 \t星期日\t冲虎(丙寅)煞南"_s));
    QDate previous(2012, 12, 31);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u'\t');
        QCOMPARE(f.size(), 4);
        const QDate date = QDate::fromString(f[0], u"yyyy年M月d日"_s);
        QVERIFY2(date > previous, qPrintable(lines[i]));
        previous = date;
    }
    QCOMPARE(previous.year(), 2013);
}

void TestWeddingDays::yearsOutsideTheCalendar()
{
    QVERIFY(WeddingDays::WeddingDaysOf(1900).isEmpty());
    QVERIFY(WeddingDays::WeddingDaysOf(2100).isEmpty());
    QVERIFY(!WeddingDays::WeddingDaysOf(1901).isEmpty());
    QVERIFY(!WeddingDays::WeddingDaysOf(2099).isEmpty());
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
    QCOMPARE(lines.size(), 19);
    QCOMPARE(lines[2].split(u'\t').first(), u"1900"_s);
    QCOMPARE(lines.last().split(u'\t').last(), u"2103"_s);
    int column = -1;
    for (int i = 2; i < lines.size() && column < 0; ++i)
        column = lines[i].split(u'\t').indexOf(QString::number(year));
    QVERIFY(column >= 0);
    QCOMPARE(lines[0].split(u'\t').value(column), animal);
    QCOMPARE(lines[1].split(u'\t').value(column), branch);
}

QTEST_GUILESS_MAIN(TestWeddingDays)
#include "tst_weddingdays.moc"
