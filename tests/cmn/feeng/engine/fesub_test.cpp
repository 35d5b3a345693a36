// Front-end utilities: numbers from text, text conversion, line splitting
// and frame animation.
#include "cmn/src/feeng/engine/fesub.h"

#include <gtest/gtest.h>

#include "cmn/src/rm/rmfont.h"

#include <string>
#include <vector>

#include "cmn/src/feeng/fer.h"
#include "cmn/src/options/options.h"
#include "tests/support/ramclass.h"

namespace {

// The prefixes 0x, 0b and 0O select the base. In "1a" the letter takes a decimal place but adds
// nothing, which gives 10, and 4294967297 (2 to the 32nd, plus 1) wraps to 1.
TEST(FeSub, Numbers) {
    const struct {
        const char *text;
        int32_t value;
    } integers[] = {{"0x1F", 31}, {"-12", -12}, {"0b101", 5}, {"0O17", 15}, {"1a", 10}, {"", 0}, {"0", 0},
                    {"0XfF", 255}, {"4294967297", 1}};
    for (const auto &c : integers) EXPECT_EQ(FESUB_atol(c.text), c.value) << c.text;
    const struct {
        const char *text;
        float value;
    } reals[] = {{"12.50", 12.5f}, {"0.05", 0.05f}, {"", 0.0f}, {"7", 7.0f}, {"-1.5", -1.5f}};
    for (const auto &c : reals) EXPECT_FLOAT_EQ(FESUB_ator(c.text), c.value) << c.text;
    const struct {
        int32_t base, exponent, value;
    } powers[] = {{2, 10, 1024}, {7, 0, 1}, {-3, 3, -27}};
    for (const auto &c : powers) EXPECT_EQ(FESUB_pow(c.base, c.exponent), c.value);
    // A fractional exponent acts as a whole one here: 2 to 2.5 gives 8, the same as 2 to 3, and 3
    // to 0.5 gives 3, the same as 3 to 1.
    const struct {
        float base, exponent, value;
    } fpowers[] = {{0.0f, 3.0f, 0.0f}, {2.0f, 0.0f, 1.0f}, {2.0f, 2.5f, 8.0f}, {3.0f, 0.5f, 3.0f}, {2.0f, 3.0f, 8.0f}};
    for (const auto &c : fpowers) EXPECT_FLOAT_EQ(FESUB_powf(c.base, c.exponent), c.value);
}

TEST(FeSub, TextAndIds) {
    uint16_t wide[8];
    FESUB_ansii2unicode("\xE9t\xFF", wide, 7);  // Latin-1: no sign extension
    EXPECT_EQ(wide[0], 0x00E9);
    EXPECT_EQ(wide[2], 0x00FF);
    EXPECT_EQ(wide[3], 0);
    // The limit counts characters without the terminator. With 3, the buffer receives "abc" and a
    // zero in wide[3], so it must have room for one element more than the limit.
    FESUB_ansii2unicode("abcdef", wide, 3);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(wide)), u"abc");
    FEOBJID id1, id2;
    // Text is upper-cased and packed four characters to an ID with the first in the high byte.
    // "abc" becomes 0x41424300 padded with zero, and characters past the eighth are ignored.
    FESUB_strToIDs("abc", &id1, &id2);
    EXPECT_EQ(id1, 0x41424300u);
    EXPECT_EQ(id2, 0u);
    FESUB_strToIDs("abcdefghij", &id1, &id2);
    EXPECT_EQ(id1, FE_ID("ABCD"));
    EXPECT_EQ(id2, FE_ID("EFGH"));
    char directory[16], file[16];
    // Both kinds of slash separate. The split is at the last one, which stays with the directory,
    // so joining the two parts gives the path back.
    FESUB_splitPathname("data\\fe/menu.bly", directory, file, sizeof file);
    EXPECT_STREQ(directory, "data\\fe/");
    EXPECT_STREQ(file, "menu.bly");
}

class FeSplit : public ::testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        // The language decides the reading direction of split lines, so it is set before a test
        // and put back afterwards.
        OPTIONS_setLocalDefaultLanguage(0);
        // A null font selects the built-in one, which keeps the measured widths independent of
        // font files.
        RMFONT_loadFont(nullptr, 0);
        FER_setFont(0);
    }
    void TearDown() override {
        OPTIONS_setLocalDefaultLanguage(0);
        RMFONT_removeAllFonts();
    }
    std::vector<std::u16string> split(const char16_t *text, float width, int32_t maxLines = 8) {
        // Holds eight lines, so maxLines must not be larger than 8.
        uint16_t *lines[8] = {};
        int32_t count = 0;
        FESUB_splitText(reinterpret_cast<const uint16_t *>(text), &count, lines, maxLines, width);
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < count; ++i) out.emplace_back(reinterpret_cast<char16_t *>(lines[i]));
        // Releases the lines that FESUB_splitText handed out. They have been copied into strings
        // by now, so nothing returned refers to them.
        FESUB_splitTextPurge(count, lines);
        return out;
    }
};

