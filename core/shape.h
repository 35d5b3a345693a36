// Shape images: the image record of the whole program, the ".ssh" shape-file
// container, record sizes, creation, copying, lookup, loading and pixel
// addressing; conversion, swizzling and mip levels (shapeconv.cpp); decoding
// of packed and DXT pixels (shapedxt.cpp); packing to DXT (shapepack.cpp).
//
// A record is a 16-byte header, its pixels and a chain of attached records
// (palette, comment 'o', long name 'p', hotspots '|', metal bin 'i') reached
// through the signed 24-bit next-record offset in the header's first word.
// Level k of an image is max(w >> k, 1) x max(h >> k, 1) pixels (block types
// rounded up to multiples of 4); its rows are (width x bits + 7) >> 3 bytes
// apart and each later level starts on the next 16-byte boundary counted from
// the start of the pixels.
#pragma once
#include <cstdint>

struct SHAPE {
    uint8_t type;      // pixel type; bit 7: the pixels are a refpack stream
    uint8_t next[3];   // with type: the header word >> 8 is the next-record offset
    uint16_t w;
    uint16_t h;
    uint32_t reserved;  // zero in created records, copied unchanged
    uint32_t flags;     // mip count in bits 28-31, SHAPEF_ bits, others carried
};
static_assert(sizeof(SHAPE) == 16);

struct SHAPEDIRENTRY {
    char name[4];  // not terminated; shorter names padded with zero bytes
    uint32_t offset;
};
static_assert(sizeof(SHAPEDIRENTRY) == 8);

// The head of a shape file; numbers little-endian, the magic read big-endian.
struct SHAPEFILE {
    uint8_t magic[4];  // "SHPS" or "SHPE"
    uint32_t size;
    int32_t count;
    char version[4];  // a letter 'A'..'z' and three digits, e.g. "G335"
    SHAPEDIRENTRY dir[1];
};
static_assert(sizeof(SHAPEFILE) == 24);

enum : uint32_t {
    SHAPE_MAGIC_S = 0x53485053,  // "SHPS"
    SHAPE_MAGIC_E = 0x53485045,  // "SHPE"
};

enum : uint32_t {
    SHAPEF_DATAOFFSET = 0x1000,  // the u32 at offset 16 gives the pixels' offset
    SHAPEF_SWIZZLED = 0x2000,
    SHAPEF_MIPSHIFT = 28,
    SHAPEF_MIPMASK = 0xF0000000u,
};

enum : uint8_t {
    SHAPE_PACKED = 0x80,
    SHAPE_TYPE4 = 0x01,   // 4-bit palette indices
    SHAPE_TYPE8 = 0x02,   // 8-bit palette indices
    SHAPE_TYPE16 = 0x03,  // red bits 0-4, green 5-9, blue 10-14, alpha bit 15
    SHAPE_TYPE24 = 0x04,  // bytes red, green, blue
    SHAPE_TYPE32 = 0x05,  // bytes red, green, blue, alpha
    SHAPE_CLUT16 = 0x20,
    SHAPE_CLUT32 = 0x21,
    SHAPE_DXT1 = 0x60,
    SHAPE_DXT3 = 0x61,
    SHAPE_DXT5 = 0x62,
    SHAPE_COMMENT = 'o',
    SHAPE_LONGNAME = 'p',
    SHAPE_HOTSPOTS = '|',
    SHAPE_METALBIN = 'i',
};
enum : uint16_t { SHAPE_METALPRESENT = 0x10 };

// ------------------------------------------------------------ memory hooks

typedef void *(*SHAPEALLOCFN)(const char *name, int32_t size, uint32_t flags);
typedef void *(*SHAPEALLOCALIGNFN)(const char *name, int32_t size, int32_t align, int32_t offset, uint32_t flags);
typedef int32_t (*SHAPEFREEFN)(void *block);

// Every shape is allocated and freed through these; they start as MEM_alloc,
// MEM_allocalign and MEM_free.
extern SHAPEALLOCFN SHAPE_memalloc;
extern SHAPEALLOCALIGNFN SHAPE_memallocalign;
extern SHAPEFREEFN SHAPE_memfree;
void SHAPE_setmemcallbacks(SHAPEALLOCFN alloc, SHAPEALLOCALIGNFN allocAlign, SHAPEFREEFN free);

// ------------------------------------------------------------ sizes and types

// Bits per pixel of a type (type & 0x7F); 15 for 16-bit types with one alpha
// bit; 0 for a type without an entry.
int32_t SHAPE_depth(const SHAPE *shape);
int32_t SHAPE_depth(int32_t type);
// Pixel type of a depth code: 4 -> 1, 8 -> 2, 15/16/555/1555 -> 3, 32/8888 -> 5,
// else 0.
int32_t SHAPE_type(int32_t code);
// Bits per pixel of SHAPE_type(code), a code of 0 taken as 32.
int32_t SHAPE_bpctobpp(int32_t code);
// Palette type of a palette colour depth: 15/16 -> 0x20, 32 -> 0x21, else 0.
int32_t SHAPE_cluttype(int32_t depth);
int32_t SHAPE_isclut(int32_t type);
// 1 for the DXT types 0x60..0x62.
int32_t SHAPE_isblock(int32_t type);

