// The crowd sounds of a match: the crowd loop on the crowd server, the
// crowd events and the rain.
#pragma once
#include <cstdint>

struct AUDCRDSTATE {
    int32_t loopReady = 0;   // the crowd server accepted "crowd.crd"
    int32_t started = 0;     // the loop was started
    int32_t paused = 0;
    int32_t intensity = 0;   // last control level sent, 0..511
    int32_t loopRelVol = 0;  // 0..100, percent of the loop volume
    int32_t restoreVol = 0;  // relative volume a resume fades back to
    float fadeCurrent = 0.0f;
    float fadeStep = 0.0f;   // per frame; 0 = no fade
    int32_t fadeTarget = 0;
    int32_t bank = -1;       // "crowd.bnk"
    void *bankMemory = nullptr;
    void *dataCopy = nullptr;  // "crowd.crd" copied out of a localised archive
};
extern AUDCRDSTATE gAudCrd;

void AUDCRD_initCrowdLoop(const void *localArchive);
// Loop volume 0..127: the game-effects group's volume x (the tuning's loop
// master volume x the loop's relative volume / 100) / 127.
int32_t AUDCRD_loopVolume();
int32_t AUDCRD_getLoopRelVol();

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
