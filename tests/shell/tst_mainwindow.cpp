/*
 * Checks the main window as a user meets it: its pages, the buttons leading to them, the name
 * score form, the keyboard order, and the further windows it opens. init() builds and shows a
 * fresh window over fixture tables, and the recording dialogs take the place of real modal loops,
 * so a click that opens a window returns by itself. Pages and windows are made on demand, which is
 * why many tests call showPage() before reaching for a control. The last part checks that windows
 * are centred, stay on screen and are laid out without problems.
 */
#include "fixture.h"
#include "guitest.h"
#include "layoutcheck.h"
#include "recordingdialogs.h"

#include "gui/app/tform1.h"
#include "gui/kit/placement.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutAtStart();
    void pagesInTabOrder();
    void buttonsLeadToTheirPages_data();
    void buttonsLeadToTheirPages();
    void showingTheActivePageDoesNothing();
    void sexCodeFollowsTheChoice();
    void nameScoreRefusesUnknownInput_data();
    void nameScoreRefusesUnknownInput();
    void nameScoreOpensTheReport();
    void enterScoresTheName_data();
    void enterScoresTheName();
    void tabWalksTheQuickButtonsInReadingOrder();
    void keyboardStartsOnTheFirstButton();
    void windowIsMadeAtItsFirstOpeningAndKept_data();
    void windowIsMadeAtItsFirstOpeningAndKept();
    void windowsAreLaidOutCleanly();
    void windowOpensInsideTheScreen_data();
    void windowOpensInsideTheScreen();
    void mainAndSettingsWindowsOpenCentred();

private:
    // Destroyed from the last to the first: the window goes before the dialogs and the store file
    // it was built on.
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
    // Ends the whole run when the control does not exist, so callers use the result without a null
    // check. Controls of a page that is not built yet are not found either: show or request the
    // page first.
    template <typename T> T *child(const QString &name)
    {
        T *c = m_w->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
};

void TestMainWindow::init()
{
    m_fx = std::make_unique<FixtureFile>(BasicTables());
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
    m_w->show();
}

