// The stream request manager's file loads, kept apart from the stream
// channel calls (the asynchronous file layer and the chunk stream layer
// each have their own request record).
#include "core/asyncfile.h"

#include <cstdint>

int32_t SRMI_loadat(const char *name, void *destination) {
    const uint32_t id = ASYNCFILE_loadat(name, destination, 0);
    // Our file layer answers 0 for a load it could not start.
    return id == 0 || id > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(id);
}
int32_t SRMI_loadstatus(int32_t id) { return ASYNCFILE_getstatus(static_cast<uint32_t>(id)); }
void SRMI_loadcancel(int32_t id) { ASYNCFILE_cancel(static_cast<uint32_t>(id)); }
void SRMI_loadrelease(int32_t id) { ASYNCFILE_release(static_cast<uint32_t>(id), nullptr, nullptr); }
