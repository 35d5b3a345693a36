// Test support for the competition engine: memory class 0 and the "TM PERM"
// class, a clean gSeason, scripts served from memory through the resource
// loader, and field-by-field comparison of groups and fixtures.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/feeng/feres.h"
#include "cmn/src/tm/tourn/tmscript.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztm.h"
#include "core/calllog.h"
#include "tests/cmn/fakeloader.h"
#include "tests/support/ramclass.h"
#include "tools/lib/trmwriter.h"

class TournTest : public ::testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        std::memset(&gSeason, 0, sizeof gSeason);
        ASSERT_EQ(VZTM_initTournamentMemory(), 1);
        VZSAVE_alloc();
        ASSERT_TRUE(VZSAVE_getSaveFile());
        CALLLOG_clear();
        FAKELOADER_files().clear();
        FAKELOADER_loads().clear();
        FERES_setPath(1, "data\\cmn\\fe\\");
        FERES_setLoadfunc(0, FAKELOADER_load);
    }
    void TearDown() override {
        TOURN_purgeMode();
        TOURN_freeScriptBuffer();
        VZTM_purgeTournamentMemory();
        VZSAVE_purge();
    }

public:
    // Runs a disc script from the buffer (mode 32) for the given user teams.
    static int32_t run(const std::vector<uint8_t> &bytes, const std::vector<uint16_t> &users = {}) {
        if (!bytes.empty()) TOURN_copyScript(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return start(TMMODE_BUFFER, users);
    }
    static int32_t start(int32_t mode, const std::vector<uint16_t> &users) {
        TMINITRECORD record{};
        record.mode = static_cast<uint8_t>(mode);
        record.userTeamCount = static_cast<uint8_t>(users.size());
        for (size_t i = 0; i < users.size() && i < TOURN_USERTEAMS; i++) record.userTeamIds[i] = users[i];
        return TOURN_initMode(&record);
    }
    static void serve(const std::string &name, const std::vector<uint8_t> &bytes) {
        FAKELOADER_files()["data\\cmn\\fe\\" + name] = bytes;
    }
    static std::vector<const TMGROUP *> groups() {
        std::vector<const TMGROUP *> out;
        for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next) out.push_back(g);
        return out;
    }
};

// A cup of three two-leg ties whose winners and a bye (1318, from the
// built-in lists) play two-leg semi-finals, then a one-match final in
// group 5.
inline std::vector<uint8_t> TOURNTEST_cupWithBye() {
    TRMWRITER w;
    w.gameMode(20).seasonType(0).competitions(1).stageCounts({3});
    const int32_t ties[3][2] = {{1322, 1324}, {1337, 1339}, {1341, 1335}};
    const int32_t targets[3][2] = {{3, 0}, {3, 1}, {4, 0}};
    for (int32_t t = 0; t < 3; t++)
        w.createGroup(t).groupType(4).competition(0).stage(0).playoffRound(1).teamCount(2)
            .teams({ties[t][0], ties[t][1]}).matchesPerPair(2).ingameTiebreaker(2).advanceCount(1)
            .advance(0, targets[t][0], targets[t][1])
            .schedule({{0, 1, 36, 9, 8, 0}, {1, 0, 36, 23, 8, 0}});
    for (int32_t s = 3; s < 5; s++) {
        w.createGroup(s).groupType(4).competition(0).stage(1).playoffRound(2).teamCount(2).matchesPerPair(2)
            .ingameTiebreaker(2).advanceCount(1).advance(0, 5, s - 3);
        if (s == 4) w.byesFromLists({0, 0, 1});  // the first club of the first list, in slot 1
        w.schedule({{0, 1, 36, 7, 9, 0}, {1, 0, 36, 21, 9, 0}});
    }
    w.createGroup(5).groupType(4).competition(0).stage(2).playoffRound(7).teamCount(2).matchesPerPair(1)
        .ingameTiebreaker(2).schedule({{0, 1, 40, 12, 10, 0}});
    w.playoffType(1).playoffGroups({0, 1, 2, 3, 4, 5});
    return w.finish();
}

// A cleared group as the script makes it, for expected values.
inline TMGROUP TOURNTEST_group(uint8_t id, uint8_t competition, uint8_t stage, uint8_t type) {
    TMGROUP g;
    std::memset(&g, 0, sizeof g);
    g.id = id;
    g.competition = competition;
    g.stage = stage;
    g.type = type;
    return g;
}

inline void TOURNTEST_setTeams(TMGROUP &g, const std::vector<uint16_t> &teams) {
    for (size_t i = 0; i < teams.size(); i++) g.teamIds[i] = g.stats[i].teamId = teams[i];
}

// Every field of a group up to its pointers, and its schedule length.
inline void TOURNTEST_expectGroup(const TMGROUP &want, const TMGROUP &got) {
    const uint8_t *a = reinterpret_cast<const uint8_t *>(&want), *b = reinterpret_cast<const uint8_t *>(&got);
    for (size_t i = 0; i < offsetof(TMGROUP, schedule); i++)
        EXPECT_EQ(a[i], b[i]) << "group " << int(got.id) << ", byte " << i << " of the record";
    EXPECT_EQ(want.scheduleLength, got.scheduleLength) << "group " << int(got.id);
}

