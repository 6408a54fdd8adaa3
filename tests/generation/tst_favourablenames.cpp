// From the favourable element of the manual naming window to names: the
// high-score run that lists only names supplying it, and the filter window's
// one-click choice of that element.
#include "fixture.h"
#include "recordingdialogs.h"

#include "core/generation/textgrid.h"
#include "gui/app/tform1.h"
#include "gui/calendar/tform16.h"
#include "gui/generation/highscorepage.h"
#include "gui/generation/resultgrid.h"
#include "gui/generation/tform4.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// The basic rows with a boys' list of 17 characters of every element (real
// stroke counts), and weights for the 丑 month of the stored moment
// 2013-01-08 8:08 (壬辰 癸丑 甲戌 戊辰): 金 0.8, 木 4, 水 2.75, 火 0.2, 土 5. The
// chart is strong (木 and 水 6.75 against 6), so it favours its weakest
// opponent, 火 — the element of the surname 李 as well.
TableRows Tables(const QStringList &record = {u"李"_s, u"nan"_s, u"2013"_s, u"1"_s, u"8"_s, u"8"_s, u"8"_s})
{
    TableRows t = BasicTables();
    // zi, simplified strokes, pinyin, py, Kangxi strokes, element
    const QList<QStringList> chars{
        {u"子"_s, u"3"_s, u"zǐ"_s, u"zi"_s, u"3"_s, u"水"_s},
        {u"天"_s, u"4"_s, u"tiān"_s, u"tian"_s, u"4"_s, u"火"_s},
        {u"宇"_s, u"6"_s, u"yǔ"_s, u"yu"_s, u"6"_s, u"土"_s},
        {u"安"_s, u"6"_s, u"ān"_s, u"an"_s, u"6"_s, u"土"_s},
        {u"杰"_s, u"8"_s, u"jié"_s, u"jie"_s, u"12"_s, u"木"_s},
        {u"浩"_s, u"10"_s, u"hào"_s, u"hao"_s, u"11"_s, u"水"_s},
        {u"轩"_s, u"7"_s, u"xuān"_s, u"xuan"_s, u"10"_s, u"土"_s},
        {u"宁"_s, u"5"_s, u"níng"_s, u"ning"_s, u"14"_s, u"火"_s},
        {u"平"_s, u"5"_s, u"píng"_s, u"ping"_s, u"5"_s, u"水"_s},
        {u"乐"_s, u"5"_s, u"lè"_s, u"le"_s, u"15"_s, u"火"_s},
        {u"晨"_s, u"11"_s, u"chén"_s, u"chen"_s, u"11"_s, u"金"_s},
        {u"睿"_s, u"14"_s, u"ruì"_s, u"rui"_s, u"14"_s, u"金"_s},
    };
    for (const QStringList &c : chars) {
        t[u"字典"_s].append({c[0], c[1], c[2], c[3], QString(), QString()});
        t[u"五行"_s].append({c[0], c[4], c[5]});
        t[u"男常用字"_s].append({c[0]});
    }
    t[u"喜用神天干"_s] = {
        {u"壬"_s, u"丑"_s, u"1.2"_s}, {u"癸"_s, u"丑"_s, u"0.8"_s}, {u"甲"_s, u"丑"_s, u"3.5"_s},
        {u"戊"_s, u"丑"_s, u"2"_s},   {u"庚"_s, u"丑"_s, u"1"_s},
    };
    t[u"喜用神地支"_s] = {
        {u"辰"_s, u"戊"_s, u"丑"_s, u"0.5"_s},   {u"辰"_s, u"乙"_s, u"丑"_s, u"0.25"_s},
        {u"辰"_s, u"癸"_s, u"丑"_s, u"0.125"_s}, {u"丑"_s, u"己"_s, u"丑"_s, u"1"_s},
        {u"丑"_s, u"癸"_s, u"丑"_s, u"0.5"_s},   {u"丑"_s, u"辛"_s, u"丑"_s, u"0.5"_s},
        {u"戌"_s, u"戊"_s, u"丑"_s, u"1"_s},     {u"戌"_s, u"辛"_s, u"丑"_s, u"0.3"_s},
        {u"戌"_s, u"丁"_s, u"丑"_s, u"0.2"_s},
    };
    // No birthplace: the chart is cast on Beijing time.
    t[u"初始信息"_s] = {record + QStringList{{}, {}, {}, u"false"_s}};
    return t;
}

// The elements of the given name in a row's 五行 cell, after a one-character
// surname: "火-火-水" gives "火水".
QString givenElements(const QString &cell)
{
    return cell.split(u'-').mid(1).join(QString());
}

} // namespace

class TestFavourableNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void favourableRunListsTheNamesThatSupplyIt();
    void favourableRunNeedsSurnameAndSex_data();
    void favourableRunNeedsSurnameAndSex();
    void filterWindowChoosesTheFavourableElement_data();
    void filterWindowChoosesTheFavourableElement();

