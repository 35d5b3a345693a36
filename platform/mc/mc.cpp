/*
 * Answers memory card calls from folders on the host, one for each port. A sceMc call that passes
 * its port check only stores its arguments in the one pending slot; sceMcSync later carries them
 * out through perform and delivers the result, so there can be no second call before that. Files
 * opened for writing are changed in a private copy that replaces the file at close. The MC_
 * functions steer the same shared state from outside: card condition, capacity, delay and forced
 * results.
 */
#include "platform/mc/mc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kernel/kernel.h"

namespace fs = std::filesystem;

namespace {

int32_t initcalls = 0;

// The simulated condition of one port. The changed mark lasts until doGetInfo reports it, and
// capacity is in the 1024-byte clusters that usedclusters counts.
struct Card {
    int32_t state = MC_CARD_PRESENT;
    bool changed = false;
    int32_t capacity = MC_DEFAULT_CLUSTERS;
};

// A descriptor with write access works on a private copy of the file
// (`temp`), which its close renames over the file (`target`); until then
// everyone else sees the previous file.
struct Descriptor {
    bool open = false;
    int32_t port = 0;
    int32_t host = -1;
    int32_t mode = 0;
    // The position is kept here rather than in the host descriptor: transfers use pread and
    // pwrite, so a failed one leaves it where it was.
    int64_t position = 0;
    bool failed = false;  // a write failed part-way: the close keeps the previous file
    std::string target;
    // Empty for a read-only descriptor. Close and flush use this to tell whether there is a copy
    // to store.
    std::string temp;
};

// The arguments of one call, held until sceMcSync. Names are copied, but the pointers are the
// caller's and must stay valid until then. Some fields serve several calls: mode is also the seek
// origin, and size is also the entry limit of a listing.
struct Call {
    int32_t function = 0;
    int32_t port = 0;
    std::string name;
    std::string newName;
    int32_t mode = 0;
    int32_t fd = -1;
    int32_t offset = 0;
    int32_t size = 0;
    void *buffer = nullptr;
    const void *source = nullptr;
    int32_t *type = nullptr;
    int32_t *freeClusters = nullptr;
    int32_t *format = nullptr;
    MCDIRENTRY *table = nullptr;
};

// A forced result for the next call of one function, used once.
struct Injection {
    int32_t function;
    int32_t result;
};

struct State {
    std::string root;
    bool rootset = false;
    Card cards[MC_PORTS];
    Descriptor files[MC_MAXFILES];
    std::deque<Injection> injections;
    int32_t latency = 0;
    // -1 turns this off. At 0 it stays 0, so the failure lasts until it is set again or reset.
    int32_t failafter = -1;  // calls left before every call fails
    int32_t failresult = 0;
    bool pending = false;
    int32_t waited = 0;
    Call call;
    // Keeps the strings whose pointers MC_cardfolder hands out.
    std::string folders[MC_PORTS];
    std::string current[MC_PORTS];  // the current folder of each card, "" its root
};

State &S() {
    static State s;
    return s;
}

// A root given to MC_setroot wins over the environment. With no root at all, cardfolder is empty
// and the ports behave as if no card were in.
std::string rootfolder() {
    if (S().rootset) return S().root;
    const char *env = std::getenv("QURO_MEMCARD_ROOT");
    return env ? std::string(env) : std::string();
}

std::string cardfolder(int32_t port) {
    std::string root = rootfolder();
    if (root.empty()) return std::string();
    // With root /tmp/mc, port 1 lives in /tmp/mc/card1 and its unfinished copies in
    // /tmp/mc/card1.pending.
    return root + "/card" + std::to_string(port);
}

// Where the copies of files being written live: beside the card folder, so
// that they are out of its listings and cluster count, on the same file system.
std::string pendingfolder(int32_t port) { return cardfolder(port) + ".pending"; }

// A name's components are checked: none empty, none "..".
bool validcomponents(const std::string &name) {
    size_t start = 0;
    // The loop also runs with start equal to the size, so a trailing slash is seen as an empty
    // last part: "a/" gives "a" and then "", and is refused. An empty name is refused the same
    // way.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

bool validport(int32_t port, int32_t slot) { return port >= 0 && port < MC_PORTS && slot == 0; }

// The card's readiness for calls other than sceMcGetInfo and sceMcFormat:
// 0, or the result every call completes with.
int32_t cardready(int32_t port) {
    const Card &c = S().cards[port];
    if (c.state == MC_CARD_NONE || c.state == MC_CARD_OTHER || cardfolder(port).empty()) return MC_RESULT_NOCARD;
    if (c.state == MC_CARD_UNFORMATTED) return MC_RESULT_UNFORMATTED;
    std::error_code ec;
    // The card folder is made on first use; one that already exists is no error.
    fs::create_directories(cardfolder(port), ec);
    return ec ? MC_RESULT_NOCARD : 0;
}

// The host path of a card name, or empty when the name is refused.
std::string hostpath(int32_t port, const std::string &name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || !validcomponents(name)) return std::string();
    std::string folder = cardfolder(port);
    const std::string &current = S().current[port];
    // Names are relative to the port's current folder, so the same name can lead to another file
    // after sceMcChdir.
    std::string path = folder + "/" + (current.empty() ? name : current + "/" + name);
    // A symbolic link on the way, or the name itself, must not lead out of the
    // card folder.
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists and accepts a missing
    // tail, so names of files still to be created can be checked as well.
    fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return std::string();
    fs::path parent = fs::weakly_canonical(path, ec);
    if (ec) return std::string();
    std::string b = base.string(), p = parent.string();
    // The separator is part of the comparison. Without it, /r/card0.pending/3 would pass as lying
    // inside /r/card0.
    if (p != b && p.compare(0, b.size() + 1, b + "/") != 0) return std::string();
    return path;
}

int32_t usedclusters(const std::string &folder) {
    int64_t used = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2)) {
            used += 1;
        } else {
            // Sizes round up to whole clusters: 1 byte takes 1, 1025 bytes take 2 and an empty
            // file none. A folder counts as 1, and an entry whose size cannot be read is left out.
            uintmax_t size = it->file_size(e2);
            if (!e2) used += static_cast<int64_t>((size + 1023) / 1024);
        }
    }
    return used > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(used);
}

