// Chunked streams.  Memory requests make most cases deterministic without a
// file queue; file requests run over the real file queue on the fake device
// layer, whose reads here finish when the test says so (or, once a test
// allows it, when the synchronous task runs).
#include "core/stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "core/filesys.h"
#include "core/mem.h"
#include "core/synctask.h"
#include "platform/memory/eemap.h"
#include "tests/core/fakefiledev.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

// ------------------------------------------------------------ helpers

namespace {

using fakedev::Bytes;

bool autodeliver;  // the synchronous task finishes pending reads
int32_t devicetask(int32_t, int32_t) {
    if (autodeliver && fakedev::pending) fakedev::deliver();
    return 0;
}

uint32_t fourcc(const char *s) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) | static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

const uint32_t END = fourcc("ENDc");

uint32_t rd32(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void put32(Bytes &b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A chunk of the generator: id and size including the header (the size
// word may be any value, to build bad headers).
struct Header {
    uint32_t id;
    uint32_t size;
};

// One chunk's expected delivery: id and payload.
struct Chunk {
    uint32_t id;
    Bytes payload;
    bool operator==(const Chunk &) const = default;
};

// Appends the chunks to an image; the payload bytes depend on seed and the
// chunk's place, so a misplaced or overwritten chunk shows.
void append(Bytes &image, const std::vector<Header> &headers, uint32_t seed) {
    for (const Header &c : headers) {
        put32(image, c.id);
        put32(image, c.size);
        uint32_t n = c.size >= 8 && c.size <= 0x100000 ? c.size - 8 : 0;
        uint32_t salt = seed * 2654435761u + static_cast<uint32_t>(image.size());
        for (uint32_t i = 0; i < n; i++) image.push_back(static_cast<uint8_t>((salt >> 8) + i * 7 + (i >> 8)));
    }
}
Bytes image(const std::vector<Header> &headers, uint32_t seed = 1) {
    Bytes b;
    append(b, headers, seed);
    return b;
}

// The chunks of an image, in order (up to the first header with a size
// outside 8..0xFFFFFF).
std::vector<Chunk> chunksof(const Bytes &img) {
    std::vector<Chunk> out;
    for (size_t pos = 0; pos + 8 <= img.size();) {
        uint32_t size = rd32(&img[pos + 4]);
        if (size < 8 || size > 0xFFFFFF || pos + size > img.size()) break;
        out.push_back({rd32(&img[pos]), Bytes(img.begin() + pos + 8, img.begin() + pos + size)});
        pos += size;
    }
    return out;
}

Chunk read(const void *chunk, uint32_t payload) {
    const uint8_t *p = static_cast<const uint8_t *>(chunk);
    return {rd32(p), Bytes(p + 8, p + 8 + payload)};
}
uint32_t sizeof_chunk(const void *chunk) { return rd32(static_cast<const uint8_t *>(chunk) + 4); }

uint8_t *align64(uint8_t *p) { return reinterpret_cast<uint8_t *>((reinterpret_cast<uintptr_t>(p) + 63) & ~uintptr_t{63}); }

class Stream : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        SYNCTASK_init();
        fakedev::reset(fakedev::MANUAL);
        autodeliver = false;
        ASSERT_EQ(FILESYS_init(8, 0, 16), 1);
        SYNCTASK_add(devicetask, -1, 0);
    }
    void TearDown() override {
        if (h && STREAM_state(h) == STREAM_READING) {
            autodeliver = true;
            STREAM_destroy(h);
        }
        while (fakedev::pending) fakedev::deliver();
        dropimages();
        FILESYS_restore();
        SYNCTASK_init();
    }

    // A stream whose buffer would be `buffer` bytes (block minus overhead),
    // in a block starting on a 64-byte boundary.
    STREAMHANDLE make(int32_t buffer, int32_t requests = 4, int32_t filters = 1, int32_t taps = 1) {
        int32_t size = STREAM_overhead(requests, filters, taps) + buffer;
        storage.assign(static_cast<size_t>(size) + 64, 0);
        h = STREAM_create(requests, filters, taps, align64(storage.data()), size);
        return h;
    }
    STREAMHEADERtag *s() const { return h->stream; }
    // Memory images live in console memory, as the game's do.
    const uint8_t *keep(const Bytes &b) {
        void *p = MEM_alloc("image", static_cast<int32_t>(b.size()) + 1, 0);
        if (!b.empty()) std::memcpy(p, b.data(), b.size());
        images.push_back(p);
        return static_cast<const uint8_t *>(p);
    }
    void dropimages() {
        for (void *p : images) MEM_free(p);
        images.clear();
    }
    uint32_t queuemem(const Bytes &b, int32_t size = -1, uint32_t endid = END, STREAMHANDLE on = nullptr) {
        int32_t n = size < 0 ? static_cast<int32_t>(b.size()) : size;
        return STREAM_queuemem(on ? on : h, keep(b), n, endid);
    }
    // Takes and releases everything waiting for tap t.
    std::vector<Chunk> drain(STREAMHANDLE t) {
        std::vector<Chunk> got;
        for (int guard = 0; guard < 100000; guard++) {
            void *c = STREAM_get(t);
            if (!c) {
                if (STREAM_state(t) == STREAM_READING && fakedev::pending) {
                    fakedev::deliver();
                    continue;
                }
                break;
            }
            got.push_back(read(c, sizeof_chunk(c) - 8));
            STREAM_release(t, c);
        }
        return got;
    }

    Bytes storage;
    STREAMHANDLE h = nullptr;
    std::vector<void *> images;
};

// ------------------------------------------------------------ building

TEST_F(Stream, CreateChecksItsShapeAndSizesTheRead) {
    EXPECT_EQ(STREAM_overhead(2, 1, 1), 384 + 584 + 12 + 16 + 64);
    struct Refused {
        int32_t requests, filters, taps, buffer;
    } refused[] = {{1, 1, 1, 8192}, {257, 1, 1, 8192}, {2, 0, 1, 8192},  {2, 17, 17, 8192},
                   {2, 2, 0, 8192}, {2, 2, 3, 8192},   {2, 1, 1, 6143}, {2, 16, 16, -100}};
    for (const Refused &c : refused) {
        EXPECT_EQ(make(c.buffer < 0 ? 0 : c.buffer, c.requests, c.filters, c.taps), nullptr)
            << c.requests << " " << c.filters << " " << c.taps << " " << c.buffer;
    }
    EXPECT_EQ(STREAM_create(2, 1, 1, nullptr, 100000), nullptr);

    struct Sized {
        int32_t buffer, readsize;
    } sized[] = {{6144, 2048},   {16383, 2048},  {16384, 4096},   {32767, 4096},
                 {32768, 8192},  {65536, 16384}, {131071, 16384}, {131072, 32768}};
    for (const Sized &c : sized) {
        ASSERT_NE(make(c.buffer, 256, 16, 16), nullptr);
        EXPECT_EQ(s()->readsize, c.readsize) << c.buffer;
        uint8_t *tapsend = reinterpret_cast<uint8_t *>(s()->taps + 16);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(s()->bufstart) % 64, 0u);
        EXPECT_GE(s()->bufstart - tapsend, 64);
        EXPECT_LT(s()->bufstart - tapsend, 128);
        EXPECT_EQ(s()->bufend, align64(storage.data()) + STREAM_overhead(256, 16, 16) + c.buffer);
        EXPECT_EQ(STREAM_buffersize(h), s()->bufend - s()->bufstart);
    }

    ASSERT_NE(make(8192, 2, 3, 2), nullptr);
    EXPECT_EQ(STREAM_tapnum(h), 1);
    STREAMHANDLE tap2 = STREAM_taphandle(h, 2);
    EXPECT_EQ(STREAM_tapnum(tap2), 2);
    EXPECT_EQ(STREAM_taphandle(tap2, 1), h);
    EXPECT_EQ(STREAM_taphandle(h, 0), nullptr);
    EXPECT_EQ(STREAM_taphandle(h, 3), nullptr);
    EXPECT_EQ(s()->normalpriority, 150);
    EXPECT_EQ(s()->greedypriority, 50);
    EXPECT_EQ(STREAM_isendofstream(h), 1);
}

