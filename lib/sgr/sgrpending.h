// PLACEHOLDER: render-layer calls the render modules use that the render
// layer does not offer yet.  Each records its call in the shared call log
// (cmn/src/arch/calllog.h) so tests read back what was asked; nothing is
// done.  The render layer's own versions replace these.
#pragma once
#include <cstdint>

// Recorded as "SGRD_printMetrics(n)".
void SGRD_printMetrics(int32_t level);

// PLACEHOLDER (until model variables are here): an iterator over model
// variables stands for its one modifiable variable, whose data lie at the
// iterator's own address; null for a null iterator.
void *SGR_VEXOIterGetFirst(void *iterator);
