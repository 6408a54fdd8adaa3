#include "generation/textgrid.h"

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {
constexpr QChar kSeparator = QChar(0x1F);
}

TextGridModel::TextGridModel(int columns, int rows, int fixedRows, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns), m_fixedRows(fixedRows), m_rows(static_cast<size_t>(rows))
{
}

QString TextGridModel::join(const QStringList &cells)
{
    return cells.join(kSeparator);
}

void TextGridModel::setGridRowCount(int rows)
{
    rows = std::max(rows, 0);
    const int old = gridRowCount();
    if (rows == old)
        return;
    const int oldView = std::max(old - m_fixedRows, 0);
    const int newView = std::max(rows - m_fixedRows, 0);
    if (newView > oldView)
        beginInsertRows({}, oldView, newView - 1);
    else if (newView < oldView)
        beginRemoveRows({}, newView, oldView - 1);
    m_rows.resize(static_cast<size_t>(rows));
    if (newView > oldView)
        endInsertRows();
    else if (newView < oldView)
        endRemoveRows();
    if (std::min(old, rows) < m_fixedRows)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

QString TextGridModel::cell(int column, int row) const
{
    if (row < 0 || row >= gridRowCount() || column < 0 || column >= m_columns)
        return {};
    const QString &r = m_rows[static_cast<size_t>(row)];
    // Walk to the column'th separator.
    qsizetype start = 0;
    for (int c = 0; c < column; ++c) {
        start = r.indexOf(kSeparator, start);
        if (start < 0)
            return {};
        ++start;
    }
    const qsizetype end = r.indexOf(kSeparator, start);
    return end < 0 ? r.mid(start) : r.mid(start, end - start);
}

QStringList TextGridModel::gridRow(int row) const
{
    QStringList cells;
    if (row >= 0 && row < gridRowCount())
        cells = m_rows[static_cast<size_t>(row)].split(kSeparator);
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
    m_rows[static_cast<size_t>(row)] = join(cells);
    cellChanged(column, row);
}

void TextGridModel::setGridRow(int row, const QStringList &cells)
{
    if (row < 0 || row >= gridRowCount())
        return;
    m_rows[static_cast<size_t>(row)] = join(cells.mid(0, m_columns));
    if (row < m_fixedRows) {
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    } else {
        const int v = viewRowOf(row);
        emit dataChanged(index(v, 0), index(v, m_columns - 1), {Qt::DisplayRole});
    }
}

void TextGridModel::appendGridRow(const QStringList &cells)
{
    setGridRowCount(gridRowCount() + 1);
    setGridRow(gridRowCount() - 1, cells);
}

void TextGridModel::clearGrid(int rows)
{
    beginResetModel();
    m_rows.assign(static_cast<size_t>(std::max(rows, 0)), QString());
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void TextGridModel::cellChanged(int column, int row)
{
    if (row < m_fixedRows) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else {
        const QModelIndex i = index(viewRowOf(row), column);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

int TextGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(gridRowCount() - m_fixedRows, 0);
}

int TextGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TextGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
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
