// The tick's ball-player scan and the resolution of a hit (see aicollpb.h).
#include "cmn/src/ai/collid/aicollpb.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/collid/aicollpp.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/util/var.h"
#include "cmn/src/ai/ptask/defend/slidecontact.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "core/intmath.h"

namespace {

enum {
    EVENT_TOUCH = 97,
    EVENT_KEEPER = 153,
    EVENT_BLOCK = 154,
    EVENT_KNOCKED = 156,
    TASK_SLIDE = 34,
    TASK_CARRIED = 38,
    KNOCK_TICKS = 20,
    TOP = 145,
};

// "PB_COLLISION_MODE", created with 0 when absent: non-zero tests a ball a
// player possesses.
int32_t collisionMode() {
    if (!VAR_exists("PB_COLLISION_MODE")) VAR_setInt("PB_COLLISION_MODE", 0);
    return VAR_getInt("PB_COLLISION_MODE");
}

void sendPlayerEvent(int32_t id, PLAYER *p) {
    BALLPLAYEREVENT record{};
    record.player = p;
    EVENTMGR_SEND(id, &record);
}

// A goal-bound ball off a player of the other side.
bool isBlock(const PLAYER *player) {
    const BALL &b = Ball;
    const PLAYER *ref = b.possessor ? b.possessor : b.lastPossessor ? b.lastPossessor : b.lastKicker;
    const int32_t goal = b.forecast.goalOffset;
    return ref && ref->team != player->team && goal != -1 && goal >= b.forecastClock;
}

bool exempt(const PLAYER *player) {
    const PLAYER *receiver = Game.receiver;
    if (receiver && receiver->team == player->team) return true;
    if (Team[player->team & 1].passReceiver == player) return true;
    const PLAYER *kicker = Ball.lastKicker;
    if (kicker == player && player->role != 0 && player->task != TASK_SLIDE) return true;
    if (player->flags & PLAYERFLAG_NOBALL) return true;
    return kicker && (TACKLE_isSlideTackling(kicker) || TACKLE_isConservativeTackling(kicker));
}

// The most GetBoundingBoxDist gives: 144 times a sine of at most 1.0.
constexpr int32_t BOX_REACH = 144;

// Whether measuring the player's box reads a body position that is out of
// date: the read brings it up to date, a step of the body's motion that
// must happen when it did, so the box is then measured even for a ball out
// of its reach.
bool boxReadUpdates(const PLAYER *player) {
    if (!player || player->role == 0) return false;
    const MOSTATE *m = player->actor->mostate;
    return !m || !(m->valid & MOSTATE_VALIDPOS);
}

// Whether a player with a body is known to be out of the ball's reach
// without measuring: the ball lies more than BOX_REACH from him along an
// axis, and inthypot is never below the longer side of a length under
// 2^17, so the distance would be beyond the reach too.  A player whose box
// read brings his body up to date is measured all the same.
bool clearOfBall(const PLAYER *player) {
    const int32_t *at = PLAYER_position(player);
    const uint32_t m = intmath_longerAxis(Ball.pos[0], Ball.pos[2], at[0], at[2]);
    return m > static_cast<uint32_t>(BOX_REACH) && m < (1u << 17) && !boxReadUpdates(player);
}

// A fast ball just kicked knocks an outfield player over.
void knockOver(PLAYER *player, int32_t part) {
    const AICOLLPB_SEGMENT &s = AICOLLPB_segments[part];
    const int32_t sinceKick = GAMETIME_getTimer() - static_cast<int32_t>(Ball.forecast.startTick);
    if (sinceKick >= KNOCK_TICKS || player->role == 0) return;
    if (Ball.speedXZ <= s.speedToKnockOver && Ball.speedXZ <= s.speedToStumble) return;
    AICOLLPP_applyForce(player, 1, Ball.heading, Ball.pos[1]);
    PLAYERTASK_setTask(player, TASK_STUN, 0, 0, 30, 0);
    sendPlayerEvent(EVENT_KNOCKED, player);
}

}  // namespace

void AICOLLPB_setNoCollisionTimer(int32_t ticks) {
    const int32_t until = GAMETIME_getTimer() + ticks;
    if (until > GameTime.noCollisionUntil) GameTime.noCollisionUntil = until;
}

int32_t AICOLLPB_ballHitPlayer(PLAYER *player) {
    // A player without a body on the pitch cannot be hit.
    if (player && !player->actor) return 0;
    const int32_t dist = PLAYER_getDistToBall(player);
    if (dist > BOX_REACH && !boxReadUpdates(player)) return 0;
    if (GetBoundingBoxDist(player) < dist) return 0;
    if (player && exempt(player)) return 0;
    int32_t normal[3], part;
    if (!AccurateCollision(player, nullptr, normal, &part)) return 0;
    Team[0].passReceiver = Team[1].passReceiver = nullptr;
    Game.receiver = nullptr;
    if (player) {
        BALL_setPossessor(player, 0);
        BALL_clearPossessorAccidental(player, player->role != 0 ? 1 : 0);
        knockOver(player, part);
    }
    BALL_initiateMotionNormalRebound(player, normal, AICOLLPB_segments[part].percentSpeedToKeep, 1);
    if (Game.state == GAMESTATE_INPLAY) BALL_orchestrate(player, 0, 0, 0, 0, 0);
    return 1;
}

int32_t GetBoundingBoxDist(const PLAYER *player) {
    if (!player || player->role == 0) return 144;
    const int32_t chest = _ACTOR_getChestHeight__X(player->actor);
    const int32_t reach = (144 * intsin(intarccos(fixeddiv(chest << 16, 72 << 16)))) >> 16;
    return reach > 40 ? reach : 40;
}

int32_t AICOLLPB_checkForCollision() {
    if (ScriptControl.state == SCRIPT_STATE_DRIVING) return 0;
    const BALL &b = Ball;
    if (const PLAYER *holder = b.possessor) {
        if (holder->role == 0) return 0;
        if (collisionMode() == 0 && holder->task != TASK_CARRIED) return 0;
    }
    if (b.pos[1] >= TOP || GAMETIME_getTimer() < GameTime.noCollisionUntil) return 0;
    for (TEAM &team : Team) {
        for (uint32_t i = 0; i < team.playerCount && i < TEAM_PLAYERS; ++i) {
            PLAYER *p = team.roster[i];
            if (!p || (p == b.nextPossessor && p->role != 0) || p->collisionExempt == b.motionCount) continue;
            // A player without a body, or clear of the ball, is not hit.
            if (!p->actor || clearOfBall(p)) continue;
            if (p->role == 0) {
                if (!AICOLLPB_ballHitPlayer(p)) continue;
                sendPlayerEvent(EVENT_KEEPER, p);
                return 1;
            }
            const bool block = isBlock(p);
            if (!AICOLLPB_ballHitPlayer(p)) continue;
            sendPlayerEvent(block ? EVENT_BLOCK : EVENT_TOUCH, p);
            return 1;
        }
    }
    return 0;
}
