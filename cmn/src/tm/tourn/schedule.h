// Fixtures: the schedule node a group's schedule is an array of, and the
// fixture date code.
//
// Date code (u16): bit 15 year bit (0 the first calendar year of the season),
// bits 11 to 14 month (0 January), bits 6 to 10 day, bits 0 to 5 time slot
// (quarter hours after 10:00).  Codes compare as numbers in date order.
#pragma once
#include <cstdint>

// Flag bits of a fixture.
enum : uint16_t {
    SCHED_USER = 0x0001,      // a user team plays
    SCHED_PLAYED = 0x0002,
    SCHED_VISITED = 0x0004,   // seen by the sequential search
    SCHED_MUSTWIN = 0x0008,   // the match must produce a winner
    SCHED_HOMEOPEN = 0x0010,  // the home team's first home league fixture
    SCHED_FINAL = 0x0020,
    SCHED_DECIDEDSHIFT = 6,   // 2 bits: 0 normal time, 1 extra time, 2 penalties
    SCHED_LEGSHIFT = 8,       // 4 bits: leg within a knock-out group, 1 first
    SCHED_DECIDEDTIE = 0x1000,
    SCHED_WINNER = 0x2000,    // the tie's slot-1 team won
    SCHED_COMPSHIFT = 14,     // 2 bits: competition
};

struct SCHEDULE {
    uint16_t homeTeam, awayTeam;
    uint16_t date;
    uint16_t flags;
    uint8_t group, stage;
    uint8_t homeGoals, awayGoals;
    uint8_t homeSlot, awaySlot;
    uint8_t homePens, awayPens;
    uint16_t matchNumber;
};
static_assert(sizeof(SCHEDULE) == 18);

// Each field is cut to its width.
uint16_t SCHEDULE_makeDateCode(uint32_t yearBit, uint32_t month, uint32_t day, uint32_t slot);
uint16_t SCHEDULE_getDateCodeNoTime(uint16_t code);
int32_t SCHEDULE_isUserMatch(const SCHEDULE *fixture);
// The day (bits 6 to 10), month (11 to 14) and year bit (15) of a code.
void SCHEDULE_getDate(uint16_t code, int32_t *day, int32_t *month, int32_t *yearBit);
// The kick-off time of a code (10:00 plus 15 minutes per slot); the slot.
int32_t SCHEDULE_getTime(uint16_t code, int32_t *hour, int32_t *minute);
