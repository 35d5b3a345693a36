// Injuries from slides: the draws of the evaluation, what winding and
// injuring do to a player, and the injury task.
#include "cmn/src/ai/ptask/player/injury.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Takes slide injuries through their stages: the evaluation that draws a result, the application
// of that result to a player, and the task that follows. The fixture registers a handler that
// counts the injury events and keeps the last player named, so a test can also show that none was
// sent. Where the outcome is random, a test seeds the generator and, if it needs the exact kind,
// works out the draws itself, seeds again with the same value and then runs the code. The counters
// are shared between tests, so setup clears them.
int32_t injuredEvents = 0;
PLAYER *injuredPlayer = nullptr;
// The payload holds a pointer to the player, hence the double indirection.
int32_t keepInjured(int32_t, void *payload) {
    ++injuredEvents;
    injuredPlayer = *static_cast<PLAYER **>(payload);
    return 0;
}

class Injury : public MatchFixture {
protected:
    PLAYER *tackler() { return player(0, 5); }
    PLAYER *tacklee() { return player(1, 9); }
    void SetUp() override {
        MatchFixture::SetUp();
        // Purged before the handler is registered and again at teardown, so the count holds only
        // events of the current test.
        EVENTMGR_purge();
        injuredEvents = 0;
        injuredPlayer = nullptr;
        ASSERT_EQ(EVENTMGR_registerEvent(EV_PLAYER_INJURED, BEEVENTS_payloadBytes[EV_PLAYER_INJURED], keepInjured), 1);
        OPTIONS_setInjuries(OPTIONS_getCurrActiveOptions(), 1);
        outfieldInOwnRows();
        place(tackler(), 0, 0);
        place(tacklee(), 0, 40);  // the middle third: not his own
    }
    void TearDown() override {
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }
    // The draws taken since the seed.
    static int32_t drawsSince(uint32_t seed) {
        // Replays the sequence from the seed until its state equals the current one, so 0 to 7
        // draws can be told apart and anything else gives -1. On a match the generator stands
        // again where it was found; after -1 it stands eight draws past the seed.
        uint32_t now[6], probe[6];
        simrand_getState(now);
        seedsimrand(seed);
        for (int32_t n = 0; n < 8; ++n) {
            simrand_getState(probe);
            if (std::memcmp(now, probe, sizeof now) == 0) return n;
            simrand();
        }
        return -1;
    }
};

TEST_F(Injury, EvaluationDrawsOnlyForOutfieldersOutsideTheirOwnThird) {
    struct Case {
        const char *why;
        int32_t tacklerSlot, tackleeSlot, tackleeZ, percent, winding, result, draws;
    };
    // A refused pair takes no draw. With a percentage of 0 the first draw is still taken and ends
    // the matter; with 100 a second draw picks result 1 or 2. For side 1 the own third starts at z
    // 920.
    const Case cases[] = {
        {"keeper tacklee", 5, 0, 40, 100, 0, 0, 0},
        {"keeper tackler", 0, 9, 40, 100, 0, 0, 0},
        {"tacklee in his own third", 5, 9, 920, 100, 0, 0, 0},
        {"just outside his own third", 5, 9, 919, 100, 0, 2, 2},
        {"no injuries", 5, 9, 40, 0, 100, 0, 1},
        {"only windings", 5, 9, 40, 100, 100, 1, 2},
        {"only injuries", 5, 9, 40, 100, 0, 2, 2},
    };
    for (const Case &c : cases) {
        VAR_setInt("INJURY_PERCENTAGE", c.percent);
        VAR_setInt("INJURY_CHANCE_OF_WINDING", c.winding);
        place(player(1, c.tackleeSlot), 0, c.tackleeZ);
        // Seeded last, so that only the evaluation's own draws are counted.
        seedsimrand(77);
        EXPECT_EQ(INJURY_evaluate(player(0, c.tacklerSlot), player(1, c.tackleeSlot)), c.result) << c.why;
        EXPECT_EQ(drawsSince(77), c.draws) << c.why;
    }
}

TEST_F(Injury, WindingTakesEnergyDownToAFloorAndStartsTheInjuryTask) {
    // Energy drops by 25 but not below 5: 80 gives 55, while 20 would give -5 and stops at 5.
    for (const float start : {20.0f, 80.0f}) {
        PLAYER *p = tacklee();
        PLAYERTASK_setTask(p, TASK_DEFAULT, 0, 1, 0, 0);
        p->energy = start;
        p->injuryState = 0;
        INJURY_applyInjury(INJURY_WINDED, p);
        EXPECT_FLOAT_EQ(p->energy, start == 20.0f ? 5.0f : 55.0f);
        EXPECT_EQ(p->injuryState, INJURY_WINDED);
        EXPECT_EQ(p->flags & PLAYERFLAG_INJURED, 0u);
        EXPECT_EQ(p->task, TASK_INJURY);
        EXPECT_EQ(p->taskParam1, INJURY_WINDED);
        EXPECT_EQ(p->taskStep, 0);  // not run at once
    }
    // Winding neither sends the event nor counts towards the side's injuries.
    EXPECT_EQ(injuredEvents, 0);
    EXPECT_EQ(Team[1].injuryCount, 0);
}

