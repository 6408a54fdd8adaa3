/*
 * Builds a window of eight tabbed pages under a toolbar and answers their look-ups from the store.
 * The constructor makes the widgets without reading the store; the first showEvent loads the fixed
 * texts and the wedding rule, and the fortune texts wait until their page is shown. User actions
 * reach their methods through handle or Guarded. Those methods read the page's inputs, ask
 * FunLookups, WeddingDays or ZodiacFortune, and write the answer into the labels and memos of the
 * same page.
 */
#include "gui/funtools/tform13.h"

#include "gui/kit/placement.h"

#include "core/funtools/funlookups.h"
#include "core/funtools/weddingdays.h"
#include "core/funtools/zodiacfortune.h"
#include "core/store/datastore.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogframe.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/fonts.h"
#include "gui/kit/pagekit.h"

#include <QComboBox>
#include <QDateTime>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Stands outside the namespace because Q_INIT_RESOURCE declares a global function and cannot be
// used inside one.
static void initFunToolsPictures()
{
    // The pictures live in the static window library; their registration
    // must be pulled in by name.
    Q_INIT_RESOURCE(funtools);
}

namespace qelvora {

namespace {

using pagekit::button;
using pagekit::choice;
using pagekit::label;
using pagekit::memo;

// Draws the SVG once into a pixmap of the label's size. The picture is not redrawn later, so the
// label must keep this geometry.
QLabel *picture(const QString &name, const QString &svg, QWidget *parent, const QRect &geometry)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    QSvgRenderer renderer(svg);
    // The pixmap gets the screen's real pixels so that the picture stays sharp: a 150 by 150 label
    // at ratio 2 gets 300 by 300.
    const qreal scale = parent->devicePixelRatioF();
    QPixmap pixmap(geometry.size() * scale);
    // Set before the painter opens, so that the painter works in the label's own units and the
    // rectangle below needs no scaling.
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap holds undefined pixels; without the fill they would show wherever the SVG draws
    // nothing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(geometry.size())));
    // Closes the drawing before the label takes its copy of the pixmap.
    painter.end();
    l->setPixmap(pixmap);
    return l;
}

// One page and its toolbar button. page is the key: it becomes the page's object name, and both
// the constructor and the toolbar find the page by it. icon is the file name within :/funtools/,
// without its ending.
struct PageSpec {
    const char16_t *button, *caption, *page, *tab, *icon;
};
// In tab order; each toolbar button opens the page beside it.
constexpr PageSpec kPages[] = {
    {u"ToolButton1", u"黄道吉日", u"TabSheet1", u"黄道吉日", u"wedding"},
    {u"ToolButton2", u"节日大全", u"TabSheet2", u"节日大全", u"festivals"},
    {u"ToolButton3", u"生肖运程", u"TabSheet13", u"生肖运程", u"fortune"},
    {u"ToolButton4", u"生肖纪年", u"TabSheet4", u"生肖纪年对照表", u"zodiacyears"},
    {u"ToolButton5", u"指纹预测", u"TabSheet5", u"指纹预测", u"fingerprint"},
    {u"ToolButton6", u"星座配对", u"TabSheet6", u"星座配对", u"starsigns"},
    {u"ToolButton7", u"生男生女", u"TabSheet7", u"生男生女", u"boygirl"},
    {u"ToolButton8", u"血型配对", u"TabSheet8", u"血型配对", u"bloodtypes"},
};

// The tabs begin at this height and take what remains of the window: 500 - 52 = 448 pixels.
constexpr int kToolBarHeight = 52;

} // namespace

