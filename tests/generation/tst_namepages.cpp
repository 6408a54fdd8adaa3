// Pages 取小名 and 取英文名 driven as a user drives them.
#include "fixture.h"
#include "guitest.h"
#include "recordingdialogs.h"

#include "core/generation/nicknames.h"
#include "core/generation/textgrid.h"
#include "gui/app/tform1.h"
#include "gui/generation/nicknamepage.h"
#include "gui/settings/tform7.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// Builds the tables that init() gives to each test. They come back by value, so a test can empty
// or replace one table in its own copy and pass the result to open().
TableRows NameTables()
{
    TableRows t = BasicTables();
    // 小 and 儿 (兒) with their real counts, and two characters that only
    // 五行 knows.
    t[u"字典"_s].append({u"小"_s, u"3"_s, u"xiǎo"_s, u"xiao"_s, QString(), QString()});
    t[u"五行"_s].append({u"小"_s, u"3"_s, u"金"_s});
    t[u"字典"_s].append({u"儿"_s, u"2"_s, u"ér"_s, u"er"_s, QString(), QString()});
    t[u"五行"_s].append({u"儿"_s, u"8"_s, u"金"_s});
    // Appended to whatever BasicTables() already lists. A test that must know exactly which
    // characters this table can yield has to assign the table afresh, as
    // generationDrawsFromTheCommonList() does with 司.
    for (const QString &zi : {u"明"_s, u"华"_s, u"雪"_s})
        t[u"小名"_s].append({zi});
    // 乙 has no Kangxi count, so no name with it can be scored.
    t[u"字典"_s].append({u"乙"_s, u"1"_s, u"yǐ"_s, u"yi"_s, QString(), QString()});
    // The count is an empty string in a row that does exist: 乙 is found in both tables, which
    // makes it a different case from 龘, which is in neither.
    t[u"五行"_s].append({u"乙"_s, QString(), u"木"_s});
    // 华 reads huà as a surname and huá in a given name.
    t[u"姓氏读音"_s].append({u"华"_s, u"huà"_s});
    t[u"名字读音"_s].append({u"华"_s, u"huá"_s});
    // Each sex's names in order of popularity; 字母 in either case.
    t[u"英文名"_s] = {
        {u"Michael 迈克尔"_s, u"m"_s, u"男"_s}, {u"Mason 梅森"_s, u"M"_s, u"男"_s},
        {u"Liam 利亚姆"_s, u"l"_s, u"男"_s},    {u"Hudson 哈德森"_s, u"h"_s, u"男"_s},
        {u"Yusuf 优素福"_s, u"y"_s, u"男"_s},   {u"Zane 赞恩"_s, u"z"_s, u"男"_s},
        {u"Mia 米娅"_s, u"m"_s, u"女"_s},       {u"Madison 麦迪逊"_s, u"M"_s, u"女"_s},
        {u"Lily 莉莉"_s, u"l"_s, u"女"_s},
    };
    return t;
}

} // namespace

// Each test works on a real main window over its own fixture file, with a recorder in place of the
// message boxes. Qt Test calls init() and cleanup() around every data row, so no window, clipboard
// text or recorded message passes from one row to the next. Input goes through the named controls,
// and results are read from the grid model, the memo, the clipboard and the recorder.
class TestNamePages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pageShowWritesTheHeader();
    void generationFollowsThePattern_data();
    void generationFollowsThePattern();
    void evaluation_data();
    void evaluation();
    void refusedNickname_data();
    void refusedNickname();
    void doubleClickCopiesTheRow();
    void generationDrawsFromTheCommonList_data();
    void generationDrawsFromTheCommonList();
    void badSurnameIsRefused_data();
    void badSurnameIsRefused();
    void rowsAreAsHighAsTheResultGrids();
    void emptyNicknameTableListsNothing_data();
    void emptyNicknameTableListsNothing();

    void englishKey_data();
    void englishKey();
    void englishNeedsBothNames_data();
    void englishNeedsBothNames();
    void sexSwitchReplacesTheList();

