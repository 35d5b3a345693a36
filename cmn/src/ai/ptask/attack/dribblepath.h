// Root motion of dribble sequences in the pitch plane: where a sequence
// takes the player between two of its ticks and how it turns him, and the
// sequence's origin seen from a point on its path.  Angles 1024 a turn;
// a mirrored sequence turns the other way.
#pragma once
#include <cstdint>

struct ANIMSEQUENCE;

// The root's displacement from tick `from` to tick `to`, in the sequence's
// own frame (its facing at tick 0 along +z).
void DRIBBLE_rootMotion(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t mirrored, int32_t *dx,
                        int32_t *dz);
// Facing change from tick 0 to tick t.
int32_t DRIBBLE_faceChange(const ANIMSEQUENCE *seq, int32_t t, int32_t mirrored);
// The origin and start facing of seq for a player standing at pos with
// facing at tick t of it (y of the origin 0).
void DRIBBLE_originFrom(const ANIMSEQUENCE *seq, int32_t t, const int32_t *pos, int32_t facing, int32_t mirrored,
                        int32_t *origin, int32_t *originFacing);
// A point of the sequence's frame (origin, start facing) moved by a polar
// offset given in that frame: out = origin + polar(dist, facing + angle).
void DRIBBLE_framePoint(const int32_t *origin, int32_t facing, int32_t dist, int32_t angle, int32_t *out);
// The player's position at tick t of seq laid out from origin and start
// facing (y 0).
void DRIBBLE_sequencePoint(const ANIMSEQUENCE *seq, const int32_t *origin, int32_t facing, int32_t t,
                           int32_t mirrored, int32_t *out);
