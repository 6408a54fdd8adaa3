// The character data: the naming stroke and element rules, the curated
// overrides, the dictionary pages, the checks of makedata, and the real file.
#include "fixture.h"

#include "char_pages.h"
#include "char_rules.h"
#include "char_tables.h"
#include "inputs.h"
#include "tablefile.h"
#include "unihan.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

using Mutation = std::function<void(TableRows &)>;
// A test column can then hold the function that breaks the tables, so each fault is written next
// to the message it should cause.
Q_DECLARE_METATYPE(Mutation)

namespace {

// A few Unihan records in the files' own format.
UnihanData unihanOf(const QStringList &lines)
{
    // Each line holds the code point, the field and the value, separated by tabs. The lines go to
    // AddUnihanLine one at a time, so the records of a character build up over several calls.
    UnihanData data;
    for (const QString &line : lines)
        AddUnihanLine(data, line);
    return data;
}

// 于 is its own traditional form, and 於 is OpenCC's first choice for it.
CharacterSources yuSources()
{
    // The records are uneven on purpose: 于, 於 and 浩 have readings, while 荡 has just its place in
    // the list of standard characters and so must not become a dictionary row.
    CharacterSources s;
    s.unihan = unihanOf({
        u"U+4E8E\tkMandarin\tyú"_s,
        u"U+4E8E\tkRSKangXi\t7.1"_s,
        u"U+4E8E\tkRSUnicode\t7.1"_s,
        u"U+4E8E\tkTotalStrokes\t3"_s,
        u"U+4E8E\tkTraditionalVariant\tU+4E8E U+65BC"_s,
        u"U+65BC\tkMandarin\tyú"_s,
        u"U+65BC\tkRSKangXi\t70.4"_s,
        u"U+65BC\tkRSUnicode\t70.4"_s,
        u"U+6D69\tkMandarin\thào"_s,
        u"U+6D69\tkRSKangXi\t85.7"_s,
        u"U+6D69\tkRSUnicode\t85.7"_s,
        u"U+6D69\tkTotalStrokes\t10"_s,
        u"U+6D69\tkDefinition\tgreat, vast"_s,
        u"U+6D69\tkTGH\t2013:1600"_s,
        u"U+8361\tkTGH\t2013:1200"_s,
    });
    // The first character of the string is the preferred traditional form, which makes 於 the
    // counted form of 于 until an override says otherwise.
    s.traditional.insert(u'于', u"於于"_s);
    return s;
}

// Tables that pass every check, for the checks to be broken one at a time.
TableRows validTables()
{
    // The tables sit at the lowest sizes that pass, 20000 dictionary rows and 800 characters in
    // each list, so that taking away a single row is enough to break a rule.
    TableRows t;
    QList<QStringList> &dict = t[u"字典"_s];
    QList<QStringList> &wuxing = t[u"五行"_s];
    // The rows follow the code points from 0x4E00 without gaps. The row of a character is
    // therefore found at its code minus 0x4E00, which the mutations below rely on.
    for (char16_t c = 0x4E00; c < 0x4E00 + 20000; ++c) {
        dict << QStringList{QString(QChar(c)), u"5"_s, u"yī"_s, u"yi"_s, u"<p>x</p>"_s, u"<p>y</p>"_s};
        wuxing << QStringList{QString(QChar(c)), u"6"_s, u"土"_s};
    }
    // Both ranges lie well inside the 20000 characters above, so each list character has its
    // dictionary row and its element row.
    for (int i = 0; i < 800; ++i) {
        t[u"男常用字"_s] << QStringList{QString(QChar(0x4E00 + i))};
        t[u"女常用字"_s] << QStringList{QString(QChar(0x5000 + i))};
    }
    return t;
}

// Opening for writing empties an existing file, so a second call on the same path replaces the
// first text. Text is stored as UTF-8. A failed open returns from this helper and marks the test
// as failed.
void writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

class TestCharacters : public QObject {
    Q_OBJECT

private slots:
    void namingStrokes_data();
    void namingStrokes();
    void namingElement_data();
    void namingElement();
    void plainPinyin();
    void overridesWin();
    void curatedFileErrors_data();
    void curatedFileErrors();
    void pages();
    void wordChoice();
    void openingQuotes_data();
    void openingQuotes();
    void examplesSetOff_data();
    void examplesSetOff();
    void wordsByReading();
    void explanationProblems_data();
    void explanationProblems();
    void validation_data();
    void validation();
    void checkedElements_data();
    void checkedElements();

