/*
 * Runs the data store on small files built by the fixture and compares raw bytes before and after,
 * to see what opening, writing, refusing and closing leave on disk. A file at rest carries a
 * disguised header; an open store has SQLite's own bytes back in place, and CloseDataStore
 * disguises them again. Slots ending in _data fill a table whose rows Qt Test feeds one by one to
 * the slot of the same name without the suffix. The last tests need no file: they hold the PBKDF2
 * code against published digests and a plain reference built on Qt's HMAC.
 */
#include "fixture.h"

#include "core/store/dataerror.h"
#include "core/store/datafile.h"
#include "core/store/password.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// A file that cannot be opened gives an empty array, which isDisguised then rejects for its size.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The file with its 18 header bytes put back to SQLite's own values.
QByteArray withWorkingHeader(QByteArray bytes)
{
    // Sixteen bytes go in for sixteen, so nothing shifts and offsets 67 and 68 still name the same
    // header bytes. The array must hold at least 69 bytes. It is passed by value, so the caller's
    // snapshot stays as it was.
    bytes.replace(0, 16, WorkingHeader().first16);
    bytes[67] = WorkingHeader().at67;
    bytes[68] = WorkingHeader().at68;
    return bytes;
}

// Changes to a file's bytes, mode or times all move its status-change time.
struct timespec changeTime(const QString &path)
{
    // The braces zero the struct, so a failed stat does not lead to reading uninitialised memory.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Unlike the modification time, this one cannot be set back with a utime call, so a write that
    // restored the other times would still show.
    return st.st_ctim;
}

bool isDisguised(const QByteArray &bytes)
{
    // The size test comes first because index 68 needs 69 bytes. All three fields have to match,
    // so a header that is only partly disguised gives false.
    return bytes.size() > 68 && bytes.left(16) == DisguiseHeader().first16 && bytes[67] == DisguiseHeader().at67 &&
           bytes[68] == DisguiseHeader().at68;
}

} // namespace

// The slots share no members, and those that need a data file build their own, so each can run
// alone. Named SQLite connections are process-wide, though, so a slot that adds one has to remove
// it again.
class TestDataStore : public QObject {
    Q_OBJECT
private slots:
    void readOnlyRunLeavesFileUnchanged();
    void writesChangeOnlyWhatSqliteWrites();
    void secondCopyTouchesNothing();
    void refusesToOpen_data();
    void refusesToOpen();
    void refusedWorkingFileIsNotWritten_data();
    void refusedWorkingFileIsNotWritten();
    void recoversAfterCrash_data();
    void recoversAfterCrash();
    void viewsFindFirstRowAndReportMisses();
    void queriesBindValues();
    void writesAreLimitedToUserTables();
    void unconnectedStoreFailsEveryOperation();
    void busyFileGivesOneChineseSentence_data();
    void busyFileGivesOneChineseSentence();
    void pbkdf2KnownAnswer();
    void pbkdf2MatchesPlainHmac_data();
    void pbkdf2MatchesPlainHmac();
};

void TestDataStore::readOnlyRunLeavesFileUnchanged()
{
    FixtureFile fx(BasicTables());
    const QByteArray before = readAll(fx.path());
    // Pins down the starting point: the comparison at the end says nothing about the disguise
    // unless the file had it to begin with.
    QVERIFY(isDisguised(before));
    {
        auto store = fx.open();
        // The state is read from the path, not asked of the store, so it shows that the header is
        // changed in the file itself while the store is open.
        QCOMPARE(ReadHeaderState(fx.path()), HeaderState::Working);
        QCOMPARE(store->FindRow(View::N81, u"25"_s)->value(u"num"_s), u"25"_s);
        store->CloseDataStore();
    }
    // Equality to the last byte means that closing wrote back the same disguise and that reading
    // made SQLite change nothing.
    QCOMPARE(readAll(fx.path()), before);
}

