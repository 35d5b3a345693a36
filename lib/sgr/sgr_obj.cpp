// Render objects: the pools, visibility, level of detail, batch culling,
// drawing and deleting everything; see sgr_obj.h.
#include "lib/sgr/sgr_obj.h"

#include "core/calllog.h"

#include <cstring>
#include <initializer_list>

#include "core/dma.h"
#include "core/matrix.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_fog.h"
#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgr_var.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrdof.h"
#include "lib/sgr/sgrstate.h"
#include "platform/dmac/dmac.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/viewport.h"

// Keeps the object, model, loader and animated-texture pools, and does the work on an object: cull
// it, pick a model per detail slot, draw one render group. The setters store pose, matrix and
// sphere; SGR_calcObjectLOD reads the matrix and sphere and leaves its result in obj->visible and
// in the slots' current index. SGR_renderObject relies on both, so it has to run after it.
// SGR_optimiseObject sorts the models so that a group is one contiguous range of obj->models.
// Batch culling is separate: SGR_setBatchCullMatrix prepares the matrix that SGR_batchSphereInView
// tests spheres with.
SGR_Obj gaObjectPool[SGR_MAX_OBJECTS];
int32_t gnNumObjects;
SGR_Model gaModelPool[SGR_MAX_MODELS];
int32_t gnNumModels;
SGR_Loader gaLoaderPool[SGR_MAX_LOADERS];
int32_t gnNumLoaders;
SGR_AnimTexture gaAnimTexturePool[SGR_MAX_ANIMTEXTURES];
int32_t gnNumAnimTextures;

