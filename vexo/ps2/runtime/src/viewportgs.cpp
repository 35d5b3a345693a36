// The viewport's packets: the viewport transform for vector unit 1 with the
// scissor, and the clear.
#include <cstring>

#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace VEXO {
using VEXOInternal::DMAAccumulator;
using VEXOInternal::DmaMgr;
using VEXOInternal::GifState;

namespace {
constexpr uint32_t VIFCODE_UNPACK_V4_32 = 0x6C000000u;
constexpr uint64_t GIFTAG_SPRITE_AD = 0x1003400000008000ull;  // PRE, PRIM sprite, EOP, one register
constexpr int32_t CLEAR_STRIP = 32;

uint64_t u64(int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); }
uint64_t floatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}
uint64_t pair(const float *v, int32_t i) { return floatBits(v[i]) | floatBits(v[i + 1]) << 32; }
}  // namespace

// Loads the offset and scale into the first two quadwords of vector unit 1's memory, then sets the
// scissor. The flush before the unpack lets drawing already started finish with the old values.
void ViewPort::writeTransformPacket() const {
    if (!DmaMgr::gpCurVifAcc) return;
    // Scissor edges are inclusive, hence the - 1 below: x 64 and width 128 give 64 and 191.
    const auto &c = mPrivate.mClipped;
    // An empty rectangle keeps every pixel out (SCAX1 below SCAX0).
    const uint64_t scissor = (c.w <= 0 || c.h <= 0)
                                 ? 1 | 1ull << 32
                                 : u64(c.x & 0x7FF) | u64((c.x + c.w - 1) & 0x7FF) << 16 | u64(c.y & 0x7FF) << 32 |
                                       u64((c.y + c.h - 1) & 0x7FF) << 48;
    DMAAccumulator p(DmaMgr::gpCurVifAcc);
    p.Add32x2(VEXOInternal::VIFCODE_NOP, VEXOInternal::VIFCODE_FLUSH);
    p.Add32x2(VEXOInternal::VIFCODE_NOP, VIFCODE_UNPACK_V4_32 | 2u << 16);
    p.AddQuad(pair(mPrivate.mVUOffset, 0), pair(mPrivate.mVUOffset, 2));
    p.AddQuad(pair(mPrivate.mVUScale, 0), pair(mPrivate.mVUScale, 2));
    p.Add32x2(VEXOInternal::VIFCODE_NOP, VEXOInternal::VIFCODE_FLUSH);
    p.Add32x2(VEXOInternal::VIFCODE_NOP, VEXOInternal::VIFCODE_DIRECT | 2u);
    p.AddQuad(VEXOInternal::GifAdTag(1), VEXOInternal::GIFREG_AD);
    p.AddQuad(scissor, VEXOInternal::GSREG_SCISSOR_1);
    p.Close();
}

void ViewPort::ClearViewPort(ClearFlags flags) {
    if (!DmaMgr::gpCurVifAcc) return;
    const auto &c = mPrivate.mClipped;
    int32_t tw, th;
    TargetSize(tw, th);
    // Strips: up to the first 32-pixel boundary, whole strips, the rest.
    // (a target is at most 4,096 pixels wide: 130 strips)
    int32_t xs[132], xe[132], strips = 0;
    // x 10 and width 100 give strips 10 to 32, 32 to 64, 64 to 96 and 96 to 110. An empty
    // rectangle gives no strips, and just the registers are sent.
    if (c.w > 0 && c.h > 0) {
        const int32_t end = c.x + c.w;
        int32_t x = c.x;
        if (x % CLEAR_STRIP) {
            int32_t next = (x / CLEAR_STRIP + 1) * CLEAR_STRIP;
            if (next > end) next = end;
            xs[strips] = x, xe[strips++] = next, x = next;
        }
        for (; x + CLEAR_STRIP <= end; x += CLEAR_STRIP) xs[strips] = x, xe[strips++] = x + CLEAR_STRIP;
        if (x < end) xs[strips] = x, xe[strips++] = end;
    }
    uint64_t test;
    // The depth test passes throughout. To spare a buffer, the alpha test is set never to pass,
    // and its failure action then writes depth alone, colour alone or, by default, nothing.
    switch (flags & (CLEAR_COLOUR | CLEAR_DEPTH)) {
    case CLEAR_COLOUR | CLEAR_DEPTH: test = 0x30000; break;
    case CLEAR_DEPTH: test = 0x32001; break;
    case CLEAR_COLOUR: test = 0x31001; break;
    default: test = 0x30001; break;
    }
    // Six register writes and two corners a strip, so four strips give 14. The GIF tag and the
    // DIRECT count, which adds 1 for the tag itself, both rely on this matching the AddQuad calls
    // below.
    const int32_t n = 6 + 2 * strips;
    // The target is centred on 2048: when it is 640 wide, gx is 1728 and pixel 10 lies at 1738.
    const int32_t gx = 2048 - tw / 2, gy = 2048 - th / 2;
    GifState::sRuntimeFBA = 0;
    DMAAccumulator p(DmaMgr::gpCurVifAcc);
    p.Add32x2(VEXOInternal::VIFCODE_NOP, VEXOInternal::VIFCODE_FLUSH);
    p.Add32x2(VEXOInternal::VIFCODE_NOP, VEXOInternal::VIFCODE_DIRECT | static_cast<uint32_t>(1 + n));
    p.AddQuad(GIFTAG_SPRITE_AD | static_cast<uint64_t>(n), VEXOInternal::GIFREG_AD);
    p.AddQuad(1, VEXOInternal::GSREG_PRMODECONT);
    p.AddQuad(test, VEXOInternal::GSREG_TEST_1);
    p.AddQuad(0, VEXOInternal::GSREG_PABE);
    p.AddQuad(0, VEXOInternal::GSREG_FBA_1);
    p.AddQuad(0x8000000000ull, VEXOInternal::GSREG_ALPHA_1);
    p.AddQuad(mPrivate.mBackground | floatBits(1.0f) << 32, VEXOInternal::GSREG_RGBAQ);
    for (int32_t i = 0; i < strips; ++i) {
        const uint64_t y0 = u64((gy + c.y) * 16), y1 = u64((gy + c.y + c.h) * 16);
        // XYZ3 stores the first corner without drawing, and XYZ2 completes the sprite. The upper
        // half of both words is zero, so depth is cleared to 0.
        p.AddQuad(u64((gx + xs[i]) * 16) | y0 << 16, VEXOInternal::GSREG_XYZ3);
        p.AddQuad(u64((gx + xe[i]) * 16) | y1 << 16, VEXOInternal::GSREG_XYZ2);
    }
    p.Close();
}

}  // namespace VEXO
