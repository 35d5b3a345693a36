// Input reaches the simulation only through the command stream: a match
// played with a scripted pad on the home side, its stream recorded, replays
// tick for tick with no pad connected.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputsys.h"
#include "tests/support/inputenv.h"
#include "tests/support/simrunner.h"

namespace {

// The records waiting in the command buffer, as commands sent before tick.
std::vector<SIMCOMMAND> pending(int32_t tick) {
    std::vector<SIMCOMMAND> out;
    const uint8_t *p = CmdState.bufferStart;
    while (p < CmdState.writePos) {
        SIMCOMMAND c{tick, p[0], {}};
        ++p;
        if (aicmd_commandDataSize(c.code)) {
            const int32_t n = p[0] | p[1] << 8;
            c.data.assign(p + 2, p + 2 + n);
            p += 2 + n;
        }
        out.push_back(c);
    }
    return out;
}

// The pad's scripted state on a tick: runs, turns and presses.
uint16_t script(int32_t tick) {
    static const uint16_t steps[] = {PADSTATE_UP,   PADSTATE_UP | PADSTATE_RIGHT, PADSTATE_RIGHT | PADSTATE_CROSS,
                                     0,             PADSTATE_DOWN | PADSTATE_SQUARE, PADSTATE_LEFT,
                                     PADSTATE_CIRCLE, PADSTATE_R1 | PADSTATE_UP};
    return steps[(tick / 7) % 8];
}

TEST(InputReplay, RecordedStreamReplaysWithoutThePad) {
    const int32_t ticks = 90;
    SIMRUNNER runner;
    runner.start(20261226);
    INPUTENV_start();
    INPUTENVPAD &pad = gInputEnvPads[0];
    pad.connected = 1;
    pad.modeFlags = PADMODE_STICKS;
    INPUTENV_bind(0, INPUTSEL_HOME);
    INPUTSEL_setupAIPad(1);

    std::vector<SIMCOMMAND> log = SIMRUNNER::seedCommands(20261226);
    std::vector<uint64_t> live;
    for (int32_t t = 0; t < ticks; ++t) {
        pad.state = script(t);
        pad.sticks[0] = static_cast<uint8_t>(127 + (t % 50) * 2);
        pad.sticks[1] = static_cast<uint8_t>(200 - t);
        INPUTENV_fetch(INPUTMODE_GAME);
        INPUTSEL_sendAllPadInfoToAI();
        for (const SIMCOMMAND &c : pending(t)) log.push_back(c);
        live.push_back(runner.tick());
    }
    ASSERT_GT(log.size(), static_cast<size_t>(ticks));

    // No pad and no binding: only the stream carries the input.
    INPUTENV_start();
    const std::vector<uint64_t> replayed = runner.replay(log, ticks);
    EXPECT_EQ(replayed, live);

    // Without the frame commands the pads keep empty frames: the recorded
    // stream, not a connected pad, filled them.
    std::vector<SIMCOMMAND> noFrames;
    for (const SIMCOMMAND &c : log)
        if (c.code >= INPUTSEL_FRAMEPADS) noFrames.push_back(c);
    EXPECT_NE(runner.replay(noFrames, ticks), live);
}

}  // namespace
