/*
 * Decides whether a player may tackle, starts the matching task and answers questions about
 * tackles in progress. A request passes the refusal checks first, then the tacklee and kind are
 * stored on the player, and only then is the task set, since the slide reads the tacklee from
 * there. The queries keep no state of their own: they combine the current task's tackle flag with
 * the stored kind and row. For a computer side, a started tackle also sets the tick before which
 * the next is refused.
 */
#include "cmn/src/ai/ptask/defend/tackle.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/defend/slidecontact.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/planar.h"

// Only the first animation of each row is filled; the numbers after the names are the slide flag
// and the approach class. The last two rows share both, so the foul row is known by its index, 8,
// and the order must stay.
const TACKLEINFO tackleInfo[TACKLEINFO_ROWS] = {
    {{"TK_RUN_TACKLE_STEP_LEFT"}, {}, 0, 0, {}, {}},
    {{"TK_RUN_TACKLE_STEP_FORWARD_LF"}, {}, 0, 1, {}, {}},
    {{"TK_RUN_TACKLE_STEP_LEFT"}, {}, 0, 2, {}, {}},
    {{"TK_RUN_TACKLE_STEP_LEFT"}, {}, 0, 3, {}, {}},
    {{"TK_SLIDE_FRONT"}, {}, 1, 0, {}, {}},
    {{"TK_SLIDE_SIDE_LF"}, {}, 1, 1, {}, {}},
    {{"TK_SLIDE_BACK_ALT_LF"}, {}, 1, 2, {}, {}},
    {{"TK_SLIDE_BACK_LF"}, {}, 1, 3, {}, {}},
    {{"TK_SLIDE_FOUL"}, {}, 1, 3, {}, {}},
};

namespace {

enum { BARGE_DIST = 129 };

// A task number outside the table gives no flags, so such a player counts as not tackling.
uint32_t taskFlags(const PLAYER *player) {
    return player->task >= 0 && player->task < PLAYER_TASKS ? TBL_PlayerTasks[player->task].flags : 0;
}

bool tackling(const PLAYER *player) { return player && (taskFlags(player) & TASKFLAG_TACKLE) != 0; }

// The player's tackle row; a row outside the table counts as row 0.
const TACKLEINFO &rowOf(const PLAYER *player) {
    const int32_t row = player->tackleRow;
    return tackleInfo[row >= 0 && row < TACKLEINFO_ROWS ? row : 0];
}

bool refused(const PLAYER *player) {
    const ACTOR *actor = player->actor;
    if (!actor || !actor->sequence || actor->sequence->type != 1) return true;
    // tackleState is the tick at which the cooldown ends, 0 for none. Set at 1000 for level 2 it
    // is 1180: 1179 is refused, 1180 allowed.
    if (player->tackleState != 0 && GAMETIME_getTimer() < player->tackleState) return true;
    if (Ball.possessor == player) return true;
    if (Game.state != GAMESTATE_INPLAY) return true;
    if (RULES_inFoulState()) return true;
    if (tackling(player)) return true;
    const int32_t task = player->task;
    return task == TASK_AIRBALL || task == TASK_STUN || task == TASK_STUMBLE;
}

}  // namespace

void TACKLE_init() {
    // A new match starts from an empty contact record, so that it does not
    // depend on the slides of the one before.
    tackle_info = TACKLECONTACT{};
    // Set after the clearing, which would otherwise leave it at 0.
    tackle_info.ballAngle = 512;
}

int32_t TACKLE_cooldownTicks(int32_t level) {
    static const int32_t TICKS[4] = {240, 240, 180, 135};
    // Levels 0 and 1 both wait 240 ticks; a level of -1 or 7 gets 180.
    return TICKS[level >= 0 && level <= 3 ? level : 2];
}

int32_t TACKLE_doTackle(PLAYER *player, int32_t kind) {
    if (!player || refused(player)) return 0;
    player->tacklee = TACKLE_getTacklee(player);
    player->tackleKind = kind;
    if (kind == TACKLEKIND_SLIDE) {
        PLAYERTASK_setTask(player, TASK_AGGRESSIVETACKLE, 1, 0, 0, 0);
    } else {
        // The tacklee and kind have already been written when this returns 0, but no task or
        // cooldown has started.
        if (!player->tacklee) return 0;
        PLAYERTASK_setTask(player, TASK_ONETIMERTACKLE, 1, 0, GOALIEDATA_GetOpponentShotInProgress(player), 0);
    }
    // A side with a human on it returns before the cooldown is set, so only computer sides wait. A
    // player without a side counts as level 2.
    if (player->side && player->side->humanCount > 0) return 1;
    const int32_t level = player->side ? player->side->difficulty : 2;
    player->tackleState = GAMETIME_getTimer() + TACKLE_cooldownTicks(level);
    return 1;
}

PLAYER *TACKLE_getTacklee(const PLAYER *player) {
    PLAYER *carrier = Ball.possessor;
    if (!carrier) return nullptr;
    if (!player) return carrier;
    return carrier->team != player->team ? carrier : nullptr;
}

int32_t TACKLE_isConservativeTackling(const PLAYER *player) {
    return tackling(player) && rowOf(player).slide == 0 ? 1 : 0;
}

int32_t TACKLE_isFouling(const PLAYER *player) {
    return tackling(player) && player->tackleRow == TACKLEROW_FOUL ? 1 : 0;
}

int32_t TACKLE_isBarging(const PLAYER *player) {
    if (!tackling(player) || player->tackleKind != TACKLEKIND_SLIDE) return 0;
    const int32_t approach = rowOf(player).approach;
    if (approach != 0 && approach != 3) return 0;
    const PLAYER *opponent = TACKLE_getTacklee(player);
    if (!opponent || !opponent->actor || !player->actor) return 0;
    DISTANGLE rec{};
    // The limit is exclusive: 128 is a barge, 129 is not.
    return getroughdist(opponent->actor->pos, player->actor->pos, &rec) < BARGE_DIST ? 1 : 0;
}

int32_t TACKLE_isSlideTackling(const PLAYER *player) {
    // Defined through TACKLE_isBarging, so the two are never both 1 for the same player at the
    // same moment.
    return tackling(player) && player->tackleKind == TACKLEKIND_SLIDE && !TACKLE_isBarging(player) ? 1 : 0;
}
