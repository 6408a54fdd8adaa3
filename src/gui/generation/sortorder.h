#pragma once

#include "core/numerology/namecheck.h"

#include <optional>

namespace qelvora {

struct Context;

// The order among names of equal score that the personal settings ask for:
// by name quality when "同分按名字质量排序" is ticked, otherwise none (the
// order of generation). Surname length and sex are those of the settings now.
std::optional<NameOrder> EqualScoreOrder(Context &ctx);

} // namespace qelvora
