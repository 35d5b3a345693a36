// The sliding tackle task: what a slide reports in each kind of contact,
// where a won ball goes and how the slider's animations chain until he
// collects it.
#include "cmn/src/ai/ptask/defend/slidetask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/defend/slidecontact.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/ai/ptask/defend/tacklerecorder.h"

namespace {

using Sent = TACKLESENT;
std::vector<Sent> &sent = TACKLERECORDER_sent();
constexpr auto keep = TACKLERECORDER_keep;

constexpr auto ids = TACKLERECORDER_ids;
constexpr auto last = TACKLERECORDER_last;

// Runs a slider and a tacklee through whole slides without the match's own update. startSlide sets
// up the pose and starts the task, and tick then moves time on, lets the test place the men and
// runs the slider's handler, so a test decides in which tick the feet meet the ball or the
// tacklee. What the slide reports is collected in sent, and the remaining results are read from
// the players, the ball and tackle_info.
class SlideTask : public MatchFixture {
protected:
    PLAYER *slider() { return player(0, 5); }
    PLAYER *tacklee() { return player(1, 9); }

    void SetUp() override {
        MatchFixture::SetUp();
        EVENTMGR_purge();
        sent.clear();
        // Payload lengths differ between these events, so each is registered with its own size
        // from the table.
        for (int32_t id : {26, 47, 74, 135, 137, 138, 139, 141, 145})
            ASSERT_EQ(EVENTMGR_registerEvent(id, BEEVENTS_payloadBytes[id], keep), 1);
        VAR_setInt("AGGRESSIVE_TACKLE_BALL_SIZE", 10);
        VAR_setInt("AGGRESSIVE_TACKLE_FOOT_HEIGHT", 20);
        VAR_setInt("AGGRESSIVE_TACKLE_TACKLEE_FOOT_SIZE", 12);
        // An injured tacklee would change the result of event 139 to 3, while the contact test
        // expects 1 or 2.
        VAR_setInt("INJURY_PERCENTAGE", 0);
        outfieldInOwnRows();
        // The two goalkeepers go to their own ends, far from the slide, which takes place around x
        // 300 and z 200 to 330.
        for (int32_t side = 0; side < 2; ++side) place(player(side, 0), 0, side ? 2700 : -2700);
        // A fixed seed makes random draws repeat from run to run.
        seedsimrand(1);
    }
    void TearDown() override {
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }

    // Moves a player without stopping his animation.
    static void moveTo(PLAYER *p, int32_t x, int32_t z) {
        const int32_t at[3] = {x, 0, z};
        _ACTOR_blip__X(p->actor, at);
        // The player holds a position of his own beside the actor's, and both have to agree when
        // the handler runs later in the same tick.
        std::memcpy(p->pos, at, sizeof p->pos);
    }
    // One tick: the animations, the countdown as team control lowers it,
    // the test's placing, then the slider's task.
    void tick(const std::function<void()> &arrange = {}) {
        // The clock moves before the handler runs, so a contact tick 20 ahead of the start is
        // handled in the twentieth call.
        ++GameTime.ticks;
        ACTOR_advanceTimer(0x10000);
        for (PLAYER *p : {slider(), tacklee()}) {
            _ACTOR_update__X(p->actor, 1);
            if (p->incapacitated > 0) --p->incapacitated;
        }
        // Placing comes after the animation update, which could otherwise move the men off their
        // spots, and before the handler, which has to see them there.
        if (arrange) arrange();
        if (slider()->handler) slider()->handler(slider());
    }
    // Ticks until the slider plays the named sequence (at most limit).
    bool tickUntilPlaying(const char *name, int32_t limit = 120) {
        // The name is checked before each tick, so a sequence that is already playing costs no
        // time.
        for (int32_t n = 0; n < limit; ++n) {
            if (ANIMSEQUENCE_isSequenceThisName(slider()->actor->sequence, name)) return true;
            tick();
        }
        return false;
    }
    // Starts a slide from the front and wins the ball in the next tick.
    void winBall() {
        startSlide(512, false);
        // The ball is at z 330, so z 320 brings the slider within reach of it, while the tacklee
        // at 260 is left 60 behind.
        tick([&] { moveTo(slider(), 300, 320); });
        // A failed ASSERT leaves just this helper; the test that called it goes on with its next
        // line.
        ASSERT_EQ(tackle_info.ballHeld, 1);
        // Both men are moved apart at once so that the following ticks bring no second contact.
        moveTo(slider(), 300, -400);
        moveTo(tacklee(), 900, 900);
    }
    void slideUntilOver(int32_t limit = 120) {
        for (int32_t n = 0; n < limit && slider()->task == TASK_AGGRESSIVETACKLE; ++n) tick();
        // A slide that does not end by itself fails here after limit ticks instead of hanging the
        // test.
        ASSERT_NE(slider()->task, TASK_AGGRESSIVETACKLE);
    }
    // The slider at (x, z) facing +z, the tacklee 60 ahead facing `facing`.
    void startSlide(int32_t facing, bool tackleeHasBall) {
        place(slider(), 300, 200, 0);
        place(tacklee(), 300, 260, facing);
        // Slider, tacklee and ball share one x, so the ball is straight ahead, which is where the
        // foul record's tackler angle of 0 comes from.
        ballAt(300, 330);
        if (tackleeHasBall) BALL_setPossessor(tacklee(), 0);
        slider()->tacklee = tacklee();
        slider()->tackleKind = TACKLEKIND_SLIDE;
        // This has to come last. The slide starts inside the call, and the direction of the tackle
        // and the contact tick are already fixed when it returns.
        PLAYERTASK_setTask(slider(), TASK_AGGRESSIVETACKLE, 1, 0, 0, 0);
    }
};

TEST_F(SlideTask, EachContactReportsItsEventsInOrder) {
    enum Touch { NOTHING, FEET_FIRST, BALL_THEN_FEET, LATE_FEET };
    struct Case {
        const char *why;
        int32_t facing;
        bool hasBall;
        Touch touch;
        std::vector<int32_t> events;
        int32_t foul, feetMet, won, tackles;
    };
    // In each row 137, 138 and 145 come from the start. Winning the ball sends 141 at once, before
    // the 47 and 139 of the feet that meet a tick later. Feet that meet after the contact tick
    // still send 47, but no 139, and count neither as feet met nor as a tackle.
    const Case cases[] = {
        {"from behind, the feet before the ball", 0, true, FEET_FIRST, {137, 138, 145, 47, 139, 74, 141}, 1, 1, 0, 1},
        {"from the front, the ball then the feet", 512, false, BALL_THEN_FEET,
         {137, 138, 145, 141, 47, 139, 135}, 0, 1, 1, 1},
        {"the feet after the contact tick", 512, false, LATE_FEET, {137, 138, 145, 47, 141, 135, 141}, 0, 0, 0, 0},
        {"nothing touched", 512, false, NOTHING, {137, 138, 145, 141, 135, 141}, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        if (&c != cases) {  // a fresh match for each case
            TearDown();
            SetUp();
        }
        // The test compares the growth of the counter, so its starting value does not matter.
        const uint32_t before = slider()->stats->tackles;
        startSlide(c.facing, c.hasBall);
        ASSERT_EQ(slider()->taskStep, SLIDESTEP_SLIDING) << c.why;
        EXPECT_EQ(slider()->fromBehind, c.facing == 0 ? 1 : 0) << c.why;
        EXPECT_EQ(slider()->contactTick, GameTime.ticks + 20) << c.why;  // the demo slide lets go at 20
        // He leaves after the start, so the slide begins in the same pose as in the other rows and
        // then finds nobody.
        if (c.touch == NOTHING) moveTo(tacklee(), 900, 900);
        const auto away = [&] { moveTo(slider(), 300, -400); };  // meets nothing there
        // This is 2 past the tacklee's spot and 68 short of the ball, so it can meet his feet
        // without touching the ball.
        const auto ontoTacklee = [&] { moveTo(slider(), 300, 262); };
        switch (c.touch) {
        case NOTHING: break;
        case FEET_FIRST: tick(ontoTacklee); break;
        case BALL_THEN_FEET:
            tick([&] { moveTo(slider(), 300, 320); });
            // The ball has been won in the tick before; moving it away leaves the tacklee as the
            // one thing to meet in the next tick.
            ballAt(900, 300);
            tick(ontoTacklee);
            break;
        case LATE_FEET:
            ballAt(900, 300);
            while (GameTime.ticks + 1 < slider()->contactTick) tick(away);
            // This is the contact tick itself, passed with nothing in reach. The tick after it
            // brings the men together, one too late to count as a tackle.
            tick([&] {
                away();
                moveTo(tacklee(), 900, 900);
            });
            tick([&] {
                moveTo(tacklee(), 300, 260);
                ontoTacklee();
            });
            break;
        }
        while (slider()->task == TASK_AGGRESSIVETACKLE && GameTime.ticks < 200) tick(away);
        // The loop above also stops at tick 200, so this call is what fails the case if the slide
        // is still running.
        slideUntilOver();
        EXPECT_EQ(ids(), c.events) << c.why;
        EXPECT_EQ(tackle_info.foul, c.foul) << c.why;
        EXPECT_EQ(tackle_info.feetMet, c.feetMet) << c.why;
        EXPECT_EQ(tackle_info.ballHeld, c.won) << c.why;
        EXPECT_EQ(slider()->stats->tackles - before, static_cast<uint32_t>(c.tackles)) << c.why;
        for (const Sent &s : sent) {
            // Event 47 is about the tacklee, so its first field names him and not the slider. The
            // second field is read just from payloads of at least 8 bytes.
            EXPECT_EQ(s.record.fouler, s.id == 47 ? tacklee() : slider()) << c.why << " " << s.id;
            if (s.id != 47 && BEEVENTS_payloadBytes[s.id] >= 8) { EXPECT_EQ(s.record.fouled, tacklee()) << c.why << " " << s.id; }
        }
        if (const Sent *contact = last(139)) { EXPECT_EQ(contact->record.result, c.foul ? 2 : 1) << c.why; }
        if (const Sent *foul = last(74)) {
            EXPECT_EQ(foul->record.victimAngle, 0) << c.why;  // the tacklee's facing
            EXPECT_EQ(foul->record.tacklerAngle, 0) << c.why;  // the ball straight ahead
            EXPECT_EQ(foul->record.foulFlag, TACKLEKIND_SLIDE) << c.why;
        }
        if (c.touch != NOTHING) {  // stunned, or kept stumbling from the collision
            EXPECT_TRUE(tacklee()->task == TASK_STUN || tacklee()->task == TASK_STUMBLE) << c.why;
        }
    }
}

TEST_F(SlideTask, AWonBallRollsToTheRecoveryPointAndIsCollectedThere) {
    winBall();
    PLAYER *s = slider();
    EXPECT_EQ(Ball.nextPossessor, s);
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_EQ(Ball.lastPossessor, s);
    // This pairs the recovery with the ball's current motion. While the two counts agree nobody
    // has played the ball since it was won; the end of this test raises the ball's count to break
    // the match.
    EXPECT_EQ(s->recoveryBallMotion, Ball.motionCount);
    EXPECT_EQ(Ball.landingPos[0], s->recoveryPoint[0]);
    EXPECT_EQ(Ball.landingPos[2], s->recoveryPoint[2]);
    EXPECT_EQ(reinterpret_cast<void *>(s->actor->animCallback), reinterpret_cast<void *>(TACKLE_callback));
    ASSERT_NE(last(141), nullptr);
    EXPECT_EQ(last(141)->record.outcome, 5);
    EXPECT_EQ(last(141)->record.receiver, s);
    EXPECT_EQ(tacklee()->task, TASK_STUN);
    EXPECT_EQ(tacklee()->taskParam1, 20);

    // The chain the slider's animations follow.
    const auto id = [](const char *name) { return ANIMSEQUENCE_getSequenceIDFromName(name); };
    // The lambda calls the callback directly, the way the actor does when a sequence ends, and
    // returns the id of the sequence to play next. The pointer is cleared on each call so that a
    // value left by the one before cannot pass.
    void *nextCallback = nullptr;
    int32_t facing = 0, start = 0, mirrored = 1;
    const auto after = [&](const char *name) {
        nextCallback = nullptr;
        return TACKLE_callback(id(name), id("M_STAND"), &nextCallback, s, &facing, &start, &mirrored);
    };
    const void *self = reinterpret_cast<void *>(TACKLE_callback);
    EXPECT_EQ(after("TK_SLIDE_TACKLE_FORWARD5"), id("AFTER_SLIDE_TACKLE"));
    EXPECT_EQ(nextCallback, self);
    // The real animation has to get this far as well, because the next callback step is tried on a
    // slider who is already down.
    ASSERT_TRUE(tickUntilPlaying("AFTER_SLIDE_TACKLE"));
    tick();
    ASSERT_EQ(s->task, TASK_STUN);  // the slide is over: down until he is up
    // The stun's parameter is a length. If it began at tick 50 for a recovery at 80, it is 30, and
    // with the clock now at 51 the sum is 30 + 51 - 1 = 80.
    EXPECT_EQ(s->taskParam1 + GameTime.ticks - 1, s->recoveryTick);  // started in the tick before
    s->actor->mirrored = 1;
    EXPECT_EQ(after("AFTER_SLIDE_TACKLE"), id("B_FT_TP_MV_0L_0"));
    EXPECT_EQ(nextCallback, self);
    EXPECT_EQ(s->task, TASK_AUTOTACKLE);
    // Unlike the stun's length, this parameter is the recovery tick itself, a point on the match
    // clock.
    EXPECT_EQ(s->taskParam1, s->recoveryTick);
    EXPECT_EQ(s->taskParam2, 1);
    EXPECT_EQ(AUTOTACKLE_task(s)->collectSeq, ANIMSEQUENCE_getSequenceFromName("B_FT_TP_MV_0L_0"));
    EXPECT_EQ(Ball.nextPossessor, s);
    EXPECT_EQ(after("B_FT_TP_MV_0L_0"), id("DEFAULT_AFTER_TACKLE"));
    // A null callback ends the chain, so the sequence after the collection is played without
    // asking again.
    EXPECT_EQ(nextCallback, nullptr);

    // Once somebody else has played the ball: up, then a jog.
    ++Ball.motionCount;
    // Getting up is the same whether or not the ball is still his; the motion count decides the
    // step after it.
    EXPECT_EQ(after("TK_SLIDE_TACKLE_FORWARD5"), id("AFTER_SLIDE_TACKLE"));
    EXPECT_EQ(nextCallback, self);
    EXPECT_EQ(after("AFTER_SLIDE_TACKLE"), id("M_JOG"));
    EXPECT_EQ(nextCallback, nullptr);
}

TEST_F(SlideTask, AWonBallGoesToATeamMateAtTheRecoveryPoint) {
    startSlide(512, false);
    PLAYER *mate = player(0, 6);
    // The recovery point exists once the slide has started, so the mate is placed after startSlide
    // but before the tick that wins the ball.
    place(mate, slider()->recoveryPoint[0], slider()->recoveryPoint[2]);
    tick([&] { moveTo(slider(), 300, 320); });
    ASSERT_EQ(tackle_info.ballHeld, 1);
    ASSERT_NE(last(141), nullptr);
    EXPECT_EQ(last(141)->record.receiver, mate);
    EXPECT_EQ(Ball.nextPossessor, slider());  // the slider's touch is the last
    // With a mate receiving the ball the slider has nothing to collect: no callback is left on
    // him, his recovery is not tied to the ball's motion, and he ends in a plain stun.
    EXPECT_EQ(slider()->actor->animCallback, nullptr);
    EXPECT_NE(slider()->recoveryBallMotion, Ball.motionCount);
    while (slider()->task == TASK_AGGRESSIVETACKLE && GameTime.ticks < 200) tick([&] { moveTo(slider(), 300, -400); });
    EXPECT_EQ(slider()->task, TASK_STUN);
}

TEST_F(SlideTask, ASlideIsNotRestartedWhileSliding) {
    place(slider(), 300, 200, 0);
    const int32_t slide = ANIMSEQUENCE_getSequenceIDFromName("TK_SLIDE_TACKLE_FORWARD5");
    // The sequence is put on the actor directly, without a task, so the refusal below depends on
    // what he is playing and not on an earlier slide task.
    _ACTOR_playSeqMatchFacing__X(slider()->actor, slide, nullptr, nullptr, 0, 0, 0, nullptr, 0, 0);
    PLAYERTASK_setTask(slider(), TASK_AGGRESSIVETACKLE, 1, 0, 0, 0);
    EXPECT_EQ(slider()->task, TASK_DEFAULT);
    EXPECT_TRUE(sent.empty());
}

}  // namespace

namespace {

// The demo data without the slide sequence.
class SlideWithoutSequence : public SlideTask {
protected:
    bool startWorld() override {
        // The list is a copy, so renaming an entry leaves the demo data of the other tests as it
        // was.
        ANIMLIST list = DEMOANIMLIST_list();
        for (ANIMLISTSEQ &s : list.seqs)
            if (s.name == "TK_SLIDE_TACKLE_FORWARD5") s.name = "TK_SLIDE_RENAMED";
        return world.start(DEMOMOTION_anims(), list);
    }
};

// The slide looks its sequence up by name and gives up inside startSlide, before a tick has run.
// Nothing may be left behind by then: no event sent, and the ball still with the tacklee.
TEST_F(SlideWithoutSequence, TheSlideEndsBeforeItStarts) {
    startSlide(0, true);
    EXPECT_EQ(slider()->task, TASK_DEFAULT);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Ball.possessor, tacklee());
}

}  // namespace