    void settledStrokes_data();
    void settledStrokes();
    void realTables();

private:
    // The store is opened from the copy, so the copy is declared first and destroyed last.
    std::unique_ptr<test::RealDataCopy> m_copy;
    std::unique_ptr<DataStore> m_store;
    DataStore &store();
};

// The rs column holds a radical number, a dot and the strokes beyond the radical. The count is the
// strokes of the radical in its full form plus that remainder, except for the numerals, which
// count as their value.
void TestCharacters::namingStrokes_data()
{
    QTest::addColumn<QString>("zi");
    QTest::addColumn<QString>("rs"); // kRSKangXi of the counted form
    QTest::addColumn<int>("strokes");
    // Radical 85 counts as 水 with 4 strokes and not as the 3 strokes of 氵, so 河 has 4+5 = 9.
    QTest::addRow("氵 counts as 水 (河 85.5)") << u"河"_s << u"85.5"_s << 9;
    QTest::addRow("扌 counts as 手 (打 64.2)") << u"打"_s << u"64.2"_s << 6;
    QTest::addRow("艹 counts as 艸 (花 140.4)") << u"花"_s << u"140.4"_s << 10;
    QTest::addRow("月 as 肉 counts 6 (胡 130.5)") << u"胡"_s << u"130.5"_s << 11;
    QTest::addRow("月 the moon counts 4 (朋 74.4)") << u"朋"_s << u"74.4"_s << 8;
    // 陳 is counted on the full 阜 with 8 strokes, 8+8 = 16. The mark on the right in the next row
    // is 邑 with 7, which gives 7+12 = 19, so the two look-alikes must be told apart by radical
    // number.
    QTest::addRow("阝 on the left counts as 阜 (陳 170.8)") << u"陈"_s << u"170.8"_s << 16;
    QTest::addRow("阝 on the right counts as 邑 (鄭 163.12)") << u"郑"_s << u"163.12"_s << 19;
    QTest::addRow("辶 counts as 辵 (遠 162.10)") << u"远"_s << u"162.10"_s << 17;
    QTest::addRow("王 side counts as 玉 (琳 96.8)") << u"琳"_s << u"96.8"_s << 13;
    // The remainder can be negative: 玉 has 5 strokes and 王 one fewer, so 5-1 = 4. The parser has
    // to accept the minus sign after the dot.
    QTest::addRow("王 itself, residual -1 (96.-1)") << u"王"_s << u"96.-1"_s << 4;
    // The apostrophe marks a simplified radical. It does not change the count: 糸 has 6 strokes and
    // 6+3 = 9.
    QTest::addRow("a simplified radical mark counts the full one") << u"红"_s << u"120'.3"_s << 9;
    QTest::addRow("only the first of several values") << u"杰"_s << u"75.4 86.4"_s << 8;
    QTest::addRow("the last radical, 龠 214") << u"龠"_s << u"214.0"_s << 17;
    QTest::addRow("一 is 1") << u"一"_s << u"1.0"_s << 1;
    QTest::addRow("二 is 2") << u"二"_s << u"7.0"_s << 2;
    // Radical and remainder would give 3+2 = 5 here, but the numeral rule comes first and returns
    // 4.
    QTest::addRow("四 is 4, not its 5 strokes") << u"四"_s << u"31.2"_s << 4;
    QTest::addRow("五 is 5") << u"五"_s << u"7.2"_s << 5;
    QTest::addRow("六 is 6, not 4") << u"六"_s << u"12.2"_s << 6;
    QTest::addRow("七 is 7, not 2") << u"七"_s << u"1.1"_s << 7;
    QTest::addRow("九 is 9, not 2") << u"九"_s << u"5.1"_s << 9;
    QTest::addRow("十 is 10, not 2") << u"十"_s << u"24.0"_s << 10;
    // The numeral rule does not reach 百, so the ordinary sum applies: 白 has 5 strokes and 5+1 = 6.
    QTest::addRow("百 is not a numeral of the rule") << u"百"_s << u"106.1"_s << 6;
}

void TestCharacters::namingStrokes()
{
    QFETCH(QString, zi);
    QFETCH(QString, rs);
    QFETCH(int, strokes);
    // Parsing yields an optional, so it is verified before it is used; a value that cannot be
    // parsed would otherwise be dereferenced in the call below.
    const auto parsed = ParseRadicalStroke(rs);
    QVERIFY(parsed);
    QCOMPARE(NamingStrokes(zi[0], *parsed), strokes);
}

// The rule has two stages. Certain radicals settle the element on their own, and for the others
// the initial of the reading decides, so the later rows use radicals without an element of their
// own.
void TestCharacters::namingElement_data()
{
    QTest::addColumn<int>("radical");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("element");
    QTest::addRow("金 radical") << 167 << u"míng"_s << u"金"_s;
    // By its l initial this would be 火, as in the 琳 row further down. The result 金 shows that the
    // radical is asked first.
    QTest::addRow("刀 radical is metal") << 18 << u"lì"_s << u"金"_s;
    QTest::addRow("艸 radical is wood") << 140 << u"fāng"_s << u"木"_s;
    QTest::addRow("竹 radical is wood") << 118 << u"xiào"_s << u"木"_s;
    QTest::addRow("冫 radical is water") << 15 << u"bīng"_s << u"水"_s;
    QTest::addRow("雨 radical is water") << 173 << u"xuě"_s << u"水"_s;
    QTest::addRow("火 radical") << 86 << u"rán"_s << u"火"_s;
    QTest::addRow("山 radical is earth") << 46 << u"fēng"_s << u"土"_s;
    QTest::addRow("石 radical is earth") << 112 << u"lěi"_s << u"土"_s;
    QTest::addRow("h initial is water") << 30 << u"hé"_s << u"水"_s;
    // zh has to be tested before z, for a check of the first letter alone would take zhāng for 金.
    // The same care separates the sh and ch initials from plain single letters.
    QTest::addRow("zh initial is fire, not metal like z") << 57 << u"zhāng"_s << u"火"_s;
    QTest::addRow("z initial is metal") << 39 << u"zǐ"_s << u"金"_s;
    QTest::addRow("ch initial is metal") << 72 << u"chén"_s << u"金"_s;
    QTest::addRow("sh initial is metal") << 149 << u"shī"_s << u"金"_s;
    QTest::addRow("l initial is fire") << 96 << u"lín"_s << u"火"_s;
    QTest::addRow("q initial is wood") << 96 << u"qí"_s << u"木"_s;
    QTest::addRow("y initial is earth") << 40 << u"yǔ"_s << u"土"_s;
    QTest::addRow("w initial is earth") << 67 << u"wén"_s << u"土"_s;
    // A reading without a consonant at the front still needs an element, and it falls to 土
    // together with y and w.
    QTest::addRow("a vowel initial is earth") << 61 << u"ài"_s << u"土"_s;
}

void TestCharacters::namingElement()
{
    QFETCH(int, radical);
    QFETCH(QString, reading);
    QFETCH(QString, element);
    QCOMPARE(NamingElement(radical, reading), element);
}

// Tone marks are dropped and ü becomes v, the usual way to type it.
void TestCharacters::plainPinyin()
{
    QCOMPARE(PlainPinyin(u"hào"_s), u"hao"_s);
    // The letter ǘ carries a tone and two dots in one character. Removing both marks would leave
    // lu, so the dots have to be recognised before they are lost.
    QCOMPARE(PlainPinyin(u"lǘ"_s), u"lv"_s);
    QCOMPARE(PlainPinyin(u"nǚ"_s), u"nv"_s);
    QCOMPARE(PlainPinyin(u"lü"_s), u"lv"_s);
    QCOMPARE(PlainPinyin(u"zhuāng"_s), u"zhuang"_s);
}

// The overrides are added step by step to the same sources, which shows each level beating the one
// before: OpenCC's form, then our counted form, then a direct stroke count and element.
void TestCharacters::overridesWin()
{
    CharacterSources s = yuSources();
    // Without our choice the rule counts OpenCC's 於: 方 4 + 4.
    QCOMPARE(CountedForm(u'于', s), QChar(u'於'));
    QCOMPARE(NamingFor(u'于', s).strokes, 8);

    // With 于 counted as itself the record 7.1 applies: 二 has 2 strokes and 2+1 = 3. The element is
    // 土 from the y initial.
    s.overrides.countedForm.insert(u'于', u'于');
    NamingFacts f = NamingFor(u'于', s);
    QCOMPARE(f.countedForm, QChar(u'于'));
    QCOMPARE(f.strokes, 3);
    QCOMPARE(f.element, u"土"_s);

    // A direct count beats even the overridden form, so 4 replaces the 3 just computed, and 水
    // replaces the 土 of the reading.
    s.overrides.strokes.insert(u'于', 4);
    s.overrides.element.insert(u'于', u"水"_s);
    f = NamingFor(u'于', s);
    QCOMPARE(f.strokes, 4);
    QCOMPARE(f.element, u"水"_s);
    // Other characters keep the rule.
    QCOMPARE(NamingFor(u'浩', s).strokes, 11);
    QCOMPARE(NamingFor(u'浩', s).element, u"水"_s);
}

void TestCharacters::curatedFileErrors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addRow("an element outside the five") << u"五行.tsv"_s << u"字\t五行\n浩\t风\n"_s << u"五行.tsv:2"_s;
    // The count must be written in digits; 十一 is readable to a person but is rejected as a number.
    QTest::addRow("a stroke count that is no number")
        << u"笔画.tsv"_s << u"字\t康熙笔画\n浩\t十一\n"_s << u"笔画.tsv:2"_s;
    QTest::addRow("two characters where one belongs")
        << u"字形.tsv"_s << u"字\t计笔画字形\n于于\t于\n"_s << u"字形.tsv:2"_s;
    QTest::addRow("a character listed twice") << u"五行.tsv"_s << u"字\t五行\n浩\t水\n浩\t金\n"_s << u"重复"_s;
}

