/*
 * Holds the shared record of the current slide and answers whether a slider's feet reach the ball
 * or the tacklee's feet. Joint positions come from a cache of one skeleton, refilled when the
 * player or the tick changes. The contact tests themselves work on plain foot positions, and the
 * last two functions feed them from live players, the ball and the tuning variables.
 */
#include "cmn/src/ai/ptask/defend/slidecontact.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/util/var.h"

TACKLECONTACT tackle_info;

// The fields are read as consecutive words, so their order in the struct is part of what the rules
// receive.
const int32_t *TACKLE_contactWords() { return reinterpret_cast<const int32_t *>(&tackle_info); }

namespace {

enum { BALL_HEIGHT_BAND = 16, BODY_REACH = 32, BEHIND_ANGLE = 86, NO_TACKLEE_ANGLE = 512 };

// One player's skeleton, kept for the tick it was read in.
struct SKELETONCACHE {
    const PLAYER *player;
    int32_t tick;
    MOMATRIX joints[MO_BONES];
};
// There is room for one player only, so joint reads that alternate between two players refill it
// each time. Read all joints of one before turning to the other.
SKELETONCACHE cache;

// Folds an angle of 0..1023 into -511..512.
int32_t signedAngle(int32_t a) {
    // The mask also brings negative and oversized angles into range: 700 gives -324, and -24 stays
    // -24.
    a &= 0x3FF;
    return a > 512 ? a - 1024 : a;
}

int32_t flat(const int32_t *a, const int32_t *b) { return roughhypot(a[0] - b[0], a[2] - b[2]); }

// The angle from the slider to the ball, 0..1023.
int32_t angleToBall(const PLAYER *slider) {
    DISTANGLE rec{};
    return GetRoughDistAngle(slider->actor->pos, Ball.pos, &rec);
}

}  // namespace

int32_t TACKLE_getAngleDifference(int32_t a, int32_t b) {
    // Works across the wrap: 1000 and 20 fold to -24 and 20, the masked difference is 980, and the
    // result is 44.
    const int32_t d = (signedAngle(a) - signedAngle(b)) & 0x3FF;
    return d > 512 ? 1024 - d : d;
}

void TACKLE_fillContact(const PLAYER *slider, const PLAYER *tacklee) {
    TACKLECONTACT &c = tackle_info;
    c.cleanBall = c.foul = c.feetMet = c.ballHeld = 0;
    if (!tacklee || !tacklee->actor || !slider || !slider->actor) {
        // Here the injury result is wiped too, unlike on the path with a tacklee. The angle 512
        // marks the case, as the folding below never yields more than 511.
        c = TACKLECONTACT{};
        c.ballAngle = NO_TACKLEE_ANGLE;
        return;
    }
    c.tacklerPos[0] = slider->actor->pos[0];
    c.tacklerPos[1] = 0;
    c.tacklerPos[2] = slider->actor->pos[2];
    c.ballPos[0] = Ball.pos[0];
    c.ballPos[2] = Ball.pos[2];
    c.tackleeFacing = tacklee->actor->facing;
    // Folds into -512..511: 700 becomes 188 - 512 = -324, and 512 becomes -512.
    c.ballAngle = ((angleToBall(slider) + 512) & 0x3FF) - 512;
}

int32_t TACKLE_isFromBehind(const PLAYER *slider, const PLAYER *tacklee) {
    if (!tacklee || !tacklee->actor || !slider || !slider->actor) return 0;
    // The tacklee's facing is compared with the slider's line to the ball, not to the tacklee.
    // Facing 1000 against a line of 50 differs by 74 and counts as from behind.
    return TACKLE_getAngleDifference(tacklee->actor->facing, angleToBall(slider)) < BEHIND_ANGLE ? 1 : 0;
}

void TACKLE_cacheSkeleton(PLAYER *player) {
    const int32_t tick = GAMETIME_getTimer();
    // A pose changed later in the same tick is not seen; the first read stands until the tick
    // moves on.
    if (cache.player == player && cache.tick == tick) return;
    cache.player = player;
    cache.tick = tick;
    // Cleared first, so a player without a skeleton gets zeros and not the joints of the player
    // cached before.
    std::memset(cache.joints, 0, sizeof cache.joints);
    if (player && player->actor && player->actor->mostate) _ACTOR_getSkeleton__X(player->actor, cache.joints);
}

