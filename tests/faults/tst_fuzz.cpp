// Random and extreme input for the calendar, the score and the data build's
// table reader. Its worth is in the sanitizer build: any overflow, bad index
// or leak there is a failure. The seed is printed and can be set with
// QELVORA_FUZZ_SEED to replay a run.
#include "core/calendar/bazichart.h"
#include "core/calendar/cncalendar.h"
#include "core/numerology/fivegrids.h"
#include "core/store/dataerror.h"
#include "tablefile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace qelvora;
namespace cal = qelvora::CnCalendar;

namespace {

// Text that is not an unsigned number counts as unset, and so does a value too large for 32 bits.
// "0" is a seed like the others.
quint32 fuzzSeed()
{
    bool ok = false;
    const quint32 s = qEnvironmentVariable("QELVORA_FUZZ_SEED").toUInt(&ok);
    return ok ? s : 20261215u;
}

// Ints a caller might pass by mistake: the edges of the type and of the
// ranges, and random values.
int wildInt(QRandomGenerator &gen)
{
    // Many of the values stand on both sides of a limit, such as 12 and 13 for months, 23 and 24
    // for hours, 59 and 60 for the cycle of sixty, and 2100 and 2101 for years.
    static const int edges[] = {INT_MIN, INT_MIN + 1, -2147483, -1000001, -1000000, -850,    -849,        -1,
                                0,       1,           2,        12,       13,       23,      24,          29,
                                30,      31,          32,       59,       60,       1582,    1599,        1600,
                                2100,    2101,        9999,     1000000,  1000001,  5880000, INT_MAX - 1, INT_MAX};
    // About one value in three is an edge. The others use all 32 bits, so about half of them are
    // negative.
    if (gen.bounded(3) == 0)
        return edges[gen.bounded(int(std::size(edges)))];
    return static_cast<int>(gen.generate());
}

} // namespace

class TestFuzz : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void calendarEveryDayOfTheSupportedYears();
    void calendarRandomDates();
    void calendarTotalForWildArguments();
    void scoreRandomStrokes();
    void tableReaderRandomText();
    void tableReaderTruncatedFiles();

private:
    // Each random test starts its own generator from this plus a fixed offset, so a test run alone
    // gets the same values as in a full run.
    quint32 m_seed = 0;
    long m_cases = 0;
};

void TestFuzz::initTestCase()
{
    // Qt Test calls this before the first test, also when a single test is selected, so the seed
    // is set in either case.
    m_seed = fuzzSeed();
    qInfo("fuzz seed %u (set QELVORA_FUZZ_SEED to replay)", m_seed);
}

void TestFuzz::calendarEveryDayOfTheSupportedYears()
{
    int y = 1900, m = 1, d = 1;
    long days = 0;
    // NextDay changes the three numbers in place, and the loop ends when it steps into 2101. A
    // NextDay that stood still would keep the loop running, which is why each date is checked for
    // validity.
    while (y <= 2100) {
        for (const int h : {0, 23}) {
            // If the date does not exist, an empty chart takes the place of the computed one, and
            // the check below fails with the date in its message.
            const BaziChart c = cal::IsValidDate(y, m, d) ? ComputeBaziChart(y, m, d, h) : BaziChart{};
            QVERIFY2(c.pillars[0].size() == 2 && c.pillars[3].size() == 2,
                     qPrintable(u"%1-%2-%3 %4时"_s.arg(y).arg(m).arg(d).arg(h)));
            const auto lunar = cal::LunarDate(y, m, d);
            // The result is tested for presence before its fields are read.
            QVERIFY(lunar && lunar->month >= 1 && lunar->month <= 12 && lunar->day >= 1 && lunar->day <= 30);
            ++m_cases;
        }
        cal::NextDay(y, m, d);
        ++days;
    }
    // 201 years of 365 days are 73365, plus 49 leap days, since 1900 and 2100 have none: 73414. A
    // day skipped or counted twice would show here.
    QCOMPARE(days, 73414L); // 1900-01-01 .. 2100-12-31
    qInfo("calendar: %ld days x 2 hours", days);
}

