// SEAM: stands in until the tactinfo module provides it (see tactinfo_seam_s.h).
#include "cmn/src/ai/tact/tactinfo_seam_s.h"

#include "cmn/src/ai/ball/ball.h"

PLAYER *TACTEV_getBallOwner() { return Ball.possessor ? Ball.possessor : Ball.lastPossessor; }
