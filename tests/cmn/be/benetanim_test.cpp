// The explicit net animation: the unfolded grid's indices and links, one
// step's springs, ground and quantizing, the ball's push and the replay copy.
#include "cmn/src/be/benetanim.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Mesh {
    std::vector<COORD4> positions, rest;
    std::vector<BENETANIM_POINT> points;
    std::vector<BENETANIM_LINK> links;
    std::vector<int8_t> quantized;
    std::vector<int32_t> kinds;
    BENETANIM_MESH record{};
    Mesh(int32_t w, int32_t d, int32_t X, int32_t Z) {
        const size_t n = static_cast<size_t>(BENETANIM_pointCount(w, d, X, Z));
        positions.resize(n);
        rest.resize(n);
        points.resize(n);
        links.resize(n);
        quantized.resize(3 * n);
        kinds.resize(n);
        for (int32_t x = 0; x < X; ++x)
            for (int32_t z = 0; z < Z; ++z)
                if (int32_t i = getNetMeshIndex(x, z, w, d, X, Z); i >= 0)
                    positions[i] = rest[i] = {10.0f * x, 50.0f, 10.0f * z, 1.0f};
        record = {X, Z, positions.data(), rest.data(), points.data(), links.data(), quantized.data()};
    }
};

TEST(BeNetAnim, TheUnfoldedGridIndexesFlapsAndMiddle) {
    // Flaps one column wide and two rows deep beside three middle columns of four rows.
    static const struct {
        int32_t x, z, index;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, -1}, {1, 0, 2}, {1, 3, 5}, {3, 3, 13},
                 {4, 0, 14}, {4, 1, 15}, {4, 2, -1}, {5, 0, -1}, {-1, 0, -1}, {2, 4, -1}, {2, -1, -1}};
    for (const auto &c : cases) EXPECT_EQ(getNetMeshIndex(c.x, c.z, 1, 2, 5, 4), c.index) << c.x << "," << c.z;
    EXPECT_EQ(BENETANIM_pointCount(1, 2, 5, 4), 16);
}

TEST(BeNetAnim, LinksRunToTheFourNeighboursAndTheFlapsAreSewnOn) {
    Mesh plain(0, 0, 3, 3);
    ASSERT_EQ(BENETANIM_init(&plain.record, plain.kinds.data(), 0, 0, 1, 10, 1, 1, 0), 1);
    const BENETANIM_LINK &centre = plain.links[4];
    EXPECT_EQ(centre.count, 4);
    EXPECT_EQ((std::vector<int32_t>(centre.neighbour, centre.neighbour + 4)), (std::vector<int32_t>{5, 3, 7, 1}));
    EXPECT_EQ(centre.value[3], 20.0f);
    EXPECT_EQ(plain.links[0].count, 2);
    // Flaps of two columns and two rows beside three middle columns of four rows.
    Mesh box(2, 2, 7, 4);
    ASSERT_EQ(BENETANIM_init(&box.record, box.kinds.data(), 2, 2, 1, 10, 1, 1, 0), 1);
    auto at = [](int32_t x, int32_t z) { return getNetMeshIndex(x, z, 2, 2, 7, 4); };
    const BENETANIM_LINK &middle = box.links[at(3, 2)];
    ASSERT_EQ(middle.count, 4);
    EXPECT_EQ(middle.neighbour[2], at(5, 1));  // the right edge point, now the right flap's
    EXPECT_EQ(middle.neighbour[3], at(1, 1));  // the left edge point, now the left flap's
    // (3, 3) has no neighbour beyond the last row: z - 1, x + 1, x - 1.
    EXPECT_EQ(box.links[at(3, 3)].neighbour[1], at(6, 1));
    EXPECT_EQ(box.links[at(3, 3)].neighbour[2], at(0, 1));
    EXPECT_EQ(box.links[at(2, 2)].count, 0);
    EXPECT_EQ(box.links[at(4, 3)].count, 0);
    // Unusable meshes set nothing up.
    EXPECT_EQ(BENETANIM_init(nullptr, box.kinds.data(), 2, 2, 1, 10, 1, 1, 0), 0);
    uint8_t buffer[BENETANIM_REPLAYBYTES];
    EXPECT_EQ(BENETANIM_fillReplayBuffer(buffer), 0);
    EXPECT_EQ(BENETANIM_init(&box.record, box.kinds.data(), 4, 2, 1, 10, 1, 1, 0), 0);
}

