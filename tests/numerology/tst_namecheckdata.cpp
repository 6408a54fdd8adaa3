// The awkward-name checker on the built data file: the words' readings in
// context, the tone rule on the real lists, one name for each kind of word,
// the infamous people, and the ordinary names that are words.
#include "core/numerology/namecheck.h"
#include "core/numerology/nameresult.h"
#include "fixture.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;

// Runs the awkward-name checker against the built data file instead of invented lists, so a change
// in the word data can fail it as well as a change in the code. One set-up step opens the store
// and builds the name data on it, and both tests then use that shared state. The first test reads
// the word lists straight from the store and compares readings; the second passes whole names to
// the checker and looks at the first flag that comes back.
class TestNameCheckData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wordsReadInContext_data();
    void wordsReadInContext();
    void names_data();
    void names();

private:
    // Members are destroyed in reverse order: the name data first, then the store it was built on,
    // then the copy that opened the store. Keep the declarations in this order.
    std::unique_ptr<test::RealDataCopy> m_copy;
    std::unique_ptr<DataStore> m_store;
    std::unique_ptr<NameData> m_data;
};

void TestNameCheckData::initTestCase()
{
    // An unset variable gives an empty path, which does not exist, so it ends here too. A skip in
    // initTestCase() skips the tests as well, so none of them dereferences the null pointers.
    if (!QFile::exists(qEnvironmentVariable("QELVORA_DATA_FILE")))
        QSKIP("the data file has not been built");
    m_copy = std::make_unique<test::RealDataCopy>();
    m_store = m_copy->open();
    m_data = std::make_unique<NameData>(*m_store);
}

void TestNameCheckData::wordsReadInContext_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("reading");
    // The nine words whose characters' first readings are not the word's.
    QTest::addRow("地狱") << u"地狱"_s << u"di4 yu4"_s;
    QTest::addRow("墓地") << u"墓地"_s << u"mu4 di4"_s;
    QTest::addRow("地瓜") << u"地瓜"_s << u"di4 gua1"_s;
    // The digit is the tone, and 5 stands for the neutral tone, as in sou5 here and zi5 in 茄子.
    QTest::addRow("咳嗽") << u"咳嗽"_s << u"ke2 sou5"_s;
    QTest::addRow("膀胱") << u"膀胱"_s << u"pang2 guang1"_s;
    QTest::addRow("潦倒") << u"潦倒"_s << u"liao2 dao3"_s;
    QTest::addRow("茄子") << u"茄子"_s << u"qie2 zi5"_s;
    QTest::addRow("抹布") << u"抹布"_s << u"ma1 bu4"_s;
    QTest::addRow("鸡爪") << u"鸡爪"_s << u"ji1 zhua3"_s;
}

void TestNameCheckData::wordsReadInContext()
{
    QFETCH(QString, word);
    QFETCH(QString, reading);
    const NameCheckLists lists = NameChecker::ListsFromStore(*m_store);
    for (const HomophoneWord &w : lists.homophones)
        if (w.word == word) {
            // The first entry with this word decides the result; a later duplicate with another
            // reading would go unnoticed.
            QCOMPARE(w.py, reading);
            return;
        }
    QFAIL("the word is not in the list");
}

void TestNameCheckData::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("reason"); // a part of the first reason; empty: no flag
    // Read as words are read, with their tones.
    QTest::addRow("王德育 is not 地狱 (dì yù)") << u"王德育"_s << true << QString();
    QTest::addRow("王德宇 is not 地狱 (dì yù)") << u"王德宇"_s << true << QString();
    QTest::addRow("穆德 is not 墓地 (mù dì)") << u"穆德"_s << true << QString();
    QTest::addRow("庞光 sounds like 膀胱 (páng guāng)") << u"庞光"_s << true << u"膀胱"_s;
    // The syllables li and jia match 例假, but the tones are 3-1 against 4-4, so no flag may come.
    QTest::addRow("李佳怡 is not 例假 (lì jià)") << u"李佳怡"_s << false << QString();
    QTest::addRow("李佳琪 is not 例假") << u"李佳琪"_s << false << QString();
    QTest::addRow("李佳明 is not 例假") << u"李佳明"_s << true << QString();
    QTest::addRow("王彦辉 is not 烟灰 (yān huī)") << u"王彦辉"_s << true << QString();
    // One name for each kind of word.
    QTest::addRow("死亡: 宋忠 ≈ 送终") << u"宋忠"_s << true << u"送终"_s;
    QTest::addRow("疾病: 杨伟 ≈ 阳痿") << u"杨伟"_s << true << u"阳痿"_s;
    QTest::addRow("骂人: 秦寿 ≈ 禽兽") << u"秦寿"_s << true << u"禽兽"_s;
    QTest::addRow("粗俗: 谭瑜 ≈ 痰盂") << u"谭瑜"_s << false << u"痰盂"_s;
    QTest::addRow("动物: 张郎 ≈ 蟑螂") << u"张郎"_s << true << u"蟑螂"_s;
    QTest::addRow("不吉: 吴德 ≈ 无德") << u"吴德"_s << true << u"无德"_s;
    QTest::addRow("可笑: 戴瑜 ≈ 带鱼") << u"戴瑜"_s << false << u"带鱼"_s;
    // For infamous people the expected part is the whole phrase, not just the name, so this row
    // also fixes the wording of the reason.
    QTest::addRow("恶名: 秦慧 ≈ 秦桧") << u"秦慧"_s << false << u"与历史人物秦桧同音"_s;
    QTest::addRow("a traitor: 汪晶卫 ≈ 汪精卫") << u"汪晶卫"_s << true << u"与历史人物汪精卫同音"_s;
    // Words that are ordinary given names are names.
    QTest::addRow("王建国") << u"王建国"_s << true << QString();
    QTest::addRow("李国庆") << u"李国庆"_s << true << QString();
    QTest::addRow("赵建军") << u"赵建军"_s << true << QString();
    QTest::addRow("陈志强") << u"陈志强"_s << true << QString();
    QTest::addRow("张海燕") << u"张海燕"_s << false << QString();
    QTest::addRow("刘红梅") << u"刘红梅"_s << false << QString();
    QTest::addRow("李和平") << u"李和平"_s << true << QString();
    // The counter-case to the rows above: 科学 is also a word, but it is still flagged as everyday
    // language.
    QTest::addRow("李科学 stays a word") << u"李科学"_s << true << u"日常用语"_s;
}

void TestNameCheckData::names()
{
    QFETCH(QString, name);
    QFETCH(bool, male);
    QFETCH(QString, reason);
    const QList<NameFlag> flags = m_data->checker().check(name, 1, male);
    if (reason.isEmpty()) {
        // The message may be evaluated even when the check passes, so front() must not be reached
        // on an empty list.
        QVERIFY2(flags.isEmpty(), qPrintable(flags.isEmpty() ? QString() : flags.front().reason));
    } else {
        QVERIFY2(!flags.isEmpty(), qPrintable(name));
        QVERIFY2(flags.front().reason.contains(reason), qPrintable(flags.front().reason));
    }
}

QTEST_GUILESS_MAIN(TestNameCheckData)
#include "tst_namecheckdata.moc"
