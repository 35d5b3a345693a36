// The commentary generators the director's update and handlers call: the
// built ones in their own modules (included here), and below them the
// PLACEHOLDERS of the generators still to be built.  Each placeholder
// records its call and arguments in the call log ("AiAUDIOGEN_kickoff",
// "AiAUDIOGEN_goalScored(k,s)" with players as MEM_Players indices, -1 for
// none) and says nothing.  The few whose results steer the director return
// a scripted result (CALLLOG_result under the function's name).
#pragma once
#include <cstdint>

#include "cmn/src/aiaud/aiaudflow.h"
#include "cmn/src/aiaud/aiaudgno.h"
#include "cmn/src/aiaud/aiaudfull.h"
#include "cmn/src/aiaud/aiaudgoal.h"
#include "cmn/src/aiaud/aiaudhalf.h"
#include "cmn/src/aiaud/aiaudkick.h"
#include "cmn/src/aiaud/aiaudname.h"
#include "cmn/src/aiaud/aiaudpass.h"
#include "cmn/src/aiaud/aiaudposs.h"
#include "cmn/src/aiaud/aiaudres.h"
#include "cmn/src/aiaud/aiaudrod.h"
#include "cmn/src/aiaud/aiaudsave.h"
#include "cmn/src/aiaud/aiaudsit.h"
#include "cmn/src/aiaud/aiaudstake.h"
#include "cmn/src/aiaud/aiaudtkl.h"
#include "cmn/src/aiaud/aiaudwood.h"

struct PLAYER;

// Shoot-outs and extra time: the end of the match after a deciding kick or
// a goal in extra time.
void AiAUDIOGEN_shootoutOver();
void AiAUDIOGEN_extraTimeGoal();
// Fouls.
void AiAUDIOGEN_callFoul();
// The booking triggers of the script player (the card commentary).
void AiAUDIO_scriptTriggerBooking();
void AiAUDIO_scriptTriggerRedForSecondYellow();

