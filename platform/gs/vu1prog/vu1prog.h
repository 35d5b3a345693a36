// The graphics library's 27 vector-unit-1 microprograms as host functions.
//
// Each program is registered with VU1 under its id (1-27, the table order of
// vexo/ps2/runtime/MICROCODE.md) and runs when VIF1 calls it: MSCAL is the
// program's set-up (nothing to draw), MSCNT hands it the batch at TOP.  A
// program reads its batch in the layout of its render method, transforms the
// vertices by the batch's matrices and the viewport transform (data memory
// quadwords 0, the offset, and 1, the scale), clips against the guard band
// (the Clip programs) and sends its GIF packets on PATH1: the render state,
// the texture registers, then RGBAQ, ST or UV and XYZ2 per vertex.  Packets
// are built in the input buffer the batch does not occupy.  MICROCODE.md is
// the contract.
#pragma once
#include <cstdint>

// UNPACK formats of the layouts.
enum : uint8_t { VU1PROG_V4_32, VU1PROG_V4_16, VU1PROG_V4_8, VU1PROG_V3_32M, VU1PROG_V2_32M };

struct VU1PROGPARAM {
    const char *name;
    uint32_t address;  // quadwords after TOP, or absolute in the static area
    bool absolute;
    uint8_t format;
    bool sign;  // 16-bit components sign-extended
};

struct VU1PROGINFO {
    uint32_t id;  // 1-27
    const char *name;
    uint32_t instructions, pieces, base, offset;
    uint32_t vertexLimit;        // the built-in method's, 0 when it has none
    const VU1PROGPARAM *params;  // the batch layout, null-terminated
};

// Registers every program whose id is still free (later calls register
// what was unregistered since).
void VU1PROG_install();
// The program of an id, or null.
const VU1PROGINFO *VU1PROG_info(uint32_t id);
const VU1PROGINFO *VU1PROG_find(const char *name);
// A parameter of a program's layout by name, or null.
const VU1PROGPARAM *VU1PROG_param(const VU1PROGINFO *program, const char *name);

// Batches the programs refused or cut (a vertex count beyond the input
// buffer, palette indices or weight rows outside the static area); each
// printed once per distinct message, "VU1 program: ...".
int32_t VU1PROG_faults();
const char *VU1PROG_message();
void VU1PROG_clearfaults();
