// Frames a second of the GS stand-in on one core for a match-like frame sent
// as GIF packets: a textured pitch of 600 triangles, 25 figures of 1,500
// small Gouraud-shaded textured triangles each, 36 alpha-blended overlay
// sprites and the filtered flip (20 textured strips from the 32-bit back
// buffer into the 16-bit front buffer), then the display read-out.  The
// "realtime_ratio" counter is frames a second over the display's 59.94 (above
// 1: faster than the console shows them).  PNG encoding of the frame is
// timed apart, beside zlib compressing the same bytes at the same level.
// Both frames stand beside a plain loop storing every pixel of the frame
// once ("time_ratio": the frame's time over the loop's).
// The match scene through the game's own modules: WV_update for the 25
// people, RMPLAYER_render posing each skinned figure, the figures, the
// pitch and the soft and ball shadows drawn by the render layer and
// rasterised by the GS stand-in, frames a second beside 60 a second.  At
// night the demo stadium's floodlights come on too: its lamp glows and its
// light shafts (the demo's placements and pages), seen across the pitch
// toward the stand they stand on.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/sgrbench.h"
#include "bench/versus.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmgodray.h"
#include "cmn/src/rm/rmlightglow.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/rm/rmsoftshadow.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "tools/lib/democrowdfx.h"
#include "tools/lib/demokits.h"
#include "tools/lib/demolighting.h"
#include "tools/lib/figurewriter.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "platform/gs/display/display.h"
#include "platform/gs/gif.h"
#include "platform/gs/gsfront.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gsxfer.h"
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

// The yardstick of both frames: a plain loop storing a stepped 32-bit
// colour into every pixel of a linear 640 x 448 buffer, once.
void storePeer() {
    static std::vector<uint32_t> pixels(WIDTH * HEIGHT);
    uint32_t *out = pixels.data();
    for (uint32_t y = 0; y < HEIGHT; y++) {
        uint32_t colour = y << 8;
        for (uint32_t x = 0; x < WIDTH; x++, colour += 0x10101) out[y * WIDTH + x] = colour;
    }
    benchmark::ClobberMemory();
}

// QURO_BENCH_FRAMES=<n> draws exactly n frames in each of the two frame
// benchmarks, so that instruction counts of two builds compare the same
// frames (the scene moves from frame to frame).
void fixedFrames(benchmark::internal::Benchmark *b) {
    if (const char *n = std::getenv("QURO_BENCH_FRAMES")) b->Iterations(std::max(1, std::atoi(n)));
}

