// The light model: which set a model's light kind and weight select, the
// blend cache, baked models, the extra channel and the shadow state.
#include "lib/sgr/sgr_light.h"

#include "lib/sgr/sgrstate.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/transform.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {

using SgrLights = SgrFixture;

// Builds a model asset with just a name and its variables. Every other field keeps its default, so
// the light kind a test reads back follows from the variables and the switches in force at
// creation.
MODELASSETMODEL lit(const std::string &name, std::vector<MODELASSETVAR> vars) {
    MODELASSETMODEL m;
    m.name = name;
    m.variables = std::move(vars);
    return m;
}
// The sizes match the sets these blocks receive: 112 bytes for a directional set, 160 for an
// irradiance set of 10 rows of 4 floats.
const MODELASSETVAR LIGHT = {"Light", std::vector<uint8_t>(112), 1, 112, true};
const MODELASSETVAR IRRAD = {"IrradLight::IrradBlock", std::vector<uint8_t>(160), 1, 160, true};

// Reads the model's own light block, where sgr_applyLights puts its result. The model must have a
// light variable, so "non" may not be passed here.
const float *data(const SGR_Model *m) { return reinterpret_cast<const float *>(
    static_cast<const VEXO::Model::Variable *>(m->lightVar)->mpData); }

TEST_F(SgrLights, KindsAndWeightsSelectTheSetsAndEqualBlendsAreCached) {
    // Distinct sets: set 1's first light and its irradiance differ from set 0's.
    const COORD3 down = {0, -1, 0};
    // Light index 3 carries the ambient colour and takes no direction, hence the null below.
    const COORD4 red = {1, 0, 0, 1}, ambient = {0.1f, 0.2f, 0.3f, 1};
    SGR_setLightDirectional(1, 0, &down, &red);
    SGR_setLightDirectional(1, 3, nullptr, &ambient);
    // Directions are stored by component, then by light: the y of light 0 is direction[1][0], so
    // down gives -1 there.
    EXPECT_EQ(gLightModel.directional[1].direction[1][0], -1.0f);
    EXPECT_EQ(gLightModel.directional[1].ambient[2], 0.3f);
    EXPECT_FLOAT_EQ(gLightModel.directional[0].direction[0][0], 0.980581f);  // the defaults
    // Set 1 becomes set 0 with 1 added to the first channel of each row, so a half blend differs
    // from both sets by 0.5 there.
    VEXO::Irradiance b = gLightModel.irradiance[0];
    for (auto &row : b.mRows) row[0] += 1.0f;
    SGR_setLightIrradiance(1, &b, nullptr);

    // "irr" carries both blocks to show that irradiance wins over a plain light.
    const File f = file({{lit("dir", {LIGHT}), lit("irr", {IRRAD, LIGHT}), lit("two", {LIGHT, LIGHT}), lit("non", {})}});
    SGR_Obj *obj = SGR_createObject("lit");
    SGRD_clearconsole();
    SGR_Model *dir = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "dir", 0);
    SGR_Model *irr = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "irr", 0);
    SGR_Model *two = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "two", 0);
    SGR_Model *non = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "non", 0);
    EXPECT_EQ(dir->lightKind, 1);
    EXPECT_EQ(irr->lightKind, 2);
    EXPECT_EQ(two->lightKind, 1);
    EXPECT_EQ(non->lightKind, 0);
    EXPECT_TRUE(warned("warning: more then one LightBlock in model 'two', using first one only"));

    struct Case {
        SGR_Model *model;
        float weight;
        const void *expected;  // a set, or null for the half blend
        uint32_t bytes;
    };
    // Directional sets are not mixed: the weight picks one, switching to the second at exactly
    // 0.5. The half blend of "irr" must stay last, since the cache check below relies on it.
    const Case cases[] = {
        {dir, 0.0f, &gLightModel.directional[0], 112}, {dir, 0.49f, &gLightModel.directional[0], 112},
        {dir, 0.5f, &gLightModel.directional[1], 112}, {dir, 1.0f, &gLightModel.directional[1], 112},
        {irr, 0.0f, gLightModel.irradiance[0].mRows, 160}, {irr, 1.0f, gLightModel.irradiance[1].mRows, 160},
        {irr, 0.5f, nullptr, 160},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.weight);
        SGR_setModelLightset(c.model, 0, 1, c.weight);
        sgr_applyLights(c.model);
        if (c.expected) {
            EXPECT_EQ(std::memcmp(data(c.model), c.expected, c.bytes), 0);
        } else {
            for (int32_t i = 0; i < 40; ++i)
                EXPECT_FLOAT_EQ(data(c.model)[i],
                                (&gLightModel.irradiance[0].mRows[0][0])[i] * 0.5f +
                                    (&gLightModel.irradiance[1].mRows[0][0])[i] * 0.5f)
                    << i;
        }
    }
    // The same (A, B, w) reuses the cached blend even though set A changed
    // behind the cache; another weight blends again.
    const float cached = data(irr)[0];
    // Written straight into the set, because SGR_setLightIrradiance would empty the cache.
    gLightModel.irradiance[0].mRows[0][0] += 8.0f;
    sgr_applyLights(irr);
    EXPECT_EQ(data(irr)[0], cached);
    SGR_setModelLightset(irr, 0, 1, 0.25f);
    sgr_applyLights(irr);
    // The new weight sees the changed set. With a as the old value: (a + 8) * 0.75 + (a + 1) *
    // 0.25 = a + 6.25.
    EXPECT_FLOAT_EQ(data(irr)[0], gLightModel.irradiance[0].mRows[0][0] * 0.75f + gLightModel.irradiance[1].mRows[0][0] * 0.25f);
    // A change of irradiance empties the cache.
    SGR_setLightIrradiance(1, &b, nullptr);
    // b was already set 1's content, so the call itself empties the cache, whether or not values
    // differ. -1 marks it empty.
    EXPECT_EQ(gLightModel.blendA, -1);

    // Without irradiance in use, or with baked lighting, the kinds change
    // for models made afterwards.
    gbUseIrradiance = 0;
    SGR_Obj *later = SGR_createObject("lat");
    const File g = file({{lit("irr", {IRRAD, LIGHT}), lit("bak", {LIGHT})}});
    // With irradiance off, the same pair of blocks falls back to the plain light.
    EXPECT_EQ(SGR_createModel(later, 0, 0, g.data, g.size, nullptr, "irr", 0)->lightKind, 1);
    gbUseIrradiance = 1;
    SGR_enableBakedLighting(1);
    SGR_Model *baked = SGR_createModel(later, 0, 0, g.data, g.size, nullptr, "bak", 0);
    SGR_enableBakedLighting(0);
    // The kind is fixed at creation: baked lighting is off again here, yet the model keeps 3, and
    // the older "dir" keeps 1.
    EXPECT_EQ(baked->lightKind, 3);
    EXPECT_EQ(dir->lightKind, 1);
    sgr_applyLights(baked);
    EXPECT_EQ(baked->bakedApplied, 1);
}

