/*
 * Checks the moments of the solar terms against published tables, then the pillars of births
 * shortly before and after a term. Computed terms are compared as days of the year in Beijing
 * time, with two minutes of tolerance. The pillar tables go through one helper that takes the term
 * rule, so nearly the same births can be tried under the exact rule and under the older hour-based
 * formula, which must keep its own answers.
 */
#include "core/calendar/bazichart.h"
#include "core/calendar/solarterms.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::CnCalendar;

namespace {

// Joins the four pillars into one text, so a failed comparison shows the whole chart and not just
// the first pillar that differs.
QString PillarsAt(int y, int m, int d, int h, int minute, TermRule rule)
{
    const BaziChart c = ComputeBaziChart(y, m, d, h, minute, rule);
    return QStringList(c.pillars.begin(), c.pillars.end()).join(u' ');
}

} // namespace

// The exact terms and the formula have separate tables because they disagree near a term: 0:18 on
// 4 February 2013 is after 立春 for one and before it for the other.
class TestSolarTerms : public QObject {
    Q_OBJECT

private slots:
    void publishedTermMoments_data();
    void publishedTermMoments();
    void julianDayOfBeijingTime();
    void pillarsAtTheMinute_data();
    void pillarsAtTheMinute();
    void formulaKeepsTheOldAnswers_data();
    void formulaKeepsTheOldAnswers();
};

// Published moments, each with the offset from UTC of the clock it is given
// in: the Hong Kong Observatory's table for 2013 (Hong Kong Time, UTC+8), the
// Purple Mountain Observatory's moments in Beijing time as reported by
// Xinhua, and Fred Espenak's table of equinoxes and solstices (UTC).
void TestSolarTerms::publishedTermMoments_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDateTime>("moment");
    // The offset is stored in the QDateTime, which makes it an absolute moment, so rows given in
    // UTC and in UTC+8 can be compared with the same year start.
    const auto at = [](int offsetHours, int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone(offsetHours * 3600));
    };

    const struct {
        const char *name;
        int m, d, h, min;
    } hko2013[] = {
        {"小寒", 1, 5, 12, 34},  {"大寒", 1, 20, 5, 52},   {"立春", 2, 4, 0, 13},   {"雨水", 2, 18, 20, 2},
        {"惊蛰", 3, 5, 18, 15},  {"春分", 3, 20, 19, 2},   {"清明", 4, 4, 23, 2},   {"谷雨", 4, 20, 6, 3},
        {"立夏", 5, 5, 16, 18},  {"小满", 5, 21, 5, 9},    {"芒种", 6, 5, 20, 23},  {"夏至", 6, 21, 13, 4},
        {"小暑", 7, 7, 6, 35},   {"大暑", 7, 22, 23, 56},  {"立秋", 8, 7, 16, 20},  {"处暑", 8, 23, 7, 2},
        {"白露", 9, 7, 19, 16},  {"秋分", 9, 23, 4, 44},   {"寒露", 10, 8, 10, 58}, {"霜降", 10, 23, 14, 10},
        {"立冬", 11, 7, 14, 14}, {"小雪", 11, 22, 11, 48}, {"大雪", 12, 7, 7, 9},   {"冬至", 12, 22, 1, 11},
    };
    // Terms are numbered from 1 in the order of the civil year, 小寒 to 冬至 at 24. The table above
    // must remain in that order, since its position alone supplies the number.
    int n = 1;
    for (const auto &t : hko2013)
        QTest::addRow("HKO 2013 %s", t.name) << 2013 << n++ << at(8, 2013, t.m, t.d, t.h, t.min);

    // By that numbering 3 is 立春, 9 is 立夏 and 18 is 秋分.
    QTest::addRow("PMO 2017 立春 on 3 February") << 2017 << 3 << at(8, 2017, 2, 3, 23, 34);
    QTest::addRow("PMO 2024 立春") << 2024 << 3 << at(8, 2024, 2, 4, 16, 27);
    QTest::addRow("PMO 2020 立夏") << 2020 << 9 << at(8, 2020, 5, 5, 8, 51);
    QTest::addRow("PMO 2021 立夏") << 2021 << 9 << at(8, 2021, 5, 5, 14, 47);
    QTest::addRow("PMO 2022 立夏") << 2022 << 9 << at(8, 2022, 5, 5, 20, 26);
    QTest::addRow("PMO 2020 秋分") << 2020 << 18 << at(8, 2020, 9, 22, 21, 31);

    const struct {
        int y;
        int spring[4], summer[4], autumn[4], winter[4]; // month, day, hour, minute (UTC)
    } espenak[] = {
        {2001, {3, 20, 13, 31}, {6, 21, 7, 38}, {9, 22, 23, 5}, {12, 21, 19, 22}},
        {2051, {3, 20, 15, 58}, {6, 21, 9, 17}, {9, 23, 1, 26}, {12, 21, 22, 33}},
        {2096, {3, 19, 14, 3}, {6, 20, 6, 31}, {9, 21, 22, 55}, {12, 20, 20, 46}},
        {2100, {3, 20, 13, 4}, {6, 21, 5, 32}, {9, 22, 22, 0}, {12, 21, 19, 51}},
    };
    for (const auto &e : espenak) {
        const std::pair<const char *, const int *> seasons[] = {
            {"春分", e.spring}, {"夏至", e.summer}, {"秋分", e.autumn}, {"冬至", e.winter}};
        // The seasons begin at 春分, number 6, and lie six terms apart: 6, 12, 18, 24.
        int term = 6;
        for (const auto &[name, t] : seasons) {
            QTest::addRow("Espenak %d %s", e.y, name) << e.y << term << at(0, e.y, t[0], t[1], t[2], t[3]);
            term += 6;
        }
    }
}

