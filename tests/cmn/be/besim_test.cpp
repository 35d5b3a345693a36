#include "cmn/src/be/besim.h"

#include "tests/cmn/be/fixture.h"

namespace {

using Log = std::vector<std::string>;

TEST_F(MatchShell, StartGameSendsOptionsSeedAndExecuteInOrder) {
    static uint32_t cycles;
    BETIME_setCycleSource([] { return cycles; });
    cycles = 0xCAFE1234u;
    besim_frameFraction = 0x8000;
    BESIM_startGame(0);
    EXPECT_EQ(besim_frameFraction, 0);
    EXPECT_EQ(log(), (Log{"AICMD_send(13,956)", "AICMD_send(12,4,3405648436)", "AICMD_send(31,0)", "GAME_initMatch",
                          "WV_setStadiumOptions", "AUDSYS_initMatchAudio", "AUDOOP_init", "AiAUDIO_init"}));

    CALLLOG_clear();
    cycles = 7;
    besim.paused = 1;
    besim_aiHz = 0;
    BESIM_startGame(1);
    EXPECT_EQ(besim.paused, 0);
    EXPECT_EQ(besim_aiHz, 60 << 16);
    EXPECT_EQ(log(), (Log{"AUDCHT_stop(0)", "AUDSPC_stop", "AUDSPC_resume", "AUDCRD_stop", "LINEUP_purgeMatch",
                          "CHOREO_reset", "REPLAY_freeHighlights", "AICMD_send(13,956)", "AICMD_send(12,4,7)",
                          "AICMD_send(31,0)", "GAME_initMatch", "SGR_beginFrame(1)",
                          "RMFONT_drawTextW(50,383,FFF5F3EF,no data)", "SGR_endFrame", "SGR_beginFrame(1)",
                          "RMFONT_drawTextW(50,383,FFF5F3EF,no data)", "SGR_endFrame", "AUDOOP_init",
                          "AiAUDIO_init"}));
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
        int32_t flags, demo, disableMenu, playMode, exit;
    };
    const Row rows[] = {
        {0x20, 0, 0, 0, 1},  // period over: next half
        {0x20, 0, 0, 2, 2},  // in attract play: over without the user quitting
        {0x30, 0, 0, 0, 0},  // the match is over already
        {0x10, 0, 0, 0, 0},  // clock running
        {0x00, 0, 0, 0, 0},
        {0x20, 1, 0, 0, 0},  // the demo's pause-menu flow takes over
        {0x20, 1, 1, 0, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.flags << " " << r.demo << " " << r.disableMenu << " " << r.playMode);
        be.exit = 0;
        GameTime.flags = r.flags;
        VAR_setInt("DEMO_MODE", r.demo);
        VAR_setInt("DISABLE_PAUSE_MENU", r.disableMenu);
        OPTIONS_getCurrActiveOptions()->DerivedPlayMode = static_cast<int8_t>(r.playMode);
        BESIM_updateSynchedInterpolate(0x10000);
        EXPECT_EQ(be.exit, r.exit);
    }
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
