// Page images: the pool they live in, blank pages, copies, compositing,
// mipmap levels, the "TXLY" comment reader, the page readers and font
// pages; see sgr_tex.h.
#include <cstdlib>
#include <cstring>

#include "core/mem.h"
#include "core/shape.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgr_texint.h"
#include "lib/sgr/sgrd.h"

namespace {
// Assembles the value byte by byte, low byte first, so the address needs no alignment and the
// result does not depend on the host's byte order.
uint32_t word(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Bits of the channels of a pixel type, low bits first; empty: no rule.
struct Channels {
    // Also the pixel size that readPixel and writePixel are called with, so it has to be 4, 8, 16
    // or 32.
    int32_t bits;   // of a pixel
    // 0 is used by sgrtex_buildMipmaps for palette indices, meaning that pixels are picked rather
    // than averaged.
    int32_t count;  // channels
    int32_t width[4];
};
// Expects the type with its top bit already masked off. The channel widths of a case add up to its
// pixel size, as 5 + 6 + 5 = 16 for type 20; on false, c is left as it was.
bool channelsOf(int32_t type, Channels &c) {
    switch (type) {
        case 1: case 24: case 121: c = {4, 1, {4}}; return true;
        case 100: c = {8, 1, {8}}; return true;
        case 3: case 126: c = {16, 4, {5, 5, 5, 1}}; return true;
        case 20: case 120: c = {16, 3, {5, 6, 5}}; return true;
        case 109: c = {16, 4, {4, 4, 4, 4}}; return true;
        case 5: case 22: case 125: c = {32, 4, {8, 8, 8, 8}}; return true;
        default: return false;
    }
}
// Kept apart from channelsOf because these pixels are palette indices: the mean of indices 2 and
// 10 is 6, an entry that need not resemble either colour.
bool paletted8(int32_t type) { return type == 2 || type == 25 || type == 123; }

// With 4 bits the even pixel sits in the low half of the byte: for a byte 0xA3, x = 0 reads 3 and
// x = 1 reads 10. writePixel uses the same order.
uint32_t readPixel(const uint8_t *row, int32_t x, int32_t bits) {
    switch (bits) {
        case 4: return x & 1 ? row[x / 2] >> 4 : row[x / 2] & 0xF;
        case 8: return row[x];
        case 16: return static_cast<uint32_t>(row[2 * x]) | static_cast<uint32_t>(row[2 * x + 1]) << 8;
        default: return word(row + 4 * x);
    }
}
void writePixel(uint8_t *row, int32_t x, int32_t bits, uint32_t v) {
    switch (bits) {
        case 4:
            // Two pixels share the byte, so the neighbour's half is kept and only the half chosen
            // by x is replaced.
            row[x / 2] = static_cast<uint8_t>(x & 1 ? (row[x / 2] & 0x0F) | (v & 0xF) << 4 : (row[x / 2] & 0xF0) | (v & 0xF));
            return;
        case 8: row[x] = static_cast<uint8_t>(v); return;
        case 16:
            row[2 * x] = static_cast<uint8_t>(v);
            row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
            return;
        default:
            for (int32_t b = 0; b < 4; ++b) row[4 * x + b] = static_cast<uint8_t>(v >> (8 * b));
    }
}
}  // namespace

// Unpacks the top byte first, so 0x666F6E74 reads "font"; the fifth character is the terminator
// that lets text go to %s. A temporary PageName in a call's arguments lives until that call has
// returned.
PageName::PageName(uint32_t id)
    : text{static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8), static_cast<char>(id),
           0} {}

// The top bit of the type is ignored. Type 19 has a size here but no entry in channelsOf, so such
// pages can be created and composited but get no mipmap contents.
int32_t sgrtex_typeBits(int32_t type) {
    switch (type & 0x7F) {
        case 1: case 24: case 121: return 4;
        case 2: case 25: case 123: case 100: return 8;
        case 3: case 126: case 20: case 120: case 109: case 19: return 16;
        case 5: case 22: case 125: return 32;
        default: return 0;
    }
}

// ------------------------------------------------------------ the pool

namespace {
// The only pool record. It counts as live just while gpcTexturePool points to it, which is what
// the other pool functions test.
SGR_TexturePool poolRecord;
}
SGR_TexturePool *gpcTexturePool;

