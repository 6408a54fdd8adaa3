/*
 * Turns a birth moment, stored or picked by hand, and an optional birthplace into the result lines
 * of a chart. computeChart() is the path for this: it reads the texts, checks them, chooses the
 * clock, computes the chart and its detail, fills the lines and emits chartShown. A choice in the
 * place lists cascades from province to city to county and ends in birthplaceChanged(), which
 * stores the place for the stored birthday and recomputes a chart already shown. Signal blockers
 * and m_fillingPlaces keep list changes made by the code from passing for the user's.
 */
#include "gui/calendar/chartpanel.h"

#include "core/store/dataerror.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/pagekit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

using pagekit::label;

// A result field: borderless, read-only, on the window's own background.
QLineEdit *resultField(const QString &name, QWidget *parent, const QRect &geometry)
{
    QLineEdit *e = pagekit::field(name, parent, geometry);
    e->setFrame(false);
    // Tabbing skips the results, while a click still allows text to be selected for copying.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setStyleSheet(u"QLineEdit { background: transparent; color: #8b1a1a; }"_s);
    return e;
}

// Surrounding blanks are accepted, so " 8 " gives 8; an empty or non-numeric text throws a
// DataError that quotes the text as it was.
int ToInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw DataError(u"“%1”不是有效的整数。"_s.arg(text));
    return value;
}

// Both ends of the range are included. The initial text must be one of the numbers in it, because
// setCurrentText() on a list that is not editable ignores a text it cannot find.
struct ListSpec {
    const char16_t *name;
    int from, to;
    const char16_t *initial;
    const char16_t *label;
};
// Year, month, day, hour and minute chosen by hand, with their defaults.
constexpr ListSpec kLists[] = {
    {u"ComboBox4", 1900, 2075, u"2013", u"年"}, {u"ComboBox5", 1, 12, u"1", u"月"},  {u"ComboBox6", 1, 31, u"8", u"日"},
    {u"ComboBox7", 0, 23, u"8", u"时"},         {u"ComboBox8", 0, 59, u"8", u"分 "},
};
constexpr const char16_t *kStoredLabels[] = {u"年  ", u"月  ", u"日  ", u"时   ", u"分    "};

} // namespace

