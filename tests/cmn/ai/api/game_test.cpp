// The match records and the simulation frame: the frame's steps in order,
// state changes, the periods table and the match clock, the system start
// and the controller binding.
#include "cmn/src/ai/api/game.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ctl/ctl.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "core/calllog.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mo/moanim.h"
#include "cmn/src/mo/moworld.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/hash.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/kova.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/abortlog.h"
#include "tests/support/inibuilder.h"
#include "tests/support/simrunner.h"

namespace {

using Log = std::vector<std::string>;
constexpr int32_t ONE = 0x10000;

std::string &aborted = ABORTLOG_text;
const auto recordAbort = ABORTLOG_record;

class Match : public testing::Test {
protected:
    void SetUp() override {
        aborted.clear();
        runner.start(1);
        ASSERT_TRUE(aborted.empty()) << aborted;
        ScriptControl.state = 0;
        GameTime.periodSecs = 1000;  // no period ends in these tests
        spreadPlayers();
        CALLLOG_clear();
    }
    // Everyone walks on from one point; the Voronoi tests want the players
    // apart, each side in its own half.
    static void spreadPlayers() {
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            const int32_t slot = i % TEAM_PLAYERS, z = (i < TEAM_PLAYERS ? -1 : 1) * (400 + 300 * (slot % 4));
            const int32_t at[3] = {-1500 + 300 * slot, 0, z};
            _ACTOR_hardBlip__X(MEM_Players[i].actor, at);
            for (int32_t k = 0; k < 3; ++k) MEM_Players[i].pos[k] = at[k];
        }
    }
    void TearDown() override { KOVAabortmessage = SYSTEM_abortmessage; }
    // The calls recorded while tracing, without the command stream's and the
    // actors' updates.
    // The frame's own steps: what team control asks of the player modules
    // within its steps, and what the tactical information asks of the
    // goalkeepers' records, is left out.
    static Log steps() {
        Log out;
        bool team = false;
        for (const std::string &e : CALLLOGVIEW_entries()) {
            // What the commentary director asks of its generators and of the
            // audio managers inside its update.
            const bool director =
                e.rfind("AiAUDIO", 0) == 0 || e.rfind("AIAUDIO", 0) == 0 || e.rfind("AUD", 0) == 0;
            if (director && e != "AiAUDIO_updateMatch") continue;
            const bool teamStep = e.rfind("TEAM_control(", 0) == 0 || e.rfind("TEAM_runPlayerTasks(", 0) == 0 ||
                                  e == "TEAM_callForSub";
            if (e == "AiAUDIO_updateMatch") team = false;
            if ((team && !teamStep) || e.rfind("AICMD_", 0) == 0 || e.rfind("_ACTOR_update__X", 0) == 0 ||
                e.rfind("GOALIEDATA_", 0) == 0)
                continue;
            team = team || teamStep;
            out.push_back(e);
        }
        return out;
    }
    SIMRUNNER runner;
};

struct FrameRow {
    const char *what;
    int32_t ticks;
    bool frozen;
    int16_t script;
    int32_t state;
    int32_t holderHeight;  // -1: no holder
    bool lookedAtHolder;   // the look-at target was the holder before the tick
    int32_t frameTicks, timer;  // after the tick
    bool ranFrame;              // the steps after the clocks ran
    bool looksAtHolder;
};

// The steps of a whole tick, by what differs between rows (the actors'
// clock shows in the motion timer instead).
Log wholeTick(const FrameRow &r) {
    char advance[48];
    std::snprintf(advance, sizeof advance, "SCRIPT_advanceTimer(%d)", r.ticks & ~0xFF);
    // The ball's own move leaves no call-log entry; the script's does.
    Log log = {"ACCUMETER_update"};
    if (r.script == 8) log.push_back(advance);
    for (const char *s : {"AIPAD_read_all", "TARGET_movecursor", "SCRIPT_control"}) log.push_back(s);
    if (r.script == 8) log.push_back("SCRIPT_updateBall");
    // The rules' control ends with the referee's; the tactical information
    // follows without an entry of its own.
    for (const char *s : {"RULES_control", "REFEREE_control", "LINESMAN_control", "SIDELINEGUY_control"})
        log.push_back(s);
    if (r.state == GAMESTATE_INPLAY) log.push_back("AIPOSITION_Update");
    for (const char *s : {"TEAM_control(0)", "TEAM_control(1)", "TEAM_runPlayerTasks(0)", "TEAM_runPlayerTasks(1)",
                          "TEAM_callForSub", "AiAUDIO_updateMatch"})
        log.push_back(s);
    return log;
}

