#pragma once

#include "numerology/nameresult.h"

#include <QDialog>

namespace qelvora {

struct Context;

// The name analysis window "名字解析".
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(Context &ctx, QWidget *parent = nullptr);
    ~TForm2() override;

    // Builds the page of a result row and shows it modally.
    void BuildNameReport(const NameResult &row);

private:
    Context &m_ctx;
};

// The report of a result row, in the report window of the context.
void BuildNameReport(Context &ctx, const NameResult &row);

} // namespace qelvora
