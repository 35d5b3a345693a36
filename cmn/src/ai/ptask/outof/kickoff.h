// The kick-off: task 10 (the taker) and task 11 (his partner), staged on
// the "KICKOFF" and "KICKOFF_2" sequences.
#pragma once
#include <cstdint>

struct PLAYER;

void PLAYERTASK_kickoff(PLAYER *player);
void PLAYERTASK_receive_kickoff(PLAYER *player);
// The first player of the taker's side in task 11; null when none.
PLAYER *KICKOFF_findReceiver(PLAYER *taker);
// The partner's sequence callback: at the branch his dribble starts from
// the sequence's touch.
int32_t KICKOFF_callback(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                         int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);
// Where taker and partner stand: the ball moved back along the "TOUCH"
// tag, the partner along the "PLAYERINFO" tag from the taker.
void KICKOFF_takerSpot(const PLAYER *taker, int32_t *out);
void KICKOFF_partnerSpot(const PLAYER *partner, int32_t *out);
