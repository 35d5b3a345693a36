// The receive-ball task and record on the match fixture, and the sideline
// figure's empty slot.  Side 0 attacks the goal at z = +2760; its attacking
// third starts at z = 920.
#include "cmn/src/ai/ptask/miscta/recvball.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/ptask/miscta/sidelineguy.h"
#include "cmn/src/mathematics/planar.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

enum { TASK_RECEIVEBALL = 33 };

class ReceiveBall : public MatchFixture {
protected:
    PLAYER *receiver = player(0, 9);
    PLAYER *carrier = player(0, 5);

    void SetUp() override {
        MatchFixture::SetUp();
        outfieldInOwnRows();
        place(carrier, 0, 0);
        ballAt(0, 0);
        Ball.possessor = carrier;
        RECVBALL_reset();
        start(0, 400);
    }

    // The receiver at (x, z) in task 33, heading for (x + 300, z).
    void start(int32_t x, int32_t z) {
        place(receiver, x, z);
        const int32_t dest[3] = {x + 300, 0, z};
        _ACTOR_setPrimaryDest__X(receiver->actor, dest);
        PLAYERTASK_setTask(receiver, TASK_RECEIVEBALL, 0, 1, 0, 0);
        ASSERT_EQ(receiver->task, TASK_RECEIVEBALL);
    }

    const int32_t *dest() { return _ACTOR_getPrimaryDest__X(receiver->actor); }
};

TEST_F(ReceiveBall, EndsWhenTheBallIsFreeOrTheOtherSides) {
    const struct {
        const char *what;
        PLAYER *possessor;
        bool stays;
    } cases[] = {
        {"a team-mate has it", player(0, 5), true},
        {"he has it himself", player(0, 9), true},
        {"the other side has it", player(1, 4), false},
        {"nobody has it", nullptr, false},
    };
    for (const auto &c : cases) {
        start(0, 400);
        Ball.possessor = c.possessor;
        PLAYERTASK_receiveBall(receiver);
        EXPECT_EQ(receiver->task == TASK_RECEIVEBALL, c.stays) << c.what;
    }
    // Outside step 0 nothing happens, not even the end.
    start(0, 400);
    receiver->taskStep = 1;
    Ball.possessor = nullptr;
    PLAYERTASK_receiveBall(receiver);
    EXPECT_EQ(receiver->task, TASK_RECEIVEBALL);
}

TEST_F(ReceiveBall, RunsToTheRecordedPointOrKeepsHisDestination) {
    // Empty record: the destination he had.
    PLAYERTASK_receiveBall(receiver);
    EXPECT_EQ(dest()[0], 300);
    EXPECT_EQ(dest()[2], 400);
    // A recorded pass, for whoever it is meant: its point.
    const int32_t point[3] = {-200, 0, 700};
    RECVBALL_setup(player(0, 8), point);
    PLAYERTASK_receiveBall(receiver);
    EXPECT_EQ(dest()[0], -200);
    EXPECT_EQ(dest()[2], 700);
    // Cleared again (no point is needed then): the destination stays.
    RECVBALL_setup(nullptr, nullptr);
    EXPECT_EQ(info.receiver, nullptr);
    EXPECT_EQ(info.point[2], 700);
    start(0, 400);
    PLAYERTASK_receiveBall(receiver);
    EXPECT_EQ(dest()[0], 300);
    RECVBALL_setup(receiver, point);
    RECVBALL_reset();
    EXPECT_EQ(info.receiver, nullptr);
    EXPECT_EQ(info.point[2], 0);
}

TEST_F(ReceiveBall, FacesForwardInTheAttackingThirdElseTheBall) {
    // The destination lies along +x (256); the ball at the origin.
    const struct {
        const char *what;
        PLAYER *who;
        int32_t z;
        bool towardDest;
    } cases[] = {
        {"side 0 at the third's edge", player(0, 9), 920, true},
        {"side 0 just short of it", player(0, 9), 919, false},
        {"side 0 in midfield", player(0, 9), 400, false},
        {"side 1 deep at -z", player(1, 9), -921, true},
        {"side 1 at -920", player(1, 9), -920, false},
    };
    for (const auto &c : cases) {
        receiver = c.who;
        Ball.possessor = c.who->team == 0 ? carrier : player(1, 5);
        start(0, c.z);
        PLAYERTASK_receiveBall(receiver);
        DISTANGLE rec;
        const int32_t toBall = GetRoughDistAngle(PLAYER_position(receiver), Ball.pos, &rec);
        EXPECT_EQ(receiver->actor->reqFaceAngle, c.towardDest ? 256 : toBall) << c.what;
    }
}

TEST_F(ReceiveBall, TheSidelineFigureHasNoBody) {
    SIDELINEGUY_init();
    SIDELINEGUY_initmatch();
    SIDELINEGUY_control();
    for (const int32_t n : {0, 1, -1}) {
        EXPECT_EQ(SIDELINEGUY_getActor(n), nullptr);
        EXPECT_EQ(SIDELINEGUY_getMoPoseBuffer(n), nullptr);
    }
    SIDELINEGUY_purge();
}

}  // namespace
