// The demo data set's match lighting, effect placements and shirt fonts:
// the files of this project's own making, paths relative to the game
// folder.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using DEMOFILE = std::pair<std::string, std::vector<uint8_t>>;

// Coverage map, directional and irradiance files of every lighting type,
// the baked-lighting file, the effect placements of stadiums 0 and 1 and
// the capitals of the shirt names ("data\cmn\charmap.ini").
std::vector<DEMOFILE> DEMOLIGHTING_files();
// The names the shirt-number and pitch-text fonts are asked for by, all
// served from one font file at DEMOLIGHTING_fontPath.
std::vector<std::string> DEMOLIGHTING_fontNames();
extern const char *const DEMOLIGHTING_fontPath;
