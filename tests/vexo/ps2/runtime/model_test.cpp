// Models: the record layout, drawing (on flags, culling, switched groups,
// null primitives, children, patches, instances), load-time preparation,
// texture matching, morphs, and a model object drawn to pixels.
#include "vexo/include/cmn/vexo/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/shape.h"
#include "platform/gs/gstest.h"
#include "platform/gs/vu1/vu1.h"
#include "platform/gs/vu1prog/vu1prog.h"
#include "platform/memory/eemap.h"
#include "tests/support/vexodevice.h"
#include "tests/vexo/ps2/runtime/vexotestmem.h"
#include "tests/vexo/ps2/runtime/gouraudstandin.h"
#include "tools/lib/modelwriter.h"
#include "tools/lib/rendermethodwriter.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/microcode.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/rendermethod.h"

namespace {
using namespace VEXOInternal;
using VEXO::GeoPrim;
using VEXO::Model;
using VEXO::RenderMethod;
using Words = std::vector<uint32_t>;
using Ids = std::vector<uint32_t>;

using vexotest::addr;
using vexotest::keep;
using vexotest::printed;
using vexotest::ram;
using vexotest::ramWords;
// Uniform scale with the translation in the last row, for points multiplied as row vectors:
// matrix(2, 10, 20, 30) takes (1, 1, 1) to (12, 22, 32).
MATRIX4 matrix(float scale, float x, float y, float z) {
    return MATRIX4{{scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, x, y, z, 1}};
}

// An id word is this pattern with the id in its low half, so marked(3) writes 0xC0DE0003. drawn()
// finds it by the top half, which limits ids to 16 bits.
constexpr uint32_t TAG = 0xC0DE0000u;
constexpr uint32_t UNPACK = 0x6C008000u;

// A primitive whose drawing writes its id, then the model matrix current
// when it was drawn.
struct Prim {
    GeoPrim head;
    uint32_t slots[2];
};
// Every call builds a method and a program of its own, so changing the id word of one primitive
// leaves the others alone. The program names the global model matrix by address and its contents
// are copied at draw time, so the list keeps the matrix each primitive was drawn with. The id is
// word 3 of the program, where idWord() looks for it.
Prim *marked(uint32_t id) {
    RenderMethod *m = ram<RenderMethod>(1);
    const Words program = {RMWord(RM_RAW, 4), 0, 0, TAG | id, 0,
                           RMWord(RM_OPEN), RMWord(RM_COPYPLAIN, 4), 8, addr(gGlobalModelMatrix.m), 0, 0, 0, UNPACK,
                           RMWord(RM_CLOSE), 0};
    *m = RenderMethod{ramWords(program), 0, nullptr, 0, nullptr, "marked"};
    Prim *p = ram<Prim>(1);
    p->head.mpMethod = m;
    return p;
}
// The id word of a marked primitive's program.
uint32_t *idWord(Prim *p) { return const_cast<uint32_t *>(p->head.mpMethod->mpProgram) + 3; }

// A model record in console memory over a primitive list.
Model *model(const Words &list, const std::vector<uint16_t> &switches = {1, 1, 1, 1}) {
    Model *m = ram<Model>(1);
    ::new (m) Model;
    m->mpPrimitives = ramWords(list);
    auto *table = ram<VEXO::GeometrySwitch>(switches.size());
    for (size_t i = 0; i < switches.size(); ++i) table[i].mOn = switches[i];
    m->mpSwitches = table;
    // Group 0 has a switch too, so the count is one less than the table: the four default switches
    // give 3, the highest group number.
    m->mGeometryCount = static_cast<int32_t>(switches.size()) - 1;
    return m;
}
// Builds the key that opens a group; a zero and the group's length in words follow it. A length of
// 4 covers two primitives, each a MARK and an address.
uint32_t group(uint32_t n) { return 0xA0000000u | n; }
// MARK has the form of a group key with 0xFFFF as its number, so a real group must not use that
// number.
constexpr uint32_t MARK = 0xA000FFFFu;

class ModelTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        makeDevice();
        printed.clear();
        VEXO::SetPrintHandler(keep);
        // Entries 0, 5, 10 and 15 are the diagonal, so both matrices start as the identity.
        // Without a view of its own a test then draws with the model matrix alone, whatever view
        // an earlier test left behind.
        for (VEXOInternal::GlobalMatrix *g : {&gGlobalViewMatrix, &gGlobalViewProjectionMatrix})
            for (int i = 0; i < 16; ++i) g->m[i] = i % 5 == 0 ? 1.0f : 0.0f;
    }
    // The handler comes off before the device goes, so messages from the shutdown do not reach the
    // collected text.
    void TearDown() override {
        VEXO::SetPrintHandler(nullptr);
        VEXODEVICETEST::TearDown();
    }
    // What the draws wrote: each marked primitive's id and model matrix.
    struct Drawn {
        // ids[i] and matrices[i] belong to the same draw, in the order of the list.
        Ids ids;
        std::vector<MATRIX4> matrices;
    };
    // Runs the draws and reads back the words they appended to the VIF list; nothing is sent by
    // DMA. The draws must not swap the accumulators, or the two write pointers would belong to
    // different lists.
    template <typename Fn>
    static Drawn drawn(Fn draws) {
        const uint32_t *before = reinterpret_cast<const uint32_t *>(DmaMgr::gpCurVifAcc->mpWrite);
        draws();
        const uint32_t *after = reinterpret_cast<const uint32_t *>(DmaMgr::gpCurVifAcc->mpWrite);
        Drawn d;
        for (const uint32_t *w = before; w < after; ++w) {
            // A whole record is 26 words from the id: the matrix starts 10 words on and takes 16.
            // A match without that much behind it is not counted.
            if ((*w & 0xFFFF0000u) != TAG || w + 26 > after) continue;
            d.ids.push_back(*w & 0xFFFF);
            MATRIX4 m;
            std::memcpy(m.m, w + 10, 64);
            d.matrices.push_back(m);
            // With the loop's own step this passes the whole record, so no float of the matrix is
            // tested as an id word.
            w += 25;
        }
        return d;
    }
    static Ids ids(Model *m, const MATRIX4 &at = matrix(1, 0, 0, 0)) {
        return drawn([&] { m->Draw(at); }).ids;
    }
};

// Compares bits, so 0 and -0 differ. The tests use small whole numbers, whose products are exact
// in floats.
bool same(const MATRIX4 &a, const MATRIX4 &b) { return std::memcmp(a.m, b.m, 64) == 0; }

