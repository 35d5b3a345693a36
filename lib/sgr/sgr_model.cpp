// Loaders of model files, models built from them, texture binding and the
// name buffer; see sgr_obj.h.
#include <cstring>
#include <new>

#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgr_modelvar.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrext_ps2.h"
#include "lib/sgr/sgrstate.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

// Turns model files in memory into drawable model records and keeps textures, names and animated
// textures attached to them. A file gets one loader record, found again by its address.
// buildLoader collects the models that pass the bounds checks, and fillModel hands them out one at
// a time to SGR_createModel or SGR_swapModel. Records live in global pools and point at one
// another, so a loader must be torn down through sgr_destroyLoader before its file memory is
// overwritten. Texture sets and page bindings are remembered on the object, which lets them be
// applied again to a model made or reloaded later.
SGR_Loader *gpRenderMethodLoader;

namespace {
constexpr MATRIX4 IDENTITY = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

char *nameBuffer;     // full names of the models made during a scene load
uint32_t nameUsed;    // bytes appended

// The four characters of a page id, most significant first.
struct PageName {
    char text[5];
    explicit PageName(uint32_t id) {
        // The shifts run 24, 16, 8, 0, so 0x6465746C gives "detl". The fifth byte ends the string,
        // since the text is passed on as a C string.
        for (int32_t i = 0; i < 4; ++i) text[i] = static_cast<char>(id >> (24 - 8 * i));
        text[4] = 0;
    }
};

// A model the loader switched off (its lists do not lie inside its file)
// has no texture list to walk.
VEXO::Model::TARList tarList(VEXO::Model *m, const char *name) {
    return m && m->IsOn() ? m->GetTARList(name) : VEXO::Model::TARList{};
}

void bindTexObjToModel(SGR_TexObj *t, SGR_Model *m) {
    // The set's count may exceed the page array, so the walk stops at whichever is smaller.
    const int32_t count = t->count < SGR_TEXOBJ_PAGES ? t->count : SGR_TEXOBJ_PAGES;
    for (int32_t i = 0; i < count; ++i) {
        SGR_Texture *page = t->pages[i];
        // A model record can lack a graphics model after its file was released or a swap failed,
        // hence the test here.
        if (page && page->inUse && m->model) m->model->SetTexture(PageName(page->pageId).text, page->image);
    }
    // The K value is set again after the pages; SGR_swapModel keeps the same order when it binds
    // pages anew.
    SGREXT_setModelKValue(m, m->kValue);
}

// Copying bytes instead of casting the pointer keeps the access valid whatever the alignment of
// the file data.
uint64_t word(const uint8_t *s, int32_t at) {
    uint64_t v;
    std::memcpy(&v, s + at, 8);
    return v;
}
void setWord(uint8_t *s, int32_t at, uint64_t v) { std::memcpy(s + at, &v, 8); }

// Alpha blending on in a block of GS register images: PRIM at 16, TEST at
// 48, ALPHA at 64.
void blendOn(SGR_Model *m, VEXO::Model::Variable &v) {
    if (!v.IsModifiable()) return;
    // 72 bytes reach to the end of the last register touched: ALPHA starts at 64 and is 8 long. A
    // shorter block is left untouched as a whole, never half changed.
    if (!sgr_variableHolds(m->loader, &v, 72)) {
        SGRD_console("warning: render state '%s' of model '%s' does not fit its file, left unchanged\n", v.mpName,
                     m->name);
        return;
    }
    uint8_t *s = v.mpData;
    // Bit 6 of PRIM is the GS blending enable; the primitive's other bits stay as the file has
    // them.
    setWord(s, 16, word(s, 16) | 1ull << 6);
    uint64_t test = word(s, 48) | 1u;
    // Bit 0 turns the alpha test on, and a zero reference in bits 4 to 11 becomes 8, while a
    // reference the file did set is kept. The next line replaces the compare mode with 6, pass
    // when greater. A TEST of 0 thus goes 0x01, 0x81, 0x8D.
    if (((test >> 4) & 0xFF) == 0) test |= 8ull << 4;
    test = (test & ~0xEull) | 6ull << 1;
    setWord(s, 48, test);
    // The low byte 0x44 selects source alpha mixing: (source - destination) * source alpha +
    // destination.
    setWord(s, 64, 0x8000000044ull);
}

// An object sphere taken from the models (sphere state 0) is the largest of
// theirs.
void widenSphere(SGR_Obj *obj, const VEXO::Model *g) {
    // The sphere is replaced, not merged: a model of radius 5 wins over one of radius 3 together
    // with its centre. The comparison is strict, so on a tie the earlier model's sphere stays.
    if (obj->sphereState == 0 && g && g->mSphereRadius > obj->radius) {
        obj->center = g->mSphereMid;
        obj->radius = g->mSphereRadius;
    }
}

// Steps shared by making and reloading a model: the graphics model, name,
// skeleton and group, sphere, textures, lights, render states, filtering
// and geometry names.  False (with a warning) when the file has no model
// left to hand out.
bool fillModel(SGR_Obj *obj, SGR_Model *m, SGR_Loader *l, const char *name) {
    // Repeated calls on one file walk through its models. With modelCount 2 the first two calls
    // get models 0 and 1, and the third fails here, before the record or the object has been
    // changed.
    if (l->nextModel >= l->modelCount) {
        SGRD_console("warning: file of model '%s' holds no further model\n", name ? name : "");
        return false;
    }
    m->loader = l;
    m->model = l->models[l->nextModel++];
    m->skeleton = l->skeleton;
    // At most three characters are kept, and strncpy zero-fills a shorter name, so nothing of an
    // earlier name remains after a swap.
    if (name) std::strncpy(m->name, name, 3);
    m->name[3] = 0;
    if (nameBuffer && name) {
        const uint32_t bytes = static_cast<uint32_t>(std::strlen(name)) + 1;
        // The count includes the terminator, so "body" takes 5 bytes. A name that does not fit is
        // left out whole, and fullName keeps its previous value.
        if (nameUsed + bytes <= SGR_NAMEBUFFER_BYTES) {
            std::memcpy(nameBuffer + nameUsed, name, bytes);
            m->fullName = nameBuffer + nameUsed;
            nameUsed += bytes;
        } else {
            SGRD_console("warning: model name buffer full, '%s' not kept\n", name);
        }
    }
    // A skeleton already on the object wins, then the first one among its listed models, then this
    // file's. SGR_swapModel clears the object's pointer beforehand to force this choice again.
    if (!obj->skeleton) {
        for (int32_t i = 0; i < obj->modelCount && !obj->skeleton; ++i) obj->skeleton = obj->models[i]->skeleton;
        if (!obj->skeleton) obj->skeleton = l->skeleton;
    }
    // One bit per group: group 3 sets 0x8. SGR_createModel has checked the group against its range
    // before the shift.
    obj->groupMask |= 1u << m->group;
    widenSphere(obj, m->model);
    // Texture sets bound before this model existed reach it here, so sets and models may be added
    // to an object in either order.
    for (int32_t i = 0; i < obj->texObjCount; ++i) bindTexObjToModel(obj->texObjs[i], m);
    sgr_extractLights(m);
    // Must follow sgr_extractLights, which determines the kind. A model of kind 0 stays at 0 even
    // with baked lighting on.
    if (gbEnableBakedLighting && m->lightKind != 0) m->lightKind = 3;
    if (m->lightKind == 3) {
        m->bakedApplied = 0;
        sgr_eachVariable(m->model, "ComputationIndex", [&](VEXO::Model::Variable &v) {
            // The count is tested for zero and below before the cast to unsigned, where a negative
            // one would turn into a huge size.
            if (!v.IsModifiable() || v.mElementCount <= 0) return;
            if (!sgr_variableHolds(l, &v, 4u * static_cast<uint32_t>(v.mElementCount))) return;
            for (int32_t e = 0; e < v.mElementCount; ++e) {
                const uint16_t two = 2;
                // Elements are 4 bytes apart and only the first two bytes of each are overwritten
                // with 2; the other two keep the file's value.
                std::memcpy(v.mpData + 4 * e, &two, 2);
            }
        });
    }
    sgr_eachVariable(m->model, "GifStateTexture::State", [&](VEXO::Model::Variable &v) { blendOn(m, v); });
    sgr_eachVariable(m->model, "GifState::State", [&](VEXO::Model::Variable &v) { blendOn(m, v); });
    const VEXO::Model::TARList detail = tarList(m->model, "detl");
    for (int32_t i = 0; i < detail.mCount; ++i) {
        auto *tar = reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(detail.mpTARs[i]));
        if (!tar) continue;
        // Magnification becomes linear and minification linear with blending between mip levels.
        tar->Extension().SetMMAG(1);
        tar->Extension().SetMMIN(5);
    }
    for (int32_t i = 0; m->model->mpGeometryNames && i < m->model->mGeometryCount; ++i)
        if (char *g = const_cast<char *>(m->model->mpGeometryNames[i])) {
            // The name is shortened in place inside the file image: "door~12" reads "door" from
            // here on.
            if (char *cut = std::strchr(g, '~')) *cut = 0;
        }
    return true;
}

