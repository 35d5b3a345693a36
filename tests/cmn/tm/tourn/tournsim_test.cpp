// Whole competitions run by the simulation loops, and a saved competition
// rebuilt from its init data and stored results: the rebuilt groups,
// fixtures and generator must be exactly those of the play that stored them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tmpopup.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tools/lib/trmwriter.h"

namespace {

uint32_t seedOf() { return 7; }

class TournSim : public TournTest {
protected:
    void SetUp() override {
        TournTest::SetUp();
        TMSEASON_setSeedSource(seedOf);
        serve("germany.trm", TRMWRITER_demoSeason(4, 18, 3));
        serve("efa.trm", TRMWRITER_demoCup());
        serve("world.trm", TRMWRITER_demoTournament());
    }
    void TearDown() override {
        TMSEASON_setSeedSource(nullptr);
        TournTest::TearDown();
    }
};

// Restores from what the play stored.
int32_t restore() {
    TMINITDATA init;
    uint8_t mode;
    VZSAVE_getInitData(&init);
    VZSAVE_getPostInitData(&mode);
    return TOURN_restore(&init, &mode);
}

int32_t decidedByExtraTime() {
    int32_t n = 0;
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
        for (int32_t i = 0; i < g->scheduleLength; i++) n += (g->schedule[i].flags >> SCHED_DECIDEDSHIFT & 3) != 0;
    return n;
}

// A league table that adds up: every team played its fixtures, points and
// goals match the results, and the table order is by points.
void expectSoundLeague(TMGROUP *g) {
    SCOPED_TRACE(int(g->id));
    const int32_t n = g->teamCount;
    int32_t wins = 0, losses = 0, draws = 0, goalsFor = 0, goalsAgainst = 0;
    for (int32_t i = 0; i < n; i++) {
        const TMTEAMSTATS &t = g->stats[i];
        EXPECT_EQ(t.teamId, g->teamIds[i]);
        EXPECT_EQ(t.played, g->matchesPerPair * (n - 1)) << t.teamId;
        EXPECT_EQ(t.wins + t.draws + t.losses, t.played) << t.teamId;
        EXPECT_EQ(t.points, 3 * t.wins + t.draws) << t.teamId;
        wins += t.wins, losses += t.losses, draws += t.draws;
        goalsFor += t.goalsFor, goalsAgainst += t.goalsAgainst;
    }
    EXPECT_EQ(wins, losses);
    EXPECT_EQ(draws % 2, 0);
    EXPECT_EQ(goalsFor, goalsAgainst);
    int32_t fixtureGoals = 0;
    for (int32_t i = 0; i < g->scheduleLength; i++) fixtureGoals += g->schedule[i].homeGoals + g->schedule[i].awayGoals;
    EXPECT_EQ(goalsFor, fixtureGoals);
    TMGROUP_sort(g);
    for (int32_t k = 1; k < n; k++)
        EXPECT_GE(g->stats[g->tableOrder[k - 1]].points, g->stats[g->tableOrder[k]].points) << "position " << k;
}

TEST_F(TournSim, ASeasonSimulatesToSoundStandingsAndRestoresExactly) {
    ASSERT_EQ(start(4, {1341}), 1);
    const int32_t simulated = TOURN_simSeason();
    EXPECT_GT(simulated, 34);  // the user's league fixtures and cup ties
    EXPECT_EQ(gSeason.comp.simulatingSeason, 0);
    // Ties went to extra time and penalties, so their records are replayed too.
    EXPECT_GT(decidedByExtraTime(), 0);
    const TOURNSNAPSHOT before = TOURNTEST_snapshot();
    EXPECT_EQ(TMDB_getNumResults(), static_cast<int32_t>(before.fixtures.size()));
    ASSERT_EQ(restore(), 1);
    TOURNTEST_expectSame(before, TOURNTEST_snapshot());

    TMCOMPETITION &comp = gSeason.comp;
    for (int32_t c = 0; c < 4; c++) EXPECT_EQ(comp.rows[c].finished, 1) << "competition " << c;
    for (TMGROUP *g = comp.groups; g; g = g->next) {
        SCOPED_TRACE(int(g->id));
        for (int32_t i = 0; i < g->scheduleLength; i++) EXPECT_TRUE(g->schedule[i].flags & SCHED_PLAYED) << i;
        if (g->type == TMGT_KNOCKOUT) {
            EXPECT_GE(g->state, TMGS_PLAYED);
            const uint32_t winner = TMSEASON_getWinningTeamID(g->id);
            EXPECT_TRUE(winner && (winner == g->teamIds[0] || winner == g->teamIds[1])) << winner;
        }
    }
    expectSoundLeague(comp.groups);
    for (int32_t id = 30; id < 38; id++) expectSoundLeague(TMCOMP_findGroup(&comp, id));
    // The displayed winner is the champion.
    EXPECT_EQ(TOURN_getDisplayTeamID(), comp.groups->teamIds[comp.groups->tableOrder[0]]);
}

TEST_F(TournSim, RestoresMidSeasonToTheSameState) {
    // Saved after n user fixtures, in the season and in a cup with byes.
    const struct {
        int32_t mode;
        uint16_t user;
        int32_t games;
    } cases[] = {{4, 1341, 0}, {4, 1341, 1}, {4, 1341, 12}, {4, 1341, 30}, {20, 1318, 1}, {20, 1318, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " after " + std::to_string(c.games));
        gSeason.randomCalls = 0;  // counted from the mode's start, as a restore counts
        ASSERT_EQ(start(c.mode, {c.user}), 1);
        TOURN_update(1);
        EXPECT_EQ(TOURN_simNSeasonGames(c.games), c.games);
        for (int32_t r = 0; r < 4; r++) EXPECT_EQ(gSeason.comp.rows[r].advanced | gSeason.comp.rows[r].advancedType, 0);
        ASSERT_TRUE(gSeason.comp.currentFixture);  // the next user fixture waits
        const TOURNSNAPSHOT before = TOURNTEST_snapshot();
        ASSERT_EQ(restore(), 1);
        TOURNTEST_expectSame(before, TOURNTEST_snapshot());
        // The restored competition plays on like the one that was saved.
        TOURN_simSeason();
        EXPECT_TRUE(gSeason.comp.allFinished || gSeason.comp.rows[0].finished);
    }
}

TEST_F(TournSim, RestoreRefusesInitDataOutOfRange) {
    ASSERT_EQ(start(4, {1341}), 1);
    TOURN_simNSeasonGames(3);
    TMINITDATA init;
    uint8_t mode;
    VZSAVE_getInitData(&init);
    VZSAVE_getPostInitData(&mode);
    const size_t groupCount = groups().size();
    // A user count past the list, a mode without a script: refused, and the
    // running competition is left as it was.
    TMINITDATA tooMany = init;
    tooMany.userTeamCount = TOURN_USERTEAMS + 1;
    EXPECT_EQ(TOURN_restore(&tooMany, &mode), 0);
    const uint8_t noScript = 28;
    EXPECT_EQ(TOURN_restore(&init, &noScript), 0);
    EXPECT_EQ(TOURN_restore(nullptr, &mode), 0);
    EXPECT_EQ(groups().size(), groupCount);
    EXPECT_EQ(TOURN_scriptLength(), 0u);
    // Seeds wider than 16 bits are cut to their words.
    for (uint32_t &w : init.seeds) w |= 0xABCD0000u;
    ASSERT_EQ(restore(), 1);
    const TOURNSNAPSHOT saved = TOURNTEST_snapshot();
    ASSERT_EQ(TOURN_restore(&init, &mode), 1);
    TOURNTEST_expectSame(saved, TOURNTEST_snapshot());
}

TEST_F(TournSim, LoopsStopAtStagesAndWhenTheUserIsOut) {
    // A strong user: the group stage ends, simulation stops there.
    ASSERT_EQ(start(TMMODE_WORLD, {1318}), 1);
    TOURN_setTeamBias(1318, 1);
    EXPECT_EQ(TOURN_simStage(), 3);
    TMCOMPETITION &comp = gSeason.comp;
    EXPECT_NE(comp.rows[0].advanced, 0);
    EXPECT_EQ(comp.rows[0].currentStage, 1);
    EXPECT_EQ(TMCOMP_findGroup(&comp, 0)->state, TMGS_COMPLETE);
    EXPECT_FALSE(TMCOMP_findGroup(&comp, 2)->schedule[0].flags & SCHED_PLAYED);
    EXPECT_EQ(TOURN_simNSeasonGames(1), 1);  // the semi-final
    EXPECT_EQ(comp.rows[0].advanced, 0);
    EXPECT_EQ(TOURN_simSeason(), 1);  // the final
    EXPECT_EQ(comp.rows[0].finished, 1);
    EXPECT_EQ(TOURN_getDisplayTeamID(), 1318u);

    // A user beaten in the first round ends the cup before its final: the
    // loops end instead of waiting for competitions that cannot finish.
    ASSERT_EQ(start(TMMODE_EFA, {1322}), 1);
    TOURN_setTeamBias(1324, 1);
    EXPECT_EQ(TOURN_simSeason(), 2);
    EXPECT_EQ(comp.allFinished, 1);
    EXPECT_EQ(comp.rows[0].finished, 0);
    EXPECT_EQ(TOURN_simSeason(), 0);
    EXPECT_EQ(TOURN_simStage(), 0);
    EXPECT_EQ(TOURN_simNSeasonGames(5), 0);
}

TEST_F(TournSim, TrophiesAndStartRounds) {
    ASSERT_EQ(start(4, {1341}), 1);
    EXPECT_EQ(TOURN_getStartRoundType(0), 1);  // a league
    EXPECT_EQ(TOURN_getStartRoundType(1), 3);  // the cup's first round
    EXPECT_EQ(TOURN_getStartRoundType(7), 9);  // no such competition
    TMCOMPETITION &comp = gSeason.comp;
    EXPECT_EQ(TOURN_getDisplayTeamID(), 0u);  // nobody has won yet
    // The ladder and the 32-win run, before and after competition 0 ends.
    const struct {
        int32_t mode;
        int32_t finished, rung, wins;
        int32_t noTrophy;
    } cases[] = {{TMMODE_LADDER, 0, 3, 0, 0}, {TMMODE_LADDER, 1, 0, 0, 0}, {TMMODE_LADDER, 1, 3, 0, 1},
                 {TMMODE_TOTAL, 1, 0, 32, 0},  {TMMODE_TOTAL, 1, 0, 31, 1},  {TMMODE_TOTAL, 0, 0, 5, 0},
                 {TMMODE_WORLD, 1, 3, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        gSeason.gameMode = static_cast<uint8_t>(c.mode);
        comp.noTrophy = 0;
        comp.rows[0].finished = static_cast<uint8_t>(c.finished);
        comp.groups->ladderPosition = static_cast<int8_t>(c.rung);
        comp.userWins = static_cast<int8_t>(c.wins);
        EXPECT_EQ(TOURN_displayUserNoTrohpy(), c.noTrophy);
        EXPECT_EQ(comp.noTrophy, c.noTrophy);
        if (c.mode != TMMODE_WORLD) { EXPECT_EQ(TOURN_getDisplayTeamID(), 1341u); }
    }
    TOURN_debugCompPrint();  // writes nowhere; the groups stay as they are
    EXPECT_EQ(groups().size(), 1u + 15u + 8u + 15u + 31u);
}

}  // namespace

namespace {

TEST_F(TournSim, RestoresAfterTheUserIsKnockedOut) {
    // The user beaten in the group stage of a world tour and of the 32-win
    // run: what the play stored rebuilds the same competition, with no
    // fixture simulated that the play never reached.
    serve("totalfb.trm", TRMWRITER_demoTournament());
    for (const int32_t mode : {TMMODE_WORLD, TMMODE_TOTAL}) {
        SCOPED_TRACE(mode);
        gSeason.randomCalls = 0;
        ASSERT_EQ(start(mode, {1322}), 1);
        TOURN_setTeamBias(1324, 1);
        TOURN_update(1);
        TOURN_simSeason();
        ASSERT_EQ(gSeason.comp.allFinished, 1);
        const TOURNSNAPSHOT before = TOURNTEST_snapshot();
        const int32_t results = TMDB_getNumResults();
        ASSERT_EQ(restore(), 1);
        TOURNTEST_expectSame(before, TOURNTEST_snapshot());
        EXPECT_EQ(TMDB_getNumResults(), results);
    }
}

}  // namespace

namespace {

// The front end's hand-back of a played match, the user's goals given
// first: a level one-match knock-out goes to penalties, which the user
// wins, their record first; then the score into the save block and into
// the fixture.
void handBack(uint16_t user, uint8_t userGoals, uint8_t otherGoals) {
    const SCHEDULE *f = gSeason.comp.currentFixture;
    const TMGROUP *g = gSeason.comp.currentGroup;
    const bool home = f->homeTeam == user;
    const uint8_t homeGoals = home ? userGoals : otherGoals, awayGoals = home ? otherGoals : userGoals;
    uint8_t kind = 0, homePens = 0, awayPens = 0;
    if (homeGoals == awayGoals && g && g->type == TMGT_KNOCKOUT && g->scheduleLength == 1) {
        kind = 2, homePens = home ? 4 : 3, awayPens = home ? 3 : 4;
        VZSAVE_addOTResults(kind, f->matchNumber, homePens, awayPens);
    }
    VZSAVE_addResults(homeGoals, awayGoals);
    TOURN_setRealGameScores(homeGoals, awayGoals, kind, homePens, awayPens);
}

// Every fixture as it stands: its clubs, whether and how it was played.
std::vector<std::string> scores() {
    std::vector<std::string> out;
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
        for (int32_t i = 0; i < g->scheduleLength; i++) {
            const SCHEDULE &f = g->schedule[i];
            std::string s = "group " + std::to_string(g->id) + " #" + std::to_string(i) + " " +
                            std::to_string(f.homeTeam) + "-" + std::to_string(f.awayTeam);
            if (f.flags & SCHED_PLAYED)
                s += " " + std::to_string(f.homeGoals) + ":" + std::to_string(f.awayGoals) + " by " +
                     std::to_string(f.flags >> SCHED_DECIDEDSHIFT & 3) + " pens " + std::to_string(f.homePens) +
                     ":" + std::to_string(f.awayPens) + ((f.flags & SCHED_WINNER) ? " w1" : " w0");
            out.push_back(s);
        }
    return out;
}

// The user's goals first: mostly wins, so that he plays on into later
// stages, with level games (shoot-outs in deciders) and a defeat.
const uint8_t kPlayed[][2] = {{2, 1}, {1, 1}, {3, 0}, {1, 0}, {0, 1}, {2, 2}};

// From a saved image, round after round: loaded, the user's match handed
// back as the front end does it, the competition moved on, saved and
// loaded again; every result played stays (the load may move on to the
// next user fixture, as the hub does).  The rounds played.
int32_t reloadRounds(std::vector<uint8_t> &image, uint16_t user, int32_t rounds) {
    int32_t round = 0;
    for (; round < rounds; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (VZTM_loadGame(image.data(), VZSAVE_BYTES) != 1) {
            ADD_FAILURE() << "the image does not load";
            break;
        }
        if (!gSeason.comp.currentFixture || gSeason.comp.allFinished) break;
        handBack(user, kPlayed[round % 6][0], kPlayed[round % 6][1]);
        TOURN_update(1);
        const std::vector<std::string> before = scores();
        VZTM_saveGame(image.data());
        EXPECT_EQ(VZTM_loadGame(image.data(), VZSAVE_BYTES), 1);
        const std::vector<std::string> after = scores();
        EXPECT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size() && i < after.size(); i++)
            if (before[i].find(':') != std::string::npos) { EXPECT_EQ(after[i], before[i]); }
        VZTM_saveGame(image.data());
    }
    return round;
}

TEST_F(TournSim, AReloadedGamePlayedOnAndReloadedKeepsEveryResult) {
    const struct {
        int32_t mode;
        uint16_t user;
        int32_t rounds;
    } cases[] = {{4, 1341, 12}, {4, 1318, 12}, {4, 1320, 12}, {20, 1335, 8},
                 {20, 1318, 8}, {22, 1318, 8}, {22, 1335, 8}};
    std::vector<uint8_t> image(VZSAVE_BYTES);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " with " + std::to_string(c.user));
        gSeason.randomCalls = 0;
        ASSERT_EQ(start(c.mode, {c.user}), 1);
        TOURN_update(1);
        VZTM_saveGame(image.data());
        EXPECT_GE(reloadRounds(image, c.user, c.rounds), 3);  // the user played on through stages
    }
}

