// The positioning's input records: one AIDATAINPUT per player slot of both
// teams (AIDATA_gInputData, team x 11 + slot, the absolute index), one
// record per team and one global record, refreshed once per positioning
// tick from the match records (aidataupdate.cpp) and read by the
// positioning tools and the positioning.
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

struct AIDATAGLOBAL {
    int32_t attackingTeam;
    int32_t defendingEnd;  // the end of the goal under attack
    int32_t carrierExists;
    int32_t carrierTeam;   // -1 when no carrier
    int32_t carrierIndex;  // -1 when no carrier
    int32_t lineZ;
    int32_t possessionTicks;
    int32_t ballPosition[3];
};

struct AIDATATEAM {
    int32_t team;
    int32_t human;  // 1 when a person controls the side
};

extern AIDATAINPUT AIDATA_gInputData[AIDATA_RECORDS];
extern AIDATAGLOBAL AIDATA_gGlobalInputData;
extern AIDATATEAM AIDATA_gTeamInputData[2];

// Loads the tuning values and fills the records at match start.
void AIDATA_InitInputData();
// Refreshes every record: the first step of each positioning tick.
void AIDATA_UpdateInputData();

// Accessors; null for a team or slot out of range.
AIDATAINPUT *AIDATA_GetPlayer(int32_t team, int32_t slot);
AIDATAINPUT *AIDATA_GetPlayerAbsolute(int32_t absolute);
AIDATAINPUT *AIDATA_GetPlayerFromDef(const PLAYER *player);
AIDATATEAM *AIDATA_GetTeam(int32_t team);
AIDATAGLOBAL *AIDATA_GetGlobalData();
AIDATAGLOBAL *AIDATA_GetCurrentMarkingData();
// Copies in and out of the records (a team or slot out of range: nothing).
void AIDATA_SetGlobalDataBuffer(const AIDATAGLOBAL *source);
void AIDATA_FillGlobalDataBuffer(AIDATAGLOBAL *destination);
void AIDATA_SetTeamDataBuffer(const AIDATATEAM *source, int32_t team);
void AIDATA_FillTeamDataBuffer(AIDATATEAM *destination, int32_t team);
void AIDATA_SetPlayerDataBuffer(const AIDATAINPUT *source, int32_t team, int32_t slot);
void AIDATA_FillPlayerDataBuffer(AIDATAINPUT *destination, int32_t team, int32_t slot);
void AIDATA_SetGlobalStateBuffer();
void AIDATA_FillGlobalStateBuffer();

// The record of the player's slot; null for null or a player outside both
// teams' slots.
AIDATAINPUT *AIDATA_recordOf(const PLAYER *player);
