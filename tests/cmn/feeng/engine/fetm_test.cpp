// The front end's competition glue over the real competition engine and a
// small database: the advance after a match by the global status, a
// friendly and a league fixture handed to the match and back, the season
// dialog's lines from a string table of marked texts, its reward granted
// once, the line split, the league table and the art names.
#include "cmn/src/feeng/engine/fetm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/lineup.h"
#include "core/calllog.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "platform/host/host.h"
#include "cmn/src/db/vzdbmatch.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedialog.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tmpopup.h"
#include "cmn/src/tm/vztm.h"
#include "cmn/src/tm/vztmai.h"
#include "cmn/src/unlock/unlock.h"
#include "cmn/src/util/var.h"
#include "tests/cmn/tm/tmstart.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/cmn/db/lineupfixture.h"
#include "tests/cmn/fakeloader.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tests/support/kernelenv.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"
#include "tests/support/text16.h"
#include "tools/lib/locwriter.h"
#include "tools/lib/trmwriter.h"

namespace {

using Lines = std::vector<std::u16string>;

// Team ids in the test database. LONG is in the database but in none of the competition scripts.
enum { HOME = 41, AWAY = 42, THIRD = 43, FOURTH = 44, LONG = 45 };

// 38 characters: nearly as long as a team's name can be.
const char16_t longName[] = u"Athletic Association Of Somewhere Else";

// home and away are positions in the group's team list, not team ids: with the teams HOME, AWAY,
// THIRD, FOURTH, at(0, 1, 1) is HOME against AWAY on day 1.
TRMFIXTURE at(uint8_t home, uint8_t away, uint8_t day) { return {home, away, 24, day, 11, 0}; }

// One round of four clubs (mode 22), the home club against the away club
// first.
std::vector<uint8_t> leagueScript() {
    return TRMWRITER().gameMode(22).competitions(1).stageCounts({1})
        .createGroup(0).groupType(2).competition(0).stage(0).teamCount(4).teams({HOME, AWAY, THIRD, FOURTH})
        .advanceCount(1)
        .schedule({at(0, 1, 1), at(2, 3, 1), at(0, 2, 8), at(1, 3, 8), at(3, 0, 15), at(1, 2, 15)})
        .finish();
}

// The special competition (mode 25) as a one-match final.
std::vector<uint8_t> specialFinalScript() {
    return TRMWRITER().gameMode(25).competitions(1).stageCounts({1})
        .createGroup(0).groupType(4).competition(0).stage(0).teamCount(2).teams({HOME, AWAY})
        .playoffRound(7).schedule({{0, 1, 20, 20, 4, 0}}).finish();
}

// The home club stands last, at position 3, and all three fixtures set it against position 0, the
// third club. The finished ladder in the advance test still has some of them unplayed.
std::vector<uint8_t> ladderScript() {
    std::vector<int32_t> teams = {THIRD, FOURTH, AWAY, HOME};
    std::vector<TRMFIXTURE> fixtures;
    for (uint8_t d = 1; d <= 3; d++) fixtures.push_back({3, 0, 20, d, 3, 0});
    return TRMWRITER().gameMode(TMMODE_LADDER).competitions(1).stageCounts({1})
        .createGroup(0).groupType(2).competition(0).stage(0).teamCount(4).teams(teams).schedule(fixtures).finish();
}

// Just the first two rounds of the four-club league, shared by modes 3 and 18, which differ here
// in nothing but the mode number.
std::vector<uint8_t> seasonScript(int32_t mode) {
    return TRMWRITER().gameMode(mode).competitions(1).stageCounts({1})
        .createGroup(0).groupType(2).competition(0).stage(0).teamCount(4).teams({HOME, AWAY, THIRD, FOURTH})
        .schedule({at(0, 1, 1), at(2, 3, 1), at(0, 2, 8), at(1, 3, 8)})
        .finish();
}

DBWDATABASE database() {
    DBWDATABASE db;
    DBWSTRINGS eng{"eng", {u"League"}, {}, {}};
    DBWGROUP league{10, 0, false, true, {}};
    const struct {
        uint16_t id;
        const char16_t *name;
    } clubs[] = {{HOME, u"Albion"}, {AWAY, u"Rovers"}, {THIRD, u"United"}, {FOURTH, u"Wanderers"}, {LONG, longName}};
    for (const auto &c : clubs) {
        DBWTEAM team;
        team.id = c.id;
        int32_t k = 0;
        for (const LINEUPMEMBER &m : LINEUPTEST_squad(16)) {
            DBWPLAYER p;
            // Player ids come from the club: HOME is 41, so its players are 4100 to 4115. The
            // league test picks its scorer, 4109, by this rule.
            p.id = static_cast<uint16_t>(c.id * 100 + k++);
            p.position = m.position;
            for (uint8_t &a : p.attributes) a = m.level;
            db.players.push_back(p);
            // The names carry no ids, so they are pushed in step with the players, and further
            // down with the teams. Their order is what pairs a name with its record.
            eng.players.push_back({u"Pat", u"Player"});
            team.squad.push_back({p.id, m.shirt, m.start});
        }
        db.teams.push_back(team);
        league.members.push_back(c.id);
        eng.teams.push_back({u"ABC", u"Short", c.name, c.name});
    }
    db.groups = {league};
    db.languages = {eng};
    return db;
}

// How each text the dialog uses is filled in: its slots.
const std::map<int32_t, const char16_t *> &slots() {
    // The number and kind of conversions matter, because a text whose slots do not fit the
    // arguments is shown unformatted. With 8873 taking a name and a number, a run lost after 31
    // reads "id 8873 Albion 31".
    static const std::map<int32_t, const char16_t *> s = {
        {8777, u" %s"}, {8616, u" %d"}, {8873, u" %s %d"}, {8596, u" %s %s"}, {8953, u" %s %s"}, {7314, u" %s %s"},
        {1241, u" %s"}, {8593, u" %s"}, {1223, u" %s"}, {1228, u" %s"}, {8595, u" %s"}, {8839, u" %s"},
        {8601, u" %s"}, {8602, u" %s"}, {8592, u" %s"}, {8780, u" %s"}, {1225, u" %s"}, {8781, u" %s"},
        {7265, u" %s"}, {8619, u" %s"}, {1239, u" %s"}, {8871, u" %s"}, {8589, u" %s"}, {8872, u" %s"},
        {9000, u" %s"},
    };
    return s;
}

// The string table: every id the glue uses says "id N" followed by its
// slots; overrides replace single texts.
void useStrings(const std::map<int32_t, std::u16string> &overrides = {}) {
    // Static because languageInfo.file keeps pointing into it after the call. A later call
    // rebuilds the table in place, so texts must not be held across calls by pointer.
    static std::vector<uint8_t> image;
    const int32_t ids[] = {1223, 1225, 1228, 1239, 1241, 6587, 7265, 7313, 7314, 8589, 8592, 8593, 8595, 8596,
                           8601, 8602, 8616, 8619, 8625, 8626, 8638, 8639, 8640, 8642, 8777, 8778, 8779, 8780,
                           8781, 8782, 8783, 8839, 8840, 8846, 8847, 8848, 8849, 8850, 8851, 8852, 8855, 8856,
                           8857, 8858, 8870, 8871, 8872, 8873, 8926, 8927, 8953, 9000};
    LOCTABLE table;
    table.indexed = true;
    table.blocks.resize(1);
    for (int32_t id : ids) {
        table.ids.push_back(static_cast<uint16_t>(id));
        std::string plain = "id " + std::to_string(id);
        std::u16string text(plain.begin(), plain.end());
        if (auto s = slots().find(id); s != slots().end()) text += s->second;
        // Applied after the slots, so an override replaces the whole text and brings its own
        // conversions.
        if (auto o = overrides.find(id); o != overrides.end()) text = o->second;
        table.blocks[0].push_back(text);
    }
    image.clear();
    ASSERT_TRUE(LOCWRITER_build(table, image));
    LANGUAGE_showStringIDs(0);
    // Set again on every call, since rebuilding the vector may move its storage.
    languageInfo.file = image.data();
}

// Runs the competition code over in-memory files: a database, its strings and one script per mode.
// Tests go through FETM_initMode, FETM_tournamentUpdate, FETM_gotoBackEnd, playMatch and
// FETM_returnToFrontEnd in that order, each step working on the global season left by the one
// before.
class Glue : public DbTest {
protected:
    alignas(4) uint8_t varMem[16384];

