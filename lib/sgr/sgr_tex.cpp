// Texture pages; see sgr_tex.h.
#include "lib/sgr/sgr_tex.h"

#include <cstring>

#include "core/mem.h"
#include "core/shape.h"
#include "lib/sgr/sgr_backbuffer.h"
#include "lib/sgr/sgrd.h"

namespace {
struct PageName {
    char text[5];
    explicit PageName(uint32_t id)
        : text{static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
               static_cast<char>(id), 0} {}
};

uint32_t word(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

void sgrtex_buildMipmaps(SHAPE *image) {
    if (!image) return;
    const int32_t type = image->type & 0x7F;
    if (type != 1 && type != 100) return;
    const int32_t levels = static_cast<int32_t>(image->flags >> 28);
    int32_t w = image->w, h = image->h;
    uint8_t *level = SHAPE_pixels(image);
    for (int32_t k = 0; k < levels; ++k) {
        if (w < 2 || h < 2 || (w & 1) || (type == 1 && (w & 3))) break;
        const int32_t nw = w / 2, nh = h / 2;
        const int32_t rowBytes = type == 1 ? w / 2 : w, nextRowBytes = type == 1 ? nw / 2 : nw;
        uint8_t *next = level + static_cast<size_t>(rowBytes) * h;
        auto at = [&](int32_t x, int32_t y) -> uint32_t {
            if (type == 100) return level[y * rowBytes + x];
            const uint8_t b = level[y * rowBytes + x / 2];
            return x & 1 ? b >> 4 : b & 0xF;
        };
        for (int32_t y = 0; y < nh; ++y)
            for (int32_t x = 0; x < nw; ++x) {
                const uint32_t mean =
                    (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) >> 2;
                if (type == 100) {
                    next[y * nextRowBytes + x] = static_cast<uint8_t>(mean);
                } else {
                    uint8_t &b = next[y * nextRowBytes + x / 2];
                    b = static_cast<uint8_t>(x & 1 ? (b & 0x0F) | mean << 4 : (b & 0xF0) | mean);
                }
            }
        level = next;
        w = nw;
        h = nh;
    }
}

namespace {
SGR_Texture *fontPages[SGRTEX_FONTTEXTURES];
int32_t fontPageCount;
}  // namespace

void sgrtex_init() {}
void sgrtex_purge() { sgrtex_deleteAllTextures(); }
void sgrtex_deleteAllTextures() {
    for (int32_t i = 0; i < fontPageCount; ++i) {
        SHAPE_destroy(fontPages[i]->image);
        MEM_free(fontPages[i]);
        fontPages[i] = nullptr;
    }
    fontPageCount = 0;
    sgrbackbuffercopy_purge();
}

int32_t SGRTEX_fontTextureCount() { return fontPageCount; }

SGR_Texture *SGRTEX_getTexture(const SGR_TexObj *set, uint32_t code) {
    for (int32_t i = 0; set && i < set->count && i < SGR_TEXOBJ_PAGES; ++i)
        if (set->pages[i] && set->pages[i]->pageId == code) return set->pages[i];
    SGRD_console("couldn't SGRTEX_getTexture on '%s'\n", PageName(code).text);
    return nullptr;
}

SGR_Texture *SGRTEX_createFontTexture(SGR_TexObj *, int32_t width, int32_t height, uint32_t colour,
                                      int32_t mipmaps) {
    if (width < 8 || width > 1024 || height < 8 || height > 1024) {
        SGRD_console("warning: font texture of %d x %d refused\n", static_cast<int>(width), static_cast<int>(height));
        return nullptr;
    }
    if (fontPageCount >= SGRTEX_FONTTEXTURES) {
        SGRD_console("warning: %d font textures in use, no more made\n", static_cast<int>(SGRTEX_FONTTEXTURES));
        return nullptr;
    }
    // Levels down to 8 texels on the shorter side.
    int32_t mips = 0;
    for (int32_t w = width, h = height; mipmaps && mips < 4 && w >= 16 && h >= 16; w /= 2, h /= 2) ++mips;
    SHAPE *image = SHAPE_create(width, height, 4, 32, mips, 0, 0, 0);
    auto *page = static_cast<SGR_Texture *>(MEM_alloc("SGR_Texture new", sizeof(SGR_Texture), 0));
    if (!image || !page) {
        if (image) SHAPE_destroy(image);
        if (page) MEM_free(page);
        SGRD_console("warning: no memory for a font texture of %d x %d\n", static_cast<int>(width),
                     static_cast<int>(height));
        return nullptr;
    }
    int32_t bytes = 0;
    for (int32_t k = 0; k <= mips; ++k) bytes += SHAPE_levelbytes(image, k);
    std::memset(SHAPE_pixels(image), 0, static_cast<size_t>(bytes));
    if (SHAPE *clut = SHAPE_clut(image)) {
        uint8_t *entry = SHAPE_pixels(clut);
        const uint32_t alpha = colour >> 24;
        for (uint32_t k = 0; k < 16 && k < clut->w; ++k) {
            const uint32_t c = (colour & 0x00FFFFFFu) | ((alpha * k / 15) << 24);
            for (int32_t b = 0; b < 4; ++b) entry[4 * k + b] = static_cast<uint8_t>(c >> (8 * b));
        }
    }
    std::memset(page, 0, sizeof *page);
    page->image = image;
    page->pageId = 0x666F6E74u;  // "font"
    page->ownsImage = 1;
    page->inUse = 1;
    page->refCount = 1;
    fontPages[fontPageCount++] = page;
    return page;
}

void SGRTEX_getTextureSize(const SGR_Texture *texture, int32_t *width, int32_t *height) {
    const SHAPE *image = texture ? texture->image : nullptr;
    if (width) *width = image ? image->w : 0;
    if (height) *height = image ? image->h : 0;
}

void SGRTEX_getShapeInfo(const SGR_Texture *texture, uint32_t nameId, int32_t *x, int32_t *y, int32_t *width,
                         int32_t *height) {
    if (!texture) return;
    const auto *data = texture->image ? static_cast<const uint8_t *>(SHAPE_hotspots(texture->image)) : nullptr;
    if (!data) {
        SGRD_console("warning: couldn't find hotspots in texture '%s'\n", PageName(texture->pageId).text);
        return;
    }
    // The record's count of 8-byte units sits just before its data; a named
    // rectangle takes three of them.
    const uint32_t rectangles = word(data - 4) / 3;
    for (uint32_t i = 0; i < rectangles; ++i) {
        const uint8_t *r = data + 24 * i;
        if (word(r) != nameId) continue;
        if (x) *x = static_cast<int32_t>(word(r + 8));
        if (y) *y = static_cast<int32_t>(word(r + 12));
        if (width) *width = static_cast<int32_t>(word(r + 16));
        if (height) *height = static_cast<int32_t>(word(r + 20));
        return;
    }
    SGRD_console("warning: couldn't find shape '%s' in texture '%s'\n", PageName(nameId).text,
                 PageName(texture->pageId).text);
}
