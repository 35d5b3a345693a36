#include "cmn/src/be/besim.h"

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/aiaud/aiaudflow.h"
#include "core/random.h"
#include "tests/cmn/be/fixture.h"
#include "tests/support/inputenv.h"
#include "tests/support/ramclass.h"

namespace {

using Log = std::vector<std::string>;

// The core generator's next draw after seeding with seed and the
// commentary director's start-up draws (the filler's window); the
// simulation's own generator is drawn by the match start.
uint32_t firstDraw(uint32_t seed) {
    seedrandom(seed);
    AiAUDIOGEN_initFiller();
    return random();
}

// The match start sends the cycle counter as the seed and executes it before
// the match starts, leaving the command buffer empty.
TEST_F(MatchShell, StartGameSeedsTheMatchThroughTheCommandStream) {
    TESTRAM_init();
    CmdState = CMDSTATE{};
    AICMD_preAlloc();
    AICMD_init();
    static uint32_t cycles;
    BETIME_setCycleSource([] { return cycles; });
    cycles = 0xCAFE1234u;
    const uint32_t first = firstDraw(cycles);
    seedrandom(0);
    besim_frameFraction = 0x8000;
    BESIM_startGame(0);
    EXPECT_EQ(random(), first);
    EXPECT_EQ(CmdState.pending, 0);
    EXPECT_EQ(CmdState.writePos, CmdState.bufferStart);
    EXPECT_EQ(besim_frameFraction, 0);
    EXPECT_EQ(log(), (Log{"GAME_initMatch", "WV_setStadiumOptions", "AUDSYS_initMatchAudio", "AUDOOP_init",
                          "AiAUDIO_init"}));

    CALLLOG_clear();
    cycles = 7;
    const uint32_t restarted = firstDraw(cycles);
    seedrandom(0);
    besim.paused = 1;
    besim_aiHz = 0;
    BESIM_startGame(1);
    EXPECT_EQ(besim.paused, 0);
    EXPECT_EQ(besim_aiHz, 60 << 16);
    EXPECT_EQ(log(), (Log{"AUDCHT_stop(0)", "AUDSPC_stop", "AUDSPC_resume", "AUDCRD_stop", "CHOREO_reset", "REPLAY_freeHighlights", "GAME_initMatch", "SGR_beginFrame(1)",
                          "RMFONT_drawTextW(50,383,FFF5F3EF,no data)", "SGR_endFrame", "SGR_beginFrame(1)",
                          "RMFONT_drawTextW(50,383,FFF5F3EF,no data)", "SGR_endFrame", "AUDOOP_init",
                          "AiAUDIO_init"}));
    EXPECT_EQ(random(), restarted);
    AICMD_deAlloc();
}

TEST_F(MatchShell, HalfStartSetsRateAndAudioOnlyInFirstPeriod) {
    const int32_t adjust[] = {-5, 0, 5, 10, 0};
    for (int32_t speed = 0; speed < 5; ++speed) {
        OPTIONS_setGameSpeed(OPTIONS_getCurrActiveOptions(), speed);
        m_currHalf = speed;  // the period the half start begins
        CALLLOG_clear();
        BESIM_startHalf();
        EXPECT_EQ(besim_aiHz, (60 + adjust[speed]) << 16);
        EXPECT_EQ(log(), speed == 0 ? (Log{"GAME_initHalf", "AiAUDIO_startSFX"}) : Log{"GAME_initHalf"});
    }
}

TEST_F(MatchShell, PeriodEndSetsExitState) {
    struct Row {
        int32_t flags, demo, disableMenu, playMode, connected, exit;
    };
    const Row rows[] = {
        {0x20, 0, 0, 0, 0, 1},  // period over: next half
        {0x20, 0, 0, 2, 0, 2},  // in attract play: over without the user quitting
        {0x30, 0, 0, 0, 0, 3},  // the match is over: the full-time flow sets the exit
        {0x10, 0, 0, 0, 0, 0},  // clock running
        {0x00, 0, 0, 0, 0, 0},
        {0x20, 1, 0, 0, 1, 0},  // the demo's pause-menu flow takes over
        {0x20, 1, 1, 0, 1, 1},
        {0x20, 1, 0, 0, 0, 1},  // no controller: no pause menu can open
    };
    INPUTENV_start();
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.flags << " " << r.demo << " " << r.disableMenu << " " << r.playMode << " "
                                        << r.connected);
        gInputEnvPads[0].connected = static_cast<uint8_t>(r.connected);
        INPUTENV_fetch(INPUTMODE_MENU);
        be.exit = 0;
        GameTime.flags = r.flags;
        VAR_setInt("DEMO_MODE", r.demo);
        VAR_setInt("DISABLE_PAUSE_MENU", r.disableMenu);
        OPTIONS_getCurrActiveOptions()->DerivedPlayMode = static_cast<int8_t>(r.playMode);
        BESIM_updateSynchedInterpolate(0x10000);
        EXPECT_EQ(be.exit, r.exit);
    }
    gInputEnvPads[0] = INPUTENVPAD{};
    INPUTENV_fetch(INPUTMODE_MENU);
}

TEST_F(MatchShell, PausedSimulationOnlyMovesTheCameraByZero) {
    BESIM_pause();
    EXPECT_EQ(BESIM_isPaused(), 1);
    EXPECT_EQ(BESIM_updateSynchedInterpolate(0x10000), 0);
    EXPECT_EQ(log(), Log{"CAM_update(0.0000)"});
    BESIM_resume();
    EXPECT_EQ(BESIM_isPaused(), 0);
}

// A rate that is not positive must not divide by zero when a scripted
// sequence forces ticks.
TEST_F(MatchShell, ScriptedTicksSurviveAZeroRate) {
    VAR_setInt("GAME_SPEED", 0);
    cached_GAME_SPEED = 0;
    besim_setGameSpeed();
    ScriptControl.state = 8;
    VAR_setInt("VIDEO_MODE", 1);
    EXPECT_EQ(besim_tick1(0x10000), 1 << 16);
    EXPECT_EQ(CALLLOG_tallyOf("GAME_updateSim(65536,65536)"), 1);
}

}  // namespace
