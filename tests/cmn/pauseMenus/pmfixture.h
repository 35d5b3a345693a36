// A pause screen over recording objects on the real engine, with the
// scripted pads and the virtual clock; the match's state machine queue and
// exit state are read from the match shell's record.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/inputenv.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

class PauseScreenTest : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    std::vector<FEOBJECT *> objects;

    void SetUp() override {
        TESTRAM_init();
        KERNELENV_start();
        INPUTENV_start();
        gInputEnvPads[0].connected = 1;
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        CALLLOG_clear();
        FEENGINE_setIngame(1);
        FETEST_start();
        Game = GAME{};
        GameTime = GAMETIME{};
        AIstats = AISTATS{};
        be.count = 0;
        be.exit = 0;
        bemenu = BEMENU{};
        for (const char *k : {"DEMO_MODE", "DISABLE_OPTIONS_MENU", "DEMO_ONE_GAME_ONLY", "VIDEO_MODE"}) VAR_setInt(k, 0);
    }
    void TearDown() override {
        FETEST_clearScreens();
        FEENGINE_setIngame(0);
        FEENGINE_purge();
        VAR_purge();
    }
    // A screen of that type whose procedure is proc, holding recording
    // objects of the ids.
    void push(int32_t type, FESCREENPROC proc, std::initializer_list<const char *> ids) {
        screen = FESCREEN_addScreen(type, "pm");
        ASSERT_NE(screen, nullptr);
        screen->procedure = proc;
        for (const char *id : ids) objects.push_back(FETEST_addObject(screen, FEOBJ_strToID(id)));
    }
    FEOBJECT *object(const char *id) { return FEOBJ_findObj(screen, FEOBJ_strToID(id)); }
    int32_t send(int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
        return screen->procedure(screen, message, p1, p2);
    }
    void activate(const char *id) { send(FESMSG_CONSOLE, FE_WORD(object(id))); }
    void tick(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            KERNELENV_stepTicks(1);
            send(FESMSG_TICK);
        }
    }
    // The match events posted, by type.
    std::vector<int32_t> events() const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < be.count; ++i) out.push_back(be.events[i].type);
        return out;
    }
    void clearMatch() {
        be.count = 0;
        be.exit = 0;
        bemenu.exitState = 0;
    }
    // The objects that got message (in the order of the ids given).
    std::string got(int32_t message, std::initializer_list<const char *> ids) const {
        std::string out;
        for (const char *id : ids) {
            const FEOBJID o = FEOBJ_strToID(id);
            const bool any = std::any_of(gFeTestMsgs.begin(), gFeTestMsgs.end(),
                                         [&](const FETESTMSG &m) { return m.object == o && m.message == message; });
            if (!any) continue;
            if (!out.empty()) out += " ";
            out += id;
        }
        return out;
    }
};
