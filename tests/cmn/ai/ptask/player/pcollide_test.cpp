// Player collisions: the collision with the player ahead, the automatic
// tackle on a loose or weakly held ball, and the blocker search.
#include "cmn/src/ai/ptask/player/autotackle.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Drives the collision check of one player through its outcomes: a collision move with a stun, an
// automatic tackle, or nothing. Each test places the players and the ball, then calls run, which
// sets the motion, rebuilds the Voronoi diagrams and makes the check. The result is read from the
// return value, the task and the name of the sequence being played. Both case tables work on one
// world, so each round first undoes the stun, tasks and possession of the round before. Speeds are
// in 16.16 fixed point, with this constant as one unit.
constexpr int32_t ONE = 65536;

class Collide : public MatchFixture {
protected:
    PLAYER *p() { return player(0, 5); }
    void SetUp() override {
        MatchFixture::SetUp();
        // Allocated before any diagram is built and released in TearDown before the base fixture
        // goes.
        SPATIAL_allocVoronoiMemory();
        VAR_setInt("COLLISION_DETECTION", 1);
        VAR_setInt("AUTO_TACKLING", 1);
        outfieldInOwnRows();
        for (int32_t side = 0; side < 2; ++side) place(player(side, 0), 0, side ? 2700 : -2700);
        place(p(), 0, 0);
        // Keeps the ball out of reach, so that a test without its own ball placement sees only
        // player collisions.
        farBall();
    }
    void TearDown() override {
        SPATIAL_purgeVoronoiMemory();
        MatchFixture::TearDown();
    }
    static void farBall() {
        const int32_t at[3] = {1200, 0, -1200};
        BALL_resetPosition(at, 0, 0);
    }
    static void ballNear(int32_t x, int32_t z) {
        const int32_t at[3] = {x, 0, z};
        BALL_resetPosition(at, 0, 0);
    }
    // Runs the collision code on p() moving at speed along heading.
    int32_t run(int32_t speed, int32_t heading, int32_t facing) {
        ACTOR *a = p()->actor;
        a->reqSpeed = speed;
        a->moveAngle = heading;
        a->facing = facing;
        // Built after the placing and before the check, so the diagrams match the current
        // positions. Placing a player without building them again would leave the check with old
        // ones.
        GAME_buildAllVoronoiDiagrams();
        return PLAYER_doCollisionDetection(p());
    }
    static int32_t angleTo(const PLAYER *from, const PLAYER *to) {
        DISTANGLE rec{};
        return GetRoughDistAngle(from->actor->pos, to->actor->pos, &rec);
    }
    static const char *playing(const PLAYER *q) { return ANIMSEQUENCE_getSequenceName(q->actor->sequence); }
};

TEST_F(Collide, RunningIntoThePlayerAheadPlaysAMoveAndStuns) {
    struct Case {
        const char *why;
        int32_t qx, qz, speed, turn;  // turn: heading minus the angle to Q
        bool exception, off, slowCarrier;
        const char *move;  // null: no collision
    };
    // The rows sit on the limits: a collision needs a rough distance below 48 and a turn of at
    // most 127 either way. From 5.0 up to below 7.0 the move is COLLIDE_JOG; just under 5.0 it is
    // the turn away, which a slow carrier ahead also brings at 5.0.
    const Case cases[] = {
        {"jogging at 5.0, 40 ahead", 0, 40, 5 * ONE, 0, false, false, false, "COLLIDE_JOG"},
        {"at 7.0 nothing happens", 0, 40, 7 * ONE, 0, false, false, false, nullptr},
        {"slower: the turn away", 0, 40, 5 * ONE - 1, 0, false, false, false, "AUTO_TACKLE_180"},
        {"d = 127 collides", 30, 30, 5 * ONE, 127, false, false, false, "COLLIDE_JOG"},
        {"d = -127 collides", 30, 30, 5 * ONE, -127, false, false, false, "COLLIDE_JOG"},
        {"d = 128 does not", 30, 30, 5 * ONE, 128, false, false, false, nullptr},
        {"47 away collides", 0, 47, 5 * ONE, 0, false, false, false, "COLLIDE_JOG"},
        {"48 away", 0, 48, 5 * ONE, 0, false, false, false, nullptr},
        {"47 and 1 across is 48 rough", 1, 47, 5 * ONE, 0, false, false, false, nullptr},
        {"a collision exception", 0, 40, 5 * ONE, 0, true, false, false, nullptr},
        {"collisions switched off", 0, 40, 5 * ONE, 0, false, true, false, nullptr},
        {"a slow carrier ahead: the turn away", 0, 40, 5 * ONE, 0, false, false, true, "AUTO_TACKLE_180"},
    };
    for (const Case &c : cases) {
        PLAYER *q = c.slowCarrier ? player(1, 9) : player(0, 6);
        PLAYER *other = c.slowCarrier ? player(0, 6) : player(1, 9);
        place(other, 1500 + 60, -2500);
        outfieldInOwnRows();
        place(p(), 0, 0);
        p()->incapacitated = 0;  // out of the last case's stun
        PLAYERTASK_setTask(p(), TASK_POSITION, 0, 1, 0, 0);
        place(q, c.qx, c.qz);
        farBall();
        // Possession comes after farBall, which resets the ball.
        if (c.slowCarrier) BALL_setPossessor(q, 0);
        p()->collisionExceptions[0] = c.exception ? q : nullptr;
        VAR_setInt("COLLISION_DETECTION", c.off ? 0 : 1);
        const int32_t toQ = angleTo(p(), q);
        // The mask keeps the heading within 0 to 1023, also when the sum is negative: -1 becomes
        // 1023.
        const int32_t heading = (toQ + c.turn) & 0x3FF;
        const int32_t result = run(c.speed, heading, heading);
        EXPECT_EQ(result, c.move ? 1 : 0) << c.why;
        // Without a collision the task must be the one set above, which shows that no stun was
        // started.
        if (!c.move) {
            EXPECT_EQ(p()->task, TASK_POSITION) << c.why;
            continue;
        }
        EXPECT_STREQ(playing(p()), c.move) << c.why;
        // The side of the move follows the sign of the turn; straight on, with a turn of 0, counts
        // as the positive side.
        EXPECT_EQ(p()->actor->mirrored, c.turn >= 0 ? 1 : 0) << c.why;
        EXPECT_EQ(p()->task, TASK_STUN) << c.why;
        // The stun lasts as long as the move, so its parameter is the length of that sequence.
        EXPECT_EQ(p()->taskParam1, ANIMSEQUENCE_getSequenceTime(ANIMSEQUENCE_getSequenceFromName(c.move))) << c.why;
        BALL_setPossessor(nullptr, 0);
    }
}

