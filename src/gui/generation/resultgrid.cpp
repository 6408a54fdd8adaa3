/*
 * Shows generated names in a table and runs the actions on the current one: report, copy and
 * favourites. The classic kind holds a bare name in each cell; the other kinds hold one scored
 * name per row, with the name in column 1. Each action that needs a name gets it from
 * currentName() and does nothing when that is empty. Where surname and given name divide is known
 * for the classic kind from the run length set from outside, and is worked out from the row's own
 * figures for the others.
 */
#include "gui/generation/resultgrid.h"

#include "core/generation/favourites.h"
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/numerology/fivegrids.h"
#include "core/numerology/namereport.h"
#include "core/store/dataerror.h"
#include "gui/generation/tform8.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"
#include "gui/numerology/tform2.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace qelvora {

void SetGridRows(QTableView &view, int height)
{
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(height);
}

ResultGrid::ResultGrid(Context &ctx, Kind kind, const QString &objectName, QWidget *parent)
    : QTableView(parent), m_ctx(ctx), m_kind(kind)
{
    setObjectName(objectName);
    const bool classic = kind == Kind::Classic;
    // The classic grid has no fixed row, so names start in row 0 and the view's header is hidden.
    // The other kinds keep their first row as the header, and data starts in row 1.
    m_grid = classic ? new TextGridModel(5, 1, 0, this) : new TextGridModel(8, 2, 1, this);
    setModel(m_grid);
    m_grid->setToolTips([this](int column, int row) { return nameToolTip(column, row); });

    SetGridRows(*this, classic ? 24 : kResultRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setVisible(!classic);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Gives the cells the background colour of the window around them.
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    setPalette(p);
    if (classic) {
        QFont f = font();
        f.setPixelSize(15);
        setFont(f);
    }

    connect(this, &QAbstractItemView::doubleClicked, this, [this] { Guarded(m_ctx, this, [this] { showReport(); }); });
}

QString ResultGrid::nameToolTip(int column, int row) const
{
    const bool classic = m_kind == Kind::Classic;
    // On the scored kinds column 1 alone holds a name; on the classic kind each column does. Fixed
    // rows hold titles.
    if ((!classic && column != 1) || row < m_grid->fixedRows())
        return {};
    const QString name = m_grid->cell(column, row);
    if (name.isEmpty())
        return {};
    // As the report reads the name: by the settings' surname and sex, a bare
    // name of the classic grid by the surname of the run that drew it.
    const PersonalSettings s = m_ctx.personalSettings();
    // With a run length of 2, a four-character cell gives its first two characters as the surname.
    const QString surname = classic && m_runSurnameLength > 0 ? name.left(m_runSurnameLength) : s.surname;
    const QStringList hints = NameHints(m_ctx.names.checker(), name, surname, s.sex == Sex::Boy);
    // Two hints a and b become "a；b。".
    return hints.isEmpty() ? QString() : hints.join(u"；"_s) + u"。"_s;
}

void ResultGrid::setColumnWidths(const QList<int> &widths)
{
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
}

ResultGrid *ResultGrid::filterGrid(Context &ctx, const QString &caption, QWidget *parent, const QRect &geometry,
                                   const QList<int> &widths)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(u"GroupBox3"_s);
    box->setGeometry(geometry);
    // The group box owns the grid and the parent owns the box, so the caller deletes neither. A
    // box of 796 by 306 leaves a grid of 780 by 276.
    auto *grid = new ResultGrid(ctx, Kind::Filter, u"StringGrid1"_s, box);
    grid->setGeometry(8, 22, geometry.width() - 16, geometry.height() - 30);
    grid->setColumnWidths(widths);
    grid->setMenuNames({u"PopupMenu1", u"N1", u"N3", u"N2", u"N4"});
    SetResultGridHeader(grid->grid());
    grid->grid().setGridRowCount(2);
    return grid;
}

void ResultGrid::clearResults()
{
    TextGridModel::Batch batch(*m_grid);
    SetResultGridHeader(*m_grid);
    // Cutting down to the header first drops the old results; going straight to two rows would
    // keep the first of them.
    m_grid->setGridRowCount(1);
    m_grid->setGridRowCount(2);
}

