// The look-up windows: the display window's zodiac, star-sign, birthday,
// history and surname look-ups, the name-meaning window and the dictionary.
#include "fixture.h"
#include "guitest.h"
#include "recordingdialogs.h"

#include "gui/app/tform1.h"
#include "gui/kit/htmlview.h"
#include "gui/lookups/tform14.h"
#include "gui/lookups/tform15.h"
#include "gui/lookups/tform9.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// Characters of the dictionary beyond the basic fixture's, so that the
// drop-down of the dictionary window can overflow.
const QString kMoreCharacters = u"春夏秋冬东南西北金木水火土日月星山川"_s;

// Each dictionary row's short and detailed explanation differ, so a page shows
// whether both came, and in which order.
TableRows lookupTables()
{
    // The basic fixture supplies the tables and the first dictionary rows; the look-up tables are
    // filled in on top of it.
    TableRows t = BasicTables();
    for (QChar c : kMoreCharacters)
        t[u"字典"_s].append({QString(c), u"1"_s, u"x"_s, u"x"_s, {}, {}});
    // The loop runs after the extra characters are appended, so the fixture's own rows and the new
    // ones all get marked texts. For 明 the cells become 简释明 and 详解明, which the tests later expect
    // in that order.
    for (QStringList &row : t[u"字典"_s]) {
        row[4] = u"<p>简释"_s + row[0] + u"</p>"_s;
        row[5] = u"<p>详解"_s + row[0] + u"</p>"_s;
    }
    // 龙 is the one animal with a page, which leaves 鼠 as a valid sign without a row for the test
    // of a failed look-up.
    t[u"生肖分析"_s] = {{u"龙"_s, u"<html><body><h2>生肖龙</h2><p>龙页正文</p></body></html>"_s}};
    t[u"星座分析"_s] = {{u"天蝎座"_s, u"<html><body><p>天蝎座页正文</p></body></html>"_s}};
    // The key is the month followed by the day in two digits, so January 8 is 108 and December 25
    // is 1225. The row 111 is January 11 and is there to catch a key built without the padding.
    t[u"生日分析"_s] = {{u"108"_s, u"一月八日出生的人"_s},
                        {u"1225"_s, u"十二月二十五日出生的人"_s},
                        {u"111"_s, u"一月十一日出生的人"_s}};
    // History is keyed by month and day in separate cells, so no padding is involved here.
    t[u"历史上的今天"_s] = {{u"1"_s, u"8"_s, u"<p>一月八日的往事</p>"_s},
                            {u"12"_s, u"25"_s, u"<p>十二月二十五日的往事</p>"_s}};
    // 张 is deliberately without a row here: a surname can be known to the dictionary and still
    // have no origin page.
    t[u"百家姓"_s] = {{u"李"_s, u"<p>李姓源流</p>"_s}, {u"欧阳"_s, u"<p>欧阳姓源流</p>"_s}};
    return t;
}

// What a modal window showed while it was open.
struct Shown {
    // This stays false unless the handler has run, which is how a test tells that no window was
    // opened.
    bool shown = false;
    QString caption;
    QString text; // the memo's text when it was in front, else the page's
    bool memoInFront = false;
};

} // namespace

class TestLookups : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void displayLookups_data();
    void displayLookups();
    void memoHiddenAgainAfterFormHide();
    void surnameOrigin_data();
    void surnameOrigin();
    void nameMeaning_data();
    void nameMeaning();
    void dictionaryLooksUpTheTypedCharacter_data();
    void dictionaryLooksUpTheTypedCharacter();
    void dictionaryKeepsItsStateAndRemembersTwenty();

