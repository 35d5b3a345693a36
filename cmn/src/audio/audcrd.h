// Crowd event sequences and sounds.
#pragma once
#include <cstdint>

void AUDCRD_stop();

// Called by the audio system (records; 1/0 results are scripted under the name).
void AUDCRD_init(const void *localArchive);
void AUDCRD_purge();
int32_t AUDCRD_isActive();
void AUDCRD_update();
void AUDCRD_setVol();
void AUDCRD_resetRainVol();
void AUDCRD_crowdVol();
void AUDCRD_setAutoVol(int32_t ticks);
void AUDCRD_pause();
void AUDCRD_resume();
void AUDCRD_eventFadeVol(int32_t frames, int32_t volume);
void AUDCRD_loopFadeRelVol(int32_t frames, int32_t volume);
void AUDCRD_playCrowdEvent(int32_t id, int32_t volume);
void AUDCRD_playHomeAwayEvents(int32_t homeId, int32_t awayId, int32_t percent);
void AUDCRD_startCrowd(int32_t relativeVolume);
void AUDCRD_setCrowdIntensity(int32_t percent);
void AUDCRD_setCrowdVol(int32_t volume);
