// Bad data files: each is refused with the one start-up warning, left exactly
// as it was (bytes and modification time), and the main window still opens.
#include "fixture.h"
#include "recordingdialogs.h"

#include "core/store/datafile.h"
#include "core/store/schema.h"
#include "gui/app/tform1.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

const QString kStartWarning = u"警告|您的电脑缺少数据库系统文件，程序将无法正常运行，请联系软件开发商！"_s;

// The seed is fixed, so each run gets the same bytes; the two random rows differ only in the
// header bytes put over them.
QByteArray randomBytes(int n)
{
    QByteArray b(n, '\0');
    QRandomGenerator gen(20261215);
    for (char &c : b)
        c = static_cast<char>(gen.bounded(256));
    return b;
}

// Throws on failure, because a QVERIFY in a helper would leave only the helper and let the test
// run on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test file");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What "untouched" compares: the bytes and the modification time, to the
// nanosecond, of the file a path leads to (nothing for a missing file).
struct Snapshot {
    bool exists = false;
    QByteArray hash;
    qint64 mtimeSec = 0;
    qint64 mtimeNsec = 0;
    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(const QString &path)
{
    Snapshot s;
    struct stat st {};
    // stat follows links: a symlink gives the state of its target, and a dangling one counts as
    // missing.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.mtimeSec = st.st_mtim.tv_sec;
    s.mtimeNsec = st.st_mtim.tv_nsec;
    // Goes by the owner's read bit instead of trying to read, since root can read a file of mode
    // 0. The hash of an unreadable file or a folder stays empty, and its times alone are compared.
    if (S_ISREG(st.st_mode) && (st.st_mode & S_IRUSR))
        s.hash = QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
    return s;
}

// Runs as an ordinary user while alive, so that file permissions count even
// when the tests run as root.
class OrdinaryUser {
public:
    OrdinaryUser()
    {
        // The group goes first: once the user id is no longer 0, the process may not change its
        // group. The destructor goes the other way round for the same reason.
        if (::geteuid() == 0)
            m_switched = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~OrdinaryUser()
    {
        if (m_switched) {
            [[maybe_unused]] const int a = ::seteuid(0);
            [[maybe_unused]] const int b = ::setegid(0);
        }
    }

private:
    bool m_switched = false;
};

} // namespace

class TestBadFiles : public QObject {
    Q_OBJECT
private slots:
    void refusedAndLeftAlone_data();
    void refusedAndLeftAlone();
};

void TestBadFiles::refusedAndLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    // Each name is both the row's label and the key for the branches of the test. "missing" has no
    // branch, so a name added without one would run as a missing file.
    for (const char *kind :
         {"missing", "empty", "truncated", "random bytes", "random bytes with our header", "another SQLite file",
          "another SQLite file with our working bytes", "our file without its password table", "read-only",
          "unreadable", "symlink to a foreign file", "dangling symlink", "a folder"})
        QTest::addRow("%s", kind) << QString::fromUtf8(kind);
}

void TestBadFiles::refusedAndLeftAlone()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // A temporary folder is open to its owner only. Without this, the switched user would fail at
    // the folder and the file's own permissions would not be tested.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther));
    const QString path = dir.filePath(u"data.dll"_s);
    const QString foreign = dir.filePath(u"other.bin"_s);
    const FixtureFile good(BasicTables());
    const QByteArray ours = readFile(good.path());

    if (kind == u"empty") {
        writeFile(path, {});
    } else if (kind == u"truncated") {
        writeFile(path, ours.left(ours.size() / 3));
    } else if (kind == u"random bytes") {
        writeFile(path, randomBytes(8192));
    } else if (kind == u"random bytes with our header") {
        QByteArray b = randomBytes(8192);
        // The header bytes now match and the rest is noise, so the refusal has to come from what
        // follows them.
        b.replace(0, 16, DisguiseHeader().first16);
        b[67] = DisguiseHeader().at67;
        b[68] = DisguiseHeader().at68;
        writeFile(path, b);
    } else if (kind == u"another SQLite file") {
        {
            // The connection and the query must be gone before removeDatabase, hence the inner
            // scope.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(u"CREATE TABLE notes (text TEXT)"_s));
            QVERIFY(q.exec(u"INSERT INTO notes VALUES ('x')"_s));
            db.close();
        }
        QSqlDatabase::removeDatabase(u"other"_s);
    } else if (kind == u"another SQLite file with our working bytes") {
        WriteForeignSqliteFile(path);
    } else if (kind == u"our file without its password table") {
        // Puts the working header in place for the SQLite driver, drops the table, then disguises
        // the file again, so that the missing table is the only fault left to find.
        QByteArray working = ours;
        working.replace(0, 16, WorkingHeader().first16);
        working[67] = WorkingHeader().at67;
        working[68] = WorkingHeader().at68;
        writeFile(path, working);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"strip"_s);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(u"DROP TABLE "_s + PasswordTableName()));
            db.close();
        }
        QSqlDatabase::removeDatabase(u"strip"_s);
        // Read again, because DROP TABLE has changed the file since it was written.
        QByteArray b = readFile(path);
        b.replace(0, 16, DisguiseHeader().first16);
        b[67] = DisguiseHeader().at67;
        b[68] = DisguiseHeader().at68;
        writeFile(path, b);
    } else if (kind == u"read-only") {
        writeFile(path, ours);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (kind == u"unreadable") {
        writeFile(path, ours);
        QVERIFY(QFile::setPermissions(path, {}));
    } else if (kind == u"symlink to a foreign file") {
        writeFile(foreign, randomBytes(4096));
        QVERIFY(QFile::link(foreign, path));
    } else if (kind == u"dangling symlink") {
        // The target is not created. If opening made it, the snapshot would change from missing to
        // existing.
        QVERIFY(QFile::link(dir.filePath(u"nowhere.dll"_s), path));
    } else if (kind == u"a folder") {
        QVERIFY(QDir(dir.path()).mkdir(u"data.dll"_s));
    }

    const Snapshot before = snapshot(path);
    const Snapshot foreignBefore = snapshot(foreign);
    // Nanosecond times: a write within the same tick would still show.
    QTest::qWait(5);
    RecordingDialogs dialogs;
    {
        // Only these two rows depend on permissions. The switch covers just the window's
        // constructor; the ids are back before the window is shown and the snapshots are taken
        // again.
        const bool permissions = kind == u"read-only" || kind == u"unreadable";
        std::optional<OrdinaryUser> user;
        if (permissions)
            user.emplace();
        TForm1 w(StoreConfig{path, u"vafrel"_s}, dialogs);
        user.reset();
        w.show();
        QVERIFY(w.isVisible());
        QCOMPARE(dialogs.texts(), QStringList{kStartWarning});
        w.close();
    }
    // Checked again after the window is destroyed: closing must not add a second message.
    QCOMPARE(dialogs.texts().size(), 1);
    QVERIFY(snapshot(path) == before);
    QVERIFY(snapshot(foreign) == foreignBefore);
    // SQLite's rollback journal; one left here would mean that a write to the refused file had
    // begun.
    QVERIFY(!QFile::exists(path + u"-journal"_s));
}

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
