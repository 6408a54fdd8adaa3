#include "gui/generation/modehooks.h"

#include "gui/calendar/tform16.h"
#include "gui/generation/tform4.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"

namespace qelvora {

void OpenSuperAuspiciousFilter(Context &ctx, TextGridModel &grid)
{
    if (auto *filter = ctx.windows.get<TForm4>())
        filter->showFor(grid);
}

void OpenManualNaming(Context &ctx)
{
    // Made at the first opening, the window keeps its state between openings.
    if (auto *w = ctx.windows.get<TForm16>())
        ctx.dialogs.execModal(w);
}

} // namespace qelvora
