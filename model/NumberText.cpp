// Placeholder until the number texts are built.
#include "NumberText.h"

namespace korv {
double textToNumber(std::string_view) { return 0; }
std::string formatNumber(double, NumberPattern) { return {}; }
std::int32_t toInt32(double) { return 0; }
std::string defaultNumberText(double) { return {}; }
} // namespace korv
