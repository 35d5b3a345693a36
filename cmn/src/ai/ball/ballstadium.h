// The stadium test of the ball: a step of the forecast against the pitch's
// collision objects (advertising boards, walls), in floats.  Each object's
// box, grown by the margin, is tested before its triangles; of an object's
// triangles the first crossed in the file's order counts.
#pragma once
#include <cstdint>

struct COLLISION_OBJECT;

// While one lives, BALL_collisionCallback keeps the objects' grown boxes
// from one call to the next: for a run of forecast steps, during which the
// pitch's objects stay as they are.  Runs may nest.
struct BALLSTADIUMRUN {
    BALLSTADIUMRUN();
    ~BALLSTADIUMRUN();
    BALLSTADIUMRUN(const BALLSTADIUMRUN &) = delete;
    BALLSTADIUMRUN &operator=(const BALLSTADIUMRUN &) = delete;
};

// 1 when the segment p -> q (d = q - p) may meet the box grown by m: an end
// inside it, or the nearest entry plane's point within the box; outNormal
// gets that plane's outward axis.
int32_t boundingBoxSegmentIntersect(const float *boxMin, const float *boxMax, const float *p, const float *d,
                                    const float *q, float *outNormal, int32_t m);
// The fraction of the first triangle crossed, its normal in outNormal;
// -1.0 for none.
float objectPolygonSegmentIntersect(const COLLISION_OBJECT &object, const float *p, const float *d,
                                    float *outNormal, int32_t m);
// The fraction at which p + t d, moving against the face's normal n, meets
// the triangle a, b, c pushed out by m along n; -1.0 for none.
float polygonSegmentIntersect(const float *a, const float *b, const float *c, const float *n, const float *p,
                              const float *d, int32_t m);
// (plane - p) / d along the axis, 1.0 when outside 0 to 1.0.
float axialPlaneSegmentIntersect(float plane, int32_t axis, const float *p, const float *d);
