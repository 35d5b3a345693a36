// World-view events: depth-of-field focus values set from scripted
// sequences and cleared shortly after a script ends.  They read match events
// and write only the world view's focus values.
#pragma once
#include <cstdint>

struct WVEVENTSTATE {
    int32_t scriptActive;
    int32_t endCountdown;
    int32_t startCountdown;
    int32_t kickOff;
};
extern WVEVENTSTATE gWVEvent;

// The generic visual event's payload: an effect name, then a pointer to the
// target (a world-view person 0 to 24, or -3 for the scene) and a 16.16 value.
struct WVVISUALEVENT {
    char name[20];
    const int32_t *targetAndValue;
};
static_assert(sizeof(WVVISUALEVENT) == 24);

enum { WVEVENT_SCENE = -3 };

// Clears the state and registers the handlers (185 visual event, 41 script
// start, 44 script end, 196 and 110 kick-off start and end, 19 restart).
void WVEVENT_init();
// Once per synchronous tick: runs the countdowns.  Records
// "WVEVENT_updateSynched" in the shared call log.
void WVEVENT_updateSynched();
