// The event-module system's events and globals, module evaluation and the
// rules of the components (the players' are in sndaemsplay).
#include <climits>
#include <cstring>

#include "sound/cmn/sndaems.h"
#include "sound/cmn/sndaemsi.h"
#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndmath.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"

namespace {

// Found afresh for each route at each write and not kept, since it points straight into a bank
// that may later be removed.
struct Target {
    AEMSBANK *bank;
    AEMSMODULE *module;
    int32_t comp;
};

// The component route r points at (parameter routes first, then trigger
// routes).
bool findtarget(uint32_t r, Target *t) {
    // The index r is used unchecked. Trigger route k sits at nparamroutes + k, so callers with a
    // trigger route must add that offset first.
    const AEMSROUTEREF &ref = sndaems.resolved[r];
    const uint16_t id = ref.bank;
    if (id == AEMS_NOBANK || !sndaems.banks) return false;
    // The bank is looked up by its id and not by slot, so when two slots hold the same id the
    // lower one answers.
    for (int32_t slot = 0; slot < AEMS_BANKSLOTS; slot++) {
        AEMSBANK *k = sndaems.banks[slot];
        if (!k || k->bankid != id) continue;
        const uint16_t m = ref.module, c = ref.comp;
        // A bank found by id that has fewer modules or components than the stored indices makes
        // the route count as unresolved, instead of indexing past its arrays.
        if (m >= k->nmodules || c >= k->modules[m].components) return false;
        *t = Target{k, &k->modules[m], c};
        return true;
    }
    return false;
}

// Null stands for both no system and an event number out of range, so this is also the validity
// check of the operations below.
const uint8_t *eventof(int32_t event) {
    if (!sndaems.system || event < 0 || event >= sndaems.nevents) return nullptr;
    return sndaems.events + AEMS_EVENT * event;
}

// The minimum is tested last and so wins over a smaller maximum: with minimum 10 and maximum 5, a
// value of 7 becomes first 5, then 10.
int32_t clampto(int32_t v, const uint8_t *route) {
    const int32_t lo = aemsrdi32(route), hi = aemsrdi32(route + 4);
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

// A route sets the component's output, not an input cell; the value moves on through the links at
// the next evaluation. That pass does not clear the evaluate flag, so timed components keep
// advancing on later passes without new writes.
void write(MODULEINSTANCE *inst, const Target &t, int32_t value) {
    AEMSI_setoutput(AEMSI_state(inst, t.module, t.comp), value);
    inst->evaluate = 1;
}

// Writes into the target in every live instance of its module; whether any.
bool writeall(const Target &t, int32_t value) {
    bool any = false;
    // The scan covers every slot because free ones may lie between live instances.
    for (int32_t i = 0; i < t.module->maxinstances; i++)
        if (MODULEINSTANCE *inst = t.module->instances[i]) {
            write(inst, t, value);
            any = true;
        }
    return any;
}

// The list's offset counts from the start of the system image, not from the list. A count of zero
// or less calls f for nothing.
template <typename F>
void eachindex(const uint8_t *list, F &&f) {
    const int32_t n = aemsrdi16(list + 4);
    for (int32_t i = 0; i < n; i++) f(aemsrd32(sndaems.system + aemsrd32(list) + 4 * i));
}

// Saturating keeps the sign when a value goes into a 16-bit field; plain truncation would turn
// 65536 into 0 and make a held input look released.
int32_t clamp16(int32_t v) { return v > 32767 ? 32767 : v < -32768 ? -32768 : v; }

// Writes every parameter of an event block; whether any reached a component.
bool stuffparams(int32_t event, const void *block, int32_t id) {
    // The event number must have been checked by the caller. The block holds the event number,
    // then one 32-bit value per parameter, so an event with 3 parameters needs 16 bytes.
    const int32_t n = aemsrdi16(eventof(event));
    const uint8_t *values = static_cast<const uint8_t *>(block) + 4;
    bool reached = false;
    for (int32_t p = 0; p < n; p++)
        if (SNDAEMSI_stuffparam(aemsrdi32(values + 4 * p), event, p, id) == 0) reached = true;
    return reached;
}

}  // namespace

int32_t SNDAEMSI_stuffparam(int32_t value, int32_t event, int32_t param, int32_t id) {
    const uint8_t *ev = eventof(event);
    if (!ev || param < 0 || param >= aemsrdi16(ev)) return SNDERR_BADHANDLE;
    bool reached = false;
    eachindex(sndaems.system + aemsrd32(ev + 4) + AEMS_ROUTELIST * param, [&](uint32_t r) {
        const uint8_t *route = sndaems.paramroutes + AEMS_PARAMROUTE * r;
        // The clamped value carries over to the routes after it, even when this route has no
        // target. With ranges 0..100 and then 0..127, a value of 150 arrives at both as 100, so
        // the order of the routes matters.
        value = clampto(value, route);
        Target t;
        if (!findtarget(r, &t)) return;
        // In a module owned by this event the id picks one instance; a module owned by another
        // event knows nothing of this id, so all its live instances take the value.
        if (t.module->event == event) {
            if (MODULEINSTANCE *inst = SNDAEMSI_findinstance(t.module, id)) {
                write(inst, t, value);
                reached = true;
            }
        } else if (writeall(t, value)) {
            reached = true;
        }
    });
    return reached ? 0 : SNDERR_BADHANDLE;
}

// List 0 is fired by begin, 1 by update and 2 by end. The 8-byte lists follow each other from +8
// of the event, so list 2 is at +24.
int32_t SNDAEMSI_stufftrigger(int32_t event, int32_t list, int32_t id) {
    const uint8_t *ev = eventof(event);
    if (!ev || list < 0 || list > 2) return SNDERR_BADHANDLE;
    bool wrote = false;
    int32_t error = 0;
    eachindex(ev + 8 + AEMS_ROUTELIST * list, [&](uint32_t r) {
        Target t;
        if (!findtarget(sndaems.nparamroutes + r, &t)) return;
        if (t.module->event != event) {
            if (writeall(t, 1)) wrote = true;
        } else if (t.comp != 0) {
            // On a begin, the instance exists only once a route to component 0 of this module has
            // been handled, so that route must come earlier in the list.
            if (MODULEINSTANCE *inst = SNDAEMSI_findinstance(t.module, id)) {
                write(inst, t, 1);
                wrote = true;
            }
        } else if (list == 0) {
            // The new instance takes the first free slot.
            int32_t slot = 0;
            while (slot < t.module->maxinstances && t.module->instances[slot]) slot++;
            // Component 0 of the event's own module is the one that makes an instance. With every
            // slot taken, slot equals maxinstances here, and the creation must fail before the
            // slot is used as an index below.
            const int32_t made = SNDAEMSI_createinstance(t.bank, t.module, id);
            if (made < 0) {
                // A failed creation does not stop the other routes; the error is reported only if
                // no route at all could write.
                error = made;
                return;
            }
            write(t.module->instances[slot], t, 1);
            wrote = true;
        }
    });
    return wrote ? 0 : error ? error : SNDERR_BADHANDLE;
}

int32_t SNDAEMSI_beginevent(const void *block) {
    if (CALLLOG_add) CALLLOG_add("SNDAEMS_beginevent");
    if (!block) return SNDERR_BADHANDLE;
    const int32_t event = aemsrdi32(static_cast<const uint8_t *>(block));
    if (!eventof(event)) return SNDERR_BADHANDLE;
    const int32_t id = sndaems.nextid;
    // Wrapping to 0 keeps ids from turning negative, which would read as an error code. An id is
    // used up even when the begin fails.
    sndaems.nextid = id == INT_MAX ? 0 : id + 1;
    // The trigger goes first because it makes the instance that the parameters, looked up by id,
    // are then written into.
    const int32_t trig = SNDAEMSI_stufftrigger(event, 0, id);
    const bool reached = stuffparams(event, block, id);
    // A new instance has not seen any earlier setglobal, so all globals are written again. They go
    // to every live instance their routes reach, not just the new one.
    if (trig >= 0)
        for (int32_t g = 0; g < sndaems.nglobals; g++) SNDAEMSI_setglobal(g, sndaems.globals[g]);
    // Evaluation waits until trigger, parameters and globals are all written, so the first pass
    // sees them together. Modules with mode 0 wait for the timer.
    SNDAEMSI_updatemodules(1);
    return trig < 0 && !reached ? trig : id;
}

int32_t SNDAEMSI_updateevent(int32_t id, const void *block) {
    if (!block) return SNDERR_BADHANDLE;
    const int32_t event = aemsrdi32(static_cast<const uint8_t *>(block));
    if (!eventof(event)) return SNDERR_BADHANDLE;
    const bool reached = stuffparams(event, block, id);
    const int32_t trig = SNDAEMSI_stufftrigger(event, 1, id);
    // One evaluation follows both kinds of writes, so the graph meets the new parameters and the
    // trigger in the same pass.
    SNDAEMSI_updatemodules(1);
    return trig < 0 && !reached ? SNDERR_BADHANDLE : 0;
}

int32_t SNDAEMSI_endevent(int32_t id, const void *block) {
    if (!block) return SNDERR_BADHANDLE;
    const int32_t event = aemsrdi32(static_cast<const uint8_t *>(block));
    if (!eventof(event)) return SNDERR_BADHANDLE;
    stuffparams(event, block, id);
    // Ending only fires the end triggers. The instance lives on, for instance through a release,
    // until its destroy component's input reaches 1 in an evaluation.
    SNDAEMSI_stufftrigger(event, 2, id);
    SNDAEMSI_updatemodules(1);
    return 0;
}

int32_t SNDAEMSI_setglobal(int32_t global, int32_t value) {
    if (!sndaems.system || global < 0 || global >= sndaems.nglobals) return SNDERR_BADHANDLE;
    // The value as set is kept, so that writing it again at a begin gives
    // every route what this call gave it.
    sndaems.globals[global] = value;
    eachindex(sndaems.globaldefs + AEMS_GLOBAL * global, [&](uint32_t r) {
        const uint8_t *route = sndaems.paramroutes + AEMS_PARAMROUTE * r;
        value = clampto(value, route);
        Target t;
        // Globals ignore which event owns the module. Nothing is evaluated here: the value takes
        // effect at the next timer pass or event operation, depending on the module's mode.
        if (findtarget(r, &t)) writeall(t, value);
    });
    return 0;
}

void SNDAEMSI_updatemodules(int32_t mode) {
    if (!sndaems.banks) return;
    // The slot and its module count are read again before each module, so the inner loop ends if
    // the slot empties during an evaluation.
    for (int32_t slot = 0; slot < AEMS_BANKSLOTS; slot++)
        for (int32_t m = 0; sndaems.banks[slot] && m < sndaems.banks[slot]->nmodules; m++)
            SNDAEMSI_updatemodule(slot, m, mode);
}

void SNDAEMSI_updatemodule(int32_t slot, int32_t module, int32_t mode) {
    AEMSBANK *k = SNDAEMSI_bank(slot);
    if (!k || module < 0 || module >= k->nmodules) return;
    AEMSMODULE *mod = &k->modules[module];
    if (mod->mode != mode) return;
    // The nesting count is what lets a send refuse to begin events too deep inside other
    // evaluations.
    sndaems.depth++;
    for (int32_t i = 0; i < mod->maxinstances; i++) {
        MODULEINSTANCE *inst = mod->instances[i];
        // An instance being evaluated further out (a send began an event
        // from inside its pass) is left to that pass.
        if (!inst || !inst->evaluate || inst->busy) continue;
        inst->busy = 1;
        for (int32_t j = 0; j < inst->evaluated; j++) {
            AEMSCOMPDYNAMIC *st = inst->order[j];
            if (AEMSUPDATEFN fn = aemscompinfo[st->comp->type].update) fn(st, inst, mod);
            // Copying right after each component lets those later in the order use the result in
            // this same pass; a link back to an earlier component arrives one pass later.
            for (int32_t l = 0; l < st->nlinks; l++) *st->links[l].dst = *st->links[l].src;
        }
        inst->busy = 0;
        // The destroy input is looked at only after the whole pass, when neither the order nor the
        // links are needed any more. The instance must not be touched after this call.
        if (inst->destroy && inst->destroy->in[0] >= 1) SNDAEMSI_destroyslot(mod, i);
    }
    sndaems.depth--;
}

void AEMSI_timerupdate() {
    if (sndaems.system) SNDAEMSI_updatemodules(0);
}

// Component rules.  in[i] is input cell i, out the first output.

void AEMSI_updateinparam(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *) {}
void AEMSI_updatestatic(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *) {}
// Nothing happens here because removing the instance in mid-pass would pull its states from under
// the loop in SNDAEMSI_updatemodule, which reads this component's input afterwards.
void SNDAEMSI_updatedestroy(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *) {}

void AEMSI_updatetrigger(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    AEMSLATCHSTATE *t = reinterpret_cast<AEMSLATCHSTATE *>(s);
    // A route writes 1 into the output. The first pass only sets the latch, so the links carry the
    // 1; the second clears both, so the links carry 0. Targets thus see a pulse of one pass.
    if (s->out < 1) return;
    if (!t->latch) {
        t->latch = 1;
    } else {
        s->out = 0;
        t->latch = 0;
    }
}

void AEMSI_updaterangetrig(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    AEMSRANGESTATE *r = reinterpret_cast<AEMSRANGESTATE *>(s);
    const uint8_t *rec = s->comp->rec;
    const int32_t x = s->in[0];
    // Two ranges give hysteresis: +12..+16 fires, and +20..+24 is where the output may linger. If
    // x stays inside both, the passes fire, count down, unlatch and fire again, with the output at
    // 1 throughout.
    if (aemsrdi32(rec + 12) <= x && x <= aemsrdi32(rec + 16) && !r->latch) {
        s->out = 1;
        r->latch = 1;
        r->countdown = 1;
    } else if (r->countdown > 0) {
        r->countdown--;
    } else if (x < aemsrdi32(rec + 20) || x > aemsrdi32(rec + 24)) {
        // Leaving the outer range drops the output at once but keeps the latch, so when x returns
        // one pass goes to unlatching before it can fire again.
        s->out = 0;
    } else if (!r->latch) {
        s->out = 0;
    } else {
        r->latch = 0;
    }
}

void AEMSI_updateenvelope(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *m) {
    AEMSENVSTATE *e = reinterpret_cast<AEMSENVSTATE *>(s);
    const uint8_t *rec = s->comp->rec;
    const int32_t n = aemsrdi16(rec + 16);
    const uint8_t *pts = n > 0 ? m->bank->image + aemsrd32(rec + 12) : nullptr;
    // The release point lies between the second point and one past the last.
    int32_t rp = aemsrdi16(rec + 18);
    if (rp > n + 1) rp = n + 1;
    // This bound comes last, so an envelope without points still gets 2; the test for n >= 1 below
    // then keeps the release from reading a point.
    if (rp < 2) rp = 2;
    const int32_t ctl = s->in[0];
    // Control 1 runs, 2 holds, 3 releases and other values silence. Only a change from 0 to 1
    // restarts; from 2 to 1 the envelope resumes where it stood.
    if (ctl == 1 && e->prevctl == 0) {
        e->elapsed = 0;
        e->index = 0;
        s->out = e->start = aemsrdi32(rec + 20);
    } else if (ctl == 3 && e->prevctl != 3 && n >= 1 && e->index < rp - 1) {
        // Release jumps to the level of the point before the release point and ramps on from
        // there. With release point 3, index becomes 2 and the start is the level of point 1,
        // counting from 0. Once the index is that far, the envelope simply runs on.
        e->elapsed = 0;
        e->index = static_cast<int16_t>(rp - 1);
        s->out = e->start = aemsrdi32(pts + 8 * (rp - 2) + 4);
    } else if (ctl == 1 || ctl == 3) {
        if (e->index < n) {
            const uint8_t *pt = pts + 8 * e->index;
            const uint32_t duration = aemsrd32(pt);
            const int32_t level = aemsrdi32(pt + 4);
            e->elapsed += AEMS_TICKMS;
            // From 0 to level 100 over 50 ms the passes give 20, 40, 60, 80 and 100. A duration of
            // 0 goes to the other branch, so the division never meets it.
            if (static_cast<uint32_t>(e->elapsed) < duration) {
                s->out = static_cast<int32_t>(e->start + (int64_t{level} - e->start) * e->elapsed / int64_t{duration});
            } else {
                // Time past the end of a segment is dropped, so a duration of 25 ms takes three
                // passes.
                e->elapsed = 0;
                e->start = level;
                e->index++;
                s->out = level;
            }
        } else {
            s->out = 0;
        }
    } else if (ctl != 2) {
        s->out = 0;
    }
    e->prevctl = static_cast<int16_t>(clamp16(ctl));
}

void AEMSI_updatecounter(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    AEMSPREVSTATE *c = reinterpret_cast<AEMSPREVSTATE *>(s);
    const uint8_t *rec = s->comp->rec;
    const int32_t lo = aemsrdi32(rec + 12), hi = aemsrdi32(rec + 16);
    // An input 1 inside the range sets the count directly and overrides counting, so it must rest
    // outside the range for input 0 to count.
    if (lo <= s->in[1] && s->in[1] <= hi) {
        s->out = s->in[1];
    } else if (s->in[0] > 0 && c->prev == 0) {
        // Counting wraps at both ends: from 1 to 3 upward it gives 1, 2, 3, 1. Only a change of
        // input 0 from exactly 0 to above it counts.
        if (rec[20]) s->out = s->out >= hi ? lo : s->out + 1;
        else s->out = s->out <= lo ? hi : s->out - 1;
    }
    c->prev = s->in[0];
}

void AEMSI_updaterandom(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *m) {
    AEMSRANDSTATE *r = reinterpret_cast<AEMSRANDSTATE *>(s);
    const uint8_t *rec = s->comp->rec;
    const int32_t x = s->in[0];
    const bool rising = x >= 1 && r->prev < 1;
    r->prev = x;
    if (!rising) return;
    const int32_t lo = aemsrdi32(rec + 12);
    // Taken in 64 bits because the full 32-bit range has 2^32 values. A range of 3..5 gives 3.
    const int64_t span = int64_t{aemsrdi32(rec + 16)} - lo + 1;
    if (span < 1) {
        s->out = lo;
        return;
    }
    switch (rec[24]) {
    case 0: {
        const uint32_t w = aemsrd32(rec + 20);
        if (!w) return;
        const uint8_t *weights = m->bank->image + w;
        // The weights are percentages added up in turn: with 50, 30 and 20 a pick of 65 passes 50
        // but not 80 and gives lo + 1. If they total less than 100, the picks left over keep the
        // old output.
        const uint32_t pick = iSNDrandom() % 100;
        uint32_t sum = 0;
        for (int64_t k = 0; k < span; k++) {
            sum += weights[k];
            if (pick < sum) {
                s->out = static_cast<int32_t>(lo + k);
                return;
            }
        }
        return;
    }
    case 1:
        s->out = static_cast<int32_t>(lo + static_cast<int64_t>(iSNDrandom() % static_cast<uint64_t>(span)));
        return;
    case 2: {
        if (!r->uses) return;
        // Each value comes once per round: uses[i] holds the number of the round that last gave
        // value i. The search runs from a random start to the end and then wraps, so with 3
        // values, start 1 and value 1 used, value 2 is tried next, then 0.
        const uint32_t n = static_cast<uint32_t>(span);
        uint32_t start = static_cast<uint32_t>(iSNDrandom() % static_cast<uint64_t>(span));
        for (int32_t attempt = 0; attempt < 2; attempt++) {
            const uint16_t round = static_cast<uint16_t>(r->round);
            for (uint32_t i = start; i < n; i++)
                if (r->uses[i] != round) {
                    r->uses[i] = round;
                    s->out = static_cast<int32_t>(lo + int64_t{i});
                    return;
                }
            for (uint32_t i = 0; i < start; i++)
                if (r->uses[i] != round) {
                    r->uses[i] = round;
                    s->out = static_cast<int32_t>(lo + int64_t{i});
                    return;
                }
            // Every value has had its turn: a new round, not starting on
            // the value just given.
            if (lo + int64_t{start} == s->out) start = start + 1 == n ? 0 : start + 1;
            // A new number frees every value at once without clearing the array, as all entries
            // hold the old one. The second attempt therefore succeeds at its start.
            r->round++;
        }
        return;
    }
    default:
        return;
    }
}

void AEMSI_updatemux(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    const int32_t sel = s->in[0];
    // A selector past the input cells selects nothing.
    s->out = sel < 1 || sel >= s->comp->inputs ? 0 : s->in[sel];
}

void AEMSI_updatedemux(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    const int32_t n = aemsrdi32(s->comp->rec + 12);
    // The outputs lie in the extra storage straight after the input cells, not in the state.
    int32_t *outs = s->in + s->comp->cells;
    // The selector counts from 1, so 2 feeds outs[1] and 0 feeds none; outputs not selected get 0.
    // The 64-bit subtraction keeps the lowest 32-bit selector from overflowing.
    for (int32_t i = 0; i < n; i++) outs[i] = int64_t{i} == int64_t{s->in[0]} - 1 ? s->in[1] : 0;
}

void AEMSI_updateadd(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    const int32_t n = AEMSI_nof(s->comp), hi = aemsrdi32(s->comp->rec + 16);
    uint32_t sum = 0;
    // Summing unsigned makes an overflow wrap in a defined way; the ceiling is applied to the
    // wrapped result.
    for (int32_t i = 0; i < n; i++) sum += static_cast<uint32_t>(s->in[i]);
    const int32_t v = static_cast<int32_t>(sum);
    s->out = v > hi ? hi : v;
}

void AEMSI_updatesubtract(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(s->in[0]) - static_cast<uint32_t>(s->in[1]));
    const int32_t lo = aemsrdi32(s->comp->rec + 12);
    s->out = v < lo ? lo : v;
}

