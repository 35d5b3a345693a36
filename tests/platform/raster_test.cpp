// The GS rasteriser and pixel stage: coverage by the fill rule for
// sprites, triangles, strips, fans and lines, window coordinates, scissor,
// Gouraud colour, the depth test, masked writes per frame format, the
// scan-line mask, refused list data and the fast path against the
// reference.  Every scene is a GIF packet of A+D writes; expectations are
// rectangles, half-planes and known ramps computed here.
#include "platform/gs/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "platform/gs/gif.h"
#include "platform/gs/gsbands.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"

namespace {

// The random scenes' generator: next(n) is below n.
struct SceneRandom {
    uint32_t s;
    uint32_t operator()(uint32_t n) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    }
    // Random bytes over the upper half of graphics memory (blocks 8192 to
    // 16383), where the scenes' textures mostly lie.
    void fillUpperHalf() {
        uint8_t *mem = GSMEM_writable();
        for (uint32_t i = GSMEM_BYTES / 2; i < GSMEM_BYTES; i++) mem[i] = static_cast<uint8_t>((*this)(256));
    }
};

constexpr uint32_t W = 64;  // the default frame: 64 x 64 PSMCT32 at page 0

uint64_t frame(uint32_t fbp, uint32_t fbw, uint32_t psm, uint32_t mask = 0) {
    return fbp | static_cast<uint64_t>(fbw) << 16 | static_cast<uint64_t>(psm) << 24 | static_cast<uint64_t>(mask) << 32;
}
uint64_t zbuf(uint32_t zbp, uint32_t psm, bool zmsk) {
    return zbp | static_cast<uint64_t>(psm & 0xFu) << 24 | static_cast<uint64_t>(zmsk) << 32;
}
uint64_t scissor(uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1) {
    return x0 | static_cast<uint64_t>(x1) << 16 | static_cast<uint64_t>(y0) << 32 | static_cast<uint64_t>(y1) << 48;
}
uint64_t xyz(uint32_t x, uint32_t y, uint32_t z = 0) {
    return x | static_cast<uint64_t>(y) << 16 | static_cast<uint64_t>(z) << 32;
}
uint64_t ztest(uint32_t ztst) { return 1u << 16 | ztst << 17; }
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 0x80) { return r | g << 8 | b << 16 | a << 24; }

// A GIF packet of A+D writes, sent on PATH2 when it goes out of scope.
class Packet {
public:
    ~Packet() { send(); }
    Packet &ad(uint32_t reg, uint64_t value) {
        writes_.push_back({value, reg});
        return *this;
    }
    Packet &prim(uint32_t type, bool gouraud = false) { return ad(GSREG_PRIM, type | (gouraud ? 8u : 0u)); }
    Packet &colour(uint32_t c) { return ad(GSREG_RGBAQ, c); }
    Packet &v(uint32_t x16, uint32_t y16, uint32_t z = 0) { return ad(GSREG_XYZ2, xyz(x16, y16, z)); }
    // A vertex in whole pixels.
    Packet &px(uint32_t x, uint32_t y, uint32_t z = 0) { return v(x * 16, y * 16, z); }
    void send() {
        if (writes_.empty()) return;
        std::vector<uint64_t> q{static_cast<uint64_t>(writes_.size()) | 1ull << 15 | 1ull << 60, GIF_AD};
        for (auto [value, reg] : writes_) q.push_back(value), q.push_back(reg);
        GIF_send(GIF_PATH2, q.data(), static_cast<uint32_t>(q.size() / 2));
        writes_.clear();
    }

private:
    std::vector<std::pair<uint64_t, uint64_t>> writes_;
};

using Mask = std::vector<uint8_t>;  // W x W, 1 where covered

