// The generation pages driven as a user drives them: buttons, timer ticks,
// counters, messages, the right-click menus and the poem choice.
#include "fixture.h"
#include "guitest.h"
#include "recordingdialogs.h"

#include "core/generation/textgrid.h"
#include "gui/app/tform1.h"
#include "gui/generation/classicpage.h"
#include "gui/generation/highscorepage.h"
#include "gui/generation/poempages.h"
#include "gui/generation/poolcontroller.h"
#include "gui/generation/resultgrid.h"
#include "gui/kit/htmlview.h"
#include "gui/numerology/tform2.h"
#include "gui/settings/tform7.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// The basic rows with a boys' list of 17 characters (real stroke counts), a
// poem's characters and a few poems.
TableRows GenerationTables()
{
    // BasicTables() has to supply the first five boys' characters of kBoys. The code below adds
    // twelve, which gives 17 candidates and 17 × 17 = 289 two-character names, the number many
    // tests count on.
    TableRows t = BasicTables();
    // zi, simplified strokes, pinyin, py, Kangxi strokes, element
    const QList<QStringList> chars{
        {u"子"_s, u"3"_s, u"zǐ"_s, u"zi"_s, u"3"_s, u"水"_s},
        {u"天"_s, u"4"_s, u"tiān"_s, u"tian"_s, u"4"_s, u"火"_s},
        {u"宇"_s, u"6"_s, u"yǔ"_s, u"yu"_s, u"6"_s, u"土"_s},
        {u"安"_s, u"6"_s, u"ān"_s, u"an"_s, u"6"_s, u"土"_s},
        {u"杰"_s, u"8"_s, u"jié"_s, u"jie"_s, u"12"_s, u"木"_s},
        {u"浩"_s, u"10"_s, u"hào"_s, u"hao"_s, u"11"_s, u"水"_s},
        {u"轩"_s, u"7"_s, u"xuān"_s, u"xuan"_s, u"10"_s, u"土"_s},
        {u"宁"_s, u"5"_s, u"níng"_s, u"ning"_s, u"14"_s, u"火"_s},
        {u"平"_s, u"5"_s, u"píng"_s, u"ping"_s, u"5"_s, u"水"_s},
        {u"乐"_s, u"5"_s, u"lè"_s, u"le"_s, u"15"_s, u"火"_s},
        {u"晨"_s, u"11"_s, u"chén"_s, u"chen"_s, u"11"_s, u"金"_s},
        {u"睿"_s, u"14"_s, u"ruì"_s, u"rui"_s, u"14"_s, u"金"_s},
        {u"春"_s, u"9"_s, u"chūn"_s, u"chun"_s, u"9"_s, u"木"_s},
        {u"眠"_s, u"10"_s, u"mián"_s, u"mian"_s, u"10"_s, u"水"_s},
        {u"不"_s, u"4"_s, u"bù"_s, u"bu"_s, u"4"_s, u"水"_s},
        {u"觉"_s, u"9"_s, u"jué"_s, u"jue"_s, u"20"_s, u"木"_s},
        {u"晓"_s, u"10"_s, u"xiǎo"_s, u"xiao"_s, u"16"_s, u"火"_s},
        {u"处"_s, u"5"_s, u"chù"_s, u"chu"_s, u"11"_s, u"金"_s},
        {u"闻"_s, u"9"_s, u"wén"_s, u"wen"_s, u"14"_s, u"水"_s},
        {u"啼"_s, u"12"_s, u"tí"_s, u"ti"_s, u"12"_s, u"火"_s},
        {u"鸟"_s, u"5"_s, u"niǎo"_s, u"niao"_s, u"11"_s, u"火"_s},
    };
    for (const QStringList &c : chars) {
        // One source row feeds two tables: 字典 takes the simplified strokes and both pinyin forms,
        // 五行 takes the Kangxi strokes and the element. 杰, for example, goes in with 8 strokes in
        // the first and 12 in the second.
        t[u"字典"_s].append({c[0], c[1], c[2], c[3], QString(), QString()});
        t[u"五行"_s].append({c[0], c[4], c[5]});
    }
    // The first twelve rows, 子 to 睿, join the boys' list. The other nine, 春 to 鸟, are known to the
    // dictionary for the poem tests but must stay out of the list, or the totals of 17 and 289
    // would change.
    for (int i = 0; i < 12; ++i)
        t[u"男常用字"_s].append({chars[i][0]});
    // Two poets of one dynasty share the title 无题; the other poet's poem
    // comes first in the table.
    t[u"诗词"_s] = {
        {u"唐"_s, u"李商隐"_s, u"无题"_s, u"相见时难别亦难，东风无力百花残。"_s},
        {u"唐"_s, u"孟浩然"_s, u"春晓"_s, u"春眠不觉晓，处处闻啼鸟。"_s},
        {u"唐"_s, u"孟浩然"_s, u"无题"_s, u"孟浩然的无题"_s},
        {u"宋"_s, u"孟浩然"_s, u"宋时同名"_s, u"同名诗人的诗"_s},
    };
    return t;
}

// Same tables, but with 大凶 for all 81 numbers of N81, so that no two-character name scores high
// enough to be listed.
TableRows NothingKeptTables()
{
    TableRows t = GenerationTables();
    // The rows already there must go first, otherwise the numbers would appear twice and a good
    // rating could still be found.
    t[u"N81"_s].clear();
    for (int n = 1; n <= 81; ++n)
        t[u"N81"_s].append({QString::number(n), QString(), u"大凶"_s, QString(), QString()});
    return t;
}

// The whole boys' list in table order: five characters from BasicTables(), then the twelve added
// above. The order counts too, because the custom page is fed this list as text and its first name
// is expected to be 李明明.
const QStringList kBoys{u"明"_s, u"华"_s, u"博"_s, u"文"_s, u"一"_s, u"子"_s, u"天"_s, u"宇"_s, u"安"_s,
                        u"杰"_s, u"浩"_s, u"轩"_s, u"宁"_s, u"平"_s, u"乐"_s, u"晨"_s, u"睿"_s};

} // namespace

