/*
 * Sends match events to the chant director and checks what it puts in its queue: which chant, how
 * loud and when it is due. The events go through AiAUDCHT_eventHandler() with the payload words
 * the director reads, while AiAUDCHT_update() plays due chants, refills an empty queue and holds
 * everything during a scoring chance. The queue is one shared list, which the tests read through
 * queued() and fill through push(). Scores, the possessor and the match state are globals too, so
 * each step sets the ones its outcome depends on.
 */
#include "cmn/src/aiaud/aiaudcht.h"

#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/aiaud/aiaudpay.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/util/QuroList.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;

// A plain copy of a queue entry with a memberwise comparison, so that one EXPECT_EQ covers the
// type, volume, index, due time and order of the whole queue.
struct Q {
    uint16_t type, volume;
    uint32_t index, due;
    bool operator==(const Q &) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type; a failed comparison then prints the four values instead of raw bytes.
std::ostream &operator<<(std::ostream &o, const Q &q) {
    return o << "{" << q.type << "," << q.volume << "," << q.index << "," << q.due << "}";
}

// Copies the entries from front to back without removing them, so a test can look at the queue as
// often as it likes between calls.
std::vector<Q> queued() {
    std::vector<Q> out;
    void *l = AiAUDCHT_queue();
    for (void *e = LIST_front(l); e; e = LIST_next(l, e)) {
        const auto *c = static_cast<const QueuedChant *>(e);
        out.push_back({c->type, c->volume, c->index, c->due});
    }
    return out;
}

// A due value that stands for "wait for the restart" instead of a tick. Event 19 replaces it with
// the current tick.
constexpr uint32_t AFTER = AIAUDCHT_AFTERRESTART;

// Puts an entry straight into the list, past the director's rules, to leave something behind that
// an event should clear, keep or hold.
void push(const Q &q) {
    const QueuedChant c{q.type, q.volume, q.index, q.due};
    LIST_pushBack(AiAUDCHT_queue(), &c);
}

class ChantDirector : public Commentary {
protected:
    void SetUp() override {
        Commentary::SetUp();
        gAudDbgOpt[AUDDBG_CHANTS] = 1;
        uk.nation = 27;
        other.nation = 44;
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) MEM_Players[s * TEAM_PLAYERS + i].stats = &AIstats.team[s].players[i];
        AiAUDCHT_init();
        // The log is emptied after the director's own start-up, so the fades counted later come
        // from the test alone.
        CALLLOG_clear();
    }
    void TearDown() override {
        AiAUDCHT_purge();
        // The team pointers may point at uk and other, which are members of this fixture and die
        // with it, so they must not outlive the test.
        FEteaminfo[0].team = FEteaminfo[1].team = nullptr;
        Commentary::TearDown();
    }
    static uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }
    static uint16_t chants() { return AiAUDIOTN_tuningSfxTbl.chantsMasterVolume; }
    // Saves, fouls and default chants are queued at this adjusted level, while goal chants and the
    // anthem use the plain master volume of chants().
    static uint16_t scaled() { return static_cast<uint16_t>(CONTEXTMGR_adjustLevel(chants())); }
    // The payload holds the scorer as a 32-bit word, so the player records must lie at addresses
    // that fit in one. A null scorer becomes 0.
    static void goal(PLAYER *scorer) {
        AIAUDPAYWORDS w{};
        w.word[1] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(scorer));
        AiAUDCHT_eventHandler(147, &w);
    }
    VZDBTEAM uk{}, other{};
};

