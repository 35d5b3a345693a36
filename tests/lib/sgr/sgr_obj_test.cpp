// Render objects and models: level of detail, batch culling, model creation
// from a file, pools, and a model drawn to the screen.
#include "lib/sgr/sgr_obj.h"

#include <cmath>
#include <cstdlib>
#include <random>

#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrstate.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/display/display.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/vu1/vu1.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/tar.h"

namespace {

MODELASSETMODEL quad(const std::string &name, float radius = 1.0f) {
    MODELASSETMODEL m;
    m.name = name;
    m.radius = radius;
    return m;
}

// Adds delta to the word at field of each model record of the object (its
// file words, before linking); false when it holds no model record whole.
bool addToModelWord(ELFOBJECT &object, uint32_t field, uint32_t delta) {
    bool added = false;
    for (const ELFSYMBOL &sym : object.symbols) {
        if (sym.type != "Model") continue;
        std::vector<uint8_t> &bytes = object.sections[sym.section - 1].data;
        if (sym.value + 220u > bytes.size()) return false;
        uint32_t word;
        std::memcpy(&word, &bytes[sym.value + field], 4);
        word += delta;
        std::memcpy(&bytes[sym.value + field], &word, 4);
        added = true;
    }
    return added;
}

using SgrObjects = SgrFixture;

// One object with three ranges in a slot, one with a single model, one never
// culled; the screen scale is set through the object's distance: with a
// 90-degree field of view the scale is 320 / distance.
TEST_F(SgrObjects, LevelOfDetailFollowsTheRangesAndKeepsAModelThatStillFits) {
    SGR_setPerspectiveMatrix(90.0f, 1.0f, 10000.0f);
    ASSERT_FLOAT_EQ(SGR_getLODxScale(), 320.0f);
    const File f = file({{quad("hi"), quad("med"), quad("lo"), quad("one")}});
    SGR_Obj *three = SGR_createObject("thr");
    SGR_Model *hi = SGR_createModel(three, 0, 0, f.data, f.size, nullptr, "hi", 0);
    SGR_Model *med = SGR_createModel(three, 0, 0, f.data, f.size, nullptr, "med", 0);
    SGR_Model *lo = SGR_createModel(three, 0, 0, f.data, f.size, nullptr, "lo", 0);
    ASSERT_TRUE(hi && med && lo);
    EXPECT_EQ(hi->loader, lo->loader);  // one file, one loader
    EXPECT_NE(hi->model, med->model);
    SGR_setModelLodRange(hi, -1.0f, 1000.0f);
    SGR_setModelLodRange(med, 1000.0f, 100.0f);
    SGR_setModelLodRange(lo, 100.0f, 0.0f);
    SGR_Obj *single = SGR_createObject("one");
    SGR_Model *one = SGR_createModel(single, 0, 0, f.data, f.size, nullptr, "one", 0);
    SGR_setModelLodRange(one, 100.0f, 0.0f);
    SGR_Obj *never = SGR_createObject("nev");
    SGR_Model *n1 = SGR_createModel(never, 0, 0, f.data, f.size, nullptr, "a", 0);
    ASSERT_EQ(n1, nullptr);  // the file's four models are handed out
    EXPECT_TRUE(warned("holds no further model"));
    const File g = file({{quad("a"), quad("b")}});
    SGR_setModelLodRange(SGR_createModel(never, 0, 0, g.data, g.size, nullptr, "a", 0), 500.0f, 0.0f);
    SGR_setModelLodRange(SGR_createModel(never, 0, 0, g.data, g.size, nullptr, "b", 0), -1.0f, 0.0f);
    const COORD3 origin = {0, 0, 0};
    SGR_setObjectBSphere(never, &origin, -1.0f);

    struct Case {
        float scale;  // 0: behind the camera
        int32_t three, single, never;
    };
    const Case cases[] = {
        {1500.0f, 0, -1, 1}, {500.0f, 1, -1, 1}, {50.0f, 2, 0, 1},
        {150.0f, 1, -1, 1},  // the second range still fits from below
        {0.0f, 0, -1, 1},   {2000.0f, 0, -1, 1}, {700.0f, 1, -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        const COORD3 at = {0, 0, c.scale > 0 ? -320.0f / c.scale : 50.0f};
        for (SGR_Obj *o : {three, single, never}) {
            SGR_setObjectBSphere(o, &at, o == never ? -1.0f : 0.0f);
            EXPECT_EQ(SGR_calcObjectLOD(o), 1);
        }
        EXPECT_EQ(SGR_getObjectLOD(three, 0), c.three);
        EXPECT_EQ(SGR_getObjectLOD(single, 0), c.single);
        EXPECT_EQ(SGR_getObjectLOD(never, 0), c.never);
    }
    EXPECT_EQ(SGR_getObjectLOD(three, 1), -1);
    // Overlapping ranges: the current model stays while it fits, though an
    // earlier one of the slot fits too.
    const COORD3 near50 = {0, 0, -320.0f / 50.0f}, near500 = {0, 0, -320.0f / 500.0f};
    SGR_setObjectBSphere(three, &near50, 0.0f);
    SGR_calcObjectLOD(three);
    ASSERT_EQ(SGR_getObjectLOD(three, 0), 2);
    SGR_setModelLodRange(lo, 1000.0f, 0.0f);
    SGR_setObjectBSphere(three, &near500, 0.0f);
    SGR_calcObjectLOD(three);
    EXPECT_EQ(SGR_getObjectLOD(three, 0), 2);
    EXPECT_EQ(SGR_getObjectLODIndex(three, 0, 1000.0f, 100.0f), 1);
    EXPECT_EQ(SGR_getObjectLODIndex(three, 0, 1000.0f, 99.0f), -1);

    // A sphere outside the view culls the object (slots unchanged); a
    // never-culled one stays visible there.
    // (The viewport's test reads the view begun last.)
    SGR_beginFrame(0);
    const COORD3 behind = {0, 0, 500.0f};
    SGR_setObjectBSphere(three, &behind, 10.0f);
    EXPECT_EQ(SGR_calcObjectLOD(three), 0);
    EXPECT_EQ(three->visible, 0);
    EXPECT_EQ(SGR_getObjectLOD(three, 0), 2);
    SGR_setObjectBSphere(never, &behind, -1.0f);
    EXPECT_EQ(SGR_calcObjectLOD(never), 1);
    SGR_endFrame();
    SGR_enableObject(never, 0);
    EXPECT_EQ(SGR_calcObjectLOD(never), 0);
}

// The batch test against a plain six-plane test of the same frustum.
TEST_F(SgrObjects, BatchCullingAgreesWithASixPlaneTest) {
    for (int32_t wide : {0, 1}) {
        SGR_enableWidescreen(wide);
        SGR_setPerspectiveMatrix(35.0f, 20.0f, 5000.0f);
        MATRIX4 view = {{0.8f, 0, -0.6f, 0, 0, 1, 0, 0, 0.6f, 0, 0.8f, 0, 10.0f, -5.0f, -100.0f, 1}};
        SGR_setModelViewMatrix(&view);
        const MATRIX4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        SGR_setBatchCullMatrix(&identity);
        float fov, nearZ, farZ;
        SGR_getPerspectiveSettings(&fov, &nearZ, &farZ);
        const double t = std::tan(fov * 0.5 * 3.14159265358979 / 180.0), tv = t / SGR_getWindowAspect();
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> coord(-3000.0f, 3000.0f), size(0.0f, 400.0f);
        int32_t inside = 0, outside = 0;
        for (int32_t i = 0; i < 400; ++i) {
            const COORD4 c = {coord(random), coord(random) * 0.3f, coord(random), 1.0f};
            const float r = size(random);
            const double x = c.x * view[0] + c.y * view[4] + c.z * view[8] + view[12];
            const double y = c.x * view[1] + c.y * view[5] + c.z * view[9] + view[13];
            const double z = c.x * view[2] + c.y * view[6] + c.z * view[10] + view[14];
            const double d[6] = {z + nearZ, -(z + farZ), (x + z * t) / std::sqrt(1 + t * t),
                                 (-x + z * t) / std::sqrt(1 + t * t), (y + z * tv) / std::sqrt(1 + tv * tv),
                                 (-y + z * tv) / std::sqrt(1 + tv * tv)};
            bool out = false, close = false;
            for (double e : d) {
                out = out || e > r;
                close = close || std::fabs(e - r) < 0.05;
            }
            if (close) continue;
            EXPECT_EQ(SGR_batchSphereInView(&c, r), out ? 0 : 1) << i;
            (out ? outside : inside)++;
        }
        EXPECT_GT(inside, 20);
        EXPECT_GT(outside, 20);
    }
    SGR_enableWidescreen(0);
}

uint64_t word(const SGR_Model *m, const char *variable, int32_t at) {
    uint64_t v = 0;
    const uint32_t *g = m->model->mpMorphGroups + 1;
    auto *vars = reinterpret_cast<const VEXO::Model::Variable *>(g + 2);
    for (uint32_t i = 0; i < g[1]; ++i)
        if (std::strcmp(vars[i].mpName, variable) == 0) std::memcpy(&v, vars[i].mpData + at, 8);
    return v;
}

// Render states gain alpha blending, baked models their computation index,
// detail textures their filters and geometry names lose their '~' tails.
TEST_F(SgrObjects, ModelCreationEditsRenderStatesAndNames) {
    MODELASSETMODEL m = quad("states");
    m.geometryNames = {"body~lod0", "head", "~all"};
    m.detailTextures = 2;
    const std::vector<uint8_t> blank = MODELASSET_gsState({{16, 0x3}, {40, 0x12345}, {48, 0x70E0}, {64, 0x55}});
    const std::vector<uint8_t> refd = MODELASSET_gsState({{48, 0x0A0}});
    m.variables = {{"ComputationIndex", std::vector<uint8_t>(12, 0xFF), 3, 4, true},
                   {"GifState::State", blank, 1, 128, true},
                   {"GifState::State2", refd, 1, 128, true},
                   {"GifStateTexture::State", blank, 1, 128, true},
                   {"GifState::StateFixed", blank, 1, 128, false},
                   {"Light", std::vector<uint8_t>(112), 1, 112, true}};
    const File f = file({{m}});
    SGR_enableBakedLighting(1);
    SGR_Obj *obj = SGR_createObject("obj");
    SGR_Model *made = SGR_createModel(obj, 0, 3, f.data, f.size, nullptr, "states", 7);
    SGR_enableBakedLighting(0);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name, "sta");
    EXPECT_EQ(made->lightKind, 3);
    EXPECT_EQ(obj->groupMask, 1u << 3);
    // PRIM bit 6; TEST bit 0, reference 8 when it was 0, method 6; ALPHA.
    for (const char *v : {"GifState::State", "GifStateTexture::State"}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(word(made, v, 16), 0x43u);
        EXPECT_EQ(word(made, v, 40), 0x12345u);
        EXPECT_EQ(word(made, v, 48), 0x70E0u | 0x80u | 0xDu);
        EXPECT_EQ(word(made, v, 64), 0x8000000044ull);
    }
    EXPECT_EQ(word(made, "GifState::State2", 48), 0x0A0u | 0xDu);  // its reference stays
    EXPECT_EQ(word(made, "GifState::StateFixed", 48), 0x70E0u);    // not modifiable
    EXPECT_EQ(word(made, "GifState::StateFixed", 64), 0x55u);
    EXPECT_EQ(word(made, "ComputationIndex", 0), 0xFFFF0002FFFF0002ull);
    EXPECT_EQ(word(made, "ComputationIndex", 4) >> 32, 0xFFFF0002ull);
    const VEXO::Model *g = made->model;
    ASSERT_EQ(g->mGeometryCount, 3);
    EXPECT_STREQ(g->mpGeometryNames[0], "body");
    EXPECT_STREQ(g->mpGeometryNames[1], "head");
    EXPECT_STREQ(g->mpGeometryNames[2], "");
    const VEXO::Model::TARList detail = made->model->GetTARList("detl");
    ASSERT_EQ(detail.mCount, 2);
    for (int32_t i = 0; i < 2; ++i) {
        auto *t = reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(detail.mpTARs[i]));
        EXPECT_EQ(t->Extension().MMAG(), 1u) << i;
        EXPECT_EQ(t->Extension().MMIN(), 5u) << i;
    }
    // Shadow receivers: the first "GifState::State" takes the destination
    // alpha test and the rest.
    const COORD4 grey = {0.5f, 0.5f, 0.5f, 0.5f};
    SGR_enableModelShadowed(made, &grey);
    EXPECT_EQ(made->shadowColour, &grey);
    EXPECT_EQ(word(made, "GifState::State", 48), 0x70E0u | 0x80u | 0xDu | 0xC000u);
    EXPECT_EQ(word(made, "GifState::State", 40), 0x1E345u);
    EXPECT_EQ(word(made, "GifState::State", 96), 1ull << 32);
    EXPECT_EQ(word(made, "GifState::State2", 96), 0u);