// Widths are measured in the built-in font of slot 0.
float W(const char16_t *text) {
    float w = 0;
    FER_getTextRect(reinterpret_cast<const uint16_t *>(text), nullptr, nullptr, &w, nullptr);
    return w;
}

TEST_F(FeSplit, Lines) {
    struct Case {
        const char16_t *text;
        float width;
        std::vector<std::u16string> lines;
        int32_t maxLines = 8;
    };
    // If the font had no widths, every text would fit on any line and the width cases below would
    // prove nothing.
    ASSERT_GT(W(u"ONE"), 0.0f);
    const float wide = W(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The extra 1 on a width gives slack, so that the named words just fit. A backslash followed
    // by n in the text breaks a line like a real line end, empty text still gives one empty line,
    // and words beyond maxLines are dropped.
    const Case cases[] = {
        {u"ONE TWO", W(u"ONE") + 1, {u"ONE", u"TWO"}},
        {u"ONE TWO", W(u"ONE TWO") + 1, {u"ONE TWO"}},
        {u"ENORMOUS", W(u"ENO"), {u"ENORMOUS"}},                // an over-wide first word keeps its line
        {u"ENORMOUS AB", W(u"ENO"), {u"ENORMOUS", u"AB"}},
        {u"A\\nB", wide, {u"A", u"B"}},
        {u"A\r\nB\rC\nD", wide, {u"A", u"B", u"C", u"D"}},
        {u"  LEAD  TRAIL ", W(u"TRAIL") + 1, {u"LEAD", u"TRAIL"}},
        {u"", W(u"ONE"), {u""}},
        {u"A B C D E", W(u"A") + 1, {u"A", u"B", u"C"}, 3},
    };
    for (const Case &k : cases) EXPECT_EQ(split(k.text, k.width, k.maxLines), k.lines);
    OPTIONS_setLocalDefaultLanguage(10);  // Hebrew lines read right to left
    // The text is split in its stored order first and each line is reversed afterwards. Reversing
    // the whole text first would put "ED" on the first line.
    EXPECT_EQ(split(u"ABC DE", W(u"ABC") + 1), (std::vector<std::u16string>{u"CBA", u"ED"}));
}

TEST(FeAnim, FrameListsHoldAndLoop) {
    // A negative entry is no frame but a delay for the entry after it: -20 holds frame 5 for 20
    // ticks in place of the default 10.
    int16_t frames[3] = {3, -20, 5};
    FEANIM anim{};
    anim.firstFrame = 3;
    anim.frameCount = 3;
    anim.defaultDelay = 10;
    anim.frames = frames;
    FEANIM_init(&anim);
    std::vector<int32_t> shown;
    // 45 ticks run well past the 30 that the two frames last, so the animation must have stopped
    // by the end.
    for (int32_t t = 0; t < 45; ++t) {
        FEANIM_tick(&anim, 1);
        shown.push_back(FEANIM_getFrameNo(&anim));
    }
    // 3 from the first tick for 10 ticks, then 5 held for 20, then stopped.
    EXPECT_EQ(shown[0], 3);
    EXPECT_EQ(shown[10], 3);
    EXPECT_EQ(shown[11], 5);
    EXPECT_EQ(shown[31], 5);
    EXPECT_EQ(anim.stopped, 1u);

    // Without a frame list the number itself advances. A delay of 0 moves it one step per tick,
    // and a frameCount of 2 counts 0, 1, 2 before it returns to firstFrame, so three numbers take
    // part.
    FEANIM counter{};
    counter.firstFrame = 0;
    counter.frameCount = 2;
    counter.defaultDelay = 0;
    counter.loop = 1;
    FEANIM_init(&counter);
    std::vector<int32_t> loop;
    for (int32_t t = 0; t < 6; ++t) {
        FEANIM_tick(&counter, 1);
        loop.push_back(FEANIM_getFrameNo(&counter));
    }
    EXPECT_EQ(loop, (std::vector<int32_t>{1, 2, 0, 1, 2, 0}));
    FEANIM_tick(&counter, 0);  // no time: nothing changes
    EXPECT_EQ(FEANIM_getFrameNo(&counter), 0);
}

}  // namespace
