#include "gui/kit/dialogs.h"

#include "core/store/dataerror.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <exception>

using namespace Qt::StringLiterals;

namespace qelvora {

void Dialogs::notice(QWidget *parent, const QString &text)
{
    message(parent, u"提示"_s, text);
}

void Dialogs::warning(QWidget *parent, const QString &text)
{
    message(parent, u"警告"_s, text);
}

void Dialogs::error(QWidget *parent, const QString &text)
{
    message(parent, u"错误"_s, text);
}

void Guarded(Dialogs &dialogs, QWidget *parent, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const DataError &e) {
        dialogs.error(parent, e.message());
    } catch (const std::exception &e) {
        dialogs.error(parent, QString::fromUtf8(e.what()));
    }
}

void QtDialogs::message(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    if (title == u"警告" || title == u"错误")
        box.setIcon(QMessageBox::Warning);
    else
        box.setIcon(QMessageBox::Information);
    box.button(QMessageBox::Ok)->setText(u"确定"_s);
    box.exec();
}

bool QtDialogs::confirm(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Ok)->setText(u"确定"_s);
    box.button(QMessageBox::Cancel)->setText(u"取消"_s);
    return box.exec() == QMessageBox::Ok;
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

int QtDialogs::execModal(QDialog *dialog)
{
    return dialog->exec();
}

} // namespace qelvora
