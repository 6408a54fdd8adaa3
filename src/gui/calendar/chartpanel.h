#pragma once

#include "core/calendar/bazichart.h"
#include "core/calendar/chartdetail.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qelvora {

struct Context;

// The chart part that the page 生辰八字 and the manual naming window share:
// the choice of the birth moment (the stored one or one picked by hand), the
// button "计算八字" and the result lines.
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    // The button "计算八字" gets the object name computeButtonName.
    ChartPanel(Context &ctx, ChartPage page, const QString &computeButtonName, int width, QWidget *parent);

    // Reads the chosen moment, computes its chart and shows it. A date that
    // does not exist or a stored value that is not a number throws, and the
    // lines keep what they showed.
    void computeChart();
    // Fills the five read-only fields from the stored settings record.
    void showStoredRecord();

    bool usesStoredBirthday() const;
    void setUsesStoredBirthday(bool stored);
    // Month and day of the chosen date as texts: the stored ones or the
    // texts of the month and day lists.
    QString monthText() const;
    QString dayText() const;
    // What the result lines show now.
    std::array<QString, 4> pillarsShown() const;
    QString zodiacShown() const;
    QString starSignShown() const;
    bool hasChart() const { return m_hasChart; }
    // The ten gods, hidden stems and luck pillars of the chart shown, for the
    // sex of the personal settings; none before the first chart.
    const std::optional<ChartDetail> &detail() const { return m_detail; }
    Sex detailSex() const { return m_detailSex; }
    std::array<QString, 4> nayinShown() const;

signals:
    // A chart has been computed and shown.
    void chartShown();

public:
    QPushButton *computeButton() const { return m_compute; }

private:
    void showChart(const BaziChart &chart);

    Context &m_ctx;
    ChartPage m_page;
    bool m_hasChart = false;
    std::optional<ChartDetail> m_detail;
    Sex m_detailSex = Sex::None;
    QRadioButton *m_stored = nullptr;
    QRadioButton *m_manual = nullptr;
    std::array<QLineEdit *, 5> m_storedFields{};
    std::array<QComboBox *, 5> m_lists{};
    QPushButton *m_compute = nullptr;
    QLineEdit *m_lunar = nullptr;
    QLineEdit *m_weekday = nullptr;
    std::array<QLineEdit *, 4> m_pillars{};
    std::array<QLineEdit *, 4> m_elements{};
    std::array<QLineEdit *, 4> m_nayin{};
    QLineEdit *m_missing = nullptr;
    QLineEdit *m_zodiac = nullptr;
    QLineEdit *m_starSign = nullptr;
};

} // namespace qelvora
