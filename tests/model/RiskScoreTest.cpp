/*
 * Checks the model's risk-score functions against a separate transcription of the formula.
 * referenceCommon rebuilds the part that the baseline score (current treatment) and the
 * intervention score (planned treatment) share. It keeps the formula's own order of operations, so
 * EXPECT_EQ can require identical doubles. plainPatient is the starting point of nearly every
 * test, a patient whose two scores both equal that part. Fixed edge cases, a seeded random sweep
 * and tables of medication and device combinations then compare riskScore, diureticDosePerKg,
 * nyhaValue and icdAdjustment with these references, including zero, infinite and not-a-number
 * inputs.
 */
#include "DefaultInputs.h"
#include "Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

using namespace korv;

namespace {

// The common part of the score, transcribed term by term from the model's
// definition (its own order and grouping), to check the library bit for bit.
double referenceCommon(const ModelInputs& in) {
    // Grouping runs strictly left to right, because another association can change the last bit of
    // the sum. An ef or cholesterol of zero divides to +inf, which NonFiniteInputs relies on.
    double s = ((in.age * 0.0086 + 2.96 / in.ef) + 79.1 / in.cholesterol) + in.gender * 0.085;
    // The cap 2.096 equals 160 * 0.0131, so the capped branch and the product branch meet at the
    // pivot. A NaN sbp fails the comparison, goes through the product and makes the score NaN.
    s = (160 < in.sbp) ? s - 2.096 : s - in.sbp * 0.0131;
    // Same pattern: 47 * 0.0217 = 1.0199, so any lymphocyte count above 47 contributes exactly
    // what 47 does.
    s = (47 < in.lymphocytes) ? s - 1.0199 : s - in.lymphocytes * 0.0217;
    // Here the fixed value sits below the pivot: 3.4 * 0.062 = 0.2108, so any uric acid under 3.4
    // adds as much as 3.4.
    s = (in.uricAcid < 3.4) ? s + 0.2108 : s + in.uricAcid * 0.062;
    if (in.ischemic) s = s + 0.303;
    if (in.allopurinol) s = s + 0.452;
    const int k = in.chfclass;
    // Maps NYHA index k = 0..5 to 1, 2, 2.5, 3, 3.5, 4 before weighting by 0.47. For example, k =
    // 2 gives 2 + (2 - 1.0) / 2 = 2.5. The 1.0 keeps the arithmetic in double, so extreme int
    // values cannot overflow.
    s = s + (1 < k ? 2 + (k - 1.0) / 2 : k + 1.0) * 0.47;

    const double w = in.weight;
    double d = in.furosemide / w;
    // IV furosemide counts as the dose divided by 0.6. For example, 40 mg at 80 kg gives 0.5 / 0.6
    // ≈ 0.833.
    if (in.lasixIV) d = d / 0.6;
    // Bumetanide is scaled by 26.7 and torsemide by 2 into the same per-kilogram units, and each
    // is divided by 0.8 when given IV.
    d = in.bumexIV ? d + ((in.bumetanide * 26.7) / w) / 0.8 : d + (in.bumetanide * 26.7) / w;
    d = in.demadexIV ? d + ((in.torsemide * 2) / w) / 0.8 : d + (in.torsemide * 2) / w;
    // Hydrochlorothiazide and metolazone count only when some loop dose is already present. With d
    // at zero they are ignored.
    if (0 < d) d = (d + (in.hctz * 3.2) / w) + (in.metolazone * 40) / w;
    // Chlorothiazide sits outside that gate and always counts; IV doses are divided by 0.2.
    d = in.chlorotzIV ? d + ((in.chlorothiazide * 0.32) / w) / 0.2
                      : d + (in.chlorothiazide * 0.32) / w;
    s = s + d * 0.164;

    // Haemoglobin is V-shaped around 16: 9.1 adds 0.117 * 6.9 = 0.8073, 17.5 adds 0.29 * 1.5 =
    // 0.435, and 16 adds zero on either branch.
    s = (in.hgb < 16) ? s + 0.117 * (16 - in.hgb) : s + 0.29 * (in.hgb - 16);
    // Sodium counts only below 138. For example, 129 adds 0.0488 * 9 = 0.4392, while 138 and above
    // add nothing.
    if (in.sodium < 138) s = s + 0.0488 * (138 - in.sodium);
    if (in.devSupport) s = s + 1.072;
    s = s + in.pressors * 0.157;
    if (in.statin) s = s - 0.462;
    return s;
}

// The default patient without any medication or device term of its own, so
// both scores are the common part.
ModelInputs plainPatient() {
    ModelInputs in = defaultModelInputs();
    // Clears both the current and the planned flag, removing the -0.261 that the default patient
    // carries in both scores (see DefaultPatient).
    in.acei = in.newacei = false;
    return in;
}

// Compares doubles exactly, except that an expected NaN only requires a NaN, since NaN never
// equals itself.
void expectBits(double actual, double expected, const char* what) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what;
    else
        EXPECT_EQ(actual, expected) << what;
}

