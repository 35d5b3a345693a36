// PLACEHOLDER of the front end's 3D scenes: a scene is a small record that
// keeps what it was given, and every call is recorded into the call log,
// until the scene renderer is built here.
#pragma once
#include <cstdint>

struct FETEXDESC;

struct FE3DOBJ {
    const void *texture;  // the texture object of the flag
    float alpha;
};

struct FE3DSCENE {
    int32_t x, y, width, height;
    int32_t objectCount;
    FE3DOBJ objects[1];
};

FE3DSCENE *FE3D_createScene(int32_t vramA, int32_t vramB, int32_t screenWidth, int32_t screenHeight, int32_t x,
                            int32_t y, int32_t width, int32_t height, float fov, float nearPlane, float farPlane);
void FE3D_purgeScene(FE3DSCENE *scene);
void FE3D_render(FE3DSCENE *scene);
void FE3D_moveScene(FE3DSCENE *scene, int32_t x, int32_t y);
void FE3D_setCamera(FE3DSCENE *scene, float x, float y, float z);
void FE3DLIGHT_create(FE3DSCENE *scene, int32_t kind, float intensity);
// The flag object: a cloth of columns by rows, rotated by the quaternion.
FE3DOBJ *FE3DFLAG_create(FE3DSCENE *scene, const float *rotation, int32_t columns, int32_t rows, float wave,
                         float amplitude);
void FE3DOBJ_setAlpha(FE3DOBJ *object, float alpha);
void FE3DOBJ_setTexture(FE3DOBJ *object, const void *texture);
