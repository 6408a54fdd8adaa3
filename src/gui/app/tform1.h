#pragma once

#include "core/store/datastore.h"
#include "gui/kit/context.h"

#include <QMainWindow>

#include <memory>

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
class TForm2;
class TForm7;
class TForm8;
class TForm9;
class TForm14;
class TForm15;
class TForm13;
class TForm16;

// The main window. Creating it opens the data store (a failure is reported
// once and the program goes on) and creates the other windows hidden; closing
// it closes the store and disguises the data file again.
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
    QWidget *page(const QString &objectName) const;
    QWidget *activePage() const;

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
    void buildToolBar();
    void buildPages();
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
    // The secondary windows, created hidden after the store is open.
    TForm7 *m_form7 = nullptr;
    TForm8 *m_form8 = nullptr;
    TForm9 *m_form9 = nullptr;
    TForm15 *m_form15 = nullptr;
    TForm14 *m_form14 = nullptr;
    TForm13 *m_form13 = nullptr;
    TForm2 *m_form2 = nullptr;
    TForm16 *m_form16 = nullptr;
};

} // namespace qelvora