// Null for a number out of range or not open, which the callers answer with MC_RESULT_BADARG.
Descriptor *descriptor(int32_t fd) {
    if (fd < 0 || fd >= MC_MAXFILES || !S().files[fd].open) return nullptr;
    return &S().files[fd];
}

// The host refused to store a card file's bytes (its disc is full, say): the
// game is answered as by a full card, and the run is a failed one.
void hostfailed(const std::string &file, int error) {
    // Only the first failure of a file prints a message, yet the record alone is enough to make
    // the run end with a nonzero status.
    if (KERNEL_outputfailed(file.c_str()))
        std::fprintf(stderr, "memory card: cannot write %s (%s)\n", file.c_str(), std::strerror(error));
}

// Drops a descriptor; a copy being written is thrown away.
void closedescriptor(Descriptor &d) {
    if (d.host >= 0) ::close(d.host);
    if (!d.temp.empty()) ::unlink(d.temp.c_str());
    // Puts every field back to its default, which also marks the slot as free for doOpen.
    d = Descriptor{};
}

// Makes the private copy of a file opened for writing: the file's bytes when
// it exists.  The host descriptor of the copy, or -1.
int makecopy(const std::string &target, const std::string &temp, bool exists) {
    // Truncation throws away whatever an earlier run left under the same number. A file that does
    // not exist yet starts as this empty copy.
    int out = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || !exists) return out;
    int in = ::open(target.c_str(), O_RDONLY);
    if (in < 0) {
        ::close(out);
        return -1;
    }
    char buffer[16384];
    ssize_t n;
    while ((n = ::read(in, buffer, sizeof buffer)) > 0) {
        // write may take fewer bytes than asked, so the rest is offered again.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w <= 0) {
                // A failed write is marked as -1 so that, after the loop, it is not taken for the
                // 0 that read gives at the end of the file.
                n = -1;
                break;
            }
            done += w;
        }
        if (n < 0) break;
    }
    ::close(in);
    if (n < 0) {
        ::close(out);
        return -1;
    }
    return out;
}

