// A fresh demo data set: the match's scripts archive indexes every script
// with its control block and skips the block without a script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/bescript.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/big.h"

namespace {

TEST(DemoScripts, EveryScriptIsFoundWithItsPartner) {
    char tmpl[] = "/tmp/demoscriptsXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    ASSERT_EQ(std::system((std::string(QURO_MKDEMODATA) + " " + dir + " >/dev/null").c_str()), 0);
    std::ifstream in(dir + "/qurodemo/data/cmn/be/aiscript.viv", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::system(("rm -rf " + dir).c_str());

    alignas(4) static uint8_t varMem[16384];
    VAR_purge();
    ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
    OPTIONS_init();
    OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
    gARCH[ARCH_AISCRIPT] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(image.data()));
    BESCRIPT_init();
    ASSERT_EQ(ScriptControl.count, 3);
    const char *scripts[] = {"kickoff", "corner", "goal"};
    for (int32_t i = 0; i < 3; ++i) {
        const std::string name = scripts[i];
        EXPECT_EQ(ScriptControl.scripts[i], BIG_locate(image.data(), (name + ".scb").c_str()));
        uint32_t first;
        std::memcpy(&first, ScriptControl.scripts[i], 4);
        EXPECT_EQ(first, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(BIG_locate(image.data(), (name + ".scr").c_str()))));
    }
    BESCRIPT_purge();
    gARCH[ARCH_AISCRIPT] = 0;
    VAR_purge();
}

}  // namespace
