// The movie screen's input hook as the movie player calls it once a frame,
// on the pad stand-in: the logo is never skipped, the other movies stop on
// a fresh press, and a button held as a movie starts must be let go first.
#include <gtest/gtest.h>

#include "cmn/src/fescrn/fevideo.h"
#include "core/pad.h"
#include "platform/iop/iop.h"
#include "platform/pad/padsim.h"
#include "tests/support/fe/fewidgets.h"
#include "tests/support/kernelenv.h"

namespace {

class MovieInput : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    void SetUp() override {
        KERNELENV_start();
        PAD_restore();
        PADSIM_reset();
        IOP_reset();
        PADCONFIG cfg = {1, 0, 0, "host0:mods/"};
        PAD_setconfigopts(&cfg);
        ASSERT_EQ(PAD_init(), 1);
        PADSIM_plug(0, PADSIM_MOTORPAD);
        for (int32_t i = 0; i < 60 && !PAD_active(0); ++i) frame();
        ASSERT_TRUE(PAD_active(0));
        screen = FEWT_start();
    }
    void TearDown() override {
        FEWT_stop();
        PAD_restore();
    }
    static void frame() {
        VCLOCK_step(PADSIM_FRAMECYCLES);
        PAD_update();
    }
    // The pad's buttons for the next frame, then the player's call.
    static int32_t input(uint16_t buttons) {
        PADSIM_setbuttons(0, buttons);
        frame();
        return FEVIDEO_processInput();
    }
    // The movie screen starts the prepared movie.
    void start(int32_t movie, uint16_t held) {
        PADSIM_setbuttons(0, held);
        frame();
        FEVIDEO_prepareVideo(movie);
        FEVIDEO_messageProc(screen, FESMSG_MODESPECIFICS, 0, 0);
    }
};

TEST_F(MovieInput, OnlyAFreshPressStopsAMovieButTheLogo) {
    const uint16_t X = PADBUTTON_CROSS;
    const struct {
        int32_t movie;
        uint16_t heldAtStart;
        std::vector<uint16_t> frames;  // the pad, frame by frame
        std::vector<int32_t> stops;    // the hook's answer each frame
    } rows[] = {
        {0, 0, {0, X, X, 0, X}, {0, 0, 0, 0, 0}},  // the logo plays to its end
        {0, X, {X, 0, X}, {0, 0, 0}},
        {1, 0, {0, 0, X}, {0, 0, 1}},              // the intro stops on a press
        {2, 0, {X}, {1}},                          // so does the trailer
        {1, X, {X, X, 0, 0, X}, {0, 0, 0, 0, 1}},  // held at the start: let go, then pressed again
    };
    for (const auto &r : rows) {
        start(r.movie, r.heldAtStart);
        std::vector<int32_t> stops;
        for (uint16_t b : r.frames) stops.push_back(input(b));
        EXPECT_EQ(stops, r.stops) << "movie " << r.movie << " held " << r.heldAtStart;
        EXPECT_EQ(FEVIDEO_preparedVideo(), r.movie);
    }
}

}  // namespace
