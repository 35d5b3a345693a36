// The competition save block: its image read back by an independent reader,
// competitions saved part-way and rebuilt exactly from a loaded image, the
// limits of recording, and damaged images refused without a trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "cmn/src/tm/vzldsv.h"
#include "cmn/src/tm/vzsave.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tests/support/vzsaveimage.h"
#include "tools/lib/trmwriter.h"

namespace {

uint32_t seedOf() { return 7; }

using IMAGE = std::vector<uint8_t>;

uint32_t startSeeds[6];  // the generator words when the mode started

// A script whose first command names its game mode, naming another.
std::vector<uint8_t> asMode(std::vector<uint8_t> script, int32_t mode) {
    EXPECT_EQ(script.at(0), 1);  // the game-mode command
    script.at(1) = static_cast<uint8_t>(mode);
    return script;
}

class VzSave : public TournTest {
protected:
    void SetUp() override {
        TournTest::SetUp();
        TMSEASON_setSeedSource(seedOf);
        serve("germany.trm", TRMWRITER_demoSeason(4, 18, 3));
        serve("efa.trm", TRMWRITER_demoCup());
        serve("world.trm", TRMWRITER_demoTournament());
        serve("friendly.trm", TRMWRITER_friendly());
        // The demo scripts stand in for the scripts of the special modes,
        // each naming its own mode.
        serve("korea.trm", asMode(TOURNTEST_cupWithBye(), TMMODE_KOREA));
        serve("ladder.trm", asMode(TRMWRITER_demoLeague(), TMMODE_LADDER));
        serve("totalfb.trm", asMode(TRMWRITER_demoTournament(), TMMODE_TOTAL));
    }
    void TearDown() override {
        TMSEASON_setSeedSource(nullptr);
        TournTest::TearDown();
    }
    static IMAGE save() {
        IMAGE image(VZLDSV_getSaveGameSize());
        VZTM_saveGame(image.data());
        return image;
    }
    // Everything a front end start leaves: no groups, a clean season and an
    // empty block.
    static void wipe() {
        TOURN_purgeMode();
        std::memset(&gSeason, 0, sizeof gSeason);
        VZSAVE_alloc();
    }
    static int32_t load(const IMAGE &image) {
        return VZTM_loadGame(image.data(), static_cast<uint32_t>(image.size()));
    }
    static IMAGE block() { return IMAGE(VZSAVE_getSaveFile(), VZSAVE_getSaveFile() + VZSAVE_BYTES); }
    // Plays a mode from its start through games user fixtures.
    static void play(int32_t mode, uint16_t user, int32_t games) {
        wipe();  // from a clean front end, as each case stands alone
        gSeason.randomCalls = 0;  // counted from the mode's start, as a restore counts
        ASSERT_EQ(start(mode, {user}), 1);
        std::memcpy(startSeeds, gSeason.comp.seeds, sizeof startSeeds);
        TOURN_update(1);
        TOURN_simNSeasonGames(games);
        // The front end's update after the last game: a user out of a
        // tournament leaves the rest of it to the simulation.
        TOURN_update(0);
    }
};

int32_t decidedByExtraTime() {
    int32_t n = 0;
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
        for (int32_t i = 0; i < g->scheduleLength; i++) n += (g->schedule[i].flags >> SCHED_DECIDEDSHIFT & 3) != 0;
    return n;
}

int32_t played() {
    int32_t n = 0;
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
        for (int32_t i = 0; i < g->scheduleLength; i++) n += (g->schedule[i].flags & SCHED_PLAYED) != 0;
    return n;
}

TEST_F(VzSave, TheImageHoldsTheStateAtTheStatedOffsets) {
    // A second year with a second division and a next league.
    play(4, 1341, 1000);
    TOURN_prepareNextSeason();
    // The new year's replay starts from the generator words it starts with.
    std::memcpy(startSeeds, gSeason.comp.seeds, sizeof startSeeds);
    gSeason.randomCalls = 0;
    ASSERT_EQ(TOURN_initNextSeason(), 1);
    TOURN_update(1);
    TOURN_simNSeasonGames(3);
    SEASON &s = gSeason;
    s.secondDivCount = 8;
    for (int32_t i = 0; i < 8; i++) s.secondDiv[i] = static_cast<uint16_t>(1600 + i);
    s.efaQualifierCount = 2;
    s.efaQualifiers[0] = 1501, s.efaQualifiers[1] = 1502;
    s.customKind = 1;
    s.customTeamCount = 3;
    for (int32_t i = 0; i < 3; i++) s.customTeams[i] = static_cast<uint16_t>(1400 + i);
    const IMAGE image = save();
    ASSERT_EQ(image.size(), 37608u);
    const SAVEIMAGE r = SAVEIMAGE_read(image.data());
    EXPECT_EQ(r.statsOffset, 0u);
    EXPECT_EQ(r.userCount, 1);
    EXPECT_EQ(r.userIds[0], 1341);
    for (int32_t i = 0; i < 6; i++) EXPECT_EQ(r.seeds[i], startSeeds[i]) << i;
    EXPECT_EQ(r.mode, 4);
    EXPECT_EQ(r.year, 1);
    EXPECT_EQ(r.secondDivCount, 8);
    for (int32_t i = 0; i < 6; i++) EXPECT_EQ(r.secondDiv[i], 1600 + i);
    // The next league's first two entries share the second division's last.
    EXPECT_EQ(r.secondDiv[6], s.nextLeague[0]);
    EXPECT_EQ(r.secondDiv[7], s.nextLeague[1]);
    for (int32_t i = 0; i < 20; i++) EXPECT_EQ(r.nextLeague[i], s.nextLeague[i]) << i;
    for (int32_t i = 0; i < 16; i++) EXPECT_EQ(r.cupDraw[i], s.cupDraw[i]) << i;
    for (int32_t i = 0; i < 96; i++) EXPECT_EQ(r.history[i], s.historyFlags[i]) << i;
    for (int32_t i = 0; i < 32; i++) EXPECT_EQ(r.eccDraw[i], s.eccDraw[i]) << i;
    for (int32_t i = 0; i < 32; i++) EXPECT_EQ(r.efaDraw[i], s.efaDraw[i]) << i;
    EXPECT_EQ(r.efaQualifierCount, 2);
    EXPECT_EQ(r.efaQualifiers[1], 1502);
    EXPECT_EQ(r.seasonTeamCount, s.seasonTeamCount);
    for (int32_t i = 0; i < s.seasonTeamCount; i++) EXPECT_EQ(r.seasonTeams[i], s.seasonTeams[i]) << i;
    EXPECT_EQ(r.customKind, 1);
    EXPECT_EQ(r.customTeamCount, 3);
    EXPECT_EQ(r.customTeams[2], 1402);
    // This year's results, one per fixture played.
    EXPECT_EQ(static_cast<int32_t>(r.results.size()), played());
    EXPECT_EQ(static_cast<int32_t>(r.ot.size()), decidedByExtraTime());
    // The load gives the shared bytes to both lists.
    const uint16_t first = s.nextLeague[0], second = s.nextLeague[1];
    const TOURNSNAPSHOT before = TOURNTEST_snapshot();
    wipe();
    ASSERT_EQ(load(image), 1);
    EXPECT_EQ(s.year, 1);
    EXPECT_EQ(s.secondDiv[5], 1605);
    EXPECT_EQ(s.secondDiv[6], first);
    EXPECT_EQ(s.secondDiv[7], second);
    EXPECT_EQ(s.nextLeague[0], first);
    EXPECT_EQ(s.customTeams[2], 1402);
    TOURNTEST_expectSame(before, TOURNTEST_snapshot());
}

TEST_F(VzSave, ACompetitionSavedPartWayLoadsExactly) {
    const struct {
        int32_t mode;
        uint16_t user;
        int32_t games;
    } cases[] = {
        {4, 1341, 0}, {4, 1341, 5}, {4, 1341, 33}, {4, 1341, 1000}, {TMMODE_EFA, 1318, 1},
        {TMMODE_EFA, 1318, 3}, {TMMODE_KOREA, 1318, 2}, {TMMODE_LADDER, 1318, 2}, {TMMODE_TOTAL, 1318, 1},
        {TMMODE_TOTAL, 1318, 2}, {TMMODE_WORLD, 1318, 1},
    };
    int32_t withExtraTime = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " after " + std::to_string(c.games));
        play(c.mode, c.user, c.games);
        withExtraTime += decidedByExtraTime() > 0;
        const TOURNSNAPSHOT before = TOURNTEST_snapshot();
        const IMAGE image = save();
        wipe();
        ASSERT_EQ(load(image), 1);
        TOURNTEST_expectSame(before, TOURNTEST_snapshot());
        EXPECT_EQ(block(), image);  // the rebuild recorded nothing twice
    }
    EXPECT_GT(withExtraTime, 0);  // ties went to extra time or penalties
}

