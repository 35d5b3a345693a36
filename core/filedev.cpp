// File devices: name resolution, the disc and host devices, host reads on the
// main thread.
#include "core/filedev.h"

#include <cstring>

#include "core/kova.h"
#include "core/synctask.h"
#include "platform/host/host.h"

// Maps file names to the disc or the host and carries out the queue's opens, reads, writes, size
// queries and closes there. FILEDEV_open turns the path from FILEDEV_resolvename into a handle
// whose top byte names the device, and the later calls branch on that byte. Disc reads go straight
// to the disc code, while a host read is noted in readcmd and done later by FILEDEV_readexec as a
// synchronous task. readcmd holds a single read, so the next one must wait for the completion
// call. lasthandle and ofs remember where the last host read stopped.
int32_t currentfilesystem = FILEDEV_HOST;
int32_t availablefilesystems = 2;
FILEDEVREADCMD readcmd;
int32_t lasthandle = -1;
int32_t ofs = 0;

namespace {

constexpr int32_t DEVICE_SHIFT = 24;
constexpr int32_t HANDLE_MASK = 0xFFFFFF;

// Platform open flags of the host for the modes the file system uses.
int32_t hostflags(int32_t mode) {
    switch (mode & 7) {
        case 1:
            return HOST_RDONLY;
        case 0:
            return HOST_RDWR | HOST_APPEND;
        case 2:
            return HOST_RDWR | HOST_CREAT;
        case 6:
            return HOST_RDWR | HOST_CREAT | HOST_TRUNC;
        default:
            // Modes 3, 4, 5 and 7 have no host flags, so FILEDEV_open fails for them.
            return -1;
    }
}

// The host file position is no longer known after this descriptor moved.
void forget(int32_t fd) {
    if (fd == lasthandle) lasthandle = -1;
}

bool append(char *out, int32_t *len, const char *text) {
    int32_t n = static_cast<int32_t>(std::strlen(text));
    // One byte stays reserved for the terminator: after "host0:" (6 characters) at most 249 more
    // fit. On failure out and *len are unchanged.
    if (*len + n > FILEDEV_NAMEMAX - 1) return false;
    std::memcpy(out + *len, text, static_cast<size_t>(n) + 1);
    *len += n;
    return true;
}

}  // namespace

int32_t FILEDEV_init(int32_t, int32_t discfiles) {
    availablefilesystems = 2 | (discfiles != 0 ? 1 : 0);
    currentfilesystem = discfiles != 0 ? FILEDEV_DISC : FILEDEV_HOST;
    readcmd = FILEDEVREADCMD{};
    lasthandle = -1;
    ofs = 0;
    SYNCTASK_add(FILEDEV_readexec, 0, 0);
    KOVA_addexit(FILEDEV_restore);
    return availablefilesystems;
}

void FILEDEV_restore() {
    SYNCTASK_del(FILEDEV_readexec);
    KOVA_removeexit(FILEDEV_restore);
    readcmd = FILEDEVREADCMD{};
    lasthandle = -1;
    ofs = 0;
    availablefilesystems = 2;
    currentfilesystem = FILEDEV_HOST;
}

int32_t FILEDEV_resolvename(const char *name, char *out, int32_t *device) {
    out[0] = '\0';
    if (device) *device = 0;
    if (!name) return 0;
    int32_t dev = currentfilesystem;
    const char *rest = name;
    bool whole = false;
    if (std::strchr(name, ':')) {
        size_t hostlen = std::strlen(hostdevicename);
        if (std::strncmp(name, "cd:", 3) == 0) {
            dev = FILEDEV_DISC;
            rest = name + 3;
        } else if (std::strncmp(name, hostdevicename, hostlen) == 0) {
            dev = FILEDEV_HOST;
            rest = name + hostlen;
        } else if (dev == FILEDEV_HOST && name[0] && name[1] && name[2] == ':') {
            whole = true;
        } else {
            return 0;
        }
    }
    int32_t len = 0;
    bool fits = true;
    if (whole) {
        fits = append(out, &len, name);
    } else {
        if (dev == FILEDEV_HOST) fits = append(out, &len, hostdevicename);
        // A leading slash, backslash or tilde bypasses the current directory. On the host with
        // "game/" current, "data/a" becomes "host0:game/data/a" but "/a" becomes "host0:/a".
        if (fits && rest[0] != '\\' && rest[0] != '/' && rest[0] != '~') fits = append(out, &len, currentdirectory);
        if (fits) fits = append(out, &len, rest);
    }
    if (!fits) {
        out[0] = '\0';
        return 0;
    }
    for (char *c = out; *c; c++)
        if (*c == '\\') *c = '/';
    if (device) *device = dev;
    return 1;
}

