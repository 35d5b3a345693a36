// The file system's operation queue: every file access (open, close, read,
// write, size, null, exists, mounting and unmounting ".big" archives) is a
// queued, prioritised operation carried out one at a time on the devices of
// core/filedev.h.  Also the current device and directory and the list of
// mounted archives whose members open as "archive|member" or "|member".
//
// Operation ids: bits 0-19 sequence number (never 0), bits 20-23 kind, bits
// 24-31 the record's slot.  Status: 0 pending, 1 done, -1 cancelled, -2
// failed, -3 invalid id.  A smaller priority number runs earlier.
#pragma once
#include <cstdint>

#include "core/filedev.h"
#include "core/thread.h"

enum {
    FILEOP_FREE = 0,
    FILEOP_RESERVED = 1,
    FILEOP_OPEN = 2,
    FILEOP_CLOSE = 3,
    FILEOP_READ = 4,
    FILEOP_WRITE = 5,
    FILEOP_SIZE = 6,
    FILEOP_NULL = 7,
    FILEOP_EXISTS = 8,
    FILEOP_ADDBIG = 9,
    FILEOP_DELBIG = 10,
};

enum {
    FILESTATUS_PENDING = 0,
    FILESTATUS_DONE = 1,
    FILESTATUS_CANCELLED = -1,
    FILESTATUS_FAILED = -2,
    FILESTATUS_INVALID = -3,
};

enum {
    FILEERR_NOHANDLE = 2,     // open, exists: no handle record free
    FILEERR_BIGOPEN = 4,      // mount: the archive file did not open
    FILEERR_NOTMOUNTED = 5,   // unmount
    FILEERR_NOFILE = 6,       // read, write, size: no handle given
    FILEERR_BIGMEMBER = 7,    // unmount: the archive is itself a member
    FILEERR_MEMBEROPEN = 8,   // unmount: a member is still open
};

enum {
    FILESYS_NAMEMAX = 256,     // name buffers: 255 characters + NUL
    FILESYS_CHUNK = 32768,     // largest piece of a synchronous transfer
    FILESYS_SYNCPRIORITY = 100,
};

typedef void (*FILEOPCALLBACK)(uint32_t id, int32_t status, void *user);
typedef void *(*FILESYSALLOCFN)(const char *name, int32_t size, uint32_t flags);
typedef int32_t (*FILESYSFREEFN)(void *block);

struct HANDLE_def;

struct FILEOPERATION_def {
    uint32_t id;             // the operation id; kind 0 = free record
    int32_t cancel;
    volatile int32_t status;
    int32_t error;
    int32_t priority;
    void *user;
    int32_t a;               // open/exists: mode; read/write: offset; size: the size; exists: found
    int32_t count;           // bytes of a read or write
    void *buffer;
    HANDLE_def *handle;
    FILEOPCALLBACK callback;
    FILEOPERATION_def *next;  // queue link
};
static_assert(sizeof(FILEOPERATION_def) == 48);

struct HANDLE_def {
    int32_t device;  // device handle; a member's archive node; 0 free, 1 reserved
    int32_t size;
    int32_t offset;  // a member's offset in its archive; 0 for a device file
    char name[FILESYS_NAMEMAX];
};
static_assert(sizeof(HANDLE_def) == 268);

struct BIGFILE_def {
    void *dir;                   // the archive's whole directory
    int32_t dirsize;             // bytes of that buffer
    HANDLE_def *handle;          // the archive file (the archive handle)
    FILEOPERATION_def *mountop;  // while mounting
    BIGFILE_def *next;           // newest first
};
static_assert(sizeof(BIGFILE_def) == 20);

struct FILESYSOPTS {
    int32_t size;  // 32
    FILESYSALLOCFN alloc;
    FILESYSFREEFN free;
    int32_t unused;
    int32_t namebytes;       // disc options: name bytes stored per disc file
    int32_t discflag;        // disc options' fourth word, as 0 or 1
    const char *discroot;    // disc options: root subdirectory name
    const char *hostdevice;  // host device name
};
static_assert(sizeof(FILESYSOPTS) == 32);

struct FILEDEVICE {
    int32_t ops;
    int32_t handles;
    int32_t ceiling;  // only priorities not above this start
    int32_t waiting;
    int32_t depth;    // completions being delivered now
    MUTEX mutex;
    FILEOPERATION_def *executing;
    FILEOPERATION_def *optable;
    HANDLE_def *handletable;
    FILEOPERATION_def *head;
    BIGFILE_def *bigs;
};

extern FILESYSOPTS gFileSysOpts;
extern FILEDEVICE gFileDevice;
// Defined here, declared with the devices: hostdevicename, the prefix of the
// development host's files ("host0:"), and currentdirectory, empty or ending
// in '/', at most 255 characters.