VEXO::DynamicLoader *newLoader(void *file, int32_t size, void *second) {
    // The object is constructed in memory from _vexoNew, so sgr_destroyLoader has to run the
    // destructor itself and hand back the same size.
    void *block = _vexoNew(sizeof(VEXO::DynamicLoader), "SGR - CreateLoader");
    return ::new (block) VEXO::DynamicLoader(file, static_cast<unsigned int>(size), second, 0, false, sgr_resolver);
}

// Builds a loader record on a file image.
void buildLoader(SGR_Loader *l, void *file, int32_t size, void *second, int32_t value, int32_t release) {
    // Old contents are wiped without being released, so a record in use must go through
    // sgr_destroyLoader first.
    std::memset(l, 0, sizeof *l);
    if (release) SGR_SetVEXOAllocFlags(0);
    l->loader = newLoader(file, size, second);
    SGR_SetVEXOAllocFlags(0);
    l->file = file;
    l->size = size;
    l->value = value;
    l->refCount = 1;
    int iterator = 0;
    VEXO::DynamicLoader::Symbol symbol;
    bool bones = false;
    // The loader pointer must already be set, because the checks below measure against the file
    // through it. Skipped models do not use up a slot, and the rest keep their symbol order, which
    // is the order fillModel hands them out.
    while (l->loader->GetNextSymbol(VEXO::DynamicLoader::ModelType, iterator, symbol)) {
        auto *model = static_cast<VEXO::Model *>(symbol.address);
        if (l->modelCount >= SGR_LOADER_MODELS) {
            SGRD_console("warning: more than %d models in one file, '%s' skipped\n", static_cast<int>(SGR_LOADER_MODELS),
                         symbol.name);
            continue;
        }
        // Comes first because the texture check and SetModelMatrix both access the model's own
        // memory; null is refused here too, so entries in the models array can be dereferenced.
        if (!sgr_modelInside(l, model)) {
            SGRD_console("warning: model '%s' does not lie inside its file, skipped\n", symbol.name);
            continue;
        }
        if (!sgr_modelTexturesKnown(l, model)) {
            SGRD_console("warning: model '%s' names unknown texture records, skipped\n", symbol.name);
            continue;
        }
        model->SetModelMatrix(IDENTITY);
        l->models[l->modelCount++] = model;
    }
    // Runs before the Release below, while the file's symbols are still there.
    sgranim_extract(l);
    iterator = 0;
    // The iterator restarts from 0 for a second walk, which only asks whether the file has at
    // least one bone.
    bones = l->loader->GetNextSymbol(VEXO::DynamicLoader::BoneType, iterator, symbol);
    // Bones are looked up by name later: their file keeps its symbols.
    if (release && !bones) l->loader->Release();
}
}  // namespace

