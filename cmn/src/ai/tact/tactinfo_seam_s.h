// The player the tactical information counts as owning the ball.
//
// SEAM: stands in until the tactinfo module provides it.
#pragma once

struct PLAYER;

// The ball's possessor, else its last possessor; null when none.
PLAYER *TACTEV_getBallOwner();
