// Disc library stand-in over an image file.
#include "platform/disc/disc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"

namespace {

constexpr uint64_t DEFAULT_FIXED = VCLOCK_ms(1);
constexpr uint64_t DEFAULT_PERSECTOR = VCLOCK_us(500);

// The one drive's state. While busy is 1, staged, destination, pendingerror and event belong to
// the running command, until complete or cancelcommand ends it.
struct Drive {
    bool running = false;      // between DISC_INIT and DISC_EXIT
    int fd = -1;               // the image, -1 without a disc
    uint64_t sectors = 0;      // whole sectors in the image
    int32_t media = 0;
    std::atomic<int32_t> busy{0};
    std::atomic<int32_t> error{DISC_ERR_NONE};
    // The command that runs: its data staged at issue, delivered at completion.
    std::vector<uint8_t> staged;
    // The caller's buffer, not owned here; it must stay valid until the command completes or is
    // cancelled.
    uint8_t *destination = nullptr;
    int32_t pendingerror = DISC_ERR_NONE;
    int32_t event = 0;
    // Callback thread.
    std::atomic<CDCALLBACK> callback{nullptr};
    int32_t cbthread = 0;
    int32_t cbsema = 0;
    // Settings and injections.
    std::string image;
    bool imageset = false;
    int32_t disktype = DISC_TYPE_DVD;
    uint64_t fixedcycles = DEFAULT_FIXED;
    uint64_t persector = DEFAULT_PERSECTOR;
    // This counter and the next two count down, one for each injected failure used up.
    int32_t refusals = 0;
    int32_t errors = 0;
    int32_t initfailures = 0;
    int32_t reads = 0;
};

Drive drive;

std::string imagename() {
    if (drive.imageset) return drive.image;
    const char *env = std::getenv("QURO_DISC_IMAGE");
    return env ? env : "";
}

void closeimage() {
    if (drive.fd >= 0) close(drive.fd);
    drive.fd = -1;
    drive.sectors = 0;
}

void openimage() {
    // Closing first means that every early return below leaves the drive empty rather than on the
    // old image.
    closeimage();
    std::string name = imagename();
    if (name.empty()) return;
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return;
    }
    drive.fd = fd;
    // A partial sector at the end does not count: a file of 5000 bytes has 2 sectors.
    drive.sectors = static_cast<uint64_t>(st.st_size) / DISC_SECTOR;
}

// Interrupt context: the command has finished.
void complete(void *) {
    // The event has fired, so its id is dropped before anyone could cancel it.
    drive.event = 0;
    if (drive.pendingerror == DISC_ERR_NONE && drive.destination)
        std::memcpy(drive.destination, drive.staged.data(), drive.staged.size());
    drive.destination = nullptr;
    drive.error = drive.pendingerror;
    // Cleared after the data and the error code are in place, since a waiter may go on as soon as
    // it reads 0. The callback is signalled last, for failed commands too, so it finds the drive
    // free for another read.
    drive.busy = 0;
    if (drive.cbthread && drive.cbsema) iSignalSema(drive.cbsema);
}

// Drops the command without delivering data, setting an error code or signalling the callback.
void cancelcommand() {
    if (drive.event) VCLOCK_cancel(drive.event);
    drive.event = 0;
    drive.destination = nullptr;
    drive.busy = 0;
}

void callbackthread(void *) {
    for (;;) {
        if (WaitSema(drive.cbsema) < 0) return;
        // Fetched after the wait, so a callback set in the meantime is the one called; with none
        // set, the signal is simply used up.
        CDCALLBACK fn = drive.callback;
        if (fn) fn(DISC_CB_READ);
    }
}

void stopcallbackthread() {
    // The thread goes before the semaphore it waits on.
    if (drive.cbthread) {
        TerminateThread(drive.cbthread);
        DeleteThread(drive.cbthread);
        drive.cbthread = 0;
    }
    if (drive.cbsema) {
        DeleteSema(drive.cbsema);
        drive.cbsema = 0;
    }
}

bool hasdisc() { return drive.running && drive.fd >= 0; }

}  // namespace

int32_t sceCdInit(int32_t mode) {
    if (mode == DISC_EXIT) {
        // The command is cancelled first, so that no completion can signal the callback thread or
        // semaphore being removed next.
        cancelcommand();
        stopcallbackthread();
        drive.callback = nullptr;
        closeimage();
        drive.running = false;
        return 1;
    }
    if (drive.initfailures > 0) {
        drive.initfailures--;
        return 0;
    }
    // Initialising again drops a running command and reopens the image, but leaves the callback
    // and its thread as they are.
    cancelcommand();
    openimage();
    drive.error = DISC_ERR_NONE;
    drive.running = true;
    return 1;
}

int32_t sceCdMmode(int32_t media) {
    drive.media = media;
    return 1;
}

int32_t sceCdDiskReady(int32_t mode) {
    if (!drive.running) return DISC_NOTREADY;
    if (mode == 0)
        while (drive.busy) KERNEL_spin();
    return drive.busy ? DISC_NOTREADY : DISC_READY;
}

