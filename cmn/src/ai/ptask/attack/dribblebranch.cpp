// Dribble branching: the branch table and the choice of a branch (see
// dribblebranch.h).
#include "cmn/src/ai/ptask/attack/dribblebranch.h"

#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/actor/pathwarp.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblepath.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/shield/shield.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"
#include "core/mem.h"

// Builds a table of which dribble sequence can follow which, and at what tick, and searches it for
// the branch that best suits a player's wishes. The table is sorted by source, time and target, so
// a binary search finds the first entry and a cursor steps through the rest. On top of that, a
// window limits the walk to the stretch before the next touch and filters by flags, and the
// chooser ranks what remains by turning error. Cursor and window are single shared variables:
// finish one walk before starting another.
DRIBBLEBRANCH *gDribbleBranches;
// Entries in use, which can be fewer than were allocated.
int32_t gNumDribbleBranches;

namespace {

// The lookup cursor, kept between the first and the next lookup.
const ANIMSEQUENCE *dribble_branch_seq;
// lastIndex is the entry looked at last; the next lookup steps on before it reads.
int32_t dribble_branch_lastIndex, dribble_branch_startTime, dribble_branch_endTime;
// The candidate walk: its window, whether it wraps, and which part of a
// wrapped window it is in.
struct WINDOW {
    const ANIMSEQUENCE *seq = nullptr;
    // A target needs all bits of must, at least one of each optional mask that isn't 0, and none
    // of exclude.
    uint32_t must = 0, optional = 0, optional2 = 0, exclude = 0;
    // part is 0 in the tail of a wrapped window and 1 once the walk has gone back to the
    // sequence's beginning.
    int32_t start = 0, end = 0, part = 0;
    bool wraps = false, none = true;
    const DRIBBLEBRANCH *at = nullptr;
} window;

constexpr int32_t TICK_MIN = -32768, TICK_MAX = 32767;

// The binary search relies on source and then time being sorted. The target id only settles the
// order of entries that share both.
bool before(const DRIBBLEBRANCH &a, const DRIBBLEBRANCH &b) {
    if (a.from != b.from) return a.from < b.from;
    if (a.time != b.time) return a.time < b.time;
    return a.to < b.to;
}

// The tick of source at which a sequence whose branch tag sits at c must
// start for its touch to meet source's n-th touch.
int32_t branchTime(const ANIMSEQUENCE *source, int32_t n, int32_t c) {
    const ANIMSEQUENCE_TAG *touch = DRIBBLE_getNthTouchTag(source, n);
    if (!touch) return 0;
    const int32_t k = touch->tick;
    // The touch lies late enough in the source: a touch at 40 and a tag at 12 mean branching at
    // tick 28.
    if (k >= c) return k - c;
    const int32_t length = ANIMSEQUENCE_getSequenceTime(source);
    if (length <= 0) return 0;
    // Otherwise the branch starts in an earlier pass of the source. With length 30, touch 10 and
    // tag 25, r is 15 and the result 15: 15 ticks to the end plus 10 make the 25. A gap of exactly
    // one length gives 0, not 30.
    const int32_t r = (c - k - 1) % length + 1;  // reduced by whole lengths while above one
    return length - r;
}

const ANIMSEQUENCE *sequenceOf(int32_t id) {
    return id >= 0 && id < SequenceTable.count ? &SequenceTable.sequences[id] : nullptr;
}

bool flagsFit(const DRIBBLEBRANCH &e) {
    const ANIMSEQUENCE *to = sequenceOf(e.to);
    if (!to) return false;
    const uint32_t f = to->flags;
    return (f & window.must) == window.must && (!window.optional || (f & window.optional)) &&
           (!window.optional2 || (f & window.optional2)) && !(f & window.exclude);
}

// Gives -1 for a missing tag, which can't match a count of ticks that is zero or more.
int32_t tagTick(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind) {
    const ANIMSEQUENCE_TAG *t = ANIMSEQUENCE_getTagFromSequence(seq, id, kind);
    return t ? t->tick : -1;
}

// Direction of S's kick from its touch point to its contact point, in its
// own frame.
int32_t kickTurn(const ANIMSEQUENCE *s, const ANIMSEQUENCE *playing, int32_t time, int32_t leftFooted) {
    // The tag is used unchecked further down, so callers must make sure that s has a kick tag, as
    // the branch chooser does.
    const ANIMSEQUENCE_TAG *kickTag = ANIMSEQUENCE_getTagFromSequence(s, TAG_KICKSPEC, 12);
    int32_t touch[3] = {0, 0, 0}, contact[3] = {0, 0, 0};
    const int32_t zero[3] = {0, 0, 0};
    if (const ANIMSEQUENCE_TAG *t = DRIBBLE_getNthTouchTag(s, 0)) {
        DRIBBLE_framePoint(zero, 0, static_cast<uint16_t>(t->h[1]), leftFooted ? -t->h[0] : t->h[0], touch);
    } else {
        int32_t d = 0, a = 0;
        // A kick sequence without a touch of its own strikes the ball at the playing sequence's
        // next touch. If that search fails, both values are 0 and the touch point is the origin.
        DRIBBLE_getDistAngleToNextTouch(playing, time, leftFooted, &d, &a);
        DRIBBLE_framePoint(zero, 0, d, a, touch);
    }
    DRIBBLE_framePoint(zero, 0, static_cast<uint16_t>(kickTag->h[2]), leftFooted ? -kickTag->h[1] : kickTag->h[1], contact);
    return intatan(contact[0] - touch[0], contact[2] - touch[2]);
}

int32_t wholeTurn(const ANIMSEQUENCE *s, int32_t leftFooted) {
    return DRIBBLE_faceChange(s, ANIMSEQUENCE_getSequenceTime(s), leftFooted);
}

}  // namespace

