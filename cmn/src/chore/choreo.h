// Match choreography: the two sequencer channels of the presentation.
#pragma once
#include <cstdint>

void CHOREO_update(int32_t ticks);
void CHOREO_reset();
// Subscribes to the moments whose presentation ends by letting the referee
// go on (events 8, 12, 16 and 168), each answered by the next update with
// REFEREE_continueOOP(0); CHOREO_init subscribes.
void CHOREO_registerEvents();
void CHOREO_init();
void CHOREO_purge();
// 1 while a choreography sequence runs: scripted ("CHOREO_PrimaryActive"),
// 0 by default.
int32_t CHOREO_PrimaryActive();
// The automatic replay's speed, 16.16: scripted ("CHOREO_getAutoReplaySpeed"),
// 1.0 by default.
int32_t CHOREO_getAutoReplaySpeed();
// 1 while a substitution scene plays: scripted ("CHOREO_isSubstitutionPlaying"),
// 0 by default.  The simulation asks it (a wall breaks up during the scene),
// so the scene's timing must follow from simulation events alone for
// replays to agree.
int32_t CHOREO_isSubstitutionPlaying();
// PLACEHOLDER (until the pop-ups are built): the pop-up type paired with a
// commentary fact id, scripted ("CHOREO_roderaIDtoPopupType", -1 none by
// default); showing a pop-up is recorded.
int32_t CHOREO_roderaIDtoPopupType(int32_t factId);
void CHOREO_runPopup(int32_t type, int32_t argument);

// The pitch-texture detail value the camera hands on each update, and the
// value the camera starts each pipe run from.  PLACEHOLDER (until the
// choreography is built): the last value handed over is kept as it is.
void CHOREO_setPitchKValue(int32_t value);
int32_t CHOREO_getPitchKValue();
// The slow-motion time of a match moment's zoom, seconds.
extern float CHOREO_momentZoomTime;
