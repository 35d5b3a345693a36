// Stands in for the menu sound effects until match audio is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/audio/audfe.h"

#include "cmn/src/arch/calllog.h"

int32_t AUDFE_init(int32_t unused) {
    CALLLOG_add("AUDFE_init(%d)", static_cast<int>(unused));
    return 0;
}

int32_t AUDFE_playSfx(int32_t id) {
    CALLLOG_add("AUDFE_playSfx(%d)", static_cast<int>(id));
    return 0;
}

int32_t AUDFE_purge(int32_t unused) {
    CALLLOG_add("AUDFE_purge(%d)", static_cast<int>(unused));
    return 0;
}

int32_t AUDSFX_playMenuSfx(int32_t id) {
    CALLLOG_add("AUDSFX_playMenuSfx(%d)", static_cast<int>(id));
    return 0;
}
