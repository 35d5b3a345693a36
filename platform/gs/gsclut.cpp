#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gs/gsmem.h"
#include "platform/gs/gsfront.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gsxfer.h"
#include "platform/gs/raster.h"

namespace {

// The CLUT buffer: 512 16-bit slots.  A 32-bit entry keeps its low half in
// slot s and its high half in slot s + 256 (s below 256); a 16-bit entry
// fills one slot.
uint16_t buffer[512];
uint32_t cbp0, cbp1;
uint32_t generation;

// Copies of the buffer for queued drawing (made on first use on the host
// heap): copy `current` holds the buffer as of generation `made` (and of
// every later one that loaded the same entries again), `id` is the
// generation it was made at, and `holds` counts the queued drawing
// contexts that read each copy.  A copy no queued drawing holds may be
// overwritten at once.
constexpr uint32_t COPIES = 64;
struct Copies {
    uint16_t slot[COPIES][512];
    uint32_t holds[COPIES] = {};
    uint32_t current = 0, made = ~0u, id = ~0u;
};
Copies *copies = nullptr;

bool indexed(uint32_t psm) {
    return psm == GSMEM_PSMT8 || psm == GSMEM_PSMT8H || psm == GSMEM_PSMT4 || psm == GSMEM_PSMT4HL ||
           psm == GSMEM_PSMT4HH;
}

// Whether this CLD asks for a load, and the CBP registers it updates.
bool wanted(uint32_t cld, uint32_t cbp) {
    switch (cld) {
        case 1: return true;
        case 2: cbp0 = cbp; return true;
        case 3: cbp1 = cbp; return true;
        case 4:
            if (cbp == cbp0) return false;
            cbp0 = cbp;
            return true;
        case 5:
            if (cbp == cbp1) return false;
            cbp1 = cbp;
            return true;
        default: return false;
    }
}

// An entry that changes moves the generation on.
void put(uint32_t slot, uint32_t cpsm, uint32_t value) {
    auto store = [](uint16_t &s, uint32_t v) {
        if (s != static_cast<uint16_t>(v)) s = static_cast<uint16_t>(v), generation++;
    };
    if (cpsm == GSMEM_PSMCT32) {
        store(buffer[slot & 0xFF], value);
        store(buffer[(slot & 0xFF) + 256], value >> 16);
    } else {
        store(buffer[slot & 0x1FF], value);
    }
}

// Queued drawing that writes the rectangle's bytes is done first.
void settleUnder(uint32_t cpsm, uint32_t cbp, uint32_t cbw, uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    uint32_t lo = ~0u, hi = 0;
    for (uint32_t j = 0; j < h; j++)
        for (uint32_t i = 0; i < w; i++) {
            const uint32_t a = GSMEM_address(cpsm, cbp, cbw, x + i, y + j);
            lo = std::min(lo, a), hi = std::max(hi, a + 4);
        }
    if (lo < hi && GSRASTER_touches(lo, hi)) GSMEM_settle();
}

}  // namespace

