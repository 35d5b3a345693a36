// The file-system queue over the fake device layer: reads finish when the
// test says so (manual), before the request returns (immediate), or on a
// device thread of their own (threaded).
#include "core/filesys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/print.h"
#include "platform/kernel/kernel.h"
#include "tests/core/fakefiledev.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

// ------------------------------------------------------------ helpers

namespace {

using fakedev::Bytes;

// Adds no terminating zero, so the size of a file made this way equals the length of its text.
Bytes text(const std::string &s) { return Bytes(s.begin(), s.end()); }

// Stores the highest byte first: 0x01020304 becomes 01 02 03 04. The four bytes must already exist
// in b; nothing is appended.
void be32(Bytes &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// A "BIGF" archive built byte by byte.
Bytes bigf(const std::vector<std::pair<std::string, Bytes>> &members) {
    // The directory is 16 fixed bytes plus, for each member, an offset, a size and a name with its
    // zero. One member "m" holding "x" gives 16 + 8 + 2 = 26, and a file of 27 bytes.
    size_t hsize = 16;
    for (auto &m : members) hsize += 8 + m.first.size() + 1;
    Bytes b(hsize, 0);
    std::memcpy(b.data(), "BIGF", 4);
    be32(b, 8, static_cast<uint32_t>(members.size()));
    be32(b, 12, static_cast<uint32_t>(hsize));
    size_t pos = 16;
    for (auto &m : members) {
        // b.size() is read before the member's data is appended, so it is the offset from the
        // start of the archive at which that data will begin. The first member therefore starts
        // right after the directory.
        be32(b, pos, static_cast<uint32_t>(b.size()));
        be32(b, pos + 4, static_cast<uint32_t>(m.second.size()));
        std::memcpy(b.data() + pos + 8, m.first.c_str(), m.first.size() + 1);
        pos += 8 + m.first.size() + 1;
        b.insert(b.end(), m.second.begin(), m.second.end());
    }
    // The total size can be filled in only now that the last member's data is in place.
    be32(b, 4, static_cast<uint32_t>(b.size()));
    return b;
}

// An entry whose device is 0 counts as free. Tests compare the number before and after an
// operation to find handles that were not given back.
int32_t freehandles() {
    int32_t n = 0;
    for (int32_t i = 0; i < gFileDevice.handles; i++) n += gFileDevice.handletable[i].device == 0;
    return n;
}

std::vector<int> order;  // tags of finished operations, in finishing order
// Frees the operation from within its own callback, so a test that uses this must not expect the
// id to remain valid once the tag is in order.
void logcallback(uint32_t id, int32_t, void *user) {
    order.push_back(static_cast<int>(reinterpret_cast<intptr_t>(user)));
    FILESYS_completeop(id);
}
void *tag(int t) { return reinterpret_cast<void *>(static_cast<intptr_t>(t)); }

// Starts each test with an empty queue of 16 operations and 8 handles over a reset fake device
// that already holds the 64-byte file "blocker".
class FileSys : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        fakedev::reset();
        order.clear();
        fakedev::add("blocker", Bytes(64, 1));
        ASSERT_EQ(FILESYS_init(8, 0, 16), 1);
        // A second start while the first is running is refused with 0 and must leave the running
        // one usable.
        ASSERT_EQ(FILESYS_init(8, 0, 16), 0);
        // Taken after the start, so the queue's own memory is not counted; a test that ends at
        // this figure has given back what it allocated since.
        baseline = MEM_totalunused(0);
    }
    void TearDown() override {
        // Reads the fake device still holds are finished first, so that none of them completes
        // into a queue that has been taken down.
        fakedev::deliverall();
        FILESYS_restore();
    }

    HANDLE_def *open(const char *name, int32_t mode = 1) {
        HANDLE_def *h = nullptr;
        FILESYS_opensync(name, mode, 100, &h);
        return h;
    }
    // Starts a read that holds the queue until fakedev::deliver().
    uint32_t block(int32_t priority = 100) {
        // The file is opened anew on each call, so a test that blocks repeatedly or counts handles
        // has to close blockerfile itself. The device mode stays MANUAL afterwards: later reads
        // are held too until the test changes it.
        blockerfile = open("blocker");
        fakedev::mode = fakedev::MANUAL;
        uint32_t id = FILESYS_read(blockerfile, 0, blockbuf, 64, priority, nullptr);
        EXPECT_TRUE(fakedev::pending);
        return id;
    }
    std::string readall(HANDLE_def *h) {
        std::string s(h->size, '?');
        EXPECT_EQ(FILESYS_readsync(h, 0, s.data(), h->size, 100), h->size);
        return s;
    }
    HANDLE_def *mount(const char *name) {
        HANDLE_def *h = nullptr;
        FILESYS_addbigsync(name, 0, 100, &h);
        return h;
    }

