// Text rendered into textures; see sgr_font.h.
#include "lib/sgr/sgr_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_MODULE_H

#include <cstring>

#include "core/calllog.h"
#include "core/mem.h"
#include "core/shape.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrd.h"

// Lays out a string of 16-bit text with FreeType, measures it and draws it into a texture image.
// SGRFONT_init comes first: it makes the memory class that font records and FreeType's own blocks
// are taken from. SGRFONT_load then gives a font its own FreeType library and face. Measuring and
// rendering both go through _placeCharacters, which leaves glyphs, pen positions and a bounding
// box in variables shared by all fonts, so one string must be finished before the next is begun.
// Fonts have to be released before SGRFONT_purge, which frees the memory beneath them.
int32_t gFreeTypeClassID;

// The allocator FreeType is given: every block from the "FREETYPE" class.
struct SGR_FontMemory {
    // FreeType keeps a pointer to this record and allocates through it until the library is
    // destroyed, so the record must outlive the library.
    FT_MemoryRec_ rec;
};

namespace {
void *classBlock;

uint32_t classFlags() { return static_cast<uint32_t>(gFreeTypeClassID); }

void *ftAlloc(FT_Memory, long size) { return size > 0 ? MEM_alloc("Freetype2", static_cast<int32_t>(size), classFlags()) : nullptr; }
void ftFree(FT_Memory, void *block) { MEM_free(block); }
// Resizing goes through a new block: 100 bytes shrunk to 60 copies 60. If no new block can be had,
// the old one stays allocated and null is returned, because FreeType still owns it then.
void *ftRealloc(FT_Memory, long current, long size, void *block) {
    void *moved = size > 0 ? MEM_alloc("Freetype2", static_cast<int32_t>(size), classFlags()) : nullptr;
    if (moved && block) std::memcpy(moved, block, static_cast<size_t>(current < size ? current : size));
    if (moved || size <= 0) MEM_free(block);
    return moved;
}

// The placement of the last string, shared by all fonts.
FT_Glyph _currentGlyphs[SGRFONT_MAXGLYPHS];
int64_t _currentPos[SGRFONT_MAXGLYPHS][2];
int32_t _currentnum_glyphs;
int64_t _currentstring_bbox[4];  // xMin, yMin, xMax, yMax

void releaseGlyphs() {
    for (int32_t i = 0; i < _currentnum_glyphs; ++i) FT_Done_Glyph(_currentGlyphs[i]);
    _currentnum_glyphs = 0;
}

// Places the string with its pen starting at 0; stops at 512 glyphs.
void _placeCharacters(SGR_Font *font, const char16_t *text, bool release) {
    // Nothing is released here: both callers leave no live glyphs behind when they return, so the
    // count can simply restart.
    _currentnum_glyphs = 0;
    FT_Face face = static_cast<FT_Face>(font->face);
    int64_t penX = 0, penY = 0;
    FT_UInt previous = 0;
    for (const char16_t *c = text; c && *c; ++c) {
        if (_currentnum_glyphs == SGRFONT_MAXGLYPHS) {
            SGRD_console("warning: SGRFONT: text longer than %d glyphs cut\n", SGRFONT_MAXGLYPHS);
            break;
        }
        const FT_UInt index = FT_Get_Char_Index(face, *c);
        // Kerning needs a glyph on both sides; index 0 means the font lacks the character, or that
        // no glyph came before. Distances are in 1/64 pixel, and the shift rounds down: -70
        // becomes -2 pixels.
        if (FT_HAS_KERNING(face) && previous && index) {
            FT_Vector delta;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta);
            penX += delta.x >> 6;
            penY += delta.y >> 6;
        }
        FT_Glyph glyph = nullptr;
        // A glyph that fails to load is left out without moving the pen, and the next one is
        // kerned against the last glyph placed.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) || FT_Get_Glyph(face->glyph, &glyph)) continue;
        // Cancels the first glyph's left bearing so that its ink starts at 0: a bearing of 128 (2
        // pixels) puts the pen at -2.
        if (previous == 0) penX -= face->glyph->metrics.horiBearingX >> 6;
        _currentGlyphs[_currentnum_glyphs] = glyph;
        _currentPos[_currentnum_glyphs][0] = penX;
        _currentPos[_currentnum_glyphs][1] = penY;
        ++_currentnum_glyphs;
        penX += face->glyph->advance.x >> 6;
        penY += face->glyph->advance.y >> 6;
        previous = index;
    }
    int64_t *b = _currentstring_bbox;
    b[0] = b[1] = 32000;
    b[2] = b[3] = -32000;
    for (int32_t i = 0; i < _currentnum_glyphs; ++i) {
        FT_BBox box;
        FT_Glyph_Get_CBox(_currentGlyphs[i], FT_GLYPH_BBOX_PIXELS, &box);
        const int64_t x0 = box.xMin + _currentPos[i][0], x1 = box.xMax + _currentPos[i][0];
        const int64_t y0 = box.yMin + _currentPos[i][1], y1 = box.yMax + _currentPos[i][1];
        if (x0 < b[0]) b[0] = x0;
        if (y0 < b[1]) b[1] = y0;
        if (x1 > b[2]) b[2] = x1;
        if (y1 > b[3]) b[3] = y1;
    }
    // With no glyph placed the limits are still crossed (32000 and -32000), and the box becomes
    // empty at 0.
    if (b[2] < b[0]) b[0] = b[1] = b[2] = b[3] = 0;
    if (release) releaseGlyphs();
}

