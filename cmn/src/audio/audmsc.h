// The music player and its jukebox playlist.
#pragma once
#include <cstdint>

void AUDMSC_setJukeboxCategory(const char *category);
void AUDMSC_update();
void AUDMSC_startMusicFECallback();
void AUDMSC_stopMusicFECallback();
