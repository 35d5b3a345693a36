// Shape records and shape files: sizes, creation, copying, lookup, loading
// and pixel addressing.
#include "core/shape.h"

#include <cstdio>
#include <cstring>

#include "core/file.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/refpack.h"
#include "platform/kernel/kernel.h"

// Builds, measures, copies, checks and searches chains of shape records: an image followed by
// records such as its palette, comment, name or metal bin, linked by byte offsets relative to the
// record itself. Sizes come from one level layout, shared by creation, validation and pixel
// addressing, so a change there moves them all. SHAPE_loadfilez validates a file before returning
// it, because the lookups follow its offsets without bounds checks. Creation and cloning first
// compute a size, then allocate and fill, so the size and fill steps must agree. The three
// callbacks below supply and release the memory.
SHAPEALLOCFN SHAPE_memalloc = MEM_alloc;
SHAPEALLOCALIGNFN SHAPE_memallocalign = MEM_allocalign;
SHAPEFREEFN SHAPE_memfree = MEM_free;

namespace {

enum { PRINT_FILE = 7 };
constexpr int32_t NAMEBUFFER = 160;
// Sizes are summed in 64 bits and compared with this limit before they are narrowed to int32_t.
constexpr int64_t MAXSIZE = 0x7FFFFFFF;

// Bits per pixel by type & 0x7F.
const uint8_t shapetypetobpp[128] = {
    0,  4,  8,  15, 24, 32, 16, 0,  0,  0,  0,  0,  0,  0,  0,  0,   // 0x00
    4,  8,  8,  16, 16, 15, 32, 0,  4,  8,  16, 0,  12, 0,  4,  0,   // 0x10
    15, 32, 24, 0,  24, 0,  0,  0,  0,  16, 32, 0,  32, 15, 32, 0,   // 0x20
    16, 16, 15, 32, 0,  0,  0,  0,  32, 15, 0,  0,  0,  0,  0,  0,   // 0x30
    4,  8,  15, 24, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 0x40
    0,  0,  0,  0,  0,  0,  0,  0,  4,  8,  15, 16, 16, 24, 32, 0,   // 0x50
    4,  8,  8,  0,  8,  16, 24, 16, 16, 0,  32, 0,  12, 16, 0,  0,   // 0x60
    0,  0,  0,  0,  0,  0,  0,  0,  16, 4,  4,  8,  0,  32, 15, 24,  // 0x70
};

const uint8_t cluttypes[] = {0x20, 0x21, 0x22, 0x24, 0x29, 0x2A, 0x2C, 0x2D, 0x2E, 0x30, 0x31, 0x32, 0x33, 0x38};

// Pixels of 15 bits occupy 16 in memory, so size and address arithmetic must use this and not
// SHAPE_depth.
int32_t storagebits(int32_t type) {
    int32_t bits = SHAPE_depth(type);
    return bits == 15 ? 16 : bits;
}

int64_t align16(int64_t n) { return (n + 15) & ~int64_t{15}; }

// Rows are rounded up to whole bytes: 5 pixels of 4 bits take 3 bytes.
int64_t rowbytes(int64_t width, int32_t bits) { return (width * bits + 7) >> 3; }

// A level never shrinks below one pixel, and block formats round up to whole 4 x 4 blocks: width
// 10 at level 2 is 2, or 4 for blocks.
int32_t leveldim(int32_t size, int32_t level, bool block) {
    int32_t d = size >> level;
    if (d < 1) d = 1;
    return block ? (d + 3) & ~3 : d;
}

// The level layout of the size rule: the offset of level `upto` (or, with
// upto past the last level, the end of the last) from the start of the pixels.
// stopAt1x1 ends the walk after the first 1 x 1 level.
struct LAYOUT {
    int64_t end;     // bytes of levels 0 .. levels-1
    int32_t levels;  // levels laid out
};
// mips counts the levels after the first. Each later level starts on a 16-byte boundary, but the
// end of the last is not rounded. For 8 x 8 at 4 bits with 3 mips the levels are 32, 8, 2 and 1
// bytes at offsets 0, 32, 48 and 64, so end is 65.
LAYOUT layout(int32_t width, int32_t height, int32_t bits, bool block, int32_t mips, bool stopAt1x1) {
    LAYOUT l{0, 0};
    for (int32_t k = 0; k <= mips; k++) {
        int32_t lw = leveldim(width, k, block), lh = leveldim(height, k, block);
        if (l.end) l.end = align16(l.end);
        l.end += rowbytes(lw, bits) * lh;
        l.levels++;
        if (stopAt1x1 && (width >> k) <= 1 && (height >> k) <= 1) break;
    }
    return l;
}

// Lays out the levels before this one and rounds up, just as layout does before it adds a level.
// The walk does not stop at 1 x 1 here, which matches SHAPE_size.
int64_t leveloffset(const SHAPE *s, int32_t level) {
    if (level <= 0) return 0;
    return align16(layout(s->w, s->h, storagebits(s->type), SHAPE_isblock(s->type & 0x7F), level - 1, false).end);
}

// Bytes of a swizzled palette of w entries: entries 8-15 and 16-23 of every
// 32 trade places, so a partial group of 32 stores up to its 24th entry.
int32_t swizzledclutbytes(int32_t bits, int32_t w) {
    // With 16 entries, numbers 8 to 15 are stored at 16 to 23, so 24 places are needed, or 96
    // bytes at 32 bits. With 12 entries the last one sits at place 19, so 20 are needed.
    int32_t c = w & 31;
    int32_t entries = c >= 16 && c <= 23 ? (w & ~31) + 24 : c >= 8 && c <= 15 ? w + 8 : w;
    return entries * bits / 8;
}

bool swizzledclut(const SHAPE *s) {
    int32_t t = s->type & 0x7F;
    return (t == SHAPE_CLUT16 || t == SHAPE_CLUT32) && (s->flags & SHAPEF_SWIZZLED);
}

// These types have their own layouts without image flags or dimensions, so they must be told apart
// before a record is read as a SHAPE.
bool attachedtype(uint8_t type) {
    return type == SHAPE_COMMENT || type == SHAPE_LONGNAME || type == SHAPE_HOTSPOTS || type == SHAPE_METALBIN;
}

// Bytes a record occupies where it is stored: a packed record its header and
// stream, a record with a data offset its header, offset word and pixels,
// any other SHAPE_size; a record of unknown size its header.
int32_t storedsize(const void *record) {
    const uint8_t *r = static_cast<const uint8_t *>(record);
    int32_t size = SHAPE_size(record);
    if (attachedtype(r[0])) return size;
    bool moved = static_cast<const SHAPE *>(record)->flags & SHAPEF_DATAOFFSET;
    // The data offset counts from the start of the record, not from the end of its header.
    int64_t start = moved ? LE_read32(r + 16) : 16, end;
    if (r[0] & SHAPE_PACKED) {
        int32_t packed = 0;
        sizerefpack(r + start, &packed);
        end = packed ? start + packed : 16;
    } else {
        // SHAPE_size includes the 16 header bytes, which start already covers. With start = 32 and
        // a size of 272 the record ends at 32 + 256 = 288.
        end = size ? start + size - 16 : 16;
    }
    // Keeps the offset word at bytes 16 to 19 inside the copy even when the pixel size is unknown.
    if (moved && end < 20) end = 20;
    return end <= MAXSIZE ? static_cast<int32_t>(end) : 16;
}

// The search begins with the given record itself, so an attached record can be passed as well as
// its image.
const uint8_t *findtype(const void *record, uint8_t type) {
    for (const uint8_t *r = static_cast<const uint8_t *>(record); r;
         r = static_cast<const uint8_t *>(SHAPE_next(r)))
        if (r[0] == type) return r;
    return nullptr;
}

// The file being checked, named in the refusal when its caller gave a name.
const char *checking;

// Always returns false, so that a check can report and fail in one statement.
bool refuse(const char *what, int64_t at) {
    if (checking)
        PRINT_string(PRINT_FILE, "SHAPE: %s: %s at %lld\n", checking, what, static_cast<long long>(at));
    else
        PRINT_string(PRINT_FILE, "SHAPE: %s at %lld\n", what, static_cast<long long>(at));
    return false;
}

// One record of a chain inside [0, size) of base.
bool checkrecord(const uint8_t *base, int64_t size, int64_t pos) {
    // The type byte and link must be readable before anything else is looked at. checkchain relies
    // on this when it reads the next offset.
    if (pos < 0 || pos + 4 > size) return refuse("record outside the file", pos);
    const uint8_t *r = base + pos;
    int64_t room = size - pos;
    switch (r[0]) {
        case SHAPE_COMMENT:
            // The room for the length word is tested first, and the sum is made in 64 bits so that
            // a huge length cannot wrap around.
            if (room < 8 || 8 + int64_t{LE_read32(r + 4)} > room) return refuse("comment outside the file", pos);
            return true;
        case SHAPE_LONGNAME:
            // The terminator must lie inside the file, because SHAPE_size and SHAPE_locatez run
            // through the name until they find it.
            if (!std::memchr(r + 4, 0, static_cast<size_t>(room - 4))) return refuse("long name outside the file", pos);
            return true;
        case SHAPE_HOTSPOTS:
            if (room < 8 || 8 + 8 * int64_t{LE_read32(r + 4)} > room) return refuse("hotspots outside the file", pos);
            return true;
        case SHAPE_METALBIN: {
            if (room < 16) return refuse("metal bin outside the file", pos);
            // A stored length of 0 stands for 240 bytes. Data is counted only when the present
            // flag is set; otherwise the record is its 16-byte header.
            int64_t len = LE_read16(r + 4) ? LE_read16(r + 4) : 240;
            if (LE_read16(r + 6) & SHAPE_METALPRESENT && 16 + len > room) return refuse("metal bin outside the file", pos);
            return true;
        }
        default:
            break;
    }
    // The position must be a multiple of 4 because the fields of an image are read through a SHAPE
    // pointer. Attached records are read byte by byte and may start anywhere.
    if (room < 16 || (pos & 3)) return refuse("image header outside the file or unaligned", pos);
    const SHAPE *s = reinterpret_cast<const SHAPE *>(r);
    int64_t start = 16;
    if (s->flags & SHAPEF_DATAOFFSET) {
        if (room < 20) return refuse("data offset outside the file", pos);
        start = LE_read32(r + 16);
        // Pixels may not begin before byte 20, where the offset word itself ends.
        if (start < 20 || start > room) return refuse("pixels outside the file", pos);
    }
    if (s->type & SHAPE_PACKED) {
        int32_t used = 0;
        // The stream is run with a null output and with the rest of the file as its input limit; a
        // result of 0 or less refuses the image.
        int32_t got = REF_decodebound(nullptr, -1, r + start, static_cast<int32_t>(room - start), &used);
        if (got <= 0) return refuse("damaged packed pixels", pos);
        return true;
    }
    int64_t bytes = SHAPE_size(s);
    // SHAPE_size gives 0 both for a type without a depth and for an image over the limit. Only the
    // second is refused; a type of depth 0 passes on its header alone.
    if (bytes == 0 && storagebits(s->type)) return refuse("image too large", pos);
    if (bytes && start + bytes - 16 > room) return refuse("pixels outside the file", pos);
    return true;
}

bool checkchain(const uint8_t *base, int64_t size, int64_t pos) {
    for (int64_t steps = 0;; steps++) {
        // Offsets are signed, so a chain can lead back into itself; the step limit ends such a
        // walk. A file of 64 bytes allows 17 records.
        if (steps > size / 4) return refuse("attachment chain loops", pos);
        if (!checkrecord(base, size, pos)) return false;
        int32_t next = SHAPE_nextoffset(base + pos);
        if (next == 0) return true;
        pos += next;
    }
}

}  // namespace

