/*
 * Drives the memory card save module end to end: it writes sections and games to a card kept in a
 * temporary host folder, reloads them, and compares the file with one built separately by
 * McSaveWriter. The plain tests check checksums, area offsets, summaries and the settings block
 * without a card. The SaveFile fixture sets up the file system and card once for the suite, then
 * gives every test its own card folder and checks that no memory is lost. Its tests save through
 * saveAll, alter the card file directly where needed, and call reverify so that the next load
 * reads the card instead of the cached header. The last part interrupts saves, first with injected
 * card errors and then by killing a child process that runs this same program.
 */
#include "cmn/src/feeng/engine/feiofile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbchanges.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "platform/host/host.h"
#include "platform/mc/mc.h"
#include "ps2/src/fe/ps2memcard.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/mcsavewriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char saveName[] = "BEQURO-00000TEST";

// Repeatable noise from a xorshift generator, keeping the low byte of each state. The + 1 matters
// for seed 0: a xorshift state of zero would stay zero and give no noise at all.
Bytes pattern(size_t n, uint32_t seed) {
    Bytes b(n);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; i++) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b[i] = static_cast<uint8_t>(x);
    }
    return b;
}

// Bytes that pack well: a short run repeated.
Bytes repetitive(size_t n, uint32_t seed) {
    Bytes b(n);
    // The values run from seed to seed + 36 in steps of 3, then start over after 13 bytes. Two
    // seeds share the same rhythm but differ at every position, so a mix of two such buffers
    // equals neither of them.
    for (size_t i = 0; i < n; i++) b[i] = static_cast<uint8_t>((i % 13) * 3 + seed);
    return b;
}

void writeHostFile(const std::string &path, const Bytes &data) {
    FILE *f = std::fopen(path.c_str(), "wb");
    // An ASSERT leaves only this helper, so a caller carries on after a failed open with the
    // failure already recorded.
    ASSERT_NE(f, nullptr);
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

Bytes readHostFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as an empty vector, which callers then see as a wrong size or content
    // and not as a separate error.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces the id source so that saved files are the same on every run. The words are stored low
// byte first, so the file starts with 44 33 22 11 88 77 66 55.
void fixedGuid(FEGUID *g) {
    g->word[0] = 0x11223344u;
    g->word[1] = 0x55667788u;
}

// The suite-wide part holds the data folder and the modules started on it; the per-test part holds
// the card folder and the memory baseline. A killed child never reaches either teardown, which is
// why it can use the parent's two folders without deleting them.
class SaveFile : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TESTRAM_init();
        KERNELENV_start();
        // A child run shares the parent's data folder and leaves nothing behind.
        const char *parentData = std::getenv("FEIOFILE_CHILD_DATA");
        char tmpl[] = "/tmp/feiofiletestXXXXXX";
        data = parentData ? parentData : mkdtemp(tmpl);
        // The results are ignored because a child run finds these folders already made by its
        // parent.
        mkdir((data + "/data").c_str(), 0777);
        mkdir((data + "/data/memicon").c_str(), 0777);
        // Kept in a member because the damage test derives a changed icon from it and later puts
        // the right one back. The fixed seed makes a child write the same bytes over the parent's
        // file.
        iconSys = pattern(SYSMEMCARD_ICONSYSSIZE, 3);
        writeHostFile(data + "/data/memicon/icon.sys", iconSys);
        writeHostFile(data + "/data/memicon/list.ico", pattern(2500, 11));
        HOST_setroot(data.c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(8, 0, 16), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        VAR_setString("MEMCARD_NAME", saveName);
        SYSMEMCARD_enter();
    }
    static void TearDownTestSuite() {
        SYSMEMCARD_leave();
        VAR_purge();
        FILESYS_restore();
        HOST_setroot(nullptr);
        std::string cmd = "rm -rf '" + data + "'";
        (void)!std::system(cmd.c_str());
    }
    void SetUp() override {
        std::string tmpl = testing::TempDir() + "feiofile_cards_XXXXXX";
        const char *parentCards = std::getenv("FEIOFILE_CHILD_CARDS");
        if (parentCards) tmpl = parentCards;
        else ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        cards = tmpl;
        MC_reset();
        MC_setroot(cards.c_str());
        SYSMEMCARD_resetState();
        SYSMEMCARD_open();
        FEIOFILE_init();
        FEIOFILE_setGuidSource(fixedGuid);
        // Taken after the card module and the save module have started, so that memory they hold
        // on to is not counted as lost by TearDown.
        baseline = MEM_totalunused(0);
    }
    void TearDown() override {
        EXPECT_EQ(MEM_totalunused(0), baseline);  // every block given back
        FEIOFILE_setGuidSource(nullptr);
        MC_reset();
        MC_setroot(nullptr);
        std::string cmd = "rm -rf '" + cards + "'";
        (void)!std::system(cmd.c_str());
    }
    // The folder on the card and the file inside it carry the same name, so the name appears twice
    // in the path.
    std::string filePath() const { return std::string(MC_cardfolder(0)) + "/" + saveName + "/" + saveName; }
    Bytes card() const { return readHostFile(filePath()); }
    void putCard(const Bytes &file) const { writeHostFile(filePath(), file); }
    // A file saved through the module: settings, team management, unlockables
    // and game slot 1.
    void saveAll() {
        // The asserts return from saveAll only, not from the test that called it. The first
        // saveSection also creates the save folder, and saveGame stores the unlockables together
        // with the slot. The summary fields not set here stay zero, which the image comparison
        // depends on.
        ASSERT_EQ(FEIOFILE_loadHeader(), SYSMEMCARD_NOENTRY);  // no save folder yet
        ASSERT_EQ(FEIOFILE_saveSection(FEIOFILE_SETTINGS, settings.data(), nullptr), 1);
        ASSERT_EQ(FEIOFILE_saveSection(FEIOFILE_TM, tm.data(), nullptr), 1);
        FEIOSLOTINFO info = {};
        info.homeId = 7;
        info.modeId = 13;
        ASSERT_EQ(FEIOFILE_saveGame(1, unlock.data(), slot.data(), &info), 1);
    }
    // Loads the header afresh, as after a card change.
    int32_t reverify() {
        // Without this the load could match the cached id against the first 8 bytes of the file
        // and accept it unread, hiding any change a test has just made to the sections.
        FEIOFILE_emptyCache();
        return FEIOFILE_loadHeader();
    }
    static std::string data;
    static Bytes iconSys;
    std::string cards;
    int32_t baseline = 0;
    // Each section has its own seed, so data read from the wrong area cannot compare equal by
    // chance.
    Bytes settings = repetitive(FEIOFILE_SETTINGSBYTES, 1);
    Bytes tm = pattern(FEIOFILE_TMBYTES, 2);  // does not pack
    Bytes unlock = repetitive(FEIOFILE_UNLOCKBYTES, 3);
    Bytes slot = repetitive(FEIOFILE_SLOTBYTES, 4);
};
std::string SaveFile::data;
Bytes SaveFile::iconSys;