// Lifecycle.
int32_t FILESYS_overhead(int32_t handles, int32_t discfiles, int32_t ops);
int32_t FILESYS_init(int32_t handles, int32_t discfiles, int32_t ops);
int32_t FILESYS_initadr(int32_t handles, int32_t discfiles, int32_t ops, void *block);
void FILESYS_restore();
void FILESYS_setmemcallbacks(FILESYSALLOCFN alloc, FILESYSFREEFN free);
void FILESYS_seteventcb();
// Test hook: the sequence number the next operation takes (1 to 0xFFFFF;
// anything else is ignored).
void iFILESYS_setsequence(uint32_t next);

// Requests: each returns its operation id, or 0 when no record is free.
uint32_t FILESYS_open(const char *name, int32_t mode, int32_t priority, void *user);
uint32_t FILESYS_close(HANDLE_def *handle, int32_t priority, void *user);
uint32_t FILESYS_read(HANDLE_def *handle, int32_t offset, void *buffer, int32_t size, int32_t priority, void *user);
uint32_t FILESYS_write(HANDLE_def *handle, int32_t offset, const void *buffer, int32_t size, int32_t priority,
                       void *user);
uint32_t FILESYS_size(HANDLE_def *handle, int32_t priority, void *user);
uint32_t FILESYS_null(void *ignored, int32_t priority, void *user);
uint32_t FILESYS_exists(const char *name, int32_t priority, void *user);
uint32_t FILESYS_addbig(const char *name, uint32_t memflags, int32_t priority, void *user);
uint32_t FILESYS_delbig(HANDLE_def *archive, int32_t priority, void *user);

// Operation control.
int32_t FILESYS_opstatus(uint32_t id);
int32_t FILESYS_operror(uint32_t id);     // 0 for an invalid id
void *FILESYS_opuserdata(uint32_t id);    // 0 for an invalid id
void FILESYS_callbackop(uint32_t id, FILEOPCALLBACK fn);
void FILESYS_priorityop(uint32_t id, int32_t priority);
void FILESYS_cancelop(uint32_t id);
int32_t FILESYS_waitop(uint32_t id);
// Frees a finished operation and returns its result (open/mount: the handle
// record; close/null/unmount: the status; read/write: bytes; size/exists:
// word A); 0 for a cancelled or failed one.  An invalid or still pending id
// frees nothing and returns 0.
int32_t FILESYS_completeop(uint32_t id);

// Synchronous wrappers.
int32_t FILESYS_opensync(const char *name, int32_t mode, int32_t priority, HANDLE_def **handle);
int32_t FILESYS_closesync(HANDLE_def *handle, int32_t priority);
int32_t FILESYS_sizesync(HANDLE_def *handle, int32_t priority);
int32_t FILESYS_existssync(const char *name, int32_t priority);
int32_t FILESYS_addbigsync(const char *name, uint32_t memflags, int32_t priority, HANDLE_def **archive);
int32_t FILESYS_delbigsync(HANDLE_def *archive, int32_t priority);
int32_t FILESYS_readsync(HANDLE_def *handle, int32_t offset, void *buffer, int32_t size, int32_t priority);
int32_t FILESYS_writesync(HANDLE_def *handle, int32_t offset, const void *buffer, int32_t size, int32_t priority);

// Queue control.
typedef int32_t (*FILESYSATOMFN)(int32_t priority, void *arg);
int32_t FILESYS_atomic(FILESYSATOMFN fn, int32_t ignored, int32_t priority, void *arg);
void FILESYS_setminpriority(int32_t priority);

// Current device and directory: "cd:..." the disc (when available),
// "host0:..." the host; the rest becomes the directory with a '/' appended.
// Returns 1, or 0 when the path is ignored (device not available, or the
// directory would not fit in 255 characters).
int32_t FILESYS_setcurrentpath(const char *path);
// Copies the current directory (at most 255 characters + NUL).
char *FILESYS_getcurrentpath(char *out);

// Existence and size outside the queue, on the caller's thread.
int32_t FILESYS_bypassqueuefileinfo(const char *name, int32_t flags, int32_t *size);

// Completion, called by the devices with 1 for success and 0 for failure.
void iFILESYS_CommandCompleteCallback(int32_t result);

// Shared by the file system's own sources (queue and mounting).
FILEOPERATION_def *iFILESYS_reserveop(uint32_t kind, int32_t priority, void *user);
HANDLE_def *iFILESYS_reservehandle();
void iFILESYS_freehandle(HANDLE_def *handle);
uint32_t iFILESYS_finish(FILEOPERATION_def *op, int32_t status);
void iFILESYS_ExecCommand(FILEOPERATION_def *op);
void iFILESYS_lock();
void iFILESYS_unlock();
bool iFILESYS_running();
// One pass of a wait for file work: synchronous tasks on the main thread,
// a short sleep elsewhere.
void iFILESYS_waitpass();
// Resolves name into h (device file, or member of a mounted archive): the
// device is asked with devmode, the archives are searched for a plain name
// only when fallback is set.  1 when found.
int32_t iFILESYS_openname(const char *name, int32_t devmode, int32_t fallback, HANDLE_def *h);