TEST_F(Match, FrameRunsItsStepsInOrderAndAdvancesTheClocks) {
    const FrameRow rows[] = {
        {"below 1/256: nothing", 0xFF, false, 0, 9, 40, false, 0, 0, false, false},
        {"frozen: nothing", ONE, true, 0, 9, 40, false, 0, 0, false, false},
        {"half a tick: clocks only", ONE / 2, false, 0, 9, 40, false, 0, 0, false, false},
        {"a tick in play, ball held low", ONE, false, 0, 9, 40, false, 1, 1, true, true},
        {"two ticks at once", 2 * ONE, false, 0, 9, 40, false, 2, 2, true, true},
        {"a scripted sequence plays", ONE, false, 8, 9, 40, false, 1, 1, true, true},
        {"shoot-out kick taken", ONE, false, 0, 7, 40, false, 1, 1, true, false},
        {"held at 100, already on the holder", ONE, false, 0, 9, 100, true, 1, 1, true, true},
        {"held at 100, on the ball before", ONE, false, 0, 9, 100, false, 1, 1, true, false},
        {"held at 161", ONE, false, 0, 9, 161, true, 1, 1, true, false},
        {"loose ball", ONE, false, 0, 9, -1, false, 1, 1, true, false},
    };
    for (const FrameRow &r : rows) {
        SetUp();
        SCOPED_TRACE(r.what);
        PLAYER *holder = &MEM_Players[1];
        GameTime.flags = r.frozen ? GAMETIME_FROZEN : 0;
        ScriptControl.state = r.script;
        Game.state = r.state;
        Ball.possessor = r.holderHeight >= 0 ? holder : nullptr;
        // The holder's animation carries the ball at that height.
        const int32_t at[3] = {Ball.pos[0], r.holderHeight, Ball.pos[2]};
        BALL_resetPosition(at, 0, 0);
        Ball.flags |= BALLFLAG_FOLLOW_ANIM;
        Game.lookAtTarget = r.lookedAtHolder ? holder->actor->pos : Ball.pos;
        GameTime.freeKickCountdown = 5;
        GameTime.throwInCountdown = 1;
        Dribble.contestTimer = 1;
        SPATIAL_firstBuild = 0;
        CALLLOG_setTrace(1);
        const int32_t motionTimer = MO_getTimer();
        GAME_updateSim(r.ticks, r.ticks);
        // A playing script advances the actors' clock on its own clock, at the same rate unscaled.
        EXPECT_EQ(MO_getTimer() - motionTimer, r.ranFrame ? r.ticks >> 8 : 0);

        char first[48];
        std::snprintf(first, sizeof first, "GAME_updateSim(%d,%d)", r.ticks, r.ticks);
        Log want = {first};
        if (r.ranFrame) {
            const Log tick = wholeTick(r);
            want.insert(want.end(), tick.begin(), tick.end());
        } else if (!r.frozen && r.ticks > 0xFF) {
            want.push_back("ACCUMETER_update");
        }
        EXPECT_EQ(steps(), want);
        // The holder's side gains the ticks of possession while in play.
        const STATSSIDE &home = AIstats.team[0];
        const uint32_t held = home.possessionOwnThird + home.possessionMiddleThird + home.possessionAttackingThird;
        const bool counted = r.ranFrame && r.holderHeight >= 0 && r.state == GAMESTATE_INPLAY;
        EXPECT_EQ(held, counted ? static_cast<uint32_t>(r.frameTicks) : 0u);
        EXPECT_EQ(GameTime.frameTicks, r.frameTicks);
        EXPECT_EQ(GameTime.ticks, r.timer);
        const uint32_t fraction = r.frozen || r.ticks <= 0xFF ? 0 : static_cast<uint32_t>(r.ticks) & 0xFFFF;
        EXPECT_EQ(GameTime.tickAccum, fraction);
        EXPECT_EQ(GameTime.sixtiethsAccum, fraction);
        EXPECT_EQ(GameTime.eventAccum, fraction);
        EXPECT_EQ(GameTime.eventTicks, r.timer);
        // Countdowns drop by the whole ticks, the contest timer stops at 0.
        EXPECT_EQ(GameTime.freeKickCountdown, 5 - r.frameTicks);
        EXPECT_EQ(GameTime.throwInCountdown, 1 - r.frameTicks);
        EXPECT_EQ(Dribble.contestTimer, r.frameTicks ? 0 : 1);
        if (r.ranFrame) {
            EXPECT_EQ(Game.lookAtTarget == holder->actor->pos, r.looksAtHolder);
            EXPECT_EQ(SPATIAL_firstBuild, r.state == 7 ? 1 : 0);
            EXPECT_EQ(Game.tickParity, 1);
        }
    }
}

TEST_F(Match, PossessionCountsOnlyForAnOutfieldHolderInPlay) {
    Game.state = GAMESTATE_INPLAY;
    Ball.possessor = &MEM_Players[TEAM_PLAYERS + 3];
    GAME_updateSim(2 * ONE, 2 * ONE);
    EXPECT_EQ(Game.possessionTicks, 2);
    EXPECT_EQ(Game.possessionTeam, 1);
    Ball.possessor = &MEM_Players[0];  // a goalkeeper of a side with a goalkeeper slot
    GAME_updateSim(ONE, ONE);
    EXPECT_EQ(Game.possessionTicks, 2);
    EXPECT_EQ(Game.possessionTeam, 0);
}

