// Replay records of a body's motion: 28 bytes per body and frame from which
// the pose is rebuilt by playing the same animations at the same times.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cmn/src/mo/mostate.h"

enum {
    MOREPLAY_RECORDBYTES = 28,
    MOREPLAY_TICKOFFSET = 2132,  // the frame's game tick (i32)
    MOREPLAY_NOROW = 0x1FFF,
};

struct MOREPLAYRECORD {
    // Bits 0-7 older weight >> 10, bit 8 head mirrored, bits 9-18 head angle,
    // bits 19-31 head row (0x1FFF none).
    uint32_t head;
    // Bit 0 older mirrored, bits 1-10 older angle, bits 11-23 older row
    // (0x1FFF none), bits 24-31 blended head tilt >> 2 (signed).
    uint32_t older;
    uint16_t headRate;   // combined rate scale >> 4
    uint16_t aiFlags;
    uint16_t olderRate;
    int16_t yaw;         // blended head yaw >> 2
    uint16_t headRef;    // time reference at the last request or rate change
    uint16_t olderRef;
    uint32_t headTick;   // game tick of that moment
    uint32_t olderTick;
};
static_assert(sizeof(MOREPLAYRECORD) == MOREPLAY_RECORDBYTES);
static_assert(offsetof(MOREPLAYRECORD, headRate) == 8 && offsetof(MOREPLAYRECORD, aiFlags) == 10);
static_assert(offsetof(MOREPLAYRECORD, yaw) == 14 && offsetof(MOREPLAYRECORD, headRef) == 16);
static_assert(offsetof(MOREPLAYRECORD, headTick) == 20 && offsetof(MOREPLAYRECORD, olderTick) == 24);

void MOREPLAY_save(MOREPLAYRECORD *record, MOSTATE *head);
// Rebuilds the pose of body bodyIndex of a replay frame; returns its AI
// flags.  The frame caches of pool states 2 x cacheIndex and 2 x cacheIndex
// + 1 are borrowed.
int32_t MOREPLAY_load(const void *frame, int32_t bodyIndex, MOPOSE_BUFFER *pose, int32_t cacheIndex);
// The poses of two frames blended by fraction (16.16); frame B's AI flags.
int32_t MOREPLAY_loadFrac(const void *frameA, const void *frameB, int32_t bodyIndex, int32_t fraction,
                          MOPOSE_BUFFER *pose, int32_t cacheIndex);
// Animation time (1/256 tick) of a recorded state at game tick T.
int32_t MOREPLAY_timeAt(uint32_t reference, uint32_t rate, int32_t tick, int32_t T);

// Start time of req that continues state's phase (0 without a state).
void MOREQ_calcBestStart(MOREQ *req, MOSTATE *state);

struct MODEBUGANIM {
    char name[24];
    int32_t percent;
    int32_t time;
};
// 0 without a head, 1 with the head alone, 2 with both states.
int32_t MODEBUG_decomposeReplay(const MOREPLAYRECORD *record, int32_t tick, MODEBUGANIM *out);
