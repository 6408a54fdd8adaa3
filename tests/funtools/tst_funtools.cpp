/*
 * Drives the fun-tools window the way a user does: tests click buttons, type and pick list items
 * by object name, then compare the labels and memos that result. init() gives each test a new data
 * file built from the rows below, a dialog recorder and a main window, and borrows the TForm13
 * window from that main window's context. The expected texts in the tests repeat fixture rows word
 * for word, so the two must change together. The last test replaces the main window with one on a
 * copy of the built data file, or is skipped when that copy cannot be made.
 */
#include "fixture.h"
#include "guitest.h"
#include "layoutcheck.h"
#include "recordingdialogs.h"

#include "core/funtools/zodiacfortune.h"
#include "gui/app/tform1.h"
#include "gui/funtools/tform13.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// Builds one chart row as id, age and a cell for each token of months, with "-" standing for an
// empty cell. "男 - 女" gives 男, a null string and 女. The split is at single spaces and keeps empty
// parts, so a doubled space would add a cell and shift the later months by one.
QStringList chartRow(const QString &id, const QString &age, const QString &months)
{
    QStringList row{id, age};
    for (const QString &m : months.split(u' '))
        row << (m == u"-" ? QString() : m);
    return row;
}

// Starts from the basic tables and sets the ones the window reads, with just enough rows for hits
// and misses. Adding a row can break a test that counts on its absence.
TableRows funTables()
{
    TableRows t = BasicTables();
    t[u"指纹预测"_s] = {{u"OXOXO"_s, u"斗箕相间的解析"_s}, {u"XXXXX"_s, u"五箕的解析"_s}};
    // 狮子座 with 射手座 is stored in this order only; starSignPairing() asks for the reverse and
    // expects empty results.
    t[u"星座配对"_s] = {{u"白羊座"_s, u"白羊座"_s, u"知己同心"_s, u"一看就懂"_s, u"同宫的正文"_s},
                        {u"狮子座"_s, u"射手座"_s, u"天生一对"_s, u"火象相投"_s, u"三合的正文"_s}};
    // Month 1 男, 2 女, 3 another value, 4 empty.
    t[u"生男生女"_s] = {chartRow(u"1"_s, u"18"_s, u"男 女 男孩 - 女 女 女 女 女 女 女 男"_s),
                        chartRow(u"2"_s, u"45"_s, u"女 女 女 女 女 女 女 女 女 女 女 男"_s)};
    // B with AB has no reverse row either, and bloodTypes() depends on that.
    t[u"血型配对"_s] = {{u"B"_s, u"AB"_s, u"相得益彰"_s, u"B 与 AB 的正文"_s},
                        {u"A"_s, u"A"_s, u"相敬如宾"_s, u"两个 A 型"_s}};
    // 鼠 has two rows, so a lookup by the animal alone could return the wrong text; the relation to
    // the year must match too.
    t[u"生肖运势"_s] = {{u"鼠"_s, u"冲太岁"_s, u"鼠冲太岁的说法"_s},
                        {u"马"_s, u"值太岁"_s, u"马的本命年"_s},
                        {u"鼠"_s, u"平"_s, u"鼠的平年"_s}};
    // 己巳 in the 子 month: 3 January 2013, the first line of the list.
    t[u"嫁娶宜日"_s] = {{u"子"_s, u"己巳"_s}, {u"寅"_s, u"癸丑"_s}};
    // The trailing spaces of the first text matter: fixedTextsAreShown() compares the whole
    // string, so it also proves that nothing is trimmed.
    t[u"固定文本"_s] = {{u"节日大全"_s, u"新年元旦[01/01] 腊八节[农历十二月初八]   "_s},
                        {u"指纹说明"_s, u"民间常说，人的性情与生俱来。巧的是，人\n看指纹"_s},
                        {u"生男生女说明"_s, u"本数据来源流传多年的《清宫珍藏生男生女预测表》。\n用虚岁"_s}};
    return t;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each test and around every row of a _data table.
class TestFunTools : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsOnTheWeddingDays();
    void toolButtonsOpenTheirPages_data();
    void toolButtonsOpenTheirPages();
    void weddingDaysFollowTheYear();
    void fixedTextsAreShown();
    void fortunesBrowse();
    void fortuneYearStartsAtTheYearOfToday();
    void folkloreNotice_data();
    void folkloreNotice();
    void fingerprintFound_data();
    void fingerprintFound();
    void fingerprintMissKeepsTheLastResult_data();
    void fingerprintMissKeepsTheLastResult();
    void starSignPairing();
    void boyOrGirl_data();
    void boyOrGirl();
    void bloodTypes();
    void reopeningKeepsPageAndResults();
    void pagesAreLaidOutCleanly();
    void realDataAnswersEveryChoice();

private:
    // Declared in the order they are built. Members are destroyed in reverse, so the main window
    // would go before the dialogs and the file it was given, the same order as in cleanup().
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_main;
    // Borrowed from m_main's context and not owned here. It dangles as soon as m_main is reset, so
    // whoever rebuilds m_main must fetch it again.
    TForm13 *m_w = nullptr;
    // Finds a control of the fun-tools window by object name and type. A missing one ends the
    // whole run through qFatal, so callers can use the result without a null check.
    template <typename T> T *child(const QString &name)
    {
        T *c = m_w->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    QString text(const QString &label) { return child<QLabel>(label)->text(); }
    QString memo(const QString &name) { return child<QPlainTextEdit>(name)->toPlainText(); }
    // Looks for QAbstractButton, the common base class, so one helper serves both push buttons and
    // tool buttons.
    void click(const QString &button) { QTest::mouseClick(child<QAbstractButton>(button), Qt::LeftButton); }
    // Picks an item by its text. When the text is absent, QVERIFY2 marks the test failed but
    // returns from this helper only, and the calling test goes on. Choosing the item that is
    // already current emits no change signal.
    void choose(const QString &combo, const QString &item)
    {
        auto *c = child<QComboBox>(combo);
        const int i = c->findText(item);
        QVERIFY2(i >= 0, qPrintable(item));
        c->setCurrentIndex(i);
    }
    QString currentPage() { return m_w->pages()->currentWidget()->objectName(); }
};

// The data file comes first because the main window is given its path, and the recorder comes
// before the window that receives it.
void TestFunTools::init()
{
    m_fx = std::make_unique<FixtureFile>(funTables());
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_main = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
    m_w = m_main->context().windows.get<TForm13>();
    // A failure in init() keeps the test function from running, so no test body meets a null m_w.
    QVERIFY(m_w);
    // Building the main window must not bring this window up by itself; the tests show it
    // explicitly.
    QVERIFY(!m_w->isVisible());
    m_w->show();
}

void TestFunTools::cleanup()
{
    m_main.reset();
    // Asked after the window is gone and while the recorder still exists. If it fails, the
    // function returns here and the next init() replaces the recorder and the file.
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

// Pins the state before any input: the first page, the preset choices and the sizes of the lists
// that later tests pick from.
void TestFunTools::startsOnTheWeddingDays()
{
    QCOMPARE(m_w->windowTitle(), u"趣味工具"_s);
    QCOMPARE(m_w->size(), QSize(643, 500));
    QCOMPARE(currentPage(), u"TabSheet1"_s);
    QCOMPARE(child<QSpinBox>(u"SpinEdit1"_s)->value(), 2013);
    QCOMPARE(child<QComboBox>(u"ComboBox2"_s)->currentText(), u"白羊座"_s);
    QCOMPARE(child<QComboBox>(u"ComboBox3"_s)->currentText(), u"白羊座"_s);
    QCOMPARE(child<QComboBox>(u"ComboBox1"_s)->currentText(), u"18"_s);
    // 28 items from 18 onwards fit the ages 18 to 45, since 45 - 18 + 1 = 28. These are also the
    // two ages that have a chart row in the fixture.
    QCOMPARE(child<QComboBox>(u"ComboBox1"_s)->count(), 28);
    QCOMPARE(child<QComboBox>(u"ComboBox4"_s)->currentText(), u"1"_s);
    QCOMPARE(child<QComboBox>(u"ComboBox4"_s)->count(), 12);
    QCOMPARE(child<QComboBox>(u"ComboBox5"_s)->currentText(), u"A"_s);
    QCOMPARE(child<QComboBox>(u"ComboBox6"_s)->currentText(), u"A"_s);
    QCOMPARE(child<QLineEdit>(u"Edit4"_s)->maxLength(), 5);
    QCOMPARE(text(u"Label14"_s), u"预测结果："_s);
    for (QPlainTextEdit *m : m_w->findChildren<QPlainTextEdit *>())
        QVERIFY2(m->isReadOnly(), qPrintable(m->objectName()));
    QVERIFY(m_dialogs->messages.isEmpty());
}

// The row tag doubles as the expected caption of the button. Button and page numbers need not
// agree (ToolButton3 opens TabSheet13), and the tab title can be longer than the caption, as for
// 生肖纪年.
void TestFunTools::toolButtonsOpenTheirPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("tab");
    QTest::addRow("黄道吉日") << u"ToolButton1"_s << u"TabSheet1"_s << u"黄道吉日"_s;
    QTest::addRow("节日大全") << u"ToolButton2"_s << u"TabSheet2"_s << u"节日大全"_s;
    QTest::addRow("生肖运程") << u"ToolButton3"_s << u"TabSheet13"_s << u"生肖运程"_s;
    QTest::addRow("生肖纪年") << u"ToolButton4"_s << u"TabSheet4"_s << u"生肖纪年对照表"_s;
    QTest::addRow("指纹预测") << u"ToolButton5"_s << u"TabSheet5"_s << u"指纹预测"_s;
    QTest::addRow("星座配对") << u"ToolButton6"_s << u"TabSheet6"_s << u"星座配对"_s;
    QTest::addRow("生男生女") << u"ToolButton7"_s << u"TabSheet7"_s << u"生男生女"_s;
    QTest::addRow("血型配对") << u"ToolButton8"_s << u"TabSheet8"_s << u"血型配对"_s;
}

void TestFunTools::toolButtonsOpenTheirPages()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QString, tab);
    // The tag is a UTF-8 byte string, so it has to be converted before it is compared with the
    // caption.
    QCOMPARE(child<QToolButton>(button)->text(), QString::fromUtf8(QTest::currentDataTag()));
    click(button);
    QCOMPARE(currentPage(), page);
    QCOMPARE(m_w->pages()->tabText(m_w->pages()->currentIndex()), tab);
}

