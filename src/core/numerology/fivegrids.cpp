/*
 * Turns the stroke counts of a name into five grid numbers and those into a score. ComputeGrids
 * does the sums, NumberElementIndex maps a number to an element, and ScoreTables::score combines
 * level scores with the score of an element triple. ScoreTables must be filled first, normally by
 * FromStore, as unset entries score 0. The functions taking QString wrap this arithmetic for
 * callers that hold numbers as text.
 */
#include "core/numerology/fivegrids.h"

#include "core/numerology/chartable.h"
#include "core/store/dataerror.h"
#include "core/store/datastore.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// Only empty text means an absent character; anything else must parse, or ToNumber throws.
int optionalNumber(const QString &text)
{
    return text.isEmpty() ? kAbsent : ToNumber(text);
}

} // namespace

int ToNumber(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok)
        throw DataError(u"“%1”不是有效的数值"_s.arg(text));
    return n;
}

QString FiveGrids::text() const
{
    return QStringList{tian, ren, di, wai, zong}.join(u'-');
}

FiveGrids FiveGrids::FromText(const QString &text)
{
    // Missing parts become empty texts, so a short or empty string still gives a complete object.
    const QStringList p = text.split(u'-');
    return {p.value(0), p.value(1), p.value(2), p.value(3), p.value(4)};
}

Sex SexFromCode(const QString &code)
{
    if (code == u"nan")
        return Sex::Boy;
    if (code == u"nv")
        return Sex::Girl;
    return Sex::None;
}

QString SexCode(Sex sex)
{
    switch (sex) {
    case Sex::Boy:
        return u"nan"_s;
    case Sex::Girl:
        return u"nv"_s;
    case Sex::None:
        break;
    }
    return {};
}

// An absent second character counts as 1 in tian or di but as 0 in zong. For 7, absent, 10, 5 the
// results are tian 8, ren 17, di 15, zong 22 and wai 22 - 17 + 1 = 6.
Grids ComputeGrids(int s1, int s2, int g1, int g2)
{
    const bool hasS2 = s2 != kAbsent;
    const bool hasG2 = g2 != kAbsent;
    Grids g;
    g.tian = hasS2 ? s1 + s2 : s1 + 1;
    g.ren = hasS2 ? s2 + g1 : s1 + g1;
    g.di = hasG2 ? g1 + g2 : g1 + 1;
    g.zong = s1 + g1 + (hasS2 ? s2 : 0) + (hasG2 ? g2 : 0);
    g.wai = g.zong - g.ren;
    if (!hasS2 || !hasG2)
        g.wai += 1;
    // With both absent, zong equals ren and the step above would leave 1, so wai is set to 2
    // outright.
    if (!hasS2 && !hasG2)
        g.wai = 2;
    return g;
}

int NumberElementIndex(int number)
{
    // A negative remainder would index outside the table.
    if (number < 0)
        return -1;
    // Last digit 1,2 木; 3,4 火; 5,6 土; 7,8 金; 9,0 水 — as indexes of 金木水火土.
    static constexpr std::array<int, 10> byDigit{2, 1, 1, 3, 3, 4, 4, 0, 0, 2};
    return byDigit[number % 10];
}

// Results above 81 fall in 2..81; zero and negative numbers pass through unchanged, so levelScore
// checks the lower bound itself.
int CycleNumber(int number)
{
    // 82 → 2, 161 → 81, 162 → 2: the same as taking 80 away until at most 81,
    // without a loop that runs for millions of rounds on a huge number.
    return number > 81 ? (number - 2) % 80 + 2 : number;
}

bool IsFemaleLonely(int number)
{
    switch (number) {
    case 21:
    case 23:
    case 26:
    case 28:
    case 29:
    case 33:
    case 39:
        return true;
    default:
        return false;
    }
}

// The division truncates at every step: 100 goes to 95, then 90, then 85.
int TalentTimes095(int r)
{
    return r * 95 / 100;
}

int TalentTimes105(int r)
{
    // 1.05 held in 64-bit-mantissa precision lies just below 1.05; of all the
    // products that can occur only the exact 63 falls to 62 by it (80 x 1.05
    // rounds back to 84 in that precision).
    if (r == 60)
        return 62;
    return r * 105 / 100;
}

int TalentTimes110(int r)
{
    return r * 110 / 100;
}

// Because each step truncates, the order of the fields matters: for 平 with 吉, 凶, 吉 the score runs
// 80, 84, 79, 82, but with 吉, 吉, 凶 it runs 80, 84, 88, 83. The fields are searched rather than
// compared, so 大凶 counts as 凶. An unknown jx gives 0.
int TalentScore(const QString &jx, const QString &jx1, const QString &jx2, const QString &jx3)
{
    const QString fields[3] = {jx1, jx2, jx3};
    int r = 0;
    if (jx == u"吉") {
        r = 100;
        for (const QString &f : fields) {
            if (f.contains(u"凶"))
                r = TalentTimes095(r);
        }
    } else if (jx == u"平") {
        r = 80;
        for (const QString &f : fields) {
            if (f.contains(u"吉"))
                r = TalentTimes105(r);
            if (f.contains(u"凶"))
                r = TalentTimes095(r);
        }
    } else if (jx == u"凶") {
        r = 60;
        for (const QString &f : fields) {
            if (f.contains(u"吉"))
                r = TalentTimes110(r);
            if (f.contains(u"平"))
                r = TalentTimes105(r);
        }
    }
    return r;
}

