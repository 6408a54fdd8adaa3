// Our charts against those of lunar-javascript, written at test time by
// bazi_oracle.js for 10 000 random birth moments 1900-2100, both sexes.
#include "core/calendar/bazichart.h"
#include "core/calendar/chartdetail.h"
#include "core/calendar/cncalendar.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTest>

#include <cstdlib>
#include <map>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

// The text must match the pattern "yyyy-MM-dd HH:mm" that the test parses below, and the oracle's
// stamps once their seconds are cut. The year is not padded, which suits the four-digit years
// compared here.
QString Stamp(const CivilMoment &t)
{
    return u"%1-%2-%3 %4:%5"_s.arg(t.year)
        .arg(t.month, 2, 10, QChar(u'0'))
        .arg(t.day, 2, 10, QChar(u'0'))
        .arg(t.hour, 2, 10, QChar(u'0'))
        .arg(t.minute, 2, 10, QChar(u'0'));
}

// A negative god marks the day stem, to which the other stems are related; it has no ten-god name
// of its own, so the oracle's word for it is put in.
QString GodText(int god)
{
    return god < 0 ? u"日主"_s : TenGodName(god);
}

// What our chart says, in the oracle's columns 6 to 15.
QStringList Columns(const ChartDetail &c)
{
    using namespace CnCalendar;
    // The order of the returned list is a contract: the test uses the position as index into its
    // names, into the near-enough set and into the oracle's columns. Spaces part the four pillars
    // and commas the gods hidden in one pillar, so the order within a pillar is compared too.
    QStringList pillars, gods, hidden, hiddenGods, luck;
    for (int i = 0; i < 4; ++i) {
        pillars << GanZhiName(c.pillars[i]);
        gods << GodText(c.stemGods[i]);
        QString stems;
        QStringList names;
        for (int s : c.hiddenStems[i])
            stems += StemName(s);
        for (int g : c.hiddenGods[i])
            names << TenGodName(g);
        hidden << stems;
        hiddenGods << names.join(u',');
    }
    for (const LuckPillar &p : c.luck)
        luck << u"%1/%2/%3"_s.arg(GanZhiName(p.pillar)).arg(p.age).arg(p.year);
    const LuckStart &s = c.start;
    return {pillars.join(u' '),
            gods.join(u' '),
            hidden.join(u' '),
            hiddenGods.join(u' '),
            s.forward ? u"1"_s : u"0"_s,
            u"%1 %2 %3 %4"_s.arg(s.years).arg(s.months).arg(s.days).arg(s.hours),
            Stamp(s.moment),
            luck.join(u' '),
            Stamp(LastJie(c.birth)),
            Stamp(NextJie(c.birth))};
}

} // namespace

class TestBaziOracle : public QObject {
    Q_OBJECT

private slots:
    void chartsAgreeWithTheOracle();
};

