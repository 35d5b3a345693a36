// Commentary at the changes of match phase: the pre-match introduction, the
// kick-off of each period, the line one second after a period starts, and at
// each period end the dispatch to the half-time, full-time, extra-time and
// shoot-out lines, with the half-time score line and statistics summary.
// No state of their own: they read the match records and write AiAudio.
#pragma once
#include <cstdint>

// u16 phrase ids by high score h (row) and low score l (column), l <= h;
// cells with l > h hold 0.
extern const uint16_t AiAUDIOGEN_halfTimeScoreTbl[6][6];
extern const uint16_t AiAUDIOGEN_endOfGameScoreTbl[7][7];

// From the scripted pre-match sequence (or event 180 the same way).
void AiAUDIO_introCommentary();
void AiAUDIOGEN_preGameIntroCommentary();
// Every kick-off (event 110).
void AiAUDIOGEN_kickoff();
// One second after a period starts (a director timer: returns 1, run once).
int32_t AiAUDIOGEN_startOfHalf();
// Every period end (event 9).
void AiAUDIOGEN_endOfHalf();
void AiAUDIOGEN_halfTime();
void AiAUDIOGEN_halfTimeColour();
// The end-of-period dispatch of the group-stage tournament edition (game
// numbers 1 to 8 of a group of four whose top two go through).
void AiAUDIOGEN_KORVELendOfHalf();