// The signed 24-bit next-record offset, and the record it leads to (0 at the
// end of the chain).
int32_t SHAPE_nextoffset(const void *record);
void SHAPE_setnextoffset(void *record, int32_t offset);
void *SHAPE_next(const void *record);
int32_t SHAPE_mips(const SHAPE *shape);
// Width, height, bytes and byte offset from the start of the pixels of a
// mip level under the size rule; 0 for a type without bits.
int32_t SHAPE_levelwidth(const SHAPE *shape, int32_t level);
int32_t SHAPE_levelheight(const SHAPE *shape, int32_t level);
int32_t SHAPE_levelbytes(const SHAPE *shape, int32_t level);
int32_t SHAPE_leveloffset(const SHAPE *shape, int32_t level);

// Bytes of one row of level 0: (width x bits + 7) >> 3 (15 counted as 16).
int32_t SHAPE_rowbytes(const SHAPE *shape);
// Bytes of all levels of a new image; 0 for sizes outside 1..65536, more than
// 1,000,000,000 pixels, a total above 0x7FFFFFFF or a code without a type.
// Stops after the first 1 x 1 level.
int32_t SHAPE_imagesize(int32_t width, int32_t height, int32_t code, int32_t mips);
// Byte size of one record of any kind, header included; 0 when unknown.
int32_t SHAPE_size(const void *record);
int32_t SHAPE_createsize(int32_t width, int32_t height, int32_t code, int32_t clutDepth, int32_t mips,
                         int32_t commentLength, int32_t metalLength);
// Bytes of a record and its whole chain as SHAPE_cloneat lays them out.
int32_t SHAPE_clonesize(const void *record);

// ------------------------------------------------------------ making and copying

// Builds a record (palette for codes 4 and 8, comment, metal bin) in memory,
// which holds SHAPE_createsize bytes.  The pixels are not initialised.
SHAPE *SHAPE_createat(void *memory, int32_t width, int32_t height, int32_t code, int32_t clutDepth, int32_t mips,
                      int32_t commentLength, int32_t metalLength);
SHAPE *SHAPE_create(int32_t width, int32_t height, int32_t code, int32_t clutDepth, int32_t mips, uint32_t memFlags,
                    int32_t commentLength, int32_t metalLength);
void SHAPE_destroy(SHAPE *shape);
// Copies record and its chain to memory (SHAPE_clonesize bytes), keeping each
// record's position modulo 16 relative to the source's 16-byte grid.
void *SHAPE_cloneat(void *memory, const void *record);
SHAPE *SHAPE_clone(const void *record);
// For a new record whose pixels end `end` bytes after its start: the bytes it
// needs with a copy of source's attached chain behind the pixels (from the
// next 4-byte boundary), or -1 when the next-record offset cannot reach it.
int32_t SHAPE_chainspan(const SHAPE *source, int32_t end);
// Copies source's attached chain there and links it (or ends the chain).
void SHAPE_attachchain(SHAPE *record, int32_t end, const SHAPE *source);

// ------------------------------------------------------------ files and chains

// Checks that a shape-file image of size bytes can be read: magic, directory,
// every record, its pixels and its chain inside the image.  1 when it can,
// else 0 with a message, which names the file when name is given.
int32_t SHAPE_validate(const void *file, int32_t size, const char *name = nullptr);
// Loads a ".ssh" file (".ssh" appended when the last path component has no
// '.'), unpacked when compressed; 0 for a missing, damaged or foreign file.
void *SHAPE_loadfile(const char *name, uint32_t memFlags);
void *SHAPE_loadfilez(const char *name, uint32_t memFlags);
int32_t SHAPE_count(const void *file);
SHAPE *SHAPE_pointer(const void *file, int32_t index);
char *SHAPE_name(const void *file, int32_t index, char *out);
// The record named name: its long name when it has one, else its directory
// name; 0 when none matches.
SHAPE *SHAPE_locate(const void *file, const char *name);
SHAPE *SHAPE_locatez(const void *file, const char *name);
int32_t SHAPE_version(const void *file);
// Attached records, walking the chain from record itself; 0 when absent.
SHAPE *SHAPE_clut(const void *record);
char *SHAPE_comment(const void *record);
char *SHAPE_longname(const void *record);
void *SHAPE_hotspots(const void *record);
void *SHAPE_metalbin(const void *record);

// ------------------------------------------------------------ pixels

