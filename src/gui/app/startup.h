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
// copy of the installed pristine file (owner-only from its first byte, written
// beside and renamed, so a cut never leaves half a file or a readable one).
// An existing per-user file is made owner-only at every start. The installed
// copy is never written to.
QString ChooseDataFile(const QString &currentFolder, const QString &userDir, const QString &pristine);

// The data file the program works on (ChooseDataFile), brought up to fresher
// content when there is some (UpgradeDataFile): the user's settings and
// favourites are carried over and the old file is kept as data.dll.bak. The
// per-user file follows the installed pristine file. A data.dll in the current
// folder follows the data file built beside the program (`built`, a build
// tree's build/data.dll: what ./qelvora.sh run starts), or the installed file
// when there is none beside it. A file that is not a data file of this program
// is left alone. A failed upgrade is told through dialogs in one sentence and
// the program goes on with the old file.
QString PrepareDataFile(const QString &currentFolder, const QString &userDir, const QString &pristine,
                        const QString &built, Dialogs &dialogs);

// The per-user folder of the data file: ~/.local/share/Qelvora.
QString UserDataFolder();

// The data file built beside the program (data.dll in the program's own
// folder, as in a build tree); empty when none.
QString BuiltDataFile();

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
