// The surname pages: what makedata refuses in the source file, what a built
// page says about the reading, the place in the classic and the strokes, and
// the pages of the real data file.
#include "fixture.h"
#include "surnames.h"
#include "tablefile.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

namespace {

const QString kFile = u"百家姓.txt"_s;

SurnameCharacters characters()
{
    SurnameCharacters c;
    auto add = [&](QChar zi, const QString &reading, int strokes, int kangxi, const QString &element) {
        c.reading.insert(zi, reading);
        c.strokes.insert(zi, strokes);
        c.kangxi.insert(zi, kangxi);
        c.element.insert(zi, element);
    };
    add(u'王', u"wáng"_s, 4, 4, u"土"_s);
    add(u'曾', u"céng"_s, 12, 12, u"金"_s);
    add(u'欧', u"ōu"_s, 8, 15, u"土"_s);
    add(u'阳', u"yáng"_s, 6, 17, u"土"_s);
    add(u'司', u"sī"_s, 5, 5, u"金"_s);
    add(u'马', u"mǎ"_s, 3, 10, u"火"_s);
    return c;
}

QHash<QString, QString> readings()
{
    return {{u"曾"_s, u"zēng"_s}, {u"欧阳"_s, u"ōu yáng"_s}};
}

ClassicOrder classic()
{
    return ParseClassicText(u"# 原文\n周 吴 郑 王\n那 简 饶 空\n曾 毋 沙 乜\n上官 欧阳\n"_s, u"原文.txt"_s);
}

// An origin long enough for any page to pass the length rule.
const QString kLong = u"来源："_s + u"相传此姓源远流长，"_s.repeated(40);

QList<QStringList> build(const QString &text)
{
    return BuildSurnameRows(ParseSurnameFile(text, kFile), readings(), classic(), characters(), kFile);
}

} // namespace

class TestSurnames : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void page();
    void charCount();
    void coverage_data();
    void coverage();
    void realPages_data();
    void realPages();

private:
    std::unique_ptr<test::RealDataCopy> m_copy;
    std::unique_ptr<DataStore> m_store;
};

void TestSurnames::refusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // with the file and line it names
    QTest::addRow("a character not in the dictionary")
        << u"【王】\n读音：wáng\n%1\n\n【龘】\n读音：dá\n%1\n"_s.arg(kLong) << u"百家姓.txt:5: “龘”不在字典中"_s;
    QTest::addRow("a compound surname with a character not in the dictionary")
        << u"【欧龘】\n读音：ōu dá\n%1\n"_s.arg(kLong) << u"百家姓.txt:1: “龘”不在字典中"_s;
    QTest::addRow("a surname given twice")
        << u"【王】\n读音：wáng\n%1\n【王】\n读音：wáng\n%1\n"_s.arg(kLong) << u"百家姓.txt:4: “王”重复，第1行已有"_s;
    QTest::addRow("a reading other than the surname list's")
        << u"【曾】\n读音：céng\n%1\n"_s.arg(kLong) << u"百家姓.txt:1: “曾”读音为 céng，与姓氏读音.tsv的 zēng 不同"_s;
    QTest::addRow("an unlisted surname read otherwise than the dictionary")
        << u"【王】\n读音：wàng\n%1\n"_s.arg(kLong) << u"百家姓.txt:1: “王”读音为 wàng，与字典的 wáng 不同"_s;
    QTest::addRow("a compound surname missing from the surname list")
        << u"【司马】\n读音：sī mǎ\n%1\n"_s.arg(kLong) << u"百家姓.txt:1: 复姓“司马”的读音须先列入"_s;
    QTest::addRow("a page too short") << u"【司】\n读音：sī\n来源：出自官名。\n"_s << u"百家姓.txt:1: “司”的页面只有"_s;
    QTest::addRow("a block without a reading") << u"【王】\n%1\n"_s.arg(kLong) << u"百家姓.txt:1: “王”没有读音"_s;
    QTest::addRow("an unknown field") << u"【王】\n读音：wáng\n出处：某书\n"_s << u"百家姓.txt:3: 没有“出处”这个字段"_s;
    QTest::addRow("a field given twice") << u"【王】\n读音：wáng\n读音：wàng\n"_s << u"百家姓.txt:3: “读音”字段重复"_s;
    QTest::addRow("a line without a field")
        << u"【王】\n读音：wáng\n出自姬姓\n"_s << u"百家姓.txt:3: 应为“字段：内容”"_s;
    QTest::addRow("text before the first block")
        << u"# 说明\n读音：wáng\n【王】\n"_s << u"百家姓.txt:2: 第一个姓氏块"_s;
    QTest::addRow("a form note about the character only")
        << u"【王】\n读音：wáng\n%1\n字形：“王”为象形字，本义是斧钺\n"_s.arg(kLong)
        << u"百家姓.txt:1: “王”的字形说明与姓氏无关"_s;
    QTest::addRow("a spread line saying only that it is rare")
        << u"【欧阳】\n读音：ōu yáng\n%1\n分布：欧阳姓今天人口极少。\n"_s.arg(kLong)
        << u"百家姓.txt:1: “欧阳”的分布只说人口很少"_s;
    QTest::addRow("three characters") << u"【王曾王】\n读音：wáng\n"_s << u"百家姓.txt:1: 姓氏应为一个或两个汉字"_s;
}