// Puts a written copy in place of its file: flushed, renamed over it, and
// the folder flushed so that the new name lasts.
int32_t commitcopy(Descriptor &d) {
    // The bytes are flushed before the rename, so the name never points to a file whose contents
    // have not reached the disc. A descriptor already marked failed is not stored at all, and its
    // error was reported at the write.
    bool ok = !d.failed && ::fsync(d.host) == 0;
    if (!d.failed && !ok) hostfailed(d.target, errno);
    if (::close(d.host) != 0 && ok) {
        hostfailed(d.target, errno);
        ok = false;
    }
    // The host descriptor is closed by now; -1 keeps closedescriptor from closing that number a
    // second time.
    d.host = -1;
    if (ok) {
        ok = ::rename(d.temp.c_str(), d.target.c_str()) == 0;
        if (!ok) hostfailed(d.target, errno);
    }
    if (ok) {
        // The copy now bears the file's name, so there is nothing left to delete. When a step
        // failed, temp stays set and closedescriptor removes the copy, leaving the previous file
        // untouched.
        d.temp.clear();
        std::string folder = fs::path(d.target).parent_path().string();
        int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            (void)::fsync(dir);
            ::close(dir);
        }
    }
    closedescriptor(d);
    return ok ? 0 : MC_RESULT_FULL;
}

int32_t doGetInfo(const Call &c, int32_t injected, bool inject) {
    Card &card = S().cards[c.port];
    // The values for a present, formatted card; the branches below change what differs.
    int32_t type = MC_TYPE_CARD, format = 1, freeClusters = 0, result = 0;
    if (card.state == MC_CARD_NONE || cardfolder(c.port).empty()) {
        type = MC_TYPE_NONE;
        format = 0;
        result = MC_RESULT_NOCARD;
    } else if (card.state == MC_CARD_OTHER) {
        type = MC_TYPE_OTHER;
        format = 0;
    } else if (card.state == MC_CARD_UNFORMATTED) {
        format = 0;
    } else {
        if (cardready(c.port) != 0) {
            type = MC_TYPE_NONE;
            result = MC_RESULT_NOCARD;
        } else {
            // Files placed in the folder from outside can exceed the capacity; the free count then
            // stays at 0 instead of going negative.
            int32_t free = card.capacity - usedclusters(cardfolder(c.port));
            freeClusters = free < 0 ? 0 : free;
        }
    }
    // A change is reported once, and only when there is no other error: while the card is absent
    // the mark is kept for a later call. A changed card without a format answers
    // MC_RESULT_UNFORMATTED instead.
    if (result == 0 && card.changed) {
        card.changed = false;
        result = format ? MC_RESULT_CHANGED : MC_RESULT_UNFORMATTED;
    }
    // An injected result replaces just the return value; the type, free count and format are still
    // filled in, each where the caller gave a pointer.
    if (inject) result = injected;
    if (c.type) *c.type = type;
    if (c.freeClusters) *c.freeClusters = freeClusters;
    if (c.format) *c.format = format;
    return result;
}

int32_t doOpen(const Call &c) {
    if (int32_t r = cardready(c.port)) return r;
    std::string path = hostpath(c.port, c.name);
    if (path.empty()) return MC_RESULT_BADARG;
    int32_t access = c.mode & (MC_OPEN_READ | MC_OPEN_WRITE);
    if (access == 0) return MC_RESULT_BADARG;
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) return MC_RESULT_DENIED;
    } else if (!(c.mode & MC_OPEN_CREATE)) {
        return MC_RESULT_NOENTRY;
    } else if (stat(fs::path(path).parent_path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return MC_RESULT_NOENTRY;  // the folder is missing
    }
    int32_t fd = -1;
    // The lowest free slot is the descriptor number. It also names the pending copy, so two files
    // open for writing never share one.
    for (int32_t i = 0; i < MC_MAXFILES; i++) {
        if (!S().files[i].open) {
            fd = i;
            break;
        }
    }
    if (fd < 0) return MC_RESULT_NOFILES;
    std::string temp;
    int host;
    // The writer gets a copy even if it changes nothing, and a file being created does not appear
    // on the card before its close.
    if (access & MC_OPEN_WRITE) {
        std::error_code ec;
        fs::create_directories(pendingfolder(c.port), ec);
        temp = pendingfolder(c.port) + "/" + std::to_string(fd);
        host = makecopy(path, temp, exists);
        if (host < 0) {
            hostfailed(path, errno);
            ::unlink(temp.c_str());
            return MC_RESULT_FULL;
        }
    } else {
        host = ::open(path.c_str(), O_RDONLY);
        if (host < 0) return MC_RESULT_NOENTRY;
    }
    // The slot is filled in only after the host file is open, so the failures above leave it free.
    Descriptor &d = S().files[fd];
    d.target = path;
    d.temp = temp;
    d.open = true;
    d.port = c.port;
    d.host = host;
    d.mode = access;
    d.position = 0;
    return fd;
}

