// Playing sequences on an actor: the play variants and their angle rules,
// the motion request, the client callback that fires tags and walks from
// animation to animation and sequence to sequence, the ball hand-over, face
// and hand animations, script animations, multi-player sequences and blips.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/mo/mosecondary.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/moworld.h"
#include "core/intmath.h"
#include "core/print.h"

namespace {

// Turns a request to play a sequence into a running motion state and keeps it going from there.
// The play variants go through playSeq, which sets the sequence and works out an angle, then hands
// one entry to _ACTOR_playAnim__X; that fills the shared Animate.request and crossfades into the
// actor's mostate slot. The callback placed in the request handles ball flags, tags, the step to
// the next entry or sequence, and secondaries, so it can re-enter the same path. startAnimTick
// carries the start within the entry between these steps. Positions exist in 16.16 and in whole
// units and are moved together.
enum { MODE_CUT = 2 };
enum : uint32_t { CLEARED = 0xAC000 };
// The client callback may play the next sequence, whose first callback may
// end it again: a chain of entries too short to play ends here.
constexpr int32_t MAXCHAIN = 8;
// One counter shared by the actors. endOfEntry raises it around the follow-on play and lowers it
// afterwards, so it measures nesting, not a total: depths 0 to 7 may start another entry, and a
// call at depth 8 returns at once.
int32_t chainDepth;

// How playSeq gets the angle: taken from the caller, chosen to keep the actor's present facing,
// chosen so the actor faces a given way at the start, or chosen so the entry travels the way the
// actor is moving.
enum VARIANT { AT_ANGLE, MATCH_FACING, START_FACING, MATCH_MOVEMENT };

uint32_t timeFraction() { return ACTOR_callbacks.fixedFrameTime ? ACTOR_callbacks.fixedFrameTime() : 0; }

// A first play needs a motion state from the pool: without one the actor
// keeps what it plays.
bool canPlay(const ACTOR *actor, int32_t what) {
    if (actor->mostate || (pMo && pMo->freeCount > 0)) return true;
    PRINT_string(PRINT_ALERT, "ACTOR %d: no free motion state, %d not played\n", static_cast<int>(actor->id),
                 static_cast<int>(what));
    return false;
}

// The parent is read as a PLAYER only for ids below ACTOR_PLAYERS. Other actors give null, which
// startSequence passes on when it asks for the translation scale.
const PLAYER *playerOf(const ACTOR *actor) {
    return actor->id < ACTOR_PLAYERS ? static_cast<const PLAYER *>(actor->parent) : nullptr;
}

int32_t facingAt(const ANIMSEQUENCE *seq, int32_t i, int32_t t, int32_t mirror) {
    return ANIMSEQUENCE_getAnimationFacingAngle(seq, i, t, mirror);
}

// Starts the sequence: clocks, face layer, translation scale and the tick
// within the entry that plays at startTick; returns that entry.
int32_t startSequence(ACTOR *actor, ANIMSEQUENCE *seq, int32_t startTick, VARIANT v) {
    actor->sequence = seq;
    // Puts the previous time before tick 0, so the window startSecondaries hands to its query
    // opens ahead of the first tick.
    actor->prevSeqTime = -1;
    // MATCH_MOVEMENT leaves the three clocks running from the earlier play; startTick then only
    // picks the entry and the tick within it.
    if (v != MATCH_MOVEMENT) actor->seqTime = actor->seqClock = actor->seqRateBase = startTick;
    MOSECONDARY_reset(actor->moSecondaryState, 0);
    // The reset above must come first, since it would wipe the ambient face set here. A sequence
    // without the tag, or a face name with no animation, stays with the reset state.
    if (const ANIMSEQUENCE_TAG *t = ANIMSEQUENCE_getTagFromSequence(seq, TAG_AMBIENTFACE, 5)) {
        const int32_t face = MOSECONDARY_getAnimationID(t->s[0], 1);
        if (face >= 0) MOSECONDARY_setFaceAmbient(actor->moSecondaryState, face, 1.0f);
    }
    actor->transScale = PLAYER_determineTranslationScale(playerOf(actor), seq->type, seq->flags);
    const int32_t i = ANIMSEQUENCE_getAnimationAtTime(seq, startTick);
    const ANIMSEQUENCE_ANIM &e = seq->anims[i];
    // Outside MATCH_FACING this is the distance past the entry's first tick. With offset 30, first
    // 10 and startTick 45 it is 5; _ACTOR_playAnim__X adds first back and starts at animation tick
    // 15, which is 45 - 30.
    actor->startAnimTick = v == MATCH_FACING ? startTick : startTick - (e.offset + e.first);
    return i;
}

// Solves for the play angle at which the entry's facing at its start tick equals the actor's. With
// facing 300, an entry that starts at 100 and has turned 20 by startAnimTick gives 180, and 180 +
// 120 is 300 again. It reads actor->sequence and startAnimTick, so both must be set before the
// call.
int32_t matchFacingAngle(const ACTOR *actor, int32_t i, int32_t mirror) {
    const ANIMSEQUENCE *seq = actor->sequence;
    return actor->facing -
           (facingAt(seq, i, ANIMSEQ_QSTART, mirror) + ANIMSEQUENCE_getAnimationRelFacingAngle(seq, i, actor->startAnimTick, mirror));
}

// The travel direction of the entry over its first two ticks, or its
// facing when it does not travel; 1,024 a turn.
float travelDirection(const ACTOR *actor, int32_t i, int32_t mirror) {
    float dist, turns;
    ANIMSEQUENCE_getAnimationTimeDistAngle(actor->sequence, i, 0, 2, 0, 0, mirror, actor->transScale, &dist, &turns);
    if (dist == 0.0f) return static_cast<float>(facingAt(actor->sequence, i, ANIMSEQ_QSTART, mirror));
    return turns * 1024.0f;
}

// Turns the entry so that its travel falls on the actor's movement: moving at 256 with an entry
// that travels at 64 gives 192. It also records the movement angle as seqStartFacing, so it is not
// a pure query.
int32_t matchMovementAngle(ACTOR *actor, int32_t i, int32_t mirror) {
    const int32_t move = _ACTOR_getMoveAngle__X(actor);
    actor->seqStartFacing = static_cast<int16_t>(move);
    return static_cast<int32_t>(static_cast<float>(move) - travelDirection(actor, i, mirror));
}

// Shared body of the four sequence variants. The refusals come before any write, so a refused play
// leaves the actor as it was. startSequence must run before the switch, because the angle rules
// read the sequence, startAnimTick and transScale it stores.
void playSeq(ACTOR *actor, int32_t seqId, VARIANT v, int32_t angle, ACTORANIMFN callback, ACTORTAGFN tagCb,
             int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t startTick, int32_t blend) {
    // Ids outside the loaded table (none loaded at all, or a link of the
    // table's own data gone wrong) name nothing to play.
    if (seqId < 0 || seqId >= SequenceTable.count) {
        PRINT_string(PRINT_ALERT, "ACTOR %d: no sequence %d to play\n", static_cast<int>(actor->id), static_cast<int>(seqId));
        return;
    }
    if (!canPlay(actor, seqId)) return;
    ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(seqId);
    const int32_t i = startSequence(actor, seq, startTick, v);
    switch (v) {
    case AT_ANGLE:
        actor->mirrored = mirror;
        // Set from the first entry's flag, even when startTick lands in a later entry. The other
        // variants leave criticalRegion alone here; nextSequence sets it itself when a callback
        // has picked the sequence.
        actor->criticalRegion = seq->animCount && (seq->anims[0].flags & ANIMSEQ_CRITICAL) ? 1 : 0;
        actor->seqStartFacing = static_cast<int16_t>(angle);
        break;
    case MATCH_FACING:
        angle = matchFacingAngle(actor, i, mirror);
        actor->seqStartFacing = static_cast<int16_t>(actor->facing);
        break;
    case START_FACING: {
        // The entry's start facing plus what it turns between tick 0 and the start tick. If it
        // faces 100 at tick 0 and at its start, and 130 at the start tick, a is 130, and a wanted
        // facing of 200 gives angle 70.
        const int32_t a = facingAt(seq, i, actor->startAnimTick, mirror) - facingAt(seq, i, 0, mirror) +
                          facingAt(seq, i, ANIMSEQ_QSTART, mirror);
        const int32_t f = ACTOR_fold(angle);
        angle = f - a;
        actor->facing = f;
        actor->seqStartFacing = static_cast<int16_t>(f);
        break;
    }
    case MATCH_MOVEMENT:
        // An actor at rest has no movement direction to align with, so it keeps its facing
        // instead.
        if (actor->speed) angle = matchMovementAngle(actor, i, mirror);
        else {
            angle = matchFacingAngle(actor, i, mirror);
            actor->seqStartFacing = static_cast<int16_t>(actor->facing);
        }
        break;
    }
    _ACTOR_playAnim__X(actor, i, angle, callback, tagCb, mode, keep, mirror, data, blend);
}

// Takes x and z from the motion state, so the next play starts where this one has carried the
// body. The height comes from scriptAnimYOffset, in whole units, and not from the state.
void copyRootPosition(ACTOR *actor, MOSTATE *state) {
    int32_t p[3];
    MOSTATE_getPositionFast(state, p);
    actor->fixedX = p[0];
    actor->fixedZ = p[2];
    actor->fixedY = actor->scriptAnimYOffset << 16;
    actor->x = ACTOR_round(p[0]);
    actor->y = actor->scriptAnimYOffset;
    actor->z = ACTOR_round(p[2]);
}

// The held position is read and reported before the contact flag is cleared. letGoBall is called
// even when the actor was not in contact; only the position report depends on it.
void releaseBall(ACTOR *actor) {
    if (actor->inContactWithBall) {
        int32_t ball[3];
        ACTOR_heldBall(actor, ball);
        if (ACTOR_callbacks.ballPosition) ACTOR_callbacks.ballPosition(ball);
    }
    actor->inContactWithBall = 0;
    if (ACTOR_callbacks.letGoBall) ACTOR_callbacks.letGoBall();
}

// Acts on a copy of the flags taken before they are cleared. MOSTATE_RELEASED is cleared only if
// the state has wrapped. When release and held are both set, release wins and contact ends.
[[gnu::always_inline]] inline void handleMotionFlags(ACTOR *actor, MOSTATE *state) {
    const uint32_t f = MOSTATE_getFlags(state);
    MOSTATE_clearFlags(state, CLEARED | (f & MOSTATE_WRAPPED ? MOSTATE_RELEASED : 0u));
    if (f & MOSTATE_RELEASE) releaseBall(actor);
    else if (f & MOSTATE_HELD) actor->inContactWithBall = 1;
}

// Converts the state's time, in 1/256 steps, to sequence ticks and fires the tags in the window
// after prev up to and including now. With offset 30, rate 2, elapsed 20 and a frame of 1, now is
// 40 and prev 39, so a tag at 40 fires and one at 39 does not. A zero rate is refused because it
// is the divisor.
void fireTags(ACTOR *actor, MOSTATE *state) {
    const ANIMSEQUENCE *seq = actor->sequence;
    const ANIMSEQUENCE_ANIM *e = actor->anim;
    if (!actor->tagCallback || !seq || !e || e->rate == 0.0f) return;
    const float elapsed = static_cast<float>(MOSTATE_getElapsedTime(state)) / 256.0f;
    const float frame = static_cast<float>(MOSTATE_getTimePerFrame(state)) / 256.0f;
    const int32_t now = static_cast<int32_t>(e->offset + elapsed / e->rate);
    const int32_t prev = static_cast<int32_t>(e->offset + (elapsed - frame) / e->rate);
    for (int32_t k = 0; k < seq->tagCount; k++) {
        const int32_t t = seq->tags[k]->tick;
        if (prev < t && t <= now) actor->tagCallback(actor->parent, &seq->tags[k]);
    }
}

// Picks what follows a finished sequence. The sequence's own data proposes the id, start tick and
// turn; an animCallback may replace these, the facing and the mirroring, and may supply the
// callback for the next play. The root position is copied first so the body continues from where
// it stands.
void nextSequence(ACTOR *actor, MOSTATE *state) {
    copyRootPosition(actor, state);
    const ANIMSEQUENCE *seq = actor->sequence;
    int32_t startTick = seq->nextTick, change = 0, mirrored = actor->mirrored;
    int32_t next = ANIMSEQUENCE_getDefaultNextSequence(seq, mirrored, &startTick, &change);
    int32_t facing = actor->facing + change;
    void *nextCallback = nullptr;
    if (actor->animCallback) {
        next = actor->animCallback(seq->id, next, &nextCallback, actor->animCallbackData, &facing, &startTick, &mirrored);
        // An answer outside the table repeats the sequence that just ended. Without a callback the
        // proposed id goes on unchanged, and playSeq refuses it if it is out of range.
        if (next < 0 || next >= SequenceTable.count) next = seq->id;
        actor->animIndex = 0;
        actor->sequence = ANIMSEQUENCE_getSequence(next);
        actor->criticalRegion = actor->sequence->animCount && (actor->sequence->anims[0].flags & ANIMSEQ_CRITICAL) ? 1 : 0;
    }
    if (actor->sequence->type == 1) actor->moveSeq = actor->sequence;
    actor->prevSeqTime = -1;
    actor->seqTime = actor->seqClock = actor->seqRateBase = startTick;
    ACTORANIMFN cb = reinterpret_cast<ACTORANIMFN>(nextCallback);
    void *data = actor->animCallbackData;
    // An unchanged facing is matched to the body as it is now; a changed one is imposed at the
    // start. Both pass no tag callback, so tags stop firing after this step, and a blend of -1,
    // which takes the ending entry's blend.
    if (facing == actor->facing)
        _ACTOR_playSeqMatchFacing__X(actor, next, cb, nullptr, 0, 1, mirrored, data, startTick, -1);
    else
        _ACTOR_playSeqStartFacing__X(actor, next, facing, cb, nullptr, 0, 1, mirrored, data, startTick, -1);
}

void endOfEntry(ACTOR *actor, MOSTATE *state) {
    const ANIMSEQUENCE *seq = actor->sequence;
    const ANIMSEQUENCE_ANIM *e = actor->anim;
    if (!seq || !e) return;
    // The follow-on starts blend ticks before the entry's end so the two overlap in the fade:
    // offset 30, last 50 and blend 8 give tick 72. A state already marked finished moves on
    // whatever the clock says.
    const int32_t at = e->offset + e->last - e->blend;
    if (actor->seqTime < at && !(MOSTATE_getFlags(state) & MOSTATE_FINISHED)) return;
    if (chainDepth >= MAXCHAIN) return;
    ++chainDepth;
    // Within a sequence the next entry keeps the callbacks, their data and the mirroring; after
    // the last entry the choice passes to nextSequence.
    if (actor->animIndex + 1 < seq->animCount) {
        copyRootPosition(actor, state);
        _ACTOR_playAnimMatchFacing__X(actor, actor->animIndex + 1, actor->animCallback, actor->tagCallback, 0, 1,
                                      actor->mirrored, actor->animCallbackData, -1);
    } else {
        nextSequence(actor, state);
    }
    --chainDepth;
}

void startSecondaries(ACTOR *actor, MOSTATE *state) {
    if (!actor->sequence) return;
    const ANIMSEQUENCE_SECONDARY *found[2];
    const int32_t n = ANIMSEQUENCE_isAtSecondaryAnimation(state, actor->sequence, actor->prevSeqTime, actor->seqTime, found);
    // found has room for two, so the loop stops there even if the count returned is larger.
    for (int32_t k = 0; k < n && k < 2; k++) {
        const ANIMSEQUENCE_SECONDARY *s = found[k];
        // An entry whose animation is missing from the bank has none to add.
        if (!s || s->index == ANIMSEQ_NONE) continue;
        // The range is passed relative to the secondary's start: start 5, first 12 and last 40
        // become 7 and 35.
        MOSECONDARY_add(actor->moSecondaryState, s->index, s->first - s->start, s->last - s->start, 0,
                        s->hand ? 0 : 1, -1, s->rate);
    }
}

}  // namespace

