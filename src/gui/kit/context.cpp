/*
 * Resolves the settings and sex a name is scored with, and decides whether a surname can be used.
 * AcceptSurname wraps the silent test IsValidSurname and adds the notice.
 */
#include "gui/kit/context.h"

#include "gui/kit/dialogs.h"

using namespace Qt::StringLiterals;

namespace qelvora {

PersonalSettings Context::personalSettings() const
{
    return currentSettings ? currentSettings() : PersonalSettings{};
}

Sex Context::resolveSex(const QString &code) const
{
    // An empty code takes the settings' sex at the moment of the call, so the result can change
    // with them.
    return code.isEmpty() ? personalSettings().sex : SexFromCode(code);
}

NameResult Context::scoreName(const QString &fullName, bool singleSurname, bool singleName, const QString &sexCode)
{
    const Sex sex = resolveSex(sexCode);
    return ScoreFullName(names.chars(), names.scores(), fullName, singleSurname, singleName, sex);
}

bool IsValidSurname(const CharTable &chars, const QString &surname)
{
    if (surname.size() > 2 || !IsKnownCharacter(chars, surname))
        return false;
    // Every name is scored from the surname's Kangxi counts.
    for (QChar c : surname)
        if (chars.kangxi(c) < 0)
            return false;
    return true;
}

bool AcceptSurname(Context &ctx, QWidget *parent, const QString &surname)
{
    if (IsValidSurname(ctx.names.chars(), surname))
        return true;
    ctx.dialogs.notice(parent, u"姓氏输入不正确"_s);
    return false;
}

void Guarded(Context &ctx, QWidget *parent, const std::function<void()> &handler)
{
    // Passing ctx.dialogs picks the other overload, so this does not call itself.
    Guarded(ctx.dialogs, parent, handler);
}

} // namespace qelvora
