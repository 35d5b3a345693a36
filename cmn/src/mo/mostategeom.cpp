// Motion states in space: keys through the state's cache, root motion,
// facing, the ball and the blended poses.
#include "cmn/src/mo/mostate.h"

#include "cmn/src/mo/moutil.h"
#include "cmn/src/mo/moworld.h"
#include "core/intmath.h"
#include "core/mem.h"

namespace {

constexpr int32_t FULL = 0x10000;
constexpr int32_t BALLFLOOR = 8 << 16;  // ball height the scale works about
// Angles count 1024 to a turn, so this is 2 pi / 1024; 256 units come to a quarter turn, about
// 1.5708.
constexpr float RADIANS = 0.0061359233f;

bool mirrored(const MOSTATE *s) { return (s->flags & MOSTATE_MIRRORED) != 0; }

// Key i as the animation image holds it, for the fields ahead of the pose
// values: every frame carries those whole, so they are read without
// decoding the pose (the loader has checked that the key frames after frame
// 0 are all one size, so key i is found by its offset).
MOFRAME keyFields(const MOANIM *row, int32_t i) {
    // A row with that many values shows only frame 0, whatever its frame count says.
    const int32_t frames = MOANIM_valueCount(row) >= MOANIM_FRAME0ONLY ? 1 : MOANIM_getFrameCount(row);
    // Key + 1 at the end repeats the last key: with 10 frames, key 10 becomes 9, so A and B are
    // equal and the pose holds still.
    if (i > frames - 1) i = frames - 1;
    return i <= 0 ? MOANIM_locateFrame0(row) : MOANIM_locateFrame(row, i);
}

// Keys A and B with their pose values, decoded through the state's cache.
struct POSEKEYS {
    MOFRAME a, b;
};
POSEKEYS poseKeys(MOSTATE *s) {
    // A is located before B, so the cache is asked for keys in rising order.
    const MOFRAME a = MOSTATE_locateFrame(s, s->key);
    return {a, MOSTATE_locateFrame(s, s->key + 1)};
}

// The triple at frame offset interpolated between keys A and B.
void keyTriple(const MOSTATE *s, int32_t offset, int32_t *out) {
    // The fields are 16-bit and lie side by side, hence the step of 2 bytes. keyA and keyB are
    // null without a row, so callers test the row first.
    for (int32_t c = 0; c < 3; c++)
        out[c] = MOANIM_lerpKey(MOFRAME_read(s->keyA, offset + 2 * c), MOFRAME_read(s->keyB, offset + 2 * c), 11,
                                s->fraction);
}

// (x, z) turned by the state's angle.
void turn(const MOSTATE *s, int32_t x, int32_t z, int32_t *ox, int32_t *oz) {
    *ox = fixmul(x, s->cosAngle) - fixmul(z, s->sinAngle);
    *oz = fixmul(x, s->sinAngle) + fixmul(z, s->cosAngle);
}

}  // namespace

MOFRAME MOSTATE_locateFrame(MOSTATE *s, int32_t i) {
    MOCONTXT *c = &s->cache;
    // Removing an animation sets its row's slot to MOANIM_FREE while the address stays the same,
    // so the pointer alone does not show that the cache is out of date.
    if (c->row != s->row || c->slot != static_cast<int32_t>(s->row->slot)) MOCONTXT_setAnim(c, s->row);
    // The cache is a ring of four frames. With lowest 5 at position 3, key 6 is found at (3 + 6 -
    // 5) & 3 = 0.
    if (i >= c->lowest && i < c->next) return c->frame[(c->lowestPos + i - c->lowest) & 3];
    return MOCONTXT_locateFrame(c, i);
}

