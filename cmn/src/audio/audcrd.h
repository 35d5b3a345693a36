// The crowd sounds of a match: the crowd loop on the crowd server, the
// crowd events and the rain.
#pragma once
#include <cstdint>

#include "core/queue.h"
#include "sound/cmn/sndctrl.h"

// A crowd sound being tracked: a one-shot voice in the one-shot list or a
// sequence record of the two queues.
struct AUDCRDEVENT {
    KOVAELEMENT link;
    uint32_t tuning;     // sequences: the event's volume key (percent)
    int32_t savedVolume; // programme volume before ducking for speech
    uint32_t ducked;
    int32_t handle;      // voice or sequence handle
    uint32_t fadeTick;   // timer tick of the closing fade; 0 none
    uint32_t stopTick;   // timer tick of the stop; 0 none
};
static_assert(sizeof(AUDCRDEVENT) == 28);

enum {
    AUDCRD_RECORDS = 15,
    AUDCRD_POOLBYTES = 447,
    AUDCRD_LISTBYTES = 1024,
    AUDCRD_RAINTRACKS = 8,
};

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
    // Crowd events.
    int32_t eventsReady = 0;
    int32_t eventsBlocked = 0;
    int32_t queuesReady = 0;
    AUDCRDEVENT *records = nullptr;  // the pool "crowd.evt"
    KOVAQUEUE freeQueue{};
    KOVAQUEUE activeQueue{};
    int32_t eventBank = -1;  // "cmidi.bnk"
    void *eventBankMemory = nullptr;
    uint8_t *catalogue = nullptr;  // "crowd.cat"
    uint32_t catalogueBytes = 0;
    uint8_t *indexFile = nullptr;  // "crowd.inf"
    uint32_t ids = 0;              // N of the index (checked against its size)
    uint32_t indexBytes = 0;
    SNDPLAYOPTS seqOptions{};
    // Rain.
    int32_t rainVoices[AUDCRD_RAINTRACKS] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t rainIntensity = 0;  // 0..511
    int32_t rainRelVol = 0;
    int32_t rainBank = -1;
    void *rainBankMemory = nullptr;
    const uint8_t *rainData = nullptr;  // null: no rain
    void *rainDataCopy = nullptr;
    const int8_t *rainCurve[AUDCRD_RAINTRACKS] = {};  // resolved volume curves
};
extern AUDCRDSTATE gAudCrd;

void AUDCRD_initCrowdLoop(const void *localArchive);
// Loop volume 0..127: the game-effects group's volume x (the tuning's loop
// master volume x the loop's relative volume / 100) / 127.
int32_t AUDCRD_loopVolume();
int32_t AUDCRD_getLoopRelVol();

void AUDCRD_stop();

// Crowd events: the one-shot list (28 sounds) and the pending corner-kick
// build-up sound.
void *AUDCRD_oneShotList();
AUDCRDEVENT *AUDCRD_pendingCorner();
void AUDCRD_initCrowdEvents(const void *localArchive);
void AUDCRD_eventSetBlock(int32_t flag);
// The event volume of id 0..127: the crowd-events group x (the events'
// master volume x the id's volume key / 100) / 127.
int32_t AUDCRD_eventVolume(int32_t id);

// The readers of the events' index and the rain image, checked against
// their sizes.  Ids the index holds (0 for a damaged index); the catalogue
// offset of variant pick % count of id (0 when there is none or it lies
// outside either file); the 8 volume curves of a rain image (0, curves
// untouched, for a damaged one).
uint32_t AUDCRD_indexIds(const uint8_t *inf, uint32_t bytes);
int32_t AUDCRD_variantOffset(const uint8_t *inf, uint32_t infBytes, uint32_t catBytes, uint32_t id, uint32_t pick,
                             uint32_t *offset);
int32_t AUDCRD_rainCurves(const uint8_t *data, uint32_t bytes, const int8_t **curves);

// Rain.
void AUDCRD_initRainLoop(const void *localArchive);
void AUDCRD_startRain(int32_t relVol);
void AUDCRD_setRainIntensity(int32_t percent, int32_t ticks);
void AUDCRD_setRainVol(int32_t relVol);
void AUDCRD_rainFadeVol(int32_t volume, int32_t ticks);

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
