// Background loads over the real file queue and a fake device whose reads
// finish when the test says so (or on a device thread): ids, the chain of
// reads and its limits, callbacks, release and cancel at every stage.
#include "core/asyncfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/filesys.h"
#include "core/mem.h"
#include "tests/core/fakefiledev.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

using fakedev::Bytes;
using fakedev::pattern;
using fakedev::readsizes;

// Ids passed to record, in call order. SetUp empties it, and tests clear it again before a step
// whose calls they count.
std::vector<uint32_t> called;
void record(uint32_t id) { called.push_back(id); }

// Each test runs on a table of eight load records above a queue of its own. The order of setup
// matters: the file queue comes up before the loader, and the free memory is measured around the
// loader's start, so that a test can tell a lost block from the table's own memory.
class AsyncFile : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        fakedev::reset();
        called.clear();
        ASSERT_EQ(FILESYS_init(8, 0, 16), 1);
        // Taken with the file queue up but no load table, so it is the level to return to after
        // ASYNCFILE_restore.
        initial = MEM_totalunused(0);
        ASSERT_EQ(ASYNCFILE_init(8, 0), 1);
        // The first block placed after the table leaves an alignment gap that
        // the table's block keeps; take it before measuring.
        MEM_free(MEM_alloc("warm", 16, 0));
        // Taken with the table in place: the level to return to once every load has been released
        // or cancelled.
        baseline = MEM_totalunused(0);
        fakedev::add("blocker", Bytes(64, 1));
    }
    void TearDown() override {
        // Outstanding reads are delivered first because the restore waits for loads in progress.
        // The device thread stops only after the restore, which may still need it to finish reads.
        // Open files are counted last, when no chain can still hold one.
        fakedev::deliverall();
        ASYNCFILE_restore();
        if (threaded) fakedev::stopthread();
        EXPECT_EQ(fakedev::openfiles, 0);
        FILESYS_restore();
    }
    // Holds the queue with a read of the blocker file until deliver().
    void block() {
        // The open must finish at once, so the device turns manual only after it. The read then
        // stays pending, and the open of a load started now waits behind it in the queue.
        ASSERT_EQ(FILESYS_opensync("blocker", 1, 100, &blocker), 1);
        fakedev::mode = fakedev::MANUAL;
        blockid = FILESYS_read(blocker, 0, blockbuf, 64, 100, nullptr);
        ASSERT_TRUE(fakedev::pending);
    }
    void unblock() {
        // The mode changes before the delivery, so that the operations queued behind the blocker
        // run straight through once its read ends.
        fakedev::mode = fakedev::IMMEDIATE;
        fakedev::deliver();
        FILESYS_completeop(blockid);
        FILESYS_closesync(blocker, 100);
    }

    int32_t initial = 0, baseline = 0;
    bool threaded = false;
    HANDLE_def *blocker = nullptr;
    uint32_t blockid = 0;
    uint8_t blockbuf[64];
};

// ------------------------------------------------------------ lifecycle and ids

TEST_F(AsyncFile, InitOnceForAtMost256Records) {
    // SetUp has already made a table, and a second init is refused while it exists.
    EXPECT_EQ(ASYNCFILE_init(8, 0), 0);
    ASYNCFILE_restore();
    EXPECT_EQ(MEM_totalunused(0), initial);
    for (int32_t n : {300, 257, 0, -1}) {
        SCOPED_TRACE(n);
        // A refused count must leave the free memory as it was, with nothing allocated on the way.
        EXPECT_EQ(ASYNCFILE_init(n, 0), 0);
        EXPECT_EQ(MEM_totalunused(0), initial);
    }
    fakedev::add("a", Bytes(10));
    // Without a table a load returns 0, the value that means no load, and a status query returns
    // -1. 256 is the smallest number an id can have: counter 1, record 0.
    EXPECT_EQ(ASYNCFILE_load("a", 0), 0u);
    EXPECT_EQ(ASYNCFILE_getstatus(256), -1);
    // 256 is the largest count because the record index has to fit the low byte of an id, 0 to
    // 255.
    EXPECT_EQ(ASYNCFILE_init(256, 0), 1);
    uint32_t id = ASYNCFILE_load("a", 0);
    EXPECT_NE(id, 0u);
    void *buffer = nullptr;
    EXPECT_EQ(ASYNCFILE_release(id, &buffer, nullptr), 1);
    MEM_free(buffer);
}