// The order matters: the pictures are registered, all pages are added empty, then each builder
// fills the page found by its name. The tab signal is connected last, so that adding pages does
// not set off a fortune load.
TForm13::TForm13(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    // Must come before the builders and the toolbar, which load from :/funtools/ as they run.
    initFunToolsPictures();
    SetUpDialog(this, u"TForm13"_s, u"趣味工具"_s, QSize(643, 500));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->setGeometry(0, kToolBarHeight, 643, 500 - kToolBarHeight);
    m_pages->setDocumentMode(true);
    // Flat tabs that look like buttons.
    m_pages->setStyleSheet(u"QTabBar::tab { border: 1px solid #b8b8b8; border-radius: 3px; padding: 3px 9px;"
                           " margin: 3px 2px; background: #f2f2f2; }"
                           "QTabBar::tab:selected { background: #dde8f6; border-color: #7a9cc6; }"_s);
    m_pages->tabBar()->setExpanding(false);
    m_pages->tabBar()->setUsesScrollButtons(false);
    for (const PageSpec &p : kPages) {
        // Made without a parent; addTab hands it to the tab widget, which then owns it.
        auto *page = new QWidget;
        page->setObjectName(QString::fromUtf16(p.page));
        m_pages->addTab(page, QString::fromUtf16(p.tab));
    }
    // Finds a page by its name in kPages. An unlisted name gives null, and the builder's widgets
    // would then have no page to sit on.
    const auto page = [this](const char16_t *name) { return m_pages->findChild<QWidget *>(QString::fromUtf16(name)); };
    buildWeddingPage(page(u"TabSheet1"));
    buildFestivalPage(page(u"TabSheet2"));
    buildFortunePage(page(u"TabSheet13"));
    buildZodiacYearPage(page(u"TabSheet4"));
    buildFingerprintPage(page(u"TabSheet5"));
    buildStarSignPage(page(u"TabSheet6"));
    buildBoyGirlPage(page(u"TabSheet7"));
    buildBloodPage(page(u"TabSheet8"));
    buildToolBar();
    m_pages->setCurrentIndex(0);
    // Covers both ways of changing page, since a toolbar button also goes through
    // setCurrentWidget.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        if (m_pages->currentWidget()->objectName() == u"TabSheet13")
            handle(&TForm13::TabSheet13Show);
    });
}

TForm13::~TForm13() = default;

// Runs a method of this window inside Guarded, with the window's context. Taking a member pointer
// lets every slot share this one wrapper.
void TForm13::handle(void (TForm13::*handler)())
{
    Guarded(m_ctx, this, [this, handler] { (this->*handler)(); });
}

void TForm13::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    // Only the first opening loads the texts; later ones find them still in the widgets.
    if (!m_textsLoaded)
        handle(&TForm13::loadFixedTexts);
    // The window can open with the fortune page already in front, and then no currentChanged
    // comes. Once the fortunes are loaded this call returns at once.
    if (m_pages->currentWidget()->objectName() == u"TabSheet13")
        handle(&TForm13::TabSheet13Show);
}

void TForm13::buildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(u"ToolBar1"_s);
    bar->setGeometry(0, 0, 643, kToolBarHeight);
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setStyleSheet(u"QToolBar { border: none; spacing: 0px; padding: 0px 0px 0px 4px; }"
                       "QToolButton { color: #0000ff; font-size: 12px; padding: 0px; margin: 0px; }"_s);
    for (const PageSpec &p : kPages) {
        // Eight buttons of 72 pixels take 576 of the bar's 643, so a ninth would still fit and a
        // tenth would not.
        QToolButton *tb = pagekit::toolButton(QString::fromUtf16(p.button), QString::fromUtf16(p.caption),
                                              QIcon(u":/funtools/"_s + QString::fromUtf16(p.icon) + u".svg"_s), bar,
                                              QSize(72, kToolBarHeight - 2));
        // The lambda keeps its own copy of the name and looks the page up at each click.
        const QString target = QString::fromUtf16(p.page);
        connect(tb, &QToolButton::clicked, this, [this, target] {
            Guarded(m_ctx, this, [this, target] { m_pages->setCurrentWidget(m_pages->findChild<QWidget *>(target)); });
        });
    }
}

void TForm13::buildWeddingPage(QWidget *p)
{
    label(u"Label1"_s, u"年份  "_s, p, QRect(12, 10, 40, 24));
    m_year = new QSpinBox(p);
    m_year->setObjectName(u"SpinEdit1"_s);
    // The range goes before the value: a spin box starts with 0 to 99 and would cut 2013 down to
    // 99.
    m_year->setRange(WeddingDays::kFirstYear, WeddingDays::kLastYear);
    // Set before valueChanged is connected, so no list is made while the wedding rule is still
    // unread. loadFixedTexts makes the first one.
    m_year->setValue(2013);
    m_year->setGeometry(52, 8, 80, 26);
    label(u"Label2"_s, u"选择年份即可查看当年的结婚黄道吉日（1901－2099年）"_s, p, QRect(148, 10, 480, 24));
    m_weddingMemo = memo(u"Memo1"_s, p, QRect(8, 42, 627, 364));
    m_weddingMemo->setTabStopDistance(150);
    // The list comes with the almanac's rule, read when the window is first shown.
    connect(m_year, &QSpinBox::valueChanged, this, [this] { handle(&TForm13::SpinEdit1Change); });
}

// Makes the list anew from the rule held in m_weddingRule, so turning the year does not read the
// store.
void TForm13::SpinEdit1Change()
{
    m_weddingMemo->setPlainText(WeddingDays::WeddingDayList(m_weddingRule, m_year->value()));
}

