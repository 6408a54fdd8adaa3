// The nickname logic: patterns, the every-4th source of a generation, the
// order by fortune level and the renumbering.
#include "core/generation/nicknames.h"
#include "core/generation/textgrid.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

// 李 7, 明 8, 乐 (樂) 15 Kangxi strokes.
CharTable smallTable()
{
    // The columns are character, simplified strokes, marked pinyin, plain pinyin, element and
    // Kangxi strokes; the second list repeats character, Kangxi strokes and element. 乐 has 5
    // strokes in one count and 15 in the other, so a total shows which of the two was added.
    return CharTable({{u"李"_s, u"7"_s, u"lǐ"_s, u"li"_s, u"火"_s, u"7"_s},
                      {u"明"_s, u"8"_s, u"míng"_s, u"ming"_s, u"火"_s, u"8"_s},
                      {u"乐"_s, u"5"_s, u"lè"_s, u"le"_s, u"火"_s, u"15"_s}},
                     {{u"李"_s, u"7"_s, u"火"_s}, {u"明"_s, u"8"_s, u"火"_s}, {u"乐"_s, u"15"_s, u"火"_s}});
}

// Every number has the same verdict, so the order of making survives the sort.
NumberLookup sameVerdict()
{
    // The label repeats the number that was looked up, so a test can read the sum straight from
    // the cell: a total of 37 shows as 数37.
    return [](const QString &n) { return std::optional<NumberVerdict>(NumberVerdict{u"数"_s + n, u"吉"_s}); };
}

} // namespace

// QtTest runs the private slots as tests; a slot ending in _data fills the table of rows for the
// test of the same name.
class TestNicknames : public QObject {
    Q_OBJECT
private slots:
    void patterns_data();
    void patterns();
    void everyFourthComesFromTheNicknameTable();
    void judgesTheTotalGridOfSurnameAndNickname();
    void readsTheNicknameAsAGivenName_data();
    void readsTheNicknameAsAGivenName();
    void sortsByLevelAndRenumbers_data();
    void sortsByLevelAndRenumbers();
};

void TestNicknames::patterns_data()
{
    // The pattern travels through the table as an int and is cast back in patterns().
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("nickname");
    QTest::addRow("AA") << int(NicknamePattern::Double) << u"果果"_s;
    QTest::addRow("小A") << int(NicknamePattern::Little) << u"小果"_s;
    QTest::addRow("A儿") << int(NicknamePattern::Er) << u"果儿"_s;
}

void TestNicknames::patterns()
{
    QFETCH(int, pattern);
    QFETCH(QString, nickname);
    QCOMPARE(MakeNickname(u"果"_s, NicknamePattern(pattern)), nickname);
}

void TestNicknames::everyFourthComesFromTheNicknameTable()
{
    TextGridModel grid(8, 1, 1);
    const CharTable chars = smallTable();
    // The first source yields only 乐 and the second only 明, so the characters in a row tell which
    // source it came from. With 12 nicknames asked for, rows 4, 8 and 12 must be 乐乐, and the
    // header makes 13 rows.
    GenerateNicknames(
        grid, chars, sameVerdict(), u"李"_s, NicknamePattern::Double, [] { return u"乐"_s; }, [] { return u"明"_s; },
        12);
    QCOMPARE(grid.gridRowCount(), 13);
    QCOMPARE(grid.gridRow(0), NicknameGridHeader());
    for (int r = 1; r <= 12; ++r) {
        QCOMPARE(grid.cell(0, r), QString::number(r));
        QCOMPARE(grid.cell(1, r), r % 4 == 0 ? u"乐乐"_s : u"明明"_s);
    }
    // 李 + 乐乐 = 7 + 15 + 15, 李 + 明明 = 7 + 8 + 8.
    QCOMPARE(grid.cell(6, 4), u"数37"_s);
    // Row 1 stands for the ordinary source. In row 4 the simplified count of 乐 would have given 7
    // + 5 + 5 = 17 instead of 37.
    QCOMPARE(grid.cell(6, 1), u"数23"_s);
}

void TestNicknames::judgesTheTotalGridOfSurnameAndNickname()
{
    const CharTable chars = smallTable();
    // The total is 7 + 8 + 15 = 30, from the Kangxi counts, although the row lists the simplified
    // counts 8-5 as well.
    const QStringList two = JudgeNickname(chars, sameVerdict(), u"李"_s, u"明乐"_s, false);
    QCOMPARE(two, (QStringList{u"明乐"_s, u"míng-lè"_s, u"火-火"_s, u"8-5"_s, u"8-15"_s, u"数30"_s, u"吉"_s}));
    // A one-character nickname counts as a one-character given name.
    const QStringList one = JudgeNickname(chars, sameVerdict(), u"李"_s, u"明"_s, true);
    // Only surname and nickname are added, 7 + 8 = 15, and the joined cells have no hyphen.
    QCOMPARE(one, (QStringList{u"明"_s, u"míng"_s, u"火"_s, u"8"_s, u"8"_s, u"数15"_s, u"吉"_s}));
    // A total without an N81 row leaves both cells empty.
    const NumberLookup none = [](const QString &) { return std::optional<NumberVerdict>(); };
    // mid(5) skips nickname, pinyin, element and both stroke cells. An empty and a null QString
    // compare equal, so either passes here.
    QCOMPARE(JudgeNickname(chars, none, u"李"_s, u"明"_s, true).mid(5), (QStringList{QString(), QString()}));
}

