// Touch dribbling: the touch tags of dribble sequences, the next-touch
// search across default next sequences, the tackle interception and the
// dribbling state's accessors (see dribble.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblepath.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/anim/animseqquery.h"
#include "core/intmath.h"

// Callers pass -1 to include a touch at tick 0, and a found tag's own tick to step on to the
// following one.
const ANIMSEQUENCE_TAG *DRIBBLE_touchAfter(const ANIMSEQUENCE *sequence, int32_t tick) {
    return sequence ? ANIMSEQUENCE_getTagFromSequenceAfterTime(sequence, TAG_TOUCH, TOUCHKIND_TOUCH, tick) : nullptr;
}

// n counts from 0, so 0 is the first touch. Fewer touches than asked for, a negative n or a null
// sequence gives null.
const ANIMSEQUENCE_TAG *DRIBBLE_getNthTouchTag(const ANIMSEQUENCE *sequence, int32_t n) {
    if (n < 0) return nullptr;
    const ANIMSEQUENCE_TAG *t = DRIBBLE_touchAfter(sequence, -1);
    for (; t && n > 0; --n) t = DRIBBLE_touchAfter(sequence, t->tick);
    return t;
}

const ANIMSEQUENCE_TAG *DRIBBLE_tagOn(const ANIMSEQUENCE *sequence, uint32_t id, int32_t kind, int32_t tick) {
    return sequence ? ANIMSEQUENCE_getTagFromSequenceOnTime(sequence, id, kind, tick) : nullptr;
}

// The sequence's next field is an index into SequenceTable; the none mark and indices past the
// table both give null.
const ANIMSEQUENCE *DRIBBLE_nextSequence(const ANIMSEQUENCE *sequence) {
    if (!sequence || sequence->next == ANIMSEQ_NONE || sequence->next >= SequenceTable.count) return nullptr;
    return &SequenceTable.sequences[sequence->next];
}

int32_t REALDRIBBLE_setupNextTouch(PLAYER *, const ANIMSEQUENCE *sequence, int32_t fromTick, const int32_t *startPos,
                                   int32_t facing, int32_t skip, int32_t leftFooted, int32_t *offset, int32_t *tick,
                                   int32_t *touchPoint, int32_t *playerPos, int32_t *facingOut,
                                   const ANIMSEQUENCE **touchSequence) {
    // The sequence playing may be any move that hands the ball over (a trap,
    // a block, a tackle); only the sequences it leads into must dribble.
    if (!sequence) return 0;
    // Working back to the tick 0 frame lets every later point, in this sequence or a following
    // one, be laid out from one origin and base facing.
    int32_t origin[3], base = 0;
    DRIBBLE_originFrom(sequence, fromTick, startPos, facing, leftFooted, origin, &base);
    if (skip < 0) skip = 0;
    const ANIMSEQUENCE *cur = sequence;
    // ticks sums the time spent in sequences already left, and start is where the current one was
    // entered. Entering at tick 20 of a 50-tick sequence with no touch left adds 30; a touch at
    // tick 12 of the next one then gives an offset of 42.
    int32_t from = fromTick, start = fromTick, ticks = 0, found = 0;
    // A chain of sequences without touches, or of zero length, ends the
    // search once it has passed through as many sequences as the table holds.
    for (int32_t hops = 0; hops <= SequenceTable.count; ++hops) {
        for (const ANIMSEQUENCE_TAG *t = DRIBBLE_touchAfter(cur, from); t; t = DRIBBLE_touchAfter(cur, t->tick)) {
            // found runs on across sequences, so a skip of 1 takes the second touch even when it
            // lies in a later sequence.
            if (found++ < skip) continue;
            *offset = ticks + t->tick - start;
            *tick = t->tick;
            // The tag's angle is signed and flips for a left-footer, whose sequence is mirrored;
            // height and distance are read as unsigned 16-bit values.
            const int32_t angle = leftFooted ? -t->h[0] : t->h[0];
            // The height is stored here because DRIBBLE_framePoint fills x and z alone.
            touchPoint[1] = static_cast<uint16_t>(t->h[2]);
            DRIBBLE_framePoint(origin, base, static_cast<uint16_t>(t->h[1]), angle, touchPoint);
            DRIBBLE_sequencePoint(cur, origin, base, t->tick, leftFooted, playerPos);
            *facingOut = ANIMSEQUENCE_fold(base + DRIBBLE_faceChange(cur, t->tick, leftFooted));
            if (touchSequence) *touchSequence = cur;
            return 1;
        }
        // On into the default next sequence from its start.
        const int32_t length = ANIMSEQUENCE_getSequenceTime(cur);
        ticks += length - start;
        // The end of this sequence becomes the origin of the next, and its whole turn is added to
        // the base facing. The point must be computed before base changes, since it uses the old
        // facing.
        int32_t next[3];
        DRIBBLE_sequencePoint(cur, origin, base, length, leftFooted, next);
        origin[0] = next[0], origin[2] = next[2];
        base = ANIMSEQUENCE_fold(base + DRIBBLE_faceChange(cur, length, leftFooted));
        cur = DRIBBLE_nextSequence(cur);
        // Failure leaves the outputs unwritten, so the caller must check the result before using
        // them.
        if (!cur || cur->type != ANIMSEQ_TYPE_DRIBBLE) return 0;
        // Later sequences are entered at tick 0, and -1 lets a touch on that very tick count.
        from = -1;
        start = 0;
    }
    return 0;
}