// All three files are first written with nothing but their headers, and then one is overwritten
// with the faulty text. An error can therefore come only from the row under test.
void TestCharacters::curatedFileErrors()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QTemporaryDir dir;
    writeFile(dir.filePath(u"字形.tsv"_s), u"字\t计笔画字形\n"_s);
    writeFile(dir.filePath(u"笔画.tsv"_s), u"字\t康熙笔画\n"_s);
    writeFile(dir.filePath(u"五行.tsv"_s), u"字\t五行\n"_s);
    writeFile(dir.filePath(file), text);
    // Reading must end in an InputError. Coming back normally is the failure, so QFAIL stands
    // right after the call.
    try {
        ReadCharacterOverrides(dir.path());
        QFAIL("no error");
    } catch (const InputError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestCharacters::pages()
{
    const CharacterSources s = yuSources();
    QHash<QChar, QList<WordEntry>> words;
    words[u'浩'] = {{u"浩荡"_s, u"①水势大。②形容广阔或壮大。"_s}};
    TableRows t;
    AddCharacterRows(s, words, t);
    // 荡 has a record but no reading, so it gets no row. 於 gets one although it is present mainly
    // as the traditional form of 于.
    QCOMPARE(t.value(u"字典"_s).size(), 3); // 于, 於 and 浩: the characters with a reading
    QList<QStringList> dict = t.value(u"字典"_s);
    // The row is searched for by its character, so the test does not depend on the order in which
    // the rows were added.
    dict.erase(std::remove_if(dict.begin(), dict.end(), [](const QStringList &r) { return r[0] != u"浩"; }),
               dict.end());
    QCOMPARE(dict.size(), 1);
    const QStringList &hao = dict.front();
    // The first four cells are the character, its simplified strokes, the reading with its tone
    // mark and the plain spelling. The 10 is the total from the records and not the 11 of the
    // Kangxi count.
    QCOMPARE(hao.mid(0, 4), (QStringList{u"浩"_s, u"10"_s, u"hào"_s, u"hao"_s}));
    for (const QString &needle : {u"hào"_s, u"简体笔画"_s, u"康熙笔画"_s, u"11"_s, u"水"_s, u"great, vast"_s})
        QVERIFY2(hao[4].contains(needle), qPrintable(needle));
    QVERIFY(hao[5].contains(u"浩荡"_s));
    QVERIFY(hao[5].contains(u"①水势大。②形容广阔或壮大。"_s));
    // The pages have to work without a network, so neither of the two explanation cells may
    // contain a link, an image or a web address.
    for (const QString &page : {hao[4], hao[5]}) {
        QVERIFY(!page.contains(u"<a "_s) && !page.contains(u"<img"_s) && !page.contains(u"http"_s));
    }
    // The element table holds the Kangxi count, 4 for 水 plus 7 = 11, along with the element, and
    // not the simplified 10.
    const QList<QStringList> wuxing = t.value(u"五行"_s);
    QVERIFY(wuxing.contains(QStringList{u"浩"_s, u"11"_s, u"水"_s}));
    // 于 counts as 於 without our choice; the page says which form was counted.
    QVERIFY(t.value(u"字典"_s).front()[4].contains(u"按“於”计"_s));
}

// The numbers are places in the list of standard characters, a lower one meaning a more common
// character. A word is ranked by the characters that accompany 浩, and 0 means that the character
// is not in the list.
void TestCharacters::wordChoice()
{
    QHash<QChar, int> common{{u'浩', 1600}, {u'荡', 1200}, {u'然', 300}, {u'瀚', 0}, {u'大', 10}, {u'博', 900}};
    // Two of the five entries must disappear, one for a character outside the standard list and
    // one for stray wide letters in its text. The others are given out of their final order so
    // that the sorting shows.
    const QList<WordEntry> entries{
        {u"浩博"_s, u"1.广大，丰富。"_s},
        {u"浩然"_s, u"正大刚直；形容正大刚直～之气。"_s},
        {u"浩瀚"_s, u"形容广大。"_s},           // 瀚 is not a standard character
        {u"浩大"_s, u"巨大ｆｄａ３的样子。"_s}, // damaged text
        {u"浩荡"_s, u"1.水势大。 \n2.广阔壮大。"_s},
    };
    // The limit of 30 is far above the number of entries, so here only the quality checks remove
    // any. 浩博 then precedes 浩荡 because 博 stands at 900 and 荡 at 1200.
    const QList<WordEntry> picked = PickWords(entries, common, 30);
    QStringList order;
    for (const WordEntry &w : picked)
        order << w.word;
    // The modern dictionary's word first, then by how common the characters are.
    QCOMPARE(order, (QStringList{u"浩然"_s, u"浩博"_s, u"浩荡"_s}));
    // The part after the semicolon is an example phrase with the word replaced by a wave mark. It
    // is cut off, and the remaining sense gets its full stop back.
    QCOMPARE(picked[0].explanation, u"正大刚直。"_s);
    // The numbers 1. and 2. are removed and each sense stands on its own line, without the stray
    // space that preceded the break in the source.
    QCOMPARE(picked[2].explanation, u"水势大。\n广阔壮大。"_s);
    QCOMPARE(PickWords(entries, common, 1).size(), 1);
}

// The texts have closing marks whose opening ones are lost. The repair needs a clue to where the
// quotation began, and each row supplies a different one.
void TestCharacters::openingQuotes_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("repaired");
    QTest::addRow("after 称") << u"行书"_s << u"其中楷意多些的称行楷”，草意多些的称行草”。"_s
                              << u"其中楷意多些的称“行楷”，草意多些的称“行草”。"_s;
    // The word occurs twice, and the mark belongs to the second place, directly before the stray
    // closing one. The occurrence inside the book title must stay untouched.
    QTest::addRow("the word itself") << u"唐宋八大家"_s << u"《唐宋八大家文钞》，唐宋八大家”之名因此流行。"_s
                                     << u"《唐宋八大家文钞》，“唐宋八大家”之名因此流行。"_s;
    QTest::addRow("after 通 and 又称") << u"贪得无厌"_s << u"厌通餍”，满足。又称贪心不足”。"_s
                                       << u"厌通“餍”，满足。又称“贪心不足”。"_s;
    // The quotation starts after the closing title mark and runs over a comma, so the search may
    // not stop at the nearest punctuation.
    QTest::addRow("a quoted sentence after a book title")
        << u"噬脐莫及"_s << u"语出《左传》若不早图，其及图之乎？”齐同脐”。"_s
        << u"语出《左传》“若不早图，其及图之乎？”齐同“脐”。"_s;
    QTest::addRow("a short run alone") << u"桑基鱼塘"_s << u"基”指塘边的土埂。"_s << u"“基”指塘边的土埂。"_s;
    QTest::addRow("pairs left alone") << u"漏尽"_s << u"称为“漏尽”。"_s << u"称为“漏尽”。"_s;
    // No clue fits here, and a guess could change the meaning, so the lone closing mark is removed
    // and the words stay as they are.
    QTest::addRow("a mark that cannot be placed is dropped")
        << u"建安风骨"_s << u"李白称誉蓬莱文章建安骨”，都给予高度评价。"_s
        << u"李白称誉蓬莱文章建安骨，都给予高度评价。"_s;
}

