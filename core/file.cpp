// Whole-file loads: each loader is one atomic section of the file queue whose
// atom opens, measures, reads and closes its file back to back.
#include "core/file.h"

#include <cstring>

#include "core/big.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/refpack.h"
#include "platform/host/host.h"
#include "platform/kernel/kernel.h"

namespace {

enum { PRINT_FILE = 7 };
constexpr int32_t NOLIMIT = 0x7FFFFFFF;
constexpr int32_t HEADERREAD = 2704;  // holds a typical archive directory
constexpr int32_t PROBESIZE = 128;    // enough for any compressed-block header

void *allocblock(const char *name, int32_t size, uint32_t flags) {
    return gFileSysOpts.alloc ? gFileSysOpts.alloc(name, size, flags) : nullptr;
}
void freeblock(void *block) {
    if (block && gFileSysOpts.free) gFileSysOpts.free(block);
}

// The loader's open (at the section's priority) and the later steps of the
// same file one step more urgent.
HANDLE_def *openfile(const char *name, int32_t priority) {
    HANDLE_def *h = nullptr;
    return FILESYS_opensync(name, 1, priority, &h) ? h : nullptr;
}
void closefile(HANDLE_def *h, int32_t priority) { FILESYS_closesync(h, priority - 1); }

// The arguments of an atom, on the caller's stack.
struct LOADARGS {
    const char *name;
    uint32_t flags;
    void *buffer;
    int32_t maximum;
    int32_t size;  // out: the file's size
};

int32_t loadatom(int32_t priority, void *p) {
    LOADARGS *a = static_cast<LOADARGS *>(p);
    HANDLE_def *h = openfile(a->name, priority);
    if (!h) return 0;
    int32_t size = FILESYS_sizesync(h, priority - 1);
    void *block = allocblock(a->name, size, a->flags);
    if (!block) {
        closefile(h, priority);
        return 0;
    }
    int32_t got = FILESYS_readsync(h, 0, block, size, priority - 1);
    closefile(h, priority);
    // A file that did not read whole is not handed out as if it had.
    if (got != size) {
        PRINT_string(PRINT_FILE, "FILE: %s read %d of %d bytes\n", a->name, got, size);
        freeblock(block);
        return 0;
    }
    a->size = size;
    return reinterpret_cast<int32_t>(block);
}

int32_t sizeatom(int32_t priority, void *p) {
    LOADARGS *a = static_cast<LOADARGS *>(p);
    HANDLE_def *h = openfile(a->name, priority);
    if (!h) return 0;
    int32_t size = FILESYS_sizesync(h, priority - 1);
    closefile(h, priority);
    return size;
}

int32_t loadatatom(int32_t priority, void *p) {
    LOADARGS *a = static_cast<LOADARGS *>(p);
    HANDLE_def *h = openfile(a->name, priority);
    if (!h) return 0;
    int32_t got = FILESYS_readsync(h, 0, a->buffer, a->maximum, priority - 1);
    closefile(h, priority);
    return got;
}

// The archive's directory: one read of HEADERREAD bytes holds most; a larger
// directory gets a block of its own size and the rest is read into it.  The
// size a header names is checked against the form and the file first.
int32_t bigheaderatom(int32_t priority, void *p) {
    LOADARGS *a = static_cast<LOADARGS *>(p);
    HANDLE_def *h = openfile(a->name, priority);
    if (!h) return 0;
    int32_t filesize = FILESYS_sizesync(h, priority - 1);
    uint8_t *block = static_cast<uint8_t *>(allocblock(a->name, HEADERREAD, a->flags));
    if (!block) {
        closefile(h, priority);
        return 0;
    }
    int32_t got = FILESYS_readsync(h, 0, block, HEADERREAD, priority - 1);
    const char *why = nullptr;
    int32_t hsize = 0;
    if (got < 4 || BIG_typeofheader(block) == 0 || got < BIG_entrystart(block)) {
        why = "not an archive";
    } else {
        hsize = BIG_sizeofheader(block);
        if (hsize < BIG_entrystart(block) || hsize > filesize) why = "bad directory size";
    }
    if (!why && hsize > HEADERREAD) {
        uint8_t *whole = static_cast<uint8_t *>(allocblock(a->name, hsize, a->flags));
        if (whole) std::memcpy(whole, block, HEADERREAD);
        freeblock(block);
        block = whole;
        if (!block)
            why = "no memory for the directory";
        else if (FILESYS_readsync(h, HEADERREAD, block + HEADERREAD, hsize - HEADERREAD, priority - 1) !=
                 hsize - HEADERREAD)
            why = "the directory did not read";
    }
    closefile(h, priority);
    if (why) {
        PRINT_string(PRINT_FILE, "FILE: cannot load the directory of %s: %s\n", a->name, why);
        freeblock(block);
        return 0;
    }
    return reinterpret_cast<int32_t>(block);
}

int32_t section(FILESYSATOMFN atom, LOADARGS *a) { return FILESYS_atomic(atom, 0, FILESYS_SYNCPRIORITY, a); }

// The unpacked size of a loaded image of size bytes, 0 when it is not
// compressed (or too short to hold the header it starts).
int32_t packedsize(const void *image, int32_t size) { return size > 0 ? REF_unpacksize(image, size) : 0; }

// Writes back and invalidates the whole data cache.
void flushcache() { FlushCache(0); }

int32_t save(const char *name, const void *data, int32_t size, bool strict) {
    if (!name || !hostdevicename) return 0;
    char path[FILESYS_NAMEMAX];
    size_t prefix = std::strlen(hostdevicename);
    const char *head = std::strncmp(name, hostdevicename, prefix) == 0 ? "" : hostdevicename;
    if (std::strlen(head) + std::strlen(name) >= sizeof path) return 0;
    std::strcpy(path, head);
    std::strcat(path, name);
    int32_t fd = sceOpen(path, HOST_WRONLY | HOST_CREAT | HOST_TRUNC);
    if (fd < 0) return 0;
    const uint8_t *p = static_cast<const uint8_t *>(data);
    bool ok = true;
    for (int32_t done = 0; done < size && ok;) {
        int32_t piece = size - done < 4096 ? size - done : 4096;
        if (sceWrite(fd, p + done, piece) != piece && strict) ok = false;
        done += piece;
    }
    // The file is closed whatever happened to the writes.
    if (sceClose(fd) < 0 && strict) ok = false;
    return ok ? 1 : 0;
}

}  // namespace

