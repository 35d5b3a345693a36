// The event blender: switches the event stream from one animation to
// another over a transition.
#pragma once
#include "vexo/include/cmn/vexo/anim/animalloc.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
class FnEventBlender : public FnAnim {
public:
    // Inside the transition: 0 plays animation 0 only, 1 animation 1 only,
    // any other value both, 0 first.
    typedef int TriggerType;

    FnEventBlender() : FnAnim(AnimTypeId::FnEventBlender) {}
    void Set(FnAnim *anim0, float offset0, FnAnim *anim1, float offset1, float start, float duration,
             TriggerType trigger);
    FnAnim *GetAnim(int i) const { return mpAnim[i]; }
    float GetTimeOffset(int i) const { return mOffset[i]; }
    // Forwards to the animations the time picks, each at its own offset;
    // for event animations out is the handler table.
    void Eval(float prevTime, float time, float *out) override;

    VEXOANIM_CLASS_ALLOCATORS("VEXOAnim::FnEventBlender")

private:
    void Forward(int i, float prevTime, float time, float *out);

    FnAnim *mpAnim[2] = {nullptr, nullptr};
    float mOffset[2] = {0, 0};
    float mStart = 0, mEnd = 0, mDuration = 0;
    TriggerType mTrigger = 0;
};
static_assert(sizeof(FnEventBlender) <= 44);
}  // namespace VEXOAnim
