// Pad scripts read from text: the steps they give, what a step keeps of the
// pad's earlier state, and the lines that are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/pad/padscript.h"
#include "tools/lib/padscriptwriter.h"

namespace {

// For texts that must parse. A refusal is reported with its reason, but the test goes on with
// whatever steps came back.
std::vector<PADSIM_STEP> parse(const std::string &text, std::string *error = nullptr) {
    std::vector<PADSIM_STEP> steps;
    std::string why;
    EXPECT_TRUE(PADSCRIPT_parse(text.data(), text.size(), &steps, &why)) << why;
    if (error) *error = why;
    return steps;
}

TEST(PadScript, StepsKeepThePadsOtherInputAndPressFully) {
    PADSCRIPTW w;
    w.comment("a road").plug(0, 4, "pressure").sticks(10, 4, 0, 255, 128, 30);
    // Writes two lines: the press at frame 20 and the release at 20 + 3 = 23. With plug, sticks
    // and the two lines added by hand that makes six steps.
    w.press(20, 4, {"cross", "up"}, 3);
    // Covers an empty line, an indented comment, a carriage return before the newline and a last
    // line without one.
    w.text += "\n   # nothing here\n30 4 modebutton\r\n31 4 unplug";  // no final newline
    const std::vector<PADSIM_STEP> s = parse(w.text);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].op, PADSIM_PLUGIN);
    EXPECT_EQ(s[0].device, PADSIM_PRESSUREPAD);
    EXPECT_EQ(s[0].pad, 4);
    const PADSIM_INPUT &pressed = s[2].input;
    EXPECT_EQ(s[2].frame, 20u);
    // Cross is 0x0040 and up 0x1000; pressures have an order of their own, where these are entries
    // 6 and 2.
    EXPECT_EQ(pressed.buttons, 0x0040 | 0x1000);
    EXPECT_EQ(pressed.sticks[1], 255) << "a buttons line keeps the sticks";
    EXPECT_EQ(pressed.sticks[3], 30);
    EXPECT_EQ(pressed.pressure[6], 255);  // cross
    EXPECT_EQ(pressed.pressure[2], 255);  // up
    EXPECT_EQ(pressed.pressure[7], 0);
    EXPECT_EQ(s[3].frame, 23u);
    EXPECT_EQ(s[3].input.buttons, 0);
    EXPECT_EQ(s[3].input.pressure[6], 0) << "released buttons lose their pressure";
    EXPECT_EQ(s[4].op, PADSIM_MODEBUTTON);
    EXPECT_EQ(s[5].op, PADSIM_UNPLUG);
}

