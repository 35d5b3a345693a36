// A headless match with a human on side 0 whose controller only the
// command stream carries: replayed from its recorded stream it gives the
// same digests, and his presses change the match.
#include <gtest/gtest.h>

#include <set>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/actors.h"
#include "tests/support/simrunner.h"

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

}  // namespace
