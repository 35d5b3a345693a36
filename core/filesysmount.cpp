// The file system's names: opening and testing files by name (device files
// and members of mounted archives), mounting and unmounting archives, the
// current device and directory, and file information outside the queue.
#include <cstring>

#include "core/big.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

enum { PRINT_FILE = 7 };
// Size of the first directory read. A longer directory is fetched by a second read into a buffer
// of its exact size.
constexpr int32_t BIGBUFSIZE = 2048;

// A null name counts as too long, so callers need one test. 255 characters pass and 256 fail,
// which leaves room for the NUL in HANDLE_def::name.
bool nametoolong(const char *name) { return !name || strnlen(name, FILESYS_NAMEMAX) >= FILESYS_NAMEMAX; }

// The mounted archive whose file was mounted under exactly this name (the
// first len characters of name when len >= 0).  Call with the lock held.
BIGFILE_def *mountedbyname(const char *name, int32_t len) {
    // Nodes enter this list after their archive file has opened, so handle is set on each one.
    for (BIGFILE_def *node = gFileDevice.bigs; node; node = node->next) {
        const char *n = node->handle->name;
        // The test of n[len] demands a full match: for "data.big|x" len is 8, and an archive
        // mounted as "data.bigger" is passed over.
        if (len < 0 ? std::strcmp(n, name) == 0
                    : std::strncmp(n, name, static_cast<size_t>(len)) == 0 && n[len] == 0)
            return node;
    }
    return nullptr;
}

// Looks member up in node's directory; fills h when found and the entry lies
// inside the archive file.
bool findin(BIGFILE_def *node, const char *member, HANDLE_def *h) {
    uint32_t offset, size;
    if (!BIG_locateentryz(node->dir, member, 0, &offset, &size)) return false;
    // A negative file size becomes 0, so the test below refuses every entry of such an archive.
    uint32_t archivesize = node->handle->size > 0 ? static_cast<uint32_t>(node->handle->size) : 0;
    // Subtracting avoids the wrap that offset + size could suffer. In a file of 1000 bytes, offset
    // 900 with size 100 passes and size 101 fails. Offset 0 is refused because a handle with
    // offset 0 means a device file.
    if (offset == 0 || offset > archivesize || size > archivesize - offset) {
        PRINT_string(PRINT_FILE, "FILESYS: member %s of %s lies outside the archive (offset %u, size %u)\n", member,
                     node->handle->name, offset, size);
        return false;
    }
    // A member has no device handle of its own: the field carries the node's address, which
    // FILESYS_delbig compares to find open members. This relies on pointers of 32 bits.
    h->device = reinterpret_cast<int32_t>(node);
    h->size = static_cast<int32_t>(size);
    h->offset = static_cast<int32_t>(offset);
    return true;
}

// archive: the archive name (len characters) or null for every archive,
// newest first.  Filling h under the lock keeps an unmount from freeing the
// node between the look-up and the handle becoming its member.
bool findmember(const char *archive, int32_t len, const char *member, HANDLE_def *h) {
    // With no file system running there are no mounts to search, so the answer comes before the
    // lock is touched.
    if (!iFILESYS_running()) return false;
    iFILESYS_lock();
    bool found = false;
    if (archive) {
        BIGFILE_def *node = mountedbyname(archive, len);
        found = node && findin(node, member, h);
    } else {
        // The first hit ends the search, so a member of a later mount hides one with the same name
        // in an earlier mount.
        for (BIGFILE_def *node = gFileDevice.bigs; node && !found; node = node->next) found = findin(node, member, h);
    }
    iFILESYS_unlock();
    return found;
}

// Releases the directory and the node but leaves the archive handle alone; closing that is the
// caller's job. A null dir is accepted because a failed reallocation leaves one.
void freenode(BIGFILE_def *node) {
    if (!node) return;
    if (node->dir) gFileSysOpts.free(node->dir);
    gFileSysOpts.free(node);
}

// Closes a file straight on its device; used while a completion is being
// delivered, when nothing else can be executing.
void closedirect(HANDLE_def *h) {
    if (!h) return;
    // Device values 0 and 1 mark free and reserved records, and a nonzero offset marks a member,
    // so none of these holds a device handle to close. The record itself is released in every
    // case.
    if (h->offset == 0 && h->device != 0 && h->device != 1) FILEDEV_close(h->device);
    iFILESYS_freehandle(h);
}

