#pragma once

#include "core/calendar/bazichart.h"
#include "core/calendar/birthplace.h"
#include "core/calendar/chartdetail.h"

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qelvora {

struct Context;

// The chart part that the page 生辰八字 and the manual naming window share:
// the choice of the birth moment (the stored one or one picked by hand), the
// birthplace with the switch to its true solar time, the button "计算八字"
// and the result lines.
//
// The birthplace belongs to the birth moment: with the stored birthday it is
// the stored birthplace, and a change is stored at once; with a moment
// picked by hand it is picked by hand too. Until a county is chosen the
// chart keeps Beijing time; choosing one turns the switch on.
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    // The button "计算八字" gets the object name computeButtonName.
    ChartPanel(Context &ctx, ChartPage page, const QString &computeButtonName, int width, QWidget *parent);

    // Reads the chosen moment, computes its chart and shows it. A date that
    // does not exist or a stored value that is not a number throws, and the
    // lines keep what they showed.
    void computeChart();
    // Fills the five read-only fields from the stored settings record, and
    // with the stored birthday the birthplace from it too.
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
    // The county chosen, with its centre; none before one is chosen.
    std::optional<Birthplace> birthplace() const;
    // The clock of the chart shown.
    const ChartClock &clockShown() const { return m_clock; }

signals:
    // A chart has been computed and shown.
    void chartShown();

public:
    QPushButton *computeButton() const { return m_compute; }

private:
    void showChart(const BaziChart &chart);
    void showStoredFields();
    // The birthplace lists, read at the first need; a store that cannot give
    // them leaves the lists empty.
    const BirthplaceTable &places();
    void fillProvinces();
    void provinceChosen();
    void cityChosen();
    void birthplaceChanged();
    // Shows a stored birthplace (or none) in the three lists and the switch.
    void showBirthplace(const StoredBirthplace &place);

    std::optional<BirthplaceTable> m_places;
    bool m_fillingPlaces = false; // the lists are being filled, not chosen by the user
    ChartClock m_clock;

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
    QComboBox *m_province = nullptr;
    QComboBox *m_city = nullptr;
    QComboBox *m_county = nullptr;
    QCheckBox *m_trueSolar = nullptr;
    QLabel *m_clockText = nullptr;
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
