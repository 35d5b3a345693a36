// The determinism guard: a match is a function of its command stream and
// seed, and the state digest shows it tick by tick.
#include "cmn/src/ai/api/simdigest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <utility>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/ptask/outof/oopreact.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/spatial/airun.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/camera/camera.h"
#include "core/calllog.h"
#include "tests/support/democonfig.h"
#include "tests/support/simrunner.h"

namespace {

std::vector<uint8_t> word(uint32_t w) {
    return {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w >> 16),
            static_cast<uint8_t>(w >> 24)};
}

// A controller bound to side 0, one controller frame and a re-seed.
std::vector<SIMCOMMAND> scenario() {
    std::vector<uint8_t> select = word(0);
    for (uint32_t w : {0u, 0u, 0u}) {
        const std::vector<uint8_t> more = word(w);
        select.insert(select.end(), more.begin(), more.end());
    }
    std::vector<uint8_t> frame(96);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7);
    return {{3, 8, select}, {5, 0, frame}, {6, 0, frame}, {20, 12, word(99)}};
}

class Determinism : public testing::Test {
protected:
    SIMRUNNER runner;
};

TEST_F(Determinism, SameLogAndSeedGiveTheSameDigestsEveryTick) {
    const std::vector<uint64_t> a = runner.run(77, scenario(), 60);
    const std::vector<uint64_t> b = runner.run(77, scenario(), 60);
    EXPECT_EQ(a, b);
    for (size_t i = 1; i < a.size(); ++i) EXPECT_NE(a[i], a[i - 1]) << "tick " << i << " left no trace";
    // The starting seed alone tells two matches apart from the first tick.
    EXPECT_NE(runner.run(78, scenario(), 1)[0], a[0]);
}

TEST_F(Determinism, ASeedCommandChangesTheDigestFromTheTickThatExecutesIt) {
    const std::vector<uint64_t> plain = runner.run(77, {}, 30);
    const std::vector<uint64_t> seeded = runner.run(77, {{20, 12, word(99)}}, 30);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(seeded[i], plain[i]) << "tick " << i;
    // Sent before tick 20, executed by its end-of-frame command.
    for (size_t i = 20; i < 30; ++i) EXPECT_NE(seeded[i], plain[i]) << "tick " << i;
}

TEST_F(Determinism, ACapturedLogReplayedFromScratchGivesTheSameDigests) {
    const std::vector<uint64_t> first = runner.run(4242, scenario(), 40);
    const std::vector<SIMCOMMAND> captured = runner.captured();
    ASSERT_EQ(captured.size(), SIMRUNNER::seedCommands(4242).size() + scenario().size());
    EXPECT_EQ(runner.replay(captured, 40), first);
    EXPECT_EQ(runner.captured(), captured);
}

// The camera's scheme and the scripted-sequence player's state are
// presentation: they may take the heads' look-at away, never move a player,
// change a task or draw from the generator.
TEST_F(Determinism, PresentationStateLeavesTheMatchAlone) {
    const std::vector<uint64_t> plain = runner.run(77, scenario(), 90);
    runner.start(77);
    CAM_resetSettings();
    std::vector<uint64_t> presented;
    for (int32_t i = 0; i < 90; ++i) {
        CAM_setCamera(11, 0);
        ScriptControl.state = static_cast<int16_t>(i % 8);  // never 8: no script drives the match
        presented.push_back(runner.tick(scenario()));
    }
    ScriptControl.state = 0;
    CAM_setCamera(0, 0);
    EXPECT_EQ(presented, plain);
}

