// The loose-ball chooser against scripted forecasts, the chase of a loose
// ball and the take-over of a ball given to a player.
#include "cmn/src/ai/ptask/player/loose.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "cmn/src/anim/animseq.h"
#include "core/intmath.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Checks who is sent after a loose ball, how he chases it and how a player given the ball takes it
// over. The fixture writes a forecast ring by hand from a function of the tick, so a test decides
// where the ball will be without running its physics. The chooser reads that ring, the player
// positions and the tuning keys, and its choice shows as a task on the player and in
// FreeSeekPlayer. The chase and take-over fixtures build on this by setting the task without
// running it; their tests then call the task function directly.
struct Point {
    int32_t x, y, z;
};

class Loose : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        outfieldInOwnRows();
        for (int32_t side = 0; side < 2; ++side) {
            place(player(side, 0), 0, side ? 2700 : -2700);
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) player(side, i)->task = i ? 4 : 18;
        }
        // Best case: 4 ticks of delay, then 7.0 units a tick. Worst case: 12 ticks, then 5.0.
        // Several expectations below rest on these values.
        VAR_setInt("EVALBALL_MAX_PLAYABLE_HEIGHT", 10);
        VAR_setInt("EVALBALL_BESTCASEDELAY", 4);
        VAR_setFloat("EVALBALL_BESTCASESPEED", 7.0f);
        VAR_setInt("EVALBALL_WORSTCASEDELAY", 12);
        VAR_setFloat("EVALBALL_WORSTCASESPEED", 5.0f);
        Ball.forecastClock = 30;
        Ball.forecast.firstOutOffset = Ball.forecast.goalOffset = -1;
        script([](int32_t) { return Point{0, 0, 0}; });
    }

    // The forecast ring: record t - 1 holds the ball t ticks ahead; flagged
    // from tick `flagFrom` on.
    static void script(const std::function<Point(int32_t)> &at, int32_t flagFrom = 1000) {
        // The ring, its start, count and newest index have to agree: 180 records from index 0, so
        // the newest is 179. The offsets of -1 stand for events that do not occur in the forecast.
        BALLFORECAST &fc = Ball.forecast;
        fc.start = 0;
        fc.count = 180;
        fc.newest = 179;
        fc.restOffset = -1;
        // The same for every script, even for a still ball; only the ring and the position carry
        // the scripted motion.
        Ball.vel[0] = 1 << 16;
        for (int32_t t = 1; t <= 180; ++t) {
            const Point p = at(t);
            fc.ring[t - 1] = {p.x << 16, p.y << 16, p.z << 16, t >= flagFrom ? 0x10u : 0u};
        }
        // Tick 0 is the present and has no ring record, so it goes into the ball's own position.
        // Its height is not taken over: a script that starts in the air still leaves the ball at
        // height 0 here.
        const Point now = at(0);
        ballAt(now.x, now.z);
        Ball.fixedPos[0] = now.x << 16, Ball.fixedPos[1] = 0, Ball.fixedPos[2] = now.z << 16;
    }

    // Gives a fresh world within one test. Both calls are virtual, so a derived fixture gets its
    // own setup again, including the task it starts with.
    void reset() {
        TearDown();
        SetUp();
    }

    // Indices run over both sides: slot 7 of side 1 is TEAM_PLAYERS + 7.
    static std::vector<int32_t> chasers() {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i)
            if (MEM_Players[i].task == TASK_FREESEEK) out.push_back(i);
        return out;
    }
};

TEST_F(Loose, ReachAndTurningRules) {
    // Reach is the ticks left after the delay times the 16.16 speed, rounded to whole units, and 0
    // until the delay is over.
    EXPECT_EQ(FREESEEK_reach(3, 4, 7 << 16), 0);
    EXPECT_EQ(FREESEEK_reach(4, 4, 7 << 16), 0);
    EXPECT_EQ(FREESEEK_reach(13, 4, 0x48000), 41);  // 9 x 4.5 = 40.5 rounds up
    EXPECT_EQ(FREESEEK_inside(30, 40, 50), 0);       // on the circle is outside
    EXPECT_EQ(FREESEEK_inside(30, 40, 51), 1);
    EXPECT_EQ(FREESEEK_inside(52, 0, 51), 0);
    // The turn is given in units of 1024 to the circle, so 512 is a half turn. The pairs sit on
    // both sides of each step: 84 still costs 5, while 85 costs 20.
    const int32_t delays[][2] = {{0, 5}, {84, 5}, {85, 20}, {170, 20}, {171, 45}, {340, 45}, {341, 65}, {426, 65},
                                 {427, 80}, {512, 80}};
    for (const auto &d : delays) EXPECT_EQ(FREESEEK_turnDelay(d[0]), d[1]) << d[0];
}

TEST_F(Loose, NoTuningKeysMeansNobodyIsSent) {
    // The store is set up again after the purge, so lookups find a working but empty store.
    VAR_purge();
    ASSERT_NE(VAR_initAt(100, varMemory, sizeof varMemory), nullptr);
    place(player(0, 5), 100, 0);
    freeseek();
    EXPECT_TRUE(chasers().empty());
}

