// Movie playback from a file: the widget's play call over the render
// layer's movie service, a missing file, a stop callback and fitting the
// picture to the window.
#include "lib/sgr/sgr_video.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/fescrn/fevideo.h"
#include "cmn/src/rm/rmvideo.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "lib/avlu/avlu.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgrinit.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"
#include "tools/lib/moviewriter.h"

namespace {

// The variable store's memory, shared by the tests in turn: SetUp and TearDown purge the store, so
// none starts with variables left by the one before.
alignas(16) uint8_t varMem[8192];

// Gives a test its own temporary directory as the host root, so movies written with plain host
// paths are opened by the player under data\video.
class MoviePlay : public testing::Test {
  protected:
    std::string root;
    void SetUp() override {
        // A writable array, since mkdtemp puts the chosen name over the X's in place; root copies
        // it only afterwards.
        char tmpl[] = "/tmp/quro_movie_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        ASSERT_EQ(std::system(("mkdir -p " + root + "/data/video").c_str()), 0);
        TESTRAM_init();
        KERNELENV_start();
        HOST_setroot(root.c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(20, 1200, 30), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        VAR_purge();
        ASSERT_NE(VAR_initAt(32, varMem, sizeof varMem), nullptr);
        sgrvideo_init();
        SGR_setSyncToVBL(0);
        // The fit setting outlives a test and one below turns it on, so it starts off here: the
        // centred positions expected later depend on it.
        SGRVIDEO_setFitToScreen(0);
    }
    void TearDown() override {
        VAR_purge();
        FILESYS_restore();
        // The host root is dropped before the directory it points to is deleted.
        HOST_setroot(nullptr);
        std::system(("rm -rf " + root).c_str());
    }
    // A failed save returns from this helper only; the calling test is marked failed but runs on.
    void write(const char *name, const MOVIEOPTS &o) {
        ASSERT_TRUE(MOVIE_save(root + "/data/video/" + name, o));
    }
};

int32_t stopCalls;
// Answers non-zero from the third call on. The count lives outside because the callback takes no
// arguments, so a test must zero it before each play.
int32_t stopAtThird() { return ++stopCalls >= 3; }

TEST_F(MoviePlay, TheWidgetPlaysTheMovieToItsEndOrSkipsAMissingOne) {
    const VIDEOPARAMS intro{{0, 0, 640, 448}, 1};
    CALLLOG_clear();
    VIDEO_play(&intro);  // no file yet
    // The figures are readable even when no movie was opened, and the call log shows that the path
    // was still worked out from movie number 1.
    EXPECT_EQ(SGRVIDEO_lastPlay()->pictures, 0);
    EXPECT_EQ(CALLLOG_countOf("VIDEO_play(1,data\\video\\intro_eu.mpc)"), 1);

    MOVIEOPTS o;
    o.width = 96;
    o.height = 64;
    o.frames = 12;
    o.audioMs = 480;
    write("intro_eu.mpc", o);
    VIDEO_play(&intro);
    const SGRVIDEO_STATS *s = SGRVIDEO_lastPlay();
    EXPECT_EQ(s->pictures, o.frames);
    // A picture may stay up for several display frames, so this count can pass 12 but not fall
    // below it.
    EXPECT_GE(s->frames, o.frames);
    // Centred at its own size.
    EXPECT_FLOAT_EQ(s->x, (640 - 96) / 2.0f);
    EXPECT_FLOAT_EQ(s->scaleX, 1.0f);

    // An empty stand-in file is skipped without a word; the same movie with
    // its header zeroed is skipped with a line naming it.
    const VIDEOPARAMS other{{0, 0, 640, 448}, 2};
    char otherName[FEVIDEO_PATHBYTES];
    FEVIDEO_getVideoName(otherName, 2);
    // The game's path uses backslashes, so only the part after the last one is joined to the host
    // directory. Opening for writing and closing at once leaves a file of no bytes.
    std::fclose(std::fopen((root + "/data/video/" + (std::strrchr(otherName, '\\') + 1)).c_str(), "wb"));
    PRINTLINES_start();
    VIDEO_play(&other);
    EXPECT_EQ(PRINTLINES_starting("VIDEO: ").size(), 0u);
    const std::string path = root + "/data/video/intro_eu.mpc";
    // Opened for update, which keeps the contents: only the first 64 bytes are overwritten and the
    // rest of the movie stays. Mode "wb" would cut the file to the zeros alone.
    FILE *f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    const std::vector<uint8_t> zeros(64, 0);
    ASSERT_EQ(std::fwrite(zeros.data(), 1, zeros.size(), f), zeros.size());
    std::fclose(f);
    PRINTLINES_start();
    VIDEO_play(&intro);
    const std::vector<std::string> lines = PRINTLINES_starting("VIDEO: ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "VIDEO: data\\video\\intro_eu.mpc is damaged: the movie is skipped\n");
}

// A movie cut short plays what it holds and is then named: cut at half its
// size (inside a chunk), at a chunk's end, or four bytes before the end of
// its last picture chunk.  Played whole it is not, nor with zeros padding
// its pictures after their end code.
TEST_F(MoviePlay, ACutMoviePlaysItsStartAndIsNamed) {
    MOVIEOPTS o;
    o.width = 96;
    o.height = 64;
    o.frames = 12;
    o.audioMs = 480;
    const std::vector<uint8_t> whole = MOVIE_write(o);
    ASSERT_FALSE(whole.empty());
    // The chunks' ends, from their headers, and the last picture chunk's.
    std::vector<size_t> ends;
    size_t lastPictures = 0, lastPicturesSize = 0;
    // Each chunk starts with a four-byte tag and a little-endian size that counts this 8-byte
    // header too, so adding the size reaches the next chunk. Size bytes 10 02 00 00 (hex) give
    // 528. A size under 8 fails the test, which also keeps a zero from looping for ever.
    for (size_t at = 0; at + 8 <= whole.size();) {
        const size_t size = whole[at + 4] | whole[at + 5] << 8 | whole[at + 6] << 16 | whole[at + 7] << 24;
        ASSERT_GE(size, 8u);
        if (std::memcmp(&whole[at], "MPCh", 4) == 0) lastPictures = at, lastPicturesSize = size;
        at += size;
        ends.push_back(at);
    }
    // The chunks must fill the file exactly, or the cut points taken from them would be wrong.
    ASSERT_EQ(ends.back(), whole.size());
    // With four chunks the middle entry, ends[2], is the third chunk's end, so that cut drops at
    // least one whole chunk.
    ASSERT_GE(ends.size(), 4u);
    // The same movie with zeros after its end code in the last picture chunk.
    ASSERT_LT(lastPicturesSize + 20, 65536u);
    std::vector<uint8_t> padded = whole;
    // The zeros go in at the chunk's end, behind its header, so lastPictures still points at the
    // header to patch. Only the two low size bytes are rewritten, hence the limit of 65536 above:
    // 500 would become 520, bytes 08 02 (hex).
    padded.insert(padded.begin() + static_cast<std::ptrdiff_t>(lastPictures + lastPicturesSize), 20, 0);
    padded[lastPictures + 4] = static_cast<uint8_t>(lastPicturesSize + 20);
    padded[lastPictures + 5] = static_cast<uint8_t>((lastPicturesSize + 20) >> 8);
    const struct {
        const char *what;
        // A reference, so the cases share the two images and a cut is just a smaller size to
        // write. Both vectors must outlive the table.
        const std::vector<uint8_t> &image;
        size_t size;
        bool named;
    } cases[] = {
        {"whole", whole, whole.size(), false},
        {"zeros after its end code", padded, padded.size(), false},
        {"cut at half", whole, whole.size() / 2, true},
        {"cut at a chunk's end", whole, ends[ends.size() / 2], true},
        {"its last picture chunk cut", whole, lastPictures + lastPicturesSize - 4, true},
    };
    const VIDEOPARAMS intro{{0, 0, 640, 448}, 1};
    const std::string path = root + "/data/video/intro_eu.mpc";
    for (const auto &c : cases) {
        // Truncates what the previous case wrote, so a shorter image has no old tail behind it.
        FILE *f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(c.image.data(), 1, c.size, f), c.size);
        std::fclose(f);
        PRINTLINES_start();
        VIDEO_play(&intro);
        const int32_t pictures = SGRVIDEO_lastPlay()->pictures;
        const std::vector<std::string> lines = PRINTLINES_starting("VIDEO: ");
        if (!c.named) {
            EXPECT_EQ(pictures, o.frames) << c.what;
            // The text after the check is evaluated only when it fails, so lines[0] is not read
            // from an empty list.
            EXPECT_TRUE(lines.empty()) << c.what << ": " << lines[0];
            continue;
        }
        // How many pictures survive depends on where the cut falls among the chunks, so the count
        // is only bounded here; the message must then give the same number.
        EXPECT_GT(pictures, 0) << c.what;
        EXPECT_LE(pictures, o.frames) << c.what;
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0], "VIDEO: data\\video\\intro_eu.mpc is damaged: it ends after " + std::to_string(pictures) +
                                " pictures\n")
            << c.what;
    }
}

