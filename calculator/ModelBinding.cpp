// The calculator window and the model: reading the inputs into model units,
// writing each scenario's texts, result properties and curve, the planned
// devices' eligibility, and loading the default inputs.
#include "CalculatorWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <stdexcept>
#include <string>

#include "DefaultInputs.h"
#include "Model.h"
#include "NumVal.h"
#include "NumberText.h"
#include "SurvivalChart.h"
#include "UnitTables.h"

// Static, so any text, whether a field's or a label's, is read the same way. What text that is not
// a number gives depends on korv::textToNumber.
double CalculatorWindow::numberOf(const QString& text) { return korv::textToNumber(text.toStdString()); }

// Where each scenario's results go: its seven labels (survival, mortality at
// 1, 2 and 5 years, then life expectancy), its seven mortality properties by
// horizon, which the chart draws, and whether its curve can be drawn.
struct CalculatorWindow::ScenarioOutputs {
    const char* labels[7];
    // These are pointers to members, so one table per scenario lets writeScenario and curveOf
    // serve both scenarios with the same code.
    std::int32_t CalculatorWindow::*properties[korv::kHorizonCount];
    bool CalculatorWindow::*available;
};

// The label order must match the texts array in writeScenario. The property order must match
// est.curve.points, because index h of one is copied into index h of the other.
const CalculatorWindow::ScenarioOutputs CalculatorWindow::kInterventionOutputs{
    {"surv1year", "surv2year", "surv5year", "mort1year", "mort2year", "mort5year", "medsurv"},
    {&CalculatorWindow::mort25int, &CalculatorWindow::mort50int, &CalculatorWindow::mort1int,
     &CalculatorWindow::mort2int, &CalculatorWindow::mort3int, &CalculatorWindow::mort4int,
     &CalculatorWindow::mort5int},
    &CalculatorWindow::intCurveAvailable};

const CalculatorWindow::ScenarioOutputs CalculatorWindow::kBaselineOutputs{
    {"surv1base", "surv2base", "surv5base", "mort1base", "mort2base", "mort5base", "medsurvbase"},
    {&CalculatorWindow::mort25comp, &CalculatorWindow::mort50comp, &CalculatorWindow::mort1comp,
     &CalculatorWindow::mort2comp, &CalculatorWindow::mort3comp, &CalculatorWindow::mort4comp,
     &CalculatorWindow::mort5comp},
    &CalculatorWindow::compCurveAvailable};

// Built from the stored properties rather than a fresh evaluation, so it shows the state after the
// last updateProbs. updateProbs reads it both before and after writing, to find the area to
// repaint.
chart::ChartData CalculatorWindow::chartData() const
{
    chart::ChartData data;
    data.intervention = curveOf(kInterventionOutputs);
    data.baseline = curveOf(kBaselineOutputs);
    data.interventionAvailable = this->*kInterventionOutputs.available;
    data.baselineAvailable = this->*kBaselineOutputs.available;
    return data;
}

chart::MortalityPoints CalculatorWindow::curveOf(const ScenarioOutputs& out) const
{
    chart::MortalityPoints points{};
    for (int h = 0; h < korv::kHorizonCount; ++h)
        points[static_cast<std::size_t>(h)] = this->*out.properties[h];
    return points;
}

// All seven labels must exist, because each lookup is used without a check.
void CalculatorWindow::writeScenario(const korv::SurvivalEstimate& est, const ScenarioOutputs& out)
{
    const std::string* texts[7] = {&est.survivalText1,  &est.survivalText2,  &est.survivalText5,
                                   &est.mortalityText1, &est.mortalityText2, &est.mortalityText5,
                                   &est.lifeExpectancyText};
    for (int k = 0; k < 7; ++k)
        label(out.labels[k])->setText(QString::fromStdString(*texts[k]));
    for (int h = 0; h < korv::kHorizonCount; ++h)
        this->*out.properties[h] = est.curve.points[static_cast<std::size_t>(h)];
    this->*out.available = est.curve.available;
}

// Converts the shown number into model units by dividing by the factor of the field's current unit
// row. For example, text 150 with a factor of 2 gives 75. It throws instead of guessing when the
// index has no field.
double CalculatorWindow::getVal(int index) const
{
    const NumVal* field = numVal(index);
    if (!field)
        throw std::out_of_range("getVal: no numeric field with index " + std::to_string(index));
    return numberOf(field->text()) / static_cast<double>(UnitConvert[unitRow(index)]);
}

// ValueIndex holds each field's unit row and applyUnitSettings rewrites it. A row outside 0 to
// kUnitRows - 1 throws instead of indexing UnitConvert or ValueRange.
int CalculatorWindow::unitRow(int index) const
{
    const std::int32_t row = ValueIndex[index];
    if (row < 0 || row >= units::kUnitRows)
        throw std::out_of_range("no unit row " + std::to_string(row) + " for field " + std::to_string(index));
    return row;
}

// The stepping code reads this row at units::kMinimum, kMaximum and kStep.
const float* CalculatorWindow::rangeRow(int index) const { return ValueRange[unitRow(index)]; }

// A null label reads as 0.0 instead of failing.
double CalculatorWindow::getVal2(const QLabel* label)
{
    return label ? numberOf(label->text()) : 0.0;
}