TEST_F(Loose, TheNearestRunnerToAStillBallIsSent) {
    place(player(0, 5), 300, 0);
    place(player(1, 7), -200, 0);
    freeseek();
    EXPECT_EQ(chasers(), std::vector<int32_t>{TEAM_PLAYERS + 7});
    EXPECT_EQ(FreeSeekPlayer, player(1, 7));
    EXPECT_EQ(player(1, 7)->taskStep, 0);  // set, not run
}

TEST_F(Loose, AHighBallWaitsForItsFirstPlayablePointAndAFlagEndsTheSearch) {
    // In the air (above 160) until tick 60, then at rest by the player far
    // from where it flies over a nearer one.
    auto flight = [](int32_t t) { return t < 60 ? Point{0, 400, 0} : Point{900, 0, 0}; };
    // At tick 60 the best case reaches (60 - 4) x 7 = 392 units, enough for the player 300 from
    // the landing point. The other is near the flight path but about 900 from the first point that
    // can be played.
    place(player(0, 5), 0, 100);
    place(player(1, 7), 900, 300);
    script(flight);
    freeseek();
    EXPECT_EQ(chasers(), std::vector<int32_t>{TEAM_PLAYERS + 7});
    // Clears the chaser of the first search, who would otherwise still be found by the second
    // check.
    for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) MEM_Players[i].task = 4;
    // The flag at tick 40 comes before the first playable point at tick 60, so the search ends
    // with no candidate.
    script(flight, 40);
    freeseek();
    EXPECT_TRUE(chasers().empty());
}

TEST_F(Loose, EqualBestTimesGoToTheEarlierWorstCase) {
    // Both 300 from the ball; the one facing it turns less.
    for (int32_t facingSide : {0, 1}) {
        reset();
        PLAYER *facing = player(facingSide, 5), *away = player(1 - facingSide, 5);
        place(facing, 300, 0, 768);  // toward -x: the ball
        place(away, -300, 0, 768);   // toward -x: away from it
        freeseek();
        EXPECT_EQ(chasers(), std::vector<int32_t>{static_cast<int32_t>(facing - MEM_Players)}) << facingSide;
    }
}

TEST_F(Loose, AChaserIsNotRestartedAndABallCollectorIsNotTakenOff) {
    PLAYER *p = player(0, 5);
    place(p, 200, 0);
    place(player(1, 7), -600, 0);
    p->task = TASK_FREESEEK;
    // Marks of a chase already under way. A new start of the task would put the step back to 0.
    p->taskStep = 1;
    p->taskTimer = 17;
    freeseek();
    EXPECT_EQ(p->taskStep, 1);
    EXPECT_EQ(p->taskTimer, 17);
    EXPECT_EQ(FreeSeekPlayer, p);
    // With a player already collecting the ball, no second one is sent either, though the opponent
    // is still available.
    p->task = TASK_AUTOTACKLE;
    freeseek();
    EXPECT_EQ(p->task, TASK_AUTOTACKLE);
    EXPECT_TRUE(chasers().empty());
}

// A slow ball rolling through a crowd: the player sent is the one whom an
// evaluation of the reach rules at every tick finds first at the ball,
// whenever the runner-up is clearly later.
TEST_F(Loose, TheChoiceMatchesAnEvaluationAtEveryTick) {
    uint32_t seed = 12345;
    // A fixed seed repeats the same rounds on each run. The low bits are shifted out because they
    // are the least random ones of such a generator.
    auto next = [&seed](int32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
    };
    int32_t checked = 0;
    for (int32_t round = 0; round < 60; ++round) {
        reset();
        const int32_t vx = next(9) - 4, vz = next(9) - 4, x0 = next(1200) - 600, z0 = next(1200) - 600;
        script([=](int32_t t) { return Point{x0 + vx * t, 0, z0 + vz * t}; });
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 1; i < TEAM_PLAYERS; ++i) place(player(side, i), next(2400) - 1200, next(2400) - 1200, next(1024));
        // Earliest tick in each player's best case, turning as the fine pass does.
        int32_t best = 1000, second = 1000, who = -1;
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 1; i < TEAM_PLAYERS; ++i) {
                const ACTOR *a = player(side, i)->actor;
                for (int32_t t = 1; t <= 170; ++t) {
                    const int32_t dx = x0 + vx * t - a->x, dz = z0 + vz * t - a->z;
                    // The model leaves out the start and turning delays and uses only the
                    // best-case speed, so its ticks are earlier than the real ones. The gap
                    // demanded below makes up for that.
                    const int32_t r = static_cast<int32_t>((static_cast<int64_t>(t) * (7 << 16) + 0x8000) >> 16);
                    if (int64_t(dx) * dx + int64_t(dz) * dz >= int64_t(r) * r) continue;
                    if (t < best) {
                        // The old best becomes the runner-up. An equal tick goes to the runner-up
                        // as well, which makes the gap 0 and drops the round.
                        second = best, best = t, who = side * TEAM_PLAYERS + i;
                    } else if (t < second) {
                        second = t;
                    }
                    break;
                }
            }
        // Only clear rounds count: first arrivals at 30 and 41 are skipped, at 30 and 42 they are
        // checked.
        if (who < 0 || second - best < 12 || best < 20) continue;
        freeseek();
        EXPECT_EQ(chasers(), std::vector<int32_t>{who}) << "round " << round;
        ++checked;
    }
    // Guards against a test that passes because nearly all rounds were skipped.
    EXPECT_GT(checked, 10);
}

