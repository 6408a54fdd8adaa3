#pragma once

#include "core/store/datafilewriter.h"
#include "core/store/datastore.h"

#include <QTemporaryDir>

#include <memory>

namespace qelvora::test {

// A small data file in a temporary directory, written by the same code as the
// real one. Password "vafrel" unless told otherwise; few hash iterations;
// content stamp 0 (none) unless told otherwise.
class FixtureFile {
public:
    explicit FixtureFile(const TableRows &tables, const QString &password = QStringLiteral("vafrel"),
                         int contentVersion = 0);
    QString path() const { return m_dir.filePath(QStringLiteral("data.dll")); }
    QString dir() const { return m_dir.path(); }
    // A connected store on the file (QVERIFY-style failure throws).
    std::unique_ptr<DataStore> open(const QString &password = QStringLiteral("vafrel")) const;

private:
    QTemporaryDir m_dir;
};

// A copy of the real data file that the build made (QELVORA_DATA_FILE), in a
// temporary directory of its own so that tests running at the same time do
// not share a lock. Throws when there is no such file.
class RealDataCopy {
public:
    RealDataCopy();
    QString path() const { return m_dir.filePath(QStringLiteral("data.dll")); }
    std::unique_ptr<DataStore> open() const;

private:
    QTemporaryDir m_dir;
};

// Writes an SQLite file of another program whose header bytes 67 and 68
// happen to hold the data file's working values (application_id 0x51000001),
// with the given user_version and a table of its own. Throws on failure.
void WriteForeignSqliteFile(const QString &path, int userVersion = 0);

// A handful of rows fit for most tests: characters 李 张 欧 阳 明 华 一 and a
// few more with their real counts, the full 81-number levels, all 125 sc keys
// at 吉 with neutral verdicts, and the settings record.
TableRows BasicTables();

// The real 81-number levels of naming lore, as used by the fixtures.
QString FixtureLevel(int number);

} // namespace qelvora::test
