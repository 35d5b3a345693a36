// The slide's contact geometry: angle differences, the ball and foot
// contact tests on given joint positions, and joints read from a skeleton.
#include "cmn/src/ai/ptask/defend/slidecontact.h"

#include <gtest/gtest.h>

#include "cmn/src/mo/mopose.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Checks the geometry a slide rests on, from bare numbers up to a running match. The first tests
// need no match: feet builds a pose from points, and the contact functions are asked whether ball,
// feet or body meet. The later ones use the match fixture to compare joints with the actor's
// skeleton and to check the contact record, which TACKLE_fillContact writes into the global
// tackle_info.
struct P3 {
    int32_t x, y, z;
};

void put(int32_t *out, P3 p) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// The body stands well away unless placed.
TACKLEFEET feet(P3 left, P3 right, P3 root = {0, 40, 0}, P3 pos = {0, 0, -500}) {
    TACKLEFEET f{};
    put(f.footL, left);
    put(f.footR, right);
    put(f.root, root);
    put(f.pos, pos);
    return f;
}

TEST(SlideContact, AngleDifferenceFoldsBothWays) {
    struct Case {
        int32_t a, b, d;
    };
    // A difference is the shorter way round a turn of 1024: 10 and 1000 are 990 apart one way and
    // 34 the other, and 100 and 700 give 1024 - 600 = 424. Inputs may lie outside the range, as
    // -24 is the same angle as 1000.
    for (const Case c : {Case{0, 0, 0}, {10, 1000, 34}, {1000, 10, 34}, {0, 512, 512}, {100, 700, 424},
                         {1023, 1, 2}, {-24, 1000, 0}})
        EXPECT_EQ(TACKLE_getAngleDifference(c.a, c.b), c.d) << c.a << " " << c.b;
}

TEST(SlideContact, BallMeetsAFootInItsBandOrTheBodyBelowTheRoot) {
    // The feet are 100 to either side of the body, so a ball at a foot is out of the body's reach
    // and the two rules can be tested apart.
    const TACKLEFEET slider = feet({100, 5, 0}, {-100, 5, 0}, {0, 40, 0}, {0, 0, 0});
    struct Case {
        const char *why;
        P3 ball;
        int32_t size, touch;
    };
    // The feet are at height 5, so a ball at 20 is 15 above and touches while one at 21 misses.
    // The last three rows pass size 0 to leave the body rule on its own: the ball must be below
    // the root at 40 and less than 32 away.
    const Case cases[] = {
        {"left foot, in reach", {100, 10, 15}, 20, 1},
        {"right foot, in reach", {-100, 0, 10}, 20, 1},
        {"out of reach", {100, 10, 30}, 20, 0},
        {"16 above the foot", {100, 21, 0}, 20, 0},
        {"15 above the foot", {100, 20, 0}, 20, 1},
        {"size 0 disables the feet", {100, 5, 0}, 0, 0},
        {"under the root near the body", {0, 20, 31}, 0, 1},
        {"under the root, 32 away", {0, 20, 32}, 0, 0},
        {"above the root", {0, 41, 0}, 0, 0},
    };
    for (const Case &c : cases) {
        const int32_t ball[3] = {c.ball.x, c.ball.y, c.ball.z};
        EXPECT_EQ(TACKLE_ballTouchesFeet(slider, ball, c.size), c.touch) << c.why;
    }
}

TEST(SlideContact, FootPairsInOrderWriteTheTackleesFoot) {
    enum { SIZE = 10, HEIGHT = 20 };
    struct Case {
        const char *why;
        TACKLEFEET tackler, tacklee;
        int32_t meet;
        P3 hit;
    };
    // Feet a row does not care about are parked here, the tackler's and the tacklee's 1800 apart,
    // so that they cannot meet each other.
    const P3 far{900, 0, 900}, far2{-900, 0, 900};
    // Feet meet when less than SIZE apart: 9 meets, 10 does not. Height counts one way: a
    // tackler's foot 20 below the tacklee's misses, while one 25 or 30 above still meets. The body
    // reaches a foot 19 away but not 20, and a tacklee's right foot raised to 20 prevents that
    // even when the left foot is the near one.
    const Case cases[] = {
        {"left on left", feet({0, 0, 0}, far), feet({5, 0, 0}, far2), 1, {5, 0, 0}},
        {"left on right", feet({0, 0, 0}, far), feet(far2, {0, 0, 9}), 1, {0, 0, 9}},
        {"right on right", feet(far, {50, 0, 0}), feet(far2, {55, 0, 0}), 1, {55, 0, 0}},
        {"right on left", feet(far, {50, 0, 0}), feet({45, 0, 0}, far2), 1, {45, 0, 0}},
        {"first pair wins", feet({0, 0, 0}, far), feet({5, 0, 0}, {0, 0, 5}), 1, {5, 0, 0}},
        {"too far apart", feet({0, 0, 0}, far), feet({10, 0, 0}, far2), 0, {}},
        {"tackler's foot too low", feet({0, 0, 0}, far), feet({5, 20, 0}, far2), 0, {}},
        {"tackler's foot above", feet({0, 30, 0}, far), feet({5, 0, 0}, far2), 1, {5, 0, 0}},
        {"body on a foot", feet(far, far, {0, 40, 0}, {300, 0, 0}), feet({319, 0, 0}, {600, 10, 0}), 1,
         {319, 0, 0}},
        {"body, the right foot raised", feet(far, far, {0, 40, 0}, {300, 0, 0}), feet({319, 0, 0}, {600, 20, 0}),
         0, {}},
        {"body, 20 away", feet(far, far, {0, 40, 0}, {300, 0, 0}), feet({320, 0, 0}, {600, 0, 0}), 0, {}},
    };
    for (const Case &c : cases) {
        int32_t hit[3] = {-1, -1, -1};
        EXPECT_EQ(TACKLE_feetMeet(c.tackler, c.tacklee, SIZE, HEIGHT, hit), c.meet) << c.why;
        const P3 want = c.meet ? c.hit : P3{-1, -1, -1};  // a miss leaves it alone
        EXPECT_EQ(hit[0], want.x) << c.why;
        EXPECT_EQ(hit[1], want.y) << c.why;
        EXPECT_EQ(hit[2], want.z) << c.why;
    }
}