TEST_F(Stream, FiltersAreSetOnlyWhenValidAndRouteFirstMatch) {
    ASSERT_NE(make(8192, 4, 3, 2), nullptr);
    struct Set {
        int32_t slot;
        uint32_t mask, value;
        int32_t tap, ok;
    } sets[] = {
        {0, 255, 'M', 1, 0},  {4, 255, 'M', 1, 0}, {1, 255, 'M', 3, 0},  {1, 255, 'M', -3, 0},
        {1, 255, 'M', 0, 0},  {3, 255, 'X', 1, 0}, {3, 0, 1, 1, 0},      {1, 255, 'M', 1, 1},
        {2, 255, 'S', 2, 1},  {3, 0, 0, -2, 1},
    };
    for (const Set &c : sets)
        EXPECT_EQ(STREAM_setfilter(h, c.slot, c.mask, c.value, c.tap), c.ok) << c.slot << " " << c.tap;
    EXPECT_EQ(s()->filters[2].mask, 0u);

    STREAMHANDLE tap2 = STREAM_taphandle(h, 2);
    Bytes img = image({{fourcc("MPCh"), 100}, {fourcc("SCHl"), 40}, {fourcc("XYZW"), 60}, {fourcc("SCDl"), 30},
                       {fourcc("Mabc"), 8},   {END, 8}});
    std::vector<Chunk> all = chunksof(img);
    ASSERT_NE(queuemem(img), 0u);
    EXPECT_EQ(STREAM_state(h), STREAM_IDLE);
    EXPECT_EQ(STREAM_gettable(h), 108);
    EXPECT_EQ(STREAM_gettable(tap2), 70);
    EXPECT_EQ(drain(h), (std::vector<Chunk>{all[0], all[4]}));
    EXPECT_EQ(drain(tap2), (std::vector<Chunk>{all[1], all[3]}));
    EXPECT_EQ(STREAM_bufferusage(h), 0);

    // Not while the stream is busy (here: stalled).
    queuemem(image(std::vector<Header>(20, {fourcc("MPCh"), 1000})));
    ASSERT_EQ(STREAM_state(h), STREAM_STALLED);
    EXPECT_EQ(STREAM_setfilter(h, 1, 0, 0, 2), 0);
}

// ------------------------------------------------------------ ring buffer

TEST_F(Stream, StraddlingChunkMovesToTheStartAndGetFollowsTheMarker) {
    ASSERT_NE(make(6144), nullptr);
    int32_t bufsize = STREAM_buffersize(h);
    // Chunks of 1000 bytes: the last one that starts in the buffer does not
    // end in it.
    int32_t whole = (bufsize - 64) / 1000;
    Bytes img = image(std::vector<Header>(12, {fourcc("MPCh"), 1000}));
    append(img, {{END, 8}}, 2);
    std::vector<Chunk> all = chunksof(img);
    queuemem(img);
    EXPECT_EQ(STREAM_state(h), STREAM_STALLED);
    EXPECT_EQ(STREAM_gettable(h), whole * 1000);
    EXPECT_EQ(STREAM_isendofstream(h), 0);

    // Releasing the first three makes room for the moved tail and a read.
    std::vector<Chunk> got;
    for (int i = 0; i < 3; i++) {
        void *c = STREAM_get(h);
        ASSERT_NE(c, nullptr);
        got.push_back(read(c, 992));
        STREAM_release(h, c);
    }
    std::vector<void *> held;
    for (int i = 3; i < whole; i++) held.push_back(STREAM_get(h));
    void *moved = STREAM_get(h);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved, s()->bufstart);
    EXPECT_LT(moved, held.back());
    for (void *c : held) {
        got.push_back(read(c, 992));
        STREAM_release(h, c);
    }
    got.push_back(read(moved, 992));
    STREAM_release(h, moved);
    for (const Chunk &c : drain(h)) got.push_back(c);
    all.back().payload.clear();
    got.back().payload.clear();  // the end chunk was padded
    EXPECT_EQ(got, all);
    EXPECT_EQ(STREAM_isendofstream(h), 1);
}