class Raster : public testing::Test {
protected:
    void SetUp() override {
        GS_reset();
        GSMEM_clear();
        GSRASTER_setreference(0);
        Packet()
            .ad(GSREG_FRAME_1, frame(0, 1, GSMEM_PSMCT32))
            .ad(GSREG_ZBUF_1, zbuf(8, GSMEM_PSMZ32, true))
            .ad(GSREG_SCISSOR_1, scissor(0, W - 1, 0, W - 1))
            .ad(GSREG_TEST_1, ztest(1))
            .ad(GSREG_XYOFFSET_1, 0);
    }
    void TearDown() override { GSRASTER_setreference(0); }
    static uint32_t pixel(uint32_t x, uint32_t y) { return GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, x, y); }
    static Mask covered() {
        Mask m(W * W);
        for (uint32_t y = 0; y < W; y++)
            for (uint32_t x = 0; x < W; x++) m[y * W + x] = pixel(x, y) != 0;
        return m;
    }
    template <class F>
    static Mask expected(F inside) {
        Mask m(W * W);
        for (int32_t y = 0; y < static_cast<int32_t>(W); y++)
            for (int32_t x = 0; x < static_cast<int32_t>(W); x++) m[y * W + x] = inside(x, y);
        return m;
    }
    static Mask rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {  // half-open
        return expected([=](int32_t x, int32_t y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    // Draws scene(seed) on the fast path and on the reference and expects
    // the same local memory, with no error.
    template <class Scene>
    void expectPathsAgree(Scene scene, std::initializer_list<uint32_t> seeds) {
        static std::vector<uint8_t> fast(GSMEM_BYTES);
        for (uint32_t seed : seeds) {
            SetUp();
            Packet().ad(GSREG_XYOFFSET_1, 16 * 1024 | static_cast<uint64_t>(16 * 1024) << 32);
            scene(seed);
            std::memcpy(fast.data(), GSMEM_bytes(), GSMEM_BYTES);
            SetUp();
            GSRASTER_setreference(1);
            Packet().ad(GSREG_XYOFFSET_1, 16 * 1024 | static_cast<uint64_t>(16 * 1024) << 32);
            scene(seed);
            EXPECT_EQ(std::memcmp(fast.data(), GSMEM_bytes(), GSMEM_BYTES), 0) << "seed " << seed;
            EXPECT_EQ(GS_error(), 0) << GS_message();
        }
    }
    static int32_t count(const Mask &m) {
        int32_t n = 0;
        for (uint8_t b : m) n += b;
        return n;
    }
};

// ------------------------------------------------------------ coverage

TEST_F(Raster, SpritesCoverTheirHalfOpenRectangle) {
    struct Case {
        uint32_t x0, y0, x1, y1;  // 12.4
        int32_t px0, py0, px1, py1;
    } cases[] = {
        {16, 32, 96, 80, 1, 2, 6, 5},
        {24, 40, 104, 88, 2, 3, 7, 6},  // odd coordinates: x 1.5 to 6.5
        {17, 47, 31, 49, 2, 3, 2, 4},   // narrower than a pixel centre: nothing
        {104, 88, 24, 40, 2, 3, 7, 6},  // the corners given the other way round
        {0, 0, W * 16 + 80, W * 16 + 80, 0, 0, W, W},  // past the scissor
    };
    for (const Case &c : cases) {
        SetUp();
        Packet().prim(6).colour(rgba(1, 2, 3)).v(c.x0, c.y0).v(c.x1, c.y1);
        EXPECT_EQ(covered(), rect(c.px0, c.py0, c.px1, c.py1)) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    }
    Packet().prim(6).colour(rgba(10, 20, 30, 40)).px(0, 0).px(1, 1);
    EXPECT_EQ(pixel(0, 0), rgba(10, 20, 30, 40));
}

// Triangles sharing an edge cover every pixel of their union once.
TEST_F(Raster, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    struct Quad {
        uint32_t x[4], y[4];  // 12.4, in order round the quad
    } quads[] = {
        {{16, 400, 400, 16}, {16, 16, 400, 400}},       // a square, split on its diagonal
        {{21, 517, 611, 40}, {9, 77, 700, 555}},        // a skewed quad at odd coordinates
        {{0, 1008, 1000, 8}, {500, 3, 520, 1015}},      // a thin diamond
    };
    for (const Quad &q : quads) {
        Mask seen(W * W), sum(W * W);
        for (int32_t t = 0; t < 2; t++) {
            SetUp();
            const int32_t a = t ? 2 : 0;
            Packet().prim(3).colour(rgba(9, 9, 9)).v(q.x[a], q.y[a]).v(q.x[a + 1], q.y[a + 1]).v(q.x[(a + 2) % 4], q.y[(a + 2) % 4]);
            const Mask m = covered();
            for (size_t i = 0; i < m.size(); i++) {
                EXPECT_FALSE(m[i] && seen[i]) << "pixel " << i % W << "," << i / W << " drawn twice";
                seen[i] |= m[i];
            }
        }
        // The union against a point-in-quad test with the top-left rule at
        // the quad's outer edges (the quads are convex, listed clockwise).
        const Mask want = expected([&](int32_t x, int32_t y) {
            for (int32_t i = 0; i < 4; i++) {
                const int64_t x0 = q.x[i], y0 = q.y[i], x1 = q.x[(i + 1) % 4], y1 = q.y[(i + 1) % 4];
                const int64_t e = (x1 - x0) * (y * 16 - y0) - (y1 - y0) * (x * 16 - x0);
                const bool topLeft = y1 < y0 || (y1 == y0 && x1 > x0);
                if (e < 0 || (e == 0 && !topLeft)) return false;
            }
            return true;
        });
        EXPECT_EQ(seen, want);
    }
}

// Small triangles (boxes from one to a dozen pixels wide, whose rows are
// found either pixel by pixel or from the edges' bounds), either winding,
// their vertices often on pixel corners or halves so that edges pass
// through sample points: each covers what the point-in-triangle test with
// the top-left rule gives.
TEST_F(Raster, SmallTrianglesCoverTheirSamplesByTheFillRule) {
    SceneRandom next{77};
    for (int32_t i = 0; i < 1500; i++) {
        const uint32_t w = 8 + next(12 * 16), h = 8 + next(12 * 16), grid = next(3) == 0 ? ~15u : next(2) ? ~7u : ~0u;
        const uint32_t bx = 16 + next(32 * 16), by = 16 + next(32 * 16);
        int64_t x[3], y[3];
        for (int32_t k = 0; k < 3; k++) x[k] = (bx + next(w)) & grid, y[k] = (by + next(h)) & grid;
        Packet().prim(3).colour(rgba(1, 2, 3)).v(x[0], y[0]).v(x[1], y[1]).v(x[2], y[2]);
        const int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (area < 0) std::swap(x[1], x[2]), std::swap(y[1], y[2]);
        const Mask want = expected([&](int32_t px, int32_t py) {
            if (area == 0) return false;
            for (int32_t k = 0; k < 3; k++) {
                const int64_t x0 = x[k], y0 = y[k], x1 = x[(k + 1) % 3], y1 = y[(k + 1) % 3];
                const int64_t e = (x1 - x0) * (py * 16 - y0) - (y1 - y0) * (px * 16 - x0);
                const bool topLeft = y1 < y0 || (y1 == y0 && x1 > x0);
                if (e < 0 || (e == 0 && !topLeft)) return false;
            }
            return true;
        });
        ASSERT_EQ(covered(), want) << "triangle " << i;
        Packet().prim(6).colour(0).px(0, 0).px(W, W);
    }
}

// A strip, a fan and a pair of triangles of one square give the square
// of the sprite with the same corners.
TEST_F(Raster, StripFanAndListOfOneQuadMatchItsSprite) {
    const Mask square = rect(3, 4, 20, 30);
    struct Case {
        const char *what;
        uint32_t type;
        std::vector<std::pair<uint32_t, uint32_t>> vertices;
    } cases[] = {
        {"strip", 4, {{3, 4}, {20, 4}, {3, 30}, {20, 30}}},
        {"fan", 5, {{3, 4}, {20, 4}, {20, 30}, {3, 30}}},
        {"list", 3, {{3, 4}, {20, 4}, {3, 30}, {20, 4}, {20, 30}, {3, 30}}},
        {"sprite", 6, {{3, 4}, {20, 30}}},
    };
    for (const Case &c : cases) {
        SetUp();
        Packet p;
        p.prim(c.type).colour(rgba(5, 5, 5));
        for (auto [x, y] : c.vertices) p.px(x, y);
        p.send();
        EXPECT_EQ(covered(), square) << c.what;
    }
}

// A line covers the pixels from its first end point (included) to its
// second (excluded) along its major axis, the nearest pixel on the other;
// the segments of a line strip meet without overlap.
TEST_F(Raster, LinesAndLineStripsFollowTheEndPointRule) {
    using Pixels = std::set<std::pair<int32_t, int32_t>>;
    struct Case {
        const char *what;
        uint32_t type;
        std::vector<std::pair<uint32_t, uint32_t>> vertices;  // 12.4
        Pixels want;
    } cases[] = {
        {"horizontal", 1, {{32, 48}, {112, 48}}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {"right to left", 1, {{112, 48}, {32, 48}}, {{7, 3}, {6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {"vertical at a half", 1, {{40, 16}, {40, 64}}, {{3, 1}, {3, 2}, {3, 3}}},
        {"diagonal", 1, {{16, 16}, {80, 80}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"shallow", 1, {{0, 0}, {64, 16}}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"strip", 2, {{0, 0}, {48, 0}, {48, 48}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}},
        {"zero length", 1, {{48, 48}, {48, 48}}, {}},
    };
    for (const Case &c : cases) {
        SetUp();
        Packet p;
        p.prim(c.type).colour(rgba(7, 7, 7));
        for (auto [x, y] : c.vertices) p.v(x, y);
        p.send();
        Pixels got;
        for (uint32_t y = 0; y < W; y++)
            for (uint32_t x = 0; x < W; x++)
                if (pixel(x, y)) got.insert({x, y});
        EXPECT_EQ(got, c.want) << c.what;
    }
}

TEST_F(Raster, ScissorClipsInclusively) {
    // The triangle (0, 0), (64, 0), (0, 64) covers x + y < 64.
    Packet().ad(GSREG_SCISSOR_1, scissor(10, 40, 5, 30)).prim(3).colour(rgba(1, 1, 1)).px(0, 0).px(64, 0).px(0, 64);
    EXPECT_EQ(covered(), expected([](int32_t x, int32_t y) { return x + y < 64 && x >= 10 && x <= 40 && y >= 5 && y <= 30; }));
    SetUp();
    Packet().ad(GSREG_SCISSOR_1, scissor(10, 40, 5, 30)).prim(0).colour(rgba(1, 1, 1)).px(9, 5).px(10, 5).px(40, 30).px(41, 30);
    EXPECT_EQ(covered(), expected([](int32_t x, int32_t y) { return (x == 10 && y == 5) || (x == 40 && y == 30); }));
    // A viewport clipped to nothing draws nothing.
    SetUp();
    Packet().ad(GSREG_SCISSOR_1, scissor(20, 19, 0, 63)).prim(6).colour(rgba(1, 1, 1)).px(0, 0).px(64, 64);
    EXPECT_EQ(count(covered()), 0);
}

// Strips of 32 and 48 pixels across a 640-pixel frame, as the full-screen
// passes draw them: no seam, no overlap, the last 48-pixel strip clipped.
TEST_F(Raster, VerticalStripsLeaveNoSeams) {
    for (uint32_t step : {32u, 48u}) {
        SetUp();
        Packet p;
        p.ad(GSREG_FRAME_1, frame(0, 11, GSMEM_PSMCT32)).ad(GSREG_SCISSOR_1, scissor(0, 639, 0, 7)).prim(6);
        for (uint32_t x = 0, i = 1; x < 640; x += step, i++) p.colour(rgba(i, 0, 0)).px(x, 0).px(x + step, 8);
        p.send();
        for (uint32_t y = 0; y < 9; y++)
            for (uint32_t x = 0; x < 704; x++) {
                const uint32_t want = y < 8 && x < 640 ? rgba(x / step + 1, 0, 0) : 0;
                ASSERT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 11, x, y), want) << step << ": " << x << "," << y;
            }
    }
}

// ------------------------------------------------------------ coordinates

TEST_F(Raster, XyOffsetPlacesVerticesInTheBuffer) {
    struct Case {
        uint32_t ofx, ofy, x, y;  // 12.4
        uint32_t px, py;
    } cases[] = {
        {27648, 29184, 2048 * 16, 2048 * 16, 320, 224},   // the 640 x 448 frame's middle
        {27648, 29184, 27648, 29184, 0, 0},
        {27648, 29184, 27648 + 639 * 16, 29184 + 447 * 16, 639, 447},
        {30720, 30720, 2048 * 16, 2048 * 16, 128, 128},   // a 256 x 256 target's middle
        {30720, 30720, 30720 + 255 * 16 + 7, 30720 + 8, 255, 1},  // points round to the nearest pixel
    };
    for (const Case &c : cases) {
        SetUp();
        Packet()
            .ad(GSREG_FRAME_1, frame(0, 10, GSMEM_PSMCT32))
            .ad(GSREG_SCISSOR_1, scissor(0, 639, 0, 447))
            .ad(GSREG_XYOFFSET_1, c.ofx | static_cast<uint64_t>(c.ofy) << 32)
            .prim(0)
            .colour(rgba(1, 2, 3))
            .v(c.x, c.y);
        EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 10, c.px, c.py), rgba(1, 2, 3)) << c.px << "," << c.py;
        EXPECT_EQ(GS_error(), 0);
    }
}

// ------------------------------------------------------------ shading

TEST_F(Raster, GouraudRampMatchesTheAnalyticRampWithinOne) {
    Packet()
        .ad(GSREG_FRAME_1, frame(0, 4, GSMEM_PSMCT32))
        .ad(GSREG_SCISSOR_1, scissor(0, 255, 0, 15))
        .prim(3, true)
        .colour(rgba(0, 200, 0, 0)).px(0, 0)
        .colour(rgba(255, 200, 0, 0)).px(256, 0)
        .colour(rgba(0, 200, 0, 0)).px(0, 16)
        .colour(rgba(255, 200, 0, 0)).px(256, 0)
        .colour(rgba(255, 200, 0, 0)).px(256, 16)
        .colour(rgba(0, 200, 0, 0)).px(0, 16);
    for (uint32_t y = 0; y < 16; y++)
        for (uint32_t x = 0; x < 256; x++) {
            const uint32_t p = GSTEST_readpixel(GSMEM_PSMCT32, 0, 4, x, y);
            const int32_t want = static_cast<int32_t>(255 * x / 256);
            ASSERT_LE(std::abs(static_cast<int32_t>(p & 0xFF) - want), 1) << x << "," << y;
            ASSERT_EQ(p >> 8, 200u) << x << "," << y;
        }
    // Flat shading takes the last vertex's colour.
    Packet().prim(3).colour(rgba(1, 0, 0)).px(0, 0).colour(rgba(2, 0, 0)).px(16, 0).colour(rgba(3, 0, 0)).px(0, 16);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 4, 2, 2), rgba(3, 0, 0));
}

// ------------------------------------------------------------ depth

TEST_F(Raster, DepthTestTable) {
    struct Format {
        uint32_t psm, max;
    } formats[] = {{GSMEM_PSMZ32, 0xFFFFFFFFu}, {GSMEM_PSMZ24, 0xFFFFFFu}, {GSMEM_PSMZ16, 0xFFFFu}, {GSMEM_PSMZ16S, 0xFFFFu}};
    const uint32_t old = 0x8000;
    for (const Format &f : formats)
        for (uint32_t ztst = 0; ztst < 4; ztst++)
            for (bool zmsk : {false, true})
                for (uint32_t z : {old - 1, old, old + 1, 0xFFFFFFFFu}) {
                    SetUp();
                    GSTEST_writepixel(f.psm, 8 * 32, 1, 5, 5, old);
                    GSTEST_writepixel(f.psm, 8 * 32, 1, 5, 6, 0xFFFFFFFFu);  // the top byte Z24 keeps
                    Packet().ad(GSREG_ZBUF_1, zbuf(8, f.psm, zmsk)).ad(GSREG_TEST_1, ztest(ztst)).prim(0).colour(rgba(1, 1, 1)).px(5, 5, z);
                    const uint32_t clamped = z > f.max ? f.max : z;
                    const bool pass = ztst == 1 || (ztst == 2 && clamped >= old) || (ztst == 3 && clamped > old);
                    SCOPED_TRACE(testing::Message() << "psm " << f.psm << " ztst " << ztst << " zmsk " << zmsk << " z " << z);
                    EXPECT_EQ(pixel(5, 5), pass ? rgba(1, 1, 1) : 0u);
                    EXPECT_EQ(GSTEST_readpixel(f.psm, 8 * 32, 1, 5, 5), pass && !zmsk ? clamped : old);
                }
    // GEQUAL keeps the nearer (larger) depth: the far sprite drawn second loses.
    SetUp();
    Packet().ad(GSREG_ZBUF_1, zbuf(8, GSMEM_PSMZ24, false)).ad(GSREG_TEST_1, ztest(2)).prim(6)
        .colour(rgba(1, 0, 0)).px(0, 0, 500).px(8, 8, 500).colour(rgba(2, 0, 0)).px(4, 4, 400).px(12, 12, 400);
    EXPECT_EQ(pixel(5, 5), rgba(1, 0, 0));
    EXPECT_EQ(pixel(10, 10), rgba(2, 0, 0));
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMZ24, 8 * 32, 1, 5, 5), 500u);
}

// ------------------------------------------------------------ writes

TEST_F(Raster, FrameMaskPerFormatAndScanMask) {
    struct Case {
        uint32_t psm, before, mask, after;
    } cases[] = {
        {GSMEM_PSMCT32, 0xAAAAAAAAu, 0x00FF00FFu, 0x12AA56AAu},
        {GSMEM_PSMCT32, 0xAAAAAAAAu, 0, 0x12345678u},
        {GSMEM_PSMCT24, 0xAAAAAAAAu, 0x0000FF00u, 0xAA34AA78u},  // the top byte is left alone
        // 16-bit: 0x12345678 is R 0x78 G 0x56 B 0x34 A 0x12, 5 bits each and
        // A's top bit: 0x194F; the mask's green and alpha bits keep those of
        // 0xAAAA.
        {GSMEM_PSMCT16, 0xAAAAu, 0, 0x194Fu},
        {GSMEM_PSMCT16, 0xAAAAu, 0x8000FF00u, 0x9AAFu},
        {GSMEM_PSMCT16S, 0xAAAAu, 0x8000FF00u, 0x9AAFu},
    };
    for (const Case &c : cases) {
        SetUp();
        const bool wide = c.psm == GSMEM_PSMCT32 || c.psm == GSMEM_PSMCT24;
        GSTEST_writepixel(wide ? GSMEM_PSMCT32 : c.psm, 0, 1, 9, 17, c.before);
        Packet().ad(GSREG_FRAME_1, frame(0, 1, c.psm, c.mask)).prim(6).colour(0x12345678u).px(9, 17).px(10, 18);
        EXPECT_EQ(GSTEST_readpixel(wide ? GSMEM_PSMCT32 : c.psm, 0, 1, 9, 17), c.after)
            << "psm " << c.psm << " mask " << std::hex << c.mask;
    }
    for (uint32_t scan : {0u, 2u, 3u}) {
        SetUp();
        Packet().ad(GSREG_SCANMSK, scan).prim(6).colour(rgba(1, 1, 1)).px(0, 0).px(4, 4);
        for (uint32_t y = 0; y < 4; y++) {
            const bool skipped = (scan == 2 && y % 2 == 0) || (scan == 3 && y % 2 == 1);
            EXPECT_EQ(pixel(1, y), skipped ? 0u : rgba(1, 1, 1)) << "scanmsk " << scan << " row " << y;
        }
    }
}