void TestDataStore::writesChangeOnlyWhatSqliteWrites()
{
    FixtureFile fx(BasicTables());
    auto store = fx.open();
    const qint64 id = store->InsertRow(
        u"自选列表"_s,
        {{u"名字"_s, u"李明"_s}, {u"danxing"_s, u"true"_s}, {u"danming"_s, u"true"_s}, {u"xingbie"_s, u"nan"_s}});
    QVERIFY(id > 0);
    // The store has to close before the file is read, since closing is what puts the disguise
    // back.
    store->CloseDataStore();
    const QByteArray after = readAll(fx.path());
    QVERIFY(isDisguised(after));

    // With the working header back, the bytes are a sound database that holds the row.
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"copy.db"_s);
    QFile out(copy);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The check works on a copy, so the fixture's own file stays as the store left it.
    out.write(withWorkingHeader(after));
    // QFile buffers its writes; without this close SQLite could open a file that is still
    // incomplete.
    out.close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"check"_s);
        db.setDatabaseName(copy);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // integrity_check answers a sound database with the single row "ok" and a damaged one with
        // descriptions of the damage, so the first row settles it.
        QVERIFY(q.exec(u"PRAGMA integrity_check"_s) && q.next());
        QCOMPARE(q.value(0).toString(), u"ok"_s);
        // The fixture puts no rows into 自选列表, so the first row found can only be the one inserted
        // above.
        QVERIFY(q.exec(u"SELECT 名字 FROM 自选列表"_s) && q.next());
        QCOMPARE(q.value(0).toString(), u"李明"_s);
        db.close();
    }
    // This stands outside the braces because db and q must be destroyed first; Qt warns when a
    // connection is removed while a handle still uses it.
    QSqlDatabase::removeDatabase(u"check"_s);
    // In SQLite's default journal mode a file of this name stands beside the database while a
    // write is pending. One left here would mean a transaction that did not finish.
    QVERIFY(!QFile::exists(fx.path() + u"-journal"_s));
}

void TestDataStore::secondCopyTouchesNothing()
{
    FixtureFile fx(BasicTables());
    auto first = fx.open();
    // Taken while the first store is open, so it holds the working header. The second store must
    // leave that in place and not disguise a file that is in use.
    const QByteArray running = readAll(fx.path());

    DataStore second(StoreConfig{fx.path(), u"vafrel"_s});
    QVERIFY(!second.OpenDataStore());
    // The reason is checked along with the refusal: the text must contain the word for "another",
    // so a refusal on some other ground does not pass.
    QVERIFY(second.lastError().contains(u"另一个"_s));
    second.CloseDataStore(); // at exit: it holds no lock, so it writes nothing
    QCOMPARE(readAll(fx.path()), running);

    // The first store still reads all its rows after the second has come and gone, and its own
    // close then brings the disguise back.
    QCOMPARE(first->RowCount(View::N81), 81);
    first->CloseDataStore();
    QVERIFY(isDisguised(readAll(fx.path())));
}

void TestDataStore::refusesToOpen_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("replacement"); // the whole file, or empty to keep the fixture
    // The file stays the valid fixture here, so the password alone has to cause the refusal.
    QTest::addRow("wrong password") << u"secret"_s << QByteArray();
    QTest::addRow("a file that is not a data file") << u"vafrel"_s << QByteArray(4096, 'x');
    QTest::addRow("a file shorter than a header") << u"vafrel"_s << QByteArray("MZ", 2);
    // A kill can leave a mixture of the two forms, so bytes 0..15 in working form beside a
    // disguised byte 67 are acceptable by themselves. Byte 68 stays 'x', which belongs to neither
    // form, and that one byte must be enough to reject the file.
    QByteArray halfOurs(4096, 'x');
    halfOurs.replace(0, 16, WorkingHeader().first16);
    halfOurs[67] = DisguiseHeader().at67;
    QTest::addRow("our header fields but one foreign byte") << u"vafrel"_s << halfOurs;
}

void TestDataStore::refusesToOpen()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, replacement);
    FixtureFile fx(BasicTables());
    if (!replacement.isEmpty()) {
        // Declared inside the braces so that leaving them flushes and closes the file before the
        // snapshot below is read.
        QFile f(fx.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(replacement);
    }
    const QByteArray before = readAll(fx.path());
    DataStore store(StoreConfig{fx.path(), password});
    QVERIFY(!store.OpenDataStore());
    QVERIFY(!store.isConnected());
    QCOMPARE(readAll(fx.path()), before);
    // A refused store throws instead of returning no rows, which a caller could mistake for a
    // search without a match.
    QVERIFY_THROWS_EXCEPTION(DataError, store.RunQuery(u"SELECT 1"_s));
}