TEST(SaveFileCrc, MatchesABitwiseCrc16) {
    // Covers empty input, tiny odd lengths, the 1,864 header bytes that lie before the check word,
    // and one whole game slot of 78,248 bytes.
    for (size_t n : {0u, 1u, 7u, 1864u, 78248u}) {
        Bytes b = pattern(n, static_cast<uint32_t>(n));
        EXPECT_EQ(FEIOFILE_crc(b.data(), static_cast<int32_t>(n)), McSaveWriter::crc16(b.data(), n)) << n;
    }
}

TEST(SaveFileLayout, AreasTileTheFile) {
    // Walks the sections in order and requires each to start where the one before ended, with
    // neither gap nor overlap. The header ends at 1,868, so settings of 964 bytes put team
    // management at 2,832. Section numbers outside the range, here -1 and 8, have an area of 0
    // bytes.
    int32_t at = FEIOFILE_HEADERBYTES;
    for (int32_t s = 0; s < FEIOFILE_SECTIONS; s++) {
        EXPECT_EQ(FEIOFILE_areaOffset(s), at) << s;
        EXPECT_EQ(FEIOFILE_areaOffset(s), McSaveWriter::areaOffset(s)) << s;
        EXPECT_EQ(FEIOFILE_areaBytes(s), McSaveWriter::areaBytes(s)) << s;
        at += FEIOFILE_areaBytes(s);
    }
    EXPECT_EQ(at, FEIOFILE_SIZE);
    EXPECT_EQ(FEIOFILE_areaBytes(-1), 0);
    EXPECT_EQ(FEIOFILE_areaBytes(8), 0);
}

TEST(SaveFileSummary, ModesNameTheirGroups) {
    // Pairs of mode and expected group. Modes without a group of their own fall back to 13,
    // including the neighbours just outside the known range (3 and 34) and a negative number.
    const int32_t cases[][2] = {{4, 19}, {13, 80}, {20, 69}, {27, 332}, {28, 77}, {30, 77},
                                {33, 77}, {3, 13}, {99, 13}, {-1, 13}, {34, 13}};
    for (const auto &c : cases) EXPECT_EQ(FEIOFILE_groupOfMode(c[0]), c[1]) << c[0];
}