TEST_F(Collide, TheAutomaticTackleTakesALooseOrWeaklyHeldBall) {
    // The demo's dribble with a loose-ball window.
    const ANIMSEQUENCE *jog = nullptr;
    const ANIMSEQUENCE_TAG *loose = nullptr;
    // Stops at the first sequence that has the tag. The loop condition tests loose before jog is
    // changed again, so the two belong together afterwards.
    for (int32_t i = 0; i < SequenceTable.count && !loose; ++i) {
        jog = ANIMSEQUENCE_getSequence(i);
        loose = ANIMSEQUENCE_getTagFromSequence(jog, TAG_LOOSE_BALL, 9);
    }    ASSERT_NE(loose, nullptr);
    // The tick within the tackle at which the ball is released. Without a positive one the limits
    // on predictions below would mean nothing.
    const int32_t c = PLAYER_collisionSequences().releaseTick;
    ASSERT_GT(c, 0);
    enum Carrier { NONE, IN_WINDOW, OUT_OF_WINDOW, IN_TASK_44 };
    struct Case {
        const char *why;
        Carrier carrier;
        int32_t autoTackling, predictedIn;  // predictedIn 0: no prediction
        bool tackles;
    };
    // The AUTO_TACKLING switch matters only for a held ball: a loose one is tackled either way. A
    // predicted reception stops the tackle if it comes no later than the release, so c refuses and
    // c + 1 allows it.
    const Case cases[] = {
        {"a loose ball", NONE, 1, 0, true},
        {"a loose ball with automatic tackles off", NONE, 0, 0, true},
        {"a carrier in his loose-ball window", IN_WINDOW, 1, 0, true},
        {"the same with automatic tackles off", IN_WINDOW, 0, 0, false},
        {"a carrier outside the window", OUT_OF_WINDOW, 1, 0, false},
        {"a carrier in task 44", IN_TASK_44, 1, 0, false},
        {"a reception predicted sooner", NONE, 1, c, false},
        {"a reception predicted later", NONE, 1, c + 1, true},
    };
    PLAYER *carrier = player(1, 9);
    for (const Case &k : cases) {
        outfieldInOwnRows();
        place(p(), 0, 0);
        p()->incapacitated = carrier->incapacitated = 0;  // out of the last case's stun
        PLAYERTASK_setTask(p(), TASK_POSITION, 0, 1, 0, 0);
        PLAYERTASK_setTask(carrier, TASK_DEFAULT, 0, 1, 0, 0);
        // Clears the carrier and any predicted receiver of the last round, since either could
        // decide the next one.
        BALL_setPossessor(nullptr, 0);
        Ball.nextPossessor = nullptr;
        VAR_setInt("AUTO_TACKLING", k.autoTackling);
        ballNear(0, 30);  // the tackle's contact point lies 20 short of it
        if (k.carrier != NONE) {
            place(carrier, 0, 60, 512);
            BALL_setPossessor(carrier, 0);
            _ACTOR_playSeqMatchFacing__X(carrier->actor, jog->id, nullptr, nullptr, 0, 0, 0, nullptr, 0, 0);
            // Set after the sequence is started, to choose the moment in it. The tag's own tick
            // already counts as inside the window.
            carrier->actor->seqTime = k.carrier == OUT_OF_WINDOW ? loose->h[0] + 1 : loose->tick;
            // His sequence time is inside the window here, so the task alone is what prevents the
            // tackle.
            if (k.carrier == IN_TASK_44) carrier->task = TASK_ONETIMERTACKLE;
        }
        if (k.predictedIn) {
            const int32_t at[3] = {0, 0, 30};
            Ball.nextPossessor = player(0, 6);
            GOALIEDATA_SetPredictedBallReceiveInfo(player(0, 6), at, k.predictedIn);
        }
        const int32_t result = run(3 * ONE, 0, 0);
        EXPECT_EQ(result, k.tackles ? 1 : 0) << k.why;
        if (!k.tackles) {
            // A refused tackle may leave some other task, so only the tackle itself is ruled out.
            EXPECT_NE(p()->task, TASK_AUTOTACKLE) << k.why;
            continue;
        }
        EXPECT_STREQ(playing(p()), "AUTO_TACKLE_0") << k.why;
        EXPECT_EQ(p()->task, TASK_AUTOTACKLE) << k.why;
        // An absolute time, unlike the stun's parameter: with the game at tick 100 and a release
        // tick of 12 it is 112.
        EXPECT_EQ(p()->taskParam1, GameTime.ticks + c) << k.why;
        EXPECT_EQ(p()->actor->smoothBlipTicks, c) << k.why;
        // The remaining checks concern the player who lost the ball, and a loose ball has none.
        if (k.carrier == NONE) continue;
        EXPECT_EQ(Ball.possessor, nullptr) << k.why;
        EXPECT_EQ(carrier->task, TASK_STUN) << k.why;
        EXPECT_STREQ(playing(carrier), "AUTO_TACKLE_LOSE_STAND") << k.why;  // he stood still
        EXPECT_EQ(carrier->taskParam1,
                  ANIMSEQUENCE_getSequenceTime(ANIMSEQUENCE_getSequenceFromName("AUTO_TACKLE_LOSE_STAND")))
            << k.why;
    }
}