void sgrtex_createPool() {
    // A second call keeps the existing pool, and with it the images already placed there.
    if (gpcTexturePool) return;
    auto *base = static_cast<uint8_t *>(MEM_alloc("sgr memory pool", static_cast<int32_t>(SGR_TEXIMAGEPOOL_BYTES), 0));
    if (!base) {
        SGRD_console("error: no memory for the texture pool of %u bytes\n", static_cast<unsigned>(SGR_TEXIMAGEPOOL_BYTES));
        return;
    }
    // In order: base, end, fill, used, size. An empty pool has fill at base.
    poolRecord = {base, base + SGR_TEXIMAGEPOOL_BYTES, base, 0, SGR_TEXIMAGEPOOL_BYTES};
    gpcTexturePool = &poolRecord;
}

void sgrtex_freePool() {
    if (!gpcTexturePool) return;
    // Every image placed in the pool lies inside this one block, so all pointers to such images
    // dangle from here on.
    MEM_free(gpcTexturePool->base);
    poolRecord = {};
    gpcTexturePool = nullptr;
}

// Hands out memory by moving fill upwards; single blocks are not given back here. The bytes are
// not cleared, and without a pool or for a size of 0 or less the result is null with no message.
uint8_t *sgrtex_poolPlace(int32_t bytes) {
    SGR_TexturePool *p = gpcTexturePool;
    if (!p || bytes <= 0) return nullptr;
    // The pixels after the 16-byte header start on a 128-byte boundary.
    const uintptr_t fill = reinterpret_cast<uintptr_t>(p->fill);
    // Distance to the next boundary, from 1 to 128, less the header. With fill 120 past a boundary
    // the distance 8 cannot hold the header, so it becomes 136 and pad 120: the block starts at
    // 240 and its pixels at 256. With fill at 112, pad is 0.
    uintptr_t pad = 128 - fill % 128;
    if (pad < 16) pad += 128;
    pad -= 16;
    // Compares sizes instead of advancing the pointer first, so no address beyond the pool's end
    // is formed.
    if (static_cast<uintptr_t>(p->end - p->fill) < pad + static_cast<uint32_t>(bytes)) {
        SGRD_console("error: texture pool full (%u of %u bytes used, %d more asked)\n", static_cast<unsigned>(p->used),
                     static_cast<unsigned>(p->size), static_cast<int>(bytes));
        return nullptr;
    }
    uint8_t *at = p->fill + pad;
    p->fill = at + bytes;
    // The padding counts as used too, which keeps used in step with the distance from base to
    // fill.
    p->used += static_cast<uint32_t>(pad) + static_cast<uint32_t>(bytes);
    return at;
}

int32_t sgrtex_mipLevelsFor(int32_t width, int32_t height) {
    // Ends as the whole part of the base-2 logarithm of the shorter side. For 256 x 64 that is 6,
    // giving 3 extra levels whose shorter sides are 32, 16 and 8; sides below 16 give none.
    int32_t shorter = width < height ? width : height, log = 0;
    while ((1 << (log + 1)) <= shorter) ++log;
    return log > 3 ? log - 3 : 0;
}

SHAPE *sgrtex_createShape(int32_t width, int32_t height, int32_t type, int32_t mipmap) {
    const int32_t bits = sgrtex_typeBits(type);
    if (!bits) {
        SGRD_console("error: unknown shape type '%d'\n", static_cast<int>(type));
        return nullptr;
    }
    const int32_t mips = mipmap ? sgrtex_mipLevelsFor(width, height) : 0;
    // The same width, height, depth, palette and level arguments must go to SHAPE_createat below,
    // since the pool block is only as large as this call says.
    const int32_t size = SHAPE_createsize(width, height, bits, 32, mips, 0, 240);
    if (!size) return nullptr;
    uint8_t *at = sgrtex_poolPlace(size);
    if (!at) return nullptr;
    SHAPE *s = SHAPE_createat(at, width, height, bits, 32, mips, 0, 240);
    // Pool memory comes uncleared, so the base image and its mipmap levels are zeroed here. Areas
    // no sub-image covers therefore stay 0.
    std::memset(SHAPE_pixels(s), 0, static_cast<size_t>(SHAPE_imagesize(width, height, bits, mips)));
    // The palette is zeroed separately, at 4 bytes an entry; a page may have none.
    if (SHAPE *clut = SHAPE_clut(s)) std::memset(SHAPE_pixels(clut), 0, 4u * clut->w);
    // A page is never stored packed.
    s->type = static_cast<uint8_t>(type & 0x7F);
    return s;
}

