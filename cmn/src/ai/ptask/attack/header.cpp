// Task 57, the two-player header (see header.h).
#include "cmn/src/ai/ptask/attack/header.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/ai/ptask/attack/recvplanutil.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

namespace {

enum { PLAYERINFOKIND = 11, CHAINEND = 65535, HEADERWORD = AIPADW_TRIANGLE };

// The record lies in the area that the player's other tasks also use, so it holds a HEADERSTATE
// only while this task owns it.
HEADERSTATE *state(PLAYER *player) { return reinterpret_cast<HEADERSTATE *>(player->taskLocal); }

bool rivalAsks(const HEADERSTATE *h) { return h->rival && DRIBBLE_kickRequest(h->rival)->kickPending; }

// A player without a side counts as the computer's, as does one whose side has no human on it.
bool computerSide(const PLAYER *player) { return !player->side || player->side->humanCount == 0; }

const ANIMSEQUENCE_TAG *playerInfo(const ANIMSEQUENCE *seq) {
    return seq ? ANIMSEQUENCE_getTagFromSequence(seq, TAG_PLAYERINFO, PLAYERINFOKIND) : nullptr;
}

// Looks at what the rival is playing now, so the result changes or becomes null as soon as he
// moves to another sequence.
const ANIMSEQUENCE_TAG *firstBranch(const PLAYER *rival) {
    const ANIMSEQUENCE *seq = rival && rival->actor ? rival->actor->sequence : nullptr;
    return seq ? ANIMSEQUENCE_getTagFromSequence(seq, TAG_FIRSTBRANCH, 0) : nullptr;
}

int32_t lengthOf(const ANIMSEQUENCE *seq) { return seq ? ANIMSEQUENCE_getSequenceTime(seq) : 0; }
int32_t lengthOf(const char *name) { return lengthOf(ANIMSEQUENCE_getSequenceFromName(name)); }

void play(ACTOR *actor, const char *name, int32_t mirror) {
    if (const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequenceFromName(name))
        _ACTOR_playSeqMatchFacing__X(actor, seq->id, nullptr, nullptr, 0, 1, mirror, nullptr, 0, 6);
}

// Ends this task and sends the player back to positioning. Callers return at once, because the
// task area no longer belongs to the header record.
void giveUp(PLAYER *player) {
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_POSITION, 1, 0, 0, 0);
    ACTOR *actor = player->actor;
    if (actor->sequence && actor->sequence->type != 1) _ACTOR_interruptCannedAnim__X(actor);
}

// A human's press of the header button: he goes for the ball, and wins it
// when the rival has asked for his kick by then.
void humanPress(PLAYER *player, HEADERSTATE *h, bool pressedNow) {
    // The press is remembered in pressed until the branch tick. The rival's request is sampled at
    // the moment of the press, so one that comes later does not set wins unless there is another
    // press.
    if (!player->pad || !pressedNow) return;
    if (rivalAsks(h)) h->wins = 1;
    h->pressed = 1;
}

void stun(PLAYER *player, int32_t ticks) {
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_STUN, 1, 0, ticks, 0);
}

// The computer's contest: his heading (s, 1 to 7 for ratings 6 to 0)
// against the ticks since the rival's request was last seen.
void computerDraw(PLAYER *player, HEADERSTATE *h) {
    int32_t range = VAR_getInt("CPU_HEADER_SKILL_RANGE");
    // Keeps the modulo below from dividing by zero when the setting is absent or not positive.
    if (range <= 0) range = 1;
    // A player without ratings is treated as rated 0, which gives the highest s, 7.
    const int32_t s = 7 - (player->ratings ? player->ratings[RATING_HEADING] : 0);
    if (h->rivalRequestTick == -1) {
        h->wins = 1;
        return;
    }
    // The field changes meaning here, from the tick of the last request to the ticks elapsed
    // since.
    h->rivalRequestTick = PLANB_now() - h->rivalRequestTick;
    const int32_t r = static_cast<int32_t>(simrand() % static_cast<uint32_t>(range));
    // With a range of 10 and a rating of 5, s is 2 and the threshold lies between 10 and 19; 15
    // elapsed ticks then set wins for draws 0 to 4.
    if ((s - 1) * range + r < h->rivalRequestTick) h->wins = 1;
}

