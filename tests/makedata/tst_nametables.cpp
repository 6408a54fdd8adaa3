// The name readings and the data of the awkward-name checks: how makedata
// reads jieba's word list and checks readings, and what the built data file
// gives the program.
#include "name_tables.h"

#include "core/numerology/chartable.h"
#include "core/numerology/namecheck.h"
#include "core/numerology/namereport.h"
#include "core/numerology/nameresult.h"
#include "fixture.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

// Lets NameFlagKind be a test data column. The macro must stand outside any namespace, hence the
// qualified name.
Q_DECLARE_METATYPE(qelvora::NameFlagKind)

class TestNameTables : public QObject {
    Q_OBJECT

private slots:
    void everydayWordsFromJieba();
    void givenNameUsageFromJieba();
    void surnameReadingsMustBeWellFormed();
    void numberedPinyin_data();
    void numberedPinyin();
    void homophoneWordsAreChecked_data();
    void homophoneWordsAreChecked();
    void infamousPeopleAreChecked_data();
    void infamousPeopleAreChecked();
    void wordsReadInContext_data();
    void wordsReadInContext();

    void readingsInRowsAndReport_data();
    void readingsInRowsAndReport();
    void awkwardNamesInTheRealData_data();
    void awkwardNamesInTheRealData();
    void listsHoldNoGrammarCharacter();

private:
    // The order of these two members matters: m_store is destroyed first, while the copied file
    // that it has open still exists.
    std::unique_ptr<test::RealDataCopy> m_copy;
    std::unique_ptr<DataStore> m_store;
    DataStore &store();
};

// Opens a copy of the real data on first use and keeps it for the later tests, so slots that only
// check small texts never touch it. The reference stays valid as long as the test object lives.
DataStore &TestNameTables::store()
{
    if (!m_store) {
        m_copy = std::make_unique<test::RealDataCopy>();
        m_store = m_copy->open();
    }
    return *m_store;
}

void TestNameTables::everydayWordsFromJieba()
{
    // Each dropped entry breaks a rule: 俊杰, 李白 and 志强 are tagged as person names, 长长 with 217 is
    // below the limit of 1000, 一 is a single character, AT&T is not Chinese and 中华人民共和国 is too
    // long.
    const QByteArray dict = "科学 13460 n\n知道 42780 v\n俊杰 27 nr\n李白 5000 nr\n志强 15000 nrfg\n"
                            "长长 217 n\n一 217830 m\nAT&T 3 nz\n中华人民共和国 20000 ns\n同时 30245 c\n"_qba;
    // The words keep the order of the dictionary; by frequency 知道 would come first.
    QCOMPARE(EverydayWords(dict, 1000), (QStringList{u"科学"_s, u"知道"_s, u"同时"_s}));
}

