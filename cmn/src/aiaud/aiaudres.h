// Result and standings queries of the end-of-match and in-play commentary:
// from whose side to speak, who is winning, who goes through a tie, how
// many go through a group, where a side can still finish, whether it has
// just won its league; and the two closing actions.  Sides are 0 (home)
// and 1 (away); 2 means neither.  Positions are 1-based.
#pragma once
#include <cstdint>

int32_t AiAUDIO_getWinningTeam();
int32_t AiAUDIO_getSpeechTeam();
// The goal counts that decide the tie (aggregate and away goals in tie mode 4).
void AiAUDIO_evaluateGoals(int32_t *a, int32_t *b);
int32_t AiAUDIO_evaluateChampion(int32_t a, int32_t b);
int32_t AiAUDIO_getRoundWinner();
// 99 when no group qualification applies.
int32_t AiAUDIO_getTeamsToGoThrough();
int32_t AiAUDIO_didJustWinLeague(int32_t side);
int32_t AiAUDIO_teamBestPossPosAtStart(int32_t side);
int32_t AiAUDIO_teamWorstPossPosAtStart(int32_t side);
int32_t AiAUDIO_teamBestPossPosAtEnd(int32_t side);
int32_t AiAUDIO_teamWorstPossPosAtEnd(int32_t side);
void AiAUDIO_endgameCrowd();
void AiAUDIO_endgameGoodbye();
