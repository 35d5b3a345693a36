/*
 * Drives the match context manager through scripted matches and checks the intensity rating,
 * breakaway flag, recorded points of interest, clean sheet runs and game number. The fixture
 * starts the kernel environment and event manager, then puts the shared globals (ContextMgr, Ball,
 * Game, GameTime, AIstats, Referee) into a known state. Tests change those globals directly, call
 * an update or send an event, and read the result back through the query functions. Time moves
 * only where a test steps the kernel ticks, so calls between two steps fall on the same tick.
 */
#include "cmn/src/ai/contextmgr.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/contextmgrstate.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/util/QuroList.h"
#include "core/thread.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/support/kernelenv.h"

namespace {

int32_t g_breakaways = 0;
int32_t countBreakaway(int32_t, void *) {
    ++g_breakaways;
    return 0;
}

// Payload of EVENT_CARDSHOWN. The 14 leading words put the card at byte 56, and the two trailing
// words bring the record to the asserted 68 bytes.
struct CardRecord {
    int32_t unused[14];
    int32_t card;
    int32_t rest[2];
};
static_assert(sizeof(CardRecord) == 68);

// Shared by two events: for an injury, first is the hurt player; for a goal, first is the
// conceding keeper (or null) and second is the scorer.
struct PlayerRecord {
    PLAYER *first;
    PLAYER *second;
    int32_t unused[6];
};

class ContextMgr_ : public MatchFixture {
protected:
    int32_t hz = 0;

    void SetUp() override {
        MatchFixture::SetUp();
        hz = KERNELENV_start();
        EVENTMGR_purge();
        EVENTMGR_init();
        CONTEXTMGR_init();
        ContextMgr.intensityMultiplier = 0;
        ContextMgr.breakaway = 0;
        ContextMgr.intenseAttackTimeStart = -1;
        // 31 seconds in the past, just beyond the thirty-second announcement interval, so the
        // first breakaway of a test is announced at once. It needs hz, so the kernel environment
        // must already be started.
        ContextMgr.lastBreakawayTime = TIMER_gettick() - 31 * hz;
        EVENTMGR_registerEvent(EVENT_BREAKAWAY, 0, countBreakaway);
        g_breakaways = 0;
        AIstats.goals[0] = AIstats.goals[1] = 0;
        Referee.pendingKind = RULESPENDING_RESTART;
        // Two different ids let the tests tell from a point's value which side it refers to.
        Team[0].dbTeamId = 70;
        Team[1].dbTeamId = 71;
        outfieldInOwnRows();
        place(player(0, 0), 0, -2600);
        place(player(1, 0), 0, 2600);
    }

    // Side 0's striker holds the ball deep in the third side 0 attacks, side
    // 1's outfield players upfield of him: only the keeper is ahead of play.
    PLAYER *striker() {
        // Starts at 1 to leave the keeper in slot 0 where SetUp put him, at z 2600 straight ahead
        // of the ball. Slot 4, for example, goes to x = -1460.
        for (int32_t i = 1; i < TEAM_PLAYERS; ++i) place(player(1, i), -1500 + 10 * i, 1000);
        PLAYER *p = player(0, 9);
        place(p, 0, 2000);
        ballAt(0, 2000);
        Ball.possessor = p;
        return p;
    }