// The clear's TEST values: alpha test NEVER with a fail mode decides which
// buffers a sprite at depth 0x1234 reaches.
TEST_F(Raster, ClearTestValuesChooseTheBuffersWritten) {
    struct Case {
        uint64_t test;
        bool colour, depth;
    } cases[] = {{0x30000, true, true}, {0x32001, false, true}, {0x31001, true, false}, {0x30001, false, false}};
    for (const Case &c : cases) {
        SetUp();
        Packet().ad(GSREG_ZBUF_1, zbuf(8, GSMEM_PSMZ32, false)).ad(GSREG_TEST_1, c.test).prim(6).colour(rgba(3, 3, 3)).px(0, 0, 0x1234).px(2, 2, 0x1234);
        EXPECT_EQ(pixel(1, 1), c.colour ? rgba(3, 3, 3) : 0u) << std::hex << c.test;
        EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMZ32, 8 * 32, 1, 1, 1), c.depth ? 0x1234u : 0u) << std::hex << c.test;
    }
}

// ------------------------------------------------------------ registers

TEST_F(Raster, RegisterStateAppliesToTheFollowingPrimitives) {
    // FRAME changed between two sprites: one in each buffer.
    Packet().prim(6).colour(rgba(1, 0, 0)).px(0, 0).px(2, 2).ad(GSREG_FRAME_1, frame(4, 1, GSMEM_PSMCT32)).ad(GSREG_MARKER, 0).colour(rgba(2, 0, 0)).px(0, 0).px(1, 1);
    EXPECT_EQ(pixel(0, 0), rgba(1, 0, 0));
    EXPECT_EQ(pixel(1, 1), rgba(1, 0, 0));
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 4 * 32, 1, 0, 0), rgba(2, 0, 0));
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 4 * 32, 1, 1, 1), 0u);

    // PRMODECONT 0 takes the attributes from PRMODE: context 2 here.
    SetUp();
    Packet().ad(GSREG_FRAME_2, frame(4, 1, GSMEM_PSMCT32)).ad(GSREG_SCISSOR_2, scissor(0, 63, 0, 63)).ad(GSREG_TEST_2, ztest(1))
        .ad(GSREG_PRMODECONT, 0).ad(GSREG_PRMODE, 1u << 9).prim(6).colour(rgba(4, 0, 0)).px(0, 0).px(1, 1);
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 4 * 32, 1, 0, 0), rgba(4, 0, 0));

    // XYZ3 stores without drawing; a triangle kicked on its third vertex
    // through XYZ2 draws; a PRIM write empties the queue.
    SetUp();
    Packet().prim(3).colour(rgba(1, 1, 1)).px(0, 0).px(8, 0).ad(GSREG_XYZ3, xyz(0, 8 * 16));
    EXPECT_EQ(count(covered()), 0);
    Packet().px(8, 8).px(8, 0).prim(3).px(0, 0);
    EXPECT_EQ(count(covered()), 0);
    GSVERTEX q[3];
    EXPECT_EQ(GSRASTER_queued(q), 1);
    Packet().px(8, 0).px(0, 8);  // x + y < 8
    EXPECT_EQ(count(covered()), 36);
}

