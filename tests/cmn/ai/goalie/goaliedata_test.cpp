// The goalkeeper records, the shared prediction, the styles and the
// goalkeeper's per-tick control.
#include <gtest/gtest.h>

#include "cmn/src/ai/goalie/goalie.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Exercises the goalkeeper records kept per side, the one receive prediction both sides share, the
// style choice and the per-tick control on a full match set-up. GOALIE_init runs after the base
// SetUp, so each test starts from fresh records. Tests write through the setters or straight into
// globals such as Game, GameTime and Ball, then read back through the getters. Several getters
// consult those globals at the moment of the call, so a test often changes one global between two
// reads and leaves the record alone.
class GoalieState : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        GOALIE_init();
    }
    PLAYER *keeper(int32_t side) { return TEAM_findgoalie(side); }
};

TEST_F(GoalieState, MoveDirectionCountsOnlyAfterNineEqualTicks) {
    PLAYER *g = keeper(0);
    for (int32_t i = 0; i < 8; ++i) GOALIEDATA_SetMoveDir(g, GOALIEDIR_LEFT);
    GOALIEDATA_SetMoveDir(g, GOALIEDIR_RIGHT);
    EXPECT_EQ(GOALIEDATA_GetMoveDir(g), GOALIEDIR_STANDING);
    // The RIGHT just before this loop was the first of its run, because the change from LEFT
    // restarted the count. Pass i is therefore equal tick i + 2: i = 6 is the eighth and still
    // reads STANDING, i = 7 is the ninth and reads RIGHT.
    for (int32_t i = 0; i < 8; ++i) {
        GOALIEDATA_SetMoveDir(g, GOALIEDIR_RIGHT);
        EXPECT_EQ(GOALIEDATA_GetMoveDir(g), i < 7 ? GOALIEDIR_STANDING : GOALIEDIR_RIGHT) << i;
    }
    // The other side's record is its own.
    EXPECT_EQ(GOALIEDATA_GetMoveDir(keeper(1)), GOALIEDIR_STANDING);

    // In a penalty or a shoot-out kick the penalty save direction decides.
    const struct {
        int32_t state, saveDir, expect;
    } cases[] = {
        {GAMESTATE_PENALTY, 1, GOALIEDIR_LEFT},     {GAMESTATE_SHOOTOUT, 2, GOALIEDIR_RIGHT},
        {GAMESTATE_SHOOTOUT, 0, GOALIEDIR_STANDING}, {GAMESTATE_PENALTY, 7, GOALIEDIR_STANDING},
        {GAMESTATE_INPLAY, 1, GOALIEDIR_RIGHT},
    };
    // The counted direction is still RIGHT from the loop above. The last row reads it back
    // although save direction 1 is stored, so the kicks neither erased the count nor carry over
    // into play.
    for (const auto &c : cases) {
        Game.state = c.state;
        GOALIEDATA_SetPenaltySaveDir(g, c.saveDir);
        EXPECT_EQ(GOALIEDATA_GetMoveDir(g), c.expect) << c.state << " " << c.saveDir;
    }
}