TEST_F(Collide, TheBlockerIsTheFirstOfHisSideInBallCollection) {
    EXPECT_EQ(PLAYER_findBlocker(p()), nullptr);
    player(0, 8)->task = TASK_AUTOTACKLE;
    // Set after slot 8 but found first: the search goes by slot, not by who began collecting
    // earlier. The opponent in slot 2 is lower still and must be passed over.
    player(0, 3)->task = TASK_AUTOTACKLE;
    player(1, 2)->task = TASK_AUTOTACKLE;
    EXPECT_EQ(PLAYER_findBlocker(p()), player(0, 3));
    EXPECT_EQ(PLAYER_findBlocker(player(1, 5)), player(1, 2));
}

TEST_F(Collide, OnlyRunningOrStandingPlayersReact) {
    // The same distance, speed and heading that give COLLIDE_JOG in the table above, so the
    // falling sequence is what makes the difference.
    place(player(0, 6), 0, 40);
    const int32_t fall = ANIMSEQUENCE_getSequenceIDFromName("HT_FALL_FD_MED");
    _ACTOR_playSeqMatchFacing__X(p()->actor, fall, nullptr, nullptr, 0, 0, 0, nullptr, 0, 0);
    EXPECT_EQ(run(5 * ONE, 0, 0), 0);
}

}  // namespace

namespace {

// The demo data without the automatic tackle's "RELEASE" tag.
class CollideWithoutRelease : public Collide {
protected:
    // Changes the list before the world is started from it. All tags of that one sequence go, and
    // the rest of the demo data stays as it is.
    bool startWorld() override {
        ANIMLIST list = DEMOANIMLIST_list();
        for (ANIMLISTSEQ &s : list.seqs)
            if (s.name == "AUTO_TACKLE_0") s.tags.clear();
        return world.start(DEMOMOTION_anims(), list);
    }
};

TEST_F(CollideWithoutRelease, NoAutomaticTackleButCollisionsStillHappen) {
    EXPECT_EQ(PLAYER_collisionSequences().hasRelease, 0);
    // The ball is loose and close, so a tackle could be expected here; without a release tick the
    // check does nothing.
    ballNear(0, 20);
    EXPECT_EQ(run(5 * ONE, 0, 0), 0);
    EXPECT_EQ(p()->task, TASK_DEFAULT);
    // The ball stays where it was, and the collision with the player ahead is still found.
    place(player(0, 6), 0, 40);
    EXPECT_EQ(run(5 * ONE, 0, 0), 1);
    EXPECT_STREQ(playing(p()), "COLLIDE_JOG");
}

}  // namespace
