/*
 * Checks how BESCRIPT_init indexes a script archive held in memory, both whole and damaged. A test
 * builds the archive bytes with BIGWRITER_build, may alter them, and has place copy them into a
 * MEM block whose address goes into gARCH[ARCH_AISCRIPT]. BESCRIPT_init then fills ScriptControl,
 * and the tests compare its entries with the addresses BIG_locate finds in the same block. The
 * archive must therefore be placed before init runs; for damaged members the printed lines are
 * checked too.
 */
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
#include "tools/lib/demoscripts.h"
#include "tools/lib/scriptwriter.h"

namespace {

std::vector<uint8_t> bytes(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }

// A packed script of length frames, and an index member of sub-kind sub.
std::vector<uint8_t> script(uint16_t length = 40) {
    SCRIPTDESC desc;
    desc.length = length;
    return SCRIPTWRITER_pack(SCRIPTWRITER_blob(desc));
}
std::vector<uint8_t> index(const char *name, uint8_t sub = 0) { return SCRIPTWRITER_index(name, 1, sub); }

// The archive as the platform layer pre-loads it: a block of the file
// loader, whose size bounds the archive.
class Scripts : public MatchShell {
protected:
    // Kept after load so that a test can change single bytes and hand the result to place.
    std::vector<uint8_t> archive;
    uint8_t *image = nullptr;
    static void SetUpTestSuite() { TESTRAM_init(); }
    void load(const std::vector<BIGMEMBER> &members) {
        ASSERT_EQ(BIGWRITER_build(members, BIGWRITEROPTIONS{}, archive), 1);
        place(archive);
    }
    // Frees the block of the previous call, so pointers that BIG_locate or ScriptControl gave for
    // it are stale until they are fetched again.
    void place(const std::vector<uint8_t> &bytes) {
        MEM_free(image);
        image = static_cast<uint8_t *>(MEM_alloc("aiscript", static_cast<int32_t>(bytes.size()), 0));
        ASSERT_NE(image, nullptr);
        std::memcpy(image, bytes.data(), bytes.size());
        // The slot takes 32 bits, so the block's address must fit in them to survive the cast.
        gARCH[ARCH_AISCRIPT] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(image));
    }
    // BESCRIPT_purge comes before MEM_free because the ScriptControl entries point into the image.
    void TearDown() override {
        gARCH[ARCH_AISCRIPT] = 0;
        BESCRIPT_purge();
        MEM_free(image);
        image = nullptr;
        MatchShell::TearDown();
    }
};

// Pairing ignores case, as a.scr with A.SCB shows. A script without an index, an index without a
// script and an index of only 15 bytes give no entry, so the four scripts here leave a count of 2.
TEST_F(Scripts, PairsEachScriptWithItsScbMember) {
    load({{"a.scr", script(40)},
          {"A.SCB", index("a", 0xEE)},
          {"orphan.scr", script(41)},
          {"only.scb", bytes(16, 3)},
          {"b.scr", script(42)},
          {"b.Scb", index("b", 0xEE)},
          {"short.scr", script(43)},
          {"short.scb", bytes(15, 6)}});
    BESCRIPT_init();
    ASSERT_EQ(ScriptControl.count, 2);
    const char *names[] = {"a.scr", "b.scr"};
    const char *partners[] = {"A.SCB", "b.Scb"};
    for (int32_t i = 0; i < 2; ++i) {
        const uint8_t *scb = static_cast<const uint8_t *>(ScriptControl.scripts[i]);
        EXPECT_EQ(scb, BIG_locate(image, partners[i]));
        uint32_t first;
        // Init writes the script's address into the first four bytes of the index member, inside
        // the image itself; memcpy reads them whatever the member's alignment.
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
        load({{"a.scr", script(40)}, {"a.scb", index("a")}, {"b.scr", script(41)}, {"b.scb", index("b")}});
        // Rewrite the entry's offset (0: keep it) and size in the directory.
        uint32_t at = 16;
        // Directory entries start at byte 16: four bytes of offset, four of size, then the name
        // with its closing zero. The entry of a.scr takes 8 + 5 + 1 = 14 bytes, so the next one
        // begins 14 bytes on. The loop has no end check, so the member must be in the archive.
        while (std::strcmp(reinterpret_cast<const char *>(archive.data() + at + 8), r.member) != 0)
            at += 8 + static_cast<uint32_t>(std::strlen(reinterpret_cast<const char *>(archive.data() + at + 8))) + 1;
        // Both fields are big-endian: k from 0 to 3 shifts by 24, 16, 8 and 0, so 0x7FFFFFF0 is
        // stored as 7F FF FF F0.
        for (int32_t k = 0; k < 4; ++k) {
            if (r.offset) archive[at + k] = static_cast<uint8_t>(r.offset >> (24 - 8 * k));
            archive[at + 4 + k] = static_cast<uint8_t>(r.size >> (24 - 8 * k));
        }
        place(archive);
        PRINTLINES_start();
        BESCRIPT_init();
        // One bad member drops its pair as a whole, and the message names a.scb even when a.scr is
        // the entry moved.
        ASSERT_EQ(ScriptControl.count, 1) << r.what;
        EXPECT_EQ(ScriptControl.scripts[0], BIG_locate(image, "b.scb")) << r.what;
        EXPECT_EQ(PRINTLINES_starting("BESCRIPT: data\\cmn\\be\\aiscript.viv is damaged: a.scb or its script lies outside")
                      .size(),
                  1u)
            << r.what;
    }
    // A header zeroed: no archive, reported by the file's name.
    std::fill(archive.begin(), archive.begin() + 16, uint8_t{0});
    place(archive);
    PRINTLINES_start();
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, 0);
    EXPECT_EQ(PRINTLINES_starting("BESCRIPT: data\\cmn\\be\\aiscript.viv is damaged").size(), 1u);
    // A directory longer than the image: nothing is read.
    load({{"a_script_with_a_long_name.scr", script()}, {"a_script_with_a_long_name.scb", index("long")}});
    // Twenty bytes leave the 16-byte header and the first entry's offset; that entry's size and
    // name are cut off.
    archive.resize(20);
    place(archive);
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, 0);
}