TEST_F(Injury, AnInjuryMarksThePlayerAndDrawsItsKind) {
    PLAYER *p = tacklee();
    ASSERT_NE(p->stats, nullptr);
    p->stats->flags = 0x100000;  // played: kept
    p->subCalled = 1;
    seedsimrand(5);
    // The order matters: the first draw picks the group, the second the place within it. Draws
    // giving 57 and 2 make kind 5 + 2 = 7.
    const uint32_t r = simrand() % 100, low = simrand() & 3;
    const uint32_t kind = (r < 40 ? 1 : r < 80 ? 5 : 9) + low;
    seedsimrand(5);
    INJURY_applyInjury(INJURY_INJURED, p);
    EXPECT_EQ(drawsSince(5), 2);
    EXPECT_EQ(p->flags & PLAYERFLAG_INJURED, PLAYERFLAG_INJURED);
    EXPECT_EQ(p->actor->flags & 0x2u, 0x2u);
    EXPECT_EQ(p->subCalled, 0);
    EXPECT_EQ(Team[1].injuryCount, 1);
    EXPECT_EQ(p->stats->flags, 0x100000u | kind | 0x100u);
    EXPECT_EQ(injuredEvents, 1);
    EXPECT_EQ(injuredPlayer, p);
    EXPECT_EQ(p->task, TASK_INJURY);

    // The groups by the first draw: 0-39, 40-79, 80-99.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        // Slots 1 to 8 come round again every eight seeds, so the injured mark must be cleared.
        // The side's count is cleared too, since three injuries block the next.
        PLAYER *q = player(1, 1 + seed % 8);
        q->flags &= ~PLAYERFLAG_INJURED;
        Team[1].injuryCount = 0;
        seedsimrand(seed);
        const uint32_t g = simrand() % 100, k = simrand() & 3;
        seedsimrand(seed);
        INJURY_applyInjury(INJURY_INJURED, q);
        EXPECT_EQ(q->stats->flags & 0xFFu, (g < 40 ? 1u : g < 80 ? 5u : 9u) + k) << seed;
    }
}

TEST_F(Injury, NothingIsAppliedWhenOffAlreadyInjuredOrAtThreeASide) {
    struct Case {
        const char *why;
        int32_t injuries, alreadyInjured, sideCount;
    };
    const Case cases[] = {
        {"injuries switched off", 0, 0, 0},
        {"already injured", 1, 1, 0},
        {"the side's fourth", 1, 0, 3},
    };
    for (const Case &c : cases) {
        OPTIONS_setInjuries(OPTIONS_getCurrActiveOptions(), c.injuries);
        PLAYER *p = tacklee();
        PLAYERTASK_setTask(p, TASK_DEFAULT, 0, 1, 0, 0);
        p->flags = c.alreadyInjured ? static_cast<decltype(p->flags)>(PLAYERFLAG_INJURED) : 0;
        p->energy = 50.0f;
        p->injuryState = 0;
        Team[1].injuryCount = c.sideCount;
        for (int32_t result : {INJURY_WINDED, INJURY_INJURED}) {
            INJURY_applyInjury(result, p);
            EXPECT_EQ(p->injuryState, 0) << c.why;
            EXPECT_FLOAT_EQ(p->energy, 50.0f) << c.why;
            EXPECT_EQ(p->task, TASK_DEFAULT) << c.why;
            EXPECT_EQ(Team[1].injuryCount, c.sideCount) << c.why;
        }
    }
    EXPECT_EQ(injuredEvents, 0);
    // A null player must be tolerated; the call only has to return.
    INJURY_applyInjury(INJURY_INJURED, nullptr);
}

TEST_F(Injury, TheTaskHandsAHumansPadAwayAndEndsAfter241Ticks) {
    PLAYER *p = player(0, 5);
    AIPAD *pad = AIPAD_getPad(0);
    p->pad = pad;
    AIPAD_setPlayer(pad, p);
    Team[0].humanCount = 1;
    place(player(0, 6), 100, 100);
    PLAYERTASK_setTask(p, TASK_INJURY, 1, 0, INJURY_INJURED, 0);
    EXPECT_EQ(p->pad, nullptr);
    EXPECT_EQ(p->taskStep, 1);
    // The test advances taskTimer by hand before each call. The call at 241 still leaves the task
    // in place, and the next one ends it without a further tick.
    for (int32_t t = 0; t < 240; ++t) {
        p->taskTimer += 1;
        p->handler(p);
        ASSERT_EQ(p->task, TASK_INJURY) << t;
    }
    p->taskTimer += 1;
    p->handler(p);  // 241: the timer is done
    EXPECT_EQ(p->task, TASK_INJURY);
    p->handler(p);
    EXPECT_EQ(p->task, TASK_DEFAULT);
}

}  // namespace
