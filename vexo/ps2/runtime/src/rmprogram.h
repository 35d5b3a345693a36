// Shared by the render-method interpreter, Compile and Optimize: how many
// operand words each opcode has, and the words the methods write.
#pragma once
#include <cstdint>

#include "vexo/include/ps2/vexo/rendermethod.h"

namespace VEXOInternal {
inline uint32_t RMOp(uint32_t w) { return w >> 24; }
inline uint32_t RMCount(uint32_t w) { return w & 0xFFFFu; }
inline uint32_t RMField(uint32_t w) { return (w >> 16) & 0xFFu; }

// Operand words after the command word p[0] (0 for words stepped over
// alone, jumps included).
inline uint32_t RMOperands(const uint32_t *p) {
    const uint32_t w = p[0], n = RMCount(w);
    switch (RMOp(w)) {
    case RM_MICROCODE: case RM_CALLBLOCK: return 1;
    case RM_SELECTMICROCODE: return 1 + n;
    case RM_TEXTURES: case RM_RAW: return n;
    case RM_COPY: case RM_COPYSTATE: case RM_COPYPLAIN: case RM_MATRICESSCALED: return n + 2;
    case RM_TARREGS: return n + 1;
    case RM_PALETTELIT: case RM_PALETTELITSCALED: return n + 4;
    case RM_PALETTE: case RM_PALETTESCALED: return n + 3;
    case RM_PARAMTEX: case RM_PARAMSTATE: case RM_PARAMCOPY: case RM_PARAMREF: return n + 1;
    case RM_COPYVARIATION: return n + RMField(w) + 1;
    default: return 0;
    }
}

// DMA tag words (low 64 bits; the upper 64 are 0).
enum : uint32_t { DMAID_REFE = 0, DMAID_CNT = 1, DMAID_NEXT = 2, DMAID_REF = 3, DMAID_CALL = 5, DMAID_RET = 6 };
inline uint64_t RMTag(uint32_t qwc, uint32_t id, uint32_t address = 0) {
    return (qwc & 0xFFFFu) | static_cast<uint64_t>(id & 7u) << 28 | static_cast<uint64_t>(address) << 32;
}
constexpr uint32_t VIFCMD_MSCAL = 0x14, VIFCMD_MSCNT = 0x17;
}  // namespace VEXOInternal
