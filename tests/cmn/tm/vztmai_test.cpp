// The match interface: the set-up of the next fixture's match over a small
// database (sides, squads and their counts, internal options, the
// surroundings), the hand-back of a result through the database's match
// mode, a quit match, the friendlies' history and the refused hand-back.
#include "cmn/src/tm/vztmai.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/stats/stats.h"
#include "core/calllog.h"
#include "cmn/src/db/vzdbmatch.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztm.h"
#include "cmn/src/tm/vztmbe.h"
#include "cmn/src/tm/vztmsetupai.h"
#include "core/random.h"
#include "tests/cmn/tm/tmstart.h"
#include "tests/cmn/db/lineupfixture.h"
#include "tests/cmn/fakeloader.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tests/support/printlines.h"
#include "tools/lib/trmwriter.h"

namespace {

// The ids also serve as script team numbers and as the stem of the player ids, so the checks
// compare them directly with what the set-up loads.
enum { HOME = 41, AWAY = 42, THIRD = 43, FOURTH = 44 };

// The team's id fills the hundreds, so squads of up to 100 never share an id: the home club's
// player 9 is 4109, the away club's player 3 is 4203.
uint16_t playerOf(uint32_t team, int32_t k) { return static_cast<uint16_t>(team * 100 + k); }

// Four clubs: the home club has 20 listed players (11 starters, 5 on the
// bench, 4 reserves), the away club 14, the others 16; the home club names the away club as
// its rival (not the other way round) and has a ground of its own.
DBWDATABASE database() {
    DBWDATABASE db;
    DBWSTRINGS eng{"eng", {u"League"}, {}, {}};
    DBWGROUP league{10, 0, false, true, {}};
    for (uint16_t id : {HOME, AWAY, THIRD, FOURTH}) {
        DBWTEAM team;
        team.id = id;
        // Set for the home club alone. The set-up check sees it inverted: teamFlags is 0 for this
        // club and 1 for the away club.
        team.flagE = id == HOME;
        if (id == HOME) {
            team.rival1 = AWAY;
            // The ground, boards and mowing pattern hold values the league case looks for again in
            // the options (7, 9 and 5), which shows that they came from the home side's record.
            team.stadium = 7;
            team.nation = 58;
            team.flagsLevel = 3;
            team.flares = team.flashes = team.streamers = true;
            team.adBoards = 9;
            team.mowPattern = 5;
        }
        int32_t k = 0;
        // The squad sizes set what a roster can hold: 20 leaves four reserves outside the 16 that
        // are loaded, 14 leaves a roster short, and 16 fills it exactly.
        for (const LINEUPMEMBER &m : LINEUPTEST_squad(id == HOME ? 20 : id == AWAY ? 14 : 16)) {
            DBWPLAYER p;
            // k counts in list order, so playerOf(team, 0) is the first listed player. The tie for
            // top scorer depends on that order.
            p.id = playerOf(id, k++);
            p.position = m.position;
            for (uint8_t &a : p.attributes) a = m.level;
            db.players.push_back(p);
            // One name is pushed for each player pushed, and one for each team below, so that the
            // name lists run in step with the records.
            eng.players.push_back({u"Pat", u"Player"});
            team.squad.push_back({p.id, m.shirt, m.start});
        }
        db.teams.push_back(team);
        league.members.push_back(id);
        eng.teams.push_back({u"T", u"Team", u"Team", u"Team"});
    }
    db.groups = {league};
    db.languages = {eng};
    return db;
}

// The database loaded as at start-up (so that the match mode can bind it
// again), the competition memory and the options.
class MatchInterface : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        auto &files = FAKELOADER_files();
        files.clear();
        // The same description feeds both writers, so the main file and the string file agree on
        // players and teams.
        const DBWDATABASE db = database();
        ASSERT_TRUE(DBWRITER_buildMain(db, files["feart\\vzdb.dbi"]));
        ASSERT_TRUE(DBWRITER_buildStrings(db, 0, files["feart\\vzdb_eng.dbi"]));
        FERES_setPath(1, "feart\\");
        FERES_setLoadfunc(0, FAKELOADER_load);
        TMTEST_startCompetitionMemory();
        // A failed ASSERT inside the helper returns from the helper only, so the failure has to be
        // looked for here before the set-up goes on.
        if (HasFatalFailure()) return;
        // Cleared last, so that calls logged while loading are not mixed with those of the test
        // body.
        CALLLOG_clear();
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave the match mode on. The front end's
        // database is brought back before anything is released.
        if (VZDB_isMatchMode()) VZDB_setDatabaseFrontEnd();
        TOURN_purgeMode();
        TOURN_freeScriptBuffer();
        VZTM_purgeTournamentMemory();
        VZSAVE_purge();
        DBLANG_purgeDBReset();
        DBLANG_PurgeDBLanguage();
        // The loader is a global hook. It is taken out after the purges so that the next test
        // starts without this fixture's fake files behind it.
        FERES_setLoadfunc(0, nullptr);
        DbTest::TearDown();
    }
    static GAMEOPTIONS *o() { return OPTIONS_getCurrActiveOptions(); }
    // The match: the database in its match mode while the statistics are
    // written, the match's own statistics records cleared at its end, then
    // the front end's database again.
    static void playMatch(const std::function<void()> &match) {
        // The language reset data is dropped before the switch to the match mode and built again
        // after the switch back. STATS_initMatch comes before the callback, so what the callback
        // writes into AIstats is still there for the hand-back.
        DBLANG_purgeDBReset();
        VZDB_setDatabaseBackEnd();
        STATS_initMatch();
        match();
        LINEUP_purgeMatch();
        VZDB_setDatabaseFrontEnd();
        DBLANG_initializeDBReset();
    }
    // The record is read first, so fields the edit does not touch keep their values, and it is
    // written back at the index the read returned. The ASSERT ends this helper only, not the
    // calling test, though the test still fails.
    static void setStats(uint32_t team, uint32_t player, const std::function<void(VZDBPLAYERSTATS &)> &edit) {
        VZDBPLAYERSTATS s;
        const int32_t i = VZDB_readPlayerStats(&s, team, player, 0);
        edit(s);
        ASSERT_EQ(VZDB_writePlayerStats(&s, team, player, i, 0), 1);
    }
    static VZDBPLAYERSTATS stats(uint32_t team, uint32_t player) {
        VZDBPLAYERSTATS s;
        VZDB_readPlayerStats(&s, team, player, 0);
        return s;
    }
};