void TestCharacters::openingQuotes()
{
    QFETCH(QString, word);
    QFETCH(QString, text);
    QFETCH(QString, repaired);
    QCOMPARE(RestoreOpeningQuotes(word, text), repaired);
}

// The wave mark stands for the word and the bar separates examples. The task is to find where the
// definition ends and the first example begins, though nothing in the source marks the spot.
void TestCharacters::examplesSetOff_data()
{
    QTest::addColumn<QString>("sense");
    QTest::addColumn<QString>("separated"); // empty: cannot be told apart
    // The second example, 服务～, is three characters long. Taking the same length from the end of
    // the first part gives 饮食～, and the colon goes before it.
    QTest::addRow("short examples of one length") << u"泛指职业饮食～｜服务～"_s << u"泛指职业：饮食～｜服务～"_s;
    QTest::addRow("examples opening with the word") << u"消耗～时间｜～人力物力"_s << u"消耗：～时间｜～人力物力"_s;
    QTest::addRow("examples ending with the word")
        << u"比喻不可分割的关系亲如～｜情同～"_s << u"比喻不可分割的关系：亲如～｜情同～"_s;
    QTest::addRow("a first example ending with the word") << u"国外销行～｜～奇闻"_s << u"国外：销行～｜～奇闻"_s;
    // After a semicolon the example is a whole sentence and not one of a list. It is left out, and
    // the definition is closed with a full stop.
    QTest::addRow("a sentence after a semicolon")
        << u"用笔写或画（多指开始写或画）；落笔好久没～了"_s << u"用笔写或画（多指开始写或画）。"_s;
    // The example could start at several places, and the empty result tells the caller that the
    // sense cannot be split, which is different from returning it unchanged.
    QTest::addRow("no way to tell") << u"谎话戮穿～。"_s << QString();
    QTest::addRow("a colon already there") << u"谎话：戳穿～。"_s << u"谎话：戳穿～。"_s;
    // This wave mark and the one in the next row do not open an example: one shows a variant form
    // of the word in brackets, the other joins two numbers. Both texts must come back unchanged.
    QTest::addRow("the word in brackets") << u"（～儿）不结果实的花。"_s << u"（～儿）不结果实的花。"_s;
    QTest::addRow("a range of numbers") << u"海拔多在3000～4000米之间。"_s << u"海拔多在3000～4000米之间。"_s;
    // Entries that write the word itself in their examples (here 一干, 一旦, 一叶).
    QTest::addRow("examples opening with the word itself")
        << u"有相互关系的一群人一干人犯｜一干高邻在这里"_s << u"有相互关系的一群人：一干人犯｜一干高邻在这里"_s;
    QTest::addRow("the word itself after a semicolon") << u"一天；一天之内一旦杀三卿｜三卿一旦亡"_s << u"一天。"_s;
    QTest::addRow("the word itself, no way to tell") << u"形容船小，也指小船万里风波一叶舟｜扁舟一叶"_s << QString();
    QTest::addRow("the word itself without examples")
        << u"一片树叶，常用来形容小船。"_s << u"一片树叶，常用来形容小船。"_s;
}