TEST_F(Stream, StallThenReleaseResumesAndEndOfStreamWaitsForIdle) {
    ASSERT_NE(make(6144, 4, 2, 2), nullptr);
    STREAMHANDLE tap2 = STREAM_taphandle(h, 2);
    Bytes img = image(std::vector<Header>(30, {fourcc("MPCh"), 700}));
    std::vector<Chunk> all = chunksof(img);
    uint32_t id = queuemem(img);
    ASSERT_EQ(STREAM_state(h), STREAM_STALLED);
    // Nothing will ever come to tap 2, but the stream is not over yet.
    EXPECT_EQ(STREAM_gettable(tap2), 0);
    EXPECT_EQ(STREAM_isendofstream(tap2), 0);
    int32_t usage = STREAM_bufferusage(h);
    EXPECT_EQ(usage, STREAM_gettable(h));

    // Taking a chunk frees nothing; giving back enough for the moved tail
    // and one read resumes reading.
    void *c = STREAM_get(h);
    EXPECT_EQ(STREAM_state(h), STREAM_STALLED);
    EXPECT_EQ(STREAM_bufferusage(h), usage);
    std::vector<Chunk> got{read(c, 692)};
    STREAM_release(h, c);
    EXPECT_EQ(STREAM_state(h), STREAM_STALLED);
    for (int i = 1; i < 4; i++) {
        c = STREAM_get(h);
        got.push_back(read(c, 692));
        STREAM_release(h, c);
    }
    EXPECT_EQ(STREAM_bufferusage(h), STREAM_gettable(h));
    EXPECT_GT(STREAM_gettable(h), usage - 4 * 700);

    for (const Chunk &x : drain(h)) got.push_back(x);
    EXPECT_EQ(got, all);
    EXPECT_EQ(STREAM_requeststate(h, id), STREAMREQ_DONE);
    EXPECT_EQ(STREAM_isendofstream(tap2), 1);
    EXPECT_EQ(STREAM_isendofstream(h), 1);
}

TEST_F(Stream, ReleaseIgnoresTwiceOutsideAndUntakenChunks) {
    ASSERT_NE(make(6144), nullptr);
    queuemem(image({{fourcc("MPCh"), 100}, {fourcc("MPCh"), 200}, {END, 8}}));
    int32_t usage = STREAM_bufferusage(h);
    uint8_t *waiting = h->next;
    EXPECT_EQ(STREAM_release(h, waiting), 0);  // not taken yet
    EXPECT_EQ(STREAM_release(h, s()->bufstart - 64), 0);
    EXPECT_EQ(STREAM_release(h, s()->bufend - 4), 0);
    EXPECT_EQ(STREAM_bufferusage(h), usage);
    void *c = STREAM_get(h);
    EXPECT_EQ(c, waiting);
    EXPECT_EQ(sizeof_chunk(c), 100u);
    EXPECT_EQ(STREAM_release(h, c), 1);
    EXPECT_EQ(STREAM_bufferusage(h), usage - 100);
    EXPECT_EQ(STREAM_release(h, c), 0);
    EXPECT_EQ(STREAM_bufferusage(h), usage - 100);
    EXPECT_EQ(STREAM_gettable(h), usage - 100);
}

// ------------------------------------------------------------ requests

TEST_F(Stream, MemoryImageOfSizeZeroEndsAtItsEndChunk) {
    ASSERT_NE(make(8192), nullptr);
    Bytes img = image({{fourcc("MPCh"), 300}, {fourcc("MPCh"), 20}, {END, 50}, {fourcc("late"), 100}});
    std::vector<Chunk> all = chunksof(img);
    uint32_t id = queuemem(img, 0);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(s()->requests[id & 0xFF].offset, 370);
    EXPECT_EQ(STREAM_taprequestid(h), id);
    std::vector<Chunk> got = drain(h);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], all[0]);
    EXPECT_EQ(got[1], all[1]);
    EXPECT_EQ(got[2].id, END);
    EXPECT_EQ(STREAM_requeststate(h, id), STREAMREQ_DONE);
    EXPECT_EQ(STREAM_taprequestid(h), 0u);

    // The end chunk was padded: the next request's data start aligned.
    uint32_t second = queuemem(image({{fourcc("next"), 64}, {END, 8}}), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(h->next) % 64, 0u);
    EXPECT_EQ(STREAM_taprequestid(h), second);
    EXPECT_EQ(drain(h).size(), 2u);
    EXPECT_EQ(STREAM_queuemem(h, img.data(), -1, END), 0u);
}

