#pragma once

#include <QString>

#include <functional>

class QDialog;
class QFileDialog;
class QWidget;

namespace qelvora {

// Every message box, confirmation, save-file dialog and modal window of the
// program opens through this seam, so that tests answer them without a
// blocking event loop.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box with one OK button.
    virtual void message(QWidget *parent, const QString &title, const QString &text) = 0;
    // OK/Cancel; true for OK.
    virtual bool confirm(QWidget *parent, const QString &title, const QString &text) = 0;
    // Empty text when the user cancels.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &filter) = 0;
    // Shows a window modally and returns its result code.
    virtual int execModal(QDialog *dialog) = 0;

    // Shorthands with the program's fixed titles.
    void notice(QWidget *parent, const QString &text);  // 提示
    void warning(QWidget *parent, const QString &text); // 警告
    // The general error display: an error's own message, and the program goes on.
    void error(QWidget *parent, const QString &text);
};

// Runs an event handler; an error that escapes it is shown by the general
// error display and the program goes on.
void Guarded(Dialogs &dialogs, QWidget *parent, const std::function<void()> &handler);

// What the save dialog is: Qt's own dialog, never the desktop's, so that it
// speaks the Chinese of Qt's translation (folder type, sizes and dates too,
// whatever the system's locale), in the detail view, large enough to show
// the name, size, type and date of a file whole (within the screen).
void SetUpSaveDialog(QFileDialog &dialog);

// The real implementation over QMessageBox and QFileDialog.
class QtDialogs final : public Dialogs {
public:
    void message(QWidget *parent, const QString &title, const QString &text) override;
    bool confirm(QWidget *parent, const QString &title, const QString &text) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &filter) override;
    int execModal(QDialog *dialog) override;
};

} // namespace qelvora