int32_t sceCdGetDiskType() { return hasdisc() ? drive.disktype : DISC_TYPE_NONE; }

int32_t sceCdGetToc(uint8_t *toc) {
    if (!hasdisc() || !toc) return 0;
    std::memset(toc, 0, DISC_TOCSIZE);
    return 1;
}

int32_t sceCdRead(uint32_t lsn, uint32_t sectors, void *buffer, const CDREADMODE *mode) {
    if (!hasdisc() || drive.busy || !buffer || sectors == 0) return 0;
    if (mode && mode->datapattern != 0) return 0;
    // Checked after the arguments, so only a read that would otherwise be accepted uses up an
    // injected refusal; refused reads are not counted in reads.
    if (drive.refusals > 0) {
        drive.refusals--;
        return 0;
    }
    drive.reads++;
    int32_t err = DISC_ERR_NONE;
    // Summed in 64 bits, so a large lsn cannot wrap past the range check: 0xFFFFFFFF + 2 stays
    // 0x100000001.
    uint64_t end = static_cast<uint64_t>(lsn) + sectors;
    drive.staged.clear();
    // With 4 sectors, reading 2 from lsn 2 ends at 4 and passes; from lsn 3 it ends at 5 and
    // fails.
    if (end > drive.sectors) {
        err = DISC_ERR_RANGE;
    } else {
        size_t bytes = static_cast<size_t>(sectors) * DISC_SECTOR;
        drive.staged.resize(bytes);
        // The file is read now, but into staged, so the caller's buffer stays untouched until
        // complete. A short read counts as an error.
        ssize_t got = pread(drive.fd, drive.staged.data(), bytes, static_cast<off_t>(lsn) * DISC_SECTOR);
        if (got != static_cast<ssize_t>(bytes)) err = DISC_ERR_READ;
    }
    // An injected error is used up only by a read that would have succeeded.
    if (err == DISC_ERR_NONE && drive.errors > 0) {
        drive.errors--;
        err = DISC_ERR_READ;
    }
    // A failing read is still accepted and takes its full time; until it completes, sceCdGetError
    // gives the earlier code.
    drive.pendingerror = err;
    drive.destination = static_cast<uint8_t *>(buffer);
    drive.busy = 1;
    // With the default latency, 16 sectors take 1 ms + 16 * 500 us = 9 ms.
    uint64_t due = VCLOCK_now() + drive.fixedcycles + drive.persector * sectors;
    drive.event = VCLOCK_schedule(due, complete, nullptr);
    return 1;
}

int32_t sceCdSync(int32_t mode) {
    if (mode == 0) {
        while (drive.busy) KERNEL_spin();
        return 0;
    }
    return drive.busy ? 1 : 0;
}

int32_t sceCdGetError() { return drive.error; }

int32_t sceCdStop() { return 1; }

int32_t sceCdInitEeCB(int32_t priority, void *stack, int32_t stackSize) {
    stopcallbackthread();
    // Created before the thread, which waits on it as soon as it runs. Being a counter, it keeps
    // completions that arrive while a callback is still running.
    drive.cbsema = CreateSema(0, 32);
    if (!drive.cbsema) return 0;
    ThreadParam param{callbackthread, stack, stackSize, nullptr, priority};
    int32_t tid = CreateThread(&param);
    if (!tid) {
        DeleteSema(drive.cbsema);
        drive.cbsema = 0;
        return 0;
    }
    // Stored before the thread starts, because complete signals only when cbthread is set.
    drive.cbthread = tid;
    StartThread(tid, nullptr);
    return tid;
}

CDCALLBACK sceCdCallback(CDCALLBACK fn) { return drive.callback.exchange(fn); }

void DISC_setimage(const char *path) {
    // An image already open stays in use, as the name is looked up only by openimage.
    drive.imageset = path != nullptr;
    drive.image = path ? path : "";
}

void DISC_setdisktype(int32_t type) { drive.disktype = type == -1 ? DISC_TYPE_DVD : type; }

void DISC_setlatency(uint64_t fixedCycles, uint64_t perSectorCycles) {
    drive.fixedcycles = fixedCycles;
    drive.persector = perSectorCycles;
}

void DISC_injectrefusals(int32_t n) { drive.refusals = n; }
void DISC_injecterrors(int32_t n) { drive.errors = n; }
void DISC_injectinitfailures(int32_t n) { drive.initfailures = n; }
int32_t DISC_readcount() { return drive.reads; }

void DISC_reset() {
    // Shutting down first ends any running command, so none can complete into the restored state.
    sceCdInit(DISC_EXIT);
    drive.imageset = false;
    drive.image.clear();
    drive.disktype = DISC_TYPE_DVD;
    drive.fixedcycles = DEFAULT_FIXED;
    drive.persector = DEFAULT_PERSECTOR;
    drive.refusals = drive.errors = drive.initfailures = 0;
    drive.reads = 0;
    // Set here because DISC_EXIT leaves the last error code standing.
    drive.error = DISC_ERR_NONE;
}
