/*
 * Checks how the model turns a risk score into survival and life-expectancy figures. Survival at
 * each horizon is BaseSurvival[h] raised to exp(score). The 1-, 2- and 5-year values are shown as
 * rounded percent texts, with mortality as 100 minus the shown survival, while the other curve
 * points are truncated unrounded mortality. Life expectancy uses a polynomial in ln(1 - S5),
 * unless the displayed 1-year mortality is above 42; then it is 1 / -ln(1 - m / 100). Further
 * tests cover non-finite scores, computing two scenarios in one call, and evaluateModel's scores
 * and device eligibility.
 */
#include "DefaultInputs.h"
#include "Model.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

using namespace korv;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The life-expectancy polynomial as defined, in y = ln(1 - S5).
double polynomial(double s5) {
    // At S5 = 1 the log is -inf, so the odd and even powers give +inf and -inf and the sum is NaN.
    // At S5 = 0, y is 0 and the result is 1.509879.
    const double y = std::log(1 - s5);
    double L = -0.02528315 * std::pow(y, 5.0) + -0.3455408 * std::pow(y, 4.0);
    L = L + -1.702501 * std::pow(y, 3.0);
    L = L + -2.716639 * std::pow(y, 2.0);
    L = L + -7.291422 * y;
    return L + 1.509879;
}

// The score whose 1-year survival is exactly s (up to rounding).
double scoreForOneYearSurvival(double s) {
    // Inverts S = B^exp(x) at the 1-year horizon: exp(x) = ln S / ln B, so x = ln(ln S / ln B). An
    // S equal to BaseSurvival[H1] gives score 0.
    return std::log(std::log(s) / std::log(BaseSurvival[H1]));
}

// Expectations for one score. A null text or a curve entry of -1 is left unchecked, and a null
// life expectancy skips that check.
struct Expected {
    const char* name;
    double score;
    std::array<const char*, 3> survival;
    std::array<const char*, 3> mortality;
    std::array<std::int32_t, 7> curve; // -1: not checked
    const char* lifeExpectancy;
};