TEST_F(GoalieState, PredictionValidityAndReads) {
    PLAYER *receiver = player(1, 7);
    const int32_t point[3] = {120, 10, -900};
    GameTime.ticks = 100;
    // The 30 is relative to the current tick: given at tick 100 it is stored as tick 130, and that
    // is what the time read returns later, when the clock stands at 110.
    GOALIEDATA_SetPredictedBallReceiveInfo(receiver, point, 30);
    Ball.nextPossessor = receiver;
    EXPECT_EQ(GOALIEDATA_IsPredictedBallReceiveValid(), 1);
    GameTime.ticks = 130;  // the receive tick itself still counts
    EXPECT_EQ(GOALIEDATA_IsPredictedBallReceiveValid(), 1);
    GameTime.ticks = 131;
    EXPECT_EQ(GOALIEDATA_IsPredictedBallReceiveValid(), 0);
    // Back inside the window, so that the possessor, and after it the missing next possessor, is
    // the only thing that can make the prediction invalid.
    GameTime.ticks = 110;
    Ball.possessor = player(0, 4);  // anybody possessing ends it at once
    EXPECT_EQ(GOALIEDATA_IsPredictedBallReceiveValid(), 0);
    Ball.possessor = nullptr;
    Ball.nextPossessor = nullptr;
    EXPECT_EQ(GOALIEDATA_IsPredictedBallReceiveValid(), 0);

    // The plain reads and the if-valid read ignore the tick and possessor.
    EXPECT_EQ(GOALIEDATA_GetPredictedBallReceivePlayer(), receiver);
    EXPECT_EQ(GOALIEDATA_GetPredictedBallReceiveTime(), 130);
    EXPECT_EQ(GOALIEDATA_GetPredictedBallReceiveLocation()[2], -900);
    int32_t out[3] = {};
    PLAYER *who = nullptr;
    EXPECT_EQ(GOALIEDATA_GetPredictedBallReceiveLocationIfValid(out, &who), 1);
    EXPECT_EQ(who, receiver);
    EXPECT_EQ(out[0], 120);
    // Clearing the records is what ends the if-valid read. Just before, it still answered 1 with
    // no next possessor set.
    GOALIE_init();
    EXPECT_EQ(GOALIEDATA_GetPredictedBallReceiveLocationIfValid(out, &who), 0);
}

TEST_F(GoalieState, StylesFromKeysThatExistElseRatings) {
    struct Key {
        const char *name;
        int32_t value;
    };
    const struct {
        const char *what;
        Key keys[3];
        uint8_t rating;   // both keepers' aggression and skills ratings
        int32_t home, away;  // flamboyant (and bad, with the BAD keys)
    } cases[] = {
        {"no keys: everybody", {}, 0, 1, 1},
        {"home key 0 decides for home only", {{"HOME_GOALIE_%s", 0}}, 6, 0, 1},
        {"away key only for away", {{"AWAY_GOALIE_%s", 0}, {"%s_THRESHOLD", 4}}, 5, 1, 0},
        {"thresholds against ratings", {{"%s_THRESHOLD", 4}}, 3, 0, 0},
        {"home and away keys", {{"HOME_GOALIE_%s", 2}, {"AWAY_GOALIE_%s", 0}, {"%s_THRESHOLD", 0}}, 0, 1, 0},
    };
    for (const char *kind : {"FLAMBOYANT", "BAD"}) {
        for (const auto &c : cases) {
            // Whether a key exists matters as much as its value: a home key of 0 says no, while no
            // key at all says yes. Keys left from the previous row would change the answer, so the
            // store is rebuilt for each.
            VAR_purge();
            ASSERT_NE(VAR_initAt(100, varMemory, sizeof varMemory), nullptr);
            for (const Key &k : c.keys) {
                if (!k.name) continue;
                char name[64];
                const char *threshold = kind[0] == 'F' ? "FLAMBOYANT_AGGRESSION" : "BAD_SKILLS";
                // A THRESHOLD pattern takes the rating's name and the others take the kind, giving
                // for example BAD_SKILLS_THRESHOLD but HOME_GOALIE_BAD.
                std::snprintf(name, sizeof name, k.name, std::strstr(k.name, "THRESHOLD") ? threshold : kind);
                VAR_setInt(name, k.value);
            }
            // Both ratings get the same value, so one table of expectations serves both styles: 5
            // against a threshold of 4 passes, 3 does not.
            for (int32_t side = 0; side < 2; ++side) ratings[side][0][9] = ratings[side][0][11] = c.rating;
            const auto style = kind[0] == 'F' ? GOALIESTYLE_Flamboyant : GOALIESTYLE_Bad;
            EXPECT_EQ(style(keeper(0)), c.home) << kind << ": " << c.what;
            EXPECT_EQ(style(keeper(1)), c.away) << kind << ": " << c.what;
        }
    }
}

