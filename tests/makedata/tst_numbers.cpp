// The number tables of the data build: N81, sc, 纳音 and the element weights.
#include "fixture.h"

#include "inputs.h"
#include "tablefile.h"

#include "core/numerology/chartable.h"
#include "core/numerology/fivegrids.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

using Mutation = std::function<void(TableRows &)>;
// Builds the number tables the way makedata does and holds them against facts written out by hand.
// numberTables() loads N81 and 纳音 from files, then AddWeightTables adds sc and the two 喜用神 tables;
// tests look rows up by key through findRow. The tables are rebuilt on each call, so checksFail
// can spoil its copy without touching the next test. Qt Test columns carry values from the _data
// slots to their tests, which is why the function type Mutation is registered as a metatype. The
// last test reads the built database instead, and is skipped when that file does not exist.
Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(qelvora::Sex)

namespace {

// The tables as makedata builds them: the files of data/tables and the
// generated ones.
TableRows numberTables();

// Rebuilds the full set and hands back one table. A name that is not in the set gives an empty
// list rather than an error, and a loop over that list would check nothing.
QList<QStringList> numberTable(const QString &name)
{
    return numberTables().value(name);
}

TableRows numberTables()
{
    const QDir dir(qEnvironmentVariable("QELVORA_SOURCE_DIR") + u"/data/tables"_s);
    TableRows t;
    for (const QString &name : {u"N81"_s, u"纳音"_s})
        t[name] = LoadTableFile(dir.filePath(name + u".tsv"_s), *FindTableSpec(name)).rows;
    // Must find no sc entry in t; generatedTablesHaveNoFile shows that it throws InputError when
    // one is already there.
    AddWeightTables({}, t);
    return t;
}

// Compares key with the leading columns of each row and returns a copy of the first match, so keys
// of one, two or three columns all work: {丑, 癸, 子} finds the 喜用神地支 row for 癸 inside 丑 in month 子.
// A row shorter than the key cannot match, and an empty key matches the first row.
std::optional<QStringList> findRow(const QList<QStringList> &rows, const QStringList &key)
{
    for (const QStringList &r : rows)
        if (r.mid(0, key.size()) == key)
            return r;
    return std::nullopt;
}

// Feeds the scorer by column position. In N81 column 0 is the number and 2 the level; in sc column
// 0 is the element triple, 2 the overall verdict jx, and 5, 7 and 9 the partial verdicts. The
// tests below use the same positions, so a new column order has to be followed there too.
ScoreTables scoreTables(const TableRows &t)
{
    ScoreTables s;
    for (const QStringList &r : t[u"N81"_s])
        s.setLevel(r[0].toInt(), r[2]);
    for (const QStringList &r : t[u"sc"_s])
        s.setTalentRow(r[0], r[2], r[5], r[7], r[9]);
    return s;
}

// What grid `other` does to grid `self`, as naming lore words it, written
// from the two cycles rather than from the code under test.
QString relation(QChar other, QChar self)
{
    static const QString produces = u"木火土金水"_s; // each produces the next
    static const QString controls = u"木土水火金"_s; // each controls the next
    // The modulo closes the cycle: 水 at index 4 of produces leads to (4 + 1) % 5 = 0, which is 木.
    // A character outside the cycle has index -1 and also leads to 木, so callers must pass one of
    // the five elements.
    const auto next = [](const QString &cycle, QChar c) { return cycle[(cycle.indexOf(c) + 1) % 5]; };
    if (other == self)
        return u"比和"_s;
    if (next(produces, other) == self)
        return u"生入"_s;
    if (next(produces, self) == other)
        return u"生出"_s;
    if (next(controls, self) == other)
        return u"克出"_s;
    // What is left is the one element that controls self. For other 金 and self 木, produces gives 水
    // after 金 and 火 after 木, controls gives 土 after 木; none of these matches, so the result is 克入.
    return u"克入"_s;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot ending in _data to
// fill the rows for the slot it is named after, so such a pair must be renamed together.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void tablesAreCompleteAndPassTheChecks();
    void knownLevels_data();
    void knownLevels();
    void nayin_data();
    void nayin();
    void talentVerdictsFollowTheElements();
    void knownTalentRows_data();
    void knownTalentRows();
    void talentScoresKeepTheOrderOfTheVerdicts();
    void bestGridsReachTheHighScore_data();
    void bestGridsReachTheHighScore();
    void textsAreSafeInTheReport();
    void weights_data();
    void weights();
    void checksFail_data();
    void checksFail();
    void generatedTablesHaveNoFile();
    void builtFileHoldsTheTables();
};

void TestNumbers::tablesAreCompleteAndPassTheChecks()
{
    const TableRows t = numberTables();
    QCOMPARE(t[u"N81"_s].size(), 81);
    QCOMPARE(t[u"sc"_s].size(), 125);
    QCOMPARE(t[u"纳音"_s].size(), 60);
    QCOMPARE(t[u"喜用神天干"_s].size(), 10 * 12);
    // 28 hidden stems in the twelve branches, for each month.
    QCOMPARE(t[u"喜用神地支"_s].size(), 28 * 12);
    // Throws InputError when a rule is broken, so returning at all is the pass. It also gives
    // checksFail its baseline: the unchanged tables are accepted, so an error there stems from the
    // mutation.
    ValidateNumberTables(t);
}

void TestNumbers::knownLevels_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("level");
    QTest::addRow("1 太极") << 1 << u"太极之数"_s << u"大吉"_s;
    QTest::addRow("2 两仪") << 2 << u"两仪之数"_s << u"凶"_s;
    QTest::addRow("4 四象") << 4 << u"四象之数"_s << u"大凶"_s;
    QTest::addRow("9 大成") << 9 << u"大成之数"_s << u"大凶"_s;
    QTest::addRow("11 旱苗逢雨") << 11 << u"旱苗逢雨"_s << u"大吉"_s;
    QTest::addRow("18 铁镜重磨") << 18 << u"铁镜重磨"_s << u"吉"_s;
    QTest::addRow("24 掘藏得金") << 24 << u"掘藏得金"_s << u"大吉"_s;
    QTest::addRow("27 增长") << 27 << u"增长之数"_s << u"半吉"_s;
    QTest::addRow("34 破家") << 34 << u"破家之数"_s << u"大凶"_s;
    QTest::addRow("52 达眼") << 52 << u"达眼之数"_s << u"大吉"_s;
    QTest::addRow("58 晚行遇月") << 58 << u"晚行遇月"_s << u"半吉"_s;
    QTest::addRow("81 万物回春") << 81 << u"万物回春"_s << u"大吉"_s;
}

