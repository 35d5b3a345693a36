/*
 * Drives the memory card layer against a simulated card whose files lie in an ordinary folder, and
 * compares both the returned codes and the bytes on disk. The suite first writes two icon files to
 * a temporary host folder and then enters the layer, which keeps packed copies of them for later
 * saves. Each test then gets its own card folder and a reset layer state. Failures are produced by
 * queuing results for single library calls, by changing the card's state or by damaging files
 * directly. The fixture also compares free memory before and after each test, so a block left
 * allocated fails the test.
 */
#include "ps2/src/fe/ps2memcard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/util/var.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/thread.h"
#include "platform/host/host.h"
#include "platform/mc/mc.h"
#include "platform/pad/padsim.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tests/cmn/varsource.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Names both the folder on the card and the data file inside it, so the save's path ends with this
// name twice.
const char saveName[] = "BEQURO-00000SOCCER";

// Makes repeatable bytes that depend on position and seed. Without the shifted term the sequence
// would repeat every 256 bytes, and data read from an offset wrong by 256 would still compare
// equal. With seed 77, byte 32 is (224 + 77) ^ 1 = 300, stored as 44.
Bytes pattern(size_t n, uint32_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; i++) b[i] = static_cast<uint8_t>((i * 7 + seed) ^ (i >> 5));
    return b;
}

// A failed ASSERT here returns from this helper and not from the calling test, which goes on with
// the failure recorded. ASSERT also requires the function to return void.
void writeFile(const std::string &path, const Bytes &data) {
    FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

Bytes readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The host folder, the icons and the variables are shared by the suite, so a test that changes one
// of them has to put it back. The card folder, the layer's state and the memory baseline belong to
// the single test.
class MemCard : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TESTRAM_init();
        KERNELENV_start();
        char tmpl[] = "/tmp/memcardtestXXXXXX";
        data = mkdtemp(tmpl);
        mkdir((data + "/data").c_str(), 0777);
        mkdir((data + "/data/memicon").c_str(), 0777);
        iconSys = pattern(SYSMEMCARD_ICONSYSSIZE, 3);
        // At 2500 bytes this icon needs three 1024-byte clusters, which the size test relies on.
        listIco = pattern(2500, 11);
        writeFile(data + "/data/memicon/icon.sys", iconSys);
        writeFile(data + "/data/memicon/list.ico", listIco);
        HOST_setroot(data.c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(8, 0, 16), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        VAR_setString("MEMCARD_NAME", saveName);
        // Comes last, since the icon files, the current path and the variables have to be in place
        // before the layer is entered. SetUp then insists on both packed icons.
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
        ASSERT_NE(icon_list[0].packed, nullptr);
        ASSERT_NE(icon_list[1].packed, nullptr);
        std::string tmpl = testing::TempDir() + "memcard_cards_XXXXXX";
        // mkdtemp changes the string in place, so the finished name can be taken from tmpl
        // afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        cards = tmpl;
        MC_reset();
        MC_setroot(cards.c_str());
        SYSMEMCARD_resetState();
        SYSMEMCARD_open();
        // Read after the open, so that whatever the open allocates is part of the baseline and
        // does not count as a leak in TearDown.
        baseline = MEM_totalunused(0);
    }
    void TearDown() override {
        EXPECT_EQ(MEM_totalunused(0), baseline);  // every block given back
        MC_reset();
        MC_setroot(nullptr);
        std::string cmd = "rm -rf '" + cards + "'";
        (void)!std::system(cmd.c_str());
    }
    std::string onCard(const std::string &file, int32_t port = 0) const {
        return std::string(MC_cardfolder(port)) + "/" + saveName + "/" + file;
    }
    // A whole save: icons, and the data file at 5,000 bytes with the first
    // 3,000 written.
    void save() {
        // Writes 3,000 bytes at offset 0 into a file created with 5,000, which leaves 2,000 bytes
        // that the save data does not cover. Tests that call this compare against both sizes.
        ASSERT_EQ(SYSMEMCARD_writeFile(0, saveName, saveData.data(), 0, 0, 3000, 5000), SYSMEMCARD_OK);
    }
    static std::string data;
    static Bytes iconSys, listIco;
    Bytes saveData = pattern(3000, 77);
    std::string cards;
    int32_t baseline = 0;
};
std::string MemCard::data;
Bytes MemCard::iconSys, MemCard::listIco;

