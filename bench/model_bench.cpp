// Throughput of one complete recomputation, against the floor set by the
// libm calls that bit-identical results cannot avoid.
#include "DefaultInputs.h"
#include "Model.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using korv::ModelInputs;

// A few varied patients: the default one, a sick one whose 1-year mortality
// switches the life-expectancy formula, a healthy one and one with devices.
std::vector<ModelInputs> patients() {
    std::vector<ModelInputs> all;
    ModelInputs in = korv::defaultModelInputs();
    all.push_back(in);

    ModelInputs sick = in;
    sick.age = 78;
    sick.ef = 18;
    sick.sbp = 95;
    sick.furosemide = 160;
    sick.metolazone = 2.5;
    sick.hgb = 11;
    sick.sodium = 132;
    sick.chfclass = 5;
    sick.lvad = true;
    sick.newnone = false;
    all.push_back(sick);

    ModelInputs well = in;
    well.age = 45;
    well.ef = 40;
    well.sbp = 135;
    well.furosemide = 0;
    well.chfclass = 1;
    well.lymphocytes = 35;
    well.statin = true;
    well.bblocker = well.newbblocker = true;
    well.spironolactone = well.newspironolactone = true;
    all.push_back(well);

    ModelInputs devices = in;
    devices.ef = 22;
    devices.LBBB = true;
    devices.none = false;
    devices.biv = true;
    devices.newnone = false;
    devices.newbivicd = true;
    devices.torsemide = 40;
    devices.demadexIV = true;
    devices.uricAcid = 9.1;
    all.push_back(devices);
    return all;
}

void BM_evaluateModel(benchmark::State& state) {
    const std::vector<ModelInputs> all = patients();
    std::size_t i = 0;
    for (auto _ : state) {
        const korv::ModelResult r = korv::evaluateModel(all[i]);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % all.size();
    }
}
BENCHMARK(BM_evaluateModel);

// Per scenario: one exp, seven pow for the survival, four pow for the
// life-expectancy polynomial, one log, and a second log where the 1-year
// mortality switches the formula. Nothing else.
//
// The powers come through a volatile so that all four stay library calls:
// GCC turns pow(y, 2.0) with a literal 2 into y * y, in the model too, so the
// model itself makes one pow call fewer per polynomial than this floor.
void BM_libmFloor(benchmark::State& state) {
    struct Scores {
        double s[2];
    };
    volatile double powersSource[4] = {5.0, 4.0, 3.0, 2.0};
    const double p5 = powersSource[0], p4 = powersSource[1], p3 = powersSource[2],
                 p2 = powersSource[3];
    std::vector<Scores> scores;
    for (const ModelInputs& in : patients()) {
        const korv::RiskScores r = korv::riskScore(in);
        scores.push_back({{r.intervention, r.baseline}});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // Only const references go to DoNotOptimize: its read-write form,
        // applied to a loop variable, was seen to let GCC 12 use a stale
        // stack slot as the score.
        for (const double score : scores[i].s) {
            const double e = std::exp(score);
            double S[korv::kHorizonCount];
            for (int h = 0; h < korv::kHorizonCount; ++h)
                S[h] = std::pow(korv::BaseSurvival[h], e);
            const double y = std::log(1.0 - S[korv::H5]);
            const double polynomial =
                std::pow(y, p5) + std::pow(y, p4) + std::pow(y, p3) + std::pow(y, p2);
            const double m = 100.0 - std::round(S[korv::H1] * 100.0);
            const double L = m > 42 ? std::log(1.0 - m / 100.0) : polynomial;
            const auto& survival = S;
            benchmark::DoNotOptimize(survival);
            benchmark::DoNotOptimize(L);
        }
        i = (i + 1) % scores.size();
    }
}
BENCHMARK(BM_libmFloor);

} // namespace

BENCHMARK_MAIN();
