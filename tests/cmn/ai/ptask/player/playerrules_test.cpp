// The players' own rules: how far a player stands offside, the pull of a
// target back onside and the restart distance.  Side 0 defends end 0 and
// attacks the goal line at z = 2760; side 1 the other way.
#include "cmn/src/ai/ptask/player/playerrules.h"

#include <gtest/gtest.h>

#include "tests/cmn/ai/matchfixture.h"

namespace {

// Drives the rule functions directly on a hand-built match: players, ball and last-man pointers
// are set, a rule is called, and its return value, output point or the actor's stored destination
// is compared with a worked figure. SetUp leaves an offside line at z 1000 with side 1's
// goalkeeper behind it, and the tests move the line, the ball or the state from there. Game, Ball
// and Team are globals that carry over from one table row to the next, so a row has to set
// whatever its case depends on before the call.
class PlayerRules : public MatchFixture {
protected:
    // Side 1's line: its goalkeeper on his line, player 2 at lineZ, the
    // rest upfield; side 0 in its own half.
    void SetUp() override {
        MatchFixture::SetUp();
        // Index 0 is skipped because the goalkeepers are placed separately below.
        for (int32_t i = 1; i < TEAM_PLAYERS; ++i) {
            place(player(0, i), 1500 + 10 * i, -2500);
            place(player(1, i), -1500 + 10 * i, -500);
        }
        place(player(0, 0), 0, -2700);
        place(player(1, 0), 0, 2700);
        // Has to follow the loop, which puts player 2 upfield with the rest.
        setLine(1000);
        ballAt(0, 0);
        Ball.possessor = nullptr;
    }
    // Moves the man and the lastMan pointer together, so that the line read through the pointer
    // agrees with the positions on the pitch.
    static void setLine(int32_t z) {
        place(player(1, 2), 300, z);
        Team[1].lastMan = player(1, 2);
    }
    // Writes to the actor directly, past the clamping and the small-step filter of
    // PLAYER_setPrimaryDest, so a test starts from exactly this point.
    static void destination(PLAYER *p, int32_t x, int32_t z) {
        const int32_t at[3] = {x, 0, z};
        _ACTOR_setPrimaryDest__X(p->actor, at);
    }
};

// The distance counts from the last man or the possessed ball, whichever is nearer the goal: at z
// 1600 with the line at 1000, a possessed ball at 1500 gives 100, a loose one 600. In his own half
// the result is 0, even 200 past the line.
TEST_F(PlayerRules, OffsideDistanceFromTheSecondLastDefenderOrThePossessedBall) {
    PLAYER *a = player(0, 9);
    const struct Row {
        const char *what;
        int32_t z, line, ballZ;
        bool possessed;
        int32_t dist;
    } rows[] = {
        {"level with the line", 1000, 1000, 0, false, 0},
        {"100 beyond", 1100, 1000, 0, false, 100},
        {"behind", 900, 1000, 0, false, 0},
        {"in his own half", -100, -300, 0, false, 0},
        {"the possessed ball beyond the line", 1600, 1000, 1500, true, 100},
        {"level with the possessed ball", 1500, 1000, 1500, true, 0},
        {"a loose ball beyond the line", 1600, 1000, 1500, false, 600},
    };
    for (const Row &r : rows) {
        setLine(r.line);
        place(a, 0, r.z);
        ballAt(0, r.ballZ);
        Ball.possessor = r.possessed ? player(1, 3) : nullptr;
        EXPECT_EQ(PLAYER_getDistOffside(a), r.dist) << r.what;
    }
    // He still stands at 1600 from the last row, so 0 comes from the missing last man alone.
    Team[1].lastMan = nullptr;
    EXPECT_EQ(PLAYER_getDistOffside(a), 0);
    // Side 1 attacks toward -z.
    for (int32_t i = 1; i < TEAM_PLAYERS; ++i) place(player(0, i), 1500 + 10 * i, 500);
    // The same sum mirrored: -1100 is 100 past -1000 on the way to side 0's goal.
    place(player(0, 2), 300, -1000);
    Team[0].lastMan = player(0, 2);
    place(player(1, 9), 0, -1100);
    Ball.possessor = nullptr;
    EXPECT_EQ(PLAYER_getDistOffside(player(1, 9)), 100);
}

// The limit lies 48 short of the line, 1000 - 48 = 952, or of a ball further ahead, 1500 - 48 =
// 1452. A line in side 0's half counts as the halfway line, so the limit is then 0 - 48. A player
// already at 960, 8 past the limit, keeps his own z instead of stepping back.
TEST_F(PlayerRules, TargetsArePulledBackOnside) {
    PLAYER *p = player(0, 9);
    const struct Row {
        const char *what;
        int32_t state, lineZ, ballZ, nowZ, targetZ;
        bool keeperHolds;
        int32_t outZ;
    } rows[] = {
        {"in his own half", 9, 1000, 0, 0, -100, false, -100},
        {"last man in side 0's half", 9, -200, 0, 0, 1200, false, -48},
        {"throw-in", 1, 1000, 0, 0, 1200, false, 1200},
        {"48 behind the last man", 9, 1000, 0, 0, 952, false, 952},
        {"47 behind the last man", 9, 1000, 0, 0, 953, false, 952},
        {"beyond the last man", 9, 1000, 0, 0, 1200, false, 952},
        {"already standing within 16", 9, 1000, 0, 960, 1200, false, 960},
        {"beyond the ball ahead of the line", 9, 1000, 1500, 0, 1600, false, 1452},
        {"100 behind the ball", 9, 1000, 1500, 0, 1400, false, 1400},
        {"the goalkeeper holds the ball", 9, 1000, 1500, 0, 1600, true, 952},
    };
    for (const Row &r : rows) {
        Game.state = r.state;
        setLine(r.lineZ);
        ballAt(0, r.ballZ);
        // A ball held by the goalkeeper does not move the limit forward: the target drops to 952,
        // not 1452.
        Ball.possessor = r.keeperHolds ? player(1, 0) : nullptr;
        place(p, -300, r.nowZ);
        const int32_t in[3] = {-300, 0, r.targetZ};
        int32_t out[3];
        PLAYER_keepOnside_noProf(p, in, out);
        EXPECT_EQ(out[2], r.outZ) << r.what;
        EXPECT_EQ(out[0], -300) << r.what;
    }
    // "PRACTICE_MODE" leaves the last-man line alone.
    Game.state = GAMESTATE_INPLAY;
    setLine(1000);
    ballAt(0, 0);
    Ball.possessor = nullptr;
    VAR_setInt("PRACTICE_MODE", 1);
    int32_t t[3] = {-300, 0, 1200};
    // The same array serves as input and output, so the function must not need the input after it
    // starts writing.
    PLAYER_keepOnside_noProf(p, t, t);
    EXPECT_EQ(t[2], 1200);
    VAR_setInt("PRACTICE_MODE", 0);
    // A team-mate of another role already there: 96 toward the middle.
    place(player(0, 8), 300, 952);
    int32_t crowded[3] = {300, 0, 1200};
    PLAYER_keepOnside_noProf(p, crowded, crowded);
    // The pull to 952 comes first and lands on player 8; only then does x give way, 300 - 96 =
    // 204.
    EXPECT_EQ(crowded[0], 204);
    EXPECT_EQ(crowded[2], 952);
    // At a free kick a target within 576 of the kick goes 528 past the ball.
    place(player(0, 8), 1500, -2500);
    Game.state = GAMESTATE_FREEKICK;
    ballAt(0, 700);
    Ball.restartPos[0] = 0, Ball.restartPos[2] = 700;
    int32_t kick[3] = {300, 0, 1200};
    PLAYER_keepOnside_noProf(p, kick, kick);
    // 700 + 528 = 1228, which is past the limit of 952 that holds in open play.
    EXPECT_EQ(kick[2], 1228);
}

// A player on or inside the circle is sent 48 beyond its radius: 480 + 48 = 528, or 192 + 48 = 240
// at a throw-in. A path that would cross the circle is cut at its near edge, -480, without a
// sprint. At a kick-off the awarded side must keep away too.
TEST_F(PlayerRules, DefendersKeepTheRestartDistance) {
    PLAYER *p = player(1, 5);
    const struct Row {
        const char *what;
        PLAYER *who;
        int32_t state;
        uint32_t flags;
        int32_t task;
        int32_t x, z, destX, destZ;
        int32_t wantX, wantZ;
        bool sprint;
    } rows[] = {
        {"on the circle", p, 5, 0x1, 4, 480, 0, 480, 0, 528, 0, true},
        {"inside", p, 5, 0x1, 4, 0, 100, 0, 100, 0, 528, true},
        {"inside the widened circle", p, 5, 0x9, 4, 500, 0, 500, 0, 560, 0, true},
        {"a throw-in", p, 1, 0x1, 4, 100, 0, 100, 0, 240, 0, true},
        {"a path across the circle", p, 5, 0x1, 4, 0, -1024, 0, 1024, 0, -480, false},
        {"a path grazing beyond his destination", p, 5, 0x1, 4, -1000, 470, -200, 470, -200, 470, false},
        {"no restart in force", p, 5, 0x0, 4, 0, 100, 0, 100, 0, 100, false},
        {"in the wall", p, 5, 0x1, 17, 0, 100, 0, 100, 0, 100, false},
        {"the awarded side", player(0, 5), 5, 0x1, 4, 0, 100, 0, 100, 0, 100, false},
        {"the awarded side at a kick-off", player(0, 5), 0, 0x1, 4, 0, -100, 0, -100, 0, -528, true},
        {"the other side in its other half at a kick-off", p, 0, 0x1, 4, 0, -100, 0, -100, 0, -100, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        Game.state = r.state;
        // The restart belongs to side 0, which makes side 1's player 5 the one who must give way.
        Game.stateTeam = 0;
        Game.flags = r.flags;
        PLAYERTASK_setTask(r.who, r.task, 0, 1, 0, 0);
        // With the restart at the origin the coordinates in the table are also distances from it.
        Ball.restartPos[0] = Ball.restartPos[1] = Ball.restartPos[2] = 0;
        place(r.who, r.x, r.z);
        destination(r.who, r.destX, r.destZ);
        // Starts at half of 0x10000, so that a raised speed shows.
        r.who->actor->reqSpeed = 0x8000;
        r.who->flags |= PLAYERFLAG_IMPORTANT;
        PLAYER_10yardrule_check(r.who);
        EXPECT_EQ(r.who->actor->primaryDest[0], r.wantX);
        EXPECT_EQ(r.who->actor->primaryDest[2], r.wantZ);
        EXPECT_EQ(r.who->actor->reqSpeed, r.sprint ? 0x10000 : 0x8000);
    }
}

TEST_F(PlayerRules, AtAGoalKickOutfieldPlayersLeaveTheAreaAndGoalkeepersStay) {
    Game.state = GAMESTATE_GOALKICK;
    ballAt(0, -2500);
    for (PLAYER *who : {player(1, 5), player(0, 5), player(0, 0)}) {
        place(who, 0, -1900);
        destination(who, 0, -2300);
        PLAYER_10yardrule_check(who);
        // Both sides' outfield players stop at -1864, short of their target; role 0 keeps -2300.
        EXPECT_EQ(who->actor->primaryDest[2], who->role == 0 ? -2300 : -1864) << who - MEM_Players;
    }
    // At a penalty the taker's tasks are left to the distance rule.
    Game.state = GAMESTATE_PENALTY;
    // With the 0x1 bit clear the distance rule does not act either, so an unchanged -2300 shows
    // that the area rule passed him over.
    Game.flags = 0;
    PLAYERTASK_setTask(player(0, 5), 15, 0, 1, 0, 0);
    place(player(0, 5), 0, -1900);
    destination(player(0, 5), 0, -2300);
    PLAYER_10yardrule_check(player(0, 5));
    EXPECT_EQ(player(0, 5)->actor->primaryDest[2], -2300);
}

// The radius itself counts as away here, whereas PLAYER_10yardrule_check still pushes a player at
// 480 out to 528.
TEST_F(PlayerRules, TenYardsAwayByTheRoughDistance) {
    Ball.restartPos[0] = Ball.restartPos[1] = Ball.restartPos[2] = 0;
    const struct {
        int32_t state, x, z, away;
    } rows[] = {{5, 480, 0, 1}, {5, 479, 0, 0}, {0, 0, 480, 1}, {1, 192, 0, 1}, {1, 191, 0, 0},
                // rough: 300 + 300 - 150 = 450
                {5, 300, 300, 0}};
    for (const auto &r : rows) {
        Game.state = r.state;
        const int32_t at[3] = {r.x, 0, r.z};
        EXPECT_EQ(PLAYER_10yardsaway(at), r.away) << r.state << " " << r.x << " " << r.z;
    }
}

}  // namespace