// ------------------------------------------------------------ loaders

int32_t FILE_exists(const char *name) { return FILESYS_existssync(name, FILESYS_SYNCPRIORITY); }

int32_t FILE_sizez(const char *name) {
    LOADARGS a{name, 0, nullptr, 0, 0};
    return section(sizeatom, &a);
}
int32_t FILE_size(const char *name) { return FILE_sizez(name); }

void *FILE_loadsizez(const char *name, int32_t *size, uint32_t flags) {
    LOADARGS a{name, flags, nullptr, 0, 0};
    void *block = reinterpret_cast<void *>(section(loadatom, &a));
    if (block && size) *size = a.size;
    return block;
}
void *FILE_loadsize(const char *name, int32_t *size, uint32_t flags) { return FILE_loadsizez(name, size, flags); }
void *FILE_loadz(const char *name, uint32_t flags) { return FILE_loadsizez(name, nullptr, flags); }
void *FILE_load(const char *name, uint32_t flags) { return FILE_loadsizez(name, nullptr, flags); }

int32_t FILE_loadatz(const char *name, void *buffer, int32_t maximum) {
    LOADARGS a{name, 0, buffer, maximum > 0 ? maximum : NOLIMIT, 0};
    return section(loadatatom, &a);
}
int32_t FILE_loadat(const char *name, void *buffer, int32_t maximum) { return FILE_loadatz(name, buffer, maximum); }

int32_t FILE_scatterloadz(int32_t count, const char *const *names, void **blocks, uint32_t flags) {
    if (count < 1) return 0;
    int32_t all = 1;
    for (int32_t i = 0; i < count; i++) {
        blocks[i] = FILE_loadz(names[i], flags);
        if (!blocks[i]) all = 0;
    }
    return all;
}
int32_t FILE_scatterload(int32_t count, const char *const *names, void **blocks, uint32_t flags) {
    return FILE_scatterloadz(count, names, blocks, flags);
}

void *FILE_loadbigheaderz(const char *name, uint32_t flags) {
    LOADARGS a{name, flags, nullptr, 0, 0};
    return reinterpret_cast<void *>(section(bigheaderatom, &a));
}
void *FILE_loadbigheader(const char *name, uint32_t flags) { return FILE_loadbigheaderz(name, flags); }

int32_t FILE_unpacksizez(const char *name) {
    uint8_t probe[PROBESIZE];
    int32_t got = FILE_loadatz(name, probe, PROBESIZE);
    return got > 0 ? REF_unpacksize(probe, got) : 0;
}
int32_t FILE_unpacksize(const char *name) { return FILE_unpacksizez(name); }

