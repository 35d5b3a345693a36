// Restart tasks by side: the state table of TEAM_settask, the free-kick
// set-up, the kick takers, destinations, placement and waiting flags (see
// restart.h).
#include "cmn/src/ai/ttact/restart.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/util/var.h"

namespace {

// Turns the current game state into tasks and places for one side's players. TEAM_settask chooses
// by Game.state and by whether the restart belongs to the side; in most states the whole side gets
// a common task first and the kicker's own task then goes over it. A free kick differs: the
// kicking side's call sets up both sides, wall, routes and markers included. Setting destinations,
// moving players to them and handling the waiting flags are separate passes over the roster.
enum {
    TASK_THROWINWAIT = 1,
    TASK_KICKOFF = 10,
    TASK_RECEIVEKICKOFF = 11,
    TASK_THROWIN = 12,
    TASK_CORNER = 13,
    TASK_FREEKICK = 14,
    TASK_PENALTY = 15,
    TASK_SHOOTOUTKICK = 16,
    TASK_OOPREACT = 43,
    TASK_FKJOSTLE = 50,
    TASK_FKROUTE = 51,
    ROLE_KEEPER = 0,
    ROLE_ANY = 255,
    FIRST_ROUTE_SLOT = 4,
    COVER_SPREAD = 1200,
    COVER_DEPTH = 960,
};

bool validSide(int32_t side) { return side == 0 || side == 1; }

template <typename F>
void eachPlayer(TEAM &team, F f) {
    for (uint32_t i = 0; i < team.playerCount && i < TEAM_PLAYERS; ++i)
        if (team.roster[i]) f(*team.roster[i]);
}

// Ignores null, so the result of a taker lookup can be passed straight in.
void startNow(PLAYER *p, int32_t task, int32_t param1 = 0, int32_t param2 = 0) {
    if (p) PLAYERTASK_setTask(p, task, 1, 0, param1, param2);
}

// Primary destination and an immediate placement facing the ball.
void placeAt(PLAYER *p, const int32_t *point) {
    if (!p->actor) return;
    // Only x and z of the point are used; the height is always 0.
    const int32_t at[3] = {point[0], 0, point[2]};
    _ACTOR_setPrimaryDest__X(p->actor, at);
    _ACTOR_hardBlip__X(p->actor, at, Ball.pos);
    std::memcpy(p->pos, p->actor->pos, sizeof p->pos);
}

// The first opponent from slot 1 up outside the wall who marks nobody.
PLAYER *freeDefender(TEAM &other) {
    for (uint32_t i = 1; i < other.playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *d = other.roster[i];
        // Depends on the wall being built and old markers cleared beforehand, as both tests read
        // what those steps leave behind.
        if (d && !(d->flags & PLAYERFLAG_INWALL) && !d->marking) return d;
    }
    return nullptr;
}

// Goes from the last slot down to slot 4 and gives out up to six route points. The first three men
// also get the route task, numbered from 1; the others are only placed. With eleven players and
// the taker in slot 9, slots 10, 8 and 7 run routes 1 to 3, and slots 6, 5 and 4 stand on the next
// three points.
void routeRunners(TEAM &t, TEAM &o, const PLAYER *taker) {
    int32_t r = 0;
    for (int32_t slot = RESTART_playerCount(&t) - 1; slot >= FIRST_ROUTE_SLOT && r < 6; --slot) {
        PLAYER *p = t.roster[slot];
        if (!p || p == taker) continue;
        const FKROUTE &route = DummyRoutes[r];
        if (r < FKROUTE_RUNNERS) startNow(p, TASK_FKROUTE, r + 1, route.kind);
        const int32_t at[3] = {route.x, 0, route.z};
        placeAt(p, at);
        if (PLAYER *d = freeDefender(o)) {
            PLAYER_markplayer(d, p);
            // The defender's task receives the roster slot of the attacker he was given.
            startNow(d, TASK_FKJOSTLE, slot);
        }
        ++r;
    }
}

void coverPlayers(TEAM &t, const PLAYER *taker) {
    // Points towards the side's own goal, so the cover stands behind the ball. For end 1 and a
    // restart at z = -3000, slots 1, 2 and 3 stand at x 1200, 0 and -1200, all at z = -2040.
    const int32_t d = t.end == 0 ? -1 : 1;
    for (int32_t slot = 1; slot <= 3; ++slot) {
        PLAYER *p = slot < RESTART_playerCount(&t) ? t.roster[slot] : nullptr;
        if (!p || p == taker) continue;
        const int32_t at[3] = {(2 - slot) * COVER_SPREAD * d, 0, Ball.restartPos[2] + COVER_DEPTH * d};
        placeAt(p, at);
    }
}

// The player whose destination is nearest the restart position, the
// goalkeeper only when nobody else is there.
PLAYER *fetcher(TEAM &t) {
    PLAYER *p = destination_closest_to_including_injured(Ball.restartPos, &t, ROLE_KEEPER, nullptr);
    return p ? p : all_closest_to(Ball.restartPos, &t, ROLE_ANY);
}

void freeKickSetup(int32_t side) {
    TEAM &t = Team[side];
    TEAM &o = Team[side ^ 1];
    // A shoot-out period uses its own formation state for the destinations of both sides.
    const int32_t state = GameTime.periodType == PERIOD_SHOOTOUT ? GAMESTATE_SHOOTOUT : GAMESTATE_FREEKICK;
    TEAM_setdestination(side, state, 1);
    TEAM_setdestination(side ^ 1, state, 1);
    setFreeKickRoutes(side, t.end);
    TEAM_set_players_task(&t, TASK_DEFAULT, 255, ROLE_KEEPER);
    TEAM_set_players_task(&o, TASK_DEFAULT, 255, ROLE_KEEPER);
    // Cleared before routeRunners, since freeDefender passes over anyone still marking from
    // earlier play.
    TEAM_clearmarkers(&t);
    TEAM_clearmarkers(&o);
    PLAYER *taker = TEAM_findKickTaker(side, KICKTAKER_FREEKICK);
    const int32_t inRange = InRangeForOffensiveFK(t.end);
    // Out of range the nearest fit man takes the kick instead of the named one. Role -1 bars
    // nobody, so that can be the goalkeeper.
    if (!inRange) taker = player_closest_to(Ball.restartPos, &t, -1, nullptr);
    // Started after the team-wide default task, which would otherwise replace it.
    startNow(taker, TASK_FREEKICK);
    // The wall comes before the routes so that its members are flagged and not handed out as
    // markers.
    TEAM_setupwall(&o);
    if (!inRange) return;
    routeRunners(t, o, taker);
    coverPlayers(t, taker);
}

}  // namespace

