/*
 * Sends match events and direct calls into CONMAN and checks what it derives from them: a linked
 * queue of touches per team, possession, kick and contact state, performance points and the
 * context of goals and penalties. Events go through EVENTMGR to the handlers that
 * CONMAN_registerEvents installs and have taken effect when send() returns. Touches carry a score
 * that is weighed against their age in the replay. The state lives in globals, so SetUp rebuilds
 * the match for each test, and loops over cases call CONMAN_initMatch where totals must start from
 * zero.
 */
#include "cmn/src/event/conman.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "tests/support/ramclass.h"

namespace {

// The layout the event handlers read: the player first, then the event's words.
struct Record {
    PLAYER *player;
    int32_t word[7];
};

// A small match: two teams of eleven on a 100 x 66 yard pitch, ball in play.
class ConMan_ : public ::testing::Test {
protected:
    // The variable store works directly in this member, so TearDown has to purge the store before
    // the fixture is destroyed.
    alignas(4) uint8_t varMem[16384];
    PLAYER pl[2][TEAM_ROSTER]{};

    void SetUp() override {
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        CALLLOG_clear();
        TESTRAM_init();
        REPLAY_purge();
        EVENTMGR_purge();
        // Comes after EVENTMGR_purge, which would otherwise drop the handlers again.
        CONMAN_registerEvents();
        Game = GAME{};
        Game.state = GAMESTATE_INPLAY;
        GameTime = GAMETIME{};
        Ball = BALL{};
        Fault = FAULT{};
        AIstats = AISTATS{};
        Field = FIELD{};
        // 48 units make a yard: 66 x 48 = 3168 across and 100 x 48 = 4800 along. The origin is the
        // centre spot, so the goal lines lie at -2400 and 2400.
        Field.width = 3168;
        Field.length = 4800;
        Field.goalHeight = 384;
        Field.goalHalfWidth = 176;
        Field.boxLineZ = 2400 - 792;
        Field.boxHalfWidth = 1056;
        Field.goalLineZ[0] = -2400;
        Field.goalLineZ[1] = 2400;
        for (int t = 0; t < 2; ++t) {
            Team[t] = TEAM{};
            // Team 0 defends the goal line at -2400 and attacks toward +z; team 1 does the
            // reverse.
            Team[t].end = t;
            Team[t].opponent = &Team[1 - t];
            Team[t].playerCount = 11;
            FEteaminfo[t] = FETEAMINFO{};
            for (int s = 0; s < 11; ++s) {
                pl[t][s] = PLAYER{};
                pl[t][s].team = t;
                pl[t][s].side = &Team[t];
                pl[t][s].slot = s;
                // Slot 0 is the goalkeeper, with role 0.
                pl[t][s].role = s == 0 ? 0 : 1;
                Team[t].roster[s] = &pl[t][s];
                // Ids are 1 to 11 and 101 to 111, never 0, so a filled slot differs from the
                // zeroed ones behind it.
                FEteaminfo[t].playerId[s] = 100 * t + s + 1;
                FEteaminfo[t].role[s] = s == 0 ? 0 : 1;
            }
        }
        CONMAN_initMatch();
    }
    void TearDown() override {
        REPLAY_purge();
        EVENTMGR_purge();
        VAR_purge();
    }

