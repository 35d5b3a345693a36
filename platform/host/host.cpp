// Development host file access over one host folder.
#include "platform/host/host.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// Maps small descriptor numbers onto host files opened beneath a root folder. An open puts the
// name through a prefix check, a textual check and a resolution check, then stores the host
// descriptor in the lowest free slot of files; read, write, seek and close look that slot up.
// System failures are folded into a few negative codes. The mutex guards the slots, the root, the
// counters and the write limit, and stays held during the I/O, so calls from several threads run
// one at a time. The helpers take no lock and rely on the caller holding it.
std::mutex lock;
std::string root;
bool rootset = false;
int files[HOST_MAXFILES + 1];  // host descriptor of each of our descriptors, -1 free
// Static storage starts files at 0, which is a valid host descriptor, so the slots mean nothing
// until the first sceOpen has filled them with -1.
bool filesready = false;
HOSTCOUNTS counts{};
int32_t writelimit = -1;

// EXDEV is what openbelow yields for a path that resolves outside the root, so it has to map to
// HOST_EACCES; codes without a case become HOST_EIO.
int32_t hosterror(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return HOST_ENOENT;
        case EACCES:
        case EPERM:
        case EXDEV:
        case ELOOP:
        case EISDIR:
            return HOST_EACCES;
        case EBADF:
            return HOST_EBADF;
        case EINVAL:
            return HOST_EINVAL;
        case EMFILE:
        case ENFILE:
            return HOST_EMFILE;
        default:
            return HOST_EIO;
    }
}

// Evaluated at every open, so a changed root affects later opens only; files already open keep
// their descriptors.
std::string rootname() {
    if (rootset) return root;
    const char *env = std::getenv("QURO_HOST_ROOT");
    return env && *env ? env : ".";
}

int *slot(int32_t fd) {
    if (!filesready || fd < 1 || fd > HOST_MAXFILES || files[fd] < 0) return nullptr;
    return &files[fd];
}

// The path below the root that a host device name names, or null when the
// name is not a host name.
const char *devicepath(const char *name) {
    if (std::strncmp(name, "host", 4) != 0) return nullptr;
    // The digits are optional: "host:a" and "host12:a" both give "a", while "hostx:a" stops at the
    // x and gives null.
    const char *p = name + 4;
    while (*p >= '0' && *p <= '9') p++;
    return *p == ':' ? p + 1 : nullptr;
}

// 1 when the relative path may be opened below the root: not absolute and
// without a ".." component.
bool staysbelow(const char *path) {
    if (path[0] == '/') return false;
    const char *c = path;
    while (*c) {
        const char *end = std::strchr(c, '/');
        size_t len = end ? static_cast<size_t>(end - c) : std::strlen(c);
        // Only a component that is exactly ".." is refused: "a/../b" fails, "a/..b" passes because
        // its component is three characters long.
        if (len == 2 && c[0] == '.' && c[1] == '.') return false;
        if (!end) break;
        c = end + 1;
    }
    return true;
}

bool inside(const std::string &realroot, const char *path) {
    char *real = realpath(path, nullptr);
    if (!real) return false;
    std::string r(real);
    std::free(real);
    // The slash is part of the comparison so that a sibling sharing the prefix fails: with root
    // /data, /data/x passes and /database does not.
    return r == realroot || r.compare(0, realroot.size() + 1, realroot + "/") == 0;
}

// Opens path below the root, refusing every resolution that leaves it.
int openbelow(const std::string &rootdir, const char *path, int oflags) {
    int dirfd = open(rootdir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0) return -1;
    struct open_how how;
    std::memset(&how, 0, sizeof how);
    how.flags = static_cast<uint64_t>(oflags);
    // openat2 rejects a nonzero mode when no file can be created, so the mode is set only with
    // O_CREAT.
    how.mode = (oflags & O_CREAT) ? 0644 : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    int fd = static_cast<int>(syscall(SYS_openat2, dirfd, path, &how, sizeof how));
    // Saved before close, which may overwrite errno; the caller turns this value into its result.
    int err = errno;
    close(dirfd);
    // Only ENOSYS leads to the fallback; other errors are final, so a refused path is not tried
    // again by the weaker route.
    if (fd >= 0 || err != ENOSYS) {
        errno = err;
        return fd;
    }
    // Kernels without openat2: check where the path resolves, then open it.
    char *real = realpath(rootdir.c_str(), nullptr);
    if (!real) return -1;
    std::string realroot(real);
    std::free(real);
    std::string full = realroot + "/" + path;
    bool ok;
    if (access(full.c_str(), F_OK) == 0) {
        ok = inside(realroot, full.c_str());
    } else {
        std::string parent = full.substr(0, full.find_last_of('/'));
        ok = inside(realroot, parent.c_str());
        if (ok) {
            struct stat st;
            // access follows links, so a dangling link looks like a missing file. lstat sees the
            // link itself; without this test O_CREAT could create the link's target outside the
            // root.
            ok = lstat(full.c_str(), &st) != 0;  // no dangling link in the last place
        }
    }
    if (!ok) {
        errno = EXDEV;
        return -1;
    }
    return open(full.c_str(), oflags, 0644);
}

}  // namespace

