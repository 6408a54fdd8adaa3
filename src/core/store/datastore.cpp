#include "core/store/datastore.h"

#include "core/store/dataerror.h"
#include "core/store/password.h"
#include "core/store/schema.h"

#include <QAtomicInt>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return u"qelvora-store-%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

struct ViewQuery {
    QString sql;
    int keyColumn;
};

ViewQuery viewQuery(View v)
{
    switch (v) {
    case View::Characters:
        return {u"SELECT 字典.zi AS zi, 字典.bihua AS bihua, 字典.pinyin AS pinyin, 字典.py AS py, "
                "五行.wuxing AS wuxing, 五行.bihua AS kangxi "
                "FROM 字典 LEFT JOIN 五行 ON 字典.zi = 五行.zi ORDER BY 字典.rowid"_s,
                0};
    case View::Wuxing:
        return {u"SELECT zi, bihua, wuxing FROM 五行 ORDER BY rowid"_s, 0};
    case View::N81:
        return {u"SELECT num, yy, jx, \"as\", content FROM N81 ORDER BY rowid"_s, 0};
    case View::Sc:
        return {u"SELECT title, yy, jx, content, jcy, jx1, cgy, jx2, rjgx, jx3, xg FROM sc ORDER BY rowid"_s, 0};
    case View::BoysCommon:
        return {u"SELECT 五行.zi AS zi, 五行.bihua AS bihua, 五行.wuxing AS wuxing "
                "FROM 男常用字 LEFT JOIN 五行 ON 男常用字.字 = 五行.zi ORDER BY 男常用字.rowid"_s,
                0};
    case View::GirlsCommon:
        return {u"SELECT 五行.zi AS zi, 五行.bihua AS bihua, 五行.wuxing AS wuxing "
                "FROM 女常用字 LEFT JOIN 五行 ON 女常用字.字 = 五行.zi ORDER BY 女常用字.rowid"_s,
                0};
    case View::Settings:
        return {u"SELECT 姓氏, 性别, 年, 月, 日, 时, 分 FROM 初始信息 ORDER BY rowid LIMIT 1"_s, 0};
    }
    return {};
}

void checkColumns(const TableSpec &spec, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!spec.columns.contains(it.key()))
            throw DataError(u"数据表 %1 没有字段 %2"_s.arg(spec.name, it.key()));
    }
}

} // namespace

QString Row::value(const QString &column) const
{
    const qsizetype i = m_columns.indexOf(column);
    return i < 0 ? QString() : m_values.value(i);
}

QString FirstValue(const Rows &rows, const QString &column)
{
    return rows.isEmpty() ? QString() : rows.first().value(column);
}

StoreConfig StoreConfig::Default()
{
    return {u"data.dll"_s, DatabasePassword()};
}

DataStore::DataStore(StoreConfig config) : m_config(std::move(config)), m_connectionName(nextConnectionName()) {}

DataStore::~DataStore()
{
    CloseDataStore();
}

bool DataStore::OpenDataStore()
{
    BeginOpenDataStore();
    return FinishOpenDataStore();
}

void DataStore::BeginOpenDataStore()
{
    if (m_connected || m_opening)
        return;
    m_opening = true;
    m_lastError.clear();
    const QString path = QFileInfo(m_config.path).absoluteFilePath();
    // Whether this start wrote the header: only then does a refusal put the
    // disguise (and the file's times) back. A header found in working form is
    // left exactly as found, whoever's file it is and whoever holds it.
    m_restored = false;
    try {
        if (!QFileInfo(path).isFile())
            throw DataError(u"找不到数据文件 %1"_s.arg(path));
        m_lock.acquire(path);
        m_restored = m_lock.RestoreDataFileHeader();

        // mode=rw: never create a file that is not there.
        QUrl uri = QUrl::fromLocalFile(path);
        uri.setQuery(u"mode=rw"_s);
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
        db.setDatabaseName(uri.toString());
        db.setConnectOptions(u"QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=0"_s);
        if (!db.open())
            throw DataError(u"无法连接数据库：%1"_s.arg(db.lastError().text()));
        m_connected = true;
        startPasswordCheck();
    } catch (const DataError &e) {
        m_lastError = e.message();
    }
}

