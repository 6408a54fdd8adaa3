#include "core/store/datafilewriter.h"

#include "core/store/dataerror.h"
#include "core/store/datafile.h"
#include "core/store/password.h"
#include "core/store/schema.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

void exec(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        throw DataError(u"%1：%2"_s.arg(sql, q.lastError().text()));
}

void fillDatabase(QSqlDatabase &db, const TableRows &tables, const DataFileOptions &options)
{
    QSqlQuery q(db);
    exec(q, u"PRAGMA journal_mode = DELETE"_s);
    // The file is synced once when complete; until then it is only a temporary.
    exec(q, u"PRAGMA synchronous = OFF"_s);
    exec(q, u"PRAGMA auto_vacuum = NONE"_s);
    exec(q, u"PRAGMA application_id = %1"_s.arg(kDataFileApplicationId));
    exec(q, u"PRAGMA user_version = %1"_s.arg(options.contentVersion));
    if (!db.transaction())
        throw DataError(db.lastError().text());
    CreateSchema(db);
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        const TableSpec *spec = FindTableSpec(it.key());
        if (!spec || spec->name == PasswordTableName())
            throw DataError(u"未知的数据表 %1"_s.arg(it.key()));
        QStringList columns = spec->columns;
        if (spec->name == u"自选列表")
            columns.removeFirst();
        QStringList cols;
        QStringList marks;
        for (const QString &c : columns) {
            cols << QuotedName(c);
            marks << u"?"_s;
        }
        QSqlQuery ins(db);
        if (!ins.prepare(u"INSERT INTO "_s + QuotedName(spec->name) + u" ("_s + cols.join(u", "_s) + u") VALUES ("_s +
                         marks.join(u", "_s) + u')'))
            throw DataError(ins.lastError().text());
        for (const QStringList &row : it.value()) {
            if (row.size() != columns.size())
                throw DataError(
                    u"数据表 %1 的一行有 %2 个字段，应为 %3 个"_s.arg(spec->name).arg(row.size()).arg(columns.size()));
            for (int i = 0; i < row.size(); ++i)
                ins.bindValue(i, row[i]);
            if (!ins.exec())
                throw DataError(u"数据表 %1：%2"_s.arg(spec->name, ins.lastError().text()));
        }
    }
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
    const int iterations = options.iterations > 0 ? options.iterations : kPasswordIterations;
    const QByteArray hash = Pbkdf2Sha256(options.password.toUtf8(), salt, iterations, 32);
    QSqlQuery pw(db);
    pw.prepare(u"INSERT INTO "_s + QuotedName(PasswordTableName()) + u" (salt, iterations, hash) VALUES (?, ?, ?)"_s);
    pw.addBindValue(QString::fromLatin1(salt.toHex()));
    pw.addBindValue(QString::number(iterations));
    pw.addBindValue(QString::fromLatin1(hash.toHex()));
    if (!pw.exec())
        throw DataError(pw.lastError().text());
    if (!db.commit())
        throw DataError(db.lastError().text());
    exec(q, u"VACUUM"_s);
}

} // namespace

void WriteDataFile(const QString &path, const TableRows &tables, const DataFileOptions &options)
{
    static QAtomicInt counter;
    const QString target = QFileInfo(path).absoluteFilePath();
    const QString temp = target + u".building"_s;
    QFile::remove(temp);
    const QString connection = u"qelvora-writer-%1"_s.arg(counter.fetchAndAddRelaxed(1));
    try {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
            db.setDatabaseName(temp);
            if (!db.open())
                throw DataError(db.lastError().text());
            try {
                fillDatabase(db, tables, options);
            } catch (...) {
                db.close();
                throw;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);

        const int fd = ::open(QFile::encodeName(temp).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            throw DataError(u"无法打开 %1"_s.arg(temp));
        if (ReadHeaderState(temp) != HeaderState::Working) {
            ::close(fd);
            throw DataError(u"数据文件头与预期不符"_s);
        }
        try {
            WriteHeader(fd, DisguiseHeader());
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::fsync(fd);
        ::close(fd);
        QFile::remove(target);
        if (!QFile::rename(temp, target))
            throw DataError(u"无法写入 %1"_s.arg(target));
    } catch (...) {
        if (QSqlDatabase::contains(connection))
            QSqlDatabase::removeDatabase(connection);
        QFile::remove(temp);
        throw;
    }
}

} // namespace qelvora
