#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace qelvora {

struct Context;
class HtmlView;

// The dictionary window "新华字典": one character typed (or pasted, or picked
// from the characters looked up lately) and its entry. It keeps the character
// and the page between openings.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    // How many characters looked up the drop-down remembers.
    static constexpr int kHistorySize = 20;

    TForm9(Context &ctx, QWidget *parent = nullptr);
    ~TForm9() override;

    HtmlView *view() const { return m_view; }
    QComboBox *edit() const { return m_edit; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Button1Click();
    void Edit1Edited(const QString &text);
    void remember(const QString &character);

    Context &m_ctx;
    QComboBox *m_edit = nullptr;
    QPushButton *m_search = nullptr;
    HtmlView *m_view = nullptr;
};

} // namespace qelvora
