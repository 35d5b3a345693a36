#include "cmn/src/aiaud/aiaudposs.h"

#include <set>

#include "cmn/src/db/vzdbteam.h"
#include "tests/cmn/aiaud/openfixture.h"

namespace {

using opentest::FX;
using opentest::Open;
using opentest::Rows;

// Side 0's carrier keeps the ball: the new carrier at tick 0, the
// possession updates from tick 1 with the context manager's hold time.
class Possession : public Open {
protected:
    VZDBTEAM team{};
    void SetUp() override {
        Open::SetUp();
        farOpponents();
    }
    // Side 1's outfield players off the goal bearing, on the far flank.
    void farOpponents() {
        for (int32_t i = 12; i < 22; ++i) place(i, 1600, -2400 + 160 * (i - 12));
    }
    void carry(int32_t i, int32_t x, int32_t z, int32_t hold) {
        place(i, x, z);
        Ball.pos[0] = x;
        Ball.pos[2] = z;
        Ball.possessor = p(i);
        ConMan.possessionOwner = p(i);
        ConMan.possessionTime = hold;
    }
    static std::set<int32_t> said(const cmt::RESULT &r) {
        std::vector<int32_t> s = spoken(r);
        return std::set<int32_t>(s.begin(), s.end());
    }
};

TEST_F(Possession, TeamTableByScoreSituation) {
    // Each row's team in midfield with nobody near: its line for the score
    // situation, once (the next may come 4,201 ticks later); row 20 says
    // nothing and ends the update.
    for (int32_t r = 0; r < AIAUDIO_TEAMSPEECH; ++r) {
        SCOPED_TRACE(r);
        matchFixture();
        farOpponents();
        team.teamId = AiAUDIO_teamSpeech[r].teamId;
        FEteaminfo[0].team = &team;
        carry(5, 0, 0, 100);
        const Rows want = r == 20 ? Rows{} : Rows{"1 speak " + std::to_string(3225 + r) + " 0 1"};
        expectRows("end 20", want);
    }
    // Row 5 (team 32), one goal behind in the first half: 3210.
    struct Case {
        int32_t home, away;
        int32_t phrase;
    } cases[] = {{0, 1, 3210}, {1, 1, 3170}, {2, 1, 3270}, {3, 1, 3250}, {1, 3, 3190}};
    for (const Case &c : cases) {
        matchFixture();
        farOpponents();
        team.teamId = 32;
        FEteaminfo[0].team = &team;
        AIstats.goals[0] = c.home;
        AIstats.goals[1] = c.away;
        carry(5, 0, 0, 100);
        expectRows("end 5", {"1 speak " + std::to_string(c.phrase) + " 0 1"});
    }
}

TEST_F(Possession, BeatenDefender) {
    // The carrier of side 0 runs from 1,000 to 1,400 with the ball at 1,100;
    // side 1's defender D stands at 1,300 on the goal bearing.
    struct Case {
        const char *what;
        int32_t defender;           // 11 the keeper, else an outfield player
        bool otherAhead, keeperOn;  // an outfield defender at 1,800; the keeper on the bearing
        int32_t beaten;
    } cases[] = {
        {"past a defender, another ahead", 12, true, true, 1},
        {"past a defender, only the keeper ahead", 12, false, true, 2},
        {"past a defender, nobody ahead", 12, false, false, 3},
        {"past the keeper, a defender ahead", 11, true, true, 4},
        {"past the keeper, nobody ahead", 11, false, true, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        matchFixture();
        farOpponents();
        AiAUDIOGEN_initPossession();
        place(11, c.keeperOn ? 0 : 1680, c.keeperOn ? 2640 : 1100);
        place(c.defender, 0, 1300);
        if (c.otherAhead) place(13, 0, 1800);
        place(9, 0, 1000);
        Ball.pos[2] = 1100;
        EXPECT_EQ(AiAUDIOGEN_hasBeatenDefender(p(9)), 0) << "tracking starts";
        place(9, 0, 1379);
        EXPECT_EQ(AiAUDIOGEN_hasBeatenDefender(p(9)), 0) << "not yet 80 past him";
        place(9, 0, 1400);
        EXPECT_EQ(AiAUDIOGEN_hasBeatenDefender(p(9)), c.beaten);
    }
}

TEST_F(Possession, BeatenDefenderLinesAndMarks) {
    // Through with only the keeper ahead: 2655 or 1197 once, slot 0 set;
    // the same run out wide gets no line but the same marks.
    for (const int32_t x : {0, 900}) {
        SCOPED_TRACE(x);
        matchFixture();
        farOpponents();
        CONMAN_initMatch();
        // The ball stays central on the defender's bearing; the carrier is
        // central or out wide.  The last-defender line comes first (tick 1).
        place(12, 0, 1300);
        carry(9, x, 1000, 150);
        Ball.pos[0] = 0;
        Ball.pos[2] = 1100;
        move(9, 0, 5 * FX);
        const cmt::RESULT r =
            play("at 2 speech-done\nat 3 do past\nend 4", {{"past", [this, x] { place(9, x, 1400); }}});
        ASSERT_EQ(r.error, "");
        const std::set<int32_t> s = said(r);
        if (x == 0) {
            ASSERT_EQ(s.size(), 2u) << cmt::difference(r.rows, {});
            EXPECT_TRUE(s.count(2655) || s.count(1197)) << cmt::difference(r.rows, {});
            EXPECT_TRUE(s.count(2680));
        } else {
            EXPECT_TRUE(s.empty()) << cmt::difference(r.rows, {});
        }
        EXPECT_EQ(AiAudio.passChainTimes[0], 3u);
        EXPECT_EQ(AiAudio.commentedPossessor, p(9));
        EXPECT_EQ(ConMan.perf[0][9].attack, 3);
    }
}

TEST_F(Possession, OpenGoalAndLastDefender) {
    // Nobody goal-side: 2668 and slot 1.  Only the last defender (and the
    // keeper) goal-side: 2680, not again for the same carrier.
    matchFixture();
    for (int32_t i = 11; i < 22; ++i) place(i, -1600, -2400 + 100 * (i - 11));
    carry(9, 0, 1000, 150);
    move(9, 0, 5 * FX);
    cmt::RESULT r = play("end 3");
    EXPECT_EQ(spoken(r), std::vector<int32_t>({2668})) << cmt::difference(r.rows, {});
    EXPECT_EQ(AiAudio.passChainTimes[1], 3u) << "set on every update";
    matchFixture();
    farOpponents();
    place(12, 0, 1600);
    carry(9, 0, 1000, 100);
    move(9, 0, 5 * FX);
    r = play("at 2 speech-done\nend 200");
    EXPECT_EQ(spoken(r), std::vector<int32_t>({2680})) << cmt::difference(r.rows, {});
}

TEST_F(Possession, KeeperBringsTheBallOut) {
    // He took it in his area; 2298 once he is more than 320 past the
    // penalty line (1,776 from halfway).
    for (const int32_t z : {-1457, -1455}) {
        SCOPED_TRACE(z);
        matchFixture();
        carry(0, 0, z, 150);
        move(0, 0, 5 * FX);
        const cmt::RESULT r =
            play("at 1 do start\nat 3 speech-done\nend 40", {{"start", [] { AiAudio.possessionStartZ = -2000; }}});
        EXPECT_EQ(spoken(r), z == -1455 ? std::vector<int32_t>({2298}) : std::vector<int32_t>{})
            << cmt::difference(r.rows, {});
    }
}

TEST_F(Possession, LongRunAndQuietSpell) {
    // From 100 inside his own half into the attacking third, 1,700 from
    // goal, after 250 ticks: 2666 or 210, with the run's points.
    matchFixture();
    CONMAN_initMatch();
    carry(9, 0, 940, 250);
    move(9, 0, 5 * FX);
    cmt::RESULT r = play("at 1 do start\nend 3", {{"start", [] { AiAudio.possessionStartZ = -100; }}});
    std::set<int32_t> s = said(r);
    ASSERT_EQ(s.size(), 1u) << cmt::difference(r.rows, {});
    EXPECT_TRUE(s.count(2666) || s.count(210));
    EXPECT_EQ(ConMan.perf[0][9].attack, 2);
    EXPECT_EQ(ConMan.ballAction, 6);
    // Sideways or slow: nothing from the run rules.
    matchFixture();
    carry(9, 0, 940, 250);
    move(9, 5 * FX, FX);
    r = play("at 1 do start\nend 3", {{"start", [] { AiAudio.possessionStartZ = -100; }}});
    EXPECT_TRUE(spoken(r).empty());
    // A long silence while a midfielder holds the ball: 2406 once silence
    // reaches 900.
    matchFixture();
    carry(5, 300, -1000, 200);
    r = play("end 320");
    ASSERT_EQ(spoken(r).size(), 1u) << cmt::difference(r.rows, {});
    EXPECT_EQ(spoken(r)[0], 2406);
}

}  // namespace
