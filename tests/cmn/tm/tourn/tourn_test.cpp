// The competition engine's public side: starting a mode, the mode and
// script tables, the competition generator, the script copies and the
// tournament memory.
#include "cmn/src/tm/tourn/tourn.h"

#include <algorithm>
#include <set>

#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/vzscript.h"
#include "core/mem.h"
#include "tests/cmn/calllogview.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tools/lib/trmwriter.h"

namespace {

using Tourn = TournTest;

// The generator as plain arithmetic: six 16-bit words, w5 added into w4
// with carry up to w0, then the six words counted up as one number.
struct REFERENCE {
    uint32_t w[6];
    uint32_t next() {
        uint32_t carry = 0;
        uint32_t sum = w[4] + w[5];
        w[4] = sum % 65536;
        carry = sum / 65536;
        for (int j = 3; j >= 0; j--) {
            sum = w[j] + w[j + 1] + carry;
            w[j] = sum % 65536;
            carry = sum / 65536;
        }
        uint32_t r = w[0];
        int j = 5;
        while (j >= 0) {
            w[j] = (w[j] + 1) % 65536;
            if (j == 0) r = (r + 1) % 65536;
            if (w[j] != 0) break;
            j--;
        }
        return r;
    }
};

TEST_F(Tourn, RandomFollowsTheAddWithCarryChain) {
    struct CASE {
        uint32_t seeds[6];
        std::vector<uint32_t> first;  // worked out by hand
    };
    const CASE cases[] = {
        {{0, 0, 0, 0, 0, 0}, {0, 1, 7}},
        {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFE}},
        {{0, 0, 0, 0, 0, 0xFFFF}, {0}},  // every word wraps, and the count reaches the result
        {{0x1234, 0x8000, 0x8000, 0x7FFF, 0xFFFF, 0x0001}, {}},
        {{0xBEEF, 0x0001, 0xFFFE, 0x0000, 0x8001, 0xFFFF}, {}},
    };
    for (const CASE &c : cases) {
        std::copy(c.seeds, c.seeds + 6, gSeason.comp.seeds);
        gSeason.randomCalls = 0;
        REFERENCE ref;
        std::copy(c.seeds, c.seeds + 6, ref.w);
        for (size_t n = 0; n < 5000; n++) {
            const uint32_t want = ref.next(), got = TOURN_random();
            ASSERT_EQ(got, want) << "call " << n;
            if (n < c.first.size()) {
                EXPECT_EQ(got, c.first[n]) << "call " << n;
            }
        }
        EXPECT_TRUE(std::equal(ref.w, ref.w + 6, gSeason.comp.seeds));
        EXPECT_EQ(gSeason.randomCalls, 5000u);
    }
    std::fill(gSeason.comp.seeds, gSeason.comp.seeds + 6, 0);
    gSeason.comp.seeds[5] = 0xFFFF;
    TOURN_random();
    EXPECT_TRUE(std::all_of(gSeason.comp.seeds, gSeason.comp.seeds + 6, [](uint32_t w) { return w == 0; }));
}

