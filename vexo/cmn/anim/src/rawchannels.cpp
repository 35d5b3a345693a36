// The raw event channel and the raw linear float tracks.
#include "vexo/include/cmn/vexo/anim/rawchannels.h"

#include <cmath>

#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOAnim {
static_assert(sizeof(FnRawEventChannel) <= 24 && sizeof(FnRawLinearChannel) <= 20);

bool RawLinearChannel::Check(unsigned int outputs) const {
    for (int i = 0; i < count; ++i)
        if (Indices()[i] >= outputs) return false;
    return true;
}

void RawEventChannel::Eval(const AnimMemoryMap *, float, float, int &, float &, EventHandler **, void *) {}

void FnRawEventChannel::operator delete(void *block) { VEXOInternal::VEXOFree(block, 24); }

void FnRawEventChannel::SetAnimMemoryMap(AnimMemoryMap *map) {
    FnAnimMemoryMap::SetAnimMemoryMap(map);
    mCursor = 0;
    mLastTime = 0;
}

bool FnRawEventChannel::EvalEvent(float prevTime, float time, EventHandler **handlers, void *user) {
    RawEventChannel::Eval(mpMap, prevTime, time, mCursor, mLastTime, handlers, user);
    return true;
}

void FnRawEventChannel::Eval(float prevTime, float time, float *out) {
    EvalEvent(prevTime, time, reinterpret_cast<EventHandler **>(out), nullptr);
}

void FnRawLinearChannel::operator delete(void *block) { VEXOInternal::VEXOFree(block, 20); }

void FnRawLinearChannel::Eval(float, float time, float *out) {
    const RawLinearChannel &r = Record();
    if (r.frames == 0) return;
    const uint16_t *index = r.Indices();
    float whole = truncf(time);
    int last = r.frames - 1;
    bool held = !(whole >= 0) || whole >= static_cast<float>(last);  // before frame 0 (or NaN), or at the end
    int k = !(whole >= 0) ? 0 : whole >= static_cast<float>(last) ? last : static_cast<int>(whole);
    float f = time - whole;
    const float *a = r.Frame(k);
    if (held || f == 0 || !mInterpolate) {
        for (int i = 0; i < r.count; ++i) out[index[i]] = a[i];
        return;
    }
    const float *b = r.Frame(k + 1);
    for (int i = 0; i < r.count; ++i) out[index[i]] = a[i] + f * (b[i] - a[i]);
}

bool FnRawLinearChannel::GetLength(float &length) const {
    length = Record().frames;
    return true;
}
}  // namespace VEXOAnim