// Measuring an image by its chunks reads nothing past the end of mapped
// memory: the walk stops before a header or a chunk that does not lie wholly
// in it.  The image lies at the end of the scratchpad, after which nothing
// is mapped.
TEST_F(Stream, MeasuringAnImageStopsAtTheEndOfMappedMemory) {
    uint8_t *pad = static_cast<uint8_t *>(EEMAP_scratchpad());
    uint8_t *end = pad + EEMAP_SCRATCHPAD_SIZE;
    uint8_t *top = end - 4096;
    ASSERT_NE(make(8192), nullptr);
    auto put = [](uint8_t *p, uint32_t id, uint32_t size) {
        for (int i = 0; i < 4; i++) {
            p[i] = static_cast<uint8_t>(id >> (8 * i));
            p[4 + i] = static_cast<uint8_t>(size >> (8 * i));
        }
    };
    struct Case {
        const char *what;
        uint32_t second;  // size of the second chunk
        int32_t measured;
    } cases[] = {
        {"the next header would straddle the end", 4096 - 16 - 4, 4096 - 4},
        {"the second chunk passes the end", 4096 - 16 + 8, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(top, 0x5A, 4096);
        put(top, fourcc("MPCh"), 16);
        put(top + 16, fourcc("MPCh"), c.second);
        uint32_t id = STREAM_queuemem(h, top, 0, END);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(s()->requests[id & 0xFF].offset, c.measured);
        std::vector<Chunk> got = drain(h);
        EXPECT_EQ(got.size(), c.measured == 16 ? 1u : 2u);
        EXPECT_EQ(STREAM_requeststate(h, id), STREAMREQ_DONE);
        EXPECT_EQ(STREAM_isendofstream(h), 1);
    }
}

// A header whose size is not a chunk's ends the request as an end chunk,
// for an image measured by its chunks and for one of known size; the next
// request goes on normally.  So does a chunk larger than the buffer can
// hold.  A chunk whose tail must move over itself (nothing else in use) is
// delivered.
TEST_F(Stream, HeadersThatAreNotChunksEndTheRequest) {
    struct Case {
        uint32_t before, size;
        bool delivered;
    } cases[] = {
        {1500, 0, false},    {1500, 4, false},    {1500, 7, false},    {1500, 0x1000000, false},
        {1500, 0xFFFFFFFF, false}, {1500, 8000, false}, {1500, 5000, true},  {1500, 3900, true},
        {2500, 3900, true},  {2500, 6000, true},  {1500, 8, true},
    };
    for (const Case &c : cases) {
        for (bool measured : {true, false}) {
            ASSERT_NE(make(6144), nullptr);
            Bytes img = image({{fourcc("MPCh"), c.before}, {fourcc("MPCh"), c.size}});
            if (c.size <= 0x100000 && c.size >= 8) img.resize(c.before + c.size);
            append(img, {{fourcc("MPCh"), 40}, {END, 8}}, 3);
            std::vector<Chunk> all = chunksof(img);
            uint32_t first = queuemem(img, measured ? 0 : static_cast<int32_t>(img.size()));
            uint32_t second = queuemem(image({{fourcc("next"), 64}, {END, 8}}, 9), 0);
            std::vector<Chunk> got = drain(h);
            SCOPED_TRACE(testing::Message() << c.before << " " << c.size << (measured ? " measured" : " sized"));
            ASSERT_GE(got.size(), 4u);
            EXPECT_EQ(got[0], all[0]);
            if (c.delivered) {
                EXPECT_EQ(got[1], all[1]);
                EXPECT_EQ(got.size(), 6u);
            } else {
                EXPECT_EQ(got[1].id, END);
                EXPECT_EQ(got.size(), 4u);
            }
            EXPECT_EQ(got[got.size() - 2].id, fourcc("next"));
            EXPECT_EQ(STREAM_requeststate(h, second), STREAMREQ_DONE);
            EXPECT_NE(STREAM_requeststate(h, first), STREAMREQ_READING);
            EXPECT_EQ(STREAM_isendofstream(h), 1);
        }
    }
}

// Every chunk the buffer can hold (up to its size less 64) is delivered,
// even when less than one read size is left for its last bytes.
TEST_F(Stream, EveryChunkTheBufferCanHoldIsDelivered) {
    const uint32_t LARGEST = 0;  // stands for the buffer size less 64
    struct Case {
        const char *what;
        bool file;
        int32_t buffer, requests, filters, ring;
        std::vector<Header> headers;
    } cases[] = {
        {"81 bytes to come with 189 free", false, 8192, 4, 1, 8172, {{fourcc("MPCh"), 189}, {fourcc("MPCh"), 8000}}},
        {"16 bytes to come after two reads", true, 6144, 2, 4, 6088, {{fourcc("MPCh"), 4112}}},
        {"the largest chunk", false, 6144, 4, 1, 6124, {{fourcc("MPCh"), 100}, {fourcc("MPCh"), LARGEST}}},
        {"the largest chunk, its tail unaligned", true, 6144, 4, 1, 6124,
         {{fourcc("MPCh"), 100}, {fourcc("MPCh"), LARGEST}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fakedev::reset(fakedev::MANUAL);
        ASSERT_NE(make(c.buffer, c.requests, c.filters), nullptr);
        ASSERT_EQ(STREAM_buffersize(h), c.ring);
        std::vector<Header> headers = c.headers;
        for (Header &x : headers)
            if (x.size == LARGEST) x.size = static_cast<uint32_t>(c.ring - 64);
        headers.push_back({END, 8});
        Bytes img = image(headers);
        std::vector<Chunk> all = chunksof(img);
        if (c.file) {
            fakedev::add("chunks.dat", img);
            ASSERT_NE(STREAM_queuefile(h, "chunks.dat", 0, END), 0u);
        } else {
            ASSERT_NE(queuemem(img), 0u);
        }
        std::vector<Chunk> got = drain(h);
        EXPECT_EQ(got.size(), all.size());
        if (got.size() != all.size()) continue;
        got.back().payload = all.back().payload;  // the end chunk was padded
        EXPECT_EQ(got, all);
        EXPECT_EQ(STREAM_isendofstream(h), 1);
    }
}

// After a wrap the data may come to one byte short of a held chunk; the end
// chunk there is not padded into it, and the next request waits for it.
TEST_F(Stream, AnEndChunkIsNotPaddedIntoAHeldChunk) {
    ASSERT_NE(make(6144), nullptr);
    ASSERT_EQ(STREAM_buffersize(h), 6124);
    // X, A and the start of B fill the first 6,060 bytes.  Once X is given
    // back, B's start moves to the buffer's start and the rest of the image
    // is copied up to 3,990, ten bytes short of A, which is held.
    Bytes first = image({{fourcc("MPCh"), 4000}, {fourcc("MPCh"), 1000}, {fourcc("MPCh"), 3000}, {END, 990}});
    Bytes second = image({{fourcc("next"), 500}, {END, 8}}, 2);
    std::vector<Chunk> all = chunksof(first), more = chunksof(second);
    all.insert(all.end(), more.begin(), more.end());
    queuemem(first);
    queuemem(second);
    ASSERT_EQ(STREAM_state(h), STREAM_STALLED);
    std::vector<Chunk> got;
    void *x = STREAM_get(h);
    got.push_back(read(x, 3992));
    STREAM_release(h, x);
    void *a = STREAM_get(h);
    ASSERT_EQ(static_cast<uint8_t *>(a) - s()->bufstart, 4000);
    EXPECT_EQ(read(a, 992), all[1]);
    for (const Chunk &c : drain(h)) got.push_back(c);
    EXPECT_EQ(got.size(), 3u) << "the second request waits for the held chunk";
    EXPECT_EQ(read(a, 992), all[1]);
    got.insert(got.begin() + 1, read(a, 992));
    STREAM_release(h, a);
    for (const Chunk &c : drain(h)) got.push_back(c);
    ASSERT_EQ(got.size(), all.size());
    got.back().payload = all.back().payload;  // the last end chunk was padded
    EXPECT_EQ(got, all);
}

TEST_F(Stream, RequestIdsAndRecordsAreReused) {
    ASSERT_NE(make(8192, 2), nullptr);
    Bytes img = image({{fourcc("MPCh"), 100}, {END, 8}});
    uint32_t a = queuemem(img, 0);
    uint32_t b = queuemem(img, 0);
    EXPECT_GE(a, 256u);
    EXPECT_NE(a & 0xFF, b & 0xFF);
    EXPECT_EQ(b >> 8, (a >> 8) + 1);
    // Both records hold requests whose chunks wait: none free.
    EXPECT_EQ(queuemem(img, 0), 0u);
    drain(h);
    // a is freed once b has started and a's chunks are released, which is
    // noticed when the next request starts.
    uint32_t c = queuemem(img, 0);
    EXPECT_NE(c, 0u);
    EXPECT_EQ(STREAM_requeststate(h, a), 0);
    EXPECT_EQ(STREAM_requeststate(h, c), STREAMREQ_DONE);
    EXPECT_EQ(STREAM_requeststate(h, 5), 0);
    EXPECT_EQ(STREAM_requeststate(h, c ^ 0x100), 0);
}

TEST_F(Stream, CancelInTheMiddleDropsWaitingChunksAndMovesOn) {
    Bytes big = image(std::vector<Header>(30, {fourcc("MPCh"), 500}));
    Bytes small = image({{fourcc("two!"), 300}, {fourcc("two!"), 60}, {END, 8}}, 5);
    std::vector<Chunk> two = chunksof(small);

    // Nothing taken: once the stalled request's chunks are dropped no
    // release can end the stall, so the stream goes on with the next one.
    ASSERT_NE(make(6144, 4), nullptr);
    uint32_t a = queuemem(big);
    uint32_t b = queuemem(small);
    ASSERT_EQ(STREAM_state(h), STREAM_STALLED);
    EXPECT_EQ(STREAM_cancelrequest(h, a), 1);
    EXPECT_EQ(STREAM_requeststate(h, a), 0);  // nothing of it in use: freed
    EXPECT_EQ(STREAM_taprequestid(h), b);
    EXPECT_EQ(STREAM_state(h), STREAM_IDLE);
    std::vector<Chunk> got = drain(h);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], two[0]);
    EXPECT_EQ(got[1], two[1]);

    // A chunk held by the consumer stays intact and in use; the dropped
    // chunks' room and its release let the next request in.
    ASSERT_NE(make(6144, 4), nullptr);
    a = queuemem(big);
    b = queuemem(small);
    uint32_t c = queuemem(small);
    EXPECT_EQ(STREAM_requeststate(h, b), STREAMREQ_QUEUED);
    EXPECT_EQ(STREAM_cancelrequest(h, c), 1);  // queued: freed
    EXPECT_EQ(STREAM_requeststate(h, c), 0);
    EXPECT_EQ(STREAM_cancelrequest(h, c), 0);
    for (int i = 0; i < 5; i++) STREAM_release(h, STREAM_get(h));
    void *held = STREAM_get(h);
    Chunk heldcopy = read(held, 492);
    ASSERT_EQ(STREAM_state(h), STREAM_STALLED);
    EXPECT_EQ(STREAM_taprequestid(h), a);
    EXPECT_EQ(STREAM_cancelrequest(h, a), 1);
    EXPECT_EQ(STREAM_cancelrequest(h, a), 1);  // left alone
    EXPECT_EQ(STREAM_gettable(h), 0);
    EXPECT_EQ(STREAM_bufferusage(h), 500);
    EXPECT_EQ(read(held, 492), heldcopy);
    EXPECT_EQ(STREAM_release(h, held), 1);
    got = drain(h);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], two[0]);
    EXPECT_EQ(STREAM_bufferusage(h), 0);
    EXPECT_EQ(STREAM_requeststate(h, b), STREAMREQ_DONE);
    EXPECT_EQ(STREAM_isendofstream(h), 1);
}

