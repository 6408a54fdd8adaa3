// The two filter windows driven from the generation pages as a user drives
// them, and the surname that every run, favourite and report must refuse
// when the settings window would not save it.
#include "fixture.h"
#include "guitest.h"
#include "layoutcheck.h"
#include "recordingdialogs.h"

#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "gui/app/tform1.h"
#include "gui/generation/highscorepage.h"
#include "gui/generation/poolcontroller.h"
#include "gui/generation/resultgrid.h"
#include "gui/generation/tform4.h"
#include "gui/generation/tform6.h"
#include "gui/settings/tform7.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// The basic rows and 甲, a character of the dictionary without a row in 五行
// and so without a Kangxi count.
TableRows FilterTables()
{
    TableRows t = BasicTables();
    t[u"字典"_s].append({u"甲"_s, u"5"_s, u"jiǎ"_s, u"jia"_s, QString(), QString()});
    // An everyday word, so that the sound-and-meaning filter has a name to drop.
    t[u"常用词语"_s].append({u"明华"_s});
    return t;
}

// Kangxi counts of the basic rows: 李 7, 明 8, 华 14, 文 4, 婷 12, 博 12.
// 李文婷 has 天8 人11 地16 外13 总23, all 大吉, and 23 is a female lonely
// number; 李明华 has 地格 22 (凶); 李博文 has 人格 19 (大凶).
const QStringList kPageNames{u"李明华"_s, u"李文婷"_s, u"李博文"_s};

} // namespace

// Each test gets its own fixture file, dialog recorder and main window, so that settings and grid
// contents do not carry over. Modal windows are played by handlers queued in m_dialogs; a handler
// has to be queued before the click that opens its window.
class TestFilterWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stepOneFiltersThePageGridAfresh();
    void conditionControlsAndTheirStateAcrossOpenings();
    void soundAndMeaningPage();
    void stepTwo_data();
    void stepTwo();
    void stepTwoOnAnEmptyStepOneGrid();
    void rowOperationsInTheStepGrids();
    void exportTheStepOneGrid();
    void windowsAreLaidOutCleanly();

    void refusedSurname_data();
    void refusedSurname();
    void poolRunStopsWhenTheSurnameTurnsInvalid();

