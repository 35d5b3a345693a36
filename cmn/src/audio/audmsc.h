// The music player and its jukebox playlist.
#pragma once
#include <cstdint>

void AUDMSC_setJukeboxCategory(const char *category);
void AUDMSC_update();
void AUDMSC_startMusicFECallback();
void AUDMSC_stopMusicFECallback();

// Called by the audio system (records; 1/0 results are scripted under the name).
void AUDMSC_init();
void AUDMSC_purge();
void AUDMSC_setVol();
void AUDMSC_fade(int32_t volume, int32_t ms);
void AUDMSC_fadeOut(int32_t ms);
void AUDMSC_queue(int32_t volume, int32_t fadeIn, int32_t mode);
int32_t AUDMSC_isPlaying();
void AUDMSC_skipTrack();
