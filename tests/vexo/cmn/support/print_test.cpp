/*
 * Checks which messages reach the installed print handler, what it is given and what its caller
 * gets back. The fixture installs a handler that appends formatted text to one shared string,
 * which the tests compare along with the returned number.
 */
#include "vexo/include/cmn/vexo/print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
std::string received;
// The fixed result differs from the length of any text printed here, so a test can tell it was
// passed through.
int record(const char *format, va_list arguments) {
    char text[256];
    vsnprintf(text, sizeof text, format, arguments);
    received += text;
    return 1234;
}

struct PrintTest : testing::Test {
    void SetUp() override {
        received.clear();
        VEXO::SetPrintHandler(record);
    }
    // Both settings outlive a test, and SetUp does not set the verboseness, so it is put back
    // here.
    void TearDown() override {
        VEXO::SetPrintHandler(nullptr);
        VEXO::SetPrintVerboseness(10);
    }
};

TEST_F(PrintTest, LevelAboveVerbosityPrintsNothing) {
    struct Case {
        int verbosity, level;
        bool prints;
    } cases[] = {{10, 10, true}, {10, 11, false}, {10, 0, true}, {0, 0, true}, {-1, 0, false}, {-1, -5, true}};
    for (const Case &c : cases) {
        received.clear();
        VEXO::SetPrintVerboseness(c.verbosity);
        int result = VEXO::PrintMessage(c.level, "%s", "x");
        EXPECT_EQ(result, c.prints ? 1234 : 0) << c.verbosity << " " << c.level;
        EXPECT_EQ(received, c.prints ? "x" : "") << c.verbosity << " " << c.level;
    }
}

TEST_F(PrintTest, HandlerGetsFormatAndArgumentsAndItsResultIsReturned) {
    EXPECT_EQ(VEXO::PrintMessage(0, "a%d-%s", 7, "b"), 1234);
    EXPECT_EQ(VEXO::Print("[%x]", 255u), 1234);
    EXPECT_EQ(received, "a7-b[ff]");
}

TEST_F(PrintTest, NullHandlerRestoresStandardOutput) {
    VEXO::SetPrintHandler(nullptr);
    testing::internal::CaptureStdout();
    int result = VEXO::PrintMessage(0, "out %d\n", 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "out 5\n");
    // The default output returns the number of characters written, as printf does: "out 5" and the
    // newline make 6.
    EXPECT_EQ(result, 6);
    EXPECT_EQ(received, "");
}
}  // namespace
