// The logic under the result grids and the runs: the text grid, the score
// sort, the export, the character pool, the poem layout and the high-score
// run's candidates.
#include "core/generation/generationrun.h"
#include "core/generation/poolrun.h"
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/store/dataerror.h"
#include "core/store/datastore.h"
#include "fixture.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

// Rows of a scored grid from "name:score" pairs, 序号 1, 2, …
void fillScored(TextGridModel &grid, const QStringList &rows)
{
    // One row more than the data, because row 0 is the header. The name must not contain a colon,
    // or parts[1] would no longer be the score.
    grid.clearGrid(static_cast<int>(rows.size()) + 1);
    SetResultGridHeader(grid);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList parts = rows[i].split(u':');
        grid.setGridRow(i + 1, {QString::number(i + 1), parts[0], u"p"_s, u"e"_s, u"s"_s, u"k"_s, u"g"_s, parts[1]});
    }
}

// Number and name are joined so that one comparison covers both the order and the renumbering; the
// header row is left out.
QStringList namesAndNumbers(const TextGridModel &grid)
{
    QStringList out;
    for (int r = 1; r < grid.gridRowCount(); ++r)
        out << grid.cell(0, r) + u' ' + grid.cell(1, r);
    return out;
}

CharTable smallTable(const QString &chars)
{
    QList<CharacterRow> rows;
    QList<WuxingRow> wx;
    int i = 0;
    for (QChar c : chars) {
        // The counts run from 3 to 11 and then start again: the first character gets 3, the ninth
        // 11, the tenth 3. Simplified and Kangxi counts are the same here.
        const QString count = QString::number(3 + i++ % 9);
        rows.append({QString(c), count, u"py"_s, u"py"_s, u"木"_s, count});
        wx.append({QString(c), count, u"木"_s});
    }
    return CharTable(rows, wx);
}

// Every grid number at 大吉 and every three-talents key at 吉: every name
// reaches the threshold, so the grid shows every candidate in scoring order.
ScoreTables generousScores()
{
    ScoreTables t;
    for (int n = 1; n <= 81; ++n)
        t.setLevel(n, u"大吉"_s);
    // The key is an ordered triple, so the three loops also cover triples that repeat an element.
    for (const QString &a : ElementNames())
        for (const QString &b : ElementNames())
            for (const QString &c : ElementNames())
                t.setTalentRow(a + b + c, u"吉"_s, u"吉"_s, u"吉"_s, u"吉"_s);
    return t;
}

