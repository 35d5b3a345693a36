// The demo data set's smoke flares; see demosmoke.h.
#include "tools/lib/demosmoke.h"

#include <cmath>

#include "tools/lib/shapewriter.h"

// Builds the smoke flares as file entries: ten particle effect texts and the image page with the
// puffs they draw. DEMOSMOKE_files walks its table, turns each row's size and colour into a
// PFXEFFECT, has PFXWRITER_text write it out, and adds the page from DEMOSMOKE_page last. The two
// halves share no state, only names: the layers' textures smk1 to smk4 must keep matching the
// hotspot names packed into the page.
PFXEFFECT DEMOSMOKE_effect(int32_t size, uint32_t colour) {
    // World units and seconds: a plume rises some 300 units in its four
    // seconds, each puff growing as it thins.
    static const struct {
        // Rise times life gives the rough height of a plume: 70 * 4.5 = 315 for the large row,
        // then 240 and 175, before weight and variances act.
        float size, particles, life, rise;
    } sizes[3] = {{420.0f, 80, 4.5f, 70.0f}, {320.0f, 60, 4.0f, 60.0f}, {220.0f, 40, 3.5f, 50.0f}};
    // A size outside 0 to 2 reads the large row, so the index stays inside the table.
    const auto &z = sizes[size < 0 || size > 2 ? 0 : size];
    // Moves each channel the share k of the way to 200, so channels above 200 darken. For 0x3060E0
    // at 0.7, 48 becomes 154, 96 becomes 168 and 224 becomes 207, giving 0x9AA8CF.
    auto fade = [colour](float k) {
        uint32_t out = 0;
        for (int32_t s = 0; s < 24; s += 8) {
            const float c = static_cast<float>(colour >> s & 0xFF);
            out |= static_cast<uint32_t>(c + (200.0f - c) * k) << s;  // towards a light grey
        }
        return out;
    };
    auto layer = [&](const char *name, float scale, float rate) {
        PFXLAYER l;
        l.name = name;
        l.settings = {{"bRender", 1},
                      {"fEmitRate", rate},
                      {"fncBlendFunc", 1},
                      {"fStartTime", 0},
                      {"nParticle", z.particles * scale},
                      {"fVisibility", 0.55f},
                      {"fSize", z.size * scale},
                      {"fSpin", 20},
                      {"fLife", z.life},
                      {"fWeight", -0.4f},
                      {"fAngle", 90},
                      {"fRange", 25},
                      {"fIgniteSpeed", 1}};
        l.position[1] = 10.0f;
        l.direction[0] = 30.0f;
        l.direction[1] = z.rise;
        l.colours = {{"start", 0.0f, fade(0.0f)}, {"body", 0.35f, fade(0.2f)}, {"thin", 1.0f, fade(0.7f)}};
        l.textures = {"fx/smk1.tga", "fx/smk2.tga", "fx/smk3.tga", "fx/smk4.tga"};
        l.variances = {{"fVelocityVar", 12},   {"fWeightVar", 0.2f}, {"fLifeVar", 1.5f},
                       {"fSpinVar", 15},       {"fSizeVar", 14 * scale}, {"fBrightnessVar", 0.25f}};
        return l;
    };
    PFXEFFECT e;
    e.layers.push_back(layer("plume", 1.0f, 0.8f));
    // The large plumes carry a thin veil of bigger, fainter puffs.
    if (size == 0) e.layers.push_back(layer("veil", 0.5f, 0.5f));
    return e;
}

std::vector<uint8_t> DEMOSMOKE_page() {
    SHAPEIMAGE image;
    image.name = "par1";
    image.type = 5;
    image.w = image.h = 64;
    image.pixels.assign(64 * 64 * 4, 0);
    SHAPEATTACHMENT spots;
    spots.type = '|';
    for (int32_t p = 0; p < 4; ++p) {
        const int32_t x0 = (p & 1) * 32, y0 = (p >> 1) * 32;
        // Soft round puffs, each lumpy in its own way.
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                const float dx = (static_cast<float>(x) - 15.5f) / 15.5f, dy = (static_cast<float>(y) - 15.5f) / 15.5f;
                // The lobe count p + 2 is whole, so the sine meets itself where atan2 jumps from
                // pi to -pi and the puff shows no seam.
                const float lump = 0.12f * std::sin(static_cast<float>(p + 2) * std::atan2(dy, dx) + p);
                const float r = std::sqrt(dx * dx + dy * dy) + lump;
                const float a = r >= 1.0f ? 0.0f : (1.0f - r) * (1.0f - r);
                uint8_t *px = &image.pixels[4 * ((y0 + y) * 64 + x0 + x)];
                px[0] = px[1] = px[2] = 0xFF;
                // Near the middle lump can push r below zero, which lifts alpha past 128; r stays
                // above -0.12, so the value stays under 161 and fits the byte.
                px[3] = static_cast<uint8_t>(128.0f * a);
            }
        const uint32_t name = uint32_t('s') << 24 | uint32_t('m') << 16 | uint32_t('k') << 8 | uint32_t('1' + p);
        // Each hotspot takes 24 bytes, six words with the low byte first, so the name's characters
        // land in reverse order, the digit ahead of 'k', 'm' and 's'.
        for (uint32_t v : {name, 0u, uint32_t(x0), uint32_t(y0), 32u, 32u})
            for (int32_t k = 0; k < 4; ++k) spots.data.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
    image.chain.push_back(spots);
    // The page comment: page id, mode 2 (this image used in place as the
    // page), no mipmaps, size, a unique id, a spare field.
    SHAPETXLY layout;
    layout.page = "par1";
    layout.mode = 2;
    layout.width = layout.height = 64;
    layout.uniqueId = 0x4410;
    // Inserted at the front so that the page comment precedes the hotspots already in the chain.
    image.chain.insert(image.chain.begin(), SHAPEWRITER_txly(layout));
    std::vector<uint8_t> out;
    SHAPEFILEDESC file;
    file.shapes.push_back(image);
    // A failed build returns an empty vector, not partial bytes.
    if (!SHAPEWRITER_build(file, out)) out.clear();
    return out;
}

std::vector<DEMOFILE> DEMOSMOKE_files() {
    static const struct {
        const char *name;
        int32_t size;
        uint32_t colour;
    } plumes[10] = {
        {"data/lg_white.pfx", 0, 0xE8E8E8}, {"data/lg_blue.pfx", 0, 0x3060E0}, {"data/lg_pink.pfx", 0, 0xF070B0},
        {"data/lg_green.pfx", 0, 0x40C060}, {"data/md_blue.pfx", 1, 0x3060E0}, {"data/md_pink.pfx", 1, 0xF070B0},
        {"data/sm_white.pfx", 2, 0xE8E8E8}, {"data/sm_blue.pfx", 2, 0x3060E0}, {"data/sm_pink.pfx", 2, 0xF070B0},
        {"data/sm_green.pfx", 2, 0x40C060},
    };
    std::vector<DEMOFILE> files;
    for (const auto &p : plumes) {
        const std::string text = PFXWRITER_text(DEMOSMOKE_effect(p.size, p.colour));
        files.emplace_back(p.name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    files.emplace_back("data/par1.ssh", DEMOSMOKE_page());
    return files;
}
