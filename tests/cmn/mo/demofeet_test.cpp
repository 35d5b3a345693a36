// The demo's animations as the motion system poses them: in every key of a
// stance each foot stays on the pitch and no foot of any animation goes
// into it; knees bend as a person's do; a runner's feet bear his weight;
// the keeper's dive puts him on his side, his hands at the ball as it comes;
// a held ball lies between the hands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cmn/src/mo/moanim.h"
#include "cmn/src/mo/moanimpose.h"
#include "cmn/src/mo/mocontxt.h"
#include "cmn/src/mo/mopose.h"
#include "tests/cmn/mo/mofixture.h"
#include "tools/lib/demomotion.h"

namespace {

using DemoFeet = MotionWorld;

constexpr float UNIT = 65536.0f;  // a world unit in the poses' fixed point

struct VEC {
    float x, y, z;
    VEC operator-(const VEC &o) const { return {x - o.x, y - o.y, z - o.z}; }
    VEC operator*(float k) const { return {x * k, y * k, z * k}; }
    float dot(const VEC &o) const { return x * o.x + y * o.y + z * o.z; }
};

// Key `key` of the animation posed at the origin: its global matrices.
void poseKey(MOANIM *row, int32_t key, MOMATRIX *global) {
    MOPOSE_BUFFER pose;
    MO_resetPose(&pose);
    MOCONTXT cache;
    MOCONTXT_clear(&cache);
    MOANIM_loadPose(row, key * MOANIM_keyLength(row), 0, 0, &pose, &cache);
    const int32_t root[3] = {0, 0, 0};
    MOPOSE_toGlobal(global, &pose, root);
}

VEC joint(const MOMATRIX *global, int32_t bone) {
    return {global[bone].t[0] / UNIT, global[bone].t[1] / UNIT, global[bone].t[2] / UNIT};
}

// Every animation of the demo's body but the bind pose.
std::vector<std::string> animationNames() {
    std::vector<std::string> names;
    for (const MOTIONANIM &a : DEMOMOTION_anims())
        if (a.name != "AAAAAA") names.push_back(a.name);
    return names;
}

// The legs: the thigh bone at the hip, the knee, the ankle and the toes.
constexpr int32_t LEGS[2] = {14, 18};

// The ankles stand 2 units above the pitch on the standing figure, the soles
// of the boots 2 below them, the toes on the pitch.  In a stance, breathing
// and sinking a little as it may, no ankle drops under 1.5 (a sole half a
// unit into the pitch) or rises over 3 (a foot off it), and each foot lies
// flat, its toes within a unit of the pitch; every other animation (runs,
// kicks, tackles, falls, the keeper's dive) keeps the ankles and toes as
// far out of the pitch, wherever they go.
TEST_F(DemoFeet, NoFootGoesThroughThePitch) {
    MO_addAnimList(image(DEMOMOTION_anims()));
    for (const std::string &name : animationNames()) {
        const bool stance = name == "STAND" || name == "GKSTAND" || name == "HOLDSTAND";
        MOANIM *row = MO_locateAnim(name.c_str());
        ASSERT_TRUE(MOANIM_isLoaded(row)) << name;
        for (int32_t key = 0; key < MOANIM_getFrameCount(row); ++key) {
            MOMATRIX global[MO_BONES];
            poseKey(row, key, global);
            for (int32_t ankle : {16, 20}) {
                const float y = joint(global, ankle).y, toes = joint(global, ankle + 1).y;
                const std::string at =
                    name + " key " + std::to_string(key) + ": the foot of bone " + std::to_string(ankle);
                EXPECT_GE(y, 1.5f) << at << " in the pitch";
                EXPECT_GE(toes, -1.0f) << at << ", its toes in the pitch";
                if (!stance) continue;
                EXPECT_LE(y, 3.0f) << at << " off the pitch";
                EXPECT_LE(toes, 1.0f) << at << " not flat";
            }
        }
    }
}

// A knee bends forward, the way its foot points: in every key of every
// animation each knee lies on the line from the hip to the ankle or in
// front of it, never behind it (a knee bent back, the shin swung forward
// of the thigh's line, bends like a bird's).
TEST_F(DemoFeet, EveryKneeBendsTheWayItsFootPoints) {
    MO_addAnimList(image(DEMOMOTION_anims()));
    for (const std::string &name : animationNames()) {
        MOANIM *row = MO_locateAnim(name.c_str());
        ASSERT_TRUE(MOANIM_isLoaded(row)) << name;
        for (int32_t key = 0; key < MOANIM_getFrameCount(row); ++key) {
            MOMATRIX global[MO_BONES];
            poseKey(row, key, global);
            for (int32_t hip : LEGS) {
                const VEC h = joint(global, hip), knee = joint(global, hip + 1) - h;
                const VEC leg = joint(global, hip + 2) - h, foot = joint(global, hip + 3) - joint(global, hip + 2);
                const VEC off = knee - leg * (knee.dot(leg) / leg.dot(leg));  // from the hip-ankle line
                EXPECT_GE(off.dot(foot) / std::sqrt(foot.dot(foot)), -0.25f)
                    << name << " key " << key << ": the knee of bone " << hip << " bent back";
            }
        }
    }
}

// A locomotion cycle's feet bear the runner's weight: the lower ankle comes
// down to its standing height (2 units, within half a unit) in the cycle,
// and at no key do both feet float more than 3 units over it (the short
// flight of a run at the stride's ends; a walk keeps a foot down
// throughout).
TEST_F(DemoFeet, ALocomotionCyclesFeetBearTheWeight) {
    MO_addAnimList(image(DEMOMOTION_anims()));
    const struct {
        const char *name;
        float flight;
    } cycles[] = {{"WALK", 0.5f},     {"JOG", 3.0f},    {"RUN", 3.0f},      {"SPRINT", 3.0f},
                  {"STRIDE", 3.0f},   {"OWALK", 0.5f},  {"OJOG", 3.0f},     {"ORUN", 3.0f},
                  {"OSPRINT", 3.0f},  {"SIDEL", 0.5f},  {"SIDER", 0.5f},    {"BACKPED", 0.5f},
                  {"HOLDJOG", 3.0f},  {"HOLDSIDEL", 0.5f}, {"HOLDSIDER", 0.5f}, {"HOLDBACK", 0.5f}};
    for (const auto &c : cycles) {
        MOANIM *row = MO_locateAnim(c.name);
        ASSERT_TRUE(MOANIM_isLoaded(row)) << c.name;
        float lowest = 1e9f;
        for (int32_t key = 0; key < MOANIM_getFrameCount(row); ++key) {
            MOMATRIX global[MO_BONES];
            poseKey(row, key, global);
            const float lower = std::min(joint(global, 16).y, joint(global, 20).y);
            EXPECT_LE(lower, 2.0f + c.flight + 0.25f) << c.name << " key " << key << ": both feet off the pitch";
            lowest = std::min(lowest, lower);
        }
        EXPECT_NEAR(lowest, 2.0f, 0.5f) << c.name << ": no foot comes down on the pitch";
    }
}

// The keeper's dive goes toward the side its ball is on (+x) and lays him
// on that side: at its end his body from the hips to the head lies along
// the pitch toward the ball's side, his chest faces along the pitch (not
// down on his face, not up on his back), and no joint of him goes more
// than a unit into the pitch on the way (the toes touch it standing).
TEST_F(DemoFeet, TheKeepersDiveLaysHimOnTheSideOfHisDive) {
    MO_addAnimList(image(DEMOMOTION_anims()));
    MOANIM *row = MO_locateAnim("GKDIVE");
    ASSERT_TRUE(MOANIM_isLoaded(row));
    const int32_t last = MOANIM_getFrameCount(row) - 1;
    for (int32_t key = 0; key <= last; ++key) {
        MOMATRIX global[MO_BONES];
        poseKey(row, key, global);
        for (int32_t b = 0; b < MO_BONES; ++b)
            EXPECT_GE(joint(global, b).y, -1.0f) << "key " << key << ": bone " << b << " in the pitch";
        if (key != last) continue;
        const VEC up = joint(global, 4) - joint(global, 0);
        EXPECT_GT(up.x, 30.0f) << "the head not toward the dive's side";
        EXPECT_LT(std::fabs(up.y), 5.0f) << "not lying along the pitch";
        // The root's forward axis: a point p maps to p R + t.
        const VEC chest = {global[0].r[6] / UNIT, global[0].r[7] / UNIT, global[0].r[8] / UNIT};
        EXPECT_LT(std::fabs(chest.y), 0.1f) << "on his face or his back";
    }
}

// Where the figure's fist is, posed: the point 4.5 below the wrist (the
// hand's bone, 8 on the right, 12 on the left) and 0.7 in on the standing
// figure, about which it holds its props.
VEC fist(const MOMATRIX *global, int32_t hand) {
    const float in = hand == 8 ? 0.7f : -0.7f;
    const float local[3] = {in, -4.5f, 0.4f};
    const MOMATRIX &m = global[hand];
    float at[3];
    for (int32_t c = 0; c < 3; ++c) {
        at[c] = m.t[c] / UNIT;
        for (int32_t k = 0; k < 3; ++k) at[c] += local[k] * m.r[3 * k + c] / UNIT;
    }
    return {at[0], at[1], at[2]};
}

float length(const VEC &v) { return std::sqrt(v.dot(v)); }

// The middle of the ball as it is drawn at time t of an animation posed at
// the origin: the ball's track less the root's travel (the pose stands at
// the travelled place), the track's height one unit above the middle (the
// match holds the ball 8 below it, the picture draws it 7 above that).
VEC ballAt(MOANIM *row, int32_t t) {
    int32_t ball[3], root[3];
    MOANIM_getBall(row, t, 0, ball);
    MOANIM_getPosition(row, t, 0, 1 << 16, root);
    return {(ball[0] - root[0]) / UNIT, ball[1] / UNIT - 1.0f, (ball[2] - root[2]) / UNIT};
}

constexpr float BALL = 5.5f;  // the drawn ball's radius

// At the dive's contact the hand on the side he dives to is on the ball
// (touching it, not in it) and the other comes over to it from the far
// side, so the two close on it.
TEST_F(DemoFeet, TheKeepersDiveMeetsTheBallWithBothHands) {
    MO_addAnimList(image(DEMOMOTION_anims()));
    MOANIM *row = MO_locateAnim("GKDIVE");
    ASSERT_TRUE(MOANIM_isLoaded(row));
    const int32_t contact = MOANIM_getBallContactTime(row);
    ASSERT_EQ(contact % MOANIM_keyLength(row), 0);
    MOMATRIX global[MO_BONES];
    poseKey(row, contact / MOANIM_keyLength(row), global);
    const VEC ball = ballAt(row, contact);
    const VEC near = fist(global, 12) - ball, far = fist(global, 8) - ball;
    EXPECT_GE(length(near), BALL) << "the hand in the ball";
    EXPECT_LE(length(near), BALL + 2.0f) << "the hand off the ball";
    EXPECT_LE(length(far), BALL + 5.0f) << "the other hand away from the ball";
    EXPECT_LT(near.dot(far), 0.0f) << "both hands on one side of the ball";
}

// Holding the ball (standing, jogging, shuffling and back-pedalling with
// it) each hand is against the ball at every key, neither in it nor off
// it, and the ball is between them.
TEST_F(DemoFeet, AHeldBallLiesBetweenTheHands) {
    MO_addAnimList(image(DEMOMOTION_anims()));
    for (const char *name : {"HOLDSTAND", "HOLDJOG", "HOLDSIDEL", "HOLDSIDER", "HOLDBACK"}) {
        MOANIM *row = MO_locateAnim(name);
        ASSERT_TRUE(MOANIM_isLoaded(row)) << name;
        for (int32_t key = 0; key < MOANIM_getFrameCount(row); ++key) {
            MOMATRIX global[MO_BONES];
            poseKey(row, key, global);
            const VEC ball = ballAt(row, key * MOANIM_keyLength(row));
            const VEC right = fist(global, 8), left = fist(global, 12);
            for (const VEC &hand : {right, left}) {
                EXPECT_GE(length(hand - ball), BALL + 0.2f) << name << " key " << key << ": a hand in the ball";
                EXPECT_LE(length(hand - ball), BALL + 2.5f) << name << " key " << key << ": a hand off the ball";
            }
            const VEC between = (right - ball) * 0.5f - (ball - left) * 0.5f;
            EXPECT_LT(length(between), 1.5f) << name << " key " << key << ": the ball not between the hands";
        }
    }
}

}  // namespace
