// Texture upload images: GS layout and the host-to-local upload packets.
#include "vexo/include/ps2/vexo/image.h"

#include <cstring>

#include "core/shape.h"
#include "vexo/include/cmn/vexo/print.h"
#include "platform/memory/eemap.h"
#include "vexo/include/ps2/vexo/dmamgr.h"

namespace VEXOInternal {
namespace {

struct StorageLayout {
    int32_t bits, pageW, pageH, blockW, blockH;
};

// Page and block sizes of a storage mode; false for one the layout does
// not know.
bool storageLayout(int32_t psm, StorageLayout &out) {
    switch (psm) {
    case GS_PSMCT32: out = {32, 64, 32, 8, 8}; return true;
    case GS_PSMCT24: out = {24, 64, 32, 8, 8}; return true;
    case GS_PSMCT16:
    case GS_PSMCT16S: out = {16, 64, 64, 16, 8}; return true;
    case GS_PSMT8:
    case GS_PSMT8H: out = {8, 128, 64, 16, 16}; return true;
    case GS_PSMT4:
    case GS_PSMT4HL:
    case GS_PSMT4HH: out = {4, 128, 128, 32, 16}; return true;
    default: return false;
    }
}

int32_t ceilLog2(int32_t v) {
    int32_t log = 0;
    while ((1 << log) < v) ++log;
    return log;
}

int32_t ceilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }

constexpr uint64_t GIFTAG_AD4 = 0x1000000000000004ull, GIFTAG_AD3 = 0x1000000000000003ull,
                   GIFTAG_AD1 = 0x1000000000000001ull, GIFTAG_IMAGE = 0x0800000000000000ull;
constexpr uint64_t GIF_AD = 0x0E;
constexpr uint64_t REG_BITBLTBUF = 0x50, REG_TRXPOS = 0x51, REG_TRXREG = 0x52, REG_TRXDIR = 0x53;
constexpr uint32_t DMATAG_REF = 3, DMATAG_CALL = 5;
constexpr uint64_t DMATAG_RETWORD = 0x60000000u;


}  // namespace

void Image::Default() {
    *this = Image();
}

void Image::Kill() {
    FreeChains();
    Default();
}

int32_t Image::Quadwords() const {
    const int64_t bits = static_cast<int64_t>(Width()) * Height() * mBitsPerPixel;
    return static_cast<int32_t>((bits + 127) / 128);
}

namespace {
uint64_t trxpos(const TransferRect &r) {
    return static_cast<uint64_t>(r.x & 0x7FF) << 32 | static_cast<uint64_t>(r.y & 0x7FF) << 48;
}
// Quadwords of one rectangle: the whole image's, or w x h 32-bit pixels of
// a page's rectangle.
int32_t rectQuadwords(const Image &image, const TransferRect &r) {
    return image.Rects() == 1 ? image.Quadwords() : r.w * r.h / 4;
}
int32_t piecesOf(const TransferRect &r) {
    const int32_t qwords = static_cast<int32_t>((static_cast<int64_t>(r.w) * r.h * 4 + 15) / 16);
    return (qwords + IMAGE_PIECE_QWORDS - 1) / IMAGE_PIECE_QWORDS;
}
}  // namespace

// Pre-swizzled 4-bit levels go out as 32-bit pixels; whole pages alias
// one to one, smaller levels need a rectangle per page (row).
int32_t Image::Rects() const {
    if (mPSM != GS_PSMT4 || mTransferPSM != GS_PSMCT32) return 1;
    const int32_t w = Width(), h = Height();
    if ((w % 128 == 0 && h % 128 == 0) || (w <= 128 && h <= 128)) return 1;
    if (w < 128) return h / 128;  // a rectangle per page row
    return 32 * (w / 128);        // lower than a page: a row per page
}

TransferRect Image::Rect(int32_t i) const {
    const int32_t w = Width(), h = Height();
    if (mPSM != GS_PSMT4 || mTransferPSM != GS_PSMCT32 || (w % 128 == 0 && h % 128 == 0))
        return {0, 0, TransferWidth(), TransferHeight(), 0};
    if (w <= 128 && h <= 128) return {0, 0, h / 2, w / 4, 0};
    if (w < 128) return {0, 32 * i, 64, w / 4, i * 64 * (w / 4) * 4};
    const int32_t pages = w / 128, row = i / pages, page = i % pages;
    return {64 * page, row, h / 2, 1, (row * (h / 2) * pages + page * (h / 2)) * 4};
}

