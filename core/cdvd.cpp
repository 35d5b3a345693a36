// The disc device: directory table, piece reads, read-complete thread and
// watchdog.
#include "core/cdvd.h"
#include "core/lebytes.h"

#include <cstdlib>
#include <cstring>

#include "core/filedev.h"
#include "core/print.h"
#include "core/synctask.h"
#include "platform/kernel/kernel.h"

// Serves files from a disc by path. CDVD_init walks the disc's directory tree into a sorted table
// in the caller's area, CDVD_open searches it and gives out 1-based indexes, and CDVD_read takes
// such an index. A read is cut into pieces that go straight to the caller's buffer or through a
// one-sector bounce buffer. CDVD_read only fills Cdinfo and signals a semaphore; the read-complete
// thread starts each drive read and is woken again by the drive's callback. When its attempts run
// out it sets CDVD_FAILED, and the watchdog then resets the drive. CDVD_BUSY limits the shared
// state to one read at a time.
DISCOPTS gDiscOpts = {"", 256, 0, 0};
CDINFO Cdinfo;
// Path of the directory being loaded, with '/' at both ends; loaddirinfo lengthens it and cuts it
// back in place.
char directorypath[256];

namespace {

constexpr int32_t SECTOR = DISC_SECTOR;
constexpr int32_t PRINT_FILECHANNEL = 7;
constexpr int32_t PATHMAX = 255;         // characters of a full path
constexpr int32_t MAXDEPTH = 16;         // directory levels below the loaded root
constexpr int32_t MAXDIRS = 1024;        // distinct directories loaded from one disc
constexpr int32_t READB_MAXTRIES = 30;   // failed one-sector reads before giving up
constexpr int32_t RESET_ATTEMPTS = 8;    // drive resets before a read is given up
// Bounds both the refused reads in resetread and the refused starts in resetinit.
constexpr int32_t RESET_MAXREFUSALS = 16;
constexpr int32_t THREAD_PRIORITY = 12;
constexpr int32_t THREAD_STACK = 16384;
constexpr int32_t CALLBACK_PRIORITY = 11;
constexpr int32_t CALLBACK_STACK = 2048;

// Shared by the start-up reads, bounced pieces and the reset. Cdinfo.bouncesector names the sector
// held here, or is CDVD_NOSECTOR while the contents cannot be reused, so code that overwrites the
// buffer must set it first.
alignas(64) uint8_t cdbuffer[SECTOR];
int32_t tablesize;
int32_t entrybytes;        // 12 + stored name bytes
uint32_t volumesectors;    // from the volume descriptor; 0 when unknown
uint32_t visited[MAXDIRS];  // extents of the directories loaded so far
int32_t nvisited;

// The stride is entrybytes, not sizeof(CDVDENTRY), because a stored name follows each entry: with
// 256 name bytes the entries lie 268 bytes apart.
CDVDENTRY *entry(int32_t i) { return reinterpret_cast<CDVDENTRY *>(Cdinfo.table + i * entrybytes); }
char *entryname(CDVDENTRY *e) { return reinterpret_cast<char *>(e) + sizeof(CDVDENTRY); }

// Reports the outcome of a read: 1 done, 0 failed. CDVD_read calls this itself for refused, empty
// and fully buffered reads, so the report can come before CDVD_read returns.
void complete(int32_t result) { iFILESYS_CommandCompleteCallback(result); }

// ---------------------------------------------------------------- delays

void delayhandler(int32_t, uint16_t, void *arg) { iSignalSema(*static_cast<int32_t *>(arg)); }

// Waits units of the kernel alarm on the calling thread.
void Sample_DelayThread(uint32_t units) {
    while (units > 0) {
        // The alarm count has 16 bits, so a longer wait is split: 70000 units become 65535 and
        // then 4465.
        uint16_t chunk = static_cast<uint16_t>(units > 65535 ? 65535 : units);
        units -= chunk;
        int32_t sema = CreateSema(0, 1);
        if (!sema) return;
        // Waits only if the alarm was set, since nothing else signals this semaphore. The handler
        // gets the address of a local variable, so the wait must end before the variable goes
        // away.
        if (SetAlarm(chunk, delayhandler, &sema) >= 0) WaitSema(sema);
        DeleteSema(sema);
    }
}

// ---------------------------------------------------------------- start-up reads

// Reads sector into the bounce buffer during start-up; 1 on success.
int32_t readsectorB(uint32_t sector) {
    Cdinfo.bouncesector = CDVD_NOSECTOR;
    for (int32_t tries = 1; tries <= READB_MAXTRIES; tries++) {
        sceCdDiskReady(0);
        if (sceCdRead(sector, 1, cdbuffer, &Cdinfo.readmode)) {
            while (sceCdSync(1)) Sample_DelayThread(480);
            // A read that ended in an error falls through to the next try, just like one the drive
            // refused.
            if (sceCdGetError() == DISC_ERR_NONE) return 1;
        } else {
            Sample_DelayThread(480);
        }
        // Tries 10, 20 and 30 are followed by a fresh drive start, after which the disc mode has
        // to be set again.
        if (tries % 10 == 0) {
            sceCdInit(DISC_INIT);
            sceCdMmode(gDiscOpts.usedisc);
        }
    }
    PRINT_string(PRINT_FILECHANNEL, "CDVD: sector %u cannot be read\n", static_cast<unsigned>(sector));
    return 0;
}

// True when size bytes from sector extent end inside the volume. A part sector counts as a whole
// one: in a volume of 1000 sectors, SECTOR + 1 bytes fit at extent 998 but not at 999. Subtracting
// extent, rather than adding the sectors to it, keeps large values from the disc from wrapping.
bool withinvolume(uint32_t extent, uint32_t size) {
    if (volumesectors == 0) return true;
    uint32_t sectors = size / SECTOR + (size % SECTOR != 0);
    return extent < volumesectors && sectors <= volumesectors - extent;
}

// Strips a ";<digits>" version suffix and then one trailing '.'.
int32_t filenamelength(const uint8_t *name, int32_t n) {
    // "README.;1" first loses ";1" and then the dot, giving 6 characters. "DATA1" keeps its digit
    // because no ';' stands before it, and "A;" stays whole because no digit follows.
    int32_t i = n;
    while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') i--;
    if (i > 0 && i < n && name[i - 1] == ';') n = i - 1;
    if (n > 0 && name[n - 1] == '.') n--;
    return n;
}

// Adds one file to the table. A file that is merely skipped also returns 1, so the walk goes on; 0
// means the table is full and ends the whole load.
int32_t addfile(const uint8_t *name, int32_t n, uint32_t extent, uint32_t size) {
    int32_t dirlen = static_cast<int32_t>(std::strlen(directorypath));
    // Stripping can leave nothing of a name such as ";1". A NUL inside the name would cut the path
    // short for the string functions, and a longer path would not fit in full.
    if (n == 0 || std::memchr(name, 0, static_cast<size_t>(n)) || dirlen + n > PATHMAX) {
        PRINT_string(PRINT_FILECHANNEL, "CDVD: bad file name in %s skipped\n", directorypath);
        return 1;
    }
    char full[PATHMAX + 1];
    std::memcpy(full, directorypath, static_cast<size_t>(dirlen));
    std::memcpy(full + dirlen, name, static_cast<size_t>(n));
    full[dirlen + n] = '\0';
    if (!withinvolume(extent, size)) {
        PRINT_string(PRINT_FILECHANNEL, "CDVD: %s lies outside the disc, skipped\n", full);
        return 1;
    }
    if (Cdinfo.files >= tablesize) {
        PRINT_string(PRINT_FILECHANNEL, "CDVD: more than %d files on the disc\n", static_cast<int>(tablesize));
        return 0;
    }
    CDVDENTRY *e = entry(Cdinfo.files++);
    e->hash = CDVD_hashname(full);
    e->sector = extent;
    e->size = size;
    if (gDiscOpts.namebytes > 0) {
        // The hash covers the whole path; the name keeps what fits.
        int32_t stored = dirlen + n < gDiscOpts.namebytes ? dirlen + n : gDiscOpts.namebytes - 1;
        // With 32 name bytes, a path of 40 characters keeps its first 31 and a NUL.
        std::memcpy(entryname(e), full, static_cast<size_t>(stored));
        entryname(e)[stored] = '\0';
    }
    return 1;
}

bool seen(uint32_t extent) {
    for (int32_t i = 0; i < nvisited; i++)
        if (visited[i] == extent) return true;
    return false;
}

// Records a directory about to be loaded; 0 when too many have been.
int32_t visit(uint32_t extent) {
    if (nvisited >= MAXDIRS) {
        PRINT_string(PRINT_FILECHANNEL, "CDVD: more than %d directories on the disc\n", static_cast<int>(MAXDIRS));
        return 0;
    }
    visited[nvisited++] = extent;
    return 1;
}

// Loads the directory at first (sectors long) into the table, recursively;
// every directory extent is loaded once, however many records lead to it.
// 0 when the table overflows or a sector cannot be read.
int32_t loaddirinfo(uint32_t first, uint32_t sectors, int32_t depth) {
    // Recorded before any of its records are read, so a record that leads back here is found by
    // seen and the recursion ends.
    if (!visit(first)) return 0;
    // Counted across the whole directory, not per sector: only its first two records are passed
    // over.
    int32_t skip = 2;  // the directory itself and its parent
    uint8_t sector[SECTOR];
    for (uint32_t s = 0; s < sectors; s++) {
        if (!readsectorB(first + s)) return 0;
        // Works on a copy because loading a subdirectory overwrites cdbuffer. Each level therefore
        // holds a sector on the stack, and depths 0 to MAXDEPTH make at most 17 of them.
        std::memcpy(sector, cdbuffer, SECTOR);
        int32_t pos = 0;
        while (pos < SECTOR) {
            int32_t len = sector[pos];
            // Records do not cross sectors; a zero length means the rest of this one is padding,
            // and the walk goes on with the next sector.
            if (len == 0) break;
            // A record has 33 fixed bytes and at least one of name. With a bad length the next
            // record cannot be found, so the rest of the sector is given up.
            if (len < 34 || pos + len > SECTOR) {
                PRINT_string(PRINT_FILECHANNEL, "CDVD: damaged directory record in %s\n", directorypath);
                break;
            }
            const uint8_t *r = sector + pos;
            // Advanced before the remaining checks, so that each continue below moves on to the
            // next record.
            pos += len;
            int32_t namelen = r[32];
            if (33 + namelen > len) {
                PRINT_string(PRINT_FILECHANNEL, "CDVD: damaged directory record in %s\n", directorypath);
                continue;
            }
            if (skip > 0) {
                skip--;
                continue;
            }
            // ISO 9660 stores these numbers in both byte orders; the little-endian copies are at 2
            // and 10.
            uint32_t extent = LE_read32(r + 2);
            uint32_t size = LE_read32(r + 10);
            const uint8_t *name = r + 33;
            if (!(r[25] & 2)) {
                if (!addfile(name, filenamelength(name, namelen), extent, size)) return 0;
                continue;
            }
            int32_t dirlen = static_cast<int32_t>(std::strlen(directorypath));
            // The extra 1 is for the '/' added after the name. A directory refused here is left
            // out with all it holds, but the load goes on.
            if (depth >= MAXDEPTH || seen(extent) || namelen == 0 || std::memchr(name, 0, static_cast<size_t>(namelen)) ||
                dirlen + namelen + 1 > PATHMAX || !withinvolume(extent, size)) {
                PRINT_string(PRINT_FILECHANNEL, "CDVD: directory in %s skipped\n", directorypath);
                continue;
            }
            std::memcpy(directorypath + dirlen, name, static_cast<size_t>(namelen));
            directorypath[dirlen + namelen] = '/';
            directorypath[dirlen + namelen + 1] = '\0';
            int32_t ok = loaddirinfo(extent, size / SECTOR + (size % SECTOR != 0), depth + 1);
            // Restored before ok is looked at: "/" became "/DATA/" for the subdirectory and is "/"
            // again for the next record.
            directorypath[dirlen] = '\0';
            if (!ok) return 0;
        }
    }
    return 1;
}

// Looks the root subdirectory up in the root directory's first sector.
int32_t findrootdir(uint32_t rootextent, const char *subdir, uint32_t *extent, uint32_t *size) {
    // Fills extent, size and directorypath only on a match, which must be exact in length and
    // case. It can read cdbuffer directly since nothing else is read during the scan.
    if (!readsectorB(rootextent)) return 0;
    int32_t pos = 0;
    while (pos < SECTOR) {
        int32_t len = cdbuffer[pos];
        if (len == 0 || len < 34 || pos + len > SECTOR) break;
        const uint8_t *r = cdbuffer + pos;
        pos += len;
        int32_t namelen = r[32];
        // The 2 leaves room for the slashes on either side of the name.
        if (!(r[25] & 2) || namelen == 0 || 33 + namelen > len || namelen + 2 > PATHMAX) continue;
        size_t n = static_cast<size_t>(namelen);
        if (std::strlen(subdir) != n || std::memcmp(r + 33, subdir, n) != 0) continue;
        directorypath[0] = '/';
        std::memcpy(directorypath + 1, r + 33, static_cast<size_t>(namelen));
        directorypath[namelen + 1] = '/';
        directorypath[namelen + 2] = '\0';
        *extent = LE_read32(r + 2);
        *size = LE_read32(r + 10);
        return 1;
    }
    return 0;
}

int cmphash(const void *a, const void *b) {
    uint32_t x = static_cast<const CDVDENTRY *>(a)->hash, y = static_cast<const CDVDENTRY *>(b)->hash;
    return x < y ? -1 : x > y ? 1 : 0;
}

int cmpname(const void *a, const void *b) {
    // The name starts right after the fixed entry, so this order needs stored names.
    return std::strcmp(reinterpret_cast<const char *>(a) + sizeof(CDVDENTRY),
                       reinterpret_cast<const char *>(b) + sizeof(CDVDENTRY));
}

// bsearch passes the key first and the table entry second. The order must agree with cmphash, as
// cmpkeyname's must with cmpname.
int cmpkeyhash(const void *key, const void *e) {
    uint32_t x = *static_cast<const uint32_t *>(key), y = static_cast<const CDVDENTRY *>(e)->hash;
    return x < y ? -1 : x > y ? 1 : 0;
}

int cmpkeyname(const void *key, const void *e) {
    return std::strcmp(static_cast<const char *>(key), reinterpret_cast<const char *>(e) + sizeof(CDVDENTRY));
}

// Sorts the table; 0 when two paths share a hash and no names are stored.
int32_t sorttable() {
    std::qsort(Cdinfo.table, static_cast<size_t>(Cdinfo.files), static_cast<size_t>(entrybytes), cmphash);
    Cdinfo.search = CDVD_SEARCHHASH;
    // Equal hashes are neighbours after the sort, so comparing each entry with the one before
    // finds every clash.
    for (int32_t i = 1; i < Cdinfo.files; i++) {
        if (entry(i)->hash != entry(i - 1)->hash) continue;
        if (gDiscOpts.namebytes == 0) {
            PRINT_string(PRINT_FILECHANNEL, "CDVD: two disc files share a name hash and no names are stored\n");
            return 0;
        }
        // One clash switches the whole table to name order. The scan must stop then, as neighbours
        // no longer have neighbouring hashes.
        std::qsort(Cdinfo.table, static_cast<size_t>(Cdinfo.files), static_cast<size_t>(entrybytes), cmpname);
        Cdinfo.search = CDVD_SEARCHNAME;
        break;
    }
    return 1;
}

// ---------------------------------------------------------------- transfers

void choosepiece() {
    // Plans the next piece from pieceoffset, remaining and dest, which must be set beforehand. The
    // piece is taken off remaining now, not on arrival, so 0 there means the current piece is the
    // last.
    int32_t bytes;
    if (CDVD_planpiece(Cdinfo.pieceoffset, Cdinfo.remaining, Cdinfo.dest, &bytes))
        Cdinfo.flags = Cdinfo.flags | CDVD_BOUNCE;
    else
        Cdinfo.flags = Cdinfo.flags & ~CDVD_BOUNCE;
    Cdinfo.piece = bytes;
    Cdinfo.remaining -= bytes;
    Cdinfo.sectors = (Cdinfo.flags & CDVD_BOUNCE) ? 1 : bytes / SECTOR;
}

void StartReadWithRetry() {
    bool bounce = Cdinfo.flags & CDVD_BOUNCE;
    void *target = bounce ? static_cast<void *>(cdbuffer) : Cdinfo.dest;
    // The read overwrites the buffer; piecearrived names the new sector once the data is in.
    if (bounce) Cdinfo.bouncesector = CDVD_NOSECTOR;
    for (int32_t tries = 1; tries <= 3; tries++) {
        if (sceCdRead(Cdinfo.sector, static_cast<uint32_t>(Cdinfo.sectors), target, &Cdinfo.readmode)) {
            Cdinfo.flags = Cdinfo.flags | CDVD_BUSY;
            return;
        }
        // Waits 1 unit after the first refusal and 2 after the second, each time letting the drive
        // finish its current command.
        if (tries < 3) {
            Sample_DelayThread(static_cast<uint32_t>(tries));
            sceCdSync(0);
        }
    }
    // CDVD_watchdogtimeout acts only when both flags are set, so a third refusal hands the piece
    // over to it.
    Cdinfo.flags = Cdinfo.flags | CDVD_BUSY | CDVD_FAILED;
}

// The piece has arrived: deliver it, then finish or start the next one.
void piecearrived() {
    if (Cdinfo.flags & CDVD_BOUNCE) {
        std::memcpy(Cdinfo.dest, cdbuffer + Cdinfo.pieceoffset, static_cast<size_t>(Cdinfo.piece));
        Cdinfo.bouncesector = Cdinfo.sector;
    }
    if (Cdinfo.remaining == 0) {
        // Cleared before the report, because CDVD_read refuses a new request while it is set.
        Cdinfo.flags = Cdinfo.flags & ~CDVD_BUSY;
        complete(1);
        return;
    }
    Cdinfo.dest += Cdinfo.piece;
    Cdinfo.sector += static_cast<uint32_t>(Cdinfo.sectors);
    // A piece that leaves bytes over ends at a sector's end, so the next one starts at the
    // beginning of a sector.
    Cdinfo.pieceoffset = 0;
    choosepiece();
    StartReadWithRetry();
}

void CdReadCompleteThread(void *) {
    for (;;) {
        // A failed wait ends the thread. Otherwise it wakes for a new request, for the end of a
        // drive read, or for a piece the reset has read.
        if (WaitSema(Cdinfo.sema) < 0) return;
        // A new request shares the retry path: no data has arrived yet, and the first start uses
        // up an attempt as a retry would.
        if (sceCdGetError() != DISC_ERR_NONE || (Cdinfo.flags & CDVD_STARTREQ)) {
            Cdinfo.flags = Cdinfo.flags & ~CDVD_STARTREQ;
            // Wakes with no read under way, or with one already left to the watchdog, are ignored.
            if (!(Cdinfo.flags & CDVD_BUSY) || (Cdinfo.flags & CDVD_FAILED)) continue;
            if (--Cdinfo.attempts > 0)
                StartReadWithRetry();
            else
                Cdinfo.flags = Cdinfo.flags | CDVD_FAILED;
            continue;
        }
        if (!(Cdinfo.flags & CDVD_BUSY) || (Cdinfo.flags & CDVD_FAILED)) continue;
        piecearrived();
    }
}

void read_end_func(int32_t) { SignalSema(Cdinfo.sema); }

// Issues a one-sector-at-a-time read during a reset, waiting d units while
// the drive refuses and while it works; 1 when the read ended without error.
int32_t resetread(uint32_t sector, void *target, uint32_t d) {
    int32_t refusals = 0;
    while (!sceCdRead(sector, 1, target, &Cdinfo.readmode)) {
        // Sixteen refusals are waited out; the seventeenth gives up.
        if (++refusals > RESET_MAXREFUSALS) return 0;
        Sample_DelayThread(d);
    }
    while (sceCdSync(1)) Sample_DelayThread(d);
    return sceCdGetError() == DISC_ERR_NONE;
}

int32_t resetinit() {
    for (int32_t tries = 0; tries < RESET_MAXREFUSALS; tries++) {
        if (sceCdInit(DISC_INIT)) return 1;
        Sample_DelayThread(7200);
        while (!sceCdInit(DISC_EXIT)) Sample_DelayThread(7200);
    }
    return 0;
}

// Resets the drive and reads the failed piece directly, then lets the
// read-complete thread finish it.  A piece that no reset can read fails the
// operation.
void CDVD_resettask() {
    // With the callback off, the reads below do not wake the read-complete thread, which would
    // take each for the end of the piece.
    sceCdCallback(nullptr);
    bool bounce = Cdinfo.flags & CDVD_BOUNCE;
    uint32_t sector = Cdinfo.sector;
    int32_t sectors = Cdinfo.sectors;
    uint8_t *dest = Cdinfo.dest;
    bool ok = false;
    for (int32_t k = 1; k <= RESET_ATTEMPTS && !ok; k++) {
        // Each attempt waits longer: 480 units in the first, 3840 in the eighth.
        uint32_t d = 480u * static_cast<uint32_t>(k);
        if (!resetinit()) continue;
        sceCdMmode(gDiscOpts.usedisc);
        Sample_DelayThread(d);
        Cdinfo.bouncesector = CDVD_NOSECTOR;  // sector 16 goes into the bounce buffer
        // Sector 16, the volume descriptor, is a trial read; if it fails, the piece is not tried
        // in this attempt.
        if (!resetread(16, cdbuffer, d)) continue;
        ok = true;
        for (int32_t i = 0; i < sectors; i++) {
            sceCdDiskReady(0);
            void *target = bounce ? static_cast<void *>(cdbuffer) : dest + i * SECTOR;
            if (!resetread(sector + static_cast<uint32_t>(i), target, d)) {
                Sample_DelayThread(7200);
                // The next attempt resets the drive again and rereads the piece from its first
                // sector.
                ok = false;
                break;
            }
        }
    }
    sceCdInitEeCB(CALLBACK_PRIORITY, nullptr, CALLBACK_STACK);
    sceCdCallback(read_end_func);
    if (ok) {
        // The watchdog cleared this flag, and the thread ignores a wake without it. The signal
        // makes the thread deliver the piece as though the drive had just finished it, so the
        // callback must be back in place for any piece that follows.
        Cdinfo.flags = Cdinfo.flags | CDVD_BUSY;
        SignalSema(Cdinfo.sema);
        return;
    }
    PRINT_string(PRINT_FILECHANNEL, "CDVD: sector %u cannot be read; the read fails\n", static_cast<unsigned>(sector));
    Cdinfo.flags = Cdinfo.flags & ~(CDVD_BUSY | CDVD_STARTREQ);
    complete(0);
}

// The watchdog and callback go first so that neither uses the semaphore afterwards, and the thread
// goes before the semaphore it waits on. Handles of 0 are passed over, so this also serves before
// the first start and after a partly failed one.
void stopmachinery() {
    SYNCTASK_del(CDVD_watchdogtimeout);
    sceCdCallback(nullptr);
    if (Cdinfo.thread) {
        TerminateThread(Cdinfo.thread);
        DeleteThread(Cdinfo.thread);
    }
    if (Cdinfo.sema) DeleteSema(Cdinfo.sema);
    Cdinfo.thread = 0;
    Cdinfo.sema = 0;
}

int32_t failinit() {
    sceCdStop();
    // With no files, lookups find nothing and every index is out of range.
    Cdinfo.files = 0;
    return 0;
}

}  // namespace