// A player just given the out-of-play reaction, whose task has not run yet,
// still holds the previous task's words in his task-local area: the digest
// takes the reaction record in only once the task has built it (a stale
// word there was followed as the reaction's sequence and crashed it).
TEST_F(Determinism, AReactionNotYetStartedIsNotReadFromTheTaskLocalArea) {
    runner.run(77, scenario(), 30);
    PLAYER &p = MEM_Players[3];
    const int32_t task = p.task, step = p.taskStep;
    p.task = TASK_OOPREACT;
    p.taskStep = 0;
    OOPREACT *r = oop_record(&p);
    const OOPREACT kept = *r;
    r->sequence = reinterpret_cast<const ANIMSEQUENCE *>(uintptr_t{8});  // no sequence lives there
    uint64_t stale = 1;
    SIMDIGEST_addSetPieces(stale);
    *r = kept;
    uint64_t clean = 1;
    SIMDIGEST_addSetPieces(clean);
    EXPECT_EQ(stale, clean);
    p.task = task;
    p.taskStep = step;
}

// Moves edge i of a diagram to slot j and j to i, every link, twin, first
// edge, vertex's last edge and free-list pointer following them; vertices a
// and b likewise.  The regions stay the same, only where they are kept moves.
void swapSlots(VORONOI &v, uint8_t i, uint8_t j, uint8_t a, uint8_t b) {
    const auto edge = [&](uint8_t &k) { k = k == i ? j : k == j ? i : k; };
    const auto vertex = [&](uint8_t &k) { k = k == a ? b : k == b ? a : k; };
    const auto link = [&](VORONOIEDGE *&e) {
        if (e == &v.edges[i]) e = &v.edges[j];
        else if (e == &v.edges[j]) e = &v.edges[i];
    };
    std::swap(v.edges[i], v.edges[j]);
    std::swap(v.vertices[a], v.vertices[b]);
    for (int32_t k = 0; k < v.edgeCapacity; ++k) {
        VORONOIEDGE &e = v.edges[k];
        for (uint8_t *w : {&e.next, &e.prev, &e.twin}) edge(*w);
        vertex(e.start);
        vertex(e.end);
        link(e.nextLink);
        link(e.prevLink);
        e.index = static_cast<uint8_t>(k);
    }
    link(v.freeHead);
    link(v.freeTail);
    for (int32_t k = 0; k < v.siteCapacity; ++k) edge(v.sites[k].firstEdge);
    for (int32_t k = 0; k < v.vertexCapacity; ++k) {
        edge(v.vertices[k].edge);
        v.vertices[k].index = static_cast<uint8_t>(k);
    }
}

// The digest takes the diagrams in as the queries read them: the same
// regions kept in other edge and vertex slots give the same digest, while a
// moved corner or a ring walked from another edge (the queries answer in
// ring order) give another.
TEST_F(Determinism, TheDiagramsEnterTheDigestByTheirRegionsNotTheirSlots) {
    runner.start(20260101, DEMOCONFIG_sim());
    for (int32_t t = 0; t < 120; ++t) runner.tick();
    VORONOI &v = gVoronoi[5];
    ASSERT_EQ(v.state, VORONOI_CLOSED);
    const uint64_t before = SIMDIGEST_compute();
    const uint8_t used = v.sites[0].firstEdge, other = v.sites[v.siteCount - 1].firstEdge;
    const uint8_t corner = v.edges[used].start;
    ASSERT_LT(v.edgeCount, v.edgeCapacity);
    for (const auto &swap : {std::array<uint8_t, 4>{used, other, corner, v.edges[other].end},
                             std::array<uint8_t, 4>{used, static_cast<uint8_t>(v.edgeCapacity - 1), corner,
                                                    static_cast<uint8_t>(v.vertexCapacity - 1)}}) {
        swapSlots(v, swap[0], swap[1], swap[2], swap[3]);
        EXPECT_EQ(SIMDIGEST_compute(), before) << int{swap[0]} << " " << int{swap[1]};
    }
    VORONOISITE &s = v.sites[0];
    const uint8_t first = s.firstEdge;
    s.firstEdge = v.edges[first].next;
    EXPECT_NE(SIMDIGEST_compute(), before);
    s.firstEdge = first;
    VORONOIVERTEX &p = v.vertices[v.edges[first].end];
    p.x += 1;
    EXPECT_NE(SIMDIGEST_compute(), before);
    p.x -= 1;
    EXPECT_EQ(SIMDIGEST_compute(), before);
}