void AEMSI_updatescale(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    const int32_t unit = aemsrdi32(s->comp->rec + 12);
    int32_t n = aemsrdi32(s->comp->rec + 16);
    // The record's count is held to the cells the instance really has, since the loop reads that
    // many.
    if (n > s->comp->cells) n = s->comp->cells;
    // A unit of 0 scales by nothing.
    if (!unit) {
        s->out = 0;
        return;
    }
    int32_t v = s->in[0];
    // Each factor is a fraction of unit and is divided out at once: with unit 100, inputs 80, 50
    // and 50 give 40, then 20.
    for (int32_t i = 1; i < n; i++) v = static_cast<int32_t>(int64_t{v} * s->in[i] / unit);
    s->out = v;
}

void AEMSI_updatemultiply(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(s->in[0]) * static_cast<uint32_t>(s->in[1]));
    const int32_t hi = aemsrdi32(s->comp->rec + 12);
    s->out = v > hi ? hi : v;
}

void AEMSI_updatedivide(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    // Refusing divisors below 1 covers zero and also the lowest integer divided by -1, which
    // overflows.
    s->out = s->in[1] < 1 ? 0 : s->in[0] / s->in[1];
}

void AEMSI_updatemodulo(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    // A divisor of -1 always leaves remainder 0, and is singled out because the lowest integer %
    // -1 overflows.
    s->out = s->in[1] == 0 || s->in[1] == -1 ? 0 : s->in[0] % s->in[1];
}

