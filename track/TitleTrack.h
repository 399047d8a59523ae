// The decorative track of the title screen: the content generator paints it and its cave
// into the title background, and the title rolls a short chain of live balls along the
// same samples, so both take it from here.
#pragma once

#include "track/CurvePoint.h"

namespace titletrack {

// An inward spiral in design space (y up), one sample about every 2 px, ending at the cave.
CurvePointArray build();

} // namespace titletrack
