// Restarts by side: the tasks each state gives, the kick takers, the wall,
// the free-kick routes, placement and the waiting flags.  Side 0 defends
// end 0 (-z), side 1 end 1 (+z); the pitch is 5520 long (goal lines at
// z = -2760 and 2760, penalty-area lines at |z| = 1896).
#include "cmn/src/ai/ttact/restart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Players announced as wall members, in the order the events came. It outlives a single test, so
// SetUp empties it.
std::vector<PLAYER *> wallEvents;
int32_t onWallMember(int32_t, void *payload) {
    // The payload points to the player pointer, not to the player, hence the double indirection.
    wallEvents.push_back(*static_cast<PLAYER **>(payload));
    return 0;
}

// Gives each test two spread-out sides, named kick takers for both and a listener for the wall
// events.
class Restart : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The event manager must be set up before a handler can be registered. Event 155 is the
        // one raised for each player who joins a wall.
        EVENTMGR_init();
        EVENTMGR_registerEvent(155, 4, onWallMember);
        wallEvents.clear();
        // Everybody in his own half, spread out; tasks at 2 so that a task
        // given shows.
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                // Slot 0 stands at x = -1500 and slot 10 at 1500. Side 0 reaches from z = -600
                // back to -2100, and side 1 mirrors it.
                place(player(side, i), -1500 + 300 * i, side == 0 ? -600 - 150 * i : 600 + 150 * i);
                player(side, i)->task = 2;
            }
        // Names the takers by database id: entries 0 and 1, slots 6 and 7, take corners, entry 2,
        // slot 8, free kicks, and entry 3, slot 9, penalties.
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t k = 0; k < 4; ++k) Team[side].sheet.roles[k] = player(side, 6 + k)->dbId;
    }

    void TearDown() override {
        // Drop the handlers before the fixture goes down, so that none is left registered for the
        // next test.
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }

    // Sets the recorded restart position and the ball to the same point, so that both agree
    // whichever one the code under test reads.
    static void restartAt(int32_t x, int32_t z) {
        Ball.restartPos[0] = x;
        Ball.restartPos[1] = 0;
        Ball.restartPos[2] = z;
        ballAt(x, z);
    }

    // Where the player is heading. A task moves the destination at once, while the actor stays
    // until he walks or is placed.
    static const int32_t *dest(const PLAYER *p) { return _ACTOR_getDest__X(p->actor); }
};