int32_t doClose(const Call &c) {
    Descriptor *d = descriptor(c.fd);
    if (!d) return MC_RESULT_BADARG;
    // For a written file the close decides: only here can the caller learn that the file was not
    // stored.
    if (!d->temp.empty()) return commitcopy(*d);
    closedescriptor(*d);
    return 0;
}

int32_t doFlush(const Call &c) {
    Descriptor *d = descriptor(c.fd);
    if (!d) return MC_RESULT_BADARG;
    if (int32_t r = cardready(d->port)) return r;
    // Flushes the private copy; the file on the card still keeps its old contents until the close.
    if (!d->temp.empty() && ::fsync(d->host) != 0) {
        hostfailed(d->target, errno);
        return MC_RESULT_FULL;
    }
    return 0;
}

// The current folder a sceMcChdir name leads to, relative to the card's
// root; false when the name is refused.
bool chdirtarget(int32_t port, const std::string &name, std::string &out) {
    if (name == "/") {
        out.clear();
        return true;
    }
    if (name.empty() || name[0] == '\\') return false;
    // With current folder "A", the name "B" leads to "A/B" and "/B" to "B". As ".." is refused,
    // the way up is by a name that starts with a slash.
    std::string rel = name[0] == '/' ? name.substr(1) : name;
    if (!validcomponents(rel)) return false;
    const std::string &current = S().current[port];
    out = name[0] == '/' || current.empty() ? rel : current + "/" + rel;
    return true;
}

int32_t doChdir(const Call &c) {
    if (int32_t r = cardready(c.port)) return r;
    std::string next;
    if (!chdirtarget(c.port, c.name, next)) return MC_RESULT_BADARG;
    std::string folder = cardfolder(c.port);
    std::string path = next.empty() ? folder : folder + "/" + next;
    std::error_code ec;
    // The same link check as in hostpath, repeated because that function refuses the leading slash
    // allowed here.
    fs::path base = fs::weakly_canonical(folder, ec);
    fs::path resolved = ec ? fs::path() : fs::weakly_canonical(path, ec);
    std::string b = base.string(), p = resolved.string();
    if (ec || (p != b && p.compare(0, b.size() + 1, b + "/") != 0)) return MC_RESULT_BADARG;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return MC_RESULT_NOENTRY;
    if (c.buffer) {
        // The old folder is given with a leading slash: "/" for the root, "/A" for "A". The buffer
        // must hold MC_PATHBYTES bytes, as a longer path is cut to that size with its ending zero.
        std::string previous = "/" + S().current[c.port];
        size_t n = previous.size() < MC_PATHBYTES - 1 ? previous.size() : MC_PATHBYTES - 1;
        std::memcpy(c.buffer, previous.data(), n);
        static_cast<char *>(c.buffer)[n] = 0;
    }
    // Set last, so a refused change leaves the current folder as it was.
    S().current[c.port] = next;
    return 0;
}

int32_t doSeek(const Call &c) {
    Descriptor *d = descriptor(c.fd);
    if (!d) return MC_RESULT_BADARG;
    if (int32_t r = cardready(d->port)) return r;
    int64_t base = 0;
    if (c.mode == MC_SEEK_CUR) {
        base = d->position;
    } else if (c.mode == MC_SEEK_END) {
        struct stat st;
        if (fstat(d->host, &st) != 0) return MC_RESULT_BADARG;
        // For a file open for writing this is the size of the copy, with all that has been written
        // so far.
        base = st.st_size;
    } else if (c.mode != MC_SEEK_SET) {
        return MC_RESULT_BADARG;
    }
    // Summed in 64 bits, so a large offset cannot overflow before the check. A position past the
    // end is allowed; one that does not fit the 32-bit result is not.
    int64_t position = base + c.offset;
    if (position < 0 || position > 0x7FFFFFFF) return MC_RESULT_BADARG;
    d->position = position;
    return static_cast<int32_t>(position);
}

