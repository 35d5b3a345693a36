// The competition pop-up choice: per mode the record an asking and a
// committing call fill, the status words and flags only the commit
// changes, the refresh count that limits one dialog to one ask and one
// commit, forfeits first, and the season rules over a played season.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/tm/tourn/simulate.h"
#include "cmn/src/tm/tourn/tmgroup.h"
#include "cmn/src/tm/tourn/tmpopup.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "tests/cmn/tm/tourn/compdbfixture.h"
#include "tests/cmn/tm/tourn/tournfixture.h"
#include "tools/lib/trmwriter.h"

namespace {

constexpr uint16_t USER = 1318, OTHER = 1320;

std::vector<uint16_t> teams(const TMPOPUPLIST &l) { return std::vector<uint16_t>(l.teams, l.teams + l.count); }

class PopUp : public TournTest {
protected:
    // A recorded forfeit is answered ahead of a round end, so one left by an earlier test would
    // take over the first ask; the record is emptied before each test.
    void SetUp() override {
        TournTest::SetUp();
        SIMULATE_clearForefitStatus();
    }
    void TearDown() override {
        // groups may still point to a local of the test body, which is gone by now, so it is
        // cleared before the base TearDown can follow it.
        gSeason.comp.groups = nullptr;  // the stand-in group is not the script's
        TournTest::TearDown();
    }
    // A competition block in the given state, with two user teams.
    static TMCOMPETITION &state(int32_t mode, int32_t t, int32_t f, int32_t a, uint16_t status0, uint16_t status1) {
        // Wipes what the previous row's commit changed, pointers included, so userWins,
        // previousGroup and groups have to be set after this call, not before it.
        std::memset(&gSeason, 0, sizeof gSeason);
        gSeason.gameMode = static_cast<uint8_t>(mode);
        TMCOMPETITION &c = gSeason.comp;
        c.mode = static_cast<uint8_t>(mode);
        c.competitionCount = 1;
        // One pending refresh: an ask that launches raises it to 2, the commit takes it to 0, and
        // at 0 nothing launches.
        c.refresh = 1;
        c.userTeamCount = 2;
        c.userTeamIds[0] = USER, c.userTeamIds[1] = OTHER;
        c.userTeamStatus[0] = status0, c.userTeamStatus[1] = status1;
        c.rows[0].advancedType = static_cast<uint8_t>(t);
        c.rows[0].finished = static_cast<uint8_t>(f);
        c.rows[0].advanced = static_cast<uint8_t>(a);
        return c;
    }
};

TEST_F(PopUp, PerModeAskThenCommit) {
    TMGROUP previous{};
    previous.stage = 1;
    TMGROUP ladder{};
    // Inputs come first, expectations from launch on; a_ and b_ are the expected listA and listB.
    // In the rows with t set, a user with status 1 stands in listB, one with status 2 in neither
    // list, and listA, where it is filled, takes status 0. A row with launch 0 has its later
    // expectations skipped.
    const struct {
        const char *what;
        int32_t mode, t, f, a;
        uint16_t status0, status1;
        int32_t userWins, ladderPosition;
        int32_t launch, source, kind, subKind;
        std::vector<uint16_t> a_, b_;
        uint16_t slot5, reason;
        int32_t state, count, reward, noTrophy;
    } cases[] = {
        {"18 after a round", 18, 3, 0, 1, 0, 1, 0, 0, 1, 0, 24, 1, {USER}, {OTHER}, 0, 0, 0, 0, 0, 0},
        {"19 final round: nobody still in", 19, 4, 0, 1, 0, 0, 0, 0, 1, 0, 25, 1, {}, {}, 0, 0, 0, 0, 0, 0},
        {"20 knock-out round, one user out", 20, 4, 0, 2, 0, 1, 0, 0, 1, 0, 23, 1, {}, {OTHER}, 0, 0, 0, 0, 0, 0},
        {"20 knock-out round, nobody out", 20, 4, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0, 0, 0, 0},
        {"21 first round by the previous stage", 21, 3, 0, 1, 0, 0, 0, 0, 1, 0, 22, 3, {USER, OTHER}, {}, 0, 0, 0, 0, 0, 0},
        {"22 after a round", 22, 3, 0, 1, 1, 0, 0, 0, 1, 0, 30, 4, {OTHER}, {USER}, 0, 0, 0, 0, 0, 0},
        {"23 by the previous stage", 23, 5, 0, 1, 0, 0, 0, 0, 1, 0, 31, 7, {USER, OTHER}, {}, 0, 0, 0, 0, 0, 0},
        {"24 ladder not on top", 24, 0, 1, 0, 0, 0, 0, 3, 1, 0, 33, 0, {}, {USER}, 0, 0, 0, 0, 0, 1},
        {"24 ladder top", 24, 0, 1, 0, 0, 0, 0, 0, 1, 0, 33, 0, {}, {}, USER, 17, 0, 0, 0, 0},
        {"26 running, five wins", 26, 0, 0, 0, 0, 0, 5, 0, 1, 0, 29, 0, {}, {}, 0, 0, 0, 5, 0, 0},
        {"26 running, one win", 26, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0, 0, 0, 0},
        {"26 lost after 31", 26, 0, 1, 0, 0, 0, 31, 0, 1, 0, 29, 0, {}, {}, 0, 0, 1, 31, 0, 0},
        {"26 won all 32", 26, 0, 1, 0, 0, 0, 32, 0, 1, 0, 29, 0, {}, {}, 0, 0, 2, 32, 1, 0},
        {"27 stage, nobody listed", 27, 2, 0, 1, 2, 2, 0, 0, 1, 1, 27, 5, {}, {}, 0, 0, 0, 0, 0, 0},
        {"27 knock-out round, nobody listed", 27, 2, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0, 0, 0, 0},
        {"29 by stage", 29, 2, 0, 1, 0, 0, 0, 0, 1, 0, 26, 1, {USER, OTHER}, {}, 0, 0, 0, 0, 0, 0},
        {"the friendly", 2, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TMCOMPETITION &comp = state(c.mode, c.t, c.f, c.a, c.status0, c.status1);
        comp.userWins = static_cast<int8_t>(c.userWins);
        comp.previousGroup = &previous;
        ladder.ladderPosition = static_cast<int8_t>(c.ladderPosition);
        comp.groups = &ladder;
        // Neither record is initialised, so the byte comparison after the commit can be relied on
        // to hold only if the call fills the whole record.
        TMPOPUPINFO ask, commit;
        ASSERT_EQ(TMPOPUP_getLaunch(&comp, &ask, 0), c.launch);
        if (!c.launch) {
            EXPECT_EQ(comp.refresh, 1);  // nothing used up
            continue;
        }
        EXPECT_EQ(comp.refresh, 2);
        // Asking changes no status and no flag.
        EXPECT_EQ(comp.userTeamStatus[0], c.status0);
        EXPECT_EQ(comp.userTeamStatus[1], c.status1);
        EXPECT_EQ(comp.rows[0].advancedType, c.t);
        EXPECT_EQ(ask.source, c.source);
        EXPECT_EQ(ask.kind, c.kind);
        EXPECT_EQ(ask.subKind, c.subKind);
        EXPECT_EQ(teams(ask.listA), c.a_);
        EXPECT_EQ(teams(ask.listB), c.b_);
        EXPECT_EQ(ask.slots[4], c.slot5);
        EXPECT_EQ(ask.reason, c.reason);
        EXPECT_EQ(ask.challengeState, c.state);
        EXPECT_EQ(ask.challengeCount, c.count);
        EXPECT_EQ(ask.rewardMark, c.reward);
        EXPECT_EQ(ask.alternative, 0);
        // The size is the number of listed teams plus 2: the mode 18 row lists one team in each
        // list, so 1 + 1 + 2 = 4.
        EXPECT_EQ(ask.dialogSize, ask.listA.count + ask.listB.count + 2);
        if (c.mode == 24) { EXPECT_EQ(comp.noTrophy, c.noTrophy); }
        // The commit fills the same record, then reports the users out and
        // clears the round's flags; the refresh count is used up.
        ASSERT_EQ(TMPOPUP_getLaunch(&comp, &commit, 1), 1);
        EXPECT_EQ(std::memcmp(&ask, &commit, sizeof ask), 0);
        EXPECT_EQ(comp.refresh, 0);
        // Status 1 turns to 2 on the commit, which is what keeps the user off listB at the next
        // event.
        if (c.status1 == 1 && c.t) { EXPECT_EQ(comp.userTeamStatus[1], 2); }
        if (c.t) { EXPECT_EQ(comp.rows[0].advanced | comp.rows[0].advancedType, 0); }
        TMPOPUPINFO third;
        EXPECT_EQ(TMPOPUP_getLaunch(&comp, &third, 0), 0);
        // A new event: the reported user is not listed again.
        comp.refresh = 1;
        // The commit cleared this field, so a second event needs it set again, while advanced
        // stays 0. Whether a pop-up comes now is left open; listB is looked at if one does.
        comp.rows[0].advancedType = static_cast<uint8_t>(c.t);
        if (c.status1 == 1 && c.t && TMPOPUP_getLaunch(&comp, &third, 0)) { EXPECT_EQ(third.listB.count, 0); }
    }
}

TEST_F(PopUp, SeasonRules) {
    // A played season: the league and the cup finished together give the
    // cup's pop-up with both winners; the commit marks them announced.
    TMSEASON_setSeedSource([] { return 7u; });
    serve("germany.trm", TRMWRITER_demoSeason(4, 18, 3, false, false));
    ASSERT_EQ(start(4, {1341}), 1);
    TOURN_simSeason();
    TMCOMPETITION &comp = gSeason.comp;
    TMSEASON_setSeedSource(nullptr);
    ASSERT_EQ(comp.rows[0].finished, 1);
    ASSERT_EQ(comp.rows[1].finished, 1);
    // Round flags left by the simulated season would compete with the finished flags, so they are
    // cleared and the two finished competitions alone call for the pop-up.
    for (int32_t k = 0; k < 4; k++) comp.rows[k].advanced = comp.rows[k].advancedType = 0;
    comp.competitionCount = 4;  // the continental cups still to come
    // With all four rows finished the choice would be the end of the season, as the last part of
    // this test shows; two open rows keep it at the cup.
    comp.rows[2].finished = comp.rows[3].finished = 0;
    comp.refresh = 1;
    TMPOPUPINFO p;
    ASSERT_EQ(TMPOPUP_getLaunch(&comp, &p, 0), 1);
    EXPECT_EQ(p.kind, TMPOPUP_DOMESTICCUP);
    EXPECT_EQ(p.alternative, 1);
    EXPECT_EQ(p.slots[0], TMSEASON_getWinningTeamID(0));
    EXPECT_EQ(p.slots[1], TMSEASON_getWinningTeamID(59));
    // The two equalities above would also hold if no winner were known and both sides were 0, so
    // zero is ruled out here.
    EXPECT_NE(p.slots[0], 0);
    EXPECT_NE(p.slots[1], 0);
    // OR is 0 only if neither winner is marked, AND is 1 only if both are, so the ask and the
    // commit each need one check.
    EXPECT_EQ(comp.winnerAnnounced[0] | comp.winnerAnnounced[1], 0);
    ASSERT_EQ(TMPOPUP_getLaunch(&comp, &p, 1), 1);
    EXPECT_EQ(comp.winnerAnnounced[0] & comp.winnerAnnounced[1], 1);
    comp.refresh = 1;
    EXPECT_EQ(TMPOPUP_getLaunch(&comp, &p, 0), 0);  // both announced

    // A round of the cup: the user knocked out in a round that was not the
    // last is reported once, on commit.
    comp.userTeamStatus[0] = 2;  // out of competition 1, not yet reported
    comp.rows[1].advancedType = 3, comp.rows[1].advanced = 2;
    comp.refresh = 1;
    ASSERT_EQ(TMPOPUP_getLaunch(&comp, &p, 0), 1);
    EXPECT_EQ(p.kind, TMPOPUP_DOMESTICCUP);
    EXPECT_EQ(teams(p.listB), std::vector<uint16_t>{1341});
    // The ask must leave the word at 2; the commit then moves it to 4, the reported state of this
    // competition.
    EXPECT_EQ(comp.userTeamStatus[0], 2);
    ASSERT_EQ(TMPOPUP_getLaunch(&comp, &p, 1), 1);
    EXPECT_EQ(comp.userTeamStatus[0], 4);
    EXPECT_EQ(comp.rows[1].advancedType, 0);

    // Every competition finished: the end of the season.
    comp.rows[2].finished = comp.rows[3].finished = 1;
    comp.refresh = 1;
    // The size of both relegation-dependent lists below: 3 entries each, and a dialog of 3 + 3 + 4
    // = 10.
    gSeason.numRelegated = 3;
    ASSERT_EQ(TMPOPUP_getLaunch(&comp, &p, 0), 1);
    EXPECT_EQ(p.kind, TMPOPUP_ENDOFSEASON);
    EXPECT_EQ(p.listD[0].count, 3);
    EXPECT_EQ(p.listD[1].count, 3);
    EXPECT_EQ(p.dialogSize, 3 + 3 + 4);
    EXPECT_EQ(p.slots[0], TMSEASON_getWinningTeamID(0));
}

class ForfeitPopUp : public CompDbTest {};

TEST_F(ForfeitPopUp, AForfeitComesFirstAndNeedsTheRefreshFlag) {
    // With one forfeiting side, pair holds the other team first and 0 second, whether that team
    // was at home or away. With two, it holds both ids, home team first.
    const struct {
        uint16_t home, away;
        std::vector<uint16_t> pair;
    } cases[] = {
        {COMPDB_SHORT, COMPDB_STRONG, {COMPDB_STRONG, 0}},
        {COMPDB_STRONG, COMPDB_SHORT, {COMPDB_STRONG, 0}},
        {COMPDB_SHORT, COMPDB_TINY, {COMPDB_SHORT, COMPDB_TINY}},
    };
    // The script only gets a mode 20 competition running; the matches that are forfeited are built
    // by hand in the loop and are not part of its schedule.
    const std::vector<uint8_t> script = TRMWRITER().gameMode(20).competitions(1).stageCounts({1})
                                            .createGroup(0).groupType(4).competition(0).stage(0).teamCount(2)
                                            .teams({COMPDB_STRONG, COMPDB_WEAK}).matchesPerPair(2)
                                            .schedule({{0, 1, 20, 5, 0, 0}, {1, 0, 20, 12, 0, 0}})
                                            .finish();
    ASSERT_EQ(TournTest::run(script), 1);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.home) + " v " + std::to_string(c.away));
        // Without this the forfeit of the previous case would still be on record and could be
        // reported in place of the new one.
        TOURN_clearForefitStatus();
        SCHEDULE f = TOURNTEST_fixture(c.home, c.away, SCHEDULE_makeDateCode(0, 2, 10, 20), SCHED_USER, 9, 0, 0, 1);
        SIMULATE_match(&gSeason.comp, &f, 0);
        TMCOMPETITION &comp = gSeason.comp;
        // Beside a round end, the forfeit.
        comp.rows[0].advancedType = 4, comp.rows[0].advanced = 1;
        // With no refresh pending even a forfeit has to wait. It must not be lost either: the ask
        // after the next line still finds it.
        comp.refresh = 0;
        TMPOPUPINFO p;
        EXPECT_EQ(TMPOPUP_getLaunch(&comp, &p, 0), 0);
        comp.refresh = 1;
        ASSERT_EQ(TOURN_launchPopUp(&p, 0), 1);
        EXPECT_EQ(p.source, TMPOPUP_FORFEITSOURCE);
        EXPECT_EQ(p.kind, TMPOPUP_FORFEIT);
        EXPECT_EQ(p.dialogSize, 2);
        EXPECT_EQ(std::vector<uint16_t>(p.pair, p.pair + 2), c.pair);
    }
}

}  // namespace
