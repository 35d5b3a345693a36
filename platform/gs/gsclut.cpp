#include <cstring>

#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gsxfer.h"

namespace {

// The CLUT buffer: 512 16-bit slots.  A 32-bit entry keeps its low half in
// slot s and its high half in slot s + 256 (s below 256); a 16-bit entry
// fills one slot.
uint16_t buffer[512];
uint32_t cbp0, cbp1;
uint32_t generation;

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

void put(uint32_t slot, uint32_t cpsm, uint32_t value) {
    generation++;
    if (cpsm == GSMEM_PSMCT32) {
        buffer[slot & 0xFF] = static_cast<uint16_t>(value);
        buffer[(slot & 0xFF) + 256] = static_cast<uint16_t>(value >> 16);
    } else {
        buffer[slot & 0x1FF] = static_cast<uint16_t>(value);
    }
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
    // Primitives queued before the load read the CLUT as it stood.
    GSMEM_settle();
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
        for (uint32_t i = 0; i < entries; i++) {
            const uint32_t p = eight ? (i & 0xE7u) | (i & 0x08u) << 1 | (i & 0x10u) >> 1 : i;
            put(first + i, cpsm, GSMEM_read(cpsm, cbp, 1, p % w, p / w));
        }
        return;
    }
    // A line of TEXCLUT's buffer, from (COU x 16, COV).
    const uint64_t texclut = GS_regs()->TEXCLUT;
    const uint32_t cbw = static_cast<uint32_t>(texclut & 0x3F);
    const uint32_t cou = static_cast<uint32_t>(texclut >> 6 & 0x3F) * 16;
    const uint32_t cov = static_cast<uint32_t>(texclut >> 12 & 0x3FF);
    if (!GSMEM_rectfits(cpsm, cbp, cbw, cou, cov, entries, 1)) {
        GS_fail("CLUT load: %u entries at (%u, %u) of block %u reach past local memory", entries, cou, cov, cbp);
        return;
    }
    for (uint32_t i = 0; i < entries; i++) put(first + i, cpsm, GSMEM_read(cpsm, cbp, cbw, cou + i, cov));
}

uint32_t GSCLUT_entry(uint32_t index, uint32_t cpsm, uint32_t csa) {
    if (cpsm == GSMEM_PSMCT32) {
        const uint32_t s = (csa * 16 + index) & 0xFF;
        return buffer[s] | static_cast<uint32_t>(buffer[s + 256]) << 16;
    }
    return buffer[(csa * 16 + index) & 0x1FF];
}

void GSCLUT_reset() {
    std::memset(buffer, 0, sizeof buffer);
    cbp0 = cbp1 = 0;
    generation++;
}

uint32_t GSCLUT_generation() { return generation; }
