// The side and player records: life cycle and lookups (see actors.h).
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"

// Holds both sides' records over one flat block of players, side 0's eleven first, and resets them
// at match, half and player level. TEAM_initMem has to run first, since it links the roster slots
// and takes the actors the rest works on. TEAM_initmatch then fills a side from the front end's
// team info, and TEAM_inithalf sets its end and puts the players back in place; both go through
// PLAYER_reset for each man. The lookups scan the roster up to playerCount and give null for a bad
// side or no match.
PLAYER MEM_Players[MEM_PLAYERCOUNT];
TEAM Team[2];
int32_t TBL_invtime[TBL_INVTIME];

namespace {

bool validSide(int32_t side) { return side == 0 || side == 1; }


// Height scales of the outfield build classes 0, 1 and 2; any other class
// gets the last.
constexpr int32_t BUILD_SCALE[4] = {63569, 65536, 68157, 72089};

// An end other than 1 takes entry 0, so a stray value cannot index past the two entrances.
const int32_t *walkOnPoint(int32_t end) { return Field.entrance[end == 1 ? 1 : 0]; }

}  // namespace

// Returns 0 at the first actor that cannot be had. Actors taken up to then stay in their records,
// and the later ones are still null from the memset.
int32_t TEAM_initMem() {
    std::memset(MEM_Players, 0, sizeof MEM_Players);
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) Team[side].roster[i] = &MEM_Players[side * TEAM_PLAYERS + i];
    // Slot outside, side inside: actors are taken alternately for the two sides, for block entries
    // 0, 11, 1, 12 and so on.
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
        for (int32_t side = 0; side < 2; ++side) {
            PLAYER &p = MEM_Players[side * TEAM_PLAYERS + i];
            p.actor = ACTOR_new();
            if (!p.actor) return 0;
        }
    return 1;
}

void TEAM_purge() {
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = TEAM_PLAYERS - 1; i >= 0; --i) {
            PLAYER &p = MEM_Players[side * TEAM_PLAYERS + i];
            ACTOR_free(p.actor);
            // Code that tests p.actor treats the player as having no body from here on.
            p.actor = nullptr;
        }
    LINEUP_purgeMatch();
}

void TEAM_initmatch(int32_t side, int32_t count) {
    if (!validSide(side)) return;
    // The front end may list up to 16 players; a side has 11 slots.
    if (count > TEAM_PLAYERS) count = TEAM_PLAYERS;
    // Clamped before the cast to unsigned below: -1 would otherwise become a playerCount of
    // 4294967295.
    if (count < 0) count = 0;
    TEAM &t = Team[side];
    const FETEAMINFO &info = FEteaminfo[side];
    t.index = side;
    t.playerCount = static_cast<uint32_t>(count);
    t.dbTeamId = info.team ? info.team->teamId : 0;
    t.opponent = &Team[1 - side];
    t.padTurn = 0;
    // The sheet is copied by value, so later edits to the front end's line-up do not reach the
    // match. Without a line-up it is zeroed, so no entry of the last match survives.
    if (info.lineUp) t.sheet = *info.lineUp;
    else std::memset(&t.sheet, 0, sizeof t.sheet);
    // Uses the end already in the record; this function does not set it, TEAM_inithalf does.
    const int32_t *walkOn = walkOnPoint(t.end);
    for (int32_t i = 0; i < count; ++i) {
        PLAYER &p = MEM_Players[side * TEAM_PLAYERS + i];
        // A match restarted in place finds every player in the task the last
        // one ended with, and a task start keeps the task-local area: the new
        // match's first tasks would begin on the last match's records.  The
        // records start empty, as in the match system's first match.
        std::memset(p.taskLocal, 0, sizeof p.taskLocal);
        t.roster[i] = &p;
        p.slot = i;
        p.formationSlot = i;  // the zone row by slot until the line-up resolves the formation's slots
        p.team = side;
        p.side = &t;
        p.dbPlayer = info.players[i];
        p.dbId = static_cast<uint16_t>(p.dbPlayer ? p.dbPlayer->playerId : info.playerId[i]);
        // The actor's record is set up before PLAYER_reset, which moves the actor and copies its
        // position back. The last argument is the index in the whole block: side 1, slot 3 gives
        // 14.
        if (p.actor) _ACTOR_initRecord__X(p.actor, 1, walkOn, &p, side * TEAM_PLAYERS + i);
        PLAYER_reset(&p, walkOn, 8, 0);
        // The line-up has not named the goalkeeper yet: the position code
        // tells him apart.
        p.role = info.role[i];
        // Has to follow PLAYER_reset, which ends by setting task 0 and would overwrite this one.
        PLAYERTASK_setTask(&p, 4, 0, 0, 0, 0);
    }
    AIATTRIB_initRosterValues(side);
    LINEUP_initmatch(side);
}

