// The light model and the shadow state; see sgr_light.h.
#include "lib/sgr/sgr_light.h"

#include <cstring>

#include "lib/sgr/sgr_modelvar.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrstate.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/transform.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

// Holds two sets of lights, directional and irradiance, and copies the chosen one into a model's
// own light variable. sgr_extractLights finds that variable and fixes the model's light kind;
// sgr_applyLights then runs before each draw and relies on the size check made there. A model
// names two sets and a weight: irradiance is blended between them, directional light switches from
// one to the other. The last blend is kept in gLightModel and reused while sets and weight stay
// the same. The shadow functions at the end set the shadow colour and alter a model's render state
// words.
SGR_LightModel gLightModel;
int32_t gbUseIrradiance = 1;
int32_t gbEnableBakedLighting;
COORD4 gShadowColour;

namespace {
constexpr uint32_t DIRECTIONAL_BYTES = sizeof(SGR_DirectionalSet);  // 112
constexpr uint32_t IRRADIANCE_BYTES = sizeof(VEXO::Irradiance);    // 160

// sgr_applyLights looks up sets 0 and 1 only, so -1 can match no request and forces the next blend
// to be computed.
void emptyBlendCache() {
    gLightModel.blendA = -1;
    gLightModel.blendB = -1;
    gLightModel.blendWeight = 0.0f;
}

bool validSet(int32_t set) { return set == 0 || set == 1; }

// The block a light kind writes into its variable.
uint32_t blockBytes(int32_t kind) { return kind == 1 ? DIRECTIONAL_BYTES : kind == 2 ? IRRADIANCE_BYTES : 0; }
}  // namespace

void SGR_setLightDirectional(int32_t set, int32_t index, const COORD3 *direction, const COORD4 *colour) {
    if (!validSet(set) || index < 0 || !colour) return;
    SGR_DirectionalSet &s = gLightModel.directional[set];
    const float c[4] = {colour->x, colour->y, colour->z, colour->w};
    // Index 3 and above set the ambient colour; the direction is ignored there and may be null.
    if (index >= 3) {
        std::memcpy(s.ambient, c, sizeof c);
        return;
    }
    if (direction) {
        // Stored by component, then light: the x, y and z of light 1 go to direction[0][1], [1][1]
        // and [2][1]. A null direction keeps the one already stored.
        s.direction[0][index] = direction->x;
        s.direction[1][index] = direction->y;
        s.direction[2][index] = direction->z;
    }
    std::memcpy(s.colour[index], c, sizeof c);
}

void SGR_setLightIrradiance(int32_t set, const VEXO::Irradiance *irradiance, const float *extra) {
    if (!validSet(set)) return;
    VEXO::Irradiance &s = gLightModel.irradiance[set];
    // A null irradiance therefore leaves the set at its cleared values, not at its previous ones.
    s.Clear();
    if (irradiance) std::memcpy(s.mRows, irradiance->mRows, sizeof s.mRows);
    if (extra) {
        // Kept apart from the rows; sgr_updateIrradianceExtra turns it into their fourth column.
        std::memcpy(gLightModel.extra[set], extra, sizeof gLightModel.extra[set]);
        gLightModel.extraPresent[set] = 1;
    } else {
        gLightModel.extraPresent[set] = 0;
    }
    emptyBlendCache();
}

void SGR_setModelLightset(SGR_Model *model, int32_t setA, int32_t setB, float weight) {
    if (!model) return;
    // The sets are stored unchecked; sgr_applyLights takes set 0 for any value other than 0 or 1.
    model->lightSetA = setA;
    model->lightSetB = setB;
    model->lightWeight = weight;
}

void SGR_enableBakedLighting(int32_t on) { gbEnableBakedLighting = on != 0; }
int32_t SGR_getEnableBakedLighting() { return gbEnableBakedLighting; }
void sgr_initIrradiance() {}

