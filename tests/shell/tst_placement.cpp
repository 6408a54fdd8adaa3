// Every window opens inside the screen's available area. One larger than the
// area is shrunk to fit and its content scrolls, so every control can still
// be reached; one that fits opens as built. The suite runs on three screens
// (CMakeLists.txt): some windows too wide, the report too tall, and every
// window too large.
#include "fixture.h"
#include "recordingdialogs.h"

#include "gui/app/tform1.h"
#include "gui/kit/placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void scrolledClientSize_data();
    void scrolledClientSize();
    void windowOpensInsideTheScreen_data();
    void windowOpensInsideTheScreen();

private:
    // Declared in order of dependence: the window is given the file's path and a reference to the
    // dialogs, so as the last member it is also the first to be destroyed.
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

void TestPlacement::init()
{
    m_fx = std::make_unique<FixtureFile>(BasicTables());
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
}

void TestPlacement::cleanup()
{
    // The window goes before the dialogs it refers to. If idle() is false the check returns here,
    // and the next init() replaces the two objects left over.
    m_w.reset();
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

void TestPlacement::scrolledClientSize_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("client");
    QTest::addRow("fits exactly") << QSize(852, 714) << QSize(852, 714) << QSize(852, 714);
    QTest::addRow("too tall: a vertical bar beside the full width")
        << QSize(852, 714) << QSize(1280, 680) << QSize(866, 680);
    // A bar takes 14 pixels from the other direction. Here 866 exceeds 796, so the width is cut to
    // the room and the height grows to 542 + 14 = 556, still within 776.
    QTest::addRow("too wide: a horizontal bar below the full height")
        << QSize(866, 542) << QSize(796, 776) << QSize(796, 556);
    // The height needs a vertical bar, but 852 + 14 = 866 no longer fits in 860. That calls for
    // the second bar too, and the client takes the whole room.
    QTest::addRow("too tall, and the bar leaves too little width: both bars")
        << QSize(852, 714) << QSize(860, 680) << QSize(860, 680);
    QTest::addRow("too small both ways") << QSize(866, 542) << QSize(400, 300) << QSize(400, 300);
}

void TestPlacement::scrolledClientSize()
{
    QFETCH(QSize, content);
    QFETCH(QSize, room);
    QFETCH(QSize, client);
    QCOMPARE(ScrolledClientSize(content, room, 14), client);
}

// An empty button ends the test after the scrolling checks. An empty click means the button is
// pressed with no check on what follows; "modal:" with nothing behind it accepts a modal window
// with whatever text.
void TestPlacement::windowOpensInsideTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button"); // scrolled into view and clicked, when the window scrolls
    QTest::addColumn<QString>("click");  // what the click shows
    QTest::addRow("main window") << u"TForm1"_s << u"BitBtn5"_s << QString();
    QTest::addRow("report") << u"TForm2"_s << u"Button3"_s << u"modal:"_s;
    QTest::addRow("step-1 filter") << u"TForm4"_s << QString() << QString();
    QTest::addRow("step-2 filter") << u"TForm6"_s << QString() << QString();
    QTest::addRow("settings") << u"TForm7"_s << u"Button1"_s << QString();
    QTest::addRow("favourites") << u"TForm8"_s << QString() << QString();
    QTest::addRow("dictionary") << u"TForm9"_s << QString() << QString();
    QTest::addRow("fun tools") << u"TForm13"_s << QString() << QString();
    QTest::addRow("surname origin") << u"TForm14"_s << QString() << QString();
    QTest::addRow("name meaning") << u"TForm15"_s << QString() << QString();
    QTest::addRow("manual naming") << u"TForm16"_s << QString() << QString();
}

void TestPlacement::windowOpensInsideTheScreen()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, click);
    QWidget *w = window == u"TForm1" ? static_cast<QWidget *>(m_w.get()) : m_w->context().windows.window(window);
    QVERIFY(w);
    // Read before show(), which may shrink the window; later checks compare against this size.
    const QSize built = w->size();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    const QRect area = w->screen()->availableGeometry();
    // The frame is known once the window is exposed, so this can't move above the wait.
    const QMargins frame = w->windowHandle()->frameMargins();
    // Title bar and all: the whole window is on screen.
    QVERIFY2(area.contains(w->frameGeometry()), qPrintable(window));
    // Direct children only, so that a scroll area deeper in the window's own content isn't taken
    // for the one that fits it to the screen.
    auto *scroll = w->findChild<QScrollArea *>(u"ScreenFitScrollArea"_s, Qt::FindDirectChildrenOnly);
    // The frame counts as well: a window built 852 wide with a 2 pixel border on both sides needs
    // 856. Too much in one direction is enough to require scrolling.
    if (built.width() + frame.left() + frame.right() <= area.width() &&
        built.height() + frame.top() + frame.bottom() <= area.height()) {
        QCOMPARE(w->size(), built);
        QVERIFY(!scroll);
        return;
    }

    // The content keeps the size it was built for and scrolls to its far
    // corner.
    QVERIFY(scroll);
    QWidget *content = scroll->widget();
    QCOMPARE(content->size(), built);
    // Maps the last pixel, (851, 713) for content of 852 × 714, into the viewport's coordinates,
    // where it lies outside the rectangle until scrolled to.
    const auto cornerShown = [&] {
        const QPoint corner = content->mapTo(scroll->viewport(), QPoint(content->width() - 1, content->height() - 1));
        return scroll->viewport()->rect().contains(corner);
    };
    // Hidden at first, or the check after scrolling would prove nothing.
    QVERIFY(!cornerShown());
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QVERIFY(cornerShown());

    if (button.isEmpty())
        return;
    auto *b = w->findChild<QAbstractButton *>(button);
    QVERIFY(b);
    // The keyboard reaches it: Tab to it and the area scrolls it into view.
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(0);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The focus widget is fetched anew for each key because Tab moves it. The limit of 300 ends
    // the loop if the button is not in the tab order.
    for (int i = 0; i < 300 && !b->hasFocus() && QApplication::focusWidget(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(b->hasFocus());
    // The visible region is clipped by the viewport, so it equals the full rectangle only when no
    // edge of the button is cut off.
    QCOMPARE(b->visibleRegion().boundingRect(), b->rect());
    // Leaves just the messages of the click below to be counted.
    m_dialogs->messages.clear();
    QTest::mouseClick(b, Qt::LeftButton);
    if (click.startsWith(u"modal:")) {
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].kind, u"modal"_s);
        if (click.size() > 6)
            QCOMPARE(m_dialogs->messages[0].text, click.mid(6));
    }
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