// The cached stand sequence counts only if it points into the loaded table; otherwise the name is
// looked up. With no table the result is -1, which playSeq refuses.
int32_t ACTOR_standSequenceId() {
    const ANIMSEQUENCE_TABLE &t = SequenceTable;
    if (!t.sequences || t.count <= 0) return -1;
    const ANIMSEQUENCE *s = Animate.standSequence;
    if (s >= t.sequences && s < t.sequences + t.count) return s->id;
    return ANIMSEQUENCE_getSequenceIDFromName("M_STAND");
}

MOSTATE *_ACTOR_oneTimeCannedCallback(MOSTATE *state) {
    ACTOR *actor = static_cast<ACTOR *>(MOSTATE_getClientPtr(state));
    if (!actor) return state;
    // The next entry or sequence may start here with a blend, putting a new
    // head before this state (now the fading one): the slot that held the
    // head must take the new head, or the new state is lost and this one
    // stays a blend's source for good, never advanced again.
    const bool wasHead = state == actor->mostate;
    // The order matters. Tags must fire before endOfEntry, which can replace the sequence, entry
    // and tag callback they are read from. Secondaries come last, so they are looked up in the
    // sequence now playing and against the current head.
    handleMotionFlags(actor, state);
    fireTags(actor, state);
    endOfEntry(actor, state);
    MOSTATE *head = actor->mostate ? actor->mostate : state;
    startSecondaries(actor, head);
    return wasHead ? head : state;
}

