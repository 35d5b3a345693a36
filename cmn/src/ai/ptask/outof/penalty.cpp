// The penalty taker's task (see penalty.h).  Stages 0 to 8; stage 6 follows
// 5 in the same tick.
#include "cmn/src/ai/ptask/outof/penalty.h"

#include <cstring>

#include "core/intmath.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/outof/penaltyaim.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

int32_t gPenaltyPulse;

namespace {

enum {
    BACK = 224,
    ASIDE = 48,
    ON_SPOT = 17,
    NEAR_SPOT = 49,
    SETTLE_TICKS = 60,
    HUMAN_DEADLINE = 1800,
    COMPUTER_WAIT = 60,
    PULSE_EVERY = 50,
    WIDE_SPEED = 55,
    SHOT_TYPE_PENALTY = 4,
    KICK_SHOT = 1,
    KICK_CODE = 4,
    EVENT_PLACED = 28,
    EVENT_READY = 111,
    EVENT_BACKINPLAY = 64,
    EVENT_SHOOTOUTBACK = 65,
    EVENT_KICKED = 106,
    EVENT_TAKEN = 112,
};

PENALTYCHOICE &choice(PLAYER *p) { return *reinterpret_cast<PENALTYCHOICE *>(p->taskLocal); }
static_assert(sizeof(PENALTYCHOICE) <= PLAYER_TASKAREA);

void setStage(PLAYER *p, int32_t stage) {
    p->taskStep = stage;
    p->taskTimer = 0;
}

bool humanSide(const PLAYER *p) { return p->side && p->side->humanCount > 0; }

void movePadTo(AIPAD *pad, PLAYER *taker) {
    if (pad && pad->player && pad != taker->pad) PLAYER_movepad(pad->player, taker, 0);
}

// The shoot-out record names the pad of the kicker; only one of the side's
// own eight pads is taken from it.
AIPAD *shootOutPad(const PLAYER *taker) {
    const uint32_t index = AIstats.shootOut.current[taker->team & 1];
    if (index >= AIPAD_COUNT) return nullptr;
    AIPAD *pad = AIPAD_getPad(static_cast<int32_t>(index));
    return pad && pad->player && pad->player->team == taker->team ? pad : nullptr;
}

void givePad(PLAYER *p) {
    if (!humanSide(p)) return;
    if (p->task == PENALTY_SHOOTOUTTASK) movePadTo(shootOutPad(p), p);
    else if (p->task == PENALTY_TASK) movePadTo(Fault.fouledPad, p);
    if (!p->pad) AIPAD_moveNthPadToPlayer(p->side->padTurn++, p);
}

void place(PLAYER *p) {
    g_FreeKickData = FREEKICKDATA{};
    choice(p) = PENALTYCHOICE{-1, 0};
    Game.setPieceTaker = p;
    Game.setPieceHold = 0;
    p->flags |= PLAYERFLAG_WAITRESTART;
    BALL_setPossessor(p, 0);
    Game.penaltyTaker = p;
    const int32_t *r = Ball.restartPos;
    int32_t spot[3] = {r[0], 0, r[2] >= 1 ? r[2] - BACK : r[2] + BACK};
    const bool footed = PENALTYKICK_footByte(p) != 0;
    g_FreeKickData.footFlag = footed ? 0 : 1;
    const int32_t side = (r[2] > 0) == footed ? -ASIDE : ASIDE;
    spot[0] += side;
    _ACTOR_hardBlip__X(p->actor, spot, r);
    std::memcpy(p->pos, p->actor->pos, sizeof p->pos);
    Game.lookAtTarget = p->actor->pos;
    givePad(p);
    setStage(p, 1);
}

int32_t destDistance(const PLAYER *p) { return p->actor->destDist >> 16; }

void waitForRestart(PLAYER *p) {
    _ACTOR_facePos__X(p->actor, Ball.restartPos);
    if (destDistance(p) >= NEAR_SPOT) return;
    p->flags &= ~PLAYERFLAG_WAITRESTART;
    if ((Game.flags & GAMEFLAG_HOLDPOSITIONS) || p->taskTimer < SETTLE_TICKS) return;
    if (p->taskParam1 == 0) p->taskParam1 = GAMETIME_getTimer() + HUMAN_DEADLINE;
    RESTART_sendPlayerEvent(EVENT_READY, p);
    setStage(p, 4);
}

// False while the taker is held.
bool choose(PLAYER *p) {
    if (humanSide(p)) {
        _ACTOR_facePos__X(p->actor, Ball.pos);
        const bool practice = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_PRACTICE;
        if (GAMETIME_getTimer() > p->taskParam1 && !practice) Game.setPieceHold = 0;
    }
    if (!p->pad && p->taskTimer > COMPUTER_WAIT) Game.setPieceHold = 0;
    if (Game.setPieceHold) return false;
    choice(p).quadrant = PENALTYKICK_pickQuadrant(p);
    choice(p).power = PENALTYKICK_getPower(p);
    setStage(p, 6);
    return true;
}

void aim(PLAYER *p, PLAYER *keeper) {
    choice(p).power = PENALTYKICK_aim(p, keeper, choice(p).quadrant, choice(p).power, g_FreeKickData.aim);
    const int32_t *a = g_FreeKickData.aim;
    g_FreeKickData.kickDirection = intatan(a[0] - Ball.pos[0], a[2] - Ball.pos[2]);
    setStage(p, 7);
}

void startKick(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    fk.kickType = KICK_SHOT;
    fk.kickSequence = PLAYER_getAnimForFreeKick_Taker(p);
    fk.kickType = 0;
    const ANIMSEQUENCE *s = fk.kickSequence;
    const int32_t now = GAMETIME_getTimer();
    p->taskParam1 = now;
    if (s) {
        DISTANGLE rec{};
        const int32_t toBall = GetRoughDistAngle(p->actor->pos, Ball.pos, &rec);
        _ACTOR_blipFaceAngle__X(p->actor, toBall - PENALTYKICK_approachAngle(p, s));
        const int32_t contact = ANIMSEQUENCE_getBallContactTime(s);
        p->taskParam1 = now + (contact > 0 ? contact : 0);
        _ACTOR_playSeqMatchFacing__X(p->actor, s->id, nullptr, nullptr, 0, 1, fk.footFlag, nullptr, 0, -1);
    }
    setStage(p, 8);
}

void strike(PLAYER *p, PLAYER *keeper) {
    if (GAMETIME_getTimer() < p->taskParam1) return;
    const int32_t power = choice(p).power;
    const int32_t catchSpeed = VAR_getInt("FLAMBOYANT_MAX_CATCH_SPEED");
    const int32_t speed = power == PENALTY_WEAK ? catchSpeed - 2 : power == PENALTY_WIDE ? WIDE_SPEED : catchSpeed + 4;
    BALL_clearPossessorAccidental(p, 0);
    BALL_initiateMotionTargetSpeed(p, g_FreeKickData.aim, speed << 16, 0, KICK_CODE);
    if (keeper && power >= PENALTY_NEARPOST) GOALIEDATA_SetAllowNextGoal(keeper, 1);
    BALL_initiateMotionGoalieAdjustment(p, 0);
    struct {
        PLAYER *taker;
        int32_t spare, code, value;
        uint8_t rest[EVENTMGR_MAXPAYLOAD];
    } record{};
    record.taker = p;
    record.code = KICK_CODE;
    record.value = speed * 2 < 0 ? 0 : speed * 2 > 100 ? 100 : speed * 2;
    EVENTMGR_sendEvent(EVENT_KICKED, &record);
    EVENTMGR_sendEvent(p->task == PENALTY_SHOOTOUTTASK ? EVENT_SHOOTOUTBACK : EVENT_BACKINPLAY, nullptr);
    RESTART_sendPlayerEvent(EVENT_TAKEN, p);
    PLAYERTASK_end_task(p);
}

void pulse(PLAYER *p) {
    if (!GAME_penaltyIsCritical(p)) return;
    if (p->taskStep == 0) gPenaltyPulse = 1;
    if (gPenaltyPulse % PULSE_EVERY == 0) PLAYER_vibrate(p, 3, 0, 10);
    ++gPenaltyPulse;
}

}  // namespace

