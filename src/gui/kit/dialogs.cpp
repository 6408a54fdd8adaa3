/*
 * Carries what the program asks or tells the user in modal boxes. The three shorthands pass a
 * fixed title to the virtual message(), and QtDialogs picks the icon from that title, so title and
 * icon hang together. Guarded turns an exception leaving a handler into such an error box. A save
 * request goes through SetUpSaveDialog, which switches to Qt's own dialog before it installs the
 * column proxy and measures the columns; the proxy and the measuring share the same text
 * functions, so widths match what is displayed.
 */
#include "gui/kit/dialogs.h"

#include "core/store/dataerror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// Qt's file model writes sizes and dates in the system's locale (English
// under a C locale), and the translation it ships has the word for a
// folder only in the words of the file dialog; these columns are written
// here as a Chinese reader reads them.
class ChineseFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Rewrites just the displayed text of columns 1 to 3 (size, type, date); the name column and
    // other roles such as icons pass through unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        // The file model accepts its own indexes only, so the proxy's index is mapped before any
        // question about the file.
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
        case 1:
            return folder ? QString() : fileSize(files->size(source));
        case 2:
            return folder ? QCoreApplication::translate("QFileDialog", "Folder")
                          : fileType(files->fileInfo(source).suffix());
        default:
            return chineseLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
    }

    static QLocale chineseLocale() { return QLocale(QLocale::Chinese, QLocale::China); }
    // 字节 below a kilobyte, then kB, MB … in steps of 1024.
    static QString fileSize(qint64 bytes)
    {
        // Two decimals at most: 1'073'217'536'000 bytes divided by 1024 three times gives 999.51
        // GB.
        return chineseLocale().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
    }
    static QString fileType(const QString &suffix)
    {
        // The suffix is what follows the last dot, so "a.tar.gz" is described by GZ; a name
        // without a suffix gets the plain word for a file.
        return suffix.isEmpty() ? QCoreApplication::translate("QFileDialog", "File")
                                : QCoreApplication::translate("QFileDialog", "%1 File").arg(suffix.toUpper());
    }
};

// The dialog's size where the screen allows it.
constexpr QSize kSaveDialogSize(840, 520);

} // namespace

void SetUpSaveDialog(QFileDialog &dialog)
{
    // Comes first: the proxy model and the tree view looked up below exist only in Qt's own
    // dialog, not in a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    // The dialog is the proxy's parent and deletes it; setProxyModel also gives it the file system
    // model as its source, which data() relies on.
    dialog.setProxyModel(new ChineseFileColumns(&dialog));

    // Each side is limited by itself: an available area of 800 by 600 gives 800 by 520.
    QSize size = kSaveDialogSize;
    if (const QScreen *screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size);

    // Size, type and date as wide as their longest texts; the name takes
    // the rest of the list.
    auto *list = dialog.findChild<QTreeView *>(u"treeView"_s);
    // The view is found by the object name Qt gives it internally; without it the dialog still
    // works, with Qt's default column widths.
    if (!list)
        return;
    const QFontMetrics metrics(list->font());
    const QLocale chinese = ChineseFileColumns::chineseLocale();
    // The widest text plus two line heights: 90 pixels of text in a font 15 high give a column of
    // 120.
    const auto widest = [&](const QStringList &texts) {
        int w = 0;
        for (const QString &t : texts)
            w = std::max(w, metrics.horizontalAdvance(t));
        // Room for the cell's margins and the header's sort arrow.
        return w + 2 * metrics.height();
    };
    QHeaderView *header = list->header();
    // Otherwise the date column would stretch too and ignore the width set for it below.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The samples are the longest of the bytes and a near-full step of a larger unit; the header
    // text counts as well, so it is not cut off.
    header->resizeSection(1,
                          widest({ChineseFileColumns::fileSize(1023), ChineseFileColumns::fileSize(1'073'217'536'000),
                                  header->model()->headerData(1, Qt::Horizontal).toString()}));
    header->resizeSection(
        2, widest({QCoreApplication::translate("QFileDialog", "Folder"), ChineseFileColumns::fileType(u"JPEG"_s),
                   header->model()->headerData(2, Qt::Horizontal).toString()}));
    // A sample with two digits in month, day, hour and minute, so that shorter dates fit too.
    header->resizeSection(3,
                          widest({chinese.toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58)), QLocale::ShortFormat),
                                  header->model()->headerData(3, Qt::Horizontal).toString()}));
}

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

// DataError has its own handler first so that its message() is shown rather than what(). Something
// thrown that is neither type still leaves this function.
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
    // The title decides the icon, so a caller that passes another wording gets the information
    // icon.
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
    // Closing the box or pressing Escape counts as Cancel, so it returns false.
    return box.exec() == QMessageBox::Ok;
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    SetUpSaveDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) yields an empty text for an empty list, which callers already read as cancelled.
    return dialog.selectedFiles().value(0);
}

int QtDialogs::execModal(QDialog *dialog)
{
    return dialog->exec();
}

} // namespace qelvora