// A goal empties the queue, then adds the celebration and the announcement, due at once, and at
// most one more chant held for the restart. A home goal that puts a UK side 2-0 up gets a
// scoreline chant; at 2-1, or for another nation, the scorer's own chant takes its place.
TEST_F(ChantDirector, GoalsQueueCelebrationAnnouncementAndAScorelineOrScorerChant) {
    PLAYER *home9 = cmt::player(9), *away9 = cmt::player(TEAM_PLAYERS + 9);
    const uint16_t ann = AiAUDIOTN_tuningSfxTbl.announcerMasterVolume;
    const struct Row {
        const char *what;
        bool homeUK;
        int32_t h, a;
        PLAYER *scorer;
        bool own;
        std::vector<Q> after;  // past the celebration and the announcement
    } rows[] = {
        {"2-0 by a UK side: special chant 0 at the kick-off", true, 2, 0, home9, false, {{9, chants(), 0, AFTER}}},
        {"4-0: special chant 2", true, 4, 0, home9, false, {{9, chants(), 2, AFTER}}},
        {"2-0 by another side: the scorer's chant", false, 2, 0, home9, false, {{6, chants(), home9->dbId, AFTER}}},
        {"2-1 home goal: the scorer's chant", true, 2, 1, home9, false, {{6, chants(), home9->dbId, AFTER}}},
        {"away goal: nothing more", true, 1, 2, away9, false, {}},
        {"own goal: nothing more", true, 2, 0, home9, true, {}},
        {"no scorer", true, 2, 0, nullptr, false, {}},
    };
    for (const Row &r : rows) {
        FEteaminfo[0].team = r.homeUK ? &uk : &other;
        AIstats.goals[0] = r.h;
        AIstats.goals[1] = r.a;
        Game.ownGoalPlayer = r.own ? home9 : nullptr;
        // This leftover chant must be gone after the goal, as must the entries of the row before.
        push({3, 1, 0, 0});
        goal(r.scorer);
        std::vector<Q> want = {{10, 127, 0, now()}, {11, ann, 1, now()}};
        want.insert(want.end(), r.after.begin(), r.after.end());
        EXPECT_EQ(queued(), want) << r.what;
    }
    Game.ownGoalPlayer = nullptr;
    // An equaliser by a UK side gives special chant 6 or 8.
    AIstats.goals[0] = AIstats.goals[1] = 1;
    // The last row left the UK side at home. Either of two chants may be picked for the equaliser,
    // so the test accepts both.
    goal(home9);
    const std::vector<Q> q = queued();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_TRUE(q[2].index == 6 || q[2].index == 8) << q[2];
    // The restart lets the held chants go with the kick-off.
    KERNELENV_stepTicks(5);
    AiAUDCHT_eventHandler(19, nullptr);
    EXPECT_EQ(queued().back().due, now());
    // In the shoot-out's wait a goal changes nothing.
    Game.state = GAMESTATE_SHOOTOUTTAKEN;
    goal(home9);
    EXPECT_EQ(queued().size(), 3u);
    Game.state = GAMESTATE_INPLAY;
    // The seven rows and the equaliser make eight. The goal in the shoot-out's wait adds no fade.
    EXPECT_EQ(CALLLOG_countOf("AUDCHT_fade(120)"), 8) << "each counted goal faded the singing first";
}

// Save and foul chants are due 60 ticks after the event. The home goalkeeper's own chant needs
// difficulty 2, and at 1 the team chant is queued instead; an away goalkeeper gets the away chant
// even at 2.
TEST_F(ChantDirector, SavesFoulsAndTheFirstKickOff) {
    const uint32_t t = now();
    const struct Row {
        const char *what;
        int32_t event;
        PLAYER *keeper;
        uint32_t difficulty;
        std::vector<Q> want;
    } rows[] = {
        {"home keeper, hard save: his chant", 107, cmt::player(0), 2, {{6, scaled(), cmt::player(0)->dbId, t + 60}}},
        {"home keeper, easier save: team chant", 107, cmt::player(0), 1, {{0, scaled(), cmt::player(0)->dbId, t + 60}}},
        {"away keeper: away chant", 107, cmt::player(TEAM_PLAYERS), 2,
         {{1, scaled(), cmt::player(TEAM_PLAYERS)->dbId, t + 60}}},
        {"save without a keeper", 107, nullptr, 2, {}},
        {"foul", 130, nullptr, 0, {{10, scaled(), 0, t + 60}}},
    };
    for (const Row &r : rows) {
        // Unlike goals, saves and fouls add to the queue, so each row has to start from an empty
        // one.
        LIST_clear(AiAUDCHT_queue());
        AIAUDPAYWORDS w{};
        w.word[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(r.keeper));
        w.word[5] = r.difficulty;
        AiAUDCHT_eventHandler(r.event, &w);
        EXPECT_EQ(queued(), r.want) << r.what;
    }
    // The pre-match sequence of the first period starts the singing with the
    // home anthem; others do not.
    LIST_clear(AiAUDCHT_queue());
    // Left in place by the call for period 1 but gone after the one for period 0, which shows that
    // starting the singing replaces the queue.
    push({3, 1, 0, 0});
    GameTime.periodIndex = 1;
    Game.state = GAMESTATE_PERIODSTART;
    AiAUDCHT_eventHandler(60, nullptr);
    EXPECT_EQ(queued().size(), 1u);
    GameTime.periodIndex = 0;
    AiAUDCHT_eventHandler(60, nullptr);
    EXPECT_EQ(queued(), (std::vector<Q>{{4, chants(), 0, t}}));
    // Stopped, the director hears nothing.
    EXPECT_EQ(AiAUDCHT_stop(), 1);
    AiAUDCHT_eventHandler(130, nullptr);
    EXPECT_EQ(queued().size(), 1u);
    AiAUDCHT_start();
    // A full queue drops further requests.
    for (int i = 0; i < 20; ++i) AiAUDCHT_eventHandler(130, nullptr);
    // Twenty requests are more than the queue holds, whatever was in it before; it stops at 12.
    EXPECT_EQ(queued().size(), 12u);
}

