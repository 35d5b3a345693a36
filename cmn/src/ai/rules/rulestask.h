// The rules tasks' own helpers and handlers (see rules.h for the table).
#pragma once
#include <cstdint>

#include "cmn/src/ai/rules/rules.h"

// Waits n ticks of the running task: true while the task must try again.
inline bool RULESTASK_waiting(uint32_t n) { return Referee.taskTimer < n; }
// Next step: the timer restarts.
void RULESTASK_next();
// The running task ends.
void RULESTASK_end();
// The referee plays a named sequence keeping his facing.
void RULESTASK_refereePlays(const char *sequence);

void RULESTASK_stopPlay();
void RULESTASK_restartPlay();
void RULESTASK_foul();
void RULESTASK_ejectPlayer();
void RULESTASK_offside();
void RULESTASK_scoreGoal();
void RULESTASK_endHalf();
void RULESTASK_practiceTarget();
void RULESTASK_endPracticeRound();
void RULESTASK_nextPracticeRound();
void RULESTASK_shootOutWait();
void RULESTASK_delay();
void RULESTASK_keeperOut();
void RULESTASK_handleSubs();
void RULESTASK_delayOOP();
void RULESTASK_exitHalf();
void RULESTASK_monitorAdvantage();