int32_t doTransfer(const Call &c, bool write) {
    Descriptor *d = descriptor(c.fd);
    if (!d) return MC_RESULT_BADARG;
    if (int32_t r = cardready(d->port)) return r;
    if (!(d->mode & (write ? MC_OPEN_WRITE : MC_OPEN_READ))) return MC_RESULT_DENIED;
    if (c.size < 0 || (c.size > 0 && !(write ? c.source : c.buffer))) return MC_RESULT_BADARG;
    // Keeps the position within what doSeek can return. The limit holds for reads too: 0x20 bytes
    // at 0x7FFFFFF0 are refused before any are moved.
    if (d->position + c.size > 0x7FFFFFFF) return MC_RESULT_FULL;
    int32_t done = 0;
    // The host may move fewer bytes than asked, so the loop goes on from where it stopped.
    while (done < c.size) {
        ssize_t n = write ? ::pwrite(d->host, static_cast<const uint8_t *>(c.source) + done,
                                     static_cast<size_t>(c.size - done), d->position + done)
                          : ::pread(d->host, static_cast<uint8_t *>(c.buffer) + done,
                                    static_cast<size_t>(c.size - done), d->position + done);
        if (n < 0) {
            if (write) hostfailed(d->target, errno);
            // Part of the data is in the copy, which now matches neither the old nor the new
            // contents, so the close must drop it. If nothing was written, the copy is as it was
            // before the call and stays usable.
            if (write && done > 0) d->failed = true;
            return write ? MC_RESULT_FULL : MC_RESULT_DENIED;
        }
        // At the end of the file a read returns the bytes it got, possibly 0, and not an error.
        if (n == 0) break;
        done += static_cast<int32_t>(n);
    }
    d->position += done;
    return done;
}

// One listing entry for a host path (a file or a folder).
MCDIRENTRY direntry(const std::string &path, const struct stat &st, const std::string &last) {
    MCDIRENTRY e{};
    if (S_ISDIR(st.st_mode)) {
        // Starts at 2 for "." and "..", which the iterator leaves out: a folder with three entries
        // has size 5.
        uint32_t n = 2;
        std::error_code ec;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) n++;
        e.size = n;
        e.attributes = MC_ATTR_FOLDER;
    } else {
        e.size = static_cast<uint64_t>(st.st_size) > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
        e.attributes = MC_ATTR_FILE;
    }
    // The entry was zeroed above, so a name cut to one byte less than the field still ends with a
    // zero.
    std::strncpy(e.name, last.c_str(), sizeof(e.name) - 1);
    return e;
}

// "folder/*" (or "*" for the current folder): "." and "..", then the
// folder's entries by name, at most maxent.
int32_t listfolder(const Call &c) {
    const size_t slash = c.name.rfind('/');
    std::string folder;
    if (slash == std::string::npos) {
        folder = cardfolder(c.port) + (S().current[c.port].empty() ? "" : "/" + S().current[c.port]);
    } else {
        folder = hostpath(c.port, c.name.substr(0, slash));
        if (folder.empty()) return MC_RESULT_BADARG;
    }
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // The host gives entries in no fixed order; sorting makes listings repeatable. The two dot
    // names are added afterwards so that they come first whatever the other names are.
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), {".", ".."});
    int32_t n = 0;
    for (const std::string &name : names) {
        if (n >= c.size) break;
        // Both dot names are described by the listed folder itself, so ".." never reveals the
        // folder above the card.
        const std::string path = name == "." || name == ".." ? folder : folder + "/" + name;
        struct stat es;
        // An entry that cannot be examined, such as a dangling link, is skipped and takes no place
        // in the table.
        if (stat(path.c_str(), &es) != 0) continue;
        c.table[n++] = direntry(path, es, name);
    }
    return n;
}

int32_t doGetDir(const Call &c) {
    if (int32_t r = cardready(c.port)) return r;
    if (c.size < 0 || (c.size > 0 && !c.table)) return MC_RESULT_BADARG;
    const bool all = c.name == "*" || (c.name.size() > 2 && c.name.compare(c.name.size() - 2, 2, "/*") == 0);
    if (all && !c.name.empty() && c.name[0] != '/' && c.name[0] != '\\') {
        if (c.size == 0) return 0;
        return listfolder(c);
    }
    std::string path = hostpath(c.port, c.name);
    if (path.empty()) return MC_RESULT_BADARG;
    // Tested after the name, so a bad name is an error even when no entries are wanted.
    if (c.size == 0) return 0;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return 0;
    size_t slash = c.name.rfind('/');
    c.table[0] = direntry(path, st, slash == std::string::npos ? c.name : c.name.substr(slash + 1));
    return 1;
}