void TestCharacters::examplesSetOff()
{
    QFETCH(QString, sense);
    QFETCH(QString, separated);
    // A few rows need to know the word, because they spell it out instead of using the wave mark.
    // For the remaining ones the look-up gives an empty string, so they are tested on the wave
    // mark alone.
    static const QHash<QString, QString> words{{u"有相互关系的一群人一干人犯｜一干高邻在这里"_s, u"一干"_s},
                                               {u"一天；一天之内一旦杀三卿｜三卿一旦亡"_s, u"一旦"_s},
                                               {u"形容船小，也指小船万里风波一叶舟｜扁舟一叶"_s, u"一叶"_s},
                                               {u"一片树叶，常用来形容小船。"_s, u"一叶"_s}};
    QCOMPARE(SeparateExamples(sense, words.value(sense)), separated);
}

void TestCharacters::wordsByReading()
{
    const QList<WordEntry> words{{u"银行"_s, u"金融机构。"_s},
                                 {u"行走"_s, u"走路。"_s},
                                 {u"道行"_s, u"僧道修行的功夫。"_s},
                                 {u"行家"_s, u"内行人。"_s}};
    // The order of this list is the order of the sections on the page. hàng has no word in the
    // test and so gets no section.
    const QStringList readings{u"xíng"_s, u"háng"_s, u"héng"_s, u"hàng"_s};
    // 道行 is read with a neutral tone (heng): it goes under héng. 行家 has
    // no reading from the source.
    const QHash<QString, QString> in{{u"银行"_s, u"háng"_s}, {u"行走"_s, u"xíng"_s}, {u"道行"_s, u"heng"_s}};
    const QString page = WordsPage(u'行', words, readings, in);
    // Each heading is followed by its word. 道行 stands under héng although its syllable was given
    // as heng without a tone, and 行家, whose reading is unknown, comes last under 其他.
    const QStringList order{u"读 xíng"_s, u"行走"_s, u"读 háng"_s, u"银行"_s,
                            u"读 héng"_s, u"道行"_s, u"其他"_s,    u"行家"_s};
    // Each search starts just after the previous hit, so the parts must occur in this order and
    // not merely be present. A missing part gives -1, which is not greater than the last position
    // and fails the check.
    qsizetype at = -1;
    for (const QString &part : order) {
        const qsizetype next = page.indexOf(part, at + 1);
        QVERIFY2(next > at, qPrintable(part));
        at = next;
    }
    // One reading among the words, or one reading in all: no headings.
    QVERIFY(!WordsPage(u'行', words.mid(1, 1), readings, in).contains(u"读 "_s));
    QVERIFY(!WordsPage(u'浩', words, {u"hào"_s}, in).contains(u"读 "_s));
}

