// Poses of one animation at a motion time, through a frame cache.
#pragma once
#include <cstdint>

#include "cmn/src/mo/mocontxt.h"
#include "cmn/src/mo/mopose.h"

void MOANIM_loadPose(MOANIM *row, int32_t t, int32_t mirrored, int32_t angle, MOPOSE_BUFFER *pose, MOCONTXT *cache);
void MOANIM_addPose(MOANIM *row, int32_t t, int32_t mirrored, int32_t angle, MOPOSE_BUFFER *pose, int32_t weight,
                    MOCONTXT *cache);
// The bind pose, then the pose at t, as global matrices with the root at
// position plus the root's travel since frame 0 (x and z) and its height.
void MOANIM_getGlobalMatrixPose(MOANIM *row, const int32_t *position, int32_t t, int32_t mirrored, int32_t angle,
                                int32_t zScale, MOMATRIX *outMatrices, MOPOSE_BUFFER *pose);
// Frame 0 of "AAAAAA" into the world's default pose and into pose (when the
// bind pose is registered); the default float pose is reset.
void MO_resetPose(MOPOSE_BUFFER *pose);
