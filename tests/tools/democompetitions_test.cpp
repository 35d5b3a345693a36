// The demo data set's competition scripts, as the data-set maker writes
// them, run by the competition engine with every club of the demo database
// as the player's (alone, and with a second player): no club is fixed into
// a round after the first, where a player's club could meet itself; no club
// meets itself in play; the player's club plays; and once the mode is over
// the winner shown is the winner of the script's final, in the groups whose
// ids the engine reads; every knock-out tie stands in its competition's
// knock-out index.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "cmn/src/tm/vzscript.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tools/lib/demodb.h"
#include "tests/support/demodata.h"

namespace {

// Every competition script of the demo data set, by file name.
std::map<std::string, std::vector<uint8_t>> writtenScripts() {
    const std::string dir = DEMODATA_root();
    std::map<std::string, std::vector<uint8_t>> out;
    if (!dir.empty()) {
        const std::string folder = dir + "/qurodemo/data/cmn/fe/";
        if (DIR *d = opendir(folder.c_str())) {
            while (const dirent *e = readdir(d)) {
                const std::string name = e->d_name;
                if (name.size() < 4 || name.compare(name.size() - 4, 4, ".trm") != 0) continue;
                std::ifstream in(folder + name, std::ios::binary);
                out[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            closedir(d);
        }
    }
    return out;
}

uint32_t fixedSeed() { return 11; }

class DemoCompetitions : public TournTest {
protected:
    void SetUp() override {
        TournTest::SetUp();
        TMSEASON_setSeedSource(fixedSeed);
    }
    void TearDown() override {
        TMSEASON_setSeedSource(nullptr);
        TournTest::TearDown();
    }
};

int32_t slotsOf(const TMGROUP *g) { return TMGROUP_clamp(g->teamCount, TMGROUP_SLOTS); }

// The clubs a script fixes into groups after the first round.
std::string laterStageClubs() {
    std::string out;
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next) {
        if (g->stage == 0) continue;
        for (int32_t i = 0; i < TMGROUP_SLOTS; i++)
            if (g->teamIds[i]) out += " group " + std::to_string(g->id) + " slot " + std::to_string(g->teamIds[i]);
        for (int32_t i = 0; i < g->byeCount && i < TMGROUP_SLOTS; i++)
            if (g->byeTeamIds[i]) out += " group " + std::to_string(g->id) + " bye " + std::to_string(g->byeTeamIds[i]);
    }
    return out;
}

// Clubs twice in a group, or against themselves.
std::string selfMeetings() {
    std::string out;
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next) {
        for (int32_t i = 0; i < slotsOf(g); i++)
            for (int32_t j = 0; j < i; j++)
                if (g->teamIds[i] && g->teamIds[i] == g->teamIds[j])
                    out += " group " + std::to_string(g->id) + " holds " + std::to_string(g->teamIds[i]) + " twice";
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            const SCHEDULE &f = g->schedule[i];
            if (f.homeTeam && f.homeTeam == f.awayTeam)
                out += " group " + std::to_string(g->id) + " plays " + std::to_string(f.homeTeam) + " against itself";
        }
    }
    return out;
}

bool playedIn(uint16_t team) {
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            const SCHEDULE &f = g->schedule[i];
            if ((f.flags & SCHED_PLAYED) && (f.homeTeam == team || f.awayTeam == team)) return true;
        }
    return false;
}

// The single group of a competition's last stage: its final (or league);
// null when that stage has no group or several.
const TMGROUP *finalOf(int32_t competition) {
    const TMCOMPROW &row = gSeason.comp.rows[competition];
    const TMGROUP *found = nullptr;
    int32_t count = 0;
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
        if (g->competition == competition && g->stage == row.stageCount - 1) found = g, count++;
    return count == 1 ? found : nullptr;
}

// Knock-out ties missing from their competition's knock-out index, which
// the tree view walks.
std::string unindexedTies() {
    std::string out;
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next) {
        if (g->type != TMGT_KNOCKOUT) continue;
        const TMPLAYOFF &p = gSeason.comp.playoffs[g->competition];
        const int32_t n = TMGROUP_clamp(p.groupCount, TOURN_PLAYOFFGROUPS);
        if (std::find(p.groupIds, p.groupIds + n, g->id) == p.groupIds + n)
            out += " group " + std::to_string(g->id) + " of competition " + std::to_string(g->competition);
    }
    return out;
}

