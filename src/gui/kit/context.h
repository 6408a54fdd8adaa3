#pragma once

#include "core/numerology/nameresult.h"
#include "core/settings/personalsettings.h"
#include "gui/kit/lazywindows.h"

#include <QString>

#include <functional>

class QWidget;

namespace qelvora {

class DataStore;
class Dialogs;
struct ElementConditions;

// The look-ups that pages of other windows start (zodiac, star sign,
// birthday and history of the day). The look-up window fills them in when it
// is made; until then they make it first. An empty one does nothing.
struct LookupActions {
    std::function<void(const QString &animal)> zodiac;
    std::function<void(const QString &starSign)> starSign;
    std::function<void(const QString &month, const QString &day)> birthday;
    std::function<void(const QString &month, const QString &day)> history;
};

// What the windows share: the store, the dialog seam, the character and score
// tables, and the windows that every mode may open. The main window owns it
// and tells how to make each window; a window is made when first asked for
// (windows.get<TForm2>()).
struct Context {
    Context(DataStore &s, Dialogs &d) : store(s), dialogs(d), names(s) {}

    DataStore &store;
    Dialogs &dialogs;
    NameData names;

    QWidget *mainWindow = nullptr;
    LazyWindows windows;
    // Reads the settings window's current values; set by whoever creates that
    // window, so the shared services need not know it.
    std::function<PersonalSettings()> currentSettings;
    LookupActions lookups;
    // Shows the page 高分模式 and starts a run there that lists only the
    // names passing the element conditions; set by the main window.
    std::function<void(const ElementConditions &)> highScoreWithElements;

    // The personal settings as the settings window holds them now; the stored
    // record is loaded first if it is not yet.
    PersonalSettings personalSettings() const;
    // An empty sex code means: the sex of the personal settings.
    Sex resolveSex(const QString &code) const;
    // Scores a full name the way the result grids do (sex from the settings
    // unless given).
    NameResult scoreName(const QString &fullName, bool singleSurname, bool singleName, const QString &sexCode = {});
};

// The surname that 保存设置 accepts: one or two characters that table 字典
// holds, each with its Kangxi count.
bool IsValidSurname(const CharTable &chars, const QString &surname);
// Asked by every run, favourite and report that works with the surname of the
// settings, unsaved edits included: when it is not valid, the notice
// "姓氏输入不正确" and false, and the caller changes nothing more.
bool AcceptSurname(Context &ctx, QWidget *parent, const QString &surname);

// Runs an event handler of a window; an error that escapes it is shown by the
// general error display and the program goes on.
void Guarded(Context &ctx, QWidget *parent, const std::function<void()> &handler);

} // namespace qelvora
