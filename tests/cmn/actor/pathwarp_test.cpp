// Path warps: the curve through its control points, the warped points of
// straight and bent curves, and an actor carried along a warp to its end.
#include <cmath>

#include "cmn/src/actor/pathwarp.h"
#include "tests/cmn/actor/actorfixture.h"

namespace {

constexpr double TWOPI = 6.283185307179586;

// From (ax, az) to (bx, bz), swaying sideways by sway x sin(πt), moving
// along the chord by t + back x sin(2πt) of its length.
struct LINE {
    float ax, az, bx, bz, sway, back;
};
void line(float *out, void *data, int32_t *facing, float t) {
    const LINE &l = *static_cast<const LINE *>(data);
    const float dx = l.bx - l.ax, dz = l.bz - l.az, len = std::sqrt(dx * dx + dz * dz);
    const float along = t + l.back * std::sin(static_cast<float>(TWOPI) * t);
    const float side = l.sway * std::sin(static_cast<float>(TWOPI / 2) * t);
    out[0] = l.ax + along * dx + (len > 0 ? side * dz / len : 0);
    out[1] = 0;
    out[2] = l.az + along * dz - (len > 0 ? side * dx / len : 0);
    *facing = 7;
}

// Out and back: it starts and ends on one point.
void loop(float *out, void *, int32_t *facing, float t) {
    out[0] = 40 * t * (1 - t);
    out[1] = 0;
    out[2] = 30 * t * (1 - t) * (1 - 2 * t);
    *facing = 0;
}

double turnsApart(double a, double b) {
    double d = std::fmod(a - b, 1.0);
    if (d > 0.5) d -= 1.0;
    if (d < -0.5) d += 1.0;
    return std::fabs(d);
}

void expectUnwarped(PATHWARP *w, const char *what) {
    SCOPED_TRACE(what);
    for (float t : {0.0f, 0.2f, 0.5f, 0.7f, 1.0f}) {
        float p[3], q[3];
        int32_t f = 0, g = 0;
        line(p, w->data, &f, t);
        PATHWARP_getWarppedPoint(q, w, &g, t);
        EXPECT_NEAR(q[0], p[0], 1e-3) << t;
        EXPECT_NEAR(q[2], p[2], 1e-3) << t;
        EXPECT_EQ(g, 7);
    }
}

TEST(PathWarp, AStraightCurveLeavesThePathAsItIs) {
    LINE l{10, -20, 70, 60, 6, 0};
    PATHWARP w{};
    PATHWARP_init(&w, line, &l);
    expectUnwarped(&w, "right after init");
    // Start and end along the chord keep the curve straight.
    const float chord = static_cast<float>(std::atan2(60.0, 80.0) / TWOPI);
    PATHWARP_setStartAngle(&w, chord);
    PATHWARP_setEndAngle(&w, chord);
    expectUnwarped(&w, "angles along the chord");
}

TEST(PathWarp, APathOnOnePointIsNotWarped) {
    PATHWARP w{};
    PATHWARP_init(&w, loop, nullptr);
    PATHWARP_setStartAngle(&w, 0.3f);
    PATHWARP_setEndAngle(&w, -0.2f);
    for (float t : {0.0f, 0.25f, 0.6f}) {
        float p[3], q[3];
        int32_t f;
        loop(p, nullptr, &f, t);
        PATHWARP_getWarppedPoint(q, &w, &f, t);
        EXPECT_EQ(q[0], p[0]);
        EXPECT_EQ(q[2], p[2]);
        EXPECT_EQ(PATHWARP_getTangentAngle(&w, t), 0.0f);
    }
}

TEST(PathWarp, TheCurveLeavesAtTheStartAngleAndArrivesAtTheEndAngle) {
    LINE l{0, 0, 0, 90, 0, 0};
    PATHWARP w{};
    PATHWARP_init(&w, line, &l);
    for (float start : {0.0f, 0.1f, -0.15f}) {
        for (float end : {0.25f, -0.2f, 0.75f}) {
            PATHWARP_setStartAngle(&w, start);
            PATHWARP_setEndAngle(&w, end);
            EXPECT_FLOAT_EQ(w.endAngle, end);
            EXPECT_LT(turnsApart(PATHWARP_getTangentAngle(&w, 0.0f), start), 1e-4) << start << " " << end;
            EXPECT_LT(turnsApart(PATHWARP_getTangentAngle(&w, 1.0f), end), 1e-4) << start << " " << end;
            float q[3];
            int32_t f;
            PATHWARP_getWarppedPoint(q, &w, &f, 1.0f);  // the end stays where it was
            EXPECT_NEAR(q[0], 0, 1e-3);
            EXPECT_NEAR(q[2], 90, 1e-3);
        }
    }
}

TEST(PathWarp, PointsBeyondTheChordEndsKeepTheirOffsetFromTheCurveEnds) {
    // Backing up by 0.3 puts t = 0.15 behind the start and t = 0.85 past
    // the end.
    LINE l{0, 0, 0, 90, 0, -0.3f};
    PATHWARP w{};
    PATHWARP_init(&w, line, &l);
    PATHWARP_setStartAngle(&w, 0.1f);
    PATHWARP_setEndAngle(&w, 0.2f);
    struct Case {
        float t;
        int end;
    } cases[] = {{0.15f, 0}, {0.85f, 3}};
    for (const Case &c : cases) {
        float p[3], q[3];
        int32_t f;
        line(p, &l, &f, c.t);
        ASSERT_TRUE(c.end ? p[2] > 90 : p[2] < 0);
        PATHWARP_getWarppedPoint(q, &w, &f, c.t);
        const float *chordEnd = c.end ? w.end : w.start, *curveEnd = w.control[c.end];
        const double offset = std::hypot(p[0] - chordEnd[0], p[2] - chordEnd[2]);
        EXPECT_NEAR(std::hypot(q[0] - curveEnd[0], q[2] - curveEnd[2]), offset, 1e-3) << c.t;
    }
}

class ActorWarp : public ActorTest {};

TEST_F(ActorWarp, TheEndAngleIsStoredInTurnsUnfolded) {
    LINE l{0, 0, 0, 90, 0, 0};
    _ACTOR_setupPathWarp__X(actor, line, 0, 0, &l, 0, 0.0f, 8.0f);
    _ACTOR_setPathWarpEndAngle__X(actor, 768);
    EXPECT_FLOAT_EQ(actor->pathWarp.endAngle, 0.75f);
    _ACTOR_setupPathWarp__X(actor, line, 0, 768, &l, 0, 0.0f, 8.0f);
    EXPECT_FLOAT_EQ(actor->pathWarp.endAngle, -0.25f);  // folded on set-up
    EXPECT_EQ(actor->pathWarp.active, 1);
    EXPECT_NEAR(_ACTOR_getPathWarpEndFaceAngle(actor), 7 - 256, 1);
    _ACTOR_clearPathWarp__X(actor);
    EXPECT_EQ(_ACTOR_getPathWarpEndFaceAngle(actor), actor->facing);
}

TEST_F(ActorWarp, AnActorFollowsTheWarpToItsEnd) {
    LINE l{0, 0, 0, 80, 5, 0};
    _ACTOR_setupPathWarp__X(actor, line, 0, 256, &l, 0, 0.0f, 8.0f);
    const int32_t end[3] = {40, 0, 70};
    _ACTOR_setPathWarpEndPos__X(actor, end);
    _ACTOR_setPathWarpEndAngle__X(actor, 256);  // the last leg again, toward the new end
    // A smooth blip during the warp moves its origin.
    _ACTOR_smoothBlip__X(actor, 8, 0, 4);
    tick(4);
    EXPECT_EQ(actor->pathWarp.active, 1);
    EXPECT_FLOAT_EQ(actor->pathWarp.t, 0.5f);
    EXPECT_EQ(actor->pathWarp.origin[0], 8 << 16);
    tick(4);
    EXPECT_EQ(actor->pathWarp.active, 0);
    EXPECT_EQ(actor->pathWarp.t, 1.0f);
    EXPECT_NEAR(actor->fixedX, 48 << 16, 2);
    EXPECT_NEAR(actor->fixedZ, 70 << 16, 2);
    EXPECT_NEAR(actor->facing, 256 + 7, 1);
    // Without the warp the animation moves the actor again.
    const int32_t x = actor->fixedX;
    tick(1);
    EXPECT_EQ(actor->fixedX, x);
}

}  // namespace