// A member count far beyond the directory's entries (a damaged header)
// stops at the last entry: the scripts are indexed, and the start does not
// walk the directory once for every counted member.
TEST_F(Scripts, AMemberCountBeyondTheDirectoryStopsAtItsLastEntry) {
    load({{"a.scr", script(40)}, {"a.scb", index("a")}, {"b.scr", script(41)}, {"b.scb", index("b")}});
    // The count lies big-endian at byte 8 and becomes 7F FF FF FF, or 2147483647, against four
    // real members.
    for (int32_t k = 0; k < 4; ++k) archive[8 + k] = k ? 0xFF : 0x7F;
    place(archive);
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, 2);
}

// Damage that keeps the archive's directory in shape: a script that does
// not unpack to one, a member or index name that is not text.  Each is
// named and skipped at the start; the others are indexed.
TEST_F(Scripts, ADamagedScriptIsNamedAndSkipped) {
    const std::vector<BIGMEMBER> good = {{"kickoff.scr", SCRIPTWRITER_pack(SCRIPTWRITER_blob([] {
                                              SCRIPTDESC d;
                                              d.kind = 1;
                                              d.mainStream = DEMOSCRIPTS_walkOn();
                                              d.variants = {DEMOSCRIPTS_kickOffCamera()};
                                              d.cameras = {SCRIPTCAMDESC{2, 160.0f, 0, 0.0f}};
                                              return d;
                                          }()))},
                                         {"kickoff.scb", SCRIPTWRITER_index("kickoff", 1, 0)},
                                         {"b.scr", script()},
                                         {"b.scb", index("b")}};
    ASSERT_EQ(BIGWRITER_build(good, BIGWRITEROPTIONS{}, archive), 1);
    const std::vector<uint8_t> whole = archive;
    const auto at = [&](const char *member) {
        return static_cast<size_t>(static_cast<const uint8_t *>(BIG_locate(whole.data(), member)) - whole.data());
    };
    const auto nameAt = [&](const char *member) {
        // The search takes in the closing zero, so a longer name that merely begins with this text
        // cannot match.
        const char *text = member;
        return static_cast<size_t>(std::search(whole.begin(), whole.end(), text, text + std::strlen(text) + 1) -
                                   whole.begin());
    };
    const size_t packed = good[0].data.size();
    // Keeps the three 32-byte ranges below apart: with 97 bytes they cover 0 to 31, 32 to 63 and
    // 65 to 96.
    ASSERT_GT(packed, 96u);
    const struct {
        const char *what;
        size_t from, bytes;  // inverted
        const char *line;
    } rows[] = {
        {"script's start", at("kickoff.scr"), 32, "kickoff.scr does not unpack to a script"},
        {"script's middle", at("kickoff.scr") + packed / 2 - 16, 32, "kickoff.scr does not unpack to a script"},
        {"script's end", at("kickoff.scr") + packed - 32, 32, "kickoff.scr does not unpack to a script"},
        {"index name", at("kickoff.scb") + 4, 8, "kickoff.scb's name is not text"},
        {"member name", nameAt("kickoff.scr"), 4, "a member's name is not text"},
    };
    for (const auto &r : rows) {
        archive = whole;
        // Inverting is certain to change each byte, whatever it held. In a name, 'k' (0x6B)
        // becomes 0x94, which is outside ASCII.
        for (size_t i = r.from; i < r.from + r.bytes; ++i) archive[i] = static_cast<uint8_t>(~archive[i]);
        place(archive);
        PRINTLINES_start();
        BESCRIPT_init();
        const std::vector<std::string> lines = PRINTLINES_starting("BESCRIPT: ");
        ASSERT_EQ(lines.size(), 1u) << r.what;
        EXPECT_EQ(lines[0], std::string("BESCRIPT: data\\cmn\\be\\aiscript.viv is damaged: ") + r.line + ", skipped\n")
            << r.what;
        ASSERT_EQ(ScriptControl.count, 1) << r.what;
        EXPECT_EQ(ScriptControl.scripts[0], BIG_locate(image, "b.scb")) << r.what;
    }
    place(whole);
    PRINTLINES_start();
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, 2);
    EXPECT_TRUE(PRINTLINES_starting("BESCRIPT: ").empty());
}

TEST_F(Scripts, KeepsAtMostTheTableAndNothingInPlayModeOne) {
    std::vector<BIGMEMBER> members;
    for (int32_t i = 0; i < SCRIPT_MAXSCRIPTS + 5; ++i) {
        members.push_back({"s" + std::to_string(i) + ".scr", script()});
        members.push_back({"s" + std::to_string(i) + ".scb", index("s")});
    }
    load(members);
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, SCRIPT_MAXSCRIPTS);
    // Finding s199.scb in the last slot ties the test to a table of 200 entries filled in order;
    // the pairs s200 to s204 are dropped.
    EXPECT_EQ(ScriptControl.scripts[SCRIPT_MAXSCRIPTS - 1], BIG_locate(image, "s199.scb"));

    // 7 is a marker, neither 0 nor the 200 of the run before, so finding it unchanged shows that
    // init with DerivedPlayMode 1 left the count alone.
    ScriptControl.count = 7;
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 1;
    BESCRIPT_init();
    EXPECT_EQ(ScriptControl.count, 7);
}

}  // namespace