// Replace the three together and while no shape is allocated: SHAPE_destroy frees with the
// callback current at that moment, not with the partner of the one that allocated.
void SHAPE_setmemcallbacks(SHAPEALLOCFN alloc, SHAPEALLOCALIGNFN allocAlign, SHAPEFREEFN free) {
    SHAPE_memalloc = alloc;
    SHAPE_memallocalign = allocAlign;
    SHAPE_memfree = free;
}

// ------------------------------------------------------------ sizes and types

int32_t SHAPE_depth(int32_t type) { return shapetypetobpp[type & 0x7F]; }
int32_t SHAPE_depth(const SHAPE *shape) { return shape ? SHAPE_depth(shape->type) : 0; }

// Takes a bit depth or a channel pattern such as 1555. Codes not listed, 0 and 24 among them, give
// 0, so callers that want a default must substitute 32 first.
int32_t SHAPE_type(int32_t code) {
    switch (code) {
        case 4: return SHAPE_TYPE4;
        case 8: return SHAPE_TYPE8;
        case 15: case 16: case 555: case 1555: return SHAPE_TYPE16;
        case 32: case 8888: return SHAPE_TYPE32;
        default: return 0;
    }
}

// Code 0 means 32 bits here, in step with the default in SHAPE_createat.
int32_t SHAPE_bpctobpp(int32_t code) { return SHAPE_depth(SHAPE_type(code ? code : 32)); }