// The order matters: animation and textures are let go while the models and the loader still
// exist, then the loader is destroyed, then the record is cleared.
void sgr_destroyLoader(SGR_Loader *l) {
    sgranim_dropAnimation(l);
    // The pages bound over the models' textures go back with the file: the
    // loader's destructors only reach the records it built.
    for (int32_t i = 0; i < l->modelCount; ++i)
        if (l->models[i] && l->models[i]->IsOn()) l->models[i]->ReleaseTextures();
    if (l->loader) {
        l->loader->~DynamicLoader();
        _vexoDelete(l->loader, sizeof(VEXO::DynamicLoader));
    }
    // A cleared record has a null file and is no longer found by address. The pool count is not
    // lowered, so the slot stays taken unless the caller rebuilds it.
    std::memset(l, 0, sizeof *l);
}

void SGR_releaseFile(const void *file) {
    if (!file) return;
    for (int32_t i = 0; i < gnNumLoaders; ++i) {
        SGR_Loader *l = &gaLoaderPool[i];
        // The render method loader is exempt even when its file address is the one given.
        if (l == gpRenderMethodLoader || l->file != file) continue;
        sgr_destroyLoader(l);
        // Model records stay in the pool and in their objects' lists, switched off and without a
        // graphics model; this is why other functions test the model pointer before using it.
        for (int32_t k = 0; k < gnNumModels; ++k)
            if (gaModelPool[k].loader == l) gaModelPool[k].enabled = 0, gaModelPool[k].model = nullptr;
    }
}