void GSCLUT_load(uint64_t tex0) {
    const uint32_t psm = static_cast<uint32_t>(tex0 >> 20 & 0x3F);
    const uint32_t cbp = static_cast<uint32_t>(tex0 >> 37 & 0x3FFF);
    const uint32_t cpsm = static_cast<uint32_t>(tex0 >> 51 & 0xF);
    const uint32_t csm = static_cast<uint32_t>(tex0 >> 55 & 1);
    const uint32_t csa = static_cast<uint32_t>(tex0 >> 56 & 0x1F);
    const uint32_t cld = static_cast<uint32_t>(tex0 >> 61 & 7);
    if (!indexed(psm) || !wanted(cld, cbp)) return;
    // Primitives queued before the load read the CLUT as it stood (the
    // copy they were queued with, GSCLUT_snapshot); the entries are read
    // from memory once drawing queued into them is done.
    if (cpsm != GSMEM_PSMCT32 && cpsm != GSMEM_PSMCT16 && cpsm != GSMEM_PSMCT16S) {
        GS_fail("CLUT load: CPSM 0x%X is not a CLUT format", cpsm);
        return;
    }
    const bool eight = psm == GSMEM_PSMT8 || psm == GSMEM_PSMT8H;
    const uint32_t entries = eight ? 256 : 16;
    // The 8-bit CLUT starts at slot 0; a 4-bit one at CSA x 16.
    const uint32_t first = eight ? 0 : csa * 16;
    if (csm == 0) {
        // Stored as a rectangle of one 64-pixel-wide buffer: 16 x 16 for
        // 8-bit textures, with index bits 3 and 4 swapped, 8 x 2 for 4-bit.
        const uint32_t w = eight ? 16 : 8, h = eight ? 16 : 2;
        if (!GSMEM_rectfits(cpsm, cbp, 1, 0, 0, w, h)) {
            GS_fail("CLUT load: %ux%u at block %u reaches past local memory", w, h, cbp);
            return;
        }
        settleUnder(cpsm, cbp, 1, 0, 0, w, h);
        for (uint32_t i = 0; i < entries; i++) {
            const uint32_t p = eight ? (i & 0xE7u) | (i & 0x08u) << 1 | (i & 0x10u) >> 1 : i;
            put(first + i, cpsm, GSMEM_readbeside(cpsm, cbp, 1, p % w, p / w));
        }
        return;
    }
    // A line of TEXCLUT's buffer, from (COU x 16, COV).
    const uint64_t texclut = GS_regsbeside()->TEXCLUT;
    const uint32_t cbw = static_cast<uint32_t>(texclut & 0x3F);
    const uint32_t cou = static_cast<uint32_t>(texclut >> 6 & 0x3F) * 16;
    const uint32_t cov = static_cast<uint32_t>(texclut >> 12 & 0x3FF);
    if (!GSMEM_rectfits(cpsm, cbp, cbw, cou, cov, entries, 1)) {
        GS_fail("CLUT load: %u entries at (%u, %u) of block %u reach past local memory", entries, cou, cov, cbp);
        return;
    }
    settleUnder(cpsm, cbp, cbw, cou, cov, entries, 1);
    for (uint32_t i = 0; i < entries; i++) put(first + i, cpsm, GSMEM_readbeside(cpsm, cbp, cbw, cou + i, cov));
}

uint32_t GSCLUT_entryof(const uint16_t *clut, uint32_t index, uint32_t cpsm, uint32_t csa) {
    if (cpsm == GSMEM_PSMCT32) {
        const uint32_t s = (csa * 16 + index) & 0xFF;
        return clut[s] | static_cast<uint32_t>(clut[s + 256]) << 16;
    }
    return clut[(csa * 16 + index) & 0x1FF];
}

uint32_t GSCLUT_entry(uint32_t index, uint32_t cpsm, uint32_t csa) {
    GSFRONT_sync();
    return GSCLUT_entryof(buffer, index, cpsm, csa);
}

const uint16_t *GSCLUT_snapshot(uint32_t *id) {
    if (!copies) copies = new Copies;
    Copies &c = *copies;
    if (c.made != generation) {
        // A load of the entries the buffer held already (a texture's own
        // palette loaded again for every primitive that draws with it)
        // keeps the copy and its id.  Otherwise the next copy; one that
        // queued drawing still reads waits for it to be done.
        if (c.id == ~0u || std::memcmp(c.slot[c.current], buffer, sizeof buffer) != 0) {
            c.current = (c.current + 1) % COPIES;
            if (c.holds[c.current] != 0) GSMEM_settle();
            std::memcpy(c.slot[c.current], buffer, sizeof buffer);
            c.id = generation;
        }
        c.made = generation;
    }
    *id = c.id;
    return c.slot[c.current];
}

namespace {
// The copy clut is, or COPIES when it is none.
uint32_t copyOf(const uint16_t *clut) {
    if (!copies || !clut) return COPIES;
    const uintptr_t at = reinterpret_cast<uintptr_t>(clut), first = reinterpret_cast<uintptr_t>(copies->slot[0]);
    if (at < first || at >= first + sizeof copies->slot) return COPIES;
    return static_cast<uint32_t>((at - first) / sizeof copies->slot[0]);
}
}  // namespace

void GSCLUT_hold(const uint16_t *clut) {
    const uint32_t k = copyOf(clut);
    if (k < COPIES) copies->holds[k]++;
}

void GSCLUT_release(const uint16_t *clut) {
    const uint32_t k = copyOf(clut);
    if (k < COPIES && copies->holds[k] > 0) copies->holds[k]--;
}

void GSCLUT_reset() {
    std::memset(buffer, 0, sizeof buffer);
    cbp0 = cbp1 = 0;
    generation++;
}

uint32_t GSCLUT_generation() { return generation; }
