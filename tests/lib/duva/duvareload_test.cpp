// A model reloaded in place because its file-name variable changed, over
// the real render layer: the new file comes in with every geometry on and
// nothing the scene set on it, and the scene hands it its geometry
// switches, light set and shadow-receiving render state again.
#include <cstring>
#include <string>
#include <vector>

#include "core/filesys.h"
#include "core/mem.h"
#include "lib/duva/duva.h"
#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgr_modelvar.h"
#include "lib/vfs/vfs.h"
#include "platform/host/host.h"
#include "tests/lib/duva/duvadata.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/fatwriter.h"
#include "tools/lib/scenewriter.h"

namespace {

using duvatest::root;
using duvatest::writeFile;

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

class DuvaReload : public SgrFixture {
protected:
    static void SetUpTestSuite() {
        SgrFixture::SetUpTestSuite();
        HOST_setroot(root().c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(64, 1200, 30), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        writeFile("big.fat", FATWRITER_build({}));
        writeFile("fig01.o", figure(2.0f));
        writeFile("fig02.o", figure(3.0f));
    }
    void SetUp() override {
        SgrFixture::SetUp();
        ASSERT_EQ(VFS_init("big.fat"), 1);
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
        image = SCENEWRITER_build(sc);
        scene = DUVA_loadScene(image.data(), static_cast<int32_t>(image.size()), resolve);
    }
    void TearDown() override {
        DUVA_freeScene(scene);
        VFS_purge();
        SgrFixture::TearDown();
    }
    SGR_Model *model() const { return scene->slots[0].models[0].model; }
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
    std::vector<uint8_t> image;
    DUVASCENEHEADER *scene = nullptr;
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
    // And later changes still reach it, at a quick update too.
    cardOn = 1;
    DUVA_quickUpdateScene(scene);
    EXPECT_EQ(on("cardR"), 1);
}

}  // namespace