namespace {

// Index into a table of count entries for x in lo..hi: scale x (clamped to
// the range) by num over den; an empty range gives the first entry.
int32_t tableindex(int32_t x, int32_t lo, int32_t hi, int64_t count, int64_t num, int64_t den, bool plusone) {
    if (x > hi) x = hi;
    if (x < lo) x = lo;
    const int64_t range = int64_t{hi} - lo + (plusone ? 1 : 0);
    // A den of 0 means the range itself is the divisor. The product needs 64 bits, as both the
    // count and the distance from lo can be large.
    int64_t idx = range < 1 ? 0 : num * (int64_t{x} - lo) / (den ? den : range);
    if (idx > count - 1) idx = count - 1;
    if (idx < 0) idx = 0;
    return static_cast<int32_t>(idx);
}

}  // namespace

void AEMSI_updatetable(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *m) {
    const uint8_t *rec = s->comp->rec;
    const int32_t count = aemsrdi16(rec + 16), lo = aemsrdi16(rec + 18), hi = aemsrdi16(rec + 20);
    if (count < 1) {
        s->out = 0;
        return;
    }
    // Scaling by count - 1 puts the last entry exactly at hi: with 5 entries over 0..100, 50 gives
    // index 2 and only 100 gives index 4.
    const int32_t i = tableindex(s->in[0], lo, hi, count, count - 1, 0, false);
    s->out = aemsrdi16(m->bank->image + aemsrd32(rec + 12) + 2 * i);
}