int32_t doMkdir(const Call &c) {
    if (int32_t r = cardready(c.port)) return r;
    std::string path = hostpath(c.port, c.name);
    if (path.empty()) return MC_RESULT_BADARG;
    // Any refusal by the host gives the same answer, whether the parent folder is missing or the
    // name is taken.
    return ::mkdir(path.c_str(), 0755) == 0 ? 0 : MC_RESULT_NOENTRY;
}

int32_t doDelete(const Call &c) {
    if (int32_t r = cardready(c.port)) return r;
    std::string path = hostpath(c.port, c.name);
    if (path.empty()) return MC_RESULT_BADARG;
    struct stat st;
    // lstat looks at a link itself, and unlink below removes the link and not what it points to.
    if (lstat(path.c_str(), &st) != 0) return MC_RESULT_NOENTRY;
    // rmdir takes only empty folders, so a folder with contents is denied.
    if (S_ISDIR(st.st_mode)) return ::rmdir(path.c_str()) == 0 ? 0 : MC_RESULT_DENIED;
    for (Descriptor &d : S().files) {
        if (d.open && d.port == c.port) {
            struct stat open;
            // Files are compared by inode and device, because one file can be reached under
            // different names. A new file that is still only a copy has no target yet and cannot
            // match.
            if (stat(d.target.c_str(), &open) == 0 && open.st_ino == st.st_ino && open.st_dev == st.st_dev)
                return MC_RESULT_DENIED;
        }
    }
    return ::unlink(path.c_str()) == 0 ? 0 : MC_RESULT_DENIED;
}

int32_t doRename(const Call &c) {
    if (int32_t r = cardready(c.port)) return r;
    std::string path = hostpath(c.port, c.name);
    // The new name must be a single component, so a rename cannot move a file to another folder.
    if (path.empty() || c.newName.empty() || c.newName == "." || c.newName.find('/') != std::string::npos ||
        c.newName.find('\\') != std::string::npos || !validcomponents(c.newName))
        return MC_RESULT_BADARG;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return MC_RESULT_NOENTRY;
    const std::string folder = fs::path(path).parent_path().string();
    const std::string target = folder + "/" + c.newName;
    struct stat taken;
    // The host's rename would silently replace an existing file, so a taken name is refused first.
    if (lstat(target.c_str(), &taken) == 0) return MC_RESULT_DENIED;
    // An open file keeps its old name. If it could be renamed, closing a written copy would bring
    // the old name back beside the new one.
    for (Descriptor &d : S().files) {
        struct stat open;
        if (d.open && d.port == c.port && stat(d.target.c_str(), &open) == 0 && open.st_ino == st.st_ino &&
            open.st_dev == st.st_dev)
            return MC_RESULT_DENIED;
    }
    if (::rename(path.c_str(), target.c_str()) != 0) return MC_RESULT_DENIED;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return 0;
}

