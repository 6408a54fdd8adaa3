// The awkward-name checker and the order of names of equal score, on small
// lists written here (the real lists are checked against the data file in
// tst_nametables).
#include "core/numerology/chartable.h"
#include "core/numerology/namecheck.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;

Q_DECLARE_METATYPE(qelvora::NameFlagKind)

namespace {

// Characters with their dictionary reading (the first one for polyphones,
// as the dictionary lists 长 zhǎng and 曾 céng first).
CharTable fixtureChars()
{
    const QString readings =
        u"杜dù 子zǐ 腾téng 肚dù 疼téng 范fàn 统tǒng 饭fàn 桶tǒng 史shǐ 珍zhēn 香xiāng 屎shǐ 真zhēn "
        u"朱zhū 逸yì 群qún 猪zhū 一yī 李lǐ 科kē 学xué 知zhī 道dào 同tóng 时shí 相xiāng 克kè "
        u"长zhǎng 金jīn 前qián 作zuò 则zé 其qí 应yīng 明míng 浩hào 然rán 王wáng 曾céng 欧ōu 阳yáng "
        u"远yuǎn 增zēng 轩xuān 宇yǔ 涨zhǎng 江jiāng"_s;
    QList<CharacterRow> rows;
    for (const QString &item : readings.split(u' ')) {
        const QString pinyin = item.mid(1);
        rows.append({item.left(1), u"5"_s, pinyin, TonelessPinyin(pinyin), u"木"_s, u"5"_s});
    }
    CharTable chars(rows, {});
    chars.setNameReadings({{u"曾"_s, {u"zēng"_s}}}, {{QChar(u'长'), u"cháng"_s}});
    return chars;
}

const QStringList kWords{u"科学"_s, u"知道"_s, u"同时"_s, u"王子"_s};

QList<HomophoneWord> homophones()
{
    return {{u"肚子疼"_s, u"du zi teng"_s, u"疾病"_s},     {u"饭桶"_s, u"fan tong"_s, u"骂人的话"_s},
            {u"屎真香"_s, u"shi zhen xiang"_s, u"粗俗"_s}, {u"猪一群"_s, u"zhu yi qun"_s, u"可笑"_s},
            {u"相克"_s, u"xiang ke"_s, u"不吉"_s},         {u"增长"_s, u"zeng zhang"_s, u"测试用"_s},
            {u"鸥洋"_s, u"ou yang"_s, u"测试用"_s}};
}

} // namespace

class TestNameCheck : public QObject {
    Q_OBJECT

private slots:
    void flags_data();
    void flags();
    void reasonNamesTheWord();
    void tones_data();
    void tones();
    void people_data();
    void people();
    void ordinaryNamesAndAttestedPairsPass_data();
    void ordinaryNamesAndAttestedPairsPass();
    void checksAgreeWithPlainLookUps();
    void equalScoresTakeTurnsOverFirstCharacters();
    void flaggedNamesComeLast();
    void betterNameFirst_data();
    void betterNameFirst();
};

