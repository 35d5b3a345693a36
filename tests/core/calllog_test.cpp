#include "core/calllog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(CallLog, KeepsOrderAndCountsWhatDoesNotFit) {
    CALLLOG_clear();
    for (int32_t i = 0; i < CALLLOG_CAPACITY + 3; ++i) CALLLOG_add("call %d", i);
    EXPECT_EQ(CALLLOG_count(), CALLLOG_CAPACITY);
    EXPECT_EQ(CALLLOG_dropped(), 3);
    EXPECT_STREQ(CALLLOG_entry(0), "call 0");
    EXPECT_STREQ(CALLLOG_entry(CALLLOG_CAPACITY - 1), ("call " + std::to_string(CALLLOG_CAPACITY - 1)).c_str());
    EXPECT_STREQ(CALLLOG_entry(CALLLOG_CAPACITY), "");
    EXPECT_STREQ(CALLLOG_entry(-1), "");
    EXPECT_EQ(CALLLOG_countOf("call 7"), 1);

    CALLLOG_clear();
    const std::string longName(100, 'x');
    CALLLOG_add("%s", longName.c_str());
    EXPECT_EQ(std::string(CALLLOG_entry(0)), longName.substr(0, CALLLOG_NAMEBYTES - 1));
    EXPECT_EQ(CALLLOG_dropped(), 0);
}

std::vector<std::string> echoed;
void echoInto(const char *entry) { echoed.emplace_back(entry); }

// The echo sees the calls that no longer fit as well.
TEST(CallLog, EchoSeesEveryCall) {
    CALLLOG_clear();
    for (int32_t i = 0; i < CALLLOG_CAPACITY - 1; ++i) CALLLOG_add("call");
    echoed.clear();
    CALLLOG_setEcho(echoInto);
    CALLLOG_add("last %d", 1);
    CALLLOG_add("dropped %d", 2);
    CALLLOG_setEcho(nullptr);
    CALLLOG_add("unseen");
    EXPECT_EQ(echoed, (std::vector<std::string>{"last 1", "dropped 2"}));
    EXPECT_STREQ(CALLLOG_entry(CALLLOG_CAPACITY - 1), "last 1");
    EXPECT_EQ(CALLLOG_dropped(), 2);
}

// Tallies are counted by their formatted text: the quick formatting of
// text, %d and %s matches the C library's, and other formats still work.
const std::string longName(120, 'y');

TEST(CallLog, TalliesFormatAsPrintfDoes) {
    CALLLOG_clear();
    struct {
        const char *want;
        void (*call)();
    } table[] = {
        {"PLAYERTASK_defend(7)", [] { CALLLOG_tally("%s(%d)", "PLAYERTASK_defend", 7); }},
        {"GAME_updateSim(-1,2147483647)", [] { CALLLOG_tally("GAME_updateSim(%d,%d)", -1, INT32_MAX); }},
        {"min -2147483648", [] { CALLLOG_tally("min %d", INT32_MIN); }},
        {"100% 0", [] { CALLLOG_tally("100%% %d", 0); }},
        {"hex ff   3", [] { CALLLOG_tally("hex %x %3d", 255u, 3); }},
        // Cut to the name's bytes, the number lost.
        {nullptr, [] { CALLLOG_tally("%s%d", longName.c_str(), 42); }},
    };
    const std::string cut(CALLLOG_NAMEBYTES - 1, 'y');
    for (auto &c : table) {
        c.call();
        c.call();
        const char *want = c.want ? c.want : cut.c_str();
        EXPECT_EQ(CALLLOG_tallyOf(want), 2) << want;
    }
    EXPECT_EQ(CALLLOG_tallyPrefix("PLAYERTASK_"), 2);
    // Plain names, one of them too long: counted as printf would print them.
    const std::string fits(CALLLOG_NAMEBYTES - 1, 'f'), tooLong(CALLLOG_NAMEBYTES, 'z');
    for (const std::string *name : {&fits, &tooLong}) {
        CALLLOG_tally(name->c_str());
        CALLLOG_tally(name->c_str());
    }
    CALLLOG_tally("TEAM_control");
    EXPECT_EQ(CALLLOG_tallyOf(fits.c_str()), 2);
    EXPECT_EQ(CALLLOG_tallyOf(tooLong.substr(0, CALLLOG_NAMEBYTES - 1).c_str()), 2);
    EXPECT_EQ(CALLLOG_tallyOf("TEAM_control"), 1);
    EXPECT_EQ(CALLLOG_tallyPrefix("TEAM_"), 1);
}

// Every name keeps its own count up to a full table, which ignores new names
// and still counts the ones it holds; a clear starts the table afresh.
TEST(CallLog, TallyTableFillsAndClears) {
    CALLLOG_clear();
    for (int32_t round = 0; round < 2; ++round)
        for (int32_t i = 0; i < CALLLOG_TALLIES + 5; ++i) CALLLOG_tally("name %d", i);
    for (int32_t i = 0; i < CALLLOG_TALLIES; ++i)
        EXPECT_EQ(CALLLOG_tallyOf(("name " + std::to_string(i)).c_str()), 2) << i;
    EXPECT_EQ(CALLLOG_tallyOf(("name " + std::to_string(CALLLOG_TALLIES)).c_str()), 0);
    EXPECT_EQ(CALLLOG_tallyPrefix("name "), 2 * CALLLOG_TALLIES);
    // A name that is a prefix of another is a name of its own.
    CALLLOG_clear();
    CALLLOG_tally("name 1");
    CALLLOG_tally("name 10");
    CALLLOG_tally("name 1");
    EXPECT_EQ(CALLLOG_tallyOf("name 1"), 2);
    EXPECT_EQ(CALLLOG_tallyOf("name 10"), 1);
    EXPECT_EQ(CALLLOG_tallyOf("name 5"), 0);
}