// Reads every input, evaluates the model once, then writes both scenarios and the planned devices'
// eligibility, and repaints the chart. Every looked-up control must exist, because the lookups are
// used without checks.
void CalculatorWindow::updateProbs()
{
    if (doingDefaults)
        return;

    korv::ModelInputs in;
    in.age = getVal(0);
    in.weight = getVal(1);
    in.ef = getVal(2);
    in.sbp = getVal(3);
    in.furosemide = getVal(4);
    in.bumetanide = getVal(5);
    in.torsemide = getVal(6);
    in.metolazone = getVal(7);
    in.hctz = getVal(8);
    in.hgb = getVal(9);
    in.lymphocytes = getVal(10);
    in.uricAcid = getVal(11);
    in.cholesterol = getVal(12);
    in.sodium = getVal(13);
    in.chlorothiazide = getVal(18);

    auto listIndex = [this](const char* n) { return static_cast<std::int32_t>(popupMenu(n)->currentIndex()); };
    in.gender = listIndex("gender");
    in.chfclass = listIndex("chfclass");
    in.pressors = listIndex("pressors");

    auto on = [this](const char* n) { return button(n)->isChecked(); };
    in.ischemic = on("ischemic");
    in.allopurinol = on("allopurinol");
    in.statin = on("statin");
    in.acei = on("acei");
    in.bblocker = on("bblocker");
    in.arb = on("arb");
    in.spironolactone = on("spironolactone");
    in.lasixIV = on("lasixIV");
    in.bumexIV = on("bumexIV");
    in.demadexIV = on("demadexIV");
    in.chlorotzIV = on("chlorotzIV");
    in.devSupport = on("devSupport");
    in.LBBB = on("LBBB");
    in.longQRS = on("longQRS");
    in.none = on("none");
    in.biv = on("biv");
    in.icd = on("icd");
    in.bivicd = on("bivicd");
    in.newacei = on("newacei");
    in.newbblocker = on("newbblocker");
    in.newarb = on("newarb");
    in.newspironolactone = on("newspironolactone");
    in.newnone = on("newnone");
    in.newbiv = on("newbiv");
    in.newicd = on("newicd");
    in.newbivicd = on("newbivicd");
    in.lvad = on("lvad");

    const korv::ModelResult r = korv::evaluateModel(in);
    // Taken before the writes, so the repaint also covers where the old curves were; a shrinking
    // chart area then leaves no stale pixels.
    const QRect chartBefore = chart::area(chartData());

    // Intervention first, then Baseline.
    writeScenario(r.intervention, kInterventionOutputs);
    // Both scenarios are written before chartData is read again for the new area.
    writeScenario(r.baseline, kBaselineOutputs);

    // Eligibility changes only whether a planned device can be chosen, never
    // whether it is chosen.
    button("newbiv")->setEnabled(r.eligibility.newbiv);
    button("newbivicd")->setEnabled(r.eligibility.newbivicd);
    button("newicd")->setEnabled(r.eligibility.newicd);
    button("lvad")->setEnabled(r.eligibility.lvad);

    // The labels repaint themselves; the window itself paints only the chart.
    content_->update(chartBefore.united(chart::area(chartData())));
}

// The Reset guard clears doingDefaults however the body exits, an exception included. While the
// flag is set, the handlers' recompute does nothing.
void CalculatorWindow::defaultValues()
{
    doingDefaults = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{doingDefaults};

    // The default texts depend on KG and SI. Entries with a null text, or with an index that has
    // no field, are skipped.
    for (const korv::DefaultFieldText& f : korv::defaultFieldTexts(KG, SI))
        if (f.text)
            if (NumVal* field = numVal(f.index))
                field->setText(QString::fromUtf8(f.text));
    for (const korv::DefaultSelection& s : korv::kDefaultSelections)
        if (QComboBox* c = popupMenu(s.control)) {
            // Blocked so that the pop-up handlers do not run for each default. The switches below
            // need no blocker, since setChecked does not emit clicked, the signal their handlers
            // are connected to.
            const QSignalBlocker block(c);
            c->setCurrentIndex(s.listIndex);
        }
    for (const korv::DefaultSwitch& s : korv::kDefaultSwitches)
        if (QAbstractButton* b = button(s.control))
            setButtonValue(b, s.value);
}

// For each unit caption, chooses the base or the alternative unit, sets the label's caption, and
// points the field's ValueIndex at the matching row. getVal and rangeRow follow the new unit at
// once. The fields' texts are left as they are.
void CalculatorWindow::applyUnitSettings()
{
    for (const units::UnitCaption& c : units::kUnitCaptions) {
        const bool alt = units::alternativeInForce(c, KG, SI);
        if (QLabel* l = label(c.labelName))
            l->setText(QString::fromUtf8(alt ? c.altCaption : c.baseCaption));
        ValueIndex[c.field] = alt ? c.altRow : c.baseRow;
    }
}

void CalculatorWindow::setButtonValue(QAbstractButton* b, bool value)
{
    // A null button, or one already in the wanted state, is left alone, so no toggled signal is
    // raised.
    if (!b || b->isChecked() == value)
        return;
    QButtonGroup* group = b->group();
    // For example, the checked button of an exclusive group ignores setChecked(false). Turning
    // exclusivity off for that one call lets it clear, and the group is then left with no checked
    // button.
    if (!value && group && group->exclusive()) {
        // An exclusive group will not let its checked button go by itself.
        group->setExclusive(false);
        b->setChecked(false);
        group->setExclusive(true);
        return;
    }
    // Checking a button in an exclusive group unchecks its partner there, so a radio pair stays
    // consistent.
    b->setChecked(value);
}