// QtTest runs the private slots as tests, with init() before and cleanup() after each test or data
// row, so no test sees the window, dialogs or database of another. The tests find controls by
// object name, press them, and call tick() themselves instead of waiting for the timers, which
// keeps the number of names worked out per step under their control.
class TestGenerationPages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void highScoreRunListsTheHighScores();
    void highScoreTotals_data();
    void highScoreTotals();
    void highScorePauseSortAndResume();
    void highScoreRunThatKeepsNothing();
    void newStartDiscardsTheRunInProgress();

    void classicGenerates405Names_data();
    void classicGenerates405Names();
    void classicFilterScoresEveryCell();
    void classicFilterBeforeAnyGeneration();
    void classicNamesKeepTheirRunsDivision_data();
    void classicNamesKeepTheirRunsDivision();

    void customRun_data();
    void customRun();
    void customTextTakesAtMost100Characters();
    void customSortRefusesWhileRunning();

    void poemChoiceFollowsDynastyAndPoet();
    void poemCharactersFormThePool();
    void poetryRunSortsWhileRunningAndCustomPausesIt();

    void menusActOnTheCurrentCell_data();
    void menusActOnTheCurrentCell();
    void rightClickLeavesTheCurrentCell();
    void doubleClickOpensTheReport();
    void exportFromThePage();

