/*
 * Lays out the step-2 window and runs its filter. Every opening empties the result grid and sets
 * the lonely-number box from the settings. A click on Button1 gathers the boxes into a
 * FortuneConditions and lets FilterByFortune work from the step-1 grid to this window's own grid,
 * which Button2 then exports.
 */
#include "gui/generation/tform6.h"

#include "gui/kit/placement.h"

#include "core/generation/resultrows.h"
#include "gui/generation/resultgrid.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/pagekit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

using pagekit::check;
using pagekit::coloured;

} // namespace

// stepOne is kept by reference, not copied, so that grid must outlive this window.
TForm6::TForm6(Context &ctx, const TextGridModel &stepOne, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_stepOne(stepOne)
{
    SetUpDialog(this, u"TForm6"_s, u"超吉筛选"_s, QSize(760, 528));
    const QColor blue(0, 0, 255);

    auto *grids = new QGroupBox(u"五格选择(除天格)"_s, this);
    grids->setObjectName(u"GroupBox1"_s);
    grids->setGeometry(8, 8, 300, 84);
    const char16_t *gridCaptions[] = {u"大吉", u"吉", u"半吉", u"凶", u"大凶"};
    // The append order matters: Button1Click uses a box's position as its index in
    // FortuneConditions. The first three, 大吉, 吉 and 半吉, pass true for i < 3.
    for (int i = 0; i < 5; ++i)
        m_gridLevels << check(u"CheckBox%1"_s.arg(i + 1), QString::fromUtf16(gridCaptions[i]), grids,
                              QRect(10 + 56 * i, 24, 52, 22), i < 3);
    coloured(u"Label1"_s, u"即允许五格出现的吉凶  "_s, blue, grids, QRect(10, 54, 220, 18));

    auto *talents = new QGroupBox(u"三才选择"_s, this);
    talents->setObjectName(u"GroupBox2"_s);
    talents->setGeometry(316, 8, 196, 84);
    const char16_t *talentCaptions[] = {u"吉", u"平", u"凶"};
    // Numbering starts at 7 because CheckBox6 is the lonely-number box: i = 2 gives CheckBox9 at x
    // = 10 + 112 = 122.
    for (int i = 0; i < 3; ++i)
        m_talentLevels << check(u"CheckBox%1"_s.arg(i + 7), QString::fromUtf16(talentCaptions[i]), talents,
                                QRect(10 + 56 * i, 24, 52, 22), i < 2);
    coloured(u"Label2"_s, u"即允许三才出现的吉凶  "_s, blue, talents, QRect(10, 54, 176, 18));

    QPushButton *run = pagekit::button(u"Button1"_s, u"马上超吉筛选"_s, this, QRect(530, 16, 120, 30));
    QPushButton *exportButton = pagekit::button(u"Button2"_s, u"导出名字"_s, this, QRect(530, 56, 120, 30));

    m_lonely = check(u"CheckBox6"_s, u"开启女性孤独数筛选"_s, this, QRect(8, 102, 168, 22));
    coloured(u"Label3"_s,
             u"提示：数理21,23,26,28,29,33,39为女性孤独数，会致婚姻不顺，应予以排除。\n只有女性不宜，男性不需考虑。"_s,
             QColor(255, 0, 0), this, QRect(184, 98, 568, 40));

    pagekit::note(u"Label4"_s,
                  u"提示：请选择五格三才您所允许的吉凶评价。\n"
                  "天格只由姓氏决定，起名无法改变，所以不参加筛选；外格影响较小，不必过于看重；"
                  "三才配置中吉的很少，多数为凶，可按需要放宽。"_s,
                  this, QRect(8, 142, 744, 54));

    m_grid = ResultGrid::filterGrid(ctx, u"超吉筛选结果"_s, this, QRect(8, 200, 744, 320),
                                    {70, 92, 100, 67, 107, 95, 102, 77});

    connect(run, &QPushButton::clicked, this, [this] { handle(&TForm6::Button1Click); });
    connect(exportButton, &QPushButton::clicked, this, [this] { handle(&TForm6::Button2Click); });
}

void TForm6::handle(void (TForm6::*handler)())
{
    Guarded(m_ctx, this, [this, handler] { (this->*handler)(); });
}

void TForm6::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    m_grid->clearResults();
    Guarded(m_ctx, this, [this] {
        const bool girl = m_ctx.personalSettings().sex == Sex::Girl;
        m_lonely->setEnabled(girl);
        // Button1Click reads the tick without asking the sex, so it must be cleared for anyone but
        // a girl; otherwise one left from an earlier opening would still reach the filter. For a
        // girl this also undoes an untick from last time.
        m_lonely->setChecked(girl);
    });
}

void TForm6::Button1Click()
{
    // The levels are read from the store at the first filter run and kept for the window's
    // lifetime, so later changes in the store don't reach it.
    if (!m_levels)
        m_levels = FortuneLevels::FromStore(m_ctx.store);
    FortuneConditions c;
    for (int i = 0; i < 5; ++i)
        c.grid[static_cast<size_t>(i)] = m_gridLevels[i]->isChecked();
    for (int i = 0; i < 3; ++i)
        c.talent[static_cast<size_t>(i)] = m_talentLevels[i]->isChecked();
    c.lonely = m_lonely->isChecked();
    FilterByFortune(m_stepOne, m_grid->grid(), c, *m_levels);
}

void TForm6::Button2Click()
{
    pagekit::exportGrid(m_ctx, this, m_grid->grid());
}

} // namespace qelvora