    static void send(int32_t id, PLAYER *p, int32_t w1 = 0, int32_t w3 = 0) {
        // w1 lands in word[0] and w3 in word[2]; event 106 carries its kick kind in the first,
        // event 107 its sub-kind in the second.
        Record r{p, {w1, 0, w3}};
        EVENTMGR_sendEvent(id, &r);
    }
    // Records one replay frame at the given match tick.
    static void recordFrameAt(int32_t tick) {
        // The buffer is made on first use and again after a REPLAY_purge, which brings the
        // capacity back to 0.
        if (!REPLAY_capacity()) REPLAY_init(3 * REPLAY_FULLFRAMEBYTES + 4 * REPLAY_DELTAFRAMEBYTES, 0);
        // The match clock stays at this tick afterwards, so touches added later would carry it.
        GameTime.ticks = tick;
        REPLAY_recordFrame();
    }
    static int32_t attack(const PLAYER &p) { return ConMan.perf[p.team][p.slot].attack; }
    static int32_t defence(const PLAYER &p) { return ConMan.perf[p.team][p.slot].defence; }
};

TEST_F(ConMan_, TwentyFirstTouchReplacesTheOldest) {
    // Ticks 0 to 20 go in, and the queue holds 20, so the touch of tick 0 is overwritten and tick
    // 1 becomes the oldest.
    for (int32_t i = 0; i < 21; ++i) {
        GameTime.ticks = i;
        CONMAN_addTouch(&pl[0][1 + i % 10], 8);
    }
    const CONMANQUEUE &q = CONMAN_replay[0];
    EXPECT_EQ(q.count, 20);
    const CONMANTOUCH &oldest = q.touches[q.oldest];
    EXPECT_EQ(oldest.tick, 1);
    EXPECT_EQ(oldest.older, nullptr);
    int32_t n = 0, tick = 20;
    // Walks the older links from tick 20 down to 1 and checks that each newer link points back.
    // The oldest touch must have a null older link, or the walk would run into the overwritten
    // entry.
    for (const CONMANTOUCH *t = CONMAN_getLatestTouch(0); t; t = t->older, ++n, --tick) {
        EXPECT_EQ(t->tick, tick);
        if (t->older) { EXPECT_EQ(t->older->newer, t); }
    }
    EXPECT_EQ(n, 20);
    EXPECT_EQ(CONMAN_getLatestTouch(0)->newer, nullptr);
    EXPECT_EQ(CONMAN_getLatestTouch(1), nullptr);
    EXPECT_EQ(CONMAN_getFirstTouch(0, 8), &oldest);
}

TEST_F(ConMan_, TouchRecordsScoreNearestOpponentAndPositions) {
    // The opponent in slot 3 is 20 across and 50 along, about 54 away; the others stand at the
    // origin or further off, more than 900 away.
    pl[0][5].pos[0] = 100, pl[0][5].pos[2] = 900;
    pl[1][3].pos[0] = 120, pl[1][3].pos[2] = 950;
    pl[1][4].pos[0] = -900;
    Ball.pos[1] = 30;
    CONMAN_addTouch(&pl[0][5], 13);
    // Kind 30 is still queued as the latest touch, so CONMAN_getLastTouch has to look past it to
    // find kind 13.
    CONMAN_addTouch(&pl[0][5], 30);
    const CONMANTOUCH *t = CONMAN_getLastTouch(0, 13);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->score, 90);
    EXPECT_EQ(t->nearest, &pl[1][3]);
    EXPECT_EQ(t->playerPos[2], 900);
    EXPECT_EQ(t->ballPos[1], 30);
    EXPECT_EQ(CONMAN_getLatestTouch(0)->score, 0);  // kind outside the table
}

TEST_F(ConMan_, ReplayThreshold) {
    struct Case {
        int32_t touchTick, frameTick, score;
        int32_t above;
    } cases[] = {
        {100, -1, 120, 0},               // nothing recorded
        {100, 100, 120, 1},
        {100, 100 + 359, 120, 1},        // 359 / 3 < 120
        {100, 100 + 360, 120, 0},
        {100, 100, 0, 0},                // unknown kind
        {0, 30 * 60 * 60, 120, 0},       // half an hour: the product leaves int32
        {200, 100, 120, 0},              // a touch after the frame: the unsigned difference wraps
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.touchTick << " " << c.frameTick);
        // Drops the previous case's frame, so that -1 really means an empty replay.
        REPLAY_purge();
        if (c.frameTick >= 0) recordFrameAt(c.frameTick);
        CONMANTOUCH t{};
        t.tick = c.touchTick;
        t.score = c.score;
        EXPECT_EQ(CONMAN_aboveReplayThreshold(&t), c.above);
    }
}