class SlideJoints : public MatchFixture {};

TEST_F(SlideJoints, JointsAreTheSkeletonsWholeUnitsPerPlayerAndTick) {
    PLAYER *a = player(0, 5), *b = player(1, 5);
    // The two men stand apart, so a joint answered from the other man's skeleton would show.
    place(a, 100, 200);
    place(b, -300, 400);
    MOMATRIX bones[MO_BONES];
    for (PLAYER *p : {a, b}) {
        ASSERT_NE(p->actor->mostate, nullptr);
        _ACTOR_getSkeleton__X(p->actor, bones);
        int32_t at[3];
        TACKLE_getJointCoord(p, TACKLEJOINT_FOOT_R, at);
        // The skeleton is in 16.16 fixed point. The shift rounds down, which differs from a
        // division for b, who stands at negative x.
        for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(at[k], bones[TACKLEJOINT_FOOT_R].t[k] >> 16);
    }
    int32_t out[3];
    // MO_BONES is one past the last bone index, the smallest number that names no joint.
    TACKLE_getJointCoord(a, MO_BONES, out);  // no such joint: the actor's position
    EXPECT_EQ(out[0], a->actor->pos[0]);
    EXPECT_EQ(out[2], a->actor->pos[2]);
}

}  // namespace

namespace {

class SlideStart : public MatchFixture {};

TEST_F(SlideStart, ContactRecordAndFromBehindFollowTheTacklee) {
    PLAYER *slider = player(0, 5), *tacklee = player(1, 9);
    place(slider, 100, -200);
    ballAt(100, 0);  // straight ahead along +z: angle 0
    Ball.pos[1] = 7;
    tackle_info = TACKLECONTACT{};
    // The height differs from the ball's own 7, so the check below can tell a kept value from a
    // copied one.
    tackle_info.ballPos[1] = 33;
    tackle_info.injury = 2;
    tackle_info.cleanBall = tackle_info.foul = tackle_info.feetMet = tackle_info.ballHeld = 1;
    struct Case {
        int32_t facing, behind;
    };
    // The slider looks at the ball along angle 0, so a tacklee facing up to 85 units, about 30
    // degrees, to either side of that counts as hit from behind. The masked -85 is 939, which
    // tests the wrap past zero.
    for (const Case c : {Case{0, 1}, {85, 1}, {86, 0}, {-85 & 0x3FF, 1}, {512, 0}}) {
        place(tacklee, 100, 30, c.facing);
        EXPECT_EQ(TACKLE_isFromBehind(slider, tacklee), c.behind) << c.facing;
    }
    TACKLE_fillContact(slider, tacklee);
    // The reference follows the global record, so the checks after the later fills see the new
    // contents. The last pass of the loop left the tacklee facing 512, the value expected here.
    const TACKLECONTACT &r = tackle_info;
    EXPECT_EQ(r.tacklerPos[0], 100);
    EXPECT_EQ(r.tacklerPos[2], -200);
    EXPECT_EQ(r.ballPos[0], 100);
    EXPECT_EQ(r.ballPos[1], 33);  // kept
    EXPECT_EQ(r.tackleeFacing, 512);
    EXPECT_EQ(r.ballAngle, 0);
    EXPECT_EQ(r.injury, 2);  // the caller's to fill
    EXPECT_EQ(r.cleanBall | r.foul | r.feetMet | r.ballHeld, 0);

    ballAt(0, -200);  // to his left: a negative folded angle
    TACKLE_fillContact(slider, tacklee);
    EXPECT_LT(tackle_info.ballAngle, 0);
    EXPECT_GE(tackle_info.ballAngle, -512);

    tackle_info.ballHeld = 1;
    // Without a tacklee the whole record is reset, including the ball height and injury that a
    // normal fill keeps, and the ball angle becomes 512 instead of zero.
    TACKLE_fillContact(slider, nullptr);
    for (int32_t w : {r.tacklerPos[0], r.tacklerPos[2], r.ballPos[0], r.ballPos[1], r.ballPos[2], r.tackleeFacing,
                      r.injury, r.ballHeld})
        EXPECT_EQ(w, 0);
    EXPECT_EQ(r.ballAngle, 512);
    EXPECT_EQ(TACKLE_isFromBehind(slider, nullptr), 0);
}

}  // namespace