inline SCHEDULE TOURNTEST_fixture(uint16_t home, uint16_t away, uint16_t date, uint16_t flags, uint8_t group,
                                  uint8_t stage, uint8_t homeSlot, uint8_t awaySlot) {
    SCHEDULE f;
    std::memset(&f, 0, sizeof f);
    f.homeTeam = home;
    f.awayTeam = away;
    f.date = date;
    f.flags = flags;
    f.group = group;
    f.stage = stage;
    f.homeSlot = homeSlot;
    f.awaySlot = awaySlot;
    return f;
}

inline void TOURNTEST_expectFixture(const SCHEDULE &want, const SCHEDULE &got, int32_t index) {
    EXPECT_EQ(want.homeTeam, got.homeTeam) << "fixture " << index;
    EXPECT_EQ(want.awayTeam, got.awayTeam) << "fixture " << index;
    EXPECT_EQ(want.date, got.date) << "fixture " << index;
    EXPECT_EQ(want.flags, got.flags) << "fixture " << index;
    EXPECT_EQ(want.group, got.group) << "fixture " << index;
    EXPECT_EQ(want.stage, got.stage) << "fixture " << index;
    EXPECT_EQ(want.homeGoals | want.awayGoals << 8, got.homeGoals | got.awayGoals << 8) << "fixture " << index;
    EXPECT_EQ(want.homeSlot, got.homeSlot) << "fixture " << index;
    EXPECT_EQ(want.awaySlot, got.awaySlot) << "fixture " << index;
    EXPECT_EQ(want.homePens | want.awayPens << 8, got.homePens | got.awayPens << 8) << "fixture " << index;
    EXPECT_EQ(want.matchNumber, got.matchNumber) << "fixture " << index;
}

// What a restore must rebuild: every group record, every fixture, the
// generator and the competition's progress.  Left out: the group and
// fixture pointers, the sequential search's scratch bit, and the flags the
// screens read and clear (each competition's last advance with its type,
// competition and stage, which a whole-season simulation does not record;
// refresh; hide-view-tables).
struct TOURNSNAPSHOT {
    std::vector<std::vector<uint8_t>> groups;
    std::vector<SCHEDULE> fixtures;
    std::vector<int32_t> progress;
};

inline TOURNSNAPSHOT TOURNTEST_snapshot() {
    TOURNSNAPSHOT s;
    const TMCOMPETITION &comp = gSeason.comp;
    for (const TMGROUP *g = comp.groups; g; g = g->next) {
        const uint8_t *b = reinterpret_cast<const uint8_t *>(g);
        s.groups.emplace_back(b, b + offsetof(TMGROUP, schedule));
        s.groups.back().push_back(static_cast<uint8_t>(g->scheduleLength));
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            SCHEDULE f = g->schedule[i];
            f.flags &= static_cast<uint16_t>(~SCHED_VISITED);
            s.fixtures.push_back(f);
        }
    }
    auto add = [&](int32_t v) { s.progress.push_back(v); };
    for (uint32_t w : comp.seeds) add(static_cast<int32_t>(w));
    add(static_cast<int32_t>(gSeason.randomCalls));
    for (const TMCOMPROW &r : comp.rows) {
        add(r.stageCount), add(r.finished), add(r.currentStage);
    }
    add(comp.currentFixture ? comp.currentFixture->matchNumber : -1);
    add(comp.nextMatchGroup), add(comp.allFinished), add(comp.userWins), add(comp.simDisabled);
    add(comp.userTeamCount);
    for (int32_t i = 0; i < TOURN_USERTEAMS; i++) add(comp.userTeamIds[i]), add(comp.userTeamStatus[i]);
    add(comp.totalTeamCount);
    // The lists up to their counts (entries past them are left over).
    for (int32_t i = 0; i < comp.totalTeamCount && i < TOURN_TOTALTEAMS; i++) add(comp.totalTeams[i]);
    add(comp.leagueSize);
    for (int32_t i = 0; i < comp.leagueSize && i < static_cast<int32_t>(std::size(comp.leagueTeams)); i++)
        add(comp.leagueTeams[i]);
    add(comp.continentalUserCount);
    for (int32_t i = 0; i < comp.continentalUserCount && i < static_cast<int32_t>(std::size(comp.continentalUsers)); i++)
        add(comp.continentalUsers[i]);
    add(gSeason.year), add(gSeason.continentalFilled), add(gSeason.seasonOver);
    return s;
}

inline void TOURNTEST_expectSame(const TOURNSNAPSHOT &want, const TOURNSNAPSHOT &got) {
    ASSERT_EQ(want.groups.size(), got.groups.size());
    for (size_t g = 0; g < want.groups.size(); g++)
        for (size_t i = 0; i < want.groups[g].size(); i++)
            ASSERT_EQ(want.groups[g][i], got.groups[g][i]) << "group " << int(want.groups[g][0]) << ", byte " << i;
    ASSERT_EQ(want.fixtures.size(), got.fixtures.size());
    for (size_t i = 0; i < want.fixtures.size(); i++)
        TOURNTEST_expectFixture(want.fixtures[i], got.fixtures[i], static_cast<int32_t>(i));
    ASSERT_EQ(want.progress.size(), got.progress.size());
    for (size_t i = 0; i < want.progress.size(); i++) EXPECT_EQ(want.progress[i], got.progress[i]) << "field " << i;
}
