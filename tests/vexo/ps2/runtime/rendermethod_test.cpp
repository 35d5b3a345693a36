// Render methods: the words each opcode writes, microprogram residency over
// frames, texture residency retries, compiled and chained methods drawing
// what the originals draw, and the built-in methods' programs.
#include "vexo/include/ps2/vexo/rendermethod.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/kova.h"
#include "core/mem.h"
#include "core/shape.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/vu1/vu1.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "tests/support/abortlog.h"
#include "tests/support/vexodevice.h"
#include "tests/vexo/ps2/runtime/vexotestmem.h"
#include "tests/vexo/ps2/runtime/gouraudstandin.h"
#include "tools/lib/rendermethodwriter.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/microcode.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/ps2/vexo/texalloc.h"
#include "vexo/include/ps2/vexo/vualloc.h"

namespace {
using namespace VEXOInternal;
using VEXO::GeoPrim;
using VEXO::GeoPrimSlot;
using VEXO::RenderMethod;
using VEXO::VEXOMicroCode;
using Words = std::vector<uint32_t>;

using vexotest::addr;
using vexotest::keep;
using vexotest::printed;
using vexotest::ram;
using vexotest::ramWords;
uint32_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// A GeoPrim and its slots in console memory.
struct Prim {
    GeoPrim head;
    GeoPrimSlot slots[24];
};

// DMA tags as the list holds them.
Words cnt(uint32_t qwc) { return {qwc | 0x10000000u, 0, 0, 0}; }
Words ref(uint32_t qwc, uint32_t address) { return {qwc | 0x30000000u, address, 0, 0}; }
Words operator+(Words a, const Words &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr uint32_t UNPACK = 0x6C008000u;  // V4-32 relative to TOPS
const Words HDR = {0, 0, 0, UNPACK};
constexpr uint32_t LISTSTART = 0xDEADBEEFu;  // the list position the draw began at

// A microprogram descriptor of its own: a block with the program header,
// upload pieces and the start block, as the library's descriptors have.
VEXOMicroCode *makeDescriptor(uint32_t id, int32_t size, uint32_t base = 3, uint32_t offset = 510) {
    uint64_t *block = ram<uint64_t>(static_cast<size_t>(size + 1));
    VU1_header(id, static_cast<uint32_t>(size), block);
    const int32_t pieces = (size + 255) / 256;
    uint64_t *chain = ram<uint64_t>(static_cast<size_t>(pieces * 6 + 4));
    for (int32_t i = 0; i < pieces; ++i) {
        const uint32_t count = static_cast<uint32_t>(size - i * 256 < 256 ? size - i * 256 : 256);
        chain[i * 6] = 0x10000001u;
        chain[i * 6 + 3] = uint64_t{0x4A000000u | (count & 0xFF) << 16} << 32;
        chain[i * 6 + 4] = ((count + 1) / 2) | 0x30000000ull | uint64_t{addr(block + i * 256)} << 32;
    }
    chain[pieces * 6] = 0x10000001u;
    chain[pieces * 6 + 3] = uint64_t{0x11000000u} << 32;
    uint64_t *start = ram<uint64_t>(6);
    start[0] = 0x10000002u;
    start[2] = 0x11000000ull | uint64_t{0x01000404u} << 32;
    start[3] = 0x20000000u;
    start[4] = 0x05000000ull | uint64_t{0x03000000u | base} << 32;
    start[5] = 0x02000000u | offset;
    VEXOMicroCode *d = ram<VEXOMicroCode>(1);
    *d = VEXOMicroCode{size, pieces * 6 + 4, -1, start, chain};
    return d;
}

// What the first draw of a descriptor resident at address writes: its
// upload chain, then its start block.
Words uploadAndStart(const VEXOMicroCode *d, uint32_t address, bool upload = true, bool start = true) {
    Words w;
    const uint32_t *chain = reinterpret_cast<const uint32_t *>(d->mpChain);
    const int32_t pieces = (d->mChainLength - 4) / 6;
    if (upload) {
        w.assign(chain, chain + d->mChainLength * 2);
        for (int32_t i = 0; i < pieces; ++i) w[static_cast<size_t>(i * 12 + 7)] |= address + 256u * i;
    }
    if (start) {
        const uint32_t *s = reinterpret_cast<const uint32_t *>(d->mpStart);
        w.insert(w.end(), s, s + 11);
        w.push_back(0x14000000u | address);
    }
    return w;
}

class RenderMethodTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        VU1_reset();
        makeDevice();
        printed.clear();
        VEXO::SetPrintHandler(keep);
        CurrentVariation = 0;
        GifState::sRuntimeFRAME = GifState::sRuntimeZBUF = GifState::sRuntimeFBA = 0;
        for (int i = 0; i < 16; ++i) gGlobalModelMatrix.m[i] = i % 5 == 0 ? 1.0f : 0.0f;
        ModelScale = gGlobalModelMatrix;
    }
    void TearDown() override {
        VEXO::SetPrintHandler(nullptr);
        VEXODEVICETEST::TearDown();
    }
    // A method over a program in console memory with slots parameters.
    static RenderMethod *method(const Words &program, int32_t slots) {
        auto *params = ram<VEXO::RenderMethodParam>(static_cast<size_t>(slots + 1));
        for (int32_t i = 0; i < slots; ++i) params[i] = {"p", 4};
        RenderMethod *m = ram<RenderMethod>(1);
        *m = RenderMethod{ramWords(program), 0, nullptr, 0, params, "test"};
        return m;
    }
    static Prim *prim(RenderMethod *m) {
        Prim *p = ram<Prim>(1);
        p->head.mpMethod = m;
        return p;
    }
    // The words one draw appends to the current drawing list.
    static Words draw(Prim *p) {
        const uint32_t *before = reinterpret_cast<const uint32_t *>(DmaMgr::gpCurVifAcc->mpWrite);
        p->head.mpMethod->Draw(&p->head);
        const uint32_t *after = reinterpret_cast<const uint32_t *>(DmaMgr::gpCurVifAcc->mpWrite);
        return Words(before, after);
    }
    static void frame() {
        DmaMgr *mgr = DevicePrivate::gpDmaMgr;
        mgr->SwapAcc();
        ASSERT_EQ(mgr->ExecuteLists(), 1);
        mgr->WaitForDMACompletion();
    }
};

