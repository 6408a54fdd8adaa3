#pragma once

#include "core/numerology/fivegrids.h"

#include <QString>

namespace qelvora {

// What every mode needs to know about the baby, as the settings window holds it
// at this moment (unsaved edits included); the birth moment as stored.
struct PersonalSettings {
    QString surname;
    Sex sex = Sex::None;                    // None when neither 男 nor 女 is checked
    QString year, month, day, hour, minute; // the stored record's texts
    bool singleName = false;                // "一字" checked
    bool fixedEnabled = false;
    QString fixedPosition; // "一" or "二"
    QString fixedCharacter;
    bool qualityOrder = true; // "同分按名字质量排序": equal scores by name quality

    bool singleSurname() const { return surname.size() == 1; }
    QString sexCode() const { return SexCode(sex); }
};

} // namespace qelvora
