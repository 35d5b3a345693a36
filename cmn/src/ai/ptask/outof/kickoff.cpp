// The kick-off tasks (see kickoff.h).
#include "cmn/src/ai/ptask/outof/kickoff.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/options/options.h"

namespace {

// Stages the kick-off by placing the taker and his partner from the tags of their animations, then
// rolling the ball on the tick the taker's tag names. The partner's task places him once and
// waits; the taker's task moves from placing to waiting for the go-ahead and then to the kick. The
// taker finds his partner by task number when the animations start, so the partner must already
// hold his task by then. That pointer stays in the taker's taskLocal until the kick, which gives
// both players a new task and the partner the ball.
enum {
    TASK_KICKOFF = 10,
    TASK_RECEIVEKICKOFF = 11,
    MIN_WAIT = 10,
    COMPUTER_WAIT = 120,
    HUMAN_DEADLINE = 1801,
    EVENT_KICKOFFTAKEN = 110,
    EVENT_BACKINPLAY = 64,
};
const char *const TAKER_SEQ = "KICKOFF";
const char *const PARTNER_SEQ = "KICKOFF_2";

// Meaningful only after startAnimations has stored a partner, which may be null. The bytes are
// copied because taskLocal is a general work area, not a pointer field.
PLAYER *storedPartner(const PLAYER *taker) {
    PLAYER *p = nullptr;
    std::memcpy(&p, taker->taskLocal, sizeof p);
    return p;
}

void storePartner(PLAYER *taker, PLAYER *partner) { std::memcpy(taker->taskLocal, &partner, sizeof partner); }

void drawPad(PLAYER *p) {
    if (!p->pad) TEAM_moveFurthestPadToPlayer(p, nullptr);
}

void stand(PLAYER *p, int32_t facing) {
    const int32_t id = RESTART_seqId("M_STAND");
    if (id >= 0 && p->actor) _ACTOR_playSeqStartFacing__X(p->actor, id, facing, nullptr, nullptr, 0, 1, 0, nullptr, 0, -1);
}

// Decides whether the taker may start. Nothing happens in the first 10 ticks; a side without a pad
// goes at 120, while a side with one waits for the player's input or, outside practice, for 1801.
// In practice there is no time limit.
bool mayKick(PLAYER *taker) {
    if (Game.flags & GAMEFLAG_HOLDPOSITIONS) {
        taker->taskTimer = 0;  // the pause counts from the go-ahead
        return false;
    }
    if (taker->taskTimer < MIN_WAIT) return false;
    drawPad(taker);
    if (!taker->pad) return taker->taskTimer >= COMPUTER_WAIT;
    if (CONTROL_isKickingOff(taker)) return true;
    const bool practice = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_PRACTICE;
    return !practice && taker->taskTimer >= HUMAN_DEADLINE;
}

void startAnimations(PLAYER *taker) {
    // A missing partner is allowed: null is stored, and the taker plays his part alone.
    PLAYER *partner = KICKOFF_findReceiver(taker);
    storePartner(taker, partner);
    RESTART_playKeepingFacing(taker, TAKER_SEQ, RESTART_tag(TAKER_SEQ, TAG_BRIN, 15).tick);
    if (partner && partner->actor)
        RESTART_playKeepingFacing(partner, PARTNER_SEQ, RESTART_tag(PARTNER_SEQ, TAG_BRIN, 15).tick,
                                  reinterpret_cast<void *>(&KICKOFF_callback));
    // The kick falls on the tick of the animation's kick tag: started at 1000 with a tag at 12, it
    // is due at 1012.
    taker->taskParam1 = GAMETIME_getTimer() + RESTART_tag(TAKER_SEQ, TAG_KICKSPEC, 12).tick;
    taker->taskTimer = 0;
    taker->taskStep = 3;
}

void kick(PLAYER *taker) {
    const ANIMSEQUENCE_TAG &kickTag = RESTART_tag(TAKER_SEQ, TAG_KICKSPEC, 12);
    int32_t spot[3];
    // Both spots derive from the ball's present position, so this must run before the ball is set
    // rolling.
    KICKOFF_takerSpot(taker, spot);
    int32_t target[3] = {spot[0], 0, spot[2]};
    addpolarcoordxz(spot, static_cast<uint16_t>(kickTag.h[2]), kickTag.h[1] + RESTART_baseFacing(taker), target);
    // The roll lasts from the kick to the tick in h[0]: 40 with a kick at 12 gives 28. The floor
    // of 1 keeps the time positive if the tags coincide or are reversed.
    const int32_t roll = kickTag.h[0] - kickTag.tick;
    BALL_initiateMotionRolling(taker, target, roll > 0 ? roll : 1, 0);
    EVENTMGR_sendEvent(EVENT_KICKOFFTAKEN, nullptr);
    EVENTMGR_sendEvent(EVENT_BACKINPLAY, nullptr);
    // Read before the taker's task is ended, since the pointer lives in that task's work area.
    PLAYER *partner = storedPartner(taker);
    if (partner) {
        PLAYERTASK_end_task(partner);
        PLAYERTASK_setTask(partner, TASK_STUN, 1, 0, RESTART_seqTime(PARTNER_SEQ) + 1, 0);
    }
    // The taker's possession is cleared before the partner's is set, so that the clearing cannot
    // undo the new one.
    BALL_clearPossessorAccidental(taker, 0);
    if (partner) {
        BALL_setDribblePossessor(partner);
        drawPad(partner);
    }
    PLAYERTASK_end_task(taker);
    PLAYERTASK_setTask(taker, TASK_STUN, 1, 0, RESTART_seqTime(TAKER_SEQ), 0);
}

}  // namespace

