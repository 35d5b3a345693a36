/*
 * Checks how a goal kick becomes commentary when the shot before it went wide or over, and what
 * the other restarts say. A fixture builds one good miss by side 0's p9; the tests change some of
 * its facts and then call the goal kick, throw-in, corner or penalty entry points. Results are
 * read back from the queued speech, the call log and counters in AiAudio and ConMan. The game
 * state is global, so a test with several cases runs SetUp again between them, and changes have to
 * come after it.
 */
#include "cmn/src/aiaud/aiaudgno.h"

#include <functional>

#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "core/random.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;
using Lines = std::vector<int32_t>;

// Event times are written as distances back from NOW. FX is one unit in 16.16 fixed point, so the
// fixture's ball speed of 10 * FX is stored as 655,360.
enum : int32_t { NOW = 100000, FX = 1 << 16 };

// Side 0's p9 shoots from 500 out, central, at side 1's goal (+z); the
// ball crosses the goal line 70 units wide of the post, low.
class Miss : public Commentary {
protected:
    GAMEOPTIONS saved{};
    void TearDown() override {
        *OPTIONS_getCurrActiveOptions() = saved;
        Commentary::TearDown();
    }
    // A league match in which side 0 is champion whatever happens.
    static void champions() {
        GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        o->DerivedPlayMode = 5;
        o->DerivedSeasonMode = 0;
        for (int32_t &p : FEteaminfo[0].possiblePosition) p = 0;
        FEteaminfo[0].tablePosition = 1;
        FEteaminfo[0].groupTeamCount = 12;
    }
    void SetUp() override {
        Commentary::SetUp();
        saved = *OPTIONS_getCurrActiveOptions();
        // Starts the commentary's record afresh, so it has to run before AiAudio.kicker and
        // kickType are filled in below.
        AiAUDIO_init();
        seedrandom(1);
        GameTime.ticks = NOW;
        GameTime.periodSecs = 2700;
        GameTime.clockSecs = 1200;
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                PLAYER &p = MEM_Players[s * TEAM_PLAYERS + i];
                // Ties the player to the stats entry of his own slot, which statsIndex repeats:
                // p14 is slot 3 of side 1.
                p.stats = &AIstats.team[s].players[i];
                p.stats->statsIndex = static_cast<uint32_t>(i);
                p.energy = 80.0f;
            }
        kickFrom(0, 2140);
        AiAudio.kicker = shooter();
        AiAudio.kickType = 4;
        Ball.lastKicker = shooter();
        Ball.lastPossessor = shooter();
        Ball.speedXZ = 10 * FX;
        // No goal is forecast. One of the detection cases replaces this with an offset past the
        // forecast clock, and the shot is then no longer a miss.
        Ball.forecast.goalOffset = -1;
        ConMan.shot = 1;
        // The post stands at x 192, so a ball 70 outside it crosses at 262.
        crossAt(192 + 70, 40);
    }
    static PLAYER *shooter() { return cmt::player(9); }
    // Moves the player and the kick record together, so that both tell of the same shot.
    static void kickFrom(int32_t x, int32_t z) {
        shooter()->pos[0] = AiAudio.kickPos[0] = x;
        shooter()->pos[2] = AiAudio.kickPos[2] = z;
    }
    // The crossing point lies on the goal line at z 2640, while the ball itself is already 20
    // beyond it. The height goes into outPos alone.
    static void crossAt(int32_t x, int32_t y) {
        Ball.outPos[0] = Ball.pos[0] = x;
        Ball.outPos[1] = y;
        Ball.outPos[2] = 2640;
        Ball.pos[2] = 2660;
    }
    // Translates queued offsets back into phrase ids through the bank. An entry with a negative
    // offset, or one the bank does not know, is skipped, so an empty result does not prove an
    // empty queue.
    Lines spoken() const {
        Lines out;
        for (const cmt::QUEUED &q : cmt::speechQueue())
            if (auto it = bank.byOffset.find(static_cast<uint32_t>(q.offset)); q.offset >= 0 && it != bank.byOffset.end())
                out.push_back(static_cast<int32_t>(it->second.first));
        return out;
    }
    static int32_t count(const std::string &call) { return CALLLOG_countOf(call.c_str()); }
    // The log is cleared first so that count() afterwards sees the calls of this goal kick alone.
    Lines goalKick() {
        CALLLOG_clear();
        AiAUDIO_goalkickCalled();
        return spoken();
    }
};

