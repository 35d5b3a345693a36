// Test support for the ball: a started match (the ball keys of the runner's
// "aimain.ini"), then the ball placed and kicked by hand, one tick per move.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "tests/support/simrunner.h"

constexpr int32_t FX = 0x10000;

struct SENTEVENT {
    int32_t id;
    std::vector<int32_t> words;  // the declared payload, word by word
};

inline std::vector<SENTEVENT> &sentEvents() {
    static std::vector<SENTEVENT> sent;
    return sent;
}

inline int32_t captureEvent(int32_t id, void *payload) {
    SENTEVENT e{id, {}};
    const int32_t size = EVENTMGR_payloadSize(id);
    for (int32_t i = 0; payload && i + 4 <= size; i += 4) e.words.push_back(static_cast<const int32_t *>(payload)[i / 4]);
    sentEvents().push_back(e);
    return 0;
}

class BallTest : public testing::Test {
protected:
    void SetUp() override {
        runner.start(1);
        GameTime.frameTicks = 1;
        Game.state = GAMESTATE_INPLAY;
        sentEvents().clear();
        // The catalogue's sizes for the possession events.
        for (int32_t id : {50, 51}) EVENTMGR_registerEvent(id, 32, captureEvent);
        for (int32_t id : {71, 72}) EVENTMGR_registerEvent(id, 28, captureEvent);
        for (int32_t id : {80, 84, 85, 87, 88, 89}) EVENTMGR_registerEvent(id, 0, captureEvent);
        CALLLOG_clear();
    }
    // Puts the ball at rest at whole units (x, y, z).
    static void place(int32_t x, int32_t y, int32_t z) {
        const int32_t at[3] = {x, y, z};
        BALL_resetPosition(at, 0, 0);
    }
    static void kick(int32_t vx, int32_t vy, int32_t vz, int32_t spin = 0, int32_t n = -1) {
        BALL_forecastInitiateMotion(&Ball.forecast, vx, vy, vz, spin, n, -1025);
    }
    static std::vector<int32_t> sentIds() {
        std::vector<int32_t> ids;
        for (const SENTEVENT &e : sentEvents()) ids.push_back(e.id);
        return ids;
    }
    SIMRUNNER runner;
};