void TestMainWindow::cleanup()
{
    m_w.reset();
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

void TestMainWindow::layoutAtStart()
{
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(m_w->activePage()->objectName(), u"TabSheet11"_s);
    // Both timers are set to one millisecond but must not be running after the start.
    for (const QString &t : {u"Timer1"_s, u"Timer2"_s}) {
        auto *timer = child<QTimer>(t);
        QCOMPARE(timer->interval(), 1);
        QVERIFY(!timer->isActive());
    }
    // Only the home page is built with the window; the score page is built
    // when it is first asked for.
    QVERIFY(!m_w->findChild<QLabel *>(u"Label36"_s));
    // page() builds the score page without turning to it, as the unchanged active page shows. The
    // controls checked from here on come into being with this call.
    QVERIFY(m_w->page(u"TabSheet12"_s));
    QCOMPARE(m_w->activePage()->objectName(), u"TabSheet11"_s);
    QCOMPARE(child<QLineEdit>(u"Edit3"_s)->text(), u"nan"_s);
    QCOMPARE(child<QComboBox>(u"ComboBox1"_s)->currentText(), u"男"_s);
    QCOMPARE(child<QLineEdit>(u"Edit1"_s)->maxLength(), 2);
    QCOMPARE(child<QLineEdit>(u"Edit26"_s)->maxLength(), 2);

    const QStringList label = child<QLabel>(u"Label36"_s)->text().split(u'\n');
    // The text is split at its line breaks, so this count also guards the indexes used below.
    QCOMPARE(label.size(), 11);
    QCOMPARE(label[0], u"说明："_s);
    QCOMPARE(label[3], u"人格，又称\"主运\"，是整个姓名的中心点，人一生的命运。"_s);
    QCOMPARE(label[5], u"总格：主中年至晚年的命运，又称\"后运\"。"_s);
    QCOMPARE(label[10], u"从外格与人格数理关系为人际关系，可影响人的家族亲缘厚薄及本人社交状况的优劣。"_s);

    const QStringList memo = child<QPlainTextEdit>(u"Memo1"_s)->toPlainText().split(u'\n');
    QCOMPARE(memo[0], u"古人云： “赐子千金，不如教子一艺；教子一艺，不如赐子一名。”。"_s);
    QVERIFY(memo.contains(u"本软件主要功能如下："_s));
    QVERIFY(memo.contains(
        u"3. 支持设置固定字，比如您的孩子名字第二个字按辈份必须为某个字 ，那您可以设定该字固定，只找其它字。"_s));
    QVERIFY(memo.contains(u"10.不断更新的知识库。"_s));
}

void TestMainWindow::pagesInTabOrder()
{
    auto *pages = child<QTabWidget>(u"PageControl1"_s);
    // An entry is the page's object name and its tab caption around a bar, the same form the
    // lambda below produces. The numbers in the names do not follow the order of the tabs.
    const QStringList expected{u"TabSheet11|首页"_s,      u"TabSheet6|经典模式"_s, u"TabSheet1|高分模式"_s,
                               u"TabSheet3|自定义模式"_s, u"TabSheet4|诗词模式"_s, u"TabSheet5|诗词模式2"_s,
                               u"TabSheet2|取英文名"_s,   u"TabSheet10|取小名"_s,  u"TabSheet12|名字评分"_s,
                               u"TabSheet13|生辰八字"_s};
    const auto tabs = [pages] {
        QStringList got;
        for (int i = 0; i < pages->count(); ++i)
            got << pages->widget(i)->objectName() + u'|' + pages->tabText(i);
        return got;
    };
    // The tabs of pages not built yet are there from the start, and a page
    // takes its own tab when it is built.
    QCOMPARE(tabs(), expected);
    // Kept just to compare addresses after makeAllPages(); it must not be used as a widget then,
    // since the built page has taken its place. The tab with index 2 is TabSheet1.
    QWidget *standIn = pages->widget(2);
    m_w->makeAllPages();
    QCOMPARE(tabs(), expected);
    QVERIFY(pages->widget(2) != standIn);
    QCOMPARE(m_w->page(u"TabSheet1"_s), pages->widget(2));
    QCOMPARE(m_w->activePage()->objectName(), u"TabSheet11"_s);
    // An unknown name gives null and not some default page.
    QVERIFY(!m_w->page(u"TabSheet99"_s));
}

void TestMainWindow::buttonsLeadToTheirPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addRow("模式选择 from another page") << u"ToolButton1"_s << u"首页"_s;
    QTest::addRow("生辰八字") << u"ToolButton8"_s << u"生辰八字"_s;
    QTest::addRow("名字分析") << u"ToolButton2"_s << u"名字评分"_s;
    QTest::addRow("经典模式") << u"BitBtn2"_s << u"经典模式"_s;
    QTest::addRow("高分模式") << u"BitBtn1"_s << u"高分模式"_s;
    QTest::addRow("组合模式 leads to 自定义模式") << u"BitBtn6"_s << u"自定义模式"_s;
    QTest::addRow("诗词模式") << u"BitBtn3"_s << u"诗词模式"_s;
    QTest::addRow("取英文名") << u"BitBtn4"_s << u"取英文名"_s;
    QTest::addRow("取小名") << u"BitBtn5"_s << u"取小名"_s;
}

void TestMainWindow::buttonsLeadToTheirPages()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    auto *pages = child<QTabWidget>(u"PageControl1"_s);
    // The window opens on the home page, so for this button the test has to leave it first;
    // otherwise the click would prove nothing.
    if (button.startsWith(u"ToolButton1"))
        m_w->showPage(u"TabSheet12"_s);
    // Looked up as QAbstractButton because the names cover tool buttons as well as push buttons.
    QAbstractButton *b = child<QAbstractButton>(button);
    QVERIFY(b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(pages->tabText(pages->currentIndex()), caption);
}