// The packed image is moved to the other end of the heap before the result
// is allocated, so the result takes the place the image was loaded into.
void *FILE_loadpacksizez(const char *name, int32_t *outSize, uint32_t flags) {
    int32_t size = 0;
    void *image = FILE_loadsizez(name, &size, flags);
    if (!image) return nullptr;
    int32_t unpacked = packedsize(image, size);
    if (unpacked == 0) {
        if (outSize) *outSize = size;
        return image;
    }
    void *temp = allocblock(name, size, flags ^ MEMF_TOP);
    if (temp) std::memcpy(temp, image, static_cast<size_t>(size));
    freeblock(image);
    if (!temp) return nullptr;
    void *result = allocblock(name, unpacked, flags);
    int32_t got = result ? REF_unpack(temp, size, result, unpacked) : 0;
    freeblock(temp);
    if (got == 0) {
        PRINT_string(PRINT_FILE, "FILE: %s did not unpack\n", name);
        freeblock(result);
        return nullptr;
    }
    flushcache();
    if (outSize) *outSize = unpacked;
    return result;
}
void *FILE_loadpackz(const char *name, uint32_t flags) { return FILE_loadpacksizez(name, nullptr, flags); }
void *FILE_loadpack(const char *name, uint32_t flags) { return FILE_loadpackz(name, flags); }

int32_t FILE_loadpackatz(const char *name, void *buffer, int32_t maximum) {
    int32_t size = 0;
    void *data = FILE_loadsizez(name, &size, MEMF_TOP);
    if (!data) return 0;
    int32_t unpacked = packedsize(data, size);
    if (unpacked != 0) {
        void *result = allocblock(name, unpacked, MEMF_TOP);
        int32_t got = result ? REF_unpack(data, size, result, unpacked) : 0;
        freeblock(data);
        if (got == 0) {
            freeblock(result);
            return 0;
        }
        data = result;
        size = unpacked;
    }
    int32_t n = maximum > 0 && maximum < size ? maximum : size;
    std::memcpy(buffer, data, static_cast<size_t>(n));
    freeblock(data);
    flushcache();
    return n;
}
int32_t FILE_loadpackat(const char *name, void *buffer, int32_t maximum) {
    return FILE_loadpackatz(name, buffer, maximum);
}

// ------------------------------------------------------------ host files

int32_t FILE_save(const char *name, const void *data, int32_t size) { return save(name, data, size, false); }
int32_t FILE_savez(const char *name, const void *data, int32_t size) { return save(name, data, size, true); }

// ------------------------------------------------------------ options

int32_t FILESYS_getopts(void *record) {
    if (!record) return 1;
    int32_t size;
    std::memcpy(&size, record, sizeof size);
    if (size >= 33) std::memset(record, 0, static_cast<size_t>(size));
    gFileSysOpts.discroot = gDiscOpts.rootdir;
    gFileSysOpts.namebytes = gDiscOpts.namebytes;
    gFileSysOpts.discflag = gDiscOpts.spare != 0;
    gFileSysOpts.hostdevice = hostdevicename;
    int32_t n = size < 0 ? 0 : size < 32 ? size : 32;
    std::memcpy(record, &gFileSysOpts, static_cast<size_t>(n));
    return 1;
}

int32_t FILESYS_setopts(const void *record) {
    if (!record) return 1;
    int32_t size;
    std::memcpy(&size, record, sizeof size);
    if (size < 32) std::memset(&gFileSysOpts, 0, sizeof gFileSysOpts);
    int32_t n = size < 0 ? 0 : size < 32 ? size : 32;
    std::memcpy(&gFileSysOpts, record, static_cast<size_t>(n));
    // The record always describes itself as the 32-byte record; hooks and
    // names a short record did not carry take their defaults.
    gFileSysOpts.size = 32;
    if (!gFileSysOpts.alloc) gFileSysOpts.alloc = MEM_alloc;
    if (!gFileSysOpts.free) gFileSysOpts.free = MEM_free;
    if (!gFileSysOpts.discroot) gFileSysOpts.discroot = "";
    if (!gFileSysOpts.hostdevice) gFileSysOpts.hostdevice = "host0:";
    gDiscOpts.rootdir = gFileSysOpts.discroot;
    gDiscOpts.namebytes = gFileSysOpts.namebytes;
    gDiscOpts.spare = gFileSysOpts.discflag;
    hostdevicename = gFileSysOpts.hostdevice;
    return 1;
}