TEST(RiskScore, DefaultPatient) {
    const ModelInputs in = defaultModelInputs();
    // 0.625 is 50 mg of furosemide over 80 kg, the same default dose and weight the DiureticDose
    // expectations are written with.
    EXPECT_EQ(diureticDosePerKg(in), 0.625);
    const RiskScores r = riskScore(in);
    // The default patient's current and planned treatment contribute equal terms, so the two
    // scores coincide.
    EXPECT_EQ(r.baseline, r.intervention);
    EXPECT_NEAR(r.baseline, 1.24, 0.01);
    // The ACE-I term is the only one outside the common part, subtracted after it.
    EXPECT_EQ(r.baseline, referenceCommon(in) - 0.261);
}

TEST(RiskScore, CommonTermsMatchTheDefinitionBitForBit) {
    struct Case {
        const char* name;
        std::function<void(ModelInputs&)> change;
    };
    // Each case edits one or a few inputs of a fresh plain patient. Paired names sit on either
    // side of a pivot, and NYHA 4 is index 5 of the table.
    const Case cases[] = {
        {"default", [](ModelInputs&) {}},
        {"sbp 160 (pivot, product branch)", [](ModelInputs& in) { in.sbp = 160; }},
        {"sbp 170 (capped)", [](ModelInputs& in) { in.sbp = 170; }},
        {"sbp 159.9", [](ModelInputs& in) { in.sbp = 159.9; }},
        {"lymphocytes 47", [](ModelInputs& in) { in.lymphocytes = 47; }},
        {"lymphocytes 60", [](ModelInputs& in) { in.lymphocytes = 60; }},
        {"uric acid 3.4", [](ModelInputs& in) { in.uricAcid = 3.4; }},
        {"uric acid 2.0", [](ModelInputs& in) { in.uricAcid = 2.0; }},
        {"hgb 16", [](ModelInputs& in) { in.hgb = 16; }},
        {"hgb 17.5", [](ModelInputs& in) { in.hgb = 17.5; }},
        {"hgb 9.1", [](ModelInputs& in) { in.hgb = 9.1; }},
        {"sodium 138", [](ModelInputs& in) { in.sodium = 138; }},
        {"sodium 129", [](ModelInputs& in) { in.sodium = 129; }},
        {"female", [](ModelInputs& in) { in.gender = 0; }},
        {"not ischemic", [](ModelInputs& in) { in.ischemic = false; }},
        {"allopurinol", [](ModelInputs& in) { in.allopurinol = true; }},
        {"statin", [](ModelInputs& in) { in.statin = true; }},
        {"devSupport", [](ModelInputs& in) { in.devSupport = true; }},
        {"pressors 5", [](ModelInputs& in) { in.pressors = 5; }},
        {"NYHA 2-3", [](ModelInputs& in) { in.chfclass = 2; }},
        {"NYHA 4", [](ModelInputs& in) { in.chfclass = 5; }},
        {"IV furosemide", [](ModelInputs& in) { in.lasixIV = true; }},
        {"bumetanide", [](ModelInputs& in) { in.bumetanide = 2; }},
        {"IV bumetanide", [](ModelInputs& in) { in.bumetanide = 2; in.bumexIV = true; }},
        {"torsemide", [](ModelInputs& in) { in.torsemide = 40; }},
        {"IV torsemide", [](ModelInputs& in) { in.torsemide = 40; in.demadexIV = true; }},
        {"thiazides on a loop dose", [](ModelInputs& in) { in.hctz = 25; in.metolazone = 5; }},
        {"chlorothiazide", [](ModelInputs& in) { in.chlorothiazide = 500; }},
        {"IV chlorothiazide", [](ModelInputs& in) { in.chlorothiazide = 500; in.chlorotzIV = true; }},
        {"everything at once", [](ModelInputs& in) {
             // Moves every input away from the default at once, including all four IV flags, so
             // all terms interact in one score.
             in.age = 81.5; in.weight = 63.2; in.ef = 17; in.sbp = 96; in.furosemide = 120;
             in.bumetanide = 1; in.torsemide = 10; in.hctz = 12.5; in.metolazone = 2.5;
             in.chlorothiazide = 250; in.lasixIV = in.bumexIV = in.demadexIV = in.chlorotzIV = true;
             in.hgb = 10.3; in.lymphocytes = 11; in.uricAcid = 9.7; in.cholesterol = 131;
             in.sodium = 131; in.gender = 0; in.chfclass = 4; in.pressors = 2;
             in.allopurinol = in.statin = in.devSupport = true;
         }},
        {"sbp not a number", [](ModelInputs& in) { in.sbp = std::nan(""); }},
    };
    // Each case starts from a new plain patient, so changes never accumulate across cases. With no
    // treatment terms, both scores must equal the reference.
    for (const auto& c : cases) {
        ModelInputs in = plainPatient();
        c.change(in);
        const RiskScores r = riskScore(in);
        const double expected = referenceCommon(in);
        expectBits(r.baseline, expected, c.name);
        expectBits(r.intervention, expected, c.name);
    }
}