    int32_t baseline = 0;
    HANDLE_def *blockerfile = nullptr;
    // A member and not a local of block(), because the read is still under way when that function
    // returns.
    uint8_t blockbuf[64];
};

// ------------------------------------------------------------ ordering

struct OrderCase {
    std::vector<int32_t> priorities;
    std::vector<int> expected;
};

// Lower numbers run first, and equal ones in order of arrival. For {100, 50, 100, 50} the two 50s
// run as 1 and 3, then the two 100s as 0 and 2.
TEST_F(FileSys, QueueOrderByPriorityFifoAmongEquals) {
    OrderCase cases[] = {
        {{100, 100, 100}, {0, 1, 2}},
        {{100, 50, 100, 50}, {1, 3, 0, 2}},
        {{150, 100, 200, 100, 0}, {4, 1, 3, 0, 2}},
    };
    for (const OrderCase &c : cases) {
        order.clear();
        uint32_t blocker = block(100);
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < c.priorities.size(); i++) {
            ids.push_back(FILESYS_null(nullptr, c.priorities[i], tag(static_cast<int>(i))));
            FILESYS_callbackop(ids.back(), logcallback);
        }
        // Even priority 0 does not overtake the operation that executes.
        for (uint32_t id : ids) EXPECT_EQ(FILESYS_opstatus(id), 0);
        // The blocking read is executing and is not counted as waiting, so the figure is exactly
        // the number of null operations queued.
        EXPECT_EQ(gFileDevice.waiting, static_cast<int32_t>(ids.size()));
        // Ending the one read lets the whole queue run: null operations need no device, so each
        // ends and starts the next before order is compared.
        fakedev::deliver();
        EXPECT_EQ(FILESYS_waitop(blocker), 1);
        FILESYS_completeop(blocker);
        EXPECT_EQ(order, c.expected);
        FILESYS_closesync(blockerfile, 100);
    }
}

TEST_F(FileSys, PriorityChangeMovesAWaitingOperation) {
    uint32_t blocker = block();
    uint32_t a = FILESYS_null(nullptr, 100, tag(0));
    uint32_t b = FILESYS_null(nullptr, 100, tag(1));
    uint32_t c = FILESYS_null(nullptr, 100, tag(2));
    for (uint32_t id : {a, b, c}) FILESYS_callbackop(id, logcallback);
    // c goes to 10 and a to 200 while b stays at 100, so the arrival order 0, 1, 2 turns into 2,
    // 1, 0.
    FILESYS_priorityop(c, 10);
    FILESYS_priorityop(a, 200);
    FILESYS_priorityop(blocker, 0);  // executing: nothing moves
    fakedev::deliver();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    FILESYS_completeop(blocker);
}

TEST_F(FileSys, CeilingHoldsLaterOperationsAndAtomicRestoresIt) {
    // The ceiling lets through priorities up to and including its value: 100 runs at once, 150
    // waits although nothing else is executing.
    FILESYS_setminpriority(100);
    uint32_t slow = FILESYS_null(nullptr, 150, tag(0));
    FILESYS_callbackop(slow, logcallback);
    uint32_t fast = FILESYS_null(nullptr, 100, tag(1));
    FILESYS_callbackop(fast, logcallback);
    EXPECT_EQ(order, (std::vector<int>{1}));
    // Raising the ceiling has to start the held operation itself, since no other request or
    // completion follows that would.
    FILESYS_setminpriority(255);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));

    // The 150 operation waits behind an executing read; inside the atomic
    // section the read ends but the 150 one must not start; after it the old
    // ceiling is back and the queue restarts though fn queued nothing.
    order.clear();
    uint32_t blocker = block(100);
    slow = FILESYS_null(nullptr, 150, tag(2));
    FILESYS_callbackop(slow, logcallback);
    struct Arg {
        uint32_t blocker, slow;
        // The starting values 0 and 9 differ from what is expected, so the checks below fail if
        // the function never ran.
        int32_t ceiling, slowstatus;
    } arg{blocker, slow, 0, 9};
    // The function is called with the priority, 100, and its return value comes back as the
    // result, hence 101. It has no captures, so the test's state reaches it through the pointer.
    int32_t r = FILESYS_atomic(
        [](int32_t priority, void *p) {
            Arg *a = static_cast<Arg *>(p);
            a->ceiling = gFileDevice.ceiling;
            // The read ends inside the section, which leaves the queue idle with the 150 operation
            // at its head. Its status must still be 0, because the section has lowered the ceiling
            // to 100.
            fakedev::deliver();
            FILESYS_completeop(a->blocker);
            a->slowstatus = FILESYS_opstatus(a->slow);
            return priority + 1;
        },
        0, 100, &arg);
    EXPECT_EQ(r, 101);
    EXPECT_EQ(arg.ceiling, 100);
    EXPECT_EQ(arg.slowstatus, 0);
    EXPECT_EQ(gFileDevice.ceiling, 255);
    EXPECT_EQ(order, (std::vector<int>{2}));
}

