#include "UnitSwitch.h"

#include <cmath>

using korv::NumberPattern;

// The new captions and target rows are the two units of each field as the
// calculator window shows them; the patterns differ from those of the Return
// key on purpose (uric acid back in mg/dL "##.#", g/L and cholesterol in mg/dL
// "###").
const std::array<UnitSwitchEntry, 8> UnitSwitchTable = {{
    {1, "weightLabel", true, UnitOperation::Multiply, 14, 14, "Weight (lbs):", NumberPattern::Whole4},
    {1, "weightLabel", false, UnitOperation::Divide, 14, 1, "Weight (kg):", NumberPattern::Whole4},
    {11, "uaLabel", false, UnitOperation::Multiply, 16, 16, "Uric Acid (\u00B5mol/L):", NumberPattern::Whole4},
    {11, "uaLabel", true, UnitOperation::Divide, 16, 11, "Uric Acid (mg/dL):", NumberPattern::OneDecimal2},
    {9, "hgbLabel", false, UnitOperation::Multiply, 17, 17, "Hgb (g/L):", NumberPattern::Whole3},
    {9, "hgbLabel", true, UnitOperation::Divide, 17, 9, "Hgb (g/dL):", NumberPattern::OneDecimal3},
    {12, "tcLabel", false, UnitOperation::Multiply, 15, 15, "Total Chol (mmol/L):", NumberPattern::OneDecimal3},
    {12, "tcLabel", true, UnitOperation::Divide, 15, 12, "Total Chol (mg/dL):", NumberPattern::Whole3},
}};

const UnitSwitchEntry* findUnitSwitch(int field, bool inForce)
{
    for (const UnitSwitchEntry& entry : UnitSwitchTable)
        if (entry.field == field && entry.inForce == inForce)
            return &entry;
    return nullptr;
}

double switchUnitValue(double v, const UnitSwitchEntry& entry,
                       const UnitConvertTable& unitConvert, const ValueRangeTable& valueRange)
{
    const double factor = unitConvert[entry.factorRow];
    if (entry.operation == UnitOperation::Multiply)
        v = v * factor;
    else
        v = v / factor;

    const float* range = valueRange[entry.targetRow];
    const double minimum = range[0];
    const double maximum = range[1];
    if (v < minimum)
        v = minimum;
    else if (maximum < v)
        v = maximum;

    // Round half away from zero, the same rounding as the Return key's snap.
    const double step = range[2];
    v = step * std::round(v / step);
    return v;
}

std::string switchUnitText(std::string_view shown, const UnitSwitchEntry& entry,
                           const UnitConvertTable& unitConvert, const ValueRangeTable& valueRange)
{
    const double v = switchUnitValue(korv::textToNumber(shown), entry, unitConvert, valueRange);
    return korv::formatNumber(v, entry.pattern);
}
