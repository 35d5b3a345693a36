// The kick decision of the computer ball carrier: one search phase per call,
// the comparison with the round's best, and on the call that completes the
// round the execution of the best option; the first-touch direction; the
// dribble and shield directions.
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptact/tacticstubs.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/ptask/attack/deke.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/util/var.h"

// Spreads the carrier's decision over several calls: each searching call adds one phase's options
// to gOptionList and compares them with gBestOption, and the call that steps gTacticArea to 3 with
// options found plays the winner. Execution ends in a kick or header request, or in a direction
// stored in Dribble. The rows behind gASP and gTOV must be set first, since even resetting the
// best reads gTOV, and the rivalDist readers need tables refreshed for this carrier.
int32_t gRoundHasBest;

namespace {

// The round's best is reset to the start value: nothing found yet.
void restartBest() {
    // With a MAX_OPTION_VALUE of 50 the start is -5000, so an option with a negative value can
    // still win. The other fields keep the last round's contents.
    gBestOption.value = -100 * gTOV->v[TOV_MAX_OPTION_VALUE];
    gRoundHasBest = 0;
}

// The tuning aid: a side whose tactics are reloaded before each of its
// decisions.  The key is created at -1 (no side) when missing.
int32_t tuningAidSide() {
    // Static because the binding is handed its address; it is bound again only when
    // gTacticBindings changes.
    static int32_t value = -1;
    static int32_t bound = 0;
    if (bound != gTacticBindings) {
        if (!VAR_exists("INIVADER_CONTROL_TEAM")) VAR_setInt("INIVADER_CONTROL_TEAM", -1);
        VAR_bindIntVariable("INIVADER_CONTROL_TEAM", &value);
        bound = gTacticBindings;
    }
    return value;
}

// Returns -1 for no opponent or a slot out of range, so callers must test for n >= 0 before
// indexing rivalDist.
int32_t nearestOpponentSlot(const PLAYER *player) {
    const PLAYER *n = SPATIAL_nearestOpponent(player);
    return n && n->slot >= 0 && n->slot < TEAM_PLAYERS ? n->slot : -1;
}

}  // namespace

int32_t TACTIC_shouldDoBadDribble(int32_t side) {
    // The comparison is strict, so a percentage of 0 never gives a bad dribble.
    return AIMATH_randNumInRange(0, 100) < DIFFICULTY_getParameterTeamSimRank(DIFF_CPU_BAD_DRIBBLE_PERCENT, side);
}