void TestFuzz::calendarRandomDates()
{
    // Over the whole supported range, 1600-01-01 to 2100-12-31.
    QRandomGenerator gen(m_seed);
    for (int i = 0; i < 20000; ++i) {
        // bounded() leaves out its upper limit, hence the + 1: 1600 + bounded(501) gives 1600 to
        // 2100.
        const int y = cal::kFirstSupportedYear + gen.bounded(cal::kLastSupportedYear - cal::kFirstSupportedYear + 1);
        const int m = 1 + gen.bounded(12);
        // Drawn after year and month, because the limit depends on both; the date therefore exists
        // and the chart must not refuse it.
        const int d = 1 + gen.bounded(cal::DaysInMonth(y, m));
        const int h = gen.bounded(24);
        const QString where = u"%1-%2-%3 %4时"_s.arg(y).arg(m).arg(d).arg(h);
        const BaziChart c = ComputeBaziChart(y, m, d, h);
        QVERIFY2(c.pillars[0].size() == 2 && c.pillars[3].size() == 2, qPrintable(where));
        const auto lunar = cal::LunarDate(y, m, d);
        QVERIFY2(lunar && lunar->month >= 1 && lunar->month <= 12 && lunar->day >= 1 && lunar->day <= 30,
                 qPrintable(where));
        ++m_cases;
    }
}

