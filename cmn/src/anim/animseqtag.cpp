// Tag lookups of a sequence, the secondary-animation and blend tests, and
// the scoring of tags against search criteria.
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/mostate.h"

namespace {

// A negative kind accepts a tag of any kind.
bool matches(const ANIMSEQUENCE_TAG *t, uint32_t id, int32_t kind) {
    return t->id == id && (kind < 0 || t->kind == kind);
}

// Kind-7 closeness of an angle to the tag's allowed range.
float angleScore(const ANIMSEQUENCE_TAG *tag, const ANIMSEQUENCE_TAG *criterion, int32_t mirrored, float weight) {
    // Mirroring negates the tag's angle, so the difference turns into a sum.
    const int32_t d = ANIMSEQUENCE_fold(mirrored ? criterion->h[0] + tag->h[0] : criterion->h[0] - tag->h[0]);
    // The mirrored range also swaps its two widths, since what lay below the angle now lies above
    // it.
    const int32_t below = mirrored ? tag->h[2] : tag->h[1], above = mirrored ? tag->h[1] : tag->h[2];
    // Inside the range the score falls in a straight line from the full weight at the angle to 0
    // at the edge. With widths 100 below and 200 above, d = 50 gives 0.75 of the weight and d =
    // -50 gives 0.5. This test also rules out a division by zero below: a negative d that passes
    // needs a width below of at least 1, and a positive d the same above.
    if (-d > below || d > above) return 0.0f;
    if (d < 0) return weight * (1.0f - static_cast<float>(-d) / static_cast<float>(below));
    if (d == 0) return weight;
    return weight * (1.0f - static_cast<float>(d) / static_cast<float>(above));
}

}  // namespace

int32_t ANIMSEQUENCE_isAnimationOverOrNearBlend(const MOSTATE *state, const ANIMSEQUENCE *seq, int32_t animIndex) {
    // This flag answers yes before any timing is looked at.
    if (state->flags & 16) return 1;
    const ANIMSEQUENCE_ANIM &a = seq->anims[animIndex];
    const int32_t duration = MOANIM_isLoaded(a.anim) ? MOANIM_getDuration(a.anim) : 0;
    // Durations are in 1/256 ticks, while last and blend are whole ticks. The result is how much
    // of the animation remains when its blend begins. Duration 10240 at rate 1 with last 30 and
    // blend 4 gives (10240 - 7680 + 1024) >> 8 = 14, so the answer is 1 once 14 ticks or fewer are
    // left.
    const int32_t end =
        (ANIMSEQUENCE_trunc(static_cast<float>(duration) / a.rate - static_cast<float>(a.last * 256)) + a.blend * 256) >> 8;
    // Divided by the same rate as the duration, so that both sides compare in sequence ticks.
    const int32_t left = ANIMSEQUENCE_trunc(static_cast<float>(MOSTATE_getTimeLeft(state)) / a.rate) >> 8;
    return end >= left ? 1 : 0;
}

int32_t ANIMSEQUENCE_isSequenceOverOrNearBlend(const MOSTATE *state, const ANIMSEQUENCE *seq, int32_t animIndex) {
    // An animation before the last one can't end the sequence, however little of it is left.
    return animIndex == seq->animCount - 1 ? ANIMSEQUENCE_isAnimationOverOrNearBlend(state, seq, animIndex) : 0;
}

// Finds the secondaries that start after fromTick and up to toTick. A negative fromTick asks for a
// start exactly on toTick. The list must be sorted by start, because the loop stops at the first
// one beyond toTick.
int32_t ANIMSEQUENCE_isAtSecondaryAnimation(const MOSTATE *, const ANIMSEQUENCE *seq, int32_t fromTick, int32_t toTick,
                                            const ANIMSEQUENCE_SECONDARY *out[2]) {
    out[0] = out[1] = nullptr;
    int32_t n = 0;
    for (int32_t i = 0; i < seq->secondaryCount && seq->secondaries[i].start <= toTick; i++) {
        const int32_t start = seq->secondaries[i].start;
        // The two places are filled in turn, so the last two hits survive: after three, out[0]
        // holds the third and out[1] the second. The returned count includes the overwritten ones
        // and can exceed 2.
        if (fromTick < 0 ? start == toTick : start > fromTick) out[n++ % 2] = &seq->secondaries[i];
    }
    return n;
}

// At -1 the next lookup starts with tag 0 and count 0, since it adds one to both.
void ANIMSEQUENCE_initGetNthTagState(ANIMSEQUENCE_TAGCURSOR *cursor) { cursor->index = cursor->count = -1; }

int32_t ANIMSEQUENCE_tagExistsInSequence(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind) {
    return ANIMSEQUENCE_getTagFromSequence(seq, id, kind) ? 1 : 0;
}

// Takes the first match in list order, whatever its tick; null when there is none.
ANIMSEQUENCE_TAG *ANIMSEQUENCE_getTagFromSequence(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind) {
    for (int32_t k = 0; k < seq->tagCount; k++)
        if (matches(seq->tags[k], id, kind)) return seq->tags[k];
    return nullptr;
}

