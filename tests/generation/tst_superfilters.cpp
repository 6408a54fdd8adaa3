// The tests of the two filter steps on single rows, and the frame that copies
// the passing rows whole into the step grids.
#include "fixture.h"

#include "core/generation/resultrows.h"
#include "core/generation/superfilters.h"
#include "core/generation/textgrid.h"
#include "core/numerology/chartable.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

// A stored result row with only the cells a test reads filled in.
QString row(const QString &number, const QString &name, const QString &elements, const QString &simplified,
            const QString &kangxi, const QString &grids)
{
    // The cells are joined in the column order of the result grid, eight in all to match the
    // 8-column models further down. The third and last cells hold fixed text, so no expectation
    // here depends on them.
    return TextGridModel::joinCells({number, name, u"py"_s, elements, simplified, kangxi, grids, u"90"_s});
}

// The name cell stays 李明华 however many parts the elements have. A row such as 金-木 therefore passes
// as a one-character name because of its element cell, not because of the name beside it.
QString withElements(const QString &elements)
{
    return row(u"1"_s, u"李明华"_s, elements, {}, {}, {});
}

// Elements, strokes and grids stay empty, so a verdict on such a row has to come from the name
// cell and the shape.
QString withName(const QString &name)
{
    return row(u"1"_s, name, {}, {}, {}, {});
}

// The cell carries five numbers joined by hyphens in the order 天-人-地-外-总, as in 2-15-16-5-31. The
// row is otherwise blank apart from its number, its name and the two fixed cells.
QString withGrids(const QString &grids)
{
    return row(u"1"_s, u"李明华"_s, {}, {}, {}, grids);
}

// The first flag says that the surname has one character, which moves the first given character
// from index 2 to index 1. The second flag marks a one-character given name.
const NameShape kSingle{true, false};
const NameShape kDouble{false, false};
const NameShape kSingleOneChar{true, true};

} // namespace

// Test columns pass their values through Qt's metatype system, which is how addColumn and QFETCH
// handle these structs. The macro specialises a global template, so it stands outside the
// anonymous namespace and spells out qelvora::.
Q_DECLARE_METATYPE(qelvora::ElementConditions)
Q_DECLARE_METATYPE(qelvora::StrokeConditions)
Q_DECLARE_METATYPE(qelvora::CharacterConditions)
Q_DECLARE_METATYPE(qelvora::NameShape)

class TestSuperFilters : public QObject {
    Q_OBJECT
private slots:
    void elements_data();
    void elements();
    void strokes_data();
    void strokes();
    void characters_data();
    void characters();
    void fortune_data();
    void fortune();
    void stepGridsKeepRowsWholeWithTheirNumbers();
};

