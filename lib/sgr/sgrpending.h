// PLACEHOLDER: render-layer calls the render modules use that the render
// layer does not offer yet.  Each records its call in the shared call log
// (cmn/src/arch/calllog.h) so tests read back what was asked; nothing is
// done.  The render layer's own versions replace these.
//
// None is pending now; the memory report (SGRD_printMetrics) is the debug
// console's (sgrd.h), included here for the callers that still include this.
#pragma once
#include <cstdint>

#include "lib/sgr/sgrd.h"
