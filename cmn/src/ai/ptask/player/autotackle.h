// The automatic tackle: a player running onto a loose or weakly held ball
// steps in with "AUTO_TACKLE_0" and knocks the carrier over; with the block
// of a loose ball an opponent is about to collect.
#pragma once
#include <cstdint>

struct PLAYER;

// The sequences and the "RELEASE" tag of "AUTO_TACKLE_0" the collision code
// plays, looked up once at start; -1 for a sequence the table lacks.
struct PCOLLIDESEQS {
    int32_t autoTackle, lose, loseStand, turn180, collideSprint, collideJog;
    int32_t hasRelease;  // 0 without the tag: no automatic tackle is tried
    int32_t releaseTick, releaseAngle, releaseDist;
};
const PCOLLIDESEQS &PLAYER_collisionSequences();

// 1 when the ball may be taken by an automatic tackle now: nobody has it,
// or "AUTO_TACKLING" is on and the carrier (not in task 44) plays a
// sequence whose "LOOSE_BALL" window holds his sequence time.
int32_t PLAYER_canAutotackle();
// The first player of his side (roster order) in task 53, or null.
PLAYER *PLAYER_findBlocker(const PLAYER *player);
// Starts the automatic tackle when the ball will be low and within 32 of
// him at the tag's tick and nobody will take it sooner: 1 when started.
int32_t PLAYER_tryAutotackle(PLAYER *player);