void TestNumbers::knownLevels()
{
    QFETCH(int, number);
    QFETCH(QString, title);
    QFETCH(QString, level);
    const auto row = findRow(numberTable(u"N81"_s), {QString::number(number)});
    QVERIFY(row);
    QCOMPARE(row->at(1), title);
    QCOMPARE(row->at(2), level);
}

void TestNumbers::nayin_data()
{
    QTest::addColumn<QString>("pillar");
    QTest::addColumn<QString>("nayin");
    QTest::addRow("first of the cycle") << u"甲子"_s << u"海中金"_s;
    QTest::addRow("its partner") << u"乙丑"_s << u"海中金"_s;
    QTest::addRow("year 2012") << u"壬辰"_s << u"长流水"_s;
    QTest::addRow("month 癸丑") << u"癸丑"_s << u"桑柘木"_s;
    QTest::addRow("day 甲戌") << u"甲戌"_s << u"山头火"_s;
    QTest::addRow("hour 戊辰") << u"戊辰"_s << u"大林木"_s;
    QTest::addRow("middle of the cycle") << u"丙午"_s << u"天河水"_s;
    QTest::addRow("last of the cycle") << u"癸亥"_s << u"大海水"_s;
}

void TestNumbers::nayin()
{
    QFETCH(QString, pillar);
    QFETCH(QString, nayin);
    const auto row = findRow(numberTable(u"纳音"_s), {pillar});
    QVERIFY(row);
    QCOMPARE(row->at(1), nayin);
}