void TestFunTools::weddingDaysFollowTheYear()
{
    // The fixture's two pairs give three days in 2013: 己巳 in a 子 month on 3 January and again on
    // 29 December, and 癸丑 in the 寅 month on 16 February. No click is needed first, because the
    // list is there from the start.
    QCOMPARE(memo(u"Memo1"_s), u"2013年结婚黄道吉日表\n2013年1月3日\t农历11月(大)22日 \t星期四\t冲猪(癸亥)煞东\n"
                               "2013年2月16日\t农历01月(大)07日 \t星期六\t冲羊(丁未)煞东\n"
                               "2013年12月29日\t农历11月(小)27日 \t星期日\t冲猪(癸亥)煞东"_s);
    auto *year = child<QSpinBox>(u"SpinEdit1"_s);
    QCOMPARE(year->minimum(), 1901);
    QCOMPARE(year->maximum(), 2099);
    year->setValue(2023);
    const QStringList lines = memo(u"Memo1"_s).split(u'\n');
    QCOMPARE(lines.first(), u"2023年结婚黄道吉日表"_s);
    // The first line is the title. The others only have to carry the new year, which shows that no
    // line of the 2013 list was left behind.
    for (const QString &line : lines.mid(1))
        QVERIFY2(line.startsWith(u"2023年"_s), qPrintable(line));
}

