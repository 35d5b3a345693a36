/*
 * Drives the audio director through its global state (GameTime, Ball, Game, AiAudio) and checks
 * what it leaves there. Each test sets these globals, calls one entry point and reads the result
 * back, so any state a case could leave behind is rebuilt or overwritten before the next one.
 * Timer callbacks record their names in a shared list, which gives the tests both the order and
 * the number of calls. The remaining tests cover team rivalry, the beaten keeper, possession and
 * pass tracking, shot counts, cup and league detection and the reloading of sound mix presets.
 */
#include "cmn/src/aiaud/aiaudio.h"

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;

// Names of the callbacks in the order they ran. It is shared by the whole file, so SetUp empties
// it and tests clear it again between phases.
std::vector<std::string> fired;

// Returning 1 ends a timer; returning 0 starts it again with the same delay.
int32_t timerA() {
    fired.push_back("A");
    return 1;
}
int32_t timerB() {
    fired.push_back("B");
    return 1;
}
int32_t again = 0;
// Asks for a restart until the counter runs out: with again = 3 it returns 0, 0, 1 and so runs
// three times.
int32_t timerRepeat() {
    fired.push_back("R");
    return --again <= 0 ? 1 : 0;
}
// Empties the timer list from inside the walk over that same list.
int32_t timerReset() {
    fired.push_back("reset");
    AiAUDIO_initTimer();
    return 1;
}
int32_t timerAdds() {
    fired.push_back("adds");
    AiAUDIO_addTimer(timerA, 0);
    return 1;
}

class Director : public Commentary {
protected:
    void SetUp() override {
        Commentary::SetUp();
        AiAUDIO_init();
        fired.clear();
    }
    // Moves the clock to an absolute tick and runs one timer update. A jump of several ticks still
    // makes just one update.
    void tick(int32_t t) {
        GameTime.ticks = t;
        GameTime.frameTicks = 1;
        AiAUDIO_updateTimer();
    }
};

TEST_F(Director, TimersRunNewestFirstAndRestartOnZero) {
    GameTime.ticks = 0;
    AiAUDIO_addTimer(timerA, 10);
    AiAUDIO_addTimer(timerB, 10);
    // Must be set before the timer first fires. The delay of 4 then gives runs at 4, 8 and 12, and
    // the third returns 1, which leaves nothing pending at 13.
    again = 3;
    // Added last but due first, so due time comes before age; newest first decides only between A
    // and B, both due at 10.
    AiAUDIO_addTimer(timerRepeat, 4);
    for (int32_t t = 1; t <= 13; ++t) tick(t);
    EXPECT_EQ(fired, (std::vector<std::string>{"R", "R", "B", "A", "R"}));  // at 4, 8, 10, 10, 12
    EXPECT_EQ(AiAUDIO_pendingTimers(), 0);

    // Ten pending; an eleventh is dropped and the ten still fire.
    fired.clear();
    // The last request uses timerB, so a list that overwrote an entry instead of dropping the
    // request would show a "B".
    for (int i = 0; i < 11; ++i) AiAUDIO_addTimer(i < 10 ? timerA : timerB, 1);
    EXPECT_EQ(AiAUDIO_pendingTimers(), 10);
    // The timers were due at 14; a late update still fires them, once each.
    tick(20);
    EXPECT_EQ(fired, std::vector<std::string>(10, "A"));
    // A null callback takes no slot.
    AiAUDIO_addTimer(nullptr, 1);
    EXPECT_EQ(AiAUDIO_pendingTimers(), 0);
}

TEST_F(Director, ACallbackThatResetsOrAddsTimersKeepsTheWalkSound) {
    GameTime.ticks = 0;
    AiAUDIO_addTimer(timerA, 5);
    AiAUDIO_addTimer(timerReset, 5);  // runs first, drops A
    tick(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"reset"}));
    EXPECT_EQ(AiAUDIO_pendingTimers(), 0);
    // A timer added by a callback waits for the next update.
    fired.clear();
    // A delay of 0 is already due at the next update, so if the walk picked up new entries, A
    // would run in the same update as its creator.
    AiAUDIO_addTimer(timerAdds, 0);
    tick(6);
    EXPECT_EQ(fired, (std::vector<std::string>{"adds"}));
    tick(7);
    EXPECT_EQ(fired, (std::vector<std::string>{"adds", "A"}));
    // Without the blocks the facility ignores every request.
    AiAUDIO_purgeSystemResources();
    // The count stays at the two earlier calls, so the request was ignored without failing.
    AiAUDIO_addTimer(timerA, 0);
    tick(8);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(Director, RivalryMarksBothSidesInEitherOrder) {
    // Static because the global team info keeps pointers to them after the test body ends.
    static VZDBTEAM home{}, away{};
    // The pair 245 and 234 counts in both orders, but one of them beside an unrelated id does not,
    // so both ids have to match.
    struct Case {
        uint16_t home, away;
        bool rivals;
    } cases[] = {{245, 234, true}, {234, 245, true}, {461, 243, true}, {245, 1, false}, {999, 234, false}};
    for (const Case &c : cases) {
        // Cleared for each case so a rivalry flag set by the previous pair cannot carry over into
        // the next.
        FEteaminfo[0] = FETEAMINFO{};
        FEteaminfo[1] = FETEAMINFO{};
        home.teamId = c.home;
        away.teamId = c.away;
        FEteaminfo[0].team = &home;
        FEteaminfo[1].team = &away;
        AiAUDIO_init();
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ((FEteaminfo[s].statusFlags & FETEAMINFO_RIVALRY) != 0, c.rivals) << c.home << "/" << c.away << " " << s;
    }
}

