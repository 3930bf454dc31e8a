#pragma once
// The survival model: two risk scores from one ModelInputs, survival,
// mortality and mean life expectancy for each, and the eligibility of the
// planned devices. Stateless: every call computes from its arguments alone.

#include "ModelInputs.h"

#include <array>
#include <cstdint>
#include <string>

namespace korv {

// ---- Risk score ----

struct RiskScores {
    double baseline = 0;      // current treatment
    double intervention = 0;  // planned treatment
};

double nyhaValue(std::int32_t chfclassIndex);
double diureticDosePerKg(const ModelInputs& in);
double icdAdjustment(double score);
RiskScores riskScore(const ModelInputs& in);

// ---- Survival ----

inline constexpr int kHorizonCount = 7;
// Horizons in years, in the order of every seven-element array below.
inline constexpr std::array<double, kHorizonCount> kHorizonYears{0.25, 0.5, 1, 2, 3, 4, 5};
// Survival of the reference patient (score 0) at each horizon.
inline constexpr std::array<double, kHorizonCount> BaseSurvival{
    0.99, 0.98, 0.9603, 0.9209, 0.8796, 0.8368, 0.7924};

// Index of a horizon in the seven-element arrays.
enum Horizon : int { H025 = 0, H050 = 1, H1 = 2, H2 = 3, H3 = 4, H4 = 5, H5 = 6 };

// Mortality percents at the seven horizons, as the window's integer result
// properties hold them and the chart draws them. `available` is false when the
// scenario's score is not a number: then the points are 0 and nothing is drawn.
struct MortalityCurve {
    std::array<std::int32_t, kHorizonCount> points{};
    bool available = true;
};

struct SurvivalEstimate {
    std::array<double, kHorizonCount> survival{};  // unrounded fractions
    // Whole percents the 1-, 2- and 5-year survival texts show (read back).
    double displayedSurvival1 = 0, displayedSurvival2 = 0, displayedSurvival5 = 0;
    std::string survivalText1, survivalText2, survivalText5;    // "0%"
    std::string mortalityText1, mortalityText2, mortalityText5; // "0%"
    double lifeExpectancy = 0;  // years, from the formula in force
    std::string lifeExpectancyText; // "#0.0"
    MortalityCurve curve;
};

// Mean life expectancy in years from the unrounded 5-year survival, the
// scenario's 1-year mortality property and the displayed 1-year mortality.
double meanLifeExpectancy(double survival5, std::int32_t mort1Property, double displayedMortality1);

// A score that is not a number has nothing to show: every text is "--", the
// numbers are NaN and the curve is unavailable. Any other value that is not
// finite where a text is formatted (the life expectancy of a score of minus
// infinity or far below zero, whose 5-year survival is exactly 1) shows "--".
SurvivalEstimate survivalEstimate(double score);

// Two scenarios at once, with the same results as two survivalEstimate calls
// (the library calls of both are interleaved, which is faster).
void survivalEstimates(double firstScore, double secondScore, SurvivalEstimate& first,
                       SurvivalEstimate& second);

// ---- Device eligibility ----

struct DeviceEligibility {
    bool newbiv = false;
    bool newbivicd = false;
    bool newicd = false;
    bool lvad = false;
};

// mort2compAvailable false (a baseline score that is not a number) counts as
// a 2-year mortality not above 0.5.
DeviceEligibility deviceEligibility(const ModelInputs& in, std::int32_t mort2comp,
                                    bool mort2compAvailable = true);

// ---- Everything updateProbs writes, from one call ----

struct ModelResult {
    RiskScores scores;
    SurvivalEstimate intervention;
    SurvivalEstimate baseline;
    DeviceEligibility eligibility;
};

ModelResult evaluateModel(const ModelInputs& in);

} // namespace korv
