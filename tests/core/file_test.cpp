// Whole-file loaders over the real file queue and a fake device layer: chunks
// and priorities, limits, packed images (heap left as before, temporary at the
// other end), damaged images, archive directories, host saves and the options
// exchange.
#include "core/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/refpack.h"
#include "platform/host/host.h"
#include "tests/core/fakefiledev.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

using fakedev::Bytes;
using fakedev::pattern;
using fakedev::readsizes;

// Compressible text-like data.
Bytes prose(size_t n) {
    static const char words[] = "the ball rolls past the keeper into the far corner of the net ";
    Bytes b(n);
    // Five output bytes advance seven places in the text, so the data repeats every 310 bytes and
    // packs well. The - 1 keeps the terminator out.
    for (size_t i = 0; i < n; i++) b[i] = static_cast<uint8_t>(words[(i * 7 / 5) % (sizeof words - 1)]);
    return b;
}

// The encoder runs twice: without an output buffer it only returns the packed size, which then
// sizes the buffer for the real run.
Bytes pack(const Bytes &in) {
    Bytes out(static_cast<size_t>(REF_encode(in.data(), static_cast<int32_t>(in.size()), nullptr)));
    REF_encode(in.data(), static_cast<int32_t>(in.size()), out.data());
    return out;
}

void be32(Bytes &b, size_t at, uint32_t v) {
    // Most significant byte first, so 5000 (0x1388) is stored as 00 00 13 88. The four bytes must
    // already exist in b.
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// A "BIGF" archive; members with names of the given length pad the header.
Bytes bigf(int32_t members, size_t namelength) {
    // The header is 16 fixed bytes plus, for each member, 8 bytes of offset and size, the name and
    // its terminator. Three members with names of 5 give 16 + 3 * 14 = 58.
    size_t hsize = 16;
    for (int32_t i = 0; i < members; i++) hsize += 8 + namelength + 1;
    Bytes b(hsize, 0);
    std::memcpy(b.data(), "BIGF", 4);
    be32(b, 8, static_cast<uint32_t>(members));
    be32(b, 12, static_cast<uint32_t>(hsize));
    size_t pos = 16;
    for (int32_t i = 0; i < members; i++) {
        std::string name = std::to_string(i);
        name.resize(namelength, 'x');
        Bytes data = pattern(10, static_cast<uint32_t>(i));
        // The member's data is appended further down, so the archive's present size is its offset.
        // This must be read before the insert.
        be32(b, pos, static_cast<uint32_t>(b.size()));
        be32(b, pos + 4, static_cast<uint32_t>(data.size()));
        std::memcpy(b.data() + pos + 8, name.c_str(), name.size() + 1);
        pos += 8 + namelength + 1;
        b.insert(b.end(), data.begin(), data.end());
    }
    // The total size is known only after the last member has been appended.
    be32(b, 4, static_cast<uint32_t>(b.size()));
    return b;
}

Bytes blockbytes(const void *block, size_t n) {
    const uint8_t *p = static_cast<const uint8_t *>(block);
    return Bytes(p, p + n);
}

// Every allocation through the file system's hook.
struct Alloc {
    int32_t size;
    uint32_t flags;
};
// Tests clear this list just before the call they want to measure.
std::vector<Alloc> allocs;
void *recordalloc(const char *name, int32_t size, uint32_t flags) {
    // The request is logged before it is tried, so one that the heap refuses is listed too.
    allocs.push_back({size, flags});
    return MEM_alloc(name, size, flags);
}

// Gives each test a fresh heap, an empty fake device and a running file queue. The loaders
// allocate through recordalloc, and baseline lets a test prove that everything it took was given
// back.
class File : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        fakedev::reset();
        FILESYS_setmemcallbacks(recordalloc, MEM_free);
        ASSERT_EQ(FILESYS_init(8, 0, 16), 1);
        // The log and the baseline are taken after FILESYS_init, so what the queue allocates for
        // itself counts in neither.
        allocs.clear();
        baseline = MEM_totalunused(0);
    }
    // The order matters: a pending read is finished while the queue can still take its completion,
    // and the device thread is stopped before the queue goes away. The open count then catches a
    // handle that a test or a loader left open.
    void TearDown() override {
        fakedev::deliverall();
        if (threaded) fakedev::stopthread();
        EXPECT_EQ(fakedev::openfiles, 0);
        FILESYS_restore();
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    }
    int32_t baseline = 0;
    // Set by a test that starts the device thread, so that TearDown stops it even when an
    // assertion ends the test early.
    bool threaded = false;
};

