#include "cmn/src/chore/choredirect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/chore/chorereplay.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/rep/replay.h"
#include "tests/support/ramclass.h"
#include "tools/lib/replayswriter.h"

namespace {

int32_t REPLAY_getRenderCoordsBallX() {
    REPLAY_RENDERCOORDS rc{};
    REPLAY_getRenderCoordsEx(&rc);
    return rc.ball[0];
}

PLAYER players[2][3];
std::vector<int32_t> events;
std::vector<int32_t> cues;

int32_t recordEvent(int32_t id, void *payload) {
    if (id == EVENTMGR_AUDIOEVENT) cues.push_back(static_cast<EVENTAUDIO *>(payload)->a);
    else events.push_back(id);
    return 0;
}

class Director : public testing::Test {
protected:
    void SetUp() override {
        EVENTMGR_purge();  // the choreography alone, no match modules
        for (int32_t id : {172, 173, 187, 203, 204, 205, 206, 207}) EVENTMGR_registerEvent(id, 0, recordEvent);
        EVENTMGR_registerEvent(EVENTMGR_AUDIOEVENT, static_cast<int32_t>(sizeof(EVENTAUDIO)), recordEvent);
        events.clear();
        cues.clear();
        CONMAN_clearTouchQueue();
        for (int32_t team = 0; team < 2; ++team)
            for (int32_t slot = 0; slot < 3; ++slot) {
                players[team][slot] = PLAYER{};
                players[team][slot].team = team;
                players[team][slot].slot = slot;
            }
        Game = GAME{};
        Fault = FAULT{};
        GameTime.ticks = 0;
        AIstats.goals[0] = AIstats.goals[1] = 0;
        CHOREO_reset();
        AUTOREPLAY_clearData();
        gReplayData.context = 0;
        TESTRAM_init();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) MEM_Players[i].actor = &actors[i];
        Team[0].playerCount = Team[1].playerCount = TEAM_PLAYERS;
        Ball = BALL{};
        ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    }
    ACTOR actors[MEM_PLAYERCOUNT]{};
    // The context manager holds touches only within what is recorded: a
    // frame recorded at tick makes the touches up to then count.
    static void recordAt(int32_t tick) {
        GameTime.ticks = tick;
        REPLAY_recordFrame();
    }
    void TearDown() override {
        REPLAY_purge();
        for (PLAYER &p : MEM_Players) p.actor = nullptr;
        Team[0].playerCount = Team[1].playerCount = 0;
        EVENTMGR_purge();
        CONMAN_clearTouchQueue();
        Game = GAME{};
        Fault = FAULT{};
        Ball.lastPossessor = nullptr;
        CHOREO_reset();
        AUTOREPLAY_clearData();
    }
    // A touch by a player standing at x, at a tick.
    static void touch(int32_t team, int32_t slot, int32_t kind, int32_t tick, int32_t x = 100) {
        PLAYER &p = players[team][slot];
        p.pos[0] = x;
        GameTime.ticks = tick;
        CONMAN_addTouch(&p, kind);
    }
    static void take(const REPW_FILE &file) {
        const std::vector<uint8_t> image = REPLAYSWRITER_build(file);
        ASSERT_EQ(AUTOREPLAY_setImage(image.data(), static_cast<int32_t>(image.size())), 1);
    }
};

struct TOUCHSPEC {
    int32_t team, slot, kind, tick, x;
};