    static std::vector<POI> pointsOf(const PLAYER *p) {
        // The buffer is reused by each call, so the points are copied into a vector; a result
        // stays valid after the next lookup.
        alignas(4) static uint8_t buffer[CONTEXTMGR_LISTBYTES];
        void *out = LIST_init(buffer, sizeof buffer, sizeof(POI));
        CONTEXTMGR_getPlayerPointsOfInterest(p->dbId, out);
        std::vector<POI> v;
        for (auto *q = static_cast<const POI *>(LIST_front(out)); q; q = static_cast<const POI *>(LIST_next(out, q)))
            v.push_back(*q);
        return v;
    }
};

TEST_F(ContextMgr_, IntensityWeighsScoreTimeAndTheBallHolder) {
    struct Case {
        int32_t goals0, goals1;
        uint32_t matchSecs, periodSecs;
        bool attack;
        uint8_t flair;
        int32_t expected;
    } cases[] = {
        {1, 1, 5300, 2700, false, 0, 98},  // level in the last minutes, nobody on the ball
        {4, 0, 2700, 2700, false, 0, 50},  // a difference of four caps the score term
        {0, 5, 2700, 2700, false, 0, 50},
        {3, 1, 0, 2700, false, 0, 84},     // two goals: 70; the kick-off counts as a far end
        {0, 0, 100, 0, false, 0, 0},       // no period length
        {4, 0, 2700, 2700, true, 0, 48},   // an attack just begun: 60 of its weight, and two more weights
        {4, 0, 2700, 2700, true, 1, 82},   // a flair player on the ball adds the whole of his
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.goals0 << "-" << c.goals1 << " at " << c.matchSecs);
        AIstats.goals[0] = c.goals0;
        AIstats.goals[1] = c.goals1;
        GameTime.matchSecs = c.matchSecs;
        GameTime.periodSecs = c.periodSecs;
        // Possession left by an earlier row would otherwise count as an attack in this one.
        Ball.possessor = nullptr;
        Ball.lastPossessor = nullptr;
        ContextMgr.intenseAttackTimeStart = -1;
        if (c.attack) striker()->ratings = nullptr;
        // A row with flair must also set attack: striker() is what gives Ball.possessor a player
        // to dereference here. The array is static because the player keeps pointing at it after
        // the block ends.
        if (c.flair) {
            static uint8_t rating[13] = {};
            rating[12] = c.flair;
            Ball.possessor->ratings = rating;
        }
        EXPECT_EQ(CONTEXTMGR_computeMultiplier(), c.expected);
    }
}

// The attack term climbs from 60 at the start to 80 after three seconds and 100 from six on. The
// division truncates before the doubling: 2200 / 90 = 24 gives 48, 2600 / 90 = 28 gives 56
// (doubling first would give 57), and 3000 / 90 = 33 gives 66.
TEST_F(ContextMgr_, AnAttackGrowsMoreIntenseForSixSecondsAndTheStartIsKept) {
    AIstats.goals[0] = 4;
    GameTime.matchSecs = GameTime.periodSecs = 2700;
    striker()->ratings = nullptr;
    EXPECT_EQ(CONTEXTMGR_computeMultiplier(), 48);
    KERNELENV_stepTicks(3 * hz);
    // (500 + 500 + 20 x 80) / 90, doubled.
    EXPECT_EQ(CONTEXTMGR_computeMultiplier(), 56);
    KERNELENV_stepTicks(10 * hz);
    EXPECT_EQ(CONTEXTMGR_computeMultiplier(), 66);
    // The ball leaves the attacking third and comes back: still the old start.
    Ball.possessor = nullptr;
    Ball.lastPossessor = nullptr;
    // Called for its effect on the stored state, with nobody on the ball. Had this cleared the
    // start time, the next attack would rate 48 again instead of 66.
    CONTEXTMGR_computeMultiplier();
    striker();
    EXPECT_EQ(CONTEXTMGR_computeMultiplier(), 66);
}

TEST_F(ContextMgr_, TheFrameUpdateRatesOnlyInPlayAndKeepsTheTickBreakawayFlag) {
    GameTime.matchSecs = 5300;
    GameTime.periodSecs = 2700;
    Game.state = GAMESTATE_STOPPED;
    CONTEXTMGR_update();
    EXPECT_EQ(CONTEXTMGR_getIntensityMultiplier(), 0);
    Game.state = GAMESTATE_INPLAY;
    CONTEXTMGR_update();
    // The stored multiplier is fixed point with 16 fraction bits. The inputs match the first row
    // of the intensity table: level score, 5300 seconds, no ball holder.
    EXPECT_EQ(CONTEXTMGR_getIntensityMultiplier(), 98 << 16);
    Game.state = GAMESTATE_STOPPED;
    CONTEXTMGR_update();
    EXPECT_EQ(CONTEXTMGR_getIntensityMultiplier(), 98 << 16);

    // The flag the team AI reads changes only with the simulation tick.
    striker();  // side 1's keeper alone on the line to his goal
    Game.state = GAMESTATE_INPLAY;
    CONTEXTMGR_update();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 0);
    CONTEXTMGR_updateBreakawayStatus();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 1);
    // Losing the ball ends the breakaway, but the frame update must leave the flag at 1 until the
    // next CONTEXTMGR_updateBreakawayStatus.
    Ball.possessor = nullptr;
    CONTEXTMGR_update();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 1);
}

