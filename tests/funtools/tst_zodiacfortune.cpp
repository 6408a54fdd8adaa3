/*
 * Tests two functions: ChineseYearAt, which turns a Beijing-time moment into a Chinese year, and
 * FortuneText, which builds the fortune of one animal in one year. The year turns at the minute of
 * 立春, not on 1 January, so the first table sets moments shortly before and after it. The second
 * table compares whole texts, down to the blank lines, using a small map of bodies in place of
 * real ones. A last test passes an empty map.
 */
#include "core/funtools/zodiacfortune.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;

class TestZodiacFortune : public QObject {
    Q_OBJECT
private slots:
    void chineseYear_data();
    void chineseYear();
    void fortuneOfAYear_data();
    void fortuneOfAYear();
    void missingTextLeavesItsHeading();
};

void TestZodiacFortune::chineseYear_data()
{
    QTest::addColumn<QList<int>>("moment"); // y, m, d, h, minute (Beijing time)
    QTest::addColumn<int>("year");
    // 立春 fell on 4 February 2013 at 0:13, 2019 at 11:14, 2026 at 4:02.
    QTest::addRow("2013-02-04 0:00, before 立春") << QList<int>{2013, 2, 4, 0, 0} << 2012;
    QTest::addRow("2013-02-04 0:20, after 立春") << QList<int>{2013, 2, 4, 0, 20} << 2013;
    QTest::addRow("2019-02-04 11:00") << QList<int>{2019, 2, 4, 11, 0} << 2018;
    QTest::addRow("2019-02-04 11:20") << QList<int>{2019, 2, 4, 11, 20} << 2019;
    QTest::addRow("2026-01-01, still 乙巳") << QList<int>{2026, 1, 1, 12, 0} << 2025;
    QTest::addRow("2026-02-04 5:00, 丙午") << QList<int>{2026, 2, 4, 5, 0} << 2026;
    QTest::addRow("2026-12-31, 丙午 until 立春 2027") << QList<int>{2026, 12, 31, 23, 59} << 2026;
}

void TestZodiacFortune::chineseYear()
{
    QFETCH(QList<int>, moment);
    QFETCH(int, year);
    QCOMPARE(ZodiacFortune::ChineseYearAt(moment[0], moment[1], moment[2], moment[3], moment[4]), year);
}

void TestZodiacFortune::fortuneOfAYear_data()
{
    QTest::addColumn<int>("year");
    // Position of the birth animal counted from 鼠 as 0, so 5 is 蛇 and 6 is 马.
    QTest::addColumn<int>("branch");
    QTest::addColumn<QString>("expected");
    // 立春 fell on 4 February in 2026 and 2027, on 4 February 2028 and 3
    // February 2029.
    QTest::addRow("鼠 in 丙午 2026: 冲") << 2026 << 0
                                         << u"【2026年（丙午年）属鼠的人】\n"
                                            "丙午年自2026年2月4日立春起，至2027年2月4日立春止，太岁在午，生肖属马。\n"
                                            "属鼠的人与本年太岁的关系：冲太岁。\n\n【冲太岁】\n鼠冲"_s;
    QTest::addRow("马 in 丙午 2026: 值") << 2026 << 6
                                         << u"【2026年（丙午年）属马的人】\n"
                                            "丙午年自2026年2月4日立春起，至2027年2月4日立春止，太岁在午，生肖属马。\n"
                                            "属马的人与本年太岁的关系：值太岁。\n\n【值太岁】\n马值"_s;
    // With several relations, the sections follow the order of the relation line, with a blank
    // line between them and no newline after the last.
    QTest::addRow("蛇 in 戊申 2028: 刑, 破 and 六合")
        << 2028 << 5
        << u"【2028年（戊申年）属蛇的人】\n"
           "戊申年自2028年2月4日立春起，至2029年2月3日立春止，太岁在申，生肖属猴。\n"
           "属蛇的人与本年太岁的关系：刑太岁、破太岁、六合。\n\n【刑太岁】\n蛇刑\n\n【破太岁】\n蛇破\n\n【六合】\n蛇合"_s;
}

void TestZodiacFortune::fortuneOfAYear()
{
    QFETCH(int, year);
    QFETCH(int, branch);
    QFETCH(QString, expected);
    // Keys join animal and relation with "·". The 鼠·平 entry is a trap: 鼠 clashes in 2026, so its
    // text must not turn up.
    const QHash<QString, QString> texts{
        {u"鼠·冲太岁"_s, u"鼠冲"_s}, {u"马·值太岁"_s, u"马值"_s}, {u"蛇·刑太岁"_s, u"蛇刑"_s},
        {u"蛇·破太岁"_s, u"蛇破"_s}, {u"蛇·六合"_s, u"蛇合"_s},   {u"鼠·平"_s, u"不该出现"_s},
    };
    QCOMPARE(ZodiacFortune::FortuneText(year, branch, texts), expected);
}

void TestZodiacFortune::missingTextLeavesItsHeading()
{
    // Branch 1 is 牛. With no body to print, the text ends right at the heading, without a trailing
    // newline.
    QVERIFY(ZodiacFortune::FortuneText(2026, 1, {}).endsWith(u"属牛的人与本年太岁的关系：害太岁。\n\n【害太岁】"_s));
}

QTEST_GUILESS_MAIN(TestZodiacFortune)
#include "tst_zodiacfortune.moc"