uint32_t CDVD_hashname(const char *path) {
    uint32_t h = 0;
    int32_t n = static_cast<int32_t>(std::strlen(path));
    // Runs from the last character down to index 1, leaving out the leading '/'. "/AB" gives 66
    // for 'B', then 66 * 16 + 65 = 1121.
    for (int32_t i = n - 1; i >= 1; i--) {
        h = h * 16 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(path[i])));
        uint32_t g = h & 0xF0000000u;
        // Folds the top four bits into bits 4 to 7 and clears them, so the hash stays below 2^28
        // and the next multiplication loses nothing.
        if (g) h ^= (g >> 24) ^ g;
    }
    return h;
}

// Sizes the next piece of n bytes, n above 0; 1 means it goes through the bounce buffer. With
// 2048-byte sectors, 5000 bytes from a sector's start to an aligned address make a direct piece of
// 4096 and a bounced one of 904. From offset 100 they make bounced pieces of 1948, 2048 and 1004,
// as the first leaves the address unaligned.
int32_t CDVD_planpiece(int32_t offsetinsector, int32_t n, const void *dest, int32_t *bytes) {
    if (offsetinsector != 0) {
        *bytes = n <= SECTOR - offsetinsector ? n : SECTOR - offsetinsector;
        return 1;
    }
    if (n < SECTOR) {
        *bytes = n;
        return 1;
    }
    if (reinterpret_cast<uintptr_t>(dest) & 63) {
        *bytes = SECTOR;
        return 1;
    }
    *bytes = n & ~(SECTOR - 1);
    return 0;
}