TEST_F(VzSave, RestoreEdges) {
    // No stored results: the competition at its start, after the update
    // the hub makes before the first match (the ties before the user's on
    // his match day simulated).
    gSeason.randomCalls = 0;
    ASSERT_EQ(start(TMMODE_EFA, {1318}), 1);
    const IMAGE empty = save();
    ASSERT_EQ(SAVEIMAGE_read(empty.data()).results.size(), 0u);
    TOURN_update(1);
    const TOURNSNAPSHOT fresh = TOURNTEST_snapshot();
    wipe();
    ASSERT_EQ(load(empty), 1);
    TOURNTEST_expectSame(fresh, TOURNTEST_snapshot());

    // A season whose cup ties went to extra time and penalties: each
    // record names its fixture's outcome.
    play(4, 1341, 1000);
    const IMAGE image = save();
    const SAVEIMAGE r = SAVEIMAGE_read(image.data());
    ASSERT_GE(r.ot.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(r.ot.size()), decidedByExtraTime());
    for (const SAVEIMAGE_OT &ot : r.ot) {
        SCHEDULE *f = TMCOMP_getMatchNumber(&gSeason.comp, ot.matchNumber);
        ASSERT_TRUE(f) << ot.matchNumber;
        EXPECT_EQ(f->flags >> SCHED_DECIDEDSHIFT & 3, ot.decidedBy);
        EXPECT_EQ(f->homePens, ot.homePens);
        EXPECT_EQ(f->awayPens, ot.awayPens);
    }

    // An extra-time count of 0: no record applied.
    IMAGE noOt = image;
    noOt[3390] = 0;
    wipe();
    ASSERT_EQ(load(noOt), 1);
    EXPECT_EQ(decidedByExtraTime(), 0);

    // Two records of one fixture: the newest is applied first, so the older
    // one stands.
    IMAGE twice = image;
    const size_t n = r.ot.size();
    twice[3390] = static_cast<uint8_t>(n + 1);
    uint8_t *extra = twice.data() + 3392 + 6 * n;
    extra[0] = r.ot[0].decidedBy == 1 ? 2 : 1;
    extra[2] = static_cast<uint8_t>(r.ot[0].matchNumber);
    extra[3] = static_cast<uint8_t>(r.ot[0].matchNumber >> 8);
    extra[4] = 9, extra[5] = 8;
    wipe();
    ASSERT_EQ(load(twice), 1);
    const SCHEDULE *f = TMCOMP_getMatchNumber(&gSeason.comp, r.ot[0].matchNumber);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->flags >> SCHED_DECIDEDSHIFT & 3, r.ot[0].decidedBy);
    EXPECT_EQ(f->homePens, r.ot[0].homePens);
    EXPECT_EQ(f->awayPens, r.ot[0].awayPens);

    // Fewer results than the play stored: the replay stops where they end,
    // the fixtures after them unplayed and the stored ones kept.
    IMAGE shorter = image;
    shorter[3874] = 2, shorter[3875] = 0;
    wipe();
    ASSERT_EQ(load(shorter), 1);
    const SAVEIMAGE got = SAVEIMAGE_read(VZSAVE_getSaveFile());
    ASSERT_GE(got.results.size(), 2u);
    for (size_t i = 0; i < 2; i++) EXPECT_EQ(got.results[i], r.results[i]) << i;
    EXPECT_LT(played(), static_cast<int32_t>(r.results.size()));
    EXPECT_GE(played(), 2);
}

