#include "gui/generation/modehooks.h"

#include "gui/calendar/tform16.h"
#include "gui/generation/tform4.h"
#include "gui/kit/context.h"
#include "gui/kit/dialogs.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace qelvora {

void OpenSuperAuspiciousFilter(Context &ctx, TextGridModel &grid)
{
    // The filter window is a child of the main window, created at start.
    if (auto *filter = ctx.mainWindow ? ctx.mainWindow->findChild<TForm4 *>() : nullptr)
        filter->showFor(grid);
}

void OpenManualNaming(Context &ctx)
{
    // The main window creates the window at start-up; it keeps its state
    // between openings.
    if (!ctx.mainWindow)
        return;
    if (auto *w = ctx.mainWindow->findChild<TForm16 *>(u"TForm16"_s, Qt::FindDirectChildrenOnly))
        ctx.dialogs.execModal(w);
}

} // namespace qelvora
