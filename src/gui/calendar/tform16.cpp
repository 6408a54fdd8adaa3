#include "gui/calendar/tform16.h"

#include "gui/kit/placement.h"

#include "gui/calendar/chartpanel.h"
#include "gui/calendar/fullchartview.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/fonts.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace qelvora {

TForm16::TForm16(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    // The chart table stands to the right of the window's first 740 pixels.
    SetUpDialog(this, u"TForm16"_s, u"人工取名"_s, QSize(1070, 489));

    m_panel = new ChartPanel(ctx, ChartPage::ManualNaming, u"Button1"_s, 716, this);
    m_panel->move(12, 8);

    m_fullChart = new FullChartView(this);
    m_fullChart->setGeometry(744, 8, 314, 470);
    connect(m_panel, &ChartPanel::chartShown, this, [this] {
        m_fullChart->showChart(*m_panel->detail(), m_panel->nayinShown(), m_panel->detailSex(),
                               QDate::currentDate().year());
    });

    auto *weigh = new QPushButton(u"计算喜用神"_s, this);
    weigh->setObjectName(u"Button2"_s);
    weigh->setGeometry(26, 328, 100, 28);
    weigh->setCursor(Qt::PointingHandCursor);
    connect(weigh, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { this->weigh(); }); });

    const struct {
        const char16_t *name, *caption;
    } boxes[] = {{u"jin", u"金： "}, {u"mu", u"木： "}, {u"shui", u"水： "}, {u"huo", u"火： "}, {u"tu", u"土： "}};
    int x = 150;
    for (int i = 0; i < 5; ++i) {
        auto *caption = new QLabel(QString::fromUtf16(boxes[i].caption), this);
        caption->setGeometry(x, 330, 34, 24);
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromUtf16(boxes[i].name));
        box->setReadOnly(true);
        box->setGeometry(x + 34, 330, 72, 24);
        m_scores[i] = box;
        x += 116;
    }

    m_analysis = new QLabel(this);
    m_analysis->setObjectName(u"Label7"_s);
    m_analysis->setWordWrap(true);
    m_analysis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_analysis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_analysis->setFont(ProgramFont(13));
    m_analysis->setGeometry(26, 370, 690, 108);
}

TForm16::~TForm16() = default;

void TForm16::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    Guarded(m_ctx, this, [this] { m_panel->showStoredRecord(); });
}

void TForm16::weigh()
{
    if (!m_panel->hasChart()) {
        m_ctx.dialogs.notice(this, u"请先计算八字"_s);
        return;
    }
    if (!m_tables)
        m_tables = ElementTables::FromStore(m_ctx.store);
    // A hidden stem that is not a stem character leaves everything as it was.
    const auto w = WeighElements(*m_tables, m_panel->pillarsShown());
    if (!w)
        return;
    for (int i = 0; i < 5; ++i)
        m_scores[i]->setText(w->scoreText(i));
    // The lines are joined by CR LF; a label breaks at the LF alone.
    m_analysis->setText(QString(w->text).replace(u"\r\n"_s, u"\n"_s));
}

} // namespace qelvora