void AEMSI_updatetable2(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *m) {
    const uint8_t *rec = s->comp->rec;
    const int32_t count = aemsrdi32(rec + 16), lo = aemsrdi32(rec + 20), hi = aemsrdi32(rec + 24);
    const int32_t size = aemsrdi32(rec + 28);
    if (count < 1) {
        s->out = 0;
        return;
    }
    // Here every entry gets an equal share of the range: with 5 entries over 0..99, 0 to 19 give
    // index 0 and 80 to 99 give index 4.
    const int32_t i = tableindex(s->in[0], lo, hi, count, count, 0, true);
    const uint8_t *v = m->bank->image + aemsrd32(rec + 12);
    s->out = size == 4 ? aemsrdi32(v + 4 * i) : size == 2 ? aemsrdi16(v + 2 * i) : static_cast<int8_t>(v[i]);
}

void AEMSI_updatedelaytrig(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    AEMSDELAYTRIGSTATE *d = reinterpret_cast<AEMSDELAYTRIGSTATE *>(s);
    if (s->in[0] > 0 && d->prev <= 0) d->elapsed = 0;
    d->prev = s->in[0];
    // An elapsed of -1 means idle. With a delay of 30 the passes see 0, 10, 20 and 30, so the
    // fourth fires for one pass; a delay of 0 fires at once. A new rising edge before then starts
    // the count over.
    if (d->elapsed >= 0 && (d->elapsed >= s->in[1] || d->elapsed > aemsrdi32(s->comp->rec + 12))) {
        s->out = 1;
        d->elapsed = -1;
        return;
    }
    s->out = 0;
    if (d->elapsed >= 0 && d->elapsed < INT_MAX - AEMS_TICKMS) d->elapsed += AEMS_TICKMS;
}

