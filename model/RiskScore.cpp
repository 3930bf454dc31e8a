// The risk score of both scenarios.
//
// Every operation below is written in the order and grouping that defines the
// score: each product, quotient, sum and difference is rounded on its own (the
// build forbids fused multiply-adds), so a regrouped expression would give a
// different double. Comparisons are written so that a value that is not a
// number takes the otherwise-branch.
#include "Model.h"

namespace korv {

double nyhaValue(std::int32_t chfclassIndex) {
    const double k = static_cast<double>(chfclassIndex);
    if (1 < chfclassIndex)
        return 2.0 + (k - 1.0) / 2.0;
    return k + 1.0;
}

double diureticDosePerKg(const ModelInputs& in) {
    const double w = in.weight;
    double d = in.furosemide / w;
    if (in.lasixIV)
        d = d / 0.6;
    if (in.bumexIV)
        d = d + ((in.bumetanide * 26.7) / w) / 0.8;
    else
        d = d + (in.bumetanide * 26.7) / w;
    if (in.demadexIV)
        d = d + ((in.torsemide * 2.0) / w) / 0.8;
    else
        d = d + (in.torsemide * 2.0) / w;
    // d is now the loop-diuretic dose; thiazides count only on top of one.
    if (0 < d)
        d = (d + (in.hctz * 3.2) / w) + (in.metolazone * 40.0) / w;
    if (in.chlorotzIV)
        d = d + ((in.chlorothiazide * 0.32) / w) / 0.2;
    else
        d = d + (in.chlorothiazide * 0.32) / w;
    return d;
}

double icdAdjustment(double score) {
    if (score > 1.98)
        return score;
    return (score + score * 0.27192) - 0.58986;
}

RiskScores riskScore(const ModelInputs& in) {
    // Common part.
    double s = ((in.age * 0.0086 + 2.96 / in.ef) + 79.1 / in.cholesterol)
               + static_cast<double>(in.gender) * 0.085;
    if (160 < in.sbp)
        s = s - 2.096;
    else
        s = s - in.sbp * 0.0131;
    if (47 < in.lymphocytes)
        s = s - 1.0199;
    else
        s = s - in.lymphocytes * 0.0217;
    if (in.uricAcid < 3.4)
        s = s + 0.2108;
    else
        s = s + in.uricAcid * 0.062;
    if (in.ischemic)
        s = s + 0.303;
    if (in.allopurinol)
        s = s + 0.452;
    s = s + nyhaValue(in.chfclass) * 0.47;
    s = s + diureticDosePerKg(in) * 0.164;
    if (in.hgb < 16)
        s = s + 0.117 * (16.0 - in.hgb);
    else
        s = s + 0.29 * (in.hgb - 16.0);
    if (in.sodium < 138)
        s = s + 0.0488 * (138.0 - in.sodium);
    if (in.devSupport)
        s = s + 1.072;
    s = s + static_cast<double>(in.pressors) * 0.157;
    if (in.statin)
        s = s - 0.462;

    double t = s;

    // Baseline: current medications and device.
    if (in.acei)
        s = s - 0.261;
    if (in.bblocker)
        s = s - 0.416;
    if (in.spironolactone)
        s = s - 0.301;
    if (in.arb)
        s = s - 0.163;
    if (in.icd || in.bivicd)
        s = icdAdjustment(s);

    // Intervention: planned medications, and the change from the current to
    // the planned device.
    if (in.newacei)
        t = t - 0.261;
    if (in.newbblocker)
        t = t - 0.416;
    if (in.newspironolactone)
        t = in.spironolactone ? t - 0.301 : t - 0.357;
    if (in.newarb)
        t = in.arb ? t - 0.163 : t - 0.139;
    if (in.newicd || in.newbivicd) {
        if (in.none && in.newbivicd) {
            t = t - 0.446;
        } else {
            if (in.biv && in.newicd)
                t = t + 0.301;
            if (in.icd && in.newbivicd)
                t = t - 0.145;
            if (in.bivicd && in.newicd)
                t = t + 0.145;
            t = icdAdjustment(t);
        }
    }
    if (in.newbiv && !(in.biv || in.bivicd))
        t = t - 0.301;
    if (in.newnone) {
        if (in.biv)
            t = t + 0.301;
        if (in.bivicd)
            t = t + 0.446;
    }
    if (in.lvad)
        t = t - 1.204;

    return {s, t};
}

} // namespace korv