// ------------------------------------------------------------ cancelling

TEST_F(FileSys, CancelTable) {
    // A status of -1 means cancelled and 1 means done. A close runs in spite of the cancel, as
    // dropping it would leave its handle taken.
    fakedev::add("data", text("0123456789"));
    HANDLE_def *data = open("data");
    ASSERT_NE(data, nullptr);
    char buf[16];
    enum What { NULLOP, READ, OPEN, CLOSE, EXECUTING };
    struct Case {
        const char *label;
        What what;
        int32_t status;
    } cases[] = {
        {"waiting null", NULLOP, -1}, {"waiting read", READ, -1}, {"waiting open", OPEN, -1},
        {"close is not cancellable", CLOSE, 1}, {"executing read", EXECUTING, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Counted before extra is opened, so in the close row the figure is reached again only if
        // the close really ran.
        int32_t handlesbefore = freehandles();
        HANDLE_def *extra = c.what == CLOSE ? open("data") : nullptr;
        uint32_t blocker = block();
        // Counted after the blocking read has started, so that read is not mistaken for one made
        // by the cancelled operation.
        size_t readsbefore = fakedev::reads.size();
        uint32_t id = 0;
        switch (c.what) {
        case NULLOP: id = FILESYS_null(nullptr, 100, tag(7)); break;
        case READ: id = FILESYS_read(data, 0, buf, 10, 100, tag(7)); break;
        case OPEN: id = FILESYS_open("data", 1, 100, tag(7)); break;
        case CLOSE: id = FILESYS_close(extra, 100, tag(7)); break;
        case EXECUTING: id = blocker; break;
        }
        // Records the status in place of the tag and does not complete the operation, so the id is
        // still valid for the wait and the completion below.
        FILESYS_callbackop(id, [](uint32_t, int32_t status, void *) { order.push_back(status); });
        order.clear();
        // The cancel comes while the blocking read still executes. For the executing row the
        // device read cannot be taken back: it is delivered as usual, but the operation ends as
        // -1.
        FILESYS_cancelop(id);
        FILESYS_cancelop(0);
        fakedev::deliver();
        EXPECT_EQ(FILESYS_waitop(id), c.status);
        EXPECT_EQ(order, std::vector<int>{c.status});
        EXPECT_EQ(FILESYS_completeop(id), c.what == CLOSE ? 1 : 0);
        // In the executing row id is the blocker, which has already been completed by the line
        // above.
        if (id != blocker) FILESYS_completeop(blocker);
        // Cancelled before they ran: no device read, no handle kept.
        EXPECT_EQ(fakedev::reads.size(), readsbefore);
        FILESYS_closesync(blockerfile, 100);
        // Undoes the MANUAL mode that block() left behind.
        fakedev::mode = fakedev::IMMEDIATE;
        EXPECT_EQ(freehandles(), handlesbefore);
    }
    EXPECT_EQ(fakedev::openfiles, 1);
}

// ------------------------------------------------------------ results

TEST_F(FileSys, ImmediateResults) {
    fakedev::add("ten", text("0123456789"));
    HANDLE_def *h = open("ten");
    ASSERT_NE(h, nullptr);
    char buf[32];
    struct Case {
        const char *label;
        uint32_t id;
        int32_t status, error, result;
        // The initialisers run from top to bottom, so the 14 operations have been issued before
        // the first check. None is completed until the loop, so together they hold 14 of the 16
        // operation slots; rows added here have to fit in the rest.
        size_t reads;  // device reads made for it
    } cases[] = {
        {"read at end", FILESYS_read(h, 10, buf, 5, 100, nullptr), 1, 0, 0, 0},
        {"read past end", FILESYS_read(h, 50, buf, 5, 100, nullptr), 1, 0, 0, 0},
        {"zero-byte read", FILESYS_read(h, 0, buf, 0, 100, nullptr), 1, 0, 0, 0},
        {"clipped read", FILESYS_read(h, 6, buf, 30, 100, nullptr), 1, 0, 4, 1},
        {"negative offset", FILESYS_read(h, -4, buf, 4, 100, nullptr), -2, 0, 0, 0},
        {"read without handle", FILESYS_read(nullptr, 0, buf, 4, 100, nullptr), -2, 6, 0, 0},
        {"size", FILESYS_size(h, 100, nullptr), 1, 0, 10, 0},
        {"size without handle", FILESYS_size(nullptr, 100, nullptr), -2, 6, 0, 0},
        {"write negative offset", FILESYS_write(h, -1, buf, 1, 100, nullptr), -2, 0, 0, 0},
        {"write without handle", FILESYS_write(nullptr, 0, buf, 1, 100, nullptr), -2, 6, 0, 0},
        {"null", FILESYS_null(nullptr, 100, nullptr), 1, 0, 1, 0},
        {"exists", FILESYS_exists("ten", 100, nullptr), 1, 0, 1, 0},
        {"exists missing", FILESYS_exists("eleven", 100, nullptr), -2, 0, 0, 0},
        {"open missing", FILESYS_open("eleven", 1, 100, nullptr), -2, 0, 0, 0},
    };
    // The device's log covers the whole table by now, so the per-row counts can only be checked as
    // a sum.
    size_t reads = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FILESYS_opstatus(c.id), c.status);
        EXPECT_EQ(FILESYS_operror(c.id), c.error);
        EXPECT_EQ(FILESYS_completeop(c.id), c.result);
        reads += c.reads;
    }
    EXPECT_EQ(fakedev::reads.size(), reads);
    // The clipped read asks for 30 bytes at offset 6 of 10 and gets the 4 that are left. It is the
    // one row that reaches the device, so no other has written to buf.
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(fakedev::openfiles, 1);  // exists closed what it found
    EXPECT_EQ(freehandles(), gFileDevice.handles - 1);
}

