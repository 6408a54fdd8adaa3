#include "gui/calendar/chartpanel.h"

#include "core/store/dataerror.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/pagekit.h"

#include <QButtonGroup>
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
    e->setFocusPolicy(Qt::ClickFocus);
    e->setStyleSheet(u"QLineEdit { background: transparent; color: #8b1a1a; }"_s);
    return e;
}

int ToInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw DataError(u"“%1”不是有效的整数。"_s.arg(text));
    return value;
}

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
    setUsesStoredBirthday(page == ChartPage::Main);

    m_compute = new QPushButton(u"计算八字"_s, this);
    m_compute->setObjectName(computeButtonName);
    m_compute->setGeometry(14, 106, 100, 28);
    m_compute->setCursor(Qt::PointingHandCursor);
    connect(m_compute, &QPushButton::clicked, this, [this] { Guarded(m_ctx, window(), [this] { computeChart(); }); });

    constexpr int kLabelWidth = 112;
    constexpr int kColumn = 96;
    int y = 146;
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

void ChartPanel::setUsesStoredBirthday(bool stored)
{
    (stored ? m_stored : m_manual)->setChecked(true);
}

QString ChartPanel::monthText() const
{
    return usesStoredBirthday() ? m_ctx.personalSettings().month : m_lists[1]->currentText();
}

QString ChartPanel::dayText() const
{
    return usesStoredBirthday() ? m_ctx.personalSettings().day : m_lists[2]->currentText();
}

void ChartPanel::showStoredRecord()
{
    const PersonalSettings s = m_ctx.personalSettings();
    const QString values[] = {s.year, s.month, s.day, s.hour, s.minute};
    for (int i = 0; i < 5; ++i)
        m_storedFields[i]->setText(values[i]);
}

void ChartPanel::computeChart()
{
    std::array<QString, 5> texts;
    if (usesStoredBirthday()) {
        showStoredRecord();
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
    int minute = texts[4].trimmed().toInt(&ok);
    if (!ok || minute < 0 || minute > 59)
        minute = 0;
    const CnCalendar::TermRule rule = ConfiguredTermRule();
    const BaziChart chart = ComputeBaziChart(m_ctx.store, y, m, d, h, minute, rule);
    m_detailSex = m_ctx.personalSettings().sex;
    m_detail = ComputeChartDetail({y, m, d, h, minute}, m_detailSex, rule);
    showChart(chart);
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
    m_hasChart = true;
}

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