    SGR_enableModelGeo(made, "head", 0);
    EXPECT_EQ(made->model->GetGeometry("head")->mOn, 0);
    SGR_enableModelGeo(made, "none", 0);  // absent: nothing
}

// A file whose model record leaves the file, or without any model, gives no
// model; every pool and table refuses beyond its size.
TEST_F(SgrObjects, BadFilesAndFullPoolsAreRefusedWithAWarning) {
    const COORD4 grey = {0.5f, 0.5f, 0.5f, 0.5f};
    const File empty = file({});
    SGR_Obj *obj = SGR_createObject("bad");
    EXPECT_EQ(SGR_createModel(obj, 0, 0, empty.data, empty.size, nullptr, "x", 0), nullptr);
    EXPECT_EQ(SGR_createModel(obj, 10, 0, empty.data, empty.size, nullptr, "x", 0), nullptr);
    EXPECT_EQ(SGR_createModel(obj, 0, 31, empty.data, empty.size, nullptr, "x", 0), nullptr);
    EXPECT_EQ(obj->modelCount, 0);
    // A model record beyond the end of its file.
    MODELASSET cut{{quad("cut")}};
    ELFOBJECT o = MODELASSET_object(cut);
    for (ELFSYMBOL &s : o.symbols)
        if (s.type == "Model") s.value += 0x100000;
    int32_t size = 0;
    void *data = image(o, &size);
    SGRD_clearconsole();
    EXPECT_EQ(SGR_createModel(obj, 0, 0, data, size, nullptr, "cut", 0), nullptr);
    EXPECT_TRUE(warned("does not lie inside its file") || warned("holds no further model"));

    // A texture list whose name lies outside the file: the loader switches
    // the model off, and its list is never walked (found by fuzzing).
    MODELASSETMODEL listed = quad("lst");
    listed.detailTextures = 1;
    ELFOBJECT bent = MODELASSET_object({{listed}});
    bool moved = false;
    for (ELFSECTION &sec : bent.sections) {
        const std::string bytes(sec.data.begin(), sec.data.end());
        const size_t name = bytes.find(std::string("detl\0", 5));
        if (name == std::string::npos) continue;
        for (size_t at = 0; at + 4 <= sec.data.size() && !moved; at += 4) {
            uint32_t word;
            std::memcpy(&word, &sec.data[at], 4);
            if (word != name) continue;
            word += 0x100000;
            std::memcpy(&sec.data[at], &word, 4);
            moved = true;
        }
    }
    ASSERT_TRUE(moved);
    data = image(bent, &size);
    const SGR_Model *off = SGR_createModel(obj, 0, 0, data, size, nullptr, "lst", 0);
    if (off) { EXPECT_FALSE(off->model->IsOn()); }

    // A switch table that lies outside the file: refused, not switched
    // (found by fuzzing: switching a geometry wrote through it).
    MODELASSETMODEL switched = quad("swi");
    switched.geometryNames = {"head"};
    ELFOBJECT loose = MODELASSET_object({{switched}});
    ASSERT_TRUE(addToModelWord(loose, 196, 0x100000));
    data = image(loose, &size);
    SGRD_clearconsole();
    SGR_Model *refused = SGR_createModel(obj, 0, 0, data, size, nullptr, "swi", 0);
    EXPECT_EQ(refused, nullptr);
    SGR_enableModelGeo(refused, "head", 0);
    EXPECT_TRUE(warned("does not lie inside its file") || warned("holds no further model"));

    // Tables the loader reads as words in place (the variables' groups, the
    // geometry names, the switch table) moved off a word: refused (found by
    // fuzzing: a misaligned group was read).
    MODELASSETMODEL grouped = quad("mis");
    grouped.variables = {{"Light", std::vector<uint8_t>(112), 1, 112, true}};
    grouped.geometryNames = {"head"};
    for (uint32_t field : {184u, 160u, 196u}) {
        ELFOBJECT shifted = MODELASSET_object({{grouped}});
        ASSERT_TRUE(addToModelWord(shifted, field, 1));
        data = image(shifted, &size);
        SGRD_clearconsole();
        EXPECT_EQ(SGR_createModel(obj, 0, 0, data, size, nullptr, "mis", 0), nullptr) << field;
        EXPECT_TRUE(warned("does not lie inside its file") || warned("holds no further model")) << field;
    }

    // A child model outside the file, or a child list that points back at
    // its own model: refused, never drawn (found by fuzzing: a child at a
    // raw file word was drawn through).
    for (const uint32_t child : {0x111Eu, 0x1120u, 0u}) {
        ELFOBJECT linked = MODELASSET_object({{quad("kid")}});
        for (size_t i = 0; i < linked.symbols.size(); ++i) {
            const ELFSYMBOL &sym = linked.symbols[i];
            if (sym.type != "Model") continue;
            ELFSECTION &sec = linked.sections[sym.section - 1];
            // 0: the model's hierarchy and sibling both name the model itself.
            std::memcpy(&sec.data[sym.value + 172], &child, 4);
            if (child) continue;
            std::memcpy(&sec.data[sym.value + 176], &child, 4);
            for (uint32_t field : {172u, 176u})
                sec.relocs.push_back(ELFRELOC{sym.value + field, static_cast<uint32_t>(i + 1), 2});
        }
        data = image(linked, &size);
        SGRD_clearconsole();
        EXPECT_EQ(SGR_createModel(obj, 0, 0, data, size, nullptr, "kid", 0), nullptr) << child;
    }

    // A texture record address left as a raw file word (no relocation),
    // naming a block outside the file: refused, and the block is not
    // written (found by fuzzing: the detail textures' filtering was set
    // through it).
    auto *victim = static_cast<uint8_t *>(MEM_allocalign("not a texture", 96, 16, 0, 0));
    ASSERT_NE(victim, nullptr);
    files.push_back(victim);
    std::memset(victim, 0x5A, 96);
    MODELASSETMODEL raw = quad("raw");
    raw.detailTextures = 1;
    ELFOBJECT unlinked = MODELASSET_object({{raw}});
    bool rewired = false;
    for (const ELFSYMBOL &sym : unlinked.symbols) {
        if (sym.type != "Model" || rewired) continue;
        ELFSECTION &sec = unlinked.sections[sym.section - 1];
        uint32_t list;
        std::memcpy(&list, &sec.data[sym.value + 188], 4);
        const uint32_t entry = list + 8;  // name, count, then the record's address
        ASSERT_LE(entry + 4, sec.data.size());
        std::erase_if(sec.relocs, [&](const ELFRELOC &r) { return r.offset == entry; });
        const auto victimAt = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(victim));
        std::memcpy(&sec.data[entry], &victimAt, 4);
        rewired = true;
    }
    ASSERT_TRUE(rewired);
    data = image(unlinked, &size);
    SGRD_clearconsole();
    EXPECT_EQ(SGR_createModel(obj, 0, 0, data, size, nullptr, "raw", 0), nullptr);
    EXPECT_TRUE(warned("warning: model 'raw' names unknown texture records"));
    for (int32_t i = 0; i < 96; ++i) ASSERT_EQ(victim[i], 0x5A) << i;

    // A texture record address linked inside the file but at bytes that
    // are no texture record (the model record itself, the middle of its
    // detail record): refused as well, so the filtering is never written
    // over the file's other bytes.
    for (int32_t target = 0; target < 2; ++target) {
        SCOPED_TRACE(target);
        ELFOBJECT inside = MODELASSET_object({{raw}});
        uint32_t modelAt = 0, detailAt = 0;
        for (const ELFSYMBOL &sym : inside.symbols) {
            if (sym.type == "Model") modelAt = sym.value;
            if (sym.name == "raw_detl0") detailAt = sym.value;
        }
        ASSERT_NE(detailAt, 0u);
        ELFSECTION &sec = inside.sections[0];
        uint32_t list;
        std::memcpy(&list, &sec.data[modelAt + 188], 4);
        const uint32_t at = target == 0 ? modelAt : detailAt + 4;
        std::memcpy(&sec.data[list + 8], &at, 4);  // its relocation adds the section's address
        data = image(inside, &size);
        SGRD_clearconsole();
        EXPECT_EQ(SGR_createModel(obj, 0, 0, data, size, nullptr, "raw", 0), nullptr);
        EXPECT_TRUE(warned("warning: model 'raw' names unknown texture records"));
    }

    // The same file cut short at several lengths: refused or made, never
    // read outside.
    MODELASSETMODEL rich = quad("ric");
    rich.variables = {{"GifState::State", MODELASSET_gsState({}), 1, 128, true}, {"Light", std::vector<uint8_t>(112), 1, 112, true}};
    rich.geometryNames = {"a~b"};
    std::vector<uint8_t> whole;
    ASSERT_EQ(ELFWRITER_build(MODELASSET_object({{rich}}), whole), 1);
    for (size_t cutAt = 64; cutAt < whole.size(); cutAt += whole.size() / 9) {
        void *part = MEM_allocalign("cut file", static_cast<int32_t>(cutAt), 16, 0, 0);
        std::memcpy(part, whole.data(), cutAt);
        files.push_back(part);
        SGR_Obj *o = SGR_createObject("cut");
        SGR_Model *made = SGR_createModel(o, 0, 0, part, static_cast<int32_t>(cutAt), nullptr, "ric", 0);
        if (made) SGR_enableModelShadowed(made, &grey);
    }
    SGR_deleteAllObjects();
    obj = SGR_createObject("bad");

    MODELASSET many;
    for (int32_t i = 0; i < 17; ++i) many.models.push_back(quad("m" + std::to_string(i)));
    const File f = file(many);
    for (int32_t i = 0; i < SGR_OBJ_MODELS; ++i) ASSERT_NE(SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "m", 0), nullptr);
    SGRD_clearconsole();
    EXPECT_EQ(SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "m", 0), nullptr);
    EXPECT_TRUE(warned("warning: object 'bad' holds 16 models"));
    EXPECT_EQ(obj->slots[0].count, SGR_LOD_PER_SLOT);  // the slot keeps its first ten
    SGR_Texture page{};
    for (uint32_t id = 0; id < SGR_OBJ_BINDINGS + 1; ++id) SGR_bindTexture(obj, 0x41414100u + id, &page);
    EXPECT_EQ(obj->bindingCount, SGR_OBJ_BINDINGS);
    SGR_TexObj sets[SGR_OBJ_TEXOBJS + 1] = {};
    for (SGR_TexObj &t : sets) SGR_bindTextureObject(obj, &t);
    EXPECT_EQ(obj->texObjCount, SGR_OBJ_TEXOBJS);
    EXPECT_EQ(SGR_getTexObj(obj, nullptr), &sets[0]);

    while (gnNumObjects < SGR_MAX_OBJECTS) ASSERT_NE(SGR_createObject("o"), nullptr);
    SGRD_clearconsole();
    EXPECT_EQ(SGR_createObject("o"), nullptr);
    EXPECT_TRUE(warned("warning: object pool full"));
    EXPECT_EQ(SGR_getObject("zzz"), nullptr);
    EXPECT_TRUE(warned("warning: couldn't find object zzz"));
    EXPECT_EQ(SGR_getObject("bad"), obj);
    EXPECT_EQ(SGR_getBoneIndex(SGR_getObject("o"), "root"), -1);  // no models
    const int32_t loaders = gnNumLoaders;
    SGR_deleteAllObjects();
    EXPECT_GT(loaders, 1);
    EXPECT_EQ(gnNumLoaders, 1);  // the render methods stay
    EXPECT_EQ(gnNumObjects, 0);
    EXPECT_EQ(gnNumModels, 0);
    EXPECT_TRUE(warned("SGR: Deleted 120 objects"));  // the pool was full
}

