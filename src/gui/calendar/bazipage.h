#pragma once

#include <QWidget>

namespace qelvora {

struct Context;
class ChartPanel;
class FullChartView;

// The main window's page 生辰八字: the chart of the stored birth moment or of
// one picked by hand, the look-ups of its zodiac animal, star sign, birthday
// and the day in history, and a word on what the eight characters are.
class BaziPage : public QWidget {
    Q_OBJECT
public:
    BaziPage(Context &ctx, QWidget *parent = nullptr);

    // The page has been shown: the stored record has been reloaded; its
    // fields follow and the chart is computed.
    void activate();
    ChartPanel *panel() const { return m_panel; }
    FullChartView *fullChart() const { return m_fullChart; }

private:
    Context &m_ctx;
    ChartPanel *m_panel = nullptr;
    FullChartView *m_fullChart = nullptr;
};

} // namespace qelvora
