// Tactical information: which side attacks, each side's tactical focus and
// the formation layout around it, and the marking roles of the defending
// side (who marks whom, how threatening each attacker is, how well each
// defender can mark him).
//
// Values marked 16.16 carry 16 fraction bits; every rounded product is
// fixmul.  Angles have 1024 units to the turn.
#pragma once
#include <cstdint>

struct PLAYER;

enum { TACTIC_MAXTHREATS = 5, TACTIC_MAXROWS = 6, TACTIC_SETTLED = 9, TACTIC_REASSIGNTICKS = 61 };
enum { TACTIC_ROLE_BALL = 1, TACTIC_ROLE_MARKER = 2 };
enum { TACTIC_RETREAT = 0, TACTIC_CONTAIN = 1, TACTIC_PRESSURE = 2, TACTIC_RETREAT_SETPIECE = 3 };

// The attacking side, 0 or 1.
extern int32_t GameTactic;
// Each side's focus point (x, y, z); the raw focus is refreshed only in
// open play; the old focus is the one of the last formation layout.
extern int32_t g_tacticalFocus[2][3];
extern int32_t g_rawTacticalFocus[2][3];
extern int32_t g_oldTacticalFocus[2][3];
extern float g_oldCertainty;
extern PLAYER *g_tacticalFocusPlayer;
// When, for whom and around whom the marking roles were last assigned.
extern int32_t g_lastTacticalEvaluationTeam;
extern int32_t g_lastTacticalEvaluationTime;
extern PLAYER *g_lastTacticalEvaluationPlayer;

extern const int16_t SwitchAnglePenalties[33];
extern const int32_t ThrowinScaleFactorsX[4];
extern const int32_t ThrowinScaleFactorsZ[4];
extern const int32_t ShootoutScaleFactors[4];

void TACTEV_initGameTacticalInfo();
void TACTEV_updateGameTacticalInfo(int32_t state, int32_t forced);
void TACTEV_recalcTacticalFocus(int32_t state);
void TACTEV_updateAttackingTeam(int32_t state);
PLAYER *TACTEV_getBallOwner();
PLAYER *TACTEV_getLooseBallOwner();

// Marking roles of the defending side.
void TACTIC_fillInMarkerTable(int32_t team);
// Rows of (slot, target, 16.16 quality, role); the number of rows (at most
// TACTIC_MAXROWS).
int32_t TACTIC_assignRoles(int32_t team, int32_t *slots, PLAYER **targets, int32_t *qualities, int32_t *roles);
// The attackers' slots by threat from high to low; the number of threats
// of at least one 16.16 unit.
int32_t TACTIC_sortTeamByThreat(int32_t attackers, int32_t *slots, int32_t *threats);
int32_t TACTIC_evaluateThreat(int32_t goalZ, int32_t defenders, const int32_t *attacker, int32_t model);
int32_t TACTIC_evaluateThreatRetreat(int32_t goalZ, int32_t defenders, const int32_t *attacker, int32_t model);
int32_t TACTIC_evaluateThreatPressure(int32_t goalZ, int32_t defenders, const int32_t *attacker, int32_t model);
int32_t TACTIC_evaluateThreatContain(int32_t goalZ, int32_t defenders, const int32_t *attacker, int32_t model);
int32_t TACTIC_evaluateMarkQuality(const PLAYER *defender, const PLAYER *attacker);
int32_t TACTIC_evaluateSetPlayMarkQuality(const PLAYER *defender, const PLAYER *attacker);
// A cost: lower is better.
int32_t TACTIC_evaluateBallMarkQuality(const PLAYER *defender, const PLAYER *carrier);
// The point a marker of the attacker should take; 1.
int32_t TACTIC_getMarkingPosition(const PLAYER *attacker, int32_t mode, int32_t *out);