ANIMSEQUENCE_TAG *ANIMSEQUENCE_getTagFromSequenceAfterTime(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind, int32_t t) {
    const int32_t length = ANIMSEQUENCE_getSequenceTime(seq);
    ANIMSEQUENCE_TAG *best = nullptr;
    for (int32_t k = 0; k < seq->tagCount; k++) {
        ANIMSEQUENCE_TAG *g = seq->tags[k];
        // Strictly after t and not beyond the sequence's end. Tags need not be sorted by tick; of
        // several on the same tick the last listed wins.
        if (matches(g, id, kind) && g->tick > t && g->tick <= length && (!best || g->tick <= best->tick)) best = g;
    }
    return best;
}

ANIMSEQUENCE_TAG *ANIMSEQUENCE_getTagFromSequenceBeforeTime(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind, int32_t t) {
    ANIMSEQUENCE_TAG *best = nullptr;
    for (int32_t k = 0; k < seq->tagCount; k++) {
        ANIMSEQUENCE_TAG *g = seq->tags[k];
        // Strictly before t, and tags with a negative tick are passed over. Equal ticks again go
        // to the last listed.
        if (matches(g, id, kind) && g->tick >= 0 && g->tick < t && (!best || g->tick >= best->tick)) best = g;
    }
    return best;
}

ANIMSEQUENCE_TAG *ANIMSEQUENCE_getTagFromSequenceOnTime(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind, int32_t t) {
    for (int32_t k = 0; k < seq->tagCount; k++)
        if (matches(seq->tags[k], id, kind) && seq->tags[k]->tick == t) return seq->tags[k];
    return nullptr;
}

ANIMSEQUENCE_TAG *ANIMSEQUENCE_getNthTagFromSequenceOnOrAfterTime(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind,
                                                                  int32_t t, int32_t n, ANIMSEQUENCE_TAGCURSOR *cursor) {
    // The cursor holds the place and number of the last tag returned, so asking for n = 0, 1, 2 in
    // turn scans the list once. After n = 0 was found at place 4, the next call starts at place 5
    // with count 1. The sequence, id, kind and t must stay the same, and n must grow; an n already
    // passed isn't found again.
    int32_t k = cursor ? cursor->index + 1 : 0, count = cursor ? cursor->count + 1 : 0;
    for (; k < seq->tagCount; k++) {
        ANIMSEQUENCE_TAG *g = seq->tags[k];
        if (!matches(g, id, kind) || g->tick < t) continue;
        if (count == n) {
            if (cursor) cursor->index = k, cursor->count = n;
            return g;
        }
        count++;
    }
    // Leaves the cursor past the list, so later calls with it return null at once.
    if (cursor) cursor->index = seq->tagCount, cursor->count = count;
    return nullptr;
}

int32_t ANIMSEQUENCE_getNumberOfPlayersInSequence(const ANIMSEQUENCE *seq) {
    // A chain is at most as long as the table; a loop in the data ends there.
    int32_t n = 1;
    for (; n <= SequenceTable.count; n++) {
        const ANIMSEQUENCE_TAG *t = ANIMSEQUENCE_getTagFromSequence(seq, TAG_PLAYERINFO, 11);
        // Both sides are cut to unsigned 16 bits, so the sign of h[3] can't spoil the comparison
        // with the end mark.
        const uint16_t next = t ? static_cast<uint16_t>(t->h[3]) : static_cast<uint16_t>(ANIMSEQ_NONE);
        if (next == ANIMSEQ_NONE) break;
        seq = ANIMSEQUENCE_getSequence(next);
    }
    return n;
}

// The sequence's tag decides the formula and the criterion supplies the wanted value. A sequence
// without the tag scores 0, which lowers the average that the search builds.
float ANIMSEQUENCE_scoreTagInSequence(const ANIMSEQUENCE *seq, const ANIMSEQUENCE_TAG *criterion, int32_t mirrored,
                                      float weight) {
    const ANIMSEQUENCE_TAG *tag = ANIMSEQUENCE_getTagFromSequence(seq, criterion->id, criterion->kind);
    if (!tag) return 0.0f;
    switch (tag->kind) {
    // Having the tag is enough here; the weight is not used.
    case 0: return 1.0f;
    case 3: {
        // A negative weight turns the value into a bit mask: any shared bit scores the weight's
        // size, so -0.5 yields 0.5.
        if (weight < 0.0f) return criterion->u[0] & tag->u[0] ? -weight : 0.0f;
        // In 64 bits the difference can go negative instead of wrapping round.
        const int64_t d = static_cast<int64_t>(criterion->u[0]) - tag->u[0];
        // Here the weight is the loss per unit of difference: 0.1 with values 7 and 4 gives 0.7.
        // The result is held within 0 to 1.
        const float s = 1.0f - weight * static_cast<float>(d < 0 ? -d : d);
        return s < 0.0f ? 0.0f : s > 1.0f ? 1.0f : s;
    }
    case 6: return criterion->f[0] >= tag->f[0] && criterion->f[0] <= tag->f[1] ? weight : 0.0f;
    case 7: return angleScore(tag, criterion, mirrored, weight);
    case 8: {
        const int32_t D = criterion->h[3], Dmax = tag->h[3];
        // Past the tag's limit nothing scores. Otherwise the angle score is multiplied by the
        // square of the remaining share: 50 of 100 leaves 0.5, hence a quarter. A limit of 0 uses
        // the factor 1 and avoids the division.
        if (D > Dmax) return 0.0f;
        const float f = Dmax ? 1.0f - static_cast<float>(D) / static_cast<float>(Dmax) : 1.0f;
        return angleScore(tag, criterion, mirrored, weight) * f * f;
    }
    default: return 0.0f;
    }
}