// Steps back from the ball by the touch tag's distance, along its angle turned by the side's base
// facing. The height is set to 0 again at the end, whatever the polar step left there.
void KICKOFF_takerSpot(const PLAYER *taker, int32_t *out) {
    const ANIMSEQUENCE_TAG &touch = RESTART_tag(TAKER_SEQ, TAG_TOUCH, 2);
    out[1] = 0;
    addpolarcoordxz(Ball.pos, -static_cast<int32_t>(static_cast<uint16_t>(touch.h[1])),
                    touch.h[0] + RESTART_baseFacing(taker), out);
    out[1] = 0;
}

void KICKOFF_partnerSpot(const PLAYER *partner, int32_t *out) {
    const ANIMSEQUENCE_TAG &info = RESTART_tag(PARTNER_SEQ, TAG_PLAYERINFO, 11);
    KICKOFF_takerSpot(partner, out);
    // The taker's spot, already in out, is both the start and the destination of this step.
    addpolarcoordxz(out, static_cast<uint16_t>(info.h[0]), info.h[1] + RESTART_baseFacing(partner), out);
}

PLAYER *KICKOFF_findReceiver(PLAYER *taker) {
    if (!taker || !taker->side) return nullptr;
    TEAM &t = *taker->side;
    for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS; ++i)
        if (t.roster[i] && t.roster[i]->task == TASK_RECEIVEKICKOFF) return t.roster[i];
    return nullptr;
}

// Starts the dribble from the touch tag, then hands over to REALDRIBBLE_callback for this branch
// as well as later ones. The next callback is set before that call so that the call can still
// replace it. A null player, actor or tag skips only the launch.
int32_t KICKOFF_callback(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                         int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored) {
    PLAYER *p = static_cast<PLAYER *>(data);
    ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(currentSeq);
    const ANIMSEQUENCE_TAG *touch = seq ? ANIMSEQUENCE_getTagFromSequence(seq, TAG_TOUCH, 2) : nullptr;
    if (p && p->actor && touch)
        REALDRIBBLE_launchDribbleTrap(p, seq, touch, p->actor->pos, p->actor->facing, 0, p->actor->seqTime);
    *outNextCallback = reinterpret_cast<void *>(&REALDRIBBLE_callback);
    return REALDRIBBLE_callback(currentSeq, defaultNext, outNextCallback, data, inoutFacing, inoutStartTick,
                                inoutMirrored);
}

// Acts once, in step 0, and then idles at step 1 until the taker's kick ends the task.
void PLAYERTASK_receive_kickoff(PLAYER *player) {
    if (!player || player->taskStep != 0 || !player->actor) return;
    const int32_t facing = RESTART_tag(PARTNER_SEQ, TAG_PLAYERINFO, 11).h[2] + RESTART_baseFacing(player);
    int32_t spot[3];
    KICKOFF_partnerSpot(player, spot);
    _ACTOR_hardBlip__X(player->actor, spot);
    _ACTOR_blipFaceAngle__X(player->actor, facing);
    std::memcpy(player->pos, player->actor->pos, sizeof player->pos);
    stand(player, player->actor->facing);
    player->taskStep = 1;
}

// Without an actor (a match run without animation) the taker is not placed
// and plays nothing, but the kick-off is still taken.
void PLAYERTASK_kickoff(PLAYER *taker) {
    if (!taker) return;
    // Leaving the kick-off state by another route ends the task without a kick.
    if (Game.state != GAMESTATE_KICKOFF) {
        PLAYERTASK_end_task(taker);
        return;
    }
    drawPad(taker);
    switch (taker->taskStep) {
    case 0: {
        if (ACTOR *a = taker->actor) {
            int32_t spot[3];
            KICKOFF_takerSpot(taker, spot);
            _ACTOR_hardBlip__X(a, spot);
            _ACTOR_blipFaceAngle__X(a, RESTART_baseFacing(taker));
            std::memcpy(taker->pos, a->pos, sizeof taker->pos);
            stand(taker, a->facing);
            // The destination and facing are set to where he already is, so that no earlier target
            // draws him off the spot.
            _ACTOR_setPrimaryDest__X(a, a->pos);
            _ACTOR_setFaceAngle__X(a, a->facing);
        }
        BALL_setPossessor(taker, 0);
        if (taker->side && taker->side->playerCount >= 2) Game.restartTaker = taker;
        taker->flags |= PLAYERFLAG_WAITRESTART;
        taker->taskTimer = 0;
        taker->taskStep = 1;
        break;
    }
    case 1:
        // The waiting flag set in step 0 lasts until the next run of the task, which drops it even
        // if the kick must still wait.
        taker->flags &= ~PLAYERFLAG_WAITRESTART;
        if (!mayKick(taker)) break;
        taker->taskTimer = 0;
        startAnimations(taker);
        break;
    case 3:
        // Testing for at or after the tick means a skipped tick delays the kick but cannot lose
        // it.
        if (GAMETIME_getTimer() >= taker->taskParam1) kick(taker);
        break;
    default:
        break;
    }
}
