// The data build of 英文名 and 小名: the popularity join and the checks.
#include "names.h"

#include "core/generation/englishnames.h"
#include "core/store/datastore.h"
#include "fixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

namespace {

// Tables that pass every check: 20 names per letter and sex, 300 nickname
// characters known to 字典 and 五行.
TableRows passingTables()
{
    // Everything sits exactly on the lower limits, so that validationRefuses can break one rule by
    // removing or changing a single row.
    TableRows t;
    for (QChar letter : PinyinInitials())
        for (const QString &sex : {u"男"_s, u"女"_s})
            for (int i = 0; i < 20; ++i) {
                // The last letter runs from a to t, which keeps the 20 names of a letter and sex
                // distinct; the first letter must be the capital of the 字母 column.
                const QString name = letter.toUpper() + u"name"_s + QChar(u'a' + i);
                t[u"英文名"_s].append({name + u" 译名"_s, QString(letter), sex});
            }
    // 300 consecutive code points, U+4E00 to U+4F2B, so no nickname occurs twice and row i of the
    // three tables is about the same character.
    for (int i = 0; i < 300; ++i) {
        const QString zi(QChar(0x4E00 + i));
        t[u"小名"_s].append({zi});
        t[u"字典"_s].append({zi, u"5"_s, u"p"_s, u"p"_s, QString(), QString()});
        t[u"五行"_s].append({zi, u"5"_s, u"木"_s});
    }
    return t;
}

RecentBirths births()
{
    // Keys are lower case. liam and mason tie at 300 to test the order of equals, and avery is in
    // both maps with different counts to show that the sexes are ranked apart.
    RecentBirths b;
    b.firstYear = 2005;
    b.lastYear = 2024;
    b.boys = {{u"liam"_s, 300}, {u"noah"_s, 500}, {u"avery"_s, 20}, {u"mason"_s, 300}};
    b.girls = {{u"olivia"_s, 600}, {u"avery"_s, 400}, {u"emma"_s, 550}};
    return b;
}

} // namespace

class TestNames : public QObject {
    Q_OBJECT
private slots:
    void ranksEachSexByBirths();
    void refusesANameNotGivenToItsSex();
    void sourceRefusesBadRows_data();
    void sourceRefusesBadRows();
    void validationRefuses_data();
    void validationRefuses();
    void readsTheLastTwentyYears();
    void builtFileRanksThePopularNamesFirst_data();
    void builtFileRanksThePopularNamesFirst();
};

void TestNames::ranksEachSexByBirths()
{
    // The rows are in alphabetical order, not by births, so the expected order can only come from
    // the join. An empty 说明 must leave no trailing space: Liam gives "Liam 利亚姆".
    const LoadedTable source =
        ParseEnglishNameSource(u"名\t性别\t译名\t说明\n"
                               "Avery\t男\t埃弗里\t\nAvery\t女\t埃弗里\t源自英语\n"
                               "Emma\t女\t艾玛\t\nLiam\t男\t利亚姆\t\nMason\t男\t梅森\t\n"
                               "Noah\t男\t诺亚\t源自希伯来语，意为安息\nOlivia\t女\t奥利维亚\t\n"_s,
                               u"英文名.tsv"_s);
    const QList<QStringList> rows = JoinEnglishNames(source, births());
    // Boys first, then girls, each by births; equal births by name.
    const QList<QStringList> expected{
        {u"Noah 诺亚 源自希伯来语，意为安息"_s, u"n"_s, u"男"_s},
        {u"Liam 利亚姆"_s, u"l"_s, u"男"_s},
        {u"Mason 梅森"_s, u"m"_s, u"男"_s},
        {u"Avery 埃弗里"_s, u"a"_s, u"男"_s},
        {u"Olivia 奥利维亚"_s, u"o"_s, u"女"_s},
        {u"Emma 艾玛"_s, u"e"_s, u"女"_s},
        {u"Avery 埃弗里 源自英语"_s, u"a"_s, u"女"_s},
    };
    QCOMPARE(rows, expected);
}

void TestNames::refusesANameNotGivenToItsSex()
{
    const LoadedTable source =
        ParseEnglishNameSource(u"名\t性别\t译名\t说明\nNoah\t男\t诺亚\t\nEmma\t男\t艾玛\t\n"_s, u"英文名.tsv"_s);
    try {
        JoinEnglishNames(source, births());
        QFAIL("no error");
    } catch (const InputError &e) {
        QVERIFY2(e.message().startsWith(u"英文名.tsv:3"_s) && e.message().contains(u"Emma"_s), qPrintable(e.message()));
    }
}