TEST(SaveFileSummary, CardTextsAreCutAtTheirFields) {
    FEIOSLOTINFO info;
    // With every byte set, reading past a field would go on into the next one. The outputs are one
    // character longer than the fields, and the terminator has to land exactly in that extra
    // place.
    std::memset(&info, 0x41, sizeof(info));  // no terminator anywhere
    uint16_t name[FEIOFILE_NAMECHARS + 1], date[FEIOFILE_DATECHARS + 1];
    FEIOFILE_summaryName(&info, name);
    FEIOFILE_summaryDate(&info, date);
    EXPECT_EQ(name[FEIOFILE_NAMECHARS], 0);
    EXPECT_EQ(name[FEIOFILE_NAMECHARS - 1], 0x4141);
    EXPECT_EQ(date[FEIOFILE_DATECHARS], 0);
    EXPECT_EQ(date[FEIOFILE_DATECHARS - 1], 0x4141);
}

TEST(SaveFileContents, SettingsCarryTheSignatureAndTheirOwnCrc) {
    GAMEOPTIONS options;
    // The fill value shows which words buildSettings replaces: the one at 0 takes the checksum and
    // the one at 4 the signature, while the one at 8 must still read 0x33333333.
    std::memset(&options, 0x33, sizeof(options));
    const uint16_t selections[4] = {0x1234, 7, 80, 0xBEEF};
    Bytes out(FEIOFILE_SETTINGSBYTES, 0xEE);
    FEIOFILE_buildSettings(out.data(), &options, selections);
    EXPECT_EQ(MCSAVE_read32(out, 4), OPTIONS_SIGNATURE);
    EXPECT_EQ(MCSAVE_read32(out, 8), 0x33333333u);  // the second word as it was
    Bytes zeroed = out;
    // The checksum covers the 956 option bytes, including the word it is stored in, so that word
    // has to count as zero while summing.
    MCSAVE_write32(zeroed, 0, 0);
    EXPECT_EQ(MCSAVE_read32(out, 0), McSaveWriter::crc16(zeroed.data(), 956));
    EXPECT_EQ(std::memcmp(out.data() + 12, reinterpret_cast<const uint8_t *>(&options) + 12, 956 - 12), 0);
    // The four selections follow the options as 16-bit values, low byte first: 0x1234 becomes 34
    // 12. They bring the block from 956 to 964 bytes.
    const uint8_t tail[8] = {0x34, 0x12, 7, 0, 80, 0, 0xEF, 0xBE};
    EXPECT_EQ(std::memcmp(out.data() + 956, tail, 8), 0);
}

TEST(SaveFileContents, SummaryFillsItsFieldsAndClearsTheRest) {
    // The last three facts are the date. Day 30 and month 11 count from zero, so together with the
    // 4 they must print as 31, 12, 2006.
    FEIOSLOTFACTS facts = {101, 202, 13, 5, 2, 1, 30, 11, 4};
    FEIOSLOTINFO info;
    // Filled with a value that is not zero, so that a reserved byte or text tail that fillSummary
    // leaves alone is noticed.
    std::memset(&info, 0xCC, sizeof(info));
    FEIOFILE_fillSummary(&info, 3, &facts);
    EXPECT_EQ(info.slot, 3u);
    EXPECT_EQ(info.used, 1u);
    EXPECT_EQ(info.homeId, 101u);
    EXPECT_EQ(info.awayId, 202u);
    EXPECT_EQ(info.modeId, 13u);
    EXPECT_EQ(info.week, 5u);
    EXPECT_EQ(info.season, 2u);
    EXPECT_EQ(info.userCount, 1u);
    for (uint8_t b : info.reserved0) EXPECT_EQ(b, 0);
    for (uint8_t b : info.reserved1) EXPECT_EQ(b, 0);
    // No group can be read here: the stand-in string, then one blank.
    uint16_t want[FEIOFILE_NAMECHARS] = {};
    // At most NAMECHARS - 2 characters are copied, which leaves room for the blank and a final
    // zero. As want starts out zeroed, the comparison also requires everything after the blank to
    // be cleared.
    const uint16_t *text = LANGUAGE_getString(FEIOFILE_UNREADABLEGROUP);
    int32_t n = 0;
    while (text[n] && n < FEIOFILE_NAMECHARS - 2) want[n] = text[n], n++;
    want[n] = ' ';
    EXPECT_EQ(std::memcmp(info.name, want, sizeof(want)), 0);
    uint16_t date[64] = {};
    LANGUAGE_formatDate(date, 31, 12, 2006);
    // The date is compared up to the last character of the field, which is tested separately: it
    // must be zero even when the formatted text is long enough to be cut.
    EXPECT_EQ(std::memcmp(info.date, date, sizeof(info.date) - 2), 0);
    EXPECT_EQ(info.date[FEIOFILE_DATECHARS - 1], 0);
}

