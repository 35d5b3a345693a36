// The throw-in task (see throwin.h).  Stages run 0, 1, 2, 5, 6, 7, 8; 7
// follows 6 and 8 follows 7 in the same tick.
#include "cmn/src/ai/ptask/outof/throwin.h"

#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/ctl/target.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/options/options.h"

namespace {

enum {
    OUTSIDE = 48,
    AIM_INSET = 160,
    FIELD_MARGIN = 32,
    DEADLINE_SECS = 30,
    COMPUTER_PAUSE = 90,
    FAR_MATE = 2400,
    FAR_MATE_WAIT = 300,
    PAST_HALFWAY = 960,
    RANDOM_AIM = 720,
    CAMERA_TICKS = 300,
    RECEIVER_REACH = 384,
    HOLD_HEIGHT_TICK = -98,
    EVENT_THROWN = 24,
    EVENT_THROWCAMERA = 114,
    EVENT_BACKINPLAY = 64,
    EVENT_SHOOTOUTBACK = 65,
};
constexpr uint32_t PLAYERFLAG_PLACED = 0x10, PLAYERFLAG_THROWING = 0x200, ACTORFLAGS_THROWING = 0x408;
constexpr uint32_t BALLFLAG_REFORECAST = 0x40;
const char *const HOLD_SEQ = "M_STAND_WBALL";
const char *const THROW_SEQ = "KI_THROW_IN";

// The task's own words.
struct THROWIN {
    int32_t deadline;  // clock seconds
    int32_t aim[3];    // a computer thrower's aim: by the line unless he chooses another
};
static_assert(sizeof(THROWIN) <= PLAYER_TASKAREA);
THROWIN &state(PLAYER *p) { return *reinterpret_cast<THROWIN *>(p->taskLocal); }

int32_t sign(int32_t v) { return v < 0 ? -1 : 1; }
bool human(const PLAYER *p) { return p->pad != nullptr; }

void holdBall(PLAYER *p) {
    if (Ball.possessor != p) BALL_setPossessor(p, 1);
    Ball.controller = p;
    BALL_setIsInHands(1);
}

void keepHolding(PLAYER *p) {
    const int32_t id = RESTART_seqId(HOLD_SEQ);
    if (id >= 0 && (!p->actor->sequence || p->actor->sequence->id != id))
        _ACTOR_playSeqMatchFacing__X(p->actor, id, nullptr, nullptr, 0, 1, 0, nullptr, 0, -1);
    holdBall(p);
}

void place(PLAYER *p) {
    p->flags |= PLAYERFLAG_WAITRESTART;
    state(p).deadline = 0;
    int32_t spot[3];
    std::memcpy(spot, Ball.restartPos, sizeof spot);
    spot[0] = (Field.halfWidth + OUTSIDE) * sign(Ball.restartPos[0]);
    PLAYER_setPrimaryDest(p, spot);
    _ACTOR_hardBlip__X(p->actor, spot);
    std::memcpy(p->pos, p->actor->pos, sizeof p->pos);
    p->flags &= ~PLAYERFLAG_PLACED;
    _ACTOR_setReqSpeed__X(p->actor, 0, 0);
    Game.lookAtTarget = p->actor->pos;
    int32_t ball[3];
    std::memcpy(ball, Ball.restartPos, sizeof ball);
    const int32_t hold = RESTART_seqId(HOLD_SEQ);
    ball[1] = hold >= 0 ? ANIMATE_getBallHeight(hold, HOLD_HEIGHT_TICK, 0) : 0;
    BALL_resetPosition(ball, 1, 0);
    AICTL_setShotType(p->team, 2);
    p->taskStep = 1;
}

void openAim(PLAYER *p) {
    TARGET_setup(p, p->actor->x < 0 ? 256 : -255, 1);
    BALL_setIsInHands(1);
    if (!_ACTOR_isFacingReqAngle__X(p->actor)) _ACTOR_blipFaceAngle__X(p->actor, _ACTOR_getReqFaceAngle__X(p->actor));
    p->flags &= ~PLAYERFLAG_WAITRESTART;
    Game.setPieceHold = 1;
    state(p).deadline = static_cast<int32_t>(GameTime.clockSecs) + DEADLINE_SECS;
    p->taskTimer = 0;
    p->taskStep = 2;
}

// A computer thrower's choice; false while he waits for a team-mate to come.
bool chooseAim(PLAYER *p) {
    const int32_t *at = p->actor->pos;
    TEAM *team = p->side;
    if (PLAYER *mate = player_closest_to_ball(team, p->role)) {
        DISTANGLE rec{};
        if (getroughdist(PLAYER_position(mate), at, &rec) >= FAR_MATE && p->taskTimer <= FAR_MATE_WAIT) return false;
    }
    int32_t *aim = state(p).aim;
    const int32_t attacked = Field.goalLineZ[(team->end & 1) ^ 1];
    const bool deep = team->end == 0 ? at[2] > PAST_HALFWAY : at[2] < -PAST_HALFWAY;
    if (deep) {
        aim[0] = 0;
        aim[2] = (at[2] + attacked) >> 1;
    } else {
        aim[0] = static_cast<int32_t>(simrand() % RANDOM_AIM) * sign(at[0]);
        aim[2] = at[2];
    }
    return true;
}

void takeThrow(PLAYER *p) {
    TARGET_done();
    EVENTMGR_sendEvent(EVENT_THROWN, nullptr);
    GameTime.throwInCountdown = CAMERA_TICKS;
    Game.restartTaker = Ball.possessor;
    RESTART_sendPlayerEvent(EVENT_THROWCAMERA, Ball.possessor);
    Game.thrower = p;
    if (!human(p)) std::memcpy(Game.cursor, state(p).aim, sizeof Game.cursor);
    p->taskTimer = 0;
    p->taskStep = 6;
}

void aim(PLAYER *p) {
    if (Game.aimMode == 2) _ACTOR_facePos__X(p->actor, Game.cursor);
    if (!human(p) && Game.aimMode == 1) {
        if (!chooseAim(p)) return;
        takeThrow(p);
        return;
    }
    if (human(p) && Game.aimMode == 1) {
        TARGET_updatefacing(p);
        holdBall(p);
    }
    const bool practice = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_PRACTICE;
    if (p->side->humanCount > 0 && static_cast<int32_t>(GameTime.clockSecs) > state(p).deadline && !practice) {
        PLAYER_setOutOfPlayReceiver(p, Game.cursor);
        takeThrow(p);
        return;
    }
    if (!Game.setPieceHold) takeThrow(p);
}

PLAYER *chooseReceiver(PLAYER *p) {
    PASSEVAL_keepInField(&Game.cursor[0], &Game.cursor[2], FIELD_MARGIN);
    Game.receiver = SPATIAL_coordOwnerByTeam(Game.cursor, p->team);
    return Game.receiver;
}

void startThrow(PLAYER *p) {
    PLAYER *receiver = chooseReceiver(p);
    const int32_t id = RESTART_seqId(THROW_SEQ);
    DISTANGLE rec{};
    const int32_t facing = GetRoughDistAngle(p->actor->pos, receiver ? PLAYER_position(receiver) : Game.cursor, &rec);
    if (id >= 0) _ACTOR_playSeqStartFacing__X(p->actor, id, facing, nullptr, nullptr, 0, 1, 0, nullptr, 0, -1);
    p->taskParam1 = GAMETIME_getTimer() + (id >= 0 ? ANIMATE_getBallReleaseTime(id) : 0);
    p->taskTimer = 0;
    p->taskStep = 7;
}

void release(PLAYER *p) {
    if (GAMETIME_getTimer() < p->taskParam1) return;
    PLAYER *receiver = chooseReceiver(p);
    if (Ball.controller == p) Ball.controller = nullptr;
    PLANB_midLobToPlayer(p, receiver, Game.cursor);
    BALL_clearPossessorAccidental(p, 0);
    if (receiver) BALL_setDribblePossessor(receiver);
    p->taskTimer = 0;
    p->taskStep = 8;
}

bool ballOutside() {
    return std::abs(Ball.pos[0]) > Field.halfWidth || std::abs(Ball.pos[2]) > Field.halfLength;
}

void handOver(PLAYER *p) {
    if (Game.state == GAMESTATE_INPLAY || Game.state == GAMESTATE_OFFSIDE) return;
    if (Ball.flags & BALLFLAG_REFORECAST) return;
    if (Game.state != GAMESTATE_FREEKICK && ballOutside()) return;
    EVENTMGR_sendEvent(Game.state == GAMESTATE_SHOOTOUT ? EVENT_SHOOTOUTBACK : EVENT_BACKINPLAY, nullptr);
    PLAYERTASK_end_task(p);
    PLAYERTASK_setTask(p, TASK_POSITION, 1, 0, 0, 0);
}

}  // namespace