TEST_F(Match, VoronoiBuildsAreSpreadOverTicksAfterAFirstFullBuild) {
    struct Row {
        int32_t firstBuild, count, distributed;
        const char *built;  // diagrams rebuilt: h home, a away, b both
    } rows[] = {
        {1, 0, 1, "hab"}, {0, 2, 1, "h"}, {0, 3, 1, "a"}, {0, 4, 1, "b"}, {1, 7, 0, ""}, {0, 7, 0, ""},
    };
    for (const Row &r : rows) {
        // Every diagram built once, then the first of each build marked: a
        // build initialises it afresh and leaves it closed.
        GAME_buildAllVoronoiDiagrams();
        for (int32_t d : {0, 1, 4}) gVoronoi[d].state = VORONOI_INVALID;
        SPATIAL_firstBuild = r.firstBuild;
        voronoi_cnt = r.count;
        bDistributedVoronoiBuilding = r.distributed;
        GAME_buildVoronoiDiagrams();
        std::string built;
        if (SPATIAL_diagram(0)->state == VORONOI_CLOSED) built += 'h';
        if (SPATIAL_diagram(1)->state == VORONOI_CLOSED) built += 'a';
        if (SPATIAL_diagram(4)->state == VORONOI_CLOSED) built += 'b';
        EXPECT_EQ(built, r.built) << r.count;
        EXPECT_EQ(SPATIAL_firstBuild, r.distributed ? 0 : r.firstBuild) << r.count;
        EXPECT_EQ(voronoi_cnt, r.count + r.distributed) << r.count;
    }
    // Site indices: home outfield players in diagrams 0, 2, 6; the combined
    // diagram 5 holds both sides and then both goalkeepers.  Every site is
    // owned by its player; every diagram but the open copy 6 reads as closed.
    // The goalkeepers' sites and the combined build's away sites are added
    // when an index or a diagram is first read.
    GAME_buildAllVoronoiDiagrams();
    EXPECT_EQ(SPATIAL_siteIndex(&MEM_Players[1], 0), 0);
    EXPECT_EQ(SPATIAL_siteIndex(&MEM_Players[10], 6), 9);
    EXPECT_EQ(SPATIAL_siteIndex(&MEM_Players[0], 2), 10);
    EXPECT_EQ(SPATIAL_siteIndex(&MEM_Players[TEAM_PLAYERS + 1], 3), 0);
    EXPECT_EQ(SPATIAL_siteIndex(&MEM_Players[TEAM_PLAYERS + 1], 5), 10);
    EXPECT_EQ(SPATIAL_siteIndex(&MEM_Players[0], 5), 20);
    EXPECT_EQ(SPATIAL_siteIndex(&MEM_Players[TEAM_PLAYERS], 5), 21);
    EXPECT_EQ(SPATIAL_diagram(5)->siteCount, 22);
    GAME_distributedVoronoiBuilding(1);
    EXPECT_EQ(SPATIAL_firstBuild, 0);
}

TEST_F(Match, ATickInPlayBuildsEveryDiagramFromThePlayersPositions) {
    // Fresh from the system start every diagram is invalid until the first
    // build, which builds them all.
    for (const VORONOI &v : gVoronoi) EXPECT_EQ(v.state, VORONOI_INVALID);
    ASSERT_EQ(SPATIAL_firstBuild, 1);
    GAME_set_state(GAMESTATE_INPLAY, 0);
    runner.tick();
    // Who has a site in which diagram: 0/1 a side's outfield, 2/3 with its
    // goalkeeper, 4 both outfields, 5 everyone, 6 the open copy of 0.
    auto holds = [](int32_t d, const PLAYER &p) {
        const bool outfield = p.role != 0;
        switch (d) {
        case 0: case 6: return p.team == 0 && outfield;
        case 1: return p.team == 1 && outfield;
        case 2: case 3: return p.team == d - 2;
        case 4: return outfield;
        default: return true;
        }
    };
    for (int32_t d = 0; d < VORONOI_DIAGRAMS; ++d) {
        SCOPED_TRACE(d);
        const VORONOI &v = *SPATIAL_diagram(d);
        EXPECT_EQ(v.state, d == 6 ? VORONOI_OPEN : VORONOI_CLOSED);
        int32_t members = 0;
        for (const PLAYER &p : MEM_Players) {
            if (!holds(d, p)) continue;
            ++members;
            const int32_t site = p.voronoi[d];
            ASSERT_LT(site, v.siteCount) << "player " << (&p - MEM_Players);
            EXPECT_EQ(v.sites[site].owner, &p);
            EXPECT_EQ(v.sites[site].x, p.actor->pos[0]);
            EXPECT_EQ(v.sites[site].z, p.actor->pos[2]);
            EXPECT_NE(v.sites[site].firstEdge, VORONOI_NONE);  // players stand apart on the pitch
        }
        EXPECT_EQ(v.siteCount, members);
    }
    EXPECT_EQ(SPATIAL_firstBuild, 0);
}

