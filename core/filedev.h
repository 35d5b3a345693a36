// File devices below the file-system queue: the disc (through the disc
// directory) and the development host.  Turns names into a device and a path,
// opens, reads, writes, measures and closes files, and reports the end of each
// read or write to the queue.
#pragma once
#include <cstdint>

#include "core/cdvd.h"

enum : int32_t {
    FILEDEV_DISC = 1,
    FILEDEV_HOST = 2,
    FILEDEV_NAMEMAX = 256,  // path buffers: 255 characters and the terminator
};

// Device handle: device in bits 24-31, the device's own handle in bits 0-23.
inline int32_t FILEDEV_device(int32_t handle) { return static_cast<int32_t>(static_cast<uint32_t>(handle) >> 24); }
inline int32_t FILEDEV_devhandle(int32_t handle) { return handle & 0xFFFFFF; }

// The device used for names without a prefix (1 disc, 2 host) and the
// available devices (bit 0 disc, bit 1 host), set by FILEDEV_init.
extern int32_t currentfilesystem;
extern int32_t availablefilesystems;
// Defined by the file system: the current directory (empty or ending in '/')
// and the host device name ("host0:").
extern char currentdirectory[FILEDEV_NAMEMAX];
extern const char *hostdevicename;

// The pending host read.
struct FILEDEVREADCMD {
    int32_t pending;
    int32_t fd;
    void *buffer;
    int32_t offset;
    int32_t size;
};
extern FILEDEVREADCMD readcmd;
extern int32_t lasthandle;  // descriptor of the last host read, -1 none
extern int32_t ofs;         // file position after that read

// Provided by the file system: the end of the executing operation's device
// work, result 1 for success and 0 for failure.
extern void iFILESYS_CommandCompleteCallback(int32_t result);

// The disc is available when discfiles is not 0; the current device becomes
// the disc if available, else the host.  Returns the available-device bits.
int32_t FILEDEV_init(int32_t handles, int32_t discfiles);
void FILEDEV_restore();
// Builds the device path of name into out (FILEDEV_NAMEMAX bytes) and reports
// the device; 1, or 0 with an empty path and device 0 when the name resolves
// to nothing or the path would not fit.
int32_t FILEDEV_resolvename(const char *name, char *out, int32_t *device);
// 1 and the device handle, or 0 and 0.
int32_t FILEDEV_open(const char *name, int32_t mode, int32_t *handle);
int32_t FILEDEV_close(int32_t handle);
// Starts a read; it always ends with one call of the completion (disc: on the
// read-complete thread or before this returns; host: in FILEDEV_readexec).
// Returns 1 when started, 0 when it failed at once.
int32_t FILEDEV_readreq(int32_t handle, void *buffer, int32_t offset, int32_t size);
// The synchronous task that carries out the pending host read.
int32_t FILEDEV_readexec(int32_t arg, int32_t lateness);
// Host files only: writes size bytes at offset and reports to the completion
// at once: success only when every byte was written.  The bytes written are
// stored in *written (when given) before the completion is called, and
// returned (negative when nothing could be written).
int32_t FILEDEV_write(int32_t handle, const void *buffer, int32_t offset, int32_t size, int32_t *written = nullptr);
// The file's size, or a negative value on failure.
int32_t FILEDEV_getsize(int32_t handle);
