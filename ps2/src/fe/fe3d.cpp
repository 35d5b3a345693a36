// PLACEHOLDER of the front end's 3D scenes (see fe3d.h).
#include "ps2/src/fe/fe3d.h"

#include "cmn/src/arch/calllog.h"
#include "core/mem.h"

FE3DSCENE *FE3D_createScene(int32_t vramA, int32_t vramB, int32_t screenWidth, int32_t screenHeight, int32_t x,
                            int32_t y, int32_t width, int32_t height, float fov, float nearPlane, float farPlane) {
    CALLLOG_add("FE3D_createScene(%d,%d,%d,%d,%d,%d,%d,%d,%g,%g,%g)", static_cast<int>(vramA), static_cast<int>(vramB),
                static_cast<int>(screenWidth), static_cast<int>(screenHeight), static_cast<int>(x), static_cast<int>(y),
                static_cast<int>(width), static_cast<int>(height), static_cast<double>(fov),
                static_cast<double>(nearPlane), static_cast<double>(farPlane));
    auto *s = static_cast<FE3DSCENE *>(MEM_alloc("fe3dscene", sizeof(FE3DSCENE), 0));
    if (!s) return nullptr;
    *s = FE3DSCENE{x, y, width, height, 0, {{nullptr, 1.0f}}};
    return s;
}

void FE3D_purgeScene(FE3DSCENE *scene) {
    CALLLOG_add("FE3D_purgeScene");
    MEM_free(scene);
}

void FE3D_render(FE3DSCENE *scene) {
    if (!scene) return;
    CALLLOG_add("FE3D_render(%d,%d,%g)", static_cast<int>(scene->x), static_cast<int>(scene->y),
                static_cast<double>(scene->objects[0].alpha));
}

void FE3D_moveScene(FE3DSCENE *scene, int32_t x, int32_t y) {
    if (!scene) return;
    scene->x = x;
    scene->y = y;
    CALLLOG_tally("FE3D_moveScene");
}

void FE3D_setCamera(FE3DSCENE *, float x, float y, float z) {
    CALLLOG_add("FE3D_setCamera(%g,%g,%g)", static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
}

void FE3DLIGHT_create(FE3DSCENE *, int32_t kind, float intensity) {
    CALLLOG_add("FE3DLIGHT_create(%d,%g)", static_cast<int>(kind), static_cast<double>(intensity));
}

FE3DOBJ *FE3DFLAG_create(FE3DSCENE *scene, const float *q, int32_t columns, int32_t rows, float wave, float amplitude) {
    CALLLOG_add("FE3DFLAG_create(%g,%g,%g,%g,%d,%d,%g,%g)", static_cast<double>(q[0]), static_cast<double>(q[1]),
                static_cast<double>(q[2]), static_cast<double>(q[3]), static_cast<int>(columns), static_cast<int>(rows),
                static_cast<double>(wave), static_cast<double>(amplitude));
    if (!scene) return nullptr;
    scene->objectCount = 1;
    return &scene->objects[0];
}

void FE3DOBJ_setAlpha(FE3DOBJ *object, float alpha) {
    if (object) object->alpha = alpha;
}

void FE3DOBJ_setTexture(FE3DOBJ *object, const void *texture) {
    if (object) object->texture = texture;
}
