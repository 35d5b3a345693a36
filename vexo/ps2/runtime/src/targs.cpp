// Texture objects: the GS register blocks (sampling state, render-target
// state) and the repeat regions.
#include "vexo/include/ps2/vexo/tarext.h"
#include "vexo/include/ps2/vexo/tarshared.h"

namespace VEXO {
using VEXOInternal::Image;
using VEXOInternal::TARSharedData;

namespace {
// Bit 15 in both tags is EOP, so each block ends its own GIF packet. AD6 is one loop over six A+D
// descriptors, AD8 eight loops over one. The counts here must match the data and address pairs
// written behind the tag.
constexpr uint64_t GIFTAG_AD6 = 0x6000000000008001ull, GIFREGS_AD6 = 0xEEEEEEull;
constexpr uint64_t GIFTAG_AD8 = 0x1000000000008008ull;
constexpr uint64_t REG_TEX0_1 = 0x06, REG_CLAMP_1 = 0x08, REG_TEX1_1 = 0x14, REG_XYOFFSET_1 = 0x18,
                   REG_XYOFFSET_2 = 0x19, REG_MIPTBP1_1 = 0x34, REG_MIPTBP2_1 = 0x36, REG_TEXA = 0x3B,
                   REG_SCISSOR_1 = 0x40, REG_SCISSOR_2 = 0x41, REG_FRAME_1 = 0x4C, REG_FRAME_2 = 0x4D,
                   REG_ZBUF_1 = 0x4E, REG_ZBUF_2 = 0x4F;

// A negative block address gives block 0, so its sign bits cannot spill into the neighbouring
// fields.
uint64_t blockOf(const Image &image) {
    return image.mBlockAddress >= 0 ? static_cast<uint64_t>(image.mBlockAddress) & 0x3FFFu : 0u;
}

// Block address and buffer width of three levels from `first`, as MIPTBP1
// and MIPTBP2 pack them; levels past the level count are 0.
uint64_t mipTbp(const TARSharedData *rec, int32_t first) {
    uint64_t v = 0;
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t level = first + k;
        if (!rec || level >= rec->LevelCount()) continue;
        const Image &image = rec->mLevels[level];
        // Each level takes 20 bits, 14 of address and 6 of width. With three levels and `first` 1,
        // levels 1 and 2 land at bits 0 and 20, and bits 40 to 59 stay 0.
        v |= (blockOf(image) | static_cast<uint64_t>(image.mBufferWidth & 0x3F) << 14) << (20 * k);
    }
    return v;
}

// (int)(fraction x size), with what does not fit the 11-bit fields (or is
// not a number) held to them rather than converted out of range.
int32_t scaled(float fraction, int32_t size) {
    const float v = fraction * static_cast<float>(size);
    // Negated because every comparison with a NaN is false: a plain `v <= 0` would let it through
    // to the cast.
    if (!(v > 0.0f)) return 0;
    if (v >= 2047.0f) return 2047;
    return static_cast<int32_t>(v);
}
}  // namespace

uint64_t TARExtension::MakeMiniTar() const {
    // Without a record the word is 0, which also leaves out the palette load that bit 61 requests.
    const TARSharedData *rec = sampled();
    if (!rec) return 0;
    const Image &top = rec->mLevels[0];
    const Image &palette = rec->mPalette;
    return blockOf(top) | static_cast<uint64_t>(top.mBufferWidth & 0x3F) << 14 |
           static_cast<uint64_t>(top.mPSM & 0x3F) << 20 | static_cast<uint64_t>(top.TW()) << 26 |
           static_cast<uint64_t>(top.TH()) << 30 | static_cast<uint64_t>(TCC()) << 34 |
           static_cast<uint64_t>(TFX()) << 35 | blockOf(palette) << 37 |
           static_cast<uint64_t>(palette.mPSM & 0xF) << 51 | 1ull << 61;
}