// The mount fails: the archive file is closed, nothing stays mounted.
void mountfailed(BIGFILE_def *node, const char *why) {
    // Fetched first because the node is gone by the time the mount operation is finished below.
    FILEOPERATION_def *op = node->mountop;
    if (node->handle) {
        PRINT_string(PRINT_FILE, "FILESYS: cannot mount %s: %s\n", node->handle->name, why);
        closedirect(node->handle);
    }
    freenode(node);
    // addbigreadcallback may already have stored the archive handle here; its record has just been
    // freed, so the operation must not hand it out.
    op->handle = nullptr;
    op->a = 1;
    iFILESYS_ExecCommand(op);
}

// Declared ahead because readheader installs this callback and the callback calls readheader again
// for a long directory.
void addbigreadcallback(uint32_t id, int32_t status, void *user);

// Reads the first size bytes of the archive into node->dir at the mount's own priority. On false
// nothing has been released, and the caller must run mountfailed.
bool readheader(BIGFILE_def *node, int32_t size) {
    FILEOPERATION_def *op = node->mountop;
    uint32_t id = FILESYS_read(node->handle, 0, node->dir, size, op->priority, node);
    if (!id) return false;
    FILESYS_callbackop(id, addbigreadcallback);
    return true;
}

void addbigreadcallback(uint32_t id, int32_t status, void *user) {
    BIGFILE_def *node = static_cast<BIGFILE_def *>(user);
    FILEOPERATION_def *op = node->mountop;
    // Completing the read gives the byte count and frees its record, so a second read can take
    // one. The count may be below the size asked for when the archive is short.
    int32_t n = FILESYS_completeop(id);
    op->handle = node->handle;
    if (status != FILESTATUS_DONE) return mountfailed(node, "the directory did not read");
    // The header's type is examined only once four bytes have arrived; the next test then wants
    // everything before the first entry.
    int32_t form = n >= 4 ? BIG_typeofheader(node->dir) : 0;
    if (form == 0 || n < BIG_entrystart(node->dir)) return mountfailed(node, "not an archive");
    int32_t hsize = BIG_sizeofheader(node->dir);
    // The directory must reach at least to its first entry and cannot be longer than the file.
    // This bounds the allocation below.
    if (hsize < BIG_entrystart(node->dir) || hsize > node->handle->size)
        return mountfailed(node, "bad directory size");
    // A directory of 5000 bytes does not fit the 2048 read at first, so the buffer is replaced and
    // the read starts over from offset 0. On the second pass 5000 equals dirsize and the mount
    // goes on. The old bytes need no copying.
    if (hsize > node->dirsize) {
        gFileSysOpts.free(node->dir);
        node->dirsize = 0;
        node->dir = gFileSysOpts.alloc("bigfile buf", hsize, 0);
        if (!node->dir) return mountfailed(node, "no memory for the directory");
        node->dirsize = hsize;
        if (!readheader(node, hsize)) mountfailed(node, "no operation record free");
        return;
    }
    // Members are looked up (and refused when they lie outside the file)
    // only when asked for: damage is told now, and the sound members are
    // served as before.
    char fault[96];
    if (!BIG_checkimage(node->dir, node->handle->size, fault, sizeof fault))
        PRINT_string(PRINT_FILE, "FILESYS: %s is damaged (%s)\n", node->handle->name, fault);
    // The node joins the list when its directory is complete, so a look-up in another thread
    // cannot meet a half-read one. Being put at the head makes it the first one searched.
    iFILESYS_lock();
    node->next = gFileDevice.bigs;
    gFileDevice.bigs = node;
    node->mountop = nullptr;
    iFILESYS_unlock();
    iFILESYS_ExecCommand(op);
}

void addbigopencallback(uint32_t id, int32_t status, void *user) {
    BIGFILE_def *node = static_cast<BIGFILE_def *>(user);
    FILEOPERATION_def *op = node->mountop;
    HANDLE_def *h = reinterpret_cast<HANDLE_def *>(FILESYS_completeop(id));
    // No archive file is open on this path, so the node is freed directly instead of through
    // mountfailed.
    if (status != FILESTATUS_DONE || !h) {
        freenode(node);
        op->error = FILEERR_BIGOPEN;
        iFILESYS_ExecCommand(op);
        return;
    }
    node->handle = h;
    if (!readheader(node, node->dirsize)) mountfailed(node, "no operation record free");
}

