// The poem data: reading the chinese-poetry files, the checks of makedata on
// 诗词, the quoted lines of the dictionary page, and the real file.
#include "fixture.h"

#include "core/generation/poolrun.h"
#include "inputs.h"
#include "poem_text.h"
#include "tablefile.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

using Mutation = std::function<void(TableRows &)>;
// Follows poems from raw lines to the built database. PoemTextFromLines cleans a text or rejects
// it by returning an empty one, ParsePoemFile turns a JSON file into rows, ValidatePoemTable
// checks the finished table, and AddPoemRows stores the poems and adds quoted lines to the
// dictionary. Those steps run on small made-up data. The slots whose names begin with real query
// the built database through store(), which opens a copy on first use and shares it among them.
// Mutation is registered so that it can be a test data column.
Q_DECLARE_METATYPE(Mutation)

namespace {

QString repeated(const QString &line, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

// Enough distinct, valid poems to pass the size rule.
TableRows validPoems()
{
    TableRows tables;
    QList<QStringList> &rows = tables[u"诗词"_s];
    // Exactly the minimum number of poems, so removing a single row in validation_data breaks the
    // size rule. Only the number in the title keeps the rows distinct.
    for (int i = 0; i < 10000; ++i)
        rows << QStringList{u"唐"_s, u"李白"_s, u"无题%1"_s.arg(i), u"床前明月光，疑是地上霜。"_s};
    return tables;
}

} // namespace

class TestPoems : public QObject {
    Q_OBJECT

private slots:
    void poemText_data();
    void poemText();
    void parseFile();
    void validation_data();
    void validation();
    void quotes();
    void realPoems_data();
    void realPoems();
    void realQuotes();
    void realPoemsFitTheTable();

private:
    // Declared before m_store because members are destroyed in reverse order: the store has to go
    // before the copy it was opened from.
    std::unique_ptr<test::RealDataCopy> m_copy;
    std::unique_ptr<DataStore> m_store;
    DataStore &store();
};

void TestPoems::poemText_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text"); // empty: the poem is left out
    QTest::addRow("lines ending in a line end join directly")
        << QStringList{u"春眠不觉晓，处处闻啼鸟。"_s, u"夜来风雨声，花落知多少。"_s}
        << u"春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。"_s;
    QTest::addRow("lines without an end mark join by a line feed")
        << QStringList{u"山一程，水一程"_s, u"风一更，雪一更"_s} << u"山一程，水一程\n风一更，雪一更"_s;
    // With the note gone the first line ends in a converted ？, which counts as a line end, so the
    // second line joins without a line feed.
    QTest::addRow("notes on variants go, ASCII marks become Chinese")
        << QStringList{u"何不改乎此度?(一作：渡)"_s, u"举头望明月（一作山月），低头思故乡."_s}
        << u"何不改乎此度？举头望明月，低头思故乡。"_s;
    QTest::addRow("corner quotes become curly quotes") << QStringList{u"曰「归去」。"_s} << u"曰“归去”。"_s;
    QTest::addRow("a lost character") << QStringList{u"春眠不□晓，处处闻啼鸟。"_s} << QString();
    QTest::addRow("a doubtful character") << QStringList{u"春眠不[觉]晓，处处闻啼鸟。"_s} << QString();
    QTest::addRow("Latin letters and digits") << QStringList{u"春眠不觉晓1，处处闻啼鸟。"_s} << QString();
    QTest::addRow("an unbalanced note") << QStringList{u"春眠不觉晓（一作，处处闻啼鸟。"_s} << QString();
    // Such a character takes two QChars, while realPoemsFitTheTable counts one QChar as one shown
    // character.
    QTest::addRow("a character outside the BMP") << QStringList{u"𤞇儿撼起钟声动。"_s} << QString();
    QTest::addRow("no text") << QStringList{u""_s, u"  "_s} << QString();
    QTest::addRow("the mark of a lost text") << QStringList{u"無正文。"_s} << QString();
    // A line here runs up to a punctuation mark and not to the end of a list entry: this single
    // entry holds 100 lines of one character each. The last case tests the other limit, with 101
    // characters before the first mark.
    QTest::addRow("100 lines fit") << QStringList{repeated(u"明，"_s, 100)} << repeated(u"明，"_s, 100);
    QTest::addRow("101 lines do not") << QStringList{repeated(u"明，"_s, 101)} << QString();
    QTest::addRow("101 characters in a line do not") << QStringList{repeated(u"明"_s, 101) + u"。"_s} << QString();
}