// Script animations need only the ball flags handled: they have no tags to fire and no following
// entry, so the state goes back unchanged.
MOSTATE *_ACTOR_scriptAnimCallback(MOSTATE *state) {
    if (ACTOR *actor = static_cast<ACTOR *>(MOSTATE_getClientPtr(state))) handleMotionFlags(actor, state);
    return state;
}

// Starts one entry of actor->sequence, which must already be set. The angle is the one before the
// entry's own facing is added; startAnimTick is used here and then cleared.
void _ACTOR_playAnim__X(ACTOR *actor, int32_t animIndex, int32_t angle, ACTORANIMFN callback, ACTORTAGFN tagCb,
                        int32_t mode, int32_t, int32_t mirror, void *data, int32_t blend) {
    if (!canPlay(actor, animIndex)) return;
    const int32_t a = ACTOR_fold(angle);
    actor->mirrored = mirror;
    ANIMSEQUENCE_ANIM *e = &actor->sequence->anims[animIndex];
    // A blend of -1 means that of the entry being left, so it must be read before actor->anim is
    // overwritten below. With no earlier entry it is 0.
    if (blend == -1) blend = actor->anim ? actor->anim->blend : 0;
    actor->animCallback = callback;
    actor->tagCallback = tagCb;
    actor->animIndex = animIndex;
    actor->anim = e;
    actor->animCallbackData = data;
    actor->scriptAnim = actor->inContactWithBall = 0;
    actor->scriptAnimYOffset = 0;
    actor->rateScale = static_cast<int32_t>(e->rate * 65536.0f);
    MOREQ &r = Animate.request;
    r.row = e->anim;
    r.word2 = 0;
    // Two mirrorings cancel: an entry with bit 15 set plays unmirrored when a mirrored play is
    // asked for.
    r.flags = (e->flags >> 15) ^ (mirror ? 1u : 0u);
    const float rate = e->rate * 65536.0f;
    // The start in 1/256 steps of animation time: a tick times the 16.16 rate, shifted down by 8.
    // First 10 and startAnimTick 5 at rate 1.5 give 3840 + 1920 = 5760, which is 22.5 ticks, plus
    // the fraction of the current tick.
    r.start = (static_cast<int32_t>(static_cast<float>(e->first) * rate) >> 8) +
              (static_cast<int32_t>(static_cast<float>(actor->startAnimTick) * rate) >> 8) +
              static_cast<int32_t>(timeFraction() >> 8);
    r.clientValue = animIndex;
    r.clientData = actor;
    r.callback = _ACTOR_oneTimeCannedCallback;
    // Mirroring flips the sign of the entry's own facing: angle 100 with facing 30 gives 130, or
    // 70 mirrored. invokeAngle below keeps the plain 100.
    r.angle = ACTOR_fold(a + (mirror ? -e->facing : e->facing));
    r.pos[0] = actor->fixedX;
    r.pos[2] = actor->fixedZ;
    actor->invokeAngle = static_cast<int16_t>(a);
    if (mode == MODE_CUT || !Animate.initialised) blend = 0;
    // Cleared before the crossfade, so that a later entry played on its own, as endOfEntry does,
    // begins at its first tick and not at this start offset.
    actor->startAnimTick = 0;
    MOSTATE_xfade(&actor->mostate, &r, blend * 256);
    if (!actor->mostate) return;
    MOSTATE_setZRootScale(actor->mostate, actor->transScale);
    MOSTATE_setRateScale(actor->mostate, actor->rateScale);
}

