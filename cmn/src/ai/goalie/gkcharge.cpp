// Task 26: the goalkeeper comes off his line at the ball, tackles or clears
// it when he gets there, and holds the charge for a while once its reason
// has gone.
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/gkdistrib.h"
#include "cmn/src/ai/goalie/gkgeom.h"
#include "cmn/src/ai/goalie/gktask.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/ptask/defend/gktacklescore.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Runs one tick of the keeper's charge: it leaves for task 18 or 20 when play, a chosen save or a
// loose ball calls for it, and otherwise steers him by the marking result. strip gets the first
// chance once he is near the ball, and a tackle or clearance it starts ends the tick. taskParam1
// and taskParam2 carry the charge from tick to tick, so they must survive between calls.
constexpr int32_t ONE = 65536;

int32_t distXZ(const int32_t *a, const int32_t *b) { return inthypot(b[0] - a[0], b[2] - a[2]); }

// Near the ball: a tackle at a carrier or a first-time clearance; true when
// one was started.
bool strip(PLAYER *goalie) {
    const int32_t end = goalie->side ? goalie->side->end : 0;
    const bool inStrip = GOALIEMATH_isInBox(end, Ball.pos, GOALIEKEY_feet("CHARGE_STRIP_BOX_WIDTH"),
                                            GOALIEKEY_feet("CHARGE_STRIP_BOX_LENGTH")) != 0;
    PLAYER *carrier = Ball.possessor;
    if (carrier && carrier->team != goalie->team) {
        // A ball at 48 or higher is out of reach of a tackle.
        if (Ball.pos[1] >= 48) return false;
        if (inStrip) {
            return TACKLE_findBest(goalie, carrier, 11, 1, nullptr, nullptr, nullptr, nullptr, nullptr) &&
                   TACKLE_doTackle(goalie, TACKLEKIND_CHARGE);
        }
        // Turns a full angle in degrees into half of it in 1,024ths of a turn: 90 gives 92340 /
        // 720 = 128, or 45 degrees either side.
        const int32_t half = (VAR_getInt("CHARGE_TACKLE_ANGLE") * 1024 + 180) / 720;
        const int32_t facing = carrier->actor ? carrier->actor->facing : 0;
        // Measured from the carrier's facing, so outside the strip he slides only when he is in
        // front of the carrier.
        const int32_t gap = std::abs(ACTOR_fold(GOALIEMATH_getAngle(PLAYER_position(carrier), PLAYER_position(goalie)) -
                                                facing));
        return gap <= half && TACKLE_doTackle(goalie, TACKLEKIND_SLIDE);
    }
    if (!carrier && !inStrip && Ball.pos[1] < 160) return gtask_clearBall(goalie) != 0;
    return false;
}

}  // namespace

void GOALIETASK_charge(PLAYER *goalie) {
    ACTOR *actor = goalie->actor;
    if (!actor) return;
    GOALIEDATA_SetMoveDir(goalie, GOALIEDIR_FORWARD);
    _ACTOR_clearSecondaryDest__X(actor);
    if (Game.state != GAMESTATE_SHOOTOUTTAKEN && Game.state != GAMESTATE_INPLAY) {
        PLAYERTASK_setTask(goalie, 18, 0, 0, 0, 0);
        return;
    }
    if (GOALIEDATA_GetSaveSelected(goalie)) {
        PLAYERTASK_setTask(goalie, 18, 1, 0, 0, 0);
        return;
    }
    const int32_t *gp = PLAYER_position(goalie);
    if (distXZ(gp, Ball.pos) < GOALIEKEY_feet("CHARGE_STRIP_RANGE") && strip(goalie)) return;
    if (gtask_sequenceType(goalie) == 1) {
        // Must follow the strip attempt; walk mode then shows that a free save was chosen, and
        // task 20 takes over.
        GGETSAVE_GetLooseBall(goalie, GOALIEMATH_OpponentsInBox(goalie));
        if (GOALIEDATA_GetWalkMode(goalie)) {
            GOALIEDATA_SetPositionTime(goalie, 0);
            PLAYERTASK_setTask(goalie, 20, 1, 0, 0, 0);
            return;
        }
    }
    GOALIEMARK mark;
    gtask_markWhoWhereWhen(goalie, &mark);
    if (mark.who && mark.who->team == goalie->team) {
        PLAYERTASK_setTask(goalie, 18, 1, 0, 0, 0);
        return;
    }
    int32_t dest[3];
    int32_t code = gtask_positionVsMark(goalie, &mark, dest);
    if (code == GKCODE_CHARGE) {
        goalie->taskParam1 = GKCODE_CHARGE;
        goalie->taskParam2 = 0;
    } else if (code == GKCODE_HUMANCHARGE) {
        goalie->taskParam2 = 0;
    } else if (goalie->taskParam1 == GKCODE_CHARGE) {
        // taskParam2 counts the ticks since the last real charge code. With a commit time of 20,
        // the charge is held for 20 more ticks towards the predicted ball; after that the code
        // stands and the last line hands over to task 18.
        if (goalie->taskParam2 < VAR_getInt("CHARGE_COMMIT_TIME")) {
            code = GKCODE_CHARGE;
            gtask_predictBallPosition(goalie, &mark, VAR_getInt("TARGET_ANTICIPATION"), dest);
        }
        ++goalie->taskParam2;
    }
    PLAYER_setPrimaryDest(goalie, dest);
    // Inside the stop range his speed is set to zero, which keeps him from running past the spot.
    if (distXZ(gp, dest) < GOALIEKEY_feet("CHARGE_STOP_RANGE")) {
        _ACTOR_setReqSpeed__X(actor, 0, 0);
        _ACTOR_clearSecondaryDest__X(actor);
    } else {
        _ACTOR_setReqSpeed__X(actor, 7 * ONE, 0);
        PLAYER_setSecondaryDest(goalie, dest);
    }
    _ACTOR_facePos__X(actor, Ball.pos);
    if (code != GKCODE_HUMANCHARGE && code != GKCODE_CHARGE) PLAYERTASK_setTask(goalie, 18, 1, 0, 0, 0);
}
