#pragma once
// Switching a convertible field of the calculator window between its two
// display units: the eight conversions (one per field and direction) and the
// arithmetic that turns the number a field shows into the text it shows in the
// other unit. No toolkit here, so the arithmetic can be checked on its own.

#include "NumberText.h"

#include <array>
#include <string>
#include <string_view>

enum class UnitOperation { Multiply, Divide };

struct UnitSwitchEntry {
    int field;                  // NumVal index of the field
    const char* captionLabel;   // objectName of the field's caption label
    // The setting in force before the switch (KG for weight, SI for the
    // laboratory fields); the entry leaves the unit that setting selects.
    bool inForce;
    UnitOperation operation;    // by the factor row's factor
    int factorRow;              // always the field's alternative unit row
    int targetRow;              // becomes ValueIndex(field); its range applies
    const char* newCaption;     // UTF-8
    korv::NumberPattern pattern; // the text written back
};

// Weight, uric acid, hemoglobin, total cholesterol; each in both directions.
extern const std::array<UnitSwitchEntry, 8> UnitSwitchTable;

// The entry for the field (1, 9, 11 or 12) that leaves the unit selected by
// the setting inForce; null for a field that has no second unit.
const UnitSwitchEntry* findUnitSwitch(int field, bool inForce);

// The 32-bit unit tables of the calculator window, read only here.
using UnitConvertTable = float[19];
using ValueRangeTable = float[19][3];

// v in the entry's old unit -> v in its new unit, clamped to the target row's
// range and snapped to its step. 64-bit arithmetic on the 32-bit table values
// widened unchanged; the clamp comes before the snap. No check in the old unit.
double switchUnitValue(double v, const UnitSwitchEntry& entry,
                       const UnitConvertTable& unitConvert, const ValueRangeTable& valueRange);

// The text a field shows after the switch, from the text it showed before.
std::string switchUnitText(std::string_view shown, const UnitSwitchEntry& entry,
                           const UnitConvertTable& unitConvert, const ValueRangeTable& valueRange);
