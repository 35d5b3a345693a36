// The positioning's input records and their accessors; see aidata.h.
#include "cmn/src/ai/tact/position/aidata.h"

#include "cmn/src/ai/actors.h"

// Stores the positioning records and hands out pointers into them or whole-record copies. The
// player lookups all end in AIDATA_GetPlayer, which checks the range, so the copy functions only
// have to test for null. Pointers refer to the live static arrays and writes through them are seen
// by all readers.
AIDATAINPUT AIDATA_gInputData[AIDATA_RECORDS];
AIDATAGLOBAL AIDATA_gGlobalInputData;
AIDATATEAM AIDATA_gTeamInputData[2];

AIDATAINPUT *AIDATA_recordOf(const PLAYER *player) {
    return player ? AIDATA_GetPlayer(player->team, player->slot) : nullptr;
}

AIDATAINPUT *AIDATA_GetPlayer(int32_t team, int32_t slot) {
    if ((team != 0 && team != 1) || slot < 0 || slot >= TEAM_PLAYERS) return nullptr;
    // Team 1, slot 3 is record 1 x 11 + 3 = 14.
    return &AIDATA_gInputData[team * TEAM_PLAYERS + slot];
}

AIDATAINPUT *AIDATA_GetPlayerAbsolute(int32_t absolute) {
    // Index 14 splits back into team 1, slot 3; 22 gives team 2, which AIDATA_GetPlayer turns into
    // null.
    return absolute < 0 ? nullptr : AIDATA_GetPlayer(absolute / TEAM_PLAYERS, absolute % TEAM_PLAYERS);
}

AIDATAINPUT *AIDATA_GetPlayerFromDef(const PLAYER *player) { return AIDATA_recordOf(player); }

AIDATATEAM *AIDATA_GetTeam(int32_t team) { return team == 0 || team == 1 ? &AIDATA_gTeamInputData[team] : nullptr; }
AIDATAGLOBAL *AIDATA_GetGlobalData() { return &AIDATA_gGlobalInputData; }
// The same record as AIDATA_GetGlobalData, not a separate copy.
AIDATAGLOBAL *AIDATA_GetCurrentMarkingData() { return &AIDATA_gGlobalInputData; }

void AIDATA_SetGlobalDataBuffer(const AIDATAGLOBAL *source) {
    if (source) AIDATA_gGlobalInputData = *source;
}
void AIDATA_FillGlobalDataBuffer(AIDATAGLOBAL *destination) {
    if (destination) *destination = AIDATA_gGlobalInputData;
}
void AIDATA_SetTeamDataBuffer(const AIDATATEAM *source, int32_t team) {
    if (AIDATATEAM *t = AIDATA_GetTeam(team); t && source) *t = *source;
}
void AIDATA_FillTeamDataBuffer(AIDATATEAM *destination, int32_t team) {
    if (AIDATATEAM *t = AIDATA_GetTeam(team); t && destination) *destination = *t;
}
void AIDATA_SetPlayerDataBuffer(const AIDATAINPUT *source, int32_t team, int32_t slot) {
    // The whole record is replaced, including its PLAYER pointer, which is copied but not owned.
    if (AIDATAINPUT *p = AIDATA_GetPlayer(team, slot); p && source) *p = *source;
}
void AIDATA_FillPlayerDataBuffer(AIDATAINPUT *destination, int32_t team, int32_t slot) {
    if (AIDATAINPUT *p = AIDATA_GetPlayer(team, slot); p && destination) *destination = *p;
}
void AIDATA_SetGlobalStateBuffer() {}
void AIDATA_FillGlobalStateBuffer() {}
