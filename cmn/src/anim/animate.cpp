// Start and stop of the match's animation system, the script player's
// dynamic animation tables and the integer-unit query wrappers.
#include "cmn/src/anim/animate.h"

#include <cstddef>

#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/moanimpose.h"
#include "cmn/src/mo/mostream.h"
#include "cmn/src/mo/moworld.h"
#include "core/intmath.h"

// Owns the global animation record, starts and stops the MO motion library on one motion image,
// and answers sequence queries in integer units. The start purges, clears the record and then
// registers the image; the purge unregisters it and reopens the start guard. Script tables take
// slots whose ids follow the static sequences, so SequenceTable.count must not change while one is
// linked. The distance and facing wrappers ask for the unmirrored sequence.
ANIMATE_DEF Animate;
int32_t gAnimInitialized;

void ANIMATE_nseqInit(void *animBig, uint32_t memoryFlags) {
    if (gAnimInitialized) return;
    ANIMATE_purge();
    // Cleared only after the purge, which still needs the old image pointer to unregister it. This
    // also wipes standSequence and the dynamic slots, so ANIMSEQUENCE_init has to come after this
    // call.
    Animate = ANIMATE_DEF{};
    MO_init(0, ANIMATE_MOSTATES, memoryFlags);
    MO_setTimer(0);
    MO_addAnimList(animBig);
    Animate.image = animBig;
    Animate.initialised = 1;
    MO_resetPose(&Animate.pose);
    gAnimInitialized = 1;
}

// Resets MO without adding the image to its lists, and leaves the dynamic slots, the rover and the
// start guard as they were.
void ANIMATE_NSEQreinit(void *animBig) {
    MO_reset();
    Animate.image = animBig;
    Animate.initialised = 1;
    MO_resetPose(&Animate.pose);
}

void ANIMATE_purge() {
    gAnimInitialized = 0;
    // The list is taken out before MO_purge, and the image pointer is nulled at the end, so a
    // second purge skips this step.
    if (Animate.image && pMo && pMo->anims) MO_removeAnimList(Animate.image);
    if (pMo && pMo->anims) MO_purge();
    MOSTREAM_purge();
    Animate.initialised = 0;
    Animate.image = nullptr;
}

int32_t ANIMATE_linkDynamicAnimTable(ANIMATE_DYNAMICENTRY *table, int32_t count) {
    if (!table || count < 0 || count > ANIMATE_DYNAMICENTRIES) return -1;
    // The search starts at the slot taken last and wraps after slot 98; coming back to the start
    // means all are in use.
    int32_t slot = Animate.rover;
    if (slot < 0 || slot >= ANIMATE_DYNAMICSLOTS) slot = 0;
    const int32_t start = slot;
    while (Animate.dynamic[slot]) {
        slot = slot + 1 == ANIMATE_DYNAMICSLOTS ? 0 : slot + 1;
        if (slot == start) return -1;
    }
    Animate.dynamic[slot] = table;
    Animate.rover = slot;
    for (int32_t e = 0; e < count; e++) {
        // A 12-character name fills its field with no terminator, so it is copied into a zeroed
        // 13-byte buffer.
        char name[sizeof table[e].name + 1] = {};
        for (size_t i = 0; i < sizeof table[e].name && table[e].name[i]; i++) name[i] = table[e].name[i];
        table[e].row = MO_locateAnim(name);
    }
    // With 1000 static sequences, slot 2 gives 1000 + 128 * 2 = 1256.
    return SequenceTable.count + ANIMATE_DYNAMICENTRIES * slot;
}

int32_t ANIMATE_unlinkDynamicAnimTable(int32_t firstId) {
    const int32_t d = firstId - SequenceTable.count;
    // Only the id of a table's first entry is accepted: with 1000 static sequences 1256 gives slot
    // 2, while 1257 leaves a remainder of 1 and returns 0.
    if (d < 0 || d % ANIMATE_DYNAMICENTRIES) return 0;
    const int32_t slot = d / ANIMATE_DYNAMICENTRIES;
    if (slot >= ANIMATE_DYNAMICSLOTS || !Animate.dynamic[slot]) return 0;
    Animate.dynamic[slot] = nullptr;
    return 1;
}

int32_t ANIMATE_isSeqLoaded(int32_t id) {
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(id);
    if (!seq->animCount) return 0;
    if (seq->anims[0].flags & 0x80) return 1;
    return MOANIM_isLoaded(seq->anims[0].anim);
}

int32_t ANIMATE_validateSeq(int32_t id) {
    if (Animate.initialised) {
        (void)ANIMATE_isSeqLoaded(id);
        return id;
    }
    // Before the start any id is replaced by that of WALK_SLOW, or by 0 when that name is not
    // found.
    return ANIMSEQUENCE_getSequenceIDFromName("WALK_SLOW");
}