TEST_F(SaveFile, SavedFileEqualsTheIndependentImage) {
    saveAll();
    McSaveWriter w;
    const uint8_t id[8] = {0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55};
    w.setId(id);
    w.setSection(FEIOFILE_SETTINGS, settings);
    w.setSection(FEIOFILE_TM, tm);
    w.setSection(FEIOFILE_UNLOCK, unlock);
    w.setSection(FEIOFILE_GAME0 + 1, slot);
    // These values must agree with the info that saveAll passes: slot 1 in use, home 7, mode 13,
    // everything else zero.
    w.setSummary(1, 1, 7, 0, 13, {}, 0, 0, 0, {});
    Bytes got = card();
    // The size has to match before the loop, since got's length bounds the index into want.
    // Comparing one byte at a time names the first offset that differs.
    ASSERT_EQ(got.size(), size_t(FEIOFILE_SIZE));
    const Bytes &want = w.finish();
    for (size_t i = 0; i < got.size(); i++) ASSERT_EQ(got[i], want[i]) << "byte " << i;
    // Flags: packed, plain, packed, packed.
    EXPECT_EQ(MCSAVE_read32(got, 36), 1u);
    // The descriptors are 12 bytes apart, so the settings flag at 36 is followed by the team
    // management flag at 48, with its size at 44. Noise does not shrink, so that section is stored
    // plain at its full size.
    EXPECT_EQ(MCSAVE_read32(got, 48), 0u);
    EXPECT_EQ(MCSAVE_read32(got, 44), uint32_t(FEIOFILE_TMBYTES));
    // The check word is 32 bits wide but holds a 16-bit checksum, so its upper half must be zero.
    EXPECT_EQ(MCSAVE_read32(got, 1864) >> 16, 0u);
}

TEST_F(SaveFile, SectionsReadBackAsSaved) {
    saveAll();
    ASSERT_EQ(reverify(), 1);
    struct Case {
        int32_t section;
        const Bytes *want;
    } cases[] = {{FEIOFILE_SETTINGS, &settings}, {FEIOFILE_TM, &tm}, {FEIOFILE_UNLOCK, &unlock},
                 {FEIOFILE_GAME0 + 1, &slot}};
    for (const Case &c : cases) {
        // readSection is tried both ways: into the caller's buffer, and with a null buffer, where
        // it hands back a new block. The 0xEE fill exposes any byte the first form leaves
        // unwritten.
        Bytes out(static_cast<size_t>(FEIOFILE_areaBytes(c.section)), 0xEE);
        ASSERT_EQ(FEIOFILE_readSection(c.section, out.data(), nullptr), 1) << c.section;
        EXPECT_EQ(out, *c.want) << c.section;
        void *block = nullptr;
        ASSERT_EQ(FEIOFILE_readSection(c.section, nullptr, &block), 1) << c.section;
        EXPECT_EQ(std::memcmp(block, c.want->data(), c.want->size()), 0) << c.section;
        // The block belongs to the caller; keeping it would make the memory check in TearDown
        // fail.
        MEM_free(block);
    }
    // An unsaved slot reads as zeros.
    Bytes out(FEIOFILE_SLOTBYTES, 0xEE);
    ASSERT_EQ(FEIOFILE_readSection(FEIOFILE_GAME0, out.data(), nullptr), 1);
    EXPECT_EQ(out, Bytes(FEIOFILE_SLOTBYTES, 0));
}

