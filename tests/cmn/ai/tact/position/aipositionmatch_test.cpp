// The team positioning inside a headless match: what it hands the player
// tasks stays sound over a few thousand ticks, and nothing moves while play
// is stopped.
#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/ai/tact/position/aiposition.h"
#include "tests/support/simrunner.h"

namespace {

struct Outputs {
    int32_t target[2][11][3], facing[2][11][3], speed[2][11], tackle[2][11], turn[2][11];
    static Outputs now() {
        Outputs o;
        std::memcpy(o.target, gCurrentTargetPositions, sizeof o.target);
        std::memcpy(o.facing, gCurrentFacingPositions, sizeof o.facing);
        std::memcpy(o.speed, gCurrentSpeed, sizeof o.speed);
        std::memcpy(o.tackle, gCurrentChangeToTackle, sizeof o.tackle);
        std::memcpy(o.turn, gCurrentSpecialTurn, sizeof o.turn);
        return o;
    }
    bool operator==(const Outputs &b) const { return std::memcmp(this, &b, sizeof *this) == 0; }
};

TEST(PositioningMatch, OutputsStaySoundAndHoldWhilePlayIsStopped) {
    SIMRUNNER runner;
    SIMCONFIG config;
    config.matchEvents = true;  // the kick-off starts play
    runner.start(20261227, config);
    int32_t inPlay = 0;
    Outputs last = Outputs::now();
    bool wasInPlay = false;
    for (int32_t tick = 0; tick < 3000; ++tick) {
        runner.tick();
        const Outputs o = Outputs::now();
        if (Game.state != GAMESTATE_INPLAY) {
            EXPECT_TRUE(o == last) << "tick " << tick;
            last = o;
            wasInPlay = false;
            continue;
        }
        last = o;
        // The positioning runs early in a tick of play: a kick-off taken later
        // in a tick leaves its outputs to the next one.
        if (!wasInPlay) {
            wasInPlay = true;
            continue;
        }
        inPlay++;
        int32_t markers[AIDATA_RECORDS] = {};
        for (const AIDATAINPUT &r : AIDATA_gInputData) {
            if (!AIPOSITION_inUse(r)) continue;
            const int32_t s = gCurrentSpeed[r.team][r.index];
            ASSERT_TRUE(s == AIPOS_WALK || s == AIPOS_SLOWJOG || s == AIPOS_JOG || s == AIPOS_SPRINT) << "tick " << tick;
            ASSERT_LE(std::abs(r.formationPoint[0]), Field.halfWidth - 32) << "tick " << tick;
            ASSERT_LE(std::abs(r.formationPoint[2]), Field.halfLength - 32) << "tick " << tick;
            if (r.markTarget >= 0) {
                ASSERT_LT(r.markTarget, AIDATA_RECORDS);
                ASSERT_NE(AIDATA_gInputData[r.markTarget].team, r.team) << "tick " << tick;
                markers[r.markTarget]++;
            }
        }
        const AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
        const int32_t carrier = g.carrierExists ? g.carrierTeam * TEAM_PLAYERS + g.carrierIndex : -1;
        for (int32_t a = 0; a < AIDATA_RECORDS; ++a) {
            if (a != carrier) {
                ASSERT_LE(markers[a], 1) << "tick " << tick << " attacker " << a;
            }
        }
    }
    EXPECT_GT(inPlay, 1000);
}

}  // namespace
