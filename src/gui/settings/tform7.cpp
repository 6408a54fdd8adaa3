/*
 * Edits the personal settings, which exist in three places: the stored row, m_record as last read
 * from it, and the controls. openRecord() reads the row once and applyRecord() spreads it over the
 * controls; save() goes the other way, checking and writing the controls and then reading the row
 * back. currentSettings() mixes the two, with birth values from m_record and the rest from the
 * controls. Birth values keep one order, year to minute, through lists, boxes, record and column
 * names, and code addresses them by index.
 */
#include "gui/settings/tform7.h"

#include "core/calendar/cncalendar.h"
#include "core/store/dataerror.h"
#include "core/store/datastore.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/placement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// A drop-down list with a read-only box laid over its text area: the box, not
// the list's selection, shows the field's value.
QComboBox *birthList(const QString &name, const QString &boxName, int from, int to, QLineEdit **box, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    for (int i = from; i <= to; ++i)
        list->addItem(QString::number(i));
    list->setMaxVisibleItems(12);
    // Four-digit years need the wider list: 1900 as the first item gives 72 pixels, the other
    // ranges 52.
    list->setMinimumWidth(from > 1000 ? 72 : 52);
    auto *edit = new QLineEdit(list);
    edit->setObjectName(boxName);
    edit->setReadOnly(true);
    edit->setFrame(false);
    // The box takes neither focus nor mouse events, so a click on it reaches the list beneath and
    // opens it.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAttribute(Qt::WA_TransparentForMouseEvents);
    *box = edit;
    return list;
}

// A framed group of two radio buttons side by side; each pair is (object name, caption).
QGroupBox *radioPair(const QString &name, const std::pair<QString, QString> &a, const std::pair<QString, QString> &b,
                     QRadioButton **first, QRadioButton **second, QWidget *parent)
{
    // Radio buttons exclude each other within one parent, so the group box keeps the sex pair and
    // the name length pair independent.
    auto *group = new QGroupBox(parent);
    group->setObjectName(name);
    auto *row = new QHBoxLayout(group);
    *first = new QRadioButton(a.second, group);
    (*first)->setObjectName(a.first);
    *second = new QRadioButton(b.second, group);
    (*second)->setObjectName(b.first);
    row->addWidget(*first);
    row->addWidget(*second);
    row->addStretch();
    return group;
}

// Asks the style where the list draws its text and lays the box there, one pixel smaller on each
// side. The result depends on the list's current size, so it has to be computed again once the
// layout has changed that size.
void placeOverlay(QComboBox *list, QLineEdit *box)
{
    QStyleOptionComboBox opt;
    opt.initFrom(list);
    opt.editable = false;
    const QRect r = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
    box->setGeometry(r.adjusted(1, 1, -1, -1));
}

} // namespace

