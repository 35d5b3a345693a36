// Reading the displayed picture out of GS local memory: where its pixels
// lie (from the display registers, display.cpp decides the layout), their
// conversion to RGB8, and a copy of the memory a picture reads, taken at a
// blank and converted later, on another thread if need be.  Used by the
// display's files (display.cpp, framefiles.cpp).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gs/display/display.h"

// Where the displayed picture lies.
struct GSLAYOUT {
    bool on;  // circuit 1 on (off shows black)
    uint32_t psm, fbp, fbw, dbx, dby, width, height;
};

// The addresses of the picture's pixels: a row is its first pixel's
// address plus a column's offset (the colour layouts are sums of a part
// that depends on x and one that depends on y: page, block, column and
// word bits never mix).
struct GSADDRESSES {
    std::vector<uint32_t> col;  // offsets of the columns inside coordinate 2047
    uint32_t rows;              // rows inside coordinate 2047
    uint32_t row(const GSLAYOUT &l, uint32_t y) const;
    explicit GSADDRESSES(const GSLAYOUT &l);
};

// The picture from memory bytes [lo, hi) of local memory held at mem
// (every byte the picture reads, or the whole memory with lo 0).
void GSREADOUT_convert(const GSLAYOUT &l, const uint8_t *mem, uint32_t lo, GSFRAME *frame);

// A copy of the memory bytes [lo, lo + bytes.size()) a picture reads.
struct GSHELD {
    GSLAYOUT layout{};
    uint32_t lo = 0;
    std::vector<uint8_t> bytes;
};
// Copies what the picture reads out of local memory (which settles the
// queued drawing first when it writes any of those bytes).  The copies are
// recycled: their buffers are not allocated again at every blank.
std::shared_ptr<const GSHELD> GSREADOUT_hold(const GSLAYOUT &l);
// 1 when the two copies give the same picture.
int32_t GSREADOUT_same(const GSHELD &a, const GSHELD &b);
// The held picture converted.
inline void GSREADOUT_convert(const GSHELD &h, GSFRAME *frame) {
    GSREADOUT_convert(h.layout, h.bytes.data(), h.lo, frame);
}
