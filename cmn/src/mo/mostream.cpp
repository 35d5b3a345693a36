// Streamed motion bank.  The file system's completion runs on its own
// thread and only sets the finished flag; registration (table rows and the
// name hash) happens in the main thread's poll.
#include "cmn/src/mo/mostream.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/moworld.h"
#include "core/asyncfile.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/thread.h"

namespace {

enum { NAMEBYTES = 9 };

// One load at a time. request is nonzero while a load is under way; loaded or failed ends the
// poll. The completion runs on another thread, so request and finished change hands under the
// mutex.
struct MOSTREAM {
    uint8_t *buffer;
    MUTEX mutex;
    uint32_t request;
    volatile int32_t loaded;
    int32_t initialised;
    // Set while table rows point into buffer; they must be removed before the buffer is refilled
    // or freed.
    int32_t registered;
    volatile int32_t finished;  // set by the completion
    volatile int32_t failed;
    char path[64];  // of the bank being loaded
};

MOSTREAM mostream;

void refuse(const char *why, const char *name) {
    PRINT_alert("MOSTREAM: %s %s\n", why, name);
    mostream.failed = 1;
    // The poll is registered even for a refusal, so that the script player gets -1 instead of
    // waiting.
    SCRIPT_registerMotionLoadingCallback(mostream_motionDoneLoading);
}

// The name becomes part of a path, so separators, a drive colon, ".." and the empty name are
// turned down to keep the file in its folder.
bool validName(const char *name) {
    return name[0] && !std::strchr(name, '/') && !std::strchr(name, '\\') && !std::strstr(name, "..") &&
           !std::strchr(name, ':');
}

// Takes the finished load: registers the bank when its directory fits the
// bytes that arrived.
void take() {
    MUTEX_lock(&mostream.mutex);
    void *at = nullptr;
    int32_t bytes = 0;
    // at and bytes tell where the data went and how much arrived.
    const int32_t ok = ASYNCFILE_release(mostream.request, &at, &bytes);
    mostream.request = 0;
    mostream.finished = 0;
    // The check gets the bytes that arrived and not the buffer's size, so a directory naming data
    // past a short load is refused.
    if (ok == 1 && at == mostream.buffer && bytes > 0 && MO_checkAnimList(mostream.buffer, static_cast<uint32_t>(bytes))) {
        if (mostream.initialised) MO_addAnimList(mostream.buffer);
        mostream.registered = 1;
        mostream.loaded = 1;
    } else {
        PRINT_alert("MOSTREAM: the motion bank %s could not be loaded\n", mostream.path);
        mostream.failed = 1;
    }
    MUTEX_unlock(&mostream.mutex);
}

}  // namespace

int32_t mostream_load(int32_t, void *payload) {
    // A loaded bank stays until it is purged; a further load event is ignored.
    if (mostream.loaded) return 0;
    char name[NAMEBYTES + 1] = {};
    // Copies at most 9 characters, so the payload needs no terminator; the zeroed array supplies
    // it. A null payload leaves an empty name, which validName refuses.
    if (payload) std::memcpy(name, payload, strnlen(static_cast<const char *>(payload), NAMEBYTES));
    mostream.failed = 0;
    mostream.finished = 0;
    if (!mostream.buffer) return refuse("no bank buffer for", name), 0;
    if (!validName(name)) return refuse("bad script name", name), 0;
    char path[64];
    std::snprintf(path, sizeof path, "data\\cmn\\be\\%s.viv", name);
    std::snprintf(mostream.path, sizeof mostream.path, "%s", path);
    // Must come before the load: removal walks the directory in the buffer, which the new bank
    // overwrites.
    if (mostream.registered) {
        MO_removeAnimList(mostream.buffer);
        mostream.registered = 0;
    }
    const int32_t size = FILE_size(path);
    if (size <= 0) return refuse("cannot find", path), 0;
    // Refused here, as the load would otherwise have to stop at the buffer's end and leave a cut
    // bank.
    if (size > MOSTREAM_BUFFERBYTES) return refuse("bank too large:", path), 0;
    // Held until the request number is stored, because the completion compares against it.
    MUTEX_lock(&mostream.mutex);
    mostream.request = ASYNCFILE_loadat(path, mostream.buffer, MOSTREAM_BUFFERBYTES);
    MUTEX_unlock(&mostream.mutex);
    if (!mostream.request) return refuse("cannot start loading", path), 0;
    // Set only once the number is stored, so that the completion can recognise its own load.
    ASYNCFILE_setcallback(mostream.request, mostream_asyncDone);
    SCRIPT_registerMotionLoadingCallback(mostream_motionDoneLoading);
    return 0;
}

