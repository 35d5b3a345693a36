// A headless match with a human on side 0 whose controller only the
// command stream carries: replayed from its recorded stream it gives the
// same digests, and his presses change the match.  On the demo's match the
// human takes the kick-off with the pass button and his player runs where
// the stick points, turned by the camera's yaw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "tests/support/democonfig.h"

namespace {

std::vector<uint8_t> words32(std::initializer_list<uint32_t> ws) {
    std::vector<uint8_t> out;
    for (uint32_t w : ws)
        for (int32_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return out;
}

// One analog frame, in both buffers of the command.
std::vector<uint8_t> padFrame(int32_t lx, int32_t ly, std::initializer_list<int32_t> pressed) {
    int16_t w[AIPADFRAME_WORDS] = {};
    w[AIPADW_LX] = static_cast<int16_t>(lx);
    w[AIPADW_LY] = static_cast<int16_t>(ly);
    for (int32_t k : pressed) w[k] = 1;
    w[AIPADW_YAW] = 256;
    w[AIPADW_KIND] = AIPADKIND_ANALOG;
    std::vector<uint8_t> out;
    for (int32_t copy = 0; copy < 2; ++copy)
        for (int16_t v : w) {
            out.push_back(static_cast<uint8_t>(v));
            out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
        }
    return out;
}

// Pad 0 joins side 0, then pushes the stick about and presses pass, shot,
// switch and run in turn.
std::vector<SIMCOMMAND> scriptedHuman(int32_t ticks) {
    std::vector<SIMCOMMAND> log = {{1, 8, words32({0, 0, 0, 0})}};
    for (int32_t t = 2; t < ticks; ++t) {
        const int32_t phase = t % 60;
        std::initializer_list<int32_t> none = {};
        std::vector<uint8_t> f;
        if (phase < 12) f = padFrame(127, 0, {AIPADW_TRIANGLE});
        else if (phase < 20) f = padFrame(0, 127, {AIPADW_CIRCLE});
        else if (phase < 22) f = padFrame(-127, 40, {AIPADW_CROSS});
        else if (phase < 24) f = padFrame(0, -127, {AIPADW_L1});
        else f = padFrame(t % 7 * 30 - 90, 127 - t % 5 * 50, none);
        log.push_back({t, 0, f});
    }
    return log;
}

TEST(HumanReplay, AScriptedHumanReplaysToTheSameDigests) {
    constexpr int32_t TICKS = 400;
    SIMRUNNER runner;
    const std::vector<SIMCOMMAND> script = scriptedHuman(TICKS);
    runner.start(31337);
    std::vector<uint64_t> first;
    std::set<const PLAYER *> holders;
    for (int32_t t = 0; t < TICKS; ++t) {
        first.push_back(runner.tick(script));
        if (const PLAYER *p = AIPAD_getPlayer(AIPAD_getPad(0))) holders.insert(p);
    }
    // His switch presses moved the controller about.
    EXPECT_GT(holders.size(), 1u);
    const std::vector<SIMCOMMAND> captured = runner.captured();
    EXPECT_EQ(runner.replay(captured, TICKS), first);
    // And the match is not the one the computer plays alone.
    EXPECT_NE(runner.run(31337, {}, TICKS).back(), first.back());
}

// The controller frame command as the input system sends it each tick:
// the new frame written into the pad's buffer that is not current, the
// previous frame left in the other, both buffers sent.
SIMCOMMAND liveFrame(int32_t tick, int32_t padId, int32_t lx, int32_t ly, std::initializer_list<int32_t> pressed,
                     int32_t yaw) {
    const AIPAD *pad = AIPAD_getPad(padId);
    AIPADFRAME frames[2];
    std::memcpy(frames, pad->frames, sizeof frames);
    int16_t *w = frames[(pad->current & 1) ^ 1].words;
    std::memset(w, 0, sizeof frames[0]);
    w[AIPADW_LX] = static_cast<int16_t>(lx);
    w[AIPADW_LY] = static_cast<int16_t>(ly);
    for (int32_t k : pressed) w[k] = 1;
    w[AIPADW_YAW] = static_cast<int16_t>(yaw);
    w[AIPADW_KIND] = AIPADKIND_ANALOG;
    std::vector<uint8_t> data;
    for (const AIPADFRAME &f : frames)
        for (int16_t v : f.words) {
            data.push_back(static_cast<uint8_t>(v));
            data.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
        }
    return {tick, static_cast<uint8_t>(padId), data};
}

// Pad 0 on side 0 takes the kick-off with the pass button; pad 1 on side 1
// holds its stick up from then on.  Where pad 1's players ran while the
// stick steered them (in task 4: receiving, chasing and dribbling tasks set
// their own targets), summed over the hold.
struct STEERRUN {
    int32_t kickOffTick = -1;  // the first tick in play, -1 never
    int32_t endState = -1;     // the game state at the end
    int64_t dx = 0, dz = 0;    // world units
};

STEERRUN steer(int32_t yawWord) {
    constexpr int32_t PRESS = 250, RELEASE = 256, HOLD_FROM = 300, END = 1500;
    SIMRUNNER runner;
    runner.start(31337, DEMOCONFIG_sim());
    STEERRUN out;
    const PLAYER *last = nullptr;
    int32_t lastPos[2] = {};
    for (int32_t t = 0; t < END; ++t) {
        std::vector<SIMCOMMAND> log;
        if (t == 1) log = {{1, 8, words32({0, 0, 0, 0})}, {1, 8, words32({1, 1, 0, 0})}};
        if (t >= 2) {
            const bool press = t >= PRESS && t < RELEASE;
            log.push_back(press ? liveFrame(t, 0, 0, 0, {AIPADW_CROSS}, yawWord) : liveFrame(t, 0, 0, 0, {}, yawWord));
            log.push_back(liveFrame(t, 1, 0, t >= HOLD_FROM ? 127 : 0, {}, yawWord));
        }
        runner.advance(log);
        if (out.kickOffTick < 0 && Game.state == GAMESTATE_INPLAY) out.kickOffTick = t;
        const PLAYER *p = AIPAD_getPlayer(AIPAD_getPad(1));
        if (t > HOLD_FROM && p && p == last && p->task == TASK_POSITION) {
            out.dx += p->actor->x - lastPos[0];
            out.dz += p->actor->z - lastPos[1];
        }
        last = p;
        if (p) lastPos[0] = p->actor->x, lastPos[1] = p->actor->z;
    }
    out.endState = Game.state;
    return out;
}

TEST(HumanReplay, TheHumanKicksOffWithPassAndRunsWhereTheStickPoints) {
    // Word 22 is the camera's yaw plus a quarter turn; the stick pushed up
    // points a quarter turn from stick right, so the player runs along the
    // world angle yaw word + 256: with a camera yaw of 0 along -z, with a
    // yaw of a quarter turn back along -x.
    struct CASE {
        int32_t yawWord;
        double wantX, wantZ;
    } cases[] = {{256, 0, -1}, {512, -1, 0}};
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.yawWord);
        const STEERRUN r = steer(c.yawWord);
        // The pass button's release takes the kick-off (a human taker
        // otherwise waits 1,801 ticks), and the match runs on.
        EXPECT_GT(r.kickOffTick, 256);
        EXPECT_LT(r.kickOffTick, 300);
        EXPECT_EQ(r.endState, GAMESTATE_INPLAY);
        const double len = std::sqrt(static_cast<double>(r.dx * r.dx + r.dz * r.dz));
        EXPECT_GT(len, 150.0);
        // Within 30 degrees of the stick's world direction.
        EXPECT_GT((r.dx * c.wantX + r.dz * c.wantZ) / len, 0.866) << r.dx << ", " << r.dz;
    }
}

}  // namespace
