#pragma once

#include "core/generation/poolrun.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace qelvora {

struct Context;
class PoolController;
class ResultGrid;
class TextGridModel;

// Page 诗词模式2: the characters of the chosen poem as check boxes, and the
// names made of the ticked ones.
class PoemCharsPage : public QWidget {
    Q_OBJECT
public:
    PoemCharsPage(Context &ctx, PoolController &pool, TextGridModel &sortScratch,
                  std::function<void(const QString &)> showPage, QWidget *parent = nullptr);

    ResultGrid *resultGrid() const { return m_grid; }
    // Replaces the character panel with the boxes of a poem.
    void showPoem(const QString &text);
    // The box at a column and line (1 to 100), or none.
    QCheckBox *box(int column, int line) const;
    // The captions of the ticked boxes, line by line and column by column.
    QString tickedText() const;

private:
    void tickAll(bool ticked);
    void generate();

    Context &m_ctx;
    PoolController &m_pool;
    TextGridModel &m_scratch;
    std::function<void(const QString &)> m_showPage;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_panel = nullptr;
    // [line - 1][column - 1]
    std::array<std::array<QCheckBox *, kPoemTableSize>, kPoemTableSize> m_boxes{};
    QPushButton *m_pause = nullptr;
    ResultGrid *m_grid = nullptr;
};

// Page 诗词模式: dynasty, poet and title lists and the poem's text.
class PoemChoicePage : public QWidget {
    Q_OBJECT
public:
    PoemChoicePage(Context &ctx, PoemCharsPage &chars, std::function<void(const QString &)> showPage,
                   QWidget *parent = nullptr);

    // The page became active: the first time, the dynasty list is filled.
    void activate();

private:
    void fillDynasties();
    void fillPoets();
    void fillTitles();
    void showText();
    QString current(QTableWidget *list) const;
    static void fill(QTableWidget *list, const QStringList &values);

    Context &m_ctx;
    PoemCharsPage &m_chars;
    std::function<void(const QString &)> m_showPage;
    bool m_filled = false;
    QTableWidget *m_dynasties = nullptr;
    QTableWidget *m_poets = nullptr;
    QTableWidget *m_titles = nullptr;
    QPlainTextEdit *m_text = nullptr;
};

} // namespace qelvora