void sgr_defaultLighting() {
    static const float directions[3][3] = {
        {0.980581f, 0.196116f, 0.0f}, {-0.739342f, 0.673330f, 0.0f}, {0.0f, 0.598494f, 0.801127f}};
    static const COORD4 colours[3] = {{1.0f, 0.93f, 0.81f, 1.0f}, {0.36f, 0.33f, 0.32f, 1.0f}, {0.5f, 0.46f, 0.42f, 1.0f}};
    static const COORD4 ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    static const float coefficients[30] = {
        0.892534f,  0.961917f,  1.10119f,   -0.131335f, -0.174258f, -0.177407f, 0.131335f, 0.174258f,
        0.177407f,  0.122814f,  0.114057f,  0.272812f,  -0.296603f, -0.335854f, -0.362339f, -0.00591f,
        -0.001848f, -0.023722f, 0.091633f,  0.094519f,  0.171389f,  -0.03328f,  -0.077138f, -0.188912f,
        0.889665f,  0.968128f,  1.22186f,   0.304669f,  0.29874f,   0.539098f};
    const VEXO::Irradiance irradiance(coefficients);
    // Both sets get the same lights, so a model looks the same whatever its sets and weight until
    // one set is changed.
    for (int32_t set = 0; set < 2; ++set) {
        for (int32_t i = 0; i < 3; ++i) {
            const COORD3 d = {directions[i][0], directions[i][1], directions[i][2]};
            SGR_setLightDirectional(set, i, &d, &colours[i]);
        }
        SGR_setLightDirectional(set, 3, nullptr, &ambient);
        SGR_setLightIrradiance(set, &irradiance, nullptr);
    }
    emptyBlendCache();
}

void sgr_initShadow() {
    gShadowColour = {0.0f, 0.0f, 0.0f, 0.0f};
    // The loader gets the variable's address, so sgr_setShadowState can change the colour by
    // writing to it, without registering again.
    VEXO::DynamicLoader::RegisterVar("gShadowColour", &gShadowColour, sizeof gShadowColour);
}

void sgr_updateIrradianceExtra() {
    for (int32_t set = 0; set < 2; ++set) {
        VEXO::Irradiance &s = gLightModel.irradiance[set];
        if (!gLightModel.extraPresent[set]) {
            for (auto &row : s.mRows) row[3] = 0.0f;
            continue;
        }
        VEXO::Irradiance extra;
        // The extra values are turned in a separate object, which leaves the set's first three
        // columns unrotated. Starting from the stored values each time also keeps the rotations
        // from adding up over repeated calls.
        for (int32_t i = 0; i < VEXO::Irradiance::ROWS; ++i) extra.mRows[i][3] = gLightModel.extra[set][i];
        VEXO::Transform rotate;
        rotate.BuildRotate(90.0f, 0.0f, 1.0f, 0.0f);
        extra.Transform(rotate);
        // Uses the model view matrix as it stands at the call, so that matrix must be set
        // beforehand.
        extra.Transform(gModelViewMatrix);
        for (int32_t i = 0; i < VEXO::Irradiance::ROWS; ++i) s.mRows[i][3] = extra.mRows[i][3];
    }
}

void sgr_extractLights(SGR_Model *model) {
    model->lightKind = 0;
    model->lightVar = nullptr;
    int32_t count = 0;
    VEXO::Model::Variable *irrad = sgr_firstVariable(model->model, "IrradLight::IrradBlock", &count);
    if (count > 1)
        SGRD_console("warning: more then one IrradBlock in model '%s', using first one only\n", model->name);
    // Irradiance comes first. A model without that block, or with irradiance switched off or baked
    // lighting on, falls back to "Light". The choice is stored, so changing the switches later
    // does not affect a model until this runs again.
    if (irrad && gbUseIrradiance && !gbEnableBakedLighting) {
        model->lightKind = 2;
        model->lightVar = irrad;
    } else {
        VEXO::Model::Variable *light = sgr_firstVariable(model->model, "Light", &count);
        if (count > 1)
            SGRD_console("warning: more then one LightBlock in model '%s', using first one only\n", model->name);
        if (light) {
            model->lightKind = 1;
            model->lightVar = light;
        }
    }
    // The block written before each draw must fit the variable's data.
    const uint32_t bytes = blockBytes(model->lightKind);
    // sgr_applyLights copies the whole block without a check of its own, so a variable too small
    // for it must be dropped here. Kind 0 has a size of 0 and skips the test.
    if (bytes && !sgr_variableHolds(model->loader, static_cast<VEXO::Model::Variable *>(model->lightVar), bytes)) {
        SGRD_console("warning: light block of model '%s' does not fit its file, drawn unlit\n", model->name);
        model->lightKind = 0;
        model->lightVar = nullptr;
    }
}

