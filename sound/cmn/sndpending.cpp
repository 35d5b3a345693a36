// PLACEHOLDER (see sndpending.h): recording stand-ins of the MIDI player,
// the bank table and the DTS link.
#include "sound/cmn/sndpending.h"

#include <cstdio>
#include <cstring>

#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndsys.h"

namespace {

void log(const char *format, int32_t a, int32_t b, int32_t c) {
    if (CALLLOG_add) CALLLOG_add(format, static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
}

}  // namespace

int32_t SNDSYS_linkdts() {
    if (CALLLOG_add) CALLLOG_add("SNDSYS_linkdts");
    return 0;
}

int32_t SNDmidiinit() {
    if (CALLLOG_add) CALLLOG_add("SNDmidiinit");
    return SNDLOG_result("SNDmidiinit", 0);
}

void SNDmidirestore() {
    if (CALLLOG_add) CALLLOG_add("SNDmidirestore");
}

int32_t SNDbankremove(int32_t handle) {
    log("SNDbankremove(%d)", handle, 0, 0);
    return 0;
}

int32_t SNDbankadd(int32_t *handle, const void *image) {
    static int32_t next;
    log("SNDbankadd(%d)", next, 0, 0);
    if (!image) return SNDERR_FAIL;
    if (handle) *handle = next++;
    return SNDLOG_result("SNDbankadd", 7);
}

int32_t SNDbankheadersize(int32_t handle) {
    (void)handle;
    return SNDLOG_result("SNDbankheadersize", 64);
}

int32_t SNDbankheadercopy(void *memory, int32_t handle) {
    log("SNDbankheadercopy(%d)", handle, 0, 0);
    return memory ? 0 : SNDERR_FAIL;
}