private:
    void open(const TableRows &tables);
    void setSurname(const QString &surname);
    // Finds a control by object name at any depth below the given widget. A missing or wrongly
    // typed control ends the whole run through qFatal() with its name, so callers use the result
    // without a null check.
    template <typename T> T *child(const QString &name, QWidget *in)
    {
        T *c = in->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    // The pages are looked up on each call, not kept, because open() can replace the window in the
    // middle of a test and a stored pointer would then dangle.
    QWidget *nicknames() { return m_w->page(u"TabSheet10"_s); }
    QWidget *english() { return m_w->page(u"TabSheet2"_s); }
    // The cast is unchecked: it holds only as long as TabSheet10 is a NicknamePage.
    TextGridModel &grid() { return static_cast<NicknamePage *>(nicknames())->grid(); }
    void click(const QString &button, QWidget *page)
    {
        QTest::mouseClick(child<QPushButton>(button, page), Qt::LeftButton);
    }
    void typeNickname(const QString &text);
    void askEnglish(const QString &surname, const QString &given, bool boy);
    QString memo() { return child<QPlainTextEdit>(u"Memo4"_s, english())->toPlainText(); }

    // The order of these three matters. Members are destroyed from the last to the first, so the
    // window goes before the recorder it was given by reference and before the file it was opened
    // on.
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

void TestNamePages::init()
{
    open(NameTables());
    // A known text on the clipboard lets doubleClickCopiesTheRow() tell an empty text that was
    // copied from a clipboard that was never touched.
    QGuiApplication::clipboard()->setText(u"before"_s);
}

// Starts a fresh window on the given tables. init() calls it for every test, and a test that needs
// other tables calls it again, which also discards the messages recorded so far.
void TestNamePages::open(const TableRows &tables)
{
    // The old window must go first: the next two assignments destroy the fixture and the recorder
    // it was built with.
    m_w.reset();
    m_fx = std::make_unique<FixtureFile>(tables);
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
    m_w->makeAllPages();
    m_w->show();
}

void TestNamePages::cleanup()
{
    m_w.reset();
    // A failed check returns from cleanup() at once and skips the two resets below. That does no
    // harm, since the window is already gone and the next open() replaces both objects.
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

// Puts a surname into the settings window without saving it. Tests that use this expect the
// nickname page to work with what the edit holds now, not with the stored record. Tests that don't
// call it run on the surname of the fixture's record.
void TestNamePages::setSurname(const QString &surname)
{
    auto *f7 = m_w->context().windows.get<TForm7>();
    f7->openRecord();
    child<QLineEdit>(u"editxs"_s, f7)->setText(surname);
}

void TestNamePages::typeNickname(const QString &text)
{
    auto *edit = child<QLineEdit>(u"Edit7"_s, nicknames());
    edit->clear();
    TypeText(edit, text);
}

// Fills in both names and the sex, then presses the button, so one call is one complete question.
// The edits are cleared first because a test may ask several times in the same window. Whatever
// the memo showed before is left for the page to replace or keep.
void TestNamePages::askEnglish(const QString &surname, const QString &given, bool boy)
{
    auto *s = child<QLineEdit>(u"Edit9"_s, english());
    auto *g = child<QLineEdit>(u"Edit10"_s, english());
    s->clear();
    g->clear();
    TypeText(s, surname);
    TypeText(g, given);
    child<QRadioButton>(boy ? u"RadioButton5"_s : u"RadioButton6"_s, english())->setChecked(true);
    click(u"Button28"_s, english());
}

void TestNamePages::pageShowWritesTheHeader()
{
    m_w->showPage(u"TabSheet10"_s);
    // gridRowCount() counts the header, so 1 means a header and no names. The same holds for the 2
    // and 301 expected in other tests.
    QCOMPARE(grid().gridRowCount(), 1);
    QCOMPARE(grid().gridRow(0), (QStringList{u"序号"_s, u"小名"_s, u"拼音"_s, u"五行"_s, u"简体笔画"_s, u"康熙笔画"_s,
                                             u"评价"_s, u"吉凶"_s}));
    // RadioButton7 is the doubled pattern, AA. generationDrawsFromTheCommonList() relies on this
    // default, as it generates without choosing a pattern.
    QVERIFY(child<QRadioButton>(u"RadioButton7"_s, nicknames())->isChecked());
}

void TestNamePages::generationFollowsThePattern_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("pattern"); // every nickname matches it
    // The back-reference demands the same character twice: 明明 matches, 明华 does not.
    QTest::addRow("AA") << u"RadioButton7"_s << u"^(.)\\1$"_s;
    QTest::addRow("小A") << u"RadioButton8"_s << u"^小.$"_s;
    QTest::addRow("A儿") << u"RadioButton9"_s << u"^.儿$"_s;
}

void TestNamePages::generationFollowsThePattern()
{
    QFETCH(QString, radio);
    QFETCH(QString, pattern);
    setSurname(u"欧阳"_s);
    m_w->showPage(u"TabSheet10"_s);
    child<QRadioButton>(radio, nicknames())->click();
    click(u"Button10"_s, nicknames());
    QCOMPARE(grid().gridRowCount(), 301);
    const QRegularExpression re(pattern);
    // Starts at the index of 大吉, the best level, so the first row may have any known level.
    int previous = 5;
    for (int r = 1; r <= 300; ++r) {
        const QStringList row = grid().gridRow(r);
        QCOMPARE(row[0], QString::number(r));
        QVERIFY2(re.match(row[1]).hasMatch(), qPrintable(row[1]));
        const QString level = row[7];
        // The index in this list is the rank, from 0 for no level to 5 for 大吉, and it may only
        // stay or fall from row to row. 吉 (4) after 大吉 (5) passes, 大吉 after 吉 fails, and rows
        // without a level must come last. An unknown text gives -1 and fails too.
        const int rank = QStringList{u""_s, u"大凶"_s, u"凶"_s, u"半吉"_s, u"吉"_s, u"大吉"_s}.indexOf(level);
        QVERIFY2(rank >= 0 && rank <= previous, qPrintable(level));
        previous = rank;
    }
    QVERIFY(m_dialogs->texts().isEmpty());
}

void TestNamePages::evaluation_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("row");
    // Kangxi strokes 李 7, 欧 15, 阳 17, 明 8: the total grid differs.
    QTest::addRow("李 明, one character")
        << u"李"_s << u"明"_s << QStringList{u"1"_s, u"明"_s, u"míng"_s, u"火"_s, u"8"_s, u"8"_s, u"数15"_s, u"大吉"_s};
    // Both characters of the surname count: 15 + 17 + 8 = 40. The same 明 after 李 gives 7 + 8 = 15
    // and another level.
    QTest::addRow("欧阳 明, one character")
        << u"欧阳"_s << u"明"_s
        << QStringList{u"1"_s, u"明"_s, u"míng"_s, u"火"_s, u"8"_s, u"8"_s, u"数40"_s, u"半吉"_s};
    // The two stroke columns differ for 华, 6 simplified and 14 Kangxi, and the total takes the
    // Kangxi ones: 7 + 8 + 14 = 29. With the simplified count it would be 21.
    QTest::addRow("李 明华") << u"李"_s << u"明华"_s << QStringList{u"1"_s,   u"明华"_s, u"míng-huá"_s, u"火-水"_s,
                                                                    u"8-6"_s, u"8-14"_s, u"数29"_s,     u"吉"_s};
    // The fixture gives 华 two readings, so huà-huà here would mean that the surname reading was
    // used. The total is 7 + 14 + 14 = 35.
    QTest::addRow("李 华华, read as a given name")
        << u"李"_s << u"华华"_s
        << QStringList{u"1"_s, u"华华"_s, u"huá-huá"_s, u"水-水"_s, u"6-6"_s, u"14-14"_s, u"数35"_s, u"大吉"_s};
    // 15 + 17 + 8 + 14 = 54.
    QTest::addRow("欧阳 明华") << u"欧阳"_s << u"明华"_s << QStringList{u"1"_s,   u"明华"_s, u"míng-huá"_s, u"火-水"_s,
                                                                        u"8-6"_s, u"8-14"_s, u"数54"_s,     u"大凶"_s};
}

