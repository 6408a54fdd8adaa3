#pragma once

#include "core/store/datafile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <future>
#include <map>
#include <memory>
#include <optional>

namespace qelvora {

// One row of a query or a view: text values reachable by column name or by
// position in select order. A column that is not there reads as empty text.
class Row {
public:
    Row() = default;
    Row(QStringList columns, QStringList values) : m_columns(std::move(columns)), m_values(std::move(values)) {}
    QString value(const QString &column) const;
    QString at(int position) const { return m_values.value(position); }
    const QStringList &columns() const { return m_columns; }
    const QStringList &values() const { return m_values; }
    int size() const { return static_cast<int>(m_values.size()); }

private:
    QStringList m_columns;
    QStringList m_values;
};
using Rows = QList<Row>;

// First value of the first row, or empty text for an empty result.
QString FirstValue(const Rows &rows, const QString &column);

// The views kept open for key look-ups during the whole run.
enum class View {
    Characters,  // 字典 left-joined with 五行: zi, bihua, pinyin, py, wuxing, kangxi
    Wuxing,      // 五行: zi, bihua, wuxing
    N81,         // N81: num, yy, jx, as, content
    Sc,          // sc: title, yy, jx, content, jcy, jx1, cgy, jx2, rjgx, jx3, xg
    BoysCommon,  // 男常用字 left-joined with 五行, the character from 五行.zi
    GirlsCommon, // 女常用字 likewise
    Settings,    // 初始信息, the one settings record
};

struct StoreConfig {
    QString path;     // the data file, "data.dll" in the working directory by default
    QString password; // the database password setting
    static StoreConfig Default();
};

// The one connection to data.dll and the views kept open on it. Every
// operation other than OpenDataStore and CloseDataStore throws DataError when
// the store is not connected or the query fails; values are always bound.
class DataStore {
public:
    explicit DataStore(StoreConfig config);
    ~DataStore();
    DataStore(const DataStore &) = delete;
    DataStore &operator=(const DataStore &) = delete;

    // Locks the file, restores its header, connects and checks the password.
    // Never throws: on failure the store stays unconnected, the file is left as
    // it was found, and the reason is kept for lastError().
    bool OpenDataStore();
    // The same in two halves, for a caller with other work to do meanwhile:
    // the first connects and starts deriving the password's key on another
    // thread, the second waits for it and decides. Nothing may use the store
    // between the two.
    void BeginOpenDataStore();
    bool FinishOpenDataStore();
    // Disconnects and disguises the header again. Errors are ignored.
    void CloseDataStore();
    bool isConnected() const { return m_connected; }
    QString lastError() const { return m_lastError; }

    Rows RunQuery(const QString &sql, const QVariantList &values = {}) const;

    // Views: opened on first use, then searched in memory.
    std::optional<Row> FindRow(View view, const QString &key);
    int RowCount(View view);
    Row RowAt(View view, int position); // 1-based
    // Drops a view so that its next use reads the table again (the settings
    // record is reloaded this way).
    void CloseView(View view);
    bool isViewOpen(View view) const { return m_views.count(view) != 0; }

    // Writes. InsertRow and DeleteRow act on 自选列表, UpdateRow on the one row of
    // 初始信息; any other table or an unknown column is refused.
    qint64 InsertRow(const QString &table, const QVariantMap &values);
    void UpdateRow(const QString &table, const QVariantMap &values);
    void DeleteRow(const QString &table, qint64 id);

    const StoreConfig &config() const { return m_config; }

private:
    struct OpenView {
        QStringList columns;
        QList<QStringList> rows;
        QHash<QString, int> firstByKey; // key value -> row index of its first row
    };
    const OpenView &view(View v);
    void requireConnected() const;
    void startPasswordCheck();
    void finishPasswordCheck();
    void disconnect();

    StoreConfig m_config;
    QString m_connectionName;
    DataFileLock m_lock;
    bool m_connected = false;
    // Between the two halves of opening: whether the first ran, whether it
    // put the header back, and the key being derived with the stored hash.
    bool m_opening = false;
    bool m_restored = false;
    std::future<QByteArray> m_derived;
    QByteArray m_storedHash;
    QString m_lastError;
    std::map<View, OpenView> m_views;
};

} // namespace qelvora
