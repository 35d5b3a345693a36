// Draw arrays and the immediate-mode builders: batch layouts, the per-batch
// parameter ring, the builders' buffering, and pixels drawn through them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/shape.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "platform/gs/gstest.h"
#include "platform/gs/vu1/vu1.h"
#include "platform/gs/vu1prog/vu1prog.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/drawarray.h"
#include "vexo/include/ps2/vexo/microcode.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {
using VEXO::DrawArray;
using VEXO::GeoPrim;
using VEXO::GeoPrimSlot;

// A method that draws nothing, with a stream, a value and a per-batch
// parameter, and a chosen vertex limit.
const VEXO::RenderMethodParam kParams[] = {{"Parameters", 16}, {"Coordinates", 16}, {"State", 128}, {nullptr, 0}};
const uint32_t kEmpty[] = {0};
// The slots sit directly behind the header, where a draw through &p.head fills them in. They
// follow the order of kParams: slot 0 is Parameters, slot 1 Coordinates, slot 2 State.
struct FakePrim {
    GeoPrim head;
    GeoPrimSlot slots[3];
};
// A primitive holds a pointer to its method, so callers keep the returned value in a local that
// outlives their draws.
VEXO::RenderMethod fakeMethod(uint32_t limit) {
    VEXO::RenderMethod m{};
    m.mpProgram = kEmpty;
    m.mVertexLimit = limit;
    m.mpParams = kParams;
    m.mpName = "Fake";
    return m;
}

struct Batch {
    uint32_t first, count;
};
bool operator==(const Batch &a, const Batch &b) { return a.first == b.first && a.count == b.count; }
// With this operator gtest prints a failed comparison as pairs such as (108,110).
std::ostream &operator<<(std::ostream &o, const Batch &b) { return o << "(" << b.first << "," << b.count << ")"; }

// The batches of a draw of n vertices: every batch's first vertex (from its
// stream slot) and its count (from its parameter block).
std::vector<Batch> batches(uint32_t limit, VEXO::PrimitiveType type, int n) {
    VEXO::RenderMethod m = fakeMethod(limit);
    FakePrim p{};
    p.head.mpMethod = &m;
    DrawArray a;
    // SetGeoPrim has to come first: the method behind the primitive supplies the vertex limit that
    // sizes the batches and the parameter table that resolves the names.
    EXPECT_EQ(a.SetGeoPrim(&p.head), 1);
    EXPECT_EQ(a.SetPrimitiveType(type), 1);
    EXPECT_EQ(a.SetParamName("Parameters"), 1);
    static COORD4 coords[400];
    // With -1 as the third argument the slot's pointer moves on by one COORD4 per vertex from
    // batch to batch, so subtracting coords below gives the batch's first vertex.
    EXPECT_EQ(a.SetVar("Coordinates", coords, -1, n), 1);
    EXPECT_EQ(a.Draw(n), 1);
    std::vector<Batch> out;
    for (int b = 0; b < a.NumBatches(); ++b) {
        // Rewrites the primitive's slots for batch b, so the slots must be read after this call
        // and before the next one.
        a.SetUpGeoPrim(b);
        const uint32_t first = static_cast<uint32_t>(static_cast<COORD4 *>(p.slots[1].mpData) - coords);
        const uint32_t count = static_cast<uint32_t *>(p.slots[0].mpData)[0];
        // The parameter block holds the true count while the slot holds the rounded one: 110
        // vertices give 121 / 12 * 12 = 120, and 0 stays 0.
        EXPECT_EQ(p.slots[1].mCount, (count + 11) / 12 * 12) << "the stream is read to a multiple of 12";
        EXPECT_EQ(p.slots[0].mCount, 1u);
        out.push_back({first, count});
    }
    return out;
}