TEST_F(Director, GoalContextIsTheFirstRuleThatApplies) {
    struct CASE {
        std::vector<TOUCHSPEC> touches;
        int32_t context;  // -1: one of 10, 11, 12
        int32_t time;     // the chosen touch's tick
    } cases[] = {
        {{{0, 1, 21, 50, -30}}, 42, 50},
        {{{0, 1, 21, 50, 30}, {0, 2, 4, 60, 30}}, 25, 50},
        {{{0, 1, 22, 40, 30}, {0, 2, 8, 41, 30}, {0, 1, 29, 42, 30}}, 21, 40},
        {{{0, 1, 22, 40, 30}, {0, 1, 29, 42, 30}}, 22, 40},
        {{{0, 1, 22, 40, 30}}, 22, 40},
        {{{0, 1, 23, 40, -1}}, 40, 40},
        {{{0, 1, 4, 40, 30}}, 19, 40},
        {{{0, 1, 3, 30, 30}, {0, 1, 2, 40, 30}}, 17, 40},
        {{{0, 1, 3, 30, 30}}, 18, 30},
        {{{0, 1, 5, 30, 30}}, 20, 30},
        {{{0, 1, 17, 30, -30}}, 43, 30},
        {{{0, 1, 7, 30, 30}}, 16, 30},
        {{{0, 1, 7, 30, 30}, {0, 2, 6, 35, 30}, {0, 2, 8, 36, 30}}, -1, 36},
        {{{0, 1, 28, 30, 30}, {0, 2, 29, 31, 30}}, 13, 30},
        {{{0, 1, 28, 30, 30}, {0, 2, 8, 31, 30}}, 14, 30},
        {{{0, 1, 6, 20, -30}, {1, 1, 25, 30, 30}}, 32, 20},
        {{{0, 1, 9, 20, 30}, {0, 2, 15, 30, -30}}, 24, 20},
        {{{0, 1, 8, 20, -30}}, -1, 20},
        {{}, -1, 0},
    };
    for (const CASE &c : cases) {
        CONMAN_clearTouchQueue();
        for (const TOUCHSPEC &t : c.touches) touch(t.team, t.slot, t.kind, t.tick, t.x);
        recordAt(c.touches.empty() ? 0 : c.touches.back().tick);
        Game.state = GAMESTATE_GOAL;
        Game.scorer = &players[0][1];
        int32_t time = -1;
        const int32_t context = AUTOREPLAY_determineReplayContext(0, &time);
        if (c.context < 0) {
            // Chance picks among the three; a last type-8 touch at negative x mirrors them.
            const bool mirrored = !c.touches.empty() && c.touches.back().kind == 8 && c.touches.back().x < 0;
            EXPECT_GE(context, mirrored ? 27 : 10);
            EXPECT_LE(context, mirrored ? 29 : 12);
        } else {
            EXPECT_EQ(context, c.context) << c.touches.size() << " touches, first kind " << c.touches[0].kind;
        }
        EXPECT_EQ(time, c.time) << context;
        EXPECT_EQ(m_state.replayContext, context);
        EXPECT_EQ(m_state.teamOfInterest, 0);
    }
}

TEST_F(Director, StoppageContextsNameTheSideAndEndOfInterest) {
    Team[0].end = 0;
    Team[1].end = 1;
    struct CASE {
        int32_t state, restart, stateTeam;
        PLAYER *fouler;
        int32_t context, team, end;
    } cases[] = {
        {GAMESTATE_FOUL, 0, 0, &players[1][2], 0, 1, 0},
        {GAMESTATE_OFFSIDE, 0, 0, &players[0][2], 1, 0, 0},
        {GAMESTATE_STOPPED, GAMESTATE_CORNER, 0, nullptr, 3, 0, 1},
        {GAMESTATE_STOPPED, GAMESTATE_GOALKICK, 0, nullptr, 2, 1, 0},
        {GAMESTATE_STOPPED, GAMESTATE_THROWIN, 0, nullptr, 2, 1, 0},  // other kinds keep the context
    };
    for (const CASE &c : cases) {
        Game.state = c.state;
        Game.restartState = c.restart;
        Game.stateTeam = c.stateTeam;
        Fault.fouler = c.fouler;
        m_state.endOfInterest = 0;
        EXPECT_EQ(AUTOREPLAY_determineReplayContext(0, nullptr), c.context) << c.state << " " << c.restart;
        EXPECT_EQ(m_state.teamOfInterest, c.team);
        if (c.restart != GAMESTATE_THROWIN) { EXPECT_EQ(m_state.endOfInterest, c.end); }
    }
    // An own goal looks at the scorer's own end, any other goal at the opponent's.
    Game.state = GAMESTATE_GOAL;
    Game.scorer = &players[1][1];
    AUTOREPLAY_determineReplayContext(0, nullptr);
    EXPECT_EQ(m_state.endOfInterest, 0);
    Game.ownGoalPlayer = Game.scorer;
    AUTOREPLAY_determineReplayContext(0, nullptr);
    EXPECT_EQ(m_state.endOfInterest, 1);
}

