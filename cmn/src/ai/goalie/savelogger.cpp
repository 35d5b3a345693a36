// The shot log for debugging.  Lines go only to an open log file and none is
// opened, so only the shot's classification is kept.
#include "cmn/src/ai/goalie/goalie.h"

namespace {
int32_t initialMiss;
int32_t shotType;
}  // namespace

void SAVELOGGER_SetInitialMiss(int32_t kind) { initialMiss = kind; }
int32_t SAVELOGGER_GetInitialMiss() { return initialMiss; }
void SAVELOGGER_SetShotType(int32_t type) { shotType = type; }
void SAVELOGGER_Goal() {}
void SAVELOGGER_Saved() {}
void SAVELOGGER_Stoppage() {}
void SAVELOGGER_Possession() {}
