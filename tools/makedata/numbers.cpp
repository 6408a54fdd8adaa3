// The number tables: the 81 numbers (N81), the three talents (sc), NaYin and
// the element weights of the four pillars (喜用神天干, 喜用神地支).
//
// Element weights. One rule gives every 数值:
//
// 1. The month branch decides the season and the element that rules it:
//    寅 卯 木 (spring), 巳 午 火 (summer), 申 酉 金 (autumn), 亥 子 水
//    (winter), and the four closing months 辰 未 戌 丑 土.
// 2. Against the ruling element every element is in one state, with a weight:
//      旺 the ruling element itself           1.5
//      相 the element it produces            1.2
//      休 the element that produces it       1.0
//      囚 the element that controls it       0.8
//      死 the element it controls            0.6
//    (so in a 寅 month: 木 1.5, 火 1.2, 水 1.0, 金 0.8, 土 0.6).
// 3. A stem counts as one character: its 数值 is the weight of its element.
// 4. A branch counts as one character too, shared among the stems hidden in
//    it by their place: 本气 0.6, 中气 0.3, 余气 0.1 in a branch with three;
//    本气 0.7, 中气 0.3 with two; 1 for a branch with one. A hidden stem's
//    数值 is its share times the weight of its own element.
//    Hidden stems by place (本气, 中气, 余气; the order of their strength, as
//    the days each rules in the month order them):
//      子 癸      丑 己癸辛   寅 甲丙戊   卯 乙
//      辰 戊乙癸  巳 丙庚戊   午 丁己     未 己丁乙
//      申 庚壬戊  酉 辛       戌 戊辛丁   亥 壬甲
//
// Example: 丑 in a 子 month (水 rules): 己 土 囚 0.6 × 0.8 = 0.48, 癸 水 旺
// 0.3 × 1.5 = 0.45, 辛 金 休 0.1 × 1.0 = 0.1.
//
// Weights and shares are held in tenths so that every 数值 is an exact number
// of hundredths, written in its shortest decimal form.
#include "inputs.h"
#include "num_sancai.h"
#include "tablefile.h"

#include "core/numerology/chartable.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

const QString kStems = u"甲乙丙丁戊己庚辛壬癸"_s;
const QString kBranches = u"子丑寅卯辰巳午未申酉戌亥"_s;

// Element indexes as ElementNames(): 金 0, 木 1, 水 2, 火 3, 土 4.
constexpr std::array<int, 5> kProduces{2, 3, 1, 4, 0};
constexpr std::array<int, 5> kControls{1, 4, 3, 0, 2};
constexpr std::array<int, 10> kStemElement{1, 1, 3, 3, 4, 4, 0, 0, 2, 2};
// The ruling element of each month branch 子 … 亥.
constexpr std::array<int, 12> kSeason{2, 4, 1, 1, 4, 3, 3, 4, 0, 0, 4, 2};

// Weights of 旺 相 休 囚 死, in tenths.
constexpr std::array<int, 5> kStateWeight{15, 12, 10, 8, 6};
const QStringList kHiddenStems{u"癸"_s,   u"己癸辛"_s, u"甲丙戊"_s, u"乙"_s, u"戊乙癸"_s, u"丙庚戊"_s,
                               u"丁己"_s, u"己丁乙"_s, u"庚壬戊"_s, u"辛"_s, u"戊辛丁"_s, u"壬甲"_s};

int stateWeight(int element, int ruling)
{
    if (element == ruling)
        return kStateWeight[0];
    if (kProduces[ruling] == element)
        return kStateWeight[1];
    if (kProduces[element] == ruling)
        return kStateWeight[2];
    if (kControls[element] == ruling)
        return kStateWeight[3];
    return kStateWeight[4];
}

// The share of each place, in tenths, for a branch with n hidden stems.
int placeShare(int n, int place)
{
    static constexpr std::array<std::array<int, 3>, 3> shares{{{10, 0, 0}, {7, 3, 0}, {6, 3, 1}}};
    return shares[n - 1][place];
}

QString hundredths(int value)
{
    QString text = QString::number(value / 100);
    if (const int rest = value % 100) {
        text += u'.' + QString::number(rest).rightJustified(2, u'0');
        if (text.endsWith(u'0'))
            text.chop(1);
    }
    return text;
}

const QStringList &n81Levels()
{
    static const QStringList levels{u"大吉"_s, u"吉"_s, u"半吉"_s, u"凶"_s, u"大凶"_s};
    return levels;
}

