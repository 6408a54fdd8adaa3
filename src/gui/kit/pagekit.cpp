/*
 * Builds the controls of windows and pages at fixed places and exports a result grid. Each builder
 * makes its control as a child of the given parent, which deletes it, so callers keep the returned
 * pointer only to connect or update it. The label variants build on one another: hint() starts
 * from coloured(), which like note() starts from label(). Controls added to a parent that is
 * already visible stay hidden until shown.
 */
#include "gui/kit/pagekit.h"

#include "core/generation/resultrows.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace qelvora::pagekit {

QString gridHint()
{
    return u"提示：双击名字可以看到详细解释，点击右键可使用更多功能  "_s;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent, const QRect &geometry)
{
    // An unnamed label keeps an empty object name, so it cannot be found by name.
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QLabel *label(const QString &text, QWidget *parent, const QRect &geometry)
{
    return label(QString(), text, parent, geometry);
}

QLabel *coloured(const QString &name, const QString &text, const QColor &colour, QWidget *parent, const QRect &geometry)
{
    QLabel *l = label(name, text, parent, geometry);
    QPalette p = l->palette();
    // Only the text colour changes in the label's copy of the palette; the background roles stay
    // as they were.
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

QLabel *note(const QString &name, const QString &text, QWidget *parent, const QRect &geometry)
{
    QLabel *l = label(name, text, parent, geometry);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLabel *hint(const QString &name, const QString &text, QWidget *parent, const QRect &geometry)
{
    QLabel *l = coloured(name, text, QColor(0, 128, 0), parent, geometry);
    // Working on a copy of the label's font keeps its family and changes only the size.
    QFont f = l->font();
    f.setPixelSize(11);
    l->setFont(f);
    return l;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

QCheckBox *check(const QString &name, const QString &caption, QWidget *parent, const QRect &geometry, bool checked)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    // Set before the caller can connect to the box, so an initial tick triggers none of its
    // handlers.
    c->setChecked(checked);
    c->setGeometry(geometry);
    return c;
}

QToolButton *toolButton(const QString &name, const QString &caption, const QIcon &icon, QToolBar *bar,
                        const QSize &size)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(icon);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(size);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    // The bar lays its buttons out in the order of these calls, so the order of creation is the
    // order on screen.
    bar->addWidget(b);
    return b;
}

QLineEdit *field(const QString &name, QWidget *parent, const QRect &geometry)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // Read-only rather than disabled: the user can still select and copy the text, and code can
    // still set it.
    e->setReadOnly(true);
    e->setGeometry(geometry);
    return e;
}

QPlainTextEdit *memo(const QString &name, QWidget *parent, const QRect &geometry)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setGeometry(geometry);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

QComboBox *choice(const QString &name, const QStringList &items, QWidget *parent, const QRect &geometry)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    // With an empty item list the index stays -1, and the current text is empty.
    c->setCurrentIndex(0);
    c->setGeometry(geometry);
    return c;
}

void exportGrid(Context &ctx, QWidget *parent, const TextGridModel &grid)
{
    // The path is asked for before anything is written, so cancelling leaves no file behind.
    // Nothing is caught here: an exception during the export reaches the caller.
    const QString path = ctx.dialogs.saveFileName(parent, u"导出名字"_s, u"文本文件 (*.txt)"_s);
    if (path.isEmpty())
        return;
    ExportGridToText(grid, path);
}

} // namespace qelvora::pagekit