TEST_F(ModelTest, TheRecordReadsBackAtItsOffsets) {
    MODELBLOB b;
    MODELRECORD r;
    for (int i = 0; i < 16; ++i) r.local[i] = static_cast<float>(i + 1);
    r.scale[0] = 2, r.offset[1] = 3, r.boxMin[2] = 4, r.boxMax[0] = 5;
    r.mid[0] = 6, r.mid[2] = 7, r.radius = 8, r.geometryCount = 9;
    // Pointer fields hold distinct offsets (linked later by the loader).
    uint32_t *fields[] = {&r.names, &r.frozen, &r.transformed, &r.hierarchy, &r.sibling, &r.name, &r.morphGroups,
                          &r.textures, &r.switches, &r.primitives, &r.patch, &r.morph};
    // The first field gets 0x104 and the twelfth 0x130. The loop over the object's pointers counts
    // the same way, so both arrays must name the fields in the same order.
    uint32_t v = 0x100;
    for (uint32_t *f : fields) *f = v += 4;
    r.variation = 10, r.on = 11;
    const uint32_t at = MODELW_record(b, r);
    // The record must be the last thing in the blob and exactly as long as the object, since its
    // bytes are copied over a Model as they are.
    ASSERT_EQ(b.size() - at, 220u);
    Model m;
    std::memcpy(static_cast<void *>(&m), b.data.data() + at, 220);
    EXPECT_EQ(m.mLocal.m[15], 16.0f);
    EXPECT_EQ(m.mVertexScale.x, 2.0f);
    EXPECT_EQ(m.mVertexOffset.y, 3.0f);
    EXPECT_EQ(m.mBoxMin.z, 4.0f);
    EXPECT_EQ(m.mBoxMax.x, 5.0f);
    EXPECT_EQ(m.mSphereMid.x, 6.0f);
    EXPECT_EQ(m.mSphereMid.z, 7.0f);
    EXPECT_EQ(m.mSphereRadius, 8.0f);
    EXPECT_EQ(m.mGeometryCount, 9);
    const void *read[] = {m.mpGeometryNames, m.mpFrozen, m.mpTransformed, m.mpHierarchy, m.mpSibling,
                          m.mpName, m.mpMorphGroups, m.mpTextures, m.mpSwitches, m.mpPrimitives,
                          m.mpPatch, m.mpMorph};
    v = 0x100;
    for (const void *p : read) EXPECT_EQ(reinterpret_cast<uintptr_t>(p), v += 4);
    EXPECT_EQ(m.mVariation, 10);
    EXPECT_EQ(m.mOn, 11u);
    // The record's linked words are the ones the object relocates.
    std::vector<uint32_t> linked;
    for (uint32_t l : b.links) linked.push_back(l - at);
    // One offset for each of the twelve pointers set above. Words 192 and 200 are missing from the
    // run because they are not linked; relocating a plain value would add the load address to it.
    EXPECT_EQ(linked, (std::vector<uint32_t>{160, 164, 168, 172, 176, 180, 184, 188, 196, 204, 208, 212}));
}

TEST_F(ModelTest, DrawingWalksGroupsAndChildren) {
    Prim *p[8];
    for (uint32_t i = 0; i < 8; ++i) p[i] = marked(i);
    auto P = [&](int i) { return addr(p[i]); };
    // Root group 0 holds prim 1, group 1 (prims 2, 3) and group 2 (prim 4).
    const Words nested = {group(0), 0, 11, MARK, P(1), group(1), 0, 4, MARK, P(2), MARK, P(3), group(2), 0, 2,
                          MARK, P(4), 0};
    // Switches are listed by group number, so {1, 0, 1} drops group 1 with prims 2 and 3. In the
    // last row the 3 after prim 2 is lower than the opening key, so the walk ends there and prim 3
    // is not drawn.
    const struct {
        const char *what;
        Words list;
        std::vector<uint16_t> switches;
        Ids expected;
    } rows[] = {
        {"all on", nested, {1, 1, 1}, {1, 2, 3, 4}},
        {"group 1 off: its markers skipped, group 2 keeps its number", nested, {1, 0, 1}, {1, 4}},
        {"group 2 off", nested, {1, 1, 0}, {1, 2, 3}},
        {"the root off hides everything it encloses", nested, {0, 1, 1}, {}},
        {"a null primitive is skipped", {group(0), 0, 6, MARK, P(1), MARK, 0, MARK, P(2), 0}, {1}, {1, 2}},
        {"an end key above 0 ends at a lower word",
         {group(5), 0, 8, MARK, P(1), group(6), 0, 2, MARK, P(2), 3, MARK, P(3)}, {1, 1}, {1, 2}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(ids(model(r.list, r.switches)), r.expected);
    }

    // A switched-off group whose length runs past the list's end stops
    // the walk with a message.
    printed.clear();
    // Prim 1 comes before the switched-off group and is drawn. Stepping over 1000 words would
    // leave the list, so the walk must not go on from there, and prim 3, which lies behind the end
    // word, stays undrawn.
    EXPECT_EQ(ids(model({group(0), 0, 4, MARK, P(1), group(1), 0, 1000, MARK, P(2), 0, MARK, P(3)}, {1, 0})),
              Ids{1});
    EXPECT_EQ(printed, "Model (unnamed): group 1 runs past the end of its primitive list.\n");

    // Off: nothing, children included.
    Model *parent = model({group(0), 0, 2, MARK, P(0), 0});
    Model *frozen1 = model({group(0), 0, 2, MARK, P(1), 0}), *frozen2 = model({group(0), 0, 2, MARK, P(2), 0});
    Model *moved = model({group(0), 0, 2, MARK, P(3), 0}), *child = model({group(0), 0, 2, MARK, P(4), 0});
    ASSERT_EQ(parent->AddFrozenModel(frozen1), 1);
    ASSERT_EQ(parent->AddFrozenModel(frozen2), 1);
    ASSERT_EQ(parent->AddTransformedModel(moved), 1);
    ASSERT_EQ(parent->AddHeirarchyModel(child), 1);
    // The refused call must leave frozen2 where it was: it is drawn once below, from the frozen
    // list.
    EXPECT_EQ(parent->AddHeirarchyModel(frozen2), 0);  // linked already
    moved->SetModelMatrix(matrix(1, 7, 0, 0));
    child->SetModelMatrix(matrix(3, 0, 0, 0));
    parent->Off();
    EXPECT_EQ(ids(parent), Ids{});
    EXPECT_EQ(parent->On(), 1);
    // Frozen (newest first) with m, transformed with their own matrix,
    // hierarchy children with m prepended to theirs.
    const MATRIX4 m = matrix(2, 10, 20, 30);
    // The parent's own list comes first, so the ids are 0, then 2 and 1 from the frozen list, then
    // 3 and 4. matrices[3] and matrices[4] therefore belong to the transformed and the hierarchy
    // child.
    const Drawn d = drawn([&] { parent->Draw(m); });
    EXPECT_EQ(d.ids, (Ids{0, 2, 1, 3, 4}));
    ASSERT_EQ(d.matrices.size(), 5u);
    EXPECT_TRUE(same(d.matrices[1], m));
    EXPECT_TRUE(same(d.matrices[3], matrix(1, 7, 0, 0)));
    // Scale 2 x 3 = 6, and the child's scale also applies to the parent's translation: 10, 20, 30
    // become 30, 60, 90. The other order would leave the translation at 10, 20, 30.
    EXPECT_TRUE(same(d.matrices[4], matrix(6, 30, 60, 90)));  // m x local: m applied first
    // Lookups: frozen, hierarchy, then transformed; removal unlinks.
    frozen1->mpName = "f1";
    child->mpName = "c";
    EXPECT_EQ(parent->GetChild("c"), child);
    EXPECT_EQ(parent->GetChild("x"), nullptr);
    // Returns the model it took out, so the caller still has it. The frozen child behind the
    // removed one must stay linked, as the next draw shows.
    EXPECT_EQ(parent->RemoveModel("f1"), frozen1);
    EXPECT_EQ(ids(parent), (Ids{0, 2, 3, 4}));

    // A patch list is applied before each draw.
    Model *patched = model({group(0), 0, 2, MARK, P(5), 0});
    // A patch list is a count followed by pairs of address and value. This one overwrites the id
    // in prim 5's program, so the draw reports 6 although the primitive was built as 5.
    auto *patch = reinterpret_cast<VEXO::Variation *>(ramWords({1, addr(idWord(p[5])), TAG | 6}));
    patched->mpPatch = patch;
    EXPECT_EQ(ids(patched), Ids{6});
}

// The view looks down -z with a 90 degree angle, so at z -10 the visible half width is 10. A model
// moved to x 30 is well outside with its radius of 2.
TEST_F(ModelTest, SphereCullingUsesTheStoredRadius) {
    VEXO::RenderContext *rc = device->NewRenderContext();
    rc->SetSize(640, 448);
    rc->SetBackBufferDepth(32);
    rc->SetZBufferDepth(24);
    rc->SetSyncToVBL(false);
    ASSERT_EQ(rc->SetupFrameBuffers(), 1);
    VEXO::ViewPort *view = rc->NewViewPort();
    view->SetShape(0, 0, 640, 448, 1, 0);
    view->SetPerspective(90, 1, 1, 100);
    view->BeginView();
    Prim *p = marked(1), *q = marked(2);
    Model *m = model({group(0), 0, 2, MARK, addr(p), 0});
    Model *c = model({group(0), 0, 2, MARK, addr(q), 0});
    ASSERT_EQ(m->AddFrozenModel(c), 1);
    // Only the parent gets a radius; the child keeps its default and is tested for itself, so a
    // visible parent does not make its child visible.
    m->mSphereRadius = 2;
    const struct {
        const char *what;
        int32_t cull;
        MATRIX4 at;
        Ids expected;
    } rows[] = {
        {"ahead", 1, matrix(1, 0, 0, -10), {1, 2}},
        {"off to the right", 1, matrix(1, 30, 0, -10), {}},
        {"scaled: the radius stays 2", 1, matrix(10, 30, 0, -10), {}},
        {"culling off", 0, matrix(1, 30, 0, -10), {1, 2}},
    };
    // The scaled row tells the two rules apart. The centre at x 30, z -10 lies about 14 units
    // outside the side plane: a radius scaled to 20 would reach into view, while the stored 2 does
    // not.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        view->SetEnableModelSphereCull(r.cull);
        EXPECT_EQ(ids(m, r.at), r.expected);
    }
    // The midpoint goes through the matrix; the child, its midpoint at
    // its origin, is culled on its own.
    view->SetEnableModelSphereCull(1);
    // The midpoint -30 plus the translation of 30 puts the parent's centre at x 0, in view. The
    // child's centre stays at x 30, so only the parent is drawn.
    m->mSphereMid = {-30, 0, 0};
    EXPECT_EQ(ids(m, matrix(1, 30, 0, -10)), Ids{1});
    view->EndView();
}

