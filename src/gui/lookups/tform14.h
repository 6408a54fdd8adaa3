#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace qelvora {

struct Context;
class HtmlView;

// The display window of the reference look-ups: an HTML page, or the plain
// text of a birthday analysis in a memo laid over the page. Each look-up sets
// the caption; one that finds nothing shows nothing, though it may already
// have set the caption.
class TForm14 : public QDialog {
    Q_OBJECT
public:
    // Fills in the context's look-ups of the zodiac, star sign, birthday and
    // history of the day.
    TForm14(Context &ctx, QWidget *parent = nullptr);
    ~TForm14() override;

    void zodiacAnalysis(const QString &animal);
    void starSignAnalysis(const QString &starSign);
    void birthdayAnalysis(const QString &month, const QString &day);
    void historyOfTheDay(const QString &month, const QString &day);
    // Surname origin of the 名字评分 page: the surname must be known
    // characters and have a row in 百家姓, else a message says why.
    void surnameOrigin(const QString &surname);

    HtmlView *view() const { return m_view; }
    QPlainTextEdit *memo() const { return m_memo; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormHide();
    void showPage(const QString &caption, const QString &html);

    Context &m_ctx;
    HtmlView *m_view = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};

} // namespace qelvora
