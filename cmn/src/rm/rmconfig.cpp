/*
 * Layers one platform's render settings over the defaults and then tells the registered modules,
 * skipping the file reads when the requested setting is already current.
 */
#include "cmn/src/rm/rmconfig.h"

#include "cmn/src/util/var.h"

namespace {
const char *const files[RMCONFIG_SKUS] = {
    "data\\cmn\\cfg_def.ini",  "data\\cmn\\cfg_ps2.ini",  "data\\cmn\\cfg_xbox.ini", "data\\cmn\\cfg_ngc.ini",
    "data\\cmn\\cfg_pc_l.ini", "data\\cmn\\cfg_pc_m.ini", "data\\cmn\\cfg_pc_h.ini",
};

int32_t current = RMCONFIG_SKUS;
RMCONFIGCB callbacks[RMCONFIG_CALLBACKS];
int32_t count;
}  // namespace

void RMCONFIG_init() {
    RMCONFIG_removeAllCB();
    // No real setting equals RMCONFIG_SKUS, so the next call passes its equality test even when
    // setting 1 was loaded before.
    current = RMCONFIG_SKUS;
    RMCONFIG_setCurrentSKU(RMCONFIG_SKU_PS2);
}

void RMCONFIG_purge() {}

void RMCONFIG_setCurrentSKU(int32_t setting) {
    if (setting == current || setting < 0 || setting >= RMCONFIG_SKUS) return;
    VAR_readFromINIFile(files[RMCONFIG_SKU_DEFAULT], nullptr);
    if (setting != RMCONFIG_SKU_DEFAULT) VAR_readFromINIFile(files[setting], nullptr);
    current = setting;
    // The new setting is already current here, so callbacks can query it; one registered during
    // the loop is called in the same pass.
    for (int32_t i = 0; i < count; ++i) callbacks[i]();
}

int32_t RMCONFIG_getCurrentSKU() { return current; }

int32_t RMCONFIG_registerCB(RMCONFIGCB fn) {
    if (count >= RMCONFIG_CALLBACKS || !fn) return 0;
    for (int32_t i = 0; i < count; ++i)
        if (callbacks[i] == fn) return 1;
    callbacks[count++] = fn;
    return 1;
}

void RMCONFIG_removeAllCB() {
    for (RMCONFIGCB &cb : callbacks) cb = nullptr;
    count = 0;
}