void TestFunTools::fixedTextsAreShown()
{
    QCOMPARE(memo(u"Memo2"_s), u"新年元旦[01/01] 腊八节[农历十二月初八]   "_s);
    QVERIFY(memo(u"Memo5"_s).startsWith(u"民间常说，人的性情与生俱来。巧的是，人\n"_s));
    QVERIFY(memo(u"Memo7"_s).startsWith(u"本数据来源流传多年的《清宫珍藏生男生女预测表》。\n"_s));
    const QStringList years = memo(u"Memo4"_s).split(u'\n');
    QCOMPARE(years.first(), u"鼠\t牛\t虎\t兔\t龙\t蛇\t马\t羊\t猴\t鸡\t狗\t猪"_s);
    QCOMPARE(years.size(), 19);
}

void TestFunTools::fortunesBrowse()
{
    auto *list = child<QComboBox>(u"DBLookupComboBox1"_s);
    // All twelve animals are offered although the fixture has fortunes for two, so the list does
    // not depend on the rows of 生肖运势.
    QCOMPARE(list->count(), 12);
    QCOMPARE(list->itemText(11), u"猪"_s);
    QCOMPARE(memo(u"Memo3"_s), QString()); // the table opens when the page is shown
    // Set before the page is first shown, so the opening text must already use it. 2026 is 丙午:
    // 2026 - 4 = 2022, which leaves 2 by 10 (丙) and 6 by 12 (午). 子 stands opposite 午, hence 冲太岁
    // for 鼠.
    child<QSpinBox>(u"SpinEdit2"_s)->setValue(2026);
    click(u"ToolButton3"_s);
    QCOMPARE(list->currentText(), u"鼠"_s);
    QVERIFY(memo(u"Memo3"_s).startsWith(u"【2026年（丙午年）属鼠的人】\n"_s));
    QVERIFY(memo(u"Memo3"_s).endsWith(u"\n【冲太岁】\n鼠冲太岁的说法"_s));
    choose(u"DBLookupComboBox1"_s, u"马"_s);
    // 马 is the animal of 午 itself, so the same year now gives the relation 值太岁.
    QVERIFY(memo(u"Memo3"_s).endsWith(u"\n【值太岁】\n马的本命年"_s));
    // Another year, another relation: 2028 is a 申 year, 申子辰 are a triad,
    // and the fixture has no text for it.
    child<QSpinBox>(u"SpinEdit2"_s)->setValue(2028);
    choose(u"DBLookupComboBox1"_s, u"鼠"_s);
    QVERIFY(memo(u"Memo3"_s).startsWith(u"【2028年（戊申年）属鼠的人】\n"_s));
    // A relation without a text leaves its heading as the very end of the memo.
    // realDataAnswersEveryChoice() uses this form to detect gaps in the built data.
    QVERIFY(memo(u"Memo3"_s).endsWith(u"\n【三合】"_s));
    // Showing the page again keeps the year and the choice.
    click(u"ToolButton1"_s);
    click(u"ToolButton3"_s);
    QCOMPARE(list->currentText(), u"鼠"_s);
    QVERIFY(memo(u"Memo3"_s).startsWith(u"【2028年"_s));
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestFunTools::fortuneYearStartsAtTheYearOfToday()
{
    auto *year = child<QSpinBox>(u"SpinEdit2"_s);
    QCOMPARE(year->minimum(), 1901);
    QCOMPARE(year->maximum(), 2099);
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    QCOMPARE(year->value(),
             ZodiacFortune::ChineseYearAt(d.year(), d.month(), d.day(), now.time().hour(), now.time().minute()));
    // The Chinese year begins some weeks after 1 January, so early in the year the box shows the
    // year before. This bound also holds independently of ChineseYearAt().
    QVERIFY(year->value() == d.year() || year->value() == d.year() - 1);
    QCOMPARE(text(u"Label3"_s), u"介绍：十二生肖流年运势，为你预测今年运势走向"_s);
}

void TestFunTools::folkloreNotice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addRow("生肖运程") << u"ToolButton3"_s << u"Label20"_s;
    QTest::addRow("星座配对") << u"ToolButton6"_s << u"Label21"_s;
    QTest::addRow("生男生女") << u"ToolButton7"_s << u"Label22"_s;
    QTest::addRow("血型配对") << u"ToolButton8"_s << u"Label23"_s;
}