// The contestant takes the ball: the rival is stunned by his reaction and
// the contestant heads it on from his partner sequence's touch.
void take(PLAYER *player, HEADERSTATE *h, const char *reaction) {
    ACTOR *actor = player->actor;
    PLAYER *rival = h->rival;
    // The dribble record uses the same task area as h, so partner and mirror are copied out before
    // the launch, and h is not read after it.
    ANIMSEQUENCE *partner = const_cast<ANIMSEQUENCE *>(h->partner);
    const int32_t mirror = h->mirror;
    // The header goes where the actor faces unless a pad supplies a direction.
    int32_t aim = actor->facing;
    if (player->pad) AIPAD_getAngleNoLock(player->pad, &aim);
    BALL_clearPossessorAccidental(rival, 0);
    PLAYERTASK_end_task(rival);
    play(rival->actor, reaction, mirror);
    // The stun lasts as long as the reaction, so the rival is free again when it ends; a reaction
    // that cannot be found gives 0 ticks.
    PLAYERTASK_setTask(rival, TASK_STUN, 1, 0, lengthOf(reaction), 0);
    // The same query as in contest(), which calls this only when it found a touch, so touch is not
    // null.
    const ANIMSEQUENCE_TAG *touch = ANIMSEQUENCE_getTagFromSequenceAfterTime(partner, TAG_TOUCH, 2, 0);
    REALDRIBBLE_launchDribbleTrap(player, partner, touch, actor->pos, actor->facing, mirror, actor->seqTime);
    DRIBBLE_setupGenericHeader(player, aim);
}

void miss(PLAYER *player, int32_t mirror) {
    play(player->actor, "TPT_0_0_HEAD_MISS", mirror);
    // The stun covers the length of the missed header.
    stun(player, lengthOf("TPT_0_0_HEAD_MISS"));
    player->flags |= PLAYERFLAG_NOBALL;
}

void contest(PLAYER *player, HEADERSTATE *h) {
    const bool asked = rivalAsks(h);
    // The rival's reaction depends on his request: if he asked for a kick he misses a header,
    // otherwise he stumbles.
    const char *reaction = asked ? "TPT_0_0_HEAD_MISS" : "TPT_STUMBLE_0_0";
    h->rivalTrap = h->partner;
    if (computerSide(player)) computerDraw(player, h);
    // Without a touch in his partner sequence he cannot take the ball.
    const bool canTake = ANIMSEQUENCE_getTagFromSequenceAfterTime(h->partner, TAG_TOUCH, 2, 0) != nullptr;
    // A rival who has not asked loses the ball whatever wins says; against one who has, wins must
    // be set. Either way the partner sequence needs its touch.
    if ((!asked || h->wins) && canTake)
        take(player, h, reaction);
    else
        miss(player, h->mirror);
}

void place(PLAYER *player, HEADERSTATE *h) {
    ACTOR *actor = player->actor;
    HEADER_PLACE chosen;
    if (!HEADER_choosePlace(h->placementTag, h->runPoint, h->facing, h->mirror, actor->pos, &chosen))
        return giveUp(player);
    h->partner = chosen.sequence;
    // The tag now belongs to the chosen partner sequence. join() reads its facing offset from it,
    // so sequence and tag must be replaced together.
    h->placementTag = chosen.tag;
    for (int32_t i = 0; i < 3; ++i) h->runPoint[i] = chosen.point[i];
    // The actor may still be short of the chosen point, so the remaining gap is closed as a slide
    // over HEADER_SLIDETICKS.
    _ACTOR_smoothBlip__X(actor, h->runPoint[0] - actor->pos[0], h->runPoint[2] - actor->pos[2], HEADER_SLIDETICKS);
    if (const ANIMSEQUENCE *stand = ANIMSEQUENCE_getSequenceFromName("TRAP_STAND"))
        _ACTOR_playSeqStartFacing__X(actor, stand->id, h->facing, nullptr, nullptr, 0, 1, h->mirror, nullptr, 0, 6);
    player->taskStep = 2;
}