TEST_F(Director, SeekingAnEventFindsItsTouchOrFallsBack) {
    // Each case: a rewind row to the event kind on a side-0 queue; the touch
    // found is named by its tick.
    const std::vector<TOUCHSPEC> queue = {{0, 1, 1, 10, 0},  {0, 2, 1, 20, 0},  {0, 1, 16, 30, 0}, {0, 2, 16, 40, 0},
                                          {0, 1, 2, 50, 0},  {0, 2, 19, 60, 0}, {0, 1, 8, 70, 0},  {0, 2, 20, 80, 0},
                                          {0, 1, 12, 90, 0}};
    Fault.tick = 77;
    struct CASE {
        int32_t kind;
        int32_t lastPossessorSlot;  // the ball's last possessor, -1 none
        int32_t tick;
        int32_t touchKind;
    } cases[] = {
        {1, -1, 10, 1},  {4, -1, 10, 1},  {8, -1, 50, 2},  {16, -1, 90, 12}, {21, -1, 30, 16},
        {25, -1, 77, 19}, {26, -1, 77, 20}, {26, 2, 77, 8}, {0, -1, 70, 8},  {31, -1, 70, 8},
        {17, -1, 70, 8},  // no type-14 touch: the last type-8 one
    };
    for (const CASE &c : cases) {
        CONMAN_clearTouchQueue();
        for (const TOUCHSPEC &t : queue) touch(t.team, t.slot, t.kind, t.tick, t.x);
        recordAt(90);
        Ball.lastPossessor = c.lastPossessorSlot < 0 ? nullptr : &players[0][c.lastPossessorSlot];
        REPW_FILE file;
        file.lists[0] = {{1, c.kind, 0}};
        take(file);
        gReplayData.context = 0;
        m_state.teamOfInterest = 0;
        EXPECT_EQ(AUTOREPLAY_update(0), 1);
        EXPECT_EQ(m_state.eventTime, c.tick) << "kind " << c.kind;
        EXPECT_EQ(m_state.eventTouchKind, c.touchKind) << "kind " << c.kind;
        ASSERT_NE(m_state.soughtTouch, nullptr);
    }
    // Before and after the last found touch; a link that is absent falls back.
    CONMAN_clearTouchQueue();
    for (const TOUCHSPEC &t : queue) touch(t.team, t.slot, t.kind, t.tick, t.x);
    recordAt(90);
    REPW_FILE file;
    file.lists[0] = {{1, 8, 0}, {1, 2, 0}, {1, 2, 0}, {1, 3, 0}};
    file.lists[1] = {{1, 1, 0}, {1, 2, 0}};
    take(file);
    gReplayData.context = 0;
    AUTOREPLAY_update(0);
    EXPECT_EQ(m_state.eventTime, 40);  // 50, back to 40, to 30, on to 40
    gReplayData.context = 1;
    gReplayData.row = 0;
    AUTOREPLAY_update(0);
    EXPECT_EQ(m_state.eventTime, 70);  // nothing before the earliest: the last type-8 touch
    // Nothing at all found: the previous event stays.
    CONMAN_clearTouchQueue();
    gReplayData.row = 0;
    AUTOREPLAY_update(0);
    EXPECT_EQ(m_state.eventTime, 70);
}

