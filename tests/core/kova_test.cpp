/*
 * Checks the program's ways of ending: the list of exit functions, the replaceable abort hook, and
 * the default messages and exit status. List tests register numbered functions and compare the
 * order in which KOVA_restore runs them. Hook tests swap in recordabort, which returns, so the
 * formatted text can be inspected in the same process. Whatever really ends the program runs in a
 * death test's child process, so its changes to the globals never reach the other tests.
 */
#include "core/kova.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/print.h"
#include "platform/debugger/debugger.h"

namespace {

// 65 distinct exit functions, each recording its index when run.
std::vector<int> ran;
// Each N makes a separate function with its own address. That matters because the exit list tells
// its entries apart by pointer when it drops duplicates or removes one.
template <int N>
void record() {
    ran.push_back(N);
}
template <int... N>
constexpr std::array<EXITFN, sizeof...(N)> makefns(std::integer_sequence<int, N...>) {
    return {record<N>...};
}
// One more than the 64 slots of the list, so the overflow case has a function left to offer.
constexpr auto fns = makefns(std::make_integer_sequence<int, 65>());

struct ExitOp {
    bool add;
    int fn;
};
struct ExitCase {
    const char *name;
    std::vector<ExitOp> ops;
    std::vector<int> expected;  // order in which KOVA_restore runs them
};

// Counts down with both ends included: range(63, 0) is the run order of a full list, newest first.
std::vector<int> range(int from, int downto) {
    std::vector<int> v;
    for (int i = from; i >= downto; i--) v.push_back(i);
    return v;
}
std::vector<ExitOp> addall(int count) {
    std::vector<ExitOp> ops;
    for (int i = 0; i < count; i++) ops.push_back({true, i});
    return ops;
}

class ExitList : public testing::Test {
protected:
    void SetUp() override {
        // Empties whatever an earlier test left registered. Those functions may write to ran, so
        // it is cleared afterwards.
        KOVA_restore();
        ran.clear();
    }
};

TEST_F(ExitList, OperationsGiveRestoreOrder) {
    std::vector<ExitOp> fullthenswap = addall(64);
    fullthenswap.push_back({false, 10});
    fullthenswap.push_back({true, 64});
    std::vector<int> swapped = range(63, 0);
    // Function 64 takes the slot freed by 10. The list runs from slot 63 down, so slot 10 comes up
    // at position 63 - 10 = 53.
    swapped[63 - 10] = 64;

    const ExitCase cases[] = {
        {"last registered runs first", {{true, 1}, {true, 2}, {true, 3}}, {3, 2, 1}},
        {"duplicate keeps one slot", {{true, 1}, {true, 2}, {true, 1}}, {2, 1}},
        {"removal frees the slot for the next add", {{true, 1}, {true, 2}, {true, 3}, {false, 2}, {true, 4}}, {3, 4, 1}},
        {"removing an absent function does nothing", {{true, 1}, {false, 5}}, {1}},
        {"65th is ignored", addall(65), range(63, 0)},
        {"full list takes a function after a removal", fullthenswap, swapped},
    };
    for (const ExitCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (const ExitOp &op : c.ops) (op.add ? KOVA_addexit : KOVA_removeexit)(fns[op.fn]);
        ran.clear();
        KOVA_restore();
        EXPECT_EQ(ran, c.expected);
        // A finished restore leaves no slot filled, so the second call below has nothing to run.
        for (EXITFN slot : exitfunctions) EXPECT_EQ(slot, nullptr);
        ran.clear();
        KOVA_restore();
        EXPECT_TRUE(ran.empty());
    }
}

// A restore function that aborts restores again; it must not run twice.
int reentrant = 0;
// Calls KOVA_restore while KOVA_restore is running it. Unless its entry is out of play before the
// call, the two would call each other without end.
void restoreagain() {
    reentrant++;
    KOVA_restore();
}

TEST_F(ExitList, RestoreFunctionThatRestoresRunsOnce) {
    KOVA_addexit(fns[0]);
    KOVA_addexit(restoreagain);
    KOVA_addexit(fns[1]);
    KOVA_restore();
    EXPECT_EQ(reentrant, 1);
    // fns[1] was registered last and runs first; fns[0] still runs exactly once, whether the inner
    // or the outer restore reaches it.
    EXPECT_EQ(ran, (std::vector<int>{1, 0}));
}

// Writes to stderr because that is the stream a death test matches its pattern against.
void markexit() { std::fputs("exit function ran\n", stderr); }

TEST(KovaDeathTest, ExitRunsTheListThenTraps) {
    EXPECT_DEATH(
        {
            KOVA_addexit(markexit);
            KOVA_exit();
        },
        "exit function ran");
}

TEST(KovaDeathTest, DebugBreakTrapsOnlyWithDebugExit) {
    // With the flag at 0 the call must return, or the test process itself would stop here. The
    // flag is set to 1 in the child alone.
    debugexit = 0;
    DEBUG_break();
    EXPECT_DEATH(
        {
            debugexit = 1;
            DEBUG_break();
        },
        "");
}

// Abort hook stand-in that records what it is handed.
std::string hookformat, hooktext;
void recordabort(const char *format, ...) {
    // Larger than the 511 characters the library passes on, so a cut seen in hooktext was not made
    // here.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    hookformat = format;
    hooktext = text;
}

class AbortHook : public testing::Test {
protected:
    void SetUp() override { KOVAabortmessage = recordabort; }
    // The hook is a global; left in place, it would keep later tests from reaching the default
    // abort.
    void TearDown() override { KOVAabortmessage = SYSTEM_abortmessage; }
};

TEST_F(AbortHook, ReceivesFormattedMessageThroughPercentS) {
    KOVA_abortmessage("wait of %d ticks on %s\n", 600, "main");
    EXPECT_EQ(hookformat, "%s");
    EXPECT_EQ(hooktext, "wait of 600 ticks on main\n");
}

TEST_F(AbortHook, AFailureTheUserCanMendReachesTheSameHook) {
    KOVA_failmessage("Missing %s\n", "inis.big");
    EXPECT_EQ(hookformat, "%s");
    EXPECT_EQ(hooktext, "Missing inis.big\n");
}

TEST_F(AbortHook, NullFormatGivesEmptyText) {
    // The old text proves that the hook ran and wrote an empty string, rather than not being
    // called.
    hooktext = "stale";
    KOVA_abortmessage(nullptr);
    EXPECT_EQ(hooktext, "");
}

TEST_F(AbortHook, MessageIsCutTo511Characters) {
    // The leading percent sign must reach the hook as text, not as a format.
    std::string longtext(700, 'x');
    longtext[0] = '%';
    KOVA_abortmessage("%s", longtext.c_str());
    EXPECT_EQ(hooktext, longtext.substr(0, 511));
}

TEST(KovaDeathTest, DefaultAbortPrintsOnAlertThenRunsExitList) {
    // The anchors at both ends fix the whole output: the message comes before the exit functions,
    // and nothing else is printed.
    EXPECT_DEATH(
        {
            DEBUGGER_setoutput("stderr");
            KOVA_addexit(markexit);
            KOVA_abortmessage("bad block %d\n", 7);
        },
        "^ERROR: bad block 7\nexit function ran\n$");
}

// A failure the user can mend ends the program as cleanly as the message
// allows: the exit list, then status 1, no trap.
TEST(KovaDeathTest, DefaultFailurePrintsRunsExitListAndEndsWithStatusOne) {
    // Checks the exit status as well as the text, since a trap would end the process by a signal
    // instead.
    EXPECT_EXIT(
        {
            DEBUGGER_setoutput("stderr");
            KOVA_addexit(markexit);
            KOVA_failmessage("no file %s\n", "a.big");
        },
        testing::ExitedWithCode(1), "^ERROR: no file a.big\nexit function ran\n$");
}

// Once a failure's hook has returned, a fault of the program still traps.
TEST(KovaDeathTest, AnAbortAfterAHookedFailureStillTraps) {
    // The hooked failure returns and must leave nothing behind that would turn the later abort
    // into a plain exit with status 1.
    EXPECT_EXIT(
        {
            KOVAabortmessage = recordabort;
            KOVA_failmessage("bad setting\n");
            KOVAabortmessage = SYSTEM_abortmessage;
            DEBUGGER_setoutput("stderr");
            KOVA_abortmessage("bad block\n");
        },
        testing::KilledBySignal(SIGABRT), "^ERROR: bad block\n$");
}

TEST(KovaDeathTest, DefaultAbortPrintsSourceLocationWhenSet) {
    // The file name and line number are set in the child, so other tests still see messages
    // without a location.
    EXPECT_DEATH(
        {
            DEBUGGER_setoutput("stderr");
            KOVAabortfilename = "memory.cpp";
            KOVAabortlinenum = 42;
            KOVA_abortmessage("%s", "lost\n");
        },
        "^ERROR: lost\nFILE memory.cpp LINE 42\n$");
}

}  // namespace