int32_t SHAPE_cluttype(int32_t depth) {
    if (depth == 15 || depth == 16) return SHAPE_CLUT16;
    return depth == 32 ? SHAPE_CLUT32 : 0;
}

// The whole type is compared, so a value with bit 7 set does not match.
int32_t SHAPE_isclut(int32_t type) {
    for (uint8_t t : cluttypes)
        if (t == type) return 1;
    return 0;
}

// Expects a type with bit 7 already masked off.
int32_t SHAPE_isblock(int32_t type) { return type >= SHAPE_DXT1 && type <= SHAPE_DXT5 ? 1 : 0; }

// The first four bytes are the type and a signed 24-bit offset, low byte first. The shift drops
// the type and carries the sign: offset bytes F0 FF FF give -16. An offset of 0 ends the chain.
int32_t SHAPE_nextoffset(const void *record) {
    return static_cast<int32_t>(LE_read32(static_cast<const uint8_t *>(record))) >> 8;
}

// Leaves the type byte alone and stores the low 24 bits, so the offset must lie between -0x800000
// and 0x7FFFFF.
void SHAPE_setnextoffset(void *record, int32_t offset) {
    uint8_t *r = static_cast<uint8_t *>(record);
    r[1] = static_cast<uint8_t>(offset);
    r[2] = static_cast<uint8_t>(offset >> 8);
    r[3] = static_cast<uint8_t>(offset >> 16);
}

void *SHAPE_next(const void *record) {
    int32_t next = record ? SHAPE_nextoffset(record) : 0;
    return next ? const_cast<uint8_t *>(static_cast<const uint8_t *>(record) + next) : nullptr;
}

int32_t SHAPE_mips(const SHAPE *shape) { return static_cast<int32_t>(shape->flags >> SHAPEF_MIPSHIFT); }

int32_t SHAPE_levelwidth(const SHAPE *shape, int32_t level) {
    return leveldim(shape->w, level, SHAPE_isblock(shape->type & 0x7F));
}
int32_t SHAPE_levelheight(const SHAPE *shape, int32_t level) {
    return leveldim(shape->h, level, SHAPE_isblock(shape->type & 0x7F));
}
int32_t SHAPE_levelbytes(const SHAPE *shape, int32_t level) {
    return static_cast<int32_t>(rowbytes(SHAPE_levelwidth(shape, level), storagebits(shape->type)) *
                                SHAPE_levelheight(shape, level));
}
int32_t SHAPE_leveloffset(const SHAPE *shape, int32_t level) { return static_cast<int32_t>(leveloffset(shape, level)); }

int32_t SHAPE_rowbytes(const SHAPE *shape) {
    return static_cast<int32_t>(rowbytes(static_cast<int16_t>(shape->w), storagebits(shape->type)));
}

// Returns the pixel bytes without the header, or 0 for dimensions out of range, an unknown code or
// a total over the limit. Levels after the first 1 x 1 one are not counted, however many mips are
// asked for.
int32_t SHAPE_imagesize(int32_t width, int32_t height, int32_t code, int32_t mips) {
    int32_t bits = SHAPE_bpctobpp(code);
    if (bits == 15) bits = 16;
    if (width < 1 || width > 65536 || height < 1 || height > 65536 || bits == 0) return 0;
    if (int64_t{width} * height > 1000000000) return 0;
    int64_t total = layout(width, height, bits, false, mips, true).end;
    return total > MAXSIZE ? 0 : static_cast<int32_t>(total);
}