TForm7::TForm7(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(u"TForm7"_s);
    setWindowTitle(u"个人信息设置"_s);

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(14);
    grid->setContentsMargins(24, 20, 24, 20);

    grid->addWidget(new QLabel(u"宝宝姓氏(单姓或复姓)"_s, this), 0, 0);
    m_surname = new QLineEdit(this);
    m_surname->setObjectName(u"editxs"_s);
    m_surname->setMaxLength(2);
    m_surname->setFixedWidth(80);
    grid->addWidget(m_surname, 0, 1, Qt::AlignLeft);

    grid->addWidget(new QLabel(u"宝宝性别    "_s, this), 1, 0);
    grid->addWidget(
        radioPair(u"GroupBox1"_s, {u"RadioButton1"_s, u"男"_s}, {u"RadioButton2"_s, u"女"_s}, &m_boy, &m_girl, this), 1,
        1);

    grid->addWidget(new QLabel(u"宝宝生日(公历)   "_s, this), 2, 0);
    auto *birthRow = new QHBoxLayout;
    const struct {
        const char16_t *list, *box, *unit;
        int from, to;
    } birth[] = {{u"ComboBox2", u"Edit8", u"年", 1900, 2075},
                 {u"ComboBox3", u"Edit9", u"月", 1, 12},
                 {u"ComboBox4", u"Edit10", u"日", 1, 31},
                 {u"ComboBox5", u"Edit11", u"时", 0, 23},
                 {u"ComboBox6", u"Edit12", u"分", 0, 59}};
    // The order of this table fixes the indexes used elsewhere: 0 year, 1 month, 2 day, 3 hour, 4
    // minute.
    for (const auto &b : birth) {
        QLineEdit *box = nullptr;
        QComboBox *list = birthList(QString::fromUtf16(b.list), QString::fromUtf16(b.box), b.from, b.to, &box, this);
        m_birthLists << list;
        m_birthBoxes << box;
        birthRow->addWidget(list);
        birthRow->addWidget(new QLabel(QString::fromUtf16(b.unit), this));
        // activated() comes from a choice by the user, not from setCurrentIndex(), so loading a
        // record does not overwrite the boxes through this handler. The pointers are captured by
        // value because box is local to the loop.
        connect(list, &QComboBox::activated, this, [this, list, box] {
            box->setText(list->currentText());
            markBirthDate();
        });
    }
    birthRow->addStretch();
    grid->addLayout(birthRow, 2, 1);

    grid->addWidget(new QLabel(u"名字个数   "_s, this), 3, 0);
    grid->addWidget(radioPair(u"GroupBox2"_s, {u"RadioButton5"_s, u"一字"_s}, {u"RadioButton6"_s, u"两字"_s},
                              &m_oneChar, &m_twoChars, this),
                    3, 1);
    m_twoChars->setChecked(true);

    // "限定第 [一] 个字为 [ ]": the position list and the character edit sit
    // in the gaps of the sentence.
    auto *fixedRow = new QHBoxLayout;
    m_fixed = new QCheckBox(this);
    m_fixed->setObjectName(u"CheckBox1"_s);
    m_position = new QComboBox(this);
    m_position->setObjectName(u"ComboBox1"_s);
    m_fixedChar = new QLineEdit(this);
    m_fixedChar->setObjectName(u"Editzd"_s);
    m_fixedChar->setMaxLength(1);
    m_fixedChar->setFixedWidth(40);
    fixedRow->addWidget(m_fixed);
    fixedRow->addWidget(new QLabel(u"限定第"_s, this));
    fixedRow->addWidget(m_position);
    fixedRow->addWidget(new QLabel(u"个字为"_s, this));
    fixedRow->addWidget(m_fixedChar);
    fixedRow->addStretch();
    grid->addLayout(fixedRow, 4, 0, 1, 2);
    // setChecked() above does not emit clicked(), so the list for two characters is filled here by
    // hand. The two controls start disabled to match the unticked box.
    setPositionItems({u"一"_s, u"二"_s});
    m_position->setEnabled(false);
    m_fixedChar->setEnabled(false);

    // Names of equal score in the high-score and poetry lists: by name
    // quality, or in the order they were generated.
    m_qualityOrder = new QCheckBox(u"同分按名字质量排序"_s, this);
    m_qualityOrder->setObjectName(u"CheckBox2"_s);
    m_qualityOrder->setChecked(true);
    grid->addWidget(m_qualityOrder, 5, 0, 1, 2);

    m_save = new QPushButton(u"保存设置"_s, this);
    m_save->setObjectName(u"Button1"_s);
    m_save->setFixedSize(100, 30);
    grid->addWidget(m_save, 6, 0, 1, 2, Qt::AlignHCenter);

    connect(m_oneChar, &QRadioButton::clicked, this, [this] { setPositionItems({u"一"_s}); });
    connect(m_twoChars, &QRadioButton::clicked, this, [this] { setPositionItems({u"一"_s, u"二"_s}); });
    connect(m_fixed, &QCheckBox::clicked, this, [this](bool on) {
        m_position->setEnabled(on);
        m_fixedChar->setEnabled(on);
    });
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded(m_ctx, this, [this] { save(); }); });

    setFixedSize(sizeHint().expandedTo(QSize(520, 300)));
    for (int i = 0; i < m_birthLists.size(); ++i)
        placeOverlay(m_birthLists[i], m_birthBoxes[i]);
}

TForm7::~TForm7() = default;

// Replaces the positions on offer and returns to the first, so a choice of 二 cannot survive a
// switch to one-character names.
void TForm7::setPositionItems(const QStringList &items)
{
    m_position->clear();
    m_position->addItems(items);
    m_position->setCurrentIndex(0);
}

// Expects surname, sex, then the five birth values. A list that is too short is harmless, since
// value() gives an empty string past the end. A sex other than nan or nv leaves the buttons as
// they are.
void TForm7::applyRecord(const QStringList &values)
{
    m_surname->setText(values.value(0));
    for (int i = 0; i < m_birthBoxes.size(); ++i) {
        // Birth values start at index 2: the year (i = 0) is values[2], the minute (i = 4) is
        // values[6].
        const QString value = values.value(2 + i);
        m_birthBoxes[i]->setText(value);
        // The list opens at the stored item, so a key or wheel step moves on
        // from the stored value rather than from the first item.
        const int at = m_birthLists[i]->findText(value.trimmed());
        // A value missing from the list leaves the list's position alone; the box still shows the
        // stored text.
        if (at >= 0)
            m_birthLists[i]->setCurrentIndex(at);
    }
    // Runs after the loop, when all the boxes are filled; before that the check would judge a mix
    // of old and new values.
    markBirthDate();
    const QString sex = values.value(1);
    if (sex == u"nan")
        m_boy->setChecked(true);
    else if (sex == u"nv")
        m_girl->setChecked(true);
}

void TForm7::openRecord()
{
    if (m_loaded)
        return;
    const Row row = m_ctx.store.RowAt(View::Settings, 1);
    m_record = row.values();
    // Set after the read, so a read that throws is tried again at the next call, and before the
    // signal, so a receiver that calls currentSettings() does not load a second time.
    m_loaded = true;
    applyRecord(m_record);
    emit recordChanged();
}

