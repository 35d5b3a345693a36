// The other ways a match ends, each commented like full time: a penalty
// shoot-out that has been decided, a side that forfeits (walks off or is
// down to six players) and a goal that ends the match in extra time.  Spoken
// from the speech team's side: the competition outcome, the generic line,
// the colour line, the goodbye and the end-of-match crowd.
#pragma once
#include <cstdint>

void AiAUDIOGEN_shootoutOver();
// 1 when a cup outcome phrase was spoken.
int32_t AiAUDIOGEN_shootoutOverCup();
void AiAUDIOGEN_shootoutOverGeneric();
// 1 when a colour phrase was available (list 1 held one when it was picked).
int32_t AiAUDIOGEN_shootoutOverColour();

void AiAUDIOGEN_forfeit();
int32_t AiAUDIOGEN_forfeitCup();
int32_t AiAUDIOGEN_forfeitLeague();
void AiAUDIOGEN_forfeitGeneric();

void AiAUDIOGEN_extraTimeGoal();
int32_t AiAUDIOGEN_extraTimeGoalCup();
void AiAUDIOGEN_extraTimeGoalGeneric();
int32_t AiAUDIOGEN_extraTimeGoalColour();
