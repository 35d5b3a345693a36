// Motion states in time: the advance with its caps, timed events and
// call-backs, rate scales and the small accessors.
#include "cmn/src/ai/api/game.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/moworld.h"
#include "core/intmath.h"

namespace {

// Time runs in units of 1/256 tick, so 0xC00 = 3072 is 12 ticks. A state left longer than that
// loses the excess, because its stamp still moves to the present.
constexpr int32_t STEPCAP = 0xC00;    // 12 ticks of animation per call
constexpr int32_t BLENDCAP = 0x1E00;  // 30 ticks of blend per call

// A very short step can scale to 0. Both users then return before moving the stamp, so the time is
// not lost but counted again by a later call.
int32_t scaled(const MOSTATE *s, int32_t t) { return fixmul(fixmul(t, s->rateScale), s->globalRateScale); }

// Without a row the answer is -1, which the tests for c >= 0 and r >= 0 treat as no such event.
int32_t contactTime(const MOSTATE *s) { return s->row ? MOANIM_getBallContactTime(s->row) : -1; }
int32_t releaseTime(const MOSTATE *s) { return s->row ? MOANIM_getBallReleaseTime(s->row) : -1; }

// Refreshes the keys, calls back and puts the returned state in the slot.
MOSTATE *callBack(MOSTATE **slot, MOSTATE *s) {
    // The keys must match the snapped time before the client looks at the state.
    MOSTATE_updateFrame(s);
    // The client may return s, another state or null; the slot takes whichever it is, so callers
    // must go on with the result and not with s.
    MOSTATE *r = s->callback(s);
    *slot = r;
    if (r) {
        r->sinceCallback = 0;
        // Undoes the snap. The time comes from the returned state's own savedTime, which matters
        // when that is not the state passed in.
        r->elapsed = r->savedTime;
    }
    return r;
}

// An event at time t: saves the time, snaps to t unless told not to, calls
// back.
MOSTATE *eventAt(MOSTATE **slot, MOSTATE *s, int32_t t) {
    // Saved before the snap: with a contact at 1000 and elapsed at 1100, the client sees 1000 and
    // the animation then goes on from 1100.
    s->savedTime = s->elapsed;
    if (!(s->flags & MOSTATE_NOSNAP)) s->elapsed = s->eventTime = t;
    return callBack(slot, s);
}

// Takes off whole laps: elapsed 2500 with duration 1000 gives n = 2 and leaves 500, and also loses
// the same 2000. The duration is a divisor here, so it must not be 0.
void wrap(MOSTATE *s, int32_t *also) {
    if (s->elapsed < s->duration) return;
    const int32_t n = s->elapsed / s->duration;
    s->elapsed -= n * s->duration;
    if (also) *also -= n * s->duration;
}

// Deletes s; a head's slot takes the neighbour returned (an older state's
// slot is its newer neighbour's link, which the unlinking already mends).
void removeFrom(MOSTATE **slot, MOSTATE *s) {
    // Read before the delete, as s may not be used afterwards.
    const bool head = !s->prev;
    MOSTATE *r = MOSTATE_delete(s);
    if (head && *slot == s) *slot = r;
}

// The older neighbour's step; false when the advance must stop.
bool stepSlave(MOSTATE *s) {
    MOSTATE *o = s->next;
    if (!(s->flags & MOSTATE_HASSLAVES) || !o || pMo->timer - o->stamp <= 0) return true;
    const int32_t dt = pMo->timer - o->stamp;
    const int32_t d = scaled(o, dt < STEPCAP ? dt : STEPCAP);
    // A step of 0 stops the newer state too, so neither stamp moves and the pair stay in step.
    if (d == 0) return false;
    o->elapsed += d;
    o->valid = 0;
    if (o->elapsed >= o->duration) {
        if (o->flags & MOSTATE_LOOPING) {
            wrap(o, nullptr);
            // Reset makes the wrapped key the new base for root motion. Otherwise the jump from
            // the last key back to the first would move the state through the world.
            MOSTATE_updatePosition(o, 1);
        } else if (!(o->flags & MOSTATE_HOLDEND)) {
            // An older state that has run out, and neither loops nor holds its end, goes. o may be
            // gone after this call, so it is not touched again.
            MOSTATE_deleteTheSlaves(s);
            return true;
        }
    }
    MOSTATE_updateFrame(o);
    o->stamp = pMo->timer;
    return true;
}

}  // namespace

