// The goal net's cloth model (see rmnetmodel.h).
#include "cmn/src/rm/rmnetmodel.h"

#include <cmath>
#include <initializer_list>

namespace {

// Builds the goal net's cloth once, as tables of points, springs and textured triangles on a
// 32-unit lattice. The order of the build matters: points come first, then inverse masses, then
// springs and triangles, because the later passes find their points by position and drop springs
// whose two ends are both fixed. The finished model sits in a function-local static and is handed
// out by const reference, so a lookup by position searches the same numbering the builder
// produced.
constexpr float STEP = 32.0f;
constexpr float LEFT = -192.0f, RIGHT = 192.0f, BACK = -128.0f, TOP = 128.0f;

struct Builder {
    RMNETMODEL m{};
    int32_t points = 0, springs = 0, triangles = 0;

    void point(float x, float y, float z) {
        m.points[3 * points] = x;
        m.points[3 * points + 1] = y;
        m.points[3 * points + 2] = z;
        ++points;
    }
    int32_t at(float x, float y, float z) const {
        // Exact float comparison works here because each coordinate is a small multiple of 32,
        // which a float holds without rounding.
        for (int32_t i = 0; i < points; ++i)
            if (m.points[3 * i] == x && m.points[3 * i + 1] == y && m.points[3 * i + 2] == z) return i;
        return -1;
    }
    void spring(int32_t a, int32_t b, int32_t type) {
        if (a < 0 || b < 0 || springs >= RMNET_SPRINGS) return;
        // Two fixed ends could not move, so such a spring is dropped; the masses must therefore be
        // filled in before the first call. This removes the springs along the ground and the goal
        // line, and leaves 100 for the roof, 56 for the sides and 80 for the back: exactly the 236
        // of the table.
        if (m.inverseMasses[a] == 0.0f && m.inverseMasses[b] == 0.0f) return;
        m.springs[springs++] = {static_cast<int16_t>(a), static_cast<int16_t>(b), type};
    }
    // Two triangles of a lattice square; uv maps a lattice position.
    template <typename UV>
    void square(const float (&c)[4][3], UV uv) {
        // The corners come as base, first axis, second axis, opposite corner, so both triangles
        // share the diagonal from 0 to 3.
        static const int32_t order[2][3] = {{0, 1, 3}, {0, 3, 2}};
        for (const auto &tri : order) {
            if (triangles >= RMNET_TRIANGLES) return;
            for (int32_t k = 0; k < 3; ++k) {
                const float *p = c[tri[k]];
                m.triangles[triangles][k] = static_cast<int16_t>(at(p[0], p[1], p[2]));
                uv(p[0], p[1], p[2], m.uv[3 * triangles + k]);
            }
            ++triangles;
        }
    }
};

RMNETMODEL build() {
    Builder b;
    // Ground perimeter: the left side from the goal line back, the back
    // from left to right, the right side from the back to the goal line.
    for (int32_t j = 0; j <= 4; ++j) b.point(LEFT, 0.0f, -STEP * j);
    for (int32_t j = 1; j <= 11; ++j) b.point(LEFT + STEP * j, 0.0f, BACK);
    for (int32_t j = 4; j >= 0; --j) b.point(RIGHT, 0.0f, -STEP * j);
    // Roof: 21 + 5 x column + row, row 0 at the back.
    for (int32_t c = 0; c <= 12; ++c)
        for (int32_t r = 0; r <= 4; ++r) b.point(LEFT + STEP * c, TOP, BACK + STEP * r);
    // Walls at y = 32, 64 and 96: left side back to front, right side front
    // to back, back from right to left.
    for (int32_t level = 1; level <= 3; ++level) {
        // Each level adds 5 + 5 + 11 = 21 points, so the total is 21 on the ground, 65 on the roof
        // and 63 here: the 149 the table holds. The back row runs from x 160 to -160 because the
        // side loops already made its corners.
        const float y = STEP * level;
        for (int32_t j = 0; j <= 4; ++j) b.point(LEFT, y, BACK + STEP * j);
        for (int32_t j = 0; j <= 4; ++j) b.point(RIGHT, y, -STEP * j);
        for (int32_t j = 0; j <= 10; ++j) b.point(160.0f - STEP * j, y, BACK);
    }
    for (int32_t i = 0; i < RMNET_POINTS; ++i) {
        const float x = b.m.points[3 * i], y = b.m.points[3 * i + 1], z = b.m.points[3 * i + 2];
        // Testing z alone pins the posts and the roof's front edge together. Of the roof's back
        // edge just the two corners are held; the points between them hang free.
        const bool fixed = y == 0.0f || z == 0.0f || (y == TOP && z == BACK && (x == LEFT || x == RIGHT));
        b.m.inverseMasses[i] = fixed ? 0.0f : 1.0f;
    }
    // Roof springs; its side and back borders are ropes.
    for (int32_t c = 0; c <= 12; ++c)
        for (int32_t r = 0; r <= 4; ++r) {
            const float x = LEFT + STEP * c, z = BACK + STEP * r;
            if (c < 12) b.spring(b.at(x, TOP, z), b.at(x + STEP, TOP, z), r == 0 ? 0 : 1);
            if (r < 4) b.spring(b.at(x, TOP, z), b.at(x, TOP, z + STEP), c == 0 || c == 12 ? 0 : 1);
        }
    // Side walls; their back vertical edges are ropes.
    for (float x : {LEFT, RIGHT})
        for (int32_t level = 0; level <= 3; ++level)
            for (int32_t j = 0; j <= 4; ++j) {
                const float y = STEP * level, z = BACK + STEP * j;
                if (j < 4) b.spring(b.at(x, y, z), b.at(x, y, z + STEP), 1);
                b.spring(b.at(x, y, z), b.at(x, y + STEP, z), j == 0 ? 0 : 1);
            }
    // The back wall; its corner columns belong to the sides.
    for (int32_t level = 0; level <= 3; ++level)
        for (int32_t c = 0; c <= 12; ++c) {
            const float x = LEFT + STEP * c, y = STEP * level;
            // At level 0 both ends lie on the ground, so spring() discards this row.
            if (c < 12) b.spring(b.at(x, y, BACK), b.at(x + STEP, y, BACK), 1);
            if (c > 0 && c < 12) b.spring(b.at(x, y, BACK), b.at(x, y + STEP, BACK), 1);
        }
    // Triangles with their planar unwrap, 1/64 per unit.
    auto roofUV = [](float x, float, float z, float *uv) { uv[0] = (z + 96.0f) / 64.0f, uv[1] = (x + 32.0f) / 64.0f; };
    // One texture repeat covers two lattice squares: z from -128 to 0 gives u from -0.5 to 1.5.
    auto leftUV = [](float, float y, float z, float *uv) { uv[0] = (z + 96.0f) / 64.0f, uv[1] = (y - 32.0f) / 64.0f; };
    auto rightUV = [](float, float y, float z, float *uv) { uv[0] = (-z - 32.0f) / 64.0f, uv[1] = (y - 32.0f) / 64.0f; };
    auto backUV = [](float x, float y, float, float *uv) { uv[0] = (-x + 32.0f) / 64.0f, uv[1] = (y - 32.0f) / 64.0f; };
    for (int32_t c = 0; c < 12; ++c)
        for (int32_t r = 0; r < 4; ++r) {
            const float x = LEFT + STEP * c, z = BACK + STEP * r;
            const float q[4][3] = {{x, TOP, z}, {x + STEP, TOP, z}, {x, TOP, z + STEP}, {x + STEP, TOP, z + STEP}};
            b.square(q, roofUV);
        }
    for (float x : {LEFT, RIGHT})
        for (int32_t level = 0; level < 4; ++level)
            for (int32_t j = 0; j < 4; ++j) {
                const float y = STEP * level, z = BACK + STEP * j;
                const float q[4][3] = {{x, y, z}, {x, y, z + STEP}, {x, y + STEP, z}, {x, y + STEP, z + STEP}};
                if (x == LEFT)
                    b.square(q, leftUV);
                else
                    b.square(q, rightUV);
            }
    for (int32_t level = 0; level < 4; ++level)
        for (int32_t c = 0; c < 12; ++c) {
            const float x = LEFT + STEP * c, y = STEP * level;
            const float q[4][3] = {{x, y, BACK}, {x + STEP, y, BACK}, {x, y + STEP, BACK}, {x + STEP, y + STEP, BACK}};
            b.square(q, backUV);
        }
    b.m.pointCount = b.points;
    b.m.springCount = b.springs;
    b.m.triangleCount = b.triangles;
    return b.m;
}

}  // namespace

const RMNETMODEL &RMNETMODEL_get() {
    // Built by the first caller; C++ guarantees that a local static is initialised once even when
    // threads race for it.
    static const RMNETMODEL model = build();
    return model;
}

// Takes unwidened lattice coordinates and needs an exact match: (-192, 0, -32) gives 1, while a
// position between lattice points gives -1.
int32_t RMNETMODEL_pointAt(float x, float y, float z) {
    const RMNETMODEL &m = RMNETMODEL_get();
    for (int32_t i = 0; i < RMNET_POINTS; ++i)
        if (m.points[3 * i] == x && m.points[3 * i + 1] == y && m.points[3 * i + 2] == z) return i;
    return -1;
}
