// Stands in until the aicntrl module provides these: records the calls and
// answers neutral values (a target straight ahead, a flat shot, the
// contact direction).
#include "cmn/src/ctl/aicntrl_seam_f.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

int32_t AICNTRL_getHeaderTargetTime(PLAYER *player, int32_t angle, int32_t *target) {
    CALLLOG_add("AICNTRL_getHeaderTargetTime(%d,%d)", player ? static_cast<int>(player - MEM_Players) : -1,
                static_cast<int>(angle));
    // 16 times the minimum plus 30 percent of the maximum: 10 and 40 give 160 + 192 = 352. The
    // angle does not affect it.
    const int32_t distance = 16 * VAR_getInt("MIN_USER_PASS_DIST") +
                             static_cast<int32_t>(16.0f * static_cast<float>(VAR_getInt("MAX_USER_PASS_DIST")) * 0.3f);
    const int32_t *at = player ? PLAYER_position(player) : nullptr;
    // A null player is measured from the origin; target itself must have room for three values.
    target[0] = at ? at[0] : 0;
    target[1] = 0;
    target[2] = at ? at[2] : 0;
    // target is both start point and result, so it has to be filled first.
    addpolarcoordxz(target, distance, angle, target);
    // Truncated to whole units: a minimum of 5 and a maximum of 20 give 5 + 6 = 11.
    return VAR_getInt("MIN_USER_PASS_TIME") +
           static_cast<int32_t>(static_cast<float>(VAR_getInt("MAX_USER_PASS_TIME")) * 0.3f);
}

int32_t AICNTRL_calcShotElevationFromPowerDist(PLAYER *player, int32_t distance, float) {
    CALLLOG_add("AICNTRL_calcShotElevationFromPowerDist(%d,%d)",
                player ? static_cast<int>(player - MEM_Players) : -1, static_cast<int>(distance));
    // 0, a flat shot, unless a result is scripted under this name.
    return CALLLOG_result("AICNTRL_calcShotElevationFromPowerDist", 0);
}

int32_t AICNTRL_calcShotAngleAssistance(PLAYER *player, int32_t current, int32_t fallback, float) {
    CALLLOG_add("AICNTRL_calcShotAngleAssistance(%d,%d,%d)", player ? static_cast<int>(player - MEM_Players) : -1,
                static_cast<int>(current), static_cast<int>(fallback));
    // fallback is only logged.
    return current;
}

int32_t calcAngleAssistanceMirvo(PLAYER *player, int32_t angle, int32_t, int32_t, float) {
    CALLLOG_tally("calcAngleAssistanceMirvo(%d,%d)", player ? static_cast<int>(player - MEM_Players) : -1,
                  static_cast<int>(angle));
    // Folds to -511..512: 600 becomes -424, and both 512 and -512 become 512. The result is thus
    // never 1025, the value for a replaced shot.
    return ((angle + 511) & 1023) - 511;
}
