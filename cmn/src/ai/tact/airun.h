// Off-ball runs of the computer's attackers: how well the present play fits
// a run pattern of gRuns, and sending a player on a run.
#pragma once
#include <cstdint>

struct PLAYER;

// Starts a run to destination (task 2, sprinting, phase 2); never a
// goalkeeper, and nobody already within 48 of it.  Unless runs may go
// offside, a player waiting after a run (task 5) is sent no further than 96
// short of the offside line.
void AIRUN_sendPlayerOnRun(PLAYER *player, const int32_t *destination);

enum { AIRUN_NOFIT = 100000 };

// The score of run pattern `run` for the ball carrier (lower is better;
// AIRUN_NOFIT when it does not fit): his distance to an absolute pattern's
// passer place, the runner's distance to his place and each condition's
// score, over the number of places scored.  Out: the runner (null when
// none) and the placed run location.  Parts above maxScore do not fit.
int32_t AIRUN_evaluateRun(PLAYER *passer, int32_t run, PLAYER **runner, int32_t *x, int32_t *z, int32_t maxScore);
