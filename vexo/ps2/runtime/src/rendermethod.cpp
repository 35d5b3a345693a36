// The render-method interpreter: one pass over a method's program that
// appends a primitive's drawing to the current drawing list.
#include "vexo/include/ps2/vexo/rendermethod.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>

#include "core/kova.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/ps2/vexo/texalloc.h"
#include "vexo/include/ps2/vexo/vualloc.h"
#include "vexo/ps2/runtime/src/rmprogram.h"

namespace VEXO {
// The microprogram most recently started from the list. Interpreter::microcode leaves out the
// start block when the next draw uses the same one, so this must be set to null whenever that
// start may have been lost, as finish does on overflow.
VEXOMicroCode *gpCurrentLoadedVUCode;
}

namespace VEXOInternal {
// Picks among parallel versions of a method's data: it steps 96 bytes per texture record and 16
// bytes per call block, and indexes the source table of RM_COPYVARIATION.
int32_t CurrentVariation;
// Identity until ModelSetScale is called. The scaled matrix opcodes put it on the left of each
// matrix they send.
GlobalMatrix ModelScale = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// Builds a row-major matrix with the translation in its last row. A coordinate v becomes 128 * s *
// (v - 1) - o, so with s = 1 and o = 0 the range 1 to 2 maps to 0 to 128.
void ModelSetScale(const COORD4 &s, const COORD4 &o) {
    float *m = ModelScale.m;
    for (int32_t i = 0; i < 16; ++i) m[i] = 0.0f;
    m[0] = 128.0f * s.x;
    m[5] = 128.0f * s.y;
    m[10] = 128.0f * s.z;
    m[12] = -128.0f * s.x - o.x;
    m[13] = -128.0f * s.y - o.y;
    m[14] = -128.0f * s.z - o.z;
    m[15] = 1.0f;
}
}  // namespace VEXOInternal

namespace {
using namespace VEXOInternal;
using VEXO::GeoPrim;
using VEXO::VEXOMicroCode;

// The marked block of opcodes 18 and 19: a list position and its length.
uint32_t *gpMark;
// 0 means not measured yet: the first RM_CLOSE after a mark fills it in. Mark and length are
// globals, so they outlive a draw and a later method can refer to a block marked by an earlier
// one.
uint32_t gMarkQwc;

// Jumps one draw may take: more means the program loops.
constexpr int32_t MAX_JUMPS = 65536;
// UNPACK writes at most 256 quadwords.
constexpr uint32_t MAX_UNPACK = 256;

template <typename T>
T *at(uint32_t address) {
    return static_cast<T *>(EEMAP_ptr(address));
}

// r = a x b for 4 x 4 row-major matrices: a row of r at a time, each
// element summed from 0 over k in order.
void mul4(const float *a, const float *b, float *r) {
    const __m128 b0 = _mm_loadu_ps(b), b1 = _mm_loadu_ps(b + 4), b2 = _mm_loadu_ps(b + 8), b3 = _mm_loadu_ps(b + 12);
    for (int32_t i = 0; i < 4; ++i) {
        const float *ai = a + i * 4;
        // The order of the additions affects rounding, and adding to 0 turns a first product of -0
        // into +0, so the terms should not be regrouped.
        __m128 s = _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(_mm_set1_ps(ai[0]), b0));
        s = _mm_add_ps(s, _mm_mul_ps(_mm_set1_ps(ai[1]), b1));
        s = _mm_add_ps(s, _mm_mul_ps(_mm_set1_ps(ai[2]), b2));
        s = _mm_add_ps(s, _mm_mul_ps(_mm_set1_ps(ai[3]), b3));
        _mm_storeu_ps(r + i * 4, s);
    }
}

// Lives for one draw. It writes through its own cursor, mpCur, and hands the position back to the
// list in finish, or around texture uploads, which write to the list themselves. An overflow sets
// mFailed, which blocks further writes until finish takes the draw back.
class Interpreter {
public:
    Interpreter(const VEXO::RenderMethod *method, GeoPrim *g, VifListAccumulator *list)
        : mpMethod(method), mpPrim(g), mpList(list) {
        mpCur = reinterpret_cast<uint32_t *>(list->mpWrite);
        // Until a texture command moves it, an overflow takes back the whole draw.
        mpSafe = mpCur;
        mpLimit = reinterpret_cast<uint32_t *>(list->Limit());
        // Slots are numbered by their place in the parameter table, which ends at an entry without
        // a name. FindParam counts the same way.
        for (const VEXO::RenderMethodParam *p = method->mpParams; p && p->mpName; ++p) ++mSlots;
    }