bool DataStore::FinishOpenDataStore()
{
    if (!m_opening)
        return m_connected;
    m_opening = false;
    if (m_lastError.isEmpty()) {
        try {
            finishPasswordCheck();
            QSqlQuery pragma(QSqlDatabase::database(m_connectionName, false));
            pragma.exec(u"PRAGMA foreign_keys = OFF"_s);
            return true;
        } catch (const DataError &e) {
            m_lastError = e.message();
        }
    }
    disconnect();
    if (m_restored) {
        try {
            m_lock.DisguiseDataFileHeader();
            m_lock.RestoreFileTimes();
        } catch (const DataError &) {
        }
    }
    m_lock.release();
    return false;
}

void DataStore::startPasswordCheck()
{
    const Rows rows = RunQuery(u"SELECT salt, iterations, hash FROM "_s + QuotedName(PasswordTableName()));
    if (rows.size() != 1)
        throw DataError(u"数据文件缺少密码信息"_s);
    const QByteArray salt = QByteArray::fromHex(rows[0].at(0).toLatin1());
    bool ok = false;
    const int iterations = rows[0].at(1).toInt(&ok);
    m_storedHash = QByteArray::fromHex(rows[0].at(2).toLatin1());
    if (!ok || iterations < 1 || m_storedHash.isEmpty())
        throw DataError(u"数据文件的密码信息无效"_s);
    // Tens of thousands of hash rounds: they run beside the caller's work.
    m_derived = std::async(std::launch::async, [password = m_config.password.toUtf8(), salt, iterations,
                                                length = int(m_storedHash.size())] {
        return Pbkdf2Sha256(password, salt, iterations, length);
    });
}

void DataStore::finishPasswordCheck()
{
    const QByteArray derived = m_derived.get();
    if (!ConstantTimeEquals(derived, m_storedHash))
        throw DataError(u"数据库密码不正确"_s);
}

void DataStore::disconnect()
{
    m_views.clear();
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_connected = false;
}

void DataStore::CloseDataStore()
{
    m_opening = false;
    if (!m_lock.held()) {
        disconnect();
        return;
    }
    disconnect();
    try {
        m_lock.DisguiseDataFileHeader();
    } catch (const DataError &) {
    }
    m_lock.release();
}

namespace {

// A refusal of the driver as the user reads it: one sentence saying what was
// lost and what to do. The driver's own words go to the log.
[[noreturn]] void Refused(const QSqlError &error, const QString &lost)
{
    qWarning().noquote() << "data file:" << error.text();
    // SQLITE_BUSY (5) and SQLITE_LOCKED (6): another program holds the file.
    const QString code = error.nativeErrorCode();
    if (code == u"5" || code == u"6" || error.text().contains(u"locked"))
        throw DataError(u"数据文件正被其他程序占用，%1，请稍后再试。"_s.arg(lost));
    throw DataError(u"数据文件读写出错，%1，请检查数据文件是否完好、所在文件夹是否可写。"_s.arg(lost));
}

} // namespace

void DataStore::requireConnected() const
{
    if (!m_connected)
        throw DataError(u"数据库没有连接，无法读取数据"_s);
}

Rows DataStore::RunQuery(const QString &sql, const QVariantList &values) const
{
    requireConnected();
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        Refused(q.lastError(), u"数据未能读取"_s);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        Refused(q.lastError(), u"数据未能读取"_s);
    Rows rows;
    const QSqlRecord rec = q.record();
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i);
    while (q.next()) {
        QStringList vals;
        vals.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            vals << q.value(i).toString();
        rows.append(Row(columns, std::move(vals)));
    }
    return rows;
}

