// The replay recorder and player.
//
// Every simulation tick REPLAY_recordFrame snapshots the people, the ball,
// the game time and the camera into frame B (the previous tick moves to
// frame A) and appends the delta A -> B to a ring behind three whole
// frames.  The ring always keeps one largest delta frame free at the write
// cursor; the oldest frames are dropped to make room.  Playback moves a
// 16.16 position through the ring by decoding deltas forward and backward
// between frames A and B.
#pragma once
#include <cstdint>

#include "cmn/src/rep/repcomp.h"

enum {
    REPLAY_FULLFRAMEBYTES = REPLAY_FRAMEBYTES,  // each of the three whole frames
    REPLAY_DELTAFRAMEBYTES = REPLAY_MAXDELTABYTES,  // the reserve kept free in the ring
    REPLAY_HEADERBYTES = 3 * REPLAY_FRAMEBYTES,
    REPLAY_BLOCKDELTAS = 4 + REPLAY_FRAMEBYTES,  // saved block: count, newest frame, deltas
};

// 1 when more synched updates follow in the same render frame.
extern int32_t gReplay_updatePose;
extern int32_t gbRecordingJustUnpaused;

// The misc-block callback: fills the 28-byte block of each recorded frame.
typedef void (*REPLAY_MISCFN)(uint32_t misc[7]);
void REPLAY_fillDefault(uint32_t misc[7]);
void REPLAY_setCallbackFunction(REPLAY_MISCFN fn);
// The misc block of frame A, or null when no frame exists.
void REPLAY_getReplayBuffer(uint32_t **out);

// Allocates the recorder for a buffer of bytes; 0 when the buffer cannot
// hold the three whole frames and a ring of two largest delta frames.
int32_t REPLAY_init(int32_t bytes, int32_t flags);
void REPLAY_clear();
void REPLAY_purge();
void REPLAY_recordFrame();
// 1 pauses, 0 resumes, anything else toggles.
void REPLAY_pauseRecord(int32_t on);
void REPLAY_freeHighlights();
// Bytes of the ring (0 before REPLAY_init).
int32_t REPLAY_capacity();
// Frames recorded and still held.
int32_t REPLAY_frameCount();
int32_t REPLAY_numFramesInBuffer();
// Match tick of the newest recorded frame, -1 when none.
int32_t REPLAY_newestFrameTick();

// Rebuilds the ring from count delta frames (oldest first, bytes long) and
// the newest frame.  0 and an empty ring when a delta frame is damaged or
// the block does not fit.
int32_t REPLAY_loadBuffer(const REPLAY_FRAME *newest, const uint8_t *deltas, int32_t bytes, int32_t count);

// Starts playback of a saved block (non-null; bytes from it are trusted up
// to the ring size and checked frame by frame), the current highlight
// (highlight non-zero) or the live ring.  Returns the frames held, 0 when
// fewer than two.
int32_t REPLAY_startPlayback(void *block, int32_t owner, int32_t highlight);
// 0 when nothing plays or the owner differs; back to the newest frame.
int32_t REPLAY_endPlayback(int32_t owner);
int32_t REPLAY_playbackActive();
// Moves the playback position by delta (16.16 frames); 1 when it reached the
// first or the last frame, where it stops.
int32_t REPLAY_changeFrames(int32_t delta);
int32_t REPLAY_framesStepped();
int32_t REPLAY_playbackFraction();
// Frames A and B and the fraction to draw between them.
void REPLAY_getInterpolationVariables(const REPLAY_FRAME **a, const REPLAY_FRAME **b, int32_t *fraction);
// Game time stored in frame A; the 16.16 game-time step of the last change.
int32_t REPLAY_getReplayGameTime();
int32_t REPLAY_getGameTime();

// The live camera between the last two ticks (fraction 16.16); after a cut
// both ticks hold the new view.
void REPLAY_interpolateCamera(float position[3], float *heading, float *pitch, float *fieldOfView, float *roll,
                              int32_t fraction);
void REPLAY_cameraCut();