// One update does one job: the first hands over the anthem and leaves the queue empty, and only
// the second refills it.
TEST_F(ChantDirector, TheUpdateRefillsPlaysAndHoldsForAChance) {
    FEteaminfo[0].team = &other;
    Game.state = GAMESTATE_PERIODSTART;
    AiAUDCHT_eventHandler(60, nullptr);  // unpaused, the anthem queued
    Game.state = GAMESTATE_INPLAY;
    AiAUDCHT_update();
    EXPECT_TRUE(queued().empty()) << "the anthem was handed to the chant manager";
    AiAUDCHT_update();
    ASSERT_EQ(queued().size(), 1u) << "an empty queue is refilled";
    // Level score: a default chant (generic, home or away) at once.
    const Q q = queued()[0];
    EXPECT_TRUE(q.type == 3 || q.type == 0 || q.type == 1) << q;
    EXPECT_EQ(q.volume, scaled());
    // A held chant waits for the restart.
    LIST_clear(AiAUDCHT_queue());
    push({9, 1, 0, AFTER});
    AiAUDCHT_update();
    EXPECT_EQ(queued().size(), 1u);

    // A scoring chance fades the singing once and holds the queue.
    PLAYER *striker = cmt::player(9);
    striker->pos[2] = 2400;
    Ball.possessor = striker;
    Ball.pos[0] = 100;
    Ball.pos[2] = 2400;
    LIST_clear(AiAUDCHT_queue());
    // Due at 0, this chant would normally be played by the next update. It is still there after
    // three, so the chance is what holds it, and the single fade shows that the singing is not
    // faded again while the same chance lasts.
    push({3, 1, 0, 0});
    CALLLOG_clear();
    for (int i = 0; i < 3; ++i) AiAUDCHT_update();
    EXPECT_EQ(CALLLOG_countOf("AUDCHT_fade(120)"), 1);
    EXPECT_EQ(queued().size(), 1u);
    EXPECT_EQ(IsScoringChance(), 1);
    striker->role = 0;
    EXPECT_EQ(IsScoringChance(), 0) << "not for a keeper";
    // The role is put back so that only the ball's x of 1100 can explain the next result.
    striker->role = 1;
    Ball.pos[0] = 1100;
    EXPECT_EQ(IsScoringChance(), 0) << "wide of the box";

    // Three up with a home player on two goals: the refill sometimes queues
    // his chant, and then nothing else.
    Ball.possessor = nullptr;
    AIstats.goals[0] = 3;
    AIstats.team[0].players[7].goals = 2;
    bool sawPlayer = false;
    // The refill picks at random, so it is repeated until the player's chant has had ample
    // opportunity to come up. Clearing the queue first keeps each pass to one entry.
    for (int i = 0; i < 300; ++i) {
        LIST_clear(AiAUDCHT_queue());
        AiAUDCHT_queueChant();
        const std::vector<Q> got = queued();
        ASSERT_EQ(got.size(), 1u);
        if (got[0].type == 6) {
            sawPlayer = true;
            EXPECT_EQ(got[0].index, cmt::player(7)->dbId);
        }
    }
    EXPECT_TRUE(sawPlayer);
}

}  // namespace