void TestNameCheck::flags_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("surnameLength");
    QTest::addColumn<bool>("male");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<NameFlagKind>("kind");

    const auto row = [](const char *what, const QString &name, int surname, bool male, bool flagged,
                        NameFlagKind kind = NameFlagKind::Word) {
        QTest::addRow("%s", what) << name << surname << male << flagged << kind;
    };
    row("杜子腾 reads as 肚子疼", u"杜子腾"_s, 1, true, true, NameFlagKind::Homophone);
    row("范统 reads as 饭桶 (one-character name)", u"范统"_s, 1, true, true, NameFlagKind::Homophone);
    row("史珍香 reads as 屎真香", u"史珍香"_s, 1, false, true, NameFlagKind::Homophone);
    row("朱逸群 reads as 猪一群", u"朱逸群"_s, 1, true, true, NameFlagKind::Homophone);
    row("李相克 holds the unlucky word itself", u"李相克"_s, 1, true, true, NameFlagKind::Homophone);
    row("李科学 is an everyday word", u"李科学"_s, 1, true, true, NameFlagKind::Word);
    row("李知道 is an everyday word", u"李知道"_s, 1, false, true, NameFlagKind::Word);
    row("李同时 is an everyday word", u"李同时"_s, 1, true, true, NameFlagKind::Word);
    row("王子 is a word as a whole name", u"王子"_s, 1, true, true, NameFlagKind::Word);
    row("李长长 doubles a character for a boy", u"李长长"_s, 1, true, true, NameFlagKind::Doubled);
    row("李金金 doubles a character for a boy", u"李金金"_s, 1, true, true, NameFlagKind::Doubled);
    row("李金金 is fine for a girl", u"李金金"_s, 1, false, false);
    row("李其应 is two grammar characters", u"李其应"_s, 1, true, true, NameFlagKind::Grammar);
    row("李则作 is two grammar characters", u"李则作"_s, 1, true, true, NameFlagKind::Grammar);
    row("李前作 is two grammar characters", u"李前作"_s, 1, false, true, NameFlagKind::Grammar);
    row("李其明 has one grammar character only", u"李其明"_s, 1, true, false);
    row("李浩然 is a plain good name", u"李浩然"_s, 1, true, false);
    // 长 reads cháng in a given name: 李长 does not meet 涨 zhǎng.
    row("曾长 reads zēng cháng, not 增长 zēng zhǎng", u"曾长"_s, 1, true, false);
    // The surname keeps its own reading: 曾 is zēng as a surname.
    row("曾涨 reads as 增长 with the surname's reading", u"曾涨"_s, 1, true, true, NameFlagKind::Homophone);
    row("a sound wholly inside the surname does not count", u"欧阳江"_s, 2, true, false);
    row("a name without a given name is not checked", u"李"_s, 1, true, false);
}

void TestNameCheck::flags()
{
    QFETCH(QString, name);
    QFETCH(int, surnameLength);
    QFETCH(bool, male);
    QFETCH(bool, flagged);
    QFETCH(NameFlagKind, kind);

    const CharTable chars = fixtureChars();
    const NameChecker checker(chars, kWords, homophones(), u"其应则作前同时"_s);
    QCOMPARE(checker.flagged(name, surnameLength, male), flagged);
    const QList<NameFlag> flags = checker.check(name, surnameLength, male);
    QCOMPARE(flags.isEmpty(), !flagged);
    if (flagged)
        QCOMPARE(flags.front().kind, kind);
}

void TestNameCheck::reasonNamesTheWord()
{
    const CharTable chars = fixtureChars();
    const NameChecker checker(chars, kWords, homophones(), {});
    const QList<NameFlag> flags = checker.check(u"杜子腾"_s, 1, true);
    QCOMPARE(flags.size(), 1);
    QVERIFY2(flags[0].reason.contains(u"杜子腾"_s) && flags[0].reason.contains(u"肚子疼"_s) &&
                 flags[0].reason.contains(u"疾病"_s),
             qPrintable(flags[0].reason));
}

// The lists as the data file gives them now: readings with tone numbers,
// some words marked strong.
CharTable toneChars()
{
    const QString readings =
        u"杜dù 子zǐ 腾téng 范fàn 凡fán 通tōng 统tǒng 李lǐ 佳jiā 丽lì 例lì 假jià 彦yàn 辉huī 烟yān "
        u"灰huī 施shī 详xiáng 秦qín 桧huì 慧huì 惠huì 明míng 曾céng 涨zhǎng 史shǐ 珍zhēn 香xiāng 吧ba 王wáng "
        u"德dé 宇yǔ 育yù 地dì 狱yù 建jiàn 国guó 科kē 学xué 以yǐ 其qí 应yīng"_s;
    QList<CharacterRow> rows;
    for (const QString &item : readings.split(u' ')) {
        const QString pinyin = item.mid(1);
        rows.append({item.left(1), u"5"_s, pinyin, TonelessPinyin(pinyin), u"木"_s, u"5"_s});
    }
    CharTable chars(rows, {});
    chars.setNameReadings({{u"曾"_s, {u"zēng"_s}}}, {});
    return chars;
}