TEST_F(Match, ADiagramClosedWhenFirstReadIsTheOneClosedAtOnce) {
    // A tick places the players (its digest reads every diagram, closing
    // each), then a build leaves every diagram it makes open but the away
    // outfield one (the combined build reads it, which closes it): a build
    // after a read owes the new diagram's closing again.
    GAME_set_state(GAMESTATE_INPLAY, 0);
    runner.tick();
    GAME_buildAllVoronoiDiagrams();
    SPATIAL_buildOwed();  // the owed sites added, the closings still owed
    EXPECT_EQ(gVoronoi[1].state, VORONOI_CLOSED);
    for (int32_t d : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(d);
        VORONOI &v = gVoronoi[d];
        ASSERT_EQ(v.state, VORONOI_OPEN);  // left open by the build
        VORONOI now{};
        ASSERT_EQ(voronoi_alloc(&now, v.vertexCapacity, v.edgeCapacity, v.siteCapacity), 1);
        ASSERT_EQ(voronoi_copy(&v, &now), 1);
        ASSERT_EQ(voronoi_close(&now), 1);
        ASSERT_EQ(SPATIAL_diagram(d), &v);
        ASSERT_EQ(v.state, VORONOI_CLOSED);
        ASSERT_EQ(v.vertexCount, now.vertexCount);
        ASSERT_EQ(v.edgeCount, now.edgeCount);
        for (int32_t i = 0; i < v.siteCapacity; ++i) {
            EXPECT_EQ(v.sites[i].firstEdge, now.sites[i].firstEdge) << "site " << i;
            EXPECT_EQ(v.sites[i].owner, now.sites[i].owner) << "site " << i;
        }
        for (int32_t i = 0; i < v.vertexCount; ++i)
            EXPECT_TRUE(v.vertices[i].x == now.vertices[i].x && v.vertices[i].z == now.vertices[i].z) << "vertex " << i;
        for (int32_t i = 0; i < v.edgeCount; ++i) {
            const VORONOIEDGE &a = v.edges[i], &b = now.edges[i];
            EXPECT_TRUE(a.start == b.start && a.end == b.end && a.face == b.face && a.next == b.next &&
                        a.prev == b.prev && a.twin == b.twin && a.a == b.a && a.b == b.b && a.c == b.c)
                << "edge " << i;
        }
        voronoi_free(&now);
        // Paid once: a second read leaves it as it is.
        const uint8_t vertices = v.vertexCount, edges = v.edgeCount;
        EXPECT_EQ(SPATIAL_diagram(d)->state, VORONOI_CLOSED);
        EXPECT_EQ(v.vertexCount, vertices);
        EXPECT_EQ(v.edgeCount, edges);
    }
    // The combined build takes the away sites from the away diagram as closed:
    // one whose closing fails (a ring broken here) has no sites to give.
    PLAYER *keepers[2] = {GAME_buildHomeVoronoi(), GAME_buildAwayVoronoi()};
    VORONOI &away = gVoronoi[1];
    ASSERT_EQ(away.state, VORONOI_OPEN);
    away.edges[away.sites[0].firstEdge].next = VORONOI_NONE;
    GAME_buildBothVoronoi(6, 1, keepers);
    EXPECT_EQ(away.state, VORONOI_INVALID);
    EXPECT_EQ(gVoronoi[4].siteCount, gVoronoi[6].siteCount);
}

TEST_F(Match, StateChangesFollowTheRules) {
    struct Row {
        const char *what;
        int32_t from, to, team;
        bool holder, carried, receiver;
        int32_t stateTeam;
        int32_t outfieldTask;  // every outfield player's task after, both sides
    } rows[] = {
        {"stoppage with the ball held", 9, 8, 1, true, false, false, 1, 43},
        {"stoppage, an animation carries the ball", 9, 8, 0, true, true, false, 0, 43},
        {"back in play, team 5 counts as 0", 8, 9, 5, true, false, false, 0, 2},
        {"throw-in clears the receiver", 8, 1, 1, false, false, true, 1, 1},
    };
    for (const Row &r : rows) {
        SetUp();
        SCOPED_TRACE(r.what);
        Game.state = r.from;
        GameTime.ticks = 77;
        Team[1].end = 1;
        Game.flags = GAMEFLAG_WALL | GAMEFLAG_RESTART;
        Ball.possessor = r.holder ? &MEM_Players[2] : nullptr;
        Ball.controller = r.carried ? &MEM_Players[2] : nullptr;
        Game.receiver = &MEM_Players[3];
        for (TEAM &t : Team) t.flags = TEAMFLAG_OFFSIDEPENDING | TEAMFLAG_OFFSIDEWARNING;
        for (PLAYER &p : MEM_Players) {
            p.task = 2;
            p.flags |= PLAYERFLAG_WAITRESTART;
        }
        GAME_set_state(r.to, r.team);
        // Each side got the tasks of the new state; entering play ends the
        // wait for the restart.
        for (const PLAYER &p : MEM_Players) {
            if (p.role == 0) continue;
            if (r.to == GAMESTATE_THROWIN && p.team == r.stateTeam && p.task != r.outfieldTask) continue;  // the thrower
            EXPECT_EQ(p.task, r.outfieldTask) << &p - MEM_Players;
            EXPECT_EQ((p.flags & PLAYERFLAG_WAITRESTART) != 0, r.to != GAMESTATE_INPLAY) << &p - MEM_Players;
        }
        // Any state but play ends a pending offside evaluation.
        for (const TEAM &t : Team) EXPECT_EQ(t.flags == 0, r.to != GAMESTATE_INPLAY);
        // Leaving play takes the ball from a holder unless an animation carries it.
        EXPECT_EQ(Ball.possessor != nullptr, r.holder && (r.from != GAMESTATE_INPLAY || r.carried));
        EXPECT_EQ(Game.prevState, r.from);
        EXPECT_EQ(Game.state, r.to);
        EXPECT_EQ(Game.stateTeam, r.stateTeam);
        EXPECT_EQ(Game.stateEnd, Team[r.stateTeam].end);
        EXPECT_EQ(Game.stateTick, 77);
        EXPECT_EQ(Game.receiver == nullptr, r.receiver);
        EXPECT_EQ((Game.flags & GAMEFLAG_WALL) != 0, r.to != 9);
        EXPECT_NE(Game.flags & GAMEFLAG_RESTART, 0u);
    }
    // A side without players gets no task.
    Team[1].playerCount = 0;
    Team[1].flags = TEAMFLAG_OFFSIDEPENDING;
    for (PLAYER &p : MEM_Players) p.task = 2;
    GAME_set_state(8, 0);
    EXPECT_EQ(MEM_Players[1].task, 43);
    EXPECT_EQ(MEM_Players[TEAM_PLAYERS + 1].task, 2);
    EXPECT_EQ(Team[1].flags, TEAMFLAG_OFFSIDEPENDING);
}

