/*
 * Checks the table-driven INI reader and writer. Each DBGINIROW ties a key to a type, a variable's
 * address and an optional callback; parsing text fills the variables, and writing turns them back
 * into text. The first test works on memory alone, while the file tests need the file system
 * running on a temporary host folder, which the suite sets up once and removes at the end.
 */
#include "cmn/src/dbg/dbgini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/filesys.h"
#include "core/mem.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"

namespace {

// A plain list outside the tests, because the callback receives the variable's address and nothing
// else; a test clears it before parsing.
std::vector<void *> called;
void note(void *v) { called.push_back(v); }

// The defaults differ from the values the tests expect to read, so a row that was skipped shows
// up.
struct Vars {
    int32_t i = -1;
    char text[DBGINI_TEXTBYTES] = "unset";
    int8_t i8 = -1;
    int16_t i16 = -1;
    float f = -1;
    int32_t none = -1;
    int32_t fixed = -1;
    uint32_t hex = 0;
};

// The rows point into v, so v must outlive the table. The row with a null key and DBGINI_END
// closes it.
std::vector<DBGINIROW> tableOf(Vars &v) {
    return {{"Count", DBGINI_INT, &v.i, note},       {"Title", DBGINI_TEXT, &v.text, nullptr},
            {"small", DBGINI_INT8, &v.i8, nullptr},  {"medium", DBGINI_INT16, &v.i16, nullptr},
            {"speed", DBGINI_FLOAT, &v.f, nullptr},  {"nothing", DBGINI_NONE, &v.none, note},
            {"fixed", DBGINI_FIXED, &v.fixed, nullptr}, {"mask", DBGINI_HEX, &v.hex, nullptr},
            {nullptr, DBGINI_END, nullptr, nullptr}};
}

TEST(DebugIni, ParsesEveryTypeWithTheIniGrammar) {
    Vars v;
    std::vector<DBGINIROW> table = tableOf(v);
    called.clear();
    // Keys match whatever their case (COUNT sets "Count"), quotes keep leading spaces, and lines
    // with an unknown key, no equals sign or a leading comment change nothing: the last line must
    // not turn 42 into 99.
    const std::string text =
        "COUNT = 42 // the count\r\n"
        "Title =   \"  two words\"\n"
        "small=300\n"
        "medium = 70000\n"
        "speed = 2.5\n"
        "nothing = 7\n"
        "fixed = 1.5\n"
        "mask = 0xBEEF\n"
        "no equals sign here\n"
        "[section] = ignored\n"
        "unknown = 3\n"
        "// count = 99\n";
    DBGINI_parseFile(text.data(), static_cast<int32_t>(text.size()), table.data());
    EXPECT_EQ(v.i, 42);
    EXPECT_STREQ(v.text, "  two words");
    // Values too large for the variable are cut to its low bits: 300 becomes 300 - 256 = 44, and
    // 70000 becomes 70000 - 65536 = 4464.
    EXPECT_EQ(v.i8, static_cast<int8_t>(300));
    EXPECT_EQ(v.i16, static_cast<int16_t>(70000));
    EXPECT_EQ(v.f, 2.5f);
    EXPECT_EQ(v.none, -1);  // no conversion, but its callback runs
    // 16.16 fixed point: 1.5 x 65536 = 0x18000.
    EXPECT_EQ(v.fixed, 0x18000);
    EXPECT_EQ(v.hex, 0xBEEFu);
    ASSERT_EQ(called.size(), 2u);
    EXPECT_EQ(called[0], &v.i);
    EXPECT_EQ(called[1], &v.none);

    // Lines as the reader splits them: a value cut by a comment, a last line
    // without a line feed, a long value cut to the buffer.
    struct Case {
        std::string line;
        std::string key, value;
    };
    // Blanks vanish from a key, while an unquoted value keeps those before a comment: "a b = c d
    // //e" gives "ab" and "c d ". A comment mark ends a value even inside quotes. An empty key or
    // value still counts as a line read.
    const Case cases[] = {
        {"a b = c d //e", "ab", "c d "},
        {"k=\"x//y\"", "k", "x"},
        {"k =", "k", ""},
        {"=v", "", "v"},
        {"k = v", "k", "v"},
        {"k=" + std::string(400, 'z'), "k", std::string(DBGINI_TEXTBYTES - 1, 'z')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        char key[DBGINI_TEXTBYTES], value[DBGINI_TEXTBYTES];
        int32_t pos = 0;
        ASSERT_EQ(DBGINI_readLine(c.line.data(), static_cast<int32_t>(c.line.size()), &pos, key, value), 1);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(value, c.value);
        // The first call moved pos to the end of the text, so a second one finds no line.
        EXPECT_EQ(DBGINI_readLine(c.line.data(), static_cast<int32_t>(c.line.size()), &pos, key, value), 0);
    }
}

class DebugIniFiles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TESTRAM_init();
        KERNELENV_start();
        char tmpl[] = "/tmp/dbginiXXXXXX";
        root = mkdtemp(tmpl);
        HOST_setroot(root.c_str());
        // The memory callbacks are set before FILESYS_init, and the current path after it.
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(8, 0, 16), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
    }
    static void TearDownTestSuite() {
        FILESYS_restore();
        HOST_setroot(nullptr);
        std::string cmd = "rm -rf '" + root + "'";
        (void)!std::system(cmd.c_str());
    }
    static std::string root;
};
std::string DebugIniFiles::root;

TEST_F(DebugIniFiles, WrittenFilesReadBack) {
    Vars v;
    v.i = -7;
    std::strcpy(v.text, "hello");
    v.i8 = 'Q';
    v.i16 = 1234;
    v.f = 0.25f;
    v.fixed = 0x28000;
    v.hex = 0xABC;
    std::vector<DBGINIROW> table = tableOf(v);
    PRINTLINES_start();
    ASSERT_EQ(DBGINI_writeFile("dbg.ini", table.data()), 1);
    std::ifstream in(root + "/dbg.ini", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    // The text has no line for "nothing": DBGINI_NONE cannot be written, so the writer prints the
    // warning checked below and goes on, still returning 1.
    EXPECT_EQ(written,
              "// Warning this file was generated automatically\n// Any manual changes may be lost.\n\n"
              "Count = -7\nTitle = hello\nsmall = Q\nmedium = 1234\nspeed = 0.250000\nfixed = 2.500000\n"
              "mask = 0xabc\n");
    EXPECT_EQ(PRINTLINES_get(), std::vector<std::string>{"Unknown INI var type (5) for variable (nothing).  Ignored.\n"});

    Vars back;
    std::vector<DBGINIROW> readTable = tableOf(back);
    EXPECT_EQ(DBGINI_readFile("dbg.ini", readTable.data()), 0);
    EXPECT_EQ(back.i, -7);
    EXPECT_STREQ(back.text, "hello");
    EXPECT_EQ(back.i8, 0);  // written as a character, read as a number
    EXPECT_EQ(back.i16, 1234);
    EXPECT_EQ(back.f, 0.25f);
    EXPECT_EQ(back.fixed, 0x28000);
    EXPECT_EQ(back.hex, 0xABCu);

    // The two calls report failure differently: reading gives -1 where success is 0, and writing
    // gives 0 where success is 1.
    EXPECT_EQ(DBGINI_readFile("missing.ini", readTable.data()), -1);
    EXPECT_EQ(DBGINI_writeFile("nofolder/dbg.ini", table.data()), 0);
}

}  // namespace