QByteArray readAll(const QString &path)
{
    // Opened without the Text flag, so line ends are compared as they stand in the file. A file
    // that cannot be opened reads as empty and fails the comparison.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The class has no fields: each test builds its own grids and tables, so the tests do not depend
// on the order they run in.
class TestResultLists : public QObject {
    Q_OBJECT
private slots:
    void textGridBatchesTellTheViewOnce();
    void sortIsStableByScore();
    void sortInPiecesGivesTheSameOrder();
    void sortLeavesAnEmptyRunAlone();
    void sortRefusesAScoreOutOfRange();
    void exportWritesEveryCellWithABar();
    void exportNamesTheFailure_data();
    void exportNamesTheFailure();
    void poolKeepsTheLastOccurrence_data();
    void poolKeepsTheLastOccurrence();
    void poemLayout_data();
    void poemLayout();
    void poemBeyondTheTable();
    void highScoreCandidates_data();
    void highScoreCandidates();
    void runWithoutSurnameCountDoesNotStart();
    void runOnTheDataFileKeepsWhatTheNameScoreGives_data();
    void runOnTheDataFileKeepsWhatTheNameScoreGives();
};

void TestResultLists::textGridBatchesTellTheViewOnce()
{
    TextGridModel grid(8, 2, 1);
    // The tester listens to the model's signals during the whole test and reports a broken model
    // rule as a test failure.
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
    {
        // While the batch lives, changes to the rows are held back from the view; the end of the
        // block tells them.
        TextGridModel::Batch batch(grid);
        for (int r = 1; r <= 1000; ++r) {
            grid.setGridRowCount(r + 1);
            grid.setGridRow(r, {QString::number(r), u"名"_s});
        }
        QCOMPARE(grid.rowCount(), 1); // the view still sees the rows it knew
    }
    // A thousand growing steps arrive as one insertion. rowCount() leaves out the header row, so
    // 1001 grid rows are 1000 for the view.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(grid.rowCount(), 1000);
    // Model row 999 is grid row 1000. index() takes the row first, while cell() takes the column
    // first.
    QCOMPARE(grid.data(grid.index(999, 1)).toString(), u"名"_s);
    {
        // The grid goes from 1001 rows to 2 and then to 5 within one batch. The view gets a single
        // removal and ends with 4 rows, but the cut to 2 still counts: grid rows 2 to 4 have lost
        // their text.
        TextGridModel::Batch batch(grid);
        grid.setGridRowCount(2);
        grid.setGridRowCount(5);
    }
    QCOMPARE(removed.count(), 1);
    QCOMPARE(grid.rowCount(), 4);
    QCOMPARE(grid.cell(1, 4), QString()); // rows that came back are empty
    // Outside a batch every change is told at once.
    grid.setCell(7, 3, u"99"_s);
    // Grid row 3 is model row 2, since the header is not a model row.
    QCOMPARE(grid.data(grid.index(2, 7)).toString(), u"99"_s);
    grid.clearGrid(2);
    QCOMPARE(grid.rowCount(), 1);
}

void TestResultLists::sortIsStableByScore()
{
    TextGridModel grid(8, 1, 1);
    TextGridModel scratch(8, 1, 0);
    // A and C tie at 95, so A must stay ahead of C, behind B with 100 and D with 97.
    fillScored(grid, {u"A:95"_s, u"B:100"_s, u"C:95"_s, u"D:97"_s});
    SortGridByScore(grid, scratch);
    QCOMPARE(namesAndNumbers(grid), (QStringList{u"1 B"_s, u"2 D"_s, u"3 A"_s, u"4 C"_s}));
    QCOMPARE(grid.gridRow(0), ResultGridHeader());
    // The score has moved together with its name, and the row count still includes the header.
    QCOMPARE(grid.cell(7, 1), u"100"_s);
    QCOMPARE(grid.gridRowCount(), 5);
}

void TestResultLists::sortInPiecesGivesTheSameOrder()
{
    // Enough rows, with scores of one, two and three digits and 序号 of
    // changing length, that a zero budget cuts every phase into pieces.
    QStringList rows;
    // 37 and 101 have no common factor, so 101 rows in succession hold each score from 0 to 100
    // once, and over 3000 rows each score comes back many times. The first 100 is at i = 30: 30 *
    // 37 = 1110 = 10 * 101 + 100, hence N30 in front below.
    for (int i = 0; i < 3000; ++i)
        rows << u"N%1:%2"_s.arg(i).arg((i * 37) % 101);
    TextGridModel whole(8, 1, 1);
    TextGridModel pieces(8, 1, 1);
    TextGridModel scratch(8, 1, 0);
    fillScored(whole, rows);
    fillScored(pieces, rows);
    // The sort in one go is the reference. It is finished before the second sort takes over the
    // same scratch grid.
    SortGridByScore(whole, scratch);

    GridSort sort(pieces, scratch);
    int runs = 1;
    // run() returns true once the sort is finished. With no time allowed, a call still has to make
    // some progress, or this loop would not end.
    while (!sort.run(std::chrono::nanoseconds(0)))
        ++runs;
    QVERIFY(sort.done());
    QVERIFY(runs > 3);
    QCOMPARE(namesAndNumbers(pieces), namesAndNumbers(whole));
    QCOMPARE(namesAndNumbers(pieces).first(), u"1 N30"_s); // the first row scored 100
    // The scratch grid is back to a single row, so it does not keep a copy of the 3000 rows.
    QCOMPARE(scratch.gridRowCount(), 1);
}

void TestResultLists::sortLeavesAnEmptyRunAlone()
{
    TextGridModel grid(8, 2, 1);
    TextGridModel scratch(8, 1, 0);
    // The grid has the header and one blank row, the state of a run that found nothing.
    SetResultGridHeader(grid);
    SortGridByScore(grid, scratch);
    QCOMPARE(grid.gridRowCount(), 2);
    // The blank row must not be given a 序号 or be taken for a row with a score.
    QCOMPARE(grid.gridRow(1), QStringList(8, QString()));
}

void TestResultLists::sortRefusesAScoreOutOfRange()
{
    TextGridModel grid(8, 1, 1);
    TextGridModel scratch(8, 1, 0);
    fillScored(grid, {u"A:90"_s, u"B:101"_s});
    // 100 is the highest score accepted; 101 must throw before rows are moved.
    QVERIFY_THROWS_EXCEPTION(DataError, SortGridByScore(grid, scratch));
    // In a sorted grid B would come first, so the old order shows that the failed sort left the
    // rows alone.
    QCOMPARE(namesAndNumbers(grid), (QStringList{u"1 A"_s, u"2 B"_s}));
}

void TestResultLists::exportWritesEveryCellWithABar()
{
    TextGridModel grid(8, 1, 1);
    fillScored(grid, {u"李明:96"_s, u"李华:95"_s});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"名字.txt"_s);
    ExportGridToText(grid, path);
    // The bar follows the last cell of a line too, the lines end in CR LF and the text is UTF-8.
    const QByteArray expected = u"序号|名字|拼音|五行|简体笔画|康熙笔画|五格|评分|\r\n"
                                "1|李明|p|e|s|k|g|96|\r\n"
                                "2|李华|p|e|s|k|g|95|\r\n"_s.toUtf8();
    QCOMPARE(readAll(path), expected);

    // The classic grid: five names a line, no header; an empty cell still
    // gets its bar.
    TextGridModel names(5, 1, 0);
    // Three cells are given for five columns; the other two stay empty. This makes 李明|, |, 李华|, |,
    // | on the line. The second export goes to the same path and must replace the first text, not
    // add to it.
    names.setGridRow(0, {u"李明"_s, QString(), u"李华"_s});
    ExportGridToText(names, path);
    QCOMPARE(readAll(path), u"李明||李华|||\r\n"_s.toUtf8());
}

