/*
 * Declares a tabbed window together with the widgets and cached data its methods share. The build
 * functions run once, from the constructor, and fill the widget pointers; the slots then read and
 * write through them. Qt's parent tree owns the widgets, so the pointers are never deleted here.
 * Two flags keep the later loads apart: one for the fixed texts, one for the fortunes.
 */
#pragma once

#include "core/funtools/weddingdays.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QRect;
class QTabWidget;

namespace qelvora {

struct Context;

// The fun-tools window "趣味工具": wedding days, festivals, zodiac fortunes,
// the zodiac-year table and four little look-ups (fingerprint, star-sign
// pairing, boy or girl, blood-type pairing). Created once at start, it keeps
// its page and its results between openings.
class TForm13 : public QDialog {
    Q_OBJECT
public:
    TForm13(Context &ctx, QWidget *parent = nullptr);
    ~TForm13() override;

    // The window keeps ownership; callers may switch pages but must not delete the widget.
    QTabWidget *pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildToolBar();
    void buildWeddingPage(QWidget *page);
    void buildFestivalPage(QWidget *page);
    void buildFortunePage(QWidget *page);
    void buildZodiacYearPage(QWidget *page);
    void buildFingerprintPage(QWidget *page);
    void buildStarSignPage(QWidget *page);
    void buildBoyGirlPage(QWidget *page);
    void buildBloodPage(QWidget *page);
    void loadFixedTexts();

    void SpinEdit1Change();
    void notice(const QString &name, QWidget *page, const QRect &geometry);
    void TabSheet13Show();
    void fortuneChosen();
    void Button21Click();
    void Button23Click();
    void Button2Click();
    void Button1Click();
    // Accepts only methods without parameters or result, so a slot reads its input from the
    // widgets.
    void handle(void (TForm13::*handler)());

    // Held by reference, so the context must outlive the window.
    Context &m_ctx;
    QTabWidget *m_pages = nullptr;
    // True once loadFixedTexts has been started, even if it found no store.
    bool m_textsLoaded = false;
    // True only once m_fortuneTexts has been read; fortuneChosen waits for it.
    bool m_fortunesOpen = false;
    // Default-made until loadFixedTexts reads it; the wedding list depends on it.
    WeddingDays::WeddingRule m_weddingRule;
    QSpinBox *m_year = nullptr;
    QPlainTextEdit *m_weddingMemo = nullptr;
    QPlainTextEdit *m_festivalMemo = nullptr;
    QComboBox *m_fortuneList = nullptr;
    QSpinBox *m_fortuneYear = nullptr;
    QPlainTextEdit *m_fortuneMemo = nullptr;
    // Read from the store once and kept, so changing animal or year needs no new query.
    QHash<QString, QString> m_fortuneTexts;
    QPlainTextEdit *m_fingerprintHelp = nullptr;
    QLineEdit *m_fingerprint = nullptr;
    QLabel *m_fingerprintType = nullptr;
    QLabel *m_fingerprintReading = nullptr;
    QComboBox *m_ownSign = nullptr;
    QComboBox *m_partnerSign = nullptr;
    QLabel *m_starTitle = nullptr;
    QLabel *m_starLine = nullptr;
    QPlainTextEdit *m_starMemo = nullptr;
    QPlainTextEdit *m_boyGirlHelp = nullptr;
    QComboBox *m_age = nullptr;
    QComboBox *m_month = nullptr;
    QLabel *m_boyGirlResult = nullptr;
    QComboBox *m_manBlood = nullptr;
    QComboBox *m_womanBlood = nullptr;
    QLabel *m_bloodTypes = nullptr;
    QLabel *m_bloodVerdict = nullptr;
    QPlainTextEdit *m_bloodMemo = nullptr;
};

} // namespace qelvora