// Empties the card; formatted or not afterwards.
int32_t doFormat(const Call &c, bool formatted) {
    Card &card = S().cards[c.port];
    if (card.state == MC_CARD_NONE || card.state == MC_CARD_OTHER || cardfolder(c.port).empty())
        return MC_RESULT_NOCARD;
    // Open files of this port are closed without being stored, so no later close can put one back
    // on the emptied card.
    for (Descriptor &d : S().files)
        if (d.open && d.port == c.port) closedescriptor(d);
    // The card must count as present before cardready is asked, or an unformatted one could never
    // be formatted.
    card.state = MC_CARD_PRESENT;
    S().current[c.port].clear();
    if (cardready(c.port) != 0) return MC_RESULT_NOCARD;
    std::error_code ec;
    for (fs::directory_iterator it(cardfolder(c.port), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        fs::remove_all(it->path(), e2);
    }
    if (!formatted) card.state = MC_CARD_UNFORMATTED;
    return 0;
}

int32_t perform(const Call &c) {
    // Comes before everything else, so it covers MC_FUNC_GETINFO too and leaves its outputs
    // untouched. With a count of 2, two calls run normally and the third and later ones fail.
    if (S().failafter == 0) return S().failresult;
    if (S().failafter > 0) S().failafter--;
    bool inject = false;
    int32_t injected = 0;
    // The oldest injection for this function is taken, so several for one function are used in the
    // order they were added; those for other functions stay. The loop must stop after the erase,
    // which invalidates the iterator.
    for (auto it = S().injections.begin(); it != S().injections.end(); ++it) {
        if (it->function == c.function) {
            inject = true;
            injected = it->result;
            S().injections.erase(it);
            break;
        }
    }
    if (c.function == MC_FUNC_GETINFO) return doGetInfo(c, injected, inject);
    // The call is answered without doing its work: an injected close, for instance, leaves the
    // descriptor open.
    if (inject) return injected;
    switch (c.function) {
    case MC_FUNC_OPEN: return doOpen(c);
    case MC_FUNC_CLOSE: return doClose(c);
    case MC_FUNC_SEEK: return doSeek(c);
    case MC_FUNC_READ: return doTransfer(c, false);
    case MC_FUNC_WRITE: return doTransfer(c, true);
    case MC_FUNC_GETDIR: return doGetDir(c);
    case MC_FUNC_MKDIR: return doMkdir(c);
    case MC_FUNC_DELETE: return doDelete(c);
    case MC_FUNC_FORMAT: return doFormat(c, true);
    case MC_FUNC_UNFORMAT: return doFormat(c, false);
    case MC_FUNC_CHDIR: return doChdir(c);
    case MC_FUNC_FLUSH: return doFlush(c);
    case MC_FUNC_RENAME: return doRename(c);
    default: return MC_RESULT_BADARG;
    }
}

int32_t registercall(const Call &c) {
    // The slot is busy until sceMcSync has returned 1, and a refused call leaves the waiting one
    // unchanged.
    if (S().pending) return MC_RESULT_BUSY;
    S().call = c;
    S().pending = true;
    S().waited = 0;
    return 0;
}

Call portcall(int32_t function, int32_t port, const char *name) {
    Call c;
    c.function = function;
    c.port = port;
    // A null name stays empty, and the functions that need a name refuse it when the call is
    // carried out.
    if (name) c.name = name;
    return c;
}

// Port 0 only fills the field; these functions go by the port stored in the descriptor.
Call descriptorcall(int32_t function, int32_t fd) {
    Call c = portcall(function, 0, nullptr);
    c.fd = fd;
    return c;
}

}  // namespace

int32_t sceMcInit() {
    initcalls++;
    return 0;
}

int32_t MC_initcount() { return initcalls; }

int32_t sceMcGetInfo(int32_t port, int32_t slot, int32_t *type, int32_t *freeClusters, int32_t *format) {
    // A bad port or slot is answered at once and nothing is registered, so no sceMcSync result
    // follows. The other calls that take a port do the same.
    if (!validport(port, slot)) return MC_RESULT_BUSY;
    Call c = portcall(MC_FUNC_GETINFO, port, nullptr);
    c.type = type;
    c.freeClusters = freeClusters;
    c.format = format;
    return registercall(c);
}

int32_t sceMcOpen(int32_t port, int32_t slot, const char *name, int32_t mode) {
    if (!validport(port, slot)) return MC_RESULT_BUSY;
    Call c = portcall(MC_FUNC_OPEN, port, name);
    c.mode = mode;
    return registercall(c);
}

int32_t sceMcClose(int32_t fd) { return registercall(descriptorcall(MC_FUNC_CLOSE, fd)); }

int32_t sceMcSeek(int32_t fd, int32_t offset, int32_t origin) {
    Call c = portcall(MC_FUNC_SEEK, 0, nullptr);
    c.fd = fd;
    c.offset = offset;
    c.mode = origin;
    return registercall(c);
}

int32_t sceMcRead(int32_t fd, void *buffer, int32_t size) {
    Call c = portcall(MC_FUNC_READ, 0, nullptr);
    c.fd = fd;
    c.buffer = buffer;
    c.size = size;
    return registercall(c);
}

int32_t sceMcWrite(int32_t fd, const void *buffer, int32_t size) {
    Call c = portcall(MC_FUNC_WRITE, 0, nullptr);
    c.fd = fd;
    c.source = buffer;
    c.size = size;
    return registercall(c);
}

