// Writers of the match lighting files: irradiance texts
// ("data\irad_<type><set>.dat"), directional-light ini files
// ("data\direct_<type>.ini", "data\baked.ini") and coverage maps
// ("data\cmn\be\covmap<nn>.fsh", an 8-bit shape with a grey palette).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Ten rows of red, green, blue and a fourth value.  withFourth 0 writes
// three numbers a line; every number is written "%ff," as the reader wants.
std::string LIGHTINGWRITER_irradiance(const std::array<std::array<float, 4>, 10> &rows, int32_t withFourth);

struct LIGHTSET {
    float colour[4][3];     // lights 0-2, then the ambient colour
    float direction[3][3];  // lights 0-2 (need not be of unit length)
};
// The [LIGHTS] section of both sets.
std::string LIGHTINGWRITER_directional(const LIGHTSET sets[2]);

// A coverage map of w x h pixels (row by row, row r across the pitch,
// column c along it) as a shape file; 0 (out cleared) when the sizes do
// not match the pixels.
int32_t LIGHTINGWRITER_coverageMap(int32_t w, int32_t h, const std::vector<uint8_t> &pixels,
                                   std::vector<uint8_t> &out);