void TestResultLists::exportNamesTheFailure_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("start");
    QTest::addRow("folder that does not exist") << u"/nonexistent-folder/名字.txt"_s << u"无法创建文件"_s;
    // On Linux /dev/full can be opened but refuses writes as if the disk were full, so this row
    // reaches the failure while writing, where the first row already fails at creating the file.
    // Systems without the device leave the row out.
    if (QFile::exists(u"/dev/full"_s))
        QTest::addRow("disk full while writing") << u"/dev/full"_s << u"写入文件"_s;
}

void TestResultLists::exportNamesTheFailure()
{
    QFETCH(QString, path);
    QFETCH(QString, start);
    TextGridModel grid(8, 1, 1);
    fillScored(grid, {u"李明:96"_s});
    try {
        ExportGridToText(grid, path);
        // Reached only when the export returns without throwing.
        QFAIL("the export reported success");
    } catch (const DataError &e) {
        QVERIFY2(e.message().startsWith(start), qPrintable(e.message()));
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        // One Chinese sentence; the system's English words stay in the log.
        QVERIFY2(!QString(e.message()).remove(path).contains(QRegularExpression(u"[A-Za-z]"_s)),
                 qPrintable(e.message()));
        QVERIFY(e.message().endsWith(u"。"_s));
    }
}

void TestResultLists::poolKeepsTheLastOccurrence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pool");
    // 明 stands first and third. Only the third place counts, so 华 comes before it.
    QTest::addRow("repeat moves to its last place") << u"明华明"_s << QStringList{u"华"_s, u"明"_s};
    QTest::addRow("punctuation and unknown characters dropped") << u"明，华。明"_s << QStringList{u"华"_s, u"明"_s};
    QTest::addRow("Latin, spaces and line breaks dropped") << u"a 明\r\nb华 x"_s << QStringList{u"明"_s, u"华"_s};
    QTest::addRow("punctuation only") << u"，。！？ ,."_s << QStringList{};
}

void TestResultLists::poolKeepsTheLastOccurrence()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pool);
    // The table knows only 明, 华 and 李. What it does not know is dropped, and 李 is not in the pool
    // because the text does not contain it.
    QCOMPARE(CharacterPool(smallTable(u"明华李"_s), text), pool);
}