void _ACTOR_playSequence__X(ACTOR *actor, int32_t seqId, int32_t angle, ACTORANIMFN callback, ACTORTAGFN tagCb,
                            int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t startTick, int32_t blend) {
    playSeq(actor, seqId, AT_ANGLE, angle, callback, tagCb, mode, keep, mirror, data, startTick, blend);
}

void _ACTOR_playSeqMatchFacing__X(ACTOR *actor, int32_t seqId, ACTORANIMFN callback, ACTORTAGFN tagCb, int32_t mode,
                                  int32_t keep, int32_t mirror, void *data, int32_t startTick, int32_t blend) {
    playSeq(actor, seqId, MATCH_FACING, 0, callback, tagCb, mode, keep, mirror, data, startTick, blend);
}

void _ACTOR_playSeqStartFacing__X(ACTOR *actor, int32_t seqId, int32_t facing, ACTORANIMFN callback, ACTORTAGFN tagCb,
                                  int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t startTick,
                                  int32_t blend) {
    playSeq(actor, seqId, START_FACING, facing, callback, tagCb, mode, keep, mirror, data, startTick, blend);
}

void _ACTOR_playSeqMatchMovement__X(ACTOR *actor, int32_t seqId, ACTORANIMFN callback, ACTORTAGFN tagCb,
                                    int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t startTick,
                                    int32_t blend) {
    playSeq(actor, seqId, MATCH_MOVEMENT, 0, callback, tagCb, mode, keep, mirror, data, startTick, blend);
}

