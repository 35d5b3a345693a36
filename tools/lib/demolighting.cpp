// The demo data set's lighting and placement files; see demolighting.h.
#include "tools/lib/demolighting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "tools/lib/effectswriter.h"
#include "tools/lib/lightingwriter.h"

const char *const DEMOLIGHTING_fontPath = "data/fonts/shirt.ttf";

namespace {
const char *const typeNames[6] = {"od", "sd", "rd", "cn", "ss", "rn"};

std::vector<uint8_t> bytes(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The light on a figure's kit, in view space: most of it even, the rest
// from the front (the camera's side) and above, faintly in the tint of the
// sky and the sun (floodlights) mixed, its brightest channel at `level`:
// a surface facing the camera is lit about as bright as its texels (1.04
// of them at level 1), one turned away at the outline some four fifths,
// darker below.
std::array<std::array<float, 4>, 10> irradiance(const float (&sky)[3], const float (&sun)[3], float level, float rim) {
    float tint[3], most = 0.0f;
    for (int32_t c = 0; c < 3; ++c) most = std::max(most, tint[c] = 0.5f * sky[c] + 0.5f * sun[c]);
    std::array<std::array<float, 4>, 10> rows{};
    for (int32_t c = 0; c < 3; ++c) {
        const float k = (0.5f + 0.5f * tint[c] / most) * level;
        rows[0][c] = 0.84f * k;
        rows[8][c] = 0.12f * k;  // y: light from above
        rows[9][c] = 0.2f * k;   // z: from the front
        rows[7][c] = 0.05f * k;  // x
    }
    rows[9][3] = rim;
    return rows;
}
}  // namespace

std::vector<std::string> DEMOLIGHTING_fontNames() {
    return {"anmnb___.pfb", "albi____.pfb", "abacl___.pfb", "ionb____.pfb", "gilb____.pfb",
            "arreb___.pfb", "abacebd_.pfb", "abac____.pfb", "haett.pfb",    "futuraxk.pfb"};
}

std::vector<DEMOFILE> DEMOLIGHTING_files() {
    std::vector<DEMOFILE> files;
    // The stands shade the pitch's far side: darker towards +x and at the
    // ends.
    const int32_t W = 32, H = 16;
    std::vector<uint8_t> map(static_cast<size_t>(W) * H);
    for (int32_t r = 0; r < H; ++r)
        for (int32_t c = 0; c < W; ++c) {
            const float across = static_cast<float>(r) / (H - 1), along = std::fabs(c - (W - 1) / 2.0f) / (W / 2.0f);
            const float light = 1.0f - 0.6f * (across > 0.6f ? (across - 0.6f) / 0.4f : 0.0f) - 0.2f * along * along;
            map[static_cast<size_t>(r) * W + c] = static_cast<uint8_t>(40 + 215 * (light < 0 ? 0 : light));
        }
    std::vector<uint8_t> covmap;
    if (LIGHTINGWRITER_coverageMap(W, H, map, covmap)) {
        files.emplace_back("data/cmn/be/covmap00.fsh", covmap);
        files.emplace_back("data/cmn/be/covmap01.fsh", covmap);
        files.emplace_back("data/cmn/be/covmap02.fsh", covmap);  // stadium 1 by night
    }
    const struct {
        float sun[3], sky[3], ambient;
        float rim;
    } looks[6] = {
        {{0.55f, 0.55f, 0.6f}, {0.6f, 0.62f, 0.7f}, 0.2f, 0.0f},   // overcast
        {{1.0f, 0.95f, 0.85f}, {0.5f, 0.6f, 0.8f}, 0.15f, 0.0f},   // sunny
        {{0.45f, 0.47f, 0.52f}, {0.5f, 0.52f, 0.6f}, 0.2f, 0.0f},  // rain
        {{0.9f, 0.9f, 1.0f}, {0.2f, 0.22f, 0.3f}, 0.1f, 0.35f},    // floodlit night
        {{1.0f, 0.65f, 0.4f}, {0.45f, 0.4f, 0.5f}, 0.15f, 0.0f},   // sunset
        {{0.8f, 0.82f, 0.95f}, {0.2f, 0.2f, 0.28f}, 0.1f, 0.3f},   // second night
    };
    for (int32_t t = 0; t < 6; ++t) {
        const auto &l = looks[t];
        LIGHTSET sets[2] = {};
        for (int32_t s = 0; s < 2; ++s) {
            const float shade = s == 0 ? 1.0f : 0.55f;  // set 1: in the stands' shadow
            for (int32_t k = 0; k < 3; ++k) {
                sets[s].colour[0][k] = l.sun[k] * shade;
                sets[s].colour[1][k] = l.sky[k] * 0.5f;
                sets[s].colour[2][k] = l.sky[k] * 0.25f;
                sets[s].colour[3][k] = l.ambient;
            }
            const float dirs[3][3] = {{0.4f, -1.0f, 0.3f}, {0.0f, -1.0f, 0.0f}, {-0.5f, -0.2f, -0.6f}};
            for (int32_t i = 0; i < 3; ++i)
                for (int32_t k = 0; k < 3; ++k) sets[s].direction[i][k] = dirs[i][k];
        }
        char name[48];
        std::snprintf(name, sizeof name, "data/direct_%s.ini", typeNames[t]);
        files.emplace_back(name, bytes(LIGHTINGWRITER_directional(sets)));
        for (int32_t s = 0; s < 2; ++s) {
            // Set 1 lies in the stands' shadow; rain dims both.
            const float level = (s == 0 ? 1.0f : 0.85f) * (t == 2 ? 0.85f : 1.0f);
            std::snprintf(name, sizeof name, "data/irad_%s%d.dat", typeNames[t], static_cast<int>(s));
            files.emplace_back(name, bytes(LIGHTINGWRITER_irradiance(irradiance(l.sky, l.sun, level, s == 0 ? l.rim : 0.0f),
                                                                      s == 0 && l.rim > 0.0f)));
        }
        if (t == 1) {
            // Baked lighting keeps the sunny day's lights.
            files.emplace_back("data/baked.ini", bytes(LIGHTINGWRITER_directional(sets)));
        }
    }
    // Flash spots in the stands, smoke flares behind the goals, the
    // floodlights, flags and streamers.
    std::vector<EFFECTLINE> effects;
    for (int32_t i = 0; i < 4; ++i)
        effects.push_back({"flash", i < 2 ? "crowd" : "sideline", {-3600.0f + 2400.0f * i, 600.0f, 4400.0f},
                           {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}});
    for (float z : {-5600.0f, 5600.0f})
        effects.push_back({"smoke", "home", {0.0f, 300.0f, z}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}});
    // The floodlights: a row of four lamps on the far stand's roof, where
    // the match camera on the near side sees them at the top of the
    // picture, two of them throwing a shaft of light down across the pitch
    // towards it.
    for (int32_t i = 0; i < 4; ++i)
        effects.push_back({"lightglow", "neutral", {-3600.0f, 480.0f, -2400.0f + 1600.0f * i}, {0, 0, 0},
                           {1.0f, 1.0f, 1.0f}, {0, 0, 0, 0}});
    for (int32_t i = 0; i < 2; ++i)
        effects.push_back({"godray", "neutral", {-3600.0f, 480.0f, i ? 800.0f : -800.0f}, {-3.0f, 90.0f, 0.0f},
                           {0, 0, 0}, {110, 105, 90, 100}});
    // Home flags along the far stand, a few away flags in a corner of the
    // near one (turned to face the pitch).
    for (int32_t i = 0; i < 8; ++i)
        effects.push_back({"flag", "home", {-2800.0f + 800.0f * i, 500.0f, -4600.0f}, {0.0f, 0.0f, 0.0f},
                           {1.0f, 1.0f, 1.0f}, {0, 0, 0, 0}});
    for (int32_t i = 0; i < 4; ++i)
        effects.push_back({"flag", "away", {2400.0f + 500.0f * i, 500.0f, 4600.0f}, {0.0f, 180.0f, 0.0f},
                           {1.0f, 1.0f, 1.0f}, {0, 0, 0, 0}});
    for (const char *group : {"home", "away"})
        effects.push_back({"streamer", group, {group[0] == 'h' ? -2000.0f : 2000.0f, 700.0f, 4600.0f},
                           {10.0f, 180.0f, 0.0f}, {0, 0, 0}, {0, 0, 0, 0}});
    // Capitals of the accented Latin letters for the shirt names.
    std::string charmap = "// Capital letters of characters the standard library does not map\n[TOUPPER]\n";
    for (int32_t c = 0xE0; c <= 0xFE; ++c) {
        if (c == 0xF7) continue;  // the division sign has no capital
        char line[32];
        std::snprintf(line, sizeof line, "%04X=%d\n", static_cast<unsigned>(c), static_cast<int>(c - 32));
        charmap += line;
    }
    files.emplace_back("data/cmn/charmap.ini", bytes(charmap));
    const std::string dnt = EFFECTSWRITER_text(effects);
    files.emplace_back("data/effcts00.dnt", bytes(dnt));
    files.emplace_back("data/effcts01.dnt", bytes(dnt));
    files.emplace_back("data/effcts02.dnt", bytes(dnt));
    return files;
}
