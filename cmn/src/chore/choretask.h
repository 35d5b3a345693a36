// The choreography's task operations, the rows of the sequence table.
//
// PLACEHOLDER (until the tasks are built): every task but the timer records
// its call ("CHOREO_task<Name>(first,second,skip)") and finishes at once, so
// every sequence plays to its end.
#pragma once
#include "cmn/src/chore/choreo.h"

#define CHOREO_TASKLIST(X)                                                                                           \
    X(Timer) X(MakeSubsLookNice) X(ContinueOOP) X(XFade) X(SwitchCamera) X(DrawLoadingText) X(RaiseCoachMenu)       \
    X(RunRodera) X(PauseReplay) X(SaveHighlight) X(RunMomentZoom) X(RunAutoReplay) X(FadeDown) X(SetCamera)          \
    X(FadeUp) X(LoadScript) X(RunScript) X(EndPopups) X(ClearReplay) X(AllowAllButtonsToSkip)                        \
    X(RaiseSideSelectMenu) X(RunPopup) X(PlayHighlights) X(SendPlayersFarAway) X(BringUpMatchStats)                  \
    X(RaisePauseMenu) X(RaiseTieMenu)

#define CHOREO_DECLARETASK(name) int32_t CHOREO_task##name(CHOREO_CONTEXT *, int32_t, int32_t, int32_t);
CHOREO_TASKLIST(CHOREO_DECLARETASK)
#undef CHOREO_DECLARETASK