TEST_F(SaveFile, ASectionIsPackedOnlyWhenStrictlySmaller) {
    // Find plain bytes whose packed form is exactly as long: a packable head
    // followed by noise, the head's length tuned.
    Bytes equal;
    // Zeroes one more leading byte of the noise each round until the measured size equals the
    // plain size. With a null destination refpack only reports the length. This is the boundary
    // case: equal length gains nothing, so the section must be stored plain with flag 0.
    for (size_t head = 0; head < 400 && equal.empty(); head++) {
        Bytes b = pattern(FEIOFILE_UNLOCKBYTES, 9);
        for (size_t i = 0; i < head && i < b.size(); i++) b[i] = 0;
        if (refpack(b.data(), FEIOFILE_UNLOCKBYTES, nullptr, 0) == FEIOFILE_UNLOCKBYTES) equal = b;
    }
    ASSERT_FALSE(equal.empty());
    struct Case {
        Bytes bytes;
        uint32_t flag;
    } cases[] = {{repetitive(FEIOFILE_UNLOCKBYTES, 5), 1}, {pattern(FEIOFILE_UNLOCKBYTES, 6), 0}, {equal, 0}};
    for (const Case &c : cases) {
        ASSERT_EQ(FEIOFILE_saveSection(FEIOFILE_UNLOCK, c.bytes.data(), nullptr), 1);
        // A reference into the cached header, so its fields have to be read before reverify
        // empties that cache.
        const FEIOSECTION &d = FEIOFILE_header()->section[FEIOFILE_UNLOCK];
        EXPECT_EQ(d.flag, c.flag);
        int32_t measured = refpack(c.bytes.data(), FEIOFILE_UNLOCKBYTES, nullptr, 0);
        // Packing noise can give more bytes than went in, so the buffer is larger than the
        // section.
        Bytes packed(FEIOFILE_UNLOCKBYTES * 2 + 64);
        EXPECT_EQ(measured, refpack(c.bytes.data(), FEIOFILE_UNLOCKBYTES, packed.data(), 1));
        EXPECT_EQ(d.size, c.flag ? uint32_t(measured) : uint32_t(FEIOFILE_UNLOCKBYTES));
        ASSERT_EQ(reverify(), 1);
        Bytes out(FEIOFILE_UNLOCKBYTES);
        ASSERT_EQ(FEIOFILE_readSection(FEIOFILE_UNLOCK, out.data(), nullptr), 1);
        EXPECT_EQ(out, c.bytes);
    }
}

TEST_F(SaveFile, AFreshHeaderGetsAnIdOnceAndKeepsIt) {
    saveAll();
    Bytes first = card();
    EXPECT_EQ(MCSAVE_read32(first, 0), 0x11223344u);
    EXPECT_EQ(MCSAVE_read32(first, 4), 0x55667788u);
    EXPECT_EQ(std::memcmp(first.data() + 8, "BDZV", 4), 0);
    EXPECT_EQ(MCSAVE_read32(first, 12), 0x00010000u);
    // From here on a newly made id would show up as AB bytes. The second save has to keep the
    // first 8 bytes as they are, because the id is given only to a fresh header.
    FEIOFILE_setGuidSource([](FEGUID *g) { g->word[0] = g->word[1] = 0xABABABABu; });
    ASSERT_EQ(FEIOFILE_saveSection(FEIOFILE_SETTINGS, settings.data(), nullptr), 1);
    EXPECT_EQ(std::memcmp(card().data(), first.data(), 8), 0);
}

TEST_F(SaveFile, DamagedFilesAreFoundAndNothingIsApplied) {
    saveAll();
    const Bytes good = card();
    struct Case {
        const char *what;
        void (*damage)(Bytes &);
        int32_t result;
    };
    // Two kinds of failure are told apart: -7 when a check does not match the bytes or the file
    // length is wrong, and -2 when the checks match but the header's content is not accepted. Slot
    // 0 was never saved, so a changed byte at 42,636 + 5 goes unnoticed, while the same change
    // 78,248 bytes further on, in slot 1, is found.
    const Case cases[] = {
        {"header byte 1,863", [](Bytes &f) { f[1863] ^= 1; }, -7},
        {"settings", [](Bytes &f) { f[1868 + 10] ^= 1; }, -7},
        {"team management", [](Bytes &f) { f[2832 + 39683] ^= 1; }, -7},
        {"unlockables", [](Bytes &f) { f[42516] ^= 1; }, -7},
        {"used slot", [](Bytes &f) { f[42636 + 78248 + 5] ^= 1; }, -7},
        {"unused slot", [](Bytes &f) { f[42636 + 5] ^= 1; }, 1},
        {"magic", [](Bytes &f) {
             f[9] = 'X';
             // The header checksum is renewed after the edit; otherwise the load would stop at the
             // check with -7 and never get to look at the magic.
             MCSAVE_write32(f, 1864, McSaveWriter::crc16(f.data(), 1864));
         }, -2},
        {"version", [](Bytes &f) {
             MCSAVE_write32(f, 12, 0x00020000);
             MCSAVE_write32(f, 1864, McSaveWriter::crc16(f.data(), 1864));
         }, -2},
        {"stored size beyond the area", [](Bytes &f) {
             // 965 is one byte more than the settings area holds, the smallest size that must be
             // refused.
             MCSAVE_write32(f, 32, 965);
             MCSAVE_write32(f, 1864, McSaveWriter::crc16(f.data(), 1864));
         }, -2},
        {"check word's high half", [](Bytes &f) { f[1866] = 1; }, -7},
        {"file too long", [](Bytes &f) { f.push_back(0); }, -7},
        {"file too short", [](Bytes &f) { f.pop_back(); }, -7},
    };
    for (const Case &c : cases) {
        Bytes f = good;
        c.damage(f);
        putCard(f);
        EXPECT_EQ(reverify(), c.result) << c.what;
        if (c.result != 1) {
            // Every later job fails the same way, and nothing is taken.
            EXPECT_EQ(FEIOFILE_loadHeader(), c.result) << c.what;
            for (uint8_t b : FEIOFILE_header()->id) EXPECT_EQ(b, 0) << c.what;
            Bytes out(FEIOFILE_SETTINGSBYTES, 0xEE);
            // Reading a section reports -7 whichever code the header load gave, and clears the
            // buffer, so a caller that ignores the result gets zeros and not leftovers.
            EXPECT_EQ(FEIOFILE_readSection(FEIOFILE_SETTINGS, out.data(), nullptr), -7) << c.what;
            EXPECT_EQ(out, Bytes(FEIOFILE_SETTINGSBYTES, 0)) << c.what;
        }
    }
    // A changed icon.
    putCard(good);
    Bytes icon = iconSys;
    // The save file itself is good again here. One different byte in the card's copy of icon.sys
    // is enough to make the whole save count as damaged, and restoring it is enough to clear that.
    icon[500] ^= 1;
    writeHostFile(std::string(MC_cardfolder(0)) + "/" + saveName + "/icon.sys", icon);
    EXPECT_EQ(reverify(), -7);
    writeHostFile(std::string(MC_cardfolder(0)) + "/" + saveName + "/icon.sys", iconSys);
    EXPECT_EQ(reverify(), 1);
}

