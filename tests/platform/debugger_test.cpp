/*
 * Checks where debug text goes once a destination is chosen: standard output, standard error or a
 * file. DEBUGGER_setoutput takes the setting as its argument, or from QURO_DEBUG_OUTPUT when given
 * null, and later DEBUGGER_write calls follow it. The choice lasts across tests, so the fixture
 * puts standard output back after each one.
 */
#include "platform/debugger/debugger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string readfile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Debugger : public testing::Test {
protected:
    // The process id keeps test runs at the same time from sharing a file.
    std::string path = testing::TempDir() + "debugger_test_" + std::to_string(getpid()) + ".txt";
    void TearDown() override {
        unsetenv("QURO_DEBUG_OUTPUT");
        DEBUGGER_setoutput("stdout");
        std::remove(path.c_str());
    }
};

TEST_F(Debugger, StandardOutputByDefault) {
    unsetenv("QURO_DEBUG_OUTPUT");
    ASSERT_EQ(DEBUGGER_setoutput(nullptr), 1);
    testing::internal::CaptureStdout();
    // The percent sign shows that the text is written as it is and not taken as a format string.
    DEBUGGER_write("50% done\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "50% done\n");
}

TEST_F(Debugger, SettingsChooseDestination) {
    ASSERT_EQ(DEBUGGER_setoutput("stderr"), 1);
    testing::internal::CaptureStderr();
    DEBUGGER_write("to stderr");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr");

    ASSERT_EQ(setenv("QURO_DEBUG_OUTPUT", ("file:" + path).c_str(), 1), 0);
    ASSERT_EQ(DEBUGGER_setoutput(nullptr), 1);
    DEBUGGER_write("first ");
    DEBUGGER_write("second\n");
    // Written through at once, so a program that stops loses nothing.
    EXPECT_EQ(readfile(path), "first second\n");
}

TEST_F(Debugger, BadSettingKeepsDestination) {
    ASSERT_EQ(DEBUGGER_setoutput(("file:" + path).c_str()), 1);
    EXPECT_EQ(DEBUGGER_setoutput("printer"), -1);
    EXPECT_EQ(DEBUGGER_setoutput("file:"), -1);
    // A well-formed setting whose file cannot be opened gives -2, apart from the -1 for a setting
    // that is not understood.
    EXPECT_EQ(DEBUGGER_setoutput("file:/nonexistent-dir/x.txt"), -2);
    DEBUGGER_write("kept");
    EXPECT_EQ(readfile(path), "kept");
}

// Unlike a bad argument, which keeps the destination, a bad environment value selects standard
// output.
TEST_F(Debugger, UnknownEnvironmentSettingFallsBackToStdout) {
    ASSERT_EQ(setenv("QURO_DEBUG_OUTPUT", "printer", 1), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(DEBUGGER_setoutput(nullptr), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("printer"), std::string::npos);
    testing::internal::CaptureStdout();
    DEBUGGER_write("fallback");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fallback");
}

}  // namespace