// Preparation rewrites the list in place, so a second run meets its own output and must recognise
// it instead of shortening the lengths again.
TEST_F(ModelTest, OptimizingTwiceLeavesTheFirstResult) {
    Prim *p = marked(1), *q = marked(2);
    // The root encloses group 1: after preparation each group counts only
    // its own words.
    Model *m = model({group(0), 0, 9, MARK, addr(p), group(1), 0, 4, MARK, 0, MARK, addr(q), 0}, {1, 1});
    m->Optimize();
    // The list is 13 words: root header 3, prim 1 2, group 1 header 3, two primitives 4, end 1. It
    // is copied because the second Optimize works on the same memory.
    const Words first(m->mpPrimitives, m->mpPrimitives + 13);
    // The root's length drops from 9 to 2, as the 3 header words and 4 contents of group 1 no
    // longer count towards it. Bit 28 is set on the marks, 0xA000FFFF becoming 0xB000FFFF,
    // including the one before the null address.
    EXPECT_EQ(first, (Words{group(0), 0, 2, MARK | 1u << 28, addr(p), group(1), 0, 4, MARK | 1u << 28, 0,
                            MARK | 1u << 28, addr(q), 0}));
    m->Optimize();
    EXPECT_EQ(Words(m->mpPrimitives, m->mpPrimitives + 13), first);
    EXPECT_EQ(ids(m), (Ids{1, 2}));
    // Switching the root off no longer hides group 1.
    m->mpSwitches[0].mOn = 0;
    // A switched-off root now steps over its own 2 words and lands on the key of group 1, which
    // goes by its own switch. Code that hides a whole prepared model must not rely on the root
    // switch alone.
    EXPECT_EQ(ids(m), Ids{2});
}

