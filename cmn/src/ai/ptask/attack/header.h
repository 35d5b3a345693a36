// The two-player header (task 57): an opponent contests a high ball's trap.
// Task 49 hands him the receiver (the rival), the receiver's trap, its
// facing and spot in HEADERSTATE (recvplan.h); parameter 1 is the trap's
// mirror flag.  He runs to the spot, takes a place beside the receiver from
// the trap's partner chain, plays the partner sequence in step with the
// receiver's trap, and at the trap's branch moment ("FIRSTBRANCH") heads the
// ball away, misses it or leaves it to the receiver.
//
// A human contestant goes for the ball by pressing the header button; he
// wins when the rival has a kick request pending as he presses.  A
// computer contestant always goes for it and wins when the rival never
// asked for a kick, else by his heading against the ticks since the rival's
// request was last seen ("CPU_HEADER_SKILL_RANGE" spreads the draw; a range
// of 0 or less counts as 1).
//
// The contestant gives up (positioning, task 4) when the ball's flight
// changes, when there is no rival or no partner chain, when no partner
// place lies within reach, or when the branch moment is missing or over.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;
struct ANIMSEQUENCE_TAG;

// Runs at 7.0 until this near his run point, then at 5.0 facing the ball;
// the placement is chosen once within HEADER_PLACEREACH.
enum { HEADER_NEARRUN = 241, HEADER_PLACEREACH = 80, HEADER_PLACEBOUND = 16000, HEADER_SLIDETICKS = 10 };

void PLAYERTASK_twoPlayerHeader(PLAYER *player);
// The partner sequence's end: on into "M_JOG".
int32_t TWOPLAYER_callback(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                           int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);

// The partner place of the chain starting at `first` (a "PLAYERINFO" tag)
// nearest `from`, each placed at polar(spot, distance, facing + angle) with
// the angle negated when mirrored; strictly nearer than HEADER_PLACEBOUND.
// The walk stops at the end mark, at an id outside the table, at a repeated
// id or a member without its own tag, and after as many links as the table
// has sequences.  Null when no member qualifies.
struct HEADER_PLACE {
    const ANIMSEQUENCE *sequence;
    const ANIMSEQUENCE_TAG *tag;
    int32_t point[3];
};
int32_t HEADER_choosePlace(const ANIMSEQUENCE_TAG *first, const int32_t *spot, int32_t facing, int32_t mirror,
                           const int32_t *from, HEADER_PLACE *out);
