// Stand-in for the sound library's synchronous task until the sound library
// is built: it registers and runs, and has no sound system to service yet.
#include "sound/cmn/sndkova.h"

#include "core/synctask.h"

int32_t SNDKOVA_systemtask(int32_t, int32_t) { return 0; }

void SNDSYS_vectortokova() { SYNCTASK_add(SNDKOVA_systemtask, 0, 1); }
