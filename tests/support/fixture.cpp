/*
 * Builds the data files that the tests run on and opens them. BasicTables makes a small set of
 * content, FixtureFile writes it with a given password and content version, and open hands the
 * caller a connected store of its own. RealDataCopy does the same with a copy of the built data
 * file, and WriteForeignSqliteFile makes a plain SQLite database that resembles a data file only
 * in its header. Failed setup throws std::runtime_error, so a test stops there and does not run on
 * half a fixture.
 */
#include "fixture.h"

#include "core/numerology/chartable.h"
#include "core/store/password.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace qelvora::test {

FixtureFile::FixtureFile(const TableRows &tables, const QString &password, int contentVersion)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary directory");
    WriteDataFile(path(), tables, {password, 10, contentVersion});
}

std::unique_ptr<DataStore> FixtureFile::open(const QString &password) const
{
    auto store = std::make_unique<DataStore>(StoreConfig{path(), password});
    // Callers get a connected store or an exception, so they need no check of their own, and the
    // exception carries the store's reason into the test log.
    if (!store->OpenDataStore())
        throw std::runtime_error(store->lastError().toStdString());
    return store;
}

RealDataCopy::RealDataCopy()
{
    const QString source = qEnvironmentVariable("QELVORA_DATA_FILE");
    // An unset variable reads as an empty string and is caught before the copy. QFile::copy does
    // not overwrite, so nothing may exist at path() yet. Tests then write to the copy and not to
    // the built file.
    if (source.isEmpty() || !QFile::copy(source, path()))
        throw std::runtime_error("the built data file (QELVORA_DATA_FILE) is missing");
}

std::unique_ptr<DataStore> RealDataCopy::open() const
{
    auto store = std::make_unique<DataStore>(StoreConfig{path(), DatabasePassword()});
    if (!store->OpenDataStore())
        throw std::runtime_error(store->lastError().toStdString());
    return store;
}

void WriteForeignSqliteFile(const QString &path, int userVersion)
{
    // The path is part of the connection name, so files at different paths do not share a
    // connection.
    const QString name = u"foreign-"_s + path;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            // SQLite keeps application_id in header bytes 68 to 71, highest byte first, so this
            // value puts 0x51 at offset 68, one of the places where a data file is recognised. The
            // && chain stops at the first statement that fails and leaves ok false.
            ok = q.exec(u"PRAGMA application_id = %1"_s.arg(0x51000001)) &&
                 q.exec(u"PRAGMA user_version = %1"_s.arg(userVersion)) &&
                 q.exec(u"CREATE TABLE notes (body TEXT)"_s) &&
                 q.exec(u"INSERT INTO notes VALUES ('someone else''s data')"_s);
            q.finish();
            db.close();
        }
    }
    // Comes after the block has destroyed db and q, and before the throw, so the connection is
    // removed on failure too.
    QSqlDatabase::removeDatabase(name);
    if (!ok)
        throw std::runtime_error("cannot write the foreign SQLite file");
}

QString FixtureLevel(int n)
{
    // Levels of the 81 numbers as naming lore classes them.
    static const QList<int> daji{1,  3,  5,  11, 13, 15, 16, 21, 23, 24, 25, 31, 32, 33,
                                 35, 41, 45, 47, 48, 52, 57, 61, 63, 65, 67, 68, 81};
    static const QList<int> ji{6, 7, 8, 17, 18, 29, 37, 39};
    static const QList<int> banji{27, 30, 38, 40, 42, 49, 50, 51, 53, 55, 58, 71, 73, 75, 77, 78};
    static const QList<int> daxiong{4, 9, 10, 19, 20, 28, 34, 44, 54, 64, 69, 76};
    // The four lists have no number in common, so the order of the tests does not matter. A number
    // in none of them, such as 2, falls through to 凶.
    if (daji.contains(n))
        return u"大吉"_s;
    if (ji.contains(n))
        return u"吉"_s;
    if (banji.contains(n))
        return u"半吉"_s;
    if (daxiong.contains(n))
        return u"大凶"_s;
    return u"凶"_s;
}

