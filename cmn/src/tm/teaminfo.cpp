// Stands in for the front end's team information until it is built: a plain
// record the front end (or a test) fills in, and the demo's default sides.
#include "cmn/src/tm/teaminfo.h"

FETEAMINFO FEteaminfo[2];

void FEDEBUG_setDefaultFETeamInfo() {
    // Position codes of a flat back four, four in midfield and two forwards,
    // then the substitutes.
    static const int32_t codes[FETEAMINFO_SLOTS] = {0, 2, 5, 5, 3, 11, 13, 13, 12, 22, 22, 1, 5, 13, 22, 12};
    for (int32_t side = 0; side < 2; ++side) {
        FETEAMINFO &info = FEteaminfo[side];
        info = FETEAMINFO{};
        for (int32_t s = 0; s < FETEAMINFO_SLOTS; ++s) {
            info.playerId[s] = 100 * side + s + 1;
            info.role[s] = codes[s];
        }
        info.playerCount = FETEAMINFO_SLOTS;
        info.starters = 11;
        info.squadSize = FETEAMINFO_SLOTS;
        info.winTarget = -1;
        info.holdTarget = -1;
    }
}
