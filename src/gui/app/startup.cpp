#include "gui/app/startup.h"

#include "core/store/dataerror.h"
#include "core/store/upgrade.h"
#include "gui/app/startuptrace.h"
#include "gui/app/tform1.h"
#include "gui/kit/dialogs.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <csignal>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

int g_signalFd[2] = {-1, -1}; // written by the signal handler only

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalFd[0], &c, 1);
}

// A last line of defence: an error that leaves an event handler unguarded is
// still shown, and the program goes on.
class Application final : public QApplication {
public:
    Application(int &argc, char **argv, Dialogs &dialogs) : QApplication(argc, argv), m_dialogs(dialogs) {}

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const DataError &e) {
            m_dialogs.error(activeWindow(), e.message());
        } catch (const std::exception &e) {
            m_dialogs.error(activeWindow(), QString::fromUtf8(e.what()));
        }
        return false;
    }

private:
    Dialogs &m_dialogs;
};

// Ends the trace when the main window has been painted for the first time:
// the paint of the window comes first, its children's within the same pass,
// so the mark waits for the next turn of the event loop.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget *window, StartupTrace &trace) : QObject(window), m_trace(trace)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_trace.mark(u"first paint of the main window"_s);
                m_trace.print();
                deleteLater();
            });
        }
        return false;
    }

private:
    StartupTrace &m_trace;
};

} // namespace

void InstallTerminationSignals()
{
    if (g_signalFd[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalFd) != 0)
        return;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

TerminationWatch::TerminationWatch(QObject *owner)
{
    InstallTerminationSignals();
    if (g_signalFd[1] < 0)
        return;
    // A signal that came before this watch existed is still waiting in the
    // socket, so the notifier sees it at once.
    auto *notifier = new QSocketNotifier(g_signalFd[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [requested = m_requested, window = m_window] {
        char c = 0;
        [[maybe_unused]] const auto n = ::read(g_signalFd[1], &c, 1);
        *requested = true;
        // A modal box runs its own event loop; it is closed first, so that
        // the code that opened it goes on and the program can end.
        for (int guard = 0; guard < 16; ++guard) {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                break;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
        if (*window)
            (*window)->close();
    });
}

void TerminationWatch::setWindow(QWidget *window)
{
    *m_window = window;
}

QString ChooseDataFile(const QString &currentFolder, const QString &userDir, const QString &pristine)
{
    const QString user = QDir(userDir).filePath(u"data.dll"_s);
    // The family's details: owner-only, also for a file an older version made
    // readable to all.
    if (const QString why = MakeOwnerOnly(user); !why.isEmpty())
        qWarning().noquote() << "cannot make the data file private:" << why;
    const QString local = QDir(currentFolder).filePath(u"data.dll"_s);
    if (QFileInfo::exists(local))
        return local;
    if (QFileInfo::exists(user) || pristine.isEmpty() || !QFileInfo(pristine).isFile())
        return user;
    if (!QDir().mkpath(userDir)) {
        qWarning().noquote() << "cannot create the data folder" << userDir;
        return user;
    }
    if (const QString why = CopyDataFilePrivately(pristine, user); !why.isEmpty())
        qWarning().noquote() << "cannot copy" << pristine << "to" << user << ":" << why;
    return user;
}

QString PrepareDataFile(const QString &currentFolder, const QString &userDir, const QString &pristine,
                        const QString &built, Dialogs &dialogs)
{
    // Checked first: the current folder may be the per-user folder itself.
    const bool local = QFileInfo::exists(QDir(currentFolder).filePath(u"data.dll"_s));
    const QString path = ChooseDataFile(currentFolder, userDir, pristine);
    const QString fresh = local && !built.isEmpty() && QFileInfo(built).isFile() ? built : pristine;
    if (fresh.isEmpty() || QFileInfo(fresh).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        return path;
    const DataUpgrade upgrade = UpgradeDataFile(path, fresh);
    if (upgrade.outcome == DataUpgrade::Outcome::Failed)
        dialogs.warning(nullptr, upgrade.message);
    return path;
}

QString UserDataFolder()
{
    // ~/.local/share/Qelvora (the application's own folder under the user's
    // data folder, without the organisation level Qt would add).
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(u"Qelvora"_s);
}

QString BuiltDataFile()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(u"data.dll"_s);
    return QFileInfo(beside).isFile() ? beside : QString();
}

QString InstalledDataFile()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(u"../share/qelvora/data.dll"_s);
    if (QFileInfo(beside).isFile())
        return QDir::cleanPath(beside);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, u"qelvora/data.dll"_s);
}

bool InstallQtTranslations(QObject *owner, const QLocale &system)
{
    const bool traditional =
        system.language() == QLocale::Chinese &&
        (system.script() == QLocale::TraditionalChineseScript || system.territory() == QLocale::Taiwan ||
         system.territory() == QLocale::HongKong || system.territory() == QLocale::Macao);
    const QLocale chinese(QLocale::Chinese, traditional ? QLocale::Taiwan : QLocale::China);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(chinese, u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("Qt's Chinese translations are not installed (package qt6-translations-l10n)");
        return false;
    }
    translator->setParent(owner);
    QCoreApplication::installTranslator(translator.release());
    return true;
}

int RunProgram(int argc, char *argv[])
{
    // Before anything else, so that no signal finds the default action.
    InstallTerminationSignals();
    StartupTrace trace(StartupTrace::Requested());
    QtDialogs dialogs;
    Application app(argc, argv, dialogs);
    QApplication::setApplicationName(u"Qelvora"_s);
    QApplication::setOrganizationName(u"Qelvora"_s);
    trace.mark(u"application"_s);
    InstallQtTranslations(&app, QLocale::system());
    trace.mark(u"Qt translations"_s);
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(12);
    QApplication::setFont(font);
    trace.mark(u"program font"_s);

    TerminationWatch watch(&app);
    StoreConfig config = StoreConfig::Default();
    config.path = PrepareDataFile(QDir::currentPath(), UserDataFolder(), InstalledDataFile(), BuiltDataFile(), dialogs);
    trace.mark(u"data file chosen, copied, upgraded"_s);
    TForm1 window(config, dialogs, &trace);
    if (watch.requested())
        return 0; // the window's destructor closes the store
    watch.setWindow(&window);
    if (trace.on())
        new FirstPaint(&window, trace);
    window.show();
    trace.mark(u"main window show()"_s);
    return app.exec();
}

} // namespace qelvora
