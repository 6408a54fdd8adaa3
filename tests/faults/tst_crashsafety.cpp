// Kills a process that is using the data file at every call that changes a
// file (each write of a commit, each sync, the header writes at opening and
// closing) and checks that the file opens afterwards, is intact, and holds
// every change whose success was reported. The same for the data upgrade of
// the start: the file is either the whole old one or the whole new one.
#include "fixture.h"

#include "core/store/datastore.h"
#include "core/store/upgrade.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// Twelve rounds make 12 adds, 4 deletes (i = 2, 5, 8, 11) and 3 settings changes (i = 3, 7, 11,
// giving the years 1993, 1997 and 2001).
constexpr int kRounds = 12; // rounds of the worker: enough for 200+ kill points

// How a worker ended and the lines it printed until then.
struct Outcome {
    bool crashed = false;
    QStringList lines;
};

// Runs one worker to its end or its kill. With killAt 0 it is not killed; an upgradeFrom path
// selects the upgrade worker, and only that one receives the extra arguments.
Outcome runWorker(const QString &path, long killAt, const QString &countFile = {}, const QString &upgradeFrom = {},
                  const QStringList &more = {})
{
    QProcess worker;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set in the child's environment only, so the test's own file calls are neither counted nor
    // killed.
    env.insert(u"LD_PRELOAD"_s, QStringLiteral(QELVORA_KILLPOINT));
    env.insert(u"QELVORA_KILL_AT"_s, QString::number(killAt));
    // Asked for only in the unkilled counting runs: the number is written at exit, which a process
    // ended by SIGKILL does not reach.
    if (!countFile.isEmpty())
        env.insert(u"QELVORA_KILL_COUNT"_s, countFile);
    worker.setProcessEnvironment(env);
    if (upgradeFrom.isEmpty())
        worker.start(QStringLiteral(QELVORA_CRASHWORKER), {path, QString::number(kRounds)});
    else
        worker.start(QStringLiteral(QELVORA_UPGRADEWORKER), QStringList{path, upgradeFrom} + more);
    worker.waitForFinished(60000);
    Outcome o;
    // SIGKILL shows up as CrashExit. A worker that gives up with an error code has exited
    // normally, so a refusal is not mistaken for a kill.
    o.crashed = worker.exitStatus() == QProcess::CrashExit;
    // The crash worker flushes after each line, so what it reported before the kill is complete
    // here.
    o.lines = QString::fromUtf8(worker.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return o;
}

QString storedYear(DataStore &store)
{
    return FirstValue(store.RunQuery(u"SELECT 年 FROM 初始信息"_s), u"年"_s);
}

} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyKillPointLeavesAnIntactFile();
    void everyKillPointOfAnUpgradeLeavesOneWholeFile();
    void everyKillPointOfTheFirstCopyLeavesNoReadableFile();

private:
    // The master file. The kill runs work on copies of it, so each starts from the same bytes and
    // makes the same sequence of calls.
    std::unique_ptr<FixtureFile> m_fixture;
    // The year in the untouched file, expected until the worker confirms its first settings
    // change.
    QString m_firstYear;
};

void TestCrashSafety::initTestCase()
{
    m_fixture = std::make_unique<FixtureFile>(BasicTables());
    auto store = m_fixture->open();
    m_firstYear = storedYear(*store);
    // Closed before anything is copied, because opening and closing write to the file as well.
    store->CloseDataStore();
}