int32_t Image::Pieces() const {
    if (Rects() == 1) return (Quadwords() + IMAGE_PIECE_QWORDS - 1) / IMAGE_PIECE_QWORDS;
    int32_t n = 0;
    for (int32_t i = 0; i < Rects(); ++i) n += piecesOf(Rect(i));
    return n;
}

int32_t Image::ChainWords() const {
    if (!mpChain) return 0;
    return 2 + 10 * Rects() + 6 * Pieces();
}

uint64_t Image::BitBltBuf() const {
    return (static_cast<uint64_t>(static_cast<uint16_t>(mBlockAddress) & 0x3FFFu) << 32) |
           (static_cast<uint64_t>(mTransferBufferWidth & 0x3Fu) << 48) |
           (static_cast<uint64_t>(mTransferPSM & 0x3Fu) << 56);
}

int32_t Image::Init(char *pixels, int32_t width, int32_t height, int32_t psm, int32_t flags) {
    Kill();
    StorageLayout layout;
    // The size word keeps 12 bits a side and TW/TH 4 bits each; the layout
    // must fit local memory.  Anything else would be uploaded over other
    // textures, so it is refused and never sent.
    if (width <= 0 || height <= 0 || width > 4095 || height > 4095 || !storageLayout(psm, layout)) {
        VEXO::PrintMessage(0, "Image: a %d x %d image of storage mode %d cannot be laid out; it is not uploaded.\n",
                           width, height, psm);
        return 0;
    }
    mFlags = static_cast<uint8_t>(flags);
    mBitsPerPixel = static_cast<uint8_t>(layout.bits);
    mPSM = mTransferPSM = static_cast<uint8_t>(psm);
    mSize = static_cast<uint32_t>(width) | static_cast<uint32_t>(height) << 12;

    int32_t tw = ceilLog2(width), th = ceilLog2(height);
    int32_t w = (flags & FLAG_EXACT_WIDTH) ? width : 1 << tw;
    const int32_t h = 1 << th;
    if (psm == GS_PSMT8 && w == 64 && h > 64) {
        w = 128;
        tw = 7;
    }
    mLogSize = static_cast<uint8_t>(tw | th << 4);
    // Indexed modes lay out rows of whole 128-pixel pages, so their buffer
    // width is even: an odd one would give a level less than a page a row
    // and fold its rows of pages onto each other.
    int32_t tbw = ceilDiv(w, 64);
    if (layout.bits <= 8) tbw = (tbw + 1) & ~1;
    mBufferWidth = mTransferBufferWidth = static_cast<uint8_t>(tbw);
    const int32_t blocks = (flags & FLAG_PALETTE)
                               ? ceilDiv(w, layout.blockW) * ceilDiv(h, layout.blockH)
                               : ceilDiv(w, layout.pageW) * ceilDiv(h, layout.pageH) * 32;
    if (blocks > GS_MEMORY_BLOCKS) {
        VEXO::PrintMessage(0, "Image: a %d x %d image needs %d blocks, more than local memory; it is not uploaded.\n",
                           width, height, blocks);
        Default();
        return 0;
    }
    mBlockCount = static_cast<int16_t>(blocks);

    // Sizes the shape library has no swizzled placement for keep the plain
    // layout, and are sent as they are.
    if ((flags & FLAG_SWIZZLED) && (psm == GS_PSMT8 || psm == GS_PSMT4) &&
        SHAPE_swizzledefined(layout.bits, width, height)) {
        mTransferShifts = psm == GS_PSMT8 ? 0x11 : 0x21;
        mTransferPSM = GS_PSMCT32;
        mTransferBufferWidth = static_cast<uint8_t>(ceilDiv(width >> 1, 64));
    }
    mpPixels = pixels;
    if (flags & FLAG_PREBUILD) BuildChains();
    return 1;
}