int32_t sceOpen(const char *name, int32_t flags) {
    std::lock_guard<std::mutex> guard(lock);
    counts.opens++;
    if (!filesready) {
        for (int &f : files) f = -1;
        filesready = true;
    }
    if (!name) return HOST_EINVAL;
    const char *path = devicepath(name);
    if (!path) return HOST_ENODEV;
    if (!*path) return HOST_ENOENT;
    if (!staysbelow(path)) return HOST_EACCES;

    int oflags;
    // The two access bits are compared as a whole, so flags with neither bit set, such as
    // HOST_CREAT alone, give HOST_EINVAL.
    switch (flags & HOST_RDWR) {
        case HOST_RDONLY:
            oflags = O_RDONLY;
            break;
        case HOST_WRONLY:
            oflags = O_WRONLY;
            break;
        case HOST_RDWR:
            oflags = O_RDWR;
            break;
        default:
            return HOST_EINVAL;
    }
    if (flags & HOST_CREAT) oflags |= O_CREAT;
    if (flags & HOST_TRUNC) oflags |= O_TRUNC;
    // Non-blocking so that a special file cannot stall the open; only regular
    // files are kept.
    oflags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

    int32_t fd = 1;
    while (fd <= HOST_MAXFILES && files[fd] >= 0) fd++;
    // Tested before the open, so a full table neither creates nor truncates a file.
    if (fd > HOST_MAXFILES) return HOST_EMFILE;

    int h = openbelow(rootname(), path, oflags);
    if (h < 0) return hosterror(errno);
    struct stat st;
    // A directory can be opened for reading, so the type is checked on the descriptor; h is not
    // yet in the table and must be closed here.
    if (fstat(h, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(h);
        return HOST_EACCES;
    }
    // The flag was wanted for the open alone; reads and writes then use ordinary blocking
    // descriptors.
    fcntl(h, F_SETFL, fcntl(h, F_GETFL) & ~O_NONBLOCK);
    // Appending is a single seek, not O_APPEND: after a later sceLseek, writes land at the new
    // position.
    if ((flags & HOST_APPEND) && lseek(h, 0, SEEK_END) < 0) {
        close(h);
        return HOST_EIO;
    }
    files[fd] = h;
    return fd;
}

int32_t sceClose(int32_t fd) {
    std::lock_guard<std::mutex> guard(lock);
    int *f = slot(fd);
    if (!f) return HOST_EBADF;
    close(*f);
    *f = -1;
    return 0;
}

int32_t sceRead(int32_t fd, void *buffer, int32_t size) {
    std::lock_guard<std::mutex> guard(lock);
    counts.reads++;
    int *f = slot(fd);
    if (!f) return HOST_EBADF;
    if (size < 0 || (!buffer && size > 0)) return HOST_EINVAL;
    int32_t done = 0;
    // Loops over short reads, so fewer bytes than asked means end of file or an error after some
    // data. In the latter case the count is returned and the error code is dropped.
    while (done < size) {
        ssize_t n = read(*f, static_cast<uint8_t *>(buffer) + done, static_cast<size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return done > 0 ? done : hosterror(errno);
        }
        if (n == 0) break;
        done += static_cast<int32_t>(n);
    }
    return done;
}

int32_t sceWrite(int32_t fd, const void *buffer, int32_t size) {
    std::lock_guard<std::mutex> guard(lock);
    counts.writes++;
    int *f = slot(fd);
    if (!f) return HOST_EBADF;
    if (size < 0 || (!buffer && size > 0)) return HOST_EINVAL;
    int32_t want = size;
    if (writelimit >= 0 && writelimit < want) want = writelimit;
    // The limit serves one write: with 10 set and 100 bytes asked, 10 are written and 10 returned,
    // and the next write is unlimited. A call refused above leaves it armed.
    writelimit = -1;
    int32_t done = 0;
    while (done < want) {
        ssize_t n = write(*f, static_cast<const uint8_t *>(buffer) + done, static_cast<size_t>(want - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return done > 0 ? done : hosterror(errno);
        }
        done += static_cast<int32_t>(n);
    }
    return done;
}

int32_t sceLseek(int32_t fd, int32_t offset, int32_t whence) {
    std::lock_guard<std::mutex> guard(lock);
    counts.seeks++;
    int *f = slot(fd);
    if (!f) return HOST_EBADF;
    // Unknown origins become -1 and are refused before the host sees them.
    int how = whence == HOST_SEEK_SET ? SEEK_SET : whence == HOST_SEEK_CUR ? SEEK_CUR : whence == HOST_SEEK_END ? SEEK_END : -1;
    if (how < 0) return HOST_EINVAL;
    off_t pos = lseek(*f, offset, how);
    if (pos < 0) return hosterror(errno);
    return static_cast<int32_t>(pos);
}

void HOST_setroot(const char *path) {
    std::lock_guard<std::mutex> guard(lock);
    rootset = path != nullptr;
    root = path ? path : "";
}

HOSTCOUNTS HOST_counts() {
    std::lock_guard<std::mutex> guard(lock);
    return counts;
}

void HOST_resetcounts() {
    std::lock_guard<std::mutex> guard(lock);
    counts = HOSTCOUNTS{};
}

void HOST_limitnextwrite(int32_t bytes) {
    std::lock_guard<std::mutex> guard(lock);
    writelimit = bytes;
}