TEST_F(Restart, EachStateGivesItsTasks) {
    enum { KEEP = -1 };
    struct Row {
        const char *what;
        int32_t state, stateTeam;
        bool keeper;
        int32_t outfield, goalie;  // the tasks after, KEEP for unchanged
        // This slot is checked against its own task and the other outfield players against the
        // column before. In our penalty slot 9 must have 15 and slots 1 to 8 and 10 must have 0.
        int32_t special, specialTask;  // a slot given its own task, -1 none
    } rows[] = {
        {"our throw-in: the fetcher nearest the spot", 1, 0, true, 1, KEEP, 4, 12},
        {"their throw-in", 1, 1, true, 1, KEEP, -1, 0},
        {"our corner from x > 0, z > 0", 2, 0, true, KEEP, KEEP, 7, 13},
        {"their corner", 2, 1, true, KEEP, KEEP, -1, 0},
        {"our goal kick", 3, 0, true, KEEP, 14, -1, 0},
        {"our goal kick without a keeper", 3, 0, false, KEEP, KEEP, -1, 0},
        {"our penalty: the named taker", 4, 0, true, 0, KEEP, 9, 15},
        {"their penalty", 4, 1, true, 0, KEEP, -1, 0},
        {"our shoot-out kick: the statistics' kicker", 6, 0, true, 0, KEEP, 3, 16},
        {"play stopped", 8, 0, true, 43, KEEP, -1, 0},
        {"foul", 10, 1, true, 43, 43, -1, 0},
        {"period start", 12, 0, true, 43, 43, -1, 0},
        {"state 19", 19, 0, true, 43, 43, -1, 0},
        {"shoot-out wait", 7, 0, true, KEEP, KEEP, -1, 0},
        {"in play", 9, 0, true, KEEP, KEEP, -1, 0},
        {"goal", 13, 0, true, KEEP, KEEP, -1, 0},
        {"state 20", 20, 0, true, KEEP, KEEP, -1, 0},
    };
    for (const Row &r : rows) {
        // Rebuild the match for each row, or tasks and flags would carry over. The framework's own
        // SetUp comes before the first pair and its TearDown after the last, so the calls stay
        // balanced.
        TearDown();
        SetUp();
        SCOPED_TRACE(r.what);
        if (!r.keeper) {
            // Take the goalkeeper away in both places that record him, his role and the side's
            // goalie pointer.
            player(0, 0)->role = 2;
            Team[0].goalie = nullptr;
        }
        // Give the side a receiver, so that it shows when a throw-in, ours or theirs, clears him.
        Team[0].passReceiver = player(0, 5);
        // The shoot-out kicker comes from this entry, not from the named penalty taker: slot 3
        // gets task 16, whereas slot 9 takes the ordinary penalty.
        AIstats.shootOut.current[0] = 3;
        // Slot 4 stands nearest (400, 300), the corner (x > 0, z > 0) uses
        // kind 1: slot 7.
        restartAt(400, 300);
        place(player(0, 4), 380, 300);
        Game.state = Game.restartState = r.state;
        Game.stateTeam = r.stateTeam;
        // Raise the hold first; every state in the table has to clear it, also those that give no
        // task.
        Game.setPieceHold = 1;
        TEAM_settask(0);
        EXPECT_EQ(Game.setPieceHold, 0);
        for (int32_t i = 1; i < TEAM_PLAYERS; ++i) {
            const int32_t want = i == r.special ? r.specialTask : r.outfield == KEEP ? 2 : r.outfield;
            EXPECT_EQ(player(0, i)->task, want) << "slot " << i;
        }
        EXPECT_EQ(player(0, 0)->task, r.goalie == KEEP ? 2 : r.goalie);
        if (r.state == GAMESTATE_THROWIN) {
            EXPECT_EQ(Team[0].passReceiver, nullptr);
        }
    }
}

TEST_F(Restart, AKickOffPutsEverybodyInPositionAndStartsTheTakers) {
    PLAYER *first = nullptr, *second = nullptr;
    // Ask the formation for the takers rather than fix their slots here. Either may be null, so
    // the checks at the end are guarded.
    FORMATION_getKickoffTakers(0, &first, &second);
    Game.state = GAMESTATE_KICKOFF;
    // First the other side kicks off: our outfield players all get the position task and nobody a
    // taker's.
    Game.stateTeam = 1;
    TEAM_settask(0);
    for (int32_t i = 1; i < TEAM_PLAYERS; ++i) EXPECT_EQ(player(0, i)->task, 4);
    EXPECT_EQ(player(0, 0)->task, 18);
    Game.stateTeam = 0;
    // Now it is our own kick-off, and the two takers get tasks 10 and 11 over the position task.
    TEAM_settask(0);
    if (first) {
        EXPECT_EQ(first->task, 10);
    }
    if (second) {
        EXPECT_EQ(second->task, 11);
    }
}

TEST_F(Restart, TheCornerTakerDependsOnTheSideOfThePitch) {
    struct Row {
        // Slot 7 takes the corner when x > 0 and z > 0 agree, slot 6 when they differ. At (0,
        // 2760) x is not above 0 but z is, so it is slot 6; at (-1776, -2760) neither is, so it is
        // slot 7 again.
        int32_t x, z, slot;
    } rows[] = {{1776, 2760, 7}, {1776, -2760, 6}, {0, 2760, 6}, {-1776, -2760, 7}};
    for (const Row &r : rows) {
        // Wipe the tasks, so that the taker of the row before cannot pass for this row's.
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) player(0, i)->task = 2;
        restartAt(r.x, r.z);
        Game.state = Game.restartState = GAMESTATE_CORNER;
        Game.stateTeam = 0;
        TEAM_settask(0);
        EXPECT_EQ(player(0, r.slot)->task, 13) << r.x << ", " << r.z;
    }
}

