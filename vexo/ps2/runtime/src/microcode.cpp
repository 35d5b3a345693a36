// The microprogram descriptors: each program's block (header, then
// padding), its upload chain and its start block.
#include "vexo/include/ps2/vexo/microcode.h"

#include <cstring>

#include "platform/gs/vu1/vu1.h"
#include "platform/memory/eemap.h"
#include "vexo/ps2/runtime/src/rmprogram.h"

namespace {
using namespace VEXOInternal;

// Prepares the VIF1 data that loads each microprogram and sets up its double buffering. One macro
// list drives everything: it creates static storage for each program, defines its public
// descriptor, and has a static Builder fill both before main runs. The descriptors then point into
// that storage, which lasts as long as the program and must not be freed.
constexpr uint32_t VIF_NOP = 0, VIF_FLUSH = 0x11000000u, VIF_STCYCL44 = 0x01000404u, VIF_STMASK = 0x20000000u,
                   VIF_STMOD0 = 0x05000000u, VIF_BASE = 0x03000000u, VIF_OFFSET = 0x02000000u, VIF_MPG = 0x4A000000u;
constexpr int32_t PIECE = 256;

constexpr int32_t pieces(int32_t size) { return (size + PIECE - 1) / PIECE; }

// One program's storage: its block (rounded up to whole quadwords), its
// upload chain and its start block.
template <int32_t Size>
struct Program {
    alignas(16) uint64_t block[(Size + 1) & ~1];
    // Three quadwords a piece plus two for the tail, in 64-bit words: size 600 makes 3 pieces and
    // 22 words, matching mChainLength.
    alignas(16) uint64_t chain[(pieces(Size) * 3 + 2) * 2];
    alignas(16) uint64_t start[6];
};

void put(uint64_t *qw, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    qw[0] = a | static_cast<uint64_t>(b) << 32;
    qw[1] = c | static_cast<uint64_t>(d) << 32;
}

template <int32_t Size>
void build(Program<Size> &p, VEXO::VEXOMicroCode &code, uint32_t id, uint32_t base, uint32_t offset) {
    std::memset(p.block, 0, sizeof p.block);
    VU1_header(id, Size, p.block);
    const int32_t n = pieces(Size);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t count = Size - i * PIECE < PIECE ? Size - i * PIECE : PIECE;
        uint64_t *piece = p.chain + i * 6;
        piece[0] = RMTag(1, DMAID_CNT);
        piece[1] = 0;
        // MPG's count field has 8 bits and reads 0 as 256, so a full piece is stored as 0. The
        // code sits in the last word because the instructions must follow it directly.
        put(piece + 2, VIF_NOP, VIF_NOP, VIF_NOP, VIF_MPG | static_cast<uint32_t>(count & 0xFF) << 16);
        // DMA counts quadwords, so 87 instructions round up to 44; the block's even size keeps
        // that read inside it.
        piece[4] = RMTag(static_cast<uint32_t>((count + 1) / 2), DMAID_REF, EEMAP_addr(p.block + i * PIECE));
        piece[5] = 0;
    }
    uint64_t *tail = p.chain + n * 6;
    tail[0] = RMTag(1, DMAID_CNT);
    tail[1] = 0;
    put(tail + 2, VIF_NOP, VIF_NOP, VIF_NOP, VIF_FLUSH);
    p.start[0] = RMTag(2, DMAID_CNT);
    p.start[1] = 0;
    put(p.start + 2, VIF_FLUSH, VIF_STCYCL44, VIF_STMASK, 0);
    // BASE must precede OFFSET, since OFFSET resets the current buffer address to BASE.
    put(p.start + 4, VIF_STMOD0, VIF_BASE | base, VIF_OFFSET | offset, 0);
    code.mSize = Size;
    code.mChainLength = n * 6 + 4;
    code.mResident = -1;
    code.mpStart = p.start;
    code.mpChain = p.chain;
}

#define VEXO_PROGRAM_STORAGE(name, size, base, offset) Program<size> g##name;
VEXO_MICROPROGRAMS(VEXO_PROGRAM_STORAGE)
#undef VEXO_PROGRAM_STORAGE

struct Builder {
    Builder() {
#define VEXO_BUILD_PROGRAM(name, size, base, offset) \
    build(g##name, name##0__VEXOMicroCode, VUPROG_##name, base, offset);
        VEXO_MICROPROGRAMS(VEXO_BUILD_PROGRAM)
#undef VEXO_BUILD_PROGRAM
    }
};
}  // namespace

#define VEXO_DEFINE_MICROCODE(name, size, base, offset) VEXO::VEXOMicroCode name##0__VEXOMicroCode;
VEXO_MICROPROGRAMS(VEXO_DEFINE_MICROCODE)
#undef VEXO_DEFINE_MICROCODE

namespace {
// After the descriptors, so they are built once they exist.
Builder gBuilder;
}  // namespace

// Matches by address, so a copied descriptor or null gives nullptr.
const uint64_t *VEXOInternal::MicroProgramBlock(const VEXO::VEXOMicroCode *code) {
#define VEXO_BLOCK_OF(name, size, base, offset) \
    if (code == &name##0__VEXOMicroCode) return g##name.block;
    VEXO_MICROPROGRAMS(VEXO_BLOCK_OF)
#undef VEXO_BLOCK_OF
    return nullptr;
}
