#include "numerology/tform2.h"

#include "app/context.h"
#include "app/dialogs.h"

using namespace Qt::StringLiterals;

namespace qelvora {

TForm2::TForm2(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(u"TForm2"_s);
    setWindowTitle(u"名字解析"_s);
}

TForm2::~TForm2() = default;

void TForm2::BuildNameReport(const NameResult &)
{
    m_ctx.dialogs.execModal(this);
}

void BuildNameReport(Context &ctx, const NameResult &row)
{
    if (ctx.report)
        ctx.report->BuildNameReport(row);
}

} // namespace qelvora