void TestNameTables::givenNameUsageFromJieba()
{
    // Person names give the places of their given-name characters; words and
    // places of listed characters, and well-known full names, are kept apart.
    const QByteArray dict = "李俊杰 27 nr\n王俊明 5 nr\n张明杰 3 nrfg\n李彦宏 24 nr\n王小明 19 nr\n"
                            "波利 87 ns\n东阳 49 ns\n宣言 1817 nr\n俊杰 27 nr\n明杰 300 nr\n"
                            "杰明 50 v\n科学 13460 n\n"_qba;
    // Surnames need not be listed: 李 is absent, yet 李俊杰 is taken up because 俊 and 杰 are here. 小 is
    // absent as well, so 王小明 gives no row for 小 but still counts for 明.
    const QSet<QString> listed{u"俊"_s, u"杰"_s, u"明"_s, u"彦"_s, u"宏"_s, u"波"_s,
                               u"利"_s, u"宣"_s, u"言"_s, u"东"_s, u"阳"_s};
    // Each row of positions is the character, how often it comes first and how often last in a
    // given name. Frequency does not weigh in: 王俊明 with 5 counts once, as 李俊杰 with 27 does. Both
    // result lists are sorted by character code, not in dictionary order.
    const GivenNameUsage usage = GivenNameUsageFrom(dict, listed);
    // 俊 first twice; 杰 last once (张明杰 is nrfg, not nr); 明 last twice.
    QCOMPARE(usage.positions, (QList<QStringList>{{u"俊"_s, u"2"_s, u"0"_s},
                                                  {u"宏"_s, u"0"_s, u"1"_s},
                                                  {u"彦"_s, u"1"_s, u"0"_s},
                                                  {u"明"_s, u"0"_s, u"2"_s},
                                                  {u"杰"_s, u"0"_s, u"1"_s}}));
    // 东阳 (49) is below the threshold, 俊杰 (27, nr) is a name, 明杰 (300,
    // nr) counts as a mistagged word, 科学 has an unlisted character, 王小明
    // (19) is below the person threshold.
    QCOMPARE(usage.avoided, (QList<QStringList>{{u"宣言"_s, u"词语"_s},
                                                {u"明杰"_s, u"词语"_s},
                                                {u"李俊杰"_s, u"人名"_s},
                                                {u"李彦宏"_s, u"人名"_s},
                                                {u"杰明"_s, u"词语"_s},
                                                {u"波利"_s, u"词语"_s}}));
}

void TestNameTables::surnameReadingsMustBeWellFormed()
{
    UnihanData unihan;
    // The two characters are 曾 and 单. The wanted surname reading is the second one for each, so a
    // check against the first reading alone would refuse both.
    for (const char *line : {"U+66FE\tkMandarin\tcéng zēng", "U+5355\tkMandarin\tdān shàn chán"})
        AddUnihanLine(unihan, QString::fromUtf8(line));
    const TableSpec spec{u"姓氏读音"_s, {u"xing"_s, u"pinyin"_s}, {u"xing"_s}};
    // Passing means that nothing is thrown; an exception here would fail the test.
    CheckSurnameReadings(ParseTableText(u"xing\tpinyin\n曾\tzēng\n单\tshàn\n"_s, u"t.tsv"_s, spec), unihan);
    // Surname readings are written with tone marks, unlike the word and people tables, which use
    // tone numbers.
    QVERIFY_THROWS_EXCEPTION(
        InputError, CheckSurnameReadings(ParseTableText(u"xing\tpinyin\n曾\tzeng1\n"_s, u"t.tsv"_s, spec), unihan));
    // One syllable per character.
    QVERIFY_THROWS_EXCEPTION(
        InputError, CheckSurnameReadings(ParseTableText(u"xing\tpinyin\n曾\tzēng dān\n"_s, u"t.tsv"_s, spec), unihan));
}

void TestNameTables::numberedPinyin_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("numbered");
    QTest::addRow("first tone") << u"zēng"_s << u"zeng1"_s;
    QTest::addRow("second tone") << u"ké"_s << u"ke2"_s;
    // Capitals are lowered, so that equal syllables compare equal wherever they were written.
    QTest::addRow("third tone, capital") << u"Lǐ"_s << u"li3"_s;
    QTest::addRow("fourth tone") << u"dì"_s << u"di4"_s;
    // A missing mark becomes 5 instead of no digit, so every result ends in a tone number.
    QTest::addRow("no mark is the neutral tone") << u"de"_s << u"de5"_s;
    // The tone mark and the two dots share one letter: ǜ must give both v and 4. Losing the dots
    // would turn lǜ into lu4.
    QTest::addRow("ü with a tone") << u"lǜ"_s << u"lv4"_s;
    QTest::addRow("ü without a tone") << u"lü"_s << u"lv5"_s;
}

void TestNameTables::numberedPinyin()
{
    QFETCH(QString, marked);
    QFETCH(QString, numbered);
    QCOMPARE(NumberedPinyin(marked), numbered);
}