NameCheckLists toneLists()
{
    NameCheckLists lists;
    lists.homophones = {
        {u"肚子疼"_s, u"du4 zi5 teng2"_s, u"疾病"_s, false}, {u"例假"_s, u"li4 jia4"_s, u"生理期"_s, true},
        {u"烟灰"_s, u"yan1 hui1"_s, u"可笑"_s, false},       {u"饭桶"_s, u"fan4 tong3"_s, u"骂人的话"_s, true},
        {u"增长"_s, u"zeng1 zhang3"_s, u"测试用"_s, false},  {u"地狱"_s, u"di4 yu4"_s, u"死亡"_s, false},
        {u"史吧"_s, u"shi3 ba1"_s, u"测试用"_s, false},      {u"屎真香"_s, u"shi3 zhen1 xiang1"_s, u"粗俗"_s, false},
    };
    lists.people = {{u"秦桧"_s, u"qin2 hui4"_s, u"南宋宰相"_s, false}};
    lists.words = {u"建国"_s, u"科学"_s};
    lists.givenNames = {u"建国"_s};
    lists.grammarCharacters = u"以其应"_s;
    lists.attestedPairs = {u"其应"_s};
    return lists;
}

void TestNameCheck::tones_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("flagged");
    QTest::addRow("the word's neutral tone meets any: 杜子腾 dù zǐ téng ≈ 肚子疼 dù zi téng") << u"杜子腾"_s << true;
    QTest::addRow("two tones off, even for a strong word: 李佳 lǐ jiā ≠ 例假 lì jià") << u"李佳明"_s << false;
    QTest::addRow("the same tones flag the strong word: 例假") << u"例假"_s << true;
    QTest::addRow("one tone off, strong word: 李假 lǐ jià ≈ 例假 lì jià") << u"李假"_s << true;
    QTest::addRow("one tone off, plain word: 彦辉 yàn huī ≠ 烟灰 yān huī") << u"王彦辉"_s << false;
    QTest::addRow("one tone off, strong word: 范通 fàn tōng ≈ 饭桶 fàn tǒng") << u"范通"_s << true;
    QTest::addRow("two tones off, strong word: 凡通 fán tōng ≠ 饭桶 fàn tǒng") << u"凡通"_s << false;
    QTest::addRow("the name's neutral tone meets any: 史吧 shǐ ba ≈ shǐ bā") << u"史吧"_s << true;
    QTest::addRow("exact: 史珍香 shǐ zhēn xiāng ≈ 屎真香") << u"史珍香"_s << true;
    QTest::addRow("three syllables carry one tone off: 施珍香 shī zhēn xiāng ≈ 屎真香") << u"施珍香"_s << true;
    QTest::addRow("but not two: 施珍详 shī zhēn xiáng ≠ 屎真香") << u"施珍详"_s << false;
    QTest::addRow("the surname's own tone: 曾涨 zēng zhǎng ≈ 增长") << u"曾涨"_s << true;
    QTest::addRow("地狱 reads dì yù: 德宇 dé yǔ is far from it") << u"王德宇"_s << false;
    QTest::addRow("地狱 reads dì yù: 德育 dé yù is far from it") << u"王德育"_s << false;
}

void TestNameCheck::tones()
{
    QFETCH(QString, name);
    QFETCH(bool, flagged);
    const CharTable chars = toneChars();
    const NameChecker checker(chars, toneLists());
    const QList<NameFlag> flags = checker.check(name, 1, false);
    QVERIFY2(flags.isEmpty() != flagged, qPrintable(flags.isEmpty() ? u"-"_s : flags.front().reason));
    QCOMPARE(checker.flagged(name, 1, false), flagged);
    if (flagged)
        QCOMPARE(flags.front().kind, NameFlagKind::Homophone);
}

