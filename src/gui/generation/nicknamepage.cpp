/*
 * Generates nicknames of a chosen pattern, or judges one typed in, and shows the results in a grid
 * whose current row can be copied by double-click. Both paths use the surname from the settings,
 * because the judgement depends on it, and both write into the same grid, replacing what was
 * there. The header is ordinary grid content in row 0, so it is written again after each clearing.
 * Data rows start at 1, with a running number in column 0 and the nickname in column 1.
 */
#include "gui/generation/nicknamepage.h"

#include "core/generation/classic.h"
#include "core/generation/generationrun.h"
#include "core/generation/nicknames.h"
#include "core/generation/textgrid.h"
#include "core/store/datastore.h"
#include "gui/generation/resultgrid.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/pagekit.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

const QString kIntro =
    u"“小名”一般只在家庭和亲朋好友之间使用，力求意思简单、易记、琅琅上口。\n\n"
    "同时，“小名”也是“尊姓大名”的前身，也需要注意数理，同一小名，不同姓氏的人使用，其数理评价不同。"_s;

// A double-click anywhere on the grid copies the current row, even on an
// empty grid, where there is nothing to copy.
class NicknameGridView : public QTableView {
public:
    // The page is the view's parent as well as its target, so the plain pointer stays valid while
    // the view lives.
    NicknameGridView(NicknamePage *page, QWidget *parent) : QTableView(parent), m_page(page) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // The base class handles the event first, so the copy sees the current row it leaves
        // behind.
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            m_page->copyCurrentRow();
    }

private:
    NicknamePage *m_page;
};

// Reads the first column of the nickname table in table order; a character stored twice is also
// listed twice.
QStringList nicknameCharacters(DataStore &store)
{
    QStringList list;
    for (const Row &r : store.RunQuery(u"SELECT 小名 FROM 小名 ORDER BY rowid"_s))
        list << r.at(0);
    return list;
}

} // namespace

NicknamePage::NicknamePage(Context &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    using namespace pagekit;
    auto *intro = label(u"Label27"_s, kIntro, this, QRect(16, 8, 834, 84));
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *group = new QGroupBox(u"请选择小名类型"_s, this);
    group->setObjectName(u"GroupBox6"_s);
    group->setGeometry(16, 96, 500, 56);
    m_double = new QRadioButton(u"AA型（如：果果）"_s, group);
    m_double->setObjectName(u"RadioButton7"_s);
    m_double->setGeometry(12, 24, 150, 24);
    // One type is checked from the start, so generate() can treat "neither of the first two" as
    // the third and needs no member for that button.
    m_double->setChecked(true);
    m_little = new QRadioButton(u"小A型（如：小嘟）      "_s, group);
    m_little->setObjectName(u"RadioButton8"_s);
    m_little->setGeometry(172, 24, 160, 24);
    auto *er = new QRadioButton(u"A儿型（如：花儿）             "_s, group);
    er->setObjectName(u"RadioButton9"_s);
    er->setGeometry(336, 24, 160, 24);

    QPushButton *generateButton = button(u"Button10"_s, u"生成小名"_s, this, QRect(532, 110, 80, 28));
    QPushButton *evaluateButton = button(u"Button11"_s, u"小名测算"_s, this, QRect(628, 110, 80, 28));
    m_typed = new QLineEdit(this);
    m_typed->setObjectName(u"Edit7"_s);
    m_typed->setMaxLength(2);
    m_typed->setGeometry(720, 112, 80, 24);

    m_grid = new TextGridModel(8, 1, 1, this);
    // The first argument is the page whose row is copied, the second the parent widget.
    m_view = new NicknameGridView(this, this);
    m_view->setObjectName(u"StringGrid6"_s);
    m_view->setModel(m_grid);
    m_view->setGeometry(4, 160, 858, 331);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetGridRows(*m_view);
    // One width per grid column: the array, the loop bound and the column count of the model above
    // must stay equal.
    const int widths[] = {48, 72, 120, 80, 80, 80, 300, 56};
    for (int c = 0; c < 8; ++c)
        m_view->setColumnWidth(c, widths[c]);
    m_view->horizontalHeader()->setStretchLastSection(true);

    connect(generateButton, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { generate(); }); });
    connect(evaluateButton, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { evaluate(); }); });
}