int FortuneScore(const QString &level)
{
    if (level == u"大吉")
        return 100;
    if (level == u"吉")
        return 90;
    if (level == u"半吉")
        return 80;
    if (level == u"凶")
        return 70;
    if (level == u"大凶")
        return 60;
    return 0;
}

ScoreTables::ScoreTables()
{
    m_levelScore.fill(0);
    m_talent.fill(0);
}

void ScoreTables::setLevel(int number, const QString &jx)
{
    if (number >= 1 && number <= 81)
        m_levelScore[number] = static_cast<qint16>(FortuneScore(jx));
}

void ScoreTables::setTalentRow(const QString &key, const QString &jx, const QString &jx1, const QString &jx2,
                               const QString &jx3)
{
    if (key.size() != 3)
        return;
    const int a = ElementIndex(key.mid(0, 1));
    const int b = ElementIndex(key.mid(1, 1));
    const int c = ElementIndex(key.mid(2, 1));
    if (a < 0 || b < 0 || c < 0)
        return;
    // The three elements are read as base-5 digits: 木火土 is 1, 3, 4 and lands at 25 + 15 + 4 = 44.
    m_talent[a * 25 + b * 5 + c] = static_cast<qint16>(TalentScore(jx, jx1, jx2, jx3));
}

ScoreTables ScoreTables::FromStore(DataStore &store)
{
    ScoreTables t;
    // Filled from the last row to the first, so the first row of a key wins.
    for (int i = store.RowCount(View::N81); i >= 1; --i) {
        const Row r = store.RowAt(View::N81, i);
        bool ok = false;
        const int n = r.value(u"num"_s).toInt(&ok);
        // Rows whose number does not parse are passed over instead of stopping the load.
        if (ok)
            t.setLevel(n, r.value(u"jx"_s));
    }
    for (int i = store.RowCount(View::Sc); i >= 1; --i) {
        const Row r = store.RowAt(View::Sc, i);
        t.setTalentRow(r.value(u"title"_s), r.value(u"jx"_s), r.value(u"jx1"_s), r.value(u"jx2"_s), r.value(u"jx3"_s));
    }
    return t;
}

int ScoreTables::levelScore(int number) const
{
    const int n = CycleNumber(number);
    return n >= 1 ? m_levelScore[n] : 0;
}

int ScoreTables::talentScore(int e1, int e2, int e3) const
{
    if (e1 < 0 || e2 < 0 || e3 < 0)
        return 0;
    return m_talent[e1 * 25 + e2 * 5 + e3];
}

int ScoreTables::score(const Grids &g, Sex sex) const
{
    const bool girl = sex == Sex::Girl;
    // The lonely test looks at the number itself, before CycleNumber: 101 cycles to 21 for its
    // level but is not held to 50.
    const auto grid = [&](int n) { return girl && IsFemaleLonely(n) ? 50 : levelScore(n); };
    const int p = grid(g.ren);
    const int e = grid(g.di);
    const int o = grid(g.wai);
    const int t = grid(g.zong);
    // tian enters the score only through this element triple. The weights add up to 21, and adding
    // 10 before the division rounds to nearest: four level scores of 90 and a talent score of 100
    // give 1950 / 21, so 92.
    const int r = talentScore(NumberElementIndex(g.tian), NumberElementIndex(g.ren), NumberElementIndex(g.di));
    // round((5 (P + E + T + R) + O) / 21); never exactly halfway.
    return (5 * (p + e + t + r) + o + 10) / 21;
}

FiveGrids ComputeFiveGrids(const QString &s1, const QString &s2, const QString &g1, const QString &g2)
{
    // The first surname and first given counts are required; empty text there throws DataError.
    const Grids g = ComputeGrids(ToNumber(s1), optionalNumber(s2), ToNumber(g1), optionalNumber(g2));
    return {QString::number(g.tian), QString::number(g.ren), QString::number(g.di), QString::number(g.wai),
            QString::number(g.zong)};
}

QString NumberElement(const QString &number)
{
    if (number.isEmpty())
        return {};
    // Text that is not a number throws, while a negative number gives empty text.
    const int e = NumberElementIndex(ToNumber(number));
    return e < 0 ? QString() : ElementNames()[e];
}

bool IsFemaleLonelyNumber(const QString &number)
{
    bool ok = false;
    const int n = number.toInt(&ok);
    // Text that does not parse simply counts as not lonely, with no exception.
    return ok && IsFemaleLonely(n);
}

QString ScoreName(const ScoreTables &tables, const QString &sex, const QString &tian, const QString &ren,
                  const QString &di, const QString &wai, const QString &zong)
{
    // The values fill Grids by position, so this order must follow its field order. A sex code
    // other than "nv" is scored without the lonely rule.
    const Grids g{ToNumber(tian), ToNumber(ren), ToNumber(di), ToNumber(wai), ToNumber(zong)};
    return QString::number(tables.score(g, SexFromCode(sex)));
}

} // namespace qelvora