// home and away are positions in the group's team list, not team ids: in the friendly's list
// {AWAY, HOME}, at(0, 1, ...) makes the away club the host. The slot is the last parameter but the
// third field, so the order changes here.
TRMFIXTURE at(uint8_t home, uint8_t away, uint8_t day, uint8_t month = 11, uint8_t slot = 24) {
    return {home, away, slot, day, month, 0};
}

// A single round of the four clubs, the home club's derby first.
std::vector<uint8_t> leagueScript() {
    // Six fixtures give each club three games. The home club (position 0) hosts positions 1 and 2
    // and then travels to position 3, so after its first two games the next fixture is FOURTH
    // against HOME.
    return TRMWRITER().gameMode(22).competitions(1).stageCounts({1})
        .createGroup(0).groupType(2).competition(0).stage(0).teamCount(4).teams({HOME, AWAY, THIRD, FOURTH})
        .advanceCount(1)
        .schedule({at(0, 1, 1), at(2, 3, 1), at(0, 2, 8), at(1, 3, 8), at(3, 0, 15), at(1, 2, 15)})
        .finish();
}

// A knock-out tie of legs legs between the third and fourth clubs (tie-break
// 3: aggregate), or a one-match final (round 7) of the home and away clubs.
std::vector<uint8_t> tieScript(int32_t legs) {
    std::vector<TRMFIXTURE> fixtures;
    // The ground changes with each leg and the legs are seven days apart: leg 0 at the third club
    // on day 1, leg 1 at the fourth club on day 8, leg 2 at the third club again on day 15.
    for (int32_t l = 0; l < legs; l++) fixtures.push_back(at(l % 2 ? 1 : 0, l % 2 ? 0 : 1, 1 + 7 * l, 3, 20));
    return TRMWRITER().gameMode(22).competitions(1).stageCounts({1})
        .createGroup(0).groupType(4).competition(0).stage(0).teamCount(2).teams({THIRD, FOURTH})
        .matchesPerPair(legs).ingameTiebreaker(3).schedule(fixtures).finish();
}

std::vector<uint8_t> finalScript() {
    return TRMWRITER().gameMode(22).competitions(1).stageCounts({1})
        .createGroup(0).groupType(4).competition(0).stage(0).teamCount(2).teams({HOME, AWAY})
        .playoffRound(7).schedule({at(0, 1, 20, 4, 20)}).finish();
}

std::vector<uint8_t> friendlyScript() {
    // The away club is listed first and so plays at home. This lets the derby check meet a host
    // that does not itself name the other club as rival.
    return TRMWRITER().gameMode(2).competitions(1).stageCounts({1})
        .createGroup(0).groupType(1).competition(0).stage(0).teamCount(2).teams({AWAY, HOME})
        .schedule({at(0, 1, 5, 6, 24)}).finish();
}

// Plays the current fixture with that score.
void playFixture(uint8_t homeGoals, uint8_t awayGoals) {
    // The score has to be in place before the updates, which carry no score themselves. The
    // closing update with 0 is the same call the tests make before they set up a match, so the
    // next fixture can be set up straight afterwards.
    TOURN_setRealGameScores(homeGoals, awayGoals, 0, 0, 0);
    TOURN_update(1);
    TOURN_update(0);
}

// A side without a loaded team reads as 0, an id none of the four clubs has, so a missing side
// fails the comparison instead of following a null pointer.
uint32_t sideTeam(int32_t side) { return FEteaminfo[side].team ? FEteaminfo[side].team->teamId : 0; }

