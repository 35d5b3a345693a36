// Team tactics: formations' zones, tactical information, positioning and
// the attacking runs.
//
// PLACEHOLDER: stands in for the team tactics until they are built.  Calls
// are recorded in the call log (per tick: tallied), answers scripted.
#pragma once
#include <cstdint>

#include "core/vector.h"

#include "cmn/src/ai/tact/formzone.h"

struct PLAYER;

// The attacking side, 0 or 1.
extern int32_t GameTactic;

// The reason code of the pending substitution: scripted
// ("MANAGER_getReasonForSub", 0).
int32_t MANAGER_getReasonForSub();
// The computer manager's attack bias of each side, 0 (safe) to 4
// (desperate): MANAGER_init puts it at 2; it stays there until the manager
// is built.
enum { ATTACKBIAS_SAFE = 0, ATTACKBIAS_NORMAL = 2, ATTACKBIAS_ATTACK = 3, ATTACKBIAS_DESPERATE = 4 };
void MANAGER_init(int32_t side);
int32_t MANAGER_getCurrAttackBias(int32_t side);
// Records why the computer manager wants a substitution (2: injury).
void MANAGER_setReasonForSub(int32_t reason);
// Re-evaluates the side's attack bias (tallied: team control asks every tick).
void MANAGER_determineTeamAttackBias(int32_t side);
// Each team's tactical focus (x, y, z).
extern int32_t g_tacticalFocus[2][3];
// Recomputes the focus for a game state; until the tactical information is
// built: both teams' focus is the ball's ground point (tallied).
void TACTEV_recalcTacticalFocus(int32_t state);
void TACTEV_initGameTacticalInfo();
void TACTEV_updateGameTacticalInfo(int32_t state, int32_t flag);
void AIPOSITION_Init();
void AIPOSITION_Update();
// PLACEHOLDER (until the positioning is built): the place to mark the ball
// carrier and the threat to the ball are both the ball's ground point, and
// no breakaway logic runs (0).
void AIPOSITION_placeToMarkBallCarrier(COORD3 *place, COORD3 *threat, int32_t *breakaway);
void RUN_init();
// Loads the attacking runs of the file; the number of runs read.
int32_t RUN_load(void *runs, int32_t count, const char *file);
