// The sound library's synchronous task and exit function.
#include "sound/cmn/sndkova.h"

#include "core/kova.h"
#include "core/synctask.h"
#include "sound/cmn/sndsys.h"

// After SNDSYS_vectortokova has run once, the core runtime drives everything by callback: the task
// services the library while the program runs and the exit function restores it.
int32_t SNDKOVA_systemtask(int32_t, int32_t) {
    SNDSYS_service();
    return 0;
}

void SNDKOVA_exithandler() { SNDSYS_restore(); }

int32_t SNDSYS_vectortokova() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        SYNCTASK_add(SNDKOVA_systemtask, 0, 1);
        KOVA_addexit(SNDKOVA_exithandler);
    }
    return 0;
}
