// The save dialog of the exports: Qt's own dialog, in Chinese even under a C
// locale, and wide enough to show its four columns whole.
#include "gui/app/startup.h"
#include "gui/kit/dialogs.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

// A folder to look at: a subfolder and two exports, one of them tiny and with
// a long name.
struct Folder {
    Folder()
    {
        QDir(dir.path()).mkdir(u"以前的导出"_s);
        write(u"高分名字.txt"_s, QByteArray(20, 'x'), QDateTime(QDate(2024, 2, 9), QTime(20, 15)));
        write(u"二〇二四年春节前后用高分模式生成的宝宝名字.txt"_s, QByteArray(1536, 'x'),
              QDateTime(QDate(2023, 12, 31), QTime(9, 5)));
    }
    void write(const QString &name, const QByteArray &bytes, const QDateTime &modified)
    {
        QFile f(dir.filePath(name));
        // Written out first, or the close would set the time anew.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush() ||
            !f.setFileTime(modified, QFileDevice::FileModificationTime))
            qFatal("cannot write %s", qPrintable(name));
    }
    QTemporaryDir dir;
};

QTreeView *detailList(QFileDialog &dialog)
{
    return dialog.findChild<QTreeView *>(u"treeView"_s);
}

// The rows of the dialog's list by name: the texts of the four columns.
QMap<QString, QStringList> listedRows(QFileDialog &dialog)
{
    QMap<QString, QStringList> rows;
    QTreeView *list = detailList(dialog);
    const QAbstractItemModel *model = list->model();
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        QStringList texts;
        for (int c = 0; c < 4; ++c)
            texts << model->index(r, c, list->rootIndex()).data().toString();
        rows.insert(texts[0], texts);
    }
    return rows;
}

} // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void isQtsOwnSaveDialog();
    void columnsSpeakChinese_data();
    void columnsSpeakChinese();
    void columnsShowWhole();
};

void TestSaveDialog::initTestCase()
{
    // The program's start-up: Qt's Chinese translation and the program's face.
    QVERIFY(InstallQtTranslations(qApp, QLocale::system()));
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(12);
    QApplication::setFont(font);
    QCOMPARE(QLocale::system().name(), u"C"_s);
}

void TestSaveDialog::isQtsOwnSaveDialog()
{
    QFileDialog dialog(nullptr, u"导出名字"_s, QString(), u"文本文件 (*.txt)"_s);
    SetUpSaveDialog(dialog);
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog.viewMode(), QFileDialog::Detail);
    QCOMPARE(dialog.nameFilters(), QStringList{u"文本文件 (*.txt)"_s});
    // No extension is added to the typed name.
    QCOMPARE(dialog.defaultSuffix(), QString());
    QVERIFY(detailList(dialog));
    // Larger than the 600 × 418 the dialog chooses for itself.
    QVERIFY2(dialog.width() >= 800 && dialog.height() >= 500,
             qPrintable(u"%1 × %2"_s.arg(dialog.width()).arg(dialog.height())));
}

void TestSaveDialog::columnsSpeakChinese_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts"); // 名称, 体积, 类型, 修改日期
    QTest::addRow("a folder") << u"以前的导出"_s << QStringList{u"以前的导出"_s, QString(), u"文件夹"_s, QString()};
    QTest::addRow("a file of a few bytes")
        << u"高分名字.txt"_s << QStringList{u"高分名字.txt"_s, u"20 字节"_s, u"TXT 文件"_s, u"2024/2/9 20:15"_s};
    QTest::addRow("a file of kilobytes") << u"二〇二四年春节前后用高分模式生成的宝宝名字.txt"_s
                                         << QStringList{u"二〇二四年春节前后用高分模式生成的宝宝名字.txt"_s,
                                                        u"1.50 kB"_s, u"TXT 文件"_s, u"2023/12/31 09:05"_s};
}

void TestSaveDialog::columnsSpeakChinese()
{
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    const Folder folder;
    QFileDialog dialog(nullptr, u"导出名字"_s, folder.dir.path(), u"文本文件 (*.txt)"_s);
    SetUpSaveDialog(dialog);
    dialog.show();
    QTRY_COMPARE(listedRows(dialog).size(), 3);
    QStringList got = listedRows(dialog).value(name);
    if (texts[3].isEmpty())
        got[3].clear(); // a folder's time is whenever the test made it
    QCOMPARE(got, texts);
    QTreeView *list = detailList(dialog);
    QStringList headers;
    for (int c = 0; c < 4; ++c)
        headers << list->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{u"名称"_s, u"体积"_s, u"类型"_s, u"修改日期"_s}));
}

void TestSaveDialog::columnsShowWhole()
{
    const Folder folder;
    QFileDialog dialog(nullptr, u"导出名字"_s, folder.dir.path(), u"文本文件 (*.txt)"_s);
    SetUpSaveDialog(dialog);
    dialog.show();
    QTRY_COMPARE(listedRows(dialog).size(), 3);
    QTreeView *list = detailList(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Every cell's text fits its column, and the columns fit the list.
    const QFontMetrics metrics(list->font());
    const QAbstractItemModel *model = list->model();
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r)
        for (int c = 0; c < 4; ++c) {
            const QModelIndex index = model->index(r, c, list->rootIndex());
            const QString text = index.data().toString();
            const int icon = c == 0 ? list->iconSize().width() + 8 : 0;
            QVERIFY2(
                metrics.horizontalAdvance(text) + icon + 8 <= list->columnWidth(c),
                qPrintable(
                    u"%1: %2 px in %3"_s.arg(text).arg(metrics.horizontalAdvance(text)).arg(list->columnWidth(c))));
        }
    QVERIFY(list->header()->length() <= list->viewport()->width());
    QVERIFY(!list->horizontalScrollBar()->isVisible());

    const QString shot = qEnvironmentVariable("QELVORA_SAVE_DIALOG_SHOT");
    if (!shot.isEmpty())
        QVERIFY(dialog.grab().save(shot));
}

int main(int argc, char *argv[])
{
    // Under a C locale Qt's file model writes English sizes and dates of its own.
    qputenv("LC_ALL", "C");
    qunsetenv("LANGUAGE");
    QApplication app(argc, argv);
    TestSaveDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savedialog.moc"
