/*
 * Checks the name report from a result row to the page on screen and on paper. BuildNameReport()
 * fills a page and opens the report window; a handler queued beforehand picks up the text while
 * the window is open, and Lines() and LineAfter() cut it into pieces that can be compared with
 * their headings. Further tests cover the verdict limits, numbers beyond the table, rows that
 * cannot be read, links and files named by a page, and printing to a PDF. Handlers have to be
 * queued before the call or click that opens their dialog.
 */
#include "fixture.h"
#include "recordingdialogs.h"

#include "gui/app/tform1.h"
#include "gui/kit/htmlview.h"
#include "gui/numerology/tform2.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

namespace {

// 李思博 as a result row; the texts need not agree with the characters, the
// page shows what the row holds.
NameResult SampleRow(const QString &grids = u"8-16-21-13-28"_s, const QString &score = u"85"_s)
{
    // The grids stand in the order 天 人 地 外 总, so here 外格 is 13 and 总格 is 28. The page prints its
    // sections with 总 before 外, which is why mixing up the last two would show in the tests.
    return {u"李思博"_s, u"lǐ-sī-bó"_s, u"木-火-土"_s, u"7-9-12"_s, u"7-9-12"_s, grids, score};
}

// The page's visible lines without the layout's ASCII blanks around them;
// the page's own non-breaking and ideographic spaces stay.
QStringList Lines(const QString &text)
{
    // Just ASCII blanks at either end are matched. \s would also take the non-breaking spaces that
    // belong to the page, such as the two in front of the verdict.
    static const QRegularExpression blanks(u"^ +| +$"_s);
    QStringList lines;
    static const QRegularExpression breaks(u"[\n\u2028\u2029\ufdd0\ufdd1]"_s);
    // Empty pieces are kept, so an empty table cell still counts as a line. The check for the
    // empty hint of 83 depends on it.
    for (QString l : text.split(breaks))
        lines << l.remove(blanks);
    return lines;
}

// Takes the first line equal to the heading and returns the one below it. A heading that is not
// there gives a text naming it, so the failed comparison says what was looked for; a heading on
// the last line gives an empty string.
QString LineAfter(const QStringList &lines, const QString &line)
{
    const qsizetype i = lines.indexOf(line);
    return i < 0 ? u"<missing "_s + line + u'>' : lines.value(i + 1);
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowFrame();
    void pageShowsEveryValue();
    void verdictByScore_data();
    void verdictByScore();
    void totalAboveTheTableHasEmptyTexts();
    void unreadableRowShowsNoReport_data();
    void unreadableRowShowsNoReport();
    void viewLoadsNothingFromOutside();
    void printsThePage();

private:
    // Shows the report of a row and returns the page's text as the view shows it.
    QString reportText(const NameResult &row);
    // The same window that BuildNameReport() shows, so a test can look at the page after the
    // report was closed.
    TForm2 *form() { return m_w->context().windows.get<TForm2>(); }

    // Destroyed from the last to the first: the window goes before the dialogs and the store file
    // it was built on.
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

void TestReport::init()
{
    m_fx = std::make_unique<FixtureFile>(BasicTables());
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
}

void TestReport::cleanup()
{
    m_w.reset();
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

// BuildNameReport() comes back after the handler has run, so text is filled by then. If no window
// opens, it stays empty.
QString TestReport::reportText(const NameResult &row)
{
    QString text;
    m_dialogs->modalHandlers.enqueue([&text](QDialog *d) {
        // Raw: plain text would turn the page's non-breaking spaces into
        // blanks. Table cells are marked by U+FDD0 and U+FDD1 there.
        text = static_cast<TForm2 *>(d)->view()->document()->toRawText();
        return int(QDialog::Rejected);
    });
    BuildNameReport(m_w->context(), row);
    return text;
}

void TestReport::windowFrame()
{
    // Two reports are made so that a view left over from the first would show up in the count of
    // views below.
    reportText(SampleRow());
    reportText(SampleRow());
    TForm2 *f = form();
    QCOMPARE(f->windowTitle(), u"名字解析"_s);
    QCOMPARE(f->size(), QSize(852, 714));
    QCOMPARE(f->minimumSize(), f->maximumSize());
    auto *print = f->findChild<QPushButton *>(u"Button3"_s);
    QCOMPARE(print->text(), u"打印"_s);
    QCOMPARE(print->geometry(), QRect(294, 9, 75, 25));
    QCOMPARE(print->parentWidget()->objectName(), u"Panel1"_s);
    QCOMPARE(print->parentWidget()->height(), 41);
    // Each report has a fresh view, and only that one fills the lower panel.
    const auto views = f->findChildren<HtmlView *>();
    QCOMPARE(views.size(), 1);
    QCOMPARE(views[0]->objectName(), u"WebBrowser1"_s);
    QCOMPARE(views[0]->parentWidget()->objectName(), u"Panel2"_s);
    // The lower panel takes the window's height less the 41 pixels of Panel1: 714 - 41 = 673.
    QCOMPARE(views[0]->geometry(), QRect(0, 0, 852, 714 - 41));
}

void TestReport::pageShowsEveryValue()
{
    const QString text = reportText(SampleRow());
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].text, u"TForm2"_s);
    // Every placeholder is a Latin word; with these data nothing else on the
    // page is, but for the name's pinyin.
    QString withoutPinyin = text;
    // The pinyin lǐ-sī-bó holds the plain letters l, s and b, which the search for placeholders
    // would otherwise report.
    withoutPinyin.remove(SampleRow().pinyin);
    QVERIFY2(!withoutPinyin.contains(QRegularExpression(u"[A-Za-z]"_s)), qPrintable(text));
    QVERIFY(form()->pageHtml().contains(u"charset=gb2312"_s));

    const QStringList lines = Lines(text);
    QCOMPARE(LineAfter(lines, u"姓\u00a0\u00a0\u00a0 名"_s), u"李思博"_s);
    QCOMPARE(LineAfter(lines, u"拼\u00a0\u00a0\u00a0 音"_s), SampleRow().pinyin);
    QCOMPARE(LineAfter(lines, u"汉字五行"_s), u"木-火-土"_s);
    QCOMPARE(LineAfter(lines, u"康熙笔画"_s), u"7-9-12"_s);
    for (const QString &grid :
         {u"天格 -> 8 (金)"_s, u"人格 -> 16 (土)"_s, u"地格 -> 21 (木)"_s, u"外格 -> 13 (火)"_s, u"总格 -> 28 (金)"_s})
        QVERIFY2(lines.contains(grid), qPrintable(grid));

    // The grid sections in the order 天 人 地 总 外, each with its own texts.
    const struct {
        QString heading, number, level;
    } sections[] = {
        {u"天格8的解析：天格数是先祖留传下来的，其数理对人影响不大。（由于姓是固定的，所以天格也是固定的，不论凶吉都无法改)"_s,
         u"8"_s, u"吉"_s},
        {u"人格16的解析：人格数又称主运，是整个姓名的中心点，影响人的一生命运。"_s, u"16"_s, u"大吉"_s},
        {u"地格21的解析：地格数又称前运，影响人中年（36岁）以前的活动力。"_s, u"21"_s, u"大吉"_s},
        {u"总格28的解析：总格又称后运，影响人中年（36岁）以后的命运。"_s, u"28"_s, u"大凶"_s},
        {u"外格13的解析：外格又称变格，影响人的社交能力、智慧等，其数理不用重点去看。"_s, u"13"_s, u"大吉"_s},
    };
    // Starting at -1 lets one test cover presence and order: a heading that is not found has index
    // -1, which is not greater than -1 or any later position.
    qsizetype previous = -1;
    for (const auto &s : sections) {
        const qsizetype at = lines.indexOf(s.heading);
        QVERIFY2(at > previous, qPrintable(s.heading));
        QCOMPARE(lines.mid(at + 1, 3), QStringList({u"数"_s + s.number + u" （"_s + s.level + u"）"_s,
                                                    u"暗示"_s + s.number, u"解说"_s + s.number}));
        previous = at;
    }

    // The three elements are those of 天格 8 (金), 人格 16 (土) and 地格 21 (木), in that order.
    QVERIFY(lines.contains(
        u"对三才数理的影响：您的姓名三才配置为：金土木。它具有如下数理诱导力，据此会对人生产生一定的影响。"_s));
    QCOMPARE(LineAfter(
                 lines,
                 u"对三才数理的影响：您的姓名三才配置为：金土木。它具有如下数理诱导力，据此会对人生产生一定的影响。"_s),
             u"配置金土木\u3000\u3000吉"_s);
    QCOMPARE(LineAfter(lines, u"对基础运的影响"_s), u"基础\u3000\u3000吉"_s);
    QCOMPARE(LineAfter(lines, u"对成功运的影响"_s), u"成功\u00a0\u00a0\u00a0吉"_s);
    QCOMPARE(LineAfter(lines, u"对人际关系的影响"_s), u"人际\u00a0\u00a0\u00a0吉"_s);
    QCOMPARE(LineAfter(lines, u"对性格的影响"_s), u"性格"_s);

    // Hints: 人 地 总 外, each row with its own grid's text.
    const qsizetype hints = lines.indexOf(u"人格16有以下数理暗示"_s);
    // Eight lines are four pairs of heading and text. 天格 has no hint here, so the list begins with
    // 人格.
    QCOMPARE(lines.mid(hints, 8),
             QStringList({u"人格16有以下数理暗示"_s, u"暗示16"_s, u"地格21有以下数理暗示"_s, u"暗示21"_s,
                          u"总格28有以下数理暗示"_s, u"暗示28"_s, u"外格13有以下数理暗示"_s, u"暗示13"_s}));
    QVERIFY(text.contains(u"姓名五格评分：85分"_s));
}

// The scores sit on both sides of the limits 90, 80 and 70, where the higher verdict includes the
// limit itself: 80 is still good, 79 is fair. 100 and 0 cover the two ends.
void TestReport::verdictByScore_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("verdict");
    const QString best = u"你的名字取得非常棒，成功与惊喜将会伴随你的一生。但千万注意不要失去上进心。"_s;
    const QString good = u"你的名字取得不错，如果与命理搭配得当，相信它会助你一生顺利的，祝你好运！"_s;
    const QString fair =
        u"你的名字可能不太理想，要想赢得成功，必须比别人付出更多的艰辛和汗水。如果有条件，改个名字也未尝不可。"_s;
    const QString poor = u"你的名字可能不太好，如果可能的话，不妨尝试改变一下，也许会有事半功倍之效。"_s;
    QTest::addRow("100 is the best verdict") << u"100"_s << best;
    QTest::addRow("90 is the best verdict") << u"90"_s << best;
    QTest::addRow("89 is a good name") << u"89"_s << good;
    QTest::addRow("80 is a good name") << u"80"_s << good;
    QTest::addRow("79 is a fair name") << u"79"_s << fair;
    QTest::addRow("70 is a fair name") << u"70"_s << fair;
    QTest::addRow("69 is a poor name") << u"69"_s << poor;
    QTest::addRow("0 is a poor name") << u"0"_s << poor;
}

