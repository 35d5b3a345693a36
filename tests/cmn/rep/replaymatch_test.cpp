// Recording, replays and the live poses drawn between ticks leave the match
// as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/mo/mofloat.h"
#include "cmn/src/mo/mosecondary.h"
#include "cmn/src/mo/moreplay.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rep/repstate.h"
#include "cmn/src/wv/wvskupos.h"
#include "tests/support/democonfig.h"
#include "tests/support/simrunner.h"
#include "vexo/include/cmn/vexo/transform.h"

namespace {

// Two synchronous updates a render frame, as the match shell runs them at
// 30 frames a second: the first takes the pose snapshots, the second leaves
// them to the drawing.
void twoTicks(SIMRUNNER &runner, std::vector<uint64_t> *digests = nullptr) {
    for (int32_t k = 0; k < 2; ++k) {
        gReplay_updatePose = k == 0;
        const uint64_t d = runner.tick();
        if (digests) digests->push_back(d);
        REPLAY_recordFrame();
    }
}

MOFLOAT_BUFFER poseNow(int32_t index) {
    MOFLOAT_BUFFER pose = *MOFLOAT_getDefaultFloatPose();
    MOSTATE_getFloatPose(MEM_Players[index].actor->mostate, &pose);
    return pose;
}

// Largest difference of the bones' rotations and translations.
float distance(const MOFLOAT_BUFFER &a, const MOFLOAT_BUFFER &b) {
    float d = 0;
    for (int32_t i = 0; i < MO_BONES; ++i) {
        // q and -q are the same rotation: a blend may take either.  An
        // evaluated pose need not hold unit rotations; a blend's are.
        const auto norm = [](const float *q) { return std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]); };
        const float na = norm(a.bone[i].q), nb = norm(b.bone[i].q);
        float same = 0, opposite = 0;
        for (int32_t k = 0; k < 4; ++k) {
            same = std::fmax(same, std::fabs(a.bone[i].q[k] / na - b.bone[i].q[k] / nb));
            opposite = std::fmax(opposite, std::fabs(a.bone[i].q[k] / na + b.bone[i].q[k] / nb));
        }
        d = std::fmax(d, std::fmin(same, opposite));
        // Translations relative to their size (a root far from the origin
        // keeps fewer bits below the unit).
        for (int32_t k = 0; k < 3; ++k) {
            const float size = std::fmax(1.0f, std::fmax(std::fabs(a.bone[i].t[k]), std::fabs(b.bone[i].t[k])));
            d = std::fmax(d, std::fabs(a.bone[i].t[k] - b.bone[i].t[k]) / size);
        }
    }
    return d;
}

TEST(ReplayMatch, RecordingAReplayAndDrawnPosesChangeNoDigest) {
    constexpr int32_t FRAMES = 80, REPLAY_AT = 45;
    std::vector<uint64_t> plain, recorded;
    {
        SIMRUNNER runner;
        plain = runner.run(5, {}, 2 * FRAMES);
    }
    SIMRUNNER runner;
    runner.start(5);
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    for (int32_t t = 0; t < FRAMES; ++t) {
        if (t == REPLAY_AT) {
            ASSERT_EQ(REPLAY_saveHighlight(40, 30, 0), 1);
            ASSERT_EQ(REPLAY_startPlayback(nullptr, -1, 0), 2 * REPLAY_AT);
            MOPOSE_BUFFER *buffer = nullptr;
            for (int32_t i = 0; i < 30; ++i) {
                REPLAY_changeFrames(-0x28000);
                for (int32_t b = 0; b < REPLAY_BODIES; ++b) REPLAY_getPoseN(b, nullptr, &buffer);
            }
            for (int32_t i = 0; i < 10; ++i) REPLAY_changeFrames(0x18000);
            EXPECT_EQ(REPLAY_endPlayback(-1), 1);
        }
        twoTicks(runner, &recorded);
        // Every body drawn, as the world view draws them.
        for (int32_t b = 0; b < REPLAY_BODIES; ++b) {
            MOFLOAT_BUFFER pose;
            float secondary[MOSECONDARY_BONES * 12];
            MOPOSE_BUFFER *buffer = nullptr;
            REPLAY_retrieveFloatPose(b, &pose, 0x8000);
            REPLAY_retrievePose(b, &buffer, 0x8000);
            REPLAY_getSecondary(b, secondary);
        }
    }
    EXPECT_EQ(REPLAY_frameCount(), 2 * FRAMES);
    REPLAY_purge();
    gReplay_updatePose = 0;
    EXPECT_EQ(recorded, plain);
}

