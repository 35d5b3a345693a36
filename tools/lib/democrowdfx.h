// The demo data set's crowd effects content:
//   "flag.o": a small hand-held flag, a quad of the home colour on a
//             skeleton of 19 bones (a pole and a chain of cloth bones) with
//             one animation, "wave", that ripples the cloth along its chain;
//   texture pages as ".ssh" shape files of one 32-bit image each (alpha
//   0x80 opaque) with a "TXLY" page comment and, where the module names
//   sub-images, a hotspot record:
//     "flsh": the camera flashes' three star bursts "cam1" to "cam3";
//     "GODR": a floodlight's soft light shaft (the whole page);
//     "glow": a floodlight's halo with faint streaks (the whole page).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/demoindicators.h"

enum { DEMOCROWDFX_FLAGBONES = 19, DEMOCROWDFX_WAVEFRAMES = 20 };

// The flag model's object file.
std::vector<uint8_t> DEMOCROWDFX_flagModel();
// The page ids in the order above.
const std::vector<std::string> &DEMOCROWDFX_pages();
// The sub-images of a page (empty for a page used whole or another id).
const std::vector<DEMOSUBIMAGE> &DEMOCROWDFX_subImages(const std::string &page);
// The shape file "<page>.ssh" of a page; empty for another id.
std::vector<uint8_t> DEMOCROWDFX_file(const std::string &page);
