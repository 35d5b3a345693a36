// A model reloaded in place because its file-name variable changed, over
// the real render layer: the new file comes in with every geometry on and
// nothing the scene set on it, and the scene hands it its geometry
// switches, light set and shadow-receiving render state again; the pages
// bound on its object by id, the filtering set on its object's textures,
// its animated texture's record (also one switched off for want of it) and
// the variable iterators handed out at load follow it into the new file, as
// do the render modules' variables (the advertising boards').
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/rm/rmstadium.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "lib/duva/duva.h"
#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgr_modelvar.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgr_var.h"
#include "lib/sgr/sgrext_ps2.h"
#include "lib/vfs/vfs.h"
#include "platform/host/host.h"
#include "tests/lib/duva/duvadata.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/fatwriter.h"
#include "tools/lib/scenewriter.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/tarext.h"

namespace {

using duvatest::root;
using duvatest::writeFile;

// The render layer and the file layer over the data root for each suite
// (the file layer's tables lie in the suite's console memory), the
// directory per test, and the scene a test loads freed after it.
class DuvaReloadScene : public SgrFixture {
protected:
    static void SetUpTestSuite() {
        SgrFixture::SetUpTestSuite();
        HOST_setroot(root().c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(64, 1200, 30), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        writeFile("big.fat", FATWRITER_build({}));
    }
    static void TearDownTestSuite() {
        FILESYS_restore();
        SgrFixture::TearDownTestSuite();
    }
    void SetUp() override {
        SgrFixture::SetUp();
        ASSERT_EQ(VFS_init("big.fat"), 1);
    }
    void TearDown() override {
        DUVA_freeScene(scene);
        VFS_purge();
        SgrFixture::TearDown();
    }
    void load(const SCENESCRIPT &sc, DUVARESOLVER resolver) {
        image = SCENEWRITER_build(sc);
        scene = DUVA_loadScene(image.data(), static_cast<int32_t>(image.size()), resolver);
    }
    // The first slot's first model.
    SGR_Model *model() const { return scene->slots[0].models[0].model; }
    std::vector<uint8_t> image;
    DUVASCENEHEADER *scene = nullptr;
};

// An official's figure: a card and a flag in the hand, lit by a light
// block, with a render state a shadow can be laid onto; the files differ
// in their bounding spheres.
std::vector<uint8_t> figure(float radius) {
    MODELASSETMODEL m;
    m.name = "figure";
    m.radius = radius;
    m.geometryNames = {"flagR", "cardR"};
    m.variables = {{"GifState::State", MODELASSET_gsState({}), 1, 128, true},
                   {"Light", std::vector<uint8_t>(112), 1, 112, true}};
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ELFWRITER_build(MODELASSET_object({{m}}), bytes), 1);
    return bytes;
}

int32_t figVar, flagOn, cardOn, lightA, lightB;
float weight;
const COORD4 shade = {0.2f, 0.2f, 0.2f, 0.5f};

void *resolve(const char *name) {
    const std::string n = name;
    if (n == "figVar") return &figVar;
    if (n == "flagOn") return &flagOn;
    if (n == "cardOn") return &cardOn;
    if (n == "lightA") return &lightA;
    if (n == "lightB") return &lightB;
    if (n == "weight") return &weight;
    if (n == "shade") return const_cast<COORD4 *>(&shade);
    return nullptr;
}

class DuvaReload : public DuvaReloadScene {
protected:
    static void SetUpTestSuite() {
        DuvaReloadScene::SetUpTestSuite();
        writeFile("fig01.o", figure(2.0f));
        writeFile("fig02.o", figure(3.0f));
    }
    void SetUp() override {
        DuvaReloadScene::SetUp();
        figVar = 1, flagOn = 0, cardOn = 1, lightA = 1, lightB = 0, weight = 0.75f;
        SCENESCRIPT sc;
        SCENESLOT s;
        s.name = "ref";
        s.kValue = "0";
        SCENEMODEL m;
        m.format = "fig%02d.o";
        m.vars = {"figVar"};
        m.switches = {{"flagR", "flagOn"}, {"cardR", "cardOn"}};
        m.lightSet = true;
        m.lightA = "lightA";
        m.lightB = "lightB";
        m.lightWeight = "weight";
        m.shadowColour = "shade";
        s.models = {m};
        sc.slots = {s};
        sc.updates = SCENEWRITER_updates({}, 1);
        load(sc, resolve);
    }
    // Whether the geometry is drawn.
    int32_t on(const char *geometry) const {
        const VEXO::GeometrySwitch *g = model()->model->GetGeometry(geometry);
        return g ? g->mOn : -1;
    }
    // The TEST register of the model's render state: bits 14 and 15 are the
    // destination alpha test of a shadow receiver.
    uint64_t testRegister() const {
        const VEXO::Model::Variable *v = sgr_firstVariable(model()->model, "GifState::State", nullptr);
        uint64_t w = 0;
        if (v) std::memcpy(&w, v->mpData + 48, 8);
        return w;
    }
    void expectAsTheScriptSays() const {
        EXPECT_EQ(on("flagR"), flagOn);
        EXPECT_EQ(on("cardR"), cardOn);
        EXPECT_EQ(model()->lightSetA, lightA);
        EXPECT_EQ(model()->lightSetB, lightB);
        EXPECT_EQ(model()->lightWeight, weight);
        EXPECT_EQ(model()->lightKind, 1);
        EXPECT_EQ(model()->shadowColour, &shade);
        EXPECT_EQ(testRegister() & 0xC000u, 0xC000u);
    }
};

TEST_F(DuvaReload, AReloadedModelKeepsItsSwitchesLightSetAndShadowState) {
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(model()->model->mSphereRadius, 2.0f);
    expectAsTheScriptSays();

    // The new file: reloaded at a normal update, drawn as before.
    figVar = 2;
    DUVA_updateScene(scene);
    EXPECT_EQ(model()->model->mSphereRadius, 3.0f);
    expectAsTheScriptSays();

    // A switch and the light set changed together with the file: the new
    // file gets the new values.
    figVar = 1, flagOn = 1, cardOn = 0, lightA = 0, lightB = 1, weight = 0.25f;
    DUVA_updateScene(scene);
    EXPECT_EQ(model()->model->mSphereRadius, 2.0f);
    expectAsTheScriptSays();
    // The object's sphere, taken from its model, is the new file's, as
    // when the object was made: the old file's was larger.
    EXPECT_EQ(scene->slots[0].object->radius, 2.0f);
    // And later changes still reach it, at a quick update too.
    cardOn = 1;
    DUVA_quickUpdateScene(scene);
    EXPECT_EQ(on("cardR"), 1);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// What else the scene and the render modules handed the old file: the pages
// bound by id, an animated texture's texture record and the model-variable
// iterators.  The kit files differ in layout, so anything left pointing at
// the old file's records reads (or writes) other bytes of the new one.

constexpr uint32_t SHRT = 0x73687274u, TNME = 0x546E6D65u;  // "shrt", "Tnme"
constexpr uint32_t PG1 = 0x70673120u, PG2 = 0x70673220u, PG3 = 0x70673320u;

// A page of one piece in one colour.
SHAPEIMAGE pagePiece(const char *page, uint32_t rgba) {
    SHAPEIMAGE s;
    s.name = page;
    s.type = 5;
    s.w = 32;
    s.h = 16;
    s.flags = SHAPEWRITER_place(0, 0);
    for (int32_t i = 0; i < s.w * s.h; ++i)
        for (int32_t b = 0; b < 4; ++b) s.pixels.push_back(static_cast<uint8_t>(rgba >> (8 * b)));
    SHAPETXLY l;
    l.page = page;
    l.width = 32;
    l.height = 16;
    s.chain.push_back(SHAPEWRITER_txly(l));
    return s;
}

MODELASSETPRIM texturedQuad(const char *page) {
    MODELASSETPRIM p;
    p.texture = page;
    for (const std::array<float, 2> xy : {std::array<float, 2>{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}) {
        MODELASSETVERTEX v;
        v.pos[0] = xy[0], v.pos[1] = xy[1], v.pos[2] = -300.0f;
        v.st[0] = xy[0] > 0 ? 1.0f : 0.0f, v.st[1] = xy[1] > 0 ? 1.0f : 0.0f;
        p.vertices.push_back(v);
    }
    return p;
}

// A shirt: its own page "shrt", the name decal "Tnme", a colour variable
// and a detail texture record.  The second kit, loaded first (the largest:
// the others are loaded into its block), has a badge page and a further
// variable ahead of them; the third has no colour variable, the fourth no
// page "shrt"; the fifth file holds no model at all.
std::vector<uint8_t> kit(int32_t n) {
    MODELASSET asset;
    if (n != 5) {
        MODELASSETMODEL m;
        m.name = "shirt";
        m.radius = static_cast<float>(n);
        m.detailTextures = 1;
        if (n == 2) m.prims.push_back(texturedQuad("bdge"));
        if (n != 4) m.prims.push_back(texturedQuad("shrt"));
        m.prims.push_back(texturedQuad("Tnme"));
        if (n == 2) m.variables.push_back({"Badge", std::vector<uint8_t>(64), 1, 64, true});
        if (n != 3) m.variables.push_back({"Colour", std::vector<uint8_t>(16), 1, 16, true});
        asset.models.push_back(m);
    }
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ELFWRITER_build(MODELASSET_object(asset), bytes), 1);
    return bytes;
}

int32_t kitVar, shownPage, colourIter;

void *resolveKit(const char *name) {
    const std::string n = name;
    if (n == "kitVar") return &kitVar;
    if (n == "shownPage") return &shownPage;
    if (n == "colourIter") return &colourIter;
    return nullptr;
}

class DuvaReloadKit : public DuvaReloadScene {
protected:
    static void SetUpTestSuite() {
        DuvaReloadScene::SetUpTestSuite();
        for (int32_t n = 1; n <= 5; ++n) writeFile("kit0" + std::to_string(n) + ".o", kit(n));
        SHAPEFILEDESC d;
        d.shapes = {pagePiece("pg1 ", 0x800000F0u), pagePiece("pg2 ", 0x8000F000u), pagePiece("pg3 ", 0x80F00000u)};
        std::vector<uint8_t> bytes;
        ASSERT_EQ(SHAPEWRITER_build(d, bytes), 1);
        writeFile("pages.ssh", bytes);
    }
    void SetUp() override {
        DuvaReloadScene::SetUp();
        kitVar = 2, shownPage = static_cast<int32_t>(PG1), colourIter = 0;
        SCENESCRIPT sc;
        SCENESLOT s;
        s.name = "kit";
        s.kValue = "0";
        s.texSets = {{"kit", {{"pages.ssh", {}}}, {{SHRT, "shownPage"}}}};
        SCENEMODEL m;
        m.format = "kit%02d.o";
        m.vars = {"kitVar"};
        m.requests = {{"Colour", "colourIter"}};
        s.models = {m};
        sc.slots = {s};
        sc.updates = SCENEWRITER_updates({}, 1);
        load(sc, resolveKit);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(model(), nullptr);
    }
    SGR_Obj *object() const { return scene->slots[0].object; }
    // The kit now loaded (its sphere's radius).
    int32_t kitLoaded() const { return static_cast<int32_t>(model()->model->mSphereRadius); }
    SGR_Texture *texture(uint32_t id) const { return SGRTEX_getTexture(scene->slots[0].texSets[0].texObj, id); }
    const SHAPE *page(uint32_t id) const { return texture(id) ? texture(id)->image : nullptr; }
    // The image the model's texture record of that name shows.
    const SHAPE *shown(const char *name) const {
        const VEXO::Model::TARList list = model()->model->GetTARList(name);
        if (list.mCount != 1) return nullptr;
        return reinterpret_cast<const VEXO::TAR *>(static_cast<uintptr_t>(list.mpTARs[0]))->GetShape();
    }
    void reload(int32_t n) {
        kitVar = n;
        DUVA_updateScene(scene);
        ASSERT_EQ(kitLoaded(), n);
    }
};

// The scene's first pages of an animated texture and a render module's
// decal are bound by id on the object; the reloaded file shows them too.
TEST_F(DuvaReloadKit, PagesBoundByIdShowOnTheReloadedFile) {
    ASSERT_NE(page(PG1), nullptr);
    ASSERT_NE(page(PG2), nullptr);
    SGR_bindTexture(object(), TNME, texture(PG2));
    const SHAPE *decal = page(PG2);
    const SHAPE *own = shown("bdge");  // what a record no one bound shows
    EXPECT_EQ(shown("shrt"), page(PG1));
    EXPECT_EQ(shown("Tnme"), decal);
    for (int32_t n : {1, 3, 2}) {
        reload(n);
        EXPECT_EQ(shown("shrt"), page(PG1)) << "kit " << n;
        EXPECT_EQ(shown("Tnme"), decal) << "kit " << n;
        if (n == 2) {
            EXPECT_EQ(shown("bdge"), own);
        }
    }
}

// From its third page on an animated texture swaps the page into the
// texture record it found: after a reload that is the new file's record,
// showing the page of the moment, and the next page goes there too, not
// into whatever the new file holds where the old record stood.
TEST_F(DuvaReloadKit, AnAnimatedTextureFollowsItsRecordIntoTheReloadedFile) {
    for (uint32_t id : {PG2, PG3}) {
        shownPage = static_cast<int32_t>(id);
        DUVA_quickUpdateScene(scene);
    }
    ASSERT_NE(scene->slots[0].texSets[0].anims[0].anim, nullptr);
    const SHAPE *own = shown("bdge");
    EXPECT_EQ(shown("shrt"), page(PG3));
    reload(1);
    EXPECT_EQ(shown("shrt"), page(PG3));
    shownPage = static_cast<int32_t>(PG1);
    DUVA_quickUpdateScene(scene);
    EXPECT_EQ(shown("shrt"), page(PG1));
    reload(2);
    EXPECT_EQ(shown("bdge"), own);
    EXPECT_EQ(shown("shrt"), page(PG1));
    shownPage = static_cast<int32_t>(PG2);
    DUVA_quickUpdateScene(scene);
    EXPECT_EQ(shown("shrt"), page(PG2));
}

// The iterator a variable request handed out walks the reloaded file's
// variables: the same record, nothing when the new file has none, and the
// variable again when it comes back.
TEST_F(DuvaReloadKit, AVariableIteratorWalksTheReloadedFile) {
    auto *it = reinterpret_cast<SGR_VEXOIter *>(static_cast<uintptr_t>(colourIter));
    ASSERT_NE(it, nullptr);
    const int32_t taken = gnNumVEXOVars;
    auto colour = [&] {
        const VEXO::Model::Variable *v = sgr_firstVariable(model()->model, "Colour", nullptr);
        return v ? v->mpData : nullptr;
    };
    EXPECT_EQ(SGR_VEXOIterGetFirst(it), colour());
    for (int32_t n : {1, 3, 2, 1}) {
        reload(n);
        EXPECT_EQ(colourIter, static_cast<int32_t>(reinterpret_cast<uintptr_t>(it))) << "kit " << n;
        EXPECT_EQ(SGR_VEXOIterGetFirst(it), colour()) << "kit " << n;
        EXPECT_EQ(colour() == nullptr, n == 3) << "kit " << n;
        EXPECT_EQ(SGR_VEXOIterGetNext(it), nullptr) << "kit " << n;
        EXPECT_EQ(gnNumVEXOVars, taken) << "kit " << n;
    }
}

// The pitch module switches its detail texture's filtering to the nearest
// level away from set pieces: the reloaded file keeps the coarse filter
// (the module, which changes it only when its wish changes, would not set
// it again), and the fine one too once asked for.
TEST_F(DuvaReloadKit, TheFilteringSetOnTheObjectHoldsOnTheReloadedFile) {
    auto minFilters = [&] {
        std::vector<uint32_t> out;
        const VEXO::Model::TARList list = model()->model->GetTARList("detl");
        for (int32_t i = 0; i < list.mCount; ++i) {
            const auto *t = reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(list.mpTARs[i]));
            EXPECT_EQ(t->Extension().MMAG(), 1u);
            out.push_back(t->Extension().MMIN());
        }
        return out;
    };
    EXPECT_EQ(minFilters(), std::vector<uint32_t>{5u});  // as every model file is made
    const int32_t state = Game.state;
    Game.state = GAMESTATE_INPLAY;
    RMPITCH_init(object());
    RMPITCH_render(object());
    EXPECT_EQ(minFilters(), std::vector<uint32_t>{4u});
    for (int32_t n : {1, 3, 2}) {
        reload(n);
        RMPITCH_render(object());
        EXPECT_EQ(minFilters(), std::vector<uint32_t>{4u}) << "kit " << n;
    }
    Game.state = GAMESTATE_FREEKICK;
    RMPITCH_render(object());
    reload(1);
    EXPECT_EQ(minFilters(), std::vector<uint32_t>{5u});
    Game.state = state;
}

// An animated texture made while the object's file had no record of its
// target is switched off; a reloaded file that has one shows the page of
// the moment and the pages after it, and one without switches it off again.
TEST_F(DuvaReloadKit, AnAnimatedTextureSwitchedOffForWantOfItsRecordComesBackWithAFileThatHasIt) {
    reload(4);
    for (uint32_t id : {PG2, PG3}) {
        shownPage = static_cast<int32_t>(id);
        DUVA_quickUpdateScene(scene);
    }
    const SGR_AnimTexture *a = scene->slots[0].texSets[0].anims[0].anim;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->obj, nullptr);
    reload(1);
    EXPECT_EQ(a->obj, object());
    EXPECT_EQ(shown("shrt"), page(PG3));
    reload(4);
    EXPECT_EQ(a->obj, nullptr);
    reload(3);
    EXPECT_EQ(shown("shrt"), page(PG3));
    shownPage = static_cast<int32_t>(PG1);
    DUVA_quickUpdateScene(scene);
    EXPECT_EQ(shown("shrt"), page(PG1));
}