// The stride is the limit less the overlap (2 for a triangle strip, 1 for a line strip, otherwise
// 0), rounded down to a multiple of 12; a full batch is stride plus overlap. Limit 116 with a
// strip gives 114, so stride 108 and size 110. 300 vertices then start at 0, 108 and 216, and the
// last batch takes the remaining 84.
TEST(DrawArrayBatches, FollowTheMethodsLimitAndThePrimitivesOverlap) {
    const struct {
        uint32_t limit;
        VEXO::PrimitiveType type;
        int n;
        std::vector<Batch> want;
    } rows[] = {
        {116, VEXO::PT_TRIANGLESTRIP, 300, {{0, 110}, {108, 110}, {216, 84}}},
        {116, VEXO::PT_TRIANGLELIST, 300, {{0, 108}, {108, 108}, {216, 84}}},
        {124, VEXO::PT_LINESTRIP, 200, {{0, 121}, {120, 80}}},
        {76, VEXO::PT_TRIANGLESTRIP, 146, {{0, 74}, {72, 74}}},   // exactly two batches
        {80, VEXO::PT_SPRITE, 144, {{0, 72}, {72, 72}}},          // an exact multiple of the stride
        {124, VEXO::PT_POINTLIST, 0, {{0, 0}}},                   // nothing: one empty batch
        {124, VEXO::PT_TRIANGLESTRIP, 1, {{0, 1}}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.limit) + " type " + std::to_string(r.type) + " n " + std::to_string(r.n));
        EXPECT_EQ(batches(r.limit, r.type, r.n), r.want);
    }
}

TEST(DrawArrayBatches, BuiltinMethodsGiveTheirStridesAndSizes) {
    const struct {
        const char *method;
        int lists, line, strip;  // batch sizes; the stride is the list size
    } rows[] = {
        {"SingleDrawGouraud", 120, 121, 122}, {"SingleDrawClipGouraud", 108, 109, 110}, {"DAGouraud", 108, 109, 110},
        {"SingleDrawTexture", 72, 73, 74},    {"SingleDrawClipTexture", 72, 73, 74},    {"DATexture", 72, 73, 74},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.method);
        FakePrim p{};
        p.head.mpMethod = VEXOInternal::FindBuiltinMethod(r.method);
        ASSERT_NE(p.head.mpMethod, nullptr);
        std::vector<GeoPrimSlot> slots(16);
        struct {
            GeoPrim head;
            GeoPrimSlot slots[16];
        } prim{};
        // A builtin method brings its own parameter table, so this primitive has room for 16 slots
        // instead of FakePrim's three.
        prim.head.mpMethod = p.head.mpMethod;
        DrawArray a;
        ASSERT_EQ(a.SetGeoPrim(&prim.head), 1);
        const struct {
            VEXO::PrimitiveType t;
            int size;
        } types[] = {{VEXO::PT_POINTLIST, r.lists}, {VEXO::PT_LINELIST, r.lists}, {VEXO::PT_TRIANGLELIST, r.lists},
                     {VEXO::PT_SPRITE, r.lists},    {VEXO::PT_LINESTRIP, r.line}, {VEXO::PT_TRIANGLESTRIP, r.strip}};
        // The triangle strip is last in the table, so it is the type still set when the refusals
        // below are checked.
        for (const auto &t : types) {
            ASSERT_EQ(a.SetPrimitiveType(t.t), 1);
            EXPECT_EQ(a.BatchStride(), r.lists);
            EXPECT_EQ(a.BatchSize(), t.size);
        }
        // Types without a batch layout are refused and change nothing.
        for (VEXO::PrimitiveType t : {VEXO::PT_LINELOOP, VEXO::PT_TRIANGLEFAN, VEXO::PT_QUADLIST, VEXO::PT_QUADSTRIP,
                                      VEXO::PT_POLYGON}) {
            EXPECT_EQ(a.SetPrimitiveType(t), 0);
            EXPECT_EQ(a.GetPrimitiveType(), VEXO::PT_TRIANGLESTRIP);
            EXPECT_EQ(a.BatchSize(), r.strip);
        }
    }
}