// Optimising puts the groups in order; drawing one group draws its run.
TEST_F(SgrObjects, OptimisingSortsModelsIntoTheirGroups) {
    const File f = file({{quad("a"), quad("b"), quad("c"), quad("d")}});
    SGR_hackAllocateReorderBuffer();
    SGR_Obj *obj = SGR_createObject("grp");
    SGR_Model *a = SGR_createModel(obj, 0, 30, f.data, f.size, nullptr, "aPlayerX", 0);
    SGR_Model *b = SGR_createModel(obj, 1, 2, f.data, f.size, nullptr, "b", 0);
    SGR_Model *c = SGR_createModel(obj, 2, 30, f.data, f.size, nullptr, "cMedBody", 0);
    SGR_Model *d = SGR_createModel(obj, 3, 2, f.data, f.size, nullptr, "dHiBody", 0);
    EXPECT_STREQ(a->fullName, "aPlayerX");
    SGR_optimiseObject(obj);
    SGR_hackFreeReorderBuffer();
    const SGR_Model *order[] = {d, b, c, a};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(obj->models[i], order[i]) << i;
    EXPECT_EQ(obj->groupStart[2], 0);
    EXPECT_EQ(obj->groupStart[3], 2);
    EXPECT_EQ(obj->groupStart[30], 2);
    EXPECT_EQ(a->fullName, nullptr);
}

