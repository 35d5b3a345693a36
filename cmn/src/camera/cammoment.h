// The match moment, position generator 13: a short cinematic camera script
// chosen for a player's current animation (a goal celebration, a foul, the
// man of the match), checked for what it would show and played with its
// slow motion and depth of field.  Setting 4 names the subject, setting 8
// is 1 while the moment runs (the choreography watches it) and setting 13
// holds the script's name.
#pragma once
#include <cstdint>

struct CAM_VIEW;
struct PLAYER;

// At the switch to generator 13: the subject, its script, the checks, and
// the script loaded (or the moment refused: the frozen view).
void CAMPIPE_startMoment();
// Every run of generator 13.
void CAMPIPE_runMoment(CAM_VIEW *view);

// The steps of the start.
PLAYER *_CAMPIPE_momentBuildTarget();
void _CAMPIPE_momentFillParameters();
// 1 when the moment can be shown.
int32_t _CAMPIPE_momentFinalCheck();
void _CAMPIPE_momentLoadScript();