TEST_F(VzSave, RecordingStopsAtTheBlocksRoom) {
    VZSAVE_resetResultNum();
    const IMAGE before = block();
    for (int32_t i = 0; i < VZSAVE_MAXRESULTS; i++)
        ASSERT_EQ(VZSAVE_addResults(static_cast<uint8_t>(i % 7), static_cast<uint8_t>(i % 5)), 1) << i;
    for (int32_t i = 0; i < VZSAVE_MAXOTRESULTS; i++) ASSERT_EQ(VZSAVE_addOTResults(2, static_cast<uint16_t>(i), 4, 3), 1);
    const IMAGE full = block();
    EXPECT_EQ(VZSAVE_addResults(1, 1), 0);
    EXPECT_EQ(VZSAVE_addOTResults(1, 99, 0, 0), 0);
    EXPECT_EQ(VZSAVE_getNumResults(), VZSAVE_MAXRESULTS);
    EXPECT_EQ(VZSAVE_getNumOTResults(), VZSAVE_MAXOTRESULTS);
    EXPECT_EQ(block(), full);
    // The areas after the results and the records are untouched.
    EXPECT_TRUE(std::equal(before.begin() + VZSAVE_STATSAT, before.end(), full.begin() + VZSAVE_STATSAT));
    EXPECT_EQ(full[VZSAVE_RESULTCOUNTAT - 2], before[VZSAVE_RESULTCOUNTAT - 2]);

    // Read back: results in order (1 while more follow), then 0, 0; the
    // records from the last.
    VZSAVE_prepareRestore();
    uint8_t goals[2];
    for (int32_t i = 0; i < VZSAVE_MAXRESULTS; i++) {
        EXPECT_EQ(VZSAVE_getResults(goals), i + 1 < VZSAVE_MAXRESULTS ? 1 : 0);
        EXPECT_EQ(goals[0], i % 7);
        EXPECT_EQ(goals[1], i % 5);
    }
    goals[0] = goals[1] = 9;
    EXPECT_EQ(VZSAVE_getResults(goals), 0);
    EXPECT_EQ(goals[0] | goals[1], 0);
    uint8_t by, home, away;
    uint16_t match;
    EXPECT_EQ(VZSAVE_getOTResults(&by, &match, &home, &away), VZSAVE_MAXOTRESULTS - 1);
    EXPECT_EQ(match, VZSAVE_MAXOTRESULTS - 1);
    for (int32_t i = VZSAVE_MAXOTRESULTS - 2; i >= 0; i--) EXPECT_EQ(VZSAVE_getOTResults(&by, &match, &home, &away), i);
    EXPECT_EQ(match, 0);
    EXPECT_LT(VZSAVE_getOTResults(&by, &match, &home, &away), 0);
    VZSAVE_resetResultNum();
    EXPECT_EQ(VZSAVE_getNumResults() | VZSAVE_getNumOTResults(), 0);
}