void _ACTOR_playAnimMatchFacing__X(ACTOR *actor, int32_t animIndex, ACTORANIMFN callback, ACTORTAGFN tagCb,
                                   int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t blend) {
    const int32_t angle = matchFacingAngle(actor, animIndex, mirror);
    _ACTOR_playAnim__X(actor, animIndex, angle, callback, tagCb, mode, keep, mirror, data, blend);
}

void _ACTOR_playAnimMatchMovement__X(ACTOR *actor, int32_t animIndex, ACTORANIMFN callback, ACTORTAGFN tagCb,
                                     int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t blend) {
    if (!actor->speed) {
        _ACTOR_playAnimMatchFacing__X(actor, animIndex, callback, tagCb, mode, keep, mirror, data, blend);
        return;
    }
    const int32_t angle = matchMovementAngle(actor, animIndex, mirror);
    _ACTOR_playAnim__X(actor, animIndex, angle, callback, tagCb, mode, keep, mirror, data, blend);
}

// Cuts to the stand sequence without a blend or callbacks, and drops any smooth blip still
// running.
void _ACTOR_clearAnim__X(ACTOR *actor) {
    actor->smoothBlipTicks = 0;
    _ACTOR_playSeqMatchMovement__X(actor, ACTOR_standSequenceId(), nullptr, nullptr, MODE_CUT, 0, 0, nullptr, 0, -1);
}

