// Test support: a goalkeeper facing a scripted shot.  The ball's forecast
// ring is written directly: a straight path at a constant speed and height,
// with the end-line crossing and goal marks where the path passes them.
#pragma once
#include <cstdlib>

#include "cmn/src/ai/goalie/goalie.h"
#include "tests/cmn/ai/matchfixture.h"

class GoalieShot : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        GOALIE_init();
        GGETSAVE_setTables(nullptr);
        GGETSAVE_setFreeSaves(nullptr, 0);
        Ball.radius = 0;
    }
    void TearDown() override {
        GGETSAVE_setTables(nullptr);
        GGETSAVE_setFreeSaves(nullptr, 0);
        MatchFixture::TearDown();
    }

    // The keeper of side 1 (end 1, the goal at +z) or, mirrored, of side 0,
    // `depth` in front of his line facing the pitch.
    PLAYER *keeperAt(int32_t side, int32_t x, int32_t depth) {
        PLAYER *g = TEAM_findgoalie(side);
        const int32_t s = side == 1 ? 1 : -1;
        place(g, s * x, s * (Field.halfLength - depth), side == 1 ? 512 : 0);
        GOALIEDATA_SetFakeFacing(g, side == 1 ? 512 : 0);
        return g;
    }

    // The ball at `from`, moving `vel` units a tick, its height held;
    // mirror negates x and z of both.
    static void shoot(const int32_t *from, const int32_t *vel, bool mirror = false) {
        const int32_t s = mirror ? -1 : 1;
        const int32_t p0[3] = {s * from[0], from[1], s * from[2]}, v[3] = {s * vel[0], vel[1], s * vel[2]};
        BALLFORECAST &fc = Ball.forecast;
        fc = BALLFORECAST{};
        for (int16_t *mark : {&fc.vxFlipOffset, &fc.vzFlipOffset, &fc.restOffset, &fc.firstBounceOffset,
                              &fc.firstOutOffset, &fc.goalOffset, &fc.firstStadiumHitOffset, &fc.firstFrameHitOffset,
                              &fc.firstPenaltyAreaOffset, &fc.firstGoalAreaOffset, &fc.firstRollOffset})
            *mark = -1;
        fc.contractOffset = -1;
        Ball.forecastClock = 0;
        for (int32_t k = 0; k < 3; ++k) {
            Ball.pos[k] = p0[k];
            Ball.fixedPos[k] = p0[k] * 65536;
            Ball.vel[k] = v[k] * 65536;
        }
        for (int32_t t = 1; t <= BALLFORECAST_RECORDS; ++t) {
            int32_t p[3];
            for (int32_t k = 0; k < 3; ++k) p[k] = p0[k] + v[k] * t;
            BALLFORECAST_RECORD &r = fc.ring[t - 1];
            r.x = p[0] * 65536, r.y = p[1] * 65536, r.z = p[2] * 65536;
            const bool out = std::abs(p[2]) > Field.halfLength;
            if (out && fc.firstOutOffset == -1) {
                fc.firstOutOffset = static_cast<int16_t>(t - 1);
                if (std::abs(p[0]) < Field.goalHalfWidth && p[1] < Field.goalHeight)
                    fc.goalOffset = static_cast<int16_t>(t - 1);
            }
            if (std::abs(p[2]) > Field.boxLineZ && std::abs(p[0]) < Field.boxHalfWidth &&
                fc.firstPenaltyAreaOffset == -1)
                fc.firstPenaltyAreaOffset = static_cast<int16_t>(t - 1);
        }
        fc.count = BALLFORECAST_RECORDS;
        fc.newest = BALLFORECAST_RECORDS - 1;
    }

    // A still ball at (x, z), held by p standing there facing `facing` (or
    // loose for a null p).
    static void ballWith(PLAYER *p, int32_t x, int32_t z, int32_t facing = 0) {
        const int32_t from[3] = {x, 0, z}, vel[3] = {0, 0, 0};
        shoot(from, vel);
        Ball.possessor = p;
        if (p) place(p, x, z, facing);
    }

    // A table entry with the fields the searches test.
    static GOALIESAVE save(const char *name, int32_t type, int32_t angle, int32_t distance, int32_t height,
                           int32_t mask = -1, int32_t endAngle = 0, int32_t endDistance = 1) {
        return GOALIESAVE{angle, distance, endAngle, endDistance, height, name, nullptr, mask, type, 7, 40, "STANDING"};
    }
};
