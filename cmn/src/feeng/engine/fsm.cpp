// The flows' state machine; see fsm.h.
#include "cmn/src/feeng/engine/fsm.h"

#include "core/print.h"

namespace {

// Also rejects the -1 that FSM_init leaves in current and that a failed FSM_addState returns.
bool valid(int32_t index) { return index >= 0 && index < FSM_STATES; }

// Fires a callback armed for the state just entered, once: it is disarmed
// (to disarmed) and its function cleared before it runs.
void fire(FSMTABLE *fsm, FSMCALLBACK &function, int32_t &state, int32_t disarmed, int32_t event) {
    if (state != fsm->current) return;
    state = disarmed;
    // The pointer is copied and its slot cleared before the call, so a callback that arms the same
    // slot again is not wiped afterwards.
    FSMCALLBACK f = function;
    function = nullptr;
    if (f) f(&fsm->result, event);
}

void fireBoth(FSMTABLE *fsm, int32_t disarmed, int32_t event) {
    fire(fsm, fsm->callback1, fsm->callback1State, disarmed, event);
    fire(fsm, fsm->callback2, fsm->callback2State, disarmed, event);
}

// The transition an event makes; false when there is no current state.
bool transition(FSMTABLE *fsm, int32_t event) {
    if (!valid(fsm->current)) return false;
    const FSMSTATE &s = fsm->states[fsm->current];
    // A state of this kind ignores its event pairs: whatever the event, it leads to the saved
    // index, which is used up. With no valid saved index the machine stays where it is.
    if (s.kind == FSM_RETURN) {
        if (valid(fsm->saved)) fsm->current = fsm->saved;
        fsm->saved = -1;
        fireBoth(fsm, FSM_DISARMED, event);
        return true;
    }
    for (int32_t k = 0; k < FSM_PAIRS; ++k) {
        if (s.events[k] == FSM_NONE || s.events[k] != event) continue;
        if (!valid(s.next[k])) {
            PRINT_string(PRINT_ALERT, "FSM: event %d leads to no state (%d)\n", static_cast<int>(event),
                         static_cast<int>(s.next[k]));
            return true;
        }
        fsm->current = s.next[k];
        fireBoth(fsm, FSM_NONE, event);
        return true;
    }
    // An event that matches no pair keeps the current state but still counts as handled, so
    // FSM_sendEvent runs that state's enter step again; the callbacks do not fire.
    return true;
}

}  // namespace

void FSM_initState(FSMSTATE *state) {
    state->enter = nullptr;
    state->timed = nullptr;
    state->kind = 0;
    // An id of -1 marks the slot as free for FSM_addState, so no real state may use it.
    state->id = -1;
    state->extra = 0;
    for (int32_t k = 0; k < FSM_PAIRS; ++k) state->events[k] = state->next[k] = FSM_NONE;
}

void FSM_init(FSMTABLE *fsm) {
    if (!fsm) return;
    for (FSMSTATE &s : fsm->states) FSM_initState(&s);
    fsm->current = -1;
    fsm->timer = -1;
    fsm->stepPending = 0;
    fsm->saved = FSM_NONE;
    fsm->result = FSM_NONE;
    fsm->callback1 = fsm->callback2 = nullptr;
    fsm->callback1State = fsm->callback2State = FSM_DISARMED;
}

// Takes the first free slot and returns its index. That index, not the id, is what nextStates,
// FSM_setInitialState and the callbacks refer to.
int32_t FSM_addState(FSMTABLE *fsm, int32_t id, FSMSTEP enterStep, FSMTIMEDSTEP timedStep, uint32_t kind,
                     const int32_t *events, const int32_t *nextStates, uint32_t extra) {
    if (!fsm) return -1;
    for (int32_t i = 0; i < FSM_STATES; ++i) {
        FSMSTATE &s = fsm->states[i];
        if (s.id != -1) continue;
        FSM_initState(&s);
        s.id = id;
        s.enter = enterStep;
        s.timed = timedStep;
        s.kind = kind;
        s.extra = extra;
        for (int32_t k = 0; events && nextStates && k < FSM_PAIRS; ++k) {
            // The first FSM_NONE in either list ends both; later pairs stay empty from
            // FSM_initState.
            if (events[k] == FSM_NONE || nextStates[k] == FSM_NONE) break;
            s.events[k] = events[k];
            s.next[k] = nextStates[k];
        }
        return i;
    }
    PRINT_string(PRINT_ALERT, "FSM: table full, state %d not added\n", static_cast<int>(id));
    return -1;
}

// Frees the first slot with this id. Pairs in other states that hold its index are left alone, and
// would lead to whatever state is added there next.
void FSM_removeState(FSMTABLE *fsm, int32_t id) {
    if (!fsm) return;
    for (FSMSTATE &s : fsm->states) {
        if (s.id != id) continue;
        FSM_initState(&s);
        return;
    }
}

