#include "cmn/src/aiaud/aiaudsave.h"

#include <functional>

#include "cmn/src/aiaud/aiaudgen.h"
#include "core/random.h"
#include "cmn/src/actor/actor.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;
using Lines = std::vector<int32_t>;

enum : int32_t { NOW = 100000, FX = 1 << 16 };

// Side 1's keeper p11 saves a shot by side 0's p9, kicked from 600 out in
// front of goal (kick flag 4, a shot); the ball is loose afterwards.
class Save : public Commentary {
protected:
    void SetUp() override {
        Commentary::SetUp();
        AiAUDIO_init();
        GameTime.ticks = NOW;
        GameTime.periodSecs = 2700;
        GameTime.clockSecs = 600;
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                PLAYER &p = MEM_Players[s * TEAM_PLAYERS + i];
                p.stats = &AIstats.team[s].players[i];
                p.stats->statsIndex = static_cast<uint32_t>(i);
            }
        shooter()->pos[2] = 2040;
        AiAudio.kicker = shooter();
        AiAudio.kickType = 4;
        for (int32_t i = 0; i < 3; ++i) AiAudio.kickPos[i] = shooter()->pos[i];
        Ball.lastPossessor = shooter();
        Ball.forecast.firstOutOffset = -1;
        Ball.speedXZ = 10 * FX;
        AiAudio.passChainTimes[2] = NOW - 5;
        AiAudio.commentedPossessor = shooter();
    }
    static PLAYER *keeper() { return cmt::player(11); }
    static PLAYER *shooter() { return cmt::player(9); }
    static Lines list(int32_t n) {
        const AIAUDIOPHRASES &p = AiAudio.phrases;
        return Lines(p.phraseList[n - 1], p.phraseList[n - 1] + p.phraseListCount[n - 1]);
    }
    static void save(int32_t a, int32_t d) {
        CALLLOG_clear();
        AiAUDIOGEN_goalieSave(keeper(), a, d);
    }
    // The phrases queued for speech, in order.
    Lines spoken() const {
        Lines out;
        for (const cmt::QUEUED &q : cmt::speechQueue())
            if (auto it = bank.byOffset.find(static_cast<uint32_t>(q.offset)); q.offset >= 0 && it != bank.byOffset.end())
                out.push_back(static_cast<int32_t>(it->second.first));
        return out;
    }
    static int32_t crowd(int32_t id) {
        return CALLLOG_countOf(("AiAUDIOSFX_crowdEvent(" + std::to_string(id) + ")").c_str());
    }
};

TEST_F(Save, GateCountsBeforeItStops) {
    save(0, 1);
    EXPECT_EQ(AiAudio.team[1].attemptsFaced, 1);
    EXPECT_EQ(AiAudio.lastSaveTime, static_cast<uint32_t>(NOW));
    EXPECT_EQ(AiAudio.passChainTimes[2], 0u) << "the possession marks are cleared";
    EXPECT_EQ(AiAudio.commentedPossessor, nullptr);
    // 150 ticks later: only the small applause, nothing else.
    GameTime.ticks = NOW + 150;
    AiAudio.passChainTimes[2] = NOW + 140;
    save(0, 1);
    EXPECT_EQ(AiAudio.team[1].attemptsFaced, 2);
    EXPECT_EQ(crowd(10), 1);
    EXPECT_EQ(CALLLOG_countOf("AiAUDIOSFX_setSaveCrowdStates"), 0);
    EXPECT_EQ(AiAudio.lastSaveTime, static_cast<uint32_t>(NOW));
    EXPECT_EQ(AiAudio.passChainTimes[2], static_cast<uint32_t>(NOW + 140));
    // Stops before the shooter: a goal awaiting its kick-off, play stopped, a foul.
    for (const std::function<void()> &stop : std::vector<std::function<void()>>{
             [] { AiAudio.scoringSide = 0; }, [] { Game.state = 8; }, [] { AiAudio.foulInProgress = 1; }}) {
        SetUp();
        stop();
        // The punch sounds at the keeper's fist: he needs a body for it.
        static ACTOR body{};
        Ball.possessor = nullptr;
        Ball.lastPossessor = keeper();
        keeper()->actor = &body;
        save(0, 1);
        keeper()->actor = nullptr;
        EXPECT_EQ(AiAudio.team[1].attemptsFaced, 1);
        EXPECT_EQ(CALLLOG_tallyOf("AiAUDIOSFX_playSfxPanVol(3)") + CALLLOG_tallyOf("AiAUDIOSFX_playSfxPanVol(27)"),
                  1)
            << "the save's sound plays";
        EXPECT_EQ(AiAudio.lastSaveTime, 0u);
    }
}

