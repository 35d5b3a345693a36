// The movie codec's header reading and feeding, and the movie player's
// clock, audio following and chunk handling, over movies made by the
// movie writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/asyncfile.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "lib/avlu/avplayer.h"
#include "lib/avlu/mpeghdr.h"
#include "lib/avlu/ps2codec.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/moviewriter.h"

using namespace AVLU;

namespace {

// The time that AV_MS_TIMER reads in these tests. It moves only when a test changes it, so a
// picture becomes due at an exactly known point.
int32_t fakeTick;
int32_t fakeNow() { return fakeTick; }

class Movie : public testing::Test {
  protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        SYNCTASK_init();
        // Set afresh for each test, because one test clears avlu_sys.alloc.
        avlu_sys.SetKOVADefaults();
        fakeTick = 1000;
        AV_MS_TIMER::SetTickSource(fakeNow);
    }
    void TearDown() override { AV_MS_TIMER::SetTickSource(nullptr); }
};

// A decoder over a list of chunk images, as the player hands them out.
struct ChunkList {
    // Owns the bytes that the records point into, so the list must not be changed while a decoder
    // is reading from it.
    std::vector<std::vector<uint8_t>> chunks;
    size_t next = 0;
    int released = 0;
    // Used as a ring: the 65th chunk takes the first record again, so no more than 64 chunks may
    // be held at once.
    CHUNK records[64];
};

// Answers 1 with the next chunk, or 0 once the list is used up, which is the end of the stream for
// the decoder.
int32_t listGet(DECODER *, void *s, CHUNK **out) {
    auto *l = static_cast<ChunkList *>(s);
    if (l->next >= l->chunks.size()) return 0;
    std::vector<uint8_t> &c = l->chunks[l->next];
    CHUNK *r = &l->records[l->next++ % 64];
    r->chunk = c.data();
    // Each image starts with an 8-byte header, a four-character tag and a little-endian size; the
    // payload follows it.
    r->data = c.data() + 8;
    // The top byte is widened before its shift so that a value of 128 or more is not shifted into
    // the sign bit of an int.
    r->size = c[4] | c[5] << 8 | c[6] << 16 | static_cast<uint32_t>(c[7]) << 24;
    *out = r;
    return 1;
}
void listRelease(DECODER *, void *s, CHUNK *) { ++static_cast<ChunkList *>(s)->released; }

// The elementary stream cut into "MPCh" chunks of at most n payload bytes.
ChunkList chunked(const std::vector<uint8_t> &es, size_t n) {
    ChunkList l;
    // The last piece may be shorter than n. An empty stream gives an empty list, not an empty
    // chunk.
    for (size_t p = 0; p < es.size(); p += n) {
        std::vector<uint8_t> c;
        MOVIE_chunk(c, "MPCh", es.data() + p, std::min(n, es.size() - p));
        l.chunks.push_back(std::move(c));
    }
    return l;
}

// A sequence header (and optionally a sequence extension), then a picture
// header, written bit by bit.
struct Bits {
    std::vector<uint8_t> b;
    int used = 0;
    // Writes the low n bits of v, highest first, and starts a new zero byte whenever the last one
    // is full. For example put(5, 3) on an empty buffer sets 0x80 and 0x20, leaving the byte 0xA0.
    void put(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            if (used % 8 == 0) b.push_back(0);
            if ((v >> i) & 1) b.back() |= static_cast<uint8_t>(0x80 >> (used % 8));
            ++used;
        }
    }
    // Start codes must lie on a byte boundary, so the current byte is first filled with zero bits.
    // The 32 bits of 0x1B3 then come out as 00 00 01 B3.
    void code(uint32_t c) {
        while (used % 8) put(0, 1);
        put(c, 32);
    }
};

