// Motion states: the pool, the chain of a body, requests, plays and
// cross-fades with their blend bookkeeping.
#include "cmn/src/mo/mostate.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/mo/moworld.h"
#include "core/intmath.h"
#include "core/print.h"

namespace {

constexpr int32_t FULL = 0x10000;

// Call this before a state's row is replaced or cleared, since it reads the old row to keep
// pMo->purgePending in step.
void decrementIfPurgePending(const MOSTATE *s) {
    if (s->row && (s->row->flags & MOANIM_PURGEPENDING)) pMo->purgePending--;
}

MOSTATE *stateAt(MOSTATE *head, int32_t i) {
    while (head && i-- > 0) head = head->next;
    return head;
}

}  // namespace

// Only the links, row, elapsed and flags are set; the other fields keep what the last user left in
// them.
MOSTATE *MOSTATE_new() {
    MOSTATE *s = pMo->freeList;
    if (!s) return nullptr;
    pMo->freeList = s->next;
    pMo->freeCount--;
    s->prev = s->next = nullptr;
    s->row = nullptr;
    s->elapsed = 0;
    s->flags = MOSTATE_INUSE;
    return s;
}

// Links the new state on the newer side; a caller that passes the head has to store the result in
// its owner slot, as MOSTATE_xfade does.
MOSTATE *MOSTATE_newBefore(MOSTATE *state) {
    MOSTATE *s = MOSTATE_new();
    if (!s || !state) return s;
    s->next = state;
    s->prev = state->prev;
    if (state->prev) state->prev->next = s;
    state->prev = s;
    return s;
}

MOSTATE *MOSTATE_newAfter(MOSTATE *state) {
    MOSTATE *s = MOSTATE_new();
    if (!s || !state) return s;
    s->prev = state;
    s->next = state->next;
    if (state->next) state->next->prev = s;
    state->next = s;
    return s;
}

// The owner slot is not touched, so whoever deletes the head must store the result, which is null
// when the state stood alone.
MOSTATE *MOSTATE_delete(MOSTATE *state) {
    state->flags &= ~MOSTATE_INUSE;
    decrementIfPurgePending(state);
    state->row = nullptr;
    MOSTATE *prev = state->prev, *next = state->next;
    if (prev) prev->next = next;
    if (next) next->prev = prev;
    if (prev && !next) prev->flags &= ~MOSTATE_HASSLAVES;
    state->prev = nullptr;
    state->next = pMo->freeList;
    pMo->freeList = state;
    pMo->freeCount++;
    return next ? next : prev;
}

void MOSTATE_deleteTheSlaves(MOSTATE *state) {
    state->flags &= ~(MOSTATE_HASSLAVES | MOSTATE_BLENDING);
    state->blend = FULL;
    while (state->next && (state->next->flags & MOSTATE_SLAVE)) MOSTATE_delete(state->next);
}

void MOSTATE_deleteTheChildren(MOSTATE *state) {
    state->flags &= ~(MOSTATE_HASSLAVES | MOSTATE_BLENDING);
    state->blend = FULL;
    while (state->next) MOSTATE_delete(state->next);
}

void MOSTATE_request(MOSTATE *s, const MOREQ *req) {
    decrementIfPurgePending(s);
    s->row = MOANIM_isLoaded(req->row) ? req->row : nullptr;
    s->flags = (s->flags & (MOSTATE_INUSE | MOSTATE_HASSLAVES)) | req->flags;
    const int32_t start = req->start;
    s->eventTime = start;
    // MOSTATE_xfade links the state before the request, so next is the animation being faded out.
    // If that one is ticked with savedTime 130 and elapsed 100, a start of 0 gives eventTime -30.
    const MOSTATE *older = s->next;
    if (older && (older->flags & MOSTATE_TICKED) && older->elapsed < older->savedTime)
        s->eventTime -= older->savedTime - older->elapsed;
    s->gameTick = GAMETIME_getTimer();
    s->timeRef = start / 64;
    s->timePerFrame = 256;
    s->elapsed = s->savedTime = start;
    s->sinceCallback = 0;
    s->blend = 0;
    s->rateScale = s->globalRateScale = FULL;
    const int32_t duration = s->row ? fixmul(fixmul(MOANIM_getDuration(s->row), s->rateScale), s->globalRateScale) : 0;
    s->duration = duration ? duration : 512;
    s->requestWord = req->word2;
    s->clientValue = req->clientValue;
    s->clientData = req->clientData;
    s->callback = req->callback;
    s->angle = req->angle;
    intsincos(-req->angle, &s->sinAngle, &s->cosAngle);
    for (int32_t k = 0; k < 3; k++) s->world[k] = req->pos[k];
    s->zRootScale = FULL;
    MOCONTXT_clear(&s->cache);
    s->key = -1;
    s->headYaw = s->headTilt = 0;
    s->valid = 0;
    MOSTATE_updatePosition(s, 1);
}

void MOSTATE_play(MOSTATE **owner, const MOREQ *req) {
    if (*owner) {
        MOSTATE_deleteTheSlaves(*owner);
    } else if (!(*owner = MOSTATE_new())) {
        PRINT_string(PRINT_ALERT, "MO: no free motion state, %s not played\n", req->row ? req->row->name : "(none)");
        return;
    }
    MOSTATE *s = *owner;
    MOSTATE_request(s, req);
    s->flags &= ~MOSTATE_HASSLAVES;
    s->blend = FULL;
    s->stamp = pMo->timer;
    MOSTATE_callCallbacks(owner);
}

