// Two sides for tests that need a match's team information but no
// database: 11 starters (the goalkeeper first, position code 0 once) and 16
// squad players a side, player ids 100 x side + slot + 1.
#pragma once
#include "cmn/src/tm/teaminfo.h"

inline void TEAMSIDES_setDefault() {
    // Position codes of a flat back four, four in midfield and two forwards,
    // then the substitutes.
    static const int32_t codes[FETEAMINFO_SLOTS] = {0, 2, 5, 5, 3, 11, 13, 13, 12, 22, 22, 1, 5, 13, 22, 12};
    for (int32_t side = 0; side < 2; ++side) {
        FETEAMINFO &info = FEteaminfo[side];
        info = FETEAMINFO{};
        info.winTarget = info.holdTarget = -1;
        for (int32_t &word : info.championStatus) word = -1;
        for (int32_t s = 0; s < FETEAMINFO_SLOTS; ++s) {
            info.playerId[s] = 100 * side + s + 1;
            info.role[s] = codes[s];
        }
        info.playerCount = FETEAMINFO_SLOTS;
        info.starters = 11;
        info.squadSize = FETEAMINFO_SLOTS;
    }
}
