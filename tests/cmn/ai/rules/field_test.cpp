// The pitch record, area tests, clamps, restart positions and the stadium
// collision objects (from images and files of the collision writer).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/rules/field.h"
#include "core/mem.h"
#include "ps2/src/fs/fs.h"
#include "tests/ps2/main/hostdata.h"
#include "tests/support/printlines.h"
#include "tools/lib/collidwriter.h"

namespace {

using P = std::array<int32_t, 3>;

// Wraps a raw coordinate triple so that one comparison covers all three values.
P point(const int32_t *p) { return P{p[0], p[1], p[2]}; }

// A 74 x 115-yard pitch: half width 1,776, half length 2,760, penalty
// areas' front lines at |z| = 1,896.
constexpr int32_t W = 3552, L = 5520;

// Every test starts from the same standard pitch with no collision objects and with the printed
// lines being recorded. Tests that need another size or a collision image load it over this state.
class Pitch : public HostData {
protected:
    void SetUp() override {
        FS_init();
        Field = FIELD{};
        Ball = BALL{};
        // Must come before the field is set up, since that call loads the file when it exists; one
        // left by an earlier test would add objects to the record.
        removeFile(collidFile);
        ASSERT_EQ(FIELD_initField(W, L), 0);
        PRINTLINES_start();
    }
    void TearDown() override {
        FIELD_purgeField();
        FS_purge();
    }
    static void writeCollid(const std::vector<COLLIDOBJECT> &objects) {
        const std::vector<uint8_t> img = COLLIDWRITER_build(objects);
        writeBytes(collidFile, std::string(img.begin(), img.end()));
    }
    static constexpr const char *collidFile = "data/cmn/be/collid1.bin";
};

// Both sizes are odd, so the divisions have remainders: 3841 / 2 gives 1920, 5521 / 4 gives 1380
// and 5521 / 6 gives 920. The markings follow from 48 units to a yard: the area's front line lies
// 18 yards, or 864, inside the goal line, and 2760 - 864 = 1896.
TEST_F(Pitch, RecordOfAnOddSizedPitchTruncatesItsHalves) {
    ASSERT_EQ(FIELD_initField(3841, 5521), 0);
    EXPECT_EQ(Field.halfWidth, 1920);
    EXPECT_EQ(Field.halfLength, 2760);
    EXPECT_EQ(Field.boxLineZ, 1896);
    EXPECT_EQ(Field.sixYardLineZ, 2472);
    EXPECT_EQ(Field.quarterLength, 1380);
    EXPECT_EQ(Field.thirdLineZ[0], -920);
    EXPECT_EQ(Field.thirdLineZ[1], 920);
    EXPECT_EQ(Field.goalLineZ[0], -2760);
    EXPECT_EQ(point(Field.penaltySpot0), (P{0, 0, -2184}));
    EXPECT_EQ(point(Field.penaltySpot1), (P{0, 0, 2184}));
    const P entrances[4] = {{2640, 0, -80}, {2640, 0, 80}, {1440, 0, -112}, {1440, 0, 112}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(point(Field.entrance[i]), entrances[i]) << i;
    for (int e = 0; e < 2; ++e)
        EXPECT_EQ(point(Field.goalMidpoint[e]),
                  (P{0, 0, e ? 2760 : -2760}));
    EXPECT_EQ(Field.boxHalfWidth, 1056);
    EXPECT_EQ(Field.goalHalfWidth, 192);
    EXPECT_EQ(Field.goalAreaHalfWidth, 480);
    EXPECT_EQ(Field.collisionCount, 0);  // no collision file
    EXPECT_EQ(Field.collisionObjects, nullptr);
}

TEST_F(Pitch, NonPositiveSizesAreRefused) {
    for (const auto &[w, l] : {std::pair{0, L}, {W, 0}, {-3552, L}, {W, -1}}) {
        // Restarts the recording for each pair, so the count of one below means one message per
        // refusal and not a running total.
        PRINTLINES_start();
        EXPECT_EQ(FIELD_initField(w, l), -1) << w << " x " << l;
        EXPECT_EQ(PRINTLINES_starting("FIELD_initField").size(), 1u);
        EXPECT_EQ(Field.width, W);  // the record is left as it was
    }
}

// The two area tests treat their edges differently. The general one leaves out its lines (1896 and
// 1056 give 0) and has no limit behind the goal, so z = 3000 counts. The one for a given end
// includes its lines but stops at the goal line, 2760. The rows for end 5 give the same answers as
// end 0.
TEST_F(Pitch, AreaTestsOnAndAroundTheLines) {
    enum Test { PENALTY, BOX1, BOX0, BOX5, PLAYING };
    const struct {
        Test test;
        int32_t x, z, expected;
    } cases[] = {
        {PENALTY, 0, 1897, 1},     {PENALTY, 0, 1896, 0},     {PENALTY, 1055, 2000, 1}, {PENALTY, 1056, 2000, 0},
        {PENALTY, -1055, -1897, 1}, {PENALTY, 0, 3000, 1},    {PENALTY, 0, 0, 0},
        {BOX1, 0, 1896, 1},        {BOX1, 1056, 2760, 1},     {BOX1, 1057, 2000, 0},    {BOX1, 0, 2761, 0},
        {BOX1, 0, 1895, 0},        {BOX1, 0, -2000, 0},
        {BOX0, 0, -1896, 1},       {BOX0, -1056, -2760, 1},   {BOX0, 0, -1895, 0},      {BOX0, 0, 2000, 0},
        {BOX5, 0, -2000, 1},       {BOX5, 0, 2000, 0},
        {PLAYING, 1776, 2760, 1},  {PLAYING, -1776, -2760, 1}, {PLAYING, 1777, 0, 0},   {PLAYING, 0, -2761, 0},
    };
    for (const auto &c : cases) {
        const int32_t pos[3] = {c.x, 0, c.z};
        // Neither expected value is -1, so a test kind without a case in the switch would fail
        // instead of matching by chance.
        int32_t got = -1;
        switch (c.test) {
            case PENALTY: got = FIELD_inpenaltyarea(pos); break;
            case BOX1: got = FIELD_inSpecifiedPenaltyBox(1, pos); break;
            case BOX0: got = FIELD_inSpecifiedPenaltyBox(0, pos); break;
            case BOX5: got = FIELD_inSpecifiedPenaltyBox(5, pos); break;
            case PLAYING: got = FIELD_inPlayingArea(pos); break;
        }
        EXPECT_EQ(got, c.expected) << "test " << c.test << " at (" << c.x << ", " << c.z << ")";
    }
}

// The clamp stops 16 inside the lines: 1776 - 16 = 1760 and 2760 - 16 = 2744. It leaves the height
// alone, while the two restart positions set it to 0. Those take their side from the sign of x and
// their end from the sign of z, with z = 0 counting as the positive end.
TEST_F(Pitch, ClampsAndRestartPositions) {
    const struct {
        P in, kept, goalKick, corner;
    } cases[] = {
        {{100, 5, -200}, {100, 5, -200}, {464, 0, -2504}, {1760, 0, -2732}},
        {{1776, 0, 0}, {1760, 0, 0}, {464, 0, 2504}, {1760, 0, 2732}},
        {{-100, 0, L / 2 + 40}, {-100, 0, 2744}, {-464, 0, 2504}, {-1760, 0, 2732}},
        {{-5000, 7, -9000}, {-1760, 7, -2744}, {-464, 0, -2504}, {-1760, 0, -2732}},
    };
    for (const auto &c : cases) {
        // The nines show that each function writes all three coordinates, the zero height
        // included.
        P kept = c.in, goalKick{9, 9, 9}, corner{9, 9, 9};
        FIELD_keep_in_bounds(kept.data());
        FIELD_get_goalkick_position(c.in.data(), goalKick.data());
        FIELD_get_corner_position(c.in.data(), corner.data());
        EXPECT_EQ(kept, c.kept) << c.in[0] << ", " << c.in[2];
        EXPECT_EQ(goalKick, c.goalKick) << c.in[0] << ", " << c.in[2];
        EXPECT_EQ(corner, c.corner) << c.in[0] << ", " << c.in[2];
    }
}

// With the front line at 1896 and the half width at 1056, a corrected destination lies at z = 1896
// - 32 = 1864 or at x = 1056 + 32 = 1088. Only the coordinate that crosses is changed.
TEST_F(Pitch, DestinationsKeptOutsideThePenaltyArea) {
    // boxLineZ 1,896: the test starts 144 in front of it, moves the
    // destination to 32 in front of it, or 32 beside the area's side line.
    const struct {
        int32_t end;
        P ref, pos;
        // The ball must be in the half of the area being guarded. The rows use 0 for end 1 and -1
        // for end 0, so the halfway line itself counts for end 1.
        int32_t ballZ;
        P expected;
    } cases[] = {
        {1, {0, 0, 1000}, {0, 0, 2500}, 0, {0, 0, 2500}},        // too far from the area
        {1, {0, 0, 1800}, {0, 0, 2500}, -100, {0, 0, 2500}},     // the ball in the other half
        {1, {0, 0, 1850}, {0, 0, 2500}, 1000, {0, 0, 1864}},     // stopped in front of the line
        {0, {0, 0, 1850}, {0, 0, 2500}, 1000, {0, 0, 2500}},     // the other end's area
        {0, {0, 0, -1850}, {0, 0, -2500}, -1, {0, 0, -1864}},
        {1, {0, 0, 1850}, {0, 0, 0}, 0, {0, 0, 0}},              // the step leaves the area
        {1, {1100, 0, 1900}, {900, 0, 1900}, 0, {1088, 0, 1900}}, // beside the area
        {0, {-1100, 0, -1900}, {-900, 0, -1900}, -10, {-1088, 0, -1900}},
        {1, {1200, 0, 1900}, {900, 0, 1900}, 0, {900, 0, 1900}}, // the step stays 32 beyond the side
    };
    for (const auto &c : cases) {
        Ball.pos[2] = c.ballZ;
        P pos = c.pos;
        FIELD_keep_outside_penaltyarea(c.end, c.ref.data(), pos.data());
        EXPECT_EQ(pos, c.expected) << "end " << c.end << " from (" << c.ref[0] << ", " << c.ref[2] << ")";
    }
}

// A cube with the same bounds on each axis and no vertices, normals or triangles, so its three
// counts load as 0.
COLLIDOBJECT bare(float lo, float hi) {
    COLLIDOBJECT o;
    o.boxMin = {lo, lo, lo};
    o.boxMax = {hi, hi, hi};
    return o;
}

// One object per shape: a box alone, a box with unused pairs (read past),
// a box with its faces.
std::vector<COLLIDOBJECT> shapes() {
    COLLIDOBJECT withPairs = bare(-1.5f, 2.25f);
    // These three pairs take 12 bytes in the image. If the loader did not step over them, it would
    // misread the object that follows, which is why the box with faces comes last.
    withPairs.extra = {{1, 2}, {3, 4}, {5, 6}};
    return {bare(0, 1), withPairs, COLLIDWRITER_box({10, 0, -20}, {30, 48, -12})};
}

// The assertions here return only from this helper, and the caller carries on. They check the
// counts before the arrays are indexed.
void expectShapes(int32_t first) {
    const COLLISION_OBJECT *o = Field.collisionObjects;
    EXPECT_EQ(o[first].boxMax[2], 1.0f);
    EXPECT_EQ(o[first].countA + o[first].countB + o[first].countC, 0);
    EXPECT_EQ(o[first + 1].boxMin[1], -1.5f);
    EXPECT_EQ(o[first + 1].boxMax[0], 2.25f);
    const COLLISION_OBJECT &box = o[first + 2];
    EXPECT_EQ(box.boxMin[2], -20.0f);
    EXPECT_EQ(box.boxMax[1], 48.0f);
    ASSERT_EQ(box.countA, 8);
    ASSERT_EQ(box.countB, 6);
    ASSERT_EQ(box.countC, 12);
    EXPECT_EQ(box.vertices[3 * 7 + 0], 30.0f);  // the high corner
    EXPECT_EQ(box.vertices[3 * 7 + 2], -12.0f);
    EXPECT_EQ(box.normals[3 * 5 + 2], 1.0f);  // the +z face
    // Each triangle is four numbers: the index of its normal, then three vertex indices. All
    // twelve are compared with a freshly built box.
    const COLLIDOBJECT want = COLLIDWRITER_box({10, 0, -20}, {30, 48, -12});
    for (int t = 0; t < 12; ++t)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(box.triangles[4 * t + k], want.triangles[t][k]) << t << "," << k;
}

TEST_F(Pitch, CollisionFileLoadedAndPurged) {
    // The free memory is measured with nothing loaded, so the comparison at the end shows whether
    // the purge gives back everything the load took.
    FIELD_purgeField();
    const int32_t before = MEM_totalunused(0);
    writeCollid(shapes());
    ASSERT_EQ(FIELD_initField(W, L), 0);
    ASSERT_EQ(Field.collisionCount, 3);
    expectShapes(0);
    EXPECT_TRUE(PRINTLINES_starting("FIELD").empty());
    FIELD_purgeField();
    EXPECT_EQ(Field.collisionCount, 0);
    EXPECT_EQ(Field.collisionObjects, nullptr);
    EXPECT_EQ(MEM_totalunused(0), before);
}

TEST_F(Pitch, TruncatedImagesKeepTheWholeObjectsBeforeTheCut) {
    const std::vector<uint8_t> img = COLLIDWRITER_build(shapes());
    // The offsets follow the image layout: a 12-byte header, 32 bytes for the bare box, then 32
    // plus 12 for the box with pairs. The second object therefore starts at 44 and the third at
    // 88.
    const int32_t second = 12 + 32, third = second + 32 + 12, end = static_cast<int32_t>(img.size());
    const struct {
        // The cuts fall just before, on and after object boundaries. At 43 bytes the first object
        // is one byte short and nothing is kept, at 44 it is whole, and at 128 the third has begun
        // but lacks part of its data.
        int32_t size, kept;
    } cases[] = {{0, 0}, {11, 0}, {12, 0}, {second - 1, 0}, {second, 1}, {third - 1, 1}, {third + 40, 2},
                 {end - 1, 2}, {end, 3}};
    for (const auto &c : cases) {
        FIELD_purgeField();
        PRINTLINES_start();
        std::vector<uint8_t> cut(img.begin(), img.begin() + c.size);
        EXPECT_EQ(FIELD_loadCollisionImage(cut.data(), c.size), c.kept) << c.size;
        EXPECT_EQ(Field.collisionCount, c.kept) << c.size;
        EXPECT_EQ(Field.collisionObjects != nullptr, c.kept > 0) << c.size;
        // Every shortened image must leave a message, even when no object survives; only the
        // complete one loads silently.
        EXPECT_EQ(PRINTLINES_starting("FIELD").empty(), c.size == end) << c.size;
    }
}

TEST_F(Pitch, CorruptObjectsAreDroppedAndTheRestKept) {
    // A triangle naming a normal or a vertex past its array drops only its
    // own object.
    std::vector<COLLIDOBJECT> objects = shapes();
    COLLIDOBJECT badNormal = COLLIDWRITER_box({0, 0, 0}, {1, 1, 1});
    // A box has 6 normals and 8 vertices, so the index 6 here and the 8 below are the first values
    // past the end of their arrays.
    badNormal.triangles[11][0] = 6;
    COLLIDOBJECT badVertex = COLLIDWRITER_box({0, 0, 0}, {1, 1, 1});
    badVertex.triangles[3][2] = 8;
    objects.insert(objects.begin(), badNormal);
    // The bad objects end up at positions 0 and 2, ahead of and between good ones. The survivors
    // must close up to indices 0 to 2, which is what the shape check reads.
    objects.insert(objects.begin() + 2, badVertex);
    std::vector<uint8_t> img = COLLIDWRITER_build(objects);
    FIELD_purgeField();
    EXPECT_EQ(FIELD_loadCollisionImage(img.data(), static_cast<int32_t>(img.size())), 3);
    expectShapes(0);
    EXPECT_EQ(PRINTLINES_starting("FIELD: collision object").size(), 2u);

    // A huge stated count allocates no more than the image can hold.
    img = COLLIDWRITER_build(shapes());
    // Bytes 8 to 11 of the header hold the object count, and all bits set makes it far larger than
    // the image. The loader must still return the three objects that are there.
    for (int i = 8; i < 12; ++i) img[i] = 0xFF;
    FIELD_purgeField();
    const int32_t before = MEM_totalunused(0);
    EXPECT_EQ(FIELD_loadCollisionImage(img.data(), static_cast<int32_t>(img.size())), 3);
    expectShapes(0);
    FIELD_purgeField();
    EXPECT_EQ(MEM_totalunused(0), before);
}

}  // namespace