TEST_F(SaveFile, BadDescriptorsAndStreamsReadAsDamaged) {
    saveAll();
    ASSERT_EQ(reverify(), 1);
    Bytes packed(200);
    Bytes plain = repetitive(FEIOFILE_SETTINGSBYTES, 1);
    int32_t n = refpack(plain.data(), FEIOFILE_SETTINGSBYTES, packed.data(), 1);
    packed.resize(static_cast<size_t>(n));
    // A stream announcing the area's size whose body copies past it.
    Bytes overrun = packed;
    overrun.insert(overrun.end() - 1, {0x0C, 0x00});  // one more copy before the end command
    // A stream announcing more than the area.
    Bytes tooLarge = packed;
    // Byte 4 is the low byte of the unpacked size in the stream's header, so 964 becomes 965.
    tooLarge[4] = static_cast<uint8_t>(tooLarge[4] + 1);
    Bytes truncated(packed.begin(), packed.begin() + n / 2);
    struct Case {
        const char *what;
        Bytes stored;
        uint32_t flag;
    } cases[] = {{"flag 2", packed, 2}, {"overrun", overrun, 1}, {"announces more", tooLarge, 1},
                 {"truncated", truncated, 1}};
    for (const Case &c : cases) {
        McSaveWriter w;
        // Starts from the good card and replaces only the settings area and its descriptor. The
        // descriptor gets the checksum of the bad stream, so the load accepts the file and the
        // fault must be found while unpacking.
        w.bytes() = card();
        w.putArea(FEIOFILE_SETTINGS, c.stored);
        w.setDescriptor(FEIOFILE_SETTINGS, McSaveWriter::crc16(c.stored.data(), c.stored.size()),
                        static_cast<uint32_t>(c.stored.size()), c.flag);
        putCard(w.finish());
        ASSERT_EQ(reverify(), 1) << c.what;  // the checks pass: only the read finds it
        Bytes out(FEIOFILE_SETTINGSBYTES, 0xEE);
        EXPECT_EQ(FEIOFILE_readSection(FEIOFILE_SETTINGS, out.data(), nullptr), -2) << c.what;
        EXPECT_EQ(out, Bytes(FEIOFILE_SETTINGSBYTES, 0)) << c.what;
        // Preset to something other than null, to prove that a failed read sets the pointer to
        // null and leaves the caller nothing to free.
        void *block = reinterpret_cast<void *>(1);
        EXPECT_EQ(FEIOFILE_readSection(FEIOFILE_SETTINGS, nullptr, &block), -2) << c.what;
        EXPECT_EQ(block, nullptr);
    }
}

