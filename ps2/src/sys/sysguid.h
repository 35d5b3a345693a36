// The console identity: the two words of a save identifier, from the
// console's clock and the core library's random generator.
#pragma once
#include <cstdint>

// The identity word of the current local time: seconds in bits 26-31,
// minutes 20-25, hours 15-19, day 10-14, month 6-9, two-digit year 0-5.
uint32_t sysGUID0();
// The next value of the random generator.
uint32_t sysGUID1();
// Seeds the random generator with the identity word of the current time.
void sysGUIDinit();

// The identity word of a clock reading (BCD fields).
struct CDCLOCK;
uint32_t SYSGUID_fromClock(const CDCLOCK *clock);
