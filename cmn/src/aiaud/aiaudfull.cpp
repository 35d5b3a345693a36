// Full-time commentary (see the header).
#include "cmn/src/aiaud/aiaudfull.h"

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudevt.h"
#include "cmn/src/aiaud/aiaudres.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/options/options.h"

namespace {

const GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }

}  // namespace

// PLACEHOLDER (until the result lines are built): records its call and
// says nothing.
void AiAUDIOGEN_fullTimeOver() { CALLLOG_add("AiAUDIOGEN_fullTimeOver"); }

void AiAUDIOGEN_fullTimeNotOver() {
    const GAMEOPTIONS *o = options();
    if (!o || o->DerivedPlayMode == 0) {
        AiAUDIOEVT_spcEvent(1823, 0);
        AiAUDIO_endgameCrowd();
        return;
    }
    const bool level = AIstats.goals[0] == AIstats.goals[1];
    int32_t phrase = 1946;
    if (OPTIONS_getInternalZUZGame(o) && OPTIONS_getInternalBestOf3FinalGame(o)) phrase = 1946;
    else if (level && o->InternalTieMode != 2) phrase = 1952;
    else if (level) phrase = 1949;
    AiAUDIOEVT_spcEvent(phrase, 0);
}