TEST_F(AsyncFile, IdsAndFreeQueueOrder) {
    fakedev::add("a", Bytes(100, 7));
    Bytes buf(100);
    std::vector<uint32_t> ids;
    for (int i = 0; i < 8; i++) ids.push_back(ASYNCFILE_loadat("a", buf.data(), 0));
    // All eight loads have finished by now, but a record stays taken until it is released, so a
    // ninth load gets 0.
    EXPECT_EQ(ASYNCFILE_loadat("a", buf.data(), 0), 0u);  // every record busy
    for (uint32_t i = 0; i < 8; i++) {
        // An id is the record index in the low byte with a load counter above it. Counter 3 on
        // record 2, for example, gives 3 * 256 + 2 = 770. The counter goes up by one for each
        // load, so a reused record gets a different id.
        EXPECT_EQ(ids[i] & 0xFF, i);
        EXPECT_GE(ids[i], 256u);
        if (i) {
            EXPECT_EQ(ids[i] >> 8, (ids[i - 1] >> 8) + 1);
        }
        EXPECT_EQ(ASYNCFILE_getstatus(ids[i]), 1);
    }
    // Freed records are reused first in, first out, under new ids.
    EXPECT_EQ(ASYNCFILE_release(ids[5], nullptr, nullptr), 1);
    EXPECT_EQ(ASYNCFILE_release(ids[2], nullptr, nullptr), 1);
    uint32_t again5 = ASYNCFILE_loadat("a", buf.data(), 0);
    uint32_t again2 = ASYNCFILE_loadat("a", buf.data(), 0);
    EXPECT_EQ(again5 & 0xFF, 5u);
    EXPECT_EQ(again2 & 0xFF, 2u);
    // The counter is shared by all records, not kept for each one. It continues from the eighth
    // load, and the refused ninth has not used up a number.
    EXPECT_EQ(again5 >> 8, (ids[7] >> 8) + 1);
    // Stale ids and ids below 256 name nothing.
    for (uint32_t stale : {ids[5], ids[2], 5u, 0u, (ids[0] & ~0xFFu) | 200u}) {
        // The list covers each way to miss: an old counter on a reused record (5 and 2), a counter
        // of zero (5 and 0), and a current counter with index 200 in a table of eight.
        SCOPED_TRACE(stale);
        EXPECT_EQ(ASYNCFILE_getstatus(stale), -1);
        EXPECT_EQ(ASYNCFILE_release(stale, nullptr, nullptr), -1);
        EXPECT_EQ(ASYNCFILE_cancel(stale), -1);
        ASYNCFILE_setcallback(stale, record);
    }
    EXPECT_TRUE(called.empty());
}

// ------------------------------------------------------------ the chain

TEST_F(AsyncFile, LoadsReadInPiecesAndEndOnAShortRead) {
    // A load is cut into pieces of 32768 bytes. 100000 bytes give three full pieces, 98304 in all,
    // and a last one of 1696. A maximum of 0 sets no limit, and one above the file size, such as
    // 40000 for 500 bytes, ends at the file's end.
    struct Case {
        int32_t filesize;
        int32_t maximum;  // -2: ASYNCFILE_load, else loadat's maximum
        int32_t loaded;
        std::vector<int32_t> reads;  // device reads (0-byte reads never reach it)
    } cases[] = {
        {100000, -2, 100000, {32768, 32768, 32768, 1696}},
        {65536, -2, 65536, {32768, 32768}},
        {0, -2, 0, {}},
        {50000, 1000, 1000, {1000}},
        {50000, 32768, 32768, {32768}},
        {50000, 0, 50000, {32768, 17232}},
        {500, 40000, 500, {500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.filesize) + " " + std::to_string(c.maximum));
        fakedev::reset();
        Bytes data = pattern(static_cast<size_t>(c.filesize), static_cast<uint32_t>(c.filesize));
        fakedev::add("file", data);
        // Larger than any loaded size in the table and filled with a marker, so that the byte just
        // past the loaded data shows whether a read went too far.
        Bytes mine(60000, 0xEE);
        uint32_t id = c.maximum == -2 ? ASYNCFILE_load("file", 0) : ASYNCFILE_loadat("file", mine.data(), c.maximum);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(ASYNCFILE_getstatus(id), 1);
        void *buffer = nullptr;
        int32_t size = -1;
        EXPECT_EQ(ASYNCFILE_release(id, &buffer, &size), 1);
        EXPECT_EQ(size, c.loaded);
        EXPECT_EQ(readsizes(), c.reads);
        ASSERT_NE(buffer, nullptr);
        if (c.loaded > 0) {
            EXPECT_EQ(std::memcmp(buffer, data.data(), static_cast<size_t>(c.loaded)), 0);
        }
        if (c.maximum == -2) {
            // The loader's own block has exactly the file's size. For the empty file it is still a
            // real block of size 0, which the caller frees.
            EXPECT_EQ(MEM_size(buffer), c.filesize);
            MEM_free(buffer);
        } else {
            EXPECT_EQ(buffer, mine.data());
            EXPECT_EQ(mine[static_cast<size_t>(c.loaded)], 0xEE);
        }
        ASSERT_EQ(fakedev::opens.size(), 1u);
        // The open is queued at 100 and the reads at 99, also the first one, since the load opened
        // the file itself.
        EXPECT_EQ(fakedev::opens[0].mode, 1);
        EXPECT_EQ(fakedev::opens[0].priority, 100);
        for (const fakedev::Read &r : fakedev::reads) EXPECT_EQ(r.priority, 99);
        EXPECT_EQ(fakedev::openfiles, 0);
        EXPECT_EQ(MEM_totalunused(0), baseline);
    }
}