TEST(RiskScore, RandomPatientsMatchTheDefinitionBitForBit) {
    // Grouping slips change only the last bits, and only for some values:
    // many varied patients find them.
    std::mt19937 rng(20261214);
    // Each draw builds a distribution on the shared engine. The fixed seed makes the 5000 patients
    // the same on every run.
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto flip = [&] { return std::bernoulli_distribution(0.5)(rng); };
    // Half of all doses are exactly zero, so the thiazide gate is exercised both closed and open.
    auto dose = [&](double hi) { return flip() ? 0.0 : uniform(0, hi); };
    for (int i = 0; i < 5000; ++i) {
        ModelInputs in = plainPatient();
        in.age = uniform(18, 100);
        in.weight = uniform(35, 180);
        in.ef = uniform(5, 75);
        in.sbp = uniform(70, 200);
        in.furosemide = dose(500);
        in.bumetanide = dose(10);
        in.torsemide = dose(200);
        in.metolazone = dose(20);
        in.hctz = dose(100);
        in.chlorothiazide = dose(1000);
        in.hgb = uniform(6, 20);
        in.lymphocytes = uniform(1, 60);
        in.uricAcid = uniform(1, 15);
        in.cholesterol = uniform(80, 400);
        in.sodium = uniform(120, 150);
        in.gender = flip();
        // Indices 0..5 cover every entry of the NYHA mapping.
        in.chfclass = std::uniform_int_distribution<int>(0, 5)(rng);
        in.pressors = std::uniform_int_distribution<int>(0, 5)(rng);
        in.ischemic = flip();
        in.allopurinol = flip();
        in.statin = flip();
        in.devSupport = flip();
        in.lasixIV = flip();
        in.bumexIV = flip();
        in.demadexIV = flip();
        in.chlorotzIV = flip();
        const double expected = referenceCommon(in);
        const RiskScores r = riskScore(in);
        // ASSERT stops at the first mismatch, so a grouping slip reports one patient instead of
        // thousands.
        ASSERT_EQ(r.baseline, expected) << "patient " << i;
        ASSERT_EQ(r.intervention, expected) << "patient " << i;
    }
}

TEST(RiskScore, CappedTermsJoinAtTheirPivots) {
    // The caps equal the product at the pivot, so both sides give one score.
    const std::pair<std::function<void(ModelInputs&, double)>, std::pair<double, double>> pairs[] = {
        {[](ModelInputs& in, double v) { in.sbp = v; }, {160, 170}},
        {[](ModelInputs& in, double v) { in.lymphocytes = v; }, {47, 60}},
        {[](ModelInputs& in, double v) { in.uricAcid = v; }, {3.4, 2.0}},
    };
    // Each setter is applied to one patient at the pivot and one on the capped side; for example,
    // sbp 160 and 170 both subtract 2.096.
    for (const auto& [set, values] : pairs) {
        ModelInputs a = plainPatient(), b = plainPatient();
        set(a, values.first);
        set(b, values.second);
        EXPECT_EQ(riskScore(a).baseline, riskScore(b).baseline) << values.first;
    }
    ModelInputs hgb16 = plainPatient();
    hgb16.hgb = 16;
    ModelInputs na138 = plainPatient(), na150 = plainPatient();
    na138.sodium = 138;
    na150.sodium = 150;
    // Sodium 138 and 150 both add nothing, so the two scores are identical.
    EXPECT_EQ(riskScore(na138).baseline, riskScore(na150).baseline);
    // At hgb 16 both branches contribute zero, and the library must agree bit for bit.
    EXPECT_EQ(riskScore(hgb16).baseline, referenceCommon(hgb16));
}