    void Run(const uint32_t *p);

private:
    // Failure sticks: once one write does not fit, a smaller one after it is refused too, so the
    // list never holds a draw with a gap in the middle. The size of the first refused write is
    // kept for MarkFull.
    bool room(int32_t words) {
        if (mFailed) return false;
        if (mpLimit - mpCur >= words) return true;
        mFailed = true;
        mWanted = words;
        return false;
    }
    void put(uint32_t w) {
        if (room(1)) *mpCur++ = w;
    }
    void put64(uint64_t w) {
        if (!room(2)) return;
        // The cursor may stand on an odd 32-bit word, so the value is copied rather than stored
        // through a 64-bit pointer.
        std::memcpy(mpCur, &w, 8);
        mpCur += 2;
    }
    void copy(const void *src, uint32_t words) {
        if (!words) return;
        if (!src) {
            // A source never filled in (a compiled slot without data): the
            // words are left out rather than read from address 0.
            VEXO::PrintMessage(0, "RenderMethod: %u words from a null source skipped.\n", words);
            return;
        }
        if (!room(static_cast<int32_t>(words))) return;
        std::memcpy(mpCur, src, words * 4u);
        mpCur += words;
    }
    // Reserves a quadword for a DMA tag whose length is not known until close. When a block is
    // already open nothing happens, so commands in a row share one tag.
    void open() {
        if (mpOpen || !room(4)) return;
        mpOpen = mpCur;
        mpCur += 4;
    }
    void close() {
        if (!mpOpen) return;
        while ((mpCur - mpOpen) & 3) put(0);
        if (mFailed) return;
        // The length leaves out the tag's own quadword. Ten data words after the 4 tag words make
        // 14, padded to 16, so the count is 16 / 4 - 1 = 3.
        const uint64_t tag = RMTag(static_cast<uint32_t>((mpCur - mpOpen) / 4 - 1), DMAID_CNT);
        std::memcpy(mpOpen, &tag, 8);
        std::memset(mpOpen + 2, 0, 8);
        mpOpen = nullptr;
    }
    // The header words, the last with the element count as NUM.
    void headers(const uint32_t *h, uint32_t n, uint32_t num) {
        if (!n) return;
        copy(h, n - 1);
        // The stored word must have bits 16 to 23 clear, as the count is ORed in. 256 elements
        // become 0 there, which UNPACK reads as 256; this is why slot accepts up to MAX_UNPACK.
        put(h[n - 1] | (num & 0xFFu) << 16);
    }
    // The slot of a parameter descriptor, or null (with a message) when the
    // method has no such slot or the transfer is too large for one UNPACK.
    const VEXO::GeoPrimSlot *slot(uint32_t desc, uint32_t &elements, uint32_t &bytes) {
        // From the lowest byte up: slot number, bytes per element, elements per counted item.
        // Descriptor 0x021003 with a count of 10 means slot 3, 20 elements of 16 bytes, 320 bytes
        // in all.
        const uint32_t p = desc & 0xFF, e = desc >> 8 & 0xFF, k = desc >> 16 & 0xFF;
        if (p >= mSlots) {
            VEXO::PrintMessage(0, "RenderMethod: parameter slot %u of a method with %u; transfer skipped.\n", p,
                               mSlots);
            return nullptr;
        }
        const VEXO::GeoPrimSlot *s = &mpPrim->Slots()[p];
        elements = s->mCount * k;
        bytes = elements * e;
        if (elements > MAX_UNPACK || (bytes && !s->mpData)) {
            VEXO::PrintMessage(0, "RenderMethod: parameter slot %u: %u elements%s; transfer skipped.\n", p, elements,
                               s->mpData ? " are more than one unpack" : " without data");
            return nullptr;
        }
        if (bytes && !VEXO::DynamicLoader::PublishedHolds(s->mpData, bytes)) {
            VEXO::PrintMessage(0, "RenderMethod: parameter slot %u: %u bytes run past its variable; transfer skipped.\n",
                               p, bytes);
            return nullptr;
        }
        return s;
    }
    void microcode(VEXOMicroCode *code);
    void textures(const uint32_t *entries, uint32_t n);
    void tarRegisters(const VEXO::TAR *tar);
    void patchState(uint32_t *image);
    void lightingRows(const float *matrix, const float *rows);
    void finish();

