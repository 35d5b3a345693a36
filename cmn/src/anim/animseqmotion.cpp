// Facing and root displacement of sequences and their animations, read
// from the key frames, and the extra translation of "TRANSLATE" tags.
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/ftrig.h"
#include "core/intmath.h"

namespace {

// The two mirrorings cancel: a mirrored request for an animation already flagged mirrored plays it
// as stored. The caller's value is reduced to 0 or 1 first, so that any nonzero value works in the
// exclusive or.
int32_t mirrorOf(const ANIMSEQUENCE_ANIM &a, int32_t mirrored) {
    return (mirrored ? 1 : 0) ^ (a.flags & ANIMSEQ_MIRRORED ? 1 : 0);
}

// End of animation i: its last tick, less its blend unless it is the last.
int32_t endOf(const ANIMSEQUENCE *seq, int32_t i) {
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    // With last 40 and blend 8 this gives 32, or 40 for the final animation of the sequence.
    return i == seq->animCount - 1 ? a.last : a.last - a.blend;
}

int32_t motionTime(const ANIMSEQUENCE_ANIM &a, int32_t tick) {
    // Motion time runs at 256 units a tick, scaled by the playback rate: tick 10 at rate 1.5 is
    // 3840.
    return ANIMSEQUENCE_trunc(static_cast<float>(tick * 256) * a.rate);
}

int32_t facingAt(const ANIMSEQUENCE_ANIM &a, int32_t motion, int32_t mirrored) {
    // An animation that is not loaded faces 0 throughout, so differences between two of its ticks
    // are 0 too.
    return MOANIM_isLoaded(a.anim) ? MOANIM_getFacingInterpolate(a.anim, motion, mirrored) : 0;
}

void rootAt(const ANIMSEQUENCE_ANIM &a, int32_t motion, int32_t mirrored, int32_t zScale, int32_t *out) {
    // Cleared first, so an animation that is not loaded stays at the origin.
    out[0] = out[1] = out[2] = 0;
    if (MOANIM_isLoaded(a.anim)) MOANIM_getPosition(a.anim, motion, mirrored, zScale, out);
}

// A point of the displacement: the root, or the ball at the tick.
void pointAt(const ANIMSEQUENCE *seq, int32_t i, int32_t tick, int32_t ball, int32_t mirrored, int32_t zScale,
             int32_t *out) {
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    // The root takes the combined mirroring, while the ball query below receives the animation's
    // flag and the caller's mirroring separately.
    if (!ball) return rootAt(a, motionTime(a, tick), mirrorOf(a, mirrored), zScale, out);
    // The ball is looked up by animation tick, not by motion time, rounded to the nearest: tick 5
    // at rate 1.5 is 7.5, so 8.
    const int32_t animTick = ANIMSEQUENCE_trunc(static_cast<float>(tick) * a.rate + 0.5f);
    ANIMSEQUENCE_getBall(seq, &a, i, animTick, a.flags & ANIMSEQ_MIRRORED ? 1 : 0, mirrored, out);
}

// Shared tail of the sequence-time and raw queries, taking ticks already checked and local to the
// animation. The angle is the direction of travel in turns, less the facing at referenceTick, and
// is not wrapped. It is left unwritten when the distance is 0, so callers must preset it.
int32_t displacement(const ANIMSEQUENCE *seq, int32_t i, int32_t s, int32_t e, int32_t fromBall, int32_t toBall,
                     int32_t mirrored, int32_t zScale, int32_t referenceTick, float *outDist, float *outAngle) {
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    int32_t p0[3], p1[3];
    pointAt(seq, i, s, fromBall, mirrored, zScale, p0);
    pointAt(seq, i, e, toBall, mirrored, zScale, p1);
    // Positions are 16.16, hence the division. Angle 0 points along +z and a quarter turn along
    // +x: dx 3 and dz 4 give distance 5 and about 0.102 turns.
    const float dx = static_cast<float>(p1[0] - p0[0]) / 65536.0f, dz = static_cast<float>(p1[2] - p0[2]) / 65536.0f;
    *outDist = fsqrt(dx * dx + dz * dz);
    if (*outDist != 0.0f)
        *outAngle = fatan2(dx, dz) / FTRIG_TWOPI -
                    static_cast<float>(facingAt(a, motionTime(a, referenceTick), mirrorOf(a, mirrored))) / 1024.0f;
    return e - s;
}

}  // namespace