// Header included, and for a packed image the size after unpacking; storedsize gives the bytes it
// takes up as stored. 0 means null, unknown or too large.
int32_t SHAPE_size(const void *record) {
    if (!record) return 0;
    const uint8_t *r = static_cast<const uint8_t *>(record);
    switch (r[0]) {
        case SHAPE_COMMENT: return static_cast<int32_t>(LE_read32(r + 4) + 8);
        case SHAPE_METALBIN:
            if (!(LE_read16(r + 6) & SHAPE_METALPRESENT)) return 16;
            return 16 + static_cast<int32_t>(LE_read16(r + 4) ? LE_read16(r + 4) : 240);
        // Four bytes of header and one terminator: "abc" takes 8.
        case SHAPE_LONGNAME: return static_cast<int32_t>(std::strlen(reinterpret_cast<const char *>(r + 4)) + 5);
        case SHAPE_HOTSPOTS: return static_cast<int32_t>(8 * LE_read32(r + 4) + 8);
        default: break;
    }
    const SHAPE *s = static_cast<const SHAPE *>(record);
    if (s->type & SHAPE_PACKED) {
        int32_t unpacked = sizerefpack(SHAPE_pixels(s), nullptr);
        return unpacked ? unpacked + 16 : 0;
    }
    int32_t bits = storagebits(s->type);
    int64_t bytes = layout(s->w, s->h, bits, SHAPE_isblock(s->type), SHAPE_mips(s), false).end;
    // A swizzled palette stores its entries up to the end of their group; one
    // that also claims rows or levels beyond them is sized to hold those.
    if (swizzledclut(s) && swizzledclutbytes(bits, s->w) > bytes) bytes = swizzledclutbytes(bits, s->w);
    if (bytes == 0 || bytes + 16 > MAXSIZE) return 0;
    return static_cast<int32_t>(bytes + 16);
}

namespace {

int32_t clutentrybytes(int32_t clutDepth) { return clutDepth == 15 || clutDepth == 16 ? 2 : 4; }
// Only codes 4 and 8 bring a palette; 0 tells the callers to make none.
int32_t clutcolours(int32_t code) { return code == 4 ? 16 : code == 8 ? 256 : 0; }
// A metal bin's data length as its u16 field can hold it; 0 makes none.
int32_t metallength(int32_t n) { return n > 0 && n <= 0xFFFF ? n : 0; }

}  // namespace

// Must follow SHAPE_createat step by step, since its result is the space that function fills. 64 x
// 64 at code 8 with a 32-bit palette takes 16 + 4096 = 4112, already a multiple of 16, then 16 +
// 1024 for the palette: 5152. Returns 0 only when the total passes the limit.
int32_t SHAPE_createsize(int32_t width, int32_t height, int32_t code, int32_t clutDepth, int32_t mips,
                         int32_t commentLength, int32_t metalLength) {
    if (!clutDepth) clutDepth = 32;
    int64_t size = 16 + int64_t{SHAPE_imagesize(width, height, code, mips)};
    if (clutcolours(code)) size = align16(size) + 16 + int64_t{clutcolours(code)} * clutentrybytes(clutDepth);
    if (commentLength > 0) size += int64_t{commentLength} + 8;
    if (metallength(metalLength)) size += metallength(metalLength) + 16;
    return size > MAXSIZE ? 0 : static_cast<int32_t>(size);
}

// Writes image, palette, comment and metal bin in that order into memory of at least
// SHAPE_createsize bytes for the same arguments. The pixels are not initialised. The palette is
// aligned relative to memory, so memory itself must be 16-byte aligned for the palette to be so.
SHAPE *SHAPE_createat(void *memory, int32_t width, int32_t height, int32_t code, int32_t clutDepth, int32_t mips,
                      int32_t commentLength, int32_t metalLength) {
    if (!memory) return nullptr;
    if (!code) code = 32;
    if (!clutDepth) clutDepth = 32;
    uint8_t *base = static_cast<uint8_t *>(memory);
    SHAPE *s = static_cast<SHAPE *>(memory);
    std::memset(s, 0, sizeof *s);
    s->type = static_cast<uint8_t>(SHAPE_type(code));
    s->w = static_cast<uint16_t>(width);
    s->h = static_cast<uint16_t>(height);
    int32_t pixels = SHAPE_imagesize(width, height, code, mips);
    if (pixels && mips > 0) {
        // The levels actually laid out: the walk stops at 1 x 1.
        int32_t levels = layout(width, height, storagebits(s->type), false, mips, true).levels;
        // The count stored leaves out level 0 and is capped at 15. An 8 x 8 image asked for 10
        // mips lays out 4 levels and stores 3.
        int32_t stored = levels - 1 > 15 ? 15 : levels - 1;
        s->flags = static_cast<uint32_t>(stored) << SHAPEF_MIPSHIFT;
    }
    int64_t end = 16 + int64_t{pixels};
    // The latest record written; its link is set when the next one is placed, so the final record
    // keeps offset 0.
    uint8_t *last = base;
    if (int32_t colours = clutcolours(code)) {
        int64_t at = align16(end);
        SHAPE *clut = reinterpret_cast<SHAPE *>(base + at);
        SHAPE_setnextoffset(base, static_cast<int32_t>(at));
        std::memset(clut, 0, sizeof *clut);
        clut->type = static_cast<uint8_t>(SHAPE_cluttype(clutDepth));
        clut->w = static_cast<uint16_t>(colours);
        clut->h = 1;
        uint8_t *c = base + at + 16;
        int32_t entry = clutentrybytes(clutDepth);
        if (clutDepth == 32) {
            // A 32-bit palette starts as an opaque grey ramp in which entry i has the value i in
            // its three colour bytes.
            for (int32_t i = 0; i < colours; i++) {
                c[4 * i] = c[4 * i + 1] = c[4 * i + 2] = static_cast<uint8_t>(i);
                c[4 * i + 3] = 255;
            }
        } else {
            std::memset(c, 0xFF, static_cast<size_t>(colours * entry));
        }
        last = base + at;
        end = at + 16 + colours * entry;
    }
    if (commentLength > 0) {
        uint8_t *o = base + end;
        // Clears header and text together, so the comment starts as an empty string with its full
        // length reserved.
        std::memset(o, 0, static_cast<size_t>(commentLength) + 8);
        o[0] = SHAPE_COMMENT;
        LE_write32(o + 4, static_cast<uint32_t>(commentLength));
        SHAPE_setnextoffset(last, static_cast<int32_t>(o - last));
        last = o;
        end += commentLength + 8;
    }
    if (int32_t n = metallength(metalLength)) {
        uint8_t *m = base + end;
        std::memset(m, 0, static_cast<size_t>(n) + 16);
        m[0] = SHAPE_METALBIN;
        // The usual 240 bytes are stored as 0; other lengths as they are, so
        // that the record's size is the space made for it.
        if (n != 240) {
            m[4] = static_cast<uint8_t>(n);
            m[5] = static_cast<uint8_t>(n >> 8);
        }
        // Without this flag SHAPE_metalbin returns null and SHAPE_size counts the header alone.
        m[6] = SHAPE_METALPRESENT;
        SHAPE_setnextoffset(last, static_cast<int32_t>(m - last));
    }
    return s;
}

