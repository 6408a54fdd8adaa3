#include "tablefile.h"

#include "core/store/schema.h"
#include "core/store/upgrade.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

class TestTableFile : public QObject {
    Q_OBJECT
private slots:
    void readsRowsInSchemaOrder();
    void refusesBadInput_data();
    void refusesBadInput();
    void makedataWritesNothingOnError();
    void readsContentVersion_data();
    void readsContentVersion();
};

void TestTableFile::readsRowsInSchemaOrder()
{
    const QString text =
        u"# comment\nnayin\tjiazi\n海中金\t甲子\n\n# another\n海中金\t乙丑\nwith\\ttab\\\\\t丙寅\r\n"_s;
    const LoadedTable t = ParseTableText(text, u"纳音.tsv"_s, *FindTableSpec(u"纳音"_s));
    QCOMPARE(t.rows.size(), 3);
    QCOMPARE(t.rows[0], (QStringList{u"甲子"_s, u"海中金"_s}));
    QCOMPARE(t.rows[2], (QStringList{u"丙寅"_s, u"with\ttab\\"_s}));
    QCOMPARE(t.lines, (QList<int>{3, 6, 7}));
    QCOMPARE(UnescapeField(EscapeField(u"a\nb\\c\td\r"_s), u"x"_s), u"a\nb\\c\td\r"_s);
}

void TestTableFile::refusesBadInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("where"); // file:line the message names
    QTest::addColumn<QString>("what");
    QTest::addRow("unknown column") << u"jiazi\tnayin\tbogus\n"_s << u"纳音.tsv:1"_s << u"bogus"_s;
    QTest::addRow("missing column") << u"jiazi\n甲子\n"_s << u"纳音.tsv:1"_s << u"nayin"_s;
    QTest::addRow("column twice") << u"jiazi\tjiazi\n"_s << u"纳音.tsv:1"_s << u"jiazi"_s;
    QTest::addRow("row too short") << u"jiazi\tnayin\n甲子\t海中金\n乙丑\n"_s << u"纳音.tsv:3"_s << u"1 个字段"_s;
    QTest::addRow("row too wide") << u"jiazi\tnayin\n甲子\t海中金\tx\n"_s << u"纳音.tsv:2"_s << u"3 个字段"_s;
    QTest::addRow("duplicate key") << u"jiazi\tnayin\n甲子\t海中金\n乙丑\t海中金\n甲子\t炉中火\n"_s << u"纳音.tsv:4"_s
                                   << u"纳音.tsv:2"_s;
    QTest::addRow("bad escape") << u"jiazi\tnayin\n甲子\t海\\x\n"_s << u"纳音.tsv:2"_s << u"\\x"_s;
    QTest::addRow("no header") << u"# only a comment\n"_s << u"纳音.tsv"_s << u"字段行"_s;
}

void TestTableFile::refusesBadInput()
{
    QFETCH(QString, text);
    QFETCH(QString, where);
    QFETCH(QString, what);
    try {
        ParseTableText(text, u"纳音.tsv"_s, *FindTableSpec(u"纳音"_s));
        QFAIL("no error");
    } catch (const InputError &e) {
        QVERIFY2(e.message().startsWith(where) && e.message().contains(what), qPrintable(e.message()));
    }
}

void TestTableFile::makedataWritesNothingOnError()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"data/tables"_s));
    const auto write = [&](const QString &name, const QString &text) {
        QFile f(dir.filePath(u"data/tables/"_s + name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    };
    write(
        u"初始信息.tsv"_s,
        u"姓氏\t性别\t年\t月\t日\t时\t分\t出生省\t出生市\t出生县\t真太阳时\n李\tnan\t2013\t1\t8\t8\t8\t\t\t\tfalse\n"_s);
    write(u"纳音.tsv"_s, u"jiazi\tnayin\n甲子\t海中金\n甲子\t海中金\n"_s);
    const QString out = dir.filePath(u"data.dll"_s);
    QProcess p;
    p.start(QStringLiteral(MAKEDATA_BINARY),
            {u"--data"_s, dir.filePath(u"data"_s), u"--out"_s, out, u"--tables-only"_s});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(u"纳音.tsv:3"_s));
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(out + u".building"_s));

    write(u"纳音.tsv"_s, u"jiazi\tnayin\n甲子\t海中金\n"_s);
    p.start(QStringLiteral(MAKEDATA_BINARY),
            {u"--data"_s, dir.filePath(u"data"_s), u"--out"_s, out, u"--tables-only"_s});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(QFile::exists(out));
}

void TestTableFile::readsContentVersion_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("version"); // 0: refused
    QTest::addRow("number after comments") << QByteArray("# raise with new content\n\n12\n") << 12;
    QTest::addRow("spaces and no line end") << QByteArray("  3 ") << 3;
    QTest::addRow("empty") << QByteArray("# nothing\n") << 0;
    QTest::addRow("zero") << QByteArray("0\n") << 0;
    QTest::addRow("negative") << QByteArray("-2\n") << 0;
    QTest::addRow("not a number") << QByteArray("v2\n") << 0;
    QTest::addRow("two numbers") << QByteArray("2\n3\n") << 0;
    QTest::addRow("too large") << QByteArray("4294967296\n") << 0;
}

void TestTableFile::readsContentVersion()
{
    QFETCH(QByteArray, text);
    QFETCH(int, version);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"data/tables"_s));
    const QString file = dir.filePath(u"data/content-version"_s);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    if (version == 0) {
        QVERIFY_THROWS_EXCEPTION(InputError, ReadContentVersion(file));
        return;
    }
    QCOMPARE(ReadContentVersion(file), version);
    // makedata stores it in the file it writes.
    QFile settings(dir.filePath(u"data/tables/初始信息.tsv"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(
        u"姓氏\t性别\t年\t月\t日\t时\t分\t出生省\t出生市\t出生县\t真太阳时\n李\tnan\t2013\t1\t8\t8\t8\t\t\t\tfalse\n"_s
            .toUtf8());
    settings.close();
    const QString out = dir.filePath(u"data.dll"_s);
    QProcess p;
    p.start(QStringLiteral(MAKEDATA_BINARY),
            {u"--data"_s, dir.filePath(u"data"_s), u"--out"_s, out, u"--tables-only"_s});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(DataFileStamp(out), std::optional<int>(version));
}

QTEST_GUILESS_MAIN(TestTableFile)
#include "tst_tablefile.moc"
