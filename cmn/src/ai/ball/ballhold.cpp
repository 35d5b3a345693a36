// The ball carried by an animation: the possessor's animation reports where
// it holds the ball, and a hold tag puts it in a hand (see ball.h).
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/fixedvec.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/util/intmath.h"
#include "core/rotation.h"

BALLHOLDCACHE BallHold = {nullptr, -1, -1, -1, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0}};

namespace {

enum { HAND_RIGHT = 12, HAND_LEFT = 8, HOLD_KIND = 10 };

// The unit quaternion of a 16.16 rotation.
void quaternionOf(const int32_t *r, float *q) {
    MATRIX3 m;
    for (int32_t i = 0; i < 9; ++i) m[i] = static_cast<float>(r[i]) * (1.0f / 65536.0f);
    COORD4 c;
    m3toquat(&m, &c);
    q[0] = c.x, q[1] = c.y, q[2] = c.z, q[3] = c.w;
    MATH_quaternionNormalize(q);
}

// The hold tag in force at t and its hand bone; null when none.
const ANIMSEQUENCE_TAG *holdTag(const ACTOR *actor, int32_t t, int32_t *bone) {
    const ANIMSEQUENCE *s = actor->sequence;
    const bool mirrored = actor->mirrored != 0;
    const ANIMSEQUENCE_TAG *right = ANIMSEQUENCE_getTagFromSequenceBeforeTime(s, TAG_HOLDBALLR, HOLD_KIND, t);
    if (right && right->h[0] >= t) {
        *bone = mirrored ? HAND_LEFT : HAND_RIGHT;
        return right;
    }
    const ANIMSEQUENCE_TAG *left = ANIMSEQUENCE_getTagFromSequenceBeforeTime(s, TAG_HOLDBALLL, HOLD_KIND, t);
    if (left && left->h[0] >= t) {
        *bone = mirrored ? HAND_RIGHT : HAND_LEFT;
        return left;
    }
    return nullptr;
}

// Puts the ball in the hand: its offset from the bone, turned with the bone.
void holdInHand(BALL &b, ACTOR *actor, const ANIMSEQUENCE_TAG *tag, int32_t bone, int32_t t) {
    static MOMATRIX skeleton[MO_BONES];
    _ACTOR_getSkeleton__X(actor, skeleton);
    const MOMATRIX &hand = skeleton[bone];
    BALLHOLDCACHE &c = BallHold;
    const int32_t counter = GameTime.ticks;
    if (counter < c.counter || actor->sequence != c.sequence || tag->tick != c.tagTick || t < c.t) {
        // Offsets in 1/1024 units, from the tag's first value word on.
        for (int32_t i = 0; i < 3; ++i) c.offset[i] = tag->h[2 + i] * 64;
        if (actor->mirrored) c.offset[2] = -c.offset[2];
        int32_t inverse[9];
        fixedMatrix3Invert(hand.r, inverse);
        float undo[4];
        quaternionOf(inverse, undo);
        MATH_quaternionProduct(b.orientation, undo, c.hold);
        MATH_quaternionNormalize(c.hold);
        c.sequence = actor->sequence, c.tagTick = tag->tick, c.t = t, c.counter = counter;
    }
    int32_t at[3];
    transform(c.offset, hand.r, at);
    b.animPos[0] = at[0] + hand.t[0];
    b.animPos[1] = at[1] + hand.t[1] - (b.radius << 16);
    b.animPos[2] = at[2] + hand.t[2];
    float turn[4], orientation[4];
    quaternionOf(hand.r, turn);
    MATH_quaternionProduct(c.hold, turn, orientation);
    MATH_quaternionNormalize(orientation);
    std::memcpy(b.orientation, orientation, sizeof orientation);
}

}  // namespace

void BALL_animationSetPositionFixed(const int32_t *pos) {
    BALL &b = Ball;
    if (!b.possessor || b.possessor != Game.currentPlayer || b.possessor != b.controller ||
        (b.flags & BALLFLAG_FOLLOW_ANIM))
        return;
    std::memcpy(b.animPos, pos, sizeof b.animPos);
    b.flags |= BALLFLAG_FOLLOW_ANIM;
    ACTOR *actor = b.possessor->actor;
    if (actor && actor->sequence) {
        const int32_t t = actor->seqTime + 1;
        int32_t bone = 0;
        if (const ANIMSEQUENCE_TAG *tag = holdTag(actor, t, &bone)) holdInHand(b, actor, tag, bone, t);
    }
    if (b.animPos[1] < 0) b.animPos[1] = 0;
    for (int32_t i = 0; i < 3; ++i) b.pos[i] = b.animPos[i] >> 16;
}

void BALL_animationSetPosition(const int32_t *pos) { BALL_animationSetPositionFixed(pos); }
