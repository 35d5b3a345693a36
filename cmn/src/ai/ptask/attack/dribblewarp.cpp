// Path warps of the dribble: the unbent path toward the coming touch that
// the actor's warp bends, and the player's place on it (see
// dribblebranch.h).
#include <cstddef>

#include "cmn/src/actor/actor.h"
#include "cmn/src/actor/pathwarp.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblebranch.h"
#include "cmn/src/ai/ptask/attack/dribblepath.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/anim/animseqquery.h"
#include "core/intmath.h"

namespace {

// Steps back from the warp member to the record around it. The pointer must be the address of a
// warp inside a DRIBBLESTATE; a separate DRIBBLEWARP would make this read outside it.
const DRIBBLESTATE *stateOf(const void *record) {
    return reinterpret_cast<const DRIBBLESTATE *>(static_cast<const char *>(record) - offsetof(DRIBBLESTATE, warp));
}

// Hands the record to the actor's warp over the ticks from now, toward
// touchPlayerPos; blendTicks are handed on with it.
void install(PLAYER *player, int32_t duration, int32_t startAngle, int32_t endAngle, int32_t blendTicks = 0) {
    ACTOR *a = player->actor;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    const float now = static_cast<float>(GAMETIME_getTimer());
    // The address of the warp inside the player's task area is handed over, so that
    // DRIBBLE_pathWarpFunction can find leftFooted through stateOf. The record must therefore stay
    // in place while the warp runs.
    _ACTOR_setupPathWarp__X(a, &DRIBBLE_pathWarpFunction, startAngle, endAngle, &s->warp, blendTicks, now,
                            now + static_cast<float>(duration));
    _ACTOR_setPathWarpEndPos__X(a, s->warp.touchPlayerPos);
}

// Fills every warp field but touchPlayerPos, which the callers have set beforehand or compute
// afterwards. The origin depends on leftFooted, so that must already be right.
void startFrom(DRIBBLESTATE *s, const ACTOR *a, const ANIMSEQUENCE *seq, int32_t startTick, int32_t facing,
               int32_t duration) {
    for (int32_t i = 0; i < 3; ++i) s->warp.start[i] = a->pos[i];
    s->warp.sequence = const_cast<ANIMSEQUENCE *>(seq);
    s->warp.startTick = startTick;
    s->warp.duration = duration;
    s->warp.startFacing = facing;
    DRIBBLE_originFrom(seq, startTick, a->pos, facing, s->leftFooted, s->warp.origin, &s->warp.originFacing);
}

// Two points at the same place have no direction between them, so the fallback angle is used.
int32_t angleTo(const int32_t *from, const int32_t *to, int32_t fallback) {
    return from[0] == to[0] && from[2] == to[2] ? fallback : intatan(to[0] - from[0], to[2] - from[2]);
}

}  // namespace

// Expects touchPlayerPos, touchOffset and the segment fields to be planned already. The path
// starts at the tick the actor is now playing and does nothing without an actor or sequence.
void DRIBBLE_setupPathWarpForTouch(PLAYER *player, int32_t, int32_t noWarpTicks) {
    ACTOR *a = player->actor;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    if (!a || !s->sequence) return;
    startFrom(s, a, s->sequence, a->seqTime, s->segmentFacing, s->touchOffset);
    const int32_t e = angleTo(a->pos, s->warp.touchPlayerPos, a->facing);
    // The start angle is the direction to the touch plus the actor's deviation from the segment's
    // facing: direction 100, actor at 220 and segment at 200 give 120.
    install(player, s->touchOffset, DRIBBLE_wrap(e + a->facing - s->segmentFacing), e, noWarpTicks);
}

void DRIBBLE_setupPathWarpForKick(PLAYER *player, int32_t duration, int32_t endAngle) {
    ACTOR *a = player->actor;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    if (!a || !s->sequence) return;
    startFrom(s, a, s->sequence, 0, a->facing, duration);
    // A kick has no planned end point, so it is taken from the unbent sequence after duration
    // ticks. This needs the origin startFrom has just stored.
    DRIBBLE_sequencePoint(s->sequence, s->warp.origin, s->warp.originFacing, duration, s->leftFooted,
                          s->warp.touchPlayerPos);
    install(player, duration, a->facing, endAngle);
}

