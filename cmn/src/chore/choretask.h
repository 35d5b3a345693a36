// The choreography's task operations, the rows of the sequence table, and
// the choice of the scripted sequence a LoadScript row plays.
#pragma once
#include "cmn/src/chore/choreo.h"

#define CHOREO_TASKLIST(X)                                                                                           \
    X(Timer) X(MakeSubsLookNice) X(ContinueOOP) X(XFade) X(SwitchCamera) X(DrawLoadingText) X(RaiseCoachMenu)       \
    X(RunRodera) X(PauseReplay) X(SaveHighlight) X(RunMomentZoom) X(RunAutoReplay) X(FadeDown) X(SetCamera)          \
    X(FadeUp) X(LoadScript) X(RunScript) X(EndPopups) X(ClearReplay) X(AllowAllButtonsToSkip)                        \
    X(RaiseSideSelectMenu) X(RunPopup) X(PlayHighlights) X(SendPlayersFarAway) X(BringUpMatchStats)                  \
    X(RaisePauseMenu) X(RaiseTieMenu) X(SetCrowdIntensity) X(StartBorderTreatment)

#define CHOREO_DECLARETASK(name) int32_t CHOREO_task##name(CHOREO_CONTEXT *, int32_t, int32_t, int32_t);
CHOREO_TASKLIST(CHOREO_DECLARETASK)
#undef CHOREO_DECLARETASK

// The camera a SwitchCamera row cuts to for the current game state.
int32_t CHOREO_cameraForGameState();
// Script choice: 1 with the unpacked script of kind in *out, 0 when none
// can be chosen (kinds 0 to 7).  Every script of a kind and sub-type is
// shown once before any repeats.
int32_t CHOREO_selectScript(int32_t kind, const uint8_t **out);
// The index entry chosen among the scripts of a kind and sub-type, marked
// used; -1 when there is none.
int32_t CHOREO_chooseScript(int32_t kind, int32_t subType);
// The unpacked script whose index name equals name ignoring case, or null.
const uint8_t *CHOREO_name2pScript(const char *name);