// A movie with a sound track, played with sound and without: the same
// pictures over the same frames (the clock alone keeps the pace).
TEST_F(MoviePlay, WithoutSoundTheSameMoviePlaysAtTheSamePace) {
    MOVIEOPTS o;
    o.width = 96;
    o.height = 64;
    o.frames = 12;
    o.audioMs = 480;
    write("pace_eu.mpc", o);
    SGRVIDEO_STATS played[2];
    for (int32_t sound = 0; sound < 2; ++sound) {
        AVLU::AV_PLAYER *player = SGRVIDEO_load("data\\video\\pace_eu.mpc", sound);
        ASSERT_NE(player, nullptr);
        SGRVIDEO_play(player, nullptr);
        SGRVIDEO_delete(player);
        // Copied by value to compare the two plays afterwards, and read after the player is
        // deleted: the figures do not belong to it.
        played[sound] = *SGRVIDEO_lastPlay();
    }
    EXPECT_EQ(played[0].pictures, o.frames);
    EXPECT_EQ(played[1].pictures, o.frames);
    // One frame of slack: 30 against 31 passes, 30 against 32 does not.
    EXPECT_LE(std::abs(played[0].frames - played[1].frames), 1) << played[0].frames << " " << played[1].frames;
}

TEST_F(MoviePlay, AStopCallbackEndsItAndFitToScreenScalesByWholeSteps) {
    MOVIEOPTS o;
    o.width = 320;
    o.height = 224;
    o.frames = 6;
    write("fit_eu.mpc", o);
    const std::string name = "data\\video\\fit_eu.mpc";
    // On the 640 x 448 screen a 320 x 224 picture fits twice each way, giving scale 2 at 0, 0.
    // Unfitted it keeps scale 1 at (640 - 320) / 2 = 160 and (448 - 224) / 2 = 112. The pictures
    // field is not compared in the row with a callback.
    struct Case {
        int32_t fit;
        SGRVIDEO_STOPFN stop;
        int32_t pictures;
        float x, scale;
    } cases[] = {{1, nullptr, 6, 0.0f, 2.0f}, {0, stopAtThird, 0, 160.0f, 1.0f}};
    for (const Case &c : cases) {
        SGRVIDEO_setFitToScreen(c.fit);
        stopCalls = 0;
        AVLU::AV_PLAYER *player = SGRVIDEO_load(name.c_str(), 0);
        ASSERT_NE(player, nullptr);
        SGRVIDEO_play(player, c.stop);
        SGRVIDEO_delete(player);
        const SGRVIDEO_STATS *s = SGRVIDEO_lastPlay();
        if (c.stop) {
            // The callback is asked once a frame, so its third answer ends the play after three
            // frames.
            EXPECT_EQ(stopCalls, 3);
            EXPECT_EQ(s->frames, 3);
        } else {
            EXPECT_EQ(s->pictures, c.pictures);
        }
        EXPECT_FLOAT_EQ(s->x, c.x);
        EXPECT_FLOAT_EQ(s->y, c.fit ? 0.0f : 112.0f);
        EXPECT_FLOAT_EQ(s->scaleX, c.scale);
        EXPECT_FLOAT_EQ(s->scaleY, c.scale);
    }
    // Without allocation functions no player is made.
    AVLU::avlu_sys.free = nullptr;
    // The file has just been played in the loop, so the null comes from the cleared function and
    // not from a missing movie.
    EXPECT_EQ(SGRVIDEO_load(name.c_str(), 0), nullptr);
    // The function table is global: it is set up again so that the cleared entry does not outlast
    // this test.
    sgrvideo_init();
}

}  // namespace