// The count says how many faults are found in one paragraph. The faulty rows are the damage that
// the repairs tested above are meant to remove, so this check can tell when a repair missed a
// case.
void TestCharacters::explanationProblems_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<int>("problems");
    QTest::addRow("sound") << u"<p><b>行业</b>　泛指职业：饮食行业｜服务行业。</p>"_s << 0;
    QTest::addRow("quotes in pairs") << u"<p><b>行书</b>　其中楷意多些的称“行楷”。</p>"_s << 0;
    QTest::addRow("a lost opening mark") << u"<p><b>行书</b>　其中楷意多些的称行楷”。</p>"_s << 1;
    // There is one mark of each kind, so counting them would find nothing wrong; their order has
    // to be looked at too.
    QTest::addRow("a closing mark before its opening") << u"<p><b>行书</b>　称”行楷“。</p>"_s << 1;
    QTest::addRow("examples run on") << u"<p><b>行业</b>　泛指职业饮食行业｜服务行业。</p>"_s << 1;
}

void TestCharacters::explanationProblems()
{
    QFETCH(QString, paragraph);
    QFETCH(int, problems);
    // A title paragraph stands in front as on a real page, and it must not add to the count.
    QCOMPARE(WordExplanationProblems(u"<p>标题</p>"_s + paragraph).size(), problems);
}

