#pragma once

#include "core/store/datastore.h"
#include "gui/kit/context.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QComboBox;
class QTabWidget;
class QTimer;
class QToolBar;

namespace qelvora {

class BaziPage;
class ClassicPage;
class CustomPage;
class Dialogs;
class GenerationRun;
class HighScorePage;
class NicknamePage;
class PoemCharsPage;
class PoemChoicePage;
class PoolController;
class PoolRun;
class StartupTrace;
class TextGridModel;
class TForm6;

// The main window. Creating it opens the data store (a failure is reported
// once and the program goes on) and tells the context how to make the other
// windows, which are made when first asked for; closing it closes the store
// and disguises the data file again. Of its pages only the home page is built
// with it: every other page is built the first time it is asked for, so that
// the window shows without waiting for pages the user may never open.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // A trace, when given, times the phases of the window's creation.
    TForm1(StoreConfig config, Dialogs &dialogs, StartupTrace *trace = nullptr, QWidget *parent = nullptr);
    ~TForm1() override;

    DataStore &store() { return *m_store; }
    Dialogs &dialogs() { return m_dialogs; }
    Context &context() { return *m_ctx; }

    // Makes a page the active one and runs its action; showing the page that
    // is already active does nothing.
    void showPage(QWidget *page);
    void showPage(const QString &objectName);
    // The page, built now if it is not built yet; nullptr for no such page.
    QWidget *page(const QString &objectName);
    QWidget *activePage() const;
    // Builds every page not built yet, so that all their controls exist.
    void makeAllPages();

    QTimer *timer1() const { return m_timer1; }                  // custom and poetry runs
    QTimer *timer2() const { return m_timer2; }                  // high-score runs
    TextGridModel *sortScratch() const { return m_sortScratch; } // SGrid_sort
    PoolController *poolController() const { return m_pool; }    // drives Timer1

signals:
    // A page became active (after its own action ran).
    void pageActivated(QWidget *page);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void addWindows();
    void openWindow(const QString &objectName);
    void buildToolBar();
    void buildPages();
    QWidget *makePage(qsizetype index);
    void buildHomePage(QWidget *page);
    void buildScorePage(QWidget *page);
    void runPageAction(QWidget *page);
    void scoreTypedName();
    void explainGivenName();

    Dialogs &m_dialogs;
    std::unique_ptr<DataStore> m_store;
    bool m_placed = false;
    std::unique_ptr<Context> m_ctx;
    QToolBar *m_toolBar = nullptr;
    QTabWidget *m_pages = nullptr;
    // By tab: whether the page is built or its tab still holds a stand-in.
    std::vector<bool> m_pageBuilt;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    TextGridModel *m_sortScratch = nullptr;
    // The two run states and the generation pages.
    std::unique_ptr<GenerationRun> m_generationRun;
    std::unique_ptr<PoolRun> m_poolRun;
    PoolController *m_pool = nullptr;
    HighScorePage *m_highScorePage = nullptr;
    ClassicPage *m_classicPage = nullptr;
    CustomPage *m_customPage = nullptr;
    PoemChoicePage *m_poemChoicePage = nullptr;
    PoemCharsPage *m_poemCharsPage = nullptr;
    BaziPage *m_baziPage = nullptr;
    NicknamePage *m_nicknamePage = nullptr;
    QComboBox *m_scoreSex = nullptr;
    QLineEdit *m_scoreSexCode = nullptr;
    QLineEdit *m_scoreSurname = nullptr;
    QLineEdit *m_scoreGiven = nullptr;
    // Made with TForm4, whose second step it is.
    QPointer<TForm6> m_form6;
};

} // namespace qelvora
