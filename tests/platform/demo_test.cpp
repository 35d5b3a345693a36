/*
 * Checks how sceeDemoStart turns the arguments after the program name into five 16-bit values, and
 * that sceeDemoEnd ends the process with code 0.
 */
#include "platform/demo/demo.h"

#include <gtest/gtest.h>

namespace {

struct Values {
    uint16_t v[5];
};

Values start(std::vector<const char *> args, int32_t *result) {
    // The 7s are markers: they show whether a call left the outputs alone.
    Values out = {{7, 7, 7, 7, 7}};
    *result = sceeDemoStart(static_cast<int32_t>(args.size()), const_cast<char **>(args.data()), &out.v[0],
                            &out.v[1], &out.v[2], &out.v[3], &out.v[4]);
    return out;
}

TEST(Demo, FillsFiveValuesOnlyFromSixArguments) {
    int32_t r = 0;
    Values v = start({"game", "1", "0", "1", "60", "300"}, &r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(v.v[0], 1);
    EXPECT_EQ(v.v[1], 0);
    EXPECT_EQ(v.v[2], 1);
    EXPECT_EQ(v.v[3], 60);
    EXPECT_EQ(v.v[4], 300);

    v = start({"game", "1", "0", "1", "60"}, &r);  // five: untouched
    EXPECT_EQ(r, 0);
    for (uint16_t x : v.v) EXPECT_EQ(x, 7);

    // An argument beyond the sixth is ignored. 70000 does not fit 16 bits and keeps its low part,
    // 70000 - 65536 = 4464.
    v = start({"game", "-h", "x2", "70000", "", "4", "extra"}, &r);  // not numbers read as 0
    EXPECT_EQ(r, 1);
    EXPECT_EQ(v.v[0], 0);
    EXPECT_EQ(v.v[1], 0);
    EXPECT_EQ(v.v[2], static_cast<uint16_t>(70000));
    EXPECT_EQ(v.v[3], 0);
    EXPECT_EQ(v.v[4], 4);
}

// The exit happens in a child process, so the test program itself goes on.
TEST(DemoDeathTest, EndLogsAndExitsWithZero) {
    EXPECT_EXIT(sceeDemoEnd(), testing::ExitedWithCode(0), "");
}

}  // namespace