ChartPanel::ChartPanel(Context &ctx, ChartPage page, const QString &computeButtonName, int width, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_page(page)
{
    setObjectName(u"ChartPanel"_s);
    resize(width, 312);

    auto *group = new QGroupBox(u"请选择要计算八字的日期"_s, this);
    group->setObjectName(u"GroupBox4"_s);
    group->setGeometry(0, 0, width, 96);
    m_stored = new QRadioButton(u"使用信息设置的生日    "_s, group);
    m_stored->setObjectName(u"RadioButton3"_s);
    m_stored->setGeometry(14, 26, 176, 26);
    m_manual = new QRadioButton(u"手工选择"_s, group);
    m_manual->setObjectName(u"RadioButton4"_s);
    m_manual->setGeometry(14, 60, 176, 26);
    auto *choice = new QButtonGroup(this);
    choice->addButton(m_stored);
    choice->addButton(m_manual);

    int x = 192;
    // Each pass builds one column: a stored field above, the list for the same part of the date
    // below. Both arrays keep the order year, month, day, hour, minute, which the rest of the
    // class relies on. The wider year column puts x at 192, 306, 400, 494 and 588.
    for (int i = 0; i < 5; ++i) {
        const int fieldWidth = i == 0 ? 60 : 40;
        QLineEdit *field = pagekit::field(u"DBEdit%1"_s.arg(i + 1), group, QRect(x, 27, fieldWidth, 24));
        field->setFocusPolicy(Qt::NoFocus);
        m_storedFields[i] = field;
        label(QString::fromUtf16(kStoredLabels[i]), group, QRect(x + fieldWidth + 4, 27, 36, 24));

        const ListSpec &spec = kLists[i];
        auto *list = new QComboBox(group);
        list->setObjectName(QString::fromUtf16(spec.name));
        for (int v = spec.from; v <= spec.to; ++v)
            list->addItem(QString::number(v));
        list->setCurrentText(QString::fromUtf16(spec.initial));
        list->setMaxVisibleItems(12);
        list->setGeometry(x, 61, fieldWidth + 14, 24);
        label(QString::fromUtf16(spec.label), group, QRect(x + fieldWidth + 18, 61, 24, 24));
        m_lists[i] = list;
        x += fieldWidth + 54;
    }
    // Set before the toggled handler is connected further down, so construction does not read the
    // stored birthplace; showStoredRecord() does that later.
    setUsesStoredBirthday(page == ChartPage::Main);

    m_compute = new QPushButton(u"计算八字"_s, this);
    m_compute->setObjectName(computeButtonName);
    m_compute->setGeometry(14, 106, 100, 28);
    m_compute->setCursor(Qt::PointingHandCursor);
    connect(m_compute, &QPushButton::clicked, this, [this] { Guarded(m_ctx, window(), [this] { computeChart(); }); });

    // The birthplace, beside the button: province, city and county, and the
    // switch between its true solar time and Beijing time.
    label(u"出生地："_s, this, QRect(124, 106, 60, 28));
    const auto placeList = [this](const QString &name, const QString &placeholder, const QRect &geometry) {
        auto *list = new QComboBox(this);
        list->setObjectName(name);
        list->setPlaceholderText(placeholder);
        list->setMaxVisibleItems(16);
        list->setGeometry(geometry);
        return list;
    };
    m_province = placeList(u"birthProvince"_s, u"省份"_s, QRect(184, 108, 118, 24));
    m_city = placeList(u"birthCity"_s, u"城市"_s, QRect(306, 108, 132, 24));
    m_county = placeList(u"birthCounty"_s, u"区县"_s, QRect(442, 108, 126, 24));
    m_trueSolar = pagekit::check(u"trueSolarTime"_s, u"真太阳时"_s, this, QRect(576, 106, 110, 28));
    m_trueSolar->setEnabled(false);
    m_clockText = pagekit::label(u"solarTimeText"_s, QString(), this, QRect(516, 140, width - 516, 24));
    m_clockText->setFont(ProgramFont(13));
    connect(m_province, &QComboBox::currentIndexChanged, this, [this] { provinceChosen(); });
    connect(m_city, &QComboBox::currentIndexChanged, this, [this] { cityChosen(); });
    connect(m_county, &QComboBox::currentIndexChanged, this, [this] {
        if (m_fillingPlaces)
            return;
        // A birthplace just chosen brings its true solar time.
        {
            // Without the block, ticking the box would run birthplaceChanged() through its toggled
            // signal, and the call below would run it a second time.
            const QSignalBlocker block(m_trueSolar);
            m_trueSolar->setChecked(birthplace().has_value());
        }
        birthplaceChanged();
    });
    connect(m_trueSolar, &QCheckBox::toggled, this, [this] {
        if (!m_fillingPlaces)
            birthplaceChanged();
    });
    // Going back to the stored birthday brings its birthplace back into the lists; going to the
    // manual choice leaves the place as it stands. Neither recomputes the chart.
    connect(m_stored, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Guarded(m_ctx, window(), [this] { showBirthplace(ReadStoredBirthplace(m_ctx.store)); });
    });

    constexpr int kLabelWidth = 112;
    constexpr int kColumn = 96;
    int y = 146;
    // Gives the top of the current row and moves y on to the next. Six rows starting at 146 put
    // the last at 286, so it ends at 310, just inside the panel's height of 312.
    const auto row = [&](const QString &caption) {
        if (!caption.isEmpty())
            label(caption, this, QRect(14, y, kLabelWidth, 24));
        const int top = y;
        y += 28;
        return top;
    };
    int top = row(u"生日(农历):   "_s);
    m_lunar = resultField(u"Edit4"_s, this, QRect(14 + kLabelWidth, top, 3 * kColumn - 8, 24));
    m_weekday = resultField(u"Edit5"_s, this, QRect(14 + kLabelWidth + 3 * kColumn, top, kColumn - 8, 24));
    const std::pair<const char16_t *, std::array<QLineEdit *, 4> *> grid[] = {
        {u"八字四柱： ", &m_pillars}, {u"八字 五行：", &m_elements}, {u"纳         音：", &m_nayin}};
    // Numbers run on across the three rows, Edit6 to Edit17, and meet Edit18 below. The table
    // holds pointers to the member arrays, so the loop fills the members themselves.
    int n = 6;
    for (const auto &[caption, fields] : grid) {
        top = row(QString::fromUtf16(caption));
        for (int i = 0; i < 4; ++i)
            (*fields)[i] =
                resultField(u"Edit%1"_s.arg(n++), this, QRect(14 + kLabelWidth + i * kColumn, top, kColumn - 8, 24));
    }
    top = row(QString());
    m_missing = resultField(u"Edit18"_s, this, QRect(14, top, kLabelWidth + 4 * kColumn, 24));
    top = row(u"生肖："_s);
    m_zodiac = resultField(u"Edit19"_s, this, QRect(14 + kLabelWidth, top, kColumn - 8, 24));
    label(u"星座："_s, this, QRect(14 + kLabelWidth + kColumn, top, 48, 24));
    m_starSign = resultField(u"Edit20"_s, this, QRect(14 + kLabelWidth + kColumn + 48, top, kColumn, 24));
    for (QLineEdit *e : {m_lunar, m_weekday, m_missing, m_zodiac, m_starSign})
        e->setFont(ProgramFont(14));
    for (const auto *fields : {&m_pillars, &m_elements, &m_nayin})
        for (QLineEdit *e : *fields)
            e->setFont(ProgramFont(14));
}