TEST(RiskScore, DiureticDose) {
    struct Case {
        const char* name;
        std::function<void(ModelInputs&)> change;
        // The dose per kilogram expected after the change; every expression assumes the plain
        // patient's 80 kg.
        double expected;
    };
    const Case cases[] = {
        {"IV furosemide 40 at 80 kg",
         [](ModelInputs& in) { in.furosemide = 40; in.lasixIV = true; }, (40.0 / 80) / 0.6},
        {"bumetanide, IV", [](ModelInputs& in) { in.furosemide = 0; in.bumetanide = 2; in.bumexIV = true; },
         ((2 * 26.7) / 80) / 0.8},
        {"torsemide, IV", [](ModelInputs& in) { in.furosemide = 0; in.torsemide = 20; in.demadexIV = true; },
         ((20.0 * 2) / 80) / 0.8},
        {"no loop dose: thiazides gated", [](ModelInputs& in) { in.furosemide = 0; in.hctz = 50; in.metolazone = 10; },
         0},
        {"no loop dose: chlorothiazide counts",
         [](ModelInputs& in) { in.furosemide = 0; in.hctz = 50; in.chlorothiazide = 500; }, (500 * 0.32) / 80},
        {"IV chlorothiazide", [](ModelInputs& in) { in.furosemide = 0; in.chlorothiazide = 500; in.chlorotzIV = true; },
         ((500 * 0.32) / 80) / 0.2},
        {"loop dose opens the gate", [](ModelInputs& in) { in.hctz = 25; in.metolazone = 5; },
         (50.0 / 80 + (25 * 3.2) / 80) + (5.0 * 40) / 80},
    };
    for (const auto& c : cases) {
        ModelInputs in = plainPatient();
        c.change(in);
        // Exact comparison: each expected value is built with the same operations in the same
        // order as the dose formula.
        EXPECT_EQ(diureticDosePerKg(in), c.expected) << c.name;
    }
    // Without a loop diuretic, thiazides leave the score alone.
    ModelInputs noLoop = plainPatient();
    noLoop.furosemide = 0;
    ModelInputs thiazides = noLoop;
    thiazides.hctz = 50;
    thiazides.metolazone = 10;
    // With furosemide at zero the gate stays closed, so adding the two gated thiazides leaves the
    // score bit-identical.
    EXPECT_EQ(riskScore(noLoop).baseline, riskScore(thiazides).baseline);
    // Zero weight: zero over zero is not a number, and so is the score.
    ModelInputs noWeight = plainPatient();
    noWeight.weight = 0;
    EXPECT_TRUE(std::isnan(riskScore(noWeight).baseline));
}

TEST(RiskScore, NyhaValues) {
    // For k <= 1 the value is k + 1; above that it is 2 + (k - 1) / 2.
    const double expected[] = {1, 2, 2.5, 3, 3.5, 4};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(nyhaValue(k), expected[k]) << k;
    // Out-of-range indices stay defined.
    EXPECT_EQ(nyhaValue(-1), 0);
    // Both int extremes are evaluated in double. For example, INT_MIN + 1.0 = -2147483647, so
    // neither end overflows.
    EXPECT_EQ(nyhaValue(2147483647), 2 + (2147483647.0 - 1) / 2);
    EXPECT_EQ(nyhaValue(-2147483647 - 1), -2147483648.0 + 1);
}

TEST(RiskScore, IcdAdjustment) {
    // A score of 1.98 or less is scaled by 1.27192 and lowered by 0.58986: 1.98 + 0.5384 - 0.58986
    // ≈ 1.9285. A score of 1.99 passes unchanged.
    EXPECT_EQ(icdAdjustment(1.98), (1.98 + 1.98 * 0.27192) - 0.58986);
    EXPECT_NEAR(icdAdjustment(1.98), 1.93, 0.01);
    EXPECT_EQ(icdAdjustment(1.99), 1.99);
    EXPECT_EQ(icdAdjustment(-1), (-1 + -1 * 0.27192) - 0.58986);
    const double inf = std::numeric_limits<double>::infinity();
    // +inf lies above the threshold and comes back as is; NaN propagates.
    EXPECT_EQ(icdAdjustment(inf), inf);
    EXPECT_TRUE(std::isnan(icdAdjustment(std::nan(""))));
}

