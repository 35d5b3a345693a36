// The program's start-up: the demo-disc launcher's values, the switches, the
// I/O processor and its modules, the core library with its fixed sizes, the
// data root and "soccer.ini" with the command line over it.  The program's
// entry calls main_startup and then the main loop.
#pragma once
#include <cstdint>

enum : int32_t {
    MAINMODE_DISC = 0,  // data from the disc (the default)
    MAINMODE_HOST = 2,  // data from the development host
};

// The media record handed to the disc library: a marker text, then the
// disc's media type.
struct MEDIASELECTOR {
    char marker[12];
    int32_t media;  // 2: DVD
};
static_assert(sizeof(MEDIASELECTOR) == 16);

extern int32_t gbDataSourceCD;  // 1 while data comes from the disc
extern uint16_t gBS_language;
extern uint16_t gBS_aspect;
extern uint16_t gBS_playmode;
extern uint16_t gBS_to_inactive;
extern uint16_t gBS_to_gameplay;
extern MEDIASELECTOR gMediaSelector;
extern int32_t g_iThreadID;  // the idle thread

// What the switches of the command line chose.
struct MAINSWITCHES {
    int32_t mode;         // MAINMODE_DISC or MAINMODE_HOST
    int32_t iniFromHost;  // 'i': "soccer.ini" comes from the host's root
};

// Reads the switches of argv[1..argc-1]: '-' or '/' and a letter in either
// case: h host, c disc, i "soccer.ini" from the host, m prints that the heap
// size cannot be changed.  The last of h and c wins; anything else is
// ignored.
MAINSWITCHES main_readSwitches(int32_t argc, const char *const *argv);
// Everything before the main loop, in order: the launcher's values, the
// switches, main_sonyInit, main_initZOQLibs, "soccer.ini" and the command
// line.  Returns the switches read.
MAINSWITCHES main_startup(int32_t argc, char **argv);
// Disc mode: restarts the I/O processor and the disc library.  Every mode:
// loads the eight I/O-processor modules, each from the first place that has
// it.
void main_sonyInit(int32_t mode);
// Starts the core library.  heapBytes 0 takes all free main memory.
void main_initZOQLibs(int32_t mode, int32_t heapBytes);
// Creates and starts the lowest-priority idle thread; StartThread's result.
int32_t createMagicIdleThread();
void IdleThreadFunction(void *arg);
void pollhost();
