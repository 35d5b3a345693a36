// Stands in for the audio switches until match audio is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/audio/auddbg.h"

#include "cmn/src/arch/calllog.h"

namespace {
int32_t soundOn;
}  // namespace

void AUDDBG_init() {
    CALLLOG_add("AUDDBG_init");
    soundOn = 1;
}

int32_t AUDDBG_isSoundOn() {
    return soundOn;
}
