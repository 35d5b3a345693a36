// The platform rain renderer; see rmrain_ps2.h.
#include "ps2/src/rm/rmrain_ps2.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/rm/rmrain.h"
#include "core/matrix.h"
#include "core/mem.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrext_ps2.h"
#include "lib/sgr/sgrstatebits.h"
#include "ps2/src/rm/netmath.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/ps2/vexo/drawarray.h"
#include "vexo/include/ps2/vexo/microcode.h"
#include "vexo/include/ps2/vexo/rendermethod.h"

// Shared by the init, render and purge functions. The record count is raised only once the records
// are constructed, so the loops over it do not touch raw memory.
RMRAINPS2 sRainPS2;

namespace {
int32_t lastDrawn;

// One slot each for State, viewMat and MyInputs. The slots follow the GeoPrim header in the same
// allocation, so this one size serves to allocate, clear and free it.
constexpr int32_t PRIM_SLOTS = 3;
constexpr uint32_t PRIM_BYTES = sizeof(VEXO::GeoPrim) + PRIM_SLOTS * sizeof(VEXO::GeoPrimSlot);

// The method decides which slot a name belongs to, so mpMethod has to be set first. With no
// method, an unknown name or an index past 2, nothing is written. The slot takes the address of
// the data, which must therefore outlive the primitive.
void bind(VEXO::GeoPrim *prim, const char *name, uint32_t count, void *data) {
    const int32_t slot = prim->mpMethod ? prim->mpMethod->FindParam(name) : -1;
    if (slot >= 0 && slot < PRIM_SLOTS) prim->Slots()[slot] = {count, data};
}
}  // namespace

// The records come from a raw allocation and no C++ constructor runs on them, so every field is
// given its first value here.
void LineWeather::Construct(VEXO::GeoPrimState *state) {
    std::memset(&inputs, 0, sizeof inputs);
    const int32_t c0[4] = {128, 128, 128, 64}, c1[4] = {16, 16, 16, 0};
    std::memcpy(inputs.colour0, c0, sizeof c0);
    std::memcpy(inputs.colour1, c1, sizeof c1);
    inputs.constants[0] = 2844206.0f;
    inputs.constants[1] = 3834278.0f;
    inputs.constants[2] = 6318458.0f;
    inputs.dropCount = 0;
    std::memcpy(transform.m, identitymatrix4.m, sizeof transform.m);
    prim = static_cast<VEXO::GeoPrim *>(VEXOInternal::Allocate(PRIM_BYTES, "VEXO::GeoPrim new"));
    if (prim) {
        std::memset(static_cast<void *>(prim), 0, PRIM_BYTES);
        prim->mpMethod = VEXOInternal::FindBuiltinMethod("Rain");
        bind(prim, "State", 1, state);
        bind(prim, "viewMat", 1, transform.m);
        // The count is in 16-byte units: 80 / 16 = 5. This slot and viewMat point into the record
        // itself, so a record must not move once constructed; SetupPrim can then refresh both in
        // place without binding again.
        bind(prim, "MyInputs", sizeof inputs / 16, &inputs);
    }
    SGRD_console("In Constructor for 0x%p\n", static_cast<void *>(this));
}

void LineWeather::Destruct() {
    if (!prim) return;
    SGRD_console("deleting Prim 0x%p\n", static_cast<void *>(prim));
    std::fflush(stdout);
    VEXOInternal::VEXOFree(prim, PRIM_BYTES);
    prim = nullptr;
}

// Has to follow Construct, which would put the default colours back.
void LineWeather::SetColour() {
    std::memcpy(inputs.colour0, gRainConfig.colour0, sizeof inputs.colour0);
    std::memcpy(inputs.colour1, gRainConfig.colour1, sizeof inputs.colour1);
}

