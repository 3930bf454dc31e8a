// Which planned devices the clinical criteria allow.
#include "Model.h"

namespace korv {

DeviceEligibility deviceEligibility(const ModelInputs& in, std::int32_t mort2comp,
                                    bool mort2compAvailable) {
    // "EF not above a limit" is !(ef > limit): an EF that is not a number
    // passes every limit, as the comparison is false for it.
    const double ef = in.ef;
    const std::int32_t k = in.chfclass;
    DeviceEligibility e;

    const bool biventricular = (in.LBBB && !(ef > 35) && k > 0)
                               || (in.longQRS && !(ef > 35) && k > 2);
    e.newbiv = biventricular;
    e.newbivicd = biventricular;

    e.newicd = (k < 4 && !(ef > 35) && k > 0)
               || (k == 0 && !(ef > 30) && in.ischemic);

    // Without a baseline 2-year mortality there is nothing above 0.5.
    e.lvad = k > 4 && !(ef > 25) && mort2compAvailable
             && static_cast<double>(mort2comp) > 0.5;
    return e;
}

} // namespace korv
