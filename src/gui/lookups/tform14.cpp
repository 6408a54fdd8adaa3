/*
 * Turns what a core look-up finds into the content of one reusable modal window. HTML results go
 * through showPage(), which hides the memo and loads the view; the birthday text goes into the
 * memo, raised over the view. Both paths end in the context's execModal(), so the content has to
 * be in place before that call. Hiding the window hides the memo too, which keeps a birthday text
 * from covering a later page.
 */
#include "gui/lookups/tform14.h"

#include "core/lookups/lookups.h"
#include "core/numerology/chartable.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/fonts.h"
#include "gui/kit/htmlview.h"
#include "gui/kit/pagekit.h"
#include "gui/lookups/centring.h"

#include <QPlainTextEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace qelvora {

TForm14::TForm14(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    SetUpDialog(this, u"TForm14"_s, QString(), QSize(808, 634));

    m_view = new HtmlView(this);
    m_view->setObjectName(u"WebBrowser1"_s);
    m_view->setGeometry(rect());

    // The memo covers the same rectangle as the view, so whichever of the two is visible on top
    // fills the window.
    m_memo = pagekit::memo(u"Memo1"_s, this, rect());
    m_memo->setFont(ProgramFont(16));
    m_memo->hide();

    // The pages of other windows start these look-ups through the context;
    // the guard keeps a late call from reaching a window already gone.
    QPointer<TForm14> self(this);
    ctx.lookups.zodiac = [self](const QString &animal) {
        if (self)
            self->zodiacAnalysis(animal);
    };
    ctx.lookups.starSign = [self](const QString &sign) {
        if (self)
            self->starSignAnalysis(sign);
    };
    ctx.lookups.birthday = [self](const QString &month, const QString &day) {
        if (self)
            self->birthdayAnalysis(month, day);
    };
    ctx.lookups.history = [self](const QString &month, const QString &day) {
        if (self)
            self->historyOfTheDay(month, day);
    };
}

TForm14::~TForm14() = default;

void TForm14::showPage(const QString &caption, const QString &html)
{
    setWindowTitle(caption);
    m_memo->hide();
    // The window is reused, so the page of the previous look-up is cleared before the new one goes
    // in.
    m_view->clear();
    m_view->setPage(html);
    m_ctx.dialogs.execModal(this);
}

void TForm14::zodiacAnalysis(const QString &animal)
{
    const QString page = ZodiacPage(m_ctx.store, animal);
    if (!page.isEmpty())
        showPage(u"生肖分析 --"_s + animal, page);
}

void TForm14::starSignAnalysis(const QString &starSign)
{
    const QString page = StarSignPage(m_ctx.store, starSign);
    if (!page.isEmpty())
        showPage(u"星座分析 --"_s + starSign, page);
}

void TForm14::birthdayAnalysis(const QString &month, const QString &day)
{
    const QString text = BirthdayText(m_ctx.store, month, day);
    setWindowTitle(u"生日分析 "_s + month + u"月"_s + day + u"日"_s);
    if (text.isEmpty())
        return;
    m_memo->setPlainText(text);
    m_memo->show();
    // View and memo are siblings over the same area; the memo has to be on top to be seen.
    m_memo->raise();
    m_ctx.dialogs.execModal(this);
}

void TForm14::historyOfTheDay(const QString &month, const QString &day)
{
    const QString page = HistoryPage(m_ctx.store, month, day);
    const QString caption = u"历史上的今天-- "_s + month + u"月"_s + day + u"日"_s;
    setWindowTitle(caption);
    if (!page.isEmpty())
        showPage(caption, page);
}

void TForm14::surnameOrigin(const QString &surname)
{
    // Tested before the store is asked, so a mistyped surname gets a different message from one
    // that merely has no entry.
    if (!IsKnownCharacter(m_ctx.names.chars(), surname)) {
        m_ctx.dialogs.notice(this, u"您的输入有误！"_s);
        return;
    }
    // No value means that no page exists for this surname; the page may be dereferenced only after
    // that test.
    const std::optional<QString> page = SurnamePage(m_ctx.store, surname);
    if (!page) {
        m_ctx.dialogs.notice(this, u"对不起，暂时没有您要查找的姓氏信息，麻烦告诉我们哦~"_s);
        return;
    }
    showPage(u"百家姓 --"_s + surname, *page);
}

void TForm14::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TForm14::hideEvent(QHideEvent *event)
{
    FormHide();
    QDialog::hideEvent(event);
}

void TForm14::FormHide()
{
    // The next HTML look-up shows its page, not the last birthday text.
    m_memo->hide();
}

} // namespace qelvora
