// Crosses: the planner's choice of who meets the ball and with which
// sequence, the partner's place or run, the wait before a far ball, and
// tasks 60 and 61 up to the contact.  The demo's cross sequences meet the
// ball straight along the cross facing; here the far finish reaches 400
// ahead, so that a near contact can lose to one 576 or more out.
#include "cmn/src/ai/ptask/attack/cross.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/api/simdigest.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "tests/cmn/ai/ptask/attack/receivefixture.h"
#include "tests/cmn/ai/ptask/attack/attackenv.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/demomotion.h"

namespace {

// Sets up crosses near the goal line that side 0 attacks and checks what the planner leaves
// behind: the main player's task and sequence, his pending kick, and the partner's task. The
// planner call comes first in most tests; the tasks then run tick by tick until the contact tick
// held in taskParam1, where the kick is worked out again from the human's press or the facing.
// Ball, clock, pads and players are shared globals, so each round begins with reset(). A change of
// Ball.motionCount stands for a new flight and breaks off the tasks.
class Cross : public ReceiveFixture {
protected:
    PLAYER *passer() { return player(0, 7); }
    PLAYER *attacker() { return player(0, 9); }
    PLAYER *defender() { return player(1, 4); }
    static constexpr int32_t LINE = 2760;  // the goal line side 0 attacks