TEST_F(Director, HighlightScoreFollowsTheScoreline) {
    struct CASE {
        int32_t own, other, extra, touchKind, score;
    } cases[] = {
        {1, 0, 0, 0, 80},   // the first goal of the match
        {0, 0, 1, 0, 40},   // a near miss counted as one more goal
        {1, 1, 0, 0, 42},   // level after it
        {2, 1, 0, 0, 74},   // ahead by one
        {2, 3, 0, 0, 54},   // one behind a side with three
        {1, 2, 0, 0, 12},   // one behind a side with two
        {1, 0, 0, 28, 90},  // a type-28 touch adds 10
        {1, 0, 0, 21, 85},
        {2, 2, 1, 5, 43},   // (3 x 2 + 70 + 10) / 2
    };
    for (const CASE &c : cases) {
        CONMAN_clearTouchQueue();
        if (c.touchKind) touch(0, 1, c.touchKind, 5);
        recordAt(5);
        AIstats.goals[0] = c.own;
        AIstats.goals[1] = c.other;
        EXPECT_EQ(AUTOREPLAY_determineHighlightScore(0, c.extra), c.score) << c.own << "-" << c.other;
    }
}

TEST_F(Director, RowsEndTheListEvenWhenTheFileDoesNot) {
    REPW_FILE file;
    file.lists[0] = {};                                           // first row 0: done at once
    file.lists[1] = std::vector<REPW_ROW>(50, REPW_ROW{12, 0, 0});  // no ending row
    file.lists[2] = {{7, 64, 0}, {14, 0, 0}, {99, 0, 0}, {8, 9, 0}};  // bad description, unknown ids
    file.lists[3] = {{9, 0x8000, 0}, {8, 4, 0}, {0, 0, 0}, {9, 0x4000, 0}};
    take(file);
    for (int32_t context : {0, 1, 2, 3}) {
        gReplayData.context = context;
        gReplayData.row = 0;
        EXPECT_EQ(AUTOREPLAY_update(0), 1) << context;
    }
    EXPECT_EQ(AUTOREPLAY_isGoalieFocus(), 0);
    EXPECT_EQ(m_state.focusMode, 4);
    EXPECT_EQ(m_state.replaySpeed, 0x8000);  // the row after the end never runs
    gReplayData.context = 2;
    gReplayData.row = 0;
    AUTOREPLAY_update(0);
    EXPECT_EQ(AUTOREPLAY_isGoalieFocus(), 1);

    // A short file is refused and leaves empty lists; a camera name is kept
    // terminated within its 64 bytes.
    std::vector<uint8_t> image = REPLAYSWRITER_build(file);
    EXPECT_EQ(AUTOREPLAY_setImage(image.data(), static_cast<int32_t>(image.size()) - 1), 0);
    EXPECT_EQ(gReplayData.lists[1][0].id, 0u);
    std::memset(image.data() + AUTOREPLAY_CAMERASOFFSET, 'A', AUTOREPLAY_CAMERABYTES);
    ASSERT_EQ(AUTOREPLAY_setImage(image.data(), static_cast<int32_t>(image.size())), 1);
    EXPECT_EQ(std::strlen(gReplayData.cameras[0]), 63u);
    EXPECT_EQ(gReplayData.lists[1][49].id, 12u);
    EXPECT_EQ(AUTOREPLAY_setImage(nullptr, 0), 0);
}

// A replay with nothing to play (no replay buffer, or a single frame
// recorded) is not announced, sends none of its context's events and is over
// at once; the first frame to play makes it start.
TEST_F(Director, AReplayWithNothingToPlayIsNotAnnounced) {
    Game.state = GAMESTATE_FOUL;
    Fault.fouler = &players[1][1];
    const struct {
        bool buffer;
        int32_t frames, started;
    } cases[] = {{false, 0, 0}, {true, 1, 0}, {true, 2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.buffer << " " << c.frames);
        REPLAY_purge();
        if (c.buffer) { ASSERT_EQ(REPLAY_init(0x55000, 0), 1); }
        for (int32_t t = 0; t < c.frames; ++t) recordAt(t);
        events.clear();
        EXPECT_EQ(AUTOREPLAY_initReplay(0), c.started);
        const std::vector<int32_t> announced = {172, 204};
        EXPECT_EQ(events, c.started ? announced : std::vector<int32_t>());
        EXPECT_EQ(AUTOREPLAY_isActive(), c.started);
        EXPECT_EQ(REPLAY_playbackActive(), c.started);
        AUTOREPLAY_cleanup();
    }
}

