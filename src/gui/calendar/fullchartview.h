#pragma once

#include "core/calendar/chartdetail.h"
#include "gui/kit/htmlview.h"

#include <array>

namespace qelvora {

// The chart as a reader lays it out: a table of the four pillars (columns 年
// 月 日 时; rows 天干, 十神, 地支, 藏干 with their 十神, 纳音), the luck start,
// the ten luck pillars with the age and year each begins, and the year
// pillar of the current year (流年) with the luck pillar it falls in.
class FullChartView : public HtmlView {
    Q_OBJECT
public:
    explicit FullChartView(QWidget *parent = nullptr);

    // currentYear: the calendar year whose 流年 is shown.
    void showChart(const ChartDetail &chart, const std::array<QString, 4> &nayin, Sex sex, int currentYear);
};

// The document FullChartView shows.
QString FullChartHtml(const ChartDetail &chart, const std::array<QString, 4> &nayin, Sex sex, int currentYear);

} // namespace qelvora