// A plain name is known again by its text's address: after a clear it is a
// new name (its old tally's place may hold another), and while tracing every
// call is still logged.
TEST(CallLog, APlainNameCountedAgainAfterAClearIsANewName) {
    CALLLOG_clear();
    CALLLOG_tally("TEAM_control");
    CALLLOG_tally("TEAM_control");
    CALLLOG_clear();
    CALLLOG_tally("BALL_update");
    CALLLOG_tally("TEAM_control");
    EXPECT_EQ(CALLLOG_tallyOf("BALL_update"), 1);
    EXPECT_EQ(CALLLOG_tallyOf("TEAM_control"), 1);
    CALLLOG_setTrace(1);
    CALLLOG_tally("TEAM_control");
    CALLLOG_tally("TEAM_control");
    EXPECT_EQ(CALLLOG_countOf("TEAM_control"), 2);
    EXPECT_EQ(CALLLOG_tallyOf("TEAM_control"), 3);
    CALLLOG_clear();
}

// Plain names known by address, more of them than the table of addresses
// keeps (many texts at once, and one text at many addresses), each count
// exactly; after a clear the same addresses holding new texts are new names.
TEST(CallLog, ManyPlainNamesAtOnceKeepTheirCounts) {
    CALLLOG_clear();
    std::vector<std::array<char, 16>> names(300);
    auto fill = [&](const char *stem) {
        for (size_t i = 0; i < names.size(); ++i) {
            // The first hundred distinct; the rest share one text.
            const std::string text = i < 100 ? stem + std::to_string(i) : std::string(stem) + "shared";
            std::snprintf(names[i].data(), names[i].size(), "%s", text.c_str());
        }
    };
    fill("A");
    for (int32_t round = 0; round < 3; ++round)
        for (const auto &n : names) CALLLOG_tally(n.data());
    for (int32_t i = 0; i < 100; ++i) EXPECT_EQ(CALLLOG_tallyOf(names[i].data()), 3) << i;
    EXPECT_EQ(CALLLOG_tallyOf("Ashared"), 3 * 200);
    CALLLOG_clear();
    fill("B");
    CALLLOG_tally(names[7].data());
    CALLLOG_tally(names[150].data());
    EXPECT_EQ(CALLLOG_tallyOf("B7"), 1);
    EXPECT_EQ(CALLLOG_tallyOf("Bshared"), 1);
    EXPECT_EQ(CALLLOG_tallyPrefix("A"), 0);
    CALLLOG_clear();
}

// A name made of whole numbers is known again by its format and values:
// more sets of values in turn than it keeps, a clear between two counts, and
// tracing, which logs every call, each leave every name its own count.
TEST(CallLog, ANumberedNameCountedAgainKeepsItsOwnCount) {
    CALLLOG_clear();
    for (int32_t round = 0; round < 3; ++round)
        for (int32_t i = 0; i < 6; ++i) CALLLOG_tally("GAME_updateSim(%d,%d)", i % 2, i / 2);
    for (int32_t i = 0; i < 6; ++i) {
        const std::string name = "GAME_updateSim(" + std::to_string(i % 2) + "," + std::to_string(i / 2) + ")";
        EXPECT_EQ(CALLLOG_tallyOf(name.c_str()), 3) << name;
    }
    CALLLOG_clear();
    CALLLOG_tally("BALL_update");
    CALLLOG_tally("GAME_updateSim(%d,%d)", 0, 0);
    EXPECT_EQ(CALLLOG_tallyOf("BALL_update"), 1);
    EXPECT_EQ(CALLLOG_tallyOf("GAME_updateSim(0,0)"), 1);
    CALLLOG_setTrace(1);
    CALLLOG_tally("GAME_updateSim(%d,%d)", 0, 0);
    CALLLOG_tally("GAME_updateSim(%d,%d)", 0, 0);
    EXPECT_EQ(CALLLOG_countOf("GAME_updateSim(0,0)"), 2);
    EXPECT_EQ(CALLLOG_tallyOf("GAME_updateSim(0,0)"), 3);
    CALLLOG_clear();
}

TEST(CallLog, ScriptedResults) {
    CALLLOG_clear();
    EXPECT_EQ(CALLLOG_result("A", -1), -1);
    CALLLOG_setResult("A", 5);
    CALLLOG_setResult("A", 6);
    EXPECT_EQ(CALLLOG_result("A", -1), 6);
    for (int32_t i = 0; i < CALLLOG_RESULTS + 2; ++i) CALLLOG_setResult(("K" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(CALLLOG_result("K0", -1), 0);
    EXPECT_EQ(CALLLOG_result(("K" + std::to_string(CALLLOG_RESULTS)).c_str(), -1), -1);  // table full
    CALLLOG_clear();
    EXPECT_EQ(CALLLOG_result("A", -1), -1);
}

}  // namespace