private:
    void open(const TableRows &tables);
    void setSettings(const QString &surname, bool boy, bool oneChar, const QString &fixed = {},
                     const QString &position = u"一"_s);
    // Finds a control by object name below the window, or below another widget when one is given.
    // qFatal ends the program on a wrong name, so callers can use the result without a null check.
    // The pages must exist already, which open() sees to with makeAllPages().
    template <typename T> T *child(const QString &name, QObject *in = nullptr)
    {
        T *c = (in ? in : m_w.get())->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    // The event goes straight to the button, so it also reaches a button on a page that is not in
    // front. poetryRunSortsWhileRunningAndCustomPausesIt presses the custom page's pause button
    // that way.
    void click(const QString &button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // The reference belongs to the current window; a test that calls open() again must fetch it
    // anew.
    TextGridModel &grid(const QString &name) { return child<ResultGrid>(name)->grid(); }
    QString label(const QString &name) { return child<QLabel>(name)->text(); }
    HighScorePage *highScore() { return child<HighScorePage>(u"TabSheet1"_s); }
    // Ticks Timer2 until the run stops; returns the number of ticks.
    int finishHighScore();
    int finishPool();
    QStringList names(const QString &grid);

    // The order of these three matters: members are destroyed from last to first, so the window
    // goes before the dialogs and the database file it was built with.
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

// A test that needs other tables calls open() again itself, which replaces this window.
void TestGenerationPages::init()
{
    open(GenerationTables());
}

void TestGenerationPages::open(const TableRows &tables)
{
    // The old window must go before the dialogs and the database file it was given are replaced
    // below.
    m_w.reset();
    m_fx = std::make_unique<FixtureFile>(tables);
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
    // Makes the pages up front, so that child() can find controls of a page that has not been
    // shown yet.
    m_w->makeAllPages();
    m_w->show();
}

void TestGenerationPages::cleanup()
{
    // The window goes first, so the check on the dialogs also covers whatever happens while it
    // closes. If that check fails, QVERIFY returns at once, and the two objects left over are
    // replaced by the next open().
    m_w.reset();
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

void TestGenerationPages::setSettings(const QString &surname, bool boy, bool oneChar, const QString &fixed,
                                      const QString &position)
{
    // The settings are entered in the settings window itself, the way a user would. An empty fixed
    // text means no fixed character, and position 一 or 二 says whether it is the first or the
    // second character of the given name.
    auto *f7 = m_w->context().windows.get<TForm7>();
    // Comes before the edits, so that the values set below are what the form holds at the end.
    f7->openRecord();
    child<QLineEdit>(u"editxs"_s, f7)->setText(surname);
    child<QRadioButton>(boy ? u"RadioButton1"_s : u"RadioButton2"_s, f7)->setChecked(true);
    // click() rather than setChecked(): it emits clicked() even when the button is already
    // checked, while setChecked() would emit nothing then.
    child<QRadioButton>(oneChar ? u"RadioButton5"_s : u"RadioButton6"_s, f7)->click();
    auto *fixedBox = child<QCheckBox>(u"CheckBox1"_s, f7);
    // A click flips the box, so it is made just when the state differs from what is wanted. With a
    // checked box and an empty fixed text, true != false holds and the click clears it; with both
    // set, the box is left alone.
    if (fixedBox->isChecked() != !fixed.isEmpty())
        fixedBox->click();
    child<QComboBox>(u"ComboBox1"_s, f7)->setCurrentText(position);
    child<QLineEdit>(u"Editzd"_s, f7)->setText(fixed);
}

int TestGenerationPages::finishHighScore()
{
    // The limit of 100000 ticks keeps a run that never stops its timer from hanging the test; the
    // checks after the call then report the failure.
    int ticks = 0;
    while (m_w->timer2()->isActive() && ticks < 100000) {
        highScore()->tick();
        ++ticks;
    }
    return ticks;
}

int TestGenerationPages::finishPool()
{
    // The custom and the poetry page share this controller and Timer1, so one helper serves both.
    // It returns the number of ticks, which customRun uses to check that a small pool is done in
    // one.
    int ticks = 0;
    while (m_w->timer1()->isActive() && ticks < 100000) {
        m_w->poolController()->tick();
        ++ticks;
    }
    return ticks;
}

QStringList TestGenerationPages::names(const QString &name)
{
    TextGridModel &g = grid(name);
    QStringList out;
    // Row 0 holds the headings and column 1 the names. A grid without results has a blank row 1,
    // so the list is then one empty string and not an empty list. The classic grid StringGrid4 has
    // no heading row and cannot be read with this.
    for (int r = 1; r < g.gridRowCount(); ++r)
        out << g.cell(1, r);
    return out;
}

void TestGenerationPages::highScoreRunListsTheHighScores()
{
    setSettings(u"李"_s, true, false);
    m_w->showPage(u"TabSheet1"_s);
    TextGridModel &g = grid(u"StringGrid1"_s);
    // Watches the model for the rest of the test and fails it if the signals for added or moved
    // rows do not match what the model then holds.
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::QtTest);
    click(u"Button5"_s);
    QVERIFY(m_w->timer2()->isActive());
    // 17 first characters times 17 second characters give 289, and the total is shown before the
    // first tick.
    QCOMPARE(label(u"Label7"_s), u"总数量为：289"_s);
    QCOMPARE(label(u"Label43"_s), u"已生成符合条件的名字数量为：0"_s);
    QCOMPARE(child<QProgressBar>(u"ProgressBar1"_s)->maximum(), 289);
    finishHighScore();

    QCOMPARE(label(u"Label5"_s), u"已运算的名字数量为：289"_s);
    QCOMPARE(child<QProgressBar>(u"ProgressBar1"_s)->value(), 289);
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|全部名字计算完毕！"_s});
    // One row less for the headings. The check that follows needs more than 3, so that the loop
    // below really has rows to compare.
    const int kept = g.gridRowCount() - 1;
    QVERIFY2(kept > 3, "the fixture should keep a few names");
    QCOMPARE(label(u"Label43"_s), u"已生成符合条件的名字数量为：%1"_s.arg(kept));
    QCOMPARE(g.gridRow(0).first(), u"序号"_s);
    // Starting at 100 lets the first row have any score from 95 to 100; after that no score may
    // exceed the one above it. No sort button is pressed, so the finished run must have sorted the
    // list itself.
    int previous = 100;
    QSet<QString> seen;
    for (int r = 1; r <= kept; ++r) {
        QCOMPARE(g.cell(0, r), QString::number(r));
        const QString name = g.cell(1, r);
        QCOMPARE(name.size(), 3);
        // Position 0 is the surname 李, so positions 1 and 2 are the given name, and both must come
        // from the boys' list.
        QVERIFY(kBoys.contains(name.mid(1, 1)) && kBoys.contains(name.mid(2, 1)));
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
        const int score = g.cell(7, r).toInt();
        QVERIFY(score >= 95 && score <= previous);
        // Column 0 is the row number, which a scored name does not have; mid(1) leaves the seven
        // cells that can be compared.
        previous = score;
        // The row is the name as the name-score page would score it.
        QCOMPARE(g.gridRow(r).mid(1), m_w->context().scoreName(name, true, false, u"nan"_s).cells());
    }
    // Ticking on after the end shows nothing more.
    highScore()->tick();
    // One message before and one after: the end of the run must be announced a single time, even
    // if another tick comes in.
    QCOMPARE(m_dialogs->texts().size(), 1);
}

void TestGenerationPages::highScoreTotals_data()
{
    QTest::addColumn<bool>("oneChar");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("pattern"); // a regular expression every listed name matches
    // A fixed character leaves one place to vary, so the total falls from 289 to 17. The pattern
    // tells the two positions apart: 李一 and any character, or 李, any character and 明.
    QTest::addRow("fixed first character") << false << u"一"_s << u"一"_s << 17 << u"^李一.$"_s;
    QTest::addRow("fixed second character") << false << u"明"_s << u"二"_s << 17 << u"^李.明$"_s;
    // An unknown character counts as none, so both places vary again and the total returns to 17 ×
    // 17.
    QTest::addRow("fixed character unknown to the dictionary is ignored")
        << false << u"龘"_s << u"一"_s << 289 << u"^李..$"_s;
    // With one character the total is the 17 characters of the list, or 1 when that character is
    // fixed as well.
    QTest::addRow("one-character names list every score") << true << QString() << u"一"_s << 17 << u"^李.$"_s;
    QTest::addRow("one-character name with its fixed character") << true << u"一"_s << u"一"_s << 1 << u"^李一$"_s;
}

void TestGenerationPages::highScoreTotals()
{
    QFETCH(bool, oneChar);
    QFETCH(QString, fixed);
    QFETCH(QString, position);
    QFETCH(int, total);
    QFETCH(QString, pattern);
    setSettings(u"李"_s, true, oneChar, fixed, position);
    m_w->showPage(u"TabSheet1"_s);
    click(u"Button5"_s);
    QCOMPARE(label(u"Label7"_s), u"总数量为："_s + QString::number(total));
    finishHighScore();
    QCOMPARE(label(u"Label5"_s), u"已运算的名字数量为："_s + QString::number(total));
    // One-character runs give a notice at the start and the usual message at the end; the order in
    // this list is checked too.
    QStringList expected;
    if (oneChar)
        expected << u"提示|单名模式可能比较少高分名字，将全部显示！"_s;
    expected << u"提示|全部名字计算完毕！"_s;
    QCOMPARE(m_dialogs->texts(), expected);
    // A run that keeps nothing leaves a blank row, whose empty name matches none of the patterns.
    // The two-character cases therefore also demand at least one listed name.
    const QStringList listed = names(u"StringGrid1"_s);
    if (oneChar)
        QCOMPARE(listed.size(), total); // every candidate, whatever its score
    const QRegularExpression re(pattern);
    for (const QString &n : listed)
        QVERIFY2(re.match(n).hasMatch(), qPrintable(n));
    if (fixed == u"一" && !oneChar)
        QVERIFY(listed.contains(u"李一一"_s) || grid(u"StringGrid1"_s).gridRowCount() < 17);
}

void TestGenerationPages::highScorePauseSortAndResume()
{
    setSettings(u"李"_s, true, false);
    m_w->showPage(u"TabSheet1"_s);
    // With no time left after the first batch, a tick handles exactly 55 names, so the counts go
    // 55, 110 and so on to 289 however fast the machine is.
    highScore()->setTickBudget(std::chrono::milliseconds(0)); // one batch of 55 a tick
    click(u"Button5"_s);
    highScore()->tick();
    QCOMPARE(label(u"Label5"_s), u"已运算的名字数量为：55"_s);

    // Sorting is refused while the run ticks.
    const int rowsBefore = grid(u"StringGrid1"_s).gridRowCount();
    // The names are copied before the click, so that a refused sort can be shown to leave the
    // order as it was and not just the number of rows.
    const QStringList before = names(u"StringGrid1"_s);
    click(u"Button22"_s);
    QCOMPARE(m_dialogs->texts().last(), u"警告|请等名字生成完毕，或者暂停之后，再进行排序！"_s);
    QCOMPARE(names(u"StringGrid1"_s), before);

    click(u"Button34"_s);
    QCOMPARE(child<QPushButton>(u"Button34"_s)->text(), u"恢复"_s);
    QVERIFY(!m_w->timer2()->isActive());
    // A tick while paused must do nothing: the counter stays at 55.
    highScore()->tick();
    QCOMPARE(label(u"Label5"_s), u"已运算的名字数量为：55"_s);

    click(u"Button22"_s);
    QCOMPARE(m_dialogs->texts().last(), u"提示|分数排序完毕！"_s);
    // Sorting a paused run moves rows but neither adds nor drops any, and the run must be able to
    // go on from there.
    QCOMPARE(grid(u"StringGrid1"_s).gridRowCount(), rowsBefore);

    click(u"Button34"_s);
    QCOMPARE(child<QPushButton>(u"Button34"_s)->text(), u"暂停"_s);
    // Resuming goes on after the first 55 names instead of starting over, so the next batch brings
    // the count to 110.
    highScore()->tick();
    QCOMPARE(label(u"Label5"_s), u"已运算的名字数量为：110"_s);
    finishHighScore();
    QCOMPARE(label(u"Label5"_s), u"已运算的名字数量为：289"_s);
    QCOMPARE(m_dialogs->texts().last(), u"提示|全部名字计算完毕！"_s);

    // After completion the pause button changes nothing.
    click(u"Button34"_s);
    QCOMPARE(child<QPushButton>(u"Button34"_s)->text(), u"暂停"_s);
    QVERIFY(!m_w->timer2()->isActive());
}

void TestGenerationPages::highScoreRunThatKeepsNothing()
{
    // Replaces the window that init() opened, so the settings have to be entered after this line
    // and not before.
    open(NothingKeptTables());
    setSettings(u"李"_s, true, false);
    m_w->showPage(u"TabSheet1"_s);
    click(u"Button5"_s);
    finishHighScore();
    TextGridModel &g = grid(u"StringGrid1"_s);
    // The headings and one blank row of eight empty cells. The count in Label43 has to come from
    // the run, since the rows of the grid would suggest one name.
    QCOMPARE(g.gridRowCount(), 2);
    QCOMPARE(g.gridRow(1), QStringList(8, QString()));
    QCOMPARE(g.cell(1, 0), u"名字"_s);
    QCOMPARE(label(u"Label43"_s), u"已生成符合条件的名字数量为：0"_s);
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|全部名字计算完毕！"_s});
}

void TestGenerationPages::newStartDiscardsTheRunInProgress()
{
    setSettings(u"李"_s, true, false);
    m_w->showPage(u"TabSheet1"_s);
    highScore()->setTickBudget(std::chrono::milliseconds(0));
    click(u"Button5"_s);
    // Leaves the first run paused with 55 of 289 names done, the state in which old rows, an old
    // total and the text 恢复 could survive a new start.
    highScore()->tick();
    click(u"Button34"_s);
    setSettings(u"李"_s, true, false, u"一"_s, u"一"_s);
    click(u"Button5"_s);
    QCOMPARE(child<QPushButton>(u"Button34"_s)->text(), u"暂停"_s);
    QCOMPARE(label(u"Label7"_s), u"总数量为：17"_s);
    finishHighScore();
    // The first run had no fixed character, so a row left over from it could begin with something
    // other than 李一. The single message checked below shows that the abandoned run never announces
    // an end.
    for (const QString &n : names(u"StringGrid1"_s))
        QVERIFY2(n.startsWith(u"李一"), qPrintable(n));
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|全部名字计算完毕！"_s});
}

void TestGenerationPages::classicGenerates405Names_data()
{
    QTest::addColumn<bool>("oneChar");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("pattern");
    // %1 stands for the boys' characters and is filled in by the test, which turns [%1] into a
    // class of 17 characters.
    QTest::addRow("two characters from the boys' list") << false << QString() << u"一"_s << u"^李[%1][%1]$"_s;
    QTest::addRow("one character") << true << QString() << u"一"_s << u"^李[%1]$"_s;
    // 思 is not in the boys' list, so a name with it in the wrong place cannot match by chance.
    QTest::addRow("fixed second character") << false << u"思"_s << u"二"_s << u"^李[%1]思$"_s;
    QTest::addRow("fixed first character") << false << u"思"_s << u"一"_s << u"^李思[%1]$"_s;
    QTest::addRow("unknown fixed character ignored") << false << u"龘"_s << u"一"_s << u"^李[%1][%1]$"_s;
}

void TestGenerationPages::classicGenerates405Names()
{
    QFETCH(bool, oneChar);
    QFETCH(QString, fixed);
    QFETCH(QString, position);
    QFETCH(QString, pattern);
    setSettings(u"李"_s, true, oneChar, fixed, position);
    m_w->showPage(u"TabSheet6"_s);
    TextGridModel &g = grid(u"StringGrid4"_s);
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::QtTest);
    click(u"Button9"_s);
    click(u"Button9"_s); // a second click replaces the first batch
    // 81 rows of 5 names make 405. This grid has no headings, which is why the loops below start
    // at row 0.
    QCOMPARE(g.gridRowCount(), 81);
    QCOMPARE(g.gridColumnCount(), 5);
    // arg() replaces both places of %1 at once, so one argument is enough for the patterns that
    // use it twice.
    const QRegularExpression re(pattern.arg(kBoys.join(QString())));
    for (int r = 0; r < 81; ++r)
        for (int c = 0; c < 5; ++c)
            QVERIFY2(re.match(g.cell(c, r)).hasMatch(), qPrintable(g.cell(c, r)));
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestGenerationPages::classicFilterScoresEveryCell()
{
    setSettings(u"李"_s, true, false);
    m_w->showPage(u"TabSheet6"_s);
    click(u"Button9"_s);
    click(u"Button25"_s);
    // The grid of generated names; the local variable hides the method names(), which could not
    // read this grid anyway.
    TextGridModel &names = grid(u"StringGrid4"_s);
    TextGridModel &scored = grid(u"StringGrid5"_s);
    QCOMPARE(scored.gridRowCount(), 406);
    QCOMPARE(scored.gridRow(0).last(), u"评分"_s);

    // Sorted by score with 序号 1 to 405; within one score the names keep the
    // order of the filter: cell (0,0), (1,0), …, (4,0), (0,1), …
    QMap<int, QStringList> byScore;
    for (int r = 0; r < 81; ++r)
        for (int c = 0; c < 5; ++c) {
            const QString n = names.cell(c, r);
            byScore[m_w->context().scoreName(n, true, false).score.toInt()] << n;
        }
    QStringList expected;
    // QMap gives its keys in rising order, so the list is walked from the back to put the highest
    // score first.
    const QList<int> scores = byScore.keys();
    for (auto it = scores.crbegin(); it != scores.crend(); ++it)
        expected << byScore.value(*it);
    QStringList got;
    for (int r = 1; r <= 405; ++r) {
        QCOMPARE(scored.cell(0, r), QString::number(r));
        got << scored.cell(1, r);
    }
    QCOMPARE(got, expected);
    QVERIFY(m_dialogs->texts().isEmpty());
}

void TestGenerationPages::classicFilterBeforeAnyGeneration()
{
    m_w->showPage(u"TabSheet6"_s);
    click(u"Button25"_s);
    TextGridModel &scored = grid(u"StringGrid5"_s);
    // Headings and five blank rows of eight cells: filtering an empty classic grid must neither
    // crash nor show rows with numbers or scores.
    QCOMPARE(scored.gridRowCount(), 6);
    QCOMPARE(scored.gridRow(0).first(), u"序号"_s);
    for (int r = 1; r < 6; ++r)
        QCOMPARE(scored.gridRow(r), QStringList(8, QString()));
}

void TestGenerationPages::classicNamesKeepTheirRunsDivision_data()
{
    QTest::addColumn<QString>("runSurname");
    QTest::addColumn<bool>("runOneChar");
    QTest::addColumn<QString>("laterSurname");
    QTest::addColumn<bool>("laterOneChar");
    // A name such as 李明华 does not show where the surname ends. Read with the later settings it
    // could be split as 李明 and 华, which gives another 天格 and 地格, so the cases change the surname,
    // the length of the given name or both.
    QTest::addRow("两字 run, then 一字") << u"李"_s << false << u"李"_s << true;
    QTest::addRow("一字 run, then 两字") << u"李"_s << true << u"李"_s << false;
    QTest::addRow("欧阳 两字 run, then 李 一字") << u"欧阳"_s << false << u"李"_s << true;
    QTest::addRow("李 两字 run, then 欧阳") << u"李"_s << false << u"欧阳"_s << false;
}

void TestGenerationPages::classicNamesKeepTheirRunsDivision()
{
    // The classic grid holds bare names; changing the settings after a run
    // must not divide them anew, neither for 筛选 nor for the report.
    QFETCH(QString, runSurname);
    QFETCH(bool, runOneChar);
    QFETCH(QString, laterSurname);
    QFETCH(bool, laterOneChar);
    // Taken from the same 五行 rows as the window's database. A character without a row would count
    // as 0 strokes here.
    QMap<QString, int> kangxi;
    for (const QStringList &r : GenerationTables().value(u"五行"_s))
        kangxi[r[0]] = r[1].toInt();
    // 天格, 地格 and 总格 of the run's division, by the five-grid rules: a
    // single surname or given name is completed by 1.
    const auto expectedGrids = [&](const QString &name) {
        // The split uses the surname of the run and never the later one. For the given name 子天, 地格
        // is 3 + 4 = 7; for 安 alone it is 6 + 1 = 7. The added 1 is not part of 总格, which is the
        // plain sum of the strokes.
        const QString surname = name.left(runSurname.size());
        const QString given = name.mid(runSurname.size());
        int total = 0;
        for (const QChar c : name)
            total += kangxi.value(c);
        const int heaven = kangxi.value(surname[0]) + (surname.size() == 1 ? 1 : kangxi.value(surname[1]));
        const int earth = kangxi.value(given[0]) + (given.size() == 1 ? 1 : kangxi.value(given[1]));
        return QList<int>{heaven, earth, total};
    };

    setSettings(runSurname, true, runOneChar);
    m_w->showPage(u"TabSheet6"_s);
    click(u"Button9"_s);
    // Changed after the names exist and before they are filtered or opened, which is the order
    // this test is about.
    setSettings(laterSurname, true, laterOneChar);

    click(u"Button25"_s);
    const TextGridModel &scored = grid(u"StringGrid5"_s);
    QCOMPARE(scored.gridRowCount(), 406);
    for (int r = 1; r <= 405; ++r) {
        const QString name = scored.cell(1, r);
        QCOMPARE(name.size(), runSurname.size() + (runOneChar ? 1 : 2));
        // The cell holds the five grids joined by hyphens; places 0, 2 and 4 are 天格, 地格 and 总格.
        // The other two are not compared.
        const QStringList g = scored.cell(6, r).split(u'-');
        // The Kangxi cell has one number for each character of the name, so the number of parts
        // must equal its length.
        QCOMPARE(scored.cell(5, r).split(u'-').size(), name.size());
        // The inner parentheses are needed: the preprocessor would otherwise take the commas
        // between the braces as separators of macro arguments.
        QCOMPARE((QList<int>{g.value(0).toInt(), g.value(2).toInt(), g.value(4).toInt()}), expectedGrids(name));
    }

    auto *view = child<ResultGrid>(u"StringGrid4"_s);
    const QString name = view->grid().cell(0, 0);
    QString page;
    // Must be queued before the action is triggered, because the report is modal and its text can
    // be read just while it is open. The cast relies on the report being a TForm2.
    m_dialogs->modalHandlers.enqueue([&page](QDialog *report) {
        page = static_cast<TForm2 *>(report)->view()->toPlainText();
        return int(QDialog::Rejected);
    });
    // The menu action works on the current cell, so that cell has to be set first.
    view->setCurrentIndex(view->model()->index(0, 0));
    child<QAction>(u"N1"_s, view)->trigger(); // 查看名字解析, as a double-click does
    const QList<int> grids = expectedGrids(name);
    // The space and bracket after the number belong to the search: without them an expected 8
    // would also be found in 81.
    QVERIFY2(page.contains(u"天格 -> %1 ("_s.arg(grids[0])), qPrintable(page.left(300)));
    QVERIFY2(page.contains(u"地格 -> %1 ("_s.arg(grids[1])), qPrintable(page.left(300)));
    QVERIFY2(page.contains(u"总格 -> %1 ("_s.arg(grids[2])), qPrintable(page.left(300)));
}

void TestGenerationPages::customRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("oneChar");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("messages");
    // 明，华。明 gives the pool 华, 明: punctuation is dropped, and the repeated 明 counts where it stands
    // last. Two characters in two places make four names, beginning with 华.
    QTest::addRow("two characters, repeats at their last place")
        << u"明，华。明"_s << false << QStringList{u"李华华"_s, u"李华明"_s, u"李明华"_s, u"李明明"_s}
        << QStringList{u"提示|运算完毕！名字总数为4"_s};
    QTest::addRow("one character") << u"明，华。明"_s << true << QStringList{u"李华"_s, u"李明"_s}
                                   << QStringList{u"提示|运算完毕！名字总数为2"_s};
    // An empty pool leaves one blank row, which names() returns as one empty string.
    QTest::addRow("punctuation only gives nothing and no message")
        << u"，。！？"_s << false << QStringList{QString()} << QStringList{};
    QTest::addRow("the manual naming text is a text like any other")
        << u"tavislebordum"_s << false << QStringList{QString()} << QStringList{};
}

void TestGenerationPages::customRun()
{
    QFETCH(QString, text);
    QFETCH(bool, oneChar);
    QFETCH(QStringList, names);
    QFETCH(QStringList, messages);
    setSettings(u"李"_s, true, oneChar);
    m_w->showPage(u"TabSheet3"_s);
    TextGridModel &g = grid(u"StringGrid2"_s);
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::QtTest);
    child<QPlainTextEdit>(u"Memo2"_s)->setPlainText(text);
    click(u"Button6"_s);
    // Holds for the rows without names too: the run starts in any case, and its first tick finds
    // out that there is nothing to do.
    QVERIFY(m_w->timer1()->isActive());
    QCOMPARE(finishPool(), 1);
    // The fetched variable names hides the method, hence this->.
    QCOMPARE(this->names(u"StringGrid2"_s), names);
    // Skipped for the cases without names, whose blank row has neither a number nor a score.
    for (int r = 1; r < g.gridRowCount() && !names.first().isEmpty(); ++r) {
        QCOMPARE(g.cell(0, r), QString::number(r));
        QCOMPARE(g.gridRow(r).mid(1), m_w->context().scoreName(g.cell(1, r), true, oneChar).cells());
    }
    QCOMPARE(m_dialogs->texts(), messages);
}