// Team control runs every tick: both sides have their ball player, chaser
// and last man, and every player's actor is given a destination.
TEST_F(Determinism, BothSidesPickTheirBallPlayersEveryTick) {
    runner.run(20260101, {}, 4);
    for (const TEAM &t : Team) {
        EXPECT_NE(t.ballPlayer, nullptr);
        EXPECT_NE(t.chaser, nullptr);
        EXPECT_NE(t.lastMan, nullptr);
        EXPECT_NE(t.mostAdvanced, nullptr);
    }
    for (const PLAYER &p : MEM_Players) EXPECT_GT(p.actor->maxNormSpeed, 0) << &p - MEM_Players;
}

// The simulation start loads the run file of the data root: the demo's
// three patterns and their four conditions.
TEST_F(Determinism, TheSimulationStartLoadsTheRunPatterns) {
    runner.run(20260101, {}, 1);
    ASSERT_EQ(gNumRuns, 3);
    EXPECT_EQ(gNumRunSpace, 4);
    EXPECT_STREQ(gRuns[2].name, "Far post");
    EXPECT_EQ(gRuns[2].conditions, gRunSpace + 3);
}

// The demo's options allow three substitutions a side, and the statistics
// number every roster player of the headless match.
TEST_F(Determinism, TheHeadlessMatchStartsWithThreeSubstitutionsASide) {
    runner.run(20260101, {}, 2);
    for (int32_t side = 0; side < 2; ++side) {
        EXPECT_EQ(LINEUP_getSubsLeft(side), 3);
        EXPECT_EQ(AIstats.team[side].players[15].statsIndex, 15u);
        EXPECT_EQ(Team[side].roster[10]->stats, &AIstats.team[side].players[10]);
    }
}

// Once the rules set the match up for its kick-off, the headless match takes
// it through the kick-off taker and his partner and comes into play, the
// same way twice.
TEST_F(Determinism, TheKickOffIsTakenByItsTakerAndPartner) {
    std::vector<int32_t> firstPlay;
    std::vector<uint64_t> digests;
    for (int32_t run = 0; run < 2; ++run) {
        runner.start(20260101);
        RULES_registerEvents();
        Game.restartState = GAMESTATE_KICKOFF;
        RULES_doTask(RULESTASK_RESTART);
        int32_t takers = 0, partners = 0, play = -1;
        uint64_t digest = 0;
        for (int32_t t = 0; t < 1500 && play < 0; ++t) {
            digest = runner.tick();
            for (const PLAYER &p : MEM_Players) {
                takers += p.task == 10;
                partners += p.task == 11;
            }
            if (Game.state == GAMESTATE_INPLAY) play = t;
        }
        EXPECT_GT(takers, 0);
        EXPECT_GT(partners, 0);
        ASSERT_GE(play, 0);
        EXPECT_NE(Ball.lastKicker, nullptr);
        firstPlay.push_back(play);
        digests.push_back(digest);
    }
    EXPECT_EQ(firstPlay[0], firstPlay[1]);
    EXPECT_EQ(digests[0], digests[1]);
}