void TestDataStore::refusedWorkingFileIsNotWritten_data()
{
    // Picks the setup in the test body: "foreign" puts another program's database at the path,
    // "locked" writes the fixture back with the working header.
    QTest::addColumn<QString>("file");
    // Part of the expected lastError, enough to tell a read or write error from a file in use.
    QTest::addColumn<QString>("error");
    QTest::addRow("another program's SQLite file with the working bytes") << u"foreign"_s << u"读写出错"_s;
    // As a kill leaves it, while another process holds SQLite's write lock.
    QTest::addRow("data file in working form under BEGIN EXCLUSIVE") << u"locked"_s << u"占用"_s;
}

// A start that restored nothing and is then refused leaves the file exactly as
// found: not a byte, not a time.
void TestDataStore::refusedWorkingFileIsNotWritten()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    FixtureFile fx(BasicTables());
    if (file == u"foreign") {
        // SQLite opens an existing file instead of starting afresh, so the fixture has to go
        // before the foreign database is made at the same path.
        QVERIFY(QFile::remove(fx.path()));
        WriteForeignSqliteFile(fx.path());
    } else {
        const QByteArray working = withWorkingHeader(readAll(fx.path()));
        QFile f(fx.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(working);
    }
    // In both setups the header looks like that of a data file left by a killed copy, so the
    // refusal has to come from something other than these bytes.
    QCOMPARE(ReadHeaderState(fx.path()), HeaderState::Working);
    {
        // Opened in both cases but locking only in one: SQLite takes no lock on opening, so in the
        // foreign case this idle connection does not stand in the store's way.
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
        other.setDatabaseName(fx.path());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        if (file == u"locked")
            QVERIFY(lock.exec(u"BEGIN EXCLUSIVE"_s));
        // Both snapshots follow the lock, so whatever taking it may do to the file is not charged
        // to the store.
        const QByteArray before = readAll(fx.path());
        const struct timespec changed = changeTime(fx.path());

        DataStore store(StoreConfig{fx.path(), u"vafrel"_s});
        // Must come before the call that logs. It also demands the message: Qt Test fails the test
        // if no warning matching the pattern arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^data file:"_s));
        QVERIFY(!store.OpenDataStore());
        QVERIFY2(store.lastError().contains(error), qPrintable(store.lastError()));
        // Closing is part of the check: a store that was refused must not put a disguise on a file
        // it never restored.
        store.CloseDataStore();
        QCOMPARE(readAll(fx.path()), before);
        const struct timespec after = changeTime(fx.path());
        // Nanoseconds are compared too, because a write soon after the snapshot could fall within
        // the same second. Reading moves only the access time, so the readAll calls do not disturb
        // this.
        QVERIFY(after.tv_sec == changed.tv_sec && after.tv_nsec == changed.tv_nsec);
        if (file == u"locked")
            QVERIFY(lock.exec(u"ROLLBACK"_s));
        lock.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other"_s);
}

void TestDataStore::recoversAfterCrash_data()
{
    // Which of the three header fields (bytes 0..15, 67, 68) a killed copy
    // left in the working form; the others are still disguised.
    QTest::addColumn<bool>("first16");
    QTest::addColumn<bool>("at67");
    QTest::addColumn<bool>("at68");
    // Masks 1 to 7 give each mixture with at least one working field; 0 would be the untouched
    // disguised file. Mask 5, for example, is 1 + 4: bytes 0..15 and byte 68 are in working form
    // and byte 67 is still disguised.
    for (int mask = 1; mask < 8; ++mask)
        QTest::addRow("working fields %s%s%s", mask & 1 ? "0-15 " : "", mask & 2 ? "67 " : "", mask & 4 ? "68" : "")
            << bool(mask & 1) << bool(mask & 2) << bool(mask & 4);
}

void TestDataStore::recoversAfterCrash()
{
    QFETCH(bool, first16);
    QFETCH(bool, at67);
    QFETCH(bool, at68);
    FixtureFile fx(BasicTables());
    const QByteArray disguised = readAll(fx.path());
    // Starts from the disguised bytes and lays over them only the fields the row names, so mask 7
    // ends up equal to working.
    QByteArray left = disguised;
    const QByteArray working = withWorkingHeader(disguised);
    if (first16)
        left.replace(0, 16, working.left(16));
    if (at67)
        left[67] = working[67];
    if (at68)
        left[68] = working[68];
    {
        QFile f(fx.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(left);
    }
    auto store = fx.open();
    // Reading through a view shows that SQLite accepts the recovered file, which the header state
    // alone would not. The fixture has exactly one settings row.
    QCOMPARE(store->RowCount(View::Settings), 1);
    store->CloseDataStore();
    // Whatever mixture the start found, closing must bring back all three disguised fields and
    // leave the rest alone.
    QCOMPARE(readAll(fx.path()), disguised);
}

void TestDataStore::viewsFindFirstRowAndReportMisses()
{
    TableRows t = BasicTables();
    t[u"五行"_s].append({u"李"_s, u"99"_s, u"金"_s}); // a later duplicate never wins
    FixtureFile fx(t);
    auto store = fx.open();
    // The fixture's own 李 was written first with 7, the appended one has 99, so the value tells
    // which row was found.
    QCOMPARE(store->FindRow(View::Wuxing, u"李"_s)->value(u"bihua"_s), u"7"_s);
    // Counted before and after a search for a missing number, to show that a miss leaves the
    // view's rows as they were.
    const int rows = store->RowCount(View::N81);
    QVERIFY(!store->FindRow(View::N81, u"82"_s).has_value());
    QCOMPARE(store->RowCount(View::N81), rows);
    // Positions count from 1, so 1 is the first row and 0 is already out of range and throws.
    QCOMPARE(store->RowAt(View::N81, 1).value(u"num"_s), u"1"_s);
    QVERIFY_THROWS_EXCEPTION(DataError, store->RowAt(View::N81, 0));
    // The character view carries the element and Kangxi count of 五行.
    const auto zhang = store->FindRow(View::Characters, u"张"_s);
    // 张 is a useful case because its counts differ: 7 strokes in 字典 and 11 in 五行. A view that
    // confused the two bihua columns would fail here.
    QCOMPARE(zhang->value(u"bihua"_s), u"7"_s);
    QCOMPARE(zhang->value(u"kangxi"_s), u"11"_s);
    QCOMPARE(zhang->value(u"wuxing"_s), u"火"_s);
    // The common lists take the character from 五行.
    QCOMPARE(store->RowAt(View::BoysCommon, 1).value(u"zi"_s), u"明"_s);
}

void TestDataStore::queriesBindValues()
{
    FixtureFile fx(BasicTables());
    auto store = fx.open();
    // Pasted into the SQL text, this would close the quote and make the condition true for each
    // row. Bound as a value it is only a string that no zi equals, so the result is empty.
    const QString hostile = u"x' OR '1'='1"_s;
    QVERIFY(store->RunQuery(u"SELECT zi FROM 字典 WHERE zi = ?"_s, {hostile}).isEmpty());
    const Rows rows = store->RunQuery(u"SELECT zi, bihua FROM 五行 WHERE zi = ?"_s, {u"华"_s});
    QCOMPARE(rows.size(), 1);
    // Column 1 is bihua, in the order of the SELECT list. 五行 holds 14 for 华, where 字典 holds 6.
    QCOMPARE(rows[0].at(1), u"14"_s);
    // 无 is not among the fixture's characters, so there is no first row, and FirstValue gives an
    // empty string instead of throwing.
    QCOMPARE(FirstValue(store->RunQuery(u"SELECT zi FROM 字典 WHERE zi = ?"_s, {u"无"_s}), u"zi"_s), QString());
    QVERIFY_THROWS_EXCEPTION(DataError, store->RunQuery(u"SELECT nothing FROM nowhere"_s));
}

void TestDataStore::writesAreLimitedToUserTables()
{
    FixtureFile fx(BasicTables());
    auto store = fx.open();
    // The settings view is searched by surname, which is why 李 finds its only row.
    QCOMPARE(store->FindRow(View::Settings, u"李"_s)->value(u"年"_s), u"2013"_s);
    store->UpdateRow(u"初始信息"_s, {{u"姓氏"_s, u"欧阳"_s}, {u"年"_s, u"2020"_s}});
    QCOMPARE(store->RowAt(View::Settings, 1).value(u"姓氏"_s), u"欧阳"_s);
    // 性别 was not in the map and keeps the fixture's value: an update writes only the columns it is
    // given.
    QCOMPARE(store->RowAt(View::Settings, 1).value(u"性别"_s), u"nan"_s);

    const qint64 a = store->InsertRow(u"自选列表"_s, {{u"名字"_s, u"李明"_s}});
    const qint64 b = store->InsertRow(u"自选列表"_s, {{u"名字"_s, u"李华"_s}});
    QVERIFY(b > a);
    store->DeleteRow(u"自选列表"_s, a);
    // Of the two names the later one must remain, which shows that the delete went by the returned
    // ID.
    const Rows left = store->RunQuery(u"SELECT ID, 名字 FROM 自选列表 ORDER BY ID"_s);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].value(u"名字"_s), u"李华"_s);

    // The limit covers tables and columns alike: N81 and 字典 hold shipped content, and bogus is not
    // a column even of a table that may be written.
    QVERIFY_THROWS_EXCEPTION(DataError, store->InsertRow(u"N81"_s, {{u"num"_s, u"82"_s}}));
    QVERIFY_THROWS_EXCEPTION(DataError, store->UpdateRow(u"初始信息"_s, {{u"bogus"_s, u"1"_s}}));
    QVERIFY_THROWS_EXCEPTION(DataError, store->DeleteRow(u"字典"_s, 1));
}

