// Vibration: effect steps on the local clock, slot reuse and staleness, and
// the safety cut-off on the processor's cycle counter driven by the test.
#include "ps2/src/sys/sysvibrate.h"

#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "core/pad.h"
#include "platform/kernel/kernel.h"
#include "platform/pad/padsim.h"
#include "tests/support/inputenv.h"
#include "tests/support/padenv.h"

namespace {

class Vibration : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(PADENV_start(), 1);
        PADSIM_plug(0, PADSIM_MOTORPAD);
        PADSIM_plug(4, PADSIM_MOTORPAD);
        for (int32_t i = 0; i < 60 && !(PAD_active(0) && PAD_active(4)); i++) PADENV_frames(1);
        ASSERT_TRUE(PAD_active(0) && PAD_active(4));
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        OPTIONS_setVibration(OPTIONS_getCurrActiveOptions(), 0, 1);
        INPUTENV_start();
        INPUTENV_bindPadId(0, 0);
        INPUTENV_bindPadId(4, 4);
        CALLLOG_clear();
        betime.localTick = 100;
        SYSVIBRATE_init();
    }
    void TearDown() override { PAD_restore(); }
    static int32_t motor(int32_t pad, int32_t m) { return PAD_getactuator(pad, m); }
    // One update n local ticks later.
    static void tick(int32_t n = 1) {
        betime.localTick += n;
        SYSVIBRATE_update();
    }
};

TEST_F(Vibration, EffectStepsFollowTheLocalClockAndEnd) {
    ASSERT_EQ(SYSVIBRATE_triggerCallback(0, 1), 1);
    struct Row {
        int32_t after, motor0, motor1;
    };
    // Effect 1: motor 0 on and motor 1 at 70 at once, motor 0 off a tick
    // later, both off at the end ten ticks after that.
    const Row rows[] = {{0, 1, 70}, {1, 0, 70}, {9, 0, 70}, {1, 0, 0}};
    for (const Row &r : rows) {
        tick(r.after);
        EXPECT_EQ(motor(0, 0), r.motor0) << "tick " << betime.localTick;
        EXPECT_EQ(motor(0, 1), r.motor1) << "tick " << betime.localTick;
    }
    EXPECT_EQ(SYSVIBRATE_activeEffect(0), nullptr);
}

TEST_F(Vibration, EveryEffectPlaysItsMotorTimeline) {
    struct Change {
        int32_t tick, motor0, motor1;
    };
    // The motor states each effect passes through, ticks from its trigger.
    const std::vector<Change> want[] = {
        {},
        {{0, 1, 70}, {1, 0, 70}, {11, 0, 0}},
        {{0, 1, 100}, {1, 0, 100}, {4, 1, 100}, {5, 0, 100}, {10, 0, 0}},
        {{0, 1, 160}, {4, 0, 160}, {10, 0, 0}},
        {{0, 0, 220}, {3, 1, 220}, {8, 0, 220}, {10, 0, 0}},
        {{0, 0, 255}, {2, 1, 255}, {5, 0, 255}, {6, 1, 255}, {9, 0, 255}, {11, 0, 0}},
    };
    for (int32_t effect = 0; effect < SYSVIBRATE_EFFECTS; ++effect) {
        SYSVIBRATE_init();
        SYSVIBRATE_triggerCallback(0, effect);
        std::vector<Change> got;
        Change last = {0, 0, 0};
        for (int32_t t = 0; t < 16; ++t) {
            tick(t ? 1 : 0);
            const Change now = {t, motor(0, 0), motor(0, 1)};
            if (now.motor0 != last.motor0 || now.motor1 != last.motor1) got.push_back(now);
            last = now;
        }
        ASSERT_EQ(got.size(), want[effect].size()) << "effect " << effect;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].tick, want[effect][i].tick) << "effect " << effect << " change " << i;
            EXPECT_EQ(got[i].motor0, want[effect][i].motor0) << "effect " << effect << " change " << i;
            EXPECT_EQ(got[i].motor1, want[effect][i].motor1) << "effect " << effect << " change " << i;
        }
        EXPECT_EQ(SYSVIBRATE_activeEffect(0), nullptr) << "effect " << effect;
    }
}

