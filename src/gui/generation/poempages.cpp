/*
 * Lets the user pick a poem through three dependent lists, tick characters of it and have names
 * made from the ticked ones. Choosing a dynasty refills the poets, a poet refills the titles, and
 * a title loads the text; each step runs off the change of the current row in the list before it.
 * The choose button switches pages and passes the text to the other page, which turns it into
 * check boxes. From there the ticked characters go to the shared pool controller, which fills this
 * page's grid batch by batch on a timer, so the run can be paused, sorted or exported while
 * incomplete.
 */
#include "gui/generation/poempages.h"

#include "core/generation/poems.h"
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "gui/generation/modehooks.h"
#include "gui/generation/poolcontroller.h"
#include "gui/generation/resultgrid.h"
#include "gui/generation/sortorder.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/pagekit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {
// The distance between columns, not the width of a box: a box is 4 pixels narrower. Column 1
// starts at x = 20 and column 2 at x = 60.
constexpr int kBoxWidth = 40;
constexpr int kLineHeight = 16;
} // namespace

PoemCharsPage::PoemCharsPage(Context &ctx, PoolController &pool, TextGridModel &sortScratch,
                             std::function<void(const QString &)> showPage, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_pool(pool), m_scratch(sortScratch), m_showPage(std::move(showPage))
{
    using namespace pagekit;
    auto *bar = new QWidget(this);
    bar->setObjectName(u"Panel7"_s);
    bar->setGeometry(0, 0, 369, 49);
    label(u"Label40"_s, u"请选择下面诗词中的单字  "_s, bar, QRect(8, 2, 200, 18));
    QPushButton *back = button(u"Button19"_s, u"←重新选择诗词"_s, bar, QRect(8, 21, 120, 25));
    QPushButton *all = button(u"Button26"_s, u"全选"_s, bar, QRect(134, 21, 80, 25));
    QPushButton *none = button(u"Button27"_s, u"全取消"_s, bar, QRect(218, 21, 80, 25));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"ScrollBox1"_s);
    m_scroll->setGeometry(0, 49, 369, 446);
    m_scroll->setWidgetResizable(false);
    // Gives the scroll area a panel before a poem has been chosen.
    showPoem({});

    QPushButton *generateButton = button(u"Button7"_s, u"生成名字"_s, this, QRect(373, 6, 80, 25));
    m_pause = button(u"Button30"_s, u"暂停"_s, this, QRect(457, 6, 80, 25));
    QPushButton *sortButton = button(u"Button33"_s, u"分数排序"_s, this, QRect(541, 6, 80, 25));
    QPushButton *filter = button(u"Button3"_s, u"筛选"_s, this, QRect(625, 6, 80, 25));
    QPushButton *exportButton = button(u"Button16"_s, u"导出名字"_s, this, QRect(709, 6, 80, 25));
    hint(u"Label34"_s, gridHint(), this, QRect(373, 38, 320, 16));

    m_grid = new ResultGrid(ctx, ResultGrid::Kind::Poetry, u"StringGrid3"_s, this);
    m_grid->setGeometry(373, 60, 487, 404);
    m_grid->setColumnWidths({25, 57, 71, 69, 63, 54, 64, 64});
    m_grid->setMenuNames({u"shiciPopupMenu4", u"N5", u"N10", u"N6", u"N14"});

    // The handler arrives by reference but is captured by value, because the connection outlives
    // the call that made it.
    const auto on = [this](QPushButton *b, const std::function<void()> &handler) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Guarded(m_ctx, this, handler); });
    };
    on(back, [this] { m_showPage(u"TabSheet4"_s); });
    on(all, [this] { tickAll(true); });
    on(none, [this] { tickAll(false); });
    on(generateButton, [this] { generate(); });
    // The caption of this button is the pause state that PauseOrResume() tests, so it must stay in
    // step with the timer; generate() resets it.
    on(m_pause, [this] { PauseOrResume(m_pause, m_pool.timer()); });
    // This page's sort does not wait for the run: it sorts the rows so far.
    on(sortButton, [this] {
        // The order among equal scores is asked for at each click, so a change in the settings
        // takes effect at the next sort.
        SortGridByScore(m_grid->grid(), m_scratch, EqualScoreOrder(m_ctx));
        m_ctx.dialogs.notice(this, u"分数排序完毕！"_s);
    });
    on(filter, [this] { OpenSuperAuspiciousFilter(m_ctx, m_grid->grid()); });
    on(exportButton, [this] { pagekit::exportGrid(m_ctx, this, m_grid->grid()); });
}

