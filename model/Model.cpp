// One complete recomputation: both scores, both scenarios, the device rules.
#include "Model.h"

namespace korv {

ModelResult evaluateModel(const ModelInputs& in) {
    ModelResult r;
    r.scores = riskScore(in);
    survivalEstimates(r.scores.intervention, r.scores.baseline, r.intervention, r.baseline);
    r.eligibility = deviceEligibility(in, r.baseline.curve.points[H2], r.baseline.curve.available);
    return r;
}

} // namespace korv