void TestNamePages::evaluation()
{
    QFETCH(QString, surname);
    QFETCH(QString, typed);
    QFETCH(QStringList, row);
    setSurname(surname);
    m_w->showPage(u"TabSheet10"_s);
    typeNickname(typed);
    click(u"Button11"_s, nicknames());
    QCOMPARE(grid().gridRowCount(), 2);
    QCOMPARE(grid().gridRow(1), row);
    QVERIFY(m_dialogs->texts().isEmpty());
}

void TestNamePages::refusedNickname_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addRow("empty edit") << QString();
    // 明 alone would be accepted, so this row shows that one unknown character refuses the whole
    // nickname.
    QTest::addRow("unknown second character") << u"明龘"_s;
}

void TestNamePages::refusedNickname()
{
    QFETCH(QString, typed);
    m_w->showPage(u"TabSheet10"_s);
    // Fills the grid with generated rows first, so that the checks below show the refusal clearing
    // them.
    click(u"Button10"_s, nicknames());
    typeNickname(typed);
    click(u"Button11"_s, nicknames());
    // The comparison covers all messages since the window opened, so it also shows that the
    // generation above raised none.
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|输入的小名有误！"_s});
    // The grid keeps its header and one empty row.
    QCOMPARE(grid().gridRowCount(), 2);
    QCOMPARE(grid().gridRow(1), QStringList(8));
}