// Unlike _ACTOR_clearAnim__X, this fades to the stand sequence over 8 ticks and keeps the actor's
// facing even while it moves.
void _ACTOR_interruptCannedAnim__X(ACTOR *actor) {
    actor->flags |= ACTORFLAG_DISCONTINUITY;
    _ACTOR_playSeqMatchFacing__X(actor, ACTOR_standSequenceId(), nullptr, nullptr, 0, 0, 0, nullptr, 0, 8);
}

void _ACTOR_playMultiPlayerAnimMatchFacing__X(ACTOR **actors, int32_t count, int32_t seqId, int32_t offsetX,
                                              int32_t offsetZ, int32_t ticks, int32_t mirror, ACTORANIMFN callback,
                                              void *data, int32_t blend) {
    _ACTOR_playMultiPlayerAnimMatchFacingExcludeFirst__X(actors, count, seqId, offsetX, offsetZ, ticks, mirror,
                                                         callback, data, 0, blend);
}

// Walks a chain of sequences linked by their player info tags: h[3] names the partner's sequence,
// whose own tag gives distance, bearing and facing relative to the lead. Lead facing 200, bearing
// 100 and turn 512 give 300 and 712; mirrored, the signs flip to 100 and -312. A null actor, a
// missing tag or an ANIMSEQ_NONE link ends the walk.
void _ACTOR_playMultiPlayerAnimMatchFacingExcludeFirst__X(ACTOR **actors, int32_t count, int32_t seqId,
                                                          int32_t offsetX, int32_t offsetZ, int32_t ticks,
                                                          int32_t mirror, ACTORANIMFN callback, void *data,
                                                          int32_t excludeFirst, int32_t blend) {
    const int32_t s = mirror ? -1 : 1;
    const ANIMSEQUENCE_TAG *tag = ANIMSEQUENCE_getTagFromSequence(ANIMSEQUENCE_getSequence(seqId), TAG_PLAYERINFO, 11);
    ACTOR *lead = actors[0];
    if (!excludeFirst) _ACTOR_playSeqMatchFacing__X(lead, seqId, callback, nullptr, 0, 1, mirror, data, 0, blend);
    // The chain is at most as long as the table, whatever the data says.
    for (int32_t i = 1; i < count && i <= SequenceTable.count && actors[i] && tag; i++) {
        const uint16_t next = static_cast<uint16_t>(tag->h[3]);
        if (next == ANIMSEQ_NONE) break;
        const ANIMSEQUENCE_TAG *own = ANIMSEQUENCE_getTagFromSequence(ANIMSEQUENCE_getSequence(next), TAG_PLAYERINFO, 11);
        if (!own) break;
        int32_t place[3] = {0, 0, 0};
        addpolarcoordxz(lead->pos, own->h[0], lead->facing + s * own->h[1], place);
        ACTOR *partner = actors[i];
        // The partner is turned first because the play that follows matches its facing. The
        // remaining distance to its place is then spread over the given ticks instead of being
        // jumped.
        _ACTOR_blipFaceAngle__X(partner, lead->facing + s * own->h[2]);
        _ACTOR_playSeqMatchFacing__X(partner, next, callback, nullptr, 0, 1, mirror, data, 0, blend);
        _ACTOR_smoothBlip__X(partner, offsetX + place[0] - partner->x, offsetZ + place[2] - partner->z, ticks);
        tag = own;
    }
}