void TestNameCheck::people_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addRow("the person's own name") << u"秦桧"_s << u"与历史人物秦桧同音"_s;
    QTest::addRow("the same sound: 秦慧 qín huì") << u"秦慧"_s << u"与历史人物秦桧同音"_s;
    QTest::addRow("the same sound: 秦惠 qín huì") << u"秦惠"_s << u"与历史人物秦桧同音"_s;
    QTest::addRow("another tone: 秦辉 qín huī") << u"秦辉"_s << QString();
    QTest::addRow("only the whole name counts: 秦慧明") << u"秦慧明"_s << QString();
}

void TestNameCheck::people()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const CharTable chars = toneChars();
    const NameChecker checker(chars, toneLists());
    const QList<NameFlag> flags = checker.check(name, 1, true);
    QCOMPARE(checker.flagged(name, 1, true), !reason.isEmpty());
    if (reason.isEmpty()) {
        QVERIFY(flags.isEmpty());
    } else {
        QCOMPARE(flags.size(), 1);
        QCOMPARE(flags.front().kind, NameFlagKind::Person);
        QCOMPARE(flags.front().reason, reason);
    }
}

void TestNameCheck::ordinaryNamesAndAttestedPairsPass_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("flagged");
    QTest::addRow("建国 is a word but an ordinary given name") << u"王建国"_s << false;
    QTest::addRow("科学 is a word only") << u"王科学"_s << true;
    QTest::addRow("其应 is an attested pair of grammar characters") << u"王其应"_s << false;
    QTest::addRow("应其 is two grammar characters") << u"王应其"_s << true;
}

void TestNameCheck::ordinaryNamesAndAttestedPairsPass()
{
    QFETCH(QString, name);
    QFETCH(bool, flagged);
    const CharTable chars = toneChars();
    const NameChecker checker(chars, toneLists());
    QCOMPARE(checker.flagged(name, 1, true), flagged);
    QCOMPARE(checker.attestedPair(QStringView(name).mid(1)), name == u"王其应"_s);
}