// Each PRIM type draws its primitive (the graphics library's primitive
// table maps onto 0 to 6); type 7 draws nothing and keeps no vertices.
TEST_F(Raster, EveryPrimitiveTypeDraws) {
    struct Case {
        uint32_t type;
        std::vector<std::pair<uint32_t, uint32_t>> vertices;
        int32_t pixels;
    } cases[] = {
        {0, {{1, 1}}, 1},
        {1, {{0, 0}, {4, 0}}, 4},
        {2, {{0, 0}, {4, 0}, {4, 4}}, 8},
        {3, {{0, 0}, {4, 0}, {0, 4}}, 10},  // x + y < 4
        {4, {{0, 0}, {4, 0}, {0, 4}, {4, 4}}, 16},
        {5, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 16},
        {6, {{0, 0}, {4, 4}}, 16},
        {7, {{0, 0}, {4, 0}, {0, 4}, {4, 4}}, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        Packet p;
        p.prim(c.type).colour(rgba(1, 1, 1));
        for (auto [x, y] : c.vertices) p.px(x, y);
        p.send();
        EXPECT_EQ(count(covered()), c.pixels) << "type " << c.type;
        GSVERTEX q[3];
        if (c.type == 7) {
            EXPECT_EQ(GSRASTER_queued(q), 0);
        }
    }
}

// ------------------------------------------------------------ list data

TEST_F(Raster, OutsideListDataIsDrawnSafelyOrRefused) {
    // Coordinates at the ends of 12.4: the clip rectangle fills.
    Packet().prim(3, true).colour(rgba(1, 1, 1)).v(0, 0).colour(rgba(255, 9, 9)).v(65535, 0).v(0, 65535);
    EXPECT_EQ(count(covered()), static_cast<int32_t>(W * W));
    // A sliver with the whole depth range across a sixteenth of a pixel.
    SetUp();
    Packet().ad(GSREG_ZBUF_1, zbuf(8, GSMEM_PSMZ32, false)).ad(GSREG_TEST_1, ztest(2)).prim(3, true)
        .v(0, 0, 0).v(65535, 1, 0xFFFFFFFFu).v(0, 2, 0xFFFFFFFFu).v(65535, 65535, 0);
    EXPECT_EQ(GS_error(), 0);
    // Zero area, and a sprite of zero width.
    SetUp();
    Packet().prim(3).colour(rgba(1, 1, 1)).px(0, 0).px(10, 10).px(20, 20).prim(6).px(5, 0).px(5, 9);
    EXPECT_EQ(count(covered()), 0);
    EXPECT_EQ(GS_error(), 0);

    struct Case {
        const char *what;
        uint64_t frame, zbuf;
    } cases[] = {
        {"frame past the end", frame(511, 10, GSMEM_PSMCT32), zbuf(8, GSMEM_PSMZ32, true)},
        {"depth past the end", frame(0, 1, GSMEM_PSMCT32), zbuf(511, GSMEM_PSMZ32, false)},
        {"no such frame format", frame(0, 1, 0x3F), zbuf(8, GSMEM_PSMZ32, true)},
        {"no such depth format", frame(0, 1, GSMEM_PSMCT32), zbuf(8, 0x3F, false)},
        {"frame width 0", frame(0, 0, GSMEM_PSMCT32), zbuf(8, GSMEM_PSMZ32, true)},
    };
    static std::vector<uint8_t> before(GSMEM_BYTES);
    for (const Case &c : cases) {
        SetUp();
        std::memcpy(before.data(), GSMEM_bytes(), GSMEM_BYTES);
        testing::internal::CaptureStderr();
        Packet().ad(GSREG_FRAME_1, c.frame).ad(GSREG_ZBUF_1, c.zbuf).ad(GSREG_SCISSOR_1, scissor(0, 2047, 0, 2047))
            .prim(6).colour(rgba(1, 1, 1)).v(0, 0).v(65535, 65535).v(0, 0).v(65535, 65535);
        const int32_t refused = GS_error();  // the packets consumed, their message written
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(refused, 1) << c.what;
        EXPECT_EQ(std::memcmp(before.data(), GSMEM_bytes(), GSMEM_BYTES), 0) << c.what;
        // One message for the refused state, not one a primitive.
        size_t lines = 0;
        for (char ch : err) lines += ch == '\n';
        EXPECT_EQ(lines, 1u) << c.what << ": " << err;
    }
}

// ------------------------------------------------------------ paths

TEST_F(Raster, FastAndReferencePathsGiveIdenticalBuffers) {
    auto scene = [](uint32_t seed) {
        Packet().ad(GSREG_FRAME_1, frame(0, 4, GSMEM_PSMCT32)).ad(GSREG_ZBUF_1, zbuf(64, GSMEM_PSMZ24, false));
        SceneRandom next{seed};
        const uint32_t fpsm[] = {GSMEM_PSMCT32, GSMEM_PSMCT32, GSMEM_PSMCT24, GSMEM_PSMCT16S};
        const uint32_t zpsm[] = {GSMEM_PSMZ24, GSMEM_PSMZ32, GSMEM_PSMZ16};
        for (int32_t i = 0; i < 300; i++) {
            Packet p;
            if (next(8) == 0)
                p.ad(GSREG_FRAME_1, frame(0, 4, fpsm[next(4)], next(4) == 0 ? 0xFF00FF00u : 0))
                    .ad(GSREG_ZBUF_1, zbuf(64, zpsm[next(3)], next(3) == 0))
                    .ad(GSREG_TEST_1, ztest(1 + next(3)))
                    .ad(GSREG_SCISSOR_1, next(2) ? scissor(0, 255, 0, 255) : scissor(next(100), 100 + next(156), next(100), 100 + next(156)));
            if (next(6) == 0) {
                // Texturing, fog and blending states: the texture is whatever
                // memory holds at its base (earlier draws included).
                const uint32_t tpsm[] = {GSMEM_PSMCT32, GSMEM_PSMCT16, GSMEM_PSMT8, GSMEM_PSMT4HH};
                p.ad(GSREG_TEX0_1, (64 + next(64)) | 4ull << 14 | static_cast<uint64_t>(tpsm[next(4)]) << 20 |
                                       static_cast<uint64_t>(next(9)) << 26 | static_cast<uint64_t>(next(9)) << 30 |
                                       static_cast<uint64_t>(next(8)) << 34 | 300ull << 37 | 1ull << 61)
                    .ad(GSREG_TEX1_1, next(2) << 5 | next(6) << 6 | static_cast<uint64_t>(next(4096)) << 32)
                    .ad(GSREG_CLAMP_1, next(16) | next(1024) << 4 | static_cast<uint64_t>(next(1 << 20)) << 14 |
                                           static_cast<uint64_t>(next(1 << 20)) << 34)
                    .ad(GSREG_ALPHA_1, next(256) | static_cast<uint64_t>(next(256)) << 32)
                    .ad(GSREG_FOGCOL, next(1 << 24))
                    .ad(GSREG_FBA_1, next(2))
                    .ad(GSREG_PABE, next(2))
                    .ad(GSREG_COLCLAMP, next(2))
                    .ad(GSREG_DTHE, next(2))
                    .ad(GSREG_DIMX, 0x2637405137265140ull)
                    .ad(GSREG_TEXA, next(256) | static_cast<uint64_t>(next(256)) << 32 | next(2) << 15)
                    .ad(GSREG_TEST_1, ztest(1 + next(3)) | next(2) | next(8) << 1 | next(256) << 4 | next(4) << 12 |
                                          next(4) << 14);
            }
            const uint32_t type = next(7);
            p.ad(GSREG_PRIM, type | next(2) << 3 | (next(2) ? next(16) << 4 : 0u) | next(2) << 8);
            for (int32_t k = 0; k < 3 + static_cast<int32_t>(next(3)); k++) {
                const float sv = static_cast<float>(next(4096)) / 1024.0f, tv = static_cast<float>(next(4096)) / 1024.0f;
                const float qv = static_cast<float>(next(64)) / 16.0f;
                uint32_t sb, tb, qb;
                std::memcpy(&sb, &sv, 4), std::memcpy(&tb, &tv, 4), std::memcpy(&qb, &qv, 4);
                p.ad(GSREG_ST, sb | static_cast<uint64_t>(tb) << 32)
                    .ad(GSREG_UV, next(1 << 14) | static_cast<uint64_t>(next(1 << 14)) << 16)
                    .ad(GSREG_FOG, static_cast<uint64_t>(next(256)) << 56);
                p.ad(GSREG_RGBAQ, next(0xFFFFFF) | next(256) << 24 | static_cast<uint64_t>(qb) << 32);
                const uint32_t x = next(20) == 0 ? next(65536) : 16 * 1024 + next(300 * 16) - 16 * 20;
                const uint32_t y = next(20) == 0 ? next(65536) : 16 * 1024 + next(300 * 16) - 16 * 20;
                p.v(x, y, next(0x1000000));
            }
        }
    };
    expectPathsAgree(scene, {1u, 77u});
}

// Textured scenes over every texture mode, CLUT format and layout, all
// wrap modes, filters and level choices (trilinear included), perspective
// and FST mapping, fog, blending, the alpha and destination alpha tests and
// every frame and depth format.  Textures and CLUTs mostly come from a
// region of random bytes away from the buffers; some lie in the frame or
// depth buffer being drawn, so that texels read what earlier pixels wrote.
TEST_F(Raster, FastAndReferencePathsAgreeOnTexturedScenes) {
    auto scene = [](uint32_t seed) {
        SceneRandom next{seed};
        next.fillUpperHalf();
        const uint32_t tpsm[] = {GSMEM_PSMCT32, GSMEM_PSMCT24, GSMEM_PSMCT16, GSMEM_PSMCT16S, GSMEM_PSMT8,
                                 GSMEM_PSMT8H, GSMEM_PSMT4, GSMEM_PSMT4HL, GSMEM_PSMT4HH};
        const uint32_t cpsm[] = {GSMEM_PSMCT32, GSMEM_PSMCT16, GSMEM_PSMCT16S};
        const uint32_t fpsm[] = {GSMEM_PSMCT32, GSMEM_PSMCT24, GSMEM_PSMCT16, GSMEM_PSMCT16S};
        const uint32_t zpsm[] = {GSMEM_PSMZ24, GSMEM_PSMZ32, GSMEM_PSMZ16, GSMEM_PSMZ16S};
        // A base: mostly in the random region, else in the frame (blocks 0
        // to 1023) or the depth buffer (2048 on).
        auto base = [&]() -> uint64_t {
            const uint32_t k = next(8);
            return k == 0 ? next(1024) : k == 1 ? 2048 + next(1024) : 8192 + next(1024);
        };
        auto width = [&]() -> uint64_t { return 1 + next(4); };
        for (int32_t i = 0; i < 250; i++) {
            Packet p;
            if (next(6) == 0)
                p.ad(GSREG_FRAME_1, frame(0, 4, fpsm[next(4)], next(4) == 0 ? 0x00FF80F0u : 0))
                    .ad(GSREG_ZBUF_1, zbuf(64, zpsm[next(4)], next(3) == 0))
                    .ad(GSREG_SCISSOR_1, next(2) ? scissor(0, 255, 0, 255) : scissor(next(100), 100 + next(156), next(100), 100 + next(156)));
            if (next(3) == 0) {
                p.ad(GSREG_TEXCLUT, next(4) | next(4) << 6 | next(64) << 12);
                p.ad(GSREG_TEX0_1, base() | width() << 14 | static_cast<uint64_t>(tpsm[next(9)]) << 20 |
                                       static_cast<uint64_t>(next(9)) << 26 | static_cast<uint64_t>(next(9)) << 30 |
                                       static_cast<uint64_t>(next(8)) << 34 | static_cast<uint64_t>(8192 + next(1024)) << 37 |
                                       static_cast<uint64_t>(cpsm[next(3)]) << 51 | static_cast<uint64_t>(next(2)) << 55 |
                                       static_cast<uint64_t>(next(32)) << 56 | 1ull << 61)
                    .ad(GSREG_TEX1_1, next(2) | next(8) << 2 | next(2) << 5 | next(8) << 6 | next(4) << 19 |
                                          static_cast<uint64_t>((next(160) - 32) & 0xFFFu) << 32)  // K -2 to 8 levels
                    .ad(GSREG_MIPTBP1_1, base() | width() << 14 | base() << 20 | width() << 34 | base() << 40 | width() << 54)
                    .ad(GSREG_MIPTBP2_1, base() | width() << 14 | base() << 20 | width() << 34 | base() << 40 | width() << 54)
                    .ad(GSREG_CLAMP_1, next(16) | next(1024) << 4 | static_cast<uint64_t>(next(1 << 20)) << 14 |
                                           static_cast<uint64_t>(next(1 << 20)) << 34)
                    .ad(GSREG_TEXA, next(256) | static_cast<uint64_t>(next(256)) << 32 | next(2) << 15);
            }
            if (next(4) == 0)
                p.ad(GSREG_ALPHA_1, next(256) | static_cast<uint64_t>(next(256)) << 32)
                    .ad(GSREG_FOGCOL, next(1 << 24))
                    .ad(GSREG_FBA_1, next(4) == 0)
                    .ad(GSREG_PABE, next(2))
                    .ad(GSREG_COLCLAMP, next(2))
                    .ad(GSREG_DTHE, next(2))
                    .ad(GSREG_DIMX, static_cast<uint64_t>(next(1 << 30)) << 32 | next(1 << 30))
                    .ad(GSREG_TEST_1, ztest(1 + next(3)) | (next(3) == 0) | next(8) << 1 | next(256) << 4 |
                                          next(4) << 12 | (next(4) == 0) << 14 | next(2) << 15);
            // Mostly textured; sprites and triangles, FST or STQ.
            const uint32_t type = next(4) == 0 ? next(7) : next(2) ? 6 : 3 + next(3);
            p.ad(GSREG_PRIM, type | next(2) << 3 | (next(5) ? 1u << 4 : 0u) | next(2) << 5 | next(2) << 6 | next(2) << 8);
            const float q0 = static_cast<float>(1 + next(64)) / 16.0f;
            for (int32_t k = 0; k < 3 + static_cast<int32_t>(next(3)); k++) {
                // Q near one value (smooth perspective) or anywhere, 0 included.
                const float qv = next(8) == 0 ? static_cast<float>(next(64)) / 16.0f : q0 * (0.75f + static_cast<float>(next(64)) / 128.0f);
                const float sv = static_cast<float>(next(4096)) / 1024.0f * qv, tv = static_cast<float>(next(4096)) / 1024.0f * qv;
                uint32_t sb, tb, qb;
                std::memcpy(&sb, &sv, 4), std::memcpy(&tb, &tv, 4), std::memcpy(&qb, &qv, 4);
                p.ad(GSREG_ST, sb | static_cast<uint64_t>(tb) << 32)
                    .ad(GSREG_UV, next(1 << 14) | static_cast<uint64_t>(next(1 << 14)) << 16)
                    .ad(GSREG_FOG, static_cast<uint64_t>(next(256)) << 56);
                // The neutral colour (modulation by 1.0) now and then.
                const uint32_t colour = next(4) == 0 ? 0x80808080u : next(0xFFFFFF) | next(256) << 24;
                p.ad(GSREG_RGBAQ, colour | static_cast<uint64_t>(qb) << 32);
                const uint32_t x = 16 * 1024 + next(300 * 16) - 16 * 20, y = 16 * 1024 + next(300 * 16) - 16 * 20;
                p.ad(next(2) ? GSREG_XYZ2 : GSREG_XYZF2, xyz(x, y, next(0x1000000)));
            }
        }
    };
    expectPathsAgree(scene, {3u, 1234u, 99999u});
}

// Triangles whose set-up takes the short ways: sub-pixel to tiny ones that
// cover a pixel or none, tall slivers and long flat ones (edges walked over
// many rows with steep and shallow slopes, both signs), vertices that share
// some colour channels or their depth (flat planes), depths up to the
// largest of each depth format, with and without Gouraud shading, texturing
// (FST and STQ) and fog.  Vertices on whole pixels put pixel centres on
// edges.
TEST_F(Raster, FastAndReferencePathsAgreeOnSmallSliverAndFlatTriangles) {
    auto scene = [](uint32_t seed) {
        SceneRandom next{seed};
        next.fillUpperHalf();
        const uint32_t fpsm[] = {GSMEM_PSMCT32, GSMEM_PSMCT24, GSMEM_PSMCT16S};
        const uint32_t zpsm[] = {GSMEM_PSMZ32, GSMEM_PSMZ24, GSMEM_PSMZ16};
        Packet().ad(GSREG_FRAME_1, frame(0, 4, GSMEM_PSMCT32)).ad(GSREG_ZBUF_1, zbuf(64, GSMEM_PSMZ32, false));
        uint32_t zlimit = 0xFFFFFFFFu;
        for (int32_t i = 0; i < 400; i++) {
            Packet p;
            if (next(10) == 0) {
                const uint32_t z = next(3);
                zlimit = z == 0 ? 0xFFFFFFFFu : z == 1 ? 0xFFFFFFu : 0xFFFFu;
                p.ad(GSREG_FRAME_1, frame(0, 4, fpsm[next(3)]))
                    .ad(GSREG_ZBUF_1, zbuf(64, zpsm[z], next(4) == 0))
                    .ad(GSREG_TEST_1, ztest(1 + next(3)))
                    .ad(GSREG_TEX0_1, 8192 | 4ull << 14 | static_cast<uint64_t>(GSMEM_PSMCT32) << 20 | 6ull << 26 |
                                          6ull << 30 | static_cast<uint64_t>(next(2)) << 34 | static_cast<uint64_t>(next(4)) << 35)
                    .ad(GSREG_TEX1_1, next(2) << 5 | next(2) << 6)
                    .ad(GSREG_ALPHA_1, 0x44 | static_cast<uint64_t>(next(256)) << 32)
                    .ad(GSREG_FOGCOL, next(1 << 24));
            }
            p.ad(GSREG_PRIM, 3 | next(2) << 3 | (next(3) == 0) << 4 | (next(4) == 0) << 5 | (next(4) == 0) << 6 |
                                 next(2) << 8);
            // The shape: 0 tiny, 1 a tall sliver, 2 a long flat one, 3 any.
            const uint32_t shape = next(4);
            const uint32_t w = shape == 0 ? 40 : shape == 1 ? 64 : shape == 2 ? 250 * 16 : 200 * 16;
            const uint32_t h = shape == 0 ? 40 : shape == 1 ? 250 * 16 : shape == 2 ? 64 : 200 * 16;
            const uint32_t x0 = 16 * 1024 + next(200 * 16), y0 = 16 * 1024 + next(200 * 16);
            const uint32_t base = next(0xFFFFFF) | next(256) << 24;
            // Vertices on whole pixels now and then: edges then pass through
            // pixel centres, whose coverage the fill rule decides.
            const uint32_t grid = next(3) == 0 ? ~15u : ~0u;
            const uint32_t z0 = next(4) == 0 ? zlimit - next(3) : next(zlimit < 0x1000000u ? zlimit + 1 : 0x1000000u) * (zlimit > 0xFFFFFFu ? 256u : 1u);
            for (int32_t k = 0; k < 3; k++) {
                // Each channel kept from the first vertex or drawn afresh.
                uint32_t c = 0;
                for (int32_t ch = 0; ch < 4; ch++)
                    c |= (next(3) ? base >> (ch * 8) & 0xFFu : next(256)) << (ch * 8);
                const float qv = next(4) == 0 ? 1.0f : static_cast<float>(1 + next(64)) / 16.0f;
                const float sv = static_cast<float>(next(1024)) / 1024.0f * qv, tv = static_cast<float>(next(1024)) / 1024.0f * qv;
                uint32_t sb, tb, qb;
                std::memcpy(&sb, &sv, 4), std::memcpy(&tb, &tv, 4), std::memcpy(&qb, &qv, 4);
                p.ad(GSREG_ST, sb | static_cast<uint64_t>(tb) << 32)
                    .ad(GSREG_UV, next(1 << 10) | static_cast<uint64_t>(next(1 << 10)) << 16)
                    .ad(GSREG_RGBAQ, c | static_cast<uint64_t>(qb) << 32);
                const uint32_t z = next(2) ? z0 : next(4) == 0 ? zlimit : next(zlimit < 0x1000000u ? zlimit + 1 : 0x1000000u);
                const uint32_t x = (x0 + next(w)) & grid, y = (y0 + next(h)) & grid;
                if (zlimit == 0xFFFFFFu && next(3) == 0) p.ad(GSREG_XYZF2, xyz(x, y, z) | static_cast<uint64_t>(next(256)) << 56);
                else p.ad(GSREG_XYZ2, xyz(x, y, z));
            }
        }
    };
    expectPathsAgree(scene, {5u, 606u, 70707u});
}

// Large triangles over the frame (window coordinates without an offset):
// bounding boxes from just under to just over 1,024 pixels a side (where
// the edges' set-up changes the width of its integers) and up to the whole
// coordinate range, a vertex on each side of the box, the frame near the
// box's top left corner, any winding, Gouraud colour and depth.  The edge
// values of the widest reach past 32 bits.
TEST_F(Raster, FastAndReferencePathsAgreeOnLargeTriangles) {
    auto scene = [](uint32_t seed) {
        SceneRandom next{seed};
        Packet().ad(GSREG_FRAME_1, frame(0, 4, GSMEM_PSMCT32)).ad(GSREG_ZBUF_1, zbuf(64, GSMEM_PSMZ32, false))
            .ad(GSREG_TEST_1, ztest(2)).ad(GSREG_SCISSOR_1, scissor(0, 255, 0, 255)).ad(GSREG_XYOFFSET_1, 0);
        auto extent = [&]() -> uint32_t {
            const uint32_t k = next(8);
            return k < 3 ? 16383 + k : k == 3 ? 8192 + next(8192) : 40000 + next(25535);
        };
        for (int32_t i = 0; i < 120; i++) {
            const uint32_t ex = extent(), ey = next(6) ? extent() : 16 + next(64);
            const uint32_t bx = next(std::min(4096u, 65536 - ex)), by = next(std::min(4096u, 65536 - ey));
            const uint32_t vx[3] = {bx, bx + ex, bx + next(ex + 1)}, vy[3] = {by + next(ey + 1), by, by + ey};
            const uint32_t first = next(3), turn = next(2);
            Packet p;
            p.ad(GSREG_PRIM, 3 | 8);
            for (uint32_t k = 0; k < 3; k++) {
                const uint32_t j = turn ? (first + k) % 3 : (first + 3 - k) % 3;
                p.ad(GSREG_RGBAQ, next(0xFFFFFF) | next(256) << 24).ad(GSREG_XYZ2, xyz(vx[j], vy[j], next(0x1000000) << 8));
            }
        }
    };
    expectPathsAgree(scene, {8u, 4242u});
}

// Large triangles clipped to columns 1 to 12 pixels wide (and to short
// rows now and then): boxes narrow enough to have their pixels tested one
// by one, with edge values past 32 bits.  Vertices on pixel corners now
// and then, some with a vertical edge inside the column or a horizontal
// one, put samples exactly on edges.
TEST_F(Raster, FastAndReferencePathsAgreeOnLargeTrianglesInNarrowColumns) {
    auto scene = [](uint32_t seed) {
        SceneRandom next{seed};
        Packet().ad(GSREG_FRAME_1, frame(0, 4, GSMEM_PSMCT32)).ad(GSREG_ZBUF_1, zbuf(64, GSMEM_PSMZ32, false))
            .ad(GSREG_TEST_1, ztest(2)).ad(GSREG_XYOFFSET_1, 0);
        for (int32_t i = 0; i < 300; i++) {
            const uint32_t ex = 16000 + next(49000), ey = next(4) ? 16000 + next(49000) : 16 + next(64);
            const uint32_t bx = next(std::min(4096u, 65536 - ex)), by = next(std::min(4096u, 65536 - ey));
            uint32_t vx[3] = {bx, bx + ex, bx + next(ex + 1)}, vy[3] = {by + next(ey + 1), by, by + ey};
            const uint32_t edge = next(4);
            if (edge == 0) vx[2] = vx[0];  // vertical
            if (edge == 1) vy[2] = vy[1];  // horizontal
            if (next(2))
                for (uint32_t k = 0; k < 3; k++) vx[k] &= ~15u, vy[k] &= ~15u;
            const uint32_t cx = edge == 0 ? std::min(240u, vx[0] / 16 - std::min(vx[0] / 16, next(8))) : next(240);
            const uint32_t cy = next(3) ? 0 : edge == 1 ? std::min(240u, vy[1] / 16 - std::min(vy[1] / 16, next(8))) : next(240);
            const uint32_t cw = next(12), ch = cy ? next(12) : 255;
            const uint32_t turn = next(2);
            Packet p;
            p.ad(GSREG_SCISSOR_1, scissor(cx, cx + cw, cy, std::min(255u, cy + ch))).ad(GSREG_PRIM, 3 | 8);
            for (uint32_t k = 0; k < 3; k++) {
                const uint32_t j = turn ? k : 2 - k;
                p.ad(GSREG_RGBAQ, next(0xFFFFFF) | next(256) << 24).ad(GSREG_XYZ2, xyz(vx[j], vy[j], next(0x1000000) << 8));
            }
        }
    };
    expectPathsAgree(scene, {9u, 5151u});
}

// Textured triangles drawn twice over at the same depths, the second time
// in other colours, under GEQUAL and GREATER, into a 32-bit frame with and
// without FBA over each 32-bit depth format, written or not: where the
// depths tie, GEQUAL shows the second pass and GREATER the first.
TEST_F(Raster, TexturedTrianglesAtTiedDepthsMatchTheReference) {
    auto scene = [](uint32_t seed) {
        SceneRandom next{seed};
        next.fillUpperHalf();
        for (int32_t i = 0; i < 24; i++) {
            const uint32_t zpsm = next(2) ? GSMEM_PSMZ24 : GSMEM_PSMZ32;
            Packet p;
            p.ad(GSREG_FRAME_1, frame(0, 4, GSMEM_PSMCT32)).ad(GSREG_ZBUF_1, zbuf(64, zpsm, next(4) == 0))
                .ad(GSREG_TEST_1, ztest(2 + next(2))).ad(GSREG_FBA_1, next(2))
                .ad(GSREG_TEX0_1, 8192 | 4ull << 14 | static_cast<uint64_t>(GSMEM_PSMCT32) << 20 | 6ull << 26 | 6ull << 30 |
                                      static_cast<uint64_t>(next(2)) << 34)
                .ad(GSREG_TEX1_1, 0);
            uint32_t vx[3], vy[3], vz[3];
            for (int32_t k = 0; k < 3; k++)
                vx[k] = 16 * 1024 + next(200 * 16), vy[k] = 16 * 1024 + next(200 * 16), vz[k] = next(4) << 20;
            for (int32_t pass = 0; pass < 2; pass++) {
                p.ad(GSREG_PRIM, 3 | 8 | 0x10 | 0x100);
                for (int32_t k = 0; k < 3; k++)
                    p.ad(GSREG_UV, next(1 << 10) | static_cast<uint64_t>(next(1 << 10)) << 16)
                        .ad(GSREG_RGBAQ, next(0xFFFFFF) | next(256) << 24).ad(GSREG_XYZ2, xyz(vx[k], vy[k], vz[k]));
            }
        }
    };
    expectPathsAgree(scene, {12u, 345u});
}

// A textured sprite over the top half of a 128 x 128 frame, then a change
// to what its texture reads (an upload, a local copy, a CLUT load), then
// the same sprite over the bottom half, all in one packet: the top half
// shows the texture as it stood before the change, the bottom half after
// it, however the drawing is queued or shared among threads.  An upload
// into the frame lands over what was drawn before it.
TEST_F(Raster, DrawingSeesTexturesAsTheyStoodWhenItWasSent) {
    constexpr uint32_t TBP = 64 * 32;
    const uint32_t OLD = rgba(10, 20, 30), NEW = rgba(200, 100, 50);
    enum Change { UPLOAD, COPY, CLUT, OVERWRITE };  // OVERWRITE: an upload into the frame over the top half
    for (Change change : {UPLOAD, COPY, CLUT, OVERWRITE}) {
        SetUp();
        // An 8 x 8 texture at page 64: CT32 of OLD, or T8 of index 0 with
        // CLUTs at pages 65 (entry OLD) and 66 (entry NEW); NEW at page 67
        // for the copy.
        for (uint32_t y = 0; y < 8; y++)
            for (uint32_t x = 0; x < 8; x++) {
                if (change == CLUT) GSTEST_writepixel(GSMEM_PSMT8, TBP, 2, x, y, 0);
                else GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, x, y, OLD);
                GSTEST_writepixel(GSMEM_PSMCT32, 67 * 32, 1, x, y, NEW);
            }
        GSTEST_writepixel(GSMEM_PSMCT32, 65 * 32, 1, 0, 0, OLD);
        GSTEST_writepixel(GSMEM_PSMCT32, 66 * 32, 1, 0, 0, NEW);
        auto tex0 = [&](uint32_t cbp) {
            const uint32_t psm = change == CLUT ? GSMEM_PSMT8 : GSMEM_PSMCT32;
            return TBP | (change == CLUT ? 2ull : 1ull) << 14 | static_cast<uint64_t>(psm) << 20 | 3ull << 26 |
                   3ull << 30 | 1ull << 34 | static_cast<uint64_t>(cbp) << 37 | 1ull << 61;
        };
        Packet p;
        p.ad(GSREG_FRAME_1, frame(0, 2, GSMEM_PSMCT32)).ad(GSREG_SCISSOR_1, scissor(0, 127, 0, 127));
        p.ad(GSREG_TEX0_1, tex0(65 * 32)).ad(GSREG_TEX1_1, 0).ad(GSREG_CLAMP_1, 0);
        auto half = [&p](uint32_t y0) {
            p.ad(GSREG_PRIM, 6 | 0x10 | 0x100).colour(0x80808080u);
            p.ad(GSREG_UV, 0).px(0, y0).ad(GSREG_UV, 128 | 128ull << 16).px(128, y0 + 64);
        };
        half(0);
        if (change == UPLOAD) {
            p.ad(GSREG_BITBLTBUF, static_cast<uint64_t>(TBP) << 32 | 1ull << 48)
                .ad(GSREG_TRXPOS, 0).ad(GSREG_TRXREG, 8 | 8ull << 32).ad(GSREG_TRXDIR, 0);
            for (int32_t i = 0; i < 32; i++) p.ad(GSREG_HWREG, NEW | static_cast<uint64_t>(NEW) << 32);
        } else if (change == COPY) {
            p.ad(GSREG_BITBLTBUF, 67 * 32 | 1ull << 16 | static_cast<uint64_t>(TBP) << 32 | 1ull << 48)
                .ad(GSREG_TRXPOS, 0).ad(GSREG_TRXREG, 8 | 8ull << 32).ad(GSREG_TRXDIR, 2);
        } else if (change == CLUT) {
            p.ad(GSREG_TEX0_1, tex0(66 * 32));
        } else {
            p.ad(GSREG_BITBLTBUF, 2ull << 48).ad(GSREG_TRXPOS, 0).ad(GSREG_TRXREG, 8 | 8ull << 32).ad(GSREG_TRXDIR, 0);
            for (int32_t i = 0; i < 32; i++) p.ad(GSREG_HWREG, NEW | static_cast<uint64_t>(NEW) << 32);
        }
        half(64);
        p.send();
        EXPECT_EQ(GS_error(), 0) << GS_message();
        for (uint32_t y : {0u, 63u, 64u, 127u})
            for (uint32_t x : {0u, 127u})
                EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 2, x, y),
                          change == OVERWRITE ? (x == 0 && y == 0 ? NEW : OLD) : y < 64 ? OLD : NEW)
                    << "change " << change << " at " << x << ", " << y;
    }
}

