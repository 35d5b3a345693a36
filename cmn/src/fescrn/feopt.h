// The options screens' audio hooks.
#pragma once
#include <cstdint>

typedef int32_t (*FEOPTVOLUMEFN)(int32_t control, int32_t volume);

void FEOPT_setVolumeChangeCallback(FEOPTVOLUMEFN function);
struct GAMEOPTIONS;
void FEOPT_updateAudioSettings(GAMEOPTIONS *options);
// The front end's game mode.  Placeholder: records its call until the
// game-mode flows land.
void FEOPT_setGameMode(int32_t mode);