// Problems found by the checks, reported together.
class Problems {
public:
    void add(const QString &table, const QString &what) { m_lines << table + u": "_s + what; }
    void throwIfAny() const
    {
        if (m_lines.isEmpty())
            return;
        constexpr int kShown = 12;
        QStringList shown = m_lines.mid(0, kShown);
        if (m_lines.size() > kShown)
            shown << u"…… 另有 %1 处问题"_s.arg(m_lines.size() - kShown);
        throw InputError(shown.join(u'\n'));
    }

private:
    QStringList m_lines;
};

void checkKeys(const QString &table, const QList<QStringList> &rows)
{
    CheckUniqueKeys(*FindTableSpec(table), rows, QStringList(rows.size(), table));
}

bool isOneOf(const QString &field, const QString &characters)
{
    return field.size() == 1 && characters.contains(field[0]);
}

void validateN81(const QList<QStringList> &rows, Problems &problems)
{
    const QString t = u"N81"_s;
    QSet<int> seen;
    for (const QStringList &r : rows) {
        bool ok = false;
        const int n = r.value(0).toInt(&ok, 10);
        if (!ok || n < 1 || n > 81 || QString::number(n) != r.value(0)) {
            problems.add(t, u"num “%1” 不是 1 到 81 之间的数"_s.arg(r.value(0)));
            continue;
        }
        seen.insert(n);
        if (!n81Levels().contains(r.value(2)))
            problems.add(t, u"%1 的吉凶 “%2” 不是 大吉、吉、半吉、凶、大凶 之一"_s.arg(n).arg(r.value(2)));
        if (r.value(1).isEmpty() || r.value(3).isEmpty() || r.value(4).isEmpty())
            problems.add(t, u"%1 缺少名目、提示或解说"_s.arg(n));
    }
    QStringList missing;
    for (int n = 1; n <= 81; ++n)
        if (!seen.contains(n))
            missing << QString::number(n);
    if (!missing.isEmpty())
        problems.add(t, u"缺少数 %1"_s.arg(missing.join(u'、')));
}

void validateSc(const QList<QStringList> &rows, Problems &problems)
{
    const QString t = u"sc"_s;
    static const QStringList verdicts{u"大吉"_s, u"吉"_s, u"半吉"_s, u"平"_s, u"凶"_s, u"大凶"_s};
    QSet<QString> seen;
    for (const QStringList &r : rows) {
        const QString &key = r.value(0);
        if (key.size() != 3 || ElementIndex(key.mid(0, 1)) < 0 || ElementIndex(key.mid(1, 1)) < 0 ||
            ElementIndex(key.mid(2, 1)) < 0) {
            problems.add(t, u"title “%1” 不是三个五行字"_s.arg(key));
            continue;
        }
        seen.insert(key);
        if (r.value(2) != u"吉" && r.value(2) != u"平" && r.value(2) != u"凶")
            problems.add(t, u"%1 的 jx “%2” 不是 吉、平、凶 之一"_s.arg(key, r.value(2)));
        for (int i : {5, 7, 9})
            if (!verdicts.contains(r.value(i)))
                problems.add(t, u"%1 的 jx%2 “%3” 不是 大吉、吉、半吉、平、凶、大凶 之一"_s.arg(key).arg(i / 2 - 1).arg(
                                    r.value(i)));
        if (std::ranges::any_of(std::array{1, 3, 4, 6, 8, 10}, [&](int i) { return r.value(i).isEmpty(); }))
            problems.add(t, u"%1 缺少说明文字"_s.arg(key));
    }
    QStringList missing;
    for (const QString &a : ElementNames())
        for (const QString &b : ElementNames())
            for (const QString &c : ElementNames())
                if (!seen.contains(a + b + c))
                    missing << a + b + c;
    if (!missing.isEmpty())
        problems.add(t, u"缺少配置 %1"_s.arg(missing.join(u'、')));
}

void validateNayin(const QList<QStringList> &rows, Problems &problems)
{
    const QString t = u"纳音"_s;
    QHash<QString, QString> nayin;
    for (const QStringList &r : rows) {
        const QString &key = r.value(0);
        const int stem = key.size() == 2 ? static_cast<int>(kStems.indexOf(key[0])) : -1;
        const int branch = key.size() == 2 ? static_cast<int>(kBranches.indexOf(key[1])) : -1;
        if (stem < 0 || branch < 0 || stem % 2 != branch % 2) {
            problems.add(t, u"“%1” 不是六十甲子中的干支"_s.arg(key));
            continue;
        }
        if (r.value(1).isEmpty())
            problems.add(t, u"%1 缺少纳音"_s.arg(key));
        nayin.insert(key, r.value(1));
    }
    if (rows.size() != 60)
        problems.add(t, u"应有 60 行，实有 %1 行"_s.arg(rows.size()));
    QStringList missing;
    for (int i = 0; i < 60; ++i) {
        const QString key = kStems.mid(i % 10, 1) + kBranches.mid(i % 12, 1);
        if (!nayin.contains(key))
            missing << key;
        // The sixty are paired, a yang pillar with the yin one after it, and a
        // pair shares its NaYin.
        const QString partner = kStems.mid((i + 1) % 10, 1) + kBranches.mid((i + 1) % 12, 1);
        if (i % 2 == 0 && nayin.contains(key) && nayin.contains(partner) && nayin[key] != nayin[partner])
            problems.add(t, u"%1 与 %2 的纳音应当相同"_s.arg(key, partner));
    }
    if (!missing.isEmpty())
        problems.add(t, u"缺少 %1"_s.arg(missing.join(u'、')));
}