    // Edits the demo list before the world is built from it. The touch and the kick data of the
    // far finish both get 400, so the contact and the kick agree on the reach.
    bool startWorld() override {
        ANIMLIST list = DEMOANIMLIST_list();
        for (ANIMLISTSEQ &s : list.seqs) {
            if (s.name != "CROSS_FINISH_FAR") continue;
            for (ANIMLISTTAG &t : s.tags) {
                if (t.name == "TOUCH") t.fields[1] = 400;
                if (t.name == "KICKSPEC") t.fields[2] = 400;
            }
        }
        return world.start(DEMOMOTION_anims(), list);
    }
    void SetUp() override {
        ReceiveFixture::SetUp();
        AIPAD_init();
        BALL_calculateDistanceTable();  // the flight times the wait is read from
        // The positions below are written against this constant, so a field of another length must
        // fail here and not in the rows.
        ASSERT_EQ(Field.goalLineZ[1], LINE);
    }
    // Adds the height and writes the fixed-point position as well, 16 fraction bits, so that both
    // forms of the ball's position agree whichever one is read.
    static void ballAt(int32_t x, int32_t y, int32_t z) {
        MatchFixture::ballAt(x, z);
        Ball.pos[1] = y;
        Ball.fixedPos[0] = x << 16, Ball.fixedPos[1] = y << 16, Ball.fixedPos[2] = z << 16;
    }
    static std::string playing(const PLAYER *p) { return ATTACKENV_playing(p); }
    // Links pad and player in both directions and counts the human on his team. Nothing here
    // undoes it, so a caller runs reset() before the next one.
    AIPAD *humanOn(PLAYER *p) {
        AIPAD *pad = AIPAD_getPad(0);
        pad->player = p;
        p->pad = pad;
        ++Team[p->team].humanCount;
        return pad;
    }
    // Writes one tick of input into the other of the two frames, leaving the previous tick's frame
    // readable. A press is thus down in the current frame and up in the one before; call it once
    // per tick.
    static void press(AIPAD *pad, bool down) {
        pad->current ^= 1;
        AIPADFRAME &f = pad->frames[pad->current];
        std::memset(&f, 0, sizeof f);
        f.words[AIPADW_KIND] = AIPADKIND_PRESSURE;
        f.words[AIPADW_SQUARE] = down ? 255 : 0;
    }
};

// The reach of 400 decides the far rows. From 672 out the far finish meets the ball 672 - 400 =
// 272 from the line and is taken; from 1100 out it would be 700, still beyond 576, so nobody is
// chosen. In the row with equal distances both men stand at z 2232.
TEST_F(Cross, ThePlannerChoosesWhoMeetsTheBallAndHow) {
    enum Main { ATTACKER, DEFENDER, NOBODY };
    struct Row {
        const char *why;
        int32_t inside;              // the attacker's distance from the goal line
        int32_t defX, defDz;         // the defender beside and behind him
        int32_t ballX, ballY, ballZ;
        bool noOpponents;
        Main main;
        const char *seq;
        int32_t partnerTask;
        bool waits;
    } rows[] = {
        {"the contact preferred 432 inside", 528, 30, -130, 250, 0, 2200, false, ATTACKER, "CROSS_FINISH_MID", 9, false},
        {"a partner beyond 256 of his place runs", 528, 300, -200, 250, 0, 2200, false, ATTACKER, "CROSS_FINISH_MID", 61, false},
        {"equal distances from the line give the defender", 528, 60, 0, 250, 0, 2200, false, DEFENDER, "CROSS_CLEAR_FAR", 9, false},
        {"contacts 576 or more out are never chosen", 672, 30, -130, 150, 0, 2300, false, ATTACKER, "CROSS_FINISH_FAR", 9, false},
        {"no contact inside 576", 1100, 30, -130, 250, 0, 1600, false, NOBODY, nullptr, 0, false},
        {"a flight that would peak at 400 or more", 528, 30, -130, 250, 420, 2200, false, NOBODY, nullptr, 0, false},
        {"no outfield opponent", 528, 30, -130, 250, 0, 2200, true, NOBODY, nullptr, 0, false},
        {"a far ball waits", 528, 30, -130, 1500, 0, 1200, false, ATTACKER, "CROSS_WAIT", 9, true},
    };
    for (const Row &r : rows) {
        reset();
        const int32_t az = LINE - r.inside;
        place(attacker(), 0, az, 0);
        place(defender(), r.defX, az + r.defDz, 512);
        place(passer(), r.ballX + 20, r.ballZ);
        ballAt(r.ballX, r.ballY, r.ballZ);
        // Starts at slot 1, so the goalkeeper stays unflagged and the row shows that he alone does
        // not count as an opponent for the duel.
        if (r.noOpponents)
            for (int32_t i = 1; i < TEAM_PLAYERS; ++i) player(1, i)->flags |= 0x2;
        // Target and time go in as well as out: a refused cross must leave them as they were, 50
        // for the time. The bounce value is to stay 3 in either case.
        int32_t target[3] = {0, 0, az}, time = 50, bounce = 3;
        PLAYER *met = PLANB_executeCross(passer(), target, &time, &bounce);
        EXPECT_EQ(bounce, 3) << r.why;
        if (r.main == NOBODY) {
            EXPECT_EQ(met, nullptr) << r.why;
            EXPECT_EQ(target[2], az) << r.why;
            EXPECT_EQ(time, 50) << r.why;
            continue;
        }
        PLAYER *main = r.main == ATTACKER ? attacker() : defender();
        PLAYER *partner = r.main == ATTACKER ? defender() : attacker();
        ASSERT_EQ(met, main) << r.why;
        EXPECT_EQ(main->task, TASK_RECEIVECROSS) << r.why;
        // The task keeps the contact as an absolute tick, while the planner hands the passer the
        // time from now.
        EXPECT_EQ(main->taskParam1, GameTime.ticks + time) << r.why;
        EXPECT_EQ(main->taskParam2, 0) << r.why;  // the ball comes from his right: not mirrored
        EXPECT_EQ(Ball.nextPossessor, main) << r.why;
        EXPECT_EQ(playing(main), r.seq) << r.why;
        EXPECT_EQ(partner->task, r.partnerTask) << r.why;
        // A waiting player shows CROSS_WAIT, but his contact comes from the finish that follows,
        // so the touch is read from CROSS_FINISH_MID.
        const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(ATTACKENV_demoId(r.waits ? "CROSS_FINISH_MID" : r.seq));
        const ANIMSEQUENCE_TAG *touch = ANIMSEQUENCE_getTagFromSequenceAfterTime(s, TAG_TOUCH, 2, 0);
        ASSERT_NE(touch, nullptr);
        // The kick goes to the contact straight ahead of him, when he meets it.
        EXPECT_EQ(target[0], PLAYER_position(main)[0]) << r.why;
        EXPECT_EQ(target[1], touch->h[2]) << r.why;
        // The offset is added toward +z for the defender too, although he was placed facing 512;
        // the contact follows the cross facing, not the one he had.
        EXPECT_EQ(target[2], PLAYER_position(main)[2] + touch->h[1]) << r.why;
        // A sequence started at once touches at its own touch tick. With a wait in front, the
        // contact must come later than that.
        if (r.waits)
            EXPECT_GT(time, touch->tick) << r.why;
        else
            EXPECT_EQ(time, touch->tick) << r.why;
        const KICKREQUEST *k = DRIBBLE_kickRequest(main);
        // The kick is prepared at planning time, before the ball has been played, and stays
        // pending until the contact.
        EXPECT_EQ(k->kickPending, 1) << r.why;
        if (r.main == ATTACKER) {
            EXPECT_EQ(k->kickTargeted, 0) << r.why;
            EXPECT_EQ(k->direction.kind, KICKKIND_SHOT) << r.why;
            EXPECT_EQ(k->direction.chip, 1) << r.why;
        } else {
            // The clearance 800 back along the ball's path, its receiver
            // among the crossing side.
            const CROSSSTATE *st = CROSS_state(main);
            EXPECT_EQ(k->kickTargeted, 1) << r.why;
            EXPECT_EQ(st->clearTime, 80) << r.why;
            const int32_t *at = PLAYER_position(main);
            // The tolerance of 2 allows for whole-number rounding of the target.
            EXPECT_NEAR(std::hypot(st->clearTarget[0] - at[0], st->clearTarget[2] - at[2]), 800.0, 2.0) << r.why;
            EXPECT_LT(st->clearTarget[2], at[2]) << r.why;
            // Nobody is placed for the clearance in these rows, so a receiver may be missing; one
            // that exists must be of side 0.
            if (k->target.receiver) { EXPECT_EQ(k->target.receiver->team, 0) << r.why; }
        }
    }
}

// The finisher waits for the contact 60 ticks ahead in the middle finish.
class ReceiveCross : public Cross {
protected:
    // The absolute tick of the contact, the same value the task gets as its parameter.
    int32_t contact = 0;
    // Builds by hand what the planner would leave: the sequence playing, the kick set up, then the
    // task. The tests run the task straight after reset(), relying on this start being in place
    // again.
    void SetUp() override {
        Cross::SetUp();
        place(attacker(), 0, 2232, 0);
        place(defender(), 400, 1500, 0);
        ballAt(900, 0, 1800);
        const int32_t id = ATTACKENV_demoId("CROSS_FINISH_MID");
        _ACTOR_playSeqStartFacing__X(attacker()->actor, id, 0, nullptr, nullptr, 0, 1, 0, nullptr, 0, 8);
        // The 1 and 0.2 are the chip and the power that the rows below find again when the human
        // does not press.
        DRIBBLE_setupShot(attacker(), 0, 0, 1, 0.2f);
        contact = GameTime.ticks + 60;
        PLAYERTASK_setTask(attacker(), TASK_RECEIVECROSS, 0, 0, contact, 0);
    }
    // Runs the task from now to `until`, the human pressing at pressAt.
    void runUntil(int32_t until, AIPAD *pad, int32_t pressAt) {
        // Runs `until` itself too and leaves the clock one tick past it. Input is written before
        // the task runs, so a press is seen in its own tick; a pressAt of -1 matches no tick and
        // keeps the button up.
        for (; GameTime.ticks <= until; ++GameTime.ticks) {
            if (pad) press(pad, GameTime.ticks == pressAt);
            PLAYERTASK_receiveCross(attacker());
            ASSERT_EQ(attacker()->task, TASK_RECEIVECROSS);
        }
    }
};

// He presses 10 ticks into the task; the kick is worked out `after` ticks
// later.
TEST_F(ReceiveCross, AHumanFinishersShotByHisPressAndStick) {
    // The power falls in a straight line from 0.45 to 0.2 over 40 ticks: 20 after the press it is
    // 0.45 - 0.25 x 20/40 = 0.325, and 48 gives no less than 0.2. With 1024 to a full turn, 60
    // degrees is 171, which is cut to 128 (45 degrees), while 50 passes unchanged.
    struct Row {
        const char *why;
        bool presses;
        int32_t after;
        bool stick;
        int32_t stickAngle;
        float power;
        int32_t angle, chip;
    } rows[] = {
        {"at the press tick", true, 0, false, 0, 0.45f, 0, 0},
        {"20 after the press", true, 20, false, 0, 0.325f, 0, 0},
        {"40 after the press", true, 40, false, 0, 0.2f, 0, 0},
        {"48 after the press", true, 48, false, 0, 0.2f, 0, 0},
        {"the stick 60 degrees right of the goal", true, 0, true, 171, 0.45f, 128, 0},
        {"the stick 60 degrees left of the goal", true, 0, true, -171, 0.45f, -128, 0},
        {"the stick near the goal", true, 0, true, 50, 0.45f, 50, 0},
        {"no press keeps the planned chip", false, 48, false, 0, 0.2f, 0, 1},
    };
    for (const Row &r : rows) {
        reset();
        AIPAD *pad = humanOn(attacker());
        // A magnitude of 0 is a stick at rest.
        pad->magnitude = r.stick ? 127 : 0;
        pad->angle = r.stickAngle;
        const int32_t pressAt = GameTime.ticks + 10;
        runUntil(pressAt, pad, r.presses ? pressAt : -1);
        if (r.presses) { EXPECT_EQ(CROSS_state(attacker())->pressTick, pressAt) << r.why; }
        // Moves the clock without running the task, since only the distance from the press
        // matters. The latest case, 10 + 48 = 58 ticks in, is still before the contact at 60.
        GameTime.ticks = pressAt + r.after;
        CROSS_reissueKick(attacker());
        const KICKREQUEST *k = DRIBBLE_kickRequest(attacker());
        EXPECT_EQ(k->kickTargeted, 0) << r.why;
        EXPECT_FLOAT_EQ(k->direction.power, r.power) << r.why;
        EXPECT_EQ(k->direction.angle, r.angle) << r.why;
        EXPECT_EQ(k->direction.chip, r.chip) << r.why;
    }
}

// The planned chip of 1 is dropped for the computer, unlike for a human who does not press. The
// facing takes the place of the stick under the same limit: 300 becomes 128, and 100 stays.
TEST_F(ReceiveCross, AComputerFinisherShootsPlainAlongHisFacingKeptNearTheGoal) {
    for (int32_t facing : {300, 100}) {
        reset();
        attacker()->actor->facing = facing;
        runUntil(GameTime.ticks + 2, nullptr, -1);
        CROSS_reissueKick(attacker());
        const KICKREQUEST *k = DRIBBLE_kickRequest(attacker());
        EXPECT_EQ(k->direction.chip, 0) << facing;
        EXPECT_FLOAT_EQ(k->direction.power, 0.2f) << facing;
        EXPECT_EQ(k->direction.angle, facing > 128 ? 128 : facing) << facing;
    }
}

TEST_F(ReceiveCross, AtTheContactHeHandsOverToDribblingAndANewFlightDropsTheKick) {
    // Leaves the clock exactly on the contact tick, so the next call is the one that hands over.
    runUntil(contact - 1, nullptr, -1);
    PLAYERTASK_receiveCross(attacker());
    EXPECT_EQ(attacker()->task, TASK_DRIBBLE);
    reset();
    // One run on the old flight comes first, so the new count reaches a task already under way. It
    // then ends in TASK_STUN and the pending kick is cleared, which keeps it from being played on
    // another ball.
    PLAYERTASK_receiveCross(attacker());
    ++Ball.motionCount;
    ++GameTime.ticks;
    PLAYERTASK_receiveCross(attacker());
    EXPECT_EQ(attacker()->task, TASK_STUN);
    EXPECT_EQ(DRIBBLE_kickRequest(attacker())->kickPending, 0);
}

// The defender clears; the human who never presses keeps the planner's
// clearance, whose receiver is of the crossing side; a pressing human or
// the computer clears for his own side.
TEST_F(Cross, TheClearerKeepsOrReissuesTheClearance) {
    enum Who { HUMAN_NOPRESS, HUMAN_PRESS, COMPUTER };
    for (Who who : {HUMAN_NOPRESS, HUMAN_PRESS, COMPUTER}) {
        reset();
        place(attacker(), 0, 2232, 0);
        // The same distance from the line as the attacker, which gives the ball to the defender.
        // His clearance of 800 lands near z 2232 - 800 = 1432.
        place(defender(), 60, 2232, 512);
        place(passer(), 270, 2200);
        ballAt(250, 0, 2200);
        // One of each side where the clearance lands, the crossing side's nearer.
        place(player(0, 8), 60, 1440);
        // He stands farther from the landing point than the crossing side's man, so picking him
        // shows that the side decides and not the distance.
        place(player(1, 8), 200, 1440);
        AIPAD *pad = who == COMPUTER ? nullptr : humanOn(defender());
        int32_t target[3] = {0, 0, 2232}, time = 50, bounce = 0;
        ASSERT_EQ(PLANB_executeCross(passer(), target, &time, &bounce), defender());
        const PLAYER *planned = DRIBBLE_kickRequest(defender())->target.receiver;
        ASSERT_NE(planned, nullptr);
        EXPECT_EQ(planned->team, 0);
        const int32_t contact = defender()->taskParam1;
        // The first run starts the task with no input; the press is written for the second, so it
        // falls inside the task.
        PLAYERTASK_receiveCross(defender());
        if (pad) press(pad, who == HUMAN_PRESS);
        ++GameTime.ticks;
        PLAYERTASK_receiveCross(defender());
        // Jumps to the contact, where the kick is worked out again. Without a press the planned
        // receiver of side 0 must survive this.
        GameTime.ticks = contact;
        CROSS_reissueKick(defender());
        const KICKREQUEST *k = DRIBBLE_kickRequest(defender());
        ASSERT_EQ(k->kickTargeted, 1) << who;
        ASSERT_NE(k->target.receiver, nullptr) << who;
        EXPECT_EQ(k->target.receiver->team, who == HUMAN_NOPRESS ? 0 : 1) << who;
    }
}

TEST_F(Cross, ThePartnersRunEndsAtTheContactOrOnANewFlight) {
    for (bool touched : {false, true}) {
        reset();
        place(attacker(), 0, 2232, 0);
        // 300 to the side and 200 behind, the offset that makes the partner run in the planner's
        // rows.
        place(defender(), 300, 2032, 512);
        place(passer(), 270, 2200);
        ballAt(250, 0, 2200);
        int32_t target[3] = {0, 0, 2232}, time = 50, bounce = 0;
        ASSERT_EQ(PLANB_executeCross(passer(), target, &time, &bounce), attacker());
        ASSERT_EQ(defender()->task, TASK_CROSSRUN);
        const int32_t end = defender()->taskParam1;
        // He runs to the contact point itself, the target the planner returned for the kick.
        const int32_t *dest = _ACTOR_getPrimaryDest__X(defender()->actor);
        EXPECT_EQ(dest[0], target[0]);
        EXPECT_EQ(dest[2], target[2]);
        PLAYERTASK_crossRun(defender());
        if (touched) ++Ball.motionCount;
        // The clock moves on by one in both cases, but with a touch the body is skipped, so the
        // next call is the first to see the new flight. Without one the loop stops on the end
        // tick, and the call after it ends the run.
        for (++GameTime.ticks; GameTime.ticks < end && !touched; ++GameTime.ticks) {
            PLAYERTASK_crossRun(defender());
            ASSERT_EQ(defender()->task, TASK_CROSSRUN);
        }
        PLAYERTASK_crossRun(defender());
        EXPECT_EQ(defender()->task, TASK_POSITION) << touched;
    }
}

}  // namespace