TEST(MemCardCodes, LibraryResultsMapToTheLayersCodes) {
    // Pairs of library result and layer code. Zero and positive results, such as a byte count of
    // 5000, all become 1.
    const int32_t cases[][2] = {
        {-12, -1}, {-10, -1}, {-9, -1}, {-8, -3}, {-7, -1}, {-6, -1}, {-5, -1}, {-4, -6},
        {-3, -5},  {-2, -8},  {-1, -3}, {0, 1},   {1, 1},   {5000, 1},
    };
    for (const auto &c : cases) EXPECT_EQ(SYSMEMCARD_convertErrorCode(c[0]), c[1]) << c[0];
}

TEST(MemCardCodes, IconCrcSkipsTheTitleOfTheIconDescriptionOnly) {
    struct Case {
        int32_t size;
        int32_t changed;  // the byte altered
        bool counts;
    };
    // The CRC begins at byte 7, so bytes 5 and 6 do not count at either size. An image of exactly
    // 964 bytes also leaves out byte 7 and the 68 title bytes 192 to 259. One byte more, at 965,
    // and bytes 7 and 200 count again.
    const Case cases[] = {
        {964, 5, false},   {964, 6, false},   {964, 7, false},  {964, 8, true},   {964, 191, true},
        {964, 192, false}, {964, 259, false}, {964, 260, true}, {964, 963, true}, {965, 200, true},
        {965, 6, false},   {965, 7, true},    {2500, 192, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " byte " << c.changed);
        Bytes image = pattern(static_cast<size_t>(c.size), 1);
        uint32_t before = SYSMEMCARD_iconCrc(image.data(), c.size);
        if (c.size != 964) {
            EXPECT_EQ(before, MEM_crc16(image.data() + 7, c.size - 7, 0xFBEA));
        }
        // XOR with a value other than zero is certain to change the byte, so an equal CRC means
        // that the byte was left out.
        image[static_cast<size_t>(c.changed)] ^= 0x5A;
        EXPECT_EQ(SYSMEMCARD_iconCrc(image.data(), c.size) != before, c.counts);
    }
    // For 964 bytes: the CRC of the image with the title and its word cleared.
    Bytes image = pattern(964, 2);
    uint32_t crc = SYSMEMCARD_iconCrc(image.data(), 964);
    std::memset(&image[6], 0, 2);
    std::memset(&image[192], 0, 68);
    EXPECT_EQ(crc, MEM_crc16(image.data() + 7, 964 - 7, 0xFBEA));
}

TEST_F(MemCard, IconsAreKeptPackedWithTheirSizesAndCrcs) {
    EXPECT_STREQ(icon_list[0].name, "icon.sys");
    EXPECT_STREQ(icon_list[1].name, "list.ico");
    // A null name ends the list.
    EXPECT_EQ(icon_list[2].name, nullptr);
    EXPECT_EQ(icon_list[0].size, 964);
    EXPECT_EQ(icon_list[1].size, 2500);
    EXPECT_EQ(icon_list[0].crc, SYSMEMCARD_iconCrc(iconSys.data(), 964));
    EXPECT_EQ(icon_list[1].crc, SYSMEMCARD_iconCrc(listIco.data(), 2500));
    EXPECT_STREQ(SYSMEMCARD_getFileName(), saveName);
}

// "MEMCARD_NAME" given without a value holds a number, not a folder name.
TEST_F(MemCard, NameWithoutAValueNamesNoFile) {
    for (VARSOURCE source : {VARSOURCE_INI, VARSOURCE_COMMANDLINE}) {
        VARSOURCE_apply(source, source == VARSOURCE_INI ? "MEMCARD_NAME=" : "-MEMCARD_NAME");
        EXPECT_EQ(SYSMEMCARD_getFileName(), nullptr) << VARSOURCE_name(source);
    }
    // The variables outlive this test, and later ones need the folder name again.
    VAR_setString("MEMCARD_NAME", saveName);
}

