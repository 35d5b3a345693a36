// The positioning's per-player input records: one AIDATAINPUT per player
// slot of both teams (AIDATA_gInputData, team x 11 + slot), read by the
// positioning tools and the positioning.
//
// PLACEHOLDER: the records only; nothing refreshes them each tick until the
// positioning inputs are built (a test or caller fills them).
#pragma once
#include <cstdint>

struct PLAYER;

enum { AIDATA_RING = 50, AIDATA_RECORDS = 22 };

struct AIDATAINPUT {
    int32_t team;   // 0 or 1; -1 for an empty slot
    int32_t index;  // the player's index in its team; -1 for an empty slot
    int32_t teamHuman;
    int32_t position[3];
    int32_t dekedTicks;
    int32_t facing;  // 1024 units to the turn
    int32_t humanPlayer;
    int32_t isKeeper;
    int32_t inPositionTask;
    int32_t hasBall;
    int32_t isReceiver;
    int32_t wasReceiver;
    int32_t becameReceiver;
    int32_t breakaway;
    PLAYER *player;  // null for an empty slot
    int32_t latestFormation[3];
    int32_t formationPoint[3];
    int32_t formationRing[AIDATA_RING][3];
    int32_t ringIndex;
    float reactionFactor;
    int32_t baseLag;
    int32_t isAttacker;
    int32_t moveFast;
    int32_t isCandidate;
    int32_t markTarget;
    int32_t previousMarkTarget;
    int32_t markPlace[3];
    int32_t previousMarkPlace[3];
    int32_t episodeStart[3];
    float episodeTime;
    int32_t closeDownSteps;
    int32_t markPlaceDelta[3];
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(AIDATAINPUT) == 4 * (45 + 3 * AIDATA_RING));
#endif

extern AIDATAINPUT AIDATA_gInputData[AIDATA_RECORDS];

// The record of the player's slot; null for null or a player outside both
// teams' slots.
AIDATAINPUT *AIDATA_recordOf(const PLAYER *player);