bool ChartPanel::usesStoredBirthday() const
{
    return m_stored->isChecked();
}

// Checks the wanted button instead of unchecking the other, because the checked button of an
// exclusive group cannot be unchecked directly.
void ChartPanel::setUsesStoredBirthday(bool stored)
{
    (stored ? m_stored : m_manual)->setChecked(true);
}

QString ChartPanel::monthText() const
{
    // The stored month is taken from the settings on each call, not from the read-only field,
    // which may not have been refreshed yet.
    return usesStoredBirthday() ? m_ctx.personalSettings().month : m_lists[1]->currentText();
}

QString ChartPanel::dayText() const
{
    return usesStoredBirthday() ? m_ctx.personalSettings().day : m_lists[2]->currentText();
}

void ChartPanel::showStoredFields()
{
    const PersonalSettings s = m_ctx.personalSettings();
    const QString values[] = {s.year, s.month, s.day, s.hour, s.minute};
    for (int i = 0; i < 5; ++i)
        m_storedFields[i]->setText(values[i]);
}

void ChartPanel::showStoredRecord()
{
    showStoredFields();
    // The list is empty only before its first filling, since fillProvinces() puts in the "none"
    // item even without a table. Later calls therefore keep the lists.
    if (m_province->count() == 0)
        fillProvinces();
    if (usesStoredBirthday())
        showBirthplace(ReadStoredBirthplace(m_ctx.store));
}

const BirthplaceTable &ChartPanel::places()
{
    // Loaded once and kept. A failure is kept too, as an empty table, so the store is not asked
    // again during the panel's life.
    if (!m_places) {
        try {
            m_places = BirthplaceTable::FromStore(m_ctx.store);
        } catch (const DataError &) {
            // Without a store (the start-up warning has been shown) there
            // is nothing to choose from; the chart keeps Beijing time.
            return m_places.emplace();
        }
    }
    return *m_places;
}

void ChartPanel::fillProvinces()
{
    const QSignalBlocker block(m_province);
    m_province->clear();
    // The first item takes the birthplace away again.
    m_province->addItem(u"（不选）"_s);
    m_province->addItems(places().provinces());
    // Index -1 shows the placeholder and means that nothing has been chosen yet; item 0 is the
    // user's explicit "none". provinceChosen() treats both as no province.
    m_province->setCurrentIndex(-1);
    m_province->setEnabled(!places().isEmpty());
}

void ChartPanel::provinceChosen()
{
    {
        // The lists below are emptied silently, so that one choice of province leads to a single
        // birthplaceChanged(). As no county is left, that call finds no birthplace: for the stored
        // birthday the stored place is cleared until a new county is picked.
        const QSignalBlocker blockCity(m_city);
        const QSignalBlocker blockCounty(m_county);
        m_city->clear();
        m_county->clear();
        if (m_province->currentIndex() > 0)
            m_city->addItems(places().cities(m_province->currentText()));
        m_city->setCurrentIndex(-1);
    }
    // While showBirthplace() fills the lists, it sets the switch itself at the end.
    if (!m_fillingPlaces) {
        const QSignalBlocker block(m_trueSolar);
        m_trueSolar->setChecked(false);
    }
    if (!m_fillingPlaces)
        birthplaceChanged();
}

void ChartPanel::cityChosen()
{
    {
        // Emptying the counties first keeps a county of the former city from being combined with
        // the new one.
        const QSignalBlocker blockCounty(m_county);
        m_county->clear();
        m_county->addItems(places().counties(m_province->currentText(), m_city->currentText()));
        m_county->setCurrentIndex(-1);
    }
    if (!m_fillingPlaces) {
        const QSignalBlocker block(m_trueSolar);
        m_trueSolar->setChecked(false);
    }
    if (!m_fillingPlaces)
        birthplaceChanged();
}

std::optional<Birthplace> ChartPanel::birthplace() const
{
    // Being const, this cannot load the table through places(), so a table not loaded yet counts
    // as no birthplace.
    if (!m_places || m_county->currentIndex() < 0)
        return std::nullopt;
    return m_places->find(m_province->currentText(), m_city->currentText(), m_county->currentText());
}

void ChartPanel::showBirthplace(const StoredBirthplace &place)
{
    if (m_province->count() == 0)
        fillProvinces();
    m_fillingPlaces = true;
    // Only the switch is blocked. The handlers of the province and city lists must still run,
    // because they fill the next list down.
    const QSignalBlocker block(m_trueSolar);
    const auto choose = [](QComboBox *list, const QString &text) { list->setCurrentIndex(list->findText(text)); };
    // The order matters: the cities exist only after the province is set, and the counties only
    // after the city. A name that is not found gives index -1 and leaves that level unchosen.
    choose(m_province, place.province);
    choose(m_city, place.city);
    choose(m_county, place.county);
    // A stored birthplace the lists no longer hold counts as none.
    m_trueSolar->setChecked(place.trueSolarTime && birthplace().has_value());
    m_trueSolar->setEnabled(birthplace().has_value());
    m_fillingPlaces = false;
}