TEST_F(Save, BackPassAndTeamMates) {
    // A back pass picked up in the area while the passer is outside: 2545.
    PLAYER *mate = cmt::player(15);
    mate->pos[2] = 1200;
    Ball.lastPossessor = mate;
    Team[1].backPass = 1;
    AiAudio.kickType = 2;
    keeper()->pos[2] = 2400;
    save(2, 0);
    EXPECT_EQ(AiAudio.phrases.lastPhraseId, 2545);
    EXPECT_EQ(CALLLOG_countOf("AiAUDIOSFX_setSaveCrowdStates"), 0);
    // The same ball without the back-pass flag: a team-mate is no shooter.
    SetUp();
    Ball.lastPossessor = mate;
    AiAudio.kickType = 2;
    save(2, 0);
    EXPECT_NE(AiAudio.phrases.lastPhraseId, 2545);
    EXPECT_EQ(CALLLOG_countOf("AiAUDIOSFX_setSaveCrowdStates"), 0);
}

// The main line by save class: (class, D, carrier after the save) to list 1
// and the crowd; a "needs" stop says nothing and leaves the crowd alone.
TEST_F(Save, MainLineByClass) {
    struct Case {
        const char *what;
        int32_t a, d;
        bool held;
        std::function<void()> set;
        Lines list1;         // the alternatives of the main line
        int32_t crowdEvent;  // -1: no crowd reaction
    } cases[] = {
        {"punch of a loose shot", 0, 1, false, [] {}, {2781, 2779}, 21},
        {"punch of a non-shot", 0, 1, false, [] { AiAudio.kickType = 0; }, {2753}, 21},
        {"punch while a team-mate has it", 0, 1, false, [] { Ball.possessor = cmt::player(14); }, {}, -1},
        {"catch, D 1", 2, 1, true, [] {}, {2749}, 21},
        {"catch, D 2", 2, 2, true, [] {}, {2750, 2709}, 29},
        {"catch, D 0: a hard save done", 2, 0, true, [] {}, {2776}, 10},
        {"catch of a loose ball", 2, 1, false, [] {}, {}, -1},
        {"gather after a run from deep", 8, 0, true, [] {}, {2778, 2777}, 21},
        {"foot", 6, 1, false, [] {}, {2767}, 21},
        {"long range, punch, low flight", 0, 2, false, [] { shooter()->pos[2] = 200; }, {2754}, 10},
        {"long range, punch, high flight", 0, 2, false, [] {
             shooter()->pos[2] = 200;
             Ball.peakHeight = 120;
         }, {2755}, 10},
        {"long range, catch, high flight", 2, 2, true, [] {
             shooter()->pos[2] = 200;
             Ball.peakHeight = 120;
         }, {2754}, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set();
        if (c.held) Ball.possessor = keeper();
        save(c.a, c.d);
        const Lines said = spoken();
        if (c.list1.empty()) { EXPECT_TRUE(said.empty()); }
        else {
            ASSERT_FALSE(said.empty());
            EXPECT_NE(std::find(c.list1.begin(), c.list1.end(), said[0]), c.list1.end()) << said[0];
        }
        if (c.crowdEvent < 0) {
            EXPECT_EQ(crowd(10) + crowd(20) + crowd(21) + crowd(28) + crowd(29), 0);
            EXPECT_EQ(AiAudio.lastSaveTime, 0u);
        } else {
            EXPECT_EQ(crowd(c.crowdEvent), 1);
        }
    }
}

TEST_F(Save, SaveRunAndColour) {
    // Two saves of side 1 counted by the match statistics: 400 ticks apart
    // the run grows, 420 or more restarts it.
    AIstats.team[1].saves = 1;
    save(0, 1);
    AIstats.team[1].saves = 2;
    GameTime.ticks = NOW + 400;
    save(0, 1);
    EXPECT_EQ(AiAudio.saveCount, 1);
    AIstats.team[1].saves = 3;
    GameTime.ticks = NOW + 800;
    save(0, 1);
    EXPECT_EQ(AiAudio.saveCount, 2);
    AIstats.team[1].saves = 4;
    GameTime.ticks = NOW + 1220;
    save(0, 1);
    EXPECT_EQ(AiAudio.saveCount, 1);
    // Colour allowed before any goal (a catch): lists 3 to 5 stay empty;
    // with no colour line either, a corner is pending.
    SetUp();
    Ball.possessor = keeper();
    AiAudio.team[0].player[3].misses = 2;  // not the side's first shot
    save(2, 1);
    EXPECT_EQ(spoken(), Lines{2749});
    EXPECT_EQ(AiAudio.cornerPending, 1u);
    // The side's first shot is a colour line: no corner pending.
    SetUp();
    Ball.possessor = keeper();
    save(2, 1);
    EXPECT_EQ(spoken(), (Lines{2749, 1223})) << "near the start of the match";
    EXPECT_EQ(AiAudio.cornerPending, 0u);
    // With a goal in the match, late on: the score situation is led in
    // when its draw passes (some seeds do, some do not).
    int32_t said = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SetUp();
        seedrandom(seed);
        AIstats.goals[0] = 1;
        GameTime.periodIndex = 1;
        GameTime.clockSecs = 2500;
        Ball.possessor = keeper();
        save(2, 1);
        const Lines got = spoken();
        const bool situation = std::find(got.begin(), got.end(), 2757) != got.end();
        if (situation) { EXPECT_EQ(got[got.size() - 2], 3068) << "one down near the end, led in"; }
        said += situation;
    }
    EXPECT_GT(said, 0);
    EXPECT_LT(said, 8);
}

