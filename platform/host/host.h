// Stand-in for the development host's file access: names of the form
// "host0:<path>" (any "host" + digits + ':' prefix) are files below one host
// folder, the data root.
//
// The data root is set by HOST_setroot, or else by the environment variable
// QURO_HOST_ROOT, or else it is the working directory.  A path that would
// leave the data root is refused with HOST_EACCES: an absolute path, a ".."
// component, or a symbolic link that resolves outside the root (links that
// stay inside are followed).
//
// Results: a descriptor (1 or more) or a byte count / position, else a
// negative error code.
#pragma once
#include <cstdint>

enum : int32_t {
    // Open flags.
    HOST_RDONLY = 0x001,
    HOST_WRONLY = 0x002,
    HOST_RDWR = 0x003,
    HOST_APPEND = 0x100,  // the file position starts at the end of the file
    HOST_CREAT = 0x200,
    HOST_TRUNC = 0x400,

    // Seek origins.
    HOST_SEEK_SET = 0,
    HOST_SEEK_CUR = 1,
    HOST_SEEK_END = 2,

    // Error codes.
    HOST_ENOENT = -2,
    HOST_EIO = -5,
    HOST_EBADF = -9,
    HOST_EACCES = -13,  // also: the name would leave the data root
    HOST_ENODEV = -19,  // not a host device name
    HOST_EINVAL = -22,
    HOST_EMFILE = -24,

    HOST_MAXFILES = 64,
};

int32_t sceOpen(const char *name, int32_t flags);
int32_t sceClose(int32_t fd);
int32_t sceRead(int32_t fd, void *buffer, int32_t size);
int32_t sceWrite(int32_t fd, const void *buffer, int32_t size);
int32_t sceLseek(int32_t fd, int32_t offset, int32_t whence);

// ---------------------------------------------------------------- settings and tests

// Sets the data root; null goes back to QURO_HOST_ROOT (or the working
// directory).
void HOST_setroot(const char *path);

// Calls made since the last HOST_resetcounts (refused calls count too).
struct HOSTCOUNTS {
    int32_t opens;
    int32_t seeks;
    int32_t reads;
    int32_t writes;
};
HOSTCOUNTS HOST_counts();
void HOST_resetcounts();
// The next write moves at most bytes bytes (-1: no limit), as a full host
// disc would.
void HOST_limitnextwrite(int32_t bytes);