TEST_F(ConMan_, TouchQueriesHonourTheThreshold) {
    GameTime.ticks = 0;
    CONMAN_addTouch(&pl[0][2], 8);  // score 20: stale after 60 ticks
    GameTime.ticks = 50;
    CONMAN_addTouch(&pl[0][2], 19);  // score 120
    // The ages are now 100 and 50 ticks. 100 / 3 = 33 is not below 20, so kind 8 is stale; 50 / 3
    // = 16 is below 120, so kind 19 counts.
    recordFrameAt(100);
    EXPECT_EQ(CONMAN_touchExists(0, 8), 0);
    EXPECT_EQ(CONMAN_touchExists(0, 19), 1);
    EXPECT_EQ(CONMAN_getEarliestTouch(0)->kind, 19);
    EXPECT_EQ(CONMAN_touchOccurredAfterOther(0, 19, 8), 1);  // 8 stale
    EXPECT_EQ(CONMAN_touchOccurredAfterOther(0, 8, 19), 0);
    // Kind 13 was never added, and a missing touch cannot have come after another.
    EXPECT_EQ(CONMAN_touchOccurredAfterOther(0, 13, 19), 0);
}

TEST_F(ConMan_, PossessionSequence) {
    PLAYER *a = &pl[0][3], *b = &pl[1][4];
    struct Step {
        int32_t id;
        PLAYER *player;
        PLAYER *possessor, *previous, *change;
    } steps[] = {
        {50, a, a, nullptr, a},
        {51, b, a, nullptr, a},   // lost by somebody else: nothing
        {50, b, b, a, b},
        {50, b, nullptr, b, b},   // gained by the possessor himself clears him
        {50, a, a, nullptr, a},
        {51, a, nullptr, a, a},
    };
    for (const Step &s : steps) {
        send(s.id, s.player);
        EXPECT_EQ(ConMan.possessor, s.possessor);
        EXPECT_EQ(ConMan.prevPossessor, s.previous);
        EXPECT_EQ(ConMan.changePlayer, s.change);
    }
}

TEST_F(ConMan_, GainClearsShotAndMovesBallAction) {
    CONMAN_updateBallAction(10);
    send(90, &pl[0][9]);
    EXPECT_EQ(ConMan.shot, 1);
    // A gain ends the shot that event 90 noted. It also turns ball action 10 into 11, keeping 10
    // as the previous one, and the next gain turns 11 into 0.
    send(50, &pl[1][2]);
    EXPECT_EQ(ConMan.shot, 0);
    EXPECT_EQ(ConMan.ballAction, 11);
    EXPECT_EQ(ConMan.prevBallAction, 10);
    send(50, &pl[0][2]);
    EXPECT_EQ(ConMan.ballAction, 0);
}

TEST_F(ConMan_, PossessionAndLooseBallTimes) {
    GameTime.frameTicks = 2;
    Ball.possessor = &pl[0][1];
    // The update that first sees a possessor starts his time at 0, and the two after it add 2
    // ticks each.
    CONMAN_updateMatch();  // new possessor
    EXPECT_EQ(ConMan.possessionTime, 0);
    CONMAN_updateMatch();
    CONMAN_updateMatch();
    EXPECT_EQ(ConMan.possessionTime, 4);
    EXPECT_EQ(ConMan.possessionOwner, &pl[0][1]);
    Ball.possessor = nullptr;
    // Height 7 still counts as a loose ball and 8 does not. Unlike possession, loose time grows
    // from the first update: two updates give 4.
    Ball.pos[1] = 7;
    CONMAN_updateMatch();
    CONMAN_updateMatch();
    EXPECT_EQ(ConMan.possessionTime, 0);
    EXPECT_EQ(ConMan.looseTime, 4);
    Ball.pos[1] = 8;
    CONMAN_updateMatch();
    EXPECT_EQ(ConMan.looseTime, 0);
}

TEST_F(ConMan_, RepeatedKickBySamePlayerChangesNothing) {
    PLAYER *k = &pl[0][6];
    send(106, k, 2);
    EXPECT_EQ(CONMAN_getLatestTouch(0)->kind, 10);
    // The wall and the contact kind are set by hand between the two kicks, so that a repeated kick
    // which wrongly cleared them would show.
    CONMAN_setPlayerInWall(&pl[1][3]);
    ConMan.contactKind = 2;
    send(106, k, 16);
    EXPECT_EQ(CONMAN_replay[0].count, 1);
    EXPECT_EQ(ConMan.lastKickKind, 2);
    EXPECT_EQ(ConMan.contactKind, 2);
    EXPECT_EQ(ConMan.wallActive, 1);
    // Another player's kick is recorded and finishes the wall.
    send(106, &pl[0][7], 16);
    // Kick kinds map to touch kinds: 2 was recorded as 10, and 16 is recorded as 14.
    EXPECT_EQ(CONMAN_getLatestTouch(0)->kind, 14);
    EXPECT_EQ(ConMan.lastKicker, &pl[0][7]);
    EXPECT_EQ(ConMan.contactKind, 0);
    EXPECT_EQ(ConMan.wallActive, 0);
    // Out of play only the kick is noted.
    Game.state = 5;
    send(106, &pl[0][8], 1);
    EXPECT_EQ(CONMAN_replay[0].count, 2);
    EXPECT_EQ(ConMan.lastKicker, &pl[0][8]);
}