private:
    // A misspelt or renamed control stops the whole run with its name in the message, so callers
    // may use the result without a null check.
    template <class T> T *child(QWidget *parent, const QString &name)
    {
        T *w = parent->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // The window is fetched from the main window's context, so a test can still look at its
    // caption and controls after the modal call has returned.
    TForm14 *display() { return m_w->context().windows.get<TForm14>(); }
    // Queues a handler that records what the display window shows.
    void recordDisplay(Shown &out);
    // Opens the dictionary from the toolbar and plays the user inside it.
    void inDictionary(const std::function<void(TForm9 *)> &user);

    // Members are destroyed in reverse order: the main window goes first, then the recorder and
    // the data file it was constructed with. Keep the declarations in this order.
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

// QTest calls this before every data row and not once per function. Each row therefore starts with
// a new data file, recorder and main window, with no caption or history from the row before.
void TestLookups::init()
{
    m_fx = std::make_unique<FixtureFile>(lookupTables());
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
}

void TestLookups::cleanup()
{
    // The window is released before the recorder it was given and before its data file. If the
    // idle check fails, the function returns at that point, and the remaining two are replaced by
    // the next init().
    m_w.reset();
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

void TestLookups::recordDisplay(Shown &out)
{
    // The handler runs while the window is open and writes through a reference, so the Shown
    // passed in must outlive the look-up call. Returning Rejected ends the modal window as if it
    // had been dismissed.
    m_dialogs->modalHandlers.enqueue([&out](QDialog *d) {
        auto *w = qobject_cast<TForm14 *>(d);
        out.shown = true;
        out.caption = w->windowTitle();
        // isVisible() is true only while the window itself is on screen, so the question has to be
        // asked here and not after the look-up has returned.
        out.memoInFront = w->memo()->isVisible();
        out.text = out.memoInFront ? w->memo()->toPlainText() : w->view()->toPlainText();
        return int(QDialog::Rejected);
    });
}

// The caption column is what the window's title reads afterwards, whether or not the window was
// shown. An empty text column means that no window is expected.
void TestLookups::displayLookups_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("caption"); // the window's caption afterwards
    QTest::addColumn<QString>("text");    // empty: the window is not shown
    QTest::addColumn<bool>("memo");

    QTest::addRow("生肖 龙") << u"zodiac"_s << u"龙"_s << QString() << u"生肖分析 --龙"_s << u"龙页正文"_s << false;
    // With no sign to look up, the title stays empty. The zodiac rows without a result thus differ
    // from the birthday and history ones, where the title is set even though nothing is shown.
    QTest::addRow("生肖 before any chart") << u"zodiac"_s << QString() << QString() << QString() << QString() << false;
    QTest::addRow("生肖 without a row") << u"zodiac"_s << u"鼠"_s << QString() << QString() << QString() << false;
    QTest::addRow("星座 天蝎座") << u"starSign"_s << u"天蝎座"_s << QString() << u"星座分析 --天蝎座"_s
                                 << u"天蝎座页正文"_s << false;
    QTest::addRow("星座 before any chart")
        << u"starSign"_s << QString() << QString() << QString() << QString() << false;
    // The birthday text appears in the memo and not on the HTML page, hence true in the last
    // column. The key is 1 followed by 08.
    QTest::addRow("生日 1月8日 is key 108")
        << u"birthday"_s << u"1"_s << u"8"_s << u"生日分析 1月8日"_s << u"一月八日出生的人"_s << true;
    QTest::addRow("生日 12月25日 is key 1225")
        << u"birthday"_s << u"12"_s << u"25"_s << u"生日分析 12月25日"_s << u"十二月二十五日出生的人"_s << true;
    // 11月1日 is 1101, not the 111 of 1月11日.
    QTest::addRow("生日 11月1日 without a row")
        << u"birthday"_s << u"11"_s << u"1"_s << u"生日分析 11月1日"_s << QString() << false;
    // A date that does not exist is treated like one without a row: the caption changes, no window
    // opens and no message appears.
    QTest::addRow("生日 2月30日 shows nothing")
        << u"birthday"_s << u"2"_s << u"30"_s << u"生日分析 2月30日"_s << QString() << false;
    QTest::addRow("历史 1月8日") << u"history"_s << u"1"_s << u"8"_s << u"历史上的今天-- 1月8日"_s
                                 << u"一月八日的往事"_s << false;
    QTest::addRow("历史 2月30日 shows nothing")
        << u"history"_s << u"2"_s << u"30"_s << u"历史上的今天-- 2月30日"_s << QString() << false;
}

// The look-ups are called through the same context actions that the pages use. A handler is queued
// only for the rows that expect a window.
void TestLookups::displayLookups()
{
    QFETCH(QString, lookup);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(bool, memo);

    Shown shown;
    if (!text.isEmpty())
        recordDisplay(shown);
    // The Bazi page starts these through the context.
    const LookupActions &go = m_w->context().lookups;
    if (lookup == u"zodiac")
        go.zodiac(a);
    else if (lookup == u"starSign")
        go.starSign(a);
    else if (lookup == u"birthday")
        go.birthday(a, b);
    else
        go.history(a, b);

    // The handler runs inside the look-up call, so the record is complete as soon as that call
    // returns.
    QCOMPARE(shown.shown, !text.isEmpty());
    QCOMPARE(display()->windowTitle(), caption);
    QVERIFY(m_dialogs->texts().isEmpty());
    if (!text.isEmpty()) {
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.memoInFront, memo);
        QVERIFY2(shown.text.contains(text), qPrintable(shown.text));
    }
}