// Starts a period for one side. The team fields are reset in every mode, the players only outside
// practice.
void TEAM_inithalf(int32_t side, int32_t end) {
    if (!validSide(side)) return;
    TEAM &t = Team[side];
    t.end = end;
    t.flags &= ~(TEAMFLAG_ATTACKING | TEAMFLAG_OFFSIDEPENDING | TEAMFLAG_OFFSIDEWARNING);
    t.lastMan = t.mostAdvanced = t.passReceiver = nullptr;
    t.backPass = 0;
    // These four start on slot 0 rather than null, unlike the three pointers cleared above.
    t.ballPlayer = t.seeker = t.chaser = t.defender = t.roster[0];
    const int32_t mode = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions());
    if (mode == PLAYMODE_PRACTICE) return;
    // Period 0, or period 1 with period type 0 or 1, starts from the walk-on point. Other periods
    // pass no position, so PLAYER_reset asks the formation for a place in state 0; a penalty
    // shoot-out does the same with state 6.
    const bool ordinaryHalf = GameTime.periodIndex == 0 ||
                              (GameTime.periodIndex == 1 && (GameTime.periodType == 0 || GameTime.periodType == 1));
    for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = t.roster[i];
        if (mode == PLAYMODE_PENALTIES) PLAYER_reset(p, nullptr, 6, 0);
        else if (ordinaryHalf) PLAYER_reset(p, walkOnPoint(end), 8, 0);
        else PLAYER_reset(p, nullptr, 0, 0);
    }
}

// Covers all roster slots, not just playerCount, and hands each actor its own position, so nobody
// is moved.
void TEAM_resetAnimRecords(int32_t side) {
    if (!validSide(side)) return;
    for (PLAYER *p : Team[side].roster)
        if (p && p->actor) _ACTOR_initRecord__X(p->actor, 0, p->actor->pos, p, 0);
}

// Two sides of the same kind both get 2. Otherwise only this side's value is written, so the other
// side needs its own call. With option 3 the human side gets 1 and the computer side 3; with
// option 0 they get 3 and 0.
void TEAM_resetAttribValues(int32_t side) {
    if (!validSide(side)) return;
    const bool human = Team[side].humanCount != 0, otherHuman = Team[1 - side].humanCount != 0;
    const int32_t option = OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions());
    if (human == otherHuman) {
        Team[0].difficulty = Team[1].difficulty = 2;
    } else if (human) {
        Team[side].difficulty = option <= 1 ? 3 : option == 2 ? 2 : 1;
    } else {
        Team[side].difficulty = option;
    }
    for (uint32_t i = 0; i < Team[side].playerCount && i < TEAM_PLAYERS; ++i)
        PLAYER_resetAttribValues(Team[side].roster[i]);
}

