/*
 * Plays up to two timed animation requests on one skeleton and cross-fades from the older to the
 * newer. Insert stores a request in the slot the current one does not hold and moves the running
 * one onto the new request's clock, so later times count from the newest request's origin.
 * Evaluation has two stages: EvalSnapshot reduces a time to animations, data times and a weight
 * without changing the track, then EvalSQT samples that snapshot into poses and mixes them. The
 * same bone mask is handed to the sampling and the mixing.
 */
#include <cmath>
#include <cstring>

#include "cmn/src/mo/mox.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace MO {
namespace {
// d wrapped into (-length, length) by truncation toward zero.
float wrap(float d, float length) { return d - std::trunc(d / length) * length; }
}  // namespace

// Clamping or looping needs both REQ_START and REQ_END; otherwise t passes through and out stays
// 0. The result is in the animation's own time, scaled by rate.
float Request::GetDataTime(float t, uint32_t &out) const {
    out = 0;
    if ((flags & (REQ_START | REQ_END)) == (REQ_START | REQ_END)) {
        if (flags & REQ_LOOP) {
            const float length = end - start;
            if (!(length > 0.0f)) {
                // A loop of no length stays on its start.
                t = start;
            } else if (t < start) {
                // With start 0 and end 10, t = -3 becomes 10 - 3 = 7, and t = 23 becomes 0 + 3 =
                // 3.
                t = end + wrap(t - start, length);
            } else if (t > end) {
                t = start + wrap(t - end, length);
            }
        } else if (t < start) {
            t = start;
            out = EVAL_NOTBEGUN;
        } else if (t >= end) {
            t = end;
            out |= EVAL_ENDED;
        }
    }
    return (t - origin) * rate;
}

float Request::GetBlend(float t) const {
    if (t <= start) return 0.0f;
    // A blend of 0 returns here for each t past start, so the division below never sees a zero
    // divisor. With start 2 and blend 4, t = 3 gives 0.25.
    if (t >= start + blend) return 1.0f;
    return (t - start) / blend;
}

Track::Track() {}

void Track::ReleaseAnims() {
    mEval[0].ReleaseAnim();
    mEval[1].ReleaseAnim();
    // The next Insert then starts again at slot 0 with nothing to rebase. The bone mask is kept.
    mCount = 0;
    mCurrent = -1;
}

// The list ends at the first negative index. Indices past the skeleton are skipped, and without a
// skeleton the mask stays cleared.
void Track::SetBoneMask(Context *ctx, const int32_t *bones) {
    mMask.SetAll(false);
    if (!ctx->mpSkeleton) return;
    const int32_t n = ctx->mpSkeleton->GetNumBones();
    for (; *bones >= 0; ++bones) {
        if (*bones >= n) continue;
        ctx->mpSkeleton->BuildBoneMask(*bones, true, mScratch, *bones);
        mMask |= mScratch;
    }
}

// Changes the caller's request too: its times are rebased to an origin of 0 and a blend may be
// filled in.
void Track::Insert(Context *ctx, Request &request) {
    const float o = request.origin;
    if (mCurrent >= 0) {
        Request &c = mSlots[mCurrent];
        c.origin -= o;
        c.start -= o;
        c.end -= o;
        // A request without its own blend fades over what is left of the running one. If that ends
        // at 14 and the new origin is 10, c.end is 4 and so is the blend.
        if (!(request.flags & REQ_BLEND) && c.end > 0.0f) {
            request.flags |= REQ_BLEND;
            request.blend = c.end;
        }
    }
    request.start -= o;
    request.end -= o;
    request.origin = 0.0f;
    // Flipping between 0 and 1 overwrites the older slot, which is why just the current one was
    // rebased above.
    mCurrent = mCurrent < 0 ? 0 : mCurrent ^ 1;
    mCount = mCount < 2 ? mCount + 1 : 2;
    MOX_contextBakeRequest(ctx, request);
    mSlots[mCurrent] = request;
}

