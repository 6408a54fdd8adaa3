#include "fixture.h"
#include "recordingdialogs.h"

#include "core/store/dataerror.h"
#include "core/store/datafile.h"
#include "core/store/password.h"
#include "core/store/upgrade.h"
#include "gui/app/startup.h"
#include "gui/app/tform1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

const QString kStartWarning = u"警告|您的电脑缺少数据库系统文件，程序将无法正常运行，请联系软件开发商！"_s;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether a process has its own handler for a signal (the SigCgt mask of
// /proc/PID/status), that is: whether its start-up has got that far.
bool catchesSignal(qint64 pid, int signal)
{
    QFile f(u"/proc/%1/status"_s.arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// A file's permission bits.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void startsWithoutDataFile();
    void dataFileIsChosen_data();
    void dataFileIsChosen();
    void dataUpgradeAtStart_data();
    void dataUpgradeAtStart();
    void programKeepsUserDataAcrossAnUpgrade_data();
    void programKeepsUserDataAcrossAnUpgrade();
    void qtDialogsSpeakChinese_data();
    void qtDialogsSpeakChinese();
    void normalRunDisguisesOnClose();
    void secondCopyWarnsAndLeavesFileAlone();
    void startFailureLogsItsReason_data();
    void startFailureLogsItsReason();
    void generalErrorDisplayShowsTheMessage();
    void programClosesCleanlyOnSignal_data();
    void programClosesCleanlyOnSignal();
    void signalClosesTheStartWarning_data();
    void signalClosesTheStartWarning();
    void startupTraceListsThePhases();
};

void TestStartup::dataFileIsChosen_data()
{
    QTest::addColumn<bool>("inCurrentFolder");
    QTest::addColumn<bool>("inUserFolder");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("chosen");      // "current" or "user"
    QTest::addColumn<QByteArray>("userFile"); // afterwards; empty: none
    // The user's file is left readable to all (as older versions made it)
    // where it exists before the start.
    QTest::addRow("first start copies the installed file")
        << false << false << true << u"user"_s << QByteArray("pristine");
    QTest::addRow("later starts keep the user's file") << false << true << true << u"user"_s << QByteArray("mine");
    QTest::addRow("a file in the current folder wins") << true << true << true << u"current"_s << QByteArray("mine");
    QTest::addRow("nothing installed: no file is made") << false << false << false << u"user"_s << QByteArray();
}

void TestStartup::dataFileIsChosen()
{
    QFETCH(bool, inCurrentFolder);
    QFETCH(bool, inUserFolder);
    QFETCH(bool, installed);
    QFETCH(QString, chosen);
    QFETCH(QByteArray, userFile);
    QTemporaryDir root;
    const QString current = root.filePath(u"work"_s), user = root.filePath(u"home/.local/share/Qelvora"_s),
                  share = root.filePath(u"usr/share/qelvora"_s);
    QVERIFY(QDir().mkpath(current) && QDir().mkpath(share));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    if (inCurrentFolder)
        write(current + u"/data.dll"_s, "local");
    if (inUserFolder) {
        write(user + u"/data.dll"_s, "mine");
        QVERIFY(::chmod(QFile::encodeName(user + u"/data.dll"_s).constData(), 0644) == 0);
    }
    const QString pristine = share + u"/data.dll"_s;
    if (installed) {
        write(pristine, "pristine");
        QFile::setPermissions(pristine, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    const QString path = ChooseDataFile(current, user, pristine);
    QCOMPARE(path, (chosen == u"current" ? current : user) + u"/data.dll"_s);
    QCOMPARE(readAll(user + u"/data.dll"_s), userFile);
    // Owner-only: made so, or tightened at this start.
    if (!userFile.isEmpty())
        QCOMPARE(modeOf(user + u"/data.dll"_s), 0600);
    if (installed)
        QCOMPARE(readAll(pristine), QByteArray("pristine"));
    QCOMPARE(QDir(user).entryList(QDir::Files | QDir::Hidden).size(), userFile.isEmpty() ? 0 : 1);
}

void TestStartup::dataUpgradeAtStart_data()
{
    QTest::addColumn<QString>("place");     // where the older file is: "user", "current", "current is user"
    QTest::addColumn<QString>("source");    // the newer file: "installed" or "built" beside the program
    QTest::addColumn<QString>("situation"); // "", "installed file damaged", "another copy running", "foreign"
    QTest::addColumn<int>("stampAfter");
    QTest::addColumn<bool>("warned");
    QTest::addRow("older user file upgraded quietly") << u"user"_s << u"installed"_s << QString() << 2 << false;
    QTest::addRow("user file does not follow a built file") << u"user"_s << u"built"_s << QString() << 1 << false;
    // ./qelvora.sh run: run/data.dll and build/data.dll beside build/qelvora.
    QTest::addRow("current-folder file follows the built file")
        << u"current"_s << u"built"_s << QString() << 2 << false;
    QTest::addRow("current-folder file follows the installed file")
        << u"current"_s << u"installed"_s << QString() << 2 << false;
    QTest::addRow("current folder is the user's folder")
        << u"current is user"_s << u"installed"_s << QString() << 2 << false;
    QTest::addRow("failed upgrade warns and keeps the file")
        << u"user"_s << u"installed"_s << u"installed file damaged"_s << 1 << true;
    // The store's own start-up warning tells of the other copy.
    QTest::addRow("file held by another copy") << u"current"_s << u"built"_s << u"another copy running"_s << 1 << false;
    QTest::addRow("another program's file in the current folder")
        << u"current"_s << u"built"_s << u"foreign"_s << 1 << false;
}

void TestStartup::dataUpgradeAtStart()
{
    QFETCH(QString, place);
    QFETCH(QString, source);
    QFETCH(QString, situation);
    QFETCH(int, stampAfter);
    QFETCH(bool, warned);
    const FixtureFile old(BasicTables(), u"vafrel"_s, 1);
    TableRows tables = BasicTables();
    tables[u"小名"_s].append({u"新版小名"_s});
    const FixtureFile shipped(tables, u"vafrel"_s, 2);
    QTemporaryDir root;
    const QString user = root.filePath(u"home/Qelvora"_s);
    const QString current = place == u"current is user" ? user : root.filePath(u"work"_s);
    QVERIFY(QDir().mkpath(user) && QDir().mkpath(current));
    const QString older = (place == u"user" ? user : current) + u"/data.dll"_s;
    if (situation == u"foreign")
        WriteForeignSqliteFile(older, 1);
    else
        QVERIFY(QFile::copy(old.path(), older));
    if (situation == u"installed file damaged") {
        QFile f(shipped.path());
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(4096);
        f.write(QByteArray(f.size() - 4096, '\xA5'));
    }
    DataStore other(StoreConfig{older, u"vafrel"_s});
    if (situation == u"another copy running")
        QVERIFY(other.OpenDataStore());
    const QByteArray before = readAll(older);

    RecordingDialogs dialogs;
    const QString installed = source == u"installed" ? shipped.path() : QString();
    const QString built = source == u"built" ? shipped.path() : QString();
    QCOMPARE(PrepareDataFile(current, user, installed, built, dialogs), older);
    QCOMPARE(DataFileStamp(older), std::optional<int>(stampAfter));
    // A backup of the old file where an upgrade was made or begun.
    if (stampAfter == 2 || !warned)
        QCOMPARE(QFile::exists(older + u".bak"_s), stampAfter == 2);
    if (stampAfter == 1)
        QCOMPARE(readAll(older), before);
    QCOMPARE(dialogs.texts(),
             warned ? QStringList{u"警告|数据文件未能升级到新版（新安装的数据文件无法读取），程序将继续使用原有的数据，"
                                  "您的设置和自选名字都已保留。"_s}
                    : QStringList{});
}

void TestStartup::programKeepsUserDataAcrossAnUpgrade_data()
{
    QTest::addColumn<QString>("place");
    QTest::addRow("started from the menu: the per-user file, the installed file") << u"user"_s;
    QTest::addRow("./qelvora.sh run: the current folder's file, the file built beside the program") << u"current"_s;
}

// The program itself, started with newer content at hand.
void TestStartup::programKeepsUserDataAcrossAnUpgrade()
{
    QFETCH(QString, place);
    QTemporaryDir root;
    const QString cwd = root.filePath(u"cwd"_s);
    const QString installed = root.filePath(u"usr/share/qelvora/data.dll"_s);
    const QString file =
        place == u"user" ? root.filePath(u"home/.local/share/Qelvora/data.dll"_s) : cwd + u"/data.dll"_s;
    QVERIFY(QDir().mkpath(QFileInfo(file).path()) && QDir().mkpath(QFileInfo(installed).path()) && QDir().mkpath(cwd));
    // The newer file: a fixture installed under XDG_DATA_DIRS, or the real
    // data file the build made beside the program.
    const QString built = QFileInfo(QStringLiteral(QELVORA_BINARY)).dir().filePath(u"data.dll"_s);
    const QString password = place == u"user" ? u"vafrel"_s : DatabasePassword();
    int newStamp = 2;
    if (place == u"current") {
        if (!QFileInfo(built).isFile())
            QSKIP("the build made no data file beside the program");
        newStamp = DataFileStamp(built).value_or(0);
        QVERIFY(newStamp > 1);
    }
    {
        const FixtureFile old(BasicTables(), password, 1);
        auto store = old.open(password);
        store->UpdateRow(u"初始信息"_s, {{u"姓氏"_s, u"欧阳"_s}});
        store->InsertRow(u"自选列表"_s, {{u"名字"_s, u"欧阳睿泽"_s}});
        store->CloseDataStore();
        QVERIFY(QFile::copy(old.path(), file));
        TableRows tables = BasicTables();
        tables[u"小名"_s].append({u"新版小名"_s});
        const FixtureFile shipped(tables, u"vafrel"_s, 2);
        QVERIFY(QFile::copy(shipped.path(), installed));
    }
    QProcess program;
    program.setWorkingDirectory(cwd);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"QELVORA_DB_PASSWORD"_s, password);
    env.insert(u"HOME"_s, root.filePath(u"home"_s));
    env.insert(u"XDG_DATA_HOME"_s, root.filePath(u"home/.local/share"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, root.filePath(u"home/.config"_s));
    env.insert(u"XDG_DATA_DIRS"_s, root.filePath(u"usr/share"_s));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QELVORA_BINARY), {});
    QVERIFY(program.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(DataFileStamp(file), std::optional<int>(newStamp), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadHeaderState(file), HeaderState::Working, 30000);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(DataFileStamp(file + u".bak"_s), std::optional<int>(1));
    QCOMPARE(modeOf(file), 0600);
    DataStore store(StoreConfig{file, password});
    QVERIFY(store.OpenDataStore());
    QCOMPARE(FirstValue(store.RunQuery(u"SELECT 姓氏 FROM 初始信息"_s), u"姓氏"_s), u"欧阳"_s);
    QCOMPARE(FirstValue(store.RunQuery(u"SELECT 名字 FROM 自选列表"_s), u"名字"_s), u"欧阳睿泽"_s);
    if (place == u"user")
        QCOMPARE(store.RunQuery(u"SELECT 1 FROM 小名 WHERE 小名 = ?"_s, {u"新版小名"_s}).size(), 1);
}

void TestStartup::qtDialogsSpeakChinese_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("cancel");
    QTest::addRow("mainland") << u"zh_CN"_s << u"取消"_s;
    QTest::addRow("English system, Chinese program") << u"en_US"_s << u"取消"_s;
    QTest::addRow("Taiwan") << u"zh_TW"_s << u"取消"_s;
}

void TestStartup::qtDialogsSpeakChinese()
{
    QFETCH(QString, locale);
    QFETCH(QString, cancel);
    QObject owner;
    QVERIFY(InstallQtTranslations(&owner, QLocale(locale)));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    // The save dialog's question before replacing a file.
    const QString replace =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
    QVERIFY2(replace.contains(u"已"_s) || replace.contains(u"存在"_s), qPrintable(replace));
}

void TestStartup::startsWithoutDataFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data.dll"_s);
    RecordingDialogs dialogs;
    TForm1 w(StoreConfig{path, u"vafrel"_s}, dialogs);
    w.show();
    QCOMPARE(dialogs.texts(), QStringList{kStartWarning});
    QVERIFY(!QFile::exists(path));
    QCOMPARE(w.windowTitle(), u"Qelvora宝宝取名软件V23.02"_s);
    QCOMPARE(w.size(), QSize(866, 542));
    QVERIFY_THROWS_EXCEPTION(DataError, w.store().RunQuery(u"SELECT 1"_s));
    w.close();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(dialogs.texts().size(), 1);
}

void TestStartup::normalRunDisguisesOnClose()
{
    FixtureFile fx(BasicTables());
    const QByteArray before = readAll(fx.path());
    RecordingDialogs dialogs;
    TForm1 w(StoreConfig{fx.path(), u"vafrel"_s}, dialogs);
    w.show();
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(ReadHeaderState(fx.path()), HeaderState::Working);
    QVERIFY(w.close());
    QCOMPARE(readAll(fx.path()), before);
}

void TestStartup::secondCopyWarnsAndLeavesFileAlone()
{
    FixtureFile fx(BasicTables());
    RecordingDialogs first;
    TForm1 a(StoreConfig{fx.path(), u"vafrel"_s}, first);
    const QByteArray running = readAll(fx.path());
    {
        RecordingDialogs second;
        TForm1 b(StoreConfig{fx.path(), u"vafrel"_s}, second);
        QCOMPARE(second.texts(), QStringList{kStartWarning});
        b.close();
    }
    QCOMPARE(readAll(fx.path()), running);
    QCOMPARE(a.store().RowCount(View::Settings), 1);
    QVERIFY(first.messages.isEmpty());
}

void TestStartup::startFailureLogsItsReason_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason"); // what the log line says after the fixed start
    QTest::addRow("no data file") << u"missing"_s << u"找不到数据文件 "_s;
    QTest::addRow("wrong password") << u"wrong password"_s << u"数据库密码不正确"_s;
    QTest::addRow("another copy running") << u"another copy"_s << u"数据文件正被另一个正在运行的程序使用"_s;
    QTest::addRow("not a data file") << u"foreign"_s << u"数据文件的格式不正确"_s;
}