void TestNamePages::doubleClickCopiesTheRow()
{
    m_w->showPage(u"TabSheet10"_s);
    auto *view = child<QTableView>(u"StringGrid6"_s, nicknames());
    // Nothing generated yet: empty text, no message.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // init() left "before" on the clipboard, so an empty text here means the double click did
    // write to it.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QVERIFY(m_dialogs->texts().isEmpty());

    typeNickname(u"明华"_s);
    click(u"Button11"_s, nicknames());
    // Index row 0 is the first row below the header, the one gridRow(1) returns. The header is not
    // among the rows of the view.
    view->setCurrentIndex(grid().index(0, 3));
    const QRect cell = view->visualRect(grid().index(0, 3));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // Columns 1 to 7 joined with nothing between them and without the 序号, so 8-6 and 8-14 run
    // together as 8-68-14. No surname was set here: 数29 less 8 + 14 leaves 7 strokes for the
    // surname in the fixture's record.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"明华míng-huá火-水8-68-14数29吉"_s);
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|已复制小名 明华 的相关信息！"_s});
}

void TestNamePages::generationDrawsFromTheCommonList_data()
{
    QTest::addColumn<bool>("boy");
    QTest::addColumn<QStringList>("common"); // the sex's list in the fixture
    QTest::addRow("boy: 男常用字") << true << QStringList{u"明"_s, u"华"_s, u"博"_s, u"文"_s, u"一"_s};
    QTest::addRow("girl: 女常用字") << false << QStringList{u"雪"_s, u"婷"_s, u"文"_s, u"华"_s, u"思"_s};
}