int32_t _ACTOR_setScriptAnim__X(ACTOR *actor, int32_t animId, int32_t angle, int32_t startTime, int32_t blendTicks,
                                int32_t mirror) {
    // Script ids start at the sequence count; below it there is no script
    // animation to play.
    const int32_t d = animId - SequenceTable.count;
    // The id past the sequence count splits into a slot and an entry within it. Bad ids, empty
    // slots and a lack of motion states return -1 before the actor is changed.
    if (d < 0 || d / ANIMATE_DYNAMICENTRIES >= ANIMATE_DYNAMICSLOTS) return -1;
    const ANIMATE_DYNAMICENTRY *table =
        static_cast<const ANIMATE_DYNAMICENTRY *>(Animate.dynamic[d / ANIMATE_DYNAMICENTRIES]);
    if (!table || !canPlay(actor, animId)) return -1;
    const ANIMATE_DYNAMICENTRY &e = table[d % ANIMATE_DYNAMICENTRIES];
    const uint32_t mirrorBit = (e.flags & 0x8000u) ^ (mirror ? 0x8000u : 0u);  // play mirrored
    // A blend of zero or less becomes 2 ticks, so a script animation does not start as a cut
    // through this argument.
    const int32_t blend = blendTicks > 0 ? blendTicks : 2;
    actor->sequence = ANIMSEQUENCE_getSequenceFromName("SCRIPT_SEQ");
    actor->criticalRegion = actor->scriptAnim = 1;
    actor->inContactWithBall = 0;
    actor->invokeAngle = static_cast<int16_t>(angle);
    actor->seqStartFacing = static_cast<int16_t>(actor->facing);
    actor->rateScale = 0x10000;
    actor->animCallback = nullptr;
    actor->tagCallback = nullptr;
    actor->scriptAnimYOffset = 0;
    MOREQ &r = Animate.request;
    r.row = e.row;
    r.word2 = 0;
    r.flags = (mirrorBit >> 15) | 0x2004;
    r.start = static_cast<int32_t>(static_cast<uint32_t>(startTime) << 8) + static_cast<int32_t>(timeFraction() >> 8);
    r.clientValue = animId;
    r.clientData = actor;
    r.callback = _ACTOR_scriptAnimCallback;
    r.angle = angle;
    r.pos[0] = actor->fixedX;
    r.pos[2] = actor->fixedZ;
    MOSTATE_xfade(&actor->mostate, &r, blend * 256);
    if (actor->mostate) MOSTATE_setZRootScale(actor->mostate, 0x10000);
    return animId;
}

