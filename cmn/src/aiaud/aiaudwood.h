// Woodwork and deflection commentary: a shot against a post or the
// crossbar (the line by whether the ball stays in play and whether it is
// the second hit in a few seconds, colour about the shooter, what a goal
// would have meant, the crowd's gasp and the shot's bookkeeping), and a
// ball that strikes a player (a block by a defender or the wall, the same
// player struck twice).
#pragma once
#include <cstdint>

struct PLAYER;

// Events 84 and 85, while nobody has the ball; speed is the ball's speed
// at the hit (16.16 a tick).
void AiAUDIOGEN_hitPost(int32_t speed);
void AiAUDIOGEN_hitCrossbar(int32_t speed);
// The colour, stakes and situation lists (2 to 5) of a shot against the
// woodwork that goes out; speaks nothing itself.
void AiAUDIOGEN_hitWoodColourComment(const PLAYER *shooter);
// Events 97 (kind 0), 154 (kind 1) and 153 (kind 2, a keeper struck).
void AiAUDIOGEN_ballHitPlayer(const PLAYER *player, int32_t kind);