TEST_F(FileSys, CallbackRunsOnceWhetherSetBeforeOrAfterTheEnd) {
    // Static because a lambda passed as a plain function pointer cannot capture locals.
    static int calls;
    static int32_t lastStatus;
    static void *lastUser;
    auto cb = [](uint32_t, int32_t status, void *user) {
        calls++;
        lastStatus = status;
        lastUser = user;
    };
    calls = 0;
    uint32_t size = FILESYS_size(open("blocker"), 100, tag(5));
    EXPECT_EQ(FILESYS_opstatus(size), 1);
    // The size query has already ended here, so setting the callback must call it at once;
    // otherwise the caller would wait for an end that has passed.
    FILESYS_callbackop(size, cb);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastStatus, 1);
    EXPECT_EQ(lastUser, tag(5));
    EXPECT_EQ(FILESYS_completeop(size), 64);

    calls = 0;
    uint32_t blocker = block();
    FILESYS_callbackop(blocker, cb);
    EXPECT_EQ(calls, 0);
    // failread is an index into the log of device reads. The blocking read is already logged, so
    // its index is the size less one, and the delivery that follows makes it fail.
    fakedev::failread = static_cast<int32_t>(fakedev::reads.size()) - 1;
    fakedev::deliver();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastStatus, -2);
}

TEST_F(FileSys, InvalidAndPendingIds) {
    uint32_t blocker = block();
    uint32_t pending = FILESYS_null(nullptr, 100, tag(3));
    // Still pending: completing it frees nothing and returns 0.
    EXPECT_EQ(FILESYS_completeop(pending), 0);
    EXPECT_EQ(FILESYS_opstatus(pending), 0);
    // The user pointer can be read while the operation still waits, not just from its callback.
    EXPECT_EQ(FILESYS_opuserdata(pending), tag(3));
    fakedev::deliver();
    EXPECT_EQ(FILESYS_opstatus(pending), 1);
    EXPECT_EQ(FILESYS_completeop(pending), 1);
    FILESYS_completeop(blocker);

    uint32_t stale = pending;
    // Apart from 0, these are variations of an id that was once valid: the same one after its
    // completion, one with slot 255, one with slot 16, the first past the table of 16, and one
    // with a bit of its kind flipped, 7 to 6. A look-up must compare the whole id, not just the
    // slot.
    uint32_t invalid[] = {0, stale, (stale & 0x00FFFFFF) | 0xFF000000u, (stale & 0x00FFFFFF) | 16u << 24,
                          stale ^ 0x00100000u};
    for (uint32_t id : invalid) {
        SCOPED_TRACE(id);
        // Status and wait both give -3 for an unknown id, so the wait returns at once and does not
        // block. The other calls return empty values or do nothing, and the callback is never run.
        EXPECT_EQ(FILESYS_opstatus(id), -3);
        EXPECT_EQ(FILESYS_waitop(id), -3);
        EXPECT_EQ(FILESYS_operror(id), 0);
        EXPECT_EQ(FILESYS_opuserdata(id), nullptr);
        EXPECT_EQ(FILESYS_completeop(id), 0);
        FILESYS_cancelop(id);
        FILESYS_priorityop(id, 1);
        FILESYS_callbackop(id, logcallback);
    }
    EXPECT_TRUE(order.empty());
}