int32_t CDVD_init(int32_t entries, void *area) {
    // Must precede the memset, which would lose the handles of a running thread and semaphore.
    stopmachinery();
    std::memset(&Cdinfo, 0, sizeof Cdinfo);
    Cdinfo.bouncesector = CDVD_NOSECTOR;
    Cdinfo.buffer = cdbuffer;
    Cdinfo.table = static_cast<uint8_t *>(area);
    // Fixes the layout of area, which must hold entries times this many bytes and stays in use as
    // the table. gDiscOpts.namebytes must therefore be set before this call and left alone
    // afterwards.
    entrybytes = static_cast<int32_t>(sizeof(CDVDENTRY)) + (gDiscOpts.namebytes > 0 ? gDiscOpts.namebytes : 0);
    tablesize = entries > 0 ? entries : 0;
    volumesectors = 0;
    nvisited = 0;
    if (!area || tablesize == 0) return 0;
    std::memset(area, 0, static_cast<size_t>(tablesize) * static_cast<size_t>(entrybytes));

    if (!sceCdInit(DISC_INIT)) return 0;
    sceCdMmode(gDiscOpts.usedisc);
    while (sceCdDiskReady(0) != DISC_READY) Sample_DelayThread(480);
    int32_t type = sceCdGetDiskType();
    if (type != DISC_TYPE_CD && type != DISC_TYPE_DVD) {
        PRINT_string(PRINT_FILECHANNEL, "CDVD: no game disc (disc type %d)\n", static_cast<int>(type));
        return 0;
    }
    sceCdGetToc(cdbuffer);
    // Set before the first readsectorB, which passes it to the drive.
    Cdinfo.readmode = CDREADMODE{0, 1, 0, 0};
    if (!readsectorB(16)) return failinit();
    if (cdbuffer[0] != 1 || std::memcmp(cdbuffer + 1, "CD001", 5) != 0) {
        PRINT_string(PRINT_FILECHANNEL, "CDVD: sector 16 holds no volume descriptor\n");
        return failinit();
    }
    volumesectors = LE_read32(cdbuffer + 80);
    // The root directory's record starts at byte 156 of the descriptor, so its extent and size are
    // at 156 + 2 and 156 + 10.
    uint32_t extent = LE_read32(cdbuffer + 158);
    uint32_t size = LE_read32(cdbuffer + 166);

    std::strcpy(directorypath, "/");
    const char *subdir = gDiscOpts.rootdir;
    int32_t ok = 1;
    if (subdir && *subdir) {
        // If the subdirectory is not found, ok stays 1, but the table stays empty and the check
        // below fails the start.
        if (findrootdir(extent, subdir, &extent, &size))
            ok = withinvolume(extent, size) && loaddirinfo(extent, size / SECTOR + (size % SECTOR != 0), 0);
    } else if (withinvolume(extent, size)) {
        ok = loaddirinfo(extent, size / SECTOR + (size % SECTOR != 0), 0);
    }
    std::strcpy(directorypath, "/");
    if (!ok || Cdinfo.files == 0 || !sorttable()) return failinit();

    Cdinfo.sema = CreateSema(0, 32);
    ThreadParam param{CdReadCompleteThread, nullptr, THREAD_STACK, nullptr, THREAD_PRIORITY};
    Cdinfo.thread = Cdinfo.sema ? CreateThread(&param) : 0;
    if (!Cdinfo.thread) {
        stopmachinery();
        return failinit();
    }
    // The semaphore and thread exist before the callback that signals them is installed.
    StartThread(Cdinfo.thread, nullptr);
    sceCdInitEeCB(CALLBACK_PRIORITY, nullptr, CALLBACK_STACK);
    sceCdCallback(read_end_func);
    SYNCTASK_add(CDVD_watchdogtimeout, 0, 0);
    return Cdinfo.files;
}

