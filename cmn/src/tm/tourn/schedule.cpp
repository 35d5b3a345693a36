// Fixture date codes; see schedule.h.
#include "cmn/src/tm/tourn/schedule.h"

// Packs and unpacks the 16-bit date code and tests a fixture's user flag. Day 15 of month 0 with
// year bit 1 and slot 20 packs to 32768 + 960 + 20 = 33748.
uint16_t SCHEDULE_makeDateCode(uint32_t yearBit, uint32_t month, uint32_t day, uint32_t slot) {
    return static_cast<uint16_t>((yearBit & 1) << 15 | (month & 15) << 11 | (day & 31) << 6 | (slot & 63));
}

uint16_t SCHEDULE_getDateCodeNoTime(uint16_t code) { return static_cast<uint16_t>(code & 0xFFC0); }

int32_t SCHEDULE_isUserMatch(const SCHEDULE *fixture) { return fixture && (fixture->flags & SCHED_USER) ? 1 : 0; }

void SCHEDULE_getDate(uint16_t code, int32_t *day, int32_t *month, int32_t *yearBit) {
    if (day) *day = code >> 6 & 31;
    if (month) *month = code >> 11 & 15;
    if (yearBit) *yearBit = code >> 15 & 1;
}

// Slot 20 gives 600 + 300 = 900 minutes, so 15:00; slots from 56 up give hours 24 and 25.
int32_t SCHEDULE_getTime(uint16_t code, int32_t *hour, int32_t *minute) {
    const int32_t slot = code & 63;
    const int32_t minutes = 10 * 60 + 15 * slot;
    if (hour) *hour = minutes / 60;
    if (minute) *minute = minutes % 60;
    return slot;
}