// The file address is the key. For a file already loaded, the size, second block, value and
// release arguments are ignored and the existing record is returned with its count raised.
SGR_Loader *_dynamicLoad(void *file, int32_t size, void *second, int32_t value, int32_t release) {
    for (int32_t i = 0; i < gnNumLoaders; ++i) {
        if (gaLoaderPool[i].file == file && file) {
            gaLoaderPool[i].refCount++;
            return &gaLoaderPool[i];
        }
    }
    if (!file || size <= 0) {
        SGRD_console("warning: no model file to load\n");
        return nullptr;
    }
    if (gnNumLoaders >= SGR_MAX_LOADERS) {
        SGRD_console("warning: loader pool full (%d files)\n", static_cast<int>(SGR_MAX_LOADERS));
        return nullptr;
    }
    SGR_Loader *l = &gaLoaderPool[gnNumLoaders++];
    buildLoader(l, file, size, second, value, release);
    return l;
}

// ------------------------------------------------------------ models

SGR_Model *SGR_createModel(SGR_Obj *obj, int32_t slot, int32_t group, void *file, int32_t size, void *second,
                           const char *name, int32_t value) {
    const char *shown = name ? name : "";
    if (!obj) return nullptr;
    // The limits are tested before the file is loaded, so a refused call leaves pools and object
    // as they were.
    if (slot < 0 || slot >= SGR_LOD_SLOTS || group < 0 || group >= SGR_GROUPS) {
        SGRD_console("warning: model '%s' has slot %d or group %d out of range\n", shown, static_cast<int>(slot),
                     static_cast<int>(group));
        return nullptr;
    }
    if (gnNumModels >= SGR_MAX_MODELS) {
        SGRD_console("warning: model pool full (%d models), '%s' not made\n", static_cast<int>(SGR_MAX_MODELS), shown);
        return nullptr;
    }
    if (obj->modelCount >= SGR_OBJ_MODELS) {
        SGRD_console("warning: object '%s' holds %d models, '%s' not made\n", obj->name,
                     static_cast<int>(SGR_OBJ_MODELS), shown);
        return nullptr;
    }
    SGR_Loader *l = _dynamicLoad(file, size, second, value, 1);
    if (!l) return nullptr;
    SGR_Model *m = &gaModelPool[gnNumModels];
    std::memset(m, 0, sizeof *m);
    m->enabled = 1;
    m->lod = {-1.0f, -1.0f};
    m->slot = slot;
    m->group = group;
    // The pool count goes up only after success, so a failed record is cleared and reused by the
    // next call. The file's loader stays loaded in that case.
    if (!fillModel(obj, m, l, name)) return nullptr;
    gnNumModels++;
    obj->models[obj->modelCount++] = m;
    // The slot stores a pointer to the record's range, not a copy, so a later SGR_setModelLodRange
    // takes effect without listing the model again. A model that finds its slot full is still
    // created and returned.
    SGR_LodSlot &s = obj->slots[slot];
    bool listed = false;
    for (int32_t i = 0; i < s.count; ++i) listed = listed || s.lods[i] == &m->lod;
    if (!listed) {
        if (s.count < SGR_LOD_PER_SLOT)
            s.lods[s.count++] = &m->lod;
        else
            SGRD_console("warning: level-of-detail slot %d of object '%s' full, '%s' never drawn\n",
                         static_cast<int>(slot), obj->name, shown);
    }
    return m;
}

