// Texture pages: building a 512 x 512 page composited from sixteen 32-bit
// sub-images placed by their "TXLY" comments, with its mipmap levels, beside
// a plain memcpy of the same pixel bytes; and one name rendered into a font
// texture page beside FreeType's own FT_Render_Glyph over the same string.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/sgrbench.h"
#include "bench/versus.h"
#include "core/mem.h"
#include "core/shape.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_font.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsregs.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/device.h"

namespace {

// Each benchmark prepares its input once, outside the timed lambdas, and hands BENCH_versus a
// subject and a peer to run in turn. The subject goes through the SGR layer; the peer works on the
// same pixels or font with nothing but memcpy or FreeType. The object list is emptied before the
// set-up, so a run starts without objects left by an earlier one. Input blocks from consoleCopy
// stay allocated while the timing lasts and are freed before SGRBENCH_purge.
void startRenderLayer() {
    SGRBENCH_startMachine();
    SGR_init();
}

void *consoleCopy(const std::vector<uint8_t> &bytes) {
    void *at = MEM_allocalign("bench file", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(at, bytes.data(), bytes.size());
    return at;
}

void BM_TexturePageBuildVsMemcpy(benchmark::State &state) {
    startRenderLayer();
    SGR_deleteAllObjects();
    // Sixteen tiles of 128 x 128; unique id 0, so every build makes the page
    // anew instead of sharing the last one.
    SHAPETXLY layout;
    layout.page = "pitc";
    layout.mipmap = 1;
    layout.width = layout.height = 512;
    SHAPEFILEDESC desc;
    for (int32_t i = 0; i < 16; ++i) {
        SHAPEIMAGE tile;
        tile.name = "t" + std::to_string(100 + i);
        tile.type = SHAPE_TYPE32;
        tile.w = tile.h = 128;
        // The index gives the column by i % 4 and the row by i / 4, so tile 6 is placed at x 256,
        // y 128.
        tile.flags = SHAPEWRITER_place(128 * (i % 4), 128 * (i / 4));
        tile.pixels.resize(128 * 128 * 4);
        // The cast keeps the low eight bits: byte 20 of tile 1 is 260 + 7 = 267, stored as 11.
        for (size_t k = 0; k < tile.pixels.size(); ++k) tile.pixels[k] = static_cast<uint8_t>(k * 13 + i * 7);
        tile.chain.push_back(SHAPEWRITER_txly(layout));
        desc.shapes.push_back(tile);
    }
    std::vector<uint8_t> bytes;
    SHAPEWRITER_build(desc, bytes);
    void *file = consoleCopy(bytes);
    std::vector<uint8_t> page(512 * 512 * 4);
    BENCH_versus(
        state,
        [&] {
            SGR_TexObj *set = SGRTEX_createObject("pit", 1, &file);
            benchmark::DoNotOptimize(set->pages[0]);
            // Deleting inside the lambda counts towards the subject's time, and keeps the sets
            // from piling up over the iterations.
            SGR_deleteAllObjects();
        },
        [&] {
            for (int32_t i = 0; i < 16; ++i) {
                const uint8_t *tile = SHAPE_pixels(SHAPE_pointer(file, i));
                // A tile row is 512 bytes but a page row is 2,048, so each row is copied on its
                // own. Row 3 of tile 6 starts at pixel 131 * 512 + 256 = 67,328, byte 269,312.
                for (int32_t y = 0; y < 128; ++y)
                    std::memcpy(&page[((128 * (i / 4) + y) * 512 + 128 * (i % 4)) * 4], tile + y * 128 * 4, 128 * 4);
            }
            benchmark::DoNotOptimize(page.data());
            benchmark::ClobberMemory();
        });
    MEM_free(file);
    SGRBENCH_purge();
}
BENCHMARK(BM_TexturePageBuildVsMemcpy)->UseManualTime();

void BM_FontTextureVsFreeTypeRender(benchmark::State &state) {
    startRenderLayer();
    SGR_deleteAllObjects();
    std::ifstream in(std::string(QURO_DEJAVU_DIR) + "/DejaVuSans.ttf", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        state.SkipWithError("DejaVuSans.ttf not found");
        return;
    }
    void *data = consoleCopy(bytes);
    SGRFONT_init();
    SGR_Font *font = SGRFONT_load(data, static_cast<int32_t>(bytes.size()));
    SGR_Texture *page = SGRTEX_createFontTexture(nullptr, 128, 32, 0xFFFFFFFFu, 1);
    const char16_t name[] = u"VALENTINO";
    constexpr int32_t POINTS = 5;
    SGRFONT_setFontHeight(font, POINTS);
    FT_Library library;
    FT_Face face;
    FT_Init_FreeType(&library);
    // FreeType reads the font from this memory without copying it, so bytes must outlive the face.
    FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
    // The size is in 1/64 points: 5 * 64 = 320 at 300 dpi gives an em of about 20.8 pixels.
    FT_Set_Char_Size(face, 0, POINTS * 64, 300, 300);
    if (!font || !page) {
        state.SkipWithError("no font or font page");
    } else {
        BENCH_versus(
            state, [&] { SGRFONT_renderIntoTexture(page, font, name, 0xFFFFFFFFu); },
            [&] {
                for (const char16_t *c = name; *c; ++c) {
                    // Loading is timed too, and each glyph replaces the last one in the face's
                    // single slot.
                    FT_Load_Char(face, *c, FT_LOAD_DEFAULT);
                    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
                    benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
                }
            });
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (font) SGRFONT_release(font);
    SGRFONT_purge();
    SGR_deleteAllObjects();
    MEM_free(data);
    SGRBENCH_purge();
}
BENCHMARK(BM_FontTextureVsFreeTypeRender)->UseManualTime();

}  // namespace