TEST_F(Miss, DetectionConditions) {
    // The unchanged fixture has to be accepted, or the refusals below would prove nothing.
    EXPECT_EQ(AiAUDIOGEN_missShot(), 1);
    EXPECT_EQ(AiAudio.team[0].player[9].misses, 1);
    struct Case {
        const char *what;
        std::function<void()> set;
    } cases[] = {
        {"a foul being dealt with", [] { AiAudio.foulInProgress = 1; }},
        {"the ball forecast into the goal", [] {
             Ball.forecast.nextOffset = 10;
             Ball.forecast.goalOffset = static_cast<int16_t>(Ball.forecastClock + 5);
         }},
        {"a player has the ball", [] { Ball.possessor = cmt::player(12); }},
        {"a defender's clearance", [] { Ball.lastKicker = cmt::player(14); }},
        {"a throw-in", [] { ConMan.ballAction = 5; }},
        {"another player's kick record", [] { AiAudio.kicker = cmt::player(8); }},
        {"kick flag 0x1000", [] { AiAudio.kickType = 0x1004; }},
        {"a goalkeeper's kick", [] { shooter()->role = 0; }},
        {"from his own half", [] { kickFrom(0, -200); }},
        {"crossing far wide", [] { crossAt(1136, 40); }},
        {"loose too long", [] { ConMan.looseTime = 121; }},
        {"a slow ball", [] { Ball.speedXZ = 4 * FX; }},
        {"no shot flag, wide of the goal area", [] {
             ConMan.shot = 0;
             crossAt(480, 40);
         }},
        {"just after a save", [] { AiAudio.lastSaveTime = NOW - 59; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the good miss and drops the one already counted for p9; the check for zero
        // misses at the end of the loop depends on it.
        SetUp();
        c.set();
        // Detection is asked directly, then again through the goal kick, which speaks 2516 when
        // there was no miss to describe.
        EXPECT_EQ(AiAUDIOGEN_missShot(), 0);
        EXPECT_EQ(goalKick(), Lines{2516});
        EXPECT_EQ(AiAudio.team[0].player[9].misses, 0);
    }
    // After the ball struck the post or a player: silent.
    for (int32_t kind : {1, 2}) {
        SetUp();
        ConMan.contactKind = kind;
        EXPECT_EQ(goalKick(), Lines{});
        EXPECT_EQ(AiAudio.team[1].attemptsFaced, 1) << "the defending side faced an attempt";
    }
}

// Distance and height both matter. The crossing at 262 is category 1 from 500 out but 0 from 1,440
// out (2640 - 1200). Over the bar at x 0, heights 200 and 150 share category 4 yet differ in crowd
// event and opening line.
TEST_F(Miss, Grading) {
    struct Case {
        const char *what;
        int32_t kx, kz, cx, cy;
        int32_t category;
        const char *crowd;
        int32_t opening;
    } cases[] = {
        {"70 wide from close in, between the posts' lines", 0, 2140, 262, 40, 1, "AiAUDIOSFX_crowdEvent(7)", 2448},
        {"70 wide from 1,440 out, inside the area's width", 0, 1200, 262, 40, 0, "AiAUDIOSFX_crowdEvent(8)", 2426},
        {"200 wide from close in", 0, 2140, 392, 40, 3, "AiAUDIOSFX_crowdEvent(7)", 2447},
        {"over between the posts, high", 0, 2140, 0, 200, 4, "AiAUDIOSFX_crowdEvent(7)", 2446},
        {"over between the posts, just over", 0, 2140, 0, 150, 4, "AiAUDIOSFX_crowdEvent(8)", 2425},
        {"over and wide", 0, 2140, 300, 200, 5, "AiAUDIOSFX_crowdEvent(7)", 2419},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        kickFrom(c.kx, c.kz);
        crossAt(c.cx, c.cy);
        const Lines said = goalKick();
        EXPECT_EQ(AiAudio.missCategory, c.category);
        EXPECT_EQ(count(c.crowd), 1);
        // Stops the test here if nothing was spoken, since said[0] would read past an empty
        // vector.
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], c.opening);
    }
}