// The page has to be opened first: isVisible() is true only when every parent is visible too. The
// parent check ties the notice to that page, so it cannot be a label shared by the whole window.
void TestFunTools::folkloreNotice()
{
    QFETCH(QString, button);
    QFETCH(QString, label);
    click(button);
    auto *l = child<QLabel>(label);
    QCOMPARE(l->text(), u"民俗趣谈，仅供娱乐"_s);
    QVERIFY(l->isVisible());
    QCOMPARE(l->parentWidget(), m_w->pages()->currentWidget());
}

// The code column is separate from the typed one because the label shows capitals whatever was
// typed: "xXxXx" is found and shown as XXXXX.
void TestFunTools::fingerprintFound_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reading");
    QTest::addRow("capitals") << u"OXOXO"_s << u"OXOXO"_s << u"斗箕相间的解析"_s;
    QTest::addRow("lower case") << u"oxoxo"_s << u"OXOXO"_s << u"斗箕相间的解析"_s;
    QTest::addRow("mixed case") << u"xXxXx"_s << u"XXXXX"_s << u"五箕的解析"_s;
}

void TestFunTools::fingerprintFound()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, reading);
    // Key events pass through the line edit's own input handling, such as its length limit, as
    // real typing does; setText() would bypass part of it.
    QTest::keyClicks(child<QLineEdit>(u"Edit4"_s), typed);
    click(u"Button21"_s);
    QCOMPARE(text(u"Label5"_s), u"指纹类型："_s + code);
    QCOMPARE(text(u"Label6"_s), u"性格分析："_s + reading);
    QVERIFY(m_dialogs->messages.isEmpty());
}

