#pragma once
// The main window: owns the patient's inputs, the unit settings and tables,
// the result properties the chart draws, the help texts and the page setup.
// One shared instance for the whole run, reached through instance().

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "PrinterSetup.h"
#include "SurvivalChart.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;
class NumVal;
struct ControlDesign;
namespace korv {
struct SurvivalEstimate;
}
class Spinner;

class CalculatorWindow : public QMainWindow {
    Q_OBJECT
public:
    // The shared-instance accessor: the open window, or a new one that is
    // built (layout, controls, menu handlers), opened (Event_Open) and shown.
    // While the window's open sequence runs it returns the window being opened.
    static CalculatorWindow* instance();
    // The open window, or null; never creates one.
    static CalculatorWindow* existing();
    // Deletes the window, open or closed, without running its close sequence
    // (end of the run, and tests that want a fresh window). The shared menu
    // bar survives it.
    static void destroyInstance();

    ~CalculatorWindow() override;

    // ---- State (public: the model binding, handlers and Prefs window use it) ----
    float ValueRange[19][3] = {};   // unit row -> minimum, maximum, step
    std::int32_t mort1int = 0, mort2int = 0, mort5int = 0;
    std::int32_t mort1comp = 0, mort2comp = 0, mort5comp = 0;
    bool doingDefaults = false;
    QString backgroundStr;
    QString instructionStr;
    bool KG = true;   // weight in kilograms (else pounds)
    bool SI = false;  // hemoglobin, uric acid, cholesterol in SI units
    float UnitConvert[19] = {};     // unit row -> factor from model unit
    std::int32_t ValueIndex[19] = {}; // field index -> unit row in force
    std::unique_ptr<PrinterSetup> aPS;  // page setup, kept for the whole run
    std::int32_t mort3int = 0, mort4int = 0, mort3comp = 0, mort4comp = 0;
    std::int32_t mort25int = 0, mort50int = 0, mort25comp = 0, mort50comp = 0;
    // False while a scenario's score is not a number: its curve is not drawn.
    bool intCurveAvailable = true;
    bool compCurveAvailable = true;

    // ---- Controls, found by name (objectName) ----
    NumVal* numVal(int index) const;      // NumVal(i), i in 0..13, 18
    Spinner* spinner(int index) const;    // Spinner(i)
    QLabel* label(const char* name) const;
    QCheckBox* checkBox(const char* name) const;
    QRadioButton* radioButton(const char* name) const;
    QComboBox* popupMenu(const char* name) const;
    QAbstractButton* button(const char* name) const;  // check box, radio or push button
    QWidget* control(const char* name) const;         // any control by objectName
    // The widget that holds the controls at their design geometry (925 x 615);
    // it paints the survival chart and is what a printout shows.
    QWidget* content() const;
    // The result properties as the survival chart draws them.
    chart::ChartData chartData() const;

    // ---- Model binding ----
    void updateProbs();
    double getVal(int index) const;
    static double getVal2(const QLabel* label);
    void defaultValues();

    // ---- Entry and stepping ----
    // Return or Enter in NumVal(index): clamp, snap, reformat, recompute.
    // Returns true when the key was Return or Enter and was handled.
    bool NumVal_KeyDown(int index, int key);
    void DoUpSpinner(int index);
    void DoDownSpinner(int index);

    // Applies KG to the weight caption and ValueIndex, SI to the three
    // laboratory captions and ValueIndex.
    void applyUnitSettings();

    // ---- Control handlers (hooked by the control table, raised by the user only) ----
    using Handler = void (CalculatorWindow::*)();
    void acei_Action();
    void bblocker_Action();
    void arb_Action();
    void statin_Action();
    void allopurinol_Action();
    void spironolactone_Action();
    void gender_Change();
    void chfclass_Change();
    void none_Action();
    void biv_Action();
    void icd_Action();
    void bivicd_Action();
    void ischemic_Action();
    void newacei_Action();
    void newbblocker_Action();
    void newarb_Action();
    void newstatin_Action();
    void newspironolactone_Action();
    void newnone_Action();
    void newbiv_Action();
    void newicd_Action();
    void newbivicd_Action();
    void lvad_Action();
    void defaults_Action();
    void longQRS_Action();
    void Spinner_Up(int index);
    void Spinner_Down(int index);
    void LBBB_Action();
    void lasixIV_Action();
    void bumexIV_Action();
    void demadexIV_Action();
    void chlorotzIV_Action();
    void devSupport_Action();
    void pressors_Change();

    // ---- Menu actions (routed by menu item name); each returns false ----
    bool _background_Action();
    bool _instructions_Action();
    bool _contact_Action();
    bool _about_Action();
    bool _preferences_Action();
    bool _FilePrint_Action();
    bool _FilePageSetup_Action();
    bool _UntitledItem_Action();
    // Draws the printout of the window onto an already started printer page.
    void printWindowOnto(QPrinter& printer);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CalculatorWindow();
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    void Event_Close();

    void createControl(const ControlDesign& row);
    void recompute();  // the handlers' closing step: updateProbs unless doingDefaults
    void copyToTwin(const char* current, const char* twin);
    void forceNyhaFour();
    void setButtonValue(QAbstractButton* b, bool value);
    void setTabOrder();
    // The unit row in force for field index (a valid field) and its range.
    int unitRow(int index) const;
    const float* rangeRow(int index) const;
    // The leading number of a field's or label's text (0 when there is none).
    static double numberOf(const QString& text);
    struct ScenarioOutputs;
    static const ScenarioOutputs kInterventionOutputs;
    static const ScenarioOutputs kBaselineOutputs;
    void writeScenario(const korv::SurvivalEstimate& est, const ScenarioOutputs& out);
    chart::MortalityPoints curveOf(const ScenarioOutputs& out) const;

    QWidget* content_ = nullptr;
    bool closed_ = false;
    // Lookup of the controls by name; the array members by index.
    std::unordered_map<std::string, QWidget*> controls_;
    std::array<NumVal*, 19> numVals_{};
    std::array<Spinner*, 19> spinners_{};
    static QPointer<CalculatorWindow> instance_;
};
