// Stands in for the audio streams until match audio is built: the task only
// counts its passes (it runs at every synchronous-task pass, too often for the
// call log).
#include "cmn/src/audio/audstrm.h"

namespace {
int32_t passes;
}  // namespace

int32_t AUDSTRM_update(int32_t, int32_t) {
    ++passes;
    return 0;
}

int32_t AUDSTRM_passes() { return passes; }
