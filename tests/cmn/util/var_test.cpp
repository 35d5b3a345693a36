/*
 * Tests the table that maps text keys to typed values: ints, floats, strings, data pointers,
 * blocks and functions. Values go in through typed sets, a string parser, INI text, command-line
 * arguments and a file loader, and come out through typed reads, a text form and bound C
 * variables. The fixture builds each table in its own byte array, with guard bytes behind it and
 * messages captured in a string, so tests can count the reports. The table, loader and read watch
 * are global, so each test has to put back what it changes. The start-up test works without the
 * fixture and takes its table from the console memory set up for it.
 */
#include "cmn/src/util/var.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/print.h"
#include "tests/support/ramclass.h"

namespace {

std::string printed;
void capture(int32_t channel, const char *text) {
    // Text arriving on other channels is dropped, so the counts below cover channel 2 only.
    if (channel == 2) printed += text;
}

// Each report ends in one newline, so the number of newlines is the number of reports.
int32_t countLines(const std::string &s) {
    int32_t n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// Gives the raw IEEE bits, to compare with what an unconverted copy leaves in an int: 2.5f is
// 0x40200000.
uint32_t floatBits(float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

// A table over caller memory, with a guard area after it that must never be
// written, and alert messages captured.
class Var : public ::testing::Test {
protected:
    static constexpr int32_t BYTES = 16384;
    alignas(4) uint8_t mem[BYTES + 64];

    void SetUp() override { init(100, BYTES); }
    void TearDown() override {
        VAR_purge();
        PRINT_setdevicestate(5, 0);
        // The guard begins right where the table's memory ends, so a single byte written past the
        // size given to init shows up here.
        for (int i = 0; i < 64; ++i) ASSERT_EQ(mem[guardAt + i], 0xEE) << "guard byte " << i;
    }
    void init(int32_t count, int32_t bytes) {
        // The purge has to come first: with a table already in place VAR_initAt changes nothing
        // and still returns non-null, so the ASSERT below would pass on the old table.
        VAR_purge();
        memset(mem, 0xEE, sizeof mem);
        // A test may pass a smaller size than BYTES; the guard then lies inside mem, directly
        // after the smaller area.
        guardAt = bytes;
        ASSERT_NE(VAR_initAt(count, mem, bytes), nullptr);
        printed.clear();
        PRINT_setdevicename(5, "test", capture);
        PRINT_setdevicestate(5, 1);
    }
    int32_t guardAt = BYTES;
};

struct Expect {
    const char *key;
    int32_t type;
    const char *text;  // the value as VAR_getAsString gives it
};

void expectVars(const std::vector<Expect> &vars, const std::string &what) {
    for (const Expect &e : vars) {
        EXPECT_EQ(VAR_getType(e.key), e.type) << what << ": " << e.key;
        // Large enough for the 1023 characters that the INI reader keeps of a long value.
        char out[1100];
        VAR_getAsString(e.key, out, sizeof out);
        EXPECT_STREQ(out, e.text) << what << ": " << e.key;
    }
}

TEST_F(Var, ValueGrammar) {
    // Numbers may have spaces around them, but a string keeps its leading spaces and loses only
    // the trailing ones. Hex needs a lower-case x and no sign. 0xFFFFFFFF fills all 32 bits and so
    // reads back as -1.
    struct Case {
        const char *value;
        int32_t type;
        const char *text;
    } cases[] = {
        {"12", VARTYPE_INT, "12"},          {"-7", VARTYPE_INT, "-7"},
        {"0x1F", VARTYPE_INT, "31"},        {"0xff", VARTYPE_INT, "255"},
        {"0xFFFFFFFF", VARTYPE_INT, "-1"},  {"1.5", VARTYPE_FLOAT, "1.5000"},
        {"-.25", VARTYPE_FLOAT, "-0.2500"}, {"3.", VARTYPE_FLOAT, "3.0000"},
        {"  12  ", VARTYPE_INT, "12"},      {"+5", VARTYPE_STRING, "+5"},
        {"1e3", VARTYPE_STRING, "1e3"},     {"0X10", VARTYPE_STRING, "0X10"},
        {"1.2.3", VARTYPE_STRING, "1.2.3"}, {"12a", VARTYPE_STRING, "12a"},
        {"-0x10", VARTYPE_STRING, "-0x10"}, {"abc  \t", VARTYPE_STRING, "abc"},
        {"5)", VARTYPE_STRING, "5)"},       {"f(1, 2)", VARTYPE_STRING, "f(1, 2)"},
        {"  two words", VARTYPE_STRING, "  two words"},
        // Numbers without digits store zero.
        {"", VARTYPE_INT, "0"},             {"-", VARTYPE_INT, "0"},
        {"0x", VARTYPE_INT, "0"},           {".", VARTYPE_FLOAT, "0.0000"},
        {"-.", VARTYPE_FLOAT, "0.0000"},
    };
    // All cases reuse the one key, so each set must also replace the type left by the case before.
    for (const Case &c : cases) {
        VAR_setFromString("V", c.value);
        expectVars({{"V", c.type, c.text}}, std::string("value '") + c.value + "'");
    }
}

std::vector<std::string> calls;
int32_t recordCall(const char *key, const char *value) {
    calls.push_back(std::string(key) + "|" + value);
    // An unusual value, so that a result of 77 can only have come from this function; a plain set
    // from a string returns 0.
    return 77;
}

TEST_F(Var, CallFormsReachFunctionVariables) {
    VAR_setFunction("FN", recordCall);
    calls.clear();
    // There are two call forms. A value "FN(a b)" calls FN with the key and the text between the
    // brackets; a key "TARGET:FN" calls FN with the part before the colon and the whole value.
    // Either part may be empty.
    EXPECT_EQ(VAR_setFromString("K", "FN(a b)"), 77);
    EXPECT_EQ(VAR_setFromString("TARGET:FN", "value"), 77);
    EXPECT_EQ(VAR_setFromString(":FN", "v"), 77);
    EXPECT_EQ(VAR_setFromString("K", "FN()"), 77);
    EXPECT_EQ(calls, (std::vector<std::string>{"K|a b", "TARGET|value", "|v", "K|"}));
    // The call replaces the store: K was the key in two calls and still does not exist.
    EXPECT_EQ(VAR_exists("K"), 0);
    // Without a function variable of that name: the colon part is ignored
    // and a call text is stored as a string.
    EXPECT_EQ(VAR_setFromString("KEY:NAME", "5"), 0);
    EXPECT_EQ(VAR_getInt("KEY"), 5);
    VAR_setFromString("C", "NOFN(x)");
    EXPECT_STREQ(VAR_getString("C"), "NOFN(x)");
}

TEST_F(Var, IniText) {
    // Keys and section names lose their spaces and become upper case. A slash is dropped from a
    // key but kept in a section name, so "[a/b]" with "k/e/y" gives A/B/KEY. Quotes are removed
    // but protect leading spaces. A line without "=" or with an empty key is skipped, and "FLAG"
    // must not run into the key on the next line.
    struct Case {
        const char *text;
        const char *prefix;
        int32_t count;
        std::vector<Expect> vars;
        std::vector<const char *> absent;
    } cases[] = {
        {"KEY=0x10\n", nullptr, 1, {{"KEY", VARTYPE_INT, "16"}}, {}},
        {"A=\"  spaced\"  \n", nullptr, 1, {{"A", VARTYPE_STRING, "  spaced"}}, {}},
        {"[Section One]\na key = 5\n", nullptr, 1, {{"SECTIONONE/AKEY", VARTYPE_INT, "5"}}, {"AKEY"}},
        {"KEY=5 // five\n// only a comment\n", nullptr, 1, {{"KEY", VARTYPE_INT, "5"}}, {}},
        {"X=5//c\nY=6", nullptr, 2, {{"X", VARTYPE_INT, "5"}, {"Y", VARTYPE_INT, "6"}}, {}},
        {"FLAG\nNEXT=1\n", nullptr, 1, {{"NEXT", VARTYPE_INT, "1"}}, {"FLAG", "FLAGNEXT"}},
        {"K=7", nullptr, 1, {{"K", VARTYPE_INT, "7"}}, {}},
        {"K=1\r\nJ=two\r\n", nullptr, 2, {{"K", VARTYPE_INT, "1"}, {"J", VARTYPE_STRING, "two"}}, {}},
        {"[a/b]\nk/e/y = x/y\n", nullptr, 1, {{"A/B/KEY", VARTYPE_STRING, "x/y"}}, {}},
        {"X = a=b[c] \"q\"\n", nullptr, 1, {{"X", VARTYPE_STRING, "a=b[c] q"}}, {}},
        {"[S]\nx=1\n[T]\ny=2\n", "pre", 2, {{"PRE/S/X", VARTYPE_INT, "1"}, {"PRE/T/Y", VARTYPE_INT, "2"}}, {}},
        {"\n\n  \n=3\n[]\nz=1\n", nullptr, 1, {{"Z", VARTYPE_INT, "1"}}, {"3"}},
        {"", nullptr, 0, {}, {}},
    };
    for (const Case &c : cases) {
        // A new table for each case, so that a key left by an earlier one cannot satisfy the
        // absent list.
        init(100, BYTES);
        EXPECT_EQ(VAR_setFromINIFile(c.text, static_cast<int32_t>(strlen(c.text)), c.prefix), c.count) << c.text;
        expectVars(c.vars, c.text);
        for (const char *key : c.absent) EXPECT_EQ(VAR_exists(key), 0) << c.text << ": " << key;
        // Skipped lines are not faults: none of these texts may print a report.
        EXPECT_EQ(printed, "") << c.text;
    }
    EXPECT_EQ(VAR_setFromINIFile(nullptr, 10, nullptr), 0);
}

TEST_F(Var, IniTextIsReadOnlyToItsLength) {
    const char text[] = "A=1\nB=2\n";
    EXPECT_EQ(VAR_setFromINIFile(text, 5, nullptr), 1);  // stops inside "B=2"
    EXPECT_EQ(VAR_exists("B"), 0);
}

TEST_F(Var, UnreadableLinesAreReportedAndTheRestIsRead) {
    // The limits are 255 characters for a key and 1023 for a value. The line with the 300-letter
    // key is dropped, which is why six assignments count as five, while the long value is cut and
    // stored.
    std::string longKey(300, 'k');
    std::string longValue(1100, 'v');
    std::string longSection(300, 's');
    std::string text = "[Bad\nA=1\n" + longKey + "=2\nB=2\nC=" + longValue + "\nD=3\n[" + longSection + "]\nE=4\n";
    EXPECT_EQ(VAR_setFromINIFile(text.c_str(), static_cast<int32_t>(text.size()), nullptr), 5);
    EXPECT_EQ(VAR_getInt("A"), 1);  // the unclosed section was dropped
    EXPECT_EQ(VAR_getInt("B"), 2);
    EXPECT_EQ(strlen(VAR_getString("C")), 1023u);
    EXPECT_EQ(VAR_getInt("D"), 3);
    EXPECT_EQ(countLines(printed), 5) << printed;  // section, key, value, section, composed key
    // The cut section name already fills the key, so "/E" is lost and E=4 lands under 255 letters
    // S.
    std::string composed = std::string(255, 'S');
    EXPECT_EQ(VAR_getType(composed.c_str()), VARTYPE_INT);
}

TEST_F(Var, CommandLine) {
    // Every argument counts, the program name too, and one without "=" is set to 1. Only the first
    // dash is removed, so "--x" becomes "-X". Unlike INI keys, these keep their spaces and
    // slashes.
    const char *argv[] = {"prog", "-speed=2", "demo", "--x=1", "a b=x y", "path/to=0x10", "-LOW=-.5"};
    EXPECT_EQ(VAR_setFromCommandLine(7, argv, nullptr), 7);
    expectVars({{"PROG", VARTYPE_INT, "1"},
                {"SPEED", VARTYPE_INT, "2"},
                {"DEMO", VARTYPE_INT, "1"},
                {"-X", VARTYPE_INT, "1"},
                {"A B", VARTYPE_STRING, "x y"},
                {"PATH/TO", VARTYPE_INT, "16"},
                {"LOW", VARTYPE_FLOAT, "-0.5000"}},
               "command line");
    const char *withPrefix[] = {"skip_fe"};
    EXPECT_EQ(VAR_setFromCommandLine(1, withPrefix, "pre"), 1);
    EXPECT_EQ(VAR_getInt("PRE/SKIP_FE"), 1);
    EXPECT_EQ(VAR_setFromCommandLine(0, argv, nullptr), 0);

    // An overlong key is cut to 255 characters, reported and still set here, whereas the INI
    // reader drops such a line.
    std::string longArg = std::string(300, 'q') + "=5";
    const char *tooLong[] = {longArg.c_str()};
    EXPECT_EQ(VAR_setFromCommandLine(1, tooLong, nullptr), 1);
    EXPECT_EQ(VAR_getInt(std::string(255, 'Q').c_str()), 5);
    EXPECT_EQ(countLines(printed), 1);
}

// A listing names the keys as the set would make them, says nothing of the
// text's faults (the set says them) and sets nothing.
TEST_F(Var, KeyListingsComposeAsTheSetsDo) {
    // The 300-letter key is left out, as in a set, and "[]" ends the section, so "last" follows
    // the prefix directly.
    const std::string text = "[Sect One]\nk = 1\n" + std::string(300, 'k') + "=2\n[]\nlast=3\n[Open\nX=4\n";
    std::vector<std::string> keys;
    // A lambda without captures converts to a plain function pointer, so the vector has to travel
    // through the context argument.
    auto collect = [](void *context, const char *key) {
        static_cast<std::vector<std::string> *>(context)->push_back(key);
    };
    EXPECT_EQ(VAR_listINIKeys(text.c_str(), static_cast<int32_t>(text.size()), "pre", collect, &keys), 3);
    EXPECT_EQ(keys, (std::vector<std::string>{"PRE/SECTONE/K", "PRE/LAST", "PRE/X"}));
    EXPECT_EQ(VAR_exists("PRE/SECTONE/K"), 0);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(VAR_listINIKeys(text.c_str(), static_cast<int32_t>(text.size()), nullptr, nullptr, nullptr), 0);

    struct {
        const char *arg;
        const char *prefix;
        const char *key;
    } args[] = {{"-speed=2", nullptr, "SPEED"},       {"demo", nullptr, "DEMO"}, {"--x=1", nullptr, "-X"},
                {"path/to=0x10", nullptr, "PATH/TO"}, {"skip_fe", "pre", "PRE/SKIP_FE"}};
    for (const auto &a : args) {
        char key[256];
        EXPECT_EQ(VAR_commandLineKey(a.arg, a.prefix, key), 1) << a.arg;
        EXPECT_STREQ(key, a.key);
        // The same argument then goes through the real set, so the listed key and the stored key
        // cannot drift apart unnoticed.
        const char *argv[] = {a.arg};
        VAR_setFromCommandLine(1, argv, a.prefix);
        EXPECT_EQ(VAR_exists(a.key), 1) << a.arg;  // the key the line sets
    }
    char key[256];
    const std::string longArg = std::string(300, 'q') + "=5";
    // The 0 says that the key was cut; the buffer still receives the first 255 characters and a
    // terminator.
    EXPECT_EQ(VAR_commandLineKey(longArg.c_str(), nullptr, key), 0);
    EXPECT_EQ(std::string(key), std::string(255, 'Q'));
}

std::vector<std::string> watched;
void watch(const char *key) { watched.push_back(key); }

// The watch sees every key looked up for a read, a store or a bind, found
// or not, and none that is only set.
TEST_F(Var, TheReadWatchSeesReadsNotSets) {
    watched.clear();
    VAR_setReadWatch(watch);
    VAR_setInt("SET_ONLY", 1);
    VAR_setFromString("PARSED", "2");
    int32_t at = 0;
    VAR_getInt("SET_ONLY");
    VAR_exists("MISSING");
    VAR_storeInt("PARSED", &at);
    VAR_bindIntVariable("SET_ONLY", &at);
    // The watch is global. Removing it before the last read shows that null switches it off, since
    // AFTER is not among the seen keys, and keeps it from running in later tests.
    VAR_setReadWatch(nullptr);
    VAR_getInt("AFTER");
    // Collected into a set because this test does not fix how often a single call reports its key.
    const std::set<std::string> seen(watched.begin(), watched.end());
    EXPECT_EQ(seen, (std::set<std::string>{"SET_ONLY", "MISSING", "PARSED"}));
    EXPECT_EQ(watched.front(), "SET_ONLY");
}

TEST_F(Var, MissingKeysReadAsZero) {
    EXPECT_EQ(VAR_exists("NONE"), 0);
    // -1 is no variable type, so it tells a missing key from an int that holds 0.
    EXPECT_EQ(VAR_getType("NONE"), -1);
    EXPECT_EQ(VAR_getInt("NONE"), 0);
    EXPECT_EQ(VAR_getFloat("NONE"), 0.0f);
    EXPECT_EQ(VAR_getString("NONE"), nullptr);
    EXPECT_EQ(VAR_getData("NONE"), nullptr);
    int32_t keep = 42;
    // The result says that nothing was stored, and the target keeps its 42, so a caller can preset
    // a default.
    EXPECT_EQ(VAR_storeInt("NONE", &keep), 0);
    EXPECT_EQ(keep, 42);
    // Filled beforehand, so the check fails if the call leaves the buffer untouched instead of
    // writing an empty string.
    char out[8] = "xxxxxxx";
    VAR_getAsString("NONE", out, sizeof out);
    EXPECT_STREQ(out, "");
}

// A text the parser does not take for a number (an exponent form among them)
// is a string: read as a number it is 0, never the address of its text.
TEST_F(Var, TextVariablesReadAsNumbersGiveZero) {
    ASSERT_EQ(VAR_setFromString("BIG", "1.96608e+06"), 0);
    ASSERT_EQ(VAR_setFromString("NAME", "fred"), 0);
    for (const char *key : {"BIG", "NAME"}) {
        ASSERT_EQ(VAR_getType(key), VARTYPE_STRING) << key;
        EXPECT_EQ(VAR_getInt(key), 0) << key;
        EXPECT_EQ(VAR_getFloat(key), 0.0f) << key;
    }
}

TEST_F(Var, KeysAreUpperCasedAtCreationAndReadAsGiven) {
    // A set upper-cases its key, but a read looks up exactly the letters it is given, so reading
    // with the lower-case name misses.
    VAR_setInt("mixed_Case", 3);
    EXPECT_EQ(VAR_getInt("MIXED_CASE"), 3);
    EXPECT_EQ(VAR_exists("mixed_Case"), 0);
    // A lower-case set finds the upper-case variable and keeps its bindings.
    int32_t bound = 0;
    EXPECT_EQ(VAR_bindIntVariable("MIXED_CASE", &bound), 3);
    VAR_setInt("mixed_case", 9);
    EXPECT_EQ(VAR_getInt("MIXED_CASE"), 9);
    EXPECT_EQ(bound, 9);
}

TEST_F(Var, BindingsCopyEveryLaterSetUnconverted) {
    int32_t early = -1;
    // A bind to a missing key is not remembered: the later set creates SPEED and leaves this
    // variable at -1.
    EXPECT_EQ(VAR_bindIntVariable("SPEED", &early), 0);  // no key yet: stays unbound
    VAR_setFromString("SPEED", "4");
    EXPECT_EQ(early, -1);

    int32_t asInt = 0;
    float asFloat = 0;
    EXPECT_EQ(VAR_bindIntVariable("SPEED", &asInt), 4);
    EXPECT_EQ(VAR_bindIntVariable("SPEED", &asInt), 4);  // a second bind adds nothing
    EXPECT_EQ(VAR_bindFloatVariable("SPEED", &asFloat), 4.0f);  // the store converts
    VAR_setFromString("SPEED", "2.5");
    // Later sets copy the variable's four raw bytes whatever the bound type, so the int now holds
    // 0x40200000 rather than 2.
    EXPECT_EQ(static_cast<uint32_t>(asInt), floatBits(2.5f));  // the update does not
    EXPECT_EQ(asFloat, 2.5f);
    VAR_setFromString("SPEED", "3");
    uint32_t bits;
    memcpy(&bits, &asFloat, 4);
    // The same in the other direction: the float's storage now holds the bits of the integer 3,
    // not 3.0f.
    EXPECT_EQ(bits, 3u);
    // The reads are not symmetric: VAR_getFloat converts a stored int to 3.0f, while VAR_getInt on
    // a stored float returns its bits, 0x40400000 for 3.0f.
    EXPECT_EQ(VAR_getFloat("SPEED"), 3.0f);
    VAR_setFloat("SPEED", 3.0f);
    EXPECT_EQ(static_cast<uint32_t>(VAR_getInt("SPEED")), 0x40400000u);
    VAR_setString("SPEED", "fast");
    // For a string the four bytes copied are the address of the text, which needs pointers that
    // fit in 32 bits.
    EXPECT_EQ(reinterpret_cast<const char *>(asInt), VAR_getString("SPEED"));
    // Block and function variables update no binding.
    uint8_t bytes[4] = {1, 2, 3, 4};
    VAR_setBlockData("SPEED", bytes, 4);
    // The int still holds the old address, and the text there is still readable after the variable
    // has become a block. Comparing with a std::string compares the characters, not the pointers.
    EXPECT_EQ(reinterpret_cast<const char *>(asInt), std::string("fast"));
}

TEST_F(Var, StringsAndBlocksAreReusedInPlaceWhenTheyFit) {
    VAR_setString("S", "a long text");
    const char *first = VAR_getString("S");
    VAR_setString("S", "short");
    EXPECT_EQ(VAR_getString("S"), first);
    EXPECT_STREQ(first, "short");
    // Longer than the room the first text took, so the string moves and a pointer from an earlier
    // read no longer shows the current value.
    VAR_setString("S", "a much longer text than before");
    EXPECT_NE(VAR_getString("S"), first);
    EXPECT_STREQ(VAR_getString("S"), "a much longer text than before");

    uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    VAR_setBlockData("B", eight, 8);
    void *block = VAR_getBlockData("B");
    EXPECT_EQ(VAR_getBlockDataSize("B"), 8);
    EXPECT_EQ(memcmp(block, eight, 8), 0);
    uint8_t three[3] = {9, 9, 9};
    // The smaller block goes into the old memory and the recorded size drops to 3. The next set is
    // measured against that 3, not against the 8 bytes first taken.
    VAR_setBlockData("B", three, 3);
    EXPECT_EQ(VAR_getBlockData("B"), block);
    EXPECT_EQ(VAR_getBlockDataSize("B"), 3);
    VAR_setBlockData("B", eight, 8);
    EXPECT_NE(VAR_getBlockData("B"), block);  // 8 > 3: a new block
    // A string is not a block, so the block reads give null and 0 for it.
    EXPECT_EQ(VAR_getBlockData("S"), nullptr);
    EXPECT_EQ(VAR_getBlockDataSize("S"), 0);
}

TEST_F(Var, AsStringAlwaysTerminates) {
    VAR_setString("S", "abcdef");
    // Four bytes hold three characters and the terminator, so "abcdef" is cut to "abc". Filling
    // with 'x' first shows that the terminator is really written.
    char out[4];
    memset(out, 'x', sizeof out);
    VAR_getAsString("S", out, sizeof out);
    EXPECT_STREQ(out, "abc");
    VAR_setData("D", reinterpret_cast<void *>(0x1234));
    char text[32];
    VAR_getAsString("D", text, sizeof text);
    EXPECT_STREQ(text, "(void *)0x00001234");
}

TEST_F(Var, FullArenaRefusesTheSetAndLeavesTheVariable) {
    int32_t capacity = 0;
    // A count of 100 makes a table for 200 entries, so adding 64 to that table's size leaves
    // exactly 64 bytes for the records.
    int32_t table = HASH_calcTableSize(200, &capacity);
    init(100, table + 64);
    // Five 12-byte records fit in 64 bytes (the top must stay below the end).
    for (int i = 0; i < 5; ++i) ASSERT_EQ(VAR_setInt(("K" + std::to_string(i)).c_str(), i), 1);
    EXPECT_EQ(printed, "");
    // Five records use 60 bytes and a sixth would need 72, so the set is refused with one report
    // and no half-made key stays behind.
    EXPECT_EQ(VAR_setInt("K5", 5), 0);
    EXPECT_EQ(VAR_exists("K5"), 0);
    EXPECT_EQ(countLines(printed), 1);
    // A failed change of type must leave the old int intact, so the room has to be found before
    // the variable is touched.
    EXPECT_EQ(VAR_setString("K0", "a text too long for the arena"), 0);
    EXPECT_EQ(VAR_getType("K0"), VARTYPE_INT);
    EXPECT_EQ(VAR_getInt("K0"), 0);
    EXPECT_EQ(VAR_setInt("K1", 11), 1);  // replacing needs no room
    EXPECT_EQ(VAR_getInt("K1"), 11);
    EXPECT_EQ(countLines(printed), 2);
}

TEST_F(Var, FullTableRefusesNewKeys) {
    // Memory is plentiful here, so the refusal of the third key can only come from the full table.
    init(1, BYTES);  // 2 entries
    EXPECT_EQ(VAR_setInt("A", 1), 1);
    EXPECT_EQ(VAR_setInt("B", 2), 1);
    EXPECT_EQ(VAR_setString("C", "x"), 0);
    EXPECT_EQ(VAR_exists("C"), 0);
    EXPECT_EQ(countLines(printed), 1);
    EXPECT_EQ(VAR_setInt("A", 3), 1);
    EXPECT_EQ(VAR_getInt("A"), 3);
}

std::vector<std::string> loads;
int32_t unloads;
const char iniImage[] = "[S]\nA=1\nB=2\n";
void *fakeLoad(const char *name, uint32_t flags, int32_t *size) {
    // Name and flags are recorded together, so the test also fixes the flag value 256 passed to
    // the loader.
    loads.push_back(std::string(name) + "/" + std::to_string(flags));
    if (strcmp(name, "missing.ini") == 0) return nullptr;
    *size = static_cast<int32_t>(strlen(iniImage));
    return const_cast<char *>(iniImage);
}
void fakeUnload(void *) { ++unloads; }

TEST_F(Var, ReadFromIniFileGoesThroughTheLoader) {
    VAR_setFileLoader(nullptr, nullptr);
    EXPECT_EQ(VAR_readFromINIFile("a.ini", nullptr), 0);
    VAR_setFileLoader(fakeLoad, fakeUnload);
    loads.clear();
    unloads = 0;
    EXPECT_EQ(VAR_readFromINIFile("a.ini", "p"), 2);
    EXPECT_EQ(VAR_getInt("P/S/B"), 2);
    // What was loaded is handed back once; the missing file adds no unload, because there is
    // nothing to give back.
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(VAR_readFromINIFile("missing.ini", nullptr), 0);
    // The lockout acts before the loader is asked, so the locked read leaves no entry in loads.
    VAR_lockoutINIFiles(1);
    EXPECT_EQ(VAR_readFromINIFile("a.ini", nullptr), 0);
    VAR_lockoutINIFiles(0);
    EXPECT_EQ(loads, (std::vector<std::string>{"a.ini/256", "missing.ini/256"}));
    EXPECT_EQ(unloads, 1);
    VAR_setFileLoader(nullptr, nullptr);
}

// A settings file holding bytes no text holds is named once (its text is
// still read); padding NULs at its end are not damage.
TEST_F(Var, ADamagedSettingsFileIsNamed) {
    // Static, because the loader is a plain function pointer and its lambda can capture nothing.
    // The image must also outlive each read.
    static std::string image;
    VAR_setFileLoader(
        [](const char *, uint32_t, int32_t *size) -> void * {
            *size = static_cast<int32_t>(image.size());
            return image.data();
        },
        nullptr);
    // NULs count as padding only when no text follows them. Four leading NULs are therefore
    // reported, at byte 0, though both keys after them are read. In the last case the bad byte
    // follows the five characters "A=1", newline and "B", hence byte 5. The explicit lengths keep
    // the NULs in the strings.
    const struct {
        std::string text;
        int32_t count;
        const char *line;
    } cases[] = {
        {"[S]\r\nA=1\tB\n\x1A", 1, ""},
        {std::string("[S]\nA=1\n\0\0\0", 11), 1, ""},
        {std::string("\0\0\0\0A=1\nB=2\n", 12), 2, "VAR: d.ini is damaged: byte 0 is not text\n"},
        {"A=1\nB\x01=2\n", 2, "VAR: d.ini is damaged: byte 5 is not text\n"},
    };
    for (const auto &c : cases) {
        image = c.text;
        printed.clear();
        EXPECT_EQ(VAR_readFromINIFile("d.ini", nullptr), c.count) << c.text;
        EXPECT_EQ(printed, c.line) << c.text;
    }
    VAR_setFileLoader(nullptr, nullptr);
}

TEST(VarStartUp, StartUpSizesHold2048Variables) {
    // VAR_init is given no buffer, so the console memory has to be ready before it is called.
    TESTRAM_init();
    ASSERT_EQ(VAR_init(750, 51200, 0), 1);
    EXPECT_EQ(VAR_isInitialized(), 1);
    EXPECT_EQ(VAR_init(750, 51200, 0), 1);  // a second call changes nothing
    alignas(4) static uint8_t other[4096];
    // A table already exists, so this returns 1 instead of an address and the new buffer is not
    // taken up.
    EXPECT_EQ(VAR_initAt(10, other, sizeof other), reinterpret_cast<void *>(1));
    // The count passed was 750, yet 2048 variables fit and only the next one is refused.
    for (int i = 0; i < 2048; ++i) ASSERT_EQ(VAR_setInt(("KEY" + std::to_string(i)).c_str(), i), 1) << i;
    EXPECT_EQ(VAR_setInt("ONE_MORE", 1), 0);
    EXPECT_EQ(VAR_getInt("KEY2047"), 2047);
    VAR_purge();
    EXPECT_EQ(VAR_isInitialized(), 0);
    EXPECT_EQ(VAR_setInt("KEY1", 1), 0);  // sets before initialisation do nothing
    // Checks that filling and purging the table left the memory heap intact.
    EXPECT_EQ(MEM_validate(), 1);
}

}  // namespace
