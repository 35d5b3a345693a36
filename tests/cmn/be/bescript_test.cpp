#include "cmn/src/be/bescript.h"

#include <algorithm>
#include <cstring>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/arch/platformhooks.h"
#include "core/big.h"
#include "core/mem.h"
#include "tests/cmn/be/fixture.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"
#include "tools/lib/bigwriter.h"

namespace {

std::vector<uint8_t> bytes(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }

// The archive as the platform layer pre-loads it: a block of the file
// loader, whose size bounds the archive.
class Scripts : public MatchShell {
protected:
    std::vector<uint8_t> archive;
    uint8_t *image = nullptr;
    static void SetUpTestSuite() { TESTRAM_init(); }
    void load(const std::vector<BIGMEMBER> &members) {
        ASSERT_EQ(BIGWRITER_build(members, BIGWRITEROPTIONS{}, archive), 1);
        place(archive);
    }
    void place(const std::vector<uint8_t> &bytes) {
        MEM_free(image);
        image = static_cast<uint8_t *>(MEM_alloc("aiscript", static_cast<int32_t>(bytes.size()), 0));
        ASSERT_NE(image, nullptr);
        std::memcpy(image, bytes.data(), bytes.size());
        gARCH[ARCH_AISCRIPT] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(image));
    }
    void TearDown() override {
        gARCH[ARCH_AISCRIPT] = 0;
        BESCRIPT_purge();
        MEM_free(image);
        image = nullptr;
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
        EXPECT_EQ(scb, BIG_locate(image, partners[i]));
        uint32_t first;
        std::memcpy(&first, scb, 4);
        EXPECT_EQ(first, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(BIG_locate(image, names[i]))));
        EXPECT_EQ(scb[14], 0xEE);
        EXPECT_EQ(scb[15], 0);
    }
    BESCRIPT_purge();
    EXPECT_EQ(ScriptControl.count, 0);
    EXPECT_EQ(ScriptControl.scripts[0], nullptr);
}

// Entries whose bytes lie outside the loaded image are skipped with a
// message: nothing is written past the image.
TEST_F(Scripts, EntriesOutsideTheImageAreSkipped) {
    struct Row {
        const char *what;
        const char *member;  // the entry moved
        uint32_t offset, size;
    };
    const Row rows[] = {
        {"index entry past the end", "a.scb", 0x7FFFFFF0u, 16},
        {"index entry running over the end", "a.scb", 0, 0x100000},
        {"script past the end", "a.scr", 0xFFFFFFF0u, 8},
    };
    for (const Row &r : rows) {
        load({{"a.scr", bytes(8, 1)}, {"a.scb", bytes(16, 0xEE)}, {"b.scr", bytes(8, 4)}, {"b.scb", bytes(16, 0xEE)}});
        // Rewrite the entry's offset (0: keep it) and size in the directory.
        uint32_t at = 16;
        while (std::strcmp(reinterpret_cast<const char *>(archive.data() + at + 8), r.member) != 0)
            at += 8 + static_cast<uint32_t>(std::strlen(reinterpret_cast<const char *>(archive.data() + at + 8))) + 1;
        for (int32_t k = 0; k < 4; ++k) {
            if (r.offset) archive[at + k] = static_cast<uint8_t>(r.offset >> (24 - 8 * k));
            archive[at + 4 + k] = static_cast<uint8_t>(r.size >> (24 - 8 * k));
        }
        place(archive);
        PRINTLINES_start();
        BESCRIPT_init();
        ASSERT_EQ(ScriptControl.count, 1) << r.what;
        EXPECT_EQ(ScriptControl.scripts[0], BIG_locate(image, "b.scb")) << r.what;
        EXPECT_EQ(PRINTLINES_starting("BESCRIPT: a.scb").size(), 1u) << r.what;
    }
    // A header zeroed: no archive, reported by the file's name.
    std::fill(archive.begin(), archive.begin() + 16, uint8_t{0});
    place(archive);
    PRINTLINES_start();
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, 0);
    EXPECT_EQ(PRINTLINES_starting("BESCRIPT: data\\cmn\\be\\aiscript.viv is damaged").size(), 1u);
    // A directory longer than the image: nothing is read.
    load({{"a_script_with_a_long_name.scr", bytes(8, 1)}, {"a_script_with_a_long_name.scb", bytes(16, 0xEE)}});
    archive.resize(20);
    place(archive);
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, 0);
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
    EXPECT_EQ(ScriptControl.scripts[SCRIPT_MAXSCRIPTS - 1], BIG_locate(image, "s199.scb"));

    ScriptControl.count = 7;
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 1;
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, 7);
}

}  // namespace
