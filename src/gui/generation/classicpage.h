#pragma once

#include <QWidget>

namespace qelvora {

struct Context;
class ResultGrid;
class TextGridModel;

// Page 经典模式: 405 random names a click, scored only on "筛选".
class ClassicPage : public QWidget {
    Q_OBJECT
public:
    ClassicPage(Context &ctx, TextGridModel &sortScratch, QWidget *parent = nullptr);

    ResultGrid *resultGrid() const { return m_grid; }
    ResultGrid *scoredGrid() const { return m_scored; }

    void generate();
    void filter();

private:
    Context &m_ctx;
    TextGridModel &m_scratch;
    ResultGrid *m_grid = nullptr;
    ResultGrid *m_scored = nullptr;
};

} // namespace qelvora