void TestDataStore::unconnectedStoreFailsEveryOperation()
{
    DataStore store(StoreConfig{u"/nonexistent/data.dll"_s, u"vafrel"_s});
    QVERIFY(!store.OpenDataStore());
    // SQLite by default creates a database that does not exist, so the test also looks that the
    // failed open left no file behind.
    QVERIFY(!QFile::exists(u"/nonexistent/data.dll"_s));
    QVERIFY_THROWS_EXCEPTION(DataError, store.FindRow(View::N81, u"1"_s));
    QVERIFY_THROWS_EXCEPTION(DataError, store.RowCount(View::BoysCommon));
    QVERIFY_THROWS_EXCEPTION(DataError, store.InsertRow(u"自选列表"_s, {}));
    // Closing a store that never opened has to return quietly; an exception here would fail the
    // test.
    store.CloseDataStore();
}

void TestDataStore::busyFileGivesOneChineseSentence_data()
{
    QTest::addColumn<QString>("operation");
    // Compared as a whole. The opening clause and the closing advice are the same in all three
    // rows, and the middle says what was not done.
    QTest::addColumn<QString>("message");
    QTest::addRow("settings save") << u"update"_s << u"数据文件正被其他程序占用，设置未保存，请稍后再试。"_s;
    QTest::addRow("favourite added") << u"insert"_s << u"数据文件正被其他程序占用，名字未加入自选列表，请稍后再试。"_s;
    QTest::addRow("favourite deleted") << u"delete"_s << u"数据文件正被其他程序占用，名字未删除，请稍后再试。"_s;
}