void AEMSI_updatedelayline(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    AEMSDELAYLINESTATE *d = reinterpret_cast<AEMSDELAYLINESTATE *>(s);
    const int32_t maxdelay = aemsrdi32(s->comp->rec + 12);
    int32_t n = maxdelay / AEMS_TICKMS;
    if (n < 1) n = 1;
    // The position moves before the store, so a delay of 0 reads back this pass's input. The ring
    // has one entry per pass, which limits the delay to n - 1 passes.
    d->write = d->write + 1 >= n ? 0 : d->write + 1;
    d->ring[d->write] = static_cast<int16_t>(s->in[0]);
    int32_t back = s->in[1] / AEMS_TICKMS;
    if (back > n - 1) back = n - 1;
    if (back < 0) back = 0;
    // With n of 5, a delay of 30 ms and write at 1, back is 3 and the read position wraps to 3.
    d->read = d->write >= back ? d->write - back : d->write - back + n;
    s->out = d->ring[d->read];
}

void AEMSI_updateoscillator(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    AEMSOSCSTATE *o = reinterpret_cast<AEMSOSCSTATE *>(s);
    const uint8_t *rec = s->comp->rec;
    const int32_t period = s->in[0] > 1 ? s->in[0] : 1;
    // A full cycle is 65536 and the period is in milliseconds: a period of 1000 advances the phase
    // by 655 per pass. Periods of 10 or less are held at 65535 so the step fits 16 bits.
    const int64_t step = int64_t{AEMS_TICKMS} * 65536 / period;
    o->step = static_cast<uint16_t>(step > 65535 ? 65535 : step);
    o->phase = (o->phase + o->step) & 0xFFFF;
    const int64_t a = s->in[1], ph = o->phase;
    // Set, the wave runs between 0 and the amplitude; clear, between minus and plus the amplitude.
    const bool uni = aemsrdi16(rec + 14) != 0;
    int64_t v = 0;
    switch (aemsrdi16(rec + 12)) {
    case 0:
        v = iSNDsin(static_cast<int32_t>(ph / 64)) * a / 65536;
        if (uni) v = (v + a) / 2;
        break;
    case 1:
        v = ph > 32767 ? a : uni ? 0 : -a;
        break;
    case 2:
        v = uni ? ph * a / 65536 : ph * a / 32768 - a;
        break;
    case 3: {
        // Rises over the first half of the cycle and falls over the second. At phase 16384 and
        // amplitude 100 this gives 50 in the one-sided form and 0 in the two-sided one.
        const int64_t t = ph <= 32767 ? ph * a : (65536 - ph) * a;
        v = uni ? t / 32768 : t / 16384 - a;
        break;
    }
    default:
        break;
    }
    s->out = static_cast<int32_t>(v);
}

