/*
 * Takes a text of limited length and has the shared pool controller build names from it into this
 * page's grid. The controller's timer tells whether names are still being generated: the pause
 * button acts on it, and sorting is refused while it is active. The length limit is enforced
 * separately, by trimming the document after each change that adds too much.
 */
#include "gui/generation/custompage.h"

#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "gui/generation/modehooks.h"
#include "gui/generation/poolcontroller.h"
#include "gui/generation/resultgrid.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/pagekit.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace qelvora {

CustomPage::CustomPage(Context &ctx, PoolController &pool, TextGridModel &sortScratch, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_pool(pool), m_scratch(sortScratch)
{
    using namespace pagekit;
    auto *group = new QGroupBox(this);
    group->setObjectName(u"GroupBox2"_s);
    group->setGeometry(4, 0, 858, 105);

    label(u"Label9"_s, u"提示：\n输入要用于取名的汉字，格式随意，软件会自动提取。  "_s, group, QRect(10, 6, 296, 32));
    label(u"Label10"_s, u"注：输入最大字数限制为100个。"_s, group, QRect(10, 44, 296, 16));
    hint(u"Label32"_s, gridHint(), group, QRect(10, 80, 306, 16));

    m_text = new QPlainTextEdit(group);
    m_text->setObjectName(u"Memo2"_s);
    m_text->setGeometry(322, 12, 301, 83);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // contentsChange is used because it reports where text was added and how much, which limitText
    // needs to find the excess.
    connect(m_text->document(), &QTextDocument::contentsChange, this, &CustomPage::limitText);

    QPushButton *generateButton = button(u"Button6"_s, u"生成名字"_s, group, QRect(636, 8, 80, 25));
    m_pause = button(u"Button31"_s, u"暂停"_s, group, QRect(722, 8, 80, 25));
    QPushButton *sortButton = button(u"Button32"_s, u"按分数排序"_s, group, QRect(636, 39, 80, 25));
    QPushButton *filter = button(u"Button2"_s, u"筛选"_s, group, QRect(722, 39, 80, 25));
    QPushButton *exportButton = button(u"Button15"_s, u"导出名字"_s, group, QRect(636, 70, 80, 25));

    m_grid = new ResultGrid(ctx, ResultGrid::Kind::Custom, u"StringGrid2"_s, this);
    m_grid->setGeometry(4, 107, 858, 377);
    m_grid->setColumnWidths({53, 86, 108, 136, 149, 115, 84, 71});
    m_grid->setMenuNames({u"zidingyiPopupMenu3", u"N3", u"N9", u"N4", u"N13"});

    // The inner lambda copies the handler, since the reference is gone by the time a button is
    // clicked.
    const auto on = [this](QPushButton *b, const std::function<void()> &handler) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Guarded(m_ctx, this, handler); });
    };
    on(generateButton, [this] { generate(); });
    on(m_pause, [this] { PauseOrResume(m_pause, m_pool.timer()); });
    on(sortButton, [this] { sort(); });
    on(filter, [this] { OpenSuperAuspiciousFilter(m_ctx, m_grid->grid()); });
    on(exportButton, [this] { pagekit::exportGrid(m_ctx, this, m_grid->grid()); });
}

void CustomPage::generate()
{
    const QString text = m_text->toPlainText();
    // There is no return here: the same text still goes to the pool afterwards.
    if (text == u"tavislebordum")
        OpenManualNaming(m_ctx);
    // A paused run leaves the button on its resume caption, so a new run has to set it back.
    m_pause->setText(u"暂停"_s);
    m_pool.BuildCharacterPool(text, m_grid->grid(), m_ctx.personalSettings().singleName);
}

void CustomPage::sort()
{
    // Rows may still be arriving while the timer runs; a paused run has a stopped timer and may be
    // sorted.
    if (m_pool.timer().isActive()) {
        m_ctx.dialogs.warning(this, u"请等名字生成完毕，或者暂停之后，再进行排序！"_s);
        return;
    }
    SortGridByScore(m_grid->grid(), m_scratch);
    m_ctx.dialogs.notice(this, u"分数排序完毕！"_s);
}

void CustomPage::limitText(int position, int, int added)
{
    // The box takes at most 100 characters: what goes beyond is refused at
    // the place it was typed or pasted, the text already there stays.
    if (m_limiting)
        return;
    // The document counts its closing paragraph separator as a character, so an empty box reports
    // 1.
    const int length = m_text->document()->characterCount() - 1;
    const int excess = length - kMaxCharacters;
    if (excess <= 0 || added <= 0)
        return;
    // The removal below changes the document and so calls this slot again; the flag makes that
    // inner call return.
    m_limiting = true;
    QTextCursor c(m_text->document());
    // The reported count can include the closing separator, so the end is held to the real length.
    const int end = std::min(position + added, length);
    // The tail of the added text goes. With 95 characters and 10 pasted at position 20, the excess
    // is 5 and the end 30, so 25 to 30 are removed.
    c.setPosition(end - std::min(excess, added));
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    m_limiting = false;
}

} // namespace qelvora