int32_t ANIMSEQUENCE_fold(int32_t angle) {
    // The mask also wraps negative angles: -100 becomes 924 and then -100 again. 512 stays as it
    // is, while 513 becomes -511.
    const int32_t a = angle & 0x3FF;
    return a > 512 ? a - 1024 : a;
}

int32_t ANIMSEQUENCE_getAnimationFacingAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t t, int32_t mirrored) {
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    // ANIMSEQ_QSTART is itself negative, so it must be replaced before the sign test. The other
    // query codes are not resolved here and return 1024, a value the fold can't produce.
    if (t == ANIMSEQ_QSTART) t = a.first;
    if (t < 0) return 1024;
    const int32_t end = endOf(seq, i);
    return ANIMSEQUENCE_fold(facingAt(a, motionTime(a, t < end ? t : end), mirrorOf(a, mirrored)));
}

int32_t ANIMSEQUENCE_getAnimationRelFacingAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t t, int32_t mirrored) {
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    if (t == ANIMSEQ_QSTART) t = a.first;
    if (t < 0) return 1024;
    const int32_t end = endOf(seq, i), m = mirrorOf(a, mirrored);
    // Measured from motion time 0, not from a.first, so ANIMSEQ_QSTART can give a nonzero angle
    // when the animation is entered late.
    return ANIMSEQUENCE_fold(facingAt(a, motionTime(a, t < end ? t : end), m) - facingAt(a, 0, m));
}

// Finds the absolute direction in which the root travels over the next 120 ticks. Unlike the
// facing queries, it takes no ANIMSEQ_QSTART: a negative t of any kind returns 1024.
int32_t ANIMSEQUENCE_getAnimationMovementAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t t, int32_t mirrored,
                                               int32_t zScale) {
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    if (t < 0) return 1024;
    const int32_t end = endOf(seq, i), tt = t < end ? t : end, m = mirrorOf(a, mirrored);
    int32_t ahead = ANIMSEQUENCE_trunc(static_cast<float>((tt + 120) * 256) * a.rate);
    const int32_t duration = MOANIM_isLoaded(a.anim) ? MOANIM_getDuration(a.anim) : 0;
    // The look-ahead is bounded by the animation's whole duration, not by its blend point, so it
    // may read key frames beyond endOf.
    if (ahead > duration) ahead = duration;
    int32_t p0[3], p1[3];
    rootAt(a, motionTime(a, tt), m, zScale, p0);
    rootAt(a, ahead, m, zScale, p1);
    const int32_t dx = (p1[0] - p0[0]) >> 16, dz = (p1[2] - p0[2]) >> 16;
    // Without movement there is no direction to report, so the facing stands in.
    if (dx == 0 && dz == 0) return ANIMSEQUENCE_getAnimationFacingAngle(seq, i, t, mirrored);
    return ANIMSEQUENCE_fold(intatan(dx, dz));
}

int32_t ANIMSEQUENCE_getSequenceRelFacingAngle(const ANIMSEQUENCE *seq, int32_t t, int32_t mirrored) {
    const int32_t T = ANIMSEQUENCE_getSequenceTimeFromQuery(seq, t);
    if (T < 0) return 1024;
    // Tick 0 is the reference, so not even the first animation's joining turn counts there.
    if (T == 0) return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < seq->animCount; i++) {
        const ANIMSEQUENCE_ANIM &a = seq->anims[i];
        if (a.offset + a.first > T) continue;
        // Animations already passed count up to their blend point, the current one up to T. With
        // offset 100, last 40 and blend 8, T = 150 gives 32 and T = 120 gives 20.
        const int32_t local = a.offset + a.last - a.blend < T ? a.last - a.blend : T - a.offset;
        const int32_t m = mirrorOf(a, mirrored);
        sum += facingAt(a, motionTime(a, local), m) - facingAt(a, motionTime(a, a.first), m);
        // The turn at the join into this animation is stored unmirrored, so its sign follows the
        // caller's mirroring alone.
        sum += mirrored ? -a.facing : a.facing;
    }
    // Only the exact end of the sequence includes the turn into the next one; facingWithin takes
    // it out again.
    if (T == ANIMSEQUENCE_getSequenceTime(seq) && seq->next != ANIMSEQ_NONE)
        sum += mirrored ? -seq->nextFacing : seq->nextFacing;
    return ANIMSEQUENCE_fold(sum);
}

