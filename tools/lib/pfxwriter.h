// Writer of particle effect texts (".pfx"): an optional time header, the
// layer count and one block per layer (emitter settings with the colour
// keys inside them, texture names, variances), indented with tabs.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PFXCOLOURKEY {
    std::string name;  // single word
    float life;        // fraction of the particle's life
    uint32_t colour;   // red in bits 16-23, green 8-15, blue 0-7
};

struct PFXLAYER {
    std::string name;  // single word
    std::vector<std::pair<std::string, float>> settings;  // emitter settings in order
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 0};
    std::vector<PFXCOLOURKEY> colours;
    std::vector<std::string> textures;  // file names, the code before the last four characters
    std::vector<std::pair<std::string, float>> variances;
};

struct PFXEFFECT {
    bool header = true;
    float time = 0.0f;
    std::vector<PFXLAYER> layers;
};

std::string PFXWRITER_text(const PFXEFFECT &effect);