// A file that holds no model leaves the record undrawn; the next file that
// has one is drawn again, as the scene left the model enabled.
TEST_F(DuvaReloadKit, AFileWithoutAModelLeavesTheModelEnabledForTheNext) {
    kitVar = 5;
    DUVA_updateScene(scene);
    EXPECT_EQ(model()->model, nullptr);
    reload(1);
    EXPECT_EQ(model()->enabled, 1);
    EXPECT_EQ(shown("shrt"), page(PG1));
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// A render module that writes into a model's variables through the
// iterators the scene handed out: the advertising boards' texture offsets
// and cross-fade.

// A board: its three variables, behind a further one in the first file
// loaded (the largest), so that the second lays them out elsewhere.
std::vector<uint8_t> board(int32_t n) {
    MODELASSETMODEL m;
    m.name = "board";
    m.radius = static_cast<float>(n);
    if (n == 2) m.variables.push_back({"Logo", std::vector<uint8_t>(64), 1, 64, true});
    for (const char *v : {"UVOffset0", "UVOffset1", "XFade"})
        m.variables.push_back({v, std::vector<uint8_t>(16), 1, 16, true});
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ELFWRITER_build(MODELASSET_object({{m}}), bytes), 1);
    return bytes;
}

int32_t boardVar;

void *resolveBoard(const char *name) {
    const std::string n = name;
    if (n == "boardVar") return &boardVar;
    if (n == "uv0") return &rmad.pVarItarUVOffset0;
    if (n == "uv1") return &rmad.pVarItarUVOffset1;
    if (n == "fade") return &rmad.pVarItarXFade;
    return nullptr;
}