SGR_Model *SGR_swapModel(SGR_Obj *obj, SGR_Model *model, void *file, int32_t size, void *second, const char *name,
                         SGR_CopyFunction copy) {
    if (!obj || !model || !copy) return nullptr;
    SGR_Loader *l = nullptr;
    // The swap reuses the file's memory, so the address must belong to a loader that is currently
    // built.
    for (int32_t i = 0; i < gnNumLoaders && !l; ++i)
        if (gaLoaderPool[i].file == file && file) l = &gaLoaderPool[i];
    if (!l) {
        SGRD_console("warning: no loaded file for model '%s'\n", name ? name : "");
        return nullptr;
    }
    // Two empty frames pass through the render context before the file's data is torn down and
    // overwritten.
    for (int32_t i = 0; gpRenderContext && i < 2; ++i) {
        gpRenderContext->BeginFrame();
        gpRenderContext->EndFrame();
    }
    // Read now because sgr_destroyLoader zeroes the record. The old size is needed at the end to
    // recognise pointers into the old image.
    const int32_t value = l->value, oldSize = l->size;
    sgr_destroyLoader(l);
    copy(file, size, name);
    obj->skeleton = nullptr;
    buildLoader(l, file, size, second, value, 1);
    // A separate copy, because fillModel writes into model->name and strncpy must not have its
    // source and destination overlap.
    const char kept[4] = {model->name[0], model->name[1], model->name[2], 0};
    model->lightKind = 0;
    model->lightVar = nullptr;
    // With the pointer cleared, the sphere loop below passes over this model, and it remains null
    // if fillModel finds nothing.
    model->model = nullptr;
    // A sphere taken from the models is taken again, as at load: the old
    // file's may have been the largest.
    if (obj->sphereState == 0) {
        obj->center = {};
        obj->radius = 0.0f;
        for (int32_t i = 0; i < obj->modelCount; ++i) widenSphere(obj, obj->models[i]->model);
    }
    // A file without a model leaves the record without one: not drawn, its
    // enable kept for the next file that has one.
    fillModel(obj, model, l, name ? name : kept);
    // The new file's records show what was bound on the object by page id,
    // as the old file's did, take the model's K value and the filtering set
    // on the object's textures by name.
    if (model->model) {
        // Each id is already in the table, so SGR_bindTexture rewrites its own entry and the count
        // does not grow during the loop.
        for (int32_t i = 0; i < obj->bindingCount; ++i)
            SGR_bindTexture(obj, obj->bindings[i].pageId, obj->bindings[i].page);
        SGREXT_setModelKValue(model, model->kValue);
        for (int32_t i = 0; i < obj->filterCount; ++i)
            sgrext_setTrilinear(model, obj->filters[i].name, obj->filters[i].on);
    }
    // An animated texture of the object that held a texture record of the
    // old file, or was switched off for want of one, looks for its record
    // again at its next page (and is switched off again when the object's
    // files still hold none).
    const auto *from = static_cast<const uint8_t *>(file);
    for (int32_t i = 0; i < gnNumAnimTextures; ++i) {
        SGR_AnimTexture &a = gaAnimTexturePool[i];
        const auto *at = reinterpret_cast<const uint8_t *>(a.tar);
        if (a.owner != obj) continue;
        if (!a.obj) a.obj = obj, a.tar = nullptr;
        // The range is half open: for a file at 0x1000 of size 0x200, 0x11FF is inside and 0x1200
        // is not. A cleared record is looked up again by SGR_bindAnimTexture.
        if (at >= from && at < from + oldSize) a.tar = nullptr;
    }
    for (int32_t i = 0; i < obj->modelCount; ++i)
        SGREXT_setModelMaxLevelUploaded(obj->models[i], obj->models[i]->mipLevel);
    return model;
}