// The stages of the running mode whose standings come back empty (no
// table, no tie), and "no fixtures" or "no player fixtures" when the
// fixture lists have none: what the standings, tree and fixture screens
// would show as blank.
std::string emptyScreens() {
    std::string out;
    auto standings = std::make_unique<TMSTANDINGSINFO>();
    for (int32_t c = 0; c < gSeason.comp.competitionCount && c < TOURN_COMPETITIONS; c++)
        for (int32_t s = 0; s < gSeason.comp.rows[c].stageCount; s++) {
            *standings = {};
            const int32_t rc = TOURN_getStandingsInfo(standings.get(), c, s);
            if (rc != 0 || (standings->tableCount == 0 && standings->tieCount == 0))
                out += " competition " + std::to_string(c) + " stage " + std::to_string(s);
        }
    std::vector<uint8_t> fixtures(TMINFO_fixturesBytes(400));
    auto *list = reinterpret_cast<TMFIXTURESINFO *>(fixtures.data());
    if (TOURN_getFixturesInfo(list, 400, 0, 0) == 0) out += " no fixtures";
    if (TOURN_getFixturesInfo(list, 400, 1, 0) == 0) out += " no player fixtures";
    return out;
}

bool modeOver() {
    const TMCOMPETITION &comp = gSeason.comp;
    for (int32_t c = 0; c < comp.competitionCount && c < TOURN_COMPETITIONS; c++)
        if (!comp.rows[c].finished) return false;
    return comp.competitionCount > 0;
}