class DuvaReloadBoards : public DuvaReloadScene {
protected:
    static void SetUpTestSuite() {
        DuvaReloadScene::SetUpTestSuite();
        writeFile("brd01.o", board(1));
        writeFile("brd02.o", board(2));
    }
    void SetUp() override {
        DuvaReloadScene::SetUp();
        boardVar = 2;
        rmad = RMADSTATE{};
        GameTime = GAMETIME{};
        SCENESCRIPT sc;
        SCENESLOT s;
        s.name = "brd";
        s.kValue = "0";
        SCENEMODEL m;
        m.format = "brd%02d.o";
        m.vars = {"boardVar"};
        m.requests = {{"UVOffset0", "uv0"}, {"UVOffset1", "uv1"}, {"XFade", "fade"}};
        s.models = {m};
        sc.slots = {s};
        sc.updates = SCENEWRITER_updates({}, 1);
        load(sc, resolveBoard);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(model(), nullptr);
        RMADBOARDS_init();
    }
    void TearDown() override {
        RMADBOARDS_purge();
        rmad = RMADSTATE{};
        DuvaReloadScene::TearDown();
    }
    void reload(int32_t n) {
        boardVar = n;
        DUVA_updateScene(scene);
        ASSERT_EQ(static_cast<int32_t>(model()->model->mSphereRadius), n);
    }
    // The y of the first texture offset as the loaded file holds it.
    float shownY() const {
        const VEXO::Model::Variable *v = sgr_firstVariable(model()->model, "UVOffset0", nullptr);
        float y = -1.0f;
        if (v) std::memcpy(&y, v->mpData + 4, 4);
        return y;
    }
    void render(int32_t tick) {
        GameTime.ticks = tick;
        RMADBOARDS_render();
    }
};