// Birthday and zodiac share one window but use different controls in it. If the memo stayed in
// front after the birthday, it would cover the zodiac page that follows.
void TestLookups::memoHiddenAgainAfterFormHide()
{
    Shown birthday;
    recordDisplay(birthday);
    m_w->context().lookups.birthday(u"1"_s, u"8"_s);
    QVERIFY(birthday.memoInFront);
    // isVisible() would be false for any control of a closed window and prove nothing.
    // isVisibleTo() asks whether the memo would show if the form were open, so it catches a memo
    // that was left switched on.
    QVERIFY(!display()->memo()->isVisibleTo(display()));

    Shown zodiac;
    recordDisplay(zodiac);
    m_w->context().lookups.zodiac(u"龙"_s);
    QVERIFY(!zodiac.memoInFront);
    QVERIFY(zodiac.text.contains(u"龙页正文"_s));
}

// A message is written as its title and text joined by a bar. Exactly one of message and page is
// filled in each row, since a search ends either in a notice or in the window.
void TestLookups::surnameOrigin_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("message"); // empty: the page is shown
    QTest::addColumn<QString>("page");

    QTest::addRow("empty field") << QString() << u"提示|您的输入有误！"_s << QString();
    QTest::addRow("character not in the dictionary") << u"甲"_s << u"提示|您的输入有误！"_s << QString();
    // 李 alone would be found, so this row shows that each character of the input is checked and
    // not just the first.
    QTest::addRow("second character not in the dictionary") << u"李甲"_s << u"提示|您的输入有误！"_s << QString();
    QTest::addRow("known surname missing from 百家姓")
        << u"张"_s << u"提示|对不起，暂时没有您要查找的姓氏信息，麻烦告诉我们哦~"_s << QString();
    QTest::addRow("single surname") << u"李"_s << QString() << u"李姓源流"_s;
    // The two characters are looked up together as one surname, and 欧阳 is the key of the row.
    QTest::addRow("double surname") << u"欧阳"_s << QString() << u"欧阳姓源流"_s;
}

// The search is driven as a user would do it: open the page, fill in the field, click the button.
// The handler must be queued before the click, because the window opens and closes within it.
void TestLookups::surnameOrigin()
{
    QFETCH(QString, surname);
    QFETCH(QString, message);
    QFETCH(QString, page);

    m_w->showPage(u"TabSheet12"_s);
    child<QLineEdit>(m_w.get(), u"Edit1"_s)->setText(surname);
    Shown shown;
    if (message.isEmpty())
        recordDisplay(shown);
    QTest::mouseClick(child<QPushButton>(m_w.get(), u"Button21"_s), Qt::LeftButton);

    // The whole list is compared, so a second message would fail the row, as would any message
    // alongside a window.
    QCOMPARE(m_dialogs->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(shown.shown, message.isEmpty());
    if (shown.shown) {
        QCOMPARE(shown.caption, u"百家姓 --"_s + surname);
        QVERIFY(shown.text.contains(page));
    }
}

// The second page is in front whenever its character is known, the first one otherwise. An empty
// string in first or second stands for a hidden tab.
void TestLookups::nameMeaning_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("first");  // the first page's character, empty: tab hidden
    QTest::addColumn<QString>("second"); // the same for the second page
    QTest::addColumn<int>("active");     // -1: the window is not shown

    QTest::addRow("one character: one page") << u"明"_s << u"明"_s << QString() << 0;
    QTest::addRow("two characters: two pages, the second active") << u"明华"_s << u"明"_s << u"华"_s << 1;
    // The first tab is hidden but the pages keep their positions, so the active index for 华 is 1
    // and not 0.
    QTest::addRow("unknown first character") << u"甲华"_s << QString() << u"华"_s << 1;
    QTest::addRow("unknown second character") << u"明乙"_s << u"明"_s << QString() << 0;
    QTest::addRow("only unknown characters: no window") << u"甲乙"_s << QString() << QString() << -1;
    QTest::addRow("empty field: no window") << QString() << QString() << QString() << -1;
}

