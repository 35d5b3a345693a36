// The flows' state machine: transitions by event, the kinds' meaning of an
// enter step's result, the timer, call results, the saved return state and
// the one-shot callbacks.
#include "cmn/src/feeng/engine/fsm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What ran, in order: "E<state>" an enter step (with "+<result>" when it
// was handed a result), "T<state>" a timed step, "C1@<state>" and
// "C2@<state>" the callbacks.
std::vector<std::string> gRan;
// The enter step's and the timed step's results per state.
int32_t gEnterResult[FSM_STATES];
int32_t gTimedResult[FSM_STATES];
FSMTABLE *gFsm;

std::string tag(const char *what, int32_t *result) {
    std::string s = what + std::to_string(gFsm->current);
    if (result) s += "+" + std::to_string(*result);
    return s;
}
int32_t enterStep(int32_t *result, int32_t) {
    gRan.push_back(tag("E", result));
    return gEnterResult[gFsm->current];
}
int32_t timedStep(int32_t *result, int32_t, int32_t) {
    gRan.push_back(tag("T", result));
    return gTimedResult[gFsm->current];
}
void callback1(int32_t *, int32_t) { gRan.push_back("C1@" + std::to_string(gFsm->current)); }
void callback2(int32_t *, int32_t) { gRan.push_back("C2@" + std::to_string(gFsm->current)); }

class Fsm : public ::testing::Test {
protected:
    void SetUp() override {
        fsm = std::make_unique<FSMTABLE>();
        gFsm = fsm.get();
        FSM_init(gFsm);
        gRan.clear();
        for (int32_t i = 0; i < FSM_STATES; ++i) gEnterResult[i] = gTimedResult[i] = 0;
    }
    // State i (id 100 + i) with up to two event pairs.
    void state(int32_t i, uint32_t kind, std::vector<int32_t> events = {}, std::vector<int32_t> next = {}) {
        events.push_back(FSM_NONE);
        next.push_back(FSM_NONE);
        // Records before i must be taken for the state to land at index i.
        for (int32_t k = 0; k < i; ++k)
            if (gFsm->states[k].id == -1) FSM_addState(gFsm, 100 + k, nullptr, nullptr, 0, nullptr, nullptr, 0);
        ASSERT_EQ(FSM_addState(gFsm, 100 + i, enterStep, timedStep, kind, events.data(), next.data(), 0), i);
    }
    std::unique_ptr<FSMTABLE> fsm;
};

TEST_F(Fsm, InitialValuesAndTheFirstFreeRecord) {
    EXPECT_EQ(fsm->current, -1);
    EXPECT_EQ(fsm->timer, -1);
    EXPECT_EQ(fsm->saved, -999);
    EXPECT_EQ(fsm->result, -999);
    EXPECT_EQ(fsm->callback1State, -667);
    EXPECT_EQ(fsm->callback2State, -667);
    EXPECT_EQ(fsm->states[99].events[11], -999);
    // Pairs are copied up to the first -999 of either list, at most 12.
    const int32_t events[] = {1, 2, 3, FSM_NONE}, next[] = {4, 5, FSM_NONE};
    EXPECT_EQ(FSM_addState(gFsm, 7, enterStep, timedStep, 1, events, next, 9), 0);
    EXPECT_EQ(fsm->states[0].events[1], 2);
    EXPECT_EQ(fsm->states[0].events[2], -999);
    std::vector<int32_t> many(20, 1), targets(20, 0);
    EXPECT_EQ(FSM_addState(gFsm, 8, nullptr, nullptr, 1, many.data(), targets.data(), 0), 1);
    EXPECT_EQ(fsm->states[1].events[11], 1);
    FSM_removeState(gFsm, 7);
    EXPECT_EQ(fsm->states[0].id, -1);
    EXPECT_EQ(FSM_addState(gFsm, 9, nullptr, nullptr, 1, nullptr, nullptr, 0), 0) << "the freed record is taken";
    // A full table refuses the state, and says so.
    for (int32_t i = 2; i < FSM_STATES; ++i) FSM_addState(gFsm, i, nullptr, nullptr, 1, nullptr, nullptr, 0);
    EXPECT_EQ(FSM_addState(gFsm, 1000, nullptr, nullptr, 1, nullptr, nullptr, 0), -1);
    // No current state: nothing runs.
    EXPECT_EQ(FSM_sendEvent(gFsm, 1), 0);
    FSM_setInitialState(gFsm, 0);
    EXPECT_TRUE(gRan.empty()) << "setting the initial state runs no step";
}

TEST_F(Fsm, EventsAndKinds) {
    // 0 --1--> 1; an unmatched event re-runs the current enter step.
    state(0, FSM_STOP, {1}, {1});
    state(1, FSM_STOP);
    FSM_setInitialState(gFsm, 0);
    FSM_sendEvent(gFsm, 9);
    EXPECT_EQ(fsm->current, 0);
    FSM_sendEvent(gFsm, 1);
    EXPECT_EQ(fsm->current, 1);
    EXPECT_EQ(gRan, (std::vector<std::string>{"E0", "E1"}));

    // A chain of kind 4 states runs within one call and ends in a kind 6
    // state, which returns to the saved target at once; the target is then -1.
    SetUp();
    state(0, FSM_STOP, {1}, {2});
    state(2, FSM_GOTO, {20}, {3});
    state(3, FSM_RETURN);
    state(5, FSM_STOP);
    gEnterResult[2] = 20;
    gEnterResult[3] = 77;  // any event leaves a kind 6 state
    FSM_setSave(gFsm, 5);
    FSM_setInitialState(gFsm, 0);
    EXPECT_EQ(FSM_sendEvent(gFsm, 1), 1);
    EXPECT_EQ(gRan, (std::vector<std::string>{"E2", "E3", "E5"}));
    EXPECT_EQ(fsm->current, 5);
    EXPECT_EQ(fsm->saved, -1);

    // A cycle of kind 4 states is cut after 100 transitions.
    SetUp();
    state(0, FSM_GOTO, {1}, {1});
    state(1, FSM_GOTO, {1}, {0});
    gEnterResult[0] = gEnterResult[1] = 1;
    FSM_setInitialState(gFsm, 0);
    EXPECT_EQ(FSM_sendEvent(gFsm, 1), 0);
    EXPECT_EQ(gRan.size(), 100u);
}