// CLUT loads between queued primitives: 126 different CLUTs while one
// batch stays queued (more than the CLUT copies kept for queued drawing),
// each loaded again with nothing new, each row of the frame drawn with the
// CLUT loaded just before it; then a CLUT read from frame pixels that a
// queued sprite writes.
TEST_F(Raster, EachQueuedPrimitiveReadsTheClutLoadedBeforeIt) {
    constexpr uint32_t TBP = 64 * 32, CBP = 65 * 32;
    auto colour = [](uint32_t y) { return rgba(y, 255 - y, y * 3 & 0xFF); };
    for (uint32_t y = 0; y < 128; y++) GSTEST_writepixel(GSMEM_PSMCT32, CBP, 1, 0, y, colour(y));
    // A 4-bit 8 x 8 texture of index 0 (memory is clear); CLUT loads of
    // 16 entries from a line of TEXCLUT's buffer.
    auto tex0 = [](uint32_t cbp) {
        return TBP | 2ull << 14 | static_cast<uint64_t>(GSMEM_PSMT4) << 20 | 3ull << 26 | 3ull << 30 | 1ull << 34 |
               static_cast<uint64_t>(cbp) << 37 | 1ull << 55 | 1ull << 61;
    };
    auto texclut = [](uint32_t cbw, uint32_t cov) { return cbw | static_cast<uint64_t>(cov) << 12; };
    Packet p;
    p.ad(GSREG_FRAME_1, frame(0, 2, GSMEM_PSMCT32)).ad(GSREG_SCISSOR_1, scissor(0, 127, 0, 127));
    p.ad(GSREG_TEX1_1, 0).ad(GSREG_CLAMP_1, 0);
    auto row = [&p](uint32_t y) {
        p.ad(GSREG_PRIM, 6 | 0x10 | 0x100).colour(0x80808080u);
        p.ad(GSREG_UV, 0).px(0, y).ad(GSREG_UV, 128 | 16ull << 16).px(128, y + 1);
    };
    // Every row's entries loaded twice, the second load bringing nothing
    // new, and again after the row is queued.
    for (uint32_t y = 0; y < 126; y++) {
        p.ad(GSREG_TEXCLUT, texclut(1, y)).ad(GSREG_TEX0_1, tex0(CBP)).ad(GSREG_TEX0_1, tex0(CBP));
        row(y);
        p.ad(GSREG_TEX0_1, tex0(CBP));
    }
    // Frame pixels (0 to 15, 127) written by a queued sprite, then loaded.
    const uint32_t drawn = rgba(1, 2, 3);
    p.ad(GSREG_PRIM, 6).colour(drawn).px(0, 127).px(16, 128);
    p.ad(GSREG_TEXCLUT, texclut(2, 127)).ad(GSREG_TEX0_1, tex0(0));
    row(126);
    p.send();
    EXPECT_EQ(GS_error(), 0) << GS_message();
    for (uint32_t y = 0; y < 127; y++)
        for (uint32_t x : {0u, 127u})
            ASSERT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 2, x, y), y < 126 ? colour(y) : drawn) << x << ", " << y;
}

