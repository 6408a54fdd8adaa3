#include "gui/app/tform1.h"

#include "core/generation/generationrun.h"
#include "core/generation/poolrun.h"
#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/lookups/lookups.h"
#include "gui/app/startuptrace.h"
#include "gui/calendar/bazipage.h"
#include "gui/calendar/chartpanel.h"
#include "gui/calendar/tform16.h"
#include "gui/funtools/tform13.h"
#include "gui/generation/classicpage.h"
#include "gui/generation/custompage.h"
#include "gui/generation/englishpage.h"
#include "gui/generation/highscorepage.h"
#include "gui/generation/nicknamepage.h"
#include "gui/generation/poempages.h"
#include "gui/generation/poolcontroller.h"
#include "gui/generation/resultgrid.h"
#include "gui/generation/tform4.h"
#include "gui/generation/tform6.h"
#include "gui/generation/tform8.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/fonts.h"
#include "gui/kit/pagekit.h"
#include "gui/kit/placement.h"
#include "gui/lookups/tform14.h"
#include "gui/lookups/tform15.h"
#include "gui/lookups/tform9.h"
#include "gui/numerology/tform2.h"
#include "gui/settings/tform7.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

static void initIcons()
{
    // The icons live in the static window library; their registration must be
    // pulled in by name.
    Q_INIT_RESOURCE(icons);
}

namespace qelvora {

namespace {

const QString kHomeText = uR"(古人云： “赐子千金，不如教子一艺；教子一艺，不如赐子一名。”。

无需懂得任何起名知识，您只要输入宝宝的姓氏、性别和出生时间，本软件便会依照宝宝的生辰量身
定做：以三才五格为根本，结合生辰八字与汉字笔画，从成千上万的汉字组合中逐一推算，为您挑出
五行、五格、字义都没有缺憾的好名字。
本软件主要功能如下：

1. 结合五格三才五行进行取名，可以选出又高分又好听的姓名。
2. 支持使用常用字取名和不常用字取名。
3. 支持设置固定字，比如您的孩子名字第二个字按辈份必须为某个字 ，那您可以设定该字固定，只找其它字。
4. 支持诗词取名模式，可以从多达上万首古典或现代诗词中找出又高分又有诗情画意的好名字。
5. 支持高分模式取名，结合三才五格生辰八字等多方面综合考虑高分好名。
6. 支持组合取名模式，自己设定喜欢的汉字，让软件自由排列生成姓名。
7. 支持英文模式。
8. 支持取小名。
9. 此外姓名评测，八字评测，新华字典查询等等功能。
10.不断更新的知识库。

软件操作步骤：先在“设置信息”中填好宝宝的姓氏、性别和出生日期，软件便会依据五格三才（汉字笔画）
为您推荐高分名字，并对每一个名字作出详细的解释。)"_s;

const QString kScoreExplanation = uR"(说明：
五格剖象法是根据《易经》的“象”“数”理论，依据姓名的文字搭配和一定的规律建立起的天格、地格、人格、总格、外格等五格数理关系，并运用阴阳五行相生相克的道理，来推算人的各方面运势：
天格：天格乃祖先留下来的，其数理对人影响不大。
人格，又称"主运"，是整个姓名的中心点，人一生的命运。
地格：称为"前运"，主管人中年以前的活动力。
总格：主中年至晚年的命运，又称"后运"。
外格：又称变格，影响人的社交能力、智慧等，其数理不用重点去看。
从天、人、地的三才数理关系可影响人的健康状况和生活顺利与否。
人格与地格之数理关系为基础运，由此可影响人的基础稳妥与否。
天格与人格之数理关系为成功运，由此可影响人的事业成功率的高低。
从外格与人格数理关系为人际关系，可影响人的家族亲缘厚薄及本人社交状况的优劣。)"_s;

struct PageSpec {
    const char16_t *name;
    const char16_t *caption;
};
// In tab order.
constexpr PageSpec kPages[] = {
    {u"TabSheet11", u"首页"},      {u"TabSheet6", u"经典模式"}, {u"TabSheet1", u"高分模式"},
    {u"TabSheet3", u"自定义模式"}, {u"TabSheet4", u"诗词模式"}, {u"TabSheet5", u"诗词模式2"},
    {u"TabSheet2", u"取英文名"},   {u"TabSheet10", u"取小名"},  {u"TabSheet12", u"名字评分"},
    {u"TabSheet13", u"生辰八字"},
};

