// Full-time commentary: what the result means when the last period ends,
// spoken from the speech team's side (s; o the other side): who has won the
// tie, the cup or the league, who is through or out, how the score came
// about and how it compares with the sides' strength and statistics, then
// the goodbye and the end-of-match crowd.
#pragma once
#include <cstdint>

// The whole full-time commentary of a decided match.
void AiAUDIOGEN_fullTimeOver();
// Full time reached but the tie goes on.
void AiAUDIOGEN_fullTimeNotOver();
// 1 when a competition outcome phrase was spoken.
int32_t AiAUDIOGEN_fullTimeOverCup();
int32_t AiAUDIOGEN_fullTimeOverLeague();
// The win, draw or loss line with the score.
void AiAUDIOGEN_fullTimeOverGeneric();
// 1 when a colour phrase was available (list 1 held one when it was picked).
int32_t AiAUDIOGEN_fullTimeOverColour();
// Colour candidates for list 1.
void AiAUDIOGEN_fullTimeOverColourCup();
void AiAUDIOGEN_fullTimeOverColourLeague();
void AiAUDIOGEN_fullTimeOverColourLeagueOrGroup();
// The score phrase, added to list 1.
void AiAUDIOGEN_addFulltimeScoreline();
