// The referee: his life cycle, where he goes for each game state, his
// per-tick movement facing the ball, and the restart position he computes.
#include "cmn/src/ai/rules/referee.h"

#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "core/intmath.h"

namespace {

// Moves the referee about the pitch and works out where play restarts. REFEREE_setdestination
// turns a game state into a destination; in open play REFEREE_control renews it each tick from the
// ball, then moves him and turns him to the ball. All of it runs on the shared Referee record,
// whose actor REFEREE_init must bind before he can move. REFEREE_inithalf sets up a period in
// order: record, rules state, destination, then a jump straight to it.
enum { EVENT_CONTINUE = 61 };
enum {
    SPEED_MAX = 0x50000,
    ACCEL = 0x18000,
    SPEED_WALK = 0x30000,
    SPEED_GOAL = 0x60000,
    // At 48 units to the yard this is 25 yards; the penalty offsets below are 8 and 10 yards, and
    // FACEDEST_Z starts just past 30.
    INPLAY_GAP = 1200,
    PENALTY_DX = 384,
    PENALTY_DZ = 480,
    GOALKICK_DX = 160,
    FREEKICK_MARGIN = 80,
    RESTART_SLACK = 64,
    FACEDEST_MIN = 0x20001,
    FACEDEST_MAX = 0x3FFFF,
    FACEDEST_Z = 1441,
};
const int32_t PRACTICE_SPOT[3] = {10000, 0, 10000};

int32_t clampTo(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
bool practice() { return RULES_playMode() == PLAYMODE_PRACTICE; }

// Uses the actor unchecked; the functions that lead here test it first.
void setDest(int32_t x, int32_t z) {
    const int32_t at[3] = {x, 0, z};
    _ACTOR_setPrimaryDest__X(Referee.actor, at);
}

void kickOffDest() {
    // The product comes first, as 5 / 7 alone is 0 in integers. The ratio is close to 1 over the
    // root of 2: a tenYards of 480 gives 342, and (342, 342) lies about 484 units from the centre.
    const int32_t d = Field.tenYards * 5 / 7;
    setDest(d, Game.stateEnd == 1 ? -d : d);
}

void goalKickDest() { setDest(Field.kickOffSpot[0] - GOALKICK_DX, Field.kickOffSpot[2]); }

void penaltyDest() {
    const int32_t *r = Ball.restartPos;
    // He stands back towards the halfway line, mirrored by end: a spot at (0, 2000) gives (384,
    // 1520), one at (0, -2000) gives (-384, -1520).
    if (r[2] >= 0) setDest(r[0] + PENALTY_DX, r[2] - PENALTY_DZ);
    else setDest(r[0] - PENALTY_DX, r[2] + PENALTY_DZ);
}

void freeKickDest() {
    const int32_t *r = Ball.restartPos;
    // True when the spot is nearer to the goal line than to the line x = 0. With halfLength 2600,
    // (500, 2400) counts as near and sends him to (212, 1824); (500, 1000) does not and gives
    // (-76, 712).
    const bool nearGoalLine = Field.halfLength - std::abs(r[2]) < std::abs(r[0]);
    const int32_t dx = nearGoalLine ? 288 : 576, dz = nearGoalLine ? 576 : 288;
    int32_t x = r[0] >= 0 ? r[0] - dx : r[0] + dx;
    int32_t z = r[2] >= 0 ? r[2] - dz : r[2] + dz;
    const PLAYER *taker = Game.setPieceTaker;
    if (taker && taker->side) {
        const int32_t ownLine = Field.goalLineZ[taker->side->end & 1];
        // This close to the taker's own goal line he waits beside the centre spot instead, as for
        // a goal kick.
        if (std::abs(r[2] - ownLine) < Field.boxLineZ) {
            x = Field.kickOffSpot[0] - GOALKICK_DX;
            z = Field.kickOffSpot[2];
        }
    }
    setDest(x, z);
}

void inPlayDest(const int32_t *p) {
    int32_t out[3];
    REFEREE_inplayposition(p, out);
    _ACTOR_setPrimaryDest__X(Referee.actor, out);
}

void entranceDest() { _ACTOR_setPrimaryDest__X(Referee.actor, Field.entrance[0]); }

void faceTheBall(ACTOR *a) {
    _ACTOR_pointHeadAtCoord__X(a, Ball.pos);
    _ACTOR_setFaceAngle__X(a, intatan(Ball.pos[0] - a->pos[0], Ball.pos[2] - a->pos[2]));
    // The head stays on the ball; the body turns to the run only at middle speeds with the ball
    // far up or down the pitch.
    if (a->speed >= FACEDEST_MIN && a->speed <= FACEDEST_MAX && std::abs(Ball.pos[2] - a->pos[2]) >= FACEDEST_Z)
        _ACTOR_setFaceAngle__X(a, _ACTOR_getDestDistAngle__X(a));
}

}  // namespace

void REFEREE_init() {
    CALLLOG_add("REFEREE_init");
    Referee = REFEREE{};
    Referee.actor = &MEM_Actors[ACTOR_REFEREE];
}

void REFEREE_reset() {
    Referee.mode = REFMODE_NORMAL;
    Referee.goalTeam = 2;
    Referee.taskHandler = nullptr;
    Referee.taskStep = 0;
    Referee.taskTimer = 0;
    Referee.addedSixtieths = 0;
    Referee.foulEvent = 0;
    Referee.advantagePending = 0;
    ACTOR *a = Referee.actor;
    // The record is reset even without an actor. nextKickOffTeam is not touched, so it carries
    // over from period to period.
    if (!a) return;
    _ACTOR_setNormMaxSpeed__X(a, SPEED_MAX);
    _ACTOR_setMaxSpeed__X(a, SPEED_MAX);
    _ACTOR_setAccel__X(a, ACCEL);
    _ACTOR_setupRunFatigue__X(a, 0);
    _ACTOR_initRecord__X(a, 0, a->pos, &Referee, 0);
    _ACTOR_resetParent__X(a, &Referee);
    _ACTOR_setAvoidCollisions__X(a, 1);
}

void REFEREE_initmatch() {
    CALLLOG_add("REFEREE_initmatch");
    Fault = FAULT{};
    const int32_t origin[3] = {0, 0, 0};
    if (Referee.actor) _ACTOR_initRecord__X(Referee.actor, 1, origin, nullptr, ACTOR_REFEREE);
    REFEREE_reset();
    // Game.stateTeam must already name the side that kicks off.
    Referee.nextKickOffTeam = Game.stateTeam;
}

void REFEREE_inithalf(int32_t periodType) {
    CALLLOG_add("REFEREE_inithalf(%d)", static_cast<int>(periodType));
    REFEREE_reset();
    if (practice()) {
        Referee.mode = REFMODE_PRACTICE;
        // Set directly, because REFEREE_setdestination does nothing in practice.
        if (Referee.actor) _ACTOR_setPrimaryDest__X(Referee.actor, PRACTICE_SPOT);
        RULES_init();
    } else {
        RULES_init();
        if (periodType == PERIOD_SHOOTOUT) {
            // Places him by Ball.restartPos, so that has to be set by now.
            REFEREE_setdestination(GAMESTATE_SHOOTOUT);
            Referee.mode = REFMODE_SHOOTOUT;
        } else {
            REFEREE_setdestination(GAMESTATE_KICKOFF);
            Referee.mode = REFMODE_NORMAL;
            // Replaces the kick-off destination just set: in the first period he starts from the
            // entrance.
            if (GameTime.periodIndex == 0 && Referee.actor) entranceDest();
        }
    }
    if (!Referee.actor) return;
    int32_t at[3];
    std::memcpy(at, _ACTOR_getDest__X(Referee.actor), sizeof at);
    _ACTOR_hardBlip__X(Referee.actor, at, nullptr);
}

void REFEREE_purge() {
    CALLLOG_add("REFEREE_purge");
    Referee.actor = nullptr;
}

void REFEREE_control() {
    CALLLOG_tally("REFEREE_control");
    Game.currentPlayer = nullptr;
    ACTOR *a = Referee.actor;
    if (!a) return;
    if (!(Game.flags & GAMEFLAG_SCRIPT)) {
        // In other states and modes the destination given earlier stands.
        if (Referee.mode == REFMODE_NORMAL && Game.state == GAMESTATE_INPLAY) REFEREE_setdestination(GAMESTATE_INPLAY);
        PLAYER_move(nullptr);
        _ACTOR_toggleFlags__X(a, 0);
        faceTheBall(a);
    } else {
        PLAYER_move(nullptr);
        _ACTOR_toggleFlags__X(a, 0);
    }
    _ACTOR_updateBallPosition__X(a);
}

void REFEREE_setdestination(int32_t state) {
    ACTOR *a = Referee.actor;
    if (practice() || !a) return;
    _ACTOR_setReqSpeed__X(a, _ACTOR_getMaxNormSpeed__X(a), 0);
    // REFEREE_reset sets both limits to SPEED_MAX, so this equals the speed above unless a limit
    // is changed later.
    const int32_t fast = _ACTOR_getMaxSpeed__X(a);
    switch (state) {
    case GAMESTATE_KICKOFF: kickOffDest(); break;
    case GAMESTATE_THROWIN:
    case GAMESTATE_CORNER:
        _ACTOR_setReqSpeed__X(a, fast, 0);
        inPlayDest(Ball.restartPos);
        break;
    case GAMESTATE_GOALKICK:
        _ACTOR_setReqSpeed__X(a, fast, 0);
        goalKickDest();
        break;
    case GAMESTATE_PENALTY:
    case GAMESTATE_SHOOTOUT: penaltyDest(); break;
    case GAMESTATE_FREEKICK:
        _ACTOR_setReqSpeed__X(a, fast, 0);
        freeKickDest();
        break;
    // With his own position as destination he stays where he is.
    case GAMESTATE_STOPPED: _ACTOR_setPrimaryDest__X(a, a->pos); break;
    case GAMESTATE_INPLAY: inPlayDest(Ball.pos); break;
    case GAMESTATE_PERIODSTART:
    case GAMESTATE_PERIODOVER:
    case GAMESTATE_DRAWN:
    case GAMESTATE_DECIDED:
    case GAMESTATE_WON:
        _ACTOR_setReqSpeed__X(a, SPEED_WALK, 0);
        entranceDest();
        break;
    case GAMESTATE_GOAL:
        _ACTOR_setReqSpeed__X(a, SPEED_GOAL, 0);
        kickOffDest();
        break;
    default: break;
    }
}

void REFEREE_inplayposition(const int32_t *p, int32_t *out) {
    const int32_t z = p[2] - (p[2] >> 2);
    const int32_t x = z >> 1;
    const int32_t dx = x - p[0], dz = z - p[2];
    // A ball at (0, 2000) gives the point (750, 1500), about 901 units away, so he is put 1200
    // units from the ball in that direction. For (-1000, 2000) the distance is about 1820 and the
    // point itself is used.
    if (roughhypot(dx, dz) < INPLAY_GAP) {
        addpolarcoordxz(p, INPLAY_GAP, intatan(dx, dz), out);
    } else {
        out[0] = x;
        out[2] = z;
    }
    out[1] = 0;
}

void REFEREE_findRestartPosition(int32_t kind) {
    RULES_restartPosition(kind, FREEKICK_MARGIN, Ball.restartPos);
    const int32_t w = Field.halfWidth + RESTART_SLACK, l = Field.halfLength + RESTART_SLACK;
    // With halfWidth 1600, an x of 1700 becomes 1664.
    Ball.restartPos[0] = clampTo(Ball.restartPos[0], -w, w);
    Ball.restartPos[2] = clampTo(Ball.restartPos[2], -l, l);
}

void REFEREE_continueOOP(uint32_t sixtieths) {
    // Added before the event goes out, because its handler passes the total to the clock and
    // zeroes it.
    Referee.addedSixtieths += sixtieths;
    EVENTMGR_sendEvent(EVENT_CONTINUE, nullptr);
}
