// Fog, depth of field and the lens flare: the palettes, the passes' packets,
// and their pixels through the GS stand-in's memory formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/shape.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gstest.h"
#include "tests/support/vexodevice.h"
#include "tests/vexo/ps2/runtime/vexotestmem.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {
using VEXOInternal::DmaMgr;

// The width is a multiple of 64, so W / 64 = 10 is the exact GS buffer width handed to the pixel
// reads and writes below.
constexpr int32_t W = 640, H = 448;

// Fixture for the passes. A test calls screen() first, since it sets rc, back and zpage, which the
// pixel helpers and frame() depend on. Draws then go through frame(), or through writes() when the
// packet itself is to be examined as well.
class FogTest : public VEXODEVICETEST {
protected:
    // The print handler collects the library's output in vexotest::printed, so a test can search
    // the printed palette. It is emptied here because the string is shared between tests.
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        VEXO::SetPrintHandler(vexotest::keep);
        vexotest::printed.clear();
    }
    void TearDown() override {
        VEXO::SetPrintHandler(nullptr);
        VEXODEVICETEST::TearDown();
    }
    // The back buffer stays at 32 bits and depth at 24, because the helpers below read them as
    // format 0 and PSMZ24. Only the front depth varies: the flare takes its work area from a
    // 32-bit front buffer but not from a 16-bit one.
    void screen(int32_t frontDepth) {
        rc = makeDevice(1 << 17, 8192)->NewRenderContext();
        rc->SetSize(W, H);
        rc->SetFrontBufferDepth(frontDepth);
        rc->SetBackBufferDepth(32);
        rc->SetZBufferDepth(24);
        rc->SetSyncToVBL(false);
        rc->SetDitherEnable(false);
        // A failed ASSERT here returns from screen() only; the calling test goes on with back and
        // zpage still 0.
        ASSERT_EQ(rc->SetupFrameBuffers(), 1);
        // Both results are page numbers. A GS page is 8192 bytes, or 32 blocks, hence the "* 32"
        // wherever a block address is needed.
        rc->Extension().GetBackBufferInfo(&back, nullptr, nullptr);
        rc->Extension().GetZBufferInfo(&zpage, nullptr);
        // The first frame sets the hardware up.
        frame([] {});
    }
    template <typename F>
    void frame(F draws) {
        // The wait at the end matters: pixels read after frame() must come from finished
        // transfers, not from lists still running.
        rc->BeginFrame();
        draws();
        rc->EndFrame();
        VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
    }
    // The A+D writes of the packets appended by draws: (value, register).
    template <typename F>
    std::vector<std::pair<uint64_t, uint64_t>> writes(F draws) {
        // The write pointer is noted before and after the draws, and the words between are read
        // while the list is still open. The same packet then runs with the frame, so a caller can
        // check both its registers and its pixels.
        std::vector<std::pair<uint64_t, uint64_t>> out;
        frame([&] {
            const uint64_t *start = DmaMgr::gpCurVifAcc->mpWrite;
            draws();
            for (const uint64_t *w = start; w < DmaMgr::gpCurVifAcc->mpWrite; w += 2) {
                // Only quadwords after a GIF tag of A+D: register numbers
                // below 0x64 in the upper word.
                if (w[1] < 0x64) out.push_back({w[0], w[1]});
            }
        });
        return out;
    }
    static int32_t count(const std::vector<std::pair<uint64_t, uint64_t>> &w, uint64_t reg) {
        int32_t n = 0;
        for (const auto &p : w) n += p.second == reg;
        return n;
    }
    uint32_t backPixel(int32_t x, int32_t y) const { return GSTEST_readpixel(0, back * 32, W / 64, x, y); }
    // Only the low 24 bits are depth in this format, so the top byte is masked off.
    uint32_t depth(int32_t x, int32_t y) const {
        return GSTEST_readpixel(VEXOInternal::PSMZ24, zpage * 32, W / 64, x, y) & 0xFFFFFF;
    }
    // A picture and a depth ramp written straight into local memory.
    static uint32_t colourAt(int32_t x, int32_t y) { return 0x80000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | 0x40; }
    // The largest value is 639 * 97 + 447 * 3 = 63324, which fits 16 bits, so bits 8 to 15 alone
    // carry the coarse depth. Pixel (300, 0) gives 29100 = 0x71AC, coarse byte 0x71.
    static uint32_t rampAt(int32_t x, int32_t y) { return static_cast<uint32_t>(x * 97 + y * 3); }
    // The passes overwrite the back buffer, its alpha included, so the scene is filled again
    // before each pass that is checked.
    void fillScene() {
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                GSTEST_writepixel(0, back * 32, W / 64, x, y, colourAt(x, y));
                GSTEST_writepixel(VEXOInternal::PSMZ24, zpage * 32, W / 64, x, y, rampAt(x, y));
            }
    }
    // The flare texture's block: the packet's last FRAME_2 names its page
    // (the texture is released from residence within the call).
    static uint32_t haloBlock(const std::vector<std::pair<uint64_t, uint64_t>> &w) {
        // A later FRAME_2 replaces an earlier one, so the last page wins. With no FRAME_2 in the
        // packet the result is block 0.
        uint32_t page = 0;
        for (const auto &p : w)
            if (p.second == VEXOInternal::GSREG_FRAME_2) page = static_cast<uint32_t>(p.first & 0x1FF);
        return page * 32;
    }
    // Four bytes an entry in memory order, with alpha at offset 3. An alpha of 128 stands for 1.0
    // on the GS.
    static const uint8_t *palette(const VEXO::TAR *tar) { return SHAPE_pixels(SHAPE_clut(tar->GetShape())); }

    VEXO::RenderContext *rc = nullptr;
    int32_t back = 0, zpage = 0;
};

