// Shot-miss and restart commentary: the calls when a penalty, free kick,
// goal kick, throw-in or corner is given or taken, and the commentary of a
// shot that went wide or over (graded, with the crowd's reaction, an opening
// line and colour about the player, the move, the weather, the competition
// and the score).  Also the goals a side still needs to go through its tie.
#pragma once
#include <cstdint>

struct PLAYER;

// Match start: the side of the last normal miss is forgotten.
void AiAUDIOGEN_initMiss();
// Restarts.
void AiAUDIOGEN_callPenalty(const PLAYER *taker);
void AiAUDIOGEN_freeKickTaken(const PLAYER *taker);
int32_t AiAUDIO_goalkickCalled();
int32_t AiAUDIO_throwinCalled();
int32_t AiAUDIO_cornerCalled();
// Misses: 1 when a miss was detected and commented, else 0.
int32_t AiAUDIOGEN_missShot();
void AiAUDIOGEN_normalMissShot(const PLAYER *kicker);
void AiAUDIOGEN_penaltyMissShot(const PLAYER *kicker);
void AiAUDIOGEN_shootoutMiss();
// The goals the side needs in this match to go through its tie; -1 when the
// question does not apply (finals, first legs, some pre-fab competitions,
// matches outside a cup).
int32_t AiAUDIO_getCupRoundScoreNeededToAdvance(int32_t side);