// Writes 14 words, the tag pair and then six pairs with the data before its register address, and
// returns the position after them. The caller provides the room.
uint64_t *TARExtension::OutputGifTags(uint64_t *out) const {
    const TARSharedData *rec = sampled();
    const int32_t levels = rec ? rec->LevelCount() : 0;
    // 24-bit texels carry no alpha, so TEXA supplies 0x80 for them; otherwise a 16-bit texel's
    // alpha bit picks 0 or 0x80.
    const bool rgb24 = rec && rec->mLevels[0].mPSM == VEXOInternal::GS_PSMCT24;
    *out++ = GIFTAG_AD6;
    *out++ = GIFREGS_AD6;
    *out++ = rgb24 ? 0x8080ull : 0x8000008000ull;
    *out++ = REG_TEXA;
    *out++ = WMS() | WMT() << 2 | static_cast<uint64_t>(MinU() & 0x3FF) << 4 |
             static_cast<uint64_t>(MaxU() & 0x3FF) << 14 | static_cast<uint64_t>(MinV() & 0x3FF) << 24 |
             static_cast<uint64_t>(MaxV() & 0x3FF) << 34;
    *out++ = REG_CLAMP_1;
    // MXL is the highest level number, so 3 levels give 2. The test for 0 keeps the subtraction
    // from wrapping over the other fields.
    const uint64_t mxl = levels > 0 ? static_cast<uint64_t>(levels - 1) : 0u;
    *out++ = LCM() | mxl << 2 | MMAG() << 5 | MMIN() << 6 | static_cast<uint64_t>(L()) << 19 |
             static_cast<uint64_t>(K()) << 32;
    *out++ = REG_TEX1_1;
    *out++ = MakeMiniTar();
    *out++ = REG_TEX0_1;
    *out++ = mipTbp(rec, 1);
    *out++ = REG_MIPTBP1_1;
    *out++ = mipTbp(rec, 4);
    *out++ = REG_MIPTBP2_1;
    return out;
}

// Fills 18 words of the TRC, the tag pair and eight register writes.
void TARExtension::GetTRC(TRC *trc) const {
    const TARSharedData *rec = Shared();
    const Image *top = rec ? &rec->mLevels[0] : nullptr;
    const uint64_t w = top ? static_cast<uint64_t>(top->Width()) : 0u, h = top ? static_cast<uint64_t>(top->Height()) : 0u;
    // FRAME counts its base in units of 32 blocks, so block 320 becomes 10, and a target has to
    // start on a multiple of 32.
    const uint64_t frame = top ? (blockOf(*top) / 32) | static_cast<uint64_t>(top->mBufferWidth & 0x3F) << 16 |
                                     static_cast<uint64_t>(top->mPSM & 0x3F) << 24
                               : 0u;
    // Centres the target on 2048 in 12.4 fixed point: width 640 gives (2048 - 320) * 16 = 27648.
    const uint64_t offset = ((2048 - w / 2) * 16 & 0xFFFF) | ((2048 - h / 2) * 16 & 0xFFFF) << 32;
    // Scissor bounds are inclusive, hence 639 for a width of 640; a size of 0 stays 0 instead of
    // wrapping.
    const uint64_t scissor = (w ? w - 1 : 0) << 16 | (h ? h - 1 : 0) << 48;
    uint64_t *o = trc->mWords;
    *o++ = GIFTAG_AD8;
    *o++ = 0xEull;  // one A+D descriptor, eight loops
    // Both drawing contexts get the same state, so primitives of either one reach the target. Bit
    // 32 of the ZBUF value masks depth writes.
    const uint64_t writes[8][2] = {
        {frame, REG_FRAME_1},      {frame, REG_FRAME_2},       {0x130000000ull, REG_ZBUF_1},
        {0x130000000ull, REG_ZBUF_2}, {offset, REG_XYOFFSET_1}, {offset, REG_XYOFFSET_2},
        {scissor, REG_SCISSOR_1},  {scissor, REG_SCISSOR_2},
    };
    for (const auto &wr : writes) {
        *o++ = wr[0];
        *o++ = wr[1];
    }
}

// The GS repeats a region as (u & mask) | lo. Width 128 with 0.5 to 1.0 gives lo 64 and mask 127 -
// 64 = 63, so u stays in 64 to 127. This needs a power-of-two extent and a lo that is a multiple
// of it.
int32_t TARExtension::SetRegionRepeatMaxMinU(float min, float max) {
    const int32_t w = GetWidth();
    const int32_t lo = scaled(min, w), mask = scaled(max, w) - 1 - lo;
    SetRegionU(static_cast<uint32_t>(mask), static_cast<uint32_t>(lo));
    return mask;
}

// Same arithmetic on the height: 64 rows with 0.25 to 0.5 give lo 16 and mask 15, rows 16 to 31.
int32_t TARExtension::SetRegionRepeatMaxMinV(float min, float max) {
    const int32_t h = GetHeight();
    const int32_t lo = scaled(min, h), mask = scaled(max, h) - 1 - lo;
    SetRegionV(static_cast<uint32_t>(mask), static_cast<uint32_t>(lo));
    return mask;
}

}  // namespace VEXO
