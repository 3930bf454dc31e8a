// Placeholder until the default patient is written.
#include "DefaultInputs.h"

namespace korv {
std::array<DefaultFieldText, 15> defaultFieldTexts(bool, bool) { return {}; }
const std::array<DefaultSelection, 3> kDefaultSelections{};
const std::array<DefaultSwitch, 15> kDefaultSwitches{};
ModelInputs defaultModelInputs() { return {}; }
} // namespace korv