void TestNamePages::generationDrawsFromTheCommonList()
{
    QFETCH(bool, boy);
    QFETCH(QStringList, common);
    // 司 is in neither common list, so every 司 comes from table 小名.
    TableRows t = NameTables();
    // Assigned, not appended: with 司 as the only row, every name drawn from this table can be
    // recognised and counted.
    t[u"小名"_s] = {{u"司"_s}};
    // Replaces the window that init() opened, so the settings window must be fetched after this
    // line.
    open(t);
    auto *f7 = m_w->context().windows.get<TForm7>();
    f7->openRecord();
    child<QRadioButton>(boy ? u"RadioButton1"_s : u"RadioButton2"_s, f7)->setChecked(true);
    m_w->showPage(u"TabSheet10"_s);
    click(u"Button10"_s, nicknames());
    QCOMPARE(grid().gridRowCount(), 301);
    // A QMap returns its keys in ascending order, which is why the expected list is sorted before
    // the two are compared. The first character stands for the whole name because the default
    // pattern doubles it.
    QMap<QString, int> drawn;
    for (int r = 1; r <= 300; ++r)
        ++drawn[grid().cell(1, r).left(1)];
    // Rows 4, 8, … 300 from table 小名, the other 225 from the common list,
    // which each of its 5 characters reaches all but surely.
    QCOMPARE(drawn.value(u"司"_s), 75);
    // 司 has been counted, and what remains must be exactly the common list of the chosen sex. A
    // character from the other sex's list, such as 雪 for a boy, would show up as an extra key.
    drawn.remove(u"司"_s);
    QStringList expected = common;
    expected.sort();
    QCOMPARE(drawn.keys(), expected);
    QVERIFY(m_dialogs->texts().isEmpty());
}

void TestNamePages::badSurnameIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<int>("rows"); // the grid's rows afterwards, header included
    // A refused generation leaves only the header, while a refused evaluation leaves the header
    // and one empty row, hence 1 and 2.
    for (const auto &[button, rows] : {std::pair{u"Button10"_s, 1}, std::pair{u"Button11"_s, 2}}) {
        const QString what = button == u"Button10" ? u"生成小名"_s : u"小名测算"_s;
        QTest::addRow("%s, empty surname", qPrintable(what)) << button << QString() << rows;
        QTest::addRow("%s, character not in the dictionary", qPrintable(what)) << button << u"龘"_s << rows;
        QTest::addRow("%s, character without a Kangxi count", qPrintable(what)) << button << u"乙"_s << rows;
    }
}

void TestNamePages::badSurnameIsRefused()
{
    QFETCH(QString, button);
    QFETCH(QString, surname);
    QFETCH(int, rows);
    m_w->showPage(u"TabSheet10"_s);
    typeNickname(u"明"_s);
    click(u"Button11"_s, nicknames()); // a row that the refusal clears
    // Makes sure there is a row to lose. Without it the checks after the refusal could pass on a
    // grid that was empty all along.
    QCOMPARE(grid().cell(1, 1), u"明"_s);
    setSurname(surname); // typed, not saved
    click(button, nicknames());
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|姓氏输入不正确"_s});
    QCOMPARE(grid().gridRowCount(), rows);
    QCOMPARE(grid().gridRow(0), NicknameGridHeader());
    // After a refused generation the grid has no row 1 to read.
    if (rows > 1)
        QCOMPARE(grid().gridRow(1), QStringList(8));
}

void TestNamePages::rowsAreAsHighAsTheResultGrids()
{
    m_w->showPage(u"TabSheet10"_s);
    typeNickname(u"明"_s);
    click(u"Button11"_s, nicknames());
    auto *nicknameView = child<QTableView>(u"StringGrid6"_s, nicknames());
    auto *resultView = child<QTableView>(u"StringGrid1"_s, m_w.get());
    // The result grid has no rows to measure at this point, so its default section size is
    // compared with the height of a real row in the nickname grid.
    QCOMPARE(nicknameView->rowHeight(0), resultView->verticalHeader()->defaultSectionSize());
    QVERIFY(nicknameView->verticalHeader()->isHidden());
}

void TestNamePages::emptyNicknameTableListsNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    QTest::addRow("table 小名 empty") << u"小名"_s << u"提示|小名表中没有字，无法生成小名！"_s;
    // The settings record is a boy's.
    QTest::addRow("the boys' common list empty") << u"男常用字"_s << u"提示|男常用字表中没有字，无法生成小名！"_s;
}