namespace {

// A cross met by a human finisher who presses on the way, with the actors
// moving: the same start gives the same match state, tick for tick.
TEST_F(Cross, ACrossWithAHumanFinisherReplaysIdentically) {
    auto run = [this] {
        reset();
        place(attacker(), 0, 2232, 0);
        place(defender(), 30, 2102, 512);
        place(passer(), 1520, 1200);
        ballAt(1500, 0, 1200);
        AIPAD *pad = humanOn(attacker());
        int32_t target[3] = {0, 0, 2232}, time = 50, bounce = 0;
        std::vector<uint64_t> digests;
        // An empty list marks a start that went to the wrong man; the check on the first run turns
        // it into a failure, as two empty lists would compare equal.
        if (PLANB_executeCross(passer(), target, &time, &bounce) != attacker()) return digests;
        // Ten ticks past the contact take in the handover as well. The order within a tick is
        // fixed: clock, actors, input, tasks, digest.
        for (int32_t n = 0; n < time + 10; ++n) {
            ++GameTime.ticks;
            ACTOR_advanceTimer(0x10000);
            for (PLAYER *p : {attacker(), defender()}) _ACTOR_update__X(p->actor, 1);
            press(pad, n == 5);
            // Only the cross task and the partner's task 9 are run; once the finisher has been
            // handed to dribbling, just his actor goes on.
            for (PLAYER *p : {attacker(), defender()})
                if (p->handler && (p->task == TASK_RECEIVECROSS || p->task == 9)) p->handler(p);
            // The seed is the same at each tick, so digests do not build on one another and the
            // first one that differs names the tick where the runs part.
            uint64_t h = 0xCBF29CE484222325ull;
            SIMDIGEST_addCrossesAndHeaders(h);
            SIMDIGEST_addDribbling(h);
            digests.push_back(h);
        }
        return digests;
    };
    const std::vector<uint64_t> first = run();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

}  // namespace