TEST_F(Director, KeeperBeatenByTheDistanceToHisSide) {
    // p5 shoots at side 1's goal; the ball is past the keeper (z 2640).
    struct Case {
        int32_t dx;
        uint32_t beaten, sideA, sideB, wide;
    } cases[] = {{20, 1, 0, 0, 0}, {40, 1, 1, 0, 0}, {130, 1, 1, 0, 1}, {-40, 1, 0, 1, 0}, {-130, 1, 0, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dx);
        cmt::setupMatch();
        AiAUDIO_init();
        AiAudio.kicker = cmt::player(5);
        ConMan.shot = 1;
        // The goal offset (10) lies within the forecast (20). Further down, the forecast is cut to
        // 5, which no longer reaches it.
        Ball.forecast.goalOffset = 10;
        Ball.forecast.nextOffset = 20;
        Ball.pos[0] = c.dx;
        Ball.pos[2] = 2650;
        AiAUDIO_trackPossession();
        EXPECT_EQ((std::vector<uint32_t>{AiAudio.keeperBeaten, AiAudio.keeperBeatenSideA, AiAudio.keeperBeatenSideB,
                                         AiAudio.keeperBeatenWide}),
                  (std::vector<uint32_t>{c.beaten, c.sideA, c.sideB, c.wide}));
    }
    // Not yet past him, or no forecast that far: not beaten.
    Ball.pos[2] = 2600;
    AiAUDIO_trackPossession();
    EXPECT_EQ(AiAudio.keeperBeaten, 0u);
    Ball.pos[2] = 2650;
    Ball.forecast.nextOffset = 5;
    AiAUDIO_trackPossession();
    EXPECT_EQ(AiAudio.keeperBeaten, 0u);
}

TEST_F(Director, PossessionTracksTheThirdAndTheCarrier) {
    PLAYER *p = cmt::player(4);
    p->pos[2] = 0;
    Ball.possessor = p;
    GameTime.frameTicks = 1;
    for (int t = 0; t < 5; ++t) AiAUDIO_trackPossession();
    EXPECT_EQ(AiAudio.lastPossessor, p);
    EXPECT_EQ(AiAudio.thirdTime, 4u) << "the first tick starts the count";
    p->pos[2] = 1000;  // into his attacking third
    AiAUDIO_trackPossession();
    EXPECT_EQ(AiAudio.thirdTime, 0u);
    // State 8 clears the count even though the carrier and his third are unchanged; 7 is planted
    // so that the clearing shows.
    Game.state = 8;
    AiAudio.thirdTime = 7;
    AiAUDIO_trackPossession();
    EXPECT_EQ(AiAudio.thirdTime, 0u);
    // A new carrier of the other side ends the pass chain.
    Game.state = 9;
    AiAudio.passChain = AiAudio.passCount = 3;
    // The ball was kicked by p (the pass commentary's kick record): the
    // new carrier's pass decision consumes it.
    AiAudio.kicker = p;
    Ball.lastPossessor = p;
    // Player 14 belongs to the other side, so the chain ends, and the kick record moves from
    // kicker to prevKicker.
    Ball.possessor = cmt::player(14);
    AiAUDIO_trackPossession();
    EXPECT_EQ(AiAudio.passChain, 0);
    EXPECT_EQ(AiAudio.lastPossessor, cmt::player(14));
    EXPECT_EQ(AiAudio.kicker, nullptr);
    EXPECT_EQ(AiAudio.prevKicker, p);
}

