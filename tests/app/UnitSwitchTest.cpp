// The arithmetic of a unit switch on the text a field shows, with the
// calculator window's 32-bit unit tables.
#include "UnitSwitch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum Field { Weight = 1, Hemoglobin = 9, UricAcid = 11, Cholesterol = 12 };

struct Case {
    Field field;
    bool inForce;     // KG for weight, SI for the others, before the switch
    const char* before;
    int steps;        // the result as a whole number of the target row's steps
    const char* after;
};

// Old unit -> new unit: KG true leaves kilograms, SI false leaves American units.
const Case kCases[] = {
    {Weight, true, "80", 176, "176"},
    {Weight, false, "176", 80, "80"},
    {Hemoglobin, false, "13.9", 139, "139"},
    {Hemoglobin, true, "139", 139, "13.9"},
    {UricAcid, false, "6.5", 77, "385"},
    {UricAcid, true, "385", 65, "6.5"},
    {Cholesterol, false, "206", 53, "5.3"},
    {Cholesterol, true, "5.3", 205, "205"},
    // Clamped on the target row, at its stored limits.
    {Weight, true, "500", 440, "440"},
    {Weight, false, "440", 200, "200"},
    {Weight, true, "20", 66, "66"},
    {Hemoglobin, false, "25", 200, "200"},
    {UricAcid, true, "200", 34, "3.4"},
    {Cholesterol, false, "40", 13, "1.3"},
    // Beyond the old unit's range: converted unchanged, clamped only after.
    {Weight, true, "250", 440, "440"},
    // A text that reads as 0 ends at the target row's minimum.
    {Weight, true, "", 66, "66"},
    {Weight, false, "abc", 30, "30"},
    {UricAcid, false, "", 40, "200"},
    {Hemoglobin, false, "x", 70, "70"},
    {Cholesterol, false, "", 13, "1.3"},
    {Cholesterol, true, "", 50, "50"},
};

TEST(UnitSwitch, WorkedValues)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << ", in force " << c.inForce << ", text \""
                                        << c.before << '"');
        const UnitSwitchEntry* entry = findUnitSwitch(c.field, c.inForce);
        ASSERT_NE(entry, nullptr);
        const double step = units::kValueRange[entry->targetRow()][units::kStep];
        EXPECT_EQ(switchUnitValue(korv::textToNumber(c.before), *entry, units::kUnitConvert, units::kValueRange),
                  step * c.steps);
        EXPECT_EQ(switchUnitText(c.before, *entry, units::kUnitConvert, units::kValueRange), c.after);
    }
}

TEST(UnitSwitch, RoundTripMayChangeTheValue)
{
    struct Trip {
        Field field;
        bool startInForce;
        const char* start;
        const char* there;
        const char* back;
    };
    const Trip trips[] = {
        {Cholesterol, false, "206", "5.3", "205"},
        {Weight, true, "500", "440", "200"},
        {UricAcid, false, "6.5", "385", "6.5"},
        {Hemoglobin, false, "13.9", "139", "13.9"},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.start);
        const std::string there =
            switchUnitText(trip.start, *findUnitSwitch(trip.field, trip.startInForce), units::kUnitConvert, units::kValueRange);
        EXPECT_EQ(there, trip.there);
        EXPECT_EQ(switchUnitText(there, *findUnitSwitch(trip.field, !trip.startInForce), units::kUnitConvert,
                                 units::kValueRange),
                  trip.back);
    }
}

TEST(UnitSwitch, OnlyTheFourConvertibleFieldsSwitch)
{
    for (const int field : {0, 2, 13, 14, 17, 18})
        for (const bool inForce : {false, true})
            EXPECT_EQ(findUnitSwitch(field, inForce), nullptr) << field;
}

} // namespace