void TestCrashSafety::everyKillPointLeavesAnIntactFile()
{
    QTemporaryDir dir;
    const QString countFile = dir.filePath(u"count"_s);
    {
        const QString path = dir.filePath(u"whole.dll"_s);
        QVERIFY(QFile::copy(m_fixture->path(), path));
        // The counting run: the same work without a kill gives the number of calls to go through
        // below.
        const Outcome whole = runWorker(path, 0, countFile);
        QVERIFY(!whole.crashed);
        // value() gives an empty string for index -1, so a worker that printed nothing fails the
        // comparison instead of indexing out of range.
        QCOMPARE(whole.lines.value(whole.lines.size() - 1), u"closed"_s);
    }
    QFile f(countFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const long points = f.readAll().trimmed().toLong();
    // A low count would mean that the worker did little or that its calls were not seen, and the
    // loop below would then prove little.
    QVERIFY2(points >= 200, qPrintable(u"only %1 kill points"_s.arg(points)));

    int survived = 0;
    for (long at = 1; at <= points; ++at) {
        // A new folder for each kill, so that a journal left by one run cannot affect the next.
        QTemporaryDir run;
        const QString path = run.filePath(u"data.dll"_s);
        QVERIFY(QFile::copy(m_fixture->path(), path));
        const Outcome o = runWorker(path, at);
        // The run repeats the counting run, so each number up to the total must be reached;
        // otherwise the two runs differed.
        QVERIFY2(o.crashed, qPrintable(u"kill point %1 was not reached"_s.arg(at)));

        // What the worker reported as done, and what it had started.
        QHash<qint64, QString> added;
        // A delete that was announced but not confirmed may have happened or not, so its row is
        // not checked for presence.
        QSet<qint64> deleteTried;
        QSet<qint64> deleted;
        QString confirmedYear = m_firstYear;
        QString triedYear;
        // The words are split at spaces: "added 5 李测4" gives id 5 and name 李测4. A "try add" line
        // matches no branch on purpose, since an add that was cut off may be stored or not.
        for (const QString &line : o.lines) {
            const QStringList w = line.split(u' ');
            if (w[0] == u"added")
                added.insert(w[1].toLongLong(), w[2]);
            else if (w[0] == u"try" && w[1] == u"delete")
                deleteTried.insert(w[2].toLongLong());
            else if (w[0] == u"deleted")
                deleted.insert(w[1].toLongLong());
            else if (w[0] == u"try" && w[1] == u"settings")
                triedYear = w[2];
            else if (w[0] == u"settings")
                confirmedYear = w[1], triedYear.clear();
        }

        const QString where = u"after a kill at call %1 of %2"_s.arg(at).arg(points);
        // Opens exactly what the kill left, including any journal beside the file, as the next
        // start of the program would.
        DataStore store(StoreConfig{path, u"vafrel"_s});
        QVERIFY2(store.OpenDataStore(), qPrintable(where + u": "_s + store.lastError()));
        // SQLite answers with the single row "ok" when it finds no damage, and with a list of
        // problems otherwise.
        QCOMPARE(FirstValue(store.RunQuery(u"PRAGMA integrity_check"_s), u"integrity_check"_s), u"ok"_s);
        QHash<qint64, QString> rows;
        for (const Row &r : store.RunQuery(u"SELECT ID, 名字 FROM 自选列表"_s))
            rows.insert(r.at(0).toLongLong(), r.at(1));
        // A missing row gives an empty name from value(), which differs from the reported one and
        // so counts as lost.
        for (auto it = added.cbegin(); it != added.cend(); ++it) {
            if (!deleteTried.contains(it.key()))
                QVERIFY2(rows.value(it.key()) == it.value(), qPrintable(where + u": lost "_s + it.value()));
        }
        for (const qint64 id : deleted)
            QVERIFY2(!rows.contains(id), qPrintable(where + u": a deleted favourite is back"_s));
        const QString year = storedYear(store);
        // After "try settings 1993" without its confirmation, both the first year and 1993 are
        // right. Once "settings 1993" has been printed, triedYear is empty and only 1993 passes.
        QVERIFY2(year == confirmedYear || (!triedYear.isEmpty() && year == triedYear),
                 qPrintable(where + u": settings year "_s + year));
        store.CloseDataStore();
        // Reached only when all checks of this round passed, because a failed one returns from the
        // test.
        ++survived;
    }
    qInfo("crash safety: %ld kill points, %d survived with every confirmed change", points, survived);
}

namespace {

// The user's rows as the test reads them back: settings, then favourites.
QStringList userRows(DataStore &store)
{
    QStringList out;
    for (const Row &r : store.RunQuery(u"SELECT 姓氏, 年 FROM 初始信息"_s))
        out << r.values().join(u' ');
    for (const Row &r : store.RunQuery(u"SELECT ID, 名字 FROM 自选列表 ORDER BY ID"_s))
        out << r.values().join(u' ');
    return out;
}

// Looks for the row that only the newer content has, which tells the two contents apart without
// reading the stamp.
bool hasNewContent(DataStore &store)
{
    return !store.RunQuery(u"SELECT 1 FROM 小名 WHERE 小名 = ?"_s, {u"新版小名"_s}).isEmpty();
}

} // namespace

void TestCrashSafety::everyKillPointOfAnUpgradeLeavesOneWholeFile()
{
    // The user's file of content 1, used; the installed file of content 2
    // with a row the old content lacks.
    FixtureFile old(BasicTables(), u"vafrel"_s, 1);
    {
        // The scope ends the store before the file is copied for the runs.
        auto store = old.open();
        store->UpdateRow(u"初始信息"_s, {{u"姓氏"_s, u"欧阳"_s}, {u"年"_s, u"2019"_s}});
        for (const QString &name : {u"欧阳睿泽"_s, u"欧阳明华"_s, u"欧阳一诺"_s})
            store->InsertRow(u"自选列表"_s, {{u"名字"_s, name}});
        // Leaves a gap in the ids: 1 and 3 remain. An upgrade that numbered the favourites anew
        // would turn 3 into 2 and fail against the expected list.
        store->DeleteRow(u"自选列表"_s, 2);
    }
    TableRows newTables = BasicTables();
    newTables[u"小名"_s].append({u"新版小名"_s});
    const FixtureFile shipped(newTables, u"vafrel"_s, 2);
    // The same list holds for the old and the new file, because the user's rows must outlast the
    // upgrade at whatever point it stops.
    const QStringList kept{u"欧阳 2019"_s, u"1 欧阳睿泽"_s, u"3 欧阳一诺"_s};

    QTemporaryDir dir;
    const QString countFile = dir.filePath(u"count"_s);
    {
        const QString path = dir.filePath(u"data.dll"_s);
        QVERIFY(QFile::copy(old.path(), path));
        const Outcome whole = runWorker(path, 0, countFile, shipped.path());
        QCOMPARE(whole.lines, QStringList{u"upgraded"_s});
    }
    QFile f(countFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const long points = f.readAll().trimmed().toLong();
    QVERIFY2(points >= 10, qPrintable(u"only %1 kill points"_s.arg(points)));

    int oldFiles = 0;
    for (long at = 1; at <= points; ++at) {
        QTemporaryDir run;
        const QString path = run.filePath(u"data.dll"_s);
        QVERIFY(QFile::copy(old.path(), path));
        const Outcome o = runWorker(path, at, {}, shipped.path());
        const QString where = u"after a kill at call %1 of %2"_s.arg(at).arg(points);
        QVERIFY2(o.crashed, qPrintable(where + u": not reached"_s));
        {
            // An empty stamp equals neither number, so a missing or unrecognised file fails here.
            const std::optional<int> stamp = DataFileStamp(path);
            QVERIFY2(stamp == 1 || stamp == 2, qPrintable(where + u": no data file"_s));
            DataStore store(StoreConfig{path, u"vafrel"_s});
            QVERIFY2(store.OpenDataStore(), qPrintable(where + u": "_s + store.lastError()));
            QCOMPARE(FirstValue(store.RunQuery(u"PRAGMA integrity_check"_s), u"integrity_check"_s), u"ok"_s);
            // Compares in both directions: new content under stamp 1 fails just like old content
            // under stamp 2.
            QVERIFY2(hasNewContent(store) == (stamp == 2), qPrintable(where + u": content and stamp differ"_s));
            QCOMPARE(userRows(store), kept);
            oldFiles += stamp == 1;
        }
        // The next start finishes the work, whatever the kill left behind.
        const Outcome next = runWorker(path, 0, {}, shipped.path());
        // The word itself is left open, since the next start may find the old file or the new one.
        // The stamp and the content below decide.
        QVERIFY2(!next.crashed && next.lines.size() == 1 && !next.lines[0].startsWith(u"failed"),
                 qPrintable(where + u": "_s + next.lines.join(u' ')));
        QCOMPARE(DataFileStamp(path), std::optional<int>(2));
        DataStore store(StoreConfig{path, u"vafrel"_s});
        QVERIFY2(store.OpenDataStore(), qPrintable(where + u", next start: "_s + store.lastError()));
        QVERIFY(hasNewContent(store));
        QCOMPARE(userRows(store), kept);
        // The backup has to be there also when the kill came after the new file was in place, and
        // no working file may remain beside the two.
        QCOMPARE(QDir(run.path()).entryList(QDir::Files, QDir::Name), (QStringList{u"data.dll"_s, u"data.dll.bak"_s}));
    }
    qInfo("upgrade: %ld kill points, %d left the old file, %ld the new", points, oldFiles, points - oldFiles);
}

// The first start's copy of the installed file into the per-user folder: at
// every kill, no file in the folder is readable by anyone but its owner, and
// the per-user file is either missing or whole.
void TestCrashSafety::everyKillPointOfTheFirstCopyLeavesNoReadableFile()
{
    const QString installed = m_fixture->path();
    // Readable by all on purpose: a copy that took over the mode of its source would be caught
    // below.
    QVERIFY(QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                 QFile::ReadOther)); // 0644, as installed
    const QByteArray pristine = [&] {
        QFile f(installed);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QStringList copy{u"copy"_s};
    QTemporaryDir dir;
    const QString countFile = dir.filePath(u"count"_s);
    // The target does not exist yet, unlike in the other two tests, where a copy is put there
    // first.
    QCOMPARE(runWorker(dir.filePath(u"data.dll"_s), 0, countFile, installed, copy).lines, QStringList{u"copied"_s});
    QFile f(countFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const long points = f.readAll().trimmed().toLong();
    QVERIFY2(points >= 3, qPrintable(u"only %1 kill points"_s.arg(points)));
    for (long at = 1; at <= points; ++at) {
        QTemporaryDir run;
        const QString path = run.filePath(u"data.dll"_s);
        const QString where = u"after a kill at call %1 of %2"_s.arg(at).arg(points);
        QVERIFY2(runWorker(path, at, {}, installed, copy).crashed, qPrintable(where + u": not reached"_s));
        // Hidden files are listed too, so that a temporary file with a leading dot is checked as
        // well.
        const QStringList left = QDir(run.path()).entryList(QDir::Files | QDir::Hidden);
        // Holds even for the first kill: creating a file is not a counted call, so the file
        // already exists before its first write. This is how its permissions at creation get
        // tested.
        QVERIFY2(!left.isEmpty(), qPrintable(where + u": nothing written yet"_s));
        for (const QString &name : left) {
            // Keeps only the bits of group and others; one bit left over is enough to fail.
            const QFileDevice::Permissions others =
                QFile::permissions(run.filePath(name)) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
            QVERIFY2(others == QFileDevice::Permissions(),
                     qPrintable(where + u": "_s + name + u" readable to others"_s));
        }
        // Only the final name must hold the whole content; a partial file under another name is
        // allowed.
        if (QFile::exists(path)) {
            QFile made(path);
            QVERIFY(made.open(QIODevice::ReadOnly));
            QVERIFY2(made.readAll() == pristine, qPrintable(where + u": half a copy"_s));
        }
        // The next start makes the whole copy over what the kill left.
        QCOMPARE(runWorker(path, 0, {}, installed, copy).lines, QStringList{u"copied"_s});
        // What the kill left under another name must be gone after the next copy.
        QCOMPARE(QDir(run.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"data.dll"_s});
    }
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