void TestSolarTerms::publishedTermMoments()
{
    QFETCH(int, y);
    QFETCH(int, n);
    QFETCH(QDateTime, moment);
    const QDateTime yearStart(QDate(y, 1, 1), QTime(0, 0), QTimeZone(8 * 3600));
    // SolarTermMoment counts days with 1.0 at 0:00 on 1 January in Beijing. 立春 2013 at 0:13 on 4
    // February is 34 days and 13 minutes later, so 35.009. Without the 1 each row would be a whole
    // day off.
    const double published = 1 + yearStart.secsTo(moment) / 86400.0;
    const double minutesOff = (SolarTermMoment(y, n) - published) * 1440;
    // The tables give full minutes, so an exact match cannot be expected.
    QVERIFY2(std::abs(minutesOff) <= 2, qPrintable(u"%1 minutes off"_s.arg(minutesOff, 0, 'f', 2)));
}

void TestSolarTerms::julianDayOfBeijingTime()
{
    // Noon UT on 1 January 2000 is JD 2451545.0: 20:00 in Beijing.
    QCOMPARE(JulianDayOfBeijingTime(2000, 1, 1, 20, 0), 2451545.0);
    // 7:30 in Beijing is 23:30 UT on the day before, half an hour short of the midnight at which
    // the Julian day reads .5. The local date is thus one ahead of the UT date.
    QCOMPARE(JulianDayOfBeijingTime(2000, 1, 2, 7, 30), 2451545.5 - 0.5 / 24);
}

