// The score and bookings summaries (pause types 96 "pmscore" and 97
// "pmboksum"): one row per goal or booking with its match time, the player
// and the player's side, in a scrolling list; the bookings screen shows a
// yellow or red card beside each visible row.  Both run on one shared
// procedure and differ only in the list they read.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum {
    PMSUMMARY_MAXROWS = 99,
    PMSUMMARY_PANES = 11,        // card panes "CR1" to "CR11"
    PMSUMMARY_PLAYERWIDTH = 235, // the player column's room
    PMSUMMARY_ROWLEN = 160,
};

// Registers the two procedures (96 and 97).
void PMSUMMARY_init();
int32_t PMSCORESUMMARY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMBOOKINGSUMMARY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The shared procedure; returns 1.
int32_t PMSUMMARY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The card panes for the list's first visible row first: pane n shows the
// card of booking first + n - 1 and is hidden past the last booking.
// Nothing on a screen whose layout is not "pmboksum".
void pmsummary_initCardPanes(FESCREENREC *screen, int32_t first);
// The time column of an event ("%02d:%02d" of the nominal clock), empty for
// a shoot-out kick; 0 when the event is left out of the list (an own goal
// in a shoot-out), else 1.
int32_t pmsummary_timeText(uint16_t *out, int32_t capacity, uint32_t secs, int32_t shootout, int32_t ownGoal);
// The rows the last build listed, and the slider's extent (-1: no slider).
int32_t PMSUMMARY_rowCount();
int32_t PMSUMMARY_sliderExtent();
const uint16_t *PMSUMMARY_row(int32_t n);