void TestLookups::nameMeaning()
{
    QFETCH(QString, given);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, active);

    m_w->showPage(u"TabSheet12"_s);
    child<QLineEdit>(m_w.get(), u"Edit26"_s)->setText(given);
    // What the window showed: its caption, the active page, and each page's
    // tab (empty when hidden) and text.
    bool shown = false;
    QString caption;
    int current = -1;
    QString tabs[2], texts[2];
    // The handler is queued only when a window is due, and it copies what it sees into the locals
    // above. They are compared after the click, when the window is already closed.
    if (active >= 0)
        m_dialogs->modalHandlers.enqueue([&](QDialog *d) {
            shown = true;
            caption = d->windowTitle();
            auto *pages = child<QTabWidget>(d, u"PageControl1"_s);
            current = pages->currentIndex();
            for (int i = 0; i < 2; ++i) {
                // A hidden tab is recorded as an empty string so that it can be compared directly
                // with the data column, whatever caption it still carries.
                tabs[i] = pages->isTabVisible(i) ? pages->tabText(i) : QString();
                texts[i] = child<HtmlView>(d, u"WebBrowser%1"_s.arg(i + 1))->toPlainText();
            }
            return int(QDialog::Rejected);
        });
    QTest::mouseClick(child<QPushButton>(m_w.get(), u"Button23"_s), Qt::LeftButton);

    QCOMPARE(shown, active >= 0);
    if (shown) {
        QCOMPARE(caption, u"查查新华字典里，名字的含义"_s);
        QCOMPARE(current, active);
        QCOMPARE(tabs[0], first);
        QCOMPARE(tabs[1], second);
        const QString chars[2] = {first, second};
        // Hidden pages are left out, as their text does not matter. On a visible page the short
        // explanation comes first and the detailed one follows on a new line, which gives 简释明 and
        // then 详解明 for 明.
        for (int i = 0; i < 2; ++i)
            if (!chars[i].isEmpty())
                QCOMPARE(texts[i], u"简释"_s + chars[i] + u"\n详解"_s + chars[i]);
    }
    QVERIFY(m_dialogs->texts().isEmpty());
    // The two fields on the main page receive the characters that were found. An unknown one
    // leaves its field empty, and this holds also when no window opened.
    QCOMPARE(child<QLineEdit>(m_w.get(), u"Edit2"_s)->text(), first);
    QCOMPARE(child<QLineEdit>(m_w.get(), u"Edit27"_s)->text(), second);
}

// The click blocks until the modal window ends, so the user's actions are queued first and run
// inside it. A failed comparison within the callback returns from the callback alone, and the code
// after inDictionary() still runs.
void TestLookups::inDictionary(const std::function<void(TForm9 *)> &user)
{
    bool ran = false;
    m_dialogs->modalHandlers.enqueue([&](QDialog *d) {
        auto *w = qobject_cast<TForm9 *>(d);
        if (!w)
            qFatal("the toolbar opened %s", qPrintable(d->objectName()));
        user(w);
        ran = true;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QToolButton>(m_w.get(), u"ToolButton3"_s), Qt::LeftButton);
    // This catches a click that opened nothing; the checks inside the callback would otherwise be
    // skipped without a trace.
    QVERIFY(ran);
}

// The edit column is the text in the field before Enter is pressed, so the clean-up of pasted text
// is tested apart from the look-up itself.
void TestLookups::dictionaryLooksUpTheTypedCharacter_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("edit"); // what the edit holds
    QTest::addColumn<QString>("page"); // the page's text, in order

    QTest::addRow("typed, Enter") << u"明"_s << false << u"明"_s << u"简释明\n详解明"_s;
    QTest::addRow("pasted with spaces around") << u"  明 \n"_s << true << u"明"_s << u"简释明\n详解明"_s;
    // 春天 is cut to 春 as soon as it is pasted, and the page that follows is the one for 春.
    QTest::addRow("pasted word keeps its first character") << u"春天"_s << true << u"春"_s << u"简释春\n详解春"_s;
    QTest::addRow("not in the dictionary: empty page") << u"甲"_s << false << u"甲"_s << QString();
}

