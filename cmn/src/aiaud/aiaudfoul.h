// Foul and booking commentary.  The director calls the foul on event 198:
// the per-side discipline counts, the offender's performance points, the
// crowd's reaction to a penalty and the foul line, then the colour speech
// for a foul without a card.  The card itself is commented by the booking
// sequence's triggers (or the director when the sequence is skipped); a
// dismissal that leaves a side with six players hands over to the forfeit
// commentary.
#pragma once
#include <cstdint>

// Always 1.
int32_t AiAUDIOGEN_callFoul();
// Trigger 21: the card line (yellow, second yellow, straight red).
void AiAUDIO_scriptTriggerBooking();
// Trigger 23: the red card that follows a second yellow.
void AiAUDIO_scriptTriggerRedForSecondYellow();
// The colour line by sanction, score and situation.
void AiAUDIOGEN_colourFoulSpeech();