TEST_F(TournSim, ASecondSeasonReloadedKeepsEveryResult) {
    // A first year played through the hand-back, the year end and the next
    // year's start as the hub makes them; then the second year reloaded
    // round after round, past the club championship's group stage, whose
    // third-placed clubs are drawn into the second continental cup.
    std::vector<uint8_t> image(VZSAVE_BYTES);
    const struct {
        uint16_t user;
        int32_t rounds;  // at least: a league club plays the whole year
    } cases[] = {{1341, 20}, {1318, 8}};
    for (const auto &[user, rounds] : cases) {
        SCOPED_TRACE(user);
        gSeason.randomCalls = 0;
        ASSERT_EQ(start(4, {user}), 1);
        TOURN_update(1);
        for (int32_t round = 0; gSeason.comp.currentFixture && !gSeason.comp.allFinished; round++) {
            handBack(user, kPlayed[round % 6][0], kPlayed[round % 6][1]);
            TOURN_update(1);
        }
        TOURN_simSeason();
        TOURN_prepareNextSeason();
        ASSERT_EQ(TOURN_initNextSeason(), 1);
        ASSERT_GE(gSeason.year, 1);
        TOURN_update(1);
        VZTM_saveGame(image.data());
        EXPECT_GE(reloadRounds(image, user, 30), rounds);
    }
}

}  // namespace

