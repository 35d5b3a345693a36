// The ball record's life cycle and possession (see ball.h).
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballcoll.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "core/intmath.h"

// Holds the one shared ball record and moves it through match start, half start and changes of
// possession. BALL_initMatch sets the constants and clears possession, and BALL_initHalf places
// the ball through BALL_resetPosition. During play BALL_setPossessor and
// BALL_clearPossessorAccidental keep a short history, possessor to lastPossessor to
// prevLastPossessor, from which touches and passes are credited. Both also send events and reset
// marks in Game and Team, so possession should change through them and not by writing the field.
BALL Ball;
int32_t BallInverseRadius;

namespace {

// The record lives on this stack frame, so its address is good only until the function returns.
// The player may be null, as when BALL_setPossessor is given nobody.
void sendPlayerEvent(int32_t id, PLAYER *p) {
    BALLPLAYEREVENT record{};
    record.player = p;
    EVENTMGR_SEND(id, &record);
}

// Needs a player; the mask keeps the index at 0 or 1.
TEAM *teamOf(const PLAYER *p) { return &Team[p->team & 1]; }

}  // namespace

void BALL_initMatch() {
    Ball.radius = BALL_RADIUS;
    BallHold = BALLHOLDCACHE{nullptr, -1, -1, -1, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0}};
    Ball.flags &= ~BALLFLAG_IN_HANDS;
    Ball.motionCount = 0;
    Ball.possessor = Ball.lastPossessor = Ball.prevLastPossessor = nullptr;
    // No contract until one is set up (a cleared record would promise the
    // centre spot at offset 0).
    Ball.forecast.contractOffset = -1;
    // The last bounce decomposition belongs to the match that made it.
    bounce_ta = bounce_tbu = bounce_tbd = 0;
    // In 16.16 this is 1/7 times 0.8, giving 7489 or about 0.114. The ball's roll rate is its
    // ground speed times this.
    BallInverseRadius = fixmul(9362, 52428);
    BALL_setCollisionCallback(BALL_collisionCallback);
    BALL_resetWeather(&Ball, OPTIONS_getDerivedWeather(OPTIONS_getCurrActiveOptions()));
}

void BALL_resetWeather(BALL *ball, int32_t weather) {
    BALL &b = ball ? *ball : Ball;
    // Any value outside 0 to 2 uses row 0.
    if (weather >= 3 || weather < 0) weather = 0;
    b.airResXZFixed = static_cast<int32_t>(b.airResXZ * 65536.0f);
    b.airResYFixed = static_cast<int32_t>(b.airResY * 65536.0f);
    b.gravityFixed = static_cast<int32_t>(b.gravity * 65536.0f);
    const float *row = b.weatherPhysics[weather];
    b.bounceXZ = static_cast<int32_t>(row[1] * 65536.0f);
    b.rolling = static_cast<int32_t>(row[2] * 65536.0f);
    BALL_calcPhysicalConstants(b.airResY, b.gravity, row[2]);
    BALL_calculateTables();
}

void BALL_resetPosition(const int32_t *pos, int32_t keepAnimControl, int32_t isFixed) {
    BALL &b = Ball;
    b.flags &= ~(BALLFLAG_GOAL | BALLFLAG_LANDING_FIXED);
    b.spin = b.landingDist = b.landingDx = b.landingDz = 0;
    std::memset(b.prevVel, 0, sizeof b.prevVel);
    std::memset(b.vel, 0, sizeof b.vel);
    b.speedXZ = 0;
    b.lastKicker = nullptr;
    b.contactState = b.contactKind = 0;
    for (int32_t i = 0; i < 3; ++i) {
        // The copies first: pos may alias a field of the record.
        const int32_t v = pos[i];
        b.pos[i] = isFixed ? v >> 16 : v;
        // Whole and fixed positions are set together: a fixed 2.5 gives pos 2 and keeps 2.5 here,
        // a whole 2 gives 2.0. The unsigned cast keeps the shift defined for negative coordinates.
        b.fixedPos[i] = b.tickStartPos[i] = isFixed ? v : static_cast<int32_t>(static_cast<uint32_t>(v) << 16);
    }
    std::memcpy(b.landingPos, b.pos, sizeof b.pos);
    std::memcpy(b.cross120Pos, b.pos, sizeof b.pos);
    std::memcpy(b.cross76Pos, b.pos, sizeof b.pos);
    if (!keepAnimControl) {
        b.controller = nullptr;
        b.flags &= ~BALLFLAG_FOLLOW_ANIM;
    }
    BALL_forecastInitiateMotion(&b.forecast, 0, 0, 0, 0, 0, -1025);
}

