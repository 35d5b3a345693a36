// Render methods: the small command programs that turn one geometry
// primitive into drawing-list data for vector unit 1.
//
// A VEXO::GeoPrim is a pointer to its method followed by one (count, data)
// slot per parameter of the method.  RenderMethod::Draw interprets the
// method's program: it makes the method's microprogram resident in VU1
// program memory and started, makes its textures resident, and appends the
// parameters to the current drawing list wrapped in DMA packets.  Compile
// makes a precompiled copy of a method for one primitive, Release undoes it,
// and Optimize chains the programs of consecutive primitives of a model at
// load time.
//
// Command words: opcode in bits 24-31, a small field b in 16-23, a count n
// in 0-15, operand words after it; a word of 0 ends the program.
//
//  op  operands                                   effect
//   1  descriptor                                 microprogram resident and started
//   2  selector address (s16), n descriptors      descriptor number selector, as 1
//   3  n texture entries                          textures resident
//   4  address A                                  n doublewords from A + 16 x variation
//   5  d, source S, n header words                headers, d doublewords of S, last b words zeroed
//   6  TAR address T, n header words              headers, the registers of the TAR at T + b x variation x 96
//   7  as 5                                       as 5, then the copied render state is patched
//   8  palette P, 3x3 L, m, indices I, n headers  per index: P[j], three lighting rows (prints a line)
//   9  as 8                                       per index: ModelScale x P[j], three lighting rows
//  10  palette P, m, indices I, n headers         per index: P[j]
//  11  as 10                                      per index: ModelScale x P[j]
//  12  d, source S, n header words                headers, d doublewords of S
//  13  m, matrices M, n header words              per matrix: ModelScale x M[i]
//  14  -                                          opens a packet
//  15  -                                          closes it; an empty mark becomes mark..here
//  16  -                                          continues at (bits 0-23) x 4
//  17  -                                          continues at 64 MB + (bits 0-23) x 4
//  18  -                                          a DMA ref tag to the marked block
//  19  -                                          marks the list position, length 0
//  20  n words                                    closes the packet, copies the words (own DMA tag first)
//  21  descriptor, n header words                 packet: headers, the registers of the slot's TAR
//  22  descriptor, n header words                 as 23, then the copied render state is patched
//  23  descriptor, n header words                 packet: headers, the slot's data padded to quadwords
//  25  descriptor, n header words                 packet: headers; then a DMA ref tag to the slot's data
//  27  d, b sources, n header words               headers, d doublewords of source number variation
//
// Palette index lists (opcodes 8 to 11) are u16 entries.  The last header
// word of opcodes 21 to 25 is an UNPACK code whose NUM receives the
// transfer's element count.  A parameter descriptor is byte 0 the slot, byte
// 1 the element size in bytes, byte 2 the elements per counted item.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/cmn/vexo/viewport.h"

namespace VEXO {
// A VU1 microprogram: its size, its upload chain (one piece of three
// quadwords per 256 instructions, then a two-quadword tail ending in FLUSH)
// and its start block (three quadwords ending in MSCAL).
struct VEXOMicroCode {
    int32_t mSize;         // 64-bit instructions
    int32_t mChainLength;  // the upload chain in doublewords
    int32_t mResident;     // VU1 program-memory address, -1 while not resident
    uint64_t *mpStart;
    uint64_t *mpChain;
};
static_assert(sizeof(VEXOMicroCode) == 20);

struct RenderMethodParam {
    const char *mpName;  // null ends the table
    uint32_t mSize;      // element size in bytes
};
static_assert(sizeof(RenderMethodParam) == 8);

struct GeoPrimSlot {
    uint32_t mCount;  // elements of the parameter
    void *mpData;     // for a texture parameter, its VEXO::TAR
};
static_assert(sizeof(GeoPrimSlot) == 8);

class RenderMethod;

struct GeoPrim {
    RenderMethod *mpMethod;
    GeoPrimSlot *Slots() { return reinterpret_cast<GeoPrimSlot *>(this + 1); }
    const GeoPrimSlot *Slots() const { return reinterpret_cast<const GeoPrimSlot *>(this + 1); }
};
static_assert(sizeof(GeoPrim) == 4);

class RenderMethod {
public:
    VEXO_HOOK_ALLOCATED("VEXO::RenderMethod")

