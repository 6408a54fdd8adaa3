#include "gui/calendar/tform16.h"

#include "gui/kit/placement.h"

#include "gui/calendar/chartpanel.h"
#include "gui/calendar/fullchartview.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/fonts.h"

#include "core/generation/superfilters.h"
#include "core/numerology/chartable.h"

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
        box->setGeometry(x + 34, 330, 56, 24);
        m_scores[i] = box;
        x += 96;
    }

    // From the favourable element straight to names: disabled until a
    // weighing has found one.
    m_nameByFavourable = new QPushButton(u"按喜用神取名"_s, this);
    m_nameByFavourable->setObjectName(u"Buttonxy"_s);
    m_nameByFavourable->setGeometry(x + 2, 328, 102, 28);
    m_nameByFavourable->setCursor(Qt::PointingHandCursor);
    m_nameByFavourable->setEnabled(false);
    connect(m_nameByFavourable, &QPushButton::clicked, this,
            [this] { Guarded(m_ctx, this, [this] { nameByFavourable(); }); });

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
    m_favourable = w->favourable;
    m_nameByFavourable->setEnabled(m_favourable >= 0);
    m_nameByFavourable->setToolTip(m_favourable >= 0 ? u"八字喜"_s + ElementNames().value(m_favourable) : QString());
    // The lines are joined by CR LF; a label breaks at the LF alone.
    m_analysis->setText(QString(w->text).replace(u"\r\n"_s, u"\n"_s));
}

void TForm16::nameByFavourable()
{
    if (m_favourable < 0)
        return;
    // The run takes the surname and sex of the settings, as "生成名字" does;
    // without them there is nothing to name, and the window stays open.
    const PersonalSettings s = m_ctx.personalSettings();
    if (s.surname.trimmed().isEmpty() || s.sex == Sex::None) {
        m_ctx.dialogs.notice(this, u"请先在“设置信息”中填好宝宝的姓氏和性别，再按喜用神取名。"_s);
        return;
    }
    if (!AcceptSurname(m_ctx, this, s.surname) || !m_ctx.highScoreWithElements)
        return;
    ElementConditions supplies;
    supplies.suppliedOn = true;
    supplies.supplied = ElementNames().value(m_favourable);
    // The list shows in the main window: this window makes way for it.
    accept();
    m_ctx.highScoreWithElements(supplies);
}

} // namespace qelvora