struct PeriodRow {
    const char *what;
    int32_t mode, half;
    bool league, final, soak;
    int32_t minutes[7], types[7], secs[7];
};

TEST_F(Match, PeriodsTableFollowsTheModeTheLeagueFlagsAndSoaking) {
    const PeriodRow rows[] = {
        {"normal", 0, 4, false, false, false, {45, 45, 15, 15, 0, 0, 0}, {0, 1, 2, 2, 3, 3, 3},
         {240, 240, 80, 80, 0, 0, 0}},
        // Single precision: 45 x 6.6666665 rounds to 300 (299 in double).
        {"league game", 0, 45, true, false, false, {45, 45, 5, 5, 10, 10, 0}, {0, 1, 2, 2, 3, 3, 3},
         {2700, 2700, 300, 300, 600, 600, 0}},
        {"league final, short halves", 0, 2, true, true, false, {45, 45, 5, 5, 10, 10, 0}, {0, 1, 2, 2, 2, 2, 3},
         {120, 120, 13, 13, 26, 26, 0}},
        // Rows 4 and 5 keep the minutes of the league game before.
        {"normal after a league game, soaking", 0, 4, false, false, true, {45, 45, 15, 15, 10, 10, 0},
         {0, 1, 2, 2, 3, 3, 3}, {10, 10, 80, 80, 0, 0, 0}},
    };
    for (const PeriodRow &r : rows) {
        SCOPED_TRACE(r.what);
        GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        OPTIONS_modifyDerivedHalfMinutesValue(o, r.half);
        OPTIONS_setInternalZUZGame(o, r.league);
        OPTIONS_setInternalZUZFinalGame(o, r.final);
        VAR_setInt("SUPER_SOAK", r.soak);
        for (uint32_t seed : {3u, 4u, 5u}) {
            seedsimrand(seed);
            const int32_t k = 1 - static_cast<int32_t>(simrand() & 1);
            seedsimrand(seed);
            GAME_setHalfRules(r.mode);
            for (int32_t i = 0; i < GAMEHALF_ROWS; ++i) {
                EXPECT_EQ(GameHalf[i].minutes, r.minutes[i]) << "row " << i;
                EXPECT_EQ(GameHalf[i].type, r.types[i]) << "row " << i;
                EXPECT_EQ(GameHalf[i].secs, r.secs[i]) << "row " << i;
                if (i < 6) {
                    EXPECT_EQ(GameHalf[i].endFlag, i % 2 == 0 ? 1 : 0) << "row " << i;
                }
                EXPECT_EQ(GameHalf[i].kickOffTeam, i == 6 ? 1 : i % 2 == 0 ? k : 1 - k) << "row " << i;
            }
        }
    }
    // A shoot-out in place of the current period; none past the last row.
    VAR_setInt("SUPER_SOAK", 0);
    m_currHalf = 3;
    GAME_setHalfRules(2);
    EXPECT_EQ(GameHalf[3].type, PERIOD_SHOOTOUT);
    EXPECT_EQ(GameHalf[3].kickOffTeam, 1);
    EXPECT_EQ(GameHalf[3].secs, 0);
    const GAMEHALF before = GameHalf[6];
    m_currHalf = 7;
    GAME_setHalfRules(2);
    EXPECT_EQ(GameHalf[6].type, before.type);
    GAMETIME_setHalf(4);
    EXPECT_EQ(m_currHalf, 4);
    EXPECT_EQ(GameHalf[2].minutes + GameHalf[3].minutes, 0);
}