void TestResultLists::poemLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells"); // "column,line,char"
    // The column is the place within the line. The comma and the full stop each end a line and
    // take no cell themselves.
    QTest::addRow("two lines of five") << u"春眠不觉晓，处处闻啼鸟。"_s
                                       << QStringList{u"1,1,春"_s, u"2,1,眠"_s, u"3,1,不"_s, u"4,1,觉"_s, u"5,1,晓"_s,
                                                      u"1,2,处"_s, u"2,2,处"_s, u"3,2,闻"_s, u"4,2,啼"_s, u"5,2,鸟"_s};
    QTest::addRow("a comma before CR LF leaves two empty lines")
        << u"春，\r\n眠、不！觉？晓"_s << QStringList{u"1,1,春"_s, u"1,4,眠"_s, u"1,5,不"_s, u"1,6,觉"_s, u"1,7,晓"_s};
}

void TestResultLists::poemLayout()
{
    QFETCH(QString, text);
    QFETCH(QStringList, cells);
    QStringList got;
    for (const PoemCell &c : LayoutPoem(text))
        got << u"%1,%2,%3"_s.arg(c.column).arg(c.line).arg(c.character);
    QCOMPARE(got, cells);
}

void TestResultLists::poemBeyondTheTable()
{
    // A first line of 105 characters and 101 more lines of one character.
    QString text = QString(105, u'春');
    for (int i = 0; i < 101; ++i)
        text += u"\n明"_s;
    const std::vector<PoemCell> cells = LayoutPoem(text);
    QCOMPARE(cells.size(), size_t(100 + 99));
    for (const PoemCell &c : cells) {
        QVERIFY(c.column >= 1 && c.column <= 100);
        QVERIFY(c.line >= 1 && c.line <= 100);
    }
    // The cells come in reading order: index 99 is the last one kept of the first line, and the
    // final cell lies on the last line of the table.
    QCOMPARE(cells[99].column, 100);
    QCOMPARE(cells.back().line, 100);
}

void TestResultLists::highScoreCandidates_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<bool>("singleName");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QStringList>("attested");
    QTest::addColumn<QStringList>("names");
    // The pool 明, 华, 文 crossed with itself gives 3 * 3 = 9 names. The first character changes
    // slowest, and doubled characters such as 明明 count.
    const QStringList pairs{u"李明明"_s, u"李明华"_s, u"李明文"_s, u"李华明"_s, u"李华华"_s,
                            u"李华文"_s, u"李文明"_s, u"李文华"_s, u"李文文"_s};
    const QStringList none;
    QTest::addRow("every ordered pair once, in order") << u"李"_s << false << QString() << QString() << none << pairs;
    QTest::addRow("double surname") << u"欧阳"_s << false << QString() << QString() << none
                                    << QStringList{u"欧阳明明"_s, u"欧阳明华"_s, u"欧阳明文"_s,
                                                   u"欧阳华明"_s, u"欧阳华华"_s, u"欧阳华文"_s,
                                                   u"欧阳文明"_s, u"欧阳文华"_s, u"欧阳文文"_s};
    // The fixed character holds the first place and the pool runs through the second, so three
    // names are left and 华华 is one of them.
    QTest::addRow("fixed first character, itself included")
        << u"李"_s << false << u"华"_s << u"一"_s << none << QStringList{u"李华明"_s, u"李华华"_s, u"李华文"_s};
    // The fixed character need not be in the pool: 一 is not, and still stands second in each name.
    QTest::addRow("fixed second character")
        << u"李"_s << false << u"一"_s << u"二"_s << none << QStringList{u"李明一"_s, u"李华一"_s, u"李文一"_s};
    QTest::addRow("one-character names") << u"李"_s << true << QString() << QString() << none
                                         << QStringList{u"李明"_s, u"李华"_s, u"李文"_s};
    // With only one place to fill, the fixed character takes it and the pool is not used.
    QTest::addRow("one-character name with its fixed character")
        << u"李"_s << true << u"一"_s << u"一"_s << none << QStringList{u"李一"_s};
    // 以 is not in the pool, so these two names can come only from the attested list.
    QTest::addRow("attested pairs after the crossed list")
        << u"李"_s << false << QString() << QString() << QStringList{u"以文"_s, u"华以"_s}
        << pairs + QStringList{u"李以文"_s, u"李华以"_s};
    // 华以 begins with the fixed 华 and is added; 以文 has 以 in that place and is left out.
    QTest::addRow("attested pairs that hold the fixed character in its place")
        << u"李"_s << false << u"华"_s << u"一"_s << QStringList{u"以文"_s, u"华以"_s}
        << QStringList{u"李华明"_s, u"李华华"_s, u"李华文"_s, u"李华以"_s};
    QTest::addRow("no attested pair for a one-character name")
        << u"李"_s << true << QString() << QString() << QStringList{u"以文"_s}
        << QStringList{u"李明"_s, u"李华"_s, u"李文"_s};
}

