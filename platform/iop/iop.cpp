// The I/O processor stand-in: module table, loaded instances, servers and
// the vertical-blank wait.
#include "platform/iop/iop.h"

#include <strings.h>

#include <cstring>

#include "platform/iop/usbkb.h"
#include "platform/kernel/kernel.h"

namespace {

struct Module {
    const char *name;
    IOPMODULEFN start;
    IOPMODULEFN stop;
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

enum { MAXMODULES = 32, MAXINSTANCES = 64, MAXSERVERS = 16, MAXNAME = 64 };

Module modules[MAXMODULES] = {
    {"padman.irx", nullptr, nullptr, 0},
    {"mtapman.irx", nullptr, nullptr, 0},
    {"usbd.irx", nullptr, nullptr, 0},
    {"usbkb.irx", USBKB_start, USBKB_stop, 0},
};
int32_t modulecount = 4;
Instance instances[MAXINSTANCES];
int32_t nextid = 1;
Server servers[MAXSERVERS];

// The module named by the path's last component, or -1.
int32_t findModule(const char *path) {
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

void release(Instance &inst) {
    Module &m = modules[inst.module];
    inst = Instance{};
    if (--m.instances == 0 && m.stop) m.stop();
}

volatile int32_t vblankflag = 0;

void vblankEvent(void *) { vblankflag = 1; }

}  // namespace

int32_t IOP_addmodule(const char *name, IOPMODULEFN start, IOPMODULEFN stop) {
    if (!name || !*name) return 0;
    for (int32_t i = 0; i < modulecount; i++)
        if (strcasecmp(modules[i].name, name) == 0) return 1;
    if (modulecount >= MAXMODULES) return 0;
    modules[modulecount++] = Module{name, start, stop, 0};
    return 1;
}

void IOP_reset() {
    for (Instance &inst : instances)
        if (inst.id) release(inst);
    for (Server &s : servers) s = Server{};
}

int32_t IOP_moduleloaded(const char *name) {
    int32_t m = findModule(name);
    return m >= 0 && modules[m].instances > 0 ? 1 : 0;
}

int32_t sceSifInitRpc(int32_t) { return 0; }

int32_t sceSifLoadModule(const char *path, int32_t, const char *) {
    int32_t m = findModule(path);
    if (m < 0) return IOP_ERR_NOMODULE;
    for (Instance &inst : instances) {
        if (inst.id) continue;
        inst.id = nextid++;
        inst.module = m;
        if (modules[m].instances++ == 0 && modules[m].start) modules[m].start();
        return inst.id;
    }
    return IOP_ERR_NOMODULE;
}

int32_t sceSifUnloadModule(int32_t moduleId) {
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
            s.fn = fn;
            return 1;
        }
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
    return 0;
}

int32_t sceSifCallRpc(SIFRPCCLIENT *client, uint32_t function, int32_t, void *send, int32_t sendSize,
                      void *receive, int32_t receiveSize, void (*endFn)(void *), void *endArg) {
    if (!client || !client->serve) return IOP_ERR_NOSERVER;
    Server *s = static_cast<Server *>(client->serve);
    if (!s->fn || s->id != client->server) return IOP_ERR_NOSERVER;
    if (!send) sendSize = 0;
    if (!receive) receiveSize = 0;
    s->fn(function, send, sendSize < 0 ? 0 : sendSize, receive, receiveSize < 0 ? 0 : receiveSize);
    if (endFn) endFn(endArg);
    return 0;
}

void IOP_waitvblank() {
    constexpr uint64_t period = KERNEL_CPU_HZ / 60;
    uint64_t due = (VCLOCK_now() / period + 1) * period;
    vblankflag = 0;
    VCLOCK_schedule(due, vblankEvent, nullptr);
    while (!vblankflag) KERNEL_spin();
}
