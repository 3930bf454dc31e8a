// Survival, mortality and mean life expectancy of one scenario.
//
// The 1-, 2- and 5-year survival is shown as a whole percent and the model
// goes on with the number that text shows, not with the unrounded value: the
// mortality texts, the 1-, 2- and 5-year curve points and the choice of the
// life-expectancy formula all rest on what the physician reads.
#include "Model.h"
#include "NumberFormatting.h"
#include "NumberText.h"

#include <cmath>
#include <limits>

namespace korv {

namespace {

// Life-expectancy polynomial in y = ln(1 - S5), coefficients by power.
constexpr double c0 = 1.509879;
constexpr double c1 = -7.291422;
constexpr double c2 = -2.716639;
constexpr double c3 = -1.702501;
constexpr double c4 = -0.3455408;
constexpr double c5 = -0.02528315;

// Above this 1-year mortality (whole percent) the polynomial no longer fits
// and the life expectancy comes from a constant hazard instead.
constexpr std::int32_t kMortalitySwitch = 42;

// The sum is formed in exactly this order; the powers are taken with pow.
double lifeExpectancyPolynomial(double y) {
    double L = c5 * std::pow(y, 5.0) + c4 * std::pow(y, 4.0);
    L = L + c3 * std::pow(y, 3.0);
    L = L + c2 * std::pow(y, 2.0);
    L = L + c1 * y;
    L = L + c0;
    return L;
}

// Life expectancy of a constant yearly hazard with the displayed 1-year mortality.
double constantHazardLifeExpectancy(double displayedMortality1) {
    return 1.0 / (-std::log(1.0 - displayedMortality1 / 100.0));
}

void setUnavailable(SurvivalEstimate& est) {
    // Nothing to show: every text says so and the chart leaves the scenario out.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    est.survival.fill(nan);
    est.displayedSurvival1 = est.displayedSurvival2 = est.displayedSurvival5 = nan;
    est.survivalText1 = est.survivalText2 = est.survivalText5 = kUnavailableText;
    est.mortalityText1 = est.mortalityText2 = est.mortalityText5 = kUnavailableText;
    est.lifeExpectancy = nan;
    est.lifeExpectancyText = kUnavailableText;
    est.curve.points.fill(0);
    est.curve.available = false;
}

// Texts and curve points from the survival fractions.
void setTextsAndCurve(SurvivalEstimate& est) {
    detail::formatPercentInto(est.survivalText1, est.survival[H1]);
    detail::formatPercentInto(est.survivalText2, est.survival[H2]);
    detail::formatPercentInto(est.survivalText5, est.survival[H5]);
    est.displayedSurvival1 = textToNumber(est.survivalText1);
    est.displayedSurvival2 = textToNumber(est.survivalText2);
    est.displayedSurvival5 = textToNumber(est.survivalText5);

    detail::formatPercentInto(est.mortalityText1, 1.0 - est.displayedSurvival1 / 100.0);
    detail::formatPercentInto(est.mortalityText2, 1.0 - est.displayedSurvival2 / 100.0);
    detail::formatPercentInto(est.mortalityText5, 1.0 - est.displayedSurvival5 / 100.0);

    auto& pts = est.curve.points;
    pts[H025] = toInt32(100.0 * (1.0 - est.survival[H025]));
    pts[H050] = toInt32(100.0 * (1.0 - est.survival[H050]));
    pts[H1] = toInt32(100.0 - est.displayedSurvival1);
    pts[H2] = toInt32(100.0 - est.displayedSurvival2);
    pts[H3] = toInt32(100.0 * (1.0 - est.survival[H3]));
    pts[H4] = toInt32(100.0 * (1.0 - est.survival[H4]));
    pts[H5] = toInt32(100.0 - est.displayedSurvival5);
    est.curve.available = true;
}

// Estimates for N scenarios. Each phase runs for all scenarios before the
// next, so the independent library calls of different scenarios can overlap
// in the processor; the results are those of one scenario at a time.
template <int N>
void estimate(const double (&score)[N], SurvivalEstimate* const (&out)[N]) {
    bool available[N];
    double hazardRatio[N];
    for (int n = 0; n < N; ++n) {
        available[n] = !std::isnan(score[n]);
        // exp(score) is the same for every horizon: evaluate it once.
        hazardRatio[n] = available[n] ? std::exp(score[n]) : 0.0;
    }
    for (int h = 0; h < kHorizonCount; ++h)
        for (int n = 0; n < N; ++n)
            if (available[n])
                out[n]->survival[h] = std::pow(BaseSurvival[h], hazardRatio[n]);

    bool switched[N] = {};
    double y[N] = {};
    for (int n = 0; n < N; ++n) {
        if (!available[n]) {
            setUnavailable(*out[n]);
            continue;
        }
        setTextsAndCurve(*out[n]);
        switched[n] = out[n]->curve.points[H1] > kMortalitySwitch;
        if (!switched[n])
            y[n] = std::log(1.0 - out[n]->survival[H5]);
    }
    for (int n = 0; n < N; ++n) {
        if (!available[n])
            continue;
        SurvivalEstimate& est = *out[n];
        // The displayed 1-year mortality is read back only when the switch applies.
        est.lifeExpectancy = switched[n]
            ? constantHazardLifeExpectancy(textToNumber(est.mortalityText1))
            : lifeExpectancyPolynomial(y[n]);
        detail::formatOneDecimalInto(est.lifeExpectancyText, est.lifeExpectancy);
    }
}

} // namespace

double meanLifeExpectancy(double survival5, std::int32_t mort1Property, double displayedMortality1) {
    if (mort1Property > kMortalitySwitch)
        return constantHazardLifeExpectancy(displayedMortality1);
    return lifeExpectancyPolynomial(std::log(1.0 - survival5));
}

SurvivalEstimate survivalEstimate(double score) {
    SurvivalEstimate est;
    const double scores[1] = {score};
    SurvivalEstimate* const out[1] = {&est};
    estimate(scores, out);
    return est;
}

void survivalEstimates(double firstScore, double secondScore, SurvivalEstimate& first,
                       SurvivalEstimate& second) {
    const double scores[2] = {firstScore, secondScore};
    SurvivalEstimate* const out[2] = {&first, &second};
    estimate(scores, out);
}

} // namespace korv
