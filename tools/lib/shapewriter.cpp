// Writer of ".ssh" shape files and shape records.
#include "tools/lib/shapewriter.h"

#include <algorithm>
#include <cstdio>

#include "core/refpack.h"

namespace {

constexpr uint64_t MAXFILE = 0xFFFFFFFFull;
// Largest positive value of a signed 24-bit field.
constexpr int64_t MAXNEXT = 0x7FFFFF;

void put16(std::vector<uint8_t> &out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(std::vector<uint8_t> &out, size_t at, uint32_t value) {
    put16(out, at, value & 0xFFFF);
    put16(out, at + 2, value >> 16);
}

// Rounds up to a multiple of 16: 16 stays 16 and 17 becomes 32.
size_t align16(size_t n) { return (n + 15) & ~size_t{15}; }

bool isclut(uint8_t type) {
    for (uint8_t t : {0x20, 0x21, 0x22, 0x24, 0x29, 0x2A, 0x2C, 0x2D, 0x2E, 0x30, 0x31, 0x32, 0x33, 0x38})
        if (t == type) return true;
    return false;
}

// The bytes of one attached record, or false when it cannot be written.
bool attachment(const SHAPEATTACHMENT &a, std::vector<uint8_t> &rec) {
    // Each case rebuilds rec from zeros, so bytes 1 to 3, the next-record offset, stay 0 until
    // SHAPEWRITER_record links another record behind this one. The last record of a chain keeps 0.
    size_t n = a.data.size();
    if (isclut(a.type)) {
        rec.assign(16 + n, 0);
        rec[0] = a.type;
        put16(rec, 4, a.w);
        put16(rec, 6, a.h);
        put32(rec, 12, a.flags);
        std::copy(a.data.begin(), a.data.end(), rec.begin() + 16);
        return true;
    }
    switch (a.type) {
        case 'o':
            if (n > MAXFILE - 8) return false;
            rec.assign(8 + n, 0);
            put32(rec, 4, static_cast<uint32_t>(n));
            std::copy(a.data.begin(), a.data.end(), rec.begin() + 8);
            break;
        case 'p':
            for (uint8_t c : a.data)
                if (c == 0) return false;
            // The extra byte stays 0 and ends the text, which is why a 0 inside the name is
            // refused above.
            rec.assign(5 + n, 0);
            std::copy(a.data.begin(), a.data.end(), rec.begin() + 4);
            break;
        case '|':
            if (n % 8 || n / 8 > MAXFILE) return false;
            rec.assign(8 + n, 0);
            // Counted in 8-byte units: 24 bytes of data store 3.
            put32(rec, 4, static_cast<uint32_t>(n / 8));
            std::copy(a.data.begin(), a.data.end(), rec.begin() + 8);
            break;
        case 'i':
            if (n > 0xFFFF) return false;
            rec.assign(16 + n, 0);
            put16(rec, 4, n == 240 ? 0 : static_cast<uint32_t>(n));
            put16(rec, 6, n ? 0x10 : 0);
            std::copy(a.data.begin(), a.data.end(), rec.begin() + 16);
            break;
        default:
            return false;
    }
    rec[0] = a.type;
    return true;
}

bool pixels(const SHAPEIMAGE &image, std::vector<uint8_t> &bytes) {
    if (!(image.type & 0x80)) {
        bytes = image.pixels;
        return true;
    }
    if (image.pixels.size() > 0x7FFFFFFF) return false;
    int32_t n = static_cast<int32_t>(image.pixels.size());
    bytes.assign(static_cast<size_t>(REF_encode(image.pixels.data(), n, nullptr)), 0);
    return !bytes.empty() && REF_encode(image.pixels.data(), n, bytes.data()) > 0;
}

}  // namespace

int32_t SHAPEWRITER_record(const SHAPEIMAGE &image, std::vector<uint8_t> &out) {
    out.clear();
    std::vector<uint8_t> body;
    if (!pixels(image, body)) return 0;
    std::vector<uint8_t> rec(16 + body.size(), 0);
    rec[0] = image.type;
    put16(rec, 4, image.w);
    put16(rec, 6, image.h);
    put32(rec, 8, image.reserved);
    put32(rec, 12, image.flags);
    std::copy(body.begin(), body.end(), rec.begin() + 16);

    // The chain grows in a local copy that is swapped into out at the end, so a failure return
    // leaves out empty.
    std::vector<uint8_t> result = rec;
    size_t last = 0;
    for (const SHAPEATTACHMENT &a : image.chain) {
        if (!attachment(a, rec)) return 0;
        // The gap up to the next 16-byte boundary is filled with zeros before the record goes in.
        // After an image record of 36 bytes the attachment lands at 48, and bytes 1 to 3 of the
        // image record become 30 00 00 in hex.
        size_t at = align16(result.size());
        if (at - last > MAXNEXT || at + rec.size() > MAXFILE) return 0;
        result.resize(at, 0);
        result.insert(result.end(), rec.begin(), rec.end());
        // The distance runs from the start of the previous record, not from its end, and is
        // patched in now because it was unknown when that record was written.
        uint32_t next = static_cast<uint32_t>(at - last);
        result[last + 1] = static_cast<uint8_t>(next);
        result[last + 2] = static_cast<uint8_t>(next >> 8);
        result[last + 3] = static_cast<uint8_t>(next >> 16);
        last = at;
    }
    out.swap(result);
    return 1;
}

int32_t SHAPEWRITER_build(const SHAPEFILEDESC &file, std::vector<uint8_t> &out) {
    out.clear();
    if ((file.magic != "SHPS" && file.magic != "SHPE") || file.version.size() != 4) return 0;
    if (file.shapes.size() > 0x7FFFFFFF / 8) return 0;
    // A 16-byte header and an 8-byte directory entry per shape, rounded up: 3 shapes take 40
    // bytes, so the first record starts at 48.
    std::vector<uint8_t> image(align16(16 + 8 * file.shapes.size()), 0);
    for (int i = 0; i < 4; i++) {
        image[i] = static_cast<uint8_t>(file.magic[i]);
        image[12 + i] = static_cast<uint8_t>(file.version[i]);
    }
    put32(image, 8, static_cast<uint32_t>(file.shapes.size()));
    std::vector<uint8_t> rec;
    for (size_t i = 0; i < file.shapes.size(); i++) {
        const SHAPEIMAGE &s = file.shapes[i];
        if (s.name.size() > 4 || !SHAPEWRITER_record(s, rec)) return 0;
        // With the record on a multiple of 16 in the file, the alignment made inside
        // SHAPEWRITER_record holds here too.
        size_t at = align16(image.size());
        if (at + rec.size() > MAXFILE) return 0;
        for (size_t c = 0; c < s.name.size(); c++) image[16 + 8 * i + c] = static_cast<uint8_t>(s.name[c]);
        // Entry i holds the zero-padded name in its first four bytes and the record's offset from
        // the start of the file in the next four.
        put32(image, 20 + 8 * i, static_cast<uint32_t>(at));
        image.resize(at, 0);
        image.insert(image.end(), rec.begin(), rec.end());
    }
    put32(image, 4, static_cast<uint32_t>(image.size()));
    out.swap(image);
    return 1;
}

int32_t SHAPEWRITER_save(const char *path, const SHAPEFILEDESC &file) {
    std::vector<uint8_t> image;
    if (!path || !SHAPEWRITER_build(file, image)) return 0;
    FILE *f = std::fopen(path, "wb");
    if (!f) return 0;
    bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    // The file is closed whether or not the write succeeded, and the result of the close counts
    // because buffered bytes may be written out only then.
    return std::fclose(f) == 0 && ok ? 1 : 0;
}

SHAPEATTACHMENT SHAPEWRITER_txly(const SHAPETXLY &layout) {
    char text[96];
    // The page is cut to 4 characters, so the longest possible text is 70 characters and fits the
    // buffer; n is then the true length.
    const int n = std::snprintf(text, sizeof text, "TXLY,%.4s,%d,%d,%d,%d,0x%08X,0", layout.page.c_str(),
                                static_cast<int>(layout.mode), static_cast<int>(layout.mipmap),
                                static_cast<int>(layout.width), static_cast<int>(layout.height),
                                static_cast<unsigned>(layout.uniqueId));
    SHAPEATTACHMENT a;
    a.type = 'o';
    a.data.assign(text, text + (n > 0 ? n : 0));
    a.data.push_back(0);
    return a;
}

uint32_t SHAPEWRITER_place(int32_t x, int32_t y, uint32_t flags) {
    // Clears both 12-bit fields, keeps the other flag bits and wraps places out of range: x 16 and
    // y 32 with no flags give 0x00200010, while x 4096 becomes 0.
    return (flags & ~0x0FFF0FFFu) | (static_cast<uint32_t>(x) & 0xFFFu) | (static_cast<uint32_t>(y) & 0xFFFu) << 16;
}

SHAPEIMAGE SHAPEWRITER_image(const std::string &name, uint8_t type, int w, int h) {
    SHAPEIMAGE s;
    s.name = name;
    s.type = type;
    s.w = static_cast<uint16_t>(w);
    s.h = static_cast<uint16_t>(h);
    return s;
}

SHAPEATTACHMENT SHAPEWRITER_palette8(const std::vector<uint32_t> &colours) {
    SHAPEATTACHMENT clut;
    clut.type = 0x21;
    clut.w = 256;
    clut.flags = 0x2000;  // swizzled
    for (int at = 0; at < 256; at++) {
        // Swaps bits 3 and 4 of the index and keeps the others: entry 8 takes colour 16, entry 16
        // takes colour 8 and entry 24 stays.
        const size_t i = static_cast<size_t>((at & 0xE7) | (at & 0x08) << 1 | (at & 0x10) >> 1);
        const uint32_t c = i < colours.size() ? colours[i] : 0;
        // Low byte first, so 0xAABBGGRR is stored as red, green, blue, alpha.
        for (int b = 0; b < 4; b++) clut.data.push_back(static_cast<uint8_t>(c >> (8 * b)));
    }
    return clut;
}