TEST_F(ContextMgr_, ABreakawayNeedsTheKeeperAloneAheadOfAHolderInTheAttackingThird) {
    striker();  // side 1's keeper alone on the line to his goal
    CONTEXTMGR_updateBreakawayStatus();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 1);
    Game.state = GAMESTATE_FOUL;
    CONTEXTMGR_updateBreakawayStatus();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 0);
    Game.state = GAMESTATE_INPLAY;
    // Moves the holder alone; the ball position set by striker() is not touched here. The later
    // striker() call restores the whole scene.
    place(Ball.possessor, 0, 0);  // midfield
    CONTEXTMGR_updateBreakawayStatus();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 0);
    striker();
    place(player(1, 4), 0, 2300);  // a defender nearer the ball than the keeper
    CONTEXTMGR_updateBreakawayStatus();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 0);
    // 300 to the side and 500 ahead of the ball, about 31 degrees off the straight line to the
    // keeper.
    place(player(1, 4), 300, 2500);  // beside the keeper's line, inside the wider angle
    CONTEXTMGR_updateBreakawayStatus();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 0);
    place(player(1, 4), -1460, 1000);  // back upfield, out of both angles
    CONTEXTMGR_updateBreakawayStatus();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 1);
    place(player(1, 0), 1200, 2600);  // the keeper off the line: nobody ahead of play
    CONTEXTMGR_updateBreakawayStatus();
    EXPECT_EQ(CONTEXTMGR_isBreakawayHappening(), 0);
}

TEST_F(ContextMgr_, TheBreakawayIsAnnouncedAtMostOnceEveryThirtySeconds) {
    PLAYER *p = striker();
    // Produces one off-to-on change of the flag, since an announcement needs a fresh start. The
    // striker is held in p because the first half clears Ball.possessor.
    auto toggle = [&] {
        Ball.possessor = nullptr;
        CONTEXTMGR_updateBreakawayStatus();
        Ball.possessor = p;
        CONTEXTMGR_updateBreakawayStatus();
    };
    CONTEXTMGR_updateBreakawayStatus();
    CONTEXTMGR_updateBreakawayStatus();  // staying on is not a new breakaway
    EXPECT_EQ(g_breakaways, 1);
    for (int32_t i = 0; i < 5; ++i) toggle();
    // Exactly thirty seconds is still too early.
    KERNELENV_stepTicks(30 * hz);
    toggle();
    EXPECT_EQ(g_breakaways, 1);
    // One tick later the announcement goes out, which also shows that the suppressed breakaways
    // did not restart the interval. The second toggle is suppressed again, so the count stops at
    // 2.
    KERNELENV_stepTicks(1);
    toggle();
    toggle();
    EXPECT_EQ(g_breakaways, 2);
}