TEST_F(MemCard, SizesInClusters) {
    // Icons: 1 + 3 clusters; a 100,000-byte save adds 98, 2 and 2.
    int32_t out = 0;
    EXPECT_EQ(SYSMEMCARD_getSaveDataSize(0, 100000, &out), 1);
    // 100,000 bytes take 97.7 clusters, rounded up to 98, for a total of 106. An empty save still
    // needs 8.
    EXPECT_EQ(out, 4 + 98 + 2 + 2);
    EXPECT_EQ(SYSMEMCARD_getSaveDataSize(0, 0, &out), 1);
    EXPECT_EQ(out, 4 + 2 + 2);
    EXPECT_EQ(SYSMEMCARD_headerSize(), (4 + 2 + 1) * 1024);
    EXPECT_EQ(SYSMEMCARD_getFreeSpace(0, &out), 1);
    EXPECT_EQ(out, 0);
    // One cluster too few and then the exact need of 106, to pin down the boundary. The return
    // value says that the query worked, and the answer itself is in out.
    for (int32_t capacity : {105, 106}) {
        MC_setcapacity(0, capacity);
        EXPECT_EQ(SYSMEMCARD_checkFreeSpace(0, 100000, &out), 1);
        EXPECT_EQ(out, capacity >= 106 ? 1 : 0) << capacity;
    }
    MC_setcard(0, MC_CARD_NONE);
    // A value other than 0 or 1 shows that the failing call clears the output.
    out = 7;
    EXPECT_EQ(SYSMEMCARD_checkFreeSpace(0, 100000, &out), SYSMEMCARD_NOCARD);
    EXPECT_EQ(out, 0);
}

TEST_F(MemCard, SaveCheckLoadAndDeleteRoundTrip) {
    EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_NOENTRY);
    EXPECT_EQ(SYSMEMCARD_fileExists(0, saveName), 0);
    save();

    // The folder holds both icons and the data file at its create size.
    Bytes card = readFile(onCard("list.ico"));
    EXPECT_EQ(card, listIco);
    card = readFile(onCard("icon.sys"));
    ASSERT_EQ(card.size(), 964u);
    EXPECT_EQ(SYSMEMCARD_iconCrc(card.data(), 964), icon_list[0].crc);
    uint16_t breakOffset;
    std::memcpy(&breakOffset, &card[6], 2);
    // The offset is in bytes, and each of the seven characters takes two.
    EXPECT_EQ(breakOffset, 14);  // "no data": no line break, seven characters
    EXPECT_NE(card[192], 0);     // the title was written
    card = readFile(onCard(saveName));
    ASSERT_EQ(card.size(), 5000u);
    EXPECT_TRUE(std::equal(saveData.begin(), saveData.end(), card.begin()));
    // The last byte lies beyond the 3,000 written and reads as zero, so creating the file also
    // fills its tail.
    EXPECT_EQ(card[4999], 0);

    EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_OK);
    // The check compares the file's size with the one expected, so a complete 5,000-byte file is
    // bad to a caller that expects 3,000.
    EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 3000), SYSMEMCARD_BADFILE);
    EXPECT_EQ(SYSMEMCARD_fileExists(0, saveName), 1);
    EXPECT_EQ(SYSMEMCARD_fileExists(0, "other"), 0);

    // Loading, and writing into the existing file at an offset.
    Bytes back(500);
    EXPECT_EQ(SYSMEMCARD_readFile(0, saveName, back.data(), 1000, 0, 0, 500), SYSMEMCARD_OK);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), saveData.begin() + 1000));
    // Four bytes at 4990 end at 4994, inside the file. The read that follows finds them with the
    // file's last six bytes still zero.
    EXPECT_EQ(SYSMEMCARD_writeFile(0, saveName, "tail", 4990, 0, 4, 5000), SYSMEMCARD_OK);
    EXPECT_EQ(SYSMEMCARD_readFile(0, saveName, back.data(), 4990, 0, 0, 10), SYSMEMCARD_OK);
    EXPECT_EQ(std::memcmp(back.data(), "tail\0\0\0\0\0\0", 10), 0);
    // Ten bytes from 4995 would end at 5005, five past the end of the file, and a short read
    // counts as a failure.
    EXPECT_EQ(SYSMEMCARD_readFile(0, saveName, back.data(), 4995, 0, 0, 10), SYSMEMCARD_FAILED);  // short
    EXPECT_EQ(SYSMEMCARD_readFile(0, "other", back.data(), 0, 0, 0, 10), SYSMEMCARD_NOENTRY);

    // A second file beside the save: made in the existing folder.
    EXPECT_EQ(SYSMEMCARD_writeFile(0, "extra", "abc", 0, 0, 3, 3), SYSMEMCARD_OK);
    EXPECT_EQ(readFile(onCard("extra")), Bytes({'a', 'b', 'c'}));
    EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_OK);

    // Deleting.
    EXPECT_EQ(SYSMEMCARD_deleteFile(0, saveName), SYSMEMCARD_OK);
    // The folder and icons are still there without their data file, which is a damaged save and
    // not a missing one. NOENTRY comes back only once the folder has gone, as at the end of this
    // test.
    EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_BADFILE);
    EXPECT_EQ(SYSMEMCARD_deleteFile(0, saveName), SYSMEMCARD_OK);  // already gone
    EXPECT_EQ(SYSMEMCARD_deleteAll(0), SYSMEMCARD_FAILED);         // "extra" keeps the folder
    EXPECT_EQ(SYSMEMCARD_deleteFile(0, "extra"), SYSMEMCARD_OK);
    EXPECT_EQ(SYSMEMCARD_deleteAll(0), SYSMEMCARD_OK);
    struct stat st;
    EXPECT_NE(stat((std::string(MC_cardfolder(0)) + "/" + saveName).c_str(), &st), 0);
    EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_NOENTRY);
}