// Reads the record without checking the task, so the player must be dribbling. On success the
// planned touch is overwritten with the tackle's point and time.
int32_t DRIBBLE_isTackleSuccessful(PLAYER *player, int32_t *touchPoint, int32_t *touchOffset) {
    DRIBBLESTATE *s = DRIBBLE_state(player);
    if (!s->tackler) return 0;
    const int32_t now = GAMETIME_getTimer();
    // An expired tackle is forgotten here; one ending on the current tick still counts.
    if (s->tackleEndTick < now) {
        s->tackler = nullptr;
        return 0;
    }
    const int32_t *at = PLAYER_position(player);
    const int32_t toTouch = inthypot(touchPoint[0] - at[0], touchPoint[2] - at[2]);
    const int32_t toTackle = inthypot(s->tacklePoint[0] - at[0], s->tacklePoint[2] - at[2]);
    const int32_t a1 = intatan(touchPoint[0] - at[0], touchPoint[2] - at[2]);
    const int32_t a2 = intatan(s->tacklePoint[0] - at[0], s->tacklePoint[2] - at[2]);
    // The tackle fails when the touch is more than 32 units nearer or the two directions differ by
    // 85 or more, about 30 degrees. With the tackle 200 away, a touch at 167 escapes it but one at
    // 168 does not.
    if (toTouch < toTackle - 32 || std::abs(ANIMSEQUENCE_fold(a1 - a2)) >= 85) return 0;
    for (int32_t i = 0; i < 3; ++i) touchPoint[i] = s->tacklePoint[i];
    // At least one tick is left, so the replaced touch still lies ahead when the tackle ends now.
    const int32_t left = s->tackleEndTick - now;
    *touchOffset = left < 1 ? 1 : left;
    return 1;
}

int32_t DRIBBLE_getNextTouchTime(PLAYER *player) {
    const DRIBBLESTATE *s = DRIBBLE_activeState(player);
    return s ? s->touchOffset + s->segmentStartTick : 0;
}

// The result points into the live record or at the player's position, so copy it if it must
// outlast a change of either.
const int32_t *DRIBBLE_getNextTouchCoord(PLAYER *player) {
    const DRIBBLESTATE *s = DRIBBLE_activeState(player);
    return s ? s->nextTouchPoint : PLAYER_position(player);
}

int32_t DRIBBLE_getNextTouchFaceAngle(PLAYER *player) {
    const DRIBBLESTATE *s = DRIBBLE_activeState(player);
    return s ? s->nextTouchFacing : (player->actor ? player->actor->facing : 0);
}

// A new tackle replaces the one held before, and its point is copied. It is dropped without notice
// when the player is not dribbling.
void DRIBBLE_registerTackler(PLAYER *dribbler, PLAYER *tackler, int32_t endTick, const int32_t *point) {
    DRIBBLESTATE *s = DRIBBLE_activeState(dribbler);
    if (!s) return;
    s->tackler = tackler;
    s->tackleEndTick = endTick;
    for (int32_t i = 0; i < 3; ++i) s->tacklePoint[i] = point[i];
}

void DRIBBLE_registerJostler(PLAYER *dribbler, PLAYER *jostler) {
    if (DRIBBLESTATE *s = DRIBBLE_activeState(dribbler)) s->jostler = jostler;
}

PLAYER *DRIBBLE_getJostler(PLAYER *dribbler) {
    const DRIBBLESTATE *s = DRIBBLE_activeState(dribbler);
    return s ? s->jostler : nullptr;
}
