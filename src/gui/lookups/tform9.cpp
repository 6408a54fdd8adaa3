#include "gui/lookups/tform9.h"

#include "core/lookups/lookups.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/fonts.h"
#include "gui/kit/htmlview.h"
#include "gui/lookups/centring.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// One character is one code point: a character beyond the basic plane takes
// two UTF-16 units.
QString firstCharacter(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.left(text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

} // namespace

TForm9::TForm9(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    SetUpDialog(this, u"TForm9"_s, u"新华字典"_s, QSize(800, 551));

    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel1"_s);
    panel->setGeometry(0, 0, 800, 88);
    auto *line = new QLabel(
        u"本字典现收录2万多个汉字。在搜索框内输入汉字，点击检索，就可以找到相应汉字的拼音、部首、笔划、注解、出处。"_s,
        panel);
    line->setObjectName(u"Label1"_s);
    line->setWordWrap(true);
    line->setGeometry(16, 6, 768, 36);
    auto *prompt = new QLabel(u"请输入汉字   "_s, panel);
    prompt->setObjectName(u"Label2"_s);
    prompt->setGeometry(16, 50, 84, 30);

    // An editable drop-down: the edit takes one character, the list holds the
    // characters looked up lately, the latest first.
    m_edit = new QComboBox(panel);
    m_edit->setObjectName(u"Edit1"_s);
    m_edit->setEditable(true);
    m_edit->setInsertPolicy(QComboBox::NoInsert);
    m_edit->setMaxVisibleItems(kHistorySize);
    m_edit->setFont(ProgramFont(16));
    m_edit->setGeometry(100, 46, 84, 36);
    connect(m_edit->lineEdit(), &QLineEdit::textEdited, this, &TForm9::Edit1Edited);
    // Picking a character of the list looks it up again.
    connect(m_edit, &QComboBox::activated, this, [this] { Guarded(m_ctx, this, [this] { Button1Click(); }); });

    m_search = new QPushButton(u"检索"_s, panel);
    m_search->setObjectName(u"Button1"_s);
    m_search->setGeometry(200, 48, 75, 32);
    m_search->setDefault(true);
    m_search->setAutoDefault(true);
    connect(m_search, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { Button1Click(); }); });

    m_view = new HtmlView(this);
    m_view->setObjectName(u"WebBrowser1"_s);
    m_view->setGeometry(0, 88, 800, 551 - 88);
}

TForm9::~TForm9() = default;

void TForm9::Edit1Edited(const QString &text)
{
    // A pasted character often comes with spaces or a line end around it, or
    // with the rest of a word: the edit keeps the one character.
    const QString one = firstCharacter(text.trimmed());
    if (one == text)
        return;
    const QSignalBlocker block(m_edit->lineEdit());
    m_edit->lineEdit()->setText(one);
}

void TForm9::Button1Click()
{
    const QString character = firstCharacter(m_edit->currentText().trimmed());
    if (character != m_edit->currentText())
        m_edit->setEditText(character);
    if (character.isEmpty())
        return;
    const QString page = DictionaryPage(m_ctx.store, character);
    m_view->clear();
    m_view->setPage(page);
    if (!page.isEmpty())
        remember(character);
}

void TForm9::remember(const QString &character)
{
    const QSignalBlocker block(m_edit);
    const int at = m_edit->findText(character);
    if (at >= 0)
        m_edit->removeItem(at);
    m_edit->insertItem(0, character);
    while (m_edit->count() > kHistorySize)
        m_edit->removeItem(m_edit->count() - 1);
    m_edit->setCurrentIndex(0);
}

void TForm9::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    m_edit->setFocus();
}

} // namespace qelvora