TEST_F(Fsm, TimerAndCallResults) {
    struct Row {
        const char *what;
        uint32_t kind;
        int32_t enterResult;
        int32_t callBefore;   // FSM_call with this result after entry (-999 none)
        int32_t timerCalls;
        std::vector<std::string> ran;  // after the entry's step
        int32_t finalState;
    };
    const Row rows[] = {
        // 5, 4, 3, 2, 1, 0 counted down, the step on the 7th call.
        {"kind 2, 6 calls", FSM_WAIT, 5, FSM_NONE, 6, {}, 1},
        {"kind 2, 7 calls", FSM_WAIT, 5, FSM_NONE, 7, {"T1", "E2"}, 2},
        // Kind 3 without a result keeps waiting when its timer ends.
        {"kind 3, no result", FSM_WAITCALL, 1, FSM_NONE, 10, {}, 1},
        // A result given while the timer runs reaches the timed step.
        {"kind 3, early result", FSM_WAITCALL, 1, 42, 3, {"T1+42", "E2+42"}, 2},
        // Kind 1 stops the timer: the timer runs nothing.
        {"kind 1", FSM_STOP, 5, FSM_NONE, 10, {}, 1},
    };
    for (const Row &r : rows) {
        SetUp();
        state(0, FSM_STOP, {1}, {1});
        state(1, r.kind, {30}, {2});
        state(2, FSM_STOP);
        gEnterResult[1] = r.enterResult;
        gTimedResult[1] = 30;
        FSM_setInitialState(gFsm, 0);
        FSM_sendEvent(gFsm, 1);
        gRan.clear();
        if (r.callBefore != FSM_NONE) FSM_call(gFsm, r.callBefore);
        int32_t first = 0;
        for (int32_t i = 0; i < r.timerCalls; ++i) {
            const int32_t read = FSM_timer(gFsm);
            if (i == 0) first = read;
        }
        EXPECT_EQ(gRan, r.ran) << r.what;
        EXPECT_EQ(fsm->current, r.finalState) << r.what;
        if (r.kind != FSM_STOP) { EXPECT_EQ(first, r.enterResult) << r.what << ": the value read at entry"; }
    }

    // A call on kind 3 with its timer off: the timed step gets (result, 3, 5)
    // at once and the result stays waiting for the next enter step.
    SetUp();
    state(0, FSM_WAITCALL, {30}, {2});
    state(2, FSM_STOP);
    gEnterResult[0] = -1;
    gTimedResult[0] = 30;
    FSM_setInitialState(gFsm, 0);
    FSM_call(gFsm, 8);
    EXPECT_EQ(gRan, (std::vector<std::string>{"T0+8", "E2+8"}));
    EXPECT_EQ(fsm->result, FSM_NONE);

    // Kind 5 with a saved target sends the target as the event.
    SetUp();
    state(0, FSM_RETURNCALL, {4}, {4});
    state(4, FSM_STOP);
    FSM_setInitialState(gFsm, 0);
    FSM_setSave(gFsm, 4);
    FSM_call(gFsm, 0);
    EXPECT_EQ(gRan, (std::vector<std::string>{"E4"}));
    FSM_clearSave(gFsm);
    EXPECT_EQ(fsm->saved, -1);
}

TEST_F(Fsm, CallbacksFireOnceOnEntry) {
    state(0, FSM_STOP, {1}, {30});
    state(30, FSM_STOP, {2}, {0});
    FSM_setCallback1(gFsm, callback1, 30);
    FSM_setCallback2(gFsm, callback2, 30);
    FSM_setInitialState(gFsm, 0);
    FSM_sendEvent(gFsm, 1);
    EXPECT_EQ(gRan, (std::vector<std::string>{"C1@30", "C2@30", "E30"}));
    EXPECT_EQ(fsm->callback1State, -999) << "disarmed on the event table's path";
    FSM_sendEvent(gFsm, 2);
    gRan.clear();
    FSM_sendEvent(gFsm, 1);
    EXPECT_EQ(gRan, (std::vector<std::string>{"E30"})) << "not again";

    // The kind 6 path disarms to -667.
    SetUp();
    state(0, FSM_RETURN);
    state(30, FSM_STOP);
    FSM_setCallback1(gFsm, callback1, 30);
    FSM_setSave(gFsm, 30);
    FSM_setInitialState(gFsm, 0);
    FSM_sendEvent(gFsm, 5);
    EXPECT_EQ(gRan, (std::vector<std::string>{"C1@30", "E30"}));
    EXPECT_EQ(fsm->callback1State, -667);
}

}  // namespace
