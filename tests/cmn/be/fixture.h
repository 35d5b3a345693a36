// Shared set-up of the match-shell tests: a small configuration table, the
// options, an empty event table with a recorder on the menu-closed event,
// a cleared call log and a match in normal play.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/script/script.h"
#include "core/calllog.h"
#include "tests/cmn/calllogview.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/berep.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "lib/sgr/sgr.h"

inline int32_t recordMenuClosed(int32_t id, void *) {
    CALLLOG_add("EVENT %d", id);
    return 0;
}

class MatchShell : public ::testing::Test {
protected:
    alignas(4) uint8_t varMem[16384];

    void SetUp() override {
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        OPTIONS_init();
        OPTIONS_setLocalInstalledLanguage(0);
        OPTIONS_setLocalDefaultLanguage(0);
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        VAR_setInt("GAME_SPEED", 60);
        cached_GAME_SPEED = 60;  // as the match system's start reads it
        VAR_setInt("FIELD_WIDTH", 3552);
        VAR_setInt("FIELD_LENGTH", 5520);
        OPTIONS_setGameSpeed(OPTIONS_getCurrActiveOptions(), 1);
        EVENTMGR_purge();
        EVENTMGR_registerEvent(176, 0, recordMenuClosed);
        CALLLOG_clear();
        be = BESTATE{};
        bemenu = BEMENU{};
        berep = BEREP{};
        besim = BESIMSTATE{};
        Game = GAME{};
        GameTime = GAMETIME{};
        ScriptControl = SCRIPTCONTROL{};
        besim_frameFraction = 0;
        gnFrameCountDown = BESIM_VORONOICOUNTDOWN;
        besim_setGameSpeed();
        SGREXT_enablePALMode(0);
    }
    void TearDown() override {
        BETIME_setCycleSource(nullptr);
        EVENTMGR_purge();
        VAR_purge();
    }

    static std::vector<std::string> log() { return CALLLOGVIEW_topLevel(); }
};
