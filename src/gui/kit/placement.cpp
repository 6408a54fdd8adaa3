#include "gui/kit/placement.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// Kept on a window whose content has been moved into a scroll area: the size
// the content was built for, the part of the window around the scroll area,
// and whether the user could resize the window.
constexpr char kContentSize[] = "qelvoraContentSize";
constexpr char kAroundSize[] = "qelvoraAroundSize";
constexpr char kFixedSize[] = "qelvoraFixedSize";

QScrollArea *newScroller(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(u"ScreenFitScrollArea"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    // Tab goes from control to control; the area scrolls to the one in focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

// Puts the scroll area first among the window's widgets, where the content
// was: a search by name finds the window's own controls before those of the
// windows it owns, and the window's other objects keep their order.
void putFirst(QScrollArea *scroll)
{
    for (QObject *o : scroll->parentWidget()->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w != scroll) {
            scroll->stackUnder(w);
            return;
        }
}

// Moves the content of a dialog-like window into a scroll area: its layout,
// if it has one, and every child widget, each at its place.
void scrollDialogContent(QWidget *window, const QSize &contentSize)
{
    QList<QWidget *> children;
    for (QWidget *w : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            children << w;
    QList<bool> shown;
    QList<QRect> places;
    for (QWidget *w : children) {
        shown << !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide));
        places << w->geometry();
    }

    QScrollArea *scroll = newScroller(window);
    auto *content = new QWidget;
    content->setObjectName(u"ScreenFitContent"_s);
    content->setFixedSize(contentSize);
    // In place before the children move, so they stay in the same window
    // and keep their tab order.
    scroll->setWidget(content);
    if (QLayout *layout = window->layout())
        content->setLayout(layout); // takes the layout and the widgets it manages
    for (qsizetype i = 0; i < children.size(); ++i) {
        QWidget *w = children[i];
        if (w->parentWidget() == window) {
            w->setParent(content);
            w->setGeometry(places[i]);
        }
        if (shown[i])
            w->show();
        w->raise(); // in the original order, so overlapping controls stack as before
    }
    auto *fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    scroll->show();
    putFirst(scroll);
}

void scrollMainWindowContent(QMainWindow *window, const QSize &contentSize)
{
    QWidget *central = window->takeCentralWidget();
    if (!central)
        return;
    QScrollArea *scroll = newScroller(window);
    central->setFixedSize(contentSize);
    scroll->setWidget(central);
    window->setCentralWidget(scroll);
    scroll->show();
    putFirst(scroll);
}

// The frame the window system adds around the client area. Some window
// systems tell it only once the window is on screen; until then a title bar
// is assumed.
QSize frameExtent(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    if (!m.isNull() || (handle && handle->isVisible()) || (window->windowFlags() & Qt::FramelessWindowHint))
        return {m.left() + m.right(), m.top() + m.bottom()};
    return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window)};
}

// The window's widgets in tab order.
QList<QWidget *> focusChain(QWidget *window)
{
    QList<QWidget *> chain;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        chain << w;
    return chain;
}

void restoreFocusChain(const QList<QWidget *> &chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace

QSize ScrolledClientSize(const QSize &content, const QSize &room, int scrollBarExtent)
{
    bool wide = content.width() > room.width();
    bool tall = content.height() > room.height();
    // A bar for one direction takes room from the other.
    wide = wide || (tall && content.width() + scrollBarExtent > room.width());
    tall = tall || (wide && content.height() + scrollBarExtent > room.height());
    return QSize(content.width() + (tall ? scrollBarExtent : 0), content.height() + (wide ? scrollBarExtent : 0))
        .boundedTo(room);
}

void CentreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = frameExtent(window);
    const QSize room = available.size() - frame;

    if (!window->property(kContentSize).isValid()) {
        if (window->width() <= room.width() && window->height() <= room.height()) {
            window->move(CentredPosition(available, window->frameGeometry().size()));
            return;
        }
        // Too large: from now on the content scrolls inside the window.
        const QList<QWidget *> tabOrder = focusChain(window);
        const bool fixed = window->minimumSize() == window->maximumSize();
        QSize content = window->size();
        QSize around(0, 0); // what of the window stays outside the scroll area
        if (auto *main = qobject_cast<QMainWindow *>(window)) {
            if (!main->centralWidget())
                return;
            main->layout()->activate();
            content = main->centralWidget()->size();
            around = window->size() - content;
            scrollMainWindowContent(main, content);
        } else {
            scrollDialogContent(window, content);
        }
        restoreFocusChain(tabOrder);
        window->setProperty(kContentSize, content);
        window->setProperty(kAroundSize, around);
        window->setProperty(kFixedSize, fixed);
    }
    const QSize content = window->property(kContentSize).toSize();
    const QSize around = window->property(kAroundSize).toSize();
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const QSize client = ScrolledClientSize(content, room - around, bar) + around;
    if (window->property(kFixedSize).toBool()) {
        window->setFixedSize(client);
    } else {
        window->setMinimumSize(window->minimumSize().boundedTo(client));
        window->resize(client);
    }
    window->move(CentredPosition(available, client + frame));
}

} // namespace qelvora