TEST_F(MemCard, DamagedFilesFailTheDeviceCheck) {
    struct Case {
        const char *file;
        int32_t offset;  // byte altered; -1: the file cut short; -2: removed
        int32_t expected;
    };
    // Bytes 6 and 200 of icon.sys belong to the title and its word, which the icon CRC skips,
    // while bytes 8 and 100 are covered. For the data file just the size is checked, so an altered
    // byte passes and a missing one does not.
    const Case cases[] = {
        {"icon.sys", 100, SYSMEMCARD_BADFILE},  {"icon.sys", 8, SYSMEMCARD_BADFILE},
        {"icon.sys", 200, SYSMEMCARD_OK},       {"icon.sys", 6, SYSMEMCARD_OK},  // another language's title
        {"list.ico", 2499, SYSMEMCARD_BADFILE}, {"list.ico", -1, SYSMEMCARD_BADFILE},
        {"list.ico", -2, SYSMEMCARD_BADFILE},   {saveName, 10, SYSMEMCARD_OK},
        {saveName, -1, SYSMEMCARD_BADFILE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.offset);
        // Removes the data file alone and leaves the damaged icon of the previous case in place.
        // The later cases that expect OK therefore also show that a save renews damaged icons.
        SYSMEMCARD_deleteFile(0, saveName);
        save();
        std::string path = onCard(c.file);
        Bytes bytes = readFile(path);
        if (c.offset == -2) {
            unlink(path.c_str());
        } else {
            if (c.offset == -1) bytes.pop_back();
            else bytes[static_cast<size_t>(c.offset)] ^= 0x21;
            writeFile(path, bytes);
        }
        EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), c.expected);
    }
}

// The four codes are not in the order of the calls: status is the first query, format comes next,
// again is the query after it, and check is the device check on a new save.
struct StateCase {
    const char *label;
    int32_t card;
    bool changed;
    std::vector<int32_t> infoResults;  // injected into the card checks
    int32_t status, again, check, format;
};

