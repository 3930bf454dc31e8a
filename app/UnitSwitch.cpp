#include "UnitSwitch.h"

#include <cmath>

using korv::NumberPattern;

// The patterns differ from those of the Return key on purpose: uric acid back
// in mg/dL shows "##.#", g/L and cholesterol in mg/dL show "###".
const std::array<UnitSwitchEntry, 8> UnitSwitchTable = {{
    {1, true, UnitOperation::Multiply, NumberPattern::Whole4},       // kilograms to pounds
    {1, false, UnitOperation::Divide, NumberPattern::Whole4},        // pounds to kilograms
    {11, false, UnitOperation::Multiply, NumberPattern::Whole4},     // mg/dL to umol/L
    {11, true, UnitOperation::Divide, NumberPattern::OneDecimal2},   // umol/L to mg/dL
    {9, false, UnitOperation::Multiply, NumberPattern::Whole3},      // g/dL to g/L
    {9, true, UnitOperation::Divide, NumberPattern::OneDecimal3},    // g/L to g/dL
    {12, false, UnitOperation::Multiply, NumberPattern::OneDecimal3}, // mg/dL to mmol/L
    {12, true, UnitOperation::Divide, NumberPattern::Whole3},        // mmol/L to mg/dL
}};

const units::UnitCaption& UnitSwitchEntry::unit() const
{
    for (const units::UnitCaption& c : units::kUnitCaptions)
        if (c.field == field)
            return c;
    // Every entry of the table is a convertible field.
    return units::kUnitCaptions.front();
}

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
    const double factor = unitConvert[entry.factorRow()];
    if (entry.operation == UnitOperation::Multiply)
        v = v * factor;
    else
        v = v / factor;

    const float* range = valueRange[entry.targetRow()];
    const double minimum = range[units::kMinimum];
    const double maximum = range[units::kMaximum];
    if (v < minimum)
        v = minimum;
    else if (maximum < v)
        v = maximum;

    // Round half away from zero, as the Return key's snap does.
    const double step = range[units::kStep];
    v = step * std::round(v / step);
    return v;
}

std::string switchUnitText(std::string_view shown, const UnitSwitchEntry& entry,
                           const UnitConvertTable& unitConvert, const ValueRangeTable& valueRange)
{
    const double v = switchUnitValue(korv::textToNumber(shown), entry, unitConvert, valueRange);
    return korv::formatNumber(v, entry.pattern);
}