void Image::BuildChains() {
    FreeChains();
    if (!mpPixels) return;
    const int32_t words = 2 + 10 * Rects() + 6 * Pieces();
    uint64_t *chain = static_cast<uint64_t *>(Allocate(static_cast<unsigned int>(words) * 8u, "PreBuilt Texture Chain"));
    std::memset(chain, 0, static_cast<size_t>(words) * 8u);
    uint64_t *w = chain;
    for (int32_t i = 0; i < Rects(); ++i) {
        const TransferRect r = Rect(i);
        *w++ = DMAAccumulator::TagWord(10, DMATAG_CNT, 0, 0);
        *w++ = 0;
        *w++ = GIFTAG_AD3;
        *w++ = GIF_AD;
        *w++ = static_cast<uint64_t>(r.w) | static_cast<uint64_t>(r.h) << 32;
        *w++ = REG_TRXREG;
        *w++ = trxpos(r);
        *w++ = REG_TRXPOS;
        *w++ = 0;
        *w++ = REG_TRXDIR;
        const char *at = mpPixels + r.offset;
        for (int32_t left = rectQuadwords(*this, r); left > 0;) {
            const int32_t n = left < IMAGE_PIECE_QWORDS ? left : IMAGE_PIECE_QWORDS;
            *w++ = DMAAccumulator::TagWord(4, DMATAG_CNT, 0, 0);
            *w++ = 0;
            *w++ = GIFTAG_IMAGE + static_cast<uint64_t>(n);
            *w++ = 0;
            *w++ = DMAAccumulator::TagWord(2 * (n + 1), DMATAG_REF, 0, EEMAP_addr(at));
            *w++ = 0;
            at += static_cast<size_t>(n) * 16u;
            left -= n;
        }
    }
    *w++ = DMATAG_RETWORD;
    *w++ = 0;
    mpChain = chain;
}

void Image::FreeChains() {
    if (mpChain) VEXOFree(mpChain, static_cast<unsigned int>(ChainWords()) * 8u);
    mpChain = nullptr;
}

void Image::Transfer() {
    VifListAccumulator *list = DmaMgr::gpCurGifAcc;
    if (!mpPixels || mBlockAddress < 0 || !list) return;
    if (mpChain) {
        DMAAccumulator p(list, DMATAG_CALL, 0, EEMAP_addr(mpChain));
        p.AddQuad(GIFTAG_AD1, GIF_AD);
        p.AddQuad(BitBltBuf(), REG_BITBLTBUF);
        p.Close();
        return;
    }
    // All or nothing: an IMAGE tag without its data would make the GIF read
    // the packets after it as pixels.
    const int64_t needed = 2 + 12 * static_cast<int64_t>(Rects()) + 6 * static_cast<int64_t>(Pieces());
    if (list->Full() || list->Limit() - list->mpWrite < needed) {
        list->MarkFull(static_cast<int32_t>(needed));
        return;
    }
    for (int32_t i = 0; i < Rects(); ++i) {
        const TransferRect r = Rect(i);
        {
            DMAAccumulator p(list);
            p.AddQuad(GIFTAG_AD4, GIF_AD);
            p.AddQuad(BitBltBuf(), REG_BITBLTBUF);
            p.AddQuad(static_cast<uint64_t>(r.w) | static_cast<uint64_t>(r.h) << 32, REG_TRXREG);
            p.AddQuad(trxpos(r), REG_TRXPOS);
            p.AddQuad(0, REG_TRXDIR);
            if (!p.Close()) return;
        }
        const char *at = mpPixels + r.offset;
        for (int32_t left = rectQuadwords(*this, r); left > 0;) {
            const int32_t n = left < IMAGE_PIECE_QWORDS ? left : IMAGE_PIECE_QWORDS;
            DMAAccumulator tag(list);
            tag.AddQuad(GIFTAG_IMAGE + static_cast<uint64_t>(n), 0);
            if (!tag.Close()) return;
            // A REF tag's count is the referenced data, not a payload here.
            DMAAccumulator ref(list, DMATAG_REF, 0, EEMAP_addr(at));
            if (!ref.Close()) return;
            ref.mpStart[0] = DMAAccumulator::TagWord(2 * (n + 1), DMATAG_REF, 0, EEMAP_addr(at));
            at += static_cast<size_t>(n) * 16u;
            left -= n;
        }
    }
}

}  // namespace VEXOInternal
