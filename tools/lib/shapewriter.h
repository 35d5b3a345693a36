// Writer of ".ssh" shape files and of single shape records, for test
// fixtures and the demo data set.
//
// Every record starts on a 16-byte boundary of the image: the image record,
// then its attached records in the order given, each linked from the one
// before by its 24-bit next-record offset.  Unused bytes are written as 0.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SHAPEATTACHMENT {
    // A palette type (0x20, 0x21, ...), 'o' comment, 'p' long name,
    // '|' hotspots or 'i' metal bin.
    uint8_t type = 0;
    // Palettes: header fields as in an image record (w the colour count).
    uint16_t w = 0;
    uint16_t h = 1;
    uint32_t flags = 0;
    // Palette colours, comment text, long name (without terminator), hotspot
    // data (whole 8-byte units) or metal-bin data (empty: no data flag; a
    // length of 240 is stored as 0).
    std::vector<uint8_t> data;
};

struct SHAPEIMAGE {
    std::string name;  // directory name, at most 4 characters
    // Pixel type; with bit 7 set, pixels (the plain bytes) are stored as a
    // refpack stream.  DXT types take their blocks as bytes.
    uint8_t type = 0;
    uint16_t w = 0;
    uint16_t h = 0;
    uint32_t reserved = 0;
    uint32_t flags = 0;  // mip count in bits 28-31 and the other header flags
    std::vector<uint8_t> pixels;
    std::vector<SHAPEATTACHMENT> chain;
};

// An image record of that name, pixel type and size, with no pixels yet.
SHAPEIMAGE SHAPEWRITER_image(const std::string &name, uint8_t type, int w, int h);

// The 32-bit palette of an 8-bit image: colours[i] (0xAABBGGRR, alpha 0x80
// opaque) for index i, padded with 0 to 256 entries and stored as the
// synthesizer reads an 8-bit texture's palette (the entries 8 to 15 and 16
// to 23 of every 32 traded), flagged swizzled.
SHAPEATTACHMENT SHAPEWRITER_palette8(const std::vector<uint32_t> &colours);

struct SHAPEFILEDESC {
    std::string magic = "SHPS";  // "SHPS" or "SHPE"
    std::string version = "G335";
    std::vector<SHAPEIMAGE> shapes;
};

// One record and its chain, the record at offset 0.  Returns 1, or 0 (out
// cleared) when it does not fit the format: an attachment of an unknown
// type, a long name holding a 0 byte, hotspots not in 8-byte units, a
// metal bin above 65,535 bytes, a record distance beyond the signed 24-bit
// next-record field or a size above 32 bits.
int32_t SHAPEWRITER_record(const SHAPEIMAGE &image, std::vector<uint8_t> &out);
// The whole file.  Returns 1, or 0 (out cleared) for a record as above, a
// name longer than 4 characters, a magic other than SHPS or SHPE, a version
// that is not 4 characters, or a file above 32 bits.
int32_t SHAPEWRITER_build(const SHAPEFILEDESC &file, std::vector<uint8_t> &out);
// Builds the file and writes it to a host file; 1 on success, else 0.
int32_t SHAPEWRITER_save(const char *path, const SHAPEFILEDESC &file);

// Where a sub-image goes on a texture page, as its "TXLY" comment says:
// page id (at most 4 characters), mode (0 composited; 1 one image copied;
// 2 one image used in place; 3 composited, conversions kept), mipmaps on
// or off, the page's size and the unique id of the sub-image's contents
// (0: never shared).  The place itself is in the image header's flags.
struct SHAPETXLY {
    std::string page;
    int32_t mode = 0;
    int32_t mipmap = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t uniqueId = 0;
};
// The comment attachment "TXLY,<page>,<mode>,<mipmap>,<width>,<height>,
// 0x<unique id>,0" (terminated).
SHAPEATTACHMENT SHAPEWRITER_txly(const SHAPETXLY &layout);
// Header flags placing a sub-image at x, y on its page (x in bits 0-11, y
// in bits 16-27) over the other flags given (mip count, ...).
uint32_t SHAPEWRITER_place(int32_t x, int32_t y, uint32_t flags = 0);