SHAPE *sgrtex_cloneShape(const SHAPE *image) {
    // A size that is not positive skips the pool and yields null, the same result as a full pool.
    const int32_t size = SHAPE_clonesize(image);
    uint8_t *at = size > 0 ? sgrtex_poolPlace(size) : nullptr;
    return at ? static_cast<SHAPE *>(SHAPE_cloneat(at, image)) : nullptr;
}

void sgrtex_composite(SHAPE *page, const SHAPE *sub) {
    const int32_t bits = sgrtex_typeBits(page->type);
    // A depth of 15 counts as 16, because such pixels still fill two bytes. Only the pixel size is
    // compared, so two different 16-bit layouts pass and are copied without conversion.
    if (!bits || SHAPE_depth(sub) == 0 || (SHAPE_depth(sub) == 15 ? 16 : SHAPE_depth(sub)) != bits) {
        SGRD_console("warning: sub-image of type %d does not match its page of type %d, not drawn\n",
                     static_cast<int>(sub->type), static_cast<int>(page->type));
        return;
    }
    // Its place from its header; whatever lies outside the page is cut off.
    const int32_t x0 = static_cast<int32_t>(sub->flags & 0xFFF), y0 = static_cast<int32_t>((sub->flags >> 16) & 0xFFF);
    // The offsets are 12-bit unsigned fields, so only the right and bottom edges can cut. A
    // sub-image 100 wide at x = 200 on a 256-wide page keeps 56 columns; one that starts at or
    // past the edge gives 0 and is dropped below.
    const int32_t w = x0 < page->w ? (sub->w < page->w - x0 ? sub->w : page->w - x0) : 0;
    const int32_t h = y0 < page->h ? (sub->h < page->h - y0 ? sub->h : page->h - y0) : 0;
    if (w <= 0 || h <= 0) return;
    // Page and sub-image rows differ in length, so each steps by its own row size.
    const int32_t pageRow = SHAPE_rowbytes(page), subRow = SHAPE_rowbytes(sub);
    const uint8_t *src = SHAPE_pixels(sub);
    uint8_t *dst = SHAPE_pixels(page);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t *s = src + static_cast<size_t>(y) * subRow;
        uint8_t *d = dst + static_cast<size_t>(y0 + y) * pageRow;
        if (bits >= 8) {
            std::memcpy(d + static_cast<size_t>(x0) * (bits / 8), s, static_cast<size_t>(w) * (bits / 8));
        } else {
            // At 4 bits an odd x0 shifts every pixel into the other half of its byte, so rows
            // cannot be copied as whole bytes.
            for (int32_t x = 0; x < w; ++x) writePixel(d, x0 + x, 4, readPixel(s, x, 4));
        }
    }
}

void sgrtex_copyPalette(SHAPE *page, const SHAPE *sub) {
    SHAPE *to = SHAPE_clut(page);
    const SHAPE *from = SHAPE_clut(sub);
    if (!to || !from) return;
    // Only the entries both palettes have are written; further page entries keep their values. A
    // palette that is neither 32-bit nor 16-bit changes nothing.
    const int32_t n = from->w < to->w ? from->w : to->w;
    const uint8_t *s = SHAPE_pixels(from);
    uint8_t *d = SHAPE_pixels(to);
    if ((from->type & 0x7F) == SHAPE_CLUT32) {
        std::memcpy(d, s, 4u * static_cast<uint32_t>(n));
    } else if ((from->type & 0x7F) == SHAPE_CLUT16) {
        for (int32_t i = 0; i < n; ++i) {
            const uint32_t v = static_cast<uint32_t>(s[2 * i]) | static_cast<uint32_t>(s[2 * i + 1]) << 8;
            // Five bits become eight by a shift, so 31 turns into 248, not 255. The top bit
            // becomes alpha 128 or 0: 0x801F is stored as the bytes F8 00 00 80.
            const uint32_t r = (v & 31) << 3, g = ((v >> 5) & 31) << 3, b = ((v >> 10) & 31) << 3;
            const uint32_t c = r | g << 8 | b << 16 | (v & 0x8000 ? 0x80u : 0u) << 24;
            for (int32_t k = 0; k < 4; ++k) d[4 * i + k] = static_cast<uint8_t>(c >> (8 * k));
        }
    }
}

// ------------------------------------------------------------ mipmaps