// A block of FILESYS_overhead bytes is all that FILESYS_initadr writes, for
// arguments that take their defaults as well (it used to clear the
// defaults' 260 KB past a block sized for no disc files).
TEST_F(FileSys, TheBlockItIsGivenIsAllItWrites) {
    // The fixture's own system must be down first, or the starts below would be refused.
    FILESYS_restore();
    // Zero arguments take the defaults 16, 1000 and 32, and the number of operations is capped at
    // 256, as many as the 8-bit slot field of an id can tell apart.
    EXPECT_EQ(FILESYS_overhead(0, 0, 0), FILESYS_overhead(16, 1000, 32));
    EXPECT_EQ(FILESYS_overhead(8, 1000, 999), FILESYS_overhead(8, 1000, 256));
    for (const int32_t discfiles : {0, 3}) {
        SCOPED_TRACE(discfiles);
        const size_t size = static_cast<size_t>(FILESYS_overhead(8, discfiles, 16));
        // The 4096 bytes after the block are a guard area. All of them must still hold 0xA5 once
        // the start has cleared and laid out its tables.
        std::vector<uint8_t> block(size + 4096, 0xA5);
        ASSERT_EQ(FILESYS_initadr(8, discfiles, 16, block.data()), 1);
        EXPECT_EQ(std::count(block.begin() + static_cast<ptrdiff_t>(size), block.end(), 0xA5), 4096);
        FILESYS_restore();
    }
    // Puts the fixture's system back, which TearDown will shut down.
    ASSERT_EQ(FILESYS_init(8, 0, 16), 1);
}

TEST_F(FileSys, IdLayoutAndSequenceWrap) {
    EXPECT_EQ(FILESYS_overhead(20, 1200, 30), 328464);
    uint32_t first = FILESYS_null(nullptr, 100, nullptr);
    // An id holds the sequence number in its low 20 bits, the kind of operation in the next 4 and
    // the slot in the top 8. A null operation is kind 7 and a size query kind 6; the first free
    // slot is 0.
    EXPECT_EQ(first >> 20 & 0xF, 7u);
    EXPECT_EQ(first >> 24, 0u);
    FILESYS_completeop(first);
    // Two operations before the counter's last value: the third after them
    // takes sequence number 1.
    iFILESYS_setsequence(0xFFFFE);
    for (uint32_t want : {0xFFFFEu, 0xFFFFFu}) {
        // No block() has run in this test, so blockerfile is null and the query fails. Failed
        // operations still take a slot and a sequence number, which is enough here.
        uint32_t id = FILESYS_size(blockerfile, 100, nullptr);
        EXPECT_EQ(id & 0xFFFFF, want);
        FILESYS_completeop(id);
    }
    uint32_t last = FILESYS_size(nullptr, 100, nullptr);
    // After 0xFFFFF the counter goes to 1 and passes over 0.
    EXPECT_EQ(last & 0xFFFFF, 1u);
    EXPECT_EQ(last >> 20 & 0xF, 6u);
    EXPECT_EQ(FILESYS_opstatus(last), -2);
}

// ------------------------------------------------------------ names

TEST_F(FileSys, NamesKeepTo255Characters) {
    std::string n255(255, 'a'), n256(256, 'b');
    fakedev::add(n255, text("x"));
    HANDLE_def *h = open(n255.c_str());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::string(h->name), n255);
    // The device's log of opens must not grow for the longer name: it is refused before the device
    // is asked, and not cut to 255 characters, which could open another file.
    size_t asked = fakedev::opens.size();
    uint32_t id = FILESYS_open(n256.c_str(), 1, 100, nullptr);
    EXPECT_EQ(FILESYS_opstatus(id), -2);
    EXPECT_EQ(FILESYS_completeop(id), 0);
    EXPECT_EQ(FILESYS_existssync(n256.c_str(), 100), 0);
    EXPECT_EQ(fakedev::opens.size(), asked);
    EXPECT_EQ(freehandles(), gFileDevice.handles - 1);
}

TEST_F(FileSys, CurrentPath) {
    struct Case {
        std::string path;
        // The rows build on each other, since a refused path leaves the directory of the row
        // before in place. The stored directory ends in a slash, which counts towards the limit:
        // 254 letters and an added slash make 255 and fit, 255 letters would need 256 and do not.
        // A device prefix is not stored, so it does not count.
        int32_t result;
        const char *directory;
        int32_t device;
    } cases[] = {
        {"host0:qurodemo", 1, "qurodemo/", 2},
        {"cd:qurodemo", 0, "qurodemo/", 2},  // no disc: ignored
        {"data/", 1, "data/", 2},
        {"", 1, "", 2},
        {std::string(254, 'd'), 1, nullptr, 2},
        {std::string(255, 'e'), 0, nullptr, 2},
        {"host0:" + std::string(254, 'f') + "/", 1, nullptr, 2},
    };
    char out[FILESYS_NAMEMAX];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.substr(0, 20));
        std::string before = currentdirectory;
        EXPECT_EQ(FILESYS_setcurrentpath(c.path.c_str()), c.result);
        // Without a colon find gives npos, and npos + 1 wraps to 0, so substr takes the whole
        // path. A row that is refused expects the directory it found.
        std::string want = c.directory ? c.directory : c.result ? c.path.substr(c.path.find(':') + 1) : before;
        if (!c.directory && c.result && want.back() != '/') want += '/';
        EXPECT_EQ(std::string(FILESYS_getcurrentpath(out)), want);
        EXPECT_EQ(currentfilesystem, c.device);
    }
}

