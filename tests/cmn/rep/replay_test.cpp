#include "cmn/src/rep/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/camera/camera.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"

namespace {

enum { ONE = 0x10000 };

// People, ball and clock of a match that the recorder snapshots.
class Recorder : public testing::Test {
protected:
    ACTOR actors[MEM_PLAYERCOUNT]{};
    std::mt19937 rng{7};
    std::vector<REPLAY_FRAME> recorded;  // each tick quantised as playback gives it back

    void SetUp() override {
        TESTRAM_init();
        CALLLOG_clear();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            MEM_Players[i].actor = &actors[i];
            actors[i].fixedX = (i - 11) << 20;
            actors[i].fixedZ = (i % 5) << 20;
        }
        Team[0].playerCount = Team[1].playerCount = TEAM_PLAYERS;
        Ball = BALL{};
        GameTime.ticks = 0;
    }
    void TearDown() override {
        REPLAY_purge();
        for (PLAYER &p : MEM_Players) p.actor = nullptr;
        Team[0].playerCount = Team[1].playerCount = 0;
    }
    static REPLAY_FRAME quantised(const REPLAY_FRAME &f) {
        REPLAY_FRAME q;
        uint32_t words[REPLAY_FRAMEWORDS];
        REPLAY_regular2Optimized(&f, words);
        REPLAY_optimized2Regular(words, &q);
        return q;
    }
    // One tick of a random walk: every body drifts, a few turn.
    void tick(bool walk = true) {
        std::uniform_int_distribution<int32_t> step(-0x6000, 0x6000), turn(0, 7);
        for (ACTOR &a : actors) {
            if (!walk) break;
            a.fixedX += step(rng);
            a.fixedZ += step(rng);
            if (turn(rng) == 0) a.facing = (a.facing + step(rng)) & 0xFFFF;
        }
        if (walk) Ball.fixedPos[0] += step(rng) * 4, Ball.fixedPos[1] = step(rng) & 0x7FFFF;
        ++GameTime.ticks;
        REPLAY_recordFrame();
        const REPLAY_FRAME *a, *b;
        int32_t f;
        REPLAY_getInterpolationVariables(&a, &b, &f);
        recorded.push_back(quantised(*b));
    }
    static bool same(const REPLAY_FRAME &x, const REPLAY_FRAME &y) { return std::memcmp(&x, &y, sizeof x) == 0; }
    // The frame shown at a whole playback position (A at 0, else B), as
    // the delta code keeps it.
    static REPLAY_FRAME shown() {
        const REPLAY_FRAME *a, *b;
        int32_t f;
        REPLAY_getInterpolationVariables(&a, &b, &f);
        return quantised(f == 0 ? *a : *b);
    }
};

TEST_F(Recorder, SnapshotQuantisesPositionsAndSkipsAbsentPlayers) {
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    Team[1].playerCount = 9;
    actors[3].fixedX = 0x7D000001;
    actors[0].fixedX = -1;
    MEM_Actors[ACTOR_REFEREE].fixedZ = 5 << 16;
    MEM_Actors[ACTOR_REFEREE + 2].fixedX = -(7 << 16);
    tick(false);
    const REPLAY_FRAME &f = recorded.back();
    EXPECT_EQ(f.pos[0].x, -2048);
    EXPECT_EQ(f.pos[3].x, 0x7D000000);  // parked outside at 0x7D000010, to 11 bits
    EXPECT_EQ(f.pos[3].y, 0);
    EXPECT_EQ(f.pos[20].x, 0);  // beyond team 1's count: not recorded
    EXPECT_EQ(f.pos[21].z, 0);
    EXPECT_EQ(f.pos[ACTOR_REFEREE].z, 5 << 16);  // the officials have slots of their own
    EXPECT_EQ(f.pos[ACTOR_REFEREE + 2].x, -(7 << 16));
    EXPECT_EQ(f.counts & 0xFF, 11 | 9 << 4);
    EXPECT_EQ(f.gameTime, 1);
    EXPECT_EQ(REPLAY_frameCount(), 1);
    EXPECT_EQ(REPLAY_newestFrameTick(), 1);
}

