// The headings the controllers' call-log lines name: d-pad and stick
// readings, the dead zone and the diagonals.
#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/ai/pad/aipadlog.h"

namespace {

TEST(AipadLog, HeadingsOfDpadAndStickReadings) {
    constexpr int32_t D = 65536;  // a d-pad direction as the pad reads it
    struct Row {
        int32_t y, x;
        const char *heading;
    } rows[] = {
        {0, 0, "none"},           {D, 0, "up"},           {-D, 0, "down"},       {0, D, "right"},
        {0, -D, "left"},          {D, D, "up-right"},     {-D, -D, "down-left"}, {D, -D, "up-left"},
        {-D, D, "down-right"},    {15, 0, "none"},        {0, -16, "left"},      // inside / at the dead zone's edge
        {127, 63, "up"},          {127, 64, "up-right"},  {-40, 127, "right"},   // half the larger component counts
        {-127, -127, "down-left"},
    };
    for (const Row &r : rows) EXPECT_STREQ(AIPADLOG_heading(r.y, r.x), r.heading) << r.y << "," << r.x;
}

}  // namespace
