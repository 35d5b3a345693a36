// Task 46, the chase tackle: set-up, the chase, the launch and the contact
// (see chasetackle.h).
#include "cmn/src/ai/ptask/defend/chasetackle.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/defend/chaseutil.h"
#include "cmn/src/ai/ptask/defend/slideevents.h"
#include "cmn/src/ai/ptask/defend/slidetask.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

// Each call of the handler first leaves the task if play has stopped, a loose ball can be blocked
// or no opponent is next to have the ball. Otherwise it advances a record laid over the player's
// task-local area, which is why the size is checked here. The chase steers the player until a
// tackle is launched. The launch decides at once whether the ball will be won, but
// CHASETACKLE_setSuccessful can still turn a losing tackle before the contact tick, when the ball
// is taken or the tackler is stunned.
static_assert(sizeof(CHASETACKLETASK) <= PLAYER_TASKAREA);

namespace {

enum { START_BLEND = 6, TACKLE_BLEND = 8, REACTION_BLEND = 6, WINNER_LOCKOUT = 20, TACKLE_STYLE = 4 };
enum { OUTCOME_TAKEN = 6, OUTCOME_MISSED = 1, TOUCH_KIND = 2, LOW_LOOSE_BALL = 8 };
// Speeds are 16.16 fixed point: 7.0 and 5.0.
constexpr int32_t SPRINT = 7 << 16, JOG = 5 << 16;

// Gives -1 for a missing sequence, which the callers test so as to leave the current animation
// running.
int32_t idOf(const char *name) { return ANIMSEQUENCE_sequenceExists(name) ? ANIMSEQUENCE_getSequenceIDFromName(name) : -1; }

void send(int32_t id, PLAYER *chaser, PLAYER *dribbler, int32_t result, int32_t outcome) {
    TACKLEEVENT record{};
    record.fouler = chaser;
    record.fouled = dribbler;
    // The start and begin events carry the style; the three sent at contact leave it 0.
    record.foulFlag = id == EV_TACKLE_START || id == EV_TACKLE_BEGIN ? TACKLE_STYLE : 0;
    record.result = result;
    record.outcome = outcome;
    EVENTMGR_SEND(id, &record);
}

void sendContact(PLAYER *chaser, PLAYER *dribbler, int32_t result, int32_t outcome) {
    send(EV_TACKLE_CONTACT, chaser, dribbler, result, 0);
    send(EV_TACKLE_OUTCOME, chaser, dribbler, 0, outcome);
    send(EV_TACKLE_END, chaser, dribbler, 0, 0);
}

// Ends whatever task the player has, so a caller must first copy anything it still needs from his
// task record.
void stun(PLAYER *player, int32_t ticks) {
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_STUN, 1, 0, ticks, ticks);
}

void setUp(PLAYER *player, CHASETACKLETASK *task) {
    ACTOR *actor = player->actor;
    // A task start keeps the task-local area, and a chase is mostly started
    // straight from positioning, whose area may still hold another task's
    // record (an out-of-play reaction's, say): the chase begins with no
    // tackle launched, so the words a launch fills read no sequence and no
    // contact until then.
    *task = CHASETACKLETASK{};
    _ACTOR_setAvoidCollisions__X(actor, 1);
    const int32_t toBall = CHASE_angle(actor->pos, Ball.pos);
    // Only a player with a pad who is in a run (type 1) changes animation here; any other sequence
    // plays on.
    if (actor->sequence && actor->sequence->type == 1 && player->pad) {
        int32_t stick = 0;
        const bool pushed = AIPAD_getAngleNoLock(player->pad, &stick) != 0;
        const int32_t id = idOf(pushed ? "M_JOG" : "M_STAND");
        if (id >= 0)
            _ACTOR_playSeqStartFacing__X(actor, id, pushed ? stick : toBall, nullptr, nullptr, 0, 0, 0, nullptr, 0,
                                         START_BLEND);
    }
    // The mask keeps the angle within 0 to 1023, so -24 is stored as 1000.
    task->stickAngle = toBall & 0x3FF;
    // Remembered so that the chase can end when a player who began it with a pad no longer has
    // one.
    task->human = player->pad ? 1 : 0;
    player->taskStep = CHASESTEP_CHASING;
    player->taskTimer = 0;
}

