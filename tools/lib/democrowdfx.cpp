// The demo's crowd effects content; see democrowdfx.h.
#include "tools/lib/democrowdfx.h"

#include <cmath>
#include <map>

#include "tools/lib/animchannels.h"
#include "tools/lib/animwriter.h"
#include "tools/lib/elfwriter.h"
#include "tools/lib/modelasset.h"
#include "tools/lib/shapewriter.h"

namespace {

constexpr float PI = 3.14159265f;

struct PAGE {
    int32_t w, h;
    uint32_t uniqueId;
    std::vector<DEMOSUBIMAGE> images;
};

const std::map<std::string, PAGE> &pages() {
    static const std::map<std::string, PAGE> table = {
        {"flsh", {128, 32, 0x4401, {{"cam1", 0, 0, 32, 32}, {"cam2", 32, 0, 32, 32}, {"cam3", 64, 0, 32, 32}}}},
        {"GODR", {32, 128, 0x4402, {}}},
        {"glow", {64, 64, 0x4403, {}}},
    };
    return table;
}

// Straight RGBA, alpha 0x80 opaque; the effects draw additively, so the
// alpha is the light's strength.
struct Canvas {
    int32_t w, h;
    std::vector<uint8_t> px;
    Canvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(4 * width * height), 0) {}
    void set(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, float strength) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const float s = strength < 0.0f ? 0.0f : strength > 1.0f ? 1.0f : strength;
        uint8_t *p = &px[static_cast<size_t>(4 * (y * w + x))];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = static_cast<uint8_t>(128.0f * s + 0.5f);
    }
};

// A star burst of rays about a bright core, filling a sub-image.
void paintBurst(Canvas &c, const DEMOSUBIMAGE &r, int32_t rays, float twist) {
    const float half = static_cast<float>(r.w) / 2.0f;
    for (int32_t y = 0; y < r.h; ++y)
        for (int32_t x = 0; x < r.w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f) continue;
            const float core = std::exp(-d * d * 14.0f);
            const float ray = std::pow(std::fabs(std::cos(static_cast<float>(rays) * 0.5f * std::atan2(dy, dx) + twist)),
                                       24.0f) * (1.0f - d);
            c.set(r.x + x, r.y + y, 0xFF, 0xFF, 0xF4, core + 0.8f * ray);
        }
}

// A shaft of light down the page: bright and narrow at the lamp (the top),
// wider and fading out at the far end, soft at both sides.
void paintShaft(Canvas &c) {
    for (int32_t y = 0; y < c.h; ++y) {
        const float along = (static_cast<float>(y) + 0.5f) / static_cast<float>(c.h);
        const float width = 0.35f + 0.6f * along;
        for (int32_t x = 0; x < c.w; ++x) {
            const float across = ((static_cast<float>(x) + 0.5f) / static_cast<float>(c.w) * 2.0f - 1.0f) / width;
            const float side = across * across >= 1.0f ? 0.0f : (1.0f - across * across) * (1.0f - across * across);
            c.set(x, y, 0xFF, 0xF4, 0xD8, 0.9f * side * std::pow(1.0f - along, 0.7f) * std::sqrt(along * 8.0f > 1.0f ? 1.0f : along * 8.0f));
        }
    }
}

// A floodlight's glow: the halo in the upper half of the page, the streak
// in the lower half.  Each half is drawn on a square turned to a diamond
// whose corners are the middles of the half's edges, so a half twice as wide
// as it is tall shows round: the halo fills the circle inside that diamond,
// and the streak runs from one side corner to the other.
void paintGlow(Canvas &c) {
    const float w = static_cast<float>(c.w), quarter = static_cast<float>(c.h) / 4.0f;
    const float inner = 1.0f / std::sqrt(2.0f);  // the diamond's inner circle
    for (int32_t y = 0; y < c.h; ++y)
        for (int32_t x = 0; x < c.w; ++x) {
            const bool streak = y >= c.h / 2;
            const float dx = (static_cast<float>(x) + 0.5f - w / 2.0f) / (w / 2.0f);
            const float dy = (static_cast<float>(y) + 0.5f - (streak ? 3.0f : 1.0f) * quarter) / quarter;
            if (std::fabs(dx) + std::fabs(dy) >= 1.0f) continue;  // outside the diamond
            if (streak) {
                c.set(x, y, 0xFF, 0xF8, 0xE8, std::exp(-dy * dy * 60.0f) * (1.0f - std::fabs(dx)) * 0.9f);
                continue;
            }
            const float d = std::sqrt(dx * dx + dy * dy) / inner;
            if (d >= 1.0f) continue;
            const float halo = (1.0f - d) * (1.0f - d);
            c.set(x, y, 0xFF, 0xF8, 0xE8, halo * 0.8f + std::exp(-d * d * 30.0f) * 0.6f);
        }
}

std::vector<float> yTurn(float angle) { return {0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2)}; }

}  // namespace