void DRIBBLE_setupPathWarpForWarppedTouch(PLAYER *player, int32_t startTick, int32_t duration, int32_t endAngle) {
    ACTOR *a = player->actor;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    if (!a || !s->sequence) return;
    const int32_t length = ANIMSEQUENCE_getSequenceTime(s->sequence);
    // Brings any tick into the sequence. The remainder of a negative number is negative in C++,
    // hence the added length: with length 40, -5 becomes 35 and 45 becomes 5.
    startTick = length > 0 ? ((startTick % length) + length) % length : 0;
    // The path is turned to start toward the touch; an actor already standing there keeps his own
    // facing.
    startFrom(s, a, s->sequence, startTick, angleTo(a->pos, s->warp.touchPlayerPos, a->facing), duration);
    install(player, duration, a->facing, endAngle);
    _ACTOR_setPathWarpEndPos__X(a, s->warp.touchPlayerPos);
    _ACTOR_setPathWarpEndAngle__X(a, endAngle);
}

void DRIBBLE_pathWarpFunction(float *out, void *record, int32_t *facing, float t) {
    const DRIBBLEWARP *w = static_cast<const DRIBBLEWARP *>(record);
    const int32_t mirrored = stateOf(record)->leftFooted;
    // t is the fraction of the duration that has passed, and 0.5 rounds to the nearest tick: start
    // 10, duration 30 and t 0.4 give tick 22.
    int32_t tick = static_cast<int32_t>(static_cast<float>(w->startTick) + static_cast<float>(w->duration) * t + 0.5f);
    const ANIMSEQUENCE *seq = w->sequence;
    // The walk below works on copies, so the stored origin stays good for the next call.
    int32_t origin[3] = {w->origin[0], 0, w->origin[2]}, base = w->originFacing;
    // On into default next sequences while the tick runs past one's end; a
    // chain of empty or looping sequences stops at the table's size.
    for (int32_t hops = 0; seq && hops < SequenceTable.count; ++hops) {
        const int32_t length = ANIMSEQUENCE_getSequenceTime(seq);
        const ANIMSEQUENCE *next = DRIBBLE_nextSequence(seq);
        // A tick equal to the length still belongs to this sequence. With length 40, tick 55 goes
        // on as tick 15 of the next; without a next one, the tick stays past the end.
        if (tick <= length || length <= 0 || !next) break;
        int32_t end[3];
        DRIBBLE_sequencePoint(seq, origin, base, length, mirrored, end);
        origin[0] = end[0], origin[2] = end[2];
        base = DRIBBLE_wrap(base + DRIBBLE_faceChange(seq, length, mirrored));
        tick -= length;
        seq = next;
    }
    // Without a sequence the path stays at its origin.
    int32_t at[3] = {origin[0], 0, origin[2]};
    if (seq) DRIBBLE_sequencePoint(seq, origin, base, tick, mirrored, at);
    out[0] = static_cast<float>(at[0]);
    out[1] = 0.0f;
    out[2] = static_cast<float>(at[2]);
    if (!facing) return;
    int32_t f = base + (seq ? DRIBBLE_faceChange(seq, tick, mirrored) : 0);
    // The facing is given relative to the line from the start to the end point: 300 along a line
    // at 256 gives 44. When the points coincide there is no line, and the facing stays as it is.
    if (w->start[0] != w->touchPlayerPos[0] || w->start[2] != w->touchPlayerPos[2])
        f -= intatan(w->touchPlayerPos[0] - w->start[0], w->touchPlayerPos[2] - w->start[2]);
    *facing = DRIBBLE_wrap(f);
}

// Lays the sequence out backwards from the planned touch position and facing, then forward to the
// actor's current tick, so bending of the real path does not enter. Without an actor or sequence
// the outputs stay unwritten.
void DRIBBLE_getPosAngleAtPrevTouchTime(PLAYER *player, int32_t *position, int32_t *facing) {
    const DRIBBLESTATE *s = DRIBBLE_state(player);
    const ACTOR *a = player->actor;
    if (!a || !s->sequence) return;
    int32_t origin[3], base = 0;
    DRIBBLE_originFrom(s->sequence, s->touchTick, s->warp.touchPlayerPos, s->nextTouchFacing, s->leftFooted, origin,
                       &base);
    // The sequence looped since: one whole length further back.
    if (a->seqTime > s->touchTick) {
        int32_t back[3];
        const int32_t length = ANIMSEQUENCE_getSequenceTime(s->sequence);
        // Treats the origin just found as the end of the previous pass. With the touch at tick 30
        // and the actor at tick 35, that touch belongs to the next pass, so the current pass began
        // one length earlier.
        DRIBBLE_originFrom(s->sequence, length, origin, base, s->leftFooted, back, &base);
        origin[0] = back[0], origin[2] = back[2];
    }
    DRIBBLE_sequencePoint(s->sequence, origin, base, a->seqTime, s->leftFooted, position);
    *facing = DRIBBLE_wrap(base + DRIBBLE_faceChange(s->sequence, a->seqTime, s->leftFooted));
}