TableRows BasicTables()
{
    TableRows t;
    // zi, simplified strokes, pinyin, py, Kangxi strokes, element
    const QList<QStringList> chars{
        {u"李"_s, u"7"_s, u"lǐ"_s, u"li"_s, u"7"_s, u"火"_s},
        {u"张"_s, u"7"_s, u"zhāng"_s, u"zhang"_s, u"11"_s, u"火"_s},
        {u"欧"_s, u"8"_s, u"ōu"_s, u"ou"_s, u"15"_s, u"土"_s},
        {u"阳"_s, u"6"_s, u"yáng"_s, u"yang"_s, u"17"_s, u"土"_s},
        {u"司"_s, u"5"_s, u"sī"_s, u"si"_s, u"5"_s, u"金"_s},
        {u"马"_s, u"3"_s, u"mǎ"_s, u"ma"_s, u"10"_s, u"水"_s},
        {u"明"_s, u"8"_s, u"míng"_s, u"ming"_s, u"8"_s, u"火"_s},
        {u"华"_s, u"6"_s, u"huá"_s, u"hua"_s, u"14"_s, u"水"_s},
        {u"一"_s, u"1"_s, u"yī"_s, u"yi"_s, u"1"_s, u"土"_s},
        {u"思"_s, u"9"_s, u"sī"_s, u"si"_s, u"9"_s, u"金"_s},
        {u"博"_s, u"12"_s, u"bó"_s, u"bo"_s, u"12"_s, u"水"_s},
        {u"文"_s, u"4"_s, u"wén"_s, u"wen"_s, u"4"_s, u"水"_s},
        {u"雪"_s, u"11"_s, u"xuě"_s, u"xue"_s, u"11"_s, u"水"_s},
        {u"婷"_s, u"12"_s, u"tíng"_s, u"ting"_s, u"12"_s, u"火"_s},
    };
    for (const QStringList &c : chars) {
        // The values go in by position. For 张 this table gets the 7 simplified strokes, while 五行
        // below gets the 11 Kangxi strokes and 火.
        t[u"字典"_s].append({c[0], c[1], c[2], c[3], u"<p>"_s + c[0] + u"</p>"_s, u"<p>"_s + c[0] + u"</p>"_s});
        t[u"五行"_s].append({c[0], c[4], c[5]});
    }
    // Each character here and in the next list also stands in chars, because the common lists are
    // looked up through 五行. 明 comes first, and a test expects it at position 1.
    for (const QString &b : {u"明"_s, u"华"_s, u"博"_s, u"文"_s, u"一"_s})
        t[u"男常用字"_s].append({b});
    for (const QString &g : {u"雪"_s, u"婷"_s, u"文"_s, u"华"_s, u"思"_s})
        t[u"女常用字"_s].append({g});
    // Runs from 1 to 81 inclusive; tests count 81 rows and use 82 as a number that is not there.
    for (int n = 1; n <= 81; ++n)
        t[u"N81"_s].append(
            {QString::number(n), u"数%1"_s.arg(n), FixtureLevel(n), u"暗示%1"_s.arg(n), u"解说%1"_s.arg(n)});
    // Makes a row for each ordered triple of element names, repeats included, so n names give n *
    // n * n rows.
    for (const QString &a : ElementNames())
        for (const QString &b : ElementNames())
            for (const QString &c : ElementNames()) {
                const QString key = a + b + c;
                t[u"sc"_s].append({key, u"配置"_s + key, u"吉"_s, u"内容"_s, u"基础"_s, u"吉"_s, u"成功"_s, u"吉"_s,
                                   u"人际"_s, u"吉"_s, u"性格"_s});
            }
    // The only settings row: seven values for surname, sex and birth time, then an empty
    // birthplace with its flag off.
    t[u"初始信息"_s].append({u"李"_s, u"nan"_s, u"2013"_s, u"1"_s, u"8"_s, u"8"_s, u"8"_s, {}, {}, {}, u"false"_s});
    return t;
}

} // namespace qelvora::test
