// The on-pitch indicators: free-kick yards to the nearest, run dots by run
// length, the replay filter, the fades of the free-kick markers (also with
// no fade length configured) and the marker colours on the grass.
#include "cmn/src/rm/rmindicatoronfield.h"

#include <cmath>

#include "cmn/src/rm/rmdrawonfield.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "lib/sgr/sgr_im.h"
#include "tests/cmn/rm/rmindfixture.h"

namespace {

class RmIndicatorOnField : public IndicatorFixture {
protected:
    void SetUp() override {
        IndicatorFixture::SetUp();
        RMEFFECTSMATH_init();
        addPage("indi", {{"thrw", 32, 32}});
        addPage("ind2", {{"glow", 16, 16}});
        gWVWorld.overlay.bOnFieldIndicators = 1;
        gWVWorld.pitch.dimensions[0] = 6800;
        gWVWorld.pitch.dimensions[1] = 10500;
        gWVWorld.pitch.dimensions[6] = 480;
        VAR_setFloat("INDICATOR_FREEKICK_FADEIN", 60);
        RMINDICATORONFIELD_init(&object);
        SGRIM_clearKept();
    }
    // The kept primitives of one pass, oldest first.
    std::vector<SGRIM_KEPTPRIM> pass() {
        SGRIM_clearKept();
        RMINDICATORONFIELD_render();
        std::vector<SGRIM_KEPTPRIM> out;
        for (int32_t n = SGRIM_keptCount() - 1; n >= 0; --n) out.push_back(*SGRIM_keptPrimitive(n));
        return out;
    }
};

TEST_F(RmIndicatorOnField, FreeKickYardsToTheNearestAndTheArrowToTheAttackedGoal) {
    static const struct {
        float yards;
        int32_t shown;
    } rows[] = {{25.5f, 26}, {26.49f, 26}, {26.5f, 27}, {9.2f, 9}, {0.01f, 0}};
    gWVWorld.bTeamEndPositive[0] = 0;  // home attacks the +z goal
    for (const auto &r : rows) {
        EXPECT_EQ(RMINDICATORONFIELD_yards(r.yards * 48), r.shown) << r.yards;
        for (INDICATOR &e : IND_index) e = INDICATOR{};
        const float z = 5250 - r.yards * 48;
        entry(0, 3, 24, 0, 11, z);  // the ball's x, y and z
        pass();
        EXPECT_EQ(gFreeKickDistanceDisplayed, r.shown) << r.yards;
    }
    char16_t text[4];
    _createStringFromInt(26, text);
    EXPECT_EQ(std::u16string(text), u"26");
    _createStringFromInt(0, text);
    EXPECT_EQ(std::u16string(text), u"0");
    _createStringFromInt(107, text);
    EXPECT_EQ(std::u16string(text), u"107");
    // The away side attacks -z: the arrow runs from the spot towards it.
    gWVWorld.player[14].nTeam = 1;
    gWVWorld.bTeamEndPositive[1] = 1;
    for (INDICATOR &e : IND_index) e = INDICATOR{};
    entry(0, 14, 24, 0, 11, -5250 + 20 * 48);
    const std::vector<SGRIM_KEPTPRIM> p = pass();
    EXPECT_EQ(gFreeKickDistanceDisplayed, 20);
    ASSERT_FALSE(p.empty());
    // The second arrow head's tip is the goal point.
    EXPECT_FLOAT_EQ(p[0].vertex[5].x, 0.0f);
    EXPECT_FLOAT_EQ(p[0].vertex[5].z, -5250.0f);
}

TEST_F(RmIndicatorOnField, RunDotsByLength) {
    static const struct {
        float length;
        int32_t dots;
    } rows[] = {{249, 0}, {250, 1}, {999, 3}, {1000, 4}, {5000, 4}};
    gWVWorld.player[2].nKit = 0;
    gWVWorld.kit[0].nPrimaryColour = 3;
    for (const auto &r : rows) {
        EXPECT_EQ(RMINDICATORONFIELD_runDots(r.length), r.dots) << r.length;
        for (INDICATOR &e : IND_index) e = INDICATOR{};
        entry(0, 2, 4, 100, 200, 100 + r.length * 0.6f, 200 + r.length * 0.8f, 30);
        const std::vector<SGRIM_KEPTPRIM> p = pass();
        int32_t vertices = 0;
        for (const SGRIM_KEPTPRIM &k : p) vertices += k.count;
        EXPECT_EQ(vertices, 6 * r.dots) << r.length;
        if (r.dots) {
            // Half the alpha with 30 of 60 frames left, the kit's colour.
            EXPECT_EQ(p[0].colour[0] >> 24, 127u) << r.length;
            EXPECT_FLOAT_EQ(p[0].vertex[0].x, 100 - 32.0f);
        }
    }
}

TEST_F(RmIndicatorOnField, InAReplayOnlyTheOffsideLineStays) {
    entry(0, -1, 28, 1200);
    entry(1, -1, 21, 0, 11, 3000);
    entry(2, -1, 11, 500, 500);
    entry(3, -1, 3);   // a kind for the player module
    entry(4, -1, 31);  // beyond the kinds drawn here
    gWVWorld.overlay.bReplay = 1;
    std::vector<SGRIM_KEPTPRIM> p = pass();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].texture, nullptr);
    EXPECT_EQ(p[0].count, 60);  // ten rectangles across the pitch
    EXPECT_FLOAT_EQ(p[0].vertex[0].x, -3400.0f);
    EXPECT_FLOAT_EQ(p[0].vertex[0].z, 1192.0f);
    gWVWorld.overlay.bReplay = 0;
    p = pass();
    int32_t vertices = 0;
    for (const SGRIM_KEPTPRIM &k : p) vertices += k.count;
    EXPECT_GT(vertices, 60 + 6);  // and the ring and the throw-in target
    gWVWorld.overlay.bOnFieldIndicators = 0;
    EXPECT_TRUE(pass().empty());
}

TEST_F(RmIndicatorOnField, FreeKickMarkerFades) {
    static const struct {
        int32_t kind, left;
        float fade;
    } rows[] = {{22, 0, 1}, {22, 60, 0}, {22, 30, 0.5f}, {25, 0, 1}, {25, 60, 0}, {23, 0, 0}, {23, 60, 1},
                {26, 0, 0}, {26, 60, 1}, {21, 17, 1}, {24, 17, 1}, {23, 600, 1}, {22, 600, 0}};
    for (const auto &r : rows) EXPECT_FLOAT_EQ(RMINDICATORONFIELD_fade(r.kind, r.left), r.fade) << r.kind << " " << r.left;
    // The ring's colour: white at int(102 x fade).
    entry(0, -1, 22, 0, 11, 3000, 0, 15);
    const std::vector<SGRIM_KEPTPRIM> p = pass();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].colour[0], static_cast<uint32_t>(static_cast<int32_t>(102 * 0.75f)) << 24 | 0xFFFFFFu);
    // No fade length configured: one frame, never a division by zero.
    VAR_setFloat("INDICATOR_FREEKICK_FADEIN", 0);
    RMINDICATORONFIELD_init(&object);
    EXPECT_EQ(gIndicatorFadeTime, 1.0f);
    EXPECT_FLOAT_EQ(RMINDICATORONFIELD_fade(23, 1), 1.0f);
    EXPECT_FLOAT_EQ(RMINDICATORONFIELD_fade(22, 1), 0.0f);
}

}  // namespace