// Steps a script animation once, and does nothing for other plays. The turn rate is added to
// invokeAngle on each call; angle and rate are set before the advance so that this step uses them.
void _ACTOR_scriptCatchupPlay__X(ACTOR *actor) {
    if (!actor->scriptAnim || !actor->mostate) return;
    if (actor->scriptAnimTurnRate) {
        actor->invokeAngle = static_cast<int16_t>(actor->invokeAngle + actor->scriptAnimTurnRate);
        MOSTATE_setAngle(actor->mostate, actor->invokeAngle);
    }
    MOSTATE_setRateScale(actor->mostate, actor->rateScale);
    MOSTATE_advanceAnim(&actor->mostate);
}

void _ACTOR_advanceSeqTime__X(ACTOR *actor, int32_t ticks) { actor->seqTimeAdvance = ticks; }

// Moves the actor at once to a point in whole units, leaving the height alone. The shift is done
// unsigned so negative coordinates are well defined.
void _ACTOR_blip__X(ACTOR *actor, const int32_t *pos) {
    actor->fixedX = static_cast<int32_t>(static_cast<uint32_t>(pos[0]) << 16);
    actor->fixedZ = static_cast<int32_t>(static_cast<uint32_t>(pos[2]) << 16);
    actor->x = pos[0];
    actor->z = pos[2];
    if (actor->dest) _ACTOR_calcDistToDest(actor);
    // The motion state must move too, or copyRootPosition would bring the old place back at the
    // next entry.
    if (actor->mostate) MOSTATE_setPosition(actor->mostate, actor->fixedPos);
}

void _ACTOR_hardBlip__X(ACTOR *actor, const int32_t *pos, const int32_t *facePoint) {
    const int32_t at[3] = {pos[0], pos[1], pos[2]};  // may be the actor's own
    _ACTOR_blip__X(actor, at);
    // Speed is zeroed and the facing set before _ACTOR_clearAnim__X: at rest its movement match
    // falls back to the facing, so the stand takes the new direction and not the old movement.
    actor->speed = actor->velX = actor->velZ = 0;
    _ACTOR_setPrimaryDest__X(actor, at);
    if (facePoint) _ACTOR_blipFaceTowardsPos__X(actor, facePoint);
    _ACTOR_clearAnim__X(actor);
    _ACTOR_updateMotion(actor, 1, facePoint ? 1 : 0);
    actor->flags |= ACTORFLAG_DISCONTINUITY;
}

// Stores a 16.16 step for each tick: 30 units over 12 ticks is 2.5, or 163840. No ticks or no
// distance cancels a blip in progress and returns 0, which also avoids dividing by zero.
int32_t _ACTOR_smoothBlip__X(ACTOR *actor, int32_t dx, int32_t dz, int32_t ticks) {
    if (ticks == 0 || (dx == 0 && dz == 0)) {
        actor->smoothBlipX = actor->smoothBlipZ = actor->smoothBlipTicks = 0;
        return 0;
    }
    const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(ticks) << 16);
    actor->smoothBlipX = fixeddiv(static_cast<int32_t>(static_cast<uint32_t>(dx) << 16), t);
    actor->smoothBlipZ = fixeddiv(static_cast<int32_t>(static_cast<uint32_t>(dz) << 16), t);
    actor->smoothBlipTicks = ticks;
    return 1;
}

// Measures the animation's move over one tick, from e + 1 to e + 2, and turns it by invokeAngle.
// If the query fails it returns 0 and leaves out unwritten.
int32_t _ACTOR_getBallVel__X(ACTOR *actor, int32_t *out) {
    const int32_t e = _ACTOR_getAnimTime__X(actor);
    int32_t d, a;
    if (ANIMATE_getTimeDistAngle(actor->sequence, e + 1, e + 2, 0, 0, actor->transScale, &d, &a) == -1) return 0;
    const int32_t angle = ACTOR_fold(a + actor->invokeAngle);
    int32_t s, c;
    intsincos(angle, &s, &c);
    out[0] = d * s;
    out[2] = d * c;
    const int32_t id = actor->sequence->id;
    // The height change over the same tick, in 16.16: heights 40 and 43 give 196608.
    out[1] = static_cast<int32_t>(
        static_cast<uint32_t>(ANIMATE_getBallHeight(id, e + 2, 0) - ANIMATE_getBallHeight(id, e + 1, 0)) << 16);
    return 1;
}
