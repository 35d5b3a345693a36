// Stands in for the input system's device table until it is built: keeps
// the registered records and records each registration in the call log.
#include "cmn/src/input/inputdev.h"

#include <cstdio>

#include "cmn/src/arch/calllog.h"

namespace {
INPUTDEVICE devices[INPUTDEV_MAXDEVICES];
int32_t deviceCount;
}  // namespace

void INPUTDEV_registerDevice(const INPUTDEVICE *device) {
    CALLLOG_add("INPUTDEV_registerDevice(%d,%d)", device->kind, device->index);
    if (deviceCount < INPUTDEV_MAXDEVICES) devices[deviceCount++] = *device;
}

INPUTDEVICE *INPUTDEV_device(int32_t n) { return n >= 0 && n < deviceCount ? &devices[n] : nullptr; }

int32_t INPUTDEV_isDeviceActive(int32_t n) {
    char name[32];
    std::snprintf(name, sizeof name, "INPUTDEV_active%d", static_cast<int>(n));
    return CALLLOG_result(name, 0);
}

int32_t INPUTDEV_getAnybutton() { return CALLLOG_result("INPUTDEV_getAnybutton", 0); }
