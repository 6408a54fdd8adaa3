/*
 * Checks the life of a favourite name: how it is saved with its flags and sex, how the list shows,
 * deletes and copies it, and how its report is scored later. The tests run a real main window over
 * a store filled from fixture tables, with dialogs that record instead of waiting for a person.
 * inFavourites() queues a callback before opening the window, so the callback acts while the
 * window is up. Results are read back from the stored rows, the window's controls and the recorded
 * messages. Confirm answers and report handlers have to be queued before the click that needs
 * them.
 */
#include "fixture.h"
#include "recordingdialogs.h"

#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "gui/app/tform1.h"
#include "gui/generation/favouritesmodel.h"
#include "gui/generation/resultgrid.h"
#include "gui/generation/tform8.h"
#include "gui/kit/htmlview.h"
#include "gui/numerology/tform2.h"
#include "gui/settings/tform7.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

// Qt Test calls init() before and cleanup() after every data row, so no test sees favourites saved
// by another. A slot ending in _data fills the table that the slot of the same name then reads row
// by row with QFETCH.
class TestFavourites : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowControls();
    void savesWithTheSettings_data();
    void savesWithTheSettings();
    void deleteKeyAsksFirst();
    void flagsComeFromTheName_data();
    void flagsComeFromTheName();
    void gridRowTellsTheSurnameLength();
    void flagsThatContradictTheNameGiveWay();
    void openSexIsSavedEmpty();
    void emptyNameIsNotSaved();
    void savedTwiceListedTwiceAndDeletedOneByOne();
    void copiesTheCurrentName_data();
    void copiesTheCurrentName();
    void emptyListDoesNothing();
    void analysedWithTheStoredFlagsAndSex();
    void emptyStoredSexFollowsTheSettings();

private:
    void start(const TableRows &tables);
    Context &ctx() { return m_w->context(); }
    // Sets the settings window's controls as the user would.
    void setSettings(const QString &surname, const QString &sex, bool singleName);
    // Opens the favourites window and plays the user inside it.
    void inFavourites(const std::function<void(TForm8 *)> &user);
    void click(QWidget *window, const QString &control);
    // Reads the list from the store again at every call, so a test sees what was saved and not
    // what the window's model happens to hold.
    QList<Favourite> stored() { return LoadFavourites(ctx().store); }
    QStringList storedNames();

    // The order of these members matters. They are destroyed from the last to the first, so the
    // tester goes before the window whose model it watches, and the window before the dialogs and
    // the store file it was built on.
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Besides init(), openSexIsSavedEmpty() calls this in the middle of a test to begin again on other
// tables. The old tester and window go first, because the dialogs object the window was built with
// is replaced further down.
void TestFavourites::start(const TableRows &tables)
{
    m_tester.reset();
    m_w.reset();
    m_fx = std::make_unique<FixtureFile>(tables);
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
    // The tester stays attached for the whole test. It checks the model again whenever rows come
    // or go, and in QtTest mode a breach counts as a failure of the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(ctx().windows.get<TForm8>()->model(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestFavourites::init()
{
    start(BasicTables());
}

// The window is taken down before the dialogs are asked whether they are idle, so whatever it does
// while closing is covered by the check as well.
void TestFavourites::cleanup()
{
    m_tester.reset();
    m_w.reset();
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

// Any sex other than 男 picks RadioButton2. No button is pressed to save: the tests count on a
// changed control taking effect for the next AddFavourite() or report.
void TestFavourites::setSettings(const QString &surname, const QString &sex, bool singleName)
{
    TForm7 *settings = ctx().windows.get<TForm7>();
    settings->openRecord();
    settings->findChild<QLineEdit *>(u"editxs"_s)->setText(surname);
    settings->findChild<QRadioButton *>(sex == u"男" ? u"RadioButton1"_s : u"RadioButton2"_s)->setChecked(true);
    settings->findChild<QRadioButton *>(singleName ? u"RadioButton5"_s : u"RadioButton6"_s)->setChecked(true);
}

// The callback runs inside the call of ShowFavourites(), so locals it captures by reference are
// still alive. A failed QCOMPARE in the callback normally returns from the callback alone, and the
// rest of the test goes on. The check on ran catches a window that never opened, which would
// otherwise pass with nothing tested.
void TestFavourites::inFavourites(const std::function<void(TForm8 *)> &user)
{
    bool ran = false;
    m_dialogs->modalHandlers.enqueue([&](QDialog *d) {
        user(qobject_cast<TForm8 *>(d));
        ran = true;
        return int(QDialog::Rejected);
    });
    ShowFavourites(ctx());
    QVERIFY(ran);
}

// Actions are looked up first, so one list of names can mix the menu entries N1 to N3 with the
// push buttons Button1 to Button3. An action has no widget of its own to click, hence trigger().
void TestFavourites::click(QWidget *window, const QString &control)
{
    if (auto *action = window->findChild<QAction *>(control))
        action->trigger();
    else
        QTest::mouseClick(window->findChild<QPushButton *>(control), Qt::LeftButton);
}

QStringList TestFavourites::storedNames()
{
    QStringList names;
    for (const Favourite &f : stored())
        names << f.name;
    return names;
}

void TestFavourites::windowControls()
{
    TForm8 *f = ctx().windows.get<TForm8>();
    QCOMPARE(f->windowTitle(), u"自选列表"_s);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(f->minimumSize(), f->maximumSize());
    auto *list = f->findChild<QTableView *>(u"DBGrid1"_s);
    QCOMPARE(list->model()->columnCount(), 1);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), u"自选名字"_s);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(f->findChild<QGroupBox *>(u"GroupBox1"_s)->title(), u"自选信息"_s);
    QCOMPARE(f->findChild<QLabel *>(u"Label3"_s)->text(),
             u"提示：\n双击查看评分，\n右键可以进行删除该名字，复制名字，查看名字评分操作。"_s);
    // An entry holds an object name and its caption around a bar: "N2|从列表中删除" splits into N2 and
    // 从列表中删除. The caption is read as a property because QPushButton and QAction both have one
    // called text, but no common base class that declares it.
    const QStringList captions{u"Button1|查看名字解析"_s, u"Button2|复制该名字"_s, u"Button3|从列表删除"_s,
                               u"N1|查看名字解析"_s,      u"N2|从列表中删除"_s,    u"N3|复制名字"_s};
    for (const QString &c : captions) {
        const QString name = c.section(u'|', 0, 0);
        QObject *o = f->findChild<QObject *>(name);
        QVERIFY2(o, qPrintable(name));
        QCOMPARE(o->property("text").toString(), c.section(u'|', 1));
    }
    QCOMPARE(f->findChild<QAction *>(u"N1"_s)->parent()->objectName(), u"PopupMenu1"_s);
}

