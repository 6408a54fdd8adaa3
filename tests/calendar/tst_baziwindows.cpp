/*
 * Plays a user on the chart page of the main window and in the manual naming window, and compares
 * the text their controls then show. The helpers find controls by object name, click or choose in
 * them, and read numbered edit fields back as one string. Every test starts with a new main window
 * on a new fixture file, and a recorder stands in for the dialogs. Modal windows are played by
 * handlers that must be queued before the click that opens them. Settings are shared by the whole
 * run, so they are redirected once and cleared before each test.
 */
#include "fixture.h"
#include "guitest.h"
#include "recordingdialogs.h"

#include "gui/app/tform1.h"
#include "gui/calendar/fullchartview.h"

#include "core/calendar/birthplace.h"
#include "core/calendar/chartdetail.h"
#include "core/calendar/cncalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

template <typename T> T *child(QWidget *w, const QString &name)
{
    // The search goes through all descendants and needs both type and name to match. A missing
    // control ends the whole run, which is why callers use the pointer unchecked.
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

void click(QWidget *w, const QString &name)
{
    // Looking for the common base class lets one helper serve push buttons, radio buttons and
    // check boxes.
    auto *b = child<QAbstractButton>(w, name);
    // A radio button takes clicks on its mark and caption, not on the space
    // after them.
    const QPoint at = qobject_cast<QRadioButton *>(b) ? QPoint(6, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

void choose(QWidget *w, const QString &list, const QString &item)
{
    auto *combo = child<QComboBox>(w, list);
    // The match is exact, so "2" does not find "12" or "2013".
    const int i = combo->findText(item);
    // A failure here returns from this helper alone: the test is marked as failed, but its caller
    // runs on.
    QVERIFY2(i >= 0, qPrintable(item));
    combo->setCurrentIndex(i);
    // Setting the index in code does not emit activated, which Qt reserves for a choice by the
    // user, so it is sent by hand.
    emit combo->activated(i);
}

// Picks y-m-d h:min in the lists of "手工选择".
void chooseByHand(QWidget *w, const QList<int> &moment)
{
    // The moment needs five numbers. The lists hold them without leading zeros, as
    // QString::number() writes them.
    click(w, u"RadioButton4"_s);
    const QStringList lists{u"ComboBox4"_s, u"ComboBox5"_s, u"ComboBox6"_s, u"ComboBox7"_s, u"ComboBox8"_s};
    for (int i = 0; i < 5; ++i)
        choose(w, lists[i], QString::number(moment[i]));
}

QString fields(QWidget *w, int first, int count)
{
    // An empty field still gets its separator. That explains the odd spaces in the expected
    // strings, such as the one at the end when the fourth NaYin is empty.
    QStringList texts;
    for (int i = first; i < first + count; ++i)
        texts << child<QLineEdit>(w, u"Edit%1"_s.arg(i))->text();
    return texts.join(u' ');
}

QString pillars(QWidget *w)
{
    // Year, month, day and hour pillar stand in Edit6 to Edit9 on the page and in the manual
    // naming window alike, so w can be either.
    return fields(w, 6, 4);
}

// The settings record, NaYin of three of the four pillars of 2013-01-08 8h
// (戊辰 has none, so its field stays empty), and weights for that chart's
// 丑 month: 木 3.5 + 0.25 × 2; 水 1.2 + 0.8 + 0.125 × 2 + 0.5; 金 0.5 + 0.3;
// 火 0.2; 土 2 + 0.5 × 2 + 1 + 1.
TableRows Tables()
{
    TableRows t = BasicTables();
    t[u"纳音"_s] = {{u"壬辰"_s, u"长流水"_s}, {u"癸丑"_s, u"桑柘木"_s}, {u"甲戌"_s, u"山头火"_s}};
    // Each row is stem, month branch, weight. 甲 is listed twice on purpose of the lookup: the
    // expected 木 4 holds with 3.5 from the first row, while 9 from the later one would give 9.5.
    t[u"喜用神天干"_s] = {
        {u"壬"_s, u"丑"_s, u"1.2"_s}, {u"癸"_s, u"丑"_s, u"0.8"_s}, {u"甲"_s, u"丑"_s, u"3.5"_s},
        {u"戊"_s, u"丑"_s, u"2"_s},   {u"甲"_s, u"丑"_s, u"9"_s},   {u"庚"_s, u"丑"_s, u"1"_s},
    };
    // Each row is branch, hidden stem, month branch, weight. The rows of 午 here and of 庚 above
    // come into play when the hour is changed to 庚午.
    t[u"喜用神地支"_s] = {
        {u"辰"_s, u"戊"_s, u"丑"_s, u"0.5"_s},   {u"辰"_s, u"乙"_s, u"丑"_s, u"0.25"_s},
        {u"辰"_s, u"癸"_s, u"丑"_s, u"0.125"_s}, {u"丑"_s, u"己"_s, u"丑"_s, u"1"_s},
        {u"丑"_s, u"癸"_s, u"丑"_s, u"0.5"_s},   {u"丑"_s, u"辛"_s, u"丑"_s, u"0.5"_s},
        {u"戌"_s, u"戊"_s, u"丑"_s, u"1"_s},     {u"戌"_s, u"辛"_s, u"丑"_s, u"0.3"_s},
        {u"戌"_s, u"丁"_s, u"丑"_s, u"0.2"_s},   {u"午"_s, u"丁"_s, u"丑"_s, u"2"_s},
    };
    // Three birthplaces far apart, at the published longitudes of their cities.
    t[u"出生地"_s] = {
        {u"黑龙江省"_s, u"哈尔滨市"_s, u"道里区"_s, u"126.63"_s, u"45.76"_s},
        {u"上海市"_s, u"上海市"_s, u"黄浦区"_s, u"121.47"_s, u"31.23"_s},
        {u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"天山区"_s, u"87.62"_s, u"43.79"_s},
        {u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"沙依巴克区"_s, u"87.60"_s, u"43.80"_s},
    };
    // The two counties of 乌鲁木齐市 let the tests tell the stored county from its neighbour in the
    // same list.
    return t;
}

// Chooses province, city and county of the birthplace.
void chooseBirthplace(QWidget *w, const QStringList &place)
{
    // The order matters: the city list is empty without a province, so each choice has to come
    // before the one that depends on it.
    const QStringList lists{u"birthProvince"_s, u"birthCity"_s, u"birthCounty"_s};
    for (int i = 0; i < place.size(); ++i)
        choose(w, lists[i], place[i]);
}

// Compared with the label as a whole, so a change to the text on the page has to be made here as
// well.
const QString kExplanation =
    u"生辰八字或者说八字，是周易术语四柱的另一种说法。四柱是指人出生的时间、即年、月、日、时。在人用天干和地支各出一字相配合分别来表示年、月、日、时，如甲子年、丙申月、辛丑日、壬寅时等，包含了一个人出生时的天体运行的基本状态。每柱两字，四柱共八字。依照天干、地支沂涵阴阳五行属性之相生、相克的关系，可推测人的体咎祸福。"_s;

} // namespace

class TestBaziWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageShowsTheStoredChart();
    void chartsChosenByHand_data();
    void chartsChosenByHand();
    void dateThatDoesNotExistKeepsTheChart();
    void settingsSwitchReturnsToTheFormula();
    void pageFollowsSavedSettings();
    void lookUpButtonsPassWhatThePageShows_data();
    void lookUpButtonsPassWhatThePageShows();
    void lookUpButtonsWithoutLookUpsDoNothing();
    void manualNamingWindow();
    void fullChartOnThePage_data();
    void fullChartOnThePage();
    void birthplaceMovesTheChart_data();
    void birthplaceMovesTheChart();
    void birthplaceIsKeptWithTheStoredBirthday();

private:
    // Plays the user in the manual naming window.
    void playManualNaming(QDialog *d);
    // Showing the page also loads the stored birthday and birthplace into it. The returned widget
    // belongs to the main window and stays the same when the page is shown again, so tests keep
    // the pointer.
    QWidget *baziPage()
    {
        m_w->showPage(u"TabSheet13"_s);
        return m_w->page(u"TabSheet13"_s);
    }
    // Opens the settings window from the toolbar and plays the user in it.
    void inSettings(const std::function<void(QDialog *)> &user)
    {
        // Queued before the click, because the window opens while the click is handled. The result
        // passed back is the one the played buttons left in the dialog.
        m_dialogs->modalHandlers.enqueue([user](QDialog *d) {
            user(d);
            return d->result();
        });
        QTest::mouseClick(child<QToolButton>(m_w.get(), u"ToolButton7"_s), Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so the window goes before the dialogs object and the
    // fixture file it was built on.
    QTemporaryDir m_config;
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

void TestBaziWindows::initTestCase()
{
    // The switch of the solar terms lives in the settings file: keep the
    // user's own out of the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    // A new path does not reach QSettings objects that already exist, so both formats are
    // redirected before init() creates the first one.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
}

void TestBaziWindows::init()
{
    // Removes what an earlier test stored. With no value set the page uses the exact solar terms,
    // on which the rows around 立春 depend.
    QSettings(u"Qelvora"_s, u"Qelvora"_s).clear();
    m_fx = std::make_unique<FixtureFile>(Tables());
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
}

void TestBaziWindows::cleanup()
{
    // The window is destroyed while the dialogs object it refers to still exists, and the recorder
    // is asked afterwards, so the check comes when the window can no longer add anything.
    m_w.reset();
    QVERIFY(m_dialogs->idle());
}

void TestBaziWindows::pageShowsTheStoredChart()
{
    QWidget *p = baziPage();
    QVERIFY(child<QRadioButton>(p, u"RadioButton3"_s)->isChecked());
    QCOMPARE(child<QRadioButton>(p, u"RadioButton3"_s)->text(), u"使用信息设置的生日    "_s);
    QCOMPARE(child<QPushButton>(p, u"Button36"_s)->text(), u"计算八字"_s);
    QStringList stored;
    // DBEdit1 to DBEdit5 show year, month, day, hour and minute of the stored record; the lists
    // for a choice by hand start at the same moment.
    for (int i = 1; i <= 5; ++i)
        stored << child<QLineEdit>(p, u"DBEdit%1"_s.arg(i))->text();
    QCOMPARE(stored, (QStringList{u"2013"_s, u"1"_s, u"8"_s, u"8"_s, u"8"_s}));
    QCOMPARE(child<QComboBox>(p, u"ComboBox4"_s)->count(), 176);
    QCOMPARE(child<QComboBox>(p, u"ComboBox4"_s)->currentText(), u"2013"_s);
    QCOMPARE(child<QComboBox>(p, u"ComboBox8"_s)->count(), 60);
    QCOMPARE(child<QComboBox>(p, u"ComboBox8"_s)->currentText(), u"8"_s);

    QCOMPARE(fields(p, 4, 2), u"壬辰年十一月廿七日辰时 星期二"_s);
    QCOMPARE(pillars(p), u"壬辰 癸丑 甲戌 戊辰"_s);
    // One pair per pillar, the element of the stem and then that of the branch: 壬 is 水 and 辰 is 土.
    QCOMPARE(fields(p, 10, 4), u"水土 水土 木土 土土"_s);
    QCOMPARE(fields(p, 14, 4), u"长流水 桑柘木 山头火 "_s);
    // Missing elements are judged by the eight visible signs alone: 丑 hides 辛 and 戌 hides 丁, yet 金
    // and 火 are listed. Two spaces follow each element, and the separator of fields() makes three
    // before the animal.
    QCOMPARE(fields(p, 18, 3), u"五行缺 金  火   龙 摩羯座"_s);
    QVERIFY(child<QLineEdit>(p, u"Edit6"_s)->isReadOnly());
    QCOMPARE(child<QLabel>(p, u"Label49"_s)->text(), kExplanation);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestBaziWindows::chartsChosenByHand_data()
{
    QTest::addColumn<QList<int>>("moment"); // y, m, d, h, minute
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("lunar");     // lunar birthday and weekday
    QTest::addColumn<QString>("lastLines"); // missing elements, animal, star sign
    // At 23:00 the day pillar moves from 甲戌 to 乙亥 and the lunar day from 廿七 to 廿八, but the weekday
    // stays that of the 8th.
    QTest::addRow("2013-01-08 23:00 is the 子 hour of the 9th")
        << QList<int>{2013, 1, 8, 23, 0} << u"壬辰 癸丑 乙亥 丙子"_s << u"壬辰年十一月廿八日子时 星期二"_s
        << u"五行缺 金   龙 摩羯座"_s;
    // The hour 庚午 adds 金 and 火, the two elements that the stored chart of 8:08 lacks.
    QTest::addRow("2013-01-08 12:00 lacks nothing") << QList<int>{2013, 1, 8, 12, 0} << u"壬辰 癸丑 甲戌 庚午"_s
                                                    << u"壬辰年十一月廿七日午时 星期二"_s << u"五行不缺 龙 摩羯座"_s;
    // 立春 2013 fell at 0:13.
    QTest::addRow("2013-02-04 0:00, before 立春")
        << QList<int>{2013, 2, 4, 0, 0} << u"壬辰 癸丑 辛丑 戊子"_s << u"壬辰年十二月廿四日子时 星期一"_s
        << u"五行缺 木  火   龙 水瓶座"_s;
    // The year pillar turns at 立春, the lunar date's year only at 春节.
    QTest::addRow("2013-02-04 0:20, after 立春") << QList<int>{2013, 2, 4, 0, 20} << u"癸巳 甲寅 辛丑 戊子"_s
                                                 << u"壬辰年十二月廿四日子时 星期一"_s << u"五行不缺 蛇 水瓶座"_s;
}

void TestBaziWindows::chartsChosenByHand()
{
    QFETCH(QList<int>, moment);
    QFETCH(QString, pillars);
    QFETCH(QString, lunar);
    QFETCH(QString, lastLines);
    QWidget *p = baziPage();
    chooseByHand(p, moment);
    // Picking a moment leaves the old chart standing; this click computes the new one.
    click(p, u"Button36"_s);
    // The fetched string hides the helper of the same name, hence the leading colons.
    QCOMPARE(::pillars(p), pillars);
    QCOMPARE(fields(p, 4, 2), lunar);
    QCOMPARE(fields(p, 18, 3), lastLines);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestBaziWindows::dateThatDoesNotExistKeepsTheChart()
{
    QWidget *p = baziPage();
    // The day list offers 30 for February too, so the check happens when the chart is computed.
    // The message names the date without padding.
    chooseByHand(p, {2013, 2, 30, 8, 8});
    click(p, u"Button36"_s);
    QCOMPARE(m_dialogs->texts(), QStringList{u"错误|您输入的时间不存在，请检查: 2013-2-30."_s});
    QCOMPARE(pillars(p), u"壬辰 癸丑 甲戌 戊辰"_s);
    QCOMPARE(fields(p, 4, 2), u"壬辰年十一月廿七日辰时 星期二"_s);
}

void TestBaziWindows::settingsSwitchReturnsToTheFormula()
{
    // Written before the page is first shown, so the formula is in force from the start of this
    // test.
    QSettings(u"Qelvora"_s, u"Qelvora"_s).setValue(u"calendar/exactSolarTerms"_s, false);
    QWidget *p = baziPage();
    // The formula puts 立春 2013 at 0:21 and reads the hour alone.
    chooseByHand(p, {2013, 2, 4, 0, 20});
    click(p, u"Button36"_s);
    QCOMPARE(pillars(p), u"壬辰 癸丑 辛丑 戊子"_s);
    // Same window and same moment: 0:20 lies after the exact 立春 at 0:13. The changed pillars show
    // that the switch is read anew at each computation and not kept from the start.
    QSettings(u"Qelvora"_s, u"Qelvora"_s).setValue(u"calendar/exactSolarTerms"_s, true);
    click(p, u"Button36"_s);
    QCOMPARE(pillars(p), u"癸巳 甲寅 辛丑 戊子"_s);
}

void TestBaziWindows::pageFollowsSavedSettings()
{
    QWidget *p = baziPage();
    // 立春 2024 fell at 16:27: five minutes before it.
    inSettings([](QDialog *d) {
        // In the settings window the lists ComboBox2 to ComboBox6 run from year to minute, while
        // the page has them as ComboBox4 to ComboBox8.
        choose(d, u"ComboBox2"_s, u"2024"_s);
        choose(d, u"ComboBox3"_s, u"2"_s);
        choose(d, u"ComboBox4"_s, u"4"_s);
        choose(d, u"ComboBox5"_s, u"16"_s);
        choose(d, u"ComboBox6"_s, u"22"_s);
        click(d, u"Button1"_s);
    });
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|成功保存信息！"_s});
    // The stored fields are bound to the record; the chart waits for a reload.
    QCOMPARE(child<QLineEdit>(p, u"DBEdit1"_s)->text(), u"2024"_s);
    QCOMPARE(child<QLineEdit>(p, u"DBEdit5"_s)->text(), u"22"_s);
    QCOMPARE(pillars(p), u"壬辰 癸丑 甲戌 戊辰"_s);
    // Leaving the page and coming back is what reloads the stored birthday into the chart.
    m_w->showPage(u"TabSheet11"_s);
    m_w->showPage(u"TabSheet13"_s);
    QCOMPARE(pillars(p), u"癸卯 乙丑 戊戌 庚申"_s);
    // Five minutes after it.
    inSettings([](QDialog *d) {
        // The other lists open with the values saved before, so changing the minute alone gives
        // 16:32.
        choose(d, u"ComboBox6"_s, u"32"_s);
        click(d, u"Button1"_s);
    });
    // With the stored birthday selected, this button reads the saved record too, without showing
    // the page again.
    click(p, u"Button36"_s);
    QCOMPARE(pillars(p), u"甲辰 丙寅 戊戌 庚申"_s);
    // Takes the last two parts, animal and star sign, and leaves the missing elements out of the
    // comparison.
    QCOMPARE(fields(p, 18, 3).section(u' ', -2), u"龙 水瓶座"_s);
}

void TestBaziWindows::lookUpButtonsPassWhatThePageShows_data()
{
    QTest::addColumn<QList<int>>("byHand"); // empty: the stored birthday
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("call");
    QTest::addRow("生肖分析 reads the animal shown") << QList<int>{} << u"Button17"_s << u"zodiac 龙"_s;
    QTest::addRow("星座分析 reads the star sign shown") << QList<int>{} << u"Button1"_s << u"starSign 摩羯座"_s;
    QTest::addRow("生日分析 of the stored birthday") << QList<int>{} << u"Button18"_s << u"birthday 1 8"_s;
    QTest::addRow("历史上的今天 of the stored birthday") << QList<int>{} << u"Button35"_s << u"history 1 8"_s;
    // The day look-ups follow the lists at once, with no computation in between, whereas animal
    // and star sign are read from the result fields.
    QTest::addRow("生日分析 of a day picked by hand")
        << QList<int>{2013, 12, 25, 8, 8} << u"Button18"_s << u"birthday 12 25"_s;
    // The date is handed on as picked: unlike the computation, a look-up does not check that the
    // day exists.
    QTest::addRow("历史上的今天 of a day that does not exist")
        << QList<int>{2013, 2, 30, 8, 8} << u"Button35"_s << u"history 2 30"_s;
    // The animal is the one on the page, not of the day picked and not computed.
    QTest::addRow("生肖分析 before 计算八字 of a day picked by hand")
        << QList<int>{2014, 6, 1, 8, 8} << u"Button17"_s << u"zodiac 龙"_s;
}

void TestBaziWindows::lookUpButtonsPassWhatThePageShows()
{
    QFETCH(QList<int>, byHand);
    QFETCH(QString, button);
    QFETCH(QString, call);
    QStringList calls;
    // A reference into the window's own context, so the recorders set here are what its buttons
    // call.
    LookupActions &l = m_w->context().lookups;
    l.zodiac = [&calls](const QString &a) { calls << u"zodiac "_s + a; };
    l.starSign = [&calls](const QString &s) { calls << u"starSign "_s + s; };
    l.birthday = [&calls](const QString &m, const QString &d) { calls << u"birthday %1 %2"_s.arg(m, d); };
    l.history = [&calls](const QString &m, const QString &d) { calls << u"history %1 %2"_s.arg(m, d); };
    QWidget *p = baziPage();
    if (!byHand.isEmpty())
        chooseByHand(p, byHand);
    click(p, button);
    // Comparing the whole list also catches a second call or a call to the wrong look-up.
    QCOMPARE(calls, QStringList{call});
    // The lambdas refer to the local list, while the window lives on until cleanup(), so they are
    // dropped before the list goes away.
    l = {};
}

void TestBaziWindows::lookUpButtonsWithoutLookUpsDoNothing()
{
    QWidget *p = baziPage();
    // No look-up is set in this test, so each button has to cope with having nothing to call.
    for (const QString &b : {u"Button1"_s, u"Button17"_s, u"Button18"_s, u"Button35"_s})
        click(p, b);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestBaziWindows::manualNamingWindow()
{
    m_w->showPage(u"TabSheet3"_s);
    QWidget *custom = m_w->page(u"TabSheet3"_s);
    child<QPlainTextEdit>(custom, u"Memo2"_s)->setPlainText(u"tavislebordum"_s);
    bool played = false;
    // Accepted is returned whatever the play did, since the custom run goes on only after the
    // window was accepted.
    m_dialogs->modalHandlers.enqueue([this, &played](QDialog *d) {
        played = true;
        playManualNaming(d);
        return int(QDialog::Accepted);
    });
    click(custom, u"Button6"_s);
    // Without this flag the test could pass the checks inside the handler by not opening the
    // window at all.
    QVERIFY(played);
    // A failed check in playManualNaming() returns from that method alone, so the failure has to
    // be picked up here to stop the test.
    QVERIFY(!QTest::currentTestFailed());
    // The custom run goes on with the same text.
    QCOMPARE(child<QPushButton>(custom, u"Button31"_s)->text(), u"暂停"_s);
    QVERIFY(m_w->timer1()->isActive());
    // The run would otherwise go on whenever events are processed before the window is destroyed.
    m_w->timer1()->stop();
}

void TestBaziWindows::playManualNaming(QDialog *d)
{
    QCOMPARE(d->objectName(), u"TForm16"_s);
    QCOMPARE(d->windowTitle(), u"人工取名"_s);
    // On a screen too small for it the window scrolls its content.
    const auto *scroll = d->findChild<QScrollArea *>(u"ScreenFitScrollArea"_s, Qt::FindDirectChildrenOnly);
    QCOMPARE(scroll ? scroll->widget()->size() : d->size(), QSize(1070, 489));
    // Unlike the page, this window starts with the choice by hand, its lists set to the stored
    // birthday. Button1 computes the chart and Button2 weighs it.
    QVERIFY(child<QRadioButton>(d, u"RadioButton4"_s)->isChecked());
    QCOMPARE(child<QLineEdit>(d, u"DBEdit1"_s)->text(), u"2013"_s);

    // Nothing to weigh before a chart is computed.
    click(d, u"Button2"_s);
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|请先计算八字"_s});
    QCOMPARE(child<QLineEdit>(d, u"jin"_s)->text(), QString());

    click(d, u"Button1"_s);
    QCOMPARE(pillars(d), u"壬辰 癸丑 甲戌 戊辰"_s);
    QCOMPARE(child<QLineEdit>(d, u"Edit18"_s)->text(), u"五行缺 金  火  "_s);
    // 2013-01-08 8:08 by hand, a boy: forward to 立春 at 0:13 on 4 February.
    const QString full = child<FullChartView>(d, u"FullChart"_s)->toPlainText();
    for (const QString &part : {u"乾造"_s, u"偏印"_s, u"戊 偏财"_s, u"长流水"_s, u"出生后8年10个月20天起运"_s,
                                u"2021年11月28日交运（顺排）"_s, u"甲寅"_s, u"癸亥"_s})
        QVERIFY2(full.contains(part), qPrintable(part));
    // Pictures are taken on request only. Inside a scroll area the content widget is grabbed, so
    // the picture is complete on a small screen too.
    if (qEnvironmentVariableIsSet("QELVORA_SCREENSHOT_DIR"))
        (scroll ? scroll->widget() : d)
            ->grab()
            .save(qEnvironmentVariable("QELVORA_SCREENSHOT_DIR") + u"/tform16.png"_s);
    // The day stem 甲 is 木, so 木 and the 水 that feeds it form one side: 4 + 2.75 = 6.75. The rest
    // is 0.8 + 0.2 + 5 = 6, and the difference of 0.75 counts as strong.
    const QString analysis = u"用神分析：〖同类得分〗：木4，水2.75，共计6.75分；\n"
                             u"〖异类得分〗：金0.8，火0.2，土5，共计6分；\n"
                             u"〖差〗：0.75分；〖综合旺衰得分〗：0.75分，[八字偏强]；\n"
                             u"〖八字喜用神〗:八字偏强，八字喜[火]"_s;
    // Pressed twice, because the second weighing must start from zero and not add to the first.
    for (int twice = 0; twice < 2; ++twice) {
        click(d, u"Button2"_s);
        QStringList scores;
        for (const QString &box : {u"jin"_s, u"mu"_s, u"shui"_s, u"huo"_s, u"tu"_s})
            scores << child<QLineEdit>(d, box)->text();
        QCOMPARE(scores, (QStringList{u"0.8"_s, u"4"_s, u"2.75"_s, u"0.2"_s, u"5"_s}));
        QCOMPARE(child<QLabel>(d, u"Label7"_s)->text(), analysis);
    }
    // A new hour without "计算八字" weighs the chart still on screen.
    choose(d, u"ComboBox7"_s, u"12"_s);
    click(d, u"Button2"_s);
    QCOMPARE(child<QLabel>(d, u"Label7"_s)->text(), analysis);

    // 庚午 brings 金 and 火: nothing is missing, and the line stays empty.
    click(d, u"Button1"_s);
    QCOMPARE(pillars(d), u"壬辰 癸丑 甲戌 庚午"_s);
    // Here the line is empty where the page writes 五行不缺.
    QCOMPARE(child<QLineEdit>(d, u"Edit18"_s)->text(), QString());
    click(d, u"Button2"_s);
    // 金 is 0.5 + 0.3 from the hidden 辛 plus 1 for 庚; 火 is 0.2 from the hidden 丁 of 戌 plus 2 from
    // that of 午.
    QCOMPARE(child<QLineEdit>(d, u"jin"_s)->text(), u"1.8"_s);
    QCOMPARE(child<QLineEdit>(d, u"huo"_s)->text(), u"2.2"_s);

    // Born in Ürümqi, the sun stands before 10:00: a 巳 hour.
    chooseBirthplace(d, {u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"天山区"_s});
    QCOMPARE(pillars(d), u"壬辰 癸丑 甲戌 己巳"_s);
    QVERIFY(child<QLabel>(d, u"solarTimeText"_s)->text().startsWith(u"北京时间 12:08，真太阳时 09:5"_s));
    QVERIFY(ReadStoredBirthplace(m_w->store()).isEmpty());
}

void TestBaziWindows::fullChartOnThePage_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QStringList>("parts");
    // 2013-01-08 8:08, 壬辰 癸丑 甲戌 戊辰: 小寒 fell at 12:33 on 5 January, 立春
    // at 0:13 on 4 February.
    const QStringList common{u"年柱"_s,    u"时柱"_s,    u"天干"_s,    u"十神"_s,   u"地支"_s,   u"藏干"_s,
                             u"纳音"_s,    u"偏印"_s,    u"正印"_s,    u"日主"_s,   u"偏财"_s,   u"己 正财"_s,
                             u"癸 正印"_s, u"辛 正官"_s, u"丁 伤官"_s, u"长流水"_s, u"桑柘木"_s, u"山头火"_s};
    // From birth to 立春 are 26 days, 16 hours and 5 minutes, or 38405 minutes. At 4320 a year, 360
    // a month and 12 a day that is 8 years, 10 months and 20 days, with 5 minutes left for 10
    // hours. The tenth luck pillar, 癸亥, starts 90 years after the first, at 99 in 2111.
    QTest::addRow("a boy of a 阳 year counts forward")
        << u"nan"_s << common + QStringList{u"乾造"_s, u"出生后8年10个月20天起运，2021年11月28日交运（顺排）"_s,
                                            u"甲寅"_s, u"9岁"_s,
                                            u"2021"_s, u"癸亥"_s,
                                            u"99岁"_s, u"2111"_s};
    // Back to 小寒 are 4055 minutes: 11 months, 7 days and 11 minutes, which stand for 22 hours.
    // Those hours carry the start from 15 to 16 December. Ages count the year of birth as 1, so
    // the first pillar begins at 1 in 2013.
    QTest::addRow("a girl of a 阳 year counts backward")
        << u"nv"_s << common + QStringList{u"坤造"_s, u"出生后0年11个月7天起运，2013年12月16日交运（逆排）"_s,
                                           u"壬子"_s, u"1岁"_s,
                                           u"2013"_s, u"癸卯"_s,
                                           u"91岁"_s, u"2103"_s};
}

void TestBaziWindows::fullChartOnThePage()
{
    QFETCH(QString, sex);
    QFETCH(QStringList, parts);
    // The window from init() already runs on the usual tables, so it is closed before its fixture
    // file is replaced by one with the sex of this row. The dialogs object is kept and serves the
    // new window.
    m_w.reset();
    TableRows tables = Tables();
    tables[u"初始信息"_s] = {{u"李"_s, sex, u"2013"_s, u"1"_s, u"8"_s, u"8"_s, u"8"_s, {}, {}, {}, u"false"_s}};
    m_fx = std::make_unique<FixtureFile>(tables);
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);

    QWidget *p = baziPage();
    auto *view = child<FullChartView>(p, u"FullChart"_s);
    const QString text = view->toPlainText();
    for (const QString &part : parts)
        QVERIFY2(text.contains(part), qPrintable(part + u" in "_s + text));
    // The line depends on the day the test runs, so the expected text is worked out from today's
    // date.
    const int year = QDate::currentDate().year();
    const QString thisYear = u"流年：%1年 %2"_s.arg(year).arg(CnCalendar::GanZhiName(YearPillarOf(year)));
    QVERIFY2(text.contains(thisYear), qPrintable(thisYear));

    // A chart chosen by hand replaces it: 2000-01-01 12:00, 戊午 day.
    chooseByHand(p, {2000, 1, 1, 12, 0});
    click(p, u"Button36"_s);
    QVERIFY(view->toPlainText().contains(u"己卯"_s) || view->toPlainText().contains(u"戊"_s));
    // 长流水 belongs to 壬辰, which the new chart does not contain, so finding it would mean that parts
    // of the old chart were left.
    QVERIFY(!view->toPlainText().contains(u"长流水"_s));

    // Brings back the chart of 2013 for the picture, which is named after the sex so that the two
    // rows do not overwrite each other.
    if (qEnvironmentVariableIsSet("QELVORA_SCREENSHOT_DIR")) {
        chooseByHand(p, {2013, 1, 8, 8, 8});
        click(p, u"Button36"_s);
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        p->grab().save(qEnvironmentVariable("QELVORA_SCREENSHOT_DIR") + u"/bazi-page-%1.png"_s.arg(sex));
    }
}

void TestBaziWindows::birthplaceMovesTheChart_data()
{
    QTest::addColumn<QStringList>("place");
    QTest::addColumn<QList<int>>("moment"); // Beijing time: y, m, d, h, minute
    QTest::addColumn<bool>("trueSolarTime");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("pillars");
    // The equation of time is about -6.5 minutes on 8 January 2013, -14 on 4
    // February and +16.4 on 3 November; 立春 2013 fell at 0:13 on 4 February.
    const QStringList urumqi{u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"天山区"_s};
    const QStringList harbin{u"黑龙江省"_s, u"哈尔滨市"_s, u"道里区"_s};
    const QStringList shanghai{u"上海市"_s, u"上海市"_s, u"黄浦区"_s};
    // The city lies 32.38 degrees west of the 120 degrees of Beijing time. At 4 minutes a degree
    // that is 129.5 minutes, and the equation of time takes 6.5 more: 136 minutes before 1:00 is
    // 22:44.
    QTest::addRow("Ürümqi 1:00 is 22:44 of the day before, a 亥 hour")
        << urumqi << QList<int>{2013, 1, 8, 1, 0} << true << u"北京时间 01:00，真太阳时 22:44"_s
        << u"壬辰 癸丑 癸酉 癸亥"_s;
    // The label gives both clocks even when the switch is off; the pillars alone follow the
    // switch.
    QTest::addRow("Ürümqi 1:00 kept on Beijing time is a 丑 hour")
        << urumqi << QList<int>{2013, 1, 8, 1, 0} << false << u"北京时间 01:00，真太阳时 22:44"_s
        << u"壬辰 癸丑 甲戌 乙丑"_s;
    QTest::addRow("Harbin 22:45 is 23:04, the next day's 子 hour")
        << harbin << QList<int>{2013, 1, 8, 22, 45} << true << u"北京时间 22:45，真太阳时 23:04"_s
        << u"壬辰 癸丑 乙亥 丙子"_s;
    // Longitude gives about 5.9 minutes here and the equation of time 16.4, together some 22,
    // enough to pass 23:00.
    QTest::addRow("Shanghai 22:40 in November is 23:02, the next day's 子 hour")
        << shanghai << QList<int>{2013, 11, 3, 22, 40} << true << u"北京时间 22:40，真太阳时 23:02"_s
        << u"癸巳 壬戌 甲戌 甲子"_s;
    // In Beijing 2:00 is past 立春 at 0:13, but the solar clock reads 23:36 of the 3rd. The solar
    // reading is set against the Beijing minute of the term, so year and month stay the old ones,
    // while 23:36 already belongs to the day pillar of the 4th.
    QTest::addRow("Ürümqi 2:00 on the day of 立春 is still last year's 丑 month")
        << urumqi << QList<int>{2013, 2, 4, 2, 0} << true << u"北京时间 02:00，真太阳时 23:36"_s
        << u"壬辰 癸丑 辛丑 戊子"_s;
    QTest::addRow("Harbin 0:05 before 立春 is 0:17, after it")
        << harbin << QList<int>{2013, 2, 4, 0, 5} << true << u"北京时间 00:05，真太阳时 00:17"_s
        << u"癸巳 甲寅 辛丑 戊子"_s;
    // The equation of time, about -14, outweighs the 5.9 minutes gained by longitude, so the clock
    // goes back by 8.
    QTest::addRow("Shanghai 0:18 after 立春 is 0:10, before it")
        << shanghai << QList<int>{2013, 2, 4, 0, 18} << true << u"北京时间 00:18，真太阳时 00:10"_s
        << u"壬辰 癸丑 辛丑 戊子"_s;
    QTest::addRow("Shanghai 0:18 kept on Beijing time is after 立春")
        << shanghai << QList<int>{2013, 2, 4, 0, 18} << false << u"北京时间 00:18，真太阳时 00:10"_s
        << u"癸巳 甲寅 辛丑 戊子"_s;
}

void TestBaziWindows::birthplaceMovesTheChart()
{
    QFETCH(QStringList, place);
    QFETCH(QList<int>, moment);
    QFETCH(bool, trueSolarTime);
    QFETCH(QString, clock);
    QFETCH(QString, pillars);
    QWidget *p = baziPage();
    auto *solar = child<QCheckBox>(p, u"trueSolarTime"_s);
    auto *clockText = child<QLabel>(p, u"solarTimeText"_s);
    // Beijing time until a birthplace is chosen.
    QVERIFY(!solar->isEnabled());
    QVERIFY(!solar->isChecked());
    QCOMPARE(clockText->text(), u"北京时间 08:08"_s);
    // The moment comes first: with the stored birthday still selected, the birthplace would be
    // written to the store and the check at the end would fail.
    chooseByHand(p, moment);
    chooseBirthplace(p, place);
    QVERIFY(solar->isEnabled());
    QVERIFY(solar->isChecked());
    // Choosing a birthplace turns the switch on, so a click is needed just for the rows that keep
    // Beijing time.
    if (!trueSolarTime)
        click(p, u"trueSolarTime"_s);
    QCOMPARE(solar->isChecked(), trueSolarTime);
    click(p, u"Button36"_s);
    QCOMPARE(::pillars(p), pillars);
    QCOMPARE(clockText->text(), clock);
    // A birthplace picked with a moment picked by hand is not stored.
    QVERIFY(ReadStoredBirthplace(m_w->store()).isEmpty());
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestBaziWindows::birthplaceIsKeptWithTheStoredBirthday()
{
    // The stored birthday, 2013-01-08 8:08: a 辰 hour in Beijing, a 卯 hour in
    // Ürümqi, where the sun is over two hours behind.
    QWidget *p = baziPage();
    auto *solar = child<QCheckBox>(p, u"trueSolarTime"_s);
    // With the stored birthday selected, choosing the county computes the chart and stores the
    // birthplace at once, with no button pressed.
    chooseBirthplace(p, {u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"沙依巴克区"_s});
    QCOMPARE(pillars(p), u"壬辰 癸丑 甲戌 丁卯"_s);
    QVERIFY(child<QLabel>(p, u"solarTimeText"_s)->text().startsWith(u"北京时间 08:08，真太阳时 05:5"_s));
    const StoredBirthplace urumqi{u"新疆维吾尔自治区"_s, u"乌鲁木齐市"_s, u"沙依巴克区"_s, true};
    QCOMPARE(ReadStoredBirthplace(m_w->store()), urumqi);
    if (qEnvironmentVariableIsSet("QELVORA_SCREENSHOT_DIR")) {
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        p->grab().save(qEnvironmentVariable("QELVORA_SCREENSHOT_DIR") + u"/bazi-page-birthplace.png"_s);
    }

    // The switch keeps Beijing time, and is kept too.
    click(p, u"trueSolarTime"_s);
    // The click recomputes by itself: 8:08 is a 辰 hour again.
    QCOMPARE(pillars(p), u"壬辰 癸丑 甲戌 戊辰"_s);
    QVERIFY(!ReadStoredBirthplace(m_w->store()).trueSolarTime);

    // Showing the page again brings the stored birthplace back.
    m_w->showPage(u"TabSheet11"_s);
    m_w->showPage(u"TabSheet13"_s);
    // The second county of the list is expected, so a page that merely fell back to the first one
    // would fail.
    QCOMPARE(child<QComboBox>(p, u"birthCounty"_s)->currentText(), u"沙依巴克区"_s);
    QVERIFY(solar->isEnabled());
    QVERIFY(!solar->isChecked());
    click(p, u"trueSolarTime"_s);
    QCOMPARE(pillars(p), u"壬辰 癸丑 甲戌 丁卯"_s);

    // Another province takes the birthplace away until a county is chosen.
    choose(p, u"birthProvince"_s, u"黑龙江省"_s);
    QVERIFY(!solar->isEnabled());
    QCOMPARE(pillars(p), u"壬辰 癸丑 甲戌 戊辰"_s);
    QVERIFY(ReadStoredBirthplace(m_w->store()).isEmpty());
    choose(p, u"birthProvince"_s, u"（不选）"_s);
    QVERIFY(child<QComboBox>(p, u"birthCity"_s)->count() == 0);
    QCOMPARE(child<QLabel>(p, u"solarTimeText"_s)->text(), u"北京时间 08:08"_s);
    QVERIFY(m_dialogs->messages.isEmpty());
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestBaziWindows)
#include "tst_baziwindows.moc"
