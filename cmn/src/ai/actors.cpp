// Stands in for team control until it is built (see actors.h).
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
void TEAM_clearOffsideEval(int32_t side) { CALLLOG_add("TEAM_clearOffsideEval(%d)", static_cast<int>(side)); }

void TEAM_setwaitrestart(int32_t side, int32_t on) {
    CALLLOG_add("TEAM_setwaitrestart(%d,%d)", static_cast<int>(side), static_cast<int>(on));
}

int32_t TEAM_waitrestart(int32_t) { return CALLLOG_result("TEAM_waitrestart", 0); }

void TEAM_updateLastMan() { CALLLOG_add("TEAM_updateLastMan"); }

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

void TEAM_control(int32_t side) { CALLLOG_tally("TEAM_control(%d)", static_cast<int>(side)); }

void TEAM_runPlayerTasks(int32_t side) {
    CALLLOG_tally("TEAM_runPlayerTasks(%d)", static_cast<int>(side));
    eachPlayer(side, [](PLAYER &p) { PLAYER_move(&p); });
}

void TEAM_callForSub() { CALLLOG_tally("TEAM_callForSub"); }

void TEAM_updateBackPasses(PLAYER *player, int32_t gained) {
    CALLLOG_add("TEAM_updateBackPasses(%d,%d)", player ? static_cast<int>(player->team * TEAM_PLAYERS + player->slot) : -1,
                static_cast<int>(gained));
}