TEST_F(MatchInterface, SetUpFromTheNextFixture) {
    // Each case names its script, the user's clubs, the scores of the user's earlier matches and
    // the sides expected next. What is special to the case is checked by its own function after
    // the common checks.
    struct CASE {
        const char *what;
        std::vector<uint8_t> script;
        std::vector<uint16_t> users;
        std::vector<std::pair<uint8_t, uint8_t>> earlier;  // legs played first
        uint32_t home, away;
        std::function<void()> check;
    };
    const CASE cases[] = {
        {"a league derby in December's evening", leagueScript(), {HOME}, {}, HOME, AWAY,
         [] {
             EXPECT_EQ(OPTIONS_getInternalDerby(o()), -1);
             EXPECT_EQ(OPTIONS_getInternalTieMode(o()), 0);
             EXPECT_EQ(OPTIONS_getInternalRoundType(o()), 1);
             // 3 stands for a match without legs. Legs themselves count from 0, as the tie cases
             // below show with 1 for the second and 2 for the third.
             EXPECT_EQ(OPTIONS_getInternalLeg(o()), 3);
             EXPECT_EQ(OPTIONS_getInternalPreFabLeague(o()), 0);
             EXPECT_EQ(OPTIONS_getInternalPreFabCup(o()), 5);
             EXPECT_EQ(OPTIONS_getInternalAttendance(o()), 2);
             EXPECT_EQ(OPTIONS_getInternalStartRoundType(o()), 1);
             // The loop sets the stadium option to 12 before the set-up, so 7 can only be the home
             // club's own ground. The time of day below likewise starts at 0 and must turn to 1.
             EXPECT_EQ(OPTIONS_getStadium(), 7);
             EXPECT_EQ(OPTIONS_getTimeOfDay(o()), 1);
             EXPECT_EQ(OPTIONS_getSky(o()), 2);
             EXPECT_EQ(OPTIONS_getAdBoardStyle(o()), 9);
             EXPECT_EQ(OPTIONS_getMowPattern(o()), 5);
             EXPECT_EQ(OPTIONS_getInternalLeagueMatchType(o()), 0);  // the home opener
             for (int32_t side = 0; side < 2; side++) {
                 const FETEAMINFO &info = FEteaminfo[side];
                 // Four clubs meeting once make three games for each.
                 EXPECT_EQ(info.totalGames, 3);
                 EXPECT_EQ(info.gamesPlayed, 0);
                 EXPECT_EQ(info.groupTeamCount, 4);
                 // Possible positions count from 0, so 3 is the last of four, while tablePosition
                 // below counts from 1.
                 EXPECT_EQ(info.possiblePosition[FETI_WORSTIFWIN], 3);  // not played yet: the bottom
                 EXPECT_EQ(info.possiblePosition[FETI_BESTIFALLWON], 0);
                 // In the marks -1 means not set and 0 means set. Zeroed memory would therefore
                 // read as six set marks.
                 EXPECT_EQ(info.championStatus[5], -1);
             }
             // Nobody has played, so the positions follow the order of the script's team list.
             EXPECT_EQ(FEteaminfo[0].tablePosition, 1);
             EXPECT_EQ(FEteaminfo[1].tablePosition, 2);
             EXPECT_EQ(FEteaminfo[0].teamFlags, 0);  // its flag is set
             EXPECT_EQ(FEteaminfo[1].teamFlags, 1);
         }},
        {"the leader's last league game: a win makes it champion", leagueScript(), {HOME}, {{2, 0}, {2, 0}}, FOURTH,
         HOME,
         [] {
             // The home club plays its last game away, so the leader is side 1.
             const FETEAMINFO &leader = FEteaminfo[1];
             EXPECT_EQ(leader.tablePosition, 1);
             EXPECT_EQ(leader.gamesPlayed, 2);
             // Two wins give 6 points and a third makes 9. Both clubs it has beaten can reach 6 at
             // most, and so can the fourth club once it loses this game, so even the worst place
             // after a win is the top, 0.
             EXPECT_EQ(leader.possiblePosition[FETI_WORSTIFWIN], 0);
             EXPECT_EQ(leader.championStatus[2], 0);
             EXPECT_EQ(leader.championStatus[5], 0);
             EXPECT_EQ(OPTIONS_getInternalLeagueMatchType(o()), 2);
             EXPECT_EQ(VZTMSETUPAI_isLastGameOfLeague(1), 1);
         }},
        {"the second leg of a tie on aggregate", tieScript(2), {THIRD}, {{3, 1}}, FOURTH, THIRD,
         [] {
             EXPECT_EQ(OPTIONS_getInternalDerby(o()), 0);
             EXPECT_EQ(OPTIONS_getInternalTieMode(o()), 4);
             // First-leg goals follow the club, not the ground: the third club won 3-1 at home and
             // is now the visitor, so side 1 holds the 3 and side 0 the 1.
             EXPECT_EQ(FEteaminfo[1].firstLegGoals, 3);  // the first leg's home side
             EXPECT_EQ(FEteaminfo[0].firstLegGoals, 1);
             EXPECT_EQ(OPTIONS_getInternalLeg(o()), 1);
             EXPECT_EQ(FEteaminfo[0].aggregateGoals, 1);
             EXPECT_EQ(FEteaminfo[1].aggregateGoals, 3);
             EXPECT_EQ(OPTIONS_getInternalRoundType(o()), 0);
             EXPECT_EQ(FEteaminfo[0].championStatus[5], -1);
             EXPECT_EQ(OPTIONS_getStadium(), 1);  // no ground of its own
         }},
        {"game 3 of a three-legged tie", tieScript(3), {THIRD}, {{1, 0}, {3, 2}}, THIRD, FOURTH,
         [] {
             EXPECT_EQ(OPTIONS_getInternalLeg(o()), 2);
             // The third club scored 1 at home and 2 away, the fourth 0 away and 3 at home: 3
             // each. The sum has to swap sides for the middle leg; adding by ground would give 4
             // and 2.
             EXPECT_EQ(FEteaminfo[0].aggregateGoals, 3);
             EXPECT_EQ(FEteaminfo[1].aggregateGoals, 3);
             EXPECT_EQ(OPTIONS_getInternalTieMode(o()), 0);  // the aggregate rule is the second leg's
         }},
        {"a one-match final", finalScript(), {HOME}, {}, HOME, AWAY,
         [] {
             for (const FETEAMINFO &info : FEteaminfo) {
                 // Marks 2 and 5 are set for both sides, since a single match both ends the round
                 // and decides the title.
                 const std::vector<int32_t> marks(info.championStatus, info.championStatus + 6);
                 EXPECT_EQ(marks, (std::vector<int32_t>{-1, -1, 0, -1, -1, 0}));
             }
             // Round 7 of the script becomes round type 8, and a single match has no leg, hence 3
             // below.
             EXPECT_EQ(OPTIONS_getInternalRoundType(o()), 8);
             EXPECT_EQ(OPTIONS_getInternalLeg(o()), 3);
             EXPECT_EQ(OPTIONS_getInternalTeamsToGoThrough(o()), 99);
         }},
        {"a friendly: the group's two teams", friendlyScript(), {HOME}, {}, AWAY, HOME,
         [] {
             EXPECT_EQ(OPTIONS_getInternalTieMode(o()), 3);
             EXPECT_EQ(OPTIONS_getStadium(), 12);  // kept
             EXPECT_EQ(OPTIONS_getInternalDerby(o()), -1);  // the home club's rival, either way round
             EXPECT_EQ(FEteaminfo[0].comparableLeagueId, 0);
         }},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one competition memory, so the former competition is purged before the
        // next script runs.
        TOURN_purgeMode();
        ASSERT_EQ(TournTest::run(c.script, c.users), 1);
        TOURN_update(0);
        for (const auto &score : c.earlier) playFixture(score.first, score.second);
        // Known values go in first, so that the checks can tell an option the set-up wrote from
        // one it left alone: the friendly must still show 12.
        OPTIONS_setStadium(o(), 12);
        OPTIONS_setTimeOfDay(o(), 0);
        seedsimrand(77);
        // Peeking looks ahead without using up a draw. The three values are noted now, so that
        // afterwards the next value to come tells how many draws the set-up made.
        const uint32_t firstDraw = simrand_peek(1), secondDraw = simrand_peek(2), thirdDraw = simrand_peek(3);
        VZTMAI_interfaceTmAi();
        EXPECT_EQ(sideTeam(0), c.home);
        EXPECT_EQ(sideTeam(1), c.away);
        uint16_t ingame[2];
        VZDB_getIngameTeams(&ingame[0], &ingame[1]);
        EXPECT_EQ(ingame[0], c.home);
        EXPECT_EQ(ingame[1], c.away);
        for (const FETEAMINFO &info : FEteaminfo) {
            // The difference of the pointers is the side's number, 0 or 1. Sixteen is eleven
            // starters and five on the bench; the away club has 14 players in its whole list.
            EXPECT_EQ(info.playerCount, sideTeam(&info - FEteaminfo) == AWAY ? 14 : 16);
            EXPECT_EQ(info.starters, 11u);
            EXPECT_EQ(info.lineUp, &vzTmCommon.lineUps[&info - FEteaminfo]);
            for (int32_t i = 0; i < info.playerCount; i++) {
                // Fatal on purpose, as the next lines read through the pointer.
                ASSERT_NE(info.players[i], nullptr);
                // playerId, players and playerStats share one index. The hand-back and slotOf rely
                // on slot i naming the same player in each of them.
                EXPECT_EQ(info.players[i]->playerId, static_cast<uint32_t>(info.playerId[i]));
                EXPECT_EQ(info.playerStats[i]->playerId, info.players[i]->playerId);
            }
        }
        // The friendly is known by its bytes: the builder gives the same script each time it is
        // called with the same values.
        if (c.script == friendlyScript()) {
            // The friendly drew its weather and time of day from the match's
            // generator, twice.
            EXPECT_EQ(OPTIONS_getWeather(o()), firstDraw % 100 < 30 ? 2 : 0);
            EXPECT_EQ(OPTIONS_getTimeOfDay(o()), secondDraw % 100 < 30 ? 1 : 0);
            EXPECT_EQ(simrand_peek(1), thirdDraw);
        } else {
            EXPECT_EQ(simrand_peek(1), firstDraw);  // a competition match draws nothing of it
        }
        c.check();
    }
}

