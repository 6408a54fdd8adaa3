#pragma once

#include "core/numerology/nameresult.h"

#include <QDialog>

class QPrinter;
class QPushButton;
class QWidget;

namespace qelvora {

struct Context;
class HtmlView;

// The name analysis window "名字解析": the report page of one name, and its
// printing.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(Context &ctx, QWidget *parent = nullptr);
    ~TForm2() override;

    // Builds the page of a result row, shows it in a fresh view and shows the
    // window modally. Throws DataError when a grid number or the score is not
    // a number; nothing is shown then.
    void BuildNameReport(const NameResult &row);

    // The page as it was given to the view.
    QString pageHtml() const { return m_page; }
    HtmlView *view() const { return m_view; }
    // Prints the page shown on an already set up printer.
    void printTo(QPrinter &printer) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Button3Click();
    void replaceView();

    Context &m_ctx;
    QWidget *m_panel2 = nullptr;
    HtmlView *m_view = nullptr;
    QString m_page;
};

// The report of a result row, in the report window of the context.
void BuildNameReport(Context &ctx, const NameResult &row);

} // namespace qelvora