// The unnamed argument is ignored, so each call lists from the beginning.
int32_t sceMcGetDir(int32_t port, int32_t slot, const char *name, uint32_t, int32_t maxent, MCDIRENTRY *table) {
    if (!validport(port, slot)) return MC_RESULT_BUSY;
    Call c = portcall(MC_FUNC_GETDIR, port, name);
    c.size = maxent;
    c.table = table;
    return registercall(c);
}

int32_t sceMcMkdir(int32_t port, int32_t slot, const char *name) {
    if (!validport(port, slot)) return MC_RESULT_BUSY;
    return registercall(portcall(MC_FUNC_MKDIR, port, name));
}

int32_t sceMcDelete(int32_t port, int32_t slot, const char *name) {
    if (!validport(port, slot)) return MC_RESULT_BUSY;
    return registercall(portcall(MC_FUNC_DELETE, port, name));
}

int32_t sceMcRename(int32_t port, int32_t slot, const char *name, const char *newName) {
    if (!validport(port, slot)) return MC_RESULT_BUSY;
    Call c = portcall(MC_FUNC_RENAME, port, name);
    if (newName) c.newName = newName;
    return registercall(c);
}

int32_t sceMcFormat(int32_t port, int32_t slot) {
    if (!validport(port, slot)) return MC_RESULT_BUSY;
    return registercall(portcall(MC_FUNC_FORMAT, port, nullptr));
}

int32_t sceMcUnformat(int32_t port, int32_t slot) {
    if (!validport(port, slot)) return MC_RESULT_BUSY;
    return registercall(portcall(MC_FUNC_UNFORMAT, port, nullptr));
}

int32_t sceMcChdir(int32_t port, int32_t slot, const char *name, char *previous) {
    if (!validport(port, slot)) return MC_RESULT_BUSY;
    Call c = portcall(MC_FUNC_CHDIR, port, name);
    c.buffer = previous;
    return registercall(c);
}

int32_t sceMcFlush(int32_t fd) { return registercall(descriptorcall(MC_FUNC_FLUSH, fd)); }

int32_t sceMcSync(int32_t mode, int32_t *cmd, int32_t *result) {
    if (!S().pending) return -1;
    // Mode 0 finishes the call at once, whatever the latency. Otherwise, with a latency of 2, two
    // polls return 0 and the third does the work and returns 1.
    if (mode != 0 && S().waited < S().latency) {
        S().waited++;
        return 0;
    }
    // The call is copied out and the slot freed before the work is done. The return value only
    // says that a call finished; its own success or error is in result.
    Call c = S().call;
    S().pending = false;
    int32_t r = perform(c);
    if (cmd) *cmd = c.function;
    if (result) *result = r;
    return 1;
}

void MC_setroot(const char *root) {
    S().rootset = root != nullptr;
    S().root = root ? root : "";
}

// Back to a fresh state: copies being written are thrown away, while stored files, the chosen root
// and the count of sceMcInit calls remain.
void MC_reset() {
    for (Descriptor &d : S().files)
        if (d.open) closedescriptor(d);
    for (Card &c : S().cards) c = Card{};
    for (std::string &f : S().current) f.clear();
    S().injections.clear();
    S().latency = 0;
    S().failafter = -1;
    S().pending = false;
    S().waited = 0;
}

// Sets the state alone. To have the swap reported as a change, MC_changecard must be called as
// well.
void MC_setcard(int32_t port, int32_t state) {
    if (port >= 0 && port < MC_PORTS) S().cards[port].state = state;
}

void MC_changecard(int32_t port) {
    if (port >= 0 && port < MC_PORTS) S().cards[port].changed = true;
}

void MC_setcapacity(int32_t port, int32_t clusters) {
    if (port >= 0 && port < MC_PORTS) S().cards[port].capacity = clusters;
}

void MC_inject(int32_t function, int32_t result) { S().injections.push_back({function, result}); }

void MC_failafter(int32_t calls, int32_t result) {
    // 0 makes the very next call fail, and any negative count switches the failing off.
    S().failafter = calls < 0 ? -1 : calls;
    S().failresult = result;
}

void MC_setlatency(int32_t polls) { S().latency = polls < 0 ? 0 : polls; }

const char *MC_cardfolder(int32_t port) {
    if (port < 0 || port >= MC_PORTS) return "";
    // The pointer stays good until the next call for the same port; the ports do not disturb each
    // other.
    S().folders[port] = cardfolder(port);
    return S().folders[port].c_str();
}
