#include "gui/generation/tform8.h"

#include "core/store/datastore.h"
#include "gui/generation/favouritesmodel.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/pagekit.h"
#include "gui/kit/placement.h"
#include "gui/numerology/tform2.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

using pagekit::field;
using pagekit::label;

} // namespace

TForm8::TForm8(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    SetUpDialog(this, u"TForm8"_s, u"自选列表"_s, QSize(520, 340));

    m_model = new FavouritesModel(this);
    m_list = new QTableView(this);
    m_list->setObjectName(u"DBGrid1"_s);
    m_list->setModel(m_model);
    m_list->setGeometry(12, 12, 220, 316);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->setDefaultSectionSize(22);
    m_list->verticalHeader()->setFixedWidth(14);
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *info = new QGroupBox(u"自选信息"_s, this);
    info->setObjectName(u"GroupBox1"_s);
    info->setGeometry(248, 12, 260, 100);
    label(u"姓名  "_s, info, QRect(16, 30, 44, 24));
    m_name = field(u"DBEdit1"_s, info, QRect(64, 30, 176, 24));
    label(u"性别   "_s, info, QRect(16, 64, 44, 24));
    m_sex = field(u"Edit1"_s, info, QRect(64, 64, 60, 24));
    // The stored code behind the sex shown; never shown itself.
    m_sexCode = field(u"DBEdit4"_s, info, QRect(132, 64, 60, 24));
    m_sexCode->hide();

    QLabel *tip =
        pagekit::note(u"Label3"_s, u"提示：\n双击查看评分，\n右键可以进行删除该名字，复制名字，查看名字评分操作。"_s,
                      this, QRect(248, 124, 260, 84));
    tip->setStyleSheet(u"color: #008000;"_s);

    const struct {
        const char16_t *name, *caption;
        void (TForm8::*handler)();
    } buttons[] = {
        {u"Button1", u"查看名字解析", &TForm8::analyse},
        {u"Button2", u"复制该名字", &TForm8::copyName},
        {u"Button3", u"从列表删除", &TForm8::deleteName},
    };
    int y = 220;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QString::fromUtf16(b.name));
        button->setGeometry(318, y, 120, 28);
        const auto handler = b.handler;
        connect(button, &QPushButton::clicked, this, [this, handler] { handle(handler); });
        y += 36;
    }

    m_menu = new QMenu(this);
    m_menu->setObjectName(u"PopupMenu1"_s);
    const struct {
        const char16_t *name, *caption;
        void (TForm8::*handler)();
    } entries[] = {
        {u"N1", u"查看名字解析", &TForm8::analyse},
        {u"N2", u"从列表中删除", &TForm8::deleteName},
        {u"N3", u"复制名字", &TForm8::copyName},
    };
    for (const auto &e : entries) {
        QAction *action = m_menu->addAction(QString::fromUtf16(e.caption));
        action->setObjectName(QString::fromUtf16(e.name));
        const auto handler = e.handler;
        connect(action, &QAction::triggered, this, [this, handler] { handle(handler); });
    }
    // The Delete key in the list deletes the current name, with the same
    // question as the menu item.
    m_list->installEventFilter(this);

    connect(m_list, &QTableView::doubleClicked, this, [this] { handle(&TForm8::analyse); });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The menu acts on the row under the pointer.
        const QModelIndex at = m_list->indexAt(pos);
        if (at.isValid())
            m_list->setCurrentIndex(at);
        m_menu->popup(m_list->viewport()->mapToGlobal(pos));
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { currentChanged(); });
    connect(m_sexCode, &QLineEdit::textChanged, this, [this] { DBEdit4Change(); });
}

TForm8::~TForm8() = default;

void TForm8::handle(void (TForm8::*handler)())
{
    Guarded(m_ctx, this, [this, handler] { (this->*handler)(); });
}

void TForm8::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    handle(&TForm8::FormShow);
}

void TForm8::FormShow()
{
    // Names saved since the last opening come in; the first row is current.
    reload(0);
}

void TForm8::reload(int row)
{
    m_model->setFavourites(LoadFavourites(m_ctx.store));
    const int count = m_model->rowCount();
    if (count > 0)
        m_list->setCurrentIndex(m_model->index(std::clamp(row, 0, count - 1), 0));
    currentChanged();
}

int TForm8::currentRow() const
{
    const QModelIndex i = m_list->currentIndex();
    return i.isValid() && i.row() < m_model->rowCount() ? i.row() : -1;
}

const Favourite *TForm8::current() const
{
    const int row = currentRow();
    return row < 0 ? nullptr : &m_model->favourites().at(row);
}

void TForm8::currentChanged()
{
    const Favourite *f = current();
    m_name->setText(f ? f->name : QString());
    m_sexCode->setText(f ? f->xingbie : QString());
    DBEdit4Change();
}

void TForm8::DBEdit4Change()
{
    m_sex->setText(SexText(m_sexCode->text()));
}

void TForm8::analyse()
{
    const Favourite *f = current();
    // A row without a name has nothing to score.
    if (!f || f->name.isEmpty())
        return;
    // The row's own flags and sex decide, not the settings of today; an empty
    // sex falls back to them. Flags that do not fit the name give way to it.
    const NameFlags flags = FlagsForName(f->name, f->singleSurname() ? 1 : 2);
    const NameResult row = m_ctx.scoreName(f->name, flags.singleSurname, flags.singleName, f->xingbie);
    BuildNameReport(m_ctx, row);
}

void TForm8::copyName()
{
    const Favourite *f = current();
    if (!f || f->name.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(f->name);
    m_ctx.dialogs.notice(this, u"已复制名字"_s + f->name + u" ！"_s);
}

bool TForm8::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        handle(&TForm8::deleteName);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm8::deleteName()
{
    const Favourite *f = current();
    if (!f)
        return;
    if (!m_ctx.dialogs.confirm(this, u"确认信息框"_s, u"确实要删除该信息吗？"_s))
        return;
    const int row = currentRow();
    m_ctx.store.DeleteRow(u"自选列表"_s, f->id);
    // The row that took its place becomes current, or the one before it at
    // the end of the list.
    reload(row);
}

void AddFavourite(Context &ctx, const QString &name, int surnameLength)
{
    if (name.isEmpty())
        return;
    const PersonalSettings s = ctx.personalSettings();
    // The entry keeps the surname's length; with a surname the settings would
    // refuse it could never be scored again.
    if (!AcceptSurname(ctx, ctx.mainWindow, s.surname))
        return;
    // A sex that the settings leave open is stored empty, so the name is
    // scored later with whatever sex the settings then hold, never as a
    // girl's name by default.
    const NameFlags flags = FlagsForName(name, surnameLength > 0 ? surnameLength : int(s.surname.size()));
    ctx.store.InsertRow(u"自选列表"_s, {{u"名字"_s, name},
                                        {u"danxing"_s, flags.singleSurname ? u"true"_s : u"false"_s},
                                        {u"danming"_s, flags.singleName ? u"true"_s : u"false"_s},
                                        {u"xingbie"_s, s.sexCode()}});
    ctx.dialogs.notice(ctx.mainWindow, u"成功添加名字"_s + name + u"！"_s);
}

void ShowFavourites(Context &ctx)
{
    if (auto *favourites = ctx.windows.get<TForm8>())
        ctx.dialogs.execModal(favourites);
}

} // namespace qelvora