TEST(RiskScore, MedicationTerms) {
    struct Case {
        const char* name;
        std::function<void(ModelInputs&)> change;
        double baselineTerm;      // added to the common part
        double interventionTerm;
    };
    // The baseline term follows the current flag and the intervention term follows the planned
    // one. ACE-I and beta-blocker weigh the same either way, but a newly started aldosterone
    // blocker (-0.357) or ARB (-0.139) weighs differently from a continued one.
    const Case cases[] = {
        {"ACE-I current and planned", [](ModelInputs& in) { in.acei = in.newacei = true; }, -0.261, -0.261},
        {"ACE-I current only", [](ModelInputs& in) { in.acei = true; }, -0.261, 0},
        {"beta-blocker planned only", [](ModelInputs& in) { in.newbblocker = true; }, 0, -0.416},
        {"aldosterone blocker continued", [](ModelInputs& in) { in.spironolactone = in.newspironolactone = true; },
         -0.301, -0.301},
        {"aldosterone blocker new", [](ModelInputs& in) { in.newspironolactone = true; }, 0, -0.357},
        {"aldosterone blocker stopped", [](ModelInputs& in) { in.spironolactone = true; }, -0.301, 0},
        {"ARB continued", [](ModelInputs& in) { in.arb = in.newarb = true; }, -0.163, -0.163},
        {"ARB new", [](ModelInputs& in) { in.newarb = true; }, 0, -0.139},
        {"ARB stopped", [](ModelInputs& in) { in.arb = true; }, -0.163, 0},
    };
    for (const auto& c : cases) {
        ModelInputs in = plainPatient();
        c.change(in);
        const double common = referenceCommon(in);
        const RiskScores r = riskScore(in);
        // Exact: each medication term is added to the common part after it has been computed.
        EXPECT_EQ(r.baseline, common + c.baselineTerm) << c.name;
        EXPECT_EQ(r.intervention, common + c.interventionTerm) << c.name;
    }
    // Statin and allopurinol count in both scores alike.
    ModelInputs statin = plainPatient();
    statin.statin = true;
    const RiskScores rs = riskScore(statin);
    EXPECT_EQ(rs.baseline, rs.intervention);
    // Statin is the last step of the common part, so the plain score minus 0.462 matches bit for
    // bit.
    EXPECT_EQ(rs.baseline, riskScore(plainPatient()).baseline - 0.462);
    ModelInputs allo = plainPatient();
    allo.allopurinol = true;
    EXPECT_EQ(riskScore(allo).baseline, riskScore(allo).intervention);
    // Allopurinol is added mid-formula, so later steps round differently and the difference is
    // only close to 0.452.
    EXPECT_NEAR(riskScore(allo).baseline - riskScore(plainPatient()).baseline, 0.452, 1e-12);
}

TEST(RiskScore, MedicationsApplyInOrder) {
    ModelInputs in = plainPatient();
    in.acei = in.bblocker = in.spironolactone = in.arb = true;
    in.newacei = in.newbblocker = in.newspironolactone = in.newarb = true;
    const double c = referenceCommon(in);
    const RiskScores r = riskScore(in);
    // Terms are subtracted in the order ACE-I, beta-blocker, aldosterone blocker, ARB. Another
    // order could differ in the last bit and fail EXPECT_EQ.
    EXPECT_EQ(r.baseline, (((c - 0.261) - 0.416) - 0.301) - 0.163);
    EXPECT_EQ(r.intervention, (((c - 0.261) - 0.416) - 0.301) - 0.163);
}

// One value per device button. NoButton leaves every flag of a group false, and Lvad exists only
// among planned devices.
enum Dev { None, Biv, Icd, BivIcd, Lvad, NoButton };

// Sets exactly one current-device flag for None, Biv, Icd or BivIcd; Lvad and NoButton set none.
void setCurrent(ModelInputs& in, Dev d) {
    in.none = d == None;
    in.biv = d == Biv;
    in.icd = d == Icd;
    in.bivicd = d == BivIcd;
}