// Input that must find nothing: too short, a letter other than O and X, digits, no input at all,
// and "%", which would match any row if it reached an SQL LIKE.
void TestFunTools::fingerprintMissKeepsTheLastResult_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addRow("four letters") << u"OXOX"_s;
    QTest::addRow("other letters") << u"OXOXA"_s;
    QTest::addRow("digits") << u"01010"_s;
    QTest::addRow("nothing") << QString();
    QTest::addRow("SQL pattern") << u"%"_s;
}

void TestFunTools::fingerprintMissKeepsTheLastResult()
{
    QFETCH(QString, typed);
    auto *edit = child<QLineEdit>(u"Edit4"_s);
    // A successful lookup first, so that the labels hold a result which the failed one could
    // wrongly clear or overwrite.
    QTest::keyClicks(edit, u"OXOXO"_s);
    click(u"Button21"_s);
    edit->clear();
    QTest::keyClicks(edit, typed);
    click(u"Button21"_s);
    // Exactly one message in the whole test: the first lookup is silent and the second one
    // complains.
    QCOMPARE(m_dialogs->texts(), QStringList{u"|输入有误，请检查"_s});
    QCOMPARE(text(u"Label5"_s), u"指纹类型：OXOXO"_s);
    QCOMPARE(text(u"Label6"_s), u"性格分析：斗箕相间的解析"_s);
}

void TestFunTools::starSignPairing()
{
    QCOMPARE(child<QComboBox>(u"ComboBox2"_s)->count(), 12);
    QCOMPARE(child<QComboBox>(u"ComboBox2"_s)->itemText(11), u"双鱼座"_s);
    // Both lists start at 白羊座, so this click without any choice already asks for the pair of equal
    // signs.
    click(u"Button23"_s);
    QCOMPARE(text(u"Label9"_s), u"星座配对结果： 知己同心"_s);
    QCOMPARE(text(u"Label10"_s), u"一看就懂"_s);
    QCOMPARE(memo(u"Memo6"_s), u"同宫的正文"_s);
    choose(u"ComboBox2"_s, u"狮子座"_s);
    choose(u"ComboBox3"_s, u"射手座"_s);
    click(u"Button23"_s);
    QCOMPARE(text(u"Label9"_s), u"星座配对结果： 天生一对"_s);
    QCOMPARE(memo(u"Memo6"_s), u"三合的正文"_s);
    // The other way round is a pair of its own; without a row all is empty.
    choose(u"ComboBox2"_s, u"射手座"_s);
    choose(u"ComboBox3"_s, u"狮子座"_s);
    click(u"Button23"_s);
    // Only the part after the prefix goes empty; the prefix and its trailing space stay.
    QCOMPARE(text(u"Label9"_s), u"星座配对结果： "_s);
    QCOMPARE(text(u"Label10"_s), QString());
    QCOMPARE(memo(u"Memo6"_s), QString());
    QVERIFY(m_dialogs->messages.isEmpty());
}

