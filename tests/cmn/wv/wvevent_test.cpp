// World-view events: the countdowns of script start and end, and the
// depth-of-field focus values of the generic visual event.
#include "cmn/src/wv/wvevent.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/event/eventmgr.h"
#include "cmn/src/wv/wvworld.h"

namespace {

class WvEvent : public ::testing::Test {
protected:
    void SetUp() override {
        EVENTMGR_purge();
        EVENTMGR_init();
        std::memset(&gWVWorld, 0, sizeof gWVWorld);
        WVEVENT_init();
    }
    void TearDown() override { EVENTMGR_purge(); }
    static void visual(const char *name, int32_t target, int32_t value) {
        // The event carries only a pointer to this local pair, so the handler has to read it
        // before sendEvent returns. Values are 16.16 fixed point: 0x8000 arrives as 0.5 and
        // 0x30000 as 3.0.
        const int32_t tv[2] = {target, value};
        WVVISUALEVENT e;
        std::memset(&e, 0, sizeof e);
        // Copying one byte less than the field keeps the zero from the memset as terminator.
        std::strncpy(e.name, name, sizeof e.name - 1);
        e.targetAndValue = tv;
        EVENTMGR_sendEvent(185, &e);
    }
};

TEST_F(WvEvent, AnEndRightAfterAStartCutsTheStartCountdownAndClearsTheFocusLater) {
    EVENTMGR_sendEvent(41, nullptr);
    visual("depthoffield", -3, 0x8000);
    visual("depthoffield", 24, 0x30000);
    EXPECT_FLOAT_EQ(gWVWorld.stadium.fFocus, 0.5f);
    EXPECT_FLOAT_EQ(gWVWorld.player[24].fFocus, 3.0f);
    EVENTMGR_sendEvent(44, nullptr);
    // The end event shortens the pending start to a single tick, so the script still becomes
    // active once before it ends.
    EXPECT_EQ(gWVEvent.startCountdown, 1);
    // Active on the next tick, inactive and cleared two ticks later.
    const int32_t active[] = {1, 1, 0, 0};
    const float focus[] = {0.5f, 0.5f, 0.0f, 0.0f};
    for (int32_t tick = 0; tick < 4; ++tick) {
        WVEVENT_updateSynched();
        EXPECT_EQ(gWVEvent.scriptActive, active[tick]) << "tick " << tick;
        EXPECT_FLOAT_EQ(gWVWorld.stadium.fFocus, focus[tick]) << "tick " << tick;
        // Scales the stadium's expected values to the player's: 2 * 3.0 * 0.5 gives 3.0 while
        // focus holds, and 0 once cleared.
        EXPECT_FLOAT_EQ(gWVWorld.player[24].fFocus, 2 * 3.0f * focus[tick]) << "tick " << tick;
    }
    // A start on its own turns active on the sixth tick; a restart drops it.
    EVENTMGR_sendEvent(41, nullptr);
    for (int32_t tick = 1; tick <= 6; ++tick) {
        WVEVENT_updateSynched();
        EXPECT_EQ(gWVEvent.scriptActive, tick == 6 ? 1 : 0) << "tick " << tick;
    }
    // Takes effect at once, without waiting for an update tick.
    EVENTMGR_sendEvent(19, nullptr);
    EXPECT_EQ(gWVEvent.scriptActive, 0);
    EVENTMGR_sendEvent(196, nullptr);
    EXPECT_EQ(gWVEvent.kickOff, 1);
    EVENTMGR_sendEvent(110, nullptr);
    EXPECT_EQ(gWVEvent.kickOff, 0);
}

TEST_F(WvEvent, OnlyDepthOfFieldOnKnownTargetsActs) {
    // The last name shows that the whole string has to match, not just its beginning.
    for (const char *name : {"glow", "motionblur", "lighting", "argb", "particle", "depthoffieldX"}) visual(name, -3, 0x10000);
    // Target 24 is accepted in the test above, 25 is not; -1 is neither a player nor the stadium's
    // -3.
    visual("depthoffield", 25, 0x10000);
    visual("depthoffield", -1, 0x10000);
    EXPECT_FLOAT_EQ(gWVWorld.stadium.fFocus, 0.0f);
    for (const WVPLAYER &p : gWVWorld.player) EXPECT_FLOAT_EQ(p.fFocus, 0.0f);
    // A valid target, the lowest player index, proves that the zeros above come from rejection and
    // not from events that never arrive.
    visual("depthoffield", 0, 0x18000);
    EXPECT_FLOAT_EQ(gWVWorld.player[0].fFocus, 1.5f);
}

}  // namespace