TEST_F(SgrLights, ExtraChannelAndShadowState) {
    // Without an extra channel the fourth channel is cleared at frame begin.
    gLightModel.irradiance[0].mRows[3][3] = 5.0f;
    // One value per irradiance row, bound for the fourth column.
    float extra[10] = {0.5f, 1.0f, 0.0f, 0.0f, 0.25f, 0, 0, 0, 0, 0};
    SGR_setLightIrradiance(1, &gLightModel.irradiance[0], extra);
    const MATRIX4 view = {{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 6, 7, 1}};
    // The view must be set before the frame begins, as that is when the extra channel is turned by
    // it.
    SGR_setModelViewMatrix(&view);
    SGR_beginFrame(0);
    SGR_endFrame();
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(gLightModel.irradiance[0].mRows[i][3], 0.0f) << i;
    VEXO::Irradiance expected;
    for (int32_t i = 0; i < 10; ++i) expected.mRows[i][3] = extra[i];
    VEXO::Transform rotate;
    // The expected channel is turned a quarter about y first, then by the view.
    rotate.BuildRotate(90.0f, 0.0f, 1.0f, 0.0f);
    expected.Transform(rotate);
    expected.Transform(view);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(gLightModel.irradiance[1].mRows[i][3], expected.mRows[i][3]) << i;
        EXPECT_EQ(gLightModel.irradiance[1].mRows[i][0], gLightModel.irradiance[0].mRows[i][0]) << i;  // r, g, b stay
    }

    bool found = false;
    // The loader must resolve this name to the variable itself, not to a copy.
    EXPECT_EQ(VEXO::DynamicLoader::GetRegisteredVar("gShadowColour", found), &gShadowColour);
    const COORD4 colour = {0.5f, 0.25f, 1.0f, 0.5f};
    sgr_setShadowState(&colour, nullptr);
    // Colour channels scale by 255 but alpha by 128, so 0.5 gives 127.5 in x and 64 in w.
    EXPECT_EQ(gShadowColour.x, 127.5f);
    EXPECT_EQ(gShadowColour.y, 63.75f);
    EXPECT_EQ(gShadowColour.z, 255.0f);
    EXPECT_EQ(gShadowColour.w, 64.0f);
    // Set mask bits block writes: a shadow colour opens the alpha byte, and null protects it
    // again.
    EXPECT_EQ(gpRenderContext->mPrivate.mFrameBuffer.fbmsk, 0u);
    sgr_setShadowState(nullptr, nullptr);
    EXPECT_EQ(gpRenderContext->mPrivate.mFrameBuffer.fbmsk, 0xFF000000u);
}

}  // namespace
