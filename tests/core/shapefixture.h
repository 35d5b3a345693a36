// Shape records for tests, made with the shape writer.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/shape.h"
#include "tools/lib/shapewriter.h"

namespace shapefixture {

using Bytes = std::vector<uint8_t>;

inline Bytes text(const std::string &s) { return Bytes(s.begin(), s.end()); }

inline SHAPEATTACHMENT attach(uint8_t type, Bytes data = {}) {
    SHAPEATTACHMENT a;
    a.type = type;
    a.data = std::move(data);
    return a;
}

// A palette of 32-bit colours given as words (byte 0 red ... byte 3 alpha).
inline SHAPEATTACHMENT palette32(const std::vector<uint32_t> &colours, uint32_t flags = 0) {
    SHAPEATTACHMENT a;
    a.type = SHAPE_CLUT32;
    a.w = static_cast<uint16_t>(colours.size());
    a.flags = flags;
    for (uint32_t c : colours)
        for (int i = 0; i < 4; i++) a.data.push_back(static_cast<uint8_t>(c >> (8 * i)));
    return a;
}

inline SHAPEIMAGE image(uint8_t type, uint16_t w, uint16_t h, Bytes pixels, std::vector<SHAPEATTACHMENT> chain = {},
                        uint32_t flags = 0, const std::string &name = "") {
    SHAPEIMAGE s;
    s.name = name;
    s.type = type;
    s.w = w;
    s.h = h;
    s.flags = flags;
    s.pixels = std::move(pixels);
    s.chain = std::move(chain);
    return s;
}

// A record built by the writer, held in 16-aligned words so that the
// header is read in place.
struct Record {
    std::vector<uint32_t> words;
    explicit Record(const SHAPEIMAGE &s) {
        Bytes b;
        if (SHAPEWRITER_record(s, b)) {
            words.assign((b.size() + 3) / 4 + 4, 0);
            std::memcpy(words.data(), b.data(), b.size());
            bytes = b.size();
        }
    }
    SHAPE *get() { return words.empty() ? nullptr : reinterpret_cast<SHAPE *>(words.data()); }
    size_t bytes = 0;
};

}  // namespace shapefixture
