// The people's figure against the skeleton the match's poses move: at every
// level of detail each limb runs along its bones, so that a posed hand or
// foot is where the pose puts the wrist or the ankle.
#include "tools/lib/figurewriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tools/lib/demomotion.h"

namespace {

using V3 = std::array<float, 3>;

float distance(const V3 &a, const V3 &b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// Where each bone stands in the motion's bind pose (its first animation,
// which holds every bone's offset from its parent in 1/32 units).
std::vector<V3> bindPlaces() {
    const MOTIONANIM bind = DEMOMOTION_anims().front();
    EXPECT_EQ(bind.name, "AAAAAA");
    EXPECT_EQ(bind.transMask, (1u << FIGURE_BONES) - 1);
    const std::vector<int16_t> &v = bind.frames.at(0).values;
    std::vector<V3> place(FIGURE_BONES);
    for (int32_t b = 0; b < FIGURE_BONES; ++b) {
        const V3 offset = {v.at(3 * b) / 32.0f, v.at(3 * b + 1) / 32.0f, v.at(3 * b + 2) / 32.0f};
        const int32_t parent = FIGURE_parent[b];
        for (int32_t c = 0; c < 3; ++c) place[b][c] = offset[c] + (parent < 0 ? 0.0f : place[parent][c]);
    }
    return place;
}

// The ring of a joint: the distinct places of the figure's vertices that
// blend the joint's bone with its parent, half each, and their middle.
struct RINGSEEN {
    int32_t count = 0;
    V3 centre = {0, 0, 0};
};
RINGSEEN jointRing(const MODELASSETMODEL &m, int16_t bone, int16_t parent) {
    std::vector<V3> seen;
    for (const MODELASSETPRIM &p : m.prims)
        for (const MODELASSETVERTEX &v : p.vertices) {
            const bool pair = (v.bones[0] == bone && v.bones[1] == parent) || (v.bones[0] == parent && v.bones[1] == bone);
            const V3 at = {v.pos[0], v.pos[1], v.pos[2]};
            if (pair && std::find(seen.begin(), seen.end(), at) == seen.end()) seen.push_back(at);
        }
    RINGSEEN r;
    r.count = static_cast<int32_t>(seen.size());
    for (const V3 &at : seen)
        for (int32_t c = 0; c < 3; ++c) r.centre[c] += at[c] / static_cast<float>(seen.size());
    return r;
}

// The figure's own skeleton is the motion's: each bone's offset from its
// parent the same, and its inverse bind moving its place to the origin.
TEST(FigureWriter, TheFiguresSkeletonIsTheOneThePosesMove) {
    const std::vector<V3> place = bindPlaces();
    const std::vector<ANIMBONE> bones = FIGURE_skeleton(FIGUREPARAMS{});
    ASSERT_EQ(bones.size(), static_cast<size_t>(FIGURE_BONES));
    for (int32_t b = 0; b < FIGURE_BONES; ++b) {
        EXPECT_EQ(bones[b].parent, FIGURE_parent[b]);
        for (int32_t c = 0; c < 3; ++c) EXPECT_NEAR(bones[b].inverseBind[12 + c], -place[b][c], 1e-3f) << b << " " << c;
    }
}

// Each limb joint (shoulder, elbow, wrist; hip, knee, ankle) has its ring,
// blending the two bones that meet there, on the joint itself at every
// level; each limb's segment between two joints is as long as its bone;
// the hands hang below the wrists a hand's length at most and the boots
// reach the ankles, no vertex below the pitch.
TEST(FigureWriter, EveryLimbIsBuiltToItsBonesLength) {
    const std::vector<V3> place = bindPlaces();
    // The joints down each limb, each bone with its parent.
    const int16_t limbs[4][4] = {{5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {13, 18, 19, 20}};
    FIGUREPARAMS plain, kit;
    kit.kitPage = "kit ";
    kit.lettering = true;
    for (const FIGUREPARAMS &look : {plain, kit})
        for (int32_t level = 0; level < FIGURE_LEVELS; ++level) {
            const MODELASSETMODEL m = FIGURE_model("fig", look, level);
            const std::string at = "level " + std::to_string(level) + (look.kitPage.empty() ? "" : " in a kit");
            for (const auto &limb : limbs) {
                RINGSEEN ring[3];
                for (int32_t j = 1; j < 4; ++j) {
                    ring[j - 1] = jointRing(m, limb[j], limb[j - 1]);
                    ASSERT_GE(ring[j - 1].count, 3) << at << ": no ring at bone " << limb[j];
                    EXPECT_LT(distance(ring[j - 1].centre, place[limb[j]]), 0.5f)
                        << at << ": the ring of bone " << limb[j] << " stands off its joint";
                }
                for (int32_t j = 1; j < 3; ++j)
                    EXPECT_NEAR(distance(ring[j - 1].centre, ring[j].centre), distance(place[limb[j]], place[limb[j + 1]]),
                                0.5f)
                        << at << ": the limb from bone " << limb[j] << " to " << limb[j + 1];
            }
            for (const MODELASSETPRIM &p : m.prims)
                for (const MODELASSETVERTEX &v : p.vertices) {
                    const V3 pos = {v.pos[0], v.pos[1], v.pos[2]};
                    EXPECT_GE(pos[1], 0.0f) << at << ": below the pitch";
                    if (v.bones[1] >= 0) continue;
                    for (int16_t wrist : {8, 12})
                        if (v.bones[0] == wrist) {
                            EXPECT_LE(pos[1], place[wrist][1] + 0.5f) << at << ": a hand above its wrist";
                            EXPECT_LT(distance(pos, place[wrist]), 8.0f) << at << ": a hand beyond its reach";
                        }
                    for (int16_t ankle : {16, 20})
                        if (v.bones[0] == ankle) {
                            EXPECT_LT(distance(pos, place[ankle]), 5.0f) << at << ": a heel off its ankle";
                        }
                }
        }
}

// A head shows which way it looks: above the jaw its back is hair all
// round the crown, and its front keeps a face, at every level but the
// farthest (a few pixels tall).
TEST(FigureWriter, AHeadsBackIsHairAndItsFrontAFace) {
    const FIGUREPARAMS look;
    // Shading keeps 62 % to 100 % of a colour: the skin's first channel
    // stays above the hair's brightest.
    const auto isSkin = [&look](uint32_t c) {
        return (c & 0xFF) > ((look.skin & 0xFF) * 62 / 100 + (look.hair & 0xFF)) / 2;
    };
    for (int32_t level = 0; level + 1 < FIGURE_LEVELS; ++level) {
        const MODELASSETMODEL m = FIGURE_model("fig", look, level);
        int32_t back = 0, backSkin = 0, frontSkin = 0;
        for (const MODELASSETPRIM &p : m.prims)
            for (const MODELASSETVERTEX &v : p.vertices) {
                if (v.bones[0] != 4 || v.pos[1] < 72.0f) continue;
                if (v.pos[2] < -1.0f) back++, backSkin += isSkin(v.colour) ? 1 : 0;
                if (v.pos[2] > 3.0f && isSkin(v.colour)) frontSkin++;
            }
        EXPECT_GT(back, 0) << "level " << level;
        EXPECT_EQ(backSkin, 0) << "level " << level << ": skin on the back of the head";
        EXPECT_GT(frontSkin, 0) << "level " << level << ": no face";
    }
}

}  // namespace
