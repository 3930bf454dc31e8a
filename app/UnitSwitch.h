#pragma once
// Switching a convertible field of the calculator window between its two
// display units: the eight conversions (one per field and direction) and the
// arithmetic that turns the number a field shows into the text it shows in the
// other unit. No toolkit here, so the arithmetic can be checked on its own.

#include "NumberText.h"
#include "UnitTables.h"

#include <array>
#include <string>
#include <string_view>

// Multiply: from the field's base unit to its alternative unit; Divide: back.
// The factor is always the alternative unit row's.
enum class UnitOperation { Multiply, Divide };

// One field and direction. The captions and unit rows come from the window's
// unit captions table; the entry adds the conversion and the display pattern.
struct UnitSwitchEntry {
    int field;                   // NumVal index: 1, 9, 11 or 12
    // The setting in force before the switch (KG for weight, SI for the
    // laboratory fields); the entry leaves the unit that setting selects.
    bool inForce;
    UnitOperation operation;
    korv::NumberPattern pattern; // the text written back

    const units::UnitCaption& unit() const;
    const char* captionLabel() const { return unit().labelName; }
    const char* newCaption() const   // UTF-8
    {
        return operation == UnitOperation::Multiply ? unit().altCaption : unit().baseCaption;
    }
    int factorRow() const { return unit().altRow; }
    // The row that becomes ValueIndex(field) and whose range and step apply.
    int targetRow() const { return operation == UnitOperation::Multiply ? unit().altRow : unit().baseRow; }
};

// Weight, uric acid, hemoglobin, total cholesterol; each in both directions.
extern const std::array<UnitSwitchEntry, 8> UnitSwitchTable;

// The entry for the field that leaves the unit selected by the setting
// inForce; null for a field that has no second unit.
const UnitSwitchEntry* findUnitSwitch(int field, bool inForce);

// The 32-bit unit tables of the calculator window, read only here.
using UnitConvertTable = float[units::kUnitRows];
using ValueRangeTable = float[units::kUnitRows][3];

// v in the entry's old unit -> v in its new unit, clamped to the target row's
// range and snapped to its step. 64-bit arithmetic on the 32-bit table values
// widened unchanged; the clamp comes before the snap. No check in the old unit.
double switchUnitValue(double v, const UnitSwitchEntry& entry,
                       const UnitConvertTable& unitConvert, const ValueRangeTable& valueRange);

// The text a field shows after the switch, from the text it showed before.
std::string switchUnitText(std::string_view shown, const UnitSwitchEntry& entry,
                           const UnitConvertTable& unitConvert, const ValueRangeTable& valueRange);