// A recording of 200 ticks in which the ball runs along x from the centre
// spot over the touch line (at 1776) at 20 units a tick.
class Playback : public Director {
protected:
    void SetUp() override {
        Director::SetUp();
        Field.halfWidth = 1776;
        Field.halfLength = 2760;
        for (int32_t t = 0; t < 200; ++t) {
            Ball.fixedPos[0] = (20 * t) << 16;
            GameTime.ticks = t;
            REPLAY_recordFrame();
        }
        Ball.fixedPos[0] = 7 << 16;  // the live ball
    }
    void TearDown() override { Director::TearDown(); }
};

TEST_F(Playback, FoulReplayCuesItsCommentaryAfterOneHundredTicks) {
    for (int32_t flag : {0, 1}) {
        events.clear();
        cues.clear();
        Game.state = GAMESTATE_FOUL;
        Fault.fouler = &players[1][1];
        REPW_FILE file;
        file.lists[0] = {{2, 300, 0}, {9, 0x100, 0}, {5, 0, 0}};  // crawls to the end
        take(file);
        AUTOREPLAY_initReplay(0);
        m_state.foulReplay = flag;
        m_state.replayCommentary[0] = m_state.replayCommentary[1] = 0;  // the replay task's part
        EXPECT_EQ(events, (std::vector<int32_t>{172, 204}));
        EXPECT_EQ(AUTOREPLAY_update(100), 0);
        EXPECT_TRUE(cues.empty());
        AUTOREPLAY_update(101);
        AUTOREPLAY_update(200);
        EXPECT_EQ(cues, (std::vector<int32_t>{flag ? 28 : 27}));
        AUTOREPLAY_cleanup();
        EXPECT_EQ(events.back(), 173);
        EXPECT_EQ(m_state.replaySpeed, 0x10000);
        EXPECT_EQ(AUTOREPLAY_isActive(), 0);
    }
}

TEST_F(Playback, AGoalReplayCuesItsCommentaryOnceWhenTheSpeechIsQuiet) {
    // With no commentary speaking the cue waits for 301 ticks; contexts
    // below 10 never send it.
    for (const int32_t context : {10, 43, 3}) {
        SCOPED_TRACE(context);
        events.clear();
        Game.state = GAMESTATE_FOUL;
        Fault.fouler = &players[1][1];
        REPW_FILE file;
        file.lists[context] = {{2, 300, 0}, {9, 0x100, 0}, {5, 0, 0}};  // crawls to the end
        take(file);
        AUTOREPLAY_initReplay(0);
        gReplayData.context = context;
        gReplayData.row = 0;
        m_state.replayCommentary[0] = m_state.replayCommentary[1] = 0;
        events.clear();
        AUTOREPLAY_update(300);
        EXPECT_TRUE(std::count(events.begin(), events.end(), 203) == 0);
        AUTOREPLAY_update(301);
        AUTOREPLAY_update(302);
        EXPECT_EQ(std::count(events.begin(), events.end(), 203), context >= 10 ? 1 : 0);
        AUTOREPLAY_cleanup();
    }
}

TEST_F(Playback, BallFocusStaysOnTheLiveBallOnceTheReplayedBallHasLeft) {
    Game.state = GAMESTATE_STOPPED;
    REPW_FILE file;
    file.lists[0] = {{2, 300, 0}, {8, 1, 0}, {5, 0, 0}};
    take(file);
    AUTOREPLAY_initReplay(0);
    gReplayData.context = 0;
    int32_t focus[3];
    int32_t leftAt = -1;
    for (int32_t update = 0; update < 200 && !AUTOREPLAY_update(update); ++update) {
        const int32_t x = REPLAY_getRenderCoordsBallX();
        AUTOREPLAY_getCamFocus(focus);
        if (leftAt < 0 && x > (1776 << 16)) leftAt = update;
        if (leftAt < 0) { ASSERT_EQ(focus[0], -x) << update; }
        else ASSERT_EQ(focus[0], -(7 << 16)) << update;
    }
    EXPECT_GT(leftAt, 80);
    AUTOREPLAY_cleanup();
}

}  // namespace
