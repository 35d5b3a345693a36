// A fresh demo data set: the match's scripts archive indexes every script
// with its control block and skips the block without a script; each script
// plays to its end, the goal celebration's visual commands reaching the
// camera flashes and the streamers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/bescript.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmflash.h"
#include "cmn/src/rm/rmvisualcommand.h"
#include "cmn/src/util/var.h"
#include "core/big.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"
#include "tests/support/demodata.h"

namespace {

// The visual commands a script sent, as "name:word,word,...", with whether
// the camera flashes were on right after each.
std::vector<std::string> visuals;
int32_t recordVisual(int32_t, void *payload) {
    const auto *c = static_cast<const RMVISUALCOMMAND *>(payload);
    std::string text(c->name, strnlen(c->name, RMVISUALCOMMAND_NAMEBYTES));
    text += ":";
    for (int32_t i = 0; i < c->count; ++i) text += (i ? "," : "") + std::to_string(c->args[i]);
    visuals.push_back(text);
    return 0;
}
int32_t recordFlashes(int32_t, void *) {
    visuals.back() += boCameraFlashesOn ? " on" : " off";
    return 0;
}

TEST(DemoScripts, EveryScriptIsFoundWithItsPartner) {
    const std::string dir = DEMODATA_root();
    ASSERT_FALSE(dir.empty());
    std::ifstream in(dir + "/qurodemo/data/cmn/be/aiscript.viv", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    alignas(4) static uint8_t varMem[16384];
    VAR_purge();
    ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
    OPTIONS_init();
    OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
    // Pre-loaded as the platform layer does: a block of the file loader.
    TESTRAM_init();
    uint8_t *block = static_cast<uint8_t *>(MEM_alloc("aiscript", static_cast<int32_t>(image.size()), 0));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, image.data(), image.size());
    gARCH[ARCH_AISCRIPT] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
    BESCRIPT_init();
    ASSERT_EQ(ScriptControl.count, 3);
    const char *scripts[] = {"kickoff", "corner", "goal"};
    for (int32_t i = 0; i < 3; ++i) {
        const std::string name = scripts[i];
        EXPECT_EQ(ScriptControl.scripts[i], BIG_locate(block, (name + ".scb").c_str()));
        uint32_t first;
        std::memcpy(&first, ScriptControl.scripts[i], 4);
        EXPECT_EQ(first, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(BIG_locate(block, (name + ".scr").c_str()))));
        // Each script unpacks into the script buffer and resolves.
        uint32_t offset = 0, packedBytes = 0;
        ASSERT_NE(BIG_locateentry(block, (name + ".scr").c_str(), 0, &offset, &packedBytes), nullptr);
        const uint8_t *blob = SCRIPT_uncompress(block + offset, static_cast<int32_t>(packedBytes));
        ASSERT_NE(blob, nullptr);
        EXPECT_STREQ(reinterpret_cast<const char *>(blob + SCRIPTBLOB_NAME), scripts[i]);
        // Played without a match (every role empty), its main stream is
        // read block by block to its end, and the script ends on time.
        EVENTMGR_init();
        visuals.clear();
        boCameraFlashesOn = 0;
        // In the order the match's modules subscribe: the flashes act first.
        ASSERT_EQ(EVENTMGR_registerEvent(185, static_cast<int32_t>(sizeof(RMVISUALCOMMAND)), recordVisual), 1);
        ASSERT_EQ(EVENTMGR_registerEvent(185, static_cast<int32_t>(sizeof(RMVISUALCOMMAND)), RMFLASH_OOPSFlash), 1);
        ASSERT_EQ(EVENTMGR_registerEvent(185, static_cast<int32_t>(sizeof(RMVISUALCOMMAND)), recordFlashes), 1);
        ASSERT_EQ(SCRIPT_load(blob), 1);
        SCRIPT_registerMotionLoadingCallback(nullptr);
        SCRIPT_control();
        ASSERT_EQ(ScriptControl.state, SCRIPT_STATE_READY);
        ScriptControl.state = SCRIPT_STATE_DRIVING;  // as the match would be handed over
        int32_t ticks = 0;
        while (ScriptControl.state == SCRIPT_STATE_DRIVING && ticks < 1000) {
            SCRIPT_advanceTimer(0x10000);
            ++ticks;
        }
        EXPECT_EQ(ScriptControl.playerCommandsDone, 1);
        // 41 frame boundaries of 4 ticks; the goal's slow motion takes longer.
        if (name == "goal") { EXPECT_GT(ticks, 4 * 41); }
        else EXPECT_EQ(ticks, 4 * 41);
        EXPECT_LT(ticks, 1000);
        // The celebration sets off flashes and streamers and stops them
        // before it ends; the other scripts send none.
        if (name == "goal")
            EXPECT_EQ(visuals, (std::vector<std::string>{"flash:0,2 on", "streamer:0,0,150 on", "flash:1 off",
                                                         "streamer:1 off"}));
        else
            EXPECT_TRUE(visuals.empty()) << name;
        EVENTMGR_purge();
        SCRIPT_control();
        EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_IDLE);
    }
    BESCRIPT_purge();
    gARCH[ARCH_AISCRIPT] = 0;
    MEM_free(block);
    VAR_purge();
}

}  // namespace
