// Render objects, their models, the loaders of model files and level of
// detail.
//
// An object gathers up to 16 models, each built from a loaded model file (an
// asset object linked in place by the asset loader), sorted into up to 31
// render groups; per level-of-detail slot the model whose screen-scale
// range fits is drawn.  Objects, models, loaders and animated textures live
// in fixed pools filled in order and emptied only as a whole by
// SGR_deleteAllObjects.  A full pool or table is refused with a "warning: "
// line on the console (null or -1 returned, or the addition skipped).
#pragma once
#include <cstdint>

#include "core/vector.h"

namespace VEXO {
class DynamicLoader;
class Model;
class TAR;
}  // namespace VEXO
namespace VEXOAnim {
class Skeleton;
struct AnimBank;
class FnAnim;
}  // namespace VEXOAnim
struct SGR_Texture;
struct SGR_TexObj;

enum {
    SGR_MAX_OBJECTS = 120,
    SGR_MAX_MODELS = 512,
    SGR_MAX_LOADERS = 256,
    SGR_MAX_ANIMTEXTURES = 64,
    SGR_OBJ_MODELS = 16,
    SGR_OBJ_TEXOBJS = 8,
    SGR_OBJ_BINDINGS = 24,
    SGR_OBJ_FILTERS = 4,
    SGR_LOD_SLOTS = 10,
    SGR_LOD_PER_SLOT = 10,
    SGR_GROUPS = 31,
    SGR_LOADER_MODELS = 64,
    SGR_NAMEBUFFER_BYTES = 32768,
};

// Screen-scale range of a model: upper and lower bound (-1 when made).
struct SGR_Lod {
    float upper, lower;
};

struct SGR_LodSlot {
    SGR_Lod *lods[SGR_LOD_PER_SLOT];
    int32_t count;
    int32_t current;  // -1: none fits
};

struct SGR_Loader {
    VEXO::DynamicLoader *loader;
    int32_t refCount;
    void *file;
    int32_t size;
    int32_t value;  // the caller's, kept for reloading
    VEXO::Model *models[SGR_LOADER_MODELS];
    int32_t modelCount;
    int32_t nextModel;
    VEXOAnim::Skeleton *skeleton;
    VEXOAnim::AnimBank *animBank;
    VEXOAnim::FnAnim *anim;
};

struct SGR_Model {
    char name[4];
    const char *fullName;  // in the name buffer while it exists
    int32_t lightKind;     // 0 none, 1 light block, 2 irradiance block, 3 baked
    int32_t bakedApplied;
    int32_t enabled;
    SGR_Loader *loader;
    VEXO::Model *model;
    const MATRIX4 *matrix;
    SGR_Lod lod;
    int32_t slot;
    int32_t group;
    const COORD4 *shadowColour;
    int32_t lightSetA, lightSetB;
    float lightWeight;
    void *lightVar;  // the model variable (VEXO::Model::Variable) receiving lights
    int32_t mipLevel, kValue;
    VEXOAnim::Skeleton *skeleton;
};

struct SGR_Obj {
    SGR_TexObj *texObjs[SGR_OBJ_TEXOBJS];
    int32_t texObjCount;
    SGR_LodSlot slots[SGR_LOD_SLOTS];
    SGR_Model *models[SGR_OBJ_MODELS];
    int32_t groupStart[SGR_GROUPS];
    int32_t modelCount;  // also the end of group 30
    uint32_t groupMask;
    int32_t visible;
    int32_t enabled;
    void *pose;  // skin matrices, 64 bytes per bone
    const MATRIX4 *matrix;
    VEXOAnim::Skeleton *skeleton;
    int32_t sphereState;  // 0 from the models, 1 set, 2 set negative: never culled
    COORD3 center;
    float radius;
    struct Binding {
        uint32_t pageId;
        SGR_Texture *page;
    } bindings[SGR_OBJ_BINDINGS];
    int32_t bindingCount;
    // The filtering set on the object's textures by name
    // (SGREXT_enableTrilinear), set again on a model reloaded in place.
    struct Filter {
        uint32_t name;
        int32_t on;
    } filters[SGR_OBJ_FILTERS];
    int32_t filterCount;
    char name[4];
};

struct SGR_AnimTexture {
    VEXO::TAR *tar;
    SGR_Obj *obj;  // null: switched off
    uint32_t pageId;
    SGR_Obj *owner;  // the object it was made for, also while switched off
};

