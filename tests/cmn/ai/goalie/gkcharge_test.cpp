// The goalkeeper's charge: how long it holds once its reason has gone, the
// tackle he chooses at close range and where he stops.
#include <gtest/gtest.h>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/gkgeom.h"
#include "tests/cmn/ai/goalie/goalieshot.h"

namespace {

class Charge : public GoalieShot {
protected:
    PLAYER *g = nullptr;
    void SetUp() override {
        GoalieShot::SetUp();
        for (const auto &[key, value] :
             {std::pair<const char *, int32_t>{"NEARTHIRD_LINEDISTANCE", 6}, {"MIDDLETHIRD_LINEDISTANCE", 9},
              {"CHARGE_ALWAYS_BOX_WIDTH", 30}, {"CHARGE_ALWAYS_BOX_LENGTH", 12}, {"CHARGE_MAX_BOX_WIDTH", 80},
              {"CHARGE_MAX_BOX_LENGTH", 36}, {"CHARGE_STRIP_BOX_WIDTH", 40}, {"CHARGE_STRIP_BOX_LENGTH", 18},
              {"CHARGE_TACKLE_ANGLE", 90}, {"CHARGE_COMMIT_TIME", 3}})
            VAR_setInt(key, value);
        clearSide(0);
        clearSide(1);
        g = keeperAt(1, 0, 40);
        GameTime.ticks = 500;
    }
    void charge() {
        g->task = 26;
        g->taskParam1 = GKCODE_CHARGE;
        g->taskParam2 = 0;
    }
};

TEST_F(Charge, CommitmentHoldsForTheCommitTimeAfterTheReasonEnds) {
    charge();
    ballWith(player(0, 9), 50, 2600);  // in the always box: a reason
    GOALIETASK_charge(g);
    EXPECT_EQ(g->task, 26);
    // The ball goes loose in the middle: no reason, but he stays committed
    // for three ticks, heading for the ball.
    ballWith(nullptr, 0, 0);
    for (int32_t t = 0; t < 3; ++t) {
        GOALIETASK_charge(g);
        EXPECT_EQ(g->task, 26) << t;
        EXPECT_EQ(_ACTOR_getPrimaryDest__X(g->actor)[2], 0) << t;
    }
    GOALIETASK_charge(g);
    EXPECT_EQ(g->task, 18);
    // A new reason resets the count.
    charge();
    g->taskParam2 = 2;
    ballWith(player(0, 9), 50, 2600);
    GOALIETASK_charge(g);
    EXPECT_EQ(g->taskParam2, 0);
    // A team-mate's ball ends the charge at once.
    ballWith(player(1, 5), 0, 0);
    GOALIETASK_charge(g);
    EXPECT_EQ(g->task, 18);
}

TEST_F(Charge, SlidesOutsideTheStripAndNeverInsideIt) {
    VAR_setInt("CHARGE_STRIP_RANGE", 6);  // 96
    // The strip is 640 wide (|x| below 320) and 288 deep.
    const struct {
        const char *what;
        int32_t x, facing;
        bool slide;
    } cases[] = {
        {"outside the strip, facing him", 400, 0, true},
        {"outside the strip, a quarter turn away", 400, 256, false},
        {"outside the strip, at the cone's edge", 400, 128, true},
        {"inside the strip", 100, 0, false},
    };
    for (const auto &c : cases) {
        charge();
        PLAYER *carrier = player(0, 9);
        ballWith(carrier, c.x, 2500, c.facing);
        place(g, c.x, 2580, 512);
        g->tackleState = 0;
        GOALIETASK_charge(g);
        EXPECT_EQ(g->task == 34, c.slide) << c.what;
    }
}

TEST_F(Charge, StopsShortOfItsPoint) {
    VAR_setInt("CHARGE_STOP_RANGE", 2);  // 32
    charge();
    ballWith(player(0, 9), 50, 2600);
    place(g, 0, 2720, 512);
    GOALIETASK_charge(g);
    EXPECT_EQ(_ACTOR_getReqSpeed__X(g->actor), 7 * 65536);
    EXPECT_TRUE(_ACTOR_isSecondarySet__X(g->actor));
    place(g, 40, 2610, 512);
    GOALIETASK_charge(g);
    EXPECT_EQ(_ACTOR_getReqSpeed__X(g->actor), 0);
    EXPECT_FALSE(_ACTOR_isSecondarySet__X(g->actor));
}

}  // namespace