    const VEXO::RenderMethod *mpMethod;
    GeoPrim *mpPrim;
    VifListAccumulator *mpList;
    // mpOpen points at the reserved tag of the open block and is null when none is open.
    uint32_t *mpCur, *mpLimit, *mpOpen = nullptr;
    uint32_t *mpSafe;  // nothing before this is taken back if the list overflows
    uint32_t mSlots = 0;
    bool mFailed = false;
    int32_t mWanted = 0;
};

// Upload and start are decided separately: a program already resident is not uploaded again, and
// one that was also the last started needs neither. A null program is ignored.
void Interpreter::microcode(VEXOMicroCode *code) {
    if (!code) return;
    // The upload chain and the start block carry their own DMA tags.
    close();
    // -1 marks a program without a place in VU1 program memory. Alloc stores the place it finds in
    // mResident.
    if (code->mResident == -1) {
        VUmuAlloc *alloc = DevicePrivate::gpVUAllocator;
        const int32_t size = (code->mSize + 1) & ~1;
        if (!alloc || alloc->Alloc(size, &code->mResident) < 0) {
            VEXO::PrintMessage(0, "RenderMethod: a microprogram of %d instructions does not fit VU1 program memory\n",
                               code->mSize);
            KOVA_abortmessage("RenderMethod: a microprogram of %d instructions does not fit VU1 program memory",
                              code->mSize);
            return;
        }
        // The chain is counted in 64-bit words: 6 for each piece and 4 at the end. A length of 16
        // gives (16 - 4) / 6 = 2 pieces, and the 8 32-bit words after them are copied last.
        const uint32_t pieces = code->mChainLength > 4 ? static_cast<uint32_t>(code->mChainLength - 4) / 6 : 0;
        const uint32_t *chain = reinterpret_cast<const uint32_t *>(code->mpChain);
        for (uint32_t i = 0; i < pieces; ++i) {
            uint32_t *piece = mpCur;
            copy(chain + i * 12, 12);
            // The load address is put into the copy, not the stored chain, so the program can be
            // placed elsewhere next time. Pieces lie 256 instructions apart: with the program at
            // 100, the second loads at 356.
            if (!mFailed) piece[7] |= static_cast<uint32_t>(code->mResident) + 256 * i;
        }
        copy(chain + pieces * 12, 8);
    }
    if (code != VEXO::gpCurrentLoadedVUCode) {
        uint32_t *start = mpCur;
        copy(code->mpStart, 12);
        // Replaces the last word of the start block with a call to the address where the program
        // was placed.
        if (!mFailed) start[11] = VIFCMD_MSCAL << 24 | (static_cast<uint32_t>(code->mResident) & 0xFFFF);
        VEXO::gpCurrentLoadedVUCode = code;
    }
}

