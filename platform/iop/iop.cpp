// The I/O processor stand-in: module table, loaded instances, servers and
// the vertical-blank wait.
#include "platform/iop/iop.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/iop/usbkb.h"
#include "platform/kernel/kernel.h"
#include "platform/snddrv/snddrv.h"

// Keeps the tables behind module loading and remote calls: known modules, their loaded instances
// and the registered servers. A load resolves a path to a module index, takes an instance slot and
// runs the start function on the first instance; unloading reverses this. Binding stores a pointer
// to a server slot in the client, and each call checks that slot again before running the server
// function directly. Start-up calls also go to a text log and can be made to fail a set number of
// times. Nothing here takes a lock.
void IOP_resetsif();  // sif.cpp

namespace {

struct Module {
    const char *name;
    IOPMODULEFN start;
    IOPMODULEFN stop;
    // Start runs when this goes from 0 to 1 and stop when it returns to 0.
    int32_t instances;
};

struct Instance {
    int32_t id;      // 0: free
    int32_t module;  // index into modules
};

struct Server {
    uint32_t id;
    IOPRPCFN fn;  // null: free
};

// MAXNAME includes the terminator, so a path's last component may have at most 63 characters.
enum { MAXMODULES = 32, MAXINSTANCES = 64, MAXSERVERS = 16, MAXNAME = 64 };

Module modules[MAXMODULES] = {
    {"padman.irx", nullptr, nullptr, 0},
    {"mtapman.irx", nullptr, nullptr, 0},
    {"usbd.irx", nullptr, nullptr, 0},
    {"usbkb.irx", USBKB_start, USBKB_stop, 0},
    {"libsd.irx", nullptr, nullptr, 0},
    {"snddrv.irx", SNDDRV_start, SNDDRV_stop, 0},
};
// Must equal the number of entries initialised above, since searches stop here and new modules are
// added at this index.
int32_t modulecount = 6;
Instance instances[MAXINSTANCES];
// Not reset by IOP_reset, so an id from before a reboot does not match an instance loaded after
// it.
int32_t nextid = 1;
Server servers[MAXSERVERS];

// The module named by the path's last component, or -1.
int32_t findModule(const char *path) {
    // For "cdrom0:\X\PADMAN.IRX;1" the name starts after the last backslash and len is 10, leaving
    // out ";1", which matches "padman.irx".
    if (!path) return -1;
    const char *name = path;
    for (const char *p = path; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') name = p + 1;
    size_t len = std::strlen(name);
    if (const char *version = std::strchr(name, ';')) len = static_cast<size_t>(version - name);
    if (len == 0 || len >= MAXNAME) return -1;
    for (int32_t i = 0; i < modulecount; i++)
        if (std::strlen(modules[i].name) == len && strncasecmp(modules[i].name, name, len) == 0) return i;
    return -1;
}

// The module reference is taken before the slot is cleared, because clearing also zeroes
// inst.module. Stop runs last and already sees the module as unloaded.
void release(Instance &inst) {
    Module &m = modules[inst.module];
    inst = Instance{};
    if (--m.instances == 0 && m.stop) m.stop();
}

int32_t rebootfailures = 0;
int32_t syncfailures = 0;
int32_t modulefiles = 0;
std::vector<std::string> calllog;

void logcall(const char *call, const char *text, int32_t result) {
    // Longer lines are cut to 319 characters.
    char line[320];
    std::snprintf(line, sizeof line, "%s(%s)=%d", call, text ? text : "(null)", static_cast<int>(result));
    calllog.emplace_back(line);
}

volatile int32_t vblankflag = 0;

void vblankEvent(void *) { vblankflag = 1; }

}  // namespace

int32_t IOP_addmodule(const char *name, IOPMODULEFN start, IOPMODULEFN stop) {
    if (!name || !*name) return 0;
    // Compares the whole name, whereas findModule looks up only a last component, so a name added
    // with a directory or a ";1" suffix would not be found.
    for (int32_t i = 0; i < modulecount; i++)
        if (strcasecmp(modules[i].name, name) == 0) return 1;
    if (modulecount >= MAXMODULES) return 0;
    modules[modulecount++] = Module{name, start, stop, 0};
    return 1;
}

void IOP_reset() {
    // Instances go before servers, so stop functions still find the servers they may want to
    // remove.
    for (Instance &inst : instances)
        if (inst.id) release(inst);
    for (Server &s : servers) s = Server{};
    IOP_resetsif();
}

int32_t IOP_moduleloaded(const char *name) {
    int32_t m = findModule(name);
    return m >= 0 && modules[m].instances > 0 ? 1 : 0;
}

int32_t sceSifInitRpc(int32_t mode) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(mode));
    logcall("sceSifInitRpc", text, 0);
    return 0;
}

int32_t sceSifRebootIop(const char *image) {
    int32_t result = 1;
    // An injected failure uses up one count and leaves modules and servers as they were.
    if (rebootfailures > 0) {
        rebootfailures--;
        result = 0;
    } else {
        IOP_reset();
    }
    logcall("sceSifRebootIop", image, result);
    return result;
}

int32_t sceSifSyncIop() {
    int32_t result = 1;
    if (syncfailures > 0) {
        syncfailures--;
        result = 0;
    }
    logcall("sceSifSyncIop", "", result);
    return result;
}

int32_t sceFsReset() {
    logcall("sceFsReset", "", 0);
    return 0;
}

void IOP_failreboots(int32_t n) { rebootfailures = n > 0 ? n : 0; }
void IOP_failsyncs(int32_t n) { syncfailures = n > 0 ? n : 0; }
void IOP_usemodulefiles(int32_t on) { modulefiles = on ? 1 : 0; }

