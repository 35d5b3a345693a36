// Writer of particle effect texts; see pfxwriter.h.
#include "tools/lib/pfxwriter.h"

#include <cstdio>

namespace {
// Turns an effect description into its tab-indented text. PFXWRITER_text walks the layers in order
// and writes each list's count in brackets before its entries, so counts and entries come from the
// same vectors. Every float goes through one formatter, which gives six decimals.
std::string number(float v) {
    // Just fits the longest finite float: a sign, 39 digits, the point, six decimals and the
    // closing zero make 48.
    char text[48];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
    return text;
}

void settingLines(std::string &out, const std::vector<std::pair<std::string, float>> &settings) {
    for (const auto &s : settings) out += "\t\t\t\t{ " + s.first + " }: " + number(s.second) + "\n";
}
}  // namespace

std::string PFXWRITER_text(const PFXEFFECT &effect) {
    std::string out;
    // Without the header the text starts at the LAYERS line and the time is not written.
    if (effect.header) out += "\t{ time }: " + number(effect.time) + "\n";
    out += "\tLAYERS[" + std::to_string(effect.layers.size()) + "]\n";
    for (const PFXLAYER &l : effect.layers) {
        out += "\t\t{ " + l.name + " }\n";
        out += "\t\t\tEMITTER_INFO_BEGIN\n";
        settingLines(out, l.settings);
        out += "\t\t\t\t{ vPosition }: " + number(l.position[0]) + "," + number(l.position[1]) + "," +
               number(l.position[2]) + "\n";
        out += "\t\t\t\t{ vDirection }: " + number(l.direction[0]) + "," + number(l.direction[1]) + "," +
               number(l.direction[2]) + "\n";
        out += "\t\t\t\tCOLOURS_BEGIN[" + std::to_string(l.colours.size()) + "]\n";
        // The colour is printed as a signed number, so 0xFFFFFFFF comes out as -1.
        for (const PFXCOLOURKEY &k : l.colours)
            out += "\t\t\t\t\t{ " + k.name + " } " + number(k.life) + " " +
                   std::to_string(static_cast<int32_t>(k.colour)) + "\n";
        out += "\t\t\t\tCOLOURS_END\n";
        out += "\t\t\tEMITTER_INFO_END\n";
        out += "\t\t\tTEXTURES_BEGIN[" + std::to_string(l.textures.size()) + "]\n";
        for (const std::string &t : l.textures) out += "\t\t\t\t{ " + t + " }\n";
        out += "\t\t\tTEXTURES_END\n";
        out += "\t\t\tVARIANCE_INFO_BEGIN\n";
        settingLines(out, l.variances);
        out += "\t\t\tVARIANCE_INFO_END\n";
    }
    return out;
}
