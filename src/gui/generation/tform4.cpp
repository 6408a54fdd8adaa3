/*
 * Filters the names of a generation page by elements, strokes, characters or sound, and passes on
 * to a second filter window. showFor() sets the source grid and opens the dialog; showing it
 * empties the result grid and looks for the favourable element of the stored birth moment. Each
 * filter button copies its controls into a set of conditions and hands a row test to
 * filterStepOne(), which reads the source and writes the result grid. A second filter therefore
 * starts from the source again and does not narrow the first result. Step two is reachable once
 * setStepTwo() has been called.
 */
#include "gui/generation/tform4.h"

#include "gui/kit/placement.h"

#include "core/calendar/bazichart.h"
#include "core/generation/namefilter.h"
#include "core/generation/resultrows.h"
#include "core/numerology/namecheck.h"
#include "gui/generation/resultgrid.h"
#include "gui/generation/tform6.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/pagekit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// The order matters: findFavourable() uses the weighing result as an index into this list, and the
// element page pairs it by position with its table of box numbers.
const QStringList kElements{u"金"_s, u"木"_s, u"水"_s, u"火"_s, u"土"_s};

using pagekit::check;
using pagekit::coloured;

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Entry i holds the number i + 1, which numberList() relies on when it selects a default.
QStringList numbersUpTo(int last)
{
    QStringList items;
    for (int i = 1; i <= last; ++i)
        items << QString::number(i);
    return items;
}

QComboBox *numberList(const QString &name, int last, int current, QWidget *parent, const QRect &geometry)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(numbersUpTo(last));
    // The list starts at 1, so a default of 10 is index 9.
    c->setCurrentIndex(current - 1);
    c->setMaxVisibleItems(15);
    c->setGeometry(geometry);
    return c;
}

// Each condition page ends with its two tip lines and its filter button.
constexpr int kTipY = 116;

} // namespace

TForm4::TForm4(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    SetUpDialog(this, u"TForm4"_s, u"超级吉祥筛选"_s, QSize(812, 584));

    coloured(u"Label1"_s,
             u"提示：步骤1，根据五行，笔画，文字进行条件筛选，筛选结果将显示在下方表格；  "
             "步骤2，开启超吉筛选，对步骤1的结果进一步筛选。  "_s,
             kRed, this, QRect(8, 6, 796, 18));

    auto *stepOne = new QGroupBox(u"步骤1，条件筛选"_s, this);
    stepOne->setObjectName(u"GroupBox1"_s);
    stepOne->setGeometry(8, 28, 536, 236);
    m_pages = new QTabWidget(stepOne);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->setGeometry(8, 22, 520, 206);
    const struct {
        const char16_t *name, *caption;
        QWidget *(TForm4::*build)();
    } pages[] = {
        {u"TabSheet1", u"根据五行筛选", &TForm4::buildElementPage},
        {u"TabSheet2", u"根据笔画筛选", &TForm4::buildStrokePage},
        {u"TabSheet3", u"根据文字筛选", &TForm4::buildCharacterPage},
        {u"TabSheet4", u"根据音义筛选", &TForm4::buildSoundPage},
    };
    // Each builder returns a page without a parent; addTab() takes ownership of it.
    for (const auto &p : pages) {
        QWidget *page = (this->*p.build)();
        page->setObjectName(QString::fromUtf16(p.name));
        m_pages->addTab(page, QString::fromUtf16(p.caption));
    }

    auto *stepTwo = new QGroupBox(u"步骤2，超吉筛选"_s, this);
    stepTwo->setObjectName(u"GroupBox2"_s);
    stepTwo->setGeometry(552, 28, 252, 236);
    QPushButton *open = pagekit::button(u"Button2"_s, u"开启超吉筛选"_s, stepTwo, QRect(10, 24, 112, 28));
    QPushButton *exportButton = pagekit::button(u"Button5"_s, u"导出下面的名字"_s, stepTwo, QRect(130, 24, 112, 28));
    pagekit::note(u"Label9"_s,
                  u"提示：\n五格由名字各字的康熙笔画算出，对照八十一数理定吉凶；三才由天格、人格、地格的五行组成，"
                  "对照三才配置表定吉凶。\n超吉筛选可以从步骤1的结果中找出五格与三才都吉祥的名字。"_s,
                  stepTwo, QRect(10, 62, 232, 166));

    m_grid = ResultGrid::filterGrid(ctx, u"步骤1条件筛选的结果："_s, this, QRect(8, 270, 796, 306),
                                    {51, 74, 121, 104, 121, 98, 137, 65});

    connect(open, &QPushButton::clicked, this, [this] { handle(&TForm4::Button2Click); });
    connect(exportButton, &QPushButton::clicked, this, [this] { handle(&TForm4::Button5Click); });
}