// ------------------------------------------------------------ whole files

TEST_F(File, WholeFileInChunksWithOpenAt100AndTheRestAt99) {
    Bytes data = pattern(70000, 1);
    fakedev::add("data.bin", data);
    int32_t size = -1;
    void *block = FILE_loadsize("data.bin", &size, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 70000);
    EXPECT_EQ(blockbytes(block, data.size()), data);
    EXPECT_EQ(MEM_size(block), 70000);
    // 70000 = 2 * 32768 + 4464: full chunks first, then the rest.
    EXPECT_EQ(readsizes(), (std::vector<int32_t>{32768, 32768, 4464}));
    for (const fakedev::Read &r : fakedev::reads) EXPECT_EQ(r.priority, 99);
    ASSERT_EQ(fakedev::opens.size(), 1u);
    EXPECT_EQ(fakedev::opens[0].priority, 100);
    EXPECT_EQ(fakedev::opens[0].mode, 1);
    EXPECT_EQ(gFileDevice.ceiling, 255);
    MEM_free(block);

    EXPECT_EQ(FILE_size("data.bin"), 70000);
    EXPECT_EQ(FILE_sizez("data.bin"), 70000);
    EXPECT_EQ(FILE_exists("data.bin"), 1);
    EXPECT_EQ(FILE_exists("missing"), 0);
    EXPECT_EQ(FILE_size("missing"), 0);
    // A value no load would store, to show that a failed load leaves the caller's size untouched.
    size = -1;
    EXPECT_EQ(FILE_loadsizez("missing", &size, 0), nullptr);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(FILE_load("missing", 0), nullptr);
    // The failed loads must not have kept any memory either.
    EXPECT_EQ(MEM_totalunused(0), baseline);
}

TEST_F(File, LoadThatCannotAllocateOrReadHandsOutNothing) {
    fakedev::add("data.bin", pattern(70000, 2));
    // No class 5: the allocation fails and the file is closed.
    EXPECT_EQ(FILE_load("data.bin", 5), nullptr);
    // No read was issued, so the block is allocated before the first chunk is requested.
    EXPECT_TRUE(fakedev::reads.empty());
    // The second chunk fails: the half-read block is not returned.
    fakedev::failread = 1;
    // The read log is still empty at this point, so index 1 is the second chunk of this load.
    EXPECT_EQ(FILE_loadz("data.bin", 0), nullptr);
    EXPECT_EQ(MEM_totalunused(0), baseline);
}

TEST_F(File, LoadAtLimits) {
    Bytes data = pattern(40000, 3);
    fakedev::add("data.bin", data);
    // A maximum of zero or less means no limit. One of exactly 32768 ends after a single full
    // chunk, with no empty read behind it, and one above the file's size is cut to the 40000 bytes
    // there are.
    struct Case {
        int32_t maximum, result;
        std::vector<int32_t> reads;
    } cases[] = {
        {0, 40000, {32768, 7232}},  {-7, 40000, {32768, 7232}}, {1000, 1000, {1000}},
        {32768, 32768, {32768}},    {50000, 40000, {32768, 7232}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maximum);
        fakedev::reads.clear();
        // The buffer is larger than any result, so the byte just behind the loaded data is always
        // there to be checked.
        Bytes out(50000, 0xEE);
        EXPECT_EQ(FILE_loadat("data.bin", out.data(), c.maximum), c.result);
        EXPECT_EQ(readsizes(), c.reads);
        EXPECT_TRUE(std::equal(data.begin(), data.begin() + c.result, out.begin()));
        EXPECT_EQ(out[static_cast<size_t>(c.result)], 0xEE);
    }
    Bytes out(16);
    EXPECT_EQ(FILE_loadatz("missing", out.data(), 16), 0);
}