TEST_F(Stream, CancelAReadCompletelyRequestReleasesOnlyItsChunks) {
    ASSERT_NE(make(16384, 4), nullptr);
    Bytes one = image({{fourcc("one!"), 200}, {fourcc("one!"), 300}, {END, 8}}, 1);
    Bytes two = image({{fourcc("two!"), 100}, {END, 8}}, 2);
    uint32_t a = queuemem(one);
    uint32_t b = queuemem(two);
    EXPECT_EQ(STREAM_state(h), STREAM_IDLE);
    void *first = STREAM_get(h);
    EXPECT_EQ(STREAM_cancelrequest(h, a), 1);
    EXPECT_EQ(STREAM_taprequestid(h), b);
    std::vector<Chunk> got = drain(h);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], chunksof(two)[0]);
    STREAM_release(h, first);
    EXPECT_EQ(STREAM_bufferusage(h), 0);
}

TEST_F(Stream, KillEmptiesAStalledStreamAndItStartsAgain) {
    ASSERT_NE(make(6144, 4, 2, 2), nullptr);
    STREAMHANDLE tap2 = STREAM_taphandle(h, 2);
    ASSERT_EQ(STREAM_setfilter(h, 1, 0xFF, 'S', 2), 1);
    Bytes img = image(std::vector<Header>(30, {fourcc("MPCh"), 333}));
    append(img, {{fourcc("SCDl"), 50}}, 1);
    uint32_t a = queuemem(img);
    uint32_t b = queuemem(img);
    void *held = STREAM_get(h);
    ASSERT_EQ(STREAM_state(h), STREAM_STALLED);
    EXPECT_EQ(STREAM_kill(h), 1);
    EXPECT_EQ(STREAM_state(h), STREAM_IDLE);
    EXPECT_EQ(STREAM_bufferusage(h), 0);
    EXPECT_EQ(STREAM_gettable(h), 0);
    EXPECT_EQ(STREAM_get(h), nullptr);
    EXPECT_EQ(STREAM_isendofstream(h), 1);
    EXPECT_EQ(STREAM_isendofstream(tap2), 1);
    EXPECT_EQ(STREAM_requeststate(h, a), STREAMREQ_CANCELLED);
    EXPECT_EQ(STREAM_requeststate(h, b), 0);
    EXPECT_EQ(STREAM_release(h, held), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(s()->parse) % 64, 0u);

    Bytes again = image({{fourcc("SCHl"), 70}, {fourcc("MPCh"), 90}, {END, 8}}, 4);
    uint32_t c = queuemem(again);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(tap2->next) % 64, 0u);
    EXPECT_EQ(drain(tap2), (std::vector<Chunk>{chunksof(again)[0]}));
    EXPECT_EQ(drain(h).size(), 2u);
    EXPECT_EQ(STREAM_requeststate(h, c), STREAMREQ_DONE);

    EXPECT_EQ(STREAM_destroy(h), 1);
    EXPECT_EQ(STREAM_state(h), 0);
    EXPECT_EQ(STREAM_queuemem(h, again.data(), 0, END), 0u);
    EXPECT_EQ(STREAM_get(h), nullptr);
    EXPECT_EQ(STREAM_destroy(h), 0);
    h = nullptr;
}