// Only places the machine: no enter step runs and no callback fires.
void FSM_setInitialState(FSMTABLE *fsm, int32_t index) {
    if (fsm) fsm->current = index;
}

int32_t FSM_sendEvent(FSMTABLE *fsm, int32_t event) {
    if (!fsm) return 0;
    // Kinds 4 and 6 send their result on at once: the chain is counted, not
    // recursed, and cut when it runs on too long (a cycle of such states).
    for (int32_t n = 0; n < FSM_CHAIN; ++n) {
        if (!transition(fsm, event)) return 0;
        FSMSTATE &s = fsm->states[fsm->current];
        int32_t r = 0;
        if (s.enter) {
            // A pending result is handed to one enter step only, then dropped.
            if (fsm->result != FSM_NONE) {
                r = s.enter(&fsm->result, 0);
                fsm->result = FSM_NONE;
            } else {
                r = s.enter(nullptr, 0);
            }
        }
        switch (s.kind) {
        case FSM_STOP:
        case FSM_RETURNCALL:
            fsm->timer = -1;
            fsm->stepPending = 0;
            return 1;
        case FSM_WAIT:
        // The enter step's return value is the wait. With 2, three FSM_timer calls return 2, 1 and
        // 0, and the fourth runs the timed step.
        case FSM_WAITCALL: fsm->timer = r; return 1;
        case FSM_GOTO:
        // The enter step's return value becomes the next event; without an enter step that is
        // event 0.
        case FSM_RETURN: event = r; break;
        default: return 1;
        }
    }
    PRINT_string(PRINT_ALERT, "FSM: more than %d transitions in one event, stopped in state %d\n",
                 static_cast<int>(FSM_CHAIN), static_cast<int>(fsm->current));
    return 0;
}

int32_t FSM_timer(FSMTABLE *fsm) {
    if (!fsm) return -1;
    const int32_t old = fsm->timer;
    if (fsm->timer != -1) {
        --fsm->timer;
        fsm->stepPending = 1;
        return old;
    }
    if (!fsm->stepPending) return old;
    // Cleared first, so the timed step runs once per countdown.
    fsm->stepPending = 0;
    if (!valid(fsm->current)) return old;
    const FSMSTATE &s = fsm->states[fsm->current];
    const bool waiting = fsm->result != FSM_NONE;
    // The timer is now -1, so a later FSM_call runs the timed step directly.
    if (s.kind == FSM_WAITCALL && !waiting) return old;  // keeps waiting for its call result
    const int32_t r = s.timed ? s.timed(waiting ? &fsm->result : nullptr, 3, 0) : 0;
    FSM_sendEvent(fsm, r);
    return old;
}

void FSM_call(FSMTABLE *fsm, int32_t result) {
    if (!fsm || !valid(fsm->current)) return;
    const FSMSTATE &s = fsm->states[fsm->current];
    if (s.kind == FSM_RETURNCALL && fsm->saved != -1) {
        // Here the saved value is sent as an event and looked up in this state's pairs, and it is
        // not cleared.
        FSM_sendEvent(fsm, fsm->saved);
        return;
    }
    if (s.kind == FSM_WAITCALL && fsm->timer != -1) {
        fsm->result = result;  // for the timed step when the timer runs out
        return;
    }
    const int32_t r = s.timed ? s.timed(&result, 3, 5) : 0;
    // Must precede FSM_sendEvent, which passes the result to the next enter step.
    if (s.kind == FSM_WAITCALL) fsm->result = result;
    FSM_sendEvent(fsm, r);
}

void FSM_setSave(FSMTABLE *fsm, int32_t target) {
    if (fsm) fsm->saved = target;
}
void FSM_clearSave(FSMTABLE *fsm) {
    if (fsm) fsm->saved = -1;
}
void FSM_saveResult(FSMTABLE *fsm, int32_t result) {
    if (fsm) fsm->result = result;
}

// Replaces any callback already in this slot. It fires when a transition enters the state, before
// that state's enter step.
void FSM_setCallback1(FSMTABLE *fsm, FSMCALLBACK function, int32_t state) {
    if (!fsm) return;
    fsm->callback1 = function;
    fsm->callback1State = state;
}

void FSM_setCallback2(FSMTABLE *fsm, FSMCALLBACK function, int32_t state) {
    if (!fsm) return;
    fsm->callback2 = function;
    fsm->callback2State = state;
}

// As an enter step it yields 0: the shortest countdown in a waiting state, or event 0 in an
// FSM_GOTO state.
int32_t genericExec(int32_t *, int32_t) { return 0; }