TEST_F(Vibration, NewEffectReplacesThePadsEffectFromItsFirstStep) {
    SYSVIBRATE_triggerCallback(0, 5);
    tick(0);
    EXPECT_EQ(motor(0, 1), 255);
    SYSVIBRATE_triggerCallback(0, 3);
    EXPECT_EQ(SYSVIBRATE_activeEffect(0), paVibrationEffects[3]);
    tick(0);
    EXPECT_EQ(motor(0, 0), 1);
    EXPECT_EQ(motor(0, 1), 160);
    // The other pad's effect has a slot of its own.
    SYSVIBRATE_triggerCallback(4, 4);
    EXPECT_EQ(SYSVIBRATE_activeEffect(4), paVibrationEffects[4]);
    EXPECT_EQ(SYSVIBRATE_activeEffect(0), paVibrationEffects[3]);
    SYSVIBRATE_cancelAll();
    EXPECT_EQ(motor(0, 1), 0);
    EXPECT_EQ(SYSVIBRATE_activeEffect(0), nullptr);
    EXPECT_EQ(SYSVIBRATE_activeEffect(4), nullptr);
}

TEST_F(Vibration, EffectWhoseNextStepIsFarAwayEnds) {
    for (int32_t jump : {31, -31, 30}) {
        SYSVIBRATE_init();
        SYSVIBRATE_triggerCallback(0, 3);
        tick(0);
        ASSERT_EQ(motor(0, 1), 160);
        // The next step is 4 ticks on; the local clock restarts elsewhere.
        betime.localTick += 4 - jump;
        SYSVIBRATE_update();
        const bool ended = jump != 30;
        EXPECT_EQ(SYSVIBRATE_activeEffect(0) == nullptr, ended) << "jump " << jump;
        if (ended) {
            EXPECT_EQ(motor(0, 1), 0) << "jump " << jump;
        }
        SYSVIBRATE_cancelAll();
    }
}

TEST_F(Vibration, TriggersThatStartNothing) {
    struct Row {
        int32_t padId, effect, vibration;
    };
    // Pad id 7 has no controller.
    const Row rows[] = {{7, 3, 1}, {0, 6, 1}, {0, 3, 0}};
    for (const Row &r : rows) {
        OPTIONS_setVibration(OPTIONS_getCurrActiveOptions(), 0, r.vibration);
        EXPECT_EQ(SYSVIBRATE_triggerCallback(r.padId, r.effect), 1);
        tick(0);
        EXPECT_EQ(SYSVIBRATE_activeEffect(0), nullptr) << r.padId << " " << r.effect << " " << r.vibration;
        EXPECT_EQ(motor(0, 1), 0);
    }
}

TEST_F(Vibration, MotorOnForMoreThanASecondIsCutAndBlocksVibration) {
    // The request counts from 1: three steps just short of a third stay at
    // the limit, a little more passes it.
    const uint64_t step = SYSVIBRATE_LIMITCYCLES / 3 - 1;
    setVibration(0, 1, 200);
    for (int32_t i = 0; i < 3; ++i) {
        VCLOCK_step(step);
        tick(0);
        EXPECT_EQ(motor(0, 1), 200) << "after " << i + 1 << " thirds";
    }
    VCLOCK_step(10);
    tick(0);
    EXPECT_EQ(motor(0, 1), 0);
    EXPECT_EQ(SYSVIBRATE_isBlocked(), 1);

    // No motor runs again until the next match start.
    SYSVIBRATE_triggerCallback(4, 5);
    tick(0);
    EXPECT_EQ(motor(4, 1), 0);
    SYSVIBRATE_init();
    SYSVIBRATE_triggerCallback(4, 5);
    tick(0);
    EXPECT_EQ(motor(4, 1), 255);
}

TEST_F(Vibration, MotorTheHardwareReportsOnIsCutToo) {
    PAD_setactuator(4, 0, 1);  // not asked for through the vibration layer
    VCLOCK_step(SYSVIBRATE_LIMITCYCLES / 2);
    tick(0);
    EXPECT_EQ(motor(4, 0), 1);
    VCLOCK_step(SYSVIBRATE_LIMITCYCLES / 2 + 1000);
    tick(0);
    EXPECT_EQ(motor(4, 0), 0);
    EXPECT_EQ(SYSVIBRATE_isBlocked(), 1);
}

TEST_F(Vibration, EveryPadIsForcedOffOnceInEach128Checks) {
    std::vector<std::pair<int32_t, int32_t>> offs;  // (check, pad)
    for (int32_t check = 0; check < 2 * SYSVIBRATE_RESETCYCLE; ++check) {
        PAD_setactuator(0, 1, 50);
        PAD_setactuator(4, 1, 50);
        SYSVIBRATE_update();  // the clock stands still: no cut-off
        for (int32_t pad : {0, 4})
            if (motor(pad, 1) == 0) offs.emplace_back(check, pad);
    }
    const std::vector<std::pair<int32_t, int32_t>> want = {{120, 0}, {124, 4}, {248, 0}, {252, 4}};
    EXPECT_EQ(offs, want);
    EXPECT_EQ(SYSVIBRATE_isBlocked(), 0);
}

}  // namespace