TEST_F(File, ScatterLoadLoadsTheOthersWhenOneIsMissing) {
    fakedev::add("a", pattern(100, 4));
    fakedev::add("c", pattern(200, 5));
    const char *names[] = {"a", "b", "c"};
    void *blocks[3] = {};
    // The result is 1 only when every file was loaded. After a 0 the caller still owns the blocks
    // that did load, so it has to go through the array and free them.
    EXPECT_EQ(FILE_scatterload(3, names, blocks, 0), 0);
    ASSERT_NE(blocks[0], nullptr);
    EXPECT_EQ(blocks[1], nullptr);
    ASSERT_NE(blocks[2], nullptr);
    EXPECT_EQ(blockbytes(blocks[2], 200), fakedev::files[1].data);
    MEM_free(blocks[0]);
    MEM_free(blocks[2]);

    const char *two[] = {"a", "c"};
    EXPECT_EQ(FILE_scatterloadz(2, two, blocks, 0), 1);
    MEM_free(blocks[0]);
    MEM_free(blocks[1]);
    // A count of zero also returns 0, so an empty list does not count as a success.
    EXPECT_EQ(FILE_scatterload(0, two, blocks, 0), 0);
    EXPECT_EQ(MEM_totalunused(0), baseline);
}

// A loader started while a 150-priority stream read runs and another waits:
// its own steps (100 and 99) all go before the waiting read.
TEST_F(File, LoaderOvertakesWaitingStreamReads) {
    fakedev::add("stream", pattern(4096, 6));
    fakedev::add("data.bin", pattern(40000, 7));
    fakedev::startthread();
    threaded = true;
    HANDLE_def *stream = nullptr;
    // The stream is opened while the device is still immediate. Only the reads below go through
    // the device thread.
    ASSERT_EQ(FILESYS_opensync("stream", 1, 150, &stream), 1);
    fakedev::mode = fakedev::THREADED;
    uint8_t a[2048], b[2048];
    // The device takes one read at a time, so the first starts at once and the second has to wait
    // in the queue.
    uint32_t first = FILESYS_read(stream, 0, a, 2048, 150, nullptr);
    uint32_t second = FILESYS_read(stream, 2048, b, 2048, 150, nullptr);
    EXPECT_TRUE(fakedev::pending);
    void *block = FILE_load("data.bin", 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(FILESYS_waitop(second), 1);
    FILESYS_completeop(first);
    FILESYS_completeop(second);
    struct Seen {
        // Leaves out the buffer and offset of a fakedev::Read, so that the order can be compared
        // as a whole.
        int32_t file, size, priority;
        bool operator==(const Seen &) const = default;
    };
    std::vector<Seen> seen;
    for (const fakedev::Read &r : fakedev::reads) seen.push_back({r.file, r.size, r.priority});
    // A lower number goes first, yet a read already running is not interrupted. The stream's first
    // read therefore finishes, then both chunks of the loader (32768 + 7232 = 40000) pass the
    // waiting read at 150.
    EXPECT_EQ(seen, (std::vector<Seen>{{0, 2048, 150}, {1, 32768, 99}, {1, 7232, 99}, {0, 2048, 150}}));
    EXPECT_EQ(fakedev::opens.back().priority, 100);
    fakedev::mode = fakedev::IMMEDIATE;
    FILESYS_closesync(stream, 100);
    MEM_free(block);
}

// ------------------------------------------------------------ packed files

TEST_F(File, PlainFileThroughLoadPackIsTheLoadedBlock) {
    Bytes data = prose(5000);
    fakedev::add("plain.txt", data);
    fakedev::add("empty", {});
    // A plain load comes first, to learn which address and how much free memory it leaves. After
    // the block is freed, FILE_loadpack must reach the same state with a single allocation, which
    // means no temporary for a file that is not packed. The old pointer is only compared, not
    // read.
    void *loaded = FILE_load("plain.txt", MEMF_TOP);
    int32_t unusedloaded = MEM_totalunused(0);
    MEM_free(loaded);
    allocs.clear();
    void *block = FILE_loadpack("plain.txt", MEMF_TOP);
    EXPECT_EQ(block, loaded);
    EXPECT_EQ(MEM_totalunused(0), unusedloaded);
    ASSERT_EQ(allocs.size(), 1u);
    EXPECT_EQ(blockbytes(block, data.size()), data);
    MEM_free(block);

    void *empty = FILE_loadpackz("empty", 0);
    // An empty file still yields a block, which the caller has to free. A null result therefore
    // means failure, not an empty file.
    ASSERT_NE(empty, nullptr);
    MEM_free(empty);
    // Zero stands for a file that is not packed as well as for a missing one, so callers cannot
    // tell the two apart by this value.
    EXPECT_EQ(FILE_unpacksize("plain.txt"), 0);
    EXPECT_EQ(FILE_unpacksizez("missing"), 0);
    EXPECT_EQ(MEM_totalunused(0), baseline);
}

TEST_F(File, PackedFileUnpacksWithTheTemporaryAtTheOtherEnd) {
    Bytes data = prose(100000);
    Bytes packed = pack(data);
    // The packed size has to be far from 100000, or the allocation sizes checked below would not
    // tell the image from the result.
    ASSERT_LT(packed.size(), data.size() / 4);
    fakedev::add("soccer.ini", packed);
    EXPECT_EQ(FILE_unpacksize("soccer.ini"), 100000);
    for (uint32_t flags : {0u, static_cast<uint32_t>(MEMF_TOP)}) {
        SCOPED_TRACE(flags);
        allocs.clear();
        void *block = FILE_loadpack("soccer.ini", flags);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(MEM_size(block), 100000);
        EXPECT_EQ(blockbytes(block, data.size()), data);
        int32_t p = static_cast<int32_t>(packed.size());
        // The image is first loaded at the requested end, then a second block of the same size is
        // taken at the other end, and last the result at the requested end. The XOR turns 0 into
        // MEMF_TOP and MEMF_TOP into 0, so both directions are covered. Only the result may
        // remain, so the first two blocks have to be freed by the loader.
        ASSERT_EQ(allocs.size(), 3u);
        EXPECT_EQ(allocs[0].size, p);
        EXPECT_EQ(allocs[0].flags, flags);
        EXPECT_EQ(allocs[1].size, p);
        EXPECT_EQ(allocs[1].flags, flags ^ MEMF_TOP);
        EXPECT_EQ(allocs[2].size, 100000);
        EXPECT_EQ(allocs[2].flags, flags);
        // Nothing but the result stays allocated.
        EXPECT_NEAR(baseline - MEM_totalunused(0), 100000, 64);
        MEM_free(block);
        EXPECT_EQ(MEM_totalunused(0), baseline);
        EXPECT_EQ(MEM_validate(), 1);
    }
}

TEST_F(File, DamagedPackedFilesFailAndLeaveTheHeapAsItWas) {
    Bytes packed = pack(prose(3000));
    Bytes truncated(packed.begin(), packed.end() - 3);
    Bytes baddistance = {0x10, 0xFB, 0x00, 0x00, 0x08, 0x00, 0x40, 0xFC};  // copy before the first byte
    Bytes overrun = packed;
    // Byte 4 is the low byte of the unpacked size. 3000 is 0x0BB8, so 0xB8 becomes 0xB7 and the
    // header says 2999, with no borrow from the byte before.
    overrun[4] = static_cast<uint8_t>(overrun[4] - 1);  // one byte less than the stream writes
    Bytes huge = {0x90, 0xFB, 0x7F, 0xFF, 0xFF, 0xF0, 0xFC};  // no result block this large
    struct Case {
        const char *name;
        Bytes data;
        bool asloaded;  // not a compressed block this module knows: returned as loaded
    } cases[] = {
        {"truncated", truncated, false},
        {"bad distance", baddistance, false},
        {"overrun", overrun, false},
        {"huge", huge, false},
        {"method 0x30", {0x30, 0xFB, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00}, false},
        {"header cut short", {0x10, 0xFB, 0x00}, true},
        {"bzip2 without hook", {0x1E, 0xFB, 0x00, 0x00, 0x10, 0x42, 0x5A}, true},
    };
    for (const Case &c : cases) fakedev::add(c.name, c.data);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out(4000, 0);
        // Two outcomes are kept apart. Data not recognised as packed comes back unchanged, with an
        // unpacked size of 0. An image that is recognised but cannot be unpacked gives null from
        // one loader and 0 from the other.
        if (c.asloaded) {
            void *block = FILE_loadpack(c.name, 0);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(blockbytes(block, c.data.size()), c.data);
            MEM_free(block);
            EXPECT_EQ(FILE_unpacksize(c.name), 0);
        } else {
            EXPECT_EQ(FILE_loadpack(c.name, MEMF_TOP), nullptr);
            EXPECT_EQ(FILE_loadpackat(c.name, out.data(), 0), 0);
        }
        // Checked after each case, so a temporary that one failure path forgets is reported under
        // that file's name.
        EXPECT_EQ(MEM_totalunused(0), baseline);
    }
}