namespace {

// The hub's round as the front end plays it: the user's match simulated
// and the competition moved on, the screen the engine chooses after the
// result (a stage change's standings are left, which consumes the change)
// and the season's message the hub shows then (confirmed).  One line per
// round: what the player sees.
std::string hubRound() {
    TOURN_update(1);
    TOURN_simulateUserMatch();
    TOURN_update(1);
    const int32_t choice = TOURN_gotoScreen();
    if (choice == 2 || choice == 3) TOURN_stageChange();
    TMPOPUPINFO pop;
    std::string line = "screen " + std::to_string(choice);
    if (TOURN_launchPopUp(&pop, 0)) {
        line += " message " + std::to_string(pop.kind);
        TOURN_launchPopUp(&pop, 1);
    }
    return line;
}

// The hub of a loaded game: the message it shows when it opens, if any.
std::string loadedHub() {
    TMPOPUPINFO pop;
    if (!TOURN_launchPopUp(&pop, 0)) return "no message";
    TOURN_launchPopUp(&pop, 1);
    return "message " + std::to_string(pop.kind);
}

}  // namespace

// A season saved at the hub after any round and loaded goes on as the one
// that was not saved: the same screens after each result and the same
// messages, none repeated.  Loaded, a game used to show a finished cup's
// winner again on the hub, and, saved once a short league had ended with
// cup rounds still to come, its final table again after the next result.
TEST_F(TournSim, ALoadedSeasonGoesOnAsTheOneThatWasSaved) {
    serve("austria.trm", TRMWRITER_demoSeason(13, 4, 3, true, true, {1318, 1320, 1322, 1324}));
    const struct {
        int32_t mode;
        uint16_t user;
    } cases[] = {{4, 1341}, {13, 1322}};
    for (const auto &c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        gSeason.randomCalls = 0;
        ASSERT_EQ(start(c.mode, {c.user}), 1);
        TOURN_update(1);
        std::vector<std::vector<uint8_t>> images;
        std::vector<std::string> rounds;
        while (gSeason.comp.currentFixture && !gSeason.comp.allFinished && rounds.size() < 80) {
            rounds.push_back(hubRound());
            images.emplace_back(VZSAVE_BYTES);
            VZTM_saveGame(images.back().data());
        }
        ASSERT_GT(rounds.size(), 6u);
        for (size_t k = 0; k + 1 < rounds.size(); k++) {
            SCOPED_TRACE("saved after round " + std::to_string(k));
            ASSERT_EQ(VZTM_loadGame(images[k].data(), VZSAVE_BYTES), 1);
            EXPECT_EQ(loadedHub(), "no message");
            for (size_t j = k + 1; j < rounds.size() && j < k + 4; j++)
                EXPECT_EQ(hubRound(), rounds[j]) << "round " << j;
        }
    }
}
