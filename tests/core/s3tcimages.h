// Test support for the S3TC encoder: generated images and a colour block
// reader that follows the published layout.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace s3tctest {

struct IMAGE {
    const char *name;
    int32_t width, height;
    std::vector<uint8_t> rgba;  // width x height x 4
};

inline IMAGE makeimage(const char *name, int32_t w, int32_t h, uint32_t seed, int kind) {
    IMAGE im{name, w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    std::mt19937 rng(seed);
    for (int32_t y = 0; y < h; y++) {
        for (int32_t x = 0; x < w; x++) {
            uint8_t *p = &im.rgba[(size_t(y) * w + x) * 4];
            switch (kind) {
            case 0:  // gradients
                p[0] = uint8_t(x * 255 / (w > 1 ? w - 1 : 1));
                p[1] = uint8_t(y * 255 / (h > 1 ? h - 1 : 1));
                p[2] = uint8_t((x + y) * 255 / (w + h > 2 ? w + h - 2 : 1));
                p[3] = uint8_t(255 - x * 16);
                break;
            case 1:  // noise
                for (int c = 0; c < 4; c++) p[c] = uint8_t(rng());
                break;
            case 2:  // two colours per tile
            {
                const bool odd = ((x * 7 + y * 3) % 5) < 2;
                p[0] = odd ? 200 : 30;
                p[1] = odd ? 40 : 180;
                p[2] = odd ? 90 : 91;
                p[3] = odd ? 255 : 0;
                break;
            }
            case 3:  // one colour per tile
                p[0] = uint8_t(17 * (x / 4) + 3);
                p[1] = uint8_t(29 * (y / 4) + 100);
                p[2] = uint8_t(255 - 13 * (x / 4));
                p[3] = uint8_t(64 + (x / 4));
                break;
            default:  // smooth colours with transparent holes
                p[0] = uint8_t(128 + 100 * ((x % 3) - 1));
                p[1] = uint8_t(60 + 10 * y);
                p[2] = uint8_t(rng() % 32 + 100);
                p[3] = (rng() % 3 == 0) ? uint8_t(rng() % 65) : uint8_t(65 + rng() % 191);
                break;
            }
        }
    }
    return im;
}

inline std::vector<IMAGE> corpus() {
    return {makeimage("gradient", 16, 16, 1, 0), makeimage("noise", 8, 8, 2, 1),
            makeimage("twocolour", 8, 8, 3, 2), makeimage("onecolour", 12, 8, 4, 3),
            makeimage("holes", 8, 8, 5, 4),      makeimage("noise6x5", 6, 5, 6, 1),
            makeimage("gradient5x7", 5, 7, 7, 0)};
}

// Colour block palette (RGB in 8-bit units) as the published DXT1 layout
// decodes it: channel 0 in the top 5 bits.
inline void colourpalette(uint32_t w0, uint32_t w1, uint8_t pal[4][3]) {
    const uint32_t w[2] = {w0, w1};
    int e[2][3];
    for (int k = 0; k < 2; k++) {
        const uint32_t r = (w[k] >> 11) & 31, g = (w[k] >> 5) & 63, b = w[k] & 31;
        e[k][0] = int((r << 3) | (r >> 2));
        e[k][1] = int((g << 2) | (g >> 4));
        e[k][2] = int((b << 3) | (b >> 2));
    }
    for (int c = 0; c < 3; c++) {
        pal[0][c] = uint8_t(e[0][c]);
        pal[1][c] = uint8_t(e[1][c]);
        if (w0 > w1) {
            pal[2][c] = uint8_t((2 * e[0][c] + e[1][c] + 1) / 3);
            pal[3][c] = uint8_t((e[0][c] + 2 * e[1][c] + 1) / 3);
        } else {
            pal[2][c] = uint8_t((e[0][c] + e[1][c]) / 2);
            pal[3][c] = 0;
        }
    }
}

// Decodes one little-endian colour block: rgb[16][3] and index[16].
inline void decodecolour(const uint8_t *b, uint8_t rgb[16][3], int index[16]) {
    const uint32_t w0 = b[0] | (b[1] << 8), w1 = b[2] | (b[3] << 8);
    uint8_t pal[4][3];
    colourpalette(w0, w1, pal);
    for (int p = 0; p < 16; p++) {
        index[p] = (b[4 + p / 4] >> (2 * (p % 4))) & 3;
        for (int c = 0; c < 3; c++) rgb[p][c] = pal[index[p]][c];
    }
}

}  // namespace s3tctest