void TestNames::sourceRefusesBadRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("what");
    QTest::addRow("sex other than 男 or 女") << u"Noah\tnan\t诺亚\t"_s << u"nan"_s;
    QTest::addRow("lower-case name") << u"noah\t男\t诺亚\t"_s << u"noah"_s;
    QTest::addRow("name with a space") << u"Noah Lee\t男\t诺亚\t"_s << u"Noah Lee"_s;
    QTest::addRow("transliteration in Latin letters") << u"Noah\t男\tNuoya\t"_s << u"Nuoya"_s;
    // The row text holds a line break, so the parser sees two data rows; they differ in 译名 but
    // share name and sex.
    QTest::addRow("name and sex twice") << u"Noah\t男\t诺亚\t\nNoah\t男\t挪亚\t"_s << u"Noah"_s;
    // The 说明 text is read too: a name called another spelling of Jackson must have Jackson's 译名.
    QTest::addRow("a spelling transliterated otherwise")
        << u"Jackson\t男\t杰克逊\t\nJaxon\t男\t杰克森\t美国现代名字，是Jackson的另一种拼法"_s << u"杰克森"_s;
    // The other name is looked up within the same sex. Jackson is there for 女 only, so Jaxon as 男
    // finds nothing and the message says （没有）, although the two 译名 agree.
    QTest::addRow("a spelling of a name not listed for the sex")
        << u"Jackson\t女\t杰克逊\t\nJaxon\t男\t杰克逊\t是Jackson的另一种拼法"_s << u"（没有）"_s;
}

void TestNames::sourceRefusesBadRows()
{
    QFETCH(QString, row);
    QFETCH(QString, what);
    try {
        ParseEnglishNameSource(u"名\t性别\t译名\t说明\n"_s + row + u'\n', u"英文名.tsv"_s);
        QFAIL("no error");
    } catch (const InputError &e) {
        QVERIFY2(e.message().startsWith(u"英文名.tsv:"_s) && e.message().contains(what), qPrintable(e.message()));
    }
}

void TestNames::validationRefuses_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("what");
    // The unchanged tables are the control: without this row, a refusal below could come from the
    // fixture itself.
    QTest::addRow("passing tables") << QString() << QString();
    QTest::addRow("字母 not the initial") << u"letter"_s << u"不是名字的首字母"_s;
    QTest::addRow("too few girls' names for q") << u"fewq"_s << u"字母 q 的女孩名字只有 19 个"_s;
    QTest::addRow("nickname missing from 字典") << u"nodict"_s << u"不在字典中"_s;
    QTest::addRow("nickname without Kangxi strokes") << u"nostrokes"_s << u"没有康熙笔画"_s;
    QTest::addRow("two characters as one nickname") << u"two"_s << u"不是单个汉字"_s;
    QTest::addRow("fewer than 300 nicknames") << u"few"_s << u"至少应有 300 个"_s;
}

void TestNames::validationRefuses()
{
    QFETCH(QString, change);
    QFETCH(QString, what);
    TableRows t = passingTables();
    // A reference into t, so the edits below reach the tables that are validated.
    QList<QStringList> &english = t[u"英文名"_s];
    // Row 5 is among the first letter's 20 boys' names; its 字母 no longer fits the name.
    if (change == u"letter")
        english[5][1] = u"b"_s;
    if (change == u"fewq") {
        // Erasing one of the 20 girls' names for q leaves the 19 that the message reports.
        const auto it = std::find_if(english.begin(), english.end(),
                                     [](const QStringList &r) { return r[1] == u"q" && r[2] == u"女"; });
        english.erase(it);
    }
    // Nickname 7 stays in 小名 but loses its 字典 row.
    if (change == u"nodict")
        t[u"字典"_s].removeAt(7);
    if (change == u"nostrokes")
        t[u"五行"_s][7][1] = QString();
    if (change == u"two")
        t[u"小名"_s][7][0] = u"果果"_s;
    // 300 - 1 = 299, one below the limit.
    if (change == u"few")
        t[u"小名"_s].removeLast();
    // Enough rows in all.
    for (int i = 0; i < 600; ++i)
        english.append({u"Extra 名"_s, u"e"_s, u"男"_s});
    try {
        ValidateNicknameAndEnglishTables(t);
        // Reached only when validation passes, which is right only for the row without an expected
        // message. The catch branch tests the reverse.
        QVERIFY2(what.isEmpty(), "no error");
    } catch (const InputError &e) {
        QVERIFY2(!what.isEmpty() && e.message().contains(what), qPrintable(e.message()));
    }
}