private:
    void open(const TableRows &tables);
    template <typename T> T *child(const QString &name, QObject *in = nullptr)
    {
        T *c = (in ? in : m_w.get())->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    void click(const QString &button, QObject *in = nullptr)
    {
        QTest::mouseClick(child<QPushButton>(button, in), Qt::LeftButton);
    }
    HighScorePage *highScore() { return child<HighScorePage>(u"TabSheet1"_s); }
    TextGridModel &highScoreGrid() { return child<ResultGrid>(u"StringGrid1"_s)->grid(); }
    void finishHighScore()
    {
        for (int ticks = 0; m_w->timer2()->isActive() && ticks < 100000; ++ticks)
            highScore()->tick();
    }
    // Name → row text without its 序号, of every listed row in order.
    QStringList listed(TextGridModel &g)
    {
        QStringList out;
        for (int r = 1; r < g.gridRowCount(); ++r)
            out << g.gridRow(r).mid(1).join(u'|');
        return out;
    }

    QTemporaryDir m_config;
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

void TestFavourableNames::initTestCase()
{
    // The rule of the solar terms lives in the settings file: keep the
    // user's own out of the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
}

void TestFavourableNames::init()
{
    QSettings(u"Qelvora"_s, u"Qelvora"_s).clear();
}

void TestFavourableNames::open(const TableRows &tables)
{
    m_w.reset();
    m_fx = std::make_unique<FixtureFile>(tables);
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
    m_w->show();
}

void TestFavourableNames::cleanup()
{
    if (m_w) {
        m_w->timer1()->stop();
        m_w->timer2()->stop();
    }
    m_w.reset();
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

void TestFavourableNames::favourableRunListsTheNamesThatSupplyIt()
{
    open(Tables());
    // What the plain run lists, for comparison.
    m_w->showPage(u"TabSheet1"_s);
    click(u"Button5"_s);
    finishHighScore();
    QStringList expected;
    for (const QString &row : listed(highScoreGrid()))
        if (givenElements(row.split(u'|').at(2)).contains(u'火'))
            expected << row;
    QVERIFY2(expected.size() > 1, "the fixture should list a few names with 火");
    QVERIFY2(expected.size() < listed(highScoreGrid()).size(), "and some without");

    // The manual naming window opens from the custom page.
    m_w->showPage(u"TabSheet3"_s);
    QWidget *custom = m_w->page(u"TabSheet3"_s);
    child<QPlainTextEdit>(u"Memo2"_s, custom)->setPlainText(u"tavislebordum"_s);
    bool played = false;
    m_dialogs->modalHandlers.enqueue([&](QDialog *d) {
        played = true;
        [&] {
            auto *button = child<QPushButton>(u"Buttonxy"_s, d);
            QCOMPARE(button->text(), u"按喜用神取名"_s);
            QVERIFY(!button->isEnabled());
            click(u"Button1"_s, d); // 计算八字
            QVERIFY(!button->isEnabled());
            click(u"Button2"_s, d); // 计算喜用神
            QVERIFY(child<QLabel>(u"Label7"_s, d)->text().endsWith(u"八字喜[火]"_s));
            QVERIFY(button->isEnabled());
            if (qEnvironmentVariableIsSet("QELVORA_SCREENSHOT_DIR"))
                d->grab().save(qEnvironmentVariable("QELVORA_SCREENSHOT_DIR") + u"/tform16-favourable.png"_s);
            click(u"Buttonxy"_s, d);
            QVERIFY(!d->isVisible());
        }();
        return d->result();
    });
    m_dialogs->messages.clear();
    click(u"Button6"_s, custom);
    QVERIFY(played);
    QVERIFY(!QTest::currentTestFailed());

    // The run ticks on the high-score page, which shows.
    QCOMPARE(m_w->activePage()->objectName(), u"TabSheet1"_s);
    QVERIFY(m_w->timer2()->isActive());
    QCOMPARE(child<QLabel>(u"Label7"_s, highScore())->text(), u"总数量为：289"_s);
    finishHighScore();
    QVERIFY(m_dialogs->texts().contains(u"提示|全部名字计算完毕！"_s));
    TextGridModel &g = highScoreGrid();
    // Exactly the plain run's names with a 火 character (the 李 surname alone
    // supplies nothing), sorted by score as usual; equal scores may stand in
    // another order among fewer names.
    QStringList got = listed(g);
    const auto sorted = [](QStringList rows) {
        rows.sort();
        return rows;
    };
    QCOMPARE(sorted(got), sorted(expected));
    for (int r = 1; r < g.gridRowCount(); ++r) {
        QCOMPARE(g.cell(0, r), QString::number(r));
        QVERIFY(r == 1 || g.cell(7, r).toInt() <= g.cell(7, r - 1).toInt());
    }
    expected = got;
    QCOMPARE(child<QLabel>(u"Label43"_s, highScore())->text(),
             u"已生成符合条件的名字数量为：%1"_s.arg(expected.size()));

    // The filter window's one-click choice keeps every one of them.
    m_dialogs->modalHandlers.enqueue([&](QDialog *d) {
        auto *f = qobject_cast<TForm4 *>(d);
        click(u"Button7"_s, f);
        click(u"Button1"_s, f);
        got = listed(f->resultGrid()->grid());
        return int(QDialog::Accepted);
    });
    click(u"Button8"_s, highScore());
    QCOMPARE(got, expected);

    // "生成名字" runs without the condition again.
    click(u"Button5"_s, highScore());
    finishHighScore();
    QVERIFY(listed(g).size() > expected.size());
}

void TestFavourableNames::favourableRunNeedsSurnameAndSex_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("message");
    const QString missing = u"提示|请先在“设置信息”中填好宝宝的姓氏和性别，再按喜用神取名。"_s;
    QTest::addRow("no surname") << QString() << u"nan"_s << missing;
    QTest::addRow("no sex") << u"李"_s << QString() << missing;
    QTest::addRow("a surname the dictionary does not hold") << u"甲"_s << u"nv"_s << u"提示|姓氏输入不正确"_s;
}

void TestFavourableNames::favourableRunNeedsSurnameAndSex()
{
    QFETCH(QString, surname);
    QFETCH(QString, sex);
    QFETCH(QString, message);
    open(Tables({surname, sex, u"2013"_s, u"1"_s, u"8"_s, u"8"_s, u"8"_s}));
    auto *d = m_w->context().windows.get<TForm16>();
    d->show();
    click(u"Button1"_s, d);
    click(u"Button2"_s, d);
    m_dialogs->messages.clear();
    click(u"Buttonxy"_s, d);
    QCOMPARE(m_dialogs->texts(), QStringList{message});
    // Nothing runs, and the window stays for the parent to go and fill in
    // the settings.
    QVERIFY(d->isVisible());
    QVERIFY(!m_w->timer2()->isActive());
    QCOMPARE(m_w->activePage()->objectName(), u"TabSheet11"_s);
    d->hide();
}

void TestFavourableNames::filterWindowChoosesTheFavourableElement_data()
{
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<bool>("chart");
    QTest::addRow("the stored moment gives a chart")
        << QStringList{u"李"_s, u"nan"_s, u"2013"_s, u"1"_s, u"8"_s, u"8"_s, u"8"_s} << true;
    QTest::addRow("no birth moment stored") << QStringList{u"李"_s, u"nan"_s, {}, {}, {}, {}, {}} << false;
    QTest::addRow("a date that does not exist")
        << QStringList{u"李"_s, u"nan"_s, u"2013"_s, u"2"_s, u"30"_s, u"8"_s, u"8"_s} << false;
    QTest::addRow("an hour that is not one")
        << QStringList{u"李"_s, u"nan"_s, u"2013"_s, u"1"_s, u"8"_s, u"24"_s, u"8"_s} << false;
}

void TestFavourableNames::filterWindowChoosesTheFavourableElement()
{
    QFETCH(QStringList, record);
    QFETCH(bool, chart);
    open(Tables(record));
    m_w->showPage(u"TabSheet1"_s);
    QStringList chosen;
    bool enabled = false;
    m_dialogs->modalHandlers.enqueue([&](QDialog *d) {
        enabled = child<QPushButton>(u"Button7"_s, d)->isEnabled();
        // An earlier choice of the condition gives way to the chart's.
        child<QCheckBox>(u"CheckBox31"_s, d)->setChecked(true);
        child<QCheckBox>(u"CheckBox32"_s, d)->setChecked(true);
        child<QCheckBox>(u"CheckBox31"_s, d)->setChecked(false);
        click(u"Button7"_s, d);
        if (chart && qEnvironmentVariableIsSet("QELVORA_SCREENSHOT_DIR"))
            d->grab().save(qEnvironmentVariable("QELVORA_SCREENSHOT_DIR") + u"/tform4-favourable.png"_s);
        for (int box = 31; box <= 36; ++box)
            if (auto *b = child<QCheckBox>(u"CheckBox%1"_s.arg(box), d); b->isChecked())
                chosen << b->text();
        return int(QDialog::Accepted);
    });
    click(u"Button8"_s, highScore());
    QCOMPARE(enabled, chart);
    QCOMPARE(chosen, (chart ? QStringList{u"名字中至少有一个字属"_s, u"火"_s} : QStringList{u"金"_s}));
}

QTEST_MAIN(TestFavourableNames)
#include "tst_favourablenames.moc"