// ------------------------------------------------------------ files

TEST_F(Stream, FileReadsAlignAndAFileThatDoesNotOpenEndsItsRequest) {
    Bytes img = image(std::vector<Header>(40, {fourcc("MPCh"), 777}));
    append(img, {{END, 8}}, 2);
    size_t second = img.size();
    append(img, {{fourcc("back"), 123}, {END, 8}}, 3);
    fakedev::add("movie.dat", img);
    ASSERT_NE(make(6144, 4), nullptr);
    uint32_t missing = STREAM_queuefile(h, "nothere.dat", 0, END);
    EXPECT_EQ(STREAM_requeststate(h, missing), STREAMREQ_DONE);
    EXPECT_EQ(STREAM_state(h), STREAM_IDLE);
    STREAM_queuefile(h, "movie.dat", 0, END);
    uint32_t b = STREAM_queuefile(h, "movie.dat", static_cast<int32_t>(second), END);
    EXPECT_EQ(STREAM_state(h), STREAM_READING);
    std::vector<Chunk> got = drain(h);
    EXPECT_EQ(STREAM_state(h), STREAM_IDLE);
    ASSERT_EQ(got.size(), 43u);
    std::vector<Chunk> all = chunksof(img);
    for (size_t i = 0; i < 40; i++) EXPECT_EQ(got[i], all[i]) << i;
    EXPECT_EQ(got[40].id, END);
    EXPECT_EQ(got[41], all[41]);
    EXPECT_EQ(STREAM_requeststate(h, b), STREAMREQ_DONE);
    // The same file stays open for the second request.
    EXPECT_EQ(fakedev::opennames(), (std::vector<std::string>{"nothere.dat", "movie.dat"}));
    EXPECT_EQ(fakedev::openpriorities(), (std::vector<int32_t>{50, 50}));
    for (const fakedev::Read &r : fakedev::reads) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(r.buffer) % 64, 0u);
        EXPECT_LE(r.size, 2048);
        EXPECT_GE(r.buffer, s()->bufstart);
        EXPECT_LE(r.buffer + r.size, s()->bufend - 64);
    }
    EXPECT_EQ(fakedev::openfiles, 1);
    EXPECT_EQ(STREAM_destroy(h), 1);
    EXPECT_EQ(fakedev::openfiles, 0);
    h = nullptr;

    // A stream whose only request does not open is idle at once, so it can
    // be destroyed.
    ASSERT_NE(make(6144, 4), nullptr);
    STREAM_queuefile(h, "nothere.dat", 0, END);
    EXPECT_EQ(STREAM_state(h), STREAM_IDLE);
    EXPECT_EQ(STREAM_destroy(h), 1);
    h = nullptr;
}