// Each mutation breaks one thing in tables that otherwise pass, and the message must name the
// table or the fault. The first row changes nothing and guards against a starting point that fails
// by itself.
void TestCharacters::validation_data()
{
    QTest::addColumn<Mutation>("mutate");
    QTest::addColumn<QString>("message");
    QTest::addRow("the valid tables pass") << Mutation([](TableRows &) {}) << QString();
    QTest::addRow("fewer than 20000 dictionary rows")
        << Mutation([](TableRows &t) { t[u"字典"_s].removeLast(); }) << u"字典"_s;
    // The character lies outside the range used for the dictionary rows, so it is certain to be
    // missing there.
    QTest::addRow("a list character missing from 字典")
        << Mutation([](TableRows &t) { t[u"男常用字"_s][5] = {u"𠀀"_s}; }) << u"不在字典中"_s;
    // The row is removed from the element table alone. The dictionary still has the character, so
    // the check for 五行 is the one that must respond.
    QTest::addRow("a list character missing from 五行")
        << Mutation([](TableRows &t) { t[u"五行"_s].removeAt(0x5003 - 0x4E00); }) << u"不在五行表中"_s;
    // The cell is not empty but holds just a line break, so a test for an empty string would let
    // it pass.
    QTest::addRow("a list character without a Kangxi count")
        << Mutation([](TableRows &t) { t[u"五行"_s][7][1] = u"\n"_s; }) << u"没有康熙笔画"_s;
    QTest::addRow("a list character without an element")
        << Mutation([](TableRows &t) { t[u"五行"_s][0x5001 - 0x4E00][2] = QString(); }) << u"没有五行"_s;
    QTest::addRow("a list shorter than 800")
        << Mutation([](TableRows &t) { t[u"女常用字"_s].removeLast(); }) << u"女常用字"_s;
    // Adding 701 characters to the 800 makes 1501, one above the limit of 1500. They are all in
    // the dictionary range, so the length is the only thing wrong.
    QTest::addRow("a list longer than 1500") << Mutation([](TableRows &t) {
        for (int i = 800; i < 1501; ++i)
            t[u"男常用字"_s] << QStringList{QString(QChar(0x4E00 + i))};
    }) << u"男常用字"_s;
}

// Both outcomes are checked: an error where none is expected fails the row, and so does a silent
// pass where a message was due.
void TestCharacters::validation()
{
    QFETCH(Mutation, mutate);
    QFETCH(QString, message);
    TableRows t = validTables();
    mutate(t);
    try {
        ValidateCharacterTables(t);
        QVERIFY2(message.isEmpty(), "no error");
    } catch (const InputError &e) {
        QVERIFY2(!message.isEmpty() && e.message().contains(message), qPrintable(e.message()));
    }
}

// The rule alone is not enough for the characters in the name lists; each needs an element
// confirmed by hand. The message gives the list, the number of open characters and the characters
// themselves.
void TestCharacters::checkedElements_data()
{
    QTest::addColumn<QString>("unchecked"); // list characters left out of 五行.tsv
    QTest::addColumn<QString>("message");
    QTest::addRow("every list character checked") << QString() << QString();
    QTest::addRow("a boys' character unchecked") << u"浩"_s << u"男常用字: 1 个字"_s;
    QTest::addRow("a girls' character unchecked") << u"雪"_s << u"女常用字: 1 个字在 五行.tsv 中没有核对过的五行：雪"_s;
    QTest::addRow("every unchecked character is named") << u"浩博"_s << u"浩 博"_s;
}

void TestCharacters::checkedElements()
{
    QFETCH(QString, unchecked);
    QFETCH(QString, message);
    TableRows t;
    // 琳 is in both lists, as a character may well be, and a single entry in the overrides covers
    // it twice.
    t[u"男常用字"_s] = {{u"浩"_s}, {u"博"_s}, {u"琳"_s}};
    t[u"女常用字"_s] = {{u"琳"_s}, {u"雪"_s}};
    CharacterOverrides o;
    for (QChar c : u"浩博琳雪"_s)
        if (!unchecked.contains(c))
            o.element.insert(c, u"水"_s);
    try {
        RequireCheckedElements(t, o);
        QVERIFY2(message.isEmpty(), "no error");
    } catch (const InputError &e) {
        QVERIFY2(!message.isEmpty() && e.message().contains(message), qPrintable(e.message()));
    }
}

// The copy of the real data is made on the first call and then kept for the rest of the run, so
// the rule tests that come earlier do not pay for it.
DataStore &TestCharacters::store()
{
    if (!m_store) {
        m_copy = std::make_unique<test::RealDataCopy>();
        m_store = m_copy->open();
    }
    return *m_store;
}