void ResultGrid::setMenuNames(const MenuNames &names)
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QString::fromUtf16(names.menu));
    const struct {
        const char16_t *name, *caption;
        void (ResultGrid::*handler)();
    } items[] = {
        {names.report, u"查看名字解析", &ResultGrid::showReport},
        {names.copy, u"复制名字", &ResultGrid::copyName},
        {names.add, u"添加到自选列表", &ResultGrid::addToFavourites},
        {names.show, u"查看自选列表", &ResultGrid::showFavourites},
    };
    for (const auto &item : items) {
        QAction *a = m_menu->addAction(QString::fromUtf16(item.caption));
        a->setObjectName(QString::fromUtf16(item.name));
        // Copied out of the local table, which is gone by the time the action is triggered.
        const auto handler = item.handler;
        connect(a, &QAction::triggered, this,
                [this, handler] { Guarded(m_ctx, this, [this, handler] { (this->*handler)(); }); });
    }
}

// Empty when there is no current cell or the cell has no text.
QString ResultGrid::currentName() const
{
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return {};
    // The view does not count the fixed rows, so its row number must be converted before the grid
    // is read.
    const int row = m_grid->gridRowOf(i.row());
    return m_grid->cell(m_kind == Kind::Classic ? i.column() : 1, row);
}

// A classic cell holds no scores, so the name is scored again here, after the surname in the
// settings has been accepted. A scored row already carries the result and is read as it stands.
void ResultGrid::showReport()
{
    const QString name = currentName();
    if (name.isEmpty())
        return;
    if (m_kind == Kind::Classic) {
        const PersonalSettings s = m_ctx.personalSettings();
        if (!AcceptSurname(m_ctx, this, s.surname))
            return;
        // A bare name divides as the run that drew it divided it, whatever
        // the settings say now.
        const NameFlags flags = FlagsForName(name, m_runSurnameLength > 0 ? m_runSurnameLength : int(s.surname.size()));
        BuildNameReport(m_ctx, m_ctx.scoreName(name, flags.singleSurname, flags.singleName));
        return;
    }
    const int row = m_grid->gridRowOf(currentIndex().row());
    // Column 0 is not part of the result; columns 1 to 7 are.
    BuildNameReport(m_ctx, NameResult::FromCells(m_grid->gridRow(row).mid(1, 7)));
}

void ResultGrid::copyName()
{
    const QString name = currentName();
    if (name.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(name);
    if (m_kind == Kind::Poetry)
        m_ctx.dialogs.notice(this, u"已复制名字"_s + name + u"！"_s);
    else
        m_ctx.dialogs.notice(this, u"已复制名字 "_s + name + u" ！"_s);
}

int ResultGrid::currentSurnameLength() const
{
    if (m_kind == Kind::Classic)
        return m_runSurnameLength;
    // A scored row carries its Kangxi counts and grids: the surname length is
    // the one whose grids the row shows.
    const NameResult r = NameResult::FromCells(m_grid->gridRow(m_grid->gridRowOf(currentIndex().row())).mid(1, 7));
    // Three characters are the one length that leaves the split open, one and two or two and one.
    // Two or four characters need no answer from here.
    if (r.name.size() != 3)
        return 0;
    const QStringList k = r.kangxi.split(u'-');
    if (k.size() != 3)
        return 0;
    QString single, compound;
    try {
        // Counts of 5-8-3 are tried both ways: as surname 5 with given name 8 and 3, then as
        // surname 5 and 8 with given name 3.
        single = ComputeFiveGrids(k[0], {}, k[1], k[2]).text();
        compound = ComputeFiveGrids(k[0], k[1], k[2], {}).text();
    } catch (const DataError &) {
        return 0; // a count that is not a number tells nothing
    }
    // A reading counts only if it alone gives the grids of the row. When both give the same text,
    // or neither matches, the result is 0.
    if (r.grids == single && r.grids != compound)
        return 1;
    if (r.grids == compound && r.grids != single)
        return 2;
    return 0;
}

void ResultGrid::addToFavourites()
{
    const QString name = currentName();
    if (name.isEmpty())
        return;
    AddFavourite(m_ctx, name, currentSurnameLength());
}

void ResultGrid::showFavourites()
{
    ShowFavourites(m_ctx);
}

void ResultGrid::mousePressEvent(QMouseEvent *event)
{
    // The right button only opens the menu; the current cell stays.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ResultGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // A grid without menu names has no menu. The event is accepted in either case, so it does not
    // travel on to the parent widget.
    if (m_menu)
        m_menu->popup(event->globalPos());
    event->accept();
}

} // namespace qelvora