namespace {

// A few characters with their readings, as Unihan gives them.
UnihanData smallUnihan()
{
    UnihanData u;
    // The first reading also becomes the sole kMandarin one, so the list must not be empty. Words
    // that need a later reading show that the checks look at all readings.
    const auto add = [&](char16_t c, const QStringList &readings) {
        UnihanChar ch;
        ch.mandarin = {readings.front()};
        ch.readings = readings;
        u[c] = ch;
    };
    add(u'地', {u"dì"_s, u"de"_s});
    add(u'狱', {u"yù"_s});
    add(u'咳', {u"ké"_s, u"hāi"_s});
    add(u'嗽', {u"sòu"_s});
    add(u'律', {u"lǜ"_s});
    add(u'师', {u"shī"_s});
    add(u'秦', {u"qín"_s});
    add(u'桧', {u"guì"_s, u"huì"_s});
    add(u'万', {u"wàn"_s, u"mò"_s});
    add(u'俟', {u"sì"_s, u"qí"_s});
    add(u'卨', {u"xiè"_s});
    // Only the first tone is given, so any other tone accepted for 一 comes from the rule for its
    // spoken change, not from this table.
    add(u'一', {u"yī"_s});
    add(u'群', {u"qún"_s});
    return u;
}

} // namespace

void TestNameTables::homophoneWordsAreChecked_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("sound");
    // The last four columns, from 类别 to an empty 强. It starts with a tab, so a row needs only its
    // word and reading in front.
    const QString reason = u"\t死亡\t死亡、丧事，不吉\t人工\t"_s;
    QTest::addRow("a word read in context") << u"地狱\tdi4 yu4"_s + reason << true;
    // 嗽 is listed as sòu only; tone 5 is accepted because a syllable may lose its tone within a
    // word.
    QTest::addRow("the neutral tone goes with any tone") << u"咳嗽\tke2 sou5\t疾病\t疾病、伤残\t人工\t1"_s << true;
    // 一 is spoken in the fourth tone before a second tone such as qun2, although its own reading
    // is yī.
    QTest::addRow("一 as spoken") << u"一群\tyi4 qun2\t动物\t可笑\t人工\t"_s << true;
    QTest::addRow("一 never takes the third tone") << u"一群\tyi3 qun2\t动物\t可笑\t人工\t"_s << false;
    QTest::addRow("ü written v") << u"律师\tlv4 shi1\t可笑\t可笑\tjieba\t"_s << true;
    QTest::addRow("no reading") << u"地狱\t"_s + reason << false;
    // 咳 has ké and hāi, so hai1 would fit and hai2 does not: the tone must match as well as the
    // letters.
    QTest::addRow("a reading the character lacks") << u"咳嗽\thai2 sou4"_s + reason << false;
    QTest::addRow("too few syllables") << u"地狱\tdi4"_s + reason << false;
    // From here on the readings are right in substance but not in form. The form is strict:
    // lower-case syllables with a tone number from 1 to 5, parted by exactly one space.
    QTest::addRow("syllables not apart") << u"地狱\tdi4yu4"_s + reason << false;
    QTest::addRow("two spaces") << u"地狱\tdi4  yu4"_s + reason << false;
    QTest::addRow("tone marks") << u"地狱\tdì yù"_s + reason << false;
    QTest::addRow("no tone number") << u"地狱\tdi4 yu"_s + reason << false;
    QTest::addRow("tone 0") << u"地狱\tdi4 yu0"_s + reason << false;
    QTest::addRow("capitals") << u"地狱\tDi4 yu4"_s + reason << false;
    // The reading fits 地 and the other columns are filled, so only the length of the word is at
    // fault.
    QTest::addRow("one character") << u"地\tdi4\t死亡\t不吉\t人工\t"_s << false;
    QTest::addRow("a category not in the set") << u"地狱\tdi4 yu4\t可怕\t不吉\t人工\t"_s << false;
    QTest::addRow("no source") << u"地狱\tdi4 yu4\t死亡\t不吉\t\t"_s << false;
    QTest::addRow("no reason") << u"地狱\tdi4 yu4\t死亡\t\t人工\t"_s << false;
    QTest::addRow("a reason with a full stop") << u"地狱\tdi4 yu4\t死亡\t不吉。\t人工\t"_s << false;
    // 强 is a flag: 1 or nothing, and no other text.
    QTest::addRow("strong is 1 or empty") << u"地狱\tdi4 yu4\t死亡\t不吉\t人工\t是"_s << false;
}