// Makes the listed textures resident before the draw uses them. The top two bits of an entry
// choose its source: 0 is a fixed address, 1 an address stepped by the variation, 2 a parameter
// slot. Entries that yield no texture are passed over.
void Interpreter::textures(const uint32_t *entries, uint32_t n) {
    TexAlloc *alloc = DevicePrivate::gpTexAllocator;
    VifListAccumulator *gif = DmaMgr::gpCurGifAcc;
    // Texture uploads write barriers into the drawing list themselves.
    close();
    if (mFailed || !alloc) return;
    uint32_t *vifStart = mpCur;
    uint64_t *gifStart = gif ? gif->mpWrite : nullptr;
    bool retried = false;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t e = entries[i], kind = e >> 30;
        VEXO::TAR *tar = nullptr;
        if (kind == 0) tar = at<VEXO::TAR>(e & 0x3FFFFFFFu);
        else if (kind == 1) tar = at<VEXO::TAR>((e & 0x3FFFFFFFu) + static_cast<uint32_t>(CurrentVariation) * 96u);
        else if (kind == 2 && (e & 0xFF) < mSlots) tar = static_cast<VEXO::TAR *>(mpPrim->Slots()[e & 0xFF].mpData);
        if (!tar) continue;
        alloc->mFlushed = 0;
        // Use appends through the list's own write pointer, so the cursor is handed over before
        // the call and read back after it.
        mpList->mpWrite = reinterpret_cast<uint64_t *>(mpCur);
        tar->Extension().Use();
        mpCur = reinterpret_cast<uint32_t *>(mpList->mpWrite);
        if (alloc->mFlushed && !retried) {
            // Video memory had to be emptied: what the earlier entries sent
            // is gone from it, so every entry is made resident again.
            retried = true;
            // Both lists go back to where this command began, so uploads that no longer count are
            // not sent. The retried flag allows this once; textures that cannot all fit together
            // would otherwise restart the loop forever.
            mpList->mpWrite = reinterpret_cast<uint64_t *>(vifStart);
            if (gif) gif->mpWrite = gifStart;
            VEXO::TARExtension::FlushAll();
            mpCur = reinterpret_cast<uint32_t *>(mpList->mpWrite);
            // Wraps round to 0 in the loop's increment, so the entries start over from the first.
            i = static_cast<uint32_t>(-1);
            continue;
        }
        VEXO::TARExtension &ext = tar->Extension();
        const VEXOInternal::TARSharedData *rec = ext.Shared();
        // The shared record remembers one overlay. If it is not this texture's, another user of
        // the record has replaced it and it is sent again.
        if (rec && rec->mpOverlay != static_cast<const void *>(ext.GetOverlay())) ext.UploadOverlay();
        mpCur = reinterpret_cast<uint32_t *>(mpList->mpWrite);
    }
    // Texture uploads up to here stay in the list even if the rest of the draw overflows.
    mpSafe = mpCur;
}

// Writes 14 registers, 28 words, in either case: a null texture gives zeros, so the size announced
// by the headers still holds.
void Interpreter::tarRegisters(const VEXO::TAR *tar) {
    uint64_t regs[14] = {};
    if (tar) tar->Extension().OutputGifTags(regs);
    copy(regs, 28);
}

// Fits a copied state block to the current frame. Words 10 and 11 hold the register list of its
// GIF tag; words 20, 24 and 28 start the FRAME, ZBUF and FBA values. The image must reach at least
// to word 29.
void Interpreter::patchState(uint32_t *image) {
    uint64_t regs, frame, zbuf, fba;
    std::memcpy(&regs, image + 10, 8);
    std::memcpy(&frame, image + 20, 8);
    std::memcpy(&zbuf, image + 24, 8);
    std::memcpy(&fba, image + 28, 8);
    const uint64_t rtFrame = GifState::sRuntimeFRAME, rtZbuf = GifState::sRuntimeZBUF, rtFba = GifState::sRuntimeFBA;
    // A descriptor of 0xE means the block sets the register itself: its write mask in the upper
    // half is kept and the buffer fields come from the runtime value. Mask 0xFF000000 with a
    // runtime 0xA0046 gives 0xFF000000000A0046. With another descriptor the whole runtime value is
    // used. ZBUF and FBA follow the same pattern, keeping one bit each.
    frame = ((regs >> 8) & 0xF) == 0xE ? (frame & 0xFFFFFFFF00000000ull) | (rtFrame & 0xFFFFFFFFull) : rtFrame;
    zbuf = ((regs >> 12) & 0xF) == 0xE ? (zbuf & 1ull << 32) | (rtZbuf & ~(1ull << 32)) : rtZbuf;
    fba = ((regs >> 16) & 0xF) == 0xE ? (fba & 1ull) | (rtFba & ~1ull) : rtFba;
    // Clears the lowest bit of the three descriptors, turning 0xF, which skips the register, into
    // 0xE, which writes it. A descriptor that was 0xE is unchanged.
    regs &= ~(1ull << 8 | 1ull << 12 | 1ull << 16);
    std::memcpy(image + 10, &regs, 8);
    std::memcpy(image + 20, &frame, 8);
    std::memcpy(image + 24, &zbuf, 8);
    std::memcpy(image + 28, &fba, 8);
}

