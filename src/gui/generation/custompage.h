/*
 * Declares the page that feeds typed text to a pool controller it shares and does not own.
 */
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace qelvora {

struct Context;
class PoolController;
class ResultGrid;
class TextGridModel;

// Page 自定义模式: names from the characters of a typed text.
class CustomPage : public QWidget {
    Q_OBJECT
public:
    CustomPage(Context &ctx, PoolController &pool, TextGridModel &sortScratch, QWidget *parent = nullptr);

    ResultGrid *resultGrid() const { return m_grid; }
    // Counted as QTextDocument counts, in UTF-16 units, with line breaks included.
    static constexpr int kMaxCharacters = 100;

private:
    void generate();
    void sort();
    void limitText(int position, int removed, int added);

    Context &m_ctx;
    PoolController &m_pool;
    TextGridModel &m_scratch;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_pause = nullptr;
    ResultGrid *m_grid = nullptr;
    // True only while limitText removes its own excess, to stop it from re-entering.
    bool m_limiting = false;
};

} // namespace qelvora
