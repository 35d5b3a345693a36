// Writers of the match lighting files; see lightingwriter.h.
#include "tools/lib/lightingwriter.h"

#include <cstdio>

#include "tools/lib/shapewriter.h"

// Gives one line per row, in order: 1, 0.5 and 0 without the fourth value become "1.000000f,
// 0.500000f, 0.000000f,".
std::string LIGHTINGWRITER_irradiance(const std::array<std::array<float, 4>, 10> &rows, int32_t withFourth) {
    std::string out;
    char line[160];
    for (const auto &r : rows) {
        if (withFourth)
            std::snprintf(line, sizeof line, "%ff, %ff, %ff, %ff,\n", static_cast<double>(r[0]),
                          static_cast<double>(r[1]), static_cast<double>(r[2]), static_cast<double>(r[3]));
        else
            std::snprintf(line, sizeof line, "%ff, %ff, %ff,\n", static_cast<double>(r[0]), static_cast<double>(r[1]),
                          static_cast<double>(r[2]));
        out += line;
    }
    return out;
}

// Builds the keys from the set, light and component numbers, counted from 0, so the green part of
// the second set's ambient colour is COL_1_3_1. Each set gives 12 colour lines, then 9 direction
// lines, with the directions written as given.
std::string LIGHTINGWRITER_directional(const LIGHTSET sets[2]) {
    std::string out = "[LIGHTS]\n";
    char line[96];
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t l = 0; l < 4; ++l)
            for (int32_t k = 0; k < 3; ++k) {
                std::snprintf(line, sizeof line, "COL_%d_%d_%d=%g\n", static_cast<int>(s), static_cast<int>(l),
                              static_cast<int>(k), static_cast<double>(sets[s].colour[l][k]));
                out += line;
            }
        // Stops before 3 because the ambient colour, number 3, has no direction.
        for (int32_t l = 0; l < 3; ++l)
            for (int32_t k = 0; k < 3; ++k) {
                std::snprintf(line, sizeof line, "DIR_%d_%d_%d=%g\n", static_cast<int>(s), static_cast<int>(l),
                              static_cast<int>(k), static_cast<double>(sets[s].direction[l][k]));
                out += line;
            }
    }
    return out;
}

int32_t LIGHTINGWRITER_coverageMap(int32_t w, int32_t h, const std::vector<uint8_t> &pixels,
                                   std::vector<uint8_t> &out) {
    out.clear();
    // The signs are tested before the product, so a negative size is not turned into a huge one by
    // the cast, and the limit of 4096 keeps both sizes within the 16-bit fields below.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || pixels.size() != static_cast<size_t>(w) * h) return 0;
    SHAPEIMAGE map;
    map.name = "cov";
    map.type = 0x7B;  // 8-bit indices into the palette
    map.w = static_cast<uint16_t>(w);
    map.h = static_cast<uint16_t>(h);
    map.pixels = pixels;
    // The palette maps index i to (i, i, i, 255), so a pixel's value is its grey level: 200 gives
    // 200, 200, 200, 255. Its 256 entries of 4 bytes make 1024 bytes.
    SHAPEATTACHMENT grey;
    grey.type = 0x21;  // 32-bit palette
    grey.w = 256;
    for (int32_t i = 0; i < 256; ++i)
        for (int32_t b : {i, i, i, 255}) grey.data.push_back(static_cast<uint8_t>(b));
    map.chain.push_back(grey);
    SHAPEFILEDESC file;
    file.shapes.push_back(map);
    return SHAPEWRITER_build(file, out);
}
