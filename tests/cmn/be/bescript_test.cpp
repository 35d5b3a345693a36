#include "cmn/src/be/bescript.h"

#include <cstring>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/arch/platformhooks.h"
#include "core/big.h"
#include "tests/cmn/be/fixture.h"
#include "tools/lib/bigwriter.h"

namespace {

std::vector<uint8_t> bytes(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }

class Scripts : public MatchShell {
protected:
    std::vector<uint8_t> image;
    void load(const std::vector<BIGMEMBER> &members) {
        ASSERT_EQ(BIGWRITER_build(members, BIGWRITEROPTIONS{}, image), 1);
        gARCH[ARCH_AISCRIPT] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(image.data()));
    }
    void TearDown() override {
        gARCH[ARCH_AISCRIPT] = 0;
        BESCRIPT_purge();
        MatchShell::TearDown();
    }
};

TEST_F(Scripts, PairsEachScriptWithItsScbMember) {
    load({{"a.scr", bytes(8, 1)},
          {"A.SCB", bytes(16, 0xEE)},
          {"orphan.scr", bytes(8, 2)},
          {"only.scb", bytes(16, 3)},
          {"b.scr", bytes(8, 4)},
          {"b.Scb", bytes(16, 0xEE)},
          {"short.scr", bytes(8, 5)},
          {"short.scb", bytes(15, 6)}});
    BESCRIPT_init();
    ASSERT_EQ(ScriptControl.count, 2);
    const char *names[] = {"a.scr", "b.scr"};
    const char *partners[] = {"A.SCB", "b.Scb"};
    for (int32_t i = 0; i < 2; ++i) {
        const uint8_t *scb = static_cast<const uint8_t *>(ScriptControl.scripts[i]);
        EXPECT_EQ(scb, BIG_locate(image.data(), partners[i]));
        uint32_t first;
        std::memcpy(&first, scb, 4);
        EXPECT_EQ(first, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(BIG_locate(image.data(), names[i]))));
        EXPECT_EQ(scb[14], 0xEE);
        EXPECT_EQ(scb[15], 0);
    }
    BESCRIPT_purge();
    EXPECT_EQ(ScriptControl.count, 0);
    EXPECT_EQ(ScriptControl.scripts[0], nullptr);
}

TEST_F(Scripts, KeepsAtMostTheTableAndNothingInPlayModeOne) {
    std::vector<BIGMEMBER> members;
    for (int32_t i = 0; i < SCRIPT_MAXSCRIPTS + 5; ++i) {
        members.push_back({"s" + std::to_string(i) + ".scr", bytes(4, 1)});
        members.push_back({"s" + std::to_string(i) + ".scb", bytes(16, 2)});
    }
    load(members);
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, SCRIPT_MAXSCRIPTS);
    EXPECT_EQ(ScriptControl.scripts[SCRIPT_MAXSCRIPTS - 1], BIG_locate(image.data(), "s199.scb"));

    ScriptControl.count = 7;
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 1;
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, 7);
}

}  // namespace