TEST_F(Tourn, ModesResolveTheirScriptsAndClasses) {
    struct CASE {
        int32_t mode;
        const char *script;
        int32_t season, trueSeason, highLevel;
    };
    const CASE cases[] = {
        {0, "", 0, 0, 2},           {1, "friendly.trm", 0, 0, 0}, {2, "friendly.trm", 0, 0, 1},
        {3, "england.trm", 1, 1, 3}, {12, "israel.trm", 1, 1, 3},  {15, "denmark.trm", 1, 1, 3},
        {16, "holland.trm", 0, 1, 2}, {17, "portugal.trm", 1, 1, 3}, {18, "zuz.trm", 1, 0, 3},
        {19, "korea.trm", 1, 0, 3},  {20, "efa.trm", 0, 0, 2},     {21, "ecc.trm", 0, 0, 2},
        {22, "world.trm", 0, 0, 5},  {24, "ladder.trm", 0, 0, 5},  {26, "totalfb.trm", 0, 0, 5},
        {27, "clubcham.trm", 0, 0, 4}, {28, "", 0, 0, 2},          {33, "", 0, 0, 2},
        {34, "friendly.trm", 0, 0, 2}, {255, "", 0, 0, 2},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_STREQ(VZSCRIPT_scriptName(c.mode), c.script);
        EXPECT_EQ(TOURN_isSeasonMode(c.mode), c.season);
        EXPECT_EQ(TOURN_isTrueSeasonMode(c.mode), c.trueSeason);
        gSeason.gameMode = static_cast<uint8_t>(c.mode);
        EXPECT_EQ(TOURN_getHighLevelMode(), c.highLevel);
        EXPECT_EQ(TOURN_getGameMode(), c.mode);
    }
    struct CUSTOM {
        int32_t kind, userTeams, size;
        int32_t teams;
        const char *script;
    };
    const CUSTOM customs[] = {
        {0, 1, 0, 4, "x_l4.trm"},    {1, 1, 1, 8, "x_l8k4.trm"}, {2, 2, 2, 12, "x_k12.trm"},
        {1, 5, 3, 20, "x_l20k16.trm"},  // five user teams raise the size by one
        {0, 1, 5, 32, "x_k32.trm"},  {2, 1, 5, 32, "x_k32.trm"}, {0, 1, 6, 64, ""},
    };
    for (const CUSTOM &c : customs) {
        SCOPED_TRACE(c.script);
        uint16_t chosen[64] = {1318, 1320, 1322, 1324, 1335};
        TOURN_customSettings(c.kind, c.userTeams, c.size, chosen);
        EXPECT_EQ(gSeason.customTeamCount, c.teams);
        EXPECT_EQ(TOURN_getCustomMode(), c.kind + c.teams);
        EXPECT_STREQ(VZSCRIPT_scriptName(TMMODE_CUSTOM), c.script);
        EXPECT_EQ(gSeason.comp.userTeamCount, c.userTeams);
        // Filled without repeats, as far as the 32 league clubs of the lists go.
        std::multiset<uint16_t> teams;
        for (int32_t i = 0; i < c.teams; i++)
            if (gSeason.customTeams[i]) teams.insert(gSeason.customTeams[i]);
        EXPECT_EQ(std::set<uint16_t>(teams.begin(), teams.end()).size(), teams.size());
        EXPECT_EQ(teams.size(), static_cast<size_t>(std::min(c.teams, 32)));
        for (int32_t u = 0; u < c.userTeams; u++) EXPECT_EQ(teams.count(chosen[u]), 1u);
    }
}

TEST_F(Tourn, FriendlyStartsInOrderFromItsScriptFile) {
    serve("friendly.trm", TRMWRITER_friendly());
    ASSERT_EQ(start(TMMODE_FRIENDLY, {1318, 1335}), 1);
    ASSERT_EQ(FAKELOADER_loads().size(), 1u);
    EXPECT_EQ(FAKELOADER_loads()[0].first, "data\\cmn\\fe\\friendly.trm");
    EXPECT_EQ(FAKELOADER_loads()[0].second, 256u);
    const std::vector<std::string> want = {"TMDB_resetResultNum", "TMDB_saveInitFactors"};
    EXPECT_EQ(CALLLOGVIEW_entries(), want);
    const std::vector<const TMGROUP *> g = groups();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(gSeason.comp.refresh, 1);
    EXPECT_EQ(gSeason.scriptLoaded, 1);
    EXPECT_EQ(TOURN_scriptLength(), 0u);  // the buffer is freed after the run
    uint16_t users[8];
    ASSERT_EQ(TOURN_getUserTeams(users), 2);
    EXPECT_EQ(users[1], 1335);
    // A second start purges the first script's groups.
    ASSERT_EQ(start(TMMODE_FRIENDLY, {1320, 1322}), 1);
    ASSERT_EQ(groups().size(), 1u);
    EXPECT_EQ(gSeason.comp.groups->teamIds[0], 1320);
    // A test start runs the buffer over the groups left by the last run:
    // they are freed, not lost.
    const uint32_t cls = static_cast<uint32_t>(VZTM_getMemClass());
    const int32_t freeBytes = MEM_totalunused(cls);
    const std::vector<uint8_t> friendly = TRMWRITER_friendly();
    TOURN_copyScript(friendly.data(), static_cast<uint32_t>(friendly.size()));
    TMINITRECORD record{};
    record.kind = 1;
    record.mode = TMMODE_FRIENDLY;
    ASSERT_EQ(TOURN_initMode(&record), 1);
    EXPECT_EQ(groups().size(), 1u);
    EXPECT_EQ(MEM_totalunused(cls), freeBytes);
}

