// The demo data set's smoke flares: ten particle effect texts, large,
// medium and small plumes in their colours ("data/lg_white.pfx" ...), and
// the particle page "par1" ("data/par1.ssh") whose sub-images "smk1" to
// "smk4" are soft puffs.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/pfxwriter.h"

using DEMOFILE = std::pair<std::string, std::vector<uint8_t>>;

// A plume: size 0 large, 1 medium, 2 small, in the colour 0xRRGGBB.
PFXEFFECT DEMOSMOKE_effect(int32_t size, uint32_t colour);
std::vector<DEMOFILE> DEMOSMOKE_files();
// The page image record (its "TXLY" page comment and the hotspots of the
// four puffs).
std::vector<uint8_t> DEMOSMOKE_page();
