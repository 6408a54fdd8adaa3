#include "generation/modehooks.h"

namespace qelvora {

void OpenSuperAuspiciousFilter(Context &, TextGridModel &) {}

void OpenManualNaming(Context &) {}

} // namespace qelvora