void PLAYER_setOutOfPlayReceiver(PLAYER *thrower, const int32_t *point) {
    if (!thrower || !thrower->side || !point) return;
    int32_t dist = 0;
    PLAYER *mate = player_closest_to(point, thrower->side, thrower->role, &dist);
    if (mate && dist < RECEIVER_REACH) thrower->side->passReceiver = mate;
}

void PLAYERTASK_throw_in(PLAYER *p) {
    if (!p || !p->actor || !p->side) return;
    if (p->side->humanCount > 0 && !p->pad) AIPAD_moveNthPadToPlayer(0, p);
    const bool restartGoing = Game.state == GAMESTATE_INPLAY || Game.state == Game.restartState;
    if (!restartGoing || (Game.flags & GAMEFLAG_SUBS)) {
        TARGET_done();
        PLAYERTASK_end_task(p);
        return;
    }
    const int32_t step = p->taskStep;
    if (step >= 0 && step <= 6) keepHolding(p);
    p->flags |= PLAYERFLAG_THROWING;
    _ACTOR_setFlags__X(p->actor, ACTORFLAGS_THROWING);
    if ((Game.flags & GAMEFLAG_PADCHANGED) && step >= 2) {
        TARGET_setup(p, _ACTOR_getReqFaceAngle__X(p->actor), 1);
        holdBall(p);
    }
    if (step >= 0 && step <= 5) _ACTOR_blipFaceAngle__X(p->actor, p->actor->x < 0 ? 256 : -256);
    if (!human(p)) {
        int32_t *aim = state(p).aim;
        aim[0] = (Field.halfWidth - AIM_INSET) * sign(p->actor->x);
        aim[1] = Game.cursor[1];
        aim[2] = p->actor->z;
    }
    switch (step) {
    case 0: place(p); break;
    case 1: openAim(p); break;
    case 2:
        if (Game.flags & GAMEFLAG_HOLDPOSITIONS) {
            p->taskTimer = 0;  // the pause counts from the go-ahead
            break;
        }
        if (!human(p) && p->taskTimer < COMPUTER_PAUSE) break;
        p->taskTimer = 0;
        p->taskStep = 5;
        break;
    case 5: aim(p); break;
    default: break;
    }
    if (step == 6) startThrow(p);
    if (p->taskStep == 7) release(p);
    if (p->taskStep == 8) handOver(p);
}