// The close's status is ignored: the archive has already left the list, so the unmount operation
// goes on either way.
void delbigclosecallback(uint32_t id, int32_t, void *user) {
    FILESYS_completeop(id);
    iFILESYS_ExecCommand(static_cast<FILEOPERATION_def *>(user));
}

uint32_t openrequest(uint32_t kind, const char *name, int32_t mode, int32_t priority, void *user) {
    FILEOPERATION_def *op = iFILESYS_reserveop(kind, priority, user);
    if (!op) return 0;
    op->a = mode;
    // Checked before a handle is reserved, so this failure has no record to give back. It also
    // bounds the strcpy below.
    if (nametoolong(name)) {
        PRINT_string(PRINT_FILE, "FILESYS: name too long\n");
        return iFILESYS_finish(op, FILESTATUS_FAILED);
    }
    HANDLE_def *h = iFILESYS_reservehandle();
    if (!h) {
        op->error = FILEERR_NOHANDLE;
        return iFILESYS_finish(op, FILESTATUS_FAILED);
    }
    std::strcpy(h->name, name);
    op->handle = h;
    // Copied before the operation is handed over, since it may finish and its record be reused.
    uint32_t id = op->id;
    iFILESYS_ExecCommand(op);
    return id;
}

}  // namespace

// A name with a bar goes to the archives alone: "|m" searches all of them, "a|m" just the one
// mounted as "a". A plain name is tried on the device first. The caller's h->name is left
// untouched.
int32_t iFILESYS_openname(const char *name, int32_t devmode, int32_t fallback, HANDLE_def *h) {
    const char *bar = std::strchr(name, '|');
    if (bar == name) return findmember(nullptr, 0, bar + 1, h) ? 1 : 0;
    if (bar) return findmember(name, static_cast<int32_t>(bar - name), bar + 1, h) ? 1 : 0;
    int32_t device = 0;
    if (FILEDEV_open(name, devmode, &device)) {
        int32_t size = FILEDEV_getsize(device);
        // A file whose size cannot be had counts as not opened: its device handle is closed and
        // the archives may still supply the name.
        if (size >= 0) {
            h->device = device;
            h->size = size;
            h->offset = 0;
            return 1;
        }
        FILEDEV_close(device);
    }
    return fallback && findmember(nullptr, 0, name, h) ? 1 : 0;
}

uint32_t FILESYS_open(const char *name, int32_t mode, int32_t priority, void *user) {
    return openrequest(FILEOP_OPEN, name, mode, priority, user);
}

uint32_t FILESYS_exists(const char *name, int32_t priority, void *user) {
    return openrequest(FILEOP_EXISTS, name, 1, priority, user);
}

// Starts a chain: open the archive, read its directory once or twice, link the node, then finish
// this operation. The node carries the operation as mountop, and the steps in between use records
// of their own.
uint32_t FILESYS_addbig(const char *name, uint32_t memflags, int32_t priority, void *user) {
    FILEOPERATION_def *op = iFILESYS_reserveop(FILEOP_ADDBIG, priority, user);
    if (!op) return 0;
    uint32_t id = op->id;
    if (nametoolong(name)) {
        op->error = FILEERR_BIGOPEN;
        return iFILESYS_finish(op, FILESTATUS_FAILED);
    }
    // Mounting a name that is already mounted adds no second node; the operation receives the
    // existing archive handle.
    iFILESYS_lock();
    BIGFILE_def *mounted = mountedbyname(name, -1);
    if (mounted) op->handle = mounted->handle;
    iFILESYS_unlock();
    if (mounted) {
        iFILESYS_ExecCommand(op);
        return id;
    }
    BIGFILE_def *node = static_cast<BIGFILE_def *>(gFileSysOpts.alloc(name, sizeof(BIGFILE_def), memflags));
    void *dir = node ? gFileSysOpts.alloc("bigfile buf", BIGBUFSIZE, 0) : nullptr;
    // dir is null when either allocation failed, so one test covers both.
    if (!dir) {
        if (node) gFileSysOpts.free(node);
        PRINT_string(PRINT_FILE, "FILESYS: no memory to mount %s\n", name);
        op->a = 1;
        return iFILESYS_finish(op, FILESTATUS_FAILED);
    }
    *node = BIGFILE_def{dir, BIGBUFSIZE, nullptr, op, nullptr};
    uint32_t openid = FILESYS_open(name, 1, priority, node);
    if (!openid) {
        freenode(node);
        op->a = 1;
        return iFILESYS_finish(op, FILESTATUS_FAILED);
    }
    FILESYS_callbackop(openid, addbigopencallback);
    return id;
}