// The checks skip the look-ups that quick filters rule out; over a grid of
// names with thousands of words, homophones, word names and people, no word
// is missed and no other name flagged: every verdict and key agrees with a
// plain look-up in the lists, and flagged() with check().
void TestNameCheck::checksAgreeWithPlainLookUps()
{
    // 200 characters on 40 syllables, so that many share a reading.
    const QStringList syllables = (u"ba bo ka ke ma mi na ni la li ta ti da di ga gu ha hu ja ji "
                                   u"qa qi xa xi za zi ca ci sa si ra ri wa wu ya yu pa pi fa fu"_s)
                                      .split(u' ');
    constexpr int kChars = 200;
    QList<CharacterRow> rows{{u"李"_s, u"7"_s, u"lǐ"_s, u"li"_s, u"木"_s, u"7"_s}};
    QString pool;
    for (int i = 0; i < kChars; ++i) {
        const QChar c(0x4E00 + 3 * i); // spread over the block like real characters
        pool += c;
        const QString py = syllables[i % syllables.size()];
        rows.append({QString(c), u"5"_s, py, py, u"木"_s, u"5"_s});
    }
    const CharTable chars(rows, {});
    const auto syllable = [&](QChar c) { return c == u'李' ? u"li"_s : syllables[(c.unicode() - 0x4E00) / 3 % 40]; };

    // A pattern of pairs, dense enough to fill the filters.
    QSet<QString> words, homophoneReadings, wordNames, people;
    QStringList wordList;
    QList<HomophoneWord> homophoneList;
    NameUsage usage;
    for (int a = 0; a < kChars; ++a)
        for (int b = 0; b < kChars; ++b) {
            const QString pair = QString(pool[a]) + pool[b];
            if ((a * 7 + b * 13) % 11 == 0) {
                words.insert(pair);
                wordList << pair;
            }
            if ((a * 3 + b) % 23 == 0) {
                wordNames.insert(pair);
                usage.words << pair;
            }
            if ((a + 2 * b) % 97 == 0) {
                people.insert(u"李"_s + pair);
                usage.people << u"李"_s + pair;
            }
        }
    for (int a = 0; a < syllables.size(); ++a)
        for (int b = 0; b < syllables.size(); ++b)
            if ((a * 5 + b * 3) % 17 == 0) {
                const QString py = syllables[a] + u' ' + syllables[b];
                homophoneReadings.insert(py);
                homophoneList.append({u"谐音"_s, py, u"测试用"_s});
            }
    for (int a = 0; a < kChars; a += 31) {
        people.insert(u"李"_s + pool[a]);
        usage.people << u"李"_s + pool[a];
    }
    QVERIFY(words.size() > 3000 && homophoneReadings.size() > 50 && wordNames.size() > 1000 && people.size() > 300);

    const NameChecker checker(chars, wordList, homophoneList, {});
    const NameRanks ranks(QStringList{}, QStringList{}, usage);
    int flaggedCount = 0;
    for (const bool male : {true, false})
        for (const QChar a : pool)
            for (const QString &given : {QString(a), QString(a) + pool[(a.unicode() * 7) % kChars]}) {
                const QString name = u"李"_s + given;
                const auto reads = [&](qsizetype from) {
                    return name.size() - from >= 2 &&
                           homophoneReadings.contains(syllable(name[from]) + u' ' + syllable(name[from + 1]));
                };
                const bool expected = reads(0) || reads(1) || words.contains(given) || words.contains(name) ||
                                      (male && given.size() == 2 && given[0] == given[1]);
                QCOMPARE(checker.flagged(name, 1, male), expected);
                QCOMPARE(checker.check(name, 1, male).isEmpty(), !expected);
                flaggedCount += expected;
                const NameOrder order{&checker, &ranks, 1, male};
                const NameOrder::Key key = order.key(name);
                QCOMPARE(key.flagged, expected);
                QCOMPARE(key.attested, !wordNames.contains(given) && !people.contains(name));
            }
    // And over every pair: each word of the list is flagged.
    for (const QString &w : wordList)
        QVERIFY2(checker.flagged(u"李"_s + w, 1, false), qPrintable(w));
    QVERIFY(flaggedCount > 20);
}

void TestNameCheck::equalScoresTakeTurnsOverFirstCharacters()
{
    // 100 names of one score in generation order, as a high-score run lists
    // them: every name with 俊 first, then every name with 欣, …
    const QString firsts = u"俊欣浩子宇梓明思文天"_s;
    const QString seconds = u"轩涵然杰泽辰博睿豪宁"_s;
    QStringList list;
    for (QChar c : firsts + seconds)
        list << QString(c);
    const NameRanks ranks(list, {});
    const NameOrder order{nullptr, &ranks, 1, true};
    std::vector<NameOrder::Key> keys;
    QStringList names;
    for (QChar f : firsts)
        for (QChar s : seconds) {
            names << u"李"_s + f + s;
            keys.push_back(order.key(names.back()));
        }
    const std::vector<int> sorted = OrderEqualScores(keys);
    QCOMPARE(sorted.size(), size_t(100));
    QSet<QChar> top;
    for (int i = 0; i < 20; ++i)
        top.insert(names[sorted[static_cast<size_t>(i)]][1]);
    QVERIFY2(top.size() >= 10, qPrintable(QString::number(top.size())));
    // The most common characters lead.
    QCOMPARE(names[sorted[0]], u"李俊轩"_s);
    // A permutation: every name once.
    const QSet<int> seen(sorted.begin(), sorted.end());
    QCOMPARE(seen.size(), 100);
}