TEST_F(Restart, TheKickTakerIsTheNamedOneUnlessInjured) {
    EXPECT_EQ(TEAM_findKickTaker(0, KICKTAKER_FREEKICK), player(0, 8));
    player(0, 8)->flags |= PLAYERFLAG_INJURED;
    // With slot 10 out as well, the search from the end of the roster comes to slot 9.
    player(0, 10)->flags |= PLAYERFLAG_INJURED;
    EXPECT_EQ(TEAM_findKickTaker(0, KICKTAKER_FREEKICK), player(0, 9));  // the last uninjured
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) player(0, i)->flags |= PLAYERFLAG_INJURED;
    // With everybody injured the kick still needs a taker, and the last player of the roster gets
    // it.
    EXPECT_EQ(TEAM_findKickTaker(0, KICKTAKER_FREEKICK), player(0, 10));
    // A side without players has no taker.
    Team[1].playerCount = 0;
    EXPECT_EQ(TEAM_findKickTaker(1, KICKTAKER_PENALTY), nullptr);
}

// The wall of side `defending` at the free kick from (x, z).
struct WallRow {
    const char *what;
    int32_t defending, x, z;
    // Slot 2 stands for a right-footed taker and slot 3 for a left-footed one.
    int32_t takerSlot;  // of the kicking side, -1 none
    // Size is the number of places the distance calls for, members the number of players who took
    // one. They part when too few candidates are left or the wall is not formed at all.
    int32_t size, members;
    // plusPost means the post at x = 192 is covered, otherwise the one at -192. A wide ball picks
    // the post on its own side. For a central one the taker's foot decides: left-footed gives the
    // other post, and the far end swaps the two again.
    bool formed, plusPost;
};

// Runs one body over the table of free kicks below, on top of the same SetUp.
class Wall : public Restart, public ::testing::WithParamInterface<WallRow> {};

