// The back-pass state and the computer's substitution calls (see ttact.h).
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/tact/manager.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "core/calllog.h"

namespace {
// Tracks each side's back-pass flag as the ball is won and lost, and requests substitutes for
// injured players of sides without humans. Both parts keep their state in the TEAM and PLAYER
// records, so repeated calls build on earlier ones.
enum { BACKPASS_HOLD = 61, SUB_REASON_INJURY = 2 };
constexpr uint32_t TOUCH_CLEARS_BACKPASS = 0x8;
}  // namespace

void TEAM_updateBackPasses(PLAYER *player, int32_t gained) {
    if (!player || !player->side || !player->side->opponent) return;
    TEAM &t = *player->side;
    const bool goalie = player->role == 0;
    if (gained) {
        t.opponent->backPass = 0;
        // An outfield player taking the ball sets his side's flag. A goalkeeper leaves it as it
        // stands, unless nobody had the ball before him.
        if (!goalie) t.backPass = 1;
        else if (!Ball.lastPossessor) t.backPass = 0;
        return;
    }
    if (Ball.kickKind & TOUCH_CLEARS_BACKPASS) {
        Team[0].backPass = 0;
        Team[1].backPass = 0;
    } else if (goalie && player->taskTimer >= BACKPASS_HOLD) {
        t.backPass = 1;
    }
}

void TEAM_callForSub() {
    CALLLOG_tally("TEAM_callForSub");
    const CALLLOGSCOPE scope(nullptr);
    for (int32_t side = 0; side < 2; ++side) {
        TEAM &t = Team[side];
        if (t.humanCount > 0) continue;
        for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
            PLAYER *p = t.roster[i];
            if (!p || !(p->flags & PLAYERFLAG_INJURED) || p->subCalled) continue;
            const uint32_t sub = LINEUP_findbestsub(static_cast<uint32_t>(t.dbTeamId), p->dbId);
            // No substitute found leaves subCalled at 0, so the player is tried again on the next
            // call.
            if (!sub) continue;
            LINEUP_requestSub(static_cast<uint32_t>(t.dbTeamId), p->dbId, sub);
            p->subCalled = 1;
            MANAGER_setReasonForSub(SUB_REASON_INJURY);
        }
        // Runs for each computer side, even if it requested no substitute.
        MANAGER_determineTeamAttackBias(side);
    }
}