TEST_F(ContextMgr_, EventsRecordCardsInjuriesAndGoals) {
    PLAYER *fouler = player(1, 4);
    Fault.fouler = fouler;
    // Four card values leave only two points, a yellow followed by a red. The record is otherwise
    // zero, so the player comes from Fault.fouler.
    for (int32_t card : {1, 2, 3, 4}) {
        CardRecord r{};
        r.card = card;
        EVENTMGR_sendEvent(EVENT_CARDSHOWN, &r);
    }
    std::vector<POI> v = pointsOf(fouler);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].kind, POI_YELLOW);
    EXPECT_EQ(v[1].kind, POI_RED);
    EXPECT_EQ(v[1].value, 71);
    EXPECT_EQ(v[1].playerId, fouler->dbId);

    PLAYER *hurt = player(0, 5);
    // Of these flag bits only the low 6 reaches the point's value; the 0x0300 part and the played
    // flag must be masked off.
    hurt->stats->flags = STATSFLAG_PLAYED | 0x0306;
    PlayerRecord injury{hurt, nullptr, {}};
    EVENTMGR_sendEvent(EVENT_INJURY, &injury);
    v = pointsOf(hurt);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].kind, POI_INJURY);
    EXPECT_EQ(v[0].value, 6);

    // At most one point is recorded per goal, and the rows overlap to fix the precedence:
    // hat-trick, milestone, own goal, deciding goal. A milestone is a multiple of 5 in goals minus
    // build: 12 - 2 = 10 and 7 - 2 = 5 qualify, 6 - 2 = 4 does not.
    struct Goal {
        uint16_t goals;
        uint8_t build;
        bool ownGoal;
        int32_t pending;
        int32_t kind;  // -1 nothing
        int32_t value2;
    } goals[] = {
        {3, 0, true, RULESPENDING_DECIDED, POI_HATTRICK, 0},
        {12, 2, true, RULESPENDING_DECIDED, POI_MILESTONE, 10},
        {7, 2, false, RULESPENDING_RESTART, POI_MILESTONE, 5},
        {6, 2, true, RULESPENDING_DECIDED, POI_OWNGOALGIVEN, 0},  // a difference of 4
        {2, 0, false, RULESPENDING_DECIDED, POI_DECIDINGGOAL, 0},  // 2 is no multiple of 5
        {1, 0, false, RULESPENDING_RESTART, -1, 0},
    };
    PLAYER *scorer = player(0, 10);
    for (const Goal &g : goals) {
        SCOPED_TRACE(testing::Message() << "goals " << g.goals);
        // The same scorer serves each row, so earlier points must go before the size check.
        CONTEXTMGR_purge();
        scorer->stats->goals = g.goals;
        scorer->stats->build = g.build;
        Game.ownGoalPlayer = g.ownGoal ? player(1, 3) : nullptr;
        Referee.pendingKind = g.pending;
        PlayerRecord goal{player(1, 0), scorer, {}};
        EVENTMGR_sendEvent(EVENT_GOALSCORED, &goal);
        v = pointsOf(scorer);
        if (g.kind < 0) {
            EXPECT_TRUE(v.empty());
            continue;
        }
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].kind, g.kind);
        EXPECT_EQ(v[0].value, 71);  // the conceding keeper's side
        EXPECT_EQ(v[0].value2, g.value2);
        EXPECT_EQ(v[0].gameNumber, CONTEXTMGR_getCurrentGameNumber());
    }
    // A goal without a keeper on the pitch still counts.
    CONTEXTMGR_purge();
    // Three goals make a hat-trick; the last table row left no own goal and no decided match to
    // compete with it.
    scorer->stats->goals = 3;
    PlayerRecord open{nullptr, scorer, {}};
    EVENTMGR_sendEvent(EVENT_GOALSCORED, &open);
    ASSERT_EQ(pointsOf(scorer).size(), 1u);
    EXPECT_EQ(pointsOf(scorer)[0].value, 0);
}

TEST_F(ContextMgr_, AFullListDropsItsOldestPointAndLookupsFilterByPlayerAndKind) {
    // This list only measures how many points fit in a buffer of CONTEXTMGR_LISTBYTES.
    alignas(4) uint8_t probe[CONTEXTMGR_LISTBYTES];
    const int32_t capacity = LIST_getMaxNodes(LIST_init(probe, sizeof probe, sizeof(POI)));
    ASSERT_GT(capacity, 2);
    // Adds capacity + 1 points, one too many, which pushes out point 0. Even numbers go to player
    // 100, odd ones to 101, and the kind cycles through 0, 1, 2. The capacity check above
    // guarantees that point 3, needed below, exists.
    for (int32_t i = 0; i <= capacity; ++i) {
        const POI poi{static_cast<uint32_t>(100 + i % 2), static_cast<uint16_t>(i % 3), 0, i, 0};
        CONTEXTMGR_addPOI(&poi);
    }
    alignas(4) uint8_t buffer[CONTEXTMGR_LISTBYTES];
    void *out = LIST_init(buffer, sizeof buffer, sizeof(POI));
    const int32_t even = CONTEXTMGR_getPlayerPointsOfInterest(100, out);
    EXPECT_EQ(static_cast<const POI *>(LIST_front(out))->value, 2);  // point 0 was dropped
    const int32_t odd = CONTEXTMGR_getPlayerPointsOfInterest(101, out);
    EXPECT_EQ(even + odd, capacity);
    EXPECT_EQ(LIST_getNodeCount(out), odd);  // cleared before the second search

    const int32_t kind2 = CONTEXTMGR_getFilteredPlayerPointsOfInterest(100, out, 2);
    EXPECT_EQ(kind2, LIST_getNodeCount(out));
    for (auto *q = static_cast<const POI *>(LIST_front(out)); q; q = static_cast<const POI *>(LIST_next(out, q))) {
        EXPECT_EQ(q->playerId, 100u);
        EXPECT_EQ(q->kind, 2);
    }
    const POI *first = CONTEXTMGR_getFilteredPlayerPoiPtr(101, 0);
    ASSERT_NE(first, nullptr);
    // Player 101 has the odd points and kind 0 the multiples of 3, so the oldest match is 3.
    EXPECT_EQ(first->value, 3);
    EXPECT_EQ(CONTEXTMGR_getFilteredPlayerPoiPtr(102, 0), nullptr);
}

