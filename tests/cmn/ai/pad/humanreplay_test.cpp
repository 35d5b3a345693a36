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
// holds its stick up from then on (with the sprint button when asked), and
// pad 0 holds its own stick the given way.  Where pad 1's players ran while
// the stick steered them (in task 4: receiving, chasing and dribbling tasks
// set their own targets), summed over the hold, and how far pad 0's players
// went while they dribbled.
struct STEERRUN {
    int32_t kickOffTick = -1;  // the first tick in play, -1 never
    int32_t endState = -1;     // the game state at the end
    int64_t dx = 0, dz = 0;    // world units
    double ran = 0;            // pad 1's path length over the first 200 of them
    int32_t ranTicks = 0;
    double dribbled = 0;       // pad 0's path length while dribbling
    int32_t dribbledTicks = 0;
};

struct STEERING {
    int32_t yawWord = 256;
    bool sprint = false;           // pad 1 holds the sprint button
    int32_t dribbleX = 0, dribbleY = 0;  // pad 0's stick from the hold on
};

STEERRUN steer(const STEERING &how) {
    constexpr int32_t PRESS = 250, RELEASE = 256, HOLD_FROM = 300, END = 1500;
    SIMRUNNER runner;
    runner.start(31337, DEMOCONFIG_sim());
    STEERRUN out;
    const PLAYER *last[2] = {};
    bool switched = false;  // pad 1 handed to another player (his side won the ball)
    int32_t lastPos[2][2] = {};
    const std::initializer_list<int32_t> none = {}, sprint = {AIPADW_R1};
    for (int32_t t = 0; t < END; ++t) {
        std::vector<SIMCOMMAND> log;
        if (t == 1) log = {{1, 8, words32({0, 0, 0, 0})}, {1, 8, words32({1, 1, 0, 0})}};
        if (t >= 2) {
            const bool press = t >= PRESS && t < RELEASE, hold = t >= HOLD_FROM;
            log.push_back(press  ? liveFrame(t, 0, 0, 0, {AIPADW_CROSS}, how.yawWord)
                          : hold ? liveFrame(t, 0, how.dribbleX, how.dribbleY, none, how.yawWord)
                                 : liveFrame(t, 0, 0, 0, none, how.yawWord));
            log.push_back(liveFrame(t, 1, 0, hold ? 127 : 0, hold && how.sprint ? sprint : none, how.yawWord));
        }
        runner.advance(log);
        if (out.kickOffTick < 0 && Game.state == GAMESTATE_INPLAY) out.kickOffTick = t;
        for (int32_t pad = 0; pad < 2; ++pad) {
            const PLAYER *p = AIPAD_getPlayer(AIPAD_getPad(pad));
            if (t > HOLD_FROM && p && p == last[pad]) {
                const int32_t dx = p->actor->x - lastPos[pad][0], dz = p->actor->z - lastPos[pad][1];
                const double step = std::hypot(static_cast<double>(dx), static_cast<double>(dz));
                if (pad == 1 && p->task == TASK_POSITION) {
                    out.dx += dx, out.dz += dz;
                    // His speed once under way and before he can have reached
                    // a line, while he is the player the pad took into the run.
                    if (t >= HOLD_FROM + 30 && t < HOLD_FROM + 200 && !switched) out.ran += step, ++out.ranTicks;
                }
                if (pad == 0 && p->task == TASK_DRIBBLE) out.dribbled += step, ++out.dribbledTicks;
            }
            if (pad == 1 && t > HOLD_FROM && p != last[pad]) switched = true;
            last[pad] = p;
            if (p) lastPos[pad][0] = p->actor->x, lastPos[pad][1] = p->actor->z;
        }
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
        STEERING how;
        how.yawWord = c.yawWord;
        const STEERRUN r = steer(how);
        // The pass button's release takes the kick-off (a human taker
        // otherwise waits 1,801 ticks), and the match runs on.
        EXPECT_GT(r.kickOffTick, 256);
        EXPECT_LT(r.kickOffTick, 300);
        EXPECT_EQ(r.endState, GAMESTATE_INPLAY);
        const double len = std::sqrt(static_cast<double>(r.dx * r.dx + r.dz * r.dz));
        EXPECT_GT(len, 150.0);
        // Within 30 degrees of the stick's world direction.
        EXPECT_GT((r.dx * c.wantX + r.dz * c.wantZ) / len, 0.866) << r.dx << ", " << r.dz;
        // At his normal speed he jogs (4 a tick), he does not walk (2).
        ASSERT_GT(r.ranTicks, 40);
        EXPECT_GT(r.ran / r.ranTicks, 3.0);
    }
}

// The sprint button makes him run faster than his normal jog.
TEST(HumanReplay, TheSprintButtonRunsFasterThanTheJog) {
    STEERING how;
    const STEERRUN jog = steer(how);
    how.sprint = true;
    const STEERRUN run = steer(how);
    ASSERT_GT(jog.ranTicks, 40);
    ASSERT_GT(run.ranTicks, 40);
    EXPECT_GT(run.ran / run.ranTicks, 1.3 * (jog.ran / jog.ranTicks));
}

// A dribbler goes on at a jog whichever way the stick points, also when it
// points a quarter turn or more away from where he faces: he turns with the
// ball and runs that way (he used to creep at 0.3 a tick, turning again and
// again).
TEST(HumanReplay, ADribblerRunsWhereverTheStickPoints) {
    const int32_t sticks[][2] = {{0, 127}, {127, 0}, {0, -127}, {-127, 0}};
    for (const auto &stick : sticks) {
        SCOPED_TRACE(testing::Message() << stick[0] << ", " << stick[1]);
        STEERING how;
        how.dribbleX = stick[0], how.dribbleY = stick[1];
        const STEERRUN r = steer(how);
        // The defenders, who run faster than a dribbler, reach him within
        // 100 to 200 ticks.
        ASSERT_GT(r.dribbledTicks, 60) << r.dribbled;
        EXPECT_GT(r.dribbled / r.dribbledTicks, 1.2);
    }
}

}  // namespace