void MOSTATE_updateFrame(MOSTATE *s) {
    if (!s->row) {
        // Without an animation the key still counts time, one for every 512 units or two ticks.
        s->key = s->elapsed >> 9;
        s->fraction = 0;
        s->keyA = s->keyB = nullptr;
        return;
    }
    const int32_t key = MOANIM_keyOf(s->row, s->elapsed);
    // Set before the early return, since the fraction changes while the key stays the same. With
    // tweening off it is 0 and key A shows alone.
    s->fraction = pMo->tween ? MOANIM_fractionOf(s->row, s->elapsed) : 0;
    // The old key pointers stay when the number matches, so whoever gives the state another row
    // must also make key differ.
    if (key == s->key) return;
    s->key = key;
    s->keyA = keyFields(s->row, key);
    s->keyB = keyFields(s->row, key + 1);
    // A new key drops the cached position, facing and ball. The update functions therefore call
    // this first and set their own bit afterwards.
    s->valid = MOSTATE_VALIDKEYS;
}

void MOSTATE_setAngle(MOSTATE *s, int32_t a) {
    if (a == s->angle) return;
    s->angle = a;
    intsincos(-a, &s->sinAngle, &s->cosAngle);
    // The keys do not depend on the angle and stay valid; the rest is worked out again on demand.
    s->valid &= MOSTATE_VALIDKEYS;
}

int32_t MOSTATE_getAngle(const MOSTATE *s) { return s->angle; }

int32_t MOSTATE_getFacing(MOSTATE *s) {
    if (!(s->valid & MOSTATE_VALIDFACING)) MOSTATE_updateFacing(s);
    // The sum is not brought back into 0 to 1023, so callers that need that range must mask it.
    return s->angle + s->animFacing;
}

// Returns the value last worked out, without refreshing it as MOSTATE_getFacing does.
int32_t MOSTATE_getAnimFacing(const MOSTATE *s) { return s->animFacing; }

void MOSTATE_updateFacing(MOSTATE *s) {
    MOSTATE_updateFrame(s);
    int32_t f = 0;
    if (s->row) {
        const int32_t a = MOFRAME_facing(s->keyA), b = MOFRAME_facing(s->keyB);
        // Takes the shorter way round: from 1000 to 20 gives 44 and not -980, so halfway the
        // facing is 1022.
        const int32_t d = ((b - a + 512) & 1023) - 512;
        f = (a + static_cast<int32_t>((static_cast<int64_t>(d) * s->fraction) >> 16)) & 1023;
    }
    s->animFacing = mirrored(s) ? -f : f;
    s->valid |= MOSTATE_VALIDFACING;
}

void MOSTATE_setPosition(MOSTATE *s, const int32_t *pos) {
    // Uses up the root motion still pending. Otherwise the next update would add that step to the
    // new position.
    if (s->row && !(s->valid & MOSTATE_VALIDPOS)) MOSTATE_updatePosition(s, 0);
    // Only x and z are taken; height comes from the animation.
    s->world[0] = pos[0];
    s->world[2] = pos[2];
    s->valid &= MOSTATE_VALIDKEYS;
}

void MOSTATE_setAnglePos(MOSTATE *s, int32_t angle, const int32_t *pos) {
    // As in MOSTATE_setPosition, prevLocal must be current before the world position is replaced.
    if (s->row && !(s->valid & MOSTATE_VALIDPOS)) MOSTATE_updatePosition(s, 0);
    s->angle = angle;
    intsincos(-angle, &s->sinAngle, &s->cosAngle);
    s->world[0] = pos[0];
    s->world[2] = pos[2];
}