bool isWeight(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) && v >= 0;
}

void validateWeights(const TableRows &tables, Problems &problems)
{
    const QString ts = u"喜用神天干"_s;
    QSet<QString> stemMonths;
    for (const QStringList &r : tables.value(ts)) {
        if (!isOneOf(r.value(0), kStems) || !isOneOf(r.value(1), kBranches) || !isWeight(r.value(2)))
            problems.add(ts, u"行 “%1” 应为天干、月支和一个非负数值"_s.arg(r.join(u' ')));
        else
            stemMonths.insert(r.value(0) + r.value(1));
    }
    const QString tb = u"喜用神地支"_s;
    QSet<QString> branchMonths;
    for (const QStringList &r : tables.value(tb)) {
        if (!isOneOf(r.value(0), kBranches) || !isOneOf(r.value(1), kStems) || !isOneOf(r.value(2), kBranches) ||
            !isWeight(r.value(3)))
            problems.add(tb, u"行 “%1” 应为地支、所藏天干、月支和一个非负数值"_s.arg(r.join(u' ')));
        else
            branchMonths.insert(r.value(0) + r.value(2));
    }
    QStringList missingStems, missingBranches;
    for (const QChar month : kBranches) {
        for (const QChar s : kStems)
            if (!stemMonths.contains(QString(s) + month))
                missingStems << u"%1（%2月）"_s.arg(s).arg(month);
        for (const QChar b : kBranches)
            if (!branchMonths.contains(QString(b) + month))
                missingBranches << u"%1（%2月）"_s.arg(b).arg(month);
    }
    if (!missingStems.isEmpty())
        problems.add(ts, u"缺少 %1"_s.arg(missingStems.join(u'、')));
    if (!missingBranches.isEmpty())
        problems.add(tb, u"缺少 %1"_s.arg(missingBranches.join(u'、')));
}

} // namespace

void AddWeightTables(const Inputs &, TableRows &tables)
{
    // sc is written here from its rule rather than kept as a file, so that its
    // 125 verdicts and texts cannot drift apart.
    for (const QString &name : {u"sc"_s, u"喜用神天干"_s, u"喜用神地支"_s}) {
        if (tables.contains(name))
            throw InputError(u"%1: 此表由 makedata 按规则生成，data/tables 中不应有 %1.tsv"_s.arg(name));
    }
    tables[u"sc"_s] = ThreeTalentRows();

    QList<QStringList> &stems = tables[u"喜用神天干"_s];
    QList<QStringList> &branches = tables[u"喜用神地支"_s];
    for (int month = 0; month < 12; ++month) {
        const int ruling = kSeason[month];
        const QString monthName = kBranches.mid(month, 1);
        for (int s = 0; s < 10; ++s)
            stems.append({kStems.mid(s, 1), monthName, hundredths(stateWeight(kStemElement[s], ruling) * 10)});
        for (int b = 0; b < 12; ++b) {
            const QString &hidden = kHiddenStems[b];
            for (int place = 0; place < hidden.size(); ++place) {
                const int s = static_cast<int>(kStems.indexOf(hidden[place]));
                const int value =
                    placeShare(static_cast<int>(hidden.size()), place) * stateWeight(kStemElement[s], ruling);
                branches.append({kBranches.mid(b, 1), hidden.mid(place, 1), monthName, hundredths(value)});
            }
        }
    }
}

void ValidateNumberTables(const TableRows &tables)
{
    for (const QString &name : {u"N81"_s, u"sc"_s, u"纳音"_s, u"喜用神天干"_s, u"喜用神地支"_s})
        checkKeys(name, tables.value(name));
    Problems problems;
    validateN81(tables.value(u"N81"_s), problems);
    validateSc(tables.value(u"sc"_s), problems);
    validateNayin(tables.value(u"纳音"_s), problems);
    validateWeights(tables, problems);
    problems.throwIfAny();
}

} // namespace qelvora::makedata
