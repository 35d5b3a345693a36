/*
 * Turns a BCD clock reading into a count of seconds, adds a shift in minutes and splits the sum
 * back into BCD fields in place, so the shift carries across days, months and years.
 */
#include <time.h>

#include "platform/disc/calendar.h"
#include "platform/disc/disc.h"
#include "platform/scf/scf.h"

namespace {

int32_t shift = -100000;  // below -1440: the default

// Tens sit in the high four bits: 0x59 gives 59.
int32_t decimal(uint8_t b) { return (b >> 4) * 10 + (b & 15); }
uint8_t bcd(int64_t v) { return static_cast<uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }

int32_t hostOffset() {
    time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);
    return static_cast<int32_t>(t.tm_gmtoff / 60);
}

}  // namespace

void sceScfGetLocalTimefromRTC(CDCLOCK *clock) {
    if (!clock) return;
    int32_t minutes = shift >= -1440 ? shift : DISC_clockishost() ? hostOffset() : 0;
    int64_t days = CALENDAR_daysFromCivil(2000 + decimal(clock->year), decimal(clock->month), decimal(clock->day));
    int64_t t = ((days * 24 + decimal(clock->hour)) * 60 + decimal(clock->minute) + minutes) * 60 +
                decimal(clock->second);
    // Keeps the remainder in 0..86399 for a negative t too, so the division below is exact: -60
    // gives 86340, which is 23:59 on the day before.
    int64_t secondsOfDay = ((t % 86400) + 86400) % 86400;
    int64_t y, m, d;
    CALENDAR_civilFromDays((t - secondsOfDay) / 86400, y, m, d);
    clock->second = bcd(secondsOfDay % 60);
    clock->minute = bcd(secondsOfDay / 60 % 60);
    clock->hour = bcd(secondsOfDay / 3600);
    clock->day = bcd(d);
    clock->month = bcd(m);
    clock->year = bcd(((y - 2000) % 100 + 100) % 100);
}

void SCF_settimezone(int32_t minutes) { shift = minutes; }