// Only a cell that is exactly 男 predicts a boy. 男孩, an empty cell and an age without a row all
// give the other answer, with no error. Month 12 checks that the last column is reached and not
// missed by one.
void TestFunTools::boyOrGirl_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("boy");
    QTest::addRow("男 in month 1") << u"18"_s << u"1"_s << true;
    QTest::addRow("女 in month 2") << u"18"_s << u"2"_s << false;
    QTest::addRow("another value") << u"18"_s << u"3"_s << false;
    QTest::addRow("empty value") << u"18"_s << u"4"_s << false;
    QTest::addRow("男 in the last column") << u"18"_s << u"12"_s << true;
    QTest::addRow("男 at 45, month 12") << u"45"_s << u"12"_s << true;
    QTest::addRow("age without a row") << u"30"_s << u"1"_s << false;
}

void TestFunTools::boyOrGirl()
{
    QFETCH(QString, age);
    QFETCH(QString, month);
    QFETCH(bool, boy);
    choose(u"ComboBox1"_s, age);
    choose(u"ComboBox4"_s, month);
    click(u"Button2"_s);
    QCOMPARE(text(u"Label14"_s), boy ? u"预测结果：恭喜您，根据预测表，您可能会有一个小王子！"_s
                                     : u"预测结果：恭喜您，根据预测表，您可能会有一个小公主！"_s);
    // The folklore line stands right beneath the result.
    const QRect result = child<QLabel>(u"Label14"_s)->geometry();
    const QRect notice = child<QLabel>(u"Label22"_s)->geometry();
    // QRect::bottom() is top + height - 1. A label at 100 that is 20 high has its bottom at 119,
    // so a notice starting directly below at 120 gives a difference of 1. Up to 11 pixels are
    // accepted, and an overlap fails.
    QVERIFY(notice.top() >= result.bottom() && notice.top() - result.bottom() < 12);
}