void BM_FrameMatchLike(benchmark::State &state) {
    GS_install();
    GS_reset();
    GSMEM_clear();
    setDisplay();
    std::vector<uint64_t> packet = matchFrame();
    GSFRAME shown;
    BENCH_versus(
        state,
        [&] {
            GIF_send(GIF_PATH2, packet.data(), static_cast<uint32_t>(packet.size() / 2));
            GSDISPLAY_readout(&shown);
            benchmark::DoNotOptimize(shown.rgb.data());
        },
        storePeer);
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["realtime_ratio"] =
        benchmark::Counter(1 / 59.94, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["triangles"] = 600 + 25 * 1500;
}
BENCHMARK(BM_FrameMatchLike)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(fixedFrames);

// A texture slot of one page of the demo's crowd effects, as the scene
// hands it to a module.
struct EFFECTSLOT {
    void *image = nullptr;
    SGR_Texture page{};
    SGR_TexObj set{};
    SGR_Obj object{};
    void load(const char *id) {
        const std::vector<uint8_t> bytes = DEMOCROWDFX_file(id);
        image = MEM_allocalign("bench effect page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(image, bytes.data(), bytes.size());
        page.image = static_cast<SHAPE *>(image);
        page.pageId = static_cast<uint32_t>(id[0]) << 24 | static_cast<uint32_t>(id[1]) << 16 |
                      static_cast<uint32_t>(id[2]) << 8 | static_cast<uint32_t>(id[3]);
        page.inUse = 1;
        set.pages[0] = &page;
        set.count = 1;
        object.texObjs[0] = &set;
        object.texObjCount = 1;
    }
};

void matchScene(benchmark::State &state, bool turned, bool lamps) {
    void *methods = SGRBENCH_start();
    VEXOAnim::Initializer::InitInternal(65536, true);
    VAR_setInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED", 1);
    // Figures: the people's nearest body (the demo's figure, its kit and
    // lettering drawn on a kit page, red shirts and white shorts) on its
    // 26-bone skeleton.
    FIGUREPARAMS look;
    look.kitPage = "kit ";
    look.lettering = true;
    DEMOKITLOOK kit;
    kit.colour[0] = 0xFFD02020u, kit.colour[1] = 0xFFF0F0F0u, kit.colour[2] = 0xFF202020u;
    const std::vector<uint8_t> kitBytes = DEMOKITS_page("kit ", kit, 0x51);
    void *kitImage = MEM_allocalign("bench kit page", static_cast<int32_t>(kitBytes.size()), 16, 0, 0);
    std::memcpy(kitImage, kitBytes.data(), kitBytes.size());
    MODELASSET skinned;
    skinned.models.push_back(FIGURE_model("ply", look, 0));
    skinned.bones = FIGURE_skeleton(look);
    const ELFOBJECT asset = MODELASSET_object(skinned);
    SGRBENCH_matchWorld();
    // Every figure stands in its still pose.
    WV_setUserGetPose([](int32_t) -> const void * { return nullptr; });
    gWVWorld.nLightingType = 3;  // a clear night: three soft shadows each
    gWVWorld.bNight = 1;
    WV_chooseShadowConfiguration();
    gRMPlayer = RMPLAYERSTATE{};
    const COORD3 centre = {0.0f, 0.0f, 0.0f};
    void *models[WV_PLAYERS];
    SGR_Obj *objects[WV_PLAYERS];
    int32_t size = 0;
    SGR_TexObj *kitSet = SGRTEX_createObject("kit", 1, &kitImage);
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        objects[p] = SGR_createObject("ply");
        models[p] = SGRBENCH_copy(asset, &size);
        SGR_Model *model = SGR_createModel(objects[p], 0, 0, models[p], size, nullptr, "ply", 0);
        SGR_setObjectBSphere(objects[p], &centre, 1.0e6f);
        SGR_bindTextureObject(objects[p], kitSet);
        // Drawn where the person stands, as the scene binds it.
        SGR_setModelMatrix(model, &gWVWorld.player[p].transform);
        SGR_setObjectModelMatrix(objects[p], &gWVWorld.player[p].transform);
        SGR_optimiseObject(objects[p]);
        RMPLAYER_init(objects[p], &gWVWorld.player[p]);
    }
    // The soft-shadow slot: a 16 x 16 black texture "soft".
    SHAPEIMAGE soft;
    soft.type = 5;
    soft.w = soft.h = 16;
    for (int32_t i = 0; i < 256; ++i) soft.pixels.insert(soft.pixels.end(), {0, 0, 0, 0x60});
    std::vector<uint8_t> bytes;
    SHAPEWRITER_record(soft, bytes);
    void *image = MEM_allocalign("bench soft page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(image, bytes.data(), bytes.size());
    static SGR_Texture page;
    static SGR_TexObj set;
    static SGR_Obj slot;
    page = SGR_Texture{};
    page.image = static_cast<SHAPE *>(image);
    page.pageId = 0x736F6674u;
    page.inUse = 1;
    set = SGR_TexObj{};
    set.pages[0] = &page;
    set.count = 1;
    slot = SGR_Obj{};
    slot.texObjs[0] = &set;
    slot.texObjCount = 1;
    RMSOFTSHADOW_init(&slot);
    // Seen from the stand, looking down at 45 degrees onto the centre spot;
    // toward the lamps, from the near touch line toward the far stand (the
    // scene turned a quarter about the centre spot), looking down at 20
    // degrees so that the lamps on its roof are in the picture.
    const float h = 0.70710678f;
    MATRIX4 view = {{1, 0, 0, 0, 0, h, h, 0, 0, -h, h, 0, 0, -150.0f, -2600.0f, 1}};
    EFFECTSLOT shafts, glows;
    if (turned) {
        const float cosine = 0.93969262f, sine = 0.34202014f;
        view = {{1, 0, 0, 0, 0, cosine, sine, 0, 0, -sine, cosine, 0, 0, -150.0f, -2600.0f, 1}};
        const MATRIX4 quarter = {{0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}};
        MATRIX4 turnedView;
        for (int32_t r = 0; r < 4; ++r)
            for (int32_t c = 0; c < 4; ++c) {
                float sum = 0.0f;
                for (int32_t k = 0; k < 4; ++k) sum += quarter.m[r * 4 + k] * view.m[k * 4 + c];
                turnedView.m[r * 4 + c] = sum;
            }
        view = turnedView;
    }
    if (lamps) {
        for (const DEMOFILE &f : DEMOLIGHTING_files())
            if (f.first == "data/effcts02.dnt")
                RMEFFECTS_parseEffectsData(reinterpret_cast<const char *>(f.second.data()),
                                           static_cast<int32_t>(f.second.size()));
        RMEFFECTSMATH_init();
        shafts.load("GODR");
        glows.load("glow");
        RMGODRAY_init(&shafts.object);
        RMLIGHTGLOW_init(&glows.object);
    }
    auto frame = [&] {
        WV_update();
        SGR_beginFrame(1);
        SGR_setModelViewMatrix(&view);
        SGRIM_setBlendFunc(0);
        SGRIM_enableZTest(0);
        SGRIM_setTextureFromShape(nullptr);
        SGRIM_colour(0xFF2E8B3Au);
        SGRIM_begin(SGRIM_TRIANGLES);
        const float c[6][2] = {{-3000, -3000}, {3000, -3000}, {-3000, 3000}, {3000, -3000}, {-3000, 3000}, {3000, 3000}};
        for (const auto &v : c) {
            const COORD4 at = {v[0], 0.0f, v[1], 1.0f};
            SGRIM_vertex(&at);
        }
        SGRIM_end();
        RMSOFTSHADOW_render(nullptr);
        RMBALLSHADOW_render(nullptr);
        if (lamps) RMGODRAY_renderpass1(nullptr);
        for (int32_t p = 0; p < WV_PLAYERS; ++p) {
            SGR_calcObjectLOD(objects[p]);
            RMPLAYER_render(objects[p], &gWVWorld.player[p]);
            SGR_renderObject(objects[p], 0);
        }
        if (lamps) {
            RMLIGHTGLOW_render(nullptr);
            RMGODRAY_renderpass2(nullptr);
        }
        SGR_endFrame();
    };
    const uint32_t skipped = GSXFER_skipped();
    const uint64_t posted = GSFRONT_posted(), waits = GSFRONT_waits();
    const uint32_t blanks = GS_getVBlankCount();
    BENCH_versus(state, frame, storePeer);
    state.counters["uploads_unwritten"] =
        benchmark::Counter(GSXFER_skipped() - skipped, benchmark::Counter::kAvgIterations);
    // The GIF's data queued for the GS front thread, and the times the game
    // thread waited for it, a frame.
    state.counters["front_posts"] =
        benchmark::Counter(static_cast<double>(GSFRONT_posted() - posted), benchmark::Counter::kAvgIterations);
    state.counters["front_waits"] =
        benchmark::Counter(static_cast<double>(GSFRONT_waits() - waits), benchmark::Counter::kAvgIterations);
    // A blank a frame: its display read-out syncs, so a frame's time ends
    // with its pictures drawn.
    state.counters["blanks"] = benchmark::Counter(GS_getVBlankCount() - blanks, benchmark::Counter::kAvgIterations);
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSDISPLAY_saveFrame((std::string(dir) + (lamps ? "/matchscenenight.png" : turned ? "/matchscenetoward.png" : "/matchscene.png")).c_str());
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["realtime_ratio"] = benchmark::Counter(1 / 60.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["soft_triangles"] = gRMDA.count;
    if (lamps) {
        state.counters["shafts"] = g_sGodRay.count;
        state.counters["glows"] = g_sLightglow.count;
        RMGODRAY_purge(nullptr);
        RMLIGHTGLOW_purge(nullptr);
        RMEFFECTS_deleteEffects();
        MEM_free(shafts.image);
        MEM_free(glows.image);
    }
    RMSOFTSHADOW_purge(nullptr);
    gRMPlayer = RMPLAYERSTATE{};
    WV_setRenderCoordsSource(nullptr);
    WV_setUserGetPose(nullptr);
    VEXOAnim::ShutDown();  // its types were registered on the render layer's hooks
    SGRBENCH_purge();
    for (void *m : models) MEM_free(m);
    MEM_free(image);
    MEM_free(kitImage);
    MEM_free(methods);
    GS_setPaced(1);
}
void BM_FrameMatchScene(benchmark::State &state) { matchScene(state, false, false); }
BENCHMARK(BM_FrameMatchScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(fixedFrames);
// The view toward the lamps with them off and on: the lamps' own cost.
void BM_FrameMatchSceneTowardTheLamps(benchmark::State &state) { matchScene(state, true, false); }
BENCHMARK(BM_FrameMatchSceneTowardTheLamps)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(fixedFrames);
void BM_FrameMatchSceneFloodlit(benchmark::State &state) { matchScene(state, true, true); }
BENCHMARK(BM_FrameMatchSceneFloodlit)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(fixedFrames);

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
