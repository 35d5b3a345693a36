// The debug console: lines cut from messages, placed texts of one frame,
// lines drawn for the window's height, routed warnings and debug boxes.
#include "lib/sgr/sgrd.h"

#include <cstring>
#include <string>

#include "lib/sgr/sgr_im.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/print.h"

namespace {
class SgrConsole : public SgrFixture {
protected:
    // The message lines, line 0 (the newest) first.
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (int32_t i = SGRD_consolecount() - 1; i >= 0; --i) out.emplace_back(SGRD_getconsole(i));
        return out;
    }
};

TEST_F(SgrConsole, MessagesBecomeLinesNewestFirst) {
    struct Row {
        std::string message;
        std::vector<std::string> lines;
    } rows[] = {
        {"a\nb\n", {"b", "a"}},
        {std::string(200, 'x'), {std::string(80, 'x'), std::string(80, 'x')}},  // the last 40 are not shown
        {"one\rtwo", {"one"}},                                                  // no break after "two"
        {"\n", {""}},
    };
    for (const Row &r : rows) {
        SGRD_clearconsole();
        SGRD_console("%s", r.message.c_str());
        EXPECT_EQ(lines(), r.lines) << r.message;
    }
    // Sixteen lines are kept: the oldest fall out.
    SGRD_clearconsole();
    for (int32_t i = 0; i < 20; ++i) SGRD_console("line %d\n", i);
    ASSERT_EQ(SGRD_consolecount(), SGRD_LINES);
    EXPECT_EQ(lines().front(), "line 19");
    EXPECT_EQ(lines().back(), "line 4");
    // A message longer than the buffer is cut, not overrun.
    SGRD_clearconsole();
    const std::string huge(3 * SGRD_MSGBYTES, 'y');
    SGRD_console("%s\n", huge.c_str());
    EXPECT_EQ(SGRD_consolecount(), SGRD_LINES);
    // With both flag bits a message shows at once: a whole frame is run.
    SGRD_setConsoleFlags(3);
    const uint32_t frames = SGR_getFrameCount();
    SGRD_console("now\n");
    EXPECT_EQ(SGR_getFrameCount(), frames + 1);
    SGRD_setConsoleFlags(0);
    // The graphics library's messages arrive the same way.
    SGRD_clearconsole();
    VEXO::Print("library says %d\n", 7);
    EXPECT_EQ(lines(), std::vector<std::string>{"library says 7"});
}

TEST_F(SgrConsole, AFrameHoldsThirtyTwoPlacedTexts) {
    SGRD_cleartexts();
    for (int32_t i = 0; i < SGRD_TEXTS + 1; ++i) SGRD_text(static_cast<float>(i), 30.0f, "t%d", i);
    ASSERT_EQ(SGRD_textcount(), SGRD_TEXTS);
    EXPECT_STREQ(SGRD_gettext(SGRD_TEXTS - 1)->text, "t31");  // the 33rd is dropped
    EXPECT_EQ(SGRD_gettext(SGRD_TEXTS), nullptr);
    SGR_beginFrame(1);
    SGR_endFrame();
    // The drawing showed them and took them away: the next frame starts empty.
    EXPECT_EQ(SGRD_textcount(), SGRD_TEXTS);  // the readers see the last drawing
    SGRD_text(1.0f, 2.0f, "%s", std::string(200, 'z').c_str());
    ASSERT_EQ(SGRD_textcount(), 1);
    EXPECT_EQ(std::strlen(SGRD_gettext(0)->text), size_t{SGRD_TEXTCHARS});
    EXPECT_EQ(SGRD_gettext(0)->y, 2.0f);
    SGRD_cleartexts();
}

TEST_F(SgrConsole, LinesAreDrawnUpTheWindowUntilTheTop) {
    SGRD_clearconsole();
    for (int32_t i = 0; i < SGRD_LINES; ++i) SGRD_console("line %d\n", i);
    SGRD_setConsoleFlags(1);
    struct Row {
        float height;
        int32_t drawn;
        float last;
    } rows[] = {{200.0f, 14, 9.0f}, {448.0f, 16, 233.0f}};
    for (const Row &r : rows) {
        SGR_setResolution(16, 32, 24, 0, 640.0f, r.height);
        SGR_beginFrame(1);
        SGR_endFrame();
        float last = 0;
        EXPECT_EQ(SGRD_drawnlines(&last), r.drawn) << r.height;
        EXPECT_EQ(last, r.last) << r.height;
    }
    SGRD_setConsoleFlags(0);
    SGR_beginFrame(1);
    SGR_endFrame();
    EXPECT_EQ(SGRD_drawnlines(nullptr), 0);
}

TEST_F(SgrConsole, BoxesAreQueuedForOneFrameAndTheSixtyFifthIsRefused) {
    const COORD4 middle = {0, 0, -100, 1}, lo = {-1, -1, -101, 1}, hi = {1, 1, -99, 1};
    for (int32_t i = 0; i < SGRD_BOXES / 2; ++i) {
        EXPECT_EQ(SGRD_boundingBoxR(&middle, 5.0f), 0);
        EXPECT_EQ(SGRD_boundingBoxE(&lo, &hi), 0);
    }
    SGRD_clearconsole();
    EXPECT_EQ(SGRD_boundingBoxE(&lo, &hi), -1);
    EXPECT_TRUE(warned("warning: SGRD_boundingBox"));
    EXPECT_EQ(SGRD_boxcount(), SGRD_BOXES);
    SGR_beginFrame(1);
    SGR_endFrame();
    EXPECT_EQ(SGRD_boxcount(), 0);
}

TEST(SgrConsoleInput, EditsTheInputLine) {
    cConsole c{};
    for (int32_t ch : {int32_t{'a'}, 9, int32_t{'b'}, 10, 13, 27, 8, int32_t{'c'}}) c.Input(ch);
    EXPECT_STREQ(c.input, "a c");
    for (int32_t i = 0; i < 100; ++i) c.Input('x');
    EXPECT_EQ(std::strlen(c.input), size_t{SGRD_TEXTCHARS});
    c.ClearInput();
    EXPECT_STREQ(c.input, "");
}
}  // namespace