void AEMSI_updatewarp(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) { s->out = s->in[0]; }

void AEMSI_updatemax(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    const int32_t n = AEMSI_nof(s->comp);
    // Starting from 0 means the result is never negative, even when all inputs are.
    int32_t v = 0;
    for (int32_t i = 0; i < n; i++)
        if (s->in[i] > v) v = s->in[i];
    s->out = v;
}

void AEMSI_updatemin(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    const int32_t n = AEMSI_nof(s->comp);
    int32_t v = INT_MAX;
    for (int32_t i = 0; i < n; i++)
        if (s->in[i] < v) v = s->in[i];
    s->out = v;
}

void AEMSI_updatestategen(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *m) {
    AEMSSTATEGENSTATE *g = reinterpret_cast<AEMSSTATEGENSTATE *>(s);
    const int32_t n = AEMSI_nof(s->comp);
    const uint8_t *values = m->bank->image + aemsrd32(s->comp->rec + 16);
    for (int32_t i = 0; i < n; i++) {
        // The output changes only on an input's rising edge and holds otherwise. When several rise
        // in one pass, the highest-numbered one wins.
        if (s->in[i] >= 1 && g->prev[i] <= 0) s->out = aemsrdi16(values + 2 * i);
        g->prev[i] = static_cast<int16_t>(clamp16(s->in[i]));
    }
}

