// Phase records of looping locomotion cycles: the cycle's length, its step
// lengths and start frame, and the gait phase sampled at an interval
// (-180 to +180 degrees over a cycle); the channel that plays them and the
// search for the time of a wanted phase.
#pragma once
#include <cmath>
#include <cstdint>

#include "vexo/include/cmn/vexo/anim/animalloc.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
struct PhaseValue {
    float phase;
};

struct MatchPhaseInput {
    float phase;      // wanted, degrees
    float direction;  // positive: the phase must be rising there
    float timeLimit;  // frames; 0 or less for none
};

// Type 14, checksum, u16 frame count F, u16 start frame, u8 flags (bit 0:
// the start frame as stored, else the first step length is added; bit 1:
// cyclic; bits 3 to 6: sample interval 1, 2, 4 or 8, the lowest set bit
// wins), u8 step count S, max(S, 2) u8 step lengths, then (F - 1) /
// interval + 1 u8 samples.
struct PhaseChan : AnimMemoryMap {
    enum { STARTASSTORED = 1, CYCLIC = 2 };

    uint16_t frames;
    uint16_t startFrame;
    uint8_t flags;
    uint8_t stepCount;

    const uint8_t *Steps() const { return reinterpret_cast<const uint8_t *>(this + 1); }
    const uint8_t *Samples() const { return Steps() + (stepCount > 2 ? stepCount : 2); }
    int Interval() const;
    int SampleCount() const { return (frames - 1) / Interval() + 1; }
    float Phase(int j) const { return static_cast<float>(Samples()[j]) * 1.4117647f - 180.0f; }
    // The start frame, plus the first step length unless flag bit 0 is set.
    float StartFrame() const;
    // The mean of the first two step lengths.
    float StepLength() const { return static_cast<float>(Steps()[0] + Steps()[1]) * 0.5f; }

    // The phase at t: wrapped into the cycle when cyclic, else held at its
    // ends; interpolated between samples and extrapolated from the last two
    // past the last one.
    float Eval(float t) const;
    // The first rising (or level) segment holding the wanted phase, else the
    // nearest sample; always true.
    bool FindMatchTime(const MatchPhaseInput &in, float &time) const;
    // Whether the record lies inside the object [begin, end) with all its
    // samples, and has at least two.
    bool Check(const void *begin, const void *end) const;
};
static_assert(sizeof(PhaseChan) == 10);

// Steps 2 and 3 of the phase search over count phases p(j) taken at times
// j x interval.
template <typename Phase>
void MatchPhase(Phase p, int count, float interval, const MatchPhaseInput &in, float &time) {
    for (int j = 1; j < count; ++j) {
        float a = p(j - 1), b = p(j);
        if (a <= in.phase && in.phase <= b && (b - a) * in.direction >= 0) {
            time = b == a ? (static_cast<float>(j - 1) + 0.5f) * interval
                          : ((in.phase - a) / (b - a) + static_cast<float>(j - 1)) * interval;
            return;
        }
    }
    int best = 0;
    float nearest = 0;
    for (int k = 0; k < count; ++k) {
        float d = fabsf(in.phase - p(k));
        if (k == 0 || d < nearest) nearest = d, best = k;
    }
    time = static_cast<float>(best) * interval;
}

class FnPhaseChan : public FnAnimMemoryMap {
public:
    FnPhaseChan() : FnAnimMemoryMap(AnimTypeId::FnPhaseChan) {}
    // One float: the phase at t.
    void Eval(float prevTime, float t, float *out) override;
    bool GetLength(float &length) const override;
    // The record itself (a PhaseChan, not an animation): the run blender
    // keeps it after this object is gone.  See PhaseChan::FromAnim.
    FnAnim *GetPhaseChan() override;
    void SetAnimMemoryMap(AnimMemoryMap *map) override;

    static const PhaseChan *FromAnim(FnAnim *phase) { return reinterpret_cast<const PhaseChan *>(phase); }

    VEXOANIM_CLASS_ALLOCATORS("VEXOAnim::FnPhaseChan")

private:
    const PhaseChan *Record() const { return static_cast<const PhaseChan *>(static_cast<const AnimMemoryMap *>(mpMap)); }

    uint16_t mZero = 0;
    uint16_t mStartFrame = 0;
    int mAddStep = 0;
    uint8_t mInterval = 1;
};
static_assert(sizeof(FnPhaseChan) <= 28);
}  // namespace VEXOAnim