TEST_P(Wall, SizeMembersAndEnds) {
    const WallRow &r = GetParam();
    const int32_t kicking = r.defending ^ 1;
    Game.state = GAMESTATE_FREEKICK;
    Game.stateTeam = kicking;
    // No taker is a valid state too; the wall is then built as for the right-footed one.
    Game.setPieceTaker = r.takerSlot >= 0 ? player(kicking, r.takerSlot) : nullptr;
    restartAt(r.x, r.z);
    // If the old flag stayed, the count of flagged players below would exceed the members.
    player(r.defending, 6)->flags |= PLAYERFLAG_INWALL;  // left from an earlier wall
    TEAM_setupwall(&Team[r.defending]);
    const GAMEWALL &w = *GAME_wall();
    EXPECT_EQ(w.size, r.size);
    EXPECT_EQ(w.count, r.members);
    EXPECT_EQ((Game.flags & GAMEFLAG_WALL) != 0, r.formed);
    EXPECT_EQ((Game.flags & GAMEFLAG_WALLTOGGLE) != 0, r.plusPost);
    // One event for each member, none for a place left empty.
    EXPECT_EQ(static_cast<int32_t>(wallEvents.size()), r.members);
    int32_t inWall = 0;
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
        const PLAYER *p = player(r.defending, i);
        if (!(p->flags & PLAYERFLAG_INWALL)) continue;
        ++inWall;
        EXPECT_EQ(p->task, 17);
        // The member's task parameter is his index in the wall, so player and array have to agree
        // in both directions.
        EXPECT_EQ(w.members[p->taskParam1], p);
        // A flag left over from choosing the members would hide him from the team searches
        // afterwards.
        EXPECT_FALSE(p->flags & PLAYERFLAG_EXCLUDED);
        // The goalkeeper is not taken into the wall.
        EXPECT_NE(p->role, 0);
    }
    EXPECT_EQ(inWall, r.members);
    // Without members there are no destinations and no line to measure.
    if (!r.members) return;
    // The line 10 yards (plus the half step) from the ball.
    int32_t mid[3];
    GAME_wallMiddle(mid);
    // Ten yards are 480 units at 48 to the yard. The tolerance of 17 covers half of the 32 between
    // two neighbours plus rounding.
    EXPECT_NEAR(inthypot(mid[0] - r.x, mid[2] - r.z), 480, 17);
    // The wall stands between the ball and the post it covers.
    const int32_t postX = r.plusPost ? 192 : -192;
    // The middle may be no further from the post in x than the ball is; the 1 allows for rounding.
    EXPECT_LT(std::abs(mid[0] - postX), std::abs(r.x - postX) + 1);
    // A wall of one has no neighbour to measure against, and the ends say nothing about his place.
    if (r.size < 2) return;
    // Slot 0 stands at end 1, each next slot 32 further towards end 2.
    EXPECT_LE(std::abs(dest(w.members[0])[0] - w.end1[0]), 1);
    EXPECT_LE(std::abs(dest(w.members[0])[2] - w.end1[2]), 1);
    for (int32_t s = 1; s < r.members; ++s) {
        const int32_t *a = dest(w.members[s - 1]), *b = dest(w.members[s]);
        EXPECT_NEAR(inthypot(b[0] - a[0], b[2] - a[2]), 32, 1) << s;
        EXPECT_LT(inthypot(b[0] - w.end2[0], b[2] - w.end2[2]), inthypot(a[0] - w.end2[0], a[2] - w.end2[2]));
    }
    // Only a wall with all its places filled reaches end 2; a shorter one stops before it.
    if (r.members == r.size) {
        EXPECT_LE(std::abs(dest(w.members[r.size - 1])[0] - w.end2[0]), 1);
        EXPECT_LE(std::abs(dest(w.members[r.size - 1])[2] - w.end2[2]), 1);
    }
}

// The central rows sit in pairs one unit apart around each limit. From z = 1318 the goal line is
// 1442 away and five stand; at 1443 it is four, up to 1764, then three up to 2086 and one up to
// 2572. For the wide pair the straight line from (1710, 300) to the post is about 2891, not 3216;
// the longer leg plus half the shorter gives 3214 at x = 1700 and 3219 at 1710, which fits the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Restarts, Wall,
    ::testing::Values(WallRow{"inside the penalty area", 1, 0, 2260, 2, 2, 2, true, false},
                      WallRow{"on the five ellipse", 1, 0, 1318, 2, 5, 5, true, false},
                      WallRow{"just outside it", 1, 0, 1317, 2, 4, 4, true, false},
                      WallRow{"on the four ellipse", 1, 0, 996, 2, 4, 4, true, false},
                      WallRow{"just outside it: central", 1, 0, 995, 2, 3, 3, true, false},
                      WallRow{"on the three ellipse", 1, 0, 674, 2, 3, 3, true, false},
                      WallRow{"just outside it", 1, 0, 673, 2, 1, 1, true, false},
                      WallRow{"2572 from the goal line", 1, 0, 188, 2, 1, 1, true, false},
                      WallRow{"2573 from the goal line: none", 1, 0, 187, 2, 0, 0, false, false},
                      WallRow{"wide: the post on the ball's side", 1, 1700, 300, 2, 1, 1, true, true},
                      WallRow{"over 3216 from that post", 1, 1710, 300, 2, 1, 0, false, true},
                      WallRow{"wide on the other side", 1, -1200, 1500, 2, 4, 4, true, false},
                      WallRow{"a left-footed taker", 1, 0, 1318, 3, 5, 5, true, true},
                      WallRow{"no taker recorded", 1, 0, 1318, -1, 5, 5, true, false},
                      WallRow{"at the other end", 0, 0, -1318, 2, 5, 5, true, true},
                      WallRow{"at the other end, left-footed", 0, 300, -1330, 3, 5, 5, true, false}));

