// The drive's real-time clock.
#include <time.h>

#include <cstring>

#include "platform/disc/calendar.h"
#include "platform/disc/disc.h"
#include "platform/kernel/kernel.h"

namespace {

// A reading that stands still; while set, it hides the running clock, which shows again once it
// ends.
struct Fixed {
    bool set = false;
    DISCDATE date;
};
Fixed fixed;

// The running clock: seconds since 1970 at a virtual time.
struct Start {
    bool set = false;
    int64_t seconds;
    // The virtual time at which the clock read seconds; later readings add the time passed since.
    uint64_t cycles;
};
Start start;

// Keeps the two lowest decimal digits, one in each half byte: 59 gives 5 << 4 | 9 = 0x59.
uint8_t bcd(int64_t v) { return static_cast<uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }

constexpr int64_t DAYS_TO_1970 = CALENDAR_daysFromCivil(1970, 1, 1);

// Inverse of dateOf, with no time zone: 2002-06-01 12:00:00 is day 11839 after 1970 and gives
// 1022932800.
int64_t secondsOf(const DISCDATE &d) {
    return ((CALENDAR_daysFromCivil(d.year, d.month, d.day) - DAYS_TO_1970) * 24 + d.hour) * 3600 + d.minute * 60 +
           d.second;
}

DISCDATE dateOf(int64_t seconds) {
    // The second modulo keeps the result at 0 or above for times before 1970: -1 gives 86399,
    // hence day -1, 23:59:59.
    const int64_t secondsOfDay = (seconds % 86400 + 86400) % 86400;
    int64_t y, m, d;
    CALENDAR_civilFromDays((seconds - secondsOfDay) / 86400 + DAYS_TO_1970, y, m, d);
    return DISCDATE{static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d),
                    static_cast<int32_t>(secondsOfDay / 3600), static_cast<int32_t>(secondsOfDay / 60 % 60),
                    static_cast<int32_t>(secondsOfDay % 60)};
}

// The number of the digits text[at] to text[at + n - 1]; -1 when one is not
// a digit.
int32_t digits(const char *text, int32_t at, int32_t n) {
    int32_t v = 0;
    for (int32_t i = at; i < at + n; i++) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

bool leap(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

int32_t DISC_clockishost() { return !fixed.set && !start.set && VCLOCK_mode() == VCLOCK_HOST; }

int32_t sceCdReadClock(CDCLOCK *clock) {
    if (!clock) return 0;
    DISCDATE f;
    if (fixed.set) {
        f = fixed.date;
    } else if (DISC_clockishost()) {
        f = dateOf(static_cast<int64_t>(time(nullptr)));
    } else {
        // Without a start date the default counts from cycle 0, so the reading depends on the
        // virtual time alone. The division drops part seconds.
        const Start s = start.set ? start : Start{true, secondsOf(DISC_DEFAULTDATE), 0};
        f = dateOf(s.seconds + static_cast<int64_t>((VCLOCK_now() - s.cycles) / KERNEL_CPU_HZ));
    }
    *clock = CDCLOCK{0, bcd(f.second), bcd(f.minute), bcd(f.hour), 0, bcd(f.day), bcd(f.month), bcd(f.year % 100)};
    return 1;
}

int32_t DISC_parsedate(const char *text, DISCDATE *date) {
    static const char form[] = "dddd-dd-dd dd:dd:dd";
    // The exact length is checked first, so the fixed offsets used below stay inside the text.
    if (!text || !date || std::strlen(text) != sizeof form - 1) return 0;
    for (size_t i = 0; i < sizeof form - 1; i++)
        if (form[i] != 'd' && text[i] != form[i]) return 0;
    // A field with a non-digit becomes -1, which the range checks below refuse.
    const DISCDATE d = {digits(text, 0, 4),  digits(text, 5, 2),  digits(text, 8, 2),
                        digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)};
    static const int32_t monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes monthDays.
    if (d.year < 2000 || d.year > 2099 || d.month < 1 || d.month > 12) return 0;
    // The condition adds 1 when true, so February 2004 has 29 days.
    const int32_t days = monthDays[d.month - 1] + (d.month == 2 && leap(d.year));
    if (d.day < 1 || d.day > days || d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59 || d.second < 0 ||
        d.second > 59)
        return 0;
    *date = d;
    return 1;
}

void DISC_startclock(const DISCDATE *date) {
    // Pairs the date with the present virtual time, so that time already passed is not added to
    // it.
    start = date ? Start{true, secondsOf(*date), VCLOCK_now()} : Start{};
}

void DISC_setclock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    fixed = year == 0 ? Fixed{} : Fixed{true, DISCDATE{year, month, day, hour, minute, second}};
}