namespace {
// p x m for a point (row vectors, weight 1).
COORD3 transformPoint(const COORD3 &p, const float *m) {
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

const float *viewMatrix() { return gpViewPort ? gpViewPort->GetViewMatrix()->m : gModelViewMatrix.m; }

// Without a viewport every sphere counts as in view, so nothing is culled.
bool inView(const COORD3 &center, float radius) {
    return !gpViewPort || gpViewPort->IsSphereInView(center, radius) != 0;
}

// Whether the range (upper, lower) serves the screen scale s.
bool fits(const SGR_Lod &r, float s) {
    // A negative scale means that none could be worked out; then only a range with a negative
    // upper bound fits.
    if (s < 0.0f) return r.upper < 0.0f;
    // A negative upper bound leaves the range open at the top.
    if (r.upper < 0.0f) return s >= r.lower;
    // The upper bound is excluded so that adjoining ranges do not both fit: at s = 1 the range
    // 2..1 fits and the range 1..0 does not.
    return s < r.upper && s >= r.lower;
}
}  // namespace

// ------------------------------------------------------------ objects

SGR_Obj *SGR_createObject(const char *name) {
    if (gnNumObjects >= SGR_MAX_OBJECTS) {
        SGRD_console("warning: object pool full (%d objects), '%s' not made\n", static_cast<int>(SGR_MAX_OBJECTS),
                     name ? name : "");
        return nullptr;
    }
    SGR_Obj *obj = &gaObjectPool[gnNumObjects++];
    std::memset(obj, 0, sizeof *obj);
    // Zero would name the first entry of the slot, so "none chosen" has to be set after the
    // clearing.
    for (SGR_LodSlot &s : obj->slots) s.current = -1;
    // Three characters at most are kept and the cleared fourth byte ends the string. SGR_getObject
    // compares whole strings, so an object made as "body" is found as "bod".
    if (name) std::strncpy(obj->name, name, 3);
    obj->enabled = 1;
    return obj;
}

SGR_Obj *SGR_getObject(const char *name) {
    for (int32_t i = 0; name && i < gnNumObjects; ++i)
        if (std::strcmp(gaObjectPool[i].name, name) == 0) return &gaObjectPool[i];
    SGRD_console("warning: couldn't find object %s\n", name ? name : "(null)");
    return nullptr;
}

void SGR_enableObject(SGR_Obj *obj, int32_t on) {
    if (obj) obj->enabled = on != 0;
}
// The pointer is kept, not the matrices: they must stay valid until SGR_renderObject has sent
// them.
void SGR_setObjectPose(SGR_Obj *obj, void *pose) {
    if (obj) obj->pose = pose;
}
void SGR_setObjectModelMatrix(SGR_Obj *obj, const MATRIX4 *m) {
    if (obj) obj->matrix = m;
}

void SGR_setObjectBSphere(SGR_Obj *obj, const COORD3 *center, float radius) {
    if (!obj || !center) return;
    // State 2 makes SGR_calcObjectLOD skip both the view test and the scale, so such an object
    // shows just the models whose upper bound is negative.
    obj->sphereState = radius < 0.0f ? 2 : 1;
    obj->center = *center;
    obj->radius = radius;
}

// Tests afresh and leaves obj->visible alone. The matrix moves the centre but does not scale the
// radius, which must already be in world size.
int32_t SGR_isObjectVisible(SGR_Obj *obj) {
    if (!obj) return 0;
    const COORD3 c = obj->matrix ? transformPoint(obj->center, obj->matrix->m) : obj->center;
    return inView(c, obj->radius) ? 1 : 0;
}

int32_t SGR_isSphereVisible(const COORD3 *center, float radius) {
    return center && inView(*center, radius) ? 1 : 0;
}

void SGR_setBatchCullMatrix(const MATRIX4 *m) {
    if (!m) return;
    MATRIX4 view;
    std::memcpy(view.m, viewMatrix(), sizeof view.m);
    MATRIX4_mult(&view, m, &sCullData.cullMatrix);
}

int32_t SGR_batchSphereInView(const COORD4 *center, float r) {
    const float *m = sCullData.cullMatrix.m;
    const COORD4 &c = *center;
    const float x = c.x * m[0] + c.y * m[4] + c.z * m[8] + c.w * m[12];
    const float y = c.x * m[1] + c.y * m[5] + c.z * m[9] + c.w * m[13];
    const float z = c.x * m[2] + c.y * m[6] + c.z * m[10] + c.w * m[14];
    // View space looks down negative z. With near 1, a sphere at z = 5 of radius 2 is dropped
    // because 2 < 6; with far 100, one at z = -110 of radius 5 is dropped because 5 < 10.
    if (r < z + gfNear) return 0;
    if (r < -(z + gfFar)) return 0;
    const float *t = sCullData.tangent, *k = sCullData.cosine;  // left, right, top, bottom
    // x + z * tangent is how far the centre lies past the side plane, measured along x; the cosine
    // turns that into the perpendicular distance. With z = -10, tangent 0.5 and x = 8 it is 3,
    // times about 0.894 gives 2.68: radius 2 is out, radius 3 stays.
    const float right = x + z * t[1], left = x + z * t[0];
    if (right > 0.0f) {
        if (r < right * k[1]) return 0;
    } else if (left < 0.0f && r < -left * k[0]) {
        return 0;
    }
    const float top = y + z * t[2], bottom = y + z * t[3];
    if (top > 0.0f) {
        if (r < top * k[2]) return 0;
    } else if (bottom < 0.0f && r < -bottom * k[3]) {
        return 0;
    }
    return 1;
}

int32_t SGR_calcObjectLOD(SGR_Obj *obj) {
    // Returns before obj->visible is written, so the flag keeps its earlier value here.
    if (!obj || !obj->enabled || obj->groupMask == 0) return 0;
    float s = -1.0f;
    if (obj->sphereState != 2) {
        const COORD3 c = obj->matrix ? transformPoint(obj->center, obj->matrix->m) : obj->center;
        // A radius of zero skips the view test but still gets a scale below.
        if (obj->radius > 0.0f && !inView(c, obj->radius)) {
            obj->visible = 0;
            return 0;
        }
        const COORD3 v = transformPoint(c, viewMatrix());
        // The scale falls with distance: with gfLODxScale 100, z = -50 gives 2 and z = -100 gives
        // 1. A centre level with or behind the eye keeps -1.
        if (v.z < 0.0f) s = -gfLODxScale / v.z;
    }
    obj->visible = 1;
    for (SGR_LodSlot &slot : obj->slots) {
        if (slot.count == 0) continue;
        // A choice that still fits is kept, so overlapping ranges do not make the model switch
        // back and forth.
        if (slot.current >= 0 && slot.current < slot.count && fits(*slot.lods[slot.current], s)) continue;
        const int32_t previous = slot.current;
        slot.current = -1;
        for (int32_t i = 0; i < slot.count; ++i) {
            // The previous entry has just failed the test, so it is passed over; the first other
            // one that fits wins.
            if (i != previous && fits(*slot.lods[i], s)) {
                slot.current = i;
                break;
            }
        }
    }
    return 1;
}

int32_t SGR_getObjectLOD(SGR_Obj *obj, int32_t slot) {
    if (!obj || slot < 0 || slot >= SGR_LOD_SLOTS || obj->slots[slot].count == 0) return -1;
    return obj->slots[slot].current;
}

// The bounds are compared exactly, so pass the same values the range was set with.
int32_t SGR_getObjectLODIndex(SGR_Obj *obj, int32_t slot, float upper, float lower) {
    if (!obj || slot < 0 || slot >= SGR_LOD_SLOTS) return -1;
    const SGR_LodSlot &s = obj->slots[slot];
    for (int32_t i = 0; i < s.count; ++i)
        if (s.lods[i]->upper == upper && s.lods[i]->lower == lower) return i;
    return -1;
}

void SGR_renderObject(SGR_Obj *obj, int32_t group) {
    if (!obj || !obj->visible || group < 0 || group >= SGR_GROUPS) return;
    SGRFOG_SetFog(1);
    // A group ends where the next one starts; the last group ends at modelCount.
    const int32_t end = group + 1 < SGR_GROUPS ? obj->groupStart[group + 1] : obj->modelCount;
    const void *lastPose = nullptr;
    const COORD4 *lastShadow = nullptr;
    for (int32_t i = obj->groupStart[group]; i < end && i < obj->modelCount; ++i) {
        SGR_Model *m = obj->models[i];
        if (!m->enabled || !m->model) continue;
        const SGR_LodSlot &slot = obj->slots[m->slot];
        // The slot holds pointers to the lod member inside the model records, so comparing
        // addresses tells whether this model is the chosen one.
        if (slot.current < 0 || slot.lods[slot.current] != &m->lod) continue;
        if (m->skeleton && obj->pose && obj->pose != lastPose) {
            const int32_t bytes = sgranim_poseBytes(m->skeleton->GetNumBones());
            // The length is passed in 16-byte units: 640 bytes give 648 / 16 = 40. Models that
            // share the pose do not send it again within this call.
            DMA_ToScratchPad(obj->pose, 0, static_cast<uint32_t>((bytes + 8) / 16), 0);
            lastPose = obj->pose;
        }
        if (m->matrix) m->model->SetModelMatrix(*m->matrix);
        if (m->shadowColour != lastShadow) {
            sgr_setShadowState(m->shadowColour, m->matrix);
            lastShadow = m->shadowColour;
        }
        sgr_applyLights(m);
        // The pose transfer to the scratchpad must have ended before the draw that uses it.
        DMA_WaitFast(DMAC_BLOCK[DMAC_TOSPR] + DMAC_CHCR);
        m->model->Draw(*m->model->GetModelMatrix());
    }
    // Fog and shadow are switched off again so that they do not carry over into whatever is drawn
    // next.
    SGRFOG_SetFog(0);
    sgr_setShadowState(nullptr, nullptr);
}

void SGR_optimiseObject(SGR_Obj *obj) {
    if (!obj) return;
    SGR_Model *list[SGR_OBJ_MODELS];
    int32_t n = 0;
    bool player = false;
    for (int32_t i = 0; i < obj->modelCount; ++i)
        player = player || (obj->models[i]->fullName && std::strstr(obj->models[i]->fullName, "Player"));
    // Marks models already listed, since one name can contain several of the part texts.
    bool placed[SGR_OBJ_MODELS] = {};
    if (player) {
        for (const char *part : {"HiBody", "MedBody", "model60_", "medhead"}) {
            for (int32_t i = 0; i < obj->modelCount; ++i) {
                const char *full = obj->models[i]->fullName;
                if (!placed[i] && full && std::strstr(full, part)) {
                    list[n++] = obj->models[i];
                    placed[i] = true;
                }
            }
        }
    }
    for (int32_t i = 0; i < obj->modelCount; ++i)
        if (!placed[i]) list[n++] = obj->models[i];
    // The names live in a buffer that goes away after loading. A later call therefore finds no
    // names and keeps the order made here, as the sort by group is stable.
    for (int32_t i = 0; i < n; ++i) list[i]->fullName = nullptr;
    int32_t placedCount = 0;
    SGR_Model *sorted[SGR_OBJ_MODELS];
    for (int32_t g = 0; g < SGR_GROUPS; ++g) {
        // The start is written for empty groups too, because it ends the group before. Two models
        // in group 0 and one in group 2 give the starts 0, 2, 2, 3.
        obj->groupStart[g] = placedCount;
        if (!(obj->groupMask & 1u << g)) continue;
        for (int32_t i = 0; i < n; ++i)
            if (list[i]->group == g) sorted[placedCount++] = list[i];
    }
    std::memcpy(obj->models, sorted, sizeof(SGR_Model *) * static_cast<size_t>(placedCount));
    obj->modelCount = placedCount;
}

void SGR_deleteAllObjects() {
    CALLLOG_add("SGR_deleteAllObjects");
    for (int32_t i = 0; i < gnNumLoaders; ++i) {
        SGR_Loader *l = &gaLoaderPool[i];
        if (l == gpRenderMethodLoader) continue;
        sgr_destroyLoader(l);
    }
    // The render-method loader sits in the first record and is kept, so the count restarts behind
    // it.
    gnNumLoaders = gpRenderMethodLoader ? 1 : 0;
    sgrtex_deleteAllTextures();
    std::memset(gaAnimTexturePool, 0, sizeof gaAnimTexturePool);
    std::memset(gaObjectPool, 0, sizeof gaObjectPool);
    std::memset(gaModelPool, 0, sizeof gaModelPool);
    gnNumAnimTextures = 0;
    gnNumModels = 0;
    sgrda_purge();
    SGRIM_flushTextureCache();
    sgrvar_clearAll();
    sgrdof_purge();
    SGRD_console("SGR: Deleted %d objects\n", static_cast<int>(gnNumObjects));
    gnNumObjects = 0;
}
