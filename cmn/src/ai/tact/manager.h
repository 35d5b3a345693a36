// The computer manager of each side no person controls: in the second half
// of regulation time it sets the side's attack bias from the score and the
// clock, swaps the formation to the bias's variant and asks for tactical
// substitutions.  Random chances draw from the simulation's generator.
#pragma once
#include <cstdint>

#include "cmn/src/ai/tact/formation.h"

// Attack bias levels, in the order of the tactics rows.
enum { BIAS_SAFE = 0, BIAS_CONTAIN = 1, BIAS_NORMAL = 2, BIAS_ATTACK = 3, BIAS_DESPERATE = 4 };
// gCpuSubStatus words: one flag per kind of substitution (shared by both
// sides: each kind is made at most once a match), then the reason code of
// the last request.
enum { CPUSUB_NORMAL, CPUSUB_ATTACK, CPUSUB_SAFE, CPUSUB_DESPERATE, CPUSUB_REASON, CPUSUB_WORDS };
// Reason codes sent with the substitution event.
enum { SUBREASON_NORMAL = 0, SUBREASON_INJURY = 2, SUBREASON_SAFE = 3, SUBREASON_ATTACK = 4 };

extern int32_t gCurrAttackBias[2];
// Passing, ball control and speed summed over the side's outfield slots.
extern int32_t gTeamAttribute[2];
// The formation each side started with, NUL-terminated.
extern char gDefaultFormationName[2][FORMATION_NAMEBYTES + 1];
extern int32_t gCpuSubStatus[CPUSUB_WORDS];

// Match start: strength, bias 2, the default formation, and the shared
// substitution flags cleared.  Spends one draw (a desperate chance whose
// answer is dropped), which later draws of the match rely on.
void MANAGER_init(int32_t side);
// Per tick, from team control.
void MANAGER_determineTeamAttackBias(int32_t side);
int32_t MANAGER_getCurrAttackBias(int32_t side);
void MANAGER_setCurrAttackBias(int32_t side, int32_t bias);
// Switches to the formation of the bias: "2-3-5N" for 4, "5-4-1N" for 0,
// else the default's 'D', 'N' or 'A' variant; a name the file does not hold
// changes nothing.
void MANAGER_changeFormation(int32_t side, int32_t bias);
// The side's strength over the other's (a strength of 0 counts as 1).
float MANAGER_getAttributeRatio(int32_t side, int32_t other);
// Random yes (1) or no; each draws exactly one number first.
int32_t MANAGER_shouldDoDesperate(int32_t side, int32_t goalDiff);
int32_t MANAGER_shouldDoSafe(int32_t side, int32_t goalDiff);
// Request one substitution of the kind when its flag is clear and the side
// has substitutions left.  line: 1 defence, 2 midfield, 3 attack, -1 any.
void MANAGER_doNormalSub(int32_t side, int32_t goalDiff, int32_t line);
void MANAGER_doAttackSub(int32_t side, int32_t goalDiff);
void MANAGER_doSafeSub(int32_t side, int32_t goalDiff);
void MANAGER_doDesperateSub(int32_t side, int32_t goalDiff);
void MANAGER_setReasonForSub(int32_t reason);
int32_t MANAGER_getReasonForSub();