void TestNameTables::homophoneWordsAreChecked()
{
    QFETCH(QString, row);
    QFETCH(bool, sound);
    const TableSpec spec{u"谐音词语"_s, {u"词"_s, u"读音"_s, u"类别"_s, u"原因"_s, u"来源"_s, u"强"_s}, {u"词"_s}};
    const QString text = u"词\t读音\t类别\t原因\t来源\t强\n"_s + row + u'\n';
    const LoadedTable t = ParseTableText(text, u"谐音词语.tsv"_s, spec);
    // A refused table yields no rows, so the column check below is for sound rows only.
    if (!sound) {
        QVERIFY_THROWS_EXCEPTION(InputError, CheckHomophoneWords(t, smallUnihan()));
        return;
    }
    // The data file's columns: 词 读音 原因 强.
    const QList<QStringList> rows = CheckHomophoneWords(t, smallUnihan());
    QCOMPARE(rows.size(), 1);
    // Columns 2 and 4, 类别 and 来源, are checked but not handed on to the data file.
    QCOMPARE(rows[0], (QStringList{t.rows[0][0], t.rows[0][1], t.rows[0][3], t.rows[0][5]}));
}

void TestNameTables::infamousPeopleAreChecked_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("sound");
    QTest::addRow("a name") << u"秦桧\tqin2 hui4\t南宋宰相，害死岳飞"_s << true;
    // Both mo4 and qi2 are second readings in smallUnihan; the first ones would give wan4 si4.
    QTest::addRow("a compound surname read as a surname") << u"万俟卨\tmo4 qi2 xie4\t南宋大臣"_s << true;
    QTest::addRow("a reading the character lacks") << u"秦桧\tqin2 kuai4\t南宋宰相"_s << false;
    QTest::addRow("no reading") << u"秦桧\t\t南宋宰相"_s << false;
    QTest::addRow("no note") << u"秦桧\tqin2 hui4\t"_s << false;
    // Five characters with five fitting syllables, so the length of the name is the only thing
    // left to refuse.
    QTest::addRow("too long") << u"秦桧秦桧秦\tqin2 hui4 qin2 hui4 qin2\t南宋宰相"_s << false;
}

void TestNameTables::infamousPeopleAreChecked()
{
    QFETCH(QString, row);
    QFETCH(bool, sound);
    const TableSpec spec{u"谐音人物"_s, {u"姓名"_s, u"读音"_s, u"说明"_s}, {u"姓名"_s}};
    const LoadedTable t = ParseTableText(u"姓名\t读音\t说明\n"_s + row + u'\n', u"谐音人物.tsv"_s, spec);
    // Unlike the homophone words, these rows are passed on with all three columns unchanged.
    if (sound)
        QCOMPARE(CheckInfamousPeople(t, smallUnihan()), t.rows);
    else
        QVERIFY_THROWS_EXCEPTION(InputError, CheckInfamousPeople(t, smallUnihan()));
}

void TestNameTables::wordsReadInContext_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("reading");
    // Words whose characters read otherwise alone (地 de, 咳 hāi, 膀 bǎng).
    QTest::addRow("地狱") << u"地狱"_s << u"di4 yu4"_s;
    QTest::addRow("墓地") << u"墓地"_s << u"mu4 di4"_s;
    QTest::addRow("地瓜") << u"地瓜"_s << u"di4 gua1"_s;
    // The stored reading has the neutral tone of everyday speech, sou5, not the sou4 of the
    // character alone.
    QTest::addRow("咳嗽") << u"咳嗽"_s << u"ke2 sou5"_s;
    QTest::addRow("膀胱") << u"膀胱"_s << u"pang2 guang1"_s;
    QTest::addRow("潦倒") << u"潦倒"_s << u"liao2 dao3"_s;
    QTest::addRow("茄子") << u"茄子"_s << u"qie2 zi5"_s;
    QTest::addRow("抹布") << u"抹布"_s << u"ma1 bu4"_s;
    QTest::addRow("鸡爪") << u"鸡爪"_s << u"ji1 zhua3"_s;
}