TEST_F(Restart, AWallOfFiveWithThreeCandidatesKeepsSlotsAndSpotsTogether) {
    // Leaves slots 1 to 3, as the goalkeeper does not count as a candidate.
    for (int32_t i = 4; i < TEAM_PLAYERS; ++i) player(1, i)->flags |= PLAYERFLAG_INJURED;
    Game.stateTeam = 0;
    Game.setPieceTaker = player(0, 2);
    // The distance calls for five, so two places stay empty.
    restartAt(0, 1318);
    TEAM_setupwall(&Team[1]);
    const GAMEWALL &w = *GAME_wall();
    EXPECT_EQ(w.size, 5);
    EXPECT_EQ(w.count, 3);
    EXPECT_TRUE(Game.flags & GAMEFLAG_WALL);
    // Case one numbers backwards: spots 0, 1, 2 are slots 4, 3, 2.
    for (int32_t s : {2, 3, 4}) {
        // Stop here on an empty place, since the next line reads through the pointer.
        ASSERT_NE(w.members[s], nullptr) << s;
        EXPECT_EQ(w.members[s]->taskParam1, s);
    }
    // Empty places are null and lie at the start of the array, not at its end. Code that walks the
    // wall by size or by count has to test each entry.
    EXPECT_EQ(w.members[0], nullptr);
    EXPECT_EQ(w.members[1], nullptr);
    EXPECT_NEAR(inthypot(dest(w.members[4])[0] - w.end2[0], dest(w.members[4])[2] - w.end2[2]), 0, 1);
    // Slot 2 is two steps of 32 away from slot 4, who stands on end 2.
    EXPECT_NEAR(inthypot(dest(w.members[2])[0] - w.end2[0], dest(w.members[2])[2] - w.end2[2]), 64, 2);
}

TEST_F(Restart, HumanControllersLeaveTheWallAndOneComesToItsFirstMember) {
    AIPAD_init();
    // Links controller and player in both directions and counts the player as human; the wall code
    // needs the three to agree.
    auto attach = [](int32_t n, PLAYER *p) {
        AIPAD *q = AIPAD_getPad(n);
        q->player = p;
        p->pad = q;
        ++Team[p->team].humanCount;
        return q;
    };
    // Player 1.2 stands at the wall's spot with a controller, 1.1 holds the
    // side's first controller.
    Game.stateTeam = 0;
    Game.setPieceTaker = player(0, 2);
    restartAt(0, 2260);
    // From (0, 2260) towards the post at (-192, 2760), 480 units lead to about (-172, 2708). Slots
    // 2 and 3 stand next to that point, so the two places go to them.
    place(player(1, 2), -150, 2720);
    place(player(1, 3), -120, 2720);
    AIPAD *first = attach(0, player(1, 1));
    AIPAD *inWall = attach(1, player(1, 2));
    TEAM_setupwall(&Team[1]);
    const GAMEWALL &w = *GAME_wall();
    // The controller checks below make sense only with both places filled.
    ASSERT_EQ(w.count, 2);
    EXPECT_EQ(Team[1].padTurn, 1);
    // The wall member's controller goes to the first player outside the
    // wall without one, the first controller to the first wall member in
    // roster order.
    EXPECT_EQ(player(1, 0)->pad, inWall);
    EXPECT_EQ(player(1, 2)->pad, first);
    // Controllers are moved, not copied: slot 1 gave his away and must not keep a pointer to it.
    EXPECT_EQ(player(1, 1)->pad, nullptr);
}

