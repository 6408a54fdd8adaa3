/*
 * Plays a user in the personal settings window and compares three things: what its controls show,
 * what the recorded dialogs say and what the database row holds. A fresh fixture file, dialog
 * recorder and main window are built before each test. The tests queue their actions as a handler,
 * then click the toolbar button that opens the window, so the actions run while it is open. Edits
 * that were not saved are visible through personalSettings() but not in the stored row, and
 * several tests rest on that difference.
 */
#include "fixture.h"
#include "guitest.h"
#include "recordingdialogs.h"

#include "gui/app/tform1.h"
#include "gui/settings/tform7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// Looks through all descendants for a control of this name and type. A missing one aborts the
// whole run through qFatal, so callers use the result without a null check.
template <typename T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// Chooses an item of a birth list as a user would.
void choose(QDialog *d, const QString &list, const QString &item)
{
    auto *combo = child<QComboBox>(d, list);
    const int i = combo->findText(item);
    // Setting the index from code doesn't emit activated, which Qt reserves for a user's choice,
    // so the signal is sent by hand. Text that isn't in the list gives index -1.
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// Clearing first makes the typed text replace the stored surname instead of joining it; an empty
// text leaves the field empty.
void setSurname(QDialog *d, const QString &text)
{
    auto *e = child<QLineEdit>(d, u"editxs"_s);
    e->clear();
    TypeText(e, text);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheStoredRecord();
    void nonexistentDateIsSilentlyRefused();
    void birthListStepsFromTheStoredValue_data();
    void birthListStepsFromTheStoredValue();
    void surnameIsChecked_data();
    void surnameIsChecked();
    void fixedCharacterIsCheckedOnlyWhenEnabled();
    void nameLengthDecidesThePositions();
    void unknownStoredSexChecksNothingAndStaysUnchanged();
    void baziPageReloadsTheStoredRecord();
    void modesReadUnsavedEdits();
    void qualityOrderIsOnByDefault();

private:
    // Opens the settings window from the toolbar and plays the user in it.
    void inSettings(const std::function<void(QDialog *)> &user)
    {
        // Queued before the click, since the click opens the window and the handler has to be
        // waiting. It returns the result the user's actions led to. A failed check inside the user
        // function leaves just that function: the test is marked as failed, but the code after
        // inSettings() still runs.
        m_dialogs->modalHandlers.enqueue([user](QDialog *d) {
            user(d);
            return d->result();
        });
        QTest::mouseClick(child<QToolButton>(m_w.get(), u"ToolButton7"_s), Qt::LeftButton);
    }
    // The first row's values in the order of the SELECT, which the tests index by number: 0
    // surname, 1 sex, 2 year, 3 month, 4 day, 5 hour, 6 minute.
    QStringList stored()
    {
        return m_w->store().RunQuery(u"SELECT 姓氏, 性别, 年, 月, 日, 时, 分 FROM 初始信息"_s).value(0).values();
    }
    void start(const TableRows &tables)
    {
        m_fx = std::make_unique<FixtureFile>(tables);
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
    }

    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

void TestSettings::init()
{
    start(BasicTables());
}

void TestSettings::cleanup()
{
    // The window goes before the dialogs it refers to; the recorder must then have nothing
    // outstanding.
    m_w.reset();
    QVERIFY(m_dialogs->idle());
}

void TestSettings::showsTheStoredRecord()
{
    inSettings([](QDialog *d) {
        QCOMPARE(d->windowTitle(), u"个人信息设置"_s);
        QCOMPARE(child<QLineEdit>(d, u"editxs"_s)->text(), u"李"_s);
        QVERIFY(child<QRadioButton>(d, u"RadioButton1"_s)->isChecked());
        QCOMPARE(child<QLineEdit>(d, u"Edit8"_s)->text(), u"2013"_s);
        QCOMPARE(child<QLineEdit>(d, u"Edit10"_s)->text(), u"8"_s);
        QVERIFY(child<QRadioButton>(d, u"RadioButton6"_s)->isChecked());
        // The position list and the fixed character start disabled, because the stored record
        // leaves that option off.
        QVERIFY(!child<QComboBox>(d, u"ComboBox1"_s)->isEnabled());
        QVERIFY(!child<QLineEdit>(d, u"Editzd"_s)->isEnabled());
        QCOMPARE(child<QComboBox>(d, u"ComboBox2"_s)->count(), 176);
        QCOMPARE(child<QComboBox>(d, u"ComboBox6"_s)->count(), 60);
    });
}

void TestSettings::nonexistentDateIsSilentlyRefused()
{
    inSettings([](QDialog *d) {
        // February comes first, as the stored month is January, where a 30th exists. With the
        // stored year 2013 the choice becomes 30 February.
        choose(d, u"ComboBox3"_s, u"2"_s);
        choose(d, u"ComboBox4"_s, u"30"_s);
        QCOMPARE(child<QLineEdit>(d, u"Edit10"_s)->text(), u"30"_s);
        QCOMPARE(child<QLineEdit>(d, u"Edit10"_s)->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(child<QLineEdit>(d, u"Edit8"_s)->palette().color(QPalette::Text), QColor(Qt::red));
        // A valid day takes the red away again, so the colour follows the current date. The bad
        // day is then chosen once more for the save below.
        choose(d, u"ComboBox4"_s, u"28"_s);
        QVERIFY(child<QLineEdit>(d, u"Edit10"_s)->palette().color(QPalette::Text) != QColor(Qt::red));
        choose(d, u"ComboBox4"_s, u"30"_s);
        QTest::mouseClick(child<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
        QVERIFY(d->isVisible());
    });
    // Refused without a message: the window stayed open and the stored month is still 1.
    QVERIFY(m_dialogs->texts().isEmpty());
    QCOMPARE(stored()[3], u"1"_s);

    inSettings([](QDialog *d) {
        choose(d, u"ComboBox3"_s, u"2"_s);
        choose(d, u"ComboBox4"_s, u"28"_s);
        choose(d, u"ComboBox6"_s, u"59"_s);
        QTest::mouseClick(child<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    // The same steps with a day that exists are saved. The hour was not touched and keeps its
    // stored 8.
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|成功保存信息！"_s});
    QCOMPARE(stored(), (QStringList{u"李"_s, u"nan"_s, u"2013"_s, u"2"_s, u"28"_s, u"8"_s, u"59"_s}));
}

// The stored date has year 2013 and day 8, so one key press gives 2014 or 7. A list that opened on
// another item would step from there and miss the expected value.
void TestSettings::birthListStepsFromTheStoredValue_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::addRow("year down") << u"ComboBox2"_s << u"Edit8"_s << int(Qt::Key_Down) << u"2014"_s;
    QTest::addRow("day up") << u"ComboBox4"_s << u"Edit10"_s << int(Qt::Key_Up) << u"7"_s;
}

void TestSettings::birthListStepsFromTheStoredValue()
{
    QFETCH(QString, list);
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(QString, expected);
    inSettings([&](QDialog *d) {
        auto *combo = child<QComboBox>(d, list);
        QCOMPARE(combo->currentText(), child<QLineEdit>(d, box)->text());
        QTest::keyClick(combo, Qt::Key(key));
        QCOMPARE(child<QLineEdit>(d, box)->text(), expected);
        QTest::mouseClick(child<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
    });
    // Year is value 2 of the stored row, day is value 4.
    QCOMPARE(stored()[list == u"ComboBox2" ? 2 : 4], expected);
}

void TestSettings::surnameIsChecked_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("message");
    QTest::addRow("compound surname of known characters") << u"欧阳"_s << u"提示|成功保存信息！"_s;
    QTest::addRow("unknown character") << u"龘"_s << u"提示|姓氏输入不正确"_s;
    QTest::addRow("empty surname") << u""_s << u"提示|姓氏输入不正确"_s;
}

void TestSettings::surnameIsChecked()
{
    QFETCH(QString, surname);
    QFETCH(QString, message);
    inSettings([&](QDialog *d) {
        setSurname(d, surname);
        QTest::mouseClick(child<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
    });
    QCOMPARE(m_dialogs->texts(), QStringList{message});
    // The expected message decides the row: after a success it holds the new surname, after a
    // refusal still the fixture's.
    QCOMPARE(stored()[0], message.contains(u"成功") ? surname : u"李"_s);
}

void TestSettings::fixedCharacterIsCheckedOnlyWhenEnabled()
{
    inSettings([](QDialog *d) {
        TypeText(child<QLineEdit>(d, u"Editzd"_s), u"龘"_s); // disabled: typing does nothing
        // setText gets past the disabled state, so the field does hold an unknown character, and
        // saving succeeds because the option is off.
        child<QLineEdit>(d, u"Editzd"_s)->setText(u"龘"_s);
        QTest::mouseClick(child<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
    });
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|成功保存信息！"_s});

    // Drops the message of the first save, so the comparison below sees the second one alone.
    m_dialogs->messages.clear();
    inSettings([](QDialog *d) {
        QTest::mouseClick(child<QCheckBox>(d, u"CheckBox1"_s), Qt::LeftButton);
        QVERIFY(child<QLineEdit>(d, u"Editzd"_s)->isEnabled());
        QTest::mouseClick(child<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
        QVERIFY(d->isVisible());
    });
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|指定字输入不正确"_s});
}

// A one-character name has a single position, a two-character name has two. Switching either way
// refills the list and selects the first position.
void TestSettings::nameLengthDecidesThePositions()
{
    inSettings([](QDialog *d) {
        auto *pos = child<QComboBox>(d, u"ComboBox1"_s);
        QTest::mouseClick(child<QRadioButton>(d, u"RadioButton5"_s), Qt::LeftButton);
        QCOMPARE(pos->count(), 1);
        QCOMPARE(pos->currentText(), u"一"_s);
        QTest::mouseClick(child<QRadioButton>(d, u"RadioButton6"_s), Qt::LeftButton);
        QCOMPARE(pos->count(), 2);
        QCOMPARE(pos->currentText(), u"一"_s);
    });
}

void TestSettings::unknownStoredSexChecksNothingAndStaysUnchanged()
{
    // init() has already opened the basic tables, so the changed copy goes through start() again.
    // The value replaced is the sex in the first row.
    TableRows t = BasicTables();
    t[u"初始信息"_s][0][1] = u"?"_s;
    start(t);
    inSettings([](QDialog *d) {
        QVERIFY(!child<QRadioButton>(d, u"RadioButton1"_s)->isChecked());
        QVERIFY(!child<QRadioButton>(d, u"RadioButton2"_s)->isChecked());
        QTest::mouseClick(child<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
    });
    QCOMPARE(m_dialogs->texts(), QStringList{u"提示|成功保存信息！"_s});
    // With neither button checked, saving keeps the unknown text instead of writing a default,
    // while the settings report it as Sex::None.
    QCOMPARE(stored()[1], u"?"_s);
    QCOMPARE(m_w->context().personalSettings().sex, Sex::None);
}

void TestSettings::baziPageReloadsTheStoredRecord()
{
    inSettings([](QDialog *d) { setSurname(d, u"张"_s); });
    // The window was closed without saving, yet the typed surname is what the settings report,
    // until showing the page reads the stored record again.
    QCOMPARE(m_w->context().personalSettings().surname, u"张"_s);
    m_w->showPage(u"TabSheet13"_s);
    QCOMPARE(m_w->context().personalSettings().surname, u"李"_s);
    inSettings([](QDialog *d) { QCOMPARE(child<QLineEdit>(d, u"editxs"_s)->text(), u"李"_s); });
}

void TestSettings::modesReadUnsavedEdits()
{
    inSettings([](QDialog *d) {
        setSurname(d, u"欧阳"_s);
        QTest::mouseClick(child<QRadioButton>(d, u"RadioButton2"_s), Qt::LeftButton);
        QTest::mouseClick(child<QRadioButton>(d, u"RadioButton5"_s), Qt::LeftButton);
        // The box has to be ticked before typing, since a disabled field takes no keys.
        QTest::mouseClick(child<QCheckBox>(d, u"CheckBox1"_s), Qt::LeftButton);
        TypeText(child<QLineEdit>(d, u"Editzd"_s), u"明"_s);
    });
    const PersonalSettings s = m_w->context().personalSettings();
    QCOMPARE(s.surname, u"欧阳"_s);
    QVERIFY(!s.singleSurname());
    QCOMPARE(s.sex, Sex::Girl);
    QVERIFY(s.singleName);
    QVERIFY(s.fixedEnabled);
    // No position was chosen: the one-character name leaves the first as the sole choice.
    QCOMPARE(s.fixedPosition, u"一"_s);
    QCOMPARE(s.fixedCharacter, u"明"_s);
    QCOMPARE(s.year, u"2013"_s);
    // Button1 was not pressed, so the edits reached the settings but not the database.
    QCOMPARE(stored()[0], u"李"_s);
    // The sex choice returns to the stored one when the window is shown again.
    inSettings([](QDialog *d) { QVERIFY(child<QRadioButton>(d, u"RadioButton1"_s)->isChecked()); });
}

void TestSettings::qualityOrderIsOnByDefault()
{
    QVERIFY(m_w->context().personalSettings().qualityOrder);
    inSettings([](QDialog *d) {
        auto *box = child<QCheckBox>(d, u"CheckBox2"_s);
        QCOMPARE(box->text(), u"同分按名字质量排序"_s);
        QVERIFY(box->isChecked());
        // On the box itself: the widget is wider than its text.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    });
    // Unticking takes effect without a save.
    QVERIFY(!m_w->context().personalSettings().qualityOrder);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