SHAPE *SHAPE_create(int32_t width, int32_t height, int32_t code, int32_t clutDepth, int32_t mips, uint32_t memFlags,
                    int32_t commentLength, int32_t metalLength) {
    int32_t size = SHAPE_createsize(width, height, code, clutDepth, mips, commentLength, metalLength);
    // Only a total over the limit stops creation here. An unsupported code or dimension gives an
    // image size of 0, and the shape is still made, without pixels.
    if (size == 0) return nullptr;
    char name[48];
    std::snprintf(name, sizeof name, "SHP%dx%dx%d", width, height, code);
    void *memory = SHAPE_memallocalign(name, size, 0, 16, memFlags);
    if (!memory) return nullptr;
    return SHAPE_createat(memory, width, height, code, clutDepth, mips, commentLength, metalLength);
}

// Takes the start of an allocated block, as SHAPE_create and SHAPE_clone return it. A shape from
// SHAPE_pointer lies inside its file's block and must not be passed.
void SHAPE_destroy(SHAPE *shape) {
    if (!shape) return;
    shape->type = 0;
    SHAPE_memfree(shape);
}

namespace {

// The clone walk: calls place(source record, offset, bytes) for every record
// of the chain; returns the bytes of the whole copy.  Records after the first
// go where they keep their alignment on a 16-byte grid: the grid of the first
// record (every one at the same distance from a boundary), or, when grid is
// given, the grid whose boundary at offset 0 of the copy stands at grid in
// the source, so that each record keeps its own distance.
template <typename PLACE>
int32_t clonewalk(const void *record, PLACE place, const uint8_t *grid = nullptr) {
    const uint8_t *r = static_cast<const uint8_t *>(record);
    // d is the distance from the first record up to the next 16-byte boundary, so offsets equal to
    // d modulo 16 fall on boundaries of the source's grid.
    int64_t d = (16 - (reinterpret_cast<uintptr_t>(r) & 15)) & 15;
    int64_t at = 0, end = 0;
    for (bool first = true; r; r = static_cast<const uint8_t *>(SHAPE_next(r)), first = false) {
        if (grid) d = static_cast<int64_t>((reinterpret_cast<uintptr_t>(r) - reinterpret_cast<uintptr_t>(grid)) & 15);
        // Takes the first offset at or after end that equals d modulo 16. With d = 12 and end = 20
        // this adds 8 and gives 28. The mask also works when the difference is negative.
        if (!first) at = end + ((d - end) & 15);
        int32_t bytes = storedsize(r);
        place(r, at, bytes);
        end = at + bytes;
    }
    return end > MAXSIZE ? 0 : static_cast<int32_t>(end);
}

}  // namespace

// Runs the same walk as the copy, with nothing placed, so the two cannot disagree. The result
// depends on the record's address modulo 16 and holds for the record where it stands now.
int32_t SHAPE_clonesize(const void *record) {
    return record ? clonewalk(record, [](const uint8_t *, int64_t, int32_t) {}) : 0;
}

namespace {

void clonecopy(void *memory, const void *record, const uint8_t *grid) {
    uint8_t *base = static_cast<uint8_t *>(memory);
    int64_t previous = -1;
    clonewalk(record, [&](const uint8_t *r, int64_t at, int32_t bytes) {
        uint8_t *copy = base + at;
        std::memmove(copy, r, static_cast<size_t>(bytes));
        // The gaps between records can differ from the source, so the link of the preceding copy
        // is rewritten. The last copy keeps the 0 it was copied with.
        if (previous >= 0) SHAPE_setnextoffset(base + previous, static_cast<int32_t>(at - previous));
        previous = at;
        // The start of a copied metal bin's data is overwritten with a text made from its length
        // field: 100 gives VEXO100, and a bin of the usual 240 bytes, stored as 0, gives VEXO0. 21
        // bytes are the header, the four letters and a terminator; snprintf cuts a longer text to
        // the space there is.
        if (copy[0] == SHAPE_METALBIN && bytes >= 21) {
            std::snprintf(reinterpret_cast<char *>(copy + 16), static_cast<size_t>(bytes - 16), "VEXO%d",
                          static_cast<int>(LE_read16(copy + 4)));
        }
    }, grid);
}

}  // namespace

// memory must hold SHAPE_clonesize(record) bytes; nothing is checked here.
void *SHAPE_cloneat(void *memory, const void *record) {
    if (!memory || !record) return nullptr;
    clonecopy(memory, record, nullptr);
    return memory;
}

