// Sequence timing: lengths, query codes, ball moments and the ball's height.
#include <cmath>

#include "cmn/src/anim/animseqquery.h"

namespace {

typedef int32_t (*KEYTIME)(const MOANIM *);

// The first animation whose own key gives the moment, in sequence ticks.
int32_t fromKeys(const ANIMSEQUENCE *seq, KEYTIME key) {
    for (int32_t i = 0; i < seq->animCount; i++) {
        const ANIMSEQUENCE_ANIM &a = seq->anims[i];
        if (!MOANIM_isLoaded(a.anim)) continue;
        const int32_t k = key(a.anim);
        if (k < 0) continue;
        const int32_t v = ANIMSEQUENCE_trunc(static_cast<float>(k) / a.rate);
        if (v >= 0) return (v + a.offset * 256) >> 8;
    }
    return -1;
}

int32_t moment(const ANIMSEQUENCE *seq, uint32_t tag, KEYTIME key) {
    const ANIMSEQUENCE_TAG *t = animseq_firstTag(seq, tag);
    return t ? t->tick : fromKeys(seq, key);
}

// The ball's height (16.16) at an animation tick, as the ball-position
// query places it: at a contact or waypoint tag's height, else on the
// animation's own ball track.
int32_t ballY(const ANIMSEQUENCE *seq, int32_t i, int32_t animTick) {
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    const int32_t tagTick = ANIMSEQUENCE_trunc(static_cast<float>(animTick) / a.rate + 0.5f) + a.offset;
    const ANIMSEQUENCE_TAG *anchor = nullptr, *next = nullptr, *contact1 = nullptr;
    for (int32_t k = 0; k < seq->tagCount; k++) {
        const ANIMSEQUENCE_TAG *t = seq->tags[k];
        if (t->id == TAG_CONTACT && t->kind == 2 && t->tick == tagTick) {
            anchor = t;
            break;
        }
        if (t->id == TAG_CONTACT && t->kind == 1 && t->tick == tagTick) {
            contact1 = t;
            break;
        }
        if (t->id == TAG_BALLWAYPOINT) {
            if (t->tick > animTick + a.offset) {
                next = t;
                break;
            }
            anchor = t;
        }
    }
    if (anchor && next) return next->h[2] * 65536;
    if (!next && (anchor || contact1)) return (anchor ? anchor : contact1)->h[2] * 65536;
    if (!MOANIM_isLoaded(a.anim)) return 0;
    int32_t ball[3];
    MOANIM_getBall(a.anim, animTick * 256, a.flags & ANIMSEQ_MIRRORED ? 1 : 0, ball);
    return ball[1];
}

}  // namespace

int32_t ANIMSEQUENCE_trunc(float v) {
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
    return static_cast<int32_t>(v);
}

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
int32_t ANIMSEQUENCE_getBallContactTime(const ANIMSEQUENCE *seq) { return seq->contactTick; }

int32_t ANIMSEQUENCE_getSequenceTime(const ANIMSEQUENCE *seq) {
    int32_t n = 0;
    for (int32_t i = 0; i < seq->animCount; i++) n += seq->anims[i].last - seq->anims[i].first - seq->anims[i].blend;
    return n;
}

int32_t ANIMSEQUENCE_getSequenceTimeFromQuery(const ANIMSEQUENCE *seq, int32_t code) {
    switch (code) {
    case ANIMSEQ_QCONTACT: return seq->contactTick;
    case ANIMSEQ_QRELEASE: return ANIMSEQUENCE_getBallReleaseTime(seq);
    case ANIMSEQ_QHIT: {
        const int32_t hit = ANIMSEQUENCE_getHitTime(seq);
        return hit >= 0 ? hit : seq->contactTick;
    }
    case ANIMSEQ_QSTART: return 0;
    case ANIMSEQ_QEND: return ANIMSEQUENCE_getSequenceTime(seq);
    default: return code;
    }
}

int32_t ANIMSEQUENCE_getAnimationAtTime(const ANIMSEQUENCE *seq, int32_t tick) {
    int32_t found = 0;
    for (int32_t i = 0; i < seq->animCount; i++)
        if (seq->anims[i].offset + seq->anims[i].first <= tick) found = i;
    return found;
}

int32_t ANIMSEQUENCE_calcBallHeight(const ANIMSEQUENCE *seq, int32_t t) {
    const int32_t T = ANIMSEQUENCE_getSequenceTimeFromQuery(seq, t);
    if (T < 0 || seq->animCount == 0) return -1;
    // Before the first animation's start there is none to evaluate: the
    // first one stands in.
    const int32_t i = ANIMSEQUENCE_getAnimationAtTime(seq, T);
    const ANIMSEQUENCE_ANIM &a = seq->anims[i];
    const int32_t animTick = ANIMSEQUENCE_trunc(static_cast<float>(T - a.offset) * a.rate);
    return ((ballY(seq, i, animTick) + 0x8000) >> 16) - 8;
}

int32_t ANIMSEQUENCE_getBallHeight(const ANIMSEQUENCE *seq, int32_t t, int32_t clampAtZero) {
    const int32_t h = t == ANIMSEQ_QCONTACT || t == seq->contactTick ? seq->contactHeight : ANIMSEQUENCE_calcBallHeight(seq, t);
    return clampAtZero && h < 0 ? 0 : h;
}
