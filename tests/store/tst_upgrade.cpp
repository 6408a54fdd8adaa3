// The data upgrade at start: a user's file made from older shipped content is
// rebuilt from the newer installed file with the user's settings and
// favourites carried over; anything else leaves it alone.
#include "fixture.h"

#include "core/calendar/birthplace.h"
#include "core/store/datafile.h"
#include "core/store/upgrade.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// Gives an empty array when the file cannot be opened, so comparing a vanished file with an
// earlier snapshot fails as it should.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The shipped tables with a row only the new content has.
TableRows NewContent()
{
    // BasicTables puts nothing into 小名, so the row added here is what HasNewContent looks for to
    // tell which content a file holds.
    TableRows t = BasicTables();
    t[u"小名"_s].append({u"新版小名"_s});
    return t;
}

// What a user did with an older file: settings changed, favourites added and
// one deleted, so the IDs have a gap that must survive.
void UseFile(const QString &path)
{
    DataStore store(StoreConfig{path, u"vafrel"_s});
    // QVERIFY2 returns from the function it stands in, so it needs one that returns void. It
    // leaves only this helper, but the failure is recorded for the running test.
    QVERIFY2(store.OpenDataStore(), qPrintable(store.lastError()));
    // The month, day, hour and minute are not in the map and keep the fixture's 1, 8, 8 and 8,
    // which is how they come to stand in kUserSettings.
    store.UpdateRow(u"初始信息"_s, {{u"姓氏"_s, u"欧阳"_s}, {u"性别"_s, u"nv"_s}, {u"年"_s, u"2019"_s}});
    const QVariantMap flags{{u"danxing"_s, u"false"_s}, {u"danming"_s, u"false"_s}, {u"xingbie"_s, u"nv"_s}};
    for (const QString &name : {u"欧阳睿泽"_s, u"欧阳明华"_s, u"欧阳一诺"_s}) {
        QVariantMap row = flags;
        row.insert(u"名字"_s, name);
        store.InsertRow(u"自选列表"_s, row);
    }
    // The three names got IDs 1, 2 and 3, so this removes 欧阳明华 and leaves 1 and 3. An upgrade that
    // added the names anew without their IDs would number them 1 and 2.
    store.DeleteRow(u"自选列表"_s, 2);
    store.CloseDataStore();
}

QStringList Favourites(DataStore &store)
{
    QStringList out;
    // The ID is part of each line, so a renumbered favourite fails the comparison even if its name
    // and flags are right. The ORDER BY keeps the list independent of how the rows are stored.
    for (const Row &r : store.RunQuery(u"SELECT ID, 名字, danxing, danming, xingbie FROM 自选列表 ORDER BY ID"_s))
        out << r.values().join(u' ');
    return out;
}

const QStringList kUserFavourites{u"1 欧阳睿泽 false false nv"_s, u"3 欧阳一诺 false false nv"_s};
const QString kUserSettings = u"欧阳 nv 2019 1 8 8 8"_s;

QString Settings(DataStore &store)
{
    // Leaves out the birthplace columns, so the query works on a file with the older table as
    // well.
    return store.RunQuery(u"SELECT 姓氏, 性别, 年, 月, 日, 时, 分 FROM 初始信息"_s).value(0).values().join(u' ');
}

bool HasNewContent(DataStore &store)
{
    return !store.RunQuery(u"SELECT 1 FROM 小名 WHERE 小名 = ?"_s, {u"新版小名"_s}).isEmpty();
}

// Overwrites everything after the first page with noise: the header stays
// that of a data file, every table is unreadable.
void Garble(const QString &path)
{
    QFile f(path);
    // ReadWrite keeps the existing bytes; WriteOnly alone would empty the file and the header with
    // it.
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    // Makes sure that at least one full 4096-byte stretch beyond the header page gets overwritten,
    // and that the length computed below is positive.
    QVERIFY(size > 8192);
    f.seek(4096);
    // The file keeps its length: a file of 20480 bytes keeps its first 4096 and gets 16384 bytes
    // of noise.
    f.write(QByteArray(size - 4096, '\xA5'));
}

// Suffixes of names that must not exist beside the user's file once UpgradeDataFile has returned,
// whether it upgraded or failed. The finished .bak is not among them, since a successful upgrade
// keeps it.
const QString kTemporaries[] = {u".upgrading"_s, u".upgrading-journal"_s, u".bak.part"_s};

} // namespace

// Lets the struct travel through the QVariant columns of a test table. The macro has to stand
// outside any namespace, hence the full name.
Q_DECLARE_METATYPE(qelvora::StoredBirthplace)

class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void stampIsReadInEitherHeader();
    void carriesSettingsAndFavourites_data();
    void carriesSettingsAndFavourites();
    void failureKeepsTheOldFile_data();
    void failureKeepsTheOldFile();
    void foreignFileIsLeftAlone();
    void carriesTheBirthplace_data();
    void carriesTheBirthplace();
};