// Each row pairs a set of conditions and a surname shape with an element cell and the expected
// verdict. The letters A to E in the row names match the helpers a, b, cOf, d and e, each of which
// turns on a single condition and leaves the rest at their defaults.
void TestSuperFilters::elements_data()
{
    QTest::addColumn<ElementConditions>("conditions");
    QTest::addColumn<NameShape>("shape");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<bool>("passes");

    const auto a = [](const QString &allowed) {
        ElementConditions c;
        c.firstOn = true;
        c.first = allowed;
        return c;
    };
    const auto b = [](const QString &allowed) {
        ElementConditions c;
        c.secondOn = true;
        c.second = allowed;
        return c;
    };
    // Required elements may come from the surname or the given name, but each listed one must
    // occur. With 金水, the cell 金-木-水 passes and 金-木-木 fails for want of 水.
    const auto cOf = [](const QString &required) {
        ElementConditions c;
        c.requiredOn = true;
        c.required = required;
        return c;
    };
    // One forbidden element anywhere drops the row, the surname included: 火-木-水 fails against 火.
    const auto d = [](const QString &forbidden) {
        ElementConditions c;
        c.forbiddenOn = true;
        c.forbidden = forbidden;
        return c;
    };
    // Supplied elements are looked for among the given characters alone, and one match is enough.
    // With 木火 the cell 金-水-木 passes through its last part.
    const auto e = [](const QString &supplied) {
        ElementConditions c;
        c.suppliedOn = true;
        c.supplied = supplied;
        return c;
    };
    QTest::addRow("nothing checked keeps a row") << ElementConditions{} << kSingle << u"金-木-水"_s << true;
    QTest::addRow("nothing checked keeps an empty row") << ElementConditions{} << kSingle << QString() << true;
    QTest::addRow("A: first given character allowed") << a(u"木火"_s) << kSingle << u"金-木-水"_s << true;
    QTest::addRow("A: first given character not allowed") << a(u"木火"_s) << kSingle << u"金-水-木"_s << false;
    // A condition that is on with an empty list is not the same as one that is off. No element can
    // be in the empty set of allowed ones, so the row goes; compare the required list in C, which
    // holds when it is empty.
    QTest::addRow("A with no element checked keeps nothing") << a(QString()) << kSingle << u"金-木-水"_s << false;
    // This row and the next share one cell and one condition. Read as a double surname, the first
    // given part is index 2, 木, and passes; read as a single surname it is index 1, 金, and fails.
    QTest::addRow("A reads past a two-character surname") << a(u"木"_s) << kDouble << u"金-金-木-水"_s << true;
    QTest::addRow("A on a two-character surname read as one") << a(u"木"_s) << kSingle << u"金-金-木-水"_s << false;
    QTest::addRow("B: second given character not allowed") << b(u"火"_s) << kSingle << u"金-木-水"_s << false;
    QTest::addRow("B: second given character allowed") << b(u"火"_s) << kSingle << u"金-木-火"_s << true;
    // The shape used here does not flag a one-character name. The missing third part is what lets
    // the row through, so B must cope with a cell shorter than the shape suggests.
    QTest::addRow("B passes a one-character name") << b(u"火"_s) << kSingle << u"金-木"_s << true;
    QTest::addRow("B passes a one-character name after a two-character surname")
        << b(u"火"_s) << kDouble << u"金-土-木"_s << true;
    QTest::addRow("C: 金 and 水 between surname and name") << cOf(u"金水"_s) << kSingle << u"金-木-水"_s << true;
    QTest::addRow("C: only 金 is not enough") << cOf(u"金水"_s) << kSingle << u"金-木-木"_s << false;
    // Asking for nothing is met by any row, so an empty required list keeps the row although the
    // condition is on.
    QTest::addRow("C with no element checked holds") << cOf(QString()) << kSingle << u"金-木-木"_s << true;
    QTest::addRow("D: a 火 surname drops the row") << d(u"火"_s) << kSingle << u"火-木-水"_s << false;
    QTest::addRow("D: no forbidden element") << d(u"火土"_s) << kSingle << u"金-木-水"_s << true;
    QTest::addRow("E: the first given character supplies 火") << e(u"火"_s) << kSingle << u"金-火-水"_s << true;
    QTest::addRow("E: the second given character supplies 火") << e(u"火"_s) << kSingle << u"金-水-火"_s << true;
    QTest::addRow("E: a 火 surname supplies nothing") << e(u"火"_s) << kSingle << u"火-水-木"_s << false;
    QTest::addRow("E: a one-character name that supplies it") << e(u"火"_s) << kSingle << u"水-火"_s << true;
    QTest::addRow("E: a one-character name that does not") << e(u"火"_s) << kSingle << u"火-水"_s << false;
    // Both surname parts are 金 and neither given part is, so the row fails unless the surname is
    // wrongly counted as a supplier.
    QTest::addRow("E reads past a two-character surname") << e(u"金"_s) << kDouble << u"金-金-木-水"_s << false;
    QTest::addRow("E after a two-character surname") << e(u"水"_s) << kDouble << u"金-金-木-水"_s << true;
    QTest::addRow("E with either of two elements") << e(u"木火"_s) << kSingle << u"金-水-木"_s << true;
    QTest::addRow("E with no element checked keeps nothing") << e(QString()) << kSingle << u"金-木-水"_s << false;
    QTest::addRow("E keeps no empty row") << e(u"火"_s) << kSingle << QString() << false;
    // Three conditions are combined here: first given 木, required 水, forbidden 土. The cell 金-木-水
    // meets them all, while 土-木-水 meets the first two and falls on its surname, which shows that
    // the conditions are joined by and.
    ElementConditions all = a(u"木"_s);
    all.requiredOn = true;
    all.required = u"水"_s;
    all.forbiddenOn = true;
    all.forbidden = u"土"_s;
    QTest::addRow("every condition that is on must hold") << all << kSingle << u"金-木-水"_s << true;
    QTest::addRow("one failing condition drops the row") << all << kSingle << u"土-木-水"_s << false;
}

