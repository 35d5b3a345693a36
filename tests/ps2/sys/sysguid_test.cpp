#include "ps2/src/sys/sysguid.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "platform/disc/disc.h"
#include "platform/scf/scf.h"

namespace {

TEST(ConsoleIdentity, WordFromTheLocalClock) {
    struct Case {
        int32_t zone;  // minutes east
        uint32_t second, minute, hour, day, month, year;
    };
    const Case cases[] = {
        {0, 58, 59, 23, 31, 12, 2},
        {60, 58, 59, 0, 1, 1, 3},         // into the next year
        {-24 * 60 + 1, 58, 0, 0, 31, 12, 2},  // a day back, less a minute
    };
    DISC_setclock(2002, 12, 31, 23, 59, 58);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        SCF_settimezone(c.zone);
        uint32_t w = sysGUID0();
        EXPECT_EQ(w >> 26, c.second);
        EXPECT_EQ((w >> 20) & 0x3F, c.minute);
        EXPECT_EQ((w >> 15) & 0x1F, c.hour);
        EXPECT_EQ((w >> 10) & 0x1F, c.day);
        EXPECT_EQ((w >> 6) & 0xF, c.month);
        EXPECT_EQ(w & 0x3F, c.year);
    }
    // The seed is the word; the second word draws from the generator.
    SCF_settimezone(0);
    sysGUIDinit();
    uint32_t first = sysGUID1();
    seedrandom(sysGUID0());
    EXPECT_EQ(first, random());
    DISC_setclock(0, 0, 0, 0, 0, 0);
    SCF_settimezone(-100000);
}

}  // namespace
