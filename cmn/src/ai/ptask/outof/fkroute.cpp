// The free-kick run task (see fkroute.h).
#include "cmn/src/ai/ptask/outof/fkroute.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {
// Holds a runner until the free-kick signal, lets two delays pass and sends him towards the goal
// line. Steps run 0, 1, 2, 7, 8, 9, and the timer is zeroed at each change up to step 9, so each
// delay counts from its own start.
enum { SET_OFF_TICKS = 21, RUN_LENGTH = 960, RUN_STEP = 48 };
}  // namespace

void PLAYERTASK_fkRoute(PLAYER *p) {
    if (!p || !p->actor) return;
    switch (p->taskStep) {
    case 0:
        p->flags &= ~PLAYERFLAG_WAITRESTART;
        if (gFreeKickIsBeingTakenStartRunningNow == 1) {
            p->taskStep = 1;
            p->taskTimer = 0;
        }
        // Drawn again on each waiting tick, so the draw made on the signal's tick is the one that
        // counts.
        p->taskParam1 = static_cast<int32_t>(simrand() % 15) + 10;
        break;
    case 1:
        if (p->taskTimer > static_cast<uint16_t>(p->taskParam1)) {
            p->taskTimer = 0;
            p->taskStep = 2;
        }
        break;
    case 2:
        if (p->taskParam2 == 'C') {
            p->taskTimer = 0;
            p->taskStep = 7;
        }
        break;
    case 7:
        if (p->taskTimer >= SET_OFF_TICKS) {
            p->taskTimer = 0;
            p->taskStep = 8;
        }
        break;
    case 8: {
        // The three random bits give -192 to 144 in steps of 48; a draw of 6 gives 96.
        const int32_t x = (static_cast<int32_t>(simrand() & 7) - 4) * RUN_STEP;
        const int32_t goalZ = (Ball.pos[2] >= 1 ? 1 : -1) * Field.halfLength;
        const int32_t *at = p->actor->pos;
        const int32_t a = intatan(x - at[0], goalZ - at[2]);
        int32_t dest[3] = {at[0], 0, at[2]};
        // The destination is 960 along that line however far away the point is.
        addpolarcoordxz(at, RUN_LENGTH, a, dest);
        _ACTOR_setPrimaryDest__X(p->actor, dest);
        p->taskTimer = 0;
        p->taskStep = 9;
        break;
    }
    case 9:
        if (Game.state == GAMESTATE_INPLAY) PLAYERTASK_end_task(p);
        break;
    default:
        break;
    }
}