void TestCharacters::settledStrokes_data()
{
    QTest::addColumn<QString>("zi");
    QTest::addColumn<int>("strokes");
    // Kangxi counts that naming practice agrees on.
    const QString settled = u"李7 张11 刘15 陈16 杨13 黄12 赵14 吴7 周8 徐10 孙10 马10 朱6 胡11 郭15 何7 林8 罗20 "
                            "郑19 梁11 谢17 宋7 唐10 许11 韩17 曹11 彭12 曾12 田5 董15 潘16 袁10 蔡17 蒋17 余7 "
                            "于3 杜7 程12 魏18 苏22 吕7 丁2 沈8 姜9 崔11 谭19 陆16 汪8 欧15 司5 葛15 浩11 宇6 "
                            "轩10 涵12 梓11 子3 一1 思9 欣8 怡9 雨8 泽17 博12 文4 明8 华14 伟11 芳10 婷12 雪11 "
                            "琳13 嘉14 俊9 瑶15 萱15 然12 睿14 晨11 诗13 语14 铭14 杰12 叶15 范11 岳8"_s;
    // Each item is one character followed by its count, so 李7 splits into 李 and 7. The item also
    // names its row, passed through a format of its own.
    for (const QString &item : settled.split(u' '))
        QTest::addRow("%s", qPrintable(item)) << item.left(1) << item.mid(1).toInt();
}

// The count is read from the finished table and not computed here, so the test covers the rule,
// the overrides and the written data together. The store returns text, hence the conversion of the
// expected number.
void TestCharacters::settledStrokes()
{
    QFETCH(QString, zi);
    QFETCH(int, strokes);
    const auto row = store().FindRow(View::Wuxing, zi);
    QVERIFY(row);
    QCOMPARE(row->value(u"bihua"_s), QString::number(strokes));
}

void TestCharacters::realTables()
{
    DataStore &s = store();
    QVERIFY(s.RowCount(View::Characters) >= 20000);
    // The tables of elements and of dictionary characters must have the same number of rows, or
    // some character would have a page without naming facts or the reverse.
    QCOMPARE(FirstValue(s.RunQuery(u"SELECT count(*) AS n FROM 五行"_s), u"n"_s),
             FirstValue(s.RunQuery(u"SELECT count(*) AS n FROM 字典"_s), u"n"_s));
    for (View list : {View::BoysCommon, View::GirlsCommon}) {
        const int n = s.RowCount(list);
        QVERIFY(n >= 800 && n <= 1500);
        // RowAt counts from 1, so the loop runs up to and including n.
        for (int i = 1; i <= n; ++i) {
            const Row r = s.RowAt(list, i);
            // An empty string and a pair such as 金木 are also contained in the five characters. The
            // size check is what makes sure that there is exactly one element.
            QVERIFY2(r.value(u"bihua"_s).toInt() > 0 && u"金木水火土"_s.contains(r.value(u"wuxing"_s)) &&
                         r.value(u"wuxing"_s).size() == 1,
                     qPrintable(r.values().join(u' ')));
        }
    }
    // Characters that no parent gives a child stay out of both lists.
    const Rows unlucky = s.RunQuery(
        u"SELECT 字 FROM 男常用字 WHERE 字 IN ('死','病','鬼','凶','杀','亡','丧','穷','贱','奴') "
        "UNION SELECT 字 FROM 女常用字 WHERE 字 IN ('死','病','鬼','凶','杀','亡','丧','穷','贱','奴','妓','婢')"_s);
    QVERIFY(unlucky.isEmpty());
    // The pages are shown offline: no link and no external resource.
    const Rows external = s.RunQuery(u"SELECT zi FROM 字典 WHERE jijie LIKE '%<a %' OR xiangjie LIKE '%<a %' "
                                     "OR jijie LIKE '%src=%' OR xiangjie LIKE '%src=%' OR xiangjie LIKE '%http%' "
                                     "OR jijie LIKE '%url(%' OR xiangjie LIKE '%url(%'"_s);
    QVERIFY(external.isEmpty());
    // This follows 浩 from the raw records into the stored columns: the marked reading, the plain
    // one for searching and the simplified count.
    const auto hao = s.FindRow(View::Characters, u"浩"_s);
    QVERIFY(hao);
    QCOMPARE(hao->value(u"pinyin"_s), u"hào"_s);
    QCOMPARE(hao->value(u"py"_s), u"hao"_s);
    QCOMPARE(hao->value(u"bihua"_s), u"10"_s);
    // 吕 is read with ü, so its plain spelling in the real data must be lv, the case tried by
    // itself in plainPinyin().
    QCOMPARE(FirstValue(s.RunQuery(u"SELECT py FROM 字典 WHERE zi = ?"_s, {u"吕"_s}), u"py"_s), u"lv"_s);
    QVERIFY(FirstValue(s.RunQuery(u"SELECT xiangjie FROM 字典 WHERE zi = ?"_s, {u"浩"_s}), u"xiangjie"_s)
                .contains(u"浩荡"_s));
}

// Rules, tables and the data store need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestCharacters)
#include "tst_characters.moc"