void TestMainWindow::showingTheActivePageDoesNothing()
{
    // Made after init() has shown the window, so whatever happened during the start is not
    // counted. The home page is already active, hence 0; of the two clicks for the score page only
    // the first changes the page, hence 1.
    QSignalSpy spy(m_w.get(), &TForm1::pageActivated);
    QTest::mouseClick(child<QToolButton>(u"ToolButton1"_s), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_w->activePage()->objectName(), u"TabSheet11"_s);
    QTest::mouseClick(child<QToolButton>(u"ToolButton2"_s), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(u"ToolButton2"_s), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

void TestMainWindow::sexCodeFollowsTheChoice()
{
    m_w->showPage(u"TabSheet12"_s);
    auto *sex = child<QComboBox>(u"ComboBox1"_s);
    auto *code = child<QLineEdit>(u"Edit3"_s);
    // The choice stands at 男 when the page is built, so 女 comes first: setting 男 at once would
    // change nothing and leave the handler untested.
    sex->setCurrentText(u"女"_s);
    QCOMPARE(code->text(), u"nv"_s);
    sex->setCurrentText(u"男"_s);
    QCOMPARE(code->text(), u"nan"_s);
}

// The rows cover the two empty fields and a character the dictionary does not hold, first as the
// surname and then as the second of two given characters, where the known 明 must not be enough.
void TestMainWindow::nameScoreRefusesUnknownInput_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("given");
    QTest::addRow("empty surname") << u""_s << u"明"_s;
    QTest::addRow("empty given name") << u"李"_s << u""_s;
    QTest::addRow("surname not in the dictionary") << u"龘"_s << u"明"_s;
    QTest::addRow("one unknown character of two") << u"李"_s << u"明龘"_s;
}

void TestMainWindow::nameScoreRefusesUnknownInput()
{
    QFETCH(QString, surname);
    QFETCH(QString, given);
    m_w->showPage(u"TabSheet12"_s);
    TypeText(child<QLineEdit>(u"Edit1"_s), surname);
    TypeText(child<QLineEdit>(u"Edit26"_s), given);
    QTest::mouseClick(child<QPushButton>(u"Button4"_s), Qt::LeftButton);
    // A single message also means that no report window opened beside the warning.
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|您的输入有误！"_s});
}

void TestMainWindow::nameScoreOpensTheReport()
{
    m_w->showPage(u"TabSheet12"_s);
    TypeText(child<QLineEdit>(u"Edit1"_s), u"欧阳"_s);
    TypeText(child<QLineEdit>(u"Edit26"_s), u"明"_s);
    QTest::mouseClick(child<QPushButton>(u"Button4"_s), Qt::LeftButton);
    QCOMPARE(m_dialogs->messages.size(), 1);
    // The opened window is recorded with its object name, so no handler is needed when the test
    // does not act inside it.
    QCOMPARE(m_dialogs->messages[0].kind, u"modal"_s);
    QCOMPARE(m_dialogs->messages[0].text, u"TForm2"_s);
    // The same name scored as a double surname with a one-character name.
    const NameResult r = m_w->context().scoreName(u"欧阳明"_s, false, true, u"nan"_s);
    QCOMPARE(r.kangxi, u"15-17-8"_s);
    // From the strokes 15, 17 and 8: 天格 15 + 17 = 32, 人格 17 + 8 = 25, 地格 8 + 1 = 9, 外格 15 + 1 = 16
    // and 总格 15 + 17 + 8 = 40.
    QCOMPARE(r.grids, u"32-25-9-16-40"_s);
}

void TestMainWindow::enterScoresTheName_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    // Qt has separate codes for the main Enter key and the one on the keypad. The two rows try one
    // of each, in different fields.
    QTest::addRow("Enter in the given name") << u"Edit26"_s << int(Qt::Key_Return);
    QTest::addRow("keypad Enter in the surname") << u"Edit1"_s << int(Qt::Key_Enter);
}

void TestMainWindow::enterScoresTheName()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    m_w->showPage(u"TabSheet12"_s);
    TypeText(child<QLineEdit>(u"Edit1"_s), u"欧阳"_s);
    TypeText(child<QLineEdit>(u"Edit26"_s), u"明"_s);
    QTest::keyClick(child<QLineEdit>(field), Qt::Key(key));
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].text, u"TForm2"_s);
}

void TestMainWindow::tabWalksTheQuickButtonsInReadingOrder()
{
    const QStringList order{u"BitBtn2"_s, u"BitBtn1"_s, u"BitBtn6"_s, u"BitBtn3"_s, u"BitBtn4"_s, u"BitBtn5"_s};
    // Checks neighbours in pairs: six buttons make five steps, and the last has no successor to
    // compare.
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget *next = child<QPushButton>(order[i])->nextInFocusChain();
        // The focus chain also holds widgets that take no keyboard focus, such as labels, so these
        // are passed over to reach the next stop of the Tab key.
        while (next && next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next ? next->objectName() : QString(), order[i + 1]);
    }
}

void TestMainWindow::keyboardStartsOnTheFirstButton()
{
    m_w->activateWindow();
    // QApplication::focusWidget() is null until the window is active, and activation is up to the
    // window system, so the test has to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    QWidget *focus = QApplication::focusWidget();
    QCOMPARE(focus ? focus->objectName() : QString(), u"BitBtn2"_s);
    QTest::keyClick(focus, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"BitBtn1"_s);
}