TForm4::~TForm4() = default;

void TForm4::setStepTwo(TForm6 *stepTwo)
{
    // May stay null: the step two button then opens nothing.
    m_stepTwo = stepTwo;
}

// The one way from a button to its handler, so that each handler runs inside Guarded with this
// dialog as the parent of messages.
void TForm4::handle(void (TForm4::*handler)())
{
    Guarded(m_ctx, this, [this, handler] { (this->*handler)(); });
}

// Keeps the controls usable only while their condition is ticked. They are disabled here and
// follow later toggles, so the condition must be unticked when this is called.
void TForm4::governs(QCheckBox *condition, const QList<QWidget *> &controls)
{
    for (QWidget *w : controls)
        w->setEnabled(false);
    // The list is captured by value because the caller's list is gone when the box is toggled.
    connect(condition, &QCheckBox::toggled, this, [controls](bool on) {
        for (QWidget *w : controls)
            w->setEnabled(on);
    });
}

QWidget *TForm4::buildElementPage()
{
    auto *page = new QWidget;
    // One entry per condition. The member pointers say which fields receive the condition box and
    // its element boxes, and the click handler later reads those fields.
    const struct {
        const char16_t *name, *caption;
        std::array<int, 5> boxes; // 金木水火土
        QCheckBox *TForm4::*condition;
        QList<QCheckBox *> TForm4::*elements;
    } rows[] = {
        {u"CheckBox1", u"名字的第一个字属      ", {5, 6, 7, 8, 9}, &TForm4::m_first, &TForm4::m_firstElements},
        {u"CheckBox2", u"名字的第二个字属", {14, 13, 12, 11, 10}, &TForm4::m_second, &TForm4::m_secondElements},
        {u"CheckBox3", u"姓加名 至少要有一个", {15, 16, 17, 18, 19}, &TForm4::m_required, &TForm4::m_requiredElements},
        {u"CheckBox4", u"姓和名都不能带", {24, 23, 22, 21, 20}, &TForm4::m_forbidden, &TForm4::m_forbiddenElements},
        {u"CheckBox31",
         u"名字中至少有一个字属",
         {32, 33, 34, 35, 36},
         &TForm4::m_supplied,
         &TForm4::m_suppliedElements},
    };
    int y = 4;
    for (const auto &r : rows) {
        QCheckBox *condition =
            check(QString::fromUtf16(r.name), QString::fromUtf16(r.caption), page, QRect(8, y, 184, 22));
        this->*r.condition = condition;
        QList<QWidget *> controls;
        for (int i = 0; i < 5; ++i) {
            // The numbers set the object names and do not always rise: in the second row 金 is
            // CheckBox14 and 土 is CheckBox10.
            QCheckBox *box = check(u"CheckBox%1"_s.arg(r.boxes[static_cast<size_t>(i)]), kElements[i], page,
                                   QRect(200 + 52 * i, y, 46, 22));
            (this->*r.elements).append(box);
            controls << box;
        }
        // Comes after the loop, since the list must hold all five boxes when it is copied into the
        // connection.
        governs(condition, controls);
        y += 23;
    }
    // The fifth condition has room for the one-click choice of the chart's
    // favourable element at its end.
    m_favourableButton = pagekit::button(u"Button7"_s, u"喜用神"_s, page, QRect(458, y - 23, 52, 22));
    // Stays disabled until findFavourable() has an element to offer.
    m_favourableButton->setEnabled(false);
    connect(m_favourableButton, &QPushButton::clicked, this, [this] { handle(&TForm4::Button7Click); });
    // Five conditions push the tips below the other pages' line.
    const int tipY = y + 4;
    // Five rows take y from 4 to 119, so the tips start at 123, against 116 on the other pages.
    coloured(u"Label2"_s, u"提示：如果需要补上某个五行元素，请选择“姓和名至少要有一个”；"_s, kBlue, page,
             QRect(8, tipY, 396, 18));
    coloured(u"Label3"_s, u"如果要排除某个五行元素，请选择“姓和名都不能带”"_s, kBlue, page,
             QRect(8, tipY + 20, 396, 18));
    QPushButton *run = pagekit::button(u"Button1"_s, u"筛选五行"_s, page, QRect(414, tipY, 90, 28));
    connect(run, &QPushButton::clicked, this, [this] { handle(&TForm4::Button1Click); });
    return page;
}

