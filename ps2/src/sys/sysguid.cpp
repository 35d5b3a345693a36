/*
 * Packs the console's local time into a 32-bit identity word, which also seeds the generator
 * behind the second word.
 */
#include "ps2/src/sys/sysguid.h"

#include "core/random.h"
#include "platform/disc/disc.h"
#include "platform/scf/scf.h"

namespace {
// High digit times ten plus low digit: 0x59 gives 5 * 10 + 9 = 59.
uint32_t decimal(uint8_t b) { return static_cast<uint32_t>((b >> 4) * 10 + (b & 15)); }
}  // namespace

uint32_t SYSGUID_fromClock(const CDCLOCK *c) {
    return (decimal(c->second) & 0x3F) << 26 | (decimal(c->minute) & 0x3F) << 20 | (decimal(c->hour) & 0x1F) << 15 |
           (decimal(c->day) & 0x1F) << 10 | (decimal(c->month) & 0xF) << 6 | (decimal(c->year) & 0x3F);
}

uint32_t sysGUID0() {
    CDCLOCK clock{};
    sceCdReadClock(&clock);
    sceScfGetLocalTimefromRTC(&clock);
    return SYSGUID_fromClock(&clock);
}

uint32_t sysGUID1() { return static_cast<uint32_t>(random()); }

void sysGUIDinit() { seedrandom(sysGUID0()); }