// At limit 13 a line strip leaves 13 - 1 = 12, one stride, but a triangle strip leaves 11, which
// rounds down to 0. The refused call must keep the earlier type and stride, since Draw goes on
// using them.
TEST(DrawArrayBatches, AMethodTooSmallForOneBatchIsRefused) {
    VEXO::RenderMethod m = fakeMethod(13);
    FakePrim p{};
    p.head.mpMethod = &m;
    DrawArray a;
    ASSERT_EQ(a.SetGeoPrim(&p.head), 1);
    ASSERT_EQ(a.SetPrimitiveType(VEXO::PT_LINESTRIP), 1);  // 12 + 1 fits
    EXPECT_EQ(a.SetPrimitiveType(VEXO::PT_TRIANGLESTRIP), 0);
    EXPECT_EQ(a.GetPrimitiveType(), VEXO::PT_LINESTRIP);
    EXPECT_EQ(a.BatchStride(), 12);
    EXPECT_EQ(a.Draw(40), 1);  // no division by a stride of 0
    // With stride 12 and one shared vertex, 40 vertices start batches at 0, 12, 24 and 36; the
    // last one holds 4.
    EXPECT_EQ(a.NumBatches(), 4);
}

TEST(DrawArrayBindings, NamesLocksAndAlignment) {
    VEXO::RenderMethod m = fakeMethod(124);
    FakePrim p{};
    p.head.mpMethod = &m;
    DrawArray a;
    ASSERT_EQ(a.SetGeoPrim(&p.head), 1);
    EXPECT_EQ(a.SetVar("NoSuchParameter", nullptr, 0, 1), 0);
    EXPECT_EQ(a.SetVar(-1, nullptr, 0, 1), 0);
    EXPECT_EQ(a.SetParamName("NoSuchParameter"), 0);
    // An index is the parameter's position in kParams, and so also its slot number.
    EXPECT_EQ(a.GetIndexFromName("State"), 2);
    EXPECT_STREQ(a.GetNameFromIndex(1), "Coordinates");
    // A misaligned stream is reported and still bound; an aligned one quietly.
    alignas(16) static uint8_t bytes[64];
    // Static because the handler below is a lambda without captures, as a plain function pointer
    // requires, and can still reach a static local. It is cleared first since it keeps its text if
    // the test is repeated in one process.
    static std::string printed;
    printed.clear();
    VEXO::SetPrintHandler([](const char *format, va_list args) {
        char line[256];
        const int n = std::vsnprintf(line, sizeof line, format, args);
        printed += line;
        return n;
    });
    EXPECT_EQ(a.SetVar("State", bytes, 0, 1), 1);
    EXPECT_EQ(a.SetVar("Coordinates", bytes + 4, -1, 1), 1);
    VEXO::SetPrintHandler(nullptr);
    // Comparing the whole text also shows that binding the aligned State printed nothing.
    EXPECT_EQ(printed, "DrawArray: User Var: Coordinates is not aligned to 16-byte boundary!\n");
    ASSERT_EQ(a.SetPrimitiveType(VEXO::PT_TRIANGLELIST), 1);
    ASSERT_EQ(a.Lock(), 1);
    EXPECT_EQ(a.Draw(3), 0);
    ASSERT_EQ(a.Unlock(), 1);
    EXPECT_EQ(a.Draw(3), 1);
    // Draw leaves the slots set up, so no SetUpGeoPrim is needed for this single batch. The
    // binding made before the lock is still in place.
    EXPECT_EQ(p.slots[1].mpData, bytes + 4);
    EXPECT_EQ(p.slots[1].mCount, 12u);
}

// The parameter blocks come from one static ring of 2048 blocks, four words each. A block's
// contents therefore last until 2048 further batches have been drawn, after which it is handed out
// again.
TEST(DrawArrayRing, WrapsAfterTwoThousandAndFortyEightBlocks) {
    VEXO::RenderMethod m = fakeMethod(124);
    FakePrim p{};
    p.head.mpMethod = &m;
    DrawArray a;
    ASSERT_EQ(a.SetGeoPrim(&p.head), 1);
    ASSERT_EQ(a.SetPrimitiveType(VEXO::PT_POINTLIST), 1);
    ASSERT_EQ(a.SetParamName("Parameters"), 1);
    ASSERT_NE(DrawArray::gParamPool, nullptr);
    EXPECT_EQ(DrawArray::gNumbParamBlocks, 2048);
    std::vector<uint32_t *> blocks;
    // Counts stay below 100, under the stride of 120, so a draw is one batch and takes one block,
    // even when the count is 0.
    for (int i = 0; i < 2050; ++i) {
        ASSERT_EQ(a.Draw(i % 100), 1);
        blocks.push_back(static_cast<uint32_t *>(p.slots[0].mpData));
        EXPECT_EQ(blocks.back()[0], static_cast<uint32_t>(i % 100));
    }
    // Earlier draws in the process may have moved the ring's cursor, so the first block can be
    // anywhere. If start is 5, draws 0 to 2042 use blocks 5 to 2047 and draw 2043 gets block 0,
    // which is index 2048 - start.
    const ptrdiff_t start = (blocks[0] - DrawArray::gParamPool) / 4;  // in blocks
    EXPECT_EQ(blocks[2048], blocks[0]);
    EXPECT_EQ(blocks[2049], blocks[1]);
    EXPECT_EQ(blocks[2048 - start] - DrawArray::gParamPool, 0) << "the block after the last is the first";
}