// A damaged script file starts nothing and is named: cut short of its end
// byte (what is left would run as a friendly without its match), or stopped
// by the interpreter.
TEST_F(Tourn, ADamagedScriptFileIsNamedAndStartsNothing) {
    const std::vector<uint8_t> friendly = TRMWRITER_friendly();
    std::vector<uint8_t> cut(friendly.begin(), friendly.begin() + static_cast<long>(friendly.size() / 2));
    std::vector<uint8_t> inverted = friendly;
    for (uint8_t &b : inverted) b = static_cast<uint8_t>(~b);
    struct Case {
        const char *label;
        std::vector<uint8_t> file;
        const char *line;
    } cases[] = {
        {"cut", cut, "competition: friendly.trm is damaged: it has no end\n"},
        {"inverted", inverted, "competition: friendly.trm is damaged\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        serve("friendly.trm", c.file);
        testing::internal::CaptureStdout();
        EXPECT_EQ(start(TMMODE_FRIENDLY, {1318, 1335}), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_TRUE(groups().empty());
        EXPECT_EQ(gSeason.scriptLoaded, 0);
    }
}

TEST_F(Tourn, NextSeasonRunsTheScriptAgain) {
    serve("england.trm", TRMWRITER_demoLeague());
    ASSERT_EQ(start(3, {1318}), 1);
    gSeason.newSeason = 1;
    CALLLOG_clear();
    ASSERT_EQ(TOURN_initNextSeason(), 1);
    // The year's generator words are stored for its replay, then the mode.
    const std::vector<std::string> want = {"TMDB_saveInitFactors", "TMDB_savePostInitFactors"};
    EXPECT_EQ(CALLLOGVIEW_entries(), want);
    EXPECT_EQ(gSeason.newSeason, 0);
    ASSERT_EQ(groups().size(), 1u);
    EXPECT_EQ(gSeason.comp.groups->scheduleLength, 12);
    // A script that no longer loads leaves the season as it was.
    FAKELOADER_files().clear();
    EXPECT_EQ(TOURN_initNextSeason(), 0);
    EXPECT_EQ(groups().size(), 1u);
}

TEST_F(Tourn, ModesWithoutAScriptStartNothing) {
    serve("friendly.trm", TRMWRITER_friendly());
    ASSERT_EQ(start(TMMODE_FRIENDLY, {1318, 1335}), 1);
    const std::vector<int32_t> modes = {3, 28, TMMODE_CUSTOM};  // no file, no row, the 64-team custom size
    uint16_t chosen[64] = {1318};
    TOURN_customSettings(0, 1, 6, chosen);
    for (int32_t mode : modes) {
        SCOPED_TRACE(mode);
        CALLLOG_clear();
        EXPECT_EQ(start(mode, {1318}), 0);
        EXPECT_TRUE(CALLLOGVIEW_calls("TMCOMP_").empty());
        EXPECT_EQ(TOURN_scriptLength(), 0u);
    }
    // The running friendly is left as it was.
    EXPECT_EQ(groups().size(), 1u);
}

TEST_F(Tourn, TournamentMemoryHoldsTheScriptsGroups) {
    const uint32_t cls = static_cast<uint32_t>(VZTM_getMemClass());
    EXPECT_GT(MEM_totalunused(cls), VZTM_PERMBYTES - 1024);
    EXPECT_LE(MEM_totalunused(cls), VZTM_PERMBYTES);
    // A full class: the first group does not fit and the mode does not start.
    std::vector<void *> fill;
    while (void *b = MEM_alloc("fill", 256, cls)) fill.push_back(b);
    serve("friendly.trm", TRMWRITER_friendly());
    EXPECT_EQ(start(TMMODE_FRIENDLY, {1318, 1335}), 0);
    EXPECT_EQ(gSeason.comp.groups, nullptr);
    for (void *b : fill) MEM_free(b);
    // Without the class nothing starts either.
    VZTM_purgeTournamentMemory();
    EXPECT_EQ(VZTM_getMemClass(), -1);
    EXPECT_EQ(start(TMMODE_FRIENDLY, {1318, 1335}), 0);
    ASSERT_EQ(VZTM_initTournamentMemory(), 1);
    EXPECT_EQ(start(TMMODE_FRIENDLY, {1318, 1335}), 1);
}

}  // namespace