void TestNamePages::emptyNicknameTableListsNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, message);
    TableRows t = NameTables();
    // The table stays in the fixture with no rows, so this tests an empty table, not a missing
    // one.
    t[table].clear();
    open(t);
    m_w->showPage(u"TabSheet10"_s);
    click(u"Button10"_s, nicknames());
    QCOMPARE(grid().gridRowCount(), 1);
    QCOMPARE(m_dialogs->texts(), QStringList{message});
}

void TestNamePages::englishKey_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("boy");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // 明 ming, 华 hua, 李 li, 欧 ou; 龘 and 鑫 are not in the dictionary.
    QTest::addRow("first given character decides, upper- and lower-case 字母")
        << u"李"_s << u"明华"_s << true << u"Michael 迈克尔\nMason 梅森"_s << none;
    QTest::addRow("first given character for a girl")
        << u"李"_s << u"明"_s << false << u"Mia 米娅\nMadison 麦迪逊"_s << none;
    QTest::addRow("second given character when the first is unknown")
        << u"李"_s << u"龘华"_s << true << u"Hudson 哈德森"_s << none;
    // Neither given character has a reading, so the key falls back to 李, li, and its letter l
    // finds Liam.
    QTest::addRow("surname when the given name is unknown") << u"李"_s << u"龘鑫"_s << true << u"Liam 利亚姆"_s << none;
    // 欧 gives the letter o, which no row has. A key was found, so the list is empty without a
    // message, unlike the next row, where no character gives a key.
    QTest::addRow("no row for the letter: empty list, no message") << u"欧"_s << u"龘"_s << true << QString() << none;
    QTest::addRow("nothing known") << u"龘"_s << u"龘鑫"_s << true << QString()
                                   << QStringList{u"提示|您的输入有误！"_s};
}

void TestNamePages::englishKey()
{
    QFETCH(QString, surname);
    QFETCH(QString, given);
    QFETCH(bool, boy);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    m_w->showPage(u"TabSheet2"_s);
    // Without this earlier list, the rows that expect an empty memo would pass even if the page
    // never cleared it. It must raise no message itself, since the recorder holds those of both
    // questions.
    askEnglish(u"李"_s, u"明"_s, true); // a list that the next question replaces
    askEnglish(surname, given, boy);
    QCOMPARE(memo(), shown);
    QCOMPARE(m_dialogs->texts(), messages);
}

void TestNamePages::englishNeedsBothNames_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("given");
    QTest::addRow("no given name") << u"李"_s << QString();
    QTest::addRow("no surname") << QString() << u"明"_s;
}

void TestNamePages::englishNeedsBothNames()
{
    QFETCH(QString, surname);
    QFETCH(QString, given);
    m_w->showPage(u"TabSheet2"_s);
    askEnglish(u"李"_s, u"明"_s, true);
    // A missing name is refused before the list is touched, whereas a name with only unknown
    // characters empties it, as the last row of englishKey_data() expects.
    askEnglish(surname, given, true);
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|请输入姓名！"_s});
    // The memo keeps what it showed.
    QCOMPARE(memo(), u"Michael 迈克尔\nMason 梅森"_s);
}

void TestNamePages::sexSwitchReplacesTheList()
{
    m_w->showPage(u"TabSheet2"_s);
    askEnglish(u"李"_s, u"明"_s, true);
    QCOMPARE(memo(), u"Michael 迈克尔\nMason 梅森"_s);
    askEnglish(u"李"_s, u"明"_s, false);
    QCOMPARE(memo(), u"Mia 米娅\nMadison 麦迪逊"_s);
    // Going back to the first sex shows that each answer replaces the list: a memo that was
    // appended to would still hold Mia and Madison.
    askEnglish(u"李"_s, u"明"_s, true);
    QCOMPARE(memo(), u"Michael 迈克尔\nMason 梅森"_s);
    QVERIFY(m_dialogs->texts().isEmpty());
}

// The tests create widgets, so they need the application object that QTEST_MAIN sets up. The moc
// file is included below because the test class is declared in a source file and not in a header.
QTEST_MAIN(TestNamePages)
#include "tst_namepages.moc"