TEST_F(Stream, GreedyStateFollowsUsageAndRaisesTheRead) {
    Bytes img = image(std::vector<Header>(60, {fourcc("MPCh"), 1000}));
    fakedev::add("music.dat", img);
    fakedev::add("other.dat", Bytes(64, 7));
    ASSERT_NE(make(16384, 4), nullptr);
    auto oppriority = [&]() {
        uint32_t id = s()->fileop;
        return id ? gFileDevice.optable[id >> 24].priority : -1;
    };
    auto unstall = [&]() {
        while (STREAM_state(h) == STREAM_STALLED) {
            void *c = STREAM_get(h);
            ASSERT_NE(c, nullptr);
            STREAM_release(h, c);
        }
    };

    // The open, the read after it and every read after a finished read are
    // greedy.
    STREAM_queuefile(h, "music.dat", 0, END);
    EXPECT_EQ(fakedev::openpriorities(), (std::vector<int32_t>{50}));
    ASSERT_EQ(fakedev::reads.size(), 1u);
    EXPECT_EQ(fakedev::reads[0].priority, 50);
    fakedev::deliver();
    ASSERT_EQ(fakedev::reads.size(), 2u);
    EXPECT_EQ(fakedev::reads[1].priority, 50);
    while (fakedev::pending) fakedev::deliver();
    ASSERT_EQ(STREAM_state(h), STREAM_STALLED);

    // A release that ends a stall reads at the priority of the state;
    // turning the state on raises that read, turning it off lowers nothing.
    unstall();
    EXPECT_EQ(fakedev::reads.back().priority, 150);
    EXPECT_EQ(oppriority(), 150);
    STREAM_setgreedystate(h, 1);
    EXPECT_EQ(oppriority(), 50);
    STREAM_setgreedystate(h, 0);
    EXPECT_EQ(s()->greedystate, 0);
    EXPECT_EQ(oppriority(), 50);

    // A level above the usage turns it on; parsing up to the level turns it
    // off again.
    int32_t level = STREAM_bufferusage(h) + 1;
    STREAM_setgreedylevel(h, level);
    EXPECT_EQ(s()->greedystate, 1);
    while (fakedev::pending && s()->greedystate) fakedev::deliver();
    EXPECT_EQ(s()->greedystate, 0);
    EXPECT_GE(STREAM_bufferusage(h), level);
    while (fakedev::pending) fakedev::deliver();
    ASSERT_EQ(STREAM_state(h), STREAM_STALLED);

    // Usage falling below the level raises a read that waits in the queue.
    STREAM_setgreedylevel(h, 0);
    EXPECT_EQ(s()->greedystate, 0);
    HANDLE_def *other = nullptr;
    ASSERT_EQ(FILESYS_opensync("other.dat", 1, 100, &other), 1);
    uint8_t blockbuf[64];
    uint32_t blocker = FILESYS_read(other, 0, blockbuf, 64, 100, nullptr);
    ASSERT_TRUE(fakedev::pending);
    unstall();
    EXPECT_EQ(oppriority(), 150);
    EXPECT_NE(gFileDevice.executing, &gFileDevice.optable[s()->fileop >> 24]);
    STREAM_setgreedylevel(h, STREAM_bufferusage(h));
    EXPECT_EQ(s()->greedystate, 0);
    STREAM_release(h, STREAM_get(h));
    EXPECT_EQ(s()->greedystate, 1);
    EXPECT_EQ(oppriority(), 50);

    fakedev::deliver();
    EXPECT_EQ(FILESYS_waitop(blocker), FILESTATUS_DONE);
    FILESYS_completeop(blocker);
    EXPECT_EQ(fakedev::reads.back().priority, 50);
    drain(h);
    EXPECT_EQ(STREAM_state(h), STREAM_IDLE);
    EXPECT_EQ(STREAM_bufferusage(h), 0);
    FILESYS_closesync(other, 100);
}

TEST_F(Stream, KillAndDestroyWhileAReadIsInFlight) {
    Bytes img = image(std::vector<Header>(30, {fourcc("MPCh"), 900}));
    fakedev::add("a.dat", img);
    fakedev::add("b.dat", img);
    ASSERT_NE(make(8192, 4), nullptr);
    uint32_t a = STREAM_queuefile(h, "a.dat", 0, END);
    fakedev::deliver();
    ASSERT_TRUE(fakedev::pending);
    // Cancelling the request being read: the read in flight finishes it and
    // the next request opens its file.
    uint32_t b = STREAM_queuefile(h, "b.dat", 0, END);
    EXPECT_EQ(STREAM_cancelrequest(h, a), 1);
    EXPECT_EQ(STREAM_gettable(h), 0);
    fakedev::deliver();
    EXPECT_EQ(STREAM_requeststate(h, b), STREAMREQ_READING);
    EXPECT_EQ(fakedev::opens.back().name, "b.dat");
    EXPECT_EQ(STREAM_taprequestid(h), 0u);
    fakedev::deliver();
    EXPECT_EQ(STREAM_taprequestid(h), b);

    // Destroy waits for the read in flight (finished by the device's task).
    ASSERT_TRUE(fakedev::pending);
    EXPECT_EQ(STREAM_kill(h), 1);
    EXPECT_EQ(STREAM_state(h), STREAM_READING);
    autodeliver = true;
    EXPECT_EQ(STREAM_destroy(h), 1);
    EXPECT_FALSE(fakedev::pending);
    EXPECT_EQ(STREAM_requeststate(h, b), 0);
    EXPECT_EQ(fakedev::openfiles, 0);
    h = nullptr;
}

// ------------------------------------------------------------ property