TEST_F(ConMan_, ReceptionKinds) {
    struct Case {
        const char *name;
        int32_t kickKind;      // event 106 kind (0: touch 11 through event 129 first)
        int32_t kx, kz, rx, rz;
        int32_t breakaway;     // 1: their goalkeeper out at halfway, else on his line
        int32_t expected;      // touch kind of the receiver, 0 none
    } cases[] = {
        {"through pass", 2, 0, 400, 0, 1800, 0, 2},
        {"short pass", 2, 0, 400, 0, 500, 0, 1},
        {"pass back toward halfway", 2, 0, 1800, 0, 400, 0, 1},
        {"breakaway lob", 1, 0, 0, 0, 1900, 1, 4},
        {"cross lob", 1, 1400, 1800, 0, 1900, 0, 5},
        {"lob without width", 1, 300, 1800, 0, 1900, 0, 1},
        {"wall pass", -1, 0, 0, 0, 0, 0, 3},
        {"after touch 11", -2, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CONMAN_initMatch();
        pl[1][0].pos[2] = c.breakaway ? 0 : 2350;
        PLAYER *kicker = &pl[0][5], *receiver = &pl[0][9];
        kicker->pos[0] = c.kx, kicker->pos[2] = c.kz;
        receiver->pos[0] = c.rx, receiver->pos[2] = c.rz;
        // For a wall pass, a team-mate touches the ball through event 129 before the kicker plays
        // it on with event 106.
        if (c.kickKind == -1) {
            send(129, &pl[0][4]);
            send(106, kicker, 0);
        } else if (c.kickKind == -2) {
            send(129, kicker);
        } else {
            send(106, kicker, c.kickKind);
        }
        // The kick has queued touches of its own, so the case without a reception is checked by
        // the count staying the same.
        const int32_t before = CONMAN_replay[0].count;
        send(104, receiver);
        if (c.expected == 0) {
            EXPECT_EQ(CONMAN_replay[0].count, before);
        } else {
            EXPECT_EQ(CONMAN_getLatestTouch(0)->kind, c.expected);
            EXPECT_EQ(CONMAN_getLatestTouch(0)->player, receiver);
        }
    }
}

TEST_F(ConMan_, GoalPoints) {
    struct Case {
        const char *name;
        int32_t ballAction, contact, x, y, height2, speed, distance, scorerZ;
        int32_t keeper, scorer;
    } cases[] = {
        {"header", 1, 0, 0, 0, 0, 0x100000, 500, 2000, -7, 16},
        {"deflection", 0, 2, 0, 0, 0, 0x100000, 500, 2000, -5, 16},
        {"top corner", 0, 0, 90, 256, 256, 0xC0001, 500, 2000, -5, 16},
        {"top corner, slow", 0, 0, 90, 256, 256, 0xC0000, 500, 2000, -9, 12},
        {"slow and low", 0, 0, 0, 47, 47, 0x7FFFF, 3000, 0, -9, 12},
        {"close tap-in", 0, 0, 0, 100, 0, 0x13FFFF, 900, 2000, -9, 12},
        {"close, harder", 0, 0, 0, 100, 0, 0x140000, 900, 2000, -7, 14},
        {"from afar", 0, 0, 0, 100, 0, 0x100000, 1680, 2000, -9, 16},
        {"rocket", 0, 0, 0, 100, 0, 0x1B0000, 900, 2000, -7, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the points of the previous case, so the totals below come from a single goal.
        CONMAN_initMatch();
        ConMan.ballAction = c.ballAction;
        ConMan.contactKind = c.contact;
        Ball.pos[0] = c.x, Ball.pos[1] = c.y, Ball.peakHeight = c.height2, Ball.speedXZ = c.speed;
        pl[0][9].pos[2] = c.scorerZ;
        CONMAN_goalPerformancePoints(&pl[1][0], &pl[0][9], c.distance);
        EXPECT_EQ(defence(pl[1][0]), c.keeper);
        EXPECT_EQ(attack(pl[0][9]), c.scorer);
    }
}

TEST_F(ConMan_, GoalPointsOwnGoalAndBonuses) {
    // Goalkeeper and scorer are of the same team, which makes it an own goal: the scorer loses 30
    // and the goalkeeper is not charged.
    CONMAN_goalPerformancePoints(&pl[0][0], &pl[0][4], 500);
    EXPECT_EQ(attack(pl[0][4]), -30);
    EXPECT_EQ(defence(pl[0][0]), 0);
    // A second goal late in a close match: +5 and +10 on top of the base.
    ConMan.ballAction = 1;
    // Two goals in the statistics make this the scorer's second.
    AIstats.team[0].players[9].goals = 2;
    GameTime.periodIndex = 1, GameTime.periodSecs = 2700, GameTime.clockSecs = 1350;
    AIstats.goals[0] = 1, AIstats.goals[1] = 1;
    CONMAN_goalPerformancePoints(&pl[1][0], &pl[0][9], 500);
    EXPECT_EQ(attack(pl[0][9]), 16 + 5 + 10);
    // Trailing by two: the unsigned difference is large, no late bonus.
    CONMAN_initMatch();
    ConMan.ballAction = 1;
    // 0 - 2 as an unsigned number is 4294967294, far from close, though the clock is still late.
    // Slot 8 has no earlier goals either, which leaves the base of 16.
    AIstats.goals[0] = 0, AIstats.goals[1] = 2;
    CONMAN_goalPerformancePoints(&pl[1][0], &pl[0][8], 500);
    EXPECT_EQ(attack(pl[0][8]), 16);
}

TEST_F(ConMan_, SavePoints) {
    struct Case {
        int32_t kind, detail;
        int32_t keeper, shooter;
    } cases[] = {
        {0, 0, 4 + 7, 3}, {7, 0, 4 + 7, 3},     {2, 1, 6 + 7, 2}, {2, -1, 6 + 7, 2},
        {2, 2, 7 + 7, 3}, {2, 0, 5, 0},         {5, 0, 3, 2},     {8, 0, 3, 0},
        {9, 0, 0, 0},
    };
    GameTime.periodIndex = 2;  // extra time: counted saves earn +7
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.detail);
        CONMAN_initMatch();
        CONMAN_savePerformancePoints(c.kind, &pl[1][0], &pl[0][9], c.detail);
        EXPECT_EQ(defence(pl[1][0]), c.keeper);
        EXPECT_EQ(attack(pl[0][9]), c.shooter);
    }
}

