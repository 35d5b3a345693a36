// PLACEHOLDER event-module slots: recorded, with scripted results.
#include "sound/cmn/sndaems.h"

#include "sound/cmn/sndlog.h"

namespace {
int32_t recorded(const char *name, int32_t a = 0, int32_t b = 0) {
    if (CALLLOG_add) CALLLOG_add("%s(%d,%d)", name, static_cast<int>(a), static_cast<int>(b));
    return SNDLOG_result(name, 0);
}
}  // namespace

int32_t SNDAEMS_addsystem(void *) { return recorded("SNDAEMS_addsystem"); }
int32_t SNDAEMS_removesystem() { return recorded("SNDAEMS_removesystem"); }
int32_t SNDAEMS_streaminit(void *, int32_t bytes, int32_t streams) {
    return recorded("SNDAEMS_streaminit", bytes, streams);
}
int32_t SNDAEMS_addmodulebank(void *, const char *, int32_t, SNDAEMSSIZEFN) {
    return recorded("SNDAEMS_addmodulebank");
}
int32_t SNDAEMS_removemodulebank(int32_t handle) { return recorded("SNDAEMS_removemodulebank", handle); }
int32_t SNDAEMS_setglobal(int32_t a, int32_t b) { return recorded("SNDAEMS_setglobal", a, b); }
int32_t SNDAEMS_beginevent(int32_t event) { return recorded("SNDAEMS_beginevent", event); }
int32_t SNDAEMS_endevent(int32_t a, int32_t b) { return recorded("SNDAEMS_endevent", a, b); }
int32_t SNDAEMS_updateevent(int32_t a, int32_t b) { return recorded("SNDAEMS_updateevent", a, b); }