TEST_F(AsyncFile, ReadOfAnOpenFileKeepsItOpen) {
    Bytes data = pattern(50000, 1);
    fakedev::add("file", data);
    HANDLE_def *h = nullptr;
    ASSERT_EQ(FILESYS_opensync("file", 1, 100, &h), 1);
    Bytes out(40000);
    // Here 100 is the offset in the file, not a priority. The 40000 bytes end at 40100, inside the
    // file, so the requested size ends the chain and not the end of the file.
    uint32_t id = ASYNCFILE_read(h, 100, out.data(), 40000);
    void *buffer = nullptr;
    int32_t size = 0;
    EXPECT_EQ(ASYNCFILE_release(id, &buffer, &size), 1);
    EXPECT_EQ(buffer, out.data());
    EXPECT_EQ(size, 40000);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + 100));
    ASSERT_EQ(fakedev::reads.size(), 2u);
    // With the file already open the first read takes the place of the open and goes in at 100.
    // The pieces after it go in at 99.
    EXPECT_EQ(fakedev::reads[0].priority, 100);
    EXPECT_EQ(fakedev::reads[1].priority, 99);
    EXPECT_EQ(fakedev::reads[1].size, 40000 - 32768);
    // The handle belongs to the caller: neither the end of the chain nor the release closes it.
    EXPECT_EQ(fakedev::openfiles, 1);
    FILESYS_closesync(h, 100);
}