void TestGenerationPages::customTextTakesAtMost100Characters()
{
    m_w->showPage(u"TabSheet3"_s);
    auto *memo = child<QPlainTextEdit>(u"Memo2"_s);
    memo->setFocus();
    // 98 characters leave room for two, so the last two of the four typed next are refused.
    TypeText(memo, QString(98, u'明'));
    TypeText(memo, u"华华华华"_s);
    QCOMPARE(memo->toPlainText(), QString(98, u'明') + u"华华"_s);
    // A paste in the middle keeps the text that was there.
    QTextCursor c = memo->textCursor();
    // textCursor() returns a copy, so the moved cursor has to be set again before it takes effect.
    c.setPosition(0);
    memo->setTextCursor(c);
    memo->insertPlainText(u"文文"_s);
    // The text is already full, so the insertion at the front is refused. Cutting the end off
    // instead would leave 文文 in front and lose 华华.
    QCOMPARE(memo->toPlainText(), QString(98, u'明') + u"华华"_s);
}

void TestGenerationPages::customSortRefusesWhileRunning()
{
    setSettings(u"李"_s, true, false);
    m_w->showPage(u"TabSheet3"_s);
    // One batch of 55 names a tick: after the first tick the grid has 55 rows and the headings, 56
    // in all, and the run is still going.
    m_w->poolController()->setTickBudget(std::chrono::milliseconds(0));
    child<QPlainTextEdit>(u"Memo2"_s)->setPlainText(kBoys.join(QString()));
    click(u"Button6"_s);
    m_w->poolController()->tick();
    QCOMPARE(grid(u"StringGrid2"_s).gridRowCount(), 56);
    click(u"Button32"_s);
    QCOMPARE(m_dialogs->texts(), QStringList{u"警告|请等名字生成完毕，或者暂停之后，再进行排序！"_s});
    // Still the first name in pool order, so the refused sort has moved nothing to the top.
    QCOMPARE(grid(u"StringGrid2"_s).cell(1, 1), u"李明明"_s);
    click(u"Button31"_s);
    click(u"Button32"_s);
    QCOMPARE(m_dialogs->texts().last(), u"提示|分数排序完毕！"_s);
    // Resumes after the sort; the remaining 234 names must be added to the sorted rows, giving 289
    // names and 290 rows with the headings.
    click(u"Button31"_s);
    finishPool();
    QCOMPARE(grid(u"StringGrid2"_s).gridRowCount(), 290);
    QCOMPARE(m_dialogs->texts().last(), u"提示|运算完毕！名字总数为289"_s);
}

