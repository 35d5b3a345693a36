// Movie pictures on a started graphics device: a movie made by the movie
// writer plays and the displayed screen shows its last picture where the
// driver puts it, at scale 1 (centred) and fitted to the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/filesys.h"
#include "lib/avlu/avplayer.h"
#include "lib/avlu/ps2codec.h"
#include "lib/sgr/sgr_video.h"
#include "platform/gs/display/display.h"
#include "platform/host/host.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/moviewriter.h"

namespace {

class MovieFrames : public SgrFixture {
protected:
    std::string root;
    void SetUp() override {
        SgrFixture::SetUp();
        char tmpl[] = "/tmp/quro_movieframe_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        HOST_setroot(root.c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(20, 1200, 30), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        sgrvideo_init();
        SGR_setSyncToVBL(0);
    }
    void TearDown() override {
        SGRVIDEO_setFitToScreen(0);
        FILESYS_restore();
        HOST_setroot(nullptr);
        std::system(("rm -rf " + root).c_str());
        SgrFixture::TearDown();
    }
};

struct Picture {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;  // row by row
};

// The movie's last picture as its own decoder gives it, macroblock order
// undone.
Picture lastPicture(const char *name) {
    Picture last;
    AVLU::AV_PLAYER *player = SGRVIDEO_load(name, 0);
    if (!player) return last;
    AVLU::FRAME *f = player->GetFirstFrame(1, 33);
    for (int32_t n = 1; f; ++n) {
        const SHAPE *image = static_cast<AVLU::PS2_SONY_FRAME *>(f)->image;
        last.w = image->w;
        last.h = image->h;
        last.rgba.resize(static_cast<size_t>(last.w) * last.h * 4);
        const uint8_t *p = SHAPE_pixels(image);
        for (int32_t y = 0; y < last.h; ++y)
            for (int32_t x = 0; x < last.w; ++x)
                std::memcpy(&last.rgba[(static_cast<size_t>(y) * last.w + x) * 4],
                            p + (x / 16) * last.h * 64 + y * 64 + (x % 16) * 4, 4);
        player->Decoder()->ReleaseFrame(f);
        f = player->GetFrame(static_cast<float>(n));
    }
    SGRVIDEO_delete(player);
    return last;
}

TEST_F(MovieFrames, TheScreenShowsThePicture) {
    MOVIEOPTS o;
    o.width = 96;
    o.height = 64;
    o.frames = 4;
    ASSERT_TRUE(MOVIE_save(root + "/clip.mpc", o));
    const Picture want = lastPicture("clip.mpc");
    ASSERT_EQ(want.w, 96);
    ASSERT_EQ(want.h, 64);

    struct Case {
        int32_t fit;
        int32_t x, y, scale;
    } cases[] = {{0, (640 - 96) / 2, (448 - 64) / 2, 1}, {1, 0, 0, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fit);
        SGRVIDEO_setFitToScreen(c.fit);
        AVLU::AV_PLAYER *player = SGRVIDEO_load("clip.mpc", 0);
        ASSERT_NE(player, nullptr);
        SGRVIDEO_play(player, nullptr);
        SGRVIDEO_delete(player);
        ASSERT_EQ(SGRVIDEO_lastPlay()->pictures, o.frames);

        GSFRAME shown;
        ASSERT_EQ(GSDISPLAY_readout(&shown), 1);
        ASSERT_EQ(shown.width, 640);
        auto at = [&](int32_t x, int32_t y) { return &shown.rgb[(static_cast<size_t>(y) * shown.width + x) * 3]; };
        // The half-pixel offset puts the picture's first pixel one pixel in.
        // Every texel, modulated by 0x7F and shown in 16 bits with the
        // display's dither and filter: within a few steps of the picture,
        // but where the filter blends across the pattern's sharp edges.
        int32_t off = 0, spread = 0;
        for (int32_t y = 0; y < want.h; ++y)
            for (int32_t x = 0; x < want.w; ++x) {
                const uint8_t *w = &want.rgba[(static_cast<size_t>(y) * want.w + x) * 4];
                const uint8_t *s = at(c.x + 1 + x * c.scale + c.scale / 2, c.y + 1 + y * c.scale + c.scale / 2);
                bool near = true;
                for (int32_t k = 0; k < 3; ++k) near = near && std::abs(s[k] - (w[k] * 0x7F >> 7)) <= 16;
                off += !near;
                spread = w[0] > spread ? w[0] : spread;
            }
        EXPECT_LE(off, want.w * want.h / 10);
        EXPECT_GT(spread, 0x80);  // a picture, not a blank
        // Nothing beside it.
        {
            for (int32_t y : {c.y + 8, c.y + 40}) {
                const uint8_t *left = at(c.x > 0 ? c.x - 1 : 639, y), *right = at(c.x + want.w * c.scale + 2, y);
                EXPECT_EQ(left[0] + left[1] + left[2] + right[0] + right[1] + right[2], 0) << y;
            }
        }
    }
}

}  // namespace