void TestUpgrade::stampIsReadInEitherHeader()
{
    // 70000 does not fit into 16 bits, so a stamp read from too few bytes would come out wrong.
    FixtureFile file(BasicTables(), u"vafrel"_s, 70000);
    QCOMPARE(ReadHeaderState(file.path()), HeaderState::Disguised);
    QCOMPARE(DataFileStamp(file.path()), std::optional<int>(70000));
    {
        auto store = file.open(); // header restored while open
        QCOMPARE(ReadHeaderState(file.path()), HeaderState::Working);
        QCOMPARE(DataFileStamp(file.path()), std::optional<int>(70000));
    }
    QFile foreign(file.dir() + u"/other.dll"_s);
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    // 200 bytes are more than SQLite's 100-byte header, so it is the content and not the length
    // that leaves this file without a stamp.
    foreign.write(QByteArray(200, 'x'));
    foreign.close();
    QCOMPARE(DataFileStamp(foreign.fileName()), std::nullopt);
    // A missing file has no stamp at all, which differs from the 0 of a data file that was never
    // stamped.
    QCOMPARE(DataFileStamp(file.dir() + u"/missing.dll"_s), std::nullopt);
}

void TestUpgrade::carriesSettingsAndFavourites_data()
{
    QTest::addColumn<int>("userStamp");
    QTest::addColumn<int>("shippedStamp");
    QTest::addColumn<bool>("upgraded");
    QTest::addRow("user's file older") << 1 << 2 << true;
    // 0 is the stamp of a file without one and counts as older than 1.
    QTest::addRow("user's file without stamp") << 0 << 1 << true;
    // Only a strictly newer installed file starts the upgrade: 2 against 2 and 3 against 2 both
    // leave the user's file as it is.
    QTest::addRow("same content") << 2 << 2 << false;
    QTest::addRow("user's file newer") << 3 << 2 << false;
}

void TestUpgrade::carriesSettingsAndFavourites()
{
    QFETCH(int, userStamp);
    QFETCH(int, shippedStamp);
    QFETCH(bool, upgraded);
    FixtureFile user(BasicTables(), u"vafrel"_s, userStamp);
    const FixtureFile shipped(NewContent(), u"vafrel"_s, shippedStamp);
    UseFile(user.path());
    // Taken after UseFile, so it includes the user's changes. Depending on the row, either the
    // file itself or its .bak has to equal it.
    const QByteArray before = readAll(user.path());

    const DataUpgrade result = UpgradeDataFile(user.path(), shipped.path());
    QCOMPARE(result.outcome, upgraded ? DataUpgrade::Outcome::Upgraded : DataUpgrade::Outcome::NotNeeded);
    QVERIFY(result.message.isEmpty());
    for (const QString &suffix : kTemporaries)
        QVERIFY2(!QFile::exists(user.path() + suffix), qPrintable(suffix));
    // The backup exists exactly when the upgrade took place; a start with nothing to do must not
    // leave one.
    QCOMPARE(QFile::exists(user.path() + u".bak"_s), upgraded);
    if (!upgraded) {
        QCOMPARE(readAll(user.path()), before);
        return;
    }
    QCOMPARE(ReadHeaderState(user.path()), HeaderState::Disguised);
    // The rebuilt file takes over the installed file's stamp, and that is what lets the repeated
    // call at the end find the two equal.
    QCOMPARE(DataFileStamp(user.path()), std::optional<int>(shippedStamp));
    QCOMPARE(readAll(user.path() + u".bak"_s), before);
    {
        // The braces end the store's life before UpgradeDataFile runs on the same file again.
        auto store = user.open();
        QVERIFY(HasNewContent(*store));
        QCOMPARE(Settings(*store), kUserSettings);
        QCOMPARE(Favourites(*store), kUserFavourites);
    }
    // Once done, the next start has nothing to do.
    QCOMPARE(UpgradeDataFile(user.path(), shipped.path()).outcome, DataUpgrade::Outcome::NotNeeded);
}

void TestUpgrade::failureKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("fault");
    // Fills the %1 of the sentence that the test expects.
    QTest::addColumn<QString>("reason");
    QTest::addRow("user's file damaged") << u"user"_s << u"原有的数据文件无法读取"_s;
    QTest::addRow("installed file damaged") << u"shipped"_s << u"新安装的数据文件无法读取"_s;
    // A folder where the backup goes: the rename cannot replace it.
    QTest::addRow("backup cannot be written") << u"backup"_s << u"数据文件夹无法写入"_s;
}