void launch(PLAYER *player, PLAYER *dribbler, CHASETACKLETASK *task) {
    ACTOR *actor = player->actor;
    int32_t mirror = 0, partner = -1;
    const ANIMSEQUENCE *seq = CHASETACKLE_getTackleAnim(player, dribbler, &mirror, &partner);
    if (!seq) return;  // nothing to tackle with: the chase goes on
    const int32_t c = ANIMSEQUENCE_getBallContactTime(seq) > 0 ? ANIMSEQUENCE_getBallContactTime(seq) : 0;
    task->sequence = seq;
    task->mirrored = mirror;
    task->reactionSeq = partner;
    CHASETACKLE_getTackleTarget(task->point, dribbler, c);
    const int32_t s = CHASE_angle(actor->pos, task->point);
    int32_t d = 0, a = 0, at[3] = {actor->pos[0], 0, actor->pos[2]};
    // Finds where the animation alone would put the tackler at contact, its angle negated when
    // mirrored. The blip below spreads the difference over the c ticks: if the animation carries
    // him 60 towards a point 80 away, it adds the missing 20.
    ANIMATE_getTimeDistAngle(seq, 0, c, 0, 0, 65536, &d, &a);
    addpolarcoordxz(actor->pos, d, s + (mirror ? -a : a), at);
    _ACTOR_playSeqStartFacing__X(actor, seq->id, s, CHASETACKLE_callback, nullptr, 0, 0, mirror, player, 0,
                                 TACKLE_BLEND);
    _ACTOR_smoothBlip__X(actor, task->point[0] - at[0], task->point[2] - at[2], c);
    const int32_t now = GAMETIME_getTimer();
    task->contactTick = now + c;
    // With contact at tick 110, a dribbler whose next touch is at 105 plays the ball first and the
    // tackle fails; with the touch at 110 or later it succeeds. A loose ball is won only below
    // height 8.
    if (Ball.possessor) task->success = DRIBBLE_getNextTouchTime(dribbler) < task->contactTick ? 0 : 1;
    else task->success = task->point[1] < LOW_LOOSE_BALL ? 1 : 0;
    task->ballMotion = Ball.motionCount;
    // A tackle due to fail is registered with the dribbler, with its tick and point; contact()
    // withdraws it by passing a null tackler.
    if (!task->success) DRIBBLE_registerTackler(dribbler, player, task->contactTick, task->point);
    player->ballMotionMark = Ball.motionCount;
    send(EV_TACKLE_START, player, dribbler, 0, 0);
    send(EV_TACKLE_BEGIN, player, dribbler, 0, 0);
    player->taskStep = CHASESTEP_TACKLING;
    player->taskTimer = 0;
}

