// The goalkeeper's charge tackle: which two-player tackle fits, and what
// the charge does with it (a gather, a deflection during a shot, a miss or
// a plain step), with the events each sends.
#include "cmn/src/ai/ptask/defend/gktackle.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/ptask/defend/gktacklescore.h"
#include "core/intmath.h"
#include "tests/cmn/ai/ptask/defend/standingfixture.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/demomotion.h"

namespace {

// The fixture lines up a carrier, the ball and the keeper on one line, then a test either asks the
// search for a tackle with found() or runs the whole task with charge(). Facings count 1024 to a
// turn, so adding 512 turns the keeper round to look back at the carrier.
class GkTackle : public StandingTackleFixture {
protected:
    // The carrier at (x, z) facing `facing`, the ball `ball` ahead of him
    // and the keeper `gap` ahead of him, facing him.
    void face(int32_t x, int32_t z, int32_t facing, int32_t gap, int32_t ball = 16) {
        // For example, face(0, -2300, 512, 32) looks down -z: the ball lands at z -2316 and the
        // keeper at z -2332, 16 beyond it, facing +z.
        int32_t at[3] = {x, 0, z}, b[3] = {0, 0, 0}, k[3] = {0, 0, 0};
        place(carrier(), x, z, facing);
        addpolarcoordxz(at, ball, facing, b);
        addpolarcoordxz(at, gap, facing, k);
        place(keeper(), k[0], k[2], facing + 512);
        carrierHasBallAt(b[0], b[2]);
    }
    // The id starts at -1, so a search that finds nothing can be told from one that returns a real
    // sequence.
    int32_t found(PLAYER *tackler, int32_t flags, int32_t *seq = nullptr) {
        int32_t id = -1;
        const int32_t r = TACKLE_findBest(tackler, carrier(), KEEPERTACKLE_TYPE, flags, &id, nullptr, nullptr,
                                          nullptr, nullptr);
        if (seq) *seq = id;
        return r;
    }
    void charge(int32_t shot) {
        // The tacklee has to be set first, because the task already picks its tackle and sends its
        // opening events inside PLAYERTASK_setTask; the tests check both without a tick in
        // between.
        keeper()->tacklee = carrier();
        PLAYERTASK_setTask(keeper(), TASK_ONETIMERTACKLE, 1, 0, shot, 0);
    }
};

// Each case changes one thing from the fitting pose. The last two share a position and differ only
// in the tackler, which shows that the penalty area limits the keeper and not an outfield player.
TEST_F(GkTackle, ATackleFitsOnlyFacingTheCarrierInsideThePenaltyArea) {
    struct Case {
        const char *why;
        int32_t x, z, carrierFacing, keeperTurn;
        bool keeperTackles, fits;
    };
    const Case cases[] = {
        {"face to face", 0, -2300, 512, 0, true, true},
        {"100 off his facing", 0, -2300, 512, 100, true, true},
        {"200 off his facing", 0, -2300, 512, 200, true, false},
        {"wide of the penalty area", 1200, -2300, 512, 0, true, false},
        {"out in front of it", 0, -1500, 512, 0, true, false},
        {"an outfield tackler out there", 0, -1500, 512, 0, false, true},
    };
    for (const Case &c : cases) {
        face(c.x, c.z, c.carrierFacing, 32);
        PLAYER *tackler = keeper();
        if (!c.keeperTackles) {
            tackler = player(0, 5);
            // The outfield player copies the keeper's spot and facing, so this must come before
            // the keeper is sent back to his goal.
            place(tackler, keeper()->actor->pos[0], keeper()->actor->pos[2], keeper()->actor->facing);
            place(keeper(), 0, -2700);
        }
        // Only the facing changes here, not the position, so the 100 and 200 cases bracket the
        // facing tolerance alone.
        _ACTOR_blipFaceAngle__X(tackler->actor, tackler->actor->facing + c.keeperTurn);
        int32_t seq = -1;
        EXPECT_EQ(found(tackler, 1, &seq), c.fits ? 1 : 0) << c.why;
        EXPECT_EQ(seq, c.fits ? gatherSeq()->id : -1) << c.why;
        // The same search with no outputs wanted: every result pointer may be null and the answer
        // must not change.
        EXPECT_EQ(TACKLE_findBest(tackler, carrier(), KEEPERTACKLE_TYPE, 1, nullptr, nullptr, nullptr, nullptr,
                                  nullptr),
                  c.fits ? 1 : 0)
            << c.why;
    }
}

TEST_F(GkTackle, FacingsAreComparedAsPlainNumbers) {
    // The carrier faces -100: the keeper facing him faces 412.  Unmirrored
    // the tackle starts at -612, the same direction 1024 away in plain
    // numbers, and is rejected; mirrored it starts at 412.
    face(0, -2300, -100, 32);
    ASSERT_EQ(keeper()->actor->facing, 412);
    int32_t facing = 0;
    // The start facing is the carrier's less 512 unmirrored and plus 512 mirrored: -100 gives -612
    // and 412. It is written even when the score is 0, which is what lets the next line check the
    // rejected value.
    EXPECT_EQ(TACKLE_scoreAnim(keeper(), carrier(), gatherSeq(), 0, nullptr, nullptr, &facing), 0.0f);
    EXPECT_EQ(facing, -612);
    EXPECT_GT(TACKLE_scoreAnim(keeper(), carrier(), gatherSeq(), 1, nullptr, nullptr, &facing), 0.0f);
    EXPECT_EQ(facing, 412);
}

TEST_F(GkTackle, TheTolerancesBoundTheCorrection) {
    face(0, -2300, 512, 32);
    // The outputs start at values the search should not return, so an output left unwritten fails
    // the checks below.
    int32_t dx = 99, dz = 99, facing = 99, seq = -1, mirror = -1;
    ASSERT_EQ(TACKLE_findBest(keeper(), carrier(), KEEPERTACKLE_TYPE, 1, &seq, &mirror, &dx, &dz, &facing), 1);
    EXPECT_EQ(mirror, 0);  // mirrored, the start facing is a whole turn off
    EXPECT_EQ(facing, 0);
    EXPECT_EQ(dx, 0);
    EXPECT_NEAR(dz, 16, 1);  // onto the ball, 16 nearer the carrier
    // A keeper 20 off his place beside the carrier is still within 32 of it
    // and of the start; 40 off is not; without the keys nothing ever fits.
    place(keeper(), 20, -2332, 0);
    EXPECT_EQ(found(keeper(), 1), 1);
    place(keeper(), 40, -2332, 0);
    EXPECT_EQ(found(keeper(), 1), 0);
    // Back on the exact place that fitted above, so the refusal that follows can only come from
    // the zero tolerance.
    place(keeper(), 0, -2332, 0);
    VAR_setInt("STRIPPEE_BLIP_TOLERANCE", 0);
    EXPECT_EQ(found(keeper(), 1), 0);
}

TEST_F(GkTackle, ACarrierWhoLostTheBallEndsTheChargeAtOnce) {
    face(0, -2300, 512, 32);
    // face() has just given him the ball, so it is taken away afterwards. The charge must then end
    // inside the task's start, before even the opening events 137 and 138 are sent.
    BALL_clearPossessorAccidental(carrier(), 0);
    charge(0);
    EXPECT_EQ(keeper()->task, TASK_GOALIEPOSITION);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GkTackle, AGatherTakesTheBallInHisHandsAndHoldsIt) {
    VAR_setInt("GOALIE_TIME_BEFORE_CPU_KICK", 1000);
    face(0, -2300, 512, 32);
    charge(0);
    ASSERT_EQ(keeper()->taskStep, GKTACKLESTEP_CONTACT);
    EXPECT_TRUE(plays(keeper(), gatherSeq()));
    EXPECT_TRUE(plays(carrier(), partnerSeq(gatherSeq())));
    EXPECT_EQ(carrier()->task, TASK_STUNFIXED);
    // The holding flag is set as the gather starts, while Ball.possessor changes only at the
    // contact 6 ticks later. Code that reads the flag during those ticks must not assume he has
    // the ball.
    EXPECT_EQ(GOALIEDATA_GetHoldingBall(keeper()), 1);
    EXPECT_EQ(keeper()->taskParam2, GameTime.ticks + 6);
    EXPECT_EQ((std::vector<int32_t>{137, 138, 47}), ids());
    EXPECT_EQ(last(138)->record.foulFlag, 4);
    EXPECT_EQ(last(47)->record.fouler, carrier());
    while (GameTime.ticks < keeper()->taskParam2 - 1) tick(keeper());
    // The loop stops one tick short of the contact tick in taskParam2, so this check and the one
    // after the next tick pin the change of possession to that exact tick.
    EXPECT_NE(Ball.possessor, keeper());
    tick(keeper());
    EXPECT_EQ(Ball.possessor, keeper());
    EXPECT_EQ(Ball.controller, keeper());
    // The list runs on from the three events of the start; the contact adds the last five in this
    // order.
    EXPECT_EQ((std::vector<int32_t>{137, 138, 47, 145, 107, 139, 141, 135}), ids());
    const TACKLEEVENT &gathered = last(107)->record;
    EXPECT_EQ(gathered.fouler, keeper());
    EXPECT_EQ(gathered.word4, 8);
    EXPECT_EQ(gathered.victimAngle, 1);  // word 5
    EXPECT_EQ(last(139)->record.result, 1);
    EXPECT_EQ(last(141)->record.outcome, 5);
    EXPECT_EQ(last(141)->record.receiver, nullptr);
    tickWhile(keeper(), TASK_ONETIMERTACKLE);
    EXPECT_EQ(keeper()->task, TASK_GOALIEPOSSESS);
    EXPECT_EQ(Ball.possessor, keeper());
}

TEST_F(GkTackle, DuringAShotWithNothingToDeflectItRetriesAsAPlainCharge) {
    face(0, -2300, 512, 32);  // the deflection needs the carrier 80 away
    charge(1);
    // The shot flag passed to charge() has been dropped from 1 to 0 by the retry. Both attempts
    // announce themselves, so 137 and 138 appear twice, and 47 follows only with the gather.
    EXPECT_EQ(keeper()->taskParam1, 0);
    EXPECT_TRUE(plays(keeper(), gatherSeq()));
    EXPECT_EQ((std::vector<int32_t>{137, 138, 137, 138, 47}), ids());
}

TEST_F(GkTackle, ADeflectionKnocksTheBallAwayAndSendsHimBackToPositioning) {
    // The keeper stands at z -2380, the 80 from the carrier that the deflection needs, with the
    // ball at z -2356, 24 in front of him.
    face(0, -2300, 512, 80, 56);
    GOALIEDATA_SetOpponentShotInProgress(keeper(), 1);
    charge(1);
    ASSERT_TRUE(plays(keeper(), deflectSeq()));
    EXPECT_EQ(keeper()->taskParam1, 1);
    const int32_t flight = Ball.motionCount;
    // A change of motionCount marks the moment the ball is knocked away. The limit of 40 ticks
    // makes a deflection that never comes fail at the assertion below instead of looping for ever.
    for (int32_t n = 0; n < 40 && Ball.motionCount == flight; ++n) tick(keeper());
    ASSERT_NE(Ball.motionCount, flight);
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_EQ(GOALIEDATA_GetHoldingBall(keeper()), 0);
    EXPECT_GE(_ACTOR_getAnimTime__X(keeper()->actor), 8);  // at the scripted kick, not the contact
    EXPECT_EQ(Ball.lastKicker, keeper());
    // The marks of both players must match the count after the knock, not the one the charge
    // started with.
    EXPECT_EQ(keeper()->ballMotionMark, Ball.motionCount);
    EXPECT_EQ(carrier()->ballMotionMark, Ball.motionCount);
    EXPECT_EQ(last(141)->record.outcome, 5);
    tickWhile(keeper(), TASK_ONETIMERTACKLE);
    EXPECT_EQ(keeper()->task, TASK_GOALIEPOSITION);
    EXPECT_NE(Ball.possessor, keeper());
    // The flag was set before the charge, so this shows that the task clears it by the time he is
    // back in position.
    EXPECT_EQ(GOALIEDATA_GetOpponentShotInProgress(keeper()), 0);
}

TEST_F(GkTackle, WithoutATackleHeMissesOrStepsInAndLeavesTheBall) {
    struct Case {
        const char *why;
        int32_t gap;
        bool misses;
    };
    const Case cases[] = {
        {"at the miss's place", 40, true},
        {"too far for the miss", 120, false},
    };
    for (const Case &c : cases) {
        // The framework has already set up the first case; later ones need a new world, or the
        // events and tasks of the case before would still be there.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        VAR_setInt("DISABLE_CONS_TACKLE", 1);
        face(0, -2300, 512, c.gap);
        charge(1);
        // The miss sequence is the carrier's side of the pair, so the keeper plays its partner. At
        // a gap of 120 he is 80 from the miss's place, beyond the 48 he can make up before the
        // hit, and takes the plain step.
        EXPECT_TRUE(c.misses ? plays(keeper(), partnerSeq(missSeq())) : plays(keeper(), "TK_RUN_TACKLE_STEP_LEFT"))
            << c.why;
        EXPECT_EQ(keeper()->taskParam1, 0) << c.why;
        // There is no contact to wait for, so the task is at its end step and has sent its closing
        // event 135 before the first tick.
        EXPECT_EQ(keeper()->taskStep, GKTACKLESTEP_END) << c.why;
        ASSERT_NE(last(141), nullptr) << c.why;
        EXPECT_EQ(last(141)->record.outcome, 1) << c.why;
        EXPECT_EQ(ids().back(), 135) << c.why;
        EXPECT_EQ(Ball.possessor, carrier()) << c.why;
        tickWhile(keeper(), TASK_ONETIMERTACKLE);
        // Nothing was won: back to positioning, not holding a ball he lacks.
        EXPECT_EQ(keeper()->task, TASK_GOALIEPOSITION) << c.why;
        EXPECT_EQ(GOALIEDATA_GetHoldingBall(keeper()), 0) << c.why;
    }
}

// The demo's miss with its hit moved to the given tick.
class GkMissHit : public GkTackle {
protected:
    // This is read while the world is being built, before a test body runs, so the value has to
    // come from the initializer; setting it in the body would be too late.
    int16_t hitTick = 0;
    bool startWorld() override {
        ANIMLIST list = DEMOANIMLIST_list();
        for (ANIMLISTSEQ &s : list.seqs)
            if (s.name == "GK_MISS_TACKLEE")
                for (ANIMLISTTAG &t : s.tags)
                    if (t.name == "HIT") t.tick = hitTick;
        return world.start(DEMOMOTION_anims(), list);
    }
};

TEST_F(GkMissHit, AMissHitAtTickZeroIsNeverChosen) {
    // A gap of 40 is the miss's exact place, which scores 1000 with the normal hit tick. The
    // distance is 0 and so within even a reach of 0, which leaves the hit tick as the only ground
    // for refusing it.
    face(0, -2300, 512, 40);
    const ANIMSEQUENCE *miss = missSeq();
    ASSERT_NE(miss, nullptr);
    EXPECT_EQ(ANIMSEQUENCE_getHitTime(miss), 0);
    int32_t at[3] = {};
    EXPECT_EQ(TACKLE_scoreMissAnim(keeper(), carrier(), miss, 0, at), 0.0f);
    EXPECT_EQ(TACKLE_findBestMiss(keeper(), carrier(), MISSTACKLE_TYPE, MISSTACKLE_FLAGS, nullptr, nullptr, nullptr),
              0);
}

TEST_F(GkTackle, AMissScoresByTheDistanceToItsPlaceWithinReach) {
    const ANIMSEQUENCE *miss = missSeq();
    struct Case {
        int32_t gap;
        // The score is 1 over the distance to the place, with 1000 standing in when that distance
        // is 0. The reach is 8 ticks at 6, or 48: a gap of 87 is 47 away and scores 1/47, while 89
        // is 49 away and scores 0.
        float score;
    };
    // The place is 40 ahead of the carrier; the hit at 8 allows 6 a tick.
    const Case cases[] = {{40, 1000.0f}, {50, 0.1f}, {87, 1.0f / 47}, {89, 0.0f}};
    for (const Case &c : cases) {
        face(0, -2300, 512, c.gap);
        int32_t at[3] = {};
        EXPECT_FLOAT_EQ(TACKLE_scoreMissAnim(keeper(), carrier(), miss, 0, at), c.score) << c.gap;
        // The place depends on the carrier alone, -2300 less 40, and is written even for the gap
        // that scores 0.
        EXPECT_EQ(at[2], -2340) << c.gap;
    }
}

}  // namespace
