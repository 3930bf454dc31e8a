/*
 * Checks the default patient tables. They cover the field texts for each weight and laboratory
 * unit pair in the order they are written, the list selections and switch values, and the model
 * inputs. Parsing the kg/US texts with textToNumber must give exactly defaultModelInputs. The
 * alternative-unit texts are checked to describe the same patient within half a unit step.
 */
#include "DefaultInputs.h"
#include "Model.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace korv;

namespace {

TEST(DefaultInputs, FieldTextsInWriteOrderForBothUnitSystems) {
    // Field 18 is written right after weight (1), not at the end.
    const int order[] = {0, 1, 18, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const auto kgUs = defaultFieldTexts(true, false);
    const auto lbSi = defaultFieldTexts(false, true);
    // Both unit systems give 15 texts in the same write order.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(kgUs[i].index, order[i]);
        EXPECT_EQ(lbSi[i].index, order[i]);
    }
    // Keying by index lets the value checks ignore write order.
    auto byIndex = [](const std::array<DefaultFieldText, 15>& texts) {
        std::map<int, std::string> m;
        for (const auto& t : texts) m[t.index] = t.text;
        return m;
    };
    const std::map<int, std::string> expectedKgUs{
        {0, "65"}, {1, "80"}, {2, "30"}, {3, "120"}, {4, "50"}, {5, "0"}, {6, "0"}, {7, "0"},
        {8, "0"}, {9, "13.9"}, {10, "24"}, {11, "6.5"}, {12, "206"}, {13, "140"}, {18, "0"}};
    // Only weight (1) and the laboratory fields Hgb (9), uric acid (11) and cholesterol (12)
    // differ between the two unit systems.
    std::map<int, std::string> expectedLbSi = expectedKgUs;
    expectedLbSi[1] = "176";
    expectedLbSi[9] = "139";
    expectedLbSi[11] = "385";
    expectedLbSi[12] = "5.3";
    EXPECT_EQ(byIndex(kgUs), expectedKgUs);
    EXPECT_EQ(byIndex(lbSi), expectedLbSi);
    // Weight and laboratory units are independent of each other.
    EXPECT_EQ(byIndex(defaultFieldTexts(false, false))[1], "176");
    EXPECT_EQ(byIndex(defaultFieldTexts(false, false))[9], "13.9");
    EXPECT_EQ(byIndex(defaultFieldTexts(true, true))[1], "80");
    EXPECT_EQ(byIndex(defaultFieldTexts(true, true))[12], "5.3");
}

TEST(DefaultInputs, SelectionsAndSwitchesInOrder) {
    // The three selections are list indices: gender 1, NYHA index 3 and pressors 0.
    ASSERT_EQ(kDefaultSelections.size(), 3u);
    EXPECT_STREQ(kDefaultSelections[0].control, "gender");
    EXPECT_EQ(kDefaultSelections[0].listIndex, 1);
    EXPECT_STREQ(kDefaultSelections[1].control, "chfclass");
    EXPECT_EQ(kDefaultSelections[1].listIndex, 3);
    EXPECT_STREQ(kDefaultSelections[2].control, "pressors");
    EXPECT_EQ(kDefaultSelections[2].listIndex, 0);

    const std::pair<const char*, bool> expected[] = {
        {"LBBB", false},         {"ischemic", true},       {"acei", true},
        {"none", true},          {"newnone", true},        {"newacei", true},
        {"bblocker", false},     {"arb", false},           {"statin", false},
        {"allopurinol", false},  {"spironolactone", false}, {"newbblocker", false},
        {"newarb", false},       {"newstatin", false},     {"newspironolactone", false},
    };
    // The switches must come in this exact order, not just with these values.
    for (std::size_t i = 0; i < kDefaultSwitches.size(); ++i) {
        EXPECT_STREQ(kDefaultSwitches[i].control, expected[i].first) << i;
        EXPECT_EQ(kDefaultSwitches[i].value, expected[i].second) << i;
    }
}

TEST(DefaultInputs, ModelInputsAreWhatTheWindowReads) {
    const ModelInputs in = defaultModelInputs();
    std::map<int, double> read;
    for (const auto& t : defaultFieldTexts(true, false)) read[t.index] = textToNumber(t.text);
    // Listed in field-index order 0 to 13, so fields[i] pairs with read[i]. Chlorothiazide is
    // field 18 and is checked apart.
    const double fields[] = {in.age, in.weight, in.ef, in.sbp, in.furosemide, in.bumetanide,
                             in.torsemide, in.metolazone, in.hctz, in.hgb, in.lymphocytes,
                             in.uricAcid, in.cholesterol, in.sodium};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(fields[i], read[i]) << "field " << i;
    EXPECT_EQ(in.chlorothiazide, read[18]);
    EXPECT_EQ(in.gender, 1);
    EXPECT_EQ(in.chfclass, 3);
    EXPECT_EQ(in.pressors, 0);
    EXPECT_TRUE(in.ischemic && in.acei && in.none && in.newnone && in.newacei);
    // Every flag not set above must be false in the default patient.
    EXPECT_FALSE(in.allopurinol || in.statin || in.bblocker || in.arb || in.spironolactone ||
                 in.lasixIV || in.bumexIV || in.demadexIV || in.chlorotzIV || in.devSupport ||
                 in.LBBB || in.longQRS || in.biv || in.icd || in.bivicd || in.newbblocker ||
                 in.newarb || in.newspironolactone || in.newbiv || in.newicd || in.newbivicd ||
                 in.lvad);
}

TEST(DefaultInputs, AlternativeUnitsLoadTheSamePatient) {
    // Each alternative text is the base default times its unit factor (as
    // the 32-bit float the unit table holds), within one step of that unit.
    struct Row {
        const char* base;
        const char* alt;
        float factor;
        double step;
    };
    // Worked: 80 x 2.2046 = 176.37, within 0.5 of 176. 6.5 x 59.48 = 386.62, within 2.5 of 385.
    // 206 x 0.02586 = 5.33, within 0.05 of 5.3.
    const Row rows[] = {{"80", "176", 2.2046f, 1}, {"13.9", "139", 10.0f, 1},
                        {"6.5", "385", 59.48f, 5}, {"206", "5.3", 0.02586f, 0.1}};
    for (const auto& r : rows)
        EXPECT_NEAR(textToNumber(r.base) * r.factor, textToNumber(r.alt), r.step / 2) << r.alt;
}

} // namespace
