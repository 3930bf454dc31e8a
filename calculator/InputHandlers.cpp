// The control handlers: each copies a current therapy into its planned twin
// where it has one, then recomputes.
#include "CalculatorWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

// The handlers call this instead of updateProbs, so a handler raised while defaultValues is
// loading the controls computes nothing.
void CalculatorWindow::recompute()
{
    if (!doingDefaults)
        updateProbs();
}

// Mirrors the current button's checked state into its planned twin through setButtonValue, which
// can also uncheck a radio button in an exclusive group. The current control must exist, because
// its result is used without a check. A missing twin is simply skipped.
void CalculatorWindow::copyToTwin(const char* current, const char* twin)
{
    setButtonValue(button(twin), button(current)->isChecked());
}

// The QSignalBlocker keeps this selection from raising chfclass_Change, so the caller's own
// recompute is the only computation this causes.
void CalculatorWindow::forceNyhaFour()
{
    QComboBox* c = popupMenu("chfclass");
    const QSignalBlocker block(c);
    c->setCurrentIndex(5);
}

// The copy comes first, so the model already reads the planned twin matching the current therapy
// when it recomputes.
void CalculatorWindow::acei_Action() { copyToTwin("acei", "newacei"); recompute(); }
void CalculatorWindow::bblocker_Action() { copyToTwin("bblocker", "newbblocker"); recompute(); }
void CalculatorWindow::arb_Action() { copyToTwin("arb", "newarb"); recompute(); }
void CalculatorWindow::statin_Action() { copyToTwin("statin", "newstatin"); recompute(); }
// Controls without a planned twin only recompute.
void CalculatorWindow::allopurinol_Action() { recompute(); }
void CalculatorWindow::spironolactone_Action() { copyToTwin("spironolactone", "newspironolactone"); recompute(); }
void CalculatorWindow::gender_Change() { recompute(); }
void CalculatorWindow::chfclass_Change() { recompute(); }
void CalculatorWindow::none_Action() { copyToTwin("none", "newnone"); recompute(); }
void CalculatorWindow::biv_Action() { copyToTwin("biv", "newbiv"); recompute(); }
void CalculatorWindow::icd_Action() { copyToTwin("icd", "newicd"); recompute(); }
void CalculatorWindow::bivicd_Action() { copyToTwin("bivicd", "newbivicd"); recompute(); }
void CalculatorWindow::ischemic_Action() { recompute(); }
void CalculatorWindow::newacei_Action() { recompute(); }
void CalculatorWindow::newbblocker_Action() { recompute(); }
void CalculatorWindow::newarb_Action() { recompute(); }
void CalculatorWindow::newstatin_Action() { recompute(); }
void CalculatorWindow::newspironolactone_Action() { recompute(); }
void CalculatorWindow::newnone_Action() { recompute(); }
void CalculatorWindow::newbiv_Action() { recompute(); }
void CalculatorWindow::newicd_Action() { recompute(); }
void CalculatorWindow::newbivicd_Action() { recompute(); }
void CalculatorWindow::lvad_Action() { recompute(); }
// defaultValues clears doingDefaults when it returns. The direct updateProbs call then computes
// once from the whole default set, after the handlers it suppressed.
void CalculatorWindow::defaults_Action()
{
    defaultValues();
    updateProbs();
}
void CalculatorWindow::longQRS_Action() { recompute(); }
// Each spinner's signals reach here carrying the field index captured when the spinner was
// created.
void CalculatorWindow::Spinner_Up(int index) { DoUpSpinner(index); }
void CalculatorWindow::Spinner_Down(int index) { DoDownSpinner(index); }
void CalculatorWindow::LBBB_Action() { recompute(); }
void CalculatorWindow::lasixIV_Action() { recompute(); }
void CalculatorWindow::bumexIV_Action() { recompute(); }
void CalculatorWindow::demadexIV_Action() { recompute(); }
void CalculatorWindow::chlorotzIV_Action() { recompute(); }
// Supportive therapy means NYHA class 4, whichever way the box or the menu went.
void CalculatorWindow::devSupport_Action() { forceNyhaFour(); recompute(); }
void CalculatorWindow::pressors_Change() { forceNyhaFour(); recompute(); }
