// Queries over sequences: times, ball moments and heights.  Pure functions
// of the table and the animations' key frames.
#pragma once
#include <cstdint>

#include "cmn/src/anim/animseq.h"

enum {
    ANIMSEQ_QCONTACT = -100,
    ANIMSEQ_QRELEASE = -99,
    ANIMSEQ_QHIT = -98,
    ANIMSEQ_QSTART = -97,
    ANIMSEQ_QEND = -96,
};

// Truncation of a float toward zero; 0 for values that fit no i32 (NaN too).
int32_t ANIMSEQUENCE_trunc(float v);

// First tag of the id, any kind; null when none.
const ANIMSEQUENCE_TAG *animseq_firstTag(const ANIMSEQUENCE *seq, uint32_t id);

int32_t ANIMSEQUENCE_calcBallContactTime(const ANIMSEQUENCE *seq);
int32_t ANIMSEQUENCE_getBallReleaseTime(const ANIMSEQUENCE *seq);
int32_t ANIMSEQUENCE_getHitTime(const ANIMSEQUENCE *seq);
int32_t ANIMSEQUENCE_getBallContactTime(const ANIMSEQUENCE *seq);
int32_t ANIMSEQUENCE_getSequenceTime(const ANIMSEQUENCE *seq);
int32_t ANIMSEQUENCE_getSequenceTimeFromQuery(const ANIMSEQUENCE *seq, int32_t code);
int32_t ANIMSEQUENCE_getAnimationAtTime(const ANIMSEQUENCE *seq, int32_t tick);

// Ball height in world units at sequence time query(t): -1 when negative.
int32_t ANIMSEQUENCE_calcBallHeight(const ANIMSEQUENCE *seq, int32_t t);
int32_t ANIMSEQUENCE_getBallHeight(const ANIMSEQUENCE *seq, int32_t t, int32_t clampAtZero);