// Reloading a model's file in place: the record, slot and group stay, the
// model is the new contents' and animated textures find their targets.
std::vector<uint8_t> gReplacement;
void copyReplacement(void *file, int32_t size, const char *) {
    ASSERT_EQ(static_cast<size_t>(size), gReplacement.size());
    std::memcpy(file, gReplacement.data(), gReplacement.size());
}

TEST_F(SgrObjects, SwappingAModelReloadsItsFileInPlace) {
    MODELASSETMODEL before = quad("swp", 2.0f), after = quad("swp", 5.0f);
    after.colour = 0x80123456u;
    ASSERT_EQ(ELFWRITER_build(MODELASSET_object({{after}}), gReplacement), 1);
    const File f = file({{before}});
    SGR_Obj *obj = SGR_createObject("swp");
    SGR_Model *m = SGR_createModel(obj, 4, 7, f.data, f.size, nullptr, "swp", 42);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(obj->radius, 2.0f);
    m->mipLevel = 3;
    SGR_Loader *loader = m->loader;
    EXPECT_EQ(SGR_swapModel(obj, m, f.data, f.size, nullptr, "swp", copyReplacement), m);
    EXPECT_EQ(m->loader, loader);
    EXPECT_EQ(loader->value, 42);
    EXPECT_EQ(m->slot, 4);
    EXPECT_EQ(m->group, 7);
    EXPECT_EQ(m->model->mSphereRadius, 5.0f);
    EXPECT_EQ(m->mipLevel, 3);
    SGRD_clearconsole();
    EXPECT_EQ(SGR_swapModel(obj, m, gReplacement.data(), f.size, nullptr, "swp", copyReplacement), nullptr);
    EXPECT_TRUE(warned("warning: no loaded file for model 'swp'"));

    // No texture list of the target: the animated texture is switched off.
    SGR_AnimTexture *a = SGR_createAnimTexture(obj, 0x736B696Eu);  // "skin"
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->obj, nullptr);
    EXPECT_TRUE(warned("warning: no TAR of target 'skin' could be found in object 'swp'"));
    SGR_Texture page{};
    SGR_bindAnimTexture(a, &page);  // switched off: nothing
    EXPECT_EQ(page.tar, nullptr);
}

