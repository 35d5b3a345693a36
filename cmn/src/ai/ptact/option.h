// The computer ball carrier's option generators: each appends its options
// to the list at `list` (the first free record), scores them with the
// option values gTOV and the percentages gASP in force, and returns how
// many it added.  They read the carrier's distance tables and the caches
// of the decision (tactic.h), filled before.
//
// T is the carrier's reference point (his next touch while he dribbles), G
// the z of the goal line his side attacks, MAX the "MAX_OPTION_VALUE".
// Integer division truncates toward zero; a float product is taken to an
// integer toward zero.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptact/tactic.h"

struct PLAYER;
struct PASSOPTION;

// The role's line (0 keeper, 1 defence, 2 midfield, 3 attack) and column (0
// and 4 the wings); -1 for a code outside the table.
int32_t OPTION_line(const PLAYER *player);
int32_t OPTION_column(const PLAYER *player);
// Stores a player in an option word.
int32_t OPTION_playerWord(const PLAYER *player);

// ---------------------------------------------------------------- weights

// By the folded difference between the pass and the facing: 1.0 below 191,
// 0.8 below 319, 0.4 below 447, else 0.0.
float TACTIC_weightPassBasedOnAngle(int32_t difference);
// By the defenders ahead of the carrier and of the point.
float TACTIC_weightPassBasedOnDanger(int32_t x, int32_t z, const PLAYER *receiver);
// A receiver in column 0 with direction 2, 3 or 4, or in column 4 with 0, 3 or 4.
int32_t TACTIC_shouldPlayOnThisWing(const PLAYER *receiver, int32_t direction);

// ---------------------------------------------------------------- passes

int32_t TACTIC_doLobPass(PLAYER *player, TACTICOPTION *list);
// 1 when the receiver stands in the area a 45-degree cross is played into:
// inside the penalty area's width and within a third of the pitch length of
// the attacked goal line.
int32_t TACTIC_isReceiverIn45CrossArea(const PLAYER *receiver);
int32_t TACTIC_score45Cross(const PLAYER *passer, const PLAYER *mate);
int32_t TACTIC_scoreKillTimeLob(const PLAYER *player);

int32_t TACTIC_checkThroughPass(PLAYER *player, TACTICOPTION *list, int32_t oneTimer);
void TACTIC_throughPassCheckPoint(PLAYER *player, PLAYER *mate, const int32_t *P, int32_t dir, int32_t offsideZ,
                                  TACTICOPTION *option, int32_t *best, int32_t oneTimer);
void TACTIC_considerThroughPassOption(PLAYER *player, PLAYER *mate, const int32_t *P, TACTICOPTION *option,
                                      int32_t *best, int32_t oneTimer);
int32_t TACTIC_scoreThroughPass(const PLAYER *player, const PLAYER *mate, int32_t safe, int32_t D, const int32_t *P,
                                int32_t oneTimer);

int32_t TACTIC_doGroundPassNewDribble(PLAYER *player, TACTICOPTION *list, int32_t minDist, int32_t maxDist,
                                      int32_t useMin);
// Writes a reduced gap back into the record when the pass loses ground.
int32_t TACTIC_scorePassNewDribble(PASSOPTION *record, const PLAYER *passer);

int32_t TACTIC_checkWingPlay(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_checkWallPass(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_checkClearanceNew(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_checkClearance(PLAYER *player, TACTICOPTION *list);

// ---------------------------------------------------------------- dribbles and shots

int32_t TACTIC_doDribbleSearchNew(PLAYER *player, TACTICOPTION *list, int32_t oneTimer);
// dn, dx and vx of the nearest opponent n (all 0 without him).
void TACTIC_calcNearestDefenderInfo(const PLAYER *player, const PLAYER *n, int32_t *dn, int32_t *dx, int32_t *vx);
int32_t TACTIC_scoreDribbleNew(const PLAYER *player, const int32_t *P, int32_t theta, int32_t dn, int32_t dx,
                               int32_t m, int32_t oneTimer, float S);
float TACTIC_weightDribbleBasedOnAngle(int32_t difference);
int32_t TACTIC_doSprintDribble(PLAYER *player, TACTICOPTION *list, int32_t oneTimer);
int32_t TACTIC_scoreSprintDribble(const PLAYER *player, const int32_t *P, int32_t free, int32_t a, const PLAYER *n,
                                  int32_t oneTimer);
float TACTIC_weightSprintBasedOnAngle(int32_t difference);
int32_t TACTIC_doDeke(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_scoreDeke(const PLAYER *player, int32_t theta, const PLAYER *opponent);
int32_t TACTIC_checkForShot(PLAYER *player, TACTICOPTION *list, int32_t oneTimer);
int32_t TACTIC_scoreShot(const PLAYER *player, const PLAYER *keeper, int32_t numDefenders, int32_t oneTimer);
// The probe rule near the lines: 1 when P is kept.
int32_t OPTION_lineRule(const int32_t *P, const int32_t *T);
