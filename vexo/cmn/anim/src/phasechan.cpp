// Phase records and the phase channel.
#include "vexo/include/cmn/vexo/anim/phasechan.h"

#include "vexo/include/cmn/vexo/anim/deltasampling.h"

namespace VEXOAnim {
namespace {
// The lowest set bit from 3 to 6 gives 1, 2, 4 or 8 frames between samples; bit 5 gives 4. With
// none set the interval is 1.
int intervalOf(uint8_t flags) {
    for (int bit = 3; bit <= 6; ++bit)
        if (flags & (1 << bit)) return 1 << (bit - 3);
    return 1;
}
}  // namespace

int PhaseChan::Interval() const { return intervalOf(flags); }

float PhaseChan::StartFrame() const {
    return static_cast<float>(startFrame) + ((flags & STARTASSTORED) ? 0.0f : static_cast<float>(Steps()[0]));
}

float PhaseChan::Eval(float t) const {
    float L = static_cast<float>(frames - 1);
    int I = Interval();
    // A cyclic channel wraps around the last frame L: with L = 10, -3 gives 7 and 23 gives 3.
    if (flags & CYCLIC) {
        if (t < 0)
            t = L + (t - L * truncf(t / L));
        else if (t > L)
            t = (t - L) - L * truncf((t - L) / L);
    }
    // Outside the samples (not cyclic, or a wrap rounded past an end).
    if (!(t >= 0)) t = 0;
    if (t > L) t = L;
    int last = (frames - 1) / I;
    if (last <= 0) return Phase(0);  // a single sample
    // j is the sample at or before t and g the part of the interval after it: interval 4 and t = 6
    // give j = 1 and g = 0.5.
    int j = static_cast<int>(t) / I;
    float g = (t - static_cast<float>(j * I)) / static_cast<float>(I);
    if (j < last) return (1 - g) * Phase(j) + g * Phase(j + 1);
    // Frames left over after the last sample have no successor, so the slope of the last interval
    // is carried on. Eleven frames at interval 4 have samples at 0, 4 and 8, and t = 9 adds a
    // quarter of the last step.
    return g * Phase(j) + Phase(j) - g * Phase(j - 1);
}

bool PhaseChan::FindMatchTime(const MatchPhaseInput &in, float &time) const {
    int I = Interval(), count = SampleCount();
    // A positive limit shortens the search to the samples within it: limit 10 at interval 4 leaves
    // the three at 0, 4 and 8.
    if (in.timeLimit > 0 && in.timeLimit < static_cast<float>(count * I))
        count = static_cast<int>(in.timeLimit / static_cast<float>(I)) + 1;
    MatchPhase([this](int j) { return Phase(j); }, count, static_cast<float>(I), in, time);
    return true;
}

bool PhaseChan::Check(const void *begin, const void *end) const {
    // The fixed part must be inside the bounds before its counts are read to work out the full
    // size.
    if (!DeltaSampling::Inside(this, sizeof *this, begin, end)) return false;
    if (frames < 2 || frames - 1 < Interval()) return false;  // two samples at least
    // The step block counts as at least two bytes, even when stepCount is smaller.
    uint64_t bytes = sizeof *this + (stepCount > 2 ? stepCount : 2) + static_cast<uint64_t>(SampleCount());
    return DeltaSampling::Inside(this, bytes, begin, end);
}

void FnPhaseChan::SetAnimMemoryMap(AnimMemoryMap *map) {
    // The map is bound first, since the values below are read from the record.
    FnAnimMemoryMap::SetAnimMemoryMap(map);
    mZero = 0;
    mStartFrame = Record()->startFrame;
    mAddStep = 1 - (Record()->flags & PhaseChan::STARTASSTORED);
    mInterval = static_cast<uint8_t>(Record()->Interval());
}

void FnPhaseChan::Eval(float, float t, float *out) { out[0] = Record()->Eval(t); }

bool FnPhaseChan::GetLength(float &length) const {
    length = static_cast<float>(Record()->frames);
    return true;
}

FnAnim *FnPhaseChan::GetPhaseChan() { return reinterpret_cast<FnAnim *>(mpMap); }
}  // namespace VEXOAnim