// Builds an MPEG video stream of headers alone: sequence, optional sequence extension, group of
// pictures, one intra picture and the end code. There is no slice data, so it serves for setting
// up a codec but not for decoding a picture.
std::vector<uint8_t> headers(int w, int h, int rate, bool ext, int progressive, int n, int d) {
    Bits s;
    s.code(0x1B3);
    // Field widths and order follow the MPEG sequence header. Only the low 12 bits of each
    // dimension fit here; the upper two go into the extension below.
    s.put(w & 0xFFF, 12), s.put(h & 0xFFF, 12), s.put(1, 4), s.put(rate, 4), s.put(1000, 18), s.put(1, 1), s.put(20, 10);
    s.put(0, 1), s.put(0, 1), s.put(0, 1);
    if (ext) {
        s.code(0x1B5);
        // The presence of this extension is what marks the stream as MPEG-2. Its n and d fields
        // scale the frame rate by (n + 1) / (d + 1).
        s.put(1, 4), s.put(0x48, 8), s.put(progressive, 1), s.put(1, 2), s.put(w >> 12, 2), s.put(h >> 12, 2);
        s.put(0, 12), s.put(1, 1), s.put(0, 8), s.put(0, 1), s.put(n, 2), s.put(d, 5);
    }
    s.code(0x1B8);
    s.put(0, 25), s.put(1, 1), s.put(0, 1);
    s.code(0x100);
    s.put(0, 10), s.put(1, 3), s.put(0xFFFF, 16), s.put(0, 1);
    s.code(0x1B7);
    return s.b;
}

// Each case sends one header stream through ChooseCodec, which either accepts it with a coded size
// and rate or refuses it. The coded size is rounded up to whole macroblocks: 500 lines need 32
// rows of 16, or 16 field pairs of 32, and both give 512.
TEST_F(Movie, HeadersGiveCodedSizeAndRate) {
    struct Case {
        int w, h, rate;
        bool ext;
        int progressive, n, d;
        bool ok;
        int codedW, codedH;
        float fps;
    } cases[] = {
        {640, 448, 3, true, 1, 0, 0, true, 640, 448, 25.0f},
        {720, 480, 4, true, 0, 0, 0, true, 720, 480, 30000.0f / 1001.0f},
        {720, 500, 3, true, 0, 0, 0, true, 720, 512, 25.0f},     // interlaced: whole field pairs
        {720, 500, 3, true, 1, 0, 0, true, 720, 512, 25.0f},
        {320, 224, 3, true, 1, 1, 0, true, 320, 224, 50.0f},     // extension n + 1 = 2
        {320, 224, 3, true, 1, 0, 1, false, 0, 0, 0.0f},         // integer quotient 1 / 2 = 0: refused
        {320, 224, 3, false, 1, 0, 0, false, 0, 0, 0.0f},        // MPEG-1: no rate, refused
        {320, 224, 12, true, 1, 0, 0, false, 0, 0, 0.0f},        // reserved rate code (-1)
        {4000, 224, 3, true, 1, 0, 0, false, 0, 0, 0.0f},        // too wide
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " rate " << c.rate << " ext " << c.ext);
        const std::vector<uint8_t> es = headers(c.w, c.h, c.rate, c.ext, c.progressive, c.n, c.d);
        ChunkList l = chunked(es, es.size());
        DECODER dec({&l, listGet, listRelease, 1});
        CHUNK *first = dec.GetChunk();
        // The cast to the internal type gives access to the coded size, which the test compares.
        auto *codec = static_cast<PS2_SONY_CODEC_INTERNAL *>(PS2_SONY_CODEC_create());
        const int32_t r = dec.ChooseCodec(codec, first);
        EXPECT_EQ(r == CODEC_INIT_OK, c.ok);
        // Size and rate are compared for accepted streams only; a refused case carries zeros that
        // are not looked at.
        if (c.ok) {
            EXPECT_EQ(codec->CodedWidth(), c.codedW);
            EXPECT_EQ(codec->CodedHeight(), c.codedH);
            EXPECT_FLOAT_EQ(codec->GetFrameRate(), c.fps);
        }
        // 640 by 448 is 40 by 28 macroblocks, hence 1120.
        if (c.w == 640) { EXPECT_EQ((codec->CodedWidth() / 16) * (codec->CodedHeight() / 16), 1120); }
    }
}

TEST_F(Movie, HeadersCutShortFailTheSetUp) {
    const std::vector<uint8_t> es = headers(320, 224, 3, true, 1, 0, 0);
    // The stream is 42 bytes long. The cuts leave nothing, a bare start code, a 12-byte sequence
    // header short of its last byte, and finally 30 bytes, which end just before the picture
    // header.
    for (size_t cut : {size_t{0}, size_t{4}, size_t{11}, es.size() - 12}) {
        std::vector<uint8_t> c;
        MOVIE_chunk(c, "MPCh", es.data(), cut);
        ChunkList l;
        l.chunks.push_back(c);
        DECODER dec({&l, listGet, listRelease, 1});
        CHUNK *first = dec.GetChunk();
        EXPECT_NE(dec.ChooseCodec(PS2_SONY_CODEC_create(), first), CODEC_INIT_OK) << cut;
        EXPECT_EQ(dec.GetFrame(0), nullptr);
    }
}

