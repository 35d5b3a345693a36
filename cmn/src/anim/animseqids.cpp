// The sequence queries by sequence id.
#include "cmn/src/anim/animseqquery.h"

namespace {
// Lets callers that hold only a sequence id use the queries that take a sequence pointer. Each
// function resolves the id through this helper and passes the other arguments and the result
// through unchanged. The lookup has no range check, so the id must be that of a sequence in the
// loaded table.
const ANIMSEQUENCE *of(int32_t id) { return ANIMSEQUENCE_getSequence(id); }
}  // namespace

int32_t ANIMSEQUENCE_getSequenceTimeFromSeqID(int32_t id) { return ANIMSEQUENCE_getSequenceTime(of(id)); }

int32_t ANIMSEQUENCE_getSequenceRelFacingAngleFromSeqID(int32_t id, int32_t t, int32_t mirrored) {
    return ANIMSEQUENCE_getSequenceRelFacingAngle(of(id), t, mirrored);
}

int32_t ANIMSEQUENCE_getSequenceTimeDistAngleFromSeqID(int32_t id, int32_t from, int32_t to, int32_t fromBall,
                                                       int32_t toBall, int32_t mirrored, int32_t zScale,
                                                       float *outDist, float *outAngle) {
    // The last output is in turns, not an integer angle; ANIMSEQUENCE_floatToIntDistAngle converts
    // the pair.
    return ANIMSEQUENCE_getSequenceTimeDistAngle(of(id), from, to, fromBall, toBall, mirrored, zScale, outDist, outAngle);
}

int32_t ANIMSEQUENCE_getAnimationRelFacingAngleFromSeqID(int32_t id, int32_t i, int32_t t, int32_t mirrored) {
    return ANIMSEQUENCE_getAnimationRelFacingAngle(of(id), i, t, mirrored);
}

int32_t ANIMSEQUENCE_getBallContactTimeFromSeqID(int32_t id) { return ANIMSEQUENCE_getBallContactTime(of(id)); }
int32_t ANIMSEQUENCE_getBallReleaseTimeFromSeqID(int32_t id) { return ANIMSEQUENCE_getBallReleaseTime(of(id)); }
int32_t ANIMSEQUENCE_getHitTimeFromSeqID(int32_t id) { return ANIMSEQUENCE_getHitTime(of(id)); }

int32_t ANIMSEQUENCE_getContactHitReleaseTimesFromSeqID(int32_t id, int32_t *outContact, int32_t *outHit,
                                                        int32_t *outRelease) {
    return ANIMSEQUENCE_getContactHitReleaseTimes(of(id), outContact, outHit, outRelease);
}

int32_t ANIMSEQUENCE_getBallHeightFromSeqID(int32_t id, int32_t t, int32_t clampAtZero) {
    // At the contact tick this gives the height stored at load.
    return ANIMSEQUENCE_getBallHeight(of(id), t, clampAtZero);
}