TEST_F(ContextMgr_, AKeepersCleanSheetRunCountsCompletedMatchesAndEndsOnAGoalOrAnAbandonedMatch) {
    const PLAYER *keeper0 = Team[0].goalie;
    const PLAYER *keeper1 = Team[1].goalie;
    ASSERT_TRUE(keeper0 && keeper1);
    // A keeper without a clean sheet point reads as 0, the same as a run that was reset.
    auto run = [](const PLAYER *k) {
        const POI *p = CONTEXTMGR_getFilteredPlayerPoiPtr(k->dbId, POI_CLEANSHEETS);
        return p ? p->value : 0;
    };
    const uint16_t games = CONTEXTMGR_getCurrentGameNumber();
    GameTime.flags = GAMETIME_MATCHOVER;
    CONTEXTMGR_onGameEnd();
    CONTEXTMGR_onGameEnd();
    EXPECT_EQ(run(keeper0), 2);
    EXPECT_EQ(run(keeper1), 2);
    AIstats.goals[0] = 1;  // side 1 concedes
    CONTEXTMGR_onGameEnd();
    EXPECT_EQ(run(keeper0), 3);
    EXPECT_EQ(run(keeper1), 0);
    AIstats.goals[0] = 0;
    // No goals were conceded here, so only the missing match-over flag ends the run of 3. The game
    // number still advances, giving four games in all.
    GameTime.flags = 0;  // abandoned
    CONTEXTMGR_onGameEnd();
    EXPECT_EQ(run(keeper0), 0);
    EXPECT_EQ(CONTEXTMGR_getCurrentGameNumber(), static_cast<uint16_t>(games + 4));

    // Game end must also cope with sides that have no goalkeeper. With the four calls above, the
    // loop makes 65536, a full turn of the 16-bit game number.
    Team[0].goalie = Team[1].goalie = nullptr;
    for (int32_t i = 0; i < 65536 - 4; ++i) CONTEXTMGR_onGameEnd();
    EXPECT_EQ(CONTEXTMGR_getCurrentGameNumber(), games);  // wrapped
}

// The multiplier acts as a percentage in 16.16 fixed point, and the result is truncated: 199 at 50
// percent is 99.5, returned as 99.
TEST_F(ContextMgr_, LevelsScaleByTheIntensityAndHomeFansFillTowardPositiveZ) {
    ContextMgr.intensityMultiplier = 50 << 16;
    EXPECT_EQ(CONTEXTMGR_adjustLevel(200), 100);
    EXPECT_EQ(CONTEXTMGR_adjustLevel(199), 99);
    ContextMgr.intensityMultiplier = 100 << 16;
    // 40000 times 100 << 16 is about 2.6e11, far beyond 32 bits.
    EXPECT_EQ(CONTEXTMGR_adjustLevel(40000), 40000);  // no overflow of the product
    const int32_t h = Field.halfLength;
    // The three expected shares lie on a straight line from 30 at -h to 100 at h, with the
    // midpoint 65 at the centre.
    const int32_t at[][3] = {{0, 0, -h}, {0, 0, 0}, {0, 0, h}};
    EXPECT_EQ(CONTEXTMGR_getHomeFanDistribution(at[0]), 30);
    EXPECT_EQ(CONTEXTMGR_getHomeFanDistribution(at[1]), 65);
    EXPECT_EQ(CONTEXTMGR_getHomeFanDistribution(at[2]), 100);
}

}  // namespace
