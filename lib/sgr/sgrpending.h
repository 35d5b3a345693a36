// PLACEHOLDER: render-layer calls the render modules use that the render
// layer does not offer yet.  Each records its call in the shared call log
// (cmn/src/arch/calllog.h) so tests read back what was asked; nothing is
// done.  The render layer's own versions replace these.
#pragma once
#include <cstdint>

// Recorded as "SGRD_printMetrics(n)".
void SGRD_printMetrics(int32_t level);
