// The front end's bridge from an options record to the sound system: the
// volumes go to a volume function the program installs, and the menus set
// the internal game mode of the active options.
#pragma once
#include <cstdint>

// Volume function: (channel, volume).  Channels: 0 menu effects, 1 music,
// 2 commentary, 3 match effects, 4 effects mix, 5 movies, 6 music during
// the match.
typedef int32_t (*FEOPTVOLUMEFN)(int32_t channel, int32_t volume);

struct GAMEOPTIONS;

void FEOPT_setVolumeChangeCallback(FEOPTVOLUMEFN function);
// Pushes the volumes of options (0 to 10, sent times 10; the effects mix
// as it is) in the order 5, 0, 1, 2, 3, 4, 6, then sets the front-end
// sound player's volume to the menu-effects volume times 10 (also with no
// volume function installed).  A null record does nothing.
void FEOPT_updateAudioSettings(GAMEOPTIONS *options);
// The internal game mode of the active options (kept as a signed byte).
void FEOPT_setGameMode(int32_t mode);
