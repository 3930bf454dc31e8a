#pragma once
// The default patient, as data for the window's defaultValues.

#include "ModelInputs.h"

#include <array>
#include <cstdint>

namespace korv {

struct DefaultFieldText {
    int index;          // NumVal index
    const char* text;   // written unchanged into the field
};

// The fifteen field texts in the order they are written (0, 1, 18, 2 ... 13),
// in the units selected by KG (kilograms when true) and SI.
std::array<DefaultFieldText, 15> defaultFieldTexts(bool KG, bool SI);

struct DefaultSelection {
    const char* control; // pop-up menu name
    std::int32_t listIndex;
};
// gender, chfclass, pressors, in that order.
extern const std::array<DefaultSelection, 3> kDefaultSelections;

struct DefaultSwitch {
    const char* control; // check box or radio button name
    bool value;
};
// The check boxes and radio buttons the defaults set, in the order they are set.
extern const std::array<DefaultSwitch, 15> kDefaultSwitches;

// The default patient in model units, exactly as the window reads it after
// loading the defaults with KG true and SI false (creation state for the
// boxes the defaults leave alone).
ModelInputs defaultModelInputs();

} // namespace korv
