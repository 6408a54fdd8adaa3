/*
 * Feeds short in-memory texts and branch numbers to the fun-text parsers and checks, and compares
 * what comes back. Two kinds of failure are told apart: ParseSections and WeddingRuleRows throw an
 * InputError whose message starts with file and line, while FestivalListProblems and
 * MissingFestivals return a list of complaints that is empty for sound input. Qt Test runs a slot
 * once for each row that its _data slot adds, so the column names and types there must match the
 * QFETCH calls. Each row is independent of the others.
 */
#include "funtexts.h"
#include "inputs.h"
#include "tablefile.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora::makedata;

class TestFunTexts : public QObject {
    Q_OBJECT
private slots:
    void sections();
    void sectionErrors_data();
    void sectionErrors();
    void festivalList_data();
    void festivalList();
    void missingFestivals();
    void taiSui_data();
    void taiSui();
    void weddingRuleRows();
    void weddingRuleLineErrors_data();
    void weddingRuleLineErrors();
};

void TestFunTexts::sections()
{
    // Lines starting with # are dropped both before the first section and inside one, and blank
    // lines at either end of a body are trimmed. The blank line between two paragraphs stays, so 甲
    // gives 第一段, an empty line, 第二段.
    const auto s = ParseSections(u"# comment\n\n[甲]\n\n第一段\n\n第二段\n\n[乙]\n# inside\n一行\n"_s, u"t.txt"_s);
    QCOMPARE(s.size(), 2);
    QCOMPARE(s.value(u"甲"_s), u"第一段\n\n第二段"_s);
    QCOMPARE(s.value(u"乙"_s), u"一行"_s);
}

void TestFunTexts::sectionErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addRow("text before the first section") << u"孤行\n[甲]\n文字"_s << u"t.txt:1: 第一个段落之前有文字"_s;
    QTest::addRow("a key twice") << u"[甲]\n一\n[甲]\n二"_s << u"t.txt:3: 段落 [甲] 重复"_s;
}

void TestFunTexts::sectionErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        ParseSections(text, u"t.txt"_s);
        QFAIL("no error");
    } catch (const InputError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestFunTexts::festivalList_data()
{
    QTest::addColumn<int>("line");     // 0-based line to replace
    QTest::addColumn<QString>("text"); // its new text
    QTest::addColumn<QString>("problem");
    // Line -1 leaves the list untouched, and an empty problem means that no complaint is expected.
    QTest::addRow("sound list") << -1 << QString() << QString();
    QTest::addRow("first line changed") << 0 << u"元旦[01/01]"_s << u"第一行不对"_s;
    QTest::addRow("date of another month") << 2 << u"植树节[04/12]"_s << u"不在本月"_s;
    // The whole February line is replaced, 春节 included, yet one problem is expected: lost
    // festivals are reported by MissingFestivals, not by this check.
    QTest::addRow("day past the month's end") << 1 << u"某日[02/30]"_s << u"不存在"_s;
    // A date carries no year, so 29 February is refused just as 30 February is.
    QTest::addRow("leap day") << 1 << u"某日[02/29]"_s << u"不存在"_s;
    QTest::addRow("lunar month thirteen") << 5 << u"某节[农历十三月初一]"_s << u"日期写法不明"_s;
    QTest::addRow("lunar day thirty-one") << 5 << u"某节[农历五月三十一]"_s << u"日期写法不明"_s;
    QTest::addRow("rule in another month") << 4 << u"母亲节[六月第二个星期日]"_s << u"不在本月"_s;
    QTest::addRow("stray text") << 3 << u"愚人节[04/01] 随便"_s << u"多余的文字"_s;
    QTest::addRow("empty month") << 6 << QString() << u"没有节日"_s;
    QTest::addRow("a solar term's eve") << 3 << u"清明节[清明当天] 寒食节[清明前一天]"_s << QString();
    QTest::addRow("the eve of an unknown term") << 3 << u"清明节[清明当天] 寒食节[谷雨前一天]"_s << u"日期写法不明"_s;
    QTest::addRow("the last day of a lunar month")
        << 1 << u"除夕[农历腊月最后一天] 春节[农历正月初一] 元宵节[农历正月十五]"_s << QString();
    QTest::addRow("January grows after its fixed opening")
        << 0 << u"新年元旦[01/01] 腊八节[农历十二月初八] 中国人民警察节[01/10]   "_s << QString();
}

void TestFunTexts::missingFestivals()
{
    const QString all = u"除夕[农历腊月最后一天] 春节[农历正月初一] 元宵节[农历正月十五] 寒食节[清明前一天] "
                        "清明节[清明当天] 端午节[农历五月初五] 七夕节[农历七月初七] 中秋节[农历八月十五] "
                        "重阳节[农历九月初九] 中国人民警察节[01/10]"_s;
    QCOMPARE(MissingFestivals(all), QStringList());
    QString lost = all;
    // The complaints come back with 除夕 before 寒食节, although 寒食节 is removed first here.
    lost.remove(u"寒食节[清明前一天] "_s).remove(u"除夕[农历腊月最后一天] "_s);
    QCOMPARE(MissingFestivals(lost), (QStringList{u"节日大全: 缺少除夕"_s, u"节日大全: 缺少寒食节"_s}));
    // A name inside another's date does not count.
    QCOMPARE(MissingFestivals(QString(all).replace(u"春节["_s, u"新春["_s)), QStringList{u"节日大全: 缺少春节"_s});
}

void TestFunTexts::festivalList()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    // Index n holds month n + 1, so index 2 is March and 04/12 is out of place there. The data
    // rows rely on this numbering.
    QStringList lines{u"新年元旦[01/01] 腊八节[农历十二月初八] 中国人民警察节[01/10]   "_s,
                      u"除夕[农历腊月最后一天] 春节[农历正月初一] 元宵节[农历正月十五] 情人节[02/14]"_s,
                      u"植树节[03/12]"_s,
                      u"寒食节[清明前一天] 清明节[清明当天]"_s,
                      u"母亲节[五月第二个星期日]"_s,
                      u"端午节[农历五月初五]"_s,
                      u"建党节[07/01]"_s,
                      u"七夕节[农历七月初七]"_s,
                      u"中秋节[农历八月十五] 教师节[09/10]"_s,
                      u"国庆节[10/01] 重阳节[农历九月初九]"_s,
                      u"感恩节[十一月第四个星期四]"_s,
                      u"冬至节[冬至当天] 圣诞节[12/25]"_s};
    if (line >= 0)
        lines[line] = text;
    const QStringList problems = FestivalListProblems(lines.join(u'\n'));
    if (problem.isEmpty()) {
        QCOMPARE(problems, QStringList());
    } else {
        // Exactly one complaint, so a bad entry must not set off a second one elsewhere in the
        // list.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(problem), qPrintable(problems.first()));
    }
}