void TestFuzz::calendarTotalForWildArguments()
{
    // Every function of the calendar takes any int: no overflow, no bad
    // index, no long loop, and a result inside its documented range.
    QRandomGenerator gen(m_seed + 1);
    const auto isPillar = [](cal::GanZhi g) { return g >= 0 && g < 60; };
    long charts = 0;
    for (int i = 0; i < 20000; ++i) {
        int y = wildInt(gen), m = wildInt(gen), d = wildInt(gen);
        const int h = wildInt(gen);
        // Three wild numbers hardly ever form a real date, so without these rounds the branch for
        // accepted dates would be almost untested. The hour stays wild.
        if (i % 8 == 0) {
            // Now and then a date of the supported years, day 1..31 so that
            // some do not exist.
            y = cal::kFirstSupportedYear + gen.bounded(cal::kLastSupportedYear - cal::kFirstSupportedYear + 1);
            m = 1 + gen.bounded(12);
            d = 1 + gen.bounded(31);
        }
        const QString where = u"%1-%2-%3 %4"_s.arg(y).arg(m).arg(d).arg(h);
        const bool valid = cal::IsValidDate(y, m, d);
        const bool supported = cal::IsSupportedDate(y, m, d);
        // A supported date must exist, but an existing date need not be supported.
        QVERIFY(valid || !supported);
        bool accepted = true;
        try {
            cal::CheckDate(y, m, d);
        } catch (const cal::DateError &e) {
            accepted = false;
            // Two reasons to refuse, each with its own message: 30 February 1600 does not exist,
            // while a real day in 2200 is merely out of range.
            QCOMPARE(e.message(), valid ? cal::RangeErrorMessage(y, m, d) : cal::DateErrorMessage(y, m, d));
        }
        // CheckDate must throw for exactly those dates that IsSupportedDate denies.
        QCOMPARE(accepted, supported);
        if (accepted) {
            // h is wild too: the chart takes any hour.
            const BaziChart c = ComputeBaziChart(y, m, d, h);
            QVERIFY2(c.pillars[0].size() == 2 && c.pillars[3].size() == 2, qPrintable(where));
            ++charts;
        }
        // The result is dropped here, as for the two day numbers below: the call is made for the
        // sanitizer, which reports an overflow or a bad index inside it.
        cal::CalendarKind(y, m, d);
        QCOMPARE(cal::DaysInMonth(y, 2), cal::IsCalendarLeapYear(y) ? 29 : 28);
        QVERIFY(cal::DaysInMonth(y, m) >= 0 && cal::DaysInMonth(y, m) <= 31);
        const int dayOfYear = cal::DayOfYear(y, m, d);
        QVERIFY(std::abs(dayOfYear) <= 1000000 + 335);
        cal::DayNumber(y, m, d);
        cal::AstroDayNumber(y, m, d);
        const int weekday = cal::WeekdayOf(y, m, d);
        QVERIFY(weekday >= 0 && weekday <= 6);
        // Works on copies, because NextDay writes to its arguments and the original date is still
        // needed. A date that does not exist, such as 30 February, has to come back unchanged.
        int ny = y, nm = m, nd = d;
        cal::NextDay(ny, nm, nd);
        QVERIFY2(valid ? cal::IsValidDate(ny, nm, nd) : (ny == y && nm == m && nd == d), qPrintable(where));
        QVERIFY(std::isfinite(cal::SolarTermDay(y, m)));
        QVERIFY(isPillar(cal::GanZhiOfYear(y)));
        const cal::SolarMonth sm = cal::TermMonth(y, m, d, h);
        QVERIFY(sm.month >= 1 && sm.month <= 12);
        QVERIFY(isPillar(cal::YearGanZhi(y, m, d, h)));
        QVERIFY(isPillar(cal::MonthGanZhi(y, m, d, h)));
        QVERIFY(isPillar(cal::DayGanZhi(y, m, d, h)));
        QVERIFY(isPillar(cal::HourGanZhi(y, m, d, h)));
        const cal::GanZhi combined = cal::CombineGanZhi(m, d);
        // -1 is the answer for two numbers that form no pair.
        QVERIFY(combined == -1 || isPillar(combined));
        int stem = 0, branch = 0;
        // Must succeed for 0 to 59 and for nothing else. The name functions below follow the same
        // pattern, with an empty name outside their range.
        QCOMPARE(cal::SplitGanZhi(y, stem, branch), y >= 0 && y < 60);
        QCOMPARE(cal::GanZhiName(m).isEmpty(), m < 0 || m >= 60);
        QCOMPARE(cal::StemName(m).isEmpty(), m < 0 || m >= 10);
        QCOMPARE(cal::BranchName(d).isEmpty(), d < 0 || d >= 12);
        // The cast keeps the low 16 bits, so -1 becomes 0xFFFF. Each character code can occur,
        // including halves of surrogate pairs, and -1 means not found.
        const int s = cal::StemIndex(QChar(char16_t(y))), b = cal::BranchIndex(QChar(char16_t(m)));
        QVERIFY(s >= -1 && s < 10 && b >= -1 && b < 12);
        const int sign = cal::StarSign(m, d);
        QVERIFY(sign >= 0 && sign < 12);
        QCOMPARE(cal::StarSignName(d).isEmpty(), d < 0 || d >= 12);
        QVERIFY(cal::LeapMonthOfYear(y) >= -1 && cal::LeapMonthOfYear(y) <= 12);
        QVERIFY(cal::LeapMonthCount(y) >= 0);
        QVERIFY(cal::LeapMonthByRule(y) >= -1 && cal::LeapMonthByRule(y) <= 12);
        const int lunarDay = cal::LunarDay(y, m, d), lunarMonth = cal::LunarMonth(y, m, d);
        const auto lunar = cal::LunarDate(y, m, d);
        // LunarDate answers for one day beyond the supported range, 1 January 2101. LunarDay and
        // LunarMonth do not, and give 0 for it.
        QCOMPARE(bool(lunar), supported || (y == cal::kLastSupportedYear + 1 && m == 1 && d == 1));
        if (supported) {
            QVERIFY2(lunar->month >= 1 && lunar->month <= 12 && lunar->day == lunarDay, qPrintable(where));
            // LunarMonth may be negative, whereas the month in LunarDate is not, so only the size
            // is compared.
            QCOMPARE(std::abs(lunarMonth), lunar->month);
        } else {
            QVERIFY(lunarDay == 0 && lunarMonth == 0);
        }
        QCOMPARE(cal::LunarDayName(d).isEmpty(), d < 1 || d > 30);
        ++m_cases;
    }
    qInfo("calendar: %ld charts among the wild arguments", charts);
}