void CDVD_shutdown() {
    stopmachinery();
    sceCdInit(DISC_EXIT);
    std::memset(&Cdinfo, 0, sizeof Cdinfo);
    // A zero here would claim that the buffer holds sector 0.
    Cdinfo.bouncesector = CDVD_NOSECTOR;
}

// Brings the path to the table's form before searching: "data\a.txt" and "/data/a.txt" both become
// "/DATA/A.TXT".
CDVDENTRY *CDVD_getinfo(const char *path, int32_t) {
    if (!path || Cdinfo.files <= 0 || !Cdinfo.table) return nullptr;
    char key[PATHMAX + 1];
    int32_t n = 0;
    key[n++] = '/';
    if (*path == '/' || *path == '\\') path++;
    for (; *path; path++) {
        // addfile admits no path longer than this, so a longer one cannot be in the table.
        if (n >= PATHMAX) return nullptr;
        char c = *path;
        if (c == '\\') c = '/';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        key[n++] = c;
    }
    key[n] = '\0';
    void *found;
    // The search must follow the order in which sorttable left the table.
    if (Cdinfo.search == CDVD_SEARCHHASH) {
        uint32_t hash = CDVD_hashname(key);
        found = std::bsearch(&hash, Cdinfo.table, static_cast<size_t>(Cdinfo.files), static_cast<size_t>(entrybytes),
                             cmpkeyhash);
    } else {
        found = std::bsearch(key, Cdinfo.table, static_cast<size_t>(Cdinfo.files), static_cast<size_t>(entrybytes),
                             cmpkeyname);
    }
    return static_cast<CDVDENTRY *>(found);
}