// The user reads the one start-up warning; why the file did not open goes
// to the log, without the password.
void TestStartup::startFailureLogsItsReason()
{
    QFETCH(QString, situation);
    QFETCH(QString, reason);
    const QString right = u"Qv-right-8812"_s;
    const QString wrong = u"Qv-wrong-5531"_s;
    const FixtureFile fx(BasicTables(), right);
    QTemporaryDir dir;
    QString path = fx.path();
    if (situation == u"missing")
        path = dir.filePath(u"data.dll"_s);
    if (situation == u"foreign") {
        path = dir.filePath(u"data.dll"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    DataStore other(StoreConfig{path, right});
    if (situation == u"another copy")
        QVERIFY(other.OpenDataStore());

    QTest::failOnWarning(QRegularExpression(u"Qv-"_s));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^data file not opened: .*"_s + QRegularExpression::escape(reason)));
    RecordingDialogs dialogs;
    TForm1 w(StoreConfig{path, situation == u"wrong password" ? wrong : right}, dialogs);
    QCOMPARE(dialogs.texts(), QStringList{kStartWarning});
}

void TestStartup::generalErrorDisplayShowsTheMessage()
{
    RecordingDialogs dialogs;
    bool after = false;
    Guarded(dialogs, nullptr, [] { throw DataError(u"查询无法执行：没有这个表"_s); });
    Guarded(dialogs, nullptr, [&] { after = true; });
    QVERIFY(after);
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].text, u"查询无法执行：没有这个表"_s);
}