void MOSTATE_advanceOneAnim(MOSTATE **slot) {
    MOSTATE *s = *slot;
    // A slave is moved by stepSlave from its newer neighbour, so advancing it here as well would
    // count its time twice.
    if (!s || (s->flags & MOSTATE_SLAVE)) return;
    if (!stepSlave(s)) return;
    const int32_t dt = pMo->timer - s->stamp;
    if (dt <= 0) return;
    // Blend and animation use separate caps. After 40 ticks (10240) the blend gets 7680 and the
    // animation 3072 before scaling.
    const int32_t step = dt < BLENDCAP ? dt : BLENDCAP;
    const int32_t d = scaled(s, dt < STEPCAP ? dt : STEPCAP);
    if (d == 0) return;
    // A frozen state keeps its time and cached values, but its events, blend and stamp are still
    // handled below.
    if (!(s->flags & MOSTATE_FROZEN)) {
        s->valid = 0;
        s->elapsed += d;
    }
    // Kept because call-backs can replace s, while the clean-up further down concerns the state
    // this call began with.
    MOSTATE *const self = s;
    if (s->elapsed < s->duration) {
        const int32_t c = contactTime(s);
        // HELD and RELEASED keep the contact from firing again on the following calls.
        if (c >= 0 && s->elapsed >= c && !(s->flags & (MOSTATE_HELD | MOSTATE_RELEASED))) {
            s->flags |= MOSTATE_HELD | MOSTATE_CONTACT;
            if (s->callback && !(s = eventAt(slot, s, c))) return;
        }
        // Read only now, since the contact call-back may have returned a state with another row.
        const int32_t r = releaseTime(s);
        if (r >= 0 && s->elapsed >= r && !(s->flags & MOSTATE_RELEASED)) {
            s->flags = (s->flags & ~MOSTATE_HELD) | MOSTATE_RELEASED | MOSTATE_RELEASE;
            if (s->callback && !(s = eventAt(slot, s, r))) return;
        }
    } else if (s->flags & MOSTATE_LOOPING) {
        s->flags |= MOSTATE_WRAPPED;
        // eventTime is moved back by the same laps, so that it stays relative to elapsed.
        wrap(s, &s->eventTime);
        s->savedTime = s->elapsed;
        // Root motion over a wrap is done in three steps. With duration 1000 and a wrapped time of
        // 100, the state moves up to 1000, takes 0 as its new base without moving, then moves on
        // to 100. Leaving one out would lose distance or jump back.
        s->elapsed = s->duration;
        MOSTATE_updatePosition(s, 0);
        if (s->callback) {
            if (!(s->flags & MOSTATE_NOSNAP)) s->eventTime = s->duration;
            if (!(s = callBack(slot, s))) return;
        }
        // Read after the call-back, because s may be another state by now.
        const int32_t wrapped = s->savedTime;
        s->elapsed = 0;
        MOSTATE_updatePosition(s, 1);
        s->elapsed = wrapped;
        MOSTATE_updatePosition(s, 0);
        if (!(s->flags & MOSTATE_NOSNAP)) s->eventTime = -1;
    } else {
        s->flags |= MOSTATE_FINISHED;
        if (s->callback && !(s = eventAt(slot, s, s->duration))) return;
    }
    // 256 is one tick. sinceCallback grows by the unscaled step and is cleared by each call-back,
    // so this one comes by game time whatever the rate scale, and is put off by an event.
    if (s->callback && s->sinceCallback >= 256) {
        s->flags |= MOSTATE_TICKED;
        // savedTime equals elapsed here, so the restore in callBack changes nothing.
        s->savedTime = s->eventTime = s->elapsed;
        if (!(s = callBack(slot, s))) return;
    }
    // Tests self and not s: the call-back may have put a new state in the slot, or already given
    // self back, hence INUSE.
    if ((self->flags & MOSTATE_INUSE) && (self->flags & MOSTATE_FINISHED)) {
        if (self->next && (self->next->flags & MOSTATE_SLAVE)) MOSTATE_deleteTheSlaves(self);
        removeFrom(slot, self);
        return;
    }
    // A state that has just come in through a call-back gets no blend step or stamp in this call.
    if (s != self) return;
    if (s->flags & MOSTATE_BLENDING) {
        // blendRate is per tick: 0x1000 over a step of 512 adds 0x2000. The product is taken in 64
        // bits so that it cannot overflow.
        s->blend += static_cast<int32_t>((static_cast<int64_t>(s->blendRate) * step) >> 8);
        // At full weight the older states no longer show, so they are dropped and the blend is
        // held at 0x10000.
        if (s->blend > 0xFFFF) {
            MOSTATE_deleteTheSlaves(s);
            s->flags &= ~MOSTATE_FADINGIN;
            s->blend = 0x10000;
        } else if (s->blend <= 0) {
            // A negative rate fades the state out; at 0 it has no weight left and is deleted.
            removeFrom(slot, s);
            return;
        }
    }
    s->sinceCallback += step;
    s->stamp = pMo->timer;
}