TEST_F(ConMan_, EndOfMatchBonuses) {
    OPTIONS_modifyDerivedHalfMinutesValue(OPTIONS_getCurrActiveOptions(), 10);
    ASSERT_EQ(OPTIONS_getDerivedHalfMinutesValue(OPTIONS_getCurrActiveOptions()), 10);
    AIstats.goals[0] = 1;
    // Set before event 124 is sent, so that its handler finds the match over and awards the
    // bonuses.
    GameTime.flags |= GAMETIME_MATCHOVER;
    send(124, nullptr);
    // Team 0 won 1-0. Its goalkeeper conceded nothing and gets 8 in defence, and he and his
    // team-mates get 5 in attack for the win; the losers' goalkeeper let one in and gets neither.
    EXPECT_EQ(defence(pl[0][0]), 8);
    EXPECT_EQ(attack(pl[0][0]), 5);
    EXPECT_EQ(attack(pl[0][10]), 5);
    EXPECT_EQ(ConMan.perf[0][11].attack, 0);  // empty slot
    EXPECT_EQ(defence(pl[1][0]), 0);
    EXPECT_EQ(attack(pl[1][5]), 0);
    // A goalless draw: nothing, unless it went to a shoot-out.
    CONMAN_initMatch();
    AIstats.goals[0] = 0;
    CONMAN_endgamePerformanceBonuses();
    EXPECT_EQ(defence(pl[0][0]), 0);
    EXPECT_EQ(defence(pl[1][0]), 0);
    // A goalless match decided by a shoot-out: both goalkeepers keep their 8, since shoot-out
    // goals do not count as conceded, while the 5 goes to team 1 alone.
    GameTime.periodType = 3;
    AIstats.shootOut.goals[1] = 4;
    CONMAN_endgamePerformanceBonuses();
    EXPECT_EQ(defence(pl[0][0]), 8);
    EXPECT_EQ(defence(pl[1][0]), 8);
    EXPECT_EQ(attack(pl[1][3]), 5);
    EXPECT_EQ(attack(pl[0][3]), 0);
}

