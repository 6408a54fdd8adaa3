#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace qelvora::test {

// Lists the visible controls of a window that stick out of their parent, that
// overlap a visible sibling, or whose text does not fit them. Empty: the
// window is laid out cleanly.
inline QStringList LayoutProblems(QWidget *window)
{
    QStringList problems;
    const auto name = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    const auto isControl = [](const QWidget *w) {
        return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
               qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w);
    };
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisibleTo(window) || !isControl(w) || !w->parentWidget())
            continue;
        // Controls inside a combo box or a scroll area belong to it.
        if (qobject_cast<QComboBox *>(w->parentWidget()) || w->parentWidget()->inherits("QAbstractScrollArea") ||
            w->parentWidget()->inherits("QToolBar") || w->parentWidget()->inherits("QTabBar") ||
            w->parentWidget()->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            problems << name(w) + QStringLiteral(" sticks out of ") + name(w->parentWidget());
        const QSize hint = w->minimumSizeHint();
        if (auto *l = qobject_cast<QLabel *>(w);
            l && !l->wordWrap() && hint.isValid() && (hint.width() > w->width() || hint.height() > w->height()))
            problems << name(w) + QStringLiteral(" is too small for its text");
        // A button's caption must fit inside it; styles may still ask for a
        // wider minimum than that, which does not clip anything.
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            int need = b->fontMetrics().horizontalAdvance(b->text()) + 6;
            if (!b->icon().isNull())
                need += b->iconSize().width() + 4;
            if (need > b->width() && !b->inherits("QToolButton"))
                problems << name(w) + QStringLiteral(" is too narrow for its caption");
        }
        for (QWidget *s : all) {
            if (s == w || s->parentWidget() != w->parentWidget() || !s->isVisibleTo(window) || !isControl(s))
                continue;
            if (w < s && w->geometry().intersects(s->geometry()))
                problems << name(w) + QStringLiteral(" overlaps ") + name(s);
        }
    }
    return problems;
}

} // namespace qelvora::test