void TestUpgrade::failureKeepsTheOldFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    FixtureFile user(BasicTables(), u"vafrel"_s, 1);
    const FixtureFile shipped(NewContent(), u"vafrel"_s, 2);
    UseFile(user.path());
    if (fault == u"user")
        Garble(user.path());
    else if (fault == u"shipped")
        Garble(shipped.path());
    else
        QVERIFY(QDir().mkpath(user.path() + u".bak/kept"_s));
    // Taken after the damage is done, so for a garbled user file "unchanged" means still garbled:
    // the upgrade must not try to mend it.
    const QByteArray before = readAll(user.path());

    const DataUpgrade result = UpgradeDataFile(user.path(), shipped.path());
    QCOMPARE(result.outcome, DataUpgrade::Outcome::Failed);
    QCOMPARE(result.message,
             u"数据文件未能升级到新版（%1），程序将继续使用原有的数据，您的设置和自选名字都已保留。"_s.arg(reason));
    QCOMPARE(readAll(user.path()), before);
    for (const QString &suffix : kTemporaries)
        QVERIFY2(!QFile::exists(user.path() + suffix), qPrintable(suffix));
    // A garbled user file cannot be opened for a look inside; there the byte comparison above has
    // to do.
    if (fault != u"user") {
        auto store = user.open();
        QCOMPARE(Favourites(*store), kUserFavourites);
        QVERIFY(!HasNewContent(*store));
    }
}

// Another program's SQLite file at the data file's path, whose header reads as
// a data file in working form with an older stamp: not upgraded, not written.
void TestUpgrade::foreignFileIsLeftAlone()
{
    // The folder starts empty, so the listing at the end can show that nothing was added to it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data.dll"_s);
    WriteForeignSqliteFile(path, 1);
    const FixtureFile shipped(NewContent(), u"vafrel"_s, 2);
    QCOMPARE(DataFileStamp(path), std::optional<int>(1));
    const QByteArray before = readAll(path);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^data upgrade skipped:.*not a data file"_s));
    // The skip is logged as a warning, but the outcome is NotNeeded and not Failed.
    QCOMPARE(UpgradeDataFile(path, shipped.path()).outcome, DataUpgrade::Outcome::NotNeeded);
    QCOMPARE(readAll(path), before);
    // Hidden files are listed too, so a temporary or backup file under any name would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"data.dll"_s});
}

void TestUpgrade::carriesTheBirthplace_data()
{
    QTest::addColumn<bool>("olderSchema"); // the user's 初始信息 has no birthplace columns
    QTest::addColumn<StoredBirthplace>("stored");
    QTest::addColumn<StoredBirthplace>("after");
    const StoredBirthplace urumqi{u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"天山区"_s, true};
    // A place with the flag off shows that the flag is carried for itself; one worked out from the
    // presence of a place would come back true.
    const StoredBirthplace beijingTime{u"黑龙江省"_s, u"哈尔滨市"_s, u"道里区"_s, false};
    QTest::addRow("a birthplace on true solar time") << false << urumqi << urumqi;
    QTest::addRow("a birthplace kept on Beijing time") << false << beijingTime << beijingTime;
    QTest::addRow("no birthplace") << false << StoredBirthplace{} << StoredBirthplace{};
    // A table without the columns has to read as an empty birthplace, and the upgrade must not
    // turn that into anything else.
    QTest::addRow("a file from before birthplaces") << true << StoredBirthplace{} << StoredBirthplace{};
}

void TestUpgrade::carriesTheBirthplace()
{
    QFETCH(bool, olderSchema);
    QFETCH(StoredBirthplace, stored);
    QFETCH(StoredBirthplace, after);
    FixtureFile user(BasicTables(), u"vafrel"_s, 1);
    const FixtureFile shipped(NewContent(), u"vafrel"_s, 2);
    UseFile(user.path());
    {
        auto store = user.open();
        if (olderSchema) {
            // The record as files made before birthplaces hold it.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"older"_s);
            // The store is still open at this point and keeps the working header in the file,
            // which is what lets a plain SQLite connection read it.
            db.setDatabaseName(user.path());
            QVERIFY(db.open());
            QSqlQuery q(db);
            // SQLite drops one column per ALTER TABLE, so this takes four statements.
            for (const QString &column : {u"出生省"_s, u"出生市"_s, u"出生县"_s, u"真太阳时"_s})
                QVERIFY2(q.exec(u"ALTER TABLE 初始信息 DROP COLUMN "_s + column), qPrintable(q.lastError().text()));
            q.finish();
            db.close();
        } else {
            StoreBirthplace(*store, stored);
        }
        QCOMPARE(ReadStoredBirthplace(*store), stored);
    }
    // Runs for each row of the table; where no connection of this name was added, the call has
    // nothing to remove. It stands outside the block so that db and q are gone by then.
    QSqlDatabase::removeDatabase(u"older"_s);

    QCOMPARE(UpgradeDataFile(user.path(), shipped.path()).outcome, DataUpgrade::Outcome::Upgraded);
    auto store = user.open();
    QVERIFY(HasNewContent(*store));
    QCOMPARE(Settings(*store), kUserSettings);
    QCOMPARE(ReadStoredBirthplace(*store), after);
    // The record can take a birthplace again after the upgrade.
    StoreBirthplace(*store, {u"上海市"_s, u"上海市"_s, u"黄浦区"_s, true});
    // This matters most for the older file: its four columns were dropped, so the value can only
    // come back if the table now has them again.
    QCOMPARE(ReadStoredBirthplace(*store).county, u"黄浦区"_s);
}

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