// The GS reads a 256-entry palette with bits 3 and 4 of the index exchanged, so entry 8 is stored
// in slot 16 and entry 16 in slot 8. Entries where the two bits are equal, such as 0, 191 and 255,
// stay in place.
TEST_F(FogTest, FogPaletteEntriesInTheGSOrder) {
    screen(16);
    VEXO::RenderContextExtension &x = rc->Extension();
    VEXO::TAR *fog = x.SetClutFog();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(x.GetFogTAR(), fog);
    // Every slot must hold the same value here, so the slot order does not matter yet.
    for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(palette(fog)[4 * i + 3], 128) << "defaults: no fog at " << i;
    EXPECT_NE(vexotest::printed.find("[255] 128\n"), std::string::npos);

    // Linear from 0 to 0.75 at density 0.5, colour bytes in register order.
    x.SetFogColour(0x102030u);
    // Full fog leaves alpha 128 * (1 - 0.5) = 64 at entry 0. The ramp ends at 0.75 * 256 = 192, so
    // it climbs 64 / 192, a third of a step per entry: 8 gives 66.67, stored as 66, and 16 gives
    // 69.33, stored as 69.
    ASSERT_EQ(x.SetFogEnd(0.75f), 1);
    ASSERT_EQ(x.SetFogDensity(0.5f), 1);
    fog = x.SetClutFog();
    const struct {
        int32_t entry, slot, alpha;
    } rows[] = {{0, 0, 64}, {8, 16, 66}, {16, 8, 69}, {191, 191, 127}, {255, 255, 127}};
    for (const auto &r : rows) {
        EXPECT_EQ(palette(fog)[4 * r.slot + 3], r.alpha) << r.entry;
        EXPECT_EQ(palette(fog)[4 * r.slot + 0], 0x30);
        EXPECT_EQ(palette(fog)[4 * r.slot + 2], 0x10);
    }
    // The blur palette: clear between near and far.
    VEXO::TAR *dof = x.SetDepthOfFieldClut(0.25f, 0.75f, 0.0f);
    EXPECT_EQ(palette(dof)[4 * 0 + 3], 64);     // z 255/256
    EXPECT_EQ(palette(dof)[4 * 128 + 3], 0);    // z 127/256
    EXPECT_EQ(palette(dof)[4 * 255 + 3], 64);   // z 0
    // Entries 8 and 16 stand for z 247/256 and 239/256, both beyond the far limit of 0.75, so
    // their two slots hold equal alpha.
    EXPECT_EQ(palette(dof)[4 * 16 + 3], palette(dof)[4 * 8 + 3]);
}