void TestDataStore::busyFileGivesOneChineseSentence()
{
    QFETCH(QString, operation);
    QFETCH(QString, message);
    FixtureFile fx(BasicTables());
    auto store = fx.open();
    // Added before the lock is taken, so the delete case has an existing ID to aim at.
    const qint64 id = store->InsertRow(u"自选列表"_s, {{u"名字"_s, u"李明"_s}});
    {
        // Another program holds the file with a write lock.
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
        other.setDatabaseName(fx.path());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // Takes the lock at once, not at a first write, so the store's call is certain to meet it.
        QVERIFY(lock.exec(u"BEGIN EXCLUSIVE"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^data file:"_s));
        try {
            if (operation == u"update")
                store->UpdateRow(u"初始信息"_s, {{u"年"_s, u"2020"_s}});
            else if (operation == u"insert")
                store->InsertRow(u"自选列表"_s, {{u"名字"_s, u"李华"_s}});
            else
                store->DeleteRow(u"自选列表"_s, id);
            // Reached only if nothing was thrown, so a write that quietly succeeds or does nothing
            // counts as a failure.
            QFAIL("the write went through a locked file");
        } catch (const DataError &e) {
            QCOMPARE(e.message(), message);
        }
        // The store is declared outside this block and outlives it, so the lock is given up before
        // the store is destroyed.
        QVERIFY(lock.exec(u"ROLLBACK"_s));
        lock.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other"_s);
}

void TestDataStore::pbkdf2KnownAnswer()
{
    // RFC 7914, section 11: PBKDF2-HMAC-SHA256 ("passwd", "salt", 1, 64).
    QCOMPARE(Pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
             QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                        "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
    // A single iteration never enters the loop that chains and XORs further rounds; 80000 of them
    // would show a slip there.
    QCOMPARE(Pbkdf2Sha256("Password", "NaCl", 80000, 64).toHex(),
             QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                        "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
}

namespace {

// PBKDF2 as RFC 8018 writes it, over Qt's own HMAC: slow, plain, a reference.
QByteArray plainPbkdf2(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength)
{
    QByteArray out;
    // Blocks are numbered from 1 and each adds 32 bytes until there are enough. A keyLength of 70
    // takes blocks 1 to 3, 96 bytes in all, and the final cut drops the last 26.
    for (quint32 block = 1; out.size() < keyLength; ++block) {
        // The block number goes after the salt as four bytes, highest first, so block 1 is 00 00
        // 00 01.
        const char be[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        // Qt's hash takes the message first and the key second: the password is the key of each
        // round.
        QByteArray u = QMessageAuthenticationCode::hash(salt + QByteArray(be, 4), password, QCryptographicHash::Sha256);
        QByteArray t = u;
        // Starts at 1 because u already holds the first round, so 3 iterations mean two more
        // passes. Each round hashes the previous u, while t gathers the XOR of them all.
        for (int i = 1; i < iterations; ++i) {
            u = QMessageAuthenticationCode::hash(u, password, QCryptographicHash::Sha256);
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        out += t;
    }
    return out.left(keyLength);
}

} // namespace

void TestDataStore::pbkdf2MatchesPlainHmac_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<int>("keyLength");
    // Keys up to a block are padded, longer ones hashed first; output past
    // 32 bytes takes a second block.
    QTest::addRow("empty password") << QByteArray() << QByteArray("salt") << 3 << 32;
    // 63, 64 and 65 bytes lie around SHA-256's 64-byte block: the first gets one byte of padding,
    // the second fits exactly, and the third is hashed to 32 bytes and then padded.
    QTest::addRow("password of 63 bytes") << QByteArray(63, 'p') << QByteArray("salt") << 5 << 32;
    QTest::addRow("password of a whole block") << QByteArray(64, 'p') << QByteArray("salt") << 5 << 32;
    QTest::addRow("password longer than a block") << QByteArray(65, 'p') << QByteArray("salt") << 5 << 32;
    // Bytes above 0x7F would bring out a sign error where char is signed, and a 100-byte salt
    // spreads the first message over more than one block.
    QTest::addRow("password of 200 bytes, long salt") << QByteArray(200, '\xa5') << QByteArray(100, 's') << 2 << 32;
    // 20 bytes are less than one digest, so the output has to be its first 20 bytes.
    QTest::addRow("short output") << QByteArray("vafrel") << QByteArray(16, '\0') << 7 << 20;
    QTest::addRow("output of three blocks") << QByteArray("vafrel") << QByteArray("NaCl") << 4 << 70;
}

void TestDataStore::pbkdf2MatchesPlainHmac()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(int, keyLength);
    const QByteArray expected = plainPbkdf2(password, salt, iterations, keyLength).toHex();
    // The processor's SHA instructions where it has them, and the portable code.
    QCOMPARE(Pbkdf2Sha256(password, salt, iterations, keyLength).toHex(), expected);
    // Named outright, since on a processor with SHA instructions the call above would not reach
    // the portable code.
    QCOMPARE(Pbkdf2Sha256(password, salt, iterations, keyLength, Sha256Code::Portable).toHex(), expected);
}

// Starts a QCoreApplication, so no display is needed. The .moc include that follows is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDataStore)
#include "tst_datastore.moc"