// Halfway through a slide the board file is reloaded: the module's writes
// land in the new file's variables and nowhere else in it; a file reloaded
// while the boards hold an image shows that image, not its own offsets.
TEST_F(DuvaReloadBoards, TheBoardsWriteIntoTheReloadedFilesVariables) {
    render(0);
    render(60);
    EXPECT_FLOAT_EQ(shownY(), 0.5f / 3);
    reload(1);
    auto *image = static_cast<uint8_t *>(scene->slots[0].models[0].image);
    const std::vector<uint8_t> before(image, image + MEM_size(image));
    render(60);
    EXPECT_FLOAT_EQ(shownY(), 0.5f / 3);
    // Only the three variables' x and y (offsets) and w (cross-fade) may change.
    std::vector<bool> written(before.size(), false);
    for (const char *name : {"UVOffset0", "UVOffset1", "XFade"}) {
        const VEXO::Model::Variable *v = sgr_firstVariable(model()->model, name, nullptr);
        ASSERT_NE(v, nullptr) << name;
        for (int32_t b = 0; b < 16; ++b) written[static_cast<size_t>(v->mpData - image + b)] = true;
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (!written[i]) {
            ASSERT_EQ(image[i], before[i]) << "byte " << i << " of the reloaded file";
        }
    }
    render(200);  // the first image reached, held until tick 901
    ASSERT_EQ(rmad.sets[0].state, 5);
    reload(2);
    EXPECT_EQ(shownY(), 0.0f);  // the new file's own offsets
    render(201);
    EXPECT_FLOAT_EQ(shownY(), 1.0f / 3);
}

}  // namespace