TEST_F(Director, QueriesAndShotCounts) {
    struct Row {
        int32_t n;
        uint32_t phrase;
    } rows[] = {{3, 2472}, {12, 2481}, {13, 0xFFFFFFFFu}, {15, 2482}, {50, 2487}, {2, 0xFFFFFFFFu}};
    for (const Row &r : rows) EXPECT_EQ(AiAUDIO_getStatValueCat(r.n), r.phrase) << r.n;

    PLAYER *p = cmt::player(5);
    AiAUDIO_playerShotGoal(p);
    AiAUDIO_playerShotMissed(p);
    Game.ownGoalPlayer = p;
    AiAUDIO_playerShotGoal(p);  // an own goal: no goal for him
    EXPECT_EQ(AiAudio.team[0].player[5].goals, 1);
    // One goal plus one miss makes 2; the own goal adds neither a goal nor a shot.
    EXPECT_EQ(AiAUDIO_getPlayerShots(p), 2);
    EXPECT_EQ(AiAUDIO_getTeamMisses(0), 1);
    EXPECT_EQ(AiAUDIO_getTeamShots(1), 0);

    // The side edge is inclusive (480 is in, 481 is out), but a point on the goal line at 2640 is
    // already outside.
    const int32_t inBox[3] = {480, 0, 2400}, outBox[3] = {481, 0, 2400}, line[3] = {0, 0, 2640};
    EXPECT_EQ(AiAUDIO_inGoalBox(inBox), 1);
    EXPECT_EQ(AiAUDIO_inGoalBox(outBox), 0);
    EXPECT_EQ(AiAUDIO_inGoalBox(line), 0);
    EXPECT_EQ(AiAUDIO_inGoalBox(nullptr), 0);
}

TEST_F(Director, CupAndLeagueByTheSeasonMode) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    struct Row {
        int32_t play, season, prefabCup;
        int32_t cup, league;
    } rows[] = {{5, 2, 1, 1, 0}, {5, 2, 5, 0, 1}, {5, 0, 0, 0, 1}, {5, 1, 0, 1, 0}, {5, 4, 0, 0, 0}, {0, 2, 1, 0, 0}};
    for (const Row &r : rows) {
        o->DerivedPlayMode = static_cast<int8_t>(r.play);
        o->DerivedSeasonMode = static_cast<int8_t>(r.season);
        o->InternalPreFabCup = static_cast<int8_t>(r.prefabCup);
        // A running competition could decide the answers by itself, so the table values would
        // prove nothing.
        if (TOURN_getGameMode() == 24 || TOURN_isCustomLeagueOnly()) GTEST_SKIP() << "a competition is running";
        EXPECT_EQ(AiAUDIO_isCupMatch(), r.cup) << r.play << " " << r.season << " " << r.prefabCup;
        EXPECT_EQ(AiAUDIO_isLeagueMatch(), r.league) << r.play << " " << r.season << " " << r.prefabCup;
    }
    o->DerivedPlayMode = 0;
}

TEST_F(Director, SoundMixPresetsReloadOnlyOnAChange) {
    AiAUDIO_setSFXMix(0);
    AiAUDIO_loadSFXTuningData(nullptr);
    // A copy, since the next load writes the same global table. Comparing the two shows that
    // loading does not add to values already there.
    const AIAUDIOTUNING pitch = AiAUDIOTN_tuningSfxTbl;
    EXPECT_EQ(pitch.announcerMasterVolume, 70);
    EXPECT_EQ(pitch.oopUseSCC, 1);
    AiAUDIO_loadSFXTuningData(nullptr);
    EXPECT_EQ(std::memcmp(&pitch, &AiAUDIOTN_tuningSfxTbl, sizeof pitch), 0) << "a second load raises nothing";
    // Forgets the calls made by the loads, so the counts below belong to the two updates alone.
    CALLLOG_clear();
    // Mix 0 is already active, so neither mix's crowd volume may be sent.
    AiAUDIO_updateSFXMix(0);
    EXPECT_EQ(CALLLOG_countOf("AUDCRD_setCrowdVol(25)") + CALLLOG_countOf("AUDCRD_setCrowdVol(100)"), 0);
    AiAUDIO_updateSFXMix(1);
    EXPECT_EQ(AiAUDIOTN_tuningSfxTbl.announcerMasterVolume, 100);
    EXPECT_EQ(CALLLOG_countOf("AUDCRD_setCrowdVol(25)"), 1);
    EXPECT_EQ(CALLLOG_countOf("AUDOOP_setVolGivenRelValue(50)"), 1);
    EXPECT_EQ(AiAUDIOEVT_spcEvent(7, 0), 0) << "mix 1 has no commentary";
}

}  // namespace
