// Test support for the ball carrier's tasks: players addressed by side and
// slot and put where a test wants them.
#pragma once
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"

inline PLAYER *ATTACKENV_player(int32_t side, int32_t slot) { return &MEM_Players[side * TEAM_PLAYERS + slot]; }

// At (x, z) facing `facing`, at rest.
inline void ATTACKENV_put(PLAYER *p, int32_t x, int32_t z, int32_t facing = 0) {
    const int32_t at[3] = {x, 0, z};
    _ACTOR_hardBlip__X(p->actor, at);
    _ACTOR_blipFaceAngle__X(p->actor, facing);
    std::memcpy(p->pos, at, sizeof p->pos);
}