QWidget *TForm4::buildStrokePage()
{
    auto *page = new QWidget;
    m_simplified = new QRadioButton(u"简体笔画"_s, page);
    m_simplified->setObjectName(u"RadioButton1"_s);
    m_simplified->setGeometry(8, 8, 100, 22);
    // Both radio buttons have the same parent and so exclude each other. With one set from the
    // start, reading the 康熙 button is enough to know the choice.
    m_simplified->setChecked(true);
    m_kangxi = new QRadioButton(u"康熙笔画"_s, page);
    m_kangxi->setObjectName(u"RadioButton2"_s);
    m_kangxi->setGeometry(116, 8, 100, 22);

    // In the row for the total, the lower bound is ComboBox6 and the upper one ComboBox5, the
    // reverse of the numbering in the other rows.
    const struct {
        const char16_t *check, *caption, *low, *high;
        int last, lowDefault, highDefault;
        const char16_t *to;
        RangeControls TForm4::*controls;
    } rows[] = {
        {u"CheckBox25", u"名字第一个字笔画数", u"ComboBox1", u"ComboBox2", 30, 1, 10, u"到", &TForm4::m_firstStrokes},
        {u"CheckBox26", u"名字第二个字笔画数", u"ComboBox3", u"ComboBox4", 30, 1, 10, u"到", &TForm4::m_secondStrokes},
        {u"CheckBox29", u"总笔画数（含姓）", u"ComboBox6", u"ComboBox5", 90, 10, 30, u"到  ", &TForm4::m_totalStrokes},
    };
    int y = 36;
    for (const auto &r : rows) {
        // A reference to the member itself, so the controls stored here are the ones that range()
        // reads later.
        RangeControls &c = this->*r.controls;
        c.on = check(QString::fromUtf16(r.check), QString::fromUtf16(r.caption), page, QRect(8, y, 170, 22));
        c.low = numberList(QString::fromUtf16(r.low), r.last, r.lowDefault, page, QRect(184, y, 64, 22));
        pagekit::label(QString::fromUtf16(r.to), page, QRect(254, y, 30, 22));
        c.high = numberList(QString::fromUtf16(r.high), r.last, r.highDefault, page, QRect(288, y, 64, 22));
        // Both lists must exist by now, because governs() disables them at once.
        governs(c.on, {c.low, c.high});
        y += 26;
    }
    coloured(u"Label4"_s, u"提示：1，选择根据简体还是康熙笔画筛选；"_s, kBlue, page, QRect(8, kTipY, 396, 18));
    coloured(u"Label5"_s, u"2，选择对第几个名字筛选；"_s, kBlue, page, QRect(8, kTipY + 22, 396, 18));
    QPushButton *run = pagekit::button(u"Button3"_s, u"筛选笔画"_s, page, QRect(414, kTipY, 90, 28));
    connect(run, &QPushButton::clicked, this, [this] { handle(&TForm4::Button3Click); });
    return page;
}

QWidget *TForm4::buildCharacterPage()
{
    auto *page = new QWidget;
    // The edit pointer is passed by reference so that the helper can set the member. These fields
    // are not put under governs(), so text can be typed before the condition is ticked.
    const auto row = [&](const QString &name, const QString &caption, const QString &edit, int y, QLineEdit *&text) {
        QCheckBox *c = check(name, caption, page, QRect(8, y, 150, 22));
        text = new QLineEdit(page);
        text->setObjectName(edit);
        text->setMaxLength(1);
        text->setGeometry(164, y, 40, 22);
        return c;
    };
    m_firstChar = row(u"CheckBox27"_s, u"名字第一个字是"_s, u"Edit5"_s, 8, m_firstText);
    m_secondChar = row(u"CheckBox28"_s, u"名字第二个字是"_s, u"Edit6"_s, 36, m_secondText);
    coloured(u"Label6"_s, u"提示：1，选择根要对第几个名字筛选；"_s, kBlue, page, QRect(8, kTipY, 396, 18));
    coloured(u"Label7"_s, u"2，输入文字；"_s, kBlue, page, QRect(8, kTipY + 22, 396, 18));
    QPushButton *run = pagekit::button(u"Button4"_s, u"筛选文字"_s, page, QRect(414, kTipY, 90, 28));
    connect(run, &QPushButton::clicked, this, [this] { handle(&TForm4::Button4Click); });
    return page;
}

