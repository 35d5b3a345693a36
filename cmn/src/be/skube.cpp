#include "cmn/src/be/skube.h"

#include "cmn/src/be/besim.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/be/betime.h"
#include "core/cpu.h"
#include "core/synctask.h"
#include "lib/sgr/sgr.h"

namespace {
// Kept for the life of the program, not per match.
uint32_t previousCycle;
uint32_t carriedCycles;
int32_t startupFrames = SKUBE_STARTUPFRAMES;
}  // namespace

int32_t SKUBE_preUpdate() {
    const uint32_t perRefresh = static_cast<uint32_t>(static_cast<float>(CPUhz) / SGR_getRefreshRate());
    const uint32_t delta = betime_getCycle() - previousCycle;
    previousCycle = betime_getCycle();

    int32_t n = 0;
    if (perRefresh > 0) {
        n = static_cast<int32_t>(delta / perRefresh);
        carriedCycles += delta - static_cast<uint32_t>(n) * perRefresh;
        const uint32_t whole = carriedCycles / perRefresh;
        n += static_cast<int32_t>(whole);
        carriedCycles -= whole * perRefresh;
    }
    if (n > SKUBE_MAXSTEPS) n = SKUBE_MAXSTEPS;
    if (startupFrames > 0) {
        --startupFrames;
        n = 1;
    }
    if (BE_inPauseState()) n = 1;

    for (int32_t i = 0; i < n; ++i) betime_timer();
    BETIME_updateSynchTick();
    for (int32_t i = BETIME_getSynchElapsedTicks() - 1; i >= 0; --i) {
        SYNCTASK_run(0);
        // In slow motion some refreshes run no match update (the picture is
        // drawn again), so the match keeps its own tick for every update.
        for (int32_t u = BESIM_pacedUpdates(BE_inNormalGameplayState()); u > 0; --u) be_updateSynched(i);
    }
    return 0;
}