void ChartPanel::birthplaceChanged()
{
    const bool chosen = birthplace().has_value();
    m_trueSolar->setEnabled(chosen);
    // The switch is corrected before anything is stored or computed, since both steps below read
    // it.
    if (!chosen && m_trueSolar->isChecked()) {
        const QSignalBlocker block(m_trueSolar);
        m_trueSolar->setChecked(false);
    }
    Guarded(m_ctx, window(), [this, chosen] {
        // The stored birthday keeps its birthplace beside it.
        if (usesStoredBirthday()) {
            // Left as constructed, this stands for no birthplace, so taking the place away is
            // stored as well. The comparison below spares the store a write when nothing differs.
            StoredBirthplace place;
            if (chosen)
                place = {m_province->currentText(), m_city->currentText(), m_county->currentText(),
                         m_trueSolar->isChecked()};
            if (!(place == ReadStoredBirthplace(m_ctx.store)))
                StoreBirthplace(m_ctx.store, place);
        }
        // Before the first chart a choice of place is only remembered; the chart itself waits for
        // computeChart() to be called.
        if (m_hasChart)
            computeChart();
    });
}

void ChartPanel::computeChart()
{
    std::array<QString, 5> texts;
    if (usesStoredBirthday()) {
        // The fields are refreshed first and then read, so the numbers used are the ones on
        // display.
        showStoredFields();
        for (int i = 0; i < 5; ++i)
            texts[i] = m_storedFields[i]->text();
    } else {
        for (int i = 0; i < 5; ++i)
            texts[i] = m_lists[i]->currentText();
    }
    const int y = ToInt(texts[0]);
    const int m = ToInt(texts[1]);
    const int d = ToInt(texts[2]);
    const int h = ToInt(texts[3]);
    // The minute was never checked when it was saved: one that is not a
    // minute of the hour counts as the hour's start rather than stopping a
    // chart that needs it only near a solar term.
    bool ok = false;
    // "45" stays 45, while "75", "-1" or an empty text becomes 0.
    int minute = texts[4].trimmed().toInt(&ok);
    if (!ok || minute < 0 || minute > 59)
        minute = 0;
    // The date as entered must exist, whatever clock the chart then uses.
    CnCalendar::CheckDate(y, m, d);
    const ChartClock clock = ChooseChartClock({y, m, d, h, minute}, birthplace(), m_trueSolar->isChecked());
    // From here on the clock's moment replaces the one entered. The chart and its detail must get
    // the same moment and the same term rule, or the pillars and the luck pillars could disagree.
    const CivilMoment &t = clock.chart;
    const CnCalendar::TermRule rule = ConfiguredTermRule();
    const BaziChart chart = ComputeBaziChart(m_ctx.store, t.year, t.month, t.day, t.hour, t.minute, rule);
    m_detailSex = m_ctx.personalSettings().sex;
    m_detail = ComputeChartDetail(t, m_detailSex, rule);
    m_clock = clock;
    m_clockText->setText(clock.text);
    showChart(chart);
    // Comes last because listeners read m_detail and the nayin lines, which must already belong to
    // the new chart.
    emit chartShown();
}

void ChartPanel::showChart(const BaziChart &chart)
{
    m_lunar->setText(chart.lunarBirthday);
    m_weekday->setText(chart.weekday);
    for (int i = 0; i < 4; ++i) {
        m_pillars[i]->setText(chart.pillars[i]);
        m_elements[i]->setText(chart.elements[i]);
        m_nayin[i]->setText(chart.nayin[i]);
    }
    m_missing->setText(chart.missingLine(m_page));
    m_zodiac->setText(chart.zodiac);
    m_starSign->setText(chart.starSign);
    // Never reset, so from the first chart on each change of birthplace recomputes.
    m_hasChart = true;
}

// The chart object is not kept; the result lines are the only copy of these texts. Any decoration
// added to a line would therefore reach the callers too.
std::array<QString, 4> ChartPanel::pillarsShown() const
{
    return {m_pillars[0]->text(), m_pillars[1]->text(), m_pillars[2]->text(), m_pillars[3]->text()};
}

std::array<QString, 4> ChartPanel::nayinShown() const
{
    return {m_nayin[0]->text(), m_nayin[1]->text(), m_nayin[2]->text(), m_nayin[3]->text()};
}

QString ChartPanel::zodiacShown() const
{
    return m_zodiac->text();
}

QString ChartPanel::starSignShown() const
{
    return m_starSign->text();
}

} // namespace qelvora
