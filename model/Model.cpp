// One complete recomputation: both scores, both scenarios, the device rules.
#include "Model.h"

namespace korv {

ModelResult evaluateModel(const ModelInputs& in) {
    ModelResult r;
    r.scores = riskScore(in);
    r.intervention = survivalEstimate(r.scores.intervention);
    r.baseline = survivalEstimate(r.scores.baseline);
    r.eligibility = deviceEligibility(in, r.baseline.curve.points[H2], r.baseline.curve.available);
    return r;
}

} // namespace korv
