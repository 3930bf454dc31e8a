#pragma once
// One reading of every input of both scenarios, in the model's own units
// (kilograms, g/dL, mg/dL), whatever units the window shows.

#include <cstdint>

namespace korv {

struct ModelInputs {
    // Numbers, each from the numeric field of the same name.
    double age = 0;            // years
    double weight = 0;         // kg
    double ef = 0;             // ejection fraction, percent
    double sbp = 0;            // systolic blood pressure
    double furosemide = 0;     // mg/d
    double bumetanide = 0;     // mg/d
    double torsemide = 0;      // mg/d
    double metolazone = 0;     // mg/d
    double hctz = 0;           // mg/d
    double hgb = 0;            // g/dL
    double lymphocytes = 0;    // percent of white cells
    double uricAcid = 0;       // mg/dL
    double cholesterol = 0;    // total cholesterol, mg/dL
    double sodium = 0;
    double chlorothiazide = 0; // mg/d

    // Pop-up selections (0-based list index).
    std::int32_t gender = 0;   // 0 female, 1 male
    std::int32_t chfclass = 0; // 0 "1", 1 "2", 2 "2-3", 3 "3A", 4 "3B", 5 "4"
    std::int32_t pressors = 0; // 0 to 5

    // Current state.
    bool ischemic = false;
    bool allopurinol = false;
    bool statin = false;
    bool acei = false;
    bool bblocker = false;
    bool arb = false;
    bool spironolactone = false;
    bool lasixIV = false;
    bool bumexIV = false;
    bool demadexIV = false;
    bool chlorotzIV = false;
    bool devSupport = false;
    bool LBBB = false;
    bool longQRS = false;

    // Current device (one radio group; none selected means no device term).
    bool none = false;
    bool biv = false;
    bool icd = false;
    bool bivicd = false;

    // Planned medications.
    bool newacei = false;
    bool newbblocker = false;
    bool newarb = false;
    bool newspironolactone = false;

    // Planned device (one radio group).
    bool newnone = false;
    bool newbiv = false;
    bool newicd = false;
    bool newbivicd = false;
    bool lvad = false;
};

} // namespace korv