void TForm13::buildFestivalPage(QWidget *p)
{
    m_festivalMemo = memo(u"Memo2"_s, p, QRect(8, 8, 627, 398));
    // Keeps each line whole; the scroll bar below reaches the ends of long ones.
    m_festivalMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_festivalMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Puts the same entertainment line on four pages. Each passes its own object name, so the labels
// can be told apart.
void TForm13::notice(const QString &name, QWidget *page, const QRect &geometry)
{
    label(name, u"民俗趣谈，仅供娱乐"_s, page, geometry);
}

void TForm13::buildFortunePage(QWidget *p)
{
    QStringList animals;
    // The position in this list is the animal's number 0 to 11, which fortuneChosen passes on as
    // the current index. Sorting or filtering the list would break that.
    for (int b = 0; b < 12; ++b)
        animals << ZodiacFortune::AnimalName(b);
    m_fortuneList = choice(u"DBLookupComboBox1"_s, animals, p, QRect(12, 10, 80, 26));
    label(u"Label19"_s, u"年份"_s, p, QRect(102, 12, 34, 22));
    m_fortuneYear = new QSpinBox(p);
    m_fortuneYear->setObjectName(u"SpinEdit2"_s);
    m_fortuneYear->setRange(ZodiacFortune::kFirstYear, ZodiacFortune::kLastYear);
    // The Chinese year of today: it turns at 立春.
    const QDateTime now = QDateTime::currentDateTime();
    // Hour and minute count because 立春 begins at a moment within its day. In early January the
    // year shown is still the previous one. The range is already set, so the value is held within
    // it.
    m_fortuneYear->setValue(ZodiacFortune::ChineseYearAt(now.date().year(), now.date().month(), now.date().day(),
                                                         now.time().hour(), now.time().minute()));
    m_fortuneYear->setGeometry(136, 10, 76, 26);
    label(u"Label3"_s, u"介绍：十二生肖流年运势，为你预测今年运势走向"_s, p, QRect(224, 12, 404, 22));
    m_fortuneMemo = memo(u"Memo3"_s, p, QRect(8, 44, 627, 334));
    notice(u"Label20"_s, p, QRect(12, 384, 615, 22));
    // Either choice refreshes the text, but fortuneChosen does nothing until the fortunes have
    // been loaded.
    connect(m_fortuneList, &QComboBox::currentIndexChanged, this, [this] { handle(&TForm13::fortuneChosen); });
    connect(m_fortuneYear, &QSpinBox::valueChanged, this, [this] { handle(&TForm13::fortuneChosen); });
}

// Loads the fortune texts the first time the page is in front, then shows the one for the chosen
// animal and year.
void TForm13::TabSheet13Show()
{
    if (m_fortunesOpen)
        return;
    m_fortuneTexts = FunLookups::FortuneTexts(m_ctx.store);
    // Set after the read, so that a read that throws is tried again at the next showing, and
    // before fortuneChosen, which returns while it is false.
    m_fortunesOpen = true;
    fortuneChosen();
}

void TForm13::fortuneChosen()
{
    // Year and animal can change before the texts are there; the first showing then uses whatever
    // is chosen by that time.
    if (!m_fortunesOpen)
        return;
    m_fortuneMemo->setPlainText(
        ZodiacFortune::FortuneText(m_fortuneYear->value(), m_fortuneList->currentIndex(), m_fortuneTexts));
}

void TForm13::buildZodiacYearPage(QWidget *p)
{
    auto *m = memo(u"Memo4"_s, p, QRect(8, 8, 627, 398));
    // Multiplies before dividing: 14 * 4 is 56, and 56 / 3 gives 18 in whole numbers. With 4 / 3
    // first the size would stay 14.
    m->setFont(ProgramFont(14 * 4 / 3)); // 14 points
    m->setTabStopDistance(50);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The table needs nothing from the store, so it is filled at once and shows even without a
    // connection.
    m->setPlainText(WeddingDays::ZodiacYearTable());
}

void TForm13::buildFingerprintPage(QWidget *p)
{
    m_fingerprintHelp = memo(u"Memo5"_s, p, QRect(8, 8, 470, 244));
    m_fingerprintHelp->setFrameShape(QFrame::NoFrame);
    m_fingerprintHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Widget and viewport both take the window's colour. The text is painted on the viewport, so
    // setting the widget alone would leave it on a differently coloured field.
    m_fingerprintHelp->setBackgroundRole(QPalette::Window);
    m_fingerprintHelp->viewport()->setBackgroundRole(QPalette::Window);
    picture(u"Image1"_s, u":/funtools/hand.svg"_s, p, QRect(490, 12, 140, 220));

    label(u"Label4"_s, u"请输入您的指纹 "_s, p, QRect(12, 262, 110, 24));
    m_fingerprint = new QLineEdit(p);
    m_fingerprint->setObjectName(u"Edit4"_s);
    m_fingerprint->setMaxLength(5);
    m_fingerprint->setGeometry(122, 260, 90, 26);
    QPushButton *go = button(u"Button21"_s, u"立刻测算"_s, p, QRect(224, 259, 90, 28));
    connect(go, &QPushButton::clicked, this, [this] { handle(&TForm13::Button21Click); });
    m_fingerprintType = label(u"Label5"_s, u"指纹类型："_s, p, QRect(12, 298, 615, 22));
    m_fingerprintReading = pagekit::note(u"Label6"_s, u"性格分析："_s, p, QRect(12, 324, 615, 82));
}

void TForm13::Button21Click()
{
    const auto found = FunLookups::FindFingerprint(m_ctx.store, m_fingerprint->text());
    if (!found) {
        // The labels are left alone, so the last valid reading stays on screen after a wrong
        // entry.
        m_ctx.dialogs.message(this, QString(), u"输入有误，请检查"_s);
        return;
    }
    // setText replaces the whole label, so the caption is written again before the result.
    m_fingerprintType->setText(u"指纹类型："_s + found->code);
    m_fingerprintReading->setText(u"性格分析："_s + found->reading);
}

void TForm13::buildStarSignPage(QWidget *p)
{
    picture(u"Image2"_s, u":/funtools/zodiacwheel.svg"_s, p, QRect(8, 8, 150, 150));
    const QStringList signs(FunLookups::StarSigns().cbegin(), FunLookups::StarSigns().cend());
    label(u"Label7"_s, u"我的星座  "_s, p, QRect(180, 40, 80, 24));
    m_ownSign = choice(u"ComboBox2"_s, signs, p, QRect(260, 38, 100, 26));
    label(u"Label8"_s, u"ta的星座  "_s, p, QRect(180, 80, 80, 24));
    m_partnerSign = choice(u"ComboBox3"_s, signs, p, QRect(260, 78, 100, 26));
    QPushButton *go = button(u"Button23"_s, u"开始配对"_s, p, QRect(384, 58, 90, 28));
    connect(go, &QPushButton::clicked, this, [this] { handle(&TForm13::Button23Click); });
    m_starTitle = label(u"Label9"_s, u"星座配对结果： "_s, p, QRect(12, 168, 615, 24));
    m_starLine = label(u"Label10"_s, QString(), p, QRect(12, 194, 615, 24));
    m_starLine->setStyleSheet(u"color: #d00000;"_s);
    m_starMemo = memo(u"Memo6"_s, p, QRect(8, 224, 627, 154));
    notice(u"Label21"_s, p, QRect(12, 384, 615, 22));
}

void TForm13::Button23Click()
{
    // The signs are looked up by their text, so the names in the two lists must agree with those
    // in the store.
    const FunLookups::StarPair pair =
        FunLookups::FindStarPair(m_ctx.store, m_ownSign->currentText(), m_partnerSign->currentText());
    m_starTitle->setText(u"星座配对结果： "_s + pair.title);
    m_starLine->setText(pair.line);
    m_starMemo->setPlainText(pair.text);
}

void TForm13::buildBoyGirlPage(QWidget *p)
{
    auto *question = label(u"Label11"_s, u"想预测一下，你们会生个男宝宝还是女宝宝吗？"_s, p, QRect(12, 8, 615, 26));
    // Changes a copy of the label's own font, so that only size and weight differ and the family
    // stays.
    QFont f = question->font();
    f.setPixelSize(15);
    f.setBold(true);
    question->setFont(f);
    m_boyGirlHelp = memo(u"Memo7"_s, p, QRect(8, 40, 627, 184));
    m_boyGirlHelp->setFrameShape(QFrame::NoFrame);
    m_boyGirlHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_boyGirlHelp->setBackgroundRole(QPalette::Window);
    m_boyGirlHelp->viewport()->setBackgroundRole(QPalette::Window);

    QStringList ages, months;
    // Offers the ages 18 to 45, 28 entries, the only ones the user can pick for the look-up.
    for (int a = 18; a <= 45; ++a)
        ages << QString::number(a);
    for (int m = 1; m <= 12; ++m)
        months << QString::number(m);
    label(u"Label12"_s, u"女方年龄（虚岁）"_s, p, QRect(12, 240, 120, 24));
    m_age = choice(u"ComboBox1"_s, ages, p, QRect(136, 238, 70, 26));
    label(u"Label13"_s, u"怀孕月份（农历）"_s, p, QRect(232, 240, 120, 24));
    m_month = choice(u"ComboBox4"_s, months, p, QRect(356, 238, 70, 26));
    QPushButton *go = button(u"Button2"_s, u"马上预测"_s, p, QRect(452, 237, 90, 28));
    connect(go, &QPushButton::clicked, this, [this] { handle(&TForm13::Button2Click); });
    m_boyGirlResult = label(u"Label14"_s, u"预测结果："_s, p, QRect(12, 286, 615, 28));
    QFont rf = m_boyGirlResult->font();
    rf.setPixelSize(15);
    m_boyGirlResult->setFont(rf);
    m_boyGirlResult->setStyleSheet(u"color: #d00000;"_s);
    // The chart is folklore: the line stays beneath whatever it foretells.
    notice(u"Label22"_s, p, QRect(12, 320, 615, 22));
}

void TForm13::Button2Click()
{
    // The age goes in as the text of its entry, the month as a number; the month list holds "1" to
    // "12", so the conversion gives 1 to 12.
    const QString value = FunLookups::BoyOrGirl(m_ctx.store, m_age->currentText(), m_month->currentText().toInt());
    m_boyGirlResult->setText(value == u"男" ? u"预测结果：恭喜您，根据预测表，您可能会有一个小王子！"_s
                                            : u"预测结果：恭喜您，根据预测表，您可能会有一个小公主！"_s);
}

void TForm13::buildBloodPage(QWidget *p)
{
    const QStringList types(FunLookups::BloodTypes().cbegin(), FunLookups::BloodTypes().cend());
    label(u"Label15"_s, u"选择男方血型  "_s, p, QRect(12, 14, 100, 24));
    m_manBlood = choice(u"ComboBox5"_s, types, p, QRect(112, 12, 70, 26));
    label(u"Label16"_s, u"选择女方血型  "_s, p, QRect(208, 14, 100, 24));
    m_womanBlood = choice(u"ComboBox6"_s, types, p, QRect(308, 12, 70, 26));
    QPushButton *go = button(u"Button1"_s, u"查看"_s, p, QRect(404, 11, 80, 28));
    connect(go, &QPushButton::clicked, this, [this] { handle(&TForm13::Button1Click); });
    m_bloodTypes = label(u"Label17"_s, u"配对血型为："_s, p, QRect(12, 52, 615, 24));
    m_bloodVerdict = label(u"Label18"_s, u"总体评价："_s, p, QRect(12, 80, 615, 24));
    m_bloodVerdict->setStyleSheet(u"color: #d00000;"_s);
    m_bloodMemo = memo(u"Memo8"_s, p, QRect(8, 110, 627, 268));
    notice(u"Label23"_s, p, QRect(12, 384, 615, 22));
}

void TForm13::Button1Click()
{
    // Read once, so that the look-up and the line naming the two types use the same pair. The
    // man's type comes first in the look-up.
    const QString man = m_manBlood->currentText();
    const QString woman = m_womanBlood->currentText();
    const FunLookups::BloodPair pair = FunLookups::FindBloodPair(m_ctx.store, man, woman);
    m_bloodTypes->setText(u"配对血型为：  男方血型为 "_s + man + u"；  女方血型为 "_s + woman);
    m_bloodVerdict->setText(u"总体评价：    "_s + pair.verdict);
    m_bloodMemo->clear();
    m_bloodMemo->setPlainText(pair.text);
}

// Fills the texts that do not depend on a choice and reads the wedding rule. The flag is set
// before any read, so a failed load is not repeated at the next opening.
void TForm13::loadFixedTexts()
{
    // Without a store the start-up has already said so; the pages stay empty.
    m_textsLoaded = true;
    if (!m_ctx.store.isConnected())
        return;
    // Each text is fetched by its title, which must match the title in the store exactly.
    m_festivalMemo->setPlainText(FunLookups::FixedText(m_ctx.store, u"节日大全"_s));
    m_fingerprintHelp->setPlainText(FunLookups::FixedText(m_ctx.store, u"指纹说明"_s));
    m_boyGirlHelp->setPlainText(FunLookups::FixedText(m_ctx.store, u"生男生女说明"_s));
    m_weddingRule = FunLookups::WeddingRule(m_ctx.store);
    // Comes after the rule it needs, and shows the list for the year already in the box.
    SpinEdit1Change();
}

} // namespace qelvora