void TestStartup::programClosesCleanlyOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::addRow("SIGTERM") << int(SIGTERM);
    QTest::addRow("SIGINT") << int(SIGINT);
    QTest::addRow("SIGHUP") << int(SIGHUP);
}

void TestStartup::programClosesCleanlyOnSignal()
{
    QFETCH(int, signal);
    // As new as the data file built beside the program, which would otherwise
    // bring the file up to its content at start.
    FixtureFile fx(BasicTables(), u"vafrel"_s, DataFileStamp(qEnvironmentVariable("QELVORA_DATA_FILE")).value_or(0));
    const QByteArray before = readAll(fx.path());
    QProcess program;
    program.setWorkingDirectory(fx.dir());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"QELVORA_DB_PASSWORD"_s, u"vafrel"_s);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QELVORA_BINARY), {});
    QVERIFY(program.waitForStarted());
    // The store is open once the header is in its working form.
    QTRY_COMPARE_WITH_TIMEOUT(ReadHeaderState(fx.path()), HeaderState::Working, 20000);
    ::kill(static_cast<pid_t>(program.processId()), signal);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(readAll(fx.path()), before);
}

void TestStartup::signalClosesTheStartWarning_data()
{
    QTest::addColumn<int>("signal");
    QTest::addRow("SIGTERM") << int(SIGTERM);
    QTest::addRow("SIGHUP") << int(SIGHUP);
}

