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

struct MOSTATE;

// An angle (1,024 a turn) folded into -511 to 512.
int32_t ANIMSEQUENCE_fold(int32_t angle);

int32_t ANIMSEQUENCE_isSequenceOverOrNearBlend(const MOSTATE *state, const ANIMSEQUENCE *seq, int32_t animIndex);
int32_t ANIMSEQUENCE_isAnimationOverOrNearBlend(const MOSTATE *state, const ANIMSEQUENCE *seq, int32_t animIndex);
int32_t ANIMSEQUENCE_isAtSecondaryAnimation(const MOSTATE *state, const ANIMSEQUENCE *seq, int32_t fromTick,
                                            int32_t toTick, const ANIMSEQUENCE_SECONDARY *out[2]);

// Facing and motion.  Angles 1,024 a turn (1,024: no valid time); float
// angles in turns; distances in world units.
int32_t ANIMSEQUENCE_getAnimationFacingAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t t, int32_t mirrored);
int32_t ANIMSEQUENCE_getAnimationRelFacingAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t t, int32_t mirrored);
int32_t ANIMSEQUENCE_getAnimationMovementAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t t, int32_t mirrored,
                                               int32_t zScale);
int32_t ANIMSEQUENCE_getSequenceRelFacingAngle(const ANIMSEQUENCE *seq, int32_t t, int32_t mirrored);
int32_t ANIMSEQUENCE_getAnimationTimeDistAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t from, int32_t to,
                                               int32_t fromBall, int32_t toBall, int32_t mirrored, int32_t zScale,
                                               float *outDist, float *outAngle);
int32_t ANIMSEQUENCE_getRawAnimationTimeDistAngle(const ANIMSEQUENCE *seq, int32_t i, int32_t from, int32_t to,
                                                  int32_t fromBall, int32_t toBall, int32_t mirrored, int32_t zScale,
                                                  float *outDist, float *outAngle);
int32_t ANIMSEQUENCE_getSequenceTimeDistAngle(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t fromBall,
                                              int32_t toBall, int32_t mirrored, int32_t zScale, float *outDist,
                                              float *outAngle);
void ANIMSEQUENCE_floatToIntDistAngle(int32_t *outDist, int32_t *outAngle, float dist, float turns);
// From fromTick of a locomotion sequence (type 1), through its default next
// sequences, to the first branch-out point ("BROUT", kind 0) at or after the
// tick each one is entered at: returns the ticks to it and writes the root's
// integer distance and direction and the facing change, both relative to
// the facing at fromTick, the sequence holding the point and its tick.
// -1 for another type or when no branch-out point lies ahead.
int32_t ANIMSEQUENCE_getTimeDistAngleFaceAtNextMoveBranch(const ANIMSEQUENCE *seq, int32_t fromTick, int32_t zScale,
                                                          int32_t *outDist, int32_t *outAngle, int32_t *outFacing,
                                                          const ANIMSEQUENCE **outSeq, int32_t *outTick);
int32_t ANIMSEQUENCE_getTranslationTagOffsetDelta(const ANIMSEQUENCE *seq, int32_t angle, int32_t toTick,
                                                  int32_t fromTick, int32_t mirrored, int32_t *outX, int32_t *outZ);
void getScaledTimeRange2IntsData(const ANIMSEQUENCE_TAG *tag, int32_t t, int32_t *outA, int32_t *outB);
int32_t FEET_TO_MODISTANCE(float feet);

// Ball.  Positions 16.16.
int32_t ANIMSEQUENCE_getContactHitReleaseTimes(const ANIMSEQUENCE *seq, int32_t *outContact, int32_t *outHit,
                                               int32_t *outRelease);
void ANIMSEQUENCE_getBallPosition(int32_t *out, const ANIMSEQUENCE *seq, int32_t t, int32_t mirrored);
void ANIMSEQUENCE_getBall(const ANIMSEQUENCE *seq, const ANIMSEQUENCE_ANIM *anim, int32_t i, int32_t animTick,
                          int32_t animMirrored, int32_t mirrored, int32_t *out);

