// The celebration effect's archive (see demofiesta.h).
#include "tools/lib/demofiesta.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "tools/lib/bigwriter.h"
#include "tools/lib/shapewriter.h"

namespace {

enum : uint8_t { TYPE4 = 0x01, TYPE32 = 0x05, CLUT32 = 0x21, COMMENT = 'o' };
enum { PAGE = 256 };

// Coverage 0..15 of a pixel of frame f of a w x h image.
using SHADE = std::function<int(int f, int x, int y)>;

// The images cut in a row from the pages: frame i at x = i x w, a page every
// 256 pixels across.
std::vector<uint8_t> shapeFile(const char *file, const char *prefix, int count, int w, int h, const SHADE &shade) {
    SHAPEFILEDESC desc;
    const int perPage = PAGE / w;
    const int pages = (count + perPage - 1) / perPage;
    for (int i = 0; i < count; ++i) {
        SHAPEIMAGE s;
        char name[8];
        std::snprintf(name, sizeof name, count > 1 ? "%s%02d" : "%s", prefix, i);
        s.name = name;
        s.type = TYPE32;
        s.w = 2;
        s.h = 2;
        s.pixels.assign(16, 0xFF);
        const int x = (i / perPage) * PAGE + (i % perPage) * w;
        s.reserved = static_cast<uint32_t>(w) | static_cast<uint32_t>(h) << 16;
        s.flags = static_cast<uint32_t>(x & 0xFFF);
        const std::string comment = std::string(file) + "," + std::to_string(i) + "," + std::to_string(count);
        SHAPEATTACHMENT note;
        note.type = COMMENT;
        note.data.assign(comment.begin(), comment.end());
        note.data.push_back(0);
        s.chain = {note};
        desc.shapes.push_back(s);
    }
    for (int p = 0; p < pages; ++p) {
        SHAPEIMAGE page;
        char name[8];
        std::snprintf(name, sizeof name, "XX%02d", p);
        page.name = name;
        page.type = TYPE4;
        page.w = PAGE;
        page.h = PAGE;
        page.reserved = 0x00100010;
        std::vector<uint8_t> texels(PAGE * PAGE, 0);
        for (int k = 0; k < perPage; ++k) {
            const int f = p * perPage + k;
            if (f >= count) break;
            for (int y = 0; y < h && y < PAGE; ++y)
                for (int x = 0; x < w; ++x) texels[y * PAGE + k * w + x] = static_cast<uint8_t>(shade(f, x, y) & 15);
        }
        for (int i = 0; i < PAGE * PAGE; i += 2)
            page.pixels.push_back(static_cast<uint8_t>(texels[i] | texels[i + 1] << 4));
        // White in 16 steps of coverage, full coverage at the synthesizer's
        // full strength (alpha 0x80).
        SHAPEATTACHMENT clut;
        clut.type = CLUT32;
        clut.w = 16;
        for (int i = 0; i < 16; ++i)
            clut.data.insert(clut.data.end(), {255, 255, 255, static_cast<uint8_t>((i * 0x80 + 7) / 15)});
        page.chain = {clut};
        desc.shapes.push_back(page);
    }
    std::vector<uint8_t> out;
    if (!SHAPEWRITER_build(desc, out)) out.clear();
    return out;
}

int disc(float dx, float dy, float r) { return dx * dx + dy * dy < r * r ? 15 : 0; }

}  // namespace

std::vector<uint8_t> DEMOFIESTA_big() {
    const float pi = 3.14159265f;
    const std::vector<uint8_t> base = shapeFile("balnbase.ssh", "bbas", 1, 64, 64, [](int, int x, int y) {
        return disc(static_cast<float>(x) - 31.5f, (static_cast<float>(y) - 28.0f) * 1.15f, 28.0f);
    });
    // The balloons' highlight: a bright spot up and to the left, drawn over
    // each balloon (the game reads it under this file name).
    const char highlightFile[] = "balnspec.ssh";
    const std::vector<uint8_t> highlight = shapeFile(highlightFile, "bspc", 1, 64, 64, [](int, int x, int y) {
        return disc(static_cast<float>(x) - 22.0f, static_cast<float>(y) - 18.0f, 7.0f) ? 12 : 0;
    });
    // A flake turning about its axis: its height follows the frame.
    const std::vector<uint8_t> confetti = shapeFile("confetti.ssh", "cf", 40, 32, 32, [pi](int f, int x, int y) {
        const float turn = std::fabs(std::cos(static_cast<float>(f % 10) / 10.0f * pi));
        const float half = 2.0f + 10.0f * turn, width = 6.0f + static_cast<float>(f / 10) * 2.0f;
        return std::fabs(static_cast<float>(x) - 15.5f) < width && std::fabs(static_cast<float>(y) - 15.5f) < half
                   ? 15
                   : 0;
    });
    // A ribbon waving down its length; the phase moves with the frame.
    const std::vector<uint8_t> streamer = shapeFile("streamer.ssh", "st", 32, 16, 256, [pi](int f, int x, int y) {
        const float centre = 7.5f + 4.0f * std::sin(static_cast<float>(y) / 32.0f * pi +
                                                     static_cast<float>(f % 16) / 16.0f * 2.0f * pi);
        return std::fabs(static_cast<float>(x) - centre) < (f < 16 ? 2.5f : 3.5f) ? 15 : 0;
    });
    if (base.empty() || highlight.empty() || confetti.empty() || streamer.empty()) return {};
    BIGWRITEROPTIONS options;
    options.align = 16;
    std::vector<uint8_t> out;
    if (!BIGWRITER_build({{"balnbase.ssh", base}, {highlightFile, highlight}, {"confetti.ssh", confetti},
                          {"streamer.ssh", streamer}},
                         options, out))
        out.clear();
    return out;
}
