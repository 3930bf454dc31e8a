/*
 * Checks deviceEligibility through a table of patients. Each row sets EF, the NYHA list index,
 * LBBB, long QRS and ischemic on a default ModelInputs, along with the two-component mortality and
 * whether a baseline is available. Each row gives the expected BiV, ICD and LVAD outcome. The rows
 * probe each limit on both sides, including NaN EF and list indices outside 0 to 5.
 */
#include "Model.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korv;

namespace {

TEST(DeviceEligibility, Rules) {
    struct Case {
        double ef;
        int chfclass;
        bool lbbb, longQrs, ischemic;
        int mort2comp;
        bool available;
        bool biv, icd, lvad;
    };
    // A NaN EF is used to show how the limits treat a value that compares false with everything.
    const double nan = std::nan("");
    const Case cases[] = {
        // ef  nyha lbbb  qrs    isch   mort2 avail   biv    icd    lvad
        {35, 1, true, false, false, 20, true, true, true, false},    // limits inclusive
        {35.1, 1, true, false, false, 20, true, false, false, false},
        {36, 1, true, false, false, 20, true, false, false, false},
        {20, 0, true, false, false, 20, true, false, false, false},  // LBBB needs NYHA "2" or above
        {20, 2, false, true, false, 20, true, false, true, false},   // long QRS needs "3A" or above
        {20, 3, false, true, false, 20, true, true, true, false},
        {20, 4, false, true, false, 20, true, true, false, false},   // no ICD at "3B"
        {20, 5, true, false, false, 20, true, true, false, true},
        {20, 2, false, false, false, 20, true, false, true, false},
        {30, 0, false, false, true, 20, true, false, true, false},   // NYHA "1" route
        {31, 0, false, false, true, 20, true, false, false, false},
        {30, 0, false, false, false, 20, true, false, false, false},
        {25, 5, false, false, false, 1, true, false, false, true},   // LVAD
        {25, 5, false, false, false, 0, true, false, false, false},
        {25.5, 5, false, false, false, 60, true, false, false, false},
        {25, 4, false, false, false, 60, true, false, false, false},
        {25, 5, false, false, false, 60, false, false, false, false}, // no baseline mortality
        {nan, 5, true, false, false, 60, true, true, false, true},   // NaN EF passes every limit
        {nan, 1, false, false, false, 60, true, false, true, false},
        {30, 3, false, false, true, 13, true, false, true, false},   // default patient
        {20, 6, true, true, true, 60, true, true, false, true},      // indices beyond the list
        {20, -1, true, true, true, 60, true, false, false, false},
    };
    for (const auto& c : cases) {
        // Only the five fields below are set, and every other input keeps its default.
        ModelInputs in;
        in.ef = c.ef;
        in.chfclass = c.chfclass;
        in.LBBB = c.lbbb;
        in.longQRS = c.longQrs;
        in.ischemic = c.ischemic;
        // The mortality value and the availability flag are passed separately from the inputs.
        const DeviceEligibility e = deviceEligibility(in, c.mort2comp, c.available);
        // EF and class identify the failing row, since several rows share other values.
        const std::string where = "ef " + std::to_string(c.ef) + " nyha " + std::to_string(c.chfclass);
        EXPECT_EQ(e.newbiv, c.biv) << where;
        // The combined device is expected whenever BiV alone is, so one column serves both.
        EXPECT_EQ(e.newbivicd, c.biv) << where;
        EXPECT_EQ(e.newicd, c.icd) << where;
        // In the rows, LVAD needs class index 5, EF at most 25, a nonzero mortality and an
        // available baseline.
        EXPECT_EQ(e.lvad, c.lvad) << where;
    }
}

} // namespace
