/*
 * Arranges a page around one ChartPanel, which does the computing, and mirrors its result in a
 * FullChartView. Each chartShown signal makes the page fetch the detail, the nayin texts and the
 * sex from the panel and redraw the table. The look-up buttons read the panel when clicked and
 * hand its texts to functions held in the context.
 */
#include "gui/calendar/bazipage.h"

#include "gui/calendar/chartpanel.h"
#include "gui/calendar/fullchartview.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/pagekit.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

const QString kExplanation =
    u"生辰八字或者说八字，是周易术语四柱的另一种说法。四柱是指人出生的时间、即年、月、日、时。在人用天干和地支各出一字相配合分别来表示年、月、日、时，如甲子年、丙申月、辛丑日、壬寅时等，包含了一个人出生时的天体运行的基本状态。每柱两字，四柱共八字。依照天干、地支沂涵阴阳五行属性之相生、相克的关系，可推测人的体咎祸福。"_s;

} // namespace

BaziPage::BaziPage(Context &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    m_panel = new ChartPanel(ctx, ChartPage::Main, u"Button36"_s, 818, this);
    m_panel->move(24, 8);

    // Beside the result lines: the table of the pillars with their ten gods
    // and hidden stems, the luck pillars and this year's pillar.
    m_fullChart = new FullChartView(this);
    // The panel reaches under this area, and the view, created later, lies on top. The panel's
    // lower result lines end at x = 24 + 510 = 534, so nothing is covered.
    m_fullChart->setGeometry(540, 180, 306, 308);
    connect(m_panel, &ChartPanel::chartShown, this, [this] {
        m_fullChart->showChart(*m_panel->detail(), m_panel->nayinShown(), m_panel->detailSex(),
                               QDate::currentDate().year());
    });

    // The look-ups are built elsewhere; each reads what this page shows.
    const struct {
        const char16_t *name, *caption;
        std::function<void()> action;
    } lookups[] = {
        {u"Button1", u"星座分析",
         [this] {
             if (m_ctx.lookups.starSign)
                 m_ctx.lookups.starSign(m_panel->starSignShown());
         }},
        {u"Button17", u"生肖分析",
         [this] {
             if (m_ctx.lookups.zodiac)
                 m_ctx.lookups.zodiac(m_panel->zodiacShown());
         }},
        {u"Button18", u"生日分析",
         [this] {
             // These texts come from the chosen date, not from the chart, so a list changed since
             // the last computation already counts here.
             if (m_ctx.lookups.birthday)
                 m_ctx.lookups.birthday(m_panel->monthText(), m_panel->dayText());
         }},
        {u"Button35", u"历史上的今天",
         [this] {
             if (m_ctx.lookups.history)
                 m_ctx.lookups.history(m_panel->monthText(), m_panel->dayText());
         }},
    };
    int x = 38;
    for (const auto &l : lookups) {
        QPushButton *b =
            pagekit::button(QString::fromUtf16(l.name), QString::fromUtf16(l.caption), this, QRect(x, 326, 110, 30));
        b->setCursor(Qt::PointingHandCursor);
        // The array dies with the constructor, so the click handler needs its own copy of the
        // function.
        const auto action = l.action;
        connect(b, &QPushButton::clicked, this, [this, action] { Guarded(m_ctx, window(), action); });
        x += 120;
    }

    auto *text = new QLabel(kExplanation, this);
    text->setObjectName(u"Label49"_s);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFont(ProgramFont(13));
    text->setStyleSheet(u"QLabel { color: #404040; }"_s);
    text->setGeometry(38, 368, 492, 120);
}

void BaziPage::activate()
{
    // The record goes first because computeChart() reads the birthplace lists and the switch that
    // it fills.
    m_panel->showStoredRecord();
    m_panel->computeChart();
}

} // namespace qelvora