int32_t TACTIC_doBestKick(PLAYER *player, int32_t search, int32_t touches) {
    static TACTICSWITCH keepAway{"CPUKEEPAWAY", 0, 0};
    const int32_t side = player->team;
    const int32_t aid = tuningAidSide();
    if (aid == 2 || aid == side) TACTIC_init(side);
    TACTIC_initParameters(player, side);
    // Leaves the round untouched; 0 tells the caller to dribble on in the direction already
    // stored.
    if (player->sideTackleWarning) return 0;
    int32_t count = 0;
    if (touches < 2) {
        count = TACTIC_findOptionsOneTimer(player, gOptionList);
        if (!(gBestOption.player == player && gBestOption.oneTimer == 1)) {
            gTacticArea = 0;
            gBestOption.oneTimer = 1;
            gBestOption.player = player;
            restartBest();
        }
        if (gTacticArea == 0) restartBest();
        gTacticArea = (gTacticArea + 1) % 4;
    } else {
        // Possession gained on this very tick starts a new round even for the same player, as does
        // a change of carrier or coming from a first-touch search. The bad-dribble draw is made
        // only here, so it holds for all rounds until the next such change.
        if (static_cast<int32_t>(Ball.possessionTick) == GAMETIME_getTimer() || gBestOption.player != player ||
            gBestOption.oneTimer != 0) {
            restartBest();
            gBestOption.oneTimer = 0;
            gBestOption.player = player;
            gTacticArea = 0;
            gDoBadDribble = player->role == 0 ? 0 : TACTIC_shouldDoBadDribble(side);
        }
        // A tuned pass is pending outside the attacking third: keep the
        // tables current for it.
        if (search == 0 && TACTIC_switch(&keepAway) && gTuningPass != 0) {
            // A search below wraps 3 to 0, so on a break-away the options are compared but not
            // played in this call. Without one, search stays 0 and the call ends with count 0.
            gTacticArea = 3;
            restartBest();
            TACTIC_initFindOption(player);
            search = gIsBreakAway ? 1 : 0;
        }
        if (search != 0) {
            count = TACTIC_findOptions(player, gOptionList);
            if (gTacticArea == 0) restartBest();
            // Phases 0, 1 and 2 step to 1, 2 and 3; reaching 3 is what allows execution below.
            gTacticArea = (gTacticArea + 1) % 4;
        }
    }
    // A call that added nothing compares and plays nothing, even when it
    // completed the round: a round whose last phase is empty ends unplayed
    // and the carrier's next call closes it.
    if (count == 0) return 1;
    // Must precede the phase test, so that the last phase's options also compete.
    TACTIC_chooseBest(player, gOptionList, count, touches);
    if (gTacticArea != 3) return 1;
    gTacticArea = 0;
    const int32_t type = gBestOption.type;
    if (type == OPTION_DRIBBLE) TACTIC_callTeammateToGetPass(player);
    else DRIBBLE_setSprint(player, 0);
    // Ground and through passes keep their type numbers 1 and 2. A shot is type 0 but becomes 3,
    // so it is not taken for a dribble.
    gTuningPass = type == OPTION_GROUNDPASS || type == OPTION_THROUGHPASS ? type : type == OPTION_DRIBBLE ? 0 : 3;
    // A header is tried only on an early touch with the ball at 97 or higher; when it answers 0,
    // the same option is played as an ordinary kick.
    if (touches >= 2 || TACTIC_ballHeight() < 97 || !TACTIC_executeHeader(player, &gBestOption, 0))
        TACTIC_executeOption(player, &gBestOption, 0);
    return type == OPTION_DRIBBLE ? 0 : 1;
}

int32_t TACTIC_getTrapAngle(PLAYER *player, int32_t *angle) {
    TACTIC_initParameters(player, player->team);
    TACTIC_initFindOption(player);
    int32_t k = 0;
    const int32_t n = nearestOpponentSlot(player);
    // The list is limited to one record, read back from entry 0. A sprint is tried only with a
    // rival nearer than 200, and the general dribble search follows if it finds nothing.
    if (n >= 0 && rivalDist[n].dist < 200) k = TACTIC_doSprintDribble(player, gOptionList, 1);
    if (k == 0) k = TACTIC_doDribbleSearchNew(player, gOptionList, 1);
    *angle = k > 0 ? gOptionList[0].direction : 0;
    gTrapAngle = *angle;
    return 1;
}

void TACTIC_executeOption(PLAYER *player, TACTICOPTION *option, int32_t) {
    // Cleared first, so every option but a sprint dribble is played without sprinting.
    DRIBBLE_setSprint(player, 0);
    switch (option->type) {
    case OPTION_DRIBBLE: {
        int32_t direction = option->direction;
        // A bad dribble keeps the direction but ignores the kind: no sprint, deke or shielding.
        if (gDoBadDribble == 0) {
            switch (option->dribbleKind) {
            case DRIBBLEKIND_SPRINT:
                DRIBBLE_setSprint(player, 1);
                break;
            case DRIBBLEKIND_NORMAL:
                DRIBBLE_setSprint(player, 0);
                break;
            case DRIBBLEKIND_DEKE:
                DRIBBLE_setSprint(player, 0);
                DRIBBLE_setupDeke(player, direction);
                break;
            case DRIBBLEKIND_WING:
                direction = TACTIC_calcShieldFacingAngle(player);
                break;
            default:
                break;
            }
        }
        TACTIC_dribble(player, direction);
        break;
    }
    case OPTION_GROUNDPASS:
        TACTIC_executeGroundPass(player, option);
        break;
    case OPTION_LOBPASS:
        // A lob's target words hold the receiver and kind, not coordinates, so the receiver comes
        // from lobReceiver and no target goes to RECVBALL_setup.
        player->side->passReceiver = option->lobReceiver;
        RECVBALL_setup(nullptr, nullptr);
        DRIBBLE_setTuning(player, 0);
        TACTIC_executeLobPass(player, option->lobReceiver, option->lobKind);
        break;
    case OPTION_THROUGHPASS:
        TACTIC_executeThroughPass(player, option);
        break;
    case OPTION_SHOT: {
        DRIBBLE_setTuning(player, 0);
        const float power = TACTIC_calcShotTargetPower(player, option->target, 0);
        TACTIC_executeShot(player, option->target, 0, power);
        break;
    }
    case OPTION_CROSS:
        TACTIC_passBallUserCross(player, option->receiver);
        break;
    case OPTION_CLEARANCE:
        DRIBBLE_setTuning(player, 0);
        TACTIC_executeClearance(player);
        break;
    default:  // a wall pass is chosen but not played
        break;
    }
}

