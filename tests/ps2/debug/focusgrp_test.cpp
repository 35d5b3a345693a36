/*
 * Saves numbered data files to a simulated memory card, loads them back and exports them to a
 * simulated host disk, checking the bytes that land in each place. The variables, the file system
 * and the host root are set up once for the suite, while each test gets a card root and an export
 * folder that the previous test's teardown emptied. The card's files also lie in an ordinary
 * folder on disk, so the tests can inspect or damage them without going through the functions
 * under test.
 */
#include "ps2/src/debug/focusgrp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/util/var.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "platform/host/host.h"
#include "platform/mc/mc.h"
#include "ps2/src/fe/ps2memcard.h"
#include "tests/support/kernelenv.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"

namespace {

using Bytes = std::vector<uint8_t>;
const char saveName[] = "BEQURO-00000SOCCER";

Bytes readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class FocusGroup : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TESTRAM_init();
        KERNELENV_start();
        // mkdtemp writes the name it made over the X characters, so this has to be a writable
        // array.
        char tmpl[] = "/tmp/focusgrpXXXXXX";
        data = mkdtemp(tmpl);
        mkdir((data + "/focusgrp").c_str(), 0777);
        HOST_setroot(data.c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(8, 0, 16), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        ASSERT_EQ(VAR_init(64, 4096, 0), 1);
        VAR_setString("MEMCARD_NAME", saveName);
        SYSMEMCARD_resetState();
        SYSMEMCARD_open();
    }
    static void TearDownTestSuite() {
        VAR_purge();
        FILESYS_restore();
        HOST_setroot(nullptr);
        std::string cmd = "rm -rf '" + data + "'";
        (void)!std::system(cmd.c_str());
    }
    void SetUp() override {
        MC_reset();
        MC_setroot((data + "/cards").c_str());
        PRINTLINES_start();
    }
    void TearDown() override {
        MC_reset();
        MC_setroot(nullptr);
        // The star stands outside the quotes so that the shell expands it. The focusgrp folder
        // itself stays, because it is made just once for the suite.
        std::string cmd = "rm -rf '" + data + "/cards' '" + data + "/focusgrp/'*";
        (void)!std::system(cmd.c_str());
    }
    static std::string onCard(const char *name) { return data + "/cards/card0/" + saveName + "/" + name; }
    static std::string data;
};
std::string FocusGroup::data;

TEST_F(FocusGroup, SavesTakeTheFirstFreeNameAndExportToTheHost) {
    FOCUSGRP_init();
    const Bytes a = {1, 2, 3, 4, 5}, b(3000, 0x5A);
    EXPECT_EQ(FOCUSGRP_saveDataToMC("fg", a.data(), 5), 1);
    EXPECT_EQ(FOCUSGRP_saveDataToMC("fg", b.data(), 3000), 1);
    Bytes first = readFile(onCard("fg0000"));
    // Eight bytes come before the data, with the length in the lowest one: 8 + 5 = 13.
    ASSERT_EQ(first.size(), 13u);
    const uint8_t size[8] = {5, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(first.data(), size, 8), 0);
    EXPECT_EQ(Bytes(first.begin() + 8, first.end()), a);
    EXPECT_EQ(readFile(onCard("fg0001")).size(), 3008u);

    int32_t n = 0;
    void *block = FOCUSGRP_loadDataFromMC("fg0001", &n);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(n, 3000);
    EXPECT_EQ(std::memcmp(block, b.data(), 3000), 0);
    MEM_free(block);
    EXPECT_EQ(FOCUSGRP_loadDataFromMC("fg0002", &n), nullptr);

    PRINTLINES_start();
    EXPECT_EQ(FOCUSGRP_exportFromMCToHDD("fg"), 2);
    EXPECT_EQ(readFile(data + "/focusgrp/fg0000.foc"), a);
    EXPECT_EQ(readFile(data + "/focusgrp/fg0001.foc"), b);
    EXPECT_EQ(PRINTLINES_starting("fg\n").size(), 2u);
    EXPECT_EQ(PRINTLINES_starting("fg0002 not Found. Error 0").size(), 1u);
    // A second export takes the next free host names.
    EXPECT_EQ(FOCUSGRP_exportFromMCToHDD("fg"), 2);
    // The first export took fg0000 and fg0001, so this one writes fg0002 and fg0003, and b is the
    // second of the pair.
    EXPECT_EQ(readFile(data + "/focusgrp/fg0003.foc"), b);
}

TEST_F(FocusGroup, BadFilesAndRefusedSaves) {
    // A size word that does not match the file is refused.
    ASSERT_EQ(FOCUSGRP_saveDataToMC("fg", "abcd", 4), 1);
    // The file grows to 8 + 4 + 5 = 17 bytes while its size word still says 4.
    std::ofstream(onCard("fg0000"), std::ios::binary | std::ios::app) << "extra";
    // Starting from -1 shows that a refused load sets the count to 0.
    int32_t n = -1;
    EXPECT_EQ(FOCUSGRP_loadDataFromMC("fg0000", &n), nullptr);
    EXPECT_EQ(n, 0);

    // A save whose write fails leaves no file.
    MC_inject(MC_FUNC_WRITE, MC_RESULT_FULL);
    EXPECT_EQ(FOCUSGRP_saveDataToMC("fg", "abcd", 4), 0);
    struct stat st;
    EXPECT_NE(stat(onCard("fg0001").c_str(), &st), 0);

    // An unformatted card is formatted by the check.
    MC_setcard(0, MC_CARD_UNFORMATTED);
    EXPECT_EQ(focusgrp_fileExistsOnMC("fg0000"), 0);
    // The format emptied the card, so the save gets number 0 again.
    EXPECT_EQ(FOCUSGRP_saveDataToMC("fg", "abcd", 4), 1);
    EXPECT_EQ(readFile(onCard("fg0000")).size(), 12u);

    char name[FOCUSGRP_NAMEBYTES];
    // The name keeps the last four digits of the number: 12345 gives 2345.
    focusgrp_genUniqueFilename(name, "x", 12345);
    EXPECT_STREQ(name, "x2345");
}

}  // namespace
