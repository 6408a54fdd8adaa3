#pragma once

#include <QList>
#include <QTableView>

class QMenu;

namespace qelvora {

struct Context;
class TextGridModel;

// The rows of the program's grids: one fixed height and no row header, so
// that a grid of a million rows never measures a row on its own.
constexpr int kResultRowHeight = 20;
void SetGridRows(QTableView &view, int height = kResultRowHeight);

// A result grid on a page: a table view over a text grid, with the report on
// double-click and the right-click menu of its mode. The items act on the
// current cell; the right click that opens the menu leaves it where it is.
class ResultGrid : public QTableView {
    Q_OBJECT
public:
    enum class Kind { Classic, HighScore, Custom, Poetry, Hidden, Filter };
    struct MenuNames {
        const char16_t *menu, *report, *copy, *add, *show;
    };

    ResultGrid(Context &ctx, Kind kind, const QString &objectName, QWidget *parent);
    // The result box of a filter window: the group box GroupBox3 with the
    // caption, and inside it the grid StringGrid1 (with its menu PopupMenu1):
    // the result header and one empty data row.
    static ResultGrid *filterGrid(Context &ctx, const QString &caption, QWidget *parent, const QRect &geometry,
                                  const QList<int> &widths);

    TextGridModel &grid() const { return *m_grid; }
    // Empties the grid to the result header over one empty row.
    void clearResults();
    void setColumnWidths(const QList<int> &widths);
    void setMenuNames(const MenuNames &names);
    // The surname length of the run that filled the classic grid, whose
    // cells hold bare names.
    void setRunSurnameLength(int length) { m_runSurnameLength = length; }
    // 0 while no run has filled the grid.
    int runSurnameLength() const { return m_runSurnameLength; }

    // The name under the current cell: column 名字 of the current row on the
    // scored grids, the cell itself on the classic grid.
    QString currentName() const;
    // What the menu items and the double-click do.
    void showReport();
    void copyName();
    void addToFavourites();
    void showFavourites();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The tooltip of a name cell: the reasons against the name that the
    // report's 提示 line gives, or a null text when there are none.
    QString nameToolTip(int column, int row) const;
    // The surname length of the name at the current cell as the run that
    // made it split it; 0 when the row does not tell.
    int currentSurnameLength() const;

    Context &m_ctx;
    Kind m_kind;
    TextGridModel *m_grid;
    int m_runSurnameLength = 0;
    QMenu *m_menu = nullptr;
};

} // namespace qelvora