TEST_F(AsyncFile, FailuresFinishWithNothing) {
    fakedev::add("file", pattern(70000, 2));
    struct Case {
        const char *label;
        const char *name;
        uint32_t flags;
        int32_t failread;
        int32_t loaded;
        bool block;  // a block is handed out
    } cases[] = {
        {"missing file", "missing", 0, -1, 0, false},
        {"no block", "file", 5, -1, 0, false},
        {"second read fails", "file", 0, 1, 32768, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        fakedev::reads.clear();
        // The index of the device read that fails, counted from 0, with -1 for none. Index 1 lets
        // the first 32768 bytes arrive and fails the second piece.
        fakedev::failread = c.failread;
        uint32_t id = ASYNCFILE_load(c.name, c.flags);
        // Both start with values the release must overwrite, so a result left unset would show up.
        void *buffer = reinterpret_cast<void *>(1);
        int32_t size = -1;
        // A failed load still counts as finished and releases with 1. The caller can tell the
        // failure only from the size and the block: after a failed second read it gets the block
        // with 32768 valid bytes and has to free it.
        EXPECT_EQ(ASYNCFILE_release(id, &buffer, &size), 1);
        EXPECT_EQ(size, c.loaded);
        EXPECT_EQ(buffer != nullptr, c.block);
        MEM_free(buffer);
        EXPECT_EQ(fakedev::openfiles, 0);
        EXPECT_EQ(MEM_totalunused(0), baseline);
    }
}

// ------------------------------------------------------------ callbacks

TEST_F(AsyncFile, CallbackRunsOnceBeforeOrAfterTheEnd) {
    fakedev::add("file", pattern(40000, 3));
    fakedev::mode = fakedev::MANUAL;
    // 40000 bytes need two reads, 32768 and 7232. The first delivery therefore must not run the
    // callback, and the second must.
    uint32_t id = ASYNCFILE_load("file", 0);
    EXPECT_EQ(ASYNCFILE_getstatus(id), 0);
    ASYNCFILE_setcallback(id, record);
    ASYNCFILE_setcallback(id, [](uint32_t) { called.push_back(0); });  // one is set already
    EXPECT_TRUE(called.empty());
    fakedev::deliver();
    EXPECT_TRUE(called.empty());
    fakedev::deliver();
    EXPECT_EQ(called, std::vector<uint32_t>{id});
    EXPECT_EQ(ASYNCFILE_getstatus(id), 1);

    // Set after the end: called before setcallback returns.
    called.clear();
    fakedev::mode = fakedev::IMMEDIATE;
    uint32_t done = ASYNCFILE_load("file", 0);
    EXPECT_EQ(ASYNCFILE_getstatus(done), 1);
    ASYNCFILE_setcallback(done, record);
    EXPECT_EQ(called, std::vector<uint32_t>{done});
    // A callback that has run is not run again by setting it once more on the same finished load.
    ASYNCFILE_setcallback(done, record);
    EXPECT_EQ(called.size(), 1u);

    for (uint32_t r : {id, done}) {
        void *buffer = nullptr;
        ASYNCFILE_release(r, &buffer, nullptr);
        MEM_free(buffer);
    }
    EXPECT_EQ(MEM_totalunused(0), baseline);
}

// ------------------------------------------------------------ cancel

TEST_F(AsyncFile, CancelWhileLoadingOrFinished) {
    fakedev::add("file", pattern(70000, 4));
    // The points at which a cancel can meet a load: its open still queued, a read in the device,
    // or the data complete but not released.
    enum Stage { BEFORE_OPEN, DURING_READ, FINISHED };
    struct Case {
        const char *label;
        Stage stage;
        bool own;
    } cases[] = {
        {"own block, open waiting", BEFORE_OPEN, true}, {"own block, read running", DURING_READ, true},
        {"own block, finished", FINISHED, true},        {"caller's buffer, open waiting", BEFORE_OPEN, false},
        {"caller's buffer, read running", DURING_READ, false},
    };
    Bytes mine(70000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        called.clear();
        if (c.stage == BEFORE_OPEN) block();
        if (c.stage == DURING_READ) fakedev::mode = fakedev::MANUAL;
        uint32_t id = c.own ? ASYNCFILE_load("file", 0) : ASYNCFILE_loadat("file", mine.data(), 0);
        ASSERT_NE(id, 0u);
        ASYNCFILE_setcallback(id, record);
        // On a finished load setcallback has just called record. That call is dropped here, so the
        // check at the end sees only calls caused by the cancel.
        if (c.stage == FINISHED) called.clear();
        EXPECT_EQ(ASYNCFILE_getstatus(id), c.stage == FINISHED ? 1 : 0);
        EXPECT_EQ(ASYNCFILE_cancel(id), 1);
        if (c.stage == BEFORE_OPEN) {
            // The id is dead for callers from the first cancel on, even though the queued open has
            // yet to run and wind down.
            EXPECT_EQ(ASYNCFILE_cancel(id), -1);  // already cancelled
            unblock();
        }
        if (c.stage == DURING_READ) {
            EXPECT_EQ(ASYNCFILE_cancel(id), -1);
            // The read in progress has to end before the file is closed and the memory is back, so
            // the checks below come after the delivery.
            fakedev::deliverall();
        }
        // Freed with its block; no callback; its id is gone.
        EXPECT_EQ(ASYNCFILE_getstatus(id), -1);
        EXPECT_EQ(ASYNCFILE_release(id, nullptr, nullptr), -1);
        EXPECT_TRUE(called.empty());
        EXPECT_EQ(fakedev::openfiles, 0);
        EXPECT_EQ(MEM_totalunused(0), baseline);
    }
}

// A release waiting on another thread (less urgent than the test's, so it
// runs only while the test waits).
struct Releaser {
    // The test's thread polls done while the other thread writes the results, hence the volatile
    // members.
    uint32_t id;
    void *buffer;
    int32_t size;
    volatile int32_t result;
    volatile bool done;
};

void releasermain(void *p) {
    Releaser *r = static_cast<Releaser *>(p);
    r->result = ASYNCFILE_release(r->id, &r->buffer, &r->size);
    // Set last: once the test sees done, the result, buffer and size are already filled in.
    r->done = true;
    ExitDeleteThread();
}

TEST_F(AsyncFile, CancelWithAReleaseWaiting) {
    fakedev::add("file", pattern(70000, 5));
    static uint8_t stack[4096];
    for (bool finishfirst : {false, true}) {
        SCOPED_TRACE(finishfirst ? "finished while the release waits" : "cancelled while loading");
        fakedev::mode = fakedev::MANUAL;
        // The buffer and size start with values that a cancelled release must replace with null
        // and 0.
        Releaser rel{ASYNCFILE_load("file", 0), reinterpret_cast<void *>(1), -1, 0, false};
        ThreadParam p{releasermain, stack, sizeof stack, &rel, 120};
        int32_t thread = CreateThread(&p);
        ASSERT_GT(thread, 0);
        StartThread(thread, &rel);
        THREAD_yieldticks(2);  // the release starts waiting
        ASSERT_FALSE(rel.done);
        if (finishfirst) {
            fakedev::deliverall();
            // The waiting thread has not run yet, so the load still reads as finished. Its data is
            // already promised to that release, and the cancel is refused.
            EXPECT_EQ(ASYNCFILE_getstatus(rel.id), 1);
            EXPECT_EQ(ASYNCFILE_cancel(rel.id), -1);
        } else {
            // Accepted, since the load is still running. The waiting release then returns -1 with
            // no block once the chain has wound down.
            EXPECT_EQ(ASYNCFILE_cancel(rel.id), 1);
            fakedev::deliverall();
        }
        while (!rel.done) THREAD_yieldticks(1);
        if (finishfirst) {
            EXPECT_EQ(rel.result, 1);
            EXPECT_EQ(rel.size, 70000);
            // Index 1, because SetUp added the blocker file first.
            EXPECT_EQ(std::memcmp(rel.buffer, fakedev::files[1].data.data(), 70000), 0);
            MEM_free(rel.buffer);
        } else {
            EXPECT_EQ(rel.result, -1);
            EXPECT_EQ(rel.buffer, nullptr);
            EXPECT_EQ(rel.size, 0);
        }
        EXPECT_EQ(ASYNCFILE_getstatus(rel.id), -1);
        EXPECT_EQ(MEM_totalunused(0), baseline);
    }
}

// ------------------------------------------------------------ background

TEST_F(AsyncFile, LoadsRunOnTheDeviceThreadAndRestoreWindsThemDown) {
    Bytes data = pattern(100000, 6);
    fakedev::add("file", data);
    uint32_t finished = ASYNCFILE_load("file", 0);  // done at once, never released
    fakedev::startthread();
    // Tells TearDown to stop the device thread after its restore.
    threaded = true;
    fakedev::mode = fakedev::THREADED;

    // A release on the main thread waits through the device thread's work.
    uint32_t id = ASYNCFILE_load("file", 0);
    EXPECT_EQ(ASYNCFILE_getstatus(id), 0);
    void *buffer = nullptr;
    int32_t size = 0;
    EXPECT_EQ(ASYNCFILE_release(id, &buffer, &size), 1);
    ASSERT_EQ(size, 100000);
    EXPECT_EQ(std::memcmp(buffer, data.data(), 100000), 0);
    MEM_free(buffer);

    // Two loads in progress and a finished one: restore cancels them all,
    // waits for the chains to close their files and frees every block.
    EXPECT_NE(ASYNCFILE_load("file", 0), 0u);
    EXPECT_NE(ASYNCFILE_load("file", 0), 0u);
    EXPECT_EQ(ASYNCFILE_getstatus(finished), 1);
    // TearDown calls the restore again, this time with no table left.
    ASYNCFILE_restore();
    EXPECT_EQ(fakedev::openfiles, 0);
    // Compared with initial and not baseline, because the table itself has been freed along with
    // the blocks.
    EXPECT_EQ(MEM_totalunused(0), initial);
    EXPECT_EQ(ASYNCFILE_getstatus(finished), -1);
}

}  // namespace