// One coverage bitmap into the image with its top-left pixel at (column,
// row), pixels outside the image dropped.
void _renderGlyph(SHAPE *image, const FT_Bitmap &bitmap, int64_t column, int64_t row) {
    const int32_t type = image->type & 0x7F, w = image->w, h = image->h;
    uint8_t *pixels = SHAPE_pixels(image);
    // Type 1 starts a glyph at the even column at or below the given one.
    if (type == 1) column &= ~int64_t{1};
    for (uint32_t r = 0; r < bitmap.rows; ++r) {
        const int64_t y = row + r;
        if (y < 0 || y >= h) continue;
        const uint8_t *src = bitmap.buffer + static_cast<int64_t>(r) * bitmap.pitch;
        for (uint32_t c = 0; c < bitmap.width; ++c) {
            const int64_t x = column + c;
            if (x < 0 || x >= w) continue;
            const uint32_t cover = src[c];
            if (type == 1) {
                uint8_t &p = pixels[y * (w / 2) + x / 2];
                // Two pixels share a byte, the even column in the low nibble. Coverage 0xC8 gives
                // 0x0C at an even x and 0xC0 at an odd one; the OR keeps the neighbour's nibble.
                p = static_cast<uint8_t>(p | (x & 1 ? (cover >> 4) << 4 : cover >> 4));
            } else if (type == 2) {
                uint8_t &p = pixels[y * w + x];
                const uint32_t sum = p + cover;
                p = static_cast<uint8_t>(sum > 255 ? 255 : sum);
            } else if (type == 109) {
                uint8_t *p = pixels + 2 * (y * w + x);
                const uint32_t alpha = (p[1] >> 4) + (cover >> 4);
                // Alpha is the high nibble of the second byte and stops at 15: 9 plus coverage 200
                // (12 after the shift) would be 21. The low nibble, which holds red, is kept.
                p[1] = static_cast<uint8_t>((p[1] & 0x0F) | (alpha > 15 ? 15 : alpha) << 4);
            }
        }
    }
}

void clearImage(SHAPE *image, uint32_t colour) {
    const int32_t type = image->type & 0x7F, w = image->w, h = image->h;
    uint8_t *pixels = SHAPE_pixels(image);
    if (type == 1) {
        std::memset(pixels, 0, static_cast<size_t>(w / 2) * h);
    } else if (type == 2) {
        std::memset(pixels, 0, static_cast<size_t>(w) * h);
    } else if (type == 109) {
        // Keeps the top four bits of red, green and blue and leaves alpha 0 for the glyphs to add
        // to. 0xFF8040C0 gives 0x084C, stored low byte first as 0x4C, 0x08.
        const uint16_t v = static_cast<uint16_t>((colour >> 20 & 0xF) << 8 | (colour >> 12 & 0xF) << 4 |
                                                 (colour >> 4 & 0xF));
        for (int32_t i = 0; i < w * h; ++i) {
            pixels[2 * i] = static_cast<uint8_t>(v);
            pixels[2 * i + 1] = static_cast<uint8_t>(v >> 8);
        }
    } else if (type == 19) {
        for (int32_t i = 0; i + 1 < w * h; i += 2) {
            pixels[2 * i] = 0xFF;
            pixels[2 * i + 1] = 0x00;
            pixels[2 * i + 2] = 0xFF;
            pixels[2 * i + 3] = 0x00;
        }
    }
}
}  // namespace

void SGRFONT_init() {
    CALLLOG_add("SGRFONT_init");
    if (gFreeTypeClassID) return;
    const int32_t id = MEMCLASS_getfree();
    if (id <= 0) {
        SGRD_console("warning: SGRFONT_init: no free memory class\n");
        return;
    }
    classBlock = MEM_alloc("freetype", SGRFONT_CLASSBYTES, 0);
    if (!classBlock) {
        SGRD_console("warning: SGRFONT_init: no room for the font memory\n");
        return;
    }
    if (!MEMCLASS_create(static_cast<uint32_t>(id), "FREETYPE", classBlock, SGRFONT_CLASSBYTES, 8, 128, 4, 0, 0, 0)) {
        MEM_free(classBlock);
        classBlock = nullptr;
        return;
    }
    // Set last, so a failed start leaves 0 and a later call can try again.
    gFreeTypeClassID = id;
}