void TestNameTables::wordsReadInContext()
{
    QFETCH(QString, word);
    QFETCH(QString, reading);
    // Looks at the built table itself, so a word must be there exactly once and with the reading
    // that fits its context.
    const QList<Row> rows = store().RunQuery(u"SELECT 读音 FROM 谐音词语 WHERE 词 = ?"_s, {word});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value(u"读音"_s), reading);
}

void TestNameTables::readingsInRowsAndReport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pinyin");
    // Readings of surnames and of name characters as every dictionary of
    // names gives them.
    QTest::addRow("曾 as a surname is zēng") << u"曾明"_s << u"zēng-míng"_s;
    QTest::addRow("单 as a surname is shàn") << u"单明"_s << u"shàn-míng"_s;
    QTest::addRow("解 as a surname is xiè") << u"解明"_s << u"xiè-míng"_s;
    QTest::addRow("尉 alone is wèi (yù only in 尉迟)") << u"尉明"_s << u"wèi-míng"_s;
    QTest::addRow("粘 as a surname is nián") << u"粘明"_s << u"nián-míng"_s;
    QTest::addRow("哈 as a surname is hǎ") << u"哈明"_s << u"hǎ-míng"_s;
    QTest::addRow("么 as a surname is yāo") << u"么明"_s << u"yāo-míng"_s;
    QTest::addRow("郇 as a surname is xún") << u"郇明"_s << u"xún-míng"_s;
    QTest::addRow("颉 as a surname is xié") << u"颉明"_s << u"xié-míng"_s;
    QTest::addRow("贠 as a surname is yùn") << u"贠明"_s << u"yùn-míng"_s;
    QTest::addRow("炅 as a surname is guì") << u"炅明"_s << u"guì-míng"_s;
    QTest::addRow("圈 as a surname is juàn") << u"圈明"_s << u"juàn-míng"_s;
    QTest::addRow("占 as a surname is zhān") << u"占明"_s << u"zhān-míng"_s;
    // The surname rows above have the character first; here 长 and, below, 乐 stand in the given
    // name, where a different reading may apply.
    QTest::addRow("长 in a given name is cháng") << u"李长远"_s << u"lǐ-cháng-yuǎn"_s;
    QTest::addRow("乐 in a given name is lè") << u"王乐"_s << u"wáng-lè"_s;
}

void TestNameTables::readingsInRowsAndReport()
{
    QFETCH(QString, name);
    QFETCH(QString, pinyin);
    NameData data(store());
    // The fifth argument is true for two-character names such as 曾明 and false for 李长远. The result
    // carries the joined pinyin that the report then prints.
    const NameResult row = ScoreFullName(data.chars(), data.scores(), name, true, name.size() == 2, Sex::Boy);
    QCOMPARE(row.pinyin, pinyin);
    // No hints are passed, so the page must leave out the hint line altogether.
    const QString page = NameReportPage(store(), row);
    QVERIFY(page.contains(pinyin));
    // No reason against the name: no hint line and no placeholder left.
    QVERIFY(!page.contains(u"提示："_s) && !page.contains(u"tishi"_s) && !page.contains(u"duyin"_s));
}