void TestGenerationPages::poemChoiceFollowsDynastyAndPoet()
{
    m_w->showPage(u"TabSheet4"_s);
    auto *dynasties = child<QTableWidget>(u"DBGridDynasty"_s);
    auto *poets = child<QTableWidget>(u"DBGridPoet"_s);
    auto *titles = child<QTableWidget>(u"DBGridTitle"_s);
    auto *text = child<QPlainTextEdit>(u"Memo3"_s);
    // Reads the first column of a list, so that its contents and order can be compared in one
    // step.
    const auto column = [](QTableWidget *t) {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->item(r, 0)->text();
        return out;
    };
    // Dynasties in the order of history, poets and titles by pinyin.
    QCOMPARE(column(dynasties), (QStringList{u"唐"_s, u"宋"_s}));
    QCOMPARE(dynasties->currentRow(), 0);
    QCOMPARE(column(poets), (QStringList{u"李商隐"_s, u"孟浩然"_s}));
    QCOMPARE(column(titles), QStringList{u"无题"_s});
    QCOMPARE(text->toPlainText(), u"相见时难别亦难，东风无力百花残。"_s);
    // The title list holds this poet's titles of this dynasty only, and a
    // title that another poet shares shows this poet's poem.
    poets->setCurrentCell(1, 0);
    QCOMPARE(column(titles), (QStringList{u"春晓"_s, u"无题"_s}));
    QCOMPARE(text->toPlainText(), u"春眠不觉晓，处处闻啼鸟。"_s);
    titles->setCurrentCell(1, 0);
    // 李商隐 has a poem of this title earlier in the table, so a search by title alone would show the
    // wrong text.
    QCOMPARE(text->toPlainText(), u"孟浩然的无题"_s);
    // 孟浩然 exists under both dynasties. His list under 宋 must not contain the two 唐 titles.
    dynasties->setCurrentCell(1, 0);
    QCOMPARE(column(poets), QStringList{u"孟浩然"_s});
    QCOMPARE(column(titles), QStringList{u"宋时同名"_s});

    // Coming back to the page keeps the choice.
    m_w->showPage(u"TabSheet11"_s);
    m_w->showPage(u"TabSheet4"_s);
    QCOMPARE(dynasties->currentRow(), 1);
    QCOMPARE(text->toPlainText(), u"同名诗人的诗"_s);
}

