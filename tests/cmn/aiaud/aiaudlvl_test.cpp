// The crowd director: levels by match state in 16.16 steps, the level from
// the ball, the jumps at goals, saves and misses, event 171, the crowd pause,
// the turnover limit and the speech ducking.
#include <gtest/gtest.h>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/audio/auddbg.h"
#include "core/calllog.h"
#include "core/thread.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

// Records of what the director sends out, filled by the callbacks below and emptied at the end of
// SetUp.
std::vector<int32_t> intensities, chantFades, events;
std::vector<uint32_t> sent171;
struct DUCK {
    int32_t duck, boost;
    bool operator==(const DUCK &) const = default;
};
std::vector<DUCK> ducks;

void intensity(int32_t l) { intensities.push_back(l); }
void fade(int32_t f) { chantFades.push_back(f); }
void crowdEvent(int32_t id, int32_t) { events.push_back(id); }
void compression(int32_t, int32_t duck, int32_t boost, int32_t) { ducks.push_back({duck, boost}); }
// The payload is read as one 32-bit value, and the order of arrival is kept because each level
// change sends a pair.
int32_t on171(int32_t, void *payload) {
    sent171.push_back(*static_cast<uint32_t *>(payload));
    return 0;
}

// One crowd level in 16.16 fixed point.
constexpr int32_t ONE = 1 << 16;

