// Stands in for the restart set-up of team control until it is built (see
// actors.h).
#include "cmn/src/ai/actors.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/arch/calllog.h"

FAULT Fault;

namespace {
bool validSide(int32_t side) { return side == 0 || side == 1; }

template <typename F>
void eachPlayer(int32_t side, F f) {
    if (!validSide(side)) return;
    for (uint32_t i = 0; i < Team[side].playerCount && i < TEAM_PLAYERS; ++i)
        if (Team[side].roster[i]) f(*Team[side].roster[i]);
}
}  // namespace

void TEAM_settask(int32_t side) { CALLLOG_add("TEAM_settask(%d)", static_cast<int>(side)); }

void TEAM_setwaitrestart(int32_t side, int32_t on) {
    CALLLOG_add("TEAM_setwaitrestart(%d,%d)", static_cast<int>(side), static_cast<int>(on));
}

int32_t TEAM_waitrestart(int32_t) { return CALLLOG_result("TEAM_waitrestart", 0); }

void TEAM_setdestination(int32_t side, int32_t restartKind, int32_t pass) {
    CALLLOG_add("TEAM_setdestination(%d,%d,%d)", static_cast<int>(side), static_cast<int>(restartKind),
                static_cast<int>(pass));
    eachPlayer(side, [](PLAYER &p) {
        if (p.actor) _ACTOR_setPrimaryDest__X(p.actor, p.actor->pos);
    });
}

void TEAM_blipPlayersToDest(int32_t side) {
    CALLLOG_add("TEAM_blipPlayersToDest(%d)", static_cast<int>(side));
    eachPlayer(side, [](PLAYER &p) {
        if (!p.actor) return;
        const int32_t *d = _ACTOR_getDest__X(p.actor);
        const int32_t dest[3] = {d[0], p.actor->y, d[2]};
        _ACTOR_hardBlip__X(p.actor, dest);
        std::memcpy(p.pos, dest, sizeof p.pos);
    });
}