TEST_F(FileSys, NameFormsWithTwoArchivesHoldingTheSameMember) {
    fakedev::add("A.big", bigf({{"shared.txt", text("from A")}, {"onlyA", text("A only")}}));
    fakedev::add("B.big", bigf({{"Shared.TXT", text("from B")}, {"onlyB", text("B only")}}));
    fakedev::add("shared.txt", text("from device"));
    ASSERT_NE(mount("A.big"), nullptr);
    ASSERT_NE(mount("B.big"), nullptr);
    // "|name" looks through the mounted archives, the last one mounted first, so B wins.
    // "A.big|name" looks in that archive alone. Archive names are compared with case and member
    // names without it. A plain name tries the device first and falls back to the archives in
    // modes 1 and 3, but not in mode 0.
    struct Case {
        const char *name;
        int32_t mode;
        const char *content;  // null: not found
    } cases[] = {
        {"|shared.txt", 1, "from B"},        {"A.big|shared.txt", 1, "from A"},
        {"A.big|SHARED.txt", 0, "from A"},   {"a.big|shared.txt", 1, nullptr},
        {"A.big|onlyB", 1, nullptr},         {"C.big|shared.txt", 1, nullptr},
        {"shared.txt", 1, "from device"},    {"onlyA", 1, "A only"},
        {"ONLYB", 3, "B only"},              {"onlyA", 0, nullptr},
        {"|missing", 1, nullptr},            {"|", 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE_def *h = open(c.name, c.mode);
        int32_t size = -1;
        // Asks for the same name without the queue and must agree with the open. size starts at
        // -1, so the 0 on failure shows that it was written.
        int32_t info = FILESYS_bypassqueuefileinfo(c.name, c.mode, &size);
        if (!c.content) {
            EXPECT_EQ(h, nullptr);
            EXPECT_EQ(info, 0);
            EXPECT_EQ(size, 0);
            continue;
        }
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(readall(h), c.content);
        EXPECT_EQ(info, 1);
        EXPECT_EQ(size, static_cast<int32_t>(std::strlen(c.content)));
        EXPECT_EQ(FILESYS_closesync(h, 100), 1);
    }
    // Opened members must add no device file of their own, and the plain shared.txt was closed in
    // the loop.
    EXPECT_EQ(fakedev::openfiles, 2);  // the two archives
}

// ------------------------------------------------------------ mounting

TEST_F(FileSys, MountAndUnmount) {
    fakedev::add("a.big", bigf({{"m1", text("member one")}, {"m2", text("two")}}));
    HANDLE_def *a = mount("a.big");
    ASSERT_NE(a, nullptr);
    // Mounting twice gives the same handle and keeps no count, so the single unmount below is
    // enough to remove the archive.
    EXPECT_EQ(mount("a.big"), a);  // the same archive, not counted

    // A member still open: error 8 and nothing changes.
    HANDLE_def *m = open("a.big|m1");
    ASSERT_NE(m, nullptr);
    uint32_t id = FILESYS_delbig(a, 100, nullptr);
    EXPECT_EQ(FILESYS_waitop(id), -2);
    EXPECT_EQ(FILESYS_operror(id), 8);
    FILESYS_completeop(id);
    // The refused unmount must leave the member readable, so it is read after the failure and not
    // before.
    EXPECT_EQ(readall(m), "member one");
    FILESYS_closesync(m, 100);

    // The unmount's close waits behind a read; cancelling the unmount
    // changes nothing.
    uint32_t blocker = block();
    id = FILESYS_delbig(a, 100, nullptr);
    // The cancel comes while the unmount waits for its close. It has no effect, and the operation
    // still ends with status 1.
    FILESYS_cancelop(id);
    fakedev::deliver();
    EXPECT_EQ(FILESYS_waitop(id), 1);
    EXPECT_EQ(FILESYS_completeop(id), 1);
    FILESYS_completeop(blocker);
    FILESYS_closesync(blockerfile, 100);
    // Once the archive is gone, its members are no longer found by name.
    EXPECT_EQ(open("|m1"), nullptr);
    EXPECT_EQ(fakedev::openfiles, 0);

    // Not mounted (any more): error 5.
    id = FILESYS_delbig(a, 100, nullptr);
    EXPECT_EQ(FILESYS_waitop(id), -2);
    EXPECT_EQ(FILESYS_operror(id), 5);
    FILESYS_completeop(id);
    // The memory for the directory and the archive's handle must both be back, also after the
    // second mount and the two failed unmounts.
    EXPECT_EQ(MEM_totalunused(0), baseline);
    EXPECT_EQ(freehandles(), gFileDevice.handles);
}

TEST_F(FileSys, ArchiveInsideAnArchive) {
    Bytes inner = bigf({{"deep.txt", text("deep data")}});
    fakedev::add("outer.big", bigf({{"pad", text("padding")}, {"inner.big", inner}}));
    HANDLE_def *outer = mount("outer.big");
    ASSERT_NE(outer, nullptr);
    HANDLE_def *in = mount("outer.big|inner.big");
    ASSERT_NE(in, nullptr);
    HANDLE_def *deep = open("|deep.txt");
    ASSERT_NE(deep, nullptr);
    // The right text comes back only if the member's offset in the inner archive is added to the
    // inner archive's own offset in the outer one; the "pad" member keeps that second offset from
    // being the very first data byte.
    EXPECT_EQ(readall(deep), "deep data");
    FILESYS_closesync(deep, 100);

    // The outer archive holds the mounted inner one open.
    EXPECT_EQ(FILESYS_delbigsync(outer, 100), 0);
    // The inner archive is a member: unmounted all the same, reported failed.
    uint32_t id = FILESYS_delbig(in, 100, nullptr);
    EXPECT_EQ(FILESYS_waitop(id), -2);
    // Error 7 comes with a finished unmount: the member is gone on the next line, and the outer
    // archive can then be removed, so nothing holds it open any longer. A caller must not take
    // this failure as a reason to retry.
    EXPECT_EQ(FILESYS_operror(id), 7);
    FILESYS_completeop(id);
    EXPECT_EQ(open("|deep.txt"), nullptr);
    EXPECT_EQ(FILESYS_delbigsync(outer, 100), 1);
    EXPECT_EQ(MEM_totalunused(0), baseline);
}

TEST_F(FileSys, MountFailures) {
    Bytes toolarge = bigf({{"m", text("x")}});
    // Claims a directory one byte longer than the file itself. The other altered archive claims 8
    // bytes, less than the fixed 16-byte start.
    be32(toolarge, 12, static_cast<uint32_t>(toolarge.size() + 1));
    Bytes tiny = bigf({{"m", text("x")}});
    be32(tiny, 12, 8);
    fakedev::add("junk.big", text("hello, not an archive"));
    fakedev::add("short.big", text("BIG"));
    fakedev::add("toolarge.big", toolarge);
    fakedev::add("tiny.big", tiny);
    fakedev::add("outside.big", bigf({{"m", text("x")}}));
    static const std::string longname(300, 'n');
    // Error 4 stands for a file that could not be opened, including the 300-character name; an
    // archive that opened but has unusable contents fails with error 0. In both cases the file and
    // the handle must be given back.
    struct Case {
        const char *name;
        int32_t error;
    } cases[] = {{"missing.big", 4}, {"junk.big", 0},     {"short.big", 0},
                 {"toolarge.big", 0}, {"tiny.big", 0}, {longname.c_str(), 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t id = FILESYS_addbig(c.name, 0, 100, nullptr);
        EXPECT_EQ(FILESYS_waitop(id), -2);
        EXPECT_EQ(FILESYS_operror(id), c.error);
        EXPECT_EQ(FILESYS_completeop(id), 0);
        EXPECT_EQ(gFileDevice.bigs, nullptr);
        EXPECT_EQ(fakedev::openfiles, 0);
    }
    EXPECT_EQ(freehandles(), gFileDevice.handles);
    EXPECT_EQ(MEM_totalunused(0), baseline);

    // An entry pointing past the end of the archive file is not opened; the
    // archive is named as damaged when it is mounted, before any look-up.
    Bytes &outside = fakedev::files.back().data;
    // Offset 16 + 4 is the size field of the first entry. Its data starts at 26 in a file of 27
    // bytes, so a size of 2 ends at 28, one byte too far. This works on the last file added, so
    // outside.big has to stay last in the list above.
    be32(outside, 16 + 4, 2);
    // Static so that the output function, which cannot capture, is able to reach it.
    static std::string said;
    said.clear();
    PRINT_setdevicename(5, "said", [](int32_t channel, const char *text) {
        if (channel == 7) said += text;
    });
    // The output device and the channel each have their own switch, and both are turned on before
    // the mount that prints the message.
    PRINT_setdevicestate(5, 1);
    PRINT_setchannelstate(7, 1);
    HANDLE_def *a = mount("outside.big");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(said.find("outside.big is damaged (member 0 (\"m\") lies outside it)\n"), std::string::npos) << said;
    // One line end means one message: the damage is reported once for the mount.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(open("|m"), nullptr);
    // Takes the output function out again, since print devices are not part of what the fixture
    // resets.
    PRINT_setdevicename(5, "", nullptr);
    EXPECT_EQ(FILESYS_delbigsync(a, 100), 1);
}

TEST_F(FileSys, LargeDirectoryIsReadWhole) {
    std::vector<std::pair<std::string, Bytes>> members;
    // Each name has 31 characters plus its number, so the directory takes 16 + 100 * 40 + 190 =
    // 4206 bytes. The squares make each member's content differ.
    for (int i = 0; i < 100; i++) members.push_back({"member-with-a-rather-long-name-" + std::to_string(i), text(std::to_string(i * i))});
    Bytes big = bigf(members);
    ASSERT_GT(big.size(), 4096u);
    fakedev::add("large.big", big);
    HANDLE_def *a = mount("large.big");
    ASSERT_NE(a, nullptr);
    EXPECT_GT(gFileDevice.bigs->dirsize, 2048);
    // The last entry lies at the very end of the directory, so finding it shows that the directory
    // was read to its end. The capitals check that case is still ignored.
    HANDLE_def *h = open("|MEMBER-with-a-rather-long-name-99");
    ASSERT_NE(h, nullptr);
    // 99 * 99 is 9801, the content of member 99 and of no other.
    EXPECT_EQ(readall(h), "9801");
    FILESYS_closesync(h, 100);
    EXPECT_EQ(FILESYS_delbigsync(a, 100), 1);
    EXPECT_EQ(MEM_totalunused(0), baseline);
}

// ------------------------------------------------------------ block transfers

class FileSysThreaded : public FileSys {
protected:
    void SetUp() override {
        FileSys::SetUp();
        fakedev::startthread();
        ASSERT_GT(fakedev::devthread, 0);
    }
    void TearDown() override {
        // The device thread stops before the queue is taken down, as it might otherwise complete a
        // read in tables that are being freed.
        fakedev::stopthread();
        FileSys::TearDown();
    }
};

TEST_F(FileSysThreaded, BlockTransfersInChunksCompletedOnTheDeviceThread) {
    Bytes data(100000);
    // i * 7 alone repeats every 256 bytes, and chunks of 32768 would then look alike. Adding i /
    // 251 makes them differ, so a chunk put in the wrong place is noticed.
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<uint8_t>(i * 7 + i / 251);
    fakedev::add("big.dat", data);
    fakedev::add("half.dat", Bytes(data.begin(), data.begin() + 50000));
    HANDLE_def *h = open("big.dat");
    HANDLE_def *half = open("half.dat");
    ASSERT_NE(h, nullptr);
    ASSERT_NE(half, nullptr);
    // A transfer is cut into pieces of at most 32768 bytes: 100000 is three of those and 1696, and
    // the 50000-byte file gives 32768 and 17232. When a chunk fails no further one is asked for,
    // and the result is what arrived before it.
    struct Case {
        const char *label;
        HANDLE_def *file;
        int32_t failread;  // index of the chunk that fails, -1 none
        int32_t result;
        std::vector<int32_t> chunks;
    } cases[] = {
        {"whole", h, -1, 100000, {32768, 32768, 32768, 1696}},
        {"second chunk fails", h, 1, 32768, {32768, 32768}},
        {"first chunk fails", h, 0, 0, {32768}},
        {"short file", half, -1, 50000, {32768, 17232}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        fakedev::mode = fakedev::THREADED;
        // failread counts from the start of this log, so it has to be emptied for the index to
        // mean a chunk of the present case.
        fakedev::reads.clear();
        fakedev::failread = c.failread;
        // Set to 0, which is no device thread's id, so a thread left over from the case before
        // cannot satisfy the check.
        fakedev::completionthread = 0;
        Bytes out(100000, 0);
        EXPECT_EQ(FILESYS_readsync(c.file, 0, out.data(), 100000, 100), c.result);
        EXPECT_EQ(fakedev::readsizes(), c.chunks);
        EXPECT_EQ(fakedev::completionthread, fakedev::devthread);
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.result, data.begin()));
    }
    EXPECT_EQ(gFileDevice.waiting, 0);
    // Synchronous calls have to free their own operations, failed chunks included. An id of 0
    // marks a free slot.
    for (int32_t i = 0; i < gFileDevice.ops; i++) EXPECT_EQ(gFileDevice.optable[i].id, 0u) << i;
}

TEST_F(FileSys, WriteSyncGrowsTheFileAndStopsOnAShortWrite) {
    fakedev::add("out.dat", {});
    HANDLE_def *h = open("out.dat", 2);
    ASSERT_NE(h, nullptr);
    Bytes data(70000);
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<uint8_t>(i % 253);
    // The file starts empty, so the handle's size must follow the written data and not limit it
    // the way it limits a read.
    EXPECT_EQ(FILESYS_writesync(h, 0, data.data(), 70000, 100), 70000);
    EXPECT_EQ(h->size, 70000);
    EXPECT_EQ(fakedev::files.back().data, data);
    // The device takes 100 bytes of the next write. That first chunk counts as failed as a whole,
    // so the result is 0 and not 100, the rest is not attempted and the handle's size stays as it
    // was.
    fakedev::shortwrite = 100;
    EXPECT_EQ(FILESYS_writesync(h, 70000, data.data(), 40000, 100), 0);
    EXPECT_EQ(h->size, 70000);
}

}  // namespace