// Recomputes the partial verdicts of each triple from relation(). For 水木金, the 金 of 地 controls the
// 木 of 人, 克入, so column 5 is 大凶; the 水 of 天 produces 木, 生入, so column 7 is 大吉; 水 against the 金 of
// 地 is 生出, so column 9 is 吉.
void TestNumbers::talentVerdictsFollowTheElements()
{
    // From the self's side: the other grid producing it is best, controlling
    // it worst. Between 天格 and 地格 only 生/比和 against 克 counts.
    const QHash<QString, QString> personal{{u"生入"_s, u"大吉"_s},
                                           {u"比和"_s, u"吉"_s},
                                           {u"生出"_s, u"半吉"_s},
                                           {u"克出"_s, u"凶"_s},
                                           {u"克入"_s, u"大凶"_s}};
    // Both directions of 生 map to 吉 and both of 克 to 凶, so swapping the grids in the column 9
    // check would change no result. For columns 5 and 7 the order of the arguments matters.
    const QHash<QString, QString> between{
        {u"生入"_s, u"吉"_s}, {u"比和"_s, u"吉"_s}, {u"生出"_s, u"吉"_s}, {u"克出"_s, u"凶"_s}, {u"克入"_s, u"凶"_s}};
    const QList<QStringList> sc = numberTable(u"sc"_s);
    for (const QStringList &r : sc) {
        const QChar tian = r[0][0], ren = r[0][1], di = r[0][2];
        QCOMPARE(r[5], personal[relation(di, ren)]);   // 基础运
        QCOMPARE(r[7], personal[relation(tian, ren)]); // 成功运
        QCOMPARE(r[9], between[relation(tian, di)]);   // 人际关系
        // Each text names the elements of its pair.
        QVERIFY2(r[4].contains(u"人格"_s + ren) || r[4].contains(u"同属"_s + ren), qPrintable(r[4]));
        QVERIFY2(r[6].contains(u"天格"_s + tian) || r[6].contains(u"同属"_s + tian), qPrintable(r[6]));
        QVERIFY2(r[10].startsWith(u"人格属"_s + ren), qPrintable(r[10]));
    }
}

void TestNumbers::knownTalentRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("jx");
    QTest::addRow("木火土, each producing the next") << u"木火土"_s << u"吉"_s;
    QTest::addRow("水木火, support from above and below") << u"水木火"_s << u"吉"_s;
    QTest::addRow("土土土, earth on earth") << u"土土土"_s << u"吉"_s;
    QTest::addRow("金金金, too hard") << u"金金金"_s << u"平"_s;
    QTest::addRow("水金水, the self feeding both sides") << u"水金水"_s << u"平"_s;
    QTest::addRow("金木水, held down from above, fed from below") << u"金木水"_s << u"平"_s;
    QTest::addRow("水木金, fed from above, controlled from below") << u"水木金"_s << u"凶"_s;
    QTest::addRow("水火金, controlled and controlling") << u"水火金"_s << u"凶"_s;
}

void TestNumbers::knownTalentRows()
{
    QFETCH(QString, key);
    QFETCH(QString, jx);
    const auto row = findRow(numberTable(u"sc"_s), {key});
    QVERIFY(row);
    QCOMPARE(row->at(2), jx);
}

void TestNumbers::talentScoresKeepTheOrderOfTheVerdicts()
{
    // The score reads jx1..jx3 by substring; the words must never lift a row
    // past one with a better overall verdict.
    QMap<QString, int> lowest, highest;
    const QList<QStringList> sc = numberTable(u"sc"_s);
    for (const QStringList &r : sc) {
        const int score = TalentScore(r[2], r[5], r[7], r[9]);
        // The first score of a verdict has to seed lowest directly, because a missing entry would
        // read as 0 and std::min could keep that 0. highest may start from the 0 of value() as
        // long as scores are not negative.
        lowest[r[2]] = lowest.contains(r[2]) ? std::min(lowest[r[2]], score) : score;
        highest[r[2]] = std::max(highest.value(r[2]), score);
    }
    QVERIFY2(lowest[u"吉"_s] > highest[u"平"_s],
             qPrintable(u"吉 %1, 平 %2"_s.arg(lowest[u"吉"_s]).arg(highest[u"平"_s])));
    QVERIFY2(lowest[u"平"_s] > highest[u"凶"_s],
             qPrintable(u"平 %1, 凶 %2"_s.arg(lowest[u"平"_s]).arg(highest[u"凶"_s])));
}

void TestNumbers::bestGridsReachTheHighScore_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addRow("boy") << Sex::Boy;
    QTest::addRow("girl") << Sex::Girl;
}