void DRIBBLE_init() {
    // Made once at system start (the heap behind an earlier table is gone).
    gDribbleBranches = nullptr;
    gNumDribbleBranches = 0;
    dribble_branch_seq = nullptr;
    window = WINDOW{};
    // A match starts with nobody trapping the ball: the focus a match ended
    // with must not reach the next one.
    gFocusOnBall = 0;
    int32_t count = 0;
    // Counts every dribble sequence as an upper bound; those without a branch tag or a valid
    // source are skipped when filling.
    for (int32_t i = 0; i < SequenceTable.count; ++i)
        if (SequenceTable.sequences[i].type == ANIMSEQ_TYPE_DRIBBLE) ++count;
    if (!count) return;
    // The size here and the hash below both take an entry as 8 bytes, so a change to DRIBBLEBRANCH
    // must be carried into both.
    gDribbleBranches = static_cast<DRIBBLEBRANCH *>(MEM_alloc("AI:dribbling", count * 8, 0));
    // The entry count is still 0, so lookups simply find nothing.
    if (!gDribbleBranches) return;
    for (int32_t i = 0; i < SequenceTable.count; ++i) {
        const ANIMSEQUENCE *s = &SequenceTable.sequences[i];
        if (s->type != ANIMSEQ_TYPE_DRIBBLE) continue;
        const ANIMSEQUENCE_TAG *tag = ANIMSEQUENCE_getTagFromSequence(s, TAG_TOUCH, TOUCHKIND_BRANCH);
        if (!tag) continue;
        const ANIMSEQUENCE *source = sequenceOf(static_cast<uint16_t>(tag->h[0]));
        if (!source) continue;  // names no sequence of the table
        DRIBBLEBRANCH &e = gDribbleBranches[gNumDribbleBranches++];
        // w[1] says which of the source's touches the branch is to meet, counted from 0.
        e.time = static_cast<int16_t>(branchTime(source, tag->w[1], tag->tick));
        e.blend = static_cast<uint16_t>(tag->w[2]);
        e.from = source->id;
        e.to = s->id;
    }
    std::stable_sort(gDribbleBranches, gDribbleBranches + gNumDribbleBranches, before);
}

void DRIBBLE_purge() {
    MEM_free(gDribbleBranches);
    gDribbleBranches = nullptr;
    gNumDribbleBranches = 0;
    // Cursor and window are cleared with the table so that a later "next" lookup can't follow a
    // pointer into freed memory.
    dribble_branch_seq = nullptr;
    window = WINDOW{};
}

// FNV-1a over the raw bytes of the entries, so it depends on their order and on byte order. An
// empty table gives the starting value.
uint32_t DRIBBLE_branchTableHash() {
    uint32_t h = 2166136261u;
    const uint8_t *b = reinterpret_cast<const uint8_t *>(gDribbleBranches);
    for (int32_t i = 0; i < gNumDribbleBranches * 8; ++i) h = (h ^ b[i]) * 16777619u;
    return h;
}

