/*
 * Draws random names into a visible grid and, as a separate step, scores them into a hidden one
 * for the filter window. generate() fills the visible grid and stores the surname length of that
 * run on it. filter() reads both back, gives each filled cell a row of the hidden grid, sorts that
 * grid and hands it on. Both check the surname before working, and a refused one leaves the grid
 * they would have filled emptied.
 */
#include "gui/generation/classicpage.h"

#include "core/generation/classic.h"
#include "core/generation/favourites.h"
#include "core/generation/generationrun.h"
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "gui/generation/modehooks.h"
#include "gui/generation/resultgrid.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/pagekit.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace qelvora {

// The context and the scratch grid are kept as references, so both must outlive the page.
ClassicPage::ClassicPage(Context &ctx, TextGridModel &sortScratch, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_scratch(sortScratch)
{
    using namespace pagekit;
    auto *bar = new QWidget(this);
    bar->setObjectName(u"Panel1"_s);
    bar->setGeometry(0, 0, 866, 49);
    QPushButton *generateButton = button(u"Button9"_s, u"生成名字"_s, bar, QRect(8, 2, 80, 25));
    QPushButton *filterButton = button(u"Button25"_s, u"筛选"_s, bar, QRect(94, 2, 80, 25));
    QPushButton *exportButton = button(u"Button14"_s, u"导出名字"_s, bar, QRect(180, 2, 80, 25));
    hint(u"Label35"_s, u"每次随机生成300个名字，祝您找到有缘分的名字    "_s, bar, QRect(8, 31, 320, 16));
    hint(u"Label31"_s, gridHint(), bar, QRect(336, 31, 320, 16));

    m_grid = new ResultGrid(ctx, ResultGrid::Kind::Classic, u"StringGrid4"_s, this);
    m_grid->setGeometry(4, 49, 858, 442);
    m_grid->setColumnWidths({155, 157, 165, 180, 159});
    m_grid->setMenuNames({u"jingdianPopupMenu1", u"N1", u"N7", u"N2", u"N11"});

    // The scored names of the filter; never shown.
    m_scored = new ResultGrid(ctx, ResultGrid::Kind::Hidden, u"StringGrid5"_s, this);
    // The parentheses matter: they make eight widths of 64, where braces would make the two widths
    // 8 and 64.
    m_scored->setColumnWidths(QList<int>(8, 64));
    m_scored->hide();

    connect(generateButton, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { generate(); }); });
    connect(filterButton, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { filter(); }); });
    connect(exportButton, &QPushButton::clicked, this,
            [this] { Guarded(m_ctx, this, [this] { pagekit::exportGrid(m_ctx, this, m_grid->grid()); }); });
}

void ClassicPage::generate()
{
    const PersonalSettings s = m_ctx.personalSettings();
    ClassicInputs in;
    in.surname = s.surname;
    in.singleName = s.singleName;
    // A fixed character unknown to the table is passed over without a message, and both fields
    // keep their defaults.
    if (s.fixedEnabled && IsKnownCharacter(m_ctx.names.chars(), s.fixedCharacter)) {
        in.fixedCharacter = s.fixedCharacter.left(1);
        in.fixedPosition = s.fixedPosition;
    }
    if (!IsValidSurname(m_ctx.names.chars(), s.surname)) {
        // The grid is emptied before the names are drawn.
        m_grid->grid().clearGrid(1);
        AcceptSurname(m_ctx, this, s.surname);
        return;
    }
    GenerateClassicNames(m_grid->grid(), CommonCharacters(m_ctx.store, s.sex == Sex::Boy), in, RandomSource());
    // filter() splits the names by this length; while it is not above 0, filter() takes the length
    // of the surname in the settings.
    m_grid->setRunSurnameLength(int(s.surname.size()));
}

void ClassicPage::filter()
{
    TextGridModel &names = m_grid->grid();
    TextGridModel &scored = m_scored->grid();
    const PersonalSettings s = m_ctx.personalSettings();
    const NameScorer scorer{m_ctx.names.chars(), m_ctx.names.scores(), s.sex};
    if (!IsValidSurname(m_ctx.names.chars(), s.surname)) {
        // The scored grid is emptied first; the filter window does not open.
        TextGridModel::Batch batch(scored);
        SetResultGridHeader(scored);
        scored.setGridRowCount(1);
        scored.setGridRowCount(2);
        AcceptSurname(m_ctx, this, s.surname);
        return;
    }
    {
        TextGridModel::Batch batch(scored);
        SetResultGridHeader(scored);
        scored.setGridRowCount(1);
        // Row 0 is the header, hence the + 1. With five columns, 81 rows of names need 81 * 5 + 1
        // = 406 rows.
        scored.setGridRowCount(names.gridRowCount() * kClassicColumns + 1);
        // The names divide into surname and given name as the run that drew
        // them did, not as settings changed since would have it.
        const int surnameLength = m_grid->runSurnameLength() > 0 ? m_grid->runSurnameLength() : int(s.surname.size());
        for (int r = 0; r < names.gridRowCount(); ++r)
            for (int c = 0; c < kClassicColumns; ++c) {
                const QString name = names.cell(c, r);
                if (name.isEmpty())
                    continue;
                const NameFlags flags = FlagsForName(name, surnameLength);
                // The target row follows from the cell's position, so an empty cell leaves its row
                // blank instead of moving later names up. With five columns, the cell c = 2, r = 3
                // goes to row 2 + 15 + 1 = 18.
                FillResultRow(scored, c + kClassicColumns * r + 1, name, flags.singleName, flags.singleSurname, scorer);
            }
    }
    SortGridByScore(scored, m_scratch);
    // The hidden grid is passed because the visible one holds bare names without scores.
    OpenSuperAuspiciousFilter(m_ctx, scored);
}

} // namespace qelvora