TEST_F(DemoCompetitions, EveryScriptFollowsTheEnginesGroupsAndPlacement) {
    const std::map<std::string, std::vector<uint8_t>> scripts = writtenScripts();
    ASSERT_GE(scripts.size(), 11u);
    std::vector<uint16_t> clubs;
    for (const DBWTEAM &t : DEMODB_database().teams) clubs.push_back(t.id);
    ASSERT_GT(clubs.size(), 40u);
    for (const auto &[name, bytes] : scripts) {
        serve(name, bytes);
        std::vector<int32_t> modes;
        for (int32_t m = 1; m <= 34; m++)
            if (m != TMMODE_BUFFER && m != 29 && name == VZSCRIPT_scriptName(m)) modes.push_back(m);
        EXPECT_FALSE(modes.empty()) << name << " is no mode's script";
        for (const int32_t mode : modes) {
            SCOPED_TRACE(name + " as mode " + std::to_string(mode));
            ASSERT_EQ(start(mode, {}), 1);
            EXPECT_EQ(laterStageClubs(), "");
            if (mode != TMMODE_FRIENDLY && mode != TMMODE_ATTRACT && mode != 34) { EXPECT_EQ(unindexedTies(), ""); }
            if (TOURN_isTrueSeasonMode(mode)) {
                // A season puts the player's club into its domestic cup: a
                // script without one leaves it no place there.
                EXPECT_GT(gSeason.comp.rows[1].stageCount, 0) << "no domestic cup";
                // The year end reads the cup's and the continental cups' finals
                // from these groups.
                const int32_t finals[4] = {0, 59, 64, 65};
                for (int32_t c = 1; c < 4; c++) {
                    if (!gSeason.comp.rows[c].stageCount) continue;
                    const TMGROUP *g = finalOf(c);
                    ASSERT_TRUE(g) << "competition " << c;
                    EXPECT_EQ(g->id, finals[c]) << "competition " << c;
                }
            }
            // A season is played by clubs of its league (the league chosen
            // picks the mode) or by the default clubs of the continental
            // cups it runs; other modes take any club.  The world tour, the
            // ladder and the other bonus modes take one player.
            std::vector<uint16_t> players = clubs;
            // The club championship is played by the clubs of its league.
            if (mode == TMMODE_CLUBCHAMP) {
                players.clear();
                for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
                    if (g->stage == 0) players.insert(players.end(), g->teamIds, g->teamIds + slotsOf(g));
            }
            if (TOURN_isTrueSeasonMode(mode)) {
                const TMGROUP *league = TMCOMP_findGroup(&gSeason.comp, 0);
                ASSERT_TRUE(league);
                players.assign(league->teamIds, league->teamIds + slotsOf(league));
                const TMSEASONRULE &rule = *TMSEASON_rules(mode);
                for (uint16_t t : rule.eccTeams)
                    if (t && gSeason.comp.rows[2].stageCount) players.push_back(t);
                for (uint16_t t : rule.efaTeams)
                    if (t && gSeason.comp.rows[3].stageCount) players.push_back(t);
            }
            const bool onePlayer = TOURN_getHighLevelMode() == 5;
            // The hub's first look, as the front end takes it: started,
            // then moved on to the player's first fixture.
            if (mode != TMMODE_FRIENDLY && mode != TMMODE_ATTRACT && mode != 34) {
                ASSERT_EQ(start(mode, {players[0]}), 1);
                TOURN_update(1);
                EXPECT_EQ(emptyScreens(), "");
            }
            for (size_t k = 0; k < players.size(); k++) {
                std::vector<std::vector<uint16_t>> runs = {{players[k]}};
                if (!onePlayer) runs.push_back({players[k], players[(k + 1) % players.size()]});
                for (const std::vector<uint16_t> &users : runs) {
                    SCOPED_TRACE("player club " + std::to_string(users[0]) + (users.size() > 1 ? " and another" : ""));
                    ASSERT_EQ(start(mode, users), 1);
                    // Strong players go as far as the script takes them.
                    for (uint16_t u : users) TOURN_setTeamBias(u, 1);
                    TOURN_simSeason();
                    ASSERT_EQ(selfMeetings(), "");
                    for (uint16_t u : users) EXPECT_TRUE(playedIn(u)) << u << " never plays";
                    ASSERT_TRUE(modeOver());
                    if (mode == TMMODE_LADDER) {
                        // The climb ends at the top or back at the bottom;
                        // the player's club is shown, with a trophy only
                        // from the top rung.
                        const int32_t rung = gSeason.comp.groups->ladderPosition;
                        EXPECT_TRUE(rung == 0 || rung == 15) << "rung " << rung;
                        EXPECT_EQ(TOURN_getDisplayTeamID(), users[0]);
                        EXPECT_EQ(TOURN_displayUserNoTrohpy(), rung != 0);
                        continue;
                    }
                    const TMGROUP *final = finalOf(0);
                    ASSERT_TRUE(final);
                    const uint32_t winner = TMSEASON_getWinningTeamID(final->id);
                    EXPECT_NE(winner, 0u);
                    ASSERT_EQ(TOURN_getDisplayTeamID(), winner) << "the final is group " << int(final->id);
                }
            }
        }
    }
}


// A season is played in the league its club was chosen from: the script of
// the mode that each front-end league starts puts every club of that
// league into the season's league table, so that a player's club plays in
// it and the season goes on into its next year.
TEST_F(DemoCompetitions, ASeasonsLeagueHoldsTheClubsOfTheLeagueThatStartsIt) {
    const std::map<std::string, std::vector<uint8_t>> scripts = writtenScripts();
    ASSERT_FALSE(scripts.empty());
    int32_t seasons = 0;
    for (const DBWGROUP &league : DEMODB_database().groups) {
        const int32_t mode = FETM_getGameMode(league.id);
        if (!mode || league.members.empty()) continue;
        const auto script = scripts.find(VZSCRIPT_scriptName(mode));
        if (script == scripts.end()) continue;
        SCOPED_TRACE("league " + std::to_string(league.id) + " starts mode " + std::to_string(mode));
        ++seasons;
        serve(script->first, script->second);
        ASSERT_EQ(start(mode, {league.members[0]}), 1);
        const TMGROUP *table = TMCOMP_findGroup(&gSeason.comp, 0);
        ASSERT_TRUE(table);
        for (uint16_t club : league.members)
            EXPECT_NE(std::find(table->teamIds, table->teamIds + slotsOf(table), club), table->teamIds + slotsOf(table))
                << club << " is not in the season's league";
    }
    EXPECT_GT(seasons, 0);
}

}  // namespace