TEST_F(File, LoadPackAtCopiesAtMostTheMaximum) {
    Bytes data = prose(20000);
    fakedev::add("packed", pack(data));
    fakedev::add("plain", Bytes(data.begin(), data.begin() + 3000));
    // The maximum limits the unpacked bytes, not the packed ones: 1234 gives the first 1234 of
    // 20000. Zero or less means no limit, and 30000 still gives only the 20000 there are.
    struct Case {
        const char *name;
        int32_t maximum, result;
    } cases[] = {{"packed", 0, 20000}, {"packed", 1234, 1234}, {"packed", 30000, 20000},
                 {"plain", -1, 3000},  {"plain", 100, 100},    {"missing", 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.maximum));
        allocs.clear();
        // One byte more than the largest maximum, so the guard byte behind the result is always
        // inside the buffer.
        Bytes out(30001, 0xEE);
        EXPECT_EQ(FILE_loadpackatz(c.name, out.data(), c.maximum), c.result);
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.result, data.begin()));
        EXPECT_EQ(out[static_cast<size_t>(c.result)], 0xEE);
        // The result goes to the caller's buffer, so whatever is allocated here is temporary, and
        // all of it has to come from the top.
        for (const Alloc &a : allocs) EXPECT_EQ(a.flags, static_cast<uint32_t>(MEMF_TOP));
        EXPECT_EQ(MEM_totalunused(0), baseline);
    }
}