const DRIBBLEBRANCH *DRIBBLE_findFirstBranchInSeqBetweenTimes(const ANIMSEQUENCE *sequence, int32_t start,
                                                              int32_t end) {
    dribble_branch_seq = sequence;
    dribble_branch_startTime = start;
    dribble_branch_endTime = end;
    if (!sequence) return nullptr;
    // The first entry at or after (from, start).
    int32_t lo = 0, hi = gNumDribbleBranches;
    // Finds the first entry not before (sequence, start). If the sequence has entries at 5, 12 and
    // 20, a start of 10 lands on 12.
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        const DRIBBLEBRANCH &e = gDribbleBranches[mid];
        if (e.from < sequence->id || (e.from == sequence->id && e.time < start)) lo = mid + 1;
        else hi = mid;
    }
    // One short of the hit, because the shared next lookup steps on before reading.
    dribble_branch_lastIndex = lo - 1;
    return DRIBBLE_findNextBranchInSeqBetweenTimes();
}

const DRIBBLEBRANCH *DRIBBLE_findNextBranchInSeqBetweenTimes() {
    if (!dribble_branch_seq) return nullptr;
    const int32_t i = ++dribble_branch_lastIndex;
    if (i < 0 || i >= gNumDribbleBranches) return nullptr;
    const DRIBBLEBRANCH &e = gDribbleBranches[i];
    // Sorting makes the first entry of another source, or past the end time, the end of the walk.
    if (e.from != dribble_branch_seq->id || e.time > dribble_branch_endTime) return nullptr;
    return &e;
}

const DRIBBLEBRANCH *DRIBBLE_findBranchSeq(const ANIMSEQUENCE *sequence, uint32_t must, uint32_t optional,
                                           uint32_t optional2, uint32_t exclude, int32_t timeInSequence,
                                           int32_t first) {
    // A nonzero first sets up the window. Later calls use the stored masks and times and only
    // check that the sequence is the same, so changed filters have no effect until the walk is
    // restarted.
    if (first) {
        window = WINDOW{};
        window.seq = sequence;
        window.must = must, window.optional = optional, window.optional2 = optional2, window.exclude = exclude;
        if (!sequence) return nullptr;
        if (sequence->flags & DRIBBLESEQ_STAND) {
            // A standing sequence has no touch to wait for, so its entries are considered whatever
            // their time.
            window.start = TICK_MIN, window.end = TICK_MAX, window.none = false;
        } else if (const ANIMSEQUENCE_TAG *next = DRIBBLE_touchAfter(sequence, timeInSequence)) {
            window.start = timeInSequence, window.end = next->tick, window.none = false;
        } else if (const ANIMSEQUENCE_TAG *firstTouch = DRIBBLE_getNthTouchTag(sequence, 0)) {
            // Past the last touch, the window runs to the sequence's end and on to its first
            // touch. With touches at 10 and 25 and the time at 30, it covers 30 to the end and
            // then everything up to 10.
            window.start = timeInSequence, window.end = firstTouch->tick, window.none = false, window.wraps = true;
        }
        if (window.none) return nullptr;
        window.at = DRIBBLE_findFirstBranchInSeqBetweenTimes(sequence, window.start, window.wraps ? TICK_MAX : window.end);
    } else if (window.none || window.seq != sequence) {
        return nullptr;
    } else {
        window.at = DRIBBLE_findNextBranchInSeqBetweenTimes();
    }
    for (;;) {
        for (; window.at; window.at = DRIBBLE_findNextBranchInSeqBetweenTimes())
            if (flagsFit(*window.at)) return window.at;
        // A wrapped window goes on from tick 0 once its tail is used up.
        if (!window.wraps || window.part == 1) return nullptr;
        // Set before the second search, so the wrap happens once and the loop ends.
        window.part = 1;
        window.at = DRIBBLE_findFirstBranchInSeqBetweenTimes(sequence, TICK_MIN, window.end);
    }
}

// Returns the earliest matching entry. It moves the shared cursor, so calling it in the middle of
// a DRIBBLE_findBranchSeq walk would derail that walk.
const DRIBBLEBRANCH *DRIBBLE_findBranchToAnim(int32_t from, int32_t to) {
    const ANIMSEQUENCE *seq = sequenceOf(from);
    for (const DRIBBLEBRANCH *e = DRIBBLE_findFirstBranchInSeqBetweenTimes(seq, TICK_MIN, TICK_MAX); e;
         e = DRIBBLE_findNextBranchInSeqBetweenTimes())
        if (e->to == to) return e;
    return nullptr;
}