// 李 with 明华 expects danxing true and danming false, 欧阳 with 婷 the reverse, so flags written to the
// wrong columns cannot pass.
void TestFavourites::savesWithTheSettings_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<bool>("singleName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("flags"); // danxing, danming, xingbie
    QTest::addRow("single surname, two characters, boy")
        << u"李"_s << u"男"_s << false << u"李明华"_s << QStringList{u"true"_s, u"false"_s, u"nan"_s};
    QTest::addRow("double surname, one character, girl")
        << u"欧阳"_s << u"女"_s << true << u"欧阳婷"_s << QStringList{u"false"_s, u"true"_s, u"nv"_s};
}

void TestFavourites::savesWithTheSettings()
{
    QFETCH(QString, surname);
    QFETCH(QString, sex);
    QFETCH(bool, singleName);
    QFETCH(QString, name);
    QFETCH(QStringList, flags);
    setSettings(surname, sex, singleName);
    AddFavourite(ctx(), name);
    // texts() joins title and text with a bar. Comparing the whole list also shows that saving a
    // name raises this one message and nothing else.
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|成功添加名字"_s + name + u"！"_s});
    const QList<Favourite> rows = stored();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(QStringList({rows[0].name, rows[0].danxing, rows[0].danming, rows[0].xingbie}), QStringList{name} + flags);
}

void TestFavourites::deleteKeyAsksFirst()
{
    AddFavourite(ctx(), u"李明华"_s);
    AddFavourite(ctx(), u"李雪婷"_s);
    m_dialogs->messages.clear();
    // Answers are used in the order they were queued. The first Delete is refused and both rows
    // stay; the second is accepted and takes the current row, 李明华, which leaves 李雪婷.
    m_dialogs->confirmAnswers.enqueue(false);
    m_dialogs->confirmAnswers.enqueue(true);
    inFavourites([](TForm8 *f) {
        auto *list = f->findChild<QTableView *>(u"DBGrid1"_s);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->model()->rowCount(), 2);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->model()->rowCount(), 1);
    });
    QCOMPARE(storedNames(), QStringList{u"李雪婷"_s});
    int asked = 0;
    // The favourites window is recorded among the messages too, so the questions are picked out by
    // kind and text instead of by the length of the list.
    for (const auto &m : std::as_const(m_dialogs->messages))
        asked += m.kind == u"confirm" && m.text == u"确实要删除该信息吗？";
    QCOMPARE(asked, 2);
}