TEST_F(MatchInterface, SquadCountsOverTheWholeList) {
    // Reserves are listed after the bench: the home club's last four.
    VZDBMANAGE manage;
    VZDB_readManage(&manage, HOME, 0);
    // The reserves are taken from the stored squad, not worked out from the list, and slots with
    // player id 0 are empty and skipped.
    std::vector<uint32_t> reserves;
    for (const VZDBSLOT &s : manage.squad)
        if (s.playerId && s.position == DBMANAGE_RESERVE) reserves.push_back(s.playerId);
    ASSERT_EQ(reserves.size(), 4u);
    setStats(HOME, reserves[0], [](VZDBPLAYERSTATS &s) { s.suspension = 2, s.yellow = 3, s.points = 3; });
    // The injury's length lies in the word from bit 13 up, so 2u << 13 is two fixtures. It is
    // or-ed in to keep the appearances in the low byte.
    setStats(HOME, reserves[1], [](VZDBPLAYERSTATS &s) { s.word |= 2u << 13, s.goals = 9; });
    // Players 4 and 7 both have three goals, which prepares the tie checked at the end. Until then
    // the reserve's nine hide it.
    setStats(HOME, playerOf(HOME, 4), [](VZDBPLAYERSTATS &s) { s.goals = 3, s.yellow = 1, s.points = 1; });
    setStats(HOME, playerOf(HOME, 7), [](VZDBPLAYERSTATS &s) { s.goals = 3, s.red = 1, s.points = 2; });
    setStats(HOME, playerOf(HOME, 12), [](VZDBPLAYERSTATS &s) { s.yellow = 1, s.points = 1; });
    ASSERT_EQ(TournTest::run(leagueScript(), {HOME}), 1);
    TOURN_update(0);
    VZTMAI_interfaceTmAi();
    const FETEAMINFO &home = FEteaminfo[0], &away = FEteaminfo[1];
    EXPECT_EQ(home.playerCount, 16);
    for (int32_t i = 0; i < home.playerCount; i++)
        for (uint32_t r : reserves) EXPECT_NE(static_cast<uint32_t>(home.playerId[i]), r);
    // The one suspended and the one injured player are both reserves, so these counts cover the
    // whole list although the roster above leaves reserves out.
    EXPECT_EQ(home.suspendedCount, 1);
    EXPECT_EQ(home.injuredCount, 1);
    // Players 4 and 12 with a caution each. Player 7 has a red card and no caution, so he adds
    // nothing here.
    EXPECT_EQ(home.bookedCount, 2);  // the reserve's cautions do not count
    EXPECT_EQ(home.topScorerId, reserves[1]);  // reserves count for the top scorer
    EXPECT_EQ(home.topScorerGoals, 9);
    // The order goes by points: the reserve's 3 beat the 2 of player 7 and the 1 of players 4 and
    // 12.
    EXPECT_EQ(home.mostBookedId, reserves[0]);
    EXPECT_EQ(home.mostBookedPoints, 3);
    // Nobody of the away club has scored or been booked.
    EXPECT_EQ(away.topScorerId, 0);
    EXPECT_EQ(away.topScorerGoals, 0);
    EXPECT_EQ(away.mostBookedId, 0);

    // Equal goals: the earlier in list order.
    setStats(HOME, reserves[1], [](VZDBPLAYERSTATS &s) { s.goals = 0; });
    // home is a reference to FEteaminfo[0], so it shows the new figures after this second set-up.
    // With the reserve's goals gone, players 4 and 7 tie at three and player 4 stands first.
    VZTMAI_interfaceTmAi();
    EXPECT_EQ(home.topScorerId, playerOf(HOME, 4));
    EXPECT_EQ(home.topScorerGoals, 3);
}