void TestFuzz::scoreRandomStrokes()
{
    QRandomGenerator gen(m_seed + 2);
    ScoreTables tables;
    // Any levels will do, because only the range of the score is checked; all 81 numbers get one,
    // so that no lookup finds a gap.
    for (int n = 1; n <= 81; ++n)
        tables.setLevel(n, n % 2 ? u"吉"_s : u"凶"_s);
    // Texts that a number reader may stumble over: empty, negative, zero, letters, full-width
    // digits, a value beyond int, a leading space, a decimal point and a plus sign.
    const QStringList odd{u""_s, u"-1"_s, u"0"_s, u"abc"_s, u"１２"_s, u"99999999999"_s, u" 7"_s, u"7.5"_s, u"+3"_s};
    const auto strokeText = [&] {
        // One text in four is odd; the others are plain numbers from 1 to 69.
        return gen.bounded(4) == 0 ? odd[gen.bounded(int(odd.size()))] : QString::number(gen.bounded(1, 70));
    };
    for (int i = 0; i < 20000; ++i) {
        // The second part of surname and given name is left null about half the time, so names of
        // two, three and four characters are all covered.
        const QString s1 = strokeText(), s2 = gen.bounded(2) ? strokeText() : QString();
        const QString g1 = strokeText(), g2 = gen.bounded(2) ? strokeText() : QString();
        try {
            const FiveGrids g = ComputeFiveGrids(s1, s2, g1, g2);
            const int score =
                ScoreName(tables, gen.bounded(2) ? u"nan"_s : u"nv"_s, g.tian, g.ren, g.di, g.wai, g.zong).toInt();
            QVERIFY(score >= 0 && score <= 100);
        } catch (const DataError &) {
            // refused input is fine; anything else is not
        }
        // The integer core with any counts.
        const Grids g = ComputeGrids(gen.bounded(1, 100), gen.bounded(2) ? kAbsent : gen.bounded(1, 100),
                                     gen.bounded(1, 100), gen.bounded(2) ? kAbsent : gen.bounded(1, 100));
        // Goes past the text reading with counts from 1 to 99, so nothing here may be refused and
        // each score must lie in the range.
        const int score = tables.score(g, gen.bounded(2) ? Sex::Boy : Sex::Girl);
        QVERIFY(score >= 0 && score <= 100);
        QVERIFY(CycleNumber(wildInt(gen)) <= 81);
        ++m_cases;
    }
}

void TestFuzz::tableReaderRandomText()
{
    QRandomGenerator gen(m_seed + 3);
    const TableSpec *spec = FindTableSpec(u"N81"_s);
    QVERIFY(spec);
    // Made of the header's letters, tabs, line ends, backslashes, the comment sign and digits.
    // Such text often resembles real rows and gets further into the reader than arbitrary
    // characters would.
    const QString alphabet = u"num\tyy\tjx\tas\tcontent\n\\ntr#吉凶1234567890 \r"_s;
    for (int i = 0; i < 5000; ++i) {
        // Starts with the right header each time, so that the random part is read as rows. With n
        // = 0 the header stands alone.
        QString text = u"num\tyy\tjx\tas\tcontent\n"_s;
        const int n = gen.bounded(400);
        for (int k = 0; k < n; ++k)
            text += alphabet[gen.bounded(int(alphabet.size()))];
        try {
            makedata::ParseTableText(text, u"random.tsv"_s, *spec);
        } catch (const makedata::InputError &e) {
            // Refusing is allowed, but the message must begin with the file's name, so that the
            // user knows which table to look at. An exception of another type ends the test as a
            // failure.
            QVERIFY(e.message().startsWith(u"random.tsv"_s));
        }
        ++m_cases;
    }
}

void TestFuzz::tableReaderTruncatedFiles()
{
    QRandomGenerator gen(m_seed + 4);
    // Without the variable the path becomes /data/tables, and the check for an empty list stops
    // the test instead of letting it pass with nothing read.
    const QDir tables(qEnvironmentVariable("QELVORA_SOURCE_DIR") + u"/data/tables"_s);
    const QStringList files = tables.entryList({u"*.tsv"_s}, QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile f(tables.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The table is found by the file's name without its ending, N81 for N81.tsv, so a table
        // file without a spec fails here.
        const TableSpec *spec = FindTableSpec(QFileInfo(name).completeBaseName());
        QVERIFY(spec);
        for (int i = 0; i < 200; ++i) {
            // Cut anywhere, also inside a UTF-8 sequence or an escape.
            const QByteArray cut = bytes.left(gen.bounded(int(bytes.size()) + 1));
            try {
                makedata::ParseTableText(QString::fromUtf8(cut), name, *spec);
            } catch (const makedata::InputError &e) {
                QVERIFY(e.message().startsWith(name));
            }
            ++m_cases;
        }
    }
}

QTEST_GUILESS_MAIN(TestFuzz)
#include "tst_fuzz.moc"