TEST_F(SaveFile, APresentSectionOfSizeZeroReadsZeros) {
    McSaveWriter w;
    w.setPresent(FEIOFILE_SETTINGS, 1);
    w.setDescriptor(FEIOFILE_SETTINGS, 0, 0, 2);  // nothing stored: the flag is not looked at
    // These bytes must not reach the reader: with a stored size of 0 the result is zeros, whatever
    // the area contains.
    w.putArea(FEIOFILE_SETTINGS, Bytes(964, 0x77));
    // This has to come before putCard, since writing a host file does not create the folder it
    // goes into.
    ASSERT_EQ(FEIOFILE_saveSection(FEIOFILE_TM, tm.data(), nullptr), 1);  // makes folder and icons
    putCard(w.finish());
    ASSERT_EQ(reverify(), 1);
    Bytes out(FEIOFILE_SETTINGSBYTES, 0xEE);
    EXPECT_EQ(FEIOFILE_readSection(FEIOFILE_SETTINGS, out.data(), nullptr), 1);
    EXPECT_EQ(out, Bytes(FEIOFILE_SETTINGSBYTES, 0));
}

TEST_F(SaveFile, HeaderCacheSkipsVerificationOnTheSameCardOnly) {
    saveAll();
    ASSERT_EQ(reverify(), 1);
    Bytes f = card();
    f[1868 + 3] ^= 1;  // a damaged section under the same first 8 bytes
    putCard(f);
    EXPECT_EQ(FEIOFILE_loadHeader(), 1);  // same id: not read again
    MC_changecard(0);
    EXPECT_EQ(FEIOFILE_loadHeader(), -7);  // a changed card is verified in full
    // Asked twice to show that a failed load is not remembered as a good one.
    EXPECT_EQ(FEIOFILE_loadHeader(), -7);
}

TEST_F(SaveFile, DeletingAGameClearsOnlyItsUsedWord) {
    saveAll();
    ASSERT_EQ(reverify(), 1);
    Bytes before = card();
    ASSERT_EQ(FEIOFILE_deleteGame(1), 1);
    Bytes after = card();
    // The summaries start at 124 and take 348 bytes each, with the used word 4 bytes in, so slot 1
    // has it at 476.
    EXPECT_EQ(MCSAVE_read32(after, 124 + 348 + 4), 0u);
    for (size_t i = 0; i < after.size(); i++) {
        // Only the low byte of the used word changes, from 1 to 0, and the header's check word at
        // 1,864 to 1,867 follows from that. Every other byte must stay, including the data of the
        // deleted slot.
        if (i == 124 + 348 + 4 || (i >= 1864 && i < 1868)) continue;
        ASSERT_EQ(after[i], before[i]) << i;
    }
    // The damaged bytes of the deleted slot are no longer checked.
    after[42636 + 78248 + 9] ^= 1;
    putCard(after);
    EXPECT_EQ(reverify(), 1);
}

TEST_F(SaveFile, AnInterruptedSaveLeavesTheOldFileWhole) {
    saveAll();
    const Bytes good = card();
    Bytes other = repetitive(FEIOFILE_SLOTBYTES, 40);
    // An injected write result passes as success only if it equals the byte count the save asked
    // for, so the packed sizes must be known beforehand. The two asserts make sure both sections
    // really are stored packed.
    const int32_t unlockStored = refpack(unlock.data(), FEIOFILE_UNLOCKBYTES, nullptr, 0);
    const int32_t slotStored = refpack(other.data(), FEIOFILE_SLOTBYTES, nullptr, 0);
    ASSERT_LT(unlockStored, FEIOFILE_UNLOCKBYTES);
    ASSERT_LT(slotStored, FEIOFILE_SLOTBYTES);
    // The save is open, seek and write of the unlockables, of the slot and
    // of the header, then close.  Writes before the failing one are answered
    // as done without writing anything, which the save cannot tell apart.
    struct Case {
        const char *what;
        std::vector<std::pair<int32_t, int32_t>> injections;
    } cases[] = {
        {"open", {{MC_FUNC_OPEN, MC_RESULT_FULL}}},
        {"first seek", {{MC_FUNC_SEEK, MC_RESULT_NOCARD}}},
        {"first write", {{MC_FUNC_WRITE, MC_RESULT_FULL}}},
        {"slot write", {{MC_FUNC_WRITE, unlockStored}, {MC_FUNC_WRITE, MC_RESULT_FULL}}},
        {"short slot write", {{MC_FUNC_WRITE, unlockStored}, {MC_FUNC_WRITE, 100}}},
        {"header write",
         {{MC_FUNC_WRITE, unlockStored}, {MC_FUNC_WRITE, slotStored}, {MC_FUNC_WRITE, MC_RESULT_FULL}}},
        {"close", {{MC_FUNC_CLOSE, MC_RESULT_FULL}}},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(reverify(), 1);
        for (const auto &i : c.injections) MC_inject(i.first, i.second);
        FEIOSLOTINFO info = {};
        // A write that reports 100 bytes instead of the full count is a failure just like an error
        // code. Even when only the final close fails, after all the writes, the card must still
        // hold the old file byte for byte.
        EXPECT_NE(FEIOFILE_saveGame(2, unlock.data(), other.data(), &info), 1) << c.what;
        for (uint8_t b : FEIOFILE_header()->id) EXPECT_EQ(b, 0) << c.what;  // the next job reads the card
        MC_reset();
        MC_setroot(cards.c_str());
        EXPECT_EQ(card(), good) << c.what;
        EXPECT_EQ(reverify(), 1) << c.what;
    }
}

