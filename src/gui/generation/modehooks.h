#pragma once

namespace qelvora {

struct Context;
class TextGridModel;

// Where the modes open windows that are built elsewhere. A window that the
// main window does not make does nothing, and the mode goes on as if it had
// been closed at once.

// "筛选": the super-auspicious filter window (TForm4), working on the grid of
// the visible page.
void OpenSuperAuspiciousFilter(Context &ctx, TextGridModel &grid);
// "tavislebordum" on the custom page: the manual naming window (TForm16).
void OpenManualNaming(Context &ctx);

} // namespace qelvora