class LooseChase : public Loose {
protected:
    PLAYER *chaser() { return player(0, 5); }
    void SetUp() override {
        Loose::SetUp();
        // Replaces the still ball: it now rolls from x 400 towards the chaser at 2 units a tick.
        script([](int32_t t) { return Point{400 - 2 * t, 0, 0}; });
        place(chaser(), 0, 0, 256);
        PLAYERTASK_setTask(chaser(), TASK_FREESEEK, 0, 0, 0, 0);
        CALLLOG_clear();
    }
};

TEST_F(LooseChase, RunsToWhereTheBallWillBeAtEightUnitsATick) {
    PLAYERTASK_getLooseBall(chaser());
    ACTOR *a = chaser()->actor;
    ASSERT_EQ(chaser()->task, TASK_FREESEEK);
    EXPECT_EQ(chaser()->taskStep, 1);
    // 400 away: 50 ticks ahead the ball is at x 300.
    const int32_t *dest = _ACTOR_getDest__X(a);
    EXPECT_EQ(dest[0], 300);
    EXPECT_EQ(dest[2], 0);
    EXPECT_TRUE(_ACTOR_isSecondarySet__X(a));
    EXPECT_EQ(_ACTOR_getReqSpeed__X(a), 8 << 16);
    EXPECT_EQ(_ACTOR_getReqFaceAngle__X(a), 256);
}

TEST_F(LooseChase, NearTheBallBlocksItAndFacesTheBall) {
    place(chaser(), 340, 40, 0);
    PLAYERTASK_getLooseBall(chaser());
    EXPECT_EQ(chaser()->task, TASK_AUTOTACKLE) << "a block of the demo's fits the rolling ball";
    // The point 8 ticks ahead (x 384) is within 81: he faces the ball itself.
    EXPECT_EQ(_ACTOR_getReqFaceAngle__X(chaser()->actor), ACTOR_fold(intatan(400 - 340, -40)));
}

TEST_F(LooseChase, EndsWhenChasingIsNoLongerAllowed) {
    // Each change alone must end the chase: a possessor, play stopped, or either keeper in one of
    // these tasks. Each is made after the reset, which would otherwise undo it.
    const std::function<void()> changes[] = {
        [this] { Ball.possessor = player(1, 3); },
        [] { Game.state = GAMESTATE_INPLAY - 1; },
        [] { TEAM_findgoalie(1)->task = 22; },
        [] { TEAM_findgoalie(0)->task = 20; },
    };
    for (const auto &change : changes) {
        reset();
        change();
        PLAYERTASK_getLooseBall(chaser());
        EXPECT_EQ(chaser()->task, TASK_DEFAULT);
    }
}

class Possess : public Loose {
protected:
    ANIMSEQUENCE critical{};
    ANIMSEQUENCE_ANIM anim{};
    PLAYER *p() { return player(1, 6); }
    void SetUp() override {
        Loose::SetUp();
        place(p(), 0, 0);
        Ball.possessor = p();
        Ball.lastKicker = player(0, 4);
        PLAYERTASK_setTask(p(), 32, 0, 0, 0, 0);
    }
};

TEST_F(Possess, WaitsForTheCriticalRegionThenDribbles) {
    ACTOR *a = p()->actor;
    const ANIMSEQUENCE *was = a->sequence;
    ASSERT_NE(was, nullptr);
    // The played sequence is const and its copy still points to the same anims, so the first anim
    // is copied too before its flag is set. Both copies are fixture members and outlive the
    // actor's use of them.
    critical = *was;
    anim = was->anims[0];
    anim.flags |= ANIMSEQ_CRITICAL;
    critical.anims = &anim;
    a->sequence = &critical;
    PLAYERTASK_possess(p());
    EXPECT_EQ(p()->task, 32);
    // With the original sequence back, the same call goes on to dribbling; only the critical flag
    // held it up.
    a->sequence = const_cast<ANIMSEQUENCE *>(was);
    PLAYERTASK_possess(p());
    EXPECT_EQ(p()->task, TASK_DRIBBLE);
    EXPECT_EQ(Ball.possessor, p());
    EXPECT_NE(Ball.lastKicker, player(0, 4));  // cleared (the first touch may name him again)
}

TEST_F(Possess, EndsAtOnceWhenTheBallIsLostOrPlayStops) {
    Ball.possessor = player(0, 2);
    PLAYERTASK_possess(p());
    EXPECT_EQ(p()->task, TASK_DEFAULT);
    reset();
    Game.state = GAMESTATE_INPLAY - 1;
    PLAYERTASK_possess(p());
    EXPECT_EQ(p()->task, TASK_DEFAULT);
}

}  // namespace