void TestGenerationPages::poemCharactersFormThePool()
{
    setSettings(u"李"_s, true, false);
    m_w->showPage(u"TabSheet4"_s);
    child<QTableWidget>(u"DBGridPoet"_s)->setCurrentCell(1, 0);
    child<QTableWidget>(u"DBGridTitle"_s)->setCurrentCell(0, 0);
    click(u"Button12"_s);
    QCOMPARE(m_w->activePage()->objectName(), u"TabSheet5"_s);
    // The headings must be there before any run has filled the grid.
    QCOMPARE(grid(u"StringGrid3"_s).gridRow(0).first(), u"序号"_s);
    auto *page = child<PoemCharsPage>(u"TabSheet5"_s);
    const QString lines[] = {u"春眠不觉晓"_s, u"处处闻啼鸟"_s};
    for (int line = 1; line <= 2; ++line)
        for (int column = 1; column <= 5; ++column) {
            QCheckBox *b = page->box(column, line);
            QVERIFY(b);
            QCOMPARE(b->text(), lines[line - 1].mid(column - 1, 1));
            QCOMPARE(b->geometry().topLeft(), QPoint(column * 40 - 20, line * 16));
            QVERIFY(!b->isChecked());
        }
    // Places outside the poem's 2 lines of 5 characters give null.
    QVERIFY(!page->box(6, 1));
    QVERIFY(!page->box(1, 3));

    // Ticks 处, 处 and 鸟. The repeated character counts once, so the pool is 处, 鸟 and gives four
    // names instead of nine.
    page->box(1, 2)->setChecked(true);
    page->box(2, 2)->setChecked(true);
    page->box(5, 2)->setChecked(true);
    click(u"Button7"_s);
    finishPool();
    QCOMPARE(names(u"StringGrid3"_s), (QStringList{u"李处处"_s, u"李处鸟"_s, u"李鸟处"_s, u"李鸟鸟"_s}));
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|运算完毕！名字总数为4"_s});

    // 全选 with one-character names: every character once, at its last place.
    setSettings(u"李"_s, true, true);
    click(u"Button26"_s);
    click(u"Button7"_s);
    finishPool();
    // Joining the names and taking out the surname leaves the pool itself. The ten boxes give nine
    // characters because 处 is there twice.
    QCOMPARE(names(u"StringGrid3"_s).join(QString()).remove(u'李'), u"春眠不觉晓处闻啼鸟"_s);
    click(u"Button27"_s);
    QCOMPARE(page->tickedText(), QString());

    // Back to the choice; the boxes stay until another poem is chosen.
    click(u"Button19"_s);
    QCOMPARE(m_w->activePage()->objectName(), u"TabSheet4"_s);
    QVERIFY(page->box(5, 2));
}