// The side's statistics index of the player (his slot in its roster).
int32_t slotOf(int32_t side, uint32_t player) {
    for (int32_t i = 0; i < FEteaminfo[side].playerCount; i++)
        if (static_cast<uint32_t>(FEteaminfo[side].playerId[i]) == player) return i;
    // ASSERT cannot be used in a function that returns a value. The failure is recorded and slot 0
    // returned, so the caller goes on with a valid index.
    ADD_FAILURE() << "player " << player << " is not loaded";
    return 0;
}

// The home club's match: scorers, cards, an injury, an own goal, a
// substitute and players who sat it out.  The starters (the first eleven
// of each roster) appear.
void reportMatch() {
    // Needs a finished set-up and fresh match statistics: slotOf searches the rosters, and the
    // flags are or-ed into AIstats. It is therefore run through playMatch.
    for (int32_t side = 0; side < 2; side++) {
        Team[side].playerCount = 11;
        for (int32_t i = 0; i < 11; i++) {
            // Both sides share one array, side 1 starting at TEAM_PLAYERS. Each player points to
            // the statistics record of the same roster slot, so whatever is written through either
            // way lands in one place.
            PLAYER &p = MEM_Players[side * TEAM_PLAYERS + i];
            p.slot = i;
            p.team = side;
            p.stats = &AIstats.team[side].players[i];
            Team[side].roster[i] = &p;
            p.stats->flags |= STATSFLAG_PLAYED;
        }
    }
    // Later than the last goal, which falls at 2000.
    GameTime.matchSecs = 3000;
    OPTIONS_setSubstitutions(OPTIONS_getCurrActiveOptions(), 1);
    STATS_addScoring(0, slotOf(0, playerOf(HOME, 9)), 0, 0, 600, 1);
    STATS_addScoring(0, slotOf(0, playerOf(HOME, 9)), 0, 1, 1200, 1);
    // The third argument marks the own goal. It is booked under the away player but raises the
    // home side's score, so the two goals of player 9 and this one make 3-1.
    STATS_addScoring(1, slotOf(1, playerOf(AWAY, 4)), 1, 0, 1500, 1);  // an own goal: the home side's
    STATS_addScoring(1, slotOf(1, playerOf(AWAY, 10)), 0, 0, 2000, 1);
    STATS_setcard(0, slotOf(0, playerOf(HOME, 2)), 1);
    STATS_setcard(1, slotOf(1, playerOf(AWAY, 3)), 1);
    STATS_setcard(1, slotOf(1, playerOf(AWAY, 3)), 1);  // the second caution sends him off
    // He is outside the first eleven, so the loop above gave him no played flag. The appearance
    // expected of him comes from this call.
    STATS_setsubbed(0, slotOf(0, playerOf(HOME, 12)));
    AIstats.team[0].players[slotOf(0, playerOf(HOME, 5))].flags |= 3u << 8 | 2u;  // injured
    // Records past the away side's 14 players belong to nobody.
    AIstats.team[1].players[15].goals = 4;
    AIstats.team[1].players[15].flags |= STATSFLAG_PLAYED;
    AIstats.shootOut.goals[0] = 4;
    AIstats.shootOut.goals[1] = 3;
    OPTIONS_setInternalGameEndedInPK(OPTIONS_getCurrActiveOptions(), 1);
}