TEST(DynamicModelTest, DrawsItsArraysUnderItsMatrix) {
    VEXO::RenderMethod m = fakeMethod(124);
    // Sized once up front, because the model keeps pointers to these elements and a reallocation
    // would leave them dangling.
    std::vector<FakePrim> prims(20);
    VEXO::DynamicModel model;
    for (int i = 0; i < 20; ++i) {
        prims[i].head.mpMethod = &m;
        EXPECT_EQ(model.AddGeoPrim(&prims[i].head), i);  // past the first 16: the lists grow
    }
    EXPECT_EQ(model.GetDrawArray(17), nullptr);
    static COORD4 coords[36];
    // Here 0 does not mean refused, as it does for SetVar: the slot count of 36 at the end shows
    // that the stream was bound.
    EXPECT_EQ(model.SetStream(17, "Coordinates", coords, 30), 0);
    EXPECT_EQ(model.GetIndexFromName(17, "State"), 2);
    model.SetPrimitiveType(17, VEXO::PT_TRIANGLELIST);
    model.SetParamName(17, "Parameters");
    model.SetNumVerts(17, 30);
    ASSERT_NE(model.GetDrawArray(17), nullptr);
    EXPECT_EQ(model.GetGeoPrim(17), &prims[17].head);

    MATRIX4 t{};
    t[0] = t[5] = t[10] = t[15] = 1, t[12] = 5, t[13] = -3;
    model.SetModelMatrix(t);
    MATRIX4 view{};
    // Twice the identity, so the expected product is the model matrix doubled: translation 5, -3
    // becomes 10, -6. It is written straight into the global because no viewport is set up here.
    view[0] = view[5] = view[10] = view[15] = 2;
    std::memcpy(VEXOInternal::gGlobalViewProjectionMatrix.m, view.m, 64);
    VEXOInternal::CurrentVariation = 3;
    model.Draw();
    // Draw puts the variation back to 0, so a value set by the caller does not carry over to the
    // next draw.
    EXPECT_EQ(VEXOInternal::CurrentVariation, 0);
    EXPECT_EQ(VEXOInternal::gGlobalModelMatrix.m[12], 5.0f);
    EXPECT_EQ(VEXOInternal::gGlobalModelViewProjectionMatrix.m[12], 10.0f);
    EXPECT_EQ(VEXOInternal::gGlobalModelViewProjectionMatrix.m[13], -6.0f);
    EXPECT_EQ(model.GetDrawArray(17)->NumBatches(), 1);
    EXPECT_EQ(static_cast<uint32_t *>(prims[17].slots[0].mpData)[0], 30u);
    // 30 vertices rounded up to a multiple of 12, which is why coords has 36 elements.
    EXPECT_EQ(prims[17].slots[1].mCount, 36u);
}

// ---------------------------------------------------------------- builders

constexpr int32_t W = 640, H = 448;

class ImmediateTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        VU1_reset();
        VU1PROG_clearfaults();
        // The drawing list gets 131072 words and the texture list 8192.
        rc = makeDevice(1 << 17, 8192)->NewRenderContext();
        rc->SetSize(W, H);
        rc->SetBackBufferDepth(32);
        rc->SetZBufferDepth(24);
        rc->SetSyncToVBL(false);
        ASSERT_EQ(rc->SetupFrameBuffers(), 1);
        vp = rc->NewViewPort();
        vp->SetGuardBandScale(1.2f);
        vp->SetBackgroundColour(0x80000000u);
        vp->SetShape(0, 0, W, H, 65535, 0);
        vp->SetOrthographicScreenSpace(-10, 10);
    }
    template <typename F>
    void frame(F draws) {
        rc->BeginFrame();
        // Read after BeginFrame, so that it names the buffer this frame draws into. The low nine
        // bits of the GS FRAME register are the buffer's base in units of 2048 words.
        fbp = static_cast<uint32_t>(VEXOInternal::GifState::sRuntimeFRAME & 0x1FF);
        vp->BeginView();
        vp->ClearViewPort(VEXO::CLEAR_COLOUR | VEXO::CLEAR_DEPTH);
        draws();
        vp->EndView();
        rc->EndFrame();
        // The draws have only been queued until the DMA chains finish, so pixels and the VU1 error
        // state mean nothing before this wait.
        VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
        EXPECT_EQ(VU1_error(), 0) << VU1_message();
    }
    uint32_t pixel(int32_t x, int32_t y) const {
        // One FRAME unit of 2048 words is 32 GS blocks of 64 words, hence the factor. The mask
        // drops alpha, so tests compare the low 24 bits of a colour.
        return GSTEST_readpixel(0, fbp * 32, W / 64, static_cast<uint32_t>(x), static_cast<uint32_t>(y)) & 0xFFFFFF;
    }
    VEXO::RenderContext *rc = nullptr;
    VEXO::ViewPort *vp = nullptr;
    uint32_t fbp = 0;
};

// The GS stores positions in steps of 1/16 pixel. Adding half a step keeps a small rounding error
// in the transform from truncating a whole coordinate to the step below.
COORD4 at(float x, float y) { return {x + 1.0f / 32, y + 1.0f / 32, 0, 1}; }