void TestGenerationPages::poetryRunSortsWhileRunningAndCustomPausesIt()
{
    setSettings(u"李"_s, true, false);
    auto *page = child<PoemCharsPage>(u"TabSheet5"_s);
    // A poem with a line beyond the table: its boxes stop at column 100.
    QString poem = QString(110, u'明');
    // Counted from 0 here but from 1 by box(), so index 3 is column 4 and index 7 is column 8.
    poem.replace(3, 1, u'华');
    poem.replace(7, 1, u'文');
    // Handed to the page directly, since no poem in the tables is this long.
    page->showPoem(poem);
    QVERIFY(page->box(100, 1));
    QVERIFY(!page->box(101, 1));
    // Counts the real check boxes, which would also reveal boxes beyond column 100 that box() does
    // not return.
    QCOMPARE(page->findChildren<QCheckBox *>().size(), 100);

    m_w->showPage(u"TabSheet5"_s);
    page->box(4, 1)->setChecked(true);  // 华
    page->box(8, 1)->setChecked(true);  // 文
    page->box(20, 1)->setChecked(true); // 明
    m_w->poolController()->setTickBudget(std::chrono::milliseconds(0));
    // Nine names: one tick of 55 would end the run, so pause before ticking
    // is tested through the custom page's button.
    click(u"Button7"_s);
    QVERIFY(m_w->timer1()->isActive());
    // This button belongs to the custom page but stops the run started on the poetry page, since
    // both use one controller. The poetry page's own button keeps its text.
    click(u"Button31"_s);
    QVERIFY(!m_w->timer1()->isActive());
    QCOMPARE(child<QPushButton>(u"Button31"_s)->text(), u"恢复"_s);
    QCOMPARE(child<QPushButton>(u"Button30"_s)->text(), u"暂停"_s);
    click(u"Button31"_s);
    QVERIFY(m_w->timer1()->isActive());

    // The poetry page sorts without waiting for the run.
    click(u"Button33"_s);
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|分数排序完毕！"_s});
    finishPool();
    // Three different characters give 3 × 3 = 9 names, plus the headings.
    QCOMPARE(grid(u"StringGrid3"_s).gridRowCount(), 10);
    click(u"Button33"_s);
    const TextGridModel &g = grid(u"StringGrid3"_s);
    // Starts at the second name, so that there is a row above to compare with; equal scores are
    // allowed.
    for (int r = 2; r < g.gridRowCount(); ++r)
        QVERIFY(g.cell(7, r).toInt() <= g.cell(7, r - 1).toInt());
    QCOMPARE(m_dialogs->texts().last(), u"提示|分数排序完毕！"_s);
}

