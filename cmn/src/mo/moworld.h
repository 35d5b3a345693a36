// The motion world: the pool of motion states, the animation table with its
// name hash, the motion timer, the quality switches and the default poses.
#pragma once
#include <cstdint>

#include "cmn/src/mo/mofloat.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/util/hash.h"

struct MOWORLD {
    int32_t quality;
    int32_t ballQuality;
    int32_t stateCount;
    int32_t freeCount;
    MOSTATE *freeList;
    MOSTATE *pool;
    MOANIM *anims;
    int32_t rowCount;
    int32_t rover;
    HASHTABLE *hash;
    int32_t timer;       // 1/256 tick
    int32_t tween;
    int32_t blend;
    int32_t purgePending;
    MOPOSE_BUFFER pose;        // frame 0 of "AAAAAA"
    MOFLOAT_BUFFER floatPose;
};

extern MOWORLD Mo;
extern MOWORLD *pMo;

MOWORLD *MO_use(MOWORLD *world);
void MO_init(int32_t count, int32_t states, uint32_t memoryFlags);
void MO_initFE(int32_t states, uint32_t memoryFlags);
void MO_reset();
void MO_purge();

void MO_setQuality(int32_t q);
void MO_setTween(int32_t on);
void MO_setBlend(int32_t on);
void MO_setBallQuality();
int32_t MO_getBallQuality();
void MO_setTimer(int32_t t);
void MO_advanceTimer(int32_t dt);
int32_t MO_getTimer();
int32_t MO_purgePendingCount();
int32_t MO_updatePurgePendingCount();
// The frame cache of pool state 2a + k (a limited to 0 to 22), marked as
// holding no animation; null when the pool has no such state.
MOCONTXT *MO_getReplayCache(int32_t actorIndex, int32_t k);

// The animation table.
int32_t MO_addAnimList(void *image);
// 1 when the image is an archive whose directory holds every entry within
// its first bytes.
int32_t MO_checkAnimList(const void *image, uint32_t bytes);
int32_t MO_removeAnimList(void *image);
MOANIM *MO_locateAnim(const char *name);
MOANIM *MO_locateAnimN(int32_t i);
void MO_purgeAllAnims();
// Changes whenever what the animation rows hold may have changed (a world
// made, reset, purged or put in use; images added or removed; row flags
// set): what was read from the rows before holds while it stays; never 0.
uint32_t MO_rowsGeneration();
void MO_rowsChanged();

// Kind of a ".big" entry by its name: 2 "!vexo...", 3 "!skel...", 1 an
// animation (no '.'), else 0.
int32_t mo_getMoFileType(const char *name);