// Copies this record and those after it in the chain, in one block that the caller releases with
// SHAPE_destroy.
SHAPE *SHAPE_clone(const void *record) {
    if (!record) return nullptr;
    int32_t size = SHAPE_clonesize(record);
    if (size == 0) return nullptr;
    void *memory = SHAPE_memallocalign(SHAPE_longname(record), size, 0, 16, MEMF_ALTALIGN);
    return memory ? static_cast<SHAPE *>(SHAPE_cloneat(memory, record)) : nullptr;
}

namespace {
// The largest forward distance that the signed 24-bit link can hold.
constexpr int32_t MAXNEXT = 0x7FFFFF;
// The first chained record goes exactly here; it may be a palette, and image records need
// positions divisible by 4.
int32_t chainstart(int32_t end) { return (end + 3) & ~3; }
// A chain copied behind new pixels keeps the alignment its records had
// relative to their image: the copy's offset 0 stands for this point of the
// source's grid.
const uint8_t *chaingrid(const SHAPE *source, int32_t end) {
    return reinterpret_cast<const uint8_t *>(source) + chainstart(end);
}
}  // namespace

// end is the length of the new image, header included. The result is the space for image and chain
// together, or -1 when end is not positive, the link cannot reach the chain or the total is too
// large. Call it before SHAPE_attachchain, which makes none of these checks.
int32_t SHAPE_chainspan(const SHAPE *source, int32_t end) {
    if (end <= 0) return -1;
    void *chain = SHAPE_next(source);
    if (!chain) return end;
    int32_t size = clonewalk(chain, [](const uint8_t *, int64_t, int32_t) {}, chaingrid(source, end));
    int64_t total = int64_t{chainstart(end)} + size;
    return chainstart(end) <= MAXNEXT && size > 0 && total <= MAXSIZE ? static_cast<int32_t>(total) : -1;
}

void SHAPE_attachchain(SHAPE *record, int32_t end, const SHAPE *source) {
    // The link is cleared before the source's is read, so record and source must be different
    // shapes; without a chain the new record then ends correctly.
    SHAPE_setnextoffset(record, 0);
    if (void *chain = SHAPE_next(source)) {
        SHAPE_setnextoffset(record, chainstart(end));
        clonecopy(reinterpret_cast<uint8_t *>(record) + chainstart(end), chain, chaingrid(source, end));
    }
}

// ------------------------------------------------------------ files and chains

namespace {
int32_t validate(const void *file, int32_t size) {
    const uint8_t *f = static_cast<const uint8_t *>(file);
    if (!f || size < 16) return refuse("file too short", 0), 0;
    // The magic is read with its first byte highest, unlike the little-endian fields after it.
    uint32_t magic = uint32_t{f[0]} << 24 | uint32_t{f[1]} << 16 | uint32_t{f[2]} << 8 | f[3];
    if (magic != SHAPE_MAGIC_S && magic != SHAPE_MAGIC_E) return refuse("not a shape file", 0), 0;
    if (LE_read32(f + 4) > static_cast<uint32_t>(size)) return refuse("file shorter than its header says", 4), 0;
    int32_t count = static_cast<int32_t>(LE_read32(f + 8));
    // The directory follows a 16-byte header with 8 bytes per entry, a four-byte name and an
    // offset, so 2 entries need 32 bytes. A count of 0 or less skips the loop and passes.
    if (count > 0 && 16 + 8 * int64_t{count} > size) return refuse("directory outside the file", 8), 0;
    for (int32_t i = 0; i < count; i++) {
        uint32_t at = LE_read32(f + 20 + 8 * i);
        // The chain must be checked first: it proves that at lies inside the file before the type
        // byte there is read below.
        if (!checkchain(f, size, at)) return 0;
        // A directory entry names an image, never an attached record.
        if (attachedtype(f[at])) return refuse("directory entry is not an image", at), 0;
    }
    return 1;
}
}  // namespace

int32_t SHAPE_validate(const void *file, int32_t size, const char *name) {
    // Set for the length of the check so that refuse can name the file, then cleared so that no
    // pointer to the caller's string is kept.
    checking = name;
    const int32_t ok = validate(file, size);
    checking = nullptr;
    return ok;
}

void *SHAPE_loadfilez(const char *name, uint32_t memFlags) {
    if (!name) return nullptr;
    char path[NAMEBUFFER];
    size_t n = std::strlen(name);
    bool extension = false;
    // Searches backwards and stops at a separator, so a dot in a directory name is no extension:
    // data.v1/car still gets .ssh.
    for (size_t i = n; i-- > 0;) {
        if (name[i] == ':' || name[i] == '/' || name[i] == '\\') break;
        if (name[i] == '.') {
            extension = true;
            break;
        }
    }
    // Counts the suffix and the terminator, so a name may have 155 characters without an extension
    // and 159 with one.
    if (n + (extension ? 0 : 4) + 1 > sizeof path) return nullptr;
    std::memcpy(path, name, n + 1);
    if (!extension) std::strcat(path, ".ssh");
    int32_t size = 0;
    void *file = FILE_loadpacksizez(path, &size, memFlags);
    // A file that fails the check is freed here, and the caller gets null just as for a failed
    // load.
    if (file && !SHAPE_validate(file, size, path)) {
        SHAPE_memfree(file);
        file = nullptr;
    }
    FlushCache(0);
    return file;
}
void *SHAPE_loadfile(const char *name, uint32_t memFlags) { return SHAPE_loadfilez(name, memFlags); }

int32_t SHAPE_count(const void *file) { return file ? static_cast<const SHAPEFILE *>(file)->count : 0; }