void TestSurnames::refusals()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        build(text);
        QFAIL("no error");
    } catch (const InputError &e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

void TestSurnames::page()
{
    const QList<QStringList> rows = build(u"【曾】\n读音：zēng\n%1\n名人：曾参（曾子），春秋末年孔子的弟子\n"
                                          u"【欧阳】\n读音：ōu yáng\n%1\n郡望：渤海\n"
                                          u"【王】\n读音：wáng\n%1\n来源：写作<王>\n"_s.arg(kLong));
    QCOMPARE(rows.size(), 3);
    const QString zeng = rows[0][1];
    QCOMPARE(rows[0][0], u"曾"_s);
    QVERIFY(zeng.startsWith(u"<html><head><meta charset=\"utf-8\">"_s));
    QVERIFY(zeng.contains(u"<h2>曾姓</h2>"_s));
    QVERIFY(zeng.contains(u"曾是《百家姓》所列的第9个姓氏，见于“曾毋沙乜”一句，同句的还有毋、沙、乜。"_s));
    QVERIFY(zeng.contains(u"曾姓读作 zēng，“曾”是第一声（平声）。“曾”字另有 céng 等读音，作姓氏时读 zēng"_s));
    QVERIFY(zeng.contains(u"姓的末字是平声"_s));
    QVERIFY(zeng.contains(u"“曾”字五行属金，照五行相生的说法，土生金、金生水"_s));
    QVERIFY(zeng.contains(u"单姓的天格数是姓的康熙笔画加一，即13"_s));
    QVERIFY(zeng.contains(u"<li>曾参（曾子），春秋末年孔子的弟子。</li>"_s));

    // A compound surname: its place, its own reading, and the sum of both strokes.
    const QString ouyang = rows[1][1];
    QVERIFY(ouyang.contains(u"复姓欧阳是《百家姓》所列的第14个姓氏，见于“上官欧阳”一句，同句的还有上官。"_s));
    QVERIFY(ouyang.contains(u"欧阳姓读作 ōu yáng，“欧”是第一声（平声），“阳”是第二声（平声）。两字合为一个姓"_s));
    QVERIFY(ouyang.contains(u"复姓的天格数是两字康熙笔画之和，即32"_s));
    QVERIFY(ouyang.contains(u"郡望：渤海。"_s));

    // The source text is text, not markup.
    QVERIFY(rows[2][1].contains(u"写作&lt;王&gt;"_s));
    QVERIFY(!rows[2][1].contains(u"另有"_s));
    QVERIFY(rows[2][1].contains(u"“王”是第二声（平声）"_s));
}

void TestSurnames::charCount()
{
    QCOMPARE(HanCount(u"<html><head><style>h2{color:red}</style></head><body><h2>王姓</h2>"
                      u"<p>读作 wáng，“王”字4画。</p></body></html>"_s),
             7);
    QCOMPARE(HanCount(u"<p>𠀀㐀</p>"_s), 2); // outside the basic block
}

void TestSurnames::coverage_data()
{
    QTest::addColumn<QStringList>("surnames");
    QTest::addColumn<int>("extra"); // further surnames beyond the classic
    QTest::addColumn<QString>("message");
    const QStringList all = classic().surnames;
    QTest::addRow("the classic and enough others") << all << kMinSurnames - int(all.size()) << QString();
    QTest::addRow("a surname of the classic missing")
        << all.mid(1) << kMinSurnames << u"百家姓: 缺少《百家姓》中的“周”"_s;
    QTest::addRow("one row short") << all << kMinSurnames - int(all.size()) - 1
                                   << u"百家姓: 只有 499 个姓氏，至少应有 500 个"_s;
}

void TestSurnames::coverage()
{
    QFETCH(QStringList, surnames);
    QFETCH(int, extra);
    QFETCH(QString, message);
    QList<QStringList> rows;
    for (const QString &x : surnames)
        rows << QStringList{x, QString()};
    for (int i = 0; i < extra; ++i)
        rows << QStringList{u"姓%1"_s.arg(i), QString()};
    try {
        CheckSurnameCoverage(rows, classic());
        QVERIFY2(message.isEmpty(), "no error");
    } catch (const InputError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestSurnames::realPages_data()
{
    QTest::addColumn<QString>("xing");
    QTest::addColumn<QString>("says");
    QTest::addRow("the eighth surname of the classic")
        << u"王"_s << u"王是《百家姓》所列的第8个姓氏，见于“周吴郑王”一句"_s;
    QTest::addRow("a surname read otherwise") << u"单"_s << u"作姓氏时读 shàn"_s;
    QTest::addRow("a compound read otherwise") << u"尉迟"_s << u"尉迟姓读作 yù chí"_s;
    QTest::addRow("a compound's heaven grid: 司 5 and 馬 10") << u"司马"_s << u"两字康熙笔画之和，即15"_s;
    QTest::addRow("a single surname's heaven grid: 張 11") << u"张"_s << u"姓的康熙笔画加一，即12"_s;
    QTest::addRow("a modern surname") << u"肖"_s << u"肖姓不在《百家姓》之中"_s;
    QTest::addRow("哈 is read hǎ") << u"哈"_s << u"哈姓读作 hǎ"_s;
    QTest::addRow("独孤 has a page") << u"独孤"_s << u"独孤姓读作 dú gū"_s;
    QTest::addRow("黑 has a page") << u"黑"_s << u"<h2>黑姓</h2>"_s;
    QTest::addRow("么 has a page") << u"么"_s << u"么姓读作 yāo"_s;
}

void TestSurnames::realPages()
{
    QFETCH(QString, xing);
    QFETCH(QString, says);
    if (!m_store) {
        m_copy = std::make_unique<test::RealDataCopy>();
        m_store = m_copy->open();
    }
    const Rows rows = m_store->RunQuery(u"SELECT intro FROM 百家姓 WHERE xing = ?"_s, {xing});
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.first().at(0).contains(says), qPrintable(xing));
}

QTEST_GUILESS_MAIN(TestSurnames)
#include "tst_surnames.moc"
