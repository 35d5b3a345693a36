// Poses of one animation at a motion time.
#include "cmn/src/mo/moanimpose.h"

#include "cmn/src/mo/mofloat.h"
#include "cmn/src/mo/moworld.h"

namespace {

void keysAt(MOANIM *row, int32_t t, MOCONTXT *cache, MOFRAME *a, MOFRAME *b) {
    // The row must be set first, because the frame lookups below are given only the cache.
    MOCONTXT_setAnim(cache, row);
    const int32_t key = MOANIM_keyOf(row, t);
    *a = MOCONTXT_locateFrame(cache, key);
    *b = MOCONTXT_locateFrame(cache, key + 1);
}

}  // namespace

void MOANIM_loadPose(MOANIM *row, int32_t t, int32_t mirrored, int32_t angle, MOPOSE_BUFFER *pose, MOCONTXT *cache) {
    MOFRAME a, b;
    keysAt(row, t, cache, &a, &b);
    // The fraction comes from the same t as the two keys, so it is the position between a and b.
    MOPOSE_loadFrameTween(pose, row, a, b, mirrored, angle, MOANIM_fractionOf(row, t));
}

void MOANIM_addPose(MOANIM *row, int32_t t, int32_t mirrored, int32_t angle, MOPOSE_BUFFER *pose, int32_t weight,
                    MOCONTXT *cache) {
    MOFRAME a, b;
    keysAt(row, t, cache, &a, &b);
    MOPOSE_addFrameTween(pose, row, a, b, mirrored, angle, MOANIM_fractionOf(row, t), weight);
}

void MOANIM_getGlobalMatrixPose(MOANIM *row, const int32_t *position, int32_t t, int32_t mirrored, int32_t angle,
                                int32_t zScale, MOMATRIX *outMatrices, MOPOSE_BUFFER *pose) {
    *pose = pMo->pose;
    // Both positions use the same mirroring and zScale, so their difference is the travel in the
    // caller's terms. With position x 10.0, now 3.0 and start 1.0 the root x is 12.0. Height is
    // taken straight from the animation, and position[1] is never read.
    int32_t now[3], start[3];
    MOANIM_getPosition(row, t, mirrored, zScale, now);
    MOANIM_getPosition(row, 0, mirrored, zScale, start);
    const int32_t root[3] = {position[0] + now[0] - start[0], now[1], position[2] + now[2] - start[2]};
    // One cache is shared by all calls, so it is cleared before each use and calls must not
    // overlap.
    static MOCONTXT cache;
    MOCONTXT_clear(&cache);
    MOANIM_loadPose(row, t, mirrored, angle, pose, &cache);
    MOPOSE_toGlobal(outMatrices, pose, root);
}

void MO_resetPose(MOPOSE_BUFFER *pose) {
    const MOANIM *bind = MO_locateAnim("AAAAAA");
    // If the row is not loaded, both poses keep their contents, but the float pose is still reset.
    if (MOANIM_isLoaded(bind)) {
        MOFRAME f0 = MOANIM_locateFrame0(bind);
        MOPOSE_loadFrame(&pMo->pose, bind, f0, 0, 0);
        MOPOSE_loadFrame(pose, bind, f0, 0, 0);
    }
    MOFLOAT_resetPose(&pMo->floatPose);
}