TEST_F(Recorder, RingKeepsItsReserveAndDropsTheOldest) {
    ASSERT_EQ(REPLAY_init(3 * REPLAY_FRAMEBYTES + 2 * REPLAY_MAXDELTABYTES - 4, 0), 0);
    const int32_t ring = 10 * REPLAY_MAXDELTABYTES;
    ASSERT_EQ(REPLAY_init(3 * REPLAY_FRAMEBYTES + ring, 0), 1);
    // Identical ticks cost 12 bytes each: nothing is dropped until the write
    // cursor passes the wrap limit.
    const int32_t beforeWrap = (ring - REPLAY_MAXDELTABYTES) / 12 + 1;
    for (int32_t i = 1; i <= beforeWrap; ++i) {
        REPLAY_recordFrame();
        ASSERT_EQ(REPLAY_frameCount(), i);
    }
    // From then on the ring holds between the room left by two reserves and
    // the room left by one.
    for (int32_t i = 0; i < 3 * beforeWrap; ++i) {
        REPLAY_recordFrame();
        ASSERT_GE(REPLAY_frameCount() - 1, (ring - 2 * REPLAY_MAXDELTABYTES) / 12);
        ASSERT_LE(REPLAY_frameCount() - 1, (ring - REPLAY_MAXDELTABYTES) / 12 + 1);
    }
}

TEST_F(Recorder, WrappedRingPlaysBackEveryHeldTick) {
    // A small ring: 2,000 ticks wrap it many times and evict the oldest.
    ASSERT_EQ(REPLAY_init(3 * REPLAY_FRAMEBYTES + 40 * REPLAY_MAXDELTABYTES, 0), 1);
    for (int32_t i = 0; i < 2000; ++i) tick();
    const int32_t held = REPLAY_frameCount();
    ASSERT_GT(held, 20);
    ASSERT_LT(held, 2000);
    EXPECT_EQ(REPLAY_startPlayback(nullptr, 5, 0), held);
    EXPECT_EQ(REPLAY_playbackFraction(), ONE);
    // Backwards one frame at a time to the oldest, then forwards again.
    for (int32_t k = 1; k < held; ++k) {
        ASSERT_EQ(REPLAY_changeFrames(-ONE), 0) << k;
        ASSERT_TRUE(same(shown(), recorded[recorded.size() - 1 - k])) << k;
    }
    EXPECT_EQ(REPLAY_changeFrames(-ONE), 1);
    EXPECT_EQ(REPLAY_playbackFraction(), 0);
    EXPECT_TRUE(same(shown(), recorded[recorded.size() - held]));
    for (int32_t k = held - 2; k >= 0; --k) {
        ASSERT_EQ(REPLAY_changeFrames(ONE), k == 0) << k;  // the newest is an end
        ASSERT_TRUE(same(shown(), recorded[recorded.size() - 1 - k])) << k;
    }
    EXPECT_EQ(REPLAY_changeFrames(1), 1);
    // A foreign owner cannot end it; the right one returns to live recording.
    EXPECT_EQ(REPLAY_endPlayback(6), 0);
    REPLAY_changeFrames(-10 * ONE);
    EXPECT_EQ(REPLAY_endPlayback(5), 1);
    EXPECT_EQ(REPLAY_playbackActive(), 0);
    EXPECT_EQ(CALLLOG_countOf("REPLAY: damaged replay ring"), 0);
    tick();
    EXPECT_EQ(REPLAY_startPlayback(nullptr, -1, 0), REPLAY_frameCount());
    REPLAY_changeFrames(-ONE);
    EXPECT_TRUE(same(shown(), recorded[recorded.size() - 2]));
}

