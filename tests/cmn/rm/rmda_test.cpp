// Draw-array batches: capacity in triangles, the texture list's spans, the
// corners of plain, centred and turned quads, and what a render draws.
#include "cmn/src/rm/rmda.h"

#include <array>
#include <cmath>
#include <cstring>

#include "core/mem.h"
#include "core/shape.h"
#include "tools/lib/shapewriter.h"

#include "tests/cmn/rm/rmfixture.h"
#include "tests/cmn/rm/rmpage.h"

namespace {

class RmDa : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        // A 64 x 32 page with a 16 x 8 sub-image at (32, 8) and a 4 x 4 one.
        const std::vector<uint8_t> bytes =
            pageWithHotspots(64, 32, {{code("mark"), 32, 8, 16, 8}, {code("dot "), 0, 0, 4, 4}});
        image = MEM_allocalign("rmda page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(image, bytes.data(), bytes.size());
        tex.image = static_cast<SHAPE *>(image);
        tex.pageId = code("page");
        tex.inUse = 1;
    }
    void TearDown() override {
        RMDA_purge(&da);
        sgrda_purge();
        MEM_free(image);
    }
    void *image = nullptr;
    SGR_Texture tex{};
    RMDA da{};
};

TEST_F(RmDa, SpansStopOneTexelShortOfTheSubImagesFarEdges) {
    const char *names[] = {"mark", "dot"};
    ASSERT_EQ(RMDA_init(&da, &tex, 8, 2, names), 1);
    const RMDATEXENTRY *e = RMDA_getTexture(&da, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->width, 16);
    EXPECT_EQ(e->height, 8);
    EXPECT_FLOAT_EQ(e->u, 32.0f / 64);
    EXPECT_FLOAT_EQ(e->v, 8.0f / 32);
    EXPECT_FLOAT_EQ(e->du, 15.0f / 64);
    EXPECT_FLOAT_EQ(e->dv, 7.0f / 32);
    EXPECT_EQ(RMDA_getTexture(&da, 1)->width, 4);  // a short name packs with spaces
    EXPECT_EQ(RMDA_getTexture(&da, 2), nullptr);

    // Width and height 0 take the sub-image's size; its texture corners are
    // the span's.
    RMDA_lock(&da);
    RMDA_addTexQuad(&da, 0, 0xFF102030u, 0, 0.0f, 0.0f, 100.0f, 50.0f, 0.0f);
    ASSERT_EQ(da.count, 2);
    // Triangles (A, D, C) and (A, B, D).
    const float want[6][4] = {{100, 50, 0.5f, 0.25f},     {116, 58, 47.0f / 64, 15.0f / 32},
                              {100, 58, 0.5f, 15.0f / 32}, {100, 50, 0.5f, 0.25f},
                              {116, 50, 47.0f / 64, 0.25f}, {116, 58, 47.0f / 64, 15.0f / 32}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(da.coords[i].x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(da.coords[i].y, want[i][1]) << i;
        EXPECT_FLOAT_EQ(da.coords[i].z, 1.0f);
        EXPECT_FLOAT_EQ(da.coords[i].w, 1.0f);
        EXPECT_FLOAT_EQ(da.uvs[i].x, want[i][2]) << i;
        EXPECT_FLOAT_EQ(da.uvs[i].y, want[i][3]) << i;
        EXPECT_FLOAT_EQ(da.uvs[i].z, 1.0f);
        EXPECT_EQ(da.colours[i], 0xFF102030u);
    }
}

TEST_F(RmDa, CapacityCountsTrianglesAndAFullRecordWritesNothing) {
    static const struct {
        int32_t freeTriangles;
        int32_t quadAdds, triAdds;  // triangles each kind adds to an empty record of that room
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 2, 1}};
    const float tri[6] = {0, 0, 10, 0, 0, 10};
    for (const auto &c : cases) {
        const char *names[] = {"mark"};
        ASSERT_EQ(RMDA_init(&da, &tex, c.freeTriangles, 1, names), 1);
        RMDA_lock(&da);
        RMDA_addTexQuad(&da, 0, 0xFFFFFFFFu, 0, 8, 8, 0, 0, 0);
        EXPECT_EQ(da.count, c.quadAdds) << c.freeTriangles;
        RMDA_lock(&da);
        RMDA_addGouraudTri(&da, tri, 0xFF00FF00u);
        EXPECT_EQ(da.count, c.triAdds) << c.freeTriangles;
        // Beyond the room nothing more is written: the read-ahead padding
        // past the last triangle stays clear.
        for (int i = 0; i < 4; ++i) RMDA_addGouraudTri(&da, tri, 0xFF00FF00u);
        EXPECT_EQ(da.count, c.freeTriangles);
        for (int v = c.freeTriangles * 3; v < c.freeTriangles * 3 + RMDA_READAHEAD; ++v)
            EXPECT_EQ(da.colours[v], 0u);
        RMDA_purge(&da);
    }
}

TEST_F(RmDa, ATurnedQuadLiesAroundItsPointWithTheHalvedSizeOnlyWhenCentred) {
    const char *names[] = {"mark"};
    ASSERT_EQ(RMDA_init(&da, &tex, 8, 1, names), 1);
    static const struct {
        int32_t fromMiddle;
        float angle;
        float ax, ay, dx, dy;  // corners A and D
    } cases[] = {
        {0, 0.0f, 200, 100, 220, 110},   // from the corner
        {1, 0.0f, 190, 95, 210, 105},    // centred, half extents
        {0, 0.25f, 210, 80, 190, 120},   // turned a quarter: full extents about (x, y)
        {1, 0.25f, 205, 90, 195, 110},   // turned and halved
    };
    for (const auto &c : cases) {
        RMDA_lock(&da);
        RMDA_addTexQuad(&da, 0, 0xFFFFFFFFu, c.fromMiddle, 20, 10, 200, 100, c.angle);
        ASSERT_EQ(da.count, 2);
        EXPECT_NEAR(da.coords[0].x, c.ax, 1e-3) << c.fromMiddle << " " << c.angle;
        EXPECT_NEAR(da.coords[0].y, c.ay, 1e-3) << c.fromMiddle << " " << c.angle;
        EXPECT_NEAR(da.coords[1].x, c.dx, 1e-3) << c.fromMiddle << " " << c.angle;
        EXPECT_NEAR(da.coords[1].y, c.dy, 1e-3) << c.fromMiddle << " " << c.angle;
    }
}

TEST_F(RmDa, RenderDrawsOnlyWhatWasFilled) {
    ASSERT_EQ(RMDA_init(&da, nullptr, 4, 0, nullptr), 1);
    EXPECT_EQ(da.uvs, nullptr);
    CALLLOG_clear();
    RMDA_lock(&da);
    RMDA_render(&da);
    EXPECT_EQ(rmtest::entries(), (std::vector<std::string>{"SGRDA_lock", "SGRDA_unlock"}));
    const float tri[6] = {0, 0, 10, 0, 0, 10};
    RMDA_addGouraudTri(&da, tri, 0xFF0000FFu);
    RMDA_addTexQuad(&da, 0, 0xFFFFFFFFu, 0, 8, 8, 0, 0, 0);  // no texture: refused
    CALLLOG_clear();
    RMDA_render(&da);
    EXPECT_EQ(rmtest::entries(), (std::vector<std::string>{"SGRDA_unlock", "SGRDA_render(1)"}));
    EXPECT_EQ(da.coords[2].y, 10.0f);
    RMDA other{};
    EXPECT_EQ(RMDA_init(&other, nullptr, -1, 0, nullptr), 0);
}

}  // namespace
