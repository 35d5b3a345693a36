// The table-driven state machine of the memory-card and mode flows: up to
// 100 states, each with an enter step, a timed step, a kind saying what the
// enter step's result means, and up to 12 (event, next state) pairs.  A
// flow drives it with events (FSM_sendEvent), results of its jobs
// (FSM_call) and a per-frame timer (FSM_timer); a state can be entered as a
// subroutine and left for a saved return state, and two callbacks can be
// armed for the entry into a given state.
#pragma once
#include <cstdint>

enum : int32_t {
    FSM_STATES = 100,
    FSM_PAIRS = 12,
    FSM_NONE = -999,      // an empty pair, no waiting result, no saved target
    FSM_DISARMED = -667,  // a callback armed for no state
    FSM_CHAIN = 100,      // transitions one call may run
};

// Kinds: what the enter step's result r means.
enum : uint32_t {
    FSM_STOP = 1,      // the timer stops
    FSM_WAIT = 2,      // the timed step runs after r + 2 timer calls
    FSM_WAITCALL = 3,  // as 2, and the timed step also waits for a call result
    FSM_GOTO = 4,      // r is the next event, sent at once
    FSM_RETURNCALL = 5,  // as 1, and a call result returns to the saved state
    FSM_RETURN = 6,    // as 4; any event leaves it for the saved state
};

typedef int32_t (*FSMSTEP)(int32_t *result, int32_t argument);
typedef int32_t (*FSMTIMEDSTEP)(int32_t *result, int32_t argument, int32_t argument2);
typedef void (*FSMCALLBACK)(int32_t *result, int32_t event);

struct FSMSTATE {
    FSMSTEP enter;
    FSMTIMEDSTEP timed;
    uint32_t kind;
    int32_t id;  // -1: a free record
    uint32_t extra;
    int32_t events[FSM_PAIRS];
    int32_t next[FSM_PAIRS];
};

struct FSMTABLE {
    FSMSTATE states[FSM_STATES];
    int32_t current;
    int32_t timer;
    uint32_t stepPending;
    int32_t saved;
    int32_t result;
    FSMCALLBACK callback1;
    int32_t callback1State;
    FSMCALLBACK callback2;
    int32_t callback2State;
};

void FSM_init(FSMTABLE *fsm);
void FSM_initState(FSMSTATE *state);
// Fills the first free record; events and nextStates are lists ended by
// -999 (null: none), copied pairwise up to 12 pairs.  Returns the record's
// index, or -1 with a printed error when the table is full.
int32_t FSM_addState(FSMTABLE *fsm, int32_t id, FSMSTEP enterStep, FSMTIMEDSTEP timedStep, uint32_t kind,
                     const int32_t *events, const int32_t *nextStates, uint32_t extra);
void FSM_removeState(FSMTABLE *fsm, int32_t id);
void FSM_setInitialState(FSMTABLE *fsm, int32_t index);
// Returns 1, or 0 when the machine has no valid current state or a chain of
// kind 4 and 6 states ran past 100 transitions (stopped, with a print).
int32_t FSM_sendEvent(FSMTABLE *fsm, int32_t event);
// Returns the timer value read at entry.
int32_t FSM_timer(FSMTABLE *fsm);
void FSM_call(FSMTABLE *fsm, int32_t result);
void FSM_setSave(FSMTABLE *fsm, int32_t target);
void FSM_clearSave(FSMTABLE *fsm);
void FSM_saveResult(FSMTABLE *fsm, int32_t result);
void FSM_setCallback1(FSMTABLE *fsm, FSMCALLBACK function, int32_t state);
void FSM_setCallback2(FSMTABLE *fsm, FSMCALLBACK function, int32_t state);
int32_t genericExec(int32_t *result, int32_t argument);