QWidget *TForm4::buildSoundPage()
{
    auto *page = new QWidget;
    m_awkward = check(u"CheckBox30"_s, u"排除谐音不雅或字义不当的名字"_s, page, QRect(8, 8, 300, 22), true);
    QLabel *about = coloured(u"Label10"_s,
                             u"提示：去掉读音近似不雅词语、本身是常用词语、两字都是虚字的名字，"
                             "以及男孩名字里两字相同的叠字名。"_s,
                             kBlue, page, QRect(8, 36, 396, 60));
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPushButton *run = pagekit::button(u"Button6"_s, u"筛选音义"_s, page, QRect(414, kTipY, 90, 28));
    connect(run, &QPushButton::clicked, this, [this] { handle(&TForm4::Button6Click); });
    return page;
}

void TForm4::showFor(TextGridModel &source)
{
    // Kept as a pointer, not a copy: the source grid has to stay alive for as long as a filter can
    // run.
    m_source = &source;
    m_ctx.dialogs.execModal(this);
}

void TForm4::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    // The last opening may have had another source, so its results are not carried over.
    m_grid->clearResults();
    Guarded(m_ctx, this, [this] { findFavourable(); });
}

void TForm4::findFavourable()
{
    // The old element is dropped first. If anything below fails or finds nothing, the button stays
    // disabled and no element from earlier settings remains.
    m_favourable.clear();
    m_favourableButton->setEnabled(false);
    m_favourableButton->setToolTip(QString());
    const PersonalSettings s = m_ctx.personalSettings();
    // Loaded at the first showing and kept for later ones. The settings and the birthplace are
    // read anew each time, since they may have changed.
    if (!m_elementTables)
        m_elementTables = ElementTables::FromStore(m_ctx.store);
    // The stored birthplace casts the chart on its true solar time, as the
    // chart pages do.
    std::optional<double> longitude;
    const StoredBirthplace place = ReadStoredBirthplace(m_ctx.store);
    // The longitude stays unset when no place is stored, when true solar time is off, or when the
    // table does not know the place. The chart is then weighed without it.
    if (!place.isEmpty() && place.trueSolarTime) {
        if (!m_birthplaces)
            m_birthplaces = BirthplaceTable::FromStore(m_ctx.store);
        if (const auto p = m_birthplaces->find(place.province, place.city, place.county))
            longitude = p->longitude;
    }
    const auto w =
        WeighBirthMoment(*m_elementTables, {s.year, s.month, s.day, s.hour, s.minute}, ConfiguredTermRule(), longitude);
    // No result, or a negative index, means that there is no favourable element to offer.
    if (!w || w->favourable < 0)
        return;
    // The index follows the order of kElements: 0 gives 金 and 4 gives 土.
    m_favourable = kElements.value(w->favourable);
    m_favourableButton->setEnabled(true);
    m_favourableButton->setToolTip(u"八字喜"_s + m_favourable);
}

// The common path of the four filters. The test receives each row as text together with the name
// shape.
void TForm4::filterStepOne(const RowTest &test)
{
    const PersonalSettings s = m_ctx.personalSettings();
    // A refused surname ends the filter before the result grid is touched, so the earlier result
    // stays visible.
    if (!AcceptSurname(m_ctx, this, s.surname))
        return;
    // The split into surname and given name comes from the settings at the time of the click, not
    // from the run that made the rows.
    const NameShape shape{s.singleSurname(), s.singleName};
    // Opened from no generation page, the window has no rows to filter.
    const TextGridModel noRows(8, 1, 1);
    FilterRows(m_source ? *m_source : noRows, m_grid->grid(), Trailer::OnlyWhenEmpty,
               [&](const QString &row) { return test(row, shape); });
}

