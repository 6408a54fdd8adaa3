#include "generation/tform8.h"

#include "app/context.h"
#include "app/dialogs.h"

using namespace Qt::StringLiterals;

namespace qelvora {

TForm8::TForm8(Context &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(u"TForm8"_s);
    setWindowTitle(u"自选列表"_s);
}

TForm8::~TForm8() = default;

void AddFavourite(Context &, const QString &) {}

void ShowFavourites(Context &ctx)
{
    if (ctx.favourites)
        ctx.dialogs.execModal(ctx.favourites);
}

} // namespace qelvora