int32_t IOP_logcount() { return static_cast<int32_t>(calllog.size()); }

// The pointer refers into the log and may become invalid when another call is logged or the log is
// cleared.
const char *IOP_logline(int32_t i) {
    if (i < 0 || i >= IOP_logcount()) return nullptr;
    return calllog[static_cast<size_t>(i)].c_str();
}

void IOP_clearlog() { calllog.clear(); }

namespace {

int32_t loadInstance(int32_t m);

// The module a path loads: by name, or in file mode by its file (a file
// naming no known module becomes a new module without functions).
int32_t resolveModule(const char *path) {
    if (!modulefiles) return findModule(path);
    // In file mode the file must exist even for a built-in module; the name is looked up only
    // afterwards.
    if (!path || !IOP_modulefileexists(path)) return -1;
    int32_t m = findModule(path);
    if (m >= 0) return m;
    if (modulecount >= MAXMODULES) return -1;
    // Keep a copy of the last component as the new module's name.
    static char names[MAXMODULES][MAXNAME];
    const char *name = path;
    for (const char *p = path; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') name = p + 1;
    size_t len = std::strcspn(name, ";");
    if (len == 0 || len >= MAXNAME) return -1;
    // Module keeps only a pointer, so the text needs static storage. Sharing the module's index
    // gives each name its own row, and the row stays valid because modules are not removed.
    std::memcpy(names[modulecount], name, len);
    names[modulecount][len] = 0;
    modules[modulecount] = Module{names[modulecount], nullptr, nullptr, 0};
    return modulecount++;
}

}  // namespace

int32_t sceSifLoadModule(const char *path, int32_t, const char *) {
    // A missing file, an unknown name and a full module or instance table all give this same
    // result.
    int32_t result = IOP_ERR_NOMODULE;
    int32_t m = resolveModule(path);
    if (m >= 0) result = loadInstance(m);
    logcall("sceSifLoadModule", path, result);
    return result;
}

namespace {

int32_t loadInstance(int32_t m) {
    for (Instance &inst : instances) {
        if (inst.id) continue;
        // Every load takes a new id, even of a loaded module: two loads from a fresh start return
        // 1 and 2, with start run once. The slot is claimed before start runs, so a nested load
        // takes another.
        inst.id = nextid++;
        inst.module = m;
        if (modules[m].instances++ == 0 && modules[m].start) modules[m].start();
        return inst.id;
    }
    return IOP_ERR_NOMODULE;
}

}  // namespace

int32_t sceSifUnloadModule(int32_t moduleId) {
    // Free slots hold id 0, so without this test an id of 0 would match one and release it.
    if (moduleId <= 0) return IOP_ERR_BADID;
    for (Instance &inst : instances) {
        if (inst.id == moduleId) {
            release(inst);
            return 0;
        }
    }
    return IOP_ERR_BADID;
}

int32_t IOP_addserver(uint32_t serverId, IOPRPCFN fn) {
    if (!fn) return 0;
    Server *free = nullptr;
    for (Server &s : servers) {
        if (s.fn && s.id == serverId) {
            // Replaced in the same slot, so clients already bound reach the new function without
            // binding again.
            s.fn = fn;
            return 1;
        }
        // The first free slot is only remembered; the search goes on because the id may be
        // registered further along.
        if (!s.fn && !free) free = &s;
    }
    if (!free) return 0;
    *free = Server{serverId, fn};
    return 1;
}

void IOP_removeserver(uint32_t serverId) {
    for (Server &s : servers)
        if (s.fn && s.id == serverId) s = Server{};
}

int32_t sceSifBindRpc(SIFRPCCLIENT *client, uint32_t serverId, int32_t) {
    if (!client) return IOP_ERR_NOSERVER;
    client->server = serverId;
    client->serve = nullptr;
    for (Server &s : servers)
        if (s.fn && s.id == serverId) client->serve = &s;
    // Success does not mean the server exists; callers must look at client->serve.
    return 0;
}

int32_t sceSifCallRpc(SIFRPCCLIENT *client, uint32_t function, int32_t, void *send, int32_t sendSize,
                      void *receive, int32_t receiveSize, void (*endFn)(void *), void *endArg) {
    if (!client || !client->serve) return IOP_ERR_NOSERVER;
    Server *s = static_cast<Server *>(client->serve);
    // The slot may have been emptied or given to another id since the bind, so both are checked.
    // If the same id has returned to the slot, the old binding works again.
    if (!s->fn || s->id != client->server) return IOP_ERR_NOSERVER;
    if (!send) sendSize = 0;
    if (!receive) receiveSize = 0;
    // The server's return value is dropped; results travel only through the receive buffer. Sizes
    // reach it as 0 when negative or when their buffer is null.
    s->fn(function, send, sendSize < 0 ? 0 : sendSize, receive, receiveSize < 0 ? 0 : receiveSize);
    if (endFn) endFn(endArg);
    return 0;
}

void IOP_waitvblank() {
    constexpr uint64_t period = KERNEL_CPU_HZ / 60;
    // Rounds up to a strictly later multiple of period: at 2.5 periods the wait ends at 3, and at
    // exactly 2 it also ends at 3, not at once.
    uint64_t due = (VCLOCK_now() / period + 1) * period;
    // Cleared before scheduling, or the 1 left by the previous wait would end this one
    // immediately.
    vblankflag = 0;
    VCLOCK_schedule(due, vblankEvent, nullptr);
    while (!vblankflag) KERNEL_spin();
}