int32_t ANIMSEQUENCE_getAnimationTimeDistAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t from, int32_t to,
                                               int32_t fromBall, int32_t toBall, int32_t mirrored, int32_t zScale,
                                               float *outDist, float *outAngle) {
    *outDist = *outAngle = 0.0f;
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    const int32_t E = endOf(seq, i);
    // Sequence time becomes animation time by subtracting the offset. A start before the animation
    // is raised to its first tick, and one past its end means no overlap.
    int32_t s = from == ANIMSEQ_QSTART ? a.first : ANIMSEQUENCE_getSequenceTimeFromQuery(seq, from) - a.offset;
    if (s < a.first) s = a.first;
    else if (s > E) return -1;
    int32_t e = to == ANIMSEQ_QSTART ? a.first : ANIMSEQUENCE_getSequenceTimeFromQuery(seq, to) - a.offset;
    if (e < 0) return -1;
    // When the range runs past this animation, the ball at the requested end lies outside it, so
    // both ends measure the same point. With offset 100, first 0 and end 32, a range of 110 to 150
    // becomes 10 to 32 and returns 22.
    if (e > E) e = E, toBall = fromBall;
    if (e - s < 0) return -1;
    return displacement(seq, i, s, e, fromBall, toBall, mirrored, zScale, a.first, outDist, outAngle);
}

// Here from and to are ticks of the animation itself: no query codes, no offset and no raising to
// a.first. The angle is relative to the facing at tick 0 instead of a.first.
int32_t ANIMSEQUENCE_getRawAnimationTimeDistAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t from, int32_t to,
                                                  int32_t fromBall, int32_t toBall, int32_t mirrored, int32_t zScale,
                                                  float *outDist, float *outAngle) {
    *outDist = *outAngle = 0.0f;
    const int32_t E = endOf(seq, i);
    int32_t s = from, e = to;
    if (s > E) return -1;
    if (e < 0) return -1;
    if (e > E) e = E, toBall = fromBall;
    if (e - s < 0) return -1;
    return displacement(seq, i, s, e, fromBall, toBall, mirrored, zScale, 0, outDist, outAngle);
}

int32_t ANIMSEQUENCE_getSequenceTimeDistAngle(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t fromBall,
                                              int32_t toBall, int32_t mirrored, int32_t zScale, float *outDist,
                                              float *outAngle) {
    *outDist = *outAngle = 0.0f;
    // h is the heading, in turns, at which the current animation starts; px and pz add up the path
    // in the sequence's frame.
    float px = 0.0f, pz = 0.0f, h = 0.0f;
    int32_t n = 0;
    for (int32_t i = 0; i < seq->animCount; i++) {
        const ANIMSEQUENCE_ANIM &a = seq->anims[i];
        h += static_cast<float>(mirrored ? -a.facing : a.facing) / 1024.0f;
        float dist, angle;
        const int32_t ticks =
            ANIMSEQUENCE_getAnimationTimeDistAngle(seq, i, from, to, fromBall, toBall, mirrored, zScale, &dist, &angle);
        // Skips animations outside the range (-1) as well as empty spans.
        if (ticks <= 0) continue;
        n += ticks;
        // The angle is relative to the animation's own starting facing, so the heading is added
        // before splitting the distance into x and z.
        const float r = (angle + h) * FTRIG_TWOPI;
        px += dist * fsin(r);
        pz += dist * fcos(r);
        const int32_t m = mirrorOf(a, mirrored);
        // The full turn up to the blend point is added even if the range ends earlier, since only
        // the following animations use it.
        h += static_cast<float>(facingAt(a, motionTime(a, a.last - a.blend), m) - facingAt(a, motionTime(a, a.first), m)) /
             1024.0f;
    }
    // Tag translation is left out only when both ends are measured at the ball.
    if (!(fromBall && toBall)) {
        // Must start at 0: the call leaves both untouched when the sequence has no translating
        // tag.
        int32_t x = 0, z = 0;
        ANIMSEQUENCE_getTranslationTagOffsetDelta(seq, 0, ANIMSEQUENCE_getSequenceTimeFromQuery(seq, to),
                                                  ANIMSEQUENCE_getSequenceTimeFromQuery(seq, from), mirrored, &x, &z);
        px += static_cast<float>(x) / 65536.0f;
        pz += static_cast<float>(z) / 65536.0f;
    }
    *outDist = fsqrt(px * px + pz * pz);
    *outAngle = *outDist != 0.0f ? fatan2(px, pz) / FTRIG_TWOPI : 0.0f;
    return n;
}

