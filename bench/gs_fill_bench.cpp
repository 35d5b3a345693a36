// The GS stand-in's fill rate at 640 x 448 in 32-bit colour: flat sprites
// (the clear's 32-pixel strips), Gouraud triangles and Gouraud triangles
// with a GEQUAL depth test and depth writes (24-bit), each beside a plain
// loop writing the same number of 32-bit pixels to a linear buffer (memset
// for the flat fill, a scalar store loop stepping a colour for the others,
// with a compare and store of a depth word for the depth-tested one).  The
// "pixels" counter is the stand-in's pixels per second; "time_ratio" shows
// how far the swizzled, tested path is from the raw store rate.  Textured
// bilinear and alpha-blended sprites stand beside the same store loop; the
// full-screen 32-to-16-bit filtered flip (bilinear strips into a PSMCT16
// buffer) beside a scalar 640 x 448 conversion loop, in milliseconds, with
// one frame (16.7 ms) as the "frame_ms" counter.  The Gouraud grid drawn
// wholly under the scissor stands beside the same grid on the screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/versus.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"

namespace {

constexpr uint32_t WIDTH = 640, HEIGHT = 448, PIXELS = WIDTH * HEIGHT;
constexpr uint32_t CELL = 32;  // triangle pairs on a 32-pixel grid

uint64_t xyz(uint32_t x, uint32_t y, uint32_t z) {
    return x * 16 | static_cast<uint64_t>(y * 16) << 16 | static_cast<uint64_t>(z) << 32;
}

void setup(bool depth) {
    GS_reset();
    GS_writereg(GSREG_FRAME_1, 0 | 10ull << 16 | static_cast<uint64_t>(GSMEM_PSMCT32) << 24);
    GS_writereg(GSREG_ZBUF_1, 210 | static_cast<uint64_t>(GSMEM_PSMZ24 & 0xF) << 24 | (depth ? 0ull : 1ull << 32));
    GS_writereg(GSREG_SCISSOR_1, (WIDTH - 1) << 16 | static_cast<uint64_t>(HEIGHT - 1) << 48);
    GS_writereg(GSREG_TEST_1, 1u << 16 | (depth ? 2u : 1u) << 17);
    GS_writereg(GSREG_XYOFFSET_1, 0);
}

void flatSprites() {
    GS_writereg(GSREG_PRIM, 6);
    GS_writereg(GSREG_RGBAQ, 0x80402010u);
    for (uint32_t x = 0; x < WIDTH; x += 32) {
        GS_writereg(GSREG_XYZ2, xyz(x, 0, 0));
        GS_writereg(GSREG_XYZ2, xyz(x + 32, HEIGHT, 0));
    }
}

// The grid of Gouraud triangles, moved down by `below` pixels (2048: every
// one lies under the scissor and no pixel is drawn).
void gouraudTriangles(uint32_t below = 0) {
    GS_writereg(GSREG_PRIM, 3 | 8);
    for (uint32_t y = below; y < below + HEIGHT; y += CELL)
        for (uint32_t x = 0; x < WIDTH; x += CELL) {
            const uint32_t corners[6][2] = {{x, y}, {x + CELL, y}, {x, y + CELL}, {x + CELL, y}, {x + CELL, y + CELL}, {x, y + CELL}};
            for (const auto &c : corners) {
                GS_writereg(GSREG_RGBAQ, (c[0] & 0xFF) | (c[1] & 0xFF) << 8 | 0x80u << 24);
                GS_writereg(GSREG_XYZ2, xyz(c[0], c[1], 0x1000 + c[0]));
            }
        }
}

// A 256 x 256 texture at block 7000 drawn bilinearly over the screen in
// 32-pixel sprites, or the screen in alpha-blended 32-pixel sprites.
void texturedSprites(bool blended) {
    if (blended) {
        GS_writereg(GSREG_ALPHA_1, 0x8000000044ull);
        GS_writereg(GSREG_PRIM, 6 | 0x40);
    } else {
        GS_writereg(GSREG_TEX0_1, 7000 | 4ull << 14 | 8ull << 26 | 8ull << 30 | 1ull << 34);
        GS_writereg(GSREG_TEX1_1, 1u << 5 | 1u << 6);
        GS_writereg(GSREG_PRIM, 6 | 0x10 | 0x100);
    }
    GS_writereg(GSREG_RGBAQ, 0x40804020u);
    for (uint32_t x = 0; x < WIDTH; x += 32) {
        GS_writereg(GSREG_UV, 0);
        GS_writereg(GSREG_XYZ2, xyz(x, 0, 0));
        GS_writereg(GSREG_UV, 512 | 4096ull << 16);
        GS_writereg(GSREG_XYZ2, xyz(x + 32, HEIGHT, 0));
    }
}

// The filtered flip: back buffer PSMCT32 at page 0 into a PSMCT16 front
// buffer at page 140, 20 strips of 32 pixels with the half-pixel offsets.
void filteredFlip() {
    GS_writereg(GSREG_FRAME_1, 140 | 10ull << 16 | static_cast<uint64_t>(GSMEM_PSMCT16) << 24);
    GS_writereg(GSREG_ZBUF_1, 210 | 1ull << 32);
    GS_writereg(GSREG_TEX1_1, 1 | 1u << 5 | 1u << 6);
    GS_writereg(GSREG_TEX0_1, 0 | 10ull << 14 | 0x668000000ull);
    GS_writereg(GSREG_TEST_1, 0x30002);
    GS_writereg(GSREG_CLAMP_1, 5);
    for (uint32_t x = 0; x < WIDTH; x += 32) {
        GS_writereg(GSREG_PRIM, 0x116);
        GS_writereg(GSREG_RGBAQ, 0x80808080ull | 0x3F800000ull << 32);
        GS_writereg(GSREG_UV, x * 16);
        GS_writereg(GSREG_XYZ2, x * 16 - 8 + 16);  // one pixel in: the strip's left edge stays on screen
        GS_writereg(GSREG_UV, (x + 32) * 16 | static_cast<uint64_t>(HEIGHT * 16 - 8) << 16);
        GS_writereg(GSREG_XYZ2, ((x + 32) * 16 + 16) | static_cast<uint64_t>(HEIGHT * 16 - 8) << 16);
    }
}

std::vector<uint32_t> &linear() {
    static std::vector<uint32_t> v(PIXELS);
    return v;
}
std::vector<uint32_t> &linearDepth() {
    static std::vector<uint32_t> v(PIXELS);
    return v;
}

void memsetPeer() {
    std::memset(linear().data(), 0x10, PIXELS * 4);
    benchmark::ClobberMemory();
}

void storePeer(bool depth) {
    uint32_t *out = linear().data(), *z = linearDepth().data();
    for (uint32_t y = 0; y < HEIGHT; y++) {
        uint32_t colour = y << 8;
        for (uint32_t x = 0; x < WIDTH; x++, colour += 0x10101) {
            const uint32_t i = y * WIDTH + x;
            if (depth) {
                if (0x1000 + x < z[i]) continue;
                z[i] = 0x1000 + x;
            }
            out[i] = colour;
        }
    }
    benchmark::ClobberMemory();
}

// The rasteriser queues primitives and draws them in bands; a subject is
// timed until its pixels are in memory.
template <class F>
auto drawn(F f) {
    return [f] {
        f();
        GSMEM_settle();
    };
}

void BM_GsFillFlatSprites(benchmark::State &state) {
    setup(false);
    BENCH_versus(state, drawn(flatSprites), memsetPeer);
    state.counters["pixels"] = benchmark::Counter(PIXELS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GsFillFlatSprites)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GsFillGouraudTriangles(benchmark::State &state) {
    setup(false);
    BENCH_versus(state, drawn([] { gouraudTriangles(); }), [] { storePeer(false); });
    state.counters["pixels"] = benchmark::Counter(PIXELS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GsFillGouraudTriangles)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GsFillDepthTestedGouraud(benchmark::State &state) {
    setup(true);
    std::memset(linearDepth().data(), 0, PIXELS * 4);
    BENCH_versus(state, drawn([] { gouraudTriangles(); }), [] { storePeer(true); });
    state.counters["pixels"] = benchmark::Counter(PIXELS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GsFillDepthTestedGouraud)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same triangles off the screen beside them on it: what set-up and
// rejection cost where nothing is drawn ("time_ratio": off-screen time over
// on-screen time).
void BM_GsFillOffscreenTriangles(benchmark::State &state) {
    setup(false);
    BENCH_versus(state, drawn([] { gouraudTriangles(2048); }), drawn([] { gouraudTriangles(); }));
    state.counters["triangles"] = 2 * (WIDTH / CELL) * (HEIGHT / CELL);
}
BENCHMARK(BM_GsFillOffscreenTriangles)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GsFillTexturedBilinear(benchmark::State &state) {
    setup(false);
    BENCH_versus(state, drawn([] { texturedSprites(false); }), [] { storePeer(false); });
    state.counters["pixels"] = benchmark::Counter(PIXELS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GsFillTexturedBilinear)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GsFillAlphaBlended(benchmark::State &state) {
    setup(false);
    BENCH_versus(state, drawn([] { texturedSprites(true); }), [] { storePeer(false); });
    state.counters["pixels"] = benchmark::Counter(PIXELS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GsFillAlphaBlended)->UseManualTime()->Unit(benchmark::kMicrosecond);

void conversionPeer() {
    static std::vector<uint16_t> front(PIXELS);
    const uint32_t *in = linear().data();
    for (uint32_t i = 0; i < PIXELS; i++) {
        const uint32_t c = in[i];
        front[i] = static_cast<uint16_t>((c >> 3 & 0x1Fu) | (c >> 11 & 0x1Fu) << 5 | (c >> 19 & 0x1Fu) << 10 |
                                         (c >> 31) << 15);
    }
    benchmark::ClobberMemory();
}

void BM_GsFilteredFlip(benchmark::State &state) {
    setup(false);
    BENCH_versus(state, drawn(filteredFlip), conversionPeer);
    state.counters["frame_ms"] = 16.7;
}
BENCHMARK(BM_GsFilteredFlip)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