TEST_F(Movie, FeedsPaddedPiecesAndEndsWithEndCodes) {
    MOVIEOPTS o;
    o.frames = 5;
    std::vector<uint8_t> es = MOVIE_encode(o);
    es.resize(es.size() - 4);  // no end code of its own: the codec's ends it
    ChunkList l = chunked(es, 992);
    DECODER dec({&l, listGet, listRelease, 1});
    // The test takes the first chunk itself and hands it to ChooseCodec. Its bytes are not lost:
    // the first feed checked below starts at the beginning of the stream.
    CHUNK *first = dec.GetChunk();
    auto *codec = static_cast<PS2_SONY_CODEC_INTERNAL *>(PS2_SONY_CODEC_create());
    ASSERT_EQ(dec.ChooseCodec(codec, first), CODEC_INIT_OK);
    // The first feed: 992 bytes of payload, then 16 zero bytes.
    PS2_SONY_CODEC_INTERNAL::NoData(nullptr, nullptr, codec);
    EXPECT_EQ(0, std::memcmp(codec->Bitstream(), es.data(), 992));
    const uint8_t zeros[16] = {};
    EXPECT_EQ(0, std::memcmp(codec->Bitstream() + 992, zeros, 16));
    // Then every picture, one at a time, and at the end none.
    int pictures = 1;
    for (FRAME *f = codec->GetFrame(1); f; f = codec->GetFrame(codec->GetCurrentFrameNumber() + 1)) {
        auto *pf = static_cast<PS2_SONY_FRAME *>(f);
        EXPECT_EQ(pf->kind, 2);
        EXPECT_EQ(pf->image->w, 64);
        // A second request while the only picture is held gets none.
        EXPECT_EQ(codec->GetFrame(codec->GetCurrentFrameNumber() + 1), nullptr);
        // Giving the picture back is what lets the next request succeed. Without it the loop would
        // end after its first pass.
        codec->ReleaseFrame(f);
        ++pictures;
    }
    EXPECT_EQ(static_cast<int>(codec->GetCurrentFrameNumber()), o.frames);
    // Once the chunks have run out, the feeder supplies four sequence end codes, 16 bytes in all,
    // which close the stream whose own end code was removed above.
    const uint8_t end[16] = {0, 0, 1, 0xB7, 0, 0, 1, 0xB7, 0, 0, 1, 0xB7, 0, 0, 1, 0xB7};
    EXPECT_EQ(0, std::memcmp(codec->Bitstream(), end, 16));
    EXPECT_EQ(codec->GetFrame(100), nullptr);
    EXPECT_EQ(l.released, static_cast<int>(l.chunks.size()));
}

TEST_F(Movie, AChunkLargerThanTheBufferGoesInPieces) {
    MOVIEOPTS o;
    o.width = 320;
    o.height = 224;
    o.frames = 3;
    std::vector<uint8_t> es = MOVIE_encode(o);
    // Zero stuffing before the first picture makes the first chunk larger
    // than the bitstream buffer.
    const std::vector<uint8_t> stuffing(PS2CODEC_BITSTREAMBYTES + 5000, 0);
    // Zero bytes are allowed ahead of a start code, so the stream stays decodable while growing
    // past the size of the bitstream buffer.
    es.insert(es.end() - 4, stuffing.begin(), stuffing.end());  // stuffing before the end code
    // Taking the whole stream as the piece size makes a single chunk, which cannot fit into one
    // feed.
    ChunkList l = chunked(es, es.size());
    DECODER dec({&l, listGet, listRelease, 1});
    auto *codec = static_cast<PS2_SONY_CODEC_INTERNAL *>(PS2_SONY_CODEC_create());
    ASSERT_EQ(dec.ChooseCodec(codec, dec.GetChunk()), CODEC_INIT_OK);
    int pictures = 0;
    for (FRAME *f = dec.GetFrame(1); f; f = dec.GetFrame(dec.GetCurrentFrameNumber() + 1)) {
        dec.ReleaseFrame(f);
        ++pictures;
    }
    EXPECT_EQ(pictures, o.frames);
    // The chunk is given back once, although it was fed in several pieces.
    EXPECT_EQ(l.released, 1);
}

