// OK in the Prefs window against the calculator window: conversions, captions,
// unit rows, settings and the recomputation that follows.
#include "PrefsFixture.h"

#include <cstdlib>

namespace {

class UnitSwitchWindowTest : public PrefsTest {
protected:
    // The default patient in the given units, computed.
    void loadDefaults(bool kg, bool si)
    {
        w->KG = kg;
        w->SI = si;
        w->applyUnitSettings();
        w->defaultValues();
        w->updateProbs();
    }
    // Typed without Return: nothing is computed yet.
    void typeInto(int field, const char* text)
    {
        NumVal* f = w->numVal(field);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, QString::fromLatin1(text));
    }
    double modelValue(int k) const { return w->getVal(FieldSnapshot::kFields[k]); }
};

TEST_F(UnitSwitchWindowTest, OkWithoutAChangeConvertsNothingButComputesWhatWasTyped)
{
    for (const bool kg : {true, false}) {
        for (const bool si : {false, true}) {
            SCOPED_TRACE(testing::Message() << "KG " << kg << ", SI " << si);
            loadDefaults(kg, si);
            const auto computed = results(w);
            typeInto(0, "85");
            FieldSnapshot expected = snapshot(w);
            ASSERT_EQ(expected.age, "85");

            pressOK(kg, si);
            EXPECT_EQ(Prefs::existing(), nullptr);
            EXPECT_EQ(w->KG, kg);
            EXPECT_EQ(w->SI, si);
            const auto after = results(w);
            EXPECT_NE(after, computed);
            // What OK computed is the typed age's result.
            w->updateProbs();
            EXPECT_EQ(results(w), after);
            expected.results = after;
            EXPECT_TRUE(snapshot(w) == expected);
        }
    }
}

TEST_F(UnitSwitchWindowTest, EveryChangeOfUnitsKeepsCaptionRowAndSettingTogether)
{
    // The default patient converted: base unit -> alternative, alternative -> base.
    const char* const toAlternative[4] = {"176", "139", "385", "5.3"};
    const char* const toBase[4] = {"80", "13.9", "6.5", "205"};
    // Half a step of the new unit, in model units: how far the model's input may move.
    const double halfStep[2][4] = {{0.5, 0.05, 0.05, 0.5}, {0.5 / 2.2046, 0.05, 2.5 / 59.48, 0.05 / 0.02586}};

    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            const bool fromKG = from & 1, fromSI = from & 2, toKG = to & 1, toSI = to & 2;
            SCOPED_TRACE(testing::Message() << "KG " << fromKG << " -> " << toKG << ", SI " << fromSI << " -> "
                                            << toSI);
            loadDefaults(fromKG, fromSI);
            const FieldSnapshot before = snapshot(w);
            double modelBefore[4];
            for (int k = 0; k < 4; ++k)
                modelBefore[k] = modelValue(k);

            pressOK(toKG, toSI);
            EXPECT_EQ(w->KG, toKG);
            EXPECT_EQ(w->SI, toSI);

            const FieldSnapshot after = snapshot(w);
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE(FieldSnapshot::kCaptionLabels[k]);
                const bool changed = k == 0 ? fromKG != toKG : fromSI != toSI;
                const bool nowAlternative = k == 0 ? !toKG : toSI;
                if (changed) {
                    EXPECT_EQ(after.text[k], nowAlternative ? toAlternative[k] : toBase[k]);
                } else {
                    EXPECT_EQ(after.text[k], before.text[k]);
                    EXPECT_EQ(after.caption[k], before.caption[k]);
                    EXPECT_EQ(after.valueIndex[k], before.valueIndex[k]);
                }
                // The model still receives kilograms, g/dL and mg/dL.
                EXPECT_NEAR(modelValue(k), modelBefore[k], changed ? halfStep[nowAlternative][k] + 1e-9 : 0);
            }
            // Caption and unit row are those the window itself gives the settings in force.
            w->applyUnitSettings();
            EXPECT_TRUE(snapshot(w) == after);

            for (size_t r = 0; r < after.results.size(); ++r)
                EXPECT_LE(std::abs(after.results[r] - before.results[r]), 1) << "result " << r;
        }
    }
}

TEST_F(UnitSwitchWindowTest, ATypedNumberBeyondTheOldRangeIsConvertedThenClamped)
{
    typeInto(1, "250");
    pressOK(false, false);
    EXPECT_EQ(w->numVal(1)->text(), "440");
    EXPECT_EQ(w->ValueIndex[1], 14);
    EXPECT_EQ(w->label("weightLabel")->text(), "Weight (lbs):");
    EXPECT_DOUBLE_EQ(w->getVal(1), 440 / double(2.2046f));
}

TEST_F(UnitSwitchWindowTest, TheNewUnitsLastForEntryAndDefaults)
{
    pressOK(false, true);
    // Return clamps on the new rows ...
    typeInto(9, "250");
    QTest::keyClick(w->numVal(9), Qt::Key_Return);
    EXPECT_EQ(w->numVal(9)->text(), "200");
    // ... and the Default Values button loads the defaults in the new units.
    w->defaults_Action();
    EXPECT_EQ(w->numVal(1)->text(), "176");
    EXPECT_EQ(w->numVal(12)->text(), "5.3");
}

} // namespace