void TACKLE_getJointCoord(PLAYER *player, int32_t joint, int32_t *out) {
    if (!player || !player->actor) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    if (joint < 0 || joint >= MO_BONES || !player->actor->mostate) {
        std::memcpy(out, player->actor->pos, 3 * sizeof(int32_t));
        return;
    }
    TACKLE_cacheSkeleton(player);
    // Joint translations are 16.16; the shift leaves whole units, comparable with actor and ball
    // positions.
    for (int32_t k = 0; k < 3; ++k) out[k] = cache.joints[joint].t[k] >> 16;
}

void TACKLE_getFeet(PLAYER *player, TACKLEFEET *out) {
    TACKLE_getJointCoord(player, TACKLEJOINT_ROOT, out->root);
    TACKLE_getJointCoord(player, TACKLEJOINT_FOOT_L, out->footL);
    TACKLE_getJointCoord(player, TACKLEJOINT_FOOT_R, out->footR);
    if (player && player->actor) std::memcpy(out->pos, player->actor->pos, sizeof out->pos);
    else std::memset(out->pos, 0, sizeof out->pos);
}

int32_t TACKLE_ballTouchesFeet(const TACKLEFEET &slider, const int32_t *ball, int32_t ballSize) {
    // Both limits are strict: a foot 15 above the ball can touch it, one 16 above cannot. The body
    // test after the loop catches a ball under the slider that neither foot reaches.
    for (const int32_t *foot : {slider.footL, slider.footR})
        if (std::abs(foot[1] - ball[1]) < BALL_HEIGHT_BAND && flat(foot, ball) < ballSize) return 1;
    return ball[1] < slider.root[1] && flat(slider.pos, ball) < BODY_REACH ? 1 : 0;
}

int32_t TACKLE_feetMeet(const TACKLEFEET &tackler, const TACKLEFEET &tacklee, int32_t footSize, int32_t footHeight,
                        int32_t *hit) {
    struct Pair {
        const int32_t *from, *to;
    };
    // The order matters when several pairs meet, because the first one decides which tacklee foot
    // is reported.
    const Pair feet[4] = {{tackler.footL, tacklee.footL},
                          {tackler.footL, tacklee.footR},
                          {tackler.footR, tacklee.footR},
                          {tackler.footR, tacklee.footL}};
    const int32_t *found = nullptr;
    // The height test is one-sided: the tackler's foot may be any amount higher, but must be less
    // than footHeight lower. With 10, a foot at 5 meets one at 14 but not one at 15.
    for (const Pair &p : feet)
        if (flat(p.from, p.to) < footSize && p.from[1] - p.to[1] > -footHeight) {
            found = p.to;
            break;
        }
    if (!found && tacklee.footR[1] < footHeight) {
        for (const int32_t *foot : {tacklee.footL, tacklee.footR})
            if (flat(tackler.pos, foot) < 2 * footSize) {
                found = foot;
                break;
            }
    }
    if (!found) return 0;
    // Written only on a hit; otherwise the caller's buffer is unchanged.
    if (hit) std::memcpy(hit, found, 3 * sizeof(int32_t));
    return 1;
}

int32_t AGGRESSIVETACKLE_checkBallLocationForContact(PLAYER *player) {
    TACKLEFEET feet;
    TACKLE_getFeet(player, &feet);
    return TACKLE_ballTouchesFeet(feet, Ball.pos, VAR_getInt("AGGRESSIVE_TACKLE_BALL_SIZE"));
}

int32_t TACKLE_feetCollided(PLAYER *tackler, PLAYER *tacklee, int32_t *hitOut) {
    TACKLEFEET a, b;
    // Each call reads one player's joints together, so the one-player cache is filled at most
    // twice.
    TACKLE_getFeet(tackler, &a);
    TACKLE_getFeet(tacklee, &b);
    return TACKLE_feetMeet(a, b, DIFFICULTY_getFootSize(), VAR_getInt("AGGRESSIVE_TACKLE_FOOT_HEIGHT"), hitOut);
}