// Moves the state by the change in the animation's root since the last call, so a second call at
// the same time adds nothing. With reset the present root only becomes the new base and the world
// position stays.
void MOSTATE_updatePosition(MOSTATE *s, int32_t reset) {
    MOSTATE_updateFrame(s);
    int32_t p[3] = {0, 0, 0};
    if (s->row) keyTriple(s, 8, p);
    // Mirroring flips the animation from side to side, so only x changes sign.
    s->local[0] = mirrored(s) ? -p[0] : p[0];
    s->local[1] = p[1];
    s->local[2] = p[2];
    const int32_t dx = s->local[0] - s->prevLocal[0];
    // The scale is applied to the step and not to the root itself, so changing it midway causes no
    // jump.
    const int32_t dz = fixmul(s->local[2] - s->prevLocal[2], s->zRootScale);
    // Stored on a reset too; that is how the base moves without the state moving.
    for (int32_t k = 0; k < 3; k++) s->prevLocal[k] = s->local[k];
    s->valid |= MOSTATE_VALIDPOS;
    if ((dx || dz) && !reset) {
        int32_t wx, wz;
        // The step is in the animation's own axes and must be turned by the state's angle before
        // it is added to the world.
        turn(s, dx, dz, &wx, &wz);
        s->world[0] += wx;
        s->world[2] += wz;
        s->world[1] = p[1];
    }
}

void MOSTATE_getPositionFast(MOSTATE *s, int32_t *out) {
    if (!(s->valid & MOSTATE_VALIDPOS)) MOSTATE_updatePosition(s, 0);
    MOSTATE *o = s->next;
    // Only the next older state is mixed in. With o at 100, s at 200 and a blend of 0x4000, the
    // result is 125.
    if (pMo->quality == 1 && o) {
        if (!(o->valid & MOSTATE_VALIDPOS)) MOSTATE_updatePosition(o, 0);
        for (int32_t k = 0; k < 3; k++) out[k] = o->world[k] + fixmul(s->world[k] - o->world[k], s->blend);
    } else {
        // This branch gives a height of 0; MOSTATE_getPositionYFast supplies the animated one.
        out[0] = s->world[0], out[1] = 0, out[2] = s->world[2];
    }
}

int32_t MOSTATE_getPositionYFast(MOSTATE *s) {
    if (!(s->valid & MOSTATE_VALIDPOS)) MOSTATE_updatePosition(s, 0);
    // local[1] is refreshed by every update, whereas world[1] changes only along with a horizontal
    // step.
    return s->local[1];
}

void MOSTATE_updateBall(MOSTATE *s, int32_t scale) {
    if (!(s->valid & MOSTATE_VALIDPOS)) MOSTATE_updatePosition(s, 0);
    MOSTATE_updateFrame(s);
    int32_t b[3] = {0, 0, 0}, p[3] = {0, 0, 0};
    if (s->row) keyTriple(s, 14, b), keyTriple(s, 8, p);
    // The scale stretches the height about 8: a ball at 8 stays there, and one at 40 with half
    // scale comes to 8 + 16 = 24.
    const int32_t y = BALLFLOOR + fixmul(b[1] - BALLFLOOR, scale);
    // The ball is placed relative to the animated root, because world already includes the root's
    // travel. Mirroring flips the x offset.
    const int32_t ox = mirrored(s) ? p[0] - b[0] : b[0] - p[0];
    int32_t wx, wz;
    turn(s, ox, b[2] - p[2], &wx, &wz);
    s->ball[0] = s->world[0] + wx;
    // Scaling can push a low ball below the ground, so the height stops at 0.
    s->ball[1] = y < 0 ? 0 : y;
    s->ball[2] = s->world[2] + wz;
    s->valid |= MOSTATE_VALIDBALL;
}

void MOSTATE_getBallPosition(MOSTATE *head, int32_t *out, int32_t scale) {
    // With a single state, or with ball blending off, the head's ball is used unweighted.
    if (!head->next || !pMo->ballQuality) {
        if (!(head->valid & MOSTATE_VALIDBALL)) MOSTATE_updateBall(head, scale);
        for (int32_t k = 0; k < 3; k++) out[k] = head->ball[k];
        return;
    }
    int32_t w[4];
    MOSTATE_getGlobalBlendValues(head, w);
    out[0] = out[1] = out[2] = 0;
    int32_t i = 0;
    // w has room for four weights, so states beyond the fourth add nothing.
    for (MOSTATE *s = head; s && i < 4; s = s->next, i++) {
        if (!(s->valid & MOSTATE_VALIDBALL)) MOSTATE_updateBall(s, scale);
        for (int32_t k = 0; k < 3; k++) out[k] += fixmul(s->ball[k], w[i]);
    }
}

