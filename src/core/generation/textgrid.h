#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qelvora {

// The text grid under every result table: a string grid of rows and columns
// whose first rows may be fixed (row 0 as the header). Cells are addressed as
// (column, row) over all rows, fixed ones included; the view sees the fixed
// row as its horizontal header and the other rows as its data.
//
// Each row is kept as one string with the cells separated by U+001F, so a
// grid of a million rows costs one allocation a row.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextGridModel(int columns, int rows, int fixedRows, QObject *parent = nullptr);

    // The string-grid interface.
    int gridRowCount() const { return static_cast<int>(m_rows.size()); }
    void setGridRowCount(int rows);
    int gridColumnCount() const { return m_columns; }
    int fixedRows() const { return m_fixedRows; }
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    QStringList gridRow(int row) const;
    void setGridRow(int row, const QStringList &cells);
    // Appends a row at the end (grows the grid by one).
    void appendGridRow(const QStringList &cells);
    // Empties every cell and sets the row count.
    void clearGrid(int rows);

    // A row as stored: its cells joined by the separator. Copying it between
    // grids of the same width moves a whole row without splitting it.
    const QString &rowText(int row) const;
    void setRowText(int row, const QString &text);
    void setRowText(int row, QString &&text);
    // Moves a row's text out, leaving the row empty.
    QString takeRowText(int row);
    // Exchanges the texts of two rows.
    void swapRowTexts(int a, int b);
    static QChar separator() { return QChar(0x1F); }
    static QString joinCells(const QStringList &cells);
    // A cell of a stored row, without splitting the rest; empty past the last.
    static QStringView cellIn(const QString &row, int column);

    // Puts the given rows in place of all rows, in one model reset: the way
    // to fill a grid with many rows at once.
    void replaceRows(std::vector<QString> rows);

    // Many edits in one go (a tick of a run, a sort): while a batch is open the
    // views are not told about each change; closing the last batch tells them
    // once, with one insertion or removal and one change of the touched rows.
    void beginBatch();
    void endBatch();
    class Batch {
    public:
        explicit Batch(TextGridModel &m) : m_model(m) { m_model.beginBatch(); }
        ~Batch() { m_model.endBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        TextGridModel &m_model;
    };

    // What a cell shows as its tooltip: by default its own text; a source of
    // tooltips gives another text for a cell (column, grid row) or a null
    // text for the cell's own.
    using ToolTips = std::function<QString(int column, int row)>;
    void setToolTips(ToolTips tips) { m_toolTips = std::move(tips); }

    // The model interface for the view.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The grid row that a view row shows, and back.
    int gridRowOf(int viewRow) const { return viewRow + m_fixedRows; }
    int viewRowOf(int gridRow) const { return gridRow - m_fixedRows; }

private:
    void rowsChanged(int first, int last);
    void resizeStorage(int rows);
    int viewRowsOf(int gridRows) const { return std::max(gridRows - m_fixedRows, 0); }

    int m_columns;
    int m_fixedRows;
    std::vector<QString> m_rows;
    ToolTips m_toolTips;
    // While a batch is open: the data rows the views know of, and the span of
    // grid rows touched since it opened.
    int m_batchDepth = 0;
    int m_shownViewRows = 0;
    int m_dirtyFirst = -1;
    int m_dirtyLast = -1;
};

} // namespace qelvora
