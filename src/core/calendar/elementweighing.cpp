/*
 * Turns a chart's four pillars into a score for each of the five elements and a verdict on which
 * element the chart favours. Rows pass from the store through FromRows, which parses their
 * numbers, into month-indexed arrays; weighing only reads these, so they must be filled first.
 * WeighBirthMoment checks a typed moment, has its pillars computed and passes them to
 * WeighElements, which sums, compares and writes the analysis text. Unusable input yields no
 * result, while a malformed table number throws.
 */
#include "core/calendar/elementweighing.h"

#include "core/calendar/bazichart.h"
#include "core/calendar/chartdetail.h"
#include "core/calendar/cncalendar.h"
#include "core/numerology/chartable.h"
#include "core/store/dataerror.h"
#include "core/store/datastore.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// Gives -1 for text that is not exactly one character, so a whole pillar such as 甲子 is not read as
// its stem.
int StemOf(const QString &text)
{
    return text.size() == 1 ? CnCalendar::StemIndex(text.front()) : -1;
}

int BranchOf(const QString &text)
{
    return text.size() == 1 ? CnCalendar::BranchIndex(text.front()) : -1;
}

double ToValue(const QString &table, const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw DataError(u"表 %1 中的数值“%2”不是数字。"_s.arg(table, text));
    return v;
}

// The table's values are decimals, which doubles hold only nearly: sums are
// settled to a billionth, so that two sides equal in decimal compare equal
// and the analysis never shows a remainder like 5.55E-17.
double Settle(double x)
{
    const double settled = std::round(x * 1e9) / 1e9;
    return settled == 0 ? 0.0 : settled; // no "-0"
}

// Element of each stem: 甲乙 木, 丙丁 火, 戊己 土, 庚辛 金, 壬癸 水.
constexpr std::array<int, 10> kStemElement{1, 1, 3, 3, 4, 4, 0, 0, 2, 2};

// Producer of each element: 土 produces 金, 水 木, 金 水, 木 火, 火 土.
constexpr std::array<int, 5> kProducer{4, 2, 0, 1, 3};

} // namespace

void ElementTables::addStemRow(const QString &stem, const QString &month, double value)
{
    const int s = StemOf(stem);
    const int m = BranchOf(month);
    // Each stem owns twelve consecutive slots, one per month branch: 乙 (1) in month 寅 (2) lands in
    // slot 14. A filled slot is left alone, which keeps the first row.
    if (s >= 0 && m >= 0 && !m_stems[s * 12 + m])
        m_stems[s * 12 + m] = value;
}

void ElementTables::addBranchRow(const QString &branch, const QString &hidden, const QString &month, double value)
{
    const int b = BranchOf(branch);
    const int m = BranchOf(month);
    // The hidden stem is not tested here: a bad one is stored as -1, so that WeighElements can
    // refuse the charts that use it instead of scoring them too low.
    if (b >= 0 && m >= 0)
        m_branches[b * 12 + m].append({StemOf(hidden), value});
}

ElementTables ElementTables::FromRows(const QList<QStringList> &stemRows, const QList<QStringList> &branchRows)
{
    ElementTables t;
    // value() gives an empty string for a missing column, so a row that is too short fails in
    // ToValue. The number is parsed before the key is looked at, so a bad number throws even in a
    // row that would be dropped.
    for (const QStringList &r : stemRows)
        t.addStemRow(r.value(0), r.value(1), ToValue(u"喜用神天干"_s, r.value(2)));
    for (const QStringList &r : branchRows)
        t.addBranchRow(r.value(0), r.value(1), r.value(2), ToValue(u"喜用神地支"_s, r.value(3)));
    return t;
}

ElementTables ElementTables::FromStore(const DataStore &store)
{
    QList<QStringList> stemRows;
    // FromRows reads columns by position, so the SELECT order matters; the rowid order decides
    // which duplicate stem row counts.
    for (const Row &r : store.RunQuery(u"SELECT \"天干\", \"生月\", \"数值\" FROM \"喜用神天干\" ORDER BY rowid"_s))
        stemRows.append(r.values());
    QList<QStringList> branchRows;
    for (const Row &r :
         store.RunQuery(u"SELECT \"地支\", \"支藏\", \"生月\", \"数值\" FROM \"喜用神地支\" ORDER BY rowid"_s))
        branchRows.append(r.values());
    return FromRows(stemRows, branchRows);
}

QString ElementWeighing::verdict() const
{
    return strong ? u"八字偏强"_s : u"八字偏弱"_s;
}

QString ElementWeighing::scoreText(int element) const
{
    return element >= 0 && element < 5 ? FormatScore(scores[element]) : QString();
}