// Two models drawn through the render layer's frame reach the display.
TEST_F(SgrObjects, ModelsReachThePixelsOfTheDisplay) {
    MODELASSETMODEL red = quad("red", 40.0f), blue = quad("blue", 40.0f);
    red.colour = 0x800000F8u;
    blue.colour = 0x80F80000u;
    red.halfSize = blue.halfSize = 20.0f;
    const File f = file({{red, blue}});
    SGR_Obj *left = SGR_createObject("lef"), *right = SGR_createObject("rig");
    SGR_Model *r = SGR_createModel(left, 0, 0, f.data, f.size, nullptr, "red", 0);
    SGR_Model *b = SGR_createModel(right, 0, 0, f.data, f.size, nullptr, "blue", 0);
    ASSERT_TRUE(r && b);
    const MATRIX4 atLeft = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -40.0f, 0, -300.0f, 1}};
    const MATRIX4 atRight = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 40.0f, 0, -300.0f, 1}};
    SGR_setModelMatrix(r, &atLeft);
    SGR_setObjectModelMatrix(left, &atLeft);
    SGR_setModelMatrix(b, &atRight);
    SGR_setObjectModelMatrix(right, &atRight);
    SGR_optimiseObject(left);  // the groups' runs of the model list
    SGR_optimiseObject(right);
    const GSFRAME frame = drawnFrame({left, right}, "sgr_models.png");
    ASSERT_FALSE(HasFailure());
    auto pixel = [&](int32_t x, int32_t y) { return pixelOf(frame, x, y); };
    // 45 degrees over 640 pixels: 772.5 pixels per unit of depth; the quads'
    // centres 40 units either side at 300 lie 103 pixels from the middle.
    const uint32_t centreLeft = pixel(320 - 103, 224), centreRight = pixel(320 + 103, 224);
    EXPECT_GE(centreLeft >> 16, 0xE0u) << std::hex << centreLeft;
    EXPECT_LT(centreLeft & 0xFFFF, 0x1000u) << std::hex << centreLeft;
    EXPECT_GE(centreRight & 0xFF, 0xE0u) << std::hex << centreRight;
    EXPECT_LT(centreRight >> 8, 0x10u) << std::hex << centreRight;
    EXPECT_EQ(pixel(320, 224), pixel(10, 10));      // the gap between them is background
    EXPECT_EQ((pixel(10, 10) >> 8) & 0xFF, 0x42u);  // green 0x44 through 5 bits
}