void TestReport::verdictByScore()
{
    QFETCH(QString, score);
    QFETCH(QString, verdict);
    const QStringList lines = Lines(reportText(SampleRow(u"8-16-21-13-28"_s, score)));
    QCOMPARE(LineAfter(lines, u"总评及建议："_s), u"\u00a0\u00a0"_s + verdict);
    QVERIFY(lines.contains(u"姓名五格评分："_s + score + u"分"_s));
}

void TestReport::totalAboveTheTableHasEmptyTexts()
{
    // 83 is not held by N81; it must not borrow the texts of 3 either.
    const QStringList lines = Lines(reportText(SampleRow(u"8-16-21-13-83"_s)));
    QVERIFY(lines.contains(u"总格 -> 83 (火)"_s));
    const qsizetype at = lines.indexOf(u"总格83的解析：总格又称后运，影响人中年（36岁）以后的命运。"_s);
    QVERIFY(at >= 0);
    const qsizetype next =
        lines.indexOf(u"外格13的解析：外格又称变格，影响人的社交能力、智慧等，其数理不用重点去看。"_s);
    // Everything between the two headings is joined, blank lines included. What remains is the
    // pair of brackets around the level, so even the words before the number must be gone.
    QCOMPARE(lines.mid(at + 1, next - at - 1).join(QString()), u"（）"_s);
    QCOMPARE(LineAfter(lines, u"总格83有以下数理暗示"_s), u""_s);
    QCOMPARE(LineAfter(lines, u"外格13有以下数理暗示"_s), u"暗示13"_s);
    // The line break after the 3 ties the match to the end of a line, so a hint for a number that
    // merely begins with 3 would not count.
    QVERIFY(!lines.join(u'\n').contains(u"暗示3\n"_s));
}