// The function runs once for each row of elements_data. The fetched cell is wrapped into a full
// result row first, because PassesElements takes the stored row text and not a bare cell.
void TestSuperFilters::elements()
{
    QFETCH(ElementConditions, conditions);
    QFETCH(NameShape, shape);
    QFETCH(QString, elements);
    QFETCH(bool, passes);
    QCOMPARE(PassesElements(conditions, shape, withElements(elements)), passes);
}

// The strokes column becomes the simplified cell of the row, while the Kangxi cell is fixed in
// strokes(). Both ends of a range count as inside it, which the rows at and just beyond the bounds
// pin down.
void TestSuperFilters::strokes_data()
{
    QTest::addColumn<StrokeConditions>("conditions");
    QTest::addColumn<NameShape>("shape");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<bool>("passes");

    // The braces fill the switch, the lower bound and the upper bound in that order. The two
    // helpers after this one do the same for the first and the second given character.
    const auto total = [](int low, int high) {
        StrokeConditions c;
        c.total = {true, low, high};
        return c;
    };
    const auto first = [](int low, int high) {
        StrokeConditions c;
        c.first = {true, low, high};
        return c;
    };
    const auto second = [](int low, int high) {
        StrokeConditions c;
        c.second = {true, low, high};
        return c;
    };
    // The sum is 7+1+2 = 10, exactly the lower bound. The next rows give 7+12+11 = 30, still
    // inside, then 31 and 9, one step outside on either side.
    QTest::addRow("total at the lower bound") << total(10, 30) << kSingle << u"7-1-2"_s << true;
    QTest::addRow("total at the upper bound") << total(10, 30) << kSingle << u"7-12-11"_s << true;
    QTest::addRow("total above the upper bound") << total(10, 30) << kSingle << u"7-12-12"_s << false;
    QTest::addRow("total below the lower bound") << total(10, 30) << kSingle << u"4-2-3"_s << false;
    // Here 8+9+3+5 = 25, and the range holds that single value, so leaving out a part or counting
    // one twice would fail the row.
    QTest::addRow("total counts both surname characters") << total(25, 25) << kDouble << u"8-9-3-5"_s << true;
    // No count can be at least 10 and at most 5 at once. The bounds are taken as given and not
    // swapped, for with 5 to 10 the 8 would pass.
    QTest::addRow("lower bound above the upper keeps nothing") << first(10, 5) << kSingle << u"7-8-2"_s << false;
    QTest::addRow("first character after a two-character surname") << first(3, 3) << kDouble << u"8-9-3-5"_s << true;
    QTest::addRow("a two-character surname read as one") << first(3, 3) << kSingle << u"8-9-3-5"_s << false;
    QTest::addRow("second character in range") << second(5, 5) << kDouble << u"8-9-3-5"_s << true;
    QTest::addRow("second character out of range") << second(6, 9) << kSingle << u"7-8-2"_s << false;
    // The cell has no second given part, and a missing part counted as 0 would lie outside 6 to 9.
    // The pass thus shows the condition being skipped, not met.
    QTest::addRow("second condition untested for one-character names")
        << second(6, 9) << kSingleOneChar << u"7-8"_s << true;
    // Here 7+8+0 = 15: the absent third part adds nothing to the total and does not make the row
    // fail.
    QTest::addRow("a missing part counts 0") << total(15, 15) << kSingle << u"7-8"_s << true;
    // The simplified cell of this row is empty, so the 14 can only be found in the Kangxi cell
    // 7-14-6 that strokes() supplies.
    StrokeConditions kangxi = first(14, 14);
    kangxi.kangxi = true;
    QTest::addRow("the Kangxi column when chosen") << kangxi << kSingle << QString() << true;
    QTest::addRow("nothing checked keeps the row") << StrokeConditions{} << kSingle << u"7-8-2"_s << true;
}