TEST(ReplayMatch, LivePosesBlendFromTheSnapshotToNow) {
    SIMRUNNER runner;
    runner.start(5);
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    MOFLOAT_BUFFER out, reset;
    MOFLOAT_resetPose(&reset);
    EXPECT_EQ(REPLAY_retrieveFloatPose(3, &out, 0x8000), 0);  // nothing recorded yet
    EXPECT_EQ(distance(out, reset), 0.0f);

    enum { DRAWN = 3, UNDRAWN = 5 };
    float blendedFromSnapshot = 0, cutFromSnapshot = 0;
    for (int32_t frame = 0; frame < 60; ++frame) {
        const bool cut = frame == 40;
        if (cut) REPLAY_cameraCut();
        gReplay_updatePose = 1;
        runner.tick();
        REPLAY_recordFrame();
        const MOFLOAT_BUFFER atSnapshot = poseNow(DRAWN);
        gReplay_updatePose = 0;
        runner.tick();
        REPLAY_recordFrame();
        const MOFLOAT_BUFFER now = poseNow(DRAWN);
        REPLAY_retrieveFloatPose(DRAWN, &out, 0x10000);
        ASSERT_LT(distance(out, now), 1e-4f) << frame;
        REPLAY_retrieveFloatPose(DRAWN, &out, 0);
        // Between the first two snapshots and across a cut there is nothing
        // older to blend from: the pose of now.  Otherwise the snapshot
        // taken at the first of the two ticks.
        if (frame == 0 || cut) {
            ASSERT_LT(distance(out, now), 1e-4f) << frame;
            if (cut) cutFromSnapshot = distance(atSnapshot, now);
        } else {
            ASSERT_LT(distance(out, atSnapshot), 1e-4f) << frame;
            blendedFromSnapshot = std::fmax(blendedFromSnapshot, distance(atSnapshot, now));
        }
    }
    // The body moved between the two ticks, so the cases above differ.
    EXPECT_GT(blendedFromSnapshot, 1e-2f);
    EXPECT_GT(cutFromSnapshot, 1e-2f);
    // A body nobody draws is never evaluated.
    for (const REPLAY_POSESET &set : m_replay.poses) EXPECT_LT(set.frameIx[UNDRAWN], sReplayFrameIx - 2);
    REPLAY_purge();
}

// The way a drawn figure faces: the live pose as the world view hands it
// to the player models, its root bone turning the figure's front (+z) as
// the render layer's skinning does (row vectors; the figures' bind pose
// turns no bone).
void facingOf(int32_t index, float &x, float &z) {
    MOFLOAT_BUFFER live;
    REPLAY_retrieveFloatPose(index, &live, 0x10000);
    float pose[WVSKU_RENDERBONES * WVSKU_FLOATSPERBONE];
    std::memcpy(pose, &live, sizeof live);
    WVSKU_fixMoFloatPose(pose);
    VEXO::Transform m;
    m.BuildSQT(1, 1, 1, pose[4], pose[5], pose[6], pose[7], 0, 0, 0);
    const float n = std::sqrt(m.at(2, 0) * m.at(2, 0) + m.at(2, 2) * m.at(2, 2));
    x = m.at(2, 0) / n, z = m.at(2, 2) / n;
}

// A minute of the demo's play: whenever a player runs (between 3 and 20
// units a tick, over ten ticks of his drawn position), the way his figure
// faces is compared with the way he goes.  Nearly always within 45
// degrees; backwards only when he backs off (a facing mirrored across the
// pitch would match only about 40 %).
TEST(ReplayMatch, DrawnFiguresFaceTheWayTheyRun) {
    SIMRUNNER runner;
    runner.start(7, DEMOCONFIG_sim());
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    constexpr int32_t STEP = 10;
    int32_t last[ACTOR_PLAYERS][2] = {};
    int32_t running = 0, facing = 0, backwards = 0;
    for (int32_t frame = 0; frame < 1800; ++frame) {
        twoTicks(runner);
        if (frame % (STEP / 2)) continue;
        REPLAY_RENDERCOORDS c{};
        REPLAY_getRenderCoordsEx(&c);
        for (int32_t p = 0; p < ACTOR_PLAYERS; ++p) {
            const int32_t *at = c.players[p / 11][p % 11];
            const float vx = static_cast<float>(at[0] - last[p][0]) / 65536.0f / STEP;
            const float vz = static_cast<float>(at[2] - last[p][1]) / 65536.0f / STEP;
            last[p][0] = at[0], last[p][1] = at[2];
            const float speed = std::sqrt(vx * vx + vz * vz);
            if (frame == 0 || speed < 3.0f || speed > 20.0f) continue;  // standing, walking, or placed anew
            float fx, fz;
            facingOf(p, fx, fz);
            const float cosine = (fx * vx + fz * vz) / speed;
            ++running;
            facing += cosine > 0.7f;
            backwards += cosine < -0.7f;
        }
    }
    ASSERT_GT(running, 1000);
    EXPECT_GT(facing, running * 9 / 10) << running;
    EXPECT_LT(backwards, running / 50) << running;
    REPLAY_purge();
}

TEST(ReplayMatch, PlaybackPosesComeFromTheRecordedFrames) {
    SIMRUNNER runner;
    runner.start(5);
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    for (int32_t t = 0; t < 20; ++t) twoTicks(runner);
    MOPOSE_BUFFER *buffer = nullptr;
    EXPECT_EQ(REPLAY_getPoseN(4, nullptr, &buffer), 0);  // nothing plays
    ASSERT_EQ(REPLAY_startPlayback(nullptr, -1, 0), 40);
    REPLAY_changeFrames(-0x38000);
    ASSERT_EQ(REPLAY_getPoseN(4, nullptr, &buffer), 1);
    ASSERT_EQ(buffer, MEM_Players[4].actor->moPoseBuffer);  // the body's own buffer
    const MOPOSE_BUFFER played = *buffer;
    // The same two frames given explicitly, and frame A alone.
    const REPLAY_FRAME *a, *b;
    int32_t f;
    REPLAY_getInterpolationVariables(&a, &b, &f);
    ASSERT_EQ(f, 0x8000);
    ASSERT_EQ(REPLAY_getPoseN(4, a, &buffer, b, f), 1);
    EXPECT_EQ(std::memcmp(buffer, &played, sizeof played), 0);
    MOPOSE_BUFFER loaded = *buffer;
    MOREPLAY_load(a, 4, &loaded, 4);
    REPLAY_getPoseN(4, a, &buffer);
    EXPECT_EQ(std::memcmp(buffer, &loaded, sizeof loaded), 0);
    EXPECT_NE(std::memcmp(&played, &loaded, sizeof loaded), 0);
    REPLAY_endPlayback(-1);
    REPLAY_purge();
}

}  // namespace