TEST_F(Restart, RoutesBeyondThePenaltyLineDrawThreeTimes) {
    seedsimrand(77);
    // Draw the expected numbers first from the same seed, in the order the routes use them: route
    // 3, then 4, then 5.
    const int32_t r3 = static_cast<int32_t>(simrand() % 3), r4 = static_cast<int32_t>(simrand() % 3),
                  r5 = static_cast<int32_t>(simrand() % 3);
    // The fourth number of the sequence. If the next draw after the call equals it, the routes
    // took exactly three.
    const uint32_t after = simrand();
    seedsimrand(77);
    // Beyond the penalty-area line at 1896, which selects this set of routes.
    ballAt(1000, 2000);
    setFreeKickRoutes(0, 0);
    // Three fixed routes on the side away from the ball, then three with a drawn offset. A draw of
    // 0, 1 or 2 gives 96, 144 or 192 units, so route 3 starts at z = 2088, 2040 or 1992. The
    // seventh entry stays zero.
    const int32_t want[7][3] = {{-480, 2240, 'C'},
                                {-640, 2112, 'C'},
                                {-800, 2240, 'C'},
                                {0, 2184 - (r3 + 2) * 48, 0},
                                {(r4 + 2) * 48, 2184, 0},
                                {-(r5 + 2) * 48, 2184, 0},
                                {0, 0, 0}};
    for (int32_t k = 0; k < 7; ++k) {
        EXPECT_EQ(DummyRoutes[k].x, want[k][0]) << k;
        EXPECT_EQ(DummyRoutes[k].z, want[k][1]) << k;
        EXPECT_EQ(DummyRoutes[k].kind, want[k][2]) << k;
    }
    EXPECT_EQ(simrand(), after);
    // The other end mirrors both signs.
    seedsimrand(77);
    ballAt(-1000, -2000);
    setFreeKickRoutes(1, 1);
    EXPECT_EQ(DummyRoutes[0].x, 480);
    EXPECT_EQ(DummyRoutes[0].z, -2240);
    EXPECT_EQ(DummyRoutes[4].x, -(r4 + 2) * 48);
    EXPECT_EQ(DummyRoutes[4].z, -2184);
}

TEST_F(Restart, RoutesFurtherOutFanAroundTheLineToGoal) {
    seedsimrand(5);
    // The first number after the seed. The seed is set again below, and the same number must still
    // come next after the call.
    const uint32_t next = simrand();
    seedsimrand(5);
    ballAt(-500, 0);
    setFreeKickRoutes(0, 0);
    const int32_t goal[3] = {0, 0, 2760};
    // The middle of the goal at +z, the one side 0 attacks.
    DISTANGLE rec{};
    const int32_t toGoal = GetRoughDistAngle(Ball.pos, goal, &rec);
    // Angles to the line from ball to goal, in the units of GetRoughDistAngle, for routes 3, 4 and
    // 5.
    const int32_t offsets[3] = {-45, 46, -59};
    for (int32_t k = 0; k < 3; ++k) {
        const FKROUTE &r = DummyRoutes[3 + k];
        // All three start 13 yards, 624 units, from the ball; rounding to whole coordinates
        // accounts for the 2.
        EXPECT_NEAR(inthypot(r.x - Ball.pos[0], r.z - Ball.pos[2]), 624, 2) << k;
        EXPECT_NEAR(intatan(r.x - Ball.pos[0], r.z - Ball.pos[2]), toGoal + offsets[k], 1) << k;
        EXPECT_EQ(r.kind, 0);
    }
    EXPECT_EQ(simrand(), next);  // no draw
}