TEST_F(VzSave, ADamagedImageIsRefusedAndChangesNothing) {
    play(4, 1341, 4);
    const IMAGE sound = save();
    auto put16 = [](IMAGE &m, size_t at, uint32_t v) { m[at] = static_cast<uint8_t>(v), m[at + 1] = static_cast<uint8_t>(v >> 8); };
    const struct {
        const char *what;
        void (*damage)(IMAGE &);
    } cases[] = {
        {"statistics offset 4", [](IMAGE &m) { m[12] = 4; }},
        {"statistics offset past the block", [](IMAGE &m) { m[15] = 0x80; }},
        {"1,377 results", [](IMAGE &m) { m[3874] = 1377 & 0xFF, m[3875] = 1377 >> 8; }},
        {"65,535 results", [](IMAGE &m) { m[3874] = m[3875] = 0xFF; }},
        {"81 extra-time records", [](IMAGE &m) { m[3390] = 81; }},
        {"255 extra-time records", [](IMAGE &m) { m[3390] = 255; }},
        {"9 user teams", [](IMAGE &m) { m[2708] = 9; }},
        {"9 second division teams", [](IMAGE &m) { m[2771] = 9; }},
        {"7 qualifiers", [](IMAGE &m) { m[2772] = 7; }},
        {"33 season teams", [](IMAGE &m) { m[2770 + 488] = 33; }},
        {"65 custom teams", [](IMAGE &m) { m[2770 + 490] = 65; }},
        {"a package script without its end", [](IMAGE &m) {
             m[2768] = TMMODE_BUFFER;
             std::memset(m.data() + 33510, 0x01, 4098);
         }},
        {"a package script ending past what the buffer takes", [](IMAGE &m) {
             m[2768] = TMMODE_BUFFER;
             std::memset(m.data() + 33510, 0x01, 4098);
             m[33510 + 4096] = m[33510 + 4097] = 0xFF;
         }},
    };
    const TOURNSNAPSHOT running = TOURNTEST_snapshot();
    const IMAGE held = block();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        IMAGE damaged = sound;
        c.damage(damaged);
        EXPECT_EQ(VZLDSV_checkBlock(damaged.data(), static_cast<uint32_t>(damaged.size())), 0);
        EXPECT_EQ(load(damaged), 0);
        EXPECT_EQ(block(), held);
        TOURNTEST_expectSame(running, TOURNTEST_snapshot());
    }
    // A short image, and the limits themselves, which are sound.
    EXPECT_EQ(VZTM_loadGame(sound.data(), VZSAVE_BYTES - 1), 0);
    IMAGE limits = sound;
    limits[2771] = 8, limits[2772] = 6, limits[2770 + 488] = 32, limits[2770 + 490] = 64, limits[2708] = 1;
    EXPECT_EQ(VZLDSV_checkBlock(limits.data(), static_cast<uint32_t>(limits.size())), 1);
    put16(limits, 3874, 1376);
    limits[3390] = 80;
    EXPECT_EQ(VZLDSV_checkBlock(limits.data(), static_cast<uint32_t>(limits.size())), 1);
}