void TestPoems::poemText()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QCOMPARE(PoemTextFromLines(lines), text);
}

void TestPoems::parseFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray json = R"([
        {"author": "李白", "title": "靜夜思", "paragraphs": ["床前明月光，疑是地上霜。", "舉頭望明月，低頭思故鄉。"]},
        {"author": "李白", "title": "殘篇", "paragraphs": ["□□明月，照我□□。"]},
        {"author": "不詳", "title": "無題", "paragraphs": ["雲想衣裳花想容，春風拂檻露華濃。"]},
        {"author": "佚名", "title": "卷耳", "paragraphs": ["陟彼崔嵬，我馬虺隤。"]},
        {"author": "蘇軾", "rhythmic": "水調歌頭", "paragraphs": ["明月幾時有？把酒問青天。"]},
        {"title": "唐詩", "content": [{"type": "五言絕句", "content": [
            {"chapter": "登鸛雀樓", "subchapter": null, "author": "王之渙", "paragraphs": ["白日依山盡，黃河入海流。"]}]}]}
    ])";
    const QString file = dir.filePath(u"poems.json"_s);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(json);
    f.close();
    QVERIFY(f.open(QIODevice::ReadOnly));
    const ToSimplified toSimplified;
    // Six poems go in and five come out, as the one with lost characters is dropped. The dynasty
    // is the argument and not read from the file, so 苏轼 is filed under 唐 too. 不詳 becomes 佚名, a
    // poem with rhythmic instead of title is named after the tune and its first line, and the
    // nested entry takes its title from chapter.
    const QList<PoemRow> rows = ParsePoemFile(f.readAll(), file, u"唐"_s, u"佚名"_s, toSimplified);
    QStringList got;
    for (const PoemRow &r : rows)
        got << QStringList{r.dynasty, r.poet, r.title, r.text}.join(u'|');
    const QStringList expected{
        u"唐|李白|静夜思|床前明月光，疑是地上霜。举头望明月，低头思故乡。"_s,
        u"唐|佚名|无题|云想衣裳花想容，春风拂槛露华浓。"_s,
        u"唐|佚名|卷耳|陟彼崔嵬，我马虺隤。"_s,
        u"唐|苏轼|水调歌头·明月几时有|明月几时有？把酒问青天。"_s,
        u"唐|王之涣|登鹳雀楼|白日依山尽，黄河入海流。"_s,
    };
    QCOMPARE(got, expected);

    const QSet<QString> onlyLi{u"李白"_s};
    // The optional last argument limits the result to the poets in the set. 李白 has two poems in
    // the file, but the damaged one is still dropped, which leaves one.
    QCOMPARE(ParsePoemFile(json, file, u"唐"_s, u"佚名"_s, toSimplified, &onlyLi).size(), 1);
    QVERIFY_THROWS_EXCEPTION(InputError, ParsePoemFile("[{", file, u"唐"_s, u"佚名"_s, toSimplified));
}

void TestPoems::validation_data()
{
    QTest::addColumn<Mutation>("mutation");
    QTest::addColumn<QString>("message"); // a part of the error; empty: valid
    QTest::addRow("valid") << Mutation([](TableRows &) {}) << QString();
    QTest::addRow("fewer than 10 000 poems")
        << Mutation([](TableRows &t) { t[u"诗词"_s].removeLast(); }) << u"至少应有 10000 首"_s;
    QTest::addRow("no dynasty") << Mutation([](TableRows &t) { t[u"诗词"_s][5][0] = u""_s; }) << u"朝代 为空"_s;
    // A single space has to count as empty, so the check cannot rest on the length of the field.
    QTest::addRow("no poet") << Mutation([](TableRows &t) { t[u"诗词"_s][5][1] = u" "_s; }) << u"诗人 为空"_s;
    QTest::addRow("no title") << Mutation([](TableRows &t) { t[u"诗词"_s][5][2] = u""_s; }) << u"诗名 为空"_s;
    QTest::addRow("no text") << Mutation([](TableRows &t) { t[u"诗词"_s][5][3] = u""_s; }) << u"诗句 为空"_s;
    QTest::addRow("a traditional character left")
        << Mutation([](TableRows &t) { t[u"诗词"_s][7][3] = u"舉頭望明月，低頭思故鄉。"_s; }) << u"含繁体字“頭”"_s;
    // Index 9 is reported as row 10 since the message counts from 1, and the copied title 无题3
    // shows that the later of the two rows is the one named.
    QTest::addRow("the same row twice") << Mutation([](TableRows &t) { t[u"诗词"_s][9] = t[u"诗词"_s][3]; })
                                        << u"第 10 行（李白《无题3》）: 与前面的一行完全相同"_s;
}

