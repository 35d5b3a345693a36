// The library's vector-unit-1 microprograms and the built-in render methods
// written for them.  vexo/ps2/runtime/MICROCODE.md is the contract between a
// method and its program: the VU1 memory each program uses and the layout in
// which each method delivers its parameters.
//
// Each program block is the size of the program, starts with the header
// the VU1 stand-in finds programs by (magic, program id) and is otherwise
// padding: the programs themselves are host functions registered for the
// ids below.
#pragma once
#include <cstdint>

#include "vexo/include/ps2/vexo/rendermethod.h"

// X(name, instructions, BASE, OFFSET) in program-id order (ids from 1).
#define VEXO_MICROPROGRAMS(X)                          \
    X(SingleDrawClipGouraud, 410, 64, 480)             \
    X(SingleDrawClipTexture, 437, 64, 480)             \
    X(SingleDrawGouraud, 71, 3, 510)                   \
    X(SingleDrawTexture, 74, 3, 510)                   \
    X(LitTextureIrrad_Skin, 554, 296, 364)             \
    X(LitTextureIrrad, 354, 3, 510)                    \
    X(ClipTextureCompress, 491, 64, 480)               \
    X(Gouraud_Skin, 420, 260, 382)                     \
    X(Gouraud, 125, 3, 510)                            \
    X(ClipTextureNoalphablend, 491, 64, 480)           \
    X(ClipTextureModulateNodepthwrite, 491, 64, 480)   \
    X(ClipTextureNodepthwrite, 491, 64, 480)           \
    X(LitTexture2Irrad_Skin, 596, 296, 364)            \
    X(LitTextureIrradA_Skin, 554, 296, 364)            \
    X(LitTextureIrradB_Skin, 554, 296, 364)            \
    X(Line, 71, 3, 510)                                \
    X(ArbitraryShadow_Skin, 420, 261, 381)             \
    X(ArbitraryShadow, 125, 3, 510)                    \
    X(Texture, 128, 3, 510)                            \
    X(LitGouraud_Skin, 502, 244, 390)                  \
    X(LitGouraud, 195, 3, 510)                         \
    X(XFadeScrollTexture, 899, 64, 480)                \
    X(Rain, 129, 981, 21)                              \
    X(LineNodepthwrite, 71, 3, 510)                    \
    X(LitTextureIrradEnvmap, 432, 3, 510)              \
    X(DATexture, 437, 64, 480)                         \
    X(DAGouraud, 410, 64, 480)

// The built-in methods (every program but LitTextureIrrad and
// LitTextureIrrad_Skin has one of the same name).
#define VEXO_BUILTIN_METHODS(X)                                                                               \
    X(SingleDrawGouraud) X(SingleDrawClipGouraud) X(SingleDrawTexture) X(SingleDrawClipTexture) X(DAGouraud) \
    X(DATexture) X(Rain) X(Gouraud) X(Gouraud_Skin) X(Line) X(LineNodepthwrite) X(Texture)                   \
    X(ClipTextureCompress) X(ClipTextureNoalphablend) X(ClipTextureModulateNodepthwrite)                     \
    X(ClipTextureNodepthwrite) X(LitGouraud) X(LitGouraud_Skin) X(LitTextureIrradA_Skin)                     \
    X(LitTextureIrradB_Skin) X(LitTexture2Irrad_Skin) X(LitTextureIrradEnvmap) X(ArbitraryShadow)            \
    X(ArbitraryShadow_Skin) X(XFadeScrollTexture)

#define VEXO_DECLARE_MICROCODE(name, size, base, offset) extern VEXO::VEXOMicroCode name##0__VEXOMicroCode;
VEXO_MICROPROGRAMS(VEXO_DECLARE_MICROCODE)
#undef VEXO_DECLARE_MICROCODE

namespace VEXOInternal {
enum MicroProgramId : uint32_t {
    VUPROG_NONE = 0,
#define VEXO_PROGRAM_ID(name, size, base, offset) VUPROG_##name,
    VEXO_MICROPROGRAMS(VEXO_PROGRAM_ID)
#undef VEXO_PROGRAM_ID
        VUPROG_COUNT
};

#define VEXO_DECLARE_METHOD(name) extern VEXO::RenderMethod name##__VEXORenderMethod;
VEXO_BUILTIN_METHODS(VEXO_DECLARE_METHOD)
#undef VEXO_DECLARE_METHOD

// The built-in method of that name, or null.
VEXO::RenderMethod *FindBuiltinMethod(const char *name);
// The program block of a descriptor (its header first), or null.
const uint64_t *MicroProgramBlock(const VEXO::VEXOMicroCode *code);
}  // namespace VEXOInternal