int32_t ANIMATE_getFloatTimeDistAngle(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t fromBall,
                                      int32_t toBall, int32_t zScale, float *outDist, float *outTurns) {
    return ANIMSEQUENCE_getSequenceTimeDistAngle(seq, from, to, fromBall, toBall, 0, zScale, outDist, outTurns);
}

int32_t ANIMATE_getTimeDistAngle(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t fromBall, int32_t toBall,
                                 int32_t zScale, int32_t *outDist, int32_t *outAngle) {
    float dist, turns;
    const int32_t ticks = ANIMATE_getFloatTimeDistAngle(seq, from, to, fromBall, toBall, zScale, &dist, &turns);
    ANIMSEQUENCE_floatToIntDistAngle(outDist, outAngle, dist, turns);
    return ticks;
}

int32_t ANIMATE_getTrueTimeDistAngle(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t fromBall,
                                     int32_t toBall, int32_t zScale, int32_t *outDist, int32_t *outAngle) {
    return ANIMATE_getTimeDistAngle(seq, from, to, fromBall, toBall, zScale, outDist, outAngle);
}

int32_t ANIMATE_getRelFaceAngle(int32_t id, int32_t t) { return ANIMSEQUENCE_getSequenceRelFacingAngleFromSeqID(id, t, 0); }
int32_t ANIMATE_getTrueRelFaceAngle(int32_t id, int32_t t) { return ANIMATE_getRelFaceAngle(id, t); }
int32_t ANIMATE_getBallHeight(int32_t id, int32_t t, int32_t clamp) { return ANIMSEQUENCE_getBallHeightFromSeqID(id, t, clamp); }
int32_t ANIMATE_sequenceTime(int32_t id) { return ANIMSEQUENCE_getSequenceTimeFromSeqID(id); }
int32_t ANIMATE_getBallContactTime(int32_t id) { return ANIMSEQUENCE_getBallContactTimeFromSeqID(id); }
int32_t ANIMATE_getBallReleaseTime(int32_t id) { return ANIMSEQUENCE_getBallReleaseTimeFromSeqID(id); }
int32_t ANIMATE_getHitFrameTime(int32_t id) { return ANIMSEQUENCE_getHitTimeFromSeqID(id); }

int32_t ComputeAverageSpeed(const ANIMSEQUENCE *seq, int32_t zScale) {
    int32_t dist, angle;
    const int32_t ticks = ANIMATE_getTimeDistAngle(seq, ANIMSEQ_QSTART, ANIMSEQ_QEND, 0, 0, zScale, &dist, &angle);
    if (ticks <= 0) return 0;
    // Both sides are moved to 16.16 first: 300 units over 60 ticks give 5.0, or 0x50000. A
    // distance has to stay below 32768 to fit.
    return fixeddiv(static_cast<int32_t>(static_cast<uint32_t>(dist) << 16), static_cast<int32_t>(static_cast<uint32_t>(ticks) << 16));
}

int32_t ANIMATE_getTicksPerFrame() { return 4; }

int32_t ANIMATE_getGlobalMatrixPos(int32_t id, int32_t t, const int32_t *position, MOMATRIX *outMatrices) {
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(id);
    MOANIM *row = seq->animCount ? seq->anims[0].anim : nullptr;
    if (!MOANIM_isLoaded(row)) return 0;
    int32_t time;
    // Times here are in 1/256 tick of the raw motion, so tick 10 becomes 2560; the sequence's own
    // offset and rate are not applied.
    switch (t) {
    case ANIMSEQ_QCONTACT: time = MOANIM_getBallContactTime(row); break;
    case ANIMSEQ_QRELEASE: time = MOANIM_getBallReleaseTime(row); break;
    case ANIMSEQ_QHIT:
        time = MOANIM_getHitTime(row);
        if (time < 0) time = MOANIM_getBallContactTime(row);
        break;
    case ANIMSEQ_QEND: time = MOANIM_getDuration(row); break;
    default: time = t * 256; break;
    }
    if (time < 0) return 0;
    MOANIM_getGlobalMatrixPose(row, position, time, 0, 0, 0x10000, outMatrices, &Animate.pose);
    return 1;
}

int32_t ANIMATE_GetContactVectorDistAngleHeightFrames(int32_t id, int32_t *outDist, int32_t *outAngle,
                                                      int32_t *outHeight, int32_t *outFrames) {
    // Needs a contact tag of kind 2, whose fields are angle, distance and height in that order;
    // without one the outputs stay unwritten.
    const ANIMSEQUENCE_TAG *tag = ANIMSEQUENCE_getTagFromSequence(ANIMSEQUENCE_getSequence(id), TAG_CONTACT, 2);
    if (!tag) return 0;
    *outDist = tag->h[1];
    *outAngle = tag->h[0];
    *outHeight = tag->h[2];
    *outFrames = tag->tick / 256;
    return 1;
}