// A page's place in kPages, or -1.
qsizetype pageIndex(QStringView name)
{
    for (qsizetype i = 0; i < qsizetype(std::size(kPages)); ++i)
        if (name == QStringView(kPages[i].name))
            return i;
    return -1;
}

using pagekit::button;
using pagekit::label;

} // namespace

TForm1::TForm1(StoreConfig config, Dialogs &dialogs, StartupTrace *trace, QWidget *parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_store(std::make_unique<DataStore>(std::move(config)))
{
    initIcons();
    setObjectName(u"TForm1"_s);
    setWindowTitle(u"Qelvora宝宝取名软件V23.02"_s);
    setFont(ProgramFont(11));

    // The store opens with the window, before any other window exists. Its
    // password check runs beside the building of the home page and the tool
    // bar, which do not read the store.
    m_store->BeginOpenDataStore();
    if (trace)
        trace->mark(u"data store connected"_s);
    m_ctx = std::make_unique<Context>(*m_store, m_dialogs);
    m_ctx->mainWindow = this;

    auto *central = new QWidget(this);
    central->setObjectName(u"ClientArea"_s);
    setCentralWidget(central);
    setFixedSize(866, 542);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(u"Timer1"_s);
    m_timer1->setInterval(1);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(u"Timer2"_s);
    m_timer2->setInterval(1);

    buildPages();
    buildToolBar();
    if (trace)
        trace->mark(u"home page and toolbar"_s);
    if (!m_store->FinishOpenDataStore()) {
        // The user reads the one start-up warning; the reason goes to the log.
        qWarning().noquote() << "data file not opened:" << m_store->lastError();
        m_dialogs.warning(this, u"您的电脑缺少数据库系统文件，程序将无法正常运行，请联系软件开发商！"_s);
    }
    if (trace)
        trace->mark(u"data store's password checked"_s);

    addWindows();
    m_ctx->highScoreWithElements = [this](const ElementConditions &elements) {
        showPage(page(u"TabSheet1"_s));
        m_highScorePage->startWithElements(elements);
    };
}

TForm1::~TForm1()
{
    m_timer1->stop();
    m_timer2->stop();
    // Nothing is made while the windows go.
    m_ctx->windows.close();
    // The pages and windows hold references to the context, the runs and the
    // store, which are members: they go first.
    while (!children().isEmpty())
        delete children().constLast(); // the latest first: it may use the earlier
    m_store->CloseDataStore();
}

void TForm1::addWindows()
{
    // The other windows, in the order of start-up; each is made when first
    // asked for, so the main window shows without waiting for them.
    LazyWindows &windows = m_ctx->windows;
    windows.add(u"TForm7"_s, TForm7::staticMetaObject, [this] {
        auto *form7 = new TForm7(*m_ctx, this);
        // The birth fields of the charts are bound to the stored record; a
        // chart page built later reads the record when it is first shown.
        connect(form7, &TForm7::recordChanged, this, [this] {
            if (m_baziPage)
                Guarded(*m_ctx, this, [this] { m_baziPage->panel()->showStoredRecord(); });
        });
        return form7;
    });
    m_ctx->currentSettings = [ctx = m_ctx.get()] {
        auto *form7 = ctx->windows.get<TForm7>();
        return form7 ? form7->currentSettings() : PersonalSettings{};
    };
    windows.add(u"TForm8"_s, TForm8::staticMetaObject, [this] { return new TForm8(*m_ctx, this); });
    windows.add(u"TForm9"_s, TForm9::staticMetaObject, [this] { return new TForm9(*m_ctx, this); });
    windows.add(u"TForm15"_s, TForm15::staticMetaObject, [this] { return new TForm15(*m_ctx, this); });
    windows.add(u"TForm16"_s, TForm16::staticMetaObject, [this] {
        TForm7 *form7 = m_ctx->windows.get<TForm7>();
        auto *form16 = new TForm16(*m_ctx, this);
        ChartPanel *panel = form16->panel();
        if (form7)
            connect(form7, &TForm7::recordChanged, panel,
                    [this, panel] { Guarded(*m_ctx, this, [panel] { panel->showStoredRecord(); }); });
        return form16;
    });
    windows.add(u"TForm13"_s, TForm13::staticMetaObject, [this] { return new TForm13(*m_ctx, this); });
    // Made, the window fills in the context's look-ups with its own.
    windows.add(u"TForm14"_s, TForm14::staticMetaObject, [this] { return new TForm14(*m_ctx, this); });
    windows.add(u"TForm2"_s, TForm2::staticMetaObject, [this] { return new TForm2(*m_ctx, this); });
    windows.add(u"TForm4"_s, TForm4::staticMetaObject, [this] {
        auto *form4 = new TForm4(*m_ctx, this);
        m_form6 = new TForm6(*m_ctx, form4->resultGrid()->grid(), this);
        form4->setStepTwo(m_form6);
        return form4;
    });
    windows.add(u"TForm6"_s, TForm6::staticMetaObject, [this] {
        m_ctx->windows.get<TForm4>();
        return m_form6.data();
    });

    // Until the look-up window is made, a look-up makes it and then runs the
    // window's own look-up. What the function holds is copied out first:
    // making the window replaces the very function that is running.
    const auto viaWindow = [ctx = m_ctx.get()](auto LookupActions::*action) {
        return [ctx, action](const auto &...args) {
            Context *const c = ctx;
            const auto own = action;
            if (c->windows.get<TForm14>() && (c->lookups.*own))
                (c->lookups.*own)(args...);
        };
    };
    m_ctx->lookups.zodiac = viaWindow(&LookupActions::zodiac);
    m_ctx->lookups.starSign = viaWindow(&LookupActions::starSign);
    m_ctx->lookups.birthday = viaWindow(&LookupActions::birthday);
    m_ctx->lookups.history = viaWindow(&LookupActions::history);
}

void TForm1::buildToolBar()
{
    m_toolBar = new QToolBar(centralWidget());
    m_toolBar->setObjectName(u"ToolBar1"_s);
    m_toolBar->setGeometry(0, 0, 866, 47);
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setStyleSheet(u"QToolBar { border: none; spacing: 0px; padding: 0px; }"
                             "QToolButton { color: #0000ff; font-family: Tahoma, 'Noto Sans CJK SC';"
                             " font-size: 13px; padding: 0px; margin: 0px; }"_s);
    const struct {
        const char16_t *name, *caption, *icon;
        std::function<void()> action;
    } buttons[] = {
        {u"ToolButton1", u"模式选择", u"modes", [this] { showPage(u"TabSheet11"_s); }},
        {u"ToolButton7", u"设置信息", u"settings", [this] { openWindow(u"TForm7"_s); }},
        {u"ToolButton8", u"生辰八字", u"bazi", [this] { showPage(u"TabSheet13"_s); }},
        {u"ToolButton2", u"名字分析", u"analysis", [this] { showPage(u"TabSheet12"_s); }},
        {u"ToolButton4", u"自选列表", u"favourites", [this] { ShowFavourites(*m_ctx); }},
        {u"ToolButton3", u"新华字典", u"dictionary", [this] { openWindow(u"TForm9"_s); }},
        {u"ToolButton5", u"趣味工具", u"fun", [this] { openWindow(u"TForm13"_s); }},
    };
    for (const auto &b : buttons) {
        QToolButton *tb = pagekit::toolButton(QString::fromUtf16(b.name), QString::fromUtf16(b.caption),
                                              QIcon(u":/icons/"_s + QString::fromUtf16(b.icon) + u".svg"_s), m_toolBar,
                                              QSize(67, 47));
        const auto action = b.action;
        connect(tb, &QToolButton::clicked, this, [this, action] { Guarded(*m_ctx, this, action); });
    }
    m_toolBar->raise();
}

void TForm1::buildPages()
{
    m_pages = new QTabWidget(centralWidget());
    m_pages->setObjectName(u"PageControl1"_s);
    // The tabs lie under the toolbar: pages are reached only through buttons.
    m_pages->tabBar()->hide();
    m_pages->setDocumentMode(true);
    m_pages->setGeometry(0, 47, 866, 495);
    m_generationRun = std::make_unique<GenerationRun>();
    m_poolRun = std::make_unique<PoolRun>();
    m_pool = new PoolController(*m_ctx, *m_poolRun, *m_timer1, this);
    // Every tab is there from the start, in order, under its page's name; a
    // page not built yet is an empty stand-in until it is first asked for.
    for (const PageSpec &p : kPages) {
        auto *standIn = new QWidget;
        standIn->setObjectName(QString::fromUtf16(p.name));
        m_pages->addTab(standIn, QString::fromUtf16(p.caption));
    }
    m_pageBuilt.assign(std::size(kPages), false);
    // The home page comes first and holds the sort's scratch table that the
    // generation pages use.
    makePage(0);
    m_pages->setCurrentIndex(0);
}

QWidget *TForm1::makePage(qsizetype index)
{
    if (m_pageBuilt[size_t(index)])
        return m_pages->widget(int(index));
    const QString name = QString::fromUtf16(kPages[index].name);
    const auto show = [this](const QString &target) { showPage(target); };
    // The two poetry pages are one pair: the choice page hands its poem to
    // the characters page.
    std::vector<std::pair<qsizetype, QWidget *>> built;
    if (name == u"TabSheet11") {
        auto *home = new QWidget;
        buildHomePage(home);
        built.emplace_back(index, home);
    } else if (name == u"TabSheet1") {
        built.emplace_back(index,
                           m_highScorePage = new HighScorePage(*m_ctx, *m_generationRun, *m_timer2, *m_sortScratch));
    } else if (name == u"TabSheet6") {
        built.emplace_back(index, m_classicPage = new ClassicPage(*m_ctx, *m_sortScratch));
    } else if (name == u"TabSheet3") {
        built.emplace_back(index, m_customPage = new CustomPage(*m_ctx, *m_pool, *m_sortScratch));
    } else if (name == u"TabSheet4" || name == u"TabSheet5") {
        m_poemCharsPage = new PoemCharsPage(*m_ctx, *m_pool, *m_sortScratch, show);
        m_poemChoicePage = new PoemChoicePage(*m_ctx, *m_poemCharsPage, show);
        built.emplace_back(pageIndex(u"TabSheet4"), m_poemChoicePage);
        built.emplace_back(pageIndex(u"TabSheet5"), m_poemCharsPage);
    } else if (name == u"TabSheet13") {
        built.emplace_back(index, m_baziPage = new BaziPage(*m_ctx));
    } else if (name == u"TabSheet2") {
        built.emplace_back(index, new EnglishPage(*m_ctx));
    } else if (name == u"TabSheet10") {
        built.emplace_back(index, m_nicknamePage = new NicknamePage(*m_ctx));
    } else {
        auto *score = new QWidget;
        buildScorePage(score);
        built.emplace_back(index, score);
    }
    for (const auto &[at, page] : built) {
        page->setObjectName(QString::fromUtf16(kPages[at].name));
        // The stand-in gives its tab to the page; the current page is never
        // a stand-in, so which page shows does not change.
        QWidget *standIn = m_pages->widget(int(at));
        m_pages->removeTab(int(at));
        m_pages->insertTab(int(at), page, QString::fromUtf16(kPages[at].caption));
        delete standIn;
        m_pageBuilt[size_t(at)] = true;
    }
    return m_pages->widget(int(index));
}

void TForm1::makeAllPages()
{
    for (qsizetype i = 0; i < qsizetype(m_pageBuilt.size()); ++i)
        makePage(i);
}

void TForm1::buildHomePage(QWidget *home)
{
    auto *bar = new QWidget(home);
    bar->setObjectName(u"Panel6"_s);
    bar->setGeometry(0, 0, 866, 38);
    const struct {
        const char16_t *name, *caption, *target, *icon;
    } quick[] = {
        {u"BitBtn2", u"经典模式", u"TabSheet6", u"classic"}, {u"BitBtn1", u"高分模式", u"TabSheet1", u"highscore"},
        {u"BitBtn6", u"组合模式", u"TabSheet3", u"custom"},  {u"BitBtn3", u"诗词模式", u"TabSheet4", u"poetry"},
        {u"BitBtn4", u"取英文名", u"TabSheet2", u"english"}, {u"BitBtn5", u"取小名  ", u"TabSheet10", u"nickname"},
    };
    int x = 8;
    QWidget *previous = nullptr;
    for (const auto &q : quick) {
        QPushButton *b = button(QString::fromUtf16(q.name), QString::fromUtf16(q.caption), bar, QRect(x, 4, 90, 30));
        b->setIcon(QIcon(u":/icons/"_s + QString::fromUtf16(q.icon) + u".svg"_s));
        b->setIconSize(QSize(16, 16));
        b->setCursor(Qt::PointingHandCursor);
        const QString target = QString::fromUtf16(q.target);
        connect(b, &QPushButton::clicked, this,
                [this, target] { Guarded(*m_ctx, this, [this, target] { showPage(target); }); });
        // Tab walks the buttons left to right.
        if (previous)
            setTabOrder(previous, b);
        previous = b;
        x += 98;
    }

    auto *memo = new QPlainTextEdit(home);
    memo->setObjectName(u"Memo1"_s);
    memo->setReadOnly(true);
    memo->setPlainText(kHomeText);
    memo->setGeometry(0, 38, 866, 457);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFont(ProgramFont(14));
    memo->setBackgroundRole(QPalette::Window);
    memo->viewport()->setBackgroundRole(QPalette::Window);

    // The scratch table of the score sort; never shown.
    m_sortScratch = new TextGridModel(8, 1, 0, this);
    auto *scratch = new QTableView(home);
    scratch->setObjectName(u"SGrid_sort"_s);
    scratch->setModel(m_sortScratch);
    scratch->hide();
}

void TForm1::buildScorePage(QWidget *p)
{
    auto *group = new QGroupBox(u"名字信息"_s, p);
    group->setObjectName(u"GroupBox3"_s);
    group->setGeometry(24, 16, 818, 76);

    label(u"请选择性别  "_s, group, QRect(16, 32, 80, 22));
    m_scoreSex = pagekit::choice(u"ComboBox1"_s, {u"男"_s, u"女"_s}, group, QRect(96, 30, 56, 24));
    m_scoreSexCode = new QLineEdit(u"nan"_s, group);
    m_scoreSexCode->setObjectName(u"Edit3"_s);
    m_scoreSexCode->hide();
    connect(m_scoreSex, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { m_scoreSexCode->setText(text == u"男" ? u"nan"_s : u"nv"_s); });

    label(u"姓  "_s, group, QRect(176, 32, 24, 22));
    m_scoreSurname = new QLineEdit(group);
    m_scoreSurname->setObjectName(u"Edit1"_s);
    m_scoreSurname->setMaxLength(2);
    m_scoreSurname->setGeometry(200, 30, 64, 24);
    label(u"名  "_s, group, QRect(284, 32, 24, 22));
    m_scoreGiven = new QLineEdit(group);
    m_scoreGiven->setObjectName(u"Edit26"_s);
    m_scoreGiven->setMaxLength(2);
    m_scoreGiven->setGeometry(308, 30, 64, 24);

    QPushButton *score = button(u"Button4"_s, u"名字评分"_s, group, QRect(396, 28, 80, 28));
    connect(score, &QPushButton::clicked, this, [this] { Guarded(*m_ctx, this, [this] { scoreTypedName(); }); });
    // Enter in either name field scores the name, as the button does.
    for (QLineEdit *field : {m_scoreSurname, m_scoreGiven})
        connect(field, &QLineEdit::returnPressed, score, &QPushButton::click);
    QPushButton *origin = button(u"Button21"_s, u"姓氏起源"_s, group, QRect(492, 28, 80, 28));
    connect(origin, &QPushButton::clicked, this, [this] {
        Guarded(*m_ctx, this, [this] {
            if (auto *form14 = m_ctx->windows.get<TForm14>())
                form14->surnameOrigin(m_scoreSurname->text());
        });
    });
    QPushButton *meaning = button(u"Button23"_s, u"检索名字"_s, group, QRect(588, 28, 80, 28));
    connect(meaning, &QPushButton::clicked, this, [this] { Guarded(*m_ctx, this, [this] { explainGivenName(); }); });
    auto *hint = label(u"在新华字典中检索，\n查阅名字的含义  "_s, group, QRect(680, 22, 130, 40));
    hint->setObjectName(u"Label47"_s);
    for (const char16_t *hidden : {u"Edit2", u"Edit27"}) {
        auto *e = new QLineEdit(group);
        e->setObjectName(QString::fromUtf16(hidden));
        e->hide();
    }

    auto *explain = new QLabel(kScoreExplanation, p);
    explain->setObjectName(u"Label36"_s);
    explain->setWordWrap(true);
    explain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explain->setGeometry(83, 120, 700, 156);
    explain->setMinimumHeight(156);
    explain->adjustSize();
    explain->setGeometry(83, 120, 700, std::max(156, explain->height()));
}

void TForm1::scoreTypedName()
{
    const CharTable &chars = m_ctx->names.chars();
    const QString surname = m_scoreSurname->text();
    const QString given = m_scoreGiven->text();
    if (!IsKnownCharacter(chars, surname) || !IsKnownCharacter(chars, given)) {
        m_dialogs.notice(this, u"您的输入有误！"_s);
        return;
    }
    const NameResult row = ScoreFullName(chars, m_ctx->names.scores(), surname + given, surname.size() == 1,
                                         given.size() == 1, SexFromCode(m_scoreSexCode->text()));
    BuildNameReport(*m_ctx, row);
}

void TForm1::explainGivenName()
{
    const NameMeaningChars c = NameMeaningCharacters(m_ctx->names.chars(), m_scoreGiven->text());
    findChild<QLineEdit *>(u"Edit2"_s)->setText(c.first);
    findChild<QLineEdit *>(u"Edit27"_s)->setText(c.second);
    if (auto *form15 = m_ctx->windows.get<TForm15>())
        form15->explain(c.first, c.second);
}

void TForm1::openWindow(const QString &objectName)
{
    if (QDialog *w = m_ctx->windows.window(objectName))
        m_dialogs.execModal(w);
}

QWidget *TForm1::page(const QString &objectName)
{
    const qsizetype at = pageIndex(objectName);
    return at < 0 ? nullptr : makePage(at);
}

QWidget *TForm1::activePage() const
{
    return m_pages->currentWidget();
}

void TForm1::showPage(const QString &objectName)
{
    showPage(page(objectName));
}

void TForm1::showPage(QWidget *target)
{
    // A tab's stand-in stands for its page.
    if (const int at = target ? m_pages->indexOf(target) : -1; at >= 0)
        target = makePage(at);
    if (!target || target == m_pages->currentWidget())
        return;
    m_pages->setCurrentWidget(target);
    runPageAction(target);
    emit pageActivated(target);
}

void TForm1::runPageAction(QWidget *target)
{
    // The Bazi page works from the stored birth moment: unsaved edits of the
    // settings window give way to the stored record.
    const QString name = target->objectName();
    if (name == u"TabSheet13") {
        Guarded(*m_ctx, this, [this] {
            if (auto *form7 = m_ctx->windows.get<TForm7>())
                form7->reloadRecord();
            m_baziPage->activate();
        });
    } else if (name == u"TabSheet1")
        SetResultGridHeader(m_highScorePage->resultGrid()->grid());
    else if (name == u"TabSheet3")
        SetResultGridHeader(m_customPage->resultGrid()->grid());
    else if (name == u"TabSheet4")
        m_poemChoicePage->activate();
    else if (name == u"TabSheet5")
        SetResultGridHeader(m_poemCharsPage->resultGrid()->grid());
    else if (name == u"TabSheet10")
        m_nicknamePage->activate();
}

void TForm1::showEvent(QShowEvent *event)
{
    // The first showing opens the window in the middle of the screen; later
    // ones keep where the user put it.
    if (!event->spontaneous() && !m_placed) {
        CentreOnScreen(this);
        m_placed = true;
        // The keyboard starts on the first control of the page, so that Tab
        // and Enter work before any click.
        if (!focusWidget()) {
            QWidget *page = m_pages->currentWidget();
            for (QWidget *w = page->nextInFocusChain(); w && w != page && page->isAncestorOf(w);
                 w = w->nextInFocusChain()) {
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
        }
    }
    QMainWindow::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    m_timer1->stop();
    m_timer2->stop();
    m_store->CloseDataStore();
    event->accept();
}

} // namespace qelvora
