// Off-ball runs: the run table, its evaluation and the start of a run; and
// the words of a player's run request.
//
// PLACEHOLDER: stands in for the off-ball runs until they are built.  No
// run pattern fits (score 100000) and a run sent is only recorded.
#pragma once
#include <cstdint>

struct PLAYER;

// The words of PLAYER::runRequest.
enum {
    RUNREQ_SPRINT = 0,  // keep full sprint speed
    RUNREQ_CALLED = 1,  // the run-call flag
    RUNREQ_PHASE = 2,   // 1 or 2
    RUNREQ_DEST = 3,    // x, y, z of the run target (words 3 to 5)
    RUNREQ_WAIT = 6,    // after-run wait
};
// The attack-run task.
enum { AIRUN_TASK = 2 };

// Lower is better; 100000 when the pattern does not fit.
int32_t AIRUN_evaluateRun(PLAYER *passer, int32_t run, PLAYER **runner, int32_t *x, int32_t *z, int32_t maxScore);
void AIRUN_sendPlayerOnRun(PLAYER *player, const int32_t *destination, int32_t sprint = 1, int32_t now = 1);
