#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace qelvora {

// One table of data.dll: its exact name, its columns in order, and the columns
// whose values together must be unique (empty: no key).
struct TableSpec {
    QString name;
    QStringList columns;
    QStringList keyColumns;
};

// Every table the program reads or writes, plus the password table of the
// data file itself.
const QList<TableSpec> &Schema();
const TableSpec *FindTableSpec(const QString &name);

// A table or column name as SQL writes it: in double quotes, a quote inside
// doubled.
QString QuotedName(const QString &identifier);

// Name of the table that keeps the salted hash of the database password.
QString PasswordTableName();

// Creates every table of Schema() in an empty database. Throws DataError.
void CreateSchema(QSqlDatabase &db);

} // namespace qelvora
