/*
 * Builds the tie-break for sorting by score; the order holds pointers to the checker and ranks,
 * which must outlive it.
 */
#include "gui/generation/sortorder.h"

#include "gui/kit/context.h"

namespace qelvora {

std::optional<NameOrder> EqualScoreOrder(Context &ctx)
{
    const PersonalSettings s = ctx.personalSettings();
    if (!s.qualityOrder)
        return std::nullopt;
    NameOrder order;
    order.checker = &ctx.names.checker();
    order.ranks = &ctx.names.ranks();
    // Any length other than 2 counts as 1.
    order.surnameLength = s.surname.size() == 2 ? 2 : 1;
    order.male = s.sex == Sex::Boy;
    return order;
}

} // namespace qelvora