void run(PLAYER *player, HEADERSTATE *h) {
    ACTOR *actor = player->actor;
    _ACTOR_setPrimaryDest__X(actor, h->runPoint);
    _ACTOR_setSecondaryDest__X(actor, h->runPoint);
    const int32_t d = PLANB_dist(actor->pos, h->runPoint);
    // Far from the spot he runs at speed 7 facing his goal; close to it he slows to 5 and turns
    // toward the ball. The shift by 16 makes these 16.16 fixed-point values.
    if (d < HEADER_NEARRUN) {
        _ACTOR_setReqSpeed__X(actor, 5 << 16, 0);
        _ACTOR_facePos__X(actor, Ball.pos);
    } else {
        _ACTOR_setReqSpeed__X(actor, 7 << 16, 0);
        _ACTOR_facePos__X(actor, h->runPoint);
    }
    // Read before the arrival test, so a press on the tick he arrives is kept.
    humanPress(player, h, CONTROL_justPressed(player->pad, HEADERWORD) != 0);
    if (d >= HEADER_PLACEREACH) return;
    place(player, h);
}

// Step 2: in step with the rival's trap, from the tick after his.
void join(PLAYER *player, HEADERSTATE *h) {
    humanPress(player, h, CONTROL_justPressed(player->pad, HEADERWORD) != 0);
    const ACTOR *rival = h->rival->actor;
    // Waits in step 2 until the rival plays the very trap this header was planned around.
    if (!rival->sequence || !h->rivalTrap || rival->sequence->id != h->rivalTrap->id) return;
    const ANIMSEQUENCE_TAG *b = firstBranch(h->rival);
    // Once the rival is past his first branch there is no contest to join. A trap without that
    // tag, or no partner sequence, ends the attempt as well.
    if (!b || b->tick < rival->seqTime || !h->partner) return giveUp(player);
    const int32_t offset = h->placementTag ? h->placementTag->h[2] : 0;
    // The partner's facing offset changes sign when mirrored. Starting one tick past the rival's
    // current tick keeps the two sequences in step.
    _ACTOR_playSeqStartFacing__X(player->actor, h->partner->id, h->facing + (h->mirror ? -offset : offset),
                                 TWOPLAYER_callback, nullptr, 0, 1, h->mirror, nullptr, rival->seqTime + 1, 6);
    player->taskStep = 3;
}

void branch(PLAYER *player, HEADERSTATE *h) {
    ACTOR *actor = player->actor;
    const ANIMSEQUENCE_TAG *b = firstBranch(h->rival);
    // Checked ahead of the branch test, so a press on the branch tick itself still counts.
    humanPress(player, h, CONTROL_isHeader(player) != 0);
    // The computer contests every header it reaches, as if it had pressed.
    if (computerSide(player)) h->pressed = 1;
    // The contest happens on exactly the branch tick. Once that tick has passed without one, the
    // player is stunned for what remains of his sequence.
    if (h->pressed && b && b->tick == actor->seqTime) return contest(player, h);
    if (b && b->tick < actor->seqTime)
        return stun(player, lengthOf(actor->sequence) - actor->seqTime);
    // Gives up when the ball's motion count has changed since the start, or when the rival plays a
    // sequence without two-player information.
    if (Ball.motionCount != h->flightAtStart || !playerInfo(h->rival->actor->sequence)) giveUp(player);
}

}  // namespace