void TestNumbers::bestGridsReachTheHighScore()
{
    // Every name whose four scored grids are 大吉 and whose three talents are
    // 吉 reaches the high-score threshold of 95, and such names exist for
    // single and double surnames and given names with real stroke counts.
    QFETCH(Sex, sex);
    const TableRows t = numberTables();
    const ScoreTables scores = scoreTables(t);
    const auto level = [&](int n) { return findRow(t[u"N81"_s], {QString::number(CycleNumber(n))})->at(2); };
    int found = 0;
    // s2 is the absent mark or one of two sample counts. g2 goes from kAbsent to kAbsent + 2 and
    // then by one up to 25, so the wider first step passes over the value next to the mark.
    for (int s1 = 1; s1 <= 25; ++s1)
        for (int s2 : {kAbsent, 8, 12})
            for (int g1 = 1; g1 <= 25; ++g1)
                for (int g2 = kAbsent; g2 <= 25; g2 += g2 == kAbsent ? 2 : 1) {
                    const Grids g = ComputeGrids(s1, s2, g1, g2);
                    const QString key = ElementNames()[NumberElementIndex(g.tian)] +
                                        ElementNames()[NumberElementIndex(g.ren)] +
                                        ElementNames()[NumberElementIndex(g.di)];
                    // tian has no level check because it counts here only through the triple in
                    // key. The lookup of that triple is dereferenced unchecked and needs the full
                    // set of 125 rows.
                    if (level(g.ren) != u"大吉" || level(g.di) != u"大吉" || level(g.wai) != u"大吉" ||
                        level(g.zong) != u"大吉" || findRow(t[u"sc"_s], {key})->at(2) != u"吉")
                        continue;
                    if (sex == Sex::Girl && (IsFemaleLonely(g.ren) || IsFemaleLonely(g.di) || IsFemaleLonely(g.wai) ||
                                             IsFemaleLonely(g.zong)))
                        continue;
                    // Counts stroke combinations, not distinct grids. The check after the loops
                    // needs it: if the filters let nothing through, no score would be tested and
                    // the slot would pass without showing anything.
                    ++found;
                    QVERIFY2(
                        scores.score(g, sex) >= 95,
                        qPrintable(
                            u"%1-%2-%3-%4-%5 %6"_s.arg(g.tian).arg(g.ren).arg(g.di).arg(g.wai).arg(g.zong).arg(key)));
                }
    QVERIFY(found > 100);
}

void TestNumbers::textsAreSafeInTheReport()
{
    // The report fills its template by replacing Latin placeholder words one
    // after another, and shows the page as HTML: a Latin letter or markup in a
    // text could be replaced or break the page.
    static const QRegularExpression unsafe(u"[A-Za-z<>&]"_s);
    const TableRows t = numberTables();
    // Digits are left out of the pattern, as column 0 of N81 holds the numbers and is scanned like
    // the other fields.
    for (const QString &table : {u"N81"_s, u"sc"_s})
        for (const QStringList &r : t[table])
            for (const QString &field : r)
                QVERIFY2(!field.contains(unsafe), qPrintable(table + u": "_s + field));
}

