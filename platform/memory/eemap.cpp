#include "platform/memory/eemap.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>
#include <cstring>
#include <initializer_list>

static_assert(sizeof(void *) == 4, "the console is a 32-bit machine: build with -m32");

extern "C" char _end[];

namespace {

#ifdef QURO_SANITIZE
constexpr uint32_t kRamEnd = 0x04000000u;
constexpr bool kUncachedViews = false;  // the sanitizer's shadow lives there
#else
constexpr uint32_t kRamEnd = 0x02000000u;
constexpr bool kUncachedViews = true;
#endif
constexpr uint32_t kPage = 0x1000u;
constexpr uint32_t kUncachedBit = 0x20000000u;
constexpr uint32_t kUncachedAccelBits = 0x30000000u;

uint32_t g_ramMapBase;  // page-aligned start of the mapping
uint32_t g_ramBase;     // 64-byte aligned start of free main memory
bool g_viewsMapped;

[[noreturn]] void fail(const char *what) {
    // Runs before the C++ runtime is set up: write(2) is all there is.
    char msg[160];
    int n = snprintf(msg, sizeof msg, "console address map: cannot map %s (%s)\n", what, strerror(errno));
    if (n > 0) (void)!write(2, msg, static_cast<size_t>(n));
    _exit(70);
}

void *mapAt(uint32_t addr, uint32_t size, int fd, uint32_t offset) {
    int flags = MAP_FIXED_NOREPLACE | (fd >= 0 ? MAP_SHARED : MAP_PRIVATE | MAP_ANONYMOUS);
    void *p = mmap(reinterpret_cast<void *>(addr), size, PROT_READ | PROT_WRITE, flags, fd, offset);
    if (p == MAP_FAILED || p != reinterpret_cast<void *>(addr)) return nullptr;
    return p;
}

// Maps main memory and its uncached views from fd.  At start-up the views are
// optional (they may collide with the sanitizer's shadow); in a forked child
// everything is mapped over the mappings that are there, and a view left on
// the parent's memory would be a fault.
bool mapRam(int fd, bool replace) {
    const uint32_t size = kRamEnd - g_ramMapBase;
    const int how = MAP_SHARED | (replace ? MAP_FIXED : MAP_FIXED_NOREPLACE);
    auto at = [&](uint32_t addr) {
        void *p = mmap(reinterpret_cast<void *>(addr), size, PROT_READ | PROT_WRITE, how, fd, g_ramMapBase);
        return p != MAP_FAILED && p == reinterpret_cast<void *>(addr);
    };
    if (!at(g_ramMapBase)) return false;
    if (replace) return !g_viewsMapped || (at(kUncachedBit | g_ramMapBase) && at(kUncachedAccelBits | g_ramMapBase));
    if (kUncachedViews) g_viewsMapped = at(kUncachedBit | g_ramMapBase) && at(kUncachedAccelBits | g_ramMapBase);
    return true;
}

// Writes the pages of main memory that hold anything into fd, at their
// addresses.  Reads straight from the mapping: free heap memory may be marked
// unaddressable for the sanitizer, and the raw system call is not checked.
__attribute__((no_sanitize("address"))) bool copyRam(int fd) {
    constexpr uint32_t chunk = 16 * kPage;
    for (uint32_t a = g_ramMapBase; a < kRamEnd; a += chunk) {
        const uint32_t n = kRamEnd - a < chunk ? kRamEnd - a : chunk;
        const auto *w = reinterpret_cast<const volatile uint32_t *>(static_cast<uintptr_t>(a));
        bool used = false;
        for (uint32_t i = 0; i < n / 4 && !used; i++) used = w[i] != 0;
        if (!used) continue;
        if (lseek(fd, static_cast<off_t>(a), SEEK_SET) != static_cast<off_t>(a)) return false;
        for (uint32_t done = 0; done < n;) {
            long got = syscall(SYS_write, fd, reinterpret_cast<const void *>(static_cast<uintptr_t>(a + done)), n - done);
            if (got <= 0) return false;
            done += static_cast<uint32_t>(got);
        }
    }
    return true;
}

// The mapping is shared so that the views alias one memory; a forked child
// would share it with its parent too, and what the child did to the heap (a
// death test's exit path freeing blocks) would land in the parent's.  The
// child gets a copy of its own instead.
void privateAfterFork() {
    int fd = memfd_create("ee-main-memory", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, kRamEnd) != 0 || !copyRam(fd) || !mapRam(fd, true))
        fail("main memory of the forked process");
    close(fd);
}

void eemapPreinit(int, char **, char **) {
    uint32_t end = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(_end));
    g_ramMapBase = (end + kPage - 1) & ~(kPage - 1);
    if (g_ramMapBase >= kRamEnd) fail("main memory: the program is larger than the console's memory");
    g_ramBase = (end + 63) & ~63u;
    if (g_ramBase < g_ramMapBase) g_ramBase = g_ramMapBase;

    int fd = memfd_create("ee-main-memory", MFD_CLOEXEC);
    if (fd < 0) fail("main memory");
    if (ftruncate(fd, kRamEnd) != 0) fail("main memory");
    if (!mapRam(fd, false)) fail("main memory");
    close(fd);
    if (pthread_atfork(nullptr, nullptr, privateAfterFork) != 0) fail("main memory");
    if (!mapAt(EEMAP_SCRATCHPAD_BASE, EEMAP_SCRATCHPAD_SIZE, -1, 0)) fail("the scratchpad");
}

}  // namespace

// Runs before every constructor of the program (and after the sanitizer's own
// start-up in a sanitizer build).
__attribute__((section(".preinit_array"), used)) static void (*const eemap_preinit_entry)(int, char **, char **) =
    eemapPreinit;

uint32_t EEMAP_ramBase() { return g_ramBase; }
uint32_t EEMAP_ramEnd() { return kRamEnd; }
void *EEMAP_scratchpad() { return EEMAP_ptr(EEMAP_SCRATCHPAD_BASE); }

void *EEMAP_cached(const void *p) {
    uint32_t a = EEMAP_addr(p);
    if (a >= kUncachedBit && a < 0x40000000u) a &= 0x0FFFFFFFu;
    return EEMAP_ptr(a);
}

void *EEMAP_uncached(const void *p) {
    uint32_t a = EEMAP_addr(EEMAP_cached(p));
    if (g_viewsMapped && a >= g_ramMapBase && a < kRamEnd) a |= kUncachedBit;
    return EEMAP_ptr(a);
}

void *EEMAP_uncachedAccel(const void *p) {
    uint32_t a = EEMAP_addr(EEMAP_cached(p));
    if (g_viewsMapped && a >= g_ramMapBase && a < kRamEnd) a |= kUncachedAccelBits;
    return EEMAP_ptr(a);
}

int EEMAP_isMapped(uint32_t address, uint32_t size) {
    uint64_t end = static_cast<uint64_t>(address) + size;
    if (address >= g_ramMapBase && end <= kRamEnd) return 1;
    if (g_viewsMapped) {
        for (uint32_t view : {kUncachedBit, kUncachedAccelBits}) {
            if (address >= (view | g_ramMapBase) && end <= (view | kRamEnd)) return 1;
        }
    }
    return address >= EEMAP_SCRATCHPAD_BASE && end <= EEMAP_SCRATCHPAD_BASE + EEMAP_SCRATCHPAD_SIZE;
}