TEST_F(MemCard, CardStatesGiveTheirCodes) {
    // Injected results of -1 and -2 are reported at once. The others are tried again, up to three
    // times: -5 and -9 followed by a normal answer give 1, while three failures in a row give an
    // error code.
    const StateCase cases[] = {
        {"present", MC_CARD_PRESENT, false, {}, 1, 1, 1, 1},
        {"swapped", MC_CARD_PRESENT, true, {}, -3, 1, 1, 1},
        {"no card", MC_CARD_NONE, false, {}, -4, -4, -4, -4},
        {"other kind", MC_CARD_OTHER, false, {}, -4, -4, -4, -4},
        {"unformatted", MC_CARD_UNFORMATTED, false, {}, -8, 1, 1, 1},  // the format makes it usable
        {"swapped, unformatted", MC_CARD_UNFORMATTED, true, {}, -8, 1, 1, 1},
        {"changed report", MC_CARD_PRESENT, false, {-1}, -3, 1, 1, 1},
        {"unformatted report", MC_CARD_PRESENT, false, {-2}, -3, 1, 1, 1},
        {"retried", MC_CARD_PRESENT, false, {-5, -9}, 1, 1, 1, 1},
        {"full thrice", MC_CARD_PRESENT, false, {-3, -3, -3}, -5, 1, 1, 1},
        {"busy thrice", MC_CARD_PRESENT, false, {-6, -7, -9}, -1, 1, 1, 1},
        {"lost thrice", MC_CARD_PRESENT, false, {-4, -8, -10}, -4, 1, 1, 1},
        {"changed thrice", MC_CARD_PRESENT, false, {-5, -5, -8}, -3, 1, 1, 1},
    };
    for (const StateCase &c : cases) {
        SCOPED_TRACE(c.label);
        MC_reset();
        SYSMEMCARD_resetState();
        SYSMEMCARD_open();
        // The save has to come before the card's state is changed and before results are queued,
        // or it would fail or use up the results meant for getStatus.
        save();
        MC_setcard(0, c.card);
        if (c.changed) MC_changecard(0);
        for (int32_t r : c.infoResults) MC_inject(MC_FUNC_GETINFO, r);
        EXPECT_EQ(SYSMEMCARD_getStatus(0), c.status);
        // Formatting between the two status queries is what turns the unformatted card's -8 into
        // 1. With no usable card the format gives -4 and the second query repeats it.
        EXPECT_EQ(SYSMEMCARD_format(0), c.format);
        EXPECT_EQ(SYSMEMCARD_getStatus(0), c.again);
        // After a format the save is gone; a card that refused it keeps its files.
        if (c.check == 1) {
            EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_NOENTRY);
            save();
            EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), c.check);
        } else {
            EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), c.check);
            EXPECT_EQ(SYSMEMCARD_deleteAll(0), c.check);
            // An existence query answers 0 for a card that cannot be used and does not pass on the
            // error code.
            EXPECT_EQ(SYSMEMCARD_fileExists(0, saveName), 0);
        }
    }
}

TEST_F(MemCard, InjectedLibraryResultsReachTheCaller) {
    struct Case {
        int32_t function, result, read, write;
    };
    // The columns read and write hold the code each operation should give for the injected result.
    // A positive result can fail too: a read that delivers 10 of 100 bytes, or a write that stores
    // 2, gives -1. A refused MKDIR changes nothing while the folder exists; the end of this test
    // covers the other case.
    const Case cases[] = {
        {MC_FUNC_OPEN, -1, -3, -3},  {MC_FUNC_OPEN, -2, -8, -8},  {MC_FUNC_OPEN, -3, -5, -5},
        {MC_FUNC_OPEN, -4, -6, 1},   // a write makes the missing file
        {MC_FUNC_OPEN, -5, -1, -1},  {MC_FUNC_OPEN, -6, -1, -1},  {MC_FUNC_OPEN, -7, -1, -1},
        {MC_FUNC_OPEN, -8, -3, -3},  {MC_FUNC_SEEK, -4, -6, -6},  {MC_FUNC_SEEK, 3, -1, -1},
        {MC_FUNC_READ, -2, -8, 1},   {MC_FUNC_READ, 10, -1, 1},   {MC_FUNC_WRITE, -3, 1, -5},
        {MC_FUNC_WRITE, 2, 1, -1},   {MC_FUNC_CLOSE, -8, -3, -3}, {MC_FUNC_MKDIR, -3, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "call " << c.function << " result " << c.result);
        MC_reset();
        save();
        // Filled with a known value so that a stray write into the buffer shows up.
        Bytes back(100, 0xEE);
        MC_inject(c.function, c.result);
        EXPECT_EQ(SYSMEMCARD_readFile(0, saveName, back.data(), 1000, 0, 0, 100), c.read);
        // A failed seek never reads into the buffer.
        if (c.function == MC_FUNC_SEEK) {
            EXPECT_EQ(back, Bytes(100, 0xEE));
        }
        if (c.read == 1) {
            EXPECT_TRUE(std::equal(back.begin(), back.end(), saveData.begin() + 1000));
        }
        // A result that the read did not use, such as one for WRITE, would still be queued. The
        // reset drops it, so that the write meets exactly one injected result. The card's files
        // survive the reset.
        MC_reset();
        MC_inject(c.function, c.result);
        EXPECT_EQ(SYSMEMCARD_writeFile(0, saveName, saveData.data(), 0, 0, 3000, 5000), c.write);
        MC_reset();
        // Even where the write failed, the card must still hold a complete save.
        EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_OK);
    }

    // The folder is made before the data file: a refused folder stops the save.
    SYSMEMCARD_deleteAll(0);
    MC_inject(MC_FUNC_MKDIR, -3);
    EXPECT_EQ(SYSMEMCARD_writeFile(0, saveName, saveData.data(), 0, 0, 3000, 5000), SYSMEMCARD_FULL);
    EXPECT_EQ(SYSMEMCARD_fileExists(0, saveName), 0);
}

