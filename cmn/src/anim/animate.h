// The match's animation system: its global record, start and stop, dynamic
// animation tables of the script player and integer-unit query wrappers.
#pragma once
#include <cstdint>

#include "cmn/src/mo/mopose.h"
#include "cmn/src/mo/mostate.h"

struct ANIMSEQUENCE;

enum { ANIMATE_DYNAMICSLOTS = 99, ANIMATE_DYNAMICENTRIES = 128, ANIMATE_MOSTATES = 75 };

struct ANIMATE_DEF {
    int32_t clock;                  // last timer advance in whole ticks x 9
    MOREQ request;
    MOPOSE_BUFFER pose;             // the default pose
    void *image;                    // the registered motion image
    ANIMSEQUENCE *standSequence;    // "M_STAND"
    void *dynamic[ANIMATE_DYNAMICSLOTS];
    int32_t rover;
    int32_t initialised;
};

// An entry of a script's dynamic animation table.
struct ANIMATE_DYNAMICENTRY {
    MOANIM *row;     // written when the table is linked
    uint32_t flags;  // 0x8000 mirrored
    char name[12];
};
static_assert(sizeof(ANIMATE_DYNAMICENTRY) == 20);

extern ANIMATE_DEF Animate;
extern int32_t gAnimInitialized;

// Starts the system on the motion image once per run (later calls return).
void ANIMATE_nseqInit(void *animBig, uint32_t memoryFlags);
void ANIMATE_NSEQreinit(void *animBig);
void ANIMATE_purge();

// -1 for a null table, one of more than 128 entries, or when all 99 slots
// are taken; else the id of its first entry.
int32_t ANIMATE_linkDynamicAnimTable(ANIMATE_DYNAMICENTRY *table, int32_t count);
int32_t ANIMATE_unlinkDynamicAnimTable(int32_t firstId);

int32_t ANIMATE_isSeqLoaded(int32_t id);
int32_t ANIMATE_validateSeq(int32_t id);

int32_t ANIMATE_getTimeDistAngle(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t fromBall, int32_t toBall,
                                 int32_t zScale, int32_t *outDist, int32_t *outAngle);
int32_t ANIMATE_getTrueTimeDistAngle(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t fromBall,
                                     int32_t toBall, int32_t zScale, int32_t *outDist, int32_t *outAngle);
int32_t ANIMATE_getFloatTimeDistAngle(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t fromBall,
                                      int32_t toBall, int32_t zScale, float *outDist, float *outTurns);
int32_t ANIMATE_getRelFaceAngle(int32_t id, int32_t t);
int32_t ANIMATE_getTrueRelFaceAngle(int32_t id, int32_t t);
int32_t ANIMATE_getBallHeight(int32_t id, int32_t t, int32_t clamp);
int32_t ANIMATE_sequenceTime(int32_t id);
int32_t ANIMATE_getBallContactTime(int32_t id);
int32_t ANIMATE_getBallReleaseTime(int32_t id);
int32_t ANIMATE_getHitFrameTime(int32_t id);
// World units a tick (16.16) over the whole sequence; 0 for one of no ticks.
int32_t ComputeAverageSpeed(const ANIMSEQUENCE *seq, int32_t zScale);
int32_t ANIMATE_getTicksPerFrame();
int32_t ANIMATE_getGlobalMatrixPos(int32_t id, int32_t t, const int32_t *position, MOMATRIX *outMatrices);
int32_t ANIMATE_GetContactVectorDistAngleHeightFrames(int32_t id, int32_t *outDist, int32_t *outAngle,
                                                      int32_t *outHeight, int32_t *outFrames);
