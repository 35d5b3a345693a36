// Frames a second of the GS stand-in on one core for a match-like frame sent
// as GIF packets: a textured pitch of 600 triangles, 25 figures of 1,500
// small Gouraud-shaded textured triangles each, 36 alpha-blended overlay
// sprites and the filtered flip (20 textured strips from the 32-bit back
// buffer into the 16-bit front buffer), then the display read-out.  The
// "realtime_ratio" counter is frames a second over the display's 59.94 (above
// 1: faster than the console shows them).  PNG encoding of the frame is
// timed apart, beside zlib compressing the same bytes at the same level.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/versus.h"
#include "platform/gs/display/display.h"
#include "platform/gs/gif.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vu1/vu1.h"
#include "platform/gs/vu1prog/vu1prog.h"
#include "platform/kernel/kernel.h"

namespace {

constexpr uint32_t WIDTH = 640, HEIGHT = 448;
constexpr uint32_t FRONT = 0, BACK = 70, DEPTH = 210;  // the 16/32/24 layout's pages

class Frame {
public:
    void ad(uint32_t reg, uint64_t value) { writes_.push_back(value), writes_.push_back(reg); }
    // A vertex at pixel (x, y) in the 640 x 448 frame (offset 0).
    void v(uint32_t x16, uint32_t y16, uint32_t z) {
        ad(GSREG_XYZ2, x16 | static_cast<uint64_t>(y16) << 16 | static_cast<uint64_t>(z) << 32);
    }
    // GIF tags of at most 32,767 A+D writes, the last with EOP.
    std::vector<uint64_t> packet() const {
        std::vector<uint64_t> q;
        for (size_t at = 0; at < writes_.size();) {
            const size_t n = std::min<size_t>((writes_.size() - at) / 2, 32767);
            const bool last = at + n * 2 == writes_.size();
            q.push_back(n | (last ? 1ull << 15 : 0) | 1ull << 60), q.push_back(GIF_AD);
            q.insert(q.end(), writes_.begin() + static_cast<ptrdiff_t>(at), writes_.begin() + static_cast<ptrdiff_t>(at + n * 2));
            at += n * 2;
        }
        return q;
    }

private:
    std::vector<uint64_t> writes_;
};

uint64_t frame(uint32_t fbp, uint32_t psm) { return fbp | 10ull << 16 | static_cast<uint64_t>(psm) << 24; }
uint64_t tex0(uint32_t tbp, uint32_t tbw, uint32_t psm) {
    return tbp | static_cast<uint64_t>(tbw) << 14 | static_cast<uint64_t>(psm) << 20 | 10ull << 26 | 9ull << 30 |
           1ull << 34;
}

std::vector<uint64_t> matchFrame() {
    Frame f;
    f.ad(GSREG_FRAME_1, frame(BACK, GSMEM_PSMCT32));
    f.ad(GSREG_ZBUF_1, DEPTH | static_cast<uint64_t>(GSMEM_PSMZ24 & 0xF) << 24);
    f.ad(GSREG_SCISSOR_1, (WIDTH - 1) << 16 | static_cast<uint64_t>(HEIGHT - 1) << 48);
    f.ad(GSREG_XYOFFSET_1, 0);
    f.ad(GSREG_TEST_1, 1u << 16 | 1u << 17);  // clear: depth always
    f.ad(GSREG_PRIM, 6);
    f.ad(GSREG_RGBAQ, 0x80000000u);
    for (uint32_t x = 0; x < WIDTH; x += 32) f.v(x * 16, 0, 0), f.v((x + 32) * 16, HEIGHT * 16, 0);
    // The pitch: a 20 x 15 grid of textured triangle pairs.
    f.ad(GSREG_TEST_1, 1u << 16 | 2u << 17);  // GEQUAL
    f.ad(GSREG_TEX0_1, tex0(0x3000, 16, GSMEM_PSMCT32));
    f.ad(GSREG_PRIM, 3 | 8 | 0x10);
    for (uint32_t gy = 0; gy < 15; gy++)
        for (uint32_t gx = 0; gx < 20; gx++) {
            const uint32_t x = gx * 32, y = gy * 448 / 15, y1 = (gy + 1) * 448 / 15;
            const uint32_t corners[6][2] = {{x, y}, {x + 32, y}, {x, y1}, {x + 32, y}, {x + 32, y1}, {x, y1}};
            for (const auto &c : corners) {
                f.ad(GSREG_RGBAQ, 0x80206020u + c[1] / 4);
                f.ad(GSREG_ST, c[0] * 0x100000ull);
                f.v(c[0] * 16, c[1] * 16, 0x100);
            }
        }
    // 25 figures: 1,500 triangles each in a 30 x 70 box, as a strip-like mesh.
    f.ad(GSREG_PRIM, 3 | 8 | 0x10);
    for (uint32_t k = 0; k < 25; k++) {
        const uint32_t fx = 20 + (k % 5) * 120, fy = 30 + (k / 5) * 80;
        for (uint32_t t = 0; t < 1500; t++) {
            const uint32_t col = t % 25, row = t / 25;  // 25 x 60 triangles
            const uint32_t x = fx * 16 + col * 19, y = fy * 16 + row * 18;
            const uint32_t pts[3][2] = {{x, y}, {x + 24, y + 6}, {x + 8, y + 24}};
            for (const auto &p : pts) {
                f.ad(GSREG_RGBAQ, 0x80000000u | (k * 10) | (t & 0xFF) << 8 | 0x40u << 16);
                f.v(p[0], p[1], 0x10000 + t);
            }
        }
    }
    // Overlays: 36 alpha-blended sprites.
    f.ad(GSREG_TEST_1, 0);
    f.ad(GSREG_ALPHA_1, 0x8000000044ull);
    f.ad(GSREG_PRIM, 6 | 0x40);
    for (uint32_t s = 0; s < 36; s++) {
        const uint32_t x = 16 + (s % 6) * 100, y = 360 + (s / 6) * 12;
        f.ad(GSREG_RGBAQ, 0x40FFFFFFu);
        f.v(x * 16, y * 16, 0), f.v((x + 90) * 16, (y + 10) * 16, 0);
    }
    // The filtered flip: the back buffer, textured, into the 16-bit front.
    f.ad(GSREG_FRAME_1, frame(FRONT, GSMEM_PSMCT16S));
    f.ad(GSREG_ZBUF_1, DEPTH | static_cast<uint64_t>(GSMEM_PSMZ24 & 0xF) << 24 | 1ull << 32);
    f.ad(GSREG_TEX0_1, tex0(BACK * 32, 10, GSMEM_PSMCT32));
    f.ad(GSREG_PRIM, 0x116);
    f.ad(GSREG_RGBAQ, 0x80808080u);
    for (uint32_t x = 0; x < WIDTH; x += 32) {
        f.ad(GSREG_UV, x * 16);
        f.v(x * 16, 0, 0x8000);
        f.ad(GSREG_UV, (x + 32) * 16 | static_cast<uint64_t>(HEIGHT * 16 - 8) << 32);
        f.v((x + 32) * 16, HEIGHT * 16 - 8, 0x8000);
    }
    return f.packet();
}

void setDisplay() {
    KREG_write32(GS_PMODE, 0xFF21);
    KREG_write32(GS_SMODE2, 1);
    KREG_write32(GS_DISPFB1, FRONT | 10u << 9 | GSMEM_PSMCT16S << 15);
    KREG_write32(GS_DISPFB1 + 4, 0);
    KREG_write32(GS_DISPLAY1, 652u | 50u << 12 | 3u << 23);
    KREG_write32(GS_DISPLAY1 + 4, 2559u | 447u << 12);
}

void BM_FrameMatchLike(benchmark::State &state) {
    GS_install();
    GS_reset();
    GSMEM_clear();
    setDisplay();
    std::vector<uint64_t> packet = matchFrame();
    GSFRAME shown;
    for (auto _ : state) {
        GIF_send(GIF_PATH2, packet.data(), static_cast<uint32_t>(packet.size() / 2));
        GSDISPLAY_readout(&shown);
        benchmark::DoNotOptimize(shown.rgb.data());
    }
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["realtime_ratio"] =
        benchmark::Counter(1 / 59.94, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["triangles"] = 600 + 25 * 1500;
}
BENCHMARK(BM_FrameMatchLike)->Unit(benchmark::kMillisecond);

// PNG encoding of a displayed frame (a gradient, as compressible as a
// picture) beside zlib's compress2 of the same bytes at level 1.
void BM_FramePngEncode(benchmark::State &state) {
    GSFRAME f;
    f.width = WIDTH, f.height = HEIGHT;
    f.rgb.resize(WIDTH * HEIGHT * 3);
    for (size_t i = 0; i < f.rgb.size(); i++) f.rgb[i] = static_cast<uint8_t>(i / 3 % WIDTH / 3 + i % 3 * 40);
    const std::string path = std::string(P_tmpdir) + "/quro_frame_bench.png";
    std::vector<uint8_t> packed(compressBound(f.rgb.size()));
    BENCH_versus(
        state, [&] { GSPNG_write(path.c_str(), f); },
        [&] {
            uLongf n = packed.size();
            compress2(packed.data(), &n, f.rgb.data(), f.rgb.size(), 1);
            benchmark::DoNotOptimize(packed.data());
        });
    std::remove(path.c_str());
    state.counters["bytes_per_s"] =
        benchmark::Counter(static_cast<double>(f.rgb.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FramePngEncode)->UseManualTime()->Unit(benchmark::kMillisecond);

// Vertices per second of one microprogram family: a full batch in its
// layout run by MSCNT, its GIF packets sent on PATH1 with a PRIM of type 7
// (the GS takes the vertices and draws nothing), beside a plain loop
// multiplying the same vertices by one matrix.
void putf(uint32_t q, int c, float v) { std::memcpy(&VU1_quad(q)[c], &v, 4); }
void BM_FrameMicroprogram(benchmark::State &state) {
    static const char *const names[] = {"SingleDrawGouraud", "SingleDrawClipGouraud", "LitGouraud", "Gouraud_Skin"};
    const VU1PROGINFO *info = VU1PROG_find(names[state.range(0)]);
    GS_install();
    GS_reset();
    VU1_reset();
    VU1PROG_install();
    const uint32_t top = info->base, n = info->vertexLimit;
    auto at = [&](const char *name) {
        const VU1PROGPARAM *p = VU1PROG_param(info, name);
        return p->absolute ? p->address : top + p->address;
    };
    for (int c = 0; c < 4; ++c) putf(0, c, 2048), putf(1, c, 100);
    VU1_quad(at("Parameters"))[0] = n;
    const uint32_t st = at("State");
    VU1_quad(st)[0] = 0x8001u, VU1_quad(st)[1] = 0x10000000u;  // NLOOP 1, EOP, PRIM
    VU1_quad(st + 1)[0] = 7;
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const char *matrix = VU1PROG_param(info, "MyMatrix") ? "MyMatrix" : "MVPMatrix";
    for (int i = 0; i < 16; ++i) putf(at(matrix) + i / 4, i % 4, m[i]);
    const VU1PROGPARAM *coords = VU1PROG_param(info, "Coordinates");
    std::vector<float> host(4 * n);
    for (uint32_t i = 0; i < n; ++i) {
        const float v[4] = {0.001f * i, 0.5f - 0.002f * i, 0.25f, 1};
        std::memcpy(&host[4 * i], v, 16);
        for (int c = 0; c < 4; ++c) {
            if (coords->format == VU1PROG_V4_16) VU1_quad(at("Coordinates") + i)[c] = c < 3 ? i * 100u : 0;
            else putf(at("Coordinates") + i, c, v[c]);
        }
    }
    if (VU1PROG_param(info, "weights")) {
        putf(4, 0, 1);
        for (int i = 0; i < 16; ++i) putf(at("PalletMatrices") + i / 4, i % 4, m[i]);
        for (uint32_t i = 0; i < n; ++i) VU1_quad(at("OutputIndices") + i)[0] = 0, VU1_quad(at("OutputIndices") + i)[1] = 0xFFFF,
                                         VU1_quad(at("OutputIndices") + i)[2] = 0xFFFF, VU1_quad(at("OutputIndices") + i)[3] = 0xFFFF;
    }
    if (VU1PROG_param(info, "Normals"))
        for (uint32_t i = 0; i < n; ++i) putf(at("Normals") + i, 2, 1);
    std::vector<uint64_t> header(2);
    VU1_header(info->id, info->instructions, header.data());
    VU1_writemicro(0, header[0]);
    VU1_writemicro(1, header[1]);
    VU1_start(0, top + info->offset, 0);
    std::vector<float> out(4 * n);
    BENCH_versus(
        state, [&] { VU1_continue(top, 0); },
        [&] {
            for (uint32_t i = 0; i < n; ++i) {
                const float *p = &host[4 * i];
                for (int j = 0; j < 4; ++j)
                    out[4 * i + j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + p[3] * m[12 + j];
            }
            benchmark::DoNotOptimize(out.data());
        });
    state.SetLabel(info->name);
    state.counters["vertices_per_s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FrameMicroprogram)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