// Each new audio position changes the drift to drift - drift / 8 + (audio - clock) in integers.
// With audio 40 ahead this gives 40, then 40 - 5 + 40 = 75, then 75 - 9 + 40 = 106. At 258 nothing
// else happens; at 266 the start time moves by an eighth of the drift, 33, and the drift begins
// again at 0.
TEST_F(Movie, DriftFollowsTheAudioAndStepsAt266) {
    int32_t last = 0, drift = 0;
    uint32_t start = 5000;
    const int expected[] = {40, 75, 106, 133, 157, 178, 196, 212, 226, 238, 249, 258};
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(AV_followAudio(&last, &drift, &start, 100 * (i + 1) + 40, 100 * (i + 1)));
        EXPECT_EQ(drift, expected[i]) << "update " << i + 1;
        // The same audio position read again changes nothing.
        EXPECT_FALSE(AV_followAudio(&last, &drift, &start, 100 * (i + 1) + 40, 100 * (i + 1)));
        EXPECT_EQ(drift, expected[i]);
    }
    EXPECT_EQ(start, 5000u);
    EXPECT_TRUE(AV_followAudio(&last, &drift, &start, 1340, 1300));  // 258 - 32 + 40 = 266
    // An earlier start makes the clock read later, which brings it towards the audio that is
    // ahead.
    EXPECT_EQ(start, 5000u - 33u);
    EXPECT_EQ(drift, 0);
    EXPECT_FALSE(AV_followAudio(&last, &drift, &start, 1440, 1400));
    EXPECT_EQ(drift, 40);
    // Audio behind by as much moves the other way.
    drift = 0;
    last = 0;
    start = 5000;
    // The same sequence with its sign reversed: the thirteenth update reaches -266 and moves the
    // start 33 later.
    for (int i = 0; i < 13; ++i) AV_followAudio(&last, &drift, &start, 100 * (i + 1), 100 * (i + 1) + 40);
    EXPECT_EQ(start, 5000u + 33u);
}

// A speed of 4096 counts ticks one for one. 20000 is held to four times that, so 100 ticks count
// as 400; 0 stops the count; and 2048 halves 101 ticks to 50, dropping the fraction.
TEST_F(Movie, ClockSpeedIsCappedFreezesAndAccumulatesAtTheOldSpeed) {
    const uint32_t hz = static_cast<uint32_t>(TIMERhz);
    struct Case {
        int32_t speed;
        uint32_t ticks;
        uint64_t accumulated;
    } cases[] = {{4096, 100, 100}, {20000, 100, 400}, {0, 100, 0}, {2048, 101, 50}};
    for (const Case &c : cases) {
        AV_MS_TIMER t;
        t.Start();
        t.SetSpeed(c.speed);
        fakeTick += static_cast<int32_t>(c.ticks);
        t.Update();
        EXPECT_EQ(t.accumulated, c.accumulated) << c.speed;
        EXPECT_EQ(t.Milliseconds(), static_cast<uint32_t>(c.accumulated * 1000 / hz));
    }
    // A change mid-way counts the ticks before it at the old speed.
    AV_MS_TIMER t;
    t.Start();
    fakeTick += 100;
    // The change has to book the elapsed ticks first: 100 at normal speed and 100 at double make
    // 300. Applying the new speed to the whole span would give 400.
    t.SetSpeed(8192);
    fakeTick += 100;
    t.Update();
    EXPECT_EQ(t.accumulated, 300u);
    // The tick counter wraps without a jump.
    AV_MS_TIMER w;
    // Sixteen ticks before the counter passes zero. The unsigned difference 0x10 - 0xFFFFFFF0 is
    // 0x20, the 32 ticks really elapsed.
    fakeTick = static_cast<int32_t>(0xFFFFFFF0u);
    w.Start();
    fakeTick = 0x10;
    w.Update();
    EXPECT_EQ(w.accumulated, 0x20u);
}