TEST_F(ModelTest, InstancesDrawWithTheirVariationAndBindings) {
    Prim *p = marked(0);
    Model *m = model({group(0), 0, 2, MARK, addr(p), 0});
    auto *a = ram<VEXO::InstanceArray>(1);
    a->mpInstances = ram<VEXO::InstanceArray::Instance>(3);
    a->mpMatrices = ram<MATRIX4>(3);
    // The first number is the draw flag and the second the variation. Instance 1 is switched off,
    // so its 7 must never become the current variation.
    a->mpInstances[0] = {1, 4, 0};
    a->mpInstances[1] = {0, 7, 0};
    a->mpInstances[2] = {1, -2, 0};
    uint32_t *ids32 = ramWords({TAG | 10, TAG | 11, TAG | 12});
    a->mBindingCount = 2;
    a->mpBindings = ram<VEXO::InstanceArray::Binding>(2);
    // Before each draw the binding copies the instance's own 4-byte word over the id in the
    // primitive's program. Instance 2 reads TAG | 12, so a skipped instance does not shift the
    // source for the ones after it.
    a->mpBindings[0] = {0, 4, reinterpret_cast<const uint8_t *>(ids32), idWord(p), 0};
    a->mpBindings[1] = {0, 4, nullptr, nullptr, 0};  // skipped
    for (int i = 0; i < 3; ++i) a->mpMatrices[i] = matrix(1, static_cast<float>(i), 0, 0);
    CurrentVariation = 99;
    // An empty range draws nothing and leaves CurrentVariation at the 99 set just above.
    EXPECT_EQ(drawn([&] { m->DrawInstances(a, 0, 0); }).ids, Ids{});
    EXPECT_EQ(CurrentVariation, 99);
    const Drawn d = drawn([&] { m->DrawInstances(a, 0, 3); });
    EXPECT_EQ(d.ids, (Ids{10, 12}));
    // The variation of the last drawn instance stays in force; it is not put back to 99, so code
    // that draws afterwards must set its own.
    EXPECT_EQ(CurrentVariation, -2);
    ASSERT_EQ(d.matrices.size(), 2u);
    // The second draw comes from instance 2, so its matrix is the one with x 2, not that of the
    // skipped instance.
    EXPECT_TRUE(same(d.matrices[1], matrix(1, 2, 0, 0)));
    CurrentVariation = 5;
    EXPECT_EQ(drawn([&] { m->DrawInstances(a, 1, 1); }).ids, Ids{});
    EXPECT_EQ(CurrentVariation, 5);  // its draw flag is 0
}

TEST_F(ModelTest, TexturesMatchLongNamesUnderFiveCharacters) {
    // Images: "ab  ", "wxyz" with long name "grass", "efgh" with long name "lng4".
    SHAPEFILEDESC file;
    const struct {
        const char *dir, *longName;
    } images[] = {{"ab  ", nullptr}, {"wxyz", "grass"}, {"efgh", "lng4"}};
    for (const auto &i : images) {
        SHAPEIMAGE s;
        s.name = i.dir;
        s.type = 5;
        s.w = s.h = 8;
        s.pixels.assign(8 * 8 * 4, 0x11);
        if (i.longName) {
            SHAPEATTACHMENT n;
            n.type = SHAPE_LONGNAME;
            // The long name is stored without a closing zero, so the match has to go by the
            // attachment's length.
            n.data.assign(i.longName, i.longName + std::strlen(i.longName));
            s.chain.push_back(n);
        }
        file.shapes.push_back(s);
    }
    std::vector<uint8_t> bytes;
    ASSERT_EQ(SHAPEWRITER_build(file, bytes), 1);
    uint8_t *ssh = ram<uint8_t>(bytes.size());
    std::memcpy(ssh, bytes.data(), bytes.size());
    // The three pointers follow the order of the images table, so a row's image number indexes
    // both.
    const SHAPE *shapes[3] = {SHAPE_pointer(ssh, 0), SHAPE_pointer(ssh, 1), SHAPE_pointer(ssh, 2)};
    const struct {
        const char *entry;
        // "ab" finds the name padded with blanks, but an entry written with the blanks does not.
        // The four letters of "lng4" take the place of "efgh", which then no longer matches, while
        // "grass" has five and is ignored, so "wxyz" still matches.
        int image;  // -1: unchanged
    } rows[] = {{"ab", 0}, {"wxyz", 1}, {"grass", -1}, {"lng4", 2}, {"efgh", -1}, {"ab  ", -1}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.entry);
        // One entry of one texture with two variations; the model shows
        // variation 1.
        auto *tars = ram<VEXO::TAR>(2);
        ::new (tars) VEXO::TAR(nullptr);
        ::new (tars + 1) VEXO::TAR(nullptr);
        // The eight zero bytes hold an entry of up to seven characters with its closing zero. It
        // lives in console memory because the texture table stores its address in one word.
        const char *name = reinterpret_cast<const char *>(ramWords({0, 0}));
        std::strcpy(const_cast<char *>(name), r.entry);
        Model *m = model({group(0), 0, 0, 0});
        // One table entry is the name's address, a count and the address of its TARs; the zero
        // word ends the table.
        m->mpTextures = ramWords({addr(name), 1, addr(tars), 0});
        m->mVariation = 1;
        m->SetTextures(ssh);
        // Only the TAR of the shown variation is bound, so tars[0] keeps the failed shape even
        // when the name matches.
        EXPECT_EQ(tars[1].GetShape(), r.image < 0 ? VEXOInternal::FailedShape() : shapes[r.image]);
        EXPECT_EQ(tars[0].GetShape(), VEXOInternal::FailedShape());
        const Model::TARList list = m->GetTARList(r.entry);
        EXPECT_EQ(list.mVariation, 1);
        EXPECT_EQ(list.mCount, 1);
        // A null file unbinds: the shown variation goes back to the failed shape, whatever it held
        // before.
        m->SetTextures(nullptr);
        EXPECT_EQ(tars[1].GetShape(), VEXOInternal::FailedShape());
        // Binding by entry name skips the match against image names, so it also works for the rows
        // where SetTextures found nothing.
        m->SetTexture(r.entry, shapes[0]);
        EXPECT_EQ(tars[1].GetShape(), shapes[0]);
        EXPECT_EQ(m->GetTARList("nothing").mCount, 0);
        EXPECT_EQ(m->GetTARList(nullptr).mVariation, -1);
        // The TARs were constructed in place in memory that knows nothing of them, so their
        // destructors have to be called by hand; the shown one still has a shape bound.
        tars[0].~TAR();
        tars[1].~TAR();
    }
}

