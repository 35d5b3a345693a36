// Team player searches: whom each one leaves out, ties, and an empty side.
#include "cmn/src/ai/teamsearch.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "cmn/src/ai/pad/aipad.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Sets side 0 up so that the slot a search returns tells whom it passed over. Slots 0 to 7 stand
// on the line z = 0, at growing distance from the origin.
class Searches : public MatchFixture {
protected:
    void SetUp() override {
        // The base comes first, since it makes the records placed below; the controllers must be
        // set up before one is fetched for slot 3.
        MatchFixture::SetUp();
        AIPAD_init();
        // Moves the side out of the way, so that players not placed below do not come into the
        // distance searches.
        clearSide(0);
        // Along x from the origin: the goalkeeper nearest, then one player
        // for each exclusion, then two plain players on the same spot.
        place(player(0, 0), 40, 0);
        place(player(0, 1), 60, 0);
        player(0, 1)->flags |= PLAYERFLAG_INJURED;
        place(player(0, 2), 70, 0);
        player(0, 2)->flags |= PLAYERFLAG_EXCLUDED;
        place(player(0, 3), 80, 0);  // role 5, human
        // A controller is what makes a player human to the searches.
        player(0, 3)->pad = AIPAD_getPad(0);
        place(player(0, 4), 90, 0);  // role 3, stumbling
        PLAYERTASK_setTask(player(0, 4), TASK_STUMBLE, 0, 0, 0, 0);
        place(player(0, 5), 100, 0);  // role 11, barred
        // Being the restart taker bars slot 5 from the seeker search, though he carries no flag
        // for it.
        Game.restartTaker = player(0, 5);
        place(player(0, 6), 110, 0);
        place(player(0, 7), 110, 0);
        // Far away, but on their way to the origin.
        player(0, 8)->actor->dest[0] = 5;
        player(0, 8)->actor->dest[2] = 0;
        player(0, 9)->actor->dest[0] = 2;
        player(0, 9)->actor->dest[2] = 0;
        player(0, 9)->flags |= PLAYERFLAG_INJURED;
        // With the ball on the origin the ball searches rank the players just as the searches from
        // O do.
        ballAt(0, 0);
    }
};

// The number after the side is a role to leave out: 0 drops the goalkeeper, while 255 and -1 match
// nobody. For the searches about other humans, the human in slot 3 has role 5: asked with 5 he may
// be chosen, asked with 13 he is passed over and slot 4 comes next.
TEST_F(Searches, EachSearchLeavesOutItsOwnPlayers) {
    TEAM *t = &Team[0];
    // SPOT is where slots 6 and 7 both stand. On equal distance the first in roster order wins,
    // which also decides the searches by line z, as slots 0 to 7 all have z = 0.
    static const int32_t O[3] = {0, 0, 0}, SPOT[3] = {110, 0, 0};
    const struct {
        const char *what;
        // Run when its row is reached, so a row may change the side first, provided it puts it
        // back for the rows after it.
        std::function<PLAYER *()> search;
        int32_t slot;  // -1: nobody
    } cases[] = {
        {"nearest", [&] { return player_closest_to(O, t, 255, nullptr); }, 0},
        {"nearest, role -1 none", [&] { return player_closest_to(O, t, -1, nullptr); }, 0},
        {"nearest outfield", [&] { return player_closest_to(O, t, 0, nullptr); }, 3},
        {"nearest with the injured", [&] { return player_closest_to_including_injured(O, t, 0, nullptr); }, 1},
        {"tie on one spot", [&] { return player_closest_to(SPOT, t, 255, nullptr); }, 6},
        {"destination", [&] { return destination_closest_to(O, t, 255, nullptr); }, 8},
        {"destination with the injured",
         [&] { return destination_closest_to_including_injured(O, t, 255, nullptr); }, 9},
        {"any destination", [&] { return all_closest_to(O, t, 255); }, 9},
        {"ball, outfield", [&] { return player_closest_to_ball(t, 0); }, 3},
        {"line z, outfield", [&] { return player_closest_to_z_including_injured(0, t, 0); }, 1},
        {"second to line z", [&] { return player_second_closest_to_z_including_injured(0, t, 0); }, 3},
        {"line z beyond the start value", [&] { return player_closest_to_z_including_injured(INT_MAX, t, 255); }, -1},
        {"seeker outfield", [&] { return seeker_closest_to(O, t, 0); }, 3},
        {"seeker past the human",
         [&] {
             // With the human hidden the seeker search passes the stumbling slot 4 and the barred
             // slot 5 and ends at 6.
             player(0, 3)->flags |= PLAYERFLAG_EXCLUDED;
             PLAYER *p = seeker_closest_to(O, t, 0);
             player(0, 3)->flags &= ~PLAYERFLAG_EXCLUDED;
             return p;
         },
         6},
        {"computer outfield", [&] { return computer_player_closest_to(O, t, 255); }, 4},
        {"computer any", [&] { return computer_all_closest_to(O, t, 255); }, 0},
        {"team computer", [&] { return TEAM_computer_player_closest_to(O, t, 255); }, 4},
        {"team computer, only the keeper",
         [&] {
             // Cut the side to its goalkeeper: this search prefers an outfield player but falls
             // back on the keeper when there is nobody else.
             t->playerCount = 1;
             PLAYER *p = TEAM_computer_player_closest_to(O, t, 255);
             // Restore the count before returning, or the later rows would search a side of one.
             t->playerCount = TEAM_PLAYERS;
             return p;
         },
         0},
        {"not another human", [&] { return non_other_human_player_closest_to(O, t, 255, 5, 0); }, 0},
        {"not another human, outfield", [&] { return non_other_human_player_closest_to(O, t, 255, 5, 1); }, 3},
        {"team not another human", [&] { return TEAM_non_other_human_closest_to(O, t, 13, 1); }, 4},
    };
    for (const auto &c : cases) {
        PLAYER *found = c.search();
        EXPECT_EQ(found, c.slot < 0 ? nullptr : player(0, c.slot)) << c.what;
    }
}