void TestResultLists::highScoreCandidates()
{
    QFETCH(QString, surname);
    QFETCH(bool, singleName);
    QFETCH(QString, fixed);
    QFETCH(QString, position);
    QFETCH(QStringList, attested);
    QFETCH(QStringList, names);
    // The table needs each character that can occur in a candidate: both surnames, the pool, the
    // fixed 一 and the 以 of the attested pairs.
    const CharTable chars = smallTable(u"李欧阳明华文一以"_s);
    const ScoreTables scores = generousScores();
    TextGridModel grid(8, 2, 1);
    SetResultGridHeader(grid);
    GenerationRun run;
    run.start(chars, scores, {u"明"_s, u"华"_s, u"文"_s}, {surname, Sex::Boy, singleName, fixed, position, {}}, grid,
              attested);
    // The number of candidates is known as soon as start() returns, before the first step.
    QCOMPARE(run.total(), names.size());
    // Names with one given character have no lower limit here; the others need 95.
    QCOMPARE(run.threshold(), singleName ? 0 : 95);
    while (!run.done())
        run.step();
    // A step after the end must leave the counters and the grid as they are.
    run.step(); // nothing beyond the last candidate
    QCOMPARE(run.computed(), names.size());
    QCOMPARE(run.kept(), names.size());
    QCOMPARE(grid.gridRowCount(), names.size() + 1);
    QStringList got;
    for (int r = 1; r < grid.gridRowCount(); ++r) {
        QCOMPARE(grid.cell(0, r), QString::number(r));
        got << grid.cell(1, r);
        // The row holds what scoring the full name gives.
        const NameResult expected =
            ScoreFullName(chars, scores, grid.cell(1, r), surname.size() == 1, singleName, Sex::Boy);
        // mid(1) drops the 序号, which belongs to the grid row and not to the scored name.
        QCOMPARE(grid.gridRow(r).mid(1), expected.cells());
    }
    QCOMPARE(got, names);
}

void TestResultLists::runWithoutSurnameCountDoesNotStart()
{
    const CharTable chars = smallTable(u"明华"_s);
    const ScoreTables scores = generousScores();
    TextGridModel grid(8, 1, 1);
    // The grid gets a row beforehand, so that the test can see whether a refused start wipes it.
    fillScored(grid, {u"李明:96"_s});
    GenerationRun run;
    // 龘 is not in the table, so the surname has no stroke count. start() must find this out before
    // it touches the grid.
    QVERIFY_THROWS_EXCEPTION(DataError,
                             run.start(chars, scores, {u"明"_s}, {u"龘"_s, Sex::Boy, false, {}, {}, {}}, grid));
    QCOMPARE(grid.cell(1, 1), u"李明"_s); // the last run's rows stay
    QVERIFY(!run.started());
}

void TestResultLists::runOnTheDataFileKeepsWhatTheNameScoreGives_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<bool>("boy");
    QTest::addColumn<bool>("singleName");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("position");
    QTest::addRow("boy, 李, two characters") << u"李"_s << true << false << QString() << QString();
    QTest::addRow("girl, 欧阳, two characters") << u"欧阳"_s << false << false << QString() << QString();
    QTest::addRow("girl, 王, one character") << u"王"_s << false << true << QString() << QString();
    QTest::addRow("boy, 张, 华 second") << u"张"_s << true << false << u"华"_s << u"二"_s;
}

