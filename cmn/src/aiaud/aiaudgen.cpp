// Recorders of the commentary generators (see the header).
#include "cmn/src/aiaud/aiaudgen.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/arch/calllog.h"

// Every function here does one thing: it hands its own name to CALLLOG_add. None takes arguments,
// returns a result or itself reads the match or the commentary state.
void AiAUDIOGEN_shootoutOver() {
    CALLLOG_add("AiAUDIOGEN_shootoutOver");
}

void AiAUDIOGEN_extraTimeGoal() {
    CALLLOG_add("AiAUDIOGEN_extraTimeGoal");
}

void AiAUDIOGEN_callFoul() {
    CALLLOG_add("AiAUDIOGEN_callFoul");
}

void AiAUDIO_scriptTriggerBooking() {
    CALLLOG_add("AiAUDIO_scriptTriggerBooking");
}

void AiAUDIO_scriptTriggerRedForSecondYellow() {
    CALLLOG_add("AiAUDIO_scriptTriggerRedForSecondYellow");
}