void TestNumbers::weights_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<QString>("value");
    const QString stems = u"喜用神天干"_s, branches = u"喜用神地支"_s;
    // A stem's weight follows from how its element stands to the one ruling the month. In 寅 木
    // rules: 木 itself gets 1.5, 火 that it produces 1.2, 水 that produces it 1, 金 that controls it
    // 0.8, and 土 that it controls 0.6.
    QTest::addRow("甲 in 寅: 木 rules, 旺") << stems << QStringList{u"甲"_s, u"寅"_s} << u"1.5"_s;
    QTest::addRow("丙 in 寅: 火 produced, 相") << stems << QStringList{u"丙"_s, u"寅"_s} << u"1.2"_s;
    // Values are compared as text, so the table must say 1 and not 1.0.
    QTest::addRow("壬 in 寅: 水 produces, 休") << stems << QStringList{u"壬"_s, u"寅"_s} << u"1"_s;
    QTest::addRow("庚 in 寅: 金 controls, 囚") << stems << QStringList{u"庚"_s, u"寅"_s} << u"0.8"_s;
    QTest::addRow("己 in 寅: 土 controlled, 死") << stems << QStringList{u"己"_s, u"寅"_s} << u"0.6"_s;
    QTest::addRow("乙 in 申: 木 under autumn 金, 死") << stems << QStringList{u"乙"_s, u"申"_s} << u"0.6"_s;
    QTest::addRow("戊 in 未: 土 rules the closing month") << stems << QStringList{u"戊"_s, u"未"_s} << u"1.5"_s;
    // The branch rows fit the stem's factor times its share of the branch. A single stem has it
    // whole: 癸 is 水 controlling 火, 0.8 × 1 = 0.8. For two stems the shares are 0.7 and 0.3: 1.5 ×
    // 0.7 = 1.05 for 丁, 1.2 × 0.3 = 0.36 for 己.
    QTest::addRow("子 in 午: its one stem 癸, 囚") << branches << QStringList{u"子"_s, u"癸"_s, u"午"_s} << u"0.8"_s;
    QTest::addRow("午 in 午: 丁 本气 of two") << branches << QStringList{u"午"_s, u"丁"_s, u"午"_s} << u"1.05"_s;
    QTest::addRow("午 in 午: 己 中气 of two") << branches << QStringList{u"午"_s, u"己"_s, u"午"_s} << u"0.36"_s;
    // With three hidden stems the shares that fit are 0.6, 0.3 and 0.1: 己 gives 0.8 × 0.6 = 0.48,
    // 癸 1.5 × 0.3 = 0.45 and 辛 1 × 0.1 = 0.1.
    QTest::addRow("丑 in 子: 己 本气, 囚") << branches << QStringList{u"丑"_s, u"己"_s, u"子"_s} << u"0.48"_s;
    QTest::addRow("丑 in 子: 癸 中气, 旺") << branches << QStringList{u"丑"_s, u"癸"_s, u"子"_s} << u"0.45"_s;
    QTest::addRow("丑 in 子: 辛 余气, 休") << branches << QStringList{u"丑"_s, u"辛"_s, u"子"_s} << u"0.1"_s;
    QTest::addRow("寅 in 酉: 戊 余气, 休") << branches << QStringList{u"寅"_s, u"戊"_s, u"酉"_s} << u"0.1"_s;
    QTest::addRow("亥 in 卯: 甲 中气, 旺") << branches << QStringList{u"亥"_s, u"甲"_s, u"卯"_s} << u"0.45"_s;
}

void TestNumbers::weights()
{
    QFETCH(QString, table);
    QFETCH(QStringList, key);
    QFETCH(QString, value);
    const QList<QStringList> rows = numberTable(table);
    // 生月 is the last key column of both tables.
    const auto match = [&](const QStringList &r) { return r.mid(0, key.size()) == key; };
    // Shows that the key is unique as well as present; findRow alone would return the first of two
    // equal keys and hide the second.
    QCOMPARE(std::count_if(rows.cbegin(), rows.cend(), match), 1);
    QCOMPARE(findRow(rows, key)->last(), value);
}

