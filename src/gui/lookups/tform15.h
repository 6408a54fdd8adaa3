#pragma once

#include <QDialog>

class QTabWidget;

namespace qelvora {

struct Context;
class HtmlView;

// The name-meaning window "查查新华字典里，名字的含义": one page for each
// character of a given name, with the character's dictionary entry.
class TForm15 : public QDialog {
    Q_OBJECT
public:
    TForm15(Context &ctx, QWidget *parent = nullptr);
    ~TForm15() override;

    // Shows the entries of c1 and c2 (each may be empty: its page's tab is
    // hidden) and opens the window modally; with both empty nothing happens.
    // The page of the last character given is the active one.
    void explain(const QString &c1, const QString &c2);

    QTabWidget *pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillPage(int index, const QString &character);

    Context &m_ctx;
    QTabWidget *m_pages = nullptr;
    HtmlView *m_views[2] = {};
};

} // namespace qelvora