TEST_F(Recorder, ExportedNewestFramesPlayBackAsTheRingHeldThem) {
    ASSERT_EQ(REPLAY_init(3 * REPLAY_FRAMEBYTES + 40 * REPLAY_MAXDELTABYTES, 0), 1);
    EXPECT_EQ(REPLAY_copyLastNFrames(5, nullptr, 0), nullptr);  // nothing recorded
    tick();
    EXPECT_EQ(REPLAY_infoLastNFrames(5, nullptr, nullptr, nullptr), 0);  // one frame, no delta
    // Played back from a copy (which replaces the ring) the frames are the
    // newest ones recorded, newest first.
    auto playsTheNewest = [&](int32_t n, int32_t first, int32_t second) {
        auto *block = static_cast<uint8_t *>(REPLAY_copyLastNFrames(30, nullptr, 0));
        ASSERT_NE(block, nullptr);
        const std::vector<uint8_t> copy(block, block + REPLAY_BLOCKDELTAS + first + second);
        MEM_free(block);
        const std::vector<REPLAY_FRAME> expected(recorded.end() - n - 1, recorded.end());
        ASSERT_EQ(REPLAY_startPlayback(const_cast<uint8_t *>(copy.data()), -1, 0), n + 1);
        for (int32_t k = 0; k <= n; ++k) {
            ASSERT_TRUE(same(shown(), expected[static_cast<size_t>(n - k)])) << k;
            REPLAY_changeFrames(-ONE);
        }
        REPLAY_endPlayback(-1);
    };
    // Enough ticks to wrap the ring, until the newest 30 straddle the wrap;
    // then the ring is the copy, and a few ticks on it does not straddle.
    int32_t first = 0, second = 0, start = 0, n = 0;
    for (int32_t t = 0; t < 2000 && second == 0; ++t) {
        tick();
        n = REPLAY_infoLastNFrames(30, &first, &second, &start);
        ASSERT_EQ(n, std::min(30, REPLAY_frameCount() - 1));
        ASSERT_GT(first, 0);
    }
    ASSERT_GT(second, 0);
    EXPECT_GT(start, 0);
    playsTheNewest(n, first, second);
    for (int32_t t = 0; t < 10; ++t) tick();
    n = REPLAY_infoLastNFrames(30, &first, &second, &start);
    EXPECT_EQ(second, 0);
    playsTheNewest(n, first, second);
    // Into a destination the count shrinks until the block fits; a
    // destination too small for one delta takes nothing.
    REPLAY_infoLastNFrames(1, &first, &second, &start);
    std::vector<uint8_t> dest(REPLAY_BLOCKDELTAS + first + 3);
    ASSERT_EQ(REPLAY_copyLastNFrames(30, dest.data(), static_cast<int32_t>(dest.size())), dest.data());
    int32_t count;
    std::memcpy(&count, dest.data(), 4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(REPLAY_copyLastNFrames(30, dest.data(), REPLAY_BLOCKDELTAS + 8), nullptr);
    // Frames A and B follow the playback position while a replay plays.
    ASSERT_GT(REPLAY_startPlayback(nullptr, -1, 0), 0);
    EXPECT_EQ(REPLAY_copyLastNFrames(30, dest.data(), static_cast<int32_t>(dest.size())), nullptr);
}

TEST_F(Recorder, SteppingFourAtATimeEndsWhereSingleStepsEnd) {
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    for (int32_t i = 0; i < 200; ++i) tick();
    struct Case {
        int32_t step;  // 16.16 frames per call
        int32_t calls;
    } cases[] = {{-4 * ONE, 30}, {-ONE, 120}, {-0x4000, 480}, {-0x30000, 40}};
    std::vector<REPLAY_FRAME> ends;
    for (const Case &c : cases) {
        ASSERT_EQ(REPLAY_startPlayback(nullptr, -1, 0), 200);
        for (int32_t i = 0; i < c.calls; ++i) EXPECT_EQ(REPLAY_changeFrames(c.step), 0);
        ends.push_back(shown());
        // Forward past the newest frame stops there.
        for (int32_t i = 0; i < c.calls; ++i) REPLAY_changeFrames(-c.step);
        EXPECT_EQ(REPLAY_changeFrames(-c.step), 1);
        EXPECT_EQ(REPLAY_playbackFraction(), ONE);
        REPLAY_endPlayback(-1);
    }
    for (const REPLAY_FRAME &e : ends) EXPECT_TRUE(same(e, recorded[199 - 120]));
}

TEST_F(Recorder, StepsFromTheEndsAndTheGameTimeStep) {
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    tick();
    EXPECT_EQ(REPLAY_startPlayback(nullptr, -1, 0), 0);  // one frame cannot play
    EXPECT_EQ(REPLAY_playbackActive(), 0);
    tick();
    // Two frames: back by more than one stops at the oldest.
    ASSERT_EQ(REPLAY_startPlayback(nullptr, -1, 0), 2);
    EXPECT_EQ(REPLAY_changeFrames(-0x18000), 1);
    EXPECT_EQ(REPLAY_playbackFraction(), 0);
    EXPECT_TRUE(same(shown(), recorded[0]));
    REPLAY_endPlayback(-1);
    for (int32_t i = 0; i < 8; ++i) tick();
    ASSERT_EQ(REPLAY_startPlayback(nullptr, -1, 0), 10);
    EXPECT_EQ(REPLAY_changeFrames(0x8000), 1);
    EXPECT_EQ(REPLAY_playbackFraction(), ONE);
    EXPECT_EQ(REPLAY_changeFrames(-0x28000), 0);
    EXPECT_EQ(REPLAY_framesStepped(), 2);
    EXPECT_EQ(REPLAY_playbackFraction(), 0x8000);
    EXPECT_EQ(REPLAY_getReplayGameTime(), 7);  // 2.5 frames back from tick 10
    // One tick per frame: two whole frames stepped plus half of one.
    EXPECT_EQ(REPLAY_getGameTime(), 2 * ONE + 0x8000);
    EXPECT_EQ(REPLAY_changeFrames(-0x8000), 0);
    EXPECT_EQ(REPLAY_getGameTime(), ONE);
}

TEST_F(Recorder, DamagedSavedBlockIsRefused) {
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    // A block of three frames: the newest and two deltas back from it.
    REPLAY_FRAME frames[3]{};
    for (int32_t i = 0; i < 3; ++i) frames[i].gameTime = 10 + i, frames[i].pos[0].x = i << 16;
    std::vector<uint8_t> block(REPLAY_BLOCKDELTAS + 2 * REPLAY_MAXDELTABYTES);
    const int32_t count = 2;
    std::memcpy(block.data(), &count, 4);
    std::memcpy(&block[4], &frames[2], sizeof frames[2]);
    int32_t w = REPLAY_BLOCKDELTAS, first = 0;
    for (int32_t i = 1; i < 3; ++i) {
        if (i == 2) first = w - REPLAY_BLOCKDELTAS;
        uint32_t a[REPLAY_FRAMEWORDS], b[REPLAY_FRAMEWORDS];
        REPLAY_regular2Optimized(&frames[i - 1], a);
        REPLAY_regular2Optimized(&frames[i], b);
        w += REPLAY_buildDelta(a, b, &block[static_cast<size_t>(w)]);
    }
    ASSERT_EQ(REPLAY_startPlayback(block.data(), -1, 0), 3);
    EXPECT_EQ(REPLAY_changeFrames(-2 * ONE), 1);
    EXPECT_EQ(shown().gameTime, 10);
    REPLAY_endPlayback(-1);
    EXPECT_EQ(REPLAY_newestFrameTick(), 12);

    struct Case {
        const char *what;
        size_t at;
        uint8_t value;
    } cases[] = {
        {"length not a multiple of 4", REPLAY_BLOCKDELTAS, 13},
        {"trailer differs", static_cast<size_t>(REPLAY_BLOCKDELTAS + first - 2), 0},
        {"second frame damaged", static_cast<size_t>(w - 2), 0xFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = block;
        bad[c.at] = c.value;
        CALLLOG_clear();
        EXPECT_EQ(REPLAY_startPlayback(bad.data(), -1, 0), 0);
        EXPECT_EQ(REPLAY_playbackActive(), 0);
        EXPECT_EQ(REPLAY_frameCount(), 0);
        EXPECT_EQ(CALLLOG_countOf("REPLAY: damaged replay block"), 1);
    }
    // A count larger than the ring can hold.
    std::vector<uint8_t> bad = block;
    const int32_t huge = 0x7FFFFFFF;
    std::memcpy(bad.data(), &huge, 4);
    EXPECT_EQ(REPLAY_startPlayback(bad.data(), -1, 0), 0);
}

TEST_F(Recorder, RenderCoordsBetweenTheTwoFrames) {
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    Team[1].playerCount = 10;
    actors[0].fixedX = -3;
    actors[0].facing = 0x7FFFFFF0;
    Ball.orientation[3] = 1.0f;
    tick(false);
    actors[0].fixedX = 0x10001;
    actors[0].facing = -0x7FFFFFF0;  // wraps round: blended without wrap-around
    Ball.fixedPos[2] = 0x30000;
    tick(false);
    const REPLAY_FRAME *a, *b;
    int32_t f;
    struct Case {
        int32_t fraction;
        int32_t x, facing, ballZ;
    } cases[] = {
        {0, -3, 0x7FFFFFF0, 0},
        {0x8000, 0x7FFF, static_cast<int32_t>(0x80000000u), 0x18000},  // 0x7FFFFFF0 + (0x20 x f >> 16)
        {0x10000, 0x10001, -0x7FFFFFF0, 0x30000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fraction);
        gxRenderFraction = c.fraction;
        REPLAY_getInterpolationVariables(&a, &b, &f);
        EXPECT_EQ(f, c.fraction);
        REPLAY_RENDERCOORDS out{};
        out.players[1][10][0] = 77;  // beyond team 1's count: not written
        REPLAY_getRenderCoordsEx(&out);
        EXPECT_EQ(out.players[0][0][0], c.x);
        EXPECT_EQ(out.playerFacing[0][0], c.facing);
        EXPECT_EQ(out.ball[2], c.ballZ);
        EXPECT_EQ(out.players[1][10][0], 77);
        EXPECT_FLOAT_EQ(out.ballOrientation[3], 1.0f);
    }
    gxRenderFraction = 0;
}

TEST_F(Recorder, LiveCameraTakesTheShorterWayAndCutsWithoutASweep) {
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    float pos[3], heading = 0, pitch = 0, fov = 0, roll = 0;
    REPLAY_interpolateCamera(pos, &heading, &pitch, &fov, &roll, 0x8000);
    EXPECT_FLOAT_EQ(fov, 3.14159265f / 8);  // nothing recorded yet
    camData.active = 1;
    auto view = [&](float x, float h, float fieldOfView) {
        camData.output = CAM_VIEW{};
        camData.output.pos[0] = x;
        camData.output.heading = h;
        camData.output.fov = fieldOfView;
        tick(false);
    };
    view(0.0f, 3.0f, 0.5f);
    view(10.0f, -3.0f, -0.5f);
    struct Case {
        int32_t fraction;
        float x, heading, fov;
    } cases[] = {
        {0, 0.0f, 3.0f, 0.5f},
        {0x8000, 5.0f, 3.14159265f, 0.01f},  // across the half-turn seam; no opening below 0.01
        {0x10000, 10.0f, 2 * 3.14159265f - 3.0f, 0.01f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fraction);
        REPLAY_interpolateCamera(pos, &heading, &pitch, &fov, &roll, c.fraction);
        EXPECT_NEAR(pos[0], c.x, 1e-4);
        EXPECT_NEAR(heading, c.heading, 1e-4);
        EXPECT_NEAR(fov, c.fov, 1e-4);
    }
    // A cut before the next tick: the new view at once, at any fraction.
    REPLAY_cameraCut();
    view(100.0f, 1.0f, 0.7f);
    for (int32_t fraction : {0, 0x4000, 0x10000}) {
        REPLAY_interpolateCamera(pos, &heading, &pitch, &fov, &roll, fraction);
        EXPECT_FLOAT_EQ(pos[0], 100.0f);
        EXPECT_FLOAT_EQ(heading, 1.0f);
    }
    // The tick after a cut blends again from the cut view.
    view(110.0f, 1.0f, 0.7f);
    REPLAY_interpolateCamera(pos, &heading, &pitch, &fov, &roll, 0x8000);
    EXPECT_FLOAT_EQ(pos[0], 105.0f);
    camData = CAM_DATA{};
}

TEST_F(Recorder, PausedRecordingShowsTheLatestTickAndResumesCleanly) {
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    static uint32_t stamp;
    REPLAY_setCallbackFunction([](uint32_t misc[7]) { misc[0] = ++stamp; });
    REPLAY_setCallbackFunction(nullptr);  // ignored
    for (int32_t i = 0; i < 5; ++i) tick();
    const REPLAY_FRAME *a, *b;
    int32_t f;
    REPLAY_pauseRecord(1);
    REPLAY_pauseRecord(1);  // already paused: nothing changes
    tick();
    tick();
    EXPECT_EQ(REPLAY_frameCount(), 5);
    REPLAY_getInterpolationVariables(&a, &b, &f);
    EXPECT_EQ(a, b);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(a->gameTime, 7);
    REPLAY_pauseRecord(2);  // toggles: resumes
    EXPECT_EQ(gbRecordingJustUnpaused, 1);
    tick();
    // Both frames of the first step after the pause hold the new tick.
    EXPECT_EQ(gbRecordingJustUnpaused, 0);
    EXPECT_EQ(REPLAY_frameCount(), 7);
    REPLAY_getInterpolationVariables(&a, &b, &f);
    EXPECT_EQ(a->gameTime, 8);
    EXPECT_EQ(b->gameTime, 8);
    uint32_t *misc = nullptr;
    REPLAY_getReplayBuffer(&misc);
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(misc[0], stamp - 1);
    REPLAY_clear();
    REPLAY_getReplayBuffer(&misc);
    EXPECT_EQ(misc, nullptr);
    REPLAY_setCallbackFunction(REPLAY_fillDefault);
}

// Highlights saved from a short recording; the scorer is slot 3 of team 0.
class Highlights : public Recorder {
protected:
    void SetUp() override {
        Recorder::SetUp();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            MEM_Players[i].slot = i % TEAM_PLAYERS;
            MEM_Players[i].team = i / TEAM_PLAYERS;
            MEM_Players[i].dbId = static_cast<uint16_t>(100 + i);
        }
        Game = GAME{};
        Game.scorer = &MEM_Players[3];
        ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
        for (int32_t i = 0; i < 30; ++i) tick();
    }
    void TearDown() override {
        Game = GAME{};
        Recorder::TearDown();
    }
    static std::vector<int32_t> ratings() {
        std::vector<int32_t> r;
        for (int32_t ok = REPLAY_resetHighlightsIndex(); ok; ok = REPLAY_goToNextHighlight())
            r.push_back(REPLAY_getHighlightRating());
        return r;
    }
};

TEST_F(Highlights, ReplacementKeepsTheBest) {
    using R = std::vector<int32_t>;
    struct Case {
        const char *what;
        R before;            // ratings saved first, type 2
        int32_t substitute;  // body whose player leaves (-1 none) before the new one
        int32_t rating;      // then saved, type 0
        int32_t saved;
        R after;
    } cases[] = {
        {"room left", {30, 30}, -1, 25, 1, {30, 30, 25}},
        {"ten better ones refuse it", R(10, 30), -1, 25, 0, R(10, 30)},
        {"equal ones too", R(10, 30), -1, 30, 0, R(10, 30)},
        {"the first of the lowest goes", {30, 20, 40, 20, 30, 30, 30, 30, 30, 30}, -1, 31, 1,
         {30, 40, 20, 30, 30, 30, 30, 30, 30, 31}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        REPLAY_freeHighlights();
        for (int32_t r : c.before) ASSERT_EQ(REPLAY_saveHighlight(10, r, 2), 1);
        EXPECT_EQ(REPLAY_saveHighlight(10, c.rating, 0), c.saved);
        EXPECT_EQ(ratings(), c.after);
    }
    // A highlight whose scorer was substituted is skipped and dropped first,
    // even for a lower-rated one.
    REPLAY_freeHighlights();
    Ball.lastPossessor = &MEM_Players[5];
    for (int32_t i = 0; i < 9; ++i) ASSERT_EQ(REPLAY_saveHighlight(10, 50, 2), 1);
    ASSERT_EQ(REPLAY_saveHighlight(10, 60, 0), 1);  // the scorer, 103
    MEM_Players[3].dbId = 999;
    EXPECT_EQ(ratings(), R(9, 50));
    ASSERT_EQ(REPLAY_saveHighlight(10, 5, 0), 1);
    EXPECT_EQ(ratings(), (R{50, 50, 50, 50, 50, 50, 50, 50, 50, 5}));
    Ball.lastPossessor = nullptr;
}

TEST_F(Highlights, PlaybackUnpacksTheSavedFrames) {
    Team[0].playerCount = 10;  // a player of team 0 sent off: the scorer stays
    ASSERT_EQ(REPLAY_saveHighlight(12, 40, 0), 1);
    ASSERT_EQ(REPLAY_saveHighlight(100, 30, 4), 1);  // more frames than held: the whole ring
    ASSERT_EQ(REPLAY_resetHighlightsIndex(), 1);
    EXPECT_EQ(REPLAY_getHighlightType(), 0);
    EXPECT_EQ(REPLAY_getHightlightPlayer(), 3);
    EXPECT_EQ(REPLAY_getHightlightTeam(), 0);
    EXPECT_EQ(REPLAY_startPlayback(nullptr, -1, 1), 13);
    for (int32_t k = 1; k < 13; ++k) {
        REPLAY_changeFrames(-ONE);
        ASSERT_TRUE(same(shown(), recorded[recorded.size() - 1 - k])) << k;
    }
    EXPECT_EQ(REPLAY_changeFrames(-2 * ONE), 1);
    REPLAY_endPlayback(-1);
    // A type naming no player is valid whoever leaves.
    ASSERT_EQ(REPLAY_goToNextHighlight(), 1);
    EXPECT_EQ(REPLAY_getHighlightType(), 4);
    EXPECT_EQ(REPLAY_getHightlightPlayer(), -1);
    EXPECT_EQ(REPLAY_startPlayback(nullptr, -1, 1), 30);
    REPLAY_changeFrames(-29 * ONE);
    EXPECT_TRUE(same(shown(), recorded[0]));
    REPLAY_endPlayback(-1);
    EXPECT_EQ(REPLAY_goToNextHighlight(), 0);
    EXPECT_EQ(REPLAY_getHighlightRating(), -1);
    // Playback replaced the ring: recording goes on from the highlight.
    tick();
    EXPECT_EQ(REPLAY_frameCount(), 31);
    REPLAY_freeHighlights();
    EXPECT_EQ(REPLAY_resetHighlightsIndex(), 0);
    EXPECT_EQ(REPLAY_highlightCount(), 0);
}

TEST_F(Highlights, NoDeltaCannotPlay) {
    REPLAY_clear();
    EXPECT_EQ(REPLAY_saveHighlight(10, 40, 0), 0);  // nothing recorded
    tick();
    ASSERT_EQ(REPLAY_saveHighlight(10, 40, 0), 1);  // one frame, no delta
    ASSERT_EQ(REPLAY_resetHighlightsIndex(), 1);
    EXPECT_EQ(REPLAY_startPlayback(nullptr, -1, 1), 0);
    EXPECT_EQ(REPLAY_playbackActive(), 0);
    EXPECT_EQ(REPLAY_frameCount(), 1);  // the live ring is kept
}

}  // namespace
