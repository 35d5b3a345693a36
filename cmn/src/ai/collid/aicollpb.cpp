// Stands in for the player-ball collision until it is built (see aicollpb.h).
#include "cmn/src/ai/collid/aicollpb.h"

int32_t AICOLLPB_checkForCollision() { return 0; }