// Replaces the sound callbacks with recorders and gives the level table known values. Tests move
// the crowd through the director and read both its state and the recorded output.
class CrowdDirector : public cmttest::Commentary {
  protected:
    void SetUp() override {
        cmttest::Commentary::SetUp();
        // Every key gets its own level (20, 24, 28 and so on), so a test that picks the wrong key
        // fails instead of matching by chance.
        for (int32_t i = 0; i < AUDTN_CROWDLEVELS; ++i)
            AiAUDIOTN_tuningSfxTbl.crowdLevels[i] = static_cast<uint8_t>(20 + 4 * i);
        AiAUDIO_init();
        AiAUDIOSFX_setSfxCallBack(nullptr, nullptr, crowdEvent, nullptr, nullptr, intensity, nullptr, fade,
                                  compression);
        EVENTMGR_registerEvent(171, 4, on171);
        // Clears last, so anything recorded during the setup is not counted as the test's own
        // output.
        intensities.clear(), chantFades.clear(), events.clear(), sent171.clear(), ducks.clear();
        GameTime.frameTicks = 1;
        ScriptControl.live = 0;
    }
    void TearDown() override {
        AiAUDIOSFX_setSfxCallBack(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // The table is global, and both SetUp and a free kick change it, so the defaults are put
        // back for whatever runs next.
        AiAUDIOTN_tuningSfxTbl = AUDDBG_defaultTuning();
        cmttest::Commentary::TearDown();
    }
    static int32_t lvl(int32_t key) { return AiAUDIOTN_tuningSfxTbl.crowdLevels[key]; }
    // The crowd at a settled level.
    static void settle(int32_t l) {
        gAiAudSfx.crowdLevel = gAiAudSfx.crowdTarget = l << 16;
        gAiAudSfx.crowdStep = 0;
        gAiAudSfx.crowdLevelSent = static_cast<uint16_t>(l);
        gAiAudSfx.sustainUntil = 0;
        gAiAudSfx.coolPacer = 0;
    }
};

PLAYER *p(int32_t i) { return cmt::player(i); }

TEST_F(CrowdDirector, TargetsAndFramesByMatchState) {
    // Where the carrier stands: nobody, own half, midfield, attacking third, the box, or the
    // keeper with the ball.
    enum { NONE = -1, OWN = 0, MID = 1, ATTACK = 2, BOX = 3, KEEPER = 4 };
    struct Row {
        int32_t state, restart, where;
        int32_t target, frames;
    } rows[] = {
        {4, 0, NONE, lvl(AISFXLVL_INGAME_PENALTY), 120},
        {3, 0, NONE, lvl(AISFXLVL_GOALKICK), 300},
        {11, 0, NONE, lvl(AISFXLVL_OFFSIDE), 240},
        {14, 0, NONE, lvl(AISFXLVL_ENDHALF), 120},
        {17, 0, NONE, lvl(AISFXLVL_FULLTIME), 6},
        {10, 0, NONE, lvl(AISFXLVL_FOUL), 60},
        {0, 0, NONE, lvl(AISFXLVL_KICKOFF), 480},
        {13, 0, NONE, lvl(AISFXLVL_GOAL), 6},
        {2, 0, ATTACK, lvl(AISFXLVL_SCORECHANCE), 120},
        {8, 2, ATTACK, lvl(AISFXLVL_SCORECHANCE), 60},
        // In play the crowd follows the ball: 30 + 70 z / (half length -
        // 1280) on the long axis (ball at x 0).
        {9, 0, NONE, 40, 600},
        {9, 0, KEEPER, 40, 600},
        {9, 0, OWN, 50, 300},  // L / 5 is below the level: it cools one level in 6 frames
        {9, 0, MID, 30 + (70 * 600 + 680) / 1360, 120},
        {9, 0, ATTACK, 30 + (70 * 1200 + 680) / 1360, 30},
        {9, 0, BOX, 30 + (70 * 1360 + 680) / 1360, 15},
    };
    for (const Row &r : rows) {
        settle(50);
        Game.state = r.state;
        Game.restartState = r.restart;
        Game.scorer = p(5);
        // Drops the carrier and the position left by the previous row.
        Ball = BALL{};
        PLAYER *who = p(5);
        switch (r.where) {
            case OWN: who->pos[2] = -600; break;
            case MID: who->pos[2] = 600; break;
            case ATTACK: who->pos[2] = 1200; break;
            case BOX: who->pos[2] = 2000; break;
            case KEEPER: who = p(0); break;
            default: who = nullptr; break;
        }
        if (who) {
            Ball.possessor = who;
            // The ball level depends on the distance towards a goal, so the ball's z is kept
            // positive. In the box it is capped at 1360, where the formula reaches 100.
            Ball.pos[2] = who->pos[2] < 0 ? -who->pos[2] : (r.where == BOX ? 1360 : who->pos[2]);
        }
        AiAUDIOSFX_updateCrowdLevel();
        // The director never aims below 10, so the expected value takes the same floor before it
        // is shifted to 16.16.
        const int32_t want = (r.target < 10 ? 10 : r.target) << 16;
        EXPECT_EQ(gAiAudSfx.crowdTarget, want) << r.state << " " << r.where;
        // The step is the whole distance divided by the frames. For midfield that is 11 levels
        // over 120 frames, 720896 / 120 = 6007; the own-half row starts on its target, so its step
        // is 0.
        EXPECT_EQ(gAiAudSfx.crowdStep, (want - (50 << 16)) / r.frames) << r.state << " " << r.where;
    }
}

TEST_F(CrowdDirector, StepsReachTheTargetWithoutPassingIt) {
    settle(50);
    AiAUDIOSFX_setCrowdNewLevel(100 * ONE, 7);
    // The division drops a remainder: 3276800 / 7 is 468114, and seven steps fall 2 units short of
    // the target. That is why an eighth step is needed.
    const int32_t step = (50 * ONE) / 7;
    EXPECT_EQ(gAiAudSfx.crowdStep, step);
    std::vector<int32_t> levels;
    for (int32_t i = 0; i < 8; ++i) {
        AiAUDIOSFX_setCrowdLevel();
        levels.push_back(gAiAudSfx.crowdLevel);
    }
    std::vector<int32_t> want;
    for (int32_t i = 1; i <= 7; ++i) want.push_back(50 * ONE + i * step);
    want.push_back(100 * ONE);  // the step that would pass the target lands on it
    EXPECT_EQ(levels, want);
    // Each whole level is sent once to the crowd audio; event 171 twice.
    EXPECT_EQ(intensities, (std::vector<int32_t>{57, 64, 71, 78, 85, 92, 99, 100}));
    // Eight level changes with two events each. The pair is 1 and 3 at the start of the climb, and
    // 0 and 2 on the step that lands on the target.
    ASSERT_EQ(sent171.size(), 16u);
    EXPECT_EQ(std::vector<uint32_t>(sent171.begin(), sent171.begin() + 4), (std::vector<uint32_t>{1, 3, 1, 3}));
    EXPECT_EQ(std::vector<uint32_t>(sent171.end() - 2, sent171.end()), (std::vector<uint32_t>{0, 2}));
    // Clamped to 10..100; the same target again keeps the step.
    AiAUDIOSFX_setCrowdNewLevel(400 * ONE, 5);
    EXPECT_EQ(gAiAudSfx.crowdTarget, 100 * ONE);
    AiAUDIOSFX_setCrowdNewLevel(-3 * ONE, 9);
    EXPECT_EQ(gAiAudSfx.crowdTarget, 10 * ONE);
    // From 100 down to 10 in 9 frames is 10 levels a step. The next request has the same target
    // but only 1 frame, and must not speed the fall up.
    EXPECT_EQ(gAiAudSfx.crowdStep, -90 * ONE / 9);
    AiAUDIOSFX_setCrowdNewLevel(10 * ONE, 1);
    EXPECT_EQ(gAiAudSfx.crowdStep, -90 * ONE / 9);
    // No announcement while a scripted sequence runs.
    sent171.clear();
    ScriptControl.live = 1;
    // The level itself still moves, from 100 to 90, and still reaches the crowd audio; only event
    // 171 is held back.
    AiAUDIOSFX_setCrowdLevel();
    EXPECT_TRUE(sent171.empty());
    EXPECT_EQ(intensities.back(), 90);
}

TEST_F(CrowdDirector, PauseHoldsTheLevelUntilTheRestartTick) {
    settle(60);
    // Silences the crowd at once but leaves the target at 60, which is how the check below tells
    // an ignored request from an accepted one.
    AiAUDIOSFX_pauseCrowd(2 * TIMERhz);
    EXPECT_EQ(gAiAudSfx.crowdLevel, 0);
    EXPECT_EQ(intensities.back(), 0);
    AiAUDIOSFX_setCrowdNewLevel(80 * ONE, 10);
    EXPECT_EQ(gAiAudSfx.crowdTarget, 60 * ONE);  // ignored
    KERNELENV_stepTicks(2 * TIMERhz);
    // The pause ends inside the first request made once the time is up, and that same request
    // takes effect.
    AiAUDIOSFX_setCrowdNewLevel(80 * ONE, 10);
    EXPECT_EQ(gAiAudSfx.crowdTarget, 80 * ONE);
    EXPECT_EQ(gAiAudSfx.paused, 0);
}

// The level is set nearly every tick of a match with a new value: its
// tallies (and the ambience fade's it leads to) must not crowd out the names
// that come later.
TEST_F(CrowdDirector, AMatchOfNewLevelsLeavesTheTalliesRoom) {
    settle(50);
    CALLLOG_clear();
    // Twice the number of tally slots, so if each new value took a slot of its own there would be
    // none left for the later name.
    constexpr int32_t LEVELS = 2 * CALLLOG_TALLIES;
    // The frame count runs from 1 to 50 and never becomes 0, since it divides the distance.
    for (int32_t i = 0; i < LEVELS; ++i) AiAUDIOSFX_setCrowdNewLevel(10 * ONE + i * 997, 1 + i % 50);
    CALLLOG_tally("later per-tick call");
    EXPECT_EQ(CALLLOG_tallyOf("later per-tick call"), 1);
    EXPECT_EQ(CALLLOG_tallyOf("AiAUDIOSFX_setCrowdNewLevel"), LEVELS);
    EXPECT_GT(CALLLOG_tallyOf("AUDAMB_fade"), 0);
}

TEST_F(CrowdDirector, SustainedGoalLevelAndTheFreeKickChance) {
    settle(40);
    GameTime.matchSecs = 100;
    Game.scorer = p(3);
    Game.state = 13;
    AiAUDIOSFX_updateCrowdLevel();
    EXPECT_EQ(gAiAudSfx.sustainLevel, lvl(AISFXLVL_GOAL));
    // The goal at second 100 holds its level for 12 seconds. The end is exclusive: at 111 the
    // kick-off still uses the goal level, at 112 it gets its own.
    EXPECT_EQ(gAiAudSfx.sustainUntil, 112u);
    // The kick-off after the goal keeps the goal level until then.
    Game.state = 0;
    GameTime.matchSecs = 111;
    AiAUDIOSFX_updateCrowdLevel();
    EXPECT_EQ(gAiAudSfx.crowdTarget, lvl(AISFXLVL_GOAL) << 16);
    GameTime.matchSecs = 112;
    AiAUDIOSFX_updateCrowdLevel();
    EXPECT_EQ(gAiAudSfx.crowdTarget, lvl(AISFXLVL_KICKOFF) << 16);
    // The first free kick raises the chance level in the table for good.
    Game.state = 5;
    Ball.possessor = nullptr;
    AiAUDIOSFX_updateCrowdLevel();
    // The table entry itself has changed, so later states that use the chance level get 100 as
    // well, until TearDown restores the table.
    EXPECT_EQ(lvl(AISFXLVL_SCORECHANCE), 100);
    EXPECT_EQ(gAiAudSfx.crowdTarget, 100 * ONE);
}

TEST_F(CrowdDirector, LevelFromTheBall) {
    // Lh = 2640 - 1280 = 1360, W = 1680.
    struct Row {
        int32_t x, z, level;
    } rows[] = {{0, 0, 30}, {1680, 0, 30}, {0, 1360, 100}, {1680, 1360, 90}, {840, 1360, 95}, {0, 2640, 100}};
    for (const Row &r : rows) EXPECT_EQ(AiAUDIOSFX_getCrowdLevel(r.x, r.z), r.level) << r.x << " " << r.z;
    // A pitch too short for the divisor counts it as 1 (no division by 0).
    Field.halfLength = 1000;
    Field.halfWidth = 0;
    EXPECT_EQ(AiAUDIOSFX_getCrowdLevel(5, 5), 100);
    EXPECT_EQ(AiAUDIOSFX_getCrowdLevel(0, 0), 30);
}

TEST_F(CrowdDirector, GoalSaveAndMissJumps) {
    struct Row {
        int32_t scorer, own, home, away, periodType, event;
    } rows[] = {
        {3, -1, 1, 0, 0, 1},          // a close game: big goal
        {14, -1, 0, 1, 0, 31},        // the away side's big goal
        {3, -1, 4, 0, 0, 0},          // a goal in a rout
        {14, -1, 0, 4, 0, 30},        //
        {3, 3, 0, 1, 0, 2},           // own goal
        {14, -1, 0, 1, PERIOD_SHOOTOUT, 30},
    };
    for (const Row &r : rows) {
        settle(40);
        events.clear(), chantFades.clear();
        Game.scorer = p(r.scorer);
        Game.ownGoalPlayer = r.own >= 0 ? p(r.own) : nullptr;
        AIstats.goals[0] = r.home, AIstats.goals[1] = r.away;
        GameTime.periodType = r.periodType;
        AiAUDIOSFX_goalCrowdEvent();
        // An own goal is tested first, so it takes its own level whichever side the scorer belongs
        // to. Player indexes from 11 up are the away side.
        const int32_t l = r.own >= 0 ? lvl(AISFXLVL_OWN_GOAL)
                                     : (r.scorer >= 11 ? lvl(AISFXLVL_AWAY_GOAL) : lvl(AISFXLVL_GOAL));
        // A goal is a jump: level and target are set together, with no steps in between.
        EXPECT_EQ(gAiAudSfx.crowdLevel, l << 16) << r.event;
        EXPECT_EQ(gAiAudSfx.crowdTarget, l << 16);
        EXPECT_EQ(intensities.back(), l);
        EXPECT_EQ(chantFades, std::vector<int32_t>{120});
        EXPECT_EQ(events, std::vector<int32_t>{r.event});
        // The next step sends the level again.
        sent171.clear();
        AiAUDIOSFX_setCrowdLevel();
        EXPECT_EQ(sent171.size(), 2u);
    }
    // The last row left the shootout period set.
    GameTime.periodType = 0;
    ConMan.prevBallAction = 0;
    AiAUDIOSFX_setSaveCrowdStates();
    EXPECT_EQ(gAiAudSfx.crowdLevel, 80 * ONE);
    // The same save lifts the crowd to 90 instead of 80 when the previous ball action was 4.
    ConMan.prevBallAction = 4;
    AiAUDIOSFX_setSaveCrowdStates();
    EXPECT_EQ(gAiAudSfx.crowdLevel, 90 * ONE);
    AiAUDIOSFX_setMissCrowdStates();
    EXPECT_EQ(gAiAudSfx.crowdTarget, 75 * ONE);
}

TEST_F(CrowdDirector, SmallTurnoverAtMostOnceIn480Ticks) {
    GameTime.ticks = 1000;
    AiAUDIOSFX_crowdEvent(27);
    // 479 ticks after the first event it is dropped, and 1480 is exactly 480 later and passes. The
    // dropped attempt does not restart the wait, and event 26 has no such limit.
    GameTime.ticks = 1479;
    AiAUDIOSFX_crowdEvent(27);
    AiAUDIOSFX_crowdEvent(26);
    GameTime.ticks = 1480;
    AiAUDIOSFX_crowdEvent(27);
    EXPECT_EQ(events, (std::vector<int32_t>{27, 26, 27}));
}

TEST_F(CrowdDirector, DuckingByCrowdLevelAndState) {
    AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    // These two keys are the ends of the range over which the duck grows in open play.
    t.intensityMidfieldNearCentre = 25;
    t.intensityGoalendNearGoal = 100;
    GameTime.matchSecs = 50;
    AiAudio.scoringSide = AIAUDIO_NOSIDE;
    AiAudio.resultCalled = 0;
    Ball.pos[2] = 0;
    struct Row {
        int32_t state, level;
        DUCK want;
    } rows[] = {
        {9, 10, {10, 0}}, {9, 25, {10, 0}}, {9, 60, {10 + 35 * 40 / 100, 0}}, {9, 100, {40, 0}},
        {10, 60, {40, 10}}, {12, 60, {30, 10}}, {14, 60, {30, 15}}, {16, 60, {35, 15}},
    };
    for (const Row &r : rows) {
        Game.state = r.state;
        settle(r.level);
        AiAUDIO_useCompression();
        EXPECT_EQ(ducks.back(), r.want) << r.state << " " << r.level;
    }
    Game.state = 9;
    Ball.pos[2] = 2400;  // inside a penalty area
    AiAUDIO_useCompression();
    EXPECT_EQ(ducks.back(), (DUCK{20, 10}));
    // The ball is still in the penalty area, so this shows that a scoring side takes precedence
    // over the position.
    AiAudio.scoringSide = 0;
    AiAUDIO_useCompression();
    EXPECT_EQ(ducks.back(), (DUCK{50, 15}));
    AiAudio.resultCalled = 1;
    AiAudio.goalReplayFlag = 1;
    // The replay flag is used up by this call, so the 35 and 15 pair is chosen through it once.
    AiAUDIO_useCompression();
    EXPECT_EQ(ducks.back(), (DUCK{35, 15}));
    EXPECT_EQ(AiAudio.goalReplayFlag, 0u);
    // Equal intensity keys: the duck stays 10 whatever the level.
    t.intensityGoalendNearGoal = 25;
    AiAudio.scoringSide = AIAUDIO_NOSIDE;
    AiAudio.resultCalled = 0;
    Ball.pos[2] = 0;
    settle(100);
    AiAUDIO_useCompression();
    EXPECT_EQ(ducks.back(), (DUCK{10, 0}));
}

TEST_F(CrowdDirector, ModesByPeriodAndTheSwitchToCelebrations) {
    struct Row {
        int32_t period;
        uint8_t mode;
    } rows[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 0}, {7, 0}};
    // The mode is chosen from the period alone at the start of each half; a period without a mode
    // of its own, such as 5 or 7, falls back to 0.
    for (const Row &r : rows) {
        GameTime.periodIndex = r.period;
        AiAUDIOSFX_initHalf();
        EXPECT_EQ(gAiAudSfx.sfxUpdateState, r.mode) << r.period;
    }
    GameTime.periodIndex = 0;
    AiAUDIOSFX_initHalf();
    Game.state = 9;
    // Play in state 9 moves mode 0 on to 1. State 16 then switches to 3 and aims the crowd at the
    // full-time level.
    AiAUDIOSFX_updateMatch();
    EXPECT_EQ(gAiAudSfx.sfxUpdateState, 1);
    Game.state = 16;
    AiAUDIOSFX_updateMatch();
    EXPECT_EQ(gAiAudSfx.sfxUpdateState, 3);
    EXPECT_EQ(gAiAudSfx.crowdTarget, lvl(AISFXLVL_FULLTIME) << 16);
}

// A scenario through the event manager and the director's tick: a goal
// lifts the crowd to the goal level and announces it.
TEST_F(CrowdDirector, GoalScenarioRaisesTheCrowd) {
    GameTime.periodIndex = 2;
    AiAUDIOSFX_initHalf();
    settle(30);
    Game.scorer = p(4);
    Game.state = 13;
    // Ten ticks are enough because state 13 reaches its target in about 6 frames.
    for (int32_t tick = 0; tick < 10; ++tick) {
        GameTime.ticks = tick;
        AiAUDIO_updateMatch();
    }
    EXPECT_EQ(gAiAudSfx.crowdLevel, lvl(AISFXLVL_GOAL) << 16);
    EXPECT_EQ(intensities.back(), lvl(AISFXLVL_GOAL));
    ASSERT_GE(sent171.size(), 2u);
    // The events come in pairs, so an odd count would mean that half of an announcement was lost.
    EXPECT_EQ(sent171.size() % 2, 0u);
}

}  // namespace