void TestPoems::validation()
{
    QFETCH(Mutation, mutation);
    QFETCH(QString, message);
    TableRows tables = validPoems();
    mutation(tables);
    try {
        ValidatePoemTable(tables);
        QVERIFY2(message.isEmpty(), "no error");
    } catch (const InputError &e) {
        QVERIFY2(!message.isEmpty() && e.message().contains(message), qPrintable(e.message()));
    }
}

void TestPoems::quotes()
{
    TableRows tables;
    tables[u"字典"_s] = {
        {u"月"_s, u"4"_s, u"yuè"_s, u"yue"_s, u"<p>jijie</p>"_s, u"<p>words</p>"_s},
        {u"雎"_s, u"13"_s, u"jū"_s, u"ju"_s, u"<p>jijie</p>"_s, u"<p>words</p>"_s},
        {u"龘"_s, u"48"_s, u"dá"_s, u"da"_s, u"<p>jijie</p>"_s, u"<p>words</p>"_s},
    };
    QList<PoemRow> poems;
    poems << PoemRow{u"先秦"_s, u"佚名"_s, u"关雎"_s, u"关关雎鸠，在河之洲。"_s, 10};
    // Two lines with 月 in one poem: only its first is quoted.
    poems << PoemRow{u"唐"_s, u"张九龄"_s, u"望月怀远"_s, u"海上生明月，天涯共此时。月落乌啼。"_s, 50};
    // The last field ranks the poems. With 1e9 for 静夜思, 50 for 望月怀远 and 6 down to 1 here, the best
    // five end at 月4, and 月3 is the first to be left out.
    for (int i = 1; i <= 6; ++i)
        poems << PoemRow{u"宋"_s, u"诗人%1"_s.arg(i), u"月%1"_s.arg(i), u"第%1首月光照。"_s.arg(i), double(i)};
    poems << PoemRow{u"唐"_s, u"李白"_s, u"静夜思"_s, u"床前明月光，疑是地上霜。"_s, 1e9};
    AddPoemRows(poems, tables);

    QCOMPARE(tables.value(u"诗词"_s).size(), poems.size());
    // The poems table keeps the order in which the poems were passed; the ranking affects the
    // quotes alone.
    QCOMPARE(tables.value(u"诗词"_s).first(),
             (QStringList{u"先秦"_s, u"佚名"_s, u"关雎"_s, u"关关雎鸠，在河之洲。"_s}));
    const QString moon = tables[u"字典"_s][0][5];
    QVERIFY(moon.startsWith(u"<p>words</p>"_s));
    // Best known first, five at most, the character in bold.
    const QStringList order{u"《静夜思》"_s, u"《望月怀远》"_s, u"《月6》"_s, u"《月5》"_s, u"《月4》"_s};
    qsizetype at = 0;
    for (const QString &title : order) {
        // Searching from the previous hit proves the order as well as the presence: a title that
        // is missing or stands too early gives -1, which is not greater than at. Starting at 0
        // works because the page begins with the old text and not with a title.
        const qsizetype next = moon.indexOf(title, at);
        QVERIFY2(next > at, qPrintable(title));
        at = next;
    }
    QVERIFY(!moon.contains(u"《月3》"_s));
    QVERIFY(!moon.contains(u"月落乌啼"_s));
    QVERIFY(moon.contains(u"床前明<b style=\"color:#8b1a1a;\">月</b>光，疑是地上霜。"_s));
    QVERIFY(moon.contains(u"——唐·李白《静夜思》"_s));
    QVERIFY(!moon.contains(u"href"_s) && !moon.contains(u"<img"_s));
    QVERIFY(tables[u"字典"_s][1][5].contains(u"先秦·佚名《关雎》"_s));
    QCOMPARE(tables[u"字典"_s][2][5], u"<p>words</p>"_s); // no line: no section
}