void TestSuperFilters::strokes()
{
    QFETCH(StrokeConditions, conditions);
    QFETCH(NameShape, shape);
    QFETCH(QString, strokes);
    QFETCH(bool, passes);
    // The Kangxi cell holds other counts than the simplified one.
    const QString r = row(u"1"_s, u"李明华"_s, {}, strokes, u"7-14-6"_s, {});
    QCOMPARE(PassesStrokes(conditions, shape, r), passes);
}

// Matching goes by position within the name, so 李明华 and 李华明 give opposite results for the same
// wanted character.
void TestSuperFilters::characters_data()
{
    QTest::addColumn<CharacterConditions>("conditions");
    QTest::addColumn<NameShape>("shape");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passes");

    const auto first = [](const QString &c) {
        CharacterConditions x;
        x.firstOn = true;
        x.first = c;
        return x;
    };
    const auto second = [](const QString &c) {
        CharacterConditions x;
        x.secondOn = true;
        x.second = c;
        return x;
    };
    QTest::addRow("first character matches") << first(u"明"_s) << kSingle << u"李明华"_s << true;
    QTest::addRow("first character differs") << first(u"明"_s) << kSingle << u"李华明"_s << false;
    // An empty wanted character is not a wildcard: with the condition on, it matches no name.
    QTest::addRow("an empty first character keeps nothing") << first(QString()) << kSingle << u"李明华"_s << false;
    QTest::addRow("first character after a two-character surname")
        << first(u"明"_s) << kDouble << u"欧阳明华"_s << true;
    QTest::addRow("second character matches") << second(u"华"_s) << kSingle << u"李明华"_s << true;
    QTest::addRow("second character differs") << second(u"华"_s) << kSingle << u"李华明"_s << false;
    // 李明 ends after its first given character, so there is nothing to compare with 华 and the
    // condition lets the name through, just as B does for elements.
    QTest::addRow("a one-character name passes the second condition")
        << second(u"华"_s) << kSingle << u"李明"_s << true;
}

void TestSuperFilters::characters()
{
    QFETCH(CharacterConditions, conditions);
    QFETCH(NameShape, shape);
    QFETCH(QString, name);
    QFETCH(bool, passes);
    QCOMPARE(PassesCharacters(conditions, shape, withName(name)), passes);
}

