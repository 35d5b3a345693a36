// The recorder's module record, shared by the replay sources.
#pragma once
#include <cstdint>

#include "cmn/src/camera/camera.h"
#include "cmn/src/mo/mofloat.h"
#include "cmn/src/rep/replay.h"

enum { REPLAY_ONE = 0x10000 };

struct REPLAY_HIGHLIGHT;
struct MOSTATE;

// Live poses of one recording step: each body's float pose, the pose
// evaluation's result, the snapshot count when it was taken and the motion
// state it came from.
struct REPLAY_POSESET {
    MOFLOAT_BUFFER pose[REPLAY_BODIES];
    int32_t result[REPLAY_BODIES];
    int32_t frameIx[REPLAY_BODIES];
    MOSTATE *state[REPLAY_BODIES];
};

struct REPLAY_STATE {
    int32_t deltaCount = -1;  // -1 when empty
    int32_t owner = -1;
    int32_t ringSize;
    int32_t fraction;
    int32_t framesStepped;
    uint8_t *ringStart;
    int32_t wrapLimit;  // offsets from the ring start
    int32_t writeCursor;
    int32_t readCursor;
    uint8_t *buffer;
    int32_t newestDelta;
    REPLAY_FRAME *frameA, *frameB, *frameC;
    int32_t playing;
    int32_t paused;
    int32_t newestTick;
    REPLAY_MISCFN misc;
    CAM_VIEW camera[2];
    REPLAY_POSESET poses[2];
    int32_t currentSet;  // the older snapshot after each finished step
    int32_t snapshotValid;
    int32_t firstFrame;
    void *highlights;  // list of REPLAY_HIGHLIGHT
    REPLAY_HIGHLIGHT *current;
};
extern REPLAY_STATE m_replay;

struct ACTOR;
// The body a frame slot records: players up to their side's count, the
// referee (22) and the linesmen (23, 24); null for an absent one.
ACTOR *REPLAY_actorByIndex(int32_t index);

// Snapshots taken so far, and the default float pose copied at each.
extern int32_t sReplayFrameIx;
extern MOFLOAT_BUFFER sDefaultPose;
// The game snapshot's share of the pose sets: a new snapshot begins, and
// body index remembers its motion state in the current set.
void REPLAY_beginPoseFrame();
void REPLAY_rememberPoseState(int32_t index, MOSTATE *state);

// Copies the camera output into the current set, and into both when both.
void REPLAY_cameraSnapshot(int32_t both);
// Brings the delta frames into order from the ring start; false when the
// ring is damaged.
bool REPLAY_defragment();

// The highlights list: made with the recorder, freed with it.
int32_t REPLAY_initHighlights(int32_t flags);
void REPLAY_purgeHighlights();
// Unpacks the current highlight into the ring; 0 when there is none, it
// holds no delta frame or it is damaged.
int32_t REPLAY_loadHighlight();