void TestMainWindow::windowOpensInsideTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");
    // Half the room left over is put on either side: (1920 - 520) / 2 = 700 and (1040 - 340) / 2 =
    // 350. In the next row the area begins at x = 64, so 64 + (1856 - 866) / 2 = 559.
    QTest::addRow("fits: centred") << QRect(0, 0, 1920, 1040) << QSize(520, 340) << QPoint(700, 350);
    QTest::addRow("panel on the left") << QRect(64, 0, 1856, 1080) << QSize(866, 542) << QPoint(559, 269);
    // The report at scale 2 on a 1400-pixel screen: its title bar stays on screen.
    QTest::addRow("taller than the screen") << QRect(0, 32, 2560, 1368) << QSize(1704, 1428) << QPoint(428, 32);
    // Here x would be (800 - 866) / 2 = -33 and is held at 0, while y still has room and is
    // centred: (600 - 542) / 2 = 29.
    QTest::addRow("wider than the screen") << QRect(0, 0, 800, 600) << QSize(866, 542) << QPoint(0, 29);
}

void TestMainWindow::windowOpensInsideTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QCOMPARE(CentredPosition(available, size), position);
}

void TestMainWindow::mainAndSettingsWindowsOpenCentred()
{
    const QRect area = m_w->screen()->availableGeometry();
    // The frame is measured, title bar and borders included, because those have to fit on the
    // screen too.
    QCOMPARE(m_w->frameGeometry().topLeft(), CentredPosition(area, m_w->frameGeometry().size()));
    QPoint settingsAt;
    // The handler shows the dialog itself so that it has a place on screen when its frame is read.
    // It returns an int, so it cannot hold a QCOMPARE; it stores the distance from the expected
    // corner, which has to be zero.
    m_dialogs->modalHandlers.enqueue([&](QDialog *d) {
        d->show();
        settingsAt = d->frameGeometry().topLeft() - CentredPosition(area, d->frameGeometry().size());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QToolButton>(u"ToolButton7"_s), Qt::LeftButton);
    QCOMPARE(settingsAt, QPoint(0, 0));
}

void TestMainWindow::windowIsMadeAtItsFirstOpeningAndKept_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addRow("设置信息") << u"ToolButton7"_s << u"TForm7"_s;
    QTest::addRow("自选列表") << u"ToolButton4"_s << u"TForm8"_s;
    QTest::addRow("新华字典") << u"ToolButton3"_s << u"TForm9"_s;
    QTest::addRow("趣味工具") << u"ToolButton5"_s << u"TForm13"_s;
}

// The main window shows without making the other windows; each is made when
// it first opens and is the same window at every later opening.
void TestMainWindow::windowIsMadeAtItsFirstOpeningAndKept()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    // Other windows become direct children of the main window when they are made, so an empty list
    // here means that none exists yet.
    QVERIFY(m_w->findChildren<QDialog *>(Qt::FindDirectChildrenOnly).isEmpty());
    QList<QDialog *> opened;
    for (int i = 0; i < 2; ++i) {
        m_dialogs->modalHandlers.enqueue([&opened](QDialog *d) {
            opened << d;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QToolButton>(button), Qt::LeftButton);
    }
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0]->objectName(), window);
    QCOMPARE(opened[1], opened[0]);
    // Exactly one dialog after two openings: the button neither made a second copy nor brought any
    // other window into being.
    QCOMPARE(m_w->findChildren<QDialog *>(Qt::FindDirectChildrenOnly), QList<QDialog *>{opened[0]});
}

void TestMainWindow::windowsAreLaidOutCleanly()
{
    auto *pages = child<QTabWidget>(u"PageControl1"_s);
    for (int i = 0; i < pages->count(); ++i) {
        // Showing a page builds it and may put a new widget at this index. The message below
        // therefore asks the tab widget for it again instead of keeping a pointer.
        m_w->showPage(pages->widget(i));
        QVERIFY2(LayoutProblems(m_w.get()).isEmpty(),
                 qPrintable(pages->widget(i)->objectName() + u": "_s + LayoutProblems(m_w.get()).join(u"; "_s)));
    }
    // The dialogs are made together here, without opening them one by one. Each is shown before it
    // is checked, since Qt settles a layout when the window is shown, and hidden again before the
    // next one.
    m_w->context().windows.makeAll();
    for (QDialog *d : m_w->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        d->show();
        QVERIFY2(LayoutProblems(d).isEmpty(), qPrintable(d->objectName() + u": "_s + LayoutProblems(d).join(u"; "_s)));
        d->hide();
    }
}

// QTEST_MAIN supplies main() with the QApplication that the windows need.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
