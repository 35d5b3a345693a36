// The event blender.
#include "vexo/include/cmn/vexo/anim/eventblender.h"

namespace VEXOAnim {
// The end is kept as start plus duration, so Eval can compare times with it directly.
void FnEventBlender::Set(FnAnim *anim0, float offset0, FnAnim *anim1, float offset1, float start, float duration,
                         TriggerType trigger) {
    mpAnim[0] = anim0, mpAnim[1] = anim1;
    mOffset[0] = offset0, mOffset[1] = offset1;
    mStart = start, mDuration = duration, mEnd = start + duration;
    mTrigger = trigger;
}

void FnEventBlender::Forward(int i, float prevTime, float time, float *out) {
    // Both times move into the animation's own time: offset 10 turns 12 into 2.
    mpAnim[i]->Eval(prevTime - mOffset[i], time - mOffset[i], out);
}

void FnEventBlender::Eval(float prevTime, float time, float *out) {
    if (time <= mStart) return Forward(0, prevTime, time, out);
    if (mEnd <= time) return Forward(1, prevTime, time, out);
    // Inside the window trigger 0 runs the first animation and 1 the second; other values run
    // both, the second last on the same output.
    if (mTrigger != 1) Forward(0, prevTime, time, out);
    if (mTrigger != 0) Forward(1, prevTime, time, out);
}
}  // namespace VEXOAnim