// The box columns are strings of 0 and 1, one digit for each check box in the order noted beside
// them. The usual setting 11100 and 110 accepts 大吉, 吉 and 半吉 grids and 吉 and 平 talents.
void TestSuperFilters::fortune_data()
{
    QTest::addColumn<QString>("gridBoxes");   // 大吉 吉 半吉 凶 大凶, 1 = checked
    QTest::addColumn<QString>("talentBoxes"); // 吉 平 凶
    QTest::addColumn<bool>("lonely");
    QTest::addColumn<QString>("talentLevel"); // the sc level of every key
    QTest::addColumn<QString>("grids");       // 天-人-地-外-总
    QTest::addColumn<bool>("passes");

    // Levels of naming lore: 2 凶, 4 大凶, 5 15 16 31 33 大吉; 33 is a female
    // lonely number.
    QTest::addRow("defaults keep an auspicious row")
        << u"11100"_s << u"110"_s << false << u"吉"_s << u"2-15-16-5-31"_s << true;
    // The first number is 2, a 凶 that the boxes do not accept, yet the row stays, since 天格 is left
    // out of the judgement. The talent level 平 passes through the second talent box.
    QTest::addRow("天格 凶 is never judged, talents 平")
        << u"11100"_s << u"110"_s << false << u"平"_s << u"2-15-16-5-31"_s << true;
    // The fourth number, 外格, is 2 here and 5 in the row that passes, so this one grid decides.
    QTest::addRow("人格 大吉 but 外格 凶 is dropped")
        << u"11100"_s << u"110"_s << false << u"吉"_s << u"2-15-16-2-31"_s << false;
    QTest::addRow("外格 凶 kept once 凶 is allowed")
        << u"11110"_s << u"110"_s << false << u"吉"_s << u"2-15-16-2-31"_s << true;
    QTest::addRow("talents 凶 dropped by default")
        << u"11100"_s << u"110"_s << false << u"凶"_s << u"2-15-16-5-31"_s << false;
    // The five grid boxes are all checked, which leaves the empty set of talent boxes as the sole
    // reason to drop the row.
    QTest::addRow("no talent box keeps nothing")
        << u"11111"_s << u"000"_s << false << u"吉"_s << u"2-15-16-5-31"_s << false;
    // This row and the next differ only in the lonely switch. With it on, 33 drops the row in
    // spite of its 大吉; with it off, the level counts and the row stays.
    QTest::addRow("lonely number 33 dropped for a girl")
        << u"11100"_s << u"110"_s << true << u"吉"_s << u"2-15-16-5-33"_s << false;
    QTest::addRow("lonely number 33 judged by its level otherwise")
        << u"11100"_s << u"110"_s << false << u"吉"_s << u"2-15-16-5-33"_s << true;
    // The levels are set for 1 to 81 only, and a larger number is judged after 80 is taken off: 95
    // becomes 15, 大吉, and 84 in the next row becomes 4, 大凶.
    QTest::addRow("总格 95 judged as 15") << u"11100"_s << u"110"_s << false << u"吉"_s << u"2-15-16-5-95"_s << true;
    QTest::addRow("总格 84 judged as 4") << u"11100"_s << u"110"_s << false << u"吉"_s << u"2-15-16-5-84"_s << false;
    // All the boxes are checked, so no level could be the reason for the drop. A row without
    // numbers goes because there is nothing to judge.
    QTest::addRow("an empty row is dropped") << u"11111"_s << u"111"_s << false << u"吉"_s << QString() << false;
}

// The levels are built anew for each data row, so that one row can give the talents a level that
// another does not.
void TestSuperFilters::fortune()
{
    QFETCH(QString, gridBoxes);
    QFETCH(QString, talentBoxes);
    QFETCH(bool, lonely);
    QFETCH(QString, talentLevel);
    QFETCH(QString, grids);
    QFETCH(bool, passes);

    FortuneLevels levels;
    for (int n = 1; n <= 81; ++n)
        levels.setGridLevel(n, test::FixtureLevel(n));
    // Every ordered triple of elements gets the same level. The verdict then depends on the level
    // under test and not on which triple the grids of the row lead to.
    for (const QString &a : ElementNames())
        for (const QString &b : ElementNames())
            for (const QString &c : ElementNames())
                levels.setTalentLevel(a + b + c, talentLevel);
    FortuneConditions c;
    // Digit i of the string sets box i, so the string needs at least five digits. The index is
    // cast because QString counts in the signed qsizetype.
    for (size_t i = 0; i < 5; ++i)
        c.grid[i] = gridBoxes[static_cast<qsizetype>(i)] == u'1';
    for (size_t i = 0; i < 3; ++i)
        c.talent[i] = talentBoxes[static_cast<qsizetype>(i)] == u'1';
    c.lonely = lonely;
    QCOMPARE(PassesFortune(c, levels, withGrids(grids)), passes);
}

