// The stadium test over the pitch's collision objects, on geometry written
// by the collision writer.
#include "cmn/src/ai/ball/ballstadium.h"

#include "cmn/src/ai/ball/ballcoll.h"
#include "cmn/src/ai/rules/field.h"
#include "tests/cmn/ai/ball/ballenv.h"
#include "tools/lib/collidwriter.h"
#include "tools/lib/democollid.h"

namespace {

// Fixture that goes through the real loader: load() turns a list of objects into a file image in
// memory and hands it to the field code, and test() runs one segment against whatever was loaded
// last.
class StadiumTest : public BallTest {
protected:
    static void load(const std::vector<COLLIDOBJECT> &objects) {
        // The previous geometry goes first, so a test can load several lists in turn and meet only
        // the objects of the current one.
        FIELD_purgeCollisionGeometry();
        const std::vector<uint8_t> image = COLLIDWRITER_build(objects);
        // ASSERT_EQ returns from the function it stands in, so load() has to stay void, and a
        // failure here ends load() but not the calling test. Objects without triangles count too.
        ASSERT_EQ(FIELD_loadCollisionImage(image.data(), static_cast<int32_t>(image.size())),
                  static_cast<int32_t>(objects.size()));
    }
    // The ball's lowest point moves from a to b (whole units).
    static int32_t test(const std::array<int32_t, 3> &a, const std::array<int32_t, 3> &b, int32_t margin,
                        int32_t *normal) {
        int32_t p[3], q[3];
        // Positions go in as 16.16. The answer is the fraction of the way from a to b at the
        // contact, so FX / 2 is half way, and -FX means no contact.
        for (int32_t i = 0; i < 3; ++i) p[i] = a[i] * FX, q[i] = b[i] * FX;
        return BALL_collisionCallback(p, q, margin, normal);
    }
};

// One triangle with its normal, in a box of its own.
COLLIDOBJECT triangle(const std::array<float, 3> &a, const std::array<float, 3> &b, const std::array<float, 3> &c,
                      const std::array<float, 3> &n, const std::array<float, 3> &lo,
                      const std::array<float, 3> &hi) {
    COLLIDOBJECT o;
    // The box is taken as given and not worked out from the vertices, which lets a test cross a
    // box whose triangle lies elsewhere.
    o.boxMin = lo, o.boxMax = hi;
    o.vertices = {a, b, c};
    o.normals = {n};
    // The normal's index comes first, then the three vertices.
    o.triangles = {{0, 0, 1, 2}};
    return o;
}

// A face at depth z across x 0..100, y 0..60, facing -z.
COLLIDOBJECT wallAt(float z) {
    COLLIDOBJECT o = triangle({0, 0, z}, {100, 0, z}, {0, 60, z}, {0, 0, -1}, {0, 0, z}, {100, 60, z});
    o.vertices.push_back({100, 60, z});
    // The order 1, 3, 2 keeps the winding of the first triangle; the two share normal 0 and
    // together fill the rectangle.
    o.triangles.push_back({0, 1, 3, 2});
    return o;
}

TEST_F(StadiumTest, FirstHitOfTheBallsMiddle) {
    const COLLIDOBJECT board = COLLIDWRITER_box({0, 0, 100}, {100, 50, 110});
    // At x 20 and middle height 20 this face lies at z 115, since 0.6 * 20 = 0.8 * 15. A ball
    // going from z 90 to 130 meets it after 25 of 40 units: 0.625, or 40960.
    const COLLIDOBJECT slope = triangle({0, 0, 100}, {100, 0, 100}, {0, 80, 160}, {0, 0.6f, -0.8f},
                                        {0, 0, 100}, {100, 80, 160});
    COLLIDOBJECT empty = COLLIDWRITER_box({0, 0, 100}, {100, 50, 110});
    // The box stays in the ball's path, so the search must get past an object that has nothing to
    // hit.
    empty.triangles.clear();
    // Its box is crossed, its only triangle lies far to the side.
    const COLLIDOBJECT aside =
        triangle({500, 0, 100}, {600, 0, 100}, {500, 60, 100}, {0, 0, -1}, {0, 0, 95}, {600, 60, 105});
    // Fractions are those of the ball's middle. From z 90 to 110 the face at 100 comes after 10 of
    // 20 units, FX / 2; a margin of 5 puts it at 95, so FX / 4. From the top the middle falls from
    // 70 to 30 and meets 50 half way.
    const struct {
        const char *what;
        std::vector<COLLIDOBJECT> objects;
        std::array<int32_t, 3> a, b;  // the ball's lowest point; its middle is 7 higher
        int32_t margin;
        int32_t result;
        std::array<int32_t, 3> normal;
    } cases[] = {
        {"entry face of a board", {board}, {50, 13, 90}, {50, 13, 110}, 0, FX / 2, {0, 0, -FX}},
        {"the margin moves the face out", {board}, {50, 13, 90}, {50, 13, 110}, 5, FX / 4, {0, 0, -FX}},
        {"from its top", {board}, {50, 63, 105}, {50, 23, 105}, 0, FX / 2, {0, FX, 0}},
        {"leaving from inside", {board}, {50, 13, 105}, {50, 13, 125}, 0, -FX, {0, 0, 0}},
        {"starting inside the grown box, the face behind", {board}, {50, 13, 95}, {50, 13, 105}, 10, -FX,
         {0, 0, 0}},
        {"passing beside", {board}, {150, 13, 90}, {150, 13, 110}, 0, -FX, {0, 0, 0}},
        {"a sloped face, its normal truncated", {slope}, {20, 13, 90}, {20, 13, 130}, 0, 40960, {0, 39321, -52428}},
        {"the first triangle in the file counts, not the nearest", {[] {
             COLLIDOBJECT o = wallAt(120);
             const COLLIDOBJECT near = wallAt(100);
             o.vertices.insert(o.vertices.end(), near.vertices.begin(), near.vertices.end());
             // Vertices 4 to 6 are the near wall's, appended after the far wall's four. The near
             // face would give 10 / 40, the far one gives 30 / 40, and the expected 3 / 4 shows
             // that file order decides.
             o.triangles.push_back({0, 4, 5, 6});
             // The box has to reach forward to z 100 to hold both walls.
             o.boxMin[2] = 100;
             return o;
         }()},
         {50, 13, 90}, {50, 13, 130}, 0, 3 * FX / 4, {0, 0, -FX}},
        {"the first object hit in order", {wallAt(120), wallAt(100)}, {50, 13, 90}, {50, 13, 130}, 0, 3 * FX / 4,
         {0, 0, -FX}},
        {"no triangles, then a box crossed but not its triangle, then the board", {empty, aside, board},
         {50, 13, 90}, {50, 13, 110}, 0, FX / 2, {0, 0, -FX}},
        {"no motion", {board}, {50, 13, 100}, {50, 13, 100}, 20, -FX, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        load(c.objects);
        // Values other than zero show that a miss clears the normal and does not just leave it.
        int32_t normal[3] = {1, 2, 3};
        EXPECT_NEAR(test(c.a, c.b, c.margin, normal), c.result, 1);
        EXPECT_EQ(std::vector<int32_t>(normal, normal + 3), std::vector<int32_t>(c.normal.begin(), c.normal.end()));
    }
}

TEST_F(StadiumTest, TheDemoBoardsStopShotsWideOfTheGoalAndOverTheTouchlines) {
    load(DEMOCOLLID_boards(3552, 5520));
    // Half the pitch sizes passed above. The board faces stand 240 units outside the lines: from
    // 200 to 260 that is 40 of 60 units, from 220 to 250 it is 20 of 30, both 2 / 3.
    const int32_t hl = 2760, hw = 1776;
    const struct {
        const char *what;
        std::array<int32_t, 3> a, b;
        int32_t result;
        std::array<int32_t, 3> normal;
    } cases[] = {
        {"wide of the goal at +z", {600, 0, hl + 200}, {600, 0, hl + 260}, 2 * FX / 3, {0, 0, -FX}},
        {"wide of the goal at -z", {-900, 10, -hl - 200}, {-900, 10, -hl - 260}, 2 * FX / 3, {0, 0, FX}},
        {"over a touchline", {hw + 200, 0, 1300}, {hw + 260, 0, 1300}, 2 * FX / 3, {-FX, 0, 0}},
        {"over the other, where two boards meet", {-hw - 220, 0, 520}, {-hw - 250, 0, 520}, FX * 2 / 3,
         {FX, 0, 0}},
        {"over the boards", {600, 60, hl + 200}, {600, 60, hl + 260}, -FX, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int32_t normal[3];
        EXPECT_NEAR(test(c.a, c.b, 0, normal), c.result, 1);
        EXPECT_EQ(std::vector<int32_t>(normal, normal + 3), std::vector<int32_t>(c.normal.begin(), c.normal.end()));
    }
}

TEST_F(StadiumTest, ABallOutOfPlayReboundsOffABoard) {
    // The runner's board stands from z -3008 to -3000 behind the -z goal.
    place(600, 0, -2900);
    kick(0, 0, -4 * FX);
    const BALLFORECAST &fc = Ball.forecast;
    // With -1 for no contact, this must hold before the offset is used as a ring index.
    ASSERT_NE(fc.firstStadiumHitOffset, -1);
    const int32_t hit = fc.firstStadiumHitOffset;
    // The ball's edge meets the face: its middle stays the radius off it.
    EXPECT_NEAR(fc.ring[hit].z / 65536.0, -2993.0, 0.01);
    EXPECT_LT(fc.ring[hit - 1].z, fc.ring[hit - 2].z);
    EXPECT_GT(fc.ring[hit + 1].z, fc.ring[hit].z);
    // Never through it (the float fraction is truncated to 16.16).
    for (int32_t i = 0; i < fc.count; ++i) EXPECT_GE(fc.ring[i].z, -2993 * FX - 16) << i;
}

// The stadium test as written first: every object's box test, then its
// triangles.  The callback skips the box test for boxes well clear of the
// segment and must answer exactly as this does.
int32_t referenceCallback(const int32_t *start, const int32_t *end, int32_t margin, int32_t *outNormal) {
    // Cleared before any return, so a miss leaves a zero normal.
    for (int32_t i = 0; i < 3; ++i) outNormal[i] = 0;
    float p[3], q[3], d[3];
    for (int32_t i = 0; i < 3; ++i) {
        p[i] = static_cast<float>(start[i]) / 65536.0f;
        q[i] = static_cast<float>(end[i]) / 65536.0f;
    }
    // Callers pass the ball's lowest point; the segment tested is that of its middle.
    p[1] += static_cast<float>(Ball.radius);
    q[1] += static_cast<float>(Ball.radius);
    for (int32_t i = 0; i < 3; ++i) d[i] = q[i] - p[i];
    if (d[0] == 0.0f && d[1] == 0.0f && d[2] == 0.0f) return -65536;
    for (int32_t i = 0; i < Field.collisionCount; ++i) {
        const COLLISION_OBJECT &o = Field.collisionObjects[i];
        float scratch[3] = {0.0f, 0.0f, 0.0f}, normal[3] = {0.0f, 0.0f, 0.0f};
        // The box's own normal lands in scratch and is dropped; the one reported comes from the
        // triangle.
        if (!boundingBoxSegmentIntersect(o.boxMin, o.boxMax, p, d, q, scratch, margin)) continue;
        const float t = objectPolygonSegmentIntersect(o, p, d, normal, margin);
        // A fraction outside 0 to 1 is no contact on this segment, and the search goes on. The
        // first object with a valid one ends it, even if a later object is nearer.
        if (t >= 0.0f && t <= 1.0f) {
            for (int32_t k = 0; k < 3; ++k) outNormal[k] = static_cast<int32_t>(normal[k] * 65536.0f);
            return static_cast<int32_t>(t * 65536.0f);
        }
    }
    return -65536;
}

TEST_F(StadiumTest, SkippingClearBoxesAnswersAsTestingEveryBox) {
    load(DEMOCOLLID_boards(3552, 5520));
    std::vector<std::array<float, 6>> boxes;
    for (int32_t i = 0; i < Field.collisionCount; ++i) {
        const COLLISION_OBJECT &o = Field.collisionObjects[i];
        boxes.push_back({o.boxMin[0], o.boxMin[1], o.boxMin[2], o.boxMax[0], o.boxMax[1], o.boxMax[2]});
    }
    ASSERT_FALSE(boxes.empty());
    // A fixed seed gives the same segments on each run, so the n printed on failure can be
    // reproduced.
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    // 16.16 coordinate within `spread` units of a box face, or anywhere.
    auto near = [&](float face, int32_t spread) {
        // With a spread of 2 the remainder runs from 0 to 262143 and the offset from -2 units to
        // just under +2. The 64-bit type keeps the subtraction signed.
        const int64_t off = static_cast<int64_t>(next() % (2u * spread * 65536u)) - int64_t{spread} * 65536;
        return static_cast<int32_t>(static_cast<int64_t>(face * 65536.0f) + off);
    };
    int32_t hits = 0, skipped = 0;
    for (int32_t n = 0; n < 200000; ++n) {
        const auto &box = boxes[next() % boxes.size()];
        // Half of the segments start within 2 units of a face, where skipping a box wrongly would
        // show first.
        const int32_t spread = (n & 3) == 0 ? 200 : (n & 3) == 1 ? 20 : 2;
        int32_t a[3], b[3];
        for (int32_t i = 0; i < 3; ++i) {
            // Picks the low or the high face of the axis. Height is lowered by the radius because
            // the callback adds it back, which puts the ball's middle near the face.
            const float face = box[(next() & 1) ? i : i + 3] - (i == 1 ? static_cast<float>(Ball.radius) : 0.0f);
            a[i] = near(face, spread);
            // Short steps as the forecast takes, and some long ones; some
            // stay on a face's plane.
            const uint32_t kind = next() % 8;
            // Kind 0 gives no motion on this axis, kinds 1 to 5 a step from -4 to just under +4
            // units, and 6 and 7 a fresh point near the same face.
            b[i] = kind == 0 ? a[i] : kind < 6 ? a[i] + static_cast<int32_t>(next() % 0x80000) - 0x40000 : near(face, spread);
        }
        const int32_t margin = static_cast<int32_t>(next() % 4) * 7;
        // Different start values make a normal left unwritten by either side show up as a
        // mismatch.
        int32_t got[3] = {1, 1, 1}, want[3] = {2, 2, 2};
        const int32_t r = BALL_collisionCallback(a, b, margin, got);
        ASSERT_EQ(r, referenceCallback(a, b, margin, want)) << n;
        ASSERT_EQ(std::vector<int32_t>(got, got + 3), std::vector<int32_t>(want, want + 3)) << n;
        hits += r != -65536;
        // Counts answers of no contact, not boxes passed over.
        skipped += r == -65536;
    }
    // Both answers came up often.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(skipped, 1000);
}

TEST_F(StadiumTest, NoObjectsNoContact) {
    FIELD_purgeCollisionGeometry();
    int32_t normal[3];
    // The segment has length, so the answer comes from the empty list and not from a lack of
    // motion.
    EXPECT_EQ(test({0, 0, 0}, {0, 0, 100}, 7, normal), -FX);
}

TEST_F(StadiumTest, EntryPlaneOfTheGrownBox) {
    const float lo[3] = {0, 0, 0}, hi[3] = {10, 10, 10};
    const struct {
        float p[3], d[3];
        int32_t margin;
        int32_t answer;
        float normal[3];
    } cases[] = {
        {{-10, 5, 5}, {30, 0, 0}, 0, 1, {-1, 0, 0}},
        {{20, 5, 5}, {-30, 0, 0}, 2, 1, {1, 0, 0}},
        // The nearest plane's point lies off the box: no entry.
        {{-10, 30, 5}, {20, -10, 0}, 0, 0, {-1, 0, 0}},
        // Short of the box: the plane's fraction counts as 1.0, no entry.
        {{-10, 5, 5}, {5, 0, 0}, 0, 0, {-1, 0, 0}},
        // An end inside the grown box answers at once.
        {{-1, 5, 5}, {-5, 0, 0}, 2, 1, {9, 9, 9}},
    };
    for (const auto &c : cases) {
        // The nines mark a normal that was not written, as the last row expects.
        float q[3], normal[3] = {9, 9, 9};
        // The function wants the end point as well as the direction, and the two must agree. In
        // the third row x reaches 0 half way, where y is still 25, above the box's 10.
        for (int32_t i = 0; i < 3; ++i) q[i] = c.p[i] + c.d[i];
        EXPECT_EQ(boundingBoxSegmentIntersect(lo, hi, c.p, c.d, q, normal, c.margin), c.answer) << c.p[0];
        // The normal is compared for answers of 0 as well: it may be filled in without an entry,
        // so a caller has to look at the answer first.
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(normal[i], c.normal[i]) << c.p[0];
    }
}

}  // namespace