TEST_F(Restart, APointWithinTenYardsMovesOutInFivePercentSteps) {
    struct Row {
        // The point grows by about five percent a step from the centre spot, not from the ball. So
        // (900, 900) passes the ball at (1000, 1000) and ends beyond it. At (10, -12) five percent
        // is less than one unit, so nothing would change and the loop has to end, though the point
        // is still within 480. A point already far enough, like (600, 0), is left as it is.
        int32_t bx, bz, x, z, wantX, wantZ;
    } rows[] = {
        {1000, 1000, 900, 900, 1392, 1392},  // through the ball and on
        {0, 0, 300, 0, 482, 0},
        {0, 0, 0, 0, 0, 0},      // the centre spot stays
        {0, 0, 10, -12, 10, -12},  // too small to move: stops
        {0, 0, 600, 0, 600, 0},
    };
    for (const Row &r : rows) {
        ballAt(r.bx, r.bz);
        FKROUTE route{r.x, r.z, 'C', {}};
        _ensure10YardsAway(&route);
        EXPECT_EQ(route.x, r.wantX) << r.x << ", " << r.z;
        EXPECT_EQ(route.z, r.wantZ) << r.x << ", " << r.z;
    }
}

TEST_F(Restart, AFreeKickOutOfRangeGetsTheNearestTakerAWallAndNoRoutes) {
    Game.state = Game.restartState = GAMESTATE_FREEKICK;
    Game.stateTeam = 0;
    restartAt(0, 1318);
    // Put slot 3 about 84 units from the ball, nearer than anybody else on his side.
    place(player(0, 3), 50, 1250);
    // One call for the kicking side also sets up the other side's wall, which is why side 1 is
    // checked without a call of its own.
    TEAM_settask(0);
    EXPECT_EQ(player(0, 3)->task, 14);  // not the named taker, slot 8
    EXPECT_NE(player(0, 8)->task, 14);
    for (int32_t i = 1; i < TEAM_PLAYERS; ++i) {
        // Out of range there are neither runners, task 51, nor markers, task 50.
        EXPECT_NE(player(0, i)->task, 51) << i;
        EXPECT_NE(player(1, i)->task, 50) << i;
    }
    EXPECT_EQ(GAME_wall()->count, 5);
    // Only the wall is placed at a free kick.
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            // Move everybody off his destination to x = 1500 or -1500, so that a placed player is
            // known by his changed x.
            const int32_t away[3] = {side ? 1500 : -1500, 0, 2500 - 10 * i};
            _ACTOR_blip__X(player(side, i)->actor, away);
        }
    TEAM_blipPlayersToDest(0);
    TEAM_blipPlayersToDest(1);
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
        const PLAYER *d = player(1, i);
        const bool atDest = d->actor->x == dest(d)[0] && d->actor->z == dest(d)[2];
        // Holds both ways: whoever has the wall task was moved, and whoever was moved has the wall
        // task.
        EXPECT_EQ(d->actor->x != 1500, d->task == 17) << i;
        if (d->task == 17) {
            EXPECT_TRUE(atDest) << i;
        }
        EXPECT_EQ(player(0, i)->actor->x, -1500) << i;
    }
}

