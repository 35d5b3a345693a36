// Sequence timing: lengths, query codes and the ball moments.
#include <climits>

#include "cmn/src/anim/animseqquery.h"

namespace {

// Reads one moment from an animation's own keys; fromKeys takes a negative result as no such
// moment.
typedef int32_t (*KEYTIME)(const MOANIM *);

// The first animation whose own key gives the moment, in sequence ticks.
int32_t fromKeys(const ANIMSEQUENCE *seq, KEYTIME key, int32_t minimum = INT32_MIN) {
    for (int32_t i = 0; i < seq->animCount; i++) {
        const ANIMSEQUENCE_ANIM &a = seq->anims[i];
        if (!MOANIM_isLoaded(a.anim)) continue;
        const int32_t k = key(a.anim);
        if (k < 0) continue;
        const int32_t v = ANIMSEQUENCE_trunc(static_cast<float>(k) / a.rate);
        if (v < 0) continue;
        // Keys are in 1/256 ticks and the offset in whole ticks. Key 2560 at rate 2 with offset 12
        // gives (1280 + 3072) >> 8 = 17.
        const int32_t tick = (v + a.offset * 256) >> 8;
        // A moment before the minimum is passed over, and the next animation gets its chance.
        if (tick >= minimum) return tick;
    }
    return -1;
}

// A tag in the sequence overrides the animations' keys; -1 means that neither has the moment.
int32_t moment(const ANIMSEQUENCE *seq, uint32_t tag, KEYTIME key) {
    const ANIMSEQUENCE_TAG *t = animseq_firstTag(seq, tag);
    return t ? t->tick : fromKeys(seq, key);
}

}  // namespace

int32_t ANIMSEQUENCE_trunc(float v) {
    // Written as a negated range test so that NaN also ends up here. Converting such values to an
    // integer is undefined in C++.
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
    return static_cast<int32_t>(v);
}

// Matches on the id alone, whatever the tag's kind.
const ANIMSEQUENCE_TAG *animseq_firstTag(const ANIMSEQUENCE *seq, uint32_t id) {
    for (int32_t k = 0; k < seq->tagCount; k++)
        if (seq->tags[k]->id == id) return seq->tags[k];
    return nullptr;
}

int32_t ANIMSEQUENCE_calcBallContactTime(const ANIMSEQUENCE *seq) {
    return moment(seq, TAG_CONTACT, MOANIM_getBallContactTime);
}
int32_t ANIMSEQUENCE_getBallReleaseTime(const ANIMSEQUENCE *seq) {
    return moment(seq, TAG_RELEASE, MOANIM_getBallReleaseTime);
}
int32_t ANIMSEQUENCE_getHitTime(const ANIMSEQUENCE *seq) { return moment(seq, TAG_HIT, MOANIM_getHitTime); }
// Returns the stored tick, while ANIMSEQUENCE_calcBallContactTime works it out from tags and keys.
int32_t ANIMSEQUENCE_getBallContactTime(const ANIMSEQUENCE *seq) { return seq->contactTick; }

int32_t ANIMSEQUENCE_getSequenceTime(const ANIMSEQUENCE *seq) {
    int32_t n = 0;
    // The blend is taken off because neighbours overlap by it: 0 to 30 with blend 4, then 5 to 25
    // with blend 0, make 26 + 20 = 46 ticks.
    for (int32_t i = 0; i < seq->animCount; i++) n += seq->anims[i].last - seq->anims[i].first - seq->anims[i].blend;
    return n;
}

int32_t ANIMSEQUENCE_getSequenceTimeFromQuery(const ANIMSEQUENCE *seq, int32_t code) {
    switch (code) {
    case ANIMSEQ_QCONTACT: return seq->contactTick;
    case ANIMSEQ_QRELEASE: return ANIMSEQUENCE_getBallReleaseTime(seq);
    case ANIMSEQ_QHIT: {
        const int32_t hit = ANIMSEQUENCE_getHitTime(seq);
        // A sequence without a hit falls back to its contact tick.
        return hit >= 0 ? hit : seq->contactTick;
    }
    case ANIMSEQ_QSTART: return 0;
    case ANIMSEQ_QEND: return ANIMSEQUENCE_getSequenceTime(seq);
    // Any other value is taken to be a tick already and comes back unchanged.
    default: return code;
    }
}

// The last listed animation that has started by the tick wins; a tick before all of them gives 0.
int32_t ANIMSEQUENCE_getAnimationAtTime(const ANIMSEQUENCE *seq, int32_t tick) {
    int32_t found = 0;
    for (int32_t i = 0; i < seq->animCount; i++)
        if (seq->anims[i].offset + seq->anims[i].first <= tick) found = i;
    return found;
}

int32_t ANIMSEQUENCE_getContactHitReleaseTimes(const ANIMSEQUENCE *seq, int32_t *outContact, int32_t *outHit,
                                               int32_t *outRelease) {
    const ANIMSEQUENCE_TAG *c = animseq_firstTag(seq, TAG_CONTACT), *h = animseq_firstTag(seq, TAG_HIT),
                           *r = animseq_firstTag(seq, TAG_RELEASE);
    const int32_t contact = c ? c->tick : fromKeys(seq, MOANIM_getBallContactTime);
    // Each moment is the earliest allowed for the next one's keys. With contact at 20, a hit key
    // at tick 12 is skipped and one at 31 in a later animation is taken. Tags are used as they
    // stand, without this check.
    const int32_t hit = h ? h->tick : fromKeys(seq, MOANIM_getHitTime, contact);
    const int32_t release = r ? r->tick : fromKeys(seq, MOANIM_getBallReleaseTime, hit);
    // Callers may pass null for the moments they don't need.
    if (outContact) *outContact = contact;
    if (outHit) *outHit = hit;
    if (outRelease) *outRelease = release;
    return 1;
}