void TestFavourites::flagsComeFromTheName_data()
{
    // The name-length choice of the settings plays no part: it is set against
    // the name each time.
    QTest::addColumn<QString>("surname");
    QTest::addColumn<bool>("singleName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("flags"); // danxing, danming
    QTest::addRow("three characters after switching to one character")
        << u"李"_s << true << u"李明华"_s << QStringList{u"true"_s, u"false"_s};
    QTest::addRow("compound surname, one character, settings at two")
        << u"欧阳"_s << false << u"欧阳婷"_s << QStringList{u"false"_s, u"true"_s};
    // From here the surname in the settings disagrees with the name as well. 欧阳明华 under 李 still
    // counts as two characters plus two, and 李雪 under 欧阳 as one plus one.
    QTest::addRow("four characters under a one-character surname")
        << u"李"_s << true << u"欧阳明华"_s << QStringList{u"false"_s, u"false"_s};
    QTest::addRow("two characters under a compound surname")
        << u"欧阳"_s << false << u"李雪"_s << QStringList{u"true"_s, u"true"_s};
}

void TestFavourites::flagsComeFromTheName()
{
    QFETCH(QString, surname);
    QFETCH(bool, singleName);
    QFETCH(QString, name);
    QFETCH(QStringList, flags);
    setSettings(surname, u"男"_s, singleName);
    AddFavourite(ctx(), name);
    const QList<Favourite> rows = stored();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(QStringList({rows[0].danxing, rows[0].danming}), flags);
}

void TestFavourites::gridRowTellsTheSurnameLength()
{
    // A row made by a run for 欧阳 keeps its split after the settings went
    // back to 李 with two characters.
    setSettings(u"李"_s, u"女"_s, false);
    ResultGrid grid(ctx(), ResultGrid::Kind::HighScore, u"grid"_s, nullptr);
    SetResultGridHeader(grid.grid());
    grid.grid().setGridRowCount(2);
    // The row filled here is grid row 1, which is row 0 in the model index used below. The
    // settings would split 欧阳婷 as one plus two and give true, false; the expected false, true
    // stands for two plus one.
    FillResultRow(grid.grid(), 1, u"欧阳婷"_s, true, false,
                  NameScorer{ctx().names.chars(), ctx().names.scores(), Sex::Girl});
    grid.setCurrentIndex(grid.model()->index(0, 1));
    QCOMPARE(grid.currentName(), u"欧阳婷"_s);
    grid.addToFavourites();
    const QList<Favourite> rows = stored();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(QStringList({rows[0].danxing, rows[0].danming}), (QStringList{u"false"_s, u"true"_s}));
}

void TestFavourites::flagsThatContradictTheNameGiveWay()
{
    // Stored as if 李雪婷 had one character after the surname: the report
    // still reads 李 + 雪婷 (天格 8, 地格 23, 总格 30).
    ctx().store.InsertRow(
        u"自选列表"_s,
        {{u"名字"_s, u"李雪婷"_s}, {u"danxing"_s, u"true"_s}, {u"danming"_s, u"true"_s}, {u"xingbie"_s, u"nv"_s}});
    QString page;
    inFavourites([&](TForm8 *f) {
        // Queued from inside the favourites callback, so that it meets the report which the click
        // opens. The handler has to return an int, which rules out QCOMPARE in its body; it copies
        // the page text out and the checks follow once both windows are closed.
        m_dialogs->modalHandlers.enqueue([&page](QDialog *report) {
            page = static_cast<TForm2 *>(report)->view()->toPlainText();
            return int(QDialog::Rejected);
        });
        click(f, u"Button1"_s);
    });
    QVERIFY(page.contains(u"天格 -> 8 (金)"_s));
    QVERIFY(page.contains(u"地格 -> 23 (火)"_s));
    QVERIFY(page.contains(u"总格 -> 30 (水)"_s));
}

void TestFavourites::openSexIsSavedEmpty()
{
    // Settings whose stored sex is neither "nan" nor "nv" leave the choice
    // open; the saved name must not be taken for a girl's later.
    TableRows tables = BasicTables();
    // The window from init() already runs on its own store, so the altered copy of the tables
    // takes effect through a second start().
    tables[u"初始信息"_s][0][1] = u""_s;
    start(tables);
    AddFavourite(ctx(), u"李明华"_s);
    QCOMPARE(stored().value(0).xingbie, u""_s);
}

void TestFavourites::emptyNameIsNotSaved()
{
    AddFavourite(ctx(), QString());
    QVERIFY(stored().isEmpty());
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestFavourites::savedTwiceListedTwiceAndDeletedOneByOne()
{
    setSettings(u"李"_s, u"男"_s, false);
    AddFavourite(ctx(), u"李明华"_s);
    AddFavourite(ctx(), u"李明华"_s);
    setSettings(u"张"_s, u"女"_s, true);
    AddFavourite(ctx(), u"张雪"_s);
    m_dialogs->messages.clear();

    inFavourites([&](TForm8 *f) {
        auto *list = f->findChild<QTableView *>(u"DBGrid1"_s);
        auto *name = f->findChild<QLineEdit *>(u"DBEdit1"_s);
        auto *sex = f->findChild<QLineEdit *>(u"Edit1"_s);
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(list->model()->index(1, 0).data().toString(), u"李明华"_s);
        QCOMPARE(f->currentRow(), 0);
        QCOMPARE(name->text(), u"李明华"_s);
        // The window shows the stored code nan as 男, and nv as 女 further down.
        QCOMPARE(sex->text(), u"男"_s);

        // Cancel keeps the row.
        m_dialogs->confirmAnswers.enqueue(false);
        click(f, u"Button3"_s);
        QCOMPARE(storedNames(), QStringList({u"李明华"_s, u"李明华"_s, u"张雪"_s}));
        QCOMPARE(list->model()->rowCount(), 3);

        // OK on the second of the twins: the other stays, and the row after
        // it becomes current.
        list->setCurrentIndex(list->model()->index(1, 0));
        m_dialogs->confirmAnswers.enqueue(true);
        click(f, u"N2"_s);
        QCOMPARE(storedNames(), QStringList({u"李明华"_s, u"张雪"_s}));
        QCOMPARE(list->model()->rowCount(), 2);
        // The stored names would look the same whichever twin had gone. What tells that the
        // deletion was made at row 1 is the current row, which stays 1 and now holds 张雪.
        QCOMPARE(f->currentRow(), 1);
        QCOMPARE(name->text(), u"张雪"_s);
        QCOMPARE(sex->text(), u"女"_s);

        // Deleting the last row leaves the one before it current.
        m_dialogs->confirmAnswers.enqueue(true);
        click(f, u"Button3"_s);
        QCOMPARE(storedNames(), QStringList{u"李明华"_s});
        QCOMPARE(f->currentRow(), 0);
        QCOMPARE(name->text(), u"李明华"_s);
    });
    QCOMPARE(m_dialogs->messages.size(), 4); // the window and three questions
    // Entry 0 is the favourites window itself, so the questions start at 1.
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(m_dialogs->messages[i].kind, u"confirm"_s);
        QCOMPARE(m_dialogs->messages[i].title + u'|' + m_dialogs->messages[i].text,
                 u"确认信息框|确实要删除该信息吗？"_s);
    }
}

void TestFavourites::copiesTheCurrentName_data()
{
    QTest::addColumn<QString>("control");
    QTest::addRow("button 复制该名字") << u"Button2"_s;
    QTest::addRow("menu 复制名字") << u"N3"_s;
}

void TestFavourites::copiesTheCurrentName()
{
    QFETCH(QString, control);
    AddFavourite(ctx(), u"李明华"_s);
    AddFavourite(ctx(), u"李雪婷"_s);
    m_dialogs->messages.clear();
    // Emptied first, so that text left by the previous data row cannot satisfy the comparison. The
    // second favourite is made current for a like reason: copying the first one regardless would
    // show.
    QGuiApplication::clipboard()->clear();
    inFavourites([&](TForm8 *f) {
        auto *list = f->findChild<QTableView *>(u"DBGrid1"_s);
        list->setCurrentIndex(list->model()->index(1, 0));
        click(f, control);
    });
    QCOMPARE(QGuiApplication::clipboard()->text(), u"李雪婷"_s);
    // No blank after 名字, one before the mark.
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|已复制名字李雪婷 ！"_s});
}

void TestFavourites::emptyListDoesNothing()
{
    inFavourites([&](TForm8 *f) {
        QCOMPARE(f->currentRow(), -1);
        QCOMPARE(f->findChild<QLineEdit *>(u"DBEdit1"_s)->text(), u""_s);
        // With no current row, the three buttons, the three menu entries and the double click must
        // neither ask, report nor confirm a copy.
        for (const QString &c : {u"Button1"_s, u"Button2"_s, u"Button3"_s, u"N1"_s, u"N2"_s, u"N3"_s})
            click(f, c);
        QTest::mouseDClick(f->findChild<QTableView *>(u"DBGrid1"_s)->viewport(), Qt::LeftButton);
    });
    QCOMPARE(m_dialogs->messages.size(), 1); // the window alone

    // A name saved while the window was closed is there at the next opening.
    AddFavourite(ctx(), u"李明华"_s);
    inFavourites([](TForm8 *f) {
        QCOMPARE(f->model()->rowCount(), 1);
        QCOMPARE(f->findChild<QLineEdit *>(u"DBEdit1"_s)->text(), u"李明华"_s);
    });
}

void TestFavourites::analysedWithTheStoredFlagsAndSex()
{
    // 李雪婷 as a single surname with a two-character name: 天格 8, 人格 18,
    // 地格 23 (a number that counts against a girl), 外格 13, 总格 30.
    setSettings(u"李"_s, u"女"_s, false);
    AddFavourite(ctx(), u"李雪婷"_s);
    // The expected score is taken for a girl, and the next line makes sure a boy's would differ.
    // Without that difference the test could not tell whether the stored sex was used.
    const QString girl = ctx().scoreName(u"李雪婷"_s, true, false, u"nv"_s).score;
    QVERIFY(girl != ctx().scoreName(u"李雪婷"_s, true, false, u"nan"_s).score);
    // The settings change completely afterwards.
    setSettings(u"欧阳"_s, u"男"_s, true);
    m_dialogs->messages.clear();

    // The same report is opened in three ways: by the button, by the menu entry and by a double
    // click on the row. The page text is declared inside the loop, so a report that fails to open
    // leaves it empty instead of keeping the last one.
    for (const QString &control : {u"Button1"_s, u"N1"_s, u"DBGrid1"_s}) {
        QString page;
        inFavourites([&](TForm8 *f) {
            m_dialogs->modalHandlers.enqueue([&page](QDialog *report) {
                page = static_cast<TForm2 *>(report)->view()->toPlainText();
                return int(QDialog::Rejected);
            });
            if (control == u"DBGrid1") {
                auto *list = f->findChild<QTableView *>(u"DBGrid1"_s);
                const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
                // visualRect() gives viewport coordinates, so the events go to the viewport and
                // not to the table. The single click makes the row current before the double
                // click.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
            } else {
                click(f, control);
            }
        });
        QVERIFY2(page.contains(u"天格 -> 8 (金)"_s), qPrintable(control));
        QVERIFY(page.contains(u"地格 -> 23 (火)"_s));
        QVERIFY(page.contains(u"总格 -> 30 (水)"_s));
        QVERIFY(page.contains(u"7-11-12"_s));
        QVERIFY2(page.contains(u"姓名五格评分："_s + girl + u"分"_s), qPrintable(page.right(60)));
    }
}

void TestFavourites::emptyStoredSexFollowsTheSettings()
{
    ctx().store.InsertRow(
        u"自选列表"_s,
        {{u"名字"_s, u"李雪婷"_s}, {u"danxing"_s, u"true"_s}, {u"danming"_s, u"false"_s}, {u"xingbie"_s, u""_s}});
    for (const QString &sex : {u"女"_s, u"男"_s}) {
        // The surname and name length are set against 李雪婷 on purpose: the sex has to come from the
        // settings, while the split still comes from the stored row.
        setSettings(u"欧阳"_s, sex, true);
        const QString expected = ctx().scoreName(u"李雪婷"_s, true, false, sex == u"女" ? u"nv"_s : u"nan"_s).score;
        QString page;
        inFavourites([&](TForm8 *f) {
            QCOMPARE(f->findChild<QLineEdit *>(u"Edit1"_s)->text(), u""_s);
            m_dialogs->modalHandlers.enqueue([&page](QDialog *report) {
                page = static_cast<TForm2 *>(report)->view()->toPlainText();
                return int(QDialog::Rejected);
            });
            click(f, u"Button1"_s);
        });
        QVERIFY2(page.contains(u"姓名五格评分："_s + expected + u"分"_s), qPrintable(sex));
    }
}

// QTEST_MAIN supplies main() together with the QApplication that the widgets need.
QTEST_MAIN(TestFavourites)
#include "tst_favourites.moc"