private:
    void setSettings(const QString &surname, bool boy);
    // Looks a control up by object name, below the main window unless another parent is given.
    // Names such as Button1 occur in more than one window, so code playing inside a dialog passes
    // that dialog. A missing control ends the program through qFatal, so callers may use the
    // result without a null check.
    template <typename T> T *child(const QString &name, QObject *in = nullptr)
    {
        T *c = (in ? in : m_w.get())->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    TForm4 *form4() { return m_w->context().windows.get<TForm4>(); }
    TForm6 *form6() { return m_w->context().windows.get<TForm6>(); }
    // Fills the high-score grid with scored names, 序号 from 1, and shows
    // the page.
    void fillHighScoreGrid(const QStringList &names);
    // Opens the step-1 window from the high-score page with a handler that
    // plays the user inside it.
    void openStepOne(const std::function<void(TForm4 *)> &user);
    static QStringList names(const TextGridModel &g);

    // The order of these three members matters: they are destroyed in reverse, so the window goes
    // before the recorder and the file it was built on.
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

void TestFilterWindows::init()
{
    // The file comes first because the window is given its path, and the recorder second because
    // the window is given a reference to it.
    m_fx = std::make_unique<FixtureFile>(FilterTables());
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
    m_w->show();
}

void TestFilterWindows::cleanup()
{
    // The window is destroyed before the recorder is questioned, so that whatever its destruction
    // does with dialogs is counted too. If the check fails, the function returns here, and the
    // next init() replaces the recorder and the file.
    m_w.reset();
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

// Puts a surname, a sex and the two-character choice into the controls of the settings window. No
// save button is pressed: the tests work with what the controls hold.
void TestFilterWindows::setSettings(const QString &surname, bool boy)
{
    auto *f7 = m_w->context().windows.get<TForm7>();
    // The record is opened before the controls are written, so that the values set below are the
    // last to arrive.
    f7->openRecord();
    child<QLineEdit>(u"editxs"_s, f7)->setText(surname);
    child<QRadioButton>(boy ? u"RadioButton1"_s : u"RadioButton2"_s, f7)->setChecked(true);
    // click() also emits clicked(), which setChecked() does not.
    child<QRadioButton>(u"RadioButton6"_s, f7)->click(); // 两字
}

void TestFilterWindows::fillHighScoreGrid(const QStringList &list)
{
    m_w->showPage(u"TabSheet1"_s);
    TextGridModel &g = child<ResultGrid>(u"StringGrid1"_s)->grid();
    // One row more than there are names, since grid row 0 is the header.
    g.setGridRowCount(static_cast<int>(list.size()) + 1);
    // Name i goes to row i + 1 with that same number in column 0: 李文婷, at index 1, becomes row 2
    // with 序号 2. The filters are expected to keep these numbers, so they show which page row a
    // result came from.
    for (int i = 0; i < list.size(); ++i)
        g.setGridRow(i + 1,
                     QStringList{QString::number(i + 1)} + m_w->context().scoreName(list[i], true, false).cells());
}

void TestFilterWindows::openStepOne(const std::function<void(TForm4 *)> &user)
{
    // The handler keeps its own copy of the callback. A failing QVERIFY or QCOMPARE inside the
    // callback returns from the callback alone, and the test function goes on.
    m_dialogs->modalHandlers.enqueue([user](QDialog *d) {
        auto *f = qobject_cast<TForm4 *>(d);
        if (!f)
            qFatal("the filter window expected");
        user(f);
        return int(QDialog::Accepted);
    });
    // The handler has run by the time this click returns, so callbacks may capture the caller's
    // locals by reference, and the caller can check the results straight afterwards.
    QTest::mouseClick(child<QPushButton>(u"Button8"_s), Qt::LeftButton);
}

// Gives each row below the header as 序号, a space and the name, such as "2 李文婷". A blank row comes
// out as a single space, which the step-2 expectations count on.
QStringList TestFilterWindows::names(const TextGridModel &g)
{
    QStringList out;
    for (int r = 1; r < g.gridRowCount(); ++r)
        out << g.cell(0, r) + u' ' + g.cell(1, r);
    return out;
}

void TestFilterWindows::stepOneFiltersThePageGridAfresh()
{
    setSettings(u"李"_s, true);
    fillHighScoreGrid(kPageNames);
    // Set as the last statement of the callback and checked after it. It stays false if the window
    // never opened or if a comparison inside returned early.
    bool played = false;
    openStepOne([&](TForm4 *f) {
        const TextGridModel &g = f->resultGrid()->grid();
        // A result grid without names still has two rows, the header and a blank one. One match
        // gives the same count, which is why the checks for an empty result also read cell (0, 1),
        // column first.
        QCOMPARE(g.gridRowCount(), 2);
        QCOMPARE(g.gridRow(0), ResultGridHeader());

        // Nothing checked copies every row whole.
        child<QPushButton>(u"Button1"_s, f)->click();
        QCOMPARE(names(g), (QStringList{u"1 李明华"_s, u"2 李文婷"_s, u"3 李博文"_s}));
        QCOMPARE(g.gridRow(2), child<ResultGrid>(u"StringGrid1"_s)->grid().gridRow(2));

        // Fixed first character 文: only row 2, with its own 序号.
        child<QCheckBox>(u"CheckBox27"_s, f)->setChecked(true);
        child<QLineEdit>(u"Edit5"_s, f)->setText(u"文"_s);
        child<QPushButton>(u"Button4"_s, f)->click();
        QCOMPARE(names(g), QStringList{u"2 李文婷"_s});

        // The stroke filter starts again from the page grid: with its
        // conditions off it keeps every row, whatever the character page says.
        child<QPushButton>(u"Button3"_s, f)->click();
        QCOMPARE(names(g).size(), 3);

        // Element condition D with 火: the surname 李 is 火, so nothing stays.
        child<QCheckBox>(u"CheckBox4"_s, f)->setChecked(true);
        child<QCheckBox>(u"CheckBox21"_s, f)->setChecked(true);
        child<QPushButton>(u"Button1"_s, f)->click();
        QCOMPARE(g.gridRowCount(), 2);
        QVERIFY(g.cell(0, 1).isEmpty());

        // Kangxi first-character strokes 4 to 8: 明 8 and 文 4, not 博 12.
        child<QRadioButton>(u"RadioButton2"_s, f)->setChecked(true);
        child<QCheckBox>(u"CheckBox25"_s, f)->setChecked(true);
        child<QComboBox>(u"ComboBox1"_s, f)->setCurrentText(u"4"_s);
        child<QComboBox>(u"ComboBox2"_s, f)->setCurrentText(u"8"_s);
        child<QPushButton>(u"Button3"_s, f)->click();
        // Both names sit on a limit, 文 on 4 and 明 on 8, so the limits themselves must count as
        // inside. The element boxes that emptied the grid a moment ago are still checked and must
        // have no effect on this button.
        QCOMPARE(names(g), (QStringList{u"1 李明华"_s, u"2 李文婷"_s}));
        played = true;
    });
    QVERIFY(played);
    // The opening of the filter window is itself recorded as a message, and here it has to be the
    // first one.
    QCOMPARE(m_dialogs->messages.first().title, u"超级吉祥筛选"_s);
    // The opened window is in messages but must not be in texts(), which has to be empty: none of
    // the filter runs above may show a notice.
    QVERIFY(m_dialogs->texts().isEmpty());
}

void TestFilterWindows::soundAndMeaningPage()
{
    setSettings(u"李"_s, true);
    fillHighScoreGrid(kPageNames);
    bool played = false;
    openStepOne([&](TForm4 *f) {
        const TextGridModel &g = f->resultGrid()->grid();
        // Tab indexes count from 0, so this is the fourth page.
        QCOMPARE(child<QTabWidget>(u"PageControl1"_s, f)->tabText(3), u"根据音义筛选"_s);
        QVERIFY(child<QCheckBox>(u"CheckBox30"_s, f)->isChecked());
        child<QPushButton>(u"Button6"_s, f)->click();
        // 李明华 drops out because the fixture lists 明华 among the everyday words. The other two keep
        // their numbers 2 and 3.
        QCOMPARE(names(g), (QStringList{u"2 李文婷"_s, u"3 李博文"_s}));
        // Unchecked, the page keeps every row, like the other pages.
        child<QCheckBox>(u"CheckBox30"_s, f)->setChecked(false);
        child<QPushButton>(u"Button6"_s, f)->click();
        QCOMPARE(names(g).size(), 3);
        played = true;
    });
    QVERIFY(played);
}

void TestFilterWindows::conditionControlsAndTheirStateAcrossOpenings()
{
    setSettings(u"李"_s, true);
    fillHighScoreGrid(kPageNames);
    openStepOne([&](TForm4 *f) {
        QVERIFY(child<QRadioButton>(u"RadioButton1"_s, f)->isChecked());
        // The expected size and initial choice of each list. All six start disabled, whatever they
        // show; the last two, with 90 entries, are unlocked by CheckBox29 further down.
        const struct {
            QString name;
            int items;
            QString current;
        } lists[] = {{u"ComboBox1"_s, 30, u"1"_s},  {u"ComboBox2"_s, 30, u"10"_s}, {u"ComboBox3"_s, 30, u"1"_s},
                     {u"ComboBox4"_s, 30, u"10"_s}, {u"ComboBox6"_s, 90, u"10"_s}, {u"ComboBox5"_s, 90, u"30"_s}};
        for (const auto &l : lists) {
            auto *c = child<QComboBox>(l.name, f);
            QCOMPARE(c->count(), l.items);
            QCOMPARE(c->currentText(), l.current);
            QVERIFY(!c->isEnabled());
        }
        auto *a = child<QCheckBox>(u"CheckBox1"_s, f);
        auto *wood = child<QCheckBox>(u"CheckBox6"_s, f);
        QCOMPARE(wood->text(), u"木"_s);
        QVERIFY(!wood->isEnabled());
        a->click();
        QVERIFY(wood->isEnabled());
        // click() does nothing on a disabled button, so this works only because condition A was
        // switched on just before.
        wood->click();
        child<QCheckBox>(u"CheckBox29"_s, f)->click();
        QVERIFY(child<QComboBox>(u"ComboBox6"_s, f)->isEnabled());
        child<QPushButton>(u"Button1"_s, f)->click();
        QCOMPARE(f->resultGrid()->grid().gridRowCount(), 2); // 明 火, 文 水, 博 水: no 木
        QVERIFY(f->resultGrid()->grid().cell(0, 1).isEmpty());
        // Off again: the boxes are disabled but stay checked.
        a->click();
        QVERIFY(!wood->isEnabled());
        QVERIFY(wood->isChecked());
        // The third click leaves condition A on again. The second opening below expects to find it
        // checked, with 木 still chosen.
        a->click();
    });
    openStepOne([&](TForm4 *f) {
        // The grid starts empty; every control is as the user left it.
        QCOMPARE(f->resultGrid()->grid().gridRowCount(), 2);
        QVERIFY(f->resultGrid()->grid().cell(0, 1).isEmpty());
        QVERIFY(child<QCheckBox>(u"CheckBox1"_s, f)->isChecked());
        QVERIFY(child<QCheckBox>(u"CheckBox6"_s, f)->isChecked());
        QVERIFY(child<QComboBox>(u"ComboBox5"_s, f)->isEnabled());
    });
}

void TestFilterWindows::stepTwo_data()
{
    QTest::addColumn<bool>("boy");
    QTest::addColumn<bool>("uncheckLonely");
    // The rows expected in the step-2 grid, as names() writes them; the single space stands for
    // the blank row at the end.
    QTest::addColumn<QStringList>("kept");
    QTest::addRow("a boy: lonely numbers are not looked at") << true << false << QStringList{u"2 李文婷"_s, u" "_s};
    QTest::addRow("a girl: 总格 23 is a lonely number") << false << false << QStringList{u" "_s};
    // Differs from the row above in the lonely box alone, so 李文婷 coming back shows that this box
    // was what removed her.
    QTest::addRow("a girl who unchecks the lonely box") << false << true << QStringList{u"2 李文婷"_s, u" "_s};
}

void TestFilterWindows::stepTwo()
{
    QFETCH(bool, boy);
    QFETCH(bool, uncheckLonely);
    QFETCH(QStringList, kept);
    setSettings(u"李"_s, boy);
    fillHighScoreGrid(kPageNames);
    bool played = false;
    // Plays the user in the step-2 window. It is defined out here but runs nested, while the
    // handler of the step-1 window is still active.
    const auto user = [&](QDialog *d) {
        auto *f = qobject_cast<TForm6 *>(d);
        // The initial state of every numbered box except CheckBox6, which depends on the sex and
        // is checked separately below.
        const QList<std::pair<QString, bool>> defaults{
            {u"CheckBox1"_s, true},  {u"CheckBox2"_s, true}, {u"CheckBox3"_s, true}, {u"CheckBox4"_s, false},
            {u"CheckBox5"_s, false}, {u"CheckBox7"_s, true}, {u"CheckBox8"_s, true}, {u"CheckBox9"_s, false}};
        for (const auto &[name, on] : defaults)
            QCOMPARE(child<QCheckBox>(name, f)->isChecked(), on);
        auto *lonely = child<QCheckBox>(u"CheckBox6"_s, f);
        // For a boy the lonely box is both disabled and unchecked; for a girl it is enabled and
        // checked.
        QCOMPARE(lonely->isEnabled(), !boy);
        QCOMPARE(lonely->isChecked(), !boy);
        if (uncheckLonely)
            lonely->click();
        child<QPushButton>(u"Button1"_s, f)->click();
        // Always one empty row at the end.
        QCOMPARE(names(f->resultGrid()->grid()), kept);
        played = true;
    };
    openStepOne([&](TForm4 *f) {
        // Queued from inside the step-1 handler, ahead of the Button2 click that opens step 2.
        m_dialogs->modalHandlers.enqueue([&](QDialog *d) {
            user(d);
            return int(QDialog::Accepted);
        });
        // Step 2 filters the step-1 grid, so that grid has to be filled first. Without this click
        // the notice tested in stepTwoOnAnEmptyStepOneGrid would appear and the check of texts()
        // below would fail.
        child<QPushButton>(u"Button1"_s, f)->click();
        child<QPushButton>(u"Button2"_s, f)->click();
    });
    QVERIFY(played);
    QVERIFY(m_dialogs->texts().isEmpty());
    // Step 2 opens after step 1, so its window title is the last one recorded.
    QCOMPARE(m_dialogs->messages.last().title, u"超吉筛选"_s);
}

void TestFilterWindows::stepTwoOnAnEmptyStepOneGrid()
{
    setSettings(u"李"_s, true);
    fillHighScoreGrid(kPageNames);
    // Stays 0 if the step-2 handler never runs, so the final comparison with 2 also proves that
    // the window opened and its filter button was pressed.
    int rows = 0;
    openStepOne([&](TForm4 *f) {
        m_dialogs->modalHandlers.enqueue([&](QDialog *d) {
            auto *f6 = qobject_cast<TForm6 *>(d);
            child<QPushButton>(u"Button1"_s, f6)->click();
            rows = f6->resultGrid()->grid().gridRowCount();
            return int(QDialog::Accepted);
        });
        child<QPushButton>(u"Button2"_s, f)->click();
    });
    // Exactly one notice is expected, and it does not block the way: the last message is still the
    // opening of TForm6.
    QCOMPARE(
        m_dialogs->texts(),
        QStringList{
            u"提示|超吉筛选是对下方表格的筛选，下方表格没有名字，超吉筛选也将筛选不到名字，请先执行步骤1 条件筛选"_s});
    QCOMPARE(m_dialogs->messages.last().text, u"TForm6"_s);
    // The header and one blank row, the same shape as an empty step-1 grid.
    QCOMPARE(rows, 2);
}

void TestFilterWindows::rowOperationsInTheStepGrids()
{
    setSettings(u"李"_s, true);
    fillHighScoreGrid(kPageNames);
    openStepOne([&](TForm4 *f) {
        // The report and the favourites window open within the filter window.
        m_dialogs->modalHandlers.enqueue([](QDialog *) { return int(QDialog::Accepted); });
        m_dialogs->modalHandlers.enqueue([](QDialog *) { return int(QDialog::Accepted); });
        child<QPushButton>(u"Button1"_s, f)->click();
        ResultGrid *view = f->resultGrid();
        // Model rows do not count the header, so model row 1 is the second name, 李文婷. Column 3 is
        // not the name column, yet the menu actions must still work on the name of that row.
        view->setCurrentIndex(view->model()->index(1, 3));
        child<QAction>(u"N3"_s, view)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"李文婷"_s);
        child<QAction>(u"N2"_s, view)->trigger();
        // N2 has to reach the database and not just show its notice, so the favourites table is
        // queried directly.
        QCOMPARE(m_w->store().RunQuery(u"select 名字 from 自选列表"_s).size(), 1);
        child<QAction>(u"N1"_s, view)->trigger();
        child<QAction>(u"N4"_s, view)->trigger();
    });
    QCOMPARE(m_dialogs->texts(), (QStringList{u"提示|已复制名字 李文婷 ！"_s, u"提示|成功添加名字李文婷！"_s}));
    QStringList opened;
    for (const auto &m : m_dialogs->messages)
        if (m.kind == u"modal")
            opened << m.text;
    // The filter window comes first, then the report from N1 and the favourites window from N4.
    // Copying and adding a favourite open no window.
    QCOMPARE(opened, (QStringList{u"TForm4"_s, u"TForm2"_s, u"TForm8"_s}));
    // The step-2 grid offers the same menu.
    for (const char16_t *item : {u"N1", u"N2", u"N3", u"N4"})
        QVERIFY(form6()->resultGrid()->findChild<QAction *>(QString::fromUtf16(item)));
}

void TestFilterWindows::exportTheStepOneGrid()
{
    setSettings(u"李"_s, true);
    fillHighScoreGrid(kPageNames);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"step1.txt"_s);
    // The file name is queued before Button5 asks for one. The directory is temporary and is
    // removed with everything in it when the test ends.
    m_dialogs->saveAnswers.enqueue(path);
    openStepOne([&](TForm4 *f) {
        child<QCheckBox>(u"CheckBox27"_s, f)->setChecked(true);
        child<QLineEdit>(u"Edit5"_s, f)->setText(u"明"_s);
        child<QPushButton>(u"Button4"_s, f)->click();
        child<QPushButton>(u"Button5"_s, f)->click();
    });
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is read back in the local 8-bit encoding. Every line ends in CR LF, so splitting
    // leaves an empty last piece, which the count below includes.
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u"\r\n"_s);
    QCOMPARE(lines.size(), 3); // header, one row, and the end of the last line
    // Cells are separated by "|", and the exported row keeps its 序号 1.
    QVERIFY(lines[1].startsWith(u"1|李明华|"_s));
}