// Start of the pixels: after the header, or at the data offset.
uint8_t *SHAPE_pixels(const SHAPE *shape);
// Bit offset of pixel (x, y) of a level from the start of the pixels.
int32_t SHAPE_getpixeloffset(const SHAPE *shape, int32_t x, int32_t y, int32_t level);
uint8_t *SHAPE_getpixeladr(const SHAPE *shape, int32_t x, int32_t y, int32_t level);
// 1 when a level of this depth and size has a swizzled placement; outside it
// swizzled pixels keep the linear layout.
int32_t SHAPE_swizzledefined(int32_t bits, int32_t width, int32_t height);
// Bit offset of pixel (x, y) in the swizzled layout of a level (bits 4, 8, 16
// or 32, 15 as 16); -1 outside a defined size or the level.
int32_t SHAPE_swizzledoffset(int32_t bits, int32_t x, int32_t y, int32_t width, int32_t height);
uint32_t SHAPE_getcolour(int32_t type, uint32_t colour);
uint32_t SHAPE_getcolour32(uint32_t colour);
uint32_t SHAPE_getcolour16(uint32_t colour);
uint32_t SHAPE_getcolour15(uint32_t colour);
uint32_t SHAPE_getcolour8(uint32_t colour);
uint32_t SHAPE_getcolour4(uint32_t colour);

// ------------------------------------------------------------ conversion (shapeconv.cpp)

typedef void (*SHAPECONVERTFN)(uint8_t *destination, const uint8_t *source, int32_t count);

// Palette state shared by the conversions: currentclut is the scratch for
// expanded palettes, currentpalette (all 0) the palette of a shape without
// one, clutptr the palette the row converters read.  inversetbl, when set,
// maps 15-bit colours (red in the top bits) to palette indices for the
// 32-bit to 8-bit converter; while it is null the converter builds the
// nearest-colour table of the palette the result carries.
extern uint32_t currentclut[256];
extern uint32_t currentpalette[256];
extern const uint32_t *clutptr;
extern const uint8_t *inversetbl;

SHAPE *SHAPE_swizzle(const SHAPE *shape);
int32_t SHAPE_swizzleat(SHAPE *destination, const SHAPE *source);
SHAPE *SHAPE_unswizzle(const SHAPE *shape);
int32_t SHAPE_swizzle4(void *destination, const void *source, int32_t width, int32_t height);
int32_t SHAPE_swizzle8(void *destination, const void *source, int32_t width, int32_t height);
int32_t SHAPE_swizzle16(void *destination, const void *source, int32_t width, int32_t height);
int32_t SHAPE_swizzle32(void *destination, const void *source, int32_t width, int32_t height);
int32_t SHAPE_unswizzle4(void *destination, const void *source, int32_t width, int32_t height);
int32_t SHAPE_unswizzle8(void *destination, const void *source, int32_t width, int32_t height);
int32_t SHAPE_unswizzle16(void *destination, const void *source, int32_t width, int32_t height);
int32_t SHAPE_unswizzle32(void *destination, const void *source, int32_t width, int32_t height);
const uint32_t *getclutptr(const SHAPE *shape, uint32_t *buffer);
SHAPECONVERTFN SHAPE_getconverter(const SHAPE *shape, int32_t type);
SHAPE *SHAPE_converttypex(const SHAPE *shape, int32_t type, int32_t reserved, int32_t swizzleOption,
                          int32_t mipOption);
SHAPE *SHAPE_converttype(const SHAPE *shape, int32_t type);
SHAPE *SHAPE_convertdepth(const SHAPE *shape, int32_t code);
SHAPE *SHAPE_halfsize(const SHAPE *shape);
SHAPE *SHAPE_mipmap(const SHAPE *shape, int32_t levels);
SHAPE *SHAPE_mipmap(const SHAPE *shape);

// ------------------------------------------------------------ decoding (shapedxt.cpp)

// A new plain record from a refpack-packed or DXT record (other records are
// cloned); 0 for a null shape, a damaged stream or a failed allocation.
SHAPE *SHAPE_unpack(const SHAPE *shape);
// Decodes the top level of a DXT image (width, height multiples of 4; kind
// 1, 3 or 5) into 32-bit pixels, rows width x 4 bytes apart.
void undxtpack(const void *source, void *destination, int32_t width, int32_t height, int32_t kind);
void decodeRGB(uint8_t *destination, int32_t rowBytes, const uint8_t *block);
void decodeAlpha(uint8_t *destination, int32_t rowBytes, const uint8_t *block, int32_t kind);
int32_t hasAlpha(const void *blocks, int32_t pixelCount, int32_t kind);

// ------------------------------------------------------------ packing (shapepack.cpp)

// A DXT record made from shape; 0 when packing is not available.
SHAPE *SHAPE_pack(const SHAPE *shape);
