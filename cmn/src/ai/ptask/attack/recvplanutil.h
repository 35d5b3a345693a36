// The receiving plans' shared pieces: traps and their touch, run cycles and
// the plane geometry (see recvplan.h).
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;
struct ANIMSEQUENCE_TAG;

// A trap and its first ball touch after tick 0 (tick, angle, distance and
// height relative to the trap's start position and facing).
struct PLANB_TRAP {
    ANIMSEQUENCE *seq;
    const ANIMSEQUENCE_TAG *touch;
    int32_t id, tick, angle, distance, height;
};

// 1 with the trap filled when the sequence exists and has its touch.
int32_t PLANB_trapOf(ANIMSEQUENCE *seq, PLANB_TRAP *out);
int32_t PLANB_trapNamed(const char *name, PLANB_TRAP *out);
// The id of a run cycle that moves the runner, -1 when it is missing or
// does not move.
int32_t PLANB_cycleNamed(const char *name);
// The touch point of the trap played at `at` with `facing` (the touch
// angle negated when mirrored), at the touch height.
void PLANB_touchPoint(const PLANB_TRAP &trap, const int32_t *at, int32_t facing, int32_t mirror, int32_t *out);
int32_t PLANB_angle(const int32_t *from, const int32_t *to);
int32_t PLANB_dist(const int32_t *from, const int32_t *to);
const int32_t *PLANB_pos(const PLAYER *player);
// The receiver's side points 160 either side of his direction to the ball,
// and the crossing of the ball's line through target with their line: 0
// when the lines are parallel (target left alone), else 1 with target's x
// and z moved there.
int32_t PLANB_crossSideLine(const PLAYER *receiver, int32_t *target);
// The run estimate with the cycle `id` (see PLANB_runToTargetForRunPass).
int32_t PLANB_estimate(PLAYER *player, int32_t id, int32_t *target, int32_t *arrival, int32_t *facing, int32_t play,
                       int32_t mirror);
int32_t PLANB_now();
// A receiving task gives up: the move-branch callback reset, the task
// ended and a canned animation (any sequence but a run, type 1)
// interrupted.
void PLANB_abandon(PLAYER *player);