const PENALTYCHOICE *PENALTYKICK_choice(const PLAYER *taker) {
    return reinterpret_cast<const PENALTYCHOICE *>(taker->taskLocal);
}

int32_t PENALTYKICK_footByte(const PLAYER *taker) { return taker && taker->dbPlayer ? taker->dbPlayer->foot : 0; }

int32_t PENALTYKICK_approachAngle(const PLAYER *taker, const ANIMSEQUENCE *seq) {
    float dist = 0.0f, turns = 0.0f;
    const int32_t scale = PLAYER_determineTranslationScale(taker, seq->type, seq->flags);
    ANIMSEQUENCE_getSequenceTimeDistAngle(seq, 0, ANIMSEQ_QCONTACT, 0, 0, g_FreeKickData.footFlag, scale, &dist,
                                          &turns);
    int32_t d = 0, a = 0;
    ANIMSEQUENCE_floatToIntDistAngle(&d, &a, dist, turns);
    return a;
}

void PENALTYKICK_initMatch() {
    gPenaltyPulse = 0;
    g_FreeKickData = FREEKICKDATA{};
}

void PLAYERTASK_penalty_kick(PLAYER *p) {
    if (!p || !p->actor) return;
    PLAYER *keeper = TEAM_findgoalie(p->team ^ 1);
    if ((Game.state != GAMESTATE_INPLAY && Game.state != Game.restartState) || (Game.flags & GAMEFLAG_SUBS)) {
        PLAYERTASK_end_task(p);
        return;
    }
    if (!p->pad && humanSide(p)) AIPAD_moveNthPadToPlayer(0, p);
    const int32_t side = p->team & 1;
    if (AICTL_getShotPower(side) <= 0) {
        AICTL_setShotType(side, SHOT_TYPE_PENALTY);
        AICTL_setShotPower(side, 1);
    }
    pulse(p);
    switch (p->taskStep) {
    case 0: place(p); break;
    case 1:
        _ACTOR_facePos__X(p->actor, Ball.restartPos);
        if (_ACTOR_isFacingReqAngle__X(p->actor) && destDistance(p) < ON_SPOT) setStage(p, 2);
        break;
    case 2:
        _ACTOR_facePos__X(p->actor, Ball.pos);
        EVENTMGR_sendEvent(EVENT_PLACED, nullptr);
        setStage(p, 3);
        break;
    case 3: waitForRestart(p); break;
    case 4:
        if (keeper && (keeper->flags & PLAYERFLAG_WAITRESTART)) break;
        Game.setPieceHold = 1;
        setStage(p, 5);
        break;
    case 5:
        if (choose(p)) aim(p, keeper);
        break;
    case 6: aim(p, keeper); break;
    case 7: startKick(p); break;
    case 8: strike(p, keeper); break;
    default: break;
    }
}
