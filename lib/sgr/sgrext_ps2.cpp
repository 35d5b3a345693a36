// Platform extensions of the render layer; see sgrext_ps2.h.
#include "lib/sgr/sgrext_ps2.h"

#include <cstring>

#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrstate.h"
#include "platform/gs/gs.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/tarshared.h"

// Applies platform settings: video mode and screen offset through the GS and the render context,
// and mipmap and filter settings through a model's TARs. The model setters share one walk over the
// texture list and also store their value on the model or object, beside what they write into the
// TARs.
int32_t gbPS2PALModeEnabled;

void SGREXT_enablePALMode(int32_t value) {
    // Only a value above 0 selects PAL; the picture height and the video mode are changed
    // together, 512 lines for PAL and 448 for NTSC.
    gbPS2PALModeEnabled = value > 0;
    gResolution.height = gbPS2PALModeEnabled ? 512.0f : 448.0f;
    GS_setVideoMode(gbPS2PALModeEnabled ? GS_MODE_PAL : GS_MODE_NTSC);
}

void SGREXT_setScreenOffset(int32_t dx, int32_t dy) {
    if (!gpRenderContext) return;
    gpRenderContext->Extension().SetDXPos(dx);
    gpRenderContext->Extension().SetDYPos(dy);
}

void sgrext_forEachTAR(VEXO::Model *model, void (*f)(VEXO::TAR *, int32_t), int32_t value) {
    if (!model || !model->mpTextures) return;
    const int32_t variation = model->mVariation;
    // A group is a non-zero word, a count and that many 32-bit addresses: with a count of 3 the
    // next group starts 5 words on. The variation is added in whole TARs, so only the TAR of the
    // model's current variation is reached.
    for (const uint32_t *e = model->mpTextures; e[0]; e += 2 + e[1])
        for (uint32_t i = 0; i < e[1]; ++i)
            f(reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(e[2 + i])) + variation, value);
}

void sgrext_setKValue(VEXO::TAR *tar, int32_t k) {
    VEXO::TARExtension &t = tar->Extension();
    // Keeps the low 12 bits, so a negative value is stored in two's complement: -16 becomes 0xFF0.
    t.SetMIPMAPParam(k & 0xFFF);
    t.SetFixedMIPMAP(false);
}

void sgrext_setMaxLevel(VEXO::TAR *tar, int32_t level) {
    VEXO::TARExtension &t = tar->Extension();
    const VEXOInternal::TARSharedData *rec = t.Shared();
    const int32_t levels = rec ? rec->LevelCount() : 1;
    // Held to the levels the texture has: level 5 of a 4-level texture becomes 3, and without a
    // shared record it becomes 0.
    int32_t l = level < levels - 1 ? level : levels - 1;
    if (l < 0) l = 0;
    t.SetFixedMIPMAP(true);
    // The parameter counts in sixteenths of a level, so level 3 is written as 48.
    t.SetMIPMAPParam(16 * l);
    // The largest first, so that the smallest may come down to it.
    t.SetLargestLevelToUpload(0);
    t.SetSmallestLevelToUpload(l);
    t.SetLargestLevelToUpload(l);
}

void SGREXT_setModelKValue(SGR_Model *model, int32_t k) {
    if (!model) return;
    sgrext_forEachTAR(model->model, sgrext_setKValue, k);
    model->kValue = k;
}

void SGREXT_setModelMaxLevelUploaded(SGR_Model *model, int32_t level) {
    if (!model || level <= 0) return;
    // Stored as asked for, not as limited, because the limit is worked out for each TAR by its own
    // level count.
    model->mipLevel = level;
    sgrext_forEachTAR(model->model, sgrext_setMaxLevel, level);
}

void sgrext_setTrilinear(SGR_Model *model, uint32_t name, int32_t on) {
    if (!model || !model->model) return;
    // Unpacks the name from the high byte down into a terminated string: 0x61626364 becomes
    // "abcd".
    const char list[5] = {static_cast<char>(name >> 24), static_cast<char>(name >> 16), static_cast<char>(name >> 8),
                          static_cast<char>(name), 0};
    const VEXO::Model::TARList l = model->model->GetTARList(list);
    for (int32_t i = 0; i < l.mCount; ++i) {
        VEXO::TARExtension &t =
            (reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(l.mpTARs[i])) + model->model->mVariation)
                ->Extension();
        t.SetMMAG(1);
        // Only this setting depends on the switch; the magnifying one above is written the same
        // way for on and off.
        t.SetMMIN(on ? 5 : 4);
    }
}

void SGREXT_enableTrilinear(SGR_Obj *object, uint32_t name, int32_t on) {
    if (!object) return;
    // Kept on the object, for a model whose file is reloaded in place.
    int32_t at = 0;
    while (at < object->filterCount && object->filters[at].name != name) ++at;
    // The search stops at a matching name or at the count, so a repeated name overwrites its entry
    // and only a new one takes a slot. With the table full, the setting is still applied to the
    // models below.
    if (at < SGR_OBJ_FILTERS) {
        if (at == object->filterCount) object->filterCount++;
        object->filters[at] = {name, on};
    } else {
        SGRD_console("warning: object '%s' keeps %d filter settings, the one of '%c%c%c%c' is not kept for a reload\n",
                     object->name, static_cast<int>(SGR_OBJ_FILTERS), static_cast<char>(name >> 24),
                     static_cast<char>(name >> 16), static_cast<char>(name >> 8), static_cast<char>(name));
    }
    for (int32_t m = 0; m < object->modelCount; ++m) sgrext_setTrilinear(object->models[m], name, on);
}

void SGREXT_getVEXOPerspectiveMatrix(MATRIX4 *matrix) {
    // Without a view port the caller's matrix is left as it was.
    if (!matrix || !gpViewPort) return;
    std::memcpy(matrix->m, gpViewPort->GetProjectionMatrix(), sizeof matrix->m);
}

int32_t SGREXT_takeSnapShot(char *dest) {
    return gpRenderContext ? gpRenderContext->Extension().TakeSnapShot(dest) : 0;
}