// Example with S = 20 and a block at x = 100: unit coordinate 0.5 lands at 0.5 * 20 + 100 = 110
// before the view and projection are applied.
void LineWeather::SetupPrim(const COORD4 &blockPosition, const COORD4 &secondVector, const MATRIX4 &viewMatrix,
                            int32_t dropCount) {
    const float S = gRain.blockSize;
    MATRIX4 local = identitymatrix4;
    local.m[0] = local.m[5] = local.m[10] = S;
    local.m[12] = blockPosition.x;
    local.m[13] = blockPosition.y;
    local.m[14] = blockPosition.z;
    MATRIX4 projection, localView;
    SGREXT_getVEXOPerspectiveMatrix(&projection);
    MATRIX4_mult(&local, &viewMatrix, &localView);
    MATRIX4_mult(&localView, &projection, &transform);
    // A block of no size has no unit block to put the drops in.
    const float inverse = S != 0.0f ? 1.0f / S : 0.0f;
    // The transform multiplies by S, so lengths are divided by it first: with S = 20 a streak of 5
    // is stored as 0.25 and comes out as 5 again. VECTOR_scale skips w, hence the separate
    // clearing.
    inputs.second = secondVector;
    VECTOR_scale(&inputs.second, inverse);
    inputs.second.w = 0.0f;
    inputs.fall = {gRain.offset[0], gRain.offset[1], gRain.offset[2], 0.0f};
    VECTOR_scale(&inputs.fall, inverse);
    inputs.dropCount = dropCount;
}

void RMRAIN_init_platform() {
    if (sRainPS2.records) RMRAIN_purge_platform();
    VEXO::GeoPrimState *s = new ("VEXO::GeoPrimState new") VEXO::GeoPrimState;
    s->SetPrimitiveType(VEXO::PT_LINELIST);
    // Gouraud shading lets a line run from its head colour to its tail colour; flat shading would
    // give it a single one.
    sgrstate::primBit(*s, sgrstate::PRIM_IIP, true);
    s->Extension().Low(sgrstate::Ext::QW_ALPHA) = sgrstate::ALPHA_BLEND;
    sgrstate::primBit(*s, sgrstate::PRIM_ABE, true);
    // No texture is bound to the drops: texturing stays off, or the lines
    // would sample whatever texture the GS was last given.
    sgrstate::primBit(*s, sgrstate::PRIM_TME, false);
    sgrstate::setAlphaTest(*s, true);
    // Blended lines that wrote depth would hide whatever is drawn behind them afterwards.
    sgrstate::setZWrite(*s, false);
    sRainPS2.state = s;
    const int32_t count = gRain.count > 0 && gRain.blocks ? gRain.count : 0;
    sRainPS2.count = 0;
    sRainPS2.records = nullptr;
    if (count) {
        const size_t bytes = sizeof(LineWeather) * static_cast<size_t>(count);
        sRainPS2.records = static_cast<LineWeather *>(MEM_allocalign("Rain Weather", static_cast<int32_t>(bytes), 16, 0, 0));
    }
    if (!sRainPS2.records) return;
    for (int32_t i = 0; i < count; ++i) {
        sRainPS2.records[i].Construct(s);
        sRainPS2.records[i].SetColour();
    }
    sRainPS2.count = count;
}

void RMRAIN_render_platform(int32_t dropsPerBlock, const MATRIX4 *viewMatrix, const COORD4 *secondVector) {
    // Cleared before the pointer test, so a call that draws nothing reports 0 and not the previous
    // count.
    lastDrawn = 0;
    if (!viewMatrix || !secondVector) return;
    VEXO::DynamicModel model;
    // The blocks may have been rebuilt smaller since the records were made.
    const int32_t n = gRain.blocks && gRain.count < sRainPS2.count ? gRain.count : sRainPS2.count;
    for (int32_t i = 0; i < n && gRain.blocks; ++i) {
        const RMRAINBLOCK &b = gRain.blocks[i];
        LineWeather &r = sRainPS2.records[i];
        // A record whose allocation or method lookup failed is passed over and not counted.
        if (!b.visible || !r.prim || !r.prim->mpMethod) continue;
        r.SetupPrim(b.centre, *secondVector, *viewMatrix, dropsPerBlock);
        model.AddGeoPrim(r.prim);
        ++lastDrawn;
    }
    model.Draw();
}

void RMRAIN_purge_platform() {
    SGRD_console("Purging Rain!\n");
    delete sRainPS2.state;
    sRainPS2.state = nullptr;
    for (int32_t i = sRainPS2.count - 1; i >= 0; --i) sRainPS2.records[i].Destruct();
    MEM_free(sRainPS2.records);
    sRainPS2.records = nullptr;
    sRainPS2.count = 0;
}

int32_t RMRAIN_lastDrawnCount() { return lastDrawn; }