    void SetUp() override {
        DbTest::SetUp();
        auto &files = FAKELOADER_files();
        files.clear();
        const DBWDATABASE db = database();
        ASSERT_TRUE(DBWRITER_buildMain(db, files["data\\cmn\\fe\\vzdb.dbi"]));
        ASSERT_TRUE(DBWRITER_buildStrings(db, 0, files["data\\cmn\\fe\\vzdb_eng.dbi"]));
        files["data\\cmn\\fe\\friendly.trm"] = TRMWRITER_friendly();
        // Each script stands under the file name its mode loads: world for 22, special for 25,
        // ladder for 24, england for 3 and zuz for 18.
        files["data\\cmn\\fe\\world.trm"] = leagueScript();
        files["data\\cmn\\fe\\special.trm"] = specialFinalScript();
        files["data\\cmn\\fe\\ladder.trm"] = ladderScript();
        files["data\\cmn\\fe\\england.trm"] = seasonScript(3);
        files["data\\cmn\\fe\\zuz.trm"] = seasonScript(18);
        FERES_setPath(1, "data\\cmn\\fe\\");
        FERES_setLoadfunc(0, FAKELOADER_load);
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        TMTEST_startCompetitionMemory();
        // A fatal failure in a helper returns from the helper alone, so it has to be asked for
        // here before going on with memory that may not exist.
        if (HasFatalFailure()) return;
        UNLOCK_initUnlockables();
        useStrings();
        // Setting up may log calls too. The tests count from an empty log.
        CALLLOG_clear();
    }
    void TearDown() override {
        // A test that stops during a match leaves the database in match mode. The front end's
        // database is brought back before the rest is taken down.
        if (VZDB_isMatchMode()) VZDB_setDatabaseFrontEnd();
        // The pointer leads into the static string image, which the next useStrings call rebuilds.
        languageInfo.file = nullptr;
        TOURN_purgeMode();
        TOURN_freeScriptBuffer();
        VZTM_purgeTournamentMemory();
        VZSAVE_purge();
        DBLANG_purgeDBReset();
        DBLANG_PurgeDBLanguage();
        FERES_setLoadfunc(0, nullptr);
        VAR_purge();
        DbTest::TearDown();
    }
    // The match: the database in its match mode, the score, then the front
    // end's database again.
    static void playMatch(int32_t homeGoals, int32_t awayGoals) {
        DBLANG_purgeDBReset();
        VZDB_setDatabaseBackEnd();
        STATS_initMatch();
        // The score goes in after STATS_initMatch, so that starting the match statistics can't
        // wipe it. Index 0 is the home side and 1 the away side, and FETM_returnToFrontEnd later
        // takes the result from here.
        AIstats.goals[0] = homeGoals;
        AIstats.goals[1] = awayGoals;
        LINEUP_purgeMatch();
        VZDB_setDatabaseFrontEnd();
        DBLANG_initializeDBReset();
    }
    // Preparing the next year is recognised by its logged call to TMDB_resetResultNum. The log
    // must be cleared just before the step of interest, or earlier year ends count as well.
    static int32_t yearEnds() { return CALLLOG_countOf("TMDB_resetResultNum"); }
    // Counts over all groups of the running competition. With no competition the list is empty and
    // the result is 0.
    static int32_t unplayed() {
        int32_t n = 0;
        for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
            for (int32_t i = 0; i < g->scheduleLength; i++) n += !(g->schedule[i].flags & SCHED_PLAYED);
        return n;
    }
    // Looks in the first group alone, which is enough as the scripts here create one group. Gives
    // null if no competition is running or the team is not in the group, so callers check before
    // reading.
    static const TMTEAMSTATS *standing(uint16_t team) {
        const TMGROUP *g = gSeason.comp.groups;
        for (int32_t i = 0; g && i < g->teamCount; i++)
            if (g->stats[i].teamId == team) return &g->stats[i];
        return nullptr;
    }
    // The dialog's lines for pop (the engine has no pop-up of its own: its
    // refresh flag is clear, so it leaves the record as it is).
    static Lines dialog(const TMPOPUPINFO &p) {
        gSeason.comp.refresh = 0;
        pop = p;
        // One row more than the dialog has. The extra row stays filled with the marker and shows
        // any write past the end.
        uint16_t lines[FETM_DIALOGLINES + 1][FETM_LINECHARS];
        // The marker is not zero, so a line that is left unwritten or without a terminator is
        // noticed below instead of passing as empty.
        for (auto &l : lines)
            for (uint16_t &c : l) c = 0xBEEF;
        FETM_getSeasonDialogStrings(lines);
        Lines out;
        for (int32_t i = 0; i < FETM_DIALOGLINES; i++) {
            // Checked before the text is turned into a string: a zero must lie within the line's
            // own length.
            EXPECT_NE(std::find(lines[i], lines[i] + FETM_LINECHARS, 0), lines[i] + FETM_LINECHARS)
                << "line " << i << " is not terminated";
            out.push_back(TEXT16(lines[i], FETM_LINECHARS));
        }
        for (uint16_t c : lines[FETM_DIALOGLINES]) EXPECT_EQ(c, 0xBEEF) << "written past the last line";
        return out;
    }
};

// The expected dialog: the given lines, then " " up to the last line.
Lines filled(Lines lines) {
    while (lines.size() < FETM_DIALOGLINES) lines.push_back(u" ");
    return lines;
}

TEST_F(Glue, TheAdvanceFollowsTheGlobalStatus) {
    // A row gives the mode, what happens before the update, and what must hold after it: whether
    // the season is complete, how many year ends were run and whether fixtures remain unplayed.
    struct Row {
        const char *what;
        int32_t mode;
        std::function<void()> before;
        bool finishedAfter;
        int32_t yearEnds;
        bool someUnplayed;
    };
    const Row rows[] = {
        {"unfinished: only the update", 22, [] {}, false, 0, true},
        {"simulation disabled: the rest simulated, the year prepared", 22, [] { gSeason.comp.simDisabled = 1; },
         true, 1, false},
        {"finished ladder: left as it is", 24, [] { TOURN_simSeason(); }, true, 0, true},
        {"finished true season: the year prepared", 3, [] { TOURN_simSeason(); }, true, 1, false},
        {"finished true season, its year end done", 3,
         [] {
             TOURN_simSeason();
             TOURN_prepareNextSeason();
         },
         true, 0, false},
        {"finished play-off league: the year prepared", 18, [] { TOURN_simSeason(); }, true, 1, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Rows share the global season, so the previous competition has to go before the next is
        // started.
        TOURN_purgeMode();
        const int16_t users[] = {HOME};
        FETM_initMode(r.mode, 1, users);
        ASSERT_EQ(gSeason.gameMode, r.mode);
        r.before();
        // Cleared after the row's own preparation, because one row calls TOURN_prepareNextSeason
        // itself and that call must not count.
        CALLLOG_clear();
        const TOURNSNAPSHOT before = TOURNTEST_snapshot();
        FETM_tournamentUpdate(0);
        TMGLOBALSTATUS status{};
        TOURN_getGlobalStatus(&status);
        EXPECT_EQ(status.seasonComplete != 0, r.finishedAfter);
        EXPECT_EQ(yearEnds(), r.yearEnds);
        EXPECT_EQ(unplayed() > 0, r.someUnplayed);
        // A finished season for which no year end was due must come out of the update unchanged.
        // The snapshot covers the ladder and the season whose year end is already done.
        if (r.yearEnds == 0 && r.finishedAfter) TOURNTEST_expectSame(before, TOURNTEST_snapshot());
    }
}

TEST_F(Glue, AFriendlyGoesToTheMatchAndItsResultComesBack) {
    // With no competition running the match keeps the sides it has.
    FEteaminfo[0] = FETEAMINFO{};
    // An arbitrary mark. It must survive the call, which shows that the side was not refilled
    // without a competition.
    FEteaminfo[0].playerCount = 7;
    FETM_gotoBackEnd();
    EXPECT_EQ(FEteaminfo[0].playerCount, 7);
    const int16_t teams[] = {HOME, AWAY};
    FETM_initMode(2, 2, teams);
    FETM_tournamentUpdate(0);
    FETM_gotoBackEnd();
    ASSERT_TRUE(FEteaminfo[0].team && FEteaminfo[1].team);
    // Which club plays at home is not fixed for a friendly. The sum (41 + 42 = 83) and the
    // inequality together accept either order but not the same club twice.
    const uint32_t home = FEteaminfo[0].team->teamId, away = FEteaminfo[1].team->teamId;
    EXPECT_EQ(home + away, static_cast<uint32_t>(HOME + AWAY));
    EXPECT_NE(home, away);
    // The whole squad from the database, 16 players per club, is handed to the match.
    EXPECT_EQ(FEteaminfo[0].playerCount, 16);
    playMatch(2, 1);
    FETM_returnToFrontEnd(0);
    // Goals are stored by side, not by club, so 2 and 1 are expected whichever club was at home.
    const SCHEDULE &played = gSeason.comp.groups->schedule[0];
    EXPECT_TRUE(played.flags & SCHED_PLAYED);
    EXPECT_EQ(played.homeGoals, 2);
    EXPECT_EQ(played.awayGoals, 1);
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    // A friendly is a competition of one match, so its result completes the season.
    EXPECT_EQ(status.seasonComplete, 1);
}

TEST_F(Glue, AStoredCupSetsUpTheMatchAndTheAttractModesIsShortAndDry) {
    OPTIONS_init();
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const int16_t teams[] = {HOME, AWAY};
    FETM_initMode(2, 2, teams);
    FETM_tournamentUpdate(0);
    // Outside the attract mode it is the back end's set-up alone.
    for (int32_t mode : {2, 1}) {
        OPTIONS_setInternalGameMode(options, mode);
        OPTIONS_setWeather(options, 2);
        OPTIONS_setHalfLength(options, 3);
        FETM_gotoBackEnd();
        // The options as FETM_gotoBackEnd alone leaves them. Outside the attract mode
        // FETM_storeCup has to produce the same bytes, so the two settings are put back to their
        // starting values before it runs.
        const GAMEOPTIONS plain = *options;
        OPTIONS_setWeather(options, 2);
        OPTIONS_setHalfLength(options, 3);
        // Emptied so that the teams found afterwards must have been set by FETM_storeCup and not
        // by the earlier call.
        FEteaminfo[0] = FEteaminfo[1] = FETEAMINFO{};
        FETM_storeCup();
        ASSERT_TRUE(FEteaminfo[0].team && FEteaminfo[1].team) << mode;
        EXPECT_EQ(FEteaminfo[0].team->teamId + FEteaminfo[1].team->teamId, static_cast<uint32_t>(HOME + AWAY));
        if (mode == 1) {
            EXPECT_EQ(OPTIONS_getWeather(options), 0);
            EXPECT_EQ(OPTIONS_getHalfLength(options), 0);
            EXPECT_EQ(OPTIONS_getDerivedHalfMinutesValue(options), 1);
            // The cast turns a negative time into a huge value, so one comparison checks for 0 or
            // 1.
            EXPECT_LE(static_cast<uint32_t>(OPTIONS_getDerivedMatchTime(options)), 1u);
        } else {
            EXPECT_EQ(std::memcmp(&plain, options, sizeof plain), 0);
        }
    }
}

TEST(CompetitionGlue, TheAiInfoBytesGoToEachSidesPossiblePositions) {
    // Twelve distinct values that fit a signed byte, from -90 at index 0 to 11 * 17 - 90 = 97. Six
    // belong to each side: side 1, position 0 takes index 6, which is 12.
    for (int32_t i = 0; i < 12; i++) _FETM_aiInfo[i] = static_cast<int8_t>(i * 17 - 90);
    FEteaminfo[0] = FEteaminfo[1] = FETEAMINFO{};
    // Marks in other fields of the record. They must stay as they are, which catches a copy that
    // reaches beyond the positions.
    FEteaminfo[0].injuredCount = FEteaminfo[0].aggregateGoals = 77;
    FETM_WRITEinterfaceTmAi();
    for (int32_t side = 0; side < 2; side++)
        for (int32_t k = 0; k < FETEAMINFO_POSITIONS; k++)
            EXPECT_EQ(FEteaminfo[side].possiblePosition[k], (side * 6 + k) * 17 - 90) << side << " " << k;
    EXPECT_EQ(FEteaminfo[0].injuredCount, 77);
    EXPECT_EQ(FEteaminfo[0].aggregateGoals, 77);
}

// The seed file from the host: absent, whole, and shorter than six seeds.
TEST(CompetitionGlue, TheSeedDebugFilePrintsTheSeedsItHolds) {
    // A directory of its own, made unique by mkdtemp, stands in as the host's root, so the seed
    // file can be absent, whole or short without touching anything else.
    char tmpl[] = "/tmp/quro_seeds_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    TESTRAM_init();
    KERNELENV_start();
    HOST_setroot(root.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    ASSERT_GT(FILESYS_init(20, 1200, 30), 0);
    ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
    // Writes the words low byte first and then cuts or pads the file to the given size, which
    // allows a file that ends in the middle of a seed.
    auto write = [&](const std::vector<int32_t> &words, size_t bytes) {
        std::vector<uint8_t> b;
        for (int32_t w : words)
            for (int32_t i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i)));
        b.resize(bytes);
        FILE *f = std::fopen((root + "/tmseeds.dat").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    };
    PRINTLINES_start();
    EXPECT_EQ(_FETM_loadTmSeedDebugFile(), 0);
    EXPECT_EQ(PRINTLINES_get(), std::vector<std::string>{"tmseeds not found\n"});
    // Seven words, of which the loader prints six: 77 is never shown.
    write({11, -2, 33, 44, 55, 66, 77}, 28);
    PRINTLINES_start();
    EXPECT_EQ(_FETM_loadTmSeedDebugFile(), 1);
    EXPECT_EQ(PRINTLINES_get(), (std::vector<std::string>{"tmseeds exists!\n", "tmseeds loaded\n", "seed 0 = 11\n",
                                                          "seed 1 = -2\n", "seed 2 = 33\n", "seed 3 = 44\n",
                                                          "seed 4 = 55\n", "seed 5 = 66\n"}));
    // Ten bytes hold two whole seeds and half of the third. Just the whole ones are printed, and
    // the load still counts as a success.
    write({5, 6, 7}, 10);
    PRINTLINES_start();
    EXPECT_EQ(_FETM_loadTmSeedDebugFile(), 1);
    EXPECT_EQ(PRINTLINES_get(),
              (std::vector<std::string>{"tmseeds exists!\n", "tmseeds loaded\n", "seed 0 = 5\n", "seed 1 = 6\n"}));
    // Released while the file system and its memory callbacks are still in place.
    _FETM_freeSeedFileMem();
    FILESYS_restore();
    HOST_setroot(nullptr);
    std::system(("rm -rf " + root).c_str());
}

TEST_F(Glue, ALeagueFixtureGoesToTheMatchAndTheStandingsTakeItsResult) {
    // Statistics of an earlier competition are cleared when a mode starts.
    const uint32_t scorer = HOME * 100 + 9;
    VZDBPLAYERSTATS earlier;
    // The read returns the slot of the record, and the write needs it to store the changed record
    // in the same place.
    const int32_t slot = VZDB_readPlayerStats(&earlier, HOME, scorer, 0);
    earlier.goals = 5;
    ASSERT_EQ(VZDB_writePlayerStats(&earlier, HOME, scorer, slot, 0), 1);
    const int16_t users[] = {HOME};
    FETM_initMode(22, 1, users);
    VZDBPLAYERSTATS now;
    VZDB_readPlayerStats(&now, HOME, scorer, 0);
    EXPECT_EQ(now.goals, 0);
    FETM_tournamentUpdate(0);
    FETM_gotoBackEnd();
    ASSERT_TRUE(FEteaminfo[0].team && FEteaminfo[1].team);
    // In a league the fixture fixes the sides, unlike in the friendly: the first one of the script
    // is HOME against AWAY.
    EXPECT_EQ(FEteaminfo[0].team->teamId, HOME);
    EXPECT_EQ(FEteaminfo[1].team->teamId, AWAY);
    playMatch(3, 0);
    FETM_returnToFrontEnd(0);
    ASSERT_TRUE(standing(HOME) && standing(AWAY));
    EXPECT_EQ(standing(HOME)->points, 3);
    EXPECT_EQ(standing(AWAY)->points, 0);
    EXPECT_EQ(standing(HOME)->goalsFor, 3);
    // The round's other fixture was simulated on the way to the next.
    EXPECT_EQ(standing(THIRD)->played + standing(FOURTH)->played, 2);
}

TEST_F(Glue, EndOfRoundAndSeasonDialogLines) {
    const std::u16string albion = u"Albion", rovers = u"Rovers", united = u"United", wanderers = u"Wanderers";
    // Starts from an all-zero record, so a case sets just the fields it is about and everything
    // else counts as absent.
    auto record = [](int32_t kind) {
        TMPOPUPINFO p{};
        p.kind = static_cast<uint8_t>(kind);
        return p;
    };
    // The teams are copied without a check against the list's room, so a case must not give more
    // than the list can hold.
    auto list = [](TMPOPUPLIST &l, std::vector<uint16_t> teams) {
        l.count = static_cast<uint8_t>(teams.size());
        for (size_t i = 0; i < teams.size(); i++) l.teams[i] = teams[i];
    };
    struct Case {
        const char *what;
        std::function<TMPOPUPINFO()> make;
        Lines lines;
    };
    const Case cases[] = {
        {"end of the season, year 1",
         [&] {
             TMPOPUPINFO p = record(21);
             // The season label counts from 2002: year 1 gives "2003 - 2004", and year -1 in the
             // next case gives "2001 - 2002".
             p.year = 1;
             // Chooses the set of texts for the slots. With it slots 2 and 3 read 8780 and 8781;
             // without it, as in the next case, they read 1225 and 7265. Empty slots write no
             // line.
             p.alternative = 1;
             p.slots[0] = HOME, p.slots[1] = AWAY, p.slots[2] = THIRD, p.slots[3] = FOURTH;
             // The two D lists have headings of their own: the first comes out under 8783 and the
             // second under 8782.
             list(p.listD[0], {THIRD, FOURTH});
             list(p.listD[1], {HOME, AWAY});
             return p;
         },
         {u"id 8777 2003 - 2004", u"id 8778 " + albion, u"id 8779 " + rovers, u"id 8780 " + united,
          u"id 8781 " + wanderers, u"  ", u"id 8783", united, wanderers, u"  ", u"id 8782", albion, rovers}},
        {"a year before the first, winners of a tournament without the season texts",
         [&] {
             TMPOPUPINFO p = record(21);
             p.year = -1;
             p.slots[2] = THIRD, p.slots[3] = FOURTH;
             return p;
         },
         {u"id 8777 2001 - 2002", u"id 1225 " + united, u"id 7265 " + wanderers, u"  "}},
        {"club championship round: three still in, one out",
         [&] {
             TMPOPUPINFO p = record(27);
             p.subKind = 5;
             // Several teams get a heading and a line each, while a single team, as in list B
             // here, goes into one text that holds its name.
             list(p.listA, {HOME, AWAY, THIRD});
             list(p.listB, {FOURTH});
             return p;
         },
         {u"id 8850", u"id 8840", albion, rovers, united, u"  ", u"id 1241 " + wanderers, u"  ", u"  "}},
        {"one still in by sub-kind, two out, one dropped",
         [&] {
             TMPOPUPINFO p = record(30);
             p.subKind = 4;
             list(p.listA, {HOME});
             list(p.listB, {AWAY, THIRD});
             // A team in list C brings up the text 8857 alone. Its name is not shown in this case.
             list(p.listC, {FOURTH});
             return p;
         },
         {u"id 8852", u"id 8595 " + albion, u"  ", u"id 8856", rovers, united, u"  ", u"id 8857", u"  ", u"  "}},
        {"a sub-kind without a text writes nothing for list A",
         [&] {
             TMPOPUPINFO p = record(22);
             // Sub-kind 9 has no text, so even a filled list A leaves just the header and the
             // blank line.
             p.subKind = 9;
             list(p.listA, {HOME});
             return p;
         },
         {u"id 8846", u"  "}},
        {"fifth slot by reason",
         [&] {
             TMPOPUPINFO p = record(31);
             // Reason 14 takes a text with two slots, the second filled by another text: 8596 is
             // given the team and 8638.
             p.slots[4] = AWAY, p.reason = 14;
             return p;
         },
         {u"id 8926", u"id 8596 " + rovers + u" id 8638", u"  "}},
        {"fifth slot of the ladder",
         [&] {
             TMPOPUPINFO p = record(33);
             // Reason 17 with kind 33 uses the two-slot text 8953 and names 8639 as its second
             // part.
             p.slots[4] = HOME, p.reason = 17;
             return p;
         },
         {u"id 8927", u"id 8953 " + albion + u" id 8639", u"  "}},
        {"fifth slot of the club championship, other reasons",
         [&] {
             TMPOPUPINFO p = record(28);
             // The kind decides when the reason has no text: kind 28 falls back to 8619 here,
             // while kind 26 in the next case gives 1239.
             p.slots[4] = HOME, p.reason = 13;
             return p;
         },
         {u"id 8851", u"id 8619 " + albion, u"  "}},
        {"fifth slot without a reason of its own",
         [&] {
             TMPOPUPINFO p = record(26);
             p.slots[4] = HOME, p.reason = 2;
             return p;
         },
         {u"id 8849", u"id 1239 " + albion, u"  "}},
        {"a forfeit of both", [&] {
             TMPOPUPINFO p = record(34);
             p.pair[0] = HOME, p.pair[1] = AWAY;
             return p;
         },
         {u"id 7313", u"  ", u"id 7314 " + albion + u" " + rovers}},
        {"a forfeit of one", [&] {
             TMPOPUPINFO p = record(34);
             // The second of the pair is empty and its name comes out as nothing, which leaves the
             // space at the end of the line.
             p.pair[0] = AWAY;
             return p;
         },
         {u"id 7313", u"  ", u"id 7314 " + rovers + u" "}},
        {"Korea's header is a space", [&] { return record(25); }, {u" ", u"  "}},
        {"an unknown kind", [&] { return record(40); }, {u"No Header Text", u"  "}},
        {"winning run going on", [&] {
             TMPOPUPINFO p = record(29);
             // State 0 means the run goes on, so the text takes the count alone. State 1 is a loss
             // and state 2 a win in the cases that follow.
             p.challengeTeam = HOME, p.challengeState = 0, p.challengeCount = 5;
             return p;
         },
         {u"id 8642", u"id 8616 5", u"  "}},
        {"winning run lost at once", [&] {
             TMPOPUPINFO p = record(29);
             // A run lost at a count of 1 uses the plain text with the name. With 31 in the next
             // case the text carries the count as well.
             p.challengeTeam = HOME, p.challengeState = 1, p.challengeCount = 1;
             return p;
         },
         {u"id 8642", u"id 1241 " + albion, u"  "}},
        {"winning run lost after 31", [&] {
             TMPOPUPINFO p = record(29);
             p.challengeTeam = HOME, p.challengeState = 1, p.challengeCount = 31;
             return p;
         },
         {u"id 8642", u"id 8873 " + albion + u" 31", u"  "}},
        {"winning run won", [&] {
             TMPOPUPINFO p = record(29);
             // A won run names the team but not the count, so the 32 does not appear.
             p.challengeTeam = HOME, p.challengeState = 2, p.challengeCount = 32;
             return p;
         },
         {u"id 8642", u"id 8871 " + albion, u"  "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dialog(c.make()), filled(c.lines));
    }
    // Building the lines only reads the record. None of the cases may start a year end.
    EXPECT_EQ(CALLLOG_countOf("TMDB_resetResultNum"), 0);
}

TEST_F(Glue, DialogLinesAreSplitAndBounded) {
    const std::u16string albion = u"Albion";
    // A won winning run, chosen because its single line comes from text 8871. Overriding that one
    // text puts any wording through the split.
    TMPOPUPINFO still{};
    still.kind = 29;
    still.challengeTeam = HOME;
    still.challengeState = 2;
    struct Case {
        const char *what;
        std::u16string text8871;
        Lines lines;
    };
    // Splits leave the space at the start of the rest. In the long line there is a space at 36,
    // but the split waits for the first one from 40 on, at 42, after "last,".
    const Case cases[] = {
        {"a backslash in the middle splits there", u"Well done\\nthe %s", {u"id 8642", u"Well done", u"the Albion", u"  "}},
        {"a backslash at the end leaves an empty rest", u"Won by %s\\", {u"id 8642", u"Won by Albion", u"", u"  "}},
        {"a long line splits at the first space after 40",
         u"The winning run of %s is over at last, well played", {u"id 8642", u"The winning run of Albion is over at last,",
                                                                  u" well played", u"  "}},
        {"85 characters without a space: cut to the line, the rest empty",
         std::u16string(85, u'x') + u"%s", {u"id 8642", std::u16string(FETM_LINECHARS - 1, u'x'), u"", u"  "}},
        {"conversions that do not fit the arguments are shown as they are", u"Won %d by %s %s",
         {u"id 8642", u"Won %d by %s %s", u"  "}},
    };
    // A long name in a list line, split at the first space after 64.
    useStrings({{8593, u"Into the next round go %s, once again"}});
    // A list line splits from 64 on. "Into the next round go " is 23 characters, the name 38 and
    // the comma 1, so the space at 62 comes too early and the line ends at the next one, at 67,
    // after "once".
    TMPOPUPINFO one{};
    one.kind = 22;
    one.subKind = 1;
    one.listA.count = 1;
    one.listA.teams[0] = LONG;
    EXPECT_EQ(dialog(one), filled({u"id 8846", u"Into the next round go Athletic Association Of Somewhere Else, once",
                                   u" again", u"  "}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole table, so an override from the case before does not linger.
        useStrings({{8871, c.text8871}});
        EXPECT_EQ(dialog(still), filled(c.lines));
    }
    useStrings();

    // Full lists (and counts beyond their room) fill the dialog and stop at
    // its last line.
    TMPOPUPINFO full{};
    full.kind = 22;
    full.subKind = 1;
    for (TMPOPUPLIST *l : {&full.listA, &full.listB, &full.listC, &full.listD[0], &full.listD[1]}) {
        // Far more than a list can hold. The dialog must stop at the eight teams there is room for
        // and not follow the count.
        l->count = 200;
        for (uint16_t &t : l->teams) t = AWAY;
    }
    // Left over on purpose: the lists use up all the lines, so neither the slot nor the pair may
    // appear or be written past the end.
    full.slots[0] = HOME;
    full.pair[0] = HOME;
    const Lines lines = dialog(full);
    Lines want = {u"id 8846", u"id 8855"};
    for (int32_t i = 0; i < 8; i++) want.push_back(u"Rovers");
    want.push_back(u"  ");
    want.push_back(u"id 8856");
    for (int32_t i = 0; i < 8; i++) want.push_back(u"Rovers");
    want.push_back(u"  ");
    want.push_back(u"id 8858");
    want.push_back(u"Rovers");
    want.push_back(u"Rovers");
    // Adds up as 2 + 8 + 1 for list A with the header, 1 + 8 + 1 for list B and 1 + 2 for what is
    // left of list C: 24 lines, exactly the dialog's size.
    ASSERT_EQ(want.size(), static_cast<size_t>(FETM_DIALOGLINES));
    EXPECT_EQ(lines, want);
}

TEST_F(Glue, TheSpecialCompetitionsRewardIsGrantedOnce) {
    const int16_t users[] = {HOME};
    FETM_initMode(25, 1, users);
    FETM_tournamentUpdate(0);
    FETM_gotoBackEnd();
    playMatch(2, 0);
    FETM_returnToFrontEnd(0);
    // The update after the return is what makes the finished final ready for its dialog.
    FETM_tournamentUpdate(0);
    CALLLOG_clear();
    // Launching the dialog grants the reward: the item is unlocked and the header set here, before
    // any line is asked for.
    ASSERT_EQ(FETM_launchSeasonDialog(), 1);
    EXPECT_EQ(CALLLOG_countOf("FEMESSAGE_sendMessage(0,10006,67)"), 1);
    EXPECT_EQ(unlockHeader, FETM_REWARDHEADER);
    EXPECT_EQ(UNLOCK_checkUnlockedItemStatus(1, 1), 1);
    // Still 0 at this point. Asking for the lines below is what marks the settings for saving, so
    // the order of these checks matters.
    EXPECT_EQ(TOURN_saveSettings(0), 0);
    uint16_t lines[FETM_DIALOGLINES][FETM_LINECHARS];
    // Called directly, not through dialog(), because here the competition engine has to supply the
    // pop-up itself.
    FETM_getSeasonDialogStrings(lines);
    Lines got;
    for (auto &l : lines) got.push_back(TEXT16(l));
    EXPECT_EQ(got, filled({u"id 8870", u"id 8596 Albion id 8870", u"  ", u" ", u"id 8872 id 8626"}));
    EXPECT_EQ(TOURN_saveSettings(0), 1);  // the settings are to be saved for the unlock
    // Written once.
    gSeason.comp.refresh = 0;
    FETM_getSeasonDialogStrings(lines);
    EXPECT_EQ(TEXT16(lines[3]), u" ");
    EXPECT_EQ(TEXT16(lines[4]), u" ");
}

TEST_F(Glue, ARewardAlreadyUnlockedIsNotGrantedAgainButTheDialogOpens) {
    // Unlocking the item beforehand is the one difference from the test above. The dialog still
    // opens with the winner's line, but without the reward lines, the header or the request to
    // save.
    UNLOCK_setUnlockedItemStatus(1, 1, 1);
    const int16_t users[] = {HOME};
    FETM_initMode(25, 1, users);
    FETM_tournamentUpdate(0);
    FETM_gotoBackEnd();
    playMatch(2, 0);
    FETM_returnToFrontEnd(0);
    FETM_tournamentUpdate(0);
    ASSERT_EQ(FETM_launchSeasonDialog(), 1);
    EXPECT_EQ(unlockHeader, 0);
    uint16_t lines[FETM_DIALOGLINES][FETM_LINECHARS];
    FETM_getSeasonDialogStrings(lines);
    Lines got;
    for (auto &l : lines) got.push_back(TEXT16(l));
    EXPECT_EQ(got, filled({u"id 8870", u"id 8596 Albion id 8870", u"  "}));
    EXPECT_EQ(TOURN_saveSettings(0), 0);
    // Nothing due: no dialog.
    EXPECT_EQ(FETM_launchSeasonDialog(), 0);
}

TEST_F(Glue, CompetitionPopUpsShowTheirTextInAMessageBox) {
    CALLLOG_clear();
    // Text id 0 stands for no message, so no box may open.
    FETM_showCompetitionPopups(nullptr, HOME, 0);
    EXPECT_EQ(CALLLOG_countOf("FEENGINE_gotoScreen(message,0)"), 0);
    FETM_showCompetitionPopups(nullptr, HOME, 9000);
    EXPECT_EQ(CALLLOG_countOf("FEENGINE_gotoScreen(message,0)"), 1);
    EXPECT_EQ(FEDIALOG_getDialogHandle(), -888);
    EXPECT_STREQ(FEDIALOG_getBoxName(), "message");
    // The text's slot takes the name of the given team, so HOME with text 9000 reads "id 9000
    // Albion".
    EXPECT_EQ(TEXT16(FEDIALOG_getLine(0)), u"id 9000 Albion");
    // Any status that is not 0 will do. Resolving must put it back to 0 and return 0.
    fetm_compPopupStatus = 5;
    EXPECT_EQ(FETM_resolveCompetitionPopups(), 0);
    EXPECT_EQ(fetm_compPopupStatus, 0);
}

TEST(CompetitionGlue, LeagueSeasonModes) {
    // Pairs of league id and season mode. Leagues without a mode of their own give 0, and so do 0
    // and -1, so callers need no check of their own before asking.
    const int32_t pairs[][2] = {{13, 3},  {19, 4},  {16, 5},  {31, 6},  {50, 7},  {53, 8},  {39, 18},
                                {4, 9},   {189, 10}, {56, 11}, {28, 12}, {80, 13}, {41, 14}, {10, 15},
                                {83, 19}, {25, 16}, {308, 17}, {78, 0},  {76, 0},  {332, 0}, {0, 0}, {-1, 0}};
    for (const auto &p : pairs) EXPECT_EQ(FETM_getGameMode(p[0]), p[1]) << "league " << p[0];
}

TEST(CompetitionGlue, SplittingALine) {
    // result tells whether anything was split off. When it is 0 both outputs are expected empty.
    struct Case {
        const char16_t *text;
        int32_t width;
        int32_t result;
        std::u16string first, rest;
    };
    // 70 characters with the one space at 60, before the width of 64. The search goes forward from
    // the width, finds no space and hands back the whole text as the first line.
    const std::u16string seventy = std::u16string(60, u'a') + u" " + std::u16string(9, u'b');
    // Here the space lies at 66, past the width, so the first line is longer than the width asked
    // for. The width is where the search starts, not a limit.
    const std::u16string longer = std::u16string(66, u'c') + u" and more";
    const Case cases[] = {
        {u"ab\\\\cd", 64, 1, u"ab", u"cd"},     // the rest from two characters after the backslash
        {u"ab\\ncd", 64, 1, u"ab", u"cd"},
        {u"abc\\", 64, 1, u"abc", u""},        // nothing after the backslash
        {u"abc\\n", 64, 1, u"abc", u""},
        {u"\\abc", 64, 0, u"", u""},           // a backslash first does not count
        {seventy.c_str(), 64, 1, seventy, u""},  // no space at or after the width
        {longer.c_str(), 64, 1, std::u16string(66, u'c'), u" and more"},
        {u"a b", 64, 0, u"", u""},
        {u"a b", 1, 1, u"a", u" b"},           // the space at the width itself
        {u"ab", 0, 1, u"ab", u""},
    };
    for (const Case &c : cases) {
        const std::u16string text = c.text;
        // Zeroed, so a call that returns 0 without writing still compares as empty.
        uint16_t first[FETM_LINECHARS] = {}, rest[FETM_LINECHARS] = {};
        EXPECT_EQ(_fetmStringSplit(reinterpret_cast<const uint16_t *>(c.text), first, rest, c.width), c.result)
            << std::string(text.begin(), text.end());
        EXPECT_EQ(TEXT16(first), c.first);
        EXPECT_EQ(TEXT16(rest), c.rest);
    }
    // In place, and a text longer than a line is read to the line's length.
    uint16_t line[FETM_LINECHARS], rest[FETM_LINECHARS];
    // 100 characters, more than a line holds. Up to the terminator a line takes 79: 70 of d, the
    // space and 8 of e, which is why the rest ends after 8.
    const std::u16string hundred = std::u16string(70, u'd') + u" " + std::u16string(29, u'e');
    uint16_t source[128] = {};
    std::memcpy(source, hundred.c_str(), hundred.size() * 2);
    std::memcpy(line, source, sizeof line);
    line[FETM_LINECHARS - 1] = 0;
    // Source and first part are the same buffer, so the rest must be copied out before the line is
    // cut.
    ASSERT_EQ(_fetmStringSplit(line, line, rest, 64), 1);
    EXPECT_EQ(TEXT16(line), std::u16string(70, u'd'));
    EXPECT_EQ(TEXT16(rest), u" " + std::u16string(8, u'e'));
    // The uncut source gives the same rest, which shows that reading stops at the line's length
    // even when the text goes on.
    ASSERT_EQ(_fetmStringSplit(source, line, rest, 64), 1);
    EXPECT_EQ(TEXT16(rest), u" " + std::u16string(8, u'e'));
}

class ArtNames : public testing::Test {
protected:
    alignas(4) uint8_t varMem[16384];
    void SetUp() override {
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        OPTIONS_init();
    }
    void TearDown() override {
        // A global that the code under test reads. It goes back to 0 so that later tests start
        // without a chosen art set.
        FETM_progressiveArtIndex = 0;
        VAR_purge();
    }
};

TEST_F(ArtNames, TheProgressiveModesArtByIndexOrConfiguration) {
    struct Case {
        int32_t gameMode, index, variable;  // variable -1: not set
        const char *pause, *popups;
    };
    // Only mode 12 varies the names: 6 adds "s" and 7 adds "g". A configured 6 or 7 wins over the
    // index, as with index 7 and variable 6, which gives "pauses". Any other value, such as 5, is
    // ignored and the index decides.
    const Case cases[] = {
        {2, 6, -1, "pause", "popups"},     {12, 0, -1, "pause", "popups"},   {12, 6, -1, "pauses", "popupss"},
        {12, 7, -1, "pauseg", "popupsg"},  {12, 0, 7, "pauseg", "popupsg"},  {12, 7, 6, "pauses", "popupss"},
        {12, 7, 5, "pauseg", "popupsg"},   {1, 0, 7, "pause", "popups"},
    };
    for (const Case &c : cases) {
        // Started afresh for each row, because a variable set by one row would still be there for
        // a row that expects none.
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), c.gameMode);
        FETM_progressiveArtIndex = c.index;
        if (c.variable >= 0) VAR_setInt("DEBUG_FEARTTYPE", c.variable);
        EXPECT_STREQ(FETM_getProgressivePauseName(), c.pause) << c.gameMode << " " << c.index << " " << c.variable;
        EXPECT_STREQ(FETM_getProgressivePopupName(), c.popups);
    }
}

}  // namespace