// A texture record as the asset tools write it, left as raw bytes because
// no loader build ran over it (the render layer was not started): its image
// name sits where a built texture keeps its shared record.  Binding, drawing
// state and release must not take those bytes for a record.
TEST_F(ModelTest, ATextureRecordTheLoaderNeverBuiltIsNotReadAsARecord) {
    SHAPEFILEDESC file;
    SHAPEIMAGE s;
    s.name = "pitc";
    s.type = 5;
    s.w = s.h = 8;
    s.pixels.assign(8 * 8 * 4, 0x22);
    file.shapes.push_back(s);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(SHAPEWRITER_build(file, bytes), 1);
    uint8_t *ssh = ram<uint8_t>(bytes.size());
    std::memcpy(ssh, bytes.data(), bytes.size());
    const SHAPE *image = SHAPE_pointer(ssh, 0);

    const float whole[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    // Two records, one per variation, filled byte by byte without running a constructor. The name
    // takes bytes 4 to 7, four floats follow from 8 and three integers from 24.
    auto raw = [&] {
        uint8_t *r = ram<uint8_t>(2 * sizeof(VEXO::TAR));
        std::memset(r, 0, 2 * sizeof(VEXO::TAR));
        for (int v = 0; v < 2; ++v) {
            uint8_t *t = r + v * sizeof(VEXO::TAR);
            // These four letters are not zero, so a plain null check on that word would take them
            // for a pointer and read from a wild address.
            std::memcpy(t + 4, "pitc", 4);
            std::memcpy(t + 8, whole, sizeof whole);
            const int32_t rest[3] = {0, 1, 1};  // modulate, repeat in u and v
            std::memcpy(t + 24, rest, sizeof rest);
        }
        return reinterpret_cast<VEXO::TAR *>(r);
    };
    const char *name = reinterpret_cast<const char *>(ramWords({0, 0}));
    std::strcpy(const_cast<char *>(name), "pitc");

    // Read only: no record, no image, nothing resident, failed state drawn.
    VEXO::TAR *unread = raw();
    EXPECT_EQ(unread->GetShape(), nullptr);
    EXPECT_EQ(unread->GetRefCount(), 0);
    EXPECT_EQ(unread->Extension().Shared(), nullptr);
    EXPECT_EQ(unread->Use(), 0);
    EXPECT_EQ(unread->Extension().GetWidth(), 0);
    uint64_t tags[14];
    // All 14 words are written even without an image, so a list that reserves room for the tags
    // keeps its layout.
    EXPECT_EQ(unread->Extension().OutputGifTags(tags), tags + 14);
    EXPECT_EQ(unread->Extension().SwapClut(image), 0);
    const VEXO::Overlay overlay[1] = {{0, 0, 0, 0, nullptr}};
    Model *m = model({group(0), 0, 0, 0});
    m->mpTextures = ramWords({addr(name), 1, addr(unread), 0});
    m->PS2SetOverlay("pitc", overlay);
    EXPECT_EQ(unread->Extension().UploadOverlay(), 0);
    // Copying must not count a reference through the raw name bytes; the copy ends up with no
    // record, like its source.
    VEXO::TAR copy(*unread);
    EXPECT_EQ(copy.GetRefCount(), 0);

    // Bound through the model's texture list: the bind stands, as over a
    // record whose image word is zero.
    VEXO::TAR *bound = raw();
    m->mpTextures = ramWords({addr(name), 1, addr(bound), 0});
    // The shown variation is 1, so the bind concerns bound[1] alone and bound[0] must stay raw.
    m->mVariation = 1;
    m->SetTexture("pitc", image);
    EXPECT_EQ(bound[1].GetShape(), image);
    // Binding gives the raw entry a record with a single reference. Its neighbour still reports
    // null, not the failed shape that a constructed TAR starts with.
    EXPECT_EQ(bound[1].GetRefCount(), 1);
    EXPECT_EQ(bound[0].GetShape(), nullptr);
    bound[1].~TAR();
    bound[0].~TAR();
    // Even the record that was never bound has to survive its destructor, which must not release
    // the name bytes as if they were a record.
    unread->~TAR();
}

// The blob in console memory with its links made addresses.
uint8_t *place(const MODELBLOB &b) {
    uint8_t *at = ram<uint8_t>(b.size() + 16);
    std::memcpy(at, b.data.data(), b.size());
    // Linked words hold offsets from the start of the blob, so adding the load address makes them
    // pointers: 0x40 becomes the address of byte 0x40. A word that should stay null must not be
    // among the links, or it would point at the blob itself.
    for (uint32_t l : b.links) {
        uint32_t v;
        std::memcpy(&v, at + l, 4);
        v += addr(at);
        std::memcpy(at + l, &v, 4);
    }
    return at;
}

TEST_F(ModelTest, MorphsAddWeightedTargetsAndClear) {
    MODELBLOB b;
    // Two vertices of two floats, 8 bytes each. The values are given twice: the morph changes one
    // copy, and the clear brings back the starting values.
    MODELVARIABLE v{"v.a", 2, 8, {{1, 2, 3, 4}, {1, 2, 3, 4}}};
    MODELVARIABLE w{"v.b", 1, 4, {{9}, {9}}};
    std::vector<uint32_t> names;
    const uint32_t groups = MODELW_morphgroups(b, {{"body", {v, w}}}, names);
    // Weights go with the target entries by index, so entry 0 counts half and entry 1 double. The
    // stored 2s of the first add 1, and the stored 1s of the second add 2.
    MODELMORPH morph;
    morph.weightNames = {"smile", "frown"};
    morph.weights = {0.5f, 2.0f};
    MODELMORPHTARGET body{"body", {}};
    body.entries.push_back({0, {{"v.a", 2, 2, 0, {2, 2, 2, 2}}}});  // + 1 to x and y
    body.entries.push_back({1,
                            {{"v.a", 2, 1, 4, {1, 1}},       // + 2 to each y
                             {"v.a", 3, 1, 0, {5, 5, 5}},    // another layout: skipped
                             {"v.a", 0, 1, 0, {}},           // empty: skipped
                             {"v.b", 1, 1, 0, {1}}}});       // + 2
    // The first target names a group the model does not have. Its 9s must never reach the data,
    // and the search has to go on to the target after it.
    morph.targets = {MODELMORPHTARGET{"nobody", {{0, {{"v.a", 2, 2, 0, {9, 9, 9, 9}}}}}}, body};
    const uint32_t morphAt = MODELW_morph(b, morph, {"v.a", "v.b"}, names);
    uint8_t *placed = place(b);
    Model *m = model({group(0), 0, 0, 0});
    m->mpMorphGroups = reinterpret_cast<uint32_t *>(placed + groups);
    const auto *mo = reinterpret_cast<const VEXO::Morph *>(placed + morphAt);
    m->Link(mo);
    // Variable records start three words into the group table, behind the group's own words. The
    // floats are copied out so that a later call cannot change what was read.
    auto values = [&](int first, int n) {
        std::vector<float> out(static_cast<size_t>(n));
        const auto *records = reinterpret_cast<const Model::Variable *>(m->mpMorphGroups + 3);
        std::memcpy(out.data(), records[first].mpData, static_cast<size_t>(n) * 4);
        return out;
    };
    m->Call("Morph");
    // Each x gets 0.5 x 2 and each y also 2 x 1: 1 + 1 = 2, 2 + 1 + 2 = 5, 3 + 1 = 4, 4 + 1 + 2 =
    // 7.
    EXPECT_EQ(values(0, 4), (std::vector<float>{2, 5, 4, 7}));
    EXPECT_EQ(values(1, 1), (std::vector<float>{11}));
    // An unknown call name must change nothing; applying the weights a second time or clearing
    // them would both show here.
    m->Call("Other");
    EXPECT_EQ(values(0, 4), (std::vector<float>{2, 5, 4, 7}));
    m->Call("ClearMorph");
    EXPECT_EQ(values(0, 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(values(1, 1), (std::vector<float>{9}));
    // The weights' accessors stop at the count.
    auto *mutableMorph = const_cast<VEXO::Morph *>(mo);
    // Index 1 is the last valid one. Reading past it gives 0 for a weight and null for a name, so
    // a caller can tell a missing name but not a missing weight.
    EXPECT_EQ(mo->GetWeight(1), 2.0f);
    EXPECT_EQ(mo->GetWeight(2), 0.0f);
    EXPECT_STREQ(mo->GetWeightName(0), "smile");
    EXPECT_EQ(mo->GetWeightName(2), nullptr);
    mutableMorph->SetWeight(2, 5.0f);
    mutableMorph->SetWeight(0, 1.0f);
    EXPECT_EQ(mo->GetWeights()[0], 1.0f);
    // Variable tables by name prefix.
    const Model::VariableTable table{
        const_cast<Model::Variable *>(reinterpret_cast<const Model::Variable *>(m->mpMorphGroups + 3)), 2};
    // The two calls give a half-open range of the names with that prefix. For "v." it covers both
    // records, for "v.a" just the first; a prefix without a match starts at the end of the table,
    // which makes the range empty.
    EXPECT_EQ(table.find_first("v."), table.mpVariables);
    EXPECT_EQ(table.find_end("v."), table.mpVariables + 2);
    EXPECT_EQ(table.find_first("v.b"), table.mpVariables + 1);
    EXPECT_EQ(table.find_end("v.a"), table.mpVariables + 1);
    EXPECT_EQ(table.find_first("x"), table.mpVariables + 2);
    EXPECT_TRUE(table.mpVariables[0].IsModifiable());
}

// A model object: its primitive has a method record of its own, the
// SingleDrawGouraud program naming the library's microprogram and method
// (through the program's resolver), the published model-view-projection
// matrix and a render state made from a property text.
void *builtins(const char *name, bool &found) {
    // Answers for two symbols and reports the rest as not found. The matrix and the RUNTIME_ALLOC
    // text that the object also imports are therefore left to the loader, and the test expects it
    // to load without a message.
    void *at = nullptr;
    if (std::strcmp(name, "SingleDrawGouraud__VEXORenderMethod") == 0) at = FindBuiltinMethod("SingleDrawGouraud");
    if (std::strcmp(name, "SingleDrawGouraud0__VEXOMicroCode") == 0) at = &SingleDrawGouraud0__VEXOMicroCode;
    found = at != nullptr;
    return at;
}

class ModelDrawTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        VU1_reset();
        // The stand-in takes the slot of the library's own program.
        VU1_unregister(VUPROG_SingleDrawGouraud);
        ASSERT_EQ(VU1_register(VUPROG_SingleDrawGouraud, "test gouraud", gouraudProgram), 0);
        // A frame buffer at address 0 with width 10, which is 640 pixels. 640x448 at 32 bits takes
        // 10 x 14 = 140 pages, so the depth buffer at page 150 does not overlap it.
        GifState::sRuntimeFRAME = 10ull << 16;
        GifState::sRuntimeZBUF = 150;
        // The clip rectangle runs from 0 to 639 and 0 to 447, and a zero offset makes the
        // coordinates in the packet direct pixel positions.
        RegisterPacket(VEXOInternal::GSREG_SCISSOR_1, 639ull << 16 | 447ull << 48);
        RegisterPacket(VEXOInternal::GSREG_XYOFFSET_1, 0);
    }
    void TearDown() override {
        VU1_unregister(VUPROG_SingleDrawGouraud);
        VU1PROG_install();  // the library's program back in its slot
        ModelTest::TearDown();
    }
    static void frame() {
        DmaMgr *mgr = DevicePrivate::gpDmaMgr;
        mgr->SwapAcc();
        ASSERT_EQ(mgr->ExecuteLists(), 1);
        mgr->WaitForDMACompletion();
    }
    // Covers x 90 to 229 and y 40 to 179, the expected triangle with 20 pixels around it, so stray
    // pixels near its edges are compared too.
    static std::vector<uint32_t> pixels() {
        std::vector<uint32_t> out;
        for (int32_t y = 40; y < 180; ++y)
            for (int32_t x = 90; x < 230; ++x) out.push_back(GSTEST_readpixel(PSMCT32, 0, 10, x, y));
        return out;
    }
};

TEST_F(ModelDrawTest, AModelObjectDrawsWhatItsPrimitiveDraws) {
    // Under the matrix used below, x 5 becomes 2 x 5 + 100 = 110 and y 55 becomes 2 x 55 + 50 =
    // 160. The last component is 1 so that the translation applies.
    const float corners[3][4] = {{5, 5, 1000, 1}, {55, 5, 1000, 1}, {5, 55, 1000, 1}};
    // One colour for all three corners, so a single pixel value can be checked anywhere inside the
    // triangle.
    const uint32_t colours[3] = {0x804020F0u, 0x804020F0u, 0x804020F0u};
    MODELBLOB b;
    b.align(16);
    // The vertex count is padded with three zeros to a full quadword, which also puts the
    // coordinates behind it on a 16-byte boundary.
    const uint32_t counts = b.word(3);
    b.word(0), b.word(0), b.word(0);
    const uint32_t coords = b.size();
    for (const auto &c : corners)
        for (float f : c) b.real(f);
    const uint32_t cols = b.size();
    for (uint32_t c : colours) b.word(c);
    const RMWMETHOD &builtin = *RMW_findbuiltin("SingleDrawGouraud");
    const uint32_t program = b.size();
    // Plain program words are copied; a word that names a symbol becomes an import, which is
    // filled in when the object is loaded.
    for (const RMWWORD &w : RMW_program(builtin)) {
        if (w.symbol.empty()) b.word(w.value);
        else b.import(w.symbol);
    }
    // The texts are written before the table that points at them, because text() appends to the
    // same blob and would otherwise land between the table's entries.
    std::vector<uint32_t> paramNames;
    for (const RMWPARAM &p : builtin.params) paramNames.push_back(b.text(p.name));
    const uint32_t params = b.size();
    for (size_t i = 0; i < paramNames.size(); ++i) {
        b.link(paramNames[i]);
        b.word(builtin.params[i].elementBytes);
    }
    // A pair of zero words ends the parameter table.
    b.word(0), b.word(0);
    const uint32_t methodName = b.text("SingleDrawGouraud");
    // The method record is six words in a fixed order: program, a zero, the imported library
    // method, vertex limit, parameters, name.
    const uint32_t method = b.link(program);
    b.word(0);
    b.import("SingleDrawGouraud__VEXORenderMethod");
    b.word(builtin.vertexLimit);
    b.link(params);
    b.link(methodName);
    b.align(16);
    // The primitive is its method followed by five pairs of count and address: vertex count,
    // matrix, render state, coordinates, colours. The order must match the method's parameters and
    // the slots filled for the golden image.
    const uint32_t prim = b.link(method);
    b.word(1), b.link(counts);
    b.word(1), b.import("VEXO::ViewPort::gpModelViewProjectionMatrix", "const MATRIX4");
    // The render state is given as text and built during loading, so the object holds no state
    // record of its own.
    b.word(1), b.import("RUNTIME_ALLOC::SetPrimitiveType=VEXO::PT_TRIANGLELIST;SetDepthTestMethod=VEXO::DTM_ALWAYS;UID=1",
                        "VEXO::GeoPrimState");
    b.word(3), b.link(coords);
    b.word(3), b.link(cols);
    MODELRECORD r;
    r.primitives = MODELW_primitives(b, {MODELW_prim(prim)});
    r.switches = MODELW_switches(b, {1});
    r.name = b.text("triangle");
    // A texture made from a property text and one morph group (unused by
    // the draw, checked by the load).
    r.textures = MODELW_textures(b, {{"skin", {}, {"SHAPENAME=none,2;UID=1"}}});
    std::vector<uint32_t> variableNames;
    r.morphGroups = MODELW_morphgroups(b, {{"body", {MODELVARIABLE{"v", 1, 4, {{0}, {0}}}}}}, variableNames);
    const uint32_t record = MODELW_record(b, r);
    std::vector<uint8_t> image;
    ASSERT_EQ(ELFWRITER_build(MODELW_object(b, {{"triangle", record}}), image), 1);
    uint8_t *object = ram<uint8_t>(image.size());
    std::memcpy(object, image.data(), image.size());
    auto *loader = new VEXO::DynamicLoader(object, static_cast<unsigned int>(image.size()), builtins);
    // A symbol that could not be resolved or a failed check would leave a message here, which
    // makes later failures easier to place.
    EXPECT_EQ(printed, "");
    void *found = nullptr;
    ASSERT_TRUE(loader->GetAddr("triangle", "Model", found));
    auto *m = static_cast<Model *>(found);
    EXPECT_STREQ(m->GetName(), "triangle");
    ASSERT_TRUE(m->IsOn());
    const Model::TARList skin = m->GetTARList("skin");
    ASSERT_EQ(skin.mCount, 1);
    // The list entry is the address of an array of TARs, here indexed at its second element. No
    // image has been bound, so it must show the failed shape and not raw bytes.
    EXPECT_EQ(reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(skin.mpTARs[0]))[1].GetShape(),
              VEXOInternal::FailedShape());

    // Drawn under x 2 + (100, 50): the right triangle from (110, 60) to
    // (210, 60) and (110, 160).
    const MATRIX4 at = matrix(2, 100, 50, 0);
    // The view and projection are still the identity from the fixture, so the published matrix
    // equals this one and the results are in pixels.
    m->Draw(at);
    frame();
    EXPECT_EQ(VU1_error(), 0) << VU1_message();
    // Copied out now, since GS memory is cleared before the golden image is drawn.
    const std::vector<uint32_t> drawnPixels = pixels();
    // From the corner at (110, 60) the legs are 100 long. This point is 10 + 10 = 20 along them
    // and so inside; the next is 90 + 90 = 180, beyond the slanted edge.
    EXPECT_EQ(GSTEST_readpixel(PSMCT32, 0, 10, 120, 70), 0x804020F0u);
    EXPECT_EQ(GSTEST_readpixel(PSMCT32, 0, 10, 200, 150), 0u);
    delete loader;

    // The golden image: the same primitive drawn on its own.
    GSMEM_clear();
    // With the frame cleared, a golden draw that produced nothing would not match by finding the
    // model's pixels still there.
    float *goldenCoords = ram<float>(12);
    std::memcpy(goldenCoords, corners, sizeof corners);
    uint32_t *goldenColours = ramWords({colours[0], colours[1], colours[2]});
    auto *state = ram<VEXO::GeoPrimState>(1);
    ::new (state) VEXO::GeoPrimState;
    ASSERT_EQ(state->SetPrimitiveType(VEXO::PT_TRIANGLELIST), 1);
    ASSERT_EQ(state->SetDepthTestMethod(VEXO::DTM_ALWAYS), 1);
    // Twelve words are enough for the method pointer and five slots of two words, 11 in all.
    auto *golden = reinterpret_cast<GeoPrim *>(ram<uint32_t>(12));
    golden->mpMethod = FindBuiltinMethod("SingleDrawGouraud");
    VEXO::GeoPrimSlot *slots = golden->Slots();
    slots[0] = {1, ramWords({3, 0, 0, 0})};
    // This draw does not go through a Model, so nothing publishes a model-view-projection matrix
    // for it; the slot gets its own copy of the one the model was drawn with.
    slots[1] = {1, ramWords(Words(reinterpret_cast<const uint32_t *>(at.m), reinterpret_cast<const uint32_t *>(at.m) + 16))};
    slots[2] = {1, state};
    slots[3] = {3, goldenCoords};
    slots[4] = {3, goldenColours};
    golden->mpMethod->Draw(golden);
    frame();
    EXPECT_EQ(drawnPixels, pixels());
}
}  // namespace