void TestReport::unreadableRowShowsNoReport_data()
{
    QTest::addColumn<QString>("grids");
    QTest::addColumn<QString>("score");
    QTest::addRow("score not a number") << u"8-16-21-13-28"_s << u"八十五"_s;
    QTest::addRow("grid not a number") << u"8-x-21-13-28"_s << u"85"_s;
}

void TestReport::unreadableRowShowsNoReport()
{
    QFETCH(QString, grids);
    QFETCH(QString, score);
    Context &ctx = m_w->context();
    // Guarded() stands around the call as the place where the failure ends up. The one record is a
    // message and not a modal window, and the form holds no page, so a half-filled report was not
    // shown.
    Guarded(ctx, nullptr, [&] { BuildNameReport(ctx, SampleRow(grids, score)); });
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].kind, u"message"_s);
    QVERIFY(form()->pageHtml().isEmpty());
}

void TestReport::viewLoadsNothingFromOutside()
{
    QTemporaryDir dir;
    // The file really exists and can be read, so any attempt to load it would succeed and be seen
    // in the checks below.
    const QString file = dir.filePath(u"outside.html"_s);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>outside</p></body></html>");
    }
    const QUrl url = QUrl::fromLocalFile(file);
    HtmlView view;
    // One arg() call replaces every %1, so the style sheet, the link and the image all name the
    // same file.
    view.setPage(u"<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><a href=\"%1\">inside</a>"
                 "<img src=\"%1\"></body></html>"_s.arg(url.toString()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Neither the view, nor the copy of its document that printing lays out,
    // reads the file the page names.
    QVERIFY(view.document()->resource(QTextDocument::StyleSheetResource, url).isNull());
    // The clone is a child of the document and is also owned by the pointer. Being declared after
    // the view, it is deleted first and takes itself off its parent's list, so it is not deleted
    // twice.
    std::unique_ptr<QTextDocument> copy(view.document()->clone(view.document()));
    QVERIFY(copy->resource(QTextDocument::ImageResource, url).isNull());
    QVERIFY(copy->resource(QTextDocument::HtmlResource, url).isNull());

    // Navigation of every kind stays on the page.
    view.setSource(url);
    // The link is found through its text, and its place is known because the window has been shown
    // and laid out. Had setSource() or this click worked, the text would begin with "outside".
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.cursorRect(view.document()->find(u"inside"_s)).center());
    QCOMPARE(view.toPlainText().left(6), u"inside"_s);
    QVERIFY(view.source().isEmpty());

    view.clear();
    QVERIFY(view.toPlainText().isEmpty());
}