TEST_F(GoalieState, DeflectionSpeedByStyle) {
    VAR_setInt("GOALIE_BAD_DEFLECTION_SPEED", 3);
    VAR_setInt("GOALIE_FLAMBOYANT_DEFLECTION_SPEED", 5);
    VAR_setInt("GOALIE_CONSERVATIVE_DEFLECTION_SPEED", 7);
    VAR_setInt("HOME_GOALIE_BAD", 1);
    VAR_setInt("AWAY_GOALIE_BAD", 0);
    VAR_setInt("AWAY_GOALIE_FLAMBOYANT", 1);
    // The speeds come back with 16 fraction bits, so a setting of 3 reads as 3 << 16. The away
    // keeper, with BAD at 0, moves from the flamboyant to the conservative speed when his other
    // key drops to 0.
    EXPECT_EQ(GOALIESTYLE_GetDeflectionSpeed(keeper(0)), 3 << 16);
    EXPECT_EQ(GOALIESTYLE_GetDeflectionSpeed(keeper(1)), 5 << 16);
    VAR_setInt("AWAY_GOALIE_FLAMBOYANT", 0);
    EXPECT_EQ(GOALIESTYLE_GetDeflectionSpeed(keeper(1)), 7 << 16);
}

TEST_F(GoalieState, ServicesNeverGrantHands) {
    const int32_t inBox[3] = {0, 0, -Field.halfLength + 100};
    EXPECT_EQ(GOALIE_canUseHandsAtCoord(keeper(0), inBox), 0);
    EXPECT_EQ(GOALIE_isPenaltyShot(keeper(0)), 0);
    GOALIEDATA_SetHoldingBall(keeper(1), 1);
    EXPECT_EQ(GOALIE_isHoldingBall(player(1, 6)), 1);  // any player of the side
    EXPECT_EQ(GOALIE_isHoldingBall(player(0, 6)), 0);
}

TEST_F(GoalieState, InPositionForShotByTheBallsPath) {
    PLAYER *g = keeper(1);
    place(g, 0, Field.halfLength - 40);
    const int32_t at[3] = {0, 0, Field.halfLength - 1000};
    BALL_resetPosition(at, 0, 0);
    // A ball at rest forecasts where it lies (angle 0), so the angle to the
    // keeper alone decides: 0 straight ahead, then by how far he is off.
    const struct {
        int32_t x, expect;
    } cases[] = {{0, 0}, {200, 1}, {900, 2}};
    // The ball is 960 units in front of the keeper's line of depth. Being 200 off to the side is
    // about 12 degrees and gives 1; 900 off is about 43 degrees and gives 2.
    for (const auto &c : cases) {
        place(g, c.x, Field.halfLength - 40);
        EXPECT_EQ(GOALIEDATA_GoalieInPositionForShotByPlayer(player(0, 9)), c.expect) << c.x;
    }
    // He still stands 900 off, which gave 2 a moment ago, so the 1 can only come from finding no
    // goalkeeper.
    g->role = 2;  // the side without a goalkeeper
    EXPECT_EQ(GOALIEDATA_GoalieInPositionForShotByPlayer(player(0, 9)), 1);
}

TEST_F(GoalieState, ControlSetsGoalieMovementByTask) {
    PLAYER *g = keeper(0);
    const struct {
        int32_t task, before, after;
    } cases[] = {{0, 1, 0}, {14, 1, 0}, {16, 1, 0}, {43, 1, 0}, {18, 1, 1}, {26, 0, 0}, {20, 0, 1}, {28, 0, 1}};
    // Rows for tasks 18 and 26 start at the value they expect and show that control keeps it; the
    // others start at the opposite value and must be switched.
    for (const auto &c : cases) {
        g->task = c.task;
        g->handler = nullptr;  // the task's own handler would steer his movement too
        g->flags |= PLAYERFLAG_WAITRESTART;
        _ACTOR_moveLikeGoalie__X(g->actor, c.before);
        // Cleared in each pass, or the check below could be met by the keeper left there by the
        // previous case.
        Game.currentPlayer = nullptr;
        GOALIE_control(g);
        EXPECT_EQ(_ACTOR_isMovingLikeGoalie__X(g->actor), c.after) << c.task;
        EXPECT_EQ(g->flags & PLAYERFLAG_WAITRESTART, 0u);
        EXPECT_EQ(Game.currentPlayer, g);  // the common control steps ran
    }
}

}  // namespace
