// Small questions about the match situation that many commentary
// generators ask, and the audio triggers the scripted-sequence player calls.
//
// Geometry: world units, x across the pitch and z along it; a side's end is
// 0 when it attacks the goal at +z and 1 when it attacks the goal at -z;
// angles have 1024 units to the turn.  None of these keeps state, draws a
// chance or writes a match record, so the simulation may ask them too.
#pragma once
#include <cstdint>

struct PLAYER;
struct TEAM;

// The period clock on a 45-minute scale, C x 2700 / P (unsigned); 0 when the
// period length is 0.
uint32_t AiAUDIO_scaledPeriodClock();
// 1 from the 35th scaled minute of the second period, or once added time
// was called in it; else 0.
int32_t AiAUDIO_isNearEndOfMatch();
// 1 up to and including the 12th scaled minute of the first period.
int32_t AiAUDIO_isNearStartOfMatch();
// goalsA: the side that has just scored (after the goal); goalsB: the other.
int32_t AiAUDIO_isGoalCritical(int32_t goalsA, int32_t goalsB);
// Rough distance from the player to the middle of the goal line he attacks.
int32_t AiAUDIOGEN_getDistFromOppNet(const PLAYER *player);
// 1 when the ball reached the receiver from a cross by the passer.
int32_t AiAUDIOGEN_fromACross(const PLAYER *passer, const PLAYER *receiver);
// The member of team nearest the ball (closer than 16,000, further than
// minFeet x 16) whose bearing to the ball is within `degrees` of the bearing
// from the middle of team's own goal line to the ball; excludeA and
// excludeB are skipped.  Ties keep the earlier player in line-up order;
// null when nobody qualifies.
PLAYER *AiAUDIO_findDefender(const TEAM *team, const PLAYER *excludeA, const PLAYER *excludeB, int32_t minFeet,
                             int32_t degrees);

// The scripted-sequence player's audio triggers.
void AiAUDIO_bookingScriptSkipped();
void AiAUDIO_scriptTriggerCupWin(int32_t kind);
void AiAUDIO_scriptTriggerCrowdShock();
void AiAUDIO_scriptTriggerLeagueWin();
void AiAUDIO_scriptTriggerOutOfGame();
void AiAUDIO_scriptTriggerOverTopCeleb();