// Returns 1 once a header is set up, and 0 when the option is too far or has no header form, which
// sends the caller to TACTIC_executeOption.
int32_t TACTIC_executeHeader(PLAYER *player, TACTICOPTION *option, int32_t) {
    switch (option->type) {
    case OPTION_SHOT: {
        const float power = TACTIC_calcShotTargetPower(player, option->target, 0);
        const int32_t *at = PLAYER_position(player);
        // Measured over x and z only: 1000 is still headed, 1001 is not.
        if (roughhypot(option->target[0] - at[0], option->target[2] - at[2]) >= 1001) return 0;
        DRIBBLE_setupHeaderShot(player, PLAYER_getAngleToCoord(player, option->target), power);
        return 1;
    }
    case OPTION_THROUGHPASS:
        // The limit must stay in this case: extra[2] is the distance only for a through pass,
        // while the ground pass sharing the code below keeps its lob flag there.
        if (option->extra[2] >= 1501) return 0;
        [[fallthrough]];
    case OPTION_GROUNDPASS:
        player->side->passReceiver = option->receiver;
        RECVBALL_setup(option->receiver, option->target);
        if (option->receiver) AIRUN_sendPlayerOnRun(option->receiver, option->target);
        DRIBBLE_setupGenericHeader(player, PLAYER_getAngleToCoord(player, option->target));
        return 1;
    case OPTION_CLEARANCE: {
        int32_t target[3];
        TACTIC_calcClearanceTarget(player, target);
        DRIBBLE_setupGenericHeader(player, PLAYER_getAngleToCoord(player, target));
        return 1;
    }
    default:
        return 0;
    }
}

int32_t TACTIC_dribble(PLAYER *player, int32_t angle) {
    // Only records the direction; clearing the receiver drops a pass set up earlier.
    Dribble.direction = angle;
    player->side->passReceiver = nullptr;
    return 0;
}

int32_t TACTIC_calcShieldFacingAngle(PLAYER *player) {
    int32_t touch[3];
    std::memcpy(touch, DRIBBLE_getNextTouchCoord(player), 3 * sizeof(int32_t));
    const int32_t n = nearestOpponentSlot(player);
    // With a rival nearer than 400 and the next touch clear of the sideline, he turns his back on
    // the rival: 512 is half of the 1024-unit circle, so a rival at 100 gives 612. Otherwise he
    // faces the opposing goalkeeper.
    if (n >= 0 && rivalDist[n].dist < 400 && PASSEVAL_isAwayEnoughFromSideline(touch, 200))
        return rivalDist[n].angle + 512;
    const PLAYER *keeper = player->side->opponent->goalie;
    // Without a goalkeeper: toward the middle of the attacked goal line.
    const int32_t goal[3] = {0, 0, TACTIC_attackedGoalZ(player)};
    return PLAYER_getAngleToCoord(player, keeper ? PLAYER_position(keeper) : goal);
}