void MOSTATE_xfade(MOSTATE **owner, const MOREQ *req, int32_t blendTime) {
    // The pool is checked here, before the chain is changed, so MOSTATE_newBefore below has a
    // state to give.
    if (!*owner || blendTime < 0x200 || pMo->freeCount == 0) {
        MOSTATE_play(owner, req);
        return;
    }
    int32_t values[4];
    const int32_t removed = MOSTATE_limitConcurrent(owner, 1, values);
    MOSTATE *old = *owner;
    // A one-shot must not end during its fade-out, so the fade shrinks to the time left; under two
    // ticks (0x200) it becomes a plain play.
    if (!(old->flags & MOSTATE_LOOPING)) {
        const int32_t left = old->duration - old->elapsed;
        if (blendTime > left) blendTime = left;
        if (blendTime < 0x200) {
            MOSTATE_play(owner, req);
            return;
        }
    }
    MOSTATE *s = MOSTATE_newBefore(old);
    old->flags |= MOSTATE_SLAVE;
    *owner = s;
    MOSTATE_request(s, req);
    s->flags |= MOSTATE_BLENDING | MOSTATE_HASSLAVES | MOSTATE_FADINGIN;
    // Full weight divided by whole ticks: blendTime 2560 is 10 ticks, giving 65536 / 10 = 6553 per
    // tick. The floor of 256 limits a fade to 256 ticks.
    const int64_t rate = (int64_t{1} << 32) / (static_cast<int64_t>(blendTime / 256) << 16);
    s->blendRate = rate < 256 ? 256 : static_cast<int32_t>(rate);
    // The new head takes over the removed weight, so the older state's share does not jump. If a
    // head of 0x4000 over an older 0xC000 was dropped, the new head starts at 0x4000 and the older
    // keeps 0xC000.
    MOSTATE_setGlobalBlendValues(s, removed, values);
    MOSTATE_getGlobalBlendValues(s, values);
    s->stamp = pMo->timer;
    MOSTATE_callCallbacks(owner);
}

// Each state takes its blend's share of what the newer ones left: blends 0x4000 and 0x10000 give
// weights 0x4000 and 0xC000. Only four weights are stored, though the returned count can be
// higher.
int32_t MOSTATE_getGlobalBlendValues(const MOSTATE *head, int32_t *values) {
    int32_t r = FULL, n = 0;
    for (const MOSTATE *s = head; s; s = s->next, n++) {
        const int32_t w = fixmul(r, s->blend);
        if (n < 4) values[n] = w;
        r = fixmul(r, FULL - s->blend);
    }
    for (int32_t i = n; i < 4; i++) values[i] = 0;
    return n;
}

// The inverse of MOSTATE_getGlobalBlendValues: values[0] belongs to the state after the head, and
// the last state gets FULL so that the weights add up to one.
void MOSTATE_setGlobalBlendValues(MOSTATE *head, int32_t first, const int32_t *values) {
    int32_t r = FULL, i = 0;
    for (MOSTATE *s = head; s; s = s->next, i++) {
        if (!s->next) s->blend = FULL;
        else if (i == 0) s->blend = first;
        else s->blend = r > 0 && i <= 4 ? fixeddiv(values[i - 1], r) : FULL;
        r = fixmul(r, FULL - s->blend);
    }
}

void MOSTATE_shiftBlendValuesDown(int32_t *values, int32_t i) {
    for (int32_t k = i; k < 3; k++) values[k] = values[k + 1];
    values[3] = 0;
}

int32_t MOSTATE_getNumAnimsPlaying(const MOSTATE *head) {
    int32_t n = 0;
    for (; head; head = head->next) n++;
    return n;
}

int32_t MOSTATE_limitConcurrent(MOSTATE **owner, int32_t limit, int32_t *values) {
    MOSTATE_getGlobalBlendValues(*owner, values);
    int32_t removed = 0;
    while (MOSTATE_getNumAnimsPlaying(*owner) > limit) {
        int32_t now[4];
        const int32_t n = MOSTATE_getGlobalBlendValues(*owner, now);
        int32_t pick = -1;
        // A state with full weight is never picked, and on a tie the newer one goes.
        for (int32_t i = 0; i < n && i < 4; i++)
            if (now[i] < FULL && (pick < 0 || now[i] < now[pick])) pick = i;
        if (pick < 0) break;
        // values holds the weights from entry and is shifted along with the chain, so removed sums
        // original shares although now changes after a deletion.
        removed += values[pick];
        MOSTATE_shiftBlendValuesDown(values, pick);
        MOSTATE *s = stateAt(*owner, pick);
        if (s == *owner) {
            MOSTATE *head = MOSTATE_delete(s);
            *owner = head;
            head->flags &= ~MOSTATE_SLAVE;
            if (!head->next) head->flags &= ~(MOSTATE_HASSLAVES | MOSTATE_BLENDING);
        } else if (!s->next) {
            MOSTATE *newer = s->prev;
            MOSTATE_delete(s);
            // The last state has to take all the remaining weight.
            newer->blend = FULL;
            newer->flags &= ~MOSTATE_HASSLAVES;
        } else {
            MOSTATE_delete(s);
        }
    }
    return removed;
}