    // Appends g's drawing to the current drawing list.
    void Draw(GeoPrim *g);
    // Gives g a compiled copy of this method; 0 when the method record
    // cannot be allocated, or (with a message) when it is compiled already.
    int32_t Compile(GeoPrim *g);
    // Gives g back the method its compiled method came from.
    void Release(GeoPrim *g);
    // Load-time chaining of the k-th primitive of a group: 1 when g stays
    // in the model's list, 0 when it is now reached through an earlier one.
    static int32_t Optimize(GeoPrim *g, int32_t k);

    // The parameter's slot number, or -1 when the method has none so named.
    int32_t FindParam(const char *name) const;

    const uint32_t *mpProgram;
    uint32_t mSize;             // program bytes (compiled methods only)
    RenderMethod *mpSource;     // the method compiled from, 0 as written
    uint32_t mVertexLimit;      // low 16 bits: vertices per batch
    const RenderMethodParam *mpParams;
    const char *mpName;
};
static_assert(sizeof(RenderMethod) == 24);

// The microprogram last started; never reset, so a program already started
// is not started again.
extern VEXOMicroCode *gpCurrentLoadedVUCode;
}  // namespace VEXO

namespace VEXOInternal {
// Variation index of the model being drawn (opcodes 3, 4, 6 and 27).
extern int32_t CurrentVariation;
// Vertex decompression of the model being drawn.
extern GlobalMatrix ModelScale;
// ModelScale: diagonal 128 s, translation -128 s - o (a stored u maps to
// 128 s (u - 1) - o).
void ModelSetScale(const COORD4 &s, const COORD4 &o);

// Opcodes and the words the interpreter writes.
enum : uint32_t {
    RM_MICROCODE = 1, RM_SELECTMICROCODE = 2, RM_TEXTURES = 3, RM_CALLBLOCK = 4, RM_COPY = 5, RM_TARREGS = 6,
    RM_COPYSTATE = 7, RM_PALETTELIT = 8, RM_PALETTELITSCALED = 9, RM_PALETTE = 10, RM_PALETTESCALED = 11,
    RM_COPYPLAIN = 12, RM_MATRICESSCALED = 13, RM_OPEN = 14, RM_CLOSE = 15, RM_JUMP = 16, RM_JUMPHIGH = 17,
    RM_REFMARK = 18, RM_MARK = 19, RM_RAW = 20, RM_PARAMTEX = 21, RM_PARAMSTATE = 22, RM_PARAMCOPY = 23,
    RM_PARAMREF = 25, RM_COPYVARIATION = 27
};
constexpr uint32_t RMWord(uint32_t op, uint32_t n = 0, uint32_t b = 0) {
    return op << 24 | (b & 0xFF) << 16 | (n & 0xFFFF);
}
constexpr uint32_t RMParam(uint32_t slot, uint32_t elementBytes, uint32_t perItem) {
    return (slot & 0xFF) | (elementBytes & 0xFF) << 8 | (perItem & 0xFF) << 16;
}
// Texture entry kinds (bits 30-31).
enum : uint32_t { RMTEX_ADDRESS = 0u << 30, RMTEX_VARIATION = 1u << 30, RMTEX_SLOT = 2u << 30 };

// VU1 program memory: which microprograms are resident.  20 records.
constexpr int32_t VU_PROGRAM_RECORDS = 20;

// Load-time chaining state of Optimize.
struct ChainState {
    uint32_t *mpPrevEnd;      // terminating word of the previous program
    uint64_t *mpPrevCall;     // the previous primitive's call block
    uint64_t *mpCurCall;      // the call block of the program scanned last
    int32_t mMerged;          // primitives whose data was merged
};
extern ChainState gChain;
}  // namespace VEXOInternal
