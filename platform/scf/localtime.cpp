#include <time.h>

#include "platform/disc/disc.h"
#include "platform/scf/scf.h"

namespace {

int32_t shift = -100000;  // below -1440: the host's offset

int32_t decimal(uint8_t b) { return (b >> 4) * 10 + (b & 15); }
uint8_t bcd(int64_t v) { return static_cast<uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }

// Days since 1 March of year 0 of the proleptic calendar, and back.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

void civilFromDays(int64_t z, int64_t &y, int64_t &m, int64_t &d) {
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

int32_t hostOffset() {
    time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);
    return static_cast<int32_t>(t.tm_gmtoff / 60);
}

}  // namespace

void sceScfGetLocalTimefromRTC(CDCLOCK *clock) {
    if (!clock) return;
    int32_t minutes = shift < -1440 ? hostOffset() : shift;
    int64_t days = daysFromCivil(2000 + decimal(clock->year), decimal(clock->month), decimal(clock->day));
    int64_t t = ((days * 24 + decimal(clock->hour)) * 60 + decimal(clock->minute) + minutes) * 60 +
                decimal(clock->second);
    int64_t secondsOfDay = ((t % 86400) + 86400) % 86400;
    int64_t y, m, d;
    civilFromDays((t - secondsOfDay) / 86400, y, m, d);
    clock->second = bcd(secondsOfDay % 60);
    clock->minute = bcd(secondsOfDay / 60 % 60);
    clock->hour = bcd(secondsOfDay / 3600);
    clock->day = bcd(d);
    clock->month = bcd(m);
    clock->year = bcd(((y - 2000) % 100 + 100) % 100);
}

void SCF_settimezone(int32_t minutes) { shift = minutes; }
