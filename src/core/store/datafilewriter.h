#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace qelvora {

// Rows to write, by table name; each row holds the table's columns in schema
// order (自选列表 without its ID, which the store assigns).
using TableRows = QMap<QString, QList<QStringList>>;

struct DataFileOptions {
    QString password;
    int iterations = 0; // 0: the real file's count
    // The content stamp (see DataFileStamp): which shipped content the file
    // holds. 0 for none.
    int contentVersion = 0;
};

// Writes a complete data file: the whole schema, the given rows, the salted
// password hash, fixed header bytes, and finally the disguised header. The
// file is built beside the target and renamed over it only when complete.
// Throws DataError naming what failed; leaves no file behind then.
void WriteDataFile(const QString &path, const TableRows &tables, const DataFileOptions &options);

} // namespace qelvora