// Without a data file the program shows its start-up warning, a modal box,
// while the main window is being made. A signal must close the box and end the
// program, not wait for someone to press OK.
void TestStartup::signalClosesTheStartWarning()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    QProcess program;
    program.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QELVORA_BINARY), {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(program.processId(), signal), 20000);
    ::kill(static_cast<pid_t>(program.processId()), signal);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QFile::exists(dir.filePath(u"data.dll"_s)));
}

// QELVORA_TRACE_STARTUP=1: once the main window is painted, a table of the
// phases, each with its time and processor time, in the order they ran.
void TestStartup::startupTraceListsThePhases()
{
    FixtureFile fx(BasicTables(), u"vafrel"_s, DataFileStamp(qEnvironmentVariable("QELVORA_DATA_FILE")).value_or(0));
    QProcess program;
    program.setWorkingDirectory(fx.dir());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"QELVORA_DB_PASSWORD"_s, u"vafrel"_s);
    env.insert(u"QELVORA_TRACE_STARTUP"_s, u"1"_s);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QELVORA_BINARY), {});
    QVERIFY(program.waitForStarted());
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += program.readAllStandardError()).contains("total from process start"), 20000);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);

    QStringList phases;
    const QRegularExpression row(uR"(^(\S.*?)\s+(\d+\.\d|\?)\s+(\d+\.\d|\?)$)"_s);
    for (const QString &line : QString::fromUtf8(err).split(u'\n')) {
        if (const QRegularExpressionMatch m = row.match(line); m.hasMatch())
            phases << m.captured(1);
    }
    QCOMPARE(phases,
             (QStringList{u"before main (~10 ms steps)"_s, u"application"_s, u"Qt translations"_s, u"program font"_s,
                          u"data file chosen, copied, upgraded"_s, u"data store connected"_s,
                          u"home page and toolbar"_s, u"data store's password checked"_s, u"main window show()"_s,
                          u"first paint of the main window"_s, u"total from process start"_s}));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
