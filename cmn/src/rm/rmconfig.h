// The render configuration: the renderer's switches and tuning values, keys
// of the section RMCONFIG_DATA of the configuration table, read from the
// common defaults "data\cmn\cfg_def.ini" and then the platform's file, whose
// values override the defaults.  Modules register change callbacks to
// re-read their values when the platform setting changes.
#pragma once
#include <cstdint>

enum {
    RMCONFIG_SKU_DEFAULT = 0,
    RMCONFIG_SKU_PS2 = 1,
    RMCONFIG_SKUS = 7,  // also the "no setting" value
    RMCONFIG_CALLBACKS = 32,
};

typedef void (*RMCONFIGCB)();

// Clears the module, then selects setting 1 (reading both files).
void RMCONFIG_init();
void RMCONFIG_purge();
// When setting differs from the current one: reads the default file, then
// the setting's file, makes it current and calls every callback in
// registration order.  The same setting again, or one outside 0..6, does
// nothing.
void RMCONFIG_setCurrentSKU(int32_t setting);
int32_t RMCONFIG_getCurrentSKU();
// 0 when the table is full (or fn is null); non-zero otherwise, a callback
// already registered being kept once.
int32_t RMCONFIG_registerCB(RMCONFIGCB fn);
void RMCONFIG_removeAllCB();