// A model of boxes is one primitive of their upright sides: each box shows
// from the front in its colour, and a box beyond the method's vertex room
// (five boxes of 24 vertices for SingleDrawGouraud) is left out, not
// written over the colours.
TEST_F(SgrObjects, ABoxModelDrawsTheBoxesItsMethodHasRoomFor) {
    MODELASSETMODEL m = quad("box", 80.0f);
    const struct {
        float x, y, half;
        uint32_t colour;
    } boxes[] = {{-40, 0, 15, 0x800000F8u}, {40, 0, 15, 0x80F80000u}, {-60, 50, 2, 0x80F8F8F8u},
                 {0, 50, 2, 0x80F8F8F8u},   {60, 50, 2, 0x80F8F8F8u}, {0, 0, 15, 0x8000F8F8u}};
    for (const auto &b : boxes) {
        MODELASSETBOX x;
        x.min[0] = b.x - b.half, x.min[1] = b.y - b.half, x.min[2] = -b.half;
        x.max[0] = b.x + b.half, x.max[1] = b.y + b.half, x.max[2] = b.half;
        x.colour = b.colour;
        m.boxes.push_back(x);
    }
    const File f = file({{m}});
    SGR_Obj *o = SGR_createObject("box");
    SGR_Model *model = SGR_createModel(o, 0, 0, f.data, f.size, nullptr, "box", 0);
    ASSERT_NE(model, nullptr);
    const MATRIX4 at = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -300.0f, 1}};
    SGR_setModelMatrix(model, &at);
    SGR_setObjectModelMatrix(o, &at);
    SGR_optimiseObject(o);
    const GSFRAME frame = drawnFrame({o});
    ASSERT_FALSE(HasFailure());
    auto pixel = [&](int32_t x, int32_t y) { return pixelOf(frame, x, y); };
    // 772.5 pixels per unit of depth: the boxes' fronts at 285 put 40 units
    // 108 pixels from the middle.
    EXPECT_GE(pixel(320 - 108, 224) >> 16, 0xE0u) << std::hex << pixel(320 - 108, 224);
    EXPECT_GE(pixel(320 + 108, 224) & 0xFF, 0xE0u) << std::hex << pixel(320 + 108, 224);
    EXPECT_EQ(pixel(320, 224), pixel(10, 10)) << "the sixth box is not drawn";
}

}  // namespace
