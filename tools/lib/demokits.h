// Writer of the demo's kit pages: for each kit a 64 x 64 page in the kit's
// three colours, laid out in the rows the people's figures sample (shirt,
// sleeves, shorts, socks; see figurewriter.h), the shirt in a simple
// pattern.  A team's outfield kits go into its kit archives (the letter of
// the kit worn and the team id: "hkit1318.big" holds "kit.ssh"), the
// goalkeeper kits by number ("gkit3.ssh", page "gkit") and the officials'
// kits by number ("rkit2.ssh") into the shared archives of the people's
// kits.
#pragma once
#include <cstdint>
#include <string>
#include <vector>


// The shirt's pattern in the second colour over the first.
enum DEMOKITPATTERN : int32_t {
    DEMOKIT_PLAIN = 0,    // the first colour, trimmed in the third
    DEMOKIT_STRIPES = 1,  // upright stripes round the body
    DEMOKIT_HOOPS = 2,    // bands round the body
    DEMOKIT_HALVES = 3,   // the right half (as worn) in the second colour
    DEMOKIT_PATTERNS = 4,
};

struct DEMOKITLOOK {
    // Main colour (shirt, sleeves, socks), second (pattern, shorts) and
    // third (collar, cuffs, the socks' turn-over), as 0xAARRGGBB.
    uint32_t colour[3] = {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu};
    int32_t pattern = DEMOKIT_PLAIN;
};

// The kit's page as a shape file of four bits a texel over the kit's three
// colours: page `id`, its contents known by `uniqueId` (nonzero, one for
// each look).
std::vector<uint8_t> DEMOKITS_page(const char *id, const DEMOKITLOOK &look, uint32_t uniqueId);
// The texel of the page at (x, y), 0xAARRGGBB, alpha 0x80 (opaque).
uint32_t DEMOKITS_texel(const DEMOKITLOOK &look, int32_t x, int32_t y);
