// Front-end art fixtures: images cut from a texture file (comment
// "file,index,count", placed at x, y of a 256 x 256 page by the signed
// 12-bit fields at offsets 12 and 14, size at 8 and 10), texture pages
// "XXnn", shape files from the shape writer and "BIGF" archives from the
// archive writer; and a resource loader over files held in memory.
#pragma once
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/shape.h"
#include "tests/cmn/fakeloader.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/shapewriter.h"

inline SHAPEIMAGE FEART_image(const char *name, const char *comment, int x, int y, int w, int h) {
    SHAPEIMAGE s;
    s.name = name;
    s.type = SHAPE_TYPE32;
    s.w = 2;
    s.h = 2;
    s.pixels.assign(16, 0x7F);
    s.reserved = static_cast<uint32_t>(w) | static_cast<uint32_t>(h) << 16;
    s.flags = (static_cast<uint32_t>(x) & 0xFFF) | (static_cast<uint32_t>(y) & 0xFFF) << 16;
    SHAPEATTACHMENT c;
    c.type = SHAPE_COMMENT;
    c.data.assign(comment, comment + std::strlen(comment) + 1);
    s.chain.push_back(c);
    return s;
}

inline SHAPEIMAGE FEART_page(const char *name) {
    SHAPEIMAGE s;
    s.name = name;
    s.type = SHAPE_TYPE4;
    s.w = 256;
    s.h = 256;
    s.reserved = 0x00100010;
    s.pixels.assign(256 * 256 / 2, 0);
    return s;
}

inline std::vector<uint8_t> FEART_shapeFile(const std::vector<SHAPEIMAGE> &shapes) {
    SHAPEFILEDESC f;
    f.shapes = shapes;
    std::vector<uint8_t> out;
    SHAPEWRITER_build(f, out);
    return out;
}

// Members on 16-byte boundaries unless asked otherwise.
inline std::vector<uint8_t> FEART_big(const std::vector<BIGMEMBER> &members, int32_t align = 16) {
    BIGWRITEROPTIONS options;
    options.align = align;
    std::vector<uint8_t> out;
    BIGWRITER_build(members, options, out);
    return out;
}

// A copy of bytes in MEM_alloc memory (an art file as a widget loads it).
inline void *FEART_block(const std::vector<uint8_t> &bytes) {
    void *b = MEM_alloc("fixture", static_cast<int32_t>(bytes.size()), 0);
    if (b && !bytes.empty()) std::memcpy(b, bytes.data(), bytes.size());
    return b;
}

// The exists function over the loader's files.
inline int32_t FEART_exists(const char *name) { return FAKELOADER_files().count(name) ? 1 : 0; }

// The size and load-into functions over the loader's files.
inline int32_t FEART_size(const char *name) {
    auto it = FAKELOADER_files().find(name);
    return it == FAKELOADER_files().end() ? 0 : static_cast<int32_t>(it->second.size());
}
inline int32_t FEART_loadAt(const char *name, void *buffer, int32_t maximum) {
    auto it = FAKELOADER_files().find(name);
    if (it == FAKELOADER_files().end() || !buffer) return 0;
    const int32_t n = std::min<int32_t>(maximum, static_cast<int32_t>(it->second.size()));
    if (n > 0) std::memcpy(buffer, it->second.data(), static_cast<size_t>(n));
    return n;
}
