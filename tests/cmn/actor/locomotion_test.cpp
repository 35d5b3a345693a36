// The demo's locomotion graph in the headless match: a player sent across
// the pitch goes there at the pace asked for and stops on the spot.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/actor/aimove.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "core/intmath.h"
#include "tests/support/simrunner.h"

namespace {

class Locomotion : public testing::Test {
protected:
    SIMRUNNER runner;
};

TEST_F(Locomotion, APlayerSentAcrossThePitchGoesThereAndStops) {
    struct Case {
        int32_t speed;
        int32_t state;
        int32_t dx, dz;
    } cases[] = {{0x18000, MOVE_WALK, 150, 200}, {0x40000, MOVE_JOG, -400, 300}, {0x60000, MOVE_RUN, 300, -500},
                 {0x80000, MOVE_SPRINT, 0, 900}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        runner.run(5, {}, 5);
        PLAYER *p = &MEM_Players[6];
        ACTOR *a = p->actor;
        const int32_t to[3] = {a->x + c.dx, 0, a->z + c.dz};
        bool paced = false;
        int32_t ticks = 0;
        // A task that holds him and leaves his movement alone, so that only
        // the test steers him.
        PLAYERTASK_setTask(p, 38, 0, 0, 0, 0);
        for (; ticks < 1200; ticks++) {
            _ACTOR_setPrimaryDest__X(a, to);
            _ACTOR_setReqSpeed__X(a, c.speed, 1);
            a->reqFaceAngle = inthypot(to[0] - a->x, to[2] - a->z) > 4 ? intatan(to[0] - a->x, to[2] - a->z) : a->facing;
            runner.tick({});
            // On its way in the cycles of the pace asked for.
            if (a->moveState == c.state && a->speed > 0) paced = true;
            if (paced && a->speed == 0 && inthypot(to[0] - a->x, to[2] - a->z) <= 2) break;
        }
        EXPECT_TRUE(paced);
        EXPECT_LT(ticks, 1200);
        EXPECT_LE(std::abs(to[0] - a->x), 2);
        EXPECT_LE(std::abs(to[2] - a->z), 2);
    }
}

}  // namespace