TEST_F(Save, ShootOutSaves) {
    GameTime.periodType = PERIOD_SHOOTOUT;
    GameTime.periodIndex = 4;
    save(0, 0);
    EXPECT_EQ(spoken(), Lines{2596});
    EXPECT_EQ(crowd(21), 1) << "a punch counts as D 1";
    // Decided: the result once, nothing spoken.
    SetUp();
    GameTime.periodType = PERIOD_SHOOTOUT;
    AIstats.shootOut.flags = 0x20;
    save(0, 0);
    EXPECT_EQ(AiAudio.shootoutResult, 2u);
    EXPECT_TRUE(spoken().empty());
    AiAudio.shootoutResult = 3;
    GameTime.ticks += 500;
    save(0, 0);
    EXPECT_EQ(AiAudio.shootoutResult, 3u);
}

TEST_F(Save, Sounds) {
    struct Case {
        int32_t a;
        const char *sfx, *anim;
    } cases[] = {
        {2, "AiAUDIOSFX_playSfxPanVol(3)", nullptr},
        {6, "AiAUDIOSFX_playSfxPanVol(19)", "AiAUDIOSFX_playSfxPanVol(31)"},
        {7, "AiAUDIOSFX_playSfxPanVol(4)", nullptr},
        {8, "AiAUDIOSFX_playSfxPanVol(33)", "AiAUDIOSFX_playerFallSfx(-1,15)"},
        {4, "AiAUDIOSFX_playSfxPanVol(3)", "AiAUDIOSFX_playerFallSfx(-1,30)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a);
        CALLLOG_clear();
        AiAUDIOGEN_saveSFX(c.a);
        EXPECT_EQ(CALLLOG_tallyOf(c.sfx), 1);
        CALLLOG_clear();
        AiAUDIOGEN_saveAnimSFX(keeper(), c.a);
        if (c.anim) { EXPECT_EQ(CALLLOG_tallyOf(c.anim), 1); }
    }
    CALLLOG_clear();
    AiAUDIOGEN_saveSFX(13);
    EXPECT_EQ(CALLLOG_count(), 0);
}

TEST_F(Save, PerformanceIndependentOfSound) {
    auto totals = [this](int32_t mix) {
        SetUp();
        AiAUDIO_setSFXMix(mix);
        CONMAN_initMatch();
        save(0, 2);
        int32_t sum = 0;
        for (const auto &side : ConMan.perf)
            for (const CONMANPERF &p : side) sum += p.attack * 7 + p.defence * 13;
        return sum;
    };
    const int32_t on = totals(0), off = totals(1);
    EXPECT_EQ(on, off);
    EXPECT_NE(on, 0);
}

}  // namespace
