// Placeholder until the model is built.
#include "Model.h"

namespace korv {
double nyhaValue(std::int32_t) { return 0; }
double diureticDosePerKg(const ModelInputs&) { return 0; }
double icdAdjustment(double s) { return s; }
RiskScores riskScore(const ModelInputs&) { return {}; }
double meanLifeExpectancy(double, std::int32_t, double) { return 0; }
SurvivalEstimate survivalEstimate(double) { return {}; }
DeviceEligibility deviceEligibility(const ModelInputs&, std::int32_t, bool) { return {}; }
ModelResult evaluateModel(const ModelInputs&) { return {}; }
} // namespace korv
