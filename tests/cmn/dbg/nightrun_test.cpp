/*
 * Feeds scripted frame lengths to the NIGHTRUN metrics and checks the report file, its console
 * echo, the on-screen frame rate and the end-of-run test. Each test has its own temporary folder
 * as the host's data root, so the files written can be read back from there. The metrics outlive a
 * test, which is why each run begins with NIGHTRUN_Init.
 */
#include "cmn/src/dbg/nightrun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gs/gs.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/printlines.h"

namespace {

struct Shown {
    int32_t x, y;
    uint32_t colour;
    std::string text;
};
// NIGHTRUN_Init takes textOut as a plain function, so what it draws has to be collected outside
// the fixture.
std::vector<Shown> shown;
void textOut(int32_t x, int32_t y, uint32_t colour, const char *text) { shown.push_back({x, y, colour, text}); }

// Fifteen counts: fourteen ranges of 20 (0-19 up to 260-279), then one for 280 and above.
std::string histogram(const std::vector<int32_t> &counts) {
    std::string s = "HISTOGRAM\n";
    for (int32_t i = 0; i < 14; i++)
        s += std::to_string(20 * i) + "-" + std::to_string(20 * i + 19) + "," + std::to_string(counts[i]) + "\n";
    return s + "280+," + std::to_string(counts[14]) + "\n";
}

class NightRun : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/nightrunXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        HOST_setroot(root.c_str());
        shown.clear();
        PRINTLINES_start();
    }
    void TearDown() override {
        HOST_setroot(nullptr);
        std::string cmd = "rm -rf '" + root + "'";
        (void)!std::system(cmd.c_str());
    }
    std::string file(const std::string &name) const {
        std::ifstream in(root + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string root;
};

TEST_F(NightRun, ReportOfAScriptedRun) {
    NIGHTRUN_Init(textOut, 263, 640, 448, 0);
    // Leaves 250, 300 and 20: the average is 570 / 3 = 190, and the worst is 300 at index 1,
    // counted from 0. 300 is a bad frame and 250 is not; the 263 given to Init lies between them.
    const int32_t frames[] = {100, 250, 300, 20};  // the first after the start is not counted
    for (int32_t h : frames) NIGHTRUN_MetricsUpdate(0, h);
    EXPECT_EQ(NIGHTRUN_GetCurrentFrame(0), 3);
    EXPECT_EQ(NIGHTRUN_GetCurrentFrame(1), 0);
    EXPECT_EQ(NIGHTRUN_WasLastFrameBelow60(), 0);
    // Newest first, and the uncounted 100 is kept here too; entries not yet filled are 0.
    const int32_t *last = NIGHTRUN_GetPreviousHsyncs();
    EXPECT_EQ(last[0], 20);
    EXPECT_EQ(last[2], 250);
    EXPECT_EQ(last[3], 100);
    EXPECT_EQ(last[4], 0);

    NIGHTRUN_DumpMetrics("soak.csv", nullptr, 1);
    std::vector<int32_t> game(15, 0), none(15, 0);
    // 20 falls in range 1, 250 in 12 and 300 in the open last one.
    game[1] = game[12] = game[14] = 1;
    const std::string expected = "Total Frames Game,3\nAve,190\nWorst,300\nWorst Frame,1\nBad Frames,1\n\n" +
                                 histogram(game) +
                                 "\n\nTotal Frames OOPs,0\nAve,0\nWorst,0\nWorst Frame,0\nBad Frames,0\n\n" +
                                 histogram(none);
    EXPECT_EQ(file("soak.csv"), expected);
    std::string echoed;
    for (const std::string &t : PRINTLINES_get()) echoed += t;
    EXPECT_EQ(echoed, expected);

    // A reset keeps the histograms and skips the next frame again; a series
    // above 1 counts as the out-of-play one.
    EXPECT_EQ(NIGHTRUN_ResetMetrics(), 1);
    // 400 is the skipped frame, so 270 is the whole series: frame 0, range 13 and bad.
    NIGHTRUN_MetricsUpdate(5, 400);
    NIGHTRUN_MetricsUpdate(5, 270);
    EXPECT_EQ(NIGHTRUN_WasLastFrameBelow60(), 1);
    PRINTLINES_start();
    // With 0 as last argument nothing is echoed, and the file is replaced, not extended.
    NIGHTRUN_DumpMetrics("soak.csv", nullptr, 0);
    EXPECT_TRUE(PRINTLINES_get().empty());
    std::vector<int32_t> oops(15, 0);
    oops[13] = 1;
    EXPECT_EQ(file("soak.csv"), "Total Frames Game,0\nAve,0\nWorst,0\nWorst Frame,0\nBad Frames,0\n\n" +
                                    histogram(game) +
                                    "\n\nTotal Frames OOPs,1\nAve,270\nWorst,270\nWorst Frame,0\nBad Frames,1\n\n" +
                                    histogram(oops));
}

TEST_F(NightRun, MarkerFileFrameRateAndCompletion) {
    NIGHTRUN_ExitGame();
    struct stat st;
    EXPECT_EQ(stat((root + "/nightrun.done").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    const std::vector<std::string> expected = {"7\x1a\n", "6\x1b\n"};
    EXPECT_EQ(PRINTLINES_get(), expected);

    KERNELENV_start();
    NIGHTRUN_Init(textOut, 263, 640, 448, 1);
    // Two vertical blanks between renders make 60 / 2 = 30 frames a second.
    sceGsSyncV(0);
    sceGsSyncV(0);
    NIGHTRUN_FrameRateRender();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "FPS   :30");
    EXPECT_EQ(shown[0].x, 32);
    EXPECT_EQ(shown[0].y, 448 - 91);
    EXPECT_EQ(shown[0].colour, 0xFF00FFFFu);
    NIGHTRUN_FrameRateRender();  // no blank since: nothing shown
    EXPECT_EQ(shown.size(), 1u);

    EXPECT_EQ(NIGHTRUN_HasCompleted(), 0);
    // Runs 102 times, because the first update after Init is not counted.
    for (int32_t i = 0; i <= 101; i++) NIGHTRUN_MetricsUpdate(0, 200);
    EXPECT_EQ(NIGHTRUN_HasCompleted(), 1);  // 101 frames > 1 s x 100
    // A last argument of 0 sets no duration, and the new start drops the 101 frames.
    NIGHTRUN_Init(textOut, 263, 640, 448, 0);
    EXPECT_EQ(NIGHTRUN_HasCompleted(), 0);
}

}  // namespace
