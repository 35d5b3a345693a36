// The scene manager: turns a scene script image into render objects and
// keeps them in step with the game's variables.
//
// A script image is prepared in place: every offset becomes an address and
// every name field the address the caller's resolver gives (see
// duvascript.h for the layout).  DUVA_loadScene returns the image itself as
// the scene.  One scene at a time.  Every offset, count and string index is
// checked against the image before anything is patched: a bad script is
// refused whole, with a message.
//
// The scene records "DUVA_loadScene" and "DUVA_freeScene" in the shared call
// log and tallies its per-frame calls.
#pragma once
#include <cstdint>

#include "lib/duva/duvascript.h"

typedef void *(*DUVARESOLVER)(const char *name);

// The prepared scene, or null (with a message) for a null or bad image.
// size is the image's size in bytes.
DUVASCENEHEADER *DUVA_loadScene(void *image, int32_t size, DUVARESOLVER resolver);
// A normal update: everything that can change, without making objects.
void DUVA_updateScene(DUVASCENEHEADER *scene);
// A quick update: model light sets, enables, geometry switches, animated
// textures and K values only.
void DUVA_quickUpdateScene(DUVASCENEHEADER *scene);
// Chooses levels of detail and draws; between SGR_beginFrame and SGR_endFrame.
void DUVA_renderScene(DUVASCENEHEADER *scene);
// Runs the purge callbacks, gives back the model files and frees the render
// list; null is ignored.
void DUVA_freeScene(DUVASCENEHEADER *scene);
// 1 while an update fetches its first model (full update) or texture file.
int32_t DUVA_isCurrentlyLoading();
int32_t SGSMPROFILE_getTimer();

// The render list: (value, type) pairs; type 2 a group marker (value the
// group), 0 draw a slot's object, 1 call a slot's render callback (value the
// slot's address).
struct DUVARENDERSLOT {
    uintptr_t value;
    int32_t type;
};
extern DUVARENDERSLOT *sRenderSlots;
extern int32_t sNumRenderSlots;

// The fall-back values of name fields.
extern const int32_t INTZERO, INTNEGATIVEONE;
extern const float FLOATZERO, FLOATNEGATIVEONE;

// The built-in placeholder model (a model named "missing_geometry") that
// stands in for every model file that cannot be fetched.
extern const uint8_t DUVA_placeholderModel[];
extern const int32_t DUVA_placeholderModelSize;

// The render-layer calls the scene makes, replaceable as a whole (tests
// install a recording table); null restores the render layer's own.
struct DUVARENDERLAYER {
    SGR_Obj *(*createObject)(const char *name);
    void (*enableObject)(SGR_Obj *obj, int32_t on);
    void (*setObjectBSphere)(SGR_Obj *obj, const COORD3 *center, float radius);
    void (*setObjectPose)(SGR_Obj *obj, void *pose);
    void (*setObjectModelMatrix)(SGR_Obj *obj, const MATRIX4 *m);
    int32_t (*calcObjectLOD)(SGR_Obj *obj);
    void (*renderObject)(SGR_Obj *obj, int32_t group);
    void (*optimiseObject)(SGR_Obj *obj);
    SGR_Model *(*createModel)(SGR_Obj *obj, int32_t slot, int32_t group, void *file, int32_t size, void *second,
                              const char *name, int32_t value);
    SGR_Model *(*swapModel)(SGR_Obj *obj, SGR_Model *model, void *file, int32_t size, void *second,
                            const char *name, void (*copy)(void *file, int32_t size, const char *name));
    void (*setModelMatrix)(SGR_Model *model, const MATRIX4 *m);
    void (*enableModel)(SGR_Model *model, int32_t on);
    void (*setModelLodRange)(SGR_Model *model, float upper, float lower);
    void (*enableModelGeo)(SGR_Model *model, const char *geometry, int32_t on);
    void (*setModelLightset)(SGR_Model *model, int32_t a, int32_t b, float weight);
    void (*enableModelShadowed)(SGR_Model *model, const COORD4 *colour);
    void (*setModelKValue)(SGR_Model *model, int32_t k);
    void (*setModelMaxLevelUploaded)(SGR_Model *model, int32_t level);
    int32_t (*createVar)(SGR_Model *model, const char *name);
    void (*bindTextureObject)(SGR_Obj *obj, SGR_TexObj *texObj);
    void (*bindTexture)(SGR_Obj *obj, uint32_t pageId, SGR_Texture *page);
    SGR_AnimTexture *(*createAnimTexture)(SGR_Obj *obj, uint32_t pageId);
    void (*bindAnimTexture)(SGR_AnimTexture *anim, SGR_Texture *page);
    SGR_TexObj *(*texCreateObject)(const char *name, int32_t count, void **images);
    void (*texUpdateObject)(SGR_TexObj *obj, int32_t count, void **images);
    SGR_Texture *(*texGetTexture)(const SGR_TexObj *obj, uint32_t pageId);
    void (*allocateReorderBuffer)();
    void (*freeReorderBuffer)();
    // A variable iterator handed out at load, renewed over a reloaded file.
    int32_t (*renewVar)(int32_t held, SGR_Model *model, const char *name);
};
void DUVA_setRenderLayer(const DUVARENDERLAYER *layer);