void TestNicknames::readsTheNicknameAsAGivenName_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<bool>("singleGiven");
    QTest::addColumn<QString>("pinyin");
    QTest::addRow("蔚蔚: wèi, not the surname's yù") << u"蔚蔚"_s << false << u"wèi-wèi"_s;
    QTest::addRow("华华: huá, not the surname's huà") << u"华华"_s << false << u"huá-huá"_s;
    QTest::addRow("乐儿: lè, not the surname's yuè") << u"乐儿"_s << false << u"lè-ér"_s;
    QTest::addRow("小乐: the second character as well") << u"小乐"_s << false << u"xiǎo-lè"_s;
    QTest::addRow("乐 typed alone") << u"乐"_s << true << u"lè"_s;
    QTest::addRow("a character without a name reading keeps the dictionary's") << u"小小"_s << false << u"xiǎo-xiǎo"_s;
}

void TestNicknames::readsTheNicknameAsAGivenName()
{
    QFETCH(QString, nickname);
    QFETCH(bool, singleGiven);
    QFETCH(QString, pinyin);
    // The dictionary's first reading differs from both the surname's and the
    // given name's, as for 华 (huā in many word lists).
    CharTable chars({{u"李"_s, u"7"_s, u"lǐ"_s, u"li"_s, u"火"_s, u"7"_s},
                     {u"蔚"_s, u"14"_s, u"yù"_s, u"yu"_s, u"木"_s, u"17"_s},
                     {u"华"_s, u"6"_s, u"huā"_s, u"hua"_s, u"水"_s, u"14"_s},
                     {u"乐"_s, u"5"_s, u"yào"_s, u"yao"_s, u"火"_s, u"15"_s},
                     {u"儿"_s, u"2"_s, u"ér"_s, u"er"_s, u"金"_s, u"8"_s},
                     {u"小"_s, u"3"_s, u"xiǎo"_s, u"xiao"_s, u"金"_s, u"3"_s}},
                    {{u"李"_s, u"7"_s, u"火"_s},
                     {u"蔚"_s, u"17"_s, u"木"_s},
                     {u"华"_s, u"14"_s, u"水"_s},
                     {u"乐"_s, u"15"_s, u"火"_s},
                     {u"儿"_s, u"8"_s, u"金"_s},
                     {u"小"_s, u"3"_s, u"金"_s}});
    // The first argument holds surname readings, the second given-name readings. 乐 has three
    // different ones, yào in the table, yuè as a surname and lè in a given name, so lè can only
    // come from the second argument. 小 and 儿 are in neither and fall back to the table.
    chars.setNameReadings({{u"蔚"_s, {u"yù"_s}}, {u"华"_s, {u"huà"_s}}, {u"乐"_s, {u"yuè"_s}}},
                          {{QChar(u'蔚'), u"wèi"_s}, {QChar(u'华'), u"huá"_s}, {QChar(u'乐'), u"lè"_s}});
    // The surname does not change how the nickname reads, even when it is one
    // of the nickname's characters.
    for (const QString &surname : {u"李"_s, u"华"_s}) {
        // The hard case is surname 华 with nickname 华华: it must still read huá-huá, not huà.
        const QStringList row = JudgeNickname(chars, sameVerdict(), surname, nickname, singleGiven);
        // value(1) gives an empty string for a row that is too short, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(row.value(1), pinyin);
    }
}

void TestNicknames::sortsByLevelAndRenumbers_data()
{
    QTest::addColumn<QStringList>("rows");     // "nickname:level" in the order of making
    QTest::addColumn<QStringList>("expected"); // "序号 nickname" after the sort
    // The order is 大吉, 吉, 半吉, 凶, 大凶, then no level. 乙 was made before 戊 and 丁 before 辛, so they
    // stay that way round.
    QTest::addRow("levels best first, ties keep their order, no level last")
        << QStringList{u"甲:凶"_s,   u"乙:大吉"_s, u"丙:"_s,     u"丁:吉"_s,
                       u"戊:大吉"_s, u"己:半吉"_s, u"庚:大凶"_s, u"辛:吉"_s}
        << QStringList{u"1 乙"_s, u"2 戊"_s, u"3 丁"_s, u"4 辛"_s, u"5 己"_s, u"6 甲"_s, u"7 庚"_s, u"8 丙"_s};
    // Splitting ":" gives two empty parts, which makes a row with neither nickname nor level.
    QTest::addRow("an empty row sorts last and is cut off")
        << QStringList{u"甲:吉"_s, u":"_s, u"乙:大吉"_s} << QStringList{u"1 乙"_s, u"2 甲"_s};
}

void TestNicknames::sortsByLevelAndRenumbers()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    TextGridModel grid(8, 1, 1);
    grid.clearGrid(static_cast<int>(rows.size()) + 1);
    SetNicknameGridHeader(grid);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList parts = rows[i].split(u':');
        // Each row starts with 序号 9, so the 1, 2, 3 expected later can only come from
        // SortNicknames.
        grid.setGridRow(i + 1, {u"9"_s, parts[0], u"p"_s, u"e"_s, u"s"_s, u"k"_s, u"y"_s, parts[1]});
    }
    SortNicknames(grid);
    QStringList got;
    // The loop follows the grid's own row count, so an empty row that was not cut off would appear
    // as an extra entry.
    for (int r = 1; r < grid.gridRowCount(); ++r)
        got << grid.cell(0, r) + u' ' + grid.cell(1, r);
    QCOMPARE(got, expected);
}

// The class is declared in a .cpp file, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(TestNicknames)
#include "tst_nicknames.moc"