std::vector<uint8_t> DEMOCROWDFX_flagModel() {
    MODELASSET asset;
    MODELASSETMODEL cloth;
    cloth.name = "flag";
    cloth.halfSize = 30.0f;
    cloth.colour = 0x802828D8u;  // the home red
    cloth.mid[1] = 30.0f;
    cloth.radius = 60.0f;
    asset.models.push_back(cloth);
    // A pole, then the cloth as a chain out from its top.
    for (int32_t i = 0; i < DEMOCROWDFX_FLAGBONES; ++i) {
        ANIMBONE b;
        b.name = i == 0 ? "pole" : "cloth" + std::to_string(i);
        b.parent = i - 1;
        if (i == 1) b.translation[1] = 60.0f;
        else if (i > 1) b.translation[0] = 60.0f / static_cast<float>(DEMOCROWDFX_FLAGBONES - 1);
        asset.bones.push_back(b);
    }
    // The wave: each cloth bone swings about the pole's axis, a little later
    // than the one before, so a ripple runs out along the cloth and the last
    // frame leads back into the first.
    std::vector<std::vector<uint32_t>> kinds(DEMOCROWDFX_FLAGBONES);
    for (int32_t i = 1; i < DEMOCROWDFX_FLAGBONES; ++i) kinds[i] = {0};
    std::vector<std::vector<float>> frames;
    for (int32_t f = 0; f < DEMOCROWDFX_WAVEFRAMES; ++f) {
        std::vector<float> values;
        for (int32_t i = 1; i < DEMOCROWDFX_FLAGBONES; ++i) {
            const float phase = 2.0f * PI * static_cast<float>(f) / static_cast<float>(DEMOCROWDFX_WAVEFRAMES) - 0.45f * static_cast<float>(i);
            const std::vector<float> q = yTurn(0.18f * std::sin(phase));
            values.insert(values.end(), q.begin(), q.end());
        }
        frames.push_back(values);
    }
    ANIMRECORD wave;
    wave.name = "wave";
    wave.attributes = {{1, {30}}};  // frames a second
    wave.channels.push_back(ANIMCHANNELS_rawPose(0, kinds, frames));
    wave.length = DEMOCROWDFX_WAVEFRAMES;
    asset.animations.push_back(wave);
    std::vector<uint8_t> bytes;
    ELFWRITER_build(MODELASSET_object(asset), bytes);
    return bytes;
}

const std::vector<std::string> &DEMOCROWDFX_pages() {
    static const std::vector<std::string> ids = {"flsh", "GODR", "glow"};
    return ids;
}

const std::vector<DEMOSUBIMAGE> &DEMOCROWDFX_subImages(const std::string &page) {
    static const std::vector<DEMOSUBIMAGE> none;
    const auto it = pages().find(page);
    return it == pages().end() ? none : it->second.images;
}

std::vector<uint8_t> DEMOCROWDFX_file(const std::string &page) {
    const auto it = pages().find(page);
    if (it == pages().end()) return {};
    const PAGE &p = it->second;
    Canvas canvas(p.w, p.h);
    if (page == "flsh")
        for (size_t i = 0; i < p.images.size(); ++i)
            paintBurst(canvas, p.images[i], 4 + 2 * static_cast<int32_t>(i), 0.4f * static_cast<float>(i));
    else if (page == "GODR")
        paintShaft(canvas);
    else
        paintGlow(canvas);

    SHAPEIMAGE image;
    image.name = page;
    image.type = 5;
    image.w = static_cast<uint16_t>(p.w);
    image.h = static_cast<uint16_t>(p.h);
    image.pixels = canvas.px;
    // The page comment: page id, mode 2 (this image used in place as the
    // page), no mipmaps, size, a unique id, a spare field.
    SHAPETXLY layout;
    layout.page = page;
    layout.mode = 2;
    layout.width = p.w;
    layout.height = p.h;
    layout.uniqueId = p.uniqueId;
    image.chain.push_back(SHAPEWRITER_txly(layout));
    if (!p.images.empty()) {
        // Hotspots: per sub-image six words, name, spare, x, y, width, height.
        SHAPEATTACHMENT spots;
        spots.type = '|';
        for (const DEMOSUBIMAGE &s : p.images) {
            uint32_t name = 0;
            for (char ch : s.name) name = name << 8 | static_cast<uint8_t>(ch);
            for (uint32_t v : {name, 0u, static_cast<uint32_t>(s.x), static_cast<uint32_t>(s.y),
                               static_cast<uint32_t>(s.w), static_cast<uint32_t>(s.h)})
                for (int32_t k = 0; k < 4; ++k) spots.data.push_back(static_cast<uint8_t>(v >> (8 * k)));
        }
        image.chain.push_back(spots);
    }
    SHAPEFILEDESC file;
    file.shapes.push_back(image);
    std::vector<uint8_t> out;
    if (!SHAPEWRITER_build(file, out)) return {};
    return out;
}