void sgrtex_buildMipmaps(SHAPE *image) {
    if (!image) return;
    const int32_t type = image->type & 0x7F;
    Channels c{};
    const bool boxes = channelsOf(type, c);
    if (!boxes && !paletted8(type)) return;
    if (!boxes) {
        // With no channels the averaging loop below is skipped and the top-left pixel p[0] is
        // written unchanged.
        c = {8, 0, {}};
        SGRD_console("warning: mipmapping paletted shape, results probably wont be very good\n");
    }
    const int32_t levels = static_cast<int32_t>(image->flags >> 28);
    int32_t w = image->w, h = image->h;
    uint8_t *level = SHAPE_pixels(image);
    // Each level is computed from the one just written, not from the base image, so truncation
    // adds up from level to level.
    for (int32_t k = 0; k < levels; ++k) {
        // The 4-bit case needs a width divisible by 4, so that the halved row still ends on a
        // whole byte. An odd height is allowed: with h = 5, nh is 2 and the last row is left out.
        if (w < 2 || h < 2 || (w & 1) || (c.bits == 4 && (w & 3))) break;
        const int32_t nw = w / 2, nh = h / 2;
        const int32_t rowBytes = (w * c.bits + 7) / 8, nextRowBytes = (nw * c.bits + 7) / 8;
        // The next level starts after all h rows of this one, including an odd last row that was
        // not sampled.
        uint8_t *next = level + static_cast<size_t>(rowBytes) * h;
        for (int32_t y = 0; y < nh; ++y) {
            const uint8_t *r0 = level + static_cast<size_t>(2 * y) * rowBytes, *r1 = r0 + rowBytes;
            uint8_t *out = next + static_cast<size_t>(y) * nextRowBytes;
            for (int32_t x = 0; x < nw; ++x) {
                const uint32_t p[4] = {readPixel(r0, 2 * x, c.bits), readPixel(r0, 2 * x + 1, c.bits),
                                       readPixel(r1, 2 * x, c.bits), readPixel(r1, 2 * x + 1, c.bits)};
                uint32_t v = p[0];
                if (c.count) {
                    v = 0;
                    for (int32_t ch = 0, shift = 0; ch < c.count; shift += c.width[ch++]) {
                        // Each channel is masked out before adding, so no carry reaches its
                        // neighbour. Values 31, 31, 30 and 30 sum to 122 and give 30.
                        const uint32_t mask = (1u << c.width[ch]) - 1, sum = ((p[0] >> shift) & mask) +
                                                                            ((p[1] >> shift) & mask) +
                                                                            ((p[2] >> shift) & mask) +
                                                                            ((p[3] >> shift) & mask);
                        v |= (sum >> 2) << shift;
                    }
                }
                writePixel(out, x, c.bits, v);
            }
        }
        level = next;
        w = nw;
        h = nh;
    }
}

// ------------------------------------------------------------ comments

int32_t SGRTEX_readComment(const char *text, int32_t length, SGR_ShapeComment *out) {
    if (!text || length <= 0 || !out) return 0;
    // Up to eight comma-separated fields, each cut at 15 characters.
    char fields[8][16] = {};
    int32_t n = 0, at = 0;
    // n counts commas and so names the field being filled. The zeroed array keeps each field
    // terminated, and an eighth comma ends the scan.
    for (int32_t i = 0; i < length && text[i] && n < 8; ++i) {
        if (text[i] == ',') {
            ++n;
            at = 0;
        } else if (at < 15) {
            fields[n][at++] = text[i];
        }
    }
    // Six commas are the least that open field 6, the unique id; an empty one is still refused by
    // number. "TXLY,font,0,1,256,128,0x2A" passes with a composited, transient 256 x 128 page and
    // unique id 42.
    if (n < 6 || std::strcmp(fields[0], "TXLY") != 0) return 0;
    auto number = [](const char *f, uint32_t &v) {
        if (!*f) return false;
        char *end = nullptr;
        const bool hex = f[0] == '0' && (f[1] == 'x' || f[1] == 'X');
        const unsigned long parsed = std::strtoul(hex ? f + 2 : f, &end, hex ? 16 : 10);
        // The whole field has to be digits, so "12a" fails. The sign test is needed because
        // strtoul accepts a minus and wraps the value round.
        if (*end || end == (hex ? f + 2 : f) || f[0] == '-' || parsed > 0xFFFFFFFFul) return false;
        v = static_cast<uint32_t>(parsed);
        return true;
    };
    uint32_t mode = 0, mipmap = 0, width = 0, height = 0, unique = 0;
    if (!number(fields[2], mode) || !number(fields[3], mipmap) || !number(fields[4], width) ||
        !number(fields[5], height) || !number(fields[6], unique))
        return 0;
    // Checked while still unsigned, so the casts to int32_t below cannot overflow. out is written
    // only after every check has passed.
    if (width < 1 || width > 1024 || height < 1 || height > 1024) return 0;
    uint32_t id = 0;
    // The first character lands in the top byte, as PageName expects. A page id shorter than four
    // characters leaves zero low bytes, and characters after the fourth are ignored. The uint8_t
    // cast stops characters above 127 from spreading sign bits into the others.
    for (int32_t i = 0; i < 4; ++i) id |= static_cast<uint32_t>(static_cast<uint8_t>(fields[1][i])) << (24 - 8 * i);
    *out = {id, static_cast<int32_t>(width), static_cast<int32_t>(height), mipmap != 0 ? 1 : 0,
            mode == 1 || mode == 2 ? 1 : 0, mode == 0 || mode == 1 ? 1 : 0, unique};
    return 1;
}