TEST_F(Restart, AnAttackingFreeKickSendsRunnersOnRoutesWithMarkersAndCover) {
    VAR_setInt("FK_MAX_RANGE", 35);  // the restart 1442 from the goal line is in range
    Game.state = Game.restartState = GAMESTATE_FREEKICK;
    Game.stateTeam = 0;
    restartAt(200, 1318);
    TEAM_settask(0);
    PLAYER *taker = player(0, 8);
    // In range the named taker, slot 8, kicks, not the nearest player.
    EXPECT_EQ(taker->task, 14);
    // Slots 10 down to 4 but the taker: routes 0 to 5, the first three runners.
    const int32_t slots[6] = {10, 9, 7, 6, 5, 4};
    for (int32_t r = 0; r < 6; ++r) {
        PLAYER *p = player(0, slots[r]);
        SCOPED_TRACE(slots[r]);
        // The runners are put on the start of their routes straight away, not just sent there.
        EXPECT_EQ(p->actor->x, DummyRoutes[r].x);
        EXPECT_EQ(p->actor->z, DummyRoutes[r].z);
        if (r < 3) {
            EXPECT_EQ(p->task, 51);
            // The kind of the route travels with the task as its second parameter.
            EXPECT_EQ(p->taskParam2, 'C');
        } else {
            EXPECT_EQ(p->task, 0);
        }
        // Stop on a runner without a marker, as the checks after it read through the pointer.
        ASSERT_NE(p->markedBy, nullptr);
        EXPECT_EQ(p->markedBy->team, 1);
        // Marking is kept at both ends: the runner knows his marker and the marker his runner,
        // whose slot is also the marker's first task parameter.
        EXPECT_EQ(p->markedBy->marking, p);
        EXPECT_EQ(p->markedBy->task, 50);
        EXPECT_EQ(p->markedBy->taskParam1, slots[r]);
        // The wall is served first; a man in it cannot be a marker as well.
        EXPECT_FALSE(p->markedBy->flags & PLAYERFLAG_INWALL);
    }
    // Cover 20 yards behind the ball.
    const int32_t coverX[3] = {-1200, 0, 1200};
    for (int32_t s = 1; s <= 3; ++s) {
        EXPECT_EQ(player(0, s)->actor->x, coverX[s - 1]) << s;
        // Twenty yards are 960 units, so the three stand at z = 358.
        EXPECT_EQ(player(0, s)->actor->z, 1318 - 960) << s;
    }
}

TEST_F(Restart, WaitingFlagsAndPlacement) {
    TEAM_setwaitrestart(0, 1);
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) EXPECT_TRUE(player(0, i)->flags & PLAYERFLAG_WAITRESTART);
    EXPECT_EQ(TEAM_waitrestart(0), 1);
    EXPECT_EQ(TEAM_waitrestart(1), 0);
    VAR_setInt("PRACTICE_MODE", 1);
    // In practice mode a side without a human is not waited for, although its players still carry
    // the flag.
    EXPECT_EQ(TEAM_waitrestart(0), 0);  // a computer side in practice
    // One human is enough for the same flags to count again.
    Team[0].humanCount = 1;
    EXPECT_EQ(TEAM_waitrestart(0), 1);
    TEAM_setwaitrestart(0, 0);
    EXPECT_EQ(TEAM_waitrestart(0), 0);
    // A side without players has nobody to wait for.
    Team[1].playerCount = 0;
    EXPECT_EQ(TEAM_waitrestart(1), 0);
    // Placement: everybody on his destination, the kick-off taker without
    // turning, the corner taker not at all.
    Game.state = GAMESTATE_KICKOFF;
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
        const int32_t to[3] = {-100 * i, 0, -200};
        // Sets the destination only; the actors stay where they are until they are placed.
        _ACTOR_setPrimaryDest__X(player(0, i)->actor, to);
        // A known facing, so that it shows afterwards who was turned and who was not.
        _ACTOR_blipFaceAngle__X(player(0, i)->actor, 300);
    }
    player(0, 5)->task = 10;
    player(0, 6)->task = 13;
    // The corner taker is compared with where he stood, since his destination is set like the
    // others'.
    const int32_t before6 = player(0, 6)->actor->x;
    TEAM_blipPlayersToDest(0);
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
        if (i == 6) continue;
        EXPECT_EQ(player(0, i)->actor->x, -100 * i) << i;
        EXPECT_EQ(player(0, i)->actor->z, -200) << i;
        // The player record keeps its own copy of the position, which has to follow the actor.
        EXPECT_EQ(player(0, i)->pos[0], -100 * i) << i;
    }
    EXPECT_EQ(player(0, 5)->actor->facing, 300);
    EXPECT_NE(player(0, 4)->actor->facing, 300);
    EXPECT_EQ(player(0, 6)->actor->x, before6);
}

}  // namespace