// The result points into the file's memory and ends with it. An index outside 0 .. count - 1 gives
// null.
SHAPE *SHAPE_pointer(const void *file, int32_t index) {
    if (!file || index < 0 || index >= SHAPE_count(file)) return nullptr;
    const uint8_t *f = static_cast<const uint8_t *>(file);
    return reinterpret_cast<SHAPE *>(const_cast<uint8_t *>(f + LE_read32(f + 20 + 8 * index)));
}

// Writes exactly four bytes and no terminator; to use them as a string the caller needs a fifth
// zero byte, as SHAPE_locatez has. A null file or bad index gives four zeros.
char *SHAPE_name(const void *file, int32_t index, char *out) {
    if (!out) return out;
    if (!file || index < 0 || index >= SHAPE_count(file))
        std::memset(out, 0, 4);
    else
        std::memcpy(out, static_cast<const uint8_t *>(file) + 16 + 8 * index, 4);
    return out;
}

SHAPE *SHAPE_locatez(const void *file, const char *name) {
    if (!file || !name) return nullptr;
    for (int32_t i = 0; i < SHAPE_count(file); i++) {
        SHAPE *s = SHAPE_pointer(file, i);
        // A long name replaces the directory name, so an image that has one is not found under its
        // four characters. The comparison is exact in case, and the first match wins.
        const char *candidate = SHAPE_longname(s);
        char shortname[5] = {};
        if (!candidate) candidate = SHAPE_name(file, i, shortname);
        if (std::strcmp(candidate, name) == 0) return s;
    }
    return nullptr;
}
SHAPE *SHAPE_locate(const void *file, const char *name) { return SHAPE_locatez(file, name); }

// Reads a letter and three digits, so A123 gives 123. Anything else gives 0, the same result as
// for a null file.
int32_t SHAPE_version(const void *file) {
    if (!file) return 0;
    const char *v = static_cast<const SHAPEFILE *>(file)->version;
    if (v[0] < 'A' || v[0] > 'z') return 0;
    int32_t n = 0;
    for (int32_t i = 1; i < 4; i++) {
        if (v[i] < '0' || v[i] > '9') return 0;
        n = n * 10 + (v[i] - '0');
    }
    return n;
}

// Returns the first palette in the chain, which is the record itself if a palette is passed.
SHAPE *SHAPE_clut(const void *record) {
    for (const uint8_t *r = static_cast<const uint8_t *>(record); r;
         r = static_cast<const uint8_t *>(SHAPE_next(r)))
        if (SHAPE_isclut(r[0])) return reinterpret_cast<SHAPE *>(const_cast<uint8_t *>(r));
    return nullptr;
}

char *SHAPE_comment(const void *record) {
    const uint8_t *r = findtype(record, SHAPE_COMMENT);
    return r ? reinterpret_cast<char *>(const_cast<uint8_t *>(r + 8)) : nullptr;
}
char *SHAPE_longname(const void *record) {
    const uint8_t *r = findtype(record, SHAPE_LONGNAME);
    return r ? reinterpret_cast<char *>(const_cast<uint8_t *>(r + 4)) : nullptr;
}
void *SHAPE_hotspots(const void *record) {
    const uint8_t *r = findtype(record, SHAPE_HOTSPOTS);
    return r ? const_cast<uint8_t *>(r + 8) : nullptr;
}
void *SHAPE_metalbin(const void *record) {
    const uint8_t *r = findtype(record, SHAPE_METALBIN);
    // A bin whose present flag is clear has no data behind its header, so it gives null like a
    // missing one.
    return r && (LE_read16(r + 6) & SHAPE_METALPRESENT) ? const_cast<uint8_t *>(r + 16) : nullptr;
}

// ------------------------------------------------------------ pixels

uint8_t *SHAPE_pixels(const SHAPE *shape) {
    const uint8_t *r = reinterpret_cast<const uint8_t *>(shape);
    // For a packed image this is the start of the compressed stream, not of usable pixels.
    return const_cast<uint8_t *>(r + (shape->flags & SHAPEF_DATAOFFSET ? LE_read32(r + 16) : 16));
}

// Tells for which dimensions the swizzled address formulas are used. At 8 bits 64 x 32 is
// accepted, while 192 x 64 is not: 192 is over 128 and no multiple of it. At 32 bits the order is
// plain rows, so any positive size will do.
int32_t SHAPE_swizzledefined(int32_t bits, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return 0;
    switch (bits) {
        case 32: return 1;
        case 15:
        case 16: return width % 128 == 0 && height % 64 == 0;
        case 8:
            return ((width % 16 == 0 && width <= 128) || width % 128 == 0) &&
                   ((height % 4 == 0 && height <= 64) || height % 64 == 0);
        case 4:
            return ((width % 32 == 0 && width <= 128) || width % 128 == 0) &&
                   ((height % 16 == 0 && height <= 128) || height % 128 == 0);
        default: return 0;
    }
}