// The lighting rows of a palette matrix: its upper 3 x 3 through the model
// matrix, made orthonormal row by row, each row e written as
// e.x L0 + e.y L1 + e.z L2.
void Interpreter::lightingRows(const float *matrix, const float *rows) {
    const float *g = gGlobalModelMatrix.m;
    float r[3][3];
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j)
            r[i][j] = matrix[i * 4 + 0] * g[0 * 4 + j] + matrix[i * 4 + 1] * g[1 * 4 + j] +
                      matrix[i * 4 + 2] * g[2 * 4 + j];
    for (int32_t i = 0; i < 3; ++i) {
        // Takes out of row i its share along each earlier row. Those rows must already have length
        // 1, so each row is normalised before the next begins; row 0 keeps its direction.
        for (int32_t k = 0; k < i; ++k) {
            const float d = r[i][0] * r[k][0] + r[i][1] * r[k][1] + r[i][2] * r[k][2];
            for (int32_t j = 0; j < 3; ++j) r[i][j] -= d * r[k][j];
        }
        const float len = std::sqrt(r[i][0] * r[i][0] + r[i][1] * r[i][1] + r[i][2] * r[i][2]);
        // A degenerate row stays 0 rather than becoming NaN.
        for (int32_t j = 0; j < 3; ++j) r[i][j] = len > 0.0f ? r[i][j] / len : 0.0f;
    }
    for (int32_t i = 0; i < 3; ++i) {
        float out[4];
        for (int32_t c = 0; c < 4; ++c) out[c] = r[i][0] * rows[c] + r[i][1] * rows[4 + c] + r[i][2] * rows[8 + c];
        copy(out, 4);
    }
}

