// The front end's 3D scenes: a camera, a perspective projection, a list of
// lights and a list of objects, of which the one kind is a waving flag: a
// grid of vertices that moves like cloth in the wind, lit per vertex and
// sent to the graphics chip as textured triangle strips.
//
// Matrices are sixteen floats row by row with row vectors (v' = v x M,
// translation in elements 12 to 14); angles are radians.
#pragma once
#include <cstdint>

enum : uint32_t { FE3DLIGHT_AMBIENT = 0, FE3DLIGHT_DIRECTIONAL = 1 };
enum : uint32_t { FE3DOBJ_FLAG = 0 };

struct FE3DLIGHT {
    FE3DLIGHT *next;
    uint32_t type;
    float direction[4];
    uint8_t colour[4];
    float intensity;
};

struct FE3DOBJ {
    uint32_t type;
    uint32_t word;
    FE3DOBJ *next;
};

struct FE3DVERTEX {
    float position[4];
    uint32_t draw[4];  // x and y as 16-bit drawing-space coordinates (12.4), z the depth
    float normal[4];
    float s, t;
    uint8_t colour[4];  // r, g, b, a
    uint32_t pad;
};
static_assert(sizeof(FE3DVERTEX) == 64);

struct FE3DFLAG {
    FE3DOBJ h;
    float position[4];
    float rotation[4];
    float scale[4];
    float alpha;
    int32_t vertexCount;
    FE3DVERTEX *vertices;
    const void *texture;  // set by the scene's owner before each render
    float cellWidth, cellHeight;
    int32_t columns, rows;
    float speed;  // radians per 1/30 second
    float amplitude;
    float phase;
    int32_t lastTick;  // -1 before the first update
};

struct FE3DSCENE {
    float drawSize[2];
    float screenSize[2];
    float viewCentre[2];
    float viewSize[2];
    float nearPlane, farPlane;
    float projection[16];
    float camera[16];
    float fieldOfView;
    float cameraPosition[4];
    float cameraRotation[4];  // about x, y, z, then one degree in radians
    FE3DLIGHT *lights;
    FE3DOBJ *objects;
};

FE3DSCENE *FE3D_createScene(int32_t drawWidth, int32_t drawHeight, int32_t screenWidth, int32_t screenHeight,
                            int32_t x, int32_t y, int32_t width, int32_t height, float fieldOfViewDegrees,
                            float nearPlane, float farPlane);
void FE3D_viewPort(FE3DSCENE *scene, int32_t x, int32_t y, int32_t width, int32_t height);
void FE3D_moveScene(FE3DSCENE *scene, int32_t x, int32_t y);
void FE3D_moveCamera(FE3DSCENE *scene, float x, float y, float z);
void FE3D_addLight(FE3DSCENE *scene, FE3DLIGHT *light);
void FE3D_addObject(FE3DSCENE *scene, FE3DOBJ *object);
void FE3D_render(FE3DSCENE *scene);
void FE3D_purgeScene(FE3DSCENE *scene);

// direction null: (1, -1, 1) normalised; colour null: (255, 255, 255, 128).
FE3DLIGHT *FE3DLIGHT_create(uint32_t type, const float *direction, int32_t extra, const uint8_t *colour,
                            float intensity);
void FE3DLIGHT_purge(FE3DLIGHT *light);
// The grey of a vertex with this normal under the light list, 0 to 255.
int32_t FE3DLIGHT_calcLight(const FE3DLIGHT *lights, const float *normal);

// Null vectors and zero counts or values take the defaults: position
// (0, 0, 0, 1), rotation (0, -0.4363323, 0, 1), scale (100, 100, 100, 1),
// 20 columns, 15 rows, speed 0.2443461, amplitude 0.14.
FE3DFLAG *FE3DFLAG_create(const float *position, const float *rotation, const float *scale, int32_t columns,
                          int32_t rows, float speed, float amplitude);
void FE3DFLAG_purge(FE3DFLAG *flag);
// A new flag's wave phase from a random value: its reciprocal, 0 for 0.
float FE3DFLAG_startPhase(uint32_t value);
void FE3DFLAG_render(FE3DFLAG *flag, const FE3DSCENE *scene, const FE3DLIGHT *lights);
// The steps of a render, in order.
void FE3DFLAG_generateGeometry(FE3DFLAG *flag);
void FE3DFLAG_calcLights(FE3DFLAG *flag, const FE3DLIGHT *lights);
void FE3DFLAG_toScreen(FE3DFLAG *flag, const FE3DSCENE *scene);
void FE3DFLAG_draw(const FE3DFLAG *flag);
// The quadwords of the flag's packet after its VIF command.
int32_t FE3DFLAG_packetQuadwords(const FE3DFLAG *flag);

void FE3DOBJ_setAlpha(FE3DOBJ *object, float alpha);
void FE3DOBJ_purge(FE3DOBJ *object);

// The angle brought into -pi .. pi.
float FE3D_validateRadian(float angle);
void FE3D_buildCameraMatrix(const float *position, const float *rotation, float *out, float *inverse);
void FE3D_perspective(float *matrix, float aspect, float fieldOfView, float nearPlane, float farPlane);
void FE3D_frustum(float *matrix, float left, float right, float bottom, float top, float nearPlane,
                  float farPlane);
void FE3D_lookAt(float *matrix, const float *eye, const float *target, const float *up);
void FE3D_scaleN(FE3DVERTEX *vertices, int32_t count, float factor);
void FE3D_translateN(FE3DVERTEX *vertices, const float *vector, int32_t count);
void FE3D_getRefrectionVector(const float *in, const float *normal, float *out);
void _showSceMatrix(const float *matrix);

// Steps that do nothing on this platform.
void FE3D_init();
void FE3D_purge();
void FE3D_testRender();
void FE3D_transToScreen();
void FE3D_rotateN();
void FE3D_setTexture();
void FE3D_applyTextureOffset();
void FE3D_setDrawEnv();
void FE3DFLAG_transform();