void SGRFONT_purge() {
    CALLLOG_add("SGRFONT_purge");
    if (!gFreeTypeClassID) return;
    // The class lies inside classBlock, so it is emptied and removed before the block is freed.
    MEMCLASS_purge(static_cast<uint32_t>(gFreeTypeClassID));
    MEMCLASS_remove(static_cast<uint32_t>(gFreeTypeClassID));
    MEM_free(classBlock);
    classBlock = nullptr;
    gFreeTypeClassID = 0;
}

SGR_Font *SGRFONT_load(const void *data, int32_t size) {
    auto *font = static_cast<SGR_Font *>(MEM_allocz("SGR - SGR_Font", sizeof(SGR_Font), classFlags()));
    auto *memory = static_cast<SGR_FontMemory *>(MEM_allocz("Freetype2", sizeof(SGR_FontMemory), classFlags()));
    if (!font || !memory) {
        MEM_free(font);
        MEM_free(memory);
        return nullptr;
    }
    memory->rec = {nullptr, ftAlloc, ftFree, ftRealloc};
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_New_Library(&memory->rec, &library) == 0) {
        // FT_New_Library makes a library without any modules, so the font drivers and rasterisers
        // must be added before a face can be opened.
        FT_Add_Default_Modules(library);
        if (!data || size <= 0 ||
            FT_New_Memory_Face(library, static_cast<const FT_Byte *>(data), size, 0, &face) != 0) {
            face = nullptr;
        }
    }
    if (!face) {
        SGRD_console("warning: SGRFONT_load: not a font file (%d bytes)\n", static_cast<int>(size));
        // The library frees its memory through the allocator record, so it has to go before the
        // record does.
        if (library) FT_Done_Library(library);
        MEM_free(memory);
        MEM_free(font);
        return nullptr;
    }
    // Sizes are in 1/64 point: 1024 is 16 points, about 67 pixels to the em at 300 dots per inch.
    // Width 0 means the same as the height.
    FT_Set_Char_Size(face, 0, 1024, 300, 300);
    font->library = library;
    font->face = face;
    font->memory = memory;
    return font;
}

void SGRFONT_setFontHeight(SGR_Font *font, int32_t points) {
    if (font && points > 0) FT_Set_Char_Size(static_cast<FT_Face>(font->face), 0, points * 64, 300, 300);
}

void SGRFONT_release(SGR_Font *font) {
    if (!font) return;
    FT_Done_Face(static_cast<FT_Face>(font->face));
    FT_Done_Library(static_cast<FT_Library>(font->library));
    MEM_free(font->memory);
    MEM_free(font);
}

void SGRFONT_getStringMetrics(SGR_Font *font, const char16_t *text, int32_t *width, int32_t *height) {
    if (!font) return;
    _placeCharacters(font, text, true);
    if (width) *width = static_cast<int32_t>(_currentstring_bbox[2] - _currentstring_bbox[0]);
    if (height) *height = static_cast<int32_t>(_currentstring_bbox[3] - _currentstring_bbox[1]);
}

void SGRFONT_renderIntoTexture(SGR_Texture *texture, SGR_Font *font, const char16_t *text, uint32_t colour) {
    if (!texture || !texture->image || !font) return;
    SHAPE *image = texture->image;
    _placeCharacters(font, text, false);
    const int64_t w = _currentstring_bbox[2] - _currentstring_bbox[0];
    const int64_t h = _currentstring_bbox[3] - _currentstring_bbox[1];
    const int64_t W = image->w, H = image->h;
    clearImage(image, colour);
    for (int32_t i = 0; i < _currentnum_glyphs; ++i) {
        FT_Glyph glyph = _currentGlyphs[i];
        // On success the outline is destroyed and the local pointer becomes the bitmap; on failure
        // it still holds the outline. FT_Done_Glyph below therefore releases the right one, while
        // the array entry may be stale.
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            const auto *bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
            // Half the spare width goes to the left: a string 100 wide in a 128 page starts at 14.
            // With height 20 in a 64 page the baseline is row 42, and a glyph's top is counted up
            // from there.
            _renderGlyph(image, bitmap->bitmap, bitmap->left + _currentPos[i][0] + ((W - w) >> 1),
                         H - bitmap->top - ((H - h) >> 1));
        }
        FT_Done_Glyph(glyph);
    }
    // The glyphs were released in the loop, so the count is cleared to keep releaseGlyphs from
    // freeing them again.
    _currentnum_glyphs = 0;
    // 8-bit coverage is averaged as a single channel, not as indices.
    const uint8_t type = image->type;
    // The type is changed to 100 just for sgrtex_buildMipmaps, with the top bit kept, and is put
    // back afterwards.
    if ((type & 0x7F) == 2) image->type = static_cast<uint8_t>((type & 0x80) | 100);
    if ((image->type & 0x7F) == 1 || (image->type & 0x7F) == 100) sgrtex_buildMipmaps(image);
    image->type = type;
}
