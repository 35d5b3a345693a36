// Pitch boundaries of a player's body: the goal nets, the goal posts and
// the advertising boards put him back and play his reaction.
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballcoll.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/mostate.h"
#include "core/intmath.h"

namespace {

// Compares where a player began the update with where he is now, and reacts when that step meets a
// net, a post or a board. The net is tested first, then the post, then the board, and a net or
// post hit ends the search. Those two move him back and also rewrite the caller's starting point,
// while a board only changes his destination. Reactions go through one helper that plays a
// sequence and stuns the owner.
constexpr int32_t GOALHALF = 192, NETDEPTH = 128, BAND = 480, POSTR2 = 512, NOCONTACT = static_cast<int32_t>(0xFFFF0000u);

int32_t sign(int32_t v) { return v >= 0 ? 1 : -1; }

// Puts the actor at the 16.16 point (motion state too) and makes it the
// starting point of this update.
void putBack(ACTOR *actor, int32_t *prev, int32_t x16, int32_t z16) {
    // The caller's starting point is rewritten too, so that it agrees with the corrected position.
    // The height is left alone.
    prev[0] = actor->fixedX = x16;
    prev[2] = actor->fixedZ = z16;
    actor->x = ACTOR_round(x16);
    actor->z = ACTOR_round(z16);
    if (actor->mostate) MOSTATE_setPosition(actor->mostate, actor->fixedPos);
}

// Plays the reaction and stuns the owner for its length.
void react(ACTOR *actor, PLAYER *owner, const char *name, int32_t facing, bool matchFacing, int32_t mirror) {
    // With matchFacing the facing argument is ignored; without it the mirror argument is ignored.
    const int32_t id = ANIMSEQUENCE_getSequenceIDFromName(name);
    if (matchFacing) _ACTOR_playSeqMatchFacing__X(actor, id, nullptr, nullptr, 0, 1, mirror, nullptr, 0, 6);
    else _ACTOR_playSeqStartFacing__X(actor, id, facing, nullptr, nullptr, 0, 1, 0, nullptr, 0, 6);
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(id);
    // The last animation's blend is added so that the stun also covers the blend out of the
    // reaction. An empty sequence adds 0.
    const int32_t blend = seq->animCount ? seq->anims[seq->animCount - 1].blend : 0;
    PLAYERTASK_setTask(owner, TASK_STUN, 1, 0, ANIMSEQUENCE_getSequenceTime(seq) + blend, 0);
}

bool inside(const int32_t *q, int32_t hw, int32_t hl) { return std::abs(q[2]) < hl && std::abs(q[0]) < hw; }

bool netCheck(ACTOR *actor, PLAYER *owner, int32_t *prev, int32_t *p, const int32_t *c, int32_t hl) {
    // True when he started within the goal's width, on either half, up to the net's depth. A start
    // at z exactly 0 belongs to neither half.
    const bool g = std::abs(p[0]) < GOALHALF && ((0 < p[2] && p[2] < hl + NETDEPTH) || (-(hl + NETDEPTH) < p[2] && p[2] < 0));
    // Starting inside, he hits by reaching the side or back limit; starting outside, by entering a
    // box 64 units larger each way.
    const bool hit = g ? (std::abs(c[0]) >= 160 || std::abs(c[2]) >= hl + 96 || c[2] == 0)
                       : (std::abs(c[0]) < 224 && std::abs(c[2]) < hl + 160 && c[2] != 0);
    if (!hit) return false;
    if (g) {
        // Moves a start at or beyond a limit 5 units inside it, or he would hit again even when
        // standing still: x 170 becomes 155 and -170 becomes -155.
        if (std::abs(p[0]) >= 160) p[0] = sign(p[0]) * 155;
        if (std::abs(p[2]) >= hl + 96) p[2] = sign(p[2]) * (hl + 91);
    }
    putBack(actor, prev, static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 16),
            static_cast<int32_t>(static_cast<uint32_t>(p[2]) << 16));
    // The x is saved because the next line centres the destination, and the facing choice below
    // still needs the real value.
    const int32_t px = p[0];
    if (g) p[0] = 0;
    const int32_t end = p[2] > 0 ? hl : -hl;
    const int32_t dest[3] = {p[0], 0, end};
    _ACTOR_setPrimaryDest__X(actor, dest);
    // He has already been put back and redirected; a stunned player or one with role 0 just skips
    // the reaction.
    if (owner->task == TASK_STUN || owner->role == 0) return true;
    int32_t facing;
    const bool inDepth = (0 < c[2] && c[2] < hl + 96) || (-(hl + 96) < c[2] && c[2] < 0);
    // Side net from inside: stepping from x 150 to 170 within the depth gives 256. Coming from x
    // 230 to 200 outside takes the last branch and gives -256.
    if (g && inDepth) facing = c[0] >= 0 ? 256 : -256;
    else if (g || std::abs(px) < GOALHALF) facing = end < 0 ? 512 : 0;
    else facing = c[0] >= 0 ? -256 : 256;
    react(actor, owner, "HIT_NET5", facing, false, 0);
    return true;
}