int32_t MOSTATE_getAIFlags(MOSTATE *s) {
    if (!s) return 0;
    MOSTATE_updateFrame(s);
    // keyA is null when the state has no row. The flags come whole from key A, as bits cannot be
    // interpolated.
    if (!s->keyA) return 0;
    const int32_t f = MOFRAME_aiFlags(s->keyA);
    return mirrored(s) ? MOFLAG_mirror(f) : f;
}

void MOSTATE_getPhase(MOSTATE *s, int32_t *outA, int32_t *outB) {
    MOSTATE_updateFrame(s);
    const int32_t a = s->keyA ? MOFRAME_phase(s->keyA) : 0, b = s->keyB ? MOFRAME_phase(s->keyB) : 0;
    *outA = mirrored(s) ? -a : a;
    *outB = mirrored(s) ? -b : b;
}

int32_t MOSTATE_get1Pose(MOSTATE *s, MOPOSE_BUFFER *pose) {
    MOSTATE_updateFrame(s);
    if (!s->row) return 0;
    // The stored keyA and keyB serve only the fields ahead of the pose; pose values need the
    // decoded frames from the cache.
    const POSEKEYS k = poseKeys(s);
    MOPOSE_loadFrameTween(pose, s->row, k.a, k.b, mirrored(s), s->angle, s->fraction);
    return MOSTATE_getAIFlags(s);
}

int32_t MOSTATE_get1FloatPose(MOSTATE *s, MOFLOAT_BUFFER *pose) {
    MOSTATE_updateFrame(s);
    if (!s->row) return 0;
    const POSEKEYS k = poseKeys(s);
    // The float version takes radians and a fraction from 0 to 1, so 65535 becomes exactly 1.0.
    MOFLOAT_loadFrameTween(pose, s->row, k.a, k.b, mirrored(s), static_cast<float>(s->angle) * RADIANS,
                           static_cast<float>(s->fraction) / 65535.0f);
    return MOSTATE_getAIFlags(s);
}

namespace {

// Picks the state with the larger share: at a blend of 0x6000 the older neighbour shows, if there
// is one.
MOSTATE *fastState(MOSTATE *head) { return head->blend < 0x8000 && head->next ? head->next : head; }

void moveAngles(const MOSTATE *s, int32_t *angles, int32_t weight) {
    // Moves the angle towards this state's by the weight: from 0 to 100 at 0x4000 gives 25.
    angles[0] += fixmul(s->headYaw - angles[0], weight);
    angles[1] += fixmul(s->headTilt - angles[1], weight);
}

}  // namespace

int32_t MOSTATE_getPoseFast(MOSTATE *head, MOPOSE_BUFFER *pose) {
    if (!head) return 0;
    MOSTATE *s = fastState(head);
    return s->row ? MOSTATE_get1Pose(s, pose) : 0;
}

int32_t MOSTATE_getFloatPoseFast(MOSTATE *head, MOFLOAT_BUFFER *pose) {
    if (!head) return 0;
    MOSTATE *s = fastState(head);
    return s->row ? MOSTATE_get1FloatPose(s, pose) : 0;
}

void MOSTATE_addPoseFast(MOSTATE *s, MOPOSE_BUFFER *pose, int32_t *headAngles, int32_t weight) {
    MOSTATE_updateFrame(s);
    if (s->row) {
        const POSEKEYS k = poseKeys(s);
        MOPOSE_addFrameTween(pose, s->row, k.a, k.b, mirrored(s), s->angle, s->fraction, weight);
    }
    // Done even without a row, so such a state still pulls the head angles its way.
    moveAngles(s, headAngles, weight);
}

