/*
 * Shows the dictionary entries of up to two characters, each in its own tab of a modal window.
 * explain() passes both characters to fillPage(), which loads or hides the tab of that index, and
 * then opens the window. Tabs and views are created once and reused, so each call has to settle
 * the visibility of both tabs.
 */
#include "gui/lookups/tform15.h"

#include "core/lookups/lookups.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/htmlview.h"
#include "gui/lookups/centring.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qelvora {

TForm15::TForm15(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    SetUpDialog(this, u"TForm15"_s, u"查查新华字典里，名字的含义"_s, QSize(766, 668));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->setGeometry(rect());
    m_pages->setDocumentMode(true);
    // Tabs drawn as buttons: one per character, the active one pressed.
    m_pages->setStyleSheet(
        u"QTabBar::tab { min-width: 56px; padding: 4px 10px; margin: 4px 2px; border: 1px solid #a0a0a0;"
        " border-radius: 3px; background: #f4f4f4; font-size: 16px; }"
        "QTabBar::tab:selected { background: #d8d8d8; border-color: #707070; }"
        "QTabWidget::pane { border: none; }"_s);
    // The count matches the two elements of m_views; the loop index ties a tab to its view, and
    // fillPage() relies on that.
    for (int i = 0; i < 2; ++i) {
        auto *page = new QWidget;
        page->setObjectName(u"TabSheet%1"_s.arg(i + 1));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        m_views[i] = new HtmlView(page);
        m_views[i]->setObjectName(u"WebBrowser%1"_s.arg(i + 1));
        layout->addWidget(m_views[i]);
        m_pages->addTab(page, QString());
    }
}

TForm15::~TForm15() = default;

void TForm15::fillPage(int index, const QString &character)
{
    // Visibility is set in both directions, because an earlier call may have hidden this tab. A
    // hidden tab keeps its old page, out of reach.
    m_pages->setTabVisible(index, !character.isEmpty());
    if (character.isEmpty())
        return;
    const QString page = DictionaryPage(m_ctx.store, character);
    m_views[index]->clear();
    m_views[index]->setPage(page);
    m_pages->setTabText(index, character);
    // The later call wins: with two characters tab 1 ends up active, with c2 empty tab 0 stays
    // active.
    m_pages->setCurrentIndex(index);
}

void TForm15::explain(const QString &c1, const QString &c2)
{
    if (c1.isEmpty() && c2.isEmpty())
        return;
    fillPage(0, c1);
    fillPage(1, c2);
    m_ctx.dialogs.execModal(this);
}

void TForm15::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

} // namespace qelvora