bool postCheck(ACTOR *actor, PLAYER *owner, int32_t *prev, const int32_t *p, const int32_t *c, int32_t hl) {
    if (std::abs(p[2]) <= hl - 288 || std::abs(p[0]) >= BAND || owner->task == TASK_STUN) return false;
    const int32_t post[2] = {sign(p[0]) * GOALHALF, sign(p[2]) * hl};
    const int32_t dx = c[0] - p[0], dz = c[2] - p[2], vx = post[0] - p[0], vz = post[1] - p[2];
    // A zero step would divide by zero below, and a start exactly on the post gives no direction
    // to it.
    if ((dx == 0 && dz == 0) || (vx == 0 && vz == 0)) return false;
    const float fdx = static_cast<float>(dx), fdz = static_cast<float>(dz);
    const float fvx = static_cast<float>(vx), fvz = static_cast<float>(vz);
    // Position along the step, 0 at its start and 1 at its end, that passes closest to the post.
    // For a step of (0,20) and a post at (12,10) from the start, t is 0.5 and the squared distance
    // 144, a hit.
    const float t = (fvx * fdx + fvz * fdz) / (fdx * fdx + fdz * fdz);
    bool hit = false;
    if (t >= 0.0f && t <= 1.0f) {
        const float ex = static_cast<float>(p[0]) + t * fdx - static_cast<float>(post[0]);
        const float ez = static_cast<float>(p[2]) + t * fdz - static_cast<float>(post[1]);
        hit = ex * ex + ez * ez < POSTR2;
    } else if (t > 1.0f && t < 60.0f) {
        const float ex = static_cast<float>(post[0] - c[0]), ez = static_cast<float>(post[1] - c[2]);
        hit = ex * ex + ez * ez < POSTR2;
    }
    if (!hit) return false;
    // Sets him one unit nearer midfield than his starting point, with x unchanged.
    putBack(actor, prev, prev[0], prev[2] > 0 ? prev[2] - 0x10000 : prev[2] + 0x10000);
    if (owner->role == 0 || !actor->avoidCollisions) return true;
    // The sign tells on which side of his path the post lies, and picks the mirrored reaction.
    const int32_t angle = ACTOR_fold(intatan(vx, vz) - intatan(dx, dz));
    const int32_t dest[3] = {p[0], 0, p[2] > 0 ? p[2] - 64 : p[2] + 64};
    _ACTOR_setPrimaryDest__X(actor, dest);
    react(actor, owner, "COLLIDE_JOG", 0, true, angle < 0 ? 1 : 0);
    return true;
}

void boardCheck(ACTOR *actor, PLAYER *owner, int32_t *prev, const int32_t *p) {
    if (owner->task == TASK_STUN || Game.state == GAMESTATE_CORNER) return;
    int32_t out[3] = {0, 0, 0};
    // There is no put-back here; on contact he is sent towards his starting point instead.
    if (BALL_collisionCallback(prev, actor->fixedPos, 112, out) == NOCONTACT) return;
    const int32_t facing = intatan(-out[0], -out[2]);
    _ACTOR_setPrimaryDest__X(actor, p);
    react(actor, owner, "ADBOARD1", facing, false, 0);
}

}  // namespace

void _ACTOR_checkBoundaries(ACTOR *actor, int32_t *prev) {
    PLAYER *owner = static_cast<PLAYER *>(actor->parent);
    const int32_t hw = Field.halfWidth, hl = Field.halfLength;
    int32_t p[3] = {ACTOR_round(prev[0]), ACTOR_round(prev[1]), ACTOR_round(prev[2])};
    const int32_t c[3] = {actor->x, actor->y, actor->z};
    // A point exactly on the line counts as outside. Testing both ends also catches a step that
    // begins outside and ends on the pitch.
    const bool edge = !inside(p, hw, hl) || !inside(c, hw, hl);
    if (edge && netCheck(actor, owner, prev, p, c, hl)) return;
    // Runs without the edge test, since a post can be met while both points are still on the
    // pitch.
    if (postCheck(actor, owner, prev, p, c, hl)) return;
    if (edge) boardCheck(actor, owner, prev, p);
}