// Walks the program until a zero word, an overflow or too many jumps, and in each case ends in
// finish.
void Interpreter::Run(const uint32_t *p) {
    int32_t jumps = 0;
    while (*p && !mFailed) {
        const uint32_t w = *p, op = RMOp(w), n = RMCount(w), b = RMField(w);
        // Worked out before the command runs, so a command that is skipped still has its operands
        // stepped over.
        const uint32_t *next = p + 1 + RMOperands(p);
        switch (op) {
        case RM_MICROCODE:
            microcode(at<VEXOMicroCode>(p[1]));
            break;
        case RM_SELECTMICROCODE: {
            // The selector is read from memory at draw time, so the choice can change without
            // touching the program. Valid values are 0 to n - 1.
            const int16_t sel = *at<const int16_t>(p[1]);
            if (sel < 0 || static_cast<uint32_t>(sel) >= n)
                VEXO::PrintMessage(0, "RenderMethod: microprogram selector %d of %u; skipped.\n", sel, n);
            else
                microcode(at<VEXOMicroCode>(p[2 + sel]));
            break;
        }
        case RM_TEXTURES:
            textures(p + 1, n);
            break;
        case RM_CALLBLOCK:
            close();
            // n counts 64-bit words, so the 2 that Compile writes copies one quadword, a DMA tag.
            // Variation 3 takes the one 48 bytes on. The open block is closed first, as a tag
            // inside its data would be sent as data.
            copy(at<uint32_t>(p[1] + 16u * static_cast<uint32_t>(CurrentVariation)), n * 2);
            break;
        case RM_COPY:
        case RM_COPYSTATE:
        case RM_COPYPLAIN: {
            copy(p + 3, n);
            uint32_t *data = mpCur;
            // p[1] counts 64-bit words. For a 20-byte parameter Compile stores 4 and a padding of
            // 3: 8 words are written, 5 read from the source and 3 zeros. The padding is capped at
            // the total, so the subtraction below cannot wrap.
            const uint32_t words = p[1] * 2, zero = op == RM_COPYPLAIN ? 0 : b < words ? b : words;
            const uint32_t *source = at<uint32_t>(p[2]);
            // The last b words are written as zeros, never read: they lie
            // past the end of the source's data.
            copy(source, words - zero);
            if (mFailed || !source) break;
            for (uint32_t i = 0; i < zero; ++i) put(0);
            // patchState reaches word 29, so blocks shorter than 32 words are left as they are.
            if (op == RM_COPYSTATE && words >= 32 && !mFailed) patchState(data);
            break;
        }
        case RM_TARREGS:
            copy(p + 2, n);
            // b scales the step: with 0, each variation uses the same texture.
            tarRegisters(at<VEXO::TAR>(p[1] + b * static_cast<uint32_t>(CurrentVariation) * 96u));
            break;
        case RM_PALETTELIT:
        case RM_PALETTELITSCALED:
        case RM_PALETTE:
        case RM_PALETTESCALED: {
            // The comparison relies on the two lit opcodes being numbered before the two unlit
            // ones. The lit forms carry one more operand, the light rows, which moves the operands
            // after it along by one.
            const bool lit = op <= RM_PALETTELITSCALED, scaled = op == RM_PALETTELITSCALED || op == RM_PALETTESCALED;
            const float *palette = at<float>(p[1]);
            const float *rows = lit ? at<float>(p[2]) : nullptr;
            const uint32_t m = lit ? p[3] : p[2];
            const uint16_t *index = at<uint16_t>(lit ? p[4] : p[3]);
            const uint32_t *h = p + (lit ? 5 : 4);
            if (op == RM_PALETTELIT)
                VEXO::Print("PALLETMATRIX_UPLOAD: vifcnt = %d, addr = %p, count = %d\n", static_cast<int>(n),
                            static_cast<const void *>(palette), static_cast<int>(m));
            copy(h, n);
            for (uint32_t i = 0; i < m && !mFailed; ++i) {
                // The index table picks matrices of 16 floats: index 3 starts at float 48.
                const float *pj = palette + index[i] * 16u;
                float out[16];
                if (scaled) mul4(ModelScale.m, pj, out);
                else std::memcpy(out, pj, sizeof out);
                copy(out, 16);
                // Takes the palette matrix without ModelScale, so the scale does not reach the
                // lighting. A lit entry is 16 + 12 = 28 words.
                if (lit) lightingRows(pj, rows);
            }
            break;
        }
        case RM_MATRICESSCALED: {
            const float *mats = at<float>(p[2]);
            copy(p + 3, n);
            for (uint32_t i = 0; i < p[1] && !mFailed; ++i) {
                float out[16];
                // Unlike the palette opcodes, this takes the matrices in the order they are
                // stored, without an index table.
                mul4(ModelScale.m, mats + i * 16u, out);
                copy(out, 16);
            }
            break;
        }
        case RM_OPEN:
            open();
            break;
        case RM_CLOSE:
            close();
            // Measures the marked block at the first close after the mark, when its padding is in
            // place. Later closes leave the length alone.
            if (!gMarkQwc && gpMark && mpCur >= gpMark) gMarkQwc = static_cast<uint32_t>((mpCur - gpMark) / 4);
            break;
        case RM_JUMP:
        case RM_JUMPHIGH:
            if (++jumps > MAX_JUMPS) {
                VEXO::PrintMessage(0, "RenderMethod: the program at %p loops; draw ended.\n",
                                   static_cast<const void *>(mpMethod->mpProgram));
                next = nullptr;
                break;
            }
            // The 24-bit field counts words and so reaches 64 MB; RM_JUMPHIGH adds 64 MB for
            // targets above that. A field of 0x100000 means byte address 0x400000. Optimize writes
            // such words over the end of a program to chain it to the next.
            next = at<uint32_t>((op == RM_JUMPHIGH ? 64u << 20 : 0u) + (w & 0xFFFFFFu) * 4u);
            break;
        case RM_REFMARK:
            if (!gpMark) {
                VEXO::PrintMessage(0, "RenderMethod: a reference to the marked block with no mark; skipped.\n");
                break;
            }
            close();
            // Sends the marked block again by reference instead of copying it. The zero word pair
            // after the tag completes its quadword and is read as two VIF NOPs.
            put64(RMTag(gMarkQwc, DMAID_REF, EEMAP_addr(gpMark)));
            put64(0);
            break;
        case RM_MARK:
            gpMark = mpCur;
            // Arms the measurement again for the new block.
            gMarkQwc = 0;
            break;
        case RM_RAW:
            // Raw words start with a DMA tag of their own, so they cannot go inside an open block.
            close();
            copy(p + 1, n);
            break;
        case RM_PARAMTEX: {
            uint32_t elements = 0, bytes = 0;
            // Checked before open and headers, so a rejected slot leaves no header without its
            // data. The other parameter opcodes keep the same order.
            const VEXO::GeoPrimSlot *s = slot(p[1], elements, bytes);
            if (!s) break;
            open();
            headers(p + 2, n, elements);
            tarRegisters(static_cast<const VEXO::TAR *>(s->mpData));
            break;
        }
        case RM_PARAMSTATE:
        case RM_PARAMCOPY: {
            uint32_t elements = 0, bytes = 0;
            const VEXO::GeoPrimSlot *s = slot(p[1], elements, bytes);
            if (!s) break;
            open();
            headers(p + 2, n, elements);
            uint32_t *data = mpCur;
            // Rounded up to whole quadwords: 20 bytes take 8 words. The space is cleared first, so
            // the bytes after the data are 0.
            const uint32_t words = (bytes + 15) / 16 * 4;
            if (!room(static_cast<int32_t>(words))) break;
            std::memset(mpCur, 0, words * 4u);
            if (bytes) std::memcpy(mpCur, s->mpData, bytes);
            mpCur += words;
            if (op == RM_PARAMSTATE && bytes >= 128) patchState(data);
            break;
        }
        case RM_PARAMREF: {
            uint32_t elements = 0, bytes = 0;
            const VEXO::GeoPrimSlot *s = slot(p[1], elements, bytes);
            if (!s) break;
            open();
            headers(p + 2, n, elements);
            // The headers end their block here, since the data follows under its own REF tag.
            close();
            // The data is not copied, so it must stay in place and unchanged until the DMA has
            // read it. Lengths round up: 100 bytes are sent as 7 quadwords.
            put64(RMTag((bytes + 15) / 16, DMAID_REF, EEMAP_addr(s->mpData)));
            put64(0);
            break;
        }
        case RM_COPYVARIATION: {
            // Operands are the length in 64-bit words, then b source addresses, one for each
            // variation, then the n header words.
            const uint32_t *sources = p + 2;
            copy(p + 2 + b, n);
            if (CurrentVariation < 0 || static_cast<uint32_t>(CurrentVariation) >= b) {
                VEXO::PrintMessage(0, "RenderMethod: variation %d of %u sources; data skipped.\n",
                                   static_cast<int>(CurrentVariation), b);
                break;
            }
            copy(at<uint32_t>(sources[CurrentVariation]), p[1] * 2);
            break;
        }
        default:
            break;
        }
        if (!next) break;
        p = next;
    }
    finish();
}

