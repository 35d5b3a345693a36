// The raw event channel and the raw linear float tracks.
#include "vexo/include/cmn/vexo/anim/rawchannels.h"

#include <cmath>

#include "vexo/include/cmn/vexo/anim/deltasampling.h"
#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOAnim {
// Plays two kinds of track straight from their records: timed events handed to handlers, and
// frames of floats scattered to indexed outputs. Event playback keeps a cursor and the last time
// in the player and passes them to the record by reference, so results depend on earlier calls.
// The float track keeps no playback position. The check functions compare stored kinds and indices
// with the caller's limits.
static_assert(sizeof(FnRawEventChannel) <= 24 && sizeof(FnRawLinearChannel) <= 20);

bool RawLinearChannel::Check(unsigned int outputs) const {
    // The channel's Eval writes to these indices without a range test, so it depends on this limit
    // holding.
    for (int i = 0; i < count; ++i)
        if (Indices()[i] >= outputs) return false;
    return true;
}

namespace {
// 1 + the last index at or below from whose event time passes the test,
// or 0 when none does.
template <typename Test>
int after(const RawEvent *events, int from, Test passes) {
    // A start of -1 skips the loop and gives 0, the first event.
    for (int j = from; j >= 0; --j)
        if (passes(events[j].time)) return j + 1;
    return 0;
}
}  // namespace

void RawEventChannel::Eval(float p, float t, int &cursor, float &lastTime, EventHandler **handlers,
                           void *user) const {
    int n = static_cast<int>(count);
    if (n <= 0) return;  // an empty list has no event to stand on
    const RawEvent *events = Events();
    auto fire = [&](int i) {
        EventHandler *h = handlers ? handlers[events[i].kind] : nullptr;
        if (h) h->Handle(events[i], user, t);
    };
    // After a jump back the cursor is searched for again downwards. The loop that follows skips
    // events up to and including p, since an earlier step has covered them.
    if (p < lastTime) cursor = after(events, cursor, [&](float e) { return e <= p; });
    while (cursor < n && events[cursor].time <= p) ++cursor;
    // A step of no length fires the events at exactly t. With events at 0, 5 and 9 and p = t = 5,
    // the cursor goes to 2 and back to 1, and the event at 5 fires. The clamp keeps the search's
    // first read inside the list.
    if (p == t) {
        if (cursor > n - 1) cursor = n - 1;
        cursor = after(events, cursor, [&](float e) { return e < t; });
    } else if (t < p) {
        // Time ran backwards, which counts as a loop: the rest of the list fires, then playback
        // restarts. With events at 0, 5 and 9, going from 8 to 1 fires 9 and then 0.
        for (; cursor < n; ++cursor) fire(cursor);
        cursor = 0;
    }
    for (; cursor < n && events[cursor].time <= t; ++cursor) fire(cursor);
    // The cursor is stored as a valid index because the next call may read from it first. The last
    // event does not fire twice, as it is skipped once p has reached it.
    if (cursor == n) cursor = n - 1;
    lastTime = t;
}

bool RawEventChannel::Check(unsigned int kinds, const void *begin, const void *end) const {
    // The header is checked before count is read from it, and the size is computed in 64 bits so
    // that a large count cannot wrap.
    if (reinterpret_cast<uintptr_t>(this) % 4 || !DeltaSampling::Inside(this, sizeof *this, begin, end) ||
        !DeltaSampling::Inside(this, sizeof *this + 16 * uint64_t{count}, begin, end))
        return false;
    return KindsBelow(kinds);
}

bool RawEventChannel::KindsBelow(unsigned int kinds) const {
    for (uint32_t i = 0; i < count; ++i)
        if (Events()[i].kind >= kinds) return false;
    return true;
}

void FnRawEventChannel::operator delete(void *block) { VEXOInternal::VEXOFree(block, 24); }

void FnRawEventChannel::SetAnimMemoryMap(AnimMemoryMap *map) {
    FnAnimMemoryMap::SetAnimMemoryMap(map);
    // A cursor from the former record could lie beyond the end of a shorter new list.
    mCursor = 0;
    mLastTime = 0;
}

bool FnRawEventChannel::EvalEvent(float prevTime, float time, EventHandler **handlers, void *user) {
    if (!mpMap) return true;
    const RawEventChannel *r = Record();
    // If a kind has no slot in the handler table, null is passed: the cursor still advances but
    // nothing fires.
    r->Eval(prevTime, time, mCursor, mLastTime, handlers && r->KindsBelow(mKinds) ? handlers : nullptr, user);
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
    // The range is tested in floating point before the cast, so NaN and very large times never
    // reach the conversion to int.
    int k = !(whole >= 0) ? 0 : whole >= static_cast<float>(last) ? last : static_cast<int>(whole);
    float f = time - whole;
    const float *a = r.Frame(k);
    if (held || f == 0 || !mInterpolate) {
        for (int i = 0; i < r.count; ++i) out[index[i]] = a[i];
        return;
    }
    // Frame k + 1 exists because times at or past the last frame were held above.
    const float *b = r.Frame(k + 1);
    for (int i = 0; i < r.count; ++i) out[index[i]] = a[i] + f * (b[i] - a[i]);
}

bool FnRawLinearChannel::GetLength(float &length) const {
    // This is the number of frames, one more than the last frame's index.
    length = Record().frames;
    return true;
}
}  // namespace VEXOAnim