// Record names hold three characters at most, so a longer prefix such as "wheel" never matches.
// The first match in creation order is returned.
SGR_Model *SGR_getModel(SGR_Obj *obj, const char *prefix) {
    SGRD_console("warning: SGR_getModel should only be used for debugging, speak to your nearest DUVA rep to figure "
                 "out how to properly do it\n");
    for (int32_t i = 0; obj && prefix && i < obj->modelCount; ++i)
        if (std::strncmp(obj->models[i]->name, prefix, std::strlen(prefix)) == 0) return obj->models[i];
    SGRD_console("warning: couldn't find model %s\n", prefix ? prefix : "(null)");
    return nullptr;
}

// The index is the first four bytes stored at the bone's symbol, taken from the first model whose
// file has that bone. Null arguments or an unknown bone give -1.
int32_t SGR_getBoneIndex(SGR_Obj *obj, const char *bone) {
    for (int32_t i = 0; obj && bone && i < obj->modelCount; ++i) {
        SGR_Loader *l = obj->models[i]->loader;
        void *at = nullptr;
        if (!l || !l->loader || !l->loader->GetAddr(bone, VEXO::DynamicLoader::BoneType, at) || !at) continue;
        if (l->loader->BytesFrom(at) < 4) continue;
        int32_t index;
        std::memcpy(&index, at, 4);
        return index;
    }
    return -1;
}

void SGR_setModelMatrix(SGR_Model *model, const MATRIX4 *m) {
    // Only the pointer is kept, so the matrix must outlive its use by the model, and later changes
    // to it are seen.
    if (model) model->matrix = m;
}
void SGR_enableModel(SGR_Model *model, int32_t on) {
    if (model) model->enabled = on != 0;
}
void SGR_setModelLodRange(SGR_Model *model, float upper, float lower) {
    if (model) model->lod = {upper, lower};
}

void SGR_enableModelGeo(SGR_Model *model, const char *geometry, int32_t on) {
    if (!model || !model->model || !geometry) return;
    if (VEXO::GeometrySwitch *g = model->model->GetGeometry(geometry)) g->mOn = on ? 1 : 0;
}

// ------------------------------------------------------------ textures

void SGR_bindTextureObject(SGR_Obj *obj, SGR_TexObj *texObj) {
    if (!obj || !texObj) return;
    bool listed = false;
    for (int32_t i = 0; i < obj->texObjCount; ++i) listed = listed || obj->texObjs[i] == texObj;
    if (!listed) {
        if (obj->texObjCount >= SGR_OBJ_TEXOBJS) {
            SGRD_console("warning: object '%s' holds %d texture sets, '%s' not bound\n", obj->name,
                         static_cast<int>(SGR_OBJ_TEXOBJS), texObj->name);
            return;
        }
        obj->texObjs[obj->texObjCount++] = texObj;
    }
    // Runs for a set already listed as well, so binding it again pushes its current pages to the
    // models.
    for (int32_t i = 0; i < obj->modelCount; ++i) bindTexObjToModel(texObj, obj->models[i]);
}