void BALL_initHalf() {
    BALL &b = Ball;
    b.possessor = b.lastPossessor = b.prevLastPossessor = nullptr;
    if (GameTime.periodType == PERIOD_SHOOTOUT) {
        const int32_t mode = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions());
        if (mode == 1 || mode == 3) {
            int32_t at[3];
            std::memcpy(at, b.restartPos, sizeof at);
            BALL_resetPosition(at, 0, 0);
            REFEREE_findRestartPosition(6);
            Game.lookAtTarget = b.pos;
        } else {
            BALL_resetPosition(Field.kickOffSpot, 0, 0);
        }
    } else {
        // The ball stays where it is, but pos holds whole units, so a fraction in fixedPos is
        // dropped: 2.5 becomes 2.0.
        BALL_resetPosition(b.pos, 0, 0);
    }
    // Copied after the reset, so the move to the new spot does not show as travel between prevPos
    // and pos.
    std::memcpy(b.prevPos, b.pos, sizeof b.pos);
    std::memcpy(b.outPos, b.pos, sizeof b.pos);
    BALL_resetLaminar();
    b.flags &= ~BALLFLAG_GOAL_END;
    b.spin = 0;
    gNumAnimControlFrames = 0;
    b.teamKicker[0] = b.teamKicker[1] = nullptr;
    MATH_quaternionMakeUnit(b.orientation);
    MATH_quaternionMakeUnit(b.spinQuat);
    BALL_enableCollisionChecks();
}

// The null test matters when the ball is free: without it a null player would match the null
// possessor.
int32_t BALL_isPossessor(const PLAYER *p) { return p && p == Ball.possessor ? 1 : 0; }

int32_t BALL_isOrWillBePossessor(const PLAYER *p) {
    return p && (p == Ball.possessor || p == Ball.nextPossessor) ? 1 : 0;
}

// Returns 2 when nobody has the ball, which is not a valid team index.
int32_t BALL_possessingTeam() { return Ball.possessor ? Ball.possessor->team : 2; }

int32_t BALL_willPossessTeam() {
    if (Ball.possessor) return Ball.possessor->team;
    return Ball.nextPossessor ? Ball.nextPossessor->team : 2;
}

void BALL_setDribblePossessor(PLAYER *p) { Ball.nextPossessor = p; }

// Only the lowest bit of f counts, so 2 clears the flag and 3 sets it.
void BALL_setIsInHands(int32_t f) {
    Ball.flags = (Ball.flags & ~BALLFLAG_IN_HANDS) | ((f & 1) ? BALLFLAG_IN_HANDS : 0);
}

void BALL_setPossessor(PLAYER *p, int32_t inHands) {
    BALL &b = Ball;
    sendPlayerEvent(50, p);
    BALL_setIsInHands(inHands);
    // The event and the hands flag above are handled even for an unchanged possessor; all that
    // follows is for a real change.
    if (p == b.possessor) return;
    SAVELOGGER_Possession();
    b.possessionTick = static_cast<uint32_t>(GAMETIME_getTimer());
    if (p && (teamOf(p)->flags & 0x2)) sendPlayerEvent(72, p);
    if (PLAYER *o = b.possessor) {
        b.prevLastPossessor = b.lastPossessor;
        b.lastPossessor = o;
        if (b.controller == o) b.controller = nullptr;
    } else if (p == b.lastPossessor) {
        // The ball was free and its last holder takes it again, so the history steps back and he
        // does not become his own predecessor. If X had it before A and A loses it, last is A and
        // prev is X; when A regains it, last is X again.
        b.lastPossessor = b.prevLastPossessor;
    }
    b.possessor = b.nextPossessor = p;
    Game.receiver = Game.thrower = Game.penaltyTaker = nullptr;
    if (Game.state == GAMESTATE_INPLAY && p) Game.setPieceTaker = nullptr;
    if (!p) return;
    // Read after the history has moved, so this is the player the ball came from.
    const PLAYER *l = b.lastPossessor;
    if (b.kickKind != 0 && p != l) STATS_addTouch(p->team, p->slot);
    // A null predecessor takes this branch too, which lets the other one use l unchecked. Bit 0x2
    // of kickKind decides whether a pass is counted: failed across teams, successful within one.
    if (!l || l->team != p->team) {
        Game.possessionTicks = 0;
        if (l && (b.kickKind & 0x2)) STATS_addFailedPass(l->team, l->slot);
    } else if (b.kickKind & 0x2) {
        STATS_addSuccessfulPass(l->team, l->slot);
    }
    p->gainedBall = 0;
    TEAM *own = teamOf(p);
    own->lastPossessor = p;
    Team[0].passReceiver = Team[1].passReceiver = nullptr;
    TEAM_updateBackPasses(p, 1);
}

void BALL_clearPossessorAccidental(PLAYER *p, int32_t clearTeamMarks) {
    BALL &b = Ball;
    // Does nothing unless p has the ball now, so a late or repeated call cannot disturb the
    // history.
    if (!p || p != b.possessor) return;
    for (const TEAM &t : Team)
        if (t.goalie) GOALIEDATA_SetOpponentShotInProgress(t.goalie, 0);
    sendPlayerEvent(71, p);
    sendPlayerEvent(51, p);
    b.flags &= ~BALLFLAG_IN_HANDS;
    // The older entry must be saved before p overwrites lastPossessor.
    b.prevLastPossessor = b.lastPossessor;
    b.lastPossessor = p;
    b.nextPossessor = b.possessor = nullptr;
    if (teamOf(p)->goalie == p && p->task == 7) GOALIEDATA_SetHoldingBall(p, 0);
    Game.possessionTicks = 0;
    if (b.controller == p) b.controller = nullptr;
    TEAM_updateBackPasses(p, 0);
    if (clearTeamMarks) Team[0].ballLossMark = Team[1].ballLossMark = 0;
}

