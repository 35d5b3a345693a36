#include <time.h>

#include "platform/disc/disc.h"

namespace {

struct Fixed {
    bool set = false;
    int32_t year, month, day, hour, minute, second;
};
Fixed fixed;

uint8_t bcd(int32_t v) { return static_cast<uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }

}  // namespace

int32_t sceCdReadClock(CDCLOCK *clock) {
    if (!clock) return 0;
    Fixed f = fixed;
    if (!f.set) {
        time_t now = time(nullptr);
        struct tm t;
        gmtime_r(&now, &t);
        f = Fixed{true, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    }
    *clock = CDCLOCK{0, bcd(f.second), bcd(f.minute), bcd(f.hour), 0, bcd(f.day), bcd(f.month), bcd(f.year % 100)};
    return 1;
}

void DISC_setclock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    fixed = year == 0 ? Fixed{} : Fixed{true, year, month, day, hour, minute, second};
}