TEST_F(MemCard, AnInterruptedSaveKeepsThePreviousFile) {
    save();
    const Bytes previous = readFile(onCard(saveName));
    ASSERT_EQ(previous.size(), 5000u);
    // Another seed, so that new bytes in the file cannot pass for the old ones.
    const Bytes next = pattern(3000, 5);
    // Each step of the save fails in turn; the card is then dropped.
    const int32_t steps[] = {MC_FUNC_SEEK, MC_FUNC_WRITE, MC_FUNC_CLOSE};
    // The save is not made again between steps, so each step also depends on the one before having
    // left the old file whole.
    for (int32_t step : steps) {
        SCOPED_TRACE(step);
        MC_inject(step, -8);
        EXPECT_NE(SYSMEMCARD_writeFile(0, saveName, next.data(), 0, 0, 3000, 5000), SYSMEMCARD_OK);
        MC_reset();
        EXPECT_EQ(readFile(onCard(saveName)), previous);
    }
    EXPECT_EQ(SYSMEMCARD_writeFile(0, saveName, next.data(), 0, 0, 3000, 5000), SYSMEMCARD_OK);
    // Compares the 3,000 new bytes alone. The vector returned by readFile lives until the end of
    // the full expression, so its iterator stays valid during the comparison.
    EXPECT_TRUE(std::equal(next.begin(), next.end(), readFile(onCard(saveName)).begin()));
}

TEST_F(MemCard, AFirstSaveCutOffAtAnyCallLeavesNoSave) {
    // The card stops answering after each number of calls in turn (as when
    // the power goes part-way through the save), until the save completes.
    const std::string card = MC_cardfolder(0);
    bool completed = false;
    // The limit ends the loop if the save never completes, and the check after the loop then
    // reports it.
    for (int32_t calls = 0; calls < 200 && !completed; calls++) {
        SCOPED_TRACE(calls);
        MC_failafter(calls, MC_RESULT_NOCARD);
        completed = SYSMEMCARD_writeFile(0, saveName, saveData.data(), 0, 0, 3000, 5000) == SYSMEMCARD_OK;
        MC_reset();
        if (!completed) {
            // A cut-off first save must look like no save at all. BADFILE would mean that a
            // half-made folder had become visible under the save's name.
            EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_NOENTRY);
            EXPECT_EQ(SYSMEMCARD_fileExists(0, saveName), 0);
        }
        // The next save goes through whatever the last one left.
        save();
        EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_OK);
        const Bytes back = readFile(onCard(saveName));
        ASSERT_EQ(back.size(), 5000u);
        EXPECT_TRUE(std::equal(saveData.begin(), saveData.end(), back.begin()));
        struct stat st;
        EXPECT_NE(stat((card + "/" + saveName + "~").c_str(), &st), 0) << "the build folder is gone";
        // Empties the card so that the next round is a first save again. Otherwise it would write
        // into the existing file and take another path.
        ASSERT_EQ(SYSMEMCARD_format(0), SYSMEMCARD_OK);
    }
    EXPECT_TRUE(completed);
}