// The constructor leaves the header unwritten, so this has to run before the empty grid is shown.
void NicknamePage::activate()
{
    SetNicknameGridHeader(*m_grid);
}

void NicknamePage::generate()
{
    const PersonalSettings s = m_ctx.personalSettings();
    if (!IsValidSurname(m_ctx.names.chars(), s.surname)) {
        // The list is emptied before the names are drawn, as on the other pages.
        m_grid->clearGrid(1);
        SetNicknameGridHeader(*m_grid);
        AcceptSurname(m_ctx, this, s.surname);
        return;
    }
    const QStringList nicknames = nicknameCharacters(m_ctx.store);
    // Characters of the baby's sex's common list, which a parent can read;
    // not every character the dictionary knows.
    const bool boy = s.sex == Sex::Boy;
    const QStringList characters = CommonCharacters(m_ctx.store, boy);
    // Both lists must have entries, since the draws below pick from each. When both are empty, the
    // message names the nickname table.
    if (nicknames.isEmpty() || characters.isEmpty()) {
        // Nothing to draw from: an empty list, and the reason.
        m_grid->clearGrid(1);
        SetNicknameGridHeader(*m_grid);
        m_ctx.dialogs.notice(this, nicknames.isEmpty() ? u"小名表中没有字，无法生成小名！"_s
                                   : boy               ? u"男常用字表中没有字，无法生成小名！"_s
                                                       : u"女常用字表中没有字，无法生成小名！"_s);
        return;
    }
    std::mt19937 &random = RandomSource();
    // Both draws capture by reference and use the same generator, so they are valid only during
    // this call.
    const auto drawNickname = [&] { return RandomCharacter(nicknames, random); };
    const auto drawCharacter = [&] { return RandomCharacter(characters, random); };
    const NicknamePattern pattern = m_double->isChecked()   ? NicknamePattern::Double
                                    : m_little->isChecked() ? NicknamePattern::Little
                                                            : NicknamePattern::Er;
    GenerateNicknames(*m_grid, m_ctx.names.chars(), N81Lookup(m_ctx.store), s.surname, pattern, drawNickname,
                      drawCharacter);
}

// Judges the typed nickname. The grid is cleared before any check, so refused input leaves no
// earlier verdict on show.
void NicknamePage::evaluate()
{
    // Two rows: the header, and row 1 for the single verdict written at the end.
    m_grid->clearGrid(2);
    SetNicknameGridHeader(*m_grid);
    const QString surname = m_ctx.personalSettings().surname;
    if (!AcceptSurname(m_ctx, this, surname))
        return;
    const QString nickname = m_typed->text().left(2);
    if (!IsKnownCharacter(m_ctx.names.chars(), nickname)) {
        m_ctx.dialogs.notice(this, u"输入的小名有误！"_s);
        return;
    }
    // The leading "1" fills the number column, and the judgement supplies the cells after it. The
    // last argument is true for a nickname of one character.
    m_grid->setGridRow(1, QStringList{u"1"_s} + JudgeNickname(m_ctx.names.chars(), N81Lookup(m_ctx.store), surname,
                                                              nickname, nickname.size() == 1));
}

void NicknamePage::copyCurrentRow()
{
    const QModelIndex current = m_view->currentIndex();
    // -1 stands for no current row. The tests for row > 0 shut out both that and the header in row
    // 0.
    const int row = current.isValid() ? m_grid->gridRowOf(current.row()) : -1;
    const QString nickname = row > 0 ? m_grid->cell(1, row) : QString();
    QString text;
    // mid(1) drops the running number and the rest is joined without separators, so a row "1",
    // "果果", ... is copied as text beginning with 果果.
    if (row > 0)
        text = m_grid->gridRow(row).mid(1).join(QString());
    // This runs without a row too, and then replaces the clipboard content with an empty text.
    QGuiApplication::clipboard()->setText(text);
    // The message depends on the nickname cell, so a blank data row is copied without one.
    if (!nickname.isEmpty())
        m_ctx.dialogs.notice(this, u"已复制小名 "_s + nickname + u" 的相关信息！"_s);
}

} // namespace qelvora
