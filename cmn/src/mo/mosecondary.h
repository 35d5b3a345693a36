// Face and hand layers: every actor owns an instance that plays its face and
// its hands over the body through two motion-bridge tracks.  Sequences add
// one-shot animations; an idle track restarts its looping ambient one.
#pragma once
#include <cstdint>

#include "cmn/src/mo/mox.h"

enum { MOSECONDARY_INSTANCES = 25, MOSECONDARY_FACEFIRST = 26, MOSECONDARY_HANDFIRST = 41, MOSECONDARY_BONES = 51 };

struct MOSECONDARY_INSTANCE {
    int32_t used;
    int32_t faceAmbient;  // bank index, -1 none
    int32_t handAmbient;
    float faceAmbientRate;
    float handAmbientRate;
    int32_t faceAmbientPlaying;  // 1 while the ambient is the last one inserted
    int32_t handAmbientPlaying;
    int32_t faceTimeBase;  // motion timer at the last insert
    int32_t handTimeBase;
    MO::Track *faceTrack;
    MO::Track *handTrack;
};
static_assert(sizeof(MOSECONDARY_INSTANCE) == 44);

// What the replay keeps per actor and frame.
struct MOSECONDARY_SNAPSHOT {
    MOX_FRAME_SNAPSHOT face;
    MOX_FRAME_SNAPSHOT hand;
};
static_assert(sizeof(MOSECONDARY_SNAPSHOT) == 40);

void MOSECONDARY_init();
// Loads the skeleton "!skel.o" and the bank "!vexo" of the ".big" image (a
// memory block); without both the layers stay inactive.
void MOSECONDARY_initData(void *image);
void MOSECONDARY_purge();
// Whether the skeleton and the bank are loaded.
int32_t MOSECONDARY_isActive();

MOSECONDARY_INSTANCE *MOSECONDARY_initInstance();
void MOSECONDARY_purgeInstance(MOSECONDARY_INSTANCE *instance);
void MOSECONDARY_purgeAllInstances();

// Index of a face (face != 0) or hand animation in the secondary bank; -1
// when there is none.
int32_t MOSECONDARY_getAnimationID(const char *name, int32_t face);
// The animation's length in ticks at rate 1.
float MOSECONDARY_getAnimLenghtSlow(int32_t animation);

void MOSECONDARY_setFaceAmbient(MOSECONDARY_INSTANCE *instance, int32_t animation, float rate);
void MOSECONDARY_setHandAmbient(MOSECONDARY_INSTANCE *instance, int32_t animation, float rate);
// start and end count motion-timer units from now (negative: not given),
// blend ticks (negative: not given).
void MOSECONDARY_add(MOSECONDARY_INSTANCE *instance, int32_t animation, int32_t start, int32_t end, int32_t loop,
                     int32_t face, int32_t blend, float rate);
void MOSECONDARY_reset(MOSECONDARY_INSTANCE *instance, int32_t force);
// Resets every face and hand instance.
void MOSECONDARY_resetAll(int32_t full);

void MOSECONDARY_getSnapshot(MOSECONDARY_INSTANCE *instance, MOSECONDARY_SNAPSHOT *snapshot);
// Rebuilds bones 26 to 50 of pose (12 floats a bone) from a snapshot pair.
void MOSECONDARY_getPose(MOSECONDARY_INSTANCE *instance, const MOSECONDARY_SNAPSHOT *snapshot, float *pose);
