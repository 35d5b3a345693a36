// Stands in until the option generators provide these: the pass, clearance,
// dribble and shot searches of the computer ball carrier.  Each appends at
// most TACTIC_optionRoom(list) records at list and returns how many.
//
// Honest but small, so that a headless match decides something: the dribble
// search adds one dribble toward the attacked goal and the ground-pass
// search one pass to the nearest team-mate ahead of the carrier, each with a
// fixed value; the others add nothing.  Every call is tallied by name (logged
// while tracing).  A test may script any generator to add one option of its
// kind: the result "<name>" is the value, "<name>.receiver" the receiver's
// slot in MEM_Players (default: none for shots and dribbles, else the nearest
// team-mate).
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptact/tactic.h"

enum { OPTIONSEAM_DRIBBLE_VALUE = 100, OPTIONSEAM_PASS_VALUE = 150 };

int32_t TACTIC_doLobPass(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_checkThroughPass(PLAYER *player, TACTICOPTION *list, int32_t oneTimer);
int32_t TACTIC_checkClearanceNew(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_checkForShot(PLAYER *player, TACTICOPTION *list, int32_t oneTimer);
int32_t TACTIC_checkWingPlay(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_checkWallPass(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_doGroundPassNewDribble(PLAYER *player, TACTICOPTION *list, int32_t minDist, int32_t maxDist,
                                      int32_t flag);
int32_t TACTIC_doDribbleSearchNew(PLAYER *player, TACTICOPTION *list, int32_t oneTimer);
int32_t TACTIC_doSprintDribble(PLAYER *player, TACTICOPTION *list, int32_t oneTimer);
int32_t TACTIC_doDeke(PLAYER *player, TACTICOPTION *list);
int32_t TACTIC_checkClearance(PLAYER *player, TACTICOPTION *list);
// 1 when the receiver stands in the area a 45-degree cross is played into:
// inside the penalty area's width and within a third of the pitch length of
// the attacked goal line.
int32_t TACTIC_isReceiverIn45CrossArea(const PLAYER *receiver);