// TEX0 written again with the value it holds, its CLUT load reading
// entries a sprite drawn with that CLUT has just written (the CLUT lies in
// the frame): the next sprite reads the new entry, the one before the old.
TEST_F(Raster, TheSameTex0LoadingChangedEntriesDrawsWithThem) {
    constexpr uint32_t TBP = 64 * 32;
    const uint32_t OLD = rgba(200, 100, 60);
    // Entry 0 at frame pixel (0, 0); a 4-bit 8 x 8 texture of index 0.
    GSTEST_writepixel(GSMEM_PSMCT32, 0, 2, 0, 0, OLD);
    const uint64_t tex0 = TBP | 2ull << 14 | static_cast<uint64_t>(GSMEM_PSMT4) << 20 | 3ull << 26 | 3ull << 30 |
                          1ull << 34 | 1ull << 61;
    Packet p;
    p.ad(GSREG_FRAME_1, frame(0, 2, GSMEM_PSMCT32)).ad(GSREG_SCISSOR_1, scissor(0, 127, 0, 127));
    p.ad(GSREG_TEX1_1, 0).ad(GSREG_CLAMP_1, 0).ad(GSREG_PRIM, 6 | 0x10 | 0x100).ad(GSREG_TEX0_1, tex0);
    // Halved into the CLUT's own pixels, then a row below with the old entry.
    p.colour(0x40404040u).ad(GSREG_UV, 0).px(0, 0).ad(GSREG_UV, 128 | 32ull << 16).px(8, 2);
    p.colour(0x80808080u).ad(GSREG_UV, 0).px(0, 32).ad(GSREG_UV, 128 | 16ull << 16).px(8, 33);
    p.ad(GSREG_TEX0_1, tex0);
    p.ad(GSREG_UV, 0).px(0, 64).ad(GSREG_UV, 128 | 16ull << 16).px(8, 65);
    p.send();
    EXPECT_EQ(GS_error(), 0) << GS_message();
    const uint32_t halved = GSTEST_readpixel(GSMEM_PSMCT32, 0, 2, 0, 0);
    EXPECT_EQ(halved, rgba(100, 50, 30, 0x40));
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 2, 3, 32), OLD);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 2, 3, 64), halved);
}

// An upload's first half, a sprite over the whole 128 x 128 frame textured
// by the uploaded texture (8 x 8, one texel row a 16-pixel band), then the
// upload's second half: the sprite shows the new texel rows the upload had
// written when it was sent and the old ones after them.
TEST_F(Raster, DrawingSentInsideAnUploadSeesWhatHadLanded) {
    constexpr uint32_t TBP = 64 * 32;
    const uint32_t OLD = rgba(10, 20, 30), NEW = rgba(200, 100, 50);
    for (uint32_t y = 0; y < 8; y++)
        for (uint32_t x = 0; x < 8; x++) GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, x, y, OLD);
    Packet p;
    p.ad(GSREG_FRAME_1, frame(0, 2, GSMEM_PSMCT32)).ad(GSREG_SCISSOR_1, scissor(0, 127, 0, 127));
    p.ad(GSREG_TEX0_1, TBP | 1ull << 14 | 3ull << 26 | 3ull << 30 | 1ull << 34).ad(GSREG_TEX1_1, 0).ad(GSREG_CLAMP_1, 0);
    p.ad(GSREG_BITBLTBUF, static_cast<uint64_t>(TBP) << 32 | 1ull << 48)
        .ad(GSREG_TRXPOS, 0).ad(GSREG_TRXREG, 8 | 8ull << 32).ad(GSREG_TRXDIR, 0);
    for (int32_t i = 0; i < 16; i++) p.ad(GSREG_HWREG, NEW | static_cast<uint64_t>(NEW) << 32);  // rows 0 to 3
    p.ad(GSREG_PRIM, 6 | 0x10 | 0x100).colour(0x80808080u);
    p.ad(GSREG_UV, 0).px(0, 0).ad(GSREG_UV, 128 | 128ull << 16).px(128, 128);
    for (int32_t i = 0; i < 16; i++) p.ad(GSREG_HWREG, NEW | static_cast<uint64_t>(NEW) << 32);  // rows 4 to 7
    p.send();
    EXPECT_EQ(GS_error(), 0) << GS_message();
    for (uint32_t y : {0u, 63u, 64u, 127u})
        EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 2, 5, y), y < 64 ? NEW : OLD) << "row " << y;
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, TBP, 1, 7, 7), NEW);
}

