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

void AUDSFX_init(const void *localArchive) {
    CALLLOG_add("AUDSFX_init(%s)", localArchive ? "local" : "null");
}
void AUDSFX_purge() {
    CALLLOG_add("AUDSFX_purge");
}
int32_t AUDSFX_isActive() {
    CALLLOG_tally("AUDSFX_isActive");
    return CALLLOG_result("AUDSFX_isActive", 0);
}
int32_t AUDSFX_playSfx(int32_t id, int32_t volume) {
    CALLLOG_add("AUDSFX_playSfx(%d,%d)", static_cast<int>(id), static_cast<int>(volume));
    return CALLLOG_result("AUDSFX_playSfx", -1);
}
int32_t AUDSFX_playPanVolSfx(int32_t kind, int32_t id, int32_t pan, int32_t volume) {
    CALLLOG_add("AUDSFX_playPanVolSfx(%d,%d,%d,%d)", static_cast<int>(kind), static_cast<int>(id), static_cast<int>(pan), static_cast<int>(volume));
    return CALLLOG_result("AUDSFX_playPanVolSfx", -1);
}
void audsfx_setDefaultLanguage() {
    CALLLOG_add("audsfx_setDefaultLanguage");
}
const char *AUDSFX_getLocalizedName() {
    CALLLOG_add("AUDSFX_getLocalizedName");
    return CALLLOG_result("AUDSFX_getLocalizedName", 0) ? "data\\audio\\engeng.big" : nullptr;
}