void TestLookups::dictionaryLooksUpTheTypedCharacter()
{
    QFETCH(QString, input);
    QFETCH(bool, paste);
    QFETCH(QString, edit);
    QFETCH(QString, page);

    inDictionary([&](TForm9 *w) {
        QCOMPARE(w->windowTitle(), u"新华字典"_s);
        // A page from before, so that an empty page is seen to replace it.
        w->view()->setPage(u"<p>旧页</p>"_s);
        QLineEdit *line = w->edit()->lineEdit();
        line->setFocus();
        // Pasting and typing reach the edit by different routes, and the clean-up has to work for
        // a text that arrives as a whole, spaces and line break included.
        if (paste) {
            QGuiApplication::clipboard()->setText(input);
            line->paste();
        } else {
            TypeText(line, input);
        }
        QCOMPARE(line->text(), edit);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(w->view()->toPlainText(), page);
    });
}

// The window is opened twice. The first visit fills the history and the second checks that the
// edit, the page and the list have survived the closing.
void TestLookups::dictionaryKeepsItsStateAndRemembersTwenty()
{
    // Two characters come from the basic fixture and eighteen from the list at the top, which
    // gives the twenty.
    const QString all = u"明华"_s + kMoreCharacters; // 20 known characters
    inDictionary([&](TForm9 *w) {
        QLineEdit *line = w->edit()->lineEdit();
        auto *search = child<QPushButton>(w, u"Button1"_s);
        // An empty edit does nothing: the page stays.
        w->view()->setPage(u"<p>旧页</p>"_s);
        line->clear();
        QTest::mouseClick(search, Qt::LeftButton);
        QCOMPARE(w->view()->toPlainText(), u"旧页"_s);
        // After the twenty known characters come 甲, which has no row, then 一 as the twenty-first
        // known one, and finally 明 for the second time. This tries the unknown, the overflow and
        // the repeated case in one run.
        for (QChar c : all + u"甲"_s + u"一"_s + u"明"_s) {
            line->setText(QString(c));
            QTest::mouseClick(search, Qt::LeftButton);
        }
    });
    inDictionary([&](TForm9 *w) {
        // The character and its page are still there.
        QCOMPARE(w->edit()->currentText(), u"明"_s);
        QCOMPARE(w->view()->toPlainText(), u"简释明\n详解明"_s);
        // The latest first, 明 moved up rather than listed twice, 华 (the
        // oldest) dropped, the unknown 甲 never listed.
        QStringList items;
        for (int i = 0; i < w->edit()->count(); ++i)
            items << w->edit()->itemText(i);
        QCOMPARE(items.size(), TForm9::kHistorySize);
        QCOMPARE(items.mid(0, 3), (QStringList{u"明"_s, u"一"_s, u"川"_s}));
        QVERIFY(!items.contains(u"华"_s));
        QVERIFY(!items.contains(u"甲"_s));
        QCOMPARE(items.count(u"明"_s), 1);
        // Picking a remembered character shows its page again.
        w->edit()->setCurrentIndex(2);
        // Changing the index from code does not emit activated(), which QComboBox sends only on a
        // user's choice, so the signal is sent by hand. Index 2 is 川, the third item checked
        // above.
        emit w->edit()->activated(2);
        QCOMPARE(w->view()->toPlainText(), u"简释川\n详解川"_s);
    });
}

// The tests show real windows and use the clipboard, so they need the full widget application and
// not the guiless one.
QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
