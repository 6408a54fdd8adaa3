/*
 * Holds a string grid as one joined string per row and shows it to Qt views as a table model,
 * leaving the fixed rows out of the view's row numbers. An edit changes m_rows and signals the
 * views; while a batch is open it only widens the span of touched rows, m_dirtyFirst to
 * m_dirtyLast. The outermost endBatch compares the row count the views last knew with the present
 * one, announces the insertion or removal, then sends the span through rowsChanged. Cell reads
 * outside the grid give empty text and writes there do nothing.
 */
#include "core/generation/textgrid.h"

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {
// rowText returns a reference, so its empty answer needs an object that outlives the call.
const QString kEmpty;
}

TextGridModel::TextGridModel(int columns, int rows, int fixedRows, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns), m_fixedRows(fixedRows), m_rows(static_cast<size_t>(rows))
{
}

// Nothing escapes the separator: a cell that held U+001F itself would come back as two cells.
QString TextGridModel::joinCells(const QStringList &cells)
{
    return cells.join(separator());
}

// The view points into row's buffer, so row must stay alive and unchanged while it is used. For
// "a", "b", "c" joined and column 1, start lands after the first separator and stop on the second,
// giving "b".
QStringView TextGridModel::cellIn(const QString &row, int column)
{
    const QChar sep = separator();
    const QChar *begin = row.constData();
    const QChar *end = begin + row.size();
    const QChar *start = begin;
    for (int c = 0; c < column; ++c) {
        while (start != end && *start != sep)
            ++start;
        if (start == end)
            return {};
        ++start;
    }
    const QChar *stop = start;
    while (stop != end && *stop != sep)
        ++stop;
    return QStringView(start, stop);
}