int32_t FILEDEV_open(const char *name, int32_t mode, int32_t *handle) {
    *handle = 0;
    char path[FILEDEV_NAMEMAX];
    int32_t device;
    if (!FILEDEV_resolvename(name, path, &device)) return 0;
    if (device == FILEDEV_DISC) {
        if (!(availablefilesystems & 1)) return 0;
        int32_t index;
        if (!CDVD_open(path, mode, &index)) return 0;
        *handle = FILEDEV_DISC << DEVICE_SHIFT | index;
        return 1;
    }
    if (device != FILEDEV_HOST) return 0;
    int32_t flags = hostflags(mode);
    if (flags < 0) return 0;
    int32_t fd = sceOpen(path, flags);
    if (fd < 0) return 0;
    // The descriptor shares the handle with the device number, so host descriptor 5 gives
    // 0x02000005. One above 0xFFFFFF would spill into the device bits.
    if (fd > HANDLE_MASK) {
        sceClose(fd);
        return 0;
    }
    *handle = FILEDEV_HOST << DEVICE_SHIFT | fd;
    return 1;
}

int32_t FILEDEV_close(int32_t handle) {
    if (FILEDEV_device(handle) == FILEDEV_HOST) {
        int32_t fd = FILEDEV_devhandle(handle);
        // The host may give the same number to another file later, and a remembered position would
        // then suppress a seek that is needed.
        forget(fd);
        sceClose(fd);
    }
    return 0;
}

int32_t FILEDEV_readreq(int32_t handle, void *buffer, int32_t offset, int32_t size) {
    int32_t device = FILEDEV_device(handle);
    if (offset < 0 || size < 0 || (device != FILEDEV_DISC && device != FILEDEV_HOST)) {
        // Even a refused read must report its end, or the queue would keep the operation executing
        // and start nothing else.
        iFILESYS_CommandCompleteCallback(0);
        return 0;
    }
    if (device == FILEDEV_DISC) {
        CDVD_read(FILEDEV_devhandle(handle), buffer, offset, size);
        return 1;
    }
    readcmd.fd = FILEDEV_devhandle(handle);
    readcmd.buffer = buffer;
    readcmd.offset = offset;
    readcmd.size = size;
    // Set after the other fields, so that FILEDEV_readexec finds the command filled in.
    readcmd.pending = 1;
    return 1;
}

int32_t FILEDEV_readexec(int32_t, int32_t) {
    if (!readcmd.pending) return 0;
    FILEDEVREADCMD cmd = readcmd;
    int32_t ok = 1;
    // Sequential reads save the seek: 4,096 bytes read at 0 leave ofs at 4,096, and a read of the
    // same file there continues directly.
    if (cmd.fd != lasthandle || cmd.offset != ofs) ok = sceLseek(cmd.fd, cmd.offset, HOST_SEEK_SET) == cmd.offset;
    int32_t got = ok ? sceRead(cmd.fd, cmd.buffer, cmd.size) : -1;
    if (got >= 0) {
        lasthandle = cmd.fd;
        ofs = cmd.offset + got;
    } else {
        lasthandle = -1;
    }
    // Cleared before the completion call, because that call may start the next operation, which
    // can fill readcmd again.
    readcmd = FILEDEVREADCMD{};
    // A short read counts as a failure, although the bytes that did arrive are in the buffer.
    iFILESYS_CommandCompleteCallback(got == cmd.size ? 1 : 0);
    return 0;
}

int32_t FILEDEV_write(int32_t handle, const void *buffer, int32_t offset, int32_t size, int32_t *written) {
    int32_t result = -1;
    if (FILEDEV_device(handle) == FILEDEV_HOST && offset >= 0 && size >= 0) {
        int32_t fd = FILEDEV_devhandle(handle);
        forget(fd);
        if (sceLseek(fd, offset, HOST_SEEK_SET) == offset) result = sceWrite(fd, buffer, size);
    }
    if (written) *written = result > 0 ? result : 0;
    iFILESYS_CommandCompleteCallback(result >= 0 && result == size ? 1 : 0);
    return result;
}

int32_t FILEDEV_getsize(int32_t handle) {
    switch (FILEDEV_device(handle)) {
        case FILEDEV_DISC:
            return CDVD_getattrfromhandle(FILEDEV_devhandle(handle), nullptr, nullptr);
        case FILEDEV_HOST: {
            int32_t fd = FILEDEV_devhandle(handle);
            // Measuring moves the position to the end of the file, so the next read has to seek
            // again.
            forget(fd);
            return sceLseek(fd, 0, HOST_SEEK_END);
        }
        default:
            return -1;
    }
}