TEST_F(Miss, FreeKickBusySpeechAndScore) {
    // A free kick: the opening and one free-kick line only.
    ConMan.ballAction = 3;
    EXPECT_EQ(goalKick(), (Lines{2448, 993}));
    // A busy stream drops a wide miss, not a close one.
    SetUp();
    AiAudio.phrases.speaking = 1;
    AiAudio.phrases.streamTimeLeft = 600;
    EXPECT_EQ(goalKick(), Lines{});
    EXPECT_EQ(AiAudio.missCategory, 1) << "graded before the drop";
    SetUp();
    AiAudio.phrases.speaking = 1;
    AiAudio.phrases.streamTimeLeft = 600;
    // The stream is as busy as in the block before; the last phrase id is the one thing changed,
    // and it lets the miss be spoken.
    AiAudio.phrases.lastPhraseId = 2674;
    EXPECT_FALSE(goalKick().empty());
    // At 0-0 no stakes, form or closing lines, whatever the seed.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SetUp();
        // SetUp seeds the generator with 1, so a seed of the test's own must be set after it.
        seedrandom(seed);
        const Lines said = goalKick();
        EXPECT_EQ(std::count(said.begin(), said.end(), 3068), 0) << seed;
    }
    // Just wide (category 0) for the champions: level, the closing's score
    // line keeps the stakes line; one up, not near the end, it adds none,
    // so the stakes are dropped too.
    int32_t stakes = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        for (int32_t lead : {0, 1}) {
            SetUp();
            seedrandom(seed);
            champions();
            // From z 1200 the fixture's crossing at 262 grades as category 0, as in the Grading
            // table.
            kickFrom(0, 1200);
            // Gives 1-1 or 2-1. Neither is 0-0, where the stakes line would be missing for another
            // reason.
            AIstats.goals[0] = 1 + lead;
            AIstats.goals[1] = 1;
            const Lines said = goalKick();
            const bool stake = std::find(said.begin(), said.end(), 1034) != said.end();
            if (lead) {
                EXPECT_FALSE(stake) << seed;
                for (int32_t id : said) EXPECT_FALSE(id >= 2428 && id <= 2443) << id;
            } else {
                stakes += stake;
                EXPECT_EQ(std::count(said.begin(), said.end(), 2430), 1) << seed;
            }
        }
    }
    EXPECT_GT(stakes, 0) << "level, the stakes line is spoken";
}

TEST_F(Miss, PenaltyAndShootOutMisses) {
    ConMan.ballAction = 4;
    crossAt(0, 200);
    EXPECT_EQ(goalKick(), Lines{2578});
    SetUp();
    ConMan.ballAction = 4;
    crossAt(0, 100);  // inside the posts under the bar: treated as wide
    EXPECT_EQ(goalKick(), Lines{2582});
    // An undecided shoot-out: the wide line (and perhaps its colour), the
    // crowd's groan.
    SetUp();
    // ballAction is not set here: the period type alone makes the fixture's wide ball speak 2582,
    // the line of a penalty put wide.
    GameTime.periodType = PERIOD_SHOOTOUT;
    const Lines wide = goalKick();
    ASSERT_FALSE(wide.empty());
    EXPECT_EQ(wide[0], 2582);
    EXPECT_EQ(count("AiAUDIOSFX_crowdEvent(8)"), 1);
    // A decided shoot-out: the result once, nothing spoken.
    SetUp();
    GameTime.periodType = PERIOD_SHOOTOUT;
    // With this flag the shoot-out counts as decided, and the goal kick records result 3 instead
    // of speaking.
    AIstats.shootOut.flags = 0x04;
    EXPECT_EQ(goalKick(), Lines{});
    EXPECT_EQ(AiAudio.shootoutResult, 3u);
}

