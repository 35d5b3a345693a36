// The GIF: the graphics synthesizer's interface unit.  Three paths feed the
// same GS: PATH1 (vector unit 1's output), PATH2 (VIF1 DIRECT and DIRECTHL)
// and PATH3 (DMA channel 2, attached to the graphics bus by GS_install).
// Each path is a stream of GIF packets: a 128-bit tag, then its data in
// PACKED, REGLIST or IMAGE form; the register writes go to the GS
// (GS_writereg), IMAGE data to the host-to-local transfer.  Data is taken
// at once, so a path never stalls and PATH3's intermittent mode needs
// nothing; it is consumed in order on the GS front thread (gsfront.h),
// whose effects the program can see (SIGNAL, FINISH, LABEL, a read-back's
// start) are there when GIF_send returns.  platform/gs/README.md, "GIF",
// is the contract.
#pragma once
#include <cstdint>

enum : int32_t {
    GIF_PATH1 = 1,
    GIF_PATH2 = 2,
    GIF_PATH3 = 3,
};

// Tag fields.
enum : uint32_t {
    GIF_FLG_PACKED = 0,
    GIF_FLG_REGLIST = 1,
    GIF_FLG_IMAGE = 2,
};
// PACKED register descriptors.
enum : uint32_t {
    GIF_PRIM = 0x0,
    GIF_RGBAQ = 0x1,
    GIF_ST = 0x2,
    GIF_UV = 0x3,
    GIF_XYZF2 = 0x4,
    GIF_XYZ2 = 0x5,
    GIF_TEX0_1 = 0x6,
    GIF_TEX0_2 = 0x7,
    GIF_CLAMP_1 = 0x8,
    GIF_CLAMP_2 = 0x9,
    GIF_FOG = 0xA,
    GIF_XYZF3 = 0xC,
    GIF_XYZ3 = 0xD,
    GIF_AD = 0xE,
    GIF_NOP = 0xF,
};

// Feeds qwc quadwords at data to a path; returns the quadwords taken (all
// of them; 0 for an unknown path).  The data may lie anywhere in memory the
// caller has checked.
uint32_t GIF_send(int32_t path, const void *data, uint32_t qwc);
// Packets (tags with EOP) a path has ended since the last reset.
uint32_t GIF_packets(int32_t path);
// 1 while a path is inside a tag's data (the next quadword is not a tag).
int32_t GIF_busy(int32_t path);
// Every path back to "the next quadword is a tag".
void GIF_reset();
// One path back to "the next quadword is a tag" (VIF1's reset for PATH2).
void GIF_resetpath(int32_t path);