void MOSTATE_addFloatPoseFast(MOSTATE *s, MOFLOAT_BUFFER *pose, int32_t *headAngles, int32_t weight) {
    MOSTATE_updateFrame(s);
    if (s->row) {
        const POSEKEYS k = poseKeys(s);
        MOFLOAT_addFrameTween(pose, s->row, k.a, k.b, mirrored(s), static_cast<float>(s->angle) * RADIANS,
                              static_cast<float>(s->fraction) / 65535.0f, static_cast<float>(weight) / 65536.0f);
    }
    moveAngles(s, headAngles, weight);
}

int32_t MOSTATE_getPose1(MOSTATE *head, MOPOSE_BUFFER *pose) {
    if (!head) return 0;
    // Starts from the head's own angles; each older state then draws them towards its own.
    int32_t angles[2] = {head->headYaw, head->headTilt};
    const int32_t flags = MOSTATE_get1Pose(head, pose);
    if (pMo->blend && head->next) {
        // All older states enter with the same weight, what the head lacks of FULL: 0x4000 at a
        // blend of 0xC000.
        for (MOSTATE *o = head->next; o; o = o->next) MOSTATE_addPoseFast(o, pose, angles, FULL - head->blend);
        MOPOSE_norm(pose);
    }
    // The head turn goes on after the normalising, on top of the finished blend.
    if (angles[0]) MOPOSE_addHeadAngle(pose, angles[0]);
    if (angles[1]) MOPOSE_addHeadTilt(pose, angles[1]);
    return flags;
}

int32_t MOSTATE_getFloatPose(MOSTATE *head, MOFLOAT_BUFFER *pose) {
    if (!head) return 0;
    int32_t angles[2] = {head->headYaw, head->headTilt};
    const int32_t flags = MOSTATE_get1FloatPose(head, pose);
    if (pMo->blend && head->next) {
        // The same order and weights as MOSTATE_getPose1, so the two must be changed together.
        for (MOSTATE *o = head->next; o; o = o->next) MOSTATE_addFloatPoseFast(o, pose, angles, FULL - head->blend);
        MOFLOAT_norm(pose);
    }
    if (angles[0]) MOFLOAT_addHeadAngle(pose, static_cast<float>(angles[0]) * RADIANS);
    if (angles[1]) MOFLOAT_addHeadTilt(pose, static_cast<float>(angles[1]) * RADIANS);
    return flags;
}

int32_t MOSTATE_getPose(MOSTATE *head, MOPOSE_BUFFER *pose) { return MOSTATE_getPose1(head, pose); }

namespace {
// The state's pose over the default one, and where its root stands.
void poseAndRoot(MOSTATE *s, MOPOSE_BUFFER *pose, int32_t root[3]) {
    *pose = pMo->pose;
    // If no state has a row, the default pose stands, changed only by the head angles.
    MOSTATE_getPose(s, pose);
    // world is read as it stands: MOSTATE_getPose refreshes the keys but not the position.
    root[0] = s->world[0], root[1] = 0, root[2] = s->world[2];
}
}  // namespace

void MOSTATE_getGlobalMatrixPose(MOSTATE *s, MOMATRIX *outMatrices, MOPOSE_BUFFER *pose) {
    int32_t root[3];
    poseAndRoot(s, pose, root);
    MOPOSE_toGlobal(outMatrices, pose, root);
}

void MOSTATE_getGlobalJoints(MOSTATE *s, MOMATRIX *outMatrices, MOPOSE_BUFFER *pose, uint32_t joints) {
    int32_t root[3];
    poseAndRoot(s, pose, root);
    MOPOSE_toGlobalJoints(outMatrices, pose, root, joints);
}

int32_t MOSTATE_areAnimsInBank(const MOSTATE *head, const void *buffer) {
    // The range is the whole memory block, so buffer must be the start of a MEM allocation.
    const uint8_t *lo = static_cast<const uint8_t *>(buffer), *hi = lo + MEM_size(buffer);
    // Follows the older states too, as one that is fading out still reads its animation's data.
    for (; head; head = head->next)
        if (head->row && head->row->data >= lo && head->row->data < hi) return 1;
    return 0;
}