// A sprite takes two vertices and each ends in an XYZ2 write, register 0x05, so 80 writes are
// forty sprites and 40 are twenty. DoFog is the move followed by one fog pass: 80 + 40 = 120.
TEST_F(FogTest, PassesDrawFortyAndTwentySpritesAndPALSplitsAtLine256) {
    screen(16);
    VEXO::RenderContextExtension &x = rc->Extension();
    x.SetClutFog();
    const struct {
        const char *pass;
        std::function<void()> run;
        int32_t xyz2;
    } rows[] = {
        {"move", [&] { x.MoveRG2BA(zpage * 32, back, 2 * H); }, 80},
        {"fog sprite", [&] { x.FogSprite(); }, 40},
        {"fog palette", [&] { x.FogTexSprite(); }, 40},
        {"fog", [&] { x.DoFog(VEXO::FOG_SPRITE); }, 120},
    };
    for (const auto &r : rows) EXPECT_EQ(count(writes(r.run), 0x05), r.xyz2) << r.pass;

    // PAL: the move in two halves, the second 80 pages on.
    rc->mPrivate.mVideoMode = 3;
    const auto w = writes([&] { x.DoFog(static_cast<VEXO::FogOptions>(7)); });
    std::vector<uint64_t> frames, tex;
    // FRAME holds its address in pages, in 9 bits, while TEX0 holds its address in blocks, in 14
    // bits. The same 80-page step is therefore 80 * 32 = 2560 in the texture address.
    for (const auto &p : w) {
        if (p.second == VEXOInternal::GSREG_FRAME_1) frames.push_back(p.first & 0x1FF);
        if (p.second == VEXOInternal::GSREG_TEX0_1) tex.push_back(p.first & 0x3FFF);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], static_cast<uint64_t>(back + 80));
    EXPECT_EQ(tex[1], static_cast<uint64_t>((zpage + 80) * 32));
    EXPECT_EQ(GSMEM_address(VEXOInternal::PSMCT32, back * 32, W / 64, 0, 256), (back + 80) * 8192u);
    rc->mPrivate.mVideoMode = 2;
}

TEST_F(FogTest, DepthReachesTheAlphaByteAndTheFogPassesUseIt) {
    screen(16);
    VEXO::RenderContextExtension &x = rc->Extension();
    fillScene();
    frame([&] { x.MoveRG2BA(zpage * 32, back, 2 * H); });
    for (int32_t y = 0; y < H; y += 7)
        for (int32_t px = 0; px < W; px += 3) {
            // The colour must survive and alpha must become bits 8 to 15 of the depth. At (300, 0)
            // the depth 0x71AC gives alpha 0x71.
            const uint32_t want = (colourAt(px, y) & 0xFFFFFF) | ((rampAt(px, y) >> 8) & 0xFF) << 24;
            ASSERT_EQ(backPixel(px, y), want) << px << "," << y;
        }

    // Fog: pixels farther than 0x7FFF move towards the fog grey by their
    // alpha; nearer ones keep their colour.
    fillScene();
    frame([&] { x.DoFog(VEXO::FOG_SPRITE); });
    int32_t changed = 0;
    for (int32_t px = 0; px < W; px += 5) {
        const uint32_t before = colourAt(px, 100), after = backPixel(px, 100);
        if (rampAt(px, 100) >= 0x7FFF) {
            ASSERT_EQ(after & 0xFFFFFF, before & 0xFFFFFF) << px;
        } else if ((after & 0xFFFFFF) != (before & 0xFFFFFF)) {
            ++changed;
        }
    }
    EXPECT_GT(changed, 10);

    // Depth of field: only the alpha byte is written, from the palette.
    fillScene();
    x.SetDepthOfFieldClut(0.25f, 0.75f, 0.0f);
    frame([&] { EXPECT_EQ(x.DoDepthOfField(), 1); });
    for (int32_t px = 0; px < W; px += 9) {
        const uint32_t index = (rampAt(px, 50) >> 8) & 0xFF;
        // Larger depths are nearer on this screen, so z runs against the index. At px 333 the
        // depth is 32451, index 126, z 129/256, which is in focus and gets alpha 0.
        const float z = static_cast<float>(255 - index) / 256.0f;
        // The limits themselves count as blurred: index 191 gives z exactly 0.25 and so alpha 64.
        const uint32_t want = (colourAt(px, 50) & 0xFFFFFF) | (0.25f < z && z < 0.75f ? 0u : 64u) << 24;
        ASSERT_EQ(backPixel(px, 50), want) << px;
    }
}