uint32_t FILESYS_delbig(HANDLE_def *archive, int32_t priority, void *user) {
    FILEOPERATION_def *op = iFILESYS_reserveop(FILEOP_DELBIG, priority, user);
    if (!op) return 0;
    uint32_t id = op->id;
    if (archive && archive->offset != 0) op->error = FILEERR_BIGMEMBER;
    iFILESYS_lock();
    BIGFILE_def *node = nullptr;
    // Walking by the address of the link lets the head and a middle node be unlinked by the same
    // assignment.
    BIGFILE_def **link = &gFileDevice.bigs;
    while (archive && *link && (*link)->handle != archive) link = &(*link)->next;
    if (archive && *link) node = *link;
    bool memberopen = false;
    // Handles filled by findmember under this same lock show up here by offset and node address.
    // Freeing the node while one exists would leave its device field dangling.
    for (int32_t i = 0; node && i < gFileDevice.handles && !memberopen; i++) {
        const HANDLE_def *h = &gFileDevice.handletable[i];
        memberopen = h->offset != 0 && h->device == reinterpret_cast<int32_t>(node);
    }
    if (memberopen) {
        op->error = FILEERR_MEMBEROPEN;
        node = nullptr;
    } else if (!node) {
        op->error = FILEERR_NOTMOUNTED;
    } else {
        *link = node->next;
    }
    iFILESYS_unlock();
    if (!node) {
        iFILESYS_ExecCommand(op);
        return id;
    }
    // The node has left the list, so no look-up can reach it. Its archive handle is still needed
    // for the close.
    freenode(node);
    // The unmount operation travels as the close's user data and is finished by
    // delbigclosecallback.
    uint32_t closeid = FILESYS_close(archive, priority, op);
    if (closeid) {
        FILESYS_callbackop(closeid, delbigclosecallback);
    } else {
        closedirect(archive);
        iFILESYS_ExecCommand(op);
    }
    return id;
}

int32_t FILESYS_setcurrentpath(const char *path) {
    const char *rest = path;
    // A path without a device prefix keeps the current device. Both settings are written after all
    // checks, so a refused path changes neither.
    int32_t device = currentfilesystem;
    size_t hostlen = std::strlen(hostdevicename);
    if (std::strncmp(path, "cd:", 3) == 0) {
        if (!(availablefilesystems & 1)) return 0;
        device = 1;
        rest = path + 3;
    } else if (std::strncmp(path, hostdevicename, hostlen) == 0) {
        if (!(availablefilesystems & 2)) return 0;
        device = 2;
        rest = path + hostlen;
    }
    size_t len = std::strlen(rest);
    // One more character is needed when the '/' is missing: "cd:data" leaves "data", len 4 and
    // need 5, stored as "data/". An empty rest stays empty.
    size_t need = len + (len > 0 && rest[len - 1] != '/' ? 1 : 0);
    if (need >= FILESYS_NAMEMAX) {
        PRINT_string(PRINT_FILE, "FILESYS: current path too long\n");
        return 0;
    }
    currentfilesystem = device;
    std::memcpy(currentdirectory, rest, len);
    if (need > len) currentdirectory[len] = '/';
    currentdirectory[need] = 0;
    return 1;
}

char *FILESYS_getcurrentpath(char *out) {
    // The caller's buffer must hold 256 bytes.
    size_t n = strnlen(currentdirectory, FILESYS_NAMEMAX - 1);
    std::memcpy(out, currentdirectory, n);
    out[n] = 0;
    return out;
}

int32_t FILESYS_bypassqueuefileinfo(const char *name, int32_t flags, int32_t *size) {
    if (size) *size = 0;
    if (nametoolong(name)) return 0;
    // This handle lives on the stack, outside the handle table, so an unmount does not count it as
    // an open member. After the look-up its size is used, not its node.
    HANDLE_def h{};
    if (!iFILESYS_openname(name, 1, flags & 1, &h)) return 0;
    // Only a device file was really opened; a member holds nothing to close.
    if (h.offset == 0) FILEDEV_close(h.device);
    if (size) *size = h.size;
    return 1;
}