// ------------------------------------------------------------ archive headers

TEST_F(File, BigHeaderIsLoadedWhole) {
    Bytes large = bigf(50, 90);  // 16 + 50 * 99 = 4,966 bytes of header
    be32(large, 12, 5000);       // the directory claims a little more
    Bytes small = bigf(3, 5);
    Bytes beyond = bigf(3, 5);
    // One more than the file's 58 + 3 * 10 = 88 bytes, so the directory claims to reach past the
    // end of the file.
    be32(beyond, 12, static_cast<uint32_t>(beyond.size() + 1));
    Bytes tiny = bigf(3, 5);
    // Less than the 16 fixed bytes that any header of this form has.
    be32(tiny, 12, 10);
    fakedev::add("large.big", large);
    fakedev::add("small.big", small);
    fakedev::add("beyond.big", beyond);
    fakedev::add("tiny.big", tiny);
    fakedev::add("text.txt", prose(4000));
    // Ends inside the fixed header, before the member count and the header size.
    fakedev::add("short.big", Bytes{'B', 'I', 'G', 'F', 0, 0});
    // The compact form's whole header is 6 bytes: an empty archive, and one
    // holding a one-byte member "A" at offset 14.
    const Bytes compactempty = {0xC0, 0xFB, 0, 2, 0, 0};
    const Bytes compactone = {0xC0, 0xFB, 0, 10, 0, 1, 0, 0, 14, 0, 0, 1, 'A', 0, 'x'};
    fakedev::add("empty.big", compactempty);
    fakedev::add("one.big", compactone);
    fakedev::add("cut.big", Bytes{0xC0, 0xFB, 0, 2, 0});

    void *block = FILE_loadbigheader("large.big", 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(MEM_size(block), 5000);
    EXPECT_EQ(blockbytes(block, 5000), Bytes(large.begin(), large.begin() + 5000));
    // The first read is always tried with 2704 bytes. The header size found there asks for 5000,
    // so a second read fetches the remaining 2296.
    EXPECT_EQ(readsizes(), (std::vector<int32_t>{2704, 2296}));
    MEM_free(block);

    block = FILE_loadbigheaderz("small.big", 0);
    ASSERT_NE(block, nullptr);
    // A header that fits the first read leaves the block at 2704 bytes, although this whole
    // archive has only 88. The block's size is therefore no measure of the header's.
    EXPECT_EQ(MEM_size(block), 2704);
    EXPECT_EQ(blockbytes(block, small.size()), small);
    MEM_free(block);

    for (const auto &[name, image] : {std::pair{"empty.big", compactempty}, std::pair{"one.big", compactone}}) {
        SCOPED_TRACE(name);
        block = FILE_loadbigheader(name, 0);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(blockbytes(block, image.size()), image);
        MEM_free(block);
    }

    // In order: a header size beyond the file, one below the minimum, no archive signature, two
    // headers cut short and a missing file. Each must give null, and the baseline check below
    // shows that none keeps its first block.
    for (const char *bad : {"beyond.big", "tiny.big", "text.txt", "short.big", "cut.big", "missing.big"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(FILE_loadbigheader(bad, 0), nullptr);
    }
    // The directory's second block cannot be had: nothing is kept.
    EXPECT_EQ(FILE_loadbigheader("large.big", 5), nullptr);
    EXPECT_EQ(MEM_totalunused(0), baseline);
}

// ------------------------------------------------------------ host files

class FileSave : public File {
protected:
    void SetUp() override {
        // The base goes first, since it builds the heap and the queue. If it is left out, nothing
        // the tests inherit is ready.
        File::SetUp();
        std::string tmpl = testing::TempDir() + "file_test_XXXXXX";
        // mkdtemp replaces the X characters in place, which is why it gets a writable string and
        // not a literal.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        HOST_setroot(root.c_str());
    }
    // rmdir removes only an empty directory, so the files go first. Only names passed to
    // contents() are known here, and a test that creates a file without reading it back would
    // leave the directory behind.
    void TearDown() override {
        for (const std::string &f : made) unlink((root + "/" + f).c_str());
        rmdir(root.c_str());
        HOST_setroot(nullptr);
        // Takes back a limit that a test set but no write used up, so it cannot hit a later test.
        HOST_limitnextwrite(-1);
        File::TearDown();
    }
    Bytes contents(const std::string &f) {
        // The name is noted before the file is opened, so it is deleted even if reading fails. A
        // file that does not exist reads as empty.
        made.push_back(f);
        std::ifstream in(root + "/" + f, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string root;
    std::vector<std::string> made;
};

TEST_F(FileSave, WritesHostFilesInPiecesWithOnePrefix) {
    Bytes data = pattern(10000, 8);
    // The files below are still found directly under the root, so a save does not put the current
    // directory in front of the name.
    std::strcpy(currentdirectory, "sub/");
    HOST_resetcounts();
    EXPECT_EQ(FILE_save("out.bin", data.data(), 10000), 1);
    EXPECT_EQ(HOST_counts().writes, 3);
    EXPECT_EQ(contents("out.bin"), data);
    // A name that already carries the host prefix must not get a second one. It ends up as
    // again.bin under the same root.
    EXPECT_EQ(FILE_savez("host0:again.bin", data.data(), 100), 1);
    EXPECT_EQ(contents("again.bin"), Bytes(data.begin(), data.begin() + 100));
    // This is a global, so it has to be emptied again before other code resolves names with it.
    currentdirectory[0] = 0;

    // A failed write: FILE_save still reports the open, FILE_savez does not.
    HOST_limitnextwrite(10);
    EXPECT_EQ(FILE_save("short.bin", data.data(), 5000), 1);
    HOST_limitnextwrite(10);
    EXPECT_EQ(FILE_savez("shortz.bin", data.data(), 5000), 0);
    // The returned bytes are not needed. The calls only register both files for deletion.
    contents("short.bin");
    contents("shortz.bin");
    // A path that leads out of the root and a name of 300 characters are both refused with 0.
    // Nothing is created, so nothing is registered for deletion.
    EXPECT_EQ(FILE_save("../outside.bin", data.data(), 10), 0);
    EXPECT_EQ(FILE_save(std::string(300, 'n').c_str(), data.data(), 10), 0);
}

// ------------------------------------------------------------ options

TEST_F(File, OptionsExchange) {
    // FILESYS_setopts overwrites all three globals, so they are saved here and put back at the
    // end.
    FILESYSOPTS savedopts = gFileSysOpts;
    DISCOPTS saveddisc = gDiscOpts;
    const char *savedhost = hostdevicename;
    gDiscOpts = DISCOPTS{"qurodemo", 60, 0, 7};

    // getopts: a 32-byte record gets the refreshed fields.
    FILESYSOPTS out{};
    // The caller states the size of its record, and that decides how many bytes are filled in.
    out.size = 32;
    EXPECT_EQ(FILESYS_getopts(&out), 1);
    EXPECT_EQ(out.alloc, recordalloc);
    EXPECT_EQ(out.free, MEM_free);
    EXPECT_EQ(out.namebytes, 60);
    EXPECT_EQ(out.discflag, 1);
    EXPECT_STREQ(out.discroot, "qurodemo");
    EXPECT_EQ(out.hostdevice, hostdevicename);

    // The size word decides what is touched. 12 copies just the first 12 bytes, 40 copies the 32
    // that exist and clears the 8 behind them, and zero or a negative size changes nothing.
    struct GetCase {
        int32_t size;
        size_t written, cleared;  // bytes copied, and zero bytes after them
    } gets[] = {{12, 12, 0}, {40, 32, 8}, {-5, 0, 0}, {0, 0, 0}};
    for (const GetCase &c : gets) {
        SCOPED_TRACE(c.size);
        // Filled with 0xAA and longer than the largest size tried, so a write past the stated size
        // shows up.
        uint8_t record[48];
        std::memset(record, 0xAA, sizeof record);
        std::memcpy(record, &c.size, 4);
        Bytes before(record, record + 48);
        FILESYS_getopts(record);
        EXPECT_EQ(std::memcmp(record, &gFileSysOpts, c.written), 0);
        for (size_t i = c.written; i < c.written + c.cleared; i++) EXPECT_EQ(record[i], 0) << i;
        size_t from = c.written + c.cleared;
        // A record's own size word stays when nothing is copied.
        if (c.written == 0) from = 0;
        // Everything behind the filled part, or the whole record when nothing was copied, must be
        // as it was before.
        EXPECT_TRUE(std::equal(record + from, record + 48, before.begin() + static_cast<long>(from)));
    }

    // setopts: a full record replaces everything and reaches the disc options.
    FILESYSOPTS in{32, MEM_alloc, MEM_free, 0, 256, 0, "", "host1:"};
    EXPECT_EQ(FILESYS_setopts(&in), 1);
    EXPECT_EQ(gFileSysOpts.alloc, MEM_alloc);
    EXPECT_EQ(gDiscOpts.namebytes, 256);
    EXPECT_EQ(gDiscOpts.spare, 0);
    EXPECT_STREQ(gDiscOpts.rootdir, "");
    EXPECT_STREQ(hostdevicename, "host1:");

    // Short and broken records: what they do not carry takes the defaults.
    struct SetCase {
        // Fields are taken as far as the size reaches. 8 bytes carry the size word and the alloc
        // hook, 4 only the size word, and -1 nothing. 1000 is treated as the 32 bytes a record
        // has.
        int32_t size;
        bool customalloc;  // the record's alloc hook was taken
    } sets[] = {{8, true}, {4, false}, {-1, false}, {1000, true}};
    for (const SetCase &c : sets) {
        SCOPED_TRACE(c.size);
        struct {
            FILESYSOPTS o;
            uint8_t tail[16];
        } record{{c.size, recordalloc, nullptr, 0, 12, 1, "x", "host2:"}, {}};
        // Filler behind the record, so the case that claims 1000 bytes has something other than
        // zeros after its real end.
        std::memset(record.tail, 0xAA, sizeof record.tail);
        EXPECT_EQ(FILESYS_setopts(&record), 1);
        // The stored size is that of a full record, whatever size the caller gave.
        EXPECT_EQ(gFileSysOpts.size, 32);
        EXPECT_EQ(gFileSysOpts.alloc, c.customalloc ? recordalloc : MEM_alloc);
        // The record's free hook is null, so even a full record ends up with the default here.
        EXPECT_EQ(gFileSysOpts.free, MEM_free);
        // The remaining fields lie behind the first 8 bytes, so of these sizes only 1000 brings
        // them in.
        bool full = c.size >= 32;
        EXPECT_EQ(gDiscOpts.namebytes, full ? 12 : 0);
        EXPECT_STREQ(gDiscOpts.rootdir, full ? "x" : "");
        EXPECT_STREQ(hostdevicename, full ? "host2:" : "host0:");
    }

    gFileSysOpts = savedopts;
    gDiscOpts = saveddisc;
    hostdevicename = savedhost;
}

}  // namespace
