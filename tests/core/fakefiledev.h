// A fake device layer for tests of the modules above the file queue: it
// defines every device function and variable the queue uses, so the real disc
// and host devices stay out of the test executable.  Include it from exactly
// one source of the test.
//
// Files live in a table; every open and read is recorded with the priority of
// the queue operation that asked for it, and every finished read with the
// thread it finished on.  Reads finish before the request returns
// (immediate), when the test calls fakedev::deliver() (manual), or on a device
// thread of priority 12 one timer tick later (threaded).  Writes store into
// the file's data, all of it or the first fakedev::shortwrite bytes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/filesys.h"
#include "platform/kernel/kernel.h"

DISCOPTS gDiscOpts = {"", 256, 0, 0};
int32_t currentfilesystem;
int32_t availablefilesystems;

namespace fakedev {

using Bytes = std::vector<uint8_t>;
enum Mode { MANUAL, IMMEDIATE, THREADED };

struct File {
    std::string name;
    Bytes data;
};
struct Open {
    std::string name;
    int32_t mode, priority;
};
struct Read {
    int32_t file;  // index into files
    uint8_t *buffer;
    int32_t offset, size, priority;
};

inline std::vector<File> files;
inline std::vector<Open> opens;
inline std::vector<Read> reads;
inline int32_t openfiles;
inline bool pending;
inline Mode mode = IMMEDIATE;
inline int32_t failread = -1;     // index into reads that fails
inline int32_t shortwrite = -1;   // bytes a write stores, -1 all
inline int32_t completionthread;  // the thread the last read finished on
inline int32_t devsema;
inline volatile bool devstop;
inline int32_t devthread;
inline uint8_t devstack[2048];

inline void reset(Mode m = IMMEDIATE) {
    files.clear();
    opens.clear();
    reads.clear();
    openfiles = 0;
    pending = false;
    mode = m;
    failread = shortwrite = -1;
    completionthread = 0;
}

inline void add(const std::string &name, const Bytes &data) { files.push_back({name, data}); }

// File contents that differ at every byte and from seed to seed.
inline Bytes pattern(size_t n, uint32_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<uint8_t>(seed >> 16);
    }
    return b;
}

inline std::vector<std::string> opennames() {
    std::vector<std::string> v;
    for (const Open &o : opens) v.push_back(o.name);
    return v;
}
inline std::vector<int32_t> openpriorities() {
    std::vector<int32_t> v;
    for (const Open &o : opens) v.push_back(o.priority);
    return v;
}
inline std::vector<int32_t> readsizes() {
    std::vector<int32_t> v;
    for (const Read &r : reads) v.push_back(r.size);
    return v;
}

inline int32_t priorityNow() { return gFileDevice.executing ? gFileDevice.executing->priority : -1; }

inline void deliver() {
    ASSERT_TRUE(pending);
    pending = false;
    const Read &r = reads.back();
    const Bytes &data = files[static_cast<size_t>(r.file)].data;
    int32_t n = 0;
    if (r.offset < static_cast<int32_t>(data.size())) {
        n = std::min<int32_t>(r.size, static_cast<int32_t>(data.size()) - r.offset);
        std::memcpy(r.buffer, data.data() + r.offset, static_cast<size_t>(n));
    }
    bool ok = n == r.size && static_cast<int32_t>(reads.size()) - 1 != failread;
    completionthread = GetThreadId();
    iFILESYS_CommandCompleteCallback(ok ? 1 : 0);
}

// Makes reads immediate and finishes the read that is pending, if any.
inline void deliverall() {
    mode = IMMEDIATE;
    while (pending) deliver();
}

inline void devmain(void *) {
    for (;;) {
        WaitSema(devsema);
        if (devstop) ExitDeleteThread();
        THREAD_yieldticks(1);
        deliver();
    }
}

// The device thread for THREADED mode.
inline void startthread() {
    devsema = CreateSema(0, 64);
    devstop = false;
    ThreadParam p{devmain, devstack, sizeof devstack, nullptr, 12};
    devthread = CreateThread(&p);
    StartThread(devthread, nullptr);
}
inline void stopthread() {
    devstop = true;
    SignalSema(devsema);
    DeleteSema(devsema);
}

}  // namespace fakedev

int32_t FILEDEV_init(int32_t, int32_t discfiles) {
    availablefilesystems = discfiles ? 3 : 2;
    currentfilesystem = discfiles ? 1 : 2;
    return availablefilesystems;
}

int32_t FILEDEV_open(const char *name, int32_t mode, int32_t *handle) {
    fakedev::opens.push_back({name, mode, fakedev::priorityNow()});
    for (size_t i = 0; i < fakedev::files.size(); i++) {
        if (fakedev::files[i].name == name) {
            *handle = 0x02000000 | static_cast<int32_t>(i + 1);
            fakedev::openfiles++;
            return 1;
        }
    }
    *handle = 0;
    return 0;
}

int32_t FILEDEV_close(int32_t) {
    fakedev::openfiles--;
    return 0;
}

int32_t FILEDEV_getsize(int32_t handle) {
    size_t i = static_cast<size_t>(handle & 0xFFFFFF) - 1;
    return i < fakedev::files.size() ? static_cast<int32_t>(fakedev::files[i].data.size()) : -1;
}

int32_t FILEDEV_readreq(int32_t handle, void *buffer, int32_t offset, int32_t size) {
    EXPECT_FALSE(fakedev::pending) << "two reads at once";
    fakedev::reads.push_back(
        {(handle & 0xFFFFFF) - 1, static_cast<uint8_t *>(buffer), offset, size, fakedev::priorityNow()});
    fakedev::pending = true;
    if (fakedev::mode == fakedev::IMMEDIATE) fakedev::deliver();
    if (fakedev::mode == fakedev::THREADED) SignalSema(fakedev::devsema);
    return 1;
}

int32_t FILEDEV_write(int32_t handle, const void *buffer, int32_t offset, int32_t size, int32_t *written) {
    fakedev::Bytes &data = fakedev::files[static_cast<size_t>(handle & 0xFFFFFF) - 1].data;
    int32_t n = fakedev::shortwrite >= 0 && fakedev::shortwrite < size ? fakedev::shortwrite : size;
    if (data.size() < static_cast<size_t>(offset + n)) data.resize(static_cast<size_t>(offset + n));
    std::memcpy(data.data() + offset, buffer, static_cast<size_t>(n));
    if (written) *written = n;
    iFILESYS_CommandCompleteCallback(n == size ? 1 : 0);
    return n;
}

int32_t CDVD_init(int32_t, void *) { return 0; }
void CDVD_shutdown() {}