TEST_F(Match, DisplayClockScalesActualTimeToTheNominalMinutes) {
    struct Row {
        int32_t period;
        uint32_t periodSecs, clockSecs, sixtieths;
        int32_t secs, over;
    } rows[] = {
        {0, 300, 150, 30, 1354, 0},     // (150 x 60 + 30) x 45 / 300
        {0, 0, 150, 30, 0, 0},          // no length: the period's start
        {1, 300, 0, 0, 2700, 0},        // the second half starts at 45:00
        {1, 300, 300, 0, 5400, 0},      // and ends at 90:00
        {1, 300, 310, 0, 5400, 90},     // stoppage time shows beyond
        {2, 100, 50, 0, 5400 + 450, 0}, // extra time, 15 minutes
    };
    for (int32_t r = 0; r < 4; ++r) GameHalf[r].minutes = r < 2 ? 45 : 15;
    for (const Row &r : rows) {
        GameTime.periodIndex = r.period;
        GameTime.periodSecs = r.periodSecs;
        GameTime.clockSecs = r.clockSecs;
        GameTime.clockSixtieths = r.sixtieths;
        int32_t secs = -1, over = -1;
        GAMETIME_getDisplaySecs(&secs, &over);
        EXPECT_EQ(secs, r.secs) << r.period << " " << r.clockSecs;
        EXPECT_EQ(over, r.over) << r.period << " " << r.clockSecs;
    }
}

TEST_F(Match, PeriodStartCarriesMatchTimeAndAShootOutKeepsItsRow) {
    GameTime.matchSecs = 300;
    GameTime.clockSecs = 320;  // 20 s of stoppage do not carry over
    GameTime.periodSecs = 300;
    GameTime.flags = GAMETIME_PERIODOVER | GAMETIME_FROZEN | GAMETIME_ADDEDSHOWN;
    m_currHalf = 1;
    GameHalf[1] = GAMEHALF{45, 1, 240, 0, 1};
    GAME_initHalf();
    EXPECT_EQ(GameTime.matchSecs, 280u);
    EXPECT_EQ(GameTime.periodSecs, 240u);
    EXPECT_EQ(GameTime.flags, GAMETIME_BALLOUT | GAMETIME_HELD);
    EXPECT_EQ(GameTime.stoppageSixtieths, 600u);
    EXPECT_EQ(GameTime.periodIndex, 1);
    EXPECT_EQ(m_currHalf, 2);
    EXPECT_EQ(Game.state, GAMESTATE_KICKOFF);
    EXPECT_EQ(Team[0].end, 0);
    EXPECT_EQ(Team[1].end, 1);

    GameHalf[2] = GAMEHALF{0, PERIOD_SHOOTOUT, 0, 1, 1};
    GAME_initHalf();
    EXPECT_EQ(m_currHalf, 2);
    EXPECT_EQ(Game.state, GAMESTATE_SHOOTOUT);
    EXPECT_EQ(Game.restartState, GAMESTATE_SHOOTOUT);
    EXPECT_EQ(Team[0].end, 1);
    EXPECT_EQ(Team[1].end, 1);
}

TEST_F(Match, SystemStartClampsLineUpsAndTunesTheBall) {
    struct Sizes {
        uint32_t starters, squad, wantStarters, wantSquad;
    } sizes[] = {{12, 20, 11, 16}, {11, 17, 11, 16}, {9, 4, 9, 9}, {11, 16, 11, 16}};
    for (const Sizes &s : sizes) {
        FEteaminfo[0].starters = s.starters;
        FEteaminfo[0].squadSize = s.squad;
        FEteaminfo[1].computerManaged = 0;
        GAME_initSystem(nullptr, nullptr, 3);
        EXPECT_EQ(FEteaminfo[0].starters, s.wantStarters);
        EXPECT_EQ(FEteaminfo[0].squadSize, s.wantSquad);
        EXPECT_EQ(FEteaminfo[1].computerManaged, 1);
    }
    EXPECT_EQ(Ball.maxSpeedXZ, static_cast<int32_t>(29.8f * 65536.0f));
    EXPECT_EQ(Ball.maxSpeedY, 1146880);
    EXPECT_FLOAT_EQ(Ball.gravity, -0.143f);
    const float rows[3][3] = {{0.6f, 0.8f, 0.98f}, {0.9f, 0.9f, 0.985f}, {0.6f, 0.8f, 0.98f}};
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(Ball.weatherPhysics[r][c], rows[r][c]) << r << c;
    EXPECT_EQ(Field.width, 3552);
    EXPECT_EQ(cached_GAME_SPEED, 60);
    EXPECT_EQ(CALLLOG_countOf("ACTOR_initAnim(none,3)"), 4);
    EXPECT_EQ(ACTOR_callbacks.timer, GAMETIME_getTimer);
    EXPECT_EQ(ACTOR_callbacks.fixedFrameTime, GAMETIME_getFixedFrameTime);
    EXPECT_EQ(ACTOR_callbacks.letGoBall, PLAYER_anim_letgo_ball);
}

