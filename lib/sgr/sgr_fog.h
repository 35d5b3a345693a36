// Fog of the render layer: a 256-entry table built from the fog parameters
// and written into the palette of the graphics library's fog texture, which
// the library's palette fog pass indexes by depth.
#pragma once
#include <cstdint>

struct SGR_FogParams {
    int32_t red, green, blue;  // the low byte of each is used
    float nearFog, farFog;     // 0 to 1 of the depth range
    float density;             // 1 fogs from alpha 0, 0 fogs everything fully
    int32_t reserved;          // copied, not read
};
static_assert(sizeof(SGR_FogParams) == 28);

// While hardware fog is supported: on non-zero builds the table from params
// and keeps them.  The on flag becomes on in every case.
void SGRFOG_setParam(const SGR_FogParams *params, int32_t on);
int32_t SGRFOG_isFogOn();
// The library's palette fog pass, while fog is on.
void SGRFOG_render();
// Called for every object drawn (1 before its models, 0 after); does nothing.
void SGRFOG_SetFog(int32_t on);
// The parameters last built into the table.
const SGR_FogParams *SGRFOG_getStoredParams();

// Start-up (from SGR_init): the render context's fog palette is made.
void sgrfog_init();
void sgrfog_setHWSupported(int32_t on);
// Where entry i of the table lies in the palette: bits 3 and 4 exchanged,
// the hardware's order for 256-entry palettes.
int32_t sgrfog_paletteIndex(int32_t i);
// The table: 256 entries of red, green, blue, alpha, entry i at palette
// index sgrfog_paletteIndex(i).
void sgrfog_buildTable(const SGR_FogParams &params, uint8_t table[256][4]);
