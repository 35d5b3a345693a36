// Stands in for team control until it is built (see actors.h).
#include "cmn/src/ai/actors.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/tm/teaminfo.h"

PLAYER MEM_Players[MEM_PLAYERCOUNT];
TEAM Team[2];
FAULT Fault;

namespace {
bool validSide(int32_t side) { return side == 0 || side == 1; }

int32_t rough(const int32_t *a, const int32_t *b) { return roughhypot(b[0] - a[0], b[2] - a[2]); }
}  // namespace

void TEAM_initMem() { CALLLOG_add("TEAM_initMem"); }
void TEAM_purge() { CALLLOG_add("TEAM_purge"); }

void TEAM_initmatch(int32_t side, int32_t starters) {
    CALLLOG_add("TEAM_initmatch(%d,%d)", static_cast<int>(side), static_cast<int>(starters));
    if (!validSide(side)) return;
    if (starters > TEAM_PLAYERS) starters = TEAM_PLAYERS;
    if (starters < 0) starters = 0;
    TEAM &t = Team[side];
    t = TEAM{};
    t.index = side;
    t.end = side;
    t.playerCount = starters;
    for (int32_t i = 0; i < starters; ++i) {
        PLAYER &p = MEM_Players[side * TEAM_PLAYERS + i];
        p = PLAYER{};
        p.team = side;
        p.slot = i;
        p.role = i == 0 ? 0 : 1;
        p.dbPlayer = FEteaminfo[side].players[i];
        p.dbId = static_cast<uint16_t>(FEteaminfo[side].playerId[i]);
        p.actor = &MEM_Actors[side * TEAM_PLAYERS + i];
        // A plain line-up: the goalkeeper on his goal line, the others in
        // three rows across their own half.
        const int32_t sign = side == 0 ? -1 : 1;
        const int32_t row = i == 0 ? 0 : 1 + (i - 1) / 4, column = i == 0 ? 0 : (i - 1) % 4;
        const int32_t at[3] = {i == 0 ? 0 : (column - 1) * 640 - 320, 0,
                               sign * (i == 0 ? Field.halfLength - 48 : Field.halfLength - 480 * row - 240)};
        _ACTOR_hardBlip__X(p.actor, at);
        for (int32_t k = 0; k < 3; ++k) p.pos[k] = at[k];
        t.roster[i] = &p;
    }
    t.goalie = TEAM_findgoalie(side);
    AIATTRIB_initRosterValues(side);
}

void TEAM_inithalf(int32_t side, int32_t endFlag, int32_t state) {
    CALLLOG_add("TEAM_inithalf(%d,%d,%d)", static_cast<int>(side), static_cast<int>(endFlag), static_cast<int>(state));
    if (validSide(side)) Team[side].end = endFlag;
}

void TEAM_resetAttribValues(int32_t side) { CALLLOG_add("TEAM_resetAttribValues(%d)", static_cast<int>(side)); }
void TEAM_settask(int32_t side) { CALLLOG_add("TEAM_settask(%d)", static_cast<int>(side)); }
void TEAM_clearOffsideEval(int32_t side) { CALLLOG_add("TEAM_clearOffsideEval(%d)", static_cast<int>(side)); }

void TEAM_setwaitrestart(int32_t side, int32_t on) {
    CALLLOG_add("TEAM_setwaitrestart(%d,%d)", static_cast<int>(side), static_cast<int>(on));
    if (validSide(side)) Team[side].waitRestart = on;
}

int32_t TEAM_waitrestart(int32_t) { return 0; }

void TEAM_setdestination(int32_t side, int32_t restartKind, int32_t pass) {
    CALLLOG_add("TEAM_setdestination(%d,%d,%d)", static_cast<int>(side), static_cast<int>(restartKind),
                static_cast<int>(pass));
    if (!validSide(side)) return;
    for (int32_t i = 0; i < Team[side].playerCount; ++i)
        for (int32_t k = 0; k < 3; ++k) Team[side].roster[i]->dest[k] = Team[side].roster[i]->pos[k];
}

void TEAM_blipPlayersToDest(int32_t side) {
    CALLLOG_add("TEAM_blipPlayersToDest(%d)", static_cast<int>(side));
    if (!validSide(side)) return;
    for (int32_t i = 0; i < Team[side].playerCount; ++i) {
        PLAYER *p = Team[side].roster[i];
        _ACTOR_hardBlip__X(p->actor, p->dest);
        for (int32_t k = 0; k < 3; ++k) p->pos[k] = p->dest[k];
    }
}

int32_t TEAM_getgoalteamID(int32_t z) {
    // The goal at +z is the own goal of the side whose end is 1.
    const int32_t goalEnd = z >= 0 ? 1 : 0;
    return Team[0].end == goalEnd ? 1 : 0;
}
void TEAM_control(int32_t side) { CALLLOG_tally("TEAM_control(%d)", static_cast<int>(side)); }

void TEAM_runPlayerTasks(int32_t side) {
    CALLLOG_tally("TEAM_runPlayerTasks(%d)", static_cast<int>(side));
    if (!validSide(side)) return;
    for (int32_t i = 0; i < Team[side].playerCount; ++i) PLAYER_move(Team[side].roster[i]);
}

void TEAM_callForSub() { CALLLOG_tally("TEAM_callForSub"); }

PLAYER *TEAM_findPlayerGivenRoster(int32_t team, int32_t slot) {
    if (!validSide(team) || slot < 0 || slot >= TEAM_ROSTER) return nullptr;
    return Team[team].roster[slot];
}

PLAYER *TEAM_findgoalie(int32_t team) { return GAME_goalie(team); }

PLAYER *TEAM_computer_player_closest_to(const int32_t *position, int32_t team, int32_t role, int32_t) {
    if (!validSide(team)) return nullptr;
    PLAYER *best = nullptr, *keeper = nullptr;
    int32_t bestDistance = 0;
    for (int32_t i = 0; i < Team[team].playerCount && i < TEAM_ROSTER; ++i) {
        PLAYER *p = Team[team].roster[i];
        if (!p || p->pad || p->role == role || (p->flags & (PLAYERFLAG_EXCLUDED | PLAYERFLAG_SLOWED))) continue;
        if (p->role == 0) {
            if (!keeper) keeper = p;
            continue;
        }
        const int32_t d = rough(position, p->pos);
        if (!best || d < bestDistance) best = p, bestDistance = d;
    }
    return best ? best : keeper;
}

PLAYER *player_closest_to(const PLAYER *player) {
    if (!player || !validSide(player->team)) return nullptr;
    PLAYER *best = nullptr;
    int64_t bestDistance = 0;
    for (PLAYER *other : Team[1 - player->team].roster) {
        if (!other) continue;
        const int64_t dx = other->pos[0] - player->pos[0], dz = other->pos[2] - player->pos[2];
        const int64_t d = dx * dx + dz * dz;
        if (!best || d < bestDistance) best = other, bestDistance = d;
    }
    return best;
}

void TEAM_updateBackPasses(PLAYER *player, int32_t gained) {
    CALLLOG_add("TEAM_updateBackPasses(%d,%d)", player ? static_cast<int>(player->team * TEAM_PLAYERS + player->slot) : -1,
                static_cast<int>(gained));
}