extern SGR_Obj gaObjectPool[SGR_MAX_OBJECTS];
extern int32_t gnNumObjects;
extern SGR_Model gaModelPool[SGR_MAX_MODELS];
extern int32_t gnNumModels;
extern SGR_Loader gaLoaderPool[SGR_MAX_LOADERS];
extern int32_t gnNumLoaders;
extern SGR_AnimTexture gaAnimTexturePool[SGR_MAX_ANIMTEXTURES];
extern int32_t gnNumAnimTextures;

// Objects.
SGR_Obj *SGR_createObject(const char *name);
SGR_Obj *SGR_getObject(const char *name);
void SGR_enableObject(SGR_Obj *obj, int32_t on);
void SGR_setObjectPose(SGR_Obj *obj, void *pose);
void SGR_setObjectModelMatrix(SGR_Obj *obj, const MATRIX4 *m);
void SGR_setObjectBSphere(SGR_Obj *obj, const COORD3 *center, float radius);
int32_t SGR_isObjectVisible(SGR_Obj *obj);
int32_t SGR_isSphereVisible(const COORD3 *center, float radius);
void SGR_setBatchCullMatrix(const MATRIX4 *m);
int32_t SGR_batchSphereInView(const COORD4 *center, float radius);
int32_t SGR_calcObjectLOD(SGR_Obj *obj);
int32_t SGR_getObjectLOD(SGR_Obj *obj, int32_t slot);
int32_t SGR_getObjectLODIndex(SGR_Obj *obj, int32_t slot, float upper, float lower);
void SGR_renderObject(SGR_Obj *obj, int32_t group);
void SGR_optimiseObject(SGR_Obj *obj);
void SGR_deleteAllObjects();

// Models.  copy loads the new contents into the same file image; the
// reloaded model keeps its record, slot, group, enable and K value, shows
// the pages bound on its object by id and the filtering set on the
// object's textures by name, an object sphere taken from the models is
// taken from them again, and an animated texture of the object that
// held a texture record of the old file, or was switched off for want of
// one, looks for its record again at its next page.
typedef void (*SGR_CopyFunction)(void *file, int32_t size, const char *name);
SGR_Model *SGR_createModel(SGR_Obj *obj, int32_t slot, int32_t group, void *file, int32_t size, void *second,
                           const char *name, int32_t value);
SGR_Model *SGR_swapModel(SGR_Obj *obj, SGR_Model *model, void *file, int32_t size, void *second, const char *name,
                         SGR_CopyFunction copy);
SGR_Model *SGR_getModel(SGR_Obj *obj, const char *prefix);
int32_t SGR_getBoneIndex(SGR_Obj *obj, const char *bone);
void SGR_setModelMatrix(SGR_Model *model, const MATRIX4 *m);
void SGR_enableModel(SGR_Model *model, int32_t on);
void SGR_setModelLodRange(SGR_Model *model, float upper, float lower);
void SGR_enableModelGeo(SGR_Model *model, const char *geometry, int32_t on);

// Textures.
void SGR_bindTextureObject(SGR_Obj *obj, SGR_TexObj *texObj);
void SGR_bindTexture(SGR_Obj *obj, uint32_t pageId, SGR_Texture *page);
SGR_TexObj *SGR_getTexObj(SGR_Obj *obj, const char *name);
SGR_AnimTexture *SGR_createAnimTexture(SGR_Obj *obj, uint32_t pageId);
void SGR_bindAnimTexture(SGR_AnimTexture *anim, SGR_Texture *page);

// The scene load's buffer of full model names.
void SGR_hackAllocateReorderBuffer();
void SGR_hackFreeReorderBuffer();

// Loads a file into a loader record (shared when the record already holds
// that image); release drops the loader's linking data afterwards.  Null
// when the pool is full.
SGR_Loader *_dynamicLoad(void *file, int32_t size, void *second, int32_t value, int32_t release);
// Drops a loader record's animation, destroys its loader and clears it.
void sgr_destroyLoader(SGR_Loader *l);
// Destroys the loader built over a model file, before its owner frees the
// file: the records the loader built in place (texture records, banks) are
// released while their bytes are still there.  The models over the file are
// not drawn again; the objects stay until SGR_deleteAllObjects.
void SGR_releaseFile(const void *file);
// The first loader record: the render-method file's (sgrinit.cpp).
extern SGR_Loader *gpRenderMethodLoader;
