// Stands in for the simulation's actor records until the simulation is built.
#include "cmn/src/ai/actors.h"

#include <cstdlib>

TEAM Teams[2];
BALL Ball;
FAULT Fault;
AISTATS AIstats;

PLAYER *TEAM_findPlayerGivenRoster(int32_t team, int32_t slot) {
    if (team < 0 || team > 1 || slot < 0 || slot >= TEAM_ROSTER) return nullptr;
    return Teams[team].roster[slot];
}

PLAYER *player_closest_to(const PLAYER *player) {
    if (!player || player->team < 0 || player->team > 1) return nullptr;
    PLAYER *best = nullptr;
    int64_t bestDistance = 0;
    for (PLAYER *other : Teams[1 - player->team].roster) {
        if (!other) continue;
        const int64_t dx = other->pos[0] - player->pos[0], dz = other->pos[2] - player->pos[2];
        const int64_t d = dx * dx + dz * dz;
        if (!best || d < bestDistance) best = other, bestDistance = d;
    }
    return best;
}