// Writes the newer request first, with weights that add up to 1. When one side has no weight or
// has not begun, the other is returned alone at full weight.
uint32_t Track::EvalAlgorithm(float time, Algorithm out[2], int32_t &count, int32_t slots[2]) const {
    count = 0;
    if (mCount == 0) return EVAL_NONE;
    const Request &cur = mSlots[mCurrent];
    uint32_t fNew = 0;
    if (mCount == 1) {
        float d = cur.GetDataTime(time, fNew);
        if (fNew & EVAL_NOTBEGUN) return EVAL_NONE;
        out[0] = Algorithm{cur.animation, d, 1.0f};
        slots[0] = mCurrent;
        count = 1;
        return fNew;
    }
    const int32_t other = mCurrent ^ 1;
    const Request &old = mSlots[other];
    uint32_t fOld = 0;
    const float w = cur.GetBlend(time);
    const float dNew = cur.GetDataTime(time, fNew);
    const float dOld = old.GetDataTime(time, fOld);
    if (dNew < 0.0f && dOld < 0.0f) return EVAL_NONE;
    const Algorithm aNew{cur.animation, dNew, w}, aOld{old.animation, dOld, 1.0f - w};
    if ((fNew & EVAL_NOTBEGUN) || w == 0.0f) {
        out[0] = Algorithm{old.animation, dOld, 1.0f};
        slots[0] = other;
        count = 1;
        return fOld;
    }
    if ((fOld & EVAL_NOTBEGUN) || aOld.weight == 0.0f) {
        out[0] = Algorithm{cur.animation, dNew, 1.0f};
        slots[0] = mCurrent;
        count = 1;
        return fNew;
    }
    out[0] = aNew;
    out[1] = aOld;
    slots[0] = mCurrent;
    slots[1] = other;
    count = 2;
    return fNew | fOld | EVAL_BOTH;
}

uint32_t Track::EvalSnapshot(MOX_FRAME_SNAPSHOT *s, float time) const {
    Algorithm entries[2];
    int32_t slots[2] = {0, 0}, count = 0;
    *s = MOX_FRAME_SNAPSHOT{0.0f, 0.0f, 0.0f, -1, -1};
    const uint32_t flags = EvalAlgorithm(time, entries, count, slots);
    if (count == 1) {
        s->animA = entries[0].animation;
        s->timeA = entries[0].time;
        return flags;
    }
    if (count == 2) {
        // The entries keep their slot positions.
        const Algorithm &a = slots[0] == 0 ? entries[0] : entries[1];
        // When both play, A is slot 0 and B is slot 1, whichever is newer, so each evaluator keeps
        // its animation when a later Insert flips the current slot. If slot 1 is current at weight
        // 0.25, weightB is 0.25.
        const Algorithm &b = slots[0] == 0 ? entries[1] : entries[0];
        if (b.weight == 0.0f) {
            s->animA = a.animation, s->timeA = a.time;
        } else if (b.weight == 1.0f) {
            s->animA = b.animation, s->timeA = b.time;
        } else {
            *s = MOX_FRAME_SNAPSHOT{a.time, b.time, b.weight, a.animation, b.animation};
        }
    }
    return flags;
}

// The result is left in poseA; poseB is scratch, written when animB is set. False means the
// snapshot held no animation and neither pose was touched.
bool Track::EvalSQT(Context *ctx, const MOX_FRAME_SNAPSHOT *s, float *poseA, float *poseB) {
    if (s->animA < 0) return false;
    mEval[0].Bind(ctx, s->animA);
    mEval[0].EvalSQT(ctx, s->timeA, poseA, &mMask);
    if (s->animB >= 0) {
        mEval[1].Bind(ctx, s->animB);
        mEval[1].EvalSQT(ctx, s->timeB, poseB, &mMask);
        __Blend(ctx->NumBones(), poseA, poseB, poseA, &mMask, s->weightB);
    }
    return true;
}

// Each bone has 12 floats: 4 to 7 are a quaternion, 8 to 10 are mixed linearly, and the rest of
// out is not written. Each value is read before it is replaced, so out may be the same pose as a.
void __Blend(int32_t bones, const float *a, const float *b, float *out, const VEXOAnim::BoneMask *mask, float w) {
    for (int32_t i = 0; i < bones; ++i) {
        if (!mask->IsSet(i)) continue;
        const float *pa = a + 12 * i, *pb = b + 12 * i;
        float *po = out + 12 * i;
        COORD4 qa, qb, qo;
        memcpy(&qa, pa + 4, sizeof qa);
        memcpy(&qb, pb + 4, sizeof qb);
        VEXO::VU0_fastqslerp(qa, qb, qo, w);
        memcpy(po + 4, &qo, sizeof qo);
        for (int k = 8; k < 11; ++k) po[k] = pa[k] + w * (pb[k] - pa[k]);
    }
}
}  // namespace MO

using namespace MO;

void MOX_trackSetBoneMask(Context *ctx, Track *track, const int32_t *bones) { track->SetBoneMask(ctx, bones); }
void MOX_trackInsert(Track *track, Context *ctx, Request &request) { track->Insert(ctx, request); }
void MOX_trackReset(Track *track) { track->ReleaseAnims(); }
uint32_t MOX_evalSnapshot(Track *track, Context *, MOX_FRAME_SNAPSHOT *snapshot, float time) {
    return track->EvalSnapshot(snapshot, time);
}
bool MOX_trackEvalSQT(Track *track, Context *ctx, const MOX_FRAME_SNAPSHOT *snapshot, float *poseA, float *poseB) {
    return track->EvalSQT(ctx, snapshot, poseA, poseB);
}