int32_t DRIBBLE_getDistAngleToNextTouch(const ANIMSEQUENCE *sequence, int32_t time, int32_t leftFooted,
                                        int32_t *distance, int32_t *angle) {
    *distance = *angle = 0;
    const int32_t zero[3] = {0, 0, 0};
    int32_t offset = 0, tick = 0, point[3] = {0, 0, 0}, pos[3], facing = 0;
    // Searches from the origin, facing as the sequence has turned by that time, so the angle is
    // relative to the facing at the sequence's start. No player is involved.
    if (!REALDRIBBLE_setupNextTouch(nullptr, sequence, time, zero, DRIBBLE_faceChange(sequence, time, leftFooted), 0,
                                    leftFooted, &offset, &tick, point, pos, &facing))
        return 0;
    *distance = inthypot(point[0], point[2]);
    *angle = intatan(point[0], point[2]);
    return 1;
}

int32_t DRIBBLE_findBestBranchAnim(const ANIMSEQUENCE *sequence, uint32_t must, uint32_t optional, uint32_t optional2,
                                   uint32_t exclude, int32_t timeInSequence, int32_t remaining, int32_t wanted,
                                   int32_t leftFooted, ANIMSEQUENCE **result, int32_t *blend, int32_t isKick,
                                   int32_t checkFacing, int32_t facingTarget) {
    *result = nullptr;
    if (!sequence) return 0;
    // If the playing sequence already has a wanted flag, carrying on costs the full wanted turn
    // and a branch must beat it. With wanted 40, a branch turning 30 misses by 10 and qualifies,
    // while one turning 90 misses by 50 and doesn't. Otherwise the bar is out of reach and any
    // fitting branch qualifies.
    int32_t best = (sequence->flags & must) ? std::abs(wanted) : 100000;
    const bool standing = (sequence->flags & DRIBBLESEQ_STAND) && !(sequence->flags & DRIBBLESEQ_START);
    for (const DRIBBLEBRANCH *e = DRIBBLE_findBranchSeq(sequence, must, optional, optional2, exclude, timeInSequence, 1);
         e; e = DRIBBLE_findBranchSeq(sequence, must, optional, optional2, exclude, timeInSequence, 0)) {
        ANIMSEQUENCE *s = &SequenceTable.sequences[e->to];
        const bool kick = isKick && ANIMSEQUENCE_getTagFromSequence(s, TAG_KICKSPEC, 12);
        const int32_t turn = kick ? kickTurn(s, sequence, timeInSequence, leftFooted) : wholeTurn(s, leftFooted);
        int32_t err = std::abs(DRIBBLE_wrap(wanted - turn));
        // An error of best + 1 fails the next test, so a kick 86 or more off its direction is
        // dropped.
        if (kick && err >= 86) err = best + 1;
        // Judges the facing after the whole sequence, also for kicks, whose turn above is that of
        // the ball.
        if (checkFacing && std::abs(DRIBBLE_wrap(facingTarget - wholeTurn(s, leftFooted))) >= 86) err = best + 1;
        if (err >= best) continue;
        if (e->time < timeInSequence && !standing) continue;
        // The branch lines up when its tag's tick equals the ticks left, so its foot meets the
        // ball on time. A standing player may branch at any moment.
        if (tagTick(s, TAG_TOUCH, TOUCHKIND_BRANCH) == remaining || standing) {
            *result = s;
            best = err;
            *blend = e->blend;
            VAR_setInt("MISSED_TOUCHES", 0);
        } else if (best - err >= 15) {
            // A clearly better branch that does not line up yet blocks worse ones.
            *result = nullptr;
            // With best at 100, an unaligned branch missing by 20 lowers the bar to 20, and an
            // aligned one missing by 50 is then refused. The dribbler waits for the better one.
            best = err;
        }
    }
    return *result ? 1 : 0;
}

