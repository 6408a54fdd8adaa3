#pragma once

#include "core/calendar/elementweighing.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qelvora {

struct Context;
class ChartPanel;
class FullChartView;

// The manual naming window "人工取名": a four-pillars chart and the weighing
// of its five elements by birth month, with the verdict strong or weak and
// the element the chart favours.
class TForm16 : public QDialog {
    Q_OBJECT
public:
    TForm16(Context &ctx, QWidget *parent = nullptr);
    ~TForm16() override;

    ChartPanel *panel() const { return m_panel; }
    FullChartView *fullChart() const { return m_fullChart; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // "计算喜用神": weighs the four pillars on screen.
    void weigh();
    // "按喜用神取名": the high-score run of the settings' surname and sex,
    // listing the names whose given-name characters supply the favourable
    // element found by the last weighing.
    void nameByFavourable();

    Context &m_ctx;
    ChartPanel *m_panel = nullptr;
    FullChartView *m_fullChart = nullptr;
    // The two weight tables, read from the store at the first weighing.
    std::optional<ElementTables> m_tables;
    std::array<QLineEdit *, 5> m_scores{}; // 金 木 水 火 土
    QLabel *m_analysis = nullptr;
    QPushButton *m_nameByFavourable = nullptr;
    int m_favourable = -1; // element index 0..4 (金木水火土) of the last weighing
};

} // namespace qelvora