TEST_F(MatchInterface, TheResultFlowsBackIntoTheCompetition) {
    // Earlier games left records (the database keeps none for a player with
    // nothing but appearances).
    setStats(HOME, playerOf(HOME, 12), [](VZDBPLAYERSTATS &s) { s.yellow = 1; });
    setStats(HOME, playerOf(HOME, 13), [](VZDBPLAYERSTATS &s) { s.suspension = 1; });
    setStats(AWAY, playerOf(AWAY, 4), [](VZDBPLAYERSTATS &s) { s.yellow = 1; });
    ASSERT_EQ(TournTest::run(leagueScript(), {HOME}), 1);
    TOURN_update(0);
    OPTIONS_setTimeOfDay(o(), 0);
    // The hand-back is expected to turn 35 into 34, while DerivedPlayMode must come out as it was
    // after the set-up.
    o()->InternalGameMode = 35;
    VZTMAI_interfaceTmAi();
    EXPECT_EQ(OPTIONS_getTimeOfDay(o()), 1);  // the evening match
    const int32_t derived = o()->DerivedPlayMode;
    playMatch(reportMatch);
    ASSERT_EQ(AIstats.goals[0], 3);
    ASSERT_EQ(AIstats.goals[1], 1);
    // Seeded twice: the first time to learn the draw, the second to give the hand-back the same
    // one. The two low bits plus 1 give 1 to 4 fixtures, so a draw ending in binary 10 means 3.
    // Another draw from this generator before the injury's would upset the expected length.
    seedrandom(1234);
    const int32_t length = 1 + static_cast<int32_t>(random() & 3);
    seedrandom(1234);
    CALLLOG_clear();
    // Records are appended, so the old counts are the indexes of the new records in the save block
    // below.
    const int32_t resultsBefore = VZSAVE_getNumResults(), otBefore = VZSAVE_getNumOTResults();
    // The hand-back comes after playMatch has restored the front end's database, as it is refused
    // in the match mode. The save block is written afterwards from the result.
    VZTMAI_interfaceAiTm(0);
    VZTMAI_addAiResultsInSaveFile();
    EXPECT_EQ(OPTIONS_getTimeOfDay(o()), 0);
    EXPECT_EQ(o()->InternalGameMode, 34);
    EXPECT_EQ(o()->DerivedPlayMode, derived);

    struct PLAYERCASE {
        const char *what;
        uint32_t team, player;
        int32_t appearances, goals, yellow, red, injuryFixtures, suspension;
    } players[] = {
        {"a scorer of two", HOME, playerOf(HOME, 9), 1, 2, 0, 0, 0, 0},
        {"a caution", HOME, playerOf(HOME, 2), 1, 0, 1, 0, 0, 0},
        {"injured", HOME, playerOf(HOME, 5), 1, 0, 0, 0, length, 0},
        {"the substitute", HOME, playerOf(HOME, 12), 1, 0, 1, 0, 0, 0},
        {"on the bench, never on: his suspension served", HOME, playerOf(HOME, 13), 0, 0, 0, 0, 0, 0},
        {"the own goal counts for nobody", AWAY, playerOf(AWAY, 4), 1, 0, 1, 0, 0, 0},
        {"sent off for a second caution", AWAY, playerOf(AWAY, 3), 1, 0, 0, 1, 0, 1},
        {"the away scorer", AWAY, playerOf(AWAY, 10), 1, 1, 0, 0, 0, 0},
    };
    for (const PLAYERCASE &p : players) {
        SCOPED_TRACE(p.what);
        const VZDBPLAYERSTATS s = stats(p.team, p.player);
        // The low byte of the word counts appearances and the eight bits from 13 up hold the
        // injury's fixtures, so the two are masked apart.
        EXPECT_EQ(static_cast<int32_t>(s.word & 0xFF), p.appearances);
        EXPECT_EQ(s.goals, p.goals);
        // The player sent off for two cautions must show yellow 0, red 1 and a suspension of 1:
        // the cautions turn into the red card and are not counted beside it.
        EXPECT_EQ(s.yellow, p.yellow);
        EXPECT_EQ(s.red, p.red);
        EXPECT_EQ(static_cast<int32_t>(s.word >> 13 & 0xFF), p.injuryFixtures);
        EXPECT_EQ(s.suspension, p.suspension);
        EXPECT_EQ(s.current, 0);
    }
    EXPECT_GE(length, 1);
    EXPECT_LE(length, 4);
    int32_t awayGoals = 0;
    // Summed over the club's whole list, so that goals given to the wrong player show up too, not
    // just those missing from the scorer.
    for (int32_t k = 0; k < 14; k++) awayGoals += stats(AWAY, playerOf(AWAY, k)).goals;
    EXPECT_EQ(awayGoals, 1);
    // The shoot-out's record and the result went into the save block.
    ASSERT_EQ(VZSAVE_getNumResults(), resultsBefore + 1);
    ASSERT_EQ(VZSAVE_getNumOTResults(), otBefore + 1);
    const uint8_t *block = VZSAVE_getSaveFile();
    // A result takes two bytes, home goals then away goals.
    const uint8_t *result = block + VZSAVE_RESULTSAT + 2 * resultsBefore;
    EXPECT_EQ(result[0], 3);
    EXPECT_EQ(result[1], 1);
    const uint8_t *ot = block + VZSAVE_OTAT + VZSAVE_OTBYTES * otBefore;
    EXPECT_EQ(ot[0], 2);
    // The match number is stored low byte first, after which come the two shoot-out scores.
    EXPECT_EQ(ot[2] | ot[3] << 8, VZTMAI_lastMatchInfo()->matchNumber);
    EXPECT_EQ(ot[4], 4);
    EXPECT_EQ(ot[5], 3);
    const SCHEDULE &played = gSeason.comp.groups->schedule[0];
    EXPECT_TRUE(played.flags & SCHED_PLAYED);
    EXPECT_EQ(played.homeGoals, 3);
    EXPECT_EQ(played.awayGoals, 1);
    EXPECT_EQ(played.homePens, 4);
    // The shift binds before the mask, leaving two bits. Their value 2 is the same as the first
    // byte of the shoot-out's record.
    EXPECT_EQ(played.flags >> SCHED_DECIDEDSHIFT & 3, 2);
    EXPECT_EQ(gSeason.comp.groups->stats[0].points, 3);
}