// Positions (16.16) and facings of the people and the ball between frames
// A and B of REPLAY_getInterpolationVariables; players up to each team's
// count in frame A.
struct REPLAY_RENDERCOORDS {
    int32_t players[2][11][3];
    int32_t playerFacing[2][11];
    int32_t linesmen[2][3];
    int32_t linesmanFacing[2];
    int32_t referee[3];
    int32_t refereeFacing;
    int32_t ball[3];
    float ballOrientation[4];
    int32_t ballState[2];
};
void REPLAY_getRenderCoordsEx(REPLAY_RENDERCOORDS *out);

// Live poses between the last two ticks.  Each recording step (while
// gReplay_updatePose is set) evaluates the float pose of every body drawn
// since the step before; drawing a body evaluates its newer pose now and
// blends the two by fraction (16.16).  Before the first step: the reset
// pose and 0.  Returns the pose evaluation's result.
struct MOFLOAT_BUFFER;
struct MOPOSE_BUFFER;
void REPLAY_poseSnapshot(const REPLAY_FRAME *frame);
int32_t REPLAY_retrieveFloatPose(int32_t index, MOFLOAT_BUFFER *out, int32_t fraction);
// The same, converted into the body's own fixed pose buffer (returned
// through pose; null for an index without one).
int32_t REPLAY_retrievePose(int32_t index, MOPOSE_BUFFER **pose, int32_t fraction);
// During playback: body index's pose between frames A and B rebuilt into
// its own pose buffer.  Given frames, the pose between those (the first
// alone unless both game times are set and a fraction is given).  0 when
// nothing plays, the index has no pose buffer or nothing was recorded.
int32_t REPLAY_getPoseN(int32_t index, const REPLAY_FRAME *frameA, MOPOSE_BUFFER **pose,
                        const REPLAY_FRAME *frameB = nullptr, int32_t fraction = 0);
// Adds face and hands from frame A's snapshot of body index to a float
// pose (bones 26 on); 0 for a body without face and hand animation.
int32_t REPLAY_getSecondary(int32_t index, float *pose);

// Exports the newest n frames as a saved replay block (the delta count, the
// newest frame, the deltas oldest first), the form REPLAY_startPlayback
// plays.  Into dest the count shrinks until the block fits destBytes;
// without dest the block is allocated ("REPCOPY", from the top of the
// default class) and the caller frees it.  Null when no delta is held, a
// replay plays or nothing fits.
void *REPLAY_copyLastNFrames(int32_t n, void *dest, int32_t destBytes);
// Where the newest n deltas lie in the ring: from ring offset start,
// firstBytes bytes, then secondBytes from the ring start when the ring has
// wrapped among them.  Returns the number of deltas covered (n held to the
// count recorded), 0 when none.
int32_t REPLAY_infoLastNFrames(int32_t n, int32_t *firstBytes, int32_t *secondBytes, int32_t *start);

// Highlights: packed copies of the newest frames, at most REPLAY_HIGHLIGHTS.
// Types: 0 goal (the scorer), 1 foul (fouler and fouled), 2 and 3 ball
// events (the last possessor); other types name no player.
enum { REPLAY_HIGHLIGHTS = 10, REPLAY_HIGHLIGHTHEADERBYTES = 12 + REPLAY_FRAMEBYTES };
// 1 when saved, 0 when no room could be made (a highlight only drops
// invalid ones and ones rated below it) or nothing is recorded.
int32_t REPLAY_saveHighlight(int32_t frames, int32_t rating, int32_t type);
int32_t REPLAY_resetHighlightsIndex();
int32_t REPLAY_goToNextHighlight();
int32_t REPLAY_highlightCount();
// Of the current highlight; -1 (0 for the score and mirror) without one.
int32_t REPLAY_getHightlightTime();
int32_t REPLAY_getHightlightPlayer();
int32_t REPLAY_getHightlightTeam();
int32_t REPLAY_getHighlightType();
int32_t REPLAY_getHightlightScore(int32_t team);
int32_t REPLAY_getHighlightRating();
int32_t REPLAY_getHighlightCameraMirror();