void TestFilterWindows::windowsAreLaidOutCleanly()
{
    TForm4 *f4 = form4();
    f4->show();
    // A tab widget shows one page at a time, so each page is brought to the front before its
    // layout is examined.
    for (int i = 0; i < f4->pageControl()->count(); ++i) {
        f4->pageControl()->setCurrentIndex(i);
        QCOMPARE(LayoutProblems(f4), QStringList());
    }
    f4->hide();
    TForm6 *f6 = form6();
    f6->show();
    QCOMPARE(LayoutProblems(f6), QStringList());
    f6->hide();
}

void TestFilterWindows::refusedSurname_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("action");
    // Three surnames to refuse: an empty one, a valid one followed by a stray sign, and 甲, which
    // is in the dictionary but has no row in 五行.
    const QStringList surnames{QString(), u"李<"_s, u"甲"_s};
    const QStringList actions{u"high-score run"_s, u"custom run"_s,    u"classic names"_s, u"classic filter"_s,
                              u"classic report"_s, u"add favourite"_s, u"step-1 filter"_s};
    // Crosses 7 actions with 3 surnames, giving 21 rows. The surname is repeated in the row name
    // so that a failure can be told apart.
    for (const QString &a : actions)
        for (const QString &s : surnames)
            QTest::addRow("%s with the surname \"%s\"", qPrintable(a), qPrintable(s)) << s << a;
}

