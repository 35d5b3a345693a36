// The positioning's input records (PLACEHOLDER); see aidata.h.
#include "cmn/src/ai/tact/position/aidata.h"

#include "cmn/src/ai/actors.h"

AIDATAINPUT AIDATA_gInputData[AIDATA_RECORDS];

AIDATAINPUT *AIDATA_recordOf(const PLAYER *player) {
    if (!player || (player->team != 0 && player->team != 1) || player->slot < 0 || player->slot >= TEAM_PLAYERS)
        return nullptr;
    return &AIDATA_gInputData[player->team * TEAM_PLAYERS + player->slot];
}