TEST_F(MoviePlay, AQuadIsTwoUntexturedTrianglesWithItsCornerColours) {
    SGR_init();
    // Empties the kept list so that index 0 below is the quad's own primitive.
    SGRIM_clearKept();
    const uint32_t colours[4] = {0xFF102030, 0x80405060, 0x40708090, 0x20A0B0C0};
    // Position, then width and height: the right edge is 10 + 30 = 40 and the bottom 20 + 40 = 60.
    SGRVIDEO_drawQuad(10, 20, 30, 40, colours);
    const SGRIM_KEPTPRIM *p = SGRIM_keptPrimitive(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->primitive, SGRIM_TRIANGLES);
    EXPECT_EQ(p->texture, nullptr);
    ASSERT_EQ(p->count, 6);
    const float want[6][2] = {{10, 20}, {40, 20}, {10, 60}, {40, 20}, {10, 60}, {40, 60}};
    // Corners run top left, top right, bottom left, bottom right, and both triangles share the
    // edge from 1 to 2. The colours all differ, so a swapped corner shows: vertex 3 is corner 1,
    // at 40, 20 with 0x80405060.
    const int32_t corner[6] = {0, 1, 2, 1, 2, 3};
    for (int32_t i = 0; i < 6; i++) {
        EXPECT_FLOAT_EQ(p->vertex[i].x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(p->vertex[i].y, want[i][1]) << i;
        EXPECT_FLOAT_EQ(p->vertex[i].z, 0.0f) << i;
        EXPECT_EQ(p->colour[i], colours[corner[i]]) << i;
    }
    SGR_purge();
}
