/*
 * Looks up English names for a typed Chinese surname and given name and lists them as selectable
 * text. A click takes the path from the two names to one key character, from that to its pinyin
 * initial, and from the initial and the chosen sex to rows of the store. Each stage can end the
 * lookup early, with a message or with an empty list.
 */
#include "gui/generation/englishpage.h"

#include "core/generation/englishnames.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/fonts.h"
#include "gui/kit/pagekit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace qelvora {

EnglishPage::EnglishPage(Context &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    using namespace pagekit;
    auto *group = new QGroupBox(u"输入中文姓名"_s, this);
    group->setObjectName(u"GroupBox4"_s);
    group->setGeometry(24, 16, 818, 76);

    label(QString(), u"姓  "_s, group, QRect(16, 32, 28, 22));
    m_surname = new QLineEdit(group);
    m_surname->setObjectName(u"Edit9"_s);
    m_surname->setMaxLength(2);
    m_surname->setGeometry(44, 30, 64, 24);
    label(QString(), u"名    "_s, group, QRect(128, 32, 36, 22));
    m_given = new QLineEdit(group);
    m_given->setObjectName(u"Edit10"_s);
    m_given->setMaxLength(2);
    m_given->setGeometry(164, 30, 64, 24);

    m_boy = new QRadioButton(u"男"_s, group);
    m_boy->setObjectName(u"RadioButton5"_s);
    m_boy->setGeometry(256, 30, 48, 24);
    // Radio buttons of one parent exclude each other, so with this one checked at the start a
    // choice is always made. That is why only this button is kept as a member.
    m_boy->setChecked(true);
    auto *girl = new QRadioButton(u"女"_s, group);
    girl->setObjectName(u"RadioButton6"_s);
    girl->setGeometry(308, 30, 48, 24);

    QPushButton *go = button(u"Button28"_s, u"马上取英文名"_s, group, QRect(384, 28, 110, 28));

    hint(u"Label6"_s, u"提示：英文名字可复制 "_s, this, QRect(24, 100, 300, 16));
    m_memo = pagekit::memo(u"Memo4"_s, this, QRect(24, 120, 818, 364));
    // These flags replace the previous ones and leave out editing: the names can be selected and
    // copied but not typed over.
    m_memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_memo->setFont(ProgramFont(14));

    connect(go, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { Button28Click(); }); });
}

void EnglishPage::Button28Click()
{
    const QString surname = m_surname->text();
    const QString given = m_given->text();
    // Returning here leaves the previous result in the memo, which is cleared only once both
    // fields are filled.
    if (surname.isEmpty() || given.isEmpty()) {
        m_ctx.dialogs.notice(this, u"请输入姓名！"_s);
        return;
    }
    const QString sex = m_boy->isChecked() ? u"男"_s : u"女"_s;
    const CharTable &chars = m_ctx.names.chars();
    // The key is empty when no character of the input can serve for the lookup.
    const std::optional<QChar> key = EnglishNameKey(chars, surname, given);
    // Cleared before the key is tested, so that names found for an earlier input do not stay
    // beside the error message.
    m_memo->clear();
    if (!key) {
        m_ctx.dialogs.notice(this, u"您的输入有误！"_s);
        return;
    }
    const QString letter = PinyinInitial(chars, *key);
    // An empty letter matches no row: the memo stays empty.
    if (!letter.isEmpty())
        m_memo->setPlainText(EnglishNamesFor(m_ctx.store, letter, sex).join(u'\n'));
}

} // namespace qelvora