void SGR_bindTexture(SGR_Obj *obj, uint32_t pageId, SGR_Texture *page) {
    if (!obj || !page) return;
    // One entry per page id: a second bind of the same id replaces the page, and only a new id
    // needs room in the table.
    int32_t at = 0;
    while (at < obj->bindingCount && obj->bindings[at].pageId != pageId) ++at;
    if (at == obj->bindingCount) {
        if (obj->bindingCount >= SGR_OBJ_BINDINGS) {
            SGRD_console("warning: object '%s' holds %d texture bindings, '%s' not bound\n", obj->name,
                         static_cast<int>(SGR_OBJ_BINDINGS), PageName(pageId).text);
            return;
        }
        obj->bindingCount++;
    }
    obj->bindings[at] = {pageId, page};
    const PageName name(pageId);
    for (int32_t i = 0; i < obj->modelCount; ++i)
        if (obj->models[i]->model) obj->models[i]->model->SetTexture(name.text, page->image);
}

SGR_TexObj *SGR_getTexObj(SGR_Obj *obj, const char *name) {
    // A null name selects the first set. Otherwise three characters decide, so "carbon" would also
    // find "carpet".
    for (int32_t i = 0; obj && i < obj->texObjCount; ++i)
        if (!name || std::strncmp(obj->texObjs[i]->name, name, 3) == 0) return obj->texObjs[i];
    return nullptr;
}

namespace {
// Searches the object's models in order and keeps the first texture record found; further ones
// only cause a warning.
void resolveAnimTexture(SGR_AnimTexture *a) {
    const PageName target(a->pageId);
    a->tar = nullptr;
    for (int32_t i = 0; a->obj && i < a->obj->modelCount; ++i) {
        const VEXO::Model::TARList list = tarList(a->obj->models[i]->model, target.text);
        for (int32_t t = 0; t < list.mCount; ++t) {
            auto *tar = reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(list.mpTARs[t]));
            if (!tar) continue;
            if (!a->tar)
                a->tar = tar;
            else
                SGRD_console("warning: more then one TAR references target '%s', using first TAR only\n", target.text);
        }
    }
    if (!a->tar) {
        SGRD_console("warning: no TAR of target '%s' could be found in object '%s'\n", target.text,
                     a->obj ? a->obj->name : "");
        // A null obj marks the texture as switched off. The owner is left alone, so SGR_swapModel
        // can still find it and turn it on again.
        a->obj = nullptr;
    }
}
}  // namespace

SGR_AnimTexture *SGR_createAnimTexture(SGR_Obj *obj, uint32_t pageId) {
    if (gnNumAnimTextures >= SGR_MAX_ANIMTEXTURES) {
        SGRD_console("warning: animated-texture pool full (%d)\n", static_cast<int>(SGR_MAX_ANIMTEXTURES));
        return nullptr;
    }
    // The pool slot is used even if no record is found; the caller then gets a valid pointer whose
    // binds do nothing until a swap revives it.
    SGR_AnimTexture *a = &gaAnimTexturePool[gnNumAnimTextures++];
    *a = {nullptr, obj, pageId, obj};
    resolveAnimTexture(a);
    return a;
}

void SGR_bindAnimTexture(SGR_AnimTexture *a, SGR_Texture *page) {
    if (!a || !a->obj || !page) return;
    // The record may have been cleared by a swap, so it is looked up at the first bind afterwards.
    if (!a->tar) resolveAnimTexture(a);
    if (!a->tar) return;
    if (!page->tar) page->tar = ::new (_vexoNew(sizeof(VEXO::TAR), "SGR - bindAnimTexture")) VEXO::TAR(page->image);
    a->tar->SwapShape(page->image);
}

// ------------------------------------------------------------ name buffer

void SGR_hackAllocateReorderBuffer() {
    if (!nameBuffer) nameBuffer = static_cast<char *>(MEM_alloc("Hack SGR Model Name", SGR_NAMEBUFFER_BYTES, 256));
    // Appending restarts at the front of the kept buffer, so fullName pointers handed out earlier
    // will read whatever is written over them.
    nameUsed = 0;
}

void SGR_hackFreeReorderBuffer() {
    MEM_free(nameBuffer);
    // With no buffer, fillModel stops storing full names. Pointers into the freed memory must no
    // longer be read.
    nameBuffer = nullptr;
    nameUsed = 0;
}