// ------------------------------------------------------------ readers

SGR_Texture *SGRTEX_getTexture(const SGR_TexObj *set, uint32_t pageId) {
    // The null test sits in the loop condition, so a null set falls through to the same message as
    // a missing page. With duplicate ids the first page wins.
    for (int32_t i = 0; set && i < set->count && i < SGR_TEXOBJ_PAGES; ++i)
        if (set->pages[i] && set->pages[i]->pageId == pageId) return set->pages[i];
    SGRD_console("couldn't SGRTEX_getTexture on '%s'\n", PageName(pageId).text);
    return nullptr;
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
        // The first rectangle with the name is used and later duplicates are never reached. The
        // word at offset 4 is skipped.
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

// ------------------------------------------------------------ font pages

SGR_Texture *SGRTEX_createFontTexture(SGR_TexObj *set, int32_t width, int32_t height, uint32_t colour,
                                      int32_t mipmaps) {
    if (width < 8 || width > 1024 || height < 8 || height > 1024) {
        SGRD_console("warning: font texture of %d x %d refused\n", static_cast<int>(width), static_cast<int>(height));
        return nullptr;
    }
    // The record is taken before the image, so a failure to get the image has to hand the record
    // back, or it would stay in use.
    SGR_Texture *page = sgrtex_newRecord();
    if (!page) return nullptr;
    // Type 1 is a 4-bit type, which suits the 16 palette entries filled below. Mipmap levels are
    // only reserved and zeroed here; sgrtex_buildMipmaps has to run after text is drawn for them
    // to show it.
    SHAPE *image = sgrtex_createShape(width, height, 1, mipmaps);
    if (!image) {
        sgrtex_freeRecord(page);
        SGRD_console("warning: no room for a font texture of %d x %d\n", static_cast<int>(width),
                     static_cast<int>(height));
        return nullptr;
    }
    if (SHAPE *clut = SHAPE_clut(image)) {
        // Entries in the byte order red, green, blue, alpha, from the
        // colour's 0xAARRGGBB (its alpha unused): entry k covers k
        // sixteenths, alpha 8 k, just short of the opaque 128 at 15 (an
        // alpha above 128 would blend the text past its own colour).
        uint8_t *entry = SHAPE_pixels(clut);
        // For colour 0xFF102030, entry 15 becomes the bytes 10 20 30 78, where 0x78 is 8 * 15 =
        // 120. Entry 0 has the same colour with alpha 0.
        for (uint32_t k = 0; k < 16 && k < clut->w; ++k) {
            entry[4 * k] = static_cast<uint8_t>(colour >> 16);
            entry[4 * k + 1] = static_cast<uint8_t>(colour >> 8);
            entry[4 * k + 2] = static_cast<uint8_t>(colour);
            entry[4 * k + 3] = static_cast<uint8_t>(8 * k);
        }
    }
    page->image = image;
    page->pageId = 0x666F6E74u;  // "font"
    page->ownsImage = 1;
    page->refCount = 1;
    // A null or full set does not fail the call: the page is still returned, but SGRTEX_getTexture
    // cannot find it through that set.
    if (set && set->count >= 0 && set->count < SGR_TEXOBJ_PAGES) set->pages[set->count++] = page;
    return page;
}

int32_t SGRTEX_fontTextureCount() {
    int32_t n = 0;
    // The id alone is not enough, so a page named "font" that holds sub-images is left out. Before
    // the tables exist the range is empty and the count is 0.
    for (const SGR_Texture &t : sgrtex_records()) n += t.inUse && t.pageId == 0x666F6E74u && t.subImageCount == 0;
    return n;
}
