// The match ambience stream.
#pragma once
#include <cstdint>

void AUDAMB_stop();

// Called by the audio system (records; 1/0 results are scripted under the name).
void AUDAMB_init();
void AUDAMB_postInit();
void AUDAMB_purge();
void AUDAMB_update();
void AUDAMB_setVol();
void AUDAMB_updateType();
int32_t AUDAMB_getType();
void AUDAMB_setToStopped();
void AUDAMB_fadeOut(int32_t ms);
// Fades the ambience to volume (0..100) over ms milliseconds (tallied: the
// crowd director calls it whenever its target moves).
void AUDAMB_fade(int32_t volume, int32_t ms);
void AUDAMB_queue(int32_t fadeInFrames);
// Starts the ambience bed again with a fade-in (ms).
void AUDAMB_play(int32_t fadeInMs);