// An image of w x h 32-bit pixels of one colour, as a texture.
VEXO::TAR *texture(int32_t w, int32_t h, uint32_t c) {
    SHAPEIMAGE image;
    image.type = 5;
    image.w = static_cast<uint16_t>(w);
    image.h = static_cast<uint16_t>(h);
    // The bytes go in low first, so 0x80FFFFFF is stored as FF FF FF 80 with alpha last.
    for (int32_t i = 0; i < w * h; ++i)
        for (int32_t k = 0; k < 4; ++k) image.pixels.push_back(static_cast<uint8_t>(c >> (8 * k)));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
    // The record is copied into 16-byte aligned heap memory because the vector ends with this
    // function while the TAR goes on to the caller, who deletes it.
    void *memory = MEM_allocalign("shape", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(memory, bytes.data(), bytes.size());
    return new VEXO::TAR(static_cast<SHAPE *>(memory));
}

int32_t tarsMade = 0;
// Stands in for the device's allocator and recognises a TAR by its allocation tag. It is installed
// only around DoFlare, with the count zeroed first, so TARs made elsewhere are not counted.
void *countingMalloc(unsigned int size, const char *tag) {
    if (std::strcmp(tag, "VEXO::TAR new") == 0) ++tarsMade;
    return MEM_allocalign(tag, static_cast<int32_t>(size), 16, 0, 0);
}

TEST_F(FogTest, FlareMeasuresVisibilityInAlphaOnly) {
    screen(32);
    VEXO::TAR *flare = texture(64, 128, 0x80FFFFFFu);
    VEXO::RenderContextExtension &x = rc->Extension();
    int32_t front = 0;
    front = rc->mPrivate.mFrameBuffer.page0;
    std::set<uint32_t> underWork;
    // Rectangles that may disturb depth: a 32 x 32 square and its halvings down to 2 x 2 in the
    // work area, then the 64 x 64 halo, whose buffer is only one unit wide.
    const struct {
        int32_t x0, y0, x1, y1, width;
    } written[] = {{0, 64, 32, 96, W / 64}, {0, 112, 16, 128, W / 64}, {0, 144, 8, 152, W / 64},
                   {0, 160, 4, 164, W / 64}, {0, 192, 2, 194, W / 64}, {0, 0, 64, 64, 1}};
    // Memory addresses are collected instead of coordinates because the widths differ. Pixel (0,
    // 32) lies in page 1 of a buffer of width 1 but in page 10 of one of width 10.
    for (const auto &r : written)
        for (int32_t y = r.y0; y < r.y1; ++y)
            for (int32_t px = r.x0; px < r.x1; ++px)
                underWork.insert(GSMEM_address(VEXOInternal::PSMZ24, zpage * 32, r.width, px, y));
    struct Case {
        const char *name;
        uint32_t sceneDepth;  // everywhere
        bool visible;
    } cases[] = {{"clear sky", 0, true}, {"behind a wall", 0xFFFFFF, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> backBefore, frontBefore;
        for (int32_t y = 0; y < H; ++y)
            for (int32_t px = 0; px < W; ++px) {
                GSTEST_writepixel(VEXOInternal::PSMZ24, zpage * 32, W / 64, px, y, c.sceneDepth);
                backBefore.push_back(backPixel(px, y));
                frontBefore.push_back(GSTEST_readpixel(0, front * 32, W / 64, px, y));
            }
        VEXO::Device::SetNewOverride(countingMalloc);
        tarsMade = 0;
        // Flare colour 0: the drawn flare adds nothing, so every change
        // below is the measurement's.
        const uint32_t block =
            haloBlock(writes([&] { EXPECT_EQ(x.DoFlare(*flare, 320, 200, 0x1000, 16.0f, 8.0f, 0x000000FF, 0), 1); }));
        VEXO::Device::SetNewOverride(ramMalloc);
        EXPECT_EQ(tarsMade, 0) << "the front buffer is the work area";
        for (int32_t y = 0; y < H; ++y)
            for (int32_t px = 0; px < W; ++px) {
                const size_t i = static_cast<size_t>(y * W + px);
                // Alpha is masked out here and for the front buffer, since the measurement may
                // write it. Any change of colour is a failure.
                ASSERT_EQ(backPixel(px, y) & 0xFFFFFF, backBefore[i] & 0xFFFFFF) << px << "," << y;
                ASSERT_EQ(GSTEST_readpixel(0, front * 32, W / 64, px, y) & 0xFFFFFF, frontBefore[i] & 0xFFFFFF);
                // Depth changes only under the work area's and the halo's
                // pixels, addressed with their buffer widths.
                if (depth(px, y) != c.sceneDepth) {
                    ASSERT_TRUE(underWork.count(GSMEM_address(VEXOInternal::PSMZ24, zpage * 32, W / 64, px, y)))
                        << px << "," << y;
                }
            }
        // The texture came in with alpha 0x80, so neither result accepted below, above 0xE0 or
        // exactly 0, can be a value the measurement simply left alone.
        const uint32_t halo = GSTEST_readpixel(0, block, 1, 10, 10) >> 24;
        const uint32_t core = GSTEST_readpixel(0, block, 1, 10, 100) >> 24;
        EXPECT_EQ(core, 0x80u) << "the core keeps its alpha";
        if (c.visible) {
            EXPECT_GT(halo, 0xE0u) << "the sample alpha, averaged (bilinear edges included)";
        } else {
            EXPECT_EQ(halo, 0u);
        }
    }
    delete flare;
}

TEST_F(FogTest, FlareWithASixteenBitFrontBufferUsesAndReleasesAWorkTexture) {
    screen(16);
    VEXO::TAR *flare = texture(64, 128, 0x80FFFFFFu);
    VEXO::Device::SetNewOverride(countingMalloc);
    tarsMade = 0;
    // The log of freed sizes is emptied just before the call, so the 96-byte block looked for
    // afterwards was released during it.
    freedSizes().clear();
    const uint32_t block =
        haloBlock(writes([&] { EXPECT_EQ(rc->Extension().DoFlare(*flare, 100, 100, 0x10, 16.0f, 8.0f, 0xFF, 0), 1); }));
    VEXO::Device::SetNewOverride(ramMalloc);
    EXPECT_EQ(tarsMade, 1);
    EXPECT_NE(std::find(freedSizes().begin(), freedSizes().end(), 96u), freedSizes().end());
    EXPECT_GT(GSTEST_readpixel(0, block, 1, 10, 10) >> 24, 0xE0u) << "measured through the work texture";
    delete flare;
}

}  // namespace
