/*
 * Plays short scripted scenes in which a shot hits the post, the crossbar or a player, and
 * compares every speech, chant and crowd row with the expected ones, order included. Most tests
 * build the default shot, change one or two globals and then run the events through the director;
 * the colour test calls its generator directly and reads the phrase lists it leaves. Beyond the
 * rows, the tests check the state the director keeps between events: the kick record, the hit
 * times and the players' scores.
 */
#include "cmn/src/aiaud/aiaudwood.h"

#include <functional>

#include "tests/cmn/aiaud/openfixture.h"

namespace {

using opentest::FX;
using opentest::Open;
using opentest::Rows;

// Side 0's p9 shoots from 640 out (tick 1); the ball strikes the woodwork
// at side 1's end at tick 3 and rebounds (in the air) out for a goal kick.
class Wood : public Open {
protected:
    void shotSetUp() {
        matchFixture();
        CONMAN_initMatch();
        place(9, 300, 2000);
        Ball.lastKicker = Ball.lastPossessor = p(9);
        Ball.pos[0] = 150;
        Ball.pos[1] = 60;
        Ball.pos[2] = 2640;
        Ball.speedXZ = 20 * FX;
        // Must follow matchFixture, which sets firstOutOffset to -1. The default of 60 ticks makes
        // the ball go out, and the cases that stay in play put the -1 back.
        forecastOut();
    }
    static std::string shot(int32_t hitEvent, int32_t at = 3) {
        return "at 1 event 106 player=p9 w2=1\nat " + std::to_string(at) + " event " + std::to_string(hitEvent) +
               " player=p9\n";
    }
};

// The rows carry their tick, so this fits only a hit at tick 3; the hit at tick 42 further down
// spells out its own rows.
const Rows GASP = {"3 chant fadeOutChant(120)", "3 crowd 6"};
Rows gaspAnd(const std::string &line) {
    Rows r = {"3 speak " + line + " 0 1"};
    r.insert(r.end(), GASP.begin(), GASP.end());
    return r;
}

TEST_F(Wood, PostAndCrossbar) {
    struct Case {
        const char *what;
        int32_t event;
        std::function<void()> change;
        Rows rows;
    } cases[] = {
        {"a post, out for a goal kick", 84, [] {}, gaspAnd("2423")},
        {"a post, staying in play", 84, [] { Ball.forecast.firstOutOffset = -1; }, gaspAnd("2424")},
        {"the crossbar, out", 85, [] {}, gaspAnd("2421")},
        {"the crossbar, staying in play", 85, [] { Ball.forecast.firstOutOffset = -1; }, gaspAnd("2422")},
        {"a slow ball along the ground against the post", 84,
         [] {
             // Replaces both the height of 60 and the speed of 20 from shotSetUp. This ball gets
             // no line off the post, but still gets 2421 off the crossbar in the next case.
             Ball.pos[1] = 0;
             Ball.speedXZ = 7 * FX;
         },
         GASP},
        {"a slow ball along the ground against the crossbar", 85,
         [] {
             Ball.pos[1] = 0;
             Ball.speedXZ = 7 * FX;
         },
         gaspAnd("2421")},
        {"the crossbar off the keeper's gloves", 85, [] { Ball.lastPossessor = cmt::player(11); }, {}},
        {"a post and then the goal", 84, [] { Ball.forecast.goalOffset = 30; }, {}},
        {"a penalty against the post",
         84,
         [] { ConMan.ballAction = 4; },
         {"3 speak 2579 0 1", "3 speak 1074 0 1", "3 chant fadeOutChant(120)", "3 crowd 6"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        shotSetUp();
        c.change();
        // The change has to come after shotSetUp, which would overwrite it. A scenario error ends
        // only expectRows, so the remaining cases still run.
        expectRows(shot(c.event) + "end 4", c.rows);
        // A ball off the keeper never reaches the shot's record.
        if (!c.rows.empty()) { EXPECT_EQ(AiAudio.kicker, nullptr) << "the shot's kick record is closed"; }
    }
    // A defender's clearance against his own post: nothing at all.
    shotSetUp();
    place(14, 300, 2500);
    Ball.lastKicker = Ball.lastPossessor = p(14);
    expectRows("at 1 event 106 player=p14\nat 3 event 84 player=p14\nend 4", {});
    // The kick record stays open here, unlike after the shots above that draw a reaction.
    EXPECT_EQ(AiAudio.kicker, p(14));
}

TEST_F(Wood, RepeatWindows) {
    // A second hit 300 ticks later is the repeat line; one within 61 ticks
    // of a save or another hit is only the gasp.
    shotSetUp();
    const cmt::RESULT r =
        play(shot(84) + "at 100 speech-done\nat 300 event 106 player=p9 w2=1\nat 303 event 85 player=p9\n" +
             "at 310 speech-done\nat 340 event 106 player=p9 w2=1\nat 350 event 84 player=p9\nend 351");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(spoken(r), std::vector<int32_t>({2423, 2450})) << cmt::difference(r.rows, {});
    EXPECT_EQ(AiAudio.lastPostTime, 350u);
    EXPECT_EQ(AiAudio.lastCrossbarTime, 303u);
    // 40 ticks after a save: the gasp only, and the kick record closed.
    shotSetUp();
    expectRows("at 1 event 106 player=p9 w2=1\nat 2 do save\nat 42 event 84 player=p9\nend 43",
               {"42 chant fadeOutChant(120)", "42 crowd 6"}, {{"save", [] { AiAudio.lastSaveTime = 2; }}});
    // Closing the record hands the shooter on from kicker to prevKicker.
    EXPECT_EQ(AiAudio.kicker, nullptr);
    EXPECT_EQ(AiAudio.prevKicker, p(9));
}

TEST_F(Wood, ShotBookkeeping) {
    shotSetUp();
    AiAUDIO_init();
    const cmt::RESULT r = play(shot(84) + "end 4");
    EXPECT_EQ(ConMan.perf[0][9].attack, 2);
    EXPECT_EQ(AiAudio.team[0].player[9].misses, 1);
    // A decided shoot-out: the result is marked once, nothing is said.
    shotSetUp();
    GameTime.periodType = PERIOD_SHOOTOUT;
    AIstats.shootOut.flags = 0x20;
    expectRows(shot(84) + "end 4", GASP);
    EXPECT_EQ(AiAudio.shootoutResult, 3u);
    // Undecided: the shoot-out lines.
    shotSetUp();
    GameTime.periodType = PERIOD_SHOOTOUT;
    expectRows(shot(85) + "end 4", {"3 speak 2575 0 1", "3 speak 1074 0 1", "3 chant fadeOutChant(120)", "3 crowd 6"});
}

TEST_F(Wood, ColourAfterAFreeKickAndWithGoals) {
    // Straight from a free kick: 994 alone in the colour list.
    shotSetUp();
    ConMan.ballAction = 3;
    AiAUDIO_init();
    AiAudio.kicker = p(9);
    // A nonzero entry is planted so that the check below can see the generator clear it.
    AiAudio.passChainTimes[7] = 1;
    AiAUDIOGEN_hitWoodColourComment(p(9));
    EXPECT_EQ(list(2), std::vector<int32_t>({994}));
    EXPECT_TRUE(list(3).empty());
    EXPECT_EQ(AiAudio.passChainTimes[7], 0u);
    // With a goal scored and the shooter's side behind: the situation line.
    shotSetUp();
    AIstats.goals[1] = 1;
    AiAUDIO_init();
    seedrandom(3);
    // The situation line is drawn at random, so up to 8 tries are allowed. Emptying the lists
    // before each try makes the final contents those of a single call.
    for (int32_t tries = 0; tries < 8 && list(4).empty(); ++tries) {
        AiAUDIOEVT_initEventLists();
        AiAUDIOGEN_hitWoodColourComment(p(9));
    }
    EXPECT_EQ(list(3), std::vector<int32_t>({AIAUDEVT_LEADIN}));
    EXPECT_EQ(list(4), std::vector<int32_t>({2431}));
}

TEST_F(Wood, BlocksAndDeflections) {
    struct Case {
        const char *what;
        std::string scenario;
        std::function<void()> change;
        Rows rows;
    } cases[] = {
        {"a shot blocked by a defender in his own third",
         "at 1 event 106 player=p9 w2=4\nat 3 event 97 player=p15\nend 4",
         [] {},
         {"3 speak 1585 0 1", "3 chant fadeOutChant(120)", "3 crowd 6"}},
        {"a free kick blocked by a two-man wall",
         "at 3 event 97 player=p15\nend 4",
         [] {
             // No kick event is sent in this case: the free kick is known only from
             // prevBallAction, and the wall from the two players entered below.
             ConMan.prevBallAction = 3;
             CONMAN_setPlayerInWall(cmt::player(15));
             CONMAN_setPlayerInWall(cmt::player(16));
         },
         {"3 speak 1586 0 1", "3 chant fadeOutChant(120)", "3 crowd 6"}},
        {"the same defender struck twice outside the box",
         "at 2 event 156 player=p15\nat 3 event 97 player=p15\nend 4",
         [] {},
         {"3 speak 2615 0 1"}},
        {"a keeper struck", "at 1 event 106 player=p9 w2=4\nat 3 event 153 player=p11\nend 4", [] {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        shotSetUp();
        place(15, 100, 1500);
        place(16, 160, 1500);
        c.change();
        expectRows(c.scenario, c.rows);
    }
    EXPECT_EQ(ConMan.wallActive, 0) << "the wall is finished";
}

}  // namespace
