// A register packet of the screen effects: NOP, FLUSH, NOP, DIRECT and one
// GIF tag of A+D writes, collected first and appended as one CNT packet.
#pragma once
#include <cstdint>

#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace VEXOInternal {

class EffectPacket {
public:
    enum : int32_t { MAX_WRITES = 512 };
    // Register addresses the effects write beyond the frame cycle's.
    enum : uint64_t { TEX0_2 = 0x07, PRMODE = 0x1B, UV = 0x03, XYZ2 = 0x05 };

    void Write(uint64_t reg, uint64_t value) {
        if (mCount < MAX_WRITES) {
            mWrites[mCount][0] = value;
            mWrites[mCount][1] = reg;
        }
        ++mCount;
    }
    // UV in 1/16 texels, XYZ2 in 1/16 pixels (x, y in bits 0-15 and 16-31,
    // z in 32-63).
    void UV16(int64_t u, int64_t v) {
        Write(UV, (static_cast<uint64_t>(u) & 0x3FFFu) | (static_cast<uint64_t>(v) & 0x3FFFu) << 16);
    }
    void XYZ16(int64_t x, int64_t y, uint32_t z) {
        Write(XYZ2, (static_cast<uint64_t>(x) & 0xFFFFu) | (static_cast<uint64_t>(y) & 0xFFFFu) << 16 |
                        static_cast<uint64_t>(z) << 32);
    }
    int32_t Count() const { return mCount; }
    // Appends the packet to the current drawing list; 0 when there is none,
    // the packet is refused, or it outgrew its writes (nothing appended).
    int32_t Send() const {
        if (!DmaMgr::gpCurVifAcc || mCount > MAX_WRITES) return 0;
        DMAAccumulator p(DmaMgr::gpCurVifAcc);
        p.Add32x2(VIFCODE_NOP, VIFCODE_FLUSH);
        p.Add32x2(VIFCODE_NOP, VIFCODE_DIRECT | static_cast<uint32_t>(mCount + 1));
        p.AddQuad(GifAdTag(mCount), GIFREG_AD);
        for (int32_t i = 0; i < mCount; ++i) p.AddQuad(mWrites[i][0], mWrites[i][1]);
        return p.Close();
    }

private:
    uint64_t mWrites[MAX_WRITES][2];
    int32_t mCount = 0;
};

// Q = 1.0 in the upper half of RGBAQ.
constexpr uint64_t RGBAQ_Q1 = 0x3F80000000000000ull;

}  // namespace VEXOInternal
