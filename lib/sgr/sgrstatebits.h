// Field helpers for the render states the render layer keeps itself
// (immediate mode and draw arrays): the state is the GS packet of its
// extension, so switches are bits of its PRIM, TEST, ALPHA and ZBUF words.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/geoprimstate.h"

namespace sgrstate {
using Ext = VEXO::GeoPrimStateExtension;
enum { PRIM_IIP = 3, PRIM_TME = 4, PRIM_FGE = 5, PRIM_ABE = 6, PRIM_FST = 8 };
enum { TEST_ATE = 0, TEST_ATST = 1, TEST_AREF = 4 };
// (source - destination) x source alpha + destination, fixed alpha 0x80.
constexpr uint64_t ALPHA_BLEND = 0x8000000044ull;
// source x source alpha + destination.
constexpr uint64_t ALPHA_ADD = 0x8000000048ull;

inline void setBits(uint64_t &word, int32_t shift, uint64_t mask, uint64_t v) {
    word = (word & ~(mask << shift)) | (v & mask) << shift;
}
inline void primBit(VEXO::GeoPrimState &s, int32_t bit, bool on) {
    setBits(s.Extension().Low(Ext::QW_PRIM), bit, 1, on);
}
inline bool primOn(const VEXO::GeoPrimState &s, int32_t bit) {
    return (s.Extension().Low(Ext::QW_PRIM) >> bit & 1) != 0;
}
// 0 alpha blending, 1 additive, 2 off; 0 for any other mode (unchanged).
inline int32_t setBlend(VEXO::GeoPrimState &s, int32_t mode) {
    if (mode < 0 || mode > 2) return 0;
    if (mode == 2) {
        primBit(s, PRIM_ABE, false);
    } else {
        s.Extension().Low(Ext::QW_ALPHA) = mode == 0 ? ALPHA_BLEND : ALPHA_ADD;
        primBit(s, PRIM_ABE, true);
    }
    return 1;
}
inline void setAlphaTest(VEXO::GeoPrimState &s, bool on) {
    setBits(s.Extension().Low(Ext::QW_TEST), TEST_ATE, 1, on);
}
inline bool alphaTestOn(const VEXO::GeoPrimState &s) { return (s.Extension().Low(Ext::QW_TEST) & 1) != 0; }
inline void setAlphaMethod(VEXO::GeoPrimState &s, uint32_t method) {
    setBits(s.Extension().Low(Ext::QW_TEST), TEST_ATST, 7, method);
}
inline void setAlphaRef(VEXO::GeoPrimState &s, uint32_t ref) {
    setBits(s.Extension().Low(Ext::QW_TEST), TEST_AREF, 0xFF, ref);
}
// Depth writes through the state's ZBUF slot (its ZMSK bit).
inline void setZWrite(VEXO::GeoPrimState &s, bool on) {
    setBits(s.Extension().Low(Ext::QW_ZBUF), 32, 1, !on);
    s.Extension().SetSlot(Ext::SLOT_ZBUF_SHIFT, true);
}
}  // namespace sgrstate