// Same for planned devices, with the lvad flag added.
void setPlanned(ModelInputs& in, Dev d) {
    in.newnone = d == None;
    in.newbiv = d == Biv;
    in.newicd = d == Icd;
    in.newbivicd = d == BivIcd;
    in.lvad = d == Lvad;
}

TEST(RiskScore, DeviceTermsForEveryCurrentAndPlannedDevice) {
    struct Cell {
        Dev current, planned;
        double term;
        bool adjust;
    };
    // Each row gives the term added to the intervention for one current -> planned pair. For
    // example, None -> Biv subtracts 0.301, Biv -> None adds it back, and any current device ->
    // Lvad gives -1.204. adjust marks rows whose intervention score goes through icdAdjustment.
    const Cell cells[] = {
        {None, None, 0, false},       {None, Biv, -0.301, false},  {None, Icd, 0, true},
        {None, BivIcd, -0.446, false}, {None, Lvad, -1.204, false},
        {Biv, None, 0.301, false},     {Biv, Biv, 0, false},        {Biv, Icd, 0.301, true},
        {Biv, BivIcd, 0, true},        {Biv, Lvad, -1.204, false},
        {Icd, None, 0, false},         {Icd, Biv, -0.301, false},   {Icd, Icd, 0, true},
        {Icd, BivIcd, -0.145, true},   {Icd, Lvad, -1.204, false},
        {BivIcd, None, 0.446, false},  {BivIcd, Biv, 0, false},     {BivIcd, Icd, 0.145, true},
        {BivIcd, BivIcd, 0, true},     {BivIcd, Lvad, -1.204, false},
        // No button of a group on: no device term of that group.
        {NoButton, Icd, 0, true},      {NoButton, BivIcd, 0, true}, {Biv, NoButton, 0, false},
    };
    // Indexed by Dev value, for failure messages only.
    const char* names[] = {"none", "biv", "icd", "bivicd", "lvad", "no button"};
    for (const auto& c : cells) {
        ModelInputs in = plainPatient();
        setCurrent(in, c.current);
        setPlanned(in, c.planned);
        const double common = referenceCommon(in);
        // Above 1.98 the adjustment returns its input, so a missing adjustment would pass
        // unnoticed.
        if (c.adjust) {
            ASSERT_LE(common + c.term, 1.98); // the adjustment has to show
        }
        const double t = common + c.term;
        const RiskScores r = riskScore(in);
        EXPECT_EQ(r.intervention, c.adjust ? icdAdjustment(t) : t)
            << names[c.current] << " -> " << names[c.planned];
        // The baseline has no device term; it is only adjusted when the current device is Icd or
        // BivIcd.
        const bool baselineAdjusted = c.current == Icd || c.current == BivIcd;
        EXPECT_EQ(r.baseline, baselineAdjusted ? icdAdjustment(common) : common)
            << names[c.current] << " -> " << names[c.planned];
    }
}

TEST(RiskScore, BaselineAdjustmentIsNotCarriedIntoTheIntervention) {
    ModelInputs in = plainPatient();
    setCurrent(in, Icd);
    setPlanned(in, None);
    in.acei = in.newacei = true;
    const double c = referenceCommon(in);
    const RiskScores r = riskScore(in);
    // The ACE-I term is applied before the adjustment: icdAdjustment(c - 0.261), not
    // icdAdjustment(c) - 0.261.
    EXPECT_EQ(r.baseline, icdAdjustment(c - 0.261));
    // With nothing planned, the intervention stays unadjusted even though the baseline was
    // adjusted.
    EXPECT_EQ(r.intervention, c - 0.261);
}

TEST(RiskScore, NonFiniteInputs) {
    ModelInputs zeroEf = plainPatient();
    zeroEf.ef = 0;
    // An ef of 0 gives 2.96 / 0 = +inf, which no finite term can cancel.
    EXPECT_EQ(riskScore(zeroEf).baseline, std::numeric_limits<double>::infinity());
    ModelInputs zeroChol = plainPatient();
    setCurrent(zeroChol, Icd); // +inf is above 1.98 and keeps its value
    zeroChol.cholesterol = 0;
    EXPECT_EQ(riskScore(zeroChol).baseline, std::numeric_limits<double>::infinity());
    ModelInputs nanEf = plainPatient();
    nanEf.ef = std::nan("");
    // A NaN divisor also makes the intervention score NaN.
    EXPECT_TRUE(std::isnan(riskScore(nanEf).intervention));
}

} // namespace