void TestNameTables::awkwardNamesInTheRealData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("male");
    QTest::addColumn<NameFlagKind>("kind");
    QTest::addRow("杜子腾 sounds like 肚子疼") << u"杜子腾"_s << true << NameFlagKind::Homophone;
    QTest::addRow("范统 sounds like 饭桶") << u"范统"_s << true << NameFlagKind::Homophone;
    QTest::addRow("史珍香 sounds like 屎真香") << u"史珍香"_s << false << NameFlagKind::Homophone;
    // 逸 is yì, which matches 一 as spoken before 群, yi4, and not its own reading yī.
    QTest::addRow("朱逸群 sounds like 猪一群") << u"朱逸群"_s << true << NameFlagKind::Homophone;
    QTest::addRow("李相克: the elements clash") << u"李相克"_s << true << NameFlagKind::Homophone;
    QTest::addRow("李科学 is a word") << u"李科学"_s << true << NameFlagKind::Word;
    QTest::addRow("李知道 is a word") << u"李知道"_s << true << NameFlagKind::Word;
    QTest::addRow("李同时 is a word") << u"李同时"_s << true << NameFlagKind::Word;
    // The doubled names are tested with male set, as the flag depends on the sex given to the
    // checker.
    QTest::addRow("李长长 for a boy") << u"李长长"_s << true << NameFlagKind::Doubled;
    QTest::addRow("李金金 for a boy") << u"李金金"_s << true << NameFlagKind::Doubled;
    QTest::addRow("李前作 is two grammar characters") << u"李前作"_s << true << NameFlagKind::Grammar;
    QTest::addRow("李则作 is two grammar characters") << u"李则作"_s << true << NameFlagKind::Grammar;
    QTest::addRow("李其应 is two grammar characters") << u"李其应"_s << true << NameFlagKind::Grammar;
}

void TestNameTables::awkwardNamesInTheRealData()
{
    QFETCH(QString, name);
    QFETCH(bool, male);
    QFETCH(NameFlagKind, kind);
    NameData data(store());
    const QList<NameFlag> flags = data.checker().check(name, 1, male);
    // A name may be flagged for several reasons, so it is enough that the expected kind is among
    // them.
    bool found = false;
    for (const NameFlag &f : flags)
        found = found || f.kind == kind;
    // The row title already states the reason, so a failure needs to print only the name.
    QVERIFY2(found, qPrintable(name));
    // The report shows the reason under the score.
    const NameResult row = ScoreFullName(data.chars(), data.scores(), name, true, name.size() == 2, Sex::Boy);
    const QString page = NameReportPage(store(), row, NameHints(data.checker(), name, u"李"_s, male));
    QVERIFY(page.contains(u"提示："_s));
    QVERIFY(page.indexOf(u"提示："_s) > page.indexOf(u"姓名五格评"_s));
}

void TestNameTables::listsHoldNoGrammarCharacter()
{
    QSet<QString> grammar;
    for (const Row &r : store().RunQuery(u"SELECT zi FROM 虚字"_s))
        grammar.insert(r.value(u"zi"_s));
    // An empty 虚字 table would let the loop below pass without testing anything; three sure members
    // rule that out.
    QVERIFY(grammar.contains(u"之"_s) && grammar.contains(u"其"_s) && grammar.contains(u"以"_s));
    for (const QString &table : {u"男常用字"_s, u"女常用字"_s}) {
        // Collects the offenders of a whole table, so that one run names them all and not just the
        // first.
        QStringList found;
        // A table name cannot be bound as a query parameter, so it is joined to the text; it comes
        // from the two fixed names above.
        for (const Row &r : store().RunQuery(u"SELECT 字 FROM "_s + table))
            if (grammar.contains(r.value(u"字"_s)))
                found << r.value(u"字"_s);
        QVERIFY2(found.isEmpty(), qPrintable(table + u": "_s + found.join(u' ')));
    }
    // A plain good name stays unflagged.
    NameData data(store());
    // The counterpart of awkwardNamesInTheRealData: checks that flagged too much would still pass
    // there, but not here.
    QVERIFY(!data.checker().flagged(u"李浩然"_s, 1, true));
    QVERIFY(!data.checker().flagged(u"王欣怡"_s, 1, false));
}

QTEST_GUILESS_MAIN(TestNameTables)
#include "tst_nametables.moc"