// Follows a chain in which each tag's h[3] names the next partner sequence, and that sequence's
// own tag holds its distance and angle from the spot. The candidate nearest to from wins, the
// earlier one on a tie. A result of 0 leaves out untouched.
int32_t HEADER_choosePlace(const ANIMSEQUENCE_TAG *first, const int32_t *spot, int32_t facing, int32_t mirror,
                           const int32_t *from, HEADER_PLACE *out) {
    int32_t best = HEADER_PLACEBOUND, found = 0, links = 0;
    // Walks the chain again over the links already taken and reports whether id was among them.
    // This ends a loop: a chain going A, B, A stops at the second A. Those links passed the checks
    // below earlier, so their ids and tags are valid.
    auto seen = [first](int32_t id, int32_t upTo) {
        const ANIMSEQUENCE_TAG *t = first;
        for (int32_t i = 0; i < upTo; ++i) {
            const int32_t earlier = static_cast<uint16_t>(t->h[3]);
            if (earlier == id) return true;
            t = playerInfo(ANIMSEQUENCE_getSequence(earlier));
        }
        return false;
    };
    for (const ANIMSEQUENCE_TAG *t = first; t && links < SequenceTable.count; ++links) {
        // Read as unsigned so that the end mark compares as 65535 rather than -1.
        const int32_t id = static_cast<uint16_t>(t->h[3]);
        if (id == CHAINEND || id >= SequenceTable.count || seen(id, links)) break;
        const ANIMSEQUENCE *q = ANIMSEQUENCE_getSequence(id);
        const ANIMSEQUENCE_TAG *own = playerInfo(q);
        // A sequence without its own tag ends the walk, because the tag is also the link to the
        // next candidate.
        if (!own) break;
        const int32_t distance = static_cast<uint16_t>(own->h[0]), angle = own->h[1];
        const int32_t at[3] = {spot[0], spot[1], spot[2]};
        int32_t candidate[3] = {0, spot[1], 0};
        addpolarcoordxz(at, distance, facing + (mirror ? -angle : angle), candidate);
        const int32_t d = PLANB_dist(from, candidate);
        // best starts at HEADER_PLACEBOUND, so a spot that far away or farther is not taken.
        if (d < best) {
            best = d;
            found = 1;
            out->sequence = q;
            out->tag = own;
            for (int32_t i = 0; i < 3; ++i) out->point[i] = candidate[i];
        }
        t = own;
    }
    return found;
}

// Installed by join() for the partner sequence: when asked for a follow-up it answers with the jog
// from tick 0 and no further callback.
int32_t TWOPLAYER_callback(int32_t, int32_t, void **outNextCallback, void *, int32_t *, int32_t *inoutStartTick,
                           int32_t *) {
    if (outNextCallback) *outNextCallback = nullptr;
    if (inoutStartTick) *inoutStartTick = 0;
    return ANIMSEQUENCE_getSequenceIDFromName("M_JOG");
}

void PLAYERTASK_twoPlayerHeader(PLAYER *player) {
    if (!player->actor) return;
    HEADERSTATE *h = state(player);
    if (!player->pad && player->side && player->side->humanCount > 0) TEAM_multiplayerAutoSwap(player);
    // Refreshed on each call while the rival is asking, so it holds the last tick his request was
    // seen. Step 0 is left out because the field is not set up until then.
    if (player->taskStep >= 1 && rivalAsks(h)) h->rivalRequestTick = PLANB_now();
    if (player->taskStep == 0) {
        h->pressed = h->wins = 0;
        h->flightAtStart = Ball.motionCount;
        // The receiver task 49 named; the game's intended receiver only when
        // it named none (he may not be the one playing the trap).
        if (!h->rival) h->rival = Game.passTarget;
        h->rivalRequestTick = -1;
        h->mirror = player->taskParam1;
        // rivalTrap is read without being set here, so whoever starts this task must have stored
        // it in the record; a trap without player information ends the task at once.
        const ANIMSEQUENCE_TAG *tag = playerInfo(h->rivalTrap);
        if (!h->rival || !h->rival->actor || h->rival == player || !tag) return giveUp(player);
        h->placementTag = tag;
        ACTOR *actor = player->actor;
        if (actor->sequence && actor->sequence->type != 1) _ACTOR_interruptCannedAnim__X(actor);
        // No return follows, so the run toward the spot begins on the same call.
        player->taskStep = 1;
    }
    if (player->taskStep == 1) {
        // The meeting point was planned for one flight of the ball, so a changed motion count
        // makes it useless.
        if (Ball.motionCount != h->flightAtStart) return giveUp(player);
        return run(player, h);
    }
    if (player->taskStep == 2) {
        if (Ball.motionCount != h->flightAtStart) return giveUp(player);
        join(player, h);
        // join() may have given up and handed the player another task, so both task and step are
        // checked before h is used again. When it succeeded, step 3 runs on the same call.
        if (player->task != TASK_TWOPLAYERHEADER || player->taskStep != 3) return;
    }
    if (player->taskStep == 3) branch(player, h);
}
