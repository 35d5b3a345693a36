// The off-ball run and the wait after it (see offball.h).
#include "cmn/src/ai/ptask/player/offball.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/player/position.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/tact/tactinfo.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/util/var.h"

namespace {

int32_t absv(int32_t v) { return v < 0 ? -v : v; }
int32_t sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The goalie is tested for null before the comparison, because a side without one and a loose ball
// would otherwise compare equal and stop the run. A player with a pad is stopped here too.
bool playStopsRuns(const PLAYER *p) {
    const PLAYER *keeper = p->side ? p->side->goalie : nullptr;
    return Game.state != GAMESTATE_INPLAY || p->pad || (keeper && Ball.possessor == keeper);
}

// Leaves the phase at 2 as well as dropping the sprint, so a later tick of the run takes the
// narrower margin and can turn back at the line. backToPosition leaves the phase as it was.
void endRun(PLAYER *p) {
    p->runRequest[RUNREQ_PHASE] = 2;
    p->runRequest[RUNREQ_SPRINT] = 0;
    PLAYERTASK_setTask(p, TASK_POSITION, 1, 0, 0, 0);
}

void backToPosition(PLAYER *p) {
    p->runRequest[RUNREQ_SPRINT] = 0;
    PLAYERTASK_setTask(p, TASK_POSITION, 1, 0, 0, 0);
}

int32_t offsideLine(const PLAYER *p) {
    int32_t z = 0;
    TEAM_getRealOffsideZ(p->team, &z);
    return z;
}

bool ownerIsRival(const PLAYER *p) {
    const PLAYER *owner = TACTEV_getBallOwner();
    return owner && owner->team != p->team;
}

// Beyond the line on the side he attacks.
bool beyond(int32_t z, int32_t line, int32_t attack) { return sign(z) == attack && absv(z) > absv(line); }

// Edits the stored run request itself, so the limits hold for later ticks too. The sideways limit
// applies only while the ball is 961 or more units away from him in x; nearer than that, a wide
// destination stands. With a half width of 2000, an x of -1500 becomes -1040.
void clampDestination(PLAYER *p, int32_t attack) {
    int32_t *dest = &p->runRequest[RUNREQ_DEST];
    const int32_t zLimit = Field.halfLength - 288;
    if (absv(dest[2]) > zLimit) dest[2] = attack * zLimit;
    if (absv(Ball.pos[0] - p->actor->x) >= 961) {
        const int32_t xLimit = Field.halfWidth - 960;
        if (absv(dest[0]) > xLimit) dest[0] = sign(dest[0]) * xLimit;
    }
}

}  // namespace

void PLAYERTASK_attack(PLAYER *player) {
    if (!player->actor) return;
    if (playStopsRuns(player)) return endRun(player);
    ACTOR *a = player->actor;
    int32_t *run = player->runRequest;
    const int32_t margin = run[RUNREQ_PHASE] == 1 ? 96 : 48;
    const int32_t offside = offsideLine(player);
    // In phase 2 the margin is 48, so with the ball held he gives up the run once he is within 47
    // units of the line on either side.
    if (run[RUNREQ_PHASE] == 2 && Ball.possessor && absv(a->z - offside) < margin) return backToPosition(player);
    const int32_t attack = sign(POSITION_attackedGoalZ(player));
    // The hold line lies past the offside line by the margin, on the attacked side: offside at
    // -1000 while attacking negative z in phase 1 gives -1096.
    const int32_t hold = attack * (absv(offside) + margin);
    const bool receiver = player->side && player->side->passReceiver == player;
    if (run[RUNREQ_PHASE] == 1 && Ball.possessor && beyond(a->z, hold, attack) && !receiver) return endRun(player);
    clampDestination(player, attack);
    int32_t dest[3] = {run[RUNREQ_DEST], run[RUNREQ_DEST + 1], run[RUNREQ_DEST + 2]};
    PLAYER_setPrimaryDest(player, dest);
    _ACTOR_facePos__X(a, dest);
    // A rival with the ball ends the run, but this tick still runs on.
    if (ownerIsRival(player)) endRun(player);
    // Full speed is only provisional: the last line of the function lowers it when no sprint is
    // requested, which is also the case once endRun has zeroed the request.
    _ACTOR_setReqSpeed__X(a, _ACTOR_getMaxSpeed__X(a), 0);
    const bool arrived = absv(a->x - dest[0]) < 33 && absv(a->z - dest[2]) < 33;
    // With the switch at 0, crossing the hold line counts as an arrival. The pass receiver is
    // exempt only while somebody has the ball.
    const bool heldBack = !VAR_getInt("CPURUNOFFSIDE") && beyond(a->z, hold, attack) && !(receiver && Ball.possessor);
    if (arrived || heldBack) {
        run[RUNREQ_WAIT] = VAR_getInt("AFTER_RUN_WAIT_TIME");
        _ACTOR_clearSecondaryDest__X(a);
        // He waits at the x of his destination but at the z of the hold line, even when he was
        // stopped short of the destination.
        int32_t wait[3] = {dest[0], 0, hold};
        PLAYER_setPrimaryDest(player, wait);
        run[RUNREQ_PHASE] = 2;
        PLAYERTASK_setTask(player, TASK_AFTERRUN, 1, 0, 0, 0);
        // Returning here keeps the checks below from replacing the after-run task with the
        // position task.
        return;
    }
    if (!Ball.possessor && (receiver || Game.passTarget == player)) return endRun(player);
    if (player->role == 0) return endRun(player);
    if (!run[RUNREQ_SPRINT]) _ACTOR_setReqSpeed__X(a, _ACTOR_getMaxNormSpeed__X(a), 0);
}

void PLAYERTASK_afterRun(PLAYER *player) {
    if (!player->actor) return;
    if (playStopsRuns(player)) return backToPosition(player);
    int32_t *run = player->runRequest;
    const int32_t attack = sign(POSITION_attackedGoalZ(player));
    // The wait line is the same whether or not runs may go offside.
    const int32_t waitLine = attack * (absv(offsideLine(player)) - 144);
    const bool offsideRuns = VAR_getInt("CPURUNOFFSIDE") != 0;
    run[RUNREQ_WAIT] -= GAMETIME_getFrameTime();
    const int32_t rz = run[RUNREQ_DEST + 2];
    int32_t target[3] = {run[RUNREQ_DEST], 0, rz};
    // Only the local target is pulled back and the stored destination stays. The clamp is
    // therefore worked out afresh each tick and follows the offside line as it moves.
    if (sign(rz) == attack && absv(rz) >= absv(waitLine) && !offsideRuns) target[2] = waitLine;
    _ACTOR_clearSecondaryDest__X(player->actor);
    FIELD_keep_in_bounds(target);
    PLAYER_setPrimaryDest(player, target);
    if (ownerIsRival(player)) backToPosition(player);
    // The last test ends the wait when the line has moved well past his spot. For a destination z
    // of 800, an offside line at 1000 gives a wait line of 856, and the gap of 56 sends him back;
    // at 990 the gap is 46 and he stays.
    if (run[RUNREQ_WAIT] <= 0 || player->pad || absv(waitLine) - absv(rz) >= 49) backToPosition(player);
}