void SNDAEMSI_updatesend(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    AEMSSENDSTATE *d = reinterpret_cast<AEMSSENDSTATE *>(s);
    const int32_t n = AEMSI_nof(s->comp);
    bool changed = false;
    for (int32_t i = 0; i < n; i++) {
        if (s->in[i] != d->prev[i]) changed = true;
        // The inputs are remembered even if no event is begun below, so a change met at the depth
        // limit is not sent later.
        d->prev[i] = s->in[i];
    }
    const int32_t event = aemsrdi32(s->comp->rec + 16);
    const uint8_t *ev = eventof(event);
    // A begun event evaluates mode-1 modules, whose own sends may begin more events; the limit
    // ends such a chain.
    if (!changed || !ev || sndaems.depth >= AEMS_MAXDEPTH) return;
    // The block holds every parameter the event has; those the component
    // does not give are 0.
    const int32_t params = aemsrdi16(ev) > n ? aemsrdi16(ev) : n;
    int32_t *block = static_cast<int32_t *>(SNDMEMI_allocz(4u * static_cast<uint32_t>(params + 1)));
    if (!block) return;
    block[0] = event;
    for (int32_t i = 0; i < n; i++) block[1 + i] = s->in[i];
    // The returned id is dropped, so this component does not update or end what it begins.
    SNDAEMS_beginevent(block);
    SNDMEMI_free(block);
}