// Opens the database at the first call and keeps it for the later tests. The copy has to be made
// before the store, and the reference stays valid as long as the test object lives.
DataStore &TestPoems::store()
{
    if (!m_store) {
        m_copy = std::make_unique<test::RealDataCopy>();
        m_store = m_copy->open();
    }
    return *m_store;
}

void TestPoems::realPoems_data()
{
    QTest::addColumn<QString>("dynasty");
    QTest::addColumn<QString>("poet");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start"); // of the text shown first for the title
    QTest::addRow("静夜思 in its school version") << u"唐"_s << u"李白"_s << u"静夜思"_s << u"床前明月光"_s;
    QTest::addRow("诗经") << u"先秦"_s << u"佚名"_s << u"关雎"_s << u"关关雎鸠，在河之洲。"_s;
    QTest::addRow("楚辞") << u"先秦"_s << u"屈原"_s << u"国殇"_s << u"操吴戈兮被犀甲"_s;
    QTest::addRow("宋词") << u"宋"_s << u"苏轼"_s << u"水调歌头·明月几时有"_s << u"明月几时有，把酒问青天。"_s;
    QTest::addRow("宋诗") << u"宋"_s << u"王安石"_s << u"泊船瓜洲"_s << u"京口瓜洲一水间"_s;
    QTest::addRow("纳兰性德") << u"清"_s << u"纳兰性德"_s << u"长相思·山一程"_s << u"山一程，水一程"_s;
    QTest::addRow("曹操") << u"魏晋"_s << u"曹操"_s << u"观沧海"_s << u"东临碣石，以观沧海。"_s;
}

void TestPoems::realPoems()
{
    QFETCH(QString, dynasty);
    QFETCH(QString, poet);
    QFETCH(QString, title);
    QFETCH(QString, start);
    // A title can have several rows for one poet; the lowest rowid picks the one stored first,
    // which is the version the test expects to be shown.
    const Rows rows =
        store().RunQuery(u"SELECT 诗句 FROM 诗词 WHERE 朝代 = ? AND 诗人 = ? AND 诗名 = ? ORDER BY rowid LIMIT 1"_s,
                         {dynasty, poet, title});
    QVERIFY2(!rows.isEmpty(), qPrintable(title));
    QVERIFY2(rows.first().at(0).startsWith(start), qPrintable(rows.first().at(0)));
}

void TestPoems::realQuotes()
{
    const Rows rows = store().RunQuery(u"SELECT xiangjie FROM 字典 WHERE zi = ?"_s, {u"月"_s});
    QVERIFY(!rows.isEmpty());
    const QString page = rows.first().at(0);
    QVERIFY(page.contains(u"诗词名句"_s));
    // Each quote ends in one attribution such as ——唐·李白《静夜思》, so counting the dashes counts the
    // quotes. This holds while the rest of the entry has no such dash.
    QCOMPARE(page.count(u"——"_s), 5);
    QVERIFY(page.contains(u"<b style=\"color:#8b1a1a;\">月</b>"_s));
}

void TestPoems::realPoemsFitTheTable()
{
    const Rows rows = store().RunQuery(u"SELECT 诗句 FROM 诗词"_s);
    QVERIFY(rows.size() >= 10000);
    for (const Row &row : rows) {
        const QString &text = row.at(0);
        qsizetype shown = 0;
        // Adds 1 for a character that is neither one of the four marks nor a line break.
        // LayoutPoem must return one item for each of these, so 床前明月光， has to give 5; a smaller
        // size means that characters were lost in the layout.
        for (QChar c : text)
            shown += !u"，。、！？\r\n"_s.contains(c);
        QVERIFY2(static_cast<qsizetype>(LayoutPoem(text).size()) == shown, qPrintable(text.left(40)));
    }
}

QTEST_GUILESS_MAIN(TestPoems)
#include "tst_poems.moc"
