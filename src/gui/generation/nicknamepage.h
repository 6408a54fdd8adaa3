#pragma once

#include <QWidget>

class QLineEdit;
class QRadioButton;
class QTableView;

namespace qelvora {

struct Context;
class TextGridModel;

// Page 取小名: nicknames of three patterns judged by the total grid with the
// surname of the personal settings, and the evaluation of a typed nickname.
class NicknamePage : public QWidget {
    Q_OBJECT
public:
    explicit NicknamePage(Context &ctx, QWidget *parent = nullptr);

    TextGridModel &grid() const { return *m_grid; }
    QTableView *gridView() const { return m_view; }

    // What showing the page does: the grid gets its header row.
    void activate();
    void generate();
    void evaluate();
    // The double-click on the grid: copies the current row's columns 小名 to 吉凶.
    void copyCurrentRow();

private:
    Context &m_ctx;
    TextGridModel *m_grid = nullptr;
    QTableView *m_view = nullptr;
    QRadioButton *m_double = nullptr;
    QRadioButton *m_little = nullptr;
    QLineEdit *m_typed = nullptr;
};

} // namespace qelvora
