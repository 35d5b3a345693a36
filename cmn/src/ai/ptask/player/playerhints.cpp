// Player control per tick: the end-of-tick hints, indicators and energy, the
// player's importance, and the actor callbacks (see playercontrol.h).
#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/player/playercontrol.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"

namespace {

enum {
    NEAR_BALL = 1920,
    IMPORTANT_BALL = 960,
    IMPORTANT_Z = 480,
    IDLE_NEAR_BALL = 960,
    IDLE_OPPONENT = 192,
    RATING_BYTES_SHOWN = 12,
    RATING_TOP = 6,
};

enum { IND_ENERGY = 0, IND_HUMAN = 2, IND_HUMANBALL = 3, IND_RUNCALL = 5, IND_INJURED = 6, IND_RATING = 8 };

bool injured(const PLAYER *p) { return (p->flags & PLAYERFLAG_INJURED) != 0; }

int32_t ratingByte(const PLAYER *p, int32_t i) { return p->ratings ? p->ratings[i] : 0; }

// A goalkeeper holds the ball in his hands from his catch to its release,
// through whatever he plays meanwhile (the stand after the save, a step, a
// walk out).  While he plays a sequence that has no hold of its own, the
// ball goes where that sequence has it (with him) rather than running on
// from its last motion, which carried a caught ball over his own line.
void keepHeldBall(PLAYER *p, ACTOR *a) {
    if (a->inContactWithBall || Ball.controller != p || Team[p->team].goalie != p || !GOALIEDATA_GetHoldingBall(p))
        return;
    int32_t at[3];
    ACTOR_heldBall(a, at);
    BALL_animationSetPosition(at);
}

void indicator(const PLAYER *p, int32_t kind, float value) { INDICATOR_AddIndicator(p, kind, 1, value, 0.0f, 0.0f, 0.0f); }

// Whether a hint is given is known before the distance, which is taken
// only then.
void nearBallHints(PLAYER *p, ACTOR *a) {
    const bool keeper = p->role == 0;
    if (Game.state != GAMESTATE_INPLAY && !(keeper && GOALIE_isPenaltyShot(p))) return;
    if (PLAYER_getDistToBall(p) >= NEAR_BALL) return;
    _ACTOR_setFlags__X(a, keeper ? PLAYERHINT_GOALIENEAR : PLAYERHINT_NEARBALL);
}

}  // namespace

void PLAYER_commonControlEnd(PLAYER *player) {
    if (!player || !player->actor) return;
    ACTOR *a = player->actor;
    const bool holder = Ball.possessor == player;
    if (holder && (Ball.flags & BALLFLAG_IN_HANDS)) {
        _ACTOR_setFlags__X(a, PLAYERHINT_INHANDS | PLAYERHINT_NOLOOKAT);
        keepHeldBall(player, a);
    } else {
        if (holder) _ACTOR_clearFlags__X(a, PLAYERHINT_NOLOOKAT);
        else nearBallHints(player, a);
        if (Game.state != GAMESTATE_INPLAY && _ACTOR_isTryingToFaceMoveAngle__X(a))
            _ACTOR_setFlags__X(a, PLAYERHINT_NOLOOKAT);
        if (injured(player)) _ACTOR_setFlags__X(a, PLAYERHINT_INJURED);
        if (_PLAYER_shouldTryToIdle(player)) _ACTOR_setFlags__X(a, PLAYERHINT_IDLE);
    }
    PLAYER_calcIndicators(player);
    _ACTOR_updateBallPosition__X(a);
    PLAYER_updateEnergy(player);
}

void PLAYER_updateEnergy(PLAYER *player) {
    float e = player->energy;
    if (player->actor && player->actor->sequence && _ACTOR_isSprinting__X(player->actor)) e -= player->pad ? 0.25f : 0.13f;
    if (injured(player)) e = 0.0f;
    else e += 0.02f + 0.01f * static_cast<float>(ratingByte(player, 2));
    player->energy = std::clamp(e, 0.0f, 100.0f);
}

void PLAYER_determineImportance(PLAYER *p) {
    const int32_t *at = PLAYER_position(p);
    // The distance to the ball, the dearest test, comes last.
    const bool important = p->task != TASK_POSITION || p->pad || std::abs(at[2] - Ball.pos[2]) < IMPORTANT_Z ||
                           (Ball.possessor && Ball.possessor->side == p->side) ||
                           (p->side && TEAM_inAttackingThird(p->side->end, Ball.pos[2])) ||
                           PLAYER_getDistToBall(p) < IMPORTANT_BALL;
    if (important) p->flags |= PLAYERFLAG_IMPORTANT;
    else p->flags &= ~PLAYERFLAG_IMPORTANT;
}

void PLAYER_calcIndicators(PLAYER *p) {
    if (p->pad) {
        const bool onBall = Ball.possessor == p || Ball.nextPossessor == p;
        indicator(p, onBall ? IND_HUMANBALL : IND_HUMAN, static_cast<float>(AIPAD_getID(p->pad)));
        indicator(p, IND_ENERGY, p->energy);
        for (int32_t i = 0; i < RATING_BYTES_SHOWN; ++i)
            if (ratingByte(p, i) == RATING_TOP) indicator(p, IND_RATING, static_cast<float>(i));
    }
    if (injured(p)) indicator(p, IND_INJURED, 0.0f);
    if (Game.humanReceiver == p && Ball.possessor && Ball.possessor->pad)
        indicator(p, IND_RUNCALL, static_cast<float>(AIPAD_getID(Ball.possessor->pad)));
}

int32_t _PLAYER_shouldTryToIdle(const PLAYER *p) {
    const int32_t s = Game.state;
    if (s == GAMESTATE_INPLAY || s == GAMESTATE_PENALTY || s == GAMESTATE_SHOOTOUT || !p->actor) return 0;
    const ACTOR *a = p->actor;
    return (p->task == TASK_POSITION || p->task == TASK_GOALIEPOSITION) && (a->destDist >> 16) == 0 &&
                   _ACTOR_isFacingReqAngle__X(a) && a->speed == 0
               ? 1
               : 0;
}

int32_t PLAYER_getIdleFlags(ACTOR *) {
    const PLAYER *p = Game.currentPlayer;
    if (!p) return 0;
    int32_t flags;
    const int32_t s = Game.state;
    if (s == GAMESTATE_STOPPED) {
        flags = 1024;
    } else if (s == GAMESTATE_INPLAY || s == GAMESTATE_THROWIN || s == GAMESTATE_FREEKICK ||
               PLAYER_getDistToBall(p) < IDLE_NEAR_BALL) {
        flags = 256;
    } else {
        flags = 512;
        const int32_t *at = PLAYER_position(p);
        const PLAYER *q = p->side ? all_closest_to(at, p->side->opponent, 255) : nullptr;
        if (q) {
            const int32_t *qa = PLAYER_position(q);
            if (roughhypot(qa[0] - at[0], qa[2] - at[2]) < IDLE_OPPONENT) flags = 256;
        }
    }
    if (p->role == 0) flags += 1;
    if (!(simrand() & 1)) flags += 64;
    else if ((simrand() & 3) == 3) flags += 32;
    return flags;
}

int32_t PLAYER_doesPlayerControlBall(ACTOR *actor) {
    return Ball.controller && actor && Ball.controller->actor == actor ? 1 : 0;
}

int32_t PLAYER_anim_letgo_ball() {
    if (Ball.controller && Ball.controller == Game.currentPlayer) Ball.controller = nullptr;
    return 0;
}