TEST_F(Miss, RestartCalls) {
    // A penalty outside a shoot-out: 1639 once and the penalty chant.
    CALLLOG_clear();
    AiAUDIOGEN_callPenalty(shooter());
    EXPECT_EQ(ConMan.ballAction, 4);
    EXPECT_EQ(spoken(), Lines{1639});
    EXPECT_EQ(gAiAudSfx.chantTeam, 2) << "the penalty chant is scheduled";
    EXPECT_EQ(gAiAudSfx.chantState, 5);
    AiAUDIOGEN_callPenalty(shooter());
    EXPECT_EQ(spoken(), Lines{1639}) << "not again straight after itself";
    // No kicker is accepted too; the call merely has to return.
    AiAUDIOGEN_callPenalty(nullptr);
    // A ball reported out across the goal line between the posts.
    SetUp();
    // The goal kick uses this mark up: it speaks 2539 in place of a miss line and sets the mark
    // back to 0.
    AiAudio.ballOut = 1;
    crossAt(100, 40);
    EXPECT_EQ(goalKick(), Lines{2539});
    EXPECT_EQ(AiAudio.ballOut, 0u);
    // A free kick taken.
    ConMan.ballAction = 0;
    AiAUDIOGEN_freeKickTaken(shooter());
    EXPECT_EQ(ConMan.ballAction, 3);
    // A throw-in near the corner of the thrower's attacking half: dangerous.
    SetUp();
    // Side 1 touched the ball last, so side 0 throws. It attacks +z, and z 2000 is 640 short of
    // the goal line; the throw from z 0 further down gets the plain line.
    Ball.lastPossessor = cmt::player(14);
    Ball.outPos[2] = 2000;
    Ball.outPos[0] = 1680;
    AiAUDIO_throwinCalled();
    EXPECT_EQ(spoken(), Lines{2535});
    EXPECT_EQ(AiAudio.throwInCalled, 1u);
    SetUp();
    Ball.lastPossessor = cmt::player(14);
    Ball.outPos[2] = 0;
    AiAUDIO_throwinCalled();
    EXPECT_EQ(spoken(), Lines{2533});
    EXPECT_EQ(AiAudio.throwInCalled, 0u);
    // A corner: near the start, after a save by an outfield shooter, else.
    struct Corner {
        uint32_t clock;
        uint32_t pending;
        int32_t phrase;
    } corners[] = {{300, 0, 2496}, {1200, 1, 1221}, {1200, 0, 2494}};
    // A corner at 300 seconds speaks 2496. At 1,200 seconds cornerPending decides between 1221 and
    // 2494, and it is 0 after the call in each case.
    for (const Corner &c : corners) {
        SetUp();
        GameTime.clockSecs = c.clock;
        AiAudio.cornerPending = c.pending;
        EXPECT_EQ(AiAUDIO_cornerCalled(), 1);
        EXPECT_EQ(spoken(), Lines{c.phrase});
        EXPECT_EQ(AiAudio.cornerPending, 0u);
    }
}

TEST_F(Miss, PerformanceIndependentOfSound) {
    auto totals = [this](int32_t mix) {
        SetUp();
        AiAUDIO_setSFXMix(mix);
        CONMAN_initMatch();
        goalKick();
        // The unequal weights keep a point that moves from attack to defence from going unnoticed:
        // it changes the sum by 6.
        int32_t sum = 0;
        for (const auto &side : ConMan.perf)
            for (const CONMANPERF &p : side) sum += p.attack * 7 + p.defence * 13;
        return sum;
    };
    const int32_t on = totals(0), off = totals(1);
    EXPECT_EQ(on, off);
    // Two runs that gave no points at all would also be equal.
    EXPECT_NE(on, 0);
}

}  // namespace
