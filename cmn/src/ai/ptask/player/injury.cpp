/*
 * Draws whether a tackle hurts a player, applies the harm and holds him in a task for a fixed
 * time. INJURY_evaluate changes no player and just returns a result; INJURY_applyInjury takes such
 * a result, lowers the energy or records the injury, and starts the task that PLAYERTASK_injury
 * steps through.
 */
#include "cmn/src/ai/ptask/player/injury.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

namespace {

enum { ACTORFLAG_INJURED = 0x2 };
constexpr float WINDED_LOSS = 25.0f, WINDED_FLOOR = 5.0f;

// End 0 defends the low z values and the other end the high ones. A player without a side is
// judged by his team number.
bool inOwnThird(const PLAYER *p) {
    const int32_t z = PLAYER_position(p)[2];
    const int32_t end = p->side ? p->side->end : p->team;
    return end == 0 ? z < Field.thirdLineZ[0] : z >= Field.thirdLineZ[1];
}

// Kinds 1-4 (40 in 100), 5-8 (40 in 100) and 9-12 (20 in 100), each kind of
// a group equally likely: two draws.
uint8_t drawKind() {
    // A first draw of 55 picks the group starting at 5, and a second with low bits 2 makes it kind
    // 7.
    const uint32_t r = simrand() % 100;
    const uint32_t first = r < 40 ? 1 : r < 80 ? 5 : 9;
    return static_cast<uint8_t>(first + (simrand() & 3));
}

void injure(PLAYER *player) {
    if (player->side) player->side->injuryCount++;
    player->flags |= PLAYERFLAG_INJURED;
    PLAYER_updateMoveStats(player);
    if (player->actor) _ACTOR_setFlags__X(player->actor, ACTORFLAG_INJURED);
    PLAYER_vibrate(player, 5, 0, 25);
    player->subCalled = 0;
    const uint8_t kind = drawKind();
    // Only the low 16 bits are replaced: the kind in the low byte and a 1 in the next, so kind 7
    // gives 0x0107. The upper half keeps its flags.
    if (player->stats) player->stats->flags = (player->stats->flags & ~0xFFFFu) | kind | (1u << 8);
    BALLPLAYEREVENT record{};
    record.player = player;
    EVENTMGR_SEND(EV_PLAYER_INJURED, &record);
    LINEUP_updateDBStats();
}

}  // namespace

int32_t INJURY_evaluate(const PLAYER *tackler, const PLAYER *tacklee) {
    if (!tackler || !tacklee || tackler->role == 0 || tacklee->role == 0) return INJURY_NONE;
    if (inOwnThird(tacklee)) return INJURY_NONE;
    // The draw runs from 0 to 99, so a setting of 0 never hurts anyone and 100 always goes on to
    // the second draw.
    if (static_cast<int32_t>(simrand() % 100) >= VAR_getInt("INJURY_PERCENTAGE")) return INJURY_NONE;
    return static_cast<int32_t>(simrand() % 100) < VAR_getInt("INJURY_CHANCE_OF_WINDING") ? INJURY_WINDED
                                                                                          : INJURY_INJURED;
}

void INJURY_applyInjury(int32_t result, PLAYER *player) {
    if (!player || OPTIONS_getInjuries(OPTIONS_getCurrActiveOptions()) == 0) return;
    // The side's limit blocks winding too, although only injuries raise the count.
    if ((player->flags & PLAYERFLAG_INJURED) || (player->side && player->side->injuryCount >= INJURY_SIDEMAX)) return;
    player->injuryState = result;
    if (result == INJURY_WINDED) {
        player->energy -= WINDED_LOSS;
        if (player->energy < WINDED_FLOOR) player->energy = WINDED_FLOOR;
    } else if (result == INJURY_INJURED) {
        injure(player);
    }
    PLAYERTASK_setTask(player, TASK_INJURY, 0, 0, result, 0);
}

// Three steps: give up the controller, wait out the time, then end the task on the next call.
void PLAYERTASK_injury(PLAYER *player) {
    if (!player) return;
    switch (player->taskStep) {
    case 0:
        // A human's controller moves on at once, so he isn't left steering a man who is down.
        if (player->pad) PLAYER_switchToBest(player, 1);
        player->taskTimer = 0;
        player->taskStep = 1;
        return;
    case 1:
        if (player->taskTimer < INJURY_TASKTICKS) return;
        player->taskTimer = 0;
        player->taskStep = 2;
        return;
    case 2: return PLAYERTASK_end_task(player);
    default: return;
    }
}
