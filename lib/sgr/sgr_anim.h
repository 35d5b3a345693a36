// Render-layer animation: the skin-matrix buffer the skinned render methods
// read (published as "VEXOAnimationBuffer") and the pose scratch, both in
// the scratchpad, the skeleton and animation bank of each loaded file, and
// the skeleton conversions.
#pragma once
#include <cstdint>

namespace VEXO {
struct Transform;
}
struct MATRIX4;
struct SGR_Obj;
struct SGR_Model;
struct SGR_Loader;

enum {
    SGRANIM_BUFFER_BYTES = 8192,
    SGRANIM_MAX_BONES = SGRANIM_BUFFER_BYTES / 64,  // 128 skin matrices
};

void sgranim_init();
void sgranim_purge();
// A loader's skeleton and first animation bank (null when absent).
void sgranim_extract(SGR_Loader *loader);
// Returns the loader's animation to the animation library's pool.
void sgranim_dropAnimation(SGR_Loader *loader);
// Bytes of pose an object's skeleton of n bones fills: n x 64, capped at the
// buffer (a larger count is cut to 128 bones with a warning).
int32_t sgranim_poseBytes(int32_t bones);

int32_t SGRANIM_loadAnimation(SGR_Obj *obj, const char *name);
float SGRANIM_getAnimLength(SGR_Obj *obj);
void SGRANIM_pose(SGR_Obj *obj, float time);
void SGRANIM_getStillPose(SGR_Obj *obj, float *sqtPose);
void SGRANIM_poseSQTToSkin(SGR_Obj *obj, float *sqtPose, VEXO::Transform *skin);
void SGRANIM_poseSQTToGlobal(SGR_Obj *obj, float *sqtPose, VEXO::Transform *global);
void SGRANIM_poseGlobalToSkin(SGR_Obj *obj, VEXO::Transform *global, VEXO::Transform *skin);
int32_t SGRANIM_getNumBones(SGR_Obj *obj);
void SGRANIM_setNumBones(SGR_Obj *obj, int32_t n);
void *SGRANIM_getPoseBufferScratchPad();
void *SGRANIM_getAnimationBuffer();
void SGRDEBUG_getDefaultPose(SGR_Model *model, MATRIX4 *global);