void TestFunTools::bloodTypes()
{
    QCOMPARE(child<QComboBox>(u"ComboBox5"_s)->count(), 4);
    choose(u"ComboBox5"_s, u"B"_s);
    choose(u"ComboBox6"_s, u"AB"_s);
    click(u"Button1"_s);
    QCOMPARE(text(u"Label17"_s), u"配对血型为：  男方血型为 B；  女方血型为 AB"_s);
    QCOMPARE(text(u"Label18"_s), u"总体评价：    相得益彰"_s);
    QCOMPARE(memo(u"Memo8"_s), u"B 与 AB 的正文"_s);
    // The reverse pair has no row here: the verdict and the memo go empty.
    choose(u"ComboBox5"_s, u"AB"_s);
    choose(u"ComboBox6"_s, u"B"_s);
    click(u"Button1"_s);
    // The line with the two types follows the choice even when no row is found; ComboBox5 is the
    // man's type and ComboBox6 the woman's.
    QCOMPARE(text(u"Label17"_s), u"配对血型为：  男方血型为 AB；  女方血型为 B"_s);
    QCOMPARE(text(u"Label18"_s), u"总体评价：    "_s);
    QCOMPARE(memo(u"Memo8"_s), QString());
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestFunTools::reopeningKeepsPageAndResults()
{
    // init() has shown the window, but here it must be opened from the main window, so it starts
    // hidden.
    m_w->hide();
    // Stands in for the user while the window is open as a modal dialog. Each opening uses one
    // queued handler, and its return value is the dialog's result.
    m_dialogs->modalHandlers.enqueue([this](QDialog *) {
        click(u"ToolButton8"_s);
        choose(u"ComboBox5"_s, u"B"_s);
        choose(u"ComboBox6"_s, u"AB"_s);
        click(u"Button1"_s);
        return 0;
    });
    // The fun-tools window has a ToolButton5 of its own, so the lookup goes through m_main and not
    // through click().
    QTest::mouseClick(m_main->findChild<QToolButton *>(u"ToolButton5"_s), Qt::LeftButton);
    QVERIFY(!m_w->isVisible());
    m_dialogs->modalHandlers.enqueue([this](QDialog *d) {
        // QCOMPARE leaves its function with a plain return when it fails, which does not compile
        // in a lambda that returns int. The inner lambda returns nothing and keeps the checks
        // legal.
        [&] {
            QCOMPARE(d, m_w);
            QCOMPARE(currentPage(), u"TabSheet8"_s);
            QCOMPARE(text(u"Label18"_s), u"总体评价：    相得益彰"_s);
            QCOMPARE(memo(u"Memo8"_s), u"B 与 AB 的正文"_s);
        }();
        return 0;
    });
    QTest::mouseClick(m_main->findChild<QToolButton *>(u"ToolButton5"_s), Qt::LeftButton);
    // One record for each opening, the last one carrying the window's class name and title.
    QCOMPARE(m_dialogs->messages.size(), 2);
    QCOMPARE(m_dialogs->messages.last().text, u"TForm13"_s);
    QCOMPARE(m_dialogs->messages.last().title, u"趣味工具"_s);
}

void TestFunTools::pagesAreLaidOutCleanly()
{
    // Only the current page of a tab widget is visible, so each page is brought to the front
    // before it is checked. Going by index also covers pages that no tool button opens.
    for (int i = 0; i < m_w->pages()->count(); ++i) {
        m_w->pages()->setCurrentIndex(i);
        QCOMPARE(LayoutProblems(m_w), QStringList());
    }
}

void TestFunTools::realDataAnswersEveryChoice()
{
    // The built data file answers every choice the window offers.
    std::unique_ptr<RealDataCopy> copy;
    // The constructor throws when the copy cannot be made; the test is then skipped with the
    // reason and does not fail.
    try {
        copy = std::make_unique<RealDataCopy>();
    } catch (const std::exception &e) {
        QSKIP(e.what());
    }
    // The old main window is destroyed before the new one is built; assigning directly would have
    // both alive for a while. From here until the next fetch m_w points to a destroyed window.
    m_main.reset();
    m_main = std::make_unique<TForm1>(StoreConfig{copy->path(), u"vafrel"_s}, *m_dialogs);
    m_w = m_main->context().windows.get<TForm13>();
    m_w->show();
    click(u"ToolButton3"_s);
    // Every animal of every year has the text of each of its relations.
    auto *fortuneYear = child<QSpinBox>(u"SpinEdit2"_s);
    // Twelve years in a row contain each year branch once, so with the twelve animals all 144
    // combinations are met.
    for (int y = 2020; y < 2032; ++y) {
        fortuneYear->setValue(y);
        for (int a = 0; a < 12; ++a) {
            child<QComboBox>(u"DBLookupComboBox1"_s)->setCurrentIndex(a);
            const QString fortune = memo(u"Memo3"_s);
            // A heading ends in 】 and its text follows on the next line. A missing last text
            // therefore leaves 】 at the end, and a missing earlier one leaves 】 followed by an
            // empty line.
            QVERIFY2(!fortune.endsWith(u'】') && !fortune.contains(u"】\n\n"_s), qPrintable(fortune));
        }
    }
    QVERIFY(memo(u"Memo1"_s)
                .startsWith(u"2013年结婚黄道吉日表\n2013年1月3日\t农历11月(大)22日 \t星期四\t冲猪(癸亥)煞东\n"_s));
    QVERIFY(memo(u"Memo2"_s).startsWith(u"新年元旦[01/01] 腊八节[农历十二月初八] 中国人民警察节[01/10]   \n"_s));
    // Both orders of two signs are asked for, 12 * 12 = 144 lookups, because each order has a row
    // of its own.
    for (int a = 0; a < 12; ++a) {
        for (int b = 0; b < 12; ++b) {
            child<QComboBox>(u"ComboBox2"_s)->setCurrentIndex(a);
            child<QComboBox>(u"ComboBox3"_s)->setCurrentIndex(b);
            click(u"Button23"_s);
            QVERIFY(!memo(u"Memo6"_s).isEmpty());
        }
    }
    for (int m = 0; m < 4; ++m) {
        for (int w = 0; w < 4; ++w) {
            child<QComboBox>(u"ComboBox5"_s)->setCurrentIndex(m);
            child<QComboBox>(u"ComboBox6"_s)->setCurrentIndex(w);
            click(u"Button1"_s);
            QVERIFY(!memo(u"Memo8"_s).isEmpty());
        }
    }
    QTest::keyClicks(child<QLineEdit>(u"Edit4"_s), u"oxxox"_s);
    click(u"Button21"_s);
    QCOMPARE(text(u"Label5"_s), u"指纹类型：OXXOX"_s);
    QVERIFY(m_dialogs->messages.isEmpty());
}

// Creates a QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFunTools)
#include "tst_funtools.moc"
