// Writer of stadium collision files, for test fixtures and the demo data
// set.  The image, packed little-endian: two unread words, the object count,
// then per object its box (six floats), four u16 counts and its arrays:
// vertices and normals (three floats each), triangles (normal index, then
// three vertex indices, u16) and the unused pairs (two u16 each).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

struct COLLIDOBJECT {
    std::array<float, 3> boxMin{};
    std::array<float, 3> boxMax{};
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<uint16_t, 4>> triangles;
    std::vector<std::array<uint16_t, 2>> extra;
};

std::vector<uint8_t> COLLIDWRITER_build(const std::vector<COLLIDOBJECT> &objects);
// 1 when the file is written, else 0.
int32_t COLLIDWRITER_save(const char *path, const std::vector<COLLIDOBJECT> &objects);
// An axis-aligned box whose six faces are two triangles each, with unit
// outward normals: the shape of an advertising board.
COLLIDOBJECT COLLIDWRITER_box(const std::array<float, 3> &lo, const std::array<float, 3> &hi);