TEST(BeNetAnim, AStepPullsAlongLinksStopsAtTheGroundAndKeepsFixedPoints) {
    // Two points in a column: a fixed one and a free one 4 units on.
    static const struct {
        float spring;
        float velocity;  // of the free point after one step
    } cases[] = {{2.0f, -0.8f}, {-2.0f, 0.08f}};  // a negative product is divided by 10
    for (const auto &c : cases) {
        Mesh m(0, 0, 1, 2);
        m.positions[1].z = m.rest[1].z = 4.0f;
        m.positions[0].z = m.rest[0].z = 0.0f;
        m.kinds = {BENETANIM_FIXED, 0};
        ASSERT_EQ(BENETANIM_init(&m.record, m.kinds.data(), 0, 0, 1, 10, c.spring, 1, 0), 1);
        m.points[1].velocity = {0, 0, 1, 0};
        BENETANIM_tick();
        EXPECT_FLOAT_EQ(m.points[1].velocity.z, 1.0f * 0.94f * 0.94f + c.velocity) << c.spring;
        EXPECT_FLOAT_EQ(m.positions[1].z, 4.0f + m.points[1].velocity.z) << c.spring;
        EXPECT_EQ(m.positions[0].z, 0.0f);
        EXPECT_EQ(m.points[0].velocity.z, 0.0f);
    }
    // Gravity drives a free point through the ground: it stops on it.
    Mesh m(0, 0, 1, 2);
    m.kinds = {BENETANIM_FIXED, 0};
    m.positions[1].y = 1.0f;
    ASSERT_EQ(BENETANIM_init(&m.record, m.kinds.data(), 0, 0, 1, 10, 0, 1, -50), 1);
    BENETANIM_tick();
    EXPECT_EQ(m.positions[1].y, 0.0f);
    EXPECT_EQ(m.points[1].velocity.y, 0.0f);
    EXPECT_EQ(m.positions[0].y, 50.0f);
    // A frozen point skips one velocity update.
    m.positions[1].y = 5.0f;
    m.points[1].velocity = {0, 0, 0, 0};
    m.points[1].freeze = 1;
    BENETANIM_tick();
    EXPECT_EQ(m.points[1].velocity.y, 0.0f);
    EXPECT_EQ(m.points[1].freeze, 0);
    BENETANIM_tick();
    EXPECT_LT(m.points[1].velocity.y, 0.0f);
}

TEST(BeNetAnim, OffsetsAreQuantizedWithinASignedByte) {
    Mesh m(0, 0, 1, 4);
    m.kinds = {BENETANIM_FIXED, BENETANIM_FIXED, BENETANIM_FIXED, BENETANIM_FIXED};
    m.positions[0].x += 200.0f;
    m.positions[1].y -= 200.0f;
    m.positions[2].z += 1.7f;
    m.positions[3].x -= 1.7f;
    ASSERT_EQ(BENETANIM_init(&m.record, m.kinds.data(), 0, 0, 2, 10, 1, 1, 0), 1);
    BENETANIM_tick();
    EXPECT_EQ((std::vector<int8_t>(m.quantized.begin(), m.quantized.end())),
              (std::vector<int8_t>{127, 0, 0, 0, -128, 0, 0, 0, 3, -3, 0, 0}));
    uint8_t buffer[BENETANIM_REPLAYBYTES + 4];
    std::fill(std::begin(buffer), std::end(buffer), 0xEE);
    EXPECT_EQ(BENETANIM_fillReplayBuffer(buffer), 12);
    EXPECT_EQ(buffer[0], 127);
    EXPECT_EQ(buffer[12], 0xEE);  // nothing past the mesh's bytes
    Mesh big(0, 0, 10, 20);
    ASSERT_EQ(BENETANIM_init(&big.record, big.kinds.data(), 0, 0, 1, 10, 1, 1, 0), 1);
    EXPECT_EQ(BENETANIM_fillReplayBuffer(buffer), BENETANIM_REPLAYBYTES);
    EXPECT_EQ(buffer[BENETANIM_REPLAYBYTES], 0xEE);
}

TEST(BeNetAnim, TheBallPushesItsSixNearestFreePoints) {
    Mesh m(0, 0, 10, 1);
    for (int32_t i = 0; i < 10; ++i) m.kinds[i] = i % 3 == 0 ? BENETANIM_FIXED : i == 5 ? BENETANIM_TIED : 0;
    ASSERT_EQ(BENETANIM_init(&m.record, m.kinds.data(), 0, 0, 1, 10, 1, 1, 0), 1);
    for (int32_t i = 0; i < 10; ++i) m.points[i].acceleration = {1.0f * i, 0, 0, 0};
    const COORD4 ball = {0, 50, 0, 1}, velocity = {0, 0, -7, 0};
    COORD4 reaction;
    // Free points 1, 2, 4, 5, 7, 8: all six, fixed 0, 3, 6 and 9 never.
    EXPECT_EQ(BENETANIM_collision(&ball, &velocity, &reaction), 6);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(m.points[i].velocity.z, i % 3 == 0 ? 0.0f : -7.0f) << i;
    EXPECT_EQ(reaction.x, 1.0f + 2 + 4 + 5 + 7 + 8);
    // The tied point is drawn back to its rest position.
    m.positions[5].y += 10.0f;
    const float before = m.positions[5].y;
    for (int32_t i = 0; i < 10; ++i) m.points[i].velocity = {0, 0, 0, 0};
    BENETANIM_tick();
    EXPECT_LT(m.positions[5].y, before);
}

}  // namespace