TEST(SurvivalEstimate, WorkedExamples) {
    const double defaultScore = riskScore(defaultModelInputs()).baseline;
    // Score +inf gives survival 0 and a constant hazard of 1 / -ln 0 = 0, shown as "0.0". Score 3
    // shows 56% 1-year mortality and also takes the constant hazard.
    const Expected cases[] = {
        {"default patient", defaultScore, {"87%", "75%", "45%"}, {"13%", "25%", "55%"},
         {3, 6, 13, 25, 35, 45, 55}, "5.2"},
        {"score 0", 0, {"96%", "92%", "79%"}, {"4%", "8%", "21%"}, {1, 2, 4, 8, 12, 16, 21}, "11.0"},
        {"score 3", 3, {"44%", "19%", "1%"}, {"56%", "81%", "99%"}, {18, 33, 56, 81, 92, 97, 99}, "1.2"},
        {"score -6", -6, {"100%", "100%", "100%"}, {"0%", "0%", "0%"}, {0, 0, 0, 0, 0, 0, 0}, nullptr},
        {"score +inf", kInf, {"0%", "0%", "0%"}, {"100%", "100%", "100%"},
         {100, 100, 100, 100, 100, 100, 100}, "0.0"},
        // S5 == 1: ln 0 is minus infinity and the polynomial has no value.
        {"score -inf", -kInf, {"100%", "100%", "100%"}, {"0%", "0%", "0%"}, {0, 0, 0, 0, 0, 0, 0}, "--"},
        {"score -60", -60, {"100%", "100%", "100%"}, {"0%", "0%", "0%"}, {0, 0, 0, 0, 0, 0, 0}, "--"},
        {"57% shown", scoreForOneYearSurvival(0.57), {"57%", nullptr, nullptr}, {"43%", nullptr, nullptr},
         {-1, -1, 43, -1, -1, -1, -1}, "1.8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SurvivalEstimate e = survivalEstimate(c.score);
        const std::string survival[] = {e.survivalText1, e.survivalText2, e.survivalText5};
        const std::string mortality[] = {e.mortalityText1, e.mortalityText2, e.mortalityText5};
        for (int i = 0; i < 3; ++i) {
            if (c.survival[i]) {
                EXPECT_EQ(survival[i], c.survival[i]);
            }
            if (c.mortality[i]) {
                EXPECT_EQ(mortality[i], c.mortality[i]);
            }
        }
        for (int h = 0; h < kHorizonCount; ++h) {
            if (c.curve[h] >= 0) {
                EXPECT_EQ(e.curve.points[h], c.curve[h]) << "horizon " << h;
            }
        }
        // Every score here, infinities included, yields an available curve, unlike the NaN score
        // tested below.
        EXPECT_TRUE(e.curve.available);
        if (c.lifeExpectancy) {
            EXPECT_EQ(e.lifeExpectancyText, c.lifeExpectancy);
        }
    }
}

TEST(SurvivalEstimate, DefaultPatientDetails) {
    const SurvivalEstimate e = survivalEstimate(riskScore(defaultModelInputs()).baseline);
    // The four curve points from the unrounded survival are truncated.
    EXPECT_NEAR(100 * (1 - e.survival[H025]), 3.40, 0.01);
    EXPECT_NEAR(100 * (1 - e.survival[H050]), 6.72, 0.01);
    EXPECT_NEAR(100 * (1 - e.survival[H3]), 35.7, 0.05);
    EXPECT_NEAR(100 * (1 - e.survival[H4]), 45.9, 0.05);
    EXPECT_EQ(e.displayedSurvival1, 87);
    EXPECT_EQ(e.displayedSurvival2, 75);
    EXPECT_EQ(e.displayedSurvival5, 45);
    // The displayed 1-year mortality is 13, not above 42, so the polynomial applies.
    EXPECT_EQ(e.lifeExpectancy, polynomial(e.survival[H5]));
    EXPECT_NEAR(e.lifeExpectancy, 5.20, 0.01);
}

TEST(SurvivalEstimate, SurvivalIsBaseToThePowerOfExpScore) {
    for (double score : {-2.5, -0.3, 0.0, 0.7, 1.24, 2.2, 4.9}) {
        const SurvivalEstimate e = survivalEstimate(score);
        // Exact pow and exp, so no other grouping of the formula would pass.
        for (int h = 0; h < kHorizonCount; ++h)
            EXPECT_EQ(e.survival[h], std::pow(BaseSurvival[h], std::exp(score))) << score << ' ' << h;
        // The 1-, 2- and 5-year points come from the text the physician reads.
        EXPECT_EQ(e.curve.points[H1], 100 - static_cast<int>(textToNumber(e.survivalText1)));
        EXPECT_EQ(e.curve.points[H2], 100 - static_cast<int>(textToNumber(e.survivalText2)));
        EXPECT_EQ(e.curve.points[H5], 100 - static_cast<int>(textToNumber(e.survivalText5)));
        // The 5-year mortality text carries the same number as the 5-year curve point.
        EXPECT_EQ(textToNumber(e.mortalityText5), e.curve.points[H5]);
    }
}

TEST(SurvivalEstimate, ScoreThreeSwitchesToTheConstantHazard) {
    const SurvivalEstimate e = survivalEstimate(3);
    // The polynomial would give about 1.58 years. Displayed 1-year mortality 56 is above 42, so
    // the result is 1 / -ln(0.44) ≈ 1.22, shown as "1.2".
    EXPECT_NEAR(polynomial(e.survival[H5]), 1.58, 0.01);
    EXPECT_EQ(e.lifeExpectancy, 1 / (-std::log(1 - 56 / 100.0)));
}

TEST(SurvivalEstimate, DisplayedRoundingDecidesTheFormula) {
    // 57.6% shows as 58%: mortality property 42, polynomial kept although the
    // unrounded mortality 42.4% is above 42.
    const SurvivalEstimate shows58 = survivalEstimate(scoreForOneYearSurvival(0.576));
    EXPECT_EQ(shows58.survivalText1, "58%");
    EXPECT_EQ(shows58.curve.points[H1], 42);
    EXPECT_EQ(shows58.lifeExpectancy, polynomial(shows58.survival[H5]));

    // Exactly 58% also shows mortality 42; the switch needs more than 42, so the polynomial stays.
    const SurvivalEstimate exact58 = survivalEstimate(scoreForOneYearSurvival(0.58));
    EXPECT_EQ(exact58.curve.points[H1], 42);
    EXPECT_EQ(exact58.lifeExpectancy, polynomial(exact58.survival[H5]));

    const SurvivalEstimate shows57 = survivalEstimate(scoreForOneYearSurvival(0.57));
    EXPECT_EQ(shows57.curve.points[H1], 43);
    // 57% shows mortality 43, above 42, so life expectancy is 1 / -ln(0.57) ≈ 1.78.
    EXPECT_EQ(shows57.lifeExpectancy, 1 / (-std::log(1 - 43 / 100.0)));
    EXPECT_NEAR(shows57.lifeExpectancy, 1.78, 0.01);
}

TEST(SurvivalEstimate, NoCapOnLifeExpectancy) {
    // At score -6, S5 is near 1, y is strongly negative and the polynomial grows large. Nothing
    // bounds it before formatting.
    const SurvivalEstimate e = survivalEstimate(-6);
    EXPECT_GT(e.survival[H5], 0.999);
    EXPECT_GT(e.lifeExpectancy, 125);
    EXPECT_EQ(e.lifeExpectancyText, formatNumber(e.lifeExpectancy, NumberPattern::OneDecimal));
}

TEST(SurvivalEstimate, ScoreThatIsNotANumberShowsNothing) {
    const SurvivalEstimate e = survivalEstimate(std::nan(""));
    for (const std::string* t : {&e.survivalText1, &e.survivalText2, &e.survivalText5, &e.mortalityText1,
                                 &e.mortalityText2, &e.mortalityText5, &e.lifeExpectancyText})
        EXPECT_EQ(*t, "--");
    EXPECT_FALSE(e.curve.available);
    // The curve points are all zero rather than left unset.
    EXPECT_EQ(e.curve.points, (std::array<std::int32_t, 7>{}));
}

// Compares every shown field of two estimates. lifeExpectancy is compared unless both are NaN,
// since NaN never equals itself.
void expectSameEstimate(const SurvivalEstimate& a, const SurvivalEstimate& b, double score) {
    EXPECT_EQ(a.survivalText1, b.survivalText1) << score;
    EXPECT_EQ(a.survivalText2, b.survivalText2) << score;
    EXPECT_EQ(a.survivalText5, b.survivalText5) << score;
    EXPECT_EQ(a.mortalityText1, b.mortalityText1) << score;
    EXPECT_EQ(a.mortalityText2, b.mortalityText2) << score;
    EXPECT_EQ(a.mortalityText5, b.mortalityText5) << score;
    EXPECT_EQ(a.lifeExpectancyText, b.lifeExpectancyText) << score;
    EXPECT_EQ(a.curve.points, b.curve.points) << score;
    EXPECT_EQ(a.curve.available, b.curve.available) << score;
    if (!std::isnan(a.lifeExpectancy) || !std::isnan(b.lifeExpectancy)) {
        EXPECT_EQ(a.lifeExpectancy, b.lifeExpectancy) << score;
    }
}

TEST(SurvivalEstimate, BothScenariosAtOnceMatchOneAtATime) {
    // Thirteen scores, including infinities and NaN, are paired in all 169 ordered combinations to
    // catch one scenario's value leaking into the other.
    const double scores[] = {-60, -6, -1.2, 0, 0.55, 1.24, 2.9, 3, 4.4, 9, kInf, -kInf, std::nan("")};
    for (double first : scores) {
        for (double second : scores) {
            SurvivalEstimate a, b;
            // Fills a from first and b from second in a single call.
            survivalEstimates(first, second, a, b);
            expectSameEstimate(a, survivalEstimate(first), first);
            expectSameEstimate(b, survivalEstimate(second), second);
        }
    }
}

TEST(SurvivalEstimate, DisplayedNumbersAgreeWithTheTexts) {
    // Over a fine sweep of scores: the 1-, 2- and 5-year curve points are
    // 100 minus the survival text, the mortality text shows the same number,
    // and the four other points are the truncated unrounded mortality.
    for (double score = -4; score <= 6; score += 0.001) {
        // The loop adds 0.001 repeatedly, so the score drifts slightly off exact thousandths;
        // about 10,001 scores are checked.
        const SurvivalEstimate e = survivalEstimate(score);
        const std::string* survival[] = {&e.survivalText1, &e.survivalText2, &e.survivalText5};
        const std::string* mortality[] = {&e.mortalityText1, &e.mortalityText2, &e.mortalityText5};
        const int horizon[] = {H1, H2, H5};
        for (int i = 0; i < 3; ++i) {
            const int shown = static_cast<int>(textToNumber(*survival[i]));
            // The survival text is round(survival * 100). For example, 57.6% shows as 58.
            ASSERT_EQ(shown, std::round(e.survival[horizon[i]] * 100)) << score;
            ASSERT_EQ(e.curve.points[horizon[i]], 100 - shown) << score;
            // The mortality text is a bare integer with a percent sign, no decimals.
            ASSERT_EQ(*mortality[i], std::to_string(100 - shown) + "%") << score;
        }
        for (int h : {H025, H050, H3, H4})
            ASSERT_EQ(e.curve.points[h], static_cast<int>(100 * (1 - e.survival[h]))) << score;
        // The displayed, not the unrounded, 1-year mortality decides between the constant hazard
        // and the polynomial.
        ASSERT_EQ(e.lifeExpectancy, e.curve.points[H1] > 42
                                        ? 1 / (-std::log(1 - e.curve.points[H1] / 100.0))
                                        : polynomial(e.survival[H5])) << score;
    }
}

TEST(MeanLifeExpectancy, SwitchAboveFortyTwo) {
    const double s5 = 0.2;
    // With both integer arguments at the threshold 42 the polynomial is kept; at 43 the constant
    // hazard takes over.
    EXPECT_EQ(meanLifeExpectancy(s5, 42, 42), polynomial(s5));
    EXPECT_EQ(meanLifeExpectancy(s5, 43, 43), 1 / (-std::log(1 - 43 / 100.0)));
    // -ln 0 is +inf, and 1 / +inf is 0 rather than an error.
    EXPECT_EQ(meanLifeExpectancy(0, 100, 100), 0); // 1 / -ln 0
}

TEST(EvaluateModel, BothScenariosAndEligibility) {
    ModelInputs in = defaultModelInputs();
    // A planned beta-blocker lowers only the intervention score (-0.416), so the two
    // life-expectancy texts must differ.
    in.newbblocker = true;
    const ModelResult r = evaluateModel(in);
    EXPECT_EQ(r.scores.baseline, riskScore(in).baseline);
    EXPECT_EQ(r.scores.intervention, riskScore(in).intervention);
    EXPECT_EQ(r.baseline.survivalText1, survivalEstimate(r.scores.baseline).survivalText1);
    EXPECT_EQ(r.intervention.lifeExpectancyText,
              survivalEstimate(r.scores.intervention).lifeExpectancyText);
    EXPECT_NE(r.baseline.lifeExpectancyText, r.intervention.lifeExpectancyText);
    // Default patient: only the ICD is eligible.
    EXPECT_TRUE(r.eligibility.newicd);
    EXPECT_FALSE(r.eligibility.newbiv || r.eligibility.newbivicd || r.eligibility.lvad);
}

TEST(EvaluateModel, LvadFollowsTheBaselineTwoYearMortality) {
    ModelInputs in = defaultModelInputs();
    // NYHA index 5 with ef 20 makes the default patient eligible for an LVAD.
    in.chfclass = 5;
    in.ef = 20;
    EXPECT_TRUE(evaluateModel(in).eligibility.lvad);
    in.age = -2000; // absurd, but typed values are not checked: 2-year survival shows 100%
    const ModelResult low = evaluateModel(in);
    // ASSERT halts the test if 2-year mortality is not 0, because the eligibility check below
    // would then show nothing.
    ASSERT_EQ(low.baseline.curve.points[H2], 0);
    EXPECT_FALSE(low.eligibility.lvad);
    in = defaultModelInputs();
    in.chfclass = 5;
    in.ef = 20;
    in.weight = 0; // baseline score not a number: no mortality to pass the rule
    const ModelResult nan = evaluateModel(in);
    // A NaN score leaves the curve unavailable, and LVAD eligibility fails with it.
    EXPECT_FALSE(nan.baseline.curve.available);
    EXPECT_FALSE(nan.eligibility.lvad);
}

} // namespace