TEST_F(ConMan_, BestPlayersTiesGoToTheLaterSlot) {
    int32_t team = -1, slot = -1;
    FEteaminfo[0] = FETEAMINFO{};
    FEteaminfo[1] = FETEAMINFO{};
    CONMAN_getManOfTheMatch(&team, &slot);
    EXPECT_EQ(team, -1);  // nobody rostered: outputs unchanged
    // Fills the rosters again and clears the points; team and slot keep their -1.
    SetUp();
    // Attack comes first, then defence. The sums are 14, 14, 40 and 9, so the goalkeeper is the
    // best until his points are cleared, and then the two 14s tie and team 1, looked at later,
    // wins.
    ConMan.perf[0][3] = {10, 4, 0};
    ConMan.perf[1][2] = {7, 7, 0};
    ConMan.perf[1][0] = {0, 40, 0};  // a goalkeeper
    ConMan.perf[0][5] = {0, 9, 0};
    CONMAN_getManOfTheMatch(&team, &slot);
    EXPECT_EQ(team, 1);
    EXPECT_EQ(slot, 0);
    // Goalkeepers are left out here: 9 in defence wins although the goalkeeper has 40.
    CONMAN_getTopDefender(&team, &slot);
    EXPECT_EQ(team, 0);
    EXPECT_EQ(slot, 5);
    ConMan.perf[1][0] = {0, 0, 0};
    CONMAN_getManOfTheMatch(&team, &slot);
    EXPECT_EQ(team, 1);
    EXPECT_EQ(slot, 2);
    CONMAN_getTopAttacker(&team, &slot);
    EXPECT_EQ(team, 0);
    EXPECT_EQ(slot, 3);
}

TEST_F(ConMan_, GoalAndPenaltyContexts) {
    struct Case {
        int32_t ours, theirs, added, minute;
        int32_t context;
    } cases[] = {
        {0, 0, 1, 5, 3},   {0, 1, 1, 80, 3}, {0, 1, 1, 60, 2},
        {3, 0, 1, 80, 1},  {2, 0, 1, 30, 1}, {1, 0, 1, 30, 2},
    };
    for (const Case &c : cases) {
        AIstats.goals[0] = c.ours, AIstats.goals[1] = c.theirs;
        // A 45-minute half played in 45 minutes: the clock shows the minute.
        GameHalf[0].minutes = 45, GameTime.periodIndex = 0, GameTime.periodSecs = 2700;
        GameTime.clockSecs = static_cast<uint32_t>(c.minute * 60);
        EXPECT_EQ(CONMAN_determineGoalContext(0, c.added), c.context) << c.ours << "-" << c.theirs;
    }
    // The last row left 1-0 in minute 30, which gave 2; with an own goal noted, the same state
    // gives 1.
    Game.ownGoalPlayer = &pl[1][1];
    EXPECT_EQ(CONMAN_determineGoalContext(0, 1), 1);

    // Each row holds the penalty flag, the card and the expected context. Card 1 lowers a penalty
    // to 1, and without a penalty the context is 0.
    const int32_t penalty[][3] = {{1, 0, 2}, {1, 2, 2}, {1, 1, 1}, {0, 0, 0}};
    for (const auto &p : penalty) {
        Fault.penalty = p[0], Fault.card = p[1];
        EXPECT_EQ(CONMAN_determinePenaltyContext(), p[2]);
    }
}