void takeBall(PLAYER *player, PLAYER *dribbler, const CHASETACKLETASK task) {
    ACTOR *actor = player->actor;
    // Only a winner without a pad gets the lockout of 20 ticks.
    if (!player->pad) player->kickLockoutTick = GAMETIME_getTimer() + WINNER_LOCKOUT;
    // Read before possession is cleared below, as it decides the dribbler's reaction and stun and
    // the result sent.
    const bool hadBall = Ball.possessor == dribbler;
    if (Ball.possessor) BALL_clearPossessorAccidental(Ball.possessor, 0);
    BALL_setPossessor(player, 0);
    STATS_addTackle(player->team, player->slot, static_cast<int32_t>(GameTime.matchSecs), 0);
    if (const ANIMSEQUENCE_TAG *touch = ANIMSEQUENCE_getTagFromSequence(task.sequence, TAG_TOUCH, TOUCH_KIND))
        REALDRIBBLE_launchDribbleTrap(player, const_cast<ANIMSEQUENCE *>(task.sequence), touch, actor->pos,
                                      actor->facing, task.mirrored, actor->seqTime);
    const int32_t r = task.reactionSeq;
    if (hadBall && dribbler->actor) {
        int32_t stunFor = 0;
        // A partner of -1 fails this test: the dribbler then gets no reaction animation and a stun
        // of 0 ticks.
        if (r >= 0 && r < SequenceTable.count) {
            const ANIMSEQUENCE *reaction = ANIMSEQUENCE_getSequence(r);
            const int32_t rc = ANIMSEQUENCE_getBallContactTime(reaction) > 0 ? ANIMSEQUENCE_getBallContactTime(reaction) : 0;
            // The reaction starts at its own contact tick, to line up with the tackle's contact
            // now. One of 30 ticks with contact at 10 leaves a stun of 20.
            _ACTOR_playSeqStartFacing__X(dribbler->actor, r, CHASE_angle(dribbler->actor->pos, Ball.pos), nullptr,
                                         nullptr, 0, 0, task.mirrored, dribbler, rc, REACTION_BLEND);
            stunFor = ANIMSEQUENCE_getSequenceTime(reaction) - rc;
        }
        stun(dribbler, stunFor);
    }
    sendContact(player, dribbler, hadBall ? 1 : 0, OUTCOME_TAKEN);
}

void contact(PLAYER *player, PLAYER *dribbler, CHASETACKLETASK *task) {
    const CHASETACKLETASK words = *task;  // the task's area is cleared when it ends
    if (words.success) {
        // Played since the launch without the dribbling declaring the tackle.
        if (words.ballMotion != Ball.motionCount) return PLAYERTASK_end_task(player);
        return takeBall(player, dribbler, words);
    }
    DRIBBLE_registerTackler(dribbler, nullptr, 0, words.point);
    const int32_t c = ANIMSEQUENCE_getBallContactTime(words.sequence) > 0 ? ANIMSEQUENCE_getBallContactTime(words.sequence) : 0;
    // The stun lasts for what is left of the tackle: 40 ticks with contact at 15 give 25.
    stun(player, ANIMSEQUENCE_getSequenceTime(words.sequence) - c);
    sendContact(player, dribbler, 0, OUTCOME_MISSED);
}

void chase(PLAYER *player, PLAYER *dribbler, CHASETACKLETASK *task) {
    ACTOR *actor = player->actor;
    _ACTOR_setAvoidCollisions__X(actor, 1);
    if (task->human && !player->pad) return PLAYERTASK_end_task(player);
    bool stopped = false;
    if (player->pad) {
        int32_t stick = 0;
        // A centred stick stops the player only after the threshold: with a threshold of 3, three
        // neutral ticks still chase and the fourth stops him. Any push starts the count again.
        if (AIPAD_getAngleNoLock(player->pad, &stick)) {
            player->neutralStickCount = 0;
            task->stickAngle = stick;
        } else if (player->neutralStickCount < VAR_getInt("PAD_STOP_THRESHOLD")) {
            ++player->neutralStickCount;
        } else {
            stopped = true;
        }
    }
    int32_t target[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]};
    int32_t speed = JOG;
    if (player->pad) {
        int32_t permission = 1;
        if (stopped) {
            for (int32_t i = 0; i < 3; ++i) target[i] = actor->pos[i];
        } else {
            // Only this call's answer bears on sprinting; the second call, made when the mark mode
            // variable is set, can change the target alone.
            permission = CHASETACKLE_getTarget(player, dribbler, 1, target);
            if (VAR_getInt("USER_CONTROLLED_MARKMODE") != 0) CHASETACKLE_getTarget(player, dribbler, 0, target);
        }
        if (CONTROL_isSprinting(player) && permission == 1) speed = SPRINT;
    } else if (dribbler->actor && _ACTOR_getReqSpeed__X(dribbler->actor) >= JOG) {
        // Without a pad, the chaser sprints only when the dribbler's requested speed is at least a
        // jog.
        speed = SPRINT;
    }
    _ACTOR_setReqSpeed__X(actor, speed, 0);
    _ACTOR_setPrimaryDest__X(actor, target);
    if (!stopped) {
        // At a sprint he faces where he is running, otherwise he faces the ball.
        _ACTOR_facePos__X(actor, _ACTOR_getReqSpeed__X(actor) == SPRINT ? target : Ball.pos);
        _ACTOR_setSecondaryDest__X(actor, target);
    } else {
        _ACTOR_facePos__X(actor, Ball.pos);
        _ACTOR_setPrimaryDest__X(actor, target);
    }
    // Tested before the jostle, so a tackle takes precedence. If the launch finds no sequence the
    // step stays at chasing and the next call can try again.
    if (CHASETACKLE_shouldSucceed(player, dribbler)) return launch(player, dribbler, task);
    if (!CHASETACKLE_shouldJostle(player, dribbler) || !Ball.possessor) return;
    const int32_t jostle = idOf("JOSTLE_JOG");
    // A missing sequence costs only the animation; the jostle task is set all the same.
    if (jostle >= 0)
        _ACTOR_playSeqStartFacing__X(actor, jostle, actor->facing, nullptr, nullptr, 0, 0, 0, nullptr, 0, START_BLEND);
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_JOSTLE, 1, 0, 0, 0);
}

}  // namespace

