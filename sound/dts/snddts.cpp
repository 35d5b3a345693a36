// Recording stand-in for the DTS encoder (see snddts.h).
#include "sound/dts/snddts.h"

#include "sound/cmn/sndlog.h"

void DTS_encode(const int16_t *const *, uint8_t *, void *) {
    // The log function is tested before the call, so without one a frame passes with no effect.
    if (CALLLOG_tally) CALLLOG_tally("DTS_encode");
}

void DTS_querymemsize(int32_t mode, int32_t param, int32_t *workBytes, int32_t *scratchBytes) {
    if (CALLLOG_add) CALLLOG_add("DTS_querymemsize(%d,%d)", static_cast<int>(mode), static_cast<int>(param));
    // Either result pointer may be null; the sizes are the same for every mode and param.
    if (workBytes) *workBytes = DTS_STANDIN_WORK;
    if (scratchBytes) *scratchBytes = DTS_STANDIN_SCRATCH;
}

int32_t DTS_init(int32_t mode, int32_t param, void *work, void *scratch) {
    // Records only whether each pointer is set, not its address.
    if (CALLLOG_add)
        CALLLOG_add("DTS_init(%d,%d,%s,%s)", static_cast<int>(mode), static_cast<int>(param), work ? "work" : "none",
                    scratch ? "scratch" : "none");
    return 0;
}