void TestFilterWindows::refusedSurname()
{
    QFETCH(QString, surname);
    QFETCH(QString, action);
    // Every case starts from a valid surname, so that there are names in the grids before it is
    // spoiled.
    setSettings(u"李"_s, true);
    fillHighScoreGrid(kPageNames);
    // Changes the surname field alone and leaves the sex and the other settings as they were.
    const auto settingsSurname = [this](const QString &s) {
        child<QLineEdit>(u"editxs"_s, m_w->context().windows.get<TForm7>())->setText(s);
    };
    const QString refused = u"提示|姓氏输入不正确"_s;

    if (action == u"high-score run") {
        settingsSurname(surname);
        QTest::mouseClick(child<QPushButton>(u"Button5"_s), Qt::LeftButton);
        // The earlier list goes first, as at every start.
        QCOMPARE(child<ResultGrid>(u"StringGrid1"_s)->grid().gridRowCount(), 2);
        QVERIFY(child<ResultGrid>(u"StringGrid1"_s)->grid().cell(1, 1).isEmpty());
        // An inactive timer means that no run was started.
        QVERIFY(!m_w->timer2()->isActive());
    } else if (action == u"custom run") {
        m_w->showPage(u"TabSheet3"_s);
        child<QPlainTextEdit>(u"Memo2"_s)->setPlainText(u"明华"_s);
        QTest::mouseClick(child<QPushButton>(u"Button6"_s), Qt::LeftButton);
        // The first run, under the valid surname, is ticked by hand to its end so that the grid
        // holds names the refused start has to clear.
        while (m_w->timer1()->isActive())
            m_w->poolController()->tick();
        // Drops what the completed run reported, so that the comparison at the end sees the
        // refusal alone.
        m_dialogs->messages.clear();
        settingsSurname(surname);
        QTest::mouseClick(child<QPushButton>(u"Button6"_s), Qt::LeftButton);
        QCOMPARE(child<ResultGrid>(u"StringGrid2"_s)->grid().gridRowCount(), 2);
        QVERIFY(child<ResultGrid>(u"StringGrid2"_s)->grid().cell(1, 1).isEmpty());
        QVERIFY(!m_w->timer1()->isActive());
    } else if (action.startsWith(u"classic")) {
        m_w->showPage(u"TabSheet6"_s);
        // Fills the classic list while the surname is still valid; the report case below needs a
        // row to stand on.
        QTest::mouseClick(child<QPushButton>(u"Button9"_s), Qt::LeftButton);
        settingsSurname(surname);
        ResultGrid *names = child<ResultGrid>(u"StringGrid4"_s);
        if (action == u"classic names") {
            QTest::mouseClick(child<QPushButton>(u"Button9"_s), Qt::LeftButton);
            // This grid has no header: when emptied it is a single blank row, and its names begin
            // at row 0.
            QCOMPARE(names->grid().gridRowCount(), 1);
            QVERIFY(names->grid().cell(0, 0).isEmpty());
        } else if (action == u"classic filter") {
            QTest::mouseClick(child<QPushButton>(u"Button25"_s), Qt::LeftButton);
            // The filter's own grid does have a header, so with no names it counts 2.
            QCOMPARE(child<ResultGrid>(u"StringGrid5"_s)->grid().gridRowCount(), 2);
        } else {
            // Asks for the report of the first name. That none opens is checked by the loop over
            // the messages at the end.
            names->setCurrentIndex(names->model()->index(0, 0));
            child<QAction>(u"N1"_s, names)->trigger();
        }
    } else if (action == u"add favourite") {
        settingsSurname(surname);
        ResultGrid *view = child<ResultGrid>(u"StringGrid1"_s);
        view->setCurrentIndex(view->model()->index(0, 1));
        child<QAction>(u"MenuItem2"_s, view)->trigger();
        // The refusal must come before anything is written, so the table stays empty.
        QVERIFY(m_w->store().RunQuery(u"select 名字 from 自选列表"_s).isEmpty());
    } else if (action == u"step-1 filter") {
        openStepOne([&](TForm4 *f) {
            // An accepted filter first, under the valid surname. With no condition checked it
            // copies all three names, which makes the 4 rows expected after the refusal: header
            // and names.
            child<QPushButton>(u"Button1"_s, f)->click();
            settingsSurname(surname);
            child<QPushButton>(u"Button3"_s, f)->click();
            // The list of the last accepted filter stays.
            QCOMPARE(f->resultGrid()->grid().gridRowCount(), 4);
        });
    }
    // Each action must give the notice exactly once, with nothing before or after it.
    QCOMPARE(m_dialogs->texts(), QStringList{refused});
    // The only window allowed to open is TForm4, which the step-1 case needs. A report opened in
    // spite of the refusal would fail here under its own name.
    for (const auto &m : m_dialogs->messages)
        QVERIFY2(m.kind != u"modal" || m.text == u"TForm4", qPrintable(m.text));
}

void TestFilterWindows::poolRunStopsWhenTheSurnameTurnsInvalid()
{
    setSettings(u"李"_s, true);
    m_w->showPage(u"TabSheet3"_s);
    child<QPlainTextEdit>(u"Memo2"_s)->setPlainText(u"明华文博一思雪婷"_s);
    // With no time allowed per tick, the run should still be under way after the click, which the
    // timer check below confirms before the surname is cleared.
    m_w->poolController()->setTickBudget(std::chrono::milliseconds(0));
    QTest::mouseClick(child<QPushButton>(u"Button6"_s), Qt::LeftButton);
    QVERIFY(m_w->timer1()->isActive());
    child<QLineEdit>(u"editxs"_s, m_w->context().windows.get<TForm7>())->clear();
    // One tick by hand, without waiting for the timer. It must notice the cleared field, so the
    // surname has to be checked during a run as well as at its start.
    m_w->poolController()->tick();
    QVERIFY(!m_w->timer1()->isActive());
    // The stop is announced with the same notice as a refused start, and once only.
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|姓氏输入不正确"_s});
}

QTEST_MAIN(TestFilterWindows)
#include "tst_filterwindows.moc"
