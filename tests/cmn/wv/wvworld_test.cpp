// The world-view record: the shared kit of the officials, a match's start
// values, and the small accessors.
#include "cmn/src/wv/wvworld.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/wv/wv.h"

namespace {

TEST(WvWorld, TheRefereeAndTheLinesmenShareOneKit) {
    EXPECT_EQ(&gWVWorld.kit[WV_KIT_REF], &gWVWorld.kit[WV_KIT_LINESMEN]);
    EXPECT_EQ(&gWVWorld.kit[WV_KIT_REF], &gWVWorld.kit[4]);
    // Matrices sit on 16-byte boundaries in every person record.
    EXPECT_EQ(offsetof(WVWORLD, player) % 16, 0u);
    EXPECT_EQ(offsetof(WVPLAYER, transform) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&gWVWorld.player[24].pose[50]) % 16, 0u);
}

TEST(WvWorld, AccessorsReadAndWriteTheirFields) {
    WV_init();
    static const struct {
        int32_t lighting, overcast, sunset;
    } skies[] = {{0, 1, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 1}};
    for (const auto &s : skies) {
        gWVWorld.nLightingType = s.lighting;
        EXPECT_EQ(WV_isOvercast(), s.overcast) << s.lighting;
        EXPECT_EQ(WV_isSunset(), s.sunset) << s.lighting;
    }
    gWVWorld.overlay.bShowRadar = 1;
    EXPECT_EQ(WV_setState(0, 0), 1);  // the radar: the previous value
    EXPECT_EQ(gWVWorld.overlay.bShowRadar, 0);
    EXPECT_EQ(WV_setState(1, 0), 0);  // people hidden
    EXPECT_EQ(WV_peopleShown(), 0);
    EXPECT_EQ(WV_setState(1, 1), 0);
    EXPECT_EQ(WV_setState(7, 9), 0);  // no such switch
    EXPECT_EQ(gWVWorld.overlay.bShowRadar, 0);
    WV_setPauseMode(2);
    EXPECT_EQ(gWVWorld.overlay.nPauseMode, 2);
    WV_setPauseMode(0);
}

}  // namespace
