#pragma once
// Units of the numeric fields: the factor from the model's unit to each
// display unit, the range and step of a value in each unit, and the captions
// of the four fields whose unit the user can switch.
//
// A "unit row" is 0 to 18. Rows 0 to 13 and 18 are the own units of the
// fields with the same index; rows 14 to 17 are the alternative units of the
// convertible fields (14 pounds, 15 cholesterol mmol/L, 16 uric acid umol/L,
// 17 hemoglobin g/L). The values are 32-bit floats, stored as the nearest
// float of their decimal; readers widen them to double unchanged.

#include <array>
#include <cstdint>

namespace units {

inline constexpr int kUnitRows = 19;

// The indexes of the fifteen numeric fields (there are no fields 14 to 17).
inline constexpr std::array<int, 15> kFieldIndices{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18};
inline constexpr bool isFieldIndex(int i) { return (i >= 0 && i <= 13) || i == 18; }

// Unit row -> factor from the model's unit to the row's unit.
extern const float kUnitConvert[kUnitRows];

enum RangeColumn : int { kMinimum = 0, kMaximum = 1, kStep = 2 };
// Unit row -> minimum, maximum and step, in the row's unit.
extern const float kValueRange[kUnitRows][3];

// One convertible field: its caption label and, for each of its two units,
// the caption and the unit row.
struct UnitCaption {
    int field;               // NumVal index
    const char* labelName;   // objectName of the caption label
    const char* baseCaption; // UTF-8
    int baseRow;
    const char* altCaption;  // UTF-8
    int altRow;
};
// Weight, hemoglobin, uric acid, total cholesterol.
extern const std::array<UnitCaption, 4> kUnitCaptions;

// Whether the settings select the alternative unit of this field: pounds when
// KG is false, the SI units of the three laboratory values when SI is true.
inline bool alternativeInForce(const UnitCaption& c, bool KG, bool SI)
{
    return c.field == 1 ? !KG : SI;
}

// The open sequence's fills: UnitConvert and ValueIndex (identity), and the
// whole range table.
void fillUnitConvertAndIndex(float (&unitConvert)[kUnitRows], std::int32_t (&valueIndex)[kUnitRows]);
void fillValueRange(float (&valueRange)[kUnitRows][3]);

} // namespace units