void SNDAEMSI_updateramp(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    AEMSRAMPSTATE *r = reinterpret_cast<AEMSRAMPSTATE *>(s);
    const int32_t time = s->in[0], target = s->in[2];
    const int32_t rate = s->in[1] < 0 ? 0 : s->in[1];
    if (target == s->out) return;
    // Any change of target or time restarts the ramp from the present output, in the part below;
    // otherwise this pass adds one step.
    if (target == r->target && time == r->time) {
        int64_t inc, acc;
        int32_t v = target;
        // The accumulator has 36 fraction bits and the step 24, so a rate of 4096 is normal speed.
        // From 0 to 100 in 50 ms it adds 20 per pass, after one pass spent on setting up. Should
        // the sum overflow, the output goes straight to the target.
        if (!__builtin_mul_overflow(*r->step, int64_t{rate}, &inc) && !__builtin_add_overflow(*r->acc, inc, &acc)) {
            *r->acc = acc;
            const int64_t q = acc / (int64_t{1} << 36);
            // The start value tells the direction, and so on which side the target stops an
            // overshoot.
            if (r->start < target) v = q > target ? target : static_cast<int32_t>(q);
            else v = q < target ? target : static_cast<int32_t>(q);
        }
        s->out = v;
        return;
    }
    r->time = time;
    r->start = s->out;
    r->target = target;
    // Values beyond 2^26 would not fit the accumulator: they jump.
    constexpr int32_t LIMIT = 1 << 26;
    // A time of zero or less jumps as well, which keeps it out of the division below. At the
    // limit, 2^26 times 2^36 is 2^62 and still fits 64 bits.
    if (time <= 0 || s->out >= LIMIT || s->out <= -LIMIT || target >= LIMIT || target <= -LIMIT) {
        s->out = target;
        return;
    }
    *r->acc = int64_t{s->out} * (int64_t{1} << 36);
    *r->step = (int64_t{target} - s->out) * AEMS_TICKMS * (int64_t{1} << 24) / time;
}

void SNDAEMSI_updatemerge(AEMSCOMPDYNAMIC *s, MODULEINSTANCE *, AEMSMODULE *) {
    // The output is 1 for a single pass. An input held at 1 gives 1, 0, 1, 0, so components that
    // wait for a rising edge see a new one every second pass.
    if (s->out == 1) {
        s->out = 0;
        return;
    }
    for (int32_t i = 0; i < s->comp->inputs; i++)
        if (s->in[i] >= 1) {
            s->out = 1;
            return;
        }
}