// The match system starts the animation system on the motion image it is
// given and loads the sequence table over it; without an image the system
// starts empty: the table still loads, its animations unbound.
TEST_F(Match, SystemStartRunsTheAnimationSystemOnItsMotionImage) {
    const auto stand = [] { return reinterpret_cast<ANIMSEQUENCE *>(HASH_locate(SequenceTable.nameHash, "M_STAND")); };
    ASSERT_NE(stand(), nullptr);
    EXPECT_EQ(Animate.standSequence, stand());
    ASSERT_GT(stand()->animCount, 0);
    EXPECT_TRUE(MOANIM_isLoaded(stand()->anims[0].anim));
    EXPECT_NE(Animate.image, nullptr);
    EXPECT_GT(pMo->rowCount, 0);

    KOVAabortmessage = recordAbort;
    GAME_purgeSystem();
    GAME_initSystem(nullptr, nullptr, 0);
    ASSERT_TRUE(aborted.empty()) << aborted;
    EXPECT_EQ(Animate.image, nullptr);
    EXPECT_EQ(gAnimInitialized, 1);
    ASSERT_NE(stand(), nullptr);
    EXPECT_EQ(Animate.standSequence, stand());
    EXPECT_EQ(stand()->anims[0].anim, nullptr);
    EXPECT_EQ(MO_locateAnim("STAND"), nullptr);
    GAME_updateSim(ONE, ONE);

    // A restart of the actors' animation clears the callbacks the match
    // system installed.
    ACTOR_initAnim(nullptr, 0);
    EXPECT_EQ(ACTOR_callbacks.timer, nullptr);
    EXPECT_EQ(ACTOR_callbacks.idleFlags, nullptr);
    EXPECT_EQ(ACTOR_callbacks.letGoBall, nullptr);
}

TEST_F(Match, SystemStartRefusesAPitchOrRateItCannotPlay) {
    const struct {
        std::string aiIni, message;  // empty: the match starts
    } cases[] = {
        {INIBUILDER().key("FIELD_WIDTH", 3552).key("GAME_SPEED", 60).text(), "\"FIELD_LENGTH\" 0"},
        {INIBUILDER().key("FIELD_WIDTH", -1).key("FIELD_LENGTH", 5520).key("GAME_SPEED", 60).text(),
         "\"FIELD_WIDTH\" -1"},
        {INIBUILDER().key("FIELD_WIDTH", 3552).key("FIELD_LENGTH", 5520).text(), "\"GAME_SPEED\" 0"},
        {INIBUILDER().key("FIELD_WIDTH", 3552).key("FIELD_LENGTH", 5520).key("GAME_SPEED", -3).text(),
         "\"GAME_SPEED\" -3"},
        // Half the size and the ball's radius must be a 16.16 value.
        {INIBUILDER().key("FIELD_WIDTH", 3552).key("FIELD_LENGTH", 65522).key("GAME_SPEED", 60).text(),
         "\"FIELD_LENGTH\" 65522: the pitch can be at most 65521 units wide and long"},
        {INIBUILDER().key("FIELD_WIDTH", 65522).key("FIELD_LENGTH", 5520).key("GAME_SPEED", 60).text(),
         "\"FIELD_WIDTH\" 65522"},
        {INIBUILDER().key("FIELD_WIDTH", 3552).key("FIELD_LENGTH", 0x7FFFFFFF).key("GAME_SPEED", 60).text(),
         "at most 65521"},
        {INIBUILDER().key("FIELD_WIDTH", 65521).key("FIELD_LENGTH", 65521).key("GAME_SPEED", 60).text(), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.aiIni);
        aborted.clear();
        KOVAabortmessage = recordAbort;
        runner.start(1, SIMCONFIG{c.aiIni, ""});
        if (c.message.empty()) { EXPECT_EQ(aborted, ""); }
        else EXPECT_NE(aborted.find(c.message), std::string::npos) << aborted;
    }
}

TEST_F(Match, ControllerBindingGoesToTheNearestComputerPlayer) {
    GAME_padSetup(8, 0);
    GAME_padSetup(-1, 0);
    EXPECT_EQ(Game.flags & GAMEFLAG_PADCHANGED, 0u);
    AIPAD *pad = AIPAD_getPad(2);
    Game.swapPad = pad;
    // Player 7 stands next to the ball; the goalkeeper, nearer still, is
    // passed over while an outfield player qualifies.
    const int32_t near[3] = {Ball.pos[0] + 20, 0, Ball.pos[2] - 20};
    const int32_t nearest[3] = {Ball.pos[0], 0, Ball.pos[2] - 5};
    _ACTOR_hardBlip__X(MEM_Players[7].actor, near);
    _ACTOR_hardBlip__X(MEM_Players[0].actor, nearest);
    GAME_padSetup(2, 0);
    EXPECT_EQ(pad->player, &MEM_Players[7]);
    EXPECT_EQ(MEM_Players[7].pad, pad);
    EXPECT_EQ(Team[0].humanCount, 1);
    EXPECT_EQ(FEteaminfo[0].computerManaged, 0);
    EXPECT_EQ(Game.swapPad, nullptr);
    EXPECT_NE(Game.flags & GAMEFLAG_PADCHANGED, 0u);
    EXPECT_EQ(gController[2].count, 8);
    // The next tick hands the change to the attributes.
    CALLLOG_clear();
    GAME_updateSim(ONE, ONE);
    EXPECT_EQ(CALLLOG_countOf("GAME_resetAIMode(0)"), 1);
    EXPECT_EQ(Game.flags & GAMEFLAG_PADCHANGED, 0u);
    // Side 2 unbinds.
    GAME_padSetup(2, 2);
    EXPECT_EQ(pad->player, nullptr);
    EXPECT_EQ(MEM_Players[1].pad, nullptr);
    EXPECT_EQ(Team[0].humanCount, 0);
}