TEST_F(VzSave, APackageScriptWithAnFFOperandKeepsItsWholeBody) {
    // The custom name's first unit 0x00FF puts 0xFF inside the script.
    const std::vector<uint8_t> script = TRMWRITER(true)
                                            .customName(u"\u00ffCup")
                                            .gameMode(TMMODE_BUFFER).seasonType(0).numYears(1).numRelegated(0).competitions(1)
                                            .stageCounts({1}).createGroup(0).groupType(2).competition(0).stage(0)
                                            .teamCount(4).teams({1318, 1320, 1322, 1324}).points(3, 1, 0)
                                            .matchesPerPair(2).ingameTiebreaker(0)
                                            .schedule({{0, 1, 36, 9, 8, 0}, {2, 3, 36, 9, 8, 0},
                                                       {1, 0, 36, 16, 8, 0}, {3, 2, 36, 16, 8, 0}})
                                            .finish();
    ASSERT_FALSE(script.empty());
    ASSERT_EQ(script[script.size() - 1], 0xFF);
    ASSERT_EQ(script[script.size() - 2], 0xFF);
    const size_t firstFF = std::find(script.begin(), script.end(), 0xFF) - script.begin();
    ASSERT_LT(firstFF, script.size() - 2);
    ASSERT_EQ(TOURN_setCustomScript(script.data(), static_cast<uint32_t>(script.size())), 1);
    gSeason.randomCalls = 0;
    TMINITRECORD record{};
    record.mode = TMMODE_BUFFER;
    record.userTeamCount = 1;
    record.userTeamIds[0] = 1318;
    ASSERT_EQ(TOURN_initMode(&record), 1);
    TOURN_update(1);
    TOURN_simNSeasonGames(1);
    const TOURNSNAPSHOT before = TOURNTEST_snapshot();
    const IMAGE image = save();
    const SAVEIMAGE r = SAVEIMAGE_read(image.data());
    EXPECT_TRUE(std::equal(script.begin(), script.end(), r.script));
    EXPECT_TRUE(std::all_of(r.script + script.size(), r.script + 4098, [](uint8_t b) { return b == 0; }));
    wipe();
    ASSERT_EQ(load(image), 1);
    TOURNTEST_expectSame(before, TOURNTEST_snapshot());

    // A script without its end within 4,096 bytes gets one after them.
    std::vector<uint8_t> endless(5000, 0x01);
    VZSAVE_saveCustomScript(endless.data(), static_cast<uint32_t>(endless.size()));
    const uint8_t *area = VZSAVE_getCustomScript();
    EXPECT_EQ(area[4095], 0x01);
    EXPECT_EQ(area[4096], 0xFF);
    EXPECT_EQ(area[4097], 0xFF);
}

}  // namespace