void sgr_applyLights(SGR_Model *model) {
    auto *var = static_cast<VEXO::Model::Variable *>(model->lightVar);
    const int32_t a = validSet(model->lightSetA) ? model->lightSetA : 0;
    const int32_t b = validSet(model->lightSetB) ? model->lightSetB : 0;
    const float w = model->lightWeight;
    switch (model->lightKind) {
    case 1:
        // No blending here: a weight of 0.49 takes set a, and 0.5 already takes set b.
        std::memcpy(var->mpData, &gLightModel.directional[w < 0.5f ? a : b], DIRECTIONAL_BYTES);
        break;
    case 2: {
        const VEXO::Irradiance *source;
        if (w == 0.0f) {
            source = &gLightModel.irradiance[a];
        } else if (w == 1.0f) {
            source = &gLightModel.irradiance[b];
        } else {
            // Models that share sets and weight reuse the blend. At weight 0.25, values 2 and 4
            // give 2 * 0.75 + 4 * 0.25 = 2.5.
            if (gLightModel.blendA != a || gLightModel.blendB != b || gLightModel.blendWeight != w) {
                const float *pa = &gLightModel.irradiance[a].mRows[0][0];
                const float *pb = &gLightModel.irradiance[b].mRows[0][0];
                float *out = &gLightModel.blend.mRows[0][0];
                for (int32_t i = 0; i < 40; ++i) out[i] = pa[i] * (1.0f - w) + pb[i] * w;
                gLightModel.blendA = a;
                gLightModel.blendB = b;
                gLightModel.blendWeight = w;
            }
            source = &gLightModel.blend;
        }
        std::memcpy(var->mpData, source->mRows, IRRADIANCE_BYTES);
        break;
    }
    case 3:
        // The lights are put into the model once, from directional set 0 whatever sets the model
        // names; later draws skip this.
        if (!model->bakedApplied) {
            if (model->model) model->model->PreLight(*reinterpret_cast<const VEXO::LightBlock *>(&gLightModel.directional[0]));
            model->bakedApplied = 1;
        }
        break;
    default:
        break;
    }
}

void sgr_setShadowState(const COORD4 *colour, const MATRIX4 *) {
    if (gpRenderContext) gpRenderContext->Extension().SetRenderMask(colour ? 0u : 0xFF000000u);
    // Colour channels are scaled to 255 but alpha to 128, the hardware's value for 1: an alpha of
    // 0.5 becomes 64. With null the previous colour stays.
    if (colour) gShadowColour = {colour->x * 255.0f, colour->y * 255.0f, colour->z * 255.0f, colour->w * 128.0f};
}

namespace {
// Copying the bytes lets a word be read at any offset without regard to alignment; the caller
// makes sure that at + 8 lies within the block.
uint64_t word(const uint8_t *block, int32_t at) {
    uint64_t v;
    std::memcpy(&v, block + at, 8);
    return v;
}
void setWord(uint8_t *block, int32_t at, uint64_t v) { std::memcpy(block + at, &v, 8); }
}  // namespace

void SGR_enableModelShadowed(SGR_Model *model, const COORD4 *colour) {
    if (!model) return;
    // The pointer is kept, not the colour, so the caller's COORD4 must live as long as the model
    // uses it. Null clears the pointer and leaves the state words as they are.
    model->shadowColour = colour;
    if (!colour) return;
    VEXO::Model::Variable *v = sgr_firstVariable(model->model, "GifState::State", nullptr);
    if (!v) v = sgr_firstVariable(model->model, "GifStateTexture", nullptr);
    if (!v || !v->IsModifiable()) return;
    // 104 bytes reach to the end of the last word changed below, the one at offset 96.
    if (!sgr_variableHolds(model->loader, v, 104)) {
        SGRD_console("warning: render state of model '%s' does not fit its file, left unchanged\n", model->name);
        return;
    }
    uint8_t *s = v->mpData;
    setWord(s, 48, word(s, 48) | 3ull << 14);
    setWord(s, 16, word(s, 16) | 1ull << 6);
    // The four bits are cleared first because they are replaced, not added to: an old 1 ORed with
    // 0xE would give 0xF. Repeating the call leaves the words unchanged.
    setWord(s, 40, (word(s, 40) & ~0xF000ull) | 0xE000ull);
    setWord(s, 64, 0x8000000044ull);
    setWord(s, 96, word(s, 96) | 1ull << 32);
}