void TextGridModel::replaceRows(std::vector<QString> rows)
{
    if (m_batchDepth > 0) {
        m_rows = std::move(rows);
        // The span is 0..0 even for an empty list, so the header is still refreshed when the batch
        // closes.
        rowsChanged(0, std::max(gridRowCount(), 1) - 1);
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void TextGridModel::resizeStorage(int rows)
{
    m_rows.resize(static_cast<size_t>(rows));
}

void TextGridModel::setGridRowCount(int rows)
{
    rows = std::max(rows, 0);
    const int old = gridRowCount();
    if (rows == old)
        return;
    // Growth needs no mark here, because endBatch finds it by comparing row counts.
    if (m_batchDepth > 0) {
        // Rows that vanish and come back within the batch are new to the views.
        if (rows < old)
            rowsChanged(rows, old - 1);
        resizeStorage(rows);
        return;
    }
    // Only rows below the fixed ones count as insertions or removals. With one fixed row, going
    // from 0 to 1 grid rows changes nothing but the header, while 1 to 3 inserts view rows 0 and
    // 1.
    const int oldView = viewRowsOf(old);
    const int newView = viewRowsOf(rows);
    if (newView > oldView)
        beginInsertRows({}, oldView, newView - 1);
    else if (newView < oldView)
        beginRemoveRows({}, newView, oldView - 1);
    resizeStorage(rows);
    if (newView > oldView)
        endInsertRows();
    else if (newView < oldView)
        endRemoveRows();
    if (std::min(old, rows) < m_fixedRows)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

const QString &TextGridModel::rowText(int row) const
{
    if (row < 0 || row >= gridRowCount())
        return kEmpty;
    return m_rows[static_cast<size_t>(row)];
}

void TextGridModel::setRowText(int row, const QString &text)
{
    if (row < 0 || row >= gridRowCount())
        return;
    m_rows[static_cast<size_t>(row)] = text;
    rowsChanged(row, row);
}

void TextGridModel::setRowText(int row, QString &&text)
{
    if (row < 0 || row >= gridRowCount())
        return;
    m_rows[static_cast<size_t>(row)] = std::move(text);
    rowsChanged(row, row);
}

QString TextGridModel::takeRowText(int row)
{
    if (row < 0 || row >= gridRowCount())
        return {};
    QString text = std::move(m_rows[static_cast<size_t>(row)]);
    // A moved-from string has no specified content, so the row is emptied explicitly.
    m_rows[static_cast<size_t>(row)] = QString();
    rowsChanged(row, row);
    return text;
}

void TextGridModel::swapRowTexts(int a, int b)
{
    if (a < 0 || a >= gridRowCount() || b < 0 || b >= gridRowCount())
        return;
    m_rows[static_cast<size_t>(a)].swap(m_rows[static_cast<size_t>(b)]);
    // Two single-row reports leave the rows between a and b alone; inside a batch they merge into
    // one span that covers those too.
    rowsChanged(a, a);
    rowsChanged(b, b);
}

QString TextGridModel::cell(int column, int row) const
{
    if (row < 0 || row >= gridRowCount() || column < 0 || column >= m_columns)
        return {};
    const QString &r = m_rows[static_cast<size_t>(row)];
    // Walk to the column'th separator.
    qsizetype start = 0;
    for (int c = 0; c < column; ++c) {
        // A stored row may have fewer cells than the grid has columns; running out of separators
        // then means an empty cell.
        start = r.indexOf(separator(), start);
        if (start < 0)
            return {};
        ++start;
    }
    const qsizetype end = r.indexOf(separator(), start);
    return end < 0 ? r.mid(start) : r.mid(start, end - start);
}

QStringList TextGridModel::gridRow(int row) const
{
    QStringList cells;
    if (row >= 0 && row < gridRowCount())
        cells = m_rows[static_cast<size_t>(row)].split(separator());
    // Short rows are padded to the full width here, which is what lets setCell index any valid
    // column.
    while (cells.size() < m_columns)
        cells << QString();
    return cells;
}

void TextGridModel::setCell(int column, int row, const QString &text)
{
    if (row < 0 || row >= gridRowCount() || column < 0 || column >= m_columns)
        return;
    QStringList cells = gridRow(row);
    cells[column] = text;
    m_rows[static_cast<size_t>(row)] = joinCells(cells);
    // Outside a batch only the one cell is reported, not the whole row as rowsChanged would do.
    if (m_batchDepth > 0) {
        rowsChanged(row, row);
    } else if (row < m_fixedRows) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else {
        const QModelIndex i = index(viewRowOf(row), column);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

void TextGridModel::setGridRow(int row, const QStringList &cells)
{
    if (row < 0 || row >= gridRowCount())
        return;
    // Surplus cells are cut off, but a short list is stored short and padded on reading.
    m_rows[static_cast<size_t>(row)] = joinCells(cells.size() > m_columns ? cells.mid(0, m_columns) : cells);
    rowsChanged(row, row);
}

void TextGridModel::appendGridRow(const QStringList &cells)
{
    // The row must exist before setGridRow accepts its index; outside a batch the views see an
    // empty row first, then its change.
    setGridRowCount(gridRowCount() + 1);
    setGridRow(gridRowCount() - 1, cells);
}

void TextGridModel::clearGrid(int rows)
{
    if (m_batchDepth > 0) {
        m_rows.assign(static_cast<size_t>(std::max(rows, 0)), QString());
        rowsChanged(0, std::max(rows, 1) - 1);
        return;
    }
    beginResetModel();
    m_rows.assign(static_cast<size_t>(std::max(rows, 0)), QString());
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

// Takes grid rows, both ends included. The part in the fixed rows becomes a header signal, the
// rest is shifted to view rows and clipped to those that exist, since a batch's span may reach
// past rows removed later.
void TextGridModel::rowsChanged(int first, int last)
{
    if (m_batchDepth > 0) {
        m_dirtyFirst = m_dirtyFirst < 0 ? first : std::min(m_dirtyFirst, first);
        m_dirtyLast = std::max(m_dirtyLast, last);
        return;
    }
    if (first < m_fixedRows)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    const int from = std::max(viewRowOf(first), 0);
    const int to = std::min(viewRowOf(last), rowCount() - 1);
    if (from <= to)
        emit dataChanged(index(from, 0), index(to, m_columns - 1), {Qt::DisplayRole});
}

void TextGridModel::beginBatch()
{
    // Only the outermost batch records the starting row count; nested ones add to the same span.
    if (m_batchDepth++ == 0) {
        m_shownViewRows = viewRowsOf(gridRowCount());
        m_dirtyFirst = m_dirtyLast = -1;
    }
}

void TextGridModel::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    const int shown = m_shownViewRows;
    const int now = viewRowsOf(gridRowCount());
    // The views still see the old number of rows until they are told.
    if (now > shown) {
        // beginInsertRows has to run while rowCount still gives the old number, so the new tail is
        // taken out and put back between begin and end. With one fixed row, 3 rows shown and 5
        // now, the last 2 of 6 stored rows are lifted out and announced as view rows 3 to 4.
        const auto from = m_rows.end() - (now - shown);
        std::vector<QString> added(std::make_move_iterator(from), std::make_move_iterator(m_rows.end()));
        m_rows.erase(from, m_rows.end());
        beginInsertRows({}, shown, now - 1);
        std::move(added.begin(), added.end(), std::back_inserter(m_rows));
        endInsertRows();
    } else if (now < shown) {
        // A removal is announced while the old number of rows still exists, so the storage is
        // padded with empty rows up to that number and then cut back. Moving the elements out
        // leaves kept.size() unchanged, hence its use as the final size.
        std::vector<QString> kept = std::move(m_rows);
        m_rows.assign(static_cast<size_t>(shown + m_fixedRows), QString());
        std::move(kept.begin(), kept.end(), m_rows.begin());
        beginRemoveRows({}, now, shown - 1);
        m_rows.resize(kept.size());
        endRemoveRows();
    }
    if (m_dirtyFirst >= 0) {
        const int first = m_dirtyFirst;
        const int last = m_dirtyLast;
        m_dirtyFirst = m_dirtyLast = -1;
        rowsChanged(first, last);
    }
}

int TextGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // During a batch the smaller of the announced and the stored count is given, so views are
    // offered neither rows they were not told of nor rows already gone.
    return m_batchDepth > 0 ? std::min(m_shownViewRows, viewRowsOf(gridRowCount())) : viewRowsOf(gridRowCount());
}

int TextGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TextGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    if (role == Qt::ToolTipRole && m_toolTips) {
        const QString tip = m_toolTips(index.column(), gridRowOf(index.row()));
        // Null and empty differ here: a null tip falls through to the cell's text, an empty one is
        // returned as it is.
        if (!tip.isNull())
            return tip;
    }
    return cell(index.column(), gridRowOf(index.row()));
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_fixedRows > 0 ? QVariant(cell(section, 0)) : QVariant();
    return QVariant();
}

} // namespace qelvora
