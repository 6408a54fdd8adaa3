#pragma once

namespace qelvora {

struct Context;
class TextGridModel;

// Where the modes open windows that are built elsewhere. Until those windows
// exist the calls do nothing, and the modes go on as if the window had been
// closed at once.

// "筛选": the super-auspicious filter window (TForm4), working on the grid of
// the visible page.
void OpenSuperAuspiciousFilter(Context &ctx, TextGridModel &grid);
// "tavislebordum" on the custom page: the manual naming window (TForm16).
void OpenManualNaming(Context &ctx);

} // namespace qelvora