// One source grid goes through several filter calls into the same step grid, so each check also
// shows that a call replaces what the previous one left there. The row counts include the header
// in row 0.
void TestSuperFilters::stepGridsKeepRowsWholeWithTheirNumbers()
{
    TextGridModel source(8, 1, 1);
    SetResultGridHeader(source);
    // 明 is the first given character in rows 1 and 3 but not in row 2. The step grid must
    // therefore close a gap and still show the numbers 1 and 3.
    const QStringList rows{row(u"1"_s, u"李明华"_s, u"火-火-水"_s, u"7-8-6"_s, u"7-8-14"_s, u"8-15-22-15-29"_s),
                           row(u"2"_s, u"李华明"_s, u"火-水-火"_s, u"7-6-8"_s, u"7-14-8"_s, u"8-21-22-9-29"_s),
                           row(u"3"_s, u"李明明"_s, u"火-火-火"_s, u"7-8-8"_s, u"7-8-8"_s, u"8-15-16-9-23"_s)};
    // The grid is lengthened by one row before that row is written, since the text goes to the
    // last row, gridRowCount() - 1.
    for (const QString &r : rows) {
        source.setGridRowCount(source.gridRowCount() + 1);
        source.setRowText(source.gridRowCount() - 1, r);
    }
    source.setGridRowCount(source.gridRowCount() + 1); // a trailing empty row

    TextGridModel step1(8, 1, 1);
    SetResultGridHeader(step1);
    // The tester listens to step1 from here on and reports inconsistent model signals as test
    // failures. It is attached before the first filter call so that every refill of step1 is
    // watched.
    QAbstractItemModelTester tester(&step1, QAbstractItemModelTester::FailureReportingMode::QtTest);
    CharacterConditions c;
    c.firstOn = true;
    c.first = u"明"_s;
    FilterByCharacters(source, step1, c, kSingle);
    // Rows 1 and 3, whole and with their own 序号; no empty row after them.
    QCOMPARE(step1.gridRowCount(), 3);
    QCOMPARE(step1.gridRow(0), ResultGridHeader());
    QCOMPARE(step1.rowText(1), rows[0]);
    QCOMPARE(step1.rowText(2), rows[2]);

    // Nothing checked copies every row, the empty one included.
    FilterByElements(source, step1, {}, kSingle);
    // That makes the header, three names and the trailing empty row, 1+3+1 = 5.
    QCOMPARE(step1.gridRowCount(), 5);
    QCOMPARE(step1.rowText(4), QString());

    // Nothing passes: one empty row.
    c.first = u"华"_s;
    // Row 2 alone has 华 as its first given character, and its second is 明, so asking for 华 twice
    // leaves no row.
    c.secondOn = true;
    c.second = u"华"_s;
    FilterByCharacters(source, step1, c, kSingle);
    QCOMPARE(step1.gridRowCount(), 2);
    QCOMPARE(step1.rowText(1), QString());

    // Step 2 always ends with one empty row, also when nothing passes.
    FilterByCharacters(source, step1, CharacterConditions{}, kSingle);
    TextGridModel step2(8, 1, 1);
    SetResultGridHeader(step2);
    FortuneLevels levels;
    for (int n = 1; n <= 81; ++n)
        levels.setGridLevel(n, test::FixtureLevel(n));
    for (const QString &a : ElementNames())
        for (const QString &b : ElementNames())
            for (const QString &x : ElementNames())
                levels.setTalentLevel(a + b + x, u"吉"_s);
    FortuneConditions f;
    FilterByFortune(step1, step2, f, levels);
    // 地格 22 is 凶 and 外格 9 大凶: nothing passes the defaults.
    QCOMPARE(step2.gridRowCount(), 2);
    // The talent boxes keep their defaults, which accept the 吉 set for every triple above, so
    // opening the five grid boxes is enough to let the three names through.
    f.grid = {true, true, true, true, true};
    FilterByFortune(step1, step2, f, levels);
    // The count is again 1+3+1 = 5. The empty row that step1 passes on is dropped as unjudgeable,
    // and the filter adds its own at the end.
    QCOMPARE(step2.gridRowCount(), 5);
    QCOMPARE(step2.cell(0, 3), u"3"_s);
    QCOMPARE(step2.rowText(4), QString());
    f.lonely = true; // 21, 23 and 29 are lonely numbers: every row goes
    FilterByFortune(step1, step2, f, levels);
    QCOMPARE(step2.gridRowCount(), 2);
    QCOMPARE(step2.rowText(1), QString());
}

// The models and filters work without a window system, so the guiless main creates a core
// application only. The generated moc file is included below because the class with Q_OBJECT is
// defined in this source file.
QTEST_GUILESS_MAIN(TestSuperFilters)
#include "tst_superfilters.moc"