// Tags; a negative kind matches every kind.
struct ANIMSEQUENCE_TAGCURSOR {
    int32_t index;
    int32_t count;
};
void ANIMSEQUENCE_initGetNthTagState(ANIMSEQUENCE_TAGCURSOR *cursor);
int32_t ANIMSEQUENCE_tagExistsInSequence(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind);
ANIMSEQUENCE_TAG *ANIMSEQUENCE_getTagFromSequence(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind);
ANIMSEQUENCE_TAG *ANIMSEQUENCE_getTagFromSequenceAfterTime(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind, int32_t t);
ANIMSEQUENCE_TAG *ANIMSEQUENCE_getTagFromSequenceBeforeTime(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind, int32_t t);
ANIMSEQUENCE_TAG *ANIMSEQUENCE_getTagFromSequenceOnTime(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind, int32_t t);
ANIMSEQUENCE_TAG *ANIMSEQUENCE_getNthTagFromSequenceOnOrAfterTime(const ANIMSEQUENCE *seq, uint32_t id, int32_t kind,
                                                                  int32_t t, int32_t n, ANIMSEQUENCE_TAGCURSOR *cursor);
int32_t ANIMSEQUENCE_getNumberOfPlayersInSequence(const ANIMSEQUENCE *seq);
float ANIMSEQUENCE_scoreTagInSequence(const ANIMSEQUENCE *seq, const ANIMSEQUENCE_TAG *criterion, int32_t mirrored,
                                      float weight);

// Search.
struct ANIMSEQUENCE_CRITERIA {
    const ANIMSEQUENCE_TAG *criterion[2];
    float weight[2];
    int32_t count;
};
int32_t ANIMSEQUENCE_getNumberOfAnimsOfType(int32_t type);
void ANIMSEQUENCE_addTagToSearch(ANIMSEQUENCE_CRITERIA *criteria, const ANIMSEQUENCE_TAG *criterion, float weight);
ANIMSEQUENCE *ANIMSEQUENCE_searchForFirstSequence(int32_t type, uint32_t flags, int32_t hasAllFlags,
                                                  const ANIMSEQUENCE_CRITERIA *criteria, float minimumScore);
ANIMSEQUENCE *ANIMSEQUENCE_searchForBestSequence(int32_t type, uint32_t flags, int32_t hasAllFlags,
                                                 const ANIMSEQUENCE_CRITERIA *criteria);
ANIMSEQUENCE *ANIMSEQUENCE_searchForNextSequence();
ANIMSEQUENCE *ANIMSEQUENCE_getRandomAnimation(int32_t type, uint32_t flags, int32_t hasAllFlags);

// Twins of the queries that take a sequence id.
int32_t ANIMSEQUENCE_getSequenceTimeFromSeqID(int32_t id);
int32_t ANIMSEQUENCE_getSequenceRelFacingAngleFromSeqID(int32_t id, int32_t t, int32_t mirrored);
int32_t ANIMSEQUENCE_getSequenceTimeDistAngleFromSeqID(int32_t id, int32_t from, int32_t to, int32_t fromBall,
                                                       int32_t toBall, int32_t mirrored, int32_t zScale,
                                                       float *outDist, float *outAngle);
int32_t ANIMSEQUENCE_getAnimationRelFacingAngleFromSeqID(int32_t id, int32_t i, int32_t t, int32_t mirrored);
int32_t ANIMSEQUENCE_getBallContactTimeFromSeqID(int32_t id);
int32_t ANIMSEQUENCE_getBallReleaseTimeFromSeqID(int32_t id);
int32_t ANIMSEQUENCE_getHitTimeFromSeqID(int32_t id);
int32_t ANIMSEQUENCE_getContactHitReleaseTimesFromSeqID(int32_t id, int32_t *outContact, int32_t *outHit,
                                                        int32_t *outRelease);
int32_t ANIMSEQUENCE_getBallHeightFromSeqID(int32_t id, int32_t t, int32_t clampAtZero);