// The whole player over a movie image in memory, without sound.
TEST_F(Movie, PlaysAMovieOnTheClockAloneAndSkipsForeignVideoChunks) {
    MOVIEOPTS o;
    o.frames = 10;
    o.foreign = 1;
    o.audioMs = 400;
    const std::vector<uint8_t> file = MOVIE_write(o);
    ASSERT_FALSE(file.empty());
    void *image = MEM_allocalign("movie", static_cast<int32_t>(file.size()), 64, 0, 0);
    std::memcpy(image, file.data(), file.size());
    {
        // The inner scope destroys the player before the image it reads from is freed.
        AV_PLAYER player(image, static_cast<int32_t>(file.size()), 256 * 1024, 1);
        ASSERT_TRUE(player.Valid());
        FRAME *f = player.GetFirstFrame(1, 33);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(player.HasAudio());
        EXPECT_FLOAT_EQ(player.Decoder()->GetFrameRate(), 25.0f);
        int shown = 1;
        // At 25 pictures a second and, say, 100 ticks a second, a picture lasts 4 ticks and the
        // loop moves on by 2. Steps of half a picture keep the clock from jumping over one, and
        // the minimum of 1 keeps it moving at low tick rates.
        const int32_t ticksPerFrame = TIMERhz / 25;
        // The limit ends the test if a picture never falls due.
        for (int step = 0; step < 200 && f; ++step) {
            if (player.IsTimeForDecode()) {
                // The shown picture goes back before the next is requested, since the codec gives
                // out none while its only picture is held.
                player.Decoder()->ReleaseFrame(f);
                f = player.GetFrame(player.targetFrame);
                if (f) ++shown;
            } else {
                fakeTick += ticksPerFrame / 2 > 0 ? ticksPerFrame / 2 : 1;
            }
        }
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(shown, o.frames);
        EXPECT_TRUE(player.IsAudioFinished());
    }
    MEM_free(image);
}

TEST_F(Movie, PausedPlayerMakesNoPictureDue) {
    MOVIEOPTS o;
    o.frames = 4;
    const std::vector<uint8_t> file = MOVIE_write(o);
    void *image = MEM_allocalign("movie", static_cast<int32_t>(file.size()), 64, 0, 0);
    std::memcpy(image, file.data(), file.size());
    {
        AV_PLAYER player(image, static_cast<int32_t>(file.size()), 256 * 1024, 1);
        FRAME *f = player.GetFirstFrame(1, 0);
        ASSERT_NE(f, nullptr);
        player.Pause();
        // Ten seconds pass while paused, far more than the life of a picture, so only the pause
        // can hold the next one back.
        fakeTick += TIMERhz * 10;
        EXPECT_FALSE(player.IsTimeForDecode());
        player.UnPause();
        fakeTick += TIMERhz;
        EXPECT_TRUE(player.IsTimeForDecode());
        player.Decoder()->ReleaseFrame(f);
    }
    MEM_free(image);
}

// Plays the player's movie to its end on the clock alone; the pictures shown
// (0 when it never starts).
int32_t playToEnd(AV_PLAYER &player) {
    FRAME *f = player.GetFirstFrame(1, 33);
    if (!f) return 0;
    int32_t shown = 1;
    // The limit keeps a stuck player from hanging the test; its lower count then fails the
    // caller's comparison.
    for (int step = 0; step < 400 && f; ++step) {
        if (player.IsTimeForDecode()) {
            player.Decoder()->ReleaseFrame(f);
            f = player.GetFrame(player.targetFrame);
            if (f) ++shown;
        } else {
            // Half the 40 ms of a picture at 25 a second, and at least one tick.
            fakeTick += TIMERhz / 50 > 0 ? TIMERhz / 50 : 1;
        }
    }
    // Reached with a picture still held only when the step limit ran out; it is returned before
    // the player goes away.
    if (f) player.Decoder()->ReleaseFrame(f);
    return shown;
}

// The chunks of a movie whose tag begins with `first` (and `second`, when
// given).
std::vector<uint8_t> chunksOf(const std::vector<uint8_t> &file, char first, char second) {
    std::vector<uint8_t> out;
    for (size_t p = 0; p + 8 <= file.size();) {
        const uint32_t size = file[p + 4] | file[p + 5] << 8 | file[p + 6] << 16 | static_cast<uint32_t>(file[p + 7]) << 24;
        // A size below 8 cannot even cover the header, and 0 would keep the walk in place forever.
        // A chunk reaching past the end of the file also stops it.
        if (size < 8 || p + size > file.size()) break;
        // A second character of 0 accepts any tag that begins with the first. Chunks are copied
        // with their headers, so the result is itself a movie that a player can read.
        if (file[p] == first && (!second || file[p + 1] == second)) out.insert(out.end(), &file[p], &file[p] + size);
        p += size;
    }
    return out;
}

