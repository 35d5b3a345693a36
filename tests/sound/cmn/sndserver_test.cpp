// The timer service and the 100 Hz server: tick counts per driver frame,
// frames under the critical section, and the steps of every playing voice.
#include <gtest/gtest.h>

#include <functional>

#include "core/calllog.h"
#include "sound/cmn/sndsys.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

class SndServer : public sndtest::Running {};

TEST_F(SndServer, FrameNRunsTheTicksOf100HzTime) {
    // After frame n the counter stands at n x 100 / 94 + 1: the first frame
    // runs two ticks, every later run of 94 frames exactly 100.
    const struct {
        uint32_t frame, ticks;
    } marks[] = {{1, 2}, {94, 101}, {95, 102}, {188, 201}, {10000, 10639}};
    uint32_t frame = 0;
    for (const auto &m : marks) {
        while (frame < m.frame) {
            SNDSYSI_timerservice(94);
            frame++;
            ASSERT_EQ(sndgs.ticks, frame * 100 / 94 + 1) << frame;
        }
        EXPECT_EQ(sndgs.frames, m.frame);
        EXPECT_EQ(sndgs.ticks, m.ticks);
    }
    EXPECT_EQ(sndgs.missedframes, 0);
}

TEST_F(SndServer, AFrameUnderTheCriticalSectionRunsNothingAndIsNotMadeUp) {
    for (int32_t i = 0; i < 10; i++) SNDSYSI_timerservice(94);
    const uint16_t missed = sndgs.missedframes;
    SNDSYS_entercritical();
    SNDSYSI_timerservice(94);
    EXPECT_EQ(sndgs.ticks, 10u * 100 / 94 + 1);
    EXPECT_EQ(sndgs.frames, 10u);
    EXPECT_EQ(sndgs.missedframes, missed + 1);
    SNDSYS_leavecritical();
    SNDSYSI_timerservice(94);
    EXPECT_EQ(sndgs.frames, 11u);
    EXPECT_EQ(sndgs.ticks, 11u * 100 / 94 + 1);

    // A new rate starts the count again; a rate of 0 is no frame at all.
    SNDSYSI_timerservice(50);
    EXPECT_EQ(sndgs.frames, 1u);
    EXPECT_EQ(sndgs.ticks, 1u * 100 / 50 + 1);
    SNDSYSI_timerservice(0);
    EXPECT_EQ(sndgs.frames, 1u);
}

constexpr int32_t VOICE = 5;
constexpr int32_t LEVEL(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 16); }

const SNDENVSEG hold[] = {{0x7FFFFFFF, 127}};
const SNDENVSEG threeSegments[] = {{2, 127}, {3, 64}, {1, 0}};
const SNDENVSEG thenHold[] = {{1, 100}, {-1, 100}};
const SNDENVSEG zeroTicks[] = {{1, 50}, {0, 90}, {4, 10}};
const SNDENVSEG zeroTicksLast[] = {{1, 50}, {0, 90}};
const int8_t volLfo[4] = {127, 100, 64, 100};
const uint8_t pitchLfo[3] = {64, 80, 48};

// A sound playing on its own voice at full volume, its envelope holding,
// as a started sound leaves it.
SNDVOICE playing() {
    SNDVOICE v{};
    v.handle = 0x300 | VOICE;
    v.channelvoice[0] = VOICE;
    v.headvoice = -1;
    v.channelcount = 1;
    v.state = SNDVOICE_PLAYING;
    v.voicevol = 127;
    v.progvol = LEVEL(127);
    v.envelope = hold;
    v.envsegments = 1;
    v.envlevel = LEVEL(127);
    v.envticks = 0x7FFFFFFF;
    v.pitchmult = 4096;
    return v;
}

// The envelope entered at its first segment from level 0.
template <size_t N>
void startEnvelope(SNDVOICE &v, const SNDENVSEG (&env)[N]) {
    v.envelope = env;
    v.envsegments = N;
    v.envsegment = 0;
    v.envlevel = 0;
    v.envticks = env[0].ticks;
    v.envstep = LEVEL(env[0].level) / env[0].ticks;
}

