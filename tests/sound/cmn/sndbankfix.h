// Bank fixtures: images from the bank writer, copied into main memory
// (where SIF DMA reaches them), and the sample data they carry.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/memory/eemap.h"
#include "sound/cmn/sndpatch.h"
#include "sound/cmn/sndsys.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/sndpatchwriter.h"

namespace sndbanktest {

// Main memory above the library's heap (which starts at the bottom of free
// main memory): blocks handed out in turn, 64-byte aligned, the oldest
// reused once 8 MB have gone by.
inline uint8_t *mainmem(size_t bytes) {
    static uint32_t next = 0;
    constexpr uint32_t SPAN = 8u << 20;
    bytes = (bytes + 63) & ~size_t{63};
    if (next + bytes > SPAN) next = 0;
    uint8_t *p = static_cast<uint8_t *>(EEMAP_ptr(((EEMAP_ramBase() + 0x100000u) & ~63u) + next));
    next += static_cast<uint32_t>(bytes);
    return p;
}

// An image in main memory; its bytes are scribbled over when it goes, so
// that a bank still using it would show.
struct Image {
    uint8_t *p = nullptr;
    uint32_t size = 0;
    explicit Image(const std::vector<uint8_t> &b) : size(static_cast<uint32_t>(b.size())) {
        p = mainmem(b.size() + 64);
        if (!b.empty()) std::memcpy(p, b.data(), b.size());
    }
    ~Image() { std::memset(p, 0xEE, size); }
    Image(const Image &) = delete;
    Image &operator=(const Image &) = delete;
};

inline std::vector<uint8_t> bytes(size_t n, uint32_t seed) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<uint8_t>(seed >> 16);
    }
    return b;
}

// A one-timbre patch of class `cls` whose data lies at `offset` of its block.
inline std::vector<uint8_t> placedPatch(int32_t cls, uint32_t offset, int32_t frames = 28 * 64) {
    SNDPATCHWRITER p;
    p.tag(SNDTAG_RATE, 22050, 2).tag(SNDTAG_LENGTH, frames, 4).tag(SNDTAG_CLASS, cls | SNDCLASS_PLAIN, 2);
    p.tag(SNDTAG_OFFSET0, static_cast<int32_t>(offset), 4).addressword(0);
    return p.finish();
}

// A patch that needs no bank memory: a hardware timbre at a fixed address.
inline std::vector<uint8_t> fixedPatch() {
    SNDPATCHWRITER p;
    p.tag(SNDTAG_RATE, 22050, 2).tag(SNDTAG_LENGTH, 28 * 8, 4).tag(SNDTAG_CLASS, SNDCLASS_HARDWARE | SNDCLASS_PLAIN, 2);
    p.addressword(0x6000);
    return p.finish();
}

// The placed address word of the first timbre of a patch.
inline uint32_t addressOf(const uint8_t *patch) {
    const uint8_t *p = patch + 4;
    for (int32_t guard = 0; guard < 4096 && *p != 0xFF; guard++) {
        const uint8_t t = *p++;
        if (t == 252 || t == 0xFD || t == 0xFE) continue;
        const uint8_t n = *p++;
        if (t == SNDTAG_ADDRESSWORD) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        p += n;
    }
    return 0;
}

}  // namespace sndbanktest