void TestGenerationPages::menusActOnTheCurrentCell_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("action");
    // %1 is replaced by the copied name. For the windows, the part after "modal:" is the class
    // name that the recorded dialog must show.
    QTest::addColumn<QString>("expected"); // message, or "modal:<window>"
    QTest::addRow("classic copy") << u"TabSheet6"_s << u"StringGrid4"_s << u"N7"_s << u"提示|已复制名字 %1 ！"_s;
    QTest::addRow("high-score copy") << u"TabSheet1"_s << u"StringGrid1"_s << u"N8"_s << u"提示|已复制名字 %1 ！"_s;
    QTest::addRow("custom copy") << u"TabSheet3"_s << u"StringGrid2"_s << u"N9"_s << u"提示|已复制名字 %1 ！"_s;
    QTest::addRow("poetry copy has no spaces")
        << u"TabSheet5"_s << u"StringGrid3"_s << u"N10"_s << u"提示|已复制名字%1！"_s;
    QTest::addRow("classic report") << u"TabSheet6"_s << u"StringGrid4"_s << u"N1"_s << u"modal:TForm2"_s;
    QTest::addRow("high-score report") << u"TabSheet1"_s << u"StringGrid1"_s << u"MenuItem1"_s << u"modal:TForm2"_s;
    QTest::addRow("custom favourites") << u"TabSheet3"_s << u"StringGrid2"_s << u"N13"_s << u"modal:TForm8"_s;
    QTest::addRow("poetry favourites") << u"TabSheet5"_s << u"StringGrid3"_s << u"N14"_s << u"modal:TForm8"_s;
}

void TestGenerationPages::menusActOnTheCurrentCell()
{
    QFETCH(QString, page);
    QFETCH(QString, grid);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    setSettings(u"李"_s, true, false);
    m_w->showPage(page);
    auto *view = child<ResultGrid>(grid);
    auto *item = child<QAction>(action, view);

    // On an empty row the items that need a name do nothing.
    view->setCurrentIndex(view->model()->index(0, 1));
    item->trigger();
    // Just the copy items are checked here; whatever the others recorded is cleared before the
    // real check.
    if (!expected.startsWith(u"modal:"))
        QVERIFY(m_dialogs->messages.isEmpty());

    TextGridModel &g = view->grid();
    // In both branches 李博文 ends up under the index used above. In the classic grid its neighbour
    // 李明华 would show an action that takes the wrong column.
    if (grid == u"StringGrid4") {
        g.setGridRow(0, {u"李明华"_s, u"李博文"_s});
    } else {
        const NameResult r = m_w->context().scoreName(u"李博文"_s, true, false);
        // The row number and the seven cells of a scored name fill the eight columns.
        g.setGridRow(1, QStringList{u"1"_s} + r.cells());
    }
    view->setCurrentIndex(view->model()->index(0, 1));
    m_dialogs->messages.clear();
    item->trigger();
    QCOMPARE(m_dialogs->messages.size(), 1);
    if (expected.startsWith(u"modal:")) {
        QCOMPARE(m_dialogs->messages[0].kind, u"modal"_s);
        // Drops the six characters of "modal:".
        QCOMPARE(m_dialogs->messages[0].text, expected.mid(6));
    } else {
        QCOMPARE(m_dialogs->texts(), QStringList{expected.arg(u"李博文"_s)});
        QCOMPARE(QGuiApplication::clipboard()->text(), u"李博文"_s);
    }
}

void TestGenerationPages::rightClickLeavesTheCurrentCell()
{
    m_w->showPage(u"TabSheet6"_s);
    auto *view = child<ResultGrid>(u"StringGrid4"_s);
    view->grid().setGridRow(0, {u"李明华"_s, u"李博文"_s});
    view->setCurrentIndex(view->model()->index(0, 1));
    // The rectangle is in viewport coordinates, so the click has to be sent to the viewport and
    // not to the view.
    const QRect other = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, other.center());
    // A right click on another cell must not select it, or the menu would act on a name the user
    // had not chosen.
    QCOMPARE(view->currentIndex().column(), 1);
    QCOMPARE(view->currentName(), u"李博文"_s);
}

void TestGenerationPages::doubleClickOpensTheReport()
{
    m_w->showPage(u"TabSheet3"_s);
    auto *view = child<ResultGrid>(u"StringGrid2"_s);
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(m_dialogs->messages.isEmpty()); // an empty row has no report

    child<QPlainTextEdit>(u"Memo2"_s)->setPlainText(u"明"_s);
    click(u"Button6"_s);
    finishPool();
    // Removes the message about the finished run, so that the report is the single entry left.
    m_dialogs->messages.clear();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].kind, u"modal"_s);
    QCOMPARE(m_dialogs->messages[0].text, u"TForm2"_s);
}

void TestGenerationPages::exportFromThePage()
{
    setSettings(u"李"_s, true, false);
    m_w->showPage(u"TabSheet3"_s);
    child<QPlainTextEdit>(u"Memo2"_s)->setPlainText(u"明华"_s);
    click(u"Button6"_s);
    finishPool();
    m_dialogs->messages.clear();

    // No answer is queued in saveAnswers, which counts as cancelling. What gets recorded is the
    // file filter of the dialog.
    click(u"Button15"_s); // cancelled: nothing
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].text, u"文本文件 (*.txt)"_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"names"_s); // no extension is added
    m_dialogs->saveAnswers << path;
    click(u"Button15"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Five lines, each ended by CR LF, split into six pieces with an empty last one. Splitting at
    // LF leaves the CR on the pieces, which is why the expected heading line ends in \r.
    const QList<QByteArray> lines = f.readAll().split('\n');
    QCOMPARE(lines.size(), 6); // header, four names, nothing after the last CR LF
    QCOMPARE(lines[0], u"序号|名字|拼音|五行|简体笔画|康熙笔画|五格|评分|\r"_s.toUtf8());
    QVERIFY(lines[1].startsWith(u"1|李明明|"_s.toUtf8()));

    // The folder does not exist, so the file cannot be created and the user must be told with an
    // error message.
    m_dialogs->saveAnswers << dir.filePath(u"no-such-folder/names.txt"_s);
    click(u"Button15"_s);
    QVERIFY(m_dialogs->texts().last().startsWith(u"错误|无法创建文件"_s));
}

QTEST_MAIN(TestGenerationPages)
#include "tst_generationpages.moc"
