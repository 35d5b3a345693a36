// Tackle requests: the refusals, the tasks started and the computer's
// cooldown; the tackle queries; the shared tackle event record.
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/defend/tackle.h"

#include <gtest/gtest.h>

#include <functional>

#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/be/beevents.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Tries TACKLE_doTackle and the tackle queries with a side 0 defender at the origin and an
// opposing carrier 400 units up the pitch, at tick 1000. SetUp points the defender's actor at a
// copy of his animation held in the fixture, so a test can change its type without altering the
// shared sequence. TearDown puts the old pointer back before the base class dismantles the match.
// Tests that walk a table call reset() for each row, so nothing a request wrote reaches the next
// one.
class Tackle : public MatchFixture {
public:
    ANIMSEQUENCE running{};
    ANIMSEQUENCE *saved = nullptr;

    PLAYER *defender() { return player(0, 5); }
    PLAYER *carrier() { return player(1, 9); }

    void SetUp() override {
        MatchFixture::SetUp();
        place(defender(), 0, 0);
        place(carrier(), 0, 400, 512);
        Ball.possessor = carrier();
        ACTOR *a = defender()->actor;
        // Kept before the pointer is replaced below, since TearDown has no other way back to the
        // actor's own sequence.
        saved = a->sequence;
        if (saved) running = *saved;
        running.type = 1;
        a->sequence = &running;
        // Cooldowns are absolute ticks, so the tests count from this value: a tackleState of 1001
        // is still running, and a wait of 135 ends at 1135.
        GameTime.ticks = 1000;
        Referee.taskId = RULESTASK_NONE;
        // No humans on the side makes it a computer side, the kind that gets a cooldown after a
        // tackle.
        Team[0].humanCount = 0;
        Team[0].difficulty = 2;
    }
    void TearDown() override {
        defender()->actor->sequence = saved;
        MatchFixture::TearDown();
    }
    // A fresh fixture for the next row of a table.
    void reset() {
        // The framework's own closing TearDown then pairs with the last SetUp made here.
        TearDown();
        SetUp();
    }
};

TEST_F(Tackle, EachRefusalLeavesThePlayerAlone) {
    struct Case {
        const char *why;
        std::function<void(Tackle &)> setup;
    };
    const Case cases[] = {
        {"sequence type 2", [](Tackle &t) { t.running.type = 2; }},
        {"cooldown running", [](Tackle &t) { t.defender()->tackleState = 1001; }},
        {"he has the ball", [](Tackle &t) { Ball.possessor = t.defender(); }},
        {"not in play", [](Tackle &) { Game.state = GAMESTATE_INPLAY - 1; }},
        {"rules handle a foul", [](Tackle &) { Referee.taskId = RULESTASK_FOUL; }},
        {"already tackling", [](Tackle &t) { t.defender()->task = TASK_AGGRESSIVETACKLE; }},
        {"contesting a high ball", [](Tackle &t) { t.defender()->task = TASK_AIRBALL; }},
        {"stunned", [](Tackle &t) { t.defender()->task = TASK_STUN; }},
        {"stumbling", [](Tackle &t) { t.defender()->task = TASK_STUMBLE; }},
    };
    for (const Case &c : cases) {
        for (int32_t kind : {TACKLEKIND_SLIDE, TACKLEKIND_CHARGE}) {
            reset();
            // Applied after reset(), which would otherwise overwrite the one condition the row
            // changes.
            c.setup(*this);
            PLAYER *p = defender();
            const int32_t task = p->task, cooldown = p->tackleState;
            // A marker value: these refusals must come before the kind is written, unlike that of
            // a charge without a carrier, which leaves the new kind behind.
            p->tackleKind = 7;
            p->tacklee = nullptr;
            EXPECT_EQ(TACKLE_doTackle(p, kind), 0) << c.why;
            EXPECT_EQ(p->task, task) << c.why;
            EXPECT_EQ(p->tackleKind, 7) << c.why;
            EXPECT_EQ(p->tacklee, nullptr) << c.why;
            EXPECT_EQ(p->tackleState, cooldown) << c.why;
        }
    }
}

TEST_F(Tackle, SlideStartsTaskThirtyFourAtOnceAgainstTheCarrier) {
    PLAYER *p = defender();
    ASSERT_EQ(TACKLE_doTackle(p, TACKLEKIND_SLIDE), 1);
    EXPECT_EQ(p->task, TASK_AGGRESSIVETACKLE);
    EXPECT_EQ(p->tacklee, carrier());
    EXPECT_EQ(p->tackleKind, TACKLEKIND_SLIDE);
    // Run at once: the slide is already playing.
    EXPECT_TRUE(ANIMSEQUENCE_isSequenceThisName(p->actor->sequence, "TK_SLIDE_TACKLE_FORWARD5"));
}

