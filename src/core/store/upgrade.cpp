#include "core/store/upgrade.h"

#include "core/store/dataerror.h"
#include "core/store/datafile.h"
#include "core/store/schema.h"

#include <QAtomicInt>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// What went wrong, as the user is told it.
enum class Step { ReadOld, ReadNew, Write, DiskFull };

struct Failure {
    Step step;
    QString detail; // for the log
};

[[noreturn]] void fail(Step step, const QString &detail)
{
    throw Failure{step, detail};
}

QString systemError(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

Step writeStep(int e)
{
    return e == ENOSPC || e == EDQUOT ? Step::DiskFull : Step::Write;
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    // Closes now; false when the close reported an error (a late write error).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Copies a file into a new one (owner-only permissions) and syncs it.
void copyFile(const QString &from, const QString &to, Step readStep)
{
    Fd in(::open(encoded(from).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        fail(readStep, u"open %1: %2"_s.arg(from, systemError(errno)));
    // Owner-only before the first byte: the file holds the family's details.
    // A file left at this name (a cut-off copy) keeps its mode under O_TRUNC,
    // so the mode is set on the descriptor as well.
    Fd out(::open(encoded(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (out.get() < 0)
        fail(writeStep(errno), u"create %1: %2"_s.arg(to, systemError(errno)));
    if (::fchmod(out.get(), 0600) != 0)
        fail(writeStep(errno), u"chmod %1: %2"_s.arg(to, systemError(errno)));
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(readStep, u"read %1: %2"_s.arg(from, systemError(errno)));
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out.get(), buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                fail(writeStep(errno), u"write %1: %2"_s.arg(to, systemError(errno)));
            done += w;
        }
    }
    if (::fsync(out.get()) != 0 || !out.close())
        fail(writeStep(errno), u"sync %1: %2"_s.arg(to, systemError(errno)));
}

void renameOver(const QString &from, const QString &to)
{
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0)
        fail(writeStep(errno), u"rename %1 to %2: %3"_s.arg(from, to, systemError(errno)));
}

// Makes the renames in a folder durable. A folder that cannot be synced only
// loses that guarantee, so the error is logged and the upgrade stands.
void syncFolder(const QString &folder)
{
    Fd dir(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        qWarning().noquote() << "data upgrade: cannot sync the folder" << folder << ":" << systemError(errno);
}

void removeFile(const QString &path)
{
    ::unlink(encoded(path).constData());
}

// The user's rows of one table, by column name.
struct Rowset {
    QStringList columns;
    QList<QVariantList> rows;
};

// An SQLite error of the file being read (the user's old file) or of the
// copy of the installed file being filled.
Step sqlStep(const QSqlError &error, Step readStep)
{
    const QString code = error.nativeErrorCode();
    if (code == u"13") // SQLITE_FULL
        return Step::DiskFull;
    return readStep;
}

Rowset readRows(const QSqlDatabase &db, const QString &table, Step step)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(u"SELECT * FROM "_s + QuotedName(table) + u" ORDER BY rowid"_s))
        fail(sqlStep(q.lastError(), step), u"%1: %2"_s.arg(table, q.lastError().text()));
    Rowset t;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        t.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < t.columns.size(); ++i)
            row << q.value(i);
        t.rows << row;
    }
    if (q.lastError().isValid())
        fail(sqlStep(q.lastError(), step), u"%1: %2"_s.arg(table, q.lastError().text()));
    return t;
}

void run(QSqlQuery &q, Step step)
{
    if (!q.exec())
        fail(sqlStep(q.lastError(), step), q.lastError().text());
}

void run(const QSqlDatabase &db, const QString &sql, Step step)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        fail(sqlStep(q.lastError(), step), u"%1: %2"_s.arg(sql, q.lastError().text()));
}

// Inserts rows given by column name; columns the target table lacks are
// dropped, columns the rows lack take the values of `defaults` (by target
// column) when given.
void insertRows(const QSqlDatabase &db, const QString &table, const Rowset &rows, const QVariantMap &defaults)
{
    const Rowset target = readRows(db, table, Step::ReadNew); // its columns
    QStringList cols;
    QStringList marks;
    for (const QString &c : target.columns) {
        if (rows.columns.contains(c) || defaults.contains(c)) {
            cols << QuotedName(c);
            marks << u"?"_s;
        }
    }
    QSqlQuery ins(db);
    if (!ins.prepare(u"INSERT INTO "_s + QuotedName(table) + u" ("_s + cols.join(u", "_s) + u") VALUES ("_s +
                     marks.join(u", "_s) + u')'))
        fail(Step::ReadNew, ins.lastError().text());
    for (const QVariantList &row : rows.rows) {
        int i = 0;
        for (const QString &c : target.columns) {
            const qsizetype from = rows.columns.indexOf(c);
            if (from >= 0)
                ins.bindValue(i++, row[from]);
            else if (defaults.contains(c))
                ins.bindValue(i++, defaults.value(c));
        }
        run(ins, Step::Write);
    }
}

