// The name cell of each result grid tells, as its tooltip, the reasons
// against the name that the report's 提示 line gives; other cells, and names
// without a reason, show their own text.
#include "fixture.h"
#include "recordingdialogs.h"

#include "core/generation/textgrid.h"
#include "gui/app/tform1.h"
#include "gui/generation/resultgrid.h"
#include "gui/settings/tform7.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::test;

class TestNameToolTip : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nameCellTellsTheReasons_data();
    void nameCellTellsTheReasons();

private:
    std::unique_ptr<FixtureFile> m_fx;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_w;
};

void TestNameToolTip::init()
{
    TableRows t = BasicTables();
    // 李华 lǐ huá sounds like the word; 李明 does not.
    t[u"谐音词语"_s].append({u"鲤华"_s, u"li3 hua2"_s, u"测试用"_s, QString()});
    m_fx = std::make_unique<FixtureFile>(t);
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_w = std::make_unique<TForm1>(StoreConfig{m_fx->path(), u"vafrel"_s}, *m_dialogs);
    m_w->makeAllPages();
    m_w->show();
    // The settings' record: surname 李, a boy.
    m_w->context().windows.get<TForm7>()->openRecord();
}

void TestNameToolTip::cleanup()
{
    m_w.reset();
    QVERIFY(m_dialogs->idle());
    m_dialogs.reset();
    m_fx.reset();
}

void TestNameToolTip::nameCellTellsTheReasons_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addRow("high-score grid") << u"StringGrid1"_s;
    QTest::addRow("custom grid") << u"StringGrid2"_s;
    QTest::addRow("poetry grid") << u"StringGrid3"_s;
    QTest::addRow("classic grid") << u"StringGrid4"_s;
}

void TestNameToolTip::nameCellTellsTheReasons()
{
    QFETCH(QString, grid);
    auto *view = m_w->findChild<ResultGrid *>(grid);
    QVERIFY(view);
    TextGridModel &g = view->grid();
    const bool classic = grid == u"StringGrid4"_s;
    const int nameColumn = classic ? 0 : 1;
    const auto row = [&](const QString &name) {
        QStringList cells(g.gridColumnCount());
        cells[0] = u"1"_s;
        cells[nameColumn] = name;
        return cells;
    };
    g.setGridRowCount(g.fixedRows() + 2);
    g.setGridRow(g.fixedRows(), row(u"李华"_s));
    g.setGridRow(g.fixedRows() + 1, row(u"李明"_s));
    const auto tip = [&](int viewRow, int column) {
        return view->model()->data(view->model()->index(viewRow, column), Qt::ToolTipRole).toString();
    };
    QCOMPARE(tip(0, nameColumn), u"“李华”与“鲤华”谐音（测试用）。"_s);
    QCOMPARE(tip(1, nameColumn), u"李明"_s);
    if (!classic) // another cell keeps its own text
        QCOMPARE(tip(0, 0), u"1"_s);
}

QTEST_MAIN(TestNameToolTip)
#include "tst_nametooltip.moc"