void TestNumbers::checksFail_data()
{
    QTest::addColumn<Mutation>("mutation");
    QTest::addColumn<QString>("message");
    // Returns a reference into the table, so assigning to a cell changes the tables under test;
    // without the explicit return type a copy would be changed. A key that is not there raises
    // logic_error, which the InputError handler in checksFail does not catch, so a stale key
    // cannot look like a passing check.
    const auto rowOf = [](TableRows &t, const QString &table, const QString &key) -> QStringList & {
        for (QStringList &r : t[table])
            if (r[0] == key)
                return r;
        throw std::logic_error("no such row");
    };
    QTest::addRow("N81 without 81") << Mutation([](TableRows &t) { t[u"N81"_s].removeLast(); }) << u"缺少数 81"_s;
    // rowOf is captured by value because the mutation runs after this function has returned.
    // Renaming 81 also leaves 81 missing, yet the error expected is the one for a number out of
    // range.
    QTest::addRow("N81 with 82") << Mutation([=](TableRows &t) { rowOf(t, u"N81"_s, u"81"_s)[0] = u"82"_s; })
                                 << u"“82” 不是 1 到 81"_s;
    QTest::addRow("N81 with a level of its own")
        << Mutation([=](TableRows &t) { rowOf(t, u"N81"_s, u"5"_s)[2] = u"中吉"_s; }) << u"5 的吉凶 “中吉”"_s;
    QTest::addRow("N81 with an empty text")
        << Mutation([=](TableRows &t) { rowOf(t, u"N81"_s, u"7"_s)[4].clear(); }) << u"7 缺少"_s;
    QTest::addRow("N81 number twice") << Mutation([](TableRows &t) { t[u"N81"_s].append(t[u"N81"_s].first()); })
                                      << u"N81 的键 “1” 重复"_s;
    QTest::addRow("sc without a key") << Mutation([](TableRows &t) {
        t[u"sc"_s].removeIf([](const QStringList &r) { return r[0] == u"水木火"; });
    }) << u"缺少配置 水木火"_s;
    QTest::addRow("sc with a fortune level as jx")
        << Mutation([=](TableRows &t) { rowOf(t, u"sc"_s, u"木火土"_s)[2] = u"大吉"_s; }) << u"木火土 的 jx “大吉”"_s;
    QTest::addRow("sc with an unknown jx2")
        << Mutation([=](TableRows &t) { rowOf(t, u"sc"_s, u"木火土"_s)[7] = u"吉利"_s; }) << u"木火土 的 jx2 “吉利”"_s;
    QTest::addRow("sc with a key that is no triple")
        << Mutation([=](TableRows &t) { rowOf(t, u"sc"_s, u"土土土"_s)[0] = u"土土"_s; }) << u"“土土” 不是三个五行字"_s;
    QTest::addRow("纳音 with 59") << Mutation([](TableRows &t) { t[u"纳音"_s].removeLast(); }) << u"应有 60 行"_s;
    // Stem and branch step together through the sixty, so 甲, the first stem, meets odd branches
    // such as 子 and 寅 but not 丑, the second.
    QTest::addRow("纳音 with a pillar that does not exist")
        << Mutation([=](TableRows &t) { rowOf(t, u"纳音"_s, u"乙丑"_s)[0] = u"甲丑"_s; }) << u"“甲丑” 不是六十甲子"_s;
    QTest::addRow("纳音 pair disagreeing")
        << Mutation([=](TableRows &t) { rowOf(t, u"纳音"_s, u"乙丑"_s)[1] = u"炉中火"_s; }) << u"甲子 与 乙丑"_s;
    QTest::addRow("喜用神天干 without a stem in a month")
        << Mutation([](TableRows &t) { t[u"喜用神天干"_s].removeFirst(); }) << u"缺少 甲（子月）"_s;
    QTest::addRow("喜用神地支 without a branch in a month") << Mutation([](TableRows &t) {
        t[u"喜用神地支"_s].removeIf([](const QStringList &r) { return r[0] == u"卯" && r[2] == u"寅"; });
    }) << u"缺少 卯（寅月）"_s;
    QTest::addRow("喜用神地支 with a weight that is no number")
        << Mutation([](TableRows &t) { t[u"喜用神地支"_s][3][3] = u"多"_s; })
        << u"应为地支、所藏天干、月支和一个非负数值"_s;
}

void TestNumbers::checksFail()
{
    QFETCH(Mutation, mutation);
    QFETCH(QString, message);
    TableRows t = numberTables();
    mutation(t);
    try {
        ValidateNumberTables(t);
        QFAIL("the checks passed");
    } catch (const InputError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestNumbers::generatedTablesHaveNoFile()
{
    TableRows t;
    t[u"sc"_s] = {};
    // The sc entry has no rows, so the refusal rests on the name being present and not on its
    // contents.
    QVERIFY_THROWS_EXCEPTION(InputError, AddWeightTables({}, t));
}

void TestNumbers::builtFileHoldsTheTables()
{
    if (!QFile::exists(qEnvironmentVariable("QELVORA_DATA_FILE")))
        QSKIP("the data file has not been built");
    // Declared before store and so destroyed after it, which keeps the copy alive while the store
    // is in use.
    const test::RealDataCopy copy;
    const auto store = copy.open();
    const auto one = store->FindRow(View::N81, u"1"_s);
    QVERIFY(one);
    QCOMPARE(one->value(u"yy"_s), u"太极之数"_s);
    QCOMPARE(store->RunQuery(u"SELECT title FROM sc"_s).size(), 125);
    const auto nayin = store->RunQuery(u"SELECT nayin FROM 纳音 WHERE jiazi = ?"_s, {u"壬辰"_s});
    QCOMPARE(nayin.size(), 1);
    QCOMPARE(nayin[0].value(u"nayin"_s), u"长流水"_s);
    const auto weights =
        store->RunQuery(u"SELECT 支藏, 数值 FROM 喜用神地支 WHERE 地支 = ? AND 生月 = ?"_s, {u"丑"_s, u"子"_s});
    // 丑 holds the three stems 己, 癸 and 辛, hence three rows for one month.
    QCOMPARE(weights.size(), 3);
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