TEST_F(Tackle, ChargeNeedsACarrierAndPassesTheShotFlag) {
    PLAYER *keeper = player(0, 0);
    place(keeper, 0, 0);
    // TearDown restores the defender only, so a test that lends this copy to another actor has to
    // take it away again itself.
    keeper->actor->sequence = &running;
    Ball.possessor = nullptr;
    EXPECT_EQ(TACKLE_doTackle(keeper, TACKLEKIND_CHARGE), 0);
    EXPECT_EQ(keeper->tackleKind, TACKLEKIND_CHARGE);  // written before the refusal
    EXPECT_EQ(keeper->tacklee, nullptr);
    EXPECT_NE(keeper->task, TASK_ONETIMERTACKLE);
    EXPECT_EQ(keeper->tackleState, 0);

    // The charge's own handler is replaced by one that keeps what it is
    // started with.
    static int32_t startedWith = -1;
    const PLAYERTASK_ENTRY charge = TBL_PlayerTasks[TASK_ONETIMERTACKLE];
    TBL_PlayerTasks[TASK_ONETIMERTACKLE].handler = [](PLAYER *p) { startedWith = p->taskParam1; };
    Ball.possessor = carrier();
    // The flag should reach the charge as its first parameter; startedWith begins at -1, so a
    // handler that never ran would show as well.
    GOALIEDATA_SetOpponentShotInProgress(keeper, 1);
    ASSERT_EQ(TACKLE_doTackle(keeper, TACKLEKIND_CHARGE), 1);
    TBL_PlayerTasks[TASK_ONETIMERTACKLE] = charge;
    EXPECT_EQ(keeper->task, TASK_ONETIMERTACKLE);
    EXPECT_EQ(startedWith, 1);
    EXPECT_EQ(keeper->tacklee, carrier());
    keeper->actor->sequence = saved;
}

TEST_F(Tackle, ComputerSidesWaitByDifficultyHumansNever) {
    struct Case {
        int32_t level, humans, until;
    };
    // A level outside 0..3 (a damaged options record) waits as level 2.
    for (const Case c : {Case{3, 0, 1135}, {2, 0, 1180}, {1, 0, 1240}, {0, 0, 1240}, {9, 0, 1180}, {-1, 0, 1180},
                         {3, 1, 0}}) {
        reset();
        PLAYER *p = defender();
        Team[0].difficulty = c.level;
        Team[0].humanCount = c.humans;
        ASSERT_EQ(TACKLE_doTackle(p, TACKLEKIND_SLIDE), 1) << c.level;
        EXPECT_EQ(p->tackleState, c.until) << c.level;
        // Back to the default task, because a player still in the tackle would be refused for that
        // and the cooldown would go untested.
        PLAYERTASK_setTask(p, TASK_DEFAULT, 0, 0, 0, 0);
        p->actor->sequence = &running;  // back on his feet
        // The last tick of the wait, then its end: level 3 is refused at 1134 and accepted at
        // 1135. A human side has no wait and is accepted at both 1001 and 1002.
        GameTime.ticks = c.until ? c.until - 1 : 1001;
        EXPECT_EQ(TACKLE_doTackle(p, TACKLEKIND_SLIDE), c.humans ? 1 : 0) << c.level;
        PLAYERTASK_setTask(p, TASK_DEFAULT, 0, 0, 0, 0);
        p->actor->sequence = &running;
        GameTime.ticks = c.until ? c.until : 1002;
        EXPECT_EQ(TACKLE_doTackle(p, TACKLEKIND_SLIDE), 1) << c.level;
    }
}

TEST_F(Tackle, TackleeIsAnOpposingCarrier) {
    EXPECT_EQ(TACKLE_getTacklee(defender()), carrier());
    EXPECT_EQ(TACKLE_getTacklee(player(1, 3)), nullptr);  // his own side has it
    // With no player there is no side to compare, and the possessor is returned as he is.
    EXPECT_EQ(TACKLE_getTacklee(nullptr), carrier());
    Ball.possessor = nullptr;
    EXPECT_EQ(TACKLE_getTacklee(defender()), nullptr);
}

TEST_F(Tackle, QueriesSeeRowZero) {
    PLAYER *p = defender();
    EXPECT_EQ(TACKLE_isConservativeTackling(p), 0);  // not tackling
    EXPECT_EQ(TACKLE_isSlideTackling(p), 0);
    ASSERT_EQ(TACKLE_doTackle(p, TACKLEKIND_SLIDE), 1);
    struct Case {
        int32_t dist, barging, sliding;
    };
    // Barging and sliding exclude each other by distance: 128 still counts as barging, 200 as
    // sliding. The point of change between them is not pinned down.
    for (const Case c : {Case{100, 1, 0}, {128, 1, 0}, {200, 0, 1}}) {
        place(carrier(), 0, c.dist);
        EXPECT_EQ(TACKLE_isBarging(p), c.barging) << c.dist;
        EXPECT_EQ(TACKLE_isSlideTackling(p), c.sliding) << c.dist;
        EXPECT_EQ(TACKLE_isConservativeTackling(p), 1) << c.dist;
        EXPECT_EQ(TACKLE_isFouling(p), 0) << c.dist;
    }
    // Close to his own side's carrier he is not barging.
    Ball.possessor = player(0, 9);
    place(player(0, 9), 0, 100);
    EXPECT_EQ(TACKLE_isSlideTackling(p), 1);
    p->tackleKind = TACKLEKIND_CHARGE;
    EXPECT_EQ(TACKLE_isSlideTackling(p), 0);
}

TEST(TackleEvent, RecordCoversWhatTheCatalogueDeclares) {
    // The recorder copies as many bytes as the catalogue declares, so an equal size means the
    // whole record arrives; a shorter payload, as event 135 may have, leaves the rest zero.
    for (int32_t id : {74, 137, 138, 139, 141, 145}) EXPECT_EQ(BEEVENTS_payloadBytes[id], sizeof(TACKLEEVENT)) << id;
    EXPECT_LE(BEEVENTS_payloadBytes[135], sizeof(TACKLEEVENT));
    EXPECT_EQ(tackleInfo[TACKLEROW_FOUL].slide, 1);
    EXPECT_EQ(tackleInfo[0].slide, 0);
}

}  // namespace