int32_t RESTART_playerCount(const TEAM *team) {
    if (!team) return 0;
    // Compared while still unsigned, so an oversized count gives 11 rather than a negative number.
    return team->playerCount < TEAM_PLAYERS ? static_cast<int32_t>(team->playerCount) : TEAM_PLAYERS;
}

// The man named on the team sheet kicks if he is on the roster and fit. Otherwise the search runs
// from the last slot down for a fit man, and if all are injured the last slot is returned anyway.
PLAYER *TEAM_findKickTaker(int32_t side, int32_t kind) {
    if (!validSide(side) || kind < 0 || kind > KICKTAKER_PENALTY) return nullptr;
    TEAM &t = Team[side];
    const int32_t count = RESTART_playerCount(&t);
    if (count < 1) return nullptr;
    const uint16_t id = t.sheet.roles[kind];
    for (int32_t i = 0; i < count; ++i) {
        PLAYER *p = t.roster[i];
        if (p && p->dbId == id && !(p->flags & PLAYERFLAG_INJURED)) return p;
    }
    for (int32_t i = count - 1; i >= 0; --i) {
        PLAYER *p = t.roster[i];
        if (p && !(p->flags & PLAYERFLAG_INJURED)) return p;
    }
    return t.roster[count - 1];
}

// Works on one side per call, so a change of state needs a call for each side.
void TEAM_settask(int32_t side) {
    if (!validSide(side)) return;
    TEAM &t = Team[side];
    const int32_t s = Game.state;
    const bool ours = Game.stateTeam == side;
    Game.setPieceHold = 0;
    PLAYER *keeper = nullptr;
    // In a free kick the kicking side's call has already matched defenders to runners; clearing
    // here on the other side's call could wipe those marks.
    if (s != GAMESTATE_FREEKICK) {
        TEAM_clearmarkers(&t);
        keeper = TEAM_findgoalie(side);
    }
    switch (s) {
    case GAMESTATE_KICKOFF:
        // Everyone gets the position task first; the two kick-off men are then given theirs over
        // it.
        TEAM_set_players_task(&t, TASK_POSITION, 255, 255);
        if (ours) {
            PLAYER *first = nullptr, *second = nullptr;
            FORMATION_getKickoffTakers(side, &first, &second);
            startNow(first, TASK_KICKOFF);
            startNow(second, TASK_RECEIVEKICKOFF);
        }
        break;
    case GAMESTATE_THROWIN:
        t.passReceiver = nullptr;
        TEAM_set_players_task(&t, TASK_THROWINWAIT, 255, ROLE_KEEPER);
        if (ours) startNow(fetcher(t), TASK_THROWIN);
        break;
    case GAMESTATE_CORNER:
        if (ours) {
            // The sign of x times z pairs diagonally opposite corners: (-, -) and (+, +) give
            // CORNER1, mixed signs CORNER0.
            const int32_t kind = Ball.restartPos[0] * Ball.restartPos[2] > 0 ? KICKTAKER_CORNER1 : KICKTAKER_CORNER0;
            startNow(TEAM_findKickTaker(side, kind), TASK_CORNER);
        }
        break;
    case GAMESTATE_GOALKICK:
        if (ours && keeper) GOALIE_startGoalKick(keeper);
        break;
    case GAMESTATE_PENALTY:
    case GAMESTATE_SHOOTOUT:
        TEAM_set_players_task(&t, TASK_DEFAULT, 255, ROLE_KEEPER);
        if (ours) {
            PLAYER *kicker = TEAM_findKickTaker(side, KICKTAKER_PENALTY);
            if (s == GAMESTATE_SHOOTOUT) {
                // In a shoot-out the running index picks the kicker by roster slot instead of the
                // named taker. An index past the side's players gives null, and no kick is
                // started.
                const uint32_t slot = AIstats.shootOut.current[side];
                kicker = slot < t.playerCount && slot < TEAM_PLAYERS ? t.roster[slot] : nullptr;
            }
            startNow(kicker, s == GAMESTATE_PENALTY ? TASK_PENALTY : TASK_SHOOTOUTKICK);
        } else if (keeper) {
            GOALIE_enterPenaltyShot();
        }
        break;
    case GAMESTATE_FREEKICK:
        // Nothing is done on the other side's call, as freeKickSetup covers both sides.
        if (ours) freeKickSetup(side);
        break;
    case GAMESTATE_STOPPED:
        TEAM_set_players_task(&t, TASK_OOPREACT, 255, ROLE_KEEPER);
        break;
    case GAMESTATE_FOUL:
    case GAMESTATE_OFFSIDE:
    case GAMESTATE_PERIODSTART:
    case GAMESTATE_PERIODOVER:
    case GAMESTATE_DRAWN:
    case GAMESTATE_DECIDED:
    case GAMESTATE_WON:
    case 19:
        TEAM_set_players_task(&t, TASK_OOPREACT, 255, 255);
        break;
    default:
        break;
    }
}

