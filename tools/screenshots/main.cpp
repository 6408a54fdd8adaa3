// screenshots DATA_FILE OUT_DIR [SCALE [NAME]]: renders each window and page of the
// program to OUT_DIR/*.png, answering every message box with OK.
#include "gui/app/tform1.h"
#include "gui/generation/tform8.h"
#include "gui/kit/dialogs.h"
#include "gui/lookups/tform15.h"
#include "gui/numerology/tform2.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

class SilentDialogs final : public Dialogs {
public:
    std::function<void(QDialog *)> onModal;
    void message(QWidget *, const QString &title, const QString &text) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
    }
    bool confirm(QWidget *, const QString &, const QString &) override { return false; }
    QString saveFileName(QWidget *, const QString &, const QString &) override { return {}; }
    int execModal(QDialog *dialog) override
    {
        dialog->show();
        QApplication::processEvents();
        if (onModal)
            onModal(dialog);
        dialog->hide();
        return QDialog::Rejected;
    }
};

void save(QWidget *w, const QString &file)
{
    QApplication::processEvents();
    w->grab().save(file);
    std::fprintf(stderr, "wrote %s\n", qPrintable(file));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3)
        qputenv("QT_SCALE_FACTOR", argv[3]);
    // Pictures need no screen: offscreen unless the caller chose a platform.
    // The offscreen platform's own screen is smaller than some windows, which
    // would then open shrunk with scroll bars; a large one shows them whole.
    QTemporaryDir screenDir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile screen(screenDir.filePath(u"screen.json"_s));
        if (screenDir.isValid() && screen.open(QIODevice::WriteOnly) &&
            screen.write(R"({"screens": [{"name": "Screen1", "x": 0, "y": 0, "width": 3840, "height": 2160}]})") > 0) {
            screen.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshots DATA_FILE OUT_DIR [SCALE]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    SilentDialogs dialogs;
    TForm1 w(StoreConfig{QString::fromLocal8Bit(argv[1]), u"vafrel"_s}, dialogs);
    w.show();
    const QStringList pages{u"TabSheet11"_s, u"TabSheet6"_s, u"TabSheet1"_s,  u"TabSheet3"_s,  u"TabSheet4"_s,
                            u"TabSheet5"_s,  u"TabSheet2"_s, u"TabSheet10"_s, u"TabSheet12"_s, u"TabSheet13"_s};
    for (const QString &p : pages) {
        w.showPage(p);
        save(&w, out + u"/main-"_s + p + u".png"_s);
    }
    // The chart of the stored birthday on the true solar time of a birthplace
    // (Ürümqi); the birthplace is removed again afterwards.
    {
        QWidget *bazi = w.page(u"TabSheet13"_s);
        w.showPage(u"TabSheet13"_s);
        const auto pick = [&](const QString &list, const QString &text) {
            auto *c = bazi->findChild<QComboBox *>(list);
            c->setCurrentIndex(c->findText(text));
            QApplication::processEvents();
        };
        pick(u"birthProvince"_s, u"新疆维吾尔自治区"_s);
        pick(u"birthCity"_s, u"乌鲁木齐市"_s);
        pick(u"birthCounty"_s, u"天山区"_s);
        for (QPushButton *b : bazi->findChildren<QPushButton *>())
            if (b->text() == u"计算八字"_s)
                b->click();
        save(&w, out + u"/main-TabSheet13-birthplace.png"_s);
        pick(u"birthProvince"_s, u"（不选）"_s);
    }
    // The high-score page with the names of a few seconds of generation.
    w.showPage(u"TabSheet1"_s);
    if (auto *generate = w.findChild<QWidget *>(u"TabSheet1"_s)->findChild<QPushButton *>(u"Button5"_s)) {
        generate->click();
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        save(&w, out + u"/main-highscore.png"_s);
    }
    // The nickname and English-name pages with a generation in them.
    w.showPage(u"TabSheet10"_s);
    w.page(u"TabSheet10"_s)->findChild<QPushButton *>(u"Button10"_s)->click();
    save(&w, out + u"/main-TabSheet10-generated.png"_s);
    w.showPage(u"TabSheet2"_s);
    w.page(u"TabSheet2"_s)->findChild<QLineEdit *>(u"Edit9"_s)->setText(u"李"_s);
    w.page(u"TabSheet2"_s)->findChild<QLineEdit *>(u"Edit10"_s)->setText(u"明华"_s);
    w.page(u"TabSheet2"_s)->findChild<QPushButton *>(u"Button28"_s)->click();
    save(&w, out + u"/main-TabSheet2-proposed.png"_s);
    dialogs.onModal = [&](QDialog *d) {
        // The manual naming window with its chart computed and weighed.
        if (d->objectName() == u"TForm16")
            for (const QString &b : {u"Button1"_s, u"Button2"_s})
                if (auto *button = d->findChild<QPushButton *>(b))
                    button->click();
        save(d, out + u'/' + d->objectName() + u".png"_s);
    };
    // Every window that opens modally from the main window's children; the
    // report and the favourites with a sample name in them.
    const QString sample = argc > 4 ? QString::fromLocal8Bit(argv[4]) : u"李思博"_s;
    w.context().windows.makeAll();
    for (QDialog *d : w.findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        if (d->objectName() == u"TForm2") {
            BuildNameReport(w.context(), w.context().scoreName(sample, true, sample.size() == 2, u"nan"_s));
        } else if (d->objectName() == u"TForm14") {
            w.context().lookups.zodiac(u"龙"_s);
        } else if (auto *meaning = qobject_cast<TForm15 *>(d)) {
            meaning->explain(sample.mid(1, 1), sample.mid(2, 1));
        } else if (d->objectName() == u"TForm9") {
            d->findChild<QComboBox *>(u"Edit1"_s)->setEditText(sample.right(1));
            d->findChild<QPushButton *>(u"Button1"_s)->click();
            dialogs.execModal(d);
        } else if (auto *tabs = d->findChild<QTabWidget *>(u"PageControl1"_s)) {
            // A window of pages: one picture per page.
            const auto keep = dialogs.onModal;
            dialogs.onModal = [&](QDialog *dialog) {
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    save(dialog, out + u'/' + dialog->objectName() + u'-' + tabs->widget(i)->objectName() + u".png"_s);
                }
            };
            dialogs.execModal(d);
            dialogs.onModal = keep;
        } else {
            dialogs.execModal(d);
        }
    }
    w.close();
    return 0;
}