// Throws away the current boxes with their ticks and builds one box for each cell that
// LayoutPoem() returns.
void PoemCharsPage::showPoem(const QString &text)
{
    // A new panel for every poem: the old boxes go with the old panel.
    m_boxes = {};
    // takeWidget() hands ownership back, so the old panel has to be deleted here, and its child
    // boxes go with it. On the first call it returns null, which delete accepts.
    delete m_scroll->takeWidget();
    m_panel = new QWidget;
    m_panel->setObjectName(u"Panel8"_s);
    int width = 0;
    int height = 0;
    for (const PoemCell &c : LayoutPoem(text)) {
        auto *b = new QCheckBox(QString(c.character), m_panel);
        b->setGeometry(c.column * kBoxWidth - 20, c.line * kLineHeight, kBoxWidth - 4, kLineHeight);
        // The array index is not range-checked, so the layout's cells must stay within 1 to
        // kPoemTableSize in both directions.
        m_boxes[static_cast<size_t>(c.line - 1)][static_cast<size_t>(c.column - 1)] = b;
        // right() is the last pixel inside the box: 20 + 36 - 1 = 55 for column 1, which asks for
        // a panel 63 pixels wide.
        width = std::max(width, b->geometry().right() + 8);
        height = std::max(height, b->geometry().bottom() + 8);
    }
    // The scroll area does not resize its widget, so the panel gets its size here: large enough
    // for the furthest box, and no smaller than the viewport.
    m_panel->resize(std::max(width, m_scroll->viewport()->width()), std::max(height, m_scroll->viewport()->height()));
    m_scroll->setWidget(m_panel);
}

QCheckBox *PoemCharsPage::box(int column, int line) const
{
    // Positions outside the table give null, the same answer as a position inside it without a
    // box; callers have to test for it.
    if (column < 1 || column > kPoemTableSize || line < 1 || line > kPoemTableSize)
        return nullptr;
    return m_boxes[static_cast<size_t>(line - 1)][static_cast<size_t>(column - 1)];
}

QString PoemCharsPage::tickedText() const
{
    // A character that is ticked at two places in the poem appears twice in this text. With
    // nothing ticked the text is empty.
    QString text;
    for (const auto &line : m_boxes)
        for (QCheckBox *b : line)
            if (b && b->isChecked())
                text += b->text();
    return text;
}

void PoemCharsPage::tickAll(bool ticked)
{
    // Most poems leave cells of the table without a box, hence the null test.
    for (const auto &line : m_boxes)
        for (QCheckBox *b : line)
            if (b)
                b->setChecked(ticked);
}

void PoemCharsPage::generate()
{
    // A new run restarts the timer, so the caption must return to 暂停. If it still read 恢复 while
    // the timer was running, neither branch of PauseOrResume() would match and the button would do
    // nothing.
    m_pause->setText(u"暂停"_s);
    m_pool.BuildCharacterPool(tickedText(), m_grid->grid(), m_ctx.personalSettings().singleName);
}

