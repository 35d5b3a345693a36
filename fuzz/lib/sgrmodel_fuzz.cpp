// Model files as the render layer reads them: any bytes linked as a model
// file after the render methods, every model of it made into an object
// (variables, render states, lights, geometry names, texture lists,
// skeleton and animation bank read and edited), marked as a shadow
// receiver, given a level of detail, posed and drawn, then everything
// deleted.  The render layer keeps no block of the file's.  The GS takes
// the drawing lists (registers, transfers, texture uploads) but draws no
// primitive: rasterising them was most of the time an input took, and the
// GIF and VIF1 targets fuzz the drawing itself.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgr_obj.h"
#include "platform/gs/gsregs.h"
#include "tools/lib/elfwriter.h"
#include "tools/lib/modelasset.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/print.h"

namespace {
int quiet(const char *, va_list) { return 0; }
uint8_t *pose;  // skin matrices, in console memory (drawing copies them by DMA)
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    VEXO::SetPrintHandler(quiet);
    SGR_init();
    GS_setprimitives(0);
    VEXOAnim::Initializer::InitInternal(65536, true);
    std::vector<uint8_t> methods;
    FUZZ_setup(ELFWRITER_build(MODELASSET_renderMethods(), methods) == 1, "the render methods");
    void *image = MEM_allocalign("render methods", static_cast<int32_t>(methods.size()), 16, 0, 0);
    std::memcpy(image, methods.data(), methods.size());
    FUZZ_setup(_dynamicLoad(image, static_cast<int32_t>(methods.size()), nullptr, 0, 0) != nullptr, "linking them");
    gpRenderMethodLoader = &gaLoaderPool[0];
    pose = static_cast<uint8_t *>(MEM_allocalign("pose", SGRANIM_BUFFER_BYTES, 16, 0, 0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0 || size > (256u << 10)) return 0;
    void *image = MEM_allocalign("model file", static_cast<int32_t>(size), 16, 0, 0);
    FUZZ_check(image != nullptr, "the model file could not be held");
    std::memcpy(image, data, size);
    SGR_Obj *obj = SGR_createObject("fuz");
    const COORD4 grey = {0.5f, 0.5f, 0.5f, 0.5f};
    for (int32_t i = 0; i < SGR_OBJ_MODELS; ++i) {
        SGR_Model *m = SGR_createModel(obj, i % SGR_LOD_SLOTS, i % SGR_GROUPS, image, static_cast<int32_t>(size),
                                       nullptr, "model", 0);
        if (!m) break;
        SGR_enableModelShadowed(m, &grey);
        SGR_setModelLightset(m, 0, 1, 0.5f);
        SGR_enableModelGeo(m, "head", 0);
    }
    SGR_setObjectPose(obj, pose);
    SGR_optimiseObject(obj);
    SGRANIM_loadAnimation(obj, nullptr);
    SGRANIM_pose(obj, 0.5f);
    SGR_getBoneIndex(obj, "root");
    SGR_beginFrame(0);
    if (SGR_calcObjectLOD(obj))
        for (int32_t g = 0; g < SGR_GROUPS; ++g) SGR_renderObject(obj, g);
    SGR_endFrame();
    SGR_deleteAllObjects();
    MEM_free(image);
    return 0;
}