// Returns an offset in bits from the start of the level, or -1 if the size has no swizzled form or
// the pixel lies outside. For the smaller depths the formulas find a 32-bit word from a row a and
// column b, then the pixel's place inside that word.
int32_t SHAPE_swizzledoffset(int32_t bits, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!SHAPE_swizzledefined(bits, w, h) || x < 0 || y < 0 || x >= w || y >= h) return -1;
    int64_t offset;
    switch (bits) {
        case 32: offset = 32 * (int64_t{y} * w + x); break;
        case 15:
        case 16: {
            int32_t q = x >> 6, p = w >> 7;
            // Two pixels share a word, and bit 3 of x picks its half. In a 128-wide level x = 8, y
            // = 0 is bit 16 of word 0, while x = 64 falls in the second half of the columns and
            // moves down 32 word rows, to byte 8192.
            int32_t b = (q < p ? 64 * q : 64 * (q - p)) + (y & 0x38) + (x & 7);
            int32_t a = 64 * (y >> 6) + ((x & 0x30) >> 1) + (y & 7) + (q < p ? 0 : 32);
            offset = (32 * (int64_t{a} * w / 2 + b)) | (2 * (x & 8));
            break;
        }
        case 8: {
            // Four pixels share a word: bit 3 of x moves two bytes on and bit 1 of y one byte. The
            // exclusive ors swap column groups of four. For x = 0, y = 2 the word is 4 and the
            // offset 136 bits, byte 17.
            int32_t a = 32 * (y >> 6) + ((y & 0x3C) >> 1) + (y & 1);
            int32_t b = 64 * (x >> 7) + ((x & 0x70) >> 1) + ((x & 7) ^ ((y & 2) << 1) ^ (y & 4));
            offset = 32 * (int64_t{a} * w / 2 + b) + 2 * (x & 8) + 4 * (y & 2);
            break;
        }
        default: {  // 4 bits, in pages of 128 x 128
            int32_t pagesx = (w + 127) / 128;
            // The page's row length in words follows the height and its number of rows the width,
            // so that pages smaller than 128 stay packed. Eight pixels share a word. In a 128 x
            // 128 level x = 32, y = 0 gives row 8 of 64 words: word 512, byte 2048.
            int32_t rowwords = (h <= 128 ? h / 2 : 64) * pagesx;
            int32_t rows = w <= 128 ? w / 4 : 32;
            int32_t a = ((x & 0x60) >> 2) + ((y & 0xC) >> 1) + (y & 1);
            int32_t b = ((y & 0x70) >> 1) + ((x & 7) ^ ((y & 2) << 1) ^ (y & 4));
            int64_t word = (int64_t{y >> 7} * rows + a) * rowwords + int64_t{x >> 7} * (rowwords / pagesx) + b;
            offset = 32 * word + (x & 0x18) + ((y & 2) << 1);
            break;
        }
    }
    // A final bound: a result outside the level, or too large for int32_t, becomes -1 instead of
    // an address.
    int64_t levelbits = int64_t{w} * h * (bits == 15 ? 16 : bits);
    return offset >= 0 && offset < levelbits && offset <= 0x7FFFFFFF ? static_cast<int32_t>(offset) : -1;
}

int32_t SHAPE_getpixeloffset(const SHAPE *shape, int32_t x, int32_t y, int32_t level) {
    if (!shape) return 0;
    int32_t type = shape->type & 0x7F;
    int32_t bits = storagebits(type);
    if (swizzledclut(shape)) {
        // Exchanges entries 8-15 and 16-23 in each group of 32: 8 ^ 24 is 16 and 16 ^ 24 is 8. y
        // and level play no part for such a palette.
        int32_t i = (x & 31) >= 8 && (x & 31) <= 23 ? x ^ 24 : x;
        return i * (type == SHAPE_CLUT32 ? 32 : 16);
    }
    int64_t start = leveloffset(shape, level) * 8;
    int32_t lw = leveldim(static_cast<int16_t>(shape->w), level, false);
    int32_t lh = leveldim(static_cast<int16_t>(shape->h), level, false);
    if (SHAPE_isblock(type)) {
        // From here the units are blocks of 16 pixels, and the pixels of a block share its offset.
        // At 4 bits and width 16 the pixel (5, 9) is in block (1, 2): 2 * 256 + 64 = 576 bits,
        // byte 72.
        bits *= 16;
        lw = SHAPE_levelwidth(shape, level) >> 2;
        x /= 4;
        y /= 4;
    } else if (shape->flags & SHAPEF_SWIZZLED) {
        int32_t at = SHAPE_swizzledoffset(bits, x, y, lw, lh);
        // Dimensions without a swizzled form fall through to plain rows, even with the flag set.
        if (at >= 0) return static_cast<int32_t>(start + at);
    }
    return static_cast<int32_t>(start + int64_t{y} * ((int64_t{lw} * bits + 7) & ~7) + int64_t{x} * bits);
}

// The division to bytes loses the half of a 4-bit pixel: x = 3 is at bit 12, so the address is
// byte 1, and bit 2 of SHAPE_getpixeloffset tells which half.
uint8_t *SHAPE_getpixeladr(const SHAPE *shape, int32_t x, int32_t y, int32_t level) {
    return shape ? SHAPE_pixels(shape) + (SHAPE_getpixeloffset(shape, x, y, level) >> 3) : nullptr;
}

uint32_t SHAPE_getcolour32(uint32_t colour) { return colour; }
// Red is in the low byte and the highest byte decides opacity: 0 turns the whole colour into 0,
// any other value sets the top bit. 0xFF4080F8 gives 0x8000 | 8 << 10 | 16 << 5 | 31 = 0xA21F.
uint32_t SHAPE_getcolour15(uint32_t colour) {
    if ((colour >> 24) == 0) return 0;
    uint32_t r = colour & 0xFF, g = colour >> 8 & 0xFF, b = colour >> 16 & 0xFF;
    return 0x8000 | (b >> 3) << 10 | (g >> 3) << 5 | (r >> 3);
}
uint32_t SHAPE_getcolour16(uint32_t colour) { return SHAPE_getcolour15(colour); }
// No palette is given to search, so the indexed depths answer 0 for any colour.
uint32_t SHAPE_getcolour8(uint32_t) { return 0; }
uint32_t SHAPE_getcolour4(uint32_t) { return 0; }
// Matches the exact type, with no masking; types other than the 16- and 32-bit ones give 0.
uint32_t SHAPE_getcolour(int32_t type, uint32_t colour) {
    if (type == SHAPE_TYPE32) return colour;
    return type == SHAPE_TYPE16 ? SHAPE_getcolour15(colour) : 0;
}