// Random chunks and ids through several taps, taken and released in random
// order, over memory and file requests: every chunk reaches its tap once, in
// order, and no held chunk is ever overwritten; the usage always equals the
// bytes waiting plus the bytes held.
TEST_F(Stream, RandomTrafficDeliversEveryChunkOnceInOrder) {
    const uint32_t ids[] = {fourcc("MPCh"), fourcc("MPCi"), fourcc("SCHl"), fourcc("SCDl"),
                            fourcc("Tone"), fourcc("junk"), 0xFFFFFFFFu, 0xFFFFFFFEu};
    auto tapfor = [](uint32_t id) {
        if (id == END) return 1;
        if (id == 0xFFFFFFFFu || id == 0xFFFFFFFEu) return 0;
        switch (id & 0xFF) {
        case 'M': return 1;
        case 'S': return 2;
        case 'T': return 3;
        default: return 0;
        }
    };
    int wraps = 0, stalls = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
        bool files = seed % 2 == 0;
        int32_t buffer = seed % 3 == 0 ? 20000 : 6144;
        fakedev::reset(fakedev::MANUAL);
        dropimages();
        ASSERT_NE(make(buffer, 4, 5, 3), nullptr);
        STREAM_setfilter(h, 1, 0xFF, 'M', 1);
        STREAM_setfilter(h, 2, 0xFF, 'S', 2);
        STREAM_setfilter(h, 3, 0xFFFFFFFF, END, 1);
        STREAM_setfilter(h, 4, 0xFF, 'T', 3);
        STREAM_setfilter(h, 5, 0, 0, -2);
        STREAMHANDLE taps[3] = {h, STREAM_taphandle(h, 2), STREAM_taphandle(h, 3)};
        int32_t largest = STREAM_buffersize(h) - 64;

        std::deque<Chunk> expected[3];
        std::vector<std::pair<std::string, Bytes>> requests;
        int nreq = 2 + static_cast<int>(pick(4));
        for (int r = 0; r < nreq; r++) {
            std::vector<Header> headers;
            int n = 1 + static_cast<int>(pick(40));
            for (int i = 0; i < n; i++) {
                uint32_t size = pick(8) == 0 ? 8 + pick(static_cast<uint32_t>(largest) - 8) : 8 + pick(900);
                headers.push_back({ids[pick(8)], size});
            }
            bool ended = pick(3) != 0;
            if (ended) headers.push_back({END, 8 + pick(40)});
            Bytes img = image(headers, seed * 100 + static_cast<uint32_t>(r));
            if (ended) append(img, {{fourcc("MPCh"), 30}}, 7);  // past the end: never delivered
            std::vector<Chunk> cs = chunksof(img);
            for (size_t i = 0; i < headers.size(); i++) {
                int t = tapfor(cs[i].id);
                if (t) expected[t - 1].push_back(cs[i]);
            }
            requests.push_back({"file" + std::to_string(r), img});
        }
        struct Held {
            uint8_t *chunk;
            Bytes copy;
        };
        std::vector<Held> held;
        uint8_t *last[3] = {};
        // Some requests go in at once, the rest while the stream runs.
        auto queuenext = [&](size_t i) {
            auto &[name, img] = requests[i];
            if (files) {
                fakedev::add(name, img);
                return STREAM_queuefile(h, name.c_str(), 0, END);
            }
            return queuemem(img);
        };
        size_t next = 0;
        while (next < requests.size()) {
            if (!queuenext(next)) break;
            next++;
            if (pick(2)) break;
        }
        int guard = 0;
        for (;;) {
            ASSERT_LT(++guard, 200000);
            for (const Held &x : held) ASSERT_TRUE(std::equal(x.copy.begin(), x.copy.end(), x.chunk));
            int32_t heldbytes = 0;
            for (const Held &x : held) heldbytes += static_cast<int32_t>(x.copy.size());
            int32_t waiting = 0;
            for (STREAMHANDLE t : taps) waiting += STREAM_gettable(t);
            ASSERT_EQ(STREAM_bufferusage(h), waiting + heldbytes);

            stalls += STREAM_state(h) == STREAM_STALLED;
            uint32_t action = pick(10);
            if (action < 2 && next < requests.size()) {
                // A full request table refuses; try again later.
                if (queuenext(next)) next++;
            } else if (action < 5 && fakedev::pending) {
                fakedev::deliver();
            } else if (action < 8) {
                int t = static_cast<int>(pick(3));
                if (held.size() < 4) {
                    uint8_t *c = static_cast<uint8_t *>(STREAM_get(taps[t]));
                    if (c) {
                        uint32_t size = sizeof_chunk(c);
                        ASSERT_LE(c + size, s()->bufend);
                        ASSERT_GE(c, s()->bufstart);
                        Chunk chunk = read(c, size - 8);
                        ASSERT_FALSE(expected[t].empty());
                        // End chunks arrive padded.
                        if (chunk.id == END) chunk.payload.resize(expected[t].front().payload.size());
                        ASSERT_EQ(chunk, expected[t].front()) << "tap " << t + 1;
                        expected[t].pop_front();
                        wraps += last[t] && c < last[t];
                        last[t] = c;
                        held.push_back({c, Bytes(c, c + size)});
                    }
                }
            } else if (!held.empty()) {
                size_t i = pick(static_cast<uint32_t>(held.size()));
                ASSERT_EQ(STREAM_release(h, held[i].chunk), 1);
                held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
            }
            bool over = next == requests.size() && STREAM_state(h) == STREAM_IDLE && held.empty();
            for (STREAMHANDLE t : taps) over = over && STREAM_isendofstream(t);
            if (over) break;
        }
        for (auto &e : expected) EXPECT_TRUE(e.empty());
        EXPECT_EQ(STREAM_bufferusage(h), 0);
        EXPECT_EQ(STREAM_destroy(h), 1);
        h = nullptr;
        while (fakedev::pending) fakedev::deliver();
    }
    // The traffic did run round the buffer and fill it.
    EXPECT_GT(wraps, 100);
    EXPECT_GT(stalls, 100);
}

}  // namespace