// The clear's flat sprites and the filtered copy's bilinear strips, in
// the states their block fills and gathered texel rows serve and in the
// neighbouring states that must draw the general way, over memory of
// random bytes (the bits the 24-bit modes and frame masks keep).  The
// frame is 320 pixels wide at page 0, the depth buffer at page 64, the
// copy's source at page 128.
TEST_F(Raster, ClearsAndFilteredCopiesMatchTheReference) {
    struct Clear {
        uint32_t fpsm, zpsm;
        uint64_t test;        // TEST_1
        bool zmsk;
        uint32_t fbmsk;
        uint64_t sc;          // SCISSOR_1
        uint32_t x0, y0, w, h, strip;  // in 1/16 pixel: first strip, sizes, strip width
        uint32_t reg;         // one more register (GSREG_MARKER for none) and its value
        uint64_t value;
    };
    const uint64_t full = scissor(0, 319, 0, 255), always = ztest(1);
    const Clear clears[] = {
        {GSMEM_PSMCT32, GSMEM_PSMZ24, always, false, 0, full, 0, 0, 320 * 16, 256 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT32, GSMEM_PSMZ32, always, false, 0, full, 0, 0, 320 * 16, 256 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT24, GSMEM_PSMZ16, always, false, 0, full, 0, 0, 320 * 16, 256 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT16, GSMEM_PSMZ16S, always, false, 0, full, 0, 0, 320 * 16, 256 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT16S, GSMEM_PSMZ24, always, false, 0, full, 0, 0, 320 * 16, 256 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT32, GSMEM_PSMZ24, always, true, 0, full, 0, 0, 320 * 16, 256 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT16, GSMEM_PSMZ32, 0, false, 0, full, 0, 0, 320 * 16, 256 * 16, 32 * 16, GSREG_MARKER, 0},
        // Scissor edges inside blocks, odd widths and sub-pixel corners,
        // strips past the frame's right edge, frame masks.
        {GSMEM_PSMCT32, GSMEM_PSMZ24, always, false, 0, scissor(3, 250, 5, 201), 0, 0, 320 * 16, 256 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT24, GSMEM_PSMZ32, always, false, 0, full, 37 * 16 + 5, 3 * 16 + 9, 211 * 16, 77 * 16, 31 * 16 + 3, GSREG_MARKER, 0},
        {GSMEM_PSMCT16S, GSMEM_PSMZ16, always, false, 0, full, 5 * 16, 9 * 16, 330 * 16, 9 * 16, 33 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT16, GSMEM_PSMZ24, always, false, 0, full, 16, 16, 7 * 16, 300 * 16, 7 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT32, GSMEM_PSMZ24, always, false, 0xFF00F00Fu, full, 0, 0, 100 * 16, 100 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT16, GSMEM_PSMZ16, always, false, 0x80F800FFu, scissor(1, 318, 1, 254), 0, 0, 320 * 16, 256 * 16, 32 * 16, GSREG_MARKER, 0},
        // States that draw the general way: alpha test, GEQUAL, scan-line
        // mask, dither, FBA, a depth buffer sharing the frame's pages.
        {GSMEM_PSMCT32, GSMEM_PSMZ24, always | 1 | 5 << 1 | 0x40 << 4 | 1 << 12, false, 0, full, 0, 0, 200 * 16, 64 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT32, GSMEM_PSMZ24, ztest(2), false, 0, full, 0, 0, 200 * 16, 64 * 16, 32 * 16, GSREG_MARKER, 0},
        {GSMEM_PSMCT32, GSMEM_PSMZ24, always, false, 0, full, 0, 0, 200 * 16, 64 * 16, 32 * 16, GSREG_SCANMSK, 3},
        {GSMEM_PSMCT16, GSMEM_PSMZ24, always, false, 0, full, 0, 0, 200 * 16, 64 * 16, 32 * 16, GSREG_DTHE, 1},
        {GSMEM_PSMCT32, GSMEM_PSMZ24, always, false, 0, full, 0, 0, 200 * 16, 64 * 16, 32 * 16, GSREG_FBA_1, 1},
        {GSMEM_PSMCT32, GSMEM_PSMZ24, always, false, 0, full, 0, 0, 200 * 16, 64 * 16, 32 * 16, GSREG_ZBUF_1, zbuf(10, GSMEM_PSMZ24, false)},
    };
    struct Copy {
        uint32_t tpsm, fpsm;
        uint64_t tex1;
        uint32_t colour;  // RGBA; alpha other than 0x80 blends
        uint32_t dither;  // 1 DTHE, 2 with COLCLAMP 0 (channels wrap)
        uint32_t w, h;
        int32_t ox, oy;   // the copy's offsets in 1/16 pixel
    };
    const uint64_t bilinear = 1 | 1u << 5 | 1u << 6;
    const Copy copies[] = {
        {GSMEM_PSMCT32, GSMEM_PSMCT16, bilinear, 0x80808080u, 0, 320, 256, 0, 0},
        {GSMEM_PSMCT32, GSMEM_PSMCT16S, bilinear, 0x80808080u, 1, 320, 256, 0, 8},
        {GSMEM_PSMCT24, GSMEM_PSMCT16, bilinear, 0x80808080u, 1, 300, 200, 8, -8},
        {GSMEM_PSMCT32, GSMEM_PSMCT16, bilinear, 0x80FFF0F8u, 3, 319, 256, 0, -16},
        {GSMEM_PSMCT32, GSMEM_PSMCT32, bilinear, 0x80706050u, 0, 317, 255, -8, 0},
        {GSMEM_PSMCT32, GSMEM_PSMCT24, bilinear, 0x40808080u, 1, 256, 100, 16, 16},
        {GSMEM_PSMCT32, GSMEM_PSMCT16, bilinear, 0x40808080u, 1, 256, 100, 0, 0},   // blended
        {GSMEM_PSMCT32, GSMEM_PSMCT16, 1 | 1u << 5, 0x80808080u, 1, 320, 256, 0, 0},  // nearest when minified
        {GSMEM_PSMCT32, GSMEM_PSMCT16, 1, 0x80808080u, 0, 320, 256, 0, 0},             // nearest
        {GSMEM_PSMCT16, GSMEM_PSMCT32, bilinear, 0x80808080u, 0, 320, 256, 0, 0},
    };
    auto fillRandom = [](uint32_t seed) {
        uint32_t s = seed * 2654435761u + 1;
        uint8_t *mem = GSMEM_writable();
        for (uint32_t i = 0; i < 192 * GSMEM_PAGEBYTES; i += 4) {
            s = s * 1664525u + 1013904223u;
            std::memcpy(mem + i, &s, 4);
        }
    };
    constexpr uint32_t O = 16 * 1024;  // expectPathsAgree's XYOFFSET
    auto clear = [&](uint32_t i) {
        const Clear &c = clears[i];
        fillRandom(i);
        Packet p;
        p.ad(GSREG_FRAME_1, frame(0, 5, c.fpsm, c.fbmsk)).ad(GSREG_ZBUF_1, zbuf(64, c.zpsm, c.zmsk))
            .ad(GSREG_TEST_1, c.test).ad(GSREG_SCISSOR_1, c.sc).ad(GSREG_DIMX, 0x2637405137265140ull)
            .ad(c.reg, c.value).prim(6).colour(0x9A7B5C3Du);
        for (uint32_t x = c.x0; x < c.x0 + c.w; x += c.strip)
            p.v(O + x, O + c.y0, 0x87654321u).v(O + std::min(x + c.strip, c.x0 + c.w), O + c.y0 + c.h, 0x87654321u);
    };
    auto copy = [&](uint32_t i) {
        const Copy &c = copies[i];
        fillRandom(100 + i);
        Packet p;
        p.ad(GSREG_FRAME_1, frame(0, 5, c.fpsm)).ad(GSREG_ZBUF_1, zbuf(64, GSMEM_PSMZ24, true))
            .ad(GSREG_TEST_1, 0x30002).ad(GSREG_SCISSOR_1, scissor(0, c.w - 1, 0, c.h - 1))
            .ad(GSREG_TEX0_1, 128 * 32 | 5ull << 14 | static_cast<uint64_t>(c.tpsm) << 20 | 0x668000000ull)
            .ad(GSREG_TEX1_1, c.tex1).ad(GSREG_CLAMP_1, 5).ad(GSREG_ALPHA_1, 0x8000000044ull)
            .ad(GSREG_DTHE, c.dither & 1).ad(GSREG_DIMX, 0x2637405137265140ull).ad(GSREG_COLCLAMP, !(c.dither & 2));
        const uint32_t ox = static_cast<uint32_t>(static_cast<int32_t>(O) + c.ox), oy = static_cast<uint32_t>(static_cast<int32_t>(O) + c.oy);
        for (uint32_t x = 0; x < c.w; x += 32) {
            p.ad(GSREG_PRIM, 0x116 | ((c.colour >> 24) != 0x80 ? 0x40u : 0u)).colour(c.colour);
            p.ad(GSREG_UV, x * 16).v(ox + x * 16 - 8, oy);
            p.ad(GSREG_UV, (x + 32) * 16 | static_cast<uint64_t>(c.h * 16 - 8) << 16).v(ox + (x + 32) * 16, oy + c.h * 16 - 8);
        }
    };
    for (uint32_t i = 0; i < std::size(clears); i++) expectPathsAgree(clear, {i});
    for (uint32_t i = 0; i < std::size(copies); i++) expectPathsAgree(copy, {i});
}

// Filtered copies drawn as strips of random geometry: strip widths and
// sub-pixel starts, texel spans a little wider or narrower than the strip
// (columns that repeat or skip now and then), V steps near one row, every
// colour texture format and frame format, with and without dither.
TEST(RasterStrips, RandomFilteredStripsMatchTheReference) {
    const uint32_t tpsm[] = {GSMEM_PSMCT32, GSMEM_PSMCT24, GSMEM_PSMCT16, GSMEM_PSMCT16S};
    const uint32_t fpsm[] = {GSMEM_PSMCT32, GSMEM_PSMCT24, GSMEM_PSMCT16, GSMEM_PSMCT16S};
    constexpr uint32_t O = 16 * 1024;
    static std::vector<uint8_t> fast(GSMEM_BYTES);
    for (uint32_t seed = 1; seed <= 40; seed++) {
        for (int32_t reference = 0; reference < 2; reference++) {
            GS_reset();
            GSMEM_clear();
            GSRASTER_setreference(reference);
            SceneRandom next{seed};
            next.fillUpperHalf();
            const uint32_t w = 8 + next(300), h = 2 + next(60), strip = 1 + next(64);
            Packet p;
            p.ad(GSREG_FRAME_1, frame(0, 5, fpsm[next(4)])).ad(GSREG_ZBUF_1, zbuf(64, GSMEM_PSMZ24, true))
                .ad(GSREG_XYOFFSET_1, O | static_cast<uint64_t>(O) << 32).ad(GSREG_TEST_1, 0x30002)
                .ad(GSREG_SCISSOR_1, scissor(0, 319, 0, 255))
                .ad(GSREG_TEX0_1, 8192 | 5ull << 14 | static_cast<uint64_t>(tpsm[next(4)]) << 20 | 0x668000000ull)
                .ad(GSREG_TEX1_1, 1 | 1u << 5 | 1u << 6).ad(GSREG_CLAMP_1, next(2) ? 5 : 0).ad(GSREG_ALPHA_1, 0x8000000044ull)
                .ad(GSREG_DTHE, next(2)).ad(GSREG_DIMX, 0x2637405137265140ull).ad(GSREG_COLCLAMP, next(2));
            const int32_t x0 = static_cast<int32_t>(next(32)) - 16, y0 = static_cast<int32_t>(next(32)) - 16;
            const int32_t wider = static_cast<int32_t>(next(33)) - 16, taller = static_cast<int32_t>(next(17)) - 8;
            const uint32_t colour = next(2) ? 0x80808080u : 0x80000000u | next(1 << 24);
            for (uint32_t x = 0; x < w; x += strip) {
                const uint32_t x1 = std::min(x + strip, w);
                p.ad(GSREG_PRIM, 0x116).colour(colour);
                p.ad(GSREG_UV, x * 16 + next(16)).v(static_cast<uint32_t>(static_cast<int32_t>(O + x * 16) + x0), static_cast<uint32_t>(static_cast<int32_t>(O) + y0));
                p.ad(GSREG_UV, static_cast<uint32_t>(static_cast<int32_t>(x1 * 16) + wider) |
                                   static_cast<uint64_t>(static_cast<int32_t>(h * 16) + taller) << 16)
                    .v(O + x1 * 16, O + h * 16);
            }
            p.send();
            if (!reference) std::memcpy(fast.data(), GSMEM_bytes(), GSMEM_BYTES);
        }
        EXPECT_EQ(std::memcmp(fast.data(), GSMEM_bytes(), GSMEM_BYTES), 0) << "seed " << seed;
        EXPECT_EQ(GS_error(), 0) << GS_message();
    }
    GSRASTER_setreference(0);
}

// The filtered copy of a 640 x 448 back buffer into the front one as the
// library sends it (20 strips 32 wide, a half-pixel start), in the
// layouts it takes: front first or back first (the texture's whole reach
// then covers the front buffer's pages, the texels read do or do not),
// a copy onto the buffer it reads, the
// filter's colour (MODULATE other than x 1.0, TCC off), its offset, dither
// with the channels clamped or wrapped, a frame mask and the scan-line mask.
TEST(RasterStrips, ScreenCopiesMatchTheReference) {
    struct Case {
        uint32_t front, back;  // pages
        uint32_t fpsm, tpsm;
        uint32_t colour;       // RGBA
        bool tcc;
        int32_t oy;            // the filter's offset, 1/16 pixel
        uint32_t dither, colclamp, fbmsk, scanmsk;
    } cases[] = {
        {0, 70, GSMEM_PSMCT16S, GSMEM_PSMCT32, 0x80808080u, true, 0, 1, 1, 0, 0},
        {160, 0, GSMEM_PSMCT16, GSMEM_PSMCT32, 0x80808080u, true, 0, 1, 0, 0, 0},
        {140, 0, GSMEM_PSMCT16, GSMEM_PSMCT32, 0x80808080u, true, 0, 1, 0, 0, 0},
        {0, 70, GSMEM_PSMCT16S, GSMEM_PSMCT24, 0x80606070u, true, 16, 1, 1, 0, 0},
        {0, 70, GSMEM_PSMCT16S, GSMEM_PSMCT32, 0x80808080u, false, -8, 0, 1, 0, 0},
        {0, 70, GSMEM_PSMCT16S, GSMEM_PSMCT32, 0x80808080u, true, 0, 1, 1, 0x8001u, 2},
        {0, 70, GSMEM_PSMCT32, GSMEM_PSMCT32, 0x80808080u, true, 0, 0, 1, 0, 3},
        {70, 70, GSMEM_PSMCT32, GSMEM_PSMCT32, 0x80808080u, true, 0, 0, 1, 0, 0},
    };
    constexpr uint32_t O = 32768 - 320 * 16, OY = 32768 - 224 * 16;  // the library's offsets
    static std::vector<uint8_t> fast(GSMEM_BYTES);
    for (const Case &c : cases) {
        for (int32_t reference = 0; reference < 2; reference++) {
            GS_reset();
            GSMEM_clear();
            GSRASTER_setreference(reference);
            uint32_t s = c.front * 977u + c.oy + 1;
            uint8_t *mem = GSMEM_writable();
            for (uint32_t i = 0; i < 420 * GSMEM_PAGEBYTES; i += 4) s = s * 1664525u + 1013904223u, std::memcpy(mem + i, &s, 4);
            Packet p;
            p.ad(GSREG_FRAME_1, frame(c.front, 10, c.fpsm, c.fbmsk)).ad(GSREG_ZBUF_1, zbuf(420, GSMEM_PSMZ24, true))
                .ad(GSREG_XYOFFSET_1, O | static_cast<uint64_t>(OY) << 32).ad(GSREG_TEST_1, 0x30002)
                .ad(GSREG_SCISSOR_1, scissor(0, 639, 0, 447)).ad(GSREG_SCANMSK, c.scanmsk)
                .ad(GSREG_TEX0_1, c.back * 32 | 10ull << 14 | static_cast<uint64_t>(c.tpsm) << 20 | 0x268000000ull |
                                      static_cast<uint64_t>(c.tcc) << 34)
                .ad(GSREG_TEX1_1, 1 | 1u << 5 | 1u << 6).ad(GSREG_CLAMP_1, 5).ad(GSREG_ALPHA_1, 0x8000000044ull)
                .ad(GSREG_DTHE, c.dither).ad(GSREG_DIMX, 0x2637405137265140ull).ad(GSREG_COLCLAMP, c.colclamp);
            const uint32_t oy = static_cast<uint32_t>(static_cast<int32_t>(OY) + c.oy);
            for (uint32_t x = 0; x < 640; x += 32) {
                p.ad(GSREG_PRIM, 0x116).colour(c.colour);
                p.ad(GSREG_UV, x * 16).v(O + x * 16 - 8, oy);
                p.ad(GSREG_UV, (x + 32) * 16 | static_cast<uint64_t>(448 * 16 - 8) << 16).v(O + (x + 32) * 16, oy + 448 * 16 - 8);
            }
            p.send();
            if (!reference) std::memcpy(fast.data(), GSMEM_bytes(), GSMEM_BYTES);
        }
        EXPECT_EQ(std::memcmp(fast.data(), GSMEM_bytes(), GSMEM_BYTES), 0) << "front " << c.front << " back " << c.back
                                                                           << " oy " << c.oy;
        EXPECT_EQ(GS_error(), 0) << GS_message();
    }
    GSRASTER_setreference(0);
}

}  // namespace

