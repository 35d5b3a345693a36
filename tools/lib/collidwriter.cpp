/*
 * Turns a list of collision objects into one byte image by appending the values in file order
 * through small little-endian helpers. Saving builds the whole image in memory before the file is
 * opened, and the box function makes a ready object that can go into such a list.
 */
#include "tools/lib/collidwriter.h"

#include <cstdio>
#include <cstring>

namespace {

// Only the low 16 bits are kept, so an object's array sizes must stay within 65535 for its counts
// to match the arrays that follow.
void put16(std::vector<uint8_t> &out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putFloat(std::vector<uint8_t> &out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    put32(out, bits);
}

template <size_t N>
void putFloats(std::vector<uint8_t> &out, const std::array<float, N> &v) {
    for (float f : v) putFloat(out, f);
}

}  // namespace

std::vector<uint8_t> COLLIDWRITER_build(const std::vector<COLLIDOBJECT> &objects) {
    std::vector<uint8_t> out;
    put32(out, 0);
    put32(out, 0);
    put32(out, static_cast<uint32_t>(objects.size()));
    for (const COLLIDOBJECT &o : objects) {
        putFloats(out, o.boxMin);
        putFloats(out, o.boxMax);
        put16(out, static_cast<uint32_t>(o.vertices.size()));
        put16(out, static_cast<uint32_t>(o.normals.size()));
        put16(out, static_cast<uint32_t>(o.triangles.size()));
        put16(out, static_cast<uint32_t>(o.extra.size()));
        for (const auto &v : o.vertices) putFloats(out, v);
        for (const auto &n : o.normals) putFloats(out, n);
        for (const auto &t : o.triangles)
            for (uint16_t i : t) put16(out, i);
        for (const auto &e : o.extra)
            for (uint16_t i : e) put16(out, i);
    }
    return out;
}

int32_t COLLIDWRITER_save(const char *path, const std::vector<COLLIDOBJECT> &objects) {
    const std::vector<uint8_t> img = COLLIDWRITER_build(objects);
    FILE *f = std::fopen(path, "wb");
    if (!f) return 0;
    bool ok = std::fwrite(img.data(), 1, img.size(), f) == img.size();
    // fclose stands first in the test so that the file is closed even after a short write. Its
    // result counts because buffered bytes may fail only then.
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}

COLLIDOBJECT COLLIDWRITER_box(const std::array<float, 3> &lo, const std::array<float, 3> &hi) {
    COLLIDOBJECT o;
    o.boxMin = lo;
    o.boxMax = hi;
    // Vertex i has bit 0 for x, bit 1 for y, bit 2 for z at the high side.
    for (int i = 0; i < 8; ++i)
        o.vertices.push_back({(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]});
    // Per axis, the low face then the high face: its four corners in order
    // around the face.
    static const uint16_t faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (uint16_t f = 0; f < 6; ++f) {
        std::array<float, 3> n{};
        // Face 3 gives axis 3 / 2 = 1 and is odd, so its normal is +1 on y. That points outward
        // only while lo is below hi.
        n[f / 2] = (f & 1) ? 1.0f : -1.0f;
        o.normals.push_back(n);
        const uint16_t *c = faces[f];
        // Both triangles start at c[0] and keep one winding: with lo below hi, the cross product
        // of their first two edges points into the box, against the stored normal.
        o.triangles.push_back({f, c[0], c[1], c[2]});
        o.triangles.push_back({f, c[0], c[2], c[3]});
    }
    return o;
}
