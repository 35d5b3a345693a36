// A seeded demo match with a goal, recorded and presented as the match shell
// does it: the camera and the recorder after every tick, the choreography
// staging the moments with the demo's replay contexts, and while a replay
// plays the presentation alone (the simulation waits).  The automatic
// replay and the half-time highlights show the recorded moment: the people
// and the ball drawn where they were when recorded, seen through the
// replay's own camera; and the replays leave the match as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/simdigest.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/camera/campipe.h"
#include "cmn/src/chore/choredirect.h"
#include "cmn/src/chore/chorereplay.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/chore/chorerules.h"
#include "cmn/src/rep/replay.h"
#include "tests/support/democameras.h"
#include "tests/support/democonfig.h"
#include "tests/support/simrunner.h"
#include "tools/lib/replayswriter.h"

namespace {

// Demo matches of four-minute halves, the first of these seeds whose match
// has a goal and a highlight in each half (one seed chosen at
// a time went stale whenever the demo's play changed: seed 2031 came to have
// no goal, 2028 to save no highlight in the first half, and each of 2034 to
// 2039 has no goal).
constexpr uint32_t FIRST_SEED = 2033, LAST_SEED = 2052;
constexpr int32_t FOUR_MINUTE_HALVES = 1;
constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;
constexpr int32_t MAX_UPDATES = 60000;
constexpr int32_t REPLAY_BYTES = 0x55000;
// A synchronised update of the automatic-replay state, in the camera's unit.
constexpr float UPDATE_STEP = 65536.0f / 60.0f;
// A recorded position keeps 1/32 of a world unit.
constexpr int32_t RECORDED = 1 << 11;

// The people and the ball as they were at a tick, 16.16.
struct LIVE {
    int32_t people[22][3];
    int32_t ball[3];
};

struct PLAYBACK {
    bool highlight = false;
    bool fullTime = false;  // started after the final whistle
    int32_t context = -1;
    int32_t updates = 0, focusSeen = 0, userCamera = 0;
    float moved = 0;       // the camera's largest distance from where the replay started
    float cut = -1;        // its distance from there on the first update
    float closest = 1e9f;  // the nearest its view (where it stands, where it looks) came to the live view
    int32_t mismatches = 0;  // people or ball drawn off their recorded places
};

struct MATCH {
    std::vector<uint64_t> digests;
    std::vector<PLAYBACK> playbacks;
    int32_t goalTick = -1, goalReplayTick = -1, firstReplayTick = -1;
    bool over = false, unchangedWhileReplaying = true;
};

int32_t lerp(int32_t a, int32_t b, int32_t f) {
    return a + static_cast<int32_t>((static_cast<int64_t>(b - a) * f + 0x8000) >> 16);
}

bool near(int32_t drawn, int32_t expected) { return std::abs(drawn - expected) <= 2 * RECORDED; }

// One update of a playback: where the people and the ball are drawn against
// where they were at the two recorded ticks around it, and whether the
// camera shows what the replay looks at (the recorded ball or player).
void watch(PLAYBACK &p, const std::map<uint32_t, LIVE> &live, const CAM_VIEW &start) {
    const REPLAY_FRAME *a, *b;
    int32_t f;
    REPLAY_getInterpolationVariables(&a, &b, &f);
    REPLAY_RENDERCOORDS drawn{};
    REPLAY_getRenderCoordsEx(&drawn);
    ++p.updates;
    const auto la = live.find(a->gameTime), lb = live.find(b->gameTime);
    if (la == live.end() || lb == live.end()) {
        ++p.mismatches;
        return;
    }
    for (int32_t i = 0; i < 22; ++i)
        for (int32_t k = 0; k < 3; ++k)
            if (!near(drawn.players[i / 11][i % 11][k], lerp(la->second.people[i][k], lb->second.people[i][k], f)))
                ++p.mismatches;
    for (int32_t k = 0; k < 3; ++k)
        if (!near(drawn.ball[k], lerp(la->second.ball[k], lb->second.ball[k], f))) ++p.mismatches;
    const CAM_VIEW &view = *CAM_getInfo();
    int32_t focus[3];
    AUTOREPLAY_getCamFocus(focus);  // x handed out negated
    const float point[3] = {-focus[0] / 65536.0f, focus[1] / 65536.0f, focus[2] / 65536.0f};
    if (DEMOCAM_inPicture(view, point)) ++p.focusSeen;
    if (camData.stageId[CAMSTAGE_TARGET] == 20) ++p.userCamera;  // the replay's focus
    const auto apart = [](const float *a, const float *b) {
        const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
        return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    };
    const float away = apart(view.pos, start.pos);
    if (p.cut < 0) p.cut = away;
    p.moved = std::fmax(p.moved, away);
    p.closest = std::fmin(p.closest, std::fmax(away, apart(view.target, start.target)));
}

// With replays on: the recorder, its contexts and the camera run, and each
// replay is played as the automatic-replay state plays it.
MATCH play(SIMRUNNER &runner, uint32_t seed, bool replays) {
    runner.start(seed, DEMOCONFIG_sim(FOUR_MINUTE_HALVES));
    CHOREO_setPresenting(1);
    std::map<uint32_t, LIVE> live;
    if (replays) {
        const std::string file = runner.root() + "/data/cmn/be/replays.bin";
        EXPECT_EQ(REPLAYSWRITER_save(file.c_str(), REPLAYSWRITER_build(REPLAYSWRITER_demo())), 1);
        AUTOREPLAY_init();
        EXPECT_EQ(REPLAY_init(REPLAY_BYTES, 0), 1);
        CAM_resetSettings();
    }
    MATCH m;
    CAM_VIEW liveView{};  // the view before the update that started a replay
    PLAYBACK p;
    bool playing = false;
    for (int32_t update = 0; (GameTime.flags & OVER) != OVER && update < MAX_UPDATES; ++update) {
        const bool held = CHOREO_replayHoldsMatch() != 0;
        if (replays && !held) liveView = *CAM_getInfo();
        const int32_t tick = static_cast<int32_t>(m.digests.size());
        if (runner.update()) {
            m.digests.push_back(SIMDIGEST_compute());
            if (Game.state == GAMESTATE_GOAL && m.goalTick < 0) m.goalTick = static_cast<int32_t>(m.digests.size());
            if (replays) {
                CAM_update(DEMOCAM_TICKSTEP);
                REPLAY_recordFrame();
                LIVE &now = live[GameTime.ticks];
                for (int32_t i = 0; i < 22; ++i) {
                    const ACTOR *a = MEM_Players[i].actor;
                    now.people[i][0] = a->fixedX, now.people[i][1] = a->fixedY, now.people[i][2] = a->fixedZ;
                }
                for (int32_t k = 0; k < 3; ++k) now.ball[k] = Ball.fixedPos[k];
            }
            if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
        } else {
            // A replay holds the match: the presentation alone.
            if (!m.digests.empty() && SIMDIGEST_compute() != m.digests.back()) m.unchangedWhileReplaying = false;
            CAM_update(UPDATE_STEP);
        }
        if (replays && REPLAY_playbackActive()) {
            if (!playing) {
                if (m.firstReplayTick < 0) m.firstReplayTick = tick;
                p = PLAYBACK{};
                p.highlight = CHOREO_isHighlightMode() != 0;
                p.fullTime = (GameTime.flags & GAMETIME_MATCHOVER) != 0;
                p.context = m_state.replayContext;
                if (!p.highlight && p.context >= 10 && m.goalTick >= 0 && m.goalReplayTick < 0) m.goalReplayTick = tick;
                playing = true;
            } else {
                watch(p, live, liveView);  // from the update after the one that started it
            }
        } else if (playing) {
            m.playbacks.push_back(p);
            playing = false;
        }
    }
    m.over = (GameTime.flags & OVER) == OVER;
    CHOREO_setPresenting(0);
    if (replays) REPLAY_purge();
    return m;
}

// A goal and a highlight saved in each half: what the match's play gives.
bool servesTheTest(const MATCH &m) {
    int32_t highlights[2] = {};
    for (const PLAYBACK &p : m.playbacks)
        if (p.highlight) ++highlights[p.fullTime];
    return m.over && m.goalTick >= 0 && highlights[0] > 0 && highlights[1] > 0;
}

TEST(ReplayGoal, TheGoalsReplayAndTheHighlightsShowTheRecordedMomentAndLeaveTheMatchAlone) {
    SIMRUNNER runner;
    MATCH shown;
    uint32_t seed = FIRST_SEED;
    {
        const DEMOCAMERAS cameras;
        for (; seed <= LAST_SEED; ++seed) {
            shown = play(runner, seed, true);
            if (servesTheTest(shown)) break;
        }
    }
    ASSERT_LE(seed, LAST_SEED) << "no match of seeds " << FIRST_SEED << " to " << LAST_SEED
                               << " has a goal and a highlight in each half";
    std::printf("seed %u\n", static_cast<unsigned>(seed));
    const MATCH plain = play(runner, seed, false);
    EXPECT_GT(shown.goalReplayTick, shown.goalTick) << "no replay of the goal";

    int32_t replays = 0;
    for (const PLAYBACK &p : shown.playbacks) {
        std::printf("%s of context %d%s: %d updates, the camera cut to %.0f units from the live view and up to "
                    "%.0f from it, its view never nearer than %.0f\n",
                    p.highlight ? "highlight" : "replay", static_cast<int>(p.context),
                    p.fullTime ? " after the final whistle" : "", static_cast<int>(p.updates), p.cut, p.moved,
                    p.closest);
        if (!p.highlight) ++replays;
        SCOPED_TRACE(testing::Message() << (p.highlight ? "highlight" : "replay") << " of context " << p.context);
        ASSERT_GT(p.updates, 60);
        // Everyone and the ball drawn where the recording had them.
        EXPECT_EQ(p.mismatches, 0);
        // Seen through the replay's camera, which frames what the replay
        // looks at, cuts away from the live view it took over from and never
        // shows it again.  A foul, and a highlight's start, are seen from
        // beside the play, a camera standing as far out from the touch line
        // as the live player camera and a little lower: a foul's may stay
        // near the live view (on seed 2033 within 107 to 167 units), and a
        // highlight's, following the recorded ball up the pitch, may pass
        // where the live camera stood while it looks at another place (on
        // seed 2039 within 45 units of it, looking 1,300 units from where the
        // live camera looked).  So the view is judged by where the camera
        // stands and where it looks together.  The other replays and the
        // highlights' finishes cut to cameras elsewhere.
        EXPECT_EQ(p.userCamera, p.updates);
        EXPECT_GE(p.focusSeen, p.updates * 9 / 10) << p.focusSeen << " of " << p.updates;
        EXPECT_GT(p.cut, 50.0f);
        EXPECT_GT(p.closest, 50.0f);
        if (p.context != 0) { EXPECT_GT(p.moved, 200.0f); }
    }
    EXPECT_GT(replays, 0);

    // The match waits while a replay plays, and nothing of it changes: every
    // tick's digest is the match's without the recorder, the camera and the
    // replays.
    EXPECT_TRUE(shown.unchangedWhileReplaying);
    const auto split = std::mismatch(plain.digests.begin(), plain.digests.end(), shown.digests.begin(), shown.digests.end());
    EXPECT_EQ(split.first, plain.digests.end()) << "the digests part at tick " << split.first - plain.digests.begin()
                                                << "; the first replay starts at tick " << shown.firstReplayTick;
    EXPECT_EQ(plain.digests.size(), shown.digests.size());
}

}  // namespace