CHASETACKLETASK *CHASETACKLE_task(PLAYER *player) { return reinterpret_cast<CHASETACKLETASK *>(player->taskLocal); }

void PLAYERTASK_chaseTackle(PLAYER *player) {
    if (!player || !player->actor) return;
    if (Game.state != GAMESTATE_INPLAY) return PLAYERTASK_end_task(player);
    // A block that starts has already ended this task and set task 53, so the record must not be
    // touched afterwards. It is not tried once a tackle is under way.
    if (!Ball.possessor && player->taskStep < CHASESTEP_TACKLING && BLOCK_findSequence(player)) return;
    PLAYER *dribbler = Ball.nextPossessor;
    // This holds during a launched tackle too: if a teammate becomes next to have the ball, the
    // task ends before contact.
    if (!dribbler || dribbler->team == player->team) return PLAYERTASK_end_task(player);
    CHASETACKLETASK *task = CHASETACKLE_task(player);
    // Set-up moves the step on to chasing, so the first chase runs in this same call; a launch
    // made there is taken up on the next one.
    if (player->taskStep == CHASESTEP_SETUP) setUp(player, task);
    if (player->taskStep == CHASESTEP_CHASING) return chase(player, dribbler, task);
    if (player->taskStep != CHASESTEP_TACKLING) return;
    // Avoidance, kept on during the chase, goes off here so that the tackler is not steered away
    // from the dribbler.
    _ACTOR_setAvoidCollisions__X(player->actor, 0);
    if (GAMETIME_getTimer() < task->contactTick) return;
    contact(player, dribbler, task);
}

void CHASETACKLE_setSuccessful(PLAYER *tackler) {
    // A player who has gone on to another task is left alone, because the same area now belongs to
    // that task's record.
    if (!tackler || tackler->task != TASK_CHASETACKLE) return;
    CHASETACKLETASK *task = CHASETACKLE_task(tackler);
    task->success = 1;
    // contact() gives up a winning tackle if the flight number differs from the recorded one, so
    // it is renewed here to keep a touch made before this call from undoing the win.
    task->ballMotion = Ball.motionCount;
}

// Names the jog as the sequence to go on with and clears the next callback, so it serves once for
// each launch. Block moves pass it too.
int32_t CHASETACKLE_callback(int32_t, int32_t, void **outNextCallback, void *, int32_t *, int32_t *, int32_t *) {
    if (outNextCallback) *outNextCallback = nullptr;
    return ANIMSEQUENCE_getSequenceIDFromName("M_JOG");
}