// Converts turns to 1,024ths and folds them: 0.75 turns is 768, returned as -256.
void ANIMSEQUENCE_floatToIntDistAngle(int32_t *outDist, int32_t *outAngle, float dist, float turns) {
    *outDist = ANIMSEQUENCE_trunc(dist);
    *outAngle = ANIMSEQUENCE_fold(ANIMSEQUENCE_trunc(turns * 1024.0f));
}

namespace {

// Facing change from tick 0 to T within the sequence alone (without the
// turn into its next sequence).
int32_t facingWithin(const ANIMSEQUENCE *seq, int32_t T) {
    int32_t f = ANIMSEQUENCE_getSequenceRelFacingAngle(seq, T, 0);
    // T > 0 matters for a sequence of length 0, where the query returns early without having added
    // nextFacing. The result may leave the folded range, so callers fold their final sum.
    if (T > 0 && T == ANIMSEQUENCE_getSequenceTime(seq) && seq->next != ANIMSEQ_NONE) f -= seq->nextFacing;
    return f;
}

// The earliest branch-out point at or after t.
const ANIMSEQUENCE_TAG *branchOutFrom(const ANIMSEQUENCE *seq, int32_t t) {
    const ANIMSEQUENCE_TAG *best = nullptr;
    for (int32_t k = 0; k < seq->tagCount; k++) {
        const ANIMSEQUENCE_TAG *g = seq->tags[k];
        // Tags need not be sorted by tick. A tag exactly at t counts, and among equal ticks the
        // first in the table wins.
        if (g->id == TAG_BROUT && g->kind == 0 && g->tick >= t && (!best || g->tick < best->tick)) best = g;
    }
    return best;
}

constexpr int32_t BRANCH_HOPS = 256;  // a chain of sequences without a branch point ends here

}  // namespace

int32_t ANIMSEQUENCE_getTimeDistAngleFaceAtNextMoveBranch(const ANIMSEQUENCE *seq, int32_t fromTick, int32_t zScale,
                                                          int32_t *outDist, int32_t *outAngle, int32_t *outFacing,
                                                          const ANIMSEQUENCE **outSeq, int32_t *outTick) {
    // The outputs are written only on success; outSeq and outTick may be null, the other three may
    // not.
    if (!seq || seq->type != 1) return -1;
    const int32_t startFacing = facingWithin(seq, fromTick);
    int32_t base = 0;  // facing of the current sequence's tick 0, from the first's
    int32_t start = fromTick, ticks = 0;
    float px = 0.0f, pz = 0.0f;
    // The limit also ends chains that loop back on themselves without reaching a branch-out point.
    for (int32_t hop = 0; hop < BRANCH_HOPS && seq; hop++) {
        const ANIMSEQUENCE_TAG *tag = branchOutFrom(seq, start);
        const int32_t end = tag ? tag->tick : ANIMSEQUENCE_getSequenceTime(seq);
        // A branch-out point right at the entry tick adds no distance or ticks.
        if (end > start) {
            float dist, turns;
            ANIMSEQUENCE_getSequenceTimeDistAngle(seq, start, end, 0, 0, 0, zScale, &dist, &turns);
            // Turns the direction from this sequence's tick 0 frame into the frame of the facing
            // at fromTick: with base 256 and startFacing 0 it gains a quarter turn.
            const float r = (turns + static_cast<float>(base - startFacing) / 1024.0f) * FTRIG_TWOPI;
            px += dist * fsin(r);
            pz += dist * fcos(r);
            ticks += end - start;
        }
        if (tag) {
            const float dist = fsqrt(px * px + pz * pz);
            ANIMSEQUENCE_floatToIntDistAngle(outDist, outAngle, dist, dist != 0.0f ? fatan2(px, pz) / FTRIG_TWOPI : 0.0f);
            *outFacing = ANIMSEQUENCE_fold(base + facingWithin(seq, end) - startFacing);
            if (outSeq) *outSeq = seq;
            if (outTick) *outTick = end;
            return ticks;
        }
        if (seq->next == ANIMSEQ_NONE) return -1;
        int32_t nextStart = 0, turn = 0;
        const int32_t next = ANIMSEQUENCE_getDefaultNextSequence(seq, 0, &nextStart, &turn);
        const ANIMSEQUENCE *following = ANIMSEQUENCE_getSequence(next);
        if (!following) return -1;
        // The facing on entry is the facing at the end plus the turn; taking off what the next
        // sequence has itself turned by its entry tick gives the facing of its tick 0. With 100,
        // 28 and 30, base grows by 98.
        base += facingWithin(seq, end) + turn - facingWithin(following, nextStart);
        seq = following;
        start = nextStart;
    }
    return -1;
}