void Interpreter::finish() {
    close();
    // The list counts in 64-bit words, so an odd 32-bit word is filled up before the position is
    // handed back.
    if ((mpCur - reinterpret_cast<uint32_t *>(mpList->mpWrite)) & 1) put(0);
    if (!mFailed) {
        mpList->mpWrite = reinterpret_cast<uint64_t *>(mpCur);
        return;
    }
    // The draw does not fit the list: everything it wrote after the last
    // texture barrier is taken back, and since microprogram uploads and
    // starts may be among it, the next draw uploads and starts afresh.
    mpList->mpWrite = reinterpret_cast<uint64_t *>(mpSafe);
    // The refused size is in 32-bit words, halved to the list's 64-bit ones.
    mpList->MarkFull(mWanted / 2);
    if (DevicePrivate::gpVUAllocator) DevicePrivate::gpVUAllocator->Flush();
    VEXO::gpCurrentLoadedVUCode = nullptr;
}
}  // namespace

// Does nothing without a primitive, a current list or a program. A list marked full is skipped as
// well, so draws after an overflow are not interpreted in vain.
void VEXO::RenderMethod::Draw(GeoPrim *g) {
    VifListAccumulator *list = DmaMgr::gpCurVifAcc;
    if (!g || !list || list->Full() || !mpProgram) return;
    Interpreter(this, g, list).Run(mpProgram);
}

// The result is the slot number that parameter descriptors use, or -1 when no name matches. With
// two equal names the first wins.
int32_t VEXO::RenderMethod::FindParam(const char *name) const {
    int32_t i = 0;
    for (const RenderMethodParam *p = mpParams; p && p->mpName; ++p, ++i)
        if (std::strcmp(p->mpName, name) == 0) return i;
    return -1;
}