const DataStore::OpenView &DataStore::view(View v)
{
    requireConnected();
    auto it = m_views.find(v);
    if (it != m_views.end())
        return it->second;
    const ViewQuery vq = viewQuery(v);
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.exec(vq.sql))
        Refused(q.lastError(), u"数据未能读取"_s);
    OpenView ov;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        ov.columns << rec.fieldName(i);
    while (q.next()) {
        QStringList vals;
        vals.reserve(ov.columns.size());
        for (int i = 0; i < ov.columns.size(); ++i)
            vals << q.value(i).toString();
        ov.rows.append(std::move(vals));
    }
    // A key look-up takes the first matching row.
    for (int i = static_cast<int>(ov.rows.size()) - 1; i >= 0; --i)
        ov.firstByKey.insert(ov.rows[i].value(vq.keyColumn), i);
    return m_views.emplace(v, std::move(ov)).first->second;
}

std::optional<Row> DataStore::FindRow(View v, const QString &key)
{
    const OpenView &ov = view(v);
    const auto it = ov.firstByKey.constFind(key);
    if (it == ov.firstByKey.cend())
        return std::nullopt;
    return Row(ov.columns, ov.rows[*it]);
}

int DataStore::RowCount(View v)
{
    return static_cast<int>(view(v).rows.size());
}

Row DataStore::RowAt(View v, int position)
{
    const OpenView &ov = view(v);
    if (position < 1 || position > ov.rows.size())
        throw DataError(u"行号 %1 超出范围"_s.arg(position));
    return Row(ov.columns, ov.rows[position - 1]);
}

void DataStore::CloseView(View v)
{
    m_views.erase(v);
}

qint64 DataStore::InsertRow(const QString &table, const QVariantMap &values)
{
    requireConnected();
    const TableSpec *spec = FindTableSpec(table);
    if (!spec || table != u"自选列表")
        throw DataError(u"不能向数据表 %1 添加记录"_s.arg(table));
    checkColumns(*spec, values);
    QStringList cols;
    QStringList marks;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        cols << QuotedName(it.key());
        marks << u"?"_s;
    }
    if (!q.prepare(u"INSERT INTO "_s + QuotedName(table) + u" ("_s + cols.join(u", "_s) + u") VALUES ("_s +
                   marks.join(u", "_s) + u')'))
        Refused(q.lastError(), u"名字未加入自选列表"_s);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.addBindValue(it.value().toString());
    if (!q.exec())
        Refused(q.lastError(), u"名字未加入自选列表"_s);
    return q.lastInsertId().toLongLong();
}

void DataStore::UpdateRow(const QString &table, const QVariantMap &values)
{
    requireConnected();
    const TableSpec *spec = FindTableSpec(table);
    if (!spec || table != u"初始信息")
        throw DataError(u"不能修改数据表 %1"_s.arg(table));
    checkColumns(*spec, values);
    if (values.isEmpty())
        return;
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << QuotedName(it.key()) + u" = ?"_s;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.prepare(u"UPDATE "_s + QuotedName(table) + u" SET "_s + sets.join(u", "_s) +
                   u" WHERE rowid = (SELECT MIN(rowid) FROM "_s + QuotedName(table) + u')'))
        Refused(q.lastError(), u"设置未保存"_s);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.addBindValue(it.value().toString());
    if (!q.exec())
        Refused(q.lastError(), u"设置未保存"_s);
    if (q.numRowsAffected() != 1)
        throw DataError(u"个人信息记录不存在"_s);
    m_views.erase(View::Settings);
}

void DataStore::DeleteRow(const QString &table, qint64 id)
{
    requireConnected();
    if (table != u"自选列表")
        throw DataError(u"不能删除数据表 %1 的记录"_s.arg(table));
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.prepare(u"DELETE FROM 自选列表 WHERE ID = ?"_s))
        Refused(q.lastError(), u"名字未删除"_s);
    q.addBindValue(id);
    if (!q.exec())
        Refused(q.lastError(), u"名字未删除"_s);
}

} // namespace qelvora