void TestNames::readsTheLastTwentyYears()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"us-name-data.sqlite"_s);
    {
        // The inner block ends the life of the connection and query objects before removeDatabase
        // is called; Qt warns of a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"births"_s);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(u"CREATE TABLE usNameData (id INTEGER PRIMARY KEY NOT NULL, name TEXT NOT NULL, sex TEXT NOT "
                       "NULL, births INTEGER NOT NULL, rank INTEGER NOT NULL, year INTEGER NOT NULL)"_s));
        // The newest year is 2024, so the window of 20 years is 2005 to 2024. The rows for 2005
        // and 2004 stand on either side of its edge.
        const struct {
            const char16_t *name, *sex;
            int births, year;
        } rows[] = {
            {u"noah", u"M", 100, 2024}, {u"noah", u"M", 50, 2005}, {u"noah", u"M", 1000, 2004},
            {u"noah", u"F", 7, 2010},   {u"Emma", u"F", 30, 2020},
        };
        for (const auto &r : rows) {
            // Every row gets rank 1, so the expected sums rest on births and year alone.
            q.prepare(u"INSERT INTO usNameData (name, sex, births, rank, year) VALUES (?, ?, ?, 1, ?)"_s);
            q.addBindValue(QString::fromUtf16(r.name));
            q.addBindValue(QString::fromUtf16(r.sex));
            q.addBindValue(r.births);
            q.addBindValue(r.year);
            QVERIFY(q.exec());
        }
    }
    QSqlDatabase::removeDatabase(u"births"_s);
    const RecentBirths b = ReadRecentBirths(file);
    QCOMPARE(b.firstYear, 2005);
    QCOMPARE(b.lastYear, 2024);
    // 100 + 50; counting 2004 as well would give 1150.
    QCOMPARE(b.boys.value(u"noah"_s), 150); // 2004 is before the last 20 years
    QCOMPARE(b.girls.value(u"noah"_s), 7);
    // Stored as Emma but found as emma: names are lowered on reading, which is what lets the join
    // match them.
    QCOMPARE(b.girls.value(u"emma"_s), 30);
}

void TestNames::builtFileRanksThePopularNamesFirst_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("sex");
    // The expected start ends in a space, so the name and 译名 must match in full and a 说明 must
    // follow. The letters are given in both cases, as either must work.
    QTest::addColumn<QString>("first");
    // The most given names of their letter in the U.S. since 2005 (each was
    // the year's first name for several of those years).
    QTest::addRow("Noah") << u"N"_s << u"男"_s << u"Noah 诺亚 "_s;
    QTest::addRow("Liam") << u"l"_s << u"男"_s << u"Liam 利亚姆 "_s;
    QTest::addRow("Emma") << u"e"_s << u"女"_s << u"Emma 艾玛 "_s;
    QTest::addRow("Olivia") << u"O"_s << u"女"_s << u"Olivia 奥利维亚 "_s;
}

void TestNames::builtFileRanksThePopularNamesFirst()
{
    // The real data file is a product of the build, so its absence skips the test instead of
    // failing it.
    if (!QFile::exists(qEnvironmentVariable("QELVORA_DATA_FILE")))
        QSKIP("the data file has not been built");
    QFETCH(QString, letter);
    QFETCH(QString, sex);
    QFETCH(QString, first);
    // Declared before the store, the copy is destroyed after it, so the file outlives the open
    // store.
    const test::RealDataCopy copy;
    const auto store = copy.open();
    const QStringList names = EnglishNamesFor(*store, letter, sex);
    // The same minimum of 20 that validation demands for each letter and sex; it also ensures that
    // first() below has an element.
    QVERIFY(names.size() >= 20);
    QVERIFY2(names.first().startsWith(first), qPrintable(names.first()));
}

QTEST_GUILESS_MAIN(TestNames)
#include "tst_names.moc"