// One SQLite connection, removed when it goes out of scope.
class Connection {
public:
    Connection(const QString &path, Step step)
    {
        static QAtomicInt counter;
        m_name = u"qelvora-upgrade-%1"_s.arg(counter.fetchAndAddRelaxed(1));
        QUrl uri = QUrl::fromLocalFile(path);
        uri.setQuery(u"mode=rw"_s); // never create a file that is not there
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(uri.toString());
        db.setConnectOptions(u"QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=0"_s);
        if (!db.open())
            fail(step, u"open %1: %2"_s.arg(path, db.lastError().text()));
    }
    ~Connection() { close(); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    void close()
    {
        if (m_name.isEmpty())
            return;
        {
            QSqlDatabase d = QSqlDatabase::database(m_name, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }

private:
    QString m_name;
};

struct UserRows {
    bool ours = true; // false: an SQLite file, but not a data file of this program
    Rowset settings;
    Rowset favourites;
};

// Whether a connected file carries the password table that makedata writes
// into every data file of this program.
bool hasPasswordTable(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.prepare(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"_s);
    q.addBindValue(PasswordTableName());
    if (!q.exec())
        fail(Step::ReadOld, u"sqlite_master: %1"_s.arg(q.lastError().text()));
    return q.next();
}

// Reads the user's rows from the locked file: the header is restored for the
// reading and disguised again afterwards, as the store does on every start.
UserRows readUserRows(DataFileLock &lock, const QString &userFile)
{
    bool restored = false;
    try {
        restored = lock.RestoreDataFileHeader();
    } catch (const DataError &e) {
        fail(Step::ReadOld, e.message());
    }
    UserRows rows;
    Failure failure{Step::ReadOld, {}};
    bool failed = false;
    try {
        Connection c(userFile, Step::ReadOld);
        rows.ours = hasPasswordTable(c.db());
        if (rows.ours) {
            rows.settings = readRows(c.db(), u"初始信息"_s, Step::ReadOld);
            rows.favourites = readRows(c.db(), u"自选列表"_s, Step::ReadOld);
        }
    } catch (const Failure &f) {
        failure = f;
        failed = true;
    }
    // Only a header this upgrade restored is disguised again: one found in
    // working form is left as found.
    try {
        if (restored) {
            lock.DisguiseDataFileHeader();
            lock.RestoreFileTimes();
        }
    } catch (const DataError &e) {
        qWarning().noquote() << "data upgrade: cannot disguise" << userFile << "again:" << e.message();
    }
    if (failed)
        throw failure;
    return rows;
}

// Fills the copy of the installed file with the user's rows. The copy is a
// temporary until renamed, so it is written without a journal on disk and
// synced once at the end.
void carryUserRows(const QString &copy, const UserRows &rows)
{
    {
        Fd fd(::open(encoded(copy).constData(), O_RDWR | O_CLOEXEC));
        if (fd.get() < 0)
            fail(Step::Write, u"open %1: %2"_s.arg(copy, systemError(errno)));
        const HeaderState state = ReadHeaderState(copy);
        if (state != HeaderState::Disguised && state != HeaderState::Working)
            fail(Step::ReadNew, u"%1: not a data file"_s.arg(copy));
        try {
            WriteHeader(fd.get(), WorkingHeader());
        } catch (const DataError &e) {
            fail(writeStep(errno), e.message());
        }
        // Closed before SQLite opens the file: closing a descriptor later would
        // drop SQLite's own locks on it.
    }
    {
        Connection c(copy, Step::ReadNew);
        const QSqlDatabase db = c.db();
        run(db, u"PRAGMA journal_mode = MEMORY"_s, Step::ReadNew);
        run(db, u"PRAGMA synchronous = OFF"_s, Step::ReadNew);
        run(db, u"BEGIN IMMEDIATE"_s, Step::ReadNew);
        if (!rows.settings.rows.isEmpty()) {
            // A column the old file lacks keeps the new file's default.
            const Rowset shipped = readRows(db, u"初始信息"_s, Step::ReadNew);
            QVariantMap defaults;
            if (!shipped.rows.isEmpty()) {
                for (int i = 0; i < shipped.columns.size(); ++i)
                    defaults.insert(shipped.columns[i], shipped.rows.first()[i]);
            }
            run(db, u"DELETE FROM 初始信息"_s, Step::ReadNew);
            insertRows(db, u"初始信息"_s, rows.settings, defaults);
        }
        run(db, u"DELETE FROM 自选列表"_s, Step::ReadNew);
        insertRows(db, u"自选列表"_s, rows.favourites, {});
        run(db, u"COMMIT"_s, Step::Write);
    }
    Fd fd(::open(encoded(copy).constData(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0)
        fail(Step::Write, u"open %1: %2"_s.arg(copy, systemError(errno)));
    try {
        WriteHeader(fd.get(), DisguiseHeader());
    } catch (const DataError &e) {
        fail(writeStep(errno), e.message());
    }
    if (::fsync(fd.get()) != 0 || !fd.close())
        fail(writeStep(errno), u"sync %1: %2"_s.arg(copy, systemError(errno)));
}

QString reasonText(Step step)
{
    switch (step) {
    case Step::ReadOld:
        return u"原有的数据文件无法读取"_s;
    case Step::ReadNew:
        return u"新安装的数据文件无法读取"_s;
    case Step::Write:
        return u"数据文件夹无法写入"_s;
    case Step::DiskFull:
        return u"磁盘空间不足"_s;
    }
    return {};
}

} // namespace

std::optional<int> DataFileStamp(const QString &path)
{
    const HeaderState state = ReadHeaderState(path);
    if (state == HeaderState::Foreign || state == HeaderState::Unreadable)
        return std::nullopt;
    Fd fd(::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC));
    unsigned char b[4];
    if (fd.get() < 0 || ::pread(fd.get(), b, 4, 60) != 4)
        return std::nullopt;
    const qint32 v = static_cast<qint32>((quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | b[3]);
    return v < 0 ? 0 : v;
}

DataUpgrade UpgradeDataFile(const QString &userFile, const QString &pristine)
{
    const QString user = QFileInfo(userFile).absoluteFilePath();
    const std::optional<int> have = DataFileStamp(user);
    const std::optional<int> shipped = DataFileStamp(pristine);
    if (!have || !shipped || *shipped <= *have)
        return {};

    const QString folder = QFileInfo(user).absolutePath();
    const QString backup = user + u".bak"_s;
    const QString backupPart = backup + u".part"_s;
    const QString copy = user + u".upgrading"_s;
    const auto removeTemporaries = [&] {
        removeFile(copy);
        removeFile(copy + u"-journal"_s);
        removeFile(backupPart);
    };

    DataFileLock lock;
    try {
        lock.acquire(user);
    } catch (const DataError &e) {
        // Another running copy has the file, or it cannot be opened at all:
        // the store says so when it opens it.
        qWarning().noquote() << "data upgrade skipped:" << e.message();
        return {};
    }
    try {
        const UserRows rows = readUserRows(lock, user);
        if (!rows.ours) {
            // Someone else's file under the program's file name: left as found,
            // for the store to refuse.
            qWarning().noquote() << "data upgrade skipped:" << user << "is not a data file of this program";
            return {};
        }
        removeTemporaries(); // of an upgrade that was cut off
        copyFile(user, backupPart, Step::ReadOld);
        renameOver(backupPart, backup);
        copyFile(pristine, copy, Step::ReadNew);
        carryUserRows(copy, rows);
        renameOver(copy, user);
        syncFolder(folder);
        qInfo().noquote() << "data upgrade:" << user << "from content" << *have << "to" << *shipped;
        return {DataUpgrade::Outcome::Upgraded, {}};
    } catch (const Failure &f) {
        qWarning().noquote() << "data upgrade failed:" << f.detail;
        removeTemporaries();
        return {DataUpgrade::Outcome::Failed,
                u"数据文件未能升级到新版（%1），程序将继续使用原有的数据，您的设置和自选名字都已保留。"_s.arg(
                    reasonText(f.step))};
    }
}

QString CopyDataFilePrivately(const QString &from, const QString &to)
{
    const QString target = QFileInfo(to).absoluteFilePath();
    const QString part = target + u".part"_s;
    try {
        copyFile(from, part, Step::ReadNew);
        renameOver(part, target);
        syncFolder(QFileInfo(target).absolutePath());
        return {};
    } catch (const Failure &f) {
        removeFile(part);
        return f.detail;
    }
}

QString MakeOwnerOnly(const QString &path)
{
    const QByteArray name = encoded(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT ? QString() : u"stat %1: %2"_s.arg(path, systemError(errno));
    const mode_t mode = st.st_mode & 07777;
    if ((mode & 0077) == 0 || ::chmod(name.constData(), mode & 0700) == 0)
        return {};
    return u"chmod %1: %2"_s.arg(path, systemError(errno));
}

} // namespace qelvora