void TestNameCheck::flaggedNamesComeLast()
{
    const CharTable chars = fixtureChars();
    const NameChecker checker(chars, kWords, homophones(), {});
    const NameRanks ranks({u"科"_s, u"学"_s, u"浩"_s, u"然"_s}, {});
    const NameOrder order{&checker, &ranks, 1, true};
    // 李科学 is made of the two most common characters but is a word.
    const QStringList names{u"李科学"_s, u"李浩然"_s};
    std::vector<NameOrder::Key> keys;
    for (const QString &n : names)
        keys.push_back(order.key(n));
    QCOMPARE(OrderEqualScores(keys), (std::vector<int>{1, 0}));
}

void TestNameCheck::betterNameFirst_data()
{
    QTest::addColumn<QString>("worse");
    QTest::addColumn<QString>("better");
    QTest::addColumn<bool>("male");
    // In each row the worse name is made of characters at least as common
    // as the better one's, and comes first in generation order.
    QTest::addRow("然 seldom stands first") << u"李然浩"_s << u"李浩然"_s << true;
    QTest::addRow("远 leans to boys") << u"李怡远"_s << u"李怡婷"_s << false;
    QTest::addRow("three level tones") << u"张英光"_s << u"张英华"_s << true;
    QTest::addRow("one syllable twice") << u"欧阳萱璇"_s << u"欧阳萱静"_s << false;
    QTest::addRow("张刚 rhymes") << u"张刚睿"_s << u"张哲睿"_s << true;
    QTest::addRow("波利 is a word") << u"李波利"_s << u"李军宏"_s << true;
    QTest::addRow("李彦宏 is a known person") << u"李彦宏"_s << u"李军宏"_s << true;
}

void TestNameCheck::betterNameFirst()
{
    QFETCH(QString, worse);
    QFETCH(QString, better);
    QFETCH(bool, male);
    QList<CharacterRow> rows;
    const QString readings = u"李lǐ 然rán 浩hào 张zhāng 英yīng 光guāng 华huá 欧ōu 阳yáng 萱xuān 璇xuán 静jìng "
                             u"刚gāng 哲zhé 睿ruì 波bō 利lì 彦yàn 宏hóng 军jūn 怡yí 远yuǎn 婷tíng"_s;
    for (const QString &item : readings.split(u' '))
        rows.append({item.left(1), u"5"_s, item.mid(1), TonelessPinyin(item.mid(1)), u"木"_s, u"5"_s});
    const CharTable chars(rows, {});
    const QStringList boys = (u"浩然英刚光华哲睿波军利彦宏远"_s).split(QString(), Qt::SkipEmptyParts);
    // 远 and 婷 far down the girls' list, 远 near the top of the boys'.
    QStringList girls = (u"怡萱璇静"_s).split(QString(), Qt::SkipEmptyParts);
    for (int i = 0; i < 150; ++i)
        girls << QString(QChar(0x4E00 + i));
    girls << u"远"_s << u"婷"_s;
    NameUsage usage;
    usage.positions.insert(QChar(u'然'), {1, 30});
    usage.positions.insert(QChar(u'浩'), {30, 1});
    usage.words << u"波利"_s;
    usage.people << u"李彦宏"_s;
    NameRanks ranks(boys, girls, usage);
    ranks.setSounds(chars);
    const int surnameLength = worse.startsWith(u"欧阳") ? 2 : 1;
    const NameOrder order{nullptr, &ranks, surnameLength, male};
    const std::vector<NameOrder::Key> keys{order.key(worse), order.key(better)};
    QCOMPARE(OrderEqualScores(keys), (std::vector<int>{1, 0}));
}

QTEST_GUILESS_MAIN(TestNameCheck)
#include "tst_namecheck.moc"