void MOSTATE_advanceAnim(MOSTATE **owner) {
    MOSTATE **slot = owner;
    MOSTATE_advanceOneAnim(slot);
    // *slot is read again after each advance, because the state in it may have been replaced or
    // removed.
    for (MOSTATE *s = *slot; s && s->next; s = *slot) {
        slot = &s->next;
        MOSTATE_advanceOneAnim(slot);
    }
}

namespace {

void setRate(MOSTATE *s, int32_t *field, int32_t v) {
    if (v == *field) return;
    // The floor is about 0.05 of 0x10000. It also keeps the divisor below from reaching 0: with
    // both scales at the floor the product is still 163.
    if (v < 3276) v = 3276;
    *field = v;
    s->gameTick = GAMETIME_getTimer();
    // Turns elapsed into the unscaled time that would have led to it, in 1/64 units: 6400 at a
    // scale of 2 gives 50.
    s->timeRef = fixeddiv(s->elapsed, fixmul(s->rateScale, s->globalRateScale)) / 64;
}

}  // namespace

void MOSTATE_setRateScale(MOSTATE *state, int32_t s) { setRate(state, &state->rateScale, s); }
void MOSTATE_setGlobalRateScale(MOSTATE *state, int32_t s) { setRate(state, &state->globalRateScale, s); }
// Used by MOSTATE_updatePosition on each later z step; ground already covered is not rescaled.
void MOSTATE_setZRootScale(MOSTATE *state, int32_t s) { state->zRootScale = s; }
int32_t MOSTATE_getElapsedTime(const MOSTATE *state) { return state->elapsed; }
int32_t MOSTATE_getDuration(const MOSTATE *state) { return state->duration; }
int32_t MOSTATE_getTimeLeft(const MOSTATE *state) { return state->duration - state->elapsed; }
int32_t MOSTATE_getTimePerFrame(const MOSTATE *state) { return state->timePerFrame; }
uint32_t MOSTATE_getFlags(const MOSTATE *state) { return state->flags; }
void MOSTATE_setFlags(MOSTATE *state, uint32_t bits) { state->flags |= bits; }
void MOSTATE_clearFlags(MOSTATE *state, uint32_t bits) { state->flags &= ~bits; }
int32_t MOSTATE_getHitTime(const MOSTATE *state) { return state->row ? MOANIM_getHitTime(state->row) : -1; }
int32_t MOSTATE_getBallContactTime(const MOSTATE *state) { return contactTime(state); }

// Applies the same tests as the advance, without snapping or calling back. When both times have
// passed, contact sets HELD and release clears it again within the one call.
void MOSTATE_updateFlags(MOSTATE *s) {
    const int32_t c = contactTime(s), r = releaseTime(s);
    if (c >= 0 && s->elapsed >= c && !(s->flags & (MOSTATE_HELD | MOSTATE_RELEASED)))
        s->flags |= MOSTATE_HELD | MOSTATE_CONTACT;
    if (r >= 0 && s->elapsed >= r && !(s->flags & MOSTATE_RELEASED))
        s->flags = (s->flags & ~MOSTATE_HELD) | MOSTATE_RELEASED | MOSTATE_RELEASE;
}

void MOSTATE_callCallbacks(MOSTATE **owner) {
    MOSTATE *head = *owner;
    if (!head || !head->callback) return;
    // The client must see the flags for the present time. Unlike callBack, this path leaves
    // elapsed and sinceCallback alone.
    MOSTATE_updateFlags(head);
    *owner = head->callback(head);
}

MOSTATECALLBACK MOSTATE_getClientCallback(const MOSTATE *state) { return state->callback; }
void MOSTATE_setClientCallback(MOSTATE *state, MOSTATECALLBACK callback) { state->callback = callback; }
void *MOSTATE_getClientPtr(const MOSTATE *state) { return state->clientData; }
void MOSTATE_setClientPtr(MOSTATE *state, void *data) { state->clientData = data; }
// Replaces the stored angle; repeated calls do not add up.
void MOSTATE_addHeadAngle(MOSTATE *state, int32_t yaw) { state->headYaw = yaw; }
void MOSTATE_addHeadTilt(MOSTATE *state, int32_t tilt) { state->headTilt = tilt; }
void MOSTATE_addLeftAnkleTwist(MOSTATE *state, int32_t a) { state->leftAnkleTwist = a; }
void MOSTATE_addRightAnkleTwist(MOSTATE *state, int32_t a) { state->rightAnkleTwist = a; }
