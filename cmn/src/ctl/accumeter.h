// The free-kick power meters, one per side: a timing bar filled and drained
// automatically while the game waits for the kick, with target wedges
// whose hit the taker tries to time.  The free-kick task sets a meter up,
// starts, stops and reads it; the simulation tick advances it; the kick
// meter renderer reads it between ticks.
#pragma once
#include <cstdint>

struct PLAYER;

enum { ACCUMETER_WEDGES = 6, ACCUMETER_PRESSES = 6 };

struct ACCUMETERWEDGE {
    uint32_t kind;
    float size;
    float start;
    float upper;  // mark
    float lower;  // mark: the score of a press at the wedge start is 1 - lower
};

struct ACCUMETER {
    float speed;  // fill per tick, 0.03 to 0.1
    float value;  // 0 to the reverse limit
    float startTick;
    int32_t lastTick;  // match timer of the last advance
    int32_t repeat;
    ACCUMETERWEDGE wedges[ACCUMETER_WEDGES];
    float recorded[ACCUMETER_PRESSES];  // the value at each press
    float marker;                       // the quality of the first press
    uint32_t reportedKind;              // wedge 0's kind as last reported
    int32_t wedgeCount;
    int32_t pressCount;
    int32_t running;
    int32_t visible;
    int32_t type;
    int32_t direction;  // 1 filling, -1 draining
    float reverseLimit;
};
static_assert(sizeof(ACCUMETERWEDGE) == 20);
static_assert(sizeof(ACCUMETER) == 200);

struct ACCUMETERSTATUS {
    float value;
    const float *recorded;
    const float *marker;
    const uint32_t *kind;
    int32_t presses;
};

extern ACCUMETER aAccumeters[2];

// Match start: both meters idle, hidden, without wedges.
void ACCUMETER_init();
// Once per simulation tick: hides a shown meter 21 ticks into play, else
// fills and drains a running one.
void ACCUMETER_update();
// The taker's side's meter with one wedge at a random place and a speed
// from two of his attributes, started.
void ACCUMETER_setupForMeteredKick(const PLAYER *taker);
void ACCUMETER_start(int32_t n);
// The taker's press: 1 when the meter turned to drain for a second press,
// 0 when it stopped (or was not running).
int32_t ACCUMETER_processInput(int32_t n);
void ACCUMETER_end(int32_t n);
void ACCUMETER_makeItSlightlyFaster(int32_t n);
void ACCUMETER_setSpeed(int32_t n, float speed);
// Showing needs a side with human pads; hiding always works.
void ACCUMETER_setVisibleStatus(int32_t n, int32_t visible);
int32_t ACCUMETER_getVisibleStatus(int32_t n);
// The press count; with a press the marker and reported kind are computed
// first.
int32_t ACCUMETER_GetCurrentStatus(int32_t n, ACCUMETERSTATUS *status);
void ACCUMETER_GetWedgeInfo(int32_t n, int32_t *count, const ACCUMETERWEDGE **wedges);
void ACCUMETER_setRepeat(int32_t n, int32_t repeat);
void ACCUMETER_setType(int32_t n, int32_t type);
int32_t ACCUMETER_getType(int32_t n);
void ACCUMETER_setDirection(int32_t n, int32_t direction);
int32_t ACCUMETER_getDirection(int32_t n);
void ACCUMETER_setReverseLimit(int32_t n, float limit);
float ACCUMETER_getReverseLimit(int32_t n);
// Appends a wedge (a full meter keeps its six); the reverse limit becomes 1.0.
void ACCUMETER_setWedge(int32_t n, uint32_t kind, float size, float start, float lower, float upper);
// The quality of a press at value v on wedge w.
float ACCUMETER_pressQuality(float v, const ACCUMETERWEDGE &w);