// Joins the captions in the order of the boxes: with 木 and 火 ticked the result is "木火".
QString TForm4::checkedElements(const QList<QCheckBox *> &boxes) const
{
    QString out;
    for (QCheckBox *b : boxes)
        if (b->isChecked())
            out += b->text();
    return out;
}

void TForm4::Button1Click()
{
    ElementConditions c;
    c.firstOn = m_first->isChecked();
    // Disabled boxes keep their ticks, so the elements of an unticked condition have to be left
    // out here.
    c.first = c.firstOn ? checkedElements(m_firstElements) : QString();
    c.secondOn = m_second->isChecked();
    c.second = c.secondOn ? checkedElements(m_secondElements) : QString();
    c.requiredOn = m_required->isChecked();
    c.required = c.requiredOn ? checkedElements(m_requiredElements) : QString();
    c.forbiddenOn = m_forbidden->isChecked();
    c.forbidden = c.forbiddenOn ? checkedElements(m_forbiddenElements) : QString();
    c.suppliedOn = m_supplied->isChecked();
    c.supplied = c.suppliedOn ? checkedElements(m_suppliedElements) : QString();
    filterStepOne([&c](const QString &row, NameShape shape) { return PassesElements(c, shape, row); });
}

// The lists are not editable and hold plain numbers, so toInt() cannot fail. The bounds are passed
// on as chosen, even when the lower one is the larger.
StrokeRange TForm4::RangeControls::range() const
{
    return {on->isChecked(), low->currentText().toInt(), high->currentText().toInt()};
}

void TForm4::Button3Click()
{
    StrokeConditions c;
    c.kangxi = m_kangxi->isChecked();
    c.first = m_firstStrokes.range();
    c.second = m_secondStrokes.range();
    c.total = m_totalStrokes.range();
    filterStepOne([&c](const QString &row, NameShape shape) { return PassesStrokes(c, shape, row); });
}

void TForm4::Button4Click()
{
    CharacterConditions c;
    c.firstOn = m_firstChar->isChecked();
    // Unlike the elements, the text is passed on even when its condition is off; the flag beside
    // it tells the test which case holds.
    c.first = m_firstText->text();
    c.secondOn = m_secondChar->isChecked();
    c.second = m_secondText->text();
    filterStepOne([&c](const QString &row, NameShape shape) { return PassesCharacters(c, shape, row); });
}

void TForm4::Button6Click()
{
    // With the box unticked each row passes, and the filter copies the names over unchanged. The
    // box, the sex and the checker are read once, before the rows are walked.
    const bool exclude = m_awkward->isChecked();
    const bool male = m_ctx.personalSettings().sex == Sex::Boy;
    const NameChecker &checker = m_ctx.names.checker();
    filterStepOne([&](const QString &row, NameShape shape) {
        return !exclude || PassesNameCheck(checker, row, shape.singleSurname ? 1 : 2, male);
    });
}

void TForm4::Button2Click()
{
    // Row 0 is the header, so an empty cell in row 1 means that there are no results. The notice
    // does not stop the handler: step two opens afterwards all the same.
    if (m_grid->grid().cell(0, 1).isEmpty())
        m_ctx.dialogs.notice(this, u"超吉筛选是对下方表格的筛选，下方表格没有名字，超吉筛选也将筛选不到名字，"
                                   "请先执行步骤1 条件筛选"_s);
    if (m_stepTwo)
        m_ctx.dialogs.execModal(m_stepTwo);
}

void TForm4::Button7Click()
{
    if (m_favourable.isEmpty())
        return;
    // Ticking the condition also enables its five boxes, through the connection made in governs().
    m_supplied->setChecked(true);
    // Each box is set one way or the other, which removes earlier ticks: for 木, the 木 box alone
    // stays ticked. The filter itself still waits for its own button.
    for (QCheckBox *b : std::as_const(m_suppliedElements))
        b->setChecked(m_favourable.contains(b->text()));
}

void TForm4::Button5Click()
{
    // Exports the result of step one, not the source grid.
    pagekit::exportGrid(m_ctx, this, m_grid->grid());
}

} // namespace qelvora