ANIMSEQUENCE *REALDRIBBLE_getBranchAnim(PLAYER *player, ANIMSEQUENCE *sequence, int32_t timeInSequence,
                                        int32_t remaining, int32_t *blend) {
    *blend = -1;
    if (!sequence) return nullptr;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    KICKREQUEST *k = DRIBBLE_kickRequest(player);
    const int32_t length = ANIMSEQUENCE_getSequenceTime(sequence);
    // Brings the time into the sequence's range, also from below zero: -7 in a sequence of length
    // 30 becomes 23.
    timeInSequence = length > 0 ? ((timeInSequence % length) + length) % length : 0;
    // Turns are measured from the facing the path warp will end with, not from the actor's facing
    // now.
    const int32_t face = _ACTOR_getPathWarpEndFaceAngle(player->actor);
    int32_t wanted = DRIBBLE_wrap(s->dribbleAngle - face);
    ANIMSEQUENCE *found = nullptr;
    if (k->kickPending) {
        int32_t kind = 0;
        float power = 0.0f;
        if (!k->kickTargeted) {
            wanted = DRIBBLE_wrap(k->direction.angle - face);
            kind = k->direction.kind;
            power = k->direction.power;
        } else {
            const int32_t *from = s->nextTouchPoint, *to = k->target.target;
            // Aims from the point of the coming touch, since the ball will be struck there.
            wanted = DRIBBLE_wrap(intatan(to[0] - from[0], to[2] - from[2]) - face);
            power = DRIBBLE_targetKickPower(inthypot(to[0] - from[0], to[2] - from[2]), k->target.time);
            kind = k->target.kind;
        }
        // A ball below 48 is too low for a header or volley, so the request is dropped altogether
        // instead of waiting.
        if ((kind == KICKKIND_HEADER || kind == KICKKIND_VOLLEY) && Ball.pos[1] < 48) {
            k->kickPending = 0;
            s->kickSequencePlaying = 0;
            return nullptr;
        }
        uint32_t must = 0, optional = 0;
        DRIBBLE_kickSequenceFlags(kind, power, &must, &optional);
        // The facing check applies only while an opponent is being shielded from, and holds the
        // kick's final facing near the shielding one.
        DRIBBLE_findBestBranchAnim(sequence, must, optional, 0, 0, timeInSequence, remaining, wanted, s->leftFooted,
                                   &found, blend, 1, DRIBBLE_getShieldee(player) != nullptr,
                                   DRIBBLE_wrap(s->shieldFacing - face));
        if (found) {
            k->kickPending = 0;
            s->kickSequencePlaying = 1;
            // Only a direction kick has a kind there (a target kick keeps its time).
            if ((found->flags & KICKSEQ_CHIP) && !k->kickTargeted) k->direction.kind += KICKKIND_CHIPPED;
        }
        // Returned even when null: a pending kick stays pending and holds back dekes and ordinary
        // branches until its sequence lines up.
        return found;
    }
    if (s->dekePending) {
        wanted = DRIBBLE_wrap(s->dekeAngle - face);
        // An id of 0 means no star move, so the choice goes by deke flags, leaving out sequences
        // marked never to be chosen.
        if (!s->dekeSequenceId) {
            DRIBBLE_findBestBranchAnim(sequence, static_cast<uint32_t>(s->dekeFlags), 0, 0, 0x80, timeInSequence,
                                       remaining, wanted, s->leftFooted, &found, blend, 0, 0, 0);
            return found;
        }
        // Looks the star move up from the sequence the actor is playing, by id, without the flag
        // filters or the turning error.
        const DRIBBLEBRANCH *e = DRIBBLE_findBranchToAnim(_ACTOR_getSeqID__X(player->actor), s->dekeSequenceId);
        const ANIMSEQUENCE *star = sequenceOf(s->dekeSequenceId);
        if (!e || !star) return nullptr;
        const bool standing = (sequence->flags & DRIBBLESEQ_STAND) && !(sequence->flags & DRIBBLESEQ_START);
        const int32_t tick = tagTick(star, TAG_TOUCH, TOUCHKIND_BRANCH);
        // With the star's tag at 12, a moving dribbler starts it only with exactly 12 ticks left.
        // A standing one may also start at 15, but with 10 left it is too late for both.
        if (remaining < tick || (e->time < timeInSequence && !standing) || (remaining != tick && !standing))
            return nullptr;
        *blend = e->blend;
        VAR_setInt("MISSED_TOUCHES", 0);
        return &SequenceTable.sequences[e->to];
    }
    uint32_t must = !s->stickPushed ? DRIBBLESEQ_STAND : s->sprinting ? DRIBBLESEQ_SPRINT : DRIBBLESEQ_JOG;
    if (s->shieldMode) {
        PLAYER *o = SPATIAL_nearestOpponent(player);
        const int32_t *a = PLAYER_position(player);
        // The nearest opponent counts only within 96 and when the shield rules agree; otherwise
        // the ball is shielded from nobody in particular, with the other flag.
        if (o && roughhypot(PLAYER_position(o)[0] - a[0], PLAYER_position(o)[2] - a[2]) < 96 &&
            SHIELD_shouldEnterShield(player, o)) {
            s->shieldee = o;
            s->shieldFlags = 0x80000;
        } else {
            s->shieldee = nullptr;
            s->shieldFlags = 0x40000;
        }
        // Replaces the stand, jog or sprint choice, so shield mode overrides the stick's pace.
        must = static_cast<uint32_t>(s->shieldFlags);
    }
    DRIBBLE_findBestBranchAnim(sequence, must, 0, 0, 0, timeInSequence, remaining, wanted, s->leftFooted, &found, blend,
                               0, 0, 0);
    // Null means that no branch is taken this tick and the current sequence plays on.
    return found;
}