// Ramps both amounts linearly from 0 at the tag's tick to w[1] and w[2] at tick h[0], and holds
// them afterwards. From tick 10 to 30 with w[1] = 400, t = 15 gives 100.
void getScaledTimeRange2IntsData(const ANIMSEQUENCE_TAG *tag, int32_t t, int32_t *outA, int32_t *outB) {
    const int32_t start = tag->tick, end = tag->h[0];
    float f;
    // Tested first, so a tag whose start and end coincide gives 0 on that tick and the full amount
    // from the next.
    if (t <= start) f = 0.0f;
    else if (t >= end) f = 1.0f;
    else f = start < end ? static_cast<float>(t - start) / static_cast<float>(end - start) : 0.0f;
    *outA = ANIMSEQUENCE_trunc(f * static_cast<float>(tag->w[1]));
    *outB = ANIMSEQUENCE_trunc(f * static_cast<float>(tag->w[2]));
}

namespace {

bool translates(const ANIMSEQUENCE_TAG *t) { return t->id == TAG_TRANSLATE && t->kind == 10 && t->tick >= 0; }

// The translation of the tags from the k-th on, the k-th one translating
// (out of line: most sequences have none).
[[gnu::noinline]] void translationFrom(const ANIMSEQUENCE *seq, int32_t k, int32_t angle, int32_t toTick,
                                       int32_t fromTick, int32_t mirrored, int32_t *outX, int32_t *outZ) {
    int32_t x1 = 0, z1 = 0, x0 = 0, z0 = 0;
    for (; k < seq->tagCount; k++) {
        const ANIMSEQUENCE_TAG *t = seq->tags[k];
        if (!translates(t)) continue;
        int32_t a, b;
        getScaledTimeRange2IntsData(t, toTick, &a, &b);
        x1 += a, z1 += b;
        // A tag translates nothing up to its own tick, and translating tags have ticks of at least
        // 0, so for fromTick of 0 or less the sums stay 0.
        if (fromTick > 0) {
            getScaledTimeRange2IntsData(t, fromTick, &a, &b);
            x0 += a, z0 += b;
        }
    }
    int32_t x = x1 - x0;
    const int32_t z = z1 - z0;
    // Mirroring flips x before the rotation, so the angle itself is applied as passed.
    if (mirrored) x = -x;
    if (angle == 0) {
        *outX = x, *outZ = z;
        return;
    }
    // Rotates so that +z turns toward +x for a positive angle, matching the other angles here:
    // after a quarter turn, x takes the old z and z the old -x.
    const int32_t s = intsin(-angle), c = intcos(-angle);
    *outX = fixmul(c, x) + fixmul(-s, z);
    *outZ = fixmul(s, x) + fixmul(c, z);
}

}  // namespace

// Returns 1 when a translating tag exists, even if the delta is 0. On 0 the outputs are not
// written, so callers must preset them.
int32_t ANIMSEQUENCE_getTranslationTagOffsetDelta(const ANIMSEQUENCE *seq, int32_t angle, int32_t toTick,
                                                  int32_t fromTick, int32_t mirrored, int32_t *outX, int32_t *outZ) {
    if (!seq) return 0;
    for (int32_t k = 0; k < seq->tagCount; k++)
        if (translates(seq->tags[k])) {
            translationFrom(seq, k, angle, toTick, fromTick, mirrored, outX, outZ);
            return 1;
        }
    return 0;
}

// 1.5 feet give 1572864. From 2048 feet on the product no longer fits an int32_t and the
// truncation returns 0.
int32_t FEET_TO_MODISTANCE(float feet) { return ANIMSEQUENCE_trunc(feet * 1048576.0f); }