TEST_F(Searches, DistancesOutAndAnEmptySide) {
    static const int32_t O[3] = {0, 0, 0};
    int32_t d = 0;
    EXPECT_EQ(player_closest_to(O, &Team[0], 0, &d), player(0, 3));
    // Slot 3 stands at (80, 0), so his distance from the origin is 80.
    EXPECT_EQ(d, 80);
    Team[1].playerCount = 0;
    EXPECT_EQ(player_closest_to(O, &Team[1], 255, &d), nullptr);
    // An empty side writes the distance too; a caller that reads it without testing the player
    // gets the largest sort of answer, not a stale one.
    EXPECT_EQ(static_cast<uint32_t>(d), TEAMSEARCH_NONE);
    // Clear the value the search before left, so that this one has to write it itself.
    d = 0;
    EXPECT_EQ(destination_closest_to_including_injured(O, &Team[1], 255, &d), nullptr);
    EXPECT_EQ(static_cast<uint32_t>(d), TEAMSEARCH_NONE);
    EXPECT_EQ(seeker_closest_to(O, &Team[1], 255), nullptr);
    EXPECT_EQ(defender_closest_to_ball(&Team[1], 255), nullptr);
    EXPECT_EQ(player_second_closest_to_z_including_injured(0, &Team[1], 255), nullptr);
    EXPECT_EQ(TEAM_computer_player_closest_to(O, &Team[1], 255), nullptr);
}

TEST_F(Searches, TheSecondSearchRestoresTheNearestPlayersFlag) {
    // The second nearest is found by hiding the nearest, slot 1, and searching again. Slot 2 is
    // excluded on his own account, which leaves slot 3.
    EXPECT_EQ(player_second_closest_to_z_including_injured(0, &Team[0], 0), player(0, 3));
    // Compared whole, so a hiding flag left on slot 1 would show.
    EXPECT_EQ(player(0, 1)->flags, PLAYERFLAG_INJURED | PLAYERFLAG_IMPORTANT | PLAYERFLAG_REEVALUATE);
    // Putting slot 1 back must not clear the flag that slot 2 had before.
    EXPECT_NE(player(0, 2)->flags & PLAYERFLAG_EXCLUDED, 0u);
}

TEST_F(Searches, ADefenderBehindTheBallCountsOnlyRightBesideIt) {
    // Side 0 defends the goal at -z; the ball is at the centre spot.
    const struct {
        // Slot 7 stands this far beyond the ball, nearer to it than slot 6 at 200. He counts up to
        // 96; at 97 the search turns to slot 6.
        int32_t behindZ;
        int32_t slot;
    } cases[] = {{150, 6}, {96, 7}, {97, 6}};
    for (const auto &c : cases) {
        clearSide(0);
        place(player(0, 6), 0, -200);  // between his goal and the ball
        place(player(0, 7), 0, c.behindZ);
        EXPECT_EQ(defender_closest_to_ball(&Team[0], 255), player(0, c.slot)) << c.behindZ;
    }
    // From the wing: about 47 off the goal-to-ball line passes, about 193
    // does not.
    clearSide(0);
    place(player(0, 6), -300, -1000);
    EXPECT_EQ(defender_closest_to_ball(&Team[0], 255), player(0, 6));
    place(player(0, 6), -1000, -200);
    // When nobody passes, the result is nullptr and not the nearest player after all.
    EXPECT_EQ(defender_closest_to_ball(&Team[0], 255), nullptr);
}

}  // namespace