namespace {
// Records whose lists leave their object are switched off, not prepared.
TEST_F(ModelTest, RecordsReachingOutsideTheirObjectAreSwitchedOff) {
    VEXO::DynamicLoader::gSymbolPool.AddSymbol("", nullptr);  // the pool's table before the checks
    const struct {
        const char *what;
        // Writes the damaged part into the blob before the record, which then points at it.
        std::function<void(MODELBLOB &, MODELRECORD &)> build;
        const char *message;
        // What the two separate checks must return for the row. Rows that leave both true are
        // caught by the load's wider check alone.
        bool tables = true, textureList = true;  // the parts the render layer checks again
    } rows[] = {
        {"a list without its end inside the object",
         [](MODELBLOB &b, MODELRECORD &r) {
             // The record takes 220 bytes, so this offset is the first byte behind it. The loop
             // below writes a list there that announces 2 words but holds one, with the object
             // ending where the address should be.
             r.primitives = b.size() + 220;  // after the record: the object's last words
         },
         "Model (unnamed): its lists do not lie inside its object. It is switched off.\n"},
        {"a primitive whose method lies elsewhere",
         [](MODELBLOB &b, MODELRECORD &r) {
             // Written with word() and not link(), so the method stays the bare address 0x100
             // instead of moving with the object.
             const uint32_t prim = b.word(0x100);
             b.word(0);
             r.primitives = MODELW_primitives(b, {MODELW_prim(prim)});
         },
         "Model (unnamed): its lists do not lie inside its object. It is switched off.\n"},
        {"a patch aimed outside the object",
         [](MODELBLOB &b, MODELRECORD &r) {
             // One patch that would store 7 at the fixed address 0x1000. Applying it would write
             // to memory the object does not own, so the record must be refused before its first
             // draw.
             r.patch = b.word(1);
             b.word(0x1000);
             b.word(7);
         },
         "Model (unnamed): its lists do not lie inside its object. It is switched off.\n"},
        {"a texture entry counting past the object",
         [](MODELBLOB &b, MODELRECORD &r) {
             r.textures = MODELW_textures(b, {{"tex", {}, {}}});
             // The second word of a texture entry is its count; a million of them would run far
             // past the object.
             b.set(r.textures + 4, 1000000);
         },
         "Model (unnamed): its lists do not lie inside its object. It is switched off.\n", true, false},
        {"a switch table cut short",
         [](MODELBLOB &b, MODELRECORD &r) {
             // The table holds a single switch, so looking up most of the claimed groups would
             // read behind it.
             r.geometryCount = 100000;
             r.switches = MODELW_switches(b, {1});
         },
         "Model (unnamed): its lists do not lie inside its object. It is switched off.\n", false},
        {"a morph group named outside the object",
         [](MODELBLOB &b, MODELRECORD &r) {
             std::vector<uint32_t> names;
             MODELVARIABLE v;
             v.name = "v";
             r.morphGroups = MODELW_morphgroups(b, {{"grp", {v}}}, names);
             // Word 1 of the group is replaced by an offset of one megabyte, far beyond this small
             // object.
             b.set(r.morphGroups + 4, 0x100000);
         },
         "Model (unnamed): its lists do not lie inside its object. It is switched off.\n"},
        {"a morph variable named outside the object",
         [](MODELBLOB &b, MODELRECORD &r) {
             std::vector<uint32_t> names;
             MODELVARIABLE v;
             v.name = "v";
             r.morphGroups = MODELW_morphgroups(b, {{"grp", {v}}}, names);
             // Byte 12 is the first word of the first variable record, as the group's own words
             // take the 12 bytes before it.
             b.set(r.morphGroups + 12, 0x100000);
         },
         "Model (unnamed): its lists do not lie inside its object. It is switched off.\n", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        MODELBLOB b;
        MODELRECORD r;
        row.build(b, r);
        const uint32_t record = MODELW_record(b, r);
        // Only the first row points its list right behind the record, and this has to wait until
        // the record is written, or the list would come before it.
        if (r.primitives == record + 220) {
            b.word(group(0));
            b.word(0);
            b.word(2);
            b.word(MARK);
        }
        std::vector<uint8_t> image;
        ASSERT_EQ(ELFWRITER_build(MODELW_object(b, {{"m", record}}), image), 1);
        uint8_t *object = ram<uint8_t>(image.size());
        std::memcpy(object, image.data(), image.size());
        // The message is printed while the loader is built, so the text has to be emptied before
        // that.
        printed.clear();
        auto *loader = new VEXO::DynamicLoader(object, static_cast<unsigned int>(image.size()), nullptr);
        void *at = nullptr;
        ASSERT_TRUE(loader->GetAddr("m", "Model", at));
        const Model *m = static_cast<Model *>(at);
        // A refused model can still be looked up by name; it is only switched off, so code that
        // fetched it keeps a valid pointer.
        EXPECT_FALSE(m->IsOn());
        EXPECT_EQ(printed, row.message);
        // Runs the two checks again on the loaded record, so a row shows which of them sees the
        // damage.
        EXPECT_EQ(VEXOInternal::ModelTablesInside(*m, *loader), row.tables);
        EXPECT_EQ(VEXOInternal::ModelTextureListInside(*m, *loader), row.textureList);
        delete loader;
    }
    VEXO::DynamicLoader::gSymbolPool.RemoveSymbol("");
}
}  // namespace

namespace {
// A method shared by two primitives: each ending its group, it is never
// chained on and both draw; one after the other in one group, chaining
// would run its end into itself, so the record is refused.
TEST_F(ModelTest, AMethodSharedAcrossGroupsDrawsForEachAndInOneGroupIsRefused) {
    VEXO::DynamicLoader::gSymbolPool.AddSymbol("", nullptr);
    for (const bool oneGroup : {false, true}) {
        SCOPED_TRACE(oneGroup ? "one group" : "a group each");
        MODELBLOB b;
        // Four raw words and an end, without a matrix. drawn() needs 26 words behind an id, so
        // this test counts the id word itself.
        const uint32_t program = b.word(RMWord(RM_RAW, 4));
        b.word(0), b.word(0), b.word(TAG | 7), b.word(0), b.word(0);
        const uint32_t name = b.text("shared");
        // Both primitives below are nothing but a pointer to this one method, which takes no
        // parameters.
        const uint32_t method = b.link(program);
        b.word(0), b.word(0), b.word(0), b.word(0);
        b.link(name);
        const uint32_t first = b.link(method), second = b.link(method);
        MODELRECORD r;
        // In one group the two primitives follow each other directly; in the other form each is
        // the last of its own group.
        r.primitives = oneGroup ? MODELW_primitives(b, {MODELW_group({MODELW_prim(first), MODELW_prim(second)})})
                                : MODELW_primitives(b, {MODELW_group({MODELW_prim(first)}),
                                                        MODELW_group({MODELW_prim(second)})});
        // One switch for the root and one for each of up to two groups, all on, so a model that
        // draws nothing was refused and not hidden by a switch.
        r.switches = MODELW_switches(b, {1, 1, 1});
        const uint32_t record = MODELW_record(b, r);
        std::vector<uint8_t> image;
        ASSERT_EQ(ELFWRITER_build(MODELW_object(b, {{"m", record}}), image), 1);
        uint8_t *object = ram<uint8_t>(image.size());
        std::memcpy(object, image.data(), image.size());
        auto *loader = new VEXO::DynamicLoader(object, static_cast<unsigned int>(image.size()), nullptr);
        void *at = nullptr;
        ASSERT_TRUE(loader->GetAddr("m", "Model", at));
        Model *m = static_cast<Model *>(at);
        EXPECT_EQ(m->IsOn(), !oneGroup);
        const uint32_t *before = reinterpret_cast<const uint32_t *>(DmaMgr::gpCurVifAcc->mpWrite);
        m->Draw(matrix(1, 0, 0, 0));
        const uint32_t *after = reinterpret_cast<const uint32_t *>(DmaMgr::gpCurVifAcc->mpWrite);
        // Two whole-word matches mean that both primitives ran the shared program. In the refused
        // case the draw must add no id at all, not even for the first primitive.
        EXPECT_EQ(std::count(before, after, TAG | 7), oneGroup ? 0 : 2);
        delete loader;
    }
    VEXO::DynamicLoader::gSymbolPool.RemoveSymbol("");
}
}  // namespace
