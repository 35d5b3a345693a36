// PLACEHOLDER (until the tasks are built): recorded tasks that finish at
// once, and the timer.
#include "cmn/src/chore/choretask.h"

#include "cmn/src/arch/calllog.h"

// Waits first ticks; finishes on the first call that sees more than that
// many elapsed (unsigned compare), or at once on a skip.
int32_t CHOREO_taskTimer(CHOREO_CONTEXT *context, int32_t first, int32_t, int32_t skip) {
    if (skip) return 1;
    return context->elapsed > static_cast<uint32_t>(first) ? 1 : 0;
}

#define CHOREO_RECORDEDTASK(name)                                                                                    \
    int32_t CHOREO_task##name(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {                       \
        CALLLOG_add("CHOREO_task" #name "(%d,%d,%d)", static_cast<int>(first), static_cast<int>(second),            \
                    static_cast<int>(skip));                                                                         \
        return 1;                                                                                                    \
    }
CHOREO_RECORDEDTASK(MakeSubsLookNice)
CHOREO_RECORDEDTASK(ContinueOOP)
CHOREO_RECORDEDTASK(XFade)
CHOREO_RECORDEDTASK(SwitchCamera)
CHOREO_RECORDEDTASK(DrawLoadingText)
CHOREO_RECORDEDTASK(RaiseCoachMenu)
CHOREO_RECORDEDTASK(RunRodera)
CHOREO_RECORDEDTASK(PauseReplay)
CHOREO_RECORDEDTASK(SaveHighlight)
CHOREO_RECORDEDTASK(RunMomentZoom)
CHOREO_RECORDEDTASK(RunAutoReplay)
CHOREO_RECORDEDTASK(FadeDown)
CHOREO_RECORDEDTASK(SetCamera)
CHOREO_RECORDEDTASK(FadeUp)
CHOREO_RECORDEDTASK(LoadScript)
CHOREO_RECORDEDTASK(RunScript)
CHOREO_RECORDEDTASK(EndPopups)
CHOREO_RECORDEDTASK(ClearReplay)
CHOREO_RECORDEDTASK(AllowAllButtonsToSkip)
CHOREO_RECORDEDTASK(RaiseSideSelectMenu)
CHOREO_RECORDEDTASK(RunPopup)
CHOREO_RECORDEDTASK(PlayHighlights)
CHOREO_RECORDEDTASK(SendPlayersFarAway)
CHOREO_RECORDEDTASK(BringUpMatchStats)
CHOREO_RECORDEDTASK(RaisePauseMenu)
CHOREO_RECORDEDTASK(RaiseTieMenu)
