/*
 * Runs one slide from launch to result, a call per tick, with taskStep choosing between the launch
 * and the contact tests. The launch stores the recovery point and tick, the contact tick and the
 * from-behind flag on the slider, and later ticks and the ball code read them from there. What the
 * slide has achieved so far is kept in tackle_info, a single record that is not held per player.
 * Within a tick the ball is tested before the feet, because a won ball decides how a meeting of
 * feet is judged. Once neither the slide nor its follow-on animation plays, the result is sent and
 * the task ends.
 */
#include "cmn/src/ai/ptask/defend/slidetask.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/collid/aicollpb.h"
#include "cmn/src/ai/collid/aicollpp.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/defend/slideaim.h"
#include "cmn/src/ai/ptask/defend/slidecontact.h"
#include "cmn/src/ai/ptask/defend/slideevents.h"
#include "cmn/src/ai/ptask/player/injury.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

namespace {

enum { SLIDE_BLEND = 8, STUN_AFTER_BALL = 20, OUTCOME_WON = 5 };

const char *const SLIDE = "TK_SLIDE_TACKLE_FORWARD5";
const char *const SLIDE_ALT = "NEW_SLIDE_TACKLE";
const char *const GETUP = "AFTER_SLIDE_TACKLE";
const char *const FOLLOW_ON = "DEFAULT_AFTER_TACKLE";
const char *const COLLECT = "B_FT_TP_MV_0L_0";

bool plays(const ACTOR *actor, const char *name) {
    // An actor without a sequence, or a name with no sequence loaded, counts as not playing, so
    // the name comparison runs only on a sequence that exists.
    return actor->sequence && ANIMSEQUENCE_sequenceExists(name) && ANIMSEQUENCE_isSequenceThisName(actor->sequence, name);
}
bool sliding(const ACTOR *actor) { return plays(actor, SLIDE) || plays(actor, SLIDE_ALT); }

TACKLEEVENT eventOf(PLAYER *slider) {
    TACKLEEVENT record{};
    record.fouler = slider;
    record.fouled = slider->tacklee;
    return record;
}

void send(int32_t id, TACKLEEVENT *record) { EVENTMGR_SEND(id, record); }

// Where the slider will be back on his feet with the ball at his foot, and
// when: the slide, the get-up and the first touch of the dribble start,
// each turned by the facing the one before left him with.
void planRecovery(PLAYER *slider, const ANIMSEQUENCE *slide, int32_t direction) {
    int32_t *at = slider->recoveryPoint;
    at[0] = slider->actor->pos[0];
    at[1] = 0;
    at[2] = slider->actor->pos[2];
    int32_t dist = 0, angle = 0;
    int32_t ticks = ANIMSEQUENCE_getSequenceTime(slide);
    // dist and angle are overwritten for each animation; the travel angle is relative to the
    // facing at that animation's start, so the facing is added each time.
    ANIMATE_getTimeDistAngle(slide, ANIMSEQ_QSTART, ANIMSEQ_QEND, 0, 0, 65536, &dist, &angle);
    addpolarcoordxz(at, dist, direction + angle, at);
    // The turn of the slide carries over: with direction 100 and a turn of 20, the get-up moves
    // along 120 plus its own travel angle.
    int32_t facing = direction + ANIMSEQUENCE_getSequenceRelFacingAngle(slide, ANIMSEQUENCE_getSequenceTime(slide), 0);
    if (ANIMSEQUENCE_sequenceExists(GETUP)) {
        const ANIMSEQUENCE *getUp = ANIMSEQUENCE_getSequenceFromName(GETUP);
        ticks += ANIMSEQUENCE_getSequenceTime(getUp);
        ANIMATE_getTimeDistAngle(getUp, ANIMSEQ_QSTART, ANIMSEQ_QEND, 0, 0, 65536, &dist, &angle);
        addpolarcoordxz(at, dist, facing + angle, at);
        facing += ANIMSEQUENCE_getSequenceRelFacingAngle(getUp, ANIMSEQUENCE_getSequenceTime(getUp), 0);
    }
    // A missing get-up or collecting touch simply adds nothing, so the plan then ends at the last
    // animation that exists. Here h[1] serves as the distance to the ball and h[0] as its angle
    // from the facing.
    if (ANIMSEQUENCE_sequenceExists(COLLECT))
        if (const ANIMSEQUENCE_TAG *touch =
                ANIMSEQUENCE_getTagFromSequence(ANIMSEQUENCE_getSequenceFromName(COLLECT), TAG_TOUCH, 2)) {
            addpolarcoordxz(at, touch->h[1], facing + touch->h[0], at);
            ticks += touch->tick;
        }
    at[1] = 0;
    // Stored as an absolute tick: launched at 1000 with a slide of 40, a get-up of 30 and the
    // touch at 6, it is 1076.
    slider->recoveryTick = GAMETIME_getTimer() + ticks;
}

// Every check that can refuse the slide comes before the contact record and the slider are
// changed, so a refused launch just ends the task and sends no event. began is the tacklee the
// task was started with, null if there was none.
void start(PLAYER *slider, PLAYER *began, int32_t direction) {
    ACTOR *actor = slider->actor;
    // Without the slide there is nothing to play or to time a recovery by.
    if (!ANIMSEQUENCE_sequenceExists(SLIDE)) return PLAYERTASK_end_task(slider);
    const ANIMSEQUENCE *slide = ANIMSEQUENCE_getSequenceFromName(SLIDE);
    // With the cheat at 0, a player whose slide animation is still playing cannot launch another.
    if (VAR_getInt("AGGRESSIVE_TACKLE_CHEAT") == 0 && sliding(actor)) return PLAYERTASK_end_task(slider);
    if (!actor->sequence || actor->sequence->type != 1) return PLAYERTASK_end_task(slider);
    TACKLE_fillContact(slider, began);
    slider->tackleSuccess = 0;
    TACKLEEVENT record = eventOf(slider);
    send(EV_TACKLE_START, &record);
    _ACTOR_setFaceAngle__X(actor, direction);
    _ACTOR_playSeqStartFacing__X(actor, slide->id, direction, nullptr, nullptr, 0, 0, 0, slider, 0, SLIDE_BLEND);
    planRecovery(slider, slide, direction);
    // Up to this tick any meeting of feet gets the full treatment in feetContact; from it on, only
    // one with a tacklee who has the ball does.
    slider->contactTick = GAMETIME_getTimer() + ANIMSEQUENCE_getBallReleaseTime(slide);
    // Judged once at the launch, so later turns by either player do not change how the contact is
    // rated.
    slider->fromBehind = TACKLE_isFromBehind(slider, slider->tacklee);
    record.foulFlag = 0;
    // The injury is settled here but applied only if the feet meet. A tacklee taken from
    // Ball.nextPossessor is not evaluated, since began is then null.
    if (began) tackle_info.injury = INJURY_evaluate(slider, began);
    send(EV_TACKLE_BEGIN, &record);
    send(EV_TACKLE_SLIDE, &record);
    slider->taskStep = SLIDESTEP_SLIDING;
    slider->taskTimer = 0;
}

// Records the win, sends the ball off, then takes the tacklee out of play for a moment. The slider
// keeps sliding; finish deals with him later.
void winBall(PLAYER *slider) {
    PLAYER *tacklee = slider->tacklee;
    // If the feet met in an earlier tick, the foul marked then stands and winning the ball
    // afterwards does not clear it.
    if (!tackle_info.feetMet) {
        tackle_info.foul = 0;
        tackle_info.cleanBall = 1;
    }
    slider->tackleSuccess = 1;
    PLAYER *receiver = _AITACKLE_setBallRolling(slider);
    if (!tackle_info.ballHeld) {
        TACKLEEVENT record = eventOf(slider);
        record.receiver = receiver;
        record.outcome = OUTCOME_WON;
        send(EV_TACKLE_OUTCOME, &record);
    }
    // Keeps slide from winning the ball again each tick, and finish from sending a missed outcome.
    tackle_info.ballHeld = 1;
    // The slider is recorded as the last to have had the ball.
    if (tacklee && Ball.possessor == tacklee) BALL_clearPossessorAccidental(tacklee, 0);
    BALL_setPossessor(slider, 0);
    BALL_clearPossessorAccidental(slider, 0);
    BALL_setDribblePossessor(slider);
    if (!tacklee || !tacklee->actor) return;
    const ANIMSEQUENCE *his = tacklee->actor->sequence;
    int32_t tick = 0, facing = 0;
    const int32_t next = his ? ANIMSEQUENCE_getDefaultNextSequence(his, tacklee->actor->mirrored, &tick, &facing) : -1;
    const ANIMSEQUENCE *after = next >= 0 && next < SequenceTable.count ? ANIMSEQUENCE_getSequence(next) : nullptr;
    // His animation is cut short unless it is of type 1 or leads by default into one with bit 0 of
    // its type set. With no valid next sequence, after is null and only his current type counts.
    if (!(his && his->type == 1) && !(after && (after->type & 1))) _ACTOR_interruptCannedAnim__X(tacklee->actor);
    PLAYERTASK_end_task(tacklee);
    PLAYERTASK_setTask(tacklee, TASK_STUN, 1, 0, STUN_AFTER_BALL, 0);
}

// True when the collision code made the two collide, with the given joint of the slider as his
// side of the contact. The two forces are not used further.
bool collide(PLAYER *slider, PLAYER *tacklee, int32_t joint, const int32_t *hit, int32_t kind) {
    int32_t at[3], force1 = 0, force2 = 0;
    TACKLE_getJointCoord(slider, joint, at);
    return AICOLLPP_makePlayersCollide(slider, tacklee, at, hit, 0, kind, &force1, &force2, 1, 1) != 0;
}

void sendCollided(PLAYER *tacklee) {
    BALLPLAYEREVENT record{};
    record.player = tacklee;
    EVENTMGR_SEND(EV_PLAYERS_COLLIDE, &record);
}

void feetContact(PLAYER *slider, PLAYER *tacklee, int32_t kind) {
    int32_t hit[3] = {};
    if (!TACKLE_feetCollided(slider, tacklee, hit)) return;
    // With contactTick 1020, feet meeting at 1010 count against any tacklee; at 1025 they count
    // only if he has the ball, otherwise the light contact below applies.
    if (GAMETIME_getTimer() < slider->contactTick || Ball.possessor == tacklee) {
        // The left shin is tried only when the right one produced no collision.
        if (!collide(slider, tacklee, TACKLEJOINT_SHIN_R, hit, kind) &&
            !collide(slider, tacklee, TACKLEJOINT_SHIN_L, hit, kind))
            return;
        sendCollided(tacklee);
        // Ends the feet tests for the rest of this slide, so one slide stuns or injures him by
        // this path and reports to the rules just once.
        tackle_info.feetMet = 1;
        if (!tackle_info.ballHeld) {
            tackle_info.foul = 1;
            tackle_info.cleanBall = 0;
        }
        if (tackle_info.injury) INJURY_applyInjury(tackle_info.injury, tacklee);
        else _AITACKLE_stunTacklee(slider, tacklee);
        TACKLE_sendRulesEvent(slider, kind);
        // Set even if the ball was never won, so finish then books the tackle in the statistics
        // instead of sending the failed-tackle events.
        slider->tackleSuccess = 1;
        return;
    }
    // The light contact: right shin only, always the clean kind, no injury and no rules event.
    // feetMet stays 0, so a later tick can still collide again.
    if (!collide(slider, tacklee, TACKLEJOINT_SHIN_R, hit, TACKLECONTACT_CLEAN)) return;
    sendCollided(tacklee);
    _AITACKLE_stunTacklee(slider, tacklee);
}

void finish(PLAYER *slider) {
    PLAYER *tacklee = slider->tacklee;
    TACKLEEVENT record = eventOf(slider);
    // A held ball had its outcome sent by winBall, so only the others are rated here.
    if (!tackle_info.ballHeld) {
        record.outcome = TACKLE_missedOutcome(slider, tacklee);
        send(EV_TACKLE_OUTCOME, &record);
    }
    if (!tackle_info.foul) send(EV_TACKLE_END, &record);
    if (!slider->tackleSuccess) _AITACKLE_sendTackleFailedEvents(slider, tacklee, &record);
    else STATS_addTackle(slider->team, slider->slot, static_cast<int32_t>(GameTime.matchSecs), 1);
    INDICATOR_DelIndicator(slider, INDICATOR_TACKLER);
    PLAYERTASK_end_task(slider);
    // The stun is set after the slide task has ended and lasts until the planned recovery:
    // finishing at 1040 with recovery at 1076 gives 36 ticks.
    if (tackle_info.ballHeld)
        PLAYERTASK_setTask(slider, TASK_STUN, 1, 0, slider->recoveryTick - GAMETIME_getTimer(), 0);
}

void slide(PLAYER *slider) {
    ACTOR *actor = slider->actor;
    if (slider->ratings && slider->ratings[AIATTR_TACKLING] == TACKLINGRATING_STAR) {
        // This runs every tick, so the old indicator is removed first to keep them from piling up.
        INDICATOR_DelIndicator(slider, INDICATOR_TACKLER);
        INDICATOR_AddIndicator(slider, INDICATOR_TACKLER, 2, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    const bool followOn = plays(actor, FOLLOW_ON);
    if (!sliding(actor) && !followOn) return finish(slider);
    PLAYER *tacklee = slider->tacklee;
    // The ball can be won only during the slide itself, not in the follow-on, and never from a
    // tacklee with role 0.
    if (!tackle_info.ballHeld && sliding(actor) && !(tacklee && tacklee->role == 0) &&
        (AGGRESSIVETACKLE_checkBallLocationForContact(slider) || AICOLLPB_ballHitPlayer(slider)))
        winBall(slider);
    // Chosen after winBall, so a ball won in this very tick already counts. Ball held, not from
    // behind and no injury gives the clean kind; a slide from behind stays rough even with the
    // ball won.
    const int32_t kind = !slider->fromBehind && tackle_info.ballHeld && tackle_info.injury == 0
                             ? TACKLECONTACT_CLEAN
                             : TACKLECONTACT_ROUGH;
    // The tacklee has the ball back: feetContact now treats it as not won, and a later tick may
    // win it again.
    if (tackle_info.ballHeld && tacklee && Ball.possessor == tacklee) tackle_info.ballHeld = 0;
    if (followOn || tackle_info.feetMet || Game.state != GAMESTATE_INPLAY || !tacklee) return;
    feetContact(slider, tacklee, kind);
}

}  // namespace

int32_t TACKLE_slideDirection(PLAYER *player) {
    const ACTOR *actor = player->actor;
    if (AIPAD *pad = player->pad) {
        if (!CONTROL_isAnalog(pad, AIPADW_LX)) return AIPAD_getDigitalAngle(pad) & 0x3FF;
        int32_t angle = 0;
        // The mask wraps an angle into 0 to 1023: -24 becomes 1000 and 1030 becomes 6.
        return (AIPAD_getAngle(pad, &angle) ? angle : actor->facing) & 0x3FF;
    }
    return TACKLE_computerSlideAim(player, player->tacklee);
}

void PLAYERTASK_aggressiveTackle(PLAYER *player) {
    if (!player || !player->actor) return;
    // Both the tacklee and the aim are read before Ball.nextPossessor is filled in, so a slide
    // launched at nobody is aimed without a tacklee and evaluates no injury.
    PLAYER *began = player->tacklee;
    const int32_t direction = TACKLE_slideDirection(player);
    if (!player->tacklee) player->tacklee = Ball.nextPossessor;
    switch (player->taskStep) {
    case SLIDESTEP_START: return start(player, began, direction);
    case SLIDESTEP_SLIDING: return slide(player);
    default: return;
    }
}