// A given position wins and formationState is then ignored; without one the formation supplies the
// place. Only full equal to 1 clears injuries regardless of the period.
void PLAYER_reset(PLAYER *player, const int32_t *position, int32_t formationState, int32_t full) {
    if (!player) return;
    player->controlHold = 0;
    if (!player->actor) {
    } else if (position) {
        _ACTOR_hardBlip__X(player->actor, position, Ball.pos);
    } else {
        int32_t at[3] = {};
        FORMATION_getCurrFormPosition(formationState, player, at, 0);
        _ACTOR_hardBlip__X(player->actor, at, Ball.pos);
    }
    // Copied from the actor rather than from the argument, so both records agree on where he was
    // put.
    if (player->actor) std::memcpy(player->pos, player->actor->pos, sizeof player->pos);
    player->flags &= ~(PLAYERFLAG_EXCLUDED | PLAYERFLAG_INWALL | PLAYERFLAG_WAITRESTART);
    player->flags |= PLAYERFLAG_IMPORTANT;
    player->tacklePressTick = -1000;
    player->taskTimer = 0;
    player->incapacitated = 0;
    player->subCalled = 0;
    player->tackleState = 0;
    player->markingZone = 0;
    player->passActionTick = -1000;
    player->energy = 100.0f;
    if (full == 1) {
        player->injuryState = 0;
        player->flags &= ~PLAYERFLAG_INJURED;
        PLAYER_updateMoveStats(player);
    }
    // Injuries do not carry over into a new match.
    if (player->ratings && GameTime.periodIndex == 0) {
        player->energy = 100.0f;
        player->injuryState = 0;
        player->flags &= ~PLAYERFLAG_INJURED;
    }
    // Callers that want another task must set it after this function returns.
    PLAYERTASK_setTask(player, 0, 0, 0, 0, 0);
    if (player->actor) _ACTOR_initRecord__X(player->actor, 0, player->actor->pos, player, 0);
}

void PLAYER_resetAttribValues(PLAYER *player) {
    if (!player) return;
    // 0x10000 is a scale of 1.0 in 16.16 fixed point, and the goalkeeper (role 0) keeps it. The
    // table's entries come to about 0.97, 1.0, 1.04 and 1.10.
    int32_t scale = 0x10000;
    if (player->role != 0) {
        // A player without stats counts as build 1, which is also scale 1.0.
        const int32_t build = player->stats ? player->stats->build : 1;
        scale = BUILD_SCALE[build >= 0 && build <= 2 ? build : 3];
    }
    if (player->actor) _ACTOR_setHeightScale__X(player->actor, scale);
    PLAYER_updateMoveStats(player);
}

// Goes by role, not by the side's goalie pointer, which is what TEAM_goaliepresent tests.
PLAYER *TEAM_findgoalie(int32_t team) {
    if (!validSide(team)) return nullptr;
    for (uint32_t i = 0; i < Team[team].playerCount && i < TEAM_PLAYERS; ++i)
        if (Team[team].roster[i] && Team[team].roster[i]->role == 0) return Team[team].roster[i];
    return nullptr;
}

int32_t TEAM_goaliepresent(int32_t team) { return validSide(team) && Team[team].goalie ? 1 : 0; }

// Gives the side whose own goal is not at this end of the pitch: with z = 500 and side 0 at end 1
// the answer is 1. A z of 0 counts as end 0, and the result relies on the two sides having
// different ends.
int32_t TEAM_getgoalteamID(int32_t z) {
    const int32_t goalEnd = z > 0 ? 1 : 0;
    return Team[0].end == goalEnd ? 1 : 0;
}

PLAYER *TEAM_findPlayerGivenRoster(int32_t team, int32_t roster) {
    if (!validSide(team)) return nullptr;
    for (uint32_t i = 0; i < Team[team].playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = Team[team].roster[i];
        if (p && p->stats && static_cast<int32_t>(p->stats->statsIndex) == roster) return p;
    }
    return nullptr;
}

// With duplicate ids the lowest slot wins.
PLAYER *PLAYER_findPlayerFromDBID(int32_t side, uint32_t id) {
    if (!validSide(side)) return nullptr;
    for (uint32_t i = 0; i < Team[side].playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = Team[side].roster[i];
        if (p && p->dbId == id) return p;
    }
    return nullptr;
}

// Returns a pointer into the live record, so the values change as the player moves. Unlike the
// lookups above, it needs a non-null player.
const int32_t *PLAYER_position(const PLAYER *p) { return p->actor ? p->actor->pos : p->pos; }
