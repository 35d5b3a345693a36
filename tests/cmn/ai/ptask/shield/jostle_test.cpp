// The jostle: how long each mass pairing takes to win the ball, what the
// win and the break-up leave behind, and the human's break-off.
#include "cmn/src/ai/ptask/shield/jostle.h"

#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/shield/shieldutil.h"
#include "cmn/src/anim/animseqquery.h"
#include "core/intmath.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "tests/cmn/ai/ptask/shield/shieldenv.h"

namespace {

class Jostle : public ShieldEnv {
protected:
    PLAYER *jostler() { return player(0, 5); }
    PLAYER *dribbler() { return player(1, 9); }

    void SetUp() override {
        ShieldEnv::SetUp();
        // The dribbler runs up +z with the ball ahead; the jostler is at his
        // right shoulder, a little behind.
        place(dribbler(), 0, 0, 0);
        place(jostler(), 40, -20, 0);
        ballAt(0, 30);
        holdsBall(dribbler());
        ticked = {jostler()};
    }
    void masses(uint8_t mine, uint8_t his) {
        ratings[0][5][AIATTR_STRENGTH] = mine;
        ratings[1][9][AIATTR_STRENGTH] = his;
    }
    void start() { PLAYERTASK_setTask(jostler(), TASK_JOSTLE, 1, 0, 0, 0); }
    // Ticks until the jostler leaves task 47 (at most limit), counting the
    // ticks he spent jostling.
    int32_t jostleTicks(int32_t limit = 200) {
        int32_t n = 0;
        for (int32_t i = 0; i < limit && jostler()->task == TASK_JOSTLE; ++i) {
            if (jostler()->taskStep == JOSTLESTEP_JOSTLING) ++n;
            tick();
        }
        return n;
    }
};

TEST_F(Jostle, TheHeavierWinsSoonerAndTakesTheBall) {
    const struct {
        uint8_t mine, his;
        int32_t ticks;
        const char *dribblerSeq;
    } cases[] = {{5, 3, 30, "JOSTLE_W_B_OVER_2"}, {3, 3, 40, "JOSTLE_W_B_EVEN_2"}, {2, 4, 60, "JOSTLE_W_B_UNDER_2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ticks);
        TearDown();
        SetUp();
        masses(c.mine, c.his);
        start();
        ASSERT_EQ(jostler()->task, TASK_JOSTLE);
        EXPECT_EQ(DRIBBLE_getJostler(dribbler()), jostler());
        EXPECT_EQ(jostleTicks(), c.ticks);
        // The dribbler never showed a jostle mark: it ran to the end.
        EXPECT_EQ(Ball.nextPossessor, jostler());
        EXPECT_EQ(jostler()->task, TASK_DRIBBLE);
        EXPECT_EQ(dribbler()->task, TASK_STUN);
        EXPECT_TRUE(plays(dribbler(), c.dribblerSeq));
        EXPECT_EQ(dribbler()->incapacitated, ANIMSEQUENCE_getSequenceTime(SHIELDENV_sequence(c.dribblerSeq)));
        EXPECT_EQ(eventIds(), (std::vector<int32_t>{137, 138, 139, 141, 135}));
        const auto &sent = TACKLERECORDER_sent();
        EXPECT_EQ(sent[1].record.foulFlag, 1);
        EXPECT_EQ(sent[2].record.result, 1);
        EXPECT_EQ(sent[3].record.outcome, 6);
        EXPECT_EQ(sent[0].record.fouler, jostler());
        EXPECT_EQ(sent[0].record.fouled, dribbler());
    }
}

TEST_F(Jostle, WorksRoundTowardTheBallOnTheSideHeCameFrom) {
    start();
    const JOSTLETASK *t = JOSTLE_task(jostler());
    EXPECT_EQ(t->side, -1);  // at the dribbler's right
    EXPECT_EQ(t->resistance, 60.0f);
    EXPECT_EQ(t->strength, 1.5f);
    for (int32_t i = 0; i < 100 && jostler()->taskStep != JOSTLESTEP_JOSTLING; ++i) tick();
    ASSERT_EQ(jostler()->taskStep, JOSTLESTEP_JOSTLING);
    tick();
    // Shoulder to shoulder, 32 from the dribbler, turned to his line to the ball.
    const int32_t *at = jostler()->actor->pos;
    EXPECT_NEAR(inthypot(at[0], at[2]), 32, 1);
    EXPECT_GT(at[0], 0);
    EXPECT_EQ(jostler()->actor->facing & 1023, 0);
}

TEST_F(Jostle, TheDribblersMarksStoppingBreaksItUpWithAStun) {
    play(dribbler(), "DR_JOG");
    ASSERT_TRUE(ANIMSEQUENCE_tagExistsInSequence(dribbler()->actor->sequence, TAG_JOSTLE, 5));
    start();
    tick();
    EXPECT_EQ(jostler()->task, TASK_JOSTLE);
    EXPECT_EQ(JOSTLE_task(jostler())->tagWait, 0);
    play(dribbler(), "M_STAND");
    tick();
    EXPECT_EQ(jostler()->task, TASK_STUN);
    EXPECT_TRUE(plays(jostler(), "G_JOSTLE_EVEN"));
    EXPECT_EQ(jostler()->incapacitated,
              ANIMSEQUENCE_getSequenceTime(SHIELDENV_sequence("G_JOSTLE_EVEN")));
    EXPECT_EQ(DRIBBLE_getJostler(dribbler()), nullptr);
    EXPECT_EQ(Ball.possessor, dribbler());
}

TEST_F(Jostle, EndsWhenNobodyHasTheBall) {
    start();
    BALL_clearPossessorAccidental(dribbler(), 0);
    Ball.possessor = nullptr;
    tick();
    EXPECT_NE(jostler()->task, TASK_JOSTLE);
    EXPECT_TRUE(plays(jostler(), "GENERIC_JOSTLE"));
}

TEST_F(Jostle, AHumanBreaksOffOnlyByPushingAwayFromTheDribbler) {
    // The dribbler is to his left (facing +z, at -x): pushing right is away.
    const struct {
        bool pushed;
        int32_t offset;  // from his facing
        bool breaksOff;
    } cases[] = {{false, 0, false}, {true, -200, false}, {true, 100, false},
                 {true, 128, false}, {true, 129, true},   {true, 300, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        TearDown();
        SetUp();
        start();
        for (int32_t i = 0; i < 100 && jostler()->taskStep != JOSTLESTEP_JOSTLING; ++i) tick();
        ASSERT_EQ(jostler()->taskStep, JOSTLESTEP_JOSTLING);
        stick(jostler(), c.pushed ? (jostler()->actor->facing + c.offset) & 1023 : -1);
        tick();
        EXPECT_EQ(jostler()->taskStep == JOSTLESTEP_BREAKOFF, c.breaksOff);
        EXPECT_EQ(DRIBBLE_getJostler(dribbler()) == nullptr, c.breaksOff);
        if (!c.breaksOff) continue;
        EXPECT_TRUE(plays(jostler(), "M_JOG"));
        // He runs 960 along the stick and is back in task 4 after 15 ticks.
        const int32_t *dest = _ACTOR_getPrimaryDest__X(jostler()->actor);
        EXPECT_NEAR(inthypot(dest[0] - jostler()->actor->pos[0], dest[2] - jostler()->actor->pos[2]), 960, 2);
        int32_t n = 0;
        while (jostler()->task == TASK_JOSTLE && n < 40) tick(), ++n;
        EXPECT_EQ(n, 15);
        EXPECT_EQ(jostler()->task, TASK_POSITION);
    }
}

}  // namespace