void mostream_asyncDone(uint32_t request) {
    if (mostream.loaded) return;
    MUTEX_lock(&mostream.mutex);
    // A late completion of a cancelled load carries another number and is ignored.
    if (request == mostream.request) mostream.finished = 1;
    MUTEX_unlock(&mostream.mutex);
}

int32_t mostream_motionDoneLoading() {
    // Registration happens here and not in the completion, so the table and the hash change only
    // in the thread that polls.
    if (!mostream.loaded && !mostream.failed && mostream.finished) take();
    if (mostream.loaded || mostream.failed) {
        // The poll takes itself off as soon as there is a result, good or bad.
        SCRIPT_registerMotionLoadingCallback(nullptr);
        return mostream.loaded ? 1 : -1;
    }
    return 0;
}

int32_t mostream_purge(int32_t, void *) {
    // First, so that no load is still writing to the buffer during the rest.
    MOSTREAM_cancelLoad();
    mostream.failed = 0;
    if (mostream.loaded) {
        if (mostream.registered) {
            // Motions are reset while their rows still exist; after the removal those rows are
            // free for other animations.
            SCRIPT_resetAllMotion();
            mostream.registered = 0;
            MO_removeAnimList(mostream.buffer);
        }
        mostream.loaded = 0;
    }
    return 0;
}

void MOSTREAM_registerEvents() {
    EVENTMGR_registerEvent(44, 0, mostream_purge);
    EVENTMGR_registerEvent(192, 9, mostream_load);
}

void MOSTREAM_init() {
    CALLLOG_add("MOSTREAM_init");  // the match loop's start-up order is read from the log
    // Wipes all fields, so a buffer and mutex from an earlier call must have gone through
    // MOSTREAM_purge first.
    mostream = MOSTREAM{};
    // One buffer serves every bank of the match. If it is null, mostream_load refuses each
    // request.
    mostream.buffer = static_cast<uint8_t *>(MEM_alloc("MO:streambank", MOSTREAM_BUFFERBYTES, 0));
    MUTEX_create(&mostream.mutex);
    mostream.initialised = 1;
}

void MOSTREAM_cancelLoad() {
    if (!mostream.initialised) return;
    MUTEX_lock(&mostream.mutex);
    if (mostream.request) {
        if (ASYNCFILE_getstatus(mostream.request) != -1) ASYNCFILE_cancel(mostream.request);
        mostream.request = 0;
        mostream.finished = 0;
        // Makes a poll that is still waiting end with -1.
        if (!mostream.loaded) mostream.failed = 1;
    }
    if (!mostream.loaded) mostream.registered = 0;
    MUTEX_unlock(&mostream.mutex);
}

int32_t MOSTREAM_isAnimInBank(const MOSTATE *state) {
    // Without registered rows no state can be using the bank, and the buffer may be null.
    return mostream.registered ? MOSTATE_areAnimsInBank(state, mostream.buffer) : 0;
}

void MOSTREAM_purge() {
    if (!mostream.initialised) return;
    // The order matters: stop the load, take out the rows, free the buffer, and destroy the mutex
    // only after the cancel has used it.
    MOSTREAM_cancelLoad();
    // Rows must not point into a freed buffer.
    if (mostream.registered && pMo && pMo->anims) MO_removeAnimList(mostream.buffer);
    MEM_free(mostream.buffer);
    MUTEX_destroy(&mostream.mutex);
    // Clears initialised as well, so a second purge returns at once.
    mostream = MOSTREAM{};
}

const void *MOSTREAM_buffer() { return mostream.buffer; }
int32_t MOSTREAM_isRegistered() { return mostream.registered; }
