// The default patient.
#include "DefaultInputs.h"

namespace korv {

std::array<DefaultFieldText, 15> defaultFieldTexts(bool KG, bool SI) {
    // The alternative-unit texts are the base default converted and snapped
    // to that unit's step, so both unit systems load the same patient.
    return {{
        {0, "65"},
        {1, KG ? "80" : "176"},
        {18, "0"},
        {2, "30"},
        {3, "120"},
        {4, "50"},
        {5, "0"},
        {6, "0"},
        {7, "0"},
        {8, "0"},
        {9, SI ? "139" : "13.9"},
        {10, "24"},
        {11, SI ? "385" : "6.5"},
        {12, SI ? "5.3" : "206"},
        {13, "140"},
    }};
}

const std::array<DefaultSelection, 3> kDefaultSelections{{
    {"gender", 1},
    {"chfclass", 3},
    {"pressors", 0},
}};

// Each current-therapy box comes before its planned twin and gets the same
// value, so a handler that copies current into planned leaves the same state.
const std::array<DefaultSwitch, 15> kDefaultSwitches{{
    {"LBBB", false},
    {"ischemic", true},
    {"acei", true},
    {"none", true},
    {"newnone", true},
    {"newacei", true},
    {"bblocker", false},
    {"arb", false},
    {"statin", false},
    {"allopurinol", false},
    {"spironolactone", false},
    {"newbblocker", false},
    {"newarb", false},
    {"newstatin", false},
    {"newspironolactone", false},
}};

ModelInputs defaultModelInputs() {
    ModelInputs in;
    in.age = 65;
    in.weight = 80;
    in.ef = 30;
    in.sbp = 120;
    in.furosemide = 50;
    in.bumetanide = 0;
    in.torsemide = 0;
    in.metolazone = 0;
    in.hctz = 0;
    in.hgb = 13.9;
    in.lymphocytes = 24;
    in.uricAcid = 6.5;
    in.cholesterol = 206;
    in.sodium = 140;
    in.chlorothiazide = 0;

    in.gender = 1;
    in.chfclass = 3;
    in.pressors = 0;

    in.ischemic = true;
    in.acei = true;
    in.none = true;
    in.newnone = true;
    in.newacei = true;
    // Every other box is off: either the defaults clear it or it is off as
    // the window creates it.
    return in;
}

} // namespace korv