TEST(PadScript, ABadLineIsRefusedByNumberAndNothingIsKept) {
    const struct {
        const char *text, *says;
    } cases[] = {
        {"0 0 plug motor\n5 0 jump", "line 2: \"jump\" is not a command"},
        {"10 0 buttons\n9 0 buttons", "line 2: frame 9 comes before"},
        {"0 8 buttons", "line 1: \"8\" is not a pad"},
        {"0 -1 buttons", "is not a pad"},
        {"x 0 buttons", "\"x\" is not a frame"},
        {"99999999999 0 buttons", "is not a frame"},
        {"0 0", "needs a frame, a pad and a command"},
        {"0 0 buttons cross jump", "\"jump\" is not a button"},
        {"0 0 plug keyboard", "not a controller model"},
        {"0 0 plug motor 2", "main mode is 0 or 1"},
        {"0 0 plug", "plug takes"},
        {"0 0 sticks 1 2 3", "four values"},
        {"0 0 sticks 1 2 3 256", "\"256\" is not a stick value"},
        {"0 0 unplug now", "takes nothing more"},
        {"0 0 wait", "wait takes one text"},
        {"0 0 wait FE_a FE_b", "wait takes one text"},
        {"0 0 wait FE_a||FE_b", "has an empty text"},
        {"0 0 wait FE_a|", "has an empty text"},
    };
    for (const auto &c : cases) {
        // Starts with one element, so the check below shows that a refusal empties the list and
        // does not merely leave it alone.
        std::vector<PADSIM_STEP> steps(1);
        std::string error;
        EXPECT_FALSE(PADSCRIPT_parse(c.text, std::string(c.text).size(), &steps, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_TRUE(steps.empty());
    }
    const std::string nul("0 0 buttons\n1 0 buttons\0cross\n", 29);
    std::vector<PADSIM_STEP> steps;
    std::string error;
    EXPECT_FALSE(PADSCRIPT_parse(nul.data(), nul.size(), &steps, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    // One byte over the limit. The text is a single comment line, so its size is the sole ground
    // for refusal.
    const std::string huge(PADSCRIPT_MAXBYTES + 1, '#');
    EXPECT_FALSE(PADSCRIPT_parse(huge.data(), huge.size(), &steps, &error));
}

TEST(PadScript, TheEnvironmentsFileIsReadOrTheRunIsRefused) {
    // No variable means no script, which is a success. A file that is named but cannot be opened
    // or parsed gives -1.
    unsetenv("QURO_PADSCRIPT");
    EXPECT_EQ(PADSCRIPT_startFromEnvironment(), 0);
    setenv("QURO_PADSCRIPT", "/nonexistent/road.txt", 1);
    EXPECT_EQ(PADSCRIPT_startFromEnvironment(), -1);
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path = testing::TempDir() + "padscript_bad_" + std::to_string(getpid()) + ".txt";
    FILE *f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("0 0 plug motor\n1 0 fly\n", f);
    std::fclose(f);
    setenv("QURO_PADSCRIPT", path.c_str(), 1);
    EXPECT_EQ(PADSCRIPT_startFromEnvironment(), -1);
    PADSIM_reset();
    f = std::fopen(path.c_str(), "w");
    std::fputs(PADSCRIPTW().plug(0, 0).press(2, 0, {"start"}).text.c_str(), f);
    std::fclose(f);
    EXPECT_EQ(PADSCRIPT_startFromEnvironment(), 0);
    // 0 also comes back when there is no script, so this check tells that the file was really
    // loaded: its press at frame 2 is still to come.
    EXPECT_EQ(PADSIM_scriptdone(), 0) << "the script plays";
    // Script and environment belong to the whole process and would otherwise reach the next test.
    PADSIM_reset();
    unsetenv("QURO_PADSCRIPT");
}

// A wait holds the steps after it until the game records a call that
// begins with one of its texts; they then keep their distance from the
// wait.  Each wait looks for its call only once the wait before it is met.
TEST(PadScript, AWaitHoldsTheStepsAfterItUntilItsCallIsRecorded) {
    // As written: plug at 0, wait at 10, unplug at 20, plug at 25, wait at 30, unplug at 40. The
    // frames below follow from shifting these.
    const std::string text = PADSCRIPTW()
                                 .plug(0, 0)
                                 .wait(10, "BE_enter|FE_kickoff")
                                 .unplug(20, 0)
                                 .plug(25, 1)
                                 .wait(30, "FE_screen(quit")
                                 .unplug(40, 1)
                                 .text;
    std::vector<PADSIM_STEP> steps;
    std::vector<std::string> waits;
    std::string error;
    ASSERT_TRUE(PADSCRIPT_parse(text.data(), text.size(), &steps, &error, &waits)) << error;
    // The texts come back in the order of the waits, with the alternatives of one wait still
    // joined by the bar.
    EXPECT_EQ(waits, (std::vector<std::string>{"BE_enter|FE_kickoff", "FE_screen(quit"}));
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[1].op, PADSIM_WAIT);

    const std::string path = testing::TempDir() + "padscript_wait_" + std::to_string(getpid()) + ".txt";
    FILE *f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(text.c_str(), f);
    std::fclose(f);
    setenv("QURO_PADSCRIPT", path.c_str(), 1);
    PADSIM_reset();
    ASSERT_EQ(PADSCRIPT_startFromEnvironment(), 0);
    EXPECT_EQ(PADSCRIPT_waits(), 2);
    auto frames = [](int32_t n) { VCLOCK_step(PADSIM_FRAMECYCLES * static_cast<uint64_t>(n)); };
    // The second wait's call before the first is met counts for nothing.
    frames(5);
    PADSCRIPT_notice("FE_screen(quit,1)");
    frames(45);
    EXPECT_EQ(PADSIM_plugged(0), 1) << "held at the first wait";
    // Shorter than the awaited text, so it is no match: the call has to begin with the text, not
    // the other way round.
    PADSCRIPT_notice("FE_kicko");
    // The wait stood at 10 and is met at 50, so unplug moves from 20 to 60, plug from 25 to 65,
    // the second wait from 30 to 70 and the last unplug from 40 to 80.
    PADSCRIPT_notice("FE_kickoff(0)");  // frame 50: the steps after it move by 40
    frames(9);
    EXPECT_EQ(PADSIM_plugged(0), 1);
    frames(1);
    EXPECT_EQ(PADSIM_plugged(0), 0) << "ten frames after the call, as after the wait";
    // Frame 74, past the plug at 65.
    frames(14);
    EXPECT_EQ(PADSIM_plugged(1), 1);
    frames(1);  // frame 75, past the second wait's 70
    // Met 5 frames after the wait's 70, so the last unplug moves on from 80 to 85: still plugged
    // at 84, gone one frame later.
    PADSCRIPT_notice("FE_screen(quit,2)");
    frames(9);
    EXPECT_EQ(PADSIM_plugged(1), 1) << "the call before the first wait was met was not kept";
    EXPECT_EQ(PADSIM_scriptdone(), 0);
    frames(1);
    EXPECT_EQ(PADSIM_plugged(1), 0);
    EXPECT_EQ(PADSIM_scriptdone(), 1);
    PADSIM_reset();
    unsetenv("QURO_PADSCRIPT");
}

}  // namespace
