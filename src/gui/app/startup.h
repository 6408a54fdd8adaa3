#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QLocale;
class QObject;

namespace qelvora {
class Dialogs;
}

namespace qelvora {

// Starts the program: application, main window (which opens the store), the
// event loop. Returns the exit code.
int RunProgram(int argc, char *argv[]);

// Installs Qt's own translations (print and file dialogs, context menus of the
// edit fields) in Chinese: Traditional for a Traditional Chinese system locale,
// Simplified for every other. False when Qt's translation files are missing.
bool InstallQtTranslations(QObject *owner, const QLocale &system);

// The data file the program works on. A data.dll in the current folder wins;
// otherwise the one in the per-user folder userDir, which is first made as a
// copy of the installed pristine file (written beside and renamed, so a cut
// never leaves half a file). The installed copy is never written to.
QString ChooseDataFile(const QString &currentFolder, const QString &userDir, const QString &pristine);

// The data file the program works on (ChooseDataFile), brought up to the
// installed pristine file's content when that is newer (UpgradeDataFile): the
// user's settings and favourites are carried over. A data.dll in the current
// folder is never upgraded. A failed upgrade is told through dialogs in one
// sentence and the program goes on with the old file.
QString PrepareDataFile(const QString &currentFolder, const QString &userDir, const QString &pristine,
                        Dialogs &dialogs);

// The per-user folder of the data file: ~/.local/share/Qelvora.
QString UserDataFolder();

// The installed pristine data file: share/qelvora/data.dll beside the
// program's bin folder, or in the system's data folders; empty when none.
QString InstalledDataFile();

// SIGTERM, SIGINT and SIGHUP end the program the normal way, so the store is
// closed and the data file disguised before it ends. The handlers are installed
// first thing; the termination is then watched from before the main window
// exists, because its creation may show a modal box (the start-up warning)
// that a signal must be able to close.
void InstallTerminationSignals();

// Watches for a termination signal: closes every modal box that is open, then
// the window set by setWindow(); a signal that comes before there is a window
// is remembered in requested().
class TerminationWatch {
public:
    explicit TerminationWatch(QObject *owner);
    void setWindow(QWidget *window);
    bool requested() const { return *m_requested; }

private:
    std::shared_ptr<bool> m_requested = std::make_shared<bool>(false);
    std::shared_ptr<QPointer<QWidget>> m_window = std::make_shared<QPointer<QWidget>>();
};

} // namespace qelvora