TEST_F(MatchInterface, AQuitMatchForfeits) {
    struct CASE {
        const char *what;
        std::vector<uint16_t> users;
        // The match stands at 1-1 when it is left. A user's side that quits loses 2-0 whichever
        // side it is on, and with users on both sides the 1-1 stays.
        int32_t homeGoals, awayGoals;
    } cases[] = {
        {"the user's home team quits", {HOME}, 0, 2},
        {"the user's away team quits", {AWAY}, 2, 0},
        {"both user teams: nothing written", {HOME, AWAY}, 1, 1},
    };
    // The purge between cases clears the competition, not the players' records, so players 8, 9
    // and 10 take turns. With one player the appearances would grow and the check for exactly 1
    // would fail.
    int32_t scorer = 8;  // a fresh starter each time
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        TOURN_purgeMode();
        ASSERT_EQ(TournTest::run(leagueScript(), c.users), 1);
        TOURN_update(0);
        VZTMAI_interfaceTmAi();
        const uint32_t player = playerOf(HOME, scorer++);
        // Looked up before the match starts and captured by value, so the callback needs nothing
        // but the number.
        const int32_t slot = slotOf(0, player);
        playMatch([slot] {
            AIstats.goals[0] = AIstats.goals[1] = 1;
            AIstats.team[0].players[slot].goals = 1;
            AIstats.team[0].players[slot].flags |= STATSFLAG_PLAYED | STATSFLAG_YELLOW;
        });
        // The argument 1 reports the match as quit; the other hand-backs here pass 0.
        VZTMAI_interfaceAiTm(1);
        EXPECT_EQ(AIstats.goals[0], c.homeGoals);
        EXPECT_EQ(AIstats.goals[1], c.awayGoals);
        const VZDBPLAYERSTATS s = stats(HOME, player);
        EXPECT_EQ(static_cast<int32_t>(s.word & 0xFF), 1);
        EXPECT_EQ(s.goals, 0);  // no goals for a quit match
        EXPECT_EQ(s.yellow, 1);  // cautions kept
    }
}

TEST_F(MatchInterface, FriendliesKeepTheirFirst63Results) {
    ASSERT_EQ(TournTest::run(friendlyScript(), {HOME}), 1);
    TOURN_update(0);
    VZTMAI_interfaceTmAi();
    // Both ids come from the match just set up. The history is read for this pair, and home is the
    // club whose view the results below take.
    const uint32_t home = VZTMAI_lastMatchInfo()->homeTeam, away = VZTMAI_lastMatchInfo()->awayTeam;
    ASSERT_NE(home, away);
    // Alternately at either ground, with an unrelated pair between.
    for (int32_t n = 0; n < 64; n++) {
        const bool swapped = n % 2;
        // The ground's owner scores n % 3 and the visitor 1. With n = 2 the home club wins 2-1 on
        // its own ground; with n = 5 it loses 2-1 away.
        VZTMAI_saveFriendlyData(swapped ? away : home, swapped ? home : away, static_cast<uint8_t>(n % 3), 1);
        // The unrelated match takes the twelfth place. The 63 kept are then this one and n = 0 to
        // 61, which is why 62 results are expected for the pair.
        if (n == 10) VZTMAI_saveFriendlyData(THIRD, FOURTH, 5, 0);
    }
    // The friendly just played is the 66th.
    playMatch([] { AIstats.goals[0] = 7, AIstats.goals[1] = 0; });
    VZTMAI_interfaceAiTm(0);
    uint8_t outcomes[VZTMAI_FRIENDLIESKEPT], goalsFor[VZTMAI_FRIENDLIESKEPT], against[VZTMAI_FRIENDLIESKEPT];
    ASSERT_EQ(VZTMAI_previousFriendlyResults(outcomes, goalsFor, against), 62);
    for (int32_t n = 0; n < 62; n++) {
        SCOPED_TRACE(n);
        // On odd n the home club was the visitor and its goal count is the constant 1. Outcomes
        // are 0 for a win, 1 for a defeat and 2 for a draw: n = 2 gives 2-1 and 0, n = 5 gives 1-2
        // and 1, n = 4 gives 1-1 and 2.
        const int32_t own = n % 2 ? 1 : n % 3, other = n % 2 ? n % 3 : 1;
        EXPECT_EQ(goalsFor[n], own);
        EXPECT_EQ(against[n], other);
        EXPECT_EQ(outcomes[n], own > other ? 0 : own < other ? 1 : 2);
    }
    // A new tournament memory forgets them.
    TOURN_purgeMode();
    // The mode is purged before the memory under it, and the new memory must exist before the
    // history is asked for again.
    VZTM_purgeTournamentMemory();
    ASSERT_EQ(VZTM_initTournamentMemory(), 1);
    EXPECT_EQ(VZTMAI_previousFriendlyResults(outcomes, goalsFor, against), 0);
}