void TForm7::reloadRecord()
{
    // Closing empties the bound fields first; the sex choice ignores empty text.
    m_loaded = false;
    m_record.clear();
    m_surname->clear();
    for (QLineEdit *box : std::as_const(m_birthBoxes))
        box->clear();
    // The view is closed before openRecord() asks for the row again; with m_loaded already false,
    // that call really reads.
    m_ctx.store.CloseView(View::Settings);
    openRecord();
}

// Surname, sex and name options count as soon as they are entered, while a birth value counts once
// it is saved: with 2020 stored and 2021 picked, year is still 2020 until save() renews m_record.
PersonalSettings TForm7::currentSettings()
{
    openRecord();
    PersonalSettings s;
    s.surname = m_surname->text();
    // With neither button checked, as when the stored sex is empty, the result is Sex::None.
    s.sex = m_boy->isChecked() ? Sex::Boy : m_girl->isChecked() ? Sex::Girl : Sex::None;
    s.year = m_record.value(2);
    s.month = m_record.value(3);
    s.day = m_record.value(4);
    s.hour = m_record.value(5);
    s.minute = m_record.value(6);
    s.singleName = m_oneChar->isChecked();
    s.fixedEnabled = m_fixed->isChecked();
    s.fixedPosition = m_position->currentText();
    s.fixedCharacter = m_fixedChar->text();
    s.qualityOrder = m_qualityOrder->isChecked();
    return s;
}

void TForm7::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    // The boxes are placed again because the lists may have been resized since the constructor
    // placed them.
    for (int i = 0; i < m_birthLists.size(); ++i)
        placeOverlay(m_birthLists[i], m_birthBoxes[i]);
    // The sex choice is reset from the stored value at every showing.
    const auto clearSex = [this] {
        for (QRadioButton *b : {m_boy, m_girl}) {
            // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is
            // lifted for the moment of clearing.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    };
    clearSex();
    Guarded(m_ctx, this, [this] {
        openRecord();
        // Read from m_record directly, because openRecord() does nothing once the record is loaded
        // and so would not restore the sex.
        const QString sex = m_record.value(1);
        if (sex == u"nan")
            m_boy->setChecked(true);
        else if (sex == u"nv")
            m_girl->setChecked(true);
    });
}

// An empty or non-numeric text fails through its ok flag before the calendar is asked. For 2023,
// 2, 30 the numbers all parse, and it is the calendar check that decides.
bool TForm7::birthDateValid() const
{
    bool ok[4] = {};
    const int year = m_birthBoxes[0]->text().toInt(&ok[0]);
    const int month = m_birthBoxes[1]->text().toInt(&ok[1]);
    const int day = m_birthBoxes[2]->text().toInt(&ok[2]);
    m_birthBoxes[3]->text().toInt(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3] && CnCalendar::IsValidDate(year, month, day);
}

void TForm7::markBirthDate()
{
    // A date that does not exist shows in red, so the parent sees why
    // 保存设置 keeps the window open.
    const bool valid = birthDateValid();
    // All five boxes change colour together. Going from 31 January to month 2 turns them red until
    // the day is changed too; the dialog's own text colour then returns.
    for (QLineEdit *box : std::as_const(m_birthBoxes)) {
        QPalette pal = box->palette();
        pal.setColor(QPalette::Text, valid ? palette().color(QPalette::Text) : QColor(Qt::red));
        box->setPalette(pal);
    }
}

// Runs the checks first and writes last, so each early return leaves both the window open and the
// stored row untouched.
void TForm7::save()
{
    // A date that does not exist is not saved; the red date says why.
    if (!birthDateValid())
        return;
    const CharTable &chars = m_ctx.names.chars();
    if (!AcceptSurname(m_ctx, this, m_surname->text()))
        return;
    // The edit is enabled along with the tick box, so a character left over from a limit since
    // switched off does not block saving.
    if (m_fixedChar->isEnabled() && !IsKnownCharacter(chars, m_fixedChar->text())) {
        m_ctx.dialogs.notice(this, u"指定字输入不正确"_s);
        return;
    }
    QVariantMap values{{u"姓氏"_s, m_surname->text()}};
    // With no sex chosen, the map carries no entry for 性别.
    if (m_boy->isChecked())
        values.insert(u"性别"_s, u"nan"_s);
    else if (m_girl->isChecked())
        values.insert(u"性别"_s, u"nv"_s);
    // The columns must stay in the order of m_birthBoxes, since the loop pairs them by index.
    const QStringList columns{u"年"_s, u"月"_s, u"日"_s, u"时"_s, u"分"_s};
    for (int i = 0; i < columns.size(); ++i)
        values.insert(columns[i], m_birthBoxes[i]->text());
    // A failed write is shown by the general error display; the window stays open.
    m_ctx.store.UpdateRow(u"初始信息"_s, values);
    // Reading the row back brings m_record up to date before the signal, so receivers get the new
    // birth values from currentSettings(). If the write throws, none of this runs and m_record
    // keeps the old values.
    m_record = m_ctx.store.RowAt(View::Settings, 1).values();
    emit recordChanged();
    m_ctx.dialogs.notice(this, u"成功保存信息！"_s);
    accept();
}

} // namespace qelvora