TEST_F(MemCard, RangesAreWrittenInOneOpenAllOrNothing) {
    save();
    const Bytes previous = readFile(onCard(saveName));
    const Bytes a = pattern(100, 21), b = pattern(300, 22), c = pattern(8, 23);
    // Each entry gives the data, the offset in the file and the length. The offsets are
    // deliberately out of order, and the ranges 4000 to 4099, 10 to 309 and 0 to 7 do not overlap.
    const SYSMEMCARDRANGE ranges[] = {{a.data(), 4000, 100}, {b.data(), 10, 300}, {c.data(), 0, 8}};
    // A failure at any range, or at the close, leaves the previous file,
    // even though the close runs: what was written is put back first.
    const std::vector<std::pair<int32_t, int32_t>> failures[] = {
        {{MC_FUNC_WRITE, -8}},
        {{MC_FUNC_WRITE, 100}, {MC_FUNC_WRITE, 12}},
        {{MC_FUNC_WRITE, 100}, {MC_FUNC_WRITE, 300}, {MC_FUNC_SEEK, -8}},
        {{MC_FUNC_CLOSE, -3}},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.size());
        for (const auto &i : f) MC_inject(i.first, i.second);
        EXPECT_NE(SYSMEMCARD_writeRanges(0, saveName, ranges, 3, 5000), SYSMEMCARD_OK);
        MC_reset();
        EXPECT_EQ(readFile(onCard(saveName)), previous);
    }
    ASSERT_EQ(SYSMEMCARD_writeRanges(0, saveName, ranges, 3, 5000), SYSMEMCARD_OK);
    // Bytes 8, 9, 310 to 3999 and 4100 onwards fall in no range and must keep their previous
    // values.
    Bytes want = previous;
    std::copy(a.begin(), a.end(), want.begin() + 4000);
    std::copy(b.begin(), b.end(), want.begin() + 10);
    std::copy(c.begin(), c.end(), want.begin());
    EXPECT_EQ(readFile(onCard(saveName)), want);
    // A range with a length but no data is refused, and so is a missing table with a count of 1.
    const SYSMEMCARDRANGE bad = {nullptr, 0, 4};
    EXPECT_EQ(SYSMEMCARD_writeRanges(0, saveName, &bad, 1, 5000), SYSMEMCARD_FAILED);
    EXPECT_EQ(SYSMEMCARD_writeRanges(0, saveName, nullptr, 1, 5000), SYSMEMCARD_FAILED);
}

TEST_F(MemCard, ListingsFromTheCardAreChecked) {
    save();
    // An entry of size 0 is listed again (up to 15 times); a count larger
    // than the table is refused.
    for (int32_t i = 0; i < 3; i++) MC_inject(MC_FUNC_GETDIR, 1);
    EXPECT_EQ(SYSMEMCARD_fileExists(0, saveName), 1);
    // Five entries are too many for the existence query, which then answers 0, although the file
    // is there. The device check already refuses two, with FAILED.
    MC_inject(MC_FUNC_GETDIR, 5);
    EXPECT_EQ(SYSMEMCARD_fileExists(0, saveName), 0);
    MC_inject(MC_FUNC_GETDIR, 2);
    EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_FAILED);
    for (int32_t i = 0; i < 15; i++) MC_inject(MC_FUNC_GETDIR, 1);
    EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_OK);  // the last listing's count stands
    MC_inject(MC_FUNC_GETDIR, -4);
    EXPECT_EQ(SYSMEMCARD_checkDevice(0, saveName, 5000), SYSMEMCARD_NOENTRY);
}

TEST_F(MemCard, WaitsYieldTheThreadAndMultitapOpensOnce) {
    // A call that completes at the first poll takes no time; each pending
    // poll sleeps the thread until a later tick (the first one may be near).
    int32_t start = TIMER_gettick();
    EXPECT_EQ(SYSMEMCARD_getStatus(0), 1);
    EXPECT_EQ(TIMER_gettick(), start);
    MC_setlatency(3);
    // Three pending polls must move the clock by at least two ticks, since the first sleep may end
    // almost at once.
    EXPECT_EQ(SYSMEMCARD_getStatus(0), 1);
    EXPECT_GE(TIMER_gettick() - start, 2);
    MC_setlatency(0);

    PADSIM_reset();
    PADSIM_setmultitap(0, 1);
    // Starts at -1, so that both the 1 for port 0 and the later 0 for port 1 must have been stored
    // by the calls.
    int32_t out = -1;
    EXPECT_EQ(SYSMEMCARD_checkForMultitap(0, &out), 1);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(PADSIM_mtapopen(0), 1);
    EXPECT_EQ(SYSMEMCARD_checkForMultitap(1, &out), 1);  // opened once, for every port
    EXPECT_EQ(out, 0);
    EXPECT_EQ(PADSIM_mtapopen(1), 0);
    // TearDown resets the card simulation but not the pads, so the multitap has to be removed
    // here.
    PADSIM_reset();
}

}  // namespace