TEST_F(MatchInterface, NoHandBackInTheMatchMode) {
    ASSERT_EQ(TournTest::run(leagueScript(), {HOME}), 1);
    TOURN_update(0);
    VZTMAI_interfaceTmAi();
    const VZDBPLAYERSTATS before = stats(HOME, playerOf(HOME, 9));
    // The steps of playMatch are written out here because the hand-back has to be tried before the
    // switch back to the front end.
    DBLANG_purgeDBReset();
    VZDB_setDatabaseBackEnd();
    STATS_initMatch();
    // An appearance and two goals are waiting, so a hand-back that went through would change the
    // record compared at the end.
    AIstats.team[0].players[slotOf(0, playerOf(HOME, 9))].flags |= STATSFLAG_PLAYED;
    AIstats.team[0].players[slotOf(0, playerOf(HOME, 9))].goals = 2;
    PRINTLINES_start();
    VZTMAI_interfaceAiTm(0);
    EXPECT_EQ(PRINTLINES_starting("VZTMAI: no hand-back").size(), 1u);
    // Nor a set-up: it would read the reduced tables.
    FEteaminfo[0].tablePosition = 77;
    VZTMAI_interfaceTmAi();
    EXPECT_EQ(FEteaminfo[0].tablePosition, 77);
    // One line for each refusal and no more: the hand-back's and the set-up's.
    EXPECT_EQ(PRINTLINES_get().size(), 2u);
    // The player's record is read again only with the front end's database back, so that it is
    // compared with the same tables as before.
    VZDB_setDatabaseFrontEnd();
    DBLANG_initializeDBReset();
    const VZDBPLAYERSTATS after = stats(HOME, playerOf(HOME, 9));
    EXPECT_EQ(after.word, before.word);
    EXPECT_EQ(after.goals, before.goals);
}

TEST_F(MatchInterface, NoFixtureLeftSetsUpNoMatch) {
    // The league played to its end: the next fixture names no clubs, and
    // the match keeps the sides it had instead of two of team 0.
    ASSERT_EQ(TournTest::run(leagueScript(), {HOME}), 1);
    TOURN_update(0);
    VZTMAI_interfaceTmAi();
    ASSERT_EQ(sideTeam(0), HOME);
    // Plays the remaining fixtures without a match being set up, so FEteaminfo still holds the
    // first match's sides.
    TOURN_simSeason();
    TMMATCHINFO next{};
    TOURN_getNextMatchInfo(&next);
    ASSERT_EQ(next.homeTeam, 0);
    PRINTLINES_start();
    VZTMAI_interfaceTmAi();
    EXPECT_EQ(PRINTLINES_starting("VZTMAI: the competition has no fixture").size(), 1u);
    // The refusal has to come before anything is written: teams and player count must be those of
    // the first set-up.
    EXPECT_EQ(sideTeam(0), HOME);
    EXPECT_EQ(sideTeam(1), AWAY);
    EXPECT_EQ(FEteaminfo[0].playerCount, 16);
}

TEST(MatchInterfaceHelpers, StadiumMapAndFatigue) {
    OPTIONS_init();
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    // In mode 2 the options 20 to 39 are looked up. The cases on either side, 19 and 40, and the
    // negative one give 0 for both id and country.
    struct CASE {
        int32_t mode, stadium, id, country;
    } cases[] = {
        {2, 0, 0, 0},   {2, 19, 0, 0},  {2, 20, 3, 0},  {2, 21, 16, 1}, {2, 29, 2, 0},
        {2, 39, 15, 1}, {2, 40, 0, 0},  {2, -3, 0, 0},  {12, 33, 33, 1},  // mode 12 keeps the option
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " stadium " << c.stadium);
        o->InternalGameMode = static_cast<int8_t>(c.mode);
        OPTIONS_setStadium(o, c.stadium);
        EXPECT_EQ(VZTMAI_getTMstadiumID(), c.id);
        EXPECT_EQ(VZTMAI_getTMstadiumCountry(), c.country);
    }
    // The values fit a gain of 13 a step: 60 + 3 * 13 is 99, and a fourth step would make 112 and
    // is held at 100.
    EXPECT_EQ(VZTMAI_recoverFatigue(60, 3), 99);
    EXPECT_EQ(VZTMAI_recoverFatigue(60, 4), 100);
    // Read as unsigned, -50 is a huge number and lies above the limit, so it ends at 100 and not
    // at a low value.
    EXPECT_EQ(VZTMAI_recoverFatigue(-50, 1), 100);  // compared unsigned
    // Held at 0 where the loss is greater than the value. 30 to 25 shows a loss of 5.
    EXPECT_EQ(VZTMAI_setSimFatigue(3), 0);
    EXPECT_EQ(VZTMAI_setSimFatigue(30), 25);
    // Fatigue of a computer side's player from his fitness: held at 100,
    // and a slot outside the squads counts no fitness.
    vzTmCommon.players[1][3].attributes[DBA_FITNESS] = 7;
    struct FATIGUE {
        int32_t side, index, n, out;
    } fatigue[] = {{1, 3, 4, 94}, {1, 3, 0, 100}, {1, 3, 10, 64}, {2, 3, 4, 80}, {1, -1, 4, 80}, {1, 99, 2, 90}};
    // The values fit 100 - 5 * n + 2 * fitness, held at 100. With fitness 7, n = 4 gives 94, n =
    // 10 gives 64 and n = 0 would give 114. Side 2 and slots -1 and 99 have no fitness: 80 for n =
    // 4, 90 for n = 2.
    for (const FATIGUE &f : fatigue) {
        // Starts at -1, which no case expects, so a call that wrote nothing would be noticed.
        int32_t out = -1;
        VZTMAI_setCPUFatigue(&out, f.side, f.index, f.n);
        EXPECT_EQ(out, f.out) << f.side << " " << f.index << " " << f.n;
    }
    EXPECT_EQ(VZTMAI_getHomeAwayTeamID(), 1318);
}

}  // namespace