void TestReport::printsThePage()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"report.pdf"_s);
    // Makes the handler for one print dialog. The PDF target is set even when the answer is to
    // cancel, so printing in spite of the cancel would leave a file to be found. The path is
    // captured by value because the handler outlives this call.
    const auto printToPdf = [pdf](bool accept) {
        return [pdf, accept](QDialog *d) {
            auto *dialog = qobject_cast<QPrintDialog *>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        };
    };
    // Inside the report window: once cancelled, once printed.
    bool printedOnCancel = true;
    m_dialogs->modalHandlers.enqueue([&](QDialog *report) {
        auto *print = report->findChild<QPushButton *>(u"Button3"_s);
        // Queued while the report's own handler is running, and before the click, because the
        // click opens the print dialog at once.
        m_dialogs->modalHandlers.enqueue(printToPdf(false));
        QTest::mouseClick(print, Qt::LeftButton);
        printedOnCancel = QFile::exists(pdf);
        m_dialogs->modalHandlers.enqueue(printToPdf(true));
        QTest::mouseClick(print, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    BuildNameReport(m_w->context(), SampleRow());
    QVERIFY(!printedOnCancel);
    QCOMPARE(m_dialogs->messages.size(), 3); // the report, the print dialog twice, no error

    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // A page with Chinese text on it: a CJK font went into the file.
    QVERIFY(bytes.contains("/Type /Page"));
    QVERIFY(bytes.contains("CJK"));
    QVERIFY(form()->view()->toPlainText().contains(u"李思博"_s));
    // Paper gets its own copy: the page on screen keeps its table colours.
    const auto *table = qobject_cast<QTextTable *>(form()->view()->document()->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    QCOMPARE(table->format().background().color(), QColor(0xBB, 0xAC, 0x85));
}

// QTEST_MAIN supplies main() with the QApplication that widgets and printing need.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