// A run on the real tables against scoring every candidate the long way
// (ScoreFullName): the same rows, byte for byte, in the same order, and the
// name key of each kept row.
void TestResultLists::runOnTheDataFileKeepsWhatTheNameScoreGives()
{
    QFETCH(QString, surname);
    QFETCH(bool, boy);
    QFETCH(bool, singleName);
    QFETCH(QString, fixed);
    QFETCH(QString, position);
    // If the variable is not set the path is empty, no such file exists, and the test is skipped
    // rather than failed.
    if (!QFile::exists(qEnvironmentVariable("QELVORA_DATA_FILE")))
        QSKIP("the data file has not been built");
    // Locals are destroyed in reverse order, so the name data goes before the store it was built
    // on, and the store before the copy of the file. Keep the three declarations in this order.
    const test::RealDataCopy copy;
    const std::unique_ptr<DataStore> store = copy.open();
    NameData names(*store);
    // Every third character of the list: counts of every kind, in a test of
    // a second or two.
    const QStringList all = CommonCharacters(*store, boy);
    QStringList list;
    for (qsizetype i = 0; i < all.size(); i += 3)
        list << all[i];
    // The pairs are asked for with the thinned list, the same one the run receives, so run and
    // check start from the same input.
    const QStringList pairs = AttestedPairs(*store, list);
    const Sex sex = boy ? Sex::Boy : Sex::Girl;
    // The order holds pointers to the checker and the ranks inside names, so it must not outlive
    // names.
    const NameOrder order{&names.checker(), &names.ranks(), static_cast<int>(surname.size()), boy};

    TextGridModel grid(8, 2, 1);
    SetResultGridHeader(grid);
    GenerationRun run;
    run.start(names.chars(), names.scores(), list, {surname, sex, singleName, fixed, position, {}}, grid, pairs, order);
    {
        TextGridModel::Batch batch(grid);
        while (!run.done())
            run.advance(1000);
    }

    // The candidates are built again here without the run: single characters, pairs around a fixed
    // character or the full cross, and then the attested pairs. The order has to match the run's,
    // because rows are compared by position.
    QStringList given;
    if (singleName)
        given = list;
    else if (!fixed.isEmpty())
        for (const QString &c : list)
            given << (position == u"二" ? c + fixed : fixed + c);
    else
        for (const QString &a : list)
            for (const QString &b : list)
                given << a + b;
    // With 华 fixed as second character, only pairs ending in 华 are added. The test for an empty
    // fixed comes first, so fixed[0] is not read from an empty string.
    for (const QString &p : singleName ? QStringList() : pairs)
        if (fixed.isEmpty() || p[position == u"二" ? 1 : 0] == fixed[0])
            given << p;
    QCOMPARE(run.total(), given.size());
    int row = 0;
    for (const QString &g : given) {
        const QString name = surname + g;
        const NameResult r = ScoreFullName(names.chars(), names.scores(), name, surname.size() == 1, singleName, sex);
        // Candidates below the threshold are passed over before row is raised, so row stays equal
        // to the grid row of the next kept name.
        if (r.score.toInt() < run.threshold())
            continue;
        ++row;
        QCOMPARE(grid.rowText(row), ResultRowText(row, r));
        // The key is looked up by row number and name. The check for null has to come before the
        // fields are read below.
        const NameOrder::Key *key = run.keys().find(row, name);
        QVERIFY(key);
        const NameOrder::Key expected = order.key(name);
        // The key stored during the run must equal one computed afresh from the name, field by
        // field.
        QCOMPARE(std::tie(key->flagged, key->attested, key->first, key->second, key->commonness),
                 std::tie(expected.flagged, expected.attested, expected.first, expected.second, expected.commonness));
    }
    // If no candidate reached the threshold, the loop would have compared nothing and the test
    // would pass without proof.
    QVERIFY(row > 0);
    QCOMPARE(run.kept(), row);
    // One row for each kept name plus the header, so the run left no extra rows behind.
    QCOMPARE(grid.gridRowCount(), row + 1);
}

QTEST_GUILESS_MAIN(TestResultLists)
#include "tst_resultlists.moc"