// Run in a child process of its own (a fresh run of this program): saves
// games without end on the parent's card until killed.
TEST_F(SaveFile, ChildSavesUntilKilled) {
    if (!std::getenv("FEIOFILE_CHILD_CARDS")) GTEST_SKIP() << "runs only as the child of the killed-save test";
    // The message below goes out through write and not through a buffered stream, so the parent
    // sees it at once and knows that the header has loaded and the saves are about to start.
    ASSERT_EQ(FEIOFILE_loadHeader(), 1);
    (void)!write(1, "saving\n", 7);
    // The seeds must be the ones the parent uses, as it recognises the slot by comparing it with
    // these two buffers.
    const Bytes one = repetitive(FEIOFILE_SLOTBYTES, 41), two = repetitive(FEIOFILE_SLOTBYTES, 42);
    FEIOSLOTINFO info = {};
    for (int32_t i = 0;; i++) FEIOFILE_saveGame(2, unlock.data(), (i & 1 ? two : one).data(), &info);
}

TEST_F(SaveFile, AKilledSaveLeavesALoadableFile) {
    saveAll();
    const Bytes one = repetitive(FEIOFILE_SLOTBYTES, 41), two = repetitive(FEIOFILE_SLOTBYTES, 42);
    // Different delays let the kill fall at different points of a save. The card is not reset in
    // between, so later rounds start from whatever the earlier ones left.
    for (int32_t ms : {1, 7, 30}) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(pipeFds[1], 1);
            setenv("FEIOFILE_CHILD_CARDS", cards.c_str(), 1);
            setenv("FEIOFILE_CHILD_DATA", data.c_str(), 1);
            execl("/proc/self/exe", "feiofile_child", "--gtest_filter=SaveFile.ChildSavesUntilKilled", nullptr);
            // Reached only if the program could not be started. _exit ends the forked copy without
            // running the parent's exit handlers or flushing its buffered output a second time.
            _exit(127);
        }
        // With the parent's write end still open, read would never report the end of the pipe, and
        // a child that died early would leave the loop below waiting forever.
        close(pipeFds[1]);
        // Wait for the saves to begin, then kill in the middle of one.
        std::string seen;
        char buffer[256];
        ssize_t n;
        // The test framework prints its own lines first and the word may arrive in pieces, so the
        // text is collected until it contains the whole message.
        while (seen.find("saving\n") == std::string::npos && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            seen.append(buffer, static_cast<size_t>(n));
        usleep(static_cast<useconds_t>(ms) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        // Checked only after the child has been killed and waited for, so a failure here leaves no
        // process behind.
        ASSERT_NE(seen.find("saving\n"), std::string::npos) << ms;
        ASSERT_EQ(reverify(), 1) << ms;
        Bytes out(FEIOFILE_SLOTBYTES);
        ASSERT_EQ(FEIOFILE_readSection(FEIOFILE_GAME0 + 2, out.data(), nullptr), 1) << ms;
        // Slot 2 is still unused if the kill came before the first save was complete. Once used,
        // it must hold one buffer or the other in full, never a mixture.
        if (FEIOFILE_header()->slot[2].used) {
            EXPECT_TRUE(out == one || out == two) << ms;
        }
        // The other sections are untouched.
        Bytes tmOut(FEIOFILE_TMBYTES);
        ASSERT_EQ(FEIOFILE_readSection(FEIOFILE_TM, tmOut.data(), nullptr), 1) << ms;
        EXPECT_EQ(tmOut, tm) << ms;
    }
}

TEST_F(SaveFile, SlotStampNamesTheDatabase) {
    Bytes s(FEIOFILE_SLOTBYTES, 0);
    VZDB_saveGUID(s.data() + FEIOFILE_SLOTCHANGES);
    // Compares the two answers instead of expecting a fixed one, then changes a single byte of the
    // stamp, which must turn the answer to 0.
    EXPECT_EQ(FEIOFILE_slotIsOwnDatabase(s.data()), VZDB_compareGUID(s.data() + FEIOFILE_SLOTCHANGES));
    s[FEIOFILE_SLOTCHANGES + 5] ^= 0xFF;
    EXPECT_EQ(FEIOFILE_slotIsOwnDatabase(s.data()), 0);
}

}  // namespace