// A quad as a strip through a builder: inside, its colour; outside, black.
template <typename B>
void quad(B &b, float x0, float y0, float x1, float y1, VEXO::Colour c) {
    // The corners go in zigzag order, top left, top right, bottom left, bottom right, so the
    // strip's two triangles fill the rectangle. End draws a strip at once, so callers need no
    // flush.
    b.Begin(VEXO::PT_TRIANGLESTRIP);
    const float xy[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (const auto &v : xy) {
        if constexpr (requires { b.SetTexture(nullptr); })
            b.AddVertex(at(v[0], v[1]), c, COORD4{0, 0, 1, 0});
        else
            b.AddVertex(at(v[0], v[1]), c);
    }
    b.End();
}

TEST_F(ImmediateTest, GouraudBuildersDrawQuads) {
    VEXO::DrawGouraud g;
    VEXO::DrawClipGouraud cg;
    ASSERT_EQ(g.Init(), 1);
    ASSERT_EQ(cg.Init(), 1);
    g.GetState().SetDepthTestMethod(VEXO::DTM_ALWAYS);
    cg.GetState().SetDepthTestMethod(VEXO::DTM_ALWAYS);
    frame([&] {
        quad(g, 10, 20, 110, 70, 0x80F02010u);
        // Far across the guard band on the left: clipped, not dropped.
        quad(cg, -3000, 200, 300, 300, 0x8020F020u);
    });
    EXPECT_EQ(pixel(10, 20), 0xF02010u);
    EXPECT_EQ(pixel(109, 69), 0xF02010u);
    // Right and bottom edges are exclusive: a quad from 10 to 110 covers columns 10 to 109.
    EXPECT_EQ(pixel(110, 69), 0u);
    EXPECT_EQ(pixel(9, 20), 0u);
    EXPECT_EQ(pixel(0, 250), 0x20F020u);
    EXPECT_EQ(pixel(299, 299), 0x20F020u);
    EXPECT_EQ(pixel(300, 250), 0u);
}

TEST_F(ImmediateTest, BuilderSequences) {
    VEXO::DrawGouraud g;
    ASSERT_EQ(g.Init(), 1);
    // 193 strip vertices: 192 drawn, then 190 and 191 carried before the new one.
    frame([&] {
        g.Begin(VEXO::PT_TRIANGLESTRIP);
        for (int i = 0; i < 193; ++i) g.AddVertex(COORD4{float(i), 0, 0, 1}, 0x80000000u | i);
        EXPECT_EQ(g.NumBuffered(), 3);
        EXPECT_EQ(g.Array().GetPrimitiveType(), VEXO::PT_TRIANGLESTRIP);
        g.End();
        EXPECT_EQ(g.NumBuffered(), 0);
        // A triangle list stays buffered at End until flushed.
        g.Begin(VEXO::PT_TRIANGLELIST);
        for (int i = 0; i < 6; ++i) g.AddVertex(COORD4{float(i), 0, 0, 1}, 0x80000000u);
        g.End();
        EXPECT_EQ(g.NumBuffered(), 6);
        uint32_t *before = DrawArray::gParamCur;
        g.InternalFlush();
        EXPECT_EQ(g.NumBuffered(), 0);
        EXPECT_NE(DrawArray::gParamCur, before);
        // The cursor points at the next block to hand out, so the block just used lies four words
        // back, or at the end of the pool when the cursor has wrapped to its start.
        const uint32_t *block = DrawArray::gParamCur == DrawArray::gParamPool
                                    ? DrawArray::gParamPool + 4 * (DrawArray::gNumbParamBlocks - 1)
                                    : DrawArray::gParamCur - 4;
        EXPECT_EQ(block[0], 6u);
        // A flush while locked discards.
        g.Begin(VEXO::PT_TRIANGLELIST);
        g.AddVertex(COORD4{0, 0, 0, 1}, 0);
        // Sampled again because the flush above moved the cursor; if it stays put this time, no
        // batch was drawn.
        before = DrawArray::gParamCur;
        g.InternalFlush();
        EXPECT_EQ(DrawArray::gParamCur, before);
        EXPECT_EQ(g.NumBuffered(), 0);
        g.End();
    });
}

TEST_F(ImmediateTest, StripCarriesItsLastTwoVerticesAcrossAFullBuffer) {
    VEXO::DrawGouraud g;
    ASSERT_EQ(g.Init(), 1);
    frame([&] {
        g.Begin(VEXO::PT_TRIANGLESTRIP);
        // The colour's low bits carry the vertex number, which lets the checks below tell which
        // vertices ended up in the buffer.
        for (int i = 0; i < 193; ++i) g.AddVertex(COORD4{float(i), 0, 0, 1}, 0x80000000u | i);
        g.End();
    });
    // The slots still describe the last batch drawn, the three vertices sent by End: two carried
    // over and the new one.
    const VEXO::GeoPrim *p = g.Array().GetGeoPrim();
    const int32_t slot = p->mpMethod->FindParam("Colours");
    ASSERT_GE(slot, 0);
    const uint32_t *colours = static_cast<const uint32_t *>(p->Slots()[slot].mpData);
    EXPECT_EQ(colours[0] & 0xFFFFFF, 190u);
    EXPECT_EQ(colours[1] & 0xFFFFFF, 191u);
    EXPECT_EQ(colours[2] & 0xFFFFFF, 192u);
}
// An 8 x 8 texture of one colour, in console memory.
VEXO::TAR *solidTexture(uint32_t c) {
    // Pixels are stored low byte first, so red is the lowest byte of c, matching the order in
    // which pixel() returns colours.
    SHAPEIMAGE image;
    image.type = 5;
    image.w = image.h = 8;
    for (int32_t i = 0; i < 64; ++i)
        for (int32_t k = 0; k < 4; ++k) image.pixels.push_back(static_cast<uint8_t>(c >> (8 * k)));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
    void *memory = MEM_allocalign("shape", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(memory, bytes.data(), bytes.size());
    return new VEXO::TAR(static_cast<SHAPE *>(memory));
}

template <typename B>
void listQuad(B &b, float x0, float y0, float x1, float y1) {
    b.Begin(VEXO::PT_TRIANGLELIST);
    // Two triangles sharing the diagonal. End leaves these six vertices buffered, so the caller
    // must change the texture or flush before the view ends.
    const float xy[6][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x0, y1}, {x1, y1}};
    // A vertex colour of 0x80 counts as 1.0 when the GS modulates a texture, so the texel colour
    // comes through unchanged.
    for (const auto &v : xy) b.AddVertex(at(v[0], v[1]), 0x80808080u, COORD4{0.5f, 0.5f, 1, 0});
    b.End();
}

TEST_F(ImmediateTest, TexturedBuildersDrawBufferedVerticesWithThePreviousTexture) {
    VEXO::TAR *red = solidTexture(0x800000F0u), *blue = solidTexture(0x80F00000u);
    VEXO::DrawTextured t;
    VEXO::DrawClipTextured ct;
    ASSERT_EQ(t.Init(), 1);
    ASSERT_EQ(ct.Init(), 1);
    t.GetState().SetDepthTestMethod(VEXO::DTM_ALWAYS);
    ct.GetState().SetDepthTestMethod(VEXO::DTM_ALWAYS);
    frame([&] {
        t.SetTexture(red);
        listQuad(t, 10, 10, 50, 50);
        EXPECT_EQ(t.NumBuffered(), 6);
        t.SetTexture(blue);  // the red quad is drawn first
        EXPECT_EQ(t.NumBuffered(), 0);
        listQuad(t, 100, 10, 140, 50);
        t.InternalFlush();
        ct.SetTexture(blue);
        listQuad(ct, -2000, 100, 40, 140);  // across the guard band
        ct.InternalFlush();
    });
    EXPECT_EQ(pixel(20, 20), 0x0000F0u);
    EXPECT_EQ(pixel(120, 20), 0xF00000u);
    EXPECT_EQ(pixel(60, 20), 0u);
    EXPECT_EQ(pixel(0, 120), 0xF00000u);
    EXPECT_EQ(pixel(39, 139), 0xF00000u);
    EXPECT_EQ(pixel(40, 120), 0u);
    // Deleted after frame() has waited for the DMA, since the queued draws refer to the textures
    // until then.
    delete red;
    delete blue;
}
// The 192-vertex buffer fills inside the strip, leaving 250 - 192 = 58 vertices plus 2 carried
// ones for End. The first 192 also exceed the largest Gouraud strip batch of 122, so joins occur
// both between batches and between flushes.
TEST_F(ImmediateTest, LongStripsJoinAcrossBatchesAndLinesDraw) {
    VEXO::DrawGouraud g;
    VEXO::DrawClipGouraud cg;
    ASSERT_EQ(g.Init(), 1);
    ASSERT_EQ(cg.Init(), 1);
    g.GetState().SetDepthTestMethod(VEXO::DTM_ALWAYS);
    cg.GetState().SetDepthTestMethod(VEXO::DTM_ALWAYS);
    frame([&] {
        // 250 vertices: several batches on either method and a full buffer.
        auto band = [](auto &b, float y0) {
            b.Begin(VEXO::PT_TRIANGLESTRIP);
            for (int i = 0; i < 125; ++i)
                for (float y : {y0, y0 + 20}) b.AddVertex(at(i * 4.0f, y), 0x80F0F0F0u);
            b.End();
        };
        band(g, 100);
        band(cg, 200);
        g.Begin(VEXO::PT_LINELIST);
        g.AddVertex(at(10, 300), 0x8000F000u);
        g.AddVertex(at(200, 300), 0x8000F000u);
        g.End();
        // Needed for the line list, which End leaves buffered; the two strips were already drawn
        // by their own End.
        g.InternalFlush();
    });
    // Vertex pairs are 4 pixels apart, so a triangle lost at a join would leave a narrow gap;
    // checking every column finds it. The last pair is at 124 * 4 = 496, the first column outside
    // the band.
    for (int x = 0; x < 496; ++x) {
        ASSERT_EQ(pixel(x, 110), 0xF0F0F0u) << x;
        ASSERT_EQ(pixel(x, 210), 0xF0F0F0u) << x;
    }
    EXPECT_EQ(pixel(497, 110), 0u);
    EXPECT_EQ(pixel(100, 300), 0x00F000u);
    EXPECT_EQ(pixel(100, 302), 0u);
}
}  // namespace