TEST_F(RenderMethodTest, EachOpcodeWritesItsWords) {
    uint32_t *src = ramWords({1, 2, 3, 4, 5, 6, 7, 8});
    uint32_t *src2 = ramWords({21, 22, 23, 24});
    uint32_t *blocks = ramWords({0xA0, 0xA1, 0xA2, 0xA3, 0xB0, 0xB1, 0xB2, 0xB3});
    uint32_t *five = ramWords({101, 102, 103, 104, 105});
    int16_t *selector = ram<int16_t>(1);
    *selector = 1;
    // ModelScale for s = (1, 2, 3), o = (1, 1, 1); a translation matrix.
    ModelSetScale({1, 2, 3, 0}, {1, 1, 1, 0});
    float *matrix = ram<float>(16);
    for (int i = 0; i < 16; ++i) matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    matrix[12] = 10, matrix[13] = 20, matrix[14] = 30;
    const Words scaled = {bits(128), 0, 0, 0, 0, bits(256), 0, 0, 0, 0, bits(384), 0,
                          bits(-119), bits(-237), bits(-355), bits(1)};
    // Palette of one identity matrix, three lighting rows, index list {0}.
    float *palette = ram<float>(16);
    for (int i = 0; i < 16; ++i) palette[i] = i % 5 == 0 ? 1.0f : 0.0f;
    float *light = ram<float>(12);
    for (int i = 0; i < 12; ++i) light[i] = static_cast<float>(i + 1);
    uint16_t *indices = ram<uint16_t>(2);
    Words lightRows;
    for (int i = 0; i < 12; ++i) lightRows.push_back(bits(static_cast<float>(i + 1)));
    Words identity;
    for (int i = 0; i < 16; ++i) identity.push_back(bits(palette[i]));
    // A palette of two: the identity and a scaled swap of x and y, whose
    // orthonormal rows are (0, 1, 0), (1, 0, 0), (0, 0, 1); index list {1}.
    float *pair = ram<float>(32);
    const float swap[16] = {0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(pair, palette, 64);
    std::memcpy(pair + 16, swap, 64);
    uint16_t *second = ram<uint16_t>(2);
    second[0] = 1;
    const Words scaledSwap = {0, bits(256), 0, 0, bits(768), 0, 0, 0, 0, 0, bits(384), 0,
                              bits(-771), bits(-258), bits(-385), bits(1)};
    const Words swappedRows = Words(lightRows.begin() + 4, lightRows.begin() + 8) +
                              Words(lightRows.begin(), lightRows.begin() + 4) + Words(lightRows.begin() + 8, lightRows.end());
    uint32_t *jumpTarget = ramWords({RMWord(RM_CALLBLOCK, 2), addr(blocks), 0});

    struct Row {
        const char *what;
        Words program;
        Words expected;
        int32_t variation = 0;
    };
    const Row rows[] = {
        {"23: 20 bytes copy two quadwords, the last three words zeroed",
         {RMWord(RM_PARAMCOPY, 4), RMParam(0, 4, 1), 0, 0, 0, UNPACK, 0},
         cnt(3) + Words{0, 0, 0, UNPACK | 5 << 16, 101, 102, 103, 104, 105, 0, 0, 0}},
        {"25: the header in a packet, then a reference to the data",
         {RMWord(RM_PARAMREF, 4), RMParam(0, 4, 1), 0, 0, 0, UNPACK, 0},
         cnt(1) + Words{0, 0, 0, UNPACK | 5 << 16} + ref(2, addr(five))},
        {"5: d doublewords, the last b words zeroed",
         {RMWord(RM_OPEN), RMWord(RM_COPY, 4, 3), 2, addr(src), 0, 0, 0, UNPACK, RMWord(RM_CLOSE), 0},
         cnt(2) + HDR + Words{1, 0, 0, 0}},
        {"12: d doublewords",
         {RMWord(RM_OPEN), RMWord(RM_COPYPLAIN, 4), 2, addr(src), 0, 0, 0, UNPACK, RMWord(RM_CLOSE), 0},
         cnt(2) + HDR + Words{1, 2, 3, 4}},
        {"12: a null source is left out",
         {RMWord(RM_OPEN), RMWord(RM_COPYPLAIN, 4), 2, 0, 0, 0, 0, UNPACK, RMWord(RM_CLOSE), 0},
         cnt(1) + HDR},
        {"4: n doublewords of the variation's block",
         {RMWord(RM_CALLBLOCK, 2), addr(blocks), 0},
         {0xB0, 0xB1, 0xB2, 0xB3},
         1},
        {"27: the variation's source",
         {RMWord(RM_OPEN), RMWord(RM_COPYVARIATION, 4, 2), 2, addr(src), addr(src2), 0, 0, 0, UNPACK,
          RMWord(RM_CLOSE), 0},
         cnt(2) + HDR + Words{21, 22, 23, 24},
         1},
        {"27: a variation past the sources copies no data",
         {RMWord(RM_OPEN), RMWord(RM_COPYVARIATION, 4, 2), 2, addr(src), addr(src2), 0, 0, 0, UNPACK,
          RMWord(RM_CLOSE), 0},
         cnt(1) + HDR,
         2},
        {"13: ModelScale x each matrix",
         {RMWord(RM_OPEN), RMWord(RM_MATRICESSCALED, 4), 1, addr(matrix), 0, 0, 0, UNPACK, RMWord(RM_CLOSE), 0},
         cnt(5) + HDR + scaled},
        {"8: each palette matrix and its three lighting rows",
         {RMWord(RM_OPEN), RMWord(RM_PALETTELIT, 4), addr(palette), addr(light), 1, addr(indices), 0, 0, 0, UNPACK,
          RMWord(RM_CLOSE), 0},
         cnt(8) + HDR + identity + lightRows},
        {"9: ModelScale x the indexed matrix, its rows made orthonormal for the lighting",
         {RMWord(RM_OPEN), RMWord(RM_PALETTELITSCALED, 4), addr(pair), addr(light), 1, addr(second), 0, 0, 0, UNPACK,
          RMWord(RM_CLOSE), 0},
         cnt(8) + HDR + scaledSwap + swappedRows},
        {"11: ModelScale x the indexed matrix",
         {RMWord(RM_OPEN), RMWord(RM_PALETTESCALED, 4), addr(pair), 1, addr(second), 0, 0, 0, UNPACK,
          RMWord(RM_CLOSE), 0},
         cnt(5) + HDR + scaledSwap},
        {"10: the indexed matrix",
         {RMWord(RM_OPEN), RMWord(RM_PALETTE, 4), addr(pair), 1, addr(second), 0, 0, 0, UNPACK, RMWord(RM_CLOSE), 0},
         cnt(5) + HDR + Words{0, bits(2), 0, 0, bits(3), 0, 0, 0, 0, 0, bits(1), 0, 0, 0, 0, bits(1)}},
        {"18 after 19, 14, 15: a reference to exactly the marked quadwords",
         {RMWord(RM_MARK), RMWord(RM_OPEN), RMWord(RM_COPYPLAIN, 4), 2, addr(src), 0, 0, 0, UNPACK,
          RMWord(RM_CLOSE), RMWord(RM_REFMARK), 0},
         cnt(2) + HDR + Words{1, 2, 3, 4} + ref(3, LISTSTART)},
        {"20: closes the open packet, then its own words",
         {RMWord(RM_OPEN), RMWord(RM_COPYPLAIN, 4), 2, addr(src), 0, 0, 0, UNPACK, RMWord(RM_RAW, 8), 0x10000001u,
          0, 0, 0, 0x17000000u, 0, 0, 0, 0},
         cnt(2) + HDR + Words{1, 2, 3, 4, 0x10000001u, 0, 0, 0, 0x17000000u, 0, 0, 0}},
        {"16: continues at the word address",
         {RMWord(RM_JUMP) | addr(jumpTarget) / 4},
         {0xA0, 0xA1, 0xA2, 0xA3}},
        {"2: a selector past its descriptors is skipped",
         {RMWord(RM_SELECTMICROCODE, 1), addr(selector), 0x12345678u, 0},
         {}},
        {"words of unknown opcodes are stepped over alone",
         {RMWord(24, 3), RMWord(26), RMWord(0, 7), RMWord(28, 1), RMWord(RM_CALLBLOCK, 2), addr(blocks), 0},
         {0xA0, 0xA1, 0xA2, 0xA3}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        CurrentVariation = r.variation;
        Prim *p = prim(method(r.program, 1));
        p->slots[0] = {5, five};
        const uint32_t start = addr(DmaMgr::gpCurVifAcc->mpWrite);
        printed.clear();
        Words expected = r.expected;
        for (uint32_t &w : expected)
            if (w == LISTSTART) w = start;
        EXPECT_EQ(draw(p), expected);
        const bool prints = r.program.size() > 1 && r.program[1] == RMWord(RM_PALETTELIT, 4);
        EXPECT_EQ(printed.find("PALLETMATRIX_UPLOAD: vifcnt = 4") != std::string::npos, prints) << printed;
        if (r.program.size() > 3 && r.program[1] == RMWord(RM_COPYPLAIN, 4) && r.program[3] == 0) {
            EXPECT_NE(printed.find("null source"), std::string::npos);
        }
        if (!r.program.empty() && r.program[0] >> 24 == RM_SELECTMICROCODE) {
            EXPECT_NE(printed.find("selector 1 of 1"), std::string::npos);
        }
    }
}

// A slot whose element count runs past the published variable it names (an
// object's word about a variable it does not own) sends none of it; a slot
// that fits is sent as before, and an unpublished variable is not judged.
TEST_F(RenderMethodTest, ASlotPastItsPublishedVariableSendsNothing) {
    uint32_t *published = ramWords({101, 102, 103, 104, 105});
    VEXO::DynamicLoader::RegisterVar("slotprobe", published, 16);
    const struct {
        const char *what;
        const Words program;
        uint32_t count;
        bool sent;
    } rows[] = {
        {"a copy of the whole variable", {RMWord(RM_PARAMCOPY, 4), RMParam(0, 4, 1), 0, 0, 0, UNPACK, 0}, 4, true},
        {"a copy one element past it", {RMWord(RM_PARAMCOPY, 4), RMParam(0, 4, 1), 0, 0, 0, UNPACK, 0}, 5, false},
        {"a reference one element past it", {RMWord(RM_PARAMREF, 4), RMParam(0, 4, 1), 0, 0, 0, UNPACK, 0}, 5, false},
        {"a state copy from inside it, past its end",
         {RMWord(RM_PARAMSTATE, 4), RMParam(0, 4, 1), 0, 0, 0, UNPACK, 0}, 4, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        Prim *p = prim(method(r.program, 1));
        p->slots[0] = {r.count, r.program[0] == RMWord(RM_PARAMSTATE, 4) ? published + 1 : published};
        printed.clear();
        EXPECT_EQ(!draw(p).empty(), r.sent);
        EXPECT_EQ(printed.find("run past its variable") != std::string::npos, !r.sent) << printed;
    }
    VEXO::DynamicLoader::UnRegisterVar("slotprobe");
    EXPECT_TRUE(VEXO::DynamicLoader::PublishedHolds(published, 20));
}

TEST_F(RenderMethodTest, TheStateCopyTakesTheTargetsRegistersAsItsSlotsSay) {
    GifState::sRuntimeFRAME = 0xAABBCCDD00112233ull;
    GifState::sRuntimeZBUF = 0x0000000100000123ull;  // ZMSK set in the target
    GifState::sRuntimeFBA = 1;
    struct Row {
        const char *what;
        bool frameOn, zbufOn, fbaOn;
        uint64_t frame, zbuf, fba;  // the state's own bits
        uint64_t sentFrame, sentZbuf, sentFba;
    };
    const Row rows[] = {
        {"slots off: the runtime values whole", false, false, false, 0xFFFF000000000000ull, 0, 0,
         0xAABBCCDD00112233ull, 0x0000000100000123ull, 1},
        {"ZBUF on, mask clear: the state's depth-write bit kept", false, true, false, 0, 0, 0,
         0xAABBCCDD00112233ull, 0x123, 1},
        {"FRAME on: its FBMSK kept; FBA on: its bit kept", true, false, true, 0x00FF000099999999ull, 0, 0,
         0x00FF000000112233ull, 0x0000000100000123ull, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        VEXO::GeoPrimState *state = ram<VEXO::GeoPrimState>(1);
        ::new (state) VEXO::GeoPrimState;
        VEXO::GeoPrimStateExtension &e = state->mExtension;
        e.SetSlot(e.SLOT_FRAME_SHIFT, r.frameOn);
        e.SetSlot(e.SLOT_ZBUF_SHIFT, r.zbufOn);
        e.SetSlot(e.SLOT_FBA_SHIFT, r.fbaOn);
        e.Low(e.QW_FRAME) = r.frame;
        e.Low(e.QW_ZBUF) = r.zbuf;
        e.Low(e.QW_FBA) = r.fba;
        const VEXO::GeoPrimState before = *state;
        Prim *p = prim(method({RMWord(RM_PARAMSTATE, 4), RMParam(0, 16, 8), 0, 0, 0, UNPACK, 0}, 1));
        p->slots[0] = {1, state};
        const Words w = draw(p);
        ASSERT_EQ(w.size(), 40u);
        const Words head = cnt(9) + Words{0, 0, 0, UNPACK | 8 << 16};
        EXPECT_EQ(Words(w.begin(), w.begin() + 8), head);
        uint64_t sent[16];
        std::memcpy(sent, w.data() + 8, 128);
        EXPECT_EQ(sent[5], 0xEEEEEull);  // every slot an A+D write
        EXPECT_EQ(sent[10], r.sentFrame);
        EXPECT_EQ(sent[12], r.sentZbuf);
        EXPECT_EQ(sent[14], r.sentFba);
        EXPECT_EQ(std::memcmp(sent, state, 40), 0);
        EXPECT_EQ(std::memcmp(state, &before, 128), 0);  // only the copy changes
    }
}

TEST_F(RenderMethodTest, MicroprogramsAreUploadedOnceAndStartedWhenTheyChange) {
    VEXOMicroCode *codes[21];
    Prim *prims[21];
    for (uint32_t id = 40; id < 61; ++id) VU1_register(id, "test", [](VU1 &, int32_t) {});
    for (int i = 0; i < 21; ++i) {
        codes[i] = makeDescriptor(40 + static_cast<uint32_t>(i), i == 1 ? 3 : 2);
        prims[i] = prim(method({RMWord(RM_MICROCODE), addr(codes[i]), 0}, 0));
    }
    VUmuAlloc *alloc = DevicePrivate::gpVUAllocator;
    // Only opcode 1: the chain and the start block, no packet left open.
    EXPECT_EQ(draw(prims[0]), uploadAndStart(codes[0], 0));
    EXPECT_EQ(draw(prims[0]), Words{});
    EXPECT_EQ(draw(prims[1]), uploadAndStart(codes[1], 2));  // 3 instructions take 4
    EXPECT_EQ(draw(prims[0]), uploadAndStart(codes[0], 0, false));
    EXPECT_EQ(alloc->mNext, 6);
    frame();
    // The stand-in decoded both uploads into program memory.
    for (int i : {0, 1}) {
        const uint64_t header = VU1_state()->micro[codes[i]->mResident];
        EXPECT_EQ(static_cast<uint32_t>(header), VU1_MAGIC);
        EXPECT_EQ(header >> 32, 40u + static_cast<uint32_t>(i));
    }
    // The next frame: still resident, still current.
    EXPECT_EQ(draw(prims[0]), Words{});
    // Twenty records are all there are: the twenty-first program flushes
    // with most of program memory free.
    for (int i = 2; i < 20; ++i) draw(prims[i]);
    EXPECT_EQ(alloc->mCount, 20);
    EXPECT_EQ(alloc->mFlushed, 0);
    EXPECT_EQ(draw(prims[20]), uploadAndStart(codes[20], 0));
    EXPECT_EQ(alloc->mFlushed, 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(codes[i]->mResident, -1) << i;
    EXPECT_EQ(codes[20]->mResident, 0);
    // After a flush the current program is uploaded again, not restarted.
    alloc->Flush();
    EXPECT_EQ(codes[20]->mResident, -1);
    EXPECT_EQ(draw(prims[20]), uploadAndStart(codes[20], 0, true, false));
    frame();
    EXPECT_EQ(VU1_error(), 0) << VU1_message();

    // Opcode 2 takes the descriptor its selector names.
    int16_t *selector = ram<int16_t>(1);
    *selector = 1;
    Prim *select = prim(method({RMWord(RM_SELECTMICROCODE, 2), addr(selector), addr(codes[3]), addr(codes[4]), 0}, 0));
    EXPECT_EQ(draw(select), uploadAndStart(codes[4], 2));
    for (uint32_t id = 40; id < 61; ++id) VU1_unregister(id);
}

// The built-in methods' start blocks.
TEST_F(RenderMethodTest, BuiltInMethodsStartTheirProgramOnlyWhenItChanges) {
    RenderMethod *gouraud = FindBuiltinMethod("SingleDrawGouraud");
    RenderMethod *clip = FindBuiltinMethod("SingleDrawClipGouraud");
    ASSERT_NE(gouraud, nullptr);
    ASSERT_NE(clip, nullptr);
    uint32_t *params = ramWords({1, 0, 0, 0});
    float *data = ram<float>(64);
    VEXO::GeoPrimState *state = ram<VEXO::GeoPrimState>(1);
    ::new (state) VEXO::GeoPrimState;
    auto make = [&](RenderMethod *m) {
        Prim *p = prim(m);
        p->slots[0] = {1, params};
        p->slots[1] = {1, data};
        p->slots[2] = {1, state};
        p->slots[3] = {1, data};
        p->slots[4] = {1, data};
        return p;
    };
    auto starts = [](const Words &w) {
        int n = 0;
        for (uint32_t v : w) n += (v >> 24) == 0x14;
        return n;
    };
    Prim *a = make(gouraud), *b = make(clip);
    EXPECT_EQ(starts(draw(a)), 1);
    EXPECT_EQ(starts(draw(a)), 0);
    EXPECT_EQ(starts(draw(b)), 1);
    EXPECT_EQ(starts(draw(a)), 1);
    EXPECT_EQ(VEXO::gpCurrentLoadedVUCode, &SingleDrawGouraud0__VEXOMicroCode);
}

SHAPE *plainShape() {
    SHAPEIMAGE image;
    image.type = 5;  // 32-bit
    image.w = 64;
    image.h = 64;
    image.pixels.assign(64 * 64 * 4, 0x40);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
    void *memory = MEM_allocalign("shape", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(memory, bytes.data(), bytes.size());
    return static_cast<SHAPE *>(memory);
}

TEST_F(RenderMethodTest, TexturesAreRetriedOnceAfterVideoMemoryWasEmptied) {
    TexAlloc *alloc = DevicePrivate::gpTexAllocator;
    alloc->ResetBase(16384 - 128);  // two textures of 64 blocks
    VEXO::TAR *t[3];
    for (auto &x : t) x = new VEXO::TAR(plainShape());
    auto uploaded = [&](int i) { return t[i]->mExtension.mpShared->mUploaded != 0; };
    auto transfers = [] {
        int n = 0;
        for (const uint64_t *q = DmaMgr::gpCurGifAcc->mpBase; q < DmaMgr::gpCurGifAcc->mpWrite; q += 2)
            n += q[1] == VEXOInternal::GSREG_BITBLTBUF;
        return n;
    };
    // Once: A is resident; B fits beside it, C does not: the flush takes A
    // and B, and the opcode goes over B and C again, which now fit.
    t[0]->Use();
    const int before = transfers();
    Prim *once = prim(method({RMWord(RM_TEXTURES, 2), addr(t[1]), addr(t[2]), 0}, 0));
    draw(once);
    EXPECT_FALSE(uploaded(0));
    EXPECT_TRUE(uploaded(1));
    EXPECT_TRUE(uploaded(2));
    EXPECT_EQ(transfers() - before, 2);  // B's first upload was taken back
    // Twice: A, B and C cannot all fit; the second emptying is not retried.
    VEXO::TARExtension::FlushAll();
    const int again = transfers();
    Prim *twice = prim(method({RMWord(RM_TEXTURES, 3), addr(t[0]), RMTEX_SLOT | 0, addr(t[2]), 0}, 1));
    twice->slots[0] = {1, t[1]};
    draw(twice);
    EXPECT_FALSE(uploaded(0));
    EXPECT_FALSE(uploaded(1));
    EXPECT_TRUE(uploaded(2));
    EXPECT_EQ(transfers() - again, 3);
    // A variation entry takes the texture record CurrentVariation x 96
    // bytes on.
    VEXO::TARExtension::FlushAll();
    VEXO::TAR *pair = ram<VEXO::TAR>(2);
    ::new (&pair[0]) VEXO::TAR(plainShape());
    ::new (&pair[1]) VEXO::TAR(plainShape());
    CurrentVariation = 1;
    draw(prim(method({RMWord(RM_TEXTURES, 1), RMTEX_VARIATION | addr(pair), 0}, 0)));
    CurrentVariation = 0;
    EXPECT_EQ(pair[0].mExtension.mpShared->mUploaded, 0);
    EXPECT_NE(pair[1].mExtension.mpShared->mUploaded, 0);
    // A texture whose overlay is not the one on its image gets it sent.
    VEXO::Overlay *overlay = ram<VEXO::Overlay>(2);
    overlay[0] = {0, 1, 0, 0, plainShape()};
    pair[1].mExtension.SetOverlay(overlay);
    CurrentVariation = 1;
    draw(prim(method({RMWord(RM_TEXTURES, 1), RMTEX_VARIATION | addr(pair), 0}, 0)));
    CurrentVariation = 0;
    EXPECT_EQ(pair[1].mExtension.mpShared->mpOverlay, static_cast<void *>(overlay));
    // Opcode 21 sends the slot's texture registers; opcode 6 (what Compile
    // makes of it) those of the TAR at its address.
    uint64_t regs[14];
    t[2]->mExtension.OutputGifTags(regs);
    const Words registers(reinterpret_cast<const uint32_t *>(regs), reinterpret_cast<const uint32_t *>(regs) + 28);
    Prim *texture = prim(method({RMWord(RM_PARAMTEX, 4), RMParam(0, 16, 7), 0, 0, 0, UNPACK, 0}, 1));
    texture->slots[0] = {1, t[2]};
    const Words sent = cnt(8) + Words{0, 0, 0, UNPACK | 7 << 16} + registers;
    EXPECT_EQ(draw(texture), sent);
    Prim *direct = prim(method({RMWord(RM_OPEN), RMWord(RM_TARREGS, 4), addr(t[2]), 0, 0, 0, UNPACK | 7 << 16,
                                RMWord(RM_CLOSE), 0},
                               0));
    EXPECT_EQ(draw(direct), sent);
    frame();
    for (auto &x : t) delete x;
    pair[0].~TAR();
    pair[1].~TAR();
}

TEST_F(RenderMethodTest, ADrawThatDoesNotFitTheListIsRefusedWhole) {
    VEXOMicroCode *code = makeDescriptor(40, 2);
    float *big = ram<float>(4 * 256);
    Prim *p = prim(method({RMWord(RM_MICROCODE), addr(code), RMWord(RM_PARAMCOPY, 4), RMParam(0, 16, 1), 0, 0, 0,
                           UNPACK, RMWord(RM_PARAMCOPY, 4), RMParam(0, 16, 1), 0, 0, 0, UNPACK, 0},
                          1));
    p->slots[0] = {256, big};
    VifListAccumulator *list = DmaMgr::gpCurVifAcc;
    // Leave room for less than the two 256-quadword transfers.
    list->mpWrite = list->Limit() - 2 * 300;
    const uint64_t *before = list->mpWrite;
    EXPECT_EQ(draw(p), Words{});
    EXPECT_TRUE(list->Full());
    EXPECT_EQ(list->mpWrite, before);
    // Nothing of its upload reached the list: the next draw uploads again.
    EXPECT_EQ(code->mResident, -1);
    EXPECT_EQ(VEXO::gpCurrentLoadedVUCode, nullptr);
    // More than one UNPACK can carry is never sent.
    list->Reset();
    p->slots[0] = {257, big};
    printed.clear();
    EXPECT_EQ(draw(p), uploadAndStart(code, 0));
    EXPECT_NE(printed.find("257 elements are more than one unpack"), std::string::npos);
}

struct Kick {
    uint64_t prim, rgbaq, xyz;
    bool operator==(const Kick &o) const { return prim == o.prim && rgbaq == o.rgbaq && xyz == o.xyz; }
};

class RenderMethodDrawTest : public RenderMethodTest {
protected:
    void SetUp() override {
        RenderMethodTest::SetUp();
        // The library's SingleDrawGouraud program, with a viewport transform
        // that keeps the matrix's pixels: offset 0, scale 1.
        const float one = 1.0f;
        for (int c = 0; c < 4; ++c) {
            VU1_quad(0)[c] = 0;
            std::memcpy(&VU1_quad(1)[c], &one, 4);
        }
        // A 640-pixel frame at block 0 and a depth buffer above it.
        GifState::sRuntimeFRAME = 10ull << 16;
        GifState::sRuntimeZBUF = 150;
    }
    // A SingleDrawGouraud primitive of n vertices from seed.
    Prim *gouraud(uint32_t n, uint32_t seed, VEXO::GeoPrimState *state = nullptr) {
        Prim *p = prim(FindBuiltinMethod("SingleDrawGouraud"));
        uint32_t *params = ramWords({n, 0, 0, 0});
        float *matrix = ram<float>(16);
        for (int i = 0; i < 16; ++i) matrix[i] = i % 5 == 0 ? 2.0f : 0.0f;
        matrix[12] = 100, matrix[13] = 50, matrix[15] = 1;
        float *coords = ram<float>(4 * n);
        uint32_t *colours = ram<uint32_t>(n);
        for (uint32_t i = 0; i < n; ++i) {
            coords[4 * i] = static_cast<float>(seed * 3 + i * 7);
            coords[4 * i + 1] = static_cast<float>(seed + i * 11);
            coords[4 * i + 2] = static_cast<float>(1000 + i);
            coords[4 * i + 3] = 1;
            colours[i] = 0x80000000u | (seed * 40 + i * 16) << 8 | (i * 60 & 0xFF);
        }
        if (!state) {
            state = ram<VEXO::GeoPrimState>(1);
            ::new (state) VEXO::GeoPrimState;
        }
        p->slots[0] = {1, params};
        p->slots[1] = {1, matrix};
        p->slots[2] = {1, state};
        p->slots[3] = {n, coords};
        p->slots[4] = {n, colours};
        return p;
    }
    // The vertex kicks of one frame of draws.
    template <typename Fn>
    std::vector<Kick> kicks(Fn draws) {
        const int32_t before = GS_kickcount();
        draws();
        frame();
        EXPECT_EQ(VIF1_error(), 0) << VIF1_message();
        EXPECT_EQ(VU1_error(), 0) << VU1_message();
        std::vector<Kick> k;
        for (int32_t i = before; i < GS_kickcount(); ++i) {
            const GSKICK g = GS_kick(i);
            k.push_back({g.prim, g.rgbaq, g.xyz});
        }
        return k;
    }
};

TEST_F(RenderMethodDrawTest, ADefaultStateDrawsGouraudPointsWithDepthTestAndNoBlending) {
    Prim *p = gouraud(3, 1);
    const std::vector<Kick> k = kicks([&] { draw(p); });
    ASSERT_EQ(k.size(), 3u);
    const GSREGS *regs = GS_regs();
    EXPECT_EQ(k[0].prim, 0x8u);  // points, Gouraud, no blending
    EXPECT_EQ(regs->TEST[0] >> 16 & 7, 1u | 2u << 1);  // ZTE on, GEQUAL
    EXPECT_EQ(regs->ALPHA[0], 0x80000000A8ull);       // sent, unused with ABE off
    // Vertex 1: (3 + 7, 1 + 11, 1001) x 2 + (100, 50).
    EXPECT_EQ(k[1].xyz, (120ull * 16) | (74ull * 16) << 16 | 2002ull << 32);
}

TEST_F(RenderMethodDrawTest, ATriangleListStateDrawsItsPixels) {
    VEXO::GeoPrimState *state = ram<VEXO::GeoPrimState>(1);
    ::new (state) VEXO::GeoPrimState;
    ASSERT_EQ(state->SetPrimitiveType(VEXO::PT_TRIANGLELIST), 1);
    ASSERT_EQ(state->SetDepthTestMethod(VEXO::DTM_ALWAYS), 1);
    Prim *p = gouraud(3, 0, state);
    // (5, 5), (55, 5), (5, 55) through x 2 + (100, 50): a right triangle
    // from (110, 60) to (210, 60) and (110, 160).
    float *coords = static_cast<float *>(p->slots[3].mpData);
    const float corners[3][2] = {{5, 5}, {55, 5}, {5, 55}};
    uint32_t *colours = static_cast<uint32_t *>(p->slots[4].mpData);
    for (int i = 0; i < 3; ++i) {
        coords[4 * i] = corners[i][0];
        coords[4 * i + 1] = corners[i][1];
        colours[i] = 0x804020F0u;
    }
    RegisterPacket(VEXOInternal::GSREG_SCISSOR_1, 639ull << 16 | 447ull << 48);
    RegisterPacket(VEXOInternal::GSREG_XYOFFSET_1, 0);
    ASSERT_EQ(kicks([&] { draw(p); }).size(), 3u);
    EXPECT_EQ(GSTEST_readpixel(VEXOInternal::PSMCT32, 0, 10, 120, 70), 0x804020F0u);
    EXPECT_EQ(GSTEST_readpixel(VEXOInternal::PSMCT32, 0, 10, 150, 100), 0x804020F0u);
    EXPECT_EQ(GSTEST_readpixel(VEXOInternal::PSMCT32, 0, 10, 200, 150), 0u);  // past the long side
    EXPECT_EQ(GSTEST_readpixel(VEXOInternal::PSMCT32, 0, 10, 100, 70), 0u);
}

TEST_F(RenderMethodDrawTest, CompiledAndChainedPrimitivesDrawWhatTheOriginalsDraw) {
    Prim *a = gouraud(4, 1), *b = gouraud(5, 2);
    const std::vector<Kick> original = kicks([&] {
        draw(a);
        draw(b);
    });
    ASSERT_EQ(original.size(), 9u);
    RenderMethod *builtin = a->head.mpMethod;
    ASSERT_EQ(builtin->Compile(&a->head), 1);
    ASSERT_EQ(builtin->Compile(&b->head), 1);
    EXPECT_EQ(a->head.mpMethod->mpSource, builtin);
    EXPECT_STREQ(a->head.mpMethod->mpName, "Hand Compiled.");
    printed.clear();
    EXPECT_EQ(a->head.mpMethod->Compile(&a->head), 1);
    EXPECT_EQ(printed, "Will not compile a compiled render method!\n");
    EXPECT_EQ(kicks([&] {
                  draw(a);
                  draw(b);
              }),
              original);
    // Chained: the second program runs on from the first.
    EXPECT_EQ(RenderMethod::Optimize(&a->head, 0), 1);
    EXPECT_EQ(RenderMethod::Optimize(&b->head, 1), 0);
    EXPECT_EQ(kicks([&] { draw(a); }), original);
    // Chaining the same primitives again changes nothing.
    EXPECT_EQ(RenderMethod::Optimize(&a->head, 0), 1);
    EXPECT_EQ(RenderMethod::Optimize(&b->head, 1), 0);
    EXPECT_EQ(kicks([&] { draw(a); }), original);
    // Without memory for the method record, nothing changes.
    Prim *c = gouraud(3, 3);
    const VEXOInternal::MallocHook hook = VEXOInternal::VEXOMalloc;
    VEXO::Device::SetNewOverride([](unsigned int size, const char *tag) -> void * {
        return std::strcmp(tag, "VEXO::RenderMethod") == 0 ? nullptr : ramMalloc(size, tag);
    });
    EXPECT_EQ(builtin->Compile(&c->head), 0);
    VEXO::Device::SetNewOverride(hook);
    EXPECT_EQ(c->head.mpMethod, builtin);
    // Without memory for the compiled program the program stops with a
    // message (here the hook returns: the primitive keeps its method).
    ABORTHOOK previousAbort = KOVAabortmessage;
    KOVAabortmessage = ABORTLOG_record;
    ABORTLOG_text.clear();
    VEXO::Device::SetNewOverride([](unsigned int size, const char *tag) -> void * {
        return std::strcmp(tag, "VEXO::Layer Data") == 0 ? nullptr : ramMalloc(size, tag);
    });
    EXPECT_EQ(builtin->Compile(&c->head), 0);
    VEXO::Device::SetNewOverride(hook);
    EXPECT_EQ(c->head.mpMethod, builtin);
    EXPECT_NE(ABORTLOG_text.find("'VEXO::Layer Data'"), std::string::npos);
    // A microprogram larger than program memory is fatal.
    ABORTLOG_text.clear();
    Prim *huge = prim(method({RMWord(RM_MICROCODE), addr(makeDescriptor(60, 2049)), 0}, 0));
    draw(huge);
    KOVAabortmessage = previousAbort;
    EXPECT_EQ(ABORTLOG_text, "RenderMethod: a microprogram of 2049 instructions does not fit VU1 program memory");
    // Released, the primitive has its method back.
    RenderMethod *compiled = a->head.mpMethod;
    const unsigned int size = compiled->mSize;
    freedSizes().clear();
    compiled->Release(&a->head);
    EXPECT_EQ(a->head.mpMethod, builtin);
    EXPECT_EQ(freedSizes(), (std::vector<unsigned int>{size, 24}));
    printed.clear();
    builtin->Release(&a->head);
    EXPECT_EQ(printed, "Will not release an uncompiled render method!\n");
}

TEST_F(RenderMethodTest, DataOnlyPrimitivesChainTheirCallBlocks) {
    // Each primitive calls a block that sets the VIF mark and returns.
    auto block = [](uint32_t mark) {
        uint64_t *b = ram<uint64_t>(4);
        b[0] = 0x10000001u;
        b[2] = 0x07000000u | mark;
        uint64_t *ret = ram<uint64_t>(2);
        b[1] = 0;
        uint64_t *all = ram<uint64_t>(6);
        std::memcpy(all, b, 32);
        all[4] = 0x60000000u;  // RET
        (void)ret;
        return all;
    };
    // A call block: the CALL, then the RET that ends it.
    auto call = [](uint64_t *target) {
        uint64_t *c = ram<uint64_t>(4);
        c[0] = 0x50000000u | uint64_t{addr(target)} << 32;
        c[2] = 0x60000000u;
        return c;
    };
    uint64_t *first = block(0x701), *second = block(0x702);
    // The starter's texture registers (opcode 6: one address, then its
    // headers) come before its call block, which the scan must still see.
    VEXO::TAR *tar = new VEXO::TAR(plainShape());
    RenderMethod *starter = method({RMWord(RM_OPEN), RMWord(RM_TARREGS, 4), addr(tar), 0, 0, 0, UNPACK | 7 << 16,
                                    RMWord(RM_CALLBLOCK, 2), addr(call(first)), RMWord(RM_CLOSE), 0},
                                   0);
    RenderMethod *follower = method({RMWord(RM_CALLBLOCK, 2), addr(call(second)), 0}, 0);
    Prim *a = prim(starter), *b = prim(follower);
    EXPECT_EQ(RenderMethod::Optimize(&a->head, 0), 1);
    EXPECT_EQ(RenderMethod::Optimize(&b->head, 1), 0);
    // The first block's return became a NEXT into the second one.
    EXPECT_EQ(first[4], 0x20000000u | uint64_t{addr(second)} << 32);
    EXPECT_EQ(gChain.mMerged, 1);
    // The same again: already chained, nothing loops.
    EXPECT_EQ(RenderMethod::Optimize(&a->head, 0), 1);
    EXPECT_EQ(RenderMethod::Optimize(&b->head, 1), 0);
    EXPECT_EQ(first[4], 0x20000000u | uint64_t{addr(second)} << 32);
    // A primitive without state or call block of its own is chained by its
    // program, not with the call block of the one before.
    Prim *c = prim(method({RMWord(24), 0}, 0));
    EXPECT_EQ(RenderMethod::Optimize(&c->head, 2), 0);
    EXPECT_EQ(gChain.mMerged, 2);  // the second run merged once more, c did not
    EXPECT_EQ(starter->mpProgram[10], RMWord(RM_JUMP) | addr(c->head.mpMethod->mpProgram) / 4);
    draw(a);
    frame();
    EXPECT_EQ(KREG_read32(0x10003C30u), 0x702u);
    delete tar;
}

TEST_F(RenderMethodTest, TheBuiltInMethodsAreTheirLayoutsAsPrograms) {
    int methods = 0;
    for (const RMWMETHOD &layout : RMW_builtins()) {
        SCOPED_TRACE(layout.name);
        ++methods;
        RenderMethod *m = FindBuiltinMethod(layout.name);
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->mpName, layout.name);
        EXPECT_EQ(m->mVertexLimit, layout.vertexLimit);
        EXPECT_EQ(m->mpSource, nullptr);
        for (size_t i = 0; i < layout.params.size(); ++i) {
            EXPECT_STREQ(m->mpParams[i].mpName, layout.params[i].name);
            EXPECT_EQ(m->FindParam(layout.params[i].name), static_cast<int32_t>(i));
        }
        EXPECT_EQ(m->mpParams[layout.params.size()].mpName, nullptr);
        const std::vector<RMWWORD> words = RMW_program(layout);
        for (size_t i = 0; i < words.size(); ++i) {
            const uint32_t expected =
                words[i].symbol.empty() ? words[i].value : addr(m->mpProgram[1] ? EEMAP_ptr(m->mpProgram[1]) : nullptr);
            EXPECT_EQ(m->mpProgram[i], expected) << i;
        }
        // The program's descriptor is the one named after the method.
        const VEXOMicroCode *code = static_cast<const VEXOMicroCode *>(EEMAP_ptr(m->mpProgram[1]));
        const uint64_t *block = MicroProgramBlock(code);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(block[0]), VU1_MAGIC);
        EXPECT_EQ(static_cast<uint32_t>(block[1] >> 32), static_cast<uint32_t>(code->mSize));
    }
    EXPECT_EQ(methods, 25);
    // The skinned methods' palettes go to the static area at 34, behind a
    // FLUSHE; LitGouraud_Skin sends seven quadwords per entry.
    for (const char *name : {"Gouraud_Skin", "LitGouraud_Skin", "LitTextureIrradA_Skin", "LitTextureIrradB_Skin",
                             "LitTexture2Irrad_Skin", "ArbitraryShadow_Skin"}) {
        SCOPED_TRACE(name);
        const RenderMethod *m = FindBuiltinMethod(name);
        const int32_t slot = m->FindParam("PalletMatrices");
        ASSERT_GE(slot, 0);
        const uint32_t *p = m->mpProgram + 2;
        while (p[0] && (p[0] >> 24 != RM_PARAMCOPY || (p[1] & 0xFF) != static_cast<uint32_t>(slot)))
            p += 1 + (p[0] & 0xFFFF) + (p[0] >> 24 == RM_TEXTURES || p[0] >> 24 == RM_RAW ? 0 : 1);
        ASSERT_NE(p[0], 0u);
        EXPECT_EQ(p[1] >> 16 & 0xFF, std::string(name) == "LitGouraud_Skin" ? 7u : 4u);
        EXPECT_EQ(p[4], 0x10000000u);   // FLUSHE
        EXPECT_EQ(p[9], 0x6C000000u | 34);  // V4-32 at 34, absolute
    }
    EXPECT_EQ(FindBuiltinMethod("LitTextureIrrad"), nullptr);  // used by the object file's methods only
}
}  // namespace

namespace {
// A SingleDrawClipTexture batch of its 76-vertex limit: coordinates, STQ
// and colours land at 20-95, 96-171 and 172-247 of the 480-quadword buffer.
TEST_F(RenderMethodTest, AFullClipTextureBatchFillsItsBuffer) {
    RenderMethod *m = FindBuiltinMethod("SingleDrawClipTexture");
    ASSERT_EQ(m->mVertexLimit, 76u);
    EXPECT_EQ(SingleDrawClipTexture0__VEXOMicroCode.mpStart[5] & 0x3FF, 480u);  // OFFSET
    VEXO::TAR *tar = new VEXO::TAR(plainShape());
    VEXO::GeoPrimState *state = ram<VEXO::GeoPrimState>(1);
    ::new (state) VEXO::GeoPrimState;
    float *data = ram<float>(4 * 76);
    Prim *p = prim(m);
    const uint32_t counts[7] = {1, 1, 1, 1, 76, 76, 76};
    for (int i = 0; i < 7; ++i) p->slots[i] = {counts[i], data};
    p->slots[2].mpData = state;
    p->slots[3].mpData = tar;
    const Words w = draw(p);
    std::vector<std::pair<uint32_t, uint32_t>> unpacks;  // (address, NUM)
    for (size_t i = 0; i + 1 < w.size(); ++i)
        if ((w[i] >> 29) == 3 && (w[i] & 0x8000) && i >= 7 && w[i - 2] == 0x01000404u)
            unpacks.push_back({w[i] & 0x3FF, w[i] >> 16 & 0xFF});
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {{0, 1}, {1, 4}, {5, 8}, {13, 7},
                                                                 {20, 76}, {96, 76}, {172, 76}};
    EXPECT_EQ(unpacks, expected);
    EXPECT_LE(172u + 76u, 480u);
    delete tar;
}
}  // namespace
