// The memory-card test screen on the card stand-in: dummy files, the
// listing limit, deleting and damaging listed files, and the messages per
// card-library code.
#include "cmn/src/fescrn/mcutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/util/var.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

class McUtil : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        root = testing::TempDir() + "mcutil_test_XXXXXX";
        ASSERT_NE(mkdtemp(root.data()), nullptr);
        MC_reset();
        MC_setroot(root.c_str());
        MCUTIL_initScreen(nullptr);
        ASSERT_NE(MCUTIL_work(), nullptr);
    }
    void TearDown() override {
        MCUTIL_purgeScreen();
        MC_reset();
        MC_setroot(nullptr);
        (void)!std::system(("rm -rf '" + root + "'").c_str());
    }
    static int32_t run(int32_t issued) {
        int32_t result = 0;
        EXPECT_EQ(issued, 0);
        sceMcSync(0, nullptr, &result);
        return result;
    }
    // The names the screen lists, "." and ".." first.
    static std::vector<std::string> listed() {
        MCUTIL_updateList(nullptr);
        std::vector<std::string> names;
        char name[MCUTIL_NAMEBYTES];
        for (int32_t n = 0; MCUTIL_getNthFileName(n, name); ++n) names.emplace_back(name);
        return names;
    }
    std::string root;
};

TEST_F(McUtil, CreatesDummyFilesUpToTheListingLimit) {
    MCUTIL_create(nullptr, 3);
    EXPECT_STREQ(MCUTIL_lastMessage(), "Created dummy00");
    MCUTIL_create(nullptr, 1);
    EXPECT_STREQ(MCUTIL_lastMessage(), "Created dummy01");
    EXPECT_EQ(listed(), (std::vector<std::string>{".", "..", "dummy00", "dummy01"}));
    EXPECT_EQ(MCUTIL_work()->entries[2].size, 3u * 1024u);
    EXPECT_EQ(MCUTIL_work()->refresh, 1);

    // 198 files and "." and "..": no more, and no refresh asked.
    for (int32_t n = 2; n < 198; ++n) {
        const std::string name = "f" + std::to_string(n);
        const int32_t fd = run(sceMcOpen(0, 0, name.c_str(), MC_OPEN_CREATE | MC_OPEN_WRITE));
        ASSERT_GE(fd, 0);
        ASSERT_EQ(run(sceMcClose(fd)), 0);
    }
    MCUTIL_work()->refresh = 0;
    MCUTIL_create(nullptr, 1);
    EXPECT_STREQ(MCUTIL_lastMessage(), "ERROR: This utility doesn't support more than 200 files");
    EXPECT_EQ(MCUTIL_work()->refresh, 0);
}

TEST_F(McUtil, CreateFailuresByCode) {
    const struct {
        int32_t code;
        const char *text;
    } rows[] = {{-3, "ERROR: Not enough space to create a file."},
                {-2, "ERROR: Card is not formatted."},
                {-1, "ERROR: Memory Card has been changed."},
                {-4, "ERROR: Faild opening file."},
                {-10, "ERROR: Memory Card is not inserted."}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.code);
        MC_inject(MC_FUNC_OPEN, r.code);
        MCUTIL_work()->refresh = 0;
        MCUTIL_create(nullptr, 1);
        EXPECT_STREQ(MCUTIL_lastMessage(), r.text);
        EXPECT_EQ(MCUTIL_work()->refresh, 1);
    }
}

// Deleting and damaging take the selected line's file; with no list shown
// line 0 is selected, so the entries are placed there for the test.
TEST_F(McUtil, DeletesAndDamagesTheSelectedFile) {
    VAR_setString("MEMCARD_NAME", "UTILTEST");
    const std::string folder = std::string(MC_cardfolder(0));
    MCUTIL_create(nullptr, 4);
    listed();
    MCDIRENTRY *e = MCUTIL_work()->entries;
    e[0] = e[2];  // the selected line now names dummy00
    MCUTIL_corrupt(nullptr);
    EXPECT_STREQ(MCUTIL_lastMessage(), "Corrupted dummy00");
    std::FILE *f = std::fopen((folder + "/dummy00").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    EXPECT_EQ(std::ftell(f), 4096) << "the file keeps its size";
    std::fclose(f);

    // A file larger than the card is refused before anything is read.
    f = std::fopen((folder + "/big").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, MC_DEFAULT_CLUSTERS * 1024, SEEK_SET);
    std::fputc(1, f);
    std::fclose(f);
    std::strcpy(e[0].name, "big");
    MCUTIL_corrupt(nullptr);
    EXPECT_STREQ(MCUTIL_lastMessage(), "ERROR: Faild opening file.");

    // A name of the full 32 bytes without a terminator stays within them.
    std::memset(e[0].name, 'x', sizeof e[0].name);
    char name[MCUTIL_NAMEBYTES];
    ASSERT_EQ(MCUTIL_getNthFileName(0, name), 1);
    EXPECT_EQ(std::string(name), std::string(32, 'x'));
    MCUTIL_delete(nullptr);
    EXPECT_STREQ(MCUTIL_lastMessage(), "ERROR: File doesn't exist.");

    std::strcpy(e[0].name, "dummy00");
    MCUTIL_delete(nullptr);
    EXPECT_STREQ(MCUTIL_lastMessage(), "Deleted dummy00");
    EXPECT_EQ(listed(), (std::vector<std::string>{".", "..", "big"}));
}

}  // namespace
