#include "UnitTables.h"

namespace units {

const float kUnitConvert[kUnitRows] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2.2046f,   // 14 pounds
    0.02586f,  // 15 total cholesterol, mmol/L
    59.48f,    // 16 uric acid, umol/L
    10,        // 17 hemoglobin, g/L
    1,         // 18 chlorothiazide
};

const float kValueRange[kUnitRows][3] = {
    {18, 85, 1},          //  0 age
    {30, 200, 1},         //  1 weight, kg
    {5, 70, 1},           //  2 EF
    {60, 190, 2},         //  3 systolic BP
    {0, 1000, 10},        //  4 furosemide
    {0, 40, 0.5f},        //  5 bumetanide
    {0, 800, 10},         //  6 torsemide
    {0, 20, 1},           //  7 metolazone
    {0, 100, 12.5f},      //  8 HCTZ
    {7, 20, 0.1f},        //  9 hemoglobin, g/dL
    {0, 50, 1},           // 10 lymphocytes %
    {3.4f, 20, 0.1f},     // 11 uric acid, mg/dL
    {50, 300, 1},         // 12 total cholesterol, mg/dL
    {110, 150, 1},        // 13 sodium
    {66, 440, 1},         // 14 weight, lbs
    {1.3f, 7.8f, 0.1f},   // 15 total cholesterol, mmol/L
    {200, 1200, 5},       // 16 uric acid, umol/L
    {70, 200, 1},         // 17 hemoglobin, g/L
    {0, 500, 250},        // 18 chlorothiazide
};

const std::array<UnitCaption, 4> kUnitCaptions{{
    {1, "weightLabel", "Weight (kg):", 1, "Weight (lbs):", 14},
    {9, "hgbLabel", "Hgb (g/dL):", 9, "Hgb (g/L):", 17},
    {11, "uaLabel", "Uric Acid (mg/dL):", 11, "Uric Acid (\xC2\xB5mol/L):", 16},
    {12, "tcLabel", "Total Chol (mg/dL):", 12, "Total Chol (mmol/L):", 15},
}};

void fillUnitConvertAndIndex(float (&unitConvert)[kUnitRows], std::int32_t (&valueIndex)[kUnitRows])
{
    for (int i = 0; i < kUnitRows; ++i) {
        unitConvert[i] = kUnitConvert[i];
        valueIndex[i] = i;
    }
}

void fillValueRange(float (&valueRange)[kUnitRows][3])
{
    for (int r = 0; r < kUnitRows; ++r)
        for (int c = 0; c < 3; ++c)
            valueRange[r][c] = kValueRange[r][c];
}

} // namespace units