// A short fixed scenario's final digest, the same in every build: the
// demo's match start, on the demo's configuration.  Change
// it deliberately, in the commit that changes what the simulation does or
// what the digest takes in.  Its history: real player records on allocated
// actors; real Voronoi diagrams; both sides, every player's task fields, the
// diagrams and the controllers' frame buffers; the ball on its forecast with
// its record and ring; the match statistics and substitutions left; the
// formations' zone rows, turned flags, targets and each player's zone row;
// the pass-lane, draw and side-tackle shapes; the converted rating table;
// the ball's flight constants, and the table rebuild kicking the ball at
// match start; everyone a real actor, with sequence id, time and move
// direction; the rules state and the last foul, and the rules in charge of
// the match; the hand hold's cache; the locomotion graph choosing branches
// (keepers into their own stand) and each actor's move-branch block, smooth
// blip, path warp and prescription; the computer carrier's decision state;
// team and player control every tick, with the players' destinations, speeds
// and steering state; the match clock, which holds while the period start
// waits for its kick-off; the referee placed at the entrance and sent to his
// destinations; the linesmen's signals and looks; the run table; the
// computer managers, each spending a draw at match start; the pads, their
// controllers' buttons and the published shot power; the kick requests, the
// dribblers' records and the dribble branch table; each player's run request;
// each player's tackle words; the goalkeepers' records and the shared receive
// prediction; the tactical information (attacking side, foci, formation
// layouts, marking roles) every tick and the positioning's input records in
// play, the foci now led by the goalkeepers' real receive prediction; every
// player's marking timer; the computer carrier's real pass, clearance, dribble
// and shot options; the team positioning every tick in play, its outputs and
// ball-mark values; the free-kick meters, the thrower's arrow, the ball
// target, the cursor's pad, the breakaway flag and the stoppage reactions,
// with the published shot power as a power and a kind (no special-shot word),
// and the demo table's reactions placed before the dribbling strides; the
// goalkeepers' own save, get-up, release and clearance sequences in the demo
// table (which shifts the later ids) and the goalkeepers' positioning,
// charging, save play and distribution tasks; the sliding tackles' contact
// record, the slide, stumble, stun, injury and automatic-tackle tasks, and the
// demo table's tackle sequences; the restarts by side with the wall, the
// routes and the run signal (the wall's raw words, now players, no longer
// folded), the kick-off and throw-in tasks taking the kick-off in place of the
// presentation's stand-in, and the demo table's kick-off and jostle sequences;
// the loose-ball, possession and positioning tasks, the receiving plans and
// the off-ball runs, each player's receiving state while he waits for a pass,
// and the demo table's traps and run cycles; the goalkeeper's charge tackle
// and the side tackle with their records and every player's side-tackle
// warning, and the demo table's keeper tackles, miss, side runs and stumbles;
// the wall's exit tick, the kick's direction, sequence, wall crossing and foot
// flag, the penalty pulse and takers' choices, with the demo table's wall and
// penalty sequences;
// the receive-ball record and its receiver's task, with the computer's shots
// read as open by the real open factor;
// the chase tackle, the block and ball collection with their records,
// dribbling picked up from any move that hands the ball over, and the demo
// table's chase tackles and blocks;
// the jostle and shield records, real dekes and the defender's special turn,
// with the demo table's jostle, shield, deke and star-move sequences;
// the free-kick taker's record, and the demo table's free-kick kicks (which
// shift the later ids);
// the sides the database's squads of teams 1318 and 1335;
// the demo table's kicks from the standing dribble (which shift the later
// ids again);
// the demo's configuration: the computer's option switches, its tactics
// archive, player properties and difficulty values and the stadium;
// together with the demo's option values on the scale of the scoring and the
// loose ball chased and blocked again;
// the demo table's turning kicks from the stand and the jog (which shift the
// later ids);
// the demo table's jog kicks with a run-up (which shift the later ids again);
// the demo's normal running stride in the movement's jog band (the players
// sent at their normal speed at the start jog instead of walking);
// the demo's cycles of players without the ball inside the movement's speed
// bands, a keeper's run of its own (which shifts the later ids) and its
// deke turns stepping round the ball (the players at the start jog and run
// faster);
// the diagrams taken in by their cells' rings, not their slots (the play
// unchanged);
// the demo table's branches out of the standing dribble into the jog and
// the sprint, turning or straight (which shift the later ids);
// the demo's poses standing at their state's place (their root's travel
// no longer in the pose: the bodies the ball meets stand where the players
// are), its keeper's jog with the ball held (which shifts the later ids)
// and a keeper holding the ball left in the stand with it;
// the demo table's back-pedal, sideways shuffles and turning starts with the
// ball held (which shift the later ids).
TEST_F(Determinism, GoldenDigestOfAShortMatchStart) {
    runner.start(20260101, DEMOCONFIG_sim());
    uint64_t digest = 0;
    for (int32_t t = 0; t < 120; ++t) digest = runner.tick();
    EXPECT_EQ(GameTime.ticks, 120);
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    EXPECT_STREQ(text, "f77af1a26e9b2402");
}

}  // namespace