std::optional<ElementWeighing> WeighElements(const ElementTables &tables, const std::array<QString, 4> &pillars)
{
    std::array<int, 4> stems{};
    std::array<int, 4> branches{};
    for (int i = 0; i < 4; ++i) {
        // Checked before at(), which needs both characters to exist.
        if (pillars[i].size() != 2)
            return std::nullopt;
        stems[i] = CnCalendar::StemIndex(pillars[i].at(0));
        branches[i] = CnCalendar::BranchIndex(pillars[i].at(1));
        if (stems[i] < 0 || branches[i] < 0)
            return std::nullopt;
    }
    const int month = branches[MonthPillar];

    ElementWeighing w;
    for (int s : stems) {
        // A stem without a row for this month adds nothing. A stem that occurs in two pillars is
        // counted twice, and so is a repeated branch below.
        if (const auto v = tables.stemValue(s, month))
            w.scores[kStemElement[s]] += *v;
    }
    for (int b : branches) {
        for (const ElementTables::Hidden &h : tables.branchRows(b, month)) {
            if (h.stem < 0)
                return std::nullopt;
            w.scores[kStemElement[h.stem]] += h.value;
        }
    }
    // Settled before any comparison, since the choice of the favourable element depends on exact
    // ties.
    for (double &s : w.scores)
        s = Settle(s);

    // For a 甲 day the day master is 木 (1) and its producer 水 (2), which leaves 金, 火 and 土 (0, 3,
    // 4) as opponents. No element produces itself, so exactly three remain and fill the array.
    w.dayMaster = kStemElement[stems[DayPillar]];
    w.producer = kProducer[w.dayMaster];
    int n = 0;
    for (int e = 0; e < 5; ++e) {
        if (e != w.dayMaster && e != w.producer)
            w.opponents[n++] = e;
    }
    // Adding settled values can bring a new binary remainder, so each total is settled again;
    // otherwise a difference of zero could come out slightly negative and turn the verdict to
    // weak.
    w.sameSide = Settle(w.scores[w.dayMaster] + w.scores[w.producer]);
    w.otherSide = Settle(w.scores[w.opponents[0]] + w.scores[w.opponents[1]] + w.scores[w.opponents[2]]);
    w.difference = Settle(w.sameSide - w.otherSide);
    w.strong = w.difference >= 0;

    if (w.strong) {
        w.favourable = w.opponents[0];
        for (int o : w.opponents) {
            if (w.scores[o] < w.scores[w.favourable])
                w.favourable = o;
        }
    } else {
        // Ordered by index, not by role, so that the strict comparison leaves a tie with the lower
        // one: day master 火 (3) and producer 木 (1) with equal scores give 木.
        const int first = std::min(w.dayMaster, w.producer);
        const int second = std::max(w.dayMaster, w.producer);
        w.favourable = w.scores[second] < w.scores[first] ? second : first;
    }

    const QStringList &names = ElementNames();
    const auto named = [&](int e) { return names[e] + FormatScore(w.scores[e]); };
    const QString diff = FormatScore(w.difference);
    w.text = u"用神分析：〖同类得分〗："_s + named(w.dayMaster) + u"，"_s + named(w.producer) + u"，共计"_s +
             FormatScore(w.sameSide) + u"分；"_s + u"\r\n"_s + u"〖异类得分〗："_s + named(w.opponents[0]) + u"，"_s +
             named(w.opponents[1]) + u"，"_s + named(w.opponents[2]) + u"，共计"_s + FormatScore(w.otherSide) +
             u"分；"_s + u"\r\n"_s + u"〖差〗："_s + diff + u"分；〖综合旺衰得分〗："_s + diff + u"分，["_s +
             w.verdict() + u"]；"_s + u"\r\n"_s + u"〖八字喜用神〗:"_s + w.verdict() + u"，八字喜["_s +
             names[w.favourable] + u"]"_s;
    return w;
}

std::optional<ElementWeighing> WeighBirthMoment(const ElementTables &tables, const std::array<QString, 5> &moment,
                                                CnCalendar::TermRule rule, std::optional<double> longitude)
{
    std::array<int, 5> n{};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        n[i] = moment[i].trimmed().toInt(&ok);
        if (!ok && i < 4)
            return std::nullopt;
        // Only the minute may be unreadable or out of range; it becomes 0, while the first four
        // texts must be numbers.
        if (!ok || (i == 4 && (n[i] < 0 || n[i] > 59)))
            n[i] = 0;
    }
    const auto [y, m, d, h, minute] = n;
    if (h < 0 || h > 23 || !CnCalendar::IsValidDate(y, m, d) || !CnCalendar::IsSupportedDate(y, m, d))
        return std::nullopt;
    CivilMoment t{y, m, d, h, minute};
    if (longitude)
        t = TrueSolarTime(t, *longitude);
    // All fields come from t, because the solar correction can cross midnight and change the date.
    return WeighElements(tables, ComputeBaziChart(t.year, t.month, t.day, t.hour, t.minute, rule).pillars);
}

QString FormatScore(double value)
{
    // Zero has no logarithm and must leave before log10 below.
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? u"0"_s : QString::number(value);
    // Digits before the point set how many may follow: 12.5 has 2 and gets 13 decimals, 0.25 has 0
    // and gets 15. Trailing zeros are then cut.
    const int intDigits = static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    QString text = QString::number(value, 'f', std::max(0, 15 - intDigits));
    // Without a point the trailing zeros belong to the integer and must stay.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == u"-0" ? u"0"_s : text;
}

} // namespace qelvora
