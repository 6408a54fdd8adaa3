#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace qelvora {

struct Context;

// Page 取英文名: English given names for a Chinese name, picked by the pinyin
// initial of one of its characters.
class EnglishPage : public QWidget {
    Q_OBJECT
public:
    explicit EnglishPage(Context &ctx, QWidget *parent = nullptr);

    // Button28 "马上取英文名".
    void Button28Click();

private:
    Context &m_ctx;
    QLineEdit *m_surname = nullptr;
    QLineEdit *m_given = nullptr;
    QRadioButton *m_boy = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};

} // namespace qelvora
