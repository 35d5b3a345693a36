// The headings the controllers' call-log lines name: d-pad and stick
// readings, the dead zone and the diagonals; when the steering lines are
// written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/pad/aipadlog.h"
#include "core/calllog.h"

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

std::vector<std::string> gLines;
void keep(const char *entry) { gLines.emplace_back(entry); }

// A line when something changes, the same line again once a second while
// nothing does, and at once when the clock starts again (the next period).
TEST(AipadLog, SteeringLinesOnChangesAndEverySecond) {
    static AIPAD pad{};
    static PLAYER player{};
    pad.id = 0;
    pad.player = &player;
    player.pad = &pad;
    player.task = 4;
    player.pos[0] = 96;
    player.pos[2] = -48;
    AIPADLOG_reset();
    gLines.clear();
    CALLLOG_setEcho(keep);
    struct Step {
        int32_t tick, task;
        bool line;
    } steps[] = {{100, 4, true},  {101, 4, false}, {159, 4, false}, {160, 4, true}, {170, 45, true},
                 {171, 45, false}, {229, 45, false}, {230, 45, true}, {5, 45, true}, {6, 45, false}};
    for (const Step &s : steps) {
        GameTime.ticks = s.tick;
        player.task = s.task;
        const size_t before = gLines.size();
        AIPADLOG_steer(&pad);
        EXPECT_EQ(gLines.size() - before, s.line ? 1u : 0u) << "tick " << s.tick;
    }
    CALLLOG_setEcho(nullptr);
    ASSERT_FALSE(gLines.empty());
    EXPECT_EQ(gLines.front(), "AIPAD_steer(0,none,0,0,96,-48,0) task 4 tick 100");
}

}  // namespace