// One movie four ways: its pictures and sound as two memory images, as two
// files streamed, the interleaved file and the two files each loaded whole
// in the background first; every way shows every picture.  A file that
// cannot be loaded starts nothing.
TEST_F(Movie, SeparateAudioAndBackgroundLoadsPlayEveryPicture) {
    // Nine pictures at 25 a second last 360 ms, the same as the sound.
    MOVIEOPTS o;
    o.frames = 9;
    o.audioMs = 360;
    const std::vector<uint8_t> file = MOVIE_write(o);
    ASSERT_FALSE(file.empty());
    const std::vector<uint8_t> video = chunksOf(file, 'M', 0), sound = chunksOf(file, 'S', 'C');
    ASSERT_FALSE(sound.empty());
    // Returns a 64-byte aligned copy that the caller must free after the player using it is gone.
    auto inMemory = [](const std::vector<uint8_t> &b) {
        void *p = MEM_allocalign("movie", static_cast<int32_t>(b.size()), 64, 0, 0);
        std::memcpy(p, b.data(), b.size());
        return p;
    };
    void *v = inMemory(video), *a = inMemory(sound);
    {
        AV_PLAYER player(v, static_cast<int32_t>(video.size()), 128 * 1024, a, static_cast<int32_t>(sound.size()),
                         64 * 1024, 1);
        ASSERT_TRUE(player.Valid());
        EXPECT_EQ(player.separateAudio, 1);
        EXPECT_EQ(playToEnd(player), o.frames);
    }
    MEM_free(v);
    MEM_free(a);

    char tmpl[] = "/tmp/quro_movies_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    // The host root is set before the file system starts and "host0:" is selected, so the bare
    // names below resolve inside the temporary directory. The teardown at the end goes in the
    // opposite order, with the directory removed last.
    HOST_setroot(root.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    ASSERT_GT(FILESYS_init(20, 1200, 30), 0);
    ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
    ASSERT_EQ(ASYNCFILE_init(8, 0), 1);
    auto save = [&](const char *name, const std::vector<uint8_t> &b) {
        FILE *f = std::fopen((root + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    };
    save("both.mpc", file);
    save("video.mpc", video);
    save("audio.mpc", sound);
    // The first play also makes what the file system keeps for later ones.
    int32_t free = 0;
    for (int32_t mode : {0, 1}) {
        // Read once the player of the first pass has been destroyed, so the baseline holds no
        // movie buffers. The players made after this point must return everything they take.
        if (mode == 1) free = MEM_totalunused(0);
        AV_PLAYER separate("video.mpc", 128 * 1024, "audio.mpc", 64 * 1024, mode, 1);
        ASSERT_TRUE(separate.Valid()) << mode;
        EXPECT_EQ(playToEnd(separate), o.frames) << mode;
    }
    {
        AV_PLAYER loaded("both.mpc", 128 * 1024, 1, 1);
        EXPECT_EQ(playToEnd(loaded), o.frames);
        // Only the sound file is absent, yet the whole player is refused: there is no first
        // picture, even though the video could be loaded.
        AV_PLAYER missing("video.mpc", 128 * 1024, "none.mpc", 64 * 1024, 1, 1);
        EXPECT_EQ(missing.GetFirstFrame(1, 33), nullptr);
        EXPECT_FALSE(missing.Valid());
    }
    EXPECT_EQ(MEM_totalunused(0), free) << "the loaded images and the buffers are given back";
    ASYNCFILE_restore();
    FILESYS_restore();
    HOST_setroot(nullptr);
    std::system(("rm -rf " + root).c_str());
}

TEST_F(Movie, MissingAllocatorOrMpeg1MovieMakesNoPicture) {
    MOVIEOPTS o;
    o.frames = 3;
    // An MPEG-1 stream carries no sequence extension, the kind that HeadersGiveCodedSizeAndRate
    // shows being refused.
    o.mpeg1 = 1;
    const std::vector<uint8_t> file = MOVIE_write(o);
    void *image = MEM_allocalign("movie", static_cast<int32_t>(file.size()), 64, 0, 0);
    std::memcpy(image, file.data(), file.size());
    {
        AV_PLAYER player(image, static_cast<int32_t>(file.size()), 256 * 1024, 1);
        // The player is valid at this point, because the stream is turned down only when the first
        // picture is asked for.
        ASSERT_TRUE(player.Valid());
        EXPECT_EQ(player.GetFirstFrame(1, 33), nullptr);
        EXPECT_FALSE(player.IsTimeForDecode());
    }
    // Without an allocator the failure comes earlier, in construction, so Valid is already false.
    // The image was allocated before and is still freed normally below.
    avlu_sys.alloc = nullptr;
    {
        AV_PLAYER player(image, static_cast<int32_t>(file.size()), 256 * 1024, 1);
        EXPECT_FALSE(player.Valid());
        EXPECT_EQ(player.GetFirstFrame(1, 33), nullptr);
    }
    avlu_sys.SetKOVADefaults();
    MEM_free(image);
}

}  // namespace