// ------------------------------------------------------------ drawing behind the queue
//
// Large batches are drawn by the band threads while the primitives after
// them are queued.  The scenes are a 640 x 448 frame at page 0 (fbw 10),
// a 64 x 64 texture at page 256 and a small second frame at page 300, big
// enough that batches are still being drawn when what follows arrives.

constexpr uint32_t BIG_W = 640, BIG_H = 448, TEX_BP = 256 * 32, SMALL_BP = 300 * 32;

class Overlap : public testing::Test {
protected:
    void SetUp() override {
        GS_reset();
        GSMEM_clear();
        GSRASTER_setreference(0);
        GSBANDS_setworkers(7);
        bigFrame(p_);
        p_.ad(GSREG_ZBUF_1, zbuf(140 * 32, GSMEM_PSMZ24, true))
            .ad(GSREG_TEST_1, ztest(1))
            .ad(GSREG_XYOFFSET_1, 0)
            .ad(GSREG_TEX0_1, TEX_BP | 1ull << 14 | 6ull << 26 | 6ull << 30 | 1ull << 34)
            .ad(GSREG_TEX1_1, 1 << 5 | 1 << 6)
            .ad(GSREG_CLAMP_1, 0);
        p_.send();
    }
    void TearDown() override { GSBANDS_setworkers(-1); }
    static void bigFrame(Packet &p) {
        p.ad(GSREG_FRAME_1, frame(0, BIG_W / 64, GSMEM_PSMCT32)).ad(GSREG_SCISSOR_1, scissor(0, BIG_W - 1, 0, BIG_H - 1));
    }
    // A sprite over the whole big frame: flat colour, or textured
    // (modulated, bilinear) from (u, v) on with blending.
    static void cover(Packet &p, uint32_t colour, bool textured = false, uint32_t u = 0, uint32_t v = 0) {
        p.ad(GSREG_PRIM, 6 | (textured ? 0x10 | 0x40 | 0x100 : 0)).colour(colour);
        if (textured) p.ad(GSREG_UV, u | v << 16);
        p.px(0, 0);
        if (textured) p.ad(GSREG_UV, (u + 64 * 16) | (v + 64 * 16) << 16);
        p.px(BIG_W, BIG_H);
    }
    // A sprite into the small frame: the batch before it goes to be drawn.
    static void aside(Packet &p, uint32_t colour) {
        p.ad(GSREG_FRAME_1, frame(SMALL_BP / 32, 1, GSMEM_PSMCT32)).ad(GSREG_SCISSOR_1, scissor(0, 63, 0, 63));
        p.ad(GSREG_PRIM, 6).colour(colour).px(0, 0).px(8, 8);
        bigFrame(p);
    }
    // An upload of w x h pixels of one colour at (x, y) of a CT32 buffer.
    static void upload(Packet &p, uint32_t base, uint32_t fbw, uint32_t x, uint32_t y, uint32_t w, uint32_t h,
                       uint32_t colour) {
        p.ad(GSREG_BITBLTBUF, static_cast<uint64_t>(base) << 32 | static_cast<uint64_t>(fbw) << 48)
            .ad(GSREG_TRXPOS, static_cast<uint64_t>(x) << 32 | static_cast<uint64_t>(y) << 48)
            .ad(GSREG_TRXREG, w | static_cast<uint64_t>(h) << 32)
            .ad(GSREG_TRXDIR, 0);
        for (uint32_t i = 0; i < w * h / 2; i++) p.ad(GSREG_HWREG, colour | static_cast<uint64_t>(colour) << 32);
    }
    static uint32_t big(uint32_t x, uint32_t y) { return GSTEST_readpixel(GSMEM_PSMCT32, 0, BIG_W / 64, x, y); }
    Packet p_;
};

// The same scenes drawn on the calling thread alone and with the band
// threads drawing behind the queue leave every byte of memory the same:
// blended textured covers, a texture changed by an upload while covers
// reading it are drawn, uploads into the frame being drawn, a texture read
// from the frame drawn just before, CLUT loads from it, and Gouraud
// triangles.
TEST_F(Overlap, DrawingBehindTheQueueGivesTheBytesOfDrawingInOrder) {
    auto scene = [](uint32_t seed) {
        SceneRandom next{seed};
        Packet p;
        upload(p, TEX_BP, 1, 0, 0, 64, 64, rgba(next(256), next(256), next(256)));
        for (int32_t round = 0; round < 3; round++) {
            for (int32_t i = 0; i < 4; i++) cover(p, rgba(next(256), next(256), next(256), next(256)), true, next(64), next(64));
            aside(p, rgba(next(256), 1, 2));
            upload(p, TEX_BP, 1, next(32), next(32), 16, 16, rgba(next(256), next(256), next(256)));
            for (int32_t i = 0; i < 2; i++) cover(p, rgba(next(256), next(256), next(256), next(256)), true);
            aside(p, rgba(3, next(256), 4));
            upload(p, 0, BIG_W / 64, next(600), next(400), 32, 32, rgba(next(256), next(256), next(256)));
            // The small frame textured from the big one, and a CLUT read
            // from it.
            p.ad(GSREG_FRAME_1, frame(SMALL_BP / 32, 1, GSMEM_PSMCT32)).ad(GSREG_SCISSOR_1, scissor(0, 63, 0, 63));
            p.ad(GSREG_TEX0_1, 0 | 10ull << 14 | 10ull << 26 | 9ull << 30 | 1ull << 34)
                .ad(GSREG_PRIM, 6 | 0x10 | 0x100)
                .colour(0x80808080u)
                .ad(GSREG_UV, next(4000) | next(4000) << 16)
                .px(0, 0)
                .ad(GSREG_UV, 6000 | 6000ull << 16)
                .px(64, 64);
            p.ad(GSREG_TEX0_1, TEX_BP | 2ull << 14 | static_cast<uint64_t>(GSMEM_PSMT8) << 20 | 6ull << 26 |
                                   6ull << 30 | 1ull << 34 | static_cast<uint64_t>(next(4480)) << 37 | 1ull << 61);
            p.ad(GSREG_TEX0_1, TEX_BP | 1ull << 14 | 6ull << 26 | 6ull << 30 | 1ull << 34);
            bigFrame(p);
            for (int32_t i = 0; i < 200; i++) {
                p.ad(GSREG_PRIM, 3 | 8 | 0x40);
                for (int32_t k = 0; k < 3; k++)
                    p.colour(rgba(next(256), next(256), next(256), next(256))).px(next(BIG_W), next(BIG_H));
            }
        }
        for (int32_t i = 0; i < 3; i++) cover(p, rgba(next(256), next(256), next(256), next(256)), true, next(64), 0);
    };
    static std::vector<uint8_t> inOrder(GSMEM_BYTES);
    for (uint32_t seed : {5u, 6u}) {
        GSBANDS_setworkers(0);
        scene(seed);
        std::memcpy(inOrder.data(), GSMEM_bytes(), GSMEM_BYTES);
        SetUp();
        scene(seed);
        EXPECT_EQ(std::memcmp(inOrder.data(), GSMEM_bytes(), GSMEM_BYTES), 0) << "seed " << seed;
        EXPECT_EQ(GS_error(), 0) << GS_message();
        SetUp();
    }
}

// What reads memory, or writes what queued drawing reads or writes, waits
// for every primitive sent before it, whether the last of them are still
// queued or already being drawn behind the queue (then a sprite into the
// small frame is queued after them).  Nine slow blended covers come first,
// then the one whose pixels are expected; the bands are drawn from the top,
// so the pixels are checked from the bottom up and the upload into the
// frame is at its bottom.
TEST_F(Overlap, ReadersAndWritersWaitForDrawingBehindTheQueue) {
    const uint32_t OLD = rgba(10, 20, 30), NEW = rgba(200, 100, 50), LAST = rgba(1, 2, 3);
    enum Then { READ, BYTES, UPLOAD_TEXTURE, UPLOAD_FRAME };
    for (Then then : {READ, BYTES, UPLOAD_TEXTURE, UPLOAD_FRAME})
        for (bool flying : {false, true}) {
            SetUp();
            Packet p;
            upload(p, TEX_BP, 1, 0, 0, 64, 64, OLD);
            for (int32_t i = 0; i < 9; i++) cover(p, rgba(40, 50, 60, 0x40), true, 0, 0);
            // Decal, nearest: the texture as it is, or a plain colour.
            p.ad(GSREG_TEX1_1, 0).ad(GSREG_TEX0_1, TEX_BP | 1ull << 14 | 6ull << 26 | 6ull << 30 | 1ull << 34 | 1ull << 35);
            p.ad(GSREG_PRIM, 6 | (then == UPLOAD_TEXTURE ? 0x10 | 0x100 : 0)).colour(LAST);
            p.ad(GSREG_UV, 0).px(0, 0).ad(GSREG_UV, 64 * 16 | 64 * 16 << 16).px(BIG_W, BIG_H);
            if (flying) aside(p, rgba(5, 6, 7));
            if (then == UPLOAD_TEXTURE) upload(p, TEX_BP, 1, 0, 0, 64, 64, NEW);
            if (then == UPLOAD_FRAME) upload(p, 0, BIG_W / 64, BIG_W - 64, BIG_H - 8, 64, 8, NEW);
            p.send();
            auto expected = [&](uint32_t x, uint32_t y) {
                if (then == UPLOAD_FRAME && x >= BIG_W - 64 && y >= BIG_H - 8) return NEW;
                return then == UPLOAD_TEXTURE ? OLD : LAST;
            };
            int32_t wrong = 0;
            const uint8_t *mem = then == BYTES ? GSMEM_bytes() : nullptr;
            for (uint32_t y = BIG_H; y-- > 0;)
                for (uint32_t x = BIG_W; x-- > 0;) {
                    uint32_t v;
                    if (mem) std::memcpy(&v, mem + GSMEM_address(GSMEM_PSMCT32, 0, BIG_W / 64, x, y), 4);
                    else v = big(x, y);
                    wrong += v != expected(x, y);
                }
            EXPECT_EQ(wrong, 0) << "case " << then << (flying ? " behind a sprite aside" : "");
            EXPECT_EQ(GS_error(), 0) << GS_message();
        }
}
