// Stands in until the breakaway and defender-count module provides these.
#include "cmn/src/ai/ptact/breakaway_seam_g.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/arch/calllog.h"

// Counts the opponents nearer the goal middle than a point by exact distance, while the lane test
// beside it reports no breakaway for any input; both tally their calls.
PLAYER *TACTIC_getNumDefenderToNetExact(PLAYER *player, const int32_t *point, DISTANGLE *record, int32_t *count) {
    CALLLOG_tally("TACTIC_getNumDefenderToNetExact");
    const int32_t goal[3] = {0, 0, TACTIC_attackedGoalZ(player)};
    get_distance(point, goal, record);
    DISTANGLE toGoal;
    AIMATH_getXZAngle(point, goal, &toGoal);
    record->angle = toGoal.angle;
    *count = 0;
    PLAYER *keeper = nullptr;
    const TEAM *them = player->side->opponent;
    for (uint32_t i = 0; i < them->playerCount; ++i) {
        PLAYER *o = them->roster[i];
        DISTANGLE d;
        // An opponent exactly as far from goal as the point is not counted.
        if (get_distance(PLAYER_position(o), goal, &d) >= record->dist) continue;
        // The keeper is matched by the side's goalie pointer, so the loop covers slot 0 too.
        if (o == them->goalie) keeper = o;
        else ++*count;
    }
    return keeper;
}

int32_t TACTIC_breakAwayPosAndNumDefender(TEAM *, const int32_t *, PLAYER **, int32_t *) {
    CALLLOG_tally("TACTIC_breakAwayPosAndNumDefender");
    return 0;
}