TEST_F(ConMan_, BallContactsAndOutOfPlay) {
    // Gives team 1 possession, so event 84 credits this player with touch 28 and leaves the
    // contact kind alone; event 85 sets it all the same.
    send(50, &pl[1][4]);
    send(84, nullptr);
    EXPECT_EQ(ConMan.contactKind, 0);  // somebody has the ball
    EXPECT_EQ(CONMAN_getLatestTouch(1)->kind, 28);
    send(85, nullptr);
    EXPECT_EQ(ConMan.contactKind, 2);
    // Event 80 names no player: it takes the last kicker of each team from Ball and records touch
    // 29 for both.
    Ball.teamKicker[0] = &pl[0][2];
    Ball.teamKicker[1] = &pl[1][7];
    send(80, nullptr);
    EXPECT_EQ(CONMAN_getLatestTouch(0)->kind, 29);
    EXPECT_EQ(CONMAN_getLatestTouch(1)->player, &pl[1][7]);
    // Event 130 takes its player from Fault, records touch 19 for him and also ends the wall.
    Fault.fouler = &pl[0][6];
    CONMAN_setPlayerInWall(&pl[1][3]);
    EXPECT_EQ(CONMAN_isPlayerInWall(&pl[1][3]), 1);
    send(130, nullptr);
    EXPECT_EQ(CONMAN_getLatestTouch(0)->kind, 19);
    EXPECT_EQ(CONMAN_isPlayerInWall(&pl[1][3]), 0);
}

TEST_F(ConMan_, SaveFromACross) {
    struct Case {
        const char *name;
        int32_t shot, prevAction, crosserZ, crossX, keeperX, keeperZ;
        int32_t saved;
    } cases[] = {
        {"wide cross caught", 0, 0, 1800, 1100, 400, 2200, 1},
        {"after a shot", 1, 0, 1800, 1100, 400, 2200, 0},
        {"after ball action 5", 0, 5, 1800, 1100, 400, 2200, 0},
        {"after ball action 6", 0, 6, 1800, 1100, 400, 2200, 1},
        {"crosser in his own half", 0, 0, -1800, 1100, 400, -2200, 0},
        {"cross inside the box width", 0, 0, 1800, 1056, 400, 2200, 0},
        {"keeper wide of the goal area", 0, 0, 1800, 1100, 480, 2200, 0},
        {"keeper out of the box", 0, 0, 1800, 1100, 400, 1000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ConMan.shot = c.shot;
        ConMan.prevBallAction = c.prevAction;
        pl[0][9].pos[2] = c.crosserZ;
        pl[1][0].pos[0] = c.keeperX, pl[1][0].pos[2] = c.keeperZ;
        const int32_t cross[3] = {c.crossX, 0, c.crosserZ};
        EXPECT_EQ(CONMAN_saveFromACross(&pl[0][9], cross, &pl[1][0]), c.saved);
    }
    // Without a crosser there is no cross, and the null position is accepted too.
    EXPECT_EQ(CONMAN_saveFromACross(nullptr, nullptr, &pl[1][0]), 0);
}

TEST_F(ConMan_, ClearancesAndSubKinds) {
    // A third of the pitch is 4800 / 3 = 1600, and 2400 - 1600 = 800, so 1000 lies inside it.
    pl[1][2].pos[2] = 1000;  // team 1 defends +z: its own third starts at +800
    send(154, &pl[1][2]);
    EXPECT_EQ(ConMan.contactKind, 4);
    // Cleared by hand, so that the 4 from the first clearance cannot pass for a result of the
    // second.
    ConMan.contactKind = 0;
    pl[0][2].pos[2] = 1000;  // team 0's far third
    send(154, &pl[0][2]);
    EXPECT_EQ(ConMan.contactKind, 0);
    // Pairs of sub-kind and expected touch kind, where 0 means that no touch is recorded.
    const int32_t subKinds[][2] = {{0, 25}, {3, 25}, {12, 26}, {8, 27}, {6, 0}, {13, 0}};
    for (const auto &k : subKinds) {
        // Empties the queue for each pair; otherwise an earlier touch would hide that sub-kinds 6
        // and 13 record nothing.
        CONMAN_clearTouchQueue();
        send(107, &pl[0][4], 0, k[0]);
        const CONMANTOUCH *t = CONMAN_getLatestTouch(0);
        EXPECT_EQ(t ? t->kind : 0, k[1]) << k[0];
    }
}

}  // namespace