void TestFunTexts::taiSui_data()
{
    // Branches run from 鼠 = 0 to 猪 = 11. A year's branch is (year - 4) mod 12: 2027 gives 2023 mod
    // 12 = 7.
    QTest::addColumn<int>("branch");
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("relations");
    // 2027 is a 未 year, 2024 a 辰 year.
    QTest::addRow("羊 in 未") << 7 << 7 << QStringList{u"值太岁"_s};
    // Branches six apart clash (1 and 7), and this pair is also a 刑 pair, so both relations are
    // listed.
    QTest::addRow("牛 in 未") << 1 << 7 << QStringList{u"冲太岁"_s, u"刑太岁"_s};
    QTest::addRow("狗 in 未") << 10 << 7 << QStringList{u"刑太岁"_s, u"破太岁"_s};
    QTest::addRow("鼠 in 未") << 0 << 7 << QStringList{u"害太岁"_s};
    // 三合 joins branches four apart: 3, 7 and 11.
    QTest::addRow("兔 in 未") << 3 << 7 << QStringList{u"三合"_s};
    QTest::addRow("猪 in 未") << 11 << 7 << QStringList{u"三合"_s};
    QTest::addRow("马 in 未") << 6 << 7 << QStringList{u"六合"_s};
    // 平 stands alone when no other relation holds, so the result is not an empty list.
    QTest::addRow("龙 in 未") << 4 << 7 << QStringList{u"平"_s};
    QTest::addRow("龙 in 辰") << 4 << 4 << QStringList{u"值太岁"_s};
    QTest::addRow("狗 in 辰") << 10 << 4 << QStringList{u"冲太岁"_s};
    QTest::addRow("牛 in 辰") << 1 << 4 << QStringList{u"破太岁"_s};
    QTest::addRow("兔 in 辰") << 3 << 4 << QStringList{u"害太岁"_s};
    QTest::addRow("鸡 in 辰") << 9 << 4 << QStringList{u"六合"_s};
    QTest::addRow("鼠 in 卯") << 0 << 3 << QStringList{u"刑太岁"_s};
    QTest::addRow("虎 in 申") << 2 << 8 << QStringList{u"冲太岁"_s, u"刑太岁"_s};
    // Good and bad relations may meet in one pair. The comparison is of lists, so the order 刑, 破,
    // 六合 is part of the expected result.
    QTest::addRow("蛇 in 申") << 5 << 8 << QStringList{u"刑太岁"_s, u"破太岁"_s, u"六合"_s};
}

void TestFunTexts::taiSui()
{
    QFETCH(int, branch);
    QFETCH(int, year);
    QFETCH(QStringList, relations);
    QCOMPARE(TaiSuiRelations(branch, year), relations);
}

void TestFunTexts::weddingRuleRows()
{
    // Each day becomes a row of its own with its 月建 repeated, so 甲子 丁卯 after 寅 gives two rows. The
    // carriage return must not stick to 丁卯.
    const auto rows = WeddingRuleRows(u"# 注释\n\n寅\t甲子 丁卯\r\n子\t乙丑\n"_s, u"r.tsv"_s);
    QCOMPARE(rows, (QList<QStringList>{{u"寅"_s, u"甲子"_s}, {u"寅"_s, u"丁卯"_s}, {u"子"_s, u"乙丑"_s}}));
}

void TestFunTexts::weddingRuleLineErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("no tab") << u"寅\t甲子\n子 乙丑\n"_s;
    // A lone space after the tab counts as no days.
    QTest::addRow("no days") << u"寅\t甲子\n子\t \n"_s;
    QTest::addRow("two tabs") << u"寅\t甲子\n子\t乙丑\t丁卯\n"_s;
}

void TestFunTexts::weddingRuleLineErrors()
{
    QFETCH(QString, text);
    try {
        WeddingRuleRows(text, u"r.tsv"_s);
        QFAIL("no error");
    } catch (const InputError &e) {
        // A good line precedes the bad one in each text, so the 2 shows that the faulty line
        // itself is reported.
        QCOMPARE(e.message(), u"r.tsv:2: 须为 月建<Tab>日干支（以空格分隔）"_s);
    }
}

// QTEST_GUILESS_MAIN needs no display. The moc file is included below because a class with
// Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestFunTexts)
#include "tst_funtexts.moc"