TEST_F(Match, LooseBallChaseNeedsEveryCondition) {
    struct Row {
        const char *what;
        void (*change)();
        int32_t chase;
    } rows[] = {
        {"a loose ball in play", [] {}, 1},
        {"play stopped", [] { Game.state = GAMESTATE_STOPPED; }, 0},
        {"the ball is held", [] { Ball.possessor = &MEM_Players[4]; }, 0},
        {"a next holder in another task", [] { Ball.nextPossessor = &MEM_Players[4], MEM_Players[4].task = 5; }, 0},
        {"a next holder in task 4", [] { Ball.nextPossessor = &MEM_Players[4], MEM_Players[4].task = 4; }, 1},
        {"a young forecast", [] { Ball.forecastClock = 29; }, 0},
        {"a mark still ahead", [] { Ball.forecast.goalOffset = 40; }, 0},
        // A throw-in starts out of play: its first record is long behind a
        // ball that has come to rest on the pitch.
        {"a mark already past", [] { Ball.forecast.firstOutOffset = 0; }, 1},
        {"a mark the forecast has not reached", [] { Ball.forecast.goalOffset = 300; }, 1},
        {"advantage played", [] { CALLLOG_setResult("RULES_advantage", 1); }, 0},
        {"a goalkeeper in task 22", [] { MEM_Players[TEAM_PLAYERS].task = 22; }, 0},
    };
    for (const Row &r : rows) {
        SetUp();
        Game.state = GAMESTATE_INPLAY;
        Ball.forecastClock = 30;
        Ball.forecast.start = 30, Ball.forecast.nextOffset = 210;
        Ball.forecast.firstOutOffset = Ball.forecast.goalOffset = -1;
        r.change();
        EXPECT_EQ(shouldFreeSeek(), r.chase) << r.what;
        // The chaser is forgotten once he leaves the chase.
        FreeSeekPlayer = &MEM_Players[5];
        MEM_Players[5].task = TASK_FREESEEK + 1;
        checkFreeSeek();
        EXPECT_EQ(FreeSeekPlayer, nullptr) << r.what;
    }
}

TEST_F(Match, TeamMatesOfTheHolderGetAnIndicatorWithTheirCombinedSite) {
    VZDBPLAYER records[TEAM_PLAYERS] = {};
    auto indicate = [&] {
        gWVWorld = WVWORLD{};
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            records[i].playerId = 600 + i;
            gWVWorld.player[i].nDatabaseID = 600 + i;
            MEM_Players[i].dbPlayer = &records[i];
        }
        GAME_buildAllVoronoiDiagrams();
        INDICATOR_Init();
        Ball.possessor = &MEM_Players[3];
        GAME_calculateOffscreenIndicators();
        GAME_calculateOffscreenIndicators();  // replaces, does not add
    };
    auto values = [] {
        std::vector<float> v;
        for (const INDICATOR &e : IND_index)
            if (e.life > 0) v.push_back(e.param[0]);
        return v;
    };
    indicate();
    SPATIAL_buildOwed();  // the combined build paid: every index in place
    int32_t on = 0;
    for (const INDICATOR &e : IND_index) {
        if (e.life <= 0) continue;
        ++on;
        EXPECT_EQ(e.kind, 14);
        EXPECT_EQ(e.life, 90);
        EXPECT_NE(e.player, 3);
        EXPECT_EQ(e.param[0], static_cast<float>(MEM_Players[e.player].voronoi[5]));
    }
    EXPECT_EQ(on, TEAM_PLAYERS - 1);
    const std::vector<float> paid = values();
    // Without a holder the entries outlast the next indicator pass: the next
    // combined build first pays the one whose indices they wait for.
    SetUp();
    indicate();
    Ball.possessor = nullptr;
    PLAYER *keepers[2] = {GAME_goalie(0), GAME_goalie(1)};
    GAME_buildBothVoronoi(6, 1, keepers);
    EXPECT_EQ(values(), paid);
}

int32_t scriptStarts;
int32_t countScriptStart(int32_t, void *) {
    ++scriptStarts;
    return 0;
}

TEST_F(Match, AScriptedSequencePutsEveryBodyFarOffThePitch) {
    scriptStarts = 0;
    EVENTMGR_registerEvent(60, 0, countScriptStart);
    GAME_setScriptControl();
    EXPECT_NE(Game.flags & GAMEFLAG_SCRIPT, 0u);
    EXPECT_EQ(scriptStarts, 1);
    for (int32_t a : {0, 10, 11, 21, 22}) {  // both sides' first and last, the referee
        const ACTOR *actor = a < MEM_PLAYERCOUNT ? MEM_Players[a].actor : &MEM_Actors[a];
        EXPECT_EQ(actor->pos[0], 14000) << a;
        EXPECT_EQ(actor->fixedPos[2], 14000 << 16) << a;
    }
    GAME_clearScriptControl();
    EXPECT_EQ(Game.flags & GAMEFLAG_SCRIPT, 0u);
}

}  // namespace