TEST_F(SndServer, VoicesStepTheirRampsEnvelopesAndLfos) {
    struct Case {
        const char *what;
        std::function<void(SNDVOICE &)> setup;
        int32_t ticks;
        int32_t stopTick;  // the tick on which the voice stopped, 0 when it plays on
        int32_t progvol, rampstep, envlevel, segment, pitchIndex, volIndex;
    } cases[] = {
        {"a ramp stops at its target, reached or passed",
         [](SNDVOICE &v) {
             v.progvol = 0;
             v.ramptarget = LEVEL(100);
             v.rampstep = LEVEL(100) / 7;  // 7 steps fall short, the 8th passes
         },
         8, 0, LEVEL(100), 0, LEVEL(127), 0, 0, 0},
        {"a fade to a negative target stops on the tick the volume turns negative",
         [](SNDVOICE &v) {
             v.ramptarget = LEVEL(-1);
             v.rampstep = (LEVEL(-1) - LEVEL(127)) / 100;
         },
         100, 100, 0, 0, 0, 0, 0, 0},
        {"the end of the last of three segments stops the voice",
         [](SNDVOICE &v) { startEnvelope(v, threeSegments); }, 6, 6, 0, 0, 0, 0, 0, 0},
        {"a segment of negative length holds",
         [](SNDVOICE &v) { startEnvelope(v, thenHold); }, 500, 0, LEVEL(127), 0, LEVEL(100), 1, 0, 0},
        {"a segment of 0 ticks takes its level at once and the next one starts",
         [](SNDVOICE &v) { startEnvelope(v, zeroTicks); }, 1, 0, LEVEL(127), 0, LEVEL(90), 2, 0, 0},
        {"... and that next one runs its course",
         [](SNDVOICE &v) { startEnvelope(v, zeroTicks); }, 5, 5, 0, 0, 0, 0, 0, 0},
        {"a last segment of 0 ticks ends the voice on the same tick",
         [](SNDVOICE &v) { startEnvelope(v, zeroTicksLast); }, 1, 1, 0, 0, 0, 0, 0, 0},
        {"LFO indices go back to 0 at their lengths",
         [](SNDVOICE &v) {
             v.pitchlfo = pitchLfo;
             v.pitchlfolength = 3;
             v.vollfo = volLfo;
             v.vollfolength = 4;
         },
         7, 0, LEVEL(127), 0, LEVEL(127), 0, 7 % 3, 7 % 4},
        {"an ended voice is left alone",
         [](SNDVOICE &v) {
             v.state = SNDVOICE_ENDED;
             v.rampstep = -LEVEL(1);
         },
         5, 0, LEVEL(127), -LEVEL(1), LEVEL(127), 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CALLLOG_clear();
        SNDVOICE &v = sndgs.voices[VOICE];
        v = playing();
        c.setup(v);
        const int8_t state = v.state;
        int32_t stoppedAt = 0;
        for (int32_t tick = 1; tick <= c.ticks; tick++) {
            SNDSYSI_100hzserver();
            if (!stoppedAt && v.state == SNDVOICE_FREE) stoppedAt = tick;
        }
        EXPECT_EQ(stoppedAt, c.stopTick);
        EXPECT_EQ(CALLLOG_countOf("SNDPLATFORM_stop 5"), c.stopTick ? 1 : 0);
        if (c.stopTick) continue;
        EXPECT_EQ(v.state, state);
        EXPECT_EQ(v.progvol, c.progvol);
        EXPECT_EQ(v.rampstep, c.rampstep);
        EXPECT_EQ(v.envlevel, c.envlevel);
        EXPECT_EQ(v.envsegment, c.segment);
        EXPECT_EQ(v.pitchlfoindex, c.pitchIndex);
        EXPECT_EQ(v.vollfoindex, c.volIndex);
    }
    sndgs.voices[VOICE] = SNDVOICE{};
}

TEST_F(SndServer, ChangesReachThePlatformEveryTick) {
    SNDVOICE &v = sndgs.voices[VOICE];
    v = playing();
    v.pitchlfo = pitchLfo;
    v.pitchlfolength = 3;
    v.ramptarget = LEVEL(27);
    v.rampstep = -LEVEL(10);
    for (int32_t i = 0; i < 20; i++) SNDSYSI_100hzserver();
    // The pitch follows the LFO on every tick; the volume only while the ramp
    // moves it.
    EXPECT_EQ(CALLLOG_tallyOf("SNDPLATFORM_setpitch 5"), 20);
    EXPECT_EQ(CALLLOG_tallyOf("SNDPLATFORM_setvol 5"), 10);
    EXPECT_EQ(v.outvol, 27);
    EXPECT_EQ(sndgs.ticks, 20u);
    sndgs.voices[VOICE] = SNDVOICE{};
}

}  // namespace