void TestBaziOracle::chartsAgreeWithTheOracle()
{
    QFile file(QStringLiteral(QELVORA_ORACLE_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    // The empty part after a final newline has to go, or it would fail the check for 17 fields
    // below.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 10000);

    const QStringList names{u"pillars"_s,     u"stem ten gods"_s,   u"hidden stems"_s, u"hidden ten gods"_s,
                            u"direction"_s,   u"luck start span"_s, u"luck start"_s,   u"luck pillars"_s,
                            u"previous 节"_s, u"next 节"_s,         u"year pillar"_s};
    // The 节, and so the luck start, may lie one minute apart: the two solar
    // models put a term up to about 40 seconds apart, and both take the
    // minute the term falls in. Everything else must agree exactly.
    const QSet<int> nearEnough{5, 6};
    std::map<int, int> differences;
    int termMinuteApart = 0, startDaysApart = 0, termsApart = 0;
    QStringList shown;
    int sexes[2] = {0, 0};
    for (const QString &line : lines) {
        const QStringList f = line.split(u'\t');
        // Fields 0 to 4 are the birth moment, 5 the sex, 6 to 15 the chart, and 16 a date with its
        // year pillar.
        QCOMPARE(f.size(), 17);
        const CivilMoment birth{f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()};
        const Sex sex = f[5] == u"1"_s ? Sex::Boy : Sex::Girl;
        ++sexes[sex == Sex::Boy ? 0 : 1];
        const ChartDetail chart = ComputeChartDetail(birth, sex);
        QStringList ours = Columns(chart);
        // Forward luck counts to the next 节, backward luck from the previous one. This checks our
        // own chart against itself, with no tolerance.
        QCOMPARE(chart.start.term, chart.start.forward ? NextJie(birth) : LastJie(birth));
        // From here index i stands for the oracle's column i + 6, in step with Columns().
        QStringList theirs = f.mid(6, 10);
        // The oracle gives seconds; ours are whole minutes, and so are the
        // oracle's own spans (it drops the seconds before subtracting).
        for (int i : {6, 8, 9})
            theirs[i].chop(3);

        // 流年: the year pillar of a random date, at 0:00.
        const QStringList date = f[16].section(u' ', 0, 0).split(u'-');
        // Appended as index 10 on both sides, to line up with the last entry of the names.
        ours << CnCalendar::GanZhiName(CnCalendar::YearGanZhiAt(date[0].toInt(), date[1].toInt(), date[2].toInt(), 0, 0,
                                                                CnCalendar::TermRule::Exact));
        theirs << f[16].section(u' ', 1, 1);

        // The oracle's span in minutes: 4320 a year, 360 a month, 12 a day,
        // 2 hours a minute.
        const QStringList span = theirs[5].split(u' ');
        const long long theirMinutes =
            span[0].toLongLong() * 4320 + span[1].toInt() * 360 + span[2].toInt() * 12 + span[3].toInt() / 2;
        // Equal spans get no leeway, so their luck start must then match exactly; two minutes or
        // more count as a difference.
        const bool oneMinuteApart = std::abs(theirMinutes - chart.start.minutes) == 1;
        if (oneMinuteApart) {
            ++termMinuteApart;
            // One minute can move the days: 38400 minutes are 8 years, 10 months and 20 days,
            // 38399 are 8 years, 10 months, 19 days and 22 hours.
            if (span.mid(0, 3) != ours[5].split(u' ').mid(0, 3))
                ++startDaysApart;
        }
        for (int i : {8, 9}) {
            // Reading both stamps as UTC keeps daylight saving of the local zone out of the
            // difference, and counting minutes makes 23:59 and 0:00 of the next day neighbours.
            const auto minute = [](const QString &stamp) {
                QDateTime t = QDateTime::fromString(stamp, u"yyyy-MM-dd HH:mm"_s);
                t.setTimeSpec(Qt::UTC);
                return t.toSecsSinceEpoch() / 60;
            };
            // A 节 one minute off is counted, then overwritten with ours so that the exact
            // comparison below passes. A wider gap stays and is reported.
            if (ours[i] != theirs[i] && std::abs(minute(ours[i]) - minute(theirs[i])) == 1) {
                ++termsApart;
                theirs[i] = ours[i];
            }
        }
        for (int i = 0; i < ours.size(); ++i) {
            if (ours[i] == theirs[i] || (oneMinuteApart && nearEnough.contains(i)))
                continue;
            ++differences[i];
            // The list of examples stops at 20 while the counts go on, so a systematic error does
            // not flood the log.
            if (shown.size() < 20)
                shown << u"%1 (%2): ours %3, oracle %4"_s.arg(f.mid(0, 6).join(u' '), names[i], ours[i], theirs[i]);
        }
    }
    int total = 0;
    QStringList summary;
    for (int i = 0; i < names.size(); ++i) {
        // Reading a missing key of the map creates it with 0, so columns without differences
        // appear in the summary too.
        summary << u"%1 %2"_s.arg(names[i]).arg(differences[i]);
        total += differences[i];
    }
    qInfo().noquote() << u"%1 moments (%2 boys, %3 girls); differences: %4"_s.arg(lines.size())
                             .arg(sexes[0])
                             .arg(sexes[1])
                             .arg(summary.join(u", "_s));
    qInfo().noquote() << u"节 one minute apart: %1 of %2; luck start one minute of the 节 (2 hours) apart: %3 "
                         u"moments, %4 of them in the years, months and days shown"_s.arg(termsApart)
                             .arg(2 * lines.size())
                             .arg(termMinuteApart)
                             .arg(startDaysApart);
    for (const QString &s : shown)
        qInfo().noquote() << s;
    // Compared last, so that the summary and the examples are printed before a failure ends the
    // test.
    QCOMPARE(total, 0);
}

QTEST_GUILESS_MAIN(TestBaziOracle)
#include "tst_bazi_oracle.moc"