int32_t CDVD_open(const char *path, int32_t mode, int32_t *index) {
    CDVDENTRY *e = CDVD_getinfo(path, mode);
    // Indexes start at 1 so that 0 can mean not found.
    int32_t i = e ? static_cast<int32_t>((reinterpret_cast<uint8_t *>(e) - Cdinfo.table) / entrybytes) + 1 : 0;
    if (index) *index = i;
    return e ? 1 : 0;
}

int32_t CDVD_getattrfromhandle(int32_t index, char *name, int32_t *size) {
    if (index < 1 || index > Cdinfo.files) return -1;
    CDVDENTRY *e = entry(index - 1);
    if (name) {
        if (gDiscOpts.namebytes > 0) {
            // name must have room for 256 bytes: strncpy fills all of the first 255, padding with
            // NULs.
            std::strncpy(name, entryname(e), 255);
            name[255] = '\0';
        } else {
            name[0] = '\0';
        }
    }
    int32_t bytes = static_cast<int32_t>(e->size);
    if (size) *size = bytes;
    return bytes;
}

// Returns the number of bytes that will be read, not proof that they have arrived; the buffer must
// stay valid until the outcome is reported.
int32_t CDVD_read(int32_t index, void *buffer, int32_t offset, int32_t size) {
    if (index < 1 || index > Cdinfo.files || offset < 0 || size < 0 || !buffer || (Cdinfo.flags & CDVD_BUSY)) {
        complete(0);
        return 0;
    }
    CDVDENTRY *e = entry(index - 1);
    int32_t filesize = static_cast<int32_t>(e->size);
    // Clips to the end of the file: 500 bytes at offset 900 of a 1000-byte file become 100. At or
    // past the end the read succeeds with 0 bytes.
    int32_t n = offset >= filesize ? 0 : size < filesize - offset ? size : filesize - offset;
    if (n == 0) {
        complete(1);
        return 0;
    }
    Cdinfo.sector = e->sector + static_cast<uint32_t>(offset / SECTOR);
    Cdinfo.pieceoffset = offset % SECTOR;
    Cdinfo.dest = static_cast<uint8_t *>(buffer);
    Cdinfo.remaining = n;
    choosepiece();
    // The bounce buffer may still hold this sector from the read before, so small reads in
    // sequence need not go to the disc again. A direct piece of several sectors is read whole
    // instead.
    if (Cdinfo.sector == Cdinfo.bouncesector && Cdinfo.piece <= SECTOR) {
        std::memcpy(Cdinfo.dest, cdbuffer + Cdinfo.pieceoffset, static_cast<size_t>(Cdinfo.piece));
        if (Cdinfo.remaining == 0) {
            Cdinfo.flags = Cdinfo.flags & ~CDVD_BUSY;
            complete(1);
            return n;
        }
        Cdinfo.sector += 1;
        Cdinfo.dest += Cdinfo.piece;
        Cdinfo.pieceoffset = 0;
        choosepiece();
    }
    // Covers the whole read, not each piece. The first start brings it to 2 and a failed read to 1
    // with a restart; a second failure brings it to 0 and leaves the read to the watchdog.
    Cdinfo.attempts = 3;
    // The flags must be set before the signal, as the thread looks at them as soon as it wakes.
    Cdinfo.flags = Cdinfo.flags | CDVD_BUSY | CDVD_STARTREQ;
    SignalSema(Cdinfo.sema);
    return n;
}

int32_t CDVD_watchdogtimeout(int32_t, int32_t) {
    if ((Cdinfo.flags & (CDVD_BUSY | CDVD_FAILED)) == (CDVD_BUSY | CDVD_FAILED)) {
        // Clearing CDVD_FAILED lets the thread accept the piece after a successful reset, and
        // keeps a later watchdog call from starting another reset for the same failure.
        Cdinfo.flags = Cdinfo.flags & ~(CDVD_BUSY | CDVD_FAILED);
        CDVD_resettask();
    }
    return 0;
}