PoemChoicePage::PoemChoicePage(Context &ctx, PoemCharsPage &chars, std::function<void(const QString &)> showPage,
                               QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_chars(chars), m_showPage(std::move(showPage))
{
    using namespace pagekit;
    auto *group = new QGroupBox(this);
    group->setObjectName(u"GroupBox5"_s);
    group->setGeometry(10, 4, 845, 457);

    QFont captionFont = font();
    captionFont.setPixelSize(13);
    const auto caption = [&](const QString &name, const QString &text, int x, int w) {
        QLabel *l = label(name, text, group, QRect(x, 14, w, 22));
        l->setFont(captionFont);
    };
    const auto list = [&](const QString &name, const QString &title, int x, int columnWidth, bool centred) {
        auto *t = new QTableWidget(0, 1, group);
        t->setObjectName(name);
        // The 22 extra pixels leave room beside the column for the scroll bar that is always
        // shown. The totals match the caption widths: 102 + 22 = 124 for the dynasties.
        t->setGeometry(x, 40, columnWidth + 22, 360);
        t->setHorizontalHeaderLabels({title});
        t->horizontalHeaderItem(0)->setTextAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        t->horizontalHeader()->setStretchLastSection(true);
        t->verticalHeader()->hide();
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->verticalHeader()->setDefaultSectionSize(20);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return t;
    };
    caption(u"Label11"_s, u"①选择朝代  "_s, 12, 124);
    m_dynasties = list(u"DBGridDynasty"_s, u"朝代"_s, 12, 102, true);
    caption(u"Label12"_s, u"②选择作者  "_s, 144, 116);
    m_poets = list(u"DBGridPoet"_s, u"作者"_s, 144, 94, false);
    caption(u"Label13"_s, u"③选择诗词  "_s, 268, 209);
    m_titles = list(u"DBGridTitle"_s, u"诗词"_s, 268, 187, false);

    m_text = new QPlainTextEdit(group);
    m_text->setObjectName(u"Memo3"_s);
    m_text->setReadOnly(true);
    m_text->setGeometry(485, 40, 216, 360);
    QFont textFont = font();
    textFont.setPixelSize(15);
    m_text->setFont(textFont);

    QPushButton *choose = button(u"Button12"_s, u"④选择这首诗→"_s, group, QRect(711, 180, 121, 41));
    QFont chooseFont = choose->font();
    chooseFont.setPixelSize(13);
    choose->setFont(chooseFont);
    hint(u"Label14"_s, u"提示：依次选择朝代、作者、诗词，点击“选择这首诗词”即可。\n本软件已收录了过万首诗词！"_s, group,
         QRect(12, 410, 420, 34));

    // A move within the same row is ignored. The handler is a member function pointer, so one
    // helper serves all three lists.
    const auto onCurrent = [this](QTableWidget *t, void (PoemChoicePage::*handler)()) {
        connect(t, &QTableWidget::currentCellChanged, this, [this, handler](int row, int, int previous) {
            if (row != previous)
                Guarded(m_ctx, this, [this, handler] { (this->*handler)(); });
        });
    };
    onCurrent(m_dynasties, &PoemChoicePage::fillPoets);
    onCurrent(m_poets, &PoemChoicePage::fillTitles);
    onCurrent(m_titles, &PoemChoicePage::showText);
    connect(choose, &QPushButton::clicked, this, [this] {
        Guarded(m_ctx, this, [this] {
            // Choosing a poem again also rebuilds its boxes, so earlier ticks are lost.
            m_showPage(u"TabSheet5"_s);
            m_chars.showPoem(m_text->toPlainText());
        });
    });
}

void PoemChoicePage::activate()
{
    if (m_filled)
        return;
    // Set before the store is read, so the list is loaded at most once and later visits keep the
    // selection.
    m_filled = true;
    fillDynasties();
}

QString PoemChoicePage::current(QTableWidget *list) const
{
    // Without a current item the result is an empty string, which the fill methods pass on as a
    // key.
    const QTableWidgetItem *item = list->currentItem();
    return item ? item->text() : QString();
}

// Replaces the list and sets off the refill of the next one. An empty list has no row to select,
// so the signal is emitted by hand with row -1 and previous row 0; the two differ, the handler
// runs, and the lists further down are refilled as well.
void PoemChoicePage::fill(QTableWidget *list, const QStringList &values)
{
    {
        // Without the blocker, the row changes below would start refills from a half-built list.
        const QSignalBlocker block(list);
        list->clearContents();
        list->setRowCount(static_cast<int>(values.size()));
        for (int i = 0; i < values.size(); ++i)
            list->setItem(i, 0, new QTableWidgetItem(values[i]));
        // Clears the current cell so that selecting row 0 afterwards is a real change. If row 0
        // were still current, no signal would follow and the next list would keep its old rows.
        list->setCurrentCell(-1, -1);
    }
    // Filling a list makes its first row current, which fills the next list.
    if (!values.isEmpty())
        list->setCurrentCell(0, 0);
    else
        emit list->currentCellChanged(-1, -1, 0, 0);
}

void PoemChoicePage::fillDynasties()
{
    // The poets, titles and text are refilled in turn before this call returns.
    fill(m_dynasties, PoemDynasties(m_ctx.store));
}

void PoemChoicePage::fillPoets()
{
    fill(m_poets, PoemPoets(m_ctx.store, current(m_dynasties)));
}

void PoemChoicePage::fillTitles()
{
    fill(m_titles, PoemTitles(m_ctx.store, current(m_dynasties), current(m_poets)));
}

void PoemChoicePage::showText()
{
    // With no title the text is cleared without asking the store.
    const QString title = current(m_titles);
    m_text->setPlainText(title.isEmpty() ? QString()
                                         : PoemText(m_ctx.store, current(m_dynasties), current(m_poets), title));
}

} // namespace qelvora