// The births stand about five minutes from the term, more than the two minutes a computed term may
// be off, so such an error cannot turn a row round.
void TestSolarTerms::pillarsAtTheMinute_data()
{
    QTest::addColumn<QList<int>>("moment"); // y, m, d, h, minute
    QTest::addColumn<QString>("pillars");
    // 立春 2013 at 0:13.
    QTest::addRow("2013-02-04 0:08, before 立春") << QList<int>{2013, 2, 4, 0, 8} << u"壬辰 癸丑 辛丑 戊子"_s;
    QTest::addRow("2013-02-04 0:18, after 立春") << QList<int>{2013, 2, 4, 0, 18} << u"癸巳 甲寅 辛丑 戊子"_s;
    // 立春 2024 at 16:27.
    QTest::addRow("2024-02-04 16:22, five minutes before 立春")
        << QList<int>{2024, 2, 4, 16, 22} << u"癸卯 乙丑 戊戌 庚申"_s;
    QTest::addRow("2024-02-04 16:32, five minutes after 立春")
        << QList<int>{2024, 2, 4, 16, 32} << u"甲辰 丙寅 戊戌 庚申"_s;
    // 立春 2017 at 23:34 on 3 February: day and hour have moved on to the
    // 4th's 子 hour at 23:00, the year waits for the term.
    QTest::addRow("2017-02-03 23:29, before 立春") << QList<int>{2017, 2, 3, 23, 29} << u"丙申 辛丑 壬戌 庚子"_s;
    // Only year and month differ from the row above; day and hour had changed at 23:00, well
    // before the term.
    QTest::addRow("2017-02-03 23:39, after 立春") << QList<int>{2017, 2, 3, 23, 39} << u"丁酉 壬寅 壬戌 庚子"_s;
    // 小寒 2013 at 12:34 opens the 丑 month.
    QTest::addRow("2013-01-05 12:29, before 小寒") << QList<int>{2013, 1, 5, 12, 29} << u"壬辰 壬子 辛未 甲午"_s;
    QTest::addRow("2013-01-05 12:39, after 小寒") << QList<int>{2013, 1, 5, 12, 39} << u"壬辰 癸丑 辛未 甲午"_s;
    // The two-hour boundaries fall on the full hour, whatever the minute.
    QTest::addRow("2013-01-08 22:59 is still the 亥 hour")
        << QList<int>{2013, 1, 8, 22, 59} << u"壬辰 癸丑 甲戌 乙亥"_s;
    QTest::addRow("2013-01-08 23:00 is the next day's 子 hour")
        << QList<int>{2013, 1, 8, 23, 0} << u"壬辰 癸丑 乙亥 丙子"_s;
    // The two halves of the 子 hour belong to different days: 0:59 keeps 甲戌 and has the hour 甲子,
    // while 23:00 that evening has 乙亥 and 丙子. The hour stem is derived from the day already moved
    // on.
    QTest::addRow("2013-01-08 0:59 is the day's own 子 hour")
        << QList<int>{2013, 1, 8, 0, 59} << u"壬辰 癸丑 甲戌 甲子"_s;
    QTest::addRow("2013-01-08 1:00 is the 丑 hour") << QList<int>{2013, 1, 8, 1, 0} << u"壬辰 癸丑 甲戌 乙丑"_s;
    // The year pillar is 癸巳 throughout the rest of the civil year, and the month has been 子 since
    // 大雪 on 7 December.
    QTest::addRow("2013-12-31, 子 month after 大雪") << QList<int>{2013, 12, 31, 12, 0} << u"癸巳 甲子 辛未 甲午"_s;
}

void TestSolarTerms::pillarsAtTheMinute()
{
    QFETCH(QList<int>, moment);
    QFETCH(QString, pillars);
    QCOMPARE(PillarsAt(moment[0], moment[1], moment[2], moment[3], moment[4], TermRule::Exact), pillars);
}

void TestSolarTerms::formulaKeepsTheOldAnswers_data()
{
    QTest::addColumn<QList<int>>("moment");
    QTest::addColumn<QString>("pillars");
    // The formula puts 立春 2013 at 0:21 and 小寒 at 12:41, and looks at the
    // hour alone: births a few minutes after the true terms stay before them.
    QTest::addRow("2013-02-04 0:18") << QList<int>{2013, 2, 4, 0, 18} << u"壬辰 癸丑 辛丑 戊子"_s;
    // 0:59 is later than the formula's own 0:21 but has the same hour, so it still counts as
    // before the term. The change comes with the full hour, at 1:00.
    QTest::addRow("2013-02-04 0:59") << QList<int>{2013, 2, 4, 0, 59} << u"壬辰 癸丑 辛丑 戊子"_s;
    QTest::addRow("2013-02-04 1:00") << QList<int>{2013, 2, 4, 1, 0} << u"癸巳 甲寅 辛丑 己丑"_s;
    QTest::addRow("2013-01-05 12:39") << QList<int>{2013, 1, 5, 12, 39} << u"壬辰 壬子 辛未 甲午"_s;
}

void TestSolarTerms::formulaKeepsTheOldAnswers()
{
    QFETCH(QList<int>, moment);
    QFETCH(QString, pillars);
    QCOMPARE(PillarsAt(moment[0], moment[1], moment[2], moment[3], moment[4], TermRule::Formula), pillars);
    // The call without minute and rule must agree with the formula, so callers that know just the
    // hour get the same chart as those that name the rule.
    const BaziChart byHour = ComputeBaziChart(moment[0], moment[1], moment[2], moment[3]);
    QCOMPARE(QStringList(byHour.pillars.begin(), byHour.pillars.end()).join(u' '), pillars);
}

QTEST_GUILESS_MAIN(TestSolarTerms)
#include "tst_solarterms.moc"