void TEAM_setdestination(int32_t side, int32_t state, int32_t tenYards) {
    if (!validSide(side)) return;
    eachPlayer(Team[side], [&](PLAYER &p) {
        // The set-piece taker is passed over and keeps the destination he already has.
        if (&p == Game.setPieceTaker) return;
        int32_t at[3] = {0, 0, 0};
        FORMATION_getCurrFormPosition(state, &p, at, 0);
        PLAYER_setPrimaryDest(&p, at);
        if (tenYards) PLAYER_10yardrule_check(&p);
    });
}

void TEAM_blipPlayersToDest(int32_t side) {
    if (!validSide(side)) return;
    eachPlayer(Team[side], [](PLAYER &p) {
        if (!p.actor) return;
        // During a free kick only men on task 17 are moved here; the route runners and cover men
        // were already placed by freeKickSetup.
        if (Game.state == GAMESTATE_FREEKICK && p.task != 17) return;
        if (p.task == TASK_CORNER || p.task == TASK_FREEKICK) return;
        const int32_t *d = _ACTOR_getDest__X(p.actor);
        // Takes x and z from the destination but keeps the actor's present height.
        const int32_t dest[3] = {d[0], p.actor->y, d[2]};
        // The kick-off man is placed without a point to face; the others are given the ball.
        _ACTOR_hardBlip__X(p.actor, dest, p.task == TASK_KICKOFF ? nullptr : Ball.pos);
        std::memcpy(p.pos, p.actor->pos, sizeof p.pos);
    });
}

void TEAM_setwaitrestart(int32_t side, int32_t on) {
    if (!validSide(side)) return;
    eachPlayer(Team[side], [on](PLAYER &p) {
        if (on) p.flags |= PLAYERFLAG_WAITRESTART;
        else p.flags &= ~PLAYERFLAG_WAITRESTART;
    });
}

int32_t TEAM_waitrestart(int32_t side) {
    if (!validSide(side)) return 0;
    TEAM &t = Team[side];
    // In practice mode a side without human players never holds up the restart, whatever its flags
    // say.
    if (t.humanCount < 1 && VAR_getInt("PRACTICE_MODE") == 1) return 0;
    int32_t waiting = 0;
    eachPlayer(t, [&](PLAYER &p) {
        // One flagged player is enough to make the whole side wait.
        if (p.flags & PLAYERFLAG_WAITRESTART) waiting = 1;
    });
    return waiting;
}
