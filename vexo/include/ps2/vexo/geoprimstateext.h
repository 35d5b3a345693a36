// The console part of a render state: the state as a ready GS packet of
// eight quadwords, sent by copying it into the drawing stream.
//
//   qw 0  GIF tag NLOOP 1, PACKED, one register (PRIM)   | descriptors 0
//   qw 1  PRIM                                            | 0
//   qw 2  GIF tag NLOOP 1, EOP, PACKED, five registers    | descriptors: A+D, A+D, then FRAME, ZBUF, FBA slots
//   qw 3  TEST_1                                          | 0x47
//   qw 4  ALPHA_1                                         | 0x42
//   qw 5  FRAME_1 (the state's FBMSK bits)                | 0x4C
//   qw 6  ZBUF_1 (the state's ZMSK bit)                   | 0x4E
//   qw 7  FBA_1 (the state's FBA bit)                     | 0x4A
//
// The FRAME, ZBUF and FBA slots are off (descriptor nibble 0xF, NOP) until
// switched on (0xE, A+D); the drawing code merges them with the render
// target's current registers when it sends the state.
#pragma once
#include <cstdint>

namespace VEXO {
class GeoPrimStateExtension {
public:
    // Quadword indices of the image, as 64-bit word pairs.
    enum : int32_t { QW_PRIMTAG = 0, QW_PRIM = 1, QW_TAG = 2, QW_TEST = 3, QW_ALPHA = 4, QW_FRAME = 5, QW_ZBUF = 6,
                     QW_FBA = 7 };
    // Descriptor nibbles of the three optional slots in the high word of qw 2.
    enum : int32_t { SLOT_FRAME_SHIFT = 8, SLOT_ZBUF_SHIFT = 12, SLOT_FBA_SHIFT = 16 };
    static constexpr uint64_t PRIMTAG = 0x1000000000000001ull, REGSTAG = 0x5000000000008001ull,
                              REGSDEFAULT = 0xFFFEEull;
    static constexpr uint64_t DEFAULT_PRIM = 0x8, DEFAULT_ALPHA = 0x80000000A8ull;
    // ATST 1 (always), ZTE on, ZTST 2 (GEQUAL).
    static constexpr uint64_t DEFAULT_TEST = 0x2 | 1ull << 16 | 2ull << 17;

    // The default state: Gouraud points, depth test GEQUAL, the source
    // colour unchanged, the three optional slots off.
    GeoPrimStateExtension();

    uint64_t Low(int32_t qw) const { return mImage[qw * 2]; }
    uint64_t &Low(int32_t qw) { return mImage[qw * 2]; }
    uint64_t High(int32_t qw) const { return mImage[qw * 2 + 1]; }
    uint64_t &High(int32_t qw) { return mImage[qw * 2 + 1]; }
    // 1 when the optional slot at the nibble shift is switched on.
    bool SlotOn(int32_t shift) const { return ((High(QW_TAG) >> shift) & 0xF) == 0xE; }
    void SetSlot(int32_t shift, bool on) {
        High(QW_TAG) = (High(QW_TAG) & ~(0xFull << shift)) | static_cast<uint64_t>(on ? 0xE : 0xF) << shift;
    }

    // Prints every PRIM, TEST and ALPHA field.
    void DumpState() const;

    alignas(16) uint64_t mImage[16];
};
static_assert(sizeof(GeoPrimStateExtension) == 128);
}  // namespace VEXO
